// Type 189: the life-skill rows (resource areas, craft and life skills,
// training, restoring, repairs, the servant and the furnace) and the
// personal stall's two sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "features/arts/qel_goldstoveform.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/arts/qel_highlevelskillrepair.h"
#include "features/arts/qel_permitworkerform.h"
#include "features/arts/qel_radar.h"
#include "features/housing/stalls/stall_windows.h"
#include "ui/b_listbox.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "res/filelog.h"
#include "service_message_fixture.h"
#include "support/temp_dir.h"
#include "ui/gk_cursor.h"
#include "ui/mir_grid.h"
#include "windows/compose_window_form.h"
#include "windows/dov_inputeditform_money.h"
#include "chars/scoped_items.h"
#include "windows/gk_iteminfoform.h"
#include "windows/item_use.h"
#include "windows/tev_compos.h"

namespace {

// Feeds hand-built type 189 messages to the client through Send and compares the role, windows,
// map objects and notices that result. The fixture owns the skill state and a furnace and lends
// them to the program through global pointers, so the handlers write straight into objects a test
// can read back. A typical test seeds role and skill, clears notices or drains sent messages,
// sends one sub-type and then checks both the stored state and the text told to the player. Global
// pointers and price lists outlive a single test, so the destructor has to undo them.
class LifeSkillTest : public ServiceMessageTest {
 protected:
  // The global takes the address of a member, which is already constructed when this body runs;
  // handlers that reach the skill state through AdvancedSkillState therefore change the same
  // object the tests read as skill.
  LifeSkillTest() { AdvancedSkillState = &skill; }
  // This body runs before skill and stove are destroyed, so the windows are released while the
  // state behind the globals still exists. FurnaceWindow is cleared only if it points to this
  // fixture's stove, because most tests never set it. GameCursor is reset here because two tests
  // aim it at a cursor on their own stack.
  ~LifeSkillTest() override {
    Tgk_StageCtrl::FreeLifeSkillAndEstateWindows();
    if (FurnaceWindow == &stove) FurnaceWindow = nullptr;
    AdvancedSkillState = nullptr;
    GameCursor = nullptr;
    FirstStall.PriceList.Clear();
    SecondStall.PriceList.Clear();
  }
  // The sub-type is the first byte of a payload, with the body directly behind it; the table tests
  // rely on that when they print payload[0] to tell which case failed.
  static std::string Sub(int sub, const std::string& body = {}) { return Bt(sub) + body; }
  // Strings travel as a length followed by their bytes, without a terminator. The length counts
  // bytes and not characters, so one double-byte Chinese character adds more than one to it.
  static std::string Str(const std::string& s) { return Bt(static_cast<int>(s.size())) + s; }
  // Copies the eight bytes of the double in the machine's own order. The stall time messages use
  // this for a length of time in days, for example 0.25 for six hours.
  static std::string Dbl(double d) {
    std::string s(8, '\0');
    std::memcpy(s.data(), &d, 8);
    return s;
  }
  // Gives -1 when the stall has no such entry, which keeps a missing good apart from an entry
  // whose count is 0. Entries are looked up by item id and second key together.
  int32_t StallCount(uint16_t id, uint16_t key) const {
    const int32_t at = role.FindStallItem(id, key);
    return at < 0 ? -1 : role.StallEntries[static_cast<size_t>(at)]->Count;
  }

  Tqel_HighLevelSkill skill;
  Tqel_GoldStoveForm stove;
};

// ---- skills -------------------------------------------------------------------------------------

TEST_F(LifeSkillTest, CraftEntriesFillFromTheFrontAndKeepTheRest) {
  // All rows start at 9, a value the message does not carry for them, so a row still holding 9
  // afterwards was not touched.
  for (CraftSkillEntry& c : role.CraftSkills) c = CraftSkillEntry{9, 9, 9, 9};
  std::string three;
  for (int i = 1; i <= 3; ++i) three += Bt(i) + Bt(10 + i) + W(static_cast<uint16_t>(50 + i)) + I(1000u * i);
  ASSERT_TRUE(Send(189, Sub(4, three + "abc")));  // a trailing piece is no entry
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(role.CraftSkills[i].Category, i + 1);
    EXPECT_EQ(role.CraftSkills[i].Skill, 11 + i);
    EXPECT_EQ(role.CraftSkills[i].Level, 51 + i);
    EXPECT_EQ(role.CraftSkills[i].Exp, 1000 * (i + 1));
  }
  for (int i = 3; i < 16; ++i) EXPECT_EQ(role.CraftSkills[i].Level, 9) << i;

  std::string seventeen;
  // Row 15 still holds 9 from the first half, so reading level 1 there below shows that the
  // sixteenth record was applied although one more followed it.
  for (int i = 0; i < 17; ++i) seventeen += Bt(1) + Bt(1) + W(1) + I(1);
  EXPECT_TRUE(Send(189, Sub(4, seventeen))) << "a 17th record is left unread";
  EXPECT_EQ(role.CraftSkills[15].Level, 1) << "the sixteen before the extra one stay";
}

