// The scene and theme chooser through its shipped templates and real pointer taps: the lists it
// makes, buying and choosing scenes, themes locked and unlocked by level, and a theme chosen during
// play restarting the level.
#include "game/screens/SceneChangeUICtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/KeyName.h"
#include "game/PlayFixture.h"
#include "game/SceneAndTheme.h"
#include "game/ToastItem.h"
#include "game/screens/MainUICtrl.h"
#include "game/screens/SceneItemLockOkUICtrl.h"
#include "game/screens/ThemeItemLockOkUICtrl.h"

namespace {

constexpr const char* kChooser = "UIRoot/Canvas_SceneChangeUI/Bg/";
constexpr const char* kScenes = "UIRoot/Canvas_SceneChangeUI/Bg/sceneView/Viewport/Content/";
constexpr const char* kThemes = "UIRoot/Canvas_SceneChangeUI/Bg/themeView/Viewport/Content/";

// Opens the chooser either alone or over a home or play screen, and reads results from the list
// entries, the toasts, the played clips and the saved preferences.
class SceneChangeUICtrlTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    engine::Preferences::SetInt("FirstGuide", 1);
    PlayerDataManger::Instance().IsBuyUser = false;
    PlayerDataManger::Instance().isDebug = false;
    // The toast layer is opened before any test acts, because refusals are checked through the
    // ToastItem objects they create.
    UI()->OpenForm(UIFormName::Canvas_ToastUI, false, true, false);
  }
  void TearDown() override {
    PlayerDataManger::Instance().IsBuyUser = true;
    PlayerDataManger::Instance().isStopTime = false;
    PlayTest::TearDown();
  }
  CUIManager* UI() { return CUIManager::Instance(); }
  // Asks only whether the manager still returns the form and ignores its closing flags, so checks
  // after a close need a few frames first; Tap runs two.
  bool IsOpen(const char* path) { return UI()->GetForm(path) != nullptr; }
  SceneChangeUICtrl* OpenChooser() {
    UI()->OpenForm(UIFormName::Canvas_SceneChangeUI, false, true, false);
    Frames(2);
    return UI()->GetForm<SceneChangeUICtrl>(UIFormName::Canvas_SceneChangeUI);
  }
  void Tap(const std::string& path) {
    ASSERT_TRUE(engine::InputInjector::TapObject(path)) << path;
    Frames(2);
  }
  // The number is the scene's own, not its row: TapScene(5) finds scene 5 even when ownership has
  // moved it up the list. The inner parentheses build a std::string first, since two character
  // pointers cannot be added.
  void TapScene(int n) { Tap(kScenes + ("sceneItem_" + std::to_string(n)) + "/BgBtn"); }
  void TapTheme(int n) { Tap(kThemes + ("themeItem_" + std::to_string(n)) + "/BgBtn"); }
  // The scene numbers in list order, read from each entry's own picture.
  static std::vector<int> SceneOrder(const SceneChangeUICtrl& c) {
    std::vector<int> out;
    for (engine::Transform* child : c.sceneView->content()->children()) {
      SceneItem* item = child->gameObject()->GetComponent<SceneItem>();
      EXPECT_EQ(item->jieSuo->sprite()->name, "Scene_" + std::to_string(item->Index));
      out.push_back(item->Index);
    }
    return out;
  }
  // Toasts without a message transform are skipped. Tests take the last text as the newest and
  // compare counts from before and after a tap.
  std::vector<std::string> Toasts() {
    std::vector<std::string> out;
    for (ToastItem* t : engine::Engine::Get().FindObjectsOfType<ToastItem>())
      if (t->messageTransform) out.push_back(t->messageTransform->gameObject()->GetComponent<engine::Text>()->text());
    return out;
  }
  // Counts every play recorded so far, so a test that repeats an action must subtract the count it
  // took beforehand.
  int Plays(const std::string& clip) {
    int n = 0;
    for (const auto& p : silent->played()) n += p.clip == clip;
    return n;
  }
  // An object's rectangle in screen pixels.
  static engine::Rect ScreenRect(engine::GameObject* go) {
    EXPECT_NE(go, nullptr);
    // EXPECT_NE records the failure but does not stop, so a missing object yields an empty
    // rectangle instead of a null dereference.
    if (!go) return {};
    auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
    auto corners = rt->GetWorldCorners();
    engine::Canvas* canvas = go->GetComponentInParent<engine::Canvas>();
    engine::Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    // The limits start far outside any screen position, so the first corner replaces all four.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& w : corners) {
      engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(cam, w);
      x0 = std::min(x0, p.x); y0 = std::min(y0, p.y); x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  static bool Marked(const SceneItem* s) { return s->xuanzhong->activeSelf(); }
  static bool Marked(const ThemeItem* t) { return t->xuanzhong->activeSelf(); }
};

