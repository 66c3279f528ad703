// The small messages of the stage machine (158 item effects, 199 service
// chat, 190's sect, buff and inlay sub-codes), the fish sub-codes of 172,
// the battle-start hooks and the stage's small helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/bx_fight.h"
#include "features/arts/qel_highlevelskill.h"
#include "games/casino/wyl_sharkmenu.h"
#include "games/casino/wyl_sharkracemenu.h"
#include "games/wyl_sharkrace.h"
#include "games/shark_record.h"
#include "service_message_fixture.h"
#include "ui/form_closing.h"
#include "windows/notice_message.h"

namespace {

// Feeds single service messages through the inherited Send and checks what they leave in shared
// state: the log, the own role, the scene, the fish record and the fish windows. The fixture
// publishes its own skill state through a global, so handlers and tests look at the same object.
// Later cases call the stage's helpers directly and read queued requests back with Drain, which
// also empties the queue for the next check. Many tables run in order on the same state, so a row
// may depend on the one before it.
class SmallMessageTest : public ServiceMessageTest {
 protected:
  SmallMessageTest() { AdvancedSkillState = &skill; }
  // The pointer is cleared while skill still exists, since members die after this body. The menus
  // and OwnShark are global and would carry values into the next test.
  ~SmallMessageTest() override {
    AdvancedSkillState = nullptr;
    FreeSharkMenu();
    FreeSharkRaceMenus();
    OwnShark.Clear();
  }
  Tqel_HighLevelSkill skill;
};

TEST_F(SmallMessageTest, AnItemEffectShowsOverACharacterOnTheMap) {
  Tgk_Man& m = Man(kFriendId);
  ASSERT_TRUE(Send(158, W(40304) + "xyz" + I(kFriendId)));
  EXPECT_EQ(m.MoveEffectOn, 1);
  EXPECT_EQ(m.MoveEffectId, 900001);
  EXPECT_EQ(m.MoveEffectOffsetX, -5);
  EXPECT_EQ(m.MoveEffectOffsetY, -40);
  EXPECT_EQ(m.MoveEffectDuration, 45000u);
  // Zeroed so that the next message, whose item has no effect, can be told from the one that set
  // it.
  m.MoveEffectOn = 0;
  ASSERT_TRUE(Send(158, W(40001) + "xyz" + I(kFriendId)));
  EXPECT_EQ(m.MoveEffectOn, 0) << "an item without an effect";
  ASSERT_TRUE(Send(158, W(40304) + "xyz" + I(4444))) << "a character not on the map";
  EXPECT_FALSE(Send(158, W(40304) + "xyz"));
}

TEST_F(SmallMessageTest, ServiceChatLinesNameTheSenderOrTheSystem) {
  const struct {
    uint32_t sender;
    std::string text;
    const char* line;
  } cases[] = {
      {0, "hello", "<客>系统: hello"},
      {123, "hi", "<客>123: hi"},
      {5, "[[[FontColor=Red]]]red\x01\xB0", "<客>5: red"},  // no markup, no broken bytes
  };
  // Sender 0 prints as the system, any other as its number. In the third row the markup goes, and
  // so do the control byte 0x01 and the lone lead byte 0xB0 at the end.
  for (const auto& c : cases) {
    ASSERT_TRUE(Send(199, Bt(9) + I(c.sender) + c.text));
    ASSERT_FALSE(log.Rows.empty());
    EXPECT_EQ(log.Rows.back().Text, c.line);
    EXPECT_EQ(log.Rows.back().Kind, 7);
  }
}

TEST_F(SmallMessageTest, SectFlagBuffEndsAndInlay) {
  const struct {
    std::string payload;
    const char* notice;
    uint8_t sect;
  } sect[] = {{Bt(20) + Bt(1), "设定终身NPC门派成功", 1}, {Bt(52), "", 0},  {Bt(21), "", 1},
              {Bt(20) + Bt(2), "设定终身NPC门派失败", 1}, {Bt(20), "", 1}, {Bt(20) + Bt(3), "", 1}};
  // The rows depend on their order: 52 clears the sect to 0, 21 sets it again, and the failed or
  // unknown results of 20 must then leave it at 1. Sub-code 20 without its result byte is still
  // accepted, but silently.
  for (const auto& c : sect) {
    log.Notices.clear();
    ASSERT_TRUE(Send(190, c.payload));
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(role.LifelongNpcSect, c.sect) << c.notice;
  }
  for (int sub : {24, 25, 26, 29}) {
    // Set again for each sub-code, so each of the four has to clear it by itself.
    skill.DoubleProficiency = 3;
    ASSERT_TRUE(Send(190, Bt(sub)));
    EXPECT_EQ(skill.DoubleProficiency, 0);
    EXPECT_EQ(LastNotice(), "你的熟练度加倍加成状态 已经结束了");
  }
  skill.KeepFedSatiety = skill.KeepFedWater = 1;
  ASSERT_TRUE(Send(190, Bt(27)));
  EXPECT_EQ(LastNotice(), "法国面包饱食度时效已过");
  EXPECT_EQ(skill.KeepFedSatiety, 0);
  ASSERT_TRUE(Send(190, Bt(28)));
  EXPECT_EQ(LastNotice(), "矿泉水饮水度时效已过");
  EXPECT_EQ(skill.KeepFedWater, 0);
  ASSERT_TRUE(Send(190, Bt(50) + W(11001) + W(3) + Bt(60)));
  EXPECT_EQ(Count(11001), 1);
  EXPECT_EQ(LastNotice(), "武防镶嵌成功");
  EXPECT_FALSE(Send(190, Bt(50) + W(11001)));
}

TEST_F(SmallMessageTest, FishTrainingIsToldOnlyWhenItRises) {
  OwnShark.SetTraining(100);
  TWyl_SharkMenu::Open();
  const struct {
    int sub;
    uint16_t training;
    const char* notice;
    size_t dayByte;
  } cases[] = {{15, 130, "训练度上升30", 32}, {19, 130, "", 33}, {15, 20, "", 32}, {19, 65535, "训练度上升65515", 33}};
  // Each row is compared with the training the row before it stored: 130 - 100 = 30, then no
  // change, then a silent fall to 20, then 65535 - 20 = 65515.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.training);
    log.Notices.clear();
    ASSERT_TRUE(Send(172, Bt(c.sub) + W(c.training) + Bt(4) + Bt(6)));
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(OwnShark.Training(), c.training);
    EXPECT_EQ(OwnShark.Bytes[c.dayByte], 4) << "stored even without a rise";
    EXPECT_EQ(SharkMenu->ValueTexts[TWyl_SharkMenu::Training], std::to_string(c.training));
    EXPECT_EQ(SharkMenu->ValueTexts[TWyl_SharkMenu::Points], "6");
  }
  ASSERT_TRUE(Send(172, Bt(22) + Bt(1) + Bt(2) + Bt(3) + Bt(4) + Bt(5)));
  EXPECT_EQ(SharkMenu->ValueTexts[TWyl_SharkMenu::Strength], "1");
  EXPECT_EQ(SharkMenu->ValueTexts[TWyl_SharkMenu::Points], "5");
  ASSERT_TRUE(Send(172, Bt(16) + Bt(44)));
  EXPECT_EQ(SharkMenu->ValueTexts[TWyl_SharkMenu::Fullness], "44");
  ASSERT_TRUE(Send(172, Bt(17)));
  EXPECT_FALSE(SharkMenu->Visible) << "the fish gone: the menu closes";
  EXPECT_EQ(OwnShark.Training(), 0);
}

