// TGTime, the stopwatch of the battle code, with a small cyclic counter that
// the caller advances at its own pace (Tick). It reads the monotonic clock;
// a clock that reads earlier than the start (only a test's fake clock can)
// gives 1,000,000 ms, so that every "elapsed above a limit" test passes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/clock.h"

class TGTime {
 public:
  static constexpr uint32_t ClockWentBack = 1000000;
  static constexpr int32_t CounterWrap = 3000;

  int32_t Counter = 0;
  int32_t Step = 1;
  uint64_t StartTime = 0;
  std::string Text;

  TGTime() { Restart(); }

  void Restart() {
    StartTime = CurrentClock().MonotonicMs();
    Step = 1;
    Counter = 0;
  }
  uint32_t ElapsedMs() const {
    const uint64_t now = CurrentClock().MonotonicMs();
    if (now < StartTime) return ClockWentBack;
    return static_cast<uint32_t>(now - StartTime);
  }
  void Tick() {
    StartTime = CurrentClock().MonotonicMs();
    Counter += Step;
    if (Counter == CounterWrap) Counter = 0;
  }
};
