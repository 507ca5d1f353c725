// The level-start target banner: its count, its 1.55 s sequence and its hand-over to the guide.
#include <map>

#include "engine/prefs/PreferenceStore.h"
#include "game/PlayFixture.h"
#include "game/rules/ItemTypeRules.h"
#include "game/screens/TargetBanneCtrl.h"

namespace playtest {
namespace {

// Checks what the banner shows and when it closes, counting frames at 60 to the second. Two tests
// open the form directly after setting the player data; the last starts a task level and waits for
// the banner to come by itself. With no target position it closes soon after the fade instead of
// playing to the end.
class BannerTest : public PlayTest {
 protected:
  TargetBanneCtrl* OpenBanner() {
    CUIManager::Instance()->OpenForm(UIFormName::Canvas_TargetBanner, false, true, false);
    return CUIManager::Instance()->GetForm<TargetBanneCtrl>(UIFormName::Canvas_TargetBanner);
  }
  bool BannerOpen() {
    CUIForm* f = CUIManager::Instance()->GetForm(UIFormName::Canvas_TargetBanner);
    // A form may still be found while it is closing, so being found is not enough.
    return f && !f->IsNeedClose() && !f->IsClosed();
  }
  static std::vector<engine::Handle<engine::GameObject>> Tiles(int n) { return std::vector<engine::Handle<engine::GameObject>>(static_cast<size_t>(n)); }
};

// The text is not the raw tile count: 4 butterflies show as x3 and 7 as x6.
TEST_F(BannerTest, ShowsTheTargetOfTheKindListedLast) {
  struct Case {
    std::map<int, int> kinds;
    const char* shown;
  };
  for (const Case& c : {Case{{{rules::kKindButterfly, 4}}, "x3"}, Case{{{rules::kKindButterfly, 7}}, "x6"},
                        Case{{{3, 9}, {rules::kKindButterfly, 2}}, "x3"}}) {
    auto& items = PlayerDataManger::Instance().TaskTypeItems;
    items.clear();
    for (auto [kind, n] : c.kinds) items[kind] = Tiles(n);
    TargetBanneCtrl* banner = OpenBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->NumText->text(), c.shown);
    // 2 s, longer than the whole sequence, so the next case opens a new banner.
    Frames(120);
    EXPECT_FALSE(BannerOpen());
  }
}

TEST_F(BannerTest, WithoutTargetClosesRightAfterTheFade) {
  PlayerDataManger::Instance().ButterFlyTargPos.reset();
  ASSERT_NE(OpenBanner(), nullptr);
  Frames(57);  // 0.95 s: the fade is under way
  EXPECT_TRUE(BannerOpen());
  Frames(9);  // 1.1 s
  EXPECT_FALSE(BannerOpen());
}

TEST_F(BannerTest, OnATaskLevelFliesToTheTaskAreaThenStartsTheGuide) {
  WriteLevel(6, {Row(6)});
  // Must start at 0, because the final check takes the change to 1 as the sign of the guide.
  engine::Preferences::SetInt("FirstGuide", 0);
  OpenPlay(6, false);
  for (int i = 0; i < 200 && !BannerOpen(); ++i) Frames(1);
  ASSERT_TRUE(BannerOpen()) << "a task level opens with the banner once its board has arrived";
  auto* banner = CUIManager::Instance()->GetForm<TargetBanneCtrl>(UIFormName::Canvas_TargetBanner);
  engine::Handle<engine::Transform> sprite = banner->spriteGo;
  Frames(88);  // 1.47 s: the picture is on its way up
  EXPECT_TRUE(BannerOpen());
  EXPECT_LT(sprite->localScale().x, 1.f);
  // 98 frames in all make 1.63 s, just past the end at 1.55 s.
  Frames(10);
  EXPECT_FALSE(BannerOpen());
  EXPECT_EQ(engine::Preferences::GetInt("FirstGuide"), 1);
}

}  // namespace
}  // namespace playtest
