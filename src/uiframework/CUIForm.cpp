/*
 * Runs one UI screen from template to teardown. LoadRes clones a template and hands the clone its
 * asset; OnCreate finds the canvas parts that sorting, hiding and input work on. Open settles
 * camera and render mode, computes the sorting order, then initialises and opens the child
 * components. CustomUpdate and CustomLateUpdate step the components that asked for it, and the
 * late pass also advances the frame stamp that delayed jobs count by. Close marks the form and
 * tells its components, while TurnToClosed ends it and broadcasts its path.
 */
#include "uiframework/CUIForm.h"

#include <algorithm>
#include <exception>

#include "assetsystem/ABSystem.h"
#include "assetsystem/AbTag.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/EventRouter.h"
#include "framework/LOG.h"
#include "uiframework/CUIComponent.h"
#include "uiframework/CUIManager.h"
#include "uiframework/CUIUtility.h"
#include "uiframework/UIEventID.h"
#include "uiframework/VashkGraphicRaycaster.h"

namespace {
// These pairs have to agree with enFormPriority. Both name tables stand above the registration
// because objects in one file are built from top to bottom.
const std::vector<std::pair<std::string, int>> kPriorityNames = {
    {"Priority0", 0}, {"Priority1", 1}, {"Priority2", 2}, {"Priority3", 3}, {"Priority4", 4}, {"Priority5", 5},
    {"Priority6", 6}, {"Priority7", 7}, {"Priority8", 8}, {"Priority9", 9}, {"Loading", 10}};
const std::vector<std::pair<std::string, int>> kFadeNames = {{"None", 0}, {"Animation", 1}, {"Animator", 2}};

// Lists template settings only; run state such as the hide flags is not registered. A new setting
// has to be added here as well as in the class.
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<CUIForm>("CUIForm")
      .Field("m_referenceResolution", &CUIForm::m_referenceResolution)
      .Field("m_isSingleton", &CUIForm::m_isSingleton)
      .Field("m_isModal", &CUIForm::m_isModal)
      .Enum("m_priority", &CUIForm::m_priority, kPriorityNames)
      .Field("m_group", &CUIForm::m_group)
      .Field("m_disableInput", &CUIForm::m_disableInput)
      .Field("m_hideUnderForms", &CUIForm::m_hideUnderForms)
      .Field("m_alwaysKeepVisible", &CUIForm::m_alwaysKeepVisible)
      .Field("m_enableMultiClickedEvent", &CUIForm::m_enableMultiClickedEvent)
      .Field("m_isExceptionOfRaycastSorting", &CUIForm::m_isExceptionOfRaycastSorting)
      .Enum("m_formFadeInAnimationType", &CUIForm::m_formFadeInAnimationType, kFadeNames)
      .Field("m_formFadeInAnimationName", &CUIForm::m_formFadeInAnimationName)
      .Enum("m_formFadeOutAnimationType", &CUIForm::m_formFadeOutAnimationType, kFadeNames)
      .Field("m_formFadeOutAnimationName", &CUIForm::m_formFadeOutAnimationName)
      .Field("m_isAlwaysExit", &CUIForm::m_isAlwaysExit);
});

// A handle may still resolve while its component or the object under it is waiting to be
// destroyed, so both pending marks are tested too.
bool Dead(const engine::Handle<CUIComponent>& h) {
  CUIComponent* c = h.get();
  return !c || c->destroyPending() || !c->gameObject() || c->gameObject()->destroyPending();
}

// Index loop, re-reading the size: a step may add or remove components, and those added wait for
// the next pass. A dead entry only marks the list.
void RunCustomPass(const std::vector<engine::Handle<CUIComponent>>& list, bool& sawDead, void (CUIComponent::*step)()) {
  const size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    // Taken by value: the step may grow or shrink the list and move its storage, which would leave
    // a reference into it dangling.
    engine::Handle<CUIComponent> h = list[i];
    if (Dead(h)) {
      sawDead = true;
    } else if (h->gameObject()->activeInHierarchy()) {
      (h.get()->*step)();
    }
  }
}

