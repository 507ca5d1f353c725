/*
 * Checks the replacement of text markers by rich-text tags and the conversion of colours to and
 * from eight hex digits in the order red, green, blue, alpha.
 */
#include <gtest/gtest.h>

#include "framework/StringUtils.h"

namespace {

using NS = engine::NullableString;

TEST(StringUtilsMarkup, MarkersBecomeRichTextTags) {
  EXPECT_EQ(StringUtils::ReplaceChar(std::nullopt), "");
  EXPECT_EQ(StringUtils::ReplaceChar(NS("#B#bold#Be# #I#it#Ie#")), "<b>bold</b> <i>it</i>");
  EXPECT_EQ(StringUtils::ReplaceChar(NS("#SIs#40#SIv#big#SIe#")), "<size=40>big</size>");
  // The colour's own # survives between the two markers, and a lone # in plain text is left as it
  // is.
  EXPECT_EQ(StringUtils::ReplaceChar(NS("#COs##FF0000#COv#red#COe#")), "<color=#FF0000>red</color>");
  EXPECT_EQ(StringUtils::ReplaceChar(NS("plain # text")), "plain # text");
}

TEST(StringUtilsColor, ColorToHexTable) {
  struct Row {
    engine::Color c;
    const char* hex;
  };
  // Each channel is multiplied by 255, rounded and written with at least two digits. A channel of
  // 2 gives 510, which is 1FE, so the result grows to nine characters.
  const Row rows[] = {
      {{1, 0, 0, 1}, "FF0000FF"},
      {{0, 0, 0, 0}, "00000000"},
      {{0.5f, 0.5f, 0.5f, 1}, "808080FF"},  // 127.5 rounds to the even 128
      {{0.25f, 0.75f, 1, 1}, "40BFFFFF"},   // 63.75 → 64, 191.25 → 191
      {{2, 0, 0, 1}, "1FE0000FF"},          // not clamped
  };
  for (const Row& r : rows) EXPECT_EQ(StringUtils::ColorToHex(r.c), r.hex) << r.hex;
}

TEST(StringUtilsColor, HexToColorParsesPairsAndRefusesBadText) {
  StringUtils u;
  engine::Color c = u.HexToColor("FF008040");
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_FLOAT_EQ(c.g, 0);
  EXPECT_FLOAT_EQ(c.b, 128 / 255.f);
  EXPECT_FLOAT_EQ(c.a, 64 / 255.f);
  // A space before a digit is accepted within a pair, and text after the eighth character is
  // ignored.
  engine::Color spaced = u.HexToColor(" F0F0F0Fextra");
  EXPECT_FLOAT_EQ(spaced.r, 15 / 255.f);
  EXPECT_FLOAT_EQ(spaced.a, 15 / 255.f);
  EXPECT_EQ(StringUtils::ColorToHex(u.HexToColor("12ABCDEF")), "12ABCDEF");
  EXPECT_THROW(u.HexToColor("FF00FF"), std::out_of_range);
  EXPECT_THROW(u.HexToColor("#FF00FFFF"), std::invalid_argument);
  EXPECT_THROW(u.HexToColor("GG00FFFF"), std::invalid_argument);
}

}  // namespace