TEST_F(LifeSkillTest, TrainingStopsBelowFortyEnergy) {
  const struct {
    uint16_t energy;
    bool stops;
  } cases[] = {{39, true}, {40, false}, {0, true}, {500, false}};
  // The seeded row has category 3 and skill 4, the pair the message names. Level, experience and
  // energy are stored whether or not training goes on; only TrainingActive and the notice depend
  // on the limit. With 39 training stops, with exactly 40 it continues.
  for (const auto& c : cases) {
    role.CraftSkills[2] = CraftSkillEntry{3, 4, 10, 100};
    skill.TrainingActive = 1;
    log.Notices.clear();
    ASSERT_TRUE(Send(189, Sub(8, Bt(3) + Bt(4) + Bt(11) + I(150) + W(c.energy))));
    EXPECT_EQ(role.CraftSkills[2].Level, 11);
    EXPECT_EQ(role.CraftSkills[2].Exp, 150);
    EXPECT_EQ(role.Essence, c.energy);
    EXPECT_EQ(skill.TrainingActive, c.stops ? 0 : 1) << c.energy;
    EXPECT_EQ(Noticed("精不足 无法修炼"), c.stops) << c.energy;
  }
}

TEST_F(LifeSkillTest, ServantFeeStopsComposingWithoutAResultNotice) {
  FurnaceWindow = &stove;
  skill.ServantHired = 1;
  skill.CraftRow = 2;
  role.AlchemyKind = 2;
  skill.CraftCount = 5;
  const struct {
    uint32_t money;
    bool stops;
  } cases[] = {{369, true}, {370, false}};
  // The limit lies between the two rows: 369 is too little and 370 is enough. Money is checked
  // when a result arrives, so the finished product still reaches the bag in both cases and only
  // the next round is held back.
  for (const auto& c : cases) {
    role.Money = c.money;
    stove.CraftStart = 1234;
    stove.Ready = 0;
    log.Notices.clear();
    // Empties the messages sent so far, so that the later Drain calls see only what this answer
    // caused the client to send.
    Drain();
    ASSERT_TRUE(Send(189, Sub(36, W(40001) + W(0) + Bt(0) + Bt(2))));
    EXPECT_EQ(Count(40001) > 0, true);
    EXPECT_EQ(skill.CraftCount, 5) << "a hired servant leaves the run's count";
    if (c.stops) {
      // Compares the whole list and not just the last notice, because the point is that the
      // shortage replaces the usual result text.
      EXPECT_EQ(Notices(), std::vector<std::string>{"雇用仆人状态下 金钱不足"});
      EXPECT_EQ(stove.CraftStart, 0u);
      EXPECT_EQ(stove.Ready, 0);
      EXPECT_TRUE(Drain().empty());
    } else {
      EXPECT_EQ(LastNotice(), "得到药");
      EXPECT_EQ(stove.Ready, 1);
      EXPECT_EQ(Drain().size(), 1u) << "the next composition is asked for";
    }
  }
}

TEST_F(LifeSkillTest, ComposingWithoutServantCountsDownAndReportsAFailure) {
  FurnaceWindow = &stove;
  skill.CraftCount = 1;
  stove.CraftStart = 99;
  // Item id 0 stands for a failed composition. It still uses up one round: the count falls from 1
  // to 0, and at 0 the run ends and CraftStart is cleared.
  ASSERT_TRUE(Send(189, Sub(36, W(0) + W(0) + Bt(0) + Bt(0))));
  EXPECT_EQ(skill.CraftCount, 0);
  EXPECT_EQ(stove.CraftStart, 0u) << "the run is over";
  EXPECT_EQ(LastNotice(), "合成失败");
  // Sub-type 35 starts the clock of a composition by stamping CraftStart with the current frame
  // time, so it is the counterpart of the clearing above.
  ASSERT_TRUE(Send(189, Sub(35)));
  EXPECT_EQ(stove.CraftStart, FrameNow);
}

// A full bag ends the run before the next composition is asked for.
TEST_F(LifeSkillTest, AnOverloadedBagEndsTheRun) {
  FurnaceWindow = &stove;
  Tgk_Cursor cursor;
  GameCursor = &cursor;
  const struct {
    int32_t strength;
    bool overloaded;
  } cases[] = {{0, true}, {100, false}};
  // Strength 0 with constitution 0 makes the bag too heavy, strength 100 does not. An overloaded
  // bag drops the count from 3 straight to 0, while a normal round only takes it to 2, leaves
  // CraftStart at 77 and sends one request.
  for (const auto& c : cases) {
    role.Strength = c.strength;
    role.Constitution = 0;
    skill.CraftCount = 3;
    stove.CraftStart = 77;
    stove.Ready = 0;
    log.Notices.clear();
    Drain();
    ASSERT_TRUE(Send(189, Sub(36, W(40001) + W(0) + Bt(0) + Bt(1))));
    EXPECT_EQ(Noticed("负重超载,无法合成"), c.overloaded) << c.strength;
    EXPECT_EQ(skill.CraftCount, c.overloaded ? 0 : 2) << c.strength;
    EXPECT_EQ(stove.CraftStart, c.overloaded ? 0u : 77u) << c.strength;
    EXPECT_EQ(Drain().size(), c.overloaded ? 0u : 1u) << c.strength;
    EXPECT_EQ(LastNotice(), "得到药") << "the result is still told";
    EXPECT_EQ(stove.Ready, 1);
  }
}

