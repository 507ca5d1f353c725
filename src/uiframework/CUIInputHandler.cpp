/*
 * Keeps a shared table, indexed by finger, of the instance ID that took each press, so a component
 * can later find the touch it owns. A press writes the ID into its slot, a release zeroes it, and
 * RefreshTouchHanderID frees slots whose finger is gone. Zero marks a free slot.
 */
#include "uiframework/CUIInputHandler.h"

#include <set>

void CUIInputHandler::Initialize(CUIForm* formScript) {
  if (m_isInitialized) return;
  m_instanceID = GetInstanceID();
  CUIComponent::Initialize(formScript);
}

void CUIInputHandler::OnPointerDown(engine::PointerEventData& e) { RecordTouchHandlerID(e, m_instanceID); }
void CUIInputHandler::OnPointerUp(engine::PointerEventData& e) { ClearTouchHanderID(e); }

void CUIInputHandler::RecordTouchHandlerID(const engine::PointerEventData& e, int32_t instanceID) {
  if (e.pointerId >= 0 && e.pointerId < c_maxTouchAmount) s_touchedHandlerID[static_cast<size_t>(e.pointerId)] = instanceID;
}

void CUIInputHandler::ClearTouchHanderID(const engine::PointerEventData& e) {
  if (e.pointerId >= 0 && e.pointerId < c_maxTouchAmount) s_touchedHandlerID[static_cast<size_t>(e.pointerId)] = 0;
}

// Frees slots whose finger is missing from the current touches, which covers a release that never
// reached OnPointerUp.
void CUIInputHandler::RefreshTouchHanderID() {
  std::set<int> down;
  for (const auto& t : engine::PointerInput::touches())
    if (t.fingerId < c_maxTouchAmount) down.insert(t.fingerId);
  for (int i = 0; i < c_maxTouchAmount; ++i)
    if (!down.count(i)) s_touchedHandlerID[static_cast<size_t>(i)] = 0;
}

int32_t CUIInputHandler::GetTouchHandlerID(int touchId) {
  if (touchId < 0 || touchId >= c_maxTouchAmount) return 0;
  return s_touchedHandlerID[static_cast<size_t>(touchId)];
}

bool CUIInputHandler::GetTouch(int32_t instanceID, engine::PointerInput::Touch& touch) {
  auto touches = engine::PointerInput::touches();
  // The lowest owned slot with a live touch wins; an owned slot without one is passed over.
  for (int i = 0; i < c_maxTouchAmount; ++i) {
    if (s_touchedHandlerID[static_cast<size_t>(i)] != instanceID) continue;
    for (const auto& t : touches)
      if (t.fingerId == i) {
        touch = t;
        return true;
      }
  }
  touch = {};
  return false;
}
