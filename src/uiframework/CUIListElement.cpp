/*
 * Shows, hides and places one list element and passes its selection back to the list. The list
 * calls Enable with an index and a rectangle each time it takes the element into use, and Disable
 * when it hides it, so one object may serve different indices over time. Display goes through a
 * canvas group if Initialize made one, otherwise through the active flag.
 */
#include "uiframework/CUIListElement.h"

#include "engine/RectTransform.h"
#include "engine/templates/TypeRegistry.h"
#include "uiframework/CUIEventScript.h"
#include "uiframework/CUIList.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<CUIListElement>("CUIListElement")
      .Enum("m_pivotType", &CUIListElement::m_pivotType, {{"Centre", 0}, {"LeftTop", 1}})
      .Field("m_useSetActiveForDisplay", &CUIListElement::m_useSetActiveForDisplay)
      .Field("m_autoAddUIEventScript", &CUIListElement::m_autoAddUIEventScript);
});
}  // namespace

engine::RectTransform* CUIListElement::rect() const { return dynamic_cast<engine::RectTransform*>(transform()); }

void CUIListElement::Initialize(CUIForm* formScript) {
  if (m_isInitialized) return;
  CUIComponent::Initialize(formScript);
  if (m_autoAddUIEventScript && !GetComponent<CUIEventScript>())
    gameObject()->AddComponent<CUIEventScript>()->Initialize(formScript);
  // Hiding by alpha keeps the object active, so its components stay enabled while it is parked.
  if (!m_useSetActiveForDisplay)
    m_canvasGroup = engine::Handle<engine::CanvasGroup>(gameObject()->GetOrAddComponent<engine::CanvasGroup>());
  // Measured before InitRectTransform, which moves the anchors and writes this size back as
  // sizeDelta; under stretched anchors sizeDelta alone would not be the real size.
  if (engine::RectTransform* rt = rect()) m_defaultSize = rt->rect().size();
  InitRectTransform();
}

void CUIListElement::UnInitialize() {
  if (!m_isInitialized) return;
  onSelected.clear();
  m_canvasGroup.reset();
  CUIComponent::UnInitialize();
}

void CUIListElement::InitRectTransform() {
  engine::RectTransform* rt = rect();
  if (!rt) return;
  rt->set_anchorMin({0, 1});
  rt->set_anchorMax({0, 1});
  rt->set_pivot(m_pivotType == enPivotType::LeftTop ? engine::Vector2{0, 1} : engine::Vector2{0.5f, 0.5f});
  rt->set_sizeDelta(m_defaultSize);
  rt->set_localRotation(engine::Quaternion::identity());
  rt->set_localScale({1, 1, 1});
}

// Index and list are stored first because SetComponentBelongedList passes them on. ChangeDisplay
// runs on each use, so a reused element can shed the look of its former index.
void CUIListElement::Enable(CUIList* list, int index, const std::string& name, const stRect& rect,
                            bool selected) {
  m_index = index;
  m_belongedListScript = engine::Handle<CUIList>(list);
  gameObject()->set_name(name + "_" + std::to_string(index));
  if (m_canvasGroup) {
    m_canvasGroup->set_alpha(1);
    m_canvasGroup->set_blocksRaycasts(true);
  } else {
    gameObject()->SetActive(true);
  }
  SetComponentBelongedList(gameObject());
  SetRect(rect);
  ChangeDisplay(selected);
}

void CUIListElement::Disable() {
  if (m_canvasGroup) {
    m_canvasGroup->set_alpha(0);
    // Alpha 0 alone would leave the hidden element catching presses.
    m_canvasGroup->set_blocksRaycasts(false);
  } else {
    gameObject()->SetActive(false);
  }
}

bool CUIListElement::IsShown() const {
  return m_canvasGroup ? m_canvasGroup->alpha() > 0 : gameObject()->activeSelf();
}

void CUIListElement::SetRect(const stRect& r) {
  m_rect = r;
  engine::RectTransform* rt = rect();
  if (!rt) return;
  rt->set_sizeDelta({static_cast<float>(r.m_width), static_cast<float>(r.m_height)});
  // The anchored position places the pivot: the top left corner for LeftTop, the centre otherwise.
  rt->set_anchoredPosition(m_pivotType == enPivotType::LeftTop
                               ? engine::Vector2{static_cast<float>(r.m_left), static_cast<float>(r.m_top)}
                               : r.m_center);
}

void CUIListElement::SetComponentBelongedList(engine::GameObject* go) {
  if (!go) return;
  // Inactive children are included, so parts activated later have already been given their index.
  for (CUIComponent* c : go->GetComponentsInChildren<CUIComponent>(true)) c->SetBelongedList(m_belongedListScript, m_index);
}

void CUIListElement::OnSelected(engine::PointerEventData&) {
  if (CUIList* list = m_belongedListScript.get()) list->SelectElement(m_index, true);
}

void CUIListElement::CustomGameToFalse() { gameObject()->SetActive(false); }
