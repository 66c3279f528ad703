// The slot machines' demo pictures as their windows lay them out.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "demo_slot_machines.h"
#include "features/events/dov_happypoke.h"
#include "ui/widget_pics.h"

namespace {

// The poke grid writes its two counts after the two parts of its banner: each
// count stands on the ground of its label's strip, nowhere on the window's
// face beside it (the 头奖 count fell right of its strip).
TEST(DemoSlotPicturesTest, ThePokeGridsCountsStandOnTheirLabelsGround) {
  std::vector<databuilder::NamedPicture> pictures;
  databuilder::AddSlotMachinePictures(pictures, "");
  MemoryPicSource pics;
  for (const databuilder::NamedPicture& p : pictures) pics.Add(p.name, p.width, p.height, p.pixels);
  WidgetPicSource* const saved = WidgetPics;
  WidgetPics = &pics;
  Surface target(800, 600);
  target.Fill(1);
  {
    TDov_HappyPoke grid;
    grid.CounterA = 255;
    grid.CounterB = 255;
    grid.Paint(target);
  }
  WidgetPics = saved;
  // Label point (inside the strip, left of its word), count box (room for
  // three digits of the 24-pixel font), relative to the window.
  const struct {
    const char* line;
    int32_t labelX, countX;
  } cases[] = {{"剩余次数", 20, 200}, {"头奖", 350, 510}};
  const int32_t left = 120, top = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const uint16_t ground = target.Pixel(left + c.labelX, top + 50);
    int32_t off = 0;
    for (int32_t y = top + 39; y < top + 63; ++y)
      for (int32_t x = left + c.countX; x < left + c.countX + 36; ++x) {
        const uint16_t p = target.Pixel(x, y);
        if (p != ground && p != 0xFFFF && p != 0xF800) ++off;
      }
    EXPECT_EQ(off, 0);
  }
}

}  // namespace
