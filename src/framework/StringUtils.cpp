/*
 * Swaps text-table markers for rich-text tags and converts colours to and from hex text. Both
 * directions of the colour path go through small helpers: each component is scaled by 255 and
 * printed on its own, and each pair of digits is parsed on its own and divided by 255. Nothing
 * here keeps state between calls.
 */
#include "framework/StringUtils.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace {

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement is not scanned again. An empty
  // search text would match for ever; the marker table has none.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

std::string Hex2(float component) {
  // For 0.5 the product is 127.5, which rounds to the even 128 and prints as "80".
  long long v = static_cast<long long>(std::nearbyint(static_cast<double>(component) * 255.0));
  char buf[24];
  // A negative value prints as the 32-bit pattern, like an int's own hex text would.
  if (v < 0) std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(static_cast<uint32_t>(v)));
  else std::snprintf(buf, sizeof buf, "%02llX", v);
  return buf;
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

float ParsePair(std::u16string_view pair, const std::string& whole) {
  size_t b = 0, e = pair.size();
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  while (b < e && blank(pair[b])) ++b;
  while (e > b && blank(pair[e - 1])) --e;
  // Blanks are trimmed before this test, so a pair of two spaces ends here and not as a zero.
  if (b == e) throw std::invalid_argument("HexToColor: empty hex pair in \"" + whole + "\"");
  int v = 0;
  for (size_t i = b; i < e; ++i) {
    int d = HexDigit(pair[i]);
    if (d < 0) throw std::invalid_argument("HexToColor: not a hex digit in \"" + whole + "\"");
    v = v * 16 + d;
  }
  // A pair holds at most two digits, so the value stays within 0..255; "80" gives 128 / 255, about
  // 0.502.
  return static_cast<float>(v) / 255.f;
}

}  // namespace

std::string StringUtils::ReplaceChar(const engine::NullableString& text) {
  if (!text) return "";
  static const std::pair<const char*, const char*> kMarkers[] = {
      {"#B#", "<b>"},         {"#Be#", "</b>"},  {"#I#", "<i>"},      {"#Ie#", "</i>"},     {"#SIs#", "<size="},
      {"#SIv#", ">"},         {"#SIe#", "</size>"}, {"#COs#", "<color="}, {"#COv#", ">"}, {"#COe#", "</color>"}};
  std::string s = *text;
  for (const auto& [from, to] : kMarkers) ReplaceAll(s, from, to);
  return s;
}

std::string StringUtils::ColorToHex(const engine::Color& c) { return Hex2(c.r) + Hex2(c.g) + Hex2(c.b) + Hex2(c.a); }

engine::Color StringUtils::HexToColor(const std::string& hex) const {
  std::u16string u = engine::ToUtf16(hex);
  // Checked first so that the four slices below exist. Units after the eighth are ignored, and a
  // leading '#' is not skipped: it counts as a digit and makes the first pair throw.
  if (u.size() < 8) throw std::out_of_range("HexToColor needs 8 hex digits: \"" + hex + "\"");
  std::u16string_view v(u);
  return engine::Color(ParsePair(v.substr(0, 2), hex), ParsePair(v.substr(2, 2), hex), ParsePair(v.substr(4, 2), hex),
                       ParsePair(v.substr(6, 2), hex));
}
