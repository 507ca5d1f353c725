// The scene and theme chooser played from the start scene with pointer taps, over two starts of
// the game on one data folder: a scene bought for gold on the home screen is still owned and shown
// after a restart, at home and in play; a locked theme only toasts; a theme chosen during play
// restarts the level with its tiles. Both tabs and the confirm dialogs look as their references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/E2eSupport.h"
#include "e2e/InProcessPlay.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/audio/AudioBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "framework/EventDispatcher.h"
#include "framework/StartScene.h"
#include "game/AudioManager.h"
#include "game/KeyName.h"
#include "game/PlayCtrl.h"
#include "game/PlayManage.h"
#include "game/PlayerDataManger.h"
#include "game/ToastItem.h"
#include "game/UIFormName.h"
#include "game/screens/MainUICtrl.h"
#include "game/screens/SceneChangeUICtrl.h"
#include "host/DesktopHost.h"
#include "host/SimulatedHost.h"
#include "rewards/phone/PhoneModuieData.h"
#include "support/EngineFixture.h"
#include "uiframework/CUIManager.h"

namespace {

constexpr const char* kChooser = "UIRoot/Canvas_SceneChangeUI/Bg/";
constexpr const char* kScenes = "UIRoot/Canvas_SceneChangeUI/Bg/sceneView/Viewport/Content/sceneItem_";
constexpr const char* kThemes = "UIRoot/Canvas_SceneChangeUI/Bg/themeView/Viewport/Content/themeItem_";

class ChooserTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir_ = e2e::FreshDir("chooser");
    // A returning player on level 10 with 600 gold, who has seen the first start and the help.
    engine::Preferences::UseFolder(dir_.string());
    engine::Preferences::SetInt("FirstEndGameShowPlay", 1);
    engine::Preferences::SetInt("yinDao1", 1);
    engine::Preferences::SetInt("FirstGuide", 1);
    engine::Preferences::SetInt(KeyName::gameLevel, 10);
    engine::Preferences::SetInt(KeyName::GoldNumber, 600);
    engine::Preferences::Close();
  }
  void TearDown() override {
    Stop();
    EngineTest::TearDown();
  }

  // One start of the game up to its home screen.
  void Start() {
    engine::Application::persistentDataPath = dir_.string();
    engine::Application::dataPath = TM_SOURCE_DIR "/resources";
    engine::Application::streamingAssetsPath = TM_SOURCE_DIR "/resources";
    engine::Audio::UseSilent();
    engine::Random::InitState(7);
    PlayManage::Instance().shuffleSeed = [] { return 4242u; };
    host::InstallDesktopHost(dir_.string(), true);
    RegisterStartScene();
    ASSERT_TRUE(engine::Engine::Get().LoadScene("Start"));
    running_ = true;
    Frames(200);  // the 3 s loading bar
    ASSERT_NE(Home(), nullptr);
  }
  // The game quits; what it saved stays in the data folder.
  void Stop() {
    if (!running_) return;
    running_ = false;
    engine::UiRenderer::Get().SetTarget(nullptr);
    engine::Engine::Get().Quit();
    AudioManager::DestroyInstance();
    host::SimulatedHost::Get().Uninstall();
    engine::Preferences::Close();
    engine::Engine::Get().Reset();
    PhoneModuieData::Instance().language.clear();
  }

  CUIManager* UI() const { return CUIManager::Instance(); }
  MainUICtrl* Home() const { return UI()->GetForm<MainUICtrl>(UIFormName::Canvas_MainUI); }
  PlayCtrl* Play() const { return UI()->GetForm<PlayCtrl>(UIFormName::Canvas_Play); }
  SceneChangeUICtrl* Chooser() const { return UI()->GetForm<SceneChangeUICtrl>(UIFormName::Canvas_SceneChangeUI); }
  bool IsOpen(const char* path) const { return UI()->GetForm(path) != nullptr; }
  void Tap(const std::string& path, int frames = 3) {
    ASSERT_TRUE(engine::InputInjector::TapObject(path)) << path;
    Frames(frames);
  }
  void Screenshot(const std::string& name) {
    const auto differs = e2e::ScreenshotDiffers(name, [this] { Frames(1); });
    EXPECT_FALSE(differs) << name << ": " << differs.value_or("");
  }
  std::vector<int> SceneOrder() const {
    std::vector<int> out;
    for (engine::Transform* t : Chooser()->sceneView->content()->children())
      out.push_back(t->gameObject()->GetComponent<SceneItem>()->Index);
    return out;
  }
  std::string LastToast() const {
    std::string out;
    for (ToastItem* t : engine::Engine::Get().FindObjectsOfType<ToastItem>())
      if (t->messageTransform) out = t->messageTransform->gameObject()->GetComponent<engine::Text>()->text();
    return out;
  }

  std::filesystem::path dir_;
  bool running_ = false;
};

