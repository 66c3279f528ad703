// Home-storage, housing, service and mail-notice requests.
#include "msg_sender_families_fixture.h"

using HouseRequestTest = FamilySenderTest;

TEST_F(HouseRequestTest, Layouts) {
  RunLayouts({
      {"mail notice", [](auto& s) { return s.SendMailNotice(3); }, [](auto&) { return B({49, 170, 3}); }},
      {"mail notice 2", [](auto& s) { return s.PayConfession(1); }, [](auto&) { return B({49, 170, 2, 1}); }},
      {"storage kind", [](auto& s) { return s.SendStorageKind(3); }, [](auto&) { return B({157, 3}); }},
      {"storage view", [](auto& s) { return s.SendStorageView(6, 2); }, [](auto&) { return B({157, 6, 2}); }},
      {"storage 14", [](auto& s) { return s.SendStorageRequest14(14, 2); }, [](auto&) { return B({157, 14, 2}); }},
      {"storage data", [](auto& s) { return s.SendHomeLayout(2, "d"); }, [](auto&) { return B({157, 2}) + "d"; }},
      {"storage item", [](auto& s) { return s.SendStorageItem(7, 1, 0x0203, 5, 9); },
       [](auto&) { return B({157, 7, 1, 3, 2, 5, 0, 9}); }},
      {"157a", [](auto& s) { return s.SendStorageData157a(B({9})); }, [](auto&) { return B({157, 9}); }},
      {"157f", [](auto& s) { return s.SendStorageData157f(B({9})); }, [](auto&) { return B({157, 9}); }},
      {"storage open 1", [](auto& s) { return s.SendHomeBuildRequest(1); }, [](auto&) { return B({157, 1}); }},
      {"storage open 4", [](auto& s) { return s.SendHomeBuildRequest(4); }, [](auto&) { return B({157, 4}); }},
      {"servant 86", [](auto& s) { return s.SendServantCommand(86, ""); }, [](auto&) { return B({158, 86}); }},
      {"servant 87", [](auto& s) { return s.SendServantCommand(87, "t"); }, [](auto&) { return B({158, 87}) + "t"; }},
      {"8a", [](auto& s) { return s.SendHouseOrgPermitOn(); }, [](auto&) { return B({158, 8, 1}); }},
      {"8b", [](auto& s) { return s.SendHouseOrgPermitOff(); }, [](auto&) { return B({158, 8, 2}); }},
      {"centre user grant", [](auto& s) { return s.SendCenterUserRights(1, "d"); }, [](auto&) { return B({158, 43, 1}) + "d"; }},
      {"centre user revoke", [](auto& s) { return s.SendCenterUserRights(2, "d"); }, [](auto&) { return B({158, 43, 2}) + "d"; }},
      {"hq war 70", [](auto& s) { return s.SendHqWarEntry(70, "d"); }, [](auto&) { return B({0x9E, 0x46}); }},
      {"hq war 71", [](auto& s) { return s.SendHqWarEntry(71, B({1})); }, [](auto&) { return B({158, 71, 1}); }},
      {"build house", [](auto& s) { return s.SendBuildHouse("d"); }, [](auto&) { return B({158, 2}) + "d"; }},
      {"home query", [](auto& s) { return s.SendHomeQuery(); }, [](auto&) { return B({158, 24}); }},
      {"porter list", [](auto& s) { return s.SendPorterListRequest(); }, [](auto&) { return B({158, 37}); }},
      {"service 39", [](auto& s) { return s.SendServiceRequest39(4); }, [](auto&) { return B({158, 39, 4}); }},
      {"owl", [](auto& s) { return s.SendOwlCommand(1); }, [](auto&) { return B({158, 51, 1}); }},
      {"page boy", [](auto& s) { return s.SendHirePageBoy(2); }, [](auto&) { return B({158, 55, 2}); }},
      {"skill training", [](auto& s) { return s.SendSkillTraining("d"); }, [](auto&) { return B({158, 49}) + "d"; }},
      {"book training", [](auto& s) { return s.SendBookTraining("d"); }, [](auto&) { return B({158, 89}) + "d"; }},
      {"furnace start", [](auto& s) { return s.SendFurnaceStart(); }, [](auto&) { return B({158, 77}); }},
      {"furnace items", [](auto& s) { return s.SendFurnaceItems(36031, 36051, 0); },
       [](auto&) { return B({158, 78, 0xBF, 0x8C, 0xD3, 0x8C, 0, 0}); }},
      {"bank deposit", [](auto& s) { return s.SendBankDeposit(0x1234, 2, 300); },
       [](auto&) { return B({158, 41, 0x34, 0x12, 2, 0, 0x2C, 1}); }},
      {"centre deposit", [](auto& s) { return s.SendCenterDeposit(0x01020304, 0x1234, 2, 300); },
       [](auto&) { return B({158, 46, 4, 3, 2, 1, 0x34, 0x12, 2, 0, 0x2C, 1}); }},
      {"service 85", [](auto& s) { return s.SendServiceRequest85(B({7})); }, [](auto&) { return B({158, 85, 7}); }},
      {"logistics 47", [](auto& s) { return s.SendLogisticsRequest47(); }, [](auto&) { return B({158, 47}); }},
  });
}

