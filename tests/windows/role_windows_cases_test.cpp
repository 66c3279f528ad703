// Cases for the martial-arts data's learn check and look-ups, written from
// the rules the windows rely on: every refusal text, the order of the steps
// and the edge values.
#include <gtest/gtest.h>

#include "chars/gk_role.h"
#include "chars/role_items_fixture.h"
#include "stage/gk_gameset.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_form.h"
#include "windows/item_use.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_itemchecks.h"
#include "windows/gk_iteminfoform.h"
#include "windows/gk_wugonform.h"
#include "res/item_table.h"
#include "windows/vrn_kfmanager.h"

namespace {

// Every test here drives CheckLearnRequirements through one learn record, for art 2709. A test
// edits that record through L() or changes the role, then compares the text Check() returns; an
// empty string means the art may be learnt. The baseline record and role pass, so each refusal
// comes from what the test itself changed.
class RoleWindowsLearnCases : public ::testing::Test {
 protected:
  void SetUp() override {
    // The learn check takes no role argument and reads the character through the global OwnRole,
    // so the pointer must be set before Check() is called.
    OwnRole = &role_;
    role_.Sex = 1;
    KFLearnRecord r;
    r.ArtId = 2709;
    // Rule 2 accepts sex 1 and sex 2, and the morality range of -100 to 100 includes 0, so neither
    // step refuses unless a test asks for it.
    r.GenderRule = 2;
    r.MinMorality = -100;
    r.MaxMorality = 100;
    kf_.Learn = {r};
    // Refusal texts take art names from this table: a missing art 1022 is reported as 一字剑.
    kf_.Names = {{1022, "一字剑"}, {2709, "长拳"}};
  }
  // role_ is a member and dies with the fixture, so the global must not go on pointing at it.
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
    // A new role for each row keeps values stored for earlier codes out of this one. OwnRole has
    // to follow it, and is set back to role_ before the local role goes out of scope.
    Tgk_Role role;
    role.Sex = 1;
    OwnRole = &role;
    L().AttributeCodes = {};
    L().AttributeValues = {};
    // Codes and values are paired by index. Using slot 3 with the others at 0 shows that a
    // requirement need not stand in the first slot and that code 0 is an empty slot.
    L().AttributeCodes[3] = c.code;
    L().AttributeValues[3] = 10;
    role.StoreAttribute(c.code, 9);
    // Confirms that the 9 was really stored under this code. Without it, a refusal could come from
    // an attribute that holds nothing rather than from 9 being below 10.
    ASSERT_TRUE(role.CheckAttribute(c.code, 2, 9)) << "attribute " << int(c.code) << " holds no value";
    EXPECT_EQ(Check(), c.text) << int(c.code);
    role.StoreAttribute(c.code, 10);
    EXPECT_EQ(Check(), "") << int(c.code);
    OwnRole = &role_;
  }
}

// The role holds 0 and the requirement is -1, and a pass is expected. As signed numbers 0 is not
// below -1; a -1 converted to an unsigned type would become a huge value and refuse the role.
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
    // Clearing the codes is enough to switch the requirement off, since a level without a code is
    // ignored. The skill is still at 5 here, so the forbidden rule alone decides: any level shown
    // above 0 refuses, 0 passes.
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
  // Basic skill codes start at 1 while the role's array starts at 0, so code k is tested against
  // BasicSkills[k - 1]. Code 3 reads BasicSkills[2]: level 6 gives "基本剑法等级需要7级", level 7 passes.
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

// Rule 0 admits sex 1 and refuses sex 2, and rule 1 does the reverse. Rule 2 and a number without
// a meaning of its own, such as 5, let sex 2 through.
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
  // Sex is still 2 from the last row of the table, so this pass covers Castrated 1 together with
  // sex 2.
  role_.Castrated = 1;
  EXPECT_EQ(Check(), "");
}

// The steps run in order and the first failure is the one reported: required
// arts, skills, basic skills, attributes, forbidden skill, good/evil, item.
TEST_F(RoleWindowsLearnCases, TheFirstFailingStepIsReported) {
  // All seven steps are made to fail at once, then the failures are removed from the front one by
  // one. Each removal must uncover the text of the next step, which pins the order. A new step
  // needs a failing value here and a line at its place in the sequence.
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
  // An art number of 0 marks the slot as unused even though its required level is still 20. The
  // codes below are switched off the same way.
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
  // rfind with position 0 can match nowhere but at the start, so this is a prefix test. The rest
  // of the text is left open because the item's name comes from the item table, which this test
  // does not fill.
  EXPECT_NE(Check().rfind("缺少", 0), std::string::npos);
}

TEST_F(RoleWindowsLearnCases, AMissingItemIsNamedFromTheItemTable) {
  // Row chosen far from the rows other fixtures use.
  constexpr size_t row = 29871;
  // ItemTable and ItemIdIndex are globals shared with other tests, so the old row and the old
  // index value are kept and put back at the end.
  const ItemRecord saved = ItemTable[row];
  ItemTable[row] = ItemRecord{};
  ItemTable[row].SetId(28001);
  ItemTable[row].SetName("木剑");
  const uint16_t savedIndex = ItemIdIndex[28001];
  // Look-ups go from id to row through this index, so filling the row alone would not make id
  // 28001 findable. ItemIndexOfId below proves the link before the text is tested.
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

// Art 1022 is put in two slots, first at 29 and then at 30, against a requirement of 30. The first
// match falls short, so the search must go on to later slots rather than stop at the first one
// with the right art.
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

// Growth is A * level^B + C. With B at 0 the power counts as 1 even for level 0, so 3 + 2 = 5 at
// both levels. With B at 2, level 0 leaves C alone, 2, and level 4 gives 3 * 16 + 2 = 50.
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
  // The longer number 102203 must resolve to the record with Id 1022, its leading four digits.
  EXPECT_DOUBLE_EQ(kf_.GetGrowthValue(102203, 4), 50.0);
}

}  // namespace

