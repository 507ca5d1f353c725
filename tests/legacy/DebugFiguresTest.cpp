#include <gtest/gtest.h>

#include <vector>

#include "engine/MemoryStats.h"
#include "legacy/EFPSCounter.h"
#include "legacy/IGCTools.h"
#include "support/EngineFixture.h"

namespace {

class DebugFiguresTest : public testsupport::EngineTest {};

TEST_F(DebugFiguresTest, TheFirstUpdateClosesAPeriodAndLaterOnesCountFramesPerPeriod) {
  auto fps = EFPSCounter::Create(0.5f);
  Frames(1);  // the clock is past 0 s, the end of the first period
  fps.Update();
  EXPECT_EQ(fps.currentFPS, 2);  // one frame over half a second
  std::vector<int> shown;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    fps.Update();
    shown.push_back(fps.currentFPS);
  }
  EXPECT_EQ(shown.back(), 60);  // 30 frames a half second
  EXPECT_NEAR(fps.deltaTime, 1000.0f / 60.0f, 0.01f);
}

TEST_F(DebugFiguresTest, AfterALongPauseThePeriodEndCatchesUpOnePeriodAFrame) {
  auto fps = EFPSCounter::Create(0.5f);
  Frames(1);
  fps.Update();
  Frames(180);  // three seconds without updates
  std::vector<int> shown;
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    fps.Update();
    shown.push_back(fps.currentFPS);
  }
  EXPECT_EQ(shown, (std::vector<int>{2, 2, 2, 2}));  // one frame per closed period
}

TEST_F(DebugFiguresTest, MemoryFiguresComeFromTheSystem) {
  const auto m = engine::MemoryStats::Read();
  EXPECT_GT(m.allocated, 0u);
  EXPECT_GE(m.reserved, m.allocated);
  std::vector<char> block(64 * 1048576, 1);
  GCRuntime runtime;
  GCProfiler profiler;
  EXPECT_GE(runtime.heap_size(), runtime.used_size());
  EXPECT_GE(profiler.heap_size(), profiler.used_size());
#ifndef __SANITIZE_ADDRESS__
  // A large block shows in the allocator's figures (the address sanitizer has an allocator of its
  // own that these figures do not see).
  EXPECT_GE(runtime.used_size(), 64);
  EXPECT_GE(profiler.used_size(), 64);
#endif
  EXPECT_EQ(block[12345], 1);
}

}  // namespace
