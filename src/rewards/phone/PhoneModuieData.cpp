#include "rewards/phone/PhoneModuieData.h"

#include "assetsystem/XlsxData.h"
#include "engine/prefs/PreferenceStore.h"

PhoneModuieData::PhoneModuieData() = default;
PhoneModuieData::~PhoneModuieData() = default;

PhoneModuieData& PhoneModuieData::Instance() {
  static const std::unique_ptr<PhoneModuieData> instance = std::make_unique<PhoneModuieData>();
  return *instance;
}

XlsxData& PhoneModuieData::GetXlsxData() {
  if (!xlsxData_) xlsxData_ = std::make_unique<XlsxData>();
  return *xlsxData_;
}

int PhoneModuieData::AllLotteryNumber() const { return engine::Preferences::GetInt("LotteryNumber"); }
void PhoneModuieData::set_AllLotteryNumber(int value) { engine::Preferences::SetInt("LotteryNumber", value); }