// ---- the shared item checks ----

namespace {

class RoleWindowsItemCheckCases : public RoleItemsTest {
 protected:
  void Know(int slot, uint16_t art, uint16_t level) {
    role.MartialArts[slot] = MartialArtSlot{0, level, 0, art};
    // The count is raised when the slot lies beyond it and is never lowered, so rewriting a known
    // slot, as the substitution test does, keeps the arts in later slots.
    if (role.MartialArtCount < slot + 1) role.MartialArtCount = static_cast<uint8_t>(slot + 1);
  }
};

// Codes 170 and 172 are tested against the attribute of the same number. The smaller ones split in
// two: the last digit chooses what is tested, 1 for level and 2 for experience, and the digits
// before it are the index into BasicSkills. So 21 is skill 2 by level and 142 is skill 14 by
// experience.
TEST_F(RoleWindowsItemCheckCases, RequirementCodesOfAnItem) {
  ItemRecord& sword = Record(11001);
  const struct {
    int32_t code;
    uint16_t value;
  } cases[] = {{170, 8}, {172, 8}, {21, 8}, {142, 8}};
  for (const auto& c : cases) {
    sword.SetRequirementCode(c.code);
    sword.SetRequiredAmount(c.value);
    role.StoreAttribute(170, 7);
    role.StoreAttribute(172, 7);
    // Sets level and experience of all the skills to 7, one below the required 8, which also wipes
    // the 8 that the previous round may have left behind.
    for (BasicSkillEntry& s : role.BasicSkills) s = BasicSkillEntry{7, 7};
    EXPECT_FALSE(CanUseItem(11001)) << c.code;
    EXPECT_TRUE(log.Notices.empty()) << "only the food refusal has a notice";
    if (c.code == 170) role.StoreAttribute(170, 8);
    if (c.code == 172) role.StoreAttribute(172, 8);
    if (c.code == 21) role.BasicSkills[2].Level = 8;  // skill 2, its level
    if (c.code == 142) role.BasicSkills[14].Exp = 8;  // skill 14, its experience
    EXPECT_TRUE(CanUseItem(11001)) << c.code;
  }
  // A test digit other than 1 or 2 tests nothing.
  sword.SetRequirementCode(53);
  sword.SetRequiredAmount(500);
  EXPECT_TRUE(CanUseItem(11001));
}

TEST_F(RoleWindowsItemCheckCases, FoodNeedsBothClassWords) {
  ItemRecord& food = Record(40001);
  food.SetEffect(0, 41, 0);
  food.SetEffect(1, 52, 30);
  // Satiety of 100 does not block this item: effect 1 carries code 52, but effect 0 carries 41.
  role.Satiety = 100;
  EXPECT_TRUE(CanUseItem(40001));
}

TEST_F(RoleWindowsItemCheckCases, Art3607IsReplacedBy3616AtLevel60) {
  ItemRecord& sword = Record(11001);
  sword.SetRequiredArt(3607);
  sword.SetRequiredArtLevel(80);
  Know(0, 3607, 50);
  Know(1, 3616, 59);
  EXPECT_FALSE(CanUseItem(11001)) << "3616 below 60: 3607 is tested at 80";
  Know(1, 3616, 60);
  EXPECT_TRUE(CanUseItem(11001)) << "3616 at 60 stands in for 3607";
  Know(0, 3607, 60);
  EXPECT_FALSE(CanUseItem(11001)) << "3607 known at 60: no substitution";
}

TEST_F(RoleWindowsItemCheckCases, LimitRowsWithTheirNotices) {
  // ItemUseLimits is more than a query. A successful call for 37306 raises GoldenHammerCounter to
  // 1, and that counter is what refuses the second call, so calling it twice for one use changes
  // the answer.
  EXPECT_TRUE(ItemUseLimits(37306, 0, 0));
  EXPECT_EQ(role.GoldenHammerCounter, 1);
  EXPECT_FALSE(ItemUseLimits(37306, 0, 0));
  EXPECT_TRUE(Noticed("黄金锤效果仍在"));
  role.HeavenHammerCounter = 0;
  // GoldenHammerCounter is still 1 here, so the pass shows that 37299 does not share the other
  // hammer's limit.
  EXPECT_TRUE(ItemUseLimits(37299, 0, 0));
  EXPECT_EQ(role.HeavenHammerCounter, 1);

  // The money limit is inclusive: 5800000 passes and one more is refused.
  role.Money = 5800000;
  EXPECT_TRUE(ItemUseLimits(37321, 0, 0));
  role.Money = 5800001;
  EXPECT_FALSE(ItemUseLimits(37321, 0, 0));
  EXPECT_TRUE(Noticed("身上金钱空间不足。不可使用"));

  EXPECT_TRUE(ItemUseLimits(37307, 0, 0));
  StartFight(1);
  EXPECT_FALSE(ItemUseLimits(37307, 0, 0));
  EXPECT_TRUE(Noticed("战斗中不能使用此物品"));
  // Ends the battle, so the checks that follow run outside a fight again.
  CurrentFight = nullptr;

  role.SetOrganisationId(0);
  log.Notices.clear();
  EXPECT_FALSE(ItemUseLimits(37589, 0, 0));
  EXPECT_TRUE(Noticed("你未加入组织"));
  EXPECT_FALSE(ItemUseLimits(64819, 0, 0));
  EXPECT_TRUE(Noticed("没有组织不能使用"));
  role.SetOrganisationId(12);
  EXPECT_TRUE(ItemUseLimits(37589, 0, 0));
  EXPECT_TRUE(ItemUseLimits(64819, 0, 0));

  for (uint16_t free : {uint16_t{28317}, uint16_t{33600}, uint16_t{37230}, uint16_t{58997}, uint16_t{63560}})
    EXPECT_TRUE(ItemUseLimits(free, 0, 0)) << free;
}

TEST_F(RoleWindowsItemCheckCases, SexBoundItemsForTheUnaffiliated) {
  const struct {
    uint16_t id;
    uint8_t sex;
  } cases[] = {{33777, 1}, {37729, 2}, {37730, 2}, {37731, 1}};
  for (const auto& c : cases) {
    role.SetFactionId(0);
    role.Sex = c.sex;
    EXPECT_TRUE(ItemUseLimits(c.id, 0, 0)) << c.id;
    // 3 minus the sex swaps 1 and 2. Both conditions are needed: the other sex is refused without
    // a sect, and further down the right sex is refused in sect 3.
    role.Sex = static_cast<uint8_t>(3 - c.sex);
    log.Notices.clear();
    EXPECT_FALSE(ItemUseLimits(c.id, 0, 0)) << c.id;
    EXPECT_TRUE(Noticed("使用条件不符")) << c.id;
    role.Sex = c.sex;
    role.SetFactionId(3);
    EXPECT_FALSE(ItemUseLimits(c.id, 0, 0)) << c.id << " in a sect";
  }
}

TEST_F(RoleWindowsItemCheckCases, EffectCountGroupsHaveTheirOwnLimits) {
  stage.OnlineTime = 480000;
  const uint16_t limits[7] = {800, 800, 650, 650, 450, 500, 250};
  for (int n = 1; n <= 7; ++n) {
    // Each group covers five consecutive ids starting at 48044. Group 1 ends at 48048 and group 7
    // at 48044 + 30 + 4 = 48078. Testing the last id catches a group that is cut short or shifted
    // by one.
    const uint16_t id = static_cast<uint16_t>(48044 + 5 * (n - 1) + 4);  // the group's last id
    // Clears all the counters so that the one set next decides. A count one below the limit
    // passes, and the limit itself is refused.
    role.EffectCountValues = {};
    role.EffectCountValues[n - 1] = static_cast<uint16_t>(limits[n - 1] - 1);
    EXPECT_TRUE(ItemUseLimits(id, 0, 0)) << id;
    role.EffectCountValues[n - 1] = limits[n - 1];
    log.Notices.clear();
    EXPECT_FALSE(ItemUseLimits(id, 0, 0)) << id;
    EXPECT_TRUE(Noticed("该效果已达上限")) << id;
  }
  log.Notices.clear();
  EXPECT_FALSE(ItemUseLimits(48103, 0, 0));
  EXPECT_TRUE(log.Notices.empty());
}

TEST_F(RoleWindowsItemCheckCases, ShortcutRefusals) {
  // The flag separates refusals that tell the player why from silent ones; 23046 is refused
  // without a notice.
  const struct {
    uint16_t id;
    bool noticed;
  } refused[] = {{23046, false}, {28263, true}, {28285, true}, {28305, true}, {28309, true}, {28310, true},
                 {28344, true},  {37284, true}, {37300, true}, {37338, true}, {37368, true}};
  for (const auto& c : refused) {
    log.Notices.clear();
    EXPECT_FALSE(IsShortcutEligible(c.id)) << c.id;
    EXPECT_EQ(Noticed("此物品不能放置快捷列上"), c.noticed) << c.id;
  }
  // 28306 lies between the refused 28305 and 28309, so the refused ids are not one continuous
  // range.
  EXPECT_TRUE(IsShortcutEligible(28306));
  // Use mode 1 opening the slot machine or the exchange list.
  ItemRecord& r = Record(40001);
  r.SetUseKind(1);
  // Both fields matter: with use kind 1, effect ids 3 and 4 are refused and 5 passes, while use
  // kind 2 with effect id 3 passes again.
  for (int32_t kind : {3, 4, 5}) {
    r.SetEffectId(kind);
    log.Notices.clear();
    EXPECT_EQ(IsShortcutEligible(40001), kind == 5) << kind;
    EXPECT_EQ(Noticed("此物品不能放置快捷列上"), kind != 5) << kind;
  }
  r.SetUseKind(2);
  r.SetEffectId(3);
  EXPECT_TRUE(IsShortcutEligible(40001));
}

}  // namespace

