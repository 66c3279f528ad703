// Ground tiles: texture by water phase, liquid windows and their scrolling;
// path choice of the two path finders; flash pictures: the time text, what
// an expired effect keeps and which records show; scene backgrounds: archive
// order, tile counts and the tiles kept while the view scrolls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flash_pics.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "pictures.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"
#include "tables.h"
#include "world/ground/flashpicmanager.h"
#include "world/ground/gk_finddiamondpath.h"
#include "world/ground/gk_findpath.h"
#include "world/map/groundhandle.h"
#include "world/ground/tev_draw.h"
#include "world/gk_scenectrl.h"
#include "chars/gk_man.h"

namespace {

using P = Tgk_FindPath::Point;

Tgk_FindPath OpenGrid(int32_t columns, int32_t rows, const std::vector<P>& blocked = {}) {
  Tgk_FindPath f;
  f.SetSize(columns, rows);
  f.SetNodePool(360);
  for (int32_t y = 0; y < rows; ++y)
    for (int32_t x = 0; x < columns; ++x) f.SetCell(x, y, 0);
  for (const P& b : blocked) f.SetCell(b.X, b.Y, -1);
  return f;
}

// Of several shortest paths the one preferring up, left, down, right, then
// the diagonals wins at every step; turning points name where runs begin.
TEST(PathCases, ShortestPathPrefersStraightStepsInOrder) {
  const struct {
    P start, goal;
    std::vector<P> path;
    std::vector<uint16_t> turns;
  } cases[] = {
      {{0, 0}, {2, 1}, {{0, 0}, {1, 0}, {2, 1}}, {0, 1}},  // right before down-right
      {{2, 0}, {0, 1}, {{2, 0}, {1, 0}, {0, 1}}, {0, 1}},  // left before the diagonal
      {{1, 2}, {0, 0}, {{1, 2}, {1, 1}, {0, 0}}, {0, 1}},  // up before the diagonal
      {{0, 0}, {1, 2}, {{0, 0}, {0, 1}, {1, 2}}, {0, 1}},  // down before the diagonal
      {{0, 0}, {2, 2}, {{0, 0}, {1, 1}, {2, 2}}, {0}},
  };
  for (const auto& c : cases) {
    Tgk_FindPath f = OpenGrid(3, 3);
    ASSERT_TRUE(f.FindPath(c.start.X, c.start.Y, c.goal.X, c.goal.Y));
    EXPECT_EQ((std::vector<P>(f.Nodes.begin(), f.Nodes.begin() + f.NodeCount)), c.path)
        << c.start.X << "," << c.start.Y;
    f.MakeTurnPoints();
    EXPECT_EQ((std::vector<uint16_t>(f.TurnPoints.begin(), f.TurnPoints.begin() + f.TurnPointCount)), c.turns);
  }
}

// Steep and backward lines: the minor coordinate steps by floor(k*|minor|/|major|).
TEST(PathCases, StraightLinesAlongTheMajorAxis) {
  const struct {
    P from, to;
    std::vector<P> blocked;
    std::vector<P> cells;
  } cases[] = {
      {{0, 0}, {2, 4}, {}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
      {{4, 2}, {0, 0}, {}, {{4, 2}, {3, 2}, {2, 1}, {1, 1}, {0, 0}}},
      {{0, 4}, {0, 0}, {{0, 1}}, {{0, 4}, {0, 3}, {0, 2}}},
  };
  for (const auto& c : cases) {
    Tgk_FindPath f = OpenGrid(5, 5, c.blocked);
    f.StraightLine(c.from.X, c.from.Y, c.to.X, c.to.Y);
    EXPECT_EQ((std::vector<P>(f.Nodes.begin(), f.Nodes.begin() + f.NodeCount)), c.cells);
  }
}

// A fresh search after the caller rewrites the window finds the same path.
TEST(PathCases, RewrittenWindowSearchesAgain) {
  Tgk_FindPath f = OpenGrid(3, 3);
  ASSERT_TRUE(f.FindPath(0, 2, 2, 0));
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 3; ++x) f.SetCell(x, y, 0);
  ASSERT_TRUE(f.FindPath(0, 2, 2, 0));
  EXPECT_EQ(f.NodeCount, 3);
  EXPECT_EQ(f.Nodes[1], (P{1, 1}));
}

TEST(PathCases, DiamondDetourCountsItsTurns) {
  using RC = Tgk_FindDiamondPath::RowColumn;
  Tgk_FindDiamondPath f;
  f.SetSize(3, 3);
  f.SetNodePool(224);
  f.Reset();
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 3; ++c) f.SetCell(r, c, 0);
  ASSERT_TRUE(f.FindPath(0, 0, 2, 2));  // one diagonal run
  EXPECT_EQ(f.StepCount, 2);
  ASSERT_EQ(f.TurnPointCount, 1);
  EXPECT_EQ(f.TurnPoints[0], (RC{2, 2}));
  f.Reset();
  f.SetCell(1, 1, 1);
  ASSERT_TRUE(f.FindPath(0, 0, 2, 2));  // around the centre: three runs
  EXPECT_EQ(f.StepCount, 3);
  EXPECT_EQ(f.TurnPointCount, 3);
  EXPECT_EQ(f.TurnPoints[0], (RC{2, 2}));
}

