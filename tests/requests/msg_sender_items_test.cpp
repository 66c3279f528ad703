// Item, storage, trade and shop requests; combat, martial-art and event
// requests: every layout, the refusals and the staff-id rules.
#include "msg_sender_fixture.h"
#include "platform/errors.h"
#include "ui/gk_menuhandler.h"
#include "windows/mir_drillwugon.h"
#include "windows/mir_studywugon.h"

using MsgSenderItemsTest = MsgSenderTest;

TEST_F(MsgSenderItemsTest, ItemLayouts) {
  RunLayouts({
      {"use item", [](auto& s) { return s.SendUseItem(500, 7, 1, 1, 0); },
       [](auto& s) {
         return Bt(11) + W(500) + W(7) + Bt(1) + Bt(1) + S(s) + Check(11, {500, 1}, s.GetSerial()) + I(0);
       }},
      {"use item with a target value", [](auto& s) { return s.SendUseItem(500, 7, 1, 1, 5); },
       [](auto& s) {
         return Bt(11) + W(500) + W(7) + Bt(1) + Bt(1) + S(s) + Check(11, {500, 1}, s.GetSerial()) + I(5) + I(0);
       }},
      {"drop", [](auto& s) { return s.SendDropItem(1, 2, 3, 40, 50); },
       [](auto&) { return Bt(13) + W(1) + W(2) + Bt(3) + W(40) + W(50); }},
      {"drop prepared", [](auto& s) { return s.SendDropPrepared("xyz"); }, [](auto&) { return Bt(13) + "xyz"; }},
      {"pick up", [](auto& s) { return s.SendPickUp(10, 20, 0, 30, 40); },
       [](auto&) { return Bt(15) + W(10) + W(20) + Bt(0) + W(30) + W(40) + Check(15, {10, 30, 40}); }},
      {"equip", [](auto& s) { return s.SendEquip(3, 9, 8, 7); },
       [](auto&) { return Bt(21) + Bt(3) + W(9) + W(8) + Bt(7); }},
      {"unequip", [](auto& s) { return s.SendUnequip(9); }, [](auto&) { return Bt(22) + Bt(9); }},
      {"store item", [](auto& s) { return s.SendStoreItem(1, 9, 8, 7, 50); },
       [](auto& s) {
         return Bt(34) + Bt(1) + W(9) + W(8) + Bt(7) + W(50) + S(s) + Check(34, {50, 1}, s.GetSerial());
       }},
      {"bank money", [](auto& s) { return s.SendBankMoney(0, 1000); },
       [](auto& s) { return Bt(33) + Bt(0) + I(1000) + S(s) + Check(33, {1000, 0}, s.GetSerial()); }},
      {"bank transfer", [](auto& s) { return s.SendBankTransfer(2, 1000, "bob"); },
       [](auto& s) { return Bt(33) + Bt(2) + I(1000) + S(s) + Check(33, {1000, 2}, s.GetSerial()) + "bob"; }},
      {"open money box", [](auto& s) { return s.SendOpenMoneyBox(); }, [](auto&) { return Bt(35); }},
      {"escort hire", [](auto& s) { return s.SendEscortHire(4, 77); },
       [](auto& s) { return Bt(67) + Bt(4) + I(77) + S(s) + Check(67, {77, 4}, s.GetSerial()); }},
      {"store check", [](auto& s) { return s.SendStoreCheck(1, 2, 3); },
       [](auto&) { return Bt(113) + W(1) + W(2) + Bt(3); }},
      {"open auction", [](auto& s) { return s.SendOpenAuction(); }, [](auto&) { return Bt(52); }},
      {"auction bid", [](auto& s) { return s.SendAuctionBid(3, 900); },
       [](auto&) { return Bt(54) + Bt(3) + I(900) + Check(54, {3, 900}); }},
      {"auction offer", [](auto& s) { return s.SendAuctionOffer(1, 2, 3, 4, 5, 600); },
       [](auto&) { return Bt(53) + Bt(1) + W(2) + W(3) + Bt(4) + Bt(5) + I(600) + Check(53, {5, 600}); }},
      {"trade request", [](auto& s) { return s.SendTradeRequest(4242); },
       [](auto&) { return Bt(28) + Bt(1) + Bt(1) + I(4242); }},
      {"trade action", [](auto& s) { return s.SendTradeAction(3); },
       [](auto&) { return Bt(28) + Bt(1) + Bt(2) + Bt(3); }},
      {"trade item", [](auto& s) { return s.SendTradeItem(1, 0x1234, 0x5678, 2, 9); },
       [](auto&) { return Bt(28) + Bt(1) + Bt(3) + Bt(1) + Bt(4) + Bt(0) + W(0x1234) + W(0x5678) + Bt(2) + Bt(9); }},
      {"trade money", [](auto& s) { return s.SendTradeMoney(123456); },
       [](auto&) { return Bt(28) + Bt(1) + Bt(4) + I(123456); }},
      {"open service", [](auto& s) { return s.SendOpenService(145); },
       [](auto& s) { return Bt(9) + W(145) + S(s) + Check(9, {145}, s.GetSerial()); }},
      {"store request", [](auto& s) { return s.SendStoreRequest("ab"); }, [](auto&) { return Bt(50) + "ab"; }},
      {"zone store request", [](auto& s) { return s.SendZoneStoreRequest("ab"); },
       [](auto&) { return Bt(10) + "ab"; }},
  });
}

