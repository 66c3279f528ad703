// The special battle sprites and the battlefield overlays, read from the
// recorded drawing calls: the sprite sets that load on demand, the seeded
// animal markers, the falling snakes, and the layers of gate, cell objects,
// remains, ground items, cell sprites, timed effects and contest overlays.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/bx_draw_layers.h"
#include "battle/bx_fighter_draw.h"
#include "battle/bx_overlay.h"
#include "battle/bx_pictures.h"
#include "battle_fixture.h"
#include "chars/gk_man.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "res/item_table.h"
#include "scene_map.h"
#include "support/temp_dir.h"
#include "widget_pictures.h"

namespace {

class OverlayRecorder : public BattleDrawSink {
 public:
  struct Call {
    std::string What;  // "sprite", "picture", "text", "icon"
    std::string Name;  // picture name or text
    int32_t X = 0, Y = 0;
    int32_t Id = 0;  // sprite id or item id
    int32_t Row = 0, Column = 0;
    int32_t Frame = 0, Direction = 0, Action = 0;
    int32_t Colour = 0;
  };
  std::vector<Call> Calls;
  OverlayRecorder() { SetBattleDrawSink(this); }
  ~OverlayRecorder() override { SetBattleDrawSink(nullptr); }

  void Sprite(bool, int32_t x, int32_t y, int32_t, int32_t, int32_t frame, int32_t direction, int32_t action,
              int32_t id) override {
    Calls.push_back({"sprite", "", x, y, id, 0, 0, frame, direction, action});
  }
  void Picture(TMyImage*, std::string_view name, int32_t row, int32_t column, int32_t, int32_t, int32_t, int32_t,
               int32_t x, int32_t y, int32_t, int32_t) override {
    Calls.push_back({"picture", std::string(name), x, y, 0, row, column});
  }
  void Text(int32_t, int32_t x, int32_t y, std::string_view text, int32_t colour, int32_t) override {
    Call c{"text", std::string(text), x, y};
    c.Colour = colour;
    Calls.push_back(c);
  }
  void ItemIcon(int32_t x, int32_t y, uint16_t itemId, int32_t) override {
    Calls.push_back({"icon", "", x, y, itemId});
  }
  std::vector<Call> Of(const std::string& what) const {
    std::vector<Call> out;
    for (const Call& c : Calls)
      if (c.What == what) out.push_back(c);
    return out;
  }
};

class BattleOverlaysTest : public BattleTest {
 protected:
  BattleOverlaysTest() : savedDir_(DataDir) { DataDir = dir.path().string() + "/"; }
  ~BattleOverlaysTest() override { DataDir = savedDir_; }

  // An archive of pictures 4 pixels high.
  void Archive(const std::string& gamePath, const std::vector<std::string>& names) {
    databuilder::MrgWriter mrg;
    for (const std::string& name : names)
      mrg.Add(name, databuilder::ScenePictureEntry(
                        databuilder::NamedPicture{name, 8, 4, std::vector<uint16_t>(32, 0xF800)}));
    databuilder::WriteGameArchive(dir.path(), gamePath, mrg);
  }
  static std::vector<std::string> Numbered(const std::string& stem, int32_t from, int32_t to,
                                           const std::string& tail = "") {
    std::vector<std::string> out;
    for (int32_t n = from; n <= to; ++n) out.push_back(stem + std::to_string(n) + tail);
    return out;
  }
  void WriteSpriteArchives() {
    Archive("pic\\twelve.mrg", Numbered("twelve", 31, 62));
    std::vector<std::string> second = Numbered("twelve_", 1, 9);
    for (const std::string& s : Numbered("Snake", 1, 3)) second.push_back(s);  // snake 4 missing
    Archive("pic\\twelve2.mrg", second);
    Archive("pic\\Tolvix.mrg", Numbered("vexarun", 1, 4));
    Archive("pic\\Thirteen.mrg", Numbered("Thirteen", 1, 5, "s"));
  }
  // A fight with a 10 x 10 walkable grid; cell (r, c) at field point
  // (100 c, 10 r) and the view at (5, 7).
  TBX_Fight& Field(uint8_t kind, int32_t number = 1000, int32_t extent = 9) {
    TBX_Fight& f = Fresh(kind, number);
    f.GridExtent = static_cast<uint8_t>(extent);
    f.ViewX = 5;
    f.ViewY = 7;
    for (int32_t r = 0; r <= extent; ++r)
      for (int32_t c = 0; c <= extent; ++c) {
        f.Walk(r, c).Walkable = 1;
        FieldGridCell& cell = f.Cell(r, c);
        cell.FieldX = 100 * c;
        cell.FieldY = 10 * r;
        cell.CellX = cell.FieldX + f.ViewX;
        cell.CellY = cell.FieldY + f.ViewY;
      }
    return f;
  }
  // A new fight record (the battle start keeps an existing one).
  TBX_Fight& Fresh(uint8_t kind, int32_t number) {
    delete CurrentFight;
    CurrentFight = nullptr;
    return Start(kind, number);
  }
  // Cell (r, c) at field point (dx c, dy r), its screen point with the view.
  static void Place(TBX_Fight& f, int32_t dx, int32_t dy) {
    for (int32_t r = 0; r <= f.GridExtent; ++r)
      for (int32_t c = 0; c <= f.GridExtent; ++c) {
        FieldGridCell& cell = f.Cell(r, c);
        cell.FieldX = dx * c;
        cell.FieldY = dy * r;
        cell.CellX = cell.FieldX + f.ViewX;
        cell.CellY = cell.FieldY + f.ViewY;
      }
  }
  // A loaded picture under the name (what the layers draw by name).
  void Loaded(const std::string& name) { screen.Pictures.ByName[name] = std::make_unique<TMyImage>(name, 0); }