TEST_F(ChooserTest, ASceneBoughtForGoldSurvivesARestartAndAThemeChosenInPlayRestartsTheLevel) {
  Start();
  ASSERT_EQ(Home()->Mask->sprite()->name, "map_1");
  Tap("UIRoot/Canvas_MainUI/Bg/sceneBtn");
  ASSERT_NE(Chooser(), nullptr) << "the home screen's scene button opens the chooser";
  Screenshot("chooser-scenes-English.png");
  Tap(kScenes + std::string("5/BgBtn"));  // 500 gold
  ASSERT_TRUE(IsOpen(UIFormName::Canvas_SceneItemLockOkUI));
  Screenshot("chooser-buy-English.png");
  Tap("UIRoot/Canvas_SceneItemLockOkUI/Bg/OkBtn");
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_SceneItemLockOkUI));
  EXPECT_EQ(PlayerDataManger::Instance().GoldNumber(), 100);
  EXPECT_EQ(Home()->Mask->sprite()->name, "map_5") << "the home background follows at once";
  EXPECT_EQ(Home()->goldText->text(), "100");
  Tap(std::string(kChooser) + "CloseBtn");
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_SceneChangeUI));
  Stop();

  // The next start still owns and shows scene 5.
  Start();
  EXPECT_EQ(Home()->Mask->sprite()->name, "map_5");
  EXPECT_EQ(PlayerDataManger::Instance().GoldNumber(), 100);
  Tap("UIRoot/Canvas_MainUI/Bg/sceneBtn");
  ASSERT_NE(Chooser(), nullptr);
  std::vector<int> order = {1, 5, 2, 3, 4};
  for (int i = 6; i <= 23; ++i) order.push_back(i);
  EXPECT_EQ(SceneOrder(), order) << "the bought scene stands right after the free one";
  EXPECT_TRUE(Chooser()->SceneItemList[4]->xuanzhong->activeSelf());
  Tap(std::string(kChooser) + "CloseBtn");

  // Both tabs and the purchase dialog as an Arabic and a Japanese player see them.
  for (const char* language : {"Arabic", "Japanese"}) {
    SCOPED_TRACE(language);
    PhoneModuieData::Instance().language = language;
    Tap("UIRoot/Canvas_MainUI/Bg/sceneBtn");
    ASSERT_NE(Chooser(), nullptr);
    Screenshot(std::string("chooser-scenes-") + language + ".png");
    Tap(kScenes + std::string("2/BgBtn"));  // 100 gold: the dialog opens, then is cancelled
    ASSERT_TRUE(IsOpen(UIFormName::Canvas_SceneItemLockOkUI));
    Screenshot(std::string("chooser-buy-") + language + ".png");
    Tap("UIRoot/Canvas_SceneItemLockOkUI/Bg/CancelBtn");
    Tap(std::string(kChooser) + "ThemeBtn");
    Screenshot(std::string("chooser-themes-") + language + ".png");
    Tap(std::string(kChooser) + "CloseBtn");
  }
  PhoneModuieData::Instance().language = "English";
  EXPECT_EQ(PlayerDataManger::Instance().GoldNumber(), 100) << "a cancelled dialog takes nothing";

  // Play shows the chosen scene too.
  Tap("UIRoot/Canvas_MainUI/Bg/PlayBtn", 150);
  ASSERT_NE(Play(), nullptr);
  EXPECT_EQ(Play()->BgImag->sprite()->name, "map_5");
  UI()->CloseForm(UIFormName::Canvas_TargetBanner);
  Frames(2);

  // From the pause screen to the theme tab: a locked theme only toasts, an open one asks first.
  Tap("UIRoot/Canvas_Play/Bg/TopRoot/PauseBtn");
  Tap("UIRoot/Canvas_Pause/Bg/ThemeBtn");
  ASSERT_NE(Chooser(), nullptr);
  Tap(std::string(kChooser) + "ThemeBtn");
  Screenshot("chooser-themes-English.png");
  Tap(kThemes + std::string("3/BgBtn"));  // opens on level 18
  EXPECT_EQ(LastToast(), "Unlocks at level 18");
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_ThemeItemLockOkUI));
  EXPECT_EQ(PlayerDataManger::Instance().ThemeItemSelectedNum(), 0);

  int resets = 0;
  EventDispatcher::Listener onReset([&](Notification&) { ++resets; });
  EventDispatcher::AddMessageListener(KeyName::PlayReset, onReset);
  Tap(kThemes + std::string("2/BgBtn"));  // open since level 9
  ASSERT_TRUE(IsOpen(UIFormName::Canvas_ThemeItemLockOkUI));
  Screenshot("chooser-theme-confirm-English.png");
  Tap("UIRoot/Canvas_ThemeItemLockOkUI/Bg/OkBtn", 150);
  EventDispatcher::RemoveMessageListener(KeyName::PlayReset, onReset);
  EXPECT_EQ(resets, 1) << "the level starts over";
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_SceneChangeUI));
  ASSERT_NE(Play(), nullptr);
  EXPECT_EQ(Play()->BgImag->sprite()->name, "theme_2");
  EXPECT_EQ(PlayerDataManger::Instance().ItemGroup, 2);
  EXPECT_EQ(PlayerDataManger::Instance().GameLevel(), 10);
  Screenshot("chooser-play-after-theme.png");
}

}  // namespace
