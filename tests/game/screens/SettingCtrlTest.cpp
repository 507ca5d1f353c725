/*
 * Taps the buttons of the settings form and checks their effect on its pictures, the saved
 * preferences, the audio volumes and the documents handed to the desktop. The fixture replaces the
 * document launcher with one that records addresses, so no outside program starts, and removes it
 * afterwards. Both switches are stored inverted: 0 means on and 1 means off, which is why an
 * untouched player starts with sound and music.
 */
#include "game/screens/SettingCtrl.h"

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/KeyName.h"
#include "game/ToastItem.h"
#include "game/UIFormName.h"
#include "game/screens/DocumentLinks.h"
#include "game/screens/ScreenFixture.h"
#include "rewards/SuperDataSdk.h"
#include "rewards/phone/PhoneModuieData.h"

using engine::Preferences;

namespace {

constexpr const char* kSettings = "UIRoot/Canvas_Setting/Bg/";

class SettingCtrlTest : public gametest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The recorder captures this fixture and reports success, so the form behaves as if an opener
    // had started.
    DocumentLinks::launcher = [this](const std::string& a) {
      opened.push_back(a);
      return true;
    };
  }
  void TearDown() override {
    // The launcher is static and the recorder points into this fixture, so it must be dropped
    // before the fixture is destroyed.
    DocumentLinks::launcher = nullptr;
    ScreenTest::TearDown();
  }
  SettingCtrl* OpenSettings() {
    SettingCtrl* s = Open<SettingCtrl>(UIFormName::Canvas_Setting);
    EXPECT_NE(s, nullptr);
    return s;
  }
  // A missing image or sprite gives an empty name, so the comparison fails with a readable message
  // instead of crashing.
  static std::string SpriteName(const engine::Handle<engine::Image>& i) {
    return i && i->sprite() ? i->sprite()->name : "";
  }
  // The volume the last click sound plays at.
  float LastClickVolume() const {
    // Searches from the newest sound backwards. The -1 below stands for no click at all, which
    // matches neither of the volumes the tests expect.
    for (auto it = silent->played().rbegin(); it != silent->played().rend(); ++it)
      if (it->clip.find("btn_click") != std::string::npos) return silent->VolumeOf(it->voice);
    return -1;
  }
  // The texts of every toast on the layer, oldest first.
  static std::vector<std::string> Toasts() {
    // Inactive children are included, so a toast contributes all its texts whether or not they are
    // showing.
    std::vector<std::string> out;
    for (ToastItem* t : engine::Engine::Get().FindObjectsOfType<ToastItem>())
      for (engine::Text* text : t->gameObject()->GetComponentsInChildren<engine::Text>(true)) out.push_back(text->text());
    return out;
  }
  std::vector<std::string> opened;
};

TEST_F(SettingCtrlTest, BothSwitchesStartOnAndTheVersionLineCarriesTheAppVersion) {
  SettingCtrl* s = OpenSettings();
  EXPECT_EQ(SpriteName(s->musicImage), "settingbutton_on");
  EXPECT_EQ(SpriteName(s->soundImage), "settingbutton_on");
  ASSERT_TRUE(s->Version);
  // The same version the debug overlay shows, not the host's bare build number.
  EXPECT_EQ(s->Version->text(), "Version " + engine::Application::version);
  EXPECT_EQ(SuperDataSdk::AppVersionName(), engine::Application::version);
}

TEST_F(SettingCtrlTest, SoundSwitchFlipsAndTheClickHearsTheOldSetting) {
  SettingCtrl* s = OpenSettings();
  ASSERT_TRUE(Tap(std::string(kSettings) + "SoundRoot/sound"));
  EXPECT_EQ(Preferences::GetInt(KeyName::SoundOnOff), 1);
  EXPECT_EQ(SpriteName(s->soundImage), "settingbutton_off");
  EXPECT_FLOAT_EQ(LastClickVolume(), 1.f) << "turning sound off still clicks audibly";
  // The phone rewards module keeps its own volume, and the sound switch, not the music one, must
  // set it.
  EXPECT_FLOAT_EQ(PhoneModuieData::Instance().phoneMusicVolume, 0.f);

  ASSERT_TRUE(Tap(std::string(kSettings) + "SoundRoot/sound"));
  EXPECT_EQ(Preferences::GetInt(KeyName::SoundOnOff), 0);
  EXPECT_EQ(SpriteName(s->soundImage), "settingbutton_on");
  EXPECT_FLOAT_EQ(LastClickVolume(), 0.f) << "turning sound on clicks while it is still off";
  EXPECT_FLOAT_EQ(PhoneModuieData::Instance().phoneMusicVolume, 1.f);
}

