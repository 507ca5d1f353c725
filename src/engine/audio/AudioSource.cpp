/*
 * Tracks one main voice and a list of one-shot voices on the shared back end, and passes volume,
 * mute and loop changes on to them at once. Disabling or destroying the component stops them. A
 * voice that ends by itself keeps its id here, so isPlaying has to ask the back end.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {

// Clamped after scaling: volume 0.5 with scale 3 gives 1.
float AudioSource::Effective(float scale) const { return mute_ ? 0.0f : std::clamp(volume_ * scale, 0.0f, 1.0f); }

void AudioSource::set_clip(std::shared_ptr<AudioClip> c) {
  if (c == clip_) return;
  if (voice_) Audio::Backend().Stop(voice_);
  voice_ = 0;
  clip_ = std::move(c);
}

void AudioSource::set_volume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  auto& b = Audio::Backend();
  if (voice_) b.SetVolume(voice_, Effective());
  for (const auto& s : shots_) b.SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::set_loop(bool on) {
  loop_ = on;
  if (voice_) Audio::Backend().SetLoop(voice_, on);
}

void AudioSource::set_mute(bool on) {
  mute_ = on;
  // Pushes the mute to sounding voices; volume_ itself is unchanged, so unmuting restores it.
  set_volume(volume_);
}

void AudioSource::Play() {
  auto& b = Audio::Backend();
  if (voice_) b.Stop(voice_);
  voice_ = 0;
  if (!clip_ || !isActiveAndEnabled()) return;
  voice_ = b.Play(clip_, Effective(), loop_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
  if (!c || !isActiveAndEnabled()) return;
  auto& b = Audio::Backend();
  // Forgets ended shots, so the list does not grow with each call.
  std::erase_if(shots_, [&b](const Shot& s) { return !b.IsPlaying(s.voice); });
  if (VoiceId v = b.Play(c, Effective(volumeScale), false)) shots_.push_back(Shot{v, volumeScale});
}

void AudioSource::Stop() {
  auto& b = Audio::Backend();
  if (voice_) b.Stop(voice_);
  voice_ = 0;
  for (const auto& s : shots_) b.Stop(s.voice);
  shots_.clear();
}

bool AudioSource::isPlaying() const { return voice_ && Audio::Backend().IsPlaying(voice_); }

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
