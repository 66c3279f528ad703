#include "res/screen_cover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Text(const std::vector<Rect>& rects) {
  std::string s;
  for (const Rect& r : rects)
    s += std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + " ";
  return s;
}

std::string Text(const ScreenCover& c) {
  std::vector<Rect> rects;
  for (int i = 0; i < c.Count(); ++i) rects.push_back(c.Item(i));
  return Text(rects);
}

// Rectangles added to the cover: clipped to the screen, one inside another
// kept once, and a full cover keeping the larger rectangles (covering less,
// never more).
TEST(ScreenCoverTest, RectanglesAreClippedAndAFullCoverKeepsTheLargest) {
  ScreenCover c;
  c.AddRect(Rect{-10, 590, 20, 700});
  c.AddRect(Rect{800, 0, 900, 10});
  c.AddRect(Rect{5, 5, 5, 50});
  c.AddRect(Rect{0, 595, 10, 600});
  EXPECT_EQ(Text(c), "0,590-20,600 ");
  EXPECT_EQ(c.Area(), 200);
  EXPECT_TRUE(c.Covers(0, 599));
  EXPECT_FALSE(c.Covers(20, 599));
  EXPECT_FALSE(c.Covers(0, 589));
  // Overlapping rectangles count once in the area.
  c.AddRect(Rect{10, 580, 30, 600});
  EXPECT_EQ(c.Area(), 200 + 10 * 10 + 20 * 10);
  c.Clear();
  EXPECT_TRUE(c.Empty());
  for (int i = 0; i < ScreenCover::kMaxRects; ++i) c.AddRect(Rect{i * 20, 0, i * 20 + 10, 10 + i});
  c.AddRect(Rect{0, 100, 1, 101});  // smaller than all: dropped
  EXPECT_FALSE(c.Covers(0, 100));
  c.AddRect(Rect{0, 200, 100, 300});  // larger: takes the smallest's place
  EXPECT_TRUE(c.Covers(50, 250));
  EXPECT_FALSE(c.Covers(0, 5)) << "the smallest rectangle stays";
  EXPECT_TRUE(c.Covers(20, 5));
  EXPECT_EQ(c.Count(), ScreenCover::kMaxRects);
}

// A picture's runs: only pixels a keyed copy draws, only runs of the
// shortest kept length or more, rows with the same run joined; on RGB555
// the pixel that turns into the key colour ends a run too. Placed, they are
// clipped to the copy's part and the screen.
TEST(ScreenCoverTest, APicturesRunsAreItsLongRunsOfDrawnPixels) {
  const int w = 80;
  std::vector<uint16_t> px(static_cast<size_t>(w) * 6, 0x1234);
  px[10] = 0;                                                        // row 0: 10 | 69
  for (int x = 31; x < 80; ++x) px[static_cast<size_t>(w) + x] = 0;  // row 1: 31 left
  px[2 * w + 40] = 0x0020;                                           // rows 2, 3: whole on 565, 40 | 39 on 555
  px[3 * w + 40] = 0x0020;
  for (int x = 0; x < w; ++x) px[static_cast<size_t>(4 * w) + x] = x % 2 ? 0x0841 : 0;  // row 4: none
  const auto r565 = OpaqueRuns::Of(px.data(), w, 6, w, false);
  const auto r555 = OpaqueRuns::Of(px.data(), w, 6, w, true);
  EXPECT_EQ(Text(r565.rects), "11,0-80,1 0,2-80,4 0,5-80,6 ");
  EXPECT_EQ(Text(r555.rects), "11,0-80,1 0,2-40,4 41,2-80,4 0,5-80,6 ");
  ScreenCover c;
  c.AddRuns(r565, 760, 100, Rect{0, 0, 800, 600});
  EXPECT_EQ(Text(c), "771,100-800,101 760,102-800,104 760,105-800,106 ");
  c.Clear();
  c.AddRuns(r565, -5, -3, Rect{0, -2, 30, 600});
  EXPECT_EQ(Text(c), "0,0-30,1 0,2-30,3 ");
}

// The ground copy leaving the cover: every pixel is copied but for those of
// whole 16-pixel blocks the cover holds (joined across its rectangles),
// whichever rows and columns the rectangles take.
TEST(ScreenCoverTest, TheFrameCopyLeavesExactlyTheCoveredWholeBlocks) {
  const struct {
    const char* what;
    std::vector<Rect> cover;
  } cases[] = {
      {"nothing covered", {}},
      {"the panel's rows", {{0, 425, 800, 600}}},
      {"two rectangles meeting inside a block", {{0, 461, 162, 600}, {162, 461, 548, 600}}},
      {"parts of blocks only", {{1, 0, 15, 600}, {17, 3, 40, 4}}},
      {"the first and last rows and columns", {{0, 0, 800, 1}, {0, 599, 800, 600}, {0, 0, 16, 600}, {784, 0, 800, 600}}},
  };
  std::vector<uint16_t> src(800 * 600);
  for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint16_t>(i * 2654435761u >> 16 | 1);
  for (const auto& k : cases) {
    ScreenCover c;
    for (const Rect& r : k.cover) c.AddRect(r);
    std::vector<uint16_t> dst(800 * 600, 0);
    CopyFrameLeavingCover(dst.data(), src.data(), c);
    int64_t wrong = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        bool block = true;
        for (int b = x / 16 * 16; b < x / 16 * 16 + 16; ++b) block = block && c.Covers(b, y);
        const size_t i = static_cast<size_t>(y) * 800 + x;
        wrong += dst[i] != (block ? 0 : src[i]);
      }
    EXPECT_EQ(wrong, 0) << k.what;
  }
}

}  // namespace
