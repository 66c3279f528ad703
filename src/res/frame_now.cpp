/*
 * Defines the shared frame and server clocks, each starting at zero.
 */
#include "res/frame_now.h"

uint32_t FrameNow = 0;
double ServerClock = 0;
uint32_t ServerClockTick = 0;
