// Reads every text of both tables in every language against English and against what the code
// fills in: a missing text, a placeholder or an amount that differs, or a text in another script
// shows the player a broken or wrong label. Point TM_TEXT_TABLES at a scratch copy to check edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TextTableSources.h"
#include "assetsystem/TextKeys.h"

namespace {

using texttables::CodePoints;
using texttables::Tables;

// Every "{...}" in the text, sorted.
std::vector<std::string> Placeholders(const std::string& text) {
  std::vector<std::string> out;
  for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
    size_t end = text.find('}', at);
    out.push_back(end == std::string::npos ? text.substr(at) : text.substr(at, end - at + 1));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A decimal digit of any script the tables use, as its value; -1 for anything else.
int DigitValue(char32_t cp) {
  for (char32_t zero : {U'0', U'\u0660', U'\u06F0', U'\u0966', U'\u0E50', U'\uFF10'})
    if (cp >= zero && cp <= zero + 9) return static_cast<int>(cp - zero);
  return -1;
}

// The amounts of a text outside its placeholders: each number, with an "x" in front where it is a
// multiplier ("x10", "×10"), sorted.
std::vector<std::string> Amounts(const std::string& text) {
  std::u32string cps = CodePoints(text);
  std::vector<std::string> out;
  bool inBrace = false;
  for (size_t i = 0; i < cps.size(); ++i) {
    if (cps[i] == U'{') inBrace = true;
    if (cps[i] == U'}') inBrace = false;
    if (inBrace || DigitValue(cps[i]) < 0) continue;
    std::string number;
    const bool multiplier = i > 0 && (cps[i - 1] == U'x' || cps[i - 1] == U'\u00D7');
    while (i < cps.size() && DigitValue(cps[i]) >= 0) number += static_cast<char>('0' + DigitValue(cps[i++]));
    out.push_back((multiplier ? "x" : "") + number);
  }
  std::sort(out.begin(), out.end());
  return out;
}

enum class Script { Latin, Cyrillic, Thai, Devanagari, Arabic, Han, Kana, Hangul, Other };

// The script of a letter; Other for digits, punctuation, spaces and symbols.
Script ScriptOf(char32_t cp) {
  if ((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || (cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7) ||
      (cp >= 0x1E00 && cp <= 0x1EFF))
    return Script::Latin;
  if (cp >= 0x400 && cp <= 0x4FF) return Script::Cyrillic;
  if (cp >= 0xE00 && cp <= 0xE7F && DigitValue(cp) < 0) return Script::Thai;
  if (cp >= 0x900 && cp <= 0x97F && DigitValue(cp) < 0 && cp != 0x964 && cp != 0x965) return Script::Devanagari;
  if (((cp >= 0x600 && cp <= 0x6FF) || (cp >= 0xFB50 && cp <= 0xFEFC)) && DigitValue(cp) < 0 && cp != 0x60C &&
      cp != 0x61F && cp != 0x61B && cp != 0x66A)
    return Script::Arabic;
  if ((cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF)) return Script::Han;
  if ((cp >= 0x3041 && cp <= 0x30FF && cp != 0x30FB) || (cp >= 0xFF66 && cp <= 0xFF9D)) return Script::Kana;
  if ((cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0x1100 && cp <= 0x11FF)) return Script::Hangul;
  return Script::Other;
}

std::set<Script> ScriptsOf(std::string_view language) {
  if (language == "Chinese" || language == "Chinese_tw") return {Script::Han};
  if (language == "Japanese") return {Script::Han, Script::Kana};
  if (language == "Korean") return {Script::Hangul, Script::Han};
  if (language == "Thailand") return {Script::Thai};
  if (language == "Hindi") return {Script::Devanagari};
  if (language == "Russian") return {Script::Cyrillic};
  if (language == "Arabic") return {Script::Arabic};
  return {Script::Latin};
}

// Latin words every language shows as they are: the multiplier's "x" and the button word "OK".
std::string WithoutSharedLatin(const std::string& text) {
  std::string out = text;
  for (size_t at = out.find("OK"); at != std::string::npos; at = out.find("OK")) out.replace(at, 2, " ");
  for (size_t at = 0; at + 1 < out.size(); ++at)
    if (out[at] == 'x' && std::isdigit(static_cast<unsigned char>(out[at + 1])) &&
        (at == 0 || !std::isalpha(static_cast<unsigned char>(out[at - 1]))))
      out[at] = ' ';
  return out;
}

// No letter of another script than the language's own: catches English left in a column, or a
// text pasted into the wrong language.
::testing::AssertionResult InItsScript(std::string_view language, const std::string& text) {
  const std::set<Script> own = ScriptsOf(language);
  std::string stripped = WithoutSharedLatin(text);
  for (char32_t cp : CodePoints(stripped)) {
    Script s = ScriptOf(cp);
    if (s == Script::Other) continue;
    if (!own.count(s)) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
      return ::testing::AssertionFailure() << "letter " << hex << " of another script";
    }
  }
  return ::testing::AssertionSuccess();
}

// Typography a reader sees at once: French keeps "!", "?", ":" and ";" on the line of their word
// with a narrow no-break space, and Chinese and Japanese end on their own ellipsis.
::testing::AssertionResult Typography(std::string_view language, const std::string& text) {
  std::u32string cps = CodePoints(text);
  if (language == "French")
    for (size_t i = 1; i < cps.size(); ++i)
      if ((cps[i] == U'!' || cps[i] == U'?' || cps[i] == U':' || cps[i] == U';') && cps[i - 1] == U' ')
        return ::testing::AssertionFailure() << "breakable space before '" << static_cast<char>(cps[i]) << "'";
  if ((language == "Chinese" || language == "Chinese_tw" || language == "Japanese") && text.find("...") != std::string::npos)
    return ::testing::AssertionFailure() << "ASCII \"...\" instead of the ellipsis";
  return ::testing::AssertionSuccess();
}

struct Entry {
  std::string where;  // key or id, for the failure line
  std::string english;
  int placeholders;   // what the code fills in: {0} .. {n-1}
  std::function<std::string(const TextKeys::Language&)> text;
};

std::vector<Entry> Entries(const Tables& t) {
  std::set<std::string_view> formats(TextKeys::kFormatKeys.begin(), TextKeys::kFormatKeys.end());
  std::vector<Entry> out;
  for (std::string_view key : TextKeys::kTextKeys)
    out.push_back({"key " + std::string(key), texttables::ByKey(t, texttables::English(), key), formats.count(key) ? 1 : 0,
                   [&t, key](const TextKeys::Language& l) { return texttables::ByKey(t, l, key); }});
  for (const auto& use : TextKeys::kTextIds)
    out.push_back({"id " + std::to_string(use.id), texttables::ById(t, texttables::English(), use.id), use.placeholders,
                   [&t, id = use.id](const TextKeys::Language& l) { return texttables::ById(t, l, id); }});
  return out;
}

// English writes small numbers as words where other languages write digits ("Three alike" is
// "3つ" in Japanese); a plain 1 often stands for "a" ("a free spin" is "1 ครั้ง"), so it is not an
// amount. Multipliers always are.
std::vector<std::string> EnglishNumberWords(const std::string& english) {
  static const std::map<std::string, std::string> words = {
      {"two", "2"},   {"three", "3"}, {"four", "4"}, {"five", "5"}, {"six", "6"},     {"seven", "7"},
      {"eight", "8"}, {"nine", "9"},  {"ten", "10"}, {"twenty", "20"}, {"hundred", "100"}};
  std::vector<std::string> out;
  std::string word;
  for (char c : english + " ") {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      continue;
    }
    if (auto it = words.find(word); it != words.end()) out.push_back(it->second);
    word.clear();
  }
  return out;
}

std::vector<std::string> WithoutPlainOnes(std::vector<std::string> v) {
  v.erase(std::remove(v.begin(), v.end(), "1"), v.end());
  return v;
}

// Every amount of the English text is in the translation, and the translation has no amount the
// English text does not name in digits or in words.
::testing::AssertionResult SameAmounts(const std::string& english, const std::string& text) {
  std::vector<std::string> want = WithoutPlainOnes(Amounts(english));
  std::vector<std::string> have = WithoutPlainOnes(Amounts(text));
  std::multiset<std::string> allowed(want.begin(), want.end());
  for (const auto& w : EnglishNumberWords(english)) allowed.insert(w);
  std::multiset<std::string> left(have.begin(), have.end());
  for (const auto& w : want) {
    auto it = left.find(w);
    if (it == left.end()) return ::testing::AssertionFailure() << "lacks the amount " << w;
    left.erase(it);
    allowed.erase(allowed.find(w));
  }
  for (const auto& h : left) {
    auto it = allowed.find(h);
    if (it == allowed.end()) return ::testing::AssertionFailure() << "has the amount " << h << " that English does not";
    allowed.erase(it);
  }
  return ::testing::AssertionSuccess();
}

std::vector<std::string> Expected(int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back("{" + std::to_string(i) + "}");
  return out;
}

class TextTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto loaded = texttables::Load();
    ASSERT_TRUE(loaded.has_value()) << "cannot read the text tables in " << texttables::Folder();
    tables = std::move(*loaded);
  }
  Tables tables;
};

