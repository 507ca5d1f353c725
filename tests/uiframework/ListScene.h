#pragma once
// A list in a scroll view, built in code, for the list tests and the list benchmark. As a list's
// owner would, a row pressed by a finger is marked as dragged, and the mark goes when the drag of
// the scroll view ends (the press itself ends as soon as the scroll view takes the drag).
#include <string>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "uiframework/CUIList.h"
#include "uiframework/CUIListCell.h"
#include "uiframework/CUIListView.h"

namespace listscene {

class TestListRow : public CUIListElement, public engine::IPointerDownHandler {
 public:
  void OnPointerDown(engine::PointerEventData&) override {
    if (CUIList* l = m_belongedListScript.get()) l->SetCurrentDraggedElementIndex(m_index);
  }
};

class DragEndClearer : public engine::UIBehaviour, public engine::IEndDragHandler {
 public:
  engine::Handle<CUIList> list;
  void OnEndDrag(engine::PointerEventData&) override {
    if (list) list->SetCurrentDraggedElementIndex(-1);
  }
};
inline const engine::TypeRegistration kRowType([](engine::TypeRegistry& r) { r.Register<TestListRow>("TestListRow"); });

// Runs the list's frame step, as a form does for its components.
class ListTicker : public engine::MonoBehaviour {
 public:
  engine::Handle<CUIList> list;
  void OnUpdate() override {
    if (list) list->CustomUpdate();
  }
};

struct Options {
  enUIListType type = enUIListType::Vertical;
  int count = 100;
  bool optimized = true;
  engine::Vector2 element{750, 100};
  engine::Vector2 spacing{0, 10};
  engine::Vector2 view{750, 1000};
  bool centred = false;
  bool listView = false;  // a CUIListView with CUIListCell rows instead of a CUIList
};

struct Scene {
  CUIList* list = nullptr;
  engine::ScrollView* scroll = nullptr;
  engine::RectTransform* content = nullptr;
  engine::GameObject* zeroTips = nullptr;
};

inline engine::RectTransform* RectOf(engine::GameObject* g) { return dynamic_cast<engine::RectTransform*>(g->transform()); }

inline engine::GameObject* UiChild(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
  engine::GameObject* g = engine::GameObject::Create(name, true);
  g->transform()->SetParent(parent, false);
  RectOf(g)->set_sizeDelta(size);
  return g;
}

// Expects a clean engine with an event system; the canvas is scaled from 750 x 1334.
inline Scene Build(const Options& o) {
  using namespace engine;
  GameObject* canvas = GameObject::Create("Canvas", true);
  canvas->AddComponent<Canvas>();
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->set_referenceResolution({750, 1334});
  scaler->set_matchWidthOrHeight(1);
  canvas->AddComponent<GraphicRaycaster>();

  GameObject* root = UiChild("List", canvas->transform(), o.view);
  root->SetActive(false);  // the list sets itself up once its fields are in
  GameObject* sv = UiChild("ScrollView", root->transform(), o.view);
  sv->AddComponent<Image>()->set_color(Color{1, 1, 1, 0.05f});
  sv->AddComponent<RectMask>();
  GameObject* content = UiChild("Content", sv->transform(), o.view);
  auto* scroll = sv->AddComponent<ScrollView>();
  scroll->set_content(RectOf(content));
  scroll->set_movementType(ScrollView::MovementType::Clamped);
  scroll->set_inertia(false);

  GameObject* row = UiChild("Row", root->transform(), o.element);
  row->AddComponent<Image>()->set_color(Color{0.95f, 0.8f, 0.5f, 1});
  if (o.listView) row->AddComponent<CUIListCell>();
  else row->AddComponent<TestListRow>();
  row->SetActive(false);

  Scene s;
  s.zeroTips = UiChild("Empty", root->transform(), {300, 60});
  CUIList* list = nullptr;
  if (o.listView) {
    auto* view = root->AddComponent<CUIListView>();
    view->m_viewMask = Handle<RectTransform>(RectOf(sv));
    view->m_pivot = Handle<RectTransform>(RectOf(content));
    view->m_contentRectTransform = Handle<RectTransform>(RectOf(content));
    view->m_content = Handle<GameObject>(content);
    list = view;
  } else {
    list = root->AddComponent<CUIList>();
    list->m_ZeroTipsObj = Handle<GameObject>(s.zeroTips);
  }
  list->m_listType = o.type;
  list->m_elementAmount = o.count;
  list->m_elementSpacing = o.spacing;
  list->m_useOptimized = o.optimized;
  list->m_autoCenteredElements = o.centred;
  list->m_elementTemplate = Handle<GameObject>(row);
  root->SetActive(true);
  root->AddComponent<ListTicker>()->list = Handle<CUIList>(list);
  sv->AddComponent<DragEndClearer>()->list = Handle<CUIList>(list);
  s.list = list;
  s.scroll = scroll;
  s.content = RectOf(content);
  return s;
}

}  // namespace listscene
