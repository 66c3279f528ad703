/*
 * Checks 16-bit pixel routines, first with hand-worked values and then by comparing their faster
 * forms with the plain C++ one. Small wrappers give the keyed, blending and light-merging blits
 * one callable shape, so a single table can drive them on one pixel or on a rectangle. The
 * comparison tests choose a form by assigning the global PixelKernels, run the routine, put the
 * saved value back and only then assert. KernelPaths lists the plain form first, and loops that
 * keep a reference rely on that, since they store the first result and hold later ones against it.
 */
#include "res/blit_kernels.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Right and bottom are exclusive, so this rectangle covers a single pixel.
constexpr Rect kOne{0, 0, 1, 1};

using Kernel = std::function<void(const uint16_t*, uint16_t*, const Rect&, int, int)>;

// Both pixels are by-value parameters, so the kernel works on local copies and the changed target
// comes back as the result.
uint16_t OnePixel(const Kernel& k, uint16_t s, uint16_t t) {
  k(&s, &t, kOne, 0, 0);
  return t;
}

// The two 128s are pitches in bytes, that is 64 pixels of 2 bytes. Tests that pass more than one
// row through these wrappers must therefore use buffers 64 pixels wide, as their kW does.
Kernel Keyed(uint16_t key) {
  return [=](const uint16_t* s, uint16_t* d, const Rect& r, int x, int y) {
    BlitKeyed(s, d, r, x, y, key, 128, 128);
  };
}
Kernel To555(uint16_t key) {
  return [=](const uint16_t* s, uint16_t* d, const Rect& r, int x, int y) {
    BlitKeyedTo555(s, d, r, x, y, key, 128, 128);
  };
}
Kernel Additive(uint16_t key) {
  return [=](const uint16_t* s, uint16_t* d, const Rect& r, int x, int y) {
    BlitAdditive(s, d, r, x, y, key, 128, 128);
  };
}
Kernel Tinted(uint16_t key, uint16_t tint) {
  return [=](const uint16_t* s, uint16_t* d, const Rect& r, int x, int y) {
    BlitTinted(s, d, r, x, y, key, tint, 128, 128);
  };
}
// The key comes second here and in Bright but first in Tinted. All these parameters are uint16_t,
// so swapped arguments would still compile.
Kernel Alpha(uint16_t alpha, uint16_t key) {
  return [=](const uint16_t* s, uint16_t* d, const Rect& r, int x, int y) {
    BlitAlpha(s, d, r, x, y, alpha, key, 128, 128);
  };
}
Kernel Bright(uint16_t factor, uint16_t key) {
  return [=](const uint16_t* s, uint16_t* d, const Rect& r, int x, int y) {
    BlitBright(s, d, r, x, y, factor, key, 128, 128);
  };
}
// The light merges take signed values and no key. The casts only reinterpret the same 16 bits,
// which lets them share the Kernel shape with the colour blits.
Kernel Spot() {
  return [](const uint16_t* s, uint16_t* d, const Rect& r, int x, int y) {
    MergeLightSpot(reinterpret_cast<const int16_t*>(s), reinterpret_cast<int16_t*>(d), r, x, y,
                   128, 128);
  };
}
Kernel Max() {
  return [](const uint16_t* s, uint16_t* d, const Rect& r, int x, int y) {
    MergeLightMax(reinterpret_cast<const int16_t*>(s), reinterpret_cast<int16_t*>(d), r, x, y,
                  128, 128);
  };
}

// Gives the 16-bit pattern of a signed light value, so that negative ones fit the unsigned fields
// of the case table: L(-5) is 0xFFFB.
uint16_t L(int v) { return static_cast<uint16_t>(static_cast<int16_t>(v)); }

