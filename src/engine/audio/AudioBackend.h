#pragma once
// Where sounds go. The mixer back end plays through SDL2_mixer on 32 voices; the silent one plays
// nothing and records what would have played, for tests and for machines without a sound device.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = uint64_t;  // 0 = none

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // Starts the clip; 0 when it cannot play (no data, no free voice).
  virtual VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId v) = 0;
  virtual void SetVolume(VoiceId v, float volume) = 0;
  virtual void SetLoop(VoiceId v, bool loop) = 0;
  virtual bool IsPlaying(VoiceId v) const = 0;
  virtual void StopAll() = 0;
};

class SilentAudioBackend : public AudioBackend {
 public:
  struct PlayRecord {
    VoiceId voice = 0;
    std::string clip;
    float volume = 0;  // at the start
    bool loop = false;
    double time = 0;   // unscaled game seconds
    int64_t frame = 0;
  };
  struct VolumeRecord {
    VoiceId voice = 0;
    float volume = 0;
    double time = 0;
  };

  const char* name() const override { return "silent"; }
  VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
  void Stop(VoiceId v) override;
  void SetVolume(VoiceId v, float volume) override;
  void SetLoop(VoiceId v, bool loop) override;
  // A voice ends on its own once the clip's length has passed (unscaled time); a clip of unknown
  // length plays until stopped.
  bool IsPlaying(VoiceId v) const override;
  void StopAll() override;

  const std::vector<PlayRecord>& played() const { return played_; }
  const std::vector<VolumeRecord>& volumeChanges() const { return volumes_; }
  // The present volume of a voice (its last set), or -1 for an unknown voice.
  float VolumeOf(VoiceId v) const;
  size_t playingCount() const;
  void ClearRecords() {
    played_.clear();
    volumes_.clear();
  }

 private:
  struct Voice {
    VoiceId id;
    std::string clip;
    float length;
    float volume;
    bool loop;
    double start;
    bool stopped = false;
  };
  const Voice* Find(VoiceId v) const;
  Voice* Find(VoiceId v);
  std::vector<Voice> voices_;
  std::vector<PlayRecord> played_;
  std::vector<VolumeRecord> volumes_;
  VoiceId next_ = 1;
};

namespace Audio {
constexpr int kVoices = 32;
// The back end in use. On first use: the silent one when SDL_AUDIODRIVER is "dummy" (tests,
// headless runs), else SDL2_mixer, falling back to silent with a log line when no device opens.
AudioBackend& Backend();
void SetBackend(std::unique_ptr<AudioBackend> b);
// Installs a fresh silent back end and returns it; for tests.
SilentAudioBackend& UseSilent();
void Shutdown();
}  // namespace Audio

}  // namespace engine
