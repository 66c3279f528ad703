// The demo's housing district as the data builder lays it out.
#include "demo_district.h"

#include <gtest/gtest.h>

#include "features/housing/houses/house_plot_table.h"
#include "scene_map.h"

namespace {

// The demo district's signboards (the 60 x 30 elements of its upper layer)
// stand clear of the line on which the client writes a sold plot's
// "此空地已售出": the plot's corner from the address table + (30, 20), six
// characters of 16 pixels, 18 high (it lay over the 武器店 board).
TEST(DemoDistrict, NoSignboardStandsUnderASoldPlotsLine) {
  const databuilder::SceneMapSpec map = databuilder::DemoDistrictMap();
  int32_t plots = 0;
  for (const HousePlotRow& row : GameHousePlotRows()) {
    if (row.Plot.Map != databuilder::kDemoDistrictMap) continue;
    ++plots;
    const int32_t x0 = row.Plot.ClickLeft + 30, y0 = row.Plot.ClickTop + 20, x1 = x0 + 96, y1 = y0 + 18;
    for (const databuilder::SceneElementSpec& e : map.Layers[1]) {
      if (e.FrameWidth != 60 || e.FrameHeight != 30) continue;
      const bool meets = e.X < x1 && e.X + e.FrameWidth > x0 && e.Y < y1 && e.Y + e.FrameHeight > y0;
      EXPECT_FALSE(meets) << "plot " << int(row.Plot.PlotNo) << ": the signboard at " << e.X << "," << e.Y;
    }
  }
  EXPECT_EQ(plots, 23);
}

}  // namespace
