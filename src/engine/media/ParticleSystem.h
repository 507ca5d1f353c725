#pragma once
// Particle system and trail stand-ins, simulated on the CPU. They keep the few settings the game's
// effects read and scale (start speed, size, lifetime, gravity, trail widths) and expose their
// particles and trail segments as quads for a renderer to draw.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class ParticleSimulationSpace { Local, World };
enum class ParticleScalingMode { Hierarchy, Local, Shape };
enum class SheetAnimation { WholeSheet, SingleRow };

struct Particle {
  Vector3 position;
  Vector3 velocity;
  float rotation = 0;  // degrees
  float startSize = 1;
  Color startColor = Color::white();
  float startLifetime = 1;
  float remainingLifetime = 1;
  float GetCurrentSize() const { return startSize; }
  Color GetCurrentColor() const { return startColor; }
};

struct ParticleQuad {
  Vector2 corners[4];  // as the UI draws them: bottom-left, top-left, top-right, bottom-right
  Vector4 uv;          // u-min, v-min, u-max, v-max
  Color color;
};

class ParticleSystem : public Component {
 public:
  // Main settings.
  float startSpeed = 5;
  float startSize = 1;
  float startLifetime = 5;
  float gravityModifier = 0;
  Color startColor = Color::white();
  int maxParticles = 1000;
  bool loop = true;
  float duration = 5;
  bool playOnAwake = true;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  ParticleScalingMode scalingMode = ParticleScalingMode::Local;
  // Emission.
  bool emissionEnabled = true;
  float rateOverTime = 10;
  // Texture-sheet animation.
  bool sheetEnabled = false;
  int numTilesX = 1, numTilesY = 1;
  SheetAnimation sheetAnimation = SheetAnimation::WholeSheet;
  int rowIndex = 0;
  float cycleCount = 1;

  void Play();
  // Stops emitting; with clear, the live particles go too.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emissionEnabled; }
  void Emit(int count);
  // Advances by t seconds (deterministic: particles leave along +y spread by a fixed pattern).
  void Simulate(float t, bool withChildren = false, bool restart = false);
  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // One quad per live particle, in the object's local plane, following the sheet animation.
  std::vector<ParticleQuad> BuildQuads(Vector4 uv = {0, 0, 1, 1}) const;
  // Run by the UI particle graphic rather than the frame loop when it drives the system.
  bool driveFromFrames = true;

  void OnEnable() override;
  void OnUpdate() override;

 private:
  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0;
  float emitDebt_ = 0;
  uint32_t emitted_ = 0;
};

class TrailRenderer : public Component {
 public:
  float time = 1;        // seconds a point stays
  float startWidth = 1;  // at the head
  float endWidth = 0;    // at the tail
  bool emitting = true;
  float minVertexDistance = 0.1f;

  struct Point {
    Vector3 position;
    float age;
  };
  const std::vector<Point>& points() const { return points_; }
  void Clear() { points_.clear(); }
  // One quad per segment between consecutive points, width going from start to end along the trail.
  std::vector<ParticleQuad> BuildQuads() const;

  void OnLateUpdate() override;

 private:
  std::vector<Point> points_;
};

}  // namespace engine