TEST_F(SceneChangeUICtrlTest, ANewPlayerSeesSceneOneOwnedAndMarkedPricesAndThemesLockedByLevel) {
  // Level 8 is one short of the second theme's unlock level, so the test can cross that boundary
  // later by moving to 9.
  PlayerDataManger::Instance().set_GameLevel(8);
  SceneChangeUICtrl* c = OpenChooser();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->SceneItemList.size(), 23u);
  ASSERT_EQ(c->ThemeItemList.size(), 9u);
  EXPECT_TRUE(c->sceneView->gameObject()->activeSelf());
  EXPECT_FALSE(c->themeView->gameObject()->activeSelf());
  EXPECT_TRUE(c->sceneBtnOn->activeSelf());
  EXPECT_FALSE(c->ThemeBtnOn->activeSelf());

  std::vector<int> ascending;
  for (int i = 1; i <= 23; ++i) ascending.push_back(i);
  EXPECT_EQ(SceneOrder(*c), ascending);
  const auto& prices = PlayerDataManger::Instance().sceneItemLockGold;
  // Checks the badges as exclusive states: scene 1 shows the owned label and the mark, while the
  // others show a price and the locked cover.
  for (const auto& h : c->SceneItemList) {
    SCOPED_TRACE(h->Index);
    const bool first = h->Index == 1;
    EXPECT_EQ(h->unlock, first);
    EXPECT_EQ(Marked(h.get()), first);
    EXPECT_EQ(h->showBg->activeSelf(), first);
    EXPECT_EQ(h->goldBg->activeSelf(), !first);
    EXPECT_EQ(h->weijiesuo->activeSelf(), !first);
    // Prices are stored from index 0 while scenes count from 1, so scene 3 reads prices[2].
    if (first) EXPECT_EQ(h->showBgText->text(), "Default");
    else EXPECT_EQ(h->goldBgText->text(), std::to_string(prices[static_cast<size_t>(h->Index - 1)]));
  }
  // Unlock levels 1, 9, 18 …: on level 8 only the first theme is open.
  for (const auto& h : c->ThemeItemList) {
    SCOPED_TRACE(h->Index);
    EXPECT_EQ(h->unlock, h->Index == 1);
    EXPECT_EQ(h->weijiesuo->activeSelf(), h->Index != 1);
    EXPECT_EQ(Marked(h.get()), h->Index == 1);
    EXPECT_EQ(h->jieSuo->sprite()->name, "theme_" + std::to_string(h->Index));
  }
  EXPECT_EQ(c->ThemeItemList[1]->LevelText->text(), "Level 9");

  // One level later the second theme is open when the chooser opens again.
  UI()->CloseForm(UIFormName::Canvas_SceneChangeUI);
  Frames(2);
  PlayerDataManger::Instance().set_GameLevel(9);
  // The pointer is fetched again, since the one from before the close may no longer refer to a
  // live form.
  c = OpenChooser();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->ThemeItemList[1]->unlock);
  EXPECT_FALSE(c->ThemeItemList[1]->weijiesuo->activeSelf());
  // The third theme needs level 18, so reaching 9 must open exactly one more.
  EXPECT_FALSE(c->ThemeItemList[2]->unlock);
}