TEST(FlashPicCases, TimeTextShowsDaysAndHoursOrMinutesAndSeconds) {
  TSingleFlashPicMem mem;
  TSingleFlashPicDraw draw;
  draw.Slot = &mem;
  const struct {
    int32_t seconds;
    const char* text;
  } cases[] = {
      {86400 + 5, "(1天)"},   {86400 + 60, "(1天)"}, {3600 + 5, "(1时)"},
      {60, "(1分)"},          {1, "(1秒)"},          {86400 * 3 + 3600 * 23 + 59, "(3天23时)"},
      {3599, "(59分59秒)"},
  };
  for (const auto& c : cases) {
    draw.Remaining = c.seconds;
    EXPECT_EQ(draw.RemainingTimeText(), c.text) << c.seconds;
  }
}

class FlashPicCaseTest : public ::testing::Test {
 protected:
  FlashPicCaseTest() : data(dir.path()) {
    if (FramePic == nullptr) CreateFramePictures();
    FrameNow = 5000;
    FlashPics = &manager;
  }
  ~FlashPicCaseTest() override { FlashPics = nullptr; }
  void Write(const std::vector<databuilder::FlashPicEntry>& entries) {
    databuilder::MrgWriter fx;
    fx.Add("A", databuilder::PalettePicEntry(96, 32, 32, 32, {0, 0x0841}, std::vector<uint8_t>(96 * 32, 1)));
    databuilder::WriteGameArchive(dir.path(), "pic\\fx.mrg", fx);
    databuilder::WriteTableFile(dir.path(), "dat\\SingleFlashPic.dat", databuilder::SingleFlashPicFile(entries));
    manager.LoadTable();
  }
  static databuilder::FlashPicEntry Entry(int32_t key) {
    databuilder::FlashPicEntry e;
    e.Key = key;
    e.Archive = "pic\\fx.mrg";
    e.Entry = "A";
    e.Anchor = 1;
    return e;
  }
  TempDir dir;
  ScopedDataDir data;
  TFlashPicManager manager;
};

// An effect that ran out keeps its slot: the same key starts again, another
// key is refused until the slot is reset. Without sender nothing is sent.
TEST_F(FlashPicCaseTest, ExpiredEffectKeepsItsSlot) {
  Write({Entry(1), Entry(2)});
  TSingleFlashPicDraw draw;
  ASSERT_TRUE(draw.Start(1, 2));
  for (int i = 0; i < 100 && draw.Active; ++i) {
    FrameNow += 101;
    draw.Draw(400, 300, 0, 0);
  }
  EXPECT_EQ(draw.Active, 0);
  EXPECT_FALSE(draw.IsShowing());
  EXPECT_FALSE(draw.IsEmpty());
  EXPECT_EQ(draw.GetKey(), 1);
  EXPECT_FALSE(draw.Start(2, 0));
  EXPECT_TRUE(draw.Start(1, 0));
  EXPECT_TRUE(draw.IsShowing());
  EXPECT_EQ(draw.Remaining, 0);
}

// A record whose enabled byte is 0 is never shown; kinds 2 and 3 give no
// slot; the first record of a key wins.
TEST_F(FlashPicCaseTest, DisabledAndPictureLessRecords) {
  auto off = Entry(1);
  off.Enabled = 0;
  auto kind2 = Entry(2);
  kind2.Kind = 2;
  auto kind3 = Entry(3);
  kind3.Kind = 3;
  auto firstOf4 = Entry(4);
  firstOf4.Name = "first";
  auto secondOf4 = Entry(4);
  secondOf4.Name = "second";
  Write({off, kind2, kind3, firstOf4, secondOf4});
  TSingleFlashPicDraw draw;
  if (draw.Start(1, 0)) {
    EXPECT_FALSE(draw.IsShowing());
  }
  EXPECT_EQ(manager.GetSlot(2), nullptr);
  EXPECT_EQ(manager.GetSlot(3), nullptr);
  TSingleFlashPicDraw other;
  EXPECT_FALSE(other.Start(3, 0));
  ASSERT_NE(manager.FindRecord(4), nullptr);
  EXPECT_EQ(manager.FindRecord(4)->Name, "first");
  EXPECT_EQ(manager.FindRecord(9), nullptr);
}