// ---- the shortcut slots ----

namespace {

// The quick bar reaches its handler, prompt, pop-up and settings through globals, so this fixture
// lends it its own objects. The destructor body runs before the members are destroyed, so no
// global outlives the form it points to.
class RoleWindowsShortcutCases : public RoleItemsTest {
 protected:
  RoleWindowsShortcutCases() {
    GameMenuHandler = &handler;
    SharedTextPrompt = &prompt;
    ItemInfoPopup = &popup;
    GameSettings = &settings;
  }
  ~RoleWindowsShortcutCases() override {
    GameSettings = nullptr;
    ItemInfoPopup = nullptr;
    SharedTextPrompt = nullptr;
    GameMenuHandler = nullptr;
  }
  // Puts a fresh entry of the item on quick slot 0.
  void OnBar(uint16_t id, uint16_t key = 1) {
    // The quick slot is set from a page and an entry index, so the item must be given first; Give
    // returns that index.
    const int32_t i = Give(id, key);
    role.SetQuickSlot(0, ItemPage(id), i);
  }
  Tgk_MenuHandler handler;
  Tgk_TextInputForm prompt;
  Tgk_ItemInfoForm popup;
  Tgk_GameSet settings;
};

TEST_F(RoleWindowsShortcutCases, TheTakeOffPromptNamesTheItem) {
  OnBar(40001);
  bar.ShortcutImageRow[0]->DblClick();
  // The upper bound in the text is the count on the slot, 1 for a single fresh entry.
  EXPECT_EQ(prompt.Prompt, "请输入要放置「药」的物品到装备栏的数量(1..1)");
}

TEST_F(RoleWindowsShortcutCases, NoTakeOffPromptOnTheBlockedMaps) {
  OnBar(40001);
  for (uint16_t map : {uint16_t{1741}, uint16_t{1742}, uint16_t{1743}, uint16_t{1751}, uint16_t{6457}}) {
    scene.MapNumber = map;
    // The prompt is shared and keeps its last text, so it is emptied before each click to show
    // that the click itself wrote nothing.
    prompt.Prompt.clear();
    bar.ShortcutImageRow[0]->DblClick();
    EXPECT_TRUE(prompt.Prompt.empty()) << map;
  }
  // 1744 follows 1743 directly and still opens the prompt, so the blocked maps are separate
  // numbers and not a range up to 1751.
  scene.MapNumber = 1744;
  bar.ShortcutImageRow[0]->DblClick();
  EXPECT_FALSE(prompt.Prompt.empty());
}

TEST_F(RoleWindowsShortcutCases, CancelZeroOrANegativeCountChangesNothing) {
  OnBar(40001);
  bar.ShortcutImageRow[0]->DblClick();
  // The answers are passed straight to the callback. The first has a valid count of 1 but was
  // cancelled, so the flag must be tested as well as the number.
  bar.TakeBackCountEntered(false, 1);
  bar.TakeBackCountEntered(true, 0);
  bar.TakeBackCountEntered(true, -2);
  EXPECT_EQ(role.QuickSlots[0].ItemId, 40001);
  EXPECT_EQ(role.CountOnQuickBar(40001), 1);
}

// Leaving a slot closes whatever pop-up is open, not only the item pop-up.
TEST_F(RoleWindowsShortcutCases, LeavingASlotClosesAnyPopUp) {
  OnBar(40001);
  Tgk_ItemInfoForm other;
  handler.Popup = &other;
  bar.ShortcutImageRow[0]->MouseLeave(0, 0);
  EXPECT_EQ(handler.Popup, nullptr);
}

}  // namespace