TEST_F(SceneChangeUICtrlTest, OwnedScenesFollowSceneOneHighestFirst) {
  // A stored 1 marks a scene as owned. It has to be set before the chooser opens, because a scene
  // that becomes owned while the list is up keeps its row.
  engine::Preferences::SetInt("sceneItemLocke_3", 1);
  engine::Preferences::SetInt("sceneItemLocke_7", 1);
  SceneChangeUICtrl* c = OpenChooser();
  ASSERT_NE(c, nullptr);
  // Scene 1 stays first, the owned 7 and 3 follow from high to low, and the rest come in ascending
  // order without them.
  std::vector<int> expected = {1, 7, 3, 2, 4, 5, 6};
  for (int i = 8; i <= 23; ++i) expected.push_back(i);
  EXPECT_EQ(SceneOrder(*c), expected);
  // Index 6 is scene 7 even though it is drawn second, because only the children on screen are
  // reordered.
  EXPECT_EQ(c->SceneItemList[6]->showBgText->text(), "Owned");
}

// The last rows start below the view; a finger drags them up into it and the list stops at its end.
TEST_F(SceneChangeUICtrlTest, TheSceneListScrollsDownToItsLastScene) {
  PlayerDataManger::Instance().set_GoldNumber(10000);  // a drag taken for a tap would open a purchase
  SceneChangeUICtrl* c = OpenChooser();
  ASSERT_NE(c, nullptr);
  // Nothing beyond scene 1 is owned here, so the highest number is also the bottom row.
  engine::GameObject* last = c->SceneItemList.back()->gameObject();
  auto* viewport = dynamic_cast<engine::RectTransform*>(c->sceneView->viewport());
  ASSERT_NE(viewport, nullptr);
  // The row counts as visible when its centre lies inside the viewport, measured in the viewport's
  // own coordinates so that canvas scaling plays no part.
  auto inView = [&] {
    const engine::Rect r = viewport->rect();
    engine::Vector3 centre = viewport->InverseTransformPoint(last->transform()->position());
    return r.Contains({centre.x, centre.y});
  };
  // The row must start out of view, or the test would pass without any scrolling.
  EXPECT_FALSE(inView());
  // Each swipe covers 700 reference units, from 350 to 1050, so four ask for up to 2800; going
  // past the end does no harm, because the list stops there.
  for (int swipe = 0; swipe < 4; ++swipe) {
    // Screen points count up from the bottom: the finger moves up.
    engine::Vector2 from = engine::InputInjector::ReferenceToScreen({375, 350});
    engine::Vector2 to = engine::InputInjector::ReferenceToScreen({375, 1050});
    engine::InputInjector::Down(from);
    Frames(1);
    for (int step = 1; step <= 10; ++step) {
      // Moving in ten steps with a frame after each gives a gradual drag; step 5 is halfway, at
      // reference height 700.
      engine::InputInjector::Move(from + (to - from) * (static_cast<float>(step) / 10));
      Frames(1);
    }
    engine::InputInjector::Up(to);
    // Gives the list time to settle after the finger lifts, before the next press or the final
    // check.
    Frames(30);
  }
  EXPECT_TRUE(inView()) << "scene 23 can be reached";
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_SceneItemLockOkUI)) << "a drag is no tap";
}

