/*
 * Keeps the open forms in one list and their sequence numbers in another, and carries each form
 * from opening to recycling. OpenForm reuses a form that is still open, then tries the pool, then
 * loads a new one; the place of its number in the sequence list becomes its open order. Closing
 * calls Close on the form, and Update later finds it, takes it off the list and parks or destroys
 * it. Changes raise flags, and Update answers them with one ProcessFormList pass, which sorts the
 * list bottom to top and then settles hiding and input from the top down. Init has to run first,
 * because opening needs the UI root.
 */
#include "uiframework/CUIManager.h"

#include <algorithm>
#include <exception>

#include "engine/Application.h"
#include "engine/AsciiCase.h"
#include "engine/Debug.h"
#include "engine/RectTransform.h"
#include "framework/LOG.h"
#include "uiframework/CUIUtility.h"

// ---- set-up ----

void CUIManager::Init() {
  m_forms.clear();
  m_pooledForms.clear();
  m_existFormSequences.clear();
  m_formSequence = 0;
  s_uiSystemRenderFrameCounter = 0;
  // The root comes first because the event system and the camera are both parented to it, and the
  // screen rectangle comes last because it may reset the new camera's viewport.
  CreateUIRoot();
  CreateEventSystem();
  CreateCamera();
  SetCenterScreenRect();
}

void CUIManager::CreateUIRoot() {
  engine::GameObject* root = engine::GameObject::Create("UIRoot");
  engine::Object::DontDestroyOnLoad(root);
  root->transform()->set_localPosition({1000, 1000, 1000});
  m_uiRoot = root->handle();
}

void CUIManager::CreateEventSystem() {
  engine::EventSystem* es = engine::EventSystem::current();
  if (!es) {
    engine::GameObject* go = engine::GameObject::Create("EventSystem");
    es = go->AddComponent<engine::EventSystem>();
    go->AddComponent<engine::StandaloneInputModule>();
  }
  m_uiInputEventSystem = engine::Handle<engine::EventSystem>(es);
  es->transform()->SetParent(m_uiRoot->transform(), true);
}

void CUIManager::CreateCamera() {
  engine::GameObject* go = engine::GameObject::Create(s_uiCameraName);
  go->transform()->SetParent(m_uiRoot->transform(), true);
  go->transform()->set_localPosition({0, 0, 0});
  go->transform()->set_localRotation(engine::Quaternion::identity());
  go->transform()->set_localScale({1, 1, 1});
  auto* cam = go->AddComponent<engine::Camera>();
  cam->set_orthographic(true);
  cam->set_orthographicSize(static_cast<float>(s_orthographicSize));
  cam->set_clearFlags(engine::CameraClearFlags::Depth);
  cam->set_cullingMask(1u << CUIUtility::c_uiLayer);
  cam->set_depth(static_cast<float>(s_formCameraDepth));
  m_uiCamera = engine::Handle<engine::Camera>(cam);
}

void CUIManager::SetCenterScreenRect() {
  const float w = static_cast<float>(engine::Screen::width);
  const float h = static_cast<float>(engine::Screen::height);
  // A screen more than twice as wide as it is high gets a centred area of width 2 * h. For 1000 x
  // 400 the left edge is (1 - 0.8) * 0.5 * 1000 = 100, so the area is {100, 0, 800, 400}.
  if (2 * h < w) {
    m_centerScreenRect = {(1 - 2 * h / w) * 0.5f * w, 0, 2 * h, h};
    return;
  }
  if (engine::Camera* cam = m_uiCamera.get()) cam->set_rect({0, 0, 1, 1});
  m_centerScreenRect = {0, 0, w, h};
}

// ---- per frame ----