  TempDir dir;
  OverlayRecorder sink;

 private:
  std::string savedDir_;
};

// ---- special sprites -----------------------------------------------------------------

TEST_F(BattleOverlaysTest, TheTwelveSetLoadsOnlyInItsBattlesAndKeepsLoadedSlots) {
  WriteSpriteArchives();
  struct Case {
    uint8_t kind;
    int32_t number;
    bool loads;
  };
  const Case cases[] = {{19, 5000, true}, {14, 1736603, true}, {3, 1739900, true}, {14, 1739700, false}, {3, 1000, false}};
  for (const Case& c : cases) {
    screen.Pictures.Clear();
    Start(c.kind, c.number);
    screen.LoadTwelveSet();
    for (const char* name : {"twelve31", "twelve62", "twelve_1", "twelve_9", "vexarun4"})
      EXPECT_EQ(screen.Pictures.Get(name) != nullptr, c.loads) << int(c.kind) << "/" << c.number << " " << name;
  }
  // A slot already loaded keeps its picture.
  Start(19);
  screen.LoadTwelveSet();
  TMyImage* kept = screen.Pictures.Get("twelve_5");
  ASSERT_NE(kept, nullptr);
  screen.Pictures.ByName.erase("twelve_6");
  screen.LoadTwelveSet();
  EXPECT_EQ(screen.Pictures.Get("twelve_5"), kept);
  ASSERT_NE(screen.Pictures.Get("twelve_6"), nullptr);
  EXPECT_NE(screen.Pictures.Get("twelve_6")->Picture, nullptr);
  EXPECT_EQ(screen.Pictures.Get("twelve_6")->Picture->TransparentFlags & 1, 1);
  // Without its archives the set stays unloaded.
  std::filesystem::remove_all(dir.path() / "pic");
  screen.Pictures.Clear();
  screen.LoadTwelveSet();
  EXPECT_EQ(screen.Pictures.Get("twelve31"), nullptr);
}

TEST_F(BattleOverlaysTest, TwelveNineAndTheThirteenSpritesLoadAndGoWithTheBattle) {
  screen.LoadTwelveNine();  // no archive: nothing, not shown
  EXPECT_EQ(screen.Pictures.Get("twelve_9"), nullptr);
  EXPECT_EQ(screen.TwelveNineShown, 0);
  WriteSpriteArchives();
  screen.LoadTwelveNine();
  EXPECT_NE(screen.Pictures.Get("twelve_9"), nullptr);
  EXPECT_EQ(screen.TwelveNineShown, 1);
  // The battle start makes all seven "Thirteen" pictures, empty where the
  // archive has none; the battle end frees them and clears the map markers.
  Start(3);
  for (int32_t n = 1; n <= 7; ++n) {
    TMyImage* p = screen.Pictures.Get("Thirteen" + std::to_string(n) + "s");
    ASSERT_NE(p, nullptr) << n;
    EXPECT_EQ(p->Picture != nullptr, n <= 5) << n;
  }
  screen.MapMarkers[2].Kind = 60270;
  screen.EndBattle();
  EXPECT_EQ(screen.Pictures.Get("Thirteen1s"), nullptr);
  EXPECT_EQ(screen.MapMarkers[2].Kind, 0);
  // A battle start without the archive still starts.
  std::filesystem::remove_all(dir.path() / "pic");
  Start(3);
  EXPECT_NE(screen.Pictures.Get("Thirteen7s"), nullptr);
}

TEST_F(BattleOverlaysTest, TheMarkerStepSeedsItsTwoBattlesOnce) {
  WriteSpriteArchives();
  TBX_Fight& f = Start(14, 1739900);
  screen.SeedMarkers();
  EXPECT_EQ(screen.NewBattle, 0);
  ASSERT_EQ(f.MarkerCounts[0], 36);
  for (int32_t i = 0; i < 36; ++i) {
    const MarkerRecord& m = f.MarkerLists[0][i];
    EXPECT_EQ(m.InUse, 1);
    EXPECT_GE(m.Id, 0);
    EXPECT_LE(m.Id, 41);
    EXPECT_EQ(m.X, 40 + i / 6);
    EXPECT_EQ(m.Y, 37 + i % 6);
  }
  EXPECT_NE(screen.Pictures.Get("twelve_5"), nullptr);
  screen.SeedMarkers();  // only the first frame seeds
  EXPECT_EQ(f.MarkerCounts[0], 36);

  TBX_Fight& g = Fresh(14, 1739700);
  screen.SeedMarkers();
  ASSERT_EQ(g.MarkerCounts[1], 4);
  const int32_t cells[4][2] = {{35, 32}, {52, 53}, {51, 37}, {38, 51}};
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(g.MarkerLists[1][i].X, cells[i][0]);
    EXPECT_EQ(g.MarkerLists[1][i].Y, cells[i][1]);
    EXPECT_EQ(g.MarkerLists[1][i].Id, 1);
  }
  // Other kinds seed nothing.
  TBX_Fight& h = Fresh(14, 1736603);
  screen.SeedMarkers();
  EXPECT_EQ(h.MarkerCounts[0] + h.MarkerCounts[1], 0);
}

