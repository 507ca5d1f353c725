#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiParts.h"

namespace engine {

UiSystem& UiSystem::Get() {
  static UiSystem s;
  return s;
}

void UiSystem::Install() {
  if (installed_) return;
  installed_ = true;
  // Before pointer input, so a screen built since the last drawing takes its first tap and its
  // first update sees its layout; and before drawing. A frame that starts with nothing changed
  // since the drawing and no pointer to place walks the tree once, for the drawing.
  Engine::Get().AddHook(FramePhase::Input, [this] {
    if (!PointerInput::queue().empty() || ChangedSince(updated_)) UpdateCanvases();
  }, -100);
  Engine::Get().AddHook(FramePhase::Render, [this] { UpdateCanvases(); }, -100);
}

UiSystem::Versions UiSystem::Current() const {
  return {GameObject::sceneVersion(), LayoutRebuilder::version(), FontLibrary::Get().generation(),
          structureVersion_};
}

bool UiSystem::ChangedSince(const Versions& seen) const { return !(Current() == seen); }

void UiSystem::RegisterCanvas(Canvas* c) {
  Install();
  Handle<Canvas> h(c);
  if (std::find(canvases_.begin(), canvases_.end(), h) == canvases_.end()) canvases_.push_back(h);
  MarkStructureDirty();
}
void UiSystem::UnregisterCanvas(Canvas* c) {
  Handle<Canvas> h(c);
  std::erase(canvases_, h);
  MarkStructureDirty();
}

void UiSystem::UpdateCanvases() {
  std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h.alive() || h.get()->destroyPending(); });
  PlaceRoots();
  // Layout reads only the scene and the layout inputs; while neither changed it would place every
  // rect where it already is. What a pass itself moves counts as a change, so a layout that needs
  // a second pass to settle gets it in the next update.
  if (ChangedSince(laidOut_)) {
    laidOut_ = Current();
    RunLayout();
  }
  BuildBatches();
  updated_ = Current();
}

void UiSystem::PlaceRoots() {
  for (auto& h : canvases_) {
    Canvas* c = h.get();
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    if (auto* sc = UiParts::Of(*c->gameObject()).scaler; sc && sc->isActiveAndEnabled()) sc->Apply();
    c->UpdateRootPlacement();
  }
}

// ---- layout ----

namespace {
struct Ctl {
  ILayoutController* ctl;
  ILayoutElement* element;
  int depth;
  bool self;
  size_t seq;  // place in the walk, so the sort keeps it among equals
};

void CollectControllers(Transform* t, int depth, std::vector<Ctl>& out) {
  GameObject* g = t->gameObject();
  if (!g->activeInHierarchy()) return;
  for (const UiParts::Controller& c : UiParts::Of(*g).controllers) {
    if (!c.comp->enabled() || c.comp->destroyPending()) continue;
    out.push_back({c.ctl, c.element, depth, c.self, out.size()});
  }
  for (Transform* ch : t->children()) CollectControllers(ch, depth + 1, out);
}

void RunLayoutOn(std::vector<Ctl>& ctls) {
  if (ctls.empty()) return;
  // std::sort with the walk order last: the order of a stable sort without its buffer.
  std::sort(ctls.begin(), ctls.end(), [](const Ctl& a, const Ctl& b) {
    if (a.depth != b.depth) return a.depth < b.depth;
    if (a.self != b.self) return a.self;
    return a.seq < b.seq;
  });
  for (int axis = 0; axis < 2; ++axis) {
    for (auto it = ctls.rbegin(); it != ctls.rend(); ++it)
      if (ILayoutElement* le = it->element) {
        if (axis == 0)
          le->CalculateLayoutInputHorizontal();
        else
          le->CalculateLayoutInputVertical();
      }
    for (Ctl& c : ctls) {
      if (axis == 0)
        c.ctl->SetLayoutHorizontal();
      else
        c.ctl->SetLayoutVertical();
    }
  }
}
}  // namespace

void UiSystem::RunLayout() {
  static std::vector<Ctl> ctls;  // kept between frames
  ctls.clear();
  for (auto& h : canvases_) {
    Canvas* c = h.get();
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    CollectControllers(c->transform(), 0, ctls);
  }
  RunLayoutOn(ctls);
  ctls.clear();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (!rect) return;
  std::vector<Ctl> ctls;
  CollectControllers(rect, 0, ctls);
  RunLayoutOn(ctls);
}

// ---- drawing order ----

namespace {
struct WalkState {
  float alpha = 1;
  bool blocks = true;
  bool clipped = false;
  Rect clip{};
};

// Handles cost a count on their shared block each copy; a frame that draws what the last one
// drew keeps the ones it has.
template <class T>
void Keep(std::vector<Handle<T>>& list, size_t& filled, T* p) {
  if (filled < list.size()) {
    if (list[filled].get() != p) list[filled] = Handle<T>(p);
  } else {
    list.push_back(Handle<T>(p));
  }
  ++filled;
}

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
}  // namespace

