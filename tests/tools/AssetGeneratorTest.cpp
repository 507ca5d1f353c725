// The asset maker itself: same inputs give the same bytes, an unchanged manifest rewrites nothing,
// and every sound decodes with its peak below full scale.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <unistd.h>
#include <string>

#include "../tools/assetgen/Manifest.h"

namespace fs = std::filesystem;

namespace {

// Runs the built generator as a child process into scratch folders, then compares whole output
// trees byte for byte or reads its console log for the expected message. The sound check takes
// another path: it loads the same manifest in process and measures the WAV files under
// TM_GENERATED_DIR, so the build's assets must exist before it runs. The tests that start the tool
// share only the fixture's root_, which is emptied before and removed after each of them.
const std::string kManifest = std::string(TM_SOURCE_DIR) + "/tools/assetgen/manifest.json";

// The build puts the tool beside the game's program.
std::string ToolPath() { return (fs::path(TM_TILEMATCH_EXE).parent_path() / "assetgen").string(); }

// Keys are paths relative to `root` with forward slashes, so trees in different folders can be
// matched by key. A missing root throws, which fails the test.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    files[fs::relative(e.path(), root).generic_string()] =
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  return files;
}

class AssetGenerator : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps simultaneous test programs apart. Tests within one process reuse the
    // name, so the removal below is what gives each a clean start.
    root_ = fs::temp_directory_path() / ("assetgen_test_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  // Runs the tool into `out`; returns its exit status and keeps its console output.
  int Run(const fs::path& out, std::string* output = nullptr) {
    // Kept beside the output folders, not inside one, so ReadTree never counts the log as a
    // generated file.
    fs::path log = root_ / "run.log";
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + ToolPath() + "' --manifest '" + kManifest +
                      "' --out '" + out.string() + "' > '" + log.string() + "' 2>&1";
    // On POSIX this is a wait status, where an exit code of 1 arrives as 256, so callers compare
    // it with zero only.
    int rc = std::system(cmd.c_str());
    if (output) {
      std::ifstream in(log);
      *output = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    return rc;
  }
  fs::path root_;
};

TEST_F(AssetGenerator, TwoRunsGiveIdenticalFilesAndAnUnchangedRunWritesNothing) {
  ASSERT_TRUE(fs::exists(ToolPath())) << ToolPath();
  std::string log;
  ASSERT_EQ(Run(root_ / "a", &log), 0) << log;
  // A second, empty folder forces real generation; a repeat into "a" could skip the work and prove
  // nothing about equal bytes.
  ASSERT_EQ(Run(root_ / "b", &log), 0) << log;
  auto a = ReadTree(root_ / "a");
  auto b = ReadTree(root_ / "b");
  ASSERT_FALSE(a.empty());
  // Equal counts, with each name of `a` found in `b` below, mean that neither tree has a file the
  // other lacks.
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [name, bytes] : a) {
    auto it = b.find(name);
    ASSERT_NE(it, b.end()) << name;
    // Compared inside EXPECT_TRUE so that a failure prints the file's name and not its binary
    // content.
    EXPECT_TRUE(bytes == it->second) << name << " differs between two runs";
  }
  // The build's own copy came from the same manifest and tool.
  auto built = ReadTree(TM_GENERATED_DIR);
  for (const auto& [name, bytes] : a) {
    // Files the build's copy lacks are passed over; only those present in both are compared.
    if (built.count(name)) {
      EXPECT_TRUE(built[name] == bytes) << name << " differs from the build's copy";
    }
  }

  auto stamp = fs::last_write_time(root_ / "a" / "Sprite" / "tile01_1.png");
  ASSERT_EQ(Run(root_ / "a", &log), 0) << log;
  // The leading space matters: "10 files written" contains "0 files written" but not " 0 files
  // written".
  EXPECT_NE(log.find(" 0 files written"), std::string::npos) << log;
  EXPECT_EQ(fs::last_write_time(root_ / "a" / "Sprite" / "tile01_1.png"), stamp);
}

