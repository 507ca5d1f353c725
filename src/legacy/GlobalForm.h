#pragma once
// Shows or hides the touch effect of a scene that carries it.
#include "engine/Object.h"
#include "framework/CMonoSingleton.h"

class GlobalForm : public CMonoSingleton<GlobalForm> {
 public:
  void Init() override;
  void DisableTouchEffect();
  void EnableTouchEffect();

  engine::Handle<engine::GameObject> touchEffect;
};
