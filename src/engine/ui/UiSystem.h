#pragma once
// The canvas update: scalers, root placement, layout and the drawing order of every canvas. It runs
// before pointer input and before drawing, so hit tests and pictures agree on one order.
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

// One separately sorted canvas (a root, or a nested canvas with its own sorting) and what it draws.
struct CanvasBatch {
  Handle<Canvas> canvas;
  Handle<Camera> camera;  // none for overlay
  bool overlay = true;
  float cameraDepth = 0;
  int sortingLayer = 0;
  int sortingOrder = 0;
  int hierarchyIndex = 0;
  std::vector<Handle<Graphic>> graphics;  // drawing order
  size_t filled = 0;                      // how much of the list the walk has refilled
};

class UiSystem {
 public:
  static UiSystem& Get();
  // Hooks the canvas update into the frame (once per process; the engine keeps hooks across resets).
  void Install();
  void UpdateCanvases();
  void MarkStructureDirty() { ++structureVersion_; }
  // Batches in drawing order: camera canvases by camera depth then sorting, overlay canvases last.
  const std::vector<CanvasBatch>& batches() const { return batches_; }
  void RegisterCanvas(Canvas* c);
  void UnregisterCanvas(Canvas* c);

 private:
  struct Versions {
    unsigned long long scene = 0, layout = 0, fonts = 0, structure = 0;
    bool operator==(const Versions&) const = default;
  };
  Versions Current() const;
  bool ChangedSince(const Versions& seen) const;
  void PlaceRoots();
  void RunLayout();
  void BuildBatches();
  std::vector<Handle<Canvas>> canvases_;
  // Kept between frames with their lists, so a steady frame allocates nothing.
  std::vector<CanvasBatch> batches_;
  size_t batchCount_ = 0;
  unsigned long long structureVersion_ = 0;
  Versions laidOut_;   // what the last layout pass saw
  Versions updated_;   // what the last canvas update left
  std::vector<Canvas*> walkedCanvases_;
  bool installed_ = false;
};

}  // namespace engine
