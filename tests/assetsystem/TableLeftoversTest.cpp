// The table tools beside the game's reader: the plain-file reader, the writer shortcuts, the
// arrays of a book row and the tryout component.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "assetsystem/BinaryWriterExtentions.h"
#include "assetsystem/TableMgr.h"
#include "assetsystem/TableTest.h"
#include "assetsystem/t_BookDetailsArrays.h"
#include "engine/Debug.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// Runs in a folder of its own, since the plain-file reader reads from the working folder.
class TableMgrTest : public testsupport::EngineTest {
 protected:
  // The old working folder has to be remembered before switching, as TearDown needs it to get
  // back.
  void SetUp() override {
    EngineTest::SetUp();
    dir = testsupport::ScratchDir("tm_tablemgr_");
    fs::create_directories(dir);
    previous = fs::current_path();
    fs::current_path(dir);
  }
  // Undoes SetUp in reverse. The process leaves the folder before it is removed, because some
  // platforms refuse to delete the current working folder.
  void TearDown() override {
    fs::current_path(previous);
    fs::remove_all(dir);
    EngineTest::TearDown();
  }
  void Write(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the test reads it. Binary mode keeps newline bytes in the serialized data from being
    // translated.
    std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string Languages() {
    t_Language_List list;
    // Spelling out the first pair's type fixes the list's element type, which lets the second be
    // written as plain braces.
    for (auto [id, name] : {std::pair{1, "Chinese"}, {2, "English"}}) {
      t_Language* row = list.add_items();
      row->set_id(id);
      row->set_language(name);
    }
    return list.SerializeAsString();
  }
  fs::path dir, previous;
};

TEST_F(TableMgrTest, ReadsThePlainFilesOnceAndKeepsTheRows) {
  Write("t_Language", Languages());
  TableMgr mgr;
  engine::LogCapture log;
  const auto* rows = mgr.Language();
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->size(), 2);
  EXPECT_EQ((*rows)[1].language(), "English");
  EXPECT_EQ(log.Count("pb解析耗时:"), 1u);
  // Kept: a later change of the file is not read.
  Write("t_Language", "");
  // The same pointer comes back although the file is now empty, and the parse-time line is still
  // counted once, so no second parse took place.
  EXPECT_EQ(mgr.Language(), rows);
  // Checked with the log opened before the first read, so the count spans both calls.
  EXPECT_EQ(log.Count("pb解析耗时:"), 1u);
  // The resource store is not where these come from.
  EXPECT_EQ(TableMgr().Deserialize<t_Language_List>("Data/t_Language"), std::nullopt);
}

// One reader goes through all the failures and then the repaired files, which shows that a failed
// read is not remembered. Each case has a log capture of its own, so the counts do not mix.
TEST_F(TableMgrTest, MissingDamagedOrHugeFilesGiveNoRowsUntilTheyAreRight) {
  TableMgr mgr;
  {
    engine::LogCapture log;
    EXPECT_EQ(mgr.ExchangeRate(), nullptr);
    EXPECT_EQ(log.Count("空资源路径txt：t_ExchangeRate"), 1u);
  }
  {
    engine::LogCapture log;
    // 0x0A opens field 1 as a length-delimited row and 0x05 promises five bytes, but only one
    // follows, so parsing must fail.
    Write("t_ParvenselLanguage", std::string("\x0a\x05\x08", 3));  // a row cut short
    EXPECT_EQ(mgr.ParvenselLanguage(), nullptr);
    EXPECT_EQ(log.Count("反序列化异常"), 1u);
    // The parse time is logged even when parsing fails.
    EXPECT_EQ(log.Count("pb解析耗时:"), 1u);
  }
  {
    engine::LogCapture log;
    // Creates the file first, since resize_file works only on one that exists. It is then
    // stretched to one byte over the limit, the smallest size that must be refused.
    std::ofstream(dir / "t_Language", std::ios::binary).close();
    fs::resize_file(dir / "t_Language", TableMgr::kMaxTableBytes + 1);
    EXPECT_EQ(mgr.Language(), nullptr);
    EXPECT_EQ(log.Count("too large"), 1u);
  }
  // Put right, the next ask reads them.
  t_ExchangeRate_List rates;
  rates.add_items()->set_countrycode("US");
  Write("t_ExchangeRate", rates.SerializeAsString());
  Write("t_Language", Languages());
  // Asks the reader that failed before, not a new one.
  ASSERT_NE(mgr.ExchangeRate(), nullptr);
  EXPECT_EQ((*mgr.ExchangeRate())[0].countrycode(), "US");
  ASSERT_NE(mgr.Language(), nullptr);
  EXPECT_EQ(mgr.Language()->size(), 2);
}

// Runs one write against a fresh in-memory stream and returns the exact bytes, so each case can be
// compared as a string.
std::string Written(const std::function<void(engine::BinaryWriter&)>& write) {
  std::ostringstream out;
  engine::BinaryWriter w(out);
  write(w);
  return out.str();
}

