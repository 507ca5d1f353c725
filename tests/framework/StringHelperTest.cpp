/*
 * Checks conversion between bytes and text, Base64, writes into fixed-size buffers, shortening,
 * random picks and UTF-16 validity. Most tests are tables that send each row through one function,
 * or through overloads that must agree. Missing input is kept apart from empty input by means of
 * nullable types. Two pieces of state are shared between calls: the random generator, which is
 * seeded before its results are compared, and the Formater buffer, which is cleared after use.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/Random.h"
#include "framework/StringHelper.h"

namespace {

using Bytes = StringHelper::Bytes;
using NB = StringHelper::NullableBytes;
using NS = engine::NullableString;

// Takes int so that values such as 0xFF can be listed without a narrowing error; each is then cut
// to a byte.
Bytes B(std::initializer_list<int> v) {
  Bytes out;
  for (int x : v) out.push_back(static_cast<uint8_t>(x));
  return out;
}
// Copies the bytes of the text without a terminating zero, which matters where sizes are compared.
Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(StringHelperDecoding, Utf8AsciiAndFirstZeroTable) {
  struct Row {
    const char* label;
    NB bytes;
    NS utf8;
    NS ascii;
    std::string firstZero;
  };
  // A missing array stays nullopt in the two nullable decoders but becomes an empty string in
  // BytesToString_FindFristZero. ASCII decoding works byte by byte, so 中文 with its six UTF-8 bytes
  // yields six question marks.
  const Row rows[] = {
      {"missing array", std::nullopt, std::nullopt, std::nullopt, ""},
      {"empty array", Bytes{}, NS(""), NS(""), ""},
      {"trailing zeros dropped", B({'a', 'b', 0, 0}), NS("ab"), NS("ab"), "ab"},
      {"inner zero kept, cut by FindFristZero", B({'a', 0, 'b', 0}), NS(std::string("a\0b", 3)),
       NS(std::string("a\0b", 3)), "a"},
      {"cjk", B("中文"), NS("中文"), NS("??????"), "中文"},
      {"invalid utf-8 becomes U+FFFD", B({'a', 0xFF}), NS("a\xEF\xBF\xBD"), NS("a?"), "a\xEF\xBF\xBD"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(StringHelper::UTF8BytesToString(r.bytes), r.utf8) << r.label;
    EXPECT_EQ(StringHelper::ASCIIBytesToString(r.bytes), r.ascii) << r.label;
    EXPECT_EQ(StringHelper::BytesToString_FindFristZero(r.bytes), r.firstZero) << r.label;
    // BytesToString takes a plain array, so the row with the missing one cannot be passed to it.
    if (r.bytes) {
      EXPECT_EQ(NS(StringHelper::BytesToString(*r.bytes)), r.utf8) << r.label;
    }
  }
  EXPECT_EQ(StringHelper::UTF8BytesToString(NS("as is")), NS("as is"));
}

// ToBase64StrBytes returns the Base64 characters as bytes, and GetBase64Str turns such bytes back
// into the text. Input lengths of 0 to 3 bytes cover each padding case.
TEST(StringHelperBase64, RoundTripsAndFallsBackWithALogLine) {
  for (std::string text : {"", "a", "ab", "abc", "中文 😀", "Tile Match!"}) {
    Bytes b64 = StringHelper::ToBase64StrBytes(text);
    EXPECT_EQ(StringHelper::GetBase64Str(b64), text);
  }
  EXPECT_EQ(StringHelper::ToBase64StrBytes("abc"), B("YWJj"));
  EXPECT_EQ(StringHelper::ToBase64StrBytes("ab"), B("YWI="));

  engine::LogCapture log;
  // Not Base64: the decoded text of the bytes comes back, and the failure is logged with the count.
  EXPECT_EQ(StringHelper::GetBase64Str(B("not*base64")), "not*base64");
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Error);
  // rfind with position 0 matches only at the start, so this is a prefix check.
  EXPECT_EQ(log.entries()[0].text.rfind("Get base 64 string wrong ", 0), 0u);
  EXPECT_EQ(log.entries()[0].text.back(), '0');  // ...10 bytes
  log.Clear();
  EXPECT_EQ(StringHelper::GetBase64Str(std::nullopt), "");
  ASSERT_EQ(log.entries().size(), 1u);
  // A missing array is logged with -1 in place of a byte count, and the caller gets an empty
  // string.
  EXPECT_EQ(log.entries()[0].text.substr(log.entries()[0].text.size() - 2), "-1");
}

TEST(StringHelperBuffers, Utf8IntoFixedBuffersTable) {
  // The 17 bytes written in place of a text that does not fit.
  const Bytes overflow(StringHelper::kOverflowCode, StringHelper::kOverflowCode + 17);
  struct Row {
    const char* label;
    NS text;
    size_t size;
    Bytes expected;  // the buffer starts as 0xAA everywhere
  };
  // The filler makes untouched bytes visible, so the rows also prove where writing stops.
  auto filled = [](size_t n) { return Bytes(n, 0xAA); };
  auto with = [&](size_t n, const Bytes& head) {
    Bytes b = filled(n);
    std::copy(head.begin(), head.end(), b.begin());
    return b;
  };
  // A text fits when its UTF-8 bytes plus one zero fit. With 17 bytes of room, 16 letters pass and
  // 17 do not; 中文中文中文 is six characters but 18 bytes, so it overflows. In a 4-byte buffer the code
  // itself is cut to three bytes and a zero.
  const Row rows[] = {
      {"short text: text and one zero, rest untouched", NS("abc"), 17, with(17, B({0x61, 0x62, 0x63, 0}))},
      {"16 bytes fill the buffer with the zero last", NS(std::string(16, 'x')), 17, with(17, [] {
         Bytes b(16, 'x');
         b.push_back(0);
         return b;
       }())},
      {"17 bytes: overflow code", NS(std::string(17, 'x')), 17, overflow},
      {"multi-byte text counted in bytes", NS("中文中文中文"), 17, overflow},
      {"larger buffer keeps its tail after the code", NS(std::string(40, 'y')), 20, with(20, overflow)},
      {"too short for the code: what fits, zero-ended", NS("abcdef"), 4, B({0x4F, 0x56, 0x45, 0})},
      {"missing text: nothing", std::nullopt, 17, filled(17)},
  };
  for (const Row& r : rows) {
    Bytes buf = filled(r.size);
    StringHelper::StringToUTF8Bytes(r.text, buf);
    EXPECT_EQ(buf, r.expected) << r.label;
    // The signed overload must leave the same bit patterns, so its result is compared after
    // conversion back to unsigned bytes.
    std::vector<int8_t> sbuf(r.size, static_cast<int8_t>(0xAA));
    StringHelper::StringToUTF8Bytes(r.text, sbuf);
    EXPECT_EQ(Bytes(sbuf.begin(), sbuf.end()), r.expected) << r.label << " (signed)";
  }
  Bytes empty;
  StringHelper::StringToUTF8Bytes(NS("abc"), empty);  // no room at all: nothing written, no crash
  EXPECT_TRUE(empty.empty());
}

// The length counts the UTF-16 units to keep, not counting the dots. A length of zero or below, or
// one that covers the whole text, returns the text unchanged.
TEST(StringHelperText, CutStringTable) {
  struct Row {
    std::string text;
    int len;
    // True drops the front and keeps the end, so "abcdef" with 2 gives "...ef".
    bool front;
    std::string expected;
  };
  const Row rows[] = {
      {"abcdef", 2, false, "ab..."}, {"abcdef", 2, true, "...ef"}, {"abcdef", 6, false, "abcdef"},
      {"abcdef", 0, true, "abcdef"}, {"abcdef", -3, false, "abcdef"}, {"中文字符", 2, false, "中文..."},
      // Code units, so a cut inside a surrogate pair is possible; the halves become U+FFFD.
      {"a😀b", 2, false, "a\xEF\xBF\xBD..."},
  };
  for (const Row& r : rows) EXPECT_EQ(StringHelper::GetCutString(r.text, r.len, r.front), r.expected) << r.text;
}

// The count may run from 0 to the length of the source; a missing source, a negative count or a
// larger one gives nullopt. Zero is valid and gives an empty string.
TEST(StringHelperText, RandomStringDrawsFromTheSourceBySeed) {
  EXPECT_EQ(StringHelper::GetRandomStr(std::nullopt, 3), std::nullopt);
  EXPECT_EQ(StringHelper::GetRandomStr(NS("abc"), -1), std::nullopt);
  EXPECT_EQ(StringHelper::GetRandomStr(NS("abc"), 4), std::nullopt);
  EXPECT_EQ(StringHelper::GetRandomStr(NS("abc"), 0), NS(""));

  engine::Random::InitState(7);
  NS first = StringHelper::GetRandomStr(NS("abcdef"), 6);
  // Seeding again with the same value restarts the shared generator, so the second draw must
  // repeat the first.
  engine::Random::InitState(7);
  EXPECT_EQ(StringHelper::GetRandomStr(NS("abcdef"), 6), first);
  ASSERT_TRUE(first);
  ASSERT_EQ(first->size(), 6u);
  for (char c : *first) EXPECT_NE(std::string("abcdef").find(c), std::string::npos);
}

// The logged position is that of the unit that breaks the sequence. After a high surrogate at 0
// followed by a letter, the fault is reported at 1, where the low half was expected.
TEST(StringHelperText, Utf16ValidityTable) {
  struct Row {
    const char* label;
    std::u16string text;
    bool ok;
    // Null means that nothing at all may be logged for the row.
    const char* log;
  };
  const Row rows[] = {
      {"ascii", u"hello", true, nullptr},
      {"pair", u"a\xD83D\xDE00z", true, nullptr},
      {"lone high at the very end passes", u"ab\xD83D", true, nullptr},
      {"lone low", u"ab\xDE00", false, "invalid utf-16 sequence at 2 (missing surrogate head)"},
      {"high then a letter", u"\xD83Dx", false, "invalid utf-16 sequence at 1 (missing surrogate tail)"},
      {"high then high", u"\xD83D\xD83D\xDE00", false, "invalid utf-16 sequence at 1 (missing surrogate tail)"},
      {"cjk and latin-1", u"中é", true, nullptr},
  };
  for (const Row& r : rows) {
    engine::LogCapture log;
    EXPECT_EQ(StringHelper::IsAvailableString(r.text), r.ok) << r.label;
    if (r.log) {
      EXPECT_EQ(log.Count(r.log), 1u) << r.label;
    } else {
      EXPECT_TRUE(log.entries().empty()) << r.label;
    }
  }
  EXPECT_TRUE(StringHelper::IsAvailableString(std::string("中文 😀")));
}

TEST(StringHelperText, FormaterStartsWithRoomAndClears) {
  // Formater is a shared buffer with room reserved up front, so short appends need no
  // reallocation.
  EXPECT_GE(StringHelper::Formater.capacity(), 1024u);
  StringHelper::Formater += "x";
  StringHelper::ClearFormater();
  EXPECT_TRUE(StringHelper::Formater.empty());
}

}  // namespace
