// Polled interval timers and Chinese duration texts.
//
// Both timers run on the monotonic clock (CurrentClock().MonotonicMs()), so a
// change of the system time or of daylight saving neither stalls nor fires
// them, and their 64-bit counts do not wrap. Callers poll them from the frame
// or from event handlers; nothing runs by itself. Main thread only.
#pragma once

#include <cstdint>
#include <string>

// The local calendar time in milliseconds since 1899-12-30 00:00. A date
// value: it moves with the system time and daylight saving.
int64_t LocalClockMs();

// Paces a repeated action: Start, then Passed(period) every frame; each true
// is one step. Idle from creation until Start, running until Passed answers
// true, idle again after it.
class VrnTime {
 public:
  VrnTime();
  // Milliseconds since the timer was created.
  uint64_t Elapsed() const;
  // Takes a new mark when idle; does nothing while an interval runs.
  void Start();
  // True when at least ms have gone by since the mark (the creation when
  // never started); the timer then becomes idle and keeps its mark, so
  // further calls without Start stay true.
  bool Passed(uint32_t ms);
  bool Idle() const { return idle_; }

 private:
  uint64_t created_;
  uint64_t mark_ = 0;
  bool idle_ = true;
};

// The interval timer of the table games and a few windows: Mark, then
// Passed(interval) every frame. The first Mark after creation or after a true
// Passed starts an interval; a second Mark keeps the first. After a true
// answer Passed stays true until the next Mark; a timer never marked
// measures from its creation. It is VrnTime under the names its owners use
// (Mark for Start), with a signed interval.
class DOVTime {
 public:
  // Milliseconds since creation.
  int64_t Elapsed() const { return static_cast<int64_t>(core_.Elapsed()); }
  void Mark() { core_.Start(); }
  // A negative interval counts as 0.
  bool Passed(int32_t ms) { return core_.Passed(ms < 0 ? 0u : static_cast<uint32_t>(ms)); }

 private:
  VrnTime core_;
};

// A stopwatch for waits and time-outs.
class VrnTime_New {
 public:
  VrnTime_New() { Reset(); }
  // Back to never started.
  void Reset();
  // Starts (or restarts) the watch now.
  void Start();
  // Milliseconds since Start. A watch never started counts the whole
  // calendar clock (LocalClockMs), as if started at the origin.
  int64_t Elapsed() const;
  // True when Elapsed() is at least ms; always true for a watch never
  // started. Changes nothing.
  bool Passed(uint32_t ms) const;
  // The same at a moment already read from the clock (CurrentClock's
  // milliseconds), for callers that look at several watches in one frame.
  void StartAt(int64_t now);
  bool PassedAt(uint32_t ms, int64_t now) const;

  // "1天1时" style: days and hours when there are any, else minutes and
  // seconds. Empty below one second and for negative durations.
  static std::string ShortDurationText(int64_t ms);
  // Every non-zero part of days, hours, minutes and seconds: "1天1时1分1秒".
  static std::string DurationText(int64_t ms);

 private:
  bool started_ = false;
  int64_t start_ = 0;
};
