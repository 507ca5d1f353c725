// The particle simulation: how many particles live over time, that one seed replays one effect,
// and how size and colour change over a particle's life.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/media/ParticleSystem.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ParticleSimulationTest : public testsupport::EngineTest {
 protected:
  ParticleSystem* Make(const char* name) {
    auto* ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
    ps->driveFromFrames = false;
    return ps;
  }
};

// 16 a second in steps of 1/8 s is two a step; each lives one second, so eight steps' worth live
// at once. A burst of 30 at 0.5 s lives its second too; emission ends at the 2 s duration.
TEST_F(ParticleSimulationTest, LiveCountsOverTimeForAFixedSeed) {
  ParticleSystem* ps = Make("fx");
  ps->rateOverTime = 16;
  ps->startLifetime = 1;
  ps->loop = false;
  ps->duration = 2;
  ps->bursts = {{0.5f, 30}};
  ps->startSpeedSpread = 0.5f;
  ps->coneAngle = 40;
  ps->randomSeed = 7;
  struct Row {
    int step;  // of 1/8 s
    int live;
  };
  const Row rows[] = {{1, 2},   {4, 8},   {5, 40},  {8, 46},  {12, 46},
                      {13, 16}, {16, 16}, {17, 14}, {20, 8},  {23, 2}, {24, 0}, {40, 0}};
  int step = 0;
  for (const Row& r : rows) {
    while (step < r.step) {
      ps->Simulate(0.125f);
      ++step;
    }
    EXPECT_EQ(ps->particleCount(), r.live) << "after " << r.step << " steps of 1/8 s";
  }
  EXPECT_FALSE(ps->isPlaying()) << "a system that does not loop stops at its duration";
}

TEST_F(ParticleSimulationTest, LoopingBurstsRepeatEveryCycleAndTheCapHolds) {
  ParticleSystem* ps = Make("fx");
  ps->rateOverTime = 0;
  ps->startLifetime = 10;
  ps->duration = 1;
  ps->bursts = {{0, 12}};
  ps->maxParticles = 30;
  const int expected[] = {12, 24, 30, 30};  // after each second: a burst a cycle, capped at 30
  for (int live : expected) {
    for (int i = 0; i < 4; ++i) ps->Simulate(0.25f);
    EXPECT_EQ(ps->particleCount(), live);
  }
}

TEST_F(ParticleSimulationTest, OneSeedReplaysTheSameEffectAndAnotherDiffers) {
  auto run = [this](uint32_t seed) {
    ParticleSystem* ps = Make("fx");
    ps->randomSeed = seed;
    ps->rateOverTime = 40;
    ps->coneAngle = 60;
    ps->startSpeedSpread = 0.5f;
    ps->startSizeSpread = 0.5f;
    ps->shapeRadius = 3;
    for (int i = 0; i < 10; ++i) ps->Simulate(0.05f);
    return ps->particles();
  };
  auto a = run(3), b = run(3), c = run(4);
  ASSERT_EQ(a.size(), 20u);
  ASSERT_EQ(a.size(), b.size());
  bool allSame = true, anyDiffers = false;
  for (size_t i = 0; i < a.size(); ++i) {
    allSame = allSame && a[i].position == b[i].position && a[i].startSize == b[i].startSize;
    anyDiffers = anyDiffers || !(a[i].position == c[i].position);
  }
  EXPECT_TRUE(allSame);
  EXPECT_TRUE(anyDiffers);
  // Spreads stay within their bounds around the settings.
  for (const Particle& p : c) {
    EXPECT_GE(p.startSize, 0.5f);
    EXPECT_LE(p.startSize, 1.5f);
    float speed = std::sqrt(p.velocity.x * p.velocity.x + p.velocity.y * p.velocity.y);
    EXPECT_GE(speed, 2.5f - 1e-4f);
    EXPECT_LE(speed, 7.5f + 1e-4f);
    EXPECT_GE(p.velocity.y, speed * 0.5f - 1e-4f) << "within 60 degrees of straight up";
  }
}

TEST_F(ParticleSimulationTest, SizeAndColourFollowTheParticlesLife) {
  ParticleSystem* ps = Make("fx");
  ps->rateOverTime = 0;
  ps->startLifetime = 1;
  ps->startSize = 10;
  ps->startColor = {1, 0.5f, 1, 1};
  ps->sizeOverLifetimeEnabled = true;
  ps->endSizeFactor = 0.2f;
  ps->colorOverLifetimeEnabled = true;
  ps->colorOverLifeStart = {1, 1, 1, 1};
  ps->colorOverLifeEnd = {0, 1, 1, 0};
  ps->Emit(1);
  struct Row {
    float age;
    float size;
    Color color;
  };
  const Row rows[] = {{0, 10, {1, 0.5f, 1, 1}}, {0.5f, 6, {0.5f, 0.5f, 1, 0.5f}}, {0.75f, 4, {0.25f, 0.5f, 1, 0.25f}}};
  float age = 0;
  for (const Row& r : rows) {
    ps->Simulate(r.age - age);
    age = r.age;
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.GetCurrentSize(), r.size, 1e-4f) << "at age " << r.age;
    EXPECT_NEAR(p.GetCurrentColor().r, r.color.r, 1e-4f);
    EXPECT_NEAR(p.GetCurrentColor().g, r.color.g, 1e-4f);
    EXPECT_NEAR(p.GetCurrentColor().a, r.color.a, 1e-4f);
  }
  EXPECT_NEAR(ps->BuildQuads()[0].corners[2].x - ps->BuildQuads()[0].corners[0].x, 4, 1e-4f)
      << "quads take the current size";
}

}  // namespace
