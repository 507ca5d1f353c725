/*
 * Declares the single owner of the form lists, with lookups by path, sequence number or instance
 * ID. Requests to sort or to refresh hiding are mostly just flags that the next Update acts on,
 * while ProcessFormList does the work at once. Forms are held through handles that can go dead, so
 * code that walks the lists has to check each one before using it.
 */
#pragma once
// The form manager: every screen opens, sorts, hides, takes input and closes through it. Start-up
// creates it fifth and the start component ticks Update before the timers and LateUpdate after
// the frame.
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "framework/CSingleton.h"
#include "uiframework/CUIForm.h"

class CUIManager : public CSingleton<CUIManager> {
 public:
  using OnFormSorted = std::function<void(std::vector<engine::Handle<CUIForm>>&)>;

  static inline const engine::Vector2 s_resolution{750, 1334};
  static constexpr int s_formCameraDepth = 10;
  static constexpr int s_orthographicSize = 5;
  static inline const std::string s_uiCameraName = "UICamera";
  static inline int s_uiSystemRenderFrameCounter = 0;

  // Called at the end of each ProcessFormList, even one that didn't sort, with the manager's own
  // list and not a copy.
  OnFormSorted onFormSorted;
  // Asks the next Update for a full pass: sort, display orders, hiding and raycasters.
  bool m_needSortForms = false;
  // Asks for hiding and raycasters only; it adds nothing when a sort is requested as well.
  bool m_needUpdateRaycasterAndHide = false;

  void Init() override;
  void UnInit() override {}
  void Update();
  void LateUpdate();

  // Returns null if the form is neither open nor pooled and can't be loaded.
  CUIForm* OpenForm(const std::string& formPath, bool useFormPool, bool useCameraRenderMode = true,
                    bool bReopen = false);
  void CloseForm(const std::string& formPath);
  void CloseForm(CUIForm* formScript);
  void CloseForm(int formSequence);
  void CloseAllForm(const std::vector<std::string>* exceptFormNames = nullptr, bool closeImmediately = true,
                    bool clearFormPool = true);

  CUIForm* GetForm(const std::string& formPath) const;
  CUIForm* GetForm(int formSequence) const;
  CUIForm* GetFormByInstanceID(int instID) const;
  template <class T>
  T* GetForm(const std::string& formPath) const {
    // T is looked up on the form's own game object, and only forms that are neither closed nor
    // marked for closing are considered.
    CUIForm* f = GetForm(formPath);
    return f ? f->gameObject()->GetComponent<T>() : nullptr;
  }
  CUIForm* GetTopForm(bool containNonRaycaster = false) const;
  std::vector<engine::Handle<CUIForm>>& GetForms() { return m_forms; }
  const std::vector<engine::Handle<CUIForm>>& pooledForms() const { return m_pooledForms; }
  bool HasForm() const { return !m_forms.empty(); }
  engine::EventSystem* GetEventSystem() const { return m_uiInputEventSystem.get(); }
  engine::Camera* uiCamera() const { return m_uiCamera.get(); }
  engine::GameObject* uiRoot() const { return m_uiRoot.get(); }
  static std::string GetFormName(const std::string& formPath);
  int GetFormOpenOrder(int formSequence) const;

  void ProcessFormList(bool sort, bool handleInputAndHide);
  void UpdateFormHided();
  void UpdateFormRaycaster();
  // Takes effect in the next Update, so several calls in a frame cost one pass.
  void ResetAllFormHideOrShowState() { m_needUpdateRaycasterAndHide = true; }
  void DisableInput();
  void EnableInput();
  // The stock raycaster keeps no graphic list of its own here, so there is nothing to empty.
  void ClearEventGraphicsData() {}
  engine::Rect GetRect(engine::GameObject* go) const;
  void OnScreenResolutionChanged();
  engine::Rect centerScreenRect() const { return m_centerScreenRect; }

 private:
  CUIForm* OpenUnCloseForm(const std::string& formPath, bool bReopen);
  CUIForm* GetUnClosedForm(const std::string& formPath) const;
  CUIForm* CreateForm(const std::string& formPath, bool useFormPool);
  CUIForm* GetFormPool(const std::string& formPath);
  void OnCreateNewForm(CUIForm* form, const std::string& formPath, bool useCameraRenderMode);
  int AddToExistFormSequenceList();
  void RemoveFromExistFormSequenceList(int formSequence);
  void CloseGroupForm(CUIForm* opened, int group);
  void RecycleForm(size_t formIndex);
  void RecycleForm(CUIForm* formScript);
  void ClearFormPool();
  // Entries whose form was destroyed behind the manager's back leave the lists with their order.
  bool DropDeadForm(size_t formIndex);
  void CreateUIRoot();
  void CreateEventSystem();
  void CreateCamera();
  void SetCenterScreenRect();

  // Runs from bottom to top after a sorting pass; a newly opened form sits at the end until then.
  std::vector<engine::Handle<CUIForm>> m_forms;
  // Closed, hidden forms waiting for reuse; they hold no entry in m_existFormSequences.
  std::vector<engine::Handle<CUIForm>> m_pooledForms;
  // The last number handed out; the first form after Init gets 1.
  int m_formSequence = 0;
  // Numbers of the listed forms in ascending order; the index plus one is the open order.
  std::vector<int> m_existFormSequences;
  engine::Handle<engine::GameObject> m_uiRoot;
  engine::Handle<engine::EventSystem> m_uiInputEventSystem;
  engine::Handle<engine::Camera> m_uiCamera;
  engine::Rect m_centerScreenRect{0, 0, 1, 1};
};
