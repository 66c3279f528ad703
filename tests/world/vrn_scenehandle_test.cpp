// The scene-map engine: look-up and loading of scene-map entries, the walk
// grid and its searches, battle fields, and entries outside the format.
#include "world/map/vrn_scenehandle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "battle/bx_fight.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "pictures.h"
#include "res/filelog.h"
#include "scene_map.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"
#include "windows/gk_controlform.h"

namespace {

using databuilder::SceneMapSpec;

// A scene map of w x h pixels whose PixelWidth tells which entry was read.
SceneMapSpec TaggedScene(uint16_t tag, uint16_t h = 400) {
  // The tag becomes the width in pixels, so a test can tell from PixelWidth alone which of several
  // entries was loaded.
  SceneMapSpec s(tag, h);
  s.Background = "bg";
  return s;
}

// Each test gets its own data folder, and the archives it writes there are what LoadScene
// searches.
class SceneMapTest : public ::testing::Test {
 protected:
  SceneMapTest() : scoped(data.path()) {}
  // The remap rows are static and outlive a scene object, so they are put back for the tests that
  // follow.
  ~SceneMapTest() override { VRN_SceneHandle::ResetRemapRows(); }

  // Writes scene-map entries into a WSG archive of the folder.
  void Archive(const std::string& gamePath, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
    databuilder::MrgWriter w;
    for (const auto& [name, bytes] : entries) w.Add(name, bytes);
    databuilder::WriteGameArchive(data.path(), gamePath, w);
  }

