/*
 * Feeds hand-built or protobuf-serialized table bytes to XlsxData and checks both the rows it
 * returns by id and the lines it logs. A test puts bytes into the fixture's in-memory files under
 * a "Data/..." path, builds a reader on their source, and the first lookup in a table triggers the
 * read and decoding. Later lookups use what that reader kept, so changed bytes need a new reader.
 * Log lines gather in the fixture's capture across all readers of a test, which is why counts add
 * up unless the log is cleared in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "assetsystem/XlsxData.h"
#include "engine/Debug.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Table files held in memory, with a count of reads so a test can see whether a reader went back
// to the file.
struct FakeFiles {
  std::map<std::string, Bytes> files;
  int reads = 0;
  // The returned function holds a pointer to this object, not a copy of the map, so the FakeFiles
  // must outlive every reader built on it. An absent path gives nullopt, which differs from a
  // present file with zero bytes.
  XlsxData::ByteSource Source() {
    return [this](const std::string& path) -> std::optional<Bytes> {
      ++reads;
      auto it = files.find(path);
      if (it == files.end()) return std::nullopt;
      return it->second;
    };
  }
};

// Hand-made wire data, for rows the schema cannot express.
void Varint(Bytes& b, uint64_t v) {
  // Seven bits per byte, lowest first, with the top bit set while more follow: 12345 leaves 0x39
  // and then 0x60, written as B9 60. Zero skips the loop and still writes one byte.
  while (v >= 0x80) {
    b.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  b.push_back(static_cast<uint8_t>(v));
}
// The low three bits hold the wire type: 0 for a varint, 2 for length-delimited data. Field 40
// with type 2 is 322, which takes two bytes, C2 02.
void Tag(Bytes& b, int field, int wire) { Varint(b, (static_cast<uint64_t>(field) << 3) | wire); }
void Delimited(Bytes& b, int field, const Bytes& payload) {
  Tag(b, field, 2);
  Varint(b, payload.size());
  b.insert(b.end(), payload.begin(), payload.end());
}
void Text(Bytes& b, int field, const std::string& s) { Delimited(b, field, Bytes(s.begin(), s.end())); }
Bytes Serialized(const google::protobuf::Message& m) {
  std::string s = m.SerializeAsString();
  return Bytes(s.begin(), s.end());
}

class XlsxDataTest : public ::testing::Test {
 protected:
  // The echo switch belongs to the shared logger, so TearDown turns it back on for tests that run
  // afterwards.
  void SetUp() override { engine::Logger::Get().SetEcho(false); }
  void TearDown() override { engine::Logger::Get().SetEcho(true); }
  FakeFiles files;
  engine::LogCapture log;
};

TEST_F(XlsxDataTest, RowsDecodeWithDefaultsForMissingColumnsAndNegativeIds) {
  t_ParvenselLanguage_List list;
  auto* full = list.add_items();
  full->set_id(5);
  full->set_english("Version {0}");
  full->set_arabic("الإصدار {0}");
  auto* noText = list.add_items();
  noText->set_id(-3);  // int32, not zigzag: ten bytes on the wire
  // An id that was never set is not written to the wire and reads back as 0, so this row is found
  // under id 0 below.
  list.add_items()->set_german("ohne id");
  Bytes bytes = Serialized(list);
  files.files["Data/t_ParvenselLanguage"] = bytes;

  XlsxData data(files.Source());
  const auto* row = data.GetTolvarinTableById(5);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->english(), "Version {0}");
  EXPECT_EQ(row->arabic(), "الإصدار {0}");
  EXPECT_EQ(row->chinese(), "");

  const auto* negative = data.GetTolvarinTableById(-3);
  ASSERT_NE(negative, nullptr);
  EXPECT_EQ(negative->english(), "");
  const auto* noId = data.GetTolvarinTableById(0);
  ASSERT_NE(noId, nullptr);
  EXPECT_EQ(noId->german(), "ohne id");
  EXPECT_EQ(data.GetTolvarinTableById(6), nullptr);

  // The negative id really was the ten-byte form.
  Bytes tenByteMinusThree = {0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
  // Sign-extended to 64 bits, -3 splits into nine groups of seven bits and one last bit: FD, eight
  // times FF, then 01.
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), tenByteMinusThree.begin(), tenByteMinusThree.end()),
            bytes.end());
}

TEST_F(XlsxDataTest, FieldsTheRowDoesNotKnowAreSkipped) {
  Bytes row;
  Tag(row, 1, 0);
  Varint(row, 7);
  Text(row, 2, "DE");
  Tag(row, 9, 0);  // a column added to the spreadsheet later
  Varint(row, 12345);
  Text(row, 40, "note");
  Bytes root;
  Delimited(root, 1, row);
  Text(root, 3, "unknown at the root too");
  files.files["Data/t_ExchangeRate"] = root;

  XlsxData data(files.Source());
  const auto* r = data.GetExchangeRateTableById(7);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->countrycode(), "DE");
  EXPECT_EQ(r->exchange_rate(), "");
  EXPECT_FALSE(log.Contains("反序列化异常"));
}

TEST_F(XlsxDataTest, EmptyFileAndRootWithoutRowsGiveAnEmptyTableAndSaySo) {
  // Zero bytes are a valid protobuf message, and field 2 is unknown to the list, so both contents
  // decode without error into zero rows.
  Bytes onlyOtherField;
  Text(onlyOtherField, 2, "x");
  for (const Bytes& content : {Bytes{}, onlyOtherField}) {
    files.files["Data/t_Language"] = content;
    XlsxData data(files.Source());
    EXPECT_EQ(data.GetLanguageTableById(0), nullptr);
    EXPECT_EQ(data.GetLanguageTableById(2), nullptr);
  }
  EXPECT_FALSE(log.Contains("反序列化异常"));
  EXPECT_EQ(log.Count("pb解析耗时:"), 2u);
  size_t errors = 0;
  for (const auto& e : log.entries())
    if (e.level == engine::LogLevel::Error && e.text.find("Data/t_Language: the table has no rows") == 0) ++errors;
  EXPECT_EQ(errors, 2u) << "one line for each empty read, naming the file";
}

TEST_F(XlsxDataTest, TablesCutOffBetweenRowsNameWhatTheyLost) {
  // Cut after the third language row, and after the first text row: both still decode.
  t_Language_List languages;
  // Rows are separate length-delimited entries, so a file that ends on a row boundary is still
  // valid protobuf; the loss shows only by comparing ids with those expected.
  for (int id = 1; id <= 3; ++id) languages.add_items()->set_id(id);
  t_ParvenselLanguage_List texts;
  texts.add_items()->set_id(1);
  files.files["Data/t_Language"] = Serialized(languages);
  files.files["Data/t_ParvenselLanguage"] = Serialized(texts);
  XlsxData data(files.Source());
  EXPECT_NE(data.GetLanguageTableById(2), nullptr);
  EXPECT_EQ(data.GetLanguageTableById(14), nullptr);
  EXPECT_EQ(log.Count("Data/t_Language: no row for Hindi (4), Indonasia (5), "), 1u);
  EXPECT_TRUE(log.Contains("Arabic (16); the texts of these languages are empty"));
  EXPECT_NE(data.GetTolvarinTableById(1), nullptr);
  EXPECT_EQ(data.GetTolvarinTableById(70), nullptr);
  EXPECT_EQ(data.GetTolvarinTableById(70), nullptr);
  EXPECT_EQ(log.Count("Data/t_ParvenselLanguage: no row for text id 70; the text is empty"), 1u)
      << "one line per missing text, not one per frame it is shown";

  // A whole table says nothing.
  log.Clear();
  // The list still holds rows 1 to 3, so adding 4 to 16 completes it. The earlier reader keeps its
  // short table, hence a second one.
  for (int id = 4; id <= 16; ++id) languages.add_items()->set_id(id);
  files.files["Data/t_Language"] = Serialized(languages);
  XlsxData whole(files.Source());
  EXPECT_NE(whole.GetLanguageTableById(16), nullptr);
  EXPECT_FALSE(log.Contains("no row for"));
}

TEST_F(XlsxDataTest, DamagedFilesLogTheFailureThenTheTimingAndStayEmpty) {
  Bytes goodRow;
  Tag(goodRow, 1, 0);
  Varint(goodRow, 2);
  Text(goodRow, 2, "English");

  Bytes truncated;
  Delimited(truncated, 1, goodRow);
  // The row's length prefix now promises one byte more than the file holds.
  truncated.pop_back();

  Bytes rowsAsVarint;
  // Field 1 of the list must be length-delimited. Protobuf parsers commonly treat a wrong wire
  // type as an unknown field, which would pass for an empty table; this case and the text id
  // require a failure instead.
  Tag(rowsAsVarint, 1, 0);
  Varint(rowsAsVarint, 5);

  Bytes idAsText;
  {
    Bytes row;
    Text(row, 1, "2");
    Delimited(idAsText, 1, row);
  }

  Bytes badUtf8;
  {
    Bytes row;
    Tag(row, 1, 0);
    Varint(row, 2);
    // C3 opens a two-byte UTF-8 sequence, but 28 cannot continue it, and FF occurs nowhere in
    // UTF-8.
    Delimited(row, 3, Bytes{0xC3, 0x28, 0xFF});
    Delimited(badUtf8, 1, row);
  }

  // A zero tag means field number 0, while valid numbers start at 1.
  Bytes tagZero = {0x00, 0x01};

  struct Case {
    const char* what;
    Bytes bytes;
  };
  for (const Case& c : {Case{"truncated row", truncated}, Case{"rows as varint", rowsAsVarint},
                        Case{"id as text", idAsText}, Case{"bad UTF-8 text", badUtf8},
                        Case{"field number 0", tagZero}}) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, since the checks below expect exactly two lines and look them up by
    // position.
    log.Clear();
    files.reads = 0;
    files.files["Data/t_Language"] = c.bytes;
    XlsxData data(files.Source());
    EXPECT_EQ(data.GetLanguageTableById(2), nullptr);
    EXPECT_EQ(data.GetLanguageTableById(2), nullptr);
    EXPECT_EQ(files.reads, 1) << "a table that failed is not read again by the same reader";

    std::vector<std::string> lines;
    for (const auto& e : log.entries()) lines.push_back(e.text);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("反序列化异常", 0), 0u) << lines[0];
    EXPECT_GT(lines[0].size(), std::string("反序列化异常").size()) << "the line carries a reason";
    EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(lines[1].rfind("pb解析耗时:", 0), 0u) << lines[1];
  }
}

TEST_F(XlsxDataTest, MissingFileLogsOnceAndOnlyOnFirstLookup) {
  XlsxData data(files.Source());
  EXPECT_EQ(data.GetExchangeRateTableById(1), nullptr);
  EXPECT_EQ(data.GetExchangeRateTableById(57), nullptr);
  EXPECT_EQ(log.Count("空资源路径txt："), 1u);
  EXPECT_EQ(log.Count("pb解析耗时:"), 0u);
  // The failed read is remembered too: the second lookup neither reads nor logs again.
  EXPECT_EQ(files.reads, 1);
}

TEST_F(XlsxDataTest, EachReaderReadsATableOnceAndTheTimingLineHasOneFigureTwice) {
  t_Language_List list;
  list.add_items()->set_id(2);
  files.files["Data/t_Language"] = Serialized(list);

  XlsxData first(files.Source());
  EXPECT_NE(first.GetLanguageTableById(2), nullptr);
  EXPECT_NE(first.GetLanguageTableById(2), nullptr);
  EXPECT_EQ(files.reads, 1);
  XlsxData second(files.Source());
  EXPECT_NE(second.GetLanguageTableById(2), nullptr);
  EXPECT_EQ(files.reads, 2);
  // Must stop the test on failure: without a timing line the search below finds nothing and substr
  // would get a position out of range.
  ASSERT_EQ(log.Count("pb解析耗时:"), 2u);

  // A one-row language table also names the languages it lacks; the timing line is the last one
  // with the figures.
  std::string line;
  for (const auto& e : log.entries())
    if (e.text.find("pb解析耗时:") != std::string::npos) line = e.text;
  // Positions and sizes count bytes, which suits the multi-byte labels. With a figure of 3, e1
  // becomes "3" and the rest of the line must be "3ms".
  auto a = line.find("pb解析耗时:") + std::string("pb解析耗时:").size();
  auto b = line.find("ms 读取耗时:");
  std::string e1 = line.substr(a, b - a);
  std::string rest = line.substr(b + std::string("ms 读取耗时:").size());
  EXPECT_EQ(rest, e1 + "ms");
}

TEST_F(XlsxDataTest, DuplicateIdsKeepTheFirstRowAndLogTheOthers) {
  t_Language_List list;
  auto add = [&](int id, const char* lang) {
    auto* r = list.add_items();
    r->set_id(id);
    r->set_language(lang);
  };
  add(1, "Chinese");
  add(2, "English");
  add(1, "second Chinese");
  add(1, "third Chinese");
  files.files["Data/t_Language"] = Serialized(list);

  XlsxData data(files.Source());
  ASSERT_NE(data.GetLanguageTableById(1), nullptr);
  EXPECT_EQ(data.GetLanguageTableById(1)->language(), "Chinese");
  EXPECT_EQ(data.GetLanguageTableById(2)->language(), "English");
  // Four rows carry id 1 three times; the first is kept, and each of the other two gets its own
  // line.
  EXPECT_EQ(log.Count("id 1 again"), 2u);
}

TEST_F(XlsxDataTest, BytesDecodeWithoutAReader) {
  t_Localization_List list;
  auto* r = list.add_items();
  r->set_id(4);
  r->set_key("k");
  auto decoded = XlsxData::Deserialize<t_Localization_List>(Serialized(list));
  ASSERT_TRUE(decoded.has_value());
  ASSERT_EQ(decoded->items_size(), 1);
  EXPECT_EQ(decoded->items(0).key(), "k");
  // 0A opens a row and 05 announces five bytes, but one follows, so decoding yields no value
  // rather than a partial list.
  EXPECT_FALSE(XlsxData::Deserialize<t_Localization_List>(Bytes{0x0A, 0x05, 0x08}).has_value());
}

}  // namespace
