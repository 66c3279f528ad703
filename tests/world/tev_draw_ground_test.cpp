// The ground of a frame: composed tiles, water phases, blended edges, the
// coast and relief overlays, and the placed objects with their pictures.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chars/gk_man.h"
#include "features/housing/tev_work.h"
#include "ground_map.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "pictures.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"
#include "ui/gk_menuhandler.h"
#include "world/gk_scenectrl.h"
#include "world/ground/tev_draw.h"

namespace {

// The colour of texture window (wx, wy) of the texture of a slot: every
// 48 x 48 window has its own solid colour.
uint16_t WindowColour(int32_t slot, int32_t wx, int32_t wy) {
  return static_cast<uint16_t>(0x1000 + slot * 256 + wy * 10 + wx + 1);
}

// A ground map over an empty data folder whose textures, sheets and cells
// the tests set by hand.
class GroundDrawTest : public ::testing::Test {
 protected:
  GroundDrawTest() : data(dir.path()) {
    if (FramePic == nullptr) CreateFramePictures();
    ScopedDataDir::RemakeGroundMap();
    g = GroundMap;
    FrameNow = 100000;
  }
  ~GroundDrawTest() override {
    delete GroundMap;
    GroundMap = nullptr;
    delete MapCharacters;
    MapCharacters = nullptr;
    delete GameScene;  // frees the gathering work it made
    GameScene = nullptr;
  }
  // A w x h map of one code; one texture per terrain slot used, windows in
  // their own colours.
  void Map(int32_t w, int32_t h, uint8_t code) {
    g->Width = w;
    g->Height = h;
    for (int32_t x = 0; x < w; ++x)
      for (int32_t y = 0; y < h; ++y) g->CellAt(x, y) = TTev_Draw::Cell{code, 0, 0, 0, 0};
    g->Textures.clear();
    for (int32_t s = 0; s < TTev_Draw::TextureSlots; ++s) {
      auto t = std::make_unique<Tgk_PlainPic>();
      t->SetSize(480, 384);
      for (int32_t y = 0; y < 384; ++y)
        for (int32_t x = 0; x < 480; ++x) t->Pixels[y * 480 + x] = WindowColour(s, x / 48, y / 48);
      g->SlotTexture[static_cast<size_t>(s)] = s;
      g->Textures.push_back(std::move(t));
    }
    g->DefaultTexture = 0;
    g->LastColumn = -1;
  }
  uint16_t Frame(int32_t x, int32_t y) const { return FramePic->Pixels[y * 800 + x]; }
  // A palette sheet of one colour.
  static void Sheet(Tgk_Mem8bit& sheet, int32_t w, int32_t h, uint16_t colour) {
    sheet.Width = w;
    sheet.Height = h;
    sheet.AllocPixels();
    std::fill_n(sheet.Pixels, static_cast<size_t>(w) * h, colour);
  }
  void Draw(int32_t vx = 0, int32_t vy = 0) {
    std::fill_n(FramePic->Pixels, 800 * 600, uint16_t{0});
    g->DrawGround(vx, vy, standing);
  }

