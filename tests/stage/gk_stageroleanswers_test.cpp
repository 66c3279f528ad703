// The own role's further answers as the stage machine takes them: practice
// and skill results, intimidation, the rest offer, chat muting, role flags,
// attribute pills, the combined-art partner, leaving a faction, sowing, a
// tool's wear, the gathering tools and the capture of the running activity.
#include <gtest/gtest.h>

#include "chars/gk_player.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/housing/tev_work.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "platform/errors.h"
#include "requests/msg_sender_fixture.h"
#include "res/item_table.h"
#include "stage/gk_gameset.h"
#include "ui/gk_cursor.h"
#include "ui/gk_okcancelform.h"
#include "windows/gk_controlform.h"
#include "windows/mir_drillwugon.h"
#include "windows/tev_comchooseform2.h"
#include "windows/vrn_gmform.h"
#include "windows/vrn_transmigration.h"

namespace {

class RoleAnswerTest : public MsgSenderTest {
 protected:
  static constexpr int32_t kOwn = 7;
  RoleAnswerTest() {
    const struct {
      uint16_t id;
      uint8_t kind;
      const char* name;
    } items[] = {{40001, 21, "pill"},   {40010, 34, "seed"},  {45204, 35, "saw"},   {45001, 35, "rod"},
                 {45010, 35, "axe"},    {28007, 21, "bait"},  {53818, 21, "badge"}, {53842, 21, "flag"},
                 {58137, 21, "letter"}, {48036, 35, "probe"}, {46001, 35, "hoe"},   {1001, 1, "sword"}};
    // Rows start at 1 because the teardown writes 0 into ItemIdIndex for "not indexed". The pill
    // 40001 (i = 0) gets row 1 and the sword 1001 (i = 11) row 12; row 0 is left alone.
    for (size_t i = 0; i < std::size(items); ++i) {
      // Saved before the row is overwritten and pushed in loop order, so saved_[i] belongs to row
      // i + 1.
      saved_.push_back(ItemTable[i + 1]);
      ItemTable[i + 1] = ItemRecord{};
      ItemTable[i + 1].SetId(items[i].id);
      ItemTable[i + 1].SetKind(items[i].kind);
      ItemTable[i + 1].SetName(items[i].name);
      ItemIdIndex[items[i].id] = static_cast<uint16_t>(i + 1);
    }
    // The same id goes into the roster and into role, so a message that carries kOwn is taken as
    // the own character's.
    roster.AddMan(kOwn);
    role.Id = kOwn;
    PlayerRoster = &players;
    SharedConfirmBox = &confirm;
    GatheringWork = &work;
    GameCursor = &cursor;
    AdvancedSkillState = &skills;
    GameSettings = &settings;
    OrgTable = &orgs;
    FactionTable = &factions;
  }
  ~RoleAnswerTest() override {
    for (size_t i = 0; i < saved_.size(); ++i) {
      // The index entry is found through the test record's id, so it must be cleared before the
      // old record comes back; the other way round the wrong id would be cleared.
      ItemIdIndex[ItemTable[i + 1].Id()] = 0;
      ItemTable[i + 1] = saved_[i];
    }
    // The attribute pill test ends with its window still open, and the window is reached through a
    // global.
    CloseTransmigration();
    // drill is a member and dies after this body, so a pointer left on it by a test would dangle.
    // A form that is not the fixture's own stays.
    if (DrillWugonForm == &drill) DrillWugonForm = nullptr;
    FactionTable = nullptr;
    OrgTable = nullptr;
    GameSettings = nullptr;
    AdvancedSkillState = nullptr;
    GameCursor = nullptr;
    GatheringWork = nullptr;
    SharedConfirmBox = nullptr;
    PlayerRoster = nullptr;
    ChatAllowed = true;
    PublicChatAllowed = true;
  }
  // Gives an empty string when nothing was logged, so a test that expects "" has to clear the
  // notices first to rule out an older one.
  std::string LastNotice() const { return log.Notices.empty() ? std::string() : log.Notices.back().Text; }
  size_t NoticeCount() const { return log.Notices.size(); }
  int32_t Count(uint16_t id) const { return role.CountItem(id); }

