// The frame tick: 32-bit milliseconds of the game tick, written by the main
// loop once at the start of every frame and never decreasing. Code that runs
// within a frame reads it instead of the clock, so one frame sees one time.
#pragma once

#include <cstdint>

extern uint32_t FrameNow;