TEST_F(BattleOverlaysTest, MarkerCellsStepThroughTheThreeAnimalSheets) {
  TBX_Fight& f = Field(14, 1739900);
  for (const char* name : {"twelve_5", "twelve_6", "twelve_7"}) Loaded(name);
  f.DrawListCount = 1;
  f.FieldObjects = {{300, 200, 4, 6}};  // column 4, row 6
  f.DrawList.assign(1, TBX_Fight::DrawEntry{});
  f.DrawList[0].Id = 1000;
  UpdateBattleMarkers(f, 1, 4, 6, 0, 0);
  struct Case {
    int32_t id;
    uint64_t tick;
    const char* sheet;
    int32_t cell;
    int32_t after;
  };
  const Case cases[] = {{10, 301, "twelve_5", 10, 10},  // tick not divisible by 3: no step
                        {11, 300, "twelve_6", 0, 12},   {21, 300, "twelve_7", 0, 22},
                        {40, 300, "twelve_7", 19, 41},  {41, 300, "twelve_5", 0, 0}};
  for (const Case& c : cases) {
    f.MarkerLists[0][0].Id = c.id;
    clock.SetMonotonic(c.tick);
    sink.Calls.clear();
    DrawMarkerCell(screen, f, 0);
    ASSERT_EQ(sink.Calls.size(), 1u) << c.id;
    EXPECT_EQ(sink.Calls[0].Name, c.sheet) << c.id;
    EXPECT_EQ(sink.Calls[0].Column, c.cell) << c.id;
    EXPECT_EQ(sink.Calls[0].X, 250);
    EXPECT_EQ(sink.Calls[0].Y, -180);
    EXPECT_EQ(f.MarkerLists[0][0].Id, c.after);
  }
  // Battle 1739700 draws the marker's sprite.
  f.BattleNumber = 1739700;
  f.MarkerLists[0][0].Id = 41150;
  sink.Calls.clear();
  DrawMarkerCell(screen, f, 0);
  ASSERT_EQ(sink.Of("sprite").size(), 1u);
  EXPECT_EQ(sink.Of("sprite")[0].Id, 41150);
  EXPECT_EQ(sink.Of("sprite")[0].X, 348);
  EXPECT_EQ(sink.Of("sprite")[0].Y, 212);
  // A cell without a marker draws nothing.
  UpdateBattleMarkers(f, 1, 4, 6, 0, 1);
  sink.Calls.clear();
  DrawMarkerCell(screen, f, 0);
  EXPECT_TRUE(sink.Calls.empty());
}

