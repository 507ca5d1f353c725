// Checks the tables the game ships against every language, key and id the code asks for.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <google/protobuf/descriptor.h>

#include "assetsystem/TextKeys.h"
#include "assetsystem/XlsxData.h"
#include "TextTableSources.h"
#include "engine/Debug.h"

namespace {

using texttables::CodePoints;

// Reads a column by its name through protobuf reflection, so the tests can loop over key lists
// instead of calling one generated getter per key. The "<no column>" marker is itself non-empty
// and free of braces, so the emptiness and placeholder checks accept it; the column checks in
// KeyListMatchesTheLanguageRowColumns are what prove that the names exist.
std::string TextOf(const google::protobuf::Message& row, std::string_view column) {
  const auto* field = row.GetDescriptor()->FindFieldByName(std::string(column));
  if (!field || field->type() != google::protobuf::FieldDescriptor::TYPE_STRING) return "<no column>";
  return row.GetReflection()->GetString(row, field);
}

// "{0}".."{n-1}" each present, and no other brace anywhere.
::testing::AssertionResult HasPlaceholders(const std::string& text, int n) {
  // A copy, because each placeholder found is cut out so that whatever braces remain can be judged
  // afterwards.
  std::string rest = text;
  for (int i = 0; i < n; ++i) {
    std::string ph = "{" + std::to_string(i) + "}";
    auto at = rest.find(ph);
    if (at == std::string::npos) return ::testing::AssertionFailure() << "missing " << ph << " in \"" << text << "\"";
    // Cuts one occurrence only, so a repeated placeholder fails too: with n = 1, "{0}/{0}" becomes
    // "/{0}" and its braces are caught below.
    rest.erase(at, ph.size());
  }
  // With n = 0 the loop does not run, and this check alone rejects a text that has any brace.
  if (rest.find_first_of("{}") != std::string::npos)
    return ::testing::AssertionFailure() << "stray brace in \"" << text << "\"";
  return ::testing::AssertionSuccess();
}

// A text of a language with its own script must use it: catches English left in the column.
bool WrittenInItsScript(std::string_view language, const std::string& text) {
  struct Range {
    char32_t lo, hi;
  };
  // Bounds are inclusive, and one code point inside any range is enough, so Latin names or digits
  // may stand beside the script. An empty text has no code point to match and fails for the
  // languages listed here.
  std::vector<Range> ranges;
  // Both Chinese columns share one range, so this cannot tell simplified from traditional text.
  if (language == "Chinese" || language == "Chinese_tw") ranges = {{0x4E00, 0x9FFF}};
  else if (language == "Japanese") ranges = {{0x3040, 0x30FF}, {0x4E00, 0x9FFF}};
  else if (language == "Korean") ranges = {{0xAC00, 0xD7AF}};
  else if (language == "Thailand") ranges = {{0x0E00, 0x0E7F}};
  else if (language == "Hindi") ranges = {{0x0900, 0x097F}};
  else if (language == "Russian") ranges = {{0x0400, 0x04FF}};
  else if (language == "Arabic") ranges = {{0x0600, 0x06FF}};
  else return true;
  if (text == "OK") return true;  // the usual button word in Japanese too
  for (char32_t cp : CodePoints(text))
    for (const auto& r : ranges)
      if (cp >= r.lo && cp <= r.hi) return true;
  return false;
}

class ShippedTablesTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Logger::Get().SetEcho(false); }
  void TearDown() override { engine::Logger::Get().SetEcho(true); }
  // Declared before the store, so capturing has begun when the store is constructed and outlasts
  // it.
  engine::LogCapture log;
  XlsxData data;  // the game's resource store
};

TEST_F(ShippedTablesTest, KeyListMatchesTheLanguageRowColumns) {
  const auto* desc = t_Language::descriptor();
  // Must stop the test on failure, since the loop below indexes fields by position. The id and
  // language columns leave room for 74 keys.
  ASSERT_EQ(desc->field_count(), 76);
  EXPECT_EQ(desc->field(0)->name(), "id");
  EXPECT_EQ(desc->field(1)->name(), "language");
  for (size_t i = 0; i < TextKeys::kTextKeys.size(); ++i) {
    EXPECT_EQ(desc->field(static_cast<int>(i) + 2)->name(), TextKeys::kTextKeys[i]);
    // The first key sits at index 2 and carries field number 3. Protobuf matches stored data by
    // number, so a renumbered column would no longer find its text in a shipped table.
    EXPECT_EQ(desc->field(static_cast<int>(i) + 2)->number(), static_cast<int>(i) + 3);
  }
  for (const auto& l : TextKeys::kLanguages)
    EXPECT_NE(t_ParvenselLanguage::descriptor()->FindFieldByName(std::string(l.column)), nullptr) << l.column;
}

