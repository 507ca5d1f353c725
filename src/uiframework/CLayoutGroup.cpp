/*
 * Gathers the children that take part in a layout, stores the size totals and places children
 * along an axis. The horizontal input pass comes first because it fills the child list that the
 * later steps work from. Changes reach the screen by marking the rectangle for a rebuild.
 */
#include "uiframework/CLayoutGroup.h"

#include "engine/GameObject.h"
#include "framework/CListPool.h"

// Looked up on first use and then cached; null when the object's transform is not a RectTransform.
engine::RectTransform* CLayoutGroup::rectTransform() {
  if (!m_Rect) m_Rect = engine::Handle<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
  return m_Rect.get();
}

void CLayoutGroup::CalculateLayoutInputHorizontal() {
  m_RectChildren.clear();
  auto ignorers = CListPool<engine::ILayoutIgnorer*>::Get();
  for (engine::Transform* child : transform()->children()) {
    auto* rect = dynamic_cast<engine::RectTransform*>(child);
    if (!rect || !child->gameObject()->activeInHierarchy()) continue;
    ignorers->clear();
    for (auto& c : child->gameObject()->components())
      if (auto* i = dynamic_cast<engine::ILayoutIgnorer*>(c.get())) ignorers->push_back(i);
    bool takesPart = ignorers->empty();
    // One ignorer that does not ask to be ignored is enough to keep the child: with answers true
    // and false it still takes part.
    for (engine::ILayoutIgnorer* i : *ignorers) takesPart = takesPart || !i->ignoreLayout();
    if (takesPart) m_RectChildren.emplace_back(rect);
  }
  // The list is borrowed from a pool and must go back, so its pointers are not to be used after
  // this.
  CListPool<engine::ILayoutIgnorer*>::Release(ignorers);
  m_Tracker.Clear();
}

void CLayoutGroup::OnDisable() {
  m_Tracker.Clear();
  // Marked directly, since SetDirty does nothing once the component is inactive.
  if (engine::RectTransform* r = rectTransform()) engine::LayoutRebuilder::MarkLayoutForRebuild(r);
}

void CLayoutGroup::OnRectTransformDimensionsChange() {
  // A nested group is sized by its parent's layout, so only a root group asks for a rebuild here.
  if (isRootLayoutGroup()) SetDirty();
}

// With width 200, left and right padding 10 each, 100 required and centred children, the surplus
// is 80 and the offset 10 + 80 * 0.5 = 50. If the children need more than there is, the surplus is
// negative and centred or far-aligned content starts before the padding.
float CLayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) {
  engine::RectTransform* r = rectTransform();
  const engine::Vector2 size = r ? r->rect().size() : engine::Vector2{};
  const float padding = static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
  const float surplus = (axis == 0 ? size.x : size.y) - (requiredSpaceWithoutPadding + padding);
  const int anchor = static_cast<int>(m_ChildAlignment);
  // Relies on the anchors being numbered row by row, three to a row: the remainder gives the
  // column, the quotient the row, and each step is worth half the surplus.
  const float factor = axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
  return static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top) + surplus * factor;
}

void CLayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  (axis == 0 ? m_TotalMinSize.x : m_TotalMinSize.y) = totalMin;
  (axis == 0 ? m_TotalPreferredSize.x : m_TotalPreferredSize.y) = totalPreferred;
  (axis == 0 ? m_TotalFlexibleSize.x : m_TotalFlexibleSize.y) = totalFlexible;
}

void CLayoutGroup::SetChildAlongAxis(engine::RectTransform* rect, int axis, float pos, float size) {
  if (!rect) return;
  m_Tracker.Add(this, rect);
  rect->SetInsetAndSizeFromParentEdge(axis == 0 ? engine::RectTransform::Edge::Left : engine::RectTransform::Edge::Top,
                                      pos, size);
}

bool CLayoutGroup::isRootLayoutGroup() const {
  engine::Transform* parent = transform()->parent();
  return !parent || !parent->gameObject()->GetComponent<engine::ILayoutGroup>();
}

void CLayoutGroup::SetDirty() {
  if (!IsActive()) return;
  if (engine::RectTransform* r = rectTransform()) engine::LayoutRebuilder::MarkLayoutForRebuild(r);
}
