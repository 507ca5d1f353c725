/*
 * Keeps the template settings and the run state of a form in one component. A form is made by
 * LoadRes, set up by OnCreate, shown by Open, driven by CustomUpdate and CustomLateUpdate, and
 * ended by Close, TurnToClosed and OnDestroy, in that order. Canvas parts, components, scenes and
 * cameras are kept as handles that have to be tested before use, since their objects can go first.
 * m_renderFrameStamp is the common clock for work that waits some frames.
 */
#pragma once
// One screen: the component on the root of a form template. It loads and clones its template,
// turns priority and open order into its canvas's sorting order, hides and shows itself for a set
// of reasons, switches its raycaster for the manager's input gating and drives its components.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assetsystem/CAsset.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "framework/PoolItemHandle.h"

class CUIComponent;
class VashkGraphicRaycaster;

// The value is multiplied by 1000 in the sorting order, so it is more than a label; the name table
// in CUIForm.cpp has to follow a change here.
enum class enFormPriority : int {
  Priority0 = 0, Priority1 = 1, Priority2 = 2, Priority3 = 3, Priority4 = 4,
  Priority5 = 5, Priority6 = 6, Priority7 = 7, Priority8 = 8, Priority9 = 9, Loading = 10,
};
// Single bits, joined in m_hideFlags; a new reason needs a free bit, so 4 would come next.
enum enFormHideFlag : int { HideByCustom = 1, HideByOtherForm = 2 };
enum class enFormFadeAnimationType : int { None = 0, Animation = 1, Animator = 2 };
enum class enFormEventType : int { Open = 0, Close = 1 };

class CUIForm : public engine::MonoBehaviour {
 public:
  // Step between two open orders: 10 leaves nine values free between neighbouring forms.
  static constexpr int c_openOrderMask = 10;
  // Width of one priority band, with room for 100 open orders of 10 each.
  static constexpr int c_priorityOrderMask = 1000;
  // Lifts an overlay form over a camera form of the same priority and open order: 13070 against
  // 3070.
  static constexpr int c_overlayOrderMask = 10000;
  static constexpr int c_renderModeRevertCounter = 30;

  struct CInitWidgetPosition {
    // Stamp at which the position was noted; it is written again while the form's stamp is less
    // than 2 ahead.
    int m_renderFrameStamp = 0;
    engine::Handle<engine::GameObject> m_widget;
    engine::Vector3 m_worldPosition;
  };
  // An image waiting for its picture from a template path, hidden (alpha 0) until then.
  struct CASyncLoadedImage {
    CASyncLoadedImage(engine::Image* image, std::string prefabPath, bool needCached,
                      bool unloadBelongedAssetBundleAfterLoaded, bool isShowSpecMatrial)
        : m_image(image), m_prefabPath(std::move(prefabPath)), m_needCached(needCached),
          m_unloadBelongedAssetBundleAfterLoaded(unloadBelongedAssetBundleAfterLoaded),
          m_isShowSpecMatrial(isShowSpecMatrial) {}
    engine::Handle<engine::Image> m_image;
    std::string m_prefabPath;
    bool m_needCached = false;
    bool m_unloadBelongedAssetBundleAfterLoaded = false;
    bool m_isShowSpecMatrial = false;
  };

  // Template settings.
  engine::Vector2 m_referenceResolution{750, 1334};
  bool m_isSingleton = true;
  bool m_isModal = true;
  enFormPriority m_priority = enFormPriority::Priority3;
  int m_group = 0;
  // Keeps the raycaster off after a fresh Open and makes TryEnableInput(true) do nothing.
  bool m_disableInput = false;
  bool m_hideUnderForms = false;
  // Makes both Hide and Appear return at once, so the hide flags do not change either.
  bool m_alwaysKeepVisible = false;
  bool m_enableMultiClickedEvent = true;
  bool m_isExceptionOfRaycastSorting = false;
  enFormFadeAnimationType m_formFadeInAnimationType = enFormFadeAnimationType::None;
  std::string m_formFadeInAnimationName;
  engine::Handle<CUIComponent> m_formFadeInAnimationScript;
  enFormFadeAnimationType m_formFadeOutAnimationType = enFormFadeAnimationType::None;
  std::string m_formFadeOutAnimationName;
  engine::Handle<CUIComponent> m_formFadeOutAnimationScript;
  bool m_isAlwaysExit = false;

