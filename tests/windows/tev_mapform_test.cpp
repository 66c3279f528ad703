// The world map: its data file, paging, the page chosen from the own map,
// the three markers' points and what a frame draws.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/ships/mir_cartmanager.h"
#include "platform/errors.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "windows/tev_mapform.h"
#include "windows/world_map_table.h"
#include "world/gk_scenectrl.h"

namespace {

// Three different non-zero inks, so a pixel tells which marker was drawn there and can't be
// confused with the cleared screen.
constexpr uint16_t kOwnInk = 0x1111;
constexpr uint16_t kListInk = 0x2222;
constexpr uint16_t kTraceInk = 0x3333;

// The origins and a few table rows, as the data builder writes them.
WorldMapTable SmallTable() {
  // An origin is a map number with x and y. A row is a stage, a first and last key, and a point.
  // Stage 0 keys are map numbers divided by 100, so 26 covers 2600 to 2699; the later stages used
  // here compare the full map number.
  WorldMapTable t;
  t.Origins = {{1000, 12816, 0}, {6000, 0, 0}, {9000, 12816, -9600}, {9151, 38448, -9600}};
  t.Rows[WorldMapTable::OwnMarker] = {{0, 13, 13, 215, 86}, {0, 26, 26, 981, 60}, {1, 8, 8, 1527, 62},
                                      {3, 2610, 2619, 655, 289}};
  t.Rows[WorldMapTable::MarkerList] = {{0, 13, 13, 100, 100}, {1, 13000, 13019, 527, 257}};
  t.Rows[WorldMapTable::TracePoint] = {{0, 26, 26, 981, 60}, {4, 2605, 2605, 7, 8}};
  t.Labels = {{"\xC1\xD9\xB0\xB2", 34, 27, 0xFFFF}};
  return t;
}

// Markers: 24 x 12 pictures whose right half (the own marker and the list
// marker) or left half (the trace point) carries a known colour.
std::vector<uint16_t> HalfInk(bool right, uint16_t ink) {
  // Pixels are stored row by row, 24 to a row. Each half is a 12 x 12 image of its own: the frame
  // tests find the right half's ink at the marker's point itself, not 12 pixels further right.
  std::vector<uint16_t> px(24 * 12, 0);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) px[static_cast<size_t>(y * 24 + (right ? 12 + x : x))] = ink;
  return px;
}

// Fixture that points the global managers at its own members and swaps in the small table. Tests
// place the own character, render through Frames and read pixels or the form's page state.
class WorldMapTest : public ::testing::Test {
 protected:
  WorldMapTest() {
    FrameNow = 100000;
    GameHover.hovered = nullptr;
    WorldMapData = SmallTable();
    pics_.Add("inf005", 24, 12, HalfInk(true, kOwnInk));
    pics_.Add("inf006", 24, 12, HalfInk(true, kListInk));
    pics_.Add("fpoint", 24, 12, HalfInk(false, kTraceInk));
    WidgetPics = &pics_;
    GameMenuHandler = &handler_;
    GameScene = &scene_;
    GameStage = &stage_;
    MapCharacters = &characters_;
    map_ = std::make_unique<TTev_MapForm>();
    map_->SetVisible(true);
  }
  ~WorldMapTest() override {
    GameHover.hovered = nullptr;
    // The form is destroyed here, while the globals still point at live objects. Left to the
    // member's own destruction, it would go only after they had been set to null.
    map_.reset();
    WidgetPics = nullptr;
    GameMenuHandler = nullptr;
    GameScene = nullptr;
    GameStage = nullptr;
    MapCharacters = nullptr;
    // The table is global, so the standard one is put back for tests that run later in the same
    // process.
    WorldMapData = WorldMapTable::Given();
  }
  // Scene kind 0 places a map by its coordinates, kind 1 by the tables, and kind 2 is a battle, in
  // which the map draws nothing.
  void PlaceOwn(uint16_t map, int32_t x, int32_t y, int32_t sceneKind = 0) {
    characters_.OwnCharacter().MapNumber = map;
    characters_.OwnCharacter().X = x;
    characters_.OwnCharacter().Y = y;
    scene_.SceneKind = sceneKind;
  }
  // Two frames, so that the blinking markers are drawn once.
  Surface& Frames(int n = 2) {
    // The screen is cleared before each pass, so just the last frame is left to inspect. The loop
    // stops once BlinkPhase is 1, because a further frame would wipe the markers again. The result
    // refers to the shared screen_, so a later call also changes what an earlier reference shows.
    for (int i = 0; i < n; ++i) {
      screen_.Fill(0);
      handler_.Target = &screen_;
      map_->Render(handler_);
      handler_.Target = nullptr;
      if (map_->BlinkPhase == 1) break;
    }
    return screen_;
  }

