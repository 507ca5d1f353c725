#pragma once
// Markup markers of the text tables into rich-text tags, and colours to and from eight hex digits.
#include <string>

#include "engine/Math.h"
#include "engine/Utf16.h"

class StringUtils {
 public:
  static std::string ReplaceChar(const engine::NullableString& text);
  // RRGGBBAA of each component × 255 rounded half to even; components are not clamped, so one
  // outside 0..1 writes more (or, when negative, two's-complement) digits.
  static std::string ColorToHex(const engine::Color& color);
  // Code units 0-1, 2-3, 4-5, 6-7 as hex bytes over 255 (blanks around a pair allowed). Throws
  // std::out_of_range for fewer than 8 code units and std::invalid_argument for a non-hex pair.
  engine::Color HexToColor(const std::string& hex) const;

 private:
  static std::string GetPersonBySex(const std::string&) { return ""; }
};
