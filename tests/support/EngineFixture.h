#pragma once
// A clean engine for every test: no objects, time at zero, fixed 1/60 s frames, quiet logs.
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/Engine.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
};

}  // namespace testsupport
