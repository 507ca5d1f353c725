#pragma once
// A clean engine for every test: no objects, time at zero, fixed 1/60 s frames, quiet logs.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Random.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test draws from the engine's random source as it would in a program of its own (ctest
    // runs one test a program), not from where the tests before it left it.
    engine::Random::InitState(12345u);
    engine::Logger::Get().SetEcho(false);
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetClock(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
  }
  void TearDown() override {
    engine::Engine::Get().Reset();
    engine::Logger::Get().SetEcho(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().RunFrame();
  }
  // Runs frames until `done` or about ten seconds of waiting (for a worker thread or the network)
  // have passed.
  template <class F>
  bool FramesUntil(F done) {
    for (int i = 0; i < 2000; ++i) {
      if (done()) return true;
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
};

}  // namespace testsupport
