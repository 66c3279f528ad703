// Cases for the contest-event messages of type 169: holy beasts, the
// ranking and its answers, role values, rewards, event and card commands,
// the storage box and the one-line commands.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/events/dov_lotto2.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "games/lotto/lotto_prize.h"
#include "games/shark_record.h"
#include "games/lotto/lotto_purchase.h"
#include "stage/gk_gameset.h"
#include "res/frame_now.h"
#include "service_message_fixture.h"
#include "ui/b_listbox.h"
#include "ui/choice_popup.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_form.h"
#include "ui/mir_textinputform.h"
#include "windows/org_name_entry.h"
#include "windows/vy_purelistform.h"

namespace {

class EventMessageCases : public ServiceMessageTest {
 protected:
  EventMessageCases() {
    OptionListForm = &list;
    PendingChoicePopup = {};
  }
  ~EventMessageCases() override {
    OptionListForm = nullptr;
    PendingChoicePopup = {};
  }
  bool Send169(int sub, const std::string& body = {}) { return Send(169, Bt(sub) + body); }
  // Copies the eight bytes of the value in the host's own order, as memcpy leaves them; the zero
  // bytes inside are kept because the string has its length from the start.
  static std::string Dbl(double v) {
    std::string s(8, '\0');
    std::memcpy(s.data(), &v, 8);
    return s;
  }
  TMir_Form list;
};

// ---- holy beasts -------------------------------------------------------------------------

TEST_F(EventMessageCases, HolyBeastFigureFollowsSlotLevelAndGrowth) {
  // Slots 1 to 5 have a figure each at level 0; from level 1 the rows fit 44000 + (slot - 1) * 15
  // + (level - 1) * 5 + growth, so slot 5, level 3, growth 2 gives 44000 + 60 + 10 + 2 = 44072.
  // Slots 6 to 8 ignore the level and step by 3 for every two growths: slot 7 with growth 2 is
  // 41392 + 3 = 41395.
  const struct {
    uint8_t slot, level, growth;
    int32_t figure;
  } cases[] = {
      {1, 0, 0, 41051}, {2, 0, 3, 41053}, {3, 0, 0, 41054}, {4, 0, 0, 41056}, {5, 0, 0, 41052},
      {6, 0, 0, 41391}, {7, 0, 0, 41392}, {8, 0, 0, 41393}, {1, 1, 0, 44000}, {5, 3, 2, 44072},
      {3, 2, 1, 44036}, {6, 1, 0, 41391}, {6, 1, 1, 41391}, {7, 1, 2, 41395}, {8, 2, 3, 41396},
      {6, 3, 4, 41397}, {8, 1, 5, 41399},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << int(c.slot) << " level " << int(c.level) << " growth " << int(c.growth));
    ASSERT_TRUE(Send169(51, Bt(c.slot) + Bt(c.level) + Bt(c.growth)));
    EXPECT_EQ(stage.HolyBeastTable[c.slot].SpriteId, c.figure);
  }
  // Growth above 5 on slots 6..8 keeps the figure it had.
  ASSERT_TRUE(Send169(51, Bt(6) + Bt(1) + Bt(2)));
  ASSERT_EQ(stage.HolyBeastTable[6].SpriteId, 41394);
  ASSERT_TRUE(Send169(51, Bt(6) + Bt(1) + Bt(6)));
  EXPECT_EQ(stage.HolyBeastTable[6].SpriteId, 41394);
}

TEST_F(EventMessageCases, SkillMasterRefusalNamesTheMaster) {
  const struct {
    uint8_t n;
    const char* notice;
  } cases[] = {{0, "『伐木』技能师,条件或所携物品不符"}, {4, "『猎人』技能师,条件或所携物品不符"},
               {10, "『厨师』技能师,条件或所携物品不符"}};
  for (const auto& c : cases) {
    log.Notices.clear();
    ASSERT_TRUE(Send169(52, Bt(c.n)));
    ASSERT_EQ(log.Notices.size(), 1u) << int(c.n);
    EXPECT_EQ(log.Notices[0].Text, c.notice);
    EXPECT_EQ(log.Notices[0].Kind, 2);
  }
}