  MemoryPicSource pics_;
  Tgk_MenuHandler handler_;
  Tgk_SceneCtrl scene_;
  Tgk_StageCtrl stage_;
  Tgk_ManManager characters_;
  std::unique_ptr<TTev_MapForm> map_;
  Surface screen_{800, 600};
};

TEST(WorldMapTableFile, RoundTripsAndRefusesDamagedFiles) {
  const WorldMapTable t = SmallTable();
  const std::string bytes = t.Serialize();
  const WorldMapTable back = WorldMapTable::Parse(bytes);
  EXPECT_EQ(back.Origins.size(), 4u);
  EXPECT_EQ(back.OriginOf(9000), (WorldMapPoint{12816, -9600}));
  EXPECT_EQ(back.OriginOf(4321), (WorldMapPoint{0, 0})) << "a map without a row has origin (0, 0)";
  EXPECT_EQ(back.Rows[WorldMapTable::OwnMarker].size(), 4u);
  ASSERT_EQ(back.Labels.size(), 1u);
  EXPECT_EQ(back.Labels[0].Text, "\xC1\xD9\xB0\xB2");
  EXPECT_EQ(back.Labels[0].X, 34);

  // 4 + 2 + 40 + 2 = 48 is the offset of the row's stage byte. The byte after it is the low byte
  // of the row's first key, so writing 14 there turns the range 13 to 13 into 14 to 13.
  std::string badStage = bytes;
  // The first row of the own set: after the mark, 2 + 4 x 10 origin bytes and
  // the set's count.
  badStage[4 + 2 + 40 + 2] = 5;
  std::string badRange = bytes;
  badRange[4 + 2 + 40 + 2 + 1] = 14;  // first 14 > last 13
  const struct {
    const char* what;
    std::string bytes;
  } bad[] = {
      {"empty", ""},
      {"another mark", "QZXX" + bytes.substr(4)},
      {"cut inside a record", bytes.substr(0, bytes.size() - 3)},
      {"bytes after the labels", bytes + "x"},
      {"a stage above 4", badStage},
      {"a range ending before it starts", badRange},
  };
  // Each damaged input has to throw ReadError. ADD_FAILURE doesn't end the test, so the remaining
  // inputs are still tried when one is accepted.
  for (const auto& b : bad) {
    SCOPED_TRACE(b.what);
    try {
      WorldMapTable::Parse(b.bytes, "dat\\WorldMap.dat");
      ADD_FAILURE() << "accepted";
    } catch (const ReadError& e) {
      EXPECT_NE(std::string(e.what()).find("WorldMap.dat"), std::string::npos) << "the error names the file";
    }
  }
}

