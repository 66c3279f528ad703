/*
 * Checks the 16-bit surface and its clipping against small pictures worked out by hand or by a
 * plain per-pixel formula. Rectangles exclude their right and bottom edges throughout, and
 * coordinates near INT_MIN and INT_MAX appear in many tables to catch arithmetic that overflows.
 * Drawing tests compare whole targets, untouched pixels included, so a spill outside the clipped
 * area fails as surely as a missing pixel.
 */
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// A surface whose pixel at (x, y) is 1 + x + 16 * y: every pixel differs and none is the key.
Surface Numbered(int w, int h) {
  Surface s(w, h);
  // Rows are 16 apart, so the values stay distinct up to a width of 16. In a 4 by 4 surface the
  // last pixel is 1 + 3 + 48 = 52.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.SetPixel(x, y, static_cast<uint16_t>(1 + x + 16 * y));
  return s;
}

// The pixels of the surface, row by row, for comparing small pictures whole.
std::vector<std::vector<uint16_t>> Pixels(const Surface& s) {
  std::vector<std::vector<uint16_t>> rows;
  for (int y = 0; y < s.Height(); ++y) {
    std::vector<uint16_t> row;
    for (int x = 0; x < s.Width(); ++x) row.push_back(s.Pixel(x, y));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

TEST(RectTest, Intersect) {
  // An intersection with nothing in it is expected to compare equal to Rect{}, whether the inputs
  // touch, lie apart or have no width.
  struct Case {
    Rect a, b, want;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}},
      {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {}},   // touching edges do not overlap
      {{0, 0, 10, 10}, {20, 20, 30, 30}, {}},  // apart
      {{0, 0, 10, 10}, {5, 5, 5, 8}, {}},      // zero width
      {{-5, -5, 5, 5}, {0, 0, 10, 10}, {0, 0, 5, 5}},
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {1, 2, 3, 4}, {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.Intersect(c.b), c.want);
    // Swapping the operands must not change the result.
    EXPECT_EQ(c.b.Intersect(c.a), c.want);
  }
}

TEST(SurfaceTest, ConstructionSizesAndStartsBlack) {
  struct Case {
    // A negative side becomes 0 by itself and leaves the other side alone: (-3, 2) gives a surface
    // 0 wide and 2 high.
    int w, h, wantW, wantH;
  } cases[] = {{4, 3, 4, 3}, {0, 5, 0, 5}, {-3, 2, 0, 2}, {2, -1, 2, 0}, {800, 600, 800, 600}};
  for (const auto& c : cases) {
    Surface s(c.w, c.h);
    EXPECT_EQ(s.Width(), c.wantW);
    EXPECT_EQ(s.Height(), c.wantH);
    // The pitch counts pixels and may be larger than the width; in bytes it doubles, as a pixel
    // takes two.
    EXPECT_GE(s.Pitch(), s.Width());
    EXPECT_EQ(s.PitchBytes(), s.Pitch() * 2);
    EXPECT_EQ(s.Bounds(), (Rect{0, 0, c.wantW, c.wantH}));
    // The large steps sample the 800 by 600 surface at 7 rows by 9 columns, 63 pixels instead of
    // 480000; the small surfaces are checked at (0, 0) if they have any pixel.
    for (int y = 0; y < s.Height(); y += 97)
      for (int x = 0; x < s.Width(); x += 89) EXPECT_EQ(s.Pixel(x, y), 0);
  }
}

TEST(SurfaceTest, PixelAccessOutsideIsHarmless) {
  Surface s(3, 2);
  struct Case {
    int x, y;
    bool inside;
  } cases[] = {{0, 0, true}, {2, 1, true}, {3, 0, false}, {0, 2, false}, {-1, 0, false},
               {0, -1, false}, {INT_MAX, INT_MAX, false}, {INT_MIN, 0, false}};
  for (const auto& c : cases) {
    // Clearing first means that a value read back can come from this round's write alone.
    s.Fill(0);
    s.SetPixel(c.x, c.y, 0x1234);
    // An outside pixel reads as 0, so a dropped write shows as 0 here.
    EXPECT_EQ(s.Pixel(c.x, c.y), c.inside ? 0x1234 : 0) << c.x << "," << c.y;
  }
  // A write outside changes nothing inside.
  s.Fill(7);
  // Without a bounds check and with a pitch of 3, (3, 0) would land on (0, 1), and (-1, 1) on (2,
  // 0); the loop below would find a 9 there.
  s.SetPixel(3, 0, 9);
  s.SetPixel(-1, 1, 9);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(s.Pixel(x, y), 7);
}

