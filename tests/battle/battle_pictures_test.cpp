// The battle screen's pictures, its random table and the HUD primitives.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/bx_pictures.h"
#include "battle_field_files.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "scene_map.h"
#include "support/temp_dir.h"
#include "widget_pictures.h"
#include "world/map/vrn_scenehandle.h"

namespace {

// Redirects the picture and table loaders to a private directory: DataDir points at the fixture's
// temp directory and BattleScreen at its own TBX. Tests first write archives or a table there,
// then call the loaders on screen. DataDir and the scene picture archive are shared globals, so
// the constructor saves them and the destructor puts them back, while BattleScreen is left null.
class BattlePicturesTest : public ::testing::Test {
 protected:
  // The initialiser copies DataDir before the body overwrites it. The dir member is declared ahead
  // of saved_, so its path already exists when the body builds the new value.
  BattlePicturesTest() : saved_(DataDir) {
    DataDir = dir.path().string() + "/";
    BattleScreen = &screen;
    // Moving out of the global leaves it empty, so a test has no scene pictures until it installs
    // an archive itself.
    savedScenePics_ = std::move(VRN_SceneHandle::ScenePicArchive);
  }
  ~BattlePicturesTest() override {
    BattleScreen = nullptr;
    DataDir = saved_;
    VRN_SceneHandle::ScenePicArchive = std::move(savedScenePics_);
    // The frame member dies with the fixture, so a global still pointing at it has to be cleared.
    // A pointer to any other picture is left alone.
    if (FramePic == &frame) FramePic = nullptr;
  }
  // One archive of pictures of the given names and widths (height 4).
  void Archive(const std::string& gamePath, const std::vector<std::pair<std::string, int32_t>>& pictures) {
    databuilder::MrgWriter mrg;
    // Every picture is filled with 0xF800, so a drawn pixel is recognised by that value and the
    // source archive by the picture's width.
    for (const auto& [name, width] : pictures)
      mrg.Add(name, databuilder::ScenePictureEntry(
                        databuilder::NamedPicture{name, width, 4, std::vector<uint16_t>(static_cast<size_t>(width) * 4, 0xF800)}));
    databuilder::WriteGameArchive(dir.path(), gamePath, mrg);
  }
  void WriteTable(const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(dir.path() / "FightDat");
    // The stream is a temporary: it is closed, and its bytes are written out, at the end of this
    // statement, before a test calls the loader.
    std::ofstream(dir.path() / "FightDat" / "RandomTab.Dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  TempDir dir;
  TBX screen;
  Tgk_PlainPic frame;

 private:
  std::string saved_;
  std::unique_ptr<Tgk_MrgFile> savedScenePics_;
};

TEST_F(BattlePicturesTest, TheRandomTableIsReadInWholeRecords) {
  // 65536 bytes are 256 rows of 256; the ten bytes behind them are an incomplete record that must
  // not stop the load.
  std::vector<uint8_t> bytes(65536 + 10, 0);
  bytes[4 * 256 + 4] = 20;
  WriteTable(bytes);
  screen.LoadRandomTable();
  EXPECT_TRUE(screen.RandomTableLoaded);
  EXPECT_EQ(screen.RandomTab[4 * 256 + 4], 20);
  // A short table keeps only its whole records and is not taken as loaded.
  TBX other;
  // 612 bytes hold two whole records of 256. Entries 0 to 511 become 7 and the last 100 bytes are
  // dropped, so entry 512 keeps its 0.
  WriteTable(std::vector<uint8_t>(256 * 2 + 100, 7));
  other.LoadRandomTable();
  EXPECT_FALSE(other.RandomTableLoaded);
  EXPECT_EQ(other.RandomTab[511], 7);
  EXPECT_EQ(other.RandomTab[512], 0);
  // A missing table leaves it as it was.
  std::filesystem::remove(dir.path() / "FightDat" / "RandomTab.Dat");
  other.LoadRandomTable();
  EXPECT_FALSE(other.RandomTableLoaded);
  EXPECT_EQ(other.RandomTab[511], 7);
}

TEST_F(BattlePicturesTest, NamesResolveInTheLookUpOrderAndFallBackToTheFirstScenePicture) {
  // Chip2 exists in two archives with different widths. The expected 12 shows that FightP2 wins
  // over FightPic, while Bar1, held only by FightPic, still comes back with width 11.
  Archive("FightPic\\FightPic.mrg", {{"Chip2", 10}, {"Bar1", 11}});
  Archive("FightPic\\FightP2.mrg", {{"Chip2", 12}});
  Archive("pic\\ScenePic.mrg", {{"aaa", 3}, {"zzz", 5}});
  VRN_SceneHandle::ScenePicArchive = std::make_unique<Tgk_MrgFile>("pic\\ScenePic.mrg");
  screen.LoadBattlePictures();
  ASSERT_NE(screen.Pictures.Get("Chip2"), nullptr);
  ASSERT_NE(screen.Pictures.Get("Chip2")->Picture, nullptr);
  EXPECT_EQ(screen.Pictures.Get("Chip2")->Picture->Width, 12);
  EXPECT_EQ(screen.Pictures.Get("Bar1")->Picture->Width, 11);
  ASSERT_NE(screen.Pictures.Get("Tiger")->Picture, nullptr);
  EXPECT_EQ(screen.Pictures.Get("Tiger")->Picture->Width, 3);  // entry 0 of the scene pictures
  EXPECT_EQ(screen.Pictures.Indexed[17], screen.Pictures.Get("Twelve12"));
  // The missing archives were skipped, not made.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "Pic"));
  // The archives are held only while the pictures load; afterwards each slot is null again.
  for (const auto& a : screen.BattleArchives) EXPECT_EQ(a, nullptr);
  // Without the scene pictures a name nobody holds stays empty and draws nothing.
  VRN_SceneHandle::ScenePicArchive.reset();
  // The second load must also undo the earlier fallback: Tiger had the picture of width 3 and now
  // has none.
  screen.LoadBattlePictures();
  EXPECT_EQ(screen.Pictures.Get("Tiger")->Picture, nullptr);
  frame.SetSize(8, 8);
  FramePic = &frame;
  // No expectation follows, because the check is that drawing a picture without pixels returns
  // normally.
  screen.Pictures.Get("Tiger")->DrawCell(0, 0, 0, 0, 4, 4, 0, 0, true, 0);
  screen.LoadMonsterPictures();
  // The second call shows that loading again does not add the names twice: nine remain.
  screen.LoadMonsterPictures();
  EXPECT_EQ(screen.MonsterPictures.ByName.size(), 9u);
}

TEST_F(BattlePicturesTest, CellsDrawByModeAndKindTwentyEightSkipsColumnNine) {
  Archive("FightPic\\FightPic.mrg", {{"Chip2", 40}});
  screen.LoadBattlePictures();
  TMyImage& chip = *screen.Pictures.Get("Chip2");
  frame.SetSize(50, 10);
  std::fill(frame.Pixels, frame.Pixels + 500, uint16_t{0});
  FramePic = &frame;
  // Cell column 2 with a width of 4 starts at pixel 2 * 4 = 8.
  chip.SetCell(0, 2, 0, 0, 4, 4);
  EXPECT_EQ(chip.CellRect.left, 8);
  chip.DrawCell(0, 2, 0, 0, 4, 4, 1, 1, true, 0);
  EXPECT_EQ(frame.Pixels[1 * 50 + 1], 0xF800);
  TBX_Fight fight;
  // Column 9 covers pixels 36 to 39, still inside the picture of width 40, so the blank result at
  // x 20 comes from the rule for kind 28 and not from the picture's edge. Column 8 then draws at
  // the same place.
  fight.BattleKind = 28;
  CurrentFight = &fight;
  chip.DrawCell(0, 9, 0, 0, 4, 4, 20, 1, true, 0);
  EXPECT_EQ(frame.Pixels[1 * 50 + 20], 0);
  chip.DrawCell(0, 8, 0, 0, 4, 4, 20, 1, true, 0);
  EXPECT_EQ(frame.Pixels[1 * 50 + 20], 0xF800);
  // The fight lives on the stack, so the global must not keep its address beyond this test.
  CurrentFight = nullptr;
  // Modes 10 and 12 draw nothing; tinted modes use their colours.
  chip.DrawCell(0, 0, 0, 0, 4, 4, 30, 1, true, 10);
  EXPECT_EQ(frame.Pixels[1 * 50 + 30], 0);
  // The tints are 16-bit colours and 0 means no tint. Mode 4 combines modes 1 and 2 (0x5000 |
  // 0x0640 = 0x5640), mode 5 combines 1 and 3.
  const std::vector<std::pair<int32_t, uint16_t>> tints = {{1, 0x5000}, {8, 0x5000}, {2, 0x0640}, {3, 0x0014},
                                                           {4, 0x5640}, {5, 0x5014}, {6, 0x194A}, {7, 0x5294},
                                                           {9, 0x0C80}, {0, 0},      {11, 0},      {12, 0}};
  for (const auto& [mode, tint] : tints) EXPECT_EQ(BattleTintOfMode(mode), tint) << mode;
}

TEST(BattleGauge, BarLengthsFollowTheStepOfTheMaximum) {
  struct Case {
    int32_t maximum, value, length;
  };
  // The cases agree with a step of maximum / 35, at least 1, and a length held within 0 to 35. 350
  // gives step 10, so 100 becomes 10; 20 gives step 1, so 50 is cut to 35; a maximum of 0 also
  // counts by ones.
  for (const Case& c : {Case{70, 70, 35}, Case{20, 50, 35}, Case{0, 3, 3}, Case{70, -5, 0}, Case{350, 100, 10}})
    EXPECT_EQ(GaugeLength(c.maximum, c.value), c.length) << c.maximum << "/" << c.value;
}

TEST(BattleFieldFiles, TheRandomTableFileIsFixedForItsSeed) {
  const auto a = databuilder::RandomTableFile(5609), b = databuilder::RandomTableFile(5609);
  ASSERT_EQ(a.size(), 65536u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, databuilder::RandomTableFile(1));
}

// The demo's walk-to mark is a cell diamond: its corners stay the key
// colour, so that the marks of neighbouring cells do not cover each other.
TEST(BattleFieldFiles, TheWalkMarkIsADiamondOnTheKeyColour) {
  const auto all = databuilder::BattlePictures(nullptr);
  const auto it = std::find_if(all.begin(), all.end(), [](const auto& p) { return p.Name == "Chip2g"; });
  ASSERT_NE(it, all.end());
  ASSERT_EQ(it->Width, 96);
  ASSERT_EQ(it->Height, 33);
  const auto at = [&](int32_t x, int32_t y) { return it->Pixels[static_cast<size_t>(y * it->Width + x)]; };
  // The last two points lie inside the rectangle but outside the diamond: for (20, 3) the sum
  // 28/48 + 13/16 is above 1. The point (10, 16) in the next list gives 38/48 and is inside.
  for (const auto& [x, y] : {std::pair{0, 0}, {95, 0}, {0, 32}, {95, 32}, {20, 3}, {75, 29}}) EXPECT_EQ(at(x, y), 0) << x << "," << y;
  for (const auto& [x, y] : {std::pair{48, 16}, {10, 16}, {85, 16}, {48, 3}, {48, 29}}) EXPECT_NE(at(x, y), 0) << x << "," << y;
}

}  // namespace
