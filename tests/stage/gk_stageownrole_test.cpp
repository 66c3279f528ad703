// The own role's messages as the stage machine takes them: challenges and
// the contest sign-up, item and art updates, state messages with their
// notices, status items and forgotten skills, gathering work, the name test
// and the dialog answers.
#include <gtest/gtest.h>

#include "ui/gk_menuhandler.h"

#include "battle/bx_fight.h"
#include "chars/gk_player.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/family/mir_kidmanager.h"
#include "features/housing/tev_work.h"
#include "features/orgs/gk_joinraceform.h"
#include "platform/errors.h"
#include "requests/msg_sender_fixture.h"
#include "res/item_table.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"
#include "ui/choice_popup.h"
#include "windows/dov_inputeditform_money.h"

namespace {

// Runs the stage's messages against a role with id 7. The windows, the player roster and the
// gathering work are members plugged into the program's globals, so handlers find them as they
// would in play and tests can inspect them directly.
class OwnRoleMessageTest : public MsgSenderTest {
 protected:
  static constexpr int32_t kOwn = 7;
  OwnRoleMessageTest() {
    const struct {
      // The kind matters for some of these: "seed" is kind 18 and "lamp" is kind 27, and message
      // 11 treats each of them differently from the kind 21 items.
      uint16_t id;
      uint8_t kind;
      const char* name;
    } items[] = {{40001, 21, "pill"}, {40010, 18, "seed"}, {47100, 21, "parcel"}, {47162, 21, "letter"},
                 {12001, 21, "rice"},  {12002, 21, "bean"}, {40147, 21, "licence"}, {37001, 27, "lamp"}};
    // Items go to slots 1 to 8 and slot 0 is left alone, because an index entry of 0 is what the
    // destructor leaves for an id without an item. Each old record is saved before it is replaced.
    for (size_t i = 0; i < std::size(items); ++i) {
      saved_.push_back(ItemTable[i + 1]);
      ItemTable[i + 1] = ItemRecord{};
      ItemTable[i + 1].SetId(items[i].id);
      ItemTable[i + 1].SetKind(items[i].kind);
      ItemTable[i + 1].SetName(items[i].name);
      ItemIdIndex[items[i].id] = static_cast<uint16_t>(i + 1);
    }
    // The character on the map and the role share the id, so a message that names 7 reaches the
    // own character.
    roster.AddMan(kOwn);
    role.Id = kOwn;
    PlayerRoster = &players;
    SharedConfirmBox = &confirm;
    SharedMessageBox = &messageBox;
    GatheringWork = &work;
  }
  ~OwnRoleMessageTest() override {
    // The index entry must be cleared first, since its id is read from the test's record. After
    // the old record is back, that id could no longer be read from the slot.
    for (size_t i = 0; i < saved_.size(); ++i) {
      ItemIdIndex[ItemTable[i + 1].Id()] = 0;
      ItemTable[i + 1] = saved_[i];
    }
    delete JoinRaceWindow;
    // The globals point at members of this fixture, so they are set to null before those members
    // are destroyed.
    GatheringWork = nullptr;
    SharedMessageBox = nullptr;
    SharedConfirmBox = nullptr;
    PlayerRoster = nullptr;
    CurrentFight = nullptr;
  }
  // An item record takes 5 bytes: the 2-byte id, a 2-byte key and one extra byte.
  static std::string Rec(uint16_t id, uint16_t key, uint8_t extra) { return W(id) + W(key) + Bt(extra); }
  // Gives an empty text when there is no notice, because back() on an empty container is
  // undefined.
  std::string LastNotice() const { return log.Notices.empty() ? std::string() : log.Notices.back().Text; }
  size_t NoticeCount() const { return log.Notices.size(); }

  std::vector<ItemRecord> saved_;
  Tgk_PlayerManager players;
  Tgk_OKCancelForm confirm;
  Tgk_MessageForm messageBox;
  TTev_Work work;
};

TEST_F(OwnRoleMessageTest, ChallengesAskOnlyForKnownPlayers) {
  // Only 70001 is entered in the roster, so 70002 stands for an unknown challenger.
  players.GetByIndex(players.AddPlayer(70001))->SetName("rival");
  // Unknown challenger; a challenge too short to name anyone.
  stage.DispatchMessage(50, Bt(0) + I(70002));
  stage.DispatchMessage(50, Bt(2) + W(1));
  EXPECT_TRUE(confirm.Question.empty());
  stage.DispatchMessage(50, Bt(2) + I(70001));
  EXPECT_EQ(confirm.Question, "rival想向你挑战，接战否？");
  // The box keeps the challenger's id as its tag, and OkClick uses it to address the answer.
  EXPECT_EQ(confirm.AnswerTag, 70001);
  Drain();
  confirm.OkClick();
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Bt(49) + Bt(1) + I(70001));
  // A payload without even a sub-code throws, unlike the challenge above that was merely too short
  // to name anyone.
  EXPECT_THROW(stage.DispatchMessage(50, ""), RangeError);
}

