// Time sources. Game timing reads a monotonic millisecond count; the local
// calendar time is only for dates shown to the player and for file names.
// Tests install a FakeClock so that nothing waits on the wall clock.
#pragma once

#include <cstdint>

struct LocalDateTime {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  // Whole days since 1899-12-30 (the calendar origin of the game's date values).
  int64_t DayNumber() const;
  // Milliseconds since 1899-12-30 00:00.
  int64_t MsSinceOrigin() const;
  static LocalDateTime FromMsSinceOrigin(int64_t ms);
  bool SameDate(const LocalDateTime& other) const {
    return year == other.year && month == other.month && day == other.day;
  }
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds from an arbitrary start; never goes backwards.
  virtual uint64_t MonotonicMs() = 0;
  // The local calendar date and time.
  virtual LocalDateTime Local() = 0;
};

// The clock in use: the system clock unless a test installed another.
Clock& CurrentClock();
// Installs a clock (not owned); nullptr restores the system clock.
void SetClock(Clock* clock);

// A clock that moves only when told to.
class FakeClock : public Clock {
 public:
  explicit FakeClock(uint64_t startMs = 0, LocalDateTime local = {2024, 5, 6, 13, 5, 9, 42})
      : ms_(startMs), local_(local) {}
  uint64_t MonotonicMs() override { return ms_; }
  LocalDateTime Local() override { return local_; }
  // Advances both the monotonic count and the calendar time.
  void Advance(uint64_t ms);
  void SetMonotonic(uint64_t ms) { ms_ = ms; }
  // Moves the calendar alone, as a change of the system time would.
  void SetLocal(const LocalDateTime& local) { local_ = local; }

 private:
  uint64_t ms_;
  LocalDateTime local_;
};

// Installs a clock for the lifetime of the guard (tests).
class ScopedClock {
 public:
  explicit ScopedClock(Clock& clock) { SetClock(&clock); }
  ~ScopedClock() { SetClock(nullptr); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;
};
