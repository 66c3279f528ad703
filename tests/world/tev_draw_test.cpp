// The ground map: its files, aliases, textures and the answers it gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ground_map.h"
#include "lzss_encoder.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "res/lzss.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"
#include "world/ground/tev_draw.h"

namespace {

using databuilder::GroundMapSpec;
using databuilder::MrgWriter;

// A data folder of ground files, with a ground map made over it.
class GroundMapTest : public ::testing::Test {
 protected:
  // Only the temporary folder's path is handed to data here, so dir has to exist first; the member
  // order below sees to that.
  GroundMapTest() : data(dir.path()) {}
  // GroundMap is a global that outlives the test, so it is deleted and reset here, before the
  // members dir and data go. The null also matters to With in the query tests, which makes a new
  // map only when the pointer is null.
  ~GroundMapTest() override {
    delete GroundMap;
    GroundMap = nullptr;
  }
  void Archive(const std::string& path, const MrgWriter& w) { databuilder::WriteGameArchive(dir.path(), path, w); }
  // The reference is to the object behind the global GroundMap, which the fixture's destructor
  // deletes; callers must not. Tests that need files write them before calling this.
  TTev_Draw& Make() {
    ScopedDataDir::RemakeGroundMap();
    return *GroundMap;
  }
  // A w x h map with every cell of one terrain code.
  static GroundMapSpec Plain(uint16_t w, uint16_t h, uint8_t code) {
    GroundMapSpec m(w, h);
    for (auto& c : m.Cells) c[0] = code;
    return m;
  }