// The 555 cases compare key and source after conversion, where green has lost its low bit. 0x0020
// is only that bit, so it becomes 0 and matches key 0. Likewise 0x0861 and key 0x0841 have green 3
// and 2, which both become 1, so the pixel is skipped.
TEST(BlitKernelsTest, PerPixelRules) {
  // Channels are scaled one by one and fractions dropped. White at alpha 128 over black gives red
  // 31 * 128 / 256 = 15, green 63 * 128 / 256 = 31 and blue 15, packed as 0x7BEF. For brightness
  // 64 is unity and 256 the ceiling: 0x0841 holds 1, 2, 1 and four times that is 4, 8, 4, or
  // 0x2104.
  struct Case {
    std::string name;
    Kernel kernel;
    // The spot merge doubles the source in 16 bits before a signed comparison. 0x4000 doubles to
    // -32768 and loses to 0, while -20000 doubles to -40000, wraps to 25536 and beats -30000.
    uint16_t src, dst, want;
  } cases[] = {
      {"keyed copies", Keyed(0), 0x1234, 0xAAAA, 0x1234},
      {"keyed skips the key", Keyed(0x1234), 0x1234, 0xAAAA, 0xAAAA},
      {"555 converts white", To555(0), 0xFFFF, 0, 0x7FFF},
      {"555 drops the low green bit", To555(0), 0x07E0, 0, 0x03E0},
      {"555 with key 0 skips 0x0020", To555(0), 0x0020, 0xAAAA, 0xAAAA},
      {"555 compares converted key", To555(0x0841), 0x0861, 0xAAAA, 0xAAAA},
      {"add red at max stays", Additive(0), 0xF800, 0xF800, 0xF800},
      {"add blue saturates", Additive(0), 0x0010, 0x0010, 0x001F},
      {"add green saturates", Additive(0), 0x0400, 0x0400, 0x07E0},
      {"add green carries nothing", Additive(0), 0x0020, 0x0020, 0x0040},
      {"add skips the key", Additive(0x0010), 0x0010, 0x0010, 0x0010},
      {"tint adds per channel", Tinted(0, 0x0010), 0x0010, 0xAAAA, 0x001F},
      {"tint keys the untinted source", Tinted(0x0010, 0x0001), 0x0010, 0xAAAA, 0xAAAA},
      {"alpha 128 white over black", Alpha(128, 0), 0xFFFF, 0x0000, 0x7BEF},
      {"alpha 256 gives the source", Alpha(256, 0), 0xFFFF, 0x0000, 0xFFFF},
      {"alpha 0 leaves the target", Alpha(0, 0), 0xFFFF, 0x1234, 0x1234},
      {"alpha 0x1000 acts as 256", Alpha(0x1000, 0), 0x5555, 0x1234, 0x5555},
      {"alpha skips the key", Alpha(256, 0x5555), 0x5555, 0x1234, 0x1234},
      {"bright 32 halves, dropping the fraction", Bright(32, 0), 0xFFFF, 0, 0x7BEF},
      {"bright 64 keeps", Bright(64, 0), 0x1234, 0, 0x1234},
      {"bright 0 writes black", Bright(0, 0), 0x1234, 0xAAAA, 0x0000},
      {"bright 128 doubles", Bright(128, 0), 0x0841, 0, 0x1082},
      {"bright 128 saturates", Bright(128, 0), 0xFFFF, 0, 0xFFFF},
      {"bright above 256 acts as 256", Bright(0xFFFF, 0), 0x0841, 0, 0x2104},
      {"bright skips the key", Bright(0, 0x1234), 0x1234, 0xAAAA, 0xAAAA},
      {"spot doubles over a dimmer target", Spot(), L(100), L(150), L(200)},
      {"spot loses to a brighter target", Spot(), L(50), L(150), L(150)},
      {"spot doubling of 0x4000 wraps and loses", Spot(), 0x4000, L(0), L(0)},
      {"spot doubling of negative values wraps", Spot(), L(-20000), L(-30000), L(25536)},
      {"max takes the larger", Max(), L(100), L(150), L(150)},
      {"max compares signed", Max(), L(-5), L(-10), L(-5)},
  };
  // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the case name
  // tells which rule broke.
  for (const auto& c : cases) {
    EXPECT_EQ(OnePixel(c.kernel, c.src, c.dst), c.want) << c.name;
  }
}

// The wide path works on blocks of pixels; every width must change exactly the
// rectangle's pixels and give the per-pixel result.
TEST(BlitKernelsTest, EveryWidthChangesExactlyItsPixels) {
  struct Case {
    std::string name;
    Kernel kernel;
  } cases[] = {
      {"keyed", Keyed(0x0003)},          {"555", To555(0x0003)},
      {"additive", Additive(0x0003)},    {"tinted", Tinted(0x0003, 0x0821)},
      {"alpha", Alpha(100, 0x0003)},     {"bright", Bright(80, 0x0003)},
      {"light spot", Spot()},            {"light max", Max()},
  };
  // The width has to stay at 64, because the wrappers pass a fixed pitch of 128 bytes.
  constexpr int kW = 64, kH = 3;
  std::vector<uint16_t> src(kW * kH);
  // The multiplication comes before the shift, and the cast keeps bits 7 to 22 of the product,
  // which spreads neighbouring indices over very different colours.
  for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
  // A step of 7 shares no factor with 8 or 16, so the key pixels fall on different positions from
  // one block to the next.
  for (size_t i = 0; i < src.size(); i += 7) src[i] = 0x0003;  // some key pixels
  for (const auto& c : cases) {
    // The widths sit just below, at and just above multiples of 16, so whole blocks and leftover
    // pixels both occur. The widest ends at column 3 + 40 = 43, inside the row.
    for (int w : {1, 3, 5, 15, 16, 17, 31, 33, 40}) {
      std::vector<uint16_t> dst(kW * kH, 0x5AA5);
      const int x = 3, y = 1;
      // Source columns start at 2 and target columns at 3, so a kernel that mixes up the two
      // offsets shows. Target row 0 stays outside the rectangle and must keep its background.
      c.kernel(src.data(), dst.data(), Rect{2, 0, 2 + w, 2}, x, y);
      for (int row = 0; row < kH; ++row) {
        for (int col = 0; col < kW; ++col) {
          const uint16_t got = dst[row * kW + col];
          const bool inside = row >= y && row < y + 2 && col >= x && col < x + w;
          // The expected value comes from running the same kernel on one pixel, so this test
          // relies on the per-pixel rules being checked separately. Target (3, 1), for example,
          // maps back to source index 2.
          const uint16_t want =
              inside ? OnePixel(c.kernel, src[(row - y) * kW + 2 + col - x], 0x5AA5) : 0x5AA5;
          ASSERT_EQ(got, want) << c.name << " width " << w << " at " << col << "," << row;
        }
      }
    }
  }
}

