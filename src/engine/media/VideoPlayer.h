#pragma once
// Video stand-in: a clip is a short run of pictures shown one after another at its frame rate. The
// current picture is handed to whoever shows it (a raw image) through onFrame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/assets/Texture2D.h"

namespace engine {

struct VideoClip {
  std::string name;
  std::vector<std::shared_ptr<Texture2D>> frames;
  float frameRate = 12;
  float length() const { return frameRate > 0 ? static_cast<float>(frames.size()) / frameRate : 0; }
};

class VideoPlayer : public Behaviour {
 public:
  std::shared_ptr<VideoClip> clip;
  bool isLooping = true;
  bool playOnAwake = false;
  // Called with each picture as it becomes current, and with null on Stop.
  std::function<void(const std::shared_ptr<Texture2D>&)> onFrame;

  void Play();
  // Back to the start, nothing shown.
  void Stop();
  bool isPlaying() const { return playing_; }
  double time() const { return time_; }
  std::shared_ptr<Texture2D> texture() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void Show(int index);
  bool playing_ = false;
  double time_ = 0;
  int frame_ = -1;
};

}  // namespace engine
