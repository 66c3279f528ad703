// The demo's dock data as the client reads it: the harbour 9853 draws the
// sea with a quay south of the berth that a landing may pick (in the sea
// mask, free to walk), the ship parts carry the dock ship's stores, the
// aiming and landing cursors load, and the dock windows' and the panel's
// pictures are there in the sizes the windows cut them.
#include "demo_dock.h"
#include "demo_sea.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "features/ships/ship_tables.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"
#include "world/ground/tev_draw.h"

namespace {

class DemoDockTest : public ::testing::Test {
 protected:
  DemoDockTest() : data(dir.path()) {
    databuilder::WriteDemoSea(dir.path());
    databuilder::WriteDemoDock(dir.path());
  }
  ~DemoDockTest() override {
    delete GroundMap;
    GroundMap = nullptr;
  }
  TempDir dir;
  ScopedDataDir data;
};

TEST_F(DemoDockTest, TheHarbourHasAQuayWithinALandingsReach) {
  ScopedDataDir::RemakeGroundMap();
  TTev_Draw& g = *GroundMap;
  g.LoadMap("9853");
  EXPECT_EQ(g.LoadError, "");
  EXPECT_EQ(g.CoastFlag, 1);
  // The berth is open water; the quay is shore a landing may choose.
  EXPECT_FALSE(g.IsSea(422, 800));
  EXPECT_TRUE(g.IsSea(422, 950));
  EXPECT_FALSE(g.IsBlocked(422 / 16, 950 / 16));
  EXPECT_FALSE(g.IsSea(422, 1100)) << "south of the quay the sea again";
  // The sea zone keeps its own mask.
  g.LoadMap("9801");
  EXPECT_FALSE(g.IsSea(422, 950));
}

TEST_F(DemoDockTest, TheShipStoresAndCursorsAreWritten) {
  const auto parts = LoadShipItemTable();
  ASSERT_EQ(parts.size(), 6u);
  EXPECT_EQ(parts[3].PartId, 31);
  EXPECT_EQ(parts[4].Capacity, 60);
  // The part-making window writes a part's first material where one
  // without materials has its capacity or power line: each names one.
  for (const ShipItemRecord& p : parts) EXPECT_NE(p.Materials[0].Item, 0) << p.Name;
  for (const char* name : {"cur52_02.ani", "cur54_02.ani"})
    EXPECT_GT(std::filesystem::file_size(dir.path() / "cursor" / name), 100u) << name;
}

TEST_F(DemoDockTest, TheDockWindowsPicturesHaveTheirSizes) {
  std::vector<databuilder::NamedPicture> pictures;
  databuilder::AddDockWindowPictures(pictures, std::string());
  const struct {
    const char* name;
    int32_t w, h;
  } sizes[] = {{"seaf06", 335, 436}, {"seaf10", 399, 507}, {"seaf11", 128, 28}, {"seaf37", 800, 158},
               {"seaf61", 72, 36},   {"seaf70", 50, 25},   {"seaf45", 170, 170}, {"seaf42", 304, 608},
               {"ash001", 270, 350}, {"seaf36", 1020, 105}};
  for (const auto& s : sizes) {
    const databuilder::NamedPicture* found = nullptr;
    for (const auto& p : pictures)
      if (p.name == s.name) found = &p;
    ASSERT_NE(found, nullptr) << s.name;
    EXPECT_EQ(found->width, s.w) << s.name;
    EXPECT_EQ(found->height, s.h) << s.name;
  }
  // The cannon's buttons, whose words fill them: a light edge would run
  // into the first stroke, so the edge of each frame is dark and the word's
  // light strokes lie within it.
  const auto light = [](uint16_t c) { return ((c >> 11) & 31) * 8 + ((c >> 5) & 63) * 4 + (c & 31) * 8 > 360; };
  for (const char* name : {"seaf76", "seaf47", "seaf47s"}) {
    const databuilder::NamedPicture* found = nullptr;
    for (const auto& p : pictures)
      if (p.name == name) found = &p;
    ASSERT_NE(found, nullptr) << name;
    const int32_t w = found->width / 2, h = found->height;
    for (int32_t f = 0; f < 2; ++f) {
      int32_t inkInside = 0;
      for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
          const uint16_t c = found->pixels[static_cast<size_t>(y * found->width + f * w + x)];
          const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
          if (edge) { EXPECT_FALSE(light(c)) << name << " frame " << f << " at " << x << "," << y; }
          if (!edge && light(c)) ++inkInside;
        }
      EXPECT_GT(inkInside, 10) << name << " frame " << f;
    }
  }
  // The panel writes its counters' labels and numbers on the right-hand
  // well of its background: no word of the background lies there.
  const databuilder::NamedPicture* panel = nullptr;
  for (const auto& p : pictures)
    if (p.name == "seaf37") panel = &p;
  ASSERT_NE(panel, nullptr);
  const Rect rows[] = {{680, 45, 782, 59}, {687, 68, 789, 82}, {695, 91, 793, 105}, {699, 112, 793, 126}};
  for (const Rect& r : rows)
    for (int32_t y = r.top; y < r.bottom; ++y)
      for (int32_t x = r.left; x < r.right; ++x)
        EXPECT_FALSE(light(panel->pixels[static_cast<size_t>(y * panel->width + x)])) << "seaf37 at " << x << "," << y;
  // The supply sheet has a well under each of the seven rows a supply
  // shows and none below them, where no editor stands.
  const databuilder::NamedPicture* supply = nullptr;
  for (const auto& p : pictures)
    if (p.name == "seaf10") supply = &p;
  ASSERT_NE(supply, nullptr);
  const auto at = [supply](int32_t x, int32_t y) { return supply->pixels[static_cast<size_t>(y * supply->width + x)]; };
  const uint16_t wood = at(200, 375);
  for (const int32_t y : {81, 116, 154, 189, 230, 265, 303}) EXPECT_NE(at(200, y + 9), wood) << "row at " << y;
  EXPECT_EQ(at(200, 337 + 9), wood) << "no eighth well";
  // Each name once, even when another writer made it first.
  const size_t before = pictures.size();
  databuilder::AddDockWindowPictures(pictures, std::string());
  EXPECT_EQ(pictures.size(), before);
}

}  // namespace