TEST_F(EventMessageCases, FeedingStoresTheTotalOnHeadquartersMapsOnly) {
  // Two runs of maps share the slots: 9601 to 9605 count from 1 to 5, and from 9606 the count
  // starts again, so 9606 is slot 1 and 9613 is slot 8. 9600 and 9614 lie just outside.
  const struct {
    int32_t map, slot;  // slot 0: no headquarters map
  } cases[] = {{9601, 1}, {9605, 5}, {9606, 1}, {9613, 8}, {9600, 0}, {9614, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    stage.HolyBeastTable = {};
    Own().MapNumber = c.map;
    log.Notices.clear();
    ASSERT_TRUE(Send169(53, I(7) + I(321)));
    EXPECT_EQ(stage.LastFeedValue, 7);
    EXPECT_TRUE(log.Notices.empty());  // 53 is silent
    // Looks at all eight slots, so a total written to a wrong slot is seen as well as a missing
    // one.
    for (int s = 1; s <= 8; ++s) {
      EXPECT_EQ(stage.HolyBeastTable[s].FeedValue, s == c.slot ? 321 : 0) << s;
    }
  }
  // Sub-code 54 carries the same two values as 53 but also tells them; map 9602 leads to slot 2.
  Own().MapNumber = 9602;
  log.Notices.clear();
  ASSERT_TRUE(Send169(54, I(5) + I(80)));
  ASSERT_EQ(log.Notices.size(), 2u);
  EXPECT_EQ(log.Notices[0].Text, "此次贡献喂养值:5");
  EXPECT_EQ(log.Notices[1].Text, "圣兽累计喂养值:80");
  EXPECT_EQ(log.Notices[0].Kind, 2);
  EXPECT_EQ(log.Notices[1].Kind, 2);
  EXPECT_EQ(stage.HolyBeastTable[2].FeedValue, 80);
}

// ---- organisation ranking ----------------------------------------------------------------

TEST_F(EventMessageCases, RankingListLayout) {
  // The table is empty and the ids are 0, so the names appear as "-". The three pairs of id and
  // value fill the first three rows, and a fourth row follows them.
  Tgk_OrgManager orgs;
  OrgTable = &orgs;
  ASSERT_TRUE(Send169(215, Bt(1) + I(0) + I(500) + I(0) + I(400) + I(0) + I(300) + I(42)));
  EXPECT_EQ(list.Left, 280);
  EXPECT_EQ(list.Top, 150);
  EXPECT_EQ(list.Width, 217);
  EXPECT_EQ(list.Height, 353);
  EXPECT_EQ(list.PictureKey, "amuse21");
  EXPECT_EQ(list.Header1, "   名次      举荐值  组织名称");
  EXPECT_EQ(list.Header1Color, 0xF800);
  EXPECT_EQ(list.CaptionColor, 31);
  EXPECT_TRUE(list.BigCaption);
  EXPECT_EQ(list.RowColor, 2113);
  EXPECT_EQ(list.RowLeft, 20);
  EXPECT_EQ(list.Header1Left, 20);
  EXPECT_EQ(list.Mode, 1);
  ASSERT_EQ(list.Rows.size(), 4u);
  EXPECT_EQ(list.Rows[0], "   1         500     -");
  EXPECT_EQ(list.Rows[2], "   3         300     -");
  OrgTable = nullptr;
}

TEST_F(EventMessageCases, RankingAnswersByKindAndResult) {
  // The first byte picks the kind of answer and the second the result within it; only the row of
  // kind 2 with result 1 carries a further byte, the 37 shown in its text. Kinds 0 and 1 of the
  // same sub-code set fight scores and fill the ranking list instead.
  const struct {
    std::string body;
    const char* notice;
  } cases[] = {
      {Bt(2) + Bt(0), "没有组织不能使用"},
      {Bt(2) + Bt(1) + Bt(37), "使用成功，当前组织举荐值为：37"},
      {Bt(2) + Bt(2), "不是投票时间"},
      {Bt(3) + Bt(0), "不是排名前三的组织"},
      {Bt(3) + Bt(1), "天下第一帮活动尚未开启"},
      {Bt(3) + Bt(2), "天下第一帮开始时间未到"},
      {Bt(3) + Bt(3), "实战经验不足"},
      {Bt(3) + Bt(5), "不能组队"},
      {Bt(3) + Bt(6), "没有组织"},
      {Bt(3) + Bt(7), "不能参加战斗"},
      {Bt(3) + Bt(8), "没有帮派参与，活动结束"},
      {Bt(3) + Bt(9), "参战时间已过"},
      {Bt(3) + Bt(10), "参战失败！"},
      {Bt(4) + Bt(0), "战斗还有10分钟结束"},
      {Bt(4) + Bt(1), "战斗还有5分钟结束"},
      {Bt(4) + Bt(2), "战斗结束，接下来发送获胜组织的奖励"},
  };
  for (const auto& c : cases) {
    log.Notices.clear();
    ASSERT_TRUE(Send169(215, c.body)) << c.notice;
    EXPECT_EQ(LastNotice(), c.notice);
  }
}

// ---- role values -------------------------------------------------------------------------

TEST_F(EventMessageCases, RoleValuesStoreTheirFields) {
  ASSERT_TRUE(Send169(59, W(1234)));
  EXPECT_EQ(role.ContestValue, 1234);
  // 100000 and 70000 do not fit in 16 bits, so a field cut to a word would be noticed. In the same
  // way 65535 below would turn negative in a signed word.
  ASSERT_TRUE(Send169(150, I(100000) + Bt(9) + I(70000)));
  EXPECT_EQ(role.EventTriple.A, 100000);
  EXPECT_EQ(role.EventTriple.B, 9);
  EXPECT_EQ(role.EventTriple.C, 70000);
  ASSERT_TRUE(Send169(192, W(65535)));
  EXPECT_EQ(role.EventValue2, 65535);
  ASSERT_TRUE(Send169(204, W(321)));
  EXPECT_EQ(role.EventEntries[0].Value, 321);
  ASSERT_TRUE(Send169(94, W(11) + W(22) + Bt(3)));
  EXPECT_EQ(role.EventRecord.A, 11);
  EXPECT_EQ(role.EventRecord.B, 22);
  // Two entries in one message; 65535 still fits.
  ASSERT_TRUE(Send169(214, Bt(2) + Bt(1) + I(65535) + W(1) + "x" + Bt(5) + I(0) + W(2) + "yz"));
  EXPECT_EQ(role.EventEntries[1].Value, 65535);
  EXPECT_EQ(role.EventEntries[1].Text, "x");
  EXPECT_EQ(role.EventEntries[5].Text, "yz");
}

TEST_F(EventMessageCases, RemainingTimeWritesEachNonZeroPart) {
  // One unit is 5.1 seconds, and the product is rounded before it is split. 17647 * 5.1 = 89999.7
  // becomes 90000, which is one day and one hour with the zero minutes and seconds left out;
  // cutting the fraction would have given 59 minutes and 59 seconds in place of the hour.
  const struct {
    uint32_t v;
    const char* notice;
  } cases[] = {
      {17659, "剩余有效时间 1天1小时1分1秒"},  // 90060.9 s
      {17647, "剩余有效时间 1天1小时"},        // 89999.7 s
      {12, "剩余有效时间 1分1秒"},             // 61.2 s
      {1, "剩余有效时间 5秒"},                 // 5.1 s
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Send169(206, I(c.v)));
    EXPECT_EQ(LastNotice(), c.notice) << c.v;
  }
}

// ---- rewards, event and card commands ----------------------------------------------------

TEST_F(EventMessageCases, RewardWithBankMoneyAndSeveralItems) {
  // Two amounts come first, the cash and the bank money, then item records of a word id and a byte
  // count up to the end of the body.
  ASSERT_TRUE(Send169(44, I(500) + I(30) + W(40001) + Bt(2) + W(11001) + Bt(1)));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"获得奖励金: 500", "钱庄获得奖励金: 30", "获得: 药X2个", "获得: 长剑X1个"}));
}

TEST_F(EventMessageCases, FlagBitMaskAndFlagEdges) {
  // The mask for setting has the one bit, to be joined with OR; the mask for clearing has all the
  // others, to be joined with AND. Bit 7 gives 128 and 255 - 128 = 127.
  EXPECT_EQ(Tgk_StageCtrl::FlagBitMask(true, 0), 1);
  EXPECT_EQ(Tgk_StageCtrl::FlagBitMask(true, 7), 128);
  EXPECT_EQ(Tgk_StageCtrl::FlagBitMask(false, 0), 254);
  EXPECT_EQ(Tgk_StageCtrl::FlagBitMask(false, 7), 127);
  // Flags count from 1: flag n lies in byte (n - 1) / 8 at bit n % 8, so a multiple of 8 is bit 0
  // of its group and not the top bit. Flag 40 is byte 39 / 8 = 4, bit 0.
  stage.SetEventFlag(40, true);  // byte 4, bit 0
  EXPECT_EQ(stage.EventFlags[4], 1);
  EXPECT_TRUE(stage.IsEventFlagSet(40));
  stage.SetEventFlag(1, true);  // byte 0, bit 1
  EXPECT_EQ(stage.EventFlags[0], 2);
  // Flag 41 would need byte 40 / 8 = 5, past the five bytes, so the array must stay as it was.
  stage.SetEventFlag(41, true);
  EXPECT_EQ(stage.EventFlags, (std::array<uint8_t, 5>{2, 0, 0, 0, 1}));
  // Card sets use the same numbering over 50 bytes: set 400 is byte 399 / 8 = 49, bit 0, and 401
  // falls past the end and is dropped.
  stage.SetCardSetClaimed(400, true);
  EXPECT_EQ(stage.CardSetFlags[49], 1);
  stage.SetCardSetClaimed(401, true);
  stage.SetCardOwned(6401, true);
  EXPECT_EQ(stage.CardSetFlags[49], 1);
  EXPECT_TRUE(stage.IsCardSetClaimed(400));
  stage.SetCardSetClaimed(400, false);
  EXPECT_FALSE(stage.IsCardSetClaimed(400));
}

