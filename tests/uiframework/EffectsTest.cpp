// The effects inside forms: vertex-colour blends and gradients, particle effects sorted above or
// below a form's pictures, effect scripts, the particle scaler and the touch effect, with headless
// pictures of a particle burst, a gradient and the blend modes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TestPictures.h"
#include "FormFixture.h"
#include "engine/Time.h"
#include "engine/media/ParticleSystem.h"
#include "engine/render/UiRenderer.h"
#include "uiframework/BaseCameraFollow.h"
#include "uiframework/BlendColor.h"
#include "framework/TagManager.h"
#include "uiframework/Obj3D2UI.h"
#include "uiframework/FrameworkCUIParticleScript.h"
#include "uiframework/GradientColor.h"
#include "uiframework/ParticleScaler.h"
#include "uiframework/UIDepth.h"
#include "uiframework/UIParticleSystem.h"
#include "uiframework/UITouchEffect.h"
#include "uiframework/VantuiCUIParticleScript.h"
#include "uiframework/WaveEffect.h"

namespace formtest {
namespace {

using engine::Color;
using engine::UIVertex;
using engine::VertexHelper;

constexpr float kByte = 1.0f / 255.0f + 1e-6f;  // one 8-bit step: channels are rounded to bytes
const std::string kEffects = "UIForm/Test_Effects";

void ExpectColor(Color got, Color want, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, kByte) << what;
  EXPECT_NEAR(got.g, want.g, kByte) << what;
  EXPECT_NEAR(got.b, want.b, kByte) << what;
  EXPECT_NEAR(got.a, want.a, kByte) << what;
}

// A quad from (x0, y0) to (x1, y1), every vertex of the given colour.
VertexHelper Quad(float x0, float y0, float x1, float y1, Color c) {
  VertexHelper vh;
  UIVertex q[4] = {{{x0, y0, 0}, c, {0, 0}}, {{x0, y1, 0}, c, {0, 1}}, {{x1, y1, 0}, c, {1, 1}}, {{x1, y0, 0}, c, {1, 0}}};
  vh.AddUIVertexQuad(q);
  return vh;
}

// The modified colour of the vertex at (x, y).
Color At(const VertexHelper& vh, float x, float y) {
  for (const UIVertex& v : vh.vertices())
    if (v.position.x == x && v.position.y == y) return v.color;
  ADD_FAILURE() << "no vertex at " << x << ", " << y;
  return {};
}

class EffectsTest : public FormTest {
 protected:
  engine::GameObject* Bare(const std::string& name) { return engine::GameObject::Create(name, true); }
  CUIForm* OpenEffects() {
    CUIForm* form = Mgr().OpenForm(kEffects, false, false, false);
    EXPECT_NE(form, nullptr);
    Frames(1);
    return form;
  }
};

TEST_F(EffectsTest, BlendModesWorkPerChannelAndKeepTheVertexAlpha) {
  auto* blend = Bare("blend")->AddComponent<UiEffect::BlendColor>();
  const Color vertex{0.8f, 0.4f, 0.2f, 0.5f};
  struct Row {
    UiEffect::BlendColor::BLEND_MODE mode;
    Color with;
    Color want;
  };
  const Row rows[] = {
      {UiEffect::BlendColor::Multiply, {0.5f, 0.5f, 0.5f, 1}, {0.4f, 0.2f, 0.1f, 0.5f}},
      {UiEffect::BlendColor::Additive, {0.5f, 0.5f, 0.5f, 1}, {1, 0.9f, 0.7f, 0.5f}},  // red clamps at 1
      {UiEffect::BlendColor::Subtractive, {0.5f, 0.5f, 0.5f, 1}, {0.3f, 0, 0, 0.5f}},  // green and blue at 0
      {UiEffect::BlendColor::Override, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.5f}},
      {UiEffect::BlendColor::Override, {0, 1, 0, 0}, {0, 1, 0, 0.5f}},  // the colour's own alpha is not taken
      {UiEffect::BlendColor::Multiply, {1, 0, 1, 0.2f}, {0.8f, 0, 0.2f, 0.5f}},
  };
  for (const Row& r : rows) {
    blend->blendMode = r.mode;
    blend->color = r.with;
    VertexHelper vh = Quad(0, 0, 10, 10, vertex);
    blend->ModifyMesh(vh);
    ASSERT_EQ(vh.currentVertCount(), 6) << "the mesh becomes a triangle list";
    for (const UIVertex& v : vh.vertices()) ExpectColor(v.color, r.want, "mode " + std::to_string(r.mode));
  }
  // Switched off, it leaves the mesh alone.
  blend->set_enabled(false);
  VertexHelper vh = Quad(0, 0, 10, 10, vertex);
  blend->ModifyMesh(vh);
  EXPECT_EQ(vh.currentVertCount(), 4);
  ExpectColor(vh.vertices()[0].color, vertex, "disabled");
}