void ReportFormError(const engine::Object& form, const std::exception& e) {
  LOG::Assert(false, "Error form {0}: message: {1}, callstack: {2}",
              std::vector<engine::FormatArg>{form.name(), std::string(e.what()), engine::Logger::CurrentCallstack()});
}
}  // namespace

// ---- loading ----

CUIForm* CUIForm::LoadRes(const std::string& formPrefabPath) {
  std::shared_ptr<CAsset> task = ABSystem::ui.bundle->LoadImme(AbTag::Null, ePrefab, formPrefabPath, true);
  if (!task) {
    LOG::Error("未找到UI Prefab:" + formPrefabPath, true);
    return nullptr;
  }
  engine::GameObject* go = task->Instantiate();
  if (!go) return nullptr;
  CUIForm* form = go->GetComponent<CUIForm>();
  if (!form) {
    // A clone that is no screen would sit in the scene for ever; it goes at once.
    LOG::Error("UI Prefab without CUIForm:" + formPrefabPath, true);
    engine::Object::Destroy(go);
    return nullptr;
  }
  // From here the clone holds a retain on the asset, which lasts until OnDestroy or another
  // set_asset.
  form->set_asset(Common::PoolItemHandle<CAsset>(task));
  return form;
}

// Moves the form's retain from the old asset to the new one. The referencer is built from this
// form's address, so Retain and Release, here and in OnDestroy, name the same holder.
void CUIForm::set_asset(const Common::PoolItemHandle<CAsset>& value) {
  if (std::shared_ptr<CAsset> old = asset_.handle()) {
    old->Release(AbReferencer(static_cast<const void*>(this)), true);
    if (old->retainCount() > 0) LOG::Error("引用大于0:" + m_formPath, true);
  }
  asset_ = value;
  if (std::shared_ptr<CAsset> now = asset_.handle()) now->Retain(AbReferencer(static_cast<const void*>(this)));
}

// ---- hooks ----

void CUIForm::OnCreate() { InitializeCanvas(); }

// An absent part leaves an empty handle, and Open, Hide and Appear then skip that part. Only
// OnCreate calls this, so a later Initialize does not find handles again that UnInitialize has
// reset.
void CUIForm::InitializeCanvas() {
  canvas = engine::Handle<engine::Canvas>(GetComponent<engine::Canvas>());
  canvasScaler = engine::Handle<engine::CanvasScaler>(GetComponent<engine::CanvasScaler>());
  graphicRaycaster = engine::Handle<engine::GraphicRaycaster>(GetComponent<engine::GraphicRaycaster>());
  vashkGraphicRaycaster = engine::Handle<VashkGraphicRaycaster>(GetComponent<VashkGraphicRaycaster>());
}

void CUIForm::OnDestroy() {
  UnInitialize();
  // A form that is gone holds its template no longer; otherwise the task would keep a dead
  // referencer for the rest of the run.
  if (std::shared_ptr<CAsset> task = asset_.handle()) task->Release(AbReferencer(static_cast<const void*>(this)), true);
  asset_.Release();
}

// ---- open and close ----

void CUIForm::Open(const std::string& formPath, engine::Camera* camera, int sequence, bool exist, int openOrder) {
  m_formPath = formPath;
  if (engine::Canvas* c = canvas.get()) {
    // Camera and render mode have to be settled before the inner Open, because it computes the
    // sorting order and IsOverlay reads both. A null camera selects overlay mode.
    if (c->worldCamera() != camera) c->set_worldCamera(camera);
    engine::RenderMode want = camera ? engine::RenderMode::ScreenSpaceCamera : engine::RenderMode::ScreenSpaceOverlay;
    if (c->renderMode() != want) c->set_renderMode(want);
    c->set_planeDistance(500);
  }
  RefreshCanvasScaler();
  Open(sequence, exist, openOrder);
}