// A purchase with the gold the player has, down to the last coin, and the ways it is refused.
TEST_F(SceneChangeUICtrlTest, BuyingAScene) {
  // One purchase attempt. The dialog field says whether tapping the scene gets as far as the
  // question, and bought says whether OK then succeeds; a case can have the first without the
  // second.
  struct Case {
    const char* name;
    int gold;
    int spentWhileAsked;  // gold spent elsewhere while the dialog is up
    bool dialog;
    bool bought;
  };
  const Case cases[] = {
      {"exactly the price", 200, 0, true, true},
      {"one coin short", 199, 0, false, false},
      {"gold spent before OK", 250, 100, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The first case buys and selects scene 3; wiping the preferences lets the later cases start
    // with it locked and nothing selected.
    engine::Preferences::DeleteAll();
    PlayerDataManger& player = PlayerDataManger::Instance();
    player.set_GoldNumber(k.gold);
    player.set_GameLevel(4);
    gametest::GameTest::EventLog events;
    events.Listen(KeyName::ShowHomeBg);
    SceneChangeUICtrl* c = OpenChooser();
    ASSERT_NE(c, nullptr);
    // Toasts and sounds add up over the rounds, so both are counted before the tap and only the
    // difference is checked.
    const size_t toasts = Toasts().size();
    const int buys = Plays("buy");
    TapScene(3);
    SceneItemLockOkUICtrl* dialog = UI()->GetForm<SceneItemLockOkUICtrl>(UIFormName::Canvas_SceneItemLockOkUI);
    ASSERT_EQ(dialog != nullptr, k.dialog);
    if (!k.dialog) {
      ASSERT_EQ(Toasts().size(), toasts + 1);
      EXPECT_EQ(Toasts().back(), "Not enough gold for this scene.");
    } else {
      EXPECT_EQ(dialog->GoldText->text(), "200");
      // Changes the gold behind the open dialog. In the third case 250 drops to 150, below the
      // price of 200, so OK has to check the balance again and refuse.
      player.set_GoldNumber(player.GoldNumber() - k.spentWhileAsked);
      Tap(std::string("UIRoot/Canvas_SceneItemLockOkUI/Bg/OkBtn"));
      EXPECT_EQ(IsOpen(UIFormName::Canvas_SceneItemLockOkUI), !k.bought) << "a refused OK leaves the dialog up";
    }
    SceneItem* item = c->SceneItemList[2].get();
    EXPECT_EQ(engine::Preferences::GetInt("sceneItemLocke_3"), k.bought ? 1 : 0);
    // A purchase takes the whole 200. A refusal leaves what was there: 199 in the second case, and
    // 250 less 100, so 150, in the third.
    EXPECT_EQ(player.GoldNumber(), k.bought ? 0 : k.gold - k.spentWhileAsked);
    // A selection of 0 means that nothing has been chosen yet; scene 1 is still the one that
    // appears marked.
    EXPECT_EQ(player.SceneItemSelectedNum(), k.bought ? 3 : 0);
    EXPECT_EQ(item->unlock, k.bought);
    EXPECT_EQ(Marked(item), k.bought);
    EXPECT_EQ(Marked(c->SceneItemList[0].get()), !k.bought);
    EXPECT_EQ(Plays("buy") - buys, k.bought ? 1 : 0);
    EXPECT_EQ(events.heard.size(), k.bought ? 1u : 0u);
    if (k.bought) {
      EXPECT_EQ(item->transform()->GetSiblingIndex(), 2) << "it keeps its place until the chooser opens again";
      // The level at which the scene was chosen is saved with it, here the 4 set at the start of
      // the round.
      EXPECT_EQ(engine::Preferences::GetInt(KeyName::sceneItemSelectedOnLevel), 4);
      EXPECT_EQ(engine::Preferences::GetString(KeyName::LastSelectedTheme), KeyName::LastIsScene);
    }
    // The refused case leaves its dialog open, so both forms are closed before the next round
    // opens its own.
    UI()->CloseForm(UIFormName::Canvas_SceneItemLockOkUI);
    UI()->CloseForm(UIFormName::Canvas_SceneChangeUI);
    Frames(2);
  }
}

TEST_F(SceneChangeUICtrlTest, CancelAndCloseLeaveTheSceneLockedAndTheGoldAlone) {
  // 500 is more than scene 2 costs, so the dialog is sure to open and the gold could really be
  // taken.
  PlayerDataManger::Instance().set_GoldNumber(500);
  for (const char* button : {"CancelBtn", "CloseBtn"}) {
    SCOPED_TRACE(button);
    ASSERT_NE(OpenChooser(), nullptr);
    TapScene(2);
    ASSERT_TRUE(IsOpen(UIFormName::Canvas_SceneItemLockOkUI));
    Tap(std::string("UIRoot/Canvas_SceneItemLockOkUI/Bg/") + button);
    EXPECT_FALSE(IsOpen(UIFormName::Canvas_SceneItemLockOkUI));
    EXPECT_EQ(PlayerDataManger::Instance().GoldNumber(), 500);
    EXPECT_EQ(engine::Preferences::GetInt("sceneItemLocke_2"), 0);
    UI()->CloseForm(UIFormName::Canvas_SceneChangeUI);
    Frames(2);
  }
}

// The dialog outlives the chooser only when something closes it from outside; the gold it takes
// still buys the scene.
TEST_F(SceneChangeUICtrlTest, APurchaseConfirmedAfterTheChooserClosedIsStillRecorded) {
  // Exactly the price of scene 2, so the balance must end at 0.
  PlayerDataManger::Instance().set_GoldNumber(100);
  ASSERT_NE(OpenChooser(), nullptr);
  TapScene(2);
  SceneItemLockOkUICtrl* dialog = UI()->GetForm<SceneItemLockOkUICtrl>(UIFormName::Canvas_SceneItemLockOkUI);
  ASSERT_NE(dialog, nullptr);
  // Closes the chooser under its own dialog, so the OK below has no list entry left to update and
  // only the saved state can show the purchase.
  UI()->CloseForm(UIFormName::Canvas_SceneChangeUI);
  Frames(2);
  Tap("UIRoot/Canvas_SceneItemLockOkUI/Bg/OkBtn");
  EXPECT_EQ(PlayerDataManger::Instance().GoldNumber(), 0);
  EXPECT_EQ(engine::Preferences::GetInt("sceneItemLocke_2"), 1);
  EXPECT_EQ(PlayerDataManger::Instance().SceneItemSelectedNum(), 2);
}

TEST_F(SceneChangeUICtrlTest, ChoosingAnOwnedSceneRedrawsTheHomeBackground) {
  engine::Preferences::SetInt("sceneItemLocke_5", 1);
  PlayerDataManger::Instance().set_GameLevel(12);
  UI()->OpenForm(UIFormName::Canvas_MainUI, false, true, false);
  Frames(2);
  MainUICtrl* home = UI()->GetForm<MainUICtrl>(UIFormName::Canvas_MainUI);
  ASSERT_NE(home, nullptr);
  // With no scene chosen the home screen shows scene 1's background, which makes the change to
  // map_5 visible.
  EXPECT_EQ(home->Mask->sprite()->name, "map_1");
  Tap("UIRoot/Canvas_MainUI/Bg/sceneBtn");
  SceneChangeUICtrl* c = UI()->GetForm<SceneChangeUICtrl>(UIFormName::Canvas_SceneChangeUI);
  ASSERT_NE(c, nullptr) << "the home screen's scene button opens the chooser";
  TapScene(5);
  // The home screen redraws while the chooser is still open above it; closing the chooser is not
  // what triggers it.
  EXPECT_EQ(home->Mask->sprite()->name, "map_5");
  EXPECT_TRUE(Marked(c->SceneItemList[4].get()));
  EXPECT_FALSE(Marked(c->SceneItemList[0].get()));
  // The choice is stamped with the current level, 12.
  EXPECT_EQ(engine::Preferences::GetInt(KeyName::sceneItemSelectedOnLevel), 12);
  EXPECT_EQ(Plays("buy"), 0) << "choosing an owned scene buys nothing";
  Tap(std::string(kChooser) + "CloseBtn");
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_SceneChangeUI));
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_MainUI));
}

