#pragma once
// Whole-game runs: the real program started headless as a child process, and what it leaves in
// its data folder (analytics lines, saved preferences) and its screenshots.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "support/TestPictures.h"
#include "engine/prefs/PreferenceStore.h"

extern char** environ;

namespace e2e {

namespace fs = std::filesystem;

// Screenshots and run folders go to e2e/ in the test pictures' folder.
inline fs::path OutDir() {
  fs::path d = testsupport::PictureDir() / "e2e";
  fs::create_directories(d);
  return d;
}

// Where a whole-game screenshot compares: tests/reference/e2e_<its file name>.
inline std::string ReferenceName(const fs::path& png) { return "e2e_" + png.filename().string(); }

}  // namespace e2e

// A run's screenshot file fails the test where it no longer looks as its reference.
#define EXPECT_SHOT_LOOKS_AS_REFERENCE(png)                                                          \
  do {                                                                                             \
    const auto differs_ = testsupport::CompareFileWithReference((png), e2e::ReferenceName(png));   \
    EXPECT_FALSE(differs_) << (png) << ": " << (differs_ ? *differs_ : "");                       \
  } while (0)

namespace e2e {

// "<prefix>-<running test's name>": a folder of its own for each test, since ctest runs the tests
// of one program side by side (a parameterised test's "/" becomes "_").
inline std::string ForThisTest(const std::string& prefix) {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = prefix + "-" + (info ? info->name() : "outside-a-test");
  for (char& c : name)
    if (c == '/') c = '_';
  return name;
}

inline fs::path FreshDir(const std::string& name) {
  fs::path d = OutDir() / name;
  std::error_code ec;
  fs::remove_all(d, ec);
  fs::create_directories(d);
  return d;
}

struct Run {
  int exitCode = -1;
  std::string output;
};

// Runs the program headless; the arguments follow the program name.
inline Run RunGame(const fs::path& dataDir, int frames, const std::vector<std::string>& extra = {}) {
  std::vector<std::string> args = {TM_TILEMATCH_EXE, "--headless", "--frames", std::to_string(frames),
                                   "--seed", "7", "--data-dir", dataDir.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (v.rfind("SDL_VIDEODRIVER=", 0) != 0 && v.rfind("SDL_AUDIODRIVER=", 0) != 0) env.push_back(v);
  }
  std::vector<char*> envp;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);

  const fs::path log = dataDir.parent_path() / (dataDir.filename().string() + ".log");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  Run r;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(log);
  r.output.assign(std::istreambuf_iterator<char>(in), {});
  return r;
}

// The analytics event names the runs in this folder sent, oldest first.
inline std::vector<std::string> Events(const fs::path& dataDir) {
  std::vector<std::string> out;
  std::ifstream in(dataDir / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.contains("event") && j["event"].is_string()) out.push_back(j["event"].get<std::string>());
  }
  return out;
}

inline int SavedInt(const fs::path& dataDir, const std::string& key) {
  engine::Preferences::UseFolder(dataDir.string());
  const int v = engine::Preferences::GetInt(key);
  engine::Preferences::Close();
  return v;
}

// Width and height from a PNG's header.
inline std::optional<std::pair<uint32_t, uint32_t>> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
  auto be = [&](int o) { return (uint32_t(h[o]) << 24) | (uint32_t(h[o + 1]) << 16) | (uint32_t(h[o + 2]) << 8) | h[o + 3]; };
  return std::make_pair(be(16), be(20));
}

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// The colour of one pixel of a screenshot, or nothing when the file does not decode.
inline std::optional<Rgb> PixelAt(const fs::path& png, int x, int y) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return std::nullopt;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return std::nullopt;
  std::optional<Rgb> out;
  if (x >= 0 && y >= 0 && x < s->w && y < s->h) {
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    out = Rgb{p[0], p[1], p[2]};
  }
  SDL_FreeSurface(s);
  return out;
}

}  // namespace e2e
