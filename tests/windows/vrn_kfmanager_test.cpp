// The martial-arts data: the three files, names and special names, the
// attribute look-ups, the animation grades and the learn check.
#include <gtest/gtest.h>

#include <fstream>

#include "chars/gk_role.h"
#include "platform/errors.h"
#include "platform/show_message.h"
#include "res/const_texts.h"
#include "res/gk_file.h"
#include "res/item_table.h"
#include "support/temp_dir.h"
#include "windows/vrn_kfmanager.h"

namespace {

// Exercises the martial-arts manager from file loading to the learn check. Most tests skip the
// files: the fixture fills names and attribute records directly and makes its own role the global
// one, which the own-level look-ups and the learn check read. The file tests write into a
// temporary data directory instead. Ids are resolved by their digits, so a longer id can lead back
// to the art it belongs to.
KFAtrRecord Atr(int32_t id, uint8_t c1, uint8_t c2 = 0, uint8_t listFlag = 0, uint8_t windowKind = 0) {
  KFAtrRecord r;
  r.Id = id;
  r.Category1 = c1;
  r.Category2 = c2;
  r.ListFlag = listFlag;
  r.WindowKind = windowKind;
  r.StudyKind = 2;
  r.GrowthA = 2.0f;
  r.GrowthB = 0.5f;
  r.GrowthC = 1.0f;
  return r;
}

// Holds three attribute records at positions 0 to 2, which the look-up tests rely on. Art 1335 has
// a record but no name. DataDir and OwnRole are globals, so TearDown resets them before the
// members they refer to are destroyed.
class KFManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedDataDir_ = DataDir;
    DataDir = dir_.path().string() + "/";
    std::filesystem::create_directories(dir_.path() / "dat");
    OwnRole = &role_;
    kf_.Names = {{1022, "一字剑"}, {2709, "长拳"}};
    kf_.Records = {Atr(1022, 3), Atr(2709, 12), Atr(1335, 6)};
  }
  void TearDown() override {
    OwnRole = nullptr;
    DataDir = savedDataDir_;
  }
  void Write(const char* name, const std::vector<uint8_t>& bytes) {
    // Binary mode keeps Windows from turning a 10 byte into two bytes.
    std::ofstream out(dir_.path() / "dat" / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Appends behind the arts already given, so a test can call it repeatedly; the count must grow
  // with each entry.
  void GiveArt(uint16_t id, uint16_t level) {
    role_.MartialArts[role_.MartialArtCount].ArtId = id;
    role_.MartialArts[role_.MartialArtCount].Level = level;
    ++role_.MartialArtCount;
  }
  TempDir dir_;
  std::string savedDataDir_;
  Tgk_Role role_;
  VRN_KFManager kf_;
};

TEST_F(KFManagerTest, TheFilesRoundTripAndMissingOnesFollowTheirRules) {
  KFLearnRecord learn;
  learn.ArtId = 2709;
  learn.Sect = -3;
  // The last slot and negative values show that the arrays are read to their end and the signs
  // survive.
  learn.AttributeCodes[7] = 43;
  learn.AttributeValues[7] = -5;
  learn.ItemLow = 28001;
  learn.ItemHigh = 28010;
  KFAtrRecord atr = Atr(2709, 12, 7, 1, 4);
  atr.BattleCondition = -2;
  Write("KFName.dat", kfdata::NameFile({{2709, "长拳"}}));
  Write("KFLearn.dat", kfdata::LearnFile({learn}));
  Write("KFAtr.dat", kfdata::AtrFile({atr}));
  // A fresh manager, so that nothing the fixture filled in can pass for loaded data.
  VRN_KFManager kf;
  kf.LoadFiles();
  ASSERT_EQ(kf.Names.size(), 1u);
  EXPECT_EQ(kf.Names[0].Name, "长拳");
  ASSERT_EQ(kf.Learn.size(), 1u);
  EXPECT_EQ(kf.Learn[0].Sect, -3);
  EXPECT_EQ(kf.Learn[0].AttributeValues[7], -5);
  EXPECT_EQ(kf.Learn[0].ItemHigh, 28010);
  ASSERT_EQ(kf.Records.size(), 1u);
  EXPECT_EQ(kf.Records[0].Category2, 7);
  EXPECT_EQ(kf.Records[0].BattleCondition, -2);
  EXPECT_EQ(kf.Records[0].WindowKind, 4);
  EXPECT_EQ(kf.Records[0].ListFlag, 1);
  EXPECT_FLOAT_EQ(kf.Records[0].GrowthB, 0.5f);

  // Without names nothing is said; without learn records the message box
  // says so and every check passes.
  std::filesystem::remove(dir_.path() / "dat" / "KFName.dat");
  std::filesystem::remove(dir_.path() / "dat" / "KFLearn.dat");
  std::vector<std::string> shown;
  // Catches the message box text for the rest of the test. The list is declared first because the
  // sink writes into it.
  ScopedMessageSink sink([&shown](const std::string& t) { shown.push_back(t); });
  kf.LoadFiles();
  // The names of the first load are dropped, not kept, when the file is gone.
  EXPECT_TRUE(kf.Names.empty());
  EXPECT_EQ(shown, std::vector<std::string>{"no KFLearn.dat"});
  EXPECT_EQ(kf.CheckLearnRequirements(2709), "");

  // The attribute file is required: missing or short, it names itself.
  const std::vector<uint8_t> full = kfdata::AtrFile({atr});
  // One byte less than a full file is enough to be refused.
  Write("KFAtr.dat", std::vector<uint8_t>(full.begin(), full.end() - 1));
  try {
    kf.LoadFiles();
    FAIL() << "a short file was read";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("KFAtr.dat"), std::string::npos) << e.what();
  }
  std::filesystem::remove(dir_.path() / "dat" / "KFAtr.dat");
  try {
    kf.LoadFiles();
    FAIL() << "a missing file was accepted";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("KFAtr.dat"), std::string::npos) << e.what();
  }
}