TEST_F(SceneChangeUICtrlTest, TheThemeTabClearsTheNewThemeMarkersEverywhere) {
  PlayerDataManger::Instance().set_GameLevel(10);
  UI()->OpenForm(UIFormName::Canvas_MainUI, false, true, false);
  Frames(2);
  MainUICtrl* home = UI()->GetForm<MainUICtrl>(UIFormName::Canvas_MainUI);
  ASSERT_TRUE(home->tip->activeSelf()) << "level 10 has opened the second theme";
  SceneChangeUICtrl* c = OpenChooser();
  ASSERT_TRUE(c->gantanhao->activeSelf());
  // Listening begins after both forms are open, so the one event counted comes from the tab tap.
  gametest::GameTest::EventLog events;
  events.Listen(KeyName::ChackNewThemeLocke);
  Tap(std::string(kChooser) + "ThemeBtn");
  EXPECT_TRUE(c->themeView->gameObject()->activeSelf());
  EXPECT_FALSE(c->sceneView->gameObject()->activeSelf());
  EXPECT_TRUE(c->ThemeBtnOn->activeSelf());
  EXPECT_TRUE(c->sceneBtnOff->activeSelf());
  EXPECT_FALSE(c->gantanhao->activeSelf());
  EXPECT_EQ(engine::Preferences::GetInt(SceneAndTheme::ThemeLockeLevelHadOpen), 0);
  EXPECT_EQ(events.heard.size(), 1u);
  // The home marker goes out as well, although only the chooser was touched.
  EXPECT_FALSE(home->tip->activeSelf());
  Tap(std::string(kChooser) + "sceneBtn");
  EXPECT_TRUE(c->sceneView->gameObject()->activeSelf());
}