TEST(WorldMapTableFile, LaterStagesReplaceEarlierHits) {
  WorldMapTable t;
  // The rows are out of stage order on purpose: the stage decides which hit wins, not the place in
  // the list. 2612 matches all three rows and takes (3, 3) from stage 3, though that row comes
  // first.
  t.Rows[0] = {{3, 2610, 2619, 3, 3}, {0, 26, 26, 1, 1}, {1, 2612, 2612, 2, 2}};
  EXPECT_EQ(t.TablePoint(WorldMapTable::OwnMarker, 2611), (WorldMapPoint{3, 3})) << "stage 3 over the region";
  EXPECT_EQ(t.TablePoint(WorldMapTable::OwnMarker, 2612), (WorldMapPoint{3, 3})) << "stage 3 over stage 1";
  EXPECT_EQ(t.TablePoint(WorldMapTable::OwnMarker, 2620), (WorldMapPoint{1, 1})) << "the region alone";
  EXPECT_FALSE(t.TablePoint(WorldMapTable::OwnMarker, 2700)) << "no row: no point";
  EXPECT_FALSE(t.TablePoint(WorldMapTable::MarkerList, 2611)) << "each marker has its own tables";
}

// A refused step leaves PageChosen at 0. A step that is allowed but already at the edge still sets
// it, as with right from (3, 0). Entering column 2 from either side starts at row 0: (3, -2) and
// (1, 1) both lead to (2, 0). Column 2 reaches up to row -2, column 0 just to -1.
TEST_F(WorldMapTest, PagingRules) {
  const struct {
    const char* button;
    int32_t c, r;
    int32_t c2, r2;
    bool moved;
  } cases[] = {
      {"left", 2, -1, 2, -1, false}, {"left", 2, -2, 2, -2, false}, {"left", 2, 1, 2, 1, false},
      {"left", 3, -2, 2, 0, true},   {"left", 0, 1, -1, 1, true},   {"left", -1, 0, -1, 0, true},
      {"right", 2, -1, 2, -1, false}, {"right", 0, 1, 0, 1, false}, {"right", 2, 1, 3, 1, true},
      {"right", 1, 1, 2, 0, true},    {"right", -1, 1, 0, 1, true}, {"right", 3, 0, 3, 0, true},
      {"up", 1, 0, 1, 0, true},       {"up", 0, -1, 0, -1, true},   {"up", 2, -1, 2, -2, true},
      {"up", 2, -2, 2, -2, true},     {"up", 3, 1, 3, 0, true},     {"down", 0, 1, 0, 1, true},
      {"down", 2, -2, 2, -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.c) + "," + std::to_string(c.r));
    map_->Column = c.c;
    map_->Row = c.r;
    // PageChosen is reset for each case, since a press that is refused doesn't clear it.
    map_->PageChosen = 0;
    const std::string b = c.button;
    if (b == "left") map_->PageLeft();
    if (b == "right") map_->PageRight();
    if (b == "up") map_->PageUp();
    if (b == "down") map_->PageDown();
    EXPECT_EQ(map_->Column, c.c2);
    EXPECT_EQ(map_->Row, c.r2);
    EXPECT_EQ(map_->PageChosen, c.moved ? 1 : 0);
  }
}

// A page starts at column * 400 and row * 300, so neighbouring pages overlap by half a screen.
// Columns -1 and 1 ignore the row, and row -2 counts as 0 in column 0.
TEST_F(WorldMapTest, PageOrigins) {
  const struct {
    int32_t c, r, h, v;
  } cases[] = {{-1, 1, -400, 0}, {1, -1, 400, 0}, {0, -1, 0, -300}, {0, 1, 0, 300},  {0, -2, 0, 0},
               {2, -2, 800, -600}, {3, 1, 1200, 300}};
  for (const auto& c : cases)
    EXPECT_EQ(TTev_MapForm::PageOriginOf(c.c, c.r), (WorldMapPoint{c.h, c.v})) << c.c << "," << c.r;
}

