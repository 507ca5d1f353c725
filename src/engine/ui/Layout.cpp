/*
 * Measures and places the children of row, column and grid groups, and lets a fitter resize its
 * own rect. For each axis a Calculate call turns the children's sizes into stored totals, then the
 * matching SetLayout call combines those totals with the rect's present size to give insets and
 * sizes. The horizontal calculation also gathers the child list that the later steps share, so it
 * must run first. Child sizes are read through LayoutUtility, which sees a nested group's stored
 * totals, so inner groups must calculate before outer ones.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

namespace {
// The highest priority wins outright, and equal priorities share the largest value. An answer of
// 50 at priority 1 beats 80 at priority 0, but if both have the same priority the result is 80.
template <class F>
float LayoutProperty(RectTransform* rect, F get, float fallback) {
  if (!rect || !rect->gameObject()) return fallback;
  float result = fallback;
  int best = INT_MIN;
  for (auto& c : rect->gameObject()->components()) {
    auto* le = dynamic_cast<ILayoutElement*>(c.get());
    if (!le || !c->enabled() || c->destroyPending()) continue;
    if (auto* ig = dynamic_cast<ILayoutIgnorer*>(c.get()); ig && ig->ignoreLayout()) continue;
    float v = get(*le);
    // A negative answer is dropped before its priority counts, so a high-priority component with
    // no opinion does not hide a real value below it.
    if (v < 0) continue;
    int p = le->layoutPriority();
    if (p > best) {
      best = p;
      result = v;
    } else if (p == best) {
      result = std::max(result, v);
    }
  }
  return result;
}
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

float LayoutUtility::GetMinSize(RectTransform* r, int axis) {
  return axis == 0 ? LayoutProperty(r, [](ILayoutElement& e) { return e.minWidth(); }, 0)
                   : LayoutProperty(r, [](ILayoutElement& e) { return e.minHeight(); }, 0);
}
float LayoutUtility::GetPreferredSize(RectTransform* r, int axis) {
  float min = GetMinSize(r, axis);
  float pref = axis == 0 ? LayoutProperty(r, [](ILayoutElement& e) { return e.preferredWidth(); }, 0)
                         : LayoutProperty(r, [](ILayoutElement& e) { return e.preferredHeight(); }, 0);
  // Preferred is raised to the minimum, so a minimum of 60 with a preferred of 40 gives 60. The
  // min-to-preferred blend in SetChildrenAlongAxis relies on this order.
  return std::max(min, pref);
}
float LayoutUtility::GetFlexibleSize(RectTransform* r, int axis) {
  return axis == 0 ? LayoutProperty(r, [](ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                   : LayoutProperty(r, [](ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}
// One enabled ignorer that says yes is enough; a disabled one has no say. Unlike LayoutProperty,
// this does not check for null, so r and its game object must exist.
bool LayoutUtility::IgnoresLayout(RectTransform* r) {
  for (auto& c : r->gameObject()->components())
    if (auto* ig = dynamic_cast<ILayoutIgnorer*>(c.get()); ig && c->enabled() && ig->ignoreLayout()) return true;
  return false;
}

// ---- layout group base ----

void LayoutGroup::CalculateLayoutInputHorizontal() {
  children_.clear();
  for (Transform* t : transform()->children()) {
    auto* rt = dynamic_cast<RectTransform*>(t);
    // Skipped children take no slot and no spacing, so hiding one closes the gap at the next
    // calculation.
    if (!rt || !rt->gameObject()->activeInHierarchy() || rt->gameObject()->destroyPending()) continue;
    if (LayoutUtility::IgnoresLayout(rt)) continue;
    children_.push_back(rt);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float pref, float flex, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = pref;
  totalFlexible_[axis] = flex;
}

// Reads the anchor as row * 3 + column and returns 0, 0.5 or 1. Value 5 is column 2, row 1: 1
// across and 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment_);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// `required` leaves out the padding, which is added here. With width 200, padding 10 on both
// sides, 100 required and centre alignment, the surplus is 80 and the start is 10 + 40 = 50. A
// negative surplus is shared out the same way, so centred content that is too big spills over both
// edges.
float LayoutGroup::GetStartOffset(int axis, float required) const {
  float pad = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  float available = Axis(rectTransform()->rect().size(), axis);
  float surplus = available - (required + pad);
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

// Positions are insets from the left or top edge, so on axis 1 a larger pos is further down.
void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
  rect->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}
void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) {
  SetChildAlongAxis(rect, axis, pos, Axis(rect->rect().size(), axis));
}

// ---- horizontal and vertical ----

namespace {
// A child whose size is not controlled reports its current size as both minimum and preferred, so
// the blend between the two cannot change its slot.
void ChildSizes(RectTransform* child, int axis, bool control, bool expand, float& min, float& pref, float& flex) {
  if (!control) {
    min = pref = Axis(child->rect().size(), axis);
    flex = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    pref = LayoutUtility::GetPreferredSize(child, axis);
    flex = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // This also applies to uncontrolled children: their slot grows while their own size stays, and
  // alignment then places them inside it.
  if (expand) flex = std::max(flex, 1.f);
}
}  // namespace

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  // The base call fills children_, which CalcAlongAxis walks; swapped, the totals would come from
  // the previous pass.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float pad = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  float tMin = pad, tPref = pad, tFlex = 0;
  // True on the axis across the line of children: the vertical axis of a row, the horizontal axis
  // of a column. There the largest child decides; along the line the sizes add up.
  const bool other = isVertical ^ (axis == 1);
  for (RectTransform* c : children_) {
    float mn, pf, fl;
    ChildSizes(c, axis, control_[axis], forceExpand_[axis], mn, pf, fl);
    if (other) {
      tMin = std::max(mn + pad, tMin);
      tPref = std::max(pf + pad, tPref);
      tFlex = std::max(fl, tFlex);
    } else {
      tMin += mn + spacing_;
      tPref += pf + spacing_;
      tFlex += fl;
    }
  }
  // Spacing was added after each child, so one is taken back. Three children of 50 with spacing 10
  // and padding 20 give 20 + 180 - 10 = 190. With no children there is none to remove.
  if (!other && !children_.empty()) {
    tMin -= spacing_;
    tPref -= spacing_;
  }
  SetLayoutInputForAxis(tMin, std::max(tMin, tPref), tFlex, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const float size = Axis(rectTransform()->rect().size(), axis);
  const bool control = control_[axis];
  const bool expand = forceExpand_[axis];
  const float align = GetAlignmentOnAxis(axis);
  const bool other = isVertical ^ (axis == 1);
  const float pad = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  std::vector<RectTransform*>& order = order_;
  // The copy is what gets reversed, so children_ keeps the hierarchy order for the other axis and
  // for rectChildren().
  order.assign(children_.begin(), children_.end());
  if (reverse_) std::reverse(order.begin(), order.end());
  if (other) {
    const float inner = size - pad;
    for (RectTransform* c : order) {
      float mn, pf, fl;
      ChildSizes(c, axis, control, expand, mn, pf, fl);
      // A flexible child may fill the inner size, others stop at their preferred size, and no
      // child goes below its minimum, even if it overflows. The inner max keeps the upper bound
      // from falling under the lower one, which std::clamp requires.
      float required = std::clamp(inner, mn, std::max(mn, fl > 0 ? size : pf));
      float start = GetStartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(c, axis, start, required);
      } else {
        // Alignment takes effect once: an expanded slot fills the inner size, so the start offset
        // has no surplus and the child shifts here; otherwise the slot equals the child and this
        // shift is zero.
        float inCell = (required - Axis(c->rect().size(), axis)) * align;
        SetChildAlongAxis(c, axis, start + inCell);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
  float flexMul = 0;
  const float surplus = size - totalPreferred_[axis];
  // Spare room goes either to flexible children or, if there are none, to shifting the whole line
  // by the alignment. The stored total includes padding and GetStartOffset adds it again, hence
  // the subtraction.
  if (surplus > 0) {
    if (totalFlexible_[axis] == 0)
      pos = GetStartOffset(axis, totalPreferred_[axis] - pad);
    else
      flexMul = surplus / totalFlexible_[axis];
  }
  float lerp = 0;
  // Between the two totals all children shrink by the same fraction: minimum 100, preferred 200
  // and size 150 give 0.5. Below the minimum it stays 0 and the line overflows. The test avoids
  // dividing by zero when the totals are equal.
  if (totalMin_[axis] != totalPreferred_[axis])
    lerp = Mathf::Clamp01((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]));
  for (RectTransform* c : order) {
    float mn, pf, fl;
    ChildSizes(c, axis, control, expand, mn, pf, fl);
    // With 80 spare and flexible weights 1 and 3, flexMul is 20 and the children gain 20 and 60.
    float childSize = Mathf::Lerp(mn, pf, lerp) + fl * flexMul;
    if (control) {
      SetChildAlongAxis(c, axis, pos, childSize);
    } else {
      float inCell = (childSize - Axis(c->rect().size(), axis)) * align;
      SetChildAlongAxis(c, axis, pos + inCell);
    }
    pos += childSize + spacing_;
  }
}

// ---- grid ----

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int n = static_cast<int>(children_.size());
  int minCols = 1, prefCols = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    minCols = prefCols = constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    // Division rounded up: 7 children in 3 rows need 3 columns. The setter keeps the count at 1 or
    // more, so the divisor is not zero.
    minCols = prefCols = (n + constraintCount_ - 1) / constraintCount_;
  } else {
    // Aims for a roughly square block: 5 children prefer 3 columns, while the minimum stays at
    // one.
    prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  }
  float pad = static_cast<float>(padding_.horizontal());
  SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * minCols - spacing_.x,
                        pad + (cellSize_.x + spacing_.x) * prefCols - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int n = static_cast<int>(children_.size());
  int minRows;
  if (constraint_ == Constraint::FixedColumnCount) {
    minRows = (n + constraintCount_ - 1) / constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    minRows = constraintCount_;
  } else {
    // The row count depends on the width the rect has now, so the horizontal layout must be
    // applied before this runs.
    float width = rectTransform()->rect().width;
    // The last column has no spacing after it, so one spacing is added before dividing: width 320,
    // cells of 100 and spacing 10 give 330 / 110 = 3 columns, not 2. The small extra absorbs float
    // rounding at an exact fit.
    int cols = std::max(1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) /
                                                       (cellSize_.x + spacing_.x))));
    minRows = (n + cols - 1) / cols;
  }
  float pad = static_cast<float>(padding_.vertical());
  float h = pad + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
  SetLayoutInputForAxis(h, h, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const int n = static_cast<int>(children_.size());
  if (axis == 0) {
    // The horizontal step only gives the cells their size, at inset 0. Real positions depend on
    // both width and height, so they wait for the vertical step.
    for (RectTransform* c : children_) {
      SetChildAlongAxis(c, 0, 0, cellSize_.x);
      SetChildAlongAxis(c, 1, 0, cellSize_.y);
    }
    return;
  }
  // The clamps below use n as an upper bound with 1 as the lower, so n must be at least 1.
  if (n == 0) return;
  Vector2 size = rectTransform()->rect().size();
  int cx = 1, cy = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cx = constraintCount_;
    cy = (n + cx - 1) / cx;
  } else if (constraint_ == Constraint::FixedRowCount) {
    cy = constraintCount_;
    cx = (n + cy - 1) / cy;
  } else {
    cx = cellSize_.x + spacing_.x <= 0 ? INT_MAX
         : std::max(1, static_cast<int>(std::floor((size.x - padding_.horizontal() + spacing_.x + 0.001f) / (cellSize_.x + spacing_.x))));
    cy = cellSize_.y + spacing_.y <= 0 ? INT_MAX
         : std::max(1, static_cast<int>(std::floor((size.y - padding_.vertical() + spacing_.y + 0.001f) / (cellSize_.y + spacing_.y))));
  }
  // The low bit of the corner means right and the next one means lower, so LowerRight, 3, mirrors
  // both axes.
  const int cornerX = static_cast<int>(startCorner_) % 2, cornerY = static_cast<int>(startCorner_) / 2;
  int perMain, ax, ay;
  if (startAxis_ == Axis::Horizontal) {
    perMain = cx;
    // The block is cut down to what the children need before it is aligned: 5 children with room
    // for 3 columns and 4 rows count as 3 by 2.
    ax = std::clamp(cx, 1, n);
    ay = std::clamp(cy, 1, (n + perMain - 1) / perMain);
  } else {
    perMain = cy;
    ay = std::clamp(cy, 1, n);
    ax = std::clamp(cx, 1, (n + perMain - 1) / perMain);
  }
  Vector2 req{ax * cellSize_.x + (ax - 1) * spacing_.x, ay * cellSize_.y + (ay - 1) * spacing_.y};
  Vector2 start{GetStartOffset(0, req.x), GetStartOffset(1, req.y)};
  for (int i = 0; i < n; ++i) {
    // Filling rows of 3, child 3 lands at column 0, row 1; a right-hand start corner mirrors it to
    // column 2.
    int px = startAxis_ == Axis::Horizontal ? i % perMain : i / perMain;
    int py = startAxis_ == Axis::Horizontal ? i / perMain : i % perMain;
    if (cornerX == 1) px = ax - 1 - px;
    if (cornerY == 1) py = ay - 1 - py;
    RectTransform* c = children_[static_cast<size_t>(i)];
    SetChildAlongAxis(c, 0, start.x + (cellSize_.x + spacing_.x) * px, cellSize_.x);
    SetChildAlongAxis(c, 1, start.y + (cellSize_.y + spacing_.y) * py, cellSize_.y);
  }
}

// ---- fitter ----

void ContentSizeFitter::Fit(int axis) {
  // The size comes from the components on this same object, such as a layout group's stored
  // totals, so that axis must be calculated first. A group here places its children by the rect
  // size it finds, so it needs to run after the fit to use the new size.
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt || fit_[axis] == FitMode::Unconstrained) return;
  float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
  rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
