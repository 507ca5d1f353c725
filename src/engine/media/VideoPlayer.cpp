/*
 * Playback runs on an accumulated clock: while playing, an update adds the delta time and picks
 * the picture at floor(time * frameRate). A new index is announced through onFrame, and an
 * unchanged one is dropped. Stop puts the index back to -1, so a later Play announces picture 0
 * again.
 */
#include "engine/media/VideoPlayer.h"

#include <cmath>

#include "engine/Time.h"

namespace engine {

std::shared_ptr<Texture2D> VideoPlayer::texture() const {
  if (!clip || frame_ < 0 || frame_ >= static_cast<int>(clip->frames.size())) return nullptr;
  return clip->frames[static_cast<size_t>(frame_)];
}

void VideoPlayer::Show(int index) {
  if (index == frame_) return;
  frame_ = index;
  if (onFrame) onFrame(texture());
}

void VideoPlayer::Play() {
  if (!clip || clip->frames.empty()) return;
  if (!playing_) {
    playing_ = true;
    Show(static_cast<int>(std::floor(time_ * clip->frameRate)));
  }
}

void VideoPlayer::Stop() {
  playing_ = false;
  time_ = 0;
  frame_ = -1;
  if (onFrame) onFrame(nullptr);
}

void VideoPlayer::OnEnable() {
  if (playOnAwake) Play();
}
void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::OnUpdate() {
  if (!playing_ || !clip || clip->frames.empty() || clip->frameRate <= 0) return;
  time_ += Time::deltaTime();
  auto count = static_cast<int>(clip->frames.size());
  auto index = static_cast<int>(std::floor(time_ * clip->frameRate));
  if (index >= count) {
    if (isLooping) {
      // With 24 pictures at 12 a second, time 2.25 gives index 27; the remainder 0.25 gives
      // picture 3. The modulo catches an index that rounding lifts to count.
      time_ = std::fmod(time_, static_cast<double>(clip->length()));
      index = static_cast<int>(std::floor(time_ * clip->frameRate)) % count;
    } else {
      // The last picture stays up once a clip ends.
      playing_ = false;
      index = count - 1;
    }
  }
  Show(index);
}

}  // namespace engine
