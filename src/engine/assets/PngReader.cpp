/*
 * Reads PNG sizes and decodes PNG bytes into RGBA textures, whole or cut to a region. DecodePng
 * checks the header, then lets libpng pull bytes through ReadBytes from a ReadState; pictures that
 * are not plain 8-bit RGBA start over in DecodeWithSdl. Errors inside libpng pass through OnError,
 * which stores the message and jumps back to the setjmp in DecodePng.
 */
#include "engine/assets/PngReader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/assets/TextureFromSurface.h"

namespace engine {

namespace {

constexpr size_t kSignature = 8;

// Everything the decode changes lives here, behind a pointer that stays put: libpng reports
// errors by jumping back to the setjmp, and locals changed after it would be unreliable there.
struct ReadState {
  const uint8_t* data = nullptr;
  // at never passes size, so size - at in ReadBytes cannot wrap below zero.
  size_t size = 0, at = 0;
  std::string error;
  std::vector<uint8_t> row, pixels;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t n) {
  auto* s = static_cast<ReadState*>(png_get_io_ptr(png));
  if (n > s->size - s->at) png_error(png, "the file ends inside the picture");
  std::memcpy(out, s->data + s->at, n);
  s->at += n;
}

void OnError(png_structp png, png_const_charp message) {
  auto* s = static_cast<ReadState*>(png_get_error_ptr(png));
  s->error = message ? message : "damaged picture";
  // libpng requires that its error handler does not return, so control leaves by the jump.
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Cuts the region to the picture instead of shifting it: x = -5 with w = 20 covers columns 0 to
// 14, so the box becomes x = 0, w = 15. Using x0 and y0 as the lower bounds keeps the sizes from
// going negative; a region wholly outside gives an empty box.
PixelBox Clamp(const PixelBox* region, int w, int h) {
  if (!region) return {0, 0, w, h};
  const int x0 = std::clamp(region->x, 0, w), y0 = std::clamp(region->y, 0, h);
  const int x1 = std::clamp(region->x + std::max(region->w, 0), x0, w);
  const int y1 = std::clamp(region->y + std::max(region->h, 0), y0, h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The region of a picture SDL_image decoded in full (palettes, grey, 16 bits, interlacing).
std::shared_ptr<Texture2D> DecodeWithSdl(const uint8_t* data, size_t size, const std::string& name, std::string& error,
                                         const PixelBox* region) {
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(std::min<size_t>(size, 0x7fffffff)));
  SDL_Surface* raw = rw ? IMG_LoadPNG_RW(rw) : nullptr;
  // IMG_LoadPNG_RW leaves the stream open, so it is closed here whether or not the load worked.
  if (rw) SDL_RWclose(rw);
  if (!raw) {
    error = IMG_GetError();
    return nullptr;
  }
  if (raw->w > kMaxPngSide || raw->h > kMaxPngSide) {
    SDL_FreeSurface(raw);
    error = "picture too large";
    return nullptr;
  }
  // This call takes raw over and frees it on failure too, so raw must not be touched afterwards.
  std::shared_ptr<Texture2D> full = TextureFromSurface(raw, name);
  if (!full) {
    error = SDL_GetError();
    return nullptr;
  }
  if (!region) return full;
  const PixelBox b = Clamp(region, full->width(), full->height());
  std::vector<uint8_t> px;
  px.reserve(static_cast<size_t>(b.w) * static_cast<size_t>(b.h) * 4);
  for (int y = b.y; y < b.y + b.h; ++y) {
    const uint8_t* from = full->pixels().data() + (static_cast<size_t>(y) * static_cast<size_t>(full->width()) + static_cast<size_t>(b.x)) * 4;
    px.insert(px.end(), from, from + static_cast<size_t>(b.w) * 4);
  }
  return std::make_shared<Texture2D>(b.w, b.h, std::move(px), name);
}

}  // namespace

// Needs 24 bytes: 8 of signature, 4 of chunk length, 4 of type, then width at offset 16 and height
// at 20. On false, width and height are left as they were.
bool ReadPngSize(const uint8_t* data, size_t size, int& width, int& height) {
  // Signature, then the IHDR chunk: length, type, width, height (big-endian).
  if (!data || size < 24 || png_sig_cmp(data, 0, kSignature) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
  auto be = [data](size_t o) {
    return static_cast<uint32_t>(data[o]) << 24 | static_cast<uint32_t>(data[o + 1]) << 16 |
           static_cast<uint32_t>(data[o + 2]) << 8 | static_cast<uint32_t>(data[o + 3]);
  };
  const uint32_t w = be(16), h = be(20);
  if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

std::shared_ptr<Texture2D> DecodePng(const uint8_t* data, size_t size, const std::string& name, std::string& error,
                                     const PixelBox* region) {
  int w = 0, h = 0;
  if (!ReadPngSize(data, size, w, h)) {
    error = "not a PNG picture";
    return nullptr;
  }
  // Refused from the header alone, before buffers sized by the picture are reserved.
  if (w > kMaxPngSide || h > kMaxPngSide) {
    error = "picture too large: " + std::to_string(w) + " x " + std::to_string(h);
    return nullptr;
  }
  auto state = std::make_unique<ReadState>();
  state->data = data;
  state->size = size;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, state.get(), OnError, OnWarning);
  if (!png) {
    error = "no memory to decode the picture";
    return nullptr;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "no memory to decode the picture";
    return nullptr;
  }
  // Returns 0 when set; an error in a later libpng call arrives here a second time with 1. png,
  // info and state get their values before this point, so they can still be relied on for the
  // cleanup.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = state->error;
    return nullptr;
  }
  png_set_read_fn(png, state.get(), ReadBytes);
  png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
  // Every chunk's CRC already guards the compressed rows; zlib's own sum over them is a second pass
  // over every decoded byte for nothing.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  const bool plainRgba = png_get_bit_depth(png, info) == 8 && png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB_ALPHA &&
                         png_get_interlace_type(png, info) == PNG_INTERLACE_NONE;
  if (!plainRgba) {
    // Nothing decoded so far is reused: the fallback reads the same bytes again from the start.
    png_destroy_read_struct(&png, &info, nullptr);
    return DecodeWithSdl(data, size, name, error, region);
  }
  const PixelBox b = Clamp(region, w, h);
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  // libpng delivers full rows, so the row buffer spans the whole picture even for a narrow region.
  state->row.resize(rowBytes);
  // Appended row by row: the pixels are written once, without zeroing them first.
  state->pixels.reserve(static_cast<size_t>(b.w) * static_cast<size_t>(b.h) * 4);
  // Rows above the region still have to be decoded, because the compressed stream is sequential
  // and a row's filter may refer to the row before it. A region with y = 10 and h = 5 reads rows 0
  // to 14 and keeps 10 to 14.
  for (int y = 0; y < b.y + b.h; ++y) {
    png_read_row(png, state->row.data(), nullptr);
    if (y < b.y) continue;
    const uint8_t* from = state->row.data() + static_cast<size_t>(b.x) * 4;
    state->pixels.insert(state->pixels.end(), from, from + static_cast<size_t>(b.w) * 4);
  }
  // The rows below the region are never read.
  png_destroy_read_struct(&png, &info, nullptr);
  return std::make_shared<Texture2D>(b.w, b.h, std::move(state->pixels), name);
}

}  // namespace engine
