// The auction house: bids against a channel's price, the item chooser's
// batch (its checks, reservations and release), the sale's price limits,
// the ranking query's pacing and the own-sale positions.
#include <gtest/gtest.h>

#include "bank_fixture.h"
#include "windows/vrn_sellshandle.h"

namespace {

constexpr uint16_t kLotPill = 40001;   // page 3
constexpr uint16_t kLotSword = 11001;  // page 1

class AuctionTest : public ItemServicesTest {
 protected:
  AuctionTest() {
    OpenAuction();
    // Drain also empties the log of sent messages, so the opening message 52 cannot turn up again
    // when CancelAndCloseReleaseTheBatch checks what closing sends.
    EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(52)}));
    AuctionHandle->OpenChooser(2);
    chooser = AuctionChooser;
  }
  ~AuctionTest() override { FreeAuctionWindows(); }

  // n equal pills on page 3; their indices.
  std::vector<int32_t> Pills(int32_t n, uint8_t extra = 9, uint8_t state = 0) {
    std::vector<int32_t> at;
    for (int32_t i = 0; i < n; ++i) at.push_back(Give(kLotPill, 4, extra, state));
    return at;
  }
  // Counts the slots by ItemId instead of reading BatchCount, so a slot emptied in the middle is
  // left out and the slots are checked apart from the counter.
  int32_t Filled() const {
    int32_t n = 0;
    for (const AuctionBatchSlot& s : AuctionHandle->Batch) n += s.ItemId != 0 ? 1 : 0;
    return n;
  }

  VRN_SellsSelectObjForm* chooser = nullptr;
};

TEST_F(AuctionTest, ABidMustBeatThePriceByMoreThanAHundred) {
  AuctionHandle->AskBid(1);
  EXPECT_FALSE(prompt.NumberCallback) << "a channel with no sale asks nothing";
  AuctionHandle->Channels[1].ItemId = kLotPill;
  AuctionHandle->Channels[1].Price = 5000;
  struct Case {
    int32_t amount;
    bool sent;
  };
  // The channel's price is 5000, so 5100 is exactly a hundred more and still refused, and 5101 is
  // the lowest bid sent. The negative amount takes the same refusal as a low one.
  for (const Case c : {Case{5100, false}, Case{5101, true}, Case{-7, false}}) {
    // Cleared in each round, or the notice of the first refusal would also satisfy the check for
    // the last one.
    log.Notices.clear();
    AuctionHandle->AskBid(1);
    EXPECT_EQ(prompt.Prompt, "请输入金额");
    AnswerNumber(true, c.amount);
    // The six bytes are the message number, the channel and four bytes of amount. AskBid takes an
    // index from 0, while the message counts channels from 1, so index 1 goes out as 2.
    const std::vector<std::string> sent = Sent(54, 6);
    if (c.sent) {
      EXPECT_EQ(sent, (std::vector<std::string>{Bt(54) + Bt(2) + I(static_cast<uint32_t>(c.amount))}));
    } else {
      EXPECT_TRUE(sent.empty()) << c.amount;
      EXPECT_TRUE(Noticed("您的喊价太低了"));
    }
  }
}

TEST_F(AuctionTest, ASaleGoesOutBelowTwelveMillionAndKeepsItsItemsReserved) {
  struct Case {
    int32_t price;
    bool sent;
  };
  for (const Case c : {Case{0, false}, Case{12000000, false}, Case{-5, false}, Case{11999999, true}}) {
    SCOPED_TRACE(c.price);
    log.Notices.clear();
    // Each round gives two fresh pills, so entries left reserved by a sale that went out do not
    // disturb another round.
    const std::vector<int32_t> at = Pills(2);
    for (int32_t i : at) EXPECT_TRUE(chooser->AddEntry(3, i));
    EXPECT_EQ(Entry(3, at[0]).State, 21);
    chooser->AskPrice();
    EXPECT_EQ(prompt.Prompt, "请输入拍卖金额");
    AnswerNumber(true, c.price);
    const std::vector<std::string> sent = Sent(53, 12);
    if (c.sent) {
      // Twelve bytes: 53, a 3, the item id, the 4 and 9 the pills were given with, a 2, and the
      // price in four bytes. Equal items need their values only once.
      EXPECT_EQ(sent, (std::vector<std::string>{Bt(53) + Bt(3) + W(kLotPill) + W(4) + Bt(9) + Bt(2) + I(11999999)}));
      EXPECT_EQ(Entry(3, at[0]).State, 21) << "kept until the server's result";
      // A sale that went out empties the batch without releasing its entries, whereas a refused
      // price empties it and sets both states back to 0.
      EXPECT_EQ(AuctionHandle->BatchCount, 0);
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_TRUE(Noticed("数目不能太大或零"));
      EXPECT_EQ(Entry(3, at[0]).State, 0) << "the batch is released";
      EXPECT_EQ(Entry(3, at[1]).State, 0);
    }
    EXPECT_EQ(Filled(), 0);
  }
}