TEST_F(BattleOverlaysTest, TheSnakesFallSevenPixelsAStepAndTheShowEndsAt41) {
  WriteSpriteArchives();
  TBX_Fight& f = Start(3);
  screen.SkyCounter = 17;
  screen.LoadSnakes();
  EXPECT_EQ(f.SnakeShowOn, 1);
  EXPECT_EQ(screen.SkyCounter, 0);
  ASSERT_NE(screen.Pictures.Get("Snake4"), nullptr);  // made even though missing
  for (int32_t c = 0; c <= 40; ++c) {
    screen.SkyCounter = c;
    screen.SkyFrame = c % 4;
    sink.Calls.clear();
    screen.DrawSnakeShow();
    const auto pictures = sink.Of("picture");
    ASSERT_EQ(pictures.size(), 10u) << c;  // snake 4 is empty and skipped
    EXPECT_EQ(pictures[0].Name, "Snake1");
    EXPECT_EQ(pictures[0].X, 180);
    EXPECT_EQ(pictures[0].Y, 7 * c);
    EXPECT_EQ(pictures[0].Row, c % 4);
    EXPECT_EQ(pictures[4].Name, "Snake2");
    EXPECT_EQ(pictures[4].Y, 7 * c + 30);
    const auto sprites = sink.Of("sprite");
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].Id, 10614);
    EXPECT_EQ(sprites[0].Y, 7 * c + 70);
    EXPECT_EQ(f.SnakeShowOn, 1);
  }
  screen.SkyCounter = 41;
  screen.DrawSnakeShow();
  EXPECT_EQ(f.SnakeShowOn, 0);
  EXPECT_EQ(screen.SkyCounter, 0);
  EXPECT_EQ(screen.Pictures.Get("Snake1"), nullptr);
  sink.Calls.clear();
  screen.DrawSnakeShow();
  EXPECT_TRUE(sink.Calls.empty());
}

TEST_F(BattleOverlaysTest, TheDisplayCountersDriveTheSnakeShow) {
  TBX_Fight& f = Start(3);
  screen.LoadSnakes();
  clock.SetMonotonic(1000);
  screen.AnimationTick();  // stamps the counters
  const int32_t c0 = screen.SkyCounter, r0 = screen.SkyFrame;
  clock.Advance(201);
  screen.AnimationTick();
  // Over 200 ms: one 80 ms step and one 200 ms step raise the fall, the
  // frame row moves on.
  EXPECT_EQ(screen.SkyCounter, c0 + 2);
  EXPECT_EQ(screen.SkyFrame, (r0 + 1) % 4);
  int32_t guard = 0;
  while (f.SnakeShowOn != 0 && guard++ < 100) {
    clock.Advance(201);
    screen.AnimationTick();
    screen.DrawSnakeShow();
  }
  EXPECT_EQ(f.SnakeShowOn, 0);
  EXPECT_EQ(screen.SkyHide, 0);
}

// The area markers of the event battles animate with the 80 ms display
// step: each marker in use runs its frame 0..41 and starts again; the cell
// marks load the animal sheets they draw from in the battles that have them.
TEST_F(BattleOverlaysTest, TheMapMarkersAnimateWithTheDisplayStepAndLoadTheirSheets) {
  WriteSpriteArchives();
  TBX_Fight& f = Field(19);
  screen.MapMarkers[0] = TBX::MapMarkerRecord{60267, 0, 0, 2, 2, 1, 40};
  screen.MapMarkers[2] = TBX::MapMarkerRecord{60270, 0, 0, 5, 5, 0, 7};
  clock.SetMonotonic(1000);
  screen.AnimationTick();  // stamps the counters
  struct Step {
    uint64_t advance;
    int32_t first, third;
  };
  EXPECT_EQ(screen.MapMarkers[0].Frame, 41);
  EXPECT_EQ(screen.MapMarkers[2].Frame, 8);
  const Step steps[] = {{81, 0, 9}, {50, 0, 9}, {31, 1, 10}, {81, 2, 11}};
  for (const Step& s : steps) {
    clock.Advance(s.advance);
    screen.AnimationTick();
    EXPECT_EQ(screen.MapMarkers[0].Frame, s.first) << s.advance;
    EXPECT_EQ(screen.MapMarkers[2].Frame, s.third) << s.advance;
    EXPECT_EQ(screen.MapMarkers[1].Frame, 0) << "an empty record stays";
  }
  // The first drawing of the marks loads the sheets; frame 2 is the third
  // cell of the first sheet, over the nine cells of radius 1, frame 11 its
  // last, on the one cell of radius 0.
  ASSERT_EQ(screen.Pictures.Get("twelve_5"), nullptr);
  sink.Calls.clear();
  DrawCellMarks(screen, f);
  ASSERT_NE(screen.Pictures.Get("twelve_5"), nullptr);
  std::vector<int32_t> cells;
  for (const auto& c : sink.Of("picture"))
    if (c.Name == "twelve_5") cells.push_back(c.Column);
  EXPECT_EQ(std::count(cells.begin(), cells.end(), 2), 9);
  EXPECT_EQ(std::count(cells.begin(), cells.end(), 11), 1);
  EXPECT_EQ(cells.size(), 10u);
  // The battle end clears the markers.
  screen.EndBattle();
  for (const TBX::MapMarkerRecord& m : screen.MapMarkers) EXPECT_EQ(m.Kind, 0);
}

