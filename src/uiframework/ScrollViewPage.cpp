/*
 * Snaps a horizontal scroll view to evenly spaced pages. A drag switches canAbsorb off, its end
 * picks an index and a target position, and OnLateUpdate then pulls the view to that target. The
 * index and the target are separate state: set_Index clamps and notifies listeners, AimAt moves
 * the target, and the move methods call them in that order.
 */
#include "uiframework/ScrollViewPage.h"

#include <cmath>

#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/templates/TypeRegistry.h"
#include "uiframework/UIDoubleScrollRect.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  using S = engine::ScrollView;
  using P = ScrollViewPage;
  // The scroll view's own settings under the same names, then the page settings.
  r.Register<ScrollViewPage>("ScrollViewPage")
      .Property("content", [](const P& s) { return engine::Handle<engine::RectTransform>(s.content()); },
                [](P& s, engine::Handle<engine::RectTransform> h) { s.set_content(h.get()); })
      .Property("viewport", [](const P& s) { return engine::Handle<engine::RectTransform>(s.viewport()); },
                [](P& s, engine::Handle<engine::RectTransform> h) { s.set_viewport(h.get()); })
      .Property("horizontal", &S::horizontal, &S::set_horizontal)
      .Property("vertical", &S::vertical, &S::set_vertical)
      .Property("inertia", &S::inertia, &S::set_inertia)
      .EnumProperty("movementType", &S::movementType, &S::set_movementType,
                    {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}})
      .Property("elasticity", &S::elasticity, &S::set_elasticity)
      .Field("hasPrefabChild", &P::hasPrefabChild);
});
}  // namespace

// With hasPrefabChild set, one child of the content is not counted as a page.
int ScrollViewPage::GetCount() const {
  if (!content()) return 0;
  const int n = content()->childCount();
  return hasPrefabChild ? std::max(0, n - 1) : n;
}

// The distance between neighbouring pages in normalised position: five pages lie 0.25 apart. One
// page is handled apart to avoid dividing by zero.
float ScrollViewPage::CalcPerNormalPositionLength() const {
  const int n = GetCount();
  if (n <= 0) return 0;
  if (n == 1) return 1;
  return 1.f / static_cast<float>(n - 1);
}

void ScrollViewPage::set_Index(int value) {
  const int n = GetCount();
  const int v = n <= 0 ? 0 : std::clamp(value, 0, n - 1);
  // Listeners hear of real changes only, and m_index is already new when they run. The target
  // position is not touched here.
  if (v == m_index) return;
  m_index = v;
  onPageIndexChange(v);
}

void ScrollViewPage::OnStart() {
  ScrollView::OnStart();
  canAbsorb = true;
}

void ScrollViewPage::OnDrag(engine::PointerEventData& e) {
  ScrollView::OnDrag(e);
  canAbsorb = false;
  // The last step is kept because the event that ends the drag may carry almost no movement of its
  // own.
  m_scrollDelta = e.delta;
  lastScrollTime = engine::Time::time();
}

void ScrollViewPage::AimAt(int index) {
  closestHorizontalNormalPosition = engine::Mathf::Clamp01(CalcPerNormalPositionLength() * static_cast<float>(index));
}

void ScrollViewPage::OnEndDrag(engine::PointerEventData& e) {
  // Without an OnDrag since the last end there is nothing to settle, so the index and target stay.
  if (canAbsorb) return;
  ScrollView::OnEndDrag(e);
  // Leftover speed would carry the view on while OnLateUpdate pulls it to the page.
  set_velocity({});
  engine::Vector2 step = e.delta;
  // A finger lifted within 0.25 s of its last movement still counts as a swipe; after a longer
  // rest the nearest page is chosen.
  if (step.magnitude() < 0.1f && engine::Time::time() - lastScrollTime < 0.25f) step = m_scrollDelta;
  if (step.magnitude() > 0.1f && UIDoubleScrollRect::IsSideways(step)) {
    // Content dragged to the right uncovers the previous page. At either end set_Index clamps, so
    // the aim uses m_index, not the requested page.
    set_Index(step.x > 0 ? m_index - 1 : m_index + 1);
    AimAt(m_index);
  } else {
    const int n = GetCount();
    const float stepLength = CalcPerNormalPositionLength(), at = horizontalNormalizedPosition();
    int best = 0;
    for (int i = 1; i < n; ++i) {
      const float d = std::fabs(stepLength * static_cast<float>(i) - at);
      const float bestD = std::fabs(stepLength * static_cast<float>(best) - at);
      // The earlier page wins a tie, except that the last page wins against its neighbour.
      if (d < bestD || (d == bestD && i == n - 1)) best = i;
    }
    set_Index(best);
    AimAt(best);
  }
  canAbsorb = true;
}

void ScrollViewPage::OnLateUpdate() {
  ScrollView::OnLateUpdate();
  if (GetCount() <= 0 || !canAbsorb) return;
  const float at = horizontalNormalizedPosition();
  // Covers 35% of the remaining distance per frame whatever the frame time: a gap of 0.1 becomes
  // 0.065, then about 0.042.
  if (at != closestHorizontalNormalPosition)
    set_horizontalNormalizedPosition(at + (closestHorizontalNormalPosition - at) * 0.35f);
}

void ScrollViewPage::MoveToNext() {
  // Wraps from the last page to the first.
  set_Index(m_index + 1 >= GetCount() ? 0 : m_index + 1);
  AimAt(m_index);
}

void ScrollViewPage::MoveToL() {
  // Wraps from the first page to the last; without pages the -1 passed on is clamped to 0.
  set_Index(m_index - 1 < 0 ? GetCount() - 1 : m_index - 1);
  AimAt(m_index);
}

void ScrollViewPage::MoveToIndex(int vIndex) {
  const int last = GetCount() - 1;
  // Only the upper end is limited here. A negative index becomes page 0 in set_Index and position
  // 0 in AimAt.
  if (vIndex > last) vIndex = last;
  set_Index(vIndex);
  AimAt(vIndex);
}