TEST(BlitKernelsTest, RectanglesUseTheirOwnPitches) {
  // A 3x2 rectangle from (2, 1) of a 6-wide source into (1, 2) of a 4-wide target.
  std::vector<uint16_t> src(6 * 3);
  // Each source pixel names its own index. The rectangle starts at index 1 * 6 + 2 = 8, hence 108,
  // and its second row one source pitch later at 14, hence 114.
  for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint16_t>(100 + i);
  std::vector<uint16_t> dst(4 * 4, 0);
  // Pitches are in bytes: 12 for six source pixels and 8 for four target pixels. The key 0xFFFF
  // does not occur in the source, so no pixel of the rectangle is skipped.
  BlitKeyed(src.data(), dst.data(), Rect{2, 1, 5, 3}, 1, 2, 0xFFFF, 12, 8);
  const std::vector<uint16_t> want = {0, 0,   0,   0,   0, 0,   0,   0,
                                      0, 108, 109, 110, 0, 114, 115, 116};
  EXPECT_EQ(dst, want);
}

// Covers zero width, zero height and both at once.
TEST(BlitKernelsTest, EmptyRectanglesDoNothing) {
  // The source value differs from the key 0xFFFF, so a kernel that drew anything would not be
  // hidden by the key test.
  uint16_t s = 1, d = 2;
  BlitKeyed(&s, &d, Rect{0, 0, 0, 1}, 0, 0, 0xFFFF, 2, 2);
  BlitAdditive(&s, &d, Rect{0, 0, 1, 0}, 0, 0, 0xFFFF, 2, 2);
  BlitChecker(&s, &d, Rect{0, 0, 0, 0}, 0, 0, 0xFFFF, 2, 2, 0);
  EXPECT_EQ(d, 2);
}

// With parity 0 the pixels whose column plus row is even are written, and with parity 1 the
// others. In the second row parity 0 therefore writes columns 1 and 3, the values 6 and 8.
TEST(BlitKernelsTest, CheckerWritesEverySecondPixel) {
  struct Case {
    int parity;
    std::vector<uint16_t> want;
  } cases[] = {
      {0, {1, 9, 3, 9, 9, 6, 9, 8}},
      {1, {9, 2, 9, 4, 5, 9, 7, 9}},
  };
  const std::vector<uint16_t> src = {1, 2, 3, 4, 5, 6, 7, 8};
  for (const auto& c : cases) {
    // The background 9 is absent from the source, so a 9 in the untinted result marks a pixel that
    // was left alone.
    std::vector<uint16_t> dst(8, 9);
    BlitChecker(src.data(), dst.data(), Rect{0, 0, 4, 2}, 0, 0, 0, 8, 8, c.parity);
    EXPECT_EQ(dst, c.want) << "parity " << c.parity;
    std::vector<uint16_t> tinted(8, 9);
    BlitCheckerTinted(src.data(), tinted.data(), Rect{0, 0, 4, 2}, 0, 0, 0, 0x0001, 8, 8,
                      c.parity);
    for (int i = 0; i < 8; ++i) {
      // The tint 0x0001 adds one to blue, but only where the untinted form wrote. A source of 3
      // becomes 4 and an untouched 9 stays 9.
      EXPECT_EQ(tinted[i], c.want[i] == 9 ? 9 : std::min<uint16_t>(31, c.want[i] + 1));
    }
  }
  // The key still applies to the candidates.
  std::vector<uint16_t> dst(8, 9);
  // Key 3 sits at index 2, which parity 0 would otherwise write, so that pixel keeps its 9.
  BlitChecker(src.data(), dst.data(), Rect{0, 0, 4, 2}, 0, 0, 3, 8, 8, 0);
  EXPECT_EQ(dst, (std::vector<uint16_t>{1, 9, 9, 9, 9, 6, 9, 8}));
}