// ---- the martial-arts window ----

namespace {

class RoleWindowsArtsWindowCases : public RoleItemsTest {
 protected:
  RoleWindowsArtsWindowCases() {
    GameMenuHandler = &handler;
    KFData = &kf;
    WugonWindow = &wugon;
  }
  ~RoleWindowsArtsWindowCases() override {
    WugonWindow = nullptr;
    KFData = nullptr;
    GameMenuHandler = nullptr;
  }
  static KFAtrRecord Atr(int32_t id, uint8_t c1, uint8_t windowKind = 0, uint8_t listFlag = 0) {
    KFAtrRecord r;
    r.Id = id;
    r.Category1 = c1;
    r.WindowKind = windowKind;
    r.ListFlag = listFlag;
    return r;
  }
  void Know(const std::vector<uint16_t>& arts, uint16_t level = 40) {
    // Starts again from an empty list. Slots beyond the new count keep their old contents, so
    // readers have to stop at MartialArtCount.
    role.MartialArtCount = 0;
    for (uint16_t a : arts) role.MartialArts[role.MartialArtCount++] = MartialArtSlot{0, level, 0, a};
  }
  // ArtLists has a fixed size for each category and just the first ArtCounts entries are valid, so
  // the comparison copies that part. The index starts at 0: arts with Category1 of 6 are found in
  // list 5.
  std::vector<uint16_t> List(size_t category) const {
    return std::vector<uint16_t>(wugon.ArtLists[category].begin(),
                                 wugon.ArtLists[category].begin() + wugon.ArtCounts[category]);
  }
  Tgk_MenuHandler handler;
  VRN_KFManager kf;
  Tgk_WugonForm wugon;
};

TEST_F(RoleWindowsArtsWindowCases, WindowKindsAndTheListFlagPlaceArts) {
  // Window kinds 1, 3 and 4 add an art to list 15, kinds 0 and 2 do not. 1302 therefore appears in
  // lists 5 and 15, 1301 in 15 alone. A set list flag sends 1304 to list 16 and nowhere else.
  // Categories then names the lists that hold something, in ascending order.
  kf.Records = {Atr(1301, 6, 3), Atr(1302, 6, 4), Atr(1303, 3, 1), Atr(1304, 3, 0, 1), Atr(1305, 6, 2)};
  Know({1301, 1302, 1303, 1304, 1305});
  wugon.RebuildLists();
  EXPECT_EQ(List(5), (std::vector<uint16_t>{1302, 1305})) << "window kind 3 keeps an art out of the inner arts";
  EXPECT_EQ(List(15), (std::vector<uint16_t>{1301, 1302, 1303}));
  EXPECT_EQ(List(2), std::vector<uint16_t>{1303}) << "the list flag keeps an art out of its categories";
  EXPECT_EQ(List(16), std::vector<uint16_t>{1304});
  EXPECT_EQ(wugon.CategoryCount, 4);
  EXPECT_EQ(std::vector<uint8_t>(wugon.Categories.begin(), wugon.Categories.begin() + 4),
            (std::vector<uint8_t>{2, 5, 15, 16}));
}

TEST_F(RoleWindowsArtsWindowCases, SelfMadeArtsTakeTheirCategoryAndTheFourteenth) {
  SelfMadeArtRecord art;
  art.ArtId = 20001;
  art.Base = 2;  // category 3
  kf.SelfMadeArts = {art};
  Know({20001, 20002});  // 20002 has no record: skipped
  wugon.RebuildLists();
  EXPECT_EQ(List(2), std::vector<uint16_t>{20001});
  EXPECT_EQ(List(13), std::vector<uint16_t>{20001});
  EXPECT_EQ(wugon.CategoryCount, 2);
}

TEST_F(RoleWindowsArtsWindowCases, TheSelectedCardIsKeptInViewByTheNextRebuild) {
  std::vector<uint16_t> arts;
  for (uint8_t c = 1; c <= 12; ++c) {
    kf.Records.push_back(Atr(3000 + c, c));
    arts.push_back(static_cast<uint16_t>(3000 + c));
  }
  Know(arts);
  wugon.RebuildLists();
  ASSERT_EQ(wugon.CategoryCount, 12);
  EXPECT_FALSE(wugon.CardsUpButton->Visible);
  EXPECT_TRUE(wugon.CardsDownButton->Visible);
  EXPECT_FALSE(wugon.PrevCategoryButton->Visible);
  EXPECT_TRUE(wugon.NextCategoryButton->Visible);
  for (int i = 0; i < 11; ++i) wugon.NextCategory();
  EXPECT_EQ(wugon.SelectedCategory, 11);
  EXPECT_EQ(wugon.FirstCard, 0) << "the arrows leave the cards where they are";
  EXPECT_TRUE(wugon.PrevCategoryButton->Visible);
  EXPECT_FALSE(wugon.NextCategoryButton->Visible);
  wugon.RebuildLists();
  // Ten cards fit in view. With card 11 selected the first card becomes 11 - 9 = 2, which is also
  // the furthest scroll for twelve cards, so the down button goes. One step up leaves one hidden
  // card at each end and shows both buttons.
  EXPECT_EQ(wugon.FirstCard, 2);
  EXPECT_TRUE(wugon.CardsUpButton->Visible);
  EXPECT_FALSE(wugon.CardsDownButton->Visible);
  // A card press selects FirstCard + tag.
  wugon.SelectCategoryCard(0);
  EXPECT_EQ(wugon.SelectedCategory, 2);
  EXPECT_EQ(wugon.SelectedList(), 2);
  wugon.ScrollCardsUp();
  EXPECT_EQ(wugon.FirstCard, 1);
  EXPECT_TRUE(wugon.CardsUpButton->Visible);
  EXPECT_TRUE(wugon.CardsDownButton->Visible);
}

TEST_F(RoleWindowsArtsWindowCases, ArtRowsScrollAndKeepTheTick) {
  std::vector<uint16_t> arts;
  for (uint16_t i = 1; i <= 7; ++i) {
    kf.Records.push_back(Atr(1000 + i, 3));
    arts.push_back(static_cast<uint16_t>(1000 + i));
  }
  kf.Names = {{1003, "三"}};
  Know(arts);
  role.PreparedArts[2] = 1007;
  wugon.RebuildLists();
  EXPECT_FALSE(wugon.ArtsUpButton->Visible);
  EXPECT_TRUE(wugon.ArtsDownButton->Visible);
  for (auto* r : wugon.Rows) EXPECT_FALSE(r->Ticked);
  // Seven arts on five rows can scroll by two. After that row 0 shows entry 2, art 1003, and row 4
  // shows entry 6, the prepared 1007. Ticks must follow the art and not the row.
  wugon.ScrollArtsDown();
  wugon.ScrollArtsDown();
  EXPECT_TRUE(wugon.ArtsUpButton->Visible);
  EXPECT_FALSE(wugon.ArtsDownButton->Visible);
  EXPECT_EQ(wugon.Rows[0]->Text, "三 40级");
  EXPECT_TRUE(wugon.Rows[4]->Ticked);
  // Clicking row 0 now chooses entry 2.
  Drain();
  wugon.SelectArtRow(0);
  // The message is 0x61, the slot byte 2, and the art number low byte first: EB 03 is 0x03EB, or
  // 1003. Row 0 has to add the scroll, or 1001 would be sent.
  EXPECT_EQ(Drain(), std::vector<std::string>{std::string("\x61\x02\xEB\x03", 4)});
  // The list shrinks below its scroll: back to the top.
  arts.pop_back();
  Know(arts);
  wugon.RebuildLists();
  // Six arts allow a scroll of one, but a scroll of two that no longer fits is reset to 0 and not
  // trimmed to 1. Art 1003 is then back on row 2.
  EXPECT_EQ(wugon.ListScroll[0], 0);
  EXPECT_EQ(wugon.Rows[2]->Text, "三 40级");
}

TEST_F(RoleWindowsArtsWindowCases, ATickedInnerArtIsDroppedFromItsWeaponSlot) {
  kf.Records = {Atr(5500, 6, 0, 1), Atr(5522, 6, 0, 1)};
  Know({5500, 5522});
  role.PreparedArts[3] = 5500;
  wugon.RebuildLists();
  ASSERT_EQ(wugon.SelectedList(), 16);
  // 5500 was prepared in slot 3, but its list flag puts it in list 16. The rebuild therefore marks
  // it as equipped there and empties slot 3, so the art is not counted twice.
  EXPECT_EQ(wugon.EquippedArts[16], 5500);
  EXPECT_EQ(wugon.EquippedArts[3], 0);
  EXPECT_TRUE(wugon.Rows[0]->Ticked);
  EXPECT_FALSE(wugon.Rows[1]->Ticked);
  Drain();
  wugon.SelectArtRow(0);
  EXPECT_FALSE(wugon.Rows[0]->Ticked);
  // Clicking the ticked row takes the art off: slot 0x0B is 11, the InnerArtSlot of 5500, and art
  // 0 means none. The explicit length of 4 is needed because a plain C string would end at the
  // first zero byte.
  EXPECT_EQ(Drain(), std::vector<std::string>{std::string("\x61\x0B\x00\x00", 4)});
  // An unticked inner art is chosen (the sender maps the slot byte of a
  // listed inner art to its class, so only the art is checked here).
  wugon.SelectArtRow(1);
  EXPECT_TRUE(wugon.Rows[1]->Ticked);
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 1), "\x61");
  // 92 15 is 0x1592 with the low byte first, which is 5522.
  EXPECT_EQ(sent[0].substr(2), std::string("\x92\x15", 2));
}

