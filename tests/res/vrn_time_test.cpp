#include "res/vrn_time.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

TEST(LocalClockMsTest, CountsLocalTimeFromTheCalendarOrigin) {
  FakeClock clock(0, {1899, 12, 31, 1, 2, 3, 4});
  ScopedClock use(clock);
  EXPECT_EQ(LocalClockMs(), 86400000LL + (3600 + 120 + 3) * 1000LL + 4);
  clock.SetLocal({2024, 5, 6, 0, 0, 0, 0});
  EXPECT_EQ(LocalClockMs(), 45418LL * 86400000LL);
}

TEST(VrnTimeTest, PacesByTheMark) {
  FakeClock clock(5000);
  ScopedClock use(clock);
  VrnTime t;
  clock.Advance(10);
  t.Start();
  EXPECT_TRUE(t.Passed(0));
  EXPECT_TRUE(t.Idle());

  t.Start();  // new mark at 10
  clock.Advance(99);
  EXPECT_FALSE(t.Passed(100));
  EXPECT_FALSE(t.Idle());
  t.Start();  // running: the mark does not move
  clock.Advance(1);
  EXPECT_TRUE(t.Passed(100));
  EXPECT_TRUE(t.Idle());
  // Without a new Start the old mark still answers.
  EXPECT_TRUE(t.Passed(100));
  EXPECT_FALSE(t.Passed(1000));
}

TEST(VrnTimeTest, NeverStartedMeasuresFromCreation) {
  FakeClock clock(1000);
  ScopedClock use(clock);
  VrnTime t;
  clock.Advance(49);
  EXPECT_FALSE(t.Passed(50));
  clock.Advance(1);
  EXPECT_TRUE(t.Passed(50));
  EXPECT_EQ(t.Elapsed(), 50u);
}

TEST(VrnTimeTest, IgnoresCalendarChangesAndDoesNotWrap) {
  FakeClock clock(0);
  ScopedClock use(clock);
  VrnTime t;
  t.Start();
  clock.SetLocal({2030, 1, 1, 0, 0, 0, 0});  // the system time jumps ahead
  EXPECT_FALSE(t.Passed(100));
  clock.SetLocal({2000, 1, 1, 0, 0, 0, 0});  // and back
  clock.SetMonotonic(100);
  EXPECT_TRUE(t.Passed(100));

  // 50 days of life: beyond a 32-bit millisecond count, pacing still holds.
  const uint64_t fiftyDays = 50ULL * 86400000ULL;
  clock.SetMonotonic(fiftyDays);
  EXPECT_EQ(t.Elapsed(), fiftyDays);
  t.Start();
  clock.Advance(999);
  EXPECT_FALSE(t.Passed(1000));
  clock.Advance(1);
  EXPECT_TRUE(t.Passed(1000));
}

TEST(VrnTimeNewTest, NeverStartedPassesEverything) {
  FakeClock clock(0);
  ScopedClock use(clock);
  VrnTime_New w;
  EXPECT_TRUE(w.Passed(0));
  EXPECT_TRUE(w.Passed(UINT32_MAX));
  w.Start();
  EXPECT_FALSE(w.Passed(1));
  w.Reset();
  EXPECT_TRUE(w.Passed(UINT32_MAX));
}

TEST(VrnTimeNewTest, MeasuresFromStartOnTheMonotonicClock) {
  FakeClock clock(700);
  ScopedClock use(clock);
  VrnTime_New w;
  w.Start();
  clock.Advance(299);
  EXPECT_EQ(w.Elapsed(), 299);
  EXPECT_FALSE(w.Passed(300));
  clock.Advance(1);
  EXPECT_TRUE(w.Passed(300));
  EXPECT_TRUE(w.Passed(300));  // no state change
  // Setting the system time back changes nothing.
  clock.SetLocal({2001, 1, 1, 0, 0, 0, 0});
  EXPECT_TRUE(w.Passed(300));
  // A restart replaces the start.
  w.Start();
  EXPECT_FALSE(w.Passed(1));
}

TEST(DurationTextTest, BothForms) {
  struct Case {
    int64_t ms;
    std::string shortText;
    std::string fullText;
  } cases[] = {
      {90061000, "1天1时", "1天1时1分1秒"},
      {86400000, "1天", "1天"},
      {3600000, "1时", "1时"},
      {61000, "1分1秒", "1分1秒"},
      {3599000, "59分59秒", "59分59秒"},
      {3601000, "1时", "1时1秒"},
      {999, "", ""},
      {0, "", ""},
      {-90061000, "", ""},
      {2147483648LL * 1000, "24855天3时", "24855天3时14分8秒"},  // 2^31 seconds
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VrnTime_New::ShortDurationText(c.ms), c.shortText) << c.ms;
    EXPECT_EQ(VrnTime_New::DurationText(c.ms), c.fullText) << c.ms;
  }
}

TEST(DOVTimeTest, MarkPassedAndTheSecondMark) {
  FakeClock clock(7000);
  ScopedClock use(clock);
  DOVTime t;
  // Never marked: measured from creation.
  clock.Advance(599);
  EXPECT_FALSE(t.Passed(600));
  clock.Advance(1);
  EXPECT_TRUE(t.Passed(600));
  // A true answer stays true until the next Mark.
  clock.Advance(5);
  EXPECT_TRUE(t.Passed(600));
  t.Mark();  // new interval from 605
  clock.Advance(300);
  t.Mark();  // a second Mark keeps the first
  clock.Advance(299);
  EXPECT_FALSE(t.Passed(600));
  clock.Advance(1);
  EXPECT_TRUE(t.Passed(600));
  // Passed(0) and a negative interval answer true at once.
  t.Mark();
  EXPECT_TRUE(t.Passed(0));
  t.Mark();
  EXPECT_TRUE(t.Passed(-5));
}

TEST(DOVTimeTest, MonotonicAndBeyondTwentyFourDays) {
  FakeClock clock(0);
  ScopedClock use(clock);
  DOVTime t;
  t.Mark();
  clock.SetLocal({2030, 1, 1, 0, 0, 0, 0});  // the wall clock jumps: nothing fires
  EXPECT_FALSE(t.Passed(1000));
  // Past 2^31 ms of life the timer neither fails nor wraps.
  clock.SetMonotonic(3000000000ULL);
  EXPECT_EQ(t.Elapsed(), 3000000000LL);
  EXPECT_TRUE(t.Passed(1000));
  t.Mark();
  clock.Advance(999);
  EXPECT_FALSE(t.Passed(1000));
  clock.Advance(1);
  EXPECT_TRUE(t.Passed(1000));
}