// A light of 64 is unity, the product is cut to whole steps, and the ambient is added with each
// channel held at its maximum. Light is first limited to 0 to 1023: for 0x0841 at 2000, red is 1 *
// 1023 / 64 = 15 and green 2 * 1023 / 64 = 31, giving 0x7BEF. In the 555 form the ambient is
// converted too, so 0x0040 turns into 0x0020.
TEST(BlitKernelsTest, LightPass) {
  struct Case {
    std::string name;
    bool to555;
    uint16_t frame;
    int light;
    uint16_t ambient;
    uint16_t want;
  } cases[] = {
      {"64 without ambient copies", false, 0x1234, 64, 0, 0x1234},
      {"0 writes the ambient", false, 0x1234, 0, 0x0841, 0x0841},
      {"128 doubles", false, 0x0841, 128, 0, 0x1082},
      {"128 saturates", false, 0xFFFF, 128, 0, 0xFFFF},
      {"ambient saturates", false, 0xF800, 64, 0x0800, 0xF800},
      {"negative light is dark", false, 0xFFFF, -100, 0x0020, 0x0020},
      {"light above 1023 counts as 1023", false, 0x0841, 2000, 0, 0x7BEF},
      {"260 is the top of the normal range", false, 0x0841, 260, 0, 0x2104},
      {"555 at 64 converts", true, 0xFFFF, 64, 0, 0x7FFF},
      {"555 halves green", true, 0x07E0, 64, 0, 0x03E0},
      {"555 ambient green halved", true, 0, 64, 0x0040, 0x0020},
      {"555 at 0 writes the ambient", true, 0x1234, 0, 0xF81F, 0x7C1F},
  };
  // Frame and light rows are packed 800 to a row. Only the target has a pitch parameter.
  std::vector<uint16_t> frame(800 * 2);
  std::vector<int16_t> light(800 * 2);
  for (const auto& c : cases) {
    std::fill(frame.begin(), frame.end(), c.frame);
    std::fill(light.begin(), light.end(), static_cast<int16_t>(c.light));
    // Target rows 1700 bytes apart: the pitch is the target's own.
    std::vector<uint16_t> target(850 * 2, 0xBEEF);
    if (c.to555) {
      ApplyLightMap555(frame.data(), target.data(), light.data(), c.ambient, 2, 1700);
    } else {
      ApplyLightMap565(frame.data(), target.data(), light.data(), c.ambient, 2, 1700);
    }
    EXPECT_EQ(target[0], c.want) << c.name;
    EXPECT_EQ(target[799], c.want) << c.name;
    // A pitch of 1700 bytes is 850 pixels, so index 800 is the first of the 50 padding pixels and
    // must keep its fill. The second row starts at 850, not at 800.
    EXPECT_EQ(target[800], 0xBEEF) << c.name;
    EXPECT_EQ(target[850 + 799], c.want) << c.name;
  }
}

// For the value 7 the diagonal fill repeats 7, 3, 3, 0 along a row and moves it one pixel to the
// right on each following row. Only four rows are asked for, so the fifth must stay untouched.
TEST(BlitKernelsTest, Fills) {
  std::vector<uint16_t> buf(800 * 5, 0xEEEE);
  FillDiagonal800(buf.data(), 7, 4);
  const uint16_t* row0 = buf.data();
  const uint16_t* row1 = buf.data() + 800;
  const uint16_t* row3 = buf.data() + 2400;
  EXPECT_EQ(std::vector<uint16_t>(row0, row0 + 5), (std::vector<uint16_t>{7, 3, 3, 0, 7}));
  EXPECT_EQ(std::vector<uint16_t>(row1, row1 + 5), (std::vector<uint16_t>{0, 7, 3, 3, 0}));
  EXPECT_EQ(std::vector<uint16_t>(row3, row3 + 5), (std::vector<uint16_t>{3, 3, 0, 7, 3}));
  EXPECT_EQ(buf[800 * 4], 0xEEEE);

  // This overwrites the first two rows of the diagonal pattern. Pixel 1600 opens the third row,
  // where the pattern has moved by two, so it still reads 3.
  FillRows800(buf.data(), 64, 2);
  EXPECT_EQ(buf[0], 64);
  EXPECT_EQ(buf[1599], 64);
  EXPECT_EQ(buf[1600], 3);
}

}  // namespace

