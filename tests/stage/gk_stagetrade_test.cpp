// The safe-trade messages as the stage machine takes them, and the small
// routed messages: event answers and the family 185.
#include <gtest/gtest.h>

#include "chars/gk_player.h"
#include "features/housing/vrn_playertradehandle.h"
#include "requests/msg_sender_fixture.h"
#include "res/item_table.h"
#include "ui/gk_okcancelform.h"
#include "windows/wyl_inlay.h"
#include "world/map/tev_eventpack.h"

namespace {

class TradeMessageTest : public MsgSenderTest {
 protected:
  static constexpr int32_t kOwn = 7, kPartner = 70001;
  static constexpr uint16_t kPill = 40001;
  TradeMessageTest() {
    saved_ = ItemTable[1];
    ItemTable[1] = ItemRecord{};
    ItemTable[1].SetId(kPill);
    ItemTable[1].SetKind(21);
    ItemTable[1].SetName("pill");
    ItemIdIndex[kPill] = 1;
    roster.AddMan(kOwn);
    roster.OwnCharacter().SetName("me");
    role.Id = kOwn;
    role.Money = 1000;
    players.GetByIndex(players.AddPlayer(kPartner))->SetName("partner");
    PlayerRoster = &players;
    SharedConfirmBox = &confirm;
  }
  ~TradeMessageTest() override {
    ClosePlayerTrade();
    InlayWindow = nullptr;
    SharedConfirmBox = nullptr;
    PlayerRoster = nullptr;
    ItemIdIndex[kPill] = 0;
    ItemTable[1] = saved_;
  }
  void Send(uint8_t type, const std::string& payload) { stage.DispatchMessage(type, payload); }
  void Open() { Send(31, I(kPartner) + I(kOwn)); }
  static std::string Item(int32_t party, uint8_t kind, uint16_t key, uint8_t a = 1, uint8_t b = 1) {
    return Bt(a) + Bt(b) + I(static_cast<uint32_t>(party)) + Bt(kind) + W(4) + W(kPill) + W(key) + Bt(0) + Bt(0);
  }
  bool Holds(uint16_t key) {
    if (!role.RemoveItem(kPill, key, 0, 0)) return false;
    role.AddItem(kPill, key, 0, 0);
    return true;
  }
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const auto& n : log.Notices) out.push_back(n.Text);
    return out;
  }

  ItemRecord saved_;
  Tgk_PlayerManager players;
  Tgk_OKCancelForm confirm;
};

TEST_F(TradeMessageTest, OpeningSetsThePartiesOrRefusesWhileTheInlayWindowIsOpen) {
  Open();
  ASSERT_NE(PlayerTrade, nullptr);
  EXPECT_EQ(PlayerTrade->OtherName, "partner");
  EXPECT_EQ(PlayerTrade->OtherId, kPartner);
  Send(31, I(kOwn) + I(355));
  EXPECT_EQ(PlayerTrade->OtherName, "GM355");
  ClosePlayerTrade();

  TWyl_Inlay inlay;
  InlayWindow = &inlay;
  Open();
  Send(31, I(kOwn) + I(kPartner));
  Send(31, I(12345) + I(kOwn));  // an unknown requester is not named
  EXPECT_EQ(PlayerTrade, nullptr);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"partner要求进行安全交易", "对方没空进行安全交易"}));
  // The inlay window does not block the messages of a trade already open.
  InlayWindow = nullptr;
  Open();
  InlayWindow = &inlay;
  Send(33, I(kPartner) + I(50));
  EXPECT_EQ(PlayerTrade->OtherMoney, 50u);
  EXPECT_THROW(Send(31, I(0xFFFFFFFF) + I(kOwn)), RangeError);
}

TEST_F(TradeMessageTest, ItemsMoveOnlyForThePartiesAndOnlyWhenTheMarkersAreRight) {
  role.AddItem(kPill, 1, 0, 0);
  role.AddItem(kPill, 2, 0, 0);
  Open();
  Send(32, Item(kOwn, 1, 1, 1, 0));  // not both marker bytes 1
  Send(32, Item(12345, 1, 1));       // a stranger's offer
  Send(32, Item(kOwn, 2, 2));        // withdrawing what is not offered
  EXPECT_EQ(PlayerTrade->OwnCount, 0);
  EXPECT_TRUE(Holds(1));
  EXPECT_TRUE(Holds(2));

  Send(32, Item(kOwn, 1, 1));
  EXPECT_EQ(PlayerTrade->OwnCount, 1);
  EXPECT_FALSE(Holds(1));
  Send(32, Item(kOwn, 1, 9));  // not in the inventory
  EXPECT_EQ(PlayerTrade->OwnCount, 1);
  Send(32, Item(kOwn, 2, 1));
  EXPECT_EQ(PlayerTrade->OwnCount, 0);
  EXPECT_TRUE(Holds(1));

  Send(32, Item(kPartner, 1, 5));
  Send(32, Item(kPartner, 1, 6));
  Send(32, Item(kPartner, 2, 5));
  EXPECT_EQ(PlayerTrade->OtherCount, 1);
  EXPECT_EQ(PlayerTrade->Other[1].Key, 6);
  EXPECT_THROW(Send(32, Item(kOwn, 1, 1).substr(0, 12)), RangeError);
}