// With exist true the call only resets the state and sorts again: no Initialize, no OnOpen, and
// the raycaster is left as it is.
void CUIForm::Open(int sequence, bool exist, int openOrder) {
  m_clickedEventDispatchedCounter = 0;
  m_bLateUpdateUIComponents = false;
  m_bUpdateUIComponents = false;
  m_isNeedClose = false;
  m_isClosed = false;
  m_isInFadeIn = false;
  m_isInFadeOut = false;
  m_sequence = sequence;
  // Runs before Initialize, so components that register during Initialize are not in the list yet
  // and get no order from this call.
  SetDisplayOrder(openOrder);
  m_renderFrameStamp = 0;
  if (exist) return;
  Initialize();
  OpenComponent();
  if (engine::GraphicRaycaster* r = graphicRaycaster.get()) r->set_enabled(!m_disableInput);
}

// First half of closing: marks the form and sends OnClose once, since a form already marked or
// closed returns early. An m_isAlwaysExit form gets no further than the two cleared flags.
void CUIForm::Close() {
  m_bLateUpdateUIComponents = false;
  m_bUpdateUIComponents = false;
  if (m_isAlwaysExit || m_isNeedClose || m_isClosed) return;
  m_isNeedClose = true;
  CloseComponent();
}

bool CUIForm::TurnToClosed(bool) {
  m_isNeedClose = false;
  m_isClosed = true;
  if (EventRouter::HasInstance())
    EventRouter::Instance()->BroadCastEvent<std::string>(UIEventID::UI_FORM_CLOSED, m_formPath);
  return true;
}

// ---- sorting ----

void CUIForm::SetDisplayOrder(int openOrder) {
  // Open orders start at 1. m_openOrder is 0 until the first Open, so a SetPriority with a new
  // priority before then trips this as well.
  LOG::Assert(openOrder > 0, "openOrder = {0}, 该值必须大于0", std::vector<engine::FormatArg>{openOrder});
  m_openOrder = openOrder;
  if (engine::Canvas* c = canvas.get()) {
    m_sortingOrder = CalculateSortingOrder(m_priority, m_openOrder);
    c->set_sortingOrder(m_sortingOrder);
    try {
      // Only a canvas that is on gets switched off and on; a hidden form, whose canvas Hide has
      // turned off, must not come back on screen because of a new order.
      if (c->enabled()) {
        c->set_enabled(false);
        c->set_enabled(true);
      }
    } catch (const std::exception& e) {
      ReportFormError(*gameObject(), e);
    }
  }
  SetComponentSortingOrder(m_sortingOrder);
}

int CUIForm::CalculateSortingOrder(enFormPriority priority, int openOrder) const {
  // Keeps the open part below 1000 so it cannot run into the next priority: from 100 upwards only
  // the last two digits count, and 123 becomes 23. Priority3 with open order 7 gives 3000 + 70 =
  // 3070, or 13070 on an overlay canvas.
  int o = openOrder * c_openOrderMask < c_priorityOrderMask ? openOrder : openOrder % 100;
  return static_cast<int>(priority) * c_priorityOrderMask + c_openOrderMask * o + (IsOverlay() ? c_overlayOrderMask : 0);
}

int CUIForm::CompareTo(const CUIForm& uiForm) const {
  if (m_sortingOrder > uiForm.m_sortingOrder) return 1;
  if (m_sortingOrder < uiForm.m_sortingOrder) return -1;
  return 0;
}

void CUIForm::SetPriority(enFormPriority priority) {
  if (priority == m_priority) return;
  m_priority = priority;
  SetDisplayOrder(m_openOrder);
}

// ---- visibility and input ----

void CUIForm::Hide(int hideFlag, bool) {
  if (m_alwaysKeepVisible) return;
  // Each reason owns one bit, and the form stays hidden until all are cleared: Hide(1) and Hide(2)
  // give 3, Appear(1) leaves 2 and keeps it hidden, Appear(2) reaches 0 and shows it.
  m_hideFlags |= hideFlag;
  // A further reason is only recorded; the switching and OnHide below run once per change from
  // shown to hidden.
  if (m_hideFlags == 0 || m_isHided) return;
  m_isHided = true;
  if (canvas) SetCanvasEnable(false);
  TryEnableInput(false);
  SetRelatedScenesShown(false);
  HideComponent();
}

