#include "res/frame_now.h"

uint32_t FrameNow = 0;