TEST_F(TradeMessageTest, OwnMoneyEchoesReplaceEachOtherAndACancelGivesItBack) {
  Open();
  Send(33, I(kOwn) + I(100));
  Send(33, I(kOwn) + I(150));  // the running sum: 150 in all, not 250
  EXPECT_EQ(role.Money, 850u);
  Send(33, I(kOwn) + I(5000));  // more than the role has: money unchanged
  EXPECT_EQ(role.Money, 850u);
  EXPECT_EQ(PlayerTrade->OwnConfirmed, 5000u);
  EXPECT_THROW(Send(33, I(kOwn) + I(0xFFFFFFFF)), RangeError);
  Send(35, Bt(0) + I(kPartner));
  EXPECT_EQ(role.Money, 1000u);
}

TEST_F(TradeMessageTest, CancelNoticesAndRollBack) {
  Send(35, Bt(0) + I(kPartner));
  EXPECT_EQ(Notices(), std::vector<std::string>{"交易取消"});
  log.Notices.clear();

  role.AddItem(kPill, 1, 0, 0);
  Open();
  Send(32, Item(kOwn, 1, 1));
  Send(33, I(kOwn) + I(300));
  Send(35, Bt(4));
  ASSERT_EQ(confirm.AnswerTag, 929);
  Send(35, Bt(0) + I(kPartner));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"交易取消", "交易取消"}));
  EXPECT_EQ(PlayerTrade, nullptr);
  EXPECT_EQ(role.Money, 1000u);
  EXPECT_TRUE(Holds(1));
  // The final question's Cancel sends state 4 and finds nothing to undo.
  confirm.TagCallback(nullptr, false, 929);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(28) + Bt(1) + Bt(2) + Bt(4)});
  EXPECT_EQ(role.Money, 1000u);

  // The server's own cancel rolls back without the first notice.
  log.Notices.clear();
  Open();
  Send(32, Item(kOwn, 1, 1));
  Send(35, Bt(2) + I(kPartner));
  EXPECT_EQ(Notices(), std::vector<std::string>{"Server取消交易"});
  EXPECT_TRUE(Holds(1));
  // A second opening gives back what the trade it replaces held.
  Open();
  Send(32, Item(kOwn, 1, 1));
  Open();
  EXPECT_TRUE(Holds(1));
}

TEST_F(TradeMessageTest, ConfirmationsNameTheOtherPartyOnly) {
  Open();
  Send(35, Bt(1) + I(kOwn));
  Send(35, Bt(3) + I(kOwn));
  Send(35, Bt(1) + I(12345));
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(PlayerTrade->OtherConfirmed, 0);
  Send(35, Bt(1) + I(kPartner));
  EXPECT_EQ(PlayerTrade->OtherConfirmed, 1);
  Send(35, Bt(3) + I(kPartner));
  EXPECT_EQ(PlayerTrade->OtherConfirmed, 0);
  Send(35, Bt(5));
  EXPECT_EQ(PlayerTrade->Note, "对方已经再度确认了");
  EXPECT_EQ(Notices(), (std::vector<std::string>{"对方已经确认交易", "对方已经取消确认交易"}));
  // OK of the final question sends state 3 and keeps the trade.
  Send(35, Bt(4));
  ASSERT_EQ(confirm.AnswerTag, 929);
  confirm.TagCallback(nullptr, true, 929);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(28) + Bt(1) + Bt(2) + Bt(3)});
  EXPECT_NE(PlayerTrade, nullptr);
}

TEST_F(TradeMessageTest, DoneBringsTheOtherOfferAndOnlyWithATrade) {
  Send(34, "");
  EXPECT_TRUE(Notices().empty());
  Open();
  Send(32, Item(kPartner, 1, 5));
  Send(33, I(kPartner) + I(70));
  Send(34, "");
  EXPECT_EQ(PlayerTrade, nullptr);
  EXPECT_EQ(role.Money, 1070u);
  EXPECT_TRUE(Holds(5));
  EXPECT_EQ(Notices(), std::vector<std::string>{"交易完成"});
}

class RoutedMessageTest : public MsgSenderTest {
 protected:
  RoutedMessageTest() { MapEvents = &events; }
  ~RoutedMessageTest() override { MapEvents = nullptr; }
  TTev_EventPack events;
};

