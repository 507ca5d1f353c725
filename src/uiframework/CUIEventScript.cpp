/*
 * Follows one press from pointer down to release and decides whether it counts as a click, a hold
 * or a drag. Release, click and end of drag do not reset the state but only request it, and
 * CustomLateUpdate carries the request out. This lets the click that follows a release still see
 * whether it is allowed.
 */
#include "uiframework/CUIEventScript.h"

#include "engine/Time.h"
#include "engine/templates/TypeRegistry.h"
#include "uiframework/CUIForm.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<CUIEventScript>("CUIEventScript").Field("c_holdTimeValue", &CUIEventScript::c_holdTimeValue);
});
}  // namespace

void CUIEventScript::Initialize(CUIForm* formScript) {
  if (m_isInitialized) return;
  // Set before the base call, so the flags are in place when the component registers with the
  // form.
  m_customUpdateFlags |= eUpdate | eLateUpdate;
  CUIInputHandler::Initialize(formScript);
}

void CUIEventScript::UnInitialize() {
  if (!m_isInitialized) return;
  m_holdPointerEventData.reset();
  CUIInputHandler::UnInitialize();
}

void CUIEventScript::OnDestroy() {
  // The base OnDestroy uninitialises again, which is harmless because the first call has cleared
  // m_isInitialized.
  UnInitialize();
  CUIInputHandler::OnDestroy();
}

// Carries out a pending request at once instead of leaving it for the next late update.
void CUIEventScript::OnDisable() { RunRequestedClear(); }

void CUIEventScript::OnClose() { ExecuteClearInputStatus(); }

void CUIEventScript::CustomUpdate() {
  if (m_needClearInputStatus || !m_isDown || m_isHold || !m_canClickOrHold) return;
  // Real time, so a paused time scale does not stop a hold.
  if (engine::Time::realtimeSinceStartup() - m_downTimestamp >= c_holdTimeValue) {
    // Pressed at 10.0 s with the default of 1 s, the first update at or after 11.0 s makes it a
    // hold. Clearing m_canClickOrHold then keeps the release from closing the form.
    m_isHold = true;
    m_canClickOrHold = false;
  }
}

void CUIEventScript::CustomLateUpdate() { RunRequestedClear(); }

void CUIEventScript::RunRequestedClear() {
  if (!m_needClearInputStatus) return;
  ExecuteClearInputStatus();
  m_needClearInputStatus = false;
}

void CUIEventScript::OnPointerDown(engine::PointerEventData& e) {
  CUIInputHandler::OnPointerDown(e);
  m_canClickOrHold = true;
  m_isDown = true;
  m_isHold = false;
  m_downTimestamp = engine::Time::realtimeSinceStartup();
  m_downPosition = e.position;
  m_holdPointerEventData = e;
  // Cancels a reset still pending from the previous press, which would otherwise wipe this one in
  // the next late update.
  m_needClearInputStatus = false;
}

// Once a drag has begun, the press can become neither a click nor a hold; no distance is measured
// here.
void CUIEventScript::LoseClickAndHold() {
  if (m_canClickOrHold && myForm) m_canClickOrHold = false;
}

void CUIEventScript::OnBeginDrag(engine::PointerEventData& e) {
  RecordTouchHandlerID(e, m_instanceID);
  LoseClickAndHold();
}

void CUIEventScript::OnDrag(engine::PointerEventData& e) {
  RecordTouchHandlerID(e, m_instanceID);
  LoseClickAndHold();
}

void CUIEventScript::OnEndDrag(engine::PointerEventData&) {
  LoseClickAndHold();
  m_needClearInputStatus = true;
}

void CUIEventScript::OnPointerUp(engine::PointerEventData& e) {
  CUIInputHandler::OnPointerUp(e);
  m_needClearInputStatus = true;
}

void CUIEventScript::OnPointerClick(engine::PointerEventData&) {
  if (m_canClickOrHold && m_closeFormWhenClicked)
    if (CUIForm* f = myForm.get()) f->Close();
  m_needClearInputStatus = true;
}

// The reset is only requested, so the result tells whether a press was in progress at the time of
// the call.
bool CUIEventScript::ClearInputStatus() {
  m_needClearInputStatus = true;
  return m_isDown;
}

void CUIEventScript::ExecuteClearInputStatus() {
  m_canClickOrHold = false;
  m_isDown = false;
  m_isHold = false;
  m_downTimestamp = 0;
  m_downPosition = {0, 0};
  m_holdPointerEventData.reset();
}

void CUIEventScript::OnPause(bool paused) {
  if (paused) {
    m_isApplicationPaused = true;
    m_applicationPausedTimestamp = engine::Time::realtimeSinceStartup();
    return;
  }
  // Paused at 50.0 s, a press is ended on resuming at 52.0 s or later; resuming at 51.5 s leaves
  // it running.
  if (m_isApplicationPaused &&
      engine::Time::realtimeSinceStartup() - m_applicationPausedTimestamp >= c_pauseEndsPressSeconds && m_isDown &&
      m_holdPointerEventData) {
    // A press the pause interrupted would otherwise never see its release.
    engine::PointerEventData held = *m_holdPointerEventData;
    // Replays the usual order of release, click, end of drag. The click may close the form, and
    // OnClose resets the stored event, so the calls work on the local copy.
    OnPointerUp(held);
    OnPointerClick(held);
    OnEndDrag(held);
  }
  m_isApplicationPaused = false;
  m_applicationPausedTimestamp = 0;
}