void CUIForm::Appear(int hideFlag, bool) {
  if (m_alwaysKeepVisible) return;
  m_hideFlags &= ~hideFlag;
  if (m_hideFlags != 0 || !m_isHided) return;
  m_isHided = false;
  if (engine::Canvas* c = canvas.get()) {
    SetCanvasEnable(true);
    c->set_sortingOrder(m_sortingOrder);
  }
  TryEnableInput(true);
  SetRelatedScenesShown(true);
  AppearComponent();
}

void CUIForm::SetRelatedScenesShown(bool shown) {
  for (size_t i = 0; i < m_relatedScenes.size(); ++i) {
    CUIUtility::SetGameObjectLayer(m_relatedScenes[i].get(), shown ? CUIUtility::c_UIBottomBg : CUIUtility::c_hideLayer);
    SetSceneCameraEnable(static_cast<int>(i), shown);
  }
}

void CUIForm::SetActive(bool active) {
  // The object's own switch is separate from the hide flags: an m_alwaysKeepVisible form is still
  // deactivated here, though Hide then does nothing.
  if (gameObject()->activeSelf() != active) gameObject()->SetActive(active);
  if (active)
    Appear(HideByCustom);
  else
    Hide(HideByCustom);
}

void CUIForm::TryEnableInput(bool isEnable) {
  engine::GraphicRaycaster* r = graphicRaycaster.get();
  if (!r) return;
  // Switching on is refused for a form whose settings disable input, so Appear cannot give it
  // input; switching off is not held back.
  if (isEnable && m_disableInput) return;
  r->set_enabled(isEnable);
}

void CUIForm::SetCanvasEnable(bool bEnable) {
  if (engine::CanvasScaler* s = canvasScaler.get()) s->set_enabled(bEnable);
  if (engine::Canvas* c = canvas.get()) c->set_enabled(bEnable);
}

void CUIForm::SetHideUnderForm(bool isHideUnderForm) {
  m_hideUnderForms = isHideUnderForm;
  if (CUIManager::HasInstance()) CUIManager::Instance()->m_needUpdateRaycasterAndHide = true;
}

// ---- components ----

void CUIForm::AddUIComponent(CUIComponent* uiComponent) {
  if (!uiComponent) return;
  engine::Handle<CUIComponent> h(uiComponent);
  // Skips a component already listed, since a duplicate would get its hooks and updates twice.
  auto addTo = [&](std::vector<engine::Handle<CUIComponent>>& list) {
    if (std::find(list.begin(), list.end(), h) == list.end()) list.push_back(h);
  };
  addTo(m_uiComponents);
  if (uiComponent->m_customUpdateFlags & eUpdate) addTo(m_customUpdateUIComponents);
  if (uiComponent->m_customUpdateFlags & eLateUpdate) addTo(m_customLateUpdateUIComponents);
}

void CUIForm::RemoveUIComponent(CUIComponent* uiComponent) {
  if (!uiComponent) return;
  engine::Handle<CUIComponent> h(uiComponent);
  auto removeFrom = [&](std::vector<engine::Handle<CUIComponent>>& list) {
    auto it = std::find(list.begin(), list.end(), h);
    if (it != list.end()) list.erase(it);
  };
  removeFrom(m_uiComponents);
  // Relies on the flags being the same as at registration; if one was cleared in between, the
  // entry stays in that update list.
  if (uiComponent->m_customUpdateFlags & eUpdate) removeFrom(m_customUpdateUIComponents);
  if (uiComponent->m_customUpdateFlags & eLateUpdate) removeFrom(m_customLateUpdateUIComponents);
}

void CUIForm::Initialize() {
  if (m_isInitialized) return;
  // The value RestorePriority goes back to; a SetPriority made before this point would become the
  // default.
  m_defaultPriority = m_priority;
  // Handles are collected before the first call, because a component's Initialize may destroy
  // others; those then resolve to null and are skipped.
  std::vector<engine::Handle<CUIComponent>> found;
  for (CUIComponent* c : gameObject()->GetComponentsInChildren<CUIComponent>(true)) found.emplace_back(c);
  for (auto& h : found)
    if (CUIComponent* c = h.get()) c->Initialize(this);
  m_isInitialized = true;
}