  // State.
  std::string m_formPath;
  // Taken from m_priority in Initialize, before the components are initialised.
  enFormPriority m_defaultPriority = enFormPriority::Priority3;
  // This flag and the next are raised when an update pass meets a dead entry in its list, and
  // lowered by Open and Close; the pass itself erases nothing.
  bool m_bLateUpdateUIComponents = false;
  bool m_bUpdateUIComponents = false;
  int m_clickedEventDispatchedCounter = 0;
  bool m_useFormPool = false;
  bool m_isNeedClose = false;
  bool m_isClosed = false;
  bool m_isInFadeIn = false;
  bool m_isInFadeOut = false;
  engine::Handle<engine::Canvas> canvas;
  engine::Handle<engine::CanvasScaler> canvasScaler;
  engine::Handle<engine::GraphicRaycaster> graphicRaycaster;
  engine::Handle<VashkGraphicRaycaster> vashkGraphicRaycaster;
  // Set through SetDisplayOrder, which wants it above 0; 0 here means not opened yet.
  int m_openOrder = 0;
  // Derived in SetDisplayOrder from priority, open order and canvas mode, and sent on to the
  // components.
  int m_sortingOrder = 0;
  int m_sequence = 0;
  bool m_isHided = false;
  // Hide and Appear keep m_isHided true exactly while this is not 0.
  int m_hideFlags = 0;
  // Counts late passes since the last Open, not engine frames.
  int m_renderFrameStamp = 0;
  std::unique_ptr<std::vector<CInitWidgetPosition>> m_initWidgetPositions;
  bool m_isInitialized = false;
  std::vector<engine::Handle<CUIComponent>> m_uiComponents;
  // The components that had the eUpdate flag when they registered; the next list does the same for
  // eLateUpdate.
  std::vector<engine::Handle<CUIComponent>> m_customUpdateUIComponents;
  std::vector<engine::Handle<CUIComponent>> m_customLateUpdateUIComponents;
  std::vector<engine::Handle<engine::GameObject>> m_relatedScenes;
  // Row i holds the cameras of m_relatedScenes[i], so both lists must grow and shrink together.
  std::vector<std::vector<engine::Handle<engine::Camera>>> m_relatedSceneCamera;
  bool m_isCanChangeCameraTypeInBattle = true;
  engine::Handle<engine::GameObject> m_root;
  // Made at the first AddASyncLoadedImage, dropped at teardown.
  std::unique_ptr<std::vector<CASyncLoadedImage>> m_asyncLoadedImages;
  std::unique_ptr<std::map<std::string, engine::Handle<engine::GameObject>>> m_loadedSpriteDictionary;
  int m_requestVashkGraphicRaycasterUpdateTilesFrameStamp = 0;
  // Late passes left until the canvas returns to world space; 0 when no return is due.
  int m_renderModeRevertCounter = 0;

  // Loading and the template task.
  static CUIForm* LoadRes(const std::string& formPrefabPath);
  const Common::PoolItemHandle<CAsset>& asset() const { return asset_; }
  void set_asset(const Common::PoolItemHandle<CAsset>& value);

  void OnCreate() override;
  void OnDestroy() override;

  // Open and close.
  void Open(const std::string& formPath, engine::Camera* camera, int sequence, bool exist, int openOrder);
  // Assumes camera and render mode are already set, since the sorting order depends on them.
  void Open(int sequence, bool exist, int openOrder);
  void Close();
  bool TurnToClosed(bool ignoreFadeOut);
  bool IsNeedClose() const { return m_isNeedClose; }
  bool IsClosed() const { return m_isClosed; }
  bool IsInFadeIn() const { return m_isInFadeIn; }
  bool IsInFadeOut() const { return m_isInFadeOut; }
  bool IsNeedFadeIn() const { return false; }
  bool IsNeedFadeOut() const { return false; }
  void StartFadeIn() {}
  void StartFadeOut() {}
  void UpdateFadeIn() {}
  void UpdateFadeOut() {}
  void RePlayFadIn() {}

