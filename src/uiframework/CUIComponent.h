#pragma once
// Base of every component that lives inside a form: it binds itself to the nearest form above it,
// registers with it, and hears the form's open, close, hide, appear, sorting and frame calls.
#include <type_traits>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class CUIForm;
class CUIList;

enum enCustomUpdateFlag : int { eNone = 0, eUpdate = 1, eLateUpdate = 2, eAll = 3 };

class CUIComponent : public engine::MonoBehaviour {
 public:
  engine::Handle<CUIForm> myForm;
  engine::Handle<CUIList> m_belongedListScript;
  int m_indexInlist = 0;
  bool m_isInitialized = false;
  int m_customUpdateFlags = eNone;

  void OnCreate() override;
  void OnDestroy() override;

  virtual void Initialize(CUIForm* formScript);
  virtual void UnInitialize();
  virtual void OnOpen() {}
  virtual void OnClose() {}
  virtual void OnHide() {}
  virtual void OnAppear() {}
  virtual void SetSortingOrder(int /*sortingOrder*/) {}
  virtual void CustomUpdate() {}
  virtual void CustomLateUpdate() {}

  void SetBelongedList(const engine::Handle<CUIList>& belongedListScript, int index) {
    m_belongedListScript = belongedListScript;
    m_indexInlist = index;
  }
  bool HasCustomUpdateFlag(int customUpdateFlag) const { return (customUpdateFlag & m_customUpdateFlags) != 0; }
  // Binds every form component of the subtree (inactive objects too) to this component's form.
  void InitializeComponent(engine::GameObject* root);

  template <class T>
  static T* GetComponentInChildren(engine::GameObject* go) {
    return go ? go->GetComponentInChildren<T>(true) : nullptr;
  }
  // A copy of `source` beside it, with the rect placement copied over.
  engine::GameObject* Instantiate(engine::GameObject* source) { return DuplicateGO(source); }
  static engine::GameObject* DuplicateGO(engine::GameObject* source);
};
