/*
 * Runs the audio singleton on simulated frames and checks which sources exist, what they play and
 * how loud they are. The fixture rebuilds the singleton for each test, because channels and
 * volumes carry over between calls. Each effect has its own source, while music alternates between
 * two looping channels: PlayBGM loads the idle one, the old one fades out, then the new one starts
 * and fades in. Both switches store 1 for off and silence by volume, not by stopping.
 */
#include "game/AudioManager.h"

#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "game/GameFixture.h"

using engine::Preferences;

namespace {

class AudioManagerTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Drops an instance left by an earlier test, so the next line builds a new one inside the
    // fresh game world.
    AudioManager::DestroyInstance();
    audio = &AudioManager::Instance();
    bgm = std::make_shared<engine::AudioClip>("bgm", std::vector<uint8_t>{1, 2, 3});
  }
  void TearDown() override {
    AudioManager::DestroyInstance();
    GameTest::TearDown();
  }
  float Vol(const engine::Handle<engine::AudioSource>& s) { return s->volume(); }
  AudioManager* audio = nullptr;
  std::shared_ptr<engine::AudioClip> bgm;
};

TEST_F(AudioManagerTest, OneObjectWithFourteenEffectsThenTwoLoopingChannels) {
  // The checks rely on creation order: effects at 0 to 13, music channels at 14 and 15. The ASSERT
  // on the size keeps the indexing below within the list.
  auto sources = audio->m_audioTonesSource->GetComponents<engine::AudioSource>();
  ASSERT_EQ(sources.size(), 16u);
  EXPECT_EQ(sources[0], audio->m_audioTonesDic.at(AudioTones::btn_click).get());
  EXPECT_EQ(sources[13], audio->m_audioTonesDic.at(AudioTones::butterFly_match).get());
  EXPECT_EQ(sources[14], audio->source_1.get());
  EXPECT_EQ(sources[15], audio->source_2.get());
  EXPECT_TRUE(audio->source_1->loop() && audio->source_2->loop());
  EXPECT_EQ(audio->m_audioTonesSource->name(), "AudioTonesSource");
}

TEST_F(AudioManagerTest, SoundSwitchPlaysEffectsAtVolumeZeroInsteadOfStopping) {
  // The switch is changed on a live instance, so PlayTones has to take the new setting without a
  // rebuild.
  for (int off : {0, 1}) {
    Preferences::SetInt("SoundOnOff", off);
    silent->ClearRecords();
    audio->PlayTones(AudioTones::btn_click);
    audio->PlayTones(AudioTones::coin_get);
    auto& click = audio->m_audioTonesDic.at(AudioTones::btn_click);
    EXPECT_TRUE(click->isPlaying()) << "switch " << off;
    EXPECT_FLOAT_EQ(click->volume(), off ? 0.f : 1.f);
    EXPECT_TRUE(audio->m_audioTonesDic.at(AudioTones::coin_get)->isPlaying()) << "effects overlap";
  }
}

TEST_F(AudioManagerTest, MusicCrossFadesBetweenTheTwoChannels) {
  audio->PlayBGM(bgm, 1);
  EXPECT_EQ(audio->source_2->clip(), bgm) << "the first music goes to the second channel";
  EXPECT_FALSE(audio->source_2->isPlaying());
  Frames(30);  // 0.5 s: the empty first channel has faded out
  EXPECT_TRUE(audio->source_2->isPlaying());
  Frames(31);
  EXPECT_FLOAT_EQ(Vol(audio->source_2), 1.f);

  auto next = std::make_shared<engine::AudioClip>("next", std::vector<uint8_t>{4});
  audio->PlayBGM(next, 1);
  EXPECT_EQ(audio->source_1->clip(), next);
  Frames(15);
  EXPECT_LT(Vol(audio->source_2), 1.f) << "the old channel fades out from 1";
  EXPECT_GT(Vol(audio->source_2), 0.f);
  EXPECT_FALSE(audio->source_1->isPlaying());
  // Now 31 frames after the change, just past the half-second fade-out, so the channels have
  // swapped.
  Frames(16);
  EXPECT_FALSE(audio->source_2->isPlaying());
  EXPECT_TRUE(audio->source_1->isPlaying());
  Frames(31);
  EXPECT_FLOAT_EQ(Vol(audio->source_1), 1.f);
}

TEST_F(AudioManagerTest, MusicSwitch) {
  Preferences::SetInt("MusicOnOff", 1);
  audio->PlayBGM(bgm, 1);
  Frames(70);
  EXPECT_TRUE(audio->source_2->isPlaying()) << "switched-off music runs silently";
  EXPECT_FLOAT_EQ(Vol(audio->source_2), 0.f);
  // Raises both channels, including the first one, which has not played yet.
  audio->ChangVolumeBGM(1);
  Frames(61);
  EXPECT_FLOAT_EQ(Vol(audio->source_1), 1.f);
  EXPECT_FLOAT_EQ(Vol(audio->source_2), 1.f);

  // Off right after a change of music: the change happens and the music stays silent.
  Preferences::SetInt("MusicOnOff", 0);
  audio->PlayBGM(bgm, 1);
  Frames(10);
  // Ten frames in, the old channel is still fading and the swap is pending. The volume change must
  // not cancel it: the first channel ends up playing and the second stopped.
  audio->ChangVolumeBGM(0);
  Frames(120);
  EXPECT_FLOAT_EQ(Vol(audio->source_1), 0.f);
  EXPECT_FLOAT_EQ(Vol(audio->source_2), 0.f);
  EXPECT_TRUE(audio->source_1->isPlaying());
  EXPECT_FALSE(audio->source_2->isPlaying());
}

}  // namespace