namespace {

// The wide forms this processor runs, plain C++ first: the reference.
std::vector<PixelKernelPath> KernelPaths() {
  // The order of this list matters: callers store the result of the first entry as their reference
  // before they compare.
  std::vector<PixelKernelPath> paths{PixelKernelPath::Plain};
  // The >= tests need the enumerators to rise from Plain through Sse2 to Avx2. A processor whose
  // best form is Avx2 then gets all three.
  if (BestPixelKernels() >= PixelKernelPath::Sse2) paths.push_back(PixelKernelPath::Sse2);
  if (BestPixelKernels() >= PixelKernelPath::Avx2) paths.push_back(PixelKernelPath::Avx2);
  return paths;
}

// The SSE2 and AVX2 forms against the plain C++ path: random pixels (every channel
// value, key pixels, saturation), every alpha, widths around the block size,
// and pictures drawn into themselves at small offsets, where the order of
// reads and writes shows.
TEST(BlitKernelsTest, WidePathMatchesThePlainPath) {
  struct Case {
    std::string name;
    // Only the tinted and alpha entries use the number. Alpha takes it modulo 300, so values from
    // 257 to 299, above full opacity, occur as well.
    std::function<Kernel(uint32_t)> kernel;  // from a random number
  } cases[] = {
      {"keyed", [](uint32_t) { return Keyed(0x0003); }},
      {"555", [](uint32_t) { return To555(0x0003); }},
      {"additive", [](uint32_t) { return Additive(0x0003); }},
      {"tinted", [](uint32_t v) { return Tinted(0x0003, static_cast<uint16_t>(v)); }},
      {"alpha", [](uint32_t v) { return Alpha(static_cast<uint16_t>(v % 300), 0x0003); }},
  };
  // The seed is fixed, so each run draws the same sequence and a reported round can be reproduced.
  std::mt19937 rng(81);
  const PixelKernelPath saved = PixelKernels;
  for (const auto& c : cases) {
    for (int round = 0; round < 300; ++round) {
      constexpr int kW = 64, kH = 4;
      // Holds two pictures one after the other: the first is the source, the second the target
      // when the blit does not draw into its own source.
      std::vector<uint16_t> pixels(kW * kH * 2);
      for (auto& p : pixels) p = rng() % 4 == 0 ? 0x0003 : static_cast<uint16_t>(rng());
      // Built once per round, outside the path loop, so that every path gets the same random tint
      // or alpha.
      const Kernel kernel = c.kernel(rng());
      // The bounds keep the rectangle inside a 64-pixel row: the source ends at 3 + 60 = 63 at
      // most and the target at 2 + 60 = 62.
      const int w = 1 + static_cast<int>(rng() % 60), left = static_cast<int>(rng() % 4);
      // Every third round source and target are the same picture, with the target one row lower
      // and moved sideways by -3 to 2 pixels. A path that reads pixels after they were overwritten
      // then differs from the plain one.
      const bool itself = round % 3 == 0;
      const int x = itself ? static_cast<int>(rng() % 3) : 1;
      std::vector<uint16_t> reference;
      for (PixelKernelPath path : KernelPaths()) {
        // Each path needs a fresh copy, because drawing a picture into itself destroys its source.
        std::vector<uint16_t> picture = pixels;
        PixelKernels = path;
        uint16_t* target = itself ? picture.data() : picture.data() + kW * kH;
        kernel(picture.data(), target, Rect{left, 0, left + w, kH - 1}, x, 1);
        // Restored before the assertion, since a failing ASSERT_EQ returns from the test at once
        // and would leave the other tests on this path.
        PixelKernels = saved;
        if (path == PixelKernelPath::Plain) reference = picture;
        ASSERT_EQ(picture, reference) << c.name << " path " << static_cast<int>(path) << " round " << round
                                      << " width " << w;
      }
    }
  }
}

// The light pass and the row fill, wide against plain, over light values
// from far below 0 to far above 1023 and every frame colour.
TEST(BlitKernelsTest, WideLightPassMatchesThePlainPath) {
  std::mt19937 rng(82);
  std::vector<uint16_t> frame(800 * 3);
  std::vector<int16_t> light(800 * 3);
  for (auto& p : frame) p = static_cast<uint16_t>(rng());
  // About a third of the values span the whole signed 16-bit range. The rest lie between 0 and
  // 1099, which crosses the limit at 1023.
  for (auto& l : light) l = static_cast<int16_t>(rng() % 3 == 0 ? rng() : rng() % 1100);
  const PixelKernelPath saved = PixelKernels;
  for (uint16_t ambient : {0x0000, 0x0841, 0xFFFF, 0x7BEF}) {
    for (bool as555 : {false, true}) {
      std::vector<uint16_t> reference;
      for (PixelKernelPath path : KernelPaths()) {
        PixelKernels = path;
        // Rows are 900 pixels apart, so the 100 pixels after each lit row are compared as well.
        std::vector<uint16_t> out(900 * 3, 0x1234);
        if (as555) ApplyLightMap555(frame.data(), out.data(), light.data(), ambient, 3, 1800);
        else ApplyLightMap565(frame.data(), out.data(), light.data(), ambient, 3, 1800);
        // Fills pixels 850 to 1649, starting in the padding of the first row and ending inside the
        // second. The comparison then covers the fill there and the light output around it. The
        // fill value changes with the ambient.
        FillRows800(out.data() + 850, static_cast<uint16_t>(ambient ^ 0x5A5A), 1);
        PixelKernels = saved;
        if (path == PixelKernelPath::Plain) reference = out;
        ASSERT_EQ(out, reference) << "ambient " << ambient << (as555 ? " as RGB555" : "") << " path "
                                  << static_cast<int>(path);
      }
    }
  }
}

// The light pass on spans of a row, with a light map and with one level,
// every path against the plain whole-row pass: spans at odd offsets and of
// odd widths (vector tails), every level from below 0 to past 1023 (all the
// scene's fills give, and the clamps on both sides), tints that saturate a
// channel and tints that do not.
// Nothing outside a span is written.
TEST(BlitKernelsTest, LightSpansMatchTheWholeRowPass) {
  std::mt19937 rng(83);
  std::vector<uint16_t> frame(800);
  std::vector<int16_t> light(800);
  for (auto& p : frame) p = static_cast<uint16_t>(rng());
  for (auto& l : light) l = static_cast<int16_t>(rng() % 3 == 0 ? rng() : rng() % 1100);
  // Adds the two ends of the int16_t range to the dense run of levels, where a wide form that
  // clamps too late could overflow.
  std::vector<int> levels{-32768, 32767};
  for (int v = -40; v <= 1100; ++v) levels.push_back(v);
  const PixelKernelPath saved = PixelKernels;
  const std::vector<PixelKernelPath> paths = KernelPaths();
  // Tints that leave every channel below its maximum at low levels, and ones
  // that reach it in one channel only.
  for (uint16_t ambient : {0x0000, 0x0841, 0xFFFF, 0x0020, 0x8000, 0x07C0, 0x001F}) {
    for (bool as555 : {false, true}) {
      // Lights the whole row with the plain form for a given map. Both the map spans and the
      // single-level spans take their expected pixels from here.
      auto whole = [&](const int16_t* l) {
        std::vector<uint16_t> out(800);
        PixelKernels = PixelKernelPath::Plain;
        if (as555) ApplyLightMap555(frame.data(), out.data(), l, ambient, 1, 1600);
        else ApplyLightMap565(frame.data(), out.data(), l, ambient, 1, 1600);
        PixelKernels = saved;
        return out;
      };
      // One span: [left, left + count) of the row through path.
      auto span = [&](PixelKernelPath path, int left, int count, const int16_t* l, int level) {
        std::vector<uint16_t> out(800, 0xBEEF);
        PixelKernels = path;
        const uint16_t* f = frame.data() + left;
        uint16_t* d = out.data() + left;
        if (l != nullptr && as555) LightSpan555(f, d, l + left, ambient, count);
        else if (l != nullptr) LightSpan565(f, d, l + left, ambient, count);
        else if (as555) LightLevelSpan555(f, d, static_cast<int16_t>(level), ambient, count);
        else LightLevelSpan565(f, d, static_cast<int16_t>(level), ambient, count);
        PixelKernels = saved;
        return out;
      };
      // The ASSERT inside returns only from this lambda, so the test goes on to the next span
      // after a mismatch. A count of 0 makes every pixel count as outside, which checks that
      // nothing is written.
      auto expectSpan = [&](const std::vector<uint16_t>& got, const std::vector<uint16_t>& want, int left, int count,
                            const std::string& what) {
        for (int i = 0; i < 800; ++i) {
          const bool inside = i >= left && i < left + count;
          ASSERT_EQ(got[static_cast<size_t>(i)], inside ? want[static_cast<size_t>(i)] : 0xBEEF)
              << what << " ambient " << ambient << (as555 ? " as RGB555" : "") << " pixel " << i;
        }
      };
      const std::vector<uint16_t> mapped = whole(light.data());
      for (int round = 0; round < 40; ++round) {
        const int left = static_cast<int>(rng() % 40), count = static_cast<int>(rng() % 90);
        for (PixelKernelPath path : paths)
          expectSpan(span(path, left, count, light.data(), 0), mapped, left, count,
                     "map span path " + std::to_string(static_cast<int>(path)));
      }
      for (int level : levels) {
        // A map filled with one level must light the row just as the single-level function does,
        // so the plain map pass serves as its reference.
        const std::vector<int16_t> flat(800, static_cast<int16_t>(level));
        const std::vector<uint16_t> want = whole(flat.data());
        // Levels divisible by 7 run to the end of the row, which tests long spans. The others stay
        // below 90 pixels to keep more than a thousand levels quick. left is declared first
        // because count uses it.
        const int left = static_cast<int>(rng() % 40), count = level % 7 == 0 ? 800 - left : static_cast<int>(rng() % 90);
        for (PixelKernelPath path : paths)
          expectSpan(span(path, left, count, nullptr, level), want, left, count,
                     "level " + std::to_string(level) + " path " + std::to_string(static_cast<int>(path)));
      }
    }
  }
}

// The rectangle fills write what the whole fills write there, and nothing
// else.
TEST(BlitKernelsTest, RectangleFillsMatchTheWholeFills) {
  // The rectangles include one of three pixels against the right edge, one of full width and one
  // only a pixel wide. Negative values are narrowed to 16 bits for the row fill but reach the
  // diagonal fill as int32_t.
  const struct {
    Rect r;
    int32_t v;
    bool diagonal;
  } cases[] = {
      {{3, 1, 37, 6}, 77, false}, {{0, 0, 800, 2}, -5, false}, {{797, 4, 800, 5}, 64, false},
      {{3, 1, 37, 6}, 77, true},  {{1, 2, 2, 7}, -9, true},    {{790, 0, 800, 8}, 131, true},
  };
  for (const auto& c : cases) {
    std::vector<uint16_t> whole(800 * 8), part(800 * 8, 0xEEEE);
    if (c.diagonal) FillDiagonal800(whole.data(), c.v, 8);
    else FillRows800(whole.data(), static_cast<uint16_t>(c.v), 8);
    // The diagonal pattern must be anchored to the picture and not to the rectangle's corner, as
    // the result is compared with the whole fill at the same coordinates.
    if (c.diagonal) FillDiagonalRect800(part.data(), c.v, c.r);
    else FillRect800(part.data(), static_cast<uint16_t>(c.v), c.r);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 800; ++x) {
        const size_t i = static_cast<size_t>(y * 800 + x);
        ASSERT_EQ(part[i], c.r.Contains(x, y) ? whole[i] : 0xEEEE) << c.v << (c.diagonal ? " diagonal" : "") << " at "
                                                                   << x << "," << y;
      }
  }
}

