// Pictures decoded by the game's own PNG reader, whole or a region of them, hold the very pixels
// SDL_image gives for the whole picture; damaged and oversized files are refused with a reason.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/assets/PngReader.h"
#include "engine/assets/PngWriter.h"
#include "engine/assets/TextureFromSurface.h"
#include "support/ScratchDir.h"

namespace {

using namespace engine;

// A file that cannot be opened gives an empty vector and no error, so callers that depend on the
// file have to check for that.
std::vector<uint8_t> ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What SDL_image makes of the whole file, as a texture.
std::shared_ptr<Texture2D> Reference(const std::vector<uint8_t>& bytes) {
  // The stream reads straight from the vector without copying, so the bytes must stay alive until
  // the picture is decoded.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* s = IMG_LoadPNG_RW(rw);
  // IMG_LoadPNG_RW does not close the stream it is given.
  SDL_RWclose(rw);
  return s ? TextureFromSurface(s, "reference") : nullptr;
}

// Pixels of `t` against the same region of `whole`; counts the texels that differ.
int Differences(const Texture2D& t, const Texture2D& whole, const PixelBox& at) {
  // Only the corner of the box is used here; the size comes from the texture. Nothing checks the
  // bounds, so the box must already be cut to the whole picture.
  int bad = 0;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      // Byte offsets at four bytes a texel. For a region at (13, 9) in a picture 61 wide, texel
      // (0, 0) is compared with offset (9 * 61 + 13) * 4 = 2248.
      const size_t i = (static_cast<size_t>(y) * t.width() + x) * 4;
      const size_t j = (static_cast<size_t>(y + at.y) * whole.width() + x + at.x) * 4;
      // The comparison adds 0 or 1, so a texel with several wrong channels counts once.
      bad += std::memcmp(&t.pixels()[i], &whole.pixels()[j], 4) != 0;
    }
  return bad;
}

std::vector<uint8_t> WriteWithSdl(SDL_Surface* s, const std::filesystem::path& p) {
  EXPECT_EQ(IMG_SavePNG(s, p.string().c_str()), 0);
  return ReadAll(p);
}

