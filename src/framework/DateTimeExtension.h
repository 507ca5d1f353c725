#pragma once
#include "framework/DateTime.h"

// Monday-first day numbers: the week rules count back from the end day with Sunday as 7.
enum class enVashkDayOfWeek {
  enMonday = 1,
  enTuesday = 2,
  enWednesday = 3,
  enThursday = 4,
  enFriday = 5,
  enSaturday = 6,
  enSunday = 7,
};

class DateTimeExtension {
 public:
  static enVashkDayOfWeek GetDayOfWeek(const DateTime& t);
};
