#include "engine/assets/PngWriter.h"

#include <SDL.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace engine {

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
  PutU32(out, static_cast<uint32_t>(size));
  const size_t at = out.size();
  out.insert(out.end(), type, type + 4);
  if (size) out.insert(out.end(), data, data + size);
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, out.data() + at, static_cast<uInt>(size + 4));
  PutU32(out, static_cast<uint32_t>(crc));
}

}  // namespace

bool WritePng(SDL_Surface* surface, const std::string& path, std::string& error) {
  if (!surface || surface->w <= 0 || surface->h <= 0 || !surface->format) {
    error = "no picture";
    return false;
  }
  std::unique_ptr<FILE, decltype(&std::fclose)> out(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!out) {
    error = "cannot open the file";
    return false;
  }
  const size_t w = static_cast<size_t>(surface->w), h = static_cast<size_t>(surface->h);
  const size_t row = w * 4;
  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutU32(header, static_cast<uint32_t>(w));
  PutU32(header, static_cast<uint32_t>(h));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  PutChunk(file, "IHDR", header.data(), header.size());

  // Row by row, so a screenshot costs a few rows of memory, not another copy of the frame.
  z_stream z{};
  // Run-length matching finds the flat runs of a screen after the Sub filter as well as the fastest
  // level does, in less time and fewer bytes.
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) {
    error = "cannot compress the picture";
    return false;
  }
  std::vector<uint8_t> pixels(row), filtered(row + 1), packed(1 << 16);
  bool ok = true;
  z.next_out = packed.data();
  z.avail_out = static_cast<uInt>(packed.size());
  // One IDAT chunk per full output buffer, the rest when the stream ends.
  auto drain = [&](int flush) {
    for (;;) {
      const int r = deflate(&z, flush);
      if (r == Z_STREAM_ERROR) return false;
      if (z.avail_out == 0) {
        PutChunk(file, "IDAT", packed.data(), packed.size());
        z.next_out = packed.data();
        z.avail_out = static_cast<uInt>(packed.size());
        continue;
      }
      if (flush != Z_FINISH || r == Z_STREAM_END) break;
    }
    if (flush == Z_FINISH && z.avail_out < packed.size())
      PutChunk(file, "IDAT", packed.data(), packed.size() - z.avail_out);
    return true;
  };
  const bool locked = SDL_LockSurface(surface) == 0;
  for (size_t y = 0; ok && locked && y < h; ++y) {
    const auto* src = static_cast<const uint8_t*>(surface->pixels) + y * static_cast<size_t>(surface->pitch);
    if (SDL_ConvertPixels(surface->w, 1, surface->format->format, src, surface->pitch, SDL_PIXELFORMAT_RGBA32,
                          pixels.data(), static_cast<int>(row)) != 0) {
      error = SDL_GetError();
      ok = false;
      break;
    }
    // Sub filter: each byte less the same channel of the pixel to its left.
    filtered[0] = 1;
    for (size_t i = 0; i < row; ++i)
      filtered[1 + i] = static_cast<uint8_t>(pixels[i] - (i >= 4 ? pixels[i - 4] : 0));
    z.next_in = filtered.data();
    z.avail_in = static_cast<uInt>(filtered.size());
    if (!drain(Z_NO_FLUSH)) {
      error = "cannot compress the picture";
      ok = false;
    }
  }
  if (locked) SDL_UnlockSurface(surface);
  else {
    error = SDL_GetError();
    ok = false;
  }
  if (ok && !drain(Z_FINISH)) {
    error = "cannot compress the picture";
    ok = false;
  }
  deflateEnd(&z);
  if (!ok) return false;
  PutChunk(file, "IEND", nullptr, 0);
  if (std::fwrite(file.data(), 1, file.size(), out.get()) != file.size() || std::fflush(out.get()) != 0) {
    error = "cannot write the file";
    return false;
  }
  return true;
}

}  // namespace engine
