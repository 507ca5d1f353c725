#pragma once
// Pointer input: raycasters find what lies under a pointer, the event system orders the hits and
// the input module sends enter, exit, down, up, click, drag and drop to the handlers.
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class BaseRaycaster;

struct RaycastResult {
  Handle<GameObject> gameObject;
  Handle<BaseRaycaster> module;
  float distance = 0;
  float index = 0;
  int depth = 0;
  int sortingLayer = 0;
  int sortingOrder = 0;
  Vector3 worldPosition;
  Vector3 worldNormal;
  Vector2 screenPosition;
  int displayIndex = 0;
  void Clear() { *this = RaycastResult{}; }
};

class PointerEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };

  int pointerId = 0;  // fingers 0 and up; the mouse buttons -1, -2, -3
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  InputButton button = InputButton::Left;
  Handle<GameObject> pointerEnter;
  Handle<GameObject> pointerPress;  // the handler that got the down (or would take the click)
  Handle<GameObject> rawPointerPress;
  Handle<GameObject> lastPress;
  Handle<GameObject> pointerDrag;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Handle<GameObject>> hovered;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0;
  bool used = false;

  Camera* enterEventCamera() const;
  Camera* pressEventCamera() const;
  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
  void Reset() { used = false; }
};

// Handler interfaces: every enabled component of the target object that implements one is called.
class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler { public: virtual void OnPointerEnter(PointerEventData& e) = 0; };
class IPointerExitHandler : public virtual IEventSystemHandler { public: virtual void OnPointerExit(PointerEventData& e) = 0; };
class IPointerDownHandler : public virtual IEventSystemHandler { public: virtual void OnPointerDown(PointerEventData& e) = 0; };
class IPointerUpHandler : public virtual IEventSystemHandler { public: virtual void OnPointerUp(PointerEventData& e) = 0; };
class IPointerClickHandler : public virtual IEventSystemHandler { public: virtual void OnPointerClick(PointerEventData& e) = 0; };
class IInitializePotentialDragHandler : public virtual IEventSystemHandler { public: virtual void OnInitializePotentialDrag(PointerEventData& e) = 0; };
class IBeginDragHandler : public virtual IEventSystemHandler { public: virtual void OnBeginDrag(PointerEventData& e) = 0; };
class IDragHandler : public virtual IEventSystemHandler { public: virtual void OnDrag(PointerEventData& e) = 0; };
class IEndDragHandler : public virtual IEventSystemHandler { public: virtual void OnEndDrag(PointerEventData& e) = 0; };
class IDropHandler : public virtual IEventSystemHandler { public: virtual void OnDrop(PointerEventData& e) = 0; };
class IScrollHandler : public virtual IEventSystemHandler { public: virtual void OnScroll(PointerEventData& e) = 0; };
class ISubmitHandler : public virtual IEventSystemHandler { public: virtual void OnSubmit() = 0; };

struct ExecuteEvents {
  // Calls `fn` on every active, enabled component of `go` implementing T; true when there was one.
  template <class T, class F>
  static bool Execute(GameObject* go, F&& fn) {
    if (!go || go->destroyPending()) return false;
    std::vector<Handle<Component>> targets;
    for (auto& c : go->components())
      if (dynamic_cast<T*>(c.get()) && Usable(c.get())) targets.push_back(Handle<Component>(c.get()));
    for (auto& h : targets)
      if (Component* c = h.get(); c && Usable(c)) Guarded(c, [&] { fn(*dynamic_cast<T*>(c)); });
    return !targets.empty();
  }
  // The first object from `go` upward with a component implementing T.
  template <class T>
  static GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
      for (auto& c : t->gameObject()->components())
        if (dynamic_cast<T*>(c.get()) && Usable(c.get())) return t->gameObject();
    }
    return nullptr;
  }
  // Runs T on the first handler from `go` upward; that object, or null.
  template <class T, class F>
  static GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
    GameObject* h = GetEventHandler<T>(go);
    if (h) Execute<T>(h, std::forward<F>(fn));
    return h;
  }
  static bool Usable(Component* c);
  static void Guarded(Component* c, const std::function<void()>& fn);
};

class BaseRaycaster : public UIBehaviour {
 public:
  virtual void Raycast(PointerEventData& e, std::vector<RaycastResult>& results) = 0;
  virtual Camera* eventCamera() { return nullptr; }
  virtual int sortOrderPriority() { return std::numeric_limits<int>::min(); }
  virtual int renderOrderPriority() { return std::numeric_limits<int>::min(); }
  void OnEnable() override;
  void OnDisable() override;
  static std::vector<BaseRaycaster*> All();
};

