/*
 * Simulates particle effects and trails and turns them into quads. Each step of a system ages the
 * live particles, removes the dead, and then, while playing, emits new ones for the time span just
 * covered, first from bursts and then from the steady rate. Quads are built from the current
 * particles without changing them. One generator feeds the random start values in a fixed order,
 * so replaying a seed depends on the order of draws as well as on the settings. Trails keep aging
 * points, oldest first, and join neighbours into segments.
 */
#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/templates/TypeRegistry.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;

// Effects come from templates and are cloned (touch effects, pooled effects), so every setting
// is a template field. One burst per system is what the game's effects use.
const TypeRegistration registration([](TypeRegistry& r) {
  r.Register<ParticleSystem>("ParticleSystem")
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("loop", &ParticleSystem::loop)
      .Field("duration", &ParticleSystem::duration)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Enum("simulationSpace", &ParticleSystem::simulationSpace, {{"Local", 0}, {"World", 1}})
      .Enum("scalingMode", &ParticleSystem::scalingMode, {{"Hierarchy", 0}, {"Local", 1}, {"Shape", 2}})
      .Field("startSpeedSpread", &ParticleSystem::startSpeedSpread)
      .Field("startSizeSpread", &ParticleSystem::startSizeSpread)
      .Field("startLifetimeSpread", &ParticleSystem::startLifetimeSpread)
      .Field("startRotationRange", &ParticleSystem::startRotationRange)
      .Field("angularVelocity", &ParticleSystem::angularVelocity)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("coneAngle", &ParticleSystem::coneAngle)
      .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Property(
          "burstCount", [](const ParticleSystem& p) { return p.bursts.empty() ? 0 : p.bursts.front().count; },
          [](ParticleSystem& p, int n) {
            // Both burst properties create the first burst when there is none, so a template may
            // set count and time in either order. Further bursts are left alone.
            if (p.bursts.empty()) p.bursts.push_back({});
            p.bursts.front().count = n;
          })
      .Property(
          "burstTime", [](const ParticleSystem& p) { return p.bursts.empty() ? 0.0f : p.bursts.front().time; },
          [](ParticleSystem& p, float t) {
            if (p.bursts.empty()) p.bursts.push_back({});
            p.bursts.front().time = t;
          })
      .Field("sizeOverLifetimeEnabled", &ParticleSystem::sizeOverLifetimeEnabled)
      .Field("endSizeFactor", &ParticleSystem::endSizeFactor)
      .Field("colorOverLifetimeEnabled", &ParticleSystem::colorOverLifetimeEnabled)
      .Field("colorOverLifeStart", &ParticleSystem::colorOverLifeStart)
      .Field("colorOverLifeEnd", &ParticleSystem::colorOverLifeEnd)
      .Property(
          "randomSeed", [](const ParticleSystem& p) { return static_cast<int>(p.randomSeed); },
          [](ParticleSystem& p, int v) { p.randomSeed = static_cast<uint32_t>(v); })
      .Field("sheetEnabled", &ParticleSystem::sheetEnabled)
      .Field("numTilesX", &ParticleSystem::numTilesX)
      .Field("numTilesY", &ParticleSystem::numTilesY)
      .Field("cycleCount", &ParticleSystem::cycleCount);
  r.Register<ParticleSystemRenderer>("ParticleSystemRenderer")
      .Property("sortingOrder", [](const ParticleSystemRenderer& x) { return x.sortingOrder; },
                [](ParticleSystemRenderer& x, int v) { x.sortingOrder = v; })
      .Property("sortingLayerID", [](const ParticleSystemRenderer& x) { return x.sortingLayerID; },
                [](ParticleSystemRenderer& x, int v) { x.sortingLayerID = v; });
  r.Register<TrailRenderer>("TrailRenderer")
      .Property("sortingOrder", [](const TrailRenderer& x) { return x.sortingOrder; },
                [](TrailRenderer& x, int v) { x.sortingOrder = v; })
      .Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("emitting", &TrailRenderer::emitting)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance);
});
}  // namespace

// Calling this while playing changes nothing. From the stopped state the clock restarts and a
// reseed is requested, but particles still alive stay.
void ParticleSystem::Play() {
  if (!playing_) {
    time_ = 0;
    emitDebt_ = 0;
    reseed_ = true;
  }
  playing_ = true;
}