TEST_F(EventMessageCases, EventCommandsTakeTheirBytesAndOpenTheirList) {
  ASSERT_TRUE(Send169(151, Bt(46) + std::string("\x01\x02\x03\x04\x05", 5)));
  EXPECT_EQ(stage.EventFlags, (std::array<uint8_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(PendingChoicePopup.Kind, 46);

  std::string rewards;
  // Five groups of a byte and a word with values that differ in each group, so a shifted read
  // shows. The groups are stored from index 1.
  for (int g = 1; g <= 5; ++g) rewards += Bt(g * 10) + W(g * 100);
  ASSERT_TRUE(Send169(151, Bt(48) + rewards));
  for (int g = 1; g <= 5; ++g) {
    EXPECT_EQ(stage.CardRewards[g].Kind, g * 10) << g;
    EXPECT_EQ(stage.CardRewards[g].Value, g * 100) << g;
  }
  EXPECT_EQ(PendingChoicePopup.Kind, 48);

  std::string sets(50, '\0');
  // The lowest bit of the first byte belongs to set 8, not set 1, because multiples of 8 sit at
  // bit 0.
  sets[0] = 1;
  ASSERT_TRUE(Send169(151, Bt(54) + sets));
  EXPECT_TRUE(stage.IsCardSetClaimed(8));
  // Kind 55 changes a single set, where 54 brings all 50 bytes: set 9 is byte 1, bit 1, hence the
  // value 2.
  ASSERT_TRUE(Send169(151, Bt(55) + W(9) + Bt(1)));
  EXPECT_EQ(stage.CardSetFlags[1], 2);
  EXPECT_EQ(PendingChoicePopup.Kind, 55);
  ASSERT_TRUE(Send169(151, Bt(57) + std::string("ABCDEFG")));
  EXPECT_EQ(stage.CardExtra, (std::array<uint8_t, 7>{'A', 'B', 'C', 'D', 'E', 'F', 'G'}));

  // The clock is fixed at a known value because the message's arrival time is stored next to the
  // server's clock.
  FrameNow = 123456;
  ASSERT_TRUE(Send169(151, Bt(60) + Dbl(45000.5)));
  EXPECT_EQ(ServerClock, 45000.5);
  EXPECT_EQ(ServerClockTick, 123456u);
  EXPECT_EQ(PendingChoicePopup.Kind, 60);

  // 49 with an entry outside 1..5 ends without the list.
  PendingChoicePopup = {};
  // The popup was cleared just above, so Kind 0 afterwards shows that the refused entry 6 did not
  // open a list. Entry 5, the highest index allowed, is stored and opens it.
  ASSERT_TRUE(Send169(151, Bt(49) + Bt(6) + Bt(1) + W(2)));
  EXPECT_EQ(PendingChoicePopup.Kind, 0);
  ASSERT_TRUE(Send169(151, Bt(49) + Bt(5) + Bt(7) + W(8)));
  EXPECT_EQ(stage.CardRewards[5].Kind, 7);
  EXPECT_EQ(stage.CardRewards[5].Value, 8);
  EXPECT_EQ(PendingChoicePopup.Kind, 49);
  // 45 with entry 0 stores nothing and shows no list.
  PendingChoicePopup = {};
  ASSERT_TRUE(Send169(151, Bt(45) + Bt(0) + W(9)));
  EXPECT_EQ(role.EventCounters[0], 0);
  EXPECT_EQ(PendingChoicePopup.Kind, 0);
  ASSERT_TRUE(Send169(151));  // an empty body is kind 0
}

TEST_F(EventMessageCases, EventCommandAnswersNotice) {
  // The popup is expected in every row, with or without a notice. The result that speaks differs
  // by kind: 1 for kind 50, 0 for kinds 56 and 59.
  const struct {
    uint8_t kind, result;
    const char* notice;  // empty: none
  } cases[] = {{50, 1, "你已经拿过了!!"}, {50, 0, ""}, {56, 0, "领取成功"}, {56, 1, ""}, {59, 0, "使用成功"}, {59, 2, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << "/" << int(c.result));
    log.Notices.clear();
    PendingChoicePopup = {};
    ASSERT_TRUE(Send169(151, Bt(c.kind) + Bt(c.result)));
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(PendingChoicePopup.Kind, c.kind);
  }
}

// ---- storage box ---------------------------------------------------------------------------

TEST_F(EventMessageCases, StorageListLayoutAndOrder) {
  // Equal ids keep their arrival order (told apart by their counts).
  ASSERT_TRUE(Send169(177, Bt(4) + W(20001) + W(1) + Bt(0) + W(7) + W(11001) + W(1) + Bt(0) + W(1) + W(20001) + W(2) +
                               Bt(0) + W(3)));
  ASSERT_EQ(stage.BoxContents.size(), 3u);
  EXPECT_EQ(stage.BoxContents[0].ItemId, 11001);
  EXPECT_EQ(stage.BoxContents[1].Count, 7);
  EXPECT_EQ(stage.BoxContents[2].Count, 3);
  EXPECT_EQ(stage.BoxContents[2].SlotWord, 2);
  EXPECT_EQ(list.Rows[1], "帽子                    x 7");
  ASSERT_EQ(list.RowValues.size(), 3u);
  EXPECT_EQ(list.RowValues[0], 11001);
  EXPECT_EQ(list.PictureKey, "get003");
  EXPECT_EQ(list.Left, 280);
  EXPECT_EQ(list.Top, 85);
  EXPECT_EQ(list.Width, 324);
  EXPECT_EQ(list.Height, 382);
  EXPECT_EQ(list.CaptionColor, 1397);
  EXPECT_EQ(list.Context, 4);
  EXPECT_EQ(list.CaptionTop, 23);
  EXPECT_EQ(list.Header1Top, 23);
  EXPECT_EQ(list.Header1Left, 23);
  EXPECT_EQ(list.RowColor, 0xFFFF);
  EXPECT_EQ(list.Header1Color, 0xFC00);
  EXPECT_EQ(list.Header2Color, 2016);
  EXPECT_EQ(list.Header2Top, 333);
  EXPECT_EQ(list.Header2Left, 240);
  EXPECT_EQ(list.RowLeft, 45);
  EXPECT_FALSE(list.CloseOnChoose);
  EXPECT_FALSE(list.CloseOnRightChoose);
  EXPECT_EQ(list.Mode, 2);
  list.CloseList();

  // At most 100 entries are kept.
  std::string many = Bt(1);
  // 101 entries are sent, one more than the limit; the slot word differs in each so that they are
  // separate entries.
  for (int i = 0; i < 101; ++i) many += W(40001) + W(i) + Bt(0) + W(1);
  ASSERT_TRUE(Send169(177, many));
  EXPECT_EQ(stage.BoxContents.size(), 100u);
}

TEST_F(EventMessageCases, WithdrawingPartOfAnEntryKeepsTheHeader) {
  ASSERT_TRUE(Send169(177, Bt(1) + W(40001) + W(1) + Bt(0) + W(5) + W(11001) + W(1) + Bt(0) + W(1)));
  ASSERT_EQ(list.Context3, 2);
  // The pending row counts from 1, so 2 means BoxContents[1].
  stage.PendingBoxRow = 2;  // 40001 sorts after 11001
  // Taking 2 of the 5 leaves 3 in the box, so the entry stays and the number of kinds, kept in
  // Context3 and named in the header, is still 2. The items go to the role's bag.
  ASSERT_TRUE(Send169(178, W(40001) + W(1) + Bt(0) + W(2)));
  EXPECT_EQ(Count(40001), 2);
  EXPECT_EQ(LastNotice(), "已成功提领出:药x 2");
  EXPECT_EQ(stage.BoxContents[1].Count, 3);
  EXPECT_EQ(list.Rows[1], "药                      x 3");
  EXPECT_EQ(list.Context3, 2);
  EXPECT_EQ(list.Header2, "目前已存放2种物品");
}

// ---- one-line commands --------------------------------------------------------------------

TEST_F(EventMessageCases, ChoiceListCommandsPassTheirKindAndBody) {
  // The sub-code only selects the popup's kind; what follows it is handed on unread, which the
  // control character at the end of the body helps to show.
  const struct {
    uint8_t sub;
    int kind;
  } cases[] = {{97, 1}, {114, 15}, {153, 19}, {154, 46}};
  for (const auto& c : cases) {
    PendingChoicePopup = {};
    ASSERT_TRUE(Send169(c.sub, "ab\x01")) << int(c.sub);
    EXPECT_EQ(PendingChoicePopup.Kind, c.kind) << int(c.sub);
    EXPECT_EQ(PendingChoicePopup.Data, "ab\x01") << int(c.sub);
  }
}

TEST_F(EventMessageCases, SmallCommandsOnRoleLinkAndIds) {
  // The worn place is given as 6 but stored at index 5. Taking the item off has to empty the place
  // and put the item into the bag.
  Wear(6, 11001);
  ASSERT_TRUE(Send169(120));
  EXPECT_EQ(role.WornSlots[5].ItemId, 0);
  EXPECT_EQ(Count(11001), 1);

  link.ContestServerFlag = false;
  ASSERT_TRUE(Send169(195));
  EXPECT_TRUE(link.ContestServerFlag);

  stage.EventIds.clear();
  // Ids are appended: the second message adds 4 behind the first three and does not replace them.
  ASSERT_TRUE(Send169(208, I(1) + I(2) + I(3)));
  ASSERT_TRUE(Send169(208, I(4)));
  EXPECT_EQ(stage.EventIds, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_TRUE(stage.IsInEventIds(4));
  EXPECT_FALSE(stage.IsInEventIds(5));

  ASSERT_TRUE(Send169(184, W(40001)));  // no slot machine: nothing
}


// ---- event fights --------------------------------------------------------------------------

class EventFightCases : public EventMessageCases {
 protected:
  EventFightCases() { BattleScreen = &screen; }
  ~EventFightCases() override { BattleScreen = nullptr; }
  // A fight of the kind with people slots 0..2 in use (slot 0 the own
  // character, slot 1 the known player).
  TBX_Fight& Fight(uint8_t kind) {
    StartFight(kind);
    fight->FighterLimit = 3;
    fight->PeopleHighWater = 3;
    for (int i = 0; i < 3; ++i) {
      Human& h = fight->People[i];
      h.InUse = 1;
      h.CharId = h.Number = i == 0 ? kOwnId : kFriendId + i - 1;
    }
    return *fight;
  }
  TBX screen;
};

TEST_F(EventFightCases, BattleScreenValuesNeedAFightWhereTheyAreFightOnly) {
  // Two sub-codes are compared before any fight exists: 130 must leave its flags at 0, while 200
  // stores its value all the same.
  ASSERT_TRUE(Send169(130, Bt(4) + Bt(5)));  // no fight: nothing
  EXPECT_EQ(screen.EventFlags, (std::array<uint8_t, 2>{0, 0}));
  ASSERT_TRUE(Send169(200, W(77)));  // no fight needed
  EXPECT_EQ(screen.EventValue, 77);
  Fight(3);
  ASSERT_TRUE(Send169(130, Bt(4) + Bt(5)));
  EXPECT_EQ(screen.EventFlags, (std::array<uint8_t, 2>{4, 5}));
  ASSERT_TRUE(Send169(149, Bt(0) + I(10) + I(20) + I(30)));
  EXPECT_EQ(screen.EventScores, (std::array<int32_t, 3>{10, 20, 30}));
  // Kind 0 of sub-code 215 writes the same three scores as 149, so the values from just above are
  // replaced.
  ASSERT_TRUE(Send169(215, Bt(0) + I(1) + I(2) + I(3)));
  EXPECT_EQ(screen.EventScores, (std::array<int32_t, 3>{1, 2, 3}));
  ASSERT_TRUE(Send169(152, W(900)));
  EXPECT_EQ(screen.EventNumber, 900);
}

// The leader walks the entries in order: each entry whose sum is above the
// one before it takes the lead, even when an earlier sum is higher.
TEST_F(EventFightCases, BossLeaderFollowsTheOrderedComparison) {
  TBX_Fight& f = Fight(3);
  // Damage comes in as 300, 100 and 200. 100 is not above 300, so 11 leads; 200 is above the 100
  // just before it, so 13 takes the lead although 300 is the highest sum.
  ASSERT_TRUE(Send169(132, I(11) + I(60720) + I(300)));
  ASSERT_TRUE(Send169(132, I(12) + I(60720) + I(100)));
  EXPECT_EQ(f.BossDamage[0].LeaderId, 11);
  ASSERT_TRUE(Send169(132, I(13) + I(60720) + I(200)));
  EXPECT_EQ(f.BossDamage[0].Entries[2].AttackerId, 13);
  EXPECT_EQ(f.BossDamage[0].LeaderId, 13);
  // Without a current fight the further 1000 must not be added. The fight object itself is still
  // there, so its first entry can be checked to have stayed at 300.
  CurrentFight = nullptr;
  ASSERT_TRUE(Send169(132, I(11) + I(60720) + I(1000)));  // no fight: nothing
  EXPECT_EQ(f.BossDamage[0].Entries[0].Damage, 300);
}

TEST_F(EventFightCases, CharacterMarksPassTheRoleMarkToTheFighterInKind13Only) {
  for (const uint8_t kind : {13, 3}) {
    TBX_Fight& f = Fight(kind);
    // Marks from the previous pass are removed, so the kind 3 pass starts without what kind 13
    // left.
    scene.CharacterMarks = {};
    f.RebuildFighterIndex();  // the mark goes to the combined fighter table
    role.EventMark = 55;
    ASSERT_TRUE(Send169(37, I(kFriendId) + Bt(1) + Bt(0) + Bt(0)));
    EXPECT_EQ(f.DrawTable[1].CharId, kFriendId);
    EXPECT_EQ(f.DrawTable[1].EventMark, kind == 13 ? 55 : 0) << int(kind);
    EXPECT_EQ(f.DrawTable[0].EventMark, 0);
  }
  // The own id not among the marks: the role's mark stays.
  scene.CharacterMarks = {};
  role.EventMark = 9;
  ASSERT_TRUE(Send169(38, W(77)));
  EXPECT_EQ(role.EventMark, 9);
}

TEST_F(EventFightCases, SpotListsByListNumber) {
  TBX_Fight& f = Fight(3);
  // A leftover value is placed in the first spot to show that a new list resets it.
  f.SpotLists[0][0].Value = 5;
  std::string pairs;
  // The pairs run from (1, 11) to (8, 18), so each spot is told apart by its numbers: index 7 must
  // hold B = 18.
  for (int i = 1; i <= 8; ++i) pairs += Bt(i) + Bt(i + 10);
  ASSERT_TRUE(Send169(190, Bt(0) + pairs));
  EXPECT_EQ(f.SpotLists[0][0].Value, 0);
  EXPECT_EQ(f.SpotLists[0][0].A, 1);
  EXPECT_EQ(f.SpotLists[0][7].B, 18);
  EXPECT_EQ(f.SpotLists[1][0].A, 0);
  ASSERT_TRUE(Send169(190, Bt(1) + pairs));
  EXPECT_EQ(f.SpotLists[1][3].A, 4);
  // Both lists are emptied first, so a write by the unknown list number 2 would be seen in either.
  f.SpotLists = {};
  ASSERT_TRUE(Send169(190, Bt(2) + pairs));
  EXPECT_EQ(f.SpotLists[0][0].A, 0);
  EXPECT_EQ(f.SpotLists[1][0].A, 0);
}

TEST_F(EventFightCases, MarkerTwoInAnotherFightOnlyRedraws) {
  TBX_Fight& f = Fight(3);
  // In a fight with another number the marker is not stored, yet the field is still asked to
  // redraw.
  f.BattleNumber = 1;
  f.RedrawField = 0;
  ASSERT_TRUE(Send169(202, Bt(0) + Bt(4) + Bt(5)));
  EXPECT_EQ(f.MarkerCounts[1], 0);
  EXPECT_NE(f.RedrawField, 0);
  // Removing from the middle moves the last entry into the hole.
  f.BattleNumber = 1736603;
  ASSERT_TRUE(Send169(202, Bt(0) + Bt(1) + Bt(1)));
  ASSERT_TRUE(Send169(202, Bt(0) + Bt(2) + Bt(2)));
  ASSERT_TRUE(Send169(202, Bt(0) + Bt(3) + Bt(3)));
  // Byte 1 in front removes where 0 adds. From 1, 2, 3 the first goes, the last moves into its
  // place and the order becomes 3, 2, with the third place marked unused.
  ASSERT_TRUE(Send169(202, Bt(1) + Bt(1) + Bt(1)));
  EXPECT_EQ(f.MarkerCounts[1], 2);
  EXPECT_EQ(f.MarkerLists[1][0].X, 3);
  EXPECT_EQ(f.MarkerLists[1][1].X, 2);
  EXPECT_EQ(f.MarkerLists[1][2].InUse, 0);
}

TEST_F(EventFightCases, WarGodEffectsNoticeAndStartTheirTimers) {
  TBX_Fight& f = Fight(28);
  // The timer numbers count from 1 and the array from 0. Effects without a timer have 0, which
  // matches none of the six, so all must then stay at 0.
  const struct {
    uint8_t effect;
    const char* notice;
    int timer;  // 1..6, 0 none
  } cases[] = {{1, "效果:陷阱-封穴", 0}, {5, "效果:无敌", 1}, {6, "效果:超狂暴", 2}, {7, "效果:超铁甲", 3},
               {8, "效果:双倍", 4},     {9, "效果:恢复", 0}, {11, "效果:狂暴", 5},  {12, "效果:铁甲", 6},
               {19, "效果:定身术", 0}};
  for (const auto& c : cases) {
    screen.EffectTimes = {};
    // Each effect gets a time of its own, 200005 for effect 5, so a stored time can only come from
    // this row's message.
    FrameNow = 200000 + c.effect;
    ASSERT_TRUE(Send169(207, Bt(4) + Bt(c.effect)));
    EXPECT_EQ(LastNotice(), c.notice);
    for (int t = 1; t <= 6; ++t) {
      EXPECT_EQ(screen.EffectTimes[t - 1], t == c.timer ? FrameNow : 0u) << int(c.effect) << " timer " << t;
    }
  }
  log.Notices.clear();
  // Leading byte 5 announces what the war god itself casts, in other words than byte 4. Effect 14
  // is silent there.
  ASSERT_TRUE(Send169(207, Bt(5) + Bt(15)));
  EXPECT_EQ(LastNotice(), "大战神施展加倍术");
  ASSERT_TRUE(Send169(207, Bt(5) + Bt(19)));
  EXPECT_EQ(LastNotice(), "大战神施展定身术");
  log.Notices.clear();
  ASSERT_TRUE(Send169(207, Bt(5) + Bt(14)));
  EXPECT_TRUE(log.Notices.empty());
  // The ranking marks the fighter of a ranked id.
  ASSERT_TRUE(Send169(207, Bt(1) + I(kFriendId) + W(80)));
  EXPECT_EQ(f.People[1].TopRank, 1);
  EXPECT_EQ(stage.WarGodRanks[0].Name, "friend");
}


// ---- jail, dissolution and merge ---------------------------------------------------------

class JailAndOrgCases : public ServiceMessageTest {
 protected:
  JailAndOrgCases() {
    SharedMessageBox = &box;
    handler.AddForm(&box);
    OrgTable = &orgs;
    orgs.GetByIndex(orgs.AddOrg(32))->SetName("New");
  }
  // Deferred window changes are carried out while the forms still exist. The list window is then
  // taken from the handler before it is deleted, since the handler would otherwise keep a pointer
  // to freed memory.
  ~JailAndOrgCases() override {
    FreeOrgMemberList();
    handler.ApplyDeferred();
    if (PureListWindow != nullptr) {
      handler.RemoveForm(PureListWindow);
      delete PureListWindow;
      PureListWindow = nullptr;
    }
    handler.RemoveForm(&box);
    SharedMessageBox = nullptr;
    OrgTable = nullptr;
  }
  Tgk_MessageForm box;
  Tgk_OrgManager orgs;
};

TEST_F(JailAndOrgCases, JailListMakesItsWindowAndCutsNames) {
  ASSERT_EQ(PureListWindow, nullptr);
  // The name has 20 letters and the list keeps 16 of them, up to "p".
  players.GetById(kFriendId)->SetName("abcdefghijklmnopqrst");
  ASSERT_TRUE(Send(175, Bt(1) + W(0) + I(kFriendId) + I(5)));
  ASSERT_NE(PureListWindow, nullptr);
  EXPECT_EQ(PureListWindow->Title, "狱中玩家名单");
  EXPECT_GE(handler.Forms.IndexOf(PureListWindow), 0);
  ASSERT_EQ(PureListWindow->Prisoners.size(), 1u);
  EXPECT_EQ(PureListWindow->Prisoners[0].Id, kFriendId);
  EXPECT_EQ(PureListWindow->Prisoners[0].Name, "abcdefghijklmnop");
  EXPECT_EQ(PureListWindow->Prisoners[0].ReleaseTime, 5u);
  // A negative release time ends the message.
  EXPECT_FALSE(Send(175, Bt(1) + W(0) + I(kFriendId) + I(0x80000000u)));
  // Unknown sub-codes are ignored.
  log.Notices.clear();
  Drain();
  EXPECT_TRUE(Send(175, Bt(6) + I(1) + I(2)));
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_TRUE(Drain().empty());
}

TEST_F(JailAndOrgCases, EmptyJailListWithoutAWindowStillTells) {
  ASSERT_TRUE(Send(175, Bt(1) + W(0)));
  EXPECT_EQ(LastNotice(), "目前无任何人在监狱里...");
  // Hiding the window may be deferred, so Visible is meaningful only after this call.
  handler.ApplyDeferred();
  if (PureListWindow != nullptr) {
    EXPECT_FALSE(PureListWindow->Visible);
  }
}

// Lines are exchanged by the first digit of their rank only, so a rank 10
// sorts among the rank 1 lines.
TEST_F(JailAndOrgCases, RankListOrdersByTheFirstDigit) {
  // Each record is a rank byte, a length byte and the name. Ranks 1, 10, 2 have the first digits
  // 1, 1, 2 and so stay as they came; two lines of rank 2 also keep their order and are not sorted
  // by name.
  const struct {
    std::string body;
    std::vector<std::string> lines;
  } cases[] = {
      {Bt(3) + Bt(1) + "c" + Bt(1) + Bt(1) + "a" + Bt(2) + Bt(1) + "b", {"第1位阶  a", "第2位阶  b", "第3位阶  c"}},
      {Bt(1) + Bt(1) + "a" + Bt(10) + Bt(1) + "j" + Bt(2) + Bt(1) + "b", {"第1位阶  a", "第10位阶  j", "第2位阶  b"}},
      {Bt(2) + Bt(2) + "xy" + Bt(2) + Bt(1) + "z", {"第2位阶  xy", "第2位阶  z"}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Send(173, Bt(16) + c.body));
    ASSERT_NE(OrgMemberListWindow, nullptr);
    EXPECT_EQ(OrgMemberListWindow->Lines, c.lines);
    EXPECT_EQ(OrgMemberListWindow->Left, 90);
    EXPECT_EQ(OrgMemberListWindow->Top, 60);
    EXPECT_EQ(OrgMemberListWindow->VisibleRows, 14);
  }
}

TEST_F(JailAndOrgCases, DissolutionAndMergeWithUnknownNames) {
  players.GetById(kFriendId)->OrgId = 55;
  // The notice takes the name from the message, as no table has it. The known player's
  // organisation is cleared by comparing ids, which works without the organisation being in the
  // table.
  ASSERT_TRUE(Send(133, I(424242) + W(55) + "Far"));  // master and organisation unknown
  EXPECT_EQ(LastNotice(), "解散了Far组织");
  EXPECT_EQ(players.GetById(kFriendId)->OrgId, 0);
  players.GetById(kFriendId)->OrgId = 56;
  // 32 remains and 56 is absorbed. The unknown one leaves its name blank in the notice, but its
  // member is still moved to 32.
  ASSERT_TRUE(Send(173, Bt(17) + W(32) + W(56)));  // the absorbed one is not in the table
  EXPECT_EQ(LastNotice(), "New组织合并了组织");
  EXPECT_EQ(players.GetById(kFriendId)->OrgId, 32);
  EXPECT_NE(orgs.Find(32), nullptr);
}


// ---- lotto -----------------------------------------------------------------------------------

class LottoMessageCases : public ServiceMessageTest {
 protected:
  LottoMessageCases() {
    GameSettings = &settings;
    settings.LottoAnimation = 0;
  }
  // The windows are closed and their deferred changes carried out while GameSettings still points
  // at settings, which goes away with the fixture.
  ~LottoMessageCases() override {
    FreeLottoPrizeWindows();
    FreeLottoPurchaseWindow();
    CloseLottoExchange();
    handler.ApplyDeferred();
    GameSettings = nullptr;
  }
  bool Send151(int sub, const std::string& body = {}) { return Send(151, Bt(sub) + body); }
  // Counts back from the newest line: 0 is the last one, 1 the one before. With too few lines it
  // gives an empty string, so the comparison fails without reading past the end.
  std::string LastChat(size_t back = 0) const {
    return log.RawLines.size() > back ? log.RawLines[log.RawLines.size() - 1 - back] : std::string();
  }
  // One whole claim record is 33 bytes, the kind and 32 more.
  static std::string Claim(uint8_t kind) { return Bt(kind) + std::string(32, '\0'); }
  Tgk_GameSet settings;
};

TEST_F(LottoMessageCases, AnnouncementsAndTheDrawAsLottoLines) {
  ASSERT_TRUE(Send151(37, Bt(1) + W(7)));
  ASSERT_NE(LottoPurchaseWindow, nullptr);
  EXPECT_EQ(LottoPurchaseWindow->CurrentPeriod, 7);
  ASSERT_TRUE(Send151(37, Bt(2) + W(8)));
  EXPECT_EQ(LastChat(), "乐透讯息:第8期乐透彩即将开奖");
  ASSERT_TRUE(Send151(37, Bt(3) + Bt(2) + Bt(33)));
  EXPECT_EQ(LastChat(), "第2个号码为：33");
  // The draw writes two chat lines, the heading and the numbers, which is why the heading is read
  // one line back. The seventh byte is the special number.
  ASSERT_TRUE(Send151(37, Bt(4) + W(7) + std::string("\x01\x02\x03\x04\x05\x06\x07", 7)));
  EXPECT_EQ(LastChat(1), "乐透讯息:第7期乐透彩开奖结果");
  EXPECT_EQ(LastChat(), "1,2,3,4,5,6,特别号:7");
  EXPECT_EQ(LottoPurchaseWindow->SalesClosed, 1);
  // Another flag value changes nothing.
  ASSERT_TRUE(Send151(37, Bt(5) + Bt(7)));
  EXPECT_EQ(LottoPurchaseWindow->SalesClosed, 1);
}

TEST_F(LottoMessageCases, PurchaseAnswersCountAndBalance) {
  // The number of groups and the balance are taken as the server sends them: the role's money
  // becomes 98000 without any price being subtracted here.
  ASSERT_TRUE(Send151(31, W(3) + I(98000) + std::string("\x01\x02\x03\x04\x05\x06", 6)));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"购买玩家选号成功", "您的玩家选号已有3组"}));
  EXPECT_EQ(LottoPurchaseWindow->OwnPickCount, 3);
  EXPECT_EQ(role.Money, 98000u);
  log.Notices.clear();
  const int32_t lines = LottoPurchaseWindow->GroupList->Count;
  // A group count of 0 still updates the count and the money, but adds no line to the list, whose
  // length was saved just before.
  ASSERT_TRUE(Send151(32, W(4) + I(97000) + W(0)));  // no groups
  EXPECT_EQ(Notices(), (std::vector<std::string>{"购买电脑选号成功", "您的电脑选号已有4组"}));
  EXPECT_EQ(LottoPurchaseWindow->ComputerPickCount, 4);
  EXPECT_EQ(role.Money, 97000u);
  EXPECT_EQ(LottoPurchaseWindow->GroupList->Count, lines);
}

