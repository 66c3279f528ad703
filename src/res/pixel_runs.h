// Copying a run of RGB565 pixels that is mostly a few pixels long: the rows
// of kept texts are such runs.
#pragma once

#include <cstdint>
#include <cstring>

// n pixels copied in steps of 8, 4 or 2 whose last step may overlap the one
// before, writing only the run's own pixels: no call and no key test for
// the short runs of a figure's row or a glyph's stroke.
inline void CopyRun(uint16_t* d, const uint16_t* s, int64_t n) {
  if (n >= 8) {
    for (int64_t i = 0; i + 8 < n; i += 8) std::memcpy(d + i, s + i, 16);
    std::memcpy(d + n - 8, s + n - 8, 16);
  } else if (n >= 4) {
    std::memcpy(d, s, 8);
    std::memcpy(d + n - 4, s + n - 4, 8);
  } else if (n >= 2) {
    std::memcpy(d, s, 4);
    std::memcpy(d + n - 2, s + n - 2, 4);
  } else if (n == 1) {
    d[0] = s[0];
  }
}