TEST_F(OwnRoleMessageTest, SectSkillSubCodes) {
  // Without a battle the fighter steps do nothing; 10 and 11 always act.
  stage.DispatchMessage(50, Bt(3) + Bt(9));
  stage.DispatchMessage(50, Bt(5) + I(70001));
  stage.DispatchMessage(50, Bt(6));
  EXPECT_EQ(NoticeCount(), 0u);
  stage.DispatchMessage(50, Bt(1));
  stage.DispatchMessage(50, Bt(10));
  EXPECT_EQ(role.LockstepFlag, 1);
  EXPECT_EQ(role.LockstepLock, 1);
  // Cleared first, so that the check proves sub-code 11 sets it.
  stage.ServerVariant[1] = false;
  stage.DispatchMessage(50, Bt(11));
  EXPECT_TRUE(stage.ServerVariant[1]);
  TBX_Fight fight;
  CurrentFight = &fight;
  // The own character is fighter 0 and the rival is fighter 1. PeopleHighWater is then set to 1,
  // the last index in use.
  fight.People[0].InUse = 1;
  fight.People[0].CharId = kOwn;
  fight.People[1].InUse = 1;
  fight.People[1].CharId = 70001;
  fight.People[1].ShortName.Set("rival");
  fight.PeopleHighWater = 1;
  stage.DispatchMessage(50, Bt(3) + Bt(9));
  EXPECT_EQ(fight.People[0].SectSkillPoints, 9);
  // The fighter's countdown starts with the seconds at byte 5.
  stage.DispatchMessage(50, Bt(4) + I(70001) + Bt(0) + Bt(30));
  KTime* t = fight.TimerOf(fight.People[1].SectSkillTimer);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Running, 1);
  // Counted after the sub-code, the id fills bytes 0 to 3, byte 4 is 0 and byte 5 holds 30.
  EXPECT_EQ(t->Duration, 30);
  // An id that no fighter holds must leave the rival's running countdown alone. The next message
  // names the rival and stops it.
  stage.DispatchMessage(50, Bt(5) + I(70002));
  EXPECT_EQ(NoticeCount(), 0u) << "no fighter holds the id";
  stage.DispatchMessage(50, Bt(5) + I(70001));
  EXPECT_EQ(t->Running, 0);
  EXPECT_EQ(LastNotice(), "rival门派技能结束");
  fight.People[0].SectSkillCharging = 1;
  stage.DispatchMessage(50, Bt(6));
  EXPECT_EQ(fight.People[0].SectSkillCharging, 0);
  EXPECT_EQ(LastNotice(), "门技自动集气(停止)");
  // The own sect skill: 300 s, the fighter's skill state kept and restored.
  fight.People[0].SkillState = 4;
  // The fighter's state 4 is put aside in the role and replaced by 1 while the skill is on.
  stage.DispatchMessage(50, Bt(7));
  EXPECT_EQ(role.SectSkillOn, 1);
  EXPECT_EQ(role.SectSkillTimer.Running, 1);
  EXPECT_EQ(role.SectSkillTimer.Duration, 300);
  EXPECT_EQ(fight.People[0].SkillState, 1);
  stage.DispatchMessage(50, Bt(8));
  EXPECT_EQ(role.SectSkillOn, 0);
  EXPECT_EQ(role.SectSkillTimer.Running, 0);
  EXPECT_EQ(fight.People[0].SkillState, 4);
  // Ending the skill exchanges the two values: the fighter gets 4 back and the role is left
  // holding the 1.
  EXPECT_EQ(role.SavedSkillState, 1);
  EXPECT_THROW(stage.DispatchMessage(50, Bt(4) + W(1)), RangeError);
}

TEST_F(OwnRoleMessageTest, ContestSignUpShowsBothTextsAsTheyCame) {
  // Each text is a field of 10 characters filled up with spaces: 6 + 4 for the first, 4 + 6 for
  // the second. The spaces are kept.
  stage.DispatchMessage(169, Bt(1) + "racer1    " + "pw12      ");
  ASSERT_NE(JoinRaceWindow, nullptr);
  EXPECT_EQ(JoinRaceWindow->Account, "racer1    ");
  EXPECT_EQ(JoinRaceWindow->Password, "pw12      ");
  // Closing wipes them.
  JoinRaceWindow->CloseClick();
  EXPECT_TRUE(JoinRaceWindow->Account.empty());
  EXPECT_TRUE(JoinRaceWindow->Password.empty());
  // Five characters cannot fill the two fields of 10, so the message throws.
  EXPECT_THROW(stage.DispatchMessage(169, Bt(1) + "short"), RangeError);
  stage.DispatchMessage(169, Bt(2));
  EXPECT_EQ(messageBox.Caption, "报名失败！");
  // The other sub-codes go to the contest table (72 without a fight: nothing).
  const uint32_t before = stage.UnhandledCounts[169];
  // The count of unhandled messages must not rise: a contest sub-code that has nothing to do still
  // counts as handled.
  stage.DispatchMessage(169, Bt(72) + "contest");
  EXPECT_EQ(stage.UnhandledCounts[169], before);
  EXPECT_EQ(stage.LastDispatchOutcome(), Tgk_StageCtrl::DispatchOutcome::Handled);
}

