/*
 * Checks the debug overlay's frame-rate and memory labels, and the listener that keeps log lines
 * for the console. The overlay tests build the labels by hand under one root, then alternate one
 * engine frame with one overlay update. The log tests run without the engine fixture and work on
 * the shared logger, so each turns its echo off and back on.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "legacy/LogConsoleListener.h"
#include "legacy/LogConsoleLoader.h"
#include "legacy/UIDebug.h"
#include "support/EngineFixture.h"

namespace {

class DebugOverlayTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The target rate is a static value that outlives the test, so it is saved here and put back
    // in TearDown.
    savedRate = engine::Application::targetFrameRate;
    auto* root = engine::GameObject::Create("Overlay", true);
    debug = root->AddComponent<UIDebug>();
    debug->txtFpsCur = Label("FpsCur");
    debug->txtFpsMax = Label("FpsMax");
    debug->txtAssetMenUsed = Label("AssetUsed");
  }
  void TearDown() override {
    engine::Application::targetFrameRate = savedRate;
    EngineTest::TearDown();
  }
  engine::Text* Label(const char* name) {
    auto* go = engine::GameObject::Create(name, true);
    go->transform()->SetParent(debug->transform(), false);
    return go->AddComponent<engine::Text>();
  }
  // Runs frames and the overlay's update after each, as the form does.
  void Run(int n) {
    for (int i = 0; i < n; ++i) {
      Frames(1);
      debug->CustomUpdate();
    }
  }
  int savedRate = 0;
  UIDebug* debug = nullptr;
};

TEST_F(DebugOverlayTest, TheShownRateNeverPassesTheTargetAndNoTargetMeansSixty) {
  struct Case {
    int target;
    const char* shownMax;
  };
  for (const Case c : {Case{-1, "60"}, Case{0, "60"}, Case{30, "30"}, Case{120, "120"}}) {
    engine::Application::targetFrameRate = c.target;
    Run(70);  // the fixed clock runs at 60 frames a second
    EXPECT_EQ(debug->txtFpsMax->text(), c.shownMax) << c.target;
    const int shown = std::stoi(debug->txtFpsCur->text());
    // The clock gives 60 frames a second: a target of 30 holds the shown rate to 30, while a
    // target of 120 still shows 60.
    EXPECT_EQ(shown, std::min(60, std::stoi(c.shownMax))) << c.target;
  }
}

TEST_F(DebugOverlayTest, MemoryFiguresRefreshOncePerTargetFrames) {
  // A target of 0 counts as 60, which makes the refresh fall on multiples of 60 frames.
  engine::Application::targetFrameRate = 0;
  debug->txtAssetMenUsed->set_text("");
  while (engine::Time::frameCount() % 60 != 59) Run(1);
  EXPECT_EQ(debug->txtAssetMenUsed->text(), "");
  Run(1);  // frame count now a multiple of 60
  EXPECT_NE(debug->txtAssetMenUsed->text(), "");
  EXPECT_GT(std::stoi(debug->txtAssetMenUsed->text()), 0);
}

TEST(LogConsoleLoaderTest, ASecondLoadRegistersNoSecondListener) {
  engine::Logger::Get().SetEcho(false);
  LogConsoleLoader::Load();  // no form manager here: the listener still comes up
  LogConsoleListener* first = LogConsoleLoader::Listener();
  ASSERT_NE(first, nullptr);
  LogConsoleLoader::Load();
  EXPECT_EQ(LogConsoleLoader::Listener(), first);
  // A second registration would store this line twice, so the count of 1 shows that there was
  // none.
  engine::Logger::Get().Log(engine::LogLevel::Warning, "one line, once");
  int seen = 0;
  for (const auto& e : first->Lines()) seen += e.text == "one line, once";
  EXPECT_EQ(seen, 1);
  engine::Logger::Get().SetEcho(true);
}

TEST(LogConsoleListenerTest, TakesOverEarlierLinesAndKeepsOnlyTheLatest) {
  engine::Logger::Get().SetEcho(false);
  // Lines kept from earlier tests would otherwise stand ahead of "before" at the front of the
  // list.
  engine::Logger::Get().ClearRecent();
  engine::Logger::Get().Log(engine::LogLevel::Error, "before");
  LogConsoleListener listener;
  listener.Register();
  ASSERT_FALSE(listener.Lines().empty());
  EXPECT_EQ(listener.Lines().front().text, "before");
  EXPECT_EQ(listener.Lines().front().level, engine::LogLevel::Error);
  // The 5 extra lines and "before" push the count past the limit, so the oldest go; numbering
  // starts at 0, which makes the last text kCapacity + 4.
  for (size_t i = 0; i < LogConsoleListener::kCapacity + 5; ++i) listener.Add({engine::LogLevel::Message, std::to_string(i)});
  EXPECT_EQ(listener.Lines().size(), LogConsoleListener::kCapacity);
  EXPECT_EQ(listener.Lines().back().text, std::to_string(LogConsoleListener::kCapacity + 4));
  const auto v = listener.version();
  listener.Clear();
  EXPECT_TRUE(listener.Lines().empty());
  EXPECT_GT(listener.version(), v);
  engine::Logger::Get().SetEcho(true);
}

}  // namespace
