// The text service over the shipped tables: the player's language picks the row (keys) or the
// column (ids), nine languages switch to Arial bold, Arabic comes back shaped; plus the toast
// layer's absence, the exchange-rate pick, the localisation components and the key-only text table.
#include <gtest/gtest.h>

#include "AssetFixture.h"
#include "assetsystem/ArabicShaper.h"
#include "assetsystem/CTextManager.h"
#include "assetsystem/LocalizationScripte.h"
#include "assetsystem/ResManager.h"
#include "assetsystem/XlsxData.h"
#include "engine/Debug.h"
#include "engine/Utf16.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using assettest::AssetTest;
using assettest::PlayerLocale;

namespace {

constexpr int kTextId = 143;  // a toast every screen of the shop can show

XlsxData& Tables() { return PlayerLocale::Tables(); }

// Each UTF-16 unit becomes one entry, so a character outside the basic plane would come out as
// two. The Arabic letters and presentation forms compared here take one unit each.
std::u32string CodePoints(const std::string& s) {
  std::u16string u = engine::ToUtf16(s);
  std::u32string out;
  for (size_t i = 0; i < u.size(); ++i) out.push_back(u[i]);
  return out;
}

class TextServiceTest : public AssetTest {
 protected:
  // Every label starts with the same font object, so a test sees a font switch by comparing
  // pointers with original_.
  engine::Text* NewText() {
    auto* text = engine::GameObject::Create("Label", true)->AddComponent<engine::Text>();
    text->set_font(original_);
    return text;
  }
  std::shared_ptr<engine::Font> original_ = std::make_shared<engine::Font>();
};

struct LanguageCase {
  const char* language;      // as the host names it
  const char* stored;        // the player's language name afterwards
  int row;                   // t_Language row whose texts come back
  const char* column;        // t_ParvenselLanguage column
  bool arial;                // the text switches to Arial bold
  bool infoLine;             // "not found, English" is logged
};

TEST_F(TextServiceTest, TheLanguageNamePicksRowColumnAndFont) {
  // Names match exactly, including case: "english" is not found, is logged and reads row 2, yet
  // stays stored as given. An empty name is replaced by "English" without a log line.
  // "Portugunese" is the spelling that leads to row 6. "Portuguese" falls back to the English
  // texts but still switches to Arial, because the font follows the player's language name and not
  // the row that was found.
  const LanguageCase cases[] = {
      {"", "English", 2, "English", false, false},
      {"english", "english", 2, "English", false, true},
      {"English", "English", 2, "English", false, false},
      {"Thailand", "Thailand", 3, "Thailand", true, false},
      {"Portugunese", "Portugunese", 6, "Portugunese", false, false},
      {"Portuguese", "Portuguese", 2, "English", true, true},
      {"Chinese_tw", "Chinese_tw", 8, "Chinese_tw", true, false},
      {"German", "German", 12, "German", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    PlayerLocale::language = c.language;
    // A fresh capture for each case keeps an earlier language's "not found" line from counting for
    // this one.
    engine::LogCapture log;
    const t_Language* row = Tables().GetLanguageTableById(c.row);
    ASSERT_NE(row, nullptr);
    // This lookup settles the language, so the checks of the stored name and of mylanguage have to
    // come after it. Nothing is reset between cases, which also shows that the service follows a
    // changed language by itself.
    EXPECT_EQ(ResManager::GetTextById("home_start"), row->home_start());
    EXPECT_EQ(PlayerLocale::language, c.stored);
    EXPECT_EQ(ResManager::mylanguage, row);
    // A key is the name of a field in the row, and a number comes back as text: "3" for Thailand.
    // An unknown key gives an empty text, not an error.
    EXPECT_EQ(ResManager::GetTextById("id"), std::to_string(c.row));
    EXPECT_EQ(ResManager::GetTextById("language"), row->language());
    EXPECT_EQ(ResManager::GetTextById("no_such_key"), "");

    engine::Text* text = NewText();
    const t_ParvenselLanguage* byId = Tables().GetTolvarinTableById(kTextId);
    ASSERT_NE(byId, nullptr);
    // The expected text is read by column name. The check that it is not empty matters: a mistyped
    // column could give "" on both sides and the comparison would still pass.
    std::string expected = ResManager::Print_VariablesOf(*byId, c.column);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(ResManager::GetTolvarinStringById(kTextId, text, 0), expected);
    // Comparing with the flag checks both directions, so a language outside the Arial list must
    // leave font and style alone.
    EXPECT_EQ(text->font() != original_, c.arial);
    EXPECT_EQ(text->fontStyle() == engine::FontStyle::Bold, c.arial);
    if (c.arial) {
      EXPECT_EQ(text->font(), ResManager::ArialFont());
    }
    EXPECT_EQ(ResManager::GetTolvarinStringById(kTextId, nullptr, 1), expected);  // no text: no font to set
    EXPECT_EQ(ResManager::GetTolvarinStringById(99999, nullptr, 1), "");
    EXPECT_EQ(log.Count("没找到这个语言，默认使用英语") > 0, c.infoLine);
  }
}

TEST_F(TextServiceTest, ArabicComesBackShapedWithMarksAndWesternDigits) {
  // seen, lam, alef, meem: seen initial, lam-alef final ligature, meem alone.
  EXPECT_EQ(CodePoints(ArabicShaper::Shape("سلام")), (std::u32string{0xFEB3, 0xFEFC, 0xFEE1}));
  // The space after the beh leaves it nothing to join, so it takes its isolated form, 0xFE8F. The
  // digits keep their order at the end of the string.
  std::u32string marked = CodePoints(ArabicShaper::Shape("بَ 123"));
  EXPECT_EQ(marked.substr(marked.size() - 3), U"123");
  // The fatha stays a combining mark after its letter.
  EXPECT_EQ(marked.substr(0, 2), (std::u32string{0xFE8F, 0x064E}));
  // Latin text and placeholders pass through unchanged, so a {0} can still be filled after
  // shaping.
  EXPECT_EQ(ArabicShaper::Shape("Start {0}"), "Start {0}");

  PlayerLocale::language = "Arabic";
  const t_Language* row = Tables().GetLanguageTableById(16);
  ASSERT_NE(row, nullptr);
  std::string shaped = ResManager::GetTextById("home_start");
  EXPECT_EQ(shaped, ArabicShaper::Shape(row->home_start()));
  // Without this check, a shaper that returned its input untouched would pass the comparison
  // above.
  EXPECT_NE(shaped, row->home_start());
  engine::Text* text = NewText();
  std::string byId = ResManager::GetTolvarinStringById(kTextId, text, 1);
  EXPECT_EQ(byId, ArabicShaper::Shape(Tables().GetTolvarinTableById(kTextId)->arabic()));
  // Arabic is shaped but does not switch to Arial, so the label keeps its own font and normal
  // style.
  EXPECT_EQ(text->font(), original_);
  EXPECT_EQ(text->fontStyle(), engine::FontStyle::Normal);
}

TEST_F(TextServiceTest, LocalisationComponentsFillTheirTextOnceWhenStarted) {
  auto* go = engine::GameObject::Create("Title", true);
  auto* title = go->AddComponent<engine::Text>();
  go->AddComponent<LocalizationScripte>()->KeyStr = "phone_page_title";
  auto* go2 = engine::GameObject::Create("Start", true);
  auto* start = go2->AddComponent<engine::Text>();
  // The starting text is not empty, so the check for "" further down proves that the component
  // cleared it.
  start->set_text("as in the template");
  go2->AddComponent<LocalizationScripte>()->KeyStr = "home_start";  // not a phone-page key
  auto* go3 = engine::GameObject::Create("Toast", true);
  auto* toast = go3->AddComponent<engine::Text>();
  go3->AddComponent<LocalizationTextById>()->ID = kTextId;
  auto* go4 = engine::GameObject::Create("Kept", true);
  auto* kept = go4->AddComponent<engine::Text>();
  kept->set_text("kept");
  go4->AddComponent<LocalizationTextById>()->ID = 0;
  // The keys and ids are set after the components were added, so they must be read when the
  // components start in this frame and not when they are added.
  Frames(1);
  EXPECT_EQ(title->text(), Tables().GetLanguageTableById(2)->phone_page_title());
  EXPECT_EQ(start->text(), "");
  EXPECT_EQ(toast->text(), Tables().GetTolvarinTableById(kTextId)->english());
  EXPECT_EQ(kept->text(), "kept");
  // The labels were filled at their start. A language change afterwards must leave the English
  // text in place on the next frame.
  PlayerLocale::language = "German";
  Frames(1);
  EXPECT_EQ(toast->text(), Tables().GetTolvarinTableById(kTextId)->english());
}

TEST_F(TextServiceTest, ALanguageImageTakesTheSpriteOfTheLanguageAtItsNativeSize) {
  // With no language set, the image lookup also has to settle on English and store it, just as a
  // text lookup does.
  PlayerLocale::language = "";
  auto* go = engine::GameObject::Create("Logo", true);
  auto* image = go->AddComponent<engine::Image>();
  go->AddComponent<LocalizationImageByKey>()->KeyName = "logo";
  auto* go2 = engine::GameObject::Create("Missing", true);
  auto* kept = go2->AddComponent<engine::Image>();
  // This 2 x 2 sprite stands for what the template had. A key without a matching picture must
  // leave it in place and log one line.
  auto before = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2), {0, 0, 2, 2});
  kept->set_sprite(before);
  go2->AddComponent<LocalizationImageByKey>()->KeyName = "nothing";
  engine::LogCapture log;
  Frames(1);
  EXPECT_EQ(PlayerLocale::language, "English");
  ASSERT_TRUE(image->sprite());
  // The sprite name is the key, an underscore and the language name: "logo" gives "logo_English".
  EXPECT_EQ(image->sprite()->name, "logo_English");
  auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
  EXPECT_EQ(rt->sizeDelta().x, image->sprite()->rect.width);
  EXPECT_EQ(kept->sprite(), before);
  EXPECT_EQ(log.Count("==图集中没有这个图片 = nothing_English"), 1u);
}