TEST_F(LottoMessageCases, ClaimResultsByRecordKind) {
  // The records follow six bytes of head. Kind 9 has no text of its own and is told like kind 2. A
  // rest of 32 bytes is one short of a record and gives no notice.
  const struct {
    std::string records;
    std::vector<std::string> notices;
  } cases[] = {
      {Claim(1) + Claim(5), {"自选号码兑奖成功", "组合包牌兑奖成功"}},
      {Claim(2) + Claim(9) + Claim(4), {"电脑号码兑奖成功", "电脑号码兑奖成功", "聪明包牌兑奖成功"}},
      {Claim(3) + std::string(32, '\x01'), {"连碰包牌兑奖成功"}},  // the part is no record
      {std::string(32, '\x01'), {}},
  };
  for (const auto& c : cases) {
    log.Notices.clear();
    ASSERT_TRUE(Send151(39, W(0) + I(0) + c.records));
    EXPECT_EQ(Notices(), c.notices);
  }
  log.Notices.clear();
  ASSERT_TRUE(Send151(40, W(5)));
  EXPECT_EQ(Notices(), std::vector<std::string>{"第5期的奖已经兑过了"});
}

TEST_F(LottoMessageCases, PrizeCountsFillTheExchangeWindow) {
  ASSERT_EQ(LottoExchangeWindow, nullptr);
  // 70000 needs more than 16 bits, so the four counts have to be read and kept in full width.
  ASSERT_TRUE(Send151(42, I(1) + I(2) + I(3) + I(70000)));
  EXPECT_EQ(bar.LottoPrizeCounts, (std::array<uint32_t, 4>{1, 2, 3, 70000}));
  ASSERT_NE(LottoExchangeWindow, nullptr);
  EXPECT_GE(handler.Forms.IndexOf(LottoExchangeWindow), 0);
  handler.ApplyDeferred();
  EXPECT_TRUE(LottoExchangeWindow->Visible);
  // Unused sub-codes do nothing.
  log.Notices.clear();
  for (int sub : {43, 50, 13, 21, 30}) {
    EXPECT_TRUE(Send151(sub, I(1))) << sub;
  }
  EXPECT_TRUE(log.Notices.empty());
}


