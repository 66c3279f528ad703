// The game tick: milliseconds as an unsigned 32-bit count that starts near
// 432,000 when the program starts (the main window's start time lies 0.005
// days before its creation) and only moves forward. The main loop reads it
// once per frame into FrameNow (res/frame_now.h), the shared "now" of every
// timer. The count wraps after about 49 days; timers compare with
// TicksSince, whose unsigned difference stays right across the wrap.
#pragma once

#include <cstdint>

#include "res/frame_now.h"

inline constexpr uint32_t kGameTickStart = 432000;

// Makes the current clock reading the tick kGameTickStart (main window creation).
void ResetGameStart();
// The tick now, from the monotonic clock; never goes back.
uint32_t GetGameTick();
// Milliseconds from then to FrameNow, correct across the wrap of the count.
inline uint32_t TicksSince(uint32_t then) { return FrameNow - then; }
