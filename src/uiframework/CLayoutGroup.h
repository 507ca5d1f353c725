/*
 * Holds the state and the change tracking shared by layout groups. Setters go through SetProperty,
 * which marks the layout only on a real change, while the measuring methods report totals that a
 * subclass stored with SetLayoutInputForAxis. Enabling the group or changing its children marks it
 * as well.
 */
#pragma once
// Our own layout-group base: padding, child alignment and the layout totals, placing a child
// rectangle along one axis from the group's left or top edge.
#include <vector>

#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBehaviour.h"

namespace layoutgroup {
template <class T>
bool SameValue(const T& a, const T& b) {
  return a == b;
}
// Preferred over the template for offsets, which are therefore compared edge by edge without
// needing an == of their own. Both overloads must stand above SetProperty, whose qualified call
// finds only those already declared.
inline bool SameValue(const engine::RectOffset& a, const engine::RectOffset& b) {
  return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}
}  // namespace layoutgroup

// A subclass supplies the vertical measuring and both placing steps. If it overrides
// CalculateLayoutInputHorizontal, it must still call this class's version, or m_RectChildren is
// not refreshed.
class CLayoutGroup : public engine::UIBehaviour, public engine::ILayoutElement, public engine::ILayoutGroup {
 public:
  // Records which rectangle properties a group drives; only an editing aid, so it keeps nothing.
  struct DrivenRectTransformTracker {
    void Add(const engine::Object*, engine::RectTransform*) {}
    void Clear() {}
  };

  // Writing this or the alignment directly skips SetDirty; use the setters so that the layout
  // follows.
  engine::RectOffset m_Padding;
  engine::TextAnchor m_ChildAlignment = engine::TextAnchor::UpperLeft;
  DrivenRectTransformTracker m_Tracker;
  // In each total, x belongs to axis 0 (horizontal) and y to axis 1 (vertical).
  engine::Vector2 m_TotalMinSize, m_TotalPreferredSize, m_TotalFlexibleSize;
  // Rebuilt by each horizontal input pass. A child destroyed since then leaves an empty handle, so
  // test entries before use.
  std::vector<engine::Handle<engine::RectTransform>> m_RectChildren;

  engine::RectTransform* rectTransform();
  const std::vector<engine::Handle<engine::RectTransform>>& rectChildren() const { return m_RectChildren; }
  // Returns a copy: editing it changes nothing until it is handed to set_padding.
  engine::RectOffset padding() const { return m_Padding; }
  void set_padding(engine::RectOffset p) { SetProperty(m_Padding, p); }
  engine::TextAnchor childAlignment() const { return m_ChildAlignment; }
  void set_childAlignment(engine::TextAnchor a) { SetProperty(m_ChildAlignment, a); }

  float GetTotalMinSize(int axis) const { return axis == 0 ? m_TotalMinSize.x : m_TotalMinSize.y; }
  float GetTotalPreferredSize(int axis) const { return axis == 0 ? m_TotalPreferredSize.x : m_TotalPreferredSize.y; }
  float GetTotalFlexibleSize(int axis) const { return axis == 0 ? m_TotalFlexibleSize.x : m_TotalFlexibleSize.y; }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override = 0;
  float minWidth() const override { return GetTotalMinSize(0); }
  float preferredWidth() const override { return GetTotalPreferredSize(0); }
  float flexibleWidth() const override { return GetTotalFlexibleSize(0); }
  float minHeight() const override { return GetTotalMinSize(1); }
  float preferredHeight() const override { return GetTotalPreferredSize(1); }
  float flexibleHeight() const override { return GetTotalFlexibleSize(1); }
  int layoutPriority() const override { return 0; }
  void SetLayoutHorizontal() override = 0;
  void SetLayoutVertical() override = 0;

  void OnEnable() override { SetDirty(); }
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override;
  void OnTransformChildrenChanged() override { SetDirty(); }
  // Animation writes the fields without passing through the setters, so no comparison is possible
  // and the layout is marked regardless.
  void OnDidApplyAnimationProperties() { SetDirty(); }

  float GetStartOffset(int axis, float requiredSpaceWithoutPadding);
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  void SetChildAlongAxis(engine::RectTransform* rect, int axis, float pos, float size);
  bool isRootLayoutGroup() const;
  void SetDirty();

  // Stores a changed value and marks the layout; a subclass may do more after every set.
  template <class T>
  void SetProperty(T& current, const T& value) {
    // Setting an equal value costs no rebuild.
    if (!layoutgroup::SameValue(current, value)) {
      current = value;
      SetDirty();
    }
    // Runs even when the value was unchanged, so an override must tolerate calls without a change.
    AfterSetProperty();
  }

 protected:
  virtual void AfterSetProperty() {}

 private:
  // Cache filled by rectTransform(); go through that method, as this is empty until its first
  // call.
  engine::Handle<engine::RectTransform> m_Rect;
};

