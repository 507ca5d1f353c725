#pragma once
// When a new day begins for the daily rewards: when the local calendar date is later than the
// last one seen. The date is kept in full (yyyymmdd) under the day key + "Date", beside the
// day-of-year key that saves of earlier versions hold and that is still written, so a clock moved
// back and forth within one real day grants nothing new, and a file keeps reading either way.
#include <cstdint>
#include <string>

class NewDayRule {
 public:
  // yyyymmdd of the local date of a time in ms since 1970, or 0 when it has none.
  static int LocalDate(int64_t unixMs);
  // The day of the year (1 to 366) of the local date of a time in ms since 1970; 0 when it has none.
  static int LocalDayOfYear(int64_t unixMs);
  static std::string DateKey(const char* dayKey);
  // True when today is later than the day last seen under dayKey; then both keys are written. A
  // save with only the day of the year counts a different day number as a new day, as it always
  // could. A date before the last one seen (the clock set back) gives false, writes nothing and
  // logs one line naming `what`.
  static bool IsNewDay(const char* dayKey, int64_t unixMs, const char* what);
};