// Source patterns of a span: which of its pixels are 0 (the key).
enum class SpanHoles { None, EvenOffsets, OddOffsets, Every, FirstAndLast, Scattered };

// Returns the source pixel at offset i of a span of n pixels. For the offsets used here the colour
// stays between 0x8001 and 0x8001 + 40 * 37, so it cannot be 0 and be taken for a hole by
// accident.
uint16_t SpanSource(SpanHoles holes, int i, int n) {
  const uint16_t c = static_cast<uint16_t>(0x8001 + i * 37);
  switch (holes) {
    case SpanHoles::None: return c;
    case SpanHoles::EvenOffsets: return i % 2 == 0 ? 0 : c;
    case SpanHoles::OddOffsets: return i % 2 == 1 ? 0 : c;
    case SpanHoles::Every: return 0;
    case SpanHoles::FirstAndLast: return i == 0 || i == n - 1 ? 0 : c;
    // Two offsets in five are holes, and n shifts their places. For n = 5 offsets 0 and 3 are
    // holes, while 1, 2 and 4 are drawn.
    case SpanHoles::Scattered: return (i * 7 + n) % 5 < 2 ? 0 : c;
  }
  // Reached only if holes has a value that matches none of the enumerators.
  return c;
}

// Every span length the vectors of 8 and 16 meet (one short vector, two
// overlapping ones, whole ones between), at every start within a vector and
// cut on either side, the source drawn beyond the span too: on every path
// only the span's keyed pixels change, nothing before or after it.
TEST(BlitKernelsTest, KeyedSpansChangeExactlyTheirDrawnPixels) {
  // The furthest span ends at 16 + 41 = 57, which leaves 23 pixels after it to reveal a vector
  // that writes too far.
  constexpr int kW = 80;
  const PixelKernelPath saved = PixelKernels;
  for (PixelKernelPath path : KernelPaths())
    for (SpanHoles holes : {SpanHoles::None, SpanHoles::EvenOffsets, SpanHoles::OddOffsets, SpanHoles::Every,
                            SpanHoles::FirstAndLast, SpanHoles::Scattered})
      for (int n = 0; n <= 41; ++n)
        for (int first = 0; first < 17; ++first)
          for (int cut = 0; cut < 3; ++cut) {
            // A row drawn everywhere (0xDEAD) but the span's own pattern.
            std::vector<uint16_t> src(kW, 0xDEAD), dst(kW), want(kW);
            for (int i = 0; i < kW; ++i) dst[static_cast<size_t>(i)] = want[static_cast<size_t>(i)] = static_cast<uint16_t>(100 + i);
            // Cut 1 moves the left limit a third of the way into the span, and cut 2 drops its
            // last quarter. With first = 4 and n = 12 the limits are 8 on the left or 13 on the
            // right.
            const int left = cut == 1 ? first + n / 3 : 0, right = cut == 2 ? first + n - n / 4 : kW;
            for (int i = 0; i < n; ++i) {
              const int c = first + i;
              const uint16_t v = SpanSource(holes, i, n);
              src[static_cast<size_t>(c)] = v;
              if (v != 0 && c >= left && c < right) want[static_cast<size_t>(c)] = v;
            }
            // The end column is exclusive, so n = 0 gives an empty span.
            const PixelSpan span{static_cast<uint16_t>(first), static_cast<uint16_t>(first + n)};
            PixelKernels = path;
            // The last two arguments are the ends of the source and target buffers, one past the
            // final pixel. They tell a wide form how far a whole vector may reach.
            BlitKeyedSpans(src.data(), kW * 2, &span, 1, left, right, dst.data(), kW * 2, src.data() + kW,
                           dst.data() + kW);
            PixelKernels = saved;
            ASSERT_EQ(dst, want) << "path " << static_cast<int>(path) << " holes " << static_cast<int>(holes) << " n "
                                 << n << " first " << first << " cut " << cut;
          }
}