  // Sorting.
  void SetDisplayOrder(int openOrder);
  int CalculateSortingOrder(enFormPriority priority, int openOrder) const;
  void SetComponentSortingOrder(int sortingOrder);
  int GetSortingOrder() const { return m_sortingOrder; }
  int GetSequence() const { return m_sequence; }
  virtual int CompareTo(const CUIForm& uiForm) const;
  void SetPriority(enFormPriority priority);
  void RestorePriority() { SetPriority(m_defaultPriority); }

  // Visibility and input.
  void Hide(int hideFlag = HideByCustom, bool dispatchVisibleChangedEvent = true);
  void Appear(int hideFlag = HideByCustom, bool dispatchVisibleChangedEvent = true);
  void SetActive(bool active);
  bool IsHided() const { return m_isHided; }
  void TryEnableInput(bool isEnable);
  void SetCanvasEnable(bool bEnable);
  bool IsCanvasEnabled() const { return canvas && canvas->enabled(); }
  void SetHideUnderForm(bool isHideUnderForm);
  engine::GraphicRaycaster* GetGraphicRaycaster() const { return graphicRaycaster.get(); }

  // Components.
  void AddUIComponent(CUIComponent* uiComponent);
  void RemoveUIComponent(CUIComponent* uiComponent);
  void Initialize();
  void UnInitialize();
  void UnInitializeComponent();
  void UnInitializeComponent(engine::GameObject* root);
  void OpenComponent();
  void CloseComponent();
  void HideComponent();
  void AppearComponent();
  void CustomUpdateUIComponents();
  void CustomUpdate() { CustomUpdateUIComponents(); }
  void CustomLateUpdate();
  void CustomLateUpdateUIComponents();

  // Canvas, camera and scaler.
  engine::Camera* GetCamera() const;
  engine::RenderMode GetRenderMode() const;
  bool IsOverlay() const;
  void ChangeRenderMode(engine::RenderMode targetMode);
  void OnScreenResolutionChanged();
  bool IsUseVashkGraphicRaycaster() const;
  // A repeated request overwrites the stamp and so puts the refresh off again.
  void RequestVashkGraphicRaycasterUpdateTiles() {
    m_requestVashkGraphicRaycasterUpdateTilesFrameStamp = m_renderFrameStamp;
  }
  void UpdateVashkGraphicRaycasterUpdateTiles();
  void UpdateRenderModeRevert();
  void RefreshCanvasScaler();
  void MatchScreen();
  engine::Vector2 GetReferenceResolution() const;
  float ChangeScreenValueToForm(float value) const;
  float ChangeFormValueToScreen(float value) const;

  // Other.
  void InitializeWidgetPosition(engine::GameObject* widget, engine::Vector3 worldPosition);
  bool IsRelatedSceneExist(const std::string& sceneName) const;
  void AddRelatedScene(engine::GameObject* scene, const std::string& sceneName);
  void AddRelatedSceneCamera(int index, engine::GameObject* go);
  void SetSceneCameraEnable(int index, bool bEnable);
  // Notes an image that gets its picture later; a second call for the same image replaces its
  // path, caching and special-material choice. No image: nothing.
  void AddASyncLoadedImage(engine::Image* image, const std::string& prefabPath, bool needCached,
                           bool unloadBelongedAssetBundleAfterLoaded, bool isShowSpecMatrial);
  void SetCanChangeCameraTypeInBattle(bool canChange) { m_isCanChangeCameraTypeInBattle = canChange; }
  bool GetCanChangeCameraTypeInBattle() const { return m_isCanChangeCameraTypeInBattle; }

 private:
  void InitializeCanvas();
  void SetRelatedScenesShown(bool shown);
  // Runs `fn` on every registered component still alive, over a copy so they may leave the list.
  template <class F>
  void ForEachComponent(F&& fn);
  // Retained under this form's address, so replace it through set_asset, or the retains and
  // releases no longer match.
  Common::PoolItemHandle<CAsset> asset_;
};
