// The auction house's messages (55, 56, 58, 60) on the auction model, its
// window and the reserved inventory entries.
#include <gtest/gtest.h>

#include "chars/gk_role.h"
#include "stage/service_message_fixture.h"
#include "ui/widget_pics.h"
#include "windows/item_transfer_rules.h"
#include "windows/vrn_sellshandle.h"

namespace {

constexpr uint16_t kAuctionPill = 40001, kAuctionSword = 11001, kAuctionWaistPack = 40943;

// AuctionHandle and AuctionWindow are globals, so the constructor opens a fresh house for each
// test and the destructor frees it again. The payload builders write the fields in message order,
// and the tests put the channel number, counted from 1, in front of them where the message needs
// it.
class AuctionMessageTest : public ServiceMessageTest {
 protected:
  AuctionMessageTest() { OpenAuction(); }
  ~AuctionMessageTest() override { FreeAuctionWindows(); }
  // The fixed 3 comes back as the channel's Extra and the fixed 9 as its Countdown. The price
  // stands last, so cutting the end of a record damages the price first.
  static std::string Main(uint16_t id, uint8_t lot, int32_t seller, int32_t price) {
    return W(id) + W(2) + Bt(3) + Bt(lot) + I(static_cast<uint32_t>(seller)) + Bt(9) + I(static_cast<uint32_t>(price));
  }
  static std::string Companion(uint16_t id) { return W(id) + W(4) + Bt(5) + Bt(6); }
  // The fixed 1 and 0 after the item id match the 1 and 0 that the tests hand to Give, so a result
  // and the reserved entries speak of the same item.
  static std::string Result(uint8_t code, uint16_t id, uint8_t count, int32_t value, uint8_t channel = 2) {
    return Bt(code) + Bt(channel) + W(id) + W(1) + Bt(0) + Bt(count) + I(static_cast<uint32_t>(value));
  }
  // The own sale of channel 1 at position 0, listed in the shown pop-up.
  void ListOwnSale() {
    AuctionWindow->HeaderLine[0] = 0;
    AuctionWindow->OwnSales[0] = {VRN_SellsMainForm::OwnSaleLine("药", 0)};
    AuctionWindow->RankPop->SetVisible(true);
  }
  // Messages count channels from 1 and the array from 0, so Channel(3) is Channels[2]. The
  // reference points into the live model: AuctionHandle must not be null, and the reference is
  // dead once the windows are freed.
  AuctionChannel& Channel(int n) { return AuctionHandle->Channels[static_cast<size_t>(n - 1)]; }
};

TEST_F(AuctionMessageTest, EntryFillsTheChannelAndFiveCompanions) {
  ListOwnSale();
  std::string companions;
  for (int i = 0; i < 5; ++i) companions += Companion(kAuctionSword);
  // The single byte behind the five companions is too short for a sixth, so it does not stop the
  // handling and the own sale is still taken off the list.
  Send(55, Bt(1) + Main(kAuctionPill, 0, kFriendId, 500) + companions + "\x01");
  const AuctionChannel& c = Channel(1);
  EXPECT_EQ(c.ItemName, "药");
  EXPECT_EQ(c.BidderName, "friend");
  EXPECT_EQ(c.Extra, 3);
  EXPECT_EQ(c.Countdown, 9);
  EXPECT_EQ(c.Price, 500);
  EXPECT_EQ(c.Queued[4].Name, "长剑");
  EXPECT_EQ(c.Queued[4].Number, 6);
  // Number byte 0: the next sale started, the own sale at position 0 leaves.
  EXPECT_TRUE(AuctionWindow->OwnSales[0].empty());

  // A sixth companion ends the handling after the fifth.
  ListOwnSale();
  // The lot byte is 0 again, yet the own sale stays: the handling stops at the sixth companion,
  // before the sales list is touched. The channel and its five companions are already overwritten
  // by then.
  Send(55, Bt(1) + Main(kAuctionSword, 0, 12345, 600) + companions + Companion(kAuctionPill));
  EXPECT_EQ(Channel(1).ItemName, "长剑");
  EXPECT_EQ(Channel(1).BidderName, "") << "an unknown bidder has no name";
  EXPECT_EQ(Channel(1).Queued[4].Name, "长剑");
  EXPECT_EQ(AuctionWindow->OwnSales[0].size(), 1u);
}

TEST_F(AuctionMessageTest, EntryRefusalsLeaveTheChannel) {
  // This accepted entry puts 药 into channel 2 as a marker. The refused payloads below all carry
  // the sword, so a write that slips through to that channel would show as 长剑.
  Send(55, Bt(2) + Main(kAuctionPill, 1, kFriendId, 500));
  struct Case {
    const char* why;
    std::string payload;
  } cases[] = {
      {"entry 5", Bt(5) + Main(kAuctionSword, 1, kFriendId, 1)},
      {"entry 0", Bt(0) + Main(kAuctionSword, 1, kFriendId, 1)},
      {"negative seller", Bt(2) + Main(kAuctionSword, 1, -1, 1)},
      {"negative price", Bt(2) + Main(kAuctionSword, 1, kFriendId, -1)},
      {"cut record", Bt(2) + Main(kAuctionSword, 1, kFriendId, 1).substr(0, 14)},
  };
  for (const Case& c : cases) {
    Send(55, c.payload);
    EXPECT_EQ(Channel(2).ItemName, "药") << c.why;
  }
  // The fixture's destructor calls FreeAuctionWindows once more after this, so the function has to
  // stand a second call with nothing left to free.
  FreeAuctionWindows();
  EXPECT_TRUE(Send(55, Bt(2) + Main(kAuctionSword, 1, kFriendId, 1)));  // no model: nothing
}

TEST_F(AuctionMessageTest, SaleResultsReleaseOrRemoveTheReservedEntries) {
  for (int i = 0; i < 4; ++i) Give(kAuctionPill, 1, 0, kReservedEntryState);
  // Code 4 removes as many reserved entries as the count says: 4 - 3 leaves 1. The value replaces
  // the money, it is not added, as the later result with 100 shows.
  Send(56, Result(4, kAuctionPill, 3, 7777));
  EXPECT_EQ(CountInState(kAuctionPill, kReservedEntryState), 1);
  EXPECT_EQ(role.Money, 7777u);
  EXPECT_EQ(LastNotice(), "您的药已经拍卖成功");

  for (int i = 0; i < 2; ++i) Give(kAuctionPill, 1, 0, kReservedEntryState);
  // Code 2 gives entries back instead of removing them. One reserved pill was left and two were
  // added; releasing 2 of the 3 leaves 1 reserved and 2 in state 0.
  Send(56, Result(2, kAuctionPill, 2, 0));
  EXPECT_EQ(CountInState(kAuctionPill, kReservedEntryState), 1);
  EXPECT_EQ(CountInState(kAuctionPill, 0), 2);
  EXPECT_EQ(LastNotice(), "该频道的拍卖物品已满");

  // No sword was given in this test, so the two counted afterwards come from the result itself.
  Send(56, Result(9, kAuctionSword, 2, 100));
  EXPECT_EQ(Count(kAuctionSword), 2);
  EXPECT_EQ(role.Money, 100u);
  Send(56, Result(1, kAuctionSword, 1, 0, 3));
  EXPECT_EQ(LastNotice(), "您的长剑已经列入第3拍卖频道");
  Send(56, Result(8, kAuctionSword, 1, 0, 3));
  EXPECT_EQ(LastNotice(), "您的长剑将在第3频道拍卖");
  // A negative value for a listing result ends before the notice.
  log.Notices.clear();
  EXPECT_FALSE(Send(56, Result(1, kAuctionSword, 1, -5)));
  EXPECT_FALSE(Send(56, ""));
  EXPECT_TRUE(log.Notices.empty());
}

TEST_F(AuctionMessageTest, FailedWaistPackSaleRestoresTheBagLayout) {
  // Starting from layout 2 makes the change visible: the failed sale has to bring back layout 1
  // and its background, besides releasing the pack to state 0.
  window.SetLayout(2);
  Give(kAuctionWaistPack, 1, 0, kReservedEntryState);
  Send(56, Result(5, kAuctionWaistPack, 1, 0));
  EXPECT_EQ(window.Layout, 1);
  EXPECT_EQ(window.BackgroundPic, WidgetPicIndex("Nfrm004"));
  EXPECT_EQ(CountInState(kAuctionWaistPack, 0), 1);
  EXPECT_EQ(LastNotice(), "拍卖失败");
}

TEST_F(AuctionMessageTest, AnInterruptedAuctionIsFreedByTheNextEndingResultOnly) {
  // A battle closes the open window and keeps the model for the result.
  AuctionWindow->SetVisible(true);
  stage.CloseAuctionForBattle();
  EXPECT_FALSE(AuctionWindow->Visible);
  EXPECT_EQ(LastNotice(), "PK中..玩家拍卖物品不会遗失..");
  ASSERT_EQ(stage.AuctionInterrupted, 1);
  ASSERT_NE(AuctionHandle, nullptr);
  // Entry updates wait while the house is closing.
  EXPECT_EQ(stage.AuctionClosing, 1);
  // The 7 is a marker. The message below carries 3 for the same channel and would overwrite it if
  // AuctionClosing did not hold it back.
  Channel(2).Countdown = 7;
  Send(60, Bt(2) + Bt(3));
  EXPECT_EQ(Channel(2).Countdown, 7);
  // A count of 0 needs no reserved entries, so this result only exercises the ending. It frees the
  // model and clears both flags, which is why the same result leaves the reopened house alone.
  Send(56, Result(4, kAuctionPill, 0, 10));
  EXPECT_EQ(AuctionHandle, nullptr);
  EXPECT_EQ(stage.AuctionInterrupted, 0);
  EXPECT_EQ(stage.AuctionClosing, 0);
  OpenAuction();
  Send(56, Result(4, kAuctionPill, 0, 10));
  EXPECT_NE(AuctionHandle, nullptr);
  // Listing results never free it.
  stage.AuctionInterrupted = 1;
  Send(56, Result(1, kAuctionPill, 0, 10));
  EXPECT_NE(AuctionHandle, nullptr);
}

TEST_F(AuctionMessageTest, CancellingTheOwnRolesActivityClosesTheHouseUntilItOpensAgain) {
  AuctionWindow->SetVisible(true);
  // Unlike the battle case, which only hides the window, this frees it. AuctionClosing then stays
  // 1 until OpenAuction resets it.
  CancelPendingInteractions();
  EXPECT_EQ(AuctionWindow, nullptr);
  EXPECT_EQ(stage.AuctionClosing, 1);
  OpenAuction();
  EXPECT_EQ(stage.AuctionClosing, 0);
}

TEST_F(AuctionMessageTest, BidsAndCountdowns) {
  Channel(3).Countdown = 9;
  // A bid names the bidder, the channel and the price in that order. It also sets the running
  // countdown from 9 to 0; the next value comes with message 60.
  Send(58, I(kFriendId) + Bt(3) + I(900));
  EXPECT_EQ(Channel(3).BidderName, "friend");
  EXPECT_EQ(Channel(3).Price, 900);
  EXPECT_EQ(Channel(3).Countdown, 0);
  Send(60, Bt(3) + Bt(15));
  EXPECT_EQ(Channel(3).Countdown, 15);
  stage.AuctionClosing = 1;
  Send(60, Bt(3) + Bt(4));
  EXPECT_EQ(Channel(3).Countdown, 15);
  Send(60, Bt(9) + Bt(4));  // no such channel
}

}  // namespace
