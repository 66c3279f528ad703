// The demo's contest events over loopback: 石磊's sparring challenge (after
// the player's invitation) counts down from 60 and its answer reaches the server, a won battle shows its
// reward, and the storage box lists its entries and hands one out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo_contest_answers.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/mir_form.h"
#include "ui/mir_okcancelform.h"
#include "windows/box_withdrawal.h"
#include "windows/gk_noteform.h"

namespace {

class ContestLoopbackTest : public SceneLoopbackTest {
 protected:
  ContestLoopbackTest() {
    savedList = OptionListForm;
    savedBox = SharedCountdownConfirmBox;
    OptionListForm = &list;
    SharedCountdownConfirmBox = &countdown;
    server.OnLine = [this](const std::string& line) { lines.push_back(line); };
  }
  ~ContestLoopbackTest() override {
    OptionListForm = savedList;
    SharedCountdownConfirmBox = savedBox;
  }
  template <class Pred>
  bool Serve(Pred pred) {
    return RunUntil([&] {
      while (auto r = server.TakeRequest()) testserver::DemoAnswerContest(server, r->message);
      return pred();
    });
  }
  bool Printed(const std::string& line) const {
    for (const std::string& l : lines)
      if (l == line) return true;
    return false;
  }
  bool Noticed(const std::string& text) const { return MessageLog != nullptr && MessageLog->IsNoticeQueued(text); }

  TMir_Form list;
  TMir_OKCancelForm countdown;
  TMir_Form* savedList = nullptr;
  TMir_OKCancelForm* savedBox = nullptr;
  std::vector<std::string> lines;
};

TEST_F(ContestLoopbackTest, ChallengeRewardAndStorageBox) {
  Enter();
  ASSERT_TRUE(RunUntil([] { return MessageLog != nullptr; }));
  TakeTypes();

  // An invitation to 石磊 is declined and 石磊 challenges back: a 60 s
  // countdown; OK accepts.
  ASSERT_TRUE(GameSender->SendContestCommand(20, Tgk_MsgSender::IntToBytes(testserver::DemoChallenger)));
  ASSERT_TRUE(Serve([&] { return countdown.Seconds == 60; }));
  EXPECT_TRUE(Printed("contest: sparring invitation to 2002, challenged back"));
  EXPECT_EQ(countdown.AnswerTag, 2002);
  EXPECT_NE(countdown.Question.find("邀请你单人切磋"), std::string::npos);
  countdown.OkClick();
  ASSERT_TRUE(Serve([&] { return Printed("contest: sparring answer id=2002 accept=1"); }));

  // A won battle's reward.
  testserver::DemoContestBattleWon(server);
  ASSERT_TRUE(RunUntil([&] { return Noticed("获得奖励金: 500"); }));

  // The box's "领取": three entries sorted by item id; a click takes one.
  ASSERT_TRUE(GameLink->QueueMessage(std::string("\x31\x7a\x00", 3)) > 0);
  ASSERT_TRUE(Serve([&] { return list.Rows.size() == 3; }));
  ASSERT_EQ(GameStage->BoxContents.size(), 3u);
  EXPECT_EQ(GameStage->BoxContents[0].ItemId, 28063);
  EXPECT_EQ(GameStage->BoxContents[2].ItemId, 40304);
  EXPECT_EQ(list.Context3, 3);
  OnBoxTakeOne(&list, 1);
  ASSERT_TRUE(Serve([&] { return GameStage->BoxContents[0].Count == 2; }));
  EXPECT_TRUE(Printed("contest: storage take item=28063 n=1"));
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