// ---- overlays ------------------------------------------------------------------------

TEST_F(BattleOverlaysTest, TheGateShowsOnlyInKindFourWithGateValueTwo) {
  struct Case {
    uint8_t kind;
    int32_t value;
    uint8_t side;
    const char* name;
    int32_t x, y;
  };
  const Case cases[] = {{4, 2, 0, "B10200", 532, 105}, {4, 2, 1, "B11200", 2, 106}, {4, 2, 2, nullptr, 0, 0},
                        {4, 1, 0, nullptr, 0, 0},      {9, 2, 0, nullptr, 0, 0}};
  for (const Case& c : cases) {
    TBX_Fight& f = Field(c.kind);
    f.GateValue = c.value;
    f.GateSide = c.side;
    sink.Calls.clear();
    DrawGatePicture(screen, f);
    if (c.name == nullptr) {
      EXPECT_TRUE(sink.Calls.empty()) << int(c.kind) << "/" << c.value << "/" << int(c.side);
      continue;
    }
    ASSERT_EQ(sink.Calls.size(), 1u);
    EXPECT_EQ(sink.Calls[0].Name, c.name);
    EXPECT_EQ(sink.Calls[0].X, c.x);
    EXPECT_EQ(sink.Calls[0].Y, c.y);
  }
}

TEST_F(BattleOverlaysTest, CellObjectsDrawByTypeAndStyleInKindsFourAndNine) {
  Loaded("Obj0");
  struct Case {
    uint8_t kind;
    uint8_t type;
    int32_t style;
    bool drawn;
    int32_t dx, dy;
  };
  const Case cases[] = {{4, 1, 0, true, 0, -26},   {9, 3, 1, true, -3, -43}, {4, 3, 3, true, -3, -43},
                        {4, 3, 5, false, 0, 0},    {4, 9, 0, true, -25, -38}, {4, 2, 0, false, 0, 0},
                        {3, 1, 0, false, 0, 0}};
  for (const Case& c : cases) {
    TBX_Fight& f = Field(c.kind, 1000, 3);
    f.ObjectStyle = c.style;
    f.Cell(2, 1).GroundKind = c.type;
    f.Cell(2, 1).GroundVariant = 3;
    f.Cell(3, 3).GroundKind = c.type;
    f.Walk(3, 3).Walkable = 0;  // outside the walk grid: never drawn
    sink.Calls.clear();
    DrawCellObjects(screen, f);
    if (!c.drawn) {
      EXPECT_TRUE(sink.Calls.empty()) << int(c.kind) << "/" << int(c.type) << "/" << c.style;
      continue;
    }
    ASSERT_EQ(sink.Calls.size(), 1u) << int(c.type);
    EXPECT_EQ(sink.Calls[0].Column, 3);
    EXPECT_EQ(sink.Calls[0].X, 105 + c.dx);
    EXPECT_EQ(sink.Calls[0].Y, 27 + c.dy);
  }
}