class GraphicRaycaster : public BaseRaycaster {
 public:
  enum class BlockingObjects { None = 0, TwoD = 1, ThreeD = 2, All = 3 };
  bool ignoreReversedGraphics() const { return ignoreReversed_; }
  void set_ignoreReversedGraphics(bool v) { ignoreReversed_ = v; }
  BlockingObjects blockingObjects() const { return blocking_; }
  void set_blockingObjects(BlockingObjects b) { blocking_ = b; }

  void Raycast(PointerEventData& e, std::vector<RaycastResult>& results) override;
  Camera* eventCamera() override;
  int sortOrderPriority() override;
  int renderOrderPriority() override;
  Canvas* canvas();

 protected:
  // The stock hit test: every raycast-target graphic of the canvas under the point, deepest first.
  // Alpha plays no part: a fully transparent image still takes the hit.
  void StockRaycast(Vector2 screenPoint, std::vector<Graphic*>& hits);
  // Turns hits into results (reversed graphics, distance), as the stock test does.
  void AppendResults(const std::vector<Graphic*>& hits, PointerEventData& e, std::vector<RaycastResult>& results,
                     float hitDistance = std::numeric_limits<float>::max());

 private:
  bool ignoreReversed_ = true;
  BlockingObjects blocking_ = BlockingObjects::None;
  Handle<Canvas> canvas_;
};

// A raw pointer event waiting for the next input pass. Positions are screen pixels from the bottom-left.
struct PointerInputEvent {
  enum class Kind { Down, Move, Up, Scroll };
  Kind kind = Kind::Move;
  int pointerId = 0;
  Vector2 position;
  Vector2 scroll;
};

// Where the desktop program and tests put pointer events; the input module drains it each frame.
struct PointerInput {
  static void Push(const PointerInputEvent& e) { queue().push_back(e); }
  static std::deque<PointerInputEvent>& queue();
  // Fingers down now, with their ids and positions.
  struct Touch {
    int fingerId;
    Vector2 position;
  };
  static std::vector<Touch> touches();
  static Vector2 mousePosition();
  // Forgets queued events and pressed fingers (a new run or test).
  static void Reset();
};

class EventSystem : public UIBehaviour {
 public:
  static EventSystem* current();
  int pixelDragThreshold() const { return dragThreshold_; }
  void set_pixelDragThreshold(int px) { dragThreshold_ = px < 0 ? 0 : px; }
  bool sendNavigationEvents = true;

  // Every enabled raycaster's hits for the pointer, ordered: the first is the one that counts.
  void RaycastAll(PointerEventData& e, std::vector<RaycastResult>& results);
  static bool RaycastComparer(const RaycastResult& a, const RaycastResult& b);
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // Drains the pointer queue and dispatches; the engine calls it in the input phase.
  void Process();

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override {}

 private:
  void HandleEvent(const PointerInputEvent& ev);
  PointerEventData& Data(int id);
  void Press(PointerEventData& d);
  void Release(PointerEventData& d, bool isTouch);
  void ProcessDrag(PointerEventData& d);
  void HandleEnterExit(PointerEventData& d, GameObject* newEnter);

  int dragThreshold_ = 10;
  std::map<int, std::unique_ptr<PointerEventData>> pointers_;
};

// The input module a scene's event system carries; the event system does the work.
class StandaloneInputModule : public UIBehaviour {
 public:
  bool forceModuleActive = false;
};

// Test and script hook: touches at pixel positions, at positions of the 750 x 1334 reference screen,
// or on the centre of an object by path.
struct InputInjector {
  static Vector2 ReferenceToScreen(Vector2 ref);
  static void Down(Vector2 screen, int finger = 0);
  static void Move(Vector2 screen, int finger = 0);
  static void Up(Vector2 screen, int finger = 0);
  static void Tap(Vector2 screen, int finger = 0);
  static void TapReference(Vector2 ref, int finger = 0) { Tap(ReferenceToScreen(ref), finger); }
  // Taps the centre of the object at the path ("Canvas/Panel/Button"); false when no such active object.
  static bool TapObject(const std::string& path, int finger = 0);
  static bool ScreenCentreOf(GameObject* go, Vector2& out);
};

}  // namespace engine