// A start resets the frame to the loop-start frame and the loop returns there.
TEST_F(FlashPicCaseTest, FramesLoopBackToTheLoopStart) {
  auto e = Entry(1);
  e.LoopStart = 1;
  Write({e});
  TSingleFlashPicDraw draw;
  ASSERT_TRUE(draw.Start(1, 0));
  std::vector<int32_t> frames{draw.CurrentFrame};
  for (int i = 0; i < 4; ++i) {
    FrameNow += 101;
    draw.Draw(400, 300, 0, 0);
    frames.push_back(draw.CurrentFrame);
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 1, 2, 1}));
}

class BackgroundCaseTest : public ::testing::Test {
 protected:
  BackgroundCaseTest() : data(dir.path()) {
    if (FramePic == nullptr) CreateFramePictures();
  }
  void Archive(const std::string& path, const std::string& name, int32_t w, int32_t h) {
    databuilder::MrgWriter a;
    a.Add(name, databuilder::SceneBackgroundJpeg(w, h));
    databuilder::WriteGameArchive(dir.path(), path, a);
  }
  TempDir dir;
  ScopedDataDir data;
};

// Archives are searched by number from 14 down, not by name order.
TEST_F(BackgroundCaseTest, ArchivesAreSearchedByTheirNumber) {
  Archive("Pic\\SceneBG9.mrg", "Hall", 100, 100);
  Archive("Pic\\SceneBG10.mrg", "Hall", 200, 100);
  Archive("Pic\\SceneBG2.mrg", "Yard", 100, 100);
  Archive("Pic\\SceneBG14.mrg", "Yard", 300, 100);
  Archive("Pic\\SceneBG.mrg", "Gate", 64, 64);
  TGroundHandle bg;
  ASSERT_TRUE(bg.Open("Hall"));
  EXPECT_EQ(bg.OpenedArchive, "Pic\\SceneBG10.mrg");
  ASSERT_TRUE(bg.Open("Yard"));
  EXPECT_EQ(bg.OpenedArchive, "Pic\\SceneBG14.mrg");
  ASSERT_TRUE(bg.Open("Gate"));
  EXPECT_EQ(bg.OpenedArchive, "Pic\\SceneBG.mrg");
}

TEST_F(BackgroundCaseTest, TileCountsRoundUpAndAreLimited) {
  const struct {
    int32_t w, h, across, down, limitedAcross, limitedDown;
  } cases[] = {
      {640, 640, 10, 10, 10, 10}, {641, 577, 11, 10, 11, 10}, {64, 1, 1, 1, 1, 1}, {2000, 2000, 32, 32, 14, 10},
  };
  for (const auto& c : cases) {
    TGroundHandle bg;
    bg.SetImageSize(c.w, c.h);
    EXPECT_EQ(bg.TilesAcross, c.across) << c.w;
    EXPECT_EQ(bg.TilesDown, c.down) << c.h;
    EXPECT_EQ(bg.LimitedAcross, c.limitedAcross) << c.w;
    EXPECT_EQ(bg.LimitedDown, c.limitedDown) << c.h;
  }
}

// Tiles that scroll out of the drawn area but stay in the cache are kept;
// opening a picture clears the cache.
TEST_F(BackgroundCaseTest, ScrollingKeepsCachedTilesAndOpeningClearsThem) {
  Archive("Pic\\SceneBG.mrg", "Big", 1000, 700);
  TGroundHandle bg;
  ASSERT_TRUE(bg.Open("Big"));
  bg.Draw(0, 0);
  ASSERT_EQ(bg.TilesDecoded, 140);
  bg.Draw(0, 64);  // row 10 comes in
  EXPECT_EQ(bg.TilesDecoded, 154);
  EXPECT_EQ(bg.TileY, 1);
  bg.Draw(0, 0);   // row 0 was still cached
  EXPECT_EQ(bg.TilesDecoded, 154);
  bg.Draw(64, 0);  // column 14 comes in
  EXPECT_EQ(bg.TilesDecoded, 164);
  bg.Draw(0, 0);
  EXPECT_EQ(bg.TilesDecoded, 164);
  ASSERT_TRUE(bg.Open("Big"));
  bg.Draw(0, 0);
  EXPECT_EQ(bg.TilesDecoded, 304);
}

