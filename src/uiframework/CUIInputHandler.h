#pragma once
// A form component that remembers, in one table for all of them, which component took the press
// of each of the first five touches.
#include <array>
#include <cstdint>

#include "engine/ui/EventSystem.h"
#include "uiframework/CUIComponent.h"

class CUIInputHandler : public CUIComponent, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  static constexpr int c_maxTouchAmount = 5;
  int32_t m_instanceID = 0;
  static inline std::array<int32_t, c_maxTouchAmount> s_touchedHandlerID{};

  void Initialize(CUIForm* formScript) override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  static void RecordTouchHandlerID(const engine::PointerEventData& e, int32_t instanceID);
  static void ClearTouchHanderID(const engine::PointerEventData& e);
  static void RefreshTouchHanderID();
  static int32_t GetTouchHandlerID(int touchId);
  static bool GetTouch(int32_t instanceID, engine::PointerInput::Touch& touch);
};
