/*
 * Expands format strings with numbered placeholders, such as "{0,6:F1}", into text. FormatArgs
 * scans the string, splits each placeholder into index, alignment and pattern, and lets
 * FormatValue render the argument before padding it. FormatValue treats a pattern starting with a
 * letter as a standard one and passes other non-empty patterns to Custom. Malformed input throws
 * FormatError, which TryFormatArgs turns into an empty result. No state is kept between calls.
 */
#include "engine/Format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/Utf16.h"

namespace engine {

namespace {

const char* kBadFormat = "Input string was not in a correct format.";
// Wider alignments are refused rather than padded out to gigabytes.
constexpr int64_t kMaxAlignment = 1000000;
const char* kBadIndex = "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";

// Gives the shortest text that reads back as the same value. A float is narrowed again first, so
// 0.1f prints "0.1" and not the longer digits of its double value. to_chars picks the exponent
// form only when it is shorter: 10000 stays "10000", but 100000 becomes "1E+05".
std::string Shortest(double d, bool isFloat) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  std::to_chars_result r = isFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(d))
                                   : std::to_chars(buf, buf + sizeof buf, d);
  std::string s(buf, r.ptr);
  // Large and small magnitudes use an exponent written as "E+15" / "E-05".
  auto e = s.find('e');
  if (e != std::string::npos) {
    std::string mant = s.substr(0, e);
    int ex = std::stoi(s.substr(e + 1));
    char eb[16];
    std::snprintf(eb, sizeof eb, "E%c%02d", ex < 0 ? '-' : '+', ex < 0 ? -ex : ex);
    s = mant + eb;
  }
  if (s == "-0") s = "-0";
  return s;
}

// Expects digits only, since a sign or point would be counted too. A comma follows a digit when
// the number of digits left is a nonzero multiple of three: in "1234567" that is after 1 (six
// left) and after 4 (three left), giving "1,234,567".
std::string GroupThousands(const std::string& digits) {
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    out += digits[static_cast<size_t>(i)];
    int left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return out;
}

std::string Fixed(double d, int decimals, bool group) {
  // With at most 99 decimals the longest double takes 410 characters: a sign, 309 integer digits,
  // the point and the decimals.
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, d);
  std::string s = buf;
  if (!group) return s;
  bool neg = !s.empty() && s[0] == '-';
  if (neg) s.erase(0, 1);
  auto dot = s.find('.');
  // The fraction keeps its point; with zero decimals there is no point and the integer part takes
  // everything. So -1234.5 with two decimals becomes "-1,234.50".
  std::string ip = s.substr(0, dot), fp = dot == std::string::npos ? "" : s.substr(dot);
  return (neg ? "-" : "") + GroupThousands(ip) + fp;
}

// Returns false for non-numbers and leaves out untouched. Integers beyond 2^53 can lose digits
// here, which is why FormatValue prints plain, D and X integers from the stored value.
bool AsDouble(const FormatArg& a, double& out, bool& isFloat) {
  isFloat = false;
  if (auto* p = std::get_if<int64_t>(&a.v)) { out = static_cast<double>(*p); return true; }
  if (auto* p = std::get_if<uint64_t>(&a.v)) { out = static_cast<double>(*p); return true; }
  if (auto* p = std::get_if<float>(&a.v)) { out = *p; isFloat = true; return true; }
  if (auto* p = std::get_if<double>(&a.v)) { out = *p; return true; }
  return false;
}

