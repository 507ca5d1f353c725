#pragma once
// The phone-prize event's process-wide data: the player's language and country, the data-table
// reader every text lookup goes through, the event's sound volume and the saved wheel chances.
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

  // Prize-wheel chances left, saved under "LotteryNumber".
  int AllLotteryNumber() const;
  void set_AllLotteryNumber(int value);

  std::string language;
  std::optional<std::string> CountryStr;
  float phoneMusicVolume = 1.0f;

 private:
  std::unique_ptr<XlsxData> xlsxData_;
};