void CUIManager::Update() {
  // The index advances only when the form stays, since removing an entry moves the next one into
  // the same slot.
  for (size_t i = 0; i < m_forms.size();) {
    if (DropDeadForm(i)) continue;
    CUIForm* form = m_forms[i].get();
    form->CustomUpdateUIComponents();
    // The form's own update may have destroyed it, so the handle is tested again before the form
    // is used further.
    if (DropDeadForm(i)) continue;
    if (form->IsNeedClose()) {
      form->TurnToClosed(false);
      RecycleForm(i);
      m_needSortForms = true;
    } else if (form->IsClosed() && !form->IsInFadeOut()) {
      RecycleForm(i);
      m_needSortForms = true;
    } else {
      ++i;
    }
  }
  // A sorting pass also covers hiding and raycasters, so the lighter pass runs only when no sort
  // was asked for.
  if (m_needSortForms)
    ProcessFormList(true, true);
  else if (m_needUpdateRaycasterAndHide)
    ProcessFormList(false, true);
  m_needSortForms = false;
  m_needUpdateRaycasterAndHide = false;
}

void CUIManager::LateUpdate() {
  for (size_t i = 0; i < m_forms.size(); ++i)
    if (CUIForm* f = m_forms[i].get()) f->CustomLateUpdate();
  ++s_uiSystemRenderFrameCounter;
}

bool CUIManager::DropDeadForm(size_t formIndex) {
  if (m_forms[formIndex].alive()) return false;
  LOG::Warn("a form was destroyed outside the form manager; it leaves the form list", false);
  m_forms.erase(m_forms.begin() + static_cast<long>(formIndex));
  // A dead form can't be asked for its number, so every number that no live form holds is dropped.
  // With numbers {4, 5, 6} and form 5 gone, {4, 6} remain and form 6 moves from open order 3 to 2,
  // which is why a sort is requested.
  std::erase_if(m_existFormSequences, [this](int seq) {
    for (auto& f : m_forms)
      if (f && f->GetSequence() == seq) return false;
    return true;
  });
  m_needSortForms = true;
  return true;
}

// ---- open ----

CUIForm* CUIManager::OpenForm(const std::string& formPath, bool useFormPool, bool useCameraRenderMode, bool bReopen) {
  CUIForm* form = OpenUnCloseForm(formPath, bReopen);
  if (!form) {
    form = CreateForm(formPath, useFormPool);
    if (!form) return nullptr;
    OnCreateNewForm(form, formPath, useCameraRenderMode);
  }
  // Pooling is only ever switched on here: once a caller has asked for it, a later call without it
  // doesn't take it away.
  form->m_useFormPool = form->m_useFormPool || useFormPool;
  return form;
}

CUIForm* CUIManager::OpenUnCloseForm(const std::string& formPath, bool bReopen) {
  CUIForm* form = GetUnClosedForm(formPath);
  // Only a singleton form opened with bReopen is raised; otherwise the open form is returned as it
  // stands. Raising swaps its number for a new one at the end: reopening 3 in {3, 4, 5} gives {4,
  // 5, 6}, so its open order goes from 1 to 3.
  if (form && bReopen && form->m_isSingleton) {
    RemoveFromExistFormSequenceList(form->GetSequence());
    int seq = AddToExistFormSequenceList();
    form->Open(seq, true, GetFormOpenOrder(seq));
    m_needSortForms = true;
  }
  return form;
}

CUIForm* CUIManager::GetUnClosedForm(const std::string& formPath) const {
  // The path must match exactly, case included. Unlike GetForm, this still finds a form that is
  // marked for closing but not closed yet.
  for (auto& h : m_forms)
    if (CUIForm* f = h.get(); f && f->m_formPath == formPath && !f->IsClosed()) return f;
  return nullptr;
}

CUIForm* CUIManager::CreateForm(const std::string& formPath, bool useFormPool) {
  if (CUIForm* pooled = GetFormPool(formPath)) return pooled;
  CUIForm* form = CUIForm::LoadRes(formPath);
  if (form) form->m_useFormPool = useFormPool;
  return form;
}

CUIForm* CUIManager::GetFormPool(const std::string& formPath) {
  // Dead handles are removed first, so the loop below can use each pooled form without a null
  // test.
  std::erase_if(m_pooledForms, [](const engine::Handle<CUIForm>& h) { return !h.alive(); });
  for (size_t i = 0; i < m_pooledForms.size(); ++i) {
    CUIForm* f = m_pooledForms[i].get();
    // The pool ignores ASCII case, and a match leaves the pool at once so that it can't be handed
    // out twice.
    if (engine::AsciiEqualsIgnoreCase(f->m_formPath, formPath)) {
      m_pooledForms.erase(m_pooledForms.begin() + static_cast<long>(i));
      return f;
    }
  }
  return nullptr;
}