// "0.00", "00", "#,##0.0" style patterns.
std::string Custom(double d, std::string_view pattern) {
  auto dot = pattern.find('.');
  std::string_view ip = pattern.substr(0, dot);
  std::string_view fp = dot == std::string_view::npos ? std::string_view{} : pattern.substr(dot + 1);
  int minInt = 0, minDec = 0, maxDec = 0;
  bool group = ip.find(',') != std::string_view::npos;
  for (char c : ip)
    if (c == '0') ++minInt;
  // A '0' forces a decimal and a '#' only allows one. With "#,##0.0#", 1234.5 is first written as
  // "1234.50", then loses its optional zero and is grouped to "1,234.5".
  for (char c : fp) {
    if (c == '0') { ++minDec; ++maxDec; }
    else if (c == '#') ++maxDec;
  }
  // Not grouped yet, because zero padding must come before the commas: 7 under "0,000" becomes
  // "0007" and then "0,007".
  std::string s = Fixed(d, maxDec, false);
  bool neg = !s.empty() && s[0] == '-';
  if (neg) s.erase(0, 1);
  auto p = s.find('.');
  std::string whole = s.substr(0, p), frac = p == std::string::npos ? "" : s.substr(p + 1);
  while (static_cast<int>(frac.size()) > minDec && !frac.empty() && frac.back() == '0') frac.pop_back();
  // Without a '0' in the integer part, 0.5 under "#.##" gives ".5"; a plain 0 ends up empty and
  // falls back to "0" below.
  if (whole == "0" && minInt == 0) whole.clear();
  while (static_cast<int>(whole.size()) < minInt) whole.insert(0, "0");
  if (group && !whole.empty()) whole = GroupThousands(whole);
  std::string out = whole;
  if (!frac.empty()) out += "." + frac;
  if (out.empty()) out = "0";
  // A value that rounds to zero loses its sign: -0.004 under "0.00" gives "0.00".
  bool allZero = out.find_first_not_of("0.,") == std::string::npos;
  return (neg && !allZero ? "-" : "") + out;
}

}  // namespace

std::string FormatValue(const FormatArg& a, std::string_view pattern) {
  // Empty, bool and string arguments return before the pattern is looked at, so even a malformed
  // one doesn't throw for them.
  if (std::holds_alternative<std::monostate>(a.v)) return "";
  if (auto* b = std::get_if<bool>(&a.v)) return *b ? "True" : "False";
  if (auto* s = std::get_if<std::string>(&a.v)) return *s;
  double d = 0;
  bool isFloat = false;
  AsDouble(a, d, isFloat);
  const bool isInt = std::holds_alternative<int64_t>(a.v) || std::holds_alternative<uint64_t>(a.v);
  if (pattern.empty()) {
    if (auto* p = std::get_if<int64_t>(&a.v)) return std::to_string(*p);
    if (auto* p = std::get_if<uint64_t>(&a.v)) return std::to_string(*p);
    return Shortest(d, isFloat);
  }
  char kind = pattern[0];
  std::string_view rest = pattern.substr(1);
  bool standard = (kind >= 'A' && kind <= 'Z') || (kind >= 'a' && kind <= 'z');
  // -1 means that no precision was given, so each kind can apply its own default.
  int prec = -1;
  if (standard && !rest.empty()) {
    int v = 0;
    auto r = std::from_chars(rest.data(), rest.data() + rest.size(), v);
    // The whole rest must be a number from 0 to 99: "F2" passes, while "F2x" and "F100" throw.
    if (r.ec != std::errc() || r.ptr != rest.data() + rest.size() || v < 0 || v > 99) throw FormatError(kBadFormat);
    prec = v;
  }
  if (!standard) return Custom(d, pattern);
  switch (kind) {
    case 'D': case 'd': {
      if (!isInt) throw FormatError(kBadFormat);
      bool neg = false;
      std::string digits;
      if (auto* p = std::get_if<int64_t>(&a.v)) {
        neg = *p < 0;
        // Negated as unsigned, because the smallest int64_t has no positive counterpart and
        // negating it directly would overflow.
        uint64_t mag = neg ? 0 - static_cast<uint64_t>(*p) : static_cast<uint64_t>(*p);
        digits = std::to_string(mag);
      } else {
        digits = std::to_string(std::get<uint64_t>(a.v));
      }
      while (prec > 0 && static_cast<int>(digits.size()) < prec) digits.insert(0, "0");
      // The sign is not counted in the precision: -5 with "D3" gives "-005".
      return (neg ? "-" : "") + digits;
    }
    case 'X': case 'x': {
      if (!isInt) throw FormatError(kBadFormat);
      uint64_t u = std::holds_alternative<int64_t>(a.v) ? static_cast<uint64_t>(std::get<int64_t>(a.v)) : std::get<uint64_t>(a.v);
      // Negative 32-bit values print as their 32-bit pattern.
      if (std::holds_alternative<int64_t>(a.v) && std::get<int64_t>(a.v) < 0 && std::get<int64_t>(a.v) >= INT32_MIN)
        u &= 0xffffffffu;
      // By now -1 has been cut to "FFFFFFFF", while -2147483649 keeps all 16 digits,
      // "FFFFFFFF7FFFFFFF".
      char buf[32];
      std::snprintf(buf, sizeof buf, kind == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(u));
      std::string s = buf;
      while (prec > 0 && static_cast<int>(s.size()) < prec) s.insert(0, "0");
      return s;
    }
    case 'F': case 'f': return Fixed(d, prec < 0 ? 2 : prec, false);
    case 'N': case 'n': return Fixed(d, prec < 0 ? 2 : prec, true);
    // Takes a fraction: 0.256 with "P0" gives "26 %".
    case 'P': case 'p': return Fixed(d * 100, prec < 0 ? 2 : prec, true) + " %";
    case 'G': case 'g': case 'R': case 'r':
      // Integers go back through the empty pattern, which prints their exact digits without
      // passing through double.
      if (isInt && (kind == 'G' || kind == 'g')) return FormatValue(a, {});
      return Shortest(d, isFloat);
    case 'E': case 'e': {
      char buf[64];
      std::snprintf(buf, sizeof buf, kind == 'E' ? "%.*E" : "%.*e", prec < 0 ? 6 : prec, d);
      std::string s = buf;
      auto e = s.find_first_of("eE");
      // printf writes at least two exponent digits, so a tail of four characters such as "E+03"
      // gets a zero after its sign: 1500 with "E2" gives "1.50E+003".
      if (e != std::string::npos && s.size() - e == 4) s.insert(e + 2, "0");  // three exponent digits
      return s;
    }
    default: throw FormatError(kBadFormat);
  }
}