// ---- raised fish ---------------------------------------------------------------------------

TEST_F(EventMessageCases, FishFullnessDateNameAndRemoval) {
  // The fish record is a global that outlives the test, so it is emptied here and again at the
  // end. Some training is set to give the later removal something to clear.
  OwnShark.Clear();
  OwnShark.SetTraining(50);
  ASSERT_TRUE(Send(172, Bt(18) + Bt(77) + Dbl(46000.25)));
  EXPECT_EQ(OwnShark.Fullness(), 77);
  double when = 0;
  // The date has no accessor in use here, so it is read from the raw record, where its eight bytes
  // start at offset 54.
  std::memcpy(&when, OwnShark.Bytes.data() + 54, 8);
  EXPECT_EQ(when, 46000.25);
  // Of the 19 letters 16 are kept.
  ASSERT_TRUE(Send(172, Bt(20) + "abcdefghijklmnopqrs"));
  EXPECT_EQ(OwnShark.Name(), "abcdefghijklmnop");
  ASSERT_TRUE(Send(172, Bt(21)));
  EXPECT_EQ(OwnShark.Training(), 0);
  EXPECT_EQ(OwnShark.Fullness(), 0);
  EXPECT_EQ(OwnShark.Name(), "");
  // Ignored sub-codes.
  log.Notices.clear();
  for (int sub : {0, 41, 49, 54, 255}) {
    EXPECT_TRUE(Send(172, Bt(sub) + I(1))) << sub;
  }
  EXPECT_TRUE(log.Notices.empty());
  OwnShark.Clear();
}