void CUIManager::OnCreateNewForm(CUIForm* form, const std::string& formPath, bool useCameraRenderMode) {
  engine::GameObject* go = form->gameObject();
  if (!go->activeSelf()) go->SetActive(true);
  engine::Transform* root = m_uiRoot.checked()->transform();
  if (go->transform()->parent() != root) go->transform()->SetParent(root, false);
  // The number has to be in the sequence list before its order is looked up, or the order would
  // come back as 0.
  int seq = AddToExistFormSequenceList();
  int openOrder = GetFormOpenOrder(seq);
  m_forms.emplace_back(form);
  form->Open(formPath, useCameraRenderMode ? m_uiCamera.get() : nullptr, seq, false, openOrder);
  // A group above zero admits one form at a time, so the others in it are closed; zero or less
  // means no group.
  if (form->m_group > 0) CloseGroupForm(form, form->m_group);
  m_needSortForms = true;
  // Undoes the HideByCustom hiding that RecycleForm applied if the form came from the pool.
  form->Appear(HideByCustom);
}

int CUIManager::AddToExistFormSequenceList() {
  ++m_formSequence;
  // Numbers only grow and are added at the back, so the list stays in ascending order.
  m_existFormSequences.push_back(m_formSequence);
  return m_formSequence;
}

void CUIManager::RemoveFromExistFormSequenceList(int formSequence) {
  auto it = std::find(m_existFormSequences.begin(), m_existFormSequences.end(), formSequence);
  if (it != m_existFormSequences.end()) m_existFormSequences.erase(it);
}

int CUIManager::GetFormOpenOrder(int formSequence) const {
  auto it = std::find(m_existFormSequences.begin(), m_existFormSequences.end(), formSequence);
  // The order is the place in the list counted from 1, and 0 means the number isn't there. In {4,
  // 7, 9}, 7 has order 2, and closing 4 makes that 1.
  return it == m_existFormSequences.end() ? 0 : static_cast<int>(it - m_existFormSequences.begin()) + 1;
}

void CUIManager::CloseGroupForm(CUIForm* opened, int group) {
  for (auto& h : m_forms)
    if (CUIForm* f = h.get(); f && f != opened && f->m_group == group) f->Close();
}

// ---- close ----

void CUIManager::CloseForm(const std::string& formPath) {
  // The loop runs over a copy of the handles, so it stays valid even if a Close changes m_forms.
  for (auto& h : std::vector<engine::Handle<CUIForm>>(m_forms))
    if (CUIForm* f = h.get(); f && f->m_formPath == formPath) f->Close();
}

void CUIManager::CloseForm(CUIForm* formScript) {
  // The argument is only compared with live forms, so a null pointer or one that isn't on the list
  // does nothing.
  for (auto& h : std::vector<engine::Handle<CUIForm>>(m_forms))
    if (CUIForm* f = h.get(); f && f == formScript) f->Close();
}

void CUIManager::CloseForm(int formSequence) {
  for (auto& h : std::vector<engine::Handle<CUIForm>>(m_forms))
    if (CUIForm* f = h.get(); f && f->GetSequence() == formSequence) f->Close();
}

void CUIManager::CloseAllForm(const std::vector<std::string>* exceptFormNames, bool closeImmediately,
                              bool clearFormPool) {
  for (auto& h : std::vector<engine::Handle<CUIForm>>(m_forms)) {
    CUIForm* f = h.get();
    if (!f) continue;
    bool except = exceptFormNames &&
                  std::find(exceptFormNames->begin(), exceptFormNames->end(), f->m_formPath) != exceptFormNames->end();
    if (!except) f->Close();
  }
  // Does the recycling now instead of in the next Update. It doesn't ask about fade-outs, so a
  // form that is still fading is recycled as well.
  if (closeImmediately) {
    for (size_t i = 0; i < m_forms.size();) {
      if (DropDeadForm(i)) continue;
      CUIForm* f = m_forms[i].get();
      if (f->IsNeedClose()) {
        f->TurnToClosed(true);
        RecycleForm(i);
      } else if (f->IsClosed()) {
        RecycleForm(i);
      } else {
        ++i;
      }
    }
    // Removing numbers shifts the open orders of the forms that were spared, so they are sorted
    // and renumbered here.
    if (exceptFormNames) ProcessFormList(true, true);
  }
  // Comes last so that forms parked by the loop above are cleared from the pool too.
  if (clearFormPool) ClearFormPool();
}