// ChoosePage changes the current page instead of computing a new one, so the result depends on
// where it starts. Map 6000 sets just the column: (3, 1) becomes (0, 1). A map that no rule knows,
// such as 4321, keeps the page as it is.
TEST_F(WorldMapTest, ThePageFollowsTheOwnMap) {
  const struct {
    int32_t sceneKind;
    uint16_t map;
    int32_t c, r;  // before
    int32_t c2, r2;
  } cases[] = {
      {0, 6000, 3, 1, 0, 1},      // a column alone keeps the row
      {0, 9000, 3, 1, 0, -1},     {0, 9135, 3, 1, 0, -1},   {0, 9151, 0, 0, 2, -2},
      {0, 9120, 3, 1, 3, 1},      // other 9xxx maps: final after step 1
      {0, 9352, 2, 1, -1, 1},     {0, 9804, 0, 0, 3, 1},    {0, 4321, 2, 1, 2, 1},
      {1, 1368, 3, 1, 0, 0},      {1, 1305, 3, 1, 0, 1},    // region 13: column 0
      {1, 2801, 0, 0, 3, 0},      {1, 14150, 0, 0, 2, -2},  {1, 23905, 2, 0, 0, -1},
      {1, 1270, 0, 1, 3, 1},      // column 3 alone in the last step
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sceneKind) + "/" + std::to_string(c.map));
    map_->Column = c.c;
    map_->Row = c.r;
    map_->ChoosePage(c.sceneKind, c.map);
    EXPECT_EQ(map_->Column, c.c2);
    EXPECT_EQ(map_->Row, c.r2);
  }
}

// For scene kind 0 the position is divided by 32, the map's origin is added and 6 is taken off:
// 3000 / 32 gives 93, so x is 87. Some maps skip this for a fixed point. Scene kind 1 looks in the
// tables and ignores the position.
TEST_F(WorldMapTest, OwnMarkerPoints) {
  const struct {
    const char* what;
    int32_t sceneKind;
    uint16_t map;
    int32_t x, y;
    // Empty means that no table places the map. kHidden is a real return value for maps that are
    // known but not to be shown, so callers have to tell the two apart.
    std::optional<WorldMapPoint> p;
  } cases[] = {
      {"6000 at origin (0, 0)", 0, 6000, 3000, 1000, WorldMapPoint{93 - 6, 31 - 6}},
      {"1000 with its origin", 0, 1000, 0, 0, WorldMapPoint{401 - 6, -6}},
      {"9000 with its origin", 0, 9000, 0, 9600, WorldMapPoint{401 - 6, -6}},
      {"9135 fixed", 0, 9135, 5000, 5000, WorldMapPoint{464, -286}},
      {"9005 fixed", 0, 9005, 1, 1, WorldMapPoint{345, 444}},
      {"9112: the more specific rule", 0, 9112, 1, 1, WorldMapPoint{8, 254}},
      {"9140 hidden", 0, 9140, 1, 1, TTev_MapForm::kHidden},
      {"9354 fixed after the formula", 0, 9354, 1, 1, WorldMapPoint{581, 860}},
      {"scene map by region", 1, 2605, 1, 1, WorldMapPoint{981, 60}},
      {"scene map by exact row", 1, 2612, 1, 1, WorldMapPoint{655, 289}},
      {"hidden scene map", 1, 10300, 1, 1, TTev_MapForm::kHidden},
      {"the extension, whatever the position", 1, 15940, 1, 1, WorldMapPoint{215, 86}},
      {"a map no table places", 1, 7777, 1, 1, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TTev_MapForm::OwnMarkerPoint(c.sceneKind, c.map, c.x, c.y), c.p);
  }
}

