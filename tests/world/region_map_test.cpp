// The region map: where a map position lies on the region pictures, the
// own, party and found-person markers, and the scrolling bounds.
#include <gtest/gtest.h>

#include "windows/tev_mapform.h"

#include "scene_fixture.h"
#include "ui/gk_menuhandler.h"
#include "world/overlays/wyl_mapform.h"

namespace {

// The window must leave the menu before it is deleted, or the menu would keep a pointer to a dead
// form. The destructor body runs before the member menu is destroyed, so the menu can still be
// used here.
class RegionMapTest : public SceneTest {
 protected:
  RegionMapTest() { GameMenuHandler = &menu; }
  ~RegionMapTest() override {
    if (RegionMapWindow != nullptr) {
      menu.RemoveForm(RegionMapWindow);
      delete RegionMapWindow;
      RegionMapWindow = nullptr;
    }
    GameMenuHandler = nullptr;
  }
  // OpenRegionMap reads the scene kind, the map and the own position, so this has to run before
  // the window is opened.
  void StandOn(int32_t map, int32_t x, int32_t y) {
    GameScene->SceneKind = 1;
    GameScene->MapNumber = map;
    Own().X = x;
    Own().Y = y;
  }
  Tgk_MenuHandler menu;
};

TEST_F(RegionMapTest, PositionsLandOnTheirRegionAnchors) {
  TWyl_MapForm form;
  const struct {
    int32_t map, x, y;
    uint8_t region;
    int32_t px, py;
  } cases[] = {
      {1305, 1000, 500, 1, 162, 136},  // offset: 1000 x 0.10625 = 106.25 -> 106
      {2818, 4000, 4000, 2, 16, 366},  // fixed whatever the position
      {8, 0, 0, 2, 16, 366},
      {1351, 80, 0, 1, 36, 259},       // 8.5 rounds to even
      {3361, 0, 16, 3, 214, 24},       // 1.7 -> 2
      {8205, 10, 10, 4, 1239, 206},
      {1331, 10, 10, 0, 0, 0},         // no anchor
      {7, 10, 10, 0, 0, 0},
      {1305, 0x10000 + 1000, 500, 1, 162, 136},  // positions count as 16-bit
  };
  for (const auto& c : cases) {
    // For map 1305 at (1000, 500) the offsets are 106 and 53 (500 x 0.10625 = 53.125), so the
    // map's origin lies at (56, 83) on the picture. In the last row 0x10000 + 1000 wraps to 1000
    // and lands on the same point.
    const auto at = form.LocateOnMap(2, c.map, c.x, c.y);
    EXPECT_EQ(at.Region, c.region) << c.map;
    EXPECT_EQ(at.At, (TWyl_MapForm::Point{c.px, c.py})) << c.map;
  }
}

TEST_F(RegionMapTest, MarkerMapsTable) {
  const struct {
    int32_t map;
    bool marker;
  } cases[] = {{7, false},    {8, true},     {99, false},   {100, true},   {1331, false}, {1333, true},
               {1359, false}, {2818, false}, {2822, true},  {3345, false}, {3307, true},  {8119, false},
               {8204, true},  {8206, false}, {8299, false}, {8300, true},  {9999, true}};
  // Having a marker is not the same as having an anchor: map 2818 gets a fixed position from
  // LocateOnMap above, yet has no marker here. The pairs 99/100 and 8299/8300 stand on either side
  // of an edge.
  for (const auto& c : cases) EXPECT_EQ(TWyl_MapForm::MapHasMarker(c.map), c.marker) << c.map;
}

TEST_F(RegionMapTest, OpeningCentresOnTheOwnMarkerAndClampsTheView) {
  StandOn(1305, 1000, 500);
  ASSERT_TRUE(OpenRegionMap());
  ASSERT_NE(RegionMapWindow, nullptr);
  EXPECT_EQ(RegionMapWindow->OwnRegion, 1);
  EXPECT_EQ(RegionMapWindow->OwnMarker, (TWyl_MapForm::Point{162, 136}));
  // Centring an 800 x 600 view on (162, 136) would need a scroll of (-238, -164), so both values
  // are clamped to 0.
  EXPECT_EQ(RegionMapWindow->ScrollX, 0);
  EXPECT_EQ(RegionMapWindow->ScrollY, 0);
  EXPECT_EQ(RegionMapWindow->PictureWidth, 1374);
  EXPECT_EQ(menu.Focus, RegionMapWindow);

  // Other maps: no region map (ground maps, other hundreds, no marker).
  const struct {
    int32_t kind, map;
  } refused[] = {{0, 1305}, {1, 1000}, {1, 1331}};
  // Map 1305 opened above with scene kind 1; its row here differs in the kind alone, so it is the
  // kind that refuses it.
  for (const auto& r : refused) {
    GameScene->SceneKind = r.kind;
    GameScene->MapNumber = r.map;
    EXPECT_FALSE(OpenRegionMap()) << r.kind << " " << r.map;
  }
}

TEST_F(RegionMapTest, ScrollingStopsAtThePictureEdges) {
  StandOn(2824, 0, 0);
  ASSERT_TRUE(OpenRegionMap());
  TWyl_MapForm& form = *RegionMapWindow;
  // By their effects, 1 scrolls left, 2 right, 3 up and 4 down. The view is 800 wide, so an
  // 820-pixel picture stops at 820 - 800 = 20 however often the call is repeated.
  for (int i = 0; i < 3; ++i) form.Scroll(2);
  EXPECT_EQ(form.ScrollX, 20) << "820 pixels wide";
  form.Scroll(1);
  EXPECT_EQ(form.ScrollX, 0);
  form.Scroll(4);
  EXPECT_EQ(form.ScrollY, 0) << "600 pixels high";
  StandOn(3300, 0, 0);
  ASSERT_TRUE(OpenRegionMap());
  // The reference form is still used after the second opening, so the test relies on OpenRegionMap
  // reusing the window object. The limit is now 650 - 600 = 50.
  form.Scroll(4);
  EXPECT_EQ(form.ScrollY, 50) << "650 pixels high";
  form.Scroll(3);
  EXPECT_EQ(form.ScrollY, 0);
}

TEST_F(RegionMapTest, PartyAndFoundPersonMarkersOnlyInTheOwnRegion) {
  StandOn(1305, 1000, 500);
  const Tgk_StageCtrl::MapMark marks[] = {{1302, 100, 200}, {3345, 0, 0}, {3307, 0, 0}, {0, 0, 0}};
  for (size_t i = 0; i < 4; ++i) stage.MapMarks[i] = marks[i];
  stage.MapMarkCount = 4;
  // The pet search's answer: the person stands on map 1312.
  std::string found = std::string(1, '\x11') + Tgk_MsgSender::IntToBytes(4321) + Tgk_MsgSender::WordToBytes(1312) +
                      Tgk_MsgSender::IntToBytes(0) + Tgk_MsgSender::IntToBytes(0);
  // The answer holds a leading byte 0x11, an int, the map as a word and the position as two ints.
  stage.DispatchMessage(190, found);
  ASSERT_EQ(stage.LastDispatchOutcome(), Tgk_StageCtrl::DispatchOutcome::Handled);
  ASSERT_TRUE(OpenRegionMap());
  const auto& form = *RegionMapWindow;
  // The offset of (100, 200) is 10.625 and 21.25, rounded to 11 and 21, added to the origin (311,
  // 183) of map 1302.
  EXPECT_EQ(form.PartyMarkers[0], (TWyl_MapForm::Point{311 + 11, 183 + 21}));
  EXPECT_EQ(form.PartyMarkers[1], TWyl_MapForm::Point{}) << "no marker on 3345";
  EXPECT_EQ(form.PartyMarkers[2], TWyl_MapForm::Point{}) << "another region";
  EXPECT_EQ(form.FoundFlag, (TWyl_MapForm::Point{70, 110}));

  // The party positions message updates the open window.
  stage.HandleMapMarks(std::string("\x2e\x05\x00\x00\x00\x00", 6));  // map 1326
  // The six bytes are three 16-bit words, low byte first: 2e 05 is 0x052e = 1326, then x 0 and y
  // 0. The explicit length keeps the zero bytes in the string.
  EXPECT_EQ(RegionMapWindow->PartyMarkers[0], (TWyl_MapForm::Point{1322, 258}));
  EXPECT_EQ(RegionMapWindow->PartyMarkers[1], TWyl_MapForm::Point{});

  // A person found overseas is not flagged; the next search in the region is.
  found = std::string(1, '\x11') + Tgk_MsgSender::IntToBytes(4321) + Tgk_MsgSender::WordToBytes(10101) +
          Tgk_MsgSender::IntToBytes(100) + Tgk_MsgSender::IntToBytes(100);
  stage.DispatchMessage(190, found);
  ASSERT_EQ(stage.LastDispatchOutcome(), Tgk_StageCtrl::DispatchOutcome::Handled);
  // The window is opened again so that it takes in the new answer; the party markers above
  // followed their message without this.
  RegionMapWindow->Open();
  EXPECT_EQ(RegionMapWindow->FoundFlag, TWyl_MapForm::Point{});
}

TEST_F(RegionMapTest, PartyMarkersReadTheWorldMapsMemberList) {
  StandOn(1305, 1000, 500);
  TTev_MapForm world;
  // The global points at a local form during the test, so the old pointer is put back before that
  // form is destroyed.
  TTev_MapForm* savedWorld = WorldMapWindow;
  WorldMapWindow = &world;
  // The stage's copy says something else: the world map's list counts.
  stage.MapMarks[0] = {3307, 0, 0};
  stage.MapMarkCount = 1;
  world.MapMarkerList[0] = {1326, 0, 0};
  world.MapMarkerList[1] = {1302, 100, 200};
  world.MarkerCount = 2;
  ASSERT_TRUE(OpenRegionMap());
  EXPECT_EQ(RegionMapWindow->PartyMarkers[0], (TWyl_MapForm::Point{1322, 258}));
  EXPECT_EQ(RegionMapWindow->PartyMarkers[1], (TWyl_MapForm::Point{311 + 11, 183 + 21}));
  // Message 149 fills the world map's list and the open region map follows.
  stage.HandleMapMarks(std::string("\x16\x05\x64\x00\xc8\x00", 6));  // map 1302 (100, 200)
  // 16 05 is 1302, 64 00 is 100 and c8 00 is 200. One entry replaces the former two, so the second
  // marker has to go empty.
  EXPECT_EQ(world.MarkerCount, 1);
  EXPECT_EQ(RegionMapWindow->PartyMarkers[0], (TWyl_MapForm::Point{311 + 11, 183 + 21}));
  EXPECT_EQ(RegionMapWindow->PartyMarkers[1], TWyl_MapForm::Point{});
  WorldMapWindow = savedWorld;
}

}  // namespace
