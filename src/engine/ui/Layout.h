/*
 * Declares the components that drive automatic layout: groups that arrange children, a fitter that
 * resizes its own object, and an element that overrides reported sizes. Groups store their results
 * in two-entry arrays, index 0 for horizontal and 1 for vertical, and the size getters just return
 * what the last calculation left there. Each setter stores its value and bumps the shared layout
 * version, even if the value is unchanged, so code that writes the protected fields directly must
 * mark the layout itself.
 */
#pragma once
// Layout groups, the content size fitter and the layout element.
#include <vector>

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Insets in whole units; the groups convert the sums to float before using them.
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

// Being both an element and a controller lets groups nest: an outer group reads an inner one's
// totals as it would any child's sizes. layoutPriority is not overridden, so a group answers at
// priority 0.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
 public:
  RectOffset padding() const { return padding_; }
  void set_padding(RectOffset p) { padding_ = p; LayoutRebuilder::MarkLayoutForRebuild(nullptr); }
  TextAnchor childAlignment() const { return childAlignment_; }
  void set_childAlignment(TextAnchor a) { childAlignment_ = a; LayoutRebuilder::MarkLayoutForRebuild(nullptr); }

  // Gathers the children but computes no totals; a derived group calls it first and then sets its
  // own.
  void CalculateLayoutInputHorizontal() override;
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }
  // Non-owning pointers from the last horizontal calculation. Children added, hidden or destroyed
  // since then are not reflected, so do not keep or follow them later.
  const std::vector<RectTransform*>& rectChildren() const { return children_; }

 protected:
  // Null if the object has a plain Transform. The placing code uses the result unchecked, so a
  // group must sit on a RectTransform.
  RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
  void SetLayoutInputForAxis(float min, float pref, float flex, int axis);
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  // Moves the child and keeps its current size on that axis; the overload with a size sets both.
  void SetChildAlongAxis(RectTransform* rect, int axis, float pos);
  void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size);
  // The minimum and preferred totals include padding. All are 0 until the first calculation, which
  // counts as a real answer, unlike -1.
  float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  std::vector<RectTransform*> children_;  // this pass only
  std::vector<RectTransform*> order_;     // children in placing order, kept between passes
};

// Rows and columns share one algorithm. The subclasses differ only in the isVertical flag they
// pass, which decides for each axis whether children are summed or the largest is taken.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void set_spacing(float s) { spacing_ = s; LayoutRebuilder::MarkLayoutForRebuild(nullptr); }
  bool childForceExpandWidth() const { return forceExpand_[0]; }
  void set_childForceExpandWidth(bool b) { forceExpand_[0] = b; LayoutRebuilder::MarkLayoutForRebuild(nullptr); }
  bool childForceExpandHeight() const { return forceExpand_[1]; }
  void set_childForceExpandHeight(bool b) { forceExpand_[1] = b; LayoutRebuilder::MarkLayoutForRebuild(nullptr); }
  bool childControlWidth() const { return control_[0]; }
  void set_childControlWidth(bool b) { control_[0] = b; LayoutRebuilder::MarkLayoutForRebuild(nullptr); }
  bool childControlHeight() const { return control_[1]; }
  void set_childControlHeight(bool b) { control_[1] = b; LayoutRebuilder::MarkLayoutForRebuild(nullptr); }
  bool reverseArrangement() const { return reverse_; }
  void set_reverseArrangement(bool b) { reverse_ = b; LayoutRebuilder::MarkLayoutForRebuild(nullptr); }

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);
  // Goes between neighbours only, not before the first or after the last.
  float spacing_ = 0;
  // Gives each child a flexible weight of at least 1 on that axis, so by default children share
  // out spare room even if they ask for none.
  bool forceExpand_[2] = {true, true};
  // When false, the child keeps its own size on that axis and the group only positions it; its
  // minimum, preferred and flexible sizes are then not consulted.
  bool control_[2] = {true, true};
  bool reverse_ = false;
};

// Sums widths and takes the largest height.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  // Reuses the children gathered by the horizontal calculation, so it must not run before it.
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

// Sums heights and takes the largest width.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

