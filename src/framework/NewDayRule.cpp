#include "framework/NewDayRule.h"

#include <ctime>

#include "engine/prefs/PreferenceStore.h"
#include "framework/LOG.h"

using engine::Preferences;

namespace {
bool LocalTm(int64_t unixMs, std::tm& local) {
  // Whole seconds toward minus infinity, so a time just before 1970 stays on its own day.
  int64_t seconds = unixMs / 1000;
  if (unixMs % 1000 < 0) --seconds;
  const std::time_t t = static_cast<std::time_t>(seconds);
  return localtime_r(&t, &local) != nullptr;
}
}  // namespace

int NewDayRule::LocalDate(int64_t unixMs) {
  std::tm local{};
  if (!LocalTm(unixMs, local)) return 0;
  const int64_t year = static_cast<int64_t>(local.tm_year) + 1900;
  // Beyond four-digit years the date would not fit an int; such a clock is not a calendar.
  if (year < 1 || year > 9999) return 0;
  return static_cast<int>(year * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday);
}

int NewDayRule::LocalDayOfYear(int64_t unixMs) {
  std::tm local{};
  return LocalTm(unixMs, local) ? local.tm_yday + 1 : 0;
}

std::string NewDayRule::DateKey(const char* dayKey) { return std::string(dayKey) + "Date"; }

bool NewDayRule::IsNewDay(const char* dayKey, int64_t unixMs, const char* what) {
  std::tm local{};
  const int today = LocalDate(unixMs);
  if (today == 0 || !LocalTm(unixMs, local)) {
    LOG::Warn(std::string(what) + "：设备时间无法换算成日期，不算新的一天", false);
    return false;
  }
  const int dayOfYear = local.tm_yday + 1;
  const std::string dateKey = DateKey(dayKey);
  const int last = Preferences::GetInt(dateKey, 0);
  bool later;
  if (last > 0) {
    if (today < last) {
      LOG::Warn(std::string(what) + "：设备时间早于上次记录的日期(" + std::to_string(last) + " > " +
                    std::to_string(today) + ")，不算新的一天",
                false);
      return false;
    }
    later = today > last;
  } else {
    later = dayOfYear != Preferences::GetInt(dayKey, 0);
  }
  if (!later) {
    // A save from before the full date was kept learns today's date on its first same-day look.
    if (last == 0) Preferences::SetInt(dateKey, today);
    return false;
  }
  // A day that could not be saved is not granted: the next look finds it new again.
  return Preferences::Together([&] {
    Preferences::SetInt(dayKey, dayOfYear);
    Preferences::SetInt(dateKey, today);
  });
}