TEST_F(EffectsTest, GradientBoundsAlwaysIncludeTheLocalOrigin) {
  auto* gradient = Bare("gradient")->AddComponent<UiEffect::GradientColor>();
  const Color top = Color::white(), bottom = Color::black(), left = Color::red(), right = Color::blue();
  const Color grey{0.5f, 0.5f, 0.5f, 0.6f};
  using D = UiEffect::GradientColor;
  struct Row {
    D::DIRECTION direction;
    float x0, y0, x1, y1;  // the quad
    float x, y;            // a corner of it
    Color want;
  };
  auto lerp = [](Color a, Color b, float t) { return Color::Lerp(a, b, t); };
  const Row rows[] = {
      // The quad from the origin: its corners take the pure end colours.
      {D::Both, 0, 0, 100, 50, 100, 50, top * right},
      {D::Both, 0, 0, 100, 50, 0, 0, bottom * left},
      {D::Vertical, 0, 0, 100, 50, 0, 50, top},
      {D::Horizontal, 0, 0, 100, 50, 100, 0, right},
      // Away from the origin the bounds still start at 0, so the near corner is part-way along.
      {D::Vertical, 50, 20, 150, 70, 50, 20, lerp(bottom, top, 20.f / 70.f)},
      {D::Horizontal, 50, 20, 150, 70, 50, 20, lerp(left, right, 50.f / 150.f)},
      {D::Both, 50, 20, 150, 70, 150, 70, top * right},
      // Centred on its pivot, the bounds are the quad's own.
      {D::Both, -50, -25, 50, 25, -50, -25, bottom * left},
      {D::Horizontal, -50, -25, 50, 25, 50, 25, right},
      // Wholly below and left of the origin: the far ends are the origin.
      {D::Vertical, -100, -40, -20, -10, -20, -10, lerp(bottom, top, 30.f / 40.f)},
      // A graphic of no width on the origin: its flat side takes the start colour, not a 0/0.
      {D::Horizontal, 0, 0, 0, 50, 0, 50, left},
      {D::Both, 0, 0, 0, 50, 0, 50, top * left},
  };
  for (const Row& r : rows) {
    gradient->direction = r.direction;
    VertexHelper vh = Quad(r.x0, r.y0, r.x1, r.y1, Color::white());
    gradient->ModifyMesh(vh);
    Color got = At(vh, r.x, r.y);
    ExpectColor(got, {r.want.r, r.want.g, r.want.b, 1},
                "direction " + std::to_string(r.direction) + " corner " + std::to_string(r.x) + "," + std::to_string(r.y));
  }
  // The vertex colour is multiplied and its alpha kept.
  gradient->direction = D::Vertical;
  VertexHelper vh = Quad(0, 0, 10, 10, grey);
  gradient->ModifyMesh(vh);
  ExpectColor(At(vh, 0, 10), grey, "grey under white");
  ExpectColor(At(vh, 0, 0), {0, 0, 0, 0.6f}, "grey under black");
}