TEST_F(BattleOverlaysTest, RemainsKeepTheirPictureAndFollowTheRemainsKind) {
  for (const char* name : {"bone", "aBone", "Bk916"}) Loaded(name);
  for (int32_t i = 0; i < 256; ++i) screen.RandomTab[static_cast<size_t>(i * 256 + i)] = static_cast<uint8_t>(i * 7);
  struct Case {
    uint8_t remains;
    const char* name;
    int32_t dx, dy;
  };
  const Case cases[] = {{0, "bone", -46, -17}, {1, "aBone", 14, -17}, {3, "aBone", 17, -19}, {4, "aBone", 2, -13},
                        {5, "aBone", 2, -13},  {6, "aBone", -18, -13}, {7, "Bk916", -6, -12}, {8, "Bk916", -6, -12},
                        {2, nullptr, 0, 0},    {9, nullptr, 0, 0}};
  for (const Case& c : cases) {
    TBX_Fight& f = Field(3);
    f.FighterLimit = 5;
    Human& n = Npc(0, 50003, 2);
    n.Row = 4;
    n.Column = 2;
    n.Direction = 3;
    n.Down = 1;
    n.NpcShapeUnit = c.remains;
    f.RebuildFighterIndex();
    sink.Calls.clear();
    DrawRemains(screen, f);
    if (c.name == nullptr) {
      EXPECT_TRUE(sink.Calls.empty()) << int(c.remains);
      continue;
    }
    ASSERT_EQ(sink.Calls.size(), 1u) << int(c.remains);
    EXPECT_EQ(sink.Calls[0].Name, c.name);
    EXPECT_EQ(sink.Calls[0].X, 205 + c.dx);
    EXPECT_EQ(sink.Calls[0].Y, 47 + c.dy);
    // The next frame draws the very same cell of the picture.
    const auto first = sink.Calls[0];
    sink.Calls.clear();
    DrawRemains(screen, f);
    ASSERT_EQ(sink.Calls.size(), 1u);
    EXPECT_EQ(sink.Calls[0].Row, first.Row);
    EXPECT_EQ(sink.Calls[0].Column, first.Column);
  }
  // A fighter standing, or not drawn, leaves nothing; the trail ring's
  // entries leave theirs.
  TBX_Fight& f = Field(3);
  f.FighterLimit = 5;
  Human& n = Npc(0, 50003, 2);
  n.NotDrawn = 1;
  n.Down = 1;
  f.Trail[5][0] = 3;  // column
  f.Trail[5][1] = 1;  // row
  f.Trail[5][2] = 7;
  f.RebuildFighterIndex();
  sink.Calls.clear();
  DrawRemains(screen, f);
  ASSERT_EQ(sink.Calls.size(), 1u);
  EXPECT_EQ(sink.Calls[0].Name, "Bk916");
  EXPECT_EQ(sink.Calls[0].X, 305 - 6);
}

TEST_F(BattleOverlaysTest, GroundItemsFollowTheBattleKind) {
  // Kinds 5 and 7: the tally cell and the contest cells that hold items.
  TBX_Fight& f = Field(5);
  f.TallyColumn = 2;
  f.TallyRow = 1;
  f.Cell(1, 2).CellItem = 4001;
  f.ContestCells = {{3, 3}, {4, 4}};
  f.Cell(3, 3).CellItem = 4002;
  sink.Calls.clear();
  DrawGroundItems(screen, f);
  auto icons = sink.Of("icon");
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0].Id, 4001);
  EXPECT_EQ(icons[0].X, 205 + 29);
  EXPECT_EQ(icons[0].Y, 17 - 6);
  EXPECT_EQ(icons[1].Id, 4002);

  // Kind 13: the ten field items, with their names while Ctrl is held.
  TBX_Fight& g = Field(13);
  g.FieldItems[1] = {2, 3, 4003};
  g.FieldItems[10] = {1, 1, 4004};
  g.CtrlHeld = 1;
  sink.Calls.clear();
  DrawGroundItems(screen, g);
  icons = sink.Of("icon");
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0].Y, 37 - 5);
  EXPECT_EQ(sink.Of("text").size(), 2u);

  // Kind 15: the own role's bomb board, names under Ctrl.
  TBX_Fight& h = Field(15);
  role.BombBoard.assign(Tgk_Role::BombBoardSide * Tgk_Role::BombBoardSide * 2, 0);
  const auto put = [this](int32_t r, int32_t c, uint8_t bomb, uint8_t power) {
    const size_t at = (static_cast<size_t>(r) * Tgk_Role::BombBoardSide + static_cast<size_t>(c)) * 2;
    role.BombBoard[at] = bomb;
    role.BombBoard[at + 1] = power;
  };
  put(1, 1, 5, 0);
  put(2, 2, 4, 9);
  put(3, 3, 8, 0);  // not a bomb code
  sink.Calls.clear();
  DrawGroundItems(screen, h);
  icons = sink.Of("icon");
  ASSERT_EQ(icons.size(), 3u);
  EXPECT_EQ(icons[0].Id, 58029);
  EXPECT_EQ(icons[1].Id, 58028);
  EXPECT_EQ(icons[2].Id, 58027);
  EXPECT_TRUE(sink.Of("text").empty());
  h.CtrlHeld = 1;
  sink.Calls.clear();
  DrawGroundItems(screen, h);
  const auto names = sink.Of("text");
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].Name, "特制炸弹");
  EXPECT_EQ(names[0].Colour, 0xFFE0);
  EXPECT_EQ(names[0].X, 105 - 4 * 8 + 48);
  EXPECT_EQ(names[1].Name, "普通炸弹");
  role.BombBoard.clear();

  // Other kinds while the grid items are shown: the camp items only for the
  // own camp, lower by 6.
  TBX_Fight& k = Field(3);
  k.GridItemsShown = 1;
  k.Cell(1, 1).CellItem = 4005;
  k.Cell(2, 1).CellItem = 58028;
  k.Cell(2, 1).CellItem2 = 1;  // the own camp
  k.Cell(3, 1).CellItem = 58029;
  k.Cell(3, 1).CellItem2 = 2;
  sink.Calls.clear();
  DrawGroundItems(screen, k);
  icons = sink.Of("icon");
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0].Id, 4005);
  EXPECT_EQ(icons[1].Id, 58028);
  EXPECT_EQ(icons[1].Y, 27);
  k.GridItemsShown = 0;
  sink.Calls.clear();
  DrawGroundItems(screen, k);
  EXPECT_TRUE(sink.Calls.empty());

  // Battle 1736603: the items of marker list 2 lie on their cells apart
  // from the cells' own items.
  TBX_Fight& m = Field(14, 1736603);
  m.GridItemsShown = 1;
  m.Cell(1, 1).CellItem = 4005;
  UpdateBattleMarkers(m, 2, 1, 1, 4006, 0);  // column 1, row 1: with the cell's item
  UpdateBattleMarkers(m, 2, 3, 2, 4007, 0);  // column 3, row 2: alone
  sink.Calls.clear();
  DrawGroundItems(screen, m);
  std::vector<int32_t> ids;
  for (const auto& c : sink.Of("icon")) ids.push_back(c.Id);
  EXPECT_EQ(ids, (std::vector<int32_t>{4005, 4006, 4007}));
}