// The slots follow no order in the art numbers, so each needs its own row. An art without a slot,
// such as 5506 or 5530, gives -1, which callers must not use as an index.
TEST_F(RoleWindowsArtsWindowCases, InnerArtSlots) {
  const struct {
    uint16_t art;
    int32_t slot;
  } cases[] = {{5500, 11}, {5529, 11}, {5527, 11}, {5501, 2},  {5526, 2},  {5507, 0},  {5517, 0},
               {5509, 3},  {5528, 3},  {5510, 4},  {5521, 4},  {5522, 1},  {5506, -1}, {5530, -1}};
  for (const auto& c : cases) EXPECT_EQ(Tgk_WugonForm::InnerArtSlot(c.art), c.slot) << c.art;
}

TEST_F(RoleWindowsArtsWindowCases, ASpearShowsHotKeysOnTheSpearArts) {
  kf.Records = {Atr(1201, 2), Atr(1202, 2), Atr(1001, 3)};
  Know({1201, 1202, 1001});
  // The weapon and the fight are in place before RebuildLists, and the hints are read right after
  // it. They count by row, and disappear when the other category is shown.
  Wear(6, 14901);  // a kind-4 weapon
  StartFight(3);
  wugon.RebuildLists();
  ASSERT_EQ(wugon.SelectedList(), 1);
  EXPECT_EQ(wugon.Rows[0]->Hint, "Ctrl+F1");
  EXPECT_EQ(wugon.Rows[1]->Hint, "Ctrl+F2");
  wugon.NextCategory();
  EXPECT_EQ(wugon.Rows[0]->Hint, "");
}

}  // namespace

