/*
 * Converts calendar dates to tick counts and back, and formats them. The date constructor checks
 * its fields and goes through DaysFromCivil; the calendar getters and ToString come back through
 * Civil and CivilFromDays. Those helpers count days from 1970-01-01 while ticks start in year 1,
 * so kDaysTo1970 is added one way and subtracted the other. The Add methods all end in AddTicks,
 * which checks the range before building the result.
 */
#include "framework/DateTime.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr int64_t kDaysTo1970 = 719162;  // 0001-01-01 .. 1970-01-01

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil-days algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years run from 1 March here, so the leap day comes last and January and February belong to the
  // year before: 2024-02-29 becomes day 365, counted from 0, of year 2023.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted by 399 to round down; that keeps
  // yoe in 0..399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 31 for
  // April, 61 for May.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days already passed so that 365 divides evenly into years. The last term
  // matters on the final day of the 400 years: 146096 - 100 + 4 - 1 = 145999 gives year 399, where
  // 146000 would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

void CheckTicks(int64_t ticks) {
  if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks)
    throw std::out_of_range("date-time ticks out of range: " + std::to_string(ticks));
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) { CheckTicks(ticks); }

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : kind_(kind) {
  // The month test must stay ahead of DaysInMonth, which uses the month as an array index.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "impossible date-time %d-%d-%d %d:%d:%d", year, month, day, hour, minute, second);
    throw std::out_of_range(buf);
  }
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
  ticks_ = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond;
}

void DateTime::Civil(int& y, int& m, int& d) const {
  CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kDaysTo1970, y, m, d);
}
int DateTime::Year() const {
  int y, m, d;
  Civil(y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  Civil(y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  Civil(y, m, d);
  return d;
}
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }

DateTime DateTime::AddTicks(int64_t ticks) const {
  // Checked before adding, so a huge step reports the range instead of wrapping.
  if ((ticks > 0 && ticks > MaxTicks - ticks_) || (ticks < 0 && ticks < MinTicks - ticks_))
    throw std::out_of_range("date-time addition out of range");
  return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddSeconds(double seconds) const { return AddMilliseconds(seconds * 1000.0); }

DateTime DateTime::AddMilliseconds(double ms) const {
  double t = std::round(ms * TimeSpan::TicksPerMillisecond);
  // Tested before the cast, since converting a NaN or an oversized double to int64_t is undefined.
  if (!std::isfinite(t) || std::fabs(t) > static_cast<double>(MaxTicks))
    throw std::out_of_range("date-time addition out of range");
  return AddTicks(static_cast<int64_t>(t));
}

std::string DateTime::ToString(std::string_view p) const {
  int y, mo, d;
  Civil(y, mo, d);
  const int h = Hour(), mi = Minute(), s = Second();
  std::string out;
  auto num = [&out](long long v, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", width, v);
    out += buf;
  };
  // A run of n equal characters is read as one field, with n choosing its width.
  for (size_t i = 0; i < p.size();) {
    char c = p[i];
    size_t n = 1;
    while (i + n < p.size() && p[i + n] == c) ++n;
    switch (c) {
      // For 2005, "y" gives 5, "yy" gives 05 and "yyyy" gives 2005.
      case 'y': num(n <= 2 ? y % 100 : y, n == 1 ? 1 : static_cast<int>(n)); break;
      case 'M': num(mo, n >= 2 ? 2 : 1); break;
      case 'd': num(d, n >= 2 ? 2 : 1); break;
      case 'H': num(h, n >= 2 ? 2 : 1); break;
      // Hours 0 and 12 both show as 12, and 15 shows as 3.
      case 'h': num(h % 12 == 0 ? 12 : h % 12, n >= 2 ? 2 : 1); break;
      case 'm': num(mi, n >= 2 ? 2 : 1); break;
      case 's': num(s, n >= 2 ? 2 : 1); break;
      case 'f': {
        // All seven tick digits are written, then cut without rounding: .1987654 with "ff" gives
        // 19. Runs longer than seven still give seven digits.
        char buf[16];
        std::snprintf(buf, sizeof buf, "%07lld", static_cast<long long>(ticks_ % TimeSpan::TicksPerSecond));
        out.append(buf, n > 7 ? 7 : n);
        break;
      }
      case 't': out += n == 1 ? (h < 12 ? "A" : "P") : (h < 12 ? "AM" : "PM"); break;
      case '\'':
      case '"': {
        // A missing closing quote takes the rest of the pattern. The index jumps past the quote
        // itself, as n may have counted neighbouring quotes.
        size_t end = p.find(c, i + 1);
        if (end == std::string_view::npos) end = p.size();
        out.append(p.substr(i + 1, end - i - 1));
        i = end < p.size() ? end + 1 : end;
        continue;
      }
      case '\\':
        // A backslash at the very end adds nothing, and the step of 2 ends the loop.
        if (i + 1 < p.size()) out += p[i + 1];
        i += 2;
        continue;
      default: out.append(n, c); break;
    }
    i += n;
  }
  return out;
}
