/*
 * Puts the effect sources and both looping music channels on one object that survives scene loads.
 * PlayBGM gives the new clip to the channel that is not current, and transition fades the current
 * one out, then starts and fades in the other; pointToFist records which is current.
 * ChangVolumeBGM uses m_fadeOut to finish such a change before setting its own fades. Init must
 * run first, since the music code reads its channels through checked().
 */
#include "game/AudioManager.h"

#include "assetsystem/ResourceManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/UserDataManager.h"
#include "game/KeyName.h"

using engine::AudioSource;
using engine::Preferences;

void AudioManager::Init() {
  Singleton::Init();
  // The sound object must exist before the next two calls, which attach their sources to it.
  initAudioSource();
  initTonesSound();
  initBGMTransition();
}

void AudioManager::UnInit() {
  Singleton::UnInit();
  if (m_fadeOut) m_fadeOut->Kill();
  if (engine::GameObject* go = m_audioTonesSource.get()) engine::Object::Destroy(go);
}

void AudioManager::initAudioSource() {
  engine::GameObject* go = engine::GameObject::Create(kSourceObjectName);
  engine::Object::DontDestroyOnLoad(go);
  m_audioTonesSource = go;
}

void AudioManager::initTonesSound() {
  m_audioTonesDic.clear();
  engine::GameObject* go = m_audioTonesSource.checked();
  go->transform()->set_position({0, 0, 0});
  const ::UserData* record = UserDataManager::Instance().UserData();
  // The saved setting is used directly as the volume; with no user record, effects start at full
  // volume.
  const float volume = record ? static_cast<float>(record->TonesIsOn) : 1.f;
  for (int i = 0; i < AudioTonesPath::kCount; ++i) {
    const auto tone = static_cast<AudioTones>(i);
    auto name = AudioTonesPath::For(tone);
    if (!name) continue;
    auto* source = go->AddComponent<AudioSource>();
    source->set_clip(ResourceManager::Instance().GetAudioTones(std::string(*name)));
    source->set_volume(volume);
    m_audioTonesDic[tone] = source;
  }
}

void AudioManager::initBGMTransition() {
  engine::GameObject* go = m_audioTonesSource.checked();
  // The music channels are kept out of m_audioTonesDic, so StopTones and StopAllSound do not reach
  // them.
  source_1 = go->AddComponent<AudioSource>();
  source_1->set_loop(true);
  source_2 = go->AddComponent<AudioSource>();
  source_2->set_loop(true);
  m_fBGMVolume = 1;
  pointToFist = true;
  const ::UserData* record = UserDataManager::Instance().UserData();
  if (record && record->BgMusicIsOn == 0) {
    source_1->Stop();
    source_2->Stop();
  }
}

void AudioManager::PlayBGM(std::shared_ptr<engine::AudioClip> clip, float) {
  // The stored switch is inverted: a non-zero value means music is off.
  const float target = Preferences::GetInt(KeyName::MusicOnOff) != 0 ? 0.f : 1.f;
  // Copied before the clip is moved into a channel below.
  mLastClip = clip;
  if (pointToFist) {
    source_2->set_clip(std::move(clip));
    transition(source_1.checked(), source_2.checked(), target);
  } else {
    source_1->set_clip(std::move(clip));
    transition(source_2.checked(), source_1.checked(), target);
  }
  pointToFist = !pointToFist;
}

void AudioManager::transition(AudioSource* volumeToLow, AudioSource* volumeToHeigh, float volume) {
  engine::Tweens::KillTarget(source_1.get());
  engine::Tweens::KillTarget(source_2.get());
  volumeToLow->set_volume(m_fBGMVolume);
  // The callback runs after the fade, when a source may already be destroyed, so it holds handles
  // and tests them instead of keeping raw pointers.
  engine::Handle<AudioSource> low(volumeToLow), high(volumeToHeigh);
  // Both halves are fades of their channel, so the music switch can take them over.
  m_fadeOut = engine::Tweens::Fade(volumeToLow, 0, kCrossFadeSeconds);
  m_fadeOut->OnComplete([low, high, volume] {
    if (low) low->Stop();
    if (!high) return;
    high->set_volume(0);
    // The new channel starts with its fade-in, in the same step.
    high->Play();
    engine::Tweens::Fade(high.get(), volume, kCrossFadeSeconds);
  });
}

void AudioManager::ChangVolumeBGM(float volumes) {
  // A change of music half-way stays a change: its new channel starts now, at once.
  if (m_fadeOut && m_fadeOut->active()) m_fadeOut->Kill(true);
  m_fadeOut.reset();
  // These kills must follow the finished cross-fade, whose callback has just begun a fade-in that
  // would compete with the fades below.
  engine::Tweens::KillTarget(source_1.get());
  engine::Tweens::KillTarget(source_2.get());
  engine::Tweens::Fade(source_1.checked(), volumes, kSwitchFadeSeconds)->SetEase(engine::Ease::Flash);
  engine::Tweens::Fade(source_2.checked(), volumes, kSwitchFadeSeconds)->SetEase(engine::Ease::Flash);
}

void AudioManager::PlayTones(AudioTones audioTones, float volume, bool isLoop) {
  const int soundOff = Preferences::GetInt(KeyName::SoundOnOff);
  auto it = m_audioTonesDic.find(audioTones);
  if (it == m_audioTonesDic.end()) return;
  AudioSource* source = it->second.get();
  if (!source) return;
  // Stopping first restarts the effect from its beginning. Each effect has one source, so it
  // cannot overlap itself.
  source->Stop();
  source->Play();
  source->set_loop(isLoop);
  source->set_volume(soundOff != 0 ? 0.f : volume);
}

void AudioManager::StopTones(AudioTones audioTones) {
  auto it = m_audioTonesDic.find(audioTones);
  if (it != m_audioTonesDic.end() && it->second) it->second->Stop();
}

void AudioManager::StopAllSound(float volume) {
  // Only volumes change here; the next PlayTones of an effect sets its volume again.
  for (auto& [tone, source] : m_audioTonesDic)
    if (source) source->set_volume(volume);
}

void AudioManager::CleanClip() {
  // mLastClip holds its own shared reference, so the latest clip stays alive after this.
  if (source_1) source_1->set_clip(nullptr);
  if (source_2) source_2->set_clip(nullptr);
}
