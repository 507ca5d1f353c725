#pragma once
// Background music and the sound effects. One kept sound object holds a source per effect and two
// music channels that cross-fade when the music changes. The sound and music switches never stop
// anything: a switched-off effect plays at volume 0, switched-off music keeps running silently.
#include <map>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"
#include "framework/Singleton.h"
#include "game/AudioTones.h"

class AudioManager : public Singleton<AudioManager> {
 public:
  void Init() override;
  void UnInit() override;

  void initAudioSource();
  void initTonesSound();
  void initBGMTransition();

  // The fade-in target follows the music switch alone; volume is not used.
  void PlayBGM(std::shared_ptr<engine::AudioClip> clip, float volume);
  void transition(engine::AudioSource* volumeToLow, engine::AudioSource* volumeToHeigh, float volume);
  void ChangVolumeBGM(float volumes);
  void PlayTones(AudioTones audioTones, float volume = 1, bool isLoop = false);
  void StopTones(AudioTones audioTones);
  void StopAllSound(float volume);
  void CleanClip();

  engine::Handle<engine::GameObject> m_audioTonesSource;
  std::map<AudioTones, engine::Handle<engine::AudioSource>> m_audioTonesDic;
  float m_fBGMVolume = 1;
  engine::Handle<engine::AudioSource> source_1;
  engine::Handle<engine::AudioSource> source_2;
  bool pointToFist = true;
  std::shared_ptr<engine::AudioClip> mLastClip;

  static constexpr float kCrossFadeSeconds = 0.5f;
  static constexpr float kSwitchFadeSeconds = 1.0f;
  static constexpr const char* kSourceObjectName = "AudioTonesSource";

 private:
  // The fade-out half of a cross-fade still running; the new channel starts when it ends.
  engine::TweenPtr m_fadeOut;
};