void CUIManager::RecycleForm(size_t formIndex) {
  CUIForm* f = m_forms[formIndex].get();
  // The number is given up before the form is parked or destroyed; a form taken from the pool
  // later gets a new one.
  if (f) RemoveFromExistFormSequenceList(f->GetSequence());
  RecycleForm(f);
  m_forms.erase(m_forms.begin() + static_cast<long>(formIndex));
}

void CUIManager::RecycleForm(CUIForm* formScript) {
  if (!formScript) return;
  if (formScript->m_useFormPool) {
    formScript->Hide(HideByCustom);
    m_pooledForms.emplace_back(formScript);
    return;
  }
  engine::GameObject* go = formScript->gameObject();
  // An exception during teardown is caught here, so the caller can still erase the list entry.
  try {
    if (engine::CanvasScaler* s = formScript->canvasScaler.get()) s->set_enabled(false);
    formScript->SetCanvasEnable(false);
    formScript->UnInitialize();
    engine::Object::Destroy(go);
  } catch (const std::exception& e) {
    LOG::Assert(false, "Error destroy {0} formScript gameObject: message: {1}, callstack: {2}",
                std::vector<engine::FormatArg>{go ? go->name() : std::string(), std::string(e.what()),
                                               engine::Logger::CurrentCallstack()});
  }
}

void CUIManager::ClearFormPool() {
  for (auto& h : m_pooledForms)
    if (CUIForm* f = h.get()) f->UnInitialize();
  m_pooledForms.clear();
}

// ---- find ----

CUIForm* CUIManager::GetForm(const std::string& formPath) const {
  for (auto& h : m_forms)
    if (CUIForm* f = h.get(); f && f->m_formPath == formPath && !f->IsNeedClose() && !f->IsClosed()) return f;
  return nullptr;
}

CUIForm* CUIManager::GetForm(int formSequence) const {
  for (auto& h : m_forms)
    if (CUIForm* f = h.get(); f && f->GetSequence() == formSequence && !f->IsNeedClose() && !f->IsClosed()) return f;
  return nullptr;
}

CUIForm* CUIManager::GetFormByInstanceID(int instID) const {
  for (auto& h : m_forms)
    if (CUIForm* f = h.get();
        f && f->gameObject()->GetInstanceID() == instID && !f->IsNeedClose() && !f->IsClosed())
      return f;
  return nullptr;
}

CUIForm* CUIManager::GetTopForm(bool containNonRaycaster) const {
  CUIForm* top = nullptr;
  for (auto& h : m_forms) {
    CUIForm* f = h.get();
    if (!f) continue;
    if (!top) {
      top = f;
      continue;
    }
    if (f->GetSortingOrder() <= top->GetSortingOrder()) continue;
    if (!containNonRaycaster) {
      engine::GraphicRaycaster* r = f->GetGraphicRaycaster();
      bool active = r && r->isActiveAndEnabled();
      // A form counts if its raycaster is active and it isn't an exception, or if it is an
      // exception and its raycaster is missing or inactive.
      if (active == f->m_isExceptionOfRaycastSorting) continue;
    }
    top = f;
  }
  return top;
}

std::string CUIManager::GetFormName(const std::string& formPath) {
  std::string name = formPath;
  // The folder is cut before the extension, so a dot in a folder name does no harm:
  // "UI.a/Main.prefab" gives "Main". Only the last extension goes: "b.c.d" gives "b.c".
  size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name = name.substr(0, dot);
  return name;
}

// ---- passes ----