TEST(BinaryWriterExtentionsTest, EachShortcutWritesItsType) {
  using W = BinaryWriterExtentions;
  using engine::BinaryWriter;
  const uint8_t bytes[] = {1, 2, 3, 4};
  // Each case pairs a write with the bytes it must give. Numbers go out lowest byte first, so
  // 0x1234 becomes 34 12. Expected values with zero bytes are built with an explicit length,
  // because a plain literal would end at the first zero. WriteString puts the UTF-8 byte count in
  // front, seven bits per byte: "hé" has 3 bytes, and 200 becomes C8 01, that is 72 with the
  // continue bit and then 1 times 128. WriteChars writes the text with no count.
  const std::pair<std::function<void(BinaryWriter&)>, std::string> cases[] = {
      {[](BinaryWriter& w) { W::WriteBool(w, true); }, "\x01"},
      {[](BinaryWriter& w) { W::WriteBool(w, false); }, std::string(1, '\0')},
      {[](BinaryWriter& w) { W::WriteByte(w, 0xAB); }, "\xAB"},
      {[](BinaryWriter& w) { W::WriteSbyte(w, -2); }, "\xFE"},
      {[&](BinaryWriter& w) { W::WriteBuffer(w, bytes); }, "\x01\x02\x03\x04"},
      {[&](BinaryWriter& w) { W::WriteBuffer(w, bytes, 1, 2); }, "\x02\x03"},
      {[&](BinaryWriter& w) { W::WriteBuffer(w, bytes, 4, 0); }, ""},
      {[](BinaryWriter& w) { W::WriteChar(w, u'A'); }, "A"},
      {[](BinaryWriter& w) { W::WriteChar(w, u'大'); }, "大"},
      {[](BinaryWriter& w) { W::WriteChars(w, u"é😀"); }, "é😀"},
      {[](BinaryWriter& w) { W::WriteChars(w, u"abcd", 1, 2); }, "bc"},
      {[](BinaryWriter& w) { W::WriteDouble(w, 1.0); }, std::string("\0\0\0\0\0\0\xF0\x3F", 8)},
      {[](BinaryWriter& w) { W::WriteDecimal(w, {1, 2, 3, 0x80020000u}); },
       std::string("\x01\0\0\0\x02\0\0\0\x03\0\0\0\0\0\x02\x80", 16)},
      {[](BinaryWriter& w) { W::WriteShort(w, -2); }, "\xFE\xFF"},
      {[](BinaryWriter& w) { W::WriteUShort(w, 0x1234); }, "\x34\x12"},
      {[](BinaryWriter& w) { W::WriteInt(w, -1); }, "\xFF\xFF\xFF\xFF"},
      {[](BinaryWriter& w) { W::WriteUInt(w, 0x01020304u); }, "\x04\x03\x02\x01"},
      {[](BinaryWriter& w) { W::WriteLong(w, -2); }, "\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF"},
      {[](BinaryWriter& w) { W::WriteULong(w, 0x0102030405060708ull); }, "\x08\x07\x06\x05\x04\x03\x02\x01"},
      {[](BinaryWriter& w) { W::WriteFloat(w, -2.0f); }, std::string("\0\0\0\xC0", 4)},
      {[](BinaryWriter& w) { W::WriteString(w, "hé"); }, "\x03h\xC3\xA9"},
      {[](BinaryWriter& w) { W::WriteString(w, ""); }, std::string(1, '\0')},
      {[](BinaryWriter& w) { W::WriteString(w, std::string(200, 'x')); }, "\xC8\x01" + std::string(200, 'x')},
  };
  int i = 0;
  for (const auto& [write, want] : cases) EXPECT_EQ(Written(write), want) << "case " << i++;
}

TEST(BinaryWriterExtentionsTest, OutOfRangeAndUnwritableValuesThrowAndWriteNothing) {
  using W = BinaryWriterExtentions;
  // Three bytes here, so index 4 is out of range even with count 0. In the test above, index 4
  // with count 0 is exactly the end of four bytes and is allowed.
  const uint8_t bytes[] = {1, 2, 3};
  // The surrogate cases cover UTF-16 units that have no UTF-8 form alone. The emoji takes two
  // units, so a count of 1 keeps just its first half.
  const std::pair<const char*, std::function<void(engine::BinaryWriter&)>> cases[] = {
      {"index past the end", [&](engine::BinaryWriter& w) { W::WriteBuffer(w, bytes, 4, 0); }},
      {"count past the end", [&](engine::BinaryWriter& w) { W::WriteBuffer(w, bytes, 2, 2); }},
      {"negative index", [&](engine::BinaryWriter& w) { W::WriteBuffer(w, bytes, -1, 1); }},
      {"negative count", [&](engine::BinaryWriter& w) { W::WriteChars(w, u"ab", 0, -1); }},
      {"chars past the end", [&](engine::BinaryWriter& w) { W::WriteChars(w, u"ab", 1, 2); }},
      {"lone high surrogate", [](engine::BinaryWriter& w) { W::WriteChar(w, u'\xD83D'); }},
      {"lone low surrogate in a run", [](engine::BinaryWriter& w) { W::WriteChars(w, u"a\xDE00"); }},
      {"pair cut by the range", [](engine::BinaryWriter& w) { W::WriteChars(w, u"😀", 0, 1); }},
  };
  for (const auto& [what, write] : cases) {
    std::ostringstream out;
    engine::BinaryWriter w(out);
    EXPECT_ANY_THROW(write(w)) << what;
    // Nothing may have been written before the throw. In the case of 'a' followed by a lone
    // surrogate, even the valid 'a' must not appear, so the whole range has to be converted before
    // the first byte goes out.
    EXPECT_EQ(out.str(), "") << what;
  }
  // A stream that refuses the bytes is an error, not a silent loss.
  std::ostringstream closed;
  // Puts the stream in a failed state up front, so the write itself is what must raise the
  // failure.
  closed.setstate(std::ios::badbit);
  engine::BinaryWriter w(closed);
  EXPECT_THROW(W::WriteInt(w, 1), std::ios_base::failure);
}