// Notices of the answers that only report.
TEST_F(LifeSkillTest, AnswersThatOnlyReport) {
  Tgk_Cursor cursor;
  GameCursor = &cursor;
  // Gives the sub-type 8 cases a craft row with the category and skill they name.
  role.CraftSkills[0] = CraftSkillEntry{1, 1, 1, 1};
  const struct {
    int32_t cursorMode;
    std::string payload;
    std::vector<std::string> notices;
  } cases[] = {
      {0, Sub(1, Bt(2)), {"已经没有资源可探勘了"}},
      {0, Sub(1, Bt(9)), {}},
      {0, Sub(3, I(kFriendId) + Bt(2) + W(1)), {"人数已满 授权失败"}},
      {0, Sub(3, I(kFriendId) + Bt(3) + W(1)), {"被授权人技能不足 授权失败"}},
      {0, Sub(8, Bt(1) + Bt(1) + Bt(2) + I(5) + W(80)), {}},
      {5, Sub(8, Bt(1) + Bt(1) + Bt(2) + I(5) + W(80)), {"进阶技能 修练中..."}},
      {5, Sub(8, Bt(1) + Bt(1) + Bt(2) + I(5) + W(10)), {"精不足 无法修炼", "进阶技能 修练中..."}},
      {0, Sub(10, Bt(1)), {"还原成功"}},
      {0, Sub(24, W(40001) + W(0) + Bt(2)), {"变更价格失败"}},
      {0, Sub(45, Bt(4) + Bt(2)), {"设定第4句对话失败"}},
      {0, Sub(45, Bt(4) + Bt(7)), {"设定第4句对话"}},
  };
  // The full list of notices is compared, so order and absence count too. The same training answer
  // is silent in cursor mode 0 and reports in mode 5; with energy 10 in mode 5 the shortage is
  // told first and the training text second. Answer 9 to a search is unknown and says nothing.
  for (const auto& c : cases) {
    cursor.Mode = c.cursorMode;
    log.Notices.clear();
    ASSERT_TRUE(Send(189, c.payload)) << int(c.payload[0]);
    EXPECT_EQ(Notices(), c.notices) << int(c.payload[0]);
  }
}

// The item to repair brings its recipe from the compose table: the whole
// 55-byte record, or zeros for an item without one.
TEST_F(LifeSkillTest, TheRepairedItemBringsItsRecipe) {
  // The less used fields OrgRank and Spare3 get values of their own, so a copy that took only
  // product, materials and level would not match the bytes below.
  ComposeRecipe recipe;
  recipe.Product = 11001;
  recipe.Materials[0] = {40001, 3};
  recipe.Level = 9;
  recipe.OrgRank = 0x1234;
  recipe.Spare3 = 0xAB;
  const std::string bytes = recipe.Bytes();
  TTev_ComPos table;
  table.LoadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  TTev_ComPos* const saved = ComposeTable;
  ComposeTable = &table;
  const struct {
    uint16_t item;
    std::string recipe;
  } cases[] = {{11001, bytes}, {11002, std::string(ComposeRecipe::Size, '\x55')}};
  // 11001 is the product of the only recipe in the table and brings its bytes. 11002 has none, and
  // the block then keeps what it held before.
  for (const auto& c : cases) {
    ASSERT_TRUE(Send(189, Sub(11, I(kFriendId) + I(0))));
    ASSERT_NE(RepairWindow, nullptr);
    // The filler differs from both the recipe and zeros, so the check can tell a block left alone
    // from one that was overwritten or cleared.
    RepairWindow->RecipeBlock.fill(0x55);
    ASSERT_TRUE(Send(189, Sub(12, W(c.item) + W(1) + Bt(0) + Bt(1))));
    EXPECT_EQ(std::string(RepairWindow->RecipeBlock.begin(), RepairWindow->RecipeBlock.end()), c.recipe)
        << c.item << ": a product without recipe leaves the block as it was";
  }
  ComposeTable = saved;
}

// Only an authorisation of the own id stores the area: 77 is kept although the later messages
// carry 78 for others. An id whose name is not known, here 999, leaves the name out and the
// sentence starts without it.
TEST_F(LifeSkillTest, WorkerAuthorisationNamesThePlayer) {
  ASSERT_TRUE(Send(189, Sub(3, I(kOwnId) + Bt(1) + W(77))));
  EXPECT_EQ(role.AuthorisedArea, 77);
  EXPECT_EQ(LastNotice(), "你已被授权在此资源区工作");
  ASSERT_TRUE(Send(189, Sub(3, I(kFriendId) + Bt(1) + W(78))));
  EXPECT_EQ(LastNotice(), "friend已被授权使用此资源区");
  ASSERT_TRUE(Send(189, Sub(3, I(999) + Bt(1) + W(78))));
  EXPECT_EQ(LastNotice(), "已被授权使用此资源区");
  ASSERT_TRUE(Send(189, Sub(3, I(999) + Bt(4) + W(78))));
  EXPECT_EQ(LastNotice(), "对方在别的资源区已被授权 一个人只能被授权一个工作区");
  EXPECT_EQ(role.AuthorisedArea, 77);
}

