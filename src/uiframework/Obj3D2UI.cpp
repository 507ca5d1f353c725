/*
 * Draws particle quads in software into a texture that a raw image displays. Init builds the
 * off-scene root, its camera and the picture once; SetData calls it, then replaces the clone under
 * that root and sets the camera's size and far plane. After that, each late update has
 * RenderPicture clear the pixels, project the quads of the particle systems below the root and
 * blend them in. The camera object serves as a store of settings for this pass, while the pixels
 * shown live in picture_. The root is not a child of this component, so enabling, disabling and
 * destruction are passed on to it by hand.
 */
#include "uiframework/Obj3D2UI.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/media/ParticleSystem.h"
#include "engine/templates/Template.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/LOG.h"
#include "framework/TagManager.h"
#include "uiframework/CUIUtility.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<Obj3D2UI>("Obj3D2UI").Field("layer", &Obj3D2UI::layer).Field("pixel", &Obj3D2UI::pixel);
});

// Straight-alpha source-over of one colour into an RGBA pixel.
void Blend(uint8_t* px, engine::Color c) {
  // Half-opaque white over opaque black gives alpha 1 and channels of 0.5, stored as 128. Over a
  // fully transparent pixel the same colour stays 255 with alpha 128, because dividing by oa
  // removes the weighting.
  const float a = std::clamp(c.a, 0.0f, 1.0f);
  const float da = px[3] / 255.0f;
  const float oa = a + da * (1 - a);
  // Both layers are fully transparent here, and the division by oa below would be by zero.
  if (oa <= 0) return;
  const float src[3] = {c.r, c.g, c.b};
  for (int k = 0; k < 3; ++k) {
    float v = (std::clamp(src[k], 0.0f, 1.0f) * a + px[k] / 255.0f * da * (1 - a)) / oa;
    px[k] = static_cast<uint8_t>(std::lround(v * 255));
  }
  px[3] = static_cast<uint8_t>(std::lround(oa * 255));
}

// Fills the quad a-b-c-d (in picture pixels, rows from the top) with one colour.
void FillQuad(engine::Texture2D& tex, std::vector<uint8_t>& pixels, const engine::Vector2 (&q)[4], engine::Color c) {
  float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
  for (const auto& p : q) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  const int w = tex.width(), h = tex.height();
  // Clamping does not remove a NaN, and converting one to int is undefined, so such bounds must
  // stop here.
  if (!std::isfinite(x0 + x1 + y0 + y1)) return;
  auto clampTo = [](float v, int limit) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(limit))); };
  // Rounding outwards keeps partly covered pixels as candidates: a span from 1.2 to 2.7 tests
  // columns 1 and 2. Clamping to the picture keeps the index into pixels in range.
  const int ix0 = clampTo(std::floor(x0), w), ix1 = clampTo(std::ceil(x1), w);
  const int iy0 = clampTo(std::floor(y0), h), iy1 = clampTo(std::ceil(y1), h);
  // The sign of this cross product tells on which side of the edge a-b the point lies; zero means
  // on the line.
  auto side = [](engine::Vector2 a, engine::Vector2 b, float x, float y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
  };
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      // A pixel centre is inside when it lies on the same side of all four edges. Accepting either
      // sign makes the winding irrelevant, so mirrored quads are filled as well.
      bool pos = true, neg = true;
      for (int k = 0; k < 4; ++k) {
        float s = side(q[k], q[(k + 1) % 4], px, py);
        pos = pos && s >= 0;
        neg = neg && s <= 0;
      }
      if (pos || neg) Blend(&pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4], c);
    }
}
}  // namespace

void Obj3D2UI::Init() {
  // The handle marks a finished set-up, so SetData can call this each time. Without a raw image it
  // stays empty, and the next call tries again.
  if (mRawImage.get()) return;
  engine::RawImage* raw = GetComponent<engine::RawImage>();
  if (!raw) {
    LOG::Error("Obj3D2UI: no raw image on " + gameObject()->name(), true);
    return;
  }
  mRawImage = engine::Handle<engine::RawImage>(raw);
  // A picture of at least one and at most 4096 pixels a side, whatever a template asks for.
  const int w = static_cast<int>(std::clamp(pixel.x, 1.0f, 4096.0f)), h = static_cast<int>(std::clamp(pixel.y, 1.0f, 4096.0f));
  m_Texture = std::make_shared<engine::RenderTexture>();
  m_Texture->width = w;
  m_Texture->height = h;
  m_Texture->name = "Obj3D2UI";
  picture_ = std::make_shared<engine::Texture2D>(w, h, "Obj3D2UI");
  raw->set_texture(picture_);
  engine::GameObject* root = engine::GameObject::Create("GameObject3d2UI");
  root->transform()->SetParent(Get3DUIRoot()->transform(), true);
  root->transform()->set_position(Get3d2UIObjPos());
  mRootObj = engine::Handle<engine::GameObject>(root);
  auto* cam = root->AddComponent<engine::Camera>();
  cam->set_clearFlags(engine::CameraClearFlags::SolidColor);
  cam->set_backgroundColor(engine::Color::clear());
  cam->set_orthographic(true);
  cam->set_targetTexture(m_Texture);
  // One bit for one layer; CreateRenderObj puts the clone on the same layer, and RenderPicture
  // skips systems outside the mask.
  cam->set_cullingMask(1u << TagManager::Layer::NameToLayer(TagManager::Layer::_3DUI));
  mCam = engine::Handle<engine::Camera>(cam);
}