  TempDir data;
  ScopedDataDir scoped;
};

// A name is turned into a number, remapped, and then filled with zeros to four digits. So 68
// becomes 15 and is looked up as 0015, while 15319 becomes 15028 and needs no filling. SceneName
// holds the final entry name, not the one asked for.
TEST_F(SceneMapTest, NamesAreRemappedAndZeroFilledBeforeTheLookUp) {
  Archive("dat\\WSG.dat", {{"0007", databuilder::SceneMapFile(TaggedScene(700))},
                           {"0061", databuilder::SceneMapFile(TaggedScene(610))},
                           {"15028", databuilder::SceneMapFile(TaggedScene(1502))},
                           {"0015", databuilder::SceneMapFile(TaggedScene(150))}});
  VRN_SceneHandle scene;
  const struct {
    const char* name;
    const char* entry;
    uint16_t width;
  } cases[] = {{"7", "0007", 700}, {"61", "0061", 610}, {"15028", "15028", 1502},
               {"15319", "15028", 1502}, {"68", "0015", 150}, {"7", "0007", 700}};
  // One scene object serves all the cases, so each load also has to replace the scene of the case
  // before. The last case goes back to the first entry.
  for (const auto& c : cases) {
    scene.LoadScene(c.name);
    EXPECT_EQ(scene.SceneName, c.entry) << c.name;
    EXPECT_EQ(scene.PixelWidth, c.width) << c.name;
    EXPECT_EQ(scene.Loaded, 1);
  }
}

// The comparison is made on the final entry name, so "0007" counts as the scene loaded as "7". The
// hidden state and the blocked cell set in between would be lost if the entry were read again.
TEST_F(SceneMapTest, TheSameNameAgainOnlyClearsTheContestSlots) {
  SceneMapSpec s = TaggedScene(700);
  s.Layers[1].push_back({0, "e", 4, 4, 10, 10, 1});
  Archive("dat\\WSG.dat", {{"0007", databuilder::SceneMapFile(s)}});
  Tgk_ControlForm bar;
  ControlBar = &bar;
  VRN_SceneHandle scene;
  scene.LoadScene("7");
  scene.Element(3, 0).State = 5;
  scene.SetBlocked(0, 0, true);
  bar.ContestSlotFlags[3] = 1;
  scene.LoadScene("0007");
  EXPECT_EQ(bar.ContestSlotFlags[3], 0);
  EXPECT_EQ(scene.Element(3, 0).State, 5);  // no reset
  EXPECT_TRUE(scene.IsBlocked(0, 0));       // no new grid
  ControlBar = nullptr;
}

// The number in the archive name decides, not the order of writing: 99 wins over 5 and over the
// archive without a number. Entry 0062 is only in archive 11, so the search has to go on past 99
// to find it.
TEST_F(SceneMapTest, TheHighestArchiveHoldingTheEntryWins) {
  Archive("dat\\WSG.dat", {{"0061", databuilder::SceneMapFile(TaggedScene(100))}});
  Archive("dat\\WSG5.dat", {{"0061", databuilder::SceneMapFile(TaggedScene(500))}});
  Archive("dat\\WSG11.dat", {{"0062", databuilder::SceneMapFile(TaggedScene(1100))}});
  Archive("dat\\WSG99.dat", {{"0061", databuilder::SceneMapFile(TaggedScene(9900))}});
  VRN_SceneHandle scene;
  scene.LoadScene("61");
  EXPECT_EQ(scene.PixelWidth, 9900);
  scene.LoadScene("62");
  EXPECT_EQ(scene.PixelWidth, 1100);
}

// A cell is 20 pixels, so 200 x 100 gives 10 columns and 5 rows. Cells outside the grid, and any
// cell before the first load, count as blocked, so a caller needs no range check of its own. The
// row comes first: (2, 9) is in the grid, (9, 2) would not be.
TEST_F(SceneMapTest, CellsAreBlockedBeforeTheFirstLoadAndOutsideTheGrid) {
  SceneMapSpec s = TaggedScene(200, 100);  // 5 rows, 10 columns
  s.Block(2, 9);
  s.Block(4, 0);
  Archive("dat\\WSG.dat", {{"0007", databuilder::SceneMapFile(s)}});
  VRN_SceneHandle scene;
  EXPECT_TRUE(scene.IsBlocked(0, 0));
  scene.LoadScene("7");
  const struct {
    int32_t row, column;
    bool blocked;
  } cases[] = {{0, 0, false}, {2, 9, true}, {2, 8, false}, {4, 0, true},  {-1, 0, true},
               {5, 0, true},  {0, 10, true}, {0, -1, true}, {4, 9, false}};
  for (const auto& c : cases) EXPECT_EQ(scene.IsBlocked(c.row, c.column), c.blocked) << c.row << "," << c.column;
}

// The name, size and layer counts of the old scene stay, but its pictures are gone. A caller can't
// take an unchanged SceneName as a sign that nothing happened to the elements.
TEST_F(SceneMapTest, AMissingEntryKeepsTheSceneWithItsPicturesEmptied) {
  SceneMapSpec s = TaggedScene(700);
  s.Layers[0].push_back({0, "floor", 4, 4, 0, 0, 0});
  Archive("dat\\WSG.dat", {{"0007", databuilder::SceneMapFile(s)}});
  databuilder::MrgWriter pics;
  pics.Add("floor", databuilder::PalettePicEntry(4, 4, 0, 0, {0, 0xFFFF}, std::vector<uint8_t>(16, 1)));
  databuilder::WriteGameArchive(data.path(), "pic\\Scene2.mrg", pics);
  VRN_SceneHandle scene;
  scene.LoadScene("7");
  EXPECT_EQ(scene.Element(2, 0).Picture->Width, 4);
  scene.LoadScene("8");
  EXPECT_EQ(scene.SceneName, "0007");
  EXPECT_EQ(scene.PixelWidth, 700);
  EXPECT_EQ(scene.LayerCounts[0], 1);
  EXPECT_EQ(scene.Element(2, 0).Picture->Width, 0);
}

// The accepted cases sit exactly on the limits and the refused ones just past them: 350 rows, 343
// columns, 200 elements in a layer, 10 battle fields and a field grid of 251.
TEST_F(SceneMapTest, EntriesBeyondTheTablesAreRefusedAndLogged) {
  const auto withGrid = [](uint16_t rows, uint16_t columns) {
    SceneMapSpec s = TaggedScene(300);
    s.SetGrid(rows, columns);
    return s;
  };
  const auto withElements = [](size_t layer, size_t n) {
    SceneMapSpec s = TaggedScene(300);
    s.Layers[layer].assign(n, {0, "x", 1, 1, 0, 0, 0});
    return s;
  };
  const auto withFields = [](size_t n, uint8_t grid) {
    SceneMapSpec s = TaggedScene(300);
    databuilder::SceneBattleFieldSpec f;
    f.GridSize = grid;
    s.Fields.assign(n, f);
    return s;
  };
  // Cut copies of one valid entry test the reader's end checks. Dropping the last byte hits the
  // field count, dropping 40 reaches back into an element, and keeping 58 bytes ends inside the
  // header.
  const std::vector<uint8_t> whole = databuilder::SceneMapFile(withElements(1, 3));
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    bool accepted;
  } cases[] = {
      {"350 x 343", databuilder::SceneMapFile(withGrid(350, 343)), true},
      {"351 rows", databuilder::SceneMapFile(withGrid(351, 10)), false},
      {"344 columns", databuilder::SceneMapFile(withGrid(10, 344)), false},
      {"200 elements", databuilder::SceneMapFile(withElements(3, 200)), true},
      {"201 elements", databuilder::SceneMapFile(withElements(2, 201)), false},
      {"10 fields of 251", databuilder::SceneMapFile(withFields(10, 251)), true},
      {"11 fields", databuilder::SceneMapFile(withFields(11, 1)), false},
      {"grid 252", databuilder::SceneMapFile(withFields(1, 252)), false},
      {"no field count", std::vector<uint8_t>(whole.begin(), whole.end() - 1), false},
      {"cut element", std::vector<uint8_t>(whole.begin(), whole.end() - 40), false},
      {"cut header", std::vector<uint8_t>(whole.begin(), whole.begin() + 58), false},
      {"empty", {}, false},
  };
  TempDir logs;
  CreateGameLogs(logs.path().string());
  // The file name is taken while the log object exists, since the logs are freed before the file
  // is read.
  const std::string logFile = ErrorLog->FileName();
  for (const auto& c : cases) {
    Archive("dat\\WSG.dat", {{"0007", databuilder::SceneMapFile(TaggedScene(777))}, {"0008", c.bytes}});
    VRN_SceneHandle scene;
    // A good scene is loaded first, so a refusal can be seen to leave its name and its width of
    // 777 in place.
    scene.LoadScene("7");
    scene.LoadScene("8");
    EXPECT_EQ(scene.SceneName, c.accepted ? "0008" : "0007") << c.what;
    EXPECT_EQ(scene.PixelWidth, c.accepted ? 300 : 777) << c.what;
    std::string why;
    // The same bytes go straight to the reader, which gives a reason exactly when it refuses them.
    EXPECT_EQ(scene.ReadSceneBytes(c.bytes.data(), c.bytes.size(), &why), c.accepted) << c.what;
    EXPECT_EQ(why.empty(), c.accepted) << c.what;
  }
  FreeGameLogs();
  std::stringstream content;
  content << std::ifstream(logFile, std::ios::binary).rdbuf();
  // The layer in the message is counted from 2, so index 2 of the test's Layers is reported as
  // layer 4.
  EXPECT_NE(content.str().find("scene map 0008 refused: 201 elements in layer 4"), std::string::npos) << content.str();
}

