// The demo's prize clerk over loopback: its event report brings the prize
// list, and a confirmed pick goes to the server as 49/50, which the demo
// server prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "demo_choice_requests.h"
#include "demo_prize_clerk.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_form.h"

namespace {

TEST_F(SceneLoopbackTest, ThePrizeClerksListSendsTheConfirmedPrize) {
  Enter();
  // The game's own list and question box when it has them, else local ones.
  TMir_Form localList;
  Tgk_OKCancelForm localBox;
  struct Restore {
    TMir_Form* list = OptionListForm;
    Tgk_OKCancelForm* box = SharedConfirmBox;
    ~Restore() {
      OptionListForm = list;
      SharedConfirmBox = box;
    }
  } restore;
  if (OptionListForm == nullptr) OptionListForm = &localList;
  if (SharedConfirmBox == nullptr) SharedConfirmBox = &localBox;
  TMir_Form& list = *OptionListForm;

  ASSERT_TRUE(GameSender->SendMapEventReport(databuilder::kDemoPrizeClerkEvent, 0, {}, {0}));
  std::vector<std::string> lines;
  server.OnLine = [&lines](const std::string& l) { lines.push_back(l); };
  ASSERT_TRUE(testserver::DemoAnswerPrizeClerk(server, NextRequest(107)));
  ASSERT_TRUE(RunUntil([&] { return list.Showing; }));
  EXPECT_EQ(list.Caption, "请选择要兑换的奖品");
  ASSERT_EQ(list.Rows.size(), 10u);
  list.OnChoose(list.ChooseContext, 7);
  SharedConfirmBox->OkClick();
  const std::string request = NextRequest(49);
  EXPECT_EQ(testserver::DemoChoiceRequestLine(request), "choice request 49/50 prize: 7");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "demo: the prize list sent (169/151 kind 3)"), lines.end());
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
