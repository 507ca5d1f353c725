#pragma once
// Particle systems and trails, simulated on the CPU: emission over time and in bursts, a cone of
// start directions, lifetime, speed, gravity, size and colour over life and spin, all drawn from
// the system's own seeded random source so one seed replays the same effect. They expose their
// particles and trail segments as quads; the UI particle graphic draws them inside a canvas.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Material.h"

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
  float angularVelocity = 0;  // degrees per second
  // Size and colour at the particle's current age (start values changed by the over-life curves).
  float size = 1;
  Color color = Color::white();
  float GetCurrentSize() const { return size; }
  Color GetCurrentColor() const { return color; }
  // 0 at birth, 1 at death.
  float age01() const { return startLifetime > 0 ? 1 - remainingLifetime / startLifetime : 1; }
};

// A count of particles emitted at once, `time` seconds into each cycle.
struct ParticleBurst {
  float time = 0;
  int count = 0;
};

// What draws a system or a trail, and where it sorts among the other renderers of its layer.
class Renderer : public Component {
 public:
  int sortingOrder = 0;
  int sortingLayerID = 0;
  std::shared_ptr<Material> sharedMaterial;
};

class ParticleSystemRenderer : public Renderer {};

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
  // Start values are spread around the settings above by these fractions (0: exact).
  float startSpeedSpread = 0;
  float startSizeSpread = 0;
  float startLifetimeSpread = 0;
  float startRotationRange = 0;  // degrees, start rotation drawn from [0, range]
  float angularVelocity = 0;     // degrees per second
  // Shape: particles leave from a disc of this radius along directions within `coneAngle` degrees
  // of +y (0: straight up).
  float shapeRadius = 0;
  float coneAngle = 0;
  // Emission.
  bool emissionEnabled = true;
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  // Over life: size goes linearly from start size to start size x `endSizeFactor`; colour is the
  // start colour times a blend from `colorOverLifeStart` to `colorOverLifeEnd`.
  bool sizeOverLifetimeEnabled = false;
  float endSizeFactor = 0;
  bool colorOverLifetimeEnabled = false;
  Color colorOverLifeStart = Color::white();
  Color colorOverLifeEnd{1, 1, 1, 0};
  // Seeds the system's own random source on every Play from the stopped state and on restart, so
  // a seed replays the same effect whatever else draws random numbers.
  uint32_t randomSeed = 1;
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
  void Emit(int count);
  // Advances by t seconds.
  void Simulate(float t, bool withChildren = false, bool restart = false);
  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // One quad per live particle, in the object's local plane, following the sheet animation.
  std::vector<ParticleQuad> BuildQuads(Vector4 uv = {0, 0, 1, 1}) const;
  // The quad of one particle; its position divided by `positionDivisor` (a canvas's scale).
  ParticleQuad QuadFor(const Particle& p, Vector4 uv, float positionDivisor = 1) const;
  // Run by the UI particle graphic rather than the frame loop when it drives the system.
  bool driveFromFrames = true;

  void OnEnable() override;
  void OnUpdate() override;

 private:
  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0;
  float emitDebt_ = 0;
  std::mt19937 rng_{1};
  bool reseed_ = true;
  // Random value in [-spread, spread] around 1, or in [0, 1) for `Unit`.
  float Spread(float spread);
  float Unit();
  void Age(Particle& p, float t) const;
  void EmitBursts(float from, float to);
};

class TrailRenderer : public Renderer {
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
