#pragma once
// Static UI helpers: layers of shown and hidden forms, screen and canvas coordinates, the size of a
// form's canvas, and small conveniences the screens share.
#include <string>
#include <vector>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphic.h"

class CUIForm;

class CUIUtility {
 public:
  static constexpr int c_hideLayer = 31;
  static constexpr int c_uiLayer = 5;
  static constexpr int c_defaultLayer = 0;
  static constexpr int c_UIBottomBg = 18;
  static constexpr int c_formBaseWidth = 960;
  static constexpr int c_formBaseHeight = 640;
  static constexpr float c_floatEqualPrecision = 0.001f;
  static inline const std::string s_Form_Battle_Dir = "Vantui/Form/Battle/";
  static inline const std::string s_Form_System_Dir = "Vantui/Form/System/";
  static inline const std::string s_Form_Common_Dir = "Vantui/Form/Common/";
  static inline const std::string s_Form_Part_Dir = "Vantui/Form/Part/";
  static inline const std::string s_Sprite_Battle_Dir = "Vantui/Sprite/Battle/";
  static inline const std::string s_Sprite_System_Dir = "Vantui/Sprite/System/";
  static inline const std::string s_Sprite_Common_Dir = "Vantui/Sprite/Common/";
  static inline const std::string s_Sprite_Dynamic_Dir = "Vantui/Sprite/Dynamic/";
  static inline const std::string s_Sprite_Dynamic_Quality_Dir = "Vantui/Sprite/Dynamic/Quality/";
  static inline const engine::Color s_Color_Grey{80.f / 255.f, 80.f / 255.f, 80.f / 255.f, 1.f};
  static inline const std::string s_ui_defaultShaderName = "Sprites/Default";
  static inline const std::vector<std::string> s_materianlParsKey = {
      "_StencilComp", "_Stencil", "_StencilOp", "_StencilWriteMask", "_StencilReadMask", "_ColorMask"};

  static engine::Vector2 GetFixedTextSize(const std::string&, const std::string&, float) { return {0, 0}; }

  template <class T>
  static T* GetComponentInChildren(engine::GameObject* go) {
    return go ? go->GetComponentInChildren<T>(true) : nullptr;
  }
  // Appends every T of the subtree (the object's own first, then each child's subtree in order).
  template <class T>
  static void GetComponentsInChildren(engine::GameObject* go, std::vector<T*>& out) {
    if (!go) return;
    for (T* t : go->GetComponents<T>()) out.push_back(t);
    for (engine::Transform* ch : go->transform()->children()) GetComponentsInChildren<T>(ch->gameObject(), out);
  }

  template <class... A>
  static std::string StringReplace(const std::string& format, A&&... values) {
    return engine::Format(format, std::forward<A>(values)...);
  }

  static engine::Vector3 ScreenToWorldPoint(engine::Camera* camera, engine::Vector2 screenPoint, float z);
  static engine::Vector2 WorldToScreenPoint(engine::Camera* camera, engine::Vector3 worldPoint);
  static void SetGameObjectLayer(engine::GameObject* go, int layer);
  static float ValueInRange(float value, float min, float max);
  static void ResetUIScale(engine::GameObject* go);
  // Drops control characters, pictographs, vertical bars and markup tags from a UTF-8 text.
  static std::string RemoveEmoji(const std::string& text);
  static void SetImageGrey(engine::Graphic* graphic, bool isSetGrey);
  static CUIForm* GetFormScript(engine::Transform* t);

  static void SetIntValueToPlayerPrefeb(const std::string& key, int value);
  static int GetIntValueToPlayerPrefeb(const std::string& key);
  static void SetStringValueToPlayerPrefeb(const std::string& key, const std::string& value);
  static std::string GetStringValueToPlayerPrefeb(const std::string& key);

  static bool Approximately(float a, float b) { return std::abs(a - b) < c_floatEqualPrecision; }
  static void ActiveChilds(engine::Transform* parent, bool active);

  static engine::Vector3 World_To_Vantui_WorldPoint(engine::Camera* mainCam, engine::Camera* uiCam,
                                                    engine::Vector3 worldPoint, engine::RectTransform* canvasRect);
  static engine::Vector3 Screen_To_Vantui_WorldPoint(engine::Camera* uiCam, engine::Vector2 screenPoint,
                                                     engine::RectTransform* canvasRect);
  static engine::Vector2 World_To_Vantui_LocalPoint(engine::Camera* mainCam, engine::Camera* uiCam,
                                                    engine::Vector3 worldPoint, engine::RectTransform* canvasRect);
  static engine::Vector2 Screen_To_Vantui_LocalPoint(engine::Camera* uiCam, engine::Vector2 screenPoint,
                                                     engine::RectTransform* canvasRect);
  static engine::Vector2 GetViewSize(const CUIForm& form);
  static engine::Vector2 GetScale(const CUIForm& form);
};