// The two values are subtracted from a fixed base point: 15940 with (100, 50) gives (215 - 100, 86
// - 50) = (115, 36). The cases also fix where the ranges end: 15950 is placed, 15951 is not.
TEST(WorldMapOffsetTest, AFewMapsArePlacedFromTheirCoordinates) {
  struct Case {
    uint16_t map;
    int32_t a, b;
    bool placed;
    WorldMapPoint p;
  };
  const Case cases[] = {
      {15940, 100, 50, true, {115, 36}}, {1368, 0, 0, true, {215, 86}},     {1640, 15, 6, true, {200, 80}},
      {15935, 0, 0, true, {215, 86}},    {15950, 0, 0, true, {215, 86}},    {15951, 0, 0, false, {0, 0}},
      {16090, 100, 50, true, {-350, 60}}, {16081, 0, 0, true, {-250, 110}}, {16101, 9, 9, false, {0, 0}},
      {1000, 100, 50, false, {0, 0}},
  };
  for (const Case& c : cases) {
    // Starting from (7, 7) shows that the point is overwritten with (0, 0) even when the call
    // returns false.
    WorldMapPoint p{7, 7};
    EXPECT_EQ(TTev_MapForm::ExtraMarkerPoint(c.map, c.a, c.b, p), c.placed) << c.map;
    EXPECT_EQ(p, c.p) << c.map;
  }
}

// The vehicle is looked up by the role's VehicleId among the known carts. With no match, as for
// 78, the character's own position is used.
TEST_F(WorldMapTest, ARiderIsMarkedWhereItsVehicleIs) {
  Tgk_Role role;
  TMir_CartManager carts;
  OwnRole = &role;
  CartLines = &carts;
  PlaceOwn(6000, 3000, 1000);
  auto v = std::make_unique<TMir_Cart>();
  v->Id = 77;
  v->X = 6400;
  v->Y = 9600;
  carts.Vehicles.push_back(std::move(v));
  EXPECT_EQ(TTev_MapForm::OwnMarkerPosition(0), (WorldMapPoint{3000, 1000})) << "not riding";
  role.VehicleId = 77;
  EXPECT_EQ(TTev_MapForm::OwnMarkerPosition(0), (WorldMapPoint{6400, 9600}));
  EXPECT_EQ(TTev_MapForm::OwnMarkerPosition(1), (WorldMapPoint{3000, 1000})) << "scene maps keep the own position";
  role.VehicleId = 78;
  EXPECT_EQ(TTev_MapForm::OwnMarkerPosition(0), (WorldMapPoint{3000, 1000})) << "a vehicle not known";
  // Both globals point at locals of this test and must be cleared before those go out of scope.
  CartLines = nullptr;
  OwnRole = nullptr;
}

TEST_F(WorldMapTest, ListAndTracePoints) {
  // The list's table has a row for region 13, which would give (100, 100) as it does for 1305; the
  // extension's point takes precedence over it.
  EXPECT_EQ(TTev_MapForm::ListMarkerPoint(1368, 0, 0), (WorldMapPoint{215, 86})) << "whatever the tables say";
  EXPECT_EQ(TTev_MapForm::ListMarkerPoint(1305, 0, 0), (WorldMapPoint{100, 100})) << "the list's own region table";
  EXPECT_EQ(TTev_MapForm::ListMarkerPoint(13005, 0, 0), (WorldMapPoint{527, 257}));
  EXPECT_EQ(TTev_MapForm::ListMarkerPoint(9354, 0, 0), (WorldMapPoint{581, 860}));
  EXPECT_EQ(TTev_MapForm::ListMarkerPoint(1000, 3200, 0), (WorldMapPoint{501 - 6, -6}));
  EXPECT_FALSE(TTev_MapForm::ListMarkerPoint(4444, 0, 0)) << "no row: no marker";

  // Without an origin the position alone counts: 0 - 6 and 9600 / 32 - 6 = 294.
  EXPECT_EQ(TTev_MapForm::TracePointOf(9000, 0, 9600), (WorldMapPoint{-6, 300 - 6})) << "9000 has no origin here";
  EXPECT_EQ(TTev_MapForm::TracePointOf(9501, 1, 1), TTev_MapForm::kHidden);
  EXPECT_EQ(TTev_MapForm::TracePointOf(9135, 1, 1), (WorldMapPoint{464, -286}));
  // Region 26 first gives (981, 60), then the stage 4 row for exactly 2605 replaces it. 2606 has
  // just the region row.
  EXPECT_EQ(TTev_MapForm::TracePointOf(2605, 1, 1), (WorldMapPoint{7, 8})) << "the last table wins";
  EXPECT_EQ(TTev_MapForm::TracePointOf(2606, 1, 1), (WorldMapPoint{981, 60}));
}