void UiSystem::BuildBatches() {
  batchCount_ = 0;
  int hierarchyIndex = 0;
  struct Walker {
    UiSystem& sys;
    int& hierarchyIndex;
    void Begin(Canvas* c, WalkState st) {
      // The batch of an earlier frame in this place, with its list's room.
      if (sys.batchCount_ == sys.batches_.size()) sys.batches_.emplace_back();
      const size_t index = sys.batchCount_++;
      CanvasBatch& b = sys.batches_[index];
      b.graphics.clear();
      b.canvas = Handle<Canvas>(c);
      Canvas* root = c->rootCanvas();
      RenderMode mode = c->effectiveRenderMode();
      b.overlay = mode == RenderMode::ScreenSpaceOverlay;
      Camera* cam = b.overlay ? nullptr : c->eventCamera();
      if (!b.overlay && !cam) b.overlay = true;
      b.camera = Handle<Camera>(cam);
      b.cameraDepth = cam ? cam->depth() : 0;
      b.sortingLayer = c->effectiveSortingLayer();
      b.sortingOrder = c->effectiveSortingOrder();
      b.hierarchyIndex = hierarchyIndex++;
      (void)root;
      b.filled = 0;
      StartCanvas(c);
      Walk(c->transform(), index, c, st, true);
      sys.batches_[index].graphics.resize(sys.batches_[index].filled);
    }
    // A canvas's list is refilled in place and cut to length when the walk is done with it.
    void StartCanvas(Canvas* c) {
      c->graphicsFilled_ = 0;
      sys.walkedCanvases_.push_back(c);
    }

    void Walk(Transform* t, size_t batch, Canvas* nearest, WalkState st, bool isBatchRoot) {
      GameObject* g = t->gameObject();
      if (!g->activeInHierarchy() || g->destroyPending()) return;
      const UiParts& parts = UiParts::Of(*g);
      if (!isBatchRoot) {
        if (Canvas* c = parts.canvas; c && c->enabled()) {
          if (c->overrideSorting()) {
            Begin(c, st);
            return;
          }
          nearest = c;
          StartCanvas(c);
        }
      }
      if (CanvasGroup* cg = parts.group; cg && cg->enabled()) {
        if (cg->ignoreParentGroups()) {
          st.alpha = cg->alpha();
          st.blocks = cg->blocksRaycasts();
        } else {
          st.alpha *= cg->alpha();
          st.blocks = st.blocks && cg->blocksRaycasts();
        }
      }
      ImageMask* imask = parts.imageMask;
      if (imask && !imask->enabled()) imask = nullptr;
      for (const UiParts::Drawn& drawn : parts.graphics) {
        Graphic* gr = drawn.graphic;
        if (!gr->enabled() || gr->destroyPending()) continue;
        CanvasBatch& b = sys.batches_[batch];
        gr->depth_ = static_cast<int>(b.filled);
        if (gr->canvas_.get() != nearest) gr->canvas_ = Handle<Canvas>(nearest);
        gr->groupAlpha_ = (imask && !imask->showMaskGraphic()) ? 0.f : st.alpha;
        gr->groupBlocks_ = st.blocks;
        MaskableGraphic* mg = drawn.maskable;
        gr->clipped_ = st.clipped && (!mg || mg->maskable());
        gr->clipRect_ = st.clip;
        Keep(b.graphics, b.filled, gr);
        Keep(nearest->graphics_, nearest->graphicsFilled_, gr);
      }
      RectMask* rm = parts.rectMask;
      if ((rm && rm->enabled()) || imask) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (rt) {
          Camera* cam = sys.batches_[batch].camera.get();
          Rect r = RectTransformUtility::ScreenBounds(rt, cam);
          st.clip = st.clipped ? Intersect(st.clip, r) : r;
          st.clipped = true;
        }
      }
      for (Transform* ch : t->children()) Walk(ch, batch, nearest, st, false);
    }
  } walker{*this, hierarchyIndex};
  walkedCanvases_.clear();

  for (auto& h : canvases_) {
    Canvas* c = h.get();
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    walker.Begin(c, WalkState{});
  }
  for (Canvas* c : walkedCanvases_) c->graphics_.resize(c->graphicsFilled_);
  walkedCanvases_.clear();
  batches_.resize(batchCount_);
  // The hierarchy index is unique, so this order is total (and std::sort needs no buffer).
  std::sort(batches_.begin(), batches_.end(), [](const CanvasBatch& a, const CanvasBatch& b) {
    if (a.overlay != b.overlay) return !a.overlay;
    if (!a.overlay && a.cameraDepth != b.cameraDepth) return a.cameraDepth < b.cameraDepth;
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.hierarchyIndex < b.hierarchyIndex;
  });
  for (size_t i = 0; i < batches_.size(); ++i)
    if (Canvas* c = batches_[i].canvas.get()) c->renderOrder_ = static_cast<int>(i);
}

}  // namespace engine