TEST_F(KFManagerTest, NamesOfArtsMovesSelfMadeArtsAndSpecialMoves) {
  SpecialMoveNames[0] = "特0";
  SpecialMoveNames[102] = "特102";
  kf_.SelfMadeArts.push_back({});
  kf_.SelfMadeArts.back().ArtId = 20001;
  kf_.SelfMadeArts.back().Name = "自创一";
  kf_.OwnerSelfMadeArts[7].push_back({});
  kf_.OwnerSelfMadeArts[7].back().ArtId = 20001;
  kf_.OwnerSelfMadeArts[7].back().Name = "别人的";
  // Two extra digits lead back to the art: 102205 gives 1022 and 2000105 gives 20001, while the
  // eight digits of 10220500 give nothing. Owner 7 has an own entry for 20001; owner 201 has none
  // here and gets the name from SelfMadeArts.
  const struct {
    int32_t id, owner;
    const char* name;
  } cases[] = {
      {1022, 0, "一字剑"},   {102205, 0, "一字剑"}, {1335, 0, ""},  // a record in KFAtr only has no name
      {550006, 0, "特0"},   {552116, 0, "特102"}, {550602, 0, ""}, {20001, 0, "自创一"},
      {2000105, 0, "自创一"}, {20001, 7, "别人的"}, {20001, 201, "自创一"}, {102, 0, ""},
      {10220500, 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(kf_.GetKFName(c.id, c.owner), c.name) << c.id << " " << c.owner;
  EXPECT_TRUE(kf_.IsKnownArtName("长拳"));
  EXPECT_TRUE(kf_.IsKnownArtName("自创一"));
  EXPECT_FALSE(kf_.IsKnownArtName("长"));
  // The special names are global and would otherwise leak into other tests.
  SpecialMoveNames[0].clear();
  SpecialMoveNames[102].clear();
}

TEST_F(KFManagerTest, SpecialNameNumbersFollowTheGroups) {
  // Several ids can share one name, as 550601, 550606 and 550611 do with 30, while 550602 between
  // them has none. Numbers run on across groups, from 103 at 552117 to 104 at 552201, but not
  // always upwards inside one: 552305 gives 112 and 552306 gives 109.
  const struct {
    int32_t id, index;
  } cases[] = {{550001, 0},  {550006, 0},   {550015, 4},   {550016, -1}, {550000, -1}, {550601, 30},
               {550606, 30}, {550611, 30},  {550602, -1},  {550801, 36}, {550804, 36}, {550809, 38},
               {550810, -1}, {551809, 86},  {552101, 97},  {552116, 102}, {552117, 103}, {552118, -1},
               {552304, 112}, {552305, 112}, {552306, 109}, {552401, 113}, {552915, 137}, {553001, -1}, {552201, 104}};
  for (const auto& c : cases) EXPECT_EQ(VRN_KFManager::SpecialMoveNameIndex(c.id), c.index) << c.id;
}

TEST_F(KFManagerTest, AttributeLookUpsByDigitCount) {
  kf_.SelfMadeArts.push_back({});
  kf_.SelfMadeArts.back().ArtId = 20001;
  kf_.SelfMadeArts.back().Base = 4;
  EXPECT_EQ(kf_.FindKFAtr(1022), 0);
  EXPECT_EQ(kf_.FindKFAtr(270912), 1);
  // A self-made art answers with its Base, not with a position found in Records.
  EXPECT_EQ(kf_.FindKFAtr(20001), 4);
  EXPECT_EQ(kf_.FindKFAtr(2000103), 4);
  EXPECT_EQ(kf_.GetSelfMadeCategory(2000103), 5);
  EXPECT_EQ(kf_.GetSelfMadeCategory(20002), 0);
  for (int32_t id : {102, 10220512, 9999}) {
    EXPECT_EQ(kf_.FindKFAtr(id), -1) << id;
  }
  // Ids of three or eight digits have no record, yet the list flag and study kind still give fixed
  // answers for them.
  EXPECT_EQ(kf_.GetAtrListFlag(102), 7);
  EXPECT_EQ(kf_.GetAtrStudyKind(102), 3);
  EXPECT_EQ(kf_.GetAtrWindowKind(102), 0);
  EXPECT_EQ(kf_.GetAtrListFlag(10220512), 7);
  EXPECT_EQ(kf_.GetAtrStudyKind(10220512), 3);
  EXPECT_EQ(kf_.GetAtrStudyKind(1022), 2);
  EXPECT_EQ(kf_.GetAtrStudyKind(4000), 0);
  // Growth is GrowthA times the level to the power GrowthB, plus GrowthC: level 16 gives 2 * 4 + 1
  // = 9, and level 0 leaves just 1. An art without a record gives -1.
  EXPECT_DOUBLE_EQ(kf_.GetGrowthValue(1022, 16), 2.0 * 4.0 + 1.0);
  EXPECT_DOUBLE_EQ(kf_.GetGrowthValue(1022, 0), 1.0);
  EXPECT_DOUBLE_EQ(kf_.GetGrowthValue(4000, 16), -1.0);
}

TEST_F(KFManagerTest, AnimationGrades) {
  // The pairs sit on either side of a threshold, which differs by art: 1206 reaches grade 2 at
  // level 30, 1027 at 50, 2618 at 60 and 4071 at 101, while 6101 stays at 1 even at 500.
  const struct {
    int32_t id, level, grade;
  } cases[] = {{2709, 95, 5},  {2709, 100, 6}, {1335, 60, 2}, {1335, 40, 1}, {102205, 250, 18}, {1022, 0, 1},
               {1027, 49, 1},  {1027, 50, 2},  {1027, 80, 3}, {1206, 29, 1}, {1206, 30, 2},     {1206, 90, 5},
               {1511, 200, 8}, {2308, 200, 7}, {2618, 59, 1}, {2618, 60, 2}, {4071, 100, 1},    {4071, 101, 2},
               {1050, 49, 1},  {1050, 50, 2},  {6101, 500, 1}};
  for (const auto& c : cases) {
    // The level is passed by reference and can be changed, so each case hands over a copy.
    int32_t level = c.level;
    EXPECT_EQ(VRN_KFManager::GetMoveGrade(c.id, level), c.grade) << c.id << " " << c.level;
  }
  int32_t zero = 0;
  VRN_KFManager::GetMoveGrade(1022, zero);
  // Level 0 is raised to 1 in the caller's variable too.
  EXPECT_EQ(zero, 1);
  GiveArt(2709, 90);
  // The own grade is not simply GetMoveGrade at the learned level: 2709 gets 6 at 90, where the
  // table above gives 5 at 95, and 1335 gets 1 at 60, where it gives 2.
  EXPECT_EQ(VRN_KFManager::GetOwnMoveGrade(2709), 6);
  GiveArt(1335, 60);
  EXPECT_EQ(VRN_KFManager::GetOwnMoveGrade(1335), 1);
  EXPECT_EQ(VRN_KFManager::GetOwnMoveGrade(1022), 1);  // not known: level 1
  EXPECT_EQ(VRN_KFManager::GetOwnArtLevel(2709), 90);
  EXPECT_EQ(VRN_KFManager::GetOwnArtLevel(1022), 0);
}

TEST_F(KFManagerTest, TheLearnCheckRunsItsStepsInOrder) {
  KFLearnRecord r;
  r.ArtId = 2709;
  r.MinMorality = -100;
  r.MaxMorality = 100;
  kf_.Learn = {r};
  role_.Sex = 1;
  EXPECT_EQ(kf_.CheckLearnRequirements(2709), "");
  EXPECT_EQ(kf_.CheckLearnRequirements(1022), "");  // no record: no check
  // A reference into the vector, so every change below is seen by the next check. Learn must not
  // grow or be replaced while it is in use. Requirements pile up, and a met one stays set while
  // the next is added.
  KFLearnRecord& L = kf_.Learn[0];
  const auto expect = [this](const char* text) { EXPECT_EQ(kf_.CheckLearnRequirements(2709), text); };
  // Gender rules; rule 4 asks nothing.
  L.GenderRule = 1;
  expect("性别不符,无法学习");
  L.GenderRule = 3;
  expect("自宫者才可学习");
  L.GenderRule = 4;
  expect("");
  // A negative experience requirement never fails; a positive one does.
  L.AttributeCodes[0] = 43;
  L.AttributeValues[0] = -1;
  expect("");
  L.AttributeValues[0] = 500;
  expect("实战经验需要500");
  role_.Experience = 500;
  expect("");
  // Code 56 is an upper limit, unlike code 43: a value of 4 fails against 3, and 3 itself passes.
  L.AttributeCodes[1] = 56;
  L.AttributeValues[1] = 3;
  role_.PkValue = 4;
  expect("pk值不可高于3");
  role_.PkValue = 3;
  // Skills come before attributes; required arts before skills.
  L.SkillCodes[0] = 170;
  L.SkillLevels[0] = 5;
  expect("读书识字等级需要5级");
  L.BasicSkillCodes[1] = 15;
  L.BasicSkillLevels[1] = 12;
  // Slots 0 and 1 stay unset, so an empty slot must not end the search.
  L.RequiredArts[2] = 1022;
  L.RequiredArtLevels[2] = 30;
  expect("一字剑等级需要30级");
  GiveArt(1022, 30);
  expect("读书识字等级需要5级");
  // Skill code 170 is compared with Skill15Level, while basic skill code 15 is read from
  // BasicSkills[14], one below its code.
  role_.Skill15Level = 5;
  expect("基本暗器等级需要12级");
  role_.BasicSkills[14].Level = 12;
  expect("");
  // The level 5 that met the requirement above now counts against the role.
  L.ForbiddenSkill = 170;
  expect("不可以有读书识字技能");
  L.ForbiddenSkill = 0;
  role_.Morality = 101;
  expect("善恶值不可高于100");
  role_.Morality = -101;
  expect("善恶值不可低于-100");
  role_.Morality = 0;
  // The item must lie in the range on the third page.
  L.ItemLow = 28001;
  L.ItemHigh = 28003;
  expect("缺少");
  role_.Pages[2].Entries[4].ItemId = 28003;
  // Length has to reach past entry 4 for the item to be on the page. Its id 28003 equals ItemHigh,
  // so the upper end belongs to the range.
  role_.Pages[2].Length = 5;
  expect("");
  // The sect comes first of all; a teaching player skips everything.
  L.Sect = 9;
  expect("门派不符,无法学习");
  kf_.LearningFromPlayer = 1;
  expect("");
}

TEST_F(KFManagerTest, SelfCastratedCharactersAreRefusedTheListedArts) {
  KFLearnRecord r;
  r.ArtId = 2300;
  r.GenderRule = 2;
  r.MinMorality = -10;
  r.MaxMorality = 10;
  KFLearnRecord other = r;
  // Same rule, different id: rule 2 alone does not refuse, the art must also be one of the listed
  // ones.
  other.ArtId = 2309;
  kf_.Learn = {r, other};
  role_.Castrated = 1;
  EXPECT_EQ(kf_.CheckLearnRequirements(2300), "自宫者无法学习");
  EXPECT_EQ(kf_.CheckLearnRequirements(2309), "");
  role_.Castrated = 0;
  EXPECT_EQ(kf_.CheckLearnRequirements(2300), "");
}

TEST_F(KFManagerTest, ReadersRefuseShortFilesAndTakeExtraBytes) {
  // The readers throw ReadError themselves, whereas LoadFiles reports a short attribute file as
  // FileError.
  EXPECT_THROW(kfdata::ReadNames({1}, "dat\\KFName.dat"), ReadError);
  EXPECT_THROW(kfdata::ReadLearn({2, 0, 1}, "dat\\KFLearn.dat"), ReadError);
  std::vector<uint8_t> names = kfdata::NameFile({{1022, std::string(40, 'a')}});
  // One byte behind the last record is ignored.
  names.push_back(9);
  const auto read = kfdata::ReadNames(names, "n");
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].Name, std::string(30, 'a'));  // cut to its field
}

}  // namespace