TEST_F(WorldMapTest, AFrameDrawsTheMarkersOfThePage) {
  PlaceOwn(6000, 3200, 3200);  // (94, 94)
  map_->Column = 2;
  map_->Row = 1;
  // Map 4444 has no row in any table, so this second marker must be skipped without disturbing the
  // first.
  const TTev_MapForm::Marker marks[] = {{1368, 0, 0}, {4444, 5, 5}};
  map_->SetMarkers(marks, 2);
  Surface& s = Frames();
  EXPECT_EQ(map_->Column, 0) << "the page follows the own map until a button moves it";
  EXPECT_EQ(map_->Row, 1);
  // Page (0, 1) has origin (0, 300).
  EXPECT_EQ(s.Pixel(94, 94 - 300 + 600), 0) << "off the page";
  map_->Row = 0;
  // With PageChosen at 1 a frame keeps the page set here. Page (0, 0) has origin (0, 0), so screen
  // pixels equal world-map points.
  map_->PageChosen = 1;
  Surface& s2 = Frames();
  EXPECT_EQ(s2.Pixel(94, 94), kOwnInk);
  EXPECT_EQ(s2.Pixel(215, 86), kListInk) << "the marker on 1368";
  EXPECT_TRUE(map_->UpButton->Enabled);
}

// The few maps the extension places stand at their fixed world-map point
// whatever position the marker carries: the extension's two values are the
// page origin, never the marked position.
TEST_F(WorldMapTest, ExtensionMapsIgnoreTheMarkedPosition) {
  struct Case {
    uint16_t map;
    WorldMapPoint p;
  };
  // If the position (100, 50) were passed on to the extension, 1368 would land at (115, 36)
  // instead of (215, 86).
  for (const Case c : {Case{1368, {215, 86}}, Case{1640, {215, 86}}, Case{15935, {215, 86}},
                       Case{15950, {215, 86}}, Case{16081, {-250, 110}}, Case{16100, {-250, 110}}}) {
    SCOPED_TRACE(c.map);
    EXPECT_EQ(TTev_MapForm::ListMarkerPoint(c.map, 100, 50), c.p);
    EXPECT_EQ(TTev_MapForm::TracePointOf(c.map, 100, 50), c.p);
    EXPECT_EQ(TTev_MapForm::OwnMarkerPoint(1, c.map, 100, 50), c.p);
  }
}

TEST_F(WorldMapTest, ExtensionMarkersAreDrawnAtTheirPointMinusThePageOrigin) {
  PlaceOwn(6000, 0, 0);
  map_->Column = -1;  // origin (-400, 0)
  map_->Row = 0;
  // Without this the frame would follow map 6000 back to column 0, and the expected pixels would
  // be 400 too far right.
  map_->PageChosen = 1;
  const TTev_MapForm::Marker marks[] = {{1368, 100, 50}, {16090, 100, 50}};
  map_->SetMarkers(marks, 2);
  Surface& s = Frames();
  // 215 - (-400) = 615. Had the position been subtracted as well, the marker would start at (515,
  // 36), which the next check rules out.
  EXPECT_EQ(s.Pixel(615, 86), kListInk) << "1368 at (215, 86) on the page";
  EXPECT_EQ(s.Pixel(515, 36), 0) << "not moved by the marked position";
  EXPECT_EQ(s.Pixel(150, 110), kListInk) << "16090 at (-250, 110) on the page";
}

