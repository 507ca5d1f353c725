/*
 * Checks the time, packed-date, duration-text and name rules of Utility, together with the
 * DateTime values they return, against fixed expected results. Tests built on the fixture first
 * switch the process time zone to Los Angeles, so a helper that read the device zone instead of
 * the fixed UTC+8 offset would give a different hour or day. The name, character and calendar
 * tests use plain TEST and leave the zone alone. Many cases sit in tables whose rows lie on either
 * side of a boundary, and a loop passes each row to the helper and prints its input on failure.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/Debug.h"
#include "framework/DateTimeExtension.h"
#include "framework/Utility.h"

namespace {

// Local midnight lies 28800 s before UTC midnight of the same date: 1704067200 - 28800 =
// 1704038400. The week table adds plain day offsets to this value, so it must stay a Monday
// midnight.
constexpr int64_t kNewYear2024 = 1704038400;  // 2024-01-01 00:00:00 at UTC+8 (a Monday)
// One more second is 2024-03-01 00:00:00, so this value and the next straddle a day boundary.
constexpr int64_t kLeapDayEnd = 1709222399;   // 2024-02-29 23:59:59 at UTC+8
constexpr int64_t kNewYear2025 = 1735660800;  // 2025-01-01 00:00:00 at UTC+8

// The device zone must not matter: every test here runs under a zone far from UTC+8.
class UtilityTimeTest : public ::testing::Test {
 protected:
  // The zone is process-wide state, so it is set before each test and put back in TearDown;
  // otherwise later tests in the same process would inherit it.
  void SetUp() override {
    const char* old = std::getenv("TZ");
    // The value is copied before setenv runs, because the pointer from getenv may go stale once
    // the environment changes. An empty optional records that TZ was not set at all, which differs
    // from TZ set to an empty string.
    oldTz_ = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("TZ", "America/Los_Angeles", 1);
    // Makes the C library take up the new TZ value; without it some time functions could go on
    // using the earlier zone.
    tzset();
  }
  void TearDown() override {
    if (oldTz_) setenv("TZ", oldTz_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  std::optional<std::string> oldTz_;
};

TEST_F(UtilityTimeTest, LocalWallClockIsUtcPlusEight) {
  EXPECT_EQ(Utility::ToUtcTime2Local(0).ToString(), "1970-01-01 08:00:00");
  EXPECT_EQ(Utility::ToUtcTime(0).ToString(), "1970-01-01 00:00:00");
  EXPECT_EQ(Utility::ToUtcTime2Local(kNewYear2024 - 1).ToString(), "2023-12-31 23:59:59");
  // The second argument adds milliseconds: 1500.0 on top of second 0 gives 08:00:01.500.
  EXPECT_EQ(Utility::ToUtcTime2Local(0, 1500.0).ToString("HH:mm:ss.fff"), "08:00:01.500");
  EXPECT_EQ(Utility::GetUtcToLocalTimeStringFormat(kNewYear2024, "yyyy-MM-dd-HH_mm_ss"), "2024-01-01-00_00_00");
  // A count too large for the calendar throws instead of wrapping into a plausible date.
  EXPECT_THROW(Utility::ToUtcTime2Local(INT64_MAX), std::out_of_range);
}

// The DateTime is read as UTC+8 wall time, so 08:00:01 on the first day gives 1. Times before the
// epoch clamp to 0: 07:59:59 would be -1, which an unsigned result would turn into 4294967295.
TEST_F(UtilityTimeTest, ToUtcSecondsTable) {
  struct Row {
    DateTime t;
    uint32_t s;
  };
  const Row rows[] = {
      {DateTime(1970, 1, 1, 8, 0, 0), 0},
      {DateTime(1970, 1, 1, 8, 0, 1), 1},
      {DateTime(1970, 1, 1, 7, 59, 59), 0},
      {DateTime(1969, 12, 31, 23, 0, 0), 0},
      {DateTime(2024, 1, 1), static_cast<uint32_t>(kNewYear2024)},
      {DateTime(2038, 1, 19, 11, 14, 8), 2147483648u},  // past the 32-bit signed range, still right
  };
  for (const Row& r : rows) EXPECT_EQ(Utility::ToUtcSeconds(r.t), r.s) << r.t.ToString();
  // The round trip shows that the offset added in one direction is the one taken off in the other.
  for (int64_t s : {int64_t{1}, kNewYear2024, kLeapDayEnd}) EXPECT_EQ(Utility::ToUtcSeconds(Utility::ToUtcTime2Local(s)), s);
}

// A local midnight is where seconds + 28800 is a multiple of 86400, the first one after the epoch
// being 57600. The three helpers tested here must agree on that instant, or a day could change for
// one of them and not for another.
TEST_F(UtilityTimeTest, DayDecisionsAroundMidnightAndYearEnds) {
  struct Row {
    int32_t now;
    uint32_t delta;
  };
  // The result is the wait until the next local midnight. At 57600 the day has just begun, so the
  // answer is a full 86400 and not 0.
  const Row deltas[] = {
      {0, 57600},
      {57599, 1},
      {57600, 86400},
      {static_cast<int32_t>(kNewYear2024 - 1), 1},
      {static_cast<int32_t>(kNewYear2024), 86400},
      {static_cast<int32_t>(kLeapDayEnd), 1},
      {static_cast<int32_t>(kNewYear2025 - 3600), 3600},
  };
  for (const Row& r : deltas) EXPECT_EQ(Utility::GetNewDayDeltaSec(r.now), r.delta) << r.now;

  struct Same {
    int64_t a, b;
    bool same;
  };
  const Same days[] = {
      {0, 57599, true},
      {0, 57600, false},
      {kNewYear2024 - 1, kNewYear2024, false},
      {kNewYear2024, kNewYear2024 + 86399, true},
      {kLeapDayEnd, kLeapDayEnd + 1, false},
      {kNewYear2025 - 1, kNewYear2025, false},
  };
  for (const Same& r : days) EXPECT_EQ(Utility::IsSameDay(r.a, r.b), r.same) << r.a << " " << r.b;

  // The result is the midnight that opens the local day. Second 0 is already 08:00, so its
  // midnight is 28800 s earlier and the result has to be signed.
  EXPECT_EQ(Utility::GetZeroBaseSecond(0), -28800);
  EXPECT_EQ(Utility::GetZeroBaseSecond(57599), -28800);
  EXPECT_EQ(Utility::GetZeroBaseSecond(57600), 57600);
  EXPECT_EQ(Utility::GetZeroBaseSecond(kNewYear2024 - 1), kNewYear2024 - 86400);
  EXPECT_EQ(Utility::GetZeroBaseSecond(kNewYear2025 + 5), kNewYear2025);
}

// IsSameWeek compares the whole days elapsed with the weekday of the end, not two calendar weeks.
// A Monday end allows less than 1 day and a Sunday end less than 7, so Sunday 23:00 and the next
// Monday noon count as one week.
TEST_F(UtilityTimeTest, SameWeekCountsElapsedDaysBackFromTheEnd) {
  struct Row {
    const char* label;
    int64_t start, end;
    bool same;
  };
  const int64_t monNoon = kNewYear2024 + 12 * 3600;       // Monday 2024-01-01 12:00
  const int64_t sunNoon = kNewYear2024 + 6 * 86400 + 43200;  // Sunday 2024-01-07 12:00
  // 6 days and 80000 s is about 6.93 days, which still passes for a Sunday end although the start
  // falls on the Sunday before. A start after the end gives a negative span and passes too.
  const Row rows[] = {
      {"monday end, 13 h back", monNoon - 13 * 3600, monNoon, true},
      {"monday end, exactly 1 day back", monNoon - 86400, monNoon, false},
      {"sunday end, 6.9 days back", sunNoon - 6 * 86400 - 80000, sunNoon, true},
      {"sunday end, 7 days back", sunNoon - 7 * 86400, sunNoon, false},
      {"start after end", sunNoon + 30 * 86400, sunNoon, true},
  };
  for (const Row& r : rows) EXPECT_EQ(Utility::IsSameWeek(r.start, r.end), r.same) << r.label;
  // Confirms the weekdays the table relies on. In the Los Angeles zone this Monday noon would
  // still be Sunday 20:00.
  EXPECT_EQ(DateTimeExtension::GetDayOfWeek(Utility::ToUtcTime2Local(monNoon)), enVashkDayOfWeek::enMonday);
  EXPECT_EQ(DateTimeExtension::GetDayOfWeek(Utility::ToUtcTime2Local(sunNoon)), enVashkDayOfWeek::enSunday);
  EXPECT_EQ(DateTimeExtension::GetDayOfWeek(DateTime(1970, 1, 1)), enVashkDayOfWeek::enThursday);
}

// The packed number holds yyyyMMddHHmmss as decimal digits. Each field is checked against the
// calendar, so 29 February passes for 2024 but not for 2023, hour 24 is refused, and 0 fails
// because it has no valid year, month or day.
TEST_F(UtilityTimeTest, PackedDateNumbersTable) {
  EXPECT_EQ(Utility::ULongToDateTime(20240131235959ULL).ToString(), "2024-01-31 23:59:59");
  EXPECT_EQ(Utility::ULongToDateTime(20240229000000ULL).ToString(), "2024-02-29 00:00:00");
  EXPECT_THROW(Utility::ULongToDateTime(20230229000000ULL), std::out_of_range);  // no leap day
  EXPECT_THROW(Utility::ULongToDateTime(20241301000000ULL), std::out_of_range);
  EXPECT_THROW(Utility::ULongToDateTime(20240101240000ULL), std::out_of_range);
  EXPECT_THROW(Utility::ULongToDateTime(0), std::out_of_range);

  // Differs from the dates parsed below, so a fallback cannot be mistaken for a parsed value.
  const DateTime def(2000, 1, 1);
  EXPECT_EQ(Utility::StringToDateTime("20241231235959", def).ToString(), "2024-12-31 23:59:59");
  EXPECT_EQ(Utility::StringToDateTime(" +20241231235959 ", def).ToString(), "2024-12-31 23:59:59");
  EXPECT_EQ(Utility::StringToDateTime("2024-12-31", def), def);
  EXPECT_EQ(Utility::StringToDateTime("", def), def);
  // Twenty-three digits do not fit in 64 bits, so the parse fails and yields the default, not a
  // truncated number.
  EXPECT_EQ(Utility::StringToDateTime("99999999999999999999999", def), def);
  // Only the number parse is guarded, not the calendar.
  EXPECT_THROW(Utility::StringToDateTime("20241232000000", def), std::out_of_range);

  // Here the digits are UTC+8 wall time and the result is UTC seconds, so 08:00:01 on the first
  // day is 1. Text after the first 14 characters is ignored, while 13 characters are too few.
  EXPECT_EQ(Utility::GetLocalTimeFormattedStrToUtc("19700101080001"), 1u);
  EXPECT_EQ(Utility::GetLocalTimeFormattedStrToUtc("20240101000000"), static_cast<uint32_t>(kNewYear2024));
  EXPECT_EQ(Utility::GetLocalTimeFormattedStrToUtc("20240101000000trailing"), static_cast<uint32_t>(kNewYear2024));
  EXPECT_THROW(Utility::GetLocalTimeFormattedStrToUtc("2024010100000"), std::out_of_range);
  // The fifth character is the letter O, not a zero. Text that is no number and a date that does
  // not exist raise different exception types.
  EXPECT_THROW(Utility::GetLocalTimeFormattedStrToUtc("2024O101000000"), std::invalid_argument);
  EXPECT_THROW(Utility::GetLocalTimeFormattedStrToUtc("20240230000000"), std::out_of_range);

  // The digits are HHmmss, not a count of seconds: 12 * 3600 + 30 * 60 + 45 = 45045.
  EXPECT_EQ(Utility::GetSecondsFromHourMinuteSecond(123045), 45045u);
  EXPECT_EQ(Utility::GetSecondsFromHourMinuteSecond(0), 0u);
  EXPECT_EQ(Utility::GetSecondsFromHourMinuteSecond(235959), 86399u);
  // The last argument is the second of the day, from 0 to 86399; 86400 is refused and not carried
  // into 1 March.
  EXPECT_EQ(Utility::SecondsToDateTime(2024, 2, 29, 86399).ToString(), "2024-02-29 23:59:59");
  EXPECT_THROW(Utility::SecondsToDateTime(2024, 2, 29, 86400), std::out_of_range);
}

// The day and hour words are text keys; the key-only text table gives them back as they are.
TEST_F(UtilityTimeTest, DurationTextsTable) {
  struct Row {
    int32_t s;
    const char* timeText;
    const char* autoText;
    const char* spanText;
  };
  // The plain text lets the hours grow past 23, while the other two switch to days and hours at
  // 86400 and show no minutes: 360000 s is 100 h, which is 4 days and 4 hours.
  const Row rows[] = {
      {0, "00:00:00", "00:00:00", "00:00:00"},
      {59, "00:00:59", "00:00:59", "00:00:59"},
      {3725, "01:02:05", "01:02:05", "01:02:05"},
      {86399, "23:59:59", "23:59:59", "23:59:59"},
      {86400, "24:00:00", "1天0小时", "1Common_Day0Common_Hour"},
      {90000, "25:00:00", "1天1小时", "1Common_Day1Common_Hour"},
      {360000, "100:00:00", "4天4小时", "4Common_Day4Common_Hour"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Utility::SecondsToTimeText(static_cast<uint32_t>(r.s)), r.timeText) << r.s;
    EXPECT_EQ(Utility::SecondsToTimeTextAuto(r.s), r.autoText) << r.s;
    EXPECT_EQ(Utility::GetTimeSpanFormatString(r.s), r.spanText) << r.s;
    EXPECT_EQ(Utility::IsOverOneDay(r.s), r.s >= 86400) << r.s;
  }
  // Calendar days are compared, not 24-hour spans: 86399 s within one day is today, yet 1 s across
  // midnight is the day before. A first time later than the second also reads as today.
  EXPECT_EQ(Utility::GetTimeBeforString(kNewYear2024, kNewYear2024 + 86399), "Time_Today");
  EXPECT_EQ(Utility::GetTimeBeforString(kNewYear2024 + 100, kNewYear2024 - 10), "Time_Today");
  EXPECT_EQ(Utility::GetTimeBeforString(kNewYear2024 - 1, kNewYear2024), "Time_DayBefore");

  DateTime t(2024, 3, 5, 7, 8, 9);
  EXPECT_EQ(Utility::DateTimeFormatString(t, Utility::enDTFormate::FULL), "2024-03-05 07:08:09");
  EXPECT_EQ(Utility::DateTimeFormatString(t, Utility::enDTFormate::DATE), "2024-03-05");
  EXPECT_EQ(Utility::DateTimeFormatString(t, Utility::enDTFormate::TIME), "07:08:09");
  // A value outside the enum falls back to the full form.
  EXPECT_EQ(Utility::DateTimeFormatString(t, static_cast<Utility::enDTFormate>(9)), "2024-03-05 07:08:09");

  EXPECT_EQ(Utility::Hours2Second(2), 7200);
  EXPECT_EQ(Utility::Minutes2Seconds(3), 180);
  EXPECT_EQ(Utility::Hours2Second(1000000), -694967296);  // wraps in 32 bits
}

// The width limit is 12, with 1 for an ASCII character and 2 for each other UTF-16 unit, so six
// Chinese characters just fit. Emptiness is decided before the characters are checked: three
// spaces give Null although a space inside a name is refused.
TEST(UtilityNameCheck, RoleNamesTable) {
  using R = Utility::NameResult;
  struct Row {
    engine::NullableString name;
    R result;
  };
  const Row rows[] = {
      {std::nullopt, R::Null},
      {"", R::Null},
      {"   ", R::Null},
      {"ab cd", R::InVaildChar},
      {"abc\n", R::InVaildChar},
      {"abcdefghijkl", R::Vaild},
      {"abcdefghijklm", R::OutOfLength},
      {"中文中文中文", R::Vaild},
      {"中文中文中文中", R::OutOfLength},
      {"\t", R::Vaild},  // only spaces count as empty
      {"😀😀😀", R::Vaild},  // 6 code units, width 12
  };
  for (const Row& r : rows) EXPECT_EQ(Utility::CheckRoleName(r.name), r.result) << r.name.value_or("<null>");
}

// Each UTF-16 unit is judged alone. Letters and digits outside ASCII are not special, but half of
// a surrogate pair is, which is why IsValidText below refuses an emoji.
TEST(UtilityNameCheck, CharacterClassesTable) {
  struct Row {
    char16_t c;
    bool ban, chinese, special;
  };
  const Row rows[] = {
      {u'a', false, false, false}, {u'Z', false, false, false}, {u'7', false, false, false},
      {u' ', true, false, true},   {u'\n', true, false, true},  {u'\r', true, false, true},
      {u'!', false, false, true},  {u'_', false, false, true},  {0x4E00, false, true, false},
      {0x9FFF, false, true, false}, {0x3400, false, false, false},  // CJK extension A is still a letter
      {u'é', false, false, false}, {0x0663, false, false, false},  // Arabic-Indic digit three
      {0x2167, false, false, false},                              // Roman numeral eight (Nl)
      {0xD83D, false, false, true}, {0xFF01, false, false, true},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Utility::IsBanChar(r.c), r.ban) << std::hex << static_cast<int>(r.c);
    EXPECT_EQ(Utility::IsChineseChar(r.c), r.chinese) << std::hex << static_cast<int>(r.c);
    EXPECT_EQ(Utility::IsSpecialChar(r.c), r.special) << std::hex << static_cast<int>(r.c);
  }
  EXPECT_TRUE(Utility::IsValidText(""));
  EXPECT_TRUE(Utility::IsValidText("Player中文1"));
  EXPECT_FALSE(Utility::IsValidText("bad!"));
  EXPECT_FALSE(Utility::IsValidText("😀"));

  EXPECT_EQ(Utility::GetByteCount("ab"), 2);
  // This is not the UTF-8 length, which would be 5: each of the two non-ASCII units counts 2.
  EXPECT_EQ(Utility::GetByteCount("é中"), 4);
  EXPECT_EQ(Utility::GetByteCount("😀"), 4);
  EXPECT_FALSE(Utility::IsQuanjiaoChar(std::u16string(u"a")));
  EXPECT_TRUE(Utility::IsQuanjiaoChar(std::u16string(u"é")));
  EXPECT_TRUE(Utility::IsQuanjiaoChar(std::u16string(u"\xDE00")));
  // The narrow overload goes by the number of bytes, so two ASCII letters give true; the argument
  // type changes the answer.
  EXPECT_TRUE(Utility::IsQuanjiaoChar(std::string_view("ab")));  // two bytes of text
  EXPECT_FALSE(Utility::HasBanCharInString(std::nullopt));
  EXPECT_FALSE(Utility::HasBanCharInString(""));
  EXPECT_TRUE(Utility::IsNullOrEmpty(std::nullopt));
  EXPECT_FALSE(Utility::IsNullOrEmpty(" a "));
}

// Construction and arithmetic both refuse values outside the calendar. A tick is 100 ns, so the
// last value ends in seven nines and one more tick throws.
TEST(DateTimeValue, CalendarAndFormatting) {
  EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
  EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
  EXPECT_NO_THROW(DateTime(2000, 2, 29));
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  DateTime last = DateTime::MaxValue();
  EXPECT_EQ(last.ToString("yyyy-MM-dd HH:mm:ss.fffffff"), "9999-12-31 23:59:59.9999999");
  EXPECT_THROW(last.AddTicks(1), std::out_of_range);
  // Single letters drop leading zeros, h uses the 12-hour clock (14 becomes 2), and quoted text or
  // a character after a backslash is copied as it is.
  EXPECT_EQ(DateTime(2024, 3, 5, 14, 8, 9).ToString("d/M/yy h:m:s tt 'at' \\y"), "5/3/24 2:8:9 PM at y");
  EXPECT_EQ((DateTime(2024, 3, 1) - DateTime(2024, 2, 28)).Days(), 2);
  EXPECT_DOUBLE_EQ((DateTime(2024, 1, 1) - DateTime(2024, 1, 2)).TotalDays(), -1.0);
}

}  // namespace