TEST(SurfaceTest, RowsFollowThePitch) {
  Surface s(5, 3);
  s.Row(2)[4] = 0xBEEF;
  EXPECT_EQ(s.Pixel(4, 2), 0xBEEF);
  uint16_t* p = s.Lock();
  EXPECT_TRUE(s.Locked());
  // Rows in the locked memory are a pitch apart, so the index uses Pitch() and not the width of 5.
  p[1 * s.Pitch() + 3] = 0x55;
  s.Unlock();
  EXPECT_FALSE(s.Locked());
  s.Unlock();  // an extra unlock does not underflow
  EXPECT_FALSE(s.Locked());
  EXPECT_EQ(s.Pixel(3, 1), 0x55);
}

TEST(SurfaceTest, FillRectIsClipped) {
  // A rectangle with crossed edges, such as {3, 2, 1, 1}, fills nothing; its edges are not swapped
  // into order.
  struct Case {
    const char* name;
    Rect r;
    Rect want;  // the part that is filled
  } cases[] = {
      {"inside", {1, 1, 3, 2}, {1, 1, 3, 2}},
      {"over the top-left", {-5, -5, 2, 2}, {0, 0, 2, 2}},
      {"over the bottom-right", {3, 2, 99, 99}, {3, 2, 4, 3}},
      {"all", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 4, 3}},
      {"outside", {10, 10, 20, 20}, {}},
      {"inverted", {3, 2, 1, 1}, {}},
  };
  for (const auto& c : cases) {
    Surface s(4, 3);
    s.FillRect(c.r, 0xF800);
    // The loop visits the full surface and lets Contains decide, so an empty expected rectangle
    // demands that no pixel was touched.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x)
        EXPECT_EQ(s.Pixel(x, y), c.want.Contains(x, y) ? 0xF800 : 0) << c.name << " " << x << "," << y;
  }
}

TEST(SurfaceTest, LinesLeaveOutTheirEndAndAreClipped) {
  struct Case {
    const char* name;
    bool horizontal;
    // For a horizontal line "at" is the row, for a vertical one the column. The start is painted
    // and the end is not, in either direction: 1 to 3 paints 1 and 2, while 3 to 0 paints 3, 2 and
    // 1, hence the rectangle from 1 up to 4. Equal ends paint nothing.
    int at, from, to;
    Rect want;
  } cases[] = {
      {"across", true, 1, 1, 3, {1, 1, 3, 2}},
      {"backwards", true, 2, 3, 0, {1, 2, 4, 3}},
      {"over both ends", true, 0, -9, 99, {0, 0, 4, 1}},
      {"below", true, 3, 0, 4, {}},
      {"far off", true, INT_MAX, INT_MIN, INT_MAX, {}},
      {"down", false, 3, 0, 2, {3, 0, 4, 2}},
      {"left of it", false, -1, 0, 3, {}},
      {"far down", false, INT_MIN, INT_MIN, INT_MAX, {}},
      {"one point", false, 2, 1, 1, {}},
  };
  for (const auto& c : cases) {
    Surface s(4, 3);
    if (c.horizontal)
      s.HorizontalLine(c.from, c.to, c.at, 0x07E0);
    else
      s.VerticalLine(c.at, c.from, c.to, 0x07E0);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x)
        EXPECT_EQ(s.Pixel(x, y), c.want.Contains(x, y) ? 0x07E0 : 0) << c.name << " " << x << "," << y;
  }
}

