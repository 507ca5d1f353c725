/*
 * Turns Sunday's 0 into 7; the other days keep 1 to 6.
 */
#include "framework/DateTimeExtension.h"

enVashkDayOfWeek DateTimeExtension::GetDayOfWeek(const DateTime& t) {
  int d = t.DayOfWeek();
  return static_cast<enVashkDayOfWeek>(d == 0 ? 7 : d);
}
