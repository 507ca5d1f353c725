#include "rewards/phone/PhoneModuieData.h"

#include "assetsystem/XlsxData.h"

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