  // Members are built in this order and destroyed in reverse, so the folder is there before data
  // uses it and is removed after data is gone.
  TempDir dir;
  ScopedDataDir data;
};

// Aliases are checked by loading six names in a row on one object. Width tells which map entry was
// read and the first sea byte which mask. The order matters too: 8201 follows 9853, whose mask
// starts with 53, and must show 0, so a map without a sea entry may not keep the previous mask.
TEST_F(GroundMapTest, AliasesPickTheSeaMaskAndTheMapEntries) {
  // Each map entry has its own width, each sea mask its own first byte.
  const struct {
    const char* name;
    int32_t width;    // of the map entry read
    uint8_t seaByte;  // first byte of the sea mask read
  } cases[] = {
      {"9115", 14, 14},  // sea mask and map of 9114
      {"9853", 20, 53},  // sea mask of 9853, map of 9120
      {"8201", 1, 0},    // map 9501; no sea entry
      {"9502", 1, 0},
      {"6457", 10, 0},
      {"9141", 22, 0},
  };
  MrgWriter maps, seas, seas1;
  // Entries named 9853 and 9115 are decoys with widths 99 and 98. If a name were looked up without
  // its alias, 9115 would give 98 instead of the 14 of entry 9114.
  for (const auto& [name, w] : std::vector<std::pair<std::string, uint16_t>>{
           {"9114", 14}, {"9120", 20}, {"9501", 1}, {"1000", 10}, {"9122", 22}, {"9853", 99}, {"9115", 98}})
    maps.Add(name, databuilder::GroundMapFile(GroundMapSpec(w, 2)));
  // One bit for each of 640 x 480 tiles makes 307200 / 8 = 38400 bytes.
  seas.Add("9114", std::vector<uint8_t>(38400, 14));
  seas1.Add("9853", std::vector<uint8_t>(38400, 53));
  // Both archives hold a 9853, and the expected byte is 53, so SeaBK1 has to be asked before
  // SeaBK; the other order would give 77.
  seas.Add("9853", std::vector<uint8_t>(38400, 77));  // the first archive wins
  Archive("pic\\MapMrg9.mrg", maps);
  Archive("dat\\SeaBK.mrg", seas);
  Archive("dat\\SeaBK1.mrg", seas1);
  TTev_Draw& g = Make();
  for (const auto& c : cases) {
    g.LoadMap(c.name);
    EXPECT_EQ(g.LoadError, "") << c.name;
    EXPECT_EQ(g.Width, c.width) << c.name;
    EXPECT_EQ(g.SeaMask[0], c.seaByte) << c.name;
    // LoadedMap keeps the number asked for, not the alias: after "9115" it is 9115 although the
    // tiles came from 9114.
    EXPECT_EQ(g.LoadedMap, std::stoi(c.name));
  }
}

// Texture numbers follow the slots a map uses, in ascending order, with a default Dirt1 added at
// the end. The one water code 80 brings in three textures, so three terrain codes make five
// textures and the default makes six. Map 9801 has the same cells as 1000, and only its name makes
// it take water7 to water9 and set CoastFlag.
TEST_F(GroundMapTest, TexturesAreNumberedBySlotAndCoastMapsTakeTheirOwnWater) {
  GroundMapSpec mixed = Plain(3, 2, 44);  // Grass1, slot 10
  mixed.Cell(0, 0)[0] = 80;               // Water1..3, slots 18..20
  mixed.Cell(1, 0)[0] = 0;                // Dirt1, slot 0
  MrgWriter maps, textures, dirt;
  maps.Add("1000", databuilder::GroundMapFile(mixed));
  maps.Add("9801", databuilder::GroundMapFile(mixed));
  maps.Add("2000", databuilder::GroundMapFile(Plain(2, 2, 0)));
  Archive("pic\\MapMrg5.mrg", maps);
  for (const char* n : {"Dirt1", "Grass1", "Water1", "Water2", "Water3", "water7", "water8", "water9"})
    textures.Add(n, databuilder::TerrainTextureJpeg(10, 200, 10, false, 0, 1));
  Archive("pic\\Tev_J5.mrg", textures);
  // The same name is in both archives, so only the colour can tell which file was read: red here,
  // green in Tev_J5.
  dirt.Add("Dirt1", databuilder::TerrainTextureJpeg(200, 10, 10, false, 0, 2));
  Archive("pic\\Tev_J.mrg", dirt);
  TTev_Draw& g = Make();
  const struct {
    const char* map;
    std::vector<std::string> names;
    uint8_t coast;
  } cases[] = {
      {"1000", {"Dirt1", "Grass1", "Water1", "Water2", "Water3", "Dirt1"}, 0},
      {"9801", {"Dirt1", "Grass1", "water7", "water8", "water9", "Dirt1"}, 1},
      {"2000", {"Dirt1", "Dirt1"}, 0},
  };
  for (const auto& c : cases) {
    g.FreeTextures();
    g.LoadMap(c.map);
    EXPECT_EQ(g.TextureNames, c.names) << c.map;
    EXPECT_EQ(g.CoastFlag, c.coast) << c.map;
    ASSERT_EQ(g.Textures.size(), c.names.size());
    // The default is last: index 5 for the six names of map 1000, index 1 for the two of map 2000.
    EXPECT_EQ(g.DefaultTexture, static_cast<int32_t>(c.names.size()) - 1);
  }
  // Slots in ascending order: Dirt1 0, Grass1 1, the water 2..4.
  EXPECT_EQ(g.SlotTexture[0], 0);
  // -1 marks a slot without a texture. The earlier maps had Grass1 in this slot, so the table must
  // be reset on each load.
  EXPECT_EQ(g.SlotTexture[10], -1);  // the last map uses Dirt1 only
  // No FreeTextures comes before this load, unlike in the loop, and the numbering must still start
  // again at 0.
  g.LoadMap("1000");
  EXPECT_EQ(g.SlotTexture[10], 1);
  EXPECT_EQ(g.SlotTexture[18], 2);
  EXPECT_EQ(g.SlotTexture[20], 4);
  // The texture map's picture: green, the default from Tev_J red.
  const uint16_t green = g.Textures[1]->Pixels[1000];
  const uint16_t red = g.Textures[5]->Pixels[1000];
  // Pixels are 16 bits, 5 red, 6 green, 5 blue. A green of 200 out of 255 is about 50 of 63, and a
  // red of 200 about 25 of 31, while the 10 of the other channels becomes 1 or 2. The bounds leave
  // room for JPEG loss.
  EXPECT_GT((green >> 5) & 63, 40);
  EXPECT_GT(red >> 11, 20);
}

TEST_F(GroundMapTest, TheMapEntryIsReadWholeOrRefused) {
  GroundMapSpec m(4, 3);
  m.StepX = 0;
  m.StepY = -1;
  // The five bytes of a cell go to separate fields: 44 at the front is Terrain, 3 is MaskColumn
  // and the closing 9 is Coast.
  m.Cell(2, 1) = {44, 3, 1, 7, 9};
  // A column of -1 is kept as it is, so object positions are signed and may lie off the map.
  m.Lists[1] = {{1000, 2, 1}, {3290, -1, 5}};
  m.Block(5, 4);
  const std::vector<uint8_t> good = databuilder::GroundMapBytes(m);
  TTev_Draw& g = Make();
  ASSERT_TRUE(g.ReadMapBytes(good.data(), good.size()));
  EXPECT_EQ(g.ScrollStepX, 0);
  EXPECT_EQ(g.ScrollStepY, -1);
  EXPECT_EQ(g.CellAt(2, 1).Terrain, 44);
  EXPECT_EQ(g.CellAt(2, 1).MaskColumn, 3);
  EXPECT_EQ(g.CellAt(2, 1).Coast, 9);
  EXPECT_EQ(g.Objects[1].size(), 2u);
  EXPECT_EQ(g.Objects[1][1].Column, -1);
  EXPECT_TRUE(g.IsBlocked(5, 4));
  EXPECT_FALSE(g.IsBlocked(4, 4));

  // Damaged entries leave a map of no tiles.
  auto withCount = [&](uint32_t count) {
    std::vector<uint8_t> b = good;
    // The first object count follows 6 header bytes and 4 x 3 cells of 5 bytes, at offset 66. It
    // is patched low byte first.
    const size_t at = 6 + 4 * 3 * 5;
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(count >> (8 * i));
    return b;
  };
  std::vector<uint8_t> tooWide = good;
  // Sizes are stored low byte first, so 0x81 0x02 reads as 0x0281 = 641, one more than the 640
  // columns of the sea mask. The height 0x01E1 below is 481, one more than its 480 rows.
  tooWide[0] = 0x81;
  tooWide[1] = 0x02;  // 641 columns
  std::vector<uint8_t> tooTall = good;
  tooTall[2] = 0xE1;
  tooTall[3] = 0x01;  // 481 rows
  const std::vector<uint8_t> cut(good.begin(), good.end() - 1);
  // A small count such as 5 must be refused too when it does not agree with the rest of the entry.
  // The last two cases end early: one lacks its final byte, the other has only two bytes.
  const std::vector<std::vector<uint8_t>> bad = {tooWide, tooTall, withCount(3601), withCount(5), cut, {1, 0}};
  for (const auto& b : bad) {
    // A good map is read before each bad one, so the zero width and the empty list prove that a
    // refusal clears the old map and does not just leave an already empty one.
    ASSERT_TRUE(g.ReadMapBytes(good.data(), good.size()));
    EXPECT_FALSE(g.ReadMapBytes(b.data(), b.size()));
    EXPECT_EQ(g.Width, 0);
    EXPECT_TRUE(g.IsBlocked(0, 0));
    EXPECT_TRUE(g.Objects[1].empty());
  }
  // A packed entry whose size differs from its header is refused.
  std::vector<uint8_t> packed = databuilder::LzssEncode(good, true);
  EXPECT_TRUE(g.ReadPackedMap(packed.data(), packed.size()));
  // Only the size in the header changes; the packed data still unpacks to the same bytes, so
  // nothing but the comparison of the two sizes can catch this.
  packed[4] = static_cast<uint8_t>(packed[4] + 1);
  EXPECT_FALSE(g.ReadPackedMap(packed.data(), packed.size()));
  EXPECT_EQ(g.Width, 0);
}

// LoadMap reports its failures in LoadError, and the caller can still ask about cells afterwards:
// with no usable map each tested cell is blocked. The first load finds an entry with a wrong size
// in its header, the second finds no entry by that name.
TEST_F(GroundMapTest, ARefusedOrMissingMapBlocksEveryCell) {
  GroundMapSpec m(4, 3);
  std::vector<uint8_t> packed = databuilder::GroundMapFile(m);
  packed[4] = static_cast<uint8_t>(packed[4] + 7);
  MrgWriter maps;
  maps.Add("1000", packed);
  Archive("pic\\MapMrg5.mrg", maps);
  TTev_Draw& g = Make();
  g.LoadMap("1000");
  EXPECT_NE(g.LoadError, "");
  EXPECT_TRUE(g.IsBlocked(0, 0));
  g.LoadMap("1234");
  EXPECT_EQ(g.LoadError, "no such map");
  EXPECT_TRUE(g.IsBlocked(1, 1));
}

TEST_F(GroundMapTest, WalkMaskCorrectionsApplyAfterTheMaskIsRead) {
  // Walk cells are 16 pixels and tiles 48, so 260 x 140 tiles give 780 x 420 walk cells. The
  // farthest ones used, column 9624 / 16 = 601 and row 5751 / 16 = 359, fit.
  GroundMapSpec m(260, 140);
  // Each column is blocked in each row, 20 cells in all, covering the corners tested below. Column
  // 100 lies away from both corrections and serves as the control.
  for (int cx : {8501 / 16, 8836 / 16, 9624 / 16, 9305 / 16, 100})
    for (int cy : {5572 / 16, 5751 / 16, 2011 / 16, 2200 / 16}) m.Block(cx, cy);
  MrgWriter maps;
  const std::vector<uint8_t> bytes = databuilder::GroundMapFile(m);
  maps.Add("1000", bytes);
  maps.Add("2000", bytes);
  maps.Add("3000", bytes);
  Archive("pic\\MapMrg5.mrg", maps);
  TTev_Draw& g = Make();
  const struct {
    const char* map;
    bool first, second;  // the 2000 and 1000 corrections
  } cases[] = {{"2000", true, false}, {"1000", false, true}, {"6457", false, true}, {"3000", false, false}};
  // All entries hold the same bytes, so any difference comes from the map's name. 6457 reads entry
  // 1000 and gets that map's correction as well; 3000 gets neither.
  for (const auto& c : cases) {
    g.LoadMap(c.map);
    EXPECT_EQ(g.IsBlocked(8501 / 16, 5572 / 16), !c.first) << c.map;
    EXPECT_EQ(g.IsBlocked(8836 / 16, 5751 / 16), !c.first) << c.map;
    EXPECT_EQ(g.IsBlocked(9624 / 16, 2011 / 16), !c.second) << c.map;
    EXPECT_EQ(g.IsBlocked(9305 / 16, 2200 / 16), !c.second) << c.map;
    EXPECT_TRUE(g.IsBlocked(100, 2011 / 16)) << c.map;  // the file's bits elsewhere stay
  }
}

// No map archive is written, so the mask must be read even though there is no map for it. The file
// is all ones; bytes 8735 and 9220 lie just outside the cleared places and must keep their bits.
TEST_F(GroundMapTest, TheSpecialSeaMaskClearsItsHoles) {
  std::vector<uint8_t> sea(38400, 0xFF);
  std::filesystem::create_directories(dir.path() / "dat");
  databuilder::WriteFileBytes(dir.path() / "dat" / "9857.sbk", sea);
  TTev_Draw& g = Make();
  g.LoadMap("9857");
  EXPECT_EQ(g.SeaMask[8735], 0xFF);
  EXPECT_EQ(g.SeaMask[8736], 0);
  EXPECT_EQ(g.SeaMask[9216], 0);
  EXPECT_EQ(g.SeaMask[9219], 0);
  EXPECT_EQ(g.SeaMask[9220], 0xFF);
}

TEST_F(GroundMapTest, DescriptorsComeFromTheIndexAndThePack) {
  const auto files = databuilder::GroundObjectFilesOf({
      {1000, "Tree.bmp", 77, 96, 144, 24, 96, 3, 5, 9, 123456},
      {9995, "NoDot", 5},
      {7000, "Skipped.bmp", 1},  // a key without a descriptor
      {2450, "averyveryverylongpicturename.bmp", 9},
  });
  std::vector<uint8_t> index = files.Index;
  // A record pointing past the pack is skipped.
  for (uint8_t b : {0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}) index.push_back(b);
  TTev_Draw& g = Make();
  // Three of the five records count: 1000, 9995 and 2450.
  EXPECT_EQ(g.LoadObjectDescriptors(index, files.Pack), 3);
  const TTev_Com& tree = g.Descriptors[static_cast<size_t>(TTev_Draw::DescriptorIndex(1000))];
  EXPECT_EQ(tree.PictureName, "Tree");
  EXPECT_EQ(tree.PictureNumber, 77);
  EXPECT_EQ(tree.Width, 96);
  EXPECT_EQ(tree.AnchorY, 96);
  EXPECT_EQ(tree.FrameCount, 3);
  EXPECT_EQ(tree.FrameDelay, 5);
  EXPECT_EQ(tree.ExtraByte, 9);
  EXPECT_EQ(tree.ExtraValue, 123456);
  EXPECT_EQ(tree.Source, (Rect{0, 0, 96, 144}));
  // Key 9995 has index 9995 - 6400 = 3595. The name is what stands before the dot, so "NoDot"
  // gives an empty one while the rest of the record still counts.
  EXPECT_EQ(g.Descriptors[3595].PictureName, "");
  // Index 850 is 2450 - 1600. The name is cut to 20 characters.
  EXPECT_EQ(g.Descriptors[850].PictureName, "averyveryverylongpic");
  EXPECT_EQ(g.Descriptors[1].PictureNumber, -1);
}

TEST(GroundMapRules, DescriptorIndexAndTerrainSlots) {
  // Each range has its own shift: 1000 to 1999 lose 500, 3200 to 5839 lose 2250, 9990 to 9999 lose
  // 6400. The pairs sit at range ends, with -1 for keys that have no descriptor. 0x100000000 would
  // turn into key 0 if it were cut to 32 bits before the test.
  const std::pair<int64_t, int32_t> keys[] = {{0, 0},       {999, 999},   {1000, 500},   {1999, 1499}, {2000, 700},
                                              {2200, 750},  {2400, 800},  {2600, 850},   {3000, 900},  {3200, 950},
                                              {5839, 3589}, {5840, -1},   {9990, 3590},  {9999, 3599}, {-1, -1},
                                              {10000, -1},  {0x100000000LL, -1}};
  for (const auto& [key, index] : keys) EXPECT_EQ(TTev_Draw::DescriptorIndex(key), index) << key;
  EXPECT_EQ(TTev_Draw::SlotOfCode(0), 0);
  EXPECT_EQ(TTev_Draw::SlotOfCode(12), 6);
  EXPECT_EQ(TTev_Draw::SlotOfCode(80), 18);
  EXPECT_EQ(TTev_Draw::SlotOfCode(100), 34);
  EXPECT_EQ(TTev_Draw::SlotOfCode(5), -1);
  // Map and sea names have separate aliases: 9853 keeps its own sea mask but takes its map from
  // another entry. Neighbours need not run in parallel, as 9301 and 9302 show.
  EXPECT_EQ(TTev_Draw::MapFileName("9115"), "9114");
  EXPECT_EQ(TTev_Draw::SeaFileName("9853"), "9853");
  EXPECT_EQ(TTev_Draw::MapFileName("9302"), "9103");
  EXPECT_EQ(TTev_Draw::MapFileName("9301"), "9104");
  EXPECT_EQ(TTev_Draw::MapFileName("9599"), "9501");
}

// ---- queries ---------------------------------------------------------------

class GroundQueryTest : public GroundMapTest {
 protected:
  // Reads a map straight into the ground map.
  TTev_Draw& With(const GroundMapSpec& m) {
    // A second call in one test reuses the same object and replaces its map. ReadMapBytes skips
    // the archives, so no files are needed.
    TTev_Draw& g = GroundMap ? *GroundMap : Make();
    const std::vector<uint8_t> b = databuilder::GroundMapBytes(m);
    EXPECT_TRUE(g.ReadMapBytes(b.data(), b.size()));
    return g;
  }
};

TEST_F(GroundQueryTest, WalkAndSeaTestsAnswerOutsideTheirData) {
  GroundMapSpec m(4, 3);
  // A 4 x 3 map has 12 x 9 walk cells, three to a tile each way. All are opened first, so a
  // blocked answer can come only from the bounds or from SetWalkBit.
  for (int cx = 0; cx < 12; ++cx)
    for (int cy = 0; cy < 9; ++cy) m.Block(cx, cy, false);
  TTev_Draw& g = With(m);
  const std::pair<int32_t, int32_t> blocked[] = {{-1, 0}, {0, -1}, {12, 0}, {0, 9}};
  for (const auto& [x, y] : blocked) EXPECT_TRUE(g.IsBlocked(x, y)) << x << "," << y;
  EXPECT_FALSE(g.IsBlocked(11, 8));
  // In C++ -1 / 16 is 0, so without a test of the sign this would block cell (0, 0), which is
  // checked below.
  g.SetWalkBit(-1, 0, true);  // a negative pixel is outside
  // 191 / 16 = 11 and 143 / 16 = 8: the last pixel of the map hits its last walk cell.
  g.SetWalkBit(191, 143, true);
  EXPECT_TRUE(g.IsBlocked(11, 8));
  g.SetWalkBit(192, 0, true);  // column 12 is beyond the map
  EXPECT_FALSE(g.IsBlocked(0, 0));

  g.ReadSeaMask(databuilder::SeaMaskFile({{0, 2}, {639, 479}}).data(), 38400);
  const struct {
    int32_t x, y;
    bool sea;
  } seas[] = {{-48, 100}, {-47, 100}, {0, 100}, {48, 100}, {0, -48}, {639 * 48, 479 * 48}, {640 * 48, 0}, {0, 480 * 48}};
  // Tiles come from division that drops the fraction: -47 / 48 is 0 and 100 / 48 is 2, so (-47,
  // 100) is the sea tile (0, 2). -48 gives column -1, and outside the 640 x 480 tiles the answer
  // is sea. Only (48, 100), tile (1, 2), is land.
  const bool expected[] = {true, true, true, false, true, true, true, true};
  for (size_t i = 0; i < std::size(seas); ++i)
    EXPECT_EQ(g.IsSea(seas[i].x, seas[i].y), expected[i]) << seas[i].x << "," << seas[i].y;
  // Reading no data empties the mask instead of keeping the old one.
  g.ReadSeaMask(nullptr, 0);
  EXPECT_FALSE(g.IsSea(-47, 100));  // tile (0, 2), no longer sea
}

// The cases show how the number is put together. Directions 0 and 5 give 11xxx, 1 to 4 give 10xxx.
// The hundreds digit is 0 for plain ground, 2 near water, 1 for the hilly map and 3 with the stone
// object. Grass ends in 02, the half-road map in 01, the stone map in 14.
TEST_F(GroundQueryTest, BattleBackgroundsByFacingTerrainAndObjects) {
  GroundMapSpec grass(30, 30);
  for (auto& c : grass.Cells) c[0] = 44;
  GroundMapSpec mixed = grass;
  for (int x = 0; x < 30; ++x)
    for (int y = 0; y < 30; ++y)
      if ((x + y) % 2 == 0) mixed.Cell(x, y)[0] = 20;  // road: no class
  GroundMapSpec wet = grass;
  wet.Cell(10, 10)[0] = 80;
  GroundMapSpec hilly = wet;
  // The hilly map still has the water cell of wet, yet its hundreds digit is 1, so these two cells
  // take precedence over water.
  hilly.Cell(14, 14)[3] = 5;
  hilly.Cell(13, 14)[3] = 5;
  GroundMapSpec stone = grass;
  stone.Lists[0] = {{3290, 11, 10}};
  const struct {
    const GroundMapSpec* map;
    int32_t direction;
    int32_t number;
  } cases[] = {
      {&grass, 0, 11002}, {&grass, 3, 10002}, {&mixed, 1, 10001}, {&wet, 5, 11202},
      {&hilly, 2, 10102}, {&stone, 0, 11314}, {&stone, 4, 10314},
  };
  for (const auto& c : cases) {
    TTev_Draw& g = With(*c.map);
    // Pixel (500, 500): tile (11, 11) after rounding up.
    g.ChooseBattleBackground(500, 500, c.direction);
    EXPECT_EQ(g.BattleBackground, c.number) << c.direction;
  }
}

TEST_F(GroundQueryTest, ArrivalPointsByWorldMapAndRegion) {
  // No map is loaded: the answer depends only on the map number and the pixel passed in. Results
  // are tile corners, such as 4752 = 99 * 48 and 7248 = 151 * 48. A map without arrival points, or
  // a pixel in no region, leaves x and y alone.
  TTev_Draw& g = Make();
  const struct {
    int32_t map, x, y, outX, outY;
  } cases[] = {
      {3000, 5000, 7000, 4752, 7248},  // region column 2, row 3
      {1000, 0, 0, 25 * 48, 21 * 48},
      {6000, 12814, 9598, 233 * 48, 175 * 48},
      {3000, 2111, 100, 2111, 100},  // the last pixel column of region 0: no region
      {3000, 100, 1919, 100, 1919},
      {3000, 12815, 100, 12815, 100},
      {2500, 100, 100, 100, 100},
      {7000, 100, 100, 100, 100},
  };
  for (const auto& c : cases) {
    // The call changes its arguments in place, so it gets copies of the constant case.
    int32_t x = c.x, y = c.y;
    g.SnapToArrivalPoint(c.map, x, y);
    EXPECT_EQ(x, c.outX) << c.map << " " << c.x;
    EXPECT_EQ(y, c.outY) << c.map << " " << c.y;
  }
}

}  // namespace