TEST_F(OwnRoleMessageTest, FlaggedAttributesKeepTheirSign) {
  // Both values are the same four bytes, 0xFFFFFFFF. As money they are read as 4294967295, as
  // attribute 24 they stand for -1.
  stage.DispatchMessage(123, Bt(60) + Bt(1) + I(0xFFFFFFFFu) + Bt(24) + Bt(0) + I(0xFFFFFFFFu));
  EXPECT_EQ(role.Money, 4294967295u);
  EXPECT_TRUE(role.CheckAttribute(24, 2, -1));
}

TEST_F(OwnRoleMessageTest, ItemsGivenAndUsedUp) {
  // The last byte of message 119 is the number of items to add, so 0 adds none and 3 adds three.
  stage.DispatchMessage(119, Rec(40001, 1, 1) + Bt(0));
  EXPECT_EQ(role.CountItem(40001), 0);
  stage.DispatchMessage(119, Rec(40001, 1, 1) + Bt(3));
  EXPECT_EQ(role.CountItem(40001), 3);
  // Message 11 takes items away: 3 - 2 = 1.
  stage.DispatchMessage(11, Rec(40001, 1, 1) + Bt(2));
  EXPECT_EQ(role.CountItem(40001), 1);
  // For the seed, which is kind 18, a last byte of 0 works the other way: the role had none and
  // ends with one.
  stage.DispatchMessage(11, Rec(40010, 1, 1) + Bt(0));
  EXPECT_EQ(role.CountItem(40010), 1);
  // 36: nine bytes passed over, then 5-byte records; a cut one ends it.
  EXPECT_THROW(stage.DispatchMessage(36, std::string(9, '\0') + Rec(40001, 2, 2) + W(40001)), RangeError);
  // The whole record was added before the cut one threw, so 1 + 1 = 2. Records already read are
  // not undone.
  EXPECT_EQ(role.CountItem(40001), 2);
  // A number of 0 adds no item, yet this id still brings up its notice.
  stage.DispatchMessage(119, Rec(58119, 0, 0) + Bt(0));
  EXPECT_EQ(LastNotice(), "你的师父寄警告函给你  ");
  // An item of kind 27 puts the own character in its timed state.
  EXPECT_EQ(roster.OwnCharacter().TimedStateKind, 0);
  // Using up a kind 21 item first shows that the timed state comes from the item's kind and not
  // from the message.
  stage.DispatchMessage(11, Rec(40001, 1, 1) + Bt(1));
  EXPECT_EQ(roster.OwnCharacter().TimedStateKind, 0);
  stage.DispatchMessage(11, Rec(37001, 0, 0) + Bt(1));
  EXPECT_EQ(roster.OwnCharacter().TimedStateKind, 1);
  EXPECT_EQ(roster.OwnCharacter().TimedStateDuration, 600000u);
}

TEST_F(OwnRoleMessageTest, ArtListAndSingleArts) {
  std::string list;
  // Each art takes 8 bytes: id, a second word and a 4-byte value. Of the 52 sent, the last two are
  // dropped without an exception.
  for (uint16_t i = 1; i <= 52; ++i) list += W(i) + W(i * 2) + I(i * 100);
  stage.DispatchMessage(170, list);
  EXPECT_EQ(role.MartialArtCount, 50);  // the table holds 50
  EXPECT_EQ(role.MartialArts[49].ArtId, 50);
  // An empty list is valid and clears the table, while two bytes, less than one record, throw.
  stage.DispatchMessage(170, "");
  EXPECT_EQ(role.MartialArtCount, 0);
  EXPECT_EQ(role.MartialArts[0].ArtId, 0);
  EXPECT_THROW(stage.DispatchMessage(170, W(1)), RangeError);

  stage.DispatchMessage(128, W(2001) + W(3) + I(40));
  stage.DispatchMessage(128, W(2002) + W(5) + I(50));
  // Art 2001 is known already, so its slot is updated in place and the count stays at 2.
  stage.DispatchMessage(128, W(2001) + W(4) + I(45));
  EXPECT_EQ(role.MartialArtCount, 2);
  EXPECT_EQ(role.MartialArts[0].Level, 4);
  // Level 0 removes the art, and 2002 moves up into slot 0 because the table is kept without gaps.
  stage.DispatchMessage(128, W(2001) + W(0) + I(0));  // forgotten
  EXPECT_EQ(role.MartialArtCount, 1);
  EXPECT_EQ(role.MartialArts[0].ArtId, 2002);

  // 110: the slot takes the art; the same art again is refused with a notice.
  stage.DispatchMessage(110, Bt(2) + W(2002));
  EXPECT_EQ(role.PreparedArts[2], 2002);
  // Slot 2 already holds this art, so the request is answered with the failure notice.
  stage.DispatchMessage(110, Bt(2) + W(2002));
  EXPECT_EQ(LastNotice(), "武功切换失败, 请稍候再试");
  // Slot 15 is outside the prepared arts and throws.
  EXPECT_THROW(stage.DispatchMessage(110, Bt(15) + W(1)), RangeError);
}

