// KTime, the interval timer of the battle and of the own role's timed items.
//
// Two uses share the record:
// - an interval: Start takes a mark when armed, Passed(ms) answers whether ms
//   have gone by since that mark and re-arms the timer when they have (the
//   pacing idiom: every frame Start, then Passed(n), so the guarded action
//   runs at most once every n ms);
// - a timed effect in whole seconds (the role's pills and request timers):
//   StartDate, Duration and Running, i.e. the effect start, its length in
//   seconds and its active flag. They keep running across scene changes.
//
// Both count on the monotonic clock, so setting the system time back neither
// fires nor stalls them.
#pragma once

#include <cstdint>

#include "platform/clock.h"

struct KTime {
  // Monotonic milliseconds at creation (the interval's origin).
  uint64_t StartTime = CurrentClock().MonotonicMs();
  // Elapsed milliseconds at the last Start that took a mark.
  int32_t Mark = 0;
  // 1: the next Start takes a new mark; 0: an interval runs.
  uint8_t Armed = 1;

  // The timed effect: start (days, see NowDate), length in seconds, on.
  double StartDate = 0;
  int32_t Duration = 0;
  uint8_t Running = 0;

  // Milliseconds since creation, as a signed 32-bit value.
  int32_t Elapsed() const {
    return static_cast<int32_t>(static_cast<uint32_t>(CurrentClock().MonotonicMs() - StartTime));
  }
  void Start() {
    if (Armed != 1) return;
    Mark = Elapsed();
    Armed = 0;
  }
  bool Passed(int32_t ms) {
    if (static_cast<int64_t>(Elapsed()) - Mark < ms) return false;
    Armed = 1;
    return true;
  }

  // The monotonic clock in days, the unit of StartDate.
  static double NowDate() { return static_cast<double>(CurrentClock().MonotonicMs()) / 86400000.0; }
  void Start(int32_t seconds) {
    StartDate = NowDate();
    Duration = seconds;
    Running = 1;
    Monotonic = 0;
  }
  // Started on the monotonic clock as well: a clock set back or forward
  // neither ends nor stretches it.
  uint8_t Monotonic = 0;
  uint64_t StartMs = 0;
  void StartMonotonic(int32_t seconds) {
    Start(seconds);
    Monotonic = 1;
    StartMs = CurrentClock().MonotonicMs();
  }
  void Stop() { Running = 0; }
  // Expired once the whole seconds since the start exceed the duration.
  bool Expired() const {
    if (Monotonic != 0) return static_cast<int64_t>(Duration) < static_cast<int64_t>((CurrentClock().MonotonicMs() - StartMs) / 1000);
    const double seconds = (NowDate() - StartDate) * 86400.0;
    return static_cast<double>(Duration) < static_cast<int64_t>(seconds + 1e-6);
  }
};