TEST(PngReaderTest, WholePicturesAndRegionsHoldSdlImagesPixels) {
  const std::filesystem::path dir = testsupport::ScratchDir("png-reader-");
  std::filesystem::create_directories(dir);
  // A paletted picture (SDL_image's road) and an RGBA one with every alpha (the game's own road).
  SDL_Surface* pal = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 8, SDL_PIXELFORMAT_INDEX8);
  ASSERT_TRUE(pal);
  SDL_Color colours[3] = {{250, 10, 20, 255}, {0, 200, 90, 255}, {30, 40, 250, 255}};
  SDL_SetPaletteColors(pal->format->palette, colours, 0, 3);
  // Draws blocks 7 wide and 5 high that cycle through the three colours: x = 15, y = 6 gives (2 +
  // 1) % 3 = 0. Rows are stepped by pitch, since a surface may pad them.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) static_cast<uint8_t*>(pal->pixels)[y * pal->pitch + x] = static_cast<uint8_t>((x / 7 + y / 5) % 3);
  const std::vector<uint8_t> paletted = WriteWithSdl(pal, dir / "pal.png");
  SDL_FreeSurface(pal);
  SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, 61, 47, 32, SDL_PIXELFORMAT_ABGR8888);
  for (int y = 0; y < 47; ++y)
    for (int x = 0; x < 61; ++x) {
      uint8_t* p = static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
      // The channels follow different patterns, so a swapped channel or a shifted row shows up as
      // differing texels. Red and green stay below 256 at this size and do not wrap.
      p[0] = static_cast<uint8_t>(x * 4), p[1] = static_cast<uint8_t>(y * 5), p[2] = static_cast<uint8_t>(x ^ y),
      p[3] = static_cast<uint8_t>((x * 61 + y) % 256);
    }
  std::string error;
  ASSERT_TRUE(WritePng(rgba, (dir / "rgba.png").string(), error)) << error;
  SDL_FreeSurface(rgba);
  const std::vector<uint8_t> own = ReadAll(dir / "rgba.png");
  const std::vector<uint8_t> atlas = ReadAll(std::filesystem::path(TM_GENERATED_DIR) / "Atlas/Language.png");
  // Stops here when the generated atlas is not there, before the table points at its bytes.
  ASSERT_FALSE(atlas.empty());

  struct Case {
    const char* name;
    const std::vector<uint8_t>* bytes;
    PixelBox region;  // w = 0: the whole picture
  };
  const Case cases[] = {{"rgba whole", &own, {}},
                        {"rgba middle", &own, {13, 9, 20, 30}},
                        {"rgba past its edges", &own, {50, 40, 30, 30}},
                        {"paletted whole", &paletted, {}},
                        {"paletted region", &paletted, {5, 6, 10, 12}},
                        {"language atlas, a logo at the top", &atlas, {464, 0, 477, 144}},
                        {"language atlas, the last logo", &atlas, {0, 1420, 513, 144}},
                        {"language atlas whole", &atlas, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::shared_ptr<Texture2D> whole = Reference(*c.bytes);
    ASSERT_TRUE(whole);
    const bool all = c.region.w == 0;
    // A null region asks for the whole picture.
    std::shared_ptr<Texture2D> got = DecodePng(c.bytes->data(), c.bytes->size(), "t", error, all ? nullptr : &c.region);
    ASSERT_TRUE(got) << error;
    PixelBox at = all ? PixelBox{0, 0, whole->width(), whole->height()} : c.region;
    // A region reaching past the picture is cut at its edges. {50, 40, 30, 30} in the 61 by 47
    // picture leaves 61 - 50 = 11 by 47 - 40 = 7, and the decoder must return that size.
    at.w = std::min(at.x + at.w, whole->width()) - at.x;
    at.h = std::min(at.y + at.h, whole->height()) - at.y;
    EXPECT_EQ(got->width(), at.w);
    EXPECT_EQ(got->height(), at.h);
    EXPECT_EQ(Differences(*got, *whole, at), 0);
  }
}

TEST(PngReaderTest, DamagedAndOversizedPicturesAreRefusedWithAReason) {
  const std::filesystem::path dir = testsupport::ScratchDir("png-reader-bad-");
  std::filesystem::create_directories(dir);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ABGR8888);
  std::string error;
  ASSERT_TRUE(WritePng(s, (dir / "p.png").string(), error));
  SDL_FreeSurface(s);
  const std::vector<uint8_t> good = ReadAll(dir / "p.png");
  // The first half still begins with a good signature and header, so the trouble only appears once
  // the pixel data runs out.
  std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<uint8_t> huge = good;
  // The width is a big-endian number at byte 16, after the 8-byte signature and the header chunk's
  // 4-byte length and 4-byte type. The bytes 0, 1, 0, 0 read as 65536.
  huge[16] = 0, huge[17] = 1, huge[18] = 0, huge[19] = 0;  // 65536 pixels wide
  std::vector<uint8_t> garbled = good;
  // Signature and header chunk take 33 bytes, so starting at 40 leaves the picture's size
  // readable. The last 20 bytes, which include the 12-byte end chunk, stay as they were.
  for (size_t i = 40; i < garbled.size() - 20; i += 3) garbled[i] ^= 0x5a;
  std::vector<uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0};
  for (std::vector<uint8_t>* bytes : {&cut, &huge, &garbled, &notPng}) {
    // Without this, the reason left by the row before would satisfy the check below.
    error.clear();
    EXPECT_FALSE(DecodePng(bytes->data(), bytes->size(), "bad", error));
    EXPECT_FALSE(error.empty());
  }
  int w = 0, h = 0;
  // The damaged versions were copies, so the good bytes still give the true size.
  EXPECT_TRUE(ReadPngSize(good.data(), good.size(), w, h));
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 64);
}

}  // namespace