TEST_F(OwnRoleMessageTest, ForgettingSkills) {
  // The last value is the art id. Slot 1 is left empty on purpose, so that the closing of the gap
  // can be seen.
  role.MartialArts[0] = MartialArtSlot{0, 1, 1, 2001};
  role.MartialArts[2] = MartialArtSlot{0, 1, 1, 2003};
  role.MartialArtCount = 2;
  role.PreparedArts[4] = 2001;
  // An unknown art still compacts the slots and shows the notice.
  stage.DispatchMessage(122, Bt(2) + W(9999));
  // 2003 has moved from slot 2 to slot 1 although nothing was forgotten.
  EXPECT_EQ(role.MartialArts[1].ArtId, 2003);
  EXPECT_EQ(role.MartialArtCount, 2);
  EXPECT_EQ(LastNotice(), "删除成功");
  // Forgetting 2001 moves 2003 up once more and also clears the prepared slot that held 2001,
  // which would otherwise name an art the role no longer has.
  stage.DispatchMessage(122, Bt(2) + W(2001));
  EXPECT_EQ(role.MartialArts[0].ArtId, 2003);
  EXPECT_EQ(role.MartialArtCount, 1);
  EXPECT_EQ(role.PreparedArts[4], 0);
  stage.DispatchMessage(122, Bt(3) + W(10) + Bt(7));
  EXPECT_EQ(role.CommonSkills[10].Level, 7);
  const size_t notices = NoticeCount();
  // Skill 10 is still accepted and 11 throws, before any notice is shown.
  EXPECT_THROW(stage.DispatchMessage(122, Bt(3) + W(11) + Bt(7)), RangeError);
  EXPECT_EQ(NoticeCount(), notices);
}

TEST_F(OwnRoleMessageTest, InnerForceAndVitalMaxima) {
  // A value that the message does not carry, so an unwanted write to the counter would show.
  role.StatusCounters[4] = 9;
  stage.DispatchMessage(111, I(500) + I(120) + I(300));
  EXPECT_EQ(role.StatusCounters[4], 9);  // 12 bytes: counter 4 stays
  EXPECT_EQ(role.Qi, 500);
  EXPECT_EQ(role.InnerForce, 120);
  EXPECT_EQ(LastNotice(), "内力:120");
  // Two more bytes make 14, and the extra word sets counter 4.
  stage.DispatchMessage(111, I(500) + I(120) + I(300) + W(3));
  EXPECT_EQ(role.StatusCounters[4], 3);
  // The maximum of Qi takes four bytes between two 2-byte maxima.
  stage.DispatchMessage(99, W(600) + I(900) + W(700) + Bt(2));
  EXPECT_EQ(role.EssenceMax, 600);
  EXPECT_EQ(role.QiMax, 900);
  EXPECT_EQ(role.SpiritMax, 700);
  EXPECT_THROW(stage.DispatchMessage(99, W(600)), RangeError);
}

