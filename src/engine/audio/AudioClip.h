#pragma once
// A sound: its file's bytes, decoded by the sound back end on first play and shared by every
// source that plays it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, std::vector<uint8_t> fileBytes, float lengthSeconds = 0)
      : name_(std::move(name)), bytes_(std::move(fileBytes)), length_(lengthSeconds) {}
  // A clip whose file is read only when its bytes are first wanted: a run without a sound device
  // never reads the music, and a back end that decoded the clip lets the bytes go again.
  AudioClip(std::string name, std::function<std::vector<uint8_t>()> readFile, float lengthSeconds)
      : name_(std::move(name)), read_(std::move(readFile)), loaded_(false), length_(lengthSeconds) {}
  const std::string& name() const { return name_; }
  // The file as read (WAV or OGG); the sound back end decodes it on first play.
  const std::vector<uint8_t>& bytes() const {
    if (!loaded_) {
      bytes_ = read_ ? read_() : std::vector<uint8_t>();
      loaded_ = true;
    }
    return bytes_;
  }
  // Frees the bytes of a clip that can read its file again; the others keep theirs.
  void ReleaseBytes() {
    if (!read_) return;
    std::vector<uint8_t>().swap(bytes_);
    loaded_ = false;
  }
  float length() const { return length_; }
  void set_length(float s) { length_ = s; }
  // Opaque per-back-end decoded form, made on first play.
  std::shared_ptr<void> decoded;

 private:
  std::string name_;
  std::function<std::vector<uint8_t>()> read_;
  mutable std::vector<uint8_t> bytes_;
  mutable bool loaded_ = true;
  float length_;
};

}  // namespace engine
