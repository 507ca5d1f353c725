#pragma once
// A holder of cached particle systems with their emitting state, for effects that keep theirs.
#include <vector>

#include "engine/Component.h"
#include "engine/media/ParticleSystem.h"

struct ParticleSystemCache {
  engine::Handle<engine::ParticleSystem> par;
  bool emmitState = false;
};

class ParticleSystemPoolComponent : public engine::MonoBehaviour {
 public:
  std::vector<ParticleSystemCache> cache;
};