TEST_F(OwnRoleMessageTest, EscortFailuresNameTheirJob) {
  // A null text marks an item whose loss is no failed escort. EscortFailureText returns null for
  // it, and the loop checks that case on its own.
  const struct {
    uint16_t item;
    const char* text;
  } cases[] = {{47100, "代送镖局包裹失败！"}, {47162, "代送驿站信件失败！"}, {47040, "保镖失败！"},
               {51501, "保护雇主失败！"},     {47139, "代送驿站信件失败！"}, {40001, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    const char* text = Tgk_StageCtrl::EscortFailureText(c.item);
    if (c.text == nullptr)
      EXPECT_EQ(text, nullptr);
    else
      EXPECT_STREQ(text, c.text);
  }
  // Two parcels that differ in their last argument, 0 and 20. Message 107 with a number of 2
  // removes both of them.
  role.AddItem(47100, 0, 1, 0);
  role.AddItem(47100, 0, 1, 20);
  stage.DispatchMessage(107, Rec(47100, 0, 1) + Bt(2));
  EXPECT_EQ(role.CountItem(47100), 0);
  EXPECT_EQ(LastNotice(), "代送镖局包裹失败！");
  EXPECT_EQ(log.Notices.back().Kind, 2);
}

TEST_F(OwnRoleMessageTest, BeggingAndAlms) {
  // Two words come before the item records, and the first of them becomes the role's Essence.
  stage.DispatchMessage(178, Bt(1) + W(10) + W(20) + Rec(12001, 0, 1));
  EXPECT_EQ(LastNotice(), "乞讨成功，共获得：rice");
  EXPECT_EQ(role.Essence, 10);
  // Several items are joined with an underscore in the notice. The rice adds to the one from the
  // message before, which gives 2.
  stage.DispatchMessage(178, Bt(1) + W(10) + W(20) + Rec(12001, 0, 1) + Rec(12002, 0, 1));
  EXPECT_EQ(LastNotice(), "乞讨成功，共获得：rice_bean");
  EXPECT_EQ(role.CountItem(12001), 2);
  // 88 is what was gained and goes into the notice. 5088 is the new total and replaces the money
  // instead of being added to it.
  stage.DispatchMessage(178, Bt(3) + W(1) + W(2) + W(88) + I(5088));
  EXPECT_EQ(role.Money, 5088u);
  EXPECT_EQ(LastNotice(), "化缘成功，获得银两：88");
  stage.DispatchMessage(178, Bt(5));
  EXPECT_EQ(LastNotice(), "刚刚才化缘过");
}

TEST_F(OwnRoleMessageTest, StatusItemsAndMarks) {
  stage.DispatchMessage(153, Bt(1));
  EXPECT_EQ(role.GuardianSmoke, 1);
  EXPECT_EQ(LastNotice(), "使用守护者之烟");
  stage.DispatchMessage(153, Bt(3));
  EXPECT_EQ(stage.ContestFlag, 1);
  // Speed: above 20 is told, 20 is the end, below it changes silently.
  const struct {
    uint8_t sub, speed;
    const char* notice;
    int32_t walkSpeed;
  } cases[] = {{5, 21, "你感到身轻如燕...", 14 * 21 - 20},
               {5, 20, "轻功效果已结束", 14 * 20 - 20},
               {5, 19, nullptr, 14 * 19 - 20},
               {6, 25, nullptr, 14 * 25 - 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.speed));
    const size_t before = NoticeCount();
    stage.DispatchMessage(153, Bt(c.sub) + I(kOwn) + Bt(c.speed));
    EXPECT_EQ(roster.OwnCharacter().GetSpeed(), c.walkSpeed);
    if (c.notice == nullptr) {
      EXPECT_EQ(NoticeCount(), before);
    } else {
      EXPECT_EQ(LastNotice(), c.notice);
      EXPECT_EQ(log.Notices.back().Kind, 1);
    }
  }
  std::string marks;
  // Thirteen marks are sent and ten are kept, the first ones. The tenth, at index 9, has X = 10 *
  // 10 = 100.
  for (uint16_t i = 1; i <= 13; ++i) marks += W(i) + W(i * 10) + W(i * 20);
  stage.DispatchMessage(149, marks);
  EXPECT_EQ(stage.MapMarkCount, 10u);
  EXPECT_EQ(stage.MapMarks[9].X, 100);
}

// A character teleports: exactly an id and a kind byte 0..3; a character
// already in an effect is not restarted.
TEST_F(OwnRoleMessageTest, TeleportEffectsStartOnTheirCharacter) {
  Tgk_Man& other = *roster.GetByIndex(roster.AddMan(40));
  // The last byte is one too many, and a message of any other length than id and kind is ignored.
  stage.DispatchMessage(153, Bt(33) + I(40) + Bt(0) + Bt(0));  // 7 bytes: nothing
  stage.DispatchMessage(153, Bt(33) + I(40) + Bt(4));           // no such kind
  stage.DispatchMessage(153, Bt(33) + I(41) + Bt(1));           // not on the map
  EXPECT_EQ(other.Teleport.Active, 0);
  // The byte is translated and not stored as it is: 0 starts kind 3, and 2 starts kind 1 for the
  // own character below.
  stage.DispatchMessage(153, Bt(33) + I(40) + Bt(0));
  EXPECT_EQ(other.Teleport.Active, 1);
  EXPECT_EQ(other.Teleport.Kind, 3);
  // The effect from the message before is still active, so the kind stays at 3.
  stage.DispatchMessage(153, Bt(33) + I(40) + Bt(2));
  EXPECT_EQ(other.Teleport.Kind, 3);
  // For the own character the handler also sets the menus' modal flag. The menu handler is a
  // local, so the global is cleared before it goes out of scope.
  Tgk_MenuHandler menus;
  GameMenuHandler = &menus;
  stage.DispatchMessage(153, Bt(33) + I(kOwn) + Bt(2));
  EXPECT_EQ(roster.OwnCharacter().Teleport.Kind, 1);
  EXPECT_EQ(roster.OwnCharacter().ActionState, 5);
  EXPECT_EQ(menus.ModalActive, 1);
  GameMenuHandler = nullptr;
}