TEST_F(EffectsTest, ParticleGraphicBuildsOneQuadPerParticleWithItsSheetFrameAndTurn) {
  // Without a particle system the graphic switches itself off.
  auto* lone = Bare("lone")->AddComponent<UIParticleSystem>();
  EXPECT_FALSE(lone->enabled());

  engine::Canvas* canvas = MakeCanvas("Screen", 0);
  engine::GameObject* g = engine::GameObject::Create("Fx", true);
  g->transform()->SetParent(canvas->transform(), false);
  auto* ps = g->AddComponent<engine::ParticleSystem>();
  ps->rateOverTime = 0;
  ps->startLifetime = 1;
  ps->startSpeed = 0;
  ps->startSize = 20;
  ps->sheetEnabled = true;
  ps->numTilesX = 2;
  ps->numTilesY = 2;
  auto* graphic = g->AddComponent<UIParticleSystem>();
  ASSERT_TRUE(graphic->enabled());
  EXPECT_EQ(ps->scalingMode, engine::ParticleScalingMode::Local);
  EXPECT_EQ(g->GetComponent<engine::ParticleSystemRenderer>()->sharedMaterial->shaderName(), "UI/Particles/Hidden");
  auto tex = std::make_shared<engine::Texture2D>(8, 8, "spark");
  graphic->particleTexture = tex;
  EXPECT_EQ(graphic->mainTexture(), tex);
  struct Row {
    float age;        // of the particle when drawn
    float rotation;   // degrees
    float u0, v0;     // its sheet frame's corner
    float x0, y0;     // its first corner
  };
  const float s = 10 * std::sqrt(2.0f);
  const Row rows[] = {{0.1f, 0, 0, 0, -10, -10}, {0.3f, 0, 0.5f, 0, -10, -10}, {0.6f, 0, 0, 0.5f, -10, -10},
                      {0.9f, 45, 0.5f, 0.5f, -s, 0}};  // turned clockwise: the first corner on the left
  for (const Row& r : rows) {
    ps->Clear();
    ps->startRotationRange = 0;
    ps->Emit(1);
    const_cast<engine::Particle&>(ps->particles()[0]).rotation = r.rotation;
    ps->Simulate(r.age);
    graphic->SetVerticesDirty();
    const engine::VertexHelper& mesh = graphic->mesh();
    ASSERT_EQ(mesh.currentVertCount(), 4) << "age " << r.age;
    EXPECT_NEAR(mesh.vertices()[0].uv0.x, r.u0, 1e-5f) << "age " << r.age;
    EXPECT_NEAR(mesh.vertices()[0].uv0.y, r.v0, 1e-5f) << "age " << r.age;
    EXPECT_NEAR(mesh.vertices()[2].uv0.x, r.u0 + 0.5f, 1e-5f);
    EXPECT_NEAR(mesh.vertices()[0].position.x, r.x0, 1e-4f) << "age " << r.age;
    EXPECT_NEAR(mesh.vertices()[0].position.y, r.y0, 1e-4f) << "age " << r.age;
  }
  // The graphic advances its system by the unscaled frame time, not the frame loop.
  ps->Clear();
  ps->Emit(3);
  Frames(1);
  EXPECT_FALSE(ps->driveFromFrames);
  EXPECT_EQ(graphic->mesh().currentVertCount(), 12);
}

// Form pictures at (-180, 480) and (180, 480), an effect over each: one sorted one above the
// form, one one below it.
TEST_F(EffectsTest, AnEffectSortsAboveOrBelowTheFormsPictures) {
  engine::HeadlessTarget target(750, 1334);
  ASSERT_TRUE(target.ok());
  engine::UiRenderer::Get().Install();
  CUIForm* form = OpenEffects();
  ASSERT_NE(form, nullptr);
  const int formOrder = form->GetSortingOrder();
  struct Row {
    const char* effect;
    int screenX;
    int order;    // the effect's own over the form's
    Color shown;  // at the picture's centre
  };
  const Color picture{0.2f, 0.4f, 0.9f, 1}, red{1, 0.2f, 0.2f, 1};
  const Row rows[] = {{"FxAbove", 375 - 180, 1, red}, {"FxBelow", 375 + 180, -1, picture}};
  engine::UiRenderer::Get().SetTarget(target.renderer());
  Frames(1);
  engine::UiRenderer::Get().SetTarget(nullptr);
  for (const Row& r : rows) {
    engine::GameObject* fx = Child(form, r.effect);
    ASSERT_NE(fx, nullptr);
    auto* canvas = fx->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr) << r.effect << " sorts through a canvas of its own";
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingOrder(), formOrder + r.order) << r.effect;
    EXPECT_EQ(fx->GetComponent<UIDepth>()->GetSortingOrder(), formOrder + r.order);
    EXPECT_EQ(fx->GetComponent<UIParticleSystem>()->particleSystem()->particleCount(), 1);
    ExpectColor(target.PixelAt(r.screenX, 667 - 480), r.shown, r.effect);
  }
  // A new sorting order of the form moves the effect with it.
  form->SetComponentSortingOrder(formOrder + 10);
  EXPECT_EQ(Child(form, "FxAbove")->GetComponent<engine::Canvas>()->sortingOrder(), formOrder + 11);
}

