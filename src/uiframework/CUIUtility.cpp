/*
 * Converts points between world, screen and canvas, works out the size of a form's canvas, filters
 * text, stores preferences and changes how images are drawn. The world-to-canvas conversions
 * project with the main camera first and then hand the screen point to their Screen_ counterpart,
 * which does the canvas step and reports failure. Material swaps read the image's stencil values
 * before replacing its material and write them into the new copy, so masking survives the swap.
 */
#include "uiframework/CUIUtility.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/SpriteRenderer.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "framework/LOG.h"
#include "framework/Utility.h"
#include "uiframework/CUIForm.h"
#include "uiframework/ShaderUtil.h"

engine::Vector3 CUIUtility::ScreenToWorldPoint(engine::Camera* camera, engine::Vector2 screenPoint, float z) {
  if (!camera) return {screenPoint.x, screenPoint.y, z};
  return camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, z});
}

engine::Vector2 CUIUtility::WorldToScreenPoint(engine::Camera* camera, engine::Vector3 worldPoint) {
  if (!camera) return {worldPoint.x, worldPoint.y};
  engine::Vector3 s = camera->WorldToScreenPoint(worldPoint);
  return {s.x, s.y};
}

void CUIUtility::SetGameObjectLayer(engine::GameObject* go, int layer) {
  if (!go) return;
  go->set_layer(layer);
  // The layer is stored on each object separately, so the whole subtree has to be walked.
  for (engine::Transform* ch : go->transform()->children()) SetGameObjectLayer(ch->gameObject(), layer);
}

float CUIUtility::ValueInRange(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

void CUIUtility::ResetUIScale(engine::GameObject* go) {
  if (!go) return;
  engine::Transform* t = go->transform();
  engine::Vector3 scale = t->localScale();
  engine::Transform* parent = t->parent();
  // Without a parent, local scale is also world scale, so the saved local scale is put back here,
  // between the two SetParent calls. The parent must be read before this line, which clears it.
  t->SetParent(nullptr, true);
  t->set_localScale(scale);
  t->SetParent(parent, true);
}

std::string CUIUtility::RemoveEmoji(const std::string& text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length. A stray continuation byte counts as length 1 and is
    // copied through.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text is taken byte by byte, which keeps the reads up to
    // text[i + 3] in bounds.
    if (i + len > text.size()) len = 1;
    uint32_t cp = c;
    if (len == 2) cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
    if (len == 3)
      cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
           (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
    // The bytes F0 9F 98 80 give 0x1F000 + 0x600 + 0 = U+1F600, which the range test below drops.
    if (len == 4)
      cp = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 12) |
           ((static_cast<unsigned char>(text[i + 2]) & 0x3Fu) << 6) | (static_cast<unsigned char>(text[i + 3]) & 0x3Fu);
    if (cp == '<') {
      size_t close = text.find('>', i + 1);
      // An opening bracket with no closing one after it is ordinary text, so 1<2 is kept whole.
      if (close != std::string::npos) {
        i = close + 1;
        continue;
      }
    }
    // Tab, line feed and carriage return (9, 10 and 13) fall in the first range, so a text of
    // several lines comes out as one.
    bool drop = cp <= 0x19 || cp == '|' || (cp >= 0x1F300 && cp <= 0x1F6FF);
    if (!drop) out.append(text, i, len);
    i += len;
  }
  return out;
}

void CUIUtility::SetImageGrey(engine::Graphic* graphic, bool isSetGrey) {
  if (!graphic) return;
  graphic->set_color(isSetGrey ? s_Color_Grey : engine::Color{1, 1, 1, 1});
}

CUIForm* CUIUtility::GetFormScript(engine::Transform* t) {
  for (; t; t = t->parent())
    if (CUIForm* f = t->gameObject()->GetComponent<CUIForm>()) return f;
  return nullptr;
}