// ---- worn-item hooks and stage helpers -----------------------------------------------------

TEST_F(EventFightCases, HeavyItemHalvesTheOwnRangeUntilTakenOff) {
  // The range is halved downwards but never below 1: 5 becomes 2 and 1 stays 1. As 4 and 5 both
  // become 2, doubling could not undo it, so taking the item off must bring back a saved range.
  const struct {
    int32_t range, worn;
  } cases[] = {{5, 2}, {4, 2}, {2, 1}, {1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    TBX_Fight& f = Fight(3);
    f.People[0].Range = static_cast<decltype(f.People[0].Range)>(c.range);
    stage.ApplyWornItemEffect(27173, 0, 0);
    EXPECT_EQ(f.People[0].Range, c.worn);
    stage.ApplyWornItemEffect(27173, 1, 0);
    EXPECT_EQ(f.People[0].Range, c.range);
  }
  // Other items and states change nothing.
  TBX_Fight& f = Fight(3);
  f.People[0].Range = 6;
  stage.ApplyWornItemEffect(27174, 0, 0);
  stage.ApplyWornItemEffect(27173, 2, 0);
  EXPECT_EQ(f.People[0].Range, 6);
  // Taken off outside a battle: the saved range is kept, and a later
  // take-off in a battle gives it back.
  stage.ApplyWornItemEffect(27173, 0, 0);
  EXPECT_EQ(f.People[0].Range, 3);
  CurrentFight = nullptr;
  stage.ApplyWornItemEffect(27173, 1, 0);
  TBX_Fight& next = Fight(3);
  next.People[0].Range = 4;
  stage.ApplyWornItemEffect(27173, 1, 0);
  EXPECT_EQ(next.People[0].Range, 6);
}

TEST_F(EventMessageCases, GameMasterSpecialKindsAreTheFourStaffIds) {
  // GameMasterMode is a global shared with other tests and is put back at the end.
  const uint8_t saved = GameMasterMode;
  const struct {
    uint8_t mode;
    int32_t id;
    bool special;
  } cases[] = {{1, 1050, true}, {1, 1051, true}, {1, 1052, true}, {1, 1069, true},
               {1, 1053, false}, {1, 1049, false}, {0, 1050, false}};
  for (const auto& c : cases) {
    GameMasterMode = c.mode;
    EXPECT_EQ(stage.IsGmSpecialKind(c.id), c.special) << int(c.mode) << " " << c.id;
  }
  GameMasterMode = 1;
  // With the own id set to one of the four, asking for id 0 has to be answered by looking up the
  // role's id.
  role.Id = 1069;
  EXPECT_TRUE(stage.IsGmSpecialKind(0)) << "0 is the own character";
  role.Id = kOwnId;
  GameMasterMode = saved;
}


// ---- logistics centre lists ----------------------------------------------------------------

class LogisticsCases : public EventMessageCases {
 protected:
  LogisticsCases() { AdvancedSkillState = &skills; }
  // The prompt may have been made by a message; it leaves the handler before it is deleted, and
  // the skills pointer is cleared last.
  ~LogisticsCases() override {
    if (LookupPrompt != nullptr) {
      handler.RemoveForm(LookupPrompt);
      delete LookupPrompt;
      LookupPrompt = nullptr;
    }
    handler.ApplyDeferred();
    AdvancedSkillState = nullptr;
  }
  bool Send188(int sub, const std::string& body) { return Send(188, Bt(sub) + body); }
  // A name field of fixed size: the length byte, the name and zero bytes up to 17. That leaves
  // room for 16 letters; a longer name would be cut while its length byte kept the larger number.
  static std::string Name17(const std::string& name) {
    std::string field = Bt(static_cast<int>(name.size())) + name;
    field.resize(17, '\0');
    return field;
  }
  Tqel_HighLevelSkill skills;
};

TEST_F(LogisticsCases, StorageListsShareTheirLayout) {
  // The item part is the same in all three: a count, then id, a further word and the amount.
  // Sub-code 51 puts a number and a name with its length in front of it.
  const struct {
    int sub;
    std::string body;
    const char* caption;
    bool rightChoose;
  } cases[] = {
      {46, W(1) + W(11001) + W(0) + W(3), "物流中心所有物品", false},
      {48, W(1) + W(11001) + W(0) + W(3), "请选择欲存放物品", true},
      {51, I(5) + Bt(1) + "x" + W(1) + W(11001) + W(0) + W(3), "请选择欲提领物品", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sub);
    list.CloseList();
    // The callback is cleared for each row, so one that is found afterwards was set by this row's
    // message.
    list.OnRightChoose = nullptr;
    ASSERT_TRUE(Send188(c.sub, c.body));
    EXPECT_EQ(list.Caption, c.caption);
    EXPECT_EQ(list.Left, 280);
    EXPECT_EQ(list.Top, 85);
    EXPECT_EQ(list.Width, 324);
    EXPECT_EQ(list.Height, 382);
    EXPECT_EQ(list.PictureKey, "get003");
    EXPECT_TRUE(list.BigCaption);
    EXPECT_EQ(list.CaptionColor, 1397);
    EXPECT_EQ(list.CaptionTop, 18);
    EXPECT_EQ(list.RowColor, 0xFFFF);
    EXPECT_EQ(list.RowLeft, 45);
    EXPECT_EQ(list.Mode, 2);
    ASSERT_EQ(list.Rows.size(), 1u);
    EXPECT_EQ(list.Rows[0], "长剑                    x 3");
    EXPECT_EQ(list.RowValues, std::vector<int32_t>{11001});
    EXPECT_EQ(static_cast<bool>(list.OnRightChoose), c.rightChoose);
    if (c.rightChoose) {
      EXPECT_FALSE(list.CloseOnRightChoose);
    }
  }
}

TEST_F(LogisticsCases, AuthoriserAndPermitListLayouts) {
  ASSERT_TRUE(Send188(50, W(2) + Name17("ann") + Name17("bo")));
  EXPECT_EQ(list.Left, 280);
  EXPECT_EQ(list.Top, 140);
  EXPECT_EQ(list.PictureKey, "cwugon2");
  EXPECT_EQ(list.CaptionColor, 2113);
  EXPECT_EQ(list.CaptionTop, 42);
  EXPECT_EQ(list.RowColor, 31);
  EXPECT_EQ(list.Mode, 2);
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"ann", "bo"}));
  EXPECT_TRUE(static_cast<bool>(list.OnChoose));
  list.CloseList();

  // PermitAction, set before the message, decides what the same sub-code 53 does: with 0 it shows
  // the names in a list filled up to five rows, with 2 it opens the prompt for withdrawing a
  // permit.
  skills.PermitAction = 0;
  ASSERT_TRUE(Send188(53, Bt(1) + "a" + Bt(2) + "bc"));
  EXPECT_EQ(list.Caption, "授权名单");
  EXPECT_EQ(list.Left, 300);
  EXPECT_EQ(list.Top, 200);
  EXPECT_EQ(list.Width, 195);
  EXPECT_EQ(list.Height, 194);
  EXPECT_EQ(list.PictureKey, "add001");
  EXPECT_EQ(list.CaptionColor, 1397);
  EXPECT_TRUE(list.BigCaption);
  EXPECT_EQ(list.CaptionTop, 22);
  EXPECT_EQ(list.RowColor, 31);
  EXPECT_EQ(list.RowLeft, 15);
  EXPECT_EQ(list.Mode, 1);
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"a", "bc", "", "", ""}));
  list.CloseList();

  skills.PermitAction = 2;
  ASSERT_TRUE(Send188(53, Bt(1) + "a"));
  ASSERT_NE(LookupPrompt, nullptr);
  EXPECT_EQ(LookupPrompt->Prompt, "请输入对方姓名(取消授权)");
}


