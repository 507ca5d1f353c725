#include "assetsystem/ArabicShaper.h"

#include <unicode/ushape.h>

#include <vector>

#include "engine/Utf16.h"
#include "framework/LOG.h"

namespace {
char16_t CombiningMark(char16_t c) {
  switch (c) {
    case 0xFE70: case 0xFE71: return 0x064B;  // fathatan
    case 0xFE72: return 0x064C;               // dammatan
    case 0xFE74: return 0x064D;               // kasratan
    case 0xFE76: case 0xFE77: return 0x064E;  // fatha
    case 0xFE78: case 0xFE79: return 0x064F;  // damma
    case 0xFE7A: case 0xFE7B: return 0x0650;  // kasra
    case 0xFE7C: case 0xFE7D: return 0x0651;  // shadda
    case 0xFE7E: case 0xFE7F: return 0x0652;  // sukun
    default: return c;
  }
}
}  // namespace

std::string ArabicShaper::Shape(const std::string& utf8) {
  if (utf8.empty()) return utf8;
  std::u16string in = engine::ToUtf16(utf8);
  const uint32_t options = U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL | U_SHAPE_LENGTH_GROW_SHRINK |
                           U_SHAPE_DIGITS_NOOP;
  // Lam-alef pairs merge into one ligature, so the result is never longer than the text.
  std::vector<UChar> out(in.size() + 8);
  UErrorCode err = U_ZERO_ERROR;
  int32_t n = u_shapeArabic(reinterpret_cast<const UChar*>(in.data()), static_cast<int32_t>(in.size()), out.data(),
                            static_cast<int32_t>(out.size()), options, &err);
  if (U_FAILURE(err) || n < 0) {
    LOG::Warn(std::string("Arabic text left unshaped: ") + u_errorName(err));
    return utf8;
  }
  std::u16string shaped(reinterpret_cast<const char16_t*>(out.data()), static_cast<size_t>(n));
  // The shaper also turns harakat into their spacing presentation forms, which would stand beside
  // their letter with a gap; as combining marks they sit on the letter they belong to.
  for (char16_t& c : shaped) c = CombiningMark(c);
  return engine::ToUtf8(shaped);
}
