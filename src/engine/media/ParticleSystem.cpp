#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}  // namespace

void ParticleSystem::Play() {
  if (!playing_) time_ = 0;
  playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  emitDebt_ = 0;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    // A fixed fan of directions keeps runs reproducible without touching the game's random state.
    float angle = static_cast<float>(emitted_ % 12) * (kPi / 6.0f);
    ++emitted_;
    Vector3 dir{std::sin(angle) * 0.25f, 1, 0};
    float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    p.velocity = {dir.x / len * startSpeed, dir.y / len * startSpeed, 0};
    if (simulationSpace == ParticleSimulationSpace::World && gameObject()) p.position = transform()->position();
    p.startSize = startSize;
    p.startColor = startColor;
    p.startLifetime = startLifetime;
    p.remainingLifetime = startLifetime;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  if (restart) {
    particles_.clear();
    time_ = 0;
    emitDebt_ = 0;
    playing_ = true;
  }
  if (withChildren && gameObject()) {
    for (auto* child : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
      if (child != this) child->Simulate(t, false, restart);
  }
  if (t <= 0) return;
  for (auto& p : particles_) {
    p.remainingLifetime -= t;
    p.velocity.y -= kGravity * gravityModifier * t;
    p.position.x += p.velocity.x * t;
    p.position.y += p.velocity.y * t;
    p.position.z += p.velocity.z * t;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
  if (!playing_) return;
  time_ += t;
  if (!loop && time_ >= duration) {
    playing_ = false;
    return;
  }
  if (emissionEnabled && rateOverTime > 0) {
    emitDebt_ += rateOverTime * t;
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
  }
}

std::vector<ParticleQuad> ParticleSystem::BuildQuads(Vector4 uv) const {
  std::vector<ParticleQuad> out;
  out.reserve(particles_.size());
  int frames = sheetEnabled ? std::max(1, numTilesX * numTilesY) : 0;
  float fw = sheetEnabled ? 1.0f / static_cast<float>(std::max(1, numTilesX)) : 0;
  float fh = sheetEnabled ? 1.0f / static_cast<float>(std::max(1, numTilesY)) : 0;
  for (const auto& p : particles_) {
    ParticleQuad q;
    Vector3 pos = p.position;
    if (simulationSpace == ParticleSimulationSpace::World && gameObject()) {
      Vector3 origin = transform()->position();
      pos = {pos.x - origin.x, pos.y - origin.y, pos.z - origin.z};
    }
    float h = p.GetCurrentSize() * 0.5f;
    q.color = p.GetCurrentColor();
    q.uv = uv;
    if (frames) {
      float progress = (1 - p.remainingLifetime / p.startLifetime) * cycleCount;
      progress -= std::floor(progress);
      int frame = sheetAnimation == SheetAnimation::WholeSheet
                      ? static_cast<int>(std::floor(progress * static_cast<float>(frames)))
                      : static_cast<int>(std::floor(progress * static_cast<float>(numTilesX))) + rowIndex * numTilesX;
      frame %= frames;
      float u = static_cast<float>(frame % numTilesX) * fw;
      float v = static_cast<float>(frame / numTilesX) * fh;
      q.uv = {u, v, u + fw, v + fh};
    }
    float angle = -p.rotation * kPi / 180.0f;
    if (angle == 0) {
      q.corners[0] = {pos.x - h, pos.y - h};
      q.corners[1] = {pos.x - h, pos.y + h};
      q.corners[2] = {pos.x + h, pos.y + h};
      q.corners[3] = {pos.x + h, pos.y - h};
    } else {
      Vector2 r{std::cos(angle) * h, std::sin(angle) * h};
      Vector2 u{std::cos(angle + kPi / 2) * h, std::sin(angle + kPi / 2) * h};
      q.corners[0] = {pos.x - r.x - u.x, pos.y - r.y - u.y};
      q.corners[1] = {pos.x - r.x + u.x, pos.y - r.y + u.y};
      q.corners[2] = {pos.x + r.x + u.x, pos.y + r.y + u.y};
      q.corners[3] = {pos.x + r.x - u.x, pos.y + r.y - u.y};
    }
    out.push_back(q);
  }
  return out;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnUpdate() {
  if (driveFromFrames) Simulate(Time::deltaTime());
}

void TrailRenderer::OnLateUpdate() {
  float dt = Time::deltaTime();
  for (auto& p : points_) p.age += dt;
  std::erase_if(points_, [this](const Point& p) { return p.age > time; });
  if (!emitting || !gameObject()) return;
  Vector3 here = transform()->position();
  if (!points_.empty()) {
    const Vector3& last = points_.back().position;
    float dx = here.x - last.x, dy = here.y - last.y, dz = here.z - last.z;
    if (std::sqrt(dx * dx + dy * dy + dz * dz) < minVertexDistance) return;
  }
  points_.push_back(Point{here, 0});
}

std::vector<ParticleQuad> TrailRenderer::BuildQuads() const {
  std::vector<ParticleQuad> out;
  if (points_.size() < 2) return out;
  auto width = [this](float age) {
    float k = time > 0 ? std::clamp(age / time, 0.0f, 1.0f) : 1.0f;
    return startWidth + (endWidth - startWidth) * k;
  };
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    const auto& a = points_[i];
    const auto& b = points_[i + 1];
    float dx = b.position.x - a.position.x, dy = b.position.y - a.position.y;
    float len = std::sqrt(dx * dx + dy * dy);
    Vector2 n = len > 0 ? Vector2{-dy / len, dx / len} : Vector2{0, 1};
    float wa = width(a.age) * 0.5f, wb = width(b.age) * 0.5f;
    ParticleQuad q;
    q.corners[0] = {a.position.x - n.x * wa, a.position.y - n.y * wa};
    q.corners[1] = {a.position.x + n.x * wa, a.position.y + n.y * wa};
    q.corners[2] = {b.position.x + n.x * wb, b.position.y + n.y * wb};
    q.corners[3] = {b.position.x - n.x * wb, b.position.y - n.y * wb};
    q.uv = {0, 0, 1, 1};
    q.color = Color::white();
    out.push_back(q);
  }
  return out;
}

}  // namespace engine