engine::GameObject* Obj3D2UI::Get3DUIRoot() {
  if (engine::GameObject* root = engine::GameObject::Find("3DUIRoot")) return root;
  return engine::GameObject::Create("3DUIRoot");
}

engine::Vector3 Obj3D2UI::Get3d2UIObjPos() {
  // The counter is shared by all instances and never goes back, which keeps set-ups 1000 units
  // apart: the first stands at x = 21000, the second at 22000.
  ++seqID;
  return {static_cast<float>(seqID) * 1000 + 20000, 20000, 0};
}

void Obj3D2UI::SetData(engine::GameObject* tpl, float ui3dCamSize, float ui3dCamFar, engine::Vector3 pos,
                       enUI3DType type) {
  Init();
  if (engine::RawImage* raw = mRawImage.get()) {
    if (type == eParticle) {
      m_mat = std::make_shared<engine::Material>(engine::Shader::Find("Framework/Vantui/Obj3D2UI"));
      raw->set_material(m_mat);
    } else {
      raw->set_material(nullptr);
    }
  }
  // The old clone goes before the new one is made, so a null template simply leaves nothing to
  // show.
  if (engine::GameObject* old = mRenderObj.get()) engine::Object::Destroy(old);
  mRenderObj.reset();
  mRenderObj = engine::Handle<engine::GameObject>(CreateRenderObj(tpl, ui3dCamSize, ui3dCamFar, pos));
}

engine::GameObject* Obj3D2UI::CreateRenderObj(engine::GameObject* tpl, float ui3dCamSize, float ui3dCamFar,
                                              engine::Vector3 pos) {
  engine::GameObject* root = mRootObj.get();
  if (!tpl || !root) return nullptr;
  engine::GameObject* clone = engine::Instantiate(*tpl, root->transform(), false);
  root->set_name(clone->name());
  clone->transform()->set_localPosition(pos);
  if (engine::Camera* cam = mCam.get()) {
    cam->set_orthographicSize(ui3dCamSize);
    cam->set_farClipPlane(ui3dCamFar);
  }
  CUIUtility::SetGameObjectLayer(clone, TagManager::Layer::NameToLayer(TagManager::Layer::_3DUI));
  clone->SetActive(true);
  return clone;
}

void Obj3D2UI::RenderPicture() {
  engine::Camera* cam = mCam.get();
  engine::GameObject* root = mRootObj.get();
  // With the root inactive the picture is not even cleared, so it keeps its last contents.
  if (!cam || !root || !picture_ || !root->activeInHierarchy()) return;
  engine::Texture2D& tex = *picture_;
  std::vector<uint8_t>& px = tex.mutablePixels();
  // The camera's clear: solid and transparent.
  const engine::Color bg = cam->backgroundColor();
  for (size_t i = 0; i + 3 < px.size(); i += 4) {
    px[i] = static_cast<uint8_t>(std::lround(std::clamp(bg.r, 0.f, 1.f) * 255));
    px[i + 1] = static_cast<uint8_t>(std::lround(std::clamp(bg.g, 0.f, 1.f) * 255));
    px[i + 2] = static_cast<uint8_t>(std::lround(std::clamp(bg.b, 0.f, 1.f) * 255));
    px[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(bg.a, 0.f, 1.f) * 255));
  }
  // Orthographic along +z from the camera: the picture is 2 x size world units tall.
  const engine::Vector3 eye = root->transform()->position();
  // The floor on the size prevents a division by zero in scale. A size of 5 shows 10 units, so a
  // picture 512 pixels tall gets 51.2 pixels per unit.
  const float unitsTall = 2 * std::max(1e-4f, cam->orthographicSize());
  const float scale = static_cast<float>(tex.height()) / unitsTall;
  const float cx = static_cast<float>(tex.width()) / 2, cy = static_cast<float>(tex.height()) / 2;
  // There is no depth test between quads; later ones are blended over earlier ones in list order.
  for (engine::ParticleSystem* ps : root->GetComponentsInChildren<engine::ParticleSystem>(false)) {
    if (!cam->DrawsLayer(ps->gameObject()->layer())) continue;
    engine::Transform* t = ps->transform();
    // World-space quads are only shifted by the system's position; otherwise the whole transform
    // applies.
    const bool world = ps->simulationSpace == engine::ParticleSimulationSpace::World;
    for (const engine::ParticleQuad& q : ps->BuildQuads()) {
      engine::Vector2 corners[4];
      for (int k = 0; k < 4; ++k) {
        engine::Vector3 local{q.corners[k].x, q.corners[k].y, 0};
        engine::Vector3 w = world ? t->position() + local : t->TransformPoint(local);
        if (w.z - eye.z > cam->farClipPlane()) continue;
        // World y points up while rows count down, hence the minus: at 51.2 pixels per unit, a
        // point one unit above the eye lands at row 256 - 51.2 = 204.8.
        corners[k] = {cx + (w.x - eye.x) * scale, cy - (w.y - eye.y) * scale};
      }
      FillQuad(tex, px, corners, q.color);
    }
  }
}

void Obj3D2UI::OnEnable() {
  if (engine::GameObject* root = mRootObj.get()) root->SetActive(true);
}

void Obj3D2UI::OnDisable() {
  if (engine::GameObject* root = mRootObj.get()) root->SetActive(false);
}

void Obj3D2UI::OnDestroy() {
  if (engine::GameObject* clone = mRenderObj.get()) engine::Object::Destroy(clone);
  if (engine::GameObject* root = mRootObj.get()) engine::Object::Destroy(root);
  mRenderObj.reset();
  mRootObj.reset();
  m_Texture.reset();
  picture_.reset();
  m_mat.reset();
}