// The house, plot and furniture-right requests.
TEST_F(HouseRequestTest, HouseAndPlotLayouts) {
  const std::vector<std::string> names = {"ab", "", "c"};
  RunLayouts({
      {"plot buy", [](auto& s) { return s.SendPlotBuy(21003, 5); }, [](auto&) { return B({158, 1, 0x0B, 0x52, 5}); }},
      {"house sell", [](auto& s) { return s.SendHouseSell(); }, [](auto&) { return B({158, 3}); }},
      {"permit name", [](auto& s) { return s.SendHousePermitName("ab"); }, [](auto&) { return B({158, 4}) + "ab"; }},
      {"unpermit name", [](auto& s) { return s.SendHouseUnpermitName("ab"); }, [](auto&) { return B({158, 5}) + "ab"; }},
      {"clear permits", [](auto& s) { return s.SendHouseClearPermits(); }, [](auto&) { return B({158, 6}); }},
      {"permit list", [](auto& s) { return s.SendHousePermitListQuery(); }, [](auto&) { return B({158, 7}); }},
      {"sign", [](auto& s) { return s.SendHouseRequest9(B({3}) + "x"); }, [](auto&) { return B({158, 9, 3}) + "x"; }},
      {"door", [](auto& s) { return s.SendHouseDoor(2); }, [](auto&) { return B({158, 10, 2}); }},
      {"rent offer", [](auto& s) { return s.SendHouseRentOffer(0x01020304, 500); },
       [](auto&) { return B({158, 11, 4, 3, 2, 1, 0xF4, 1, 0, 0}); }},
      {"rent answer", [](auto& s) { return s.SendRentOfferAnswer(23005, 7, 9, 1); },
       [](auto&) { return B({158, 12, 0xDD, 0x59, 7, 0, 0, 0, 9, 0, 0, 0, 1}); }},
      {"loan", [](auto& s) { return s.SendLoanInstalment(); }, [](auto&) { return B({158, 13}); }},
      {"house tax", [](auto& s) { return s.SendHouseTax(23003, 3); }, [](auto&) { return B({158, 15, 0x88, 0x9F, 0xDB, 0x59, 3}); }},
      {"wanted withdraw", [](auto& s) { return s.SendWantedWithdraw(2); }, [](auto&) { return B({158, 18, 2}); }},
      {"wanted sell", [](auto& s) { return s.SendWantedSell(2); }, [](auto&) { return B({158, 19, 2}); }},
      {"sale price", [](auto& s) { return s.SendSaleItemPrice(1, 11001, 2, 3, 6000000); },
       [](auto&) { return B({158, 21, 1, 0xF9, 0x2A, 2, 0, 3, 0x80, 0x8D, 0x5B, 0}); }},
      {"sale withdraw", [](auto& s) { return s.SendSaleItemWithdraw(4); }, [](auto&) { return B({158, 22, 4}); }},
      {"plot to system", [](auto& s) { return s.SendPlotSellToSystem(21000, 2); }, [](auto&) { return B({158, 25, 0x08, 0x52, 2}); }},
      {"plot offer", [](auto& s) { return s.SendPlotSellOffer(21000, 2, 7, 9); },
       [](auto&) { return B({158, 26, 0x08, 0x52, 2, 7, 0, 0, 0, 9, 0, 0, 0}); }},
      {"sale answer", [](auto& s) { return s.SendPlotSaleAnswer(21000, 2, 7, 9, 2); },
       [](auto&) { return B({158, 27, 0x08, 0x52, 2, 7, 0, 0, 0, 9, 0, 0, 0, 2}); }},
      {"plot tax", [](auto& s) { return s.SendPlotTax(21000, 2); }, [](auto&) { return B({158, 30, 0x08, 0x52, 2}); }},
      {"board price", [](auto& s) { return s.SendBoardUsePrice(5); }, [](auto&) { return B({158, 31, 5, 0, 0, 0}); }},
      {"rest price", [](auto& s) { return s.SendRestUsePrice(5); }, [](auto&) { return B({158, 32, 5, 0, 0, 0}); }},
      {"board", [](auto& s) { return s.SendGameBoardRequest(); }, [](auto&) { return B({158, 33}); }},
      {"furniture org on", [](auto& s) { return s.SendFurnitureOrgPermitOn(4); }, [](auto&) { return B({157, 9, 4, 1}); }},
      {"furniture org off", [](auto& s) { return s.SendFurnitureOrgPermitOff(4); }, [](auto&) { return B({157, 9, 4, 2}); }},
      {"furniture list", [](auto& s) { return s.SendFurniturePermitListQuery(4); }, [](auto&) { return B({157, 10, 4}); }},
      {"furniture names", [names](auto& s) { return s.SendFurniturePermitNames(4, names); },
       [](auto&) { return B({157, 11, 4, 2}) + "ab" + B({0, 1}) + "c"; }},
      {"furniture unnames", [names](auto& s) { return s.SendFurnitureUnpermitNames(4, names); },
       [](auto&) { return B({157, 12, 4, 2}) + "ab" + B({0, 1}) + "c"; }},
      {"furniture clear", [](auto& s) { return s.SendFurnitureClearPermits(4); }, [](auto&) { return B({157, 13, 4}); }},
  });
}

