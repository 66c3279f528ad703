/*
 * Checks calendar arithmetic by converting dates to day and millisecond counts and back, and
 * checks the clocks reached through CurrentClock, which a ScopedClock redirects to a FakeClock.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

TEST(LocalDateTimeTest, DayNumbersCountFromTheCalendarOrigin) {
  struct Case {
    LocalDateTime date;
    // Day 0 is 1899-12-30. 1900-03-01 is 61 because 1900 has no leap day: 2 days to January 1,
    // then 31 and 28.
    int64_t day;
  } cases[] = {
      {{1899, 12, 30}, 0},
      {{1899, 12, 31}, 1},
      {{1900, 3, 1}, 61},
      {{2000, 1, 1}, 36526},
      {{2024, 5, 6}, 45418},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.date.DayNumber(), c.day) << c.date.year << "-" << c.date.month << "-" << c.date.day;
    const LocalDateTime back = LocalDateTime::FromMsSinceOrigin(c.date.MsSinceOrigin());
    EXPECT_TRUE(back.SameDate(c.date));
  }
}

TEST(LocalDateTimeTest, MillisecondsRoundTrip) {
  // The last millisecond of a leap day: an error of one upwards would land in March.
  const LocalDateTime t{2024, 2, 29, 23, 59, 59, 999};
  const LocalDateTime back = LocalDateTime::FromMsSinceOrigin(t.MsSinceOrigin());
  EXPECT_EQ(back.year, 2024);
  EXPECT_EQ(back.month, 2);
  EXPECT_EQ(back.day, 29);
  EXPECT_EQ(back.hour, 23);
  EXPECT_EQ(back.minute, 59);
  EXPECT_EQ(back.second, 59);
  EXPECT_EQ(back.millisecond, 999);
}

TEST(FakeClockTest, AdvanceMovesBothTimesAcrossMidnight) {
  FakeClock clock(1000, {2024, 12, 31, 23, 59, 59, 500});
  ScopedClock use(clock);
  CurrentClock();
  // 59.500 s plus 600 ms carries through every field to 00:00:00.100 on January 1.
  clock.Advance(600);
  EXPECT_EQ(CurrentClock().MonotonicMs(), 1600u);
  const LocalDateTime now = CurrentClock().Local();
  EXPECT_EQ(now.year, 2025);
  EXPECT_EQ(now.month, 1);
  EXPECT_EQ(now.day, 1);
  EXPECT_EQ(now.millisecond, 100);
}

TEST(SystemClockTest, MonotonicNeverGoesBack) {
  const uint64_t a = CurrentClock().MonotonicMs();
  const uint64_t b = CurrentClock().MonotonicMs();
  EXPECT_LE(a, b);
}