TEST_F(LifeSkillTest, RadarAreasAndWorkers) {
  // After the answer byte come level, direction and area id in that order, so 4, 3, 12 end up in
  // Level, Direction and AreaId.
  ASSERT_TRUE(Send(189, Sub(1, Bt(1) + Bt(4) + Bt(3) + W(12))));
  ASSERT_NE(RadarWindow, nullptr);
  EXPECT_EQ(RadarWindow->Level, 4);
  EXPECT_EQ(RadarWindow->AreaId, 12);
  EXPECT_EQ(RadarWindow->Direction, 3);
  EXPECT_EQ(RadarWindow->OpenTick, FrameNow);
  ASSERT_TRUE(Send(189, Sub(5, Bt(2))));
  EXPECT_EQ(RadarWindow->Level, 2);
  ASSERT_TRUE(Send(189, Sub(1, Bt(3))));
  EXPECT_EQ(LastNotice(), "你目前的资源区已经有3个了 不能在探勘了");

  // An own area arriving closes the radar that looked for it.
  const std::string area = W(45001) + I(kOwnId) + W(12) + W(300) + W(400) + Bt(1);
  // The area is filed under its own id 12 and kind 21, not under the owner's id; the lookups below
  // need both values.
  ASSERT_TRUE(Send(189, Sub(2, area)));
  EXPECT_EQ(RadarWindow, nullptr);
  ASSERT_NE(WorldObjectList, nullptr);
  ASSERT_NE(WorldObjectList->GetByIndex(WorldObjectList->IndexOfId(12, 21)), nullptr);

  // Five workers: the area keeps four, every known one is listed; a second
  // list replaces the names.
  ASSERT_TRUE(Send(189, Sub(9, W(12) + I(1) + I(kFriendId) + I(3) + I(4) + I(5))));
  ASSERT_NE(PermitWindow, nullptr);
  EXPECT_EQ(PermitWindow->WorkerNames, std::vector<std::string>{"friend"});
  EXPECT_EQ(WorldObjectList->GetByIndex(WorldObjectList->IndexOfId(12, 21))->Workers[3], 4);
  // A list with no workers is valid and empties the names, since each list replaces the one
  // before.
  ASSERT_TRUE(Send(189, Sub(9, W(12))));
  EXPECT_TRUE(PermitWindow->WorkerNames.empty());

  // The closing byte 2 of the next message takes the area away. Because its id equals the
  // authorised area, the player is also told and AuthorisedArea returns to 0.
  role.AuthorisedArea = 12;
  ASSERT_TRUE(Send(189, Sub(2, W(45001) + I(kOwnId) + W(12) + W(300) + W(400) + Bt(2))));
  EXPECT_EQ(WorldObjectList->GetByIndex(WorldObjectList->IndexOfId(12, 21)), nullptr);
  EXPECT_EQ(LastNotice(), "你的工作区已被回收了");
  EXPECT_EQ(role.AuthorisedArea, 0);
}

TEST_F(LifeSkillTest, RepairWindowFollowsBothSides) {
  // The id names the repairer. A friend's id makes this client the owner of the item, which is why
  // the notice speaks of your item.
  ASSERT_TRUE(Send(189, Sub(11, I(kFriendId) + I(5))));
  EXPECT_EQ(LastNotice(), "friend要修复你的物品");
  ASSERT_NE(RepairWindow, nullptr);
  ASSERT_TRUE(Send(189, Sub(12, W(11001) + W(3) + Bt(7) + Bt(1))));
  EXPECT_EQ(RepairWindow->RepairSlot->CellAt(0, 0)->ItemId, 11001);
  EXPECT_EQ(RepairWindow->MoneyEditor->Text, "");
  // These two messages are only checked for being accepted while the repair window is open.
  ASSERT_TRUE(Send(189, Sub(16, I(4321))));
  ASSERT_TRUE(Send(189, Sub(15, Bt(1) + W(40001) + W(0) + Bt(0) + Bt(1))));
  EXPECT_FALSE(Send(189, Sub(11, I(-1) + I(5)))) << "a negative id ends the message";

  // Refusals and losses close the window; the own refusal says nothing.
  const struct {
    int32_t id;
    uint8_t answer;
    uint8_t asked;
    const char* notice;
  } cases[] = {
      {kFriendId, 2, 1, "对方已拒绝要你修复"},
      {kOwnId, 2, 1, ""},
      {kFriendId, 2, 0, "对方已取消要修复"},
      {kFriendId, 3, 0, "对方断线 停止修复"},
  };
  for (const auto& c : cases) {
    // Each round has to open the window again because the answer of the round before closed it.
    Send(189, Sub(11, I(kFriendId) + I(0)));
    ASSERT_NE(RepairWindow, nullptr);
    // The flags are set after the window opens, not before: opening a repair by another player
    // resets both, so values set earlier would be lost. RepairPending then decides the wording of
    // answer 2, refused when it is 1 and cancelled when it is 0.
    skill.RepairPending = c.asked;
    skill.SelfRepair = 1;
    log.Notices.clear();
    ASSERT_TRUE(Send(189, Sub(17, I(c.id) + Bt(c.answer))));
    EXPECT_EQ(RepairWindow, nullptr) << c.notice;
    EXPECT_EQ(skill.RepairPending, 0);
    EXPECT_EQ(skill.SelfRepair, 0);
    EXPECT_EQ(LastNotice(), c.notice);
  }
  Send(189, Sub(11, I(kFriendId) + I(0)));
  ASSERT_TRUE(Send(189, Sub(13, W(40001) + W(0) + Bt(0) + Bt(2))));
  EXPECT_EQ(RepairWindow, nullptr);
  EXPECT_EQ(LastNotice(), "对方已取消要修复");
}