// The reader has no markers to find its place again, so a field read with the wrong length shifts
// everything after it. The values differ from each other for that reason, and some are negative to
// show that BaseRow and the field edges are signed.
TEST_F(SceneMapTest, TheFileIsReadInFieldOrder) {
  SceneMapSpec s(400, 300);
  s.Background = "hall";
  s.Block(3, 7);
  s.Layers[0].push_back({0, "a", 10, 20, 30, 40, 5});
  s.Layers[1].push_back({120, "b", 16, 8, 300, 200, -2, 1, 4, 3, 2});
  s.Layers[3].push_back({0, "c", 1, 1, 2, 3, 4, 2, 7});
  databuilder::SceneBattleFieldSpec f;
  f.Left = -5;
  f.Top = 10;
  f.Right = 300;
  f.Bottom = 200;
  f.GridSize = 2;
  f.Cells = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
  // The field with values comes second, so it reads correctly only if the first one was passed
  // with its right length.
  s.Fields = {databuilder::SceneBattleFieldSpec{}, f};
  Archive("dat\\WSG.dat", {{"0100", databuilder::SceneMapFile(s)}});
  VRN_SceneHandle scene;
  scene.LoadScene("100");
  EXPECT_EQ(scene.BackgroundName, "hall");
  EXPECT_EQ(scene.PixelHeight, 300);
  EXPECT_EQ(scene.RowCount, 15);
  EXPECT_EQ(scene.ColumnCount, 20);
  EXPECT_TRUE(scene.IsBlocked(3, 7));
  EXPECT_EQ(scene.LayerCounts, (std::array<uint16_t, 4>{1, 1, 0, 1}));
  const TElmHandle& b = scene.Element(3, 0);
  EXPECT_EQ(b.Interval, 120);
  EXPECT_EQ(b.Name, "b");
  EXPECT_EQ(b.FrameWidth, 16);
  EXPECT_EQ(b.FrameHeight, 8);
  EXPECT_EQ(b.X, 300);
  EXPECT_EQ(b.Y, 200);
  EXPECT_EQ(b.BaseRow, -2);
  EXPECT_EQ(b.AnimationMode, 1);
  EXPECT_EQ(b.FrameCount, 4);
  EXPECT_EQ(scene.Element(5, 0).FrameCount, 7);  // read past the mask of b
  EXPECT_EQ(scene.BattleFieldCount, 2);
  EXPECT_EQ(scene.BattleFields[1].Left, -5);
  EXPECT_EQ(scene.BattleFields[1].GridSize, 2);
  // Cells are stored row by row: Cell(1, 0) in a grid of 2 is entry 1 * 2 + 0 = 2, the third group
  // of bytes.
  EXPECT_EQ(scene.BattleFields[1].Cell(1, 0).Bytes, (std::array<uint8_t, 4>{9, 10, 11, 12}));
  // Clearing keeps the grid size and marks its cells 0, 0, 0, 1.
  scene.ClearBattleFields();
  EXPECT_EQ(scene.BattleFieldCount, 0);
  EXPECT_EQ(scene.BattleFields[1].Left, 0);
  EXPECT_EQ(scene.BattleFields[1].Cell(1, 1).Bytes, (std::array<uint8_t, 4>{0, 0, 0, 1}));
}

