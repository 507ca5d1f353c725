// The sound mixer and the HTTP client are opened on first use: a library that is missing, or lacks
// a function, is reported instead of crashing, and the mixer road plays through SDL's disk driver.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/SharedLibrary.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "support/ScratchDir.h"

using namespace engine;

namespace {

// The first two rows need libz.so.1 on the machine. They differ only in the function asked for,
// which separates a missing function from a missing library.
TEST(SharedLibraryTest, ReportsAMissingLibraryOrFunctionAndBindsThePresentOnes) {
  struct Case {
    const char* soname;
    const char* function;
    bool ok;
    const char* errorHas;
  };
  const Case cases[] = {
      {"libz.so.1", "zlibVersion", true, ""},
      {"libz.so.1", "no_such_function_here", false, "missing function no_such_function_here"},
      {"libno-such-library.so.9", "zlibVersion", false, "libno-such-library.so.9"},
  };
  for (const Case& c : cases) {
    SharedLibrary lib(c.soname);
    const char* (*fn)() = nullptr;
    lib.Bind(fn, c.function);
    // Asked after Bind, since a missing function can only show up there.
    EXPECT_EQ(lib.ok(), c.ok) << c.soname << " " << c.function;
    EXPECT_NE(lib.error().find(c.errorHas), std::string::npos) << lib.error();
    if (c.ok) {
      ASSERT_NE(fn, nullptr);
      EXPECT_EQ(std::string(fn()).substr(0, 1), "1");  // zlib's version text
    }
  }
}

// A 16-bit stereo WAV of `seconds` of a 440 Hz tone.
std::vector<uint8_t> Tone(float seconds) {
  // A frame is two channels of two bytes. Half a second makes 22050 frames and 88200 bytes of
  // samples.
  const uint32_t rate = 44100, frames = static_cast<uint32_t>(seconds * rate), data = frames * 4;
  std::vector<uint8_t> w;
  // Writes the n lowest bytes, lowest first, as WAV requires: 0x1234 in two bytes becomes 0x34,
  // 0x12.
  auto put = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto tag = [&](const char* t) { w.insert(w.end(), t, t + 4); };
  // The first size counts what follows it: 4 bytes for WAVE, 24 for the format chunk and 8 for the
  // data chunk's header make 36, plus the samples. The commas keep the fields in written order.
  tag("RIFF"), put(36 + data, 4), tag("WAVE"), tag("fmt "), put(16, 4), put(1, 2), put(2, 2), put(rate, 4),
      put(rate * 4, 4), put(4, 2), put(16, 2), tag("data"), put(data, 4);
  for (uint32_t i = 0; i < frames; ++i) {
    const auto s = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate));
    // The same sample goes to the left and the right channel.
    put(static_cast<uint16_t>(s), 2), put(static_cast<uint16_t>(s), 2);
  }
  return w;
}

// Points SDL at its disk driver, so the mixer can open a device on a machine without sound
// hardware. The output goes to a file in a scratch folder.
class MixerRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::ScratchDir("tm_mixer");
    std::filesystem::create_directories(dir);
    for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE"})
      if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir / "out.raw").c_str(), 1);
    // A back end opened earlier would keep its old driver; after this the next Backend() call
    // opens one under the new settings.
    Audio::Shutdown();
  }
  void TearDown() override {
    Audio::Shutdown();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    // Both variables were cleared first, so one that was not set before the test stays unset.
    for (const auto& [k, v] : saved) setenv(k.c_str(), v.c_str(), 1);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(MixerRoadTest, AClipPlaysThroughTheMixerOpenedOnFirstUseAndLearnsItsLength) {
  AudioBackend& b = Audio::Backend();
  ASSERT_STREQ(b.name(), "mixer") << "the disk driver gives the mixer a device";
  auto clip = std::make_shared<AudioClip>("tone", Tone(0.5f));
  // Looped, so the half-second tone cannot run out before the checks. Playing it is also what
  // gives the clip its length, as none was passed in.
  const VoiceId v = b.Play(clip, 1.0f, true);
  ASSERT_NE(v, 0u);
  EXPECT_TRUE(b.IsPlaying(v));
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  b.SetVolume(v, 0.5f);
  b.Stop(v);
  EXPECT_FALSE(b.IsPlaying(v));
  // Voice id 0 means that nothing was started.
  EXPECT_EQ(b.Play(std::make_shared<AudioClip>("broken", std::vector<uint8_t>{1, 2, 3}), 1.0f, false), 0u)
      << "a file the mixer cannot decode plays nothing";
}

}  // namespace
