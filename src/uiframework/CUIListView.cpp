/*
 * Fits the shared list layout to a view that measures its area from a mask. SetCount hides and
 * parks the elements in use, then ProcessElements takes them back, most recently parked first. The
 * registration exposes inherited fields under the view's own names, such as m_cellTemplate for
 * m_elementTemplate.
 */
#include "uiframework/CUIListView.h"

#include "engine/templates/TypeRegistry.h"
#include "framework/LOG.h"

namespace {
// Fields the type inherits, seen as its own for the registration.
template <class D, class B, class T>
constexpr T D::*Own(T B::*member) {
  return member;
}

const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  using V = CUIListView;
  r.Register<CUIListView>("CUIListView")
      .Field("m_scrollRect", Own<V>(&V::m_scrollRect))
      .Field("m_scrollBar", Own<V>(&V::m_scrollBar))
      .Field("m_viewMask", &V::m_viewMask)
      .Property("m_content", [](const V& v) { return v.m_contentRectTransform; },
                [](V& v, engine::Handle<engine::RectTransform> h) {
                  // Both handles must name the same object: layout uses the transform, cloning
                  // uses the game object.
                  v.m_contentRectTransform = h;
                  v.m_content = h ? engine::Handle<engine::GameObject>(h->gameObject()) : engine::Handle<engine::GameObject>();
                })
      .Field("m_cellTemplate", Own<V>(&V::m_elementTemplate))
      .Field("m_pivot", &V::m_pivot)
      .Enum("m_listType", Own<V>(&V::m_listType), {{"Vertical", 0}, {"Horizontal", 1}})
      .Field("m_count", Own<V>(&V::m_elementAmount))
      .Field("m_spacing", Own<V>(&V::m_elementSpacing))
      .Field("m_layoutOffset", Own<V>(&V::m_elementLayoutOffset))
      .Field("m_useOptimized", Own<V>(&V::m_useOptimized))
      .Field("m_autoCenteredElements", Own<V>(&V::m_autoCenteredElements))
      .Field("m_autoCenteredBothSides", Own<V>(&V::m_autoCenteredBothSides))
      .Field("m_fSpeed", Own<V>(&V::m_fSpeed));
});
}  // namespace

void CUIListView::SetUpContent() {
  // Without a mask the area keeps the size it had.
  if (m_viewMask) m_scrollAreaSize = m_viewMask->rect().size();
  if (engine::ScrollView* view = m_scrollRect.get()) {
    // Other list kinds leave the scroll view's axes and scrollbars as they were.
    if (m_listType == enUIListType::Horizontal || m_listType == enUIListType::Vertical) {
      const bool horizontal = m_listType == enUIListType::Horizontal;
      view->set_horizontal(horizontal);
      view->set_vertical(!horizontal);
      view->set_horizontalScrollbar(horizontal ? m_scrollBar.get() : nullptr);
      view->set_verticalScrollbar(horizontal ? nullptr : m_scrollBar.get());
    }
  }
  // Unlike the base version, this leaves the content's position, rotation and scale as they were.
  if (engine::RectTransform* rt = m_contentRectTransform.get()) {
    rt->set_pivot({0, 1});
    rt->set_anchorMin({0, 1});
    rt->set_anchorMax({0, 1});
  }
}

CUIListElement* CUIListView::TakeParkedElement() {
  while (!m_unUsedElementList.empty()) {
    engine::Handle<CUIListElement> last = m_unUsedElementList.back();
    m_unUsedElementList.pop_back();
    if (last) return last.get();
  }
  return nullptr;
}

void CUIListView::SetCount(int amount, const std::optional<std::vector<engine::Vector2>>& sizes) {
  int a = std::max(amount, 0);
  // The size list wins over the count: an amount of 5 with three sizes gives 3 elements.
  if (sizes && static_cast<int>(sizes->size()) != a) {
    LOG::Error("count不一致");
    a = static_cast<int>(sizes->size());
  }
  m_elementsSize = sizes;
  m_elementAmount = a;
  if (!m_isInitialized) return;
  // Elements are hidden before the layout and Enable shows the ones it takes, so the leftovers
  // need no second pass.
  RecycleElement(true);
  ProcessElements();
}