// Pixels placed so that they end where a page no process may read begins.
class GuardedPixels {
 public:
  explicit GuardedPixels(size_t n) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // Rounds the pixel bytes up to whole pages and adds the guard page. With 4096-byte pages, 24
    // pixels take 48 bytes, so 8192 are mapped and the pixels begin at offset 4048.
    bytes_ = (n * 2 + page - 1) / page * page + page;
    void* p = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // A constructor that throws does not lead to the destructor, and at this point there is no
    // mapping to release.
    if (p == MAP_FAILED) throw std::runtime_error("mmap");
    base_ = static_cast<char*>(p);
    mprotect(base_ + bytes_ - page, page, PROT_NONE);
    // Counts back from the guard page so that the last pixel touches it. The page boundary is
    // even, so the uint16_t alignment holds for any n.
    pixels_ = reinterpret_cast<uint16_t*>(base_ + bytes_ - page) - n;
  }
  ~GuardedPixels() { munmap(base_, bytes_); }
  // A copy would unmap the same pages a second time.
  GuardedPixels(const GuardedPixels&) = delete;
  GuardedPixels& operator=(const GuardedPixels&) = delete;
  uint16_t* data() { return pixels_; }

 private:
  char* base_ = nullptr;
  size_t bytes_ = 0;
  uint16_t* pixels_ = nullptr;
};

