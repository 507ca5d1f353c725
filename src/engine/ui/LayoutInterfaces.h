#pragma once
// What the layout pass asks of components: sizes per axis, and controllers that place rects.
#include "engine/RectTransform.h"

namespace engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  // Below zero: no opinion.
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// Controllers that place their children (layout groups), as against those that size themselves.
class ILayoutGroup : public ILayoutController {};
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

struct LayoutUtility {
  // axis 0 horizontal, 1 vertical; the highest-priority element's largest value, else the default.
  static float GetMinSize(RectTransform* rect, int axis);
  static float GetPreferredSize(RectTransform* rect, int axis);
  static float GetFlexibleSize(RectTransform* rect, int axis);
  static bool IgnoresLayout(RectTransform* r);
};

struct LayoutRebuilder {
  // Lays out the subtree of `rect` now.
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  // Something a layout reads changed (a size preference, a layout setting): the next canvas
  // update lays out again. Changes of the scene itself (objects, rects, moves) count already.
  static void MarkLayoutForRebuild(RectTransform*) { ++version_; }
  static unsigned long long version() { return version_; }

 private:
  static inline unsigned long long version_ = 1;
};

}  // namespace engine