void CUIUtility::SetIntValueToPlayerPrefeb(const std::string& key, int value) {
  if (engine::Preferences::HasKey(key)) {
    if (engine::Preferences::GetInt(key) == value) return;
  } else if (value == 0) {
    // A missing key already reads as 0, so nothing needs to be stored for it.
    return;
  }
  engine::Preferences::SetInt(key, value);
  engine::Preferences::Save();
}

int CUIUtility::GetIntValueToPlayerPrefeb(const std::string& key) { return engine::Preferences::GetInt(key, 0); }

void CUIUtility::SetStringValueToPlayerPrefeb(const std::string& key, const std::string& value) {
  if (GetStringValueToPlayerPrefeb(key) == value) return;
  engine::Preferences::SetString(key, value);
  engine::Preferences::Save();
}

std::string CUIUtility::GetStringValueToPlayerPrefeb(const std::string& key) {
  return engine::Preferences::GetString(key, "");
}

void CUIUtility::ActiveChilds(engine::Transform* parent, bool active) {
  if (!parent) return;
  // Loops over a copy of the list, because switching an object can run code that changes the
  // parent's children.
  for (engine::Transform* ch : std::vector<engine::Transform*>(parent->children()))
    Utility::SetActiveEx(engine::Handle<engine::GameObject>(ch->gameObject()), active);
}

engine::Vector3 CUIUtility::World_To_Vantui_WorldPoint(engine::Camera* mainCam, engine::Camera* uiCam,
                                                       engine::Vector3 worldPoint, engine::RectTransform* canvasRect) {
  if (!mainCam) return worldPoint;
  engine::Vector3 s = mainCam->WorldToScreenPoint(worldPoint);
  return Screen_To_Vantui_WorldPoint(uiCam, {s.x, s.y}, canvasRect);
}

engine::Vector3 CUIUtility::Screen_To_Vantui_WorldPoint(engine::Camera* uiCam, engine::Vector2 screenPoint,
                                                        engine::RectTransform* canvasRect) {
  engine::Vector3 world;
  if (canvasRect && engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(canvasRect, screenPoint, uiCam, world))
    return world;
  // Reached both for a null canvasRect and for a failed conversion.
  LOG::Error("ScreenToVantuiWorldPoint转换失败", true);
  return {0, 0, 0};
}

engine::Vector2 CUIUtility::World_To_Vantui_LocalPoint(engine::Camera* mainCam, engine::Camera* uiCam,
                                                       engine::Vector3 worldPoint, engine::RectTransform* canvasRect) {
  if (!mainCam) return {worldPoint.x, worldPoint.y};
  engine::Vector3 s = mainCam->WorldToScreenPoint(worldPoint);
  return Screen_To_Vantui_LocalPoint(uiCam, {s.x, s.y}, canvasRect);
}

engine::Vector2 CUIUtility::Screen_To_Vantui_LocalPoint(engine::Camera* uiCam, engine::Vector2 screenPoint,
                                                        engine::RectTransform* canvasRect) {
  engine::Vector2 local;
  if (canvasRect && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, screenPoint, uiCam, local))
    return local;
  LOG::Error("ScreenToVantuiLocalPoint转换失败", true);
  return {0, 0};
}

engine::Vector2 CUIUtility::GetViewSize(const CUIForm& form) {
  const float W = static_cast<float>(engine::Screen::width);
  const float H = static_cast<float>(engine::Screen::height);
  engine::CanvasScaler* s = form.canvasScaler.checked();
  const engine::Vector2 R = s->referenceResolution();
  if (s->uiScaleMode() != engine::CanvasScaler::ScaleMode::ScaleWithScreenSize) return R;
  switch (s->screenMatchMode()) {
    case engine::CanvasScaler::ScreenMatchMode::Shrink:
      // For a 1920x1080 screen and a 960x640 reference the ratios are 2 and 1.6875, so the width
      // is kept and the result is 960x540.
      if (W / R.x > H / R.y) return {R.x, H / W * R.x};
      return {W / H * R.y, R.y};
    case engine::CanvasScaler::ScreenMatchMode::Expand:
      if (W / R.x < H / R.y) return {R.x, H / W * R.x};
      // The same screen gives 1920 / 1080 * 640 here, so about 1137.8x640.
      return {W / H * R.y, R.y};
    case engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight: {
      float m = s->matchWidthOrHeight();
      if (m == 0) return {R.x, H * R.x / W};
      if (m == 1) return {W * R.y / H, R.y};
      m = std::clamp(m, 0.f, 1.f);
      // Mixes the two ratios linearly: with m = 0.5 the same screen gives f = 1.84375 and a size
      // of about 1041.4x585.8.
      float f = (W / R.x) + m * ((H / R.y) - (W / R.x));
      return {W / f, H / f};
    }
  }
  return R;
}