// The toast layer is a screen of the game: without it nothing shows and nothing fails.
TEST_F(TextServiceTest, WithoutAToastLayerAToastShowsNothing) {
  EXPECT_NO_THROW(ResManager::ToastShow("nobody hears this"));
  EXPECT_FALSE(ResManager::toastUICtr);
}

// Without the phone-prize data the service knows no language and no tables: English, and "".
TEST_F(TextServiceTest, WithoutThePlayersDataTextsAreEmptyAndTheLanguageIsEnglish) {
  // These three are the service's only way to the player's data in this test. With them cleared,
  // lookups must return empty results and must not fail.
  ResManager::playerLanguage = nullptr;
  ResManager::playerCountry = nullptr;
  ResManager::tables = nullptr;
  EXPECT_EQ(ResManager::CurrentLanguage(), "English");
  EXPECT_EQ(ResManager::GetTextById("home_start"), "");
  EXPECT_EQ(ResManager::mylanguage, nullptr);
  EXPECT_EQ(ResManager::GetTolvarinStringById(kTextId, nullptr, 0), "");
  EXPECT_FALSE(ResManager::GetExchangeRate());
}

TEST_F(TextServiceTest, TheExchangeRateRowFollowsTheCountryAndFallsBackToRow57) {
  const t_ExchangeRate* first = Tables().GetExchangeRateTableById(1);
  const t_ExchangeRate* fallback = Tables().GetExchangeRateTableById(57);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(fallback, nullptr);
  std::string lower = first->countrycode();
  // The country is given in lower case to show that the match ignores case. The cast is needed
  // because tolower is undefined for negative char values.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  PlayerLocale::country = lower;
  EXPECT_EQ(ResManager::GetExchangeRate()->id(), 1);
  PlayerLocale::country = "ZZ";
  EXPECT_EQ(ResManager::GetExchangeRate()->id(), 1);  // kept once picked
  // The picked row is kept, as the "ZZ" check above shows, so a changed country counts only after
  // this reset. An unknown code and a missing country both end at row 57.
  ResManager::myExchangeRate.reset();
  EXPECT_EQ(ResManager::GetExchangeRate()->id(), 57);
  ResManager::myExchangeRate.reset();
  PlayerLocale::country.reset();
  EXPECT_EQ(ResManager::GetExchangeRate()->id(), 57);
}

