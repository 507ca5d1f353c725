#pragma once
// A component that plays one clip at a time, plus any number of overlapping one-shots.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A new clip stops what the source was playing.
  void set_clip(std::shared_ptr<AudioClip> c);
  float volume() const { return volume_; }
  // Reaches sounds already playing, so a fade is heard (and recorded) step by step.
  void set_volume(float v);
  bool loop() const { return loop_; }
  void set_loop(bool on);
  void set_mute(bool on);
  bool playOnAwake() const { return playOnAwake_; }
  void set_playOnAwake(bool on) { playOnAwake_ = on; }

  // From the start; a clip already playing restarts.
  void Play();
  // Overlaps whatever plays; volumeScale multiplies the source's volume.
  void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1);
  // Stops the clip and the one-shots.
  void Stop();
  bool isPlaying() const;
  VoiceId voice() const { return voice_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool ReceivesFrameHooks() const override { return false; }

 private:
  float Effective(float scale = 1) const;
  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = false;
  VoiceId voice_ = 0;
  struct Shot {
    VoiceId voice;
    float scale;
  };
  std::vector<Shot> shots_;
};

}  // namespace engine