void CUIForm::UnInitialize() {
  if (!m_isInitialized) return;
  // Has to precede the clears below: it walks m_uiComponents, and components may still ask the
  // form for its canvas or path while they uninitialise.
  UnInitializeComponent();
  m_formFadeInAnimationName.clear();
  m_formFadeOutAnimationName.clear();
  m_formFadeInAnimationScript.reset();
  m_formFadeOutAnimationScript.reset();
  m_formPath.clear();
  canvas.reset();
  canvasScaler.reset();
  graphicRaycaster.reset();
  vashkGraphicRaycaster.reset();
  m_initWidgetPositions.reset();
  m_uiComponents.clear();
  m_customUpdateUIComponents.clear();
  m_customLateUpdateUIComponents.clear();
  m_relatedScenes.clear();
  m_relatedSceneCamera.clear();
  m_asyncLoadedImages.reset();
  m_loadedSpriteDictionary.reset();
  m_isInitialized = false;
}

// Dead is asked right before each call, so a component destroyed by an earlier one is skipped.
// Inactive components are called too, unlike in RunCustomPass.
template <class F>
void CUIForm::ForEachComponent(F&& fn) {
  std::vector<engine::Handle<CUIComponent>> copy = m_uiComponents;
  for (auto& h : copy)
    if (!Dead(h)) fn(*h.get());
}

void CUIForm::UnInitializeComponent() {
  ForEachComponent([](CUIComponent& c) { c.UnInitialize(); });
}

void CUIForm::UnInitializeComponent(engine::GameObject* root) {
  if (!root) return;
  std::vector<engine::Handle<CUIComponent>> found;
  for (CUIComponent* c : root->GetComponentsInChildren<CUIComponent>(true)) found.emplace_back(c);
  for (auto& h : found)
    if (CUIComponent* c = h.get()) c->UnInitialize();
}

void CUIForm::OpenComponent() {
  ForEachComponent([](CUIComponent& c) { c.OnOpen(); });
}
void CUIForm::CloseComponent() {
  ForEachComponent([](CUIComponent& c) { c.OnClose(); });
}
void CUIForm::HideComponent() {
  ForEachComponent([](CUIComponent& c) { c.OnHide(); });
}
void CUIForm::AppearComponent() {
  ForEachComponent([](CUIComponent& c) { c.OnAppear(); });
}
void CUIForm::SetComponentSortingOrder(int sortingOrder) {
  ForEachComponent([sortingOrder](CUIComponent& c) { c.SetSortingOrder(sortingOrder); });
}

void CUIForm::CustomUpdateUIComponents() {
  RunCustomPass(m_customUpdateUIComponents, m_bUpdateUIComponents, &CUIComponent::CustomUpdate);
}

void CUIForm::CustomLateUpdateUIComponents() {
  RunCustomPass(m_customLateUpdateUIComponents, m_bLateUpdateUIComponents, &CUIComponent::CustomLateUpdate);
}

void CUIForm::CustomLateUpdate() {
  if (m_initWidgetPositions) {
    auto& list = *m_initWidgetPositions;
    for (size_t i = 0; i < list.size();) {
      // A position is held for two passes: noted at stamp 10, it is written at 10 and 11 and
      // erased at 12. After an erase i stays, because the next entry has moved into its place.
      if (m_renderFrameStamp - list[i].m_renderFrameStamp < 2) {
        if (engine::GameObject* w = list[i].m_widget.get()) w->transform()->set_position(list[i].m_worldPosition);
        ++i;
      } else {
        list.erase(list.begin() + static_cast<long>(i));
      }
    }
  }
  UpdateVashkGraphicRaycasterUpdateTiles();
  UpdateRenderModeRevert();
  CustomLateUpdateUIComponents();
  m_clickedEventDispatchedCounter = 0;
  // Goes up last, so the widget, tile and component steps above all work with one frame number.
  ++m_renderFrameStamp;
}

// ---- canvas, camera and scaler ----

engine::Camera* CUIForm::GetCamera() const {
  engine::Canvas* c = canvas.get();
  if (!c || c->renderMode() == engine::RenderMode::ScreenSpaceOverlay) return nullptr;
  return c->worldCamera();
}

