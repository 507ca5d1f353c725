#pragma once
// The sound recipes named by "make" in the manifest, and a plain PCM WAV writer.
#include <cstdint>
#include <string>
#include <vector>

#include "Manifest.h"

namespace assetgen {

constexpr int kSampleRate = 44100;
// Effects peak here (about -3 dBFS) and the music lower, so nothing clips when they overlap.
constexpr float kEffectPeak = 0.70f;
constexpr float kMusicPeak = 0.45f;
// Loudness (RMS) that effects are brought down to when their peak alone would leave them louder.
constexpr float kEffectRms = 0.16f;

// Mono samples in [-1, 1]; empty and a message in `error` for an unknown recipe.
std::vector<float> MakeSound(const ManifestItem& item, std::string* error);
// 16-bit mono PCM WAV file bytes.
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate = kSampleRate);

}  // namespace assetgen