// The row has no effect in columns -1 and 1, so up and down are disabled there. Rendering updates
// the buttons, which is why a frame is drawn between each page change and its check.
TEST_F(WorldMapTest, ColumnsBesideTheMiddleDisableUpAndDown) {
  PlaceOwn(1000, 0, 0);  // column 1
  Frames(1);
  EXPECT_EQ(map_->Column, 1);
  map_->PageChosen = 1;
  Frames(1);
  EXPECT_FALSE(map_->UpButton->Enabled);
  EXPECT_FALSE(map_->DownButton->Enabled);
  map_->PageLeft();
  map_->PageLeft();  // column -1
  Frames(1);
  EXPECT_FALSE(map_->UpButton->Enabled);
  map_->PageRight();
  map_->PageRight();
  // Three steps lead from -1 over 0 and 1 to 2; each is allowed because the row is 0 throughout.
  map_->PageRight();  // column 2
  Frames(1);
  EXPECT_TRUE(map_->UpButton->Enabled);
  EXPECT_TRUE(map_->DownButton->Enabled);
}

TEST_F(WorldMapTest, TheTracePointGoesAfterAMinute) {
  PlaceOwn(6000, 0, 0);
  // The fields are map, x, y and arrival tick. A tick of 0 stands for no mark, which is how its
  // removal shows up below.
  stage_.PetSearchMark = {6000, 6400, 3200, FrameNow};  // (194, 94) + (5, 5)
  FrameNow += 59998;                                    // even
  Surface& s = Frames();
  EXPECT_EQ(s.Pixel(199, 99), kTraceInk);
  // This brings the age from 59,998 to exactly 60,000 ms, the first value at which the mark is
  // dropped.
  FrameNow += 2;
  Frames();
  EXPECT_EQ(stage_.PetSearchMark.Tick, 0u) << "60,000 ms after its arrival";
  Surface& s2 = Frames();
  EXPECT_EQ(s2.Pixel(199, 99), 0);
}

// A battle frame also gives up the page picked by button, so the map follows the own character
// again afterwards.
TEST_F(WorldMapTest, NothingIsDrawnInABattleOrWhileHidden) {
  PlaceOwn(6000, 3200, 3200);
  scene_.SceneKind = 2;
  map_->PageChosen = 1;
  Surface& s = Frames();
  EXPECT_EQ(map_->PageChosen, 0);
  EXPECT_EQ(s.Pixel(94, 94), 0);
  EXPECT_EQ(handler_.Hover(), nullptr) << "not even the buttons";
  scene_.SceneKind = 0;
  // A value other than 0 stands for a check already made; the frame rendered while hidden has to
  // set it back.
  map_->HandOverState = 1;
  map_->SetVisible(false);
  Frames();
  EXPECT_EQ(map_->HandOverState, 0) << "the next opening checks the hand-over again";
}

// HandOverState is 0 before the check, 1 when the world map draws the map itself and 2 when the
// scene-map window takes over. The outcome is kept between frames, so the test sets it to 0 before
// trying another map.
TEST_F(WorldMapTest, SceneMapsHandTheDisplayOver) {
  SceneMapCoversMap = [](uint16_t map) { return map == 1305; };
  PlaceOwn(1305, 10, 10, 1);
  Frames();
  EXPECT_EQ(map_->HandOverState, 2);
  PlaceOwn(2605, 10, 10, 1);
  map_->HandOverState = 0;
  Frames();
  EXPECT_EQ(map_->HandOverState, 1) << "region 26 has no scene-map window";
  // Region 15 draws itself even where a region window would have a picture.
  SceneMapCoversMap = [](uint16_t) { return true; };
  PlaceOwn(1505, 10, 10, 1);
  map_->HandOverState = 0;
  Frames();
  EXPECT_EQ(map_->HandOverState, 1);
  // The hook is global and would otherwise go on answering in later tests.
  SceneMapCoversMap = nullptr;
}

}  // namespace