  TempDir dir;
  ScopedDataDir data;
  TTev_Draw* g = nullptr;
  std::vector<int32_t> standing;
};

TEST_F(GroundDrawTest, WaterPhaseRunsSevenSevenSixOrByTimeOnCoastMaps) {
  Map(20, 20, 80);
  std::string phases;
  for (int i = 0; i < 20; ++i) {
    Draw();
    phases += static_cast<char>('0' + g->WaterPhase);
  }
  EXPECT_EQ(phases, "00000001111111222222");
  // The tile shows the texture of the phase: Water1, Water2, Water3.
  g->FrameCounter = 0;
  for (const auto& [frames, slot] : std::vector<std::pair<int, int>>{{1, 18}, {8, 19}, {15, 20}}) {
    while (g->FrameCounter != frames) Draw();
    EXPECT_EQ(Frame(60, 60), WindowColour(slot, 1, 1)) << frames;
  }

  g->CoastFlag = 1;
  g->WaterPhase = 0;
  g->WaterPhaseTick = FrameNow;
  FrameNow += 1200;
  Draw();
  EXPECT_EQ(g->WaterPhase, 0);
  FrameNow += 1;
  Draw();
  EXPECT_EQ(g->WaterPhase, 1);
  for (int i = 0; i < 30; ++i) Draw();
  EXPECT_EQ(g->WaterPhase, 1);
}

TEST_F(GroundDrawTest, TextureWindowsRepeatByTileKind) {
  const struct {
    uint8_t code;
    int32_t slot, column, row;
    int32_t wx, wy;  // expected window
  } cases[] = {
      {44, 10, 0, 0, 0, 0}, {44, 10, 9, 7, 9, 7}, {44, 10, 10, 8, 0, 0}, {44, 10, 13, 9, 3, 1},
      {1, 1, 8, 6, 8, 6},   {1, 1, 9, 7, 0, 0},   {10, 4, 11, 9, 2, 2},
  };
  for (const auto& c : cases) {
    Map(30, 30, c.code);
    Draw(c.column * 48, c.row * 48);
    EXPECT_EQ(Frame(5, 5), WindowColour(c.slot, c.wx, c.wy)) << int{c.code} << " " << c.column << "," << c.row;
  }
  // On maze maps liquid windows move with the scroll offsets.
  Map(30, 30, 1);
  g->ScrollX = 48;
  EXPECT_EQ(g->TextureOffset(8, 0, 1).left, 0);
  EXPECT_EQ(g->TextureOffset(8, 0, 44).left, 8 * 48);
}

TEST_F(GroundDrawTest, NeighboursOfHigherRankBlendThroughTheMaskExceptWaterOntoLand) {
  // Mask sheet: left half of every mask lets the neighbour through.
  Sheet(*g->MaskSheet, 48 * 4, 48 * 8, 0);
  for (int32_t y = 0; y < 48 * 8; ++y)
    for (int32_t x = 0; x < 48 * 4; ++x)
      if (x % 48 < 24) g->MaskSheet->Pixels[y * g->MaskSheet->Width + x] = 0xFFFF;
  const struct {
    uint8_t neighbour;
    int32_t slot;  // of the neighbour
    bool blends;
  } cases[] = {
      {80, 18, false},  // animated water onto grass
      {96, 28, true},   // GWater1 onto grass
      {0, 0, false},    // a lower rank
  };
  for (const auto& c : cases) {
    Map(5, 5, 44);
    g->CellAt(3, 2).Terrain = c.neighbour;  // right of tile (2, 2)
    Draw();
    EXPECT_EQ(Frame(2 * 48 + 40, 2 * 48 + 20), WindowColour(10, 2, 2)) << int{c.neighbour};
    EXPECT_EQ(Frame(2 * 48 + 5, 2 * 48 + 20), c.blends ? WindowColour(c.slot, 2, 2) : WindowColour(10, 2, 2))
        << int{c.neighbour};
  }
}

TEST_F(GroundDrawTest, CoastAndReliefPiecesByByte) {
  const uint16_t coast = 0x07E0;
  const uint16_t relief = 0x001F;
  Sheet(*g->CoastSheet, 432, 2976, coast);
  Sheet(*g->ReliefSheet, 432, 2200, relief);
  const struct {
    uint8_t coastByte, reliefByte;
    int32_t x, y;  // a pixel expected drawn (-1: nothing drawn anywhere)
    uint16_t colour;
  } cases[] = {
      {4, 0, 4 * 48 + 1, 4 * 48 + 1, coast},         // g 1 at the tile
      {7, 0, 3 * 48 + 1, 4 * 48 + 1, coast},         // g 2 one tile left
      {1, 0, -1, -1, 0},                             // g 0: nothing
      {47, 0, -1, -1, 0},                            // g 15: nothing
      {46, 0, -1, -1, 0},
      {0, 46, -1, -1, 0},                            // relief 46: nothing
      {0, 45, 3 * 48 + 1, 4 * 48 + 91, relief},      // g 14: 92 high from 2016
  };
  for (const auto& c : cases) {
    Map(10, 10, 44);
    g->CellAt(4, 4).Coast = c.coastByte;
    g->CellAt(4, 4).Relief = c.reliefByte;
    Draw();
    int drawn = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) drawn += Frame(x, y) == coast || Frame(x, y) == relief;
    if (c.x < 0) {
      EXPECT_EQ(drawn, 0) << int{c.coastByte} << " " << int{c.reliefByte};
    } else {
      EXPECT_EQ(Frame(c.x, c.y), c.colour) << int{c.coastByte} << " " << int{c.reliefByte};
    }
  }
  // The relief piece of byte 45 ends 92 pixels down.
  EXPECT_EQ(Frame(3 * 48 + 1, 4 * 48 + 48 + 92), WindowColour(10, 3, 6));
}

