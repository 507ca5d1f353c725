// The real program in a real window, on an X server of the test's own (Xvfb): the whole screen is
// in the window at the phone's size and in a wide window (with bars beside it), the picture is the
// headless frame of the same screen scaled to the window, and hiding and showing the window reach
// the game as pause and focus.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "e2e/E2eSupport.h"
#include "engine/render/UiRenderer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A child process with its output in a file; stopped (and reaped) when the value goes.
class Child {
 public:
  Child(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& log,
        int passFd = -1) {
    std::vector<std::string> a = args, e = env;
    std::vector<char*> argv, envp;
    for (auto& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    for (auto& s : e) envp.push_back(s.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (passFd >= 0) posix_spawn_file_actions_adddup2(&actions, passFd, 3);
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() { Stop(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  bool started() const { return pid_ > 0; }
  // Asks the process to end (SIGTERM reaches SDL as a quit), and kills it if it will not.
  int Stop() {
    if (pid_ <= 0) return exit_;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 100; ++i) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exit_;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return exit_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int exit_ = -1;
};

std::vector<std::string> BaseEnv() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    for (const char* drop : {"SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=", "SDL_RENDER_DRIVER=", "DISPLAY="})
      if (v.rfind(drop, 0) == 0) v.clear();
    if (!v.empty()) env.push_back(v);
  }
  env.push_back("SDL_AUDIODRIVER=dummy");
  return env;
}

bool OnPath(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), {}};
}

template <class F>
bool WaitFor(F&& done, double seconds) {
  const auto until = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
  while (Clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return done();
}

SDL_Surface* LoadRgba(const fs::path& png) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return nullptr;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return s;
}

// The largest difference (0..255, per channel) between the mean colours of two pictures of one
// size over blocks of 12 x 12 pixels: scaling by different filters moves single pixels, a part of
// the screen missing from the window moves a block. Also where that block is.
double WorstBlockDifference(SDL_Surface* a, SDL_Surface* b, std::string& where) {
  constexpr int kBlock = 12;
  double worst = 0;
  for (int by = 0; by + kBlock <= a->h; by += kBlock)
    for (int bx = 0; bx + kBlock <= a->w; bx += kBlock) {
      double sum[3] = {0, 0, 0};
      for (int y = by; y < by + kBlock; ++y)
        for (int x = bx; x < bx + kBlock; ++x) {
          const auto* p = static_cast<const uint8_t*>(a->pixels) + y * a->pitch + x * 4;
          const auto* q = static_cast<const uint8_t*>(b->pixels) + y * b->pitch + x * 4;
          for (int c = 0; c < 3; ++c) sum[c] += p[c] - q[c];
        }
      for (double d : sum)
        if (std::fabs(d) / (kBlock * kBlock) > worst) {
          worst = std::fabs(d) / (kBlock * kBlock);
          where = std::to_string(bx) + "," + std::to_string(by);
        }
    }
  return worst;
}

// The software back-end (what a machine without a GPU draws with) and SDL's OpenGL renderer,
// which Xvfb runs on Mesa's software GL: the one a GPU machine draws with.
struct Driver {
  const char* name;
  const char* logLine;
  double blockLimit;  // OpenGL scales each triangle itself, not the finished picture
};

class WindowTest : public ::testing::TestWithParam<Driver> {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xwd", "convert", "xdotool"})
      if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    // Xvfb picks a free display itself and tells its number on the pipe.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    xvfb_ = std::make_unique<Child>(
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1600x1200x24", "-nolisten", "tcp"},
        BaseEnv(), e2e::OutDir() / "xvfb.log", fds[1]);
    close(fds[1]);
    std::string number;
    pollfd pfd{fds[0], POLLIN, 0};
    while (xvfb_->started() && poll(&pfd, 1, 10000) > 0) {
      char c = 0;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (number.empty()) GTEST_SKIP() << "Xvfb could not start: " << ReadFile(e2e::OutDir() / "xvfb.log");
    display_ = ":" + number;
  }
  void TearDown() override {
    game_.reset();
    xvfb_.reset();
  }

