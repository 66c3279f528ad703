// The frame tick: 32-bit milliseconds of the game tick, written by the main
// loop once at the start of every frame and never decreasing. Code that runs
// within a frame reads it instead of the clock, so one frame sees one time.
#pragma once

#include <cstdint>

extern uint32_t FrameNow;

// The server's date and time as days since 1899-12-30 (0 while unknown),
// set by the server's clock message, advanced by the main loop in whole
// seconds, and the frame tick of its last step.
extern double ServerClock;
extern uint32_t ServerClockTick;