// Keeps the top 24 bits of a draw and divides by 2^24. A float holds 24 bits exactly, so the
// largest result stays below 1 instead of rounding up to it.
float ParticleSystem::Unit() { return static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f); }

// A spread of 0.2 gives a factor from 0.8 up to 1.2. A spread of zero draws no number, so
// switching a spread on or off shifts each later draw of the same seed.
float ParticleSystem::Spread(float spread) { return spread > 0 ? 1 + spread * (Unit() * 2 - 1) : 1; }

// Velocity changes before position, so the path depends slightly on step size. With speed 5 up,
// gravityModifier 1 and a step of 0.1, velocity drops to 4.019 and the particle rises 0.4019.
void ParticleSystem::Age(Particle& p, float t) const {
  p.remainingLifetime -= t;
  p.velocity.y -= kGravity * gravityModifier * t;
  p.position.x += p.velocity.x * t;
  p.position.y += p.velocity.y * t;
  p.position.z += p.velocity.z * t;
  p.rotation += p.angularVelocity * t;
  float k = std::clamp(p.age01(), 0.0f, 1.0f);
  // With endSizeFactor 0.5 at half life the factor is 1 - 0.5 * 0.5 = 0.75. Size is worked out
  // from startSize each time, so steps do not compound.
  p.size = sizeOverLifetimeEnabled ? p.startSize * (1 + (endSizeFactor - 1) * k) : p.startSize;
  p.color = p.startColor;
  if (colorOverLifetimeEnabled) {
    const Color& a = colorOverLifeStart;
    const Color& b = colorOverLifeEnd;
    p.color = {p.startColor.r * (a.r + (b.r - a.r) * k), p.startColor.g * (a.g + (b.g - a.g) * k),
               p.startColor.b * (a.b + (b.b - a.b) * k), p.startColor.a * (a.a + (b.a - a.a) * k)};
  }
}

// Without clear, live particles remain and Simulate goes on aging them until they die.
void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  emitDebt_ = 0;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  // World particles store world positions and start at the object; local ones start around zero.
  // QuadFor relies on this difference.
  Vector3 origin = simulationSpace == ParticleSimulationSpace::World && gameObject() ? transform()->position() : Vector3{};
  if (reseed_) {
    // Seeded at the first particle, so a seed set after the system started playing still counts.
    rng_.seed(randomSeed);
    reseed_ = false;
  }
  // Particles beyond maxParticles are dropped, not held back for a later step.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    // With coneAngle 30 a draw of 0.75 gives 15 degrees. The draw happens even when coneAngle is
    // 0, and the order of draws from here on is part of what a seed reproduces.
    float cone = (Unit() * 2 - 1) * coneAngle * kPi / 180.0f;
    float speed = startSpeed * Spread(startSpeedSpread);
    p.velocity = {-std::sin(cone) * speed, std::cos(cone) * speed, 0};
    float offset = shapeRadius > 0 ? (Unit() * 2 - 1) * shapeRadius : 0;
    p.position = {origin.x + offset, origin.y, origin.z};
    p.startSize = startSize * Spread(startSizeSpread);
    p.startColor = startColor;
    // The floor keeps the lifetime above zero, because QuadFor divides by it.
    p.startLifetime = std::max(1e-4f, startLifetime * Spread(startLifetimeSpread));
    p.remainingLifetime = p.startLifetime;
    p.rotation = startRotationRange > 0 ? Unit() * startRotationRange : 0;
    p.angularVelocity = angularVelocity;
    // A step of zero moves nothing but fills in size and colour, so the particle can be drawn
    // before its first real step.
    Age(p, 0);
    particles_.push_back(p);
  }
}

