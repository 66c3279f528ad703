// The lotto over loopback with the demo server's answers: the period
// arrives at the game's entry, a full wheel of seven numbers is bought, the
// server works the seven groups out itself and answers 151/33 with the
// money left.
#include <gtest/gtest.h>

#include <algorithm>

#include "chars/gk_role.h"
#include "demo_lotto_answers.h"
#include "games/lotto/lotto_purchase.h"
#include "stage/scene_loopback_fixture.h"
#include "windows/gk_noteform.h"

namespace {

class LottoLoopbackTest : public SceneLoopbackTest {};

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

}  // namespace