TEST_F(SmallMessageTest, RaceRoomsRaceAndSingleValues) {
  ASSERT_TRUE(Send(172, Bt(23) + W(0)));
  ASSERT_NE(SharkRaceMenu, nullptr);
  EXPECT_TRUE(SharkRaceMenu->Visible) << "the hall shows its (empty) list";
  ASSERT_TRUE(Send(172, Bt(31) + "lost")) << "no race runs: dropped";
  ASSERT_TRUE(Send(172, Bt(28) + Bt(1) + Bt(2) + Bt(3)));
  EXPECT_FALSE(SharkRaceMenu->Visible) << "the hall closes for the race";
  EXPECT_EQ(SharkRaceMenu->RoomLeft, 1) << "without its leave request";
  EXPECT_EQ(scene.ActivityNumber, 59);
  auto* race = dynamic_cast<TWyl_SharkRace*>(scene.ActivityGame.get());
  ASSERT_NE(race, nullptr);
  ASSERT_TRUE(Send(172, Bt(33)));
  EXPECT_EQ(race->Phase, 4) << "the race takes its messages";
  ASSERT_TRUE(Send(172, Bt(23) + W(0))) << "room messages wait while the race runs";
  EXPECT_FALSE(SharkRaceMenu->Visible);
  // Ends the running race first, because room messages are held back while it lasts.
  scene.AbortActivity();
  ASSERT_TRUE(Send(172, Bt(50) + I(900)));
  EXPECT_EQ(role.RaceStakeBalance, 900);
  ASSERT_TRUE(Send(172, Bt(52) + W(1) + W(2) + W(3)));
  EXPECT_EQ(stage.FishValues, (std::array<uint16_t, 3>{1, 2, 3}));
  ASSERT_TRUE(Send(172, Bt(53) + W(40001) + W(1) + Bt(0)));
  EXPECT_EQ(Count(40001), 1);
}

