// A timer measured on the wall clock in whole seconds: its start date
// (days since the calendar origin, fraction = time of day), its duration and
// whether it runs. The role's pill and request timers are of this kind; they
// keep running across scene changes and game pauses.
#pragma once

#include <cstdint>

#include "platform/clock.h"

struct KTime {
  double StartDate = 0;
  int32_t Duration = 0;  // seconds
  uint8_t Running = 0;

  static double NowDate() {
    return static_cast<double>(CurrentClock().Local().MsSinceOrigin()) / 86400000.0;
  }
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