// The agreement ends a repair on the repairer's side once its own
// agreement closed the window, so that a second repair starts clear: on
// oneself again, or as the owner of an item another player repairs.
TEST_F(LifeSkillTest, AnAgreedRepairLeavesNoFlagsForTheNext) {
  // With the own id as repairer, opening the window leaves these flags set, as the check of
  // RepairPending further down shows; with a friend's id it clears them.
  skill.RepairPending = 1;
  skill.SelfRepair = 1;
  ASSERT_TRUE(Send(189, Sub(11, I(kOwnId) + I(0))));
  ASSERT_NE(RepairWindow, nullptr);
  // The other side's agreement while the own window is still open keeps it
  // going.
  ASSERT_TRUE(Send(189, Sub(17, I(kOwnId) + Bt(1))));
  EXPECT_EQ(LastNotice(), "对方已同意要你修复");
  ASSERT_NE(RepairWindow, nullptr);
  EXPECT_EQ(skill.RepairPending, 1);
  // Closing the window first is what changes the meaning of the next message. The same agreement
  // that left everything running a moment ago now finds no open window and clears both flags.
  Tqel_HighLevelSkillRepair::CloseForm();
  ASSERT_TRUE(Send(189, Sub(17, I(kOwnId) + Bt(1))));
  EXPECT_EQ(skill.RepairPending, 0);
  EXPECT_EQ(skill.SelfRepair, 0);

  // Flags an earlier repair left: another player's repair opens the owner's
  // window, whose payment grid and money button take part.
  skill.RepairPending = 1;
  skill.SelfRepair = 1;
  ASSERT_TRUE(Send(189, Sub(11, I(kFriendId) + I(0))));
  ASSERT_NE(RepairWindow, nullptr);
  EXPECT_EQ(skill.RepairPending, 0);
  EXPECT_EQ(skill.SelfRepair, 0);
  EXPECT_TRUE(RepairWindow->MoneyButton->Enabled);
  EXPECT_TRUE(RepairWindow->PaymentGrid->OnItemDropIn(40001, 0, 0, 0, 0, std::string()));
}

TEST_F(LifeSkillTest, RestoreAndLifeSkills) {
  Give(11001, 3, 7);
  skill.RestoreCandidates = {{50001, 1, 2, 0, 0, "x"}, {11001, 3, 9, 7, 0, "y"}};
  // The index counts from 0, so 1 picks the second candidate, item 11001 with key 3, which is the
  // one given to the bag above.
  skill.ChosenCandidate = 1;
  // Answer 2 is a failed restoration, yet the chosen item is still used up and the two items in
  // the message are added to the bag.
  ASSERT_TRUE(Send(189, Sub(10, Bt(2) + W(40001) + W(0) + Bt(0) + W(40002) + W(0) + Bt(0))));
  EXPECT_EQ(LastNotice(), "还原失败");
  EXPECT_EQ(Count(11001), 0);
  EXPECT_EQ(Count(40001), 1);
  EXPECT_EQ(Count(40002), 1);

  std::string skills;
  // Eleven records of level and experience; the last, with i = 10, carries level 11 and experience
  // 1000, the values checked in MasterySkills[10].
  for (int i = 0; i < 11; ++i) skills += Bt(i + 1) + I(100u * i);
  ASSERT_TRUE(Send(189, Sub(37, skills)));
  EXPECT_EQ(role.MasterySkills[10].Level, 11);
  EXPECT_EQ(role.MasterySkills[10].Exp, 1000);
  EXPECT_EQ(role.CommonSkills[10].Level, 0) << "the life skills are not the mastery records";
  ASSERT_TRUE(Send(189, Sub(34, Bt(2) + W(70) + I(8))));
  EXPECT_EQ(role.AlchemyKind, 2);
  EXPECT_EQ(role.AlchemyLevel, 70);
  EXPECT_EQ(role.AlchemyExp, 8);
}

// ---- the personal stall -------------------------------------------------------------------------

TEST_F(LifeSkillTest, StallContentsMergeWholeRecordsOnly) {
  // Both stall sets fill the same StallEntries, so the entries are emptied for each sub-type. Two
  // equal records of 4 merge into one entry of 8, and the six trailing bytes are one short of a
  // record and are dropped.
  for (int sub : {21, 41}) {
    role.StallEntries = {};
    const std::string record = W(40001) + W(2) + W(4) + Bt(0);
    ASSERT_TRUE(Send(189, Sub(sub, record + record + std::string(6, '\x01'))));
    EXPECT_EQ(StallCount(40001, 2), 8) << sub;
    EXPECT_EQ(role.CountStallItems(), 1) << sub;
  }
}

// The own stall's window (opened by using the stall item) lists the goods
// the contents message merged, and follows the entries while it is shown.
TEST_F(LifeSkillTest, TheStallWindowShowsTheOwnGoods) {
  ASSERT_TRUE(Send(189, Sub(21, W(40001) + W(0) + W(5) + Bt(0) + W(40002) + W(0) + W(3) + Bt(0))));
  const ItemUseServices saved = ItemUseHooks;
  // Cleared before the installer runs, so that the opener called two lines on is one that
  // InstallComposeOpeners has put there. The saved hooks go back straight after the call.
  ItemUseHooks.OpenWindow = nullptr;
  InstallComposeOpeners();
  ItemUseHooks.OpenWindow("TK_StallInOutItemForm", ItemUse{}, 0);
  ItemUseHooks = saved;
  ASSERT_NE(SecondStall.Goods, nullptr);
  // A reference into the open window, kept across the next message: 5 of the first item plus 2
  // more must show as 7 in the same list, without opening the window again.
  TB_ListBox& list = *SecondStall.Goods->List;
  ASSERT_EQ(list.Lines.size(), 2u);
  EXPECT_EQ(list.Lines[0].Text, "药 X 5");
  EXPECT_EQ(list.Lines[1].Text, "信物 X 3");
  EXPECT_EQ(handler.ModalForm, SecondStall.Goods);
  ASSERT_TRUE(Send(189, Sub(21, W(40001) + W(0) + W(2) + Bt(0))));
  EXPECT_EQ(list.Lines[0].Text, "药 X 7");
  CloseStallWindow(SecondStall.Goods);
  EXPECT_EQ(SecondStall.Goods, nullptr);
  EXPECT_EQ(handler.ModalForm, nullptr);
}