TEST_F(HouseRequestTest, HqWarEntryBlockedShowsTheNoticeOnce) {
  commands.HqEntryBlocked = 1;
  EXPECT_FALSE(sender->SendHqWarEntry(70, ""));
  EXPECT_EQ(QueuedCount(), 0u);
  ASSERT_EQ(log.Notices.size(), 1u);
  EXPECT_EQ(log.Notices[0].Text, "不是总坛组织人员或开战时间无法进入");
  ASSERT_TRUE(sender->SendHqWarEntry(71, B({2})));  // the flag does not touch kind 71
  EXPECT_EQ(Drain(), std::vector<std::string>{B({158, 71, 2})});
}

TEST_F(HouseRequestTest, PorterCancelQueuesThenShowsItsNotice) {
  ASSERT_TRUE(sender->SendPorterCancel());
  EXPECT_EQ(Drain(), std::vector<std::string>{B({158, 38})});
  ASSERT_EQ(log.Notices.size(), 1u);
  EXPECT_EQ(log.Notices[0].Text, "脚夫功能已取消");
}

TEST_F(HouseRequestTest, Refusals) {
  RunRefusals({
      {"storage open 2", [](auto& s) { return s.SendHomeBuildRequest(2); }},
      {"centre user action 3", [](auto& s) { return s.SendCenterUserRights(3, "d"); }},
      {"hq war 72", [](auto& s) { return s.SendHqWarEntry(72, "d"); }},
      {"storage item x above 65535", [](auto& s) { return s.SendStorageItem(7, 1, 65536, 1, 1); }},
  });
  EXPECT_TRUE(log.Notices.empty());
}
