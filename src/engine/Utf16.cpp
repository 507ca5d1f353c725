/*
 * Converts text between UTF-8 and UTF-16, and measures and cuts UTF-8 text in UTF-16 units.
 * DecodeUtf8 does the reading for both ToUtf16 and Utf16Length, so a measured length agrees with
 * the converted text even when the input is damaged. Utf16Substring converts, cuts in UTF-16 and
 * comes back through ToUtf8.
 */
#include "engine/Utf16.h"

namespace engine {

// The caller must pass pos below s.size(), since the first byte is read unchecked. Each path moves
// pos on by at least one, so loops over a text end.
char32_t DecodeUtf8(std::string_view s, size_t& pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char b0 = byte(pos);
  if (b0 < 0x80) { ++pos; return b0; }
  int len = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
  if (len == 0 || pos + static_cast<size_t>(len) > s.size()) { ++pos; return 0xFFFD; }
  // Keeps the lead byte's payload bits: for length 3 the mask is 0x7F >> 3 = 0x0F, so E2 82 AC
  // gives 0x20AC.
  char32_t cp = b0 & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    unsigned char b = byte(pos + static_cast<size_t>(k));
    // Skips the lead byte alone, so the byte that broke the sequence is read again as a possible
    // start.
    if ((b & 0xC0) != 0x80) { ++pos; return 0xFFFD; }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Smallest code point for each length; C0 80 decodes to 0, below 0x80, and is refused as
  // overlong.
  static const char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  pos += static_cast<size_t>(len);
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) out += static_cast<char>(cp);
  else if (cp < 0x800) { out += static_cast<char>(0xC0 | (cp >> 6)); out += static_cast<char>(0x80 | (cp & 0x3F)); }
  else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::u16string ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (size_t pos = 0; pos < s.size();) {
    char32_t cp = DecodeUtf8(s, pos);
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600, which splits into D83D and DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;  // a lone surrogate has no UTF-8 form
    }
    AppendUtf8(out, c);
  }
  return out;
}

size_t Utf16Length(std::string_view s) {
  size_t n = 0;
  for (size_t pos = 0; pos < s.size();) n += DecodeUtf8(s, pos) >= 0x10000 ? 2 : 1;
  return n;
}

std::string Utf16Substring(std::string_view s, size_t start, size_t length) {
  std::u16string u = ToUtf16(s);
  // substr throws when start lies beyond the end. A cut through a surrogate pair leaves a half
  // that ToUtf8 turns into U+FFFD.
  if (start >= u.size()) return {};
  return ToUtf8(std::u16string_view(u).substr(start, length));
}

}  // namespace engine