TEST_F(MsgSenderItemsTest, UseItemLengths) {
  ASSERT_TRUE(sender->SendUseItem(1, 2, 3, 1, 0));
  std::string m = Drain()[0];
  EXPECT_EQ(m.size(), 16u);
  EXPECT_EQ(m.substr(12), std::string(4, '\0'));
  ASSERT_TRUE(sender->SendUseItem(1, 2, 3, 1, 5));
  m = Drain()[0];
  EXPECT_EQ(m.size(), 20u);
  EXPECT_EQ(m.substr(12), std::string("\x05\x00\x00\x00\x00\x00\x00\x00", 8));
}

TEST_F(MsgSenderItemsTest, TradeRequestByOwnId) {
  struct Case {
    int32_t own;
    bool sent;
  } cases[] = {{70, true}, {351, true}, {360, true}, {401, true}, {71, false}, {350, false}, {361, false}, {400, false}};
  for (const Case& c : cases) {
    roster.OwnCharacter().Id = c.own;
    EXPECT_EQ(sender->SendTradeRequest(5), c.sent) << c.own;
    EXPECT_EQ(Drain().size(), c.sent ? 1u : 0u) << c.own;
    EXPECT_TRUE(log.Notices.empty());
  }
}

TEST_F(MsgSenderItemsTest, MoneyLockRefusesTheMoneyBoxWithANotice) {
  role.MoneyLock = 1;
  for (int i = 1; i <= 2; ++i) {
    EXPECT_FALSE(sender->SendOpenMoneyBox());
    EXPECT_EQ(QueuedCount(), 0u);
    ASSERT_EQ(log.Notices.size(), static_cast<size_t>(i));
    EXPECT_EQ(log.Notices.back().Text, "钱装上锁，请开通手机锁");
    EXPECT_EQ(log.Notices.back().Kind, 0);
  }
  role.MoneyLock = 0;
  EXPECT_TRUE(sender->SendOpenMoneyBox());
}

