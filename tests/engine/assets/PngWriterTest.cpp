// Screenshots written by the game's own PNG writer read back pixel for pixel, whatever the
// surface's format, and a file that cannot be written is reported.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/assets/PngWriter.h"
#include "support/ScratchDir.h"

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Fills a surface, writes it with WritePng, loads the file through SDL_image and compares the two.
// Both sides are first converted to RGBA32, so the source's byte order and pitch play no part in
// the comparison.
TEST(PngWriterTest, PicturesReadBackPixelForPixel) {
  const std::filesystem::path dir = testsupport::ScratchDir("png-writer-");
  std::filesystem::create_directories(dir);
  struct Case {
    const char* name;
    Uint32 format;
    int w, h;
  };
  // Odd sizes, a pitch wider than the row (24-bit), and one row or column only.
  const Case cases[] = {{"argb", SDL_PIXELFORMAT_ARGB8888, 37, 23},
                        {"rgba", SDL_PIXELFORMAT_RGBA32, 5, 300},
                        {"rgb24", SDL_PIXELFORMAT_RGB24, 301, 3},
                        {"one row", SDL_PIXELFORMAT_ARGB8888, 1000, 1},
                        {"one column", SDL_PIXELFORMAT_ABGR8888, 1, 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SurfacePtr src(SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, c.format), &SDL_FreeSurface);
    // The depth has to agree with the format, so RGB24 gets a 24-bit surface instead and reset
    // frees the first one. A row of 301 pixels takes 903 bytes, which SDL pads to a pitch of 904.
    if (c.format == SDL_PIXELFORMAT_RGB24) src.reset(SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 24, c.format));
    ASSERT_TRUE(src);
    const bool alpha = SDL_ISPIXELFORMAT_ALPHA(c.format);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        // Values that wrap in the left-neighbour differences, and every alpha level.
        const Uint8 r = static_cast<Uint8>(x * 37 + y), g = static_cast<Uint8>(255 - x * 11), b = static_cast<Uint8>(y * 53);
        // Wraps past 255: x = 36, y = 2 gives 252 + 6 = 258, kept as 2. A format without alpha
        // must read back opaque, hence the 255.
        const Uint8 a = alpha ? static_cast<Uint8>(x * 7 + y * 3) : 255;
        SDL_Rect px{x, y, 1, 1};
        // SDL_MapRGBA packs the colour for the surface's own format and SDL_FillRect stores it
        // without blending, so one loop serves all the formats and low alpha values arrive
        // unchanged.
        SDL_FillRect(src.get(), &px, SDL_MapRGBA(src->format, r, g, b, a));
      }
    const std::string file = (dir / (std::string(c.name) + ".png")).string();
    std::string error;
    ASSERT_TRUE(engine::WritePng(src.get(), file, error)) << error;

    SurfacePtr back(IMG_Load(file.c_str()), &SDL_FreeSurface);
    ASSERT_TRUE(back) << IMG_GetError();
    // The loader may pick another pixel format than the source had, so neither side can be
    // compared as it stands.
    SurfacePtr want(SDL_ConvertSurfaceFormat(src.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    SurfacePtr got(SDL_ConvertSurfaceFormat(back.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    ASSERT_TRUE(want && got);
    ASSERT_EQ(got->w, c.w);
    ASSERT_EQ(got->h, c.h);
    // Counts rows, not pixels, and compares just the w * 4 bytes that hold pixels in each.
    int differ = 0;
    for (int y = 0; y < c.h; ++y)
      differ += std::memcmp(static_cast<const Uint8*>(want->pixels) + y * want->pitch,
                            static_cast<const Uint8*>(got->pixels) + y * got->pitch, static_cast<size_t>(c.w) * 4) != 0;
    EXPECT_EQ(differ, 0) << "rows that differ";
  }
  std::filesystem::remove_all(dir);
}

TEST(PngWriterTest, AFileThatCannotBeWrittenIsReported) {
  const std::filesystem::path dir = testsupport::ScratchDir("png-writer-");
  std::filesystem::create_directories(dir);
  SurfacePtr src(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
  ASSERT_TRUE(src);
  std::string error;
  // The parent folder does not exist, so the file cannot be opened.
  EXPECT_FALSE(engine::WritePng(src.get(), (dir / "no such folder" / "x.png").string(), error));
  EXPECT_FALSE(error.empty());
  // Cleared so that the second failure has to give a reason of its own.
  error.clear();
  // A null surface is refused with a reason as well.
  EXPECT_FALSE(engine::WritePng(nullptr, (dir / "x.png").string(), error));
  EXPECT_FALSE(error.empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