// Loading g11311 gives the entry g11314 and the other way round. The names are taken as they stand
// only during a fight of kind 3 whose number is in the escort range, which holds 5609 and 5708 but
// not 5709.
TEST_F(SceneMapTest, BattleNamesSwapUnlessTheEscortBattleRuns) {
  Archive("dat\\WSG.dat", {{"g11311", databuilder::SceneMapFile(TaggedScene(311))},
                           {"g11314", databuilder::SceneMapFile(TaggedScene(314))}});
  const struct {
    bool fight;
    uint8_t kind;
    int32_t number;
    const char* name;
    uint16_t width;
  } cases[] = {{false, 0, 0, "g11314", 311}, {false, 0, 0, "g11311", 314}, {true, 3, 5609, "g11314", 314},
               {true, 3, 5708, "g11311", 311}, {true, 3, 5709, "g11314", 311}, {true, 2, 5650, "g11314", 311}};
  for (const auto& c : cases) {
    TBX_Fight fight;
    fight.BattleKind = c.kind;
    fight.BattleNumber = c.number;
    CurrentFight = c.fight ? &fight : nullptr;
    // A new scene object for each case, because loading a name that is already loaded reads
    // nothing.
    VRN_SceneHandle scene;
    scene.LoadScene(c.name);
    EXPECT_EQ(scene.PixelWidth, c.width) << c.name << " " << c.number;
    // The fight is local to the loop body, so the global is cleared before it goes out of scope.
    CurrentFight = nullptr;
  }
}

// Corrections apply after loading and depend on the background and the element name. On 9900 the
// first element moves up by 20, and the three 40-pixel elements get part heights of 40, 20 and 10.
// On 21003 one element moves by (-60, 20) and the other by (7, 2).
TEST_F(SceneMapTest, BackgroundPostFixesMoveNamedElements) {
  SceneMapSpec s(2000, 2000);
  s.Background = "9900";
  s.Layers[1] = {{0, "990009", 10, 40, 100, 100, 0}, {0, "990107", 10, 40, 0, 0, 0}, {0, "990100", 10, 40, 0, 0, 0}};
  SceneMapSpec h(2000, 2000);
  h.Background = "21003";
  h.Layers[2] = {{0, "2100008", 10, 10, 100, 100, 0}, {0, "2100602", 10, 10, 100, 100, 0}};
  Archive("dat\\WSG.dat", {{"0200", databuilder::SceneMapFile(s)}, {"0201", databuilder::SceneMapFile(h)}});
  VRN_SceneHandle scene;
  scene.LoadScene("200");
  EXPECT_EQ(scene.Element(3, 0).Y, 80);
  EXPECT_EQ(scene.Element(3, 0).PartHeight, 40);
  EXPECT_EQ(scene.Element(3, 1).PartHeight, 20);
  EXPECT_EQ(scene.Element(3, 2).PartHeight, 10);
  scene.LoadScene("201");
  EXPECT_EQ(scene.Element(4, 0).X, 40);
  EXPECT_EQ(scene.Element(4, 0).Y, 120);
  EXPECT_EQ(scene.Element(4, 1).X, 107);
  EXPECT_EQ(scene.Element(4, 1).Y, 102);
}