// Objects: pictures in the object archive, descriptors set by hand.
class GroundObjectTest : public GroundDrawTest {
 protected:
  // n pictures "P0".. of 48 x 48 (frames stacked: frames x 48 high) of
  // colour index 1 in their palette colour.
  void Pictures(int n, int32_t frames = 1) {
    databuilder::MrgWriter w;
    for (int i = 0; i < n; ++i)
      w.Add("P" + std::to_string(i),
            databuilder::PalettePicEntry(48, 48 * frames, 0, 0, {0, static_cast<uint16_t>(0x100 + i)},
                                         std::vector<uint8_t>(static_cast<size_t>(48 * 48 * frames), 1)));
    w.Add("KTree", databuilder::PalettePicEntry(10, 10, 0, 0, {0, 0xABCD}, std::vector<uint8_t>(100, 1)));
    databuilder::WriteGameArchive(dir.path(), "pic\\Tev_Com.mrg", w);
    ScopedDataDir::RemakeGroundMap();
    g = GroundMap;
  }
  // Places object i (key 3200 + i, picture "P<i>") at a tile of list l.
  void Place(int l, int i, int32_t column, int32_t row, int32_t pictureNumber = -1, int32_t frames = -1) {
    const uint32_t key = 3200 + static_cast<uint32_t>(i);
    TTev_Com& com = g->Descriptors[static_cast<size_t>(TTev_Draw::DescriptorIndex(key))];
    com.PictureNumber = pictureNumber >= 0 ? pictureNumber : 5000 + i;
    com.PictureName = "P" + std::to_string(i);
    com.Width = 48;
    com.Height = 48;
    com.FrameCount = static_cast<int8_t>(frames);
    com.Source = Rect{0, 0, 48, 48};
    g->Objects[static_cast<size_t>(l)].push_back({key, column, row});
  }
};

TEST_F(GroundObjectTest, FiftyOnePicturesInViewReloadInTurn) {
  Pictures(51);
  Map(20, 20, 44);
  g->SetPictureBudget(3145728);
  for (int i = 0; i < 51; ++i) Place(0, i, i % 15, i / 15);
  Draw();
  EXPECT_EQ(g->PictureRoundRobin, 1);  // 51 loads
  EXPECT_EQ(g->PictureCache[0].Number, 5050);
  Draw();
  // Every picture missed again: the slot of picture 0 was taken by 50.
  EXPECT_EQ(g->PictureRoundRobin, 2);
  EXPECT_EQ(g->PictureCache[1].Number, 5050);
  EXPECT_EQ(Frame(5, 5), 0x100);  // object 0 drawn from its reloaded slot
  // A budget of one picture keeps only the slot filled last.
  g->SetPictureBudget(48 * 48 * 2);
  Draw();
  int kept = 0;
  for (const auto& s : g->PictureCache) kept += s.Number != -1;
  EXPECT_EQ(kept, 1);
  // A key without a descriptor index draws nothing.
  Map(20, 20, 44);
  g->Objects[0] = {{9000, 1, 1}};
  Draw();
  EXPECT_EQ(Frame(48 + 5, 48 + 5), WindowColour(10, 1, 1));
}

TEST_F(GroundObjectTest, AnimationSpeedByRandomnessAndDelay) {
  Pictures(1, 4);
  Map(10, 10, 44);
  Place(0, 0, 1, 1, -1, 4);
  TTev_Com& com = g->Descriptors[static_cast<size_t>(TTev_Draw::DescriptorIndex(3200))];
  com.FrameDelay = -10;
  g->AnimSpeed[0] = 3;  // 3 - 10 <= 0: speed 2
  g->AnimPhase[0] = 0;
  g->FrameCounter = 0;
  std::vector<int32_t> tops;
  for (int i = 0; i < 4; ++i) {
    Draw();
    tops.push_back(com.Source.top);
  }
  EXPECT_EQ(tops, (std::vector<int32_t>{0, 48, 48, 96}));
  // Frame count 255 (-1) never animates.
  com.FrameCount = -1;
  Draw();
  Draw();
  EXPECT_EQ(com.Source.top, 96);
}