void CUIManager::ProcessFormList(bool sort, bool handleInputAndHide) {
  // The comparison and the renumbering below use the handles unchecked, so dead ones must be gone
  // first.
  std::erase_if(m_forms, [](const engine::Handle<CUIForm>& h) { return !h.alive(); });
  if (sort) {
    // Equal orders go to the newer sequence: a reopened form shares its stale order with the form
    // it now stands above, and it must end up on top to match what it draws.
    std::stable_sort(m_forms.begin(), m_forms.end(), [](const engine::Handle<CUIForm>& a, const engine::Handle<CUIForm>& b) {
      int c = a->CompareTo(*b);
      if (c != 0) return c < 0;
      return a->GetSequence() < b->GetSequence();
    });
    // Display orders come from the sequence list and not from the position in the sorted list.
    for (auto& h : m_forms) h->SetDisplayOrder(GetFormOpenOrder(h->GetSequence()));
  }
  if (handleInputAndHide) {
    // Hiding is settled first because the raycaster pass skips hidden forms.
    UpdateFormHided();
    UpdateFormRaycaster();
  }
  if (onFormSorted) onFormSorted(m_forms);
}

void CUIManager::UpdateFormHided() {
  bool hiding = false;
  // Goes from the top form down. With A, B, C from bottom to top and m_hideUnderForms set on B, C
  // and B appear and A is hidden. A form that stays hidden for another reason hides nothing below
  // it.
  for (size_t i = m_forms.size(); i-- > 0;) {
    CUIForm* f = m_forms[i].get();
    if (!f) continue;
    if (hiding) {
      f->Hide(HideByOtherForm);
    } else {
      f->Appear(HideByOtherForm);
      if (!f->IsHided() && f->m_hideUnderForms) hiding = true;
    }
  }
}

void CUIManager::UpdateFormRaycaster() {
  bool input = true;
  for (size_t i = m_forms.size(); i-- > 0;) {
    CUIForm* f = m_forms[i].get();
    // Skipped forms keep their raycaster state, and even a modal one among them doesn't block the
    // forms below.
    if (!f || f->m_disableInput || f->IsHided()) continue;
    if (engine::GraphicRaycaster* r = f->GetGraphicRaycaster()) r->set_enabled(input);
    // Tested after the form's own raycaster is set, so the topmost modal form keeps input and
    // those under it lose it.
    if (f->m_isModal) input = false;
  }
}

void CUIManager::DisableInput() {
  if (engine::EventSystem* es = m_uiInputEventSystem.get()) es->gameObject()->SetActive(false);
}

void CUIManager::EnableInput() {
  if (engine::EventSystem* es = m_uiInputEventSystem.get()) es->gameObject()->SetActive(true);
}

engine::Rect CUIManager::GetRect(engine::GameObject* go) const {
  auto* rt = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
  if (!rt) return {0, 0, 0, 0};
  engine::Vector3 c[4];
  rt->GetWorldCorners(c);
  engine::Camera* cam = m_uiCamera.get();
  engine::Vector2 bl = CUIUtility::WorldToScreenPoint(cam, c[0]);
  engine::Vector2 tl = CUIUtility::WorldToScreenPoint(cam, c[1]);
  engine::Vector2 tr = CUIUtility::WorldToScreenPoint(cam, c[2]);
  float width = std::abs(tr.x - bl.x);
  float height = std::abs(tr.y - bl.y);
  float x = tl.x;
  // Turns a height measured from the bottom into one measured from the top: on a screen 1334 high,
  // a top edge at 1234 gives y = 100.
  float y = static_cast<float>(engine::Screen::height) - tl.y;
  engine::Vector3 s = rt->localScale();
  // A negative scale mirrors the corners, so corner 1 lies on the right or bottom edge and the
  // origin is moved back by the size. Only the object's own scale is looked at, not its parents'.
  if (s.x < 0) x -= width;
  if (s.y < 0) y -= height;
  return {x, y, width, height};
}

void CUIManager::OnScreenResolutionChanged() {
  for (auto& h : m_forms)
    if (CUIForm* f = h.get()) f->OnScreenResolutionChanged();
  // Parked forms are told too, since they may be reused after the change.
  for (auto& h : m_pooledForms)
    if (CUIForm* f = h.get()) f->OnScreenResolutionChanged();
  SetCenterScreenRect();
}
