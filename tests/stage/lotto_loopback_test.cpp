// The lotto over loopback with the demo server's answers: the period
// arrives at the game's entry, a full wheel of seven numbers is bought, the
// server works the seven groups out itself and answers 151/33 with the
// money left; an own pick is bought, the seller's draw makes it the first
// prize, the draw's records go beside the animation, and the claim window
// shows the prize, the exchange claims it and the server confirms.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "chars/gk_role.h"
#include "demo_lotto_answers.h"
#include "features/events/dov_lotto2.h"
#include "games/lotto/lotto_prize.h"
#include "games/lotto/lotto_purchase.h"
#include "ui/b_combobox.h"
#include "ui/b_listbox.h"
#include "stage/gk_gameset.h"
#include "stage/scene_loopback_fixture.h"
#include "windows/gk_noteform.h"

namespace {

class LottoLoopbackTest : public SceneLoopbackTest {
 protected:
  // The demo server's lotto starts afresh for each test; the settings the
  // draw reads are the test's own.
  LottoLoopbackTest() {
    testserver::ResetDemoLotto();
    savedSettings = GameSettings;
    settings.SetDefaults();
    GameSettings = &settings;
  }
  ~LottoLoopbackTest() override { GameSettings = savedSettings; }

  Tgk_GameSet settings;
  Tgk_GameSet* savedSettings = nullptr;
};

TEST_F(LottoLoopbackTest, AFullWheelOfSevenIsBoughtAndAnswered) {
  Enter();
  testserver::SendDemoLottoPeriod(server);
  ASSERT_TRUE(RunUntil([&] { return LottoPurchaseWindow != nullptr && LottoPurchaseWindow->CurrentPeriod == 7; }));
  OwnRole->Money = 50000;
  ShowLottoPurchase();
  TB_SelectNumForm& w = *LottoPurchaseWindow;
  w.TabClick(FullWheel);
  for (int i = 0; i < 7; ++i) w.SetSlotNumber(i, static_cast<uint8_t>(3 + 5 * i));
  w.ListClick();
  EXPECT_EQ(w.CountText(), "7");
  w.BuyClick();
  std::string request;
  ASSERT_TRUE(RunUntil([&] {
    while (auto r = server.TakeRequest())
      if (r->type == 162) request = r->message;
    return !request.empty();
  }));
  int64_t delta = 0;
  ASSERT_TRUE(testserver::DemoAnswerLotto(server, request, OwnRole->Money, delta));
  EXPECT_EQ(delta, -14000);
  ASSERT_TRUE(RunUntil([&] { return OwnRole->Money == 36000; }));
  const auto& notices = MessageLog->Notices;
  EXPECT_TRUE(std::any_of(notices.begin(), notices.end(), [](const auto& n) { return n.Text == "购买连碰包牌成功"; }));
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(LottoLoopbackTest, AnOwnPickWinsTheDrawAndIsClaimed) {
  Enter();
  testserver::SendDemoLottoPeriod(server);
  ASSERT_TRUE(RunUntil([&] { return LottoPurchaseWindow != nullptr && LottoPurchaseWindow->CurrentPeriod == 7; }));
  OwnRole->Money = 50000;
  int64_t delta = 0;
  // Every lotto request the client sends is answered as the demo does.
  const auto answer = [&] {
    while (auto r = server.TakeRequest())
      if (r->type == 162) testserver::DemoAnswerLotto(server, r->message, OwnRole->Money, delta);
  };
  ShowLottoPurchase();
  for (int i = 0; i < 6; ++i) LottoPurchaseWindow->SetSlotNumber(i, static_cast<uint8_t>(std::array{3, 7, 12, 25, 31, 49}[i]));
  LottoPurchaseWindow->BuyClick();
  ASSERT_TRUE(RunUntil([&] {
    answer();
    return LottoPurchaseWindow->OwnPickCount == 1;
  }));
  // The draw: the animation shows the player's group beside it.
  GameSettings->LottoAnimation = 1;
  testserver::SendDemoLottoDraw(server);
  ASSERT_TRUE(RunUntil([&] {
    answer();
    return LottoRecordWindow != nullptr && LottoRecordWindow->List->Count >= 2;
  }));
  EXPECT_EQ(LottoRecordWindow->List->GetLine(1).Text, "03,07,12,25,31,49");
  EXPECT_TRUE(std::none_of(MessageLog->RawLines.begin(), MessageLog->RawLines.end(), [](const std::string& l) {
    return l.find("个号码为") != std::string::npos || l.find("特别号") != std::string::npos;
  })) << "a number is in the chat before its ball rolls";
  ASSERT_TRUE(RunUntil([&] { return LottoPurchaseWindow->CurrentPeriod == 8; }));
  // While the animation shows, the records of a query go to its record
  // window; the player's press ends it and prints the result.
  ASSERT_NE(LottoDrawWindow, nullptr);
  LottoDrawWindow->MouseDown(0, 0, 0);
  EXPECT_EQ(LottoDrawWindow, nullptr);
  EXPECT_EQ(MessageLog->RawLines.back(), "3,7,12,25,31,49,特别号:18");
  // The claim window: periods 5..8, the draws of 5..7; period 7's prize.
  ShowLottoPrize();
  TB_Num_Gift_Form& claim = *LottoPrizeWindow;
  ASSERT_TRUE(RunUntil([&] {
    answer();
    return claim.DrawNumbers.size() == 3 && claim.DrawNumbers[2][0] == 3;
  }));
  claim.PeriodBox->SetText("7");
  claim.QueryClick();
  const auto shows = [&](const std::string& line) {
    for (int64_t i = 0; i < claim.List->Count; ++i)
      if (claim.List->GetLine(i).Text == line) return true;
    return false;
  };
  ASSERT_TRUE(RunUntil([&] {
    answer();
    return shows("晶化钻X1 个500000元");
  }));
  EXPECT_TRUE(shows("由白鹤获得1组_"));
  claim.ClaimClick();
  claim.ClaimKindChosen(true, 0);
  ASSERT_NE(LottoExchangeWindow, nullptr);
  for (int g = 0; g < 4; ++g) LottoExchangeWindow->LineClick(g, 0);
  LottoExchangeWindow->ConfirmClick();
  const auto& notices = MessageLog->Notices;
  ASSERT_TRUE(RunUntil([&] {
    answer();
    return std::any_of(notices.begin(), notices.end(), [](const auto& n) { return n.Text == "自选号码兑奖成功"; });
  }));
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
