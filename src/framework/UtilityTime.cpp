// The time model and the name checks of Utility.
#include <unicode/uchar.h>

#include <stdexcept>

#include "engine/Format.h"
#include "framework/DateTimeExtension.h"
#include "framework/Utility.h"

namespace {

// Ticks of E + s seconds, checked, so an absurd instant is a failed construction, not a wrapped one.
DateTime EpochPlusSeconds(int64_t s) {
  // These are the whole seconds from the epoch back to tick 0 and forward to MaxTicks. Testing s
  // against them first keeps the multiplication below from overflowing.
  constexpr int64_t kMinS = -(DateTime::UnixEpochTicks / TimeSpan::TicksPerSecond);
  constexpr int64_t kMaxS = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
  if (s < kMinS || s > kMaxS) throw std::out_of_range("UTC seconds out of the calendar's range: " + std::to_string(s));
  return DateTime(DateTime::UnixEpochTicks + s * TimeSpan::TicksPerSecond);
}

// Local wall clock L(s); s + 28800 is checked before it is added.
DateTime Local(int64_t s) {
  // Only the upper end needs a test here, because adding a positive offset cannot underflow; a
  // very negative s is refused by EpochPlusSeconds.
  if (s > INT64_MAX - Utility::UTC_OFFSET_LOCAL) throw std::out_of_range("UTC seconds out of range");
  return EpochPlusSeconds(s + Utility::UTC_OFFSET_LOCAL);
}

// Unsigned round trip for the 32-bit results that are allowed to wrap.
uint32_t WrapToUInt32(double d) {
  // The value passes through a 64-bit integer because converting a double beyond the 32-bit range
  // straight to uint32_t is undefined. The fraction is dropped and the low 32 bits stay:
  // 4294967301.7 gives 5.
  return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(d)));
}

std::string Pad0(int v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); }

// A text of the game's tables, or its key while no text service is there.
std::string GameText(const std::string& key, const std::vector<std::string>& args) {
  return Utility::gameText ? Utility::gameText(key, args) : key;
}

}  // namespace

DateTime Utility::ToUtcTime(int64_t utcSeconds) { return EpochPlusSeconds(utcSeconds); }

DateTime Utility::ToUtcTime2Local(int64_t utcSeconds) { return Local(utcSeconds); }

DateTime Utility::ToUtcTime2Local(int64_t utcSeconds, double milliseconds) {
  return Local(utcSeconds).AddMilliseconds(milliseconds);
}

uint32_t Utility::ToUtcSeconds(const DateTime& localTime) {
  // The argument is read as a UTC+8 wall clock, so everything up to 08:00:00 on 1970-01-01 gives 0
  // and 08:00:01 gives 28801 - 28800 = 1.
  if (localTime < Epoch()) return 0;
  double d = (localTime - Epoch()).TotalSeconds();
  if (d <= static_cast<double>(UTC_OFFSET_LOCAL)) return 0;
  // Past 2106 the 32-bit result wraps, as the stored format has always done.
  return WrapToUInt32(d) - static_cast<uint32_t>(UTC_OFFSET_LOCAL);
}

std::string Utility::GetUtcToLocalTimeStringFormat(uint64_t utcSeconds, std::string_view pattern) {
  // Without this test the cast below would turn a huge unsigned value into a negative instant.
  if (utcSeconds > static_cast<uint64_t>(INT64_MAX)) throw std::out_of_range("UTC seconds out of range");
  return Local(static_cast<int64_t>(utcSeconds)).ToString(pattern);
}

uint32_t Utility::GetLocalTimeFormattedStrToUtc(const std::string& text) {
  std::u16string u = engine::ToUtf16(text);
  // Length is counted in UTF-16 units and anything after the fourteenth is ignored.
  // "20240102080000" is 08:00 at UTC+8, so the result is 1704153600, midnight UTC of that day.
  if (u.size() < 14) throw std::out_of_range("packed date text needs 14 digits: \"" + text + "\"");
  auto field = [&u, &text](size_t start, size_t len) {
    int v = 0;
    for (size_t i = start; i < start + len; ++i) {
      if (u[i] < u'0' || u[i] > u'9') throw std::invalid_argument("packed date text is not decimal: \"" + text + "\"");
      v = v * 10 + (u[i] - u'0');
    }
    return v;
  };
  DateTime t(field(0, 4), field(4, 2), field(6, 2), field(8, 2), field(10, 2), field(12, 2));
  return ToUtcSeconds(t);
}

uint32_t Utility::GetNewDayDeltaSec(int32_t now) {
  // Counts the seconds to the next UTC+8 midnight. For now = 0 the wall clock shows 08:00, which
  // leaves 57600; exactly at midnight the answer is a full 86400, not 0.
  DateTime t = Local(now);
  DateTime m = DateTime(t.Date().Ticks(), DateTimeKind::Utc);
  return WrapToUInt32((m.AddSeconds(86400) - t).TotalSeconds());
}