engine::Vector2 CUIUtility::GetScale(const CUIForm& form) {
  engine::Vector2 v = GetViewSize(form);
  engine::Vector2 r = form.m_referenceResolution;
  return {v.x / r.x, v.y / r.y};
}

std::vector<float> CUIUtility::GetMaterailMaskPars(const engine::Material& material) {
  std::vector<float> values;
  values.reserve(s_materianlParsKey.size());
  for (const std::string& key : s_materianlParsKey) values.push_back(material.GetFloat(key));
  return values;
}

void CUIUtility::SetMaterailMaskPars(const std::vector<float>& values, engine::Material& material) {
  // Stops at the shorter of the two lists, so a short or empty value list is accepted.
  for (size_t i = 0; i < s_materianlParsKey.size() && i < values.size(); ++i)
    material.SetFloat(s_materianlParsKey[i], values[i]);
}

void CUIUtility::SetImageSprite(engine::Image* image, engine::GameObject* prefab, bool isShowSpecMatrial) {
  if (!image) return;
  if (!prefab) {
    // Only the sprite is cleared; the image keeps its material.
    image->set_sprite(nullptr);
    return;
  }
  engine::SpriteRenderer* renderer = prefab->GetComponent<engine::SpriteRenderer>();
  if (!renderer) return;
  image->set_sprite(renderer->sprite());
  if (!isShowSpecMatrial) return;
  const std::shared_ptr<engine::Material>& special = renderer->sharedMaterial();
  if (special && special->shader() && special->shaderName() != s_ui_defaultShaderName) {
    // Read before set_material, after which the image no longer holds the old material's stencil
    // values.
    const std::vector<float> mask = GetMaterailMaskPars(*image->material());
    // Works on a copy, because writing the stencil values into the shared material would change it
    // for everything else that uses it.
    std::shared_ptr<engine::Material> own = engine::Material::Copy(*special);
    SetMaterailMaskPars(mask, *own);
    image->set_material(std::move(own));
  } else {
    // Takes off a special material that an earlier call may have left on the image.
    image->set_material(nullptr);
  }
}

void CUIUtility::SetImageSprite(engine::Image*, const std::string&, CUIForm*, bool, bool, bool, bool) {}

void CUIUtility::SetGenderImageSprite(engine::Image* image, uint8_t gender) {
  const char* file = gender == 1 ? "{0}icon/Ico_boy.prefab" : gender == 2 ? "{0}icon/Ico_girl.prefab" : nullptr;
  if (!file) return;
  SetImageSprite(image, engine::Format(file, s_Sprite_Dynamic_Dir), nullptr, true, false, true, false);
}

void CUIUtility::SetImageGrayMatrial(engine::Image* image) {
  if (!image) return;
  const std::vector<float> mask = GetMaterailMaskPars(*image->material());
  // The grey material is copied for each image, since the stencil values written next belong to
  // this image alone.
  std::shared_ptr<engine::Material> grey = engine::Material::Copy(*ShaderUtil::GrayMaterial());
  SetMaterailMaskPars(mask, *grey);
  image->set_material(std::move(grey));
}

void CUIUtility::SetObjImage(engine::Transform* transform, const std::string& path, CUIForm* form) {
  engine::Image* image = transform ? transform->gameObject()->GetComponent<engine::Image>() : nullptr;
  SetImageSprite(image, path, form, true, false, true, false);
}
