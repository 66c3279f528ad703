#include "res/light_mask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "res/blit_kernels.h"
#include "res/gk_memsur.h"
#include "res/screen_cover.h"

namespace {

// Which fills the record keeps to the marked rectangles: a pixel changed
// without a mark (the poison) stays changed by a kept fill and is restored
// by a whole one. The next fill must be whole whenever the record cannot
// vouch for the rest of the mask.
TEST(LightMaskRecordTest, TheFillKeepsToTheMarksOnlyWhenNothingElseChanged) {
  struct Case {
    std::string name;
    LightFill mode;
    int32_t value;
    std::vector<Rect> marks;
    bool remake = false, forget = false;
    bool kept;  // the poisoned pixel survives the fill
  } cases[] = {
      {"the same fill, a few marks", LightFill::Rows, 40, {{10, 10, 50, 40}, {600, 500, 900, 700}}, false, false, true},
      {"the value changes", LightFill::Rows, 41, {}, false, false, false},
      {"the mode changes", LightFill::Diagonal, 40, {}, false, false, false},
      {"the mask is made again", LightFill::Rows, 40, {}, true, false, false},
      {"the record is forgotten", LightFill::Rows, 40, {}, false, true, false},
      {"more marks than kept", LightFill::Rows, 40, std::vector<Rect>(LightMaskRecord::kMaxRects + 1), false, false,
       false},
      {"marks over more than half the mask", LightFill::Rows, 40, {{0, 0, 800, 301}}, false, false, false},
  };
  // Distinct marks, none over the poisoned pixel.
  for (size_t i = 0; i < cases[5].marks.size(); ++i) {
    const int x = static_cast<int>(i % 16) * 40, y = static_cast<int>(i / 16) * 40;
    cases[5].marks[i] = Rect{x, y, x + 20 + static_cast<int>(i), y + 20};
  }
  const size_t poison = 599 * 800 + 5;
  for (const auto& c : cases) {
    Tgk_PlainPic mask;
    mask.SetSize(800, 600);
    LightMaskRecord record;
    record.Fill(mask, LightFill::Rows, 40);
    for (const Rect& r : c.marks) {
      record.Mark(r);
      const Rect inside = r.Intersect(Rect{0, 0, 800, 600});
      for (int y = inside.top; y < inside.bottom; ++y)
        for (int x = inside.left; x < inside.right; ++x) mask.Pixels[y * 800 + x] = 222;
    }
    mask.Pixels[poison] = 999;
    if (c.remake) {
      mask.SetSize(800, 600);
      mask.Pixels[poison] = 999;
    }
    if (c.forget) record.Forget();
    record.Fill(mask, c.mode, c.value);
    EXPECT_EQ(mask.Pixels[poison] == 999, c.kept) << c.name;
    // Marked pixels always hold the new fill.
    std::vector<uint16_t> want(800 * 600);
    if (c.mode == LightFill::Rows) std::fill(want.begin(), want.end(), static_cast<uint16_t>(c.value));
    else FillDiagonal800(want.data(), c.value, 600);
    want[poison] = mask.Pixels[poison];
    EXPECT_TRUE(std::equal(want.begin(), want.end(), mask.Pixels)) << c.name;
  }
}

// The light pass with a cover leaves exactly the covered pixels of whole
// 16-pixel blocks alone (not one more, not one fewer) and writes every other
// pixel as the whole pass does: on the level path between marked glows, on
// the path that reads the whole mask, into RGB555, with spans at the
// screen's edges, inside one block, meeting the glows' block edges and
// split by them.
TEST(LightMaskRecordTest, ACoveredPixelIsLeftAloneAndEveryOtherIsLitAsWithoutTheCover) {
  struct Case {
    std::string name;
    bool wholeMask;  // the record cannot vouch for the mask
    bool to555;
    std::vector<Rect> glows;
    std::vector<Rect> cover;
  } cases[] = {
      {"a panel over the level fill", false, false, {}, {{0, 425, 800, 600}}},
      {"edges and one-pixel spans", false, false, {}, {{0, 0, 1, 600}, {799, 0, 800, 600}, {0, 0, 800, 1}, {0, 599, 800, 600}}},
      {"whole blocks and parts of blocks", false, false, {}, {{16, 10, 32, 20}, {47, 10, 81, 20}, {100, 10, 115, 20}, {784, 10, 800, 20}}},
      {"glows under and beside the cover", false, false, {{100, 400, 260, 520}, {500, 10, 517, 30}}, {{150, 450, 548, 600}, {516, 0, 540, 40}}},
      {"a cover inside one glow's blocks", false, false, {{33, 33, 97, 97}}, {{40, 40, 41, 90}, {60, 40, 95, 41}}},
      {"many spans on a row", false, false, {}, {{10, 5, 50, 6}, {60, 5, 90, 6}, {100, 5, 140, 6}, {150, 5, 190, 6}, {200, 5, 300, 6}}},
      {"the whole mask read", true, false, {{0, 0, 800, 600}}, {{0, 425, 162, 600}, {162, 461, 548, 600}, {690, 300, 800, 340}}},
      {"RGB555 on both paths", false, true, {{300, 300, 400, 420}}, {{320, 310, 700, 600}}},
      {"RGB555, the whole mask", true, true, {}, {{5, 5, 795, 595}}},
  };
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<uint16_t>(seed >> 9);
  };
  std::vector<uint16_t> frame(800 * 600);
  for (uint16_t& p : frame) p = next();
  for (const auto& c : cases) {
    Tgk_PlainPic mask;
    mask.SetSize(800, 600);
    LightMaskRecord record;
    record.Fill(mask, LightFill::Rows, 52);
    for (const Rect& g : c.glows) {
      record.Mark(g);
      for (int y = g.top; y < g.bottom; ++y)
        for (int x = g.left; x < g.right; ++x) mask.Pixels[y * 800 + x] = static_cast<uint16_t>(next() % 300);
    }
    if (c.wholeMask) record.Forget();
    ScreenCover cover;
    for (const Rect& r : c.cover) cover.AddRect(r);
    std::vector<uint16_t> whole(800 * 600, 0x1234), left(800 * 600, 0x5A5A);
    record.ApplyLight(frame.data(), mask, whole.data(), 1600, 0x0841, c.to555);
    record.ApplyLight(frame.data(), mask, left.data(), 1600, 0x0841, c.to555, &cover);
    int64_t wrong = 0, untouched = 0, blocks = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        const size_t i = static_cast<size_t>(y) * 800 + x;
        bool block = true;
        for (int b = x / 16 * 16; b < x / 16 * 16 + 16; ++b) block = block && cover.Covers(b, y);
        blocks += block;
        if (block) untouched += left[i] == 0x5A5A;
        else wrong += left[i] != whole[i];
      }
    EXPECT_EQ(wrong, 0) << c.name;
    EXPECT_EQ(untouched, blocks) << c.name;
  }
}

}  // namespace