TEST_F(ShippedTablesTest, EveryLanguageRowHasEveryKey) {
  // Keys in this set must hold exactly one "{0}"; the other keys must hold no brace at all.
  std::set<std::string_view> formats(TextKeys::kFormatKeys.begin(), TextKeys::kFormatKeys.end());
  for (const auto& lang : TextKeys::kLanguages) {
    SCOPED_TRACE(std::string(lang.name));
    const t_Language* row = data.GetLanguageTableById(lang.languageId);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->language(), lang.name);
    for (auto key : TextKeys::kTextKeys) {
      std::string text = TextOf(*row, key);
      EXPECT_FALSE(text.empty()) << key;
      EXPECT_TRUE(HasPlaceholders(text, formats.count(key) ? 1 : 0)) << key;
      EXPECT_TRUE(WrittenInItsScript(lang.name, text)) << key << ": " << text;
    }
  }
  // An id without a row gives null. The log checks follow it, so they cover this miss as well as
  // the lookups in the loop.
  EXPECT_EQ(data.GetLanguageTableById(17), nullptr);
  EXPECT_FALSE(log.Contains("反序列化异常"));
  EXPECT_FALSE(log.Contains("空资源路径txt："));
}

TEST_F(ShippedTablesTest, EveryTextIdHasEveryLanguage) {
  // This table is laid out the other way round from the language table: one row per text id, one
  // column per language. Each id brings its own placeholder count.
  for (const auto& use : TextKeys::kTextIds) {
    SCOPED_TRACE("id " + std::to_string(use.id));
    const t_ParvenselLanguage* row = data.GetTolvarinTableById(use.id);
    ASSERT_NE(row, nullptr);
    for (const auto& lang : TextKeys::kLanguages) {
      std::string text = TextOf(*row, lang.column);
      EXPECT_FALSE(text.empty()) << lang.column;
      EXPECT_TRUE(HasPlaceholders(text, use.placeholders)) << lang.column;
      EXPECT_TRUE(WrittenInItsScript(lang.name, text)) << lang.column << ": " << text;
    }
  }
  EXPECT_FALSE(log.Contains("反序列化异常"));
  EXPECT_FALSE(log.Contains("duplicate"));
}

TEST_F(ShippedTablesTest, ExchangeRatesRunWithoutGapsAndEndInTheFallbackRow) {
  std::set<std::string> codes;
  int last = 0;
  // Walks the ids from 1 until the first one without a row, leaving the last id found in `last`.
  // Rows 1 to 16 followed by 18 would end the walk at 16.
  while (const t_ExchangeRate* row = data.GetExchangeRateTableById(last + 1)) {
    ++last;
    SCOPED_TRACE("id " + std::to_string(last));
    EXPECT_EQ(row->countrycode().size(), 2u);
    for (char c : row->countrycode()) EXPECT_TRUE(c >= 'A' && c <= 'Z') << "codes are matched upper-cased";
    // insert reports false in `second` when the code is already there, which catches two rows for
    // one country.
    EXPECT_TRUE(codes.insert(row->countrycode()).second) << row->countrycode() << " twice";
    EXPECT_FALSE(row->exchange_rate().empty());
    EXPECT_FALSE(row->currency_sign().empty());
    EXPECT_FALSE(row->country().empty());
  }
  EXPECT_GE(last, 16);
  // The fallback id must lie beyond the unbroken run. Were the run to reach it, the walk would
  // count the fallback as an ordinary country.
  EXPECT_LT(last, TextKeys::kFallbackExchangeRateId);
  const t_ExchangeRate* fallback = data.GetExchangeRateTableById(TextKeys::kFallbackExchangeRateId);
  ASSERT_NE(fallback, nullptr);
  EXPECT_FALSE(fallback->exchange_rate().empty());
  EXPECT_FALSE(fallback->currency_sign().empty());
}

}  // namespace
