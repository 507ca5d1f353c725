#pragma once
// A calendar date and time of day in 100-ns ticks from 0001-01-01 00:00:00, with no time zone of
// its own: the game decides which zone a value means (UTC+8 for every calendar rule). Impossible
// dates and ticks outside 0001..9999 throw std::out_of_range, as a failed construction should.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

// A length of time in ticks; may be negative.
class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10000;
  static constexpr int64_t TicksPerSecond = 10000000;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  static TimeSpan FromSeconds(int64_t s) { return TimeSpan(s * TicksPerSecond); }

  constexpr int64_t Ticks() const { return ticks_; }
  // Whole parts, each truncated toward zero like the total they come from.
  constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
  constexpr int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
  constexpr int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
  double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }

  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  int64_t ticks_ = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
 public:
  static constexpr int64_t MinTicks = 0;
  static constexpr int64_t MaxTicks = 3155378975999999999LL;  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t UnixEpochTicks = 621355968000000000LL;

  constexpr DateTime() = default;
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
  int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
  int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
  int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
  // Sunday 0 … Saturday 6.
  int DayOfWeek() const;
  // Midnight that begins this value's day, same kind.
  DateTime Date() const;

  DateTime AddTicks(int64_t ticks) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMilliseconds(double ms) const;
  DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }

  TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
  DateTime operator+(TimeSpan span) const { return Add(span); }
  // Compares the instant only, as the kind marker is informational.
  bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

  // Custom patterns: yyyy yy y, MM M, dd d, HH H, hh h, mm m, ss s, f… (fractions), tt; text in
  // '…' or "…" and a character after '\' stands as it is; every other character is copied.
  std::string ToString(std::string_view pattern) const;
  // "yyyy-MM-dd HH:mm:ss", for test failure messages and logs.
  std::string ToString() const { return ToString("yyyy-MM-dd HH:mm:ss"); }

 private:
  void Civil(int& y, int& m, int& d) const;
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};