TEST_F(BattleOverlaysTest, KindNineteenPostsStandOnTheirMapsCells) {
  TBX_Fight& f = Field(19, 1000, 80);
  roster.OwnCharacter().MapNumber = 17129;
  Place(f, 3, 3);
  f.Cell(70, 51).CellX = 9999;  // stale: the layer writes the point back
  sink.Calls.clear();
  DrawCellSprites(screen, f);
  const auto sprites = sink.Of("sprite");
  ASSERT_EQ(sprites.size(), 5u);  // column 51, rows 70..74
  EXPECT_EQ(sprites[0].Id, 10762);
  EXPECT_EQ(sprites[0].X, 3 * 51 + 5 + 40);
  EXPECT_EQ(sprites[0].Y, 3 * 70 + 7 + 24);
  EXPECT_EQ(f.Cell(70, 51).CellX, 3 * 51 + 5);  // the screen point is written back
  roster.OwnCharacter().MapNumber = 17128;
  sink.Calls.clear();
  DrawCellSprites(screen, f);
  EXPECT_EQ(sink.Of("sprite").size(), 4u);  // column 50, rows 38..41
  f.BattleKind = 3;
  sink.Calls.clear();
  DrawCellSprites(screen, f);
  EXPECT_TRUE(sink.Calls.empty());
}

TEST_F(BattleOverlaysTest, TimedEffectsAgeExpireAndStopAtRowNinety) {
  TBX_Fight& f = Field(3, 1000, 120);
  Place(f, 2, 2);
  // An expired effect ends and the effect right of it in the row waits a frame.
  f.Effect(10, 5) = {9, 1, 101};
  f.Effect(10, 20) = {9, 1, 0};
  sink.Calls.clear();
  DrawCellEffects(screen, f);
  EXPECT_TRUE(sink.Calls.empty());
  EXPECT_EQ(f.Effect(10, 5).EffectOn, 0);
  EXPECT_EQ(f.Effect(10, 20).EffectAge, 0);
  DrawCellEffects(screen, f);
  EXPECT_EQ(f.Effect(10, 20).EffectAge, 1);
  EXPECT_EQ(sink.Of("sprite").size(), 18u);  // kind 9: radius 4, both lines with the centre twice

  // Areas by kind: only kinds 5, 6, 7, 9; a cross, and kind 6 also its diamond.
  struct Case {
    int32_t kind;
    int32_t row;
    size_t sprites;
  };
  // Kind 6's diamond: 28 cells in each quarter with a negative side, 21 in
  // the positive quarter.
  const Case cases[] = {{5, 40, 30}, {7, 40, 18}, {6, 40, 34 + 3 * 28 + 21}, {4, 40, 0},
                        // near row 90 only the rows below 90 draw: 84..89 of the
                        // column and the whole row 88
                        {9, 88, 6 + 9}};
  for (const Case& c : cases) {
    sink.Calls.clear();
    DrawEffectArea(f, c.kind, c.row, 50);
    EXPECT_EQ(sink.Calls.size(), c.sprites) << c.kind;
    for (const auto& call : sink.Calls) EXPECT_EQ(call.Id, 42007);
  }
  sink.Calls.clear();
  DrawEffectArea(f, 9, 88, 50);
  EXPECT_EQ(sink.Calls[0].X, 2 * 50 + 5 + 50);
  EXPECT_EQ(sink.Calls[0].Y, 2 * 84 + 7 + 50);
  for (const auto& call : sink.Calls) EXPECT_LT((call.Y - 57) / 2, 90);
}

