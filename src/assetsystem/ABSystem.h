#pragma once
// The asset-manager component of the start scene. Loading and the release sweep come with the
// asset layer; start-up only needs the component to be there.
#include "engine/Component.h"

class ABSystem : public engine::MonoBehaviour {
 public:
  void Init() {}
};