TEST_F(EffectsTest, BurstGradientAndBlendModesDrawnAtThreeMoments) {
  engine::HeadlessTarget target(750, 1334);
  ASSERT_TRUE(target.ok());
  engine::UiRenderer::Get().Install();
  CUIForm* form = OpenEffects();
  ASSERT_NE(form, nullptr);
  engine::ParticleSystem* burst = Child(form, "Burst")->GetComponent<engine::ParticleSystem>();
  struct Moment {
    int frames;  // since the last picture
    const char* file;
    int minLive, maxLive;
  };
  // The burst's 80 particles live 0.9 to 1.7 s: all at first, some at 1 s, none at 2 s.
  const Moment moments[] = {{5, "effects_burst_1.png", 80, 80}, {54, "effects_burst_2.png", 1, 79},
                            {60, "effects_burst_3.png", 0, 0}};
  for (const Moment& m : moments) {
    Frames(m.frames - 1);
    engine::UiRenderer::Get().SetTarget(target.renderer());
    Frames(1);
    engine::UiRenderer::Get().SetTarget(nullptr);
    EXPECT_LOOKS_AS_REFERENCE(target.surface(), m.file);
    EXPECT_GE(burst->particleCount(), m.minLive) << m.file;
    EXPECT_LE(burst->particleCount(), m.maxLive) << m.file;
  }
  // The blend squares as drawn: the base (0.8, 0.4, 0.2) with grey.
  struct Square {
    int x;
    Color want;
  };
  const Square squares[] = {{375 - 240, {0.4f, 0.2f, 0.1f, 1}},
                            {375 - 80, {1, 0.9f, 0.7f, 1}},
                            {375 + 80, {0.3f, 0, 0, 1}},
                            {375 + 240, {0.5f, 0.5f, 0.5f, 1}}};
  for (const Square& s : squares) {
    Color got = target.PixelAt(s.x, 667 + 470);
    EXPECT_NEAR(got.r, s.want.r, 2.0f / 255) << s.x;
    EXPECT_NEAR(got.g, s.want.g, 2.0f / 255) << s.x;
    EXPECT_NEAR(got.b, s.want.b, 2.0f / 255) << s.x;
  }
  // The gradient's top-right corner is blue, its bottom-left dark.
  Color topRight = target.PixelAt(375 + 295, 667 + 250 - 75);
  EXPECT_GT(topRight.b, 0.8f);
  EXPECT_LT(topRight.r, 0.2f);
  Color bottomLeft = target.PixelAt(375 - 295, 667 + 250 + 75);
  EXPECT_LT(bottomLeft.r + bottomLeft.g + bottomLeft.b, 0.3f);
}

TEST_F(EffectsTest, FrameworkScriptClonesItsEffectOnOpenAndSortsItAboveTheForm) {
  CUIForm* form = OpenEffects();
  ASSERT_NE(form, nullptr);
  engine::GameObject* sparks = Child(form, "Sparks");
  auto* script = sparks->GetComponent<Framework::CUIParticleScript>();
  engine::GameObject* fx = script->m_fxObj.get();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->transform()->parent(), sparks->transform());
  EXPECT_TRUE(fx->transform()->localPosition() == engine::Vector3(0, 0, 0));
  EXPECT_TRUE(fx->activeInHierarchy() == false || fx->activeSelf()) << "the clone stays as its template was";
  auto* depth = sparks->GetComponent<UIDepth>();
  ASSERT_NE(depth, nullptr);
  EXPECT_EQ(depth->order, 2);
  EXPECT_EQ(fx->GetComponent<engine::ParticleSystemRenderer>()->sortingOrder, form->GetSortingOrder() + 2);
  // Opening again clones nothing more.
  script->LoadRes();
  EXPECT_EQ(sparks->transform()->childCount(), 1);

  // Without a template or with a path that loads nothing, there is no effect and no depth.
  struct Case {
    const char* path;
  };
  for (const Case c : {Case{""}, Case{"Fx/NoSuchEffect"}}) {
    engine::GameObject* g = engine::GameObject::Create("Empty", true);
    g->transform()->SetParent(form->transform(), false);
    auto* empty = g->AddComponent<Framework::CUIParticleScript>();
    empty->m_resPath = c.path;
    empty->LoadRes();
    EXPECT_EQ(empty->m_fxObj.get(), nullptr) << c.path;
    EXPECT_EQ(g->GetComponent<UIDepth>(), nullptr) << c.path;
    EXPECT_EQ(g->transform()->childCount(), 0);
  }
}