TEST_F(SmallMessageTest, BattleStartHooks) {
  role.PageBoyFlag = 1;
  stage.StopWorkForBattle();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(55) + Bt(2)});
  EXPECT_EQ(role.PageBoyFlag, 0);
  // The first call cleared the flag, so this one has nothing to stop. Drain above already took the
  // first request.
  stage.StopWorkForBattle();
  EXPECT_TRUE(Drain().empty()) << "no page boy, no request";
  stage.CloseWindowsForBattle();
  EXPECT_TRUE(log.Notices.empty()) << "no auction open: no auction notice";
  EXPECT_EQ(stage.AuctionInterrupted, 0);
  // The robbery mark only marks a running fight.
  stage.MarkEscortRobbery();
  // The mark set before the fight is not remembered: the new fight starts with 0.
  StartFight(1);
  EXPECT_EQ(CurrentFight->RobberyMark, 0);
  stage.MarkEscortRobbery();
  EXPECT_EQ(CurrentFight->RobberyMark, 1);
}

TEST_F(SmallMessageTest, FlagCardAndEventHelpers) {
  stage.EventFlags = {0x01, 0x02, 0, 0, 0xFF};
  const struct {
    int n;
    bool set;
  } flags[] = {{8, true}, {9, true}, {1, false}, {10, false}, {0, false}, {41, false}, {40, true}, {-3, false}};
  // The results fit byte (n - 1) / 8 and bit n % 8: 8 reads bit 0 of byte 0, 9 reads bit 1 of byte
  // 1, 40 reads bit 0 of byte 4. Zero, negative numbers and 41, past the five bytes, read as not
  // set.
  for (const auto& f : flags) EXPECT_EQ(stage.IsEventFlagSet(f.n), f.set) << f.n;
  stage.CardFlags[799] = 0x01;
  EXPECT_TRUE(stage.IsCardOwned(6400));
  EXPECT_FALSE(stage.IsCardOwned(6401));
  stage.CardSetFlags[0] = 0x02;
  EXPECT_TRUE(stage.IsCardSetClaimed(1));
  EXPECT_FALSE(stage.IsCardSetClaimed(401));
  stage.CardRewards[2] = {7, 200};
  stage.CardRewards[4] = {7, 400};
  // The search goes by kind from the front, so slot 2 wins over slot 4. A kind that is not there
  // gives a zero entry, not an error.
  EXPECT_EQ(stage.FindCardReward(7).Value, 200) << "the first of two";
  EXPECT_EQ(stage.FindCardReward(9).Kind, 0);
  EXPECT_EQ(stage.FindCardReward(9).Value, 0);
  stage.EventIds = {5, 6};
  EXPECT_TRUE(stage.IsInEventIds(6));
  EXPECT_FALSE(stage.IsInEventIds(7));
}

TEST_F(SmallMessageTest, NamesAreShortenedAtCharacterBoundaries) {
  const struct {
    std::string name;
    bool shorter;
    std::string cut;
  } cases[] = {{"abcdef", false, "abcdef"}, {"abcdef", true, "abcde"}, {"abc", true, "abc"},
               {"\xC4\xE3\xBA\xC3\xCA\xC0", true, "\xC4\xE3\xBA\xC3"},  // three characters, 5 bytes: two
               {"a\xC4\xE3\xBA\xC3\xCA\xC0", false, "a\xC4\xE3\xBA\xC3"}};
  // The limit is 6 bytes, or 5 when shorter. A cut never splits a two-byte character: "a" plus
  // three characters is 7 bytes, and 6 would halve the third, so 5 remain.
  for (const auto& c : cases) EXPECT_EQ(Tgk_StageCtrl::ShortenName(c.name, c.shorter), c.cut) << c.name;
}

TEST_F(SmallMessageTest, ASparAnswerOnANoSparringMapRefuses) {
  const struct {
    uint16_t map;
    bool ok;
    int answer;
  } cases[] = {{100, true, 1}, {100, false, 2}, {4103, true, 2}, {6461, true, 2}};
  // Answer 1 accepts and 2 refuses. On maps 4103 and 6461 a yes from the player still goes out as
  // 2.
  for (const auto& c : cases) {
    scene.MapNumber = c.map;
    OnDuelInviteAnswer(nullptr, c.ok, kFriendId);
    EXPECT_EQ(Drain(), std::vector<std::string>{Bt(193) + Bt(7) + Bt(2) + I(kFriendId) + Bt(c.answer)}) << c.map;
  }
}

}  // namespace