TEST_F(SceneChangeUICtrlTest, AThemeFromTheHomeScreenIsSavedAtOnceAndALockedOneOnlyToasts) {
  PlayerDataManger& player = PlayerDataManger::Instance();
  // Level 20 lies between the unlock levels 18 and 27, so theme 3 is open and theme 4 is locked.
  player.set_GameLevel(20);
  SceneChangeUICtrl* c = OpenChooser();
  ASSERT_NE(c, nullptr);
  Tap(std::string(kChooser) + "ThemeBtn");
  gametest::GameTest::EventLog events;
  events.Listen(KeyName::ThemeItemSelectedNumChange);

  TapTheme(4);  // unlocks at 27
  EXPECT_EQ(Toasts().back(), "Unlocks at level 27");
  // The toast stands clear of the chooser's tabs and close button, which stay readable and usable.
  Frames(40);
  for (ToastItem* t : engine::Engine::Get().FindObjectsOfType<ToastItem>()) {
    const engine::Rect toast = ScreenRect(t->gameObject());
    for (const char* part : {"sceneBtn", "ThemeBtn", "CloseBtn"}) {
      const engine::Rect r = ScreenRect(engine::GameObject::Find(std::string(kChooser) + part));
      // Only the vertical ranges are compared, and touching edges are allowed: a toast from 600 to
      // 700 passes beside a button that starts at 700, but not beside one that starts at 690.
      EXPECT_TRUE(toast.yMax() <= r.yMin() || toast.yMin() >= r.yMax()) << part << " lies under the toast";
    }
  }
  // The locked tap must have changed nothing, so the selection and the event checked after theme 3
  // belong to that tap alone.
  EXPECT_EQ(player.ThemeItemSelectedNum(), 0);
  EXPECT_TRUE(events.heard.empty());

  TapTheme(3);  // unlocks at 18
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_ThemeItemLockOkUI)) << "no play to restart, so nothing to confirm";
  EXPECT_EQ(player.ThemeItemSelectedNum(), 3);
  EXPECT_EQ(engine::Preferences::GetString(KeyName::LastSelectedTheme), KeyName::LastIsTheme);
  EXPECT_EQ(events.heard.size(), 1u);
  EXPECT_TRUE(Marked(c->ThemeItemList[2].get()));
  EXPECT_FALSE(Marked(c->ThemeItemList[0].get()));
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_SceneChangeUI));
  EXPECT_EQ(SceneAndTheme::Instance().GetItemGroup(), 3);
}