TEST_F(LifeSkillTest, SoldGoodsPricedInItemsBringTheItems) {
  Tgk_Role::StallEntry priced;
  priced.ItemId = 11001;
  priced.SecondKey = 1;
  priced.Count = 5;
  priced.PayItemId = 40001;
  priced.PayItemsPerUnit = 2;
  role.AddStallItem(priced);
  // Selling 3 of the 5 leaves 2. Each unit costs 2 of item 40001, so 3 x 2 = 6 of them go into the
  // stall, not into the bag.
  ASSERT_TRUE(Send(189, Sub(29, Bt(1) + W(11001) + W(1) + W(3))));
  EXPECT_EQ(StallCount(11001, 1), 2);
  EXPECT_EQ(StallCount(40001, 0), 6);
  // Byte 2 marks the buyer's side, where the goods go into the bag. A bought amount of 0, as in
  // the last message of this test, means the purchase failed.
  ASSERT_TRUE(Send(189, Sub(49, Bt(2) + W(40002) + W(0) + W(2))));
  EXPECT_EQ(Count(40002), 2);
  EXPECT_EQ(LastNotice(), "购买2个信物成功");
  ASSERT_TRUE(Send(189, Sub(29, Bt(2) + W(40002) + W(0) + W(0))));
  EXPECT_EQ(LastNotice(), "购买失败");
}

TEST_F(LifeSkillTest, GoodsInAndOutAndPrices) {
  Give(40001, 0, 0);
  Give(40001, 0, 0);
  // Here the count follows the single byte, whereas the contents messages 21 and 41 put it before
  // that byte.
  ASSERT_TRUE(Send(189, Sub(22, W(40001) + W(0) + Bt(0) + W(2))));
  EXPECT_EQ(LastNotice(), "已将2个药放入随身摊");
  EXPECT_EQ(Count(40001), 0);
  EXPECT_EQ(StallCount(40001, 0), 2);
  ASSERT_TRUE(Send(189, Sub(43, W(40001) + W(0) + Bt(0) + W(1))));
  EXPECT_EQ(LastNotice(), "已将1个药放入身上");
  EXPECT_EQ(StallCount(40001, 0), 1);

  // A price answer of 3 says nothing and keeps the pending price; 1 applies it.
  SecondStall.PriceList.Records = {{40001, 0, 0, 0, 25}};
  log.Notices.clear();
  ASSERT_TRUE(Send(189, Sub(44, W(40001) + W(0) + Bt(3))));
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_EQ(SecondStall.PriceList.Records.size(), 1u);
  ASSERT_TRUE(Send(189, Sub(44, W(40001) + W(0) + Bt(1))));
  EXPECT_EQ(LastNotice(), "变更价格成功");
  EXPECT_EQ(role.StallEntries[static_cast<size_t>(role.FindStallItem(40001, 0))]->MoneyPerUnit, 25u);
  EXPECT_TRUE(SecondStall.PriceList.Records.empty());

  // The record gives the good, the item asked as payment, the amount per unit (3) and a sum of
  // money. The five letters behind it are too few for another record and are ignored.
  ASSERT_TRUE(Send(189, Sub(32, W(40001) + W(0) + W(40002) + W(3) + I(9) + "short")));
  EXPECT_EQ(role.StallEntries[static_cast<size_t>(role.FindStallItem(40001, 0))]->PayItemsPerUnit, 3);
  ASSERT_TRUE(Send(189, Sub(25, Bt(2) + Bt(1))));
  EXPECT_EQ(LastNotice(), "设定第2句对话成功");

  // Call-outs: markup stripped, a slot outside 1..5 ends the message.
  ASSERT_TRUE(Send(189, Sub(31, Bt(1) + Str("[[[1]]]便宜卖") + Bt(3) + Str("快来"))));
  EXPECT_EQ(role.HawkLines[0], "便宜卖");
  EXPECT_EQ(role.HawkLines[2], "快来");
  EXPECT_EQ(role.HawkLineCount, 2);
  EXPECT_FALSE(Send(189, Sub(51, Bt(6) + Str("x"))));

  // Seven are left, and one costs 2 of item 40001 plus 50 money; the two texts checked below are
  // built from these fields.
  ASSERT_TRUE(Send(189, Sub(28, W(40002) + W(0) + W(7) + W(40001) + W(2) + I(50))));
  ASSERT_NE(FirstStall.BuyWindow, nullptr);
  EXPECT_EQ(FirstStall.BuyWindow->LeftText, "还剩7个");
  EXPECT_EQ(FirstStall.BuyWindow->PriceText, "药 x 2 + 金钱 50");
  ASSERT_TRUE(Send(189, Sub(48, W(40002) + W(0) + W(7))));  // short: ignored
  EXPECT_EQ(SecondStall.BuyWindow, nullptr);
}