TEST(SceneMapGrid, FindFreeCellProbesRingsAndStopsOnAFullyBlockedMap) {
  VRN_SceneHandle scene;
  int32_t x0 = -5, y0 = 7000;
  scene.FindFreeCell(x0, y0);  // no scene map yet: the point stays
  EXPECT_EQ(x0, -5);
  EXPECT_EQ(y0, 7000);
  // The scene is set up by hand instead of loaded. The size and the grid must agree: 50 cells of
  // 20 pixels make 1000.
  scene.Loaded = 1;
  scene.PixelWidth = 1000;
  scene.PixelHeight = 1000;
  scene.SetWalkGrid(50, 50);
  const auto blockAllBut = [&](std::vector<std::pair<int32_t, int32_t>> free) {
    for (int32_t r = 0; r < 50; ++r)
      for (int32_t c = 0; c < 50; ++c) scene.SetBlocked(r, c, true);
    for (const auto& [r, c] : free) scene.SetBlocked(r, c, false);
  };
  // The start (210, 210) lies in cell (10, 10). Probes move by whole cells, so the point keeps its
  // place inside the cell: a free cell (11, 12) is reached at (250, 230), since 230 / 20 is 11 and
  // 250 / 20 is 12. An x or y outside the map is first replaced by 200.
  const struct {
    std::vector<std::pair<int32_t, int32_t>> free;  // (row, column)
    int32_t x, y, wantX, wantY;
  } cases[] = {
      {{{10, 10}}, 205, 207, 205, 207},           // already free: unchanged
      {{{10, 10}}, -5, 207, 200, 207},            // x outside: 200 first
      {{{10, 10}}, 205, 999, 205, 200},           // y at the edge: 200
      {{{10, 9}}, 210, 210, 190, 210},            // ring 0, first probe: (x-20, y)
      {{{9, 9}}, 210, 210, 190, 190},             // (x-20, y-20)
      {{{9, 11}}, 210, 210, 230, 190},            // (x+20, y-20)
      {{{11, 12}}, 210, 210, 250, 230},           // (x+40, y+20)
      {{{12, 9}}, 210, 210, 190, 250},            // ring 1, first probe: (x-20, y+40)
      {{}, 210, 210, 210, 210},                   // none: the search ends
  };
  for (const auto& c : cases) {
    blockAllBut(c.free);
    int32_t x = c.x, y = c.y;
    scene.FindFreeCell(x, y);
    EXPECT_EQ(x, c.wantX) << c.x << "," << c.y;
    EXPECT_EQ(y, c.wantY) << c.x << "," << c.y;
  }
}

// Distance is measured to the left top corner of a field. From (300, 100) field 1 is 200 away as
// well, so all three are equal and the last one wins. Without any fields the answer is 0.
TEST(SceneMapGrid, NearestBattleFieldTakesTheLaterOfEqualFields) {
  VRN_SceneHandle scene;
  EXPECT_EQ(scene.NearestBattleField(500, 500), 0);
  scene.BattleFieldCount = 3;
  scene.BattleFields[0].Left = 100;
  scene.BattleFields[0].Top = 100;
  scene.BattleFields[1].Left = 300;
  scene.BattleFields[1].Top = 300;
  scene.BattleFields[2].Left = 500;
  scene.BattleFields[2].Top = 100;
  EXPECT_EQ(scene.NearestBattleField(110, 100), 0);
  EXPECT_EQ(scene.NearestBattleField(300, 100), 2);  // 200 from each of 0 and 2
  EXPECT_EQ(scene.NearestBattleField(300, 290), 1);
}