// Both instants are shifted before the date is cut out, so the day changes at 16:00 UTC.
bool Utility::IsSameDay(int64_t s1, int64_t s2) { return Local(s1).Date() == Local(s2).Date(); }

bool Utility::IsSameWeek(const DateTime& start, const DateTime& end) {
  // The span is signed and fractional, so the earlier instant belongs in start. If the day number
  // of end is 3, a start 2.5 days earlier passes and one 3.0 days earlier fails.
  double days = (end - start).TotalDays();
  int w = static_cast<int>(DateTimeExtension::GetDayOfWeek(end));
  return days < 7 && days < w;
}

bool Utility::IsSameWeek(int64_t s1, int64_t s2) { return IsSameWeek(Local(s1), Local(s2)); }

int64_t Utility::GetZeroBaseSecond(int64_t s) {
  // Cuts the wall clock to its midnight and shifts that back to UTC: s = 100000 is 128800 local,
  // cut to 86400, giving 57600. Instants before 16:00 UTC on the first day give -28800.
  DateTime m = Local(s).Date();
  return static_cast<int64_t>((m - Epoch()).TotalSeconds()) - UTC_OFFSET_LOCAL;
}

int32_t Utility::Hours2Second(int32_t hours) {
  // Multiplying as unsigned makes an overflow wrap instead of being undefined; that happens from
  // 596524 hours on.
  return static_cast<int32_t>(static_cast<uint32_t>(hours) * 3600u);
}

int32_t Utility::Minutes2Seconds(int32_t minutes) {
  return static_cast<int32_t>(static_cast<uint32_t>(minutes) * 60u);
}

std::string Utility::GetTimeBeforString(int64_t before, int64_t now) {
  // Day numbers are compared, not elapsed time: before = 57599 and now = 57600 are one second
  // apart but fall on days 0 and 1, so the text says one day. A before later than now reads as
  // today.
  int64_t dn = (now + UTC_OFFSET_LOCAL) / 86400;
  int64_t db = (before + UTC_OFFSET_LOCAL) / 86400;
  int64_t diff = dn - db;
  if (diff < 1) return GameText("Time_Today", {});
  return GameText("Time_DayBefore", {std::to_string(diff)});
}

DateTime Utility::ULongToDateTime(uint64_t v) {
  uint64_t part[6];
  for (int i = 0; i < 5; ++i) {
    // Each divisor peels the leading field off what remains: 20240102080000 yields 2024, 1, 2, 8,
    // 0 and leaves 0 as the seconds.
    part[i] = v / _DW[i];
    v -= part[i] * _DW[i];
  }
  part[5] = v;
  // Only the first field can exceed 99, since the others come from remainders, so this stops an
  // oversized year. Whether the fields form a real date is left to the DateTime constructor.
  for (uint64_t p : part)
    if (p > 99999) throw std::out_of_range("packed date-time field out of range");
  return DateTime(static_cast<int>(part[0]), static_cast<int>(part[1]), static_cast<int>(part[2]),
                  static_cast<int>(part[3]), static_cast<int>(part[4]), static_cast<int>(part[5]));
}

DateTime Utility::StringToDateTime(const std::string& text, const DateTime& defaultValue) {
  // A plain unsigned decimal number, blanks around it and a leading '+' allowed.
  size_t b = text.find_first_not_of(" \t\r\n");
  size_t e = text.find_last_not_of(" \t\r\n");
  if (b == std::string::npos) return defaultValue;
  std::string_view digits(text.data() + b, e - b + 1);
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return defaultValue;
  uint64_t v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return defaultValue;
    uint64_t d = static_cast<uint64_t>(c - '0');
    // Tested before multiplying, because a wrapped 64-bit value would look like a valid smaller
    // number.
    if (v > (UINT64_MAX - d) / 10) return defaultValue;
    v = v * 10 + d;
  }
  // The default covers only text that is not a number fitting 64 bits. A number whose year field
  // is above 99999 throws from here instead.
  return ULongToDateTime(v);
}

uint32_t Utility::GetSecondsFromHourMinuteSecond(uint32_t v) {
  // Splits decimal digit pairs: 13045 is 1 h, 30 min, 45 s, so 3600 + 1800 + 45 = 5445. The pairs
  // are not range-checked.
  return (v / 10000) * 3600 + ((v % 10000) / 100) * 60 + v % 100;
}

DateTime Utility::SecondsToDateTime(int year, int month, int day, int32_t s) {
  // Expects seconds counted from midnight, 0 to 86399; 86400 would pass hour 24 on to the
  // constructor.
  return DateTime(year, month, day, s / 3600, (s % 3600) / 60, s % 60);
}

std::string Utility::SecondsToTimeText(uint32_t s) {
  // Hours are not reduced to days, so 90000 reads 25:00:00.
  return engine::Format("{0:D2}:{1:D2}:{2:D2}", s / 3600, (s % 3600) / 60, s % 60);
}

