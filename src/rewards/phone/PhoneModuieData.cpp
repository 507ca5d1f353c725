/*
 * Keeps the phone-prize state that the wheel and the page share. Chances and fragment totals are
 * read from and written to Preferences on each call, with no copy held here, so writes made inside
 * Preferences::Together belong to that group.
 */
#include "rewards/phone/PhoneModuieData.h"

#include "assetsystem/ResManager.h"
#include "assetsystem/XlsxData.h"
#include "engine/Format.h"
#include "engine/prefs/PreferenceStore.h"
#include "rewards/RewardConfigDTO.h"
#include "framework/SavedCount.h"
#include "rewards/phone/KeyNameSaverData.h"

using engine::Preferences;

PhoneModuieData::PhoneModuieData() = default;
PhoneModuieData::~PhoneModuieData() = default;

// Gives -1 when no draw function is set, which PhoneLottery::RowForDraw treats as a draw that wins
// nothing.
int PhoneModuieData::DrawPercent(const std::vector<int>& percentages) {
  return percentDraw ? percentDraw(PhoneRandom, percentages) : -1;
}

PhoneModuieData& PhoneModuieData::Instance() {
  // Built on the first call and kept until the program ends.
  static const std::unique_ptr<PhoneModuieData> instance = std::make_unique<PhoneModuieData>();
  return *instance;
}

XlsxData& PhoneModuieData::GetXlsxData() {
  // Created on first use, so code that never asks for the tables does not build them.
  if (!xlsxData_) xlsxData_ = std::make_unique<XlsxData>();
  return *xlsxData_;
}

// A negative count read from an edited file is no chance at all, not a debt the next grant pays.
int PhoneModuieData::AllLotteryNumber() const {
  return SavedCount::AtLeastZero(Preferences::GetInt(KeyNameSaverData::LotteryNumber));
}
void PhoneModuieData::set_AllLotteryNumber(int value) { Preferences::SetInt(KeyNameSaverData::LotteryNumber, value); }
int PhoneModuieData::AllphoneFragment() const { return Preferences::GetInt(KeyNameSaverData::AllphoneFragment); }
void PhoneModuieData::set_AllphoneFragment(int value) {
  Preferences::SetInt(KeyNameSaverData::AllphoneFragment, value);
}
int PhoneModuieData::AllgiftFragment() const { return Preferences::GetInt(KeyNameSaverData::AllgiftFragment); }
void PhoneModuieData::set_AllgiftFragment(int value) { Preferences::SetInt(KeyNameSaverData::AllgiftFragment, value); }

std::string PhoneTextWith(const std::string& key, const std::string& arg) {
  const std::string text = ResManager::GetTextById(key);
  // If the text cannot be formatted with the argument, it is shown as it stands, placeholder
  // included.
  return engine::TryFormat(text, arg).value_or(text);
}