// 185/31..33 and 48: the remember answer, the recall question, a teleport,
// the memory-point list.
TEST_F(OwnRoleMessageTest, MemoryPointMessages) {
  // After sub-code 31 a byte of 1 reports success and 2 reports failure.
  stage.DispatchMessage(185, Bt(31) + Bt(1));
  EXPECT_EQ(LastNotice(), "已成功记忆这个地点");
  stage.DispatchMessage(185, Bt(31) + Bt(2));
  EXPECT_EQ(LastNotice(), "无法记忆这个地点");
  // The recall question needs more than 5 bytes; map 0 is no point.
  stage.DispatchMessage(185, Bt(32) + W(1000) + W(0) + Bt(0));
  EXPECT_TRUE(confirm.Question.empty());
  // Six bytes follow the sub-code, so the length is enough and it is the map number 0 that
  // prevents the question.
  stage.DispatchMessage(185, Bt(32) + W(0) + I(0));
  EXPECT_EQ(LastNotice(), "无记忆任何点");
  EXPECT_TRUE(confirm.Question.empty());
  stage.DispatchMessage(185, Bt(32) + W(1000) + I(0));
  EXPECT_EQ(confirm.Question, "确定要传送到上一个记忆点吗？");
  EXPECT_EQ(confirm.AnswerTag, 2);
  Drain();
  confirm.OkClick();
  // The box's tag 2 comes back as the last byte of the answer.
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(153) + Bt(34) + Bt(2)});
  // Refusing clears a pending memory slot.
  role.PendingMemoryPoint = 4;
  stage.DispatchMessage(185, Bt(32) + W(1000) + I(0));
  // Refusing is handled locally: the pending slot goes to 0 and nothing is sent.
  confirm.CancelClick();
  EXPECT_EQ(role.PendingMemoryPoint, 0);
  EXPECT_TRUE(Drain().empty());
  // A teleport: exactly the id and the style byte.
  Tgk_Man& other = *roster.GetByIndex(roster.AddMan(40));
  stage.DispatchMessage(185, Bt(33) + I(40) + Bt(1) + Bt(0));
  EXPECT_EQ(other.Teleport.Active, 0);
  stage.DispatchMessage(185, Bt(33) + I(40) + Bt(1));
  EXPECT_EQ(other.Teleport.Active, 1);
  EXPECT_EQ(other.Teleport.Kind, 0);
  // 48 lists the points (choice kind 8).
  PendingChoicePopup = {};
  stage.DispatchMessage(185, Bt(48) + Bt(2) + W(1000) + W(5) + W(6));
  // The popup keeps the bytes after the sub-code unchanged, including the leading count of 2 that
  // is not followed by a full second point.
  EXPECT_EQ(PendingChoicePopup.Kind, 8);
  EXPECT_EQ(PendingChoicePopup.Data, Bt(2) + W(1000) + W(5) + W(6));
}

TEST_F(OwnRoleMessageTest, WorkResultsAndZones) {
  // An ignored catch changes nothing, not even the skill values.
  stage.DispatchMessage(100, W(12183) + Bt(1) + Bt(2) + Bt(9) + I(99));
  // The message named level 9 for skill 2, so a level of 0 shows that the whole result was passed
  // over.
  EXPECT_EQ(role.CommonSkills[2].Level, 0);
  EXPECT_EQ(role.CountItem(12183), 0);
  // The payload holds the item, the number gained, the skill, its new level and a 4-byte value.
  // Both the items and the skill are updated.
  stage.DispatchMessage(100, W(12001) + Bt(2) + Bt(2) + Bt(9) + I(99));
  EXPECT_EQ(role.CountItem(12001), 2);
  EXPECT_EQ(role.CommonSkills[2].Level, 9);
  EXPECT_EQ(LastNotice(), "得到 rice");
  // Nothing gained: the notice of the work kind; seeds do not restart.
  role.ToolItem = 45001;
  // The target kind chooses the failure notice when the number gained is 0, here the one for
  // seeds.
  work.ShownKind = 4;
  work.TargetKind = 4;
  stage.DispatchMessage(100, W(12001) + Bt(0) + Bt(2) + Bt(9) + I(99));
  EXPECT_EQ(LastNotice(), "采集种子失败");
  EXPECT_EQ(role.AutoWorkMode, 0);
  // The same bytes now give another notice, so the text follows TargetKind and not the message.
  work.TargetKind = 0;
  stage.DispatchMessage(100, W(12001) + Bt(0) + Bt(2) + Bt(9) + I(99));
  EXPECT_EQ(LastNotice(), "耕种失败");
  EXPECT_EQ(role.AutoWorkMode, 0) << "no automatic work runs, so none restarts";

  // 65535 is the largest value that is accepted, and any value above 0 here opens the zone.
  stage.DispatchMessage(101, Bt(1) + Bt(5) + I(65535));
  EXPECT_EQ(work.ZoneOpen(1, 5), 1);
  // TreeOpen backs the zones of kind 1. Zone 6 is opened by hand so that a later record closing it
  // would be noticed.
  work.TreeOpen[6] = 1;
  // 0x10000 is one above the limit and throws. Zone 5 keeps its state, and the record for zone 6
  // behind it is never reached.
  EXPECT_THROW(stage.DispatchMessage(101, Bt(1) + Bt(5) + I(0x10000) + Bt(1) + Bt(6) + I(0)), RangeError);
  EXPECT_EQ(work.ZoneOpen(1, 5), 1);
  EXPECT_EQ(work.ZoneOpen(1, 6), 1);
  stage.DispatchMessage(101, Bt(1) + Bt(6) + I(0));
  EXPECT_EQ(work.ZoneOpen(1, 6), 0);
  // After two leading bytes come pairs of zone and flag: zone 3 is opened and zone 4 closed.
  stage.DispatchMessage(109, Bt(2) + Bt(2) + Bt(3) + Bt(1) + Bt(4) + Bt(0));
  EXPECT_EQ(work.ZoneOpen(2, 3), 1);
  EXPECT_EQ(work.ZoneOpen(2, 4), 0);
}

