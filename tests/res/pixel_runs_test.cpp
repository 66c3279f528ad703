#include "res/pixel_runs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Every length the steps of 8, 4, 2 and 1 meet, at every start within a
// vector, with guard pixels on both sides: exactly the run's own pixels
// change, each to its source pixel.
TEST(PixelRunsTest, EveryLengthChangesExactlyItsPixels) {
  constexpr int kGuard = 16;
  for (int n = 0; n <= 41; ++n)
    for (int at = 0; at < 8; ++at) {
      std::vector<uint16_t> src(static_cast<size_t>(n + 2 * kGuard), 0xDEAD);
      std::vector<uint16_t> dst(src.size()), want(src.size());
      for (size_t i = 0; i < dst.size(); ++i) dst[i] = want[i] = static_cast<uint16_t>(100 + i);
      for (int i = 0; i < n; ++i) {
        // Zeros among them: the plain copy takes them like any other pixel.
        const uint16_t s = (i * 7 + n) % 5 < 2 ? 0 : static_cast<uint16_t>(0x8001 + i * 37);
        src[static_cast<size_t>(kGuard + at + i)] = s;
        want[static_cast<size_t>(kGuard + at + i)] = s;
      }
      CopyRun(dst.data() + kGuard + at, src.data() + kGuard + at, n);
      EXPECT_EQ(dst, want) << "n " << n << " at " << at;
    }
}

}  // namespace