TEST_F(AuctionTest, EveryBatchItemMustBeTheSame) {
  const int32_t a = Give(kLotPill, 4, 9);
  const int32_t b = Give(kLotPill, 4, 9);
  // Differs from the other two in its last value alone, 8 against 9, which is enough to be
  // refused.
  const int32_t other = Give(kLotPill, 4, 8);
  EXPECT_TRUE(chooser->AddEntry(3, a));
  EXPECT_TRUE(chooser->AddEntry(3, b));
  EXPECT_FALSE(chooser->AddEntry(3, other));
  EXPECT_TRUE(Noticed("同一批之拍卖物品必须完全相同"));
  EXPECT_EQ(Entry(3, other).State, 0) << "a refused entry stays free";
  // With the first slot emptied by a click the rest still count.
  chooser->ImageClicked(chooser->BatchCells[0]);
  EXPECT_EQ(Entry(3, a).State, 0) << "the clicked slot's entry is released";
  log.Notices.clear();
  // Slot 0 is empty now and b still sits in slot 1, so the comparison has to look past the first
  // slot. Comparing with slot 0 alone would let the odd pill in.
  EXPECT_FALSE(chooser->AddEntry(3, other));
  EXPECT_TRUE(Noticed("同一批之拍卖物品必须完全相同"));
}

TEST_F(AuctionTest, AFullBatchReservesNothingMore) {
  const std::vector<int32_t> at = Pills(25);
  for (int32_t i = 0; i < 24; ++i) EXPECT_TRUE(chooser->AddEntry(3, at[static_cast<size_t>(i)]));
  // The batch has 24 slots. The 25th pill is refused although it equals the others, and its state
  // must not be touched on that path.
  EXPECT_FALSE(chooser->AddEntry(3, at[24]));
  EXPECT_EQ(Entry(3, at[24]).State, 0) << "reserved only when added";
  AuctionHandle->ReleaseBatch();
  for (int32_t i : at) EXPECT_EQ(Entry(3, i).State, 0);
}

TEST_F(AuctionTest, TheQuantityPromptOffersWhatTheBatchCanTake) {
  const std::vector<int32_t> at = Pills(30);
  for (int32_t i = 0; i < 20; ++i) Give(kLotPill, 4, 9, 21);  // others reserved
  // The slots are written directly, so no entry of the 30 free pills is reserved. The limit
  // offered is then 24 - 20 = 4 empty slots, not the 30 pills carried.
  for (int32_t i = 0; i < 20; ++i) AuctionHandle->Batch[static_cast<size_t>(i)] = AuctionBatchSlot{kLotPill, 4, 9};
  AuctionHandle->BatchCount = 20;
  chooser->AskQuantity(3, at[0]);
  EXPECT_EQ(prompt.Prompt, "请输入要拍卖药的数量(1..4)");
  AnswerNumber(true, 9);
  EXPECT_EQ(Filled(), 24) << "cut to the limit";
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(Entry(3, at[static_cast<size_t>(i)]).State, 21);
  EXPECT_EQ(Entry(3, at[4]).State, 0);
  // The old prompt is wiped first, otherwise its text would hide whether the next call asked
  // again.
  prompt.NumberCallback = nullptr;
  prompt.Prompt.clear();
  chooser->AskQuantity(3, at[5]);
  EXPECT_TRUE(prompt.Prompt.empty()) << "no prompt with every slot filled";
}

TEST_F(AuctionTest, QuickBarAndReservedEntriesAreNeverCollected) {
  Give(kLotPill, 4, 9, 20);
  Give(kLotPill, 4, 9, 21);
  // The checks below reach the two pills before this one as free - 1 and free - 2, so the three
  // must be given in this order, one after the other.
  const int32_t free = Give(kLotPill, 4, 9, 0);
  chooser->AskQuantity(3, free);
  EXPECT_EQ(chooser->Candidates, (std::vector<int32_t>{free}));
  EXPECT_FALSE(VRN_SellsHandle::IsEntryShown(3, free - 1)) << "state 21";
  EXPECT_FALSE(VRN_SellsHandle::IsEntryShown(3, free - 2)) << "state 20";
  // 0x82 is the high bit plus 2. The high bit is masked off before the state is judged, and 2 is
  // neither 20 nor 21.
  Entry(3, free).State = 0x82;
  EXPECT_TRUE(VRN_SellsHandle::IsEntryShown(3, free)) << "low 7 bits 2";
  EXPECT_FALSE(VRN_SellsHandle::IsEntryShown(5, free));
}