TEST(SceneMapGrid, FootprintsBlockTheirShapeClippedToTheGrid) {
  VRN_SceneHandle scene;
  scene.SetWalkGrid(350, 343);
  scene.BlockFootprint(41377, 400, 400);
  // This number blocks nothing at its own cell. It has to be checked before the next call, which
  // uses the same place.
  EXPECT_FALSE(scene.IsBlocked(20, 20));
  scene.BlockFootprint(41380, 400, 400);  // cell (20, 20)
  const struct {
    int32_t row, column;
    bool blocked;
  } cases[] = {{20, 14, true}, {20, 25, true}, {20, 26, false}, {20, 13, false}, {24, 12, true},
               {24, 27, true}, {27, 19, true}, {27, 20, true},  {27, 21, false}, {28, 20, false}};
  for (const auto& c : cases) EXPECT_EQ(scene.IsBlocked(c.row, c.column), c.blocked) << c.row << "," << c.column;
  // At the corners the cells beyond the grid are skipped.
  scene.BlockFootprint(41390, 0, 6980);
  // The x of 6900 is column 345, beyond the last column 342, yet the part of the shape that
  // reaches back into the grid is still blocked.
  scene.BlockFootprint(41390, 6900, 6980);
  EXPECT_TRUE(scene.IsBlocked(349, 0));
  EXPECT_TRUE(scene.IsBlocked(349, 342));
}

// Rows built into the program are asked before rows from the file. The file row for 67 is counted
// as applied, but 67 still becomes 15. A row is first number, last number and target, so 17093 is
// covered by 17091 to 17095 and 17096 is not.
TEST(SceneMapRemap, TheKnownRowsComeFirstAndTheFileAddsTheRest) {
  const struct {
    int32_t n, want;
  } known[] = {{66, 66},        {67, 15},       {69, 15},       {70, 70},       {15319, 15028}, {15320, 15028},
               {15321, 15025},  {10804, 10802}, {11311, 1802},  {17176, 17152}, {17215, 17153}, {21009, 21000},
               {22006, 22000},  {22007, 22007}, {2465, 2410},   {17012, 2410},  {17090, 2410},  {15904, 15599},
               {15933, 15599},  {15934, 15934}, {2466, 2466},   {30000, 30000}};
  for (const auto& c : known) {
    int32_t n = c.n;
    VRN_SceneHandle::RemapSceneNumber(n);
    EXPECT_EQ(n, c.want) << c.n;
  }
  const auto result = VRN_SceneHandle::LoadRemapRowsFromBytes(databuilder::SceneRemapFile(
      {{2466, 2466, 2410}, {67, 67, 99}, {17091, 17095, 2410}, {60, 70, 1}, {30000, 30001, 5}}));
  EXPECT_EQ(result.Applied, 3);
  EXPECT_EQ(result.Skipped, 2);  // below 67 and above 22006
  const struct {
    int32_t n, want;
  } loaded[] = {{2466, 2410}, {67, 15}, {17093, 2410}, {17096, 17096}};
  for (const auto& c : loaded) {
    int32_t n = c.n;
    VRN_SceneHandle::RemapSceneNumber(n);
    EXPECT_EQ(n, c.want) << c.n;
  }
  // This test has no fixture to clean up after it, so it drops the static rows itself and then
  // checks that 2466 is left alone again.
  VRN_SceneHandle::ResetRemapRows();
  int32_t n = 2466;
  VRN_SceneHandle::RemapSceneNumber(n);
  EXPECT_EQ(n, 2466);
}

// Both edges belong to the square: with size 5 and anchor 10, x may be 10 to 15. An anchor of (0,
// 0) means no square at all, so (3, 3) is refused although it lies within 5.
TEST(SceneMapSquare, TheSquareNeedsAnAnchor) {
  EXPECT_FALSE(VRN_SceneHandle::InSquare(5, 3, 3, 0, 0));
  EXPECT_TRUE(VRN_SceneHandle::InSquare(5, 15, 25, 10, 20));
  EXPECT_TRUE(VRN_SceneHandle::InSquare(5, 10, 20, 10, 20));
  EXPECT_FALSE(VRN_SceneHandle::InSquare(5, 16, 20, 10, 20));
  EXPECT_FALSE(VRN_SceneHandle::InSquare(5, 9, 20, 10, 20));
}

}  // namespace