TEST_F(EffectsTest, VantuiScriptSortsItsRenderersHidesByLayerAndFixesItsScale) {
  CUIForm* form = OpenEffects();
  ASSERT_NE(form, nullptr);
  engine::GameObject* glow = Child(form, "Glow");
  auto* script = glow->GetComponent<Vantui::CUIParticleScript>();
  EXPECT_EQ(script->rendererCount(), 2) << "the ring and its core";
  engine::GameObject* ring = Child(form, "Glow/Ring");
  engine::GameObject* core = Child(form, "Glow/Ring/Core");
  for (engine::GameObject* g : {ring, core})
    EXPECT_EQ(g->GetComponent<engine::ParticleSystemRenderer>()->sortingOrder, form->GetSortingOrder()) << g->name();
  script->SetSortingOrder(4321);
  EXPECT_EQ(core->GetComponent<engine::ParticleSystemRenderer>()->sortingOrder, 4321);

  // Hidden, the effect keeps running on the hidden layer; shown, it is back on the UI layer.
  form->Hide();
  for (engine::GameObject* g : {glow, ring, core}) EXPECT_EQ(g->layer(), 31) << g->name();
  EXPECT_TRUE(ring->activeInHierarchy());
  form->Appear();
  for (engine::GameObject* g : {glow, ring, core}) EXPECT_EQ(g->layer(), 5) << g->name();
  // Not endless: hiding deactivates instead.
  script->m_isEndlessPlay = false;
  form->Hide();
  EXPECT_FALSE(glow->activeSelf());
  form->Appear();
  EXPECT_TRUE(glow->activeSelf());

  // A form drawn at half size: the effect is scaled back up, flat.
  form->transform()->set_localScale({0.5f, 0.5f, 0.5f});
  script->ResetScale();
  EXPECT_TRUE(glow->transform()->localScale() == engine::Vector3(2, 2, 0));

  // Matched to the width of a taller reference, the particles are scaled by the shapes' ratio.
  engine::CanvasScaler* scaler = form->canvasScaler.get();
  scaler->set_matchWidthOrHeight(0);
  scaler->set_referenceResolution({750, 1500});
  Frames(1);
  script->ResetParticleScale();
  auto* ps = glow->GetComponent<ParticleScaler>();
  ASSERT_NE(ps, nullptr);
  EXPECT_NEAR(ps->particleScale, (750.f / 1334) / (750.f / 1500), 1e-3f);
  EXPECT_NEAR(ring->GetComponent<engine::ParticleSystem>()->startSize, 20 * ps->particleScale, 1e-3f);
  EXPECT_FALSE(ps->alsoScaleGameobject) << "the object keeps the scale the form fix gave it";

  // A new effect path rebuilds from the children left: the first child goes.
  script->LoadRes("Fx/Other");
  EXPECT_EQ(script->m_resPath, "Fx/Other");
  Frames(1);
  EXPECT_EQ(glow->transform()->childCount(), 0);
  EXPECT_EQ(script->rendererCount(), 0);
}

