/*
 * Declares the view and the bars that can be tied to it. The view reaches content, viewport and
 * bars through handles, and its plain settings are just stored, taking effect with the next input
 * event or late update. Normalized positions are applied at once. A bar's change reaches the view
 * through its onValueChanged, and the view writes back without notifying.
 */
#pragma once
// Scroll views (content dragged inside a viewport, with inertia and elastic edges) and scroll bars.
#include "engine/Delegate.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Scrollbar;

class ScrollView : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  // Unrestricted knows no edges, Elastic lets the content pass an edge and springs it back,
  // Clamped holds it there.
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  RectTransform* content() const { return content_.get(); }
  void set_content(RectTransform* c) { content_ = Handle<RectTransform>(c); }
  RectTransform* viewport() const { return viewport_.get(); }
  void set_viewport(RectTransform* v) { viewport_ = Handle<RectTransform>(v); }
  bool horizontal() const { return horizontal_; }
  void set_horizontal(bool h) { horizontal_ = h; }
  bool vertical() const { return vertical_; }
  void set_vertical(bool v) { vertical_ = v; }
  MovementType movementType() const { return movementType_; }
  void set_movementType(MovementType m) { movementType_ = m; }
  float elasticity() const { return elasticity_; }
  void set_elasticity(float e) { elasticity_ = e; }
  bool inertia() const { return inertia_; }
  void set_inertia(bool i) { inertia_ = i; }
  float decelerationRate() const { return decelerationRate_; }
  void set_decelerationRate(float d) { decelerationRate_ = d; }
  // Reference pixels one mouse-wheel notch moves the content, before scrollSensitivity.
  static constexpr float kWheelNotch = 120;
  float scrollSensitivity() const { return scrollSensitivity_; }
  void set_scrollSensitivity(float s) { scrollSensitivity_ = s; }
  Vector2 velocity() const { return velocity_; }
  // In units per second. With inertia on, the late update carries the content on until the speed
  // on an axis falls below 1.
  void set_velocity(Vector2 v) { velocity_ = v; }
  Scrollbar* horizontalScrollbar() const;
  void set_horizontalScrollbar(Scrollbar* s);
  Scrollbar* verticalScrollbar() const;
  void set_verticalScrollbar(Scrollbar* s);

  // 0 at the left / bottom edge of the content, 1 at the right / top.
  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  float horizontalNormalizedPosition() const;
  // Not clamped: a value outside 0 to 1 puts the content past its edge, and a later update brings
  // it back if that axis scrolls and the movement is not Unrestricted.
  void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  float verticalNormalizedPosition() const;
  void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
  void StopMovement() { velocity_ = {}; }

  // Called from the late update with the normalized position, so several moves within one frame
  // give one call.
  MulticastDelegate<void(Vector2)> onValueChanged;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  void OnLateUpdate() override;
  void OnEnable() override;
  void OnStart() override;

 protected:
  RectTransform* viewRect() const;
  // Content bounds in the viewport's space, and how far they stand outside it.
  Rect ContentBounds() const;
  Vector2 CalculateOffset(Vector2 delta) const;
  // Drag, wheel and late update move the content through here, so an override sees those moves.
  // SetNormalizedPosition writes to the content directly and passes it by.
  virtual void SetContentAnchoredPosition(Vector2 p);
  void SetNormalizedPosition(float v, int axis);
  void UpdateScrollbars();

  Handle<RectTransform> content_;
  Handle<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  // Smoothing time in seconds for the spring back to an edge; smaller is quicker.
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 1;
  Vector2 velocity_;
  bool dragging_ = false;
  // Pointer in view space and content position at the start of the drag; OnDrag needs the two as a
  // pair.
  Vector2 pointerStartLocal_;
  Vector2 contentStartPosition_;
  // Where the content stood at the end of the last late update.
  Vector2 prevPosition_;
  bool hasPrev_ = false;
  Handle<Scrollbar> hbar_;
  Handle<Scrollbar> vbar_;
  bool updatingBars_ = false;

 private:
  void OnHBar(float v) { if (!updatingBars_) SetNormalizedPosition(v, 0); }
  void OnVBar(float v) { if (!updatingBars_) SetNormalizedPosition(v, 1); }
};

// A handle that slides along its parent rect. Value and size are both clamped to 0 to 1, and the
// bar knows nothing of the view: it also works alone, with other listeners.
class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
  RectTransform* handleRect() const { return handle_.get(); }
  void set_handleRect(RectTransform* r) { handle_ = Handle<RectTransform>(r); UpdateVisuals(); }
  Direction direction() const { return direction_; }
  void set_direction(Direction d) { direction_ = d; UpdateVisuals(); }
  float value() const;
  void set_value(float v) { Set(v, true); }
  // For an owner that mirrors its own state into the bar: the handle moves, but no listener is
  // called.
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  void set_size(float s) { size_ = Mathf::Clamp01(s); UpdateVisuals(); }
  int numberOfSteps() const { return steps_; }
  // From 2 up, value() snaps to that many positions; below that it is continuous.
  void set_numberOfSteps(int n) { steps_ = n; }
  MulticastDelegate<void(float)> onValueChanged;

  // Drops the movement threshold, so that the handle follows small moves too.
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEnable() override;

 private:
  // 0 is x and 1 is y, as the axis helpers expect.
  int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
  // True where value 0 lies at the right or top, against the direction in which x and y grow.
  bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(PointerEventData& e);
  Handle<RectTransform> handle_;
  Direction direction_ = Direction::LeftToRight;
  // Kept unsnapped; value() applies the steps when read.
  float value_ = 0;
  float size_ = 0.2f;
  int steps_ = 0;
  // From the handle's centre to the point where it was grabbed, along both axes.
  Vector2 offset_;
};

}  // namespace engine