TEST_F(LifeSkillTest, SignsOfCharactersOffTheMapAreSkipped) {
  Tgk_Man& seller = Man(501);
  seller.X = 1000;
  seller.Y = 800;
  // The skipped sign comes first and carries goods and two lines, so the reader has to walk over
  // its whole body to find the start of the second sign.
  const std::string offMap = I(999) + Bt(2) + Bt(0) + Bt(1) + Bt(0) + W(40001) + Bt(2) + Str("ab") + Str("cd");
  const std::string onMap = I(501) + Bt(3) + Bt(0) + Bt(2) + Bt(0) + W(40001) + Bt(1) + W(40002) + Bt(1) +
                            Str("[[[2]]]好货");
  ASSERT_TRUE(Send(189, Sub(26, offMap + onMap)));
  ASSERT_NE(WorldObjectList, nullptr);
  EXPECT_GE(WorldObjectList->IndexOfId(501, TMir_ItemNpcManager::StallKind), 0);
  EXPECT_EQ(WorldObjectList->IndexOfId(999, TMir_ItemNpcManager::StallKind), -1);
  EXPECT_EQ(seller.StallLines[0], "好货");
  EXPECT_EQ(seller.StallColour, 0x001F);
  EXPECT_EQ(seller.StallX, 1000);
  // The holder is marked and takes the server's action state 4; its walk
  // state stays (4 there would be a leap).
  EXPECT_EQ(seller.StateFlags & 0x08, 0x08);
  EXPECT_EQ(seller.ActionState, 4);
  EXPECT_EQ(seller.Action, 0);
  // Each good lies in the stall slot its record's first byte gives.
  EXPECT_NE(ground.FindStallItem(501, 0), -1);
  EXPECT_NE(ground.FindStallItem(501, 1), -1);

  // Taking the sign down removes both the map object and the goods that lay in its slots.
  ASSERT_TRUE(Send(189, Sub(27, I(501))));
  EXPECT_EQ(WorldObjectList->IndexOfId(501, TMir_ItemNpcManager::StallKind), -1);
  EXPECT_EQ(ground.FindStallItem(501, 0), -1);
  EXPECT_FALSE(Send(189, Sub(26, I(-5) + std::string(8, '\0'))));
}

TEST_F(LifeSkillTest, SecondSetSignsShareTheirCallOuts) {
  // Unlike sub-type 26, this sign brings its own point, with y (600) before x (700), and ends with
  // a title after the call-outs.
  const std::string sign = I(kOwnId) + I(600) + I(700) + Bt(12) + Bt(1) + Bt(1) + Bt(0) + W(40001) + Bt(2) +
                           Str("便宜") + Str("[[[3]]]快来") + Str("柳青的摊");
  ASSERT_TRUE(Send(189, Sub(46, sign)));
  ASSERT_NE(WorldObjectList, nullptr);
  EXPECT_EQ(WorldObjectList->StallTalkRecord.TalkCount, 2);
  EXPECT_EQ(WorldObjectList->StallTalkRecord.TalkLines[1], "快来");
  EXPECT_EQ(WorldObjectList->StallTalkRecord.OwnerName, "柳青的摊");
  EXPECT_EQ(WorldObjectList->StallTalkRecord.TalkColour, 0xA800) << "a style above 10 takes style 0's colour";
  EXPECT_EQ(bar.StallOpen, 1);
  const TMir_ItemNpc* stall =
      WorldObjectList->GetByIndex(WorldObjectList->IndexOfId(kOwnId, TMir_ItemNpcManager::StallKind));
  ASSERT_NE(stall, nullptr);
  EXPECT_EQ(stall->TalkLines[0], "便宜") << "the stall takes the talk";
  EXPECT_EQ(stall->OwnerName, "柳青的摊");
  // The drawn position is offset from the point sent: x is 700 - 140 = 560 and y is 600 + 60 - 70
  // = 590.
  EXPECT_EQ(stall->X, 700 - 140) << "the stall stands 60 below the owner";
  EXPECT_EQ(stall->Y, 600 + 60 - 70);
  // Because the sign belongs to the own id, taking it down also marks the own stall as closed on
  // the bar.
  ASSERT_TRUE(Send(189, Sub(47, I(kOwnId))));
  EXPECT_EQ(bar.StallOpen, 0);
}

