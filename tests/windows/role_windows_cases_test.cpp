// Cases for the martial-arts data's learn check and look-ups, written from
// the rules the windows rely on: every refusal text, the order of the steps
// and the edge values.
#include <gtest/gtest.h>

#include "chars/gk_role.h"
#include "res/item_table.h"
#include "windows/vrn_kfmanager.h"

namespace {

class RoleWindowsLearnCases : public ::testing::Test {
 protected:
  void SetUp() override {
    OwnRole = &role_;
    role_.Sex = 1;
    KFLearnRecord r;
    r.ArtId = 2709;
    r.GenderRule = 2;
    r.MinMorality = -100;
    r.MaxMorality = 100;
    kf_.Learn = {r};
    kf_.Names = {{1022, "一字剑"}, {2709, "长拳"}};
  }
  void TearDown() override { OwnRole = nullptr; }
  KFLearnRecord& L() { return kf_.Learn[0]; }
  std::string Check() const { return kf_.CheckLearnRequirements(2709); }
  Tgk_Role role_;
  VRN_KFManager kf_;
};

// Each attribute requirement of the table: one below the value fails with its
// own text, the value itself passes.
TEST_F(RoleWindowsLearnCases, EachAttributeRequirementNamesItself) {
  const struct {
    uint8_t code;
    const char* text;
  } cases[] = {
      {30, "臂力等级需要10级"},   {31, "胆识等级需要10级"},   {32, "悟性等级需要10级"},
      {33, "福缘等级需要10级"},   {34, "定力等级需要10级"},   {35, "机敏等级需要10级"},
      {36, "根骨等级需要10级"},   {41, "攻击力等级需要10级"}, {42, "防御力等级需要10级"},
      {55, "杀气需要10"},         {61, "名声需要10"},         {68, "江湖历练需要10"},
      {80, "武功顷向不符无法学习"},
  };
  for (const auto& c : cases) {
    Tgk_Role role;
    role.Sex = 1;
    OwnRole = &role;
    L().AttributeCodes = {};
    L().AttributeValues = {};
    L().AttributeCodes[3] = c.code;
    L().AttributeValues[3] = 10;
    role.StoreAttribute(c.code, 9);
    ASSERT_TRUE(role.CheckAttribute(c.code, 2, 9)) << "attribute " << int(c.code) << " holds no value";
    EXPECT_EQ(Check(), c.text) << int(c.code);
    role.StoreAttribute(c.code, 10);
    EXPECT_EQ(Check(), "") << int(c.code);
    OwnRole = &role_;
  }
}

TEST_F(RoleWindowsLearnCases, UnsignedRequirementsWithNegativeValuesNeverFail) {
  for (uint8_t code : {uint8_t{61}, uint8_t{68}}) {
    L().AttributeCodes = {};
    L().AttributeValues = {};
    L().AttributeCodes[0] = code;
    L().AttributeValues[0] = -1;
    role_.StoreAttribute(code, 0);
    EXPECT_EQ(Check(), "") << int(code);
  }
  // Unknown codes are skipped.
  L().AttributeCodes = {};
  L().AttributeCodes[0] = 99;
  L().AttributeValues[0] = 1000;
  EXPECT_EQ(Check(), "");
}

TEST_F(RoleWindowsLearnCases, SkillRequirementsAndForbiddenSkills) {
  const struct {
    uint8_t code;
    const char* need;
    const char* forbidden;
  } cases[] = {
      {73, "门派技能等级需要5级", "不可以有门派技能"},
      {170, "读书识字等级需要5级", "不可以有读书识字技能"},
      {172, "交易之道等级需要5级", "不可以有交易之道技能"},
  };
  for (const auto& c : cases) {
    Tgk_Role role;
    role.Sex = 1;
    OwnRole = &role;
    L().SkillCodes = {};
    L().SkillLevels = {};
    L().ForbiddenSkill = 0;
    L().SkillCodes[1] = c.code;
    L().SkillLevels[1] = 5;
    role.StoreAttribute(c.code, 4);
    EXPECT_EQ(Check(), c.need) << int(c.code);
    role.StoreAttribute(c.code, 5);
    EXPECT_EQ(Check(), "") << int(c.code);
    L().SkillCodes = {};
    L().ForbiddenSkill = c.code;
    EXPECT_EQ(Check(), c.forbidden) << int(c.code);
    role.StoreAttribute(c.code, 0);
    EXPECT_EQ(Check(), "") << int(c.code);
    OwnRole = &role_;
  }
  // Other skill codes are skipped.
  L().ForbiddenSkill = 0;
  L().SkillCodes[0] = 71;
  L().SkillLevels[0] = 200;
  EXPECT_EQ(Check(), "");
}

TEST_F(RoleWindowsLearnCases, EveryBasicSkillHasItsLabel) {
  const char* labels[15] = {"基本刀法等级需要", "基本枪法等级需要", "基本剑法等级需要", "基本鞭法等级需要",
                            "基本棍法等级需要", "基本内功等级需要", "基本刺术等级需要", "基本轻功等级需要",
                            "基本毒术等级需要", "基本医术等级需要", "基本阵法等级需要", "搏击格斗等级需要",
                            "闪躲纵跃等级需要", "拆招卸力等级需要", "基本暗器等级需要"};
  for (int k = 1; k <= 15; ++k) {
    L().BasicSkillCodes = {};
    L().BasicSkillLevels = {};
    L().BasicSkillCodes[0] = static_cast<uint8_t>(k);
    L().BasicSkillLevels[0] = 7;
    role_.BasicSkills[k - 1].Level = 6;
    EXPECT_EQ(Check(), std::string(labels[k - 1]) + "7级") << k;
    role_.BasicSkills[k - 1].Level = 7;
    EXPECT_EQ(Check(), "") << k;
  }
}

TEST_F(RoleWindowsLearnCases, GenderRulesByTheRolesSex) {
  const struct {
    uint8_t rule, sex;
    const char* text;
  } cases[] = {
      {0, 1, ""}, {0, 2, "性别不符,无法学习"}, {1, 2, ""}, {1, 1, "性别不符,无法学习"}, {2, 2, ""}, {5, 2, ""},
  };
  for (const auto& c : cases) {
    L().GenderRule = c.rule;
    role_.Sex = c.sex;
    EXPECT_EQ(Check(), c.text) << int(c.rule) << " " << int(c.sex);
  }
  // Rule 3 passes a self-castrated character.
  L().GenderRule = 3;
  role_.Castrated = 1;
  EXPECT_EQ(Check(), "");
}

// The steps run in order and the first failure is the one reported: required
// arts, skills, basic skills, attributes, forbidden skill, good/evil, item.
TEST_F(RoleWindowsLearnCases, TheFirstFailingStepIsReported) {
  L().ItemLow = 28001;
  L().ItemHigh = 28003;
  role_.Morality = 200;
  L().ForbiddenSkill = 172;
  role_.StoreAttribute(172, 1);
  L().AttributeCodes[0] = 30;
  L().AttributeValues[0] = 10;
  L().BasicSkillCodes[0] = 1;
  L().BasicSkillLevels[0] = 3;
  L().SkillCodes[0] = 73;
  L().SkillLevels[0] = 2;
  L().RequiredArts[0] = 1022;
  L().RequiredArtLevels[0] = 20;
  EXPECT_EQ(Check(), "一字剑等级需要20级");
  L().RequiredArts[0] = 0;
  EXPECT_EQ(Check(), "门派技能等级需要2级");
  L().SkillCodes[0] = 0;
  EXPECT_EQ(Check(), "基本刀法等级需要3级");
  L().BasicSkillCodes[0] = 0;
  EXPECT_EQ(Check(), "臂力等级需要10级");
  L().AttributeCodes[0] = 0;
  EXPECT_EQ(Check(), "不可以有交易之道技能");
  L().ForbiddenSkill = 0;
  EXPECT_EQ(Check(), "善恶值不可高于100");
  role_.Morality = 0;
  EXPECT_NE(Check().rfind("缺少", 0), std::string::npos);
}

TEST_F(RoleWindowsLearnCases, AMissingItemIsNamedFromTheItemTable) {
  // Row chosen far from the rows other fixtures use.
  constexpr size_t row = 29871;
  const ItemRecord saved = ItemTable[row];
  ItemTable[row] = ItemRecord{};
  ItemTable[row].SetId(28001);
  ItemTable[row].SetName("木剑");
  const uint16_t savedIndex = ItemIdIndex[28001];
  ItemIdIndex[28001] = row;
  L().ItemLow = 28001;
  L().ItemHigh = 28003;
  const uint16_t index = ItemIndexOfId(28001);
  ASSERT_EQ(index, row) << "the item table does not find the row";
  EXPECT_EQ(Check(), "缺少木剑");
  // An id at the top of the range on the third page passes; on another page
  // it does not.
  role_.Pages[1].Entries[0].ItemId = 28002;
  role_.Pages[1].Length = 1;
  EXPECT_EQ(Check(), "缺少木剑");
  role_.Pages[2].Entries[0].ItemId = 28002;
  role_.Pages[2].Length = 1;
  EXPECT_EQ(Check(), "");
  ItemTable[row] = saved;
  ItemIdIndex[28001] = savedIndex;
}

TEST_F(RoleWindowsLearnCases, ARequiredArtIsMetByAnySlotHoldingIt) {
  L().RequiredArts[1] = 1022;
  L().RequiredArtLevels[1] = 30;
  role_.MartialArts[0].ArtId = 1022;
  role_.MartialArts[0].Level = 29;
  role_.MartialArtCount = 1;
  EXPECT_EQ(Check(), "一字剑等级需要30级");
  role_.MartialArts[1].ArtId = 1022;
  role_.MartialArts[1].Level = 30;
  role_.MartialArtCount = 2;
  EXPECT_EQ(Check(), "");
}

TEST_F(RoleWindowsLearnCases, GrowthWithAZeroExponentIsAPlusC) {
  KFAtrRecord r;
  r.Id = 1022;
  r.GrowthA = 3.0f;
  r.GrowthB = 0.0f;
  r.GrowthC = 2.0f;
  kf_.Records = {r};
  EXPECT_DOUBLE_EQ(kf_.GetGrowthValue(1022, 0), 5.0);
  EXPECT_DOUBLE_EQ(kf_.GetGrowthValue(1022, 40), 5.0);
  kf_.Records[0].GrowthB = 2.0f;
  EXPECT_DOUBLE_EQ(kf_.GetGrowthValue(1022, 0), 2.0);
  EXPECT_DOUBLE_EQ(kf_.GetGrowthValue(102203, 4), 50.0);
}

}  // namespace
