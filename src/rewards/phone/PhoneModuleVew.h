#pragma once
// The page's view: the fixed titles, the spin button kept in step with the chance and
// advertisement counters, the countdown to local midnight once the day's advertisements are used
// up, the redeem buttons' labels and the title picture of the player's language.
#include <cstdint>
#include <string>

class PhoneModuieCtrl;

class PhoneModuleVew {
 public:
  static constexpr int kDay = 86400;

  explicit PhoneModuleVew(PhoneModuieCtrl& page);
  ~PhoneModuleVew();

  void ShowText();
  void ShowStartButtonText();
  void ShowMyArewdText();
  void RTitleShow();
  void Timing();
  void Clean();

  static std::string GetMMSSString(int second);
  // Seconds of the local day gone at `unixMs`, with the time-zone offset in force on that day.
  static int LocalSecondsOfDay(int64_t unixMs);
  static std::string TitlePicture(const std::string& language);

  PhoneModuieCtrl& phoneModuieCtrl;
  int AllTime = 0;
  int HadGoTime = 0;
  int TimeIndex = 0;
};
