/*
 * Runs composite formatting and the UTF-16 helpers over tables of inputs and expected results.
 * Rows run under SCOPED_TRACE, so a failure names the input that caused it. Text is held as UTF-8
 * in std::string, while lengths and substring positions are counted in UTF-16 code units.
 */
#include <gtest/gtest.h>

#include "engine/Format.h"
#include "engine/Utf16.h"

using namespace engine;

TEST(FormatTest, CompositeFormatTable) {
  struct Case {
    std::string format;
    std::vector<FormatArg> args;
    std::string expected;
  };
  std::vector<Case> cases = {
      {"{0}", {42}, "42"},
      {"{1:D2}:{0:D2}", {5, 3}, "03:05"},
      {"{0:D3}", {-7}, "-007"},
      {"{0:F2}", {3.14159}, "3.14"},
      {"{0:F0}", {2.5}, "2"},
      {"{0:X2}", {255}, "FF"},
      {"{0:x4}", {255}, "00ff"},
      {"{0:X}", {-1}, "FFFFFFFF"},
      {"{0} {1}", {true, false}, "True False"},
      {"{0}", {0.1f}, "0.1"},
      {"{0}", {1.0}, "1"},
      {"{0:N0}", {1234567}, "1,234,567"},
      {"{0:0.00}", {1.5}, "1.50"},
      {"{0:00}", {7}, "07"},
      {"{{{0}}}", {1}, "{1}"},
      {"[{0,4}][{0,-4}]", {7}, "[   7][7   ]"},
      // Widths count UTF-16 code units: two for 中文, two for one emoji.
      {"[{0,4}][{0,-4}]", {"中文"}, "[  中文][中文  ]"},
      {"[{0,3}]", {"😀"}, "[ 😀]"},
      {"[{0,1}]", {"中文"}, "[中文]"},
      {"{0}", {nullptr}, ""},
      {"{0}{0}", {"ab"}, "abab"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(FormatArgs(c.format, c.args), c.expected);
  }
}

TEST(FormatTest, MalformedFormatsAreReportedNotThrownPastTheCaller) {
  // Both entry points must agree on each string: TryFormatArgs gives no value and fills err,
  // FormatArgs throws. With one argument passed, {1} is already out of range.
  for (std::string bad : {"{", "}", "{0", "{a}", "{1}", "{0:Dx}", "{0:F2", "{-1}", "{0,-2147483648}", "{0,1000000}"}) {
    SCOPED_TRACE(bad);
    std::string err;
    EXPECT_FALSE(TryFormatArgs(bad, {1}, &err).has_value());
    EXPECT_FALSE(err.empty());
    EXPECT_THROW(FormatArgs(bad, {1}), FormatError);
  }
  EXPECT_THROW(Format("{0:D2}", 1.5), FormatError);  // D needs an integer
}

TEST(Utf16Test, LengthsCountCodeUnits) {
  struct Case {
    std::string text;
    size_t units;
  };
  // The lone byte \xff is not valid UTF-8, yet it counts as one unit.
  std::vector<Case> cases = {
      {"", 0}, {"abc", 3}, {"中文", 2}, {"日本語テキスト", 7}, {"😀", 2}, {"a😀b", 4}, {"é", 1}, {"\xff", 1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Utf16Length(c.text), c.units);
    EXPECT_EQ(ToUtf16(c.text).size(), c.units);
  }
  EXPECT_EQ(ToUtf8(ToUtf16("a😀中")), "a😀中");
  // Unit 0 is the letter and units 1 and 2 are the emoji's surrogate pair, so (1, 2) cuts it out
  // whole.
  EXPECT_EQ(Utf16Substring("a😀中", 1, 2), "😀");
  EXPECT_EQ(Utf16Substring("abc", 5), "");
  NullableString missing, empty = std::string();
  // A string never set differs from one set to empty text.
  EXPECT_NE(missing, empty);
}