TEST_F(MsgSenderItemsTest, NegativeFourByteValuesQueueNothing) {
  struct Case {
    const char* name;
    Op op;
  } cases[] = {
      {"use item extra", [](auto& s) { return s.SendUseItem(1, 1, 1, 1, -5); }},
      {"bank money", [](auto& s) { return s.SendBankMoney(1, -1); }},
      {"escort hire", [](auto& s) { return s.SendEscortHire(1, -1); }},
      {"auction bid", [](auto& s) { return s.SendAuctionBid(1, -1); }},
      {"trade money", [](auto& s) { return s.SendTradeMoney(-1); }},
      {"attack target", [](auto& s) { return s.SendAttack(-1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0); }},
      {"inner force target", [](auto& s) { return s.SendUseInnerForce(9, -1); }},
      {"skill sub-code 3", [](auto& s) { return s.SendSkillCommand(3, "x"); }},
      {"skill sub-code 14", [](auto& s) { return s.SendSkillCommand(14, ""); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(c.op(*sender), RangeError);
    EXPECT_EQ(QueuedCount(), 0u);
    EXPECT_EQ(sender->GetSerial(), 0);
  }
}

TEST_F(MsgSenderItemsTest, CombatLayouts) {
  RunLayouts({
      {"attack", [](auto& s) { return s.SendAttack(1234, 1, 1, 0, 3, 0, 0, 77, 0, 0, 0); },
       [](auto& s) {
         return Bt(48) + I(1234) + Bt(1) + Bt(1) + Bt(0) + Bt(3) + Bt(0) + Bt(0) + I(77) + I(0) + W(0) + W(0) + S(s) +
                Check(48, {1234, 1, 1, 3}, s.GetSerial());
       }},
      {"attack with w1: target 0, check of the real target",
       [](auto& s) { return s.SendAttack(1234, 2, 1, 0, 3, 0, 0, 0, 0, 1, 0); },
       [](auto& s) {
         return Bt(48) + I(0) + Bt(2) + Bt(1) + Bt(0) + Bt(3) + Bt(0) + Bt(0) + I(0) + I(0) + W(1) + W(0) + S(s) +
                Check(48, {1234, 2, 1, 3}, s.GetSerial());
       }},
      {"select martial art", [](auto& s) { return s.SendSelectMartialArt(2, 300); },
       [](auto&) { return Bt(97) + Bt(2) + W(300); }},
      {"skill command, no payload", [](auto& s) { return s.SendSkillCommand(10, ""); },
       [](auto&) { return Bt(150) + Bt(10); }},
      {"skill command", [](auto& s) { return s.SendSkillCommand(5, "txt"); },
       [](auto&) { return Bt(150) + Bt(5) + "txt"; }},
      {"state report", [](auto& s) { return s.SendStateReport(1); }, [](auto& s) { return Bt(112) + Bt(1) + S(s); }},
      {"inner force", [](auto& s) { return s.SendUseInnerForce(1, 0); },
       [](auto& s) { return Bt(98) + Bt(1) + S(s) + Check(98, {1}, s.GetSerial()); }},
      {"inner force on a target", [](auto& s) { return s.SendUseInnerForce(9, 4321); },
       [](auto& s) { return Bt(98) + Bt(9) + S(s) + Check(98, {9}, s.GetSerial()) + I(4321); }},
      {"inner power choice", [](auto& s) { return s.SendInnerPowerChoice(2); }, [](auto&) { return Bt(83) + Bt(2); }},
      {"study book", [](auto& s) { return s.SendBookLearning(1, 2, 3); },
       [](auto&) { return Bt(96) + W(1) + W(2) + Bt(3); }},
      {"typed message", [](auto& s) { return s.SendTypedMessage(236, "cmd"); }, [](auto&) { return Bt(236) + "cmd"; }},
      {"event step 1", [](auto& s) { return s.SendEventStep1(); },
       [](auto& s) { return Bt(87) + Bt(1) + S(s) + Check(87, {}, s.GetSerial()); }},
      {"event step 2", [](auto& s) { return s.SendEventStep2(); },
       [](auto& s) { return Bt(87) + Bt(2) + S(s) + Check(87, {}, s.GetSerial()); }},
  });
}

TEST_F(MsgSenderItemsTest, AttackByOwnId) {
  struct Case {
    int32_t own;
    uint8_t b5;
    bool sent;
  } cases[] = {{70, 0, true}, {401, 0, true}, {71, 0, false}, {400, 0, false}, {71, 6, true}, {400, 6, true}};
  for (const Case& c : cases) {
    roster.OwnCharacter().Id = c.own;
    EXPECT_EQ(sender->SendAttack(5, 0, 0, 0, 0, 0, c.b5, 0, 0, 0, 0), c.sent) << c.own << "/" << int(c.b5);
    const auto got = Drain();
    ASSERT_EQ(got.size(), c.sent ? 1u : 0u);
    if (c.sent) {
      EXPECT_EQ(got[0].size(), 28u);
    }
  }
}

TEST_F(MsgSenderItemsTest, InnerForceLengths) {
  ASSERT_TRUE(sender->SendUseInnerForce(1, 0));
  EXPECT_EQ(Drain()[0].size(), 7u);
  ASSERT_TRUE(sender->SendUseInnerForce(9, 4321));
  const std::string m = Drain()[0];
  EXPECT_EQ(m.size(), 11u);
  EXPECT_EQ(m.substr(7), I(4321));
}

TEST_F(MsgSenderItemsTest, StudyPointsNeedTheStudyWindow) {
  EXPECT_FALSE(sender->SendStudyPoints(1, 2, 3));
  EXPECT_EQ(QueuedCount(), 0u);
  EXPECT_EQ(sender->GetSerial(), 0);
  TMir_StudyWugon study;
  StudyWugonForm = &study;
  ASSERT_TRUE(sender->SendStudyPoints(1, 2, 3));
  const int32_t s = sender->GetSerial();
  EXPECT_EQ(Drain()[0], Bt(94) + W(1) + W(2) + W(3) + I(s) + Check(94, {1, 2}, s));
  StudyWugonForm = nullptr;
}

TEST_F(MsgSenderItemsTest, DrillClosesThePracticeWindowOnACloseCode) {
  Tgk_MenuHandler menu;
  GameMenuHandler = &menu;
  struct Case {
    bool window;
    uint16_t closeCode;
    bool closed;
  } cases[] = {{false, 0, false}, {true, 0, false}, {true, 7, true}};
  for (const Case& c : cases) {
    if (c.window) {
      DrillWugonForm = new TMir_DrillWugon;
      DrillWugonForm->CloseCode = c.closeCode;
      menu.AddForm(DrillWugonForm);
    }
    ASSERT_TRUE(sender->SendDrill(300, 5));
    const int32_t s = sender->GetSerial();
    EXPECT_EQ(Drain()[0], Bt(99) + W(300) + Bt(5) + I(s) + Check(99, {300, 5}, s) + W(c.closeCode));
    EXPECT_EQ(DrillWugonForm == nullptr, !c.window || c.closed);
    EXPECT_EQ(menu.FormCount(), c.window && !c.closed ? 1 : 0);
    menu.ApplyDeferred();
    if (DrillWugonForm) {
      menu.RemoveForm(DrillWugonForm);
      delete DrillWugonForm;
      DrillWugonForm = nullptr;
    }
  }
  GameMenuHandler = nullptr;
}
