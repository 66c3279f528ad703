#include "res/pixel_runs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Source patterns of a run: which pixels are 0 (the key of the keyed copy).
enum class Holes { None, EvenOffsets, OddOffsets, Every, FirstAndLast, Scattered };

uint16_t RunSource(Holes holes, int i, int n) {
  const uint16_t c = static_cast<uint16_t>(0x8001 + i * 37);
  switch (holes) {
    case Holes::None: return c;
    case Holes::EvenOffsets: return i % 2 == 0 ? 0 : c;
    case Holes::OddOffsets: return i % 2 == 1 ? 0 : c;
    case Holes::Every: return 0;
    case Holes::FirstAndLast: return i == 0 || i == n - 1 ? 0 : c;
    case Holes::Scattered: return (i * 7 + n) % 5 < 2 ? 0 : c;
  }
  return c;
}

// Every length the steps of 8, 4, 2 and 1 meet, at every start within a
// vector, with guard pixels on both sides: only the run's own pixels change,
// the plain copy takes every source pixel, the keyed one all but the 0s.
TEST(PixelRunsTest, EveryLengthChangesExactlyItsPixels) {
  constexpr int kGuard = 16;
  for (Holes holes : {Holes::None, Holes::EvenOffsets, Holes::OddOffsets, Holes::Every, Holes::FirstAndLast,
                      Holes::Scattered})
    for (int n = 0; n <= 41; ++n)
      for (int at = 0; at < 8; ++at)
        for (bool keyed : {false, true}) {
          std::vector<uint16_t> src(static_cast<size_t>(n + 2 * kGuard), 0xDEAD);
          std::vector<uint16_t> dst(src.size()), want(src.size());
          for (size_t i = 0; i < dst.size(); ++i) dst[i] = want[i] = static_cast<uint16_t>(100 + i);
          for (int i = 0; i < n; ++i) {
            const uint16_t s = RunSource(holes, i, n);
            src[static_cast<size_t>(kGuard + at + i)] = s;
            if (!keyed || s != 0) want[static_cast<size_t>(kGuard + at + i)] = s;
          }
          uint16_t* d = dst.data() + kGuard + at;
          const uint16_t* s = src.data() + kGuard + at;
          if (keyed)
            KeyedRun(d, s, n);
          else
            CopyRun(d, s, n);
          EXPECT_EQ(dst, want) << (keyed ? "keyed" : "plain") << " holes " << static_cast<int>(holes) << " n " << n
                               << " at " << at;
        }
}

}  // namespace
