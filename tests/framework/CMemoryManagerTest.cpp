/*
 * Checks how basic values are written to and read from a byte array at an offset the caller holds.
 * A successful call moves the offset past the bytes it used, so a reader has to begin where the
 * writer began and ask for the same kinds in the same order. A call that does not fit throws and
 * leaves the offset alone. Numbers are stored lowest byte first, and text follows a two-byte count
 * of its bytes.
 */
#include <gtest/gtest.h>

#include <limits>

#include "framework/CMemoryManager.h"

namespace {

TEST(CMemoryManagerRoundTrip, ValuesComeBackInOrderAtTheRightOffsets) {
  std::vector<uint8_t> buf(128, 0);
  int32_t w = 3;  // a non-zero start
  CMemoryManager::WriteByte(0xFE, buf, w);
  CMemoryManager::WriteShort(-2, buf, w);
  CMemoryManager::WriteInt(std::numeric_limits<int32_t>::min(), buf, w);
  CMemoryManager::WriteLong(-1234567890123456789LL, buf, w);
  CMemoryManager::WriteString("中a", buf, w);
  DateTime t(2024, 2, 29, 23, 59, 59);
  CMemoryManager::WriteDateTime(t, buf, w);
  CMemoryManager::WriteString("", buf, w);
  // The first text has 4 bytes, 3 for the Chinese character in UTF-8 and 1 for the letter, after
  // its 2 count bytes. The empty text is its count alone. The sum is 34.
  EXPECT_EQ(w, 3 + 1 + 2 + 4 + 8 + (2 + 4) + 8 + 2);

  int32_t r = 3;
  EXPECT_EQ(CMemoryManager::ReadByte(buf, r), 0xFE);
  // -2 in 16 bits is 0xFFFE, and the reader gives that as 65534 without extending the sign. A
  // caller that wants the negative number has to convert it.
  EXPECT_EQ(CMemoryManager::ReadShort(buf, r), 0xFFFE) << "shorts read back unsigned";
  EXPECT_EQ(CMemoryManager::ReadInt(buf, r), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(CMemoryManager::ReadLong(buf, r), -1234567890123456789LL);
  EXPECT_EQ(CMemoryManager::ReadString(buf, r), "中a");
  EXPECT_EQ(CMemoryManager::ReadDateTime(buf, r), t);
  EXPECT_EQ(CMemoryManager::ReadString(buf, r), "");
  EXPECT_EQ(r, w);
}

TEST(CMemoryManagerLayout, LittleEndianBytes) {
  std::vector<uint8_t> buf(16, 0);
  int32_t o = 0;
  CMemoryManager::WriteInt(0x01020304, buf, o);
  // Starts at offset 4, where the int ended. The low half 0x01020304 goes first as 4, 3, 2, 1,
  // then the high half as 0D, 0C, 0B, 0A.
  CMemoryManager::WriteLong(0x0A0B0C0D01020304LL, buf, o);
  EXPECT_EQ(std::vector<uint8_t>(buf.begin(), buf.begin() + 12),
            (std::vector<uint8_t>{4, 3, 2, 1, 4, 3, 2, 1, 0x0D, 0x0C, 0x0B, 0x0A}));
  o = 0;
  std::vector<uint8_t> s(8, 0);
  CMemoryManager::WriteString("ab", s, o);
  EXPECT_EQ(std::vector<uint8_t>(s.begin(), s.begin() + 4), (std::vector<uint8_t>{2, 0, 'a', 'b'}));
}

TEST(CMemoryManagerBounds, OverrunsAreRefusedAndLeaveTheOffset) {
  std::vector<uint8_t> buf(8, 0);
  struct Row {
    const char* label;
    std::function<void(int32_t&)> op;
    int32_t offset;
  };
  // Each start offset leaves too little room or lies outside the array. An int at 5 needs bytes 5
  // to 8 while the last index is 7, and a text of 7 characters needs 2 + 7 = 9 bytes of 8.
  const Row rows[] = {
      {"int at 5 of 8", [&](int32_t& o) { CMemoryManager::WriteInt(1, buf, o); }, 5},
      {"long at 1 of 8", [&](int32_t& o) { CMemoryManager::WriteLong(1, buf, o); }, 1},
      {"byte at the end", [&](int32_t& o) { CMemoryManager::WriteByte(1, buf, o); }, 8},
      {"negative offset", [&](int32_t& o) { CMemoryManager::ReadByte(buf, o); }, -1},
      {"string longer than the rest", [&](int32_t& o) { CMemoryManager::WriteString("abcdefg", buf, o); }, 0},
      {"read short past the end", [&](int32_t& o) { CMemoryManager::ReadShort(buf, o); }, 7},
      {"date-time past the end", [&](int32_t& o) { CMemoryManager::ReadDateTime(buf, o); }, 4},
  };
  for (const Row& r : rows) {
    // The operation takes the offset by reference, so it works on a copy and the row keeps the
    // start value to compare with.
    int32_t o = r.offset;
    EXPECT_THROW(r.op(o), std::out_of_range) << r.label;
    EXPECT_EQ(o, r.offset) << r.label;
  }
  // A count that claims more bytes than the array holds.
  std::vector<uint8_t> lying = {200, 0, 'a', 'b'};
  int32_t o = 0;
  // The count says 200 but only 2 bytes follow. The offset must be back at 0, not left at 2 behind
  // the count.
  EXPECT_THROW(CMemoryManager::ReadString(lying, o), std::out_of_range);
  EXPECT_EQ(o, 0);
}

TEST(CMemoryManagerBounds, TextTooLongForItsCountIsAnError) {
  std::vector<uint8_t> buf(70000, 0);
  int32_t o = 0;
  // The count has 16 bits, so 65535 bytes is the longest text. The array would have room for 65536
  // + 2, which is why this is a length error and not a range error.
  EXPECT_THROW(CMemoryManager::WriteString(std::string(65536, 'x'), buf, o), std::length_error);
  EXPECT_EQ(o, 0);
  CMemoryManager::WriteString(std::string(65535, 'x'), buf, o);
  EXPECT_EQ(o, 65537);
  o = 0;
  EXPECT_EQ(CMemoryManager::ReadString(buf, o).size(), 65535u);
}

TEST(CMemoryManagerDateTime, OutOfRangeTicksReadAsTheSmallestDate) {
  std::vector<uint8_t> buf(8);
  // MaxTicks is itself out of range: it falls back to the smallest date, while MaxTicks - 1 below
  // comes back unchanged.
  for (int64_t ticks : {DateTime::MaxTicks, int64_t{-5}, std::numeric_limits<int64_t>::max(), int64_t{0}}) {
    int32_t o = 0;
    CMemoryManager::WriteLong(ticks, buf, o);
    o = 0;
    EXPECT_EQ(CMemoryManager::ReadDateTime(buf, o), DateTime::MinValue()) << ticks;
    // The 8 bytes count as read even when the value is replaced, so fields behind a bad date still
    // line up.
    EXPECT_EQ(o, 8);
  }
  int32_t o = 0;
  CMemoryManager::WriteLong(DateTime::MaxTicks - 1, buf, o);
  o = 0;
  EXPECT_EQ(CMemoryManager::ReadDateTime(buf, o).Ticks(), DateTime::MaxTicks - 1);
}

TEST(CMemoryManagerCopy, ChecksBothLengths) {
  std::vector<uint8_t> src = {1, 2, 3, 4};
  std::vector<uint8_t> dst(3, 9);
  EXPECT_FALSE(CMemoryManager::Copy(dst, src, 4));
  // A refused copy writes nothing, not even the 3 bytes that would have fitted.
  EXPECT_EQ(dst, (std::vector<uint8_t>{9, 9, 9}));
  EXPECT_TRUE(CMemoryManager::Copy(dst, src, 2));
  EXPECT_EQ(dst, (std::vector<uint8_t>{1, 2, 9}));
  std::vector<uint8_t> roomy(8), tiny(1);
  // Now the destination is large enough and the source is the short one, with 1 byte for a count
  // of 2.
  EXPECT_FALSE(CMemoryManager::Copy(roomy, tiny, 2));
  EXPECT_TRUE(CMemoryManager::Copy(dst, src, 0));
}

}  // namespace
