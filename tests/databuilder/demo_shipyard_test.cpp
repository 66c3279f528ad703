// The demo's shipyard data as the client reads it: the shipwright stands on
// a free cell of map 1000, the yard's pictures are in pic\MirBoat.mrg in the
// sizes the screen cuts them, the hit-number strip has ten different digits
// where the client looks for them, the sea base 9857 has its island in the
// mask with its facilities' points in open water, and snowlen.dat is read.
#include "demo_districts.h"
#include "demo_shipyard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "demo_items.h"
#include "demo_scene.h"
#include "demo_shipyard_answers.h"
#include "res/item_table.h"
#include "features/ships/mir_ammumanager.h"
#include "ground_map.h"
#include "ship_tables.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"
#include "world/ground/tev_draw.h"

namespace {

class DemoShipyardTest : public ::testing::Test {
 protected:
  DemoShipyardTest() : data(dir.path()) {
    databuilder::WriteDemoGroundMap(dir.path());
    databuilder::WriteDemoShipyard(dir.path(), "");
  }
  ~DemoShipyardTest() override {
    delete GroundMap;
    GroundMap = nullptr;
  }
  TempDir dir;
  ScopedDataDir data;
};

TEST_F(DemoShipyardTest, TheShipwrightsFrontAndTheBasesReturnAreFree) {
  ScopedDataDir::RemakeGroundMap();
  TTev_Draw& g = *GroundMap;
  const databuilder::DemoPlace wright = databuilder::DemoPlaceOf("造船厂管事");
  const testserver::DemoSpot ashore = testserver::DemoSpotBelow(testserver::DemoShipwright);
  g.LoadMap(std::to_string(wright.Map));
  ASSERT_EQ(g.LoadError, "");
  EXPECT_TRUE(g.IsBlocked(wright.X * 3, wright.Y * 3)) << "his stand";
  for (const auto& [x, y] : {std::pair{wright.X * 48, wright.Y * 48 + 40},
                             std::pair<int32_t, int32_t>{ashore.X, ashore.Y}})
    EXPECT_FALSE(g.IsBlocked(x / 16, y / 16)) << x << "," << y;
}

TEST_F(DemoShipyardTest, TheYardsPicturesHaveTheSizesTheScreenCuts) {
  Tgk_MrgFile archive("pic\\MirBoat.mrg");
  const struct {
    const char* name;
    int32_t w, h;
  } pictures[] = {{"bsea001", 800, 600}, {"bname", 200, 32}, {"bcomp1", 399, 507}, {"Empty", 60, 60},
                  {"BEmpty", 156, 52},   {"P001", 50, 400},  {"P004", 50, 400},   {"B070", 156, 52},
                  {"B021", 156, 52},     {"m021", 120, 100}};
  for (const auto& p : pictures) {
    const int32_t index = archive.IndexOf(p.name);
    ASSERT_GE(index, 0) << p.name;
    Tgk_Mem8bit pic;
    pic.LoadFromMrg(archive, index);
    EXPECT_EQ(pic.Width, p.w) << p.name;
    EXPECT_EQ(pic.Height, p.h) << p.name;
  }
}

// A part dropped on the discard spot (716, 540 to 748, 584) is thrown
// away, anywhere else it is not: the yard's picture marks the spot alone,
// its word inside it and clear of the ticker's line, and the lit spot
// covers no more.
TEST(DemoShipyardPictures, TheDiscardMarkFillsTheDiscardSpotAlone) {
  const std::vector<NamedPicture> scene = databuilder::ShipyardScenePictures("");
  const auto yard = std::find_if(scene.begin(), scene.end(), [](const NamedPicture& p) { return p.name == "bsea001"; });
  ASSERT_NE(yard, scene.end());
  const uint16_t mark = yard->pixels[static_cast<size_t>(560 * 800 + 730)];
  int32_t inside = 0, outside = 0;
  for (int32_t y = 500; y < 600; ++y)
    for (int32_t x = 680; x < 800; ++x) {
      const bool spot = x >= 716 && x < 748 && y >= 540 && y < 584;
      (spot ? inside : outside) += yard->pixels[static_cast<size_t>(y * 800 + x)] == mark ? 1 : 0;
    }
  EXPECT_GT(inside, 32 * 44 / 2);
  EXPECT_EQ(outside, 0);
  // The notice ticker's line runs from y 578 to the screen's foot across
  // the spot: the mark ends above it, the bar's face shows there.
  for (int32_t y = 578; y < 584; ++y)
    for (int32_t x = 716; x < 748; ++x)
      EXPECT_EQ(yard->pixels[static_cast<size_t>(y * 800 + x)], yard->pixels[static_cast<size_t>(y * 800 + 700)])
          << x << "," << y;
  std::vector<NamedPicture> bar;
  databuilder::AddShipyardPictures(bar, "");
  const auto lit = std::find_if(bar.begin(), bar.end(), [](const NamedPicture& p) { return p.name == "seaf31"; });
  ASSERT_NE(lit, bar.end());
  EXPECT_EQ(lit->width, 32);
  EXPECT_EQ(lit->height, 44);
}

// A builder place's timer bar draws the empty bar at its place (62 x 12)
// and the full bar's grown part 6, 3 in from its corner, 48 x 6 at most:
// without the two pictures the captain sees no bar run.
TEST(DemoShipyardPictures, TheBuilderPlacesTimerBarHasItsTwoPictures) {
  std::vector<NamedPicture> bar;
  databuilder::AddShipyardPictures(bar, "");
  const auto find = [&bar](const char* name) {
    return std::find_if(bar.begin(), bar.end(), [name](const NamedPicture& p) { return p.name == name; });
  };
  const auto empty = find("tbr002"), full = find("tbr001");
  ASSERT_NE(empty, bar.end());
  ASSERT_NE(full, bar.end());
  EXPECT_LE(empty->width, 62);
  EXPECT_LE(empty->height, 12);
  EXPECT_EQ(full->width, 48);
  EXPECT_EQ(full->height, 6);
  EXPECT_NE(full->pixels[0], 0) << "the grown part is drawn keyed: it must not be the key colour";
}

TEST_F(DemoShipyardTest, TheHitDigitsAreTenDifferentCells) {
  const databuilder::NamedPicture strip = databuilder::HitDigitStrip("");
  std::set<std::vector<uint16_t>> cells;
  for (int32_t d = 0; d <= 9; ++d) {
    std::vector<uint16_t> cell;
    for (int32_t y = 30 + 15 * d; y < 45 + 15 * d; ++y)
      for (int32_t x = 0; x < 15; ++x) cell.push_back(strip.pixels[static_cast<size_t>(y * 15 + x)]);
    EXPECT_NE(std::count(cell.begin(), cell.end(), 0), 15 * 15) << "digit " << d << " has ink";
    cells.insert(cell);
  }
  EXPECT_EQ(cells.size(), 10u);
  Tgk_MrgFile archive("pic\\FlashPic02.mrg");
  EXPECT_GE(archive.IndexOf("613"), 0);
}

TEST_F(DemoShipyardTest, TheSeaBaseHasItsIslandAndItsFacilitiesInTheWater) {
  ScopedDataDir::RemakeGroundMap();
  TTev_Draw& g = *GroundMap;
  g.LoadMap("9857");
  ASSERT_EQ(g.LoadError, "");
  EXPECT_TRUE(g.IsSea(7368, 3912)) << "the headquarters' island is in the mask";
  EXPECT_FALSE(g.IsSea(testserver::DemoSeaBaseX, testserver::DemoSeaBaseY));
  for (const auto& f : testserver::DemoSeaBaseFacilities) {
    EXPECT_LT(f.X, databuilder::kDemoSeaBaseColumns * 48);
    EXPECT_LT(f.Y, databuilder::kDemoSeaBaseRows * 48);
  }
}

TEST(DemoShipyardBag, TheCharacterCarriesThreeSnowballsOfNoWeight) {
  const auto carried = databuilder::DemoCarriedItems();
  EXPECT_EQ(std::count_if(carried.begin(), carried.end(),
                          [](const databuilder::DemoCarried& c) {
                            // A throw removes the piece whose extra byte is 200.
                            return c.ItemId == databuilder::kDemoSnowballItem && c.Extra == 200;
                          }),
            3);
  int snowballs = 0;
  for (const ItemRecord& r : databuilder::DemoItemRecords())
    if (r.Id() == databuilder::kDemoSnowballItem) {
      ++snowballs;
      EXPECT_EQ(r.Weight(), 0) << "the character is near its load limit";
    }
  EXPECT_EQ(snowballs, 1);
}

TEST_F(DemoShipyardTest, TheThrowRangesAreRead) {
  const TMir_AmmuManager shots;
  const auto rows = databuilder::DemoThrowRanges();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(shots.Range[0], rows[0]);
  EXPECT_NE(shots.Range[0][30], 0);
}

}  // namespace
