/*
 * Turns a scroll view into a pager by easing its horizontal position towards a target in every
 * update without a drag. OnCreate works out one normalised position per page and hooks the
 * buttons; OnDestroy unhooks them. The end of a drag and both buttons meet in GoTo, which sets the
 * target, the label and the page callback together. Page indices count from 0 inside, while the
 * label and the callback count from 1.
 */
#include "uiframework/ScrollViewListener.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Time.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/LOG.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<ScrollViewListener>("ScrollViewListener")
      .Field("normalSpeed", &ScrollViewListener::normalSpeed)
      .Field("highSpeed", &ScrollViewListener::highSpeed)
      .Field("pageCount", &ScrollViewListener::pageCount)
      .Field("listItem", &ScrollViewListener::listItem)
      .Field("sensitivity", &ScrollViewListener::sensitivity)
      .Field("nextPage", &ScrollViewListener::nextPage)
      .Field("prePage", &ScrollViewListener::prePage)
      .Field("pageNumber", &ScrollViewListener::pageNumber)
      .Field("onePageCount", &ScrollViewListener::onePageCount)
      .Field("descriptionUICtrl", &ScrollViewListener::descriptionUICtrl);
});
}  // namespace

void ScrollViewListener::OnCreate() {
  sRect = engine::Handle<engine::ScrollView>(GetComponent<engine::ScrollView>());
  const int children = listItem ? listItem->transform()->childCount() : 0;
  // Integer division drops an incomplete last page: 7 children at 2 a page make 3 pages, so the
  // last index is 2.
  pageIndex = static_cast<float>(children / std::max(pageCount, 1) - 1);
  // Page 0 is in the list from the start, so only the later ones are added: a last index of 2 adds
  // 0.5 and 1.
  if (children > 0)
    for (int b = 1; b <= static_cast<int>(pageIndex); ++b) listPageValue.push_back(static_cast<float>(b) / pageIndex);
  smooting = normalSpeed;
  ShowPageLabel(static_cast<int>(nowindex));
  Log::Info("按钮绑定");
  HookButtons(true);
}

void ScrollViewListener::OnDestroy() { HookButtons(false); }

void ScrollViewListener::HookButtons(bool add) {
  auto hook = [this, add](const engine::Handle<engine::Button>& b, void (ScrollViewListener::*fn)()) {
    if (!b) return;
    // Hooking and unhooking bind the same object and method, so the removal names the listener
    // that was added.
    auto d = engine::Action::Bind(this, fn);
    if (add) b->onClick += d;
    else b->onClick -= d;
  };
  hook(nextPage, &ScrollViewListener::BtnRightGo);
  hook(prePage, &ScrollViewListener::BtnLeftGo);
}

float ScrollViewListener::Position() const { return sRect ? sRect->horizontalNormalizedPosition() : 0.f; }

void ScrollViewListener::ShowPageLabel(int index) {
  if (pageNumber)
    pageNumber->set_text(std::to_string(index + 1) + "/" + std::to_string(static_cast<int>(pageIndex) + 1));
}

void ScrollViewListener::OnUpdate() {
  if (isDrag || !sRect) return;
  // Moves by a share of the remaining distance: at speed 5 and a frame of 0.02 s that is a tenth,
  // so the list slows as it nears the page.
  sRect->set_horizontalNormalizedPosition(
      engine::Mathf::Lerp(Position(), m_targetPos, engine::Time::deltaTime() * smooting));
}

void ScrollViewListener::OnBeginDrag(engine::PointerEventData&) {
  Log::Info("拖动开始");
  isDrag = true;
  beginDragPos = Position();
}

void ScrollViewListener::OnEndDrag(engine::PointerEventData&) {
  Log::Info("拖动结束");
  isDrag = false;
  // The scroll view's own glide would fight the ease onto the page.
  if (sRect) sRect->StopMovement();
  const float at = Position();
  // With pages at 0, 0.5 and 1, a drag from 0 to 0.12 is judged as 0.27 and lands on 0.5. An
  // unmoved list leans towards the lower positions.
  endDragPos = at > beginDragPos ? at + sensitivity : at - sensitivity;
  size_t best = 0;
  for (size_t i = 1; i < listPageValue.size(); ++i)
    if (std::fabs(listPageValue[i] - endDragPos) < std::fabs(listPageValue[best] - endDragPos)) best = i;
  GoTo(static_cast<int>(best));
}

// The buttons tell the label and the help screen too: otherwise the label and the page's video
// would stay on the page the player just left.
void ScrollViewListener::GoTo(int index) {
  // The buttons pass an index one beyond either end; the clamp keeps them on the first or last
  // page, with no wrap.
  const int last = std::max(0, static_cast<int>(listPageValue.size()) - 1);
  index = std::clamp(index, 0, last);
  nowindex = static_cast<float>(index);
  m_targetPos = listPageValue[static_cast<size_t>(index)];
  ShowPageLabel(index);
  if (descriptionUICtrl && showPosType) showPosType(*descriptionUICtrl, index + 1);
}

void ScrollViewListener::BtnRightGo() {
  Log::Info("nextBtn");
  GoTo(static_cast<int>(nowindex) + 1);
}

void ScrollViewListener::BtnLeftGo() {
  Log::Info("LastBtn");
  GoTo(static_cast<int>(nowindex) - 1);
}