TEST_F(EffectsTest, ScalerMultipliesSpeedSizeGravityAndTrailsOnceAndReverts) {
  engine::GameObject* root = Bare("fx");
  engine::GameObject* child = Bare("child");
  child->transform()->SetParent(root->transform(), false);
  auto* ps = child->AddComponent<engine::ParticleSystem>();
  ps->startSpeed = 3;
  ps->startSize = 4;
  ps->gravityModifier = 0.5f;
  auto* trail = child->AddComponent<engine::TrailRenderer>();
  trail->startWidth = 1;
  trail->endWidth = 0.25f;
  child->SetActive(false);  // inactive systems are scaled too
  auto* scaler = root->AddComponent<ParticleScaler>();
  scaler->particleScale = 2;
  scaler->scriptGenerated = true;
  struct Row {
    const char* step;
    float speed, size, gravity, startWidth, endWidth, objectScale;
  };
  auto check = [&](const Row& r) {
    EXPECT_FLOAT_EQ(ps->startSpeed, r.speed) << r.step;
    EXPECT_FLOAT_EQ(ps->startSize, r.size) << r.step;
    EXPECT_FLOAT_EQ(ps->gravityModifier, r.gravity) << r.step;
    EXPECT_FLOAT_EQ(trail->startWidth, r.startWidth) << r.step;
    EXPECT_FLOAT_EQ(trail->endWidth, r.endWidth) << r.step;
    EXPECT_FLOAT_EQ(root->transform()->localScale().x, r.objectScale) << r.step;
  };
  scaler->OnGet();
  check({"handed out at 2", 6, 8, 1, 2, 0.5f, 2});
  scaler->OnGet();
  check({"handed out again before recycling", 6, 8, 1, 2, 0.5f, 2});
  scaler->particleScale = 0;
  scaler->CheckAndApplyScale();
  check({"a scale of 0 is ignored", 6, 8, 1, 2, 0.5f, 2});
  scaler->particleScale = 2;
  scaler->initScale = 1;
  scaler->RevertApplyScale();
  check({"reverted to 1", 3, 4, 0.5f, 1, 0.25f, 1});
  scaler->OnRecycle();
  EXPECT_FALSE(scaler->m_gotten);

  // Fixed to a screen twice as wide as its reference by the Vantui script: the object keeps its scale.
  Vantui::CUIParticleScript::InitializeParticleScaler(root, 1.5f);
  EXPECT_FALSE(scaler->alsoScaleGameobject);
  check({"fixed to 1.5", 4.5f, 6, 0.75f, 1.5f, 0.375f, 1});
}

TEST_F(EffectsTest, TouchEffectHandsOutItsSlotsInTurnAndHidesEachASecondAfterUse) {
  CUIForm* form = OpenEffects();
  ASSERT_NE(form, nullptr);
  engine::GameObject* touchObj = Child(form, "Touch");
  auto* touch = touchObj->GetComponent<UITouchEffect>();
  std::vector<engine::ParticleSystem*> handed;
  for (int i = 0; i < 6; ++i) handed.push_back(touch->GetEffect());
  EXPECT_EQ(touch->spawnedCount(), 5);
  EXPECT_EQ(touchObj->transform()->childCount(), 5) << "never more than five copies";
  for (int i = 0; i < 5; ++i) ASSERT_NE(handed[static_cast<size_t>(i)], nullptr);
  EXPECT_EQ(handed[5], handed[0]) << "the sixth touch reuses the first slot";
  EXPECT_EQ(std::vector<int>(touch->slotsInUse().begin(), touch->slotsInUse().end()), (std::vector<int>{1, 2, 3, 4, 0}));
  for (auto* ps : handed) EXPECT_TRUE(ps->gameObject()->activeSelf());

  // Slot 1 was stamped first; wait until just before a second has passed, then past it.
  const float stamped = engine::Time::time();
  while (engine::Time::time() + 1.0f / 60 < stamped + 1.0f) Frames(1);
  EXPECT_TRUE(handed[1]->gameObject()->activeSelf()) << "still shown before a second";
  Frames(2);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(handed[static_cast<size_t>(i)]->gameObject()->activeSelf()) << i;
  EXPECT_TRUE(touch->slotsInUse().empty());

  // Handed out again, then the component switched off: everything is hidden at once.
  touch->GetEffect();
  touch->set_enabled(false);
  EXPECT_TRUE(touch->slotsInUse().empty());
}

