#pragma once
// The fly-in of one board layer: it leaves for a screen edge and comes back to its resting place,
// later layers a little later.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

class LayerMoveCtrl : public engine::MonoBehaviour {
 public:
  float moveTime = 0.5f;
  float delay = 0.08f;
  engine::Handle<engine::RectTransform> selfRect;
  int LayNumber = 0;
  engine::Vector2 selfPos{};

  void Init(int indext, int delayIndex, int layerNumber);
  void MoveL(int delayIndex);
  void MoveD(int delayIndex);
  void MoveR(int delayIndex);
  void MoveUp(int delayIndex);
  void MoveDo(int delayIndex);

 private:
  void LeaveTo(engine::Vector2 away, int delayIndex);
  // The resting place is taken once, when the layer is built; a replay (Rearrange) during a
  // fly-in must not take the half-way point for it.
  bool restKnown_ = false;
};
