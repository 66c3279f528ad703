// The demo's matchmaker over loopback: her wedding table opens the booking
// window, booking slot (1, 0) sends 138/2 with its first tick and the
// answer opens the gift window, whose prizes the server confirms; 柳青's
// proposal is answered with 138/7; the refused-mail list comes back as the
// list window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "demo_wedding.h"
#include "demo_wedding_answers.h"
#include "features/family/family_windows.h"
#include "stage/scene_loopback_fixture.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

class WeddingLoopbackTest : public SceneLoopbackTest {
 protected:
  // Answers the wedding requests until pred holds; keeps the requests.
  template <class Pred>
  bool Serve(Pred pred) {
    return RunUntil([&] {
      while (auto r = server.TakeRequest()) {
        if (testserver::DemoAnswerWedding(server, r->message)) requests.push_back(r->message);
      }
      return pred();
    });
  }
  void Answer(int32_t event) {
    for (const auto& [type, payload] : testserver::DemoMatchmakerMessages(event)) server.Send(type, payload);
  }
  std::vector<std::string> requests;
};

std::string Le32(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  return s;
}

TEST_F(WeddingLoopbackTest, BookingSlotOneZeroSendsItsTickAndThePrizesFollow) {
  Enter();
  // A piece to give as a prize.
  InventoryEntry& blade = OwnRole->Pages[0].Entries[0];
  blade.ItemId = 11902;
  blade.Filled = 1;
  blade.State = 0;
  OwnRole->Pages[0].Length = std::max(OwnRole->Pages[0].Length, 1);
  Answer(databuilder::kDemoWeddingTableEvent);
  ASSERT_TRUE(RunUntil([] { return WeddingBookWindow != nullptr; }));
  TMir_BookWedding* book = WeddingBookWindow.get();
  EXPECT_EQ(book->Cells[0][2].Name, "柳青");
  EXPECT_EQ(book->Cells[2][0].Name, "路人甲");
  GameScene->ClockHour = 0;
  book->ClickCell(1, 0);
  book->DepositAnswered(true);
  book->OkClick();
  ASSERT_TRUE(Serve([] { return WeddingGiftWindow != nullptr; }));
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0], "\x8A\x02" + Le32(testserver::DemoWeddingStart + 4 * 24));
  TMir_WedGift* gift = WeddingGiftWindow.get();
  int32_t chosen = -1;
  for (int32_t i = 0; i < gift->PageLengths[0] && chosen < 0; ++i)
    if (gift->EntryShown(1, i) && !TMir_WedGift::RefusedAsPrize(1, gift->Pages[0][static_cast<size_t>(i)].ItemId))
      chosen = i;
  ASSERT_GE(chosen, 0);
  gift->ChooseEntry(1, chosen);
  gift->OkClick();
  ASSERT_TRUE(Serve([] { return MessageLog->IsNoticeQueued("设定抽奖礼品成功"); }));
  EXPECT_EQ(requests.back().substr(0, 2), "\x8A\x03");
  EXPECT_EQ(requests.back().size(), 17u);
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(WeddingLoopbackTest, LiuQingsProposalIsAnsweredAndTheMailListShows) {
  Enter();
  Answer(databuilder::kDemoProposalEvent);
  ASSERT_TRUE(RunUntil([] { return ProposalWindow != nullptr; }));
  EXPECT_NE(ProposalWindow->Question.find("柳青"), std::string::npos);
  OwnRole->SpouseId = 0;
  OwnRole->SpouseName.clear();
  ProposalWindow->Refuse();
  ASSERT_TRUE(Serve([&] { return !requests.empty(); }));
  EXPECT_EQ(requests[0].substr(0, 2), "\x8A\x07");
  EXPECT_EQ(requests[0].back(), '\x02');

  ASSERT_TRUE(GameSender->SendRoleCommand(3, std::string()));
  ASSERT_TRUE(Serve([] { return StopListenWindow != nullptr; }));
  EXPECT_EQ(StopListenWindow->Kind, 3);
  EXPECT_EQ(StopListenWindow->EntryCount, 2);
  StopListenWindow->MailNameEntered(true, "骗子");
  ASSERT_TRUE(Serve([] { return StopListenWindow->EntryCount == 3; }));
  EXPECT_EQ(StopListenWindow->Names.back(), "骗子");
  StopListenWindow->CloseList();

  // His card names the day and hours of his booking in the table.
  Answer(databuilder::kDemoWeddingTableEvent);
  ASSERT_TRUE(RunUntil([] { return WeddingBookWindow != nullptr; }));
  ASSERT_EQ(WeddingBookWindow->Cells[0][2].Name, "柳青");
  const std::string bookedDay = WeddingBookWindow->DateLabels[0];
  WeddingBookWindow->Close();
  Answer(databuilder::kDemoWeddingCardEvent);
  ASSERT_TRUE(RunUntil([] { return InvitationReadWindow != nullptr; }));
  EXPECT_EQ(InvitationReadWindow->Name, "柳青");
  EXPECT_EQ(InvitationReadWindow->FirstHour, "午");
  // The table pads its month and day to two places; the card does not.
  std::string unpadded = bookedDay;
  unpadded.erase(std::remove(unpadded.begin(), unpadded.end(), ' '), unpadded.end());
  EXPECT_EQ(InvitationReadWindow->MonthText + "月" + InvitationReadWindow->DayText + "日", unpadded);
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