// Stripes in front of a camera with a wave: at two moments after Play the ring has spread, and
// only pixels near the ring move.
TEST_F(EffectsTest, WaveRipplesTheCamerasPictureAlongASpreadingRing) {
  engine::HeadlessTarget target(750, 1334);
  ASSERT_TRUE(target.ok());
  engine::UiRenderer::Get().Install();
  engine::Camera* cam = MakeCamera("UICamera", 0);
  engine::Canvas* canvas = MakeCanvas("Stripes", 0, cam);
  for (int i = 0; i < 15; ++i)
    MakeImage("Stripe", canvas->transform(), {-350.f + 50.f * static_cast<float>(i), 0}, {25, 1334},
              i % 2 ? Color{0.9f, 0.8f, 0.2f, 1} : Color{0.2f, 0.6f, 0.9f, 1});
  auto* wave = cam->gameObject()->AddComponent<WaveEffect>();
  wave->set_enabled(false);
  auto draw = [&] {
    engine::UiRenderer::Get().SetTarget(target.renderer());
    Frames(1);
    engine::UiRenderer::Get().SetTarget(nullptr);
  };
  draw();
  std::vector<Color> plain;
  for (int y = 0; y < 1334; y += 2)
    for (int x = 0; x < 750; x += 2) plain.push_back(target.PixelAt(x, y));
  wave->set_enabled(true);
  wave->Play(0.4f);
  const float started = engine::Time::time();
  struct Moment {
    int frames;
    const char* file;
  };
  for (const Moment m : {Moment{30, "effects_wave_1.png"}, Moment{48, "effects_wave_2.png"}}) {
    Frames(m.frames - 1);
    draw();
    EXPECT_LOOKS_AS_REFERENCE(target.surface(), m.file);
    const float ring = (engine::Time::time() - started) * 0.4f;
    int moved = 0, movedOffRing = 0;
    size_t k = 0;
    for (int y = 0; y < 1334; y += 2)
      for (int x = 0; x < 750; x += 2) {
        const Color now = target.PixelAt(x, y);
        if (now == plain[k++]) continue;
        ++moved;
        // Distance in the picture's height units from the centre, as the wave measures it.
        const float dx = (static_cast<float>(x) + 0.5f) / 750 - 0.5f, dy = 0.5f - (static_cast<float>(y) + 0.5f) / 1334;
        const float dis = std::sqrt(dx * dx * (750.f / 1334) * (750.f / 1334) + dy * dy);
        if (std::abs(dis - ring) > wave->waveWidth + 0.01f) ++movedOffRing;
      }
    EXPECT_GT(moved, 1000) << m.file;
    EXPECT_EQ(movedOffRing, 0) << m.file;
  }
  EXPECT_EQ(wave->material()->shaderName(), "Game/UI/Effect/Wave");
  EXPECT_NEAR(wave->material()->GetFloat("_curWaveDis"), (engine::Time::time() - started) * 0.4f, 1e-4f);
}

