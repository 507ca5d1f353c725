/*
 * Drives an on-screen readout of frame rate and memory that can be dragged about. CustomUpdate
 * refreshes the frame rate on each call and the memory figures and version text once in a number
 * of frames. Dragging converts the pointer to a local point in SetPosition and passes it through
 * OnFpsFixedPosition, which Initialize also uses to pull the starting position into view. Widget
 * references may be dead, so they are tested before use.
 */
#include "legacy/UIDebug.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/MemoryStats.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/templates/TypeRegistry.h"
#include "game/UIFormName.h"
#include "uiframework/CUIForm.h"
#include "uiframework/CUIManager.h"
#include "uiframework/CUIUtility.h"
#include "uiframework/UIEventListener.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<UIDebug>("UIDebug")
      .Field("txtFpsCur", &UIDebug::txtFpsCur)
      .Field("txtFpsMax", &UIDebug::txtFpsMax)
      .Field("txtAssetMenUsed", &UIDebug::txtAssetMenUsed)
      .Field("txtAssetMenTotal", &UIDebug::txtAssetMenTotal)
      .Field("txtMonoMenUsed", &UIDebug::txtMonoMenUsed)
      .Field("txtMonoMenTotal", &UIDebug::txtMonoMenTotal)
      .Field("txtConfigTimeStamp", &UIDebug::txtConfigTimeStamp)
      .Field("uiCanvas", &UIDebug::uiCanvas)
      .Field("btnFPS", &UIDebug::btnFPS)
      .Field("txtInfo", &UIDebug::txtInfo);
});

void Show(const engine::Handle<engine::Text>& t, int64_t value) {
  if (t.alive()) t->set_text(std::to_string(value));
}
}  // namespace

UIDebug::UIDebug() : fps(EFPSCounter::Create(0.5f)), gcTools(std::make_unique<GCRuntime>()) {}

void UIDebug::OnCreate() {
  CUIEventScript::OnCreate();
  // Without the button there is nothing to attach the click and long press to, but the base set-up
  // has already run.
  if (!btnFPS.alive()) return;
  EventTriggerListener* trigger = EventTriggerListener::Get(btnFPS.get());
  trigger->longPressThreshold = 0.5f;
  trigger->set_onLongPress(EventTriggerListener::VoidDelegate(EventTriggerListener::VoidDelegate::D::Bind(this, &UIDebug::OnFPSLongPress)));
  trigger->onClick += EventTriggerListener::VoidDelegate::D::Bind(this, &UIDebug::OnFPSClick);
}

engine::RectTransform* UIDebug::WidgetRect() const {
  return btnFPS.alive() ? dynamic_cast<engine::RectTransform*>(btnFPS->transform()) : nullptr;
}

void UIDebug::Initialize(CUIForm* formScript) {
  CUIEventScript::Initialize(formScript);
  if (engine::RectTransform* rect = WidgetRect()) rect->set_anchoredPosition(OnFpsFixedPosition(rect, rect->anchoredPosition()));
}

void UIDebug::OnFPSClick(engine::GameObject*) {
  if (CUIManager* ui = CUIManager::Instance()) ui->OpenForm(UIFormName::Canvas_Test, true, false, false);
}

engine::Vector2 UIDebug::OnFpsFixedPosition(engine::RectTransform* rect, engine::Vector2 position) const {
  if (!rect || !myForm.alive()) return position;
  const engine::Vector2 view = CUIUtility::GetViewSize(*myForm);
  // Positions count from the view's centre, so the limit is half the view less half the widget. A
  // view of 800 by 600 with a widget of 100 by 40 allows x from -350 to 350 and y from -280 to
  // 280.
  const engine::Vector2 H{view.x / 2, view.y / 2};
  const engine::Vector2 size = rect->rect().size();
  const engine::Vector2 h{size.x / 2, size.y / 2};
  // A widget larger than the view sits at its far edge on that axis.
  auto clamp = [](float v, float lo, float hi) { return lo > hi ? hi : std::clamp(v, lo, hi); };
  return {clamp(position.x, h.x - H.x, H.x - h.x), clamp(position.y, h.y - H.y, H.y - h.y)};
}

void UIDebug::OnBeginDrag(engine::PointerEventData& e) { CUIEventScript::OnBeginDrag(e); }
void UIDebug::OnEndDrag(engine::PointerEventData& e) { CUIEventScript::OnEndDrag(e); }

void UIDebug::OnDrag(engine::PointerEventData& e) {
  CUIEventScript::OnDrag(e);
  SetPosition(e);
}

void UIDebug::SetPosition(const engine::PointerEventData& e) {
  engine::RectTransform* rect = WidgetRect();
  auto* own = dynamic_cast<engine::RectTransform*>(transform());
  if (!rect || !own || !myForm.alive()) return;
  const engine::Vector2 local = CUIUtility::Screen_To_Vantui_LocalPoint(myForm->GetCamera(), e.position, own);
  rect->set_anchoredPosition(OnFpsFixedPosition(rect, local));
}

void UIDebug::CustomUpdate() {
  CUIEventScript::CustomUpdate();
  fps.Update();
  // A frame rate of zero or below counts as 60, which also keeps the modulo below from dividing by
  // zero.
  const int target = engine::Application::targetFrameRate > 0 ? engine::Application::targetFrameRate : 60;
  // The reading is capped at the target: 63 measured against 60 shows as 60.
  Show(txtFpsCur, std::min(fps.currentFPS, target));
  Show(txtFpsMax, target);
  // The rest runs once per target frames: at 60, on frames 0, 60, 120 and so on.
  if (engine::Time::frameCount() % target != 0) return;
  const engine::MemoryStats m = engine::MemoryStats::Read();
  // Dividing by N turns bytes into whole mebibytes, rounded down: 268435456 becomes 256.
  Show(txtAssetMenTotal, static_cast<int64_t>(m.reserved / N));
  Show(txtAssetMenUsed, static_cast<int64_t>(m.allocated / N));
  Show(txtMonoMenTotal, gcTools->heap_size());
  Show(txtMonoMenUsed, gcTools->used_size());
  // The version is taken only while the string is empty, so a text set beforehand stays.
  if (strConfigTimeStamp.empty()) strConfigTimeStamp = engine::Application::version;
  if (txtConfigTimeStamp.alive()) txtConfigTimeStamp->set_text(strConfigTimeStamp);
}
