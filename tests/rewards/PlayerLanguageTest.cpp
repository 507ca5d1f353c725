// The text service of the asset system reads the player's language, country and tables from the
// phone-prize data, which hands them in from this library's wiring.
#include <gtest/gtest.h>

#include "assetsystem/ResManager.h"
#include "assetsystem/XlsxData.h"
#include "rewards/phone/PhoneModuieData.h"
#include "support/EngineFixture.h"

namespace {

class PlayerLanguageTest : public testsupport::EngineTest {
 protected:
  void TearDown() override {
    // The data object outlives the test, so the language, the country and the cached rate are put
    // back here; otherwise the German set below would carry over into the next test of the same
    // program.
    data.language = "English";
    data.CountryStr.reset();
    ResManager::myExchangeRate.reset();
    EngineTest::TearDown();
  }
  PhoneModuieData& data = PhoneModuieData::Instance();
};

TEST_F(PlayerLanguageTest, TheTextServiceReadsAndFillsThePhonePrizeDataLanguage) {
  // The text must be asked for before the language is checked, because it is that lookup which
  // writes the default name back into the data.
  data.language = "";
  const t_Language* english = data.GetXlsxData().GetLanguageTableById(2);
  ASSERT_NE(english, nullptr);
  EXPECT_EQ(ResManager::GetTextById("home_start"), english->home_start());
  EXPECT_EQ(data.language, "English") << "an empty name becomes English in the data itself";
  data.language = "German";
  const t_Language* german = data.GetXlsxData().GetLanguageTableById(12);
  ASSERT_NE(german, nullptr);
  EXPECT_EQ(ResManager::GetTextById("home_start"), german->home_start());
}

TEST_F(PlayerLanguageTest, TheExchangeRateFollowsThePhonePrizeDataCountry) {
  const t_ExchangeRate* first = data.GetXlsxData().GetExchangeRateTableById(1);
  ASSERT_NE(first, nullptr);
  // Cleared before each change of country, so that the rate is looked up for the country just set
  // and not answered from an earlier one. Without a country, row 57 is expected.
  ResManager::myExchangeRate.reset();
  data.CountryStr = first->countrycode();
  ASSERT_TRUE(ResManager::GetExchangeRate());
  EXPECT_EQ(ResManager::GetExchangeRate()->id(), 1);
  ResManager::myExchangeRate.reset();
  data.CountryStr.reset();
  ASSERT_TRUE(ResManager::GetExchangeRate());
  EXPECT_EQ(ResManager::GetExchangeRate()->id(), 57);
}

}  // namespace
