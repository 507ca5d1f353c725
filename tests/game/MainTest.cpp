// The start scene's own component: the one-second click lock that buttons share and the play-time
// report once a minute for the first two hours on the device.
#include "game/Main.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/GameFixture.h"

namespace {

class MainTest : public gametest::GameTest {
 protected:
  // The clock steps in `seconds`; the component is made as the start scene makes it.
  Main* Start(double seconds) {
    engine::Engine::Get().SetClock(std::make_unique<engine::FixedStepClock>(seconds));
    engine::GameObject::Create("Main")->AddComponent<Main>();
    Frames(1);
    return Main::Instance.get();
  }
  std::vector<std::string> PlayTimeReports() const {
    std::vector<std::string> out;
    for (const auto& e : host::SimulatedHost::Get().analytics().recorded())
      if (e.event == "play_time") out.push_back(e.remark1.value_or("<none>"));
    return out;
  }
};

TEST_F(MainTest, OneAcceptedClickLocksEveryButtonForOneSecond) {
  struct Tap {
    int ms;  // after the first tap
    char button;
    bool acts;
  };
  const Tap taps[] = {
      {0, 'A', true},    {500, 'B', false},  {900, 'A', false}, {1020, 'B', true},
      {1500, 'A', false}, {1990, 'B', false}, {2040, 'B', true},
  };
  Main* main = Start(0.01);
  ASSERT_NE(main, nullptr);
  // Two buttons that ask before they act, as the phone-prize buttons do.
  int acted[2] = {0, 0};
  int now = 0;
  for (const Tap& t : taps) {
    SCOPED_TRACE(std::to_string(t.ms) + " ms on " + t.button);
    Frames((t.ms - now) / 10);
    now = t.ms;
    int& count = acted[t.button - 'A'];
    const int before = count;
    if (Main::Instance->ButtonOnclickTime()) ++count;
    EXPECT_EQ(count, before + (t.acts ? 1 : 0));
  }
  EXPECT_EQ(acted[0], 1);
  EXPECT_EQ(acted[1], 2);
}

TEST_F(MainTest, PlayTimeIsReportedEachMinuteUntilTheHundredAndTwentieth) {
  struct Case {
    int saved;     // minutes reported before this run
    int minutes;   // minutes this run lasts
    std::vector<std::string> reports;
    int after;
    bool stillRepeating;
  };
  const Case cases[] = {
      {0, 0, {}, 0, true},
      {0, 3, {"1", "2", "3"}, 3, true},
      {119, 3, {"120"}, 120, false},
      {120, 3, {}, 120, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.saved) + " saved, " + std::to_string(c.minutes) + " minutes");
    engine::Engine::Get().Reset();
    host::SimulatedHost::Get().analytics().ClearRecorded();
    engine::Preferences::SetInt(Main::GameTimeMask, c.saved);
    Main* main = Start(0.25);
    ASSERT_NE(main, nullptr);
    Frames(c.minutes * 240 + 120);  // half a minute past the last whole one
    EXPECT_EQ(PlayTimeReports(), c.reports);
    EXPECT_EQ(engine::Preferences::GetInt(Main::GameTimeMask), c.after);
    EXPECT_EQ(Main::Instance->IsInvoking("TimeInvoke"), c.stillRepeating);
  }
}

TEST_F(MainTest, TheInstanceGoesWithItsObject) {
  Main* main = Start(0.01);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->ButtonOnclickTime());
  engine::Object::Destroy(main->gameObject());
  Frames(2);
  EXPECT_FALSE(Main::Instance) << "a gone start scene leaves no dangling instance";
}

}  // namespace