TEST_F(SettingCtrlTest, MusicSwitchFadesTheRunningMusicWithoutStoppingIt) {
  AudioManager& audio = AudioManager::Instance();
  audio.PlayBGM(std::make_shared<engine::AudioClip>("bgm", std::vector<uint8_t>{1, 2, 3}), 1);
  Run(70);  // the music is in
  // The fade-in must be complete first, so that the later drop to 0 can only come from the switch.
  ASSERT_NEAR(audio.source_2->volume(), 1.f, 1e-4);

  SettingCtrl* s = OpenSettings();
  ASSERT_TRUE(Tap(std::string(kSettings) + "MusicRoot/music"));
  EXPECT_EQ(Preferences::GetInt(KeyName::MusicOnOff), 1);
  EXPECT_EQ(SpriteName(s->musicImage), "settingbutton_off");
  // The volume is read after 61 frames, just over a second at 60 frames a second, when the fade
  // has finished.
  Run(61);
  EXPECT_NEAR(audio.source_2->volume(), 0.f, 1e-4);
  EXPECT_TRUE(audio.source_2->isPlaying()) << "switched-off music keeps running silently";

  ASSERT_TRUE(Tap(std::string(kSettings) + "MusicRoot/music"));
  EXPECT_EQ(Preferences::GetInt(KeyName::MusicOnOff), 0);
  EXPECT_EQ(SpriteName(s->musicImage), "settingbutton_on");
  Run(61);
  EXPECT_NEAR(audio.source_2->volume(), 1.f, 1e-4);
}

// The two documents ship with the game: each button hands its own file to the desktop's opener
// as a file address; where no opener starts, a toast tells the player where the file lies.
TEST_F(SettingCtrlTest, DocumentButtonsOpenTheShippedFilesOrSayWhereTheyAre) {
  ui->OpenForm(UIFormName::Canvas_ToastUI, false, true, false);
  OpenSettings();
  ASSERT_TRUE(Tap(std::string(kSettings) + "PrIvacyBtn"));
  ASSERT_TRUE(Tap(std::string(kSettings) + "Eula"));
  // The recorder keeps tap order, so entry 0 is the privacy policy and entry 1 the terms.
  ASSERT_EQ(opened.size(), 2u);
  const auto privacy = DocumentLinks::ShippedFile(*DocumentLinks::PrivacyPolicy());
  const auto terms = DocumentLinks::ShippedFile(*DocumentLinks::UserAgreement());
  ASSERT_TRUE(privacy && terms);
  EXPECT_EQ(opened[0], DocumentLinks::FileUrl(*privacy));
  EXPECT_EQ(opened[1], DocumentLinks::FileUrl(*terms));
  EXPECT_NE(privacy->find("privacy-policy.html"), std::string::npos);
  EXPECT_NE(terms->find("terms-of-use.html"), std::string::npos);
  EXPECT_TRUE(Toasts().empty()) << "an opened document needs no toast";

  // Replaces the recorder, so from here on nothing more is added to opened and the button must
  // fall back to the toast.
  DocumentLinks::launcher = [](const std::string&) { return false; };  // no opener on this desktop
  Run(70);  // past the click lock
  ASSERT_TRUE(Tap(std::string(kSettings) + "Eula"));
  Run(1);
  const auto toasts = Toasts();
  // No toast existed before this tap, so exactly one shows that the failed opening was reported
  // once.
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_NE(toasts[0].find(*terms), std::string::npos) << toasts[0];

  ASSERT_TRUE(Tap(std::string(kSettings) + "CloseBtn"));
  Run(1);
  EXPECT_FALSE(IsOpen(UIFormName::Canvas_Setting));
}

}  // namespace