TEST_F(TextTablesTest, EveryLanguageHasItsRowAndEveryIdItsRow) {
  for (const auto& lang : TextKeys::kLanguages) {
    const t_Language* row = tables.Row(lang.languageId);
    ASSERT_NE(row, nullptr) << lang.name;
    EXPECT_EQ(row->language(), lang.name);
  }
  for (const auto& use : TextKeys::kTextIds) EXPECT_NE(tables.IdRow(use.id), nullptr) << "id " << use.id;
}

TEST_F(TextTablesTest, EveryTextIsThereWithEnglishPlaceholdersAndAmounts) {
  for (const Entry& e : Entries(tables)) {
    SCOPED_TRACE(e.where);
    ASSERT_FALSE(e.english.empty());
    EXPECT_EQ(Placeholders(e.english), Expected(e.placeholders)) << "English: " << e.english;
    for (const auto& lang : TextKeys::kLanguages) {
      const std::string text = e.text(lang);
      SCOPED_TRACE(std::string(lang.name) + ": \"" + text + "\"");
      EXPECT_FALSE(text.empty());
      EXPECT_NE(text.find_first_not_of(" \t\n\u00A0\u202F"), std::string::npos) << "only spaces";
      EXPECT_EQ(Placeholders(text), Expected(e.placeholders));
      EXPECT_TRUE(SameAmounts(e.english, text)) << "English: " << e.english;
    }
  }
}