// A sign's point is a map pixel (0..65535): one outside is read past and the
// others of the message still stand; the skipped ones are logged once.
TEST_F(LifeSkillTest, SecondSetSignsOffTheMapAreSkippedAndLoggedOnce) {
  // Each bound is tested on both axes separately, with the last valid value 65535 beside the first
  // invalid 65536, and 0 beside -1. Three points are kept and eight are skipped.
  const struct {
    int32_t x, y;
    bool kept;
  } cases[] = {
      {700, 600, true},        {0, 0, true},          {65535, 65535, true}, {INT32_MIN, 600, false},
      {700, INT32_MIN, false}, {INT32_MAX, 600, false}, {700, INT32_MAX, false}, {65536, 600, false},
      {700, 65536, false},     {-1, 600, false},      {700, -1, false},
  };
  TempDir dir;
  CreateGameLogs((dir.path() / "log").string());
  std::string signs;
  int32_t id = 800;
  // Ids run up from 800 in table order, so the checking loop can find each sign again by counting
  // the same way.
  for (const auto& c : cases)
    signs += I(id++) + I(c.y) + I(c.x) + Bt(3) + Bt(0) + Bt(1) + Bt(0) + W(40001) + Bt(1) + Str("便宜") + Str("摊");
  ASSERT_TRUE(Send(189, Sub(46, signs)));
  // The name is taken while the log object still exists; the file is read only after the logs have
  // been freed.
  const std::string errorFile = ErrorLog->FileName();
  FreeGameLogs();
  ASSERT_NE(WorldObjectList, nullptr);
  id = 800;
  for (const auto& c : cases) {
    const int32_t at = WorldObjectList->IndexOfId(id, TMir_ItemNpcManager::StallKind);
    EXPECT_EQ(at >= 0, c.kept) << c.x << ", " << c.y;
    EXPECT_EQ(ground.FindStallItem(id, 0) != -1, c.kept) << "its goods: " << c.x << ", " << c.y;
    // The limit applies to the point sent and not to the drawn position: a sign at x 0 is kept
    // although its stall ends up at -140.
    if (at >= 0) { EXPECT_EQ(WorldObjectList->GetByIndex(at)->X, c.x - 140); }
    ++id;
  }
  std::ifstream in(errorFile, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("type 189/46: 8 stall sign(s) off the map skipped, the first at (-2147483648, 600)"),
            std::string::npos)
      << text;
  // Eight skipped signs share one line that gives their number and the first point, so a bad
  // message cannot fill the log.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

// Call-outs and sign titles come from players and are drawn over the map:
// markup, broken double-byte characters and control bytes go in every set.
TEST_F(LifeSkillTest, StallTextsLoseMarkupAndBrokenCharacters) {
  // Traced through: the markup goes, ab stays, 0x80 is dropped, C4 E3 is a complete character and
  // stays, 0x01 is a control byte, and the final C4 lacks its second half.
  const std::string sent = "[[[4]]]ab\x80\xC4\xE3\x01\xC4";
  const std::string kept = "ab\xC4\xE3";
  Tgk_Man& seller = Man(502);
  ASSERT_TRUE(Send(189, Sub(26, I(502) + Bt(1) + Bt(0) + Bt(0) + Bt(1) + Str(sent))));
  EXPECT_EQ(seller.StallLines[0], kept);
  ASSERT_TRUE(Send(189, Sub(46, I(503) + I(10) + I(10) + Bt(1) + Bt(0) + Bt(0) + Bt(1) + Str(sent) + Str(sent))));
  EXPECT_EQ(WorldObjectList->StallTalkRecord.TalkLines[0], kept);
  EXPECT_EQ(WorldObjectList->StallTalkRecord.OwnerName, kept);
  for (int sub : {31, 51}) {
    // Both sets write the same call-out slot, so it is emptied first; otherwise the text left by
    // 31 would satisfy the check for 51.
    role.HawkLines[1].clear();
    ASSERT_TRUE(Send(189, Sub(sub, Bt(2) + Str(sent))));
    EXPECT_EQ(role.HawkLines[1], kept) << sub;
  }
}

// The portable stall item's pop-up counts down the times the stall
// messages gave: the rented period (the mouse elsewhere) and the extra
// period (the mouse over the right-hand column), which shows in full once
// its time stands still.
TEST_F(LifeSkillTest, TheStallItemsPopUpCountsDownTheStallTimesSent) {
  const ScopedItems items{{37148, 26}};
  Tgk_ItemInfoForm popup;
  // Rebuilds the pop-up with the mouse at the given x and joins its two text lines, so a case need
  // not know on which of them the time stands.
  const auto shown = [&](int32_t mouseX) {
    handler.MouseX = mouseX;
    handler.MouseY = 200;
    popup.ShowItemInfo(37148, 0, 1, 400, 300, -1);
    return popup.Text(Tgk_ItemInfoForm::LineA) + popup.Text(Tgk_ItemInfoForm::LineB);
  };
  // The time messages stamp the current frame time, so this is the moment from which the cases
  // count their milliseconds.
  const uint32_t start = FrameNow;
  ASSERT_TRUE(Send(189, Sub(54, Dbl(3.0))));
  ASSERT_TRUE(Send(189, Sub(55, Dbl(0.25))));
  const struct {
    uint32_t after;
    int32_t mouseX;
    const char* text;
  } cases[] = {
      {0, 100, "剩余时间:3天"},
      {0, 600, "剩余时间:6小时"},
      {61000, 100, "剩余时间:2天23小时58分59秒"},
      {61000, 600, "剩余时间:5小时58分59秒"},
  };
  // 61000 ms are 61 seconds: three days become 2 days 23:58:59 and six hours become 5:58:59.
  for (const auto& c : cases) {
    FrameNow = start + c.after;
    EXPECT_EQ(shown(c.mouseX), c.text) << c.after << " ms, x " << c.mouseX;
  }
  // Sub-type 58 freezes the extra period. An hour after the start the pop-up shows the full six
  // hours again, so not even the 61 seconds already shown as passed are taken off.
  ASSERT_TRUE(Send(189, Sub(58)));
  FrameNow = start + 3600000;
  EXPECT_EQ(shown(600), "剩余时间:(冻结)6小时");
  FrameNow = start;
}

TEST_F(LifeSkillTest, StallTimesAndStates) {
  // Days are turned into seconds: 0.5 x 86400 = 43200, and 0.25 further down gives 21600.
  ASSERT_TRUE(Send(189, Sub(54, Dbl(0.5))));
  EXPECT_EQ(bar.StallPeriodLeft, 43200);
  EXPECT_EQ(bar.StallPeriodTick, FrameNow);
  EXPECT_EQ(bar.StallPeriodState, 0) << "without the stall item the state stays";
  // A length far beyond the range of the field is held at INT32_MAX instead of being converted,
  // since such a conversion from double is undefined in C++.
  ASSERT_TRUE(Send(189, Sub(54, Dbl(1e300))));
  EXPECT_EQ(bar.StallPeriodLeft, INT32_MAX);
  ASSERT_TRUE(Send(189, Sub(55, Dbl(0.25))));
  EXPECT_EQ(bar.StallExtraLeft, 21600);
  EXPECT_EQ(bar.StallExtraState, 2);
  ASSERT_TRUE(Send(189, Sub(57, Bt(2))));
  EXPECT_EQ(bar.StallPeriodState, 2);
  ASSERT_TRUE(Send(189, Sub(56)));
  EXPECT_EQ(bar.StallOpen, 1);
  ASSERT_TRUE(Send(189, Sub(33, W(3) + I(44))));
  EXPECT_EQ(role.MerchantLevel, 3);
  EXPECT_EQ(role.StallPoints, 44);
  ASSERT_TRUE(Send(189, Sub(53, I(900))));
  EXPECT_EQ(ControlBar->StallMoney, 900);
  ControlBar->StallMoney = 0;
}

}  // namespace