void ParticleSystem::EmitBursts(float from, float to) {
  if (bursts.empty()) return;
  // A duration of zero falls back to one second to keep the divisions below valid.
  float cycle = duration > 0 ? duration : 1;
  for (const ParticleBurst& b : bursts) {
    if (b.count <= 0 || b.time < 0 || b.time >= cycle) continue;
    // Every cycle start c with c + b.time in [from, to): the first at time 0 counts once.
    float first = std::ceil((from - b.time) / cycle);
    // With b.time 1, a cycle of 5 and a step from 5.9 to 6.1, first is ceil(0.98) = 1 and the
    // burst at 6 fires once. The end is exclusive, so a burst exactly on it waits for the next
    // step, and a step spanning several cycles fires once for each.
    for (float c = std::max(0.0f, first); c * cycle + b.time < to; c += 1) {
      if (!loop && c > 0) break;
      Emit(b.count);
    }
  }
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  if (restart) {
    particles_.clear();
    time_ = 0;
    emitDebt_ = 0;
    reseed_ = true;
    playing_ = true;
  }
  if (withChildren && gameObject()) {
    // Passing false stops the children from starting walks of their own.
    for (auto* child : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
      if (child != this) child->Simulate(t, false, restart);
  }
  // Placed after the reset, so a negative t together with restart only resets the system.
  if (t < 0) return;
  // Aging and removal come before emission: new particles begin at age zero, and the dead free
  // their places under maxParticles first.
  for (auto& p : particles_) Age(p, t);
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
  if (!playing_) return;
  float from = time_;
  // A one-shot system emits only up to its duration. At time 4.9 of 5, a step of 0.3 counts just
  // the last 0.1 s.
  float end = loop ? time_ + t : std::min(time_ + t, duration);
  time_ += t;
  if (t == 0) return;
  // Bursts fire on the step that reaches their moment.
  EmitBursts(from, end);
  if (emissionEnabled && rateOverTime > 0) {
    // Carries the fraction between steps so that short frames still add up. At rate 10 and steps
    // of 0.04 s the debt goes 0.4, 0.8, 1.2; the third step emits one and keeps 0.2.
    emitDebt_ += rateOverTime * (end - from);
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
  }
  if (!loop && time_ >= duration) playing_ = false;
}

std::vector<ParticleQuad> ParticleSystem::BuildQuads(Vector4 uv) const {
  std::vector<ParticleQuad> out;
  out.reserve(particles_.size());
  for (const auto& p : particles_) out.push_back(QuadFor(p, uv));
  return out;
}

ParticleQuad ParticleSystem::QuadFor(const Particle& p, Vector4 uv, float positionDivisor) const {
  ParticleQuad q;
  Vector3 pos = p.position;
  if (simulationSpace == ParticleSimulationSpace::World && gameObject()) {
    // Takes the object's current position off world positions to get back to its plane, so
    // particles already emitted stay behind when the object moves.
    Vector3 origin = transform()->position();
    pos = {pos.x - origin.x, pos.y - origin.y, pos.z - origin.z};
  }
  // Only x and y of the position are divided; z and the particle's size keep their units.
  if (positionDivisor != 1 && positionDivisor > 0) pos = {pos.x / positionDivisor, pos.y / positionDivisor, pos.z};
  float h = p.GetCurrentSize() * 0.5f;
  q.color = p.GetCurrentColor();
  q.uv = uv;
  if (sheetEnabled) {
    const int tilesX = std::max(1, numTilesX), frames = tilesX * std::max(1, numTilesY);
    const float fw = 1.0f / static_cast<float>(tilesX), fh = 1.0f / static_cast<float>(std::max(1, numTilesY));
    // The fraction of life lived times the cycles, wrapped to one cycle. With cycleCount 2 at 75%
    // of life this is 1.5, wrapped to 0.5; on a 4 by 2 sheet that is frame 4, so u starts at 0 and
    // v at 0.5.
    float progress = (1 - p.remainingLifetime / p.startLifetime) * cycleCount;
    progress -= std::floor(progress);
    int frame = sheetAnimation == SheetAnimation::WholeSheet
                    ? static_cast<int>(std::floor(progress * static_cast<float>(frames)))
                    : static_cast<int>(std::floor(progress * static_cast<float>(tilesX))) + rowIndex * tilesX;
    // Wraps the frame into the sheet from both sides: on a 4 by 2 sheet, rowIndex -1 at the row's
    // start gives -4, which becomes frame 4, the last row.
    frame = ((frame % frames) + frames) % frames;
    float u = static_cast<float>(frame % tilesX) * fw;
    float v = static_cast<float>(frame / tilesX) * fh;
    q.uv = {u, v, u + fw, v + fh};
  }
  // The minus sign makes positive rotation turn clockwise with y up.
  float angle = -p.rotation * kPi / 180.0f;
  if (angle == 0) {
    q.corners[0] = {pos.x - h, pos.y - h};
    q.corners[1] = {pos.x - h, pos.y + h};
    q.corners[2] = {pos.x + h, pos.y + h};
    q.corners[3] = {pos.x + h, pos.y - h};
  } else {
    // r and u are half the square's turned right and up edges. At angle 0 they would be (h, 0) and
    // (0, h), giving the same corner order as the branch above.
    Vector2 r{std::cos(angle) * h, std::sin(angle) * h};
    Vector2 u{std::cos(angle + kPi / 2) * h, std::sin(angle + kPi / 2) * h};
    q.corners[0] = {pos.x - r.x - u.x, pos.y - r.y - u.y};
    q.corners[1] = {pos.x - r.x + u.x, pos.y - r.y + u.y};
    q.corners[2] = {pos.x + r.x + u.x, pos.y + r.y + u.y};
    q.corners[3] = {pos.x + r.x - u.x, pos.y + r.y - u.y};
  }
  return q;
}

void ParticleSystem::OnEnable() {
  // Applies on each enable, not just the first.
  if (playOnAwake) Play();
}

void ParticleSystem::OnUpdate() {
  // When driveFromFrames is off, time moves only through direct Simulate calls, so a system driven
  // elsewhere does not advance twice per frame.
  if (driveFromFrames) Simulate(Time::deltaTime());
}

void TrailRenderer::OnLateUpdate() {
  float dt = Time::deltaTime();
  // Points age even while not emitting, so a stopped trail still shrinks from its tail.
  for (auto& p : points_) p.age += dt;
  std::erase_if(points_, [this](const Point& p) { return p.age > time; });
  if (!emitting || !gameObject()) return;
  Vector3 here = transform()->position();
  if (!points_.empty()) {
    const Vector3& last = points_.back().position;
    float dx = here.x - last.x, dy = here.y - last.y, dz = here.z - last.z;
    // Distance is measured from the last laid point, so slow movement adds up: at 0.04 per frame
    // and the default 0.1, the third frame lays a point.
    if (std::sqrt(dx * dx + dy * dy + dz * dz) < minVertexDistance) return;
  }
  points_.push_back(Point{here, 0});
}

std::vector<ParticleQuad> TrailRenderer::BuildQuads() const {
  std::vector<ParticleQuad> out;
  if (points_.size() < 2) return out;
  auto width = [this](float age) {
    // With time 2, a point aged 0.5 gives k 0.25, so widths 1 to 0 yield 0.75. A time of zero uses
    // endWidth instead of dividing by it.
    float k = time > 0 ? std::clamp(age / time, 0.0f, 1.0f) : 1.0f;
    return startWidth + (endWidth - startWidth) * k;
  };
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    const auto& a = points_[i];
    const auto& b = points_[i + 1];
    float dx = b.position.x - a.position.x, dy = b.position.y - a.position.y;
    float len = std::sqrt(dx * dx + dy * dy);
    // The normal is the direction turned a quarter left. Two points can share x and y and differ
    // only in z, since spacing is measured in 3D; the fixed up vector then avoids dividing by
    // zero.
    Vector2 n = len > 0 ? Vector2{-dy / len, dx / len} : Vector2{0, 1};
    // Width depends on the point's age alone, so neighbouring segments have equal width where they
    // meet.
    float wa = width(a.age) * 0.5f, wb = width(b.age) * 0.5f;
    ParticleQuad q;
    q.corners[0] = {a.position.x - n.x * wa, a.position.y - n.y * wa};
    q.corners[1] = {a.position.x + n.x * wa, a.position.y + n.y * wa};
    q.corners[2] = {b.position.x + n.x * wb, b.position.y + n.y * wb};
    q.corners[3] = {b.position.x - n.x * wb, b.position.y - n.y * wb};
    // Each segment spans the whole texture; it is not stretched along the trail.
    q.uv = {0, 0, 1, 1};
    q.color = Color::white();
    out.push_back(q);
  }
  return out;
}

}  // namespace engine