TEST_F(BattleOverlaysTest, CellOverlaySpritesComeFromTheFixedCellLists) {
  roster.OwnCharacter().MapNumber = 17128;
  struct Case {
    int32_t kind, column, number, row, sprite;
  };
  const Case cases[] = {
      {13, 84, 9602, 75, 41130}, {13, 58, 9601, 48, 41128}, {13, 83, 9603, 71, 41133}, {13, 83, 9604, 71, 0},
      {13, 1, 9601, 1, 0},       {14, 61, 1713400, 27, 41146}, {14, 66, 1713400, 78, 41145},
      {14, 54, 1713400, 39, 41133}, {14, 54, 1713401, 39, 0}, {19, 76, 0, 37, 10763}, {19, 76, 0, 42, 0},
      {19, 73, 0, 70, 0},        {20, 73, 0, 90, 41131},   {20, 65, 0, 61, 41130}, {20, 51, 0, 65, 41129},
      {20, 60, 0, 29, 41087},    {20, 54, 0, 49, 41133},   {20, 1, 0, 1, 0},       {3, 84, 9602, 75, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(CellOverlaySprite(c.kind, c.column, c.number, c.row), c.sprite)
        << c.kind << " " << c.column << "," << c.row << " " << c.number;
}

TEST_F(BattleOverlaysTest, CellOverlaysDrawTheContestCellsAndTheKillCount) {
  TBX_Fight& f = Field(15, 1000, 90);
  Place(f, 2, 2);
  role.ContestKillCounts = {11, 22, 33};
  sink.Calls.clear();
  DrawCellOverlays(screen, f);
  const auto sprites = sink.Of("sprite");
  ASSERT_EQ(sprites.size(), 7u);  // row 89, columns 46..82 by 6
  EXPECT_EQ(sprites[0].Id, 41131);
  EXPECT_EQ(sprites[0].X, 2 * 46 + 5 + 40);
  EXPECT_EQ(sprites[6].X, 2 * 82 + 5 + 40);
  auto texts = sink.Of("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Name, "『 累计人斩值 』:22");
  EXPECT_EQ(texts[0].X, 60);
  EXPECT_EQ(texts[0].Y, 40);
  EXPECT_EQ(texts[0].Colour, 0xFFE0);
  struct Case {
    uint8_t kind;
    int32_t number;
    const char* text;
    int32_t y;
  };
  const Case cases[] = {{13, 9601, "『 累计人斩值 』:11", 40}, {13, 9604, nullptr, 0}, {26, 0, "『 累计人斩值 』:33", 50},
                        {3, 0, nullptr, 0}};
  for (const Case& c : cases) {
    f.BattleKind = c.kind;
    f.BattleNumber = c.number;
    sink.Calls.clear();
    DrawCellOverlays(screen, f);
    texts = sink.Of("text");
    if (c.text == nullptr) {
      EXPECT_TRUE(texts.empty()) << int(c.kind);
      continue;
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Name, c.text);
    EXPECT_EQ(texts[0].Y, c.y);
  }
  // Kind 13 in a siege trial puts its decorations on their cells.
  f.BattleKind = 13;
  f.BattleNumber = 9601;
  sink.Calls.clear();
  DrawCellOverlays(screen, f);
  const auto deco = sink.Of("sprite");
  EXPECT_TRUE(std::any_of(deco.begin(), deco.end(), [](const auto& s) {
    return s.Id == 41128 && s.X == 2 * 58 + 5 + 40 && s.Y == 2 * 48 + 7 + 15;
  }));
}

}  // namespace