TEST_F(TextTablesTest, EveryTextIsInItsLanguageScriptAndTypography) {
  for (const Entry& e : Entries(tables))
    for (const auto& lang : TextKeys::kLanguages) {
      const std::string text = e.text(lang);
      EXPECT_TRUE(InItsScript(lang.name, text)) << e.where << ", " << lang.name << ": \"" << text << "\"";
      EXPECT_TRUE(Typography(lang.name, text)) << e.where << ", " << lang.name << ": \"" << text << "\"";
    }
}

// The checks themselves, on texts whose fault is known.
TEST(TextTableChecks, CatchPlantedFaults) {
  EXPECT_EQ(Amounts("Phone pieces x10"), (std::vector<std::string>{"x10"}));
  EXPECT_NE(Amounts("ชิ้นส่วนโทรศัพท์ x๑๐"), Amounts("Phone pieces x1"));
  EXPECT_EQ(Amounts("ชิ้นส่วนโทรศัพท์ x๑๐"), Amounts("Phone pieces x10"));
  EXPECT_FALSE(SameAmounts("Collect 100 pieces", "Collect 10 pieces"));
  EXPECT_FALSE(SameAmounts("Spins x2", "Spins x20"));
  EXPECT_FALSE(SameAmounts("Up to 20 a day", "Up to 30 a day, 20 in all"));
  EXPECT_TRUE(SameAmounts("Three alike vanish.", "3つそろうと消えます。"));
  EXPECT_TRUE(SameAmounts("You got 1 spin!", "حصلت على دورة واحدة!"));
  EXPECT_NE(Placeholders("Day {1}"), Expected(1));
  EXPECT_NE(Placeholders("Day {0} {0}"), Expected(1));
  EXPECT_FALSE(InItsScript("Russian", "Spins left"));
  EXPECT_FALSE(InItsScript("German", "Вращения"));
  EXPECT_FALSE(InItsScript("Japanese", "내 상품"));
  EXPECT_TRUE(InItsScript("Japanese", "OK"));
  EXPECT_TRUE(InItsScript("Thailand", "ชิ้นส่วนโทรศัพท์ x2"));
  EXPECT_FALSE(Typography("French", "Bravo !"));
  EXPECT_TRUE(Typography("French", "Bravo\u202F!"));
  EXPECT_FALSE(Typography("Japanese", "読み込み中..."));
}

}  // namespace