// ---- defence pills and the fort refusal ---------------------------------------------------

class TimedPillCases : public LogisticsCases {};

TEST_F(TimedPillCases, DefencePillsTellAndMoveTheirTotalsByTwoHundredEachMessage) {
  const struct {
    uint8_t pill;
    const char* on;
    const char* off;
    // A pointer to member lets one loop check a different total in each row; null marks pill 4,
    // which is told but has no total to compare.
    int32_t Tqel_HighLevelSkill::*total;  // null: no total
  } cases[] = {
      {1, "烈日丹药效开始 日防加200", "烈日丹药效结束", &Tqel_HighLevelSkill::SunDefence},
      {2, "月痕丹药效开始 月防加200", "月痕丹药效结束", &Tqel_HighLevelSkill::MoonDefence},
      {3, "星梦丹药效开始 星防加200", "星梦丹药效结束", &Tqel_HighLevelSkill::StarDefence},
      {4, "寒冰丹药效开始 冰防加200", "寒冰丹药效结束", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.pill));
    log.Notices.clear();
    ASSERT_TRUE(Send188(91, Bt(c.pill) + Bt(1)));
    EXPECT_EQ(Notices(), std::vector<std::string>{c.on});
    if (c.total != nullptr) {
      EXPECT_EQ(skills.*c.total, 200);
    }
    // The total moves with each message and does not look at the state before: on, on and off give
    // 200, 400 and 200.
    ASSERT_TRUE(Send188(91, Bt(c.pill) + Bt(1)));  // a repeated switch-on adds again
    if (c.total != nullptr) {
      EXPECT_EQ(skills.*c.total, 400);
    }
    log.Notices.clear();
    ASSERT_TRUE(Send188(91, Bt(c.pill) + Bt(7)));  // any value but 1 is off
    EXPECT_EQ(Notices(), std::vector<std::string>{c.off});
    if (c.total != nullptr) {
      EXPECT_EQ(skills.*c.total, 200);
    }
  }
  // Pill numbers outside 1..4 change nothing.
  log.Notices.clear();
  // SunDefence still has the 200 left by the first row, so a change by pill 0 or 5 would be seen
  // in it.
  for (uint8_t pill : {0, 5}) {
    Send188(91, Bt(pill) + Bt(1));
  }
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_EQ(skills.SunDefence, 200);
}