class GroundTileCaseTest : public ::testing::Test {
 protected:
  GroundTileCaseTest() : data(dir.path()) {
    if (FramePic == nullptr) CreateFramePictures();
    ScopedDataDir::RemakeGroundMap();
    g = GroundMap;
    FrameNow = 100000;
    g->Width = 30;
    g->Height = 30;
    for (int32_t x = 0; x < 30; ++x)
      for (int32_t y = 0; y < 30; ++y) g->CellAt(x, y) = TTev_Draw::Cell{44, 0, 0, 0, 0};
    g->Textures.clear();
    for (int32_t s = 0; s < TTev_Draw::TextureSlots; ++s) {
      auto t = std::make_unique<Tgk_PlainPic>();
      t->SetSize(480, 384);
      g->SlotTexture[static_cast<size_t>(s)] = s;
      g->Textures.push_back(std::move(t));
    }
    g->DefaultTexture = 0;
    g->LastColumn = -1;
  }
  ~GroundTileCaseTest() override {
    delete GroundMap;
    GroundMap = nullptr;
    delete MapCharacters;
    MapCharacters = nullptr;
    delete GameScene;
    GameScene = nullptr;
  }
  const Tgk_PlainPic* TextureOfSlotOf(int32_t code) const {
    return g->Textures[static_cast<size_t>(TTev_Draw::SlotOfCode(code))].get();
  }
  TempDir dir;
  ScopedDataDir data;
  TTev_Draw* g = nullptr;
  std::vector<int32_t> standing;
};

TEST_F(GroundTileCaseTest, AnimatedWaterTakesTheTextureOfItsPhase) {
  const struct {
    int32_t code, phase, shown;
  } cases[] = {
      {80, 0, 80}, {80, 1, 84}, {80, 2, 88}, {90, 0, 90}, {90, 1, 92}, {90, 2, 94},
      {98, 0, 98}, {98, 1, 99}, {98, 2, 100}, {96, 2, 96}, {44, 1, 44},
  };
  for (const auto& c : cases) {
    g->WaterPhase = c.phase;
    EXPECT_EQ(g->TextureOfCode(c.code), TextureOfSlotOf(c.shown)) << c.code << " phase " << c.phase;
  }
  // A slot the map does not use falls back to the default texture.
  g->SlotTexture[static_cast<size_t>(TTev_Draw::SlotOfCode(44))] = -1;
  g->DefaultTexture = 3;
  g->WaterPhase = 0;
  EXPECT_EQ(g->TextureOfCode(44), g->Textures[3].get());
}

TEST_F(GroundTileCaseTest, LiquidWindowsAddTheScrollOffsetsAndWrap) {
  g->ScrollX = 100;
  g->ScrollY = 100;
  const struct {
    int32_t column, row, code, left, top;
  } cases[] = {
      {2, 6, 1, 196, 52}, {8, 0, 2, 0 + (384 + 100) % 432, 100}, {9, 7, 3, 100, 100}, {11, 3, 10, 196, 244},
      {2, 6, 44, 96, 288},  // plain codes ignore the scroll
  };
  for (const auto& c : cases) {
    const auto r = g->TextureOffset(c.column, c.row, c.code);
    EXPECT_EQ(r.left, c.left) << c.code << " " << c.column << "," << c.row;
    EXPECT_EQ(r.top, c.top) << c.code << " " << c.column << "," << c.row;
  }
}

// On maze maps the scroll offsets step back every sixth frame and wrap at
// 432 and 336; elsewhere they stay. The counter runs 0..99.
TEST_F(GroundTileCaseTest, MazeScrollStepsEverySixthFrameAndWraps) {
  g->MazeFlag = 1;
  g->ScrollX = 1;
  g->ScrollY = 0;
  g->ScrollStepX = 1;
  g->ScrollStepY = 2;
  g->FrameCounter = 0;
  std::vector<int32_t> xs;
  for (int i = 0; i < 12; ++i) {
    g->DrawGround(0, 0, standing);
    xs.push_back(g->ScrollX);
  }
  EXPECT_EQ(xs, (std::vector<int32_t>{1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 431}));
  EXPECT_EQ(g->ScrollY, 336 - 4);
  g->FrameCounter = 99;
  g->DrawGround(0, 0, standing);
  EXPECT_EQ(g->FrameCounter, 0);
  g->MazeFlag = 0;
  const int32_t x = g->ScrollX;
  for (int i = 0; i < 12; ++i) g->DrawGround(0, 0, standing);
  EXPECT_EQ(g->ScrollX, x);
}

