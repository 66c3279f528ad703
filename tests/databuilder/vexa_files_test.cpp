// The hero battle's data files as the builder writes them, read back by the
// client's loader.
#include <gtest/gtest.h>

#include <filesystem>

#include "demo_game_screen.h"
#include "features/events/vexa_store.h"
#include "res/const_texts.h"
#include "res/gk_file.h"
#include "support/temp_dir.h"
#include "vexa_files.h"

namespace databuilder {
namespace {

TEST(VexaFiles, TheDemoHeroesAreReadBackByTheLoader) {
  TempDir dir;
  WriteDemoVexaFiles(dir.path());
  // The loader takes only files of exactly these sizes: 51 heroes of 1,473
  // bytes, 1,020 notes of 101.
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "dat" / "Vexa.dat"), 75123u);
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "dat" / "Vexa_Note.DAT"), 103020u);
  const std::string saved = DataDir;
  // The loader finds its files through the global DataDir, which must end in a slash because names
  // are appended to it directly.
  DataDir = dir.path().string() + "/";
  ASSERT_TRUE(LoadVexaData());
  DataDir = saved;
  const auto skill = VexaHeroes.Skill(2, 1, 3);
  ASSERT_TRUE(skill.has_value());
  EXPECT_EQ(skill->SkillId, 4132);
  EXPECT_EQ(skill->Name, "疾风剑");
  EXPECT_EQ(skill->ForceCost, 35);
  EXPECT_EQ(skill->HeroLevel, 5);
  EXPECT_EQ(VexaHeroes.Title(1), "石拳将");
  EXPECT_EQ(VexaHeroes.Skill(1, 4, 1)->Kind, 2) << "the passive skill";
  EXPECT_EQ(VexaHeroes.Skill(1, 1, 1)->Kind, 1) << "an active skill";
  // The 1,020 notes are 51 heroes times 4 skills times 5 levels; this one is hero 2, skill 4,
  // level 5.
  EXPECT_EQ(VexaNotes.Text(VexaSkillNote::Index(2, 4, 5)), "被动：身法轻快，闪避提高（第5级）");
  // Hero 3 still yields a record, because the file has room for 51 heroes; its skill id is simply
  // 0.
  EXPECT_FALSE(VexaHeroes.Skill(3, 1, 1)->SkillId != 0) << "heroes not given stay empty";
  // Both stores are globals, so they are emptied to keep the demo heroes out of later tests.
  VexaHeroes.Bytes.clear();
  VexaNotes.Bytes.clear();
}

TEST(VexaFiles, TheNamesAndTheShopAreReadBackByTheClient) {
  TempDir dir;
  WriteDemoVexaFiles(dir.path());
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "dat" / "dthing.tbl"), kVexaShopFileSize);
  const std::string saved = DataDir;
  DataDir = dir.path().string() + "/";
  EXPECT_EQ(LoadVexaShopTable("\\dat\\dthing.tbl"), 1);
  DataDir = saved;
  // The names come with the world-text file; the hero-name table's entry 0
  // is the program's own.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "dat" / "Vexa_Name.dat"));
  LoadWorldTextsFromBytes(DemoWorldTextFile());
  const std::vector<std::string> names = DemoVexaHeroNames();
  ASSERT_EQ(names.size(), kVexaHeroes);
  // The list counts from 0 and heroes from 1, so names[0] is hero 1 and names[50] is hero 51.
  // Numbers outside 0 to 51 give an empty name.
  EXPECT_EQ(HeroName(1), names[0]);
  EXPECT_EQ(HeroName(51), names[50]);
  EXPECT_EQ(HeroName(0), "随机英雄");
  EXPECT_EQ(HeroName(52), "");
  EXPECT_EQ(HeroName(-1), "");
  // Loading no bytes takes the demo's texts out of the shared tables again.
  LoadWorldTextsFromBytes({});
  const std::vector<VexaShopSpec> shop = DemoVexaShop();
  for (size_t i = 0; i < shop.size(); ++i) {
    EXPECT_EQ(VexaShopTable[i].ItemId, shop[i].ItemId) << i;
    EXPECT_EQ(VexaShopTable[i].Price, shop[i].Price) << i;
  }
  // The place right after the last demo row must be empty, so no stray item follows the shop's
  // goods.
  EXPECT_EQ(VexaShopTable[shop.size()].ItemId, 0);
  // A list of 501 rows is refused rather than cut to fit.
  EXPECT_THROW(VexaShopFile(std::vector<VexaShopSpec>(501)), std::invalid_argument);
}

}  // namespace
}  // namespace databuilder
