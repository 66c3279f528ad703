// The eight-bit frame picture: tint tables, full and 3/4 expansion, the
// checkerboard and the draws.
#include "chars/tsabmem8bit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/surface.h"
#include "res/blit_kernels.h"
#include "res/gk_memsur.h"
#include "res/hover_slot.h"

namespace {

constexpr uint16_t Rgb565(int r, int g, int b) { return static_cast<uint16_t>(r * 2048 + g * 32 + b); }

class FramePicture : public ::testing::Test {
 protected:
  FramePicture() {
    TintTables.Fill();
    pic.SetCapacity(700, 700);
    palette[1] = Rgb565(31, 63, 31);  // white: every tint shows it
    palette[2] = Rgb565(10, 20, 5);
  }
  // A w x h frame of index 1.
  std::vector<uint8_t> Solid(int w, int h) { return std::vector<uint8_t>(static_cast<size_t>(w) * h, 1); }
  int Visible() const {
    int n = 0;
    for (int y = 0; y < pic.Height; ++y)
      for (int x = 0; x < pic.Width; ++x) n += pic.Pixel(x, y) != 0;
    return n;
  }

  Tsabmem8bit pic;
  uint16_t palette[256] = {};
};

TEST(TintTables, ShadeByBrightness) {
  TintTables.Fill();
  // Table 21 puts 9R/7 in red, at most 31: R = L / 3 rounded.
  struct Case {
    int table;
    uint16_t colour;
    uint16_t expected;
  } cases[] = {
      {21, Rgb565(31, 20, 31) /* L = 72: R = 24, G = 49 */, Rgb565(30, 21, 20)},
      {21, Rgb565(31, 26, 31) /* L = 75: R = 25, G = 51 */, Rgb565(31, 21, 21)},
      {1, 0x0000, 0},                         // black stays transparent
      {1, Rgb565(1, 0, 0), 0},                // L = 1: R rounds to 0
      {1, Rgb565(0, 0, 2), Rgb565(1, 0, 0)},  // L = 2: R rounds up to 1
      {2, Rgb565(31, 63, 31), Rgb565(0, 63, 0)},
      {3, Rgb565(31, 63, 31), Rgb565(0, 42, 31)},
      {9, Rgb565(31, 63, 31), Rgb565(31, 42, 0)},
      {13, Rgb565(31, 63, 31), 0},  // not filled
      {29, Rgb565(31, 63, 31), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TintTables.Table(c.table)[c.colour], c.expected) << "table " << c.table << " colour " << c.colour;
    EXPECT_EQ(TintTableSet::Compute(c.table, c.colour), c.expected);
  }
  for (int colour = 0; colour < 65536; colour += 97)
    EXPECT_EQ(TintTables.Table(6)[colour], TintTables.Table(28)[colour]);
  EXPECT_EQ(TintTables.Table(0), nullptr);
  EXPECT_EQ(TintTables.Table(41), nullptr);
}

TEST_F(FramePicture, TintNumbersAtBothSizes) {
  const std::vector<uint8_t> f = Solid(8, 8);
  const uint16_t white = palette[1];
  struct Case {
    int tint;
    bool small;
    bool checker;      // every second pixel transparent
    uint16_t visible;  // the colour of the others (0: nothing visible)
  } cases[] = {
      {0, false, false, white},
      {10, false, true, white},
      {10, true, true, white},
      {13, false, true, TintTables.Table(3)[white]},
      {13, true, false, 0},  // table 13 holds only 0
      {35, false, true, TintTables.Table(25)[white]},
      {21, false, false, TintTables.Table(21)[white]},
      {21, true, false, TintTables.Table(21)[white]},
      {40, false, true, 0},  // table 20
      {41, true, false, 0},  // beyond the tables: nothing
      {-1, false, false, 0},
  };
  for (const Case& c : cases) {
    if (c.small)
      pic.ExpandSmall(0, 0, c.tint, palette, f.data(), 8, 8, 0);
    else
      pic.Expand(0, 0, c.tint, palette, f.data(), 8, 8, 0);
    const int area = c.small ? 36 : 64;
    const int expectVisible = c.visible == 0 ? 0 : c.checker ? area / 2 : area;
    EXPECT_EQ(Visible(), expectVisible) << "tint " << c.tint << (c.small ? " small" : "");
    if (c.visible != 0) {
      const uint16_t p = pic.Pixel(0, 0) != 0 ? pic.Pixel(0, 0) : pic.Pixel(1, 0);
      EXPECT_EQ(p, c.visible) << "tint " << c.tint;
    }
  }
}

TEST_F(FramePicture, ThreeQuarterSizeDropsEveryFourthRowAndColumn) {
  struct Case {
    int w, h, outW, outH;
  } cases[] = {{5, 5, 3, 3}, {4, 8, 3, 6}, {1, 4, 0, 3}, {8, 1, 6, 0}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    const std::vector<uint8_t> f = Solid(c.w, c.h);
    pic.ExpandSmall(0, 0, 0, palette, f.data(), c.h, c.w, 0);
    EXPECT_EQ(pic.Width, c.outW) << c.w;
    EXPECT_EQ(pic.Height, c.outH) << c.h;
  }
  // The kept pixels are source columns 1, 2, 3, 5 ...
  std::vector<uint8_t> f(6, 1);
  f[4] = 2;  // column 4 dropped
  f[5] = 2;  // column 5 kept
  pic.ExpandSmall(0, 0, 0, palette, f.data(), 1, 6, 0);
  EXPECT_EQ(pic.Height, 0);
  std::vector<uint8_t> g(12, 1);
  g[6 + 4] = 2;
  g[6 + 5] = 2;
  pic.ExpandSmall(0, 0, 0, palette, g.data(), 2, 6, 0);
  ASSERT_EQ(pic.Width, 4);
  EXPECT_EQ(pic.Pixel(2, 0), palette[1]);
  EXPECT_EQ(pic.Pixel(3, 0), palette[2]);
}

TEST_F(FramePicture, CheckerboardPhaseFollowsThePosition) {
  const std::vector<uint8_t> f = Solid(4, 4);
  pic.Expand(10, 3, 0, palette, f.data(), 4, 4, 1);
  std::vector<uint16_t> first(pic.Pixels(), pic.Pixels() + 16);
  pic.Expand(11, 3, 0, palette, f.data(), 4, 4, 1);
  for (int i = 0; i < 16; ++i) EXPECT_NE(first[static_cast<size_t>(i)] == 0, pic.Pixels()[i] == 0) << i;
  // Negative positions keep the same rule.
  pic.Expand(-3, 0, 0, palette, f.data(), 4, 4, 1);
  EXPECT_EQ(pic.Pixel(0, 0) == 0, ((-3) & 1) == 0);
}

TEST_F(FramePicture, RefusesFramesBeyondItsCapacity) {
  Tsabmem8bit small;
  small.SetCapacity(4, 4);
  const std::vector<uint8_t> f = Solid(5, 4);
  small.Expand(0, 0, 0, palette, f.data(), 4, 5, 0);
  EXPECT_EQ(small.Width, 0);
  small.SetCapacity(4, 4);  // the same size keeps the buffer
  EXPECT_EQ(small.BufferSize, 4 * 4 * 2 + 8);
}

TEST_F(FramePicture, DrawsKeyedAndMakesTheOwnerHovered) {
  std::vector<uint8_t> f = Solid(3, 3);
  f[4] = 0;  // a transparent centre (palette index 0 is black)
  pic.Expand(0, 0, 0, palette, f.data(), 3, 3, 0);
  Tgk_PlainPic target;
  target.SetSize(10, 10);
  std::fill(target.Pixels, target.Pixels + 100, uint16_t{7});
  HoverObject owner;
  GameHover.hovered = nullptr;
  SpriteMouseX = 5;
  SpriteMouseY = 5;  // the transparent centre
  pic.DrawTo(4, 4, target, 1, &owner);
  EXPECT_EQ(target.Pixels[5 * 10 + 5], 7);
  EXPECT_EQ(target.Pixels[4 * 10 + 4], palette[1]);
  EXPECT_EQ(GameHover.hovered, nullptr);
  SpriteMouseX = 4;
  pic.DrawTo(4, 4, target, 1, &owner);
  EXPECT_EQ(GameHover.hovered, &owner);
  GameHover.hovered = nullptr;
  SpriteMouseX = SpriteMouseY = -1000000;

  Surface bitmap(3, 3);
  bitmap.Fill(9);
  pic.CopyToBitmap(bitmap, 1);
  EXPECT_EQ(bitmap.Pixel(1, 1), 9);
  EXPECT_EQ(bitmap.Pixel(0, 0), palette[1]);
  pic.CopyToBitmap(bitmap, 0);
  EXPECT_EQ(bitmap.Pixel(1, 1), 0);
}

// The kept 3/4 copies are drawn span by span: the pixels and the hovered
// owner must be those of the expanded frame drawn whole, wherever it lies on
// the target (clipped on each side, or outside), in both phases of the
// checkerboard and with each form of the span copy.
TEST_F(FramePicture, KeptCopiesDrawTheSamePixelsAsTheExpandedFrame) {
  // A 29 x 11 frame with transparent margins of uneven width, holes that
  // leave runs of every length the copy steps by, and an empty row, in two
  // colours.
  const int fw = 29, fh = 11;
  std::vector<uint8_t> f(static_cast<size_t>(fw) * fh, 0);
  for (int y = 0; y < fh; ++y)
    for (int x = 2 + y % 3; x < fw - 1 - y % 4; ++x) f[static_cast<size_t>(y * fw + x)] = static_cast<uint8_t>(1 + (x + y) % 2);
  for (int x = 0; x < fw; ++x) f[static_cast<size_t>(5 * fw + x)] = 0;
  f[static_cast<size_t>(2 * fw + 6)] = 0;
  for (int x : {7, 9, 11, 14, 18, 23}) f[static_cast<size_t>(3 * fw + x)] = 0;
  for (int x : {10, 13, 15}) f[static_cast<size_t>(7 * fw + x)] = 0;
  const struct {
    int x, y;
    uint8_t checker;
  } places[] = {{10, 10, 0}, {10, 10, 1}, {11, 10, 1}, {-4, 3, 0}, {-5, 2, 1}, {30, 35, 1},
                {3, -6, 0},  {27, 5, 0},  {5, 33, 1}, {-20, 5, 0}, {5, 45, 1}};
  const PixelKernelPath saved = PixelKernels;
  for (PixelKernelPath path : {PixelKernelPath::Plain, PixelKernelPath::Sse2, PixelKernelPath::Avx2}) {
    if (path > BestPixelKernels()) continue;
    for (const auto& p : places) {
      pic.ExpandSmall(p.x, p.y, 0, palette, f.data(), fh, fw, p.checker);
      const int w = pic.Width, h = pic.Height;
      ASSERT_GT(w, 0);
      const std::vector<uint16_t> kept(pic.Pixels(), pic.Pixels() + static_cast<size_t>(w) * h);
      std::vector<PixelSpan> rows(static_cast<size_t>(h));
      Tsabmem8bit::RowSpans(kept.data(), w, h, rows.data());
      Tgk_PlainPic whole, spanned;
      whole.SetSize(40, 40);
      spanned.SetSize(40, 40);
      for (int i = 0; i < 1600; ++i) whole.Pixels[i] = spanned.Pixels[i] = static_cast<uint16_t>(100 + i);
      // The mouse over every pixel of the target in turn: the same owner
      // answer both ways.
      PixelKernels = path;
      for (int my = 0; my < 40; my += 3)
        for (int mx = 0; mx < 40; mx += 2) {
          SpriteMouseX = mx;
          SpriteMouseY = my;
          HoverObject owner;
          GameHover.hovered = nullptr;
          pic.DrawTo(p.x, p.y, whole, 1, &owner);
          const bool hoveredWhole = GameHover.hovered == &owner;
          GameHover.hovered = nullptr;
          Tsabmem8bit::DrawKept(kept.data(), rows.data(), w, h, p.x, p.y, spanned, &owner);
          EXPECT_EQ(GameHover.hovered == &owner, hoveredWhole) << p.x << "," << p.y << " mouse " << mx << "," << my;
        }
      PixelKernels = saved;
      GameHover.hovered = nullptr;
      SpriteMouseX = SpriteMouseY = -1000000;
      EXPECT_TRUE(std::equal(whole.Pixels, whole.Pixels + 1600, spanned.Pixels))
          << p.x << "," << p.y << " path " << static_cast<int>(path);
    }
  }
  // Spans: from the first to the end drawn column of each row, holes and
  // all; none for an empty row.
  const uint16_t px[] = {5, 5, 5, 0, 5, 5, 5, 5, 5,   // two runs of 3 and 5
                         0, 0, 0, 0, 0, 0, 0, 0, 0,   // empty
                         5, 0, 5, 0, 5, 0, 5, 0, 5,   // checkerboard
                         5, 5, 5, 5, 5, 5, 5, 5, 5,   // whole
                         0, 5, 0, 0, 0, 0, 0, 5, 0,   // two lone pixels inside margins
                         0, 0, 0, 0, 0, 0, 0, 0, 5};  // the last column alone
  PixelSpan got[6];
  Tsabmem8bit::RowSpans(px, 9, 6, got);
  const PixelSpan want[] = {{0, 9}, {0, 0}, {0, 9}, {0, 9}, {1, 8}, {8, 9}};
  for (int r = 0; r < 6; ++r) {
    EXPECT_EQ(got[r].First, want[r].First) << r;
    EXPECT_EQ(got[r].End, want[r].End) << r;
  }
}

}  // namespace