// From the pause screen the chooser replaces it; a theme then asks first and restarts the level.
TEST_F(SceneChangeUICtrlTest, AThemeChosenDuringPlayIsConfirmedAndRestartsTheLevel) {
  // Level 10 is past the second theme's unlock level of 9, so tapping theme 2 leads to the
  // confirmation and not to a locked toast.
  PlayCtrl* play = OpenPlay(10);
  ASSERT_NE(play, nullptr);
  UI()->CloseForm(UIFormName::Canvas_TargetBanner);
  Frames(2);
  Tap("UIRoot/Canvas_Play/Bg/TopRoot/PauseBtn");
  Tap("UIRoot/Canvas_Pause/Bg/ThemeBtn");
  ASSERT_TRUE(IsOpen(UIFormName::Canvas_SceneChangeUI));
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_Pause));
  Tap(std::string(kChooser) + "ThemeBtn");
  // Registered only once the chooser is up, so any PlayReset heard comes from the theme dialog.
  gametest::GameTest::EventLog events;
  events.Listen(KeyName::PlayReset);

  // Cancel keeps the level and the theme.
  TapTheme(2);
  ASSERT_TRUE(IsOpen(UIFormName::Canvas_ThemeItemLockOkUI));
  Tap("UIRoot/Canvas_ThemeItemLockOkUI/Bg/CancelBtn");
  EXPECT_EQ(PlayerDataManger::Instance().ThemeItemSelectedNum(), 0);
  // Cancel must raise no reset; otherwise the count of one after OK would not show that OK caused
  // it.
  EXPECT_TRUE(events.heard.empty());

  TapTheme(2);
  Tap("UIRoot/Canvas_ThemeItemLockOkUI/Bg/OkBtn");
  Frames(2);
  EXPECT_EQ(PlayerDataManger::Instance().ThemeItemSelectedNum(), 2);
  EXPECT_EQ(events.heard.size(), 1u);
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_ThemeItemLockOkUI));
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_SceneChangeUI));
  EXPECT_TRUE(IsOpen(UIFormName::Canvas_Play));
  // Uses the pointer taken before the restart, so this relies on the level being reset within the
  // same play form and not in a newly opened one.
  EXPECT_EQ(play->BgImag->sprite()->name, "theme_2");
  EXPECT_EQ(PlayerDataManger::Instance().ItemGroup, 2) << "the new board is built with the second theme's tiles";
  // The tiles are checked only after the restart has had 75 frames to lay out the board.
  Frames(75);
  EXPECT_FALSE(BoardTiles().empty());
}

TEST_F(SceneChangeUICtrlTest, ClosingTheChooserDuringPlayShowsTheChosenSceneAtOnce) {
  // Owning the scene beforehand makes the tap a plain choice, with no purchase dialog in the way.
  engine::Preferences::SetInt("sceneItemLocke_4", 1);
  PlayCtrl* play = OpenPlay(3);
  ASSERT_NE(play, nullptr);
  // With nothing chosen play shows the first theme, so both the delayed and the final background
  // can be told apart from it.
  ASSERT_EQ(play->BgImag->sprite()->name, "theme_1");
  ASSERT_NE(OpenChooser(), nullptr);
  TapScene(4);
  EXPECT_EQ(play->BgImag->sprite()->name, "theme_1") << "play redraws when the chooser closes";
  Tap(std::string(kChooser) + "CloseBtn");
  EXPECT_EQ(play->BgImag->sprite()->name, "map_4");
}

}  // namespace
