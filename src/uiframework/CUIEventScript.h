#pragma once
// Tracks press, hold, drag and click of its object inside a form; a click may close the form. It
// also marks the input images of the forms' own raycaster modes.
#include <optional>

#include "engine/Math.h"
#include "engine/ui/EventSystem.h"
#include "uiframework/CUIInputHandler.h"

class CUIEventScript : public CUIInputHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler,
                       public engine::IPointerClickHandler,
                       public engine::IDropHandler {
 public:
  static constexpr float c_clickAreaValue = 40.0f;
  static constexpr float c_pauseEndsPressSeconds = 2.0f;

  bool m_closeFormWhenClicked = false;
  bool m_isDispatchDragEventForBelongList = true;
  bool m_isDown = false;
  bool m_isHold = false;
  bool m_canClickOrHold = false;
  float c_holdTimeValue = 1.0f;
  float m_downTimestamp = 0;
  engine::Vector2 m_downPosition;
  // A copy: the event system may drop its own record of the pointer before we let go of ours.
  std::optional<engine::PointerEventData> m_holdPointerEventData;
  bool m_needClearInputStatus = false;
  bool m_isApplicationPaused = false;
  float m_applicationPausedTimestamp = 0;

  void OnDestroy() override;
  void OnDisable() override;
  void OnPause(bool paused) override;
  void Initialize(CUIForm* formScript) override;
  void UnInitialize() override;
  void OnClose() override;
  void CustomUpdate() override;
  void CustomLateUpdate() override;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  virtual void OnBeginDrag(engine::PointerEventData& e) override;
  virtual void OnDrag(engine::PointerEventData& e) override;
  virtual void OnEndDrag(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnDrop(engine::PointerEventData&) override {}

  bool ClearInputStatus();
  void ExecuteClearInputStatus();

 private:
  void LoseClickAndHold();
  void RunRequestedClear();
};
