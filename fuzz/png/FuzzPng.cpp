// Pictures from the resource store and downloaded archives: any bytes give a texture no larger
// than the limit and matching the header's size, or an error text; a region comes out no larger
// than the region asked for.
#include "FuzzSupport.h"
#include "engine/assets/PngReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::Quiet();
  std::string error;
  auto whole = engine::DecodePng(data, size, "fuzz", error);
  fuzzsupport::Require((whole == nullptr) != error.empty(), "a picture or an error, never both or neither");
  if (whole) {
    int w = 0, h = 0;
    fuzzsupport::Require(engine::ReadPngSize(data, size, w, h), "a decoded picture has a readable header");
    fuzzsupport::Require(whole->width() == w && whole->height() == h, "the picture has its header's size");
    fuzzsupport::Require(w > 0 && h > 0 && w <= engine::kMaxPngSide && h <= engine::kMaxPngSide,
                         "the picture stays inside the side limit");
  }
  // The size bytes of the input choose the region, so the fuzzer reaches clamped and empty ones.
  const engine::PixelBox region{static_cast<int>(size % 7) - 2, static_cast<int>(size % 5) - 1, 3, 2};
  error.clear();
  auto part = engine::DecodePng(data, size, "fuzz", error, &region);
  fuzzsupport::Require((part == nullptr) != error.empty(), "a region or an error, never both or neither");
  if (part) fuzzsupport::Require(part->width() <= 3 && part->height() <= 2, "a region is no larger than asked");
  return 0;
}