std::optional<std::string> TryFormatArgs(std::string_view f, const std::vector<FormatArg>& args, std::string* error) {
  try {
    return FormatArgs(f, args);
  } catch (const FormatError& e) {
    // Written only on failure, and the caller may pass null.
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::string FormatArgs(std::string_view f, const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(f.size() + 16);
  size_t i = 0;
  while (i < f.size()) {
    char c = f[i];
    if (c == '}') {
      if (i + 1 < f.size() && f[i + 1] == '}') { out += '}'; i += 2; continue; }
      throw FormatError(kBadFormat);
    }
    if (c != '{') { out += c; ++i; continue; }
    if (i + 1 < f.size() && f[i + 1] == '{') { out += '{'; i += 2; continue; }
    size_t close = f.find('}', i);
    if (close == std::string_view::npos) throw FormatError(kBadFormat);
    std::string_view item = f.substr(i + 1, close - i - 1);
    std::string_view pattern;
    auto colon = item.find(':');
    // The pattern is cut off before the comma search, so the comma in "{0:#,##0}" isn't taken for
    // an alignment.
    if (colon != std::string_view::npos) { pattern = item.substr(colon + 1); item = item.substr(0, colon); }
    int align = 0;
    auto comma = item.find(',');
    if (comma != std::string_view::npos) {
      std::string_view al = item.substr(comma + 1);
      while (!al.empty() && al.front() == ' ') al.remove_prefix(1);
      while (!al.empty() && al.back() == ' ') al.remove_suffix(1);
      // The number must fill the whole field, so "5x" or a value too large for int throws.
      auto r = std::from_chars(al.data(), al.data() + al.size(), align);
      if (al.empty() || r.ec != std::errc() || r.ptr != al.data() + al.size()) throw FormatError(kBadFormat);
      item = item.substr(0, comma);
    }
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    if (item.empty() || item.find_first_not_of("0123456789") != std::string_view::npos) throw FormatError(kBadFormat);
    size_t idx = 0;
    std::from_chars(item.data(), item.data() + item.size(), idx);
    if (idx >= args.size()) throw FormatError(kBadIndex);
    std::string v = FormatValue(args[idx], pattern);
    // Widths count UTF-16 code units, as the game's texts are measured everywhere else.
    const int64_t wide = align < 0 ? -static_cast<int64_t>(align) : align;
    if (wide >= kMaxAlignment) throw FormatError(kBadFormat);
    const size_t width = static_cast<size_t>(wide), length = Utf16Length(v);
    // Longer text is never cut. A positive alignment pads on the left and a negative one on the
    // right: "{0,6:F1}" with 3.14159 puts three spaces before "3.1".
    if (length < width) {
      if (align > 0) v.insert(0, width - length, ' ');
      else v.append(width - length, ' ');
    }
    // The scan resumes after the closing brace, so braces inside an argument's text are copied as
    // they are.
    out += v;
    i = close + 1;
  }
  return out;
}

}  // namespace engine
