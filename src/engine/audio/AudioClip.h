#pragma once
// A sound in memory: decoded once when loaded, shared by every source that plays it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, std::vector<uint8_t> fileBytes, float lengthSeconds = 0)
      : name_(std::move(name)), bytes_(std::move(fileBytes)), length_(lengthSeconds) {}
  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  // The file as read (WAV or OGG); the sound back end decodes it on first play.
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  float length() const { return length_; }
  void set_length(float s) { length_ = s; }
  // Opaque per-back-end decoded form, made on first play.
  std::shared_ptr<void> decoded;

 private:
  std::string name_;
  std::vector<uint8_t> bytes_;
  float length_;
};

}  // namespace engine