// ---- the item pop-up ----

namespace {

class RoleWindowsItemPopupCases : public RoleItemsTest {
 protected:
  RoleWindowsItemPopupCases() {
    GameMenuHandler = &handler;
    ItemInfoPopup = &popup;
  }
  ~RoleWindowsItemPopupCases() override {
    // GameMaster() sets a global, so it is reset here; otherwise later tests would see the
    // extended name and condition texts.
    GameMasterMode = 0;
    ItemInfoPopup = nullptr;
    GameMenuHandler = nullptr;
  }
  // With the default price of -1 the pop-up works out its own price from the item record, as the
  // kind-51 case shows.
  void Show(uint16_t id, int32_t word, int32_t byte, int32_t price = -1) {
    popup.ShowItemInfo(id, word, byte, 400, 300, price);
  }
  std::string T(Tgk_ItemInfoForm::Label l) const { return popup.Text(l); }
  Tgk_MenuHandler handler;
  Tgk_ItemInfoForm popup;
  // The role record's game-master flag, as the enter-game message sets it.
  void GameMaster() { GameMasterMode = 1; }
};

TEST_F(RoleWindowsItemPopupCases, AttributeNames) {
  const struct {
    int32_t code;
    const char* name;
  } cases[] = {{22, "精 "},   {27, "内力 "},   {41, "武器强度 "}, {47, "武器强度 "}, {52, "饱食度 "},
               {61, "声望 "}, {171, "读书 "}, {6204, "走火入魔 "}, {10007, "照明 "}, {6205, ""},
               {6214, ""},    {23, ""},      {0, ""}};
  // A name ends in a space so that the value can be appended directly. 6205 has no name here
  // because its wording depends on the sign of the value, as the poison test shows.
  for (const auto& c : cases) EXPECT_EQ(Tgk_ItemInfoForm::GetAttributeName(c.code), c.name) << c.code;
}

TEST_F(RoleWindowsItemPopupCases, PlacementClampsTheTop) {
  popup.ShowItemInfo(11001, 0, 50, 400, 0, -1);
  EXPECT_EQ(popup.Top, 20);
  EXPECT_EQ(popup.Left, 242);
}

TEST_F(RoleWindowsItemPopupCases, PriceLinesByKind) {
  const struct {
    uint8_t kind;
    const char* text;
  } cases[] = {{32, "用毒物"}, {33, "施毒物"}, {36, "抹毒物"}, {21, ""}};
  for (const auto& c : cases) {
    Record(40001).SetKind(c.kind);
    Show(40001, 0, 0);
    EXPECT_EQ(T(Tgk_ItemInfoForm::PriceLabel), c.text) << int(c.kind);
  }
  // A full kind-51 item sells for 70 per cent.
  ItemRecord& pill = Record(40001);
  pill.SetKind(51);
  pill.SetFullValue(100);
  pill.SetPrice(1000);
  // The price is 1000 * 70 / 100 = 700. A byte of 199 is not scaled in proportion to 200, which
  // would give about 696.
  Show(40001, 0, 199);
  EXPECT_EQ(T(Tgk_ItemInfoForm::PriceLabel), "卖价 700 两");
}

TEST_F(RoleWindowsItemPopupCases, PoisonAttributeAndTheGameMastersName) {
  ItemRecord& r = Record(40001);
  r.SetEffect(0, 6205, -5);
  // The same code gives two wordings: a negative value reads as 中毒 and a positive one as 解毒.
  r.SetEffect(1, 6205, 5);
  r.SetEffect(2, 23, 9);  // no name: empty
  Show(40001, 0, 0);
  EXPECT_EQ(T(Tgk_ItemInfoForm::LineA), "中毒 -5");
  EXPECT_EQ(T(Tgk_ItemInfoForm::LineB), "解毒 5");
  EXPECT_EQ(T(Tgk_ItemInfoForm::LineC), "");
  EXPECT_EQ(T(Tgk_ItemInfoForm::NameLabel), "药");
  GameMaster();
  Show(40001, 7, 9);
  EXPECT_EQ(T(Tgk_ItemInfoForm::NameLabel), "药(40001-7-9)");
}

TEST_F(RoleWindowsItemPopupCases, ConditionGradesOfTheSlotByte) {
  ItemRecord& sword = Record(11001);
  sword.SetFullValue(100);
  // The rows sit on the edges of the grades: 60, 40 and 20 still belong to the better grade, and
  // 59, 39 and 19 fall to the next. The grades are measured against the full value of 100,
  // although the game master's text shows 200 as the maximum.
  const struct {
    int32_t byte;
    const char* text;
    uint16_t color;
  } cases[] = {{100, "状况：极佳", 0x07FF}, {80, "状况：佳", 0x07FF},    {60, "状况：良好", 0x07E0},
               {59, "状况：普通", 0xFFFF},  {40, "状况：普通", 0xFFFF}, {39, "状况：不佳", 0xFFE0},
               {20, "状况：不佳", 0xFFE0},  {19, "状况：快坏了", 0xF800}, {0, "", 0}};
  for (const auto& c : cases) {
    Show(11001, 0, c.byte);
    EXPECT_EQ(T(Tgk_ItemInfoForm::ConditionLine), c.text) << c.byte;
    // A colour of 0 marks the row without text, where there is no colour to compare.
    if (c.color) {
      EXPECT_EQ(popup.Labels[Tgk_ItemInfoForm::ConditionLine].Color, c.color) << c.byte;
    }
  }
  GameMaster();
  Show(11001, 0, 60);
  EXPECT_EQ(T(Tgk_ItemInfoForm::ConditionLine), "状况：良好(60/200)");
}

TEST_F(RoleWindowsItemPopupCases, UseConditionsOfReadingTradingAndSkillPoints) {
  ItemRecord& sword = Record(11001);
  const struct {
    // The split of the codes matches the use check: 22 is skill 2 by experience, shown in 点, and
    // 141 is skill 14 by level, shown in 级.
    int32_t code;
    const char* text;
  } cases[] = {{170, "使用条件 读书识字 20 级"}, {172, "使用条件 交易之道 20 级"}, {22, "使用条件 基本剑法 20 点"},
               {141, "使用条件 基本暗器 20 级"}};
  for (const auto& c : cases) {
    sword.SetRequirementCode(c.code);
    sword.SetRequiredAmount(20);
    Show(11001, 0, 100);
    EXPECT_EQ(T(Tgk_ItemInfoForm::Condition1), "") << c.code;
    EXPECT_EQ(T(Tgk_ItemInfoForm::Condition2), c.text) << c.code;
    EXPECT_EQ(T(Tgk_ItemInfoForm::Warning1), "无法使用此道具") << c.code;
  }
  // The record still asks for code 141 at 20 from the last row, so raising skill 14 to exactly 20
  // removes the warning.
  role.BasicSkills[14].Level = 20;
  Show(11001, 0, 100);
  EXPECT_EQ(T(Tgk_ItemInfoForm::Warning1), "");
}

TEST_F(RoleWindowsItemPopupCases, HolyBeastFoodIsMarked) {
  const struct {
    int32_t code;
    const char* warning;
  } cases[] = {{8001, "『日系』圣兽专用"}, {8002, "『月系』圣兽专用"}, {8003, "『星系』圣兽专用"}, {8004, "圣兽专用"}};
  for (const auto& c : cases) {
    Record(40001).SetEffect(0, c.code, 3);
    Show(40001, 0, 0);
    EXPECT_EQ(T(Tgk_ItemInfoForm::LineA), "喂养单位值:  +3") << c.code;
    EXPECT_EQ(T(Tgk_ItemInfoForm::Warning1), c.warning) << c.code;
  }
  // A plus sign is written for a value above zero; 0 takes the other branch and reads "-0".
  Record(40001).SetEffect(0, 8001, 0);
  Show(40001, 0, 0);
  EXPECT_EQ(T(Tgk_ItemInfoForm::LineA), "喂养单位值:  -0");
}

TEST_F(RoleWindowsItemPopupCases, TicketNumbersSplitTheWord) {
  int32_t a = 0, b = 0, c = 0;
  // The word holds three numbers of 6, 5 and 5 bits from the top: 37 * 1024 + 21 * 32 + 9 = 38569.
  // That is above 32767, so the word has to stay unsigned or the first number would come out
  // wrong.
  Tgk_ItemInfoForm::SplitTicketNumbers(static_cast<uint16_t>(37 << 10 | 21 << 5 | 9), a, b, c);
  EXPECT_EQ(a, 37);
  EXPECT_EQ(b, 21);
  EXPECT_EQ(c, 9);
}

}  // namespace

