#pragma once
// The debug overlay: a small draggable widget with the frame rate, memory figures and the app
// version. A click on it opens the debug test form.
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "legacy/EFPSCounter.h"
#include "legacy/IGCTools.h"
#include "uiframework/CUIEventScript.h"

class UIDebug : public CUIEventScript {
 public:
  UIDebug();

  void OnCreate() override;
  void Initialize(CUIForm* formScript) override;
  void CustomUpdate() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  void OnFPSClick(engine::GameObject* widget);
  void OnFPSLongPress(engine::GameObject*) {}
  void SetPosition(const engine::PointerEventData& e);
  // Keeps the widget inside the form's view.
  engine::Vector2 OnFpsFixedPosition(engine::RectTransform* rect, engine::Vector2 position) const;

  engine::Handle<engine::Text> txtFpsCur, txtFpsMax, txtAssetMenUsed, txtAssetMenTotal, txtMonoMenUsed, txtMonoMenTotal,
      txtConfigTimeStamp;
  engine::Handle<engine::Canvas> uiCanvas;
  engine::Handle<engine::GameObject> btnFPS;
  engine::Handle<engine::Text> txtInfo;

  EFPSCounter fps;
  static constexpr int N = 1048576;
  std::unique_ptr<IGCTools> gcTools;
  std::string strConfigTimeStamp;

 private:
  engine::RectTransform* WidgetRect() const;
};
