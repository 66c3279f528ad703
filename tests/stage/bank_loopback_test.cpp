// The banker of map 1000 over loopback: his question offers the bank's five
// services; the deposit answer opens the amount prompt, the deposit goes to
// the demo server, which keeps the savings; asking for the money box brings
// the bank list back.
#include <gtest/gtest.h>

#include "demo_bank_mall.h"
#include "event_files.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_talkform.h"
#include "windows/vrn_bankhandle.h"
#include "world/map/tev_objarray.h"

namespace {

class BankLoopbackTest : public SceneLoopbackTest {
 protected:
  BankLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    SharedTextPrompt = &prompt;
  }
  ~BankLoopbackTest() override {
    FreeBankWindows();
    SharedTextPrompt = nullptr;
  }
  template <class Pred>
  bool Serve(Pred pred) {
    return RunUntil([&] {
      while (auto r = server.TakeRequest()) {
        requests.push_back(r->type);
        testserver::DemoAnswerItemServices(server, r->message, OwnRole->Money, bank, moneyDelta);
      }
      return pred();
    });
  }
  Tgk_TextInputForm prompt;
  std::vector<int> requests;
  testserver::DemoBankState bank;
  int64_t moneyDelta = 0;
};

TEST_F(BankLoopbackTest, TheBankerTakesADeposit) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  TakeTypes();
  OwnRole->Money = 1000;

  TTev_Context banker;
  banker.Slot = databuilder::kDemoBankerSlot;
  ASSERT_TRUE(MapObjects->Events.Happen(banker.Slot, banker));
  ASSERT_TRUE(RunUntil([] { return TalkWindow != nullptr && TalkWindow->AnswersPresent; }));
  EXPECT_EQ(TalkWindow->SpeakerName, "钱庄掌柜");
  ASSERT_EQ(TalkWindow->AnswerCount, 6);  // 更多 leads on to 汇款 and the safe box
  EXPECT_EQ(TalkWindow->Answers[0], "存钱");
  EXPECT_EQ(TalkWindow->Answers[4], "更多");
  EXPECT_EQ(TalkWindow->Answers[5], "离开");

  // The first answer runs service 7: the deposit prompt.
  const Rect first = TalkWindow->AnswerAreas[0];
  TalkWindow->MouseDown(0, first.left + 1, first.top + 1);
  ASSERT_TRUE(RunUntil([] { return BankHandle != nullptr && SharedTextPrompt->Prompt == "请输入存款金额"; }));
  ASSERT_TRUE(SharedTextPrompt->TextCallback);
  SharedTextPrompt->TextCallback(SharedTextPrompt->Context, true, "300");
  ASSERT_TRUE(Serve([&] { return bank.Savings == 300 && OwnRole->Money == 700; }));
  EXPECT_NE(std::find(requests.begin(), requests.end(), 33), requests.end());
  EXPECT_EQ(moneyDelta, -300);
  // The money result notices the deposit and releases the bank.
  ASSERT_TRUE(RunUntil([] { return BankHandle == nullptr; }));
  EXPECT_TRUE(MessageLog->IsNoticeQueued("您已经成功存入300元"));

  // Withdrawing: the money box brings the list, whose savings the prompt
  // offers; the withdrawal comes back into the purse.
  GetBankHandle()->Mode = 0;
  requests.clear();
  ASSERT_TRUE(GameSender->SendOpenMoneyBox());
  ASSERT_TRUE(Serve([&] { return SharedTextPrompt->Prompt == "请输入金额 1..300"; }));
  ASSERT_TRUE(SharedTextPrompt->TextCallback);
  SharedTextPrompt->TextCallback(SharedTextPrompt->Context, true, "100");
  ASSERT_TRUE(Serve([&] { return bank.Savings == 200 && OwnRole->Money == 800; }));
  EXPECT_TRUE(MessageLog->IsNoticeQueued("您已经成功提出100元"));

  // The money box is answered with the bank list.
  requests.clear();
  ASSERT_TRUE(GameSender->SendOpenMoneyBox());
  ASSERT_TRUE(Serve([&] { return std::find(requests.begin(), requests.end(), 35) != requests.end(); }));
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