TEST_F(RoutedMessageTest, EventAnswers) {
  events.WaitingForServer = true;
  events.JustFired = 1;
  stage.DispatchMessage(125, I(70000) + W(1));
  EXPECT_FALSE(events.WaitingForServer);
  EXPECT_EQ(events.JustFired, 1);
  EXPECT_TRUE(Drain().empty());
  // No effects and nothing queued behind the question: closed once.
  events.WaitingForServer = true;
  stage.DispatchMessage(125, I(5));
  EXPECT_EQ(events.JustFired, 0);
  EXPECT_FALSE(events.WaitingForServer);
  EXPECT_EQ(Drain(), std::vector<std::string>{std::string("\x24\x05\x01", 3)});
  stage.DispatchMessage(125, "");
  EXPECT_EQ(Drain().size(), 1u);
  EXPECT_THROW(stage.DispatchMessage(125, I(0x80000000u)), RangeError);
}

TEST_F(RoutedMessageTest, AntiPoisonStatesAndExpelResults) {
  Tgk_PlayerManager players;
  players.GetByIndex(players.AddPlayer(900))->SetName("kid");
  PlayerRoster = &players;
  const struct {
    uint8_t level, kind;
    const char* notice;  // nullptr: none
  } steps[] = {{3, 1, "抗物品毒药效状态"}, {3, 1, nullptr},  {0, 1, "抗一般毒药效状态"}, {2, 2, "抗物品毒药效结束"},
               {2, 2, nullptr},            {0, 2, "抗一般毒药效结束"}, {0, 2, nullptr}};
  for (const auto& s : steps) {
    log.Notices.clear();
    stage.DispatchMessage(185, Bt(45) + Bt(s.level) + Bt(s.kind));
    if (s.notice == nullptr)
      EXPECT_TRUE(log.Notices.empty()) << int(s.level) << "/" << int(s.kind);
    else
      ASSERT_EQ(log.Notices.size(), 1u) << s.notice;
    if (s.notice != nullptr) EXPECT_EQ(log.Notices[0].Text, s.notice);
    if (s.level == 3 && s.kind == 1) {
      EXPECT_EQ(stage.ItemAntiPoisonText, "抗3等级物品毒");
    }
  }
  EXPECT_TRUE(stage.AntiPoisonText.empty());
  EXPECT_TRUE(stage.ItemAntiPoisonText.empty());

  log.Notices.clear();
  for (uint8_t result : {1, 2, 3, 4}) stage.DispatchMessage(185, Bt(47) + I(900) + Bt(result));
  ASSERT_EQ(log.Notices.size(), 3u);
  EXPECT_EQ(log.Notices[0].Text, "开除kid成功");
  EXPECT_EQ(log.Notices[1].Text, "开除失败");
  EXPECT_EQ(log.Notices[2].Text, "kid不是见习生");
  EXPECT_THROW(stage.DispatchMessage(185, Bt(47) + I(0xFFFFFFFF) + Bt(1)), RangeError);
  EXPECT_THROW(stage.DispatchMessage(185, ""), RangeError);
  stage.DispatchMessage(185, Bt(200));  // above 48: ignored
  PlayerRoster = nullptr;
}

}  // namespace

namespace {

TEST_F(RoutedMessageTest, LotteryWordDrawPaysAndTakesEveryFreeTicket) {
  ItemRecord saved = ItemTable[1];
  ItemTable[1] = ItemRecord{};
  ItemTable[1].SetId(40322);
  ItemTable[1].SetKind(18);  // a page-3 kind
  ItemIdIndex[40322] = 1;
  role.Money = 500;
  stage.DispatchMessage(164, W(40322) + W(1) + Bt(0) + I(400) + I(77));
  stage.DispatchMessage(164, W(40322) + W(2) + Bt(0) + I(300) + I(78));
  EXPECT_EQ(role.Money, 300u);
  EXPECT_EQ(stage.LotteryWordValue, 78);
  ASSERT_EQ(role.CountItem(40322), 2);
  // A ticket held as a pending tool (state 4) is not free and stays.
  role.Pages[2].Entries[0].State = 4;
  stage.DispatchMessage(165, I(300));
  EXPECT_EQ(log.Notices.back().Text, "您未中奖");
  EXPECT_EQ(role.CountItem(40322), 1);
  stage.DispatchMessage(165, I(1300));
  EXPECT_EQ(log.Notices.back().Text, "本期字花开奖您共赢得1000元");
  EXPECT_EQ(role.Money, 1300u);
  EXPECT_THROW(stage.DispatchMessage(165, W(1)), RangeError);
  ItemIdIndex[40322] = 0;
  ItemTable[1] = saved;
}

}  // namespace