engine::RenderMode CUIForm::GetRenderMode() const {
  engine::Canvas* c = canvas.get();
  return c ? c->renderMode() : engine::RenderMode::ScreenSpaceOverlay;
}

bool CUIForm::IsOverlay() const {
  engine::Canvas* c = canvas.get();
  // Without a canvas this says false although GetRenderMode then reports overlay, so
  // CalculateSortingOrder adds no 10000.
  if (!c) return false;
  if (c->renderMode() == engine::RenderMode::ScreenSpaceOverlay) return true;
  return c->worldCamera() == nullptr;
}

void CUIForm::ChangeRenderMode(engine::RenderMode targetMode) {
  engine::Canvas* c = canvas.get();
  if (!c || c->renderMode() == targetMode) return;
  c->set_renderMode(targetMode);
  if ((targetMode == engine::RenderMode::ScreenSpaceOverlay || targetMode == engine::RenderMode::ScreenSpaceCamera) &&
      IsUseVashkGraphicRaycaster())
    RequestVashkGraphicRaycasterUpdateTiles();
}

void CUIForm::OnScreenResolutionChanged() {
  engine::Canvas* c = canvas.get();
  if (!c) return;
  if (c->renderMode() == engine::RenderMode::WorldSpace) {
    // A world-space canvas spends 30 late passes in camera mode before UpdateRenderModeRevert puts
    // it back. A further change in that time finds camera mode and restarts the count through the
    // last line.
    ChangeRenderMode(engine::RenderMode::ScreenSpaceCamera);
    m_renderModeRevertCounter = c_renderModeRevertCounter;
    return;
  }
  if (IsUseVashkGraphicRaycaster()) RequestVashkGraphicRaycasterUpdateTiles();
  if (m_renderModeRevertCounter > 0) m_renderModeRevertCounter = c_renderModeRevertCounter;
}

bool CUIForm::IsUseVashkGraphicRaycaster() const {
  VashkGraphicRaycaster* r = vashkGraphicRaycaster.get();
  return r && r->IsInitialized() && r->IsUseVashkMode();
}

void CUIForm::UpdateVashkGraphicRaycasterUpdateTiles() {
  int stamp = m_requestVashkGraphicRaycasterUpdateTilesFrameStamp;
  // Zero means no request. One made at stamp 10 waits through 10 and 11 and is carried out at 12.
  if (stamp <= 0 || m_renderFrameStamp - stamp < 2) return;
  if (IsUseVashkGraphicRaycaster()) vashkGraphicRaycaster->UpdateTiles();
  m_requestVashkGraphicRaycasterUpdateTilesFrameStamp = 0;
}

void CUIForm::UpdateRenderModeRevert() {
  if (m_renderModeRevertCounter <= 0) return;
  --m_renderModeRevertCounter;
  if (m_renderModeRevertCounter == 0) ChangeRenderMode(engine::RenderMode::WorldSpace);
}

void CUIForm::RefreshCanvasScaler() {
  engine::CanvasScaler* s = canvasScaler.get();
  if (!s) return;
  try {
    s->set_enabled(false);
    s->set_enabled(true);
  } catch (const std::exception& e) {
    ReportFormError(*gameObject(), e);
  }
}

void CUIForm::MatchScreen() {
  engine::CanvasScaler* s = canvasScaler.get();
  if (!s) return;
  s->set_referenceResolution(m_referenceResolution);
  s->set_uiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  s->set_screenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
}

engine::Vector2 CUIForm::GetReferenceResolution() const {
  engine::CanvasScaler* s = canvasScaler.get();
  return s ? s->referenceResolution() : engine::Vector2{0, 0};
}

float CUIForm::ChangeScreenValueToForm(float value) const {
  engine::CanvasScaler* s = canvasScaler.checked();
  // Weight 0 scales by width and 1 by height: with a reference width of 750 on a 1500 wide screen,
  // 100 becomes 50. Any other weight returns the value unchanged. The scaler is required here.
  float m = s->matchWidthOrHeight();
  engine::Vector2 r = s->referenceResolution();
  if (m == 0) return value * r.x / static_cast<float>(engine::Screen::width);
  if (m == 1) return value * r.y / static_cast<float>(engine::Screen::height);
  return value;
}

