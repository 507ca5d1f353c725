#include "uiframework/ScrollViewListener.h"

#include <algorithm>
#include <cmath>

#include "engine/RectTransform.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollView.h"
#include "game/screens/DescriptionUICtrl.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<ScrollViewListener>("ScrollViewListener")
      .Field("descriptionUI", &ScrollViewListener::descriptionUI)
      .Field("snapSeconds", &ScrollViewListener::snapSeconds);
});

struct Pages {
  engine::RectTransform* content = nullptr;
  float width = 0;
  int count = 0;
};

Pages PagesOf(const engine::ScrollView* view) {
  Pages p;
  if (!view || !view->content()) return p;
  p.content = view->content();
  p.count = p.content->childCount();
  if (p.count > 0) p.width = p.content->rect().width / static_cast<float>(p.count);
  return p;
}
}  // namespace

int ScrollViewListener::NearestPage() const {
  const Pages p = PagesOf(gameObject()->GetComponent<engine::ScrollView>());
  if (p.count == 0 || p.width <= 0) return 0;
  const int index = static_cast<int>(std::lround(-p.content->anchoredPosition().x / p.width));
  return std::clamp(index, 0, p.count - 1) + 1;
}

void ScrollViewListener::SnapTo(int page) {
  auto* view = gameObject()->GetComponent<engine::ScrollView>();
  const Pages p = PagesOf(view);
  if (page < 1 || page > p.count) return;
  view->StopMovement();
  engine::Tweens::KillTarget(p.content);
  engine::Tweens::MoveAnchoredX(p.content, -p.width * static_cast<float>(page - 1), snapSeconds);
  if (descriptionUI) descriptionUI->ShowPosType(page);
}

// A settle still running would pull the list away from the finger.
void ScrollViewListener::OnBeginDrag(engine::PointerEventData&) {
  const Pages p = PagesOf(gameObject()->GetComponent<engine::ScrollView>());
  if (p.content) engine::Tweens::KillTarget(p.content);
}

void ScrollViewListener::OnEndDrag(engine::PointerEventData&) { SnapTo(NearestPage()); }