// A spinning particle set-up shown in a screen through a raw image: the set-ups stand 1000 units
// apart far from the scene, each with its own camera drawing into the image's texture.
TEST_F(EffectsTest, ThreeDSetUpIsDrawnIntoATextureThatARawImageShows) {
  engine::HeadlessTarget target(750, 1334);
  ASSERT_TRUE(target.ok());
  engine::UiRenderer::Get().Install();
  Obj3D2UI::seqID = 0;
  engine::Canvas* canvas = MakeCanvas("Screen", 0);
  MakeImage("Back", canvas->transform(), {0, 0}, {750, 1334}, {0.15f, 0.2f, 0.3f, 1});
  auto make = [&](const char* name, engine::Vector2 at) {
    engine::GameObject* g = engine::GameObject::Create(name, true);
    g->transform()->SetParent(canvas->transform(), false);
    RT(g)->set_sizeDelta({400, 400});
    RT(g)->set_anchoredPosition(at);
    g->AddComponent<engine::RawImage>();
    return g->AddComponent<Obj3D2UI>();
  };
  Obj3D2UI* first = make("Model", {0, 200});
  Obj3D2UI* second = make("Other", {0, -400});
  engine::GameObject* tpl = engine::GameObject::Create("Fountain");
  auto* ps = tpl->AddComponent<engine::ParticleSystem>();
  ps->rateOverTime = 60;
  ps->startSpeed = 2;
  ps->coneAngle = 30;
  ps->startSize = 0.4f;
  ps->startLifetime = 1.2f;
  ps->gravityModifier = 0.2f;
  ps->startColor = {1, 0.6f, 0.1f, 1};
  ps->startRotationRange = 90;
  ps->colorOverLifetimeEnabled = true;
  ps->colorOverLifeEnd = {1, 0.2f, 0.6f, 0.2f};
  tpl->SetActive(false);

  first->SetData(tpl, 2, 100, {0, -1.5f, 5}, Obj3D2UI::eParticle);
  second->Init();
  struct Row {
    Obj3D2UI* setUp;
    engine::Vector3 at;
  };
  for (const Row r : {Row{first, {21000, 20000, 0}}, Row{second, {22000, 20000, 0}}})
    EXPECT_TRUE(r.setUp->mRootObj.get()->transform()->position() == r.at);
  engine::GameObject* clone = first->renderObj();
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(first->mRootObj.get()->name(), clone->name());
  EXPECT_TRUE(clone->activeSelf());
  EXPECT_EQ(clone->layer(), TagManager::Layer::NameToLayer(TagManager::Layer::_3DUI));
  engine::Camera* cam = first->mCam.get();
  EXPECT_TRUE(cam->orthographic());
  EXPECT_EQ(cam->orthographicSize(), 2);
  EXPECT_EQ(cam->farClipPlane(), 100);
  EXPECT_EQ(cam->targetTexture()->width, 512);
  EXPECT_EQ(first->uiImage()->texture(), first->picture());
  EXPECT_EQ(first->uiImage()->material()->shaderName(), "Framework/Vantui/Obj3D2UI");

  Frames(50);
  engine::UiRenderer::Get().SetTarget(target.renderer());
  Frames(1);
  engine::UiRenderer::Get().SetTarget(nullptr);
  EXPECT_LOOKS_AS_REFERENCE(target.surface(), "effects_3d_in_ui.png");
  // The texture holds the fountain on a transparent ground, and the screen shows it.
  const engine::Texture2D& pic = *first->picture();
  EXPECT_EQ(pic.GetPixel(2, 2).a, 0) << "the camera clears to transparent";
  int lit = 0;
  for (int y = 0; y < pic.height(); y += 4)
    for (int x = 0; x < pic.width(); x += 4) lit += pic.GetPixel(x, y).a > 0;
  EXPECT_GT(lit, 100);
  EXPECT_EQ(second->picture()->GetPixel(256, 256).a, 0) << "a set-up with nothing in it stays empty";
  const Color corner = target.PixelAt(375 - 190, 667 - 200 - 190);
  EXPECT_NEAR(corner.b, 0.3f, 2.0f / 255) << "outside the fountain the screen shows through";

  // No template: the old clone goes and none takes its place.
  first->SetData(nullptr, 2, 100, {}, Obj3D2UI::eNone);
  Frames(1);
  EXPECT_EQ(first->renderObj(), nullptr);
  EXPECT_EQ(first->mRootObj.get()->transform()->childCount(), 0);
  EXPECT_NE(first->uiImage()->material()->shaderName(), "Framework/Vantui/Obj3D2UI");
  // Switched off, the set-up goes dark with it; destroyed, it is gone.
  first->set_enabled(false);
  EXPECT_FALSE(first->mRootObj.get()->activeSelf());
  engine::Handle<engine::GameObject> root = first->mRootObj;
  engine::Object::Destroy(first);
  Frames(1);
  EXPECT_EQ(root.get(), nullptr);
}

TEST_F(EffectsTest, CameraFollowerEasesTheMainCameraTowardsItsTarget) {
  engine::GameObject* camObj = engine::GameObject::Create("Main Camera");
  engine::GameObject* target = engine::GameObject::Create("Hero");
  target->transform()->set_position({10, 0, 0});
  auto* follow = engine::GameObject::Create("Follow")->AddComponent<BaseCameraFollow>();
  ASSERT_EQ(follow->MainCameraTrans(), camObj->transform());
  follow->SetTarget(target->transform());
  EXPECT_TRUE(follow->offsetPos == engine::Vector3(0, 8, -4));
  Frames(1);
  follow->cameraFollow();
  EXPECT_TRUE(camObj->transform()->position() == engine::Vector3(0, 0, 0)) << "inactive, the camera stays";
  follow->set_ActiveCamera(true);
  follow->cameraFollow();
  // A 1/60 s frame with smoothing 4 moves a fifteenth of the way.
  const engine::Vector3 p = camObj->transform()->position();
  EXPECT_NEAR(p.x, 10.0f / 15, 1e-4f);
  EXPECT_NEAR(p.y, 8.0f / 15, 1e-4f);
  EXPECT_NEAR(p.z, -4.0f / 15, 1e-4f);
}

}  // namespace
}  // namespace formtest
