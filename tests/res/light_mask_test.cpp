#include "res/light_mask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "res/blit_kernels.h"
#include "res/gk_memsur.h"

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

}  // namespace
