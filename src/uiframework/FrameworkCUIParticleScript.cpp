/*
 * Creates one effect object for the component, either cloned from a direct template reference or
 * instantiated from an asset loaded by path. Opening the form triggers the load; the overload
 * taking a name triggers it later and then repeats the sorting and hiding steps that the form may
 * already have gone through. Both routes meet in the parameterless LoadRes, where m_fxObj decides
 * whether anything still has to be created.
 */
#include "uiframework/FrameworkCUIParticleScript.h"

#include "assetsystem/ABSystem.h"
#include "engine/templates/Template.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "uiframework/CUIForm.h"
#include "uiframework/UIDepth.h"

namespace Framework {

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<CUIParticleScript>("Framework.CUIParticleScript")
      .Field("prefabEffect", &CUIParticleScript::prefabEffect)
      .Field("m_resPath", &CUIParticleScript::m_resPath)
      .Field("m_isFixScaleToForm", &CUIParticleScript::m_isFixScaleToForm)
      .Field("m_isFixScaleToParticleSystem", &CUIParticleScript::m_isFixScaleToParticleSystem)
      .Field("addSortingOrder", &CUIParticleScript::addSortingOrder);
});
}  // namespace

void CUIParticleScript::OnOpen() {
  CUIComponent::OnOpen();
  LoadRes();
}

void CUIParticleScript::LoadRes() {
  // While the handle still resolves, the existing effect stays in place, so opening the form again
  // does not stack a second copy.
  if (m_fxObj.get()) return;
  engine::GameObject* fx = nullptr;
  if (engine::GameObject* tpl = prefabEffect.get()) {
    fx = engine::Instantiate(*tpl);
  } else if (!m_resPath.empty()) {
    asset = Common::PoolItemHandle<CAsset>(ABSystem::ui.bundle->LoadImme(AbTag::Null, ePrefab, m_resPath, true));
    // The effect lives as long as the screen's template is cached; the task is kept, not released.
    if (std::shared_ptr<CAsset> task = asset.handle()) {
      task->Retain(AbReferencer(static_cast<const void*>(this)));
      fx = task->Instantiate();
    }
  }
  if (!fx) return;
  m_fxObj = engine::Handle<engine::GameObject>(fx);
  engine::Transform* t = fx->transform();
  t->SetParent(transform(), false);
  t->set_localPosition({0, 0, 0});
  t->set_localRotation(engine::Quaternion::identity());
  t->set_localScale({1, 1, 1});
  UIDepth* depth = GetComponent<UIDepth>();
  if (!depth) depth = gameObject()->AddComponent<UIDepth>();
  // The offset is stored first so that ResetOrder runs with it in place.
  depth->order = addSortingOrder;
  depth->ResetOrder();
}

void CUIParticleScript::LoadRes(const std::string& resName) {
  if (!m_isInitialized) return;
  m_resPath = resName;
  LoadRes();
  CUIForm* form = myForm.get();
  CUIComponent::SetSortingOrder(form ? form->GetSortingOrder() : 0);
  // An effect loaded into a form that is already hidden has to be hidden here, at load time.
  if (form && form->IsHided()) OnHide();
}

void CUIParticleScript::InitPS() {
  m_isInitialized = false;
  Initialize(gameObject()->GetComponentInParent<CUIForm>(true));
}

void CUIParticleScript::SetSortingOrder() {
  engine::Canvas* c = gameObject()->GetComponentInParent<engine::Canvas>(true);
  CUIComponent::SetSortingOrder(c ? c->sortingOrder() : 0);
}

}  // namespace Framework