std::string Utility::SecondsToTimeTextAuto(int32_t s) {
  // From 86400 on, the text switches to days and hours and drops the rest: 90000 gives one day and
  // one hour, the same as 90059.
  int32_t h = (s % 86400) / 3600;
  if (s > 86399) return engine::Format("{0}天{1}小时", s / 86400, h);
  return engine::Format("{0:D2}:{1:D2}:{2:D2}", h, ((s % 86400) % 3600) / 60, s % 60);
}

std::string Utility::DateTimeFormatString(const DateTime& t, enDTFormate fm) {
  std::string time = engine::Format("{0:D2}:{1:D2}:{2:D2}", t.Hour(), t.Minute(), t.Second());
  std::string date = engine::Format("{0:D4}-{1:D2}-{2:D2}", t.Year(), t.Month(), t.Day());
  switch (fm) {
    case enDTFormate::TIME: return time;
    case enDTFormate::DATE: return date;
    default: return date + " " + time;
  }
}

std::string Utility::GetTimeSpanFormatString(int32_t seconds) {
  TimeSpan span = TimeSpan::FromSeconds(seconds);
  // From one full day on, minutes and seconds are left out. The unit words come from GameText, so
  // without a text service 90000 reads "1Common_Day1Common_Hour".
  if (span.Days() > 0) {
    const std::string day = GameText("Common_Day", {});
    const std::string hour = GameText("Common_Hour", {});
    return std::to_string(span.Days()) + day + std::to_string(span.Hours()) + hour;
  }
  return engine::Format("{0}:{1}:{2}", Pad0(span.Hours()), Pad0(span.Minutes()), Pad0(span.Seconds()));
}

// Exactly 86400 seconds already counts, as Days() is then 1.
bool Utility::IsOverOneDay(int32_t seconds) { return TimeSpan::FromSeconds(seconds).Days() > 0; }

// ---- name and text checks -------------------------------------------------------------------

bool Utility::IsBanChar(char16_t c) {
  for (char16_t b : s_ban_chars)
    if (b == c) return true;
  return false;
}

bool Utility::HasBanCharInString(const engine::NullableString& text) {
  if (!text || text->empty()) return false;
  for (char16_t c : engine::ToUtf16(*text))
    if (IsBanChar(c)) return true;
  return false;
}

bool Utility::IsChineseChar(char16_t c) { return c >= CHINESE_CHAR_START && c <= CHINESE_CHAR_END; }

bool Utility::IsSpecialChar(char16_t c) {
  if (IsChineseChar(c)) return false;
  // A surrogate half on its own has no letter or number category, so it counts as special.
  if (c >= 0xD800 && c <= 0xDFFF) return true;
  // Letters of any script and all Unicode number categories pass; spaces, punctuation and symbols
  // count as special.
  return !(u_isalpha(c) || (U_GET_GC_MASK(c) & U_GC_N_MASK) != 0);
}

bool Utility::IsValidText(std::string_view text) {
  // Characters outside the basic plane, such as most emoji, arrive as two surrogate halves and
  // therefore fail. Empty text passes.
  for (char16_t c : engine::ToUtf16(text))
    if (IsSpecialChar(c)) return false;
  return true;
}

bool Utility::IsQuanjiaoChar(std::u16string_view text) {
  // UTF-8 byte count above one; a lone surrogate is written as U+FFFD (three bytes).
  size_t bytes = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c < 0x80) bytes += 1;
    else if (c < 0x800) bytes += 2;
    else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      bytes += 4;
      ++i;
    } else bytes += 3;
    // Stops as soon as the total passes one, so only empty text or a single ASCII character gives
    // false; "ab" gives true.
    if (bytes > 1) return true;
  }
  return false;
}

int32_t Utility::GetByteCount(std::string_view text) {
  // This is a display-style width, not the UTF-8 length: ASCII counts 1, any other unit 2, and a
  // surrogate pair 4.
  int32_t n = 0;
  for (char16_t c : engine::ToUtf16(text)) n += c >= 0x80 ? 2 : 1;
  return n;
}

bool Utility::IsNullOrEmpty(const engine::NullableString& text) {
  // Text made only of spaces counts as empty, but tabs and line breaks do not.
  if (!text) return true;
  return text->find_first_not_of(' ') == std::string::npos;
}

Utility::NameResult Utility::CheckRoleName(const engine::NullableString& name) {
  // Has to come first, as it guards the dereference of name below. It also makes a name of spaces
  // alone report Null rather than InVaildChar.
  if (IsNullOrEmpty(name)) return NameResult::Null;
  if (HasBanCharInString(name)) return NameResult::InVaildChar;
  int32_t w = GetByteCount(*name);
  // The limit applies to the width, so 12 allows twelve ASCII letters or six Chinese characters.
  if (w > MAX_EN_NAME_LEN || w < MIN_EN_NAME_LEN) return NameResult::OutOfLength;
  return NameResult::Vaild;
}