TEST(SurfaceTest, BlitClipsToBothSurfaces) {
  struct Case {
    const char* name;
    // This is where the source rectangle's top-left corner lands, even if that corner lies outside
    // the source. With {-2, -2, 10, 10} at (0, 0), source pixel (0, 0) therefore shows up at (2,
    // 2).
    int x, y;
    Rect srcRect;
  } cases[] = {
      {"whole source inside", 1, 1, {0, 0, 4, 4}},
      {"part of source", 2, 3, {1, 1, 3, 2}},
      {"destination off the top-left", -2, -1, {0, 0, 4, 4}},
      {"destination off the bottom-right", 5, 6, {0, 0, 4, 4}},
      {"source rect larger than source", 0, 0, {-2, -2, 10, 10}},
      {"source rect off the source", 0, 0, {5, 5, 9, 9}},
      {"far outside", INT_MAX - 1, INT_MIN + 1, {0, 0, 4, 4}},
      {"huge source rect", 0, 0, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
      {"empty source rect", 1, 1, {2, 2, 2, 4}},
  };
  const Surface src = Numbered(4, 4);
  for (const auto& c : cases) {
    Surface dst(7, 8);
    dst.Blit(c.x, c.y, src, c.srcRect, false);
    // Each destination pixel shows the source pixel that maps onto it, when
    // that pixel is inside both the source rect and the source surface.
    for (int y = 0; y < dst.Height(); ++y) {
      for (int x = 0; x < dst.Width(); ++x) {
        // The sum needs 64 bits: in the "far outside" case row 1 gives 1 - (INT_MIN + 1) =
        // 2147483648, one more than an int holds.
        const int64_t sx = static_cast<int64_t>(x) - c.x + c.srcRect.left;
        const int64_t sy = static_cast<int64_t>(y) - c.y + c.srcRect.top;
        const bool mapped = sx >= c.srcRect.left && sx < c.srcRect.right && sy >= c.srcRect.top &&
                            sy < c.srcRect.bottom && sx >= 0 && sy >= 0 && sx < 4 && sy < 4;
        // The casts back to int happen just for mapped pixels, whose coordinates are known to be 0
        // to 3. In "part of source" the target (2, 3) maps to source (1, 1), value 1 + 1 + 16 =
        // 18.
        const uint16_t want = mapped ? src.Pixel(static_cast<int>(sx), static_cast<int>(sy)) : 0;
        ASSERT_EQ(dst.Pixel(x, y), want) << c.name << " at " << x << "," << y;
      }
    }
  }
}

TEST(SurfaceTest, KeyedBlitSkipsTheKeyColour) {
  Surface src(3, 1);
  src.SetPixel(0, 0, 0x0841);  // "black" that is not the key
  src.SetPixel(1, 0, Surface::kKeyColor);
  src.SetPixel(2, 0, 0xFFFF);
  struct Case {
    bool keyed;
    std::vector<uint16_t> want;
  } cases[] = {{true, {0x0841, 0x1111, 0xFFFF}}, {false, {0x0841, 0x0000, 0xFFFF}}};
  for (const auto& c : cases) {
    Surface dst(3, 1);
    // The background differs from the key colour, so a skipped pixel (0x1111) can be told from a
    // copied key (0x0000).
    dst.Fill(0x1111);
    dst.Blit(0, 0, src, src.Bounds(), c.keyed);
    EXPECT_EQ(Pixels(dst)[0], c.want) << c.keyed;
  }
}

TEST(SurfaceTest, KeyedBlitOfLongRowsMatchesPixelByPixel) {
  // Rows long enough to be copied several pixels at a time, with the key and
  // the values next to it (1, 0x8000, 0xFFFF) in every position of a group.
  const uint16_t values[] = {0, 1, 0x8000, 0xFFFF, 0, 0, 0x7FFF, 0x0841, 0, 2, 0, 0x8001, 0};
  // Widths up to 40 take every step size in one row: 16, 8, 4 and 1.
  for (int width = 1; width <= 40; ++width) {
    // The table has 13 entries, so over the 13 offsets each x gets each entry once.
    for (int offset = 0; offset < 13; ++offset) {
      Surface src(width, 1);
      for (int x = 0; x < width; ++x) src.SetPixel(x, 0, values[(x + offset) % 13]);
      Surface dst(width, 1);
      dst.Fill(0x5555);
      dst.Blit(0, 0, src, src.Bounds(), true);
      for (int x = 0; x < width; ++x) {
        const uint16_t v = src.Pixel(x, 0);
        ASSERT_EQ(dst.Pixel(x, 0), v == Surface::kKeyColor ? 0x5555 : v)
            << "width " << width << " offset " << offset << " x " << x;
      }
    }
  }
}

TEST(SurfaceTest, KeyedBlitOfSheetPiecesChangesOnlyTheirOpaquePixels) {
  // Pieces of a sheet (spark cells, icons, panels) of every width up to two
  // and a half vector steps, drawn into a larger target at places that clip
  // them on every side: each target pixel is the piece's where the piece has
  // a pixel that is not the key, and untouched elsewhere, right and left of
  // each row and on the rows around it too.
  const uint16_t values[] = {0, 1, 0x8000, 0xFFFF, 0, 0, 0x7FFF, 0x0841, 0, 2, 0, 0x8001, 0};
  Surface sheet(60, 7);
  // A step of 5 shares no factor with 13, so 13 neighbouring pixels run through the whole table,
  // and the next row starts 3 entries further on.
  for (int y = 0; y < sheet.Height(); ++y)
    for (int x = 0; x < sheet.Width(); ++x) sheet.SetPixel(x, y, values[(x * 5 + y * 3) % 13]);
  // In a 52 by 11 target, pieces 5 rows high fit whole at the first two places. The third cuts off
  // the left and the top, the fourth cuts pieces wider than 34 on the right, and the last leaves
  // at most 8 columns and 2 rows visible.
  const int places[][2] = {{3, 2}, {0, 0}, {-2, -1}, {18, 6}, {44, 9}};
  for (int width = 1; width <= 40; ++width) {
    for (int left = 0; left + width <= sheet.Width(); left += 7) {
      // The cell takes rows 1 to 5 of a sheet with 7, so there are sheet rows above and below it
      // that must not leak into the target.
      const Rect cell{left, 1, left + width, 6};
      for (const auto& place : places) {
        Surface dst(52, 11);
        // The background value is unique per pixel, since x stays below 64, and it runs from
        // 0x4000 to 0x42B3, which meets none of the table's values. A pixel that was moved or
        // overwritten therefore shows.
        for (int y = 0; y < dst.Height(); ++y)
          for (int x = 0; x < dst.Width(); ++x) dst.SetPixel(x, y, static_cast<uint16_t>(0x4000 + x + 64 * y));
        dst.Blit(place[0], place[1], sheet, cell, true);
        for (int y = 0; y < dst.Height(); ++y) {
          for (int x = 0; x < dst.Width(); ++x) {
            const int sx = x - place[0] + cell.left, sy = y - place[1] + cell.top;
            const bool inside = sx >= cell.left && sx < cell.right && sy >= cell.top && sy < cell.bottom;
            // Pixels outside the cell are treated as key pixels, so both reasons for leaving the
            // background go through the one comparison below.
            const uint16_t v = inside ? sheet.Pixel(sx, sy) : Surface::kKeyColor;
            const uint16_t want = v != Surface::kKeyColor ? v : static_cast<uint16_t>(0x4000 + x + 64 * y);
            ASSERT_EQ(dst.Pixel(x, y), want) << "width " << width << " left " << left << " at " << place[0] << ","
                                             << place[1] << " pixel " << x << "," << y;
          }
        }
      }
    }
  }
}

TEST(SurfaceTest, StretchBlitRepeatsRowsAndSkipsRowsOutside) {
  Surface src(2, 3);
  // The rows become 10 11, 20 21 and 30 31; the pixel holding 21 is then turned into the key.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 2; ++x) src.SetPixel(x, y, static_cast<uint16_t>(10 * (y + 1) + x));
  src.SetPixel(1, 1, Surface::kKeyColor);
  struct Case {
    const char* name;
    // Two source rows stretch over six target rows, three for each. With {0, -1, 2, 1} the first
    // three fall on row -1, which does not exist, and keep the background 9; the rest repeat row
    // 0.
    Rect srcRect;
    bool keyed;
    std::vector<std::vector<uint16_t>> want;  // 2x6 destination, background 9
  } cases[] = {
      {"tripled rows", {0, 0, 2, 2}, false, {{10, 11}, {10, 11}, {10, 11}, {20, 0}, {20, 0}, {20, 0}}},
      {"tripled rows keyed", {0, 0, 2, 2}, true, {{10, 11}, {10, 11}, {10, 11}, {20, 9}, {20, 9}, {20, 9}}},
      {"rows above the source are skipped", {0, -1, 2, 1}, false,
       {{9, 9}, {9, 9}, {9, 9}, {10, 11}, {10, 11}, {10, 11}}},
      {"rows below the source are skipped", {0, 2, 2, 4}, false,
       {{30, 31}, {30, 31}, {30, 31}, {9, 9}, {9, 9}, {9, 9}}},
  };
  for (const auto& c : cases) {
    Surface dst(2, 6);
    dst.Fill(9);
    dst.StretchBlit(dst.Bounds(), src, c.srcRect, c.keyed);
    EXPECT_EQ(Pixels(dst), c.want) << c.name;
  }
}

TEST(SurfaceTest, BlitOntoItselfHandlesOverlap) {
  struct Case {
    // The cases shift right, left and down by one. In the first, the row 1 2 3 4 has to become 1 1
    // 2 3; copying forward one pixel at a time would smear it to 1 1 1 1.
    int x, y;
    Rect srcRect;
  } cases[] = {{1, 0, {0, 0, 3, 1}}, {0, 0, {1, 0, 4, 1}}, {0, 1, {0, 0, 4, 2}}};
  for (const auto& c : cases) {
    Surface s = Numbered(4, 3);
    const Surface before = s;
    s.Blit(c.x, c.y, s, c.srcRect, false);
    // The expected picture comes from the same blit with a separate source, where nothing
    // overlaps. It needs the copy taken before the surface was changed.
    Surface want = before;
    want.Blit(c.x, c.y, before, c.srcRect, false);
    EXPECT_EQ(Pixels(s), Pixels(want));
  }
}

TEST(SurfaceTest, StretchBlitPicksTheNearestPixel) {
  Surface src(2, 2);
  src.SetPixel(0, 0, 1);
  src.SetPixel(1, 0, 2);
  src.SetPixel(0, 1, 3);
  src.SetPixel(1, 1, 4);
  using Rows = std::vector<std::vector<uint16_t>>;
  // Sampling goes by the centre of the target pixel. In "halve" the centre 0.5 times the scale 2
  // gives 1.0, so pixel (1, 1) with value 4 is taken; sampling at the corner would give 1. The
  // scale comes from the unclipped target: with {-2, -2, 2, 2} the visible columns are the third
  // and fourth of four, which both fall on source column 1.
  struct Case {
    const char* name;
    Rect dst;
    Rect srcRect;
    Rows want;  // the 4x4 destination afterwards
  } cases[] = {
      {"double", {0, 0, 4, 4}, {0, 0, 2, 2},
       {{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}}},
      {"same size moved", {1, 1, 3, 3}, {0, 0, 2, 2},
       {{0, 0, 0, 0}, {0, 1, 2, 0}, {0, 3, 4, 0}, {0, 0, 0, 0}}},
      {"halve", {0, 0, 1, 1}, {0, 0, 2, 2},
       {{4, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
      {"one source pixel widened", {0, 0, 4, 1}, {1, 1, 2, 2},
       {{4, 4, 4, 4}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
      {"clipped by the destination", {-2, -2, 2, 2}, {0, 0, 2, 2},
       {{4, 4, 0, 0}, {4, 4, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
      {"source rect past the source", {0, 0, 4, 1}, {0, 0, 4, 1},
       {{1, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
      {"empty destination", {2, 2, 2, 4}, {0, 0, 2, 2}, Rows(4, std::vector<uint16_t>(4, 0))},
      {"empty source rect", {0, 0, 4, 4}, {1, 1, 1, 2}, Rows(4, std::vector<uint16_t>(4, 0))},
      {"huge destination", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 2, 2},
       {{4, 4, 4, 4}, {4, 4, 4, 4}, {4, 4, 4, 4}, {4, 4, 4, 4}}},  // the middle of the span
  };
  for (const auto& c : cases) {
    Surface dst(4, 4);
    dst.StretchBlit(c.dst, src, c.srcRect, false);
    EXPECT_EQ(Pixels(dst), c.want) << c.name;
  }
}

TEST(SurfaceTest, KeyedStretchBlitSkipsTheKeyColour) {
  Surface src(2, 1);
  src.SetPixel(0, 0, Surface::kKeyColor);
  src.SetPixel(1, 0, 0x07E0);
  Surface dst(4, 1);
  dst.Fill(0x001F);
  dst.StretchBlit(dst.Bounds(), src, src.Bounds(), true);
  EXPECT_EQ(Pixels(dst)[0], (std::vector<uint16_t>{0x001F, 0x001F, 0x07E0, 0x07E0}));
  // Runs second on purpose: the unkeyed draw overwrites the background that the keyed draw had to
  // leave, and now the key is written as 0.
  dst.StretchBlit(dst.Bounds(), src, src.Bounds(), false);
  EXPECT_EQ(Pixels(dst)[0], (std::vector<uint16_t>{0, 0, 0x07E0, 0x07E0}));
}