TEST_F(GroundObjectTest, WorkSpotsShowTheirZoneState) {
  Pictures(3);
  GameScene = new Tgk_SceneCtrl();
  ASSERT_NE(GatheringWork, nullptr);
  MapCharacters = new Tgk_ManManager();
  // Maps 9000..9999 try zones 41..45: the spot at map (240, 528) lies in
  // tree zone 41 (open) and fishing zone 44 (closed).
  GatheringWork->TreeOpen[41] = 1;
  const struct {
    int32_t picture, sceneKind, map;
    bool shown;          // the object's own picture
    bool felled;         // the felled tree at (x + 48, y + 144)
  } cases[] = {
      {3545, 1, 9001, false, true},   // a felled tree hides the tree
      {3545, 0, 9001, true, false},   // not on ground maps
      {3560, 0, 9001, false, false},  // fishing spot, flag 0: not drawn
      {3560, 0, 9804, true, false},   // always drawn on 9804
      {3550, 0, 9001, true, false},   // no work state
  };
  for (const auto& c : cases) {
    Map(30, 30, 44);
    g->Objects[0].clear();
    Place(0, 0, 5, 11, c.picture);
    GameScene->SceneKind = c.sceneKind;
    MapCharacters->OwnCharacter().MapNumber = static_cast<uint16_t>(c.map);
    Draw(192, 480);
    EXPECT_EQ(Frame(48 + 5, 48 + 5) == 0x100, c.shown) << c.picture << " " << c.map;
    EXPECT_EQ(Frame(48 + 48 + 1, 48 + 144 + 1) == 0xABCD, c.felled) << c.picture;
  }
}

// The composed ground kept between frames: a ground map that keeps it and
// one that composes every frame over a cleared FramePic (the way the frame
// was always made) go through the same frames on the demo's ground data,
// and every frame of the keeping one must come out the same, whatever its
// FramePic held before, and whether it composes the whole ground again or
// only the tiles the water changed.
class KeptGroundTest : public ::testing::Test {
 protected:
  KeptGroundTest() : data(dir.path()), savedFramePic(FramePic) {
    databuilder::WriteDemoGroundMap(dir.path());
    // Map 2000: the demo map with the lake and its shore turned to road.
    databuilder::GroundMapSpec other = databuilder::DemoGroundMap();
    for (int32_t x = 28; x < 52; ++x)
      for (int32_t y = 16; y < 36; ++y) other.Cell(x, y) = {20, 0, 0, 0, 0};
    databuilder::MrgWriter maps;
    maps.Add("2000", databuilder::GroundMapFile(other));
    databuilder::WriteGameArchive(dir.path(), "pic\\MapMrg6.mrg", maps);
    FrameNow = 100000;
    kept = std::make_unique<TTev_Draw>();
    reference = std::make_unique<TTev_Draw>();
    reference->KeepComposedGround = false;
    Both([](TTev_Draw& g) { g.LoadMap("1000"); });
    keptFrame.SetSize(800, 600);
    referenceFrame.SetSize(800, 600);
  }
  ~KeptGroundTest() override { FramePic = savedFramePic; }
  // A change made to both maps; the random animation phases of the objects
  // are made the same again.
  void Both(const std::function<void(TTev_Draw&)>& change) {
    change(*kept);
    change(*reference);
    reference->AnimPhase = kept->AnimPhase;
    reference->AnimSpeed = kept->AnimSpeed;
  }
  // One frame of both; false (with a failure) when the frames differ.
  bool DrawBoth(int32_t vx, int32_t vy, const std::string& what) {
    FramePic = &referenceFrame;
    std::fill_n(referenceFrame.Pixels, 800 * 600, uint16_t{0});
    reference->DrawGround(vx, vy, standing);
    FramePic = &keptFrame;
    ++poison;
    for (int32_t i = 0; i < 800 * 600; ++i) keptFrame.Pixels[i] = static_cast<uint16_t>(i * 37 + poison * 101 + 1);
    kept->DrawGround(vx, vy, standing);
    for (int32_t i = 0; i < 800 * 600; ++i) {
      if (keptFrame.Pixels[i] != referenceFrame.Pixels[i]) {
        ADD_FAILURE() << what << ": differs first at " << i % 800 << "," << i / 800;
        return false;
      }
    }
    return true;
  }