  std::vector<ItemRecord> saved_;
  Tgk_PlayerManager players;
  Tgk_OKCancelForm confirm;
  TTev_Work work;
  Tgk_Cursor cursor;
  Tqel_HighLevelSkill skills;
  Tgk_GameSet settings;
  Tgk_OrgManager orgs;
  Tgk_FactionManager factions;
  TMir_DrillWugon drill;
};

TEST_F(RoleAnswerTest, EveryHandlerHereIsRouted) {
  // The type is streamed so that a failure names it. Types 11 and 130, which tests below also
  // dispatch, are not in this list.
  for (uint32_t type : {102u, 105u, 112u, 124u, 126u, 127u, 139u, 140u, 143u, 157u, 176u, 179u})
    EXPECT_TRUE(Tgk_StageCtrl::HandlerBuilt(type)) << type;
}

TEST_F(RoleAnswerTest, PracticeResultsStoreSkillsAndArts) {
  // 2001 is the art id by which the later messages find this slot.
  role.MartialArts[0] = MartialArtSlot{0, 1, 1, 2001};
  role.MartialArtCount = 1;
  // A basic skill, then a known art; the points and essence come first.
  stage.DispatchMessage(112, W(70) + W(500) + W(8003) + W(12) + I(3400));
  EXPECT_EQ(role.LearningPoints, 70);
  EXPECT_EQ(role.Essence, 500);
  EXPECT_EQ(role.BasicSkills[2].Level, 12);
  EXPECT_EQ(role.BasicSkills[2].Exp, 3400);
  stage.DispatchMessage(112, W(69) + W(499) + W(2001) + W(4) + I(77));
  EXPECT_EQ(role.MartialArts[0].Level, 4);
  EXPECT_EQ(role.MartialArts[0].Value, 77);
  EXPECT_EQ(NoticeCount(), 0u);
  EXPECT_EQ(cursor.Mode, 0) << "no practice window: no timed cursor";
  // With the practice window open the practice cursor takes over.
  DrillWugonForm = &drill;
  // This relies on a freshly built drill being idle: the window is there, but the cursor stays at
  // 0 until Idle is cleared below.
  stage.DispatchMessage(112, W(68) + W(498) + W(2001) + W(5) + I(78));
  EXPECT_EQ(cursor.Mode, 0) << "an idle window shows no practising cursor";
  drill.Idle = 0;
  stage.DispatchMessage(112, W(68) + W(498) + W(2001) + W(5) + I(78));
  EXPECT_EQ(cursor.Mode, 45);
  // Art 2501 names its level and proficiency.
  stage.DispatchMessage(112, W(68) + W(498) + W(2501) + W(9) + I(901));
  EXPECT_EQ(LastNotice(), "等级：9，熟练度：901");
  // The body stops after the id, before level and experience.
  EXPECT_THROW(stage.DispatchMessage(112, W(1) + W(2) + W(3)), RangeError);
}

TEST_F(RoleAnswerTest, SkillResultTellsWhatChanged) {
  role.Essence = 100;
  role.Qi = 200;
  role.Spirit = 300;
  role.MartialArts[3] = MartialArtSlot{0, 2, 20, 2005};
  // Status value 62 with index 36 sets the art in use, which the next check confirms; the handler
  // picks the slot to update by that id.
  role.SetStatusValue(62, 36, 2005);
  EXPECT_EQ(role.ArtInUse, 2005);
  // Only the breath changed: one notice for it, one for the art in use.
  stage.DispatchMessage(143, W(100) + I(250) + W(300) + I(40) + I(555) + W(3));
  ASSERT_EQ(NoticeCount(), 2u);
  EXPECT_EQ(log.Notices[0].Text, "施展结果  气回复到250");
  EXPECT_EQ(LastNotice(), "等级3熟练度555");
  EXPECT_EQ(role.InnerForce, 40);
  EXPECT_EQ(role.MartialArts[3].Level, 3);
  EXPECT_EQ(role.MartialArts[3].Value, 555);
  // No slot holds the art in use: the values only.
  role.SetStatusValue(62, 36, 2999);
  // Essence falls from 100 to 90 and gives the one new notice. Inner force also moves, from 40 to
  // 41, but is not mentioned, and with no matching slot the art line is left out.
  stage.DispatchMessage(143, W(90) + I(250) + W(300) + I(41) + I(1) + W(1));
  EXPECT_EQ(NoticeCount(), 3u);
  EXPECT_EQ(LastNotice(), "施展结果  精回复到90");
  // An index the role does not know is refused with RangeError instead of being ignored.
  EXPECT_THROW(role.SetStatusValue(62, 28, 1), RangeError);
}

TEST_F(RoleAnswerTest, IntimidationAndRestOffer) {
  // Result 1, essence 10, spirit 20, then one item record. The success notice comes before the
  // item's own notice, hence the look at the last but one.
  stage.DispatchMessage(127, Bt(1) + W(10) + W(20) + W(40001) + W(0) + Bt(5));
  EXPECT_EQ(role.Essence, 10);
  EXPECT_EQ(role.Spirit, 20);
  EXPECT_EQ(Count(40001), 1);
  ASSERT_GE(NoticeCount(), 2u);
  EXPECT_EQ(log.Notices[NoticeCount() - 2].Text, "威吓成功");
  EXPECT_EQ(LastNotice(), "已获得pill");
  // Success without items: no success notice.
  const size_t before = NoticeCount();
  stage.DispatchMessage(127, Bt(1) + W(11) + W(21));
  EXPECT_EQ(NoticeCount(), before);
  // A failure carries nothing after the result byte, so the handler must not read essence or
  // spirit here.
  stage.DispatchMessage(127, Bt(2));
  EXPECT_EQ(LastNotice(), "威吓失败");

  stage.DispatchMessage(139, I(200));
  EXPECT_EQ(confirm.Question, "休息要花银两 200 ,要休息吗?");
  EXPECT_EQ(confirm.AnswerTag, 0);

  stage.DispatchMessage(126, I(kOwn));
  EXPECT_EQ(roster.OwnCharacter().FightMarkShown, 1);
  // An unknown id must pass without an exception; there is no state to compare.
  stage.DispatchMessage(126, I(99999));  // not on the map
}

TEST_F(RoleAnswerTest, ChatMutingAndBattleCounts) {
  const struct {
    uint8_t kind;
    bool chat, publicChat;
    const char* notice;
  } cases[] = {{1, false, true, "您已经被禁言了"},
               {2, true, true, "您已经被解言了"},
               {3, true, false, "您已经被禁言了"},
               {4, true, true, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // Both flags are global and kinds 1 and 3 switch one off, so each case starts from "allowed".
    // With the notices cleared as well, the "" of kind 4 means that nothing was said.
    ChatAllowed = PublicChatAllowed = true;
    log.Notices.clear();
    stage.DispatchMessage(140, Bt(c.kind));
    EXPECT_EQ(ChatAllowed, c.chat);
    EXPECT_EQ(PublicChatAllowed, c.publicChat);
    EXPECT_EQ(LastNotice(), c.notice);
  }
  // Kind 5 without any entries leaves the lines empty rather than building a list with a zero
  // total.
  stage.DispatchMessage(140, Bt(5));
  EXPECT_TRUE(stage.BattleCountLines.empty());
  // Pairs of count and rounds run to the end of the body: 3 in 1 round, 4 in 2 rounds. The total
  // on the last of the eight lines sums the counts, 3 + 4 = 7, not the rounds.
  stage.DispatchMessage(140, Bt(5) + W(3) + Bt(1) + W(4) + Bt(2));
  ASSERT_EQ(stage.BattleCountLines.size(), 8u);
  EXPECT_EQ(stage.BattleCountLines[0], "获得实战:3 场次1");
  EXPECT_EQ(stage.BattleCountLines[1], "获得实战:4 场次2");
  EXPECT_EQ(stage.BattleCountLines[2], "");
  EXPECT_EQ(stage.BattleCountLines[7], "获得总实战:7");
  // The counts open in the record view, eight lines.
  ASSERT_NE(GmAttributeView, nullptr);
  EXPECT_EQ(GmAttributeView->Lines, stage.BattleCountLines);
  EXPECT_EQ(GmAttributeView->Count, 8);
  EXPECT_TRUE(GmAttributeView->Visible);
  // The record view is a global that the fixture's destructor does not release, so the test frees
  // it itself.
  FreeGmWindows();
}

TEST_F(RoleAnswerTest, RoleFlagsAndHeadquartersHolders) {
  // Sub-type 3 sets the first exemption flag and 4 clears it again.
  stage.DispatchMessage(157, Bt(3));
  EXPECT_EQ(role.DrinkExempt[0], 1);
  stage.DispatchMessage(157, Bt(4));
  EXPECT_EQ(role.DrinkExempt[0], 0);
  // A marker behind the two holders sent next: it shows that a short list leaves the later slots
  // as they were.
  orgs.HqOwnerIds[3] = 77;
  // Sub-type 6 gives a count and then the ids, stored from index 1 on: 11 goes to [1] and 12 to
  // [2].
  stage.DispatchMessage(157, Bt(6) + Bt(2) + W(11) + W(12));
  EXPECT_EQ(orgs.HqOwnerIds[1], 11);
  EXPECT_EQ(orgs.HqOwnerIds[2], 12);
  EXPECT_EQ(orgs.HqOwnerIds[3], 77);
  // More holders than slots, or a cut list, change nothing.
  std::string ten = Bt(6) + Bt(10);
  for (int i = 0; i < 10; ++i) ten += W(99);
  EXPECT_THROW(stage.DispatchMessage(157, ten), RangeError);
  // The count says two but one id follows. HqOwnerIds[1] must still be 11 and not 5, so nothing
  // may be stored before the whole list is read.
  EXPECT_THROW(stage.DispatchMessage(157, Bt(6) + Bt(2) + W(5)), RangeError);
  EXPECT_EQ(orgs.HqOwnerIds[1], 11);
}

TEST_F(RoleAnswerTest, AttributePillWindowOpensAndCloses) {
  // The values differ by position, so FirstValues[6] == 7 shows that the seventh byte was read
  // into its own place.
  const std::string seven = "\x01\x02\x03\x04\x05\x06\x07";
  const struct {
    uint8_t sub, mode, second;
  } opens[] = {{1, 1, 0}, {4, 2, 0}, {5, 5, 1}, {17, 9, 1}, {7, 3, 0}, {23, 12, 0}};
  for (const auto& c : opens) {
    SCOPED_TRACE(static_cast<int>(c.sub));
    stage.DispatchMessage(176, Bt(c.sub) + seven);
    ASSERT_NE(TransmigrationWindow, nullptr);
    EXPECT_EQ(TransmigrationWindow->Mode, c.mode);
    EXPECT_EQ(TransmigrationWindow->FreePoints, c.second);
    EXPECT_EQ(TransmigrationWindow->FirstValues[6], 7);
  }
  const struct {
    uint8_t sub, result;
    const char* notice;
    bool closes;
  } results[] = {{16, 1, "", true},
                 {8, 1, "一生最多吃10颗", true},
                 {12, 2, "您所设定的属性值不符合规定", true},
                 {2, 3, "设定属性成功", true},
                 {2, 1, "您已经使用过脱胎换骨丹", true},
                 {3, 1, "您已经使用过durid", true},
                 {3, 2, "您所设定的属性值不符合规定", true},
                 {3, 4, "", false},
                 {25, 2, "已拥有基本武功，无法使用此物品", true},
                 {26, 1, "", false}};
  for (const auto& c : results) {
    SCOPED_TRACE(static_cast<int>(c.sub));
    // Most results close the window, so it is opened anew for each case; the notices are cleared
    // afterwards so that only the result's text counts.
    stage.DispatchMessage(176, Bt(1) + seven);
    log.Notices.clear();
    stage.DispatchMessage(176, Bt(c.sub) + Bt(c.result));
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(TransmigrationWindow == nullptr, c.closes);
  }
  EXPECT_THROW(stage.DispatchMessage(176, Bt(1) + "\x01\x02"), RangeError);
}

TEST_F(RoleAnswerTest, PartnerRelation) {
  roster.AddMan(70001);
  roster.GetById(70001)->SetName("friend");
  // Invitations wait for the rapport option.
  stage.DispatchMessage(179, Bt(1) + I(70001));
  EXPECT_TRUE(confirm.Question.empty());
  settings.SpecialOptions[Tgk_GameSet::RapportOption] = 1;
  stage.DispatchMessage(179, Bt(1) + I(70001));
  EXPECT_EQ(confirm.Question, "friend想要邀你成为合体对象");
  // Empties the send queue first, so that the single message found after OkClick is the answer
  // itself.
  Drain();
  confirm.OkClick();
  auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  // The reply repeats the inviter's id from the question, and the closing 1 is the acceptance.
  EXPECT_EQ(sent[0], Bt(144) + Bt(2) + I(70001) + Bt(1));

  stage.DispatchMessage(179, Bt(9) + I(70001));
  EXPECT_EQ(role.PartnerId, 70001);
  EXPECT_EQ(LastNotice(), "friend与您成为合体对象");
  stage.DispatchMessage(179, Bt(3) + I(70002));
  EXPECT_EQ(LastNotice(), "与你取消合体关系") << "a character off the map has no name";
  // Sub-type 11 carries the id, cooperation and rapport; sub-type 12 below brings cooperation
  // alone.
  stage.DispatchMessage(179, Bt(11) + I(70001) + Bt(30) + Bt(40));
  EXPECT_EQ(role.Cooperation, 30);
  EXPECT_EQ(role.Rapport, 40);
  EXPECT_EQ(LastNotice(), "目前的配合度:30 目前默契值:40");
  // An id outside the accepted range is refused before anything is stored: cooperation stays at 30
  // instead of becoming 1.
  EXPECT_THROW(stage.DispatchMessage(179, Bt(11) + I(0xFFFFFFFF) + Bt(1) + Bt(2)), RangeError);
  EXPECT_EQ(role.Cooperation, 30);
  stage.DispatchMessage(179, Bt(12) + Bt(55));
  EXPECT_EQ(role.Cooperation, 55);
  EXPECT_EQ(LastNotice(), "目前的配合度:55");
}

TEST_F(RoleAnswerTest, LeavingTheFaction) {
  const struct {
    uint8_t result;
    uint16_t skill;     // the basic skill level left of 100
    int32_t letters;    // 58137 left of 5
    int32_t badges;     // 53818 left of 1
    // Result 1 halves the skill (100 to 50), takes four of the five letters and the badge. Result
    // 4 halves too but leaves the letters, 5 takes letters and badge but no skill, 3 costs a fifth
    // of the skill without a word, and 2 changes nothing.
    const char* notice;
  } cases[] = {{1, 50, 1, 0, "你已经脱离门派"},
               {2, 100, 5, 1, "无法背叛门派"},
               {3, 80, 5, 1, ""},
               {4, 50, 5, 0, "你已经脱离门派"},
               {5, 100, 1, 0, "你已经脱离门派"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    // Every case changes the bag and the skill, so both are rebuilt; otherwise the losses would
    // add up from case to case.
    role.ClearInventory();
    for (int i = 0; i < 5; ++i) role.AddItem(58137, 0, 0, 0);
    role.AddItem(53818, 0, 0, 0);
    role.BasicSkills[0].Level = 100;
    factions.PendingSectValue = 9;
    log.Notices.clear();
    stage.DispatchMessage(124, Bt(c.result));
    EXPECT_EQ(role.BasicSkills[0].Level, c.skill);
    EXPECT_EQ(Count(58137), c.letters);
    EXPECT_EQ(Count(53818), c.badges);
    EXPECT_EQ(LastNotice(), c.notice);
    // The || binds tighter than ?:, so this reads as (3 or 4) ? 0 : 9. Only those two results
    // clear the pending value.
    EXPECT_EQ(factions.PendingSectValue, c.result == 3 || c.result == 4 ? 0 : 9);
  }
}

TEST_F(RoleAnswerTest, SowingAndRipePlots) {
  role.AddItem(40010, 0, 0, 0);
  // Owner, plot, seed and stage, then four more bytes that the bodies for another player's plot
  // below do not have.
  stage.DispatchMessage(102, I(kOwn) + Bt(4) + W(40010) + Bt(1) + I(0));
  EXPECT_EQ(work.Plots[4].Seed, 40010);
  EXPECT_EQ(work.Plots[4].Stage, 1);
  EXPECT_EQ(work.Plots[4].Owner, kOwn);
  EXPECT_EQ(work.CurrentZone, 4);
  EXPECT_EQ(Count(40010), 0) << "the seed is sown";
  EXPECT_EQ(LastNotice(), "种下seed");
  // Another player's plot: stored, nothing said.
  log.Notices.clear();
  stage.DispatchMessage(102, I(900) + Bt(5) + W(40010) + Bt(1));
  EXPECT_EQ(work.Plots[5].Owner, 900);
  // The zone stays on the own plot 4 although plot 5 was just written.
  EXPECT_EQ(work.CurrentZone, 4);
  EXPECT_TRUE(log.Notices.empty());
  // Stage 3 starts the plot's timer at 1.
  stage.DispatchMessage(102, I(900) + Bt(5) + W(40010) + Bt(3));
  EXPECT_EQ(work.Plots[5].Timer, 1u);
  // Stage 2 reports the failure even though the plot belongs to player 900.
  stage.DispatchMessage(102, I(900) + Bt(5) + W(40010) + Bt(2));
  EXPECT_EQ(LastNotice(), "播种失败!");
  // Plot number 21 lies outside the table and is refused; the body after it is cut off behind the
  // plot number.
  EXPECT_THROW(stage.DispatchMessage(102, I(900) + Bt(21) + W(40010) + Bt(1)), RangeError);
  EXPECT_THROW(stage.DispatchMessage(102, I(900) + Bt(2)), RangeError);
}

TEST_F(RoleAnswerTest, ToolWearAndBreaking) {
  // A worn tool keeps working: the entry in use returns to free with its
  // new extra byte, the quick slot the cursor holds follows.
  role.AddItem(46001, 3, 9, 4);
  cursor.QuickSlot = 2;
  role.QuickSlots[2] = QuickItemSlot{46001, 3, 9, 1, 0, 0, 3};
  // Page 1 is stored at index 0 of the page table. The slot exists both on the bar and in its
  // saved page, and both have to take the new byte.
  settings.ShortcutPageNumber = 1;
  settings.ShortcutPageTable[0][2] = role.QuickSlots[2];
  stage.DispatchMessage(105, W(46001) + W(3) + Bt(9) + Bt(5));
  EXPECT_EQ(role.CountItemExact(46001, 3, 5), 1);
  EXPECT_EQ(role.QuickSlots[2].Extra, 5);
  EXPECT_EQ(settings.ShortcutPageTable[0][2].Extra, 5);

  // An advanced tool breaks while a second one is carried: the work goes on.
  role.AddItem(45204, 1, 7, 4);
  role.AddItem(45204, 2, 7, 0);
  role.RunningWorkKind = 5;
  // A new extra byte of 0 means that the tool is broken. The free second saw lets the work go on,
  // with the cursor in mode 63 and the saw's id as the work value.
  stage.DispatchMessage(105, W(45204) + W(1) + Bt(7) + Bt(0));
  EXPECT_EQ(LastNotice(), "saw 坏掉了!");
  EXPECT_EQ(role.CountItemExact(45204, 1, 7), 0);
  EXPECT_EQ(role.RunningWorkKind, 0);
  EXPECT_EQ(cursor.Mode, 63);
  EXPECT_EQ(skills.WorkValue, 45204);
  EXPECT_EQ(cursor.QuickSlot, 255) << "a tool of kind 35 leaves the cursor";
  // The last one breaks: the work stops, the work state is idle and the
  // automatic work off.
  skills.SetWorkState(0);
  role.AutoWorkState = 2;
  stage.DispatchMessage(105, W(45204) + W(2) + Bt(7) + Bt(0));
  EXPECT_EQ(Count(45204), 0);
  EXPECT_EQ(cursor.Mode, 0);
  EXPECT_EQ(skills.AreaWorkState, 1);
  EXPECT_EQ(role.AutoWorkState, 0);

  // With the automatic tool work on, a broken tool of kind 35 leaves the
  // cursor holding its slot.
  role.AddItem(45204, 3, 7, 4);
  role.AddItem(45204, 4, 7, 0);
  cursor.QuickSlot = 2;
  cursor.AutoToolWork = 1;
  stage.DispatchMessage(105, W(45204) + W(3) + Bt(7) + Bt(0));
  EXPECT_EQ(role.CountItemExact(45204, 3, 7), 0);
  EXPECT_EQ(cursor.QuickSlot, 2);
  // Switched off again so that the probe step runs without the automatic work.
  cursor.AutoToolWork = 0;
  cursor.QuickSlot = 255;

  // The probe only leaves.
  role.AddItem(48036, 0, 3, 0);
  log.Notices.clear();
  stage.DispatchMessage(105, W(48036) + W(0) + Bt(3) + Bt(0));
  EXPECT_EQ(Count(48036), 0);
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_THROW(stage.DispatchMessage(105, W(48036) + W(0) + Bt(3)), RangeError);
}

TEST_F(RoleAnswerTest, GatheringAsksForMissingTools) {
  // The handler asks for gathering supplies with this kind set; the cases vary the action state,
  // the item used and the bait.
  skills.GatherKind = 1;
  const struct {
    uint8_t state;
    uint16_t used;
    bool baitCarried;
    std::vector<uint8_t> requests;
  } cases[] = {{3, 40001, false, {4}},   {3, 45001, false, {4, 2}}, {4, 45010, true, {3}},
               {5, 45001, true, {1}},    {2, 45001, false, {}},     {4, 40001, true, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    role.ClearInventory();
    role.AddItem(c.used, 0, 1, 0);
    role.AddItem(c.used, 0, 1, 0);
    if (c.baitCarried) role.AddItem(28007, 0, 1, 0);
    roster.OwnCharacter().ActionState = c.state;
    Drain();
    stage.DispatchMessage(11, W(c.used) + W(0) + Bt(1) + Bt(1));
    const auto sent = Drain();
    ASSERT_EQ(sent.size(), c.requests.size());
    for (size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i], Bt(158) + Bt(39) + Bt(c.requests[i]));
    // Bait that is carried is not requested but put on the quick bar in the gathering states 3 to
    // 5.
    if (c.baitCarried && c.state >= 3 && c.state <= 5) {
      bool onBar = false;
      for (const QuickItemSlot& q : role.QuickSlots) onBar = onBar || q.ItemId == 28007;
      EXPECT_TRUE(onBar);
    }
  }
}

TEST_F(RoleAnswerTest, OwnActionStateStepsTheArmedCursorAndAsksForTools) {
  // The closing zero byte is part of the message: without it the handler throws, as the last check
  // of this test shows.
  const auto state = [this](int32_t id, uint8_t s) { stage.DispatchMessage(130, I(static_cast<uint32_t>(id)) + Bt(s) + Bt(0)); };
  // Another character's state never touches the cursor.
  roster.AddMan(8);
  cursor.SetMode(20);
  cursor.SetArmed(true);
  EXPECT_EQ(cursor.ClickPending, 1);
  state(8, 3);
  EXPECT_EQ(cursor.ClickPending, 1);
  EXPECT_EQ(roster.GetById(8)->ActionState, 3);
  // States 3..6 move step 1 to 2; state 0 with no work running back to 1.
  for (uint8_t s : {3, 4, 5, 6}) {
    cursor.ClickPending = 1;
    state(kOwn, s);
    EXPECT_EQ(cursor.ClickPending, 2) << static_cast<int>(s);
  }
  state(kOwn, 0);
  EXPECT_EQ(cursor.ClickPending, 1);
  cursor.ClickPending = 0;
  state(kOwn, 4);
  EXPECT_EQ(cursor.ClickPending, 0) << "an unarmed cursor stays unarmed";
  // Resting while a work step runs stops the work that cannot go on.
  role.WorkRunning = 5;
  role.WorkByte = 3;
  role.WorkObjectMarked = 1;
  cursor.SetMode(22);
  state(kOwn, 6);
  state(kOwn, 0);
  EXPECT_EQ(cursor.Mode, 22) << "after state 6 the work goes on";
  EXPECT_EQ(role.WorkByte, 3);
  state(kOwn, 3);
  state(kOwn, 0);
  EXPECT_EQ(cursor.Mode, 0);
  EXPECT_EQ(role.WorkByte, 0);
  EXPECT_EQ(role.WorkObjectMarked, 0);
  // Gathering: the bait and the action's tool are asked for.
  skills.GatherKind = 1;
  // With an empty bag both bait and tool are missing, so state 3 sends two requests, the bait (4)
  // before the tool (2).
  role.ClearInventory();
  Drain();
  state(kOwn, 3);
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], Bt(158) + Bt(39) + Bt(4));
  EXPECT_EQ(sent[1], Bt(158) + Bt(39) + Bt(2));
  EXPECT_THROW(stage.DispatchMessage(130, I(kOwn) + Bt(3)), RangeError);
}

TEST_F(RoleAnswerTest, CaptureOfTheRunningActivity) {
  players.AddPlayer(kOwn);
  // A paused practice without a page boy records nothing.
  DrillWugonForm = &drill;
  // Automatic refill alone is not enough: while Idle is 1 nothing is captured, and with Idle at 0
  // the practice is stored as kind 1.
  drill.AutoRefill = 1;
  drill.Idle = 1;
  EXPECT_FALSE(stage.CanAutoRelogin());
  EXPECT_EQ(stage.PendingAction.Kind, 0);
  drill.Idle = 0;
  EXPECT_TRUE(stage.CanAutoRelogin());
  EXPECT_EQ(stage.PendingAction.Kind, 1);
  // Taken away so that the running practice does not count in the captures that follow.
  DrillWugonForm = nullptr;
  stage.ClearPendingAction();

  // A pending work step follows the own character's work action.
  const struct {
    uint8_t action, kind;
  } actions[] = {{5, 2}, {3, 3}, {4, 4}, {6, 5}};
  for (const auto& c : actions) {
    stage.ClearPendingAction();
    role.RunningWorkKind = 5;
    roster.OwnCharacter().ActionState = c.action;
    EXPECT_TRUE(stage.CanAutoRelogin());
    EXPECT_EQ(stage.PendingAction.Kind, c.kind);
  }
  roster.OwnCharacter().ActionState = 1;
  stage.ClearPendingAction();
  // RunningWorkKind is still 5 here, so a pending step without a matching action is not captured.
  EXPECT_FALSE(stage.CanAutoRelogin());
  role.RunningWorkKind = 0;

  // Automatic tool work: the cursor's target values go along.
  cursor.AutoToolWork = 1;
  // The second argument, 4, comes back as TargetKind and the third, 9, as WorkByte.
  // RunningWorkKind is 0 by now, so the automatic switch alone is enough.
  cursor.SetCommandArgs(45001, 4, 9);
  roster.OwnCharacter().ActionState = 3;
  EXPECT_TRUE(stage.CanAutoRelogin());
  EXPECT_EQ(stage.PendingAction.TargetKind, 4);
  EXPECT_EQ(stage.PendingAction.WorkByte, 9);
  EXPECT_EQ(stage.PendingAction.RunningWork, 1);
  cursor.AutoToolWork = 0;

  // Advanced-skill work in mode 2 with a page boy: flag 4 set keeps 16 off.
  stage.ClearPendingAction();
  skills.RestartWork(63200, 2, 0);
  role.PageBoyFlag = 1;
  // Set before the capture, which must therefore add to the flags it finds. With 0x04 there the
  // result stays 0x04; after a clear the same capture gives 0x10.
  stage.PendingAction.Flags = 0x04;
  EXPECT_TRUE(stage.CanAutoRelogin());
  EXPECT_EQ(stage.PendingAction.Kind, 8);
  EXPECT_EQ(stage.PendingAction.SkillValue, 63200);
  EXPECT_EQ(stage.PendingAction.Flags, 0x04);
  stage.ClearPendingAction();
  EXPECT_TRUE(stage.CanAutoRelogin());
  EXPECT_EQ(stage.PendingAction.Flags, 0x10);
  // Training is stored as kind 7, apart from the work's kind 8.
  skills.RestartTraining(5, 1, 0);
  stage.ClearPendingAction();
  EXPECT_TRUE(stage.CanAutoRelogin());
  EXPECT_EQ(stage.PendingAction.Kind, 7);

  // The owl servant adds its flag and its errand.
  stage.ClearPendingAction();
  role.OwlFlag = 1;
  skills.OwlErrand = 2;
  EXPECT_TRUE(stage.CanAutoRelogin());
  // Masked because the page boy is still on and may set bits of his own.
  EXPECT_EQ(stage.PendingAction.Flags & 0x08, 0x08);
  EXPECT_EQ(stage.PendingAction.ServantValue, 2);
  role.OwlFlag = 0;
}

// Clearing empties the activity but keeps the work's target kind, its
// automatic switch and the partner flag.
TEST_F(RoleAnswerTest, ClearingThePendingActionKeepsTheWorkTarget) {
  auto& p = stage.PendingAction;
  // Each field gets a value other than zero, so that being cleared and being kept can both be
  // seen.
  p.Kind = 3;
  p.Flags = 0x18;
  p.WorkByte = 9;
  p.PracticeFlag = 1;
  p.HeldTool = 45001;
  p.SkillValue = 63200;
  p.ServantValue = 2;
  p.TargetKind = 4;
  p.RunningWork = 1;
  p.PartnerFlag = 1;
  stage.ClearPendingAction();
  EXPECT_EQ(p.Kind, 0);
  EXPECT_EQ(p.Flags, 0);
  EXPECT_EQ(p.WorkByte, 0);
  EXPECT_EQ(p.PracticeFlag, 0);
  EXPECT_EQ(p.HeldTool, 0);
  EXPECT_EQ(p.SkillValue, 0);
  EXPECT_EQ(p.ServantValue, 0);
  EXPECT_EQ(p.TargetKind, 4);
  EXPECT_EQ(p.RunningWork, 1);
  EXPECT_EQ(p.PartnerFlag, 1);
}

TEST_F(RoleAnswerTest, QuickBarAndServiceWindows) {
  // The first pill is already taken (state 20) and the second is free, so the call has to pass
  // over the first and mark Entries[1].
  role.AddItem(40001, 0, 2, 20);
  role.AddItem(40001, 0, 2, 0);
  stage.PutItemOnQuickBar(40001, 0, 2);
  int shown = 0;
  for (const QuickItemSlot& q : role.QuickSlots) shown += q.ItemId == 40001 ? 1 : 0;
  EXPECT_EQ(shown, 1);
  // The mask drops the top bit, so the check looks at the low seven bits of the state.
  EXPECT_EQ(role.Pages[2].Entries[1].State & 0x7F, 20);
  // No free entry left: nothing more.
  stage.PutItemOnQuickBar(40001, 0, 2);
  shown = 0;
  for (const QuickItemSlot& q : role.QuickSlots) shown += q.ItemId == 40001 ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(stage.IsServiceWindowOpen());
  // The composing window counts as a service window while it shows.
  ComposeWindow().Visible = true;
  EXPECT_TRUE(stage.IsServiceWindowOpen());
  // ComposeWindow() gives back the same window on each call; left visible, it would go on counting
  // as an open service window.
  ComposeWindow().Visible = false;
}

}  // namespace