TEST_F(GroundTileCaseTest, ViewResetStartsFresh) {
  g->FrameCounter = 42;
  g->ScrollStepX = 5;
  g->CellAt(3, 4) = TTev_Draw::Cell{44, 1, 0, 2, 3};
  g->ResetView();
  EXPECT_EQ(g->LastColumn, -1);
  EXPECT_EQ(g->LastRow, -1);
  EXPECT_EQ(g->FrameCounter, 0);
  EXPECT_EQ(g->ScrollStepX, 1);
  EXPECT_EQ(g->ScrollStepY, 1);
  EXPECT_EQ(g->OffsetX, -16);
  EXPECT_EQ(g->OffsetY, -16);
  EXPECT_EQ(g->TextureTilesX, 10);
  EXPECT_EQ(g->TextureTilesY, 8);
  EXPECT_EQ(g->CellAt(3, 4), (TTev_Draw::Cell{0, 0, 0, 0, 0}));
  for (uint8_t b : g->AnimPhase) {
    ASSERT_LT(b, 8);
  }
}

// Overlay pieces: a sheet of colour a above row split and b from it on; the
// count of frame pixels of a colour in one screen column tells the height.
int32_t ColumnCount(int32_t x, uint16_t colour) {
  int32_t n = 0;
  for (int32_t y = 0; y < 600; ++y) n += FramePic->Pixels[y * 800 + x] == colour;
  return n;
}

void SplitSheet(Tgk_Mem8bit& sheet, int32_t w, int32_t h, int32_t split, uint16_t a, uint16_t b) {
  sheet.Width = w;
  sheet.Height = h;
  sheet.AllocPixels();
  for (int32_t y = 0; y < h; ++y) std::fill_n(sheet.Pixels + static_cast<size_t>(y) * w, w, y < split ? a : b);
}

TEST_F(GroundTileCaseTest, OverlayPiecesBySheetHalfAndTheTileTwoRowsBelow) {
  const uint16_t top = 0x07E0, bottom = 0x001F;
  const struct {
    uint8_t maze, coast, relief, belowRelief;
    int32_t x;        // screen column looked at
    uint16_t colour;
    int32_t height;   // pixels of that colour in the column
  } cases[] = {
      {0, 49, 0, 0, 4 * 48 + 1, bottom, 144},       // coast g 16: piece 1 from the second half
      {0, 4, 0, 0, 4 * 48 + 1, top, 144},           // coast g 1: first half
      {0, 37, 0, 0, 4 * 48 + 1, top, 96},           // coast g 12: 96 wide and high
      {0, 0, 4, 0, 3 * 48 + 1, top, 240},           // relief g 1, nothing below: 240 high
      {0, 0, 4, 1, 3 * 48 + 1, top, 144},           // relief g 1 over a non-zero byte: 144 high
      {1, 0, 13, 0, 4 * 48 + 1, top, 48},           // maze p 3
      {1, 0, 16, 0, 4 * 48 + 1, top, 96},           // maze p 4: 192 .. 288
      {1, 0, 19, 0, 4 * 48 + 1, top, 0},            // maze p 5: no piece
  };
  for (const auto& c : cases) {
    for (int32_t x = 0; x < 30; ++x)
      for (int32_t y = 0; y < 30; ++y) g->CellAt(x, y) = TTev_Draw::Cell{44, 0, 0, 0, 0};
    g->MazeFlag = c.maze;
    SplitSheet(*g->CoastSheet, 432, 2976, 1488, top, bottom);
    SplitSheet(*g->ReliefSheet, 432, 2200, 2200, top, bottom);
    g->CellAt(4, 4).Coast = c.coast;
    g->CellAt(4, 4).Relief = c.relief;
    g->CellAt(4, 6).Relief = c.belowRelief;
    g->LastColumn = -1;
    g->GroundChanged();
    std::fill_n(FramePic->Pixels, 800 * 600, uint16_t{0});
    g->DrawGround(0, 0, standing);
    EXPECT_EQ(ColumnCount(c.x, c.colour), c.height)
        << int{c.maze} << " coast " << int{c.coast} << " relief " << int{c.relief} << " below " << int{c.belowRelief};
  }
}

}  // namespace