  TempDir dir;
  ScopedDataDir data;
  Tgk_PlainPic* savedFramePic;
  std::unique_ptr<TTev_Draw> kept, reference;
  Tgk_PlainPic keptFrame, referenceFrame;
  std::vector<int32_t> standing;
  int32_t poison = 0;
};

TEST_F(KeptGroundTest, FramesMatchTheGroundComposedEveryFrame) {
  auto none = [](TTev_Draw&) {};
  const struct {
    const char* name;
    std::function<void(TTev_Draw&)> change;
    int32_t vx, vy;
    int32_t frames;
    uint32_t ms;       // FrameNow advances by this before each frame
    int32_t composed;  // times the kept ground is composed (-1: any)
  } steps[] = {
      {"the first frame, at the ridge", none, 1700, 60, 1, 0, 1},
      {"standing: the water phase turns, no water in view", none, 1700, 60, 25, 20, 0},
      {"one pixel right", none, 1701, 60, 1, 20, 1},
      {"one pixel down", none, 1701, 61, 1, 20, 1},
      {"to the last pixel of the tile", none, 1727, 95, 1, 20, 1},
      {"across a tile boundary", none, 1728, 96, 1, 20, 1},
      {"a coast and a relief byte written in view",
       [](TTev_Draw& g) {
         g.CellAt(40, 8).Coast = 4;
         g.CellAt(44, 9).Relief = 7;
       },
       1728, 96, 2, 20, 1},
      {"down to tile row 7", none, 1728, 336, 1, 20, 1},
      {"a relief byte written 4 rows above the view", [](TTev_Draw& g) { g.CellAt(38, 3).Relief = 10; }, 1728, 336,
       1, 20, 1},
      {"to the lake, below the last full tile row", none, 1500, 942, 1, 20, 1},
      {"standing at the lake: the water phase turns", none, 1500, 942, 20, 20, 3},
      {"a coast map: the phase waits for the clock",
       [](TTev_Draw& g) {
         g.CoastFlag = 1;
         g.WaterPhaseTick = FrameNow;
       },
       1500, 942, 6, 0, -1},
      {"a coast map: 1.2 s on the phase turns", none, 1500, 942, 1, 1201, 1},
      {"the coast flag off again", [](TTev_Draw& g) { g.CoastFlag = 0; }, 1500, 942, 8, 20, -1},
      {"a maze: the liquids scroll, nothing is kept",
       [](TTev_Draw& g) {
         g.MazeFlag = 1;
         g.ScrollStepX = 3;
         g.ScrollStepY = 2;
       },
       1500, 942, 13, 20, 13},
      {"out of the maze", [](TTev_Draw& g) { g.MazeFlag = 0; }, 1500, 942, 3, 20, -1},
      {"another map loaded", [](TTev_Draw& g) { g.LoadMap("2000"); }, 1500, 942, 2, 20, 1},
      {"the first map again", [](TTev_Draw& g) { g.LoadMap("1000"); }, 1500, 942, 2, 20, 1},
      {"the textures freed", [](TTev_Draw& g) { g.FreeTextures(); }, 1500, 942, 1, 20, 1},
      {"left of and above the map", none, -30, -20, 3, 20, 1},
      {"the view reset", [](TTev_Draw& g) { g.ResetView(); }, -30, -20, 1, 20, 1},
  };
  for (const auto& s : steps) {
    Both(s.change);
    // Composed whole or only the tiles that changed.
    const int32_t before = kept->GroundsComposed + kept->TilesRecomposed;
    for (int32_t f = 0; f < s.frames; ++f) {
      FrameNow += s.ms;
      if (!DrawBoth(s.vx, s.vy, std::string(s.name) + ", frame " + std::to_string(f))) return;
    }
    if (s.composed >= 0) { EXPECT_EQ(kept->GroundsComposed + kept->TilesRecomposed - before, s.composed) << s.name; }
  }
  // The reference composed straight into its FramePic; the water turning in
  // view made the kept one compose only its tiles again.
  EXPECT_EQ(reference->GroundsComposed, 0);
  EXPECT_GT(kept->TilesRecomposed, 0);
}

}  // namespace