// The JSON helper's lines go through the game log, which speaks while no debug flag is handed in.
class BookArraysTest : public testsupport::EngineTest {};

TEST_F(BookArraysTest, ParsedAtTheFirstReadAndKept) {
  t_BookDetails row;
  // In this raw string the backslashes are real characters, so the text is not valid JSON until
  // they are removed.
  row.set_chapterdiscription(R"([\"Chapter one\",\"第二章\"])");
  row.set_chapterdivision("[1, 5, -3, 2147483647]");
  // Works on this row itself, not a copy: the cleaned text shows up in `row` below. The row must
  // therefore outlive the arrays object.
  t_BookDetailsArrays arrays(row);
  ASSERT_TRUE(arrays.ChapterDiscriptionArray());
  EXPECT_EQ(*arrays.ChapterDiscriptionArray(), (std::vector<std::string>{"Chapter one", "第二章"}));
  EXPECT_EQ(row.chapterdiscription(), R"(["Chapter one","第二章"])") << "the cleaned text goes back into the row";
  ASSERT_TRUE(arrays.ChapterDivisionArray());
  // The last value is the largest a 32-bit signed integer holds, so the upper limit itself is
  // accepted.
  EXPECT_EQ(*arrays.ChapterDivisionArray(), (std::vector<int32_t>{1, 5, -3, 2147483647}));
  // Kept: later changes of the row's texts are not read again.
  row.set_chapterdiscription("[]");
  row.set_chapterdivision("[]");
  // Both texts are now empty lists, but the earlier results of two and four elements remain.
  EXPECT_EQ(arrays.ChapterDiscriptionArray()->size(), 2u);
  EXPECT_EQ(arrays.ChapterDivisionArray()->size(), 4u);
}

TEST_F(BookArraysTest, MalformedTextsGiveNothingAndAreReadAgainNextTime) {
  // The two range cases lie one step outside the 32-bit limits, 2147483647 and -2147483648. A
  // fraction is refused rather than cut to 2, and one bad element spoils the whole list.
  const std::pair<const char*, const char*> badDivisions[] = {
      {"not JSON", "[1, 2"},  {"not a list", "{\"a\":1}"}, {"a text inside", "[1, \"2\"]"},
      {"a fraction", "[2.5]"}, {"beyond 32 bits", "[2147483648]"}, {"below 32 bits", "[-2147483649]"},
      {"huge", "[1e300]"},     {"empty text", ""},
  };
  // A fresh row and arrays object for each text, so no earlier result can hide a failure. Each
  // failed read must log exactly one line.
  for (auto [what, text] : badDivisions) {
    t_BookDetails row;
    row.set_chapterdivision(text);
    t_BookDetailsArrays arrays(row);
    engine::LogCapture log;
    EXPECT_FALSE(arrays.ChapterDivisionArray()) << what;
    EXPECT_EQ(log.Count("解析json错误:type="), 1u) << what;
  }
  t_BookDetails row;
  // Valid JSON, but a list of numbers where texts are required.
  row.set_chapterdiscription("[1, 2]");
  t_BookDetailsArrays arrays(row);
  {
    engine::LogCapture log;
    EXPECT_FALSE(arrays.ChapterDiscriptionArray());
    EXPECT_EQ(log.Count("解析json错误:type="), 1u);
  }
  // The arrays object that just failed reads the corrected text, as only successful results are
  // kept.
  row.set_chapterdiscription(R"(["fixed"])");
  ASSERT_TRUE(arrays.ChapterDiscriptionArray());
  EXPECT_EQ(arrays.ChapterDiscriptionArray()->front(), "fixed");
}

TEST_F(BookArraysTest, TheTryoutComponentMakesItsReaderWhenItStarts) {
  auto* go = engine::GameObject::Create("Tables");
  auto* t = go->AddComponent<TableTest>();
  EXPECT_EQ(t->xlsdata, nullptr);
  // Adding the component is not enough to create its reader; it appears once a frame has run.
  Frames(1);
  ASSERT_NE(t->xlsdata, nullptr);
  // Opened after the start, so only what the named method logs is counted, and that must be
  // nothing.
  engine::LogCapture log;
  t->CallMethod("IndextTextLoad");
  EXPECT_TRUE(log.entries().empty());
}

}  // namespace