// Gives every cell the same size and ignores what the children ask for; only their number affects
// the totals.
class GridLayoutGroup : public LayoutGroup {
 public:
  // The numbers matter: the placing code takes value % 2 as right and value / 2 as lower, so
  // reordering these would mirror the grid wrongly.
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  // Inside this class the name hides the Axis() helper in Layout.cpp, so grid code reads x and y
  // directly.
  enum class Axis { Horizontal = 0, Vertical = 1 };
  // Flexible takes the column count from the width; the fixed modes hold one count and derive the
  // other from the number of children.
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
  Vector2 cellSize() const { return cellSize_; }
  void set_cellSize(Vector2 c) { cellSize_ = c; LayoutRebuilder::MarkLayoutForRebuild(nullptr); }
  Vector2 spacing() const { return spacing_; }
  void set_spacing(Vector2 s) { spacing_ = s; LayoutRebuilder::MarkLayoutForRebuild(nullptr); }
  Corner startCorner() const { return startCorner_; }
  void set_startCorner(Corner c) { startCorner_ = c; LayoutRebuilder::MarkLayoutForRebuild(nullptr); }
  Axis startAxis() const { return startAxis_; }
  void set_startAxis(Axis a) { startAxis_ = a; LayoutRebuilder::MarkLayoutForRebuild(nullptr); }
  Constraint constraint() const { return constraint_; }
  void set_constraint(Constraint c) { constraint_ = c; LayoutRebuilder::MarkLayoutForRebuild(nullptr); }
  int constraintCount() const { return constraintCount_; }
  // Values below 1 become 1 because the count is used as a divisor.
  void set_constraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; LayoutRebuilder::MarkLayoutForRebuild(nullptr); }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  // Sets cell sizes on both axes but leaves the cells at inset 0; the vertical call then moves
  // them into place, so both calls are needed, in this order.
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

 private:
  void SetCellsAlongAxis(int axis);
  Vector2 cellSize_{100, 100};
  Vector2 spacing_{0, 0};
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

// Each axis is independent, and an Unconstrained axis leaves the rect's size alone.
class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode horizontalFit() const { return fit_[0]; }
  void set_horizontalFit(FitMode m) { fit_[0] = m; LayoutRebuilder::MarkLayoutForRebuild(nullptr); }
  FitMode verticalFit() const { return fit_[1]; }
  void set_verticalFit(FitMode m) { fit_[1] = m; LayoutRebuilder::MarkLayoutForRebuild(nullptr); }
  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

 private:
  void Fit(int axis);
  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

// Overrides what other components on the same object report, one property at a time, or takes the
// object out of its parent group's layout altogether.
class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool ignoreLayout() const override { return ignoreLayout_; }
  void set_ignoreLayout(bool b) { ignoreLayout_ = b; LayoutRebuilder::MarkLayoutForRebuild(nullptr); }
  float minWidth() const override { return minW_; }
  void set_minWidth(float v) { minW_ = v; LayoutRebuilder::MarkLayoutForRebuild(nullptr); }
  float minHeight() const override { return minH_; }
  void set_minHeight(float v) { minH_ = v; LayoutRebuilder::MarkLayoutForRebuild(nullptr); }
  float preferredWidth() const override { return prefW_; }
  void set_preferredWidth(float v) { prefW_ = v; LayoutRebuilder::MarkLayoutForRebuild(nullptr); }
  float preferredHeight() const override { return prefH_; }
  void set_preferredHeight(float v) { prefH_ = v; LayoutRebuilder::MarkLayoutForRebuild(nullptr); }
  float flexibleWidth() const override { return flexW_; }
  void set_flexibleWidth(float v) { flexW_ = v; LayoutRebuilder::MarkLayoutForRebuild(nullptr); }
  float flexibleHeight() const override { return flexH_; }
  void set_flexibleHeight(float v) { flexH_ = v; LayoutRebuilder::MarkLayoutForRebuild(nullptr); }
  int layoutPriority() const override { return priority_; }
  void set_layoutPriority(int p) { priority_ = p; LayoutRebuilder::MarkLayoutForRebuild(nullptr); }

 private:
  bool ignoreLayout_ = false;
  // Below zero leaves the property to the other components, while 0 is a real value: minWidth 0 at
  // priority 1 hides a group's 120 at priority 0.
  float minW_ = -1, minH_ = -1, prefW_ = -1, prefH_ = -1, flexW_ = -1, flexH_ = -1;
  // One above the interface's default of 0, so values set here win over components that keep that
  // default. At equal priority the larger value would win, and this element could only raise a
  // size.
  int priority_ = 1;
};

}  // namespace engine