TEST_F(OwnRoleMessageTest, PlayerNameTest) {
  // The reserved name is refused with spaces around it too, so it cannot be used by padding it. A
  // space or a tab inside a name and an empty name are refused as well.
  const struct {
    const char* name;
    bool valid;
  } cases[] = {{"hero", true}, {" 系统 ", false}, {"系统", false}, {"my hero", false}, {"", false}, {"a\tb", false}};
  for (const auto& c : cases) EXPECT_EQ(stage.IsValidPlayerName(c.name), c.valid) << c.name;
}

TEST_F(OwnRoleMessageTest, DialogAnswers) {
  role.Money = 9999;
  Drain();
  // 10000 is more than the 9999 at hand, so the rent is refused here and no message is queued.
  Tgk_StageCtrl::AnswerSafeBoxRent(nullptr, true, 10000);
  EXPECT_EQ(QueuedCount(), 0u);
  EXPECT_EQ(LastNotice(), "你的金钱不足 缴月租费失败");
  Tgk_StageCtrl::AnswerSafeBoxRent(nullptr, false, 1);
  EXPECT_EQ(QueuedCount(), 0u);
  // An amount equal to the money is enough. Declining the rent sends nothing, whereas declining
  // the child question does send an answer, with 2 as its last byte.
  Tgk_StageCtrl::AnswerSafeBoxRent(nullptr, true, 9999);
  Tgk_StageCtrl::AnswerSafeBoxRent(nullptr, true, -5);
  Tgk_StageCtrl::AnswerAffectionRequest(nullptr, true, 0);
  Tgk_StageCtrl::AnswerChildQuestion(nullptr, false, 0);
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0], Bt(153) + Bt(40) + Bt(1));
  EXPECT_EQ(sent[1], Bt(153) + Bt(40) + Bt(1));
  EXPECT_EQ(sent[2], Bt(163) + Bt(10) + Bt(1));
  EXPECT_EQ(sent[3], Bt(163) + Bt(12) + Bt(2));
}

TEST_F(OwnRoleMessageTest, FarmPlots) {
  // Each record takes 4 bytes, stage, seed and time, and the plot number is not sent: the first
  // record is for plot 1, the second for plot 2. A time of 5 is stored as 5000.
  stage.DispatchMessage(108, Bt(3) + W(12001) + Bt(5) + Bt(1) + W(12002) + Bt(2));
  EXPECT_EQ(work.Plots[1].Stage, 3);
  EXPECT_EQ(work.Plots[2].Seed, 12002);
  EXPECT_EQ(work.Plots[1].Timer, 5000u);
  // A child's plot keeps its seed.
  work.Plots[1].Owner = TMir_KidManager::KidIdOffset + 1;
  stage.DispatchMessage(108, Bt(4) + W(12002) + Bt(9));
  // The message brought seed 12002, but an owner above KidIdOffset keeps the plot at 12001.
  EXPECT_EQ(work.Plots[1].Seed, 12001);
  std::string many;
  // There are 20 plots, so the 21st record throws. The first 20 have been applied by then, as plot
  // 20 shows.
  for (int i = 0; i < 21; ++i) many += Bt(6) + W(1) + Bt(1);
  EXPECT_THROW(stage.DispatchMessage(108, many), RangeError);
  EXPECT_EQ(work.Plots[20].Stage, 6);
  // Here each pair names its plot before the stage. Stage 0 clears the seed of plot 2, and plot 3
  // goes to stage 7.
  stage.DispatchMessage(103, Bt(2) + Bt(0) + Bt(3) + Bt(7));
  EXPECT_EQ(work.Plots[2].Seed, 0);
  EXPECT_EQ(work.Plots[3].Stage, 7);
  EXPECT_THROW(stage.DispatchMessage(103, Bt(21) + Bt(1)), RangeError);
}