TEST_F(TimedPillCases, FortRefusalIsToldOnlyForResultTwo) {
  log.Notices.clear();
  Send188(87, Bt(1));
  EXPECT_TRUE(log.Notices.empty());
  Send188(87, Bt(2));  // told before the own ship is needed
  EXPECT_EQ(Notices(), std::vector<std::string>{"距离太远或碉堡空间已满无法进入"});
}


// ---- faction merge questions -----------------------------------------------------------------

class FactionMergeCases : public JailAndOrgCases {
 protected:
  FactionMergeCases() {
    SharedConfirmBox = &confirm;
    handler.AddForm(&confirm);
    GameSettings = &settings;
    settings.SpecialOptions[Tgk_GameSet::FactionMergeOption] = 1;
    FactionTable = &factions;
  }
  // The deferred changes are applied before the confirm box leaves the handler, as the box is a
  // member and ends with the fixture.
  ~FactionMergeCases() override {
    FactionTable = nullptr;
    GameSettings = nullptr;
    handler.ApplyDeferred();
    handler.RemoveForm(&confirm);
    SharedConfirmBox = nullptr;
  }
  Tgk_OKCancelForm confirm;
  Tgk_GameSet settings;
  Tgk_FactionManager factions;
};

TEST_F(FactionMergeCases, InvitationAsksForKnownInvitersOnly) {
  // An unknown inviter and a negative id both leave the question empty, but the first message is
  // accepted and the second is refused with false.
  ASSERT_TRUE(Send(188, Bt(67) + I(424242)));  // not a known player
  EXPECT_EQ(confirm.Question, "");
  EXPECT_FALSE(Send(188, Bt(67) + I(0x80000000u)));  // a negative id ends
  EXPECT_EQ(confirm.Question, "");
  ASSERT_TRUE(Send(188, Bt(67) + I(kFriendId)));
  EXPECT_EQ(confirm.Question, "friend邀你合并门派");
  EXPECT_EQ(confirm.AnswerTag, 0);
}

}  // namespace
