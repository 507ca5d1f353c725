#pragma once
// The phone-prize event's process-wide data: the player's language and country, and the
// data-table reader every text lookup goes through.
#include <memory>
#include <optional>
#include <string>

class XlsxData;

class PhoneModuieData {
 public:
  static PhoneModuieData& Instance();
  PhoneModuieData();
  ~PhoneModuieData();

  // Made on first use; nothing is read until a table is asked for.
  XlsxData& GetXlsxData();

  std::string language;
  std::optional<std::string> CountryStr;

 private:
  std::unique_ptr<XlsxData> xlsxData_;
};
