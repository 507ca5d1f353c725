/*
 * Turns queued pointer events into handler calls on scene objects. Each event updates its
 * pointer's data, is raycast against the enabled raycasters, and then drives hover, press, drag or
 * release with the frontmost hit. Finger state, the queue and the lists of raycasters and event
 * systems are shared by the whole program, while press, drag and hover state belongs to one event
 * system. Handlers may destroy or disable objects, so targets are kept as handles and read again
 * after calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
std::vector<Handle<EventSystem>>& Systems() {
  static std::vector<Handle<EventSystem>> v;
  return v;
}
std::vector<Handle<BaseRaycaster>>& Raycasters() {
  static std::vector<Handle<BaseRaycaster>> v;
  return v;
}
// Kept per pointer id: a touch's entry is erased on its up, while a mouse button's entry stays and
// so keeps the last position.
struct FingerState {
  Vector2 position;
  bool down = false;
};
std::map<int, FingerState>& Fingers() {
  static std::map<int, FingerState> f;
  return f;
}
}  // namespace

// The camera is asked of the raycaster at call time, not stored with the hit. Null means either no
// living raycaster or one without a camera, as for an overlay canvas.
Camera* PointerEventData::enterEventCamera() const {
  return pointerCurrentRaycast.module ? pointerCurrentRaycast.module.get()->eventCamera() : nullptr;
}
Camera* PointerEventData::pressEventCamera() const {
  return pointerPressRaycast.module ? pointerPressRaycast.module.get()->eventCamera() : nullptr;
}

bool ExecuteEvents::Usable(Component* c) {
  if (c->destroyPending() || !c->gameObject()->activeInHierarchy()) return false;
  return c->enabled();
}

void ExecuteEvents::Guarded(Component* c, const std::function<void()>& fn) {
  Engine::Get().Guard(c, "pointer event", fn);
}

// ---- raycasters ----

void BaseRaycaster::OnEnable() {
  auto& v = Raycasters();
  Handle<BaseRaycaster> h(this);
  // The search keeps a raycaster that is enabled twice from being listed twice, which would double
  // its hits.
  if (std::find(v.begin(), v.end(), h) == v.end()) v.push_back(h);
}
void BaseRaycaster::OnDisable() { std::erase(Raycasters(), Handle<BaseRaycaster>(this)); }

std::vector<BaseRaycaster*> BaseRaycaster::All() {
  auto& v = Raycasters();
  std::erase_if(v, [](const Handle<BaseRaycaster>& h) { return !h.alive(); });
  std::vector<BaseRaycaster*> out;
  for (auto& h : v)
    if (h.get()->isActiveAndEnabled()) out.push_back(h.get());
  return out;
}

Canvas* GraphicRaycaster::canvas() {
  // The handle is a cache: the component lookup runs again only while it holds no living canvas.
  if (Canvas* c = canvas_.get()) return c;
  canvas_ = Handle<Canvas>(GetComponent<Canvas>());
  return canvas_.get();
}

Camera* GraphicRaycaster::eventCamera() {
  Canvas* c = canvas();
  return c ? c->eventCamera() : nullptr;
}

int GraphicRaycaster::sortOrderPriority() {
  Canvas* c = canvas();
  if (c && c->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay) return c->effectiveSortingOrder();
  return BaseRaycaster::sortOrderPriority();
}
int GraphicRaycaster::renderOrderPriority() {
  Canvas* c = canvas();
  if (c && c->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay) return c->renderOrder();
  return BaseRaycaster::renderOrderPriority();
}

void GraphicRaycaster::StockRaycast(Vector2 sp, std::vector<Graphic*>& hits) {
  hits.clear();
  Canvas* c = canvas();
  if (!c) return;
  Camera* cam = eventCamera();
  for (const Handle<Graphic>& h : c->graphics()) {
    Graphic* g = h.get();
    // A depth of -1 keeps a graphic out of the hit test, as do a cleared raycast target and a
    // disabled or inactive component. The cheaper rectangle test then runs before the graphic's
    // own Raycast.
    if (!g || g->depth() == -1 || !g->raycastTarget() || !g->isActiveAndEnabled()) continue;
    if (!RectTransformUtility::RectangleContainsScreenPoint(g->rectTransform(), sp, cam)) continue;
    if (!g->Raycast(sp, cam)) continue;
    hits.push_back(g);
  }
  // Highest depth first; the stable sort leaves graphics of equal depth in the canvas's order.
  std::stable_sort(hits.begin(), hits.end(), [](Graphic* a, Graphic* b) { return a->depth() > b->depth(); });
}

void GraphicRaycaster::AppendResults(const std::vector<Graphic*>& hits, PointerEventData& e,
                                     std::vector<RaycastResult>& results, float hitDistance) {
  Canvas* c = canvas();
  if (!c) return;
  Camera* cam = eventCamera();
  Ray ray = RectTransformUtility::ScreenPointToRay(cam, e.position);
  const bool overlay = !cam || c->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
  for (Graphic* g : hits) {
    Transform* t = g->transform();
    Vector3 fwd = t->rotation() * Vector3::forward();
    if (ignoreReversed_) {
      // Without a camera the view direction is world forward. A graphic turned half way round
      // gives a dot product of -1 and is dropped; one seen exactly edge-on gives 0 and is dropped
      // too.
      Vector3 camFwd = cam ? cam->transform()->rotation() * Vector3::forward() : Vector3::forward();
      if (Vector3::Dot(camFwd, fwd) <= 0) continue;
    }
    float distance = 0;
    if (!overlay) {
      float denom = Vector3::Dot(fwd, ray.direction);
      // Distance along the ray to the graphic's plane. With forward and ray both (0,0,1), the
      // graphic at z 100 and the origin at z 0, it is 100 / 1 = 100. A ray parallel to the plane
      // would divide by zero, so it counts as 0; a negative result lies behind the origin and is
      // skipped.
      distance = denom != 0 ? Vector3::Dot(fwd, t->position() - ray.origin) / denom : 0;
      if (distance < 0) continue;
    }
    if (distance >= hitDistance) continue;
    RaycastResult r;
    r.gameObject = Handle<GameObject>(g->gameObject());
    r.module = Handle<BaseRaycaster>(this);
    r.distance = distance;
    // The list is shared by the raycasters of one pass, so the index is the place across all of
    // them and serves as the comparer's last tie-break.
    r.index = static_cast<float>(results.size());
    r.depth = g->depth();
    r.sortingLayer = c->effectiveSortingLayer();
    r.sortingOrder = c->effectiveSortingOrder();
    results.push_back(r);
  }
}

void GraphicRaycaster::Raycast(PointerEventData& e, std::vector<RaycastResult>& results) {
  Canvas* c = canvas();
  if (!c || !c->isActiveAndEnabled()) return;
  Camera* cam = eventCamera();
  Vector2 p = e.position;
  if (cam) {
    Vector3 vp = cam->ScreenToViewportPoint({p.x, p.y, 0});
    // Points outside the camera's viewport hit nothing; the edges 0 and 1 still count as inside.
    // The branch below applies the same rule to the screen in pixels.
    if (vp.x < 0 || vp.x > 1 || vp.y < 0 || vp.y > 1) return;
  } else if (p.x < 0 || p.y < 0 || p.x > static_cast<float>(Screen::width) || p.y > static_cast<float>(Screen::height)) {
    return;
  }
  std::vector<Graphic*> hits;
  StockRaycast(p, hits);
  AppendResults(hits, e, results);
}

// ---- event system ----

EventSystem* EventSystem::current() {
  auto& v = Systems();
  std::erase_if(v, [](const Handle<EventSystem>& h) { return !h.alive(); });
  // Walks backwards so that the most recently enabled event system wins; if it goes away, the one
  // before it takes over.
  for (auto it = v.rbegin(); it != v.rend(); ++it)
    if (it->get()->isActiveAndEnabled()) return it->get();
  return nullptr;
}

void EventSystem::OnEnable() {
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    UiSystem::Get().Install();
    // Hooked once for the whole program. The hook looks up the current event system every frame,
    // so it outlives any single one. With none active the queue is emptied, or old events would
    // all fire once one appears.
    Engine::Get().AddHook(FramePhase::Input, [] {
      if (EventSystem* es = EventSystem::current()) es->Process();
      else PointerInput::queue().clear();
    });
  }
  Systems().push_back(Handle<EventSystem>(this));
}
void EventSystem::OnDisable() { std::erase(Systems(), Handle<EventSystem>(this)); }

bool EventSystem::RaycastComparer(const RaycastResult& a, const RaycastResult& b) {
  BaseRaycaster* ma = a.module.get();
  BaseRaycaster* mb = b.module.get();
  Canvas* rootA = nullptr;
  Canvas* rootB = nullptr;
  // Hits from different raycasters compare by camera first: one without a camera lies in front of
  // one with a camera, then the higher camera depth wins.
  if (ma && mb && ma != mb) {
    Camera* ca = ma->eventCamera();
    Camera* cb = mb->eventCamera();
    bool overlayA = ca == nullptr, overlayB = cb == nullptr;
    if (overlayA != overlayB) return overlayA;
    if (ca && cb && ca->depth() != cb->depth()) return ca->depth() > cb->depth();
  }
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  if (auto* ga = dynamic_cast<GraphicRaycaster*>(ma)) rootA = ga->canvas() ? ga->canvas()->rootCanvas() : nullptr;
  if (auto* gb = dynamic_cast<GraphicRaycaster*>(mb)) rootB = gb->canvas() ? gb->canvas()->rootCanvas() : nullptr;
  // Depths compare only within one raycaster or under one root canvas; otherwise the hits go on to
  // distance, nearest first, and then to index.
  if (a.depth != b.depth && (ma == mb || (rootA && rootA == rootB))) return a.depth > b.depth;
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.index < b.index;
}

void EventSystem::RaycastAll(PointerEventData& e, std::vector<RaycastResult>& results) {
  results.clear();
  for (BaseRaycaster* r : BaseRaycaster::All()) {
    Handle<BaseRaycaster> h(r);
    Engine::Get().Guard(r, "Raycast", [&] { r->Raycast(e, results); });
    (void)h;
  }
  std::stable_sort(results.begin(), results.end(), RaycastComparer);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second->pointerEnter.alive();
}

// Creates the pointer's data on first use. Ids -2 and -3 become the right and middle buttons; all
// others, fingers included, act as the left one.
PointerEventData& EventSystem::Data(int id) {
  auto& p = pointers_[id];
  if (!p) {
    p = std::make_unique<PointerEventData>();
    p->pointerId = id;
    p->button = id == -2 ? PointerEventData::InputButton::Right
                         : id == -3 ? PointerEventData::InputButton::Middle : PointerEventData::InputButton::Left;
  }
  return *p;
}

void EventSystem::Process() {
  auto& q = PointerInput::queue();
  // Even an empty deque allocates; a frame without input makes none.
  if (q.empty()) return;
  // Events queued by handlers run in the next frame.
  std::deque<PointerInputEvent> now;
  // Swapping leaves the shared queue empty before any handler runs, so pushes made meanwhile do
  // not disturb this loop.
  now.swap(q);
  for (const PointerInputEvent& ev : now) HandleEvent(ev);
}

void EventSystem::HandleEvent(const PointerInputEvent& ev) {
  FingerState& fs = Fingers()[ev.pointerId];
  const bool isTouch = ev.pointerId >= 0;
  PointerEventData& d = Data(ev.pointerId);
  d.Reset();
  // A new touch has no earlier position, so its delta is zero. Without this, a first touch at
  // (300,400) would report a move of (300,400) from the default origin. The delta must be taken
  // before the position is overwritten.
  d.delta = ev.kind == PointerInputEvent::Kind::Down && !fs.down && isTouch ? Vector2{} : ev.position - d.position;
  d.position = ev.position;
  d.scrollDelta = ev.scroll;
  fs.position = ev.position;
  std::vector<RaycastResult> results;
  RaycastAll(d, results);
  d.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
  GameObject* over = d.pointerCurrentRaycast.gameObject.get();
  switch (ev.kind) {
    case PointerInputEvent::Kind::Down:
      // A second down without an up first ends the old press, using the hit at the new position.
      if (fs.down) Release(d, isTouch);
      fs.down = true;
      HandleEnterExit(d, over);
      Press(d);
      break;
    case PointerInputEvent::Kind::Move:
      // A mouse hovers without a button held, a touch only while it is down.
      if (!isTouch || fs.down) HandleEnterExit(d, over);
      if (fs.down) ProcessDrag(d);
      break;
    case PointerInputEvent::Kind::Up:
      if (!fs.down) break;
      // The last movement counts as drag before the release. With a threshold of 10, down at
      // (100,100) and up at (115,100) starts a drag here, even if no move event came between.
      ProcessDrag(d);
      fs.down = false;
      Release(d, isTouch);
      if (isTouch) {
        // A lifted finger hovers over nothing, so it leaves every object before its data is
        // erased. The erase comes last because d and fs refer into these maps.
        HandleEnterExit(d, nullptr);
        pointers_.erase(ev.pointerId);
        Fingers().erase(ev.pointerId);
      } else {
        HandleEnterExit(d, over);
      }
      break;
    case PointerInputEvent::Kind::Scroll:
      if (GameObject* h = ExecuteEvents::GetEventHandler<IScrollHandler>(over))
        ExecuteEvents::Execute<IScrollHandler>(h, [&](IScrollHandler& x) { x.OnScroll(d); });
      break;
  }
}

void EventSystem::Press(PointerEventData& d) {
  GameObject* go = d.pointerCurrentRaycast.gameObject.get();
  d.eligibleForClick = true;
  d.delta = {};
  d.dragging = false;
  d.useDragThreshold = true;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  // The press goes to the nearest object taking the down event, or failing that the nearest one
  // taking clicks. A button that handles only clicks can therefore still be pressed.
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(go, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go);
  float now = Time::unscaledTime();
  // Counts quick presses of one object. Presses at 10.0, 10.2 and 10.6 seconds, each released in
  // between, give 1, 2 and 1, since the last gap is over 0.3. The object must match the one stored
  // by the previous Release.
  if (pressed && pressed == d.lastPress.get() && now - d.clickTime < 0.3f)
    ++d.clickCount;
  else
    d.clickCount = 1;
  d.clickTime = now;
  d.pointerPress = Handle<GameObject>(pressed);
  d.rawPointerPress = Handle<GameObject>(go);
  GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(go);
  d.pointerDrag = Handle<GameObject>(drag);
  // Sent before any movement, so the handler can clear useDragThreshold and have the drag begin
  // with the first move.
  if (drag)
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Release(PointerEventData& d, bool) {
  GameObject* over = d.pointerCurrentRaycast.gameObject.get();
  GameObject* press = d.pointerPress.get();
  if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // Read again because OnPointerUp may have destroyed the pressed object.
  press = d.pointerPress.get();
  // A click needs press and release to lead to the same handler. Releasing over a button's child
  // label still clicks, as the search climbs to the button. A drop is sent only when no click is.
  if (press && press == clickHandler && d.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  } else if (d.pointerDrag.alive() && d.dragging) {
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(d); });
  }
  d.eligibleForClick = false;
  // Null when a drag has already ended the press, so the next press starts counting from 1 again.
  d.lastPress = d.pointerPress;
  d.pointerPress.reset();
  d.rawPointerPress.reset();
  // The end of the drag comes after the drop, so OnDrop still sees the dragged object in the event
  // data.
  if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  d.dragging = false;
  d.pointerDrag.reset();
}

void EventSystem::ProcessDrag(PointerEventData& d) {
  GameObject* drag = d.pointerDrag.get();
  if (!drag || !d.IsPointerMoving()) return;
  if (!d.dragging) {
    Vector2 moved = d.pressPosition - d.position;
    float t = static_cast<float>(dragThreshold_);
    // Compares squared lengths, measured from the press position so that slow moves add up. With a
    // threshold of 10, a move of (6,8) gives 36 + 64 = 100 and starts the drag; (6,7) gives 85 and
    // does not.
    if (!d.useDragThreshold || moved.x * moved.x + moved.y * moved.y >= t * t) {
      ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
      d.dragging = true;
    }
  }
  if (!d.dragging) return;
  // A drag ends the press only when another object handles the drag; a control that takes both
  // (a button inside a scroll view that scrolls itself) keeps its click.
  if (GameObject* press = d.pointerPress.get(); press && press != d.pointerDrag.get()) {
    // The pressed object gets its up event now. Clearing pointerPress afterwards keeps Release
    // from sending a second one or a click.
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    d.eligibleForClick = false;
    d.pointerPress.reset();
    d.rawPointerPress.reset();
  }
  if (GameObject* dg = d.pointerDrag.get())
    ExecuteEvents::Execute<IDragHandler>(dg, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::HandleEnterExit(PointerEventData& d, GameObject* newEnter) {
  GameObject* cur = d.pointerEnter.get();
  // Also covers a hovered object that was destroyed: its surviving ancestors in the hovered list
  // get an exit, then the new chain is entered from scratch.
  if (!newEnter || !cur) {
    for (auto it = d.hovered.rbegin(); it != d.hovered.rend(); ++it)
      if (GameObject* h = it->get()) ExecuteEvents::Execute<IPointerExitHandler>(h, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
    d.hovered.clear();
    d.pointerEnter.reset();
    if (!newEnter) return;
    cur = nullptr;
  }
  if (cur == newEnter) return;
  // The nearest object above both keeps its hover.
  Transform* common = nullptr;
  // Moving from Panel/A to Panel/B finds Panel, so only A is left and only B entered. Moving onto
  // a child finds the current object itself, which then gets no exit.
  if (cur)
    for (Transform* a = cur->transform(); a && !common; a = a->parent())
      for (Transform* b = newEnter->transform(); b; b = b->parent())
        if (a == b) { common = a; break; }
  if (cur) {
    for (Transform* t = cur->transform(); t && t != common; t = t->parent()) {
      GameObject* g = t->gameObject();
      ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
      std::erase(d.hovered, Handle<GameObject>(g));
    }
  }
  d.pointerEnter = Handle<GameObject>(newEnter);
  for (Transform* t = newEnter->transform(); t && t != common; t = t->parent()) {
    GameObject* g = t->gameObject();
    ExecuteEvents::Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
    // Every object on the way up is recorded, with or without an enter handler, so that a later
    // exit can reach it.
    d.hovered.push_back(Handle<GameObject>(g));
  }
}

// ---- raw input and the test hook ----

std::deque<PointerInputEvent>& PointerInput::queue() {
  static std::deque<PointerInputEvent> q;
  return q;
}

std::vector<PointerInput::Touch> PointerInput::touches() {
  std::vector<Touch> out;
  // Mouse buttons have negative ids and are left out; the map gives the touches in rising id
  // order.
  for (auto& [id, f] : Fingers())
    if (id >= 0 && f.down) out.push_back({id, f.position});
  return out;
}

void PointerInput::Reset() {
  queue().clear();
  Fingers().clear();
}

Vector2 PointerInput::mousePosition() {
  // Follows events with id -1 only, and is zero until the first of them has been processed.
  auto it = Fingers().find(-1);
  return it == Fingers().end() ? Vector2{} : it->second.position;
}

Vector2 InputInjector::ReferenceToScreen(Vector2 ref) {
  // Each axis scales on its own: on a 1500 x 2668 screen, (375,667) becomes (750,1334).
  return {ref.x * static_cast<float>(Screen::width) / 750.f, ref.y * static_cast<float>(Screen::height) / 1334.f};
}
void InputInjector::Down(Vector2 s, int f) { PointerInput::Push({PointerInputEvent::Kind::Down, f, s, {}}); }
void InputInjector::Move(Vector2 s, int f) { PointerInput::Push({PointerInputEvent::Kind::Move, f, s, {}}); }
void InputInjector::Up(Vector2 s, int f) { PointerInput::Push({PointerInputEvent::Kind::Up, f, s, {}}); }
// Only queues the two events; both are handled in the same input pass, down first.
void InputInjector::Tap(Vector2 s, int f) {
  Down(s, f);
  Up(s, f);
}

bool InputInjector::ScreenCentreOf(GameObject* go, Vector2& out) {
  if (!go) return false;
  auto* rt = dynamic_cast<RectTransform*>(go->transform());
  Canvas* c = go->GetComponentInParent<Canvas>();
  Camera* cam = c ? c->eventCamera() : nullptr;
  // Uses the middle of the rect, as the transform's position need not lie there. Objects without a
  // RectTransform fall back to their position.
  Vector3 centre = rt ? rt->TransformPoint(Vector3(rt->rect().center())) : go->transform()->position();
  out = RectTransformUtility::WorldToScreenPoint(cam, centre);
  return true;
}

bool InputInjector::TapObject(const std::string& path, int finger) {
  GameObject* go = GameObject::Find(path);
  Vector2 p;
  if (!ScreenCentreOf(go, p)) {
    Debug::LogWarning("input: no active object at '" + path + "' to tap");
    return false;
  }
  Tap(p, finger);
  return true;
}

}  // namespace engine
