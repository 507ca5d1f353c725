/*
 * Gathers the renderers under an effect's object once and keeps them as handles, so a later change
 * of sorting order needs no new search. Initialize and LoadRes both gather renderers, apply the
 * wanted scale fixes and then hide the effect if the form is already hidden. Without a form the
 * scale fixes and the hidden check are skipped, and LoadRes uses order 0. LoadRes does nothing
 * before Initialize or after UnInitialize.
 */
#include "uiframework/VantuiCUIParticleScript.h"

#include "engine/RectTransform.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "framework/LOG.h"
#include "uiframework/CUIForm.h"
#include "uiframework/CUIUtility.h"
#include "uiframework/ParticleScaler.h"

namespace Vantui {

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<CUIParticleScript>("Vantui.CUIParticleScript")
      .Field("m_resPath", &CUIParticleScript::m_resPath)
      .Field("m_isFixScaleToForm", &CUIParticleScript::m_isFixScaleToForm)
      .Field("m_isFixScaleToParticleSystem", &CUIParticleScript::m_isFixScaleToParticleSystem)
      .Field("m_isEndlessPlay", &CUIParticleScript::m_isEndlessPlay);
});
}  // namespace

void CUIParticleScript::Initialize(CUIForm* formScript) {
  if (m_isInitialized) return;
  InitializeRenderers();
  // The scale fixes and the hidden check below read myForm, so they follow the base call that
  // receives the form.
  CUIComponent::Initialize(formScript);
  ApplyScaleFixes();
  if (CUIForm* f = myForm.get(); f && f->IsHided()) OnHide();
  m_isInitialized = true;
}

void CUIParticleScript::ApplyScaleFixes() {
  if (m_isFixScaleToForm) ResetScale();
  if (m_isFixScaleToParticleSystem) ResetParticleScale();
}

void CUIParticleScript::InitializeRenderers() {
  std::vector<engine::Renderer*> found;
  CUIUtility::GetComponentsInChildren<engine::Renderer>(gameObject(), found);
  // The sorting goes to the first hundred; an effect with more is a template fault worth a line.
  if (static_cast<int>(found.size()) > kMaxRenderers)
    LOG::Warn("CUIParticleScript: " + gameObject()->name() + " has more than 100 renderers; the rest keep their order",
                 true);
  // The list has 100 slots from here on, filled or not. m_rendererCount says how many from the
  // front are in use, so loops must run to the count and not to size().
  m_renderers.assign(static_cast<size_t>(kMaxRenderers), {});
  m_rendererCount = 0;
  for (engine::Renderer* r : found) {
    if (m_rendererCount >= kMaxRenderers) break;
    m_renderers[static_cast<size_t>(m_rendererCount++)] = engine::Handle<engine::Renderer>(r);
  }
}

void CUIParticleScript::SetSortingOrder(int sortingOrder) {
  if (m_renderers.empty()) return;
  for (int i = 0; i < m_rendererCount; ++i)
    if (engine::Renderer* r = m_renderers[static_cast<size_t>(i)].get()) r->sortingOrder = sortingOrder;
}

// Cancels the form's scale: a form at 0.5 gives 2 here. A scale of 0 has no inverse and leaves the
// transform as it was.
void CUIParticleScript::ResetScale() {
  CUIForm* f = myForm.get();
  if (!f) return;
  const float s = f->transform()->localScale().x;
  if (s == 0) return;
  // The z scale of a flat effect is dropped on purpose.
  transform()->set_localScale({1 / s, 1 / s, 0});
}

// Compares the form's shape with the reference shape when the canvas matches by width alone. A
// 1280 x 960 form against a 1280 x 720 reference gives 1.333 / 1.778 = 0.75. In other match modes,
// or with an empty height, the scale is 1.
void CUIParticleScript::ResetParticleScale() {
  CUIForm* f = myForm.get();
  if (!f) return;
  float scale = 1;
  engine::CanvasScaler* cs = f->canvasScaler.get();
  auto* rt = dynamic_cast<engine::RectTransform*>(f->transform());
  if (cs && rt && cs->screenMatchMode() == engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight &&
      cs->matchWidthOrHeight() == 0) {
    engine::Rect r = rt->rect();
    engine::Vector2 ref = cs->referenceResolution();
    if (r.height > 0 && ref.x > 0 && ref.y > 0) scale = (r.width / r.height) / (ref.x / ref.y);
  }
  InitializeParticleScaler(gameObject(), scale);
}

void CUIParticleScript::InitializeParticleScaler(engine::GameObject* go, float scale) {
  if (!go) return;
  ParticleScaler* ps = go->GetComponent<ParticleScaler>();
  if (!ps) ps = go->AddComponent<ParticleScaler>();
  // When the scaler already has this scale nothing is touched, alsoScaleGameobject included.
  if (ps->particleScale != scale) {
    ps->alsoScaleGameobject = false;
    ps->particleScale = scale;
    ps->CheckAndApplyScale();
  }
}

void CUIParticleScript::OnHide() {
  if (m_isEndlessPlay)
    CUIUtility::SetGameObjectLayer(gameObject(), kHiddenLayer);
  else
    gameObject()->SetActive(false);
}

void CUIParticleScript::OnAppear() {
  if (m_isEndlessPlay)
    CUIUtility::SetGameObjectLayer(gameObject(), kUILayer);
  else
    gameObject()->SetActive(true);
}

void CUIParticleScript::ClearRes() {
  m_renderers.clear();
  m_rendererCount = 0;
  const auto& children = transform()->children();
  if (!children.empty()) {
    engine::GameObject* first = children.front()->gameObject();
    // Detached before Destroy, so the renderer search that LoadRes runs next cannot find the
    // outgoing child under this object.
    first->transform()->SetParent(nullptr);
    engine::Object::Destroy(first);
  }
}

void CUIParticleScript::LoadRes(const std::string& resName) {
  if (!m_isInitialized) return;
  m_resPath = resName;
  ClearRes();
  InitializeRenderers();
  CUIForm* f = myForm.get();
  SetSortingOrder(f ? f->GetSortingOrder() : 0);
  ApplyScaleFixes();
  if (f && f->IsHided()) OnHide();
}

void CUIParticleScript::UnInitialize() {
  if (!m_isInitialized) return;
  m_renderers.clear();
  m_rendererCount = 0;
  m_resPath.clear();
  CUIComponent::UnInitialize();
  m_isInitialized = false;
}

}  // namespace Vantui