  std::string X(const std::string& command) const { return "DISPLAY=" + display_ + " " + command; }
  bool Run(const std::string& command) const { return std::system(X(command).c_str()) == 0; }
  std::string Output(const std::string& command) const {
    std::string out;
    if (FILE* f = popen(X(command).c_str(), "r")) {
      char buf[256];
      while (fgets(buf, sizeof buf, f)) out += buf;
      pclose(f);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
  }
  // The window's picture as PNG, from the X server.
  bool Capture(const fs::path& png) const {
    return Run("xwd -silent -name 'Tile Match' | convert xwd:- " + png.string());
  }

  std::string display_;
  std::unique_ptr<Child> xvfb_;
  std::unique_ptr<Child> game_;
};

TEST_P(WindowTest, TheWindowShowsTheWholeScreenAtAnySizeAndPassesPauseAndFocusOn) {
  const Driver driver = GetParam();
  const fs::path out = e2e::OutDir();
  // A returning player: the first start goes into play, every later one home.
  // Folders and pictures of their own per driver: ctest runs both drivers side by side.
  const fs::path dir = e2e::FreshDir(std::string("window-") + driver.name);
  ASSERT_EQ(e2e::RunGame(dir, 200).exitCode, 0);
  const fs::path windowDir = e2e::FreshDir(std::string("window-live-") + driver.name);
  fs::copy(dir, windowDir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const fs::path headless = out / (std::string("window-headless-") + driver.name + ".png");
  auto ref = e2e::RunGame(dir, 420, {"--screenshot", headless.string()});
  ASSERT_EQ(ref.exitCode, 0) << ref.output;
  // The window is held to the headless frame, and that frame to the home screen's reference.
  const auto home = testsupport::CompareFileWithReference(headless, "e2e_home.png");
  EXPECT_FALSE(home) << headless << ": " << home.value_or("");

  std::vector<std::string> env = BaseEnv();
  env.push_back("DISPLAY=" + display_);
  env.push_back(std::string("SDL_RENDER_DRIVER=") + driver.name);
  const std::string run = std::string("window-") + driver.name;
  const fs::path log = out / (run + ".log");
  game_ = std::make_unique<Child>(
      std::vector<std::string>{TM_TILEMATCH_EXE, "--seed", "7", "--data-dir", windowDir.string()}, env, log);
  ASSERT_TRUE(game_->started());
  // Up when this start has logged the home screen (the copied folder holds the first start's events).
  const size_t known = e2e::Events(windowDir).size();
  ASSERT_TRUE(WaitFor(
      [&] {
        const auto events = e2e::Events(windowDir);
        return events.size() > known && events.back() == "show_home_page" &&
               !Output("xdotool search --name 'Tile Match'").empty();
      },
      120))
      << ReadFile(log);
  const std::string window = Output("xdotool search --name 'Tile Match' | head -n 1");
  // The home screen has settled (the headless picture is 7 s in).
  std::this_thread::sleep_for(std::chrono::seconds(4));
  if (ReadFile(log).find(driver.logLine) == std::string::npos)
    GTEST_SKIP() << "no " << driver.name << " renderer on this X server:\n" << ReadFile(log);

  struct Size {
    int w, h;
  };
  for (Size size : {Size{375, 667}, Size{1000, 560}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    ASSERT_TRUE(Run("xdotool windowmove " + window + " 0 0 windowsize --sync " + window + " " + std::to_string(size.w) +
                    " " + std::to_string(size.h)));
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    const std::string tag = std::to_string(size.w) + "x" + std::to_string(size.h);
    const fs::path shot = out / (run + "-" + tag + ".png"), want = out / (run + "-" + tag + "-expected.png");
    ASSERT_TRUE(Capture(shot));
    // The headless frame as the window should show it: scaled to fit, bars on the long sides.
    const SDL_Rect vp = engine::LetterboxViewport(size.w, size.h, 750, 1334);
    ASSERT_EQ(std::system(("convert " + headless.string() + " -resize " + std::to_string(vp.w) + "x" + std::to_string(vp.h) +
                           "! -background black -gravity center -extent " + tag + " " + want.string())
                              .c_str()),
              0);
    SDL_Surface* got = LoadRgba(shot);
    SDL_Surface* expected = LoadRgba(want);
    ASSERT_TRUE(got && expected) << IMG_GetError();
    ASSERT_EQ(got->w, size.w);
    ASSERT_EQ(got->h, size.h);
    ASSERT_EQ(expected->w, size.w);
    ASSERT_EQ(expected->h, size.h);
    std::string where;
    const double worst = WorstBlockDifference(got, expected, where);
    EXPECT_LT(worst, driver.blockLimit) << "at " << where << " in " << shot;
    SDL_FreeSurface(got);
    SDL_FreeSurface(expected);
  }

  // Without a window manager, hiding the window is how it leaves the screen; then it comes back
  // and takes the keyboard again.
  const size_t before = ReadFile(log).size();
  ASSERT_TRUE(Run("xdotool windowunmap --sync " + window));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_TRUE(Run("xdotool windowmap --sync " + window));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(Run("xdotool windowfocus --sync " + window));
  ASSERT_TRUE(WaitFor([&] { return ReadFile(log).find("OnApplicationFocus:True", before) != std::string::npos; }, 10))
      << ReadFile(log).substr(before);
  game_->Stop();
  const std::string after = ReadFile(log).substr(before);
  size_t at = 0;
  for (const char* line : {"OnApplicationPause:True", "OnApplicationPause:False", "OnApplicationFocus:True"}) {
    const size_t found = after.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " missing or out of order in:\n" << after;
    at = found;
  }
  EXPECT_NE(after.find("OnApplicationFocus:False"), std::string::npos) << after;
}

INSTANTIATE_TEST_SUITE_P(Drivers, WindowTest,
                         ::testing::Values(Driver{"software", "render: software (pixman)", 20.0},
                                           Driver{"opengl", "render: accelerated (opengl)", 30.0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