// ---- rows of the item-use table ----

namespace {

// Uses items through the same entry point as a right click and reads the answer from the confirm
// box or the notices. Item-use state and hooks are globals, so they are reset on both sides of a
// test, and Drain() drops earlier messages.
class RoleWindowsUseTableCases : public RoleItemsTest {
 protected:
  RoleWindowsUseTableCases() {
    GameMenuHandler = &handler;
    SharedConfirmBox = &confirm;
    SharedTextPrompt = &prompt;
    OptionListForm = &list;
    GameCursor = &cursor;
    ItemInfoPopup = &popup;
    GameSettings = &settings;
    ItemUseState = ItemUseStateRecord{};
    ItemUseHooks = ItemUseServices{};
    Drain();
  }
  ~RoleWindowsUseTableCases() override {
    for (uint16_t id : added_) {
      // The row must be cleared while the index still leads to it. With the index zeroed first,
      // this line would wipe row 0 instead.
      ItemTable[ItemIdIndex[id]] = ItemRecord{};
      ItemIdIndex[id] = 0;
    }
    ItemUseHooks = ItemUseServices{};
    ItemUseState = ItemUseStateRecord{};
    GameSettings = nullptr;
    ItemInfoPopup = nullptr;
    GameCursor = nullptr;
    OptionListForm = nullptr;
    SharedTextPrompt = nullptr;
    SharedConfirmBox = nullptr;
    GameMenuHandler = nullptr;
  }
  // Gives a fresh item (kind 21 unless given) and right-clicks its entry.
  void Use(uint16_t id, uint8_t kind = 21) {
    // Index 0 means the table has no such item. A record is then made, in rows from 29400 upwards;
    // for an id already present the record stays as it is and the kind argument has no effect.
    // Every call still gives a new entry.
    if (ItemIdIndex[id] == 0) {
      ItemIdIndex[id] = static_cast<uint16_t>(29400 + added_.size());
      added_.push_back(id);
      ItemRecord& r = ItemTable[ItemIdIndex[id]];
      r = ItemRecord{};
      r.SetId(id);
      r.SetKind(kind);
      r.SetName("物品");
    }
    const int32_t i = Give(id);
    UseInventoryEntry(ItemPage(id), i, 10, 20);
  }
  std::string Answer() const {
    // An open question wins over any notice, so a test that expects a notice after a question must
    // clear the question first.
    if (!confirm.Question.empty()) return confirm.Question;
    return log.Notices.empty() ? "" : log.Notices.back().Text;
  }
  Tgk_MenuHandler handler;
  Tgk_OKCancelForm confirm;
  Tgk_TextInputForm prompt;
  TMir_Form list;
  Tgk_Cursor cursor;
  Tgk_ItemInfoForm popup;
  Tgk_GameSet settings;
  std::vector<uint16_t> added_;
};

TEST_F(RoleWindowsUseTableCases, LearnPointItemsOfTenThousandAskAtTheirThresholds) {
  const struct {
    uint16_t id;
    int64_t points;
    const char* expect;
  } cases[] = {
      {58264, 10000, "确定现在要记忆学点吗？"}, {58264, 9999, "学点为10000以上才能记忆"},
      {58265, 55200, "确定现在要把学点取出？"}, {58265, 55201, "学点为55200以下才能记忆"},
  };
  for (const auto& c : cases) {
    role.StoreAttribute(40, c.points);
    confirm.Question.clear();
    log.Notices.clear();
    Use(c.id);
    EXPECT_EQ(Answer(), c.expect) << c.id << " " << c.points;
  }
}

TEST_F(RoleWindowsUseTableCases, TheStarterItemNeedsAFreshRole) {
  role.BasicSkills[4].Level = 1;
  Use(28389);
  EXPECT_EQ(Answer(), "已拥有基本武功，无法使用此物品");
  role.BasicSkills[4].Level = 0;
  // The seven attributes add up to 25 + 6 * 20 = 145, which is accepted; one more point, 146, is
  // refused. The middle case just rules out this refusal and leaves the actual answer open.
  for (uint16_t code = 30; code <= 36; ++code) role.StoreAttribute(code, code == 30 ? 25 : 20);  // 145
  log.Notices.clear();
  Use(28389);
  EXPECT_NE(Answer(), "初始属性错误，不能使用");
  role.StoreAttribute(36, 21);  // 146
  log.Notices.clear();
  Use(28389);
  EXPECT_EQ(Answer(), "初始属性错误，不能使用");
}

TEST_F(RoleWindowsUseTableCases, NothingIsUsedInJail) {
  Own().MapNumber = 1802;
  Use(40001);
  EXPECT_EQ(Answer(), "狱中不能使用任何物品");
  EXPECT_TRUE(Drain().empty());
}

TEST_F(RoleWindowsUseTableCases, QuickPointSpendingNeedsAThousandPointsOnce) {
  role.StoreAttribute(40, 999);
  Use(28165);
  EXPECT_EQ(Answer(), "学点不够 至少要1000点");
  role.StoreAttribute(40, 1000);
  Use(28165);
  EXPECT_EQ(Answer(), "你现在是快速消点状态 快去消点吧!");
  // The refusal of 63555 depends on the state left by the successful use of 28165 just before, so
  // the order of these calls matters.
  Use(63555);
  EXPECT_EQ(Answer(), "药效尚未消除 无法使用此物品");
}

TEST_F(RoleWindowsUseTableCases, BreadAndWaterLastADay) {
  Use(31128);
  EXPECT_EQ(Answer(), "吃了法国面包 饱食度将维持一天");
  Use(31129);
  EXPECT_EQ(Answer(), "喝了矿泉水 饮水度度将维持一天");
}

TEST_F(RoleWindowsUseTableCases, ThePillSlotsOfCriticalAndDodgeAreHeldOnce) {
  const struct {
    uint16_t id;
    const char* busy;
  } cases[] = {{28322, "爆击丹药效中..."}, {28323, "闪避丹药效中..."}};
  for (const auto& c : cases) {
    log.Notices.clear();
    Use(c.id);
    // The first use of 28323 comes while the effect of 28322 is still held, so the two pills must
    // have separate slots.
    EXPECT_FALSE(Noticed(c.busy)) << c.id;
    Use(c.id);
    EXPECT_EQ(Answer(), c.busy) << c.id;
  }
}

TEST_F(RoleWindowsUseTableCases, TheGraduationTokenIsForNpcSects) {
  role.SetFactionId(0);
  Use(33719);
  EXPECT_EQ(Answer(), "你没有门派 无法使用此指令");
  role.SetFactionId(101);
  Use(33719);
  EXPECT_EQ(Answer(), "您是玩家门派,不可使用此物品");
  // 100 is the last sect number treated as an NPC sect here; 101 already counts as a player sect.
  role.SetFactionId(100);
  Use(33719);
  EXPECT_EQ(confirm.Question, "确定使用毕业令吗？");
}

TEST_F(RoleWindowsUseTableCases, TheInnerForcePillNeedsHalfTheInnerForceInBattle) {
  std::vector<uint16_t> begun;
  // The hook replaces the real command and records the id, so the test can tell a refusal, which
  // leaves the list empty, from a command that was begun.
  ItemUseHooks.BeginItemCommand = [&begun](uint16_t id, uint16_t, uint8_t) { begun.push_back(id); };
  StartFight(1);
  // Attribute 28 is the full inner force and 27 the current one. Against 100, 49 is refused and 50
  // passes, so exactly half is enough.
  role.StoreAttribute(28, 100);
  role.StoreAttribute(27, 49);
  Use(28253, 18);
  EXPECT_EQ(Answer(), "你的内力太少了, 先补充一下吧!");
  EXPECT_TRUE(begun.empty());
  role.StoreAttribute(27, 50);
  log.Notices.clear();
  Use(28253, 18);
  EXPECT_EQ(begun, std::vector<uint16_t>{28253});
}

}  // namespace