TEST_F(AuctionTest, ChecksByPage) {
  Record(kLotSword).SetPrice(-1);
  Record(kLotPill).SetPrice(-1);
  const int32_t sword = Give(kLotSword, 1, 1);
  EXPECT_FALSE(chooser->AddEntry(1, sword));
  EXPECT_TRUE(log.Notices.empty()) << "a negative price on page 1 is refused silently";
  const int32_t pill = Give(kLotPill, 1, 1);
  EXPECT_TRUE(chooser->AddEntry(3, pill)) << "page 3 does not test the price";
  // The pill must be free again here, so that the next refusal comes from its trade class and not
  // from its own reservation.
  AuctionHandle->ReleaseBatch();
  Record(kLotPill).SetTradeClass(9);
  EXPECT_FALSE(chooser->AddEntry(3, pill));
  EXPECT_TRUE(Noticed("此物品不可拍卖"));
  // The trade class is tested before the prompt is opened, so a refused item never reaches the
  // quantity question.
  chooser->AskQuantity(3, pill);
  EXPECT_FALSE(prompt.NumberCallback);
}

TEST_F(AuctionTest, CancelAndCloseReleaseTheBatch) {
  const std::vector<int32_t> at = Pills(2);
  chooser->AddEntry(3, at[0]);
  chooser->CancelButton->OnClick();
  EXPECT_EQ(Entry(3, at[0]).State, 0);
  // Cancelling gave back the first pill but left the chooser usable, so a second one can be
  // reserved for the closing check.
  chooser->AddEntry(3, at[1]);
  CloseAuction();
  EXPECT_EQ(Entry(3, at[1]).State, 0);
  EXPECT_EQ(AuctionHandle, nullptr);
  EXPECT_EQ(AuctionChooser, nullptr);
  // Closing sends this single message. Reserving and releasing entries sent nothing to the server.
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(36) + Bt(2)}));
}

TEST_F(AuctionTest, RankQueriesArePacedAndTheListIsBuiltPerChannel) {
  VRN_SellsMainForm& w = *AuctionWindow;
  w.QueryRanks(10000);
  w.QueryRanks(12000);
  EXPECT_EQ(Sent(148, 2), (std::vector<std::string>{Bt(148) + Bt(19)})) << "2,000 ms apart: one query";
  // 3,001 ms after the query that was sent, but only 1,001 ms after the dropped one. It goes out,
  // so a dropped query does not restart the wait.
  w.QueryRanks(13001);
  EXPECT_EQ(Sent(148, 2).size(), 1u);

  w.RanksArrived({{2, kLotPill, 3}, {2, kLotSword, 0}, {4, kLotPill, 1}});
  // Two channels have ranks, which makes two header lines and three sale lines: header, pill,
  // sword, header, pill.
  ASSERT_EQ(w.DisplayList.size(), 5u);
  // The channel name takes 8 bytes at two a character and is padded to 21. With the 4 bytes of the
  // heading the line is 25 wide, the same as a sale line of 2 + 20 + 3.
  EXPECT_EQ(w.DisplayList[0], "第二频道" + std::string(21 - 8, ' ') + "顺位");
  EXPECT_EQ(w.DisplayList[1], "药" + std::string(20, ' ') + "  3");
  EXPECT_EQ(w.HeaderLine, (std::array<int32_t, 4>{-1, 0, -1, 3}));

  // Channel 2's next sale starts: position 0 goes, position 3 becomes the
  // queued place of its name (1 when second of the five).
  AuctionHandle->Channels[1].Queued[1].Name = "药";
  // The pill was at position 3 and its name now stands at Queued[1], so its line shows 1. The
  // sword at position 0 loses its line.
  w.UpdateOwnRanks(2, nullptr);
  EXPECT_EQ(w.OwnSales[1], (std::vector<std::string>{VRN_SellsMainForm::OwnSaleLine("药", 1)}));
  const std::string name = "药";
  w.UpdateOwnRanks(4, &name);
  EXPECT_EQ(w.OwnSales[3], (std::vector<std::string>{VRN_SellsMainForm::OwnSaleLine("药", 1)}));
}

TEST_F(AuctionTest, TheRankingPopScrollsItsLines) {
  TMir_MySellPop& pop = *AuctionWindow->RankPop;
  EXPECT_EQ(pop.UpButton->Left, 227);
  EXPECT_EQ(pop.UpButton->Top, 10);
  EXPECT_EQ(pop.DownButton->Top, 159);
  EXPECT_EQ(pop.Thumb->TrackStart, 27);
  EXPECT_EQ(pop.Thumb->TrackEnd, 144);
  // Seven of the twelve lines fit, hence the largest first line of 12 - 7 = 5.
  EXPECT_EQ(pop.Capacity, 7);
  // Twelve lines: the arrows move the first shown line within 0..5.
  pop.SetItemCount(12);
  pop.UpButton->OnClick();
  EXPECT_EQ(pop.TopRow, 0);
  // Seven presses are two more than needed, so the last ones must leave the row at 5 and the thumb
  // at the track's end.
  for (int i = 0; i < 7; ++i) pop.DownButton->OnClick();
  EXPECT_EQ(pop.TopRow, 5);
  EXPECT_EQ(pop.Thumb->Top, 144);
  pop.UpButton->OnClick();
  EXPECT_EQ(pop.TopRow, 4);
}

}  // namespace
