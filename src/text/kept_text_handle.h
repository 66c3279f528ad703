// A handle to a text the renderer keeps (text/gk_tpu_chin.h), held by what
// draws that text frame after frame.
#pragma once

#include <cstdint>

// What a caller that draws the same text frame after frame (a name over a
// head) keeps of it, so that the next draw finds the kept text without
// looking its text up: checked against everything the text was kept for and
// against the kept texts being dropped since; a handle that does not match
// costs one look-up and is set again. A copied handle is only a hint.
struct KeptTextHandle {
  void* Entry = nullptr;
  uint64_t Generation = 0;
};