// The inverse of the method above: 50 on the same screen becomes 100 again.
float CUIForm::ChangeFormValueToScreen(float value) const {
  engine::CanvasScaler* s = canvasScaler.checked();
  float m = s->matchWidthOrHeight();
  engine::Vector2 r = s->referenceResolution();
  if (m == 0) return value * static_cast<float>(engine::Screen::width) / r.x;
  if (m == 1) return value * static_cast<float>(engine::Screen::height) / r.y;
  return value;
}

// ---- other ----

void CUIForm::InitializeWidgetPosition(engine::GameObject* widget, engine::Vector3 worldPosition) {
  if (!m_initWidgetPositions) m_initWidgetPositions = std::make_unique<std::vector<CInitWidgetPosition>>();
  m_initWidgetPositions->push_back({m_renderFrameStamp, engine::Handle<engine::GameObject>(widget), worldPosition});
}

void CUIForm::AddASyncLoadedImage(engine::Image* image, const std::string& prefabPath, bool needCached,
                                  bool unloadBelongedAssetBundleAfterLoaded, bool isShowSpecMatrial) {
  if (!m_asyncLoadedImages) m_asyncLoadedImages = std::make_unique<std::vector<CASyncLoadedImage>>();
  if (!m_loadedSpriteDictionary)
    m_loadedSpriteDictionary = std::make_unique<std::map<std::string, engine::Handle<engine::GameObject>>>();
  if (!image) return;
  for (CASyncLoadedImage& entry : *m_asyncLoadedImages)
    if (entry.m_image.get() == image) {
      entry.m_prefabPath = prefabPath;
      entry.m_needCached = needCached;
      entry.m_isShowSpecMatrial = isShowSpecMatrial;
      return;
    }
  m_asyncLoadedImages->emplace_back(image, prefabPath, needCached, unloadBelongedAssetBundleAfterLoaded,
                                    isShowSpecMatrial);
  engine::Color c = image->color();
  c.a = 0;
  image->set_color(c);
}

bool CUIForm::IsRelatedSceneExist(const std::string& sceneName) const {
  for (auto& s : m_relatedScenes)
    if (s && s->name() == sceneName) return true;
  return false;
}

void CUIForm::AddRelatedScene(engine::GameObject* scene, const std::string& sceneName) {
  if (!scene) return;
  scene->set_name(sceneName);
  // m_root has to be set beforehand. Position and rotation are reset after this, because they are
  // relative to the new parent.
  scene->transform()->SetParent(m_root.checked()->transform(), true);
  scene->transform()->set_localPosition({0, 0, 0});
  scene->transform()->set_localRotation(engine::Quaternion::identity());
  m_relatedScenes.emplace_back(scene);
  // A row goes in even for a scene without cameras, so that a scene's index is also the index of
  // its cameras.
  m_relatedSceneCamera.emplace_back();
  AddRelatedSceneCamera(static_cast<int>(m_relatedSceneCamera.size()) - 1, scene);
}

// Gathers the cameras of the whole tree under go into one row, parents before children; the index
// stays the same all the way down.
void CUIForm::AddRelatedSceneCamera(int index, engine::GameObject* go) {
  if (index < 0 || static_cast<size_t>(index) >= m_relatedSceneCamera.size() || !go) return;
  if (engine::Camera* cam = go->GetComponent<engine::Camera>())
    m_relatedSceneCamera[static_cast<size_t>(index)].emplace_back(cam);
  for (engine::Transform* ch : go->transform()->children()) AddRelatedSceneCamera(index, ch->gameObject());
}

void CUIForm::SetSceneCameraEnable(int index, bool bEnable) {
  if (index < 0 || static_cast<size_t>(index) >= m_relatedSceneCamera.size()) return;
  for (auto& cam : m_relatedSceneCamera[static_cast<size_t>(index)])
    if (engine::Camera* c = cam.get()) c->set_enabled(bEnable);
}
