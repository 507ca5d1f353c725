// The butterfly: its ring, its release bands, the wing beat, the arrival and the five-second end.
#include <regex>

#include "engine/Debug.h"
#include "engine/templates/Template.h"
#include "game/ButterflyCtrl.h"
#include "game/PlayFixture.h"
#include "game/rules/ItemTypeRules.h"

namespace playtest {
namespace {

// Each test gets a fresh target, releases butterflies and steps frames. The target's distance
// picks the ending: a million units away is out of reach, while 0.05 units is an immediate
// arrival.
class ButterflyTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    // The counter lives in a singleton and decides the angle band, so a count left by another test
    // would shift which band comes first.
    PlayerDataManger::Instance().ButterSpwanNum = 0;
    target = new_target();
  }
  engine::GameObject* new_target() { return engine::GameObject::Create("Target"); }
  ButterflyCtrl* Release(engine::Vector3 at) {
    auto t = engine::Template::Load(ButterflyCtrl::kTemplatePath);
    engine::GameObject* go = engine::TryInstantiate(t.get());
    go->transform()->set_position(at);
    auto* b = go->GetComponent<ButterflyCtrl>();
    b->Init(target->transform(), rules::kKindButterfly);
    return b;
  }
  engine::GameObject* target = nullptr;
};

// The upper value is exclusive: -30 and 31 mean whole angles from -30 to 30. The arguments 1, 2
// and 0 stand for the first, second and third release.
TEST(ButterflyAngleBand, ThreeBandsByReleaseOrder) {
  struct Case {
    int s, lo, hi;
  };
  for (Case c : {Case{1, -30, 31}, Case{2, 30, 91}, Case{0, -90, -31}}) {
    auto [lo, hi] = ButterflyCtrl::AngleBand(c.s);
    EXPECT_EQ(lo, c.lo) << c.s;
    EXPECT_EQ(hi, c.hi) << c.s;
  }
}

TEST_F(ButterflyTest, ThreeReleasedTogetherLeaveInTheirBands) {
  target->transform()->set_position({1e6f, 1e6f, 0});
  engine::LogCapture log;
  std::vector<ButterflyCtrl*> flies;
  for (int i = 0; i < 3; ++i) flies.push_back(Release({0, 0, 0}));
  EXPECT_FLOAT_EQ(flies[0]->moveSpeed, 0.f) << "still appearing";
  EXPECT_FLOAT_EQ(flies[0]->waiquan->localScale().x, 0.f);
  // About 0.28 s, enough for the appearing phase to end, the angles to be logged and the speeds to
  // be set.
  Frames(17);
  std::vector<int> angles;
  // The chosen angle is read back from the log, so this pattern must match the logged text;
  // otherwise the size check below fails.
  const std::regex line("角度===：(-?\\d+)");
  for (auto& e : log.entries()) {
    std::smatch m;
    if (std::regex_search(e.text, m, line)) angles.push_back(std::stoi(m[1]));
  }
  ASSERT_EQ(angles.size(), 3u);
  EXPECT_TRUE(angles[0] >= -30 && angles[0] <= 30) << angles[0];
  EXPECT_TRUE(angles[1] >= 30 && angles[1] <= 90) << angles[1];
  // The band is -90 to -31 with the end excluded, so -32 is the highest possible angle.
  EXPECT_TRUE(angles[2] >= -90 && angles[2] <= -32) << angles[2];
  for (ButterflyCtrl* b : flies) {
    EXPECT_FALSE(b->waiquan->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(b->moveSpeed, 6.f);
    EXPECT_FLOAT_EQ(b->rotSpeed, 4.f);
    EXPECT_TRUE(b->lookAt);
  }
}

TEST_F(ButterflyTest, WingsBeatThroughFourFrames) {
  target->transform()->set_position({1e6f, 0, 0});
  ButterflyCtrl* b = Release({0, 0, 0});
  ASSERT_EQ(b->textureList.size(), 4u);
  for (int i = 0; i < 6; ++i) {
    // Six changes over four images show 0, 1, 2, 3, 0, 1, which covers the wrap back to the start.
    Frames(3);  // 0.05 s, one change each
    EXPECT_EQ(b->ImageText->sprite(), b->textureList[static_cast<size_t>(i % 4)]) << i;
  }
  EXPECT_EQ(b->ImageText->color(), PlayerDataManger::Instance().ButterLeveCloro);
}

TEST_F(ButterflyTest, UnreachableTargetStillCountsAfterFiveSeconds) {
  target->transform()->set_position({1e6f, 1e6f, 0});
  EventLog heard;
  heard.Listen(KeyName::CheckTaskItem);
  Release({0, 0, 0});
  // 290 frames are about 4.83 s and the next 20 reach 5.17 s, so the two checks enclose the
  // five-second limit.
  Frames(290);
  EXPECT_TRUE(heard.heard.empty());
  Frames(20);
  EXPECT_EQ(heard.heard.size(), 1u);
  Frames(1);
  EXPECT_EQ(PlayerDataManger::Instance().ButterSpwanNum, 0);
  Frames(400);
  EXPECT_EQ(heard.heard.size(), 1u) << "counted once";
}

TEST_F(ButterflyTest, ArrivalCountsOnceAndGoes) {
  // Steering at 6 units a second mostly circles a target this close; one within reach at the
  // release is reached at once.
  target->transform()->set_position({0, 0.05f, 0});
  EventLog heard;
  heard.Listen(KeyName::CheckTaskItem);
  engine::LogCapture log;
  // A handle is used because the butterfly is destroyed on arrival: it turns false then, while a
  // raw pointer would dangle.
  engine::Handle<ButterflyCtrl> b(Release({0, 0, 0}));
  Frames(14);
  EXPECT_TRUE(b) << "still appearing";
  Frames(4);

  EXPECT_FALSE(b);
  EXPECT_TRUE(log.Contains("移动结束"));
  EXPECT_EQ(heard.heard.size(), 1u);
}

}  // namespace
}  // namespace playtest