TEST_F(OwnRoleMessageTest, SmallRoleAnswers) {
  // Only the last byte differs between the two messages: 2 marks the failure with a notice, 1
  // clears the mark.
  stage.DispatchMessage(106, W(1) + W(2) + Bt(3) + Bt(2));
  EXPECT_EQ(stage.ToolFailed, 1);
  EXPECT_EQ(LastNotice(), "使用工具失败");
  stage.DispatchMessage(106, W(1) + W(2) + Bt(3) + Bt(1));
  EXPECT_EQ(stage.ToolFailed, 0);
  stage.DispatchMessage(116, Bt(1));
  EXPECT_EQ(role.CountItem(40147), 1);
  EXPECT_EQ(LastNotice(), "您已成功领取赏金猎人执照");
  stage.DispatchMessage(141, I(12) + "1.2.3.4");
  EXPECT_EQ(LastNotice(), "12 IP: 1.2.3.4");
  players.GetByIndex(players.AddPlayer(kOwn))->SetName("me");
  players.GetByIndex(players.AddPlayer(70001))->SetName("rival");
  // The recommending player comes first and the recommended one second. The own id in second place
  // adds a vote.
  stage.DispatchMessage(145, I(70001) + I(kOwn));
  EXPECT_EQ(role.TeacherVotes, 1);
  EXPECT_EQ(LastNotice(), "rival推荐me为优良导师");
  // With the own id in first place the votes go back to 0, even though 70002 is unknown.
  stage.DispatchMessage(145, I(kOwn) + I(70002));
  EXPECT_EQ(role.TeacherVotes, 0);
  EXPECT_THROW(stage.DispatchMessage(145, I(1)), RangeError);
}

TEST_F(OwnRoleMessageTest, InnRestFillsTheGauges) {
  // Each maximum gets a different value, so a gauge filled from the wrong one would show.
  role.EssenceMax = 600;
  role.QiMax = 900;
  role.SpiritMax = 300;
  role.InnerForceMax = 50;
  role.Satiety = 10;
  // Sub-code 1 with a byte of 2 only shows the failure notice.
  stage.DispatchMessage(95, Bt(1) + Bt(2));
  EXPECT_EQ(LastNotice(), "休息失败");
  // The 4-byte value replaces the money. Satiety and water go to a fixed 100, while the other
  // gauges go to the role's own maxima.
  stage.DispatchMessage(95, Bt(2) + Bt(1) + I(777));
  EXPECT_EQ(role.Money, 777u);
  EXPECT_EQ(role.Satiety, 100);
  EXPECT_EQ(role.Water, 100);
  EXPECT_EQ(role.Essence, 600);
  EXPECT_EQ(role.Qi, 900);
  EXPECT_EQ(role.Spirit, 300);
  EXPECT_EQ(role.InnerForce, 50);
  EXPECT_EQ(LastNotice(), "结束休息,你感到精神饱满.");
  // A failed end keeps the gauges; the money is read all the same (0 when
  // missing).
  role.Essence = 1;
  stage.DispatchMessage(95, Bt(2) + Bt(2));
  EXPECT_EQ(role.Essence, 1);
  EXPECT_EQ(role.Money, 0u);
  // The end of a rest turns the program's rest flag over: put it down.
  RestFlags[0] = RestFlags[1] = 0;
}

TEST_F(OwnRoleMessageTest, StallMoneyComesWithSubCode53) {
  // The control bar comes from the fixture's surroundings, so its stall money is set to a known
  // value first and put back to 0 at the end.
  ControlBar->StallMoney = 0;
  stage.DispatchMessage(189, Bt(53) + I(123456));
  EXPECT_EQ(ControlBar->StallMoney, 123456);
  // A cut value changes nothing.
  EXPECT_THROW(stage.DispatchMessage(189, Bt(53) + W(7)), RangeError);
  EXPECT_EQ(ControlBar->StallMoney, 123456);
  ControlBar->StallMoney = 0;
}

TEST_F(OwnRoleMessageTest, TheSafeBoxFlagComesWithSubCode44Of188) {
  Tqel_HighLevelSkill skills;
  // The global is saved because it is pointed at a local object here. It must be put back before
  // that object goes out of scope.
  Tqel_HighLevelSkill* saved = AdvancedSkillState;
  AdvancedSkillState = &skills;
  stage.DispatchMessage(188, Bt(44));
  EXPECT_EQ(skills.HasSafeBox, 1);
  AdvancedSkillState = nullptr;
  stage.DispatchMessage(188, Bt(44));  // no skill state: nothing to set
  AdvancedSkillState = saved;
}

}  // namespace
