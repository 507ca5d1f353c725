#pragma once
// Pictures the tests draw: where they are written for a person to look at, and how one is compared
// with a committed reference. They go to $TM_TEST_PICTURES, else tilematch-test-pictures-<build>
// under the system's temporary folder: never into the source tree or the build folder.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

// One folder per build folder (named by a hash of where the test program lies), so test runs of
// two builds at the same time keep apart, as the tests of one run do by their names.
inline std::filesystem::path PictureDir() {
  const char* set = std::getenv("TM_TEST_PICTURES");
  std::filesystem::path d;
  if (set && *set) {
    d = set;
  } else {
    std::error_code ec;
    const std::string build = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().string();
    char tag[17];
    std::snprintf(tag, sizeof tag, "%08zx", std::hash<std::string>{}(build) & 0xffffffffu);
    d = std::filesystem::temp_directory_path() / ("tilematch-test-pictures-" + std::string(tag));
  }
  std::filesystem::create_directories(d);
  return d;
}

// A file in PictureDir(); a name with folders gets them made.
inline std::string PicturePath(const std::string& name) {
  const std::filesystem::path p = PictureDir() / name;
  std::filesystem::create_directories(p.parent_path());
  return p.string();
}

// Pixels differing by more than `tolerance` in a colour channel that no neighbour in the other
// picture explains (an edge shifted by one pixel). Both surfaces RGBA32 and of one size.
inline int UnexplainedPixels(SDL_Surface* got, SDL_Surface* want, int tolerance, std::string& where) {
  auto px = [](SDL_Surface* s, int x, int y) { return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4; };
  auto close = [&](const uint8_t* a, const uint8_t* b) {
    return std::abs(a[0] - b[0]) <= tolerance && std::abs(a[1] - b[1]) <= tolerance && std::abs(a[2] - b[2]) <= tolerance;
  };
  int bad = 0;
  for (int y = 0; y < got->h; ++y)
    for (int x = 0; x < got->w; ++x) {
      const uint8_t* g = px(got, x, y);
      if (close(g, px(want, x, y))) continue;
      bool explained = false;
      for (int dy = -1; dy <= 1 && !explained; ++dy)
        for (int dx = -1; dx <= 1 && !explained; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= got->w || ny >= got->h) continue;
          // Either picture's neighbour matches the other's pixel: the edge moved, the colours did not.
          explained = close(g, px(want, nx, ny)) || close(px(got, nx, ny), px(want, x, y));
        }
      if (!explained && bad++ == 0) where = std::to_string(x) + "," + std::to_string(y);
    }
  return bad;
}

// Compares `frame` with the reference PNG: nothing when they agree (edges may move by a pixel,
// colours by `tolerance`), else what differs. With TM_WRITE_REFERENCE_FRAMES set to a folder, the
// frame is written there under the reference's name instead, and nothing is compared.
inline std::optional<std::string> DiffersFromReference(SDL_Surface* frame, const std::filesystem::path& reference,
                                                       int tolerance) {
  if (const char* out = std::getenv("TM_WRITE_REFERENCE_FRAMES")) {
    std::filesystem::create_directories(out);
    if (IMG_SavePNG(frame, (std::filesystem::path(out) / reference.filename()).c_str()) != 0) return "cannot write";
    return std::nullopt;
  }
  SDL_Surface* loaded = IMG_Load(reference.c_str());
  if (!loaded) return "no reference " + reference.string() + ": " + IMG_GetError();
  SDL_Surface* want = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  SDL_Surface* got = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGBA32, 0);
  std::optional<std::string> result;
  if (!want || !got) {
    result = "cannot convert the pictures";
  } else if (want->w != got->w || want->h != got->h) {
    result = "size " + std::to_string(got->w) + "x" + std::to_string(got->h) + ", reference " +
             std::to_string(want->w) + "x" + std::to_string(want->h);
  } else {
    std::string where;
    if (const int bad = UnexplainedPixels(got, want, tolerance, where)) {
      const std::string now = PicturePath("differs/" + reference.filename().string());
      IMG_SavePNG(got, now.c_str());
      result = std::to_string(bad) + " pixels differ, first at " + where + "; this frame is " + now;
    }
  }
  if (want) SDL_FreeSurface(want);
  if (got) SDL_FreeSurface(got);
  return result;
}

// A picture shrunk by `factor` in each direction, each pixel the mean of its block (RGBA32).
inline SDL_Surface* Shrunk(SDL_Surface* frame, int factor) {
  SDL_Surface* src = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGBA32, 0);
  if (!src) return nullptr;
  const int w = src->w / factor, h = src->h / factor;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (out) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < 4; ++c) {
          int sum = 0;
          for (int dy = 0; dy < factor; ++dy)
            for (int dx = 0; dx < factor; ++dx)
              sum += static_cast<const uint8_t*>(src->pixels)[(y * factor + dy) * src->pitch + (x * factor + dx) * 4 + c];
          static_cast<uint8_t*>(out->pixels)[y * out->pitch + x * 4 + c] = static_cast<uint8_t>(sum / (factor * factor));
        }
  }
  SDL_FreeSurface(src);
  return out;
}

// The check that the screen still looks as its committed reference, tests/reference/<name>: both
// shrunk by four, so a moved, missing or recoloured part shows while the references stay small.
// Nothing when they agree. SaveAndCompare also keeps the test's picture for a person to look at
// (PicturePath(name)).
inline std::optional<std::string> CompareWithReference(SDL_Surface* frame, const std::string& name) {
  if (!frame) return "no frame";
  SDL_Surface* small = Shrunk(frame, 4);
  if (!small) return "cannot shrink the frame";
  auto differs = DiffersFromReference(small, std::filesystem::path(TM_SOURCE_DIR) / "tests/reference" / name, 12);
  SDL_FreeSurface(small);
  return differs;
}

inline std::optional<std::string> SaveAndCompare(SDL_Surface* frame, const std::string& name) {
  if (!frame) return "no frame";
  if (IMG_SavePNG(frame, PicturePath(name).c_str()) != 0) return "cannot write " + PicturePath(name);
  return CompareWithReference(frame, name);
}

// A picture file (a run's --screenshot) against tests/reference/<name>, as CompareWithReference.
inline std::optional<std::string> CompareFileWithReference(const std::filesystem::path& png, const std::string& name) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return "cannot read " + png.string() + ": " + IMG_GetError();
  auto differs = CompareWithReference(loaded, name);
  SDL_FreeSurface(loaded);
  return differs;
}

}  // namespace testsupport

// Saves the picture for a look and fails the test where it no longer looks as its reference.
#define EXPECT_LOOKS_AS_REFERENCE(surface, name)                              \
  do {                                                                        \
    const auto differs_ = testsupport::SaveAndCompare((surface), (name));     \
    EXPECT_FALSE(differs_) << (name) << ": " << (differs_ ? *differs_ : ""); \
  } while (0)