TEST_F(AssetGenerator, FailsLoudlyOnABrokenManifest) {
  ASSERT_TRUE(fs::exists(ToolPath())) << ToolPath();
  struct Case {
    const char* text;
    const char* says;
  };
  // The first text fails to parse; the other two are valid JSON and get as far as the recipe
  // lookup.
  const Case cases[] = {
      {"{ not json", "not valid JSON"},
      {R"({"pictures":[{"path":"x/y","make":"no_such_recipe"}]})", "unknown picture recipe"},
      {R"({"sounds":[{"path":"x/z","make":"no_such_sound"}]})", "unknown sound recipe"},
  };
  for (const auto& c : cases) {
    fs::path bad = root_ / "bad.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // tool starts.
    std::ofstream(bad) << c.text;
    std::string cmd = "'" + ToolPath() + "' --manifest '" + bad.string() + "' --out '" + (root_ / "o").string() +
                      "' > '" + (root_ / "bad.log").string() + "' 2>&1";
    int rc = std::system(cmd.c_str());
    std::ifstream in(root_ / "bad.log");
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(rc, 0) << c.text;
    EXPECT_NE(log.find(c.says), std::string::npos) << log;
  }
}

struct Decoded {
  std::vector<int16_t> samples;
  int rate = 0;
};

// Returns false both for a file SDL cannot load and for one that is not mono 16-bit; `out` is
// untouched in either case.
bool DecodeWav(const std::string& file, Decoded& out) {
  SDL_AudioSpec wav{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(file.c_str(), &wav, &buf, &len)) return false;
  bool ok = wav.format == AUDIO_S16LSB && wav.channels == 1;
  if (ok) {
    // `len` counts bytes, two to a sample, so 5 bytes would give 2 samples and the odd byte is
    // dropped.
    out.samples.resize(len / 2);
    std::memcpy(out.samples.data(), buf, out.samples.size() * 2);
    out.rate = wav.freq;
  }
  // Also reached when the format is wrong, since SDL has allocated the buffer by then.
  SDL_FreeWAV(buf);
  return ok;
}

TEST(GeneratedSounds, DecodeCleanlyBelowFullScale) {
  std::string error;
  auto m = assetgen::LoadManifest(kManifest, &error);
  ASSERT_TRUE(m) << error;
  ASSERT_FALSE(m->sounds.empty());
  for (const auto& s : m->sounds) {
    Decoded d;
    std::string file = std::string(TM_GENERATED_DIR) + "/" + s.path + ".wav";
    ASSERT_TRUE(DecodeWav(file, d)) << file << ": " << SDL_GetError();
    ASSERT_GT(d.rate, 0);
    ASSERT_FALSE(d.samples.empty()) << s.path;
    int peak = 0;
    // Widened to int first, so a sample of -32768 gives 32768, which int16_t cannot hold.
    for (int16_t v : d.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    // Below full scale with headroom, and loud enough to hear.
    EXPECT_LT(peak, 32767 * 0.9) << s.path;
    // With the check above, the peak must lie from 9831 to 29490.
    EXPECT_GT(peak, 32767 * 0.3) << s.path;
    double seconds = static_cast<double>(d.samples.size()) / d.rate;
    if (s.make == "music") {
      EXPECT_NEAR(seconds, 30.0, 1.5) << s.path;
      // A seamless loop: the step from the last sample back to the first is no bigger than the
      // steps inside the track.
      int maxStep = 0;
      // The largest jump between neighbours sets the limit for the loop point: ending on 500 and
      // starting on 100 needs a step of at least 400 somewhere inside.
      for (size_t i = 1; i < d.samples.size(); ++i) maxStep = std::max(maxStep, std::abs(d.samples[i] - d.samples[i - 1]));
      EXPECT_LE(std::abs(d.samples.front() - d.samples.back()), maxStep) << s.path;
    } else {
      // Short effects that start and end in silence, so they never click.
      EXPECT_LT(seconds, 2.0) << s.path;
      EXPECT_LT(std::abs(d.samples.front()), 200) << s.path;
      EXPECT_LT(std::abs(d.samples.back()), 200) << s.path;
    }
  }
}

}  // namespace
