/*
 * Checks what an AudioSource asks of the audio back end, using a silent one that records plays and
 * volume changes. The fixture puts it in place before each test and shuts audio down afterwards.
 * Frames(n) moves the clock by which a clip runs out, and the recorded lists are compared with
 * what the sources report of themselves.
 */
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/audio/AudioSource.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class AudioTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Audio owns the back end; this pointer must not be used after Shutdown.
    silent = &Audio::UseSilent();
  }
  void TearDown() override {
    // The reverse of SetUp, so the back end stays in place while the engine goes down.
    EngineTest::TearDown();
    Audio::Shutdown();
  }
  // The three bytes are no real sound. The length is passed in, so nothing has to be decoded to
  // know when the clip ends.
  static std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    return std::make_shared<AudioClip>(name, std::vector<uint8_t>{1, 2, 3}, seconds);
  }
  SilentAudioBackend* silent = nullptr;
};

TEST_F(AudioTest, SilentBackEndRecordsWhatPlayed) {
  auto* go = GameObject::Create("AudioTonesSource");
  auto* a = go->AddComponent<AudioSource>();
  auto* b = go->AddComponent<AudioSource>();
  a->set_clip(Clip("btn_click", 0.2f));
  b->set_clip(Clip("bgm", 10));
  b->set_loop(true);
  b->set_volume(0.5f);
  // Moves off frame 0, so the recorded frame and time, 3 / 60 = 0.05 s, cannot be mere defaults.
  Frames(3);
  a->Play();
  b->Play();
  ASSERT_EQ(silent->played().size(), 2u);
  const auto& first = silent->played()[0];
  EXPECT_EQ(first.clip, "btn_click");
  EXPECT_FLOAT_EQ(first.volume, 1);
  EXPECT_FALSE(first.loop);
  EXPECT_EQ(first.frame, 3);
  EXPECT_NEAR(first.time, 3.0 / 60.0, 1e-6);
  EXPECT_EQ(silent->played()[1].clip, "bgm");
  EXPECT_FLOAT_EQ(silent->played()[1].volume, 0.5f);
  EXPECT_TRUE(silent->played()[1].loop);
  EXPECT_TRUE(a->isPlaying());

  // A short clip ends by itself; a looping one goes on.
  Frames(15);
  // Fifteen frames are 0.25 s, longer than the 0.2 s click.
  EXPECT_FALSE(a->isPlaying());
  EXPECT_TRUE(b->isPlaying());
  b->Stop();
  EXPECT_FALSE(b->isPlaying());
}

TEST_F(AudioTest, PlayRestartsAndOneShotsOverlap) {
  auto* src = GameObject::Create("s")->AddComponent<AudioSource>();
  src->set_clip(Clip("btn_click", 1));
  src->Play();
  VoiceId firstVoice = src->voice();
  src->Play();
  EXPECT_NE(src->voice(), firstVoice);
  EXPECT_FALSE(silent->IsPlaying(firstVoice)) << "a second play restarts, it does not overlap";
  src->PlayOneShot(Clip("coin_get", 1), 0.5f);
  src->PlayOneShot(Clip("coin_get", 1));
  // One voice from the restarted Play and one for each one-shot.
  EXPECT_EQ(silent->playingCount(), 3u);
  EXPECT_FLOAT_EQ(silent->played().back().volume, 1);
  // Stopped plays stay in the record: 0 and 1 are the clicks, 2 the quieter coin, 3 the louder.
  EXPECT_FLOAT_EQ(silent->played()[2].volume, 0.5f);
  // Ends the one-shots along with the source's own voice.
  src->Stop();
  EXPECT_EQ(silent->playingCount(), 0u);
}

TEST_F(AudioTest, VolumeAndMuteReachPlayingVoices) {
  auto* src = GameObject::Create("s")->AddComponent<AudioSource>();
  src->set_clip(Clip("bgm", 10));
  src->set_loop(true);
  src->Play();
  // A fade writes the volume every frame; each step must be heard.
  for (float v : {0.75f, 0.5f, 0.25f, 0.0f}) src->set_volume(v);
  ASSERT_EQ(silent->volumeChanges().size(), 4u);
  EXPECT_FLOAT_EQ(silent->volumeChanges()[1].volume, 0.5f);
  EXPECT_FLOAT_EQ(silent->VolumeOf(src->voice()), 0);
  src->set_volume(2);
  EXPECT_FLOAT_EQ(src->volume(), 1) << "volume is kept within 0..1";
  // Muting silences the voice but leaves the source's own volume at 1, which unmuting then brings
  // back.
  src->set_mute(true);
  EXPECT_FLOAT_EQ(silent->VolumeOf(src->voice()), 0);
  EXPECT_FLOAT_EQ(src->volume(), 1);
  src->set_mute(false);
  EXPECT_FLOAT_EQ(silent->VolumeOf(src->voice()), 1);
}

TEST_F(AudioTest, NoClipOrDestroyedSourcePlaysNothing) {
  auto* go = GameObject::Create("s");
  auto* src = go->AddComponent<AudioSource>();
  src->Play();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(silent->played().empty());
  src->set_clip(Clip("bgm", 10));
  src->set_loop(true);
  src->Play();
  // Kept aside because the source cannot be asked for it once destroyed.
  VoiceId v = src->voice();
  Object::Destroy(go);
  Frames(1);
  EXPECT_FALSE(silent->IsPlaying(v)) << "a destroyed source falls silent";
}

}  // namespace