TEST_F(TextServiceTest, TheKeyTableGivesKeysBackAndFormatsWithoutThrowing) {
  // The instance has to exist before the reference is taken, and the reference must not be used
  // after DestroyInstance at the end. Destroying it also keeps its state from reaching other
  // tests.
  CTextManager::CreateInstance();
  CTextManager& t = *CTextManager::Instance();
  EXPECT_EQ(t.GetText(""), "");
  EXPECT_EQ(t.GetText("Time_Today"), "Time_Today");
  // With no texts loaded, the key itself serves as the pattern: "{0} days" with "3" gives "3
  // days".
  EXPECT_EQ(t.GetText("{0} days", {"3"}), "3 days");
  EXPECT_EQ(t.GetCombineText("a", "b", "c"), "abc");
  EXPECT_FALSE(t.IsTextLoaded());
  engine::LogCapture log;
  // The open brace makes the pattern invalid. The caller gets it back unformatted and one line is
  // logged, with nothing thrown.
  EXPECT_EQ(t.GetText("bad {", {"3"}), "bad {");
  EXPECT_EQ(log.Count("cannot be formatted"), 1u);
  t.LoadTextDefault();
  EXPECT_EQ(t.LanguageType(), "en_us");
  t.SetLanguageCallBackHandler("fr");
  EXPECT_EQ(log.Count("---------SetLanguageCallBackHandler-------->fr"), 1u);
  CTextManager::DestroyInstance();
}

}  // namespace