// A wide form copies a short span in a whole vector: at the end of the
// picture and of the target there is no room for one, and a vector read
// there would fault. Pictures of each narrow width whose last rows end
// there, spans of each length up to the row's end, the target's last row
// ending there too (its pitch wider than its pixels): the same pixels as the
// plain path, and no fault.
TEST(BlitKernelsTest, KeyedSpansNeverReadPastThePictureOrTheTarget) {
  const PixelKernelPath saved = PixelKernels;
  for (int w : {1, 5, 8, 9, 15, 16, 17, 31})
    for (int n = 1; n <= w; ++n) {
      constexpr int kH = 3, kTargetW = 40, kTargetPitch = 48;
      GuardedPixels src(static_cast<size_t>(w) * kH);
      // Every third pixel is the key. The others start at 0x4000, far above the target's own
      // values, so a drawn pixel cannot pass for an untouched one.
      for (int i = 0; i < w * kH; ++i) src.data()[i] = static_cast<uint16_t>(i % 3 == 0 ? 0 : 0x4000 + i);
      const PixelSpan spans[kH] = {{0, static_cast<uint16_t>(w)},
                                   {static_cast<uint16_t>(w - n), static_cast<uint16_t>(w)},
                                   {static_cast<uint16_t>(w - n), static_cast<uint16_t>(w)}};
      // The last row counts only its 40 pixels and not its padding: 48 * 2 + 40 = 136. That puts
      // the guard page right behind the last pixel drawn.
      const size_t targetPixels = static_cast<size_t>(kTargetPitch) * (kH - 1) + kTargetW;
      std::vector<uint16_t> reference;
      for (PixelKernelPath path : KernelPaths()) {
        GuardedPixels target(targetPixels);
        for (size_t i = 0; i < targetPixels; ++i) target.data()[i] = static_cast<uint16_t>(7 + i);
        // Drawn at the right edge of the target's rows.
        uint16_t* at = target.data() + (kTargetW - w);
        PixelKernels = path;
        // The limits 0 and w are relative to the shifted target pointer, while the target's end is
        // still that of the whole buffer.
        BlitKeyedSpans(src.data(), w * 2, spans, kH, 0, w, at, kTargetPitch * 2, src.data() + w * kH,
                       target.data() + targetPixels);
        PixelKernels = saved;
        // Copied into a vector because the guarded target is unmapped at the end of each pass, and
        // the reference has to outlive it.
        std::vector<uint16_t> got(target.data(), target.data() + targetPixels);
        if (path == PixelKernelPath::Plain) reference = got;
        ASSERT_EQ(got, reference) << "path " << static_cast<int>(path) << " width " << w << " n " << n;
      }
    }
}

}  // namespace
