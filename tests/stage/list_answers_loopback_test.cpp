// Option-list answers over loopback: the demo's confession board (opening it
// asks for both lists, the senders show in "我要帮人加油", the cheer reaches
// the server) and the faction warehouse (the items menu asks for the list, a
// click on a row takes one piece).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "chars/gk_role.h"
#include "demo_confession.h"
#include "demo_escort.h"
#include "demo_faction.h"
#include "res/item_table.h"
#include "script.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/mir_form.h"
#include "ui/mir_okcancelform.h"
#include "windows/confession_service.h"
#include "windows/list_popups.h"

namespace {

class ListAnswersLoopbackTest : public SceneLoopbackTest {
 protected:
  ListAnswersLoopbackTest() {
    savedList = OptionListForm;
    savedBox = SharedCountdownConfirmBox;
    OptionListForm = &list;
    SharedCountdownConfirmBox = &box;
    // The demo's board items (the day's cheer token) in the item table, so
    // the inventory knows their page.
    std::vector<ItemRecord> demo;
    databuilder::AddConfessionItems(demo);
    uint16_t at = kFirstItemIndex;
    for (const ItemRecord& r : demo) {
      kept.emplace_back(at, ItemTable[at]);
      ItemTable[at] = r;
      ItemIdIndex[r.Id()] = at++;
    }
  }
  ~ListAnswersLoopbackTest() override {
    for (const auto& [at, record] : kept) {
      ItemIdIndex[ItemTable[at].Id()] = 0;
      ItemTable[at] = record;
    }
    OptionListForm = savedList;
    SharedCountdownConfirmBox = savedBox;
  }
  static constexpr uint16_t kFirstItemIndex = 29900;
  // Answers the board requests as the demo server does, with the lines it
  // prints; other requests are dropped.
  std::vector<std::string> AnswerBoard(size_t expected) {
    std::vector<std::string> lines;
    RunUntil([&] {
      while (auto r = server.TakeRequest())
        if (r->type == 49 && testserver::DemoAnswerConfession(server, r->message, state))
          lines.push_back(testserver::DemoConfessionLine(r->message));
      return lines.size() >= expected;
    });
    return lines;
  }

  TMir_Form list;
  TMir_OKCancelForm box;
  TMir_Form* savedList = nullptr;
  TMir_OKCancelForm* savedBox = nullptr;
  testserver::DemoState state;
  std::vector<std::pair<uint16_t, ItemRecord>> kept;
};

TEST_F(ListAnswersLoopbackTest, TheCheerListShowsTheDemoSendersAndTheCheerReachesTheServer) {
  Enter();
  ASSERT_TRUE(RunUntil([&] { return OwnRole != nullptr; }));
  TakeTypes();
  ASSERT_EQ(OwnRole->AddItem(databuilder::kDemoCheerToken, 0, 1, 0), 1);
  OwnRole->Money = 20000;

  ShowConfessionMenu();
  EXPECT_EQ(AnswerBoard(2), (std::vector<std::string>{"confession ranking asked: two letters sent",
                                                      "confession senders asked: two names sent"}));
  ASSERT_TRUE(RunUntil([&] { return GameStage->ConfessionSenders.size() == 2 && GameStage->ConfessionRanking.size() == 2; }));

  list.OnChoose(list.ChooseContext, 3);
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "告白名单");
  ASSERT_EQ(list.Rows.size(), 2u);
  EXPECT_EQ(list.Rows[0].substr(0, 12), "柳青        ");
  EXPECT_EQ(list.Rows[1].substr(0, 12), "阿紫        ");
  AnswerBoard(1);

  list.OnChoose(list.ChooseContext, 1);
  EXPECT_EQ(box.Question, "确定要为柳青加油？需要手续费1万两");
  box.OkClick();
  EXPECT_EQ(AnswerBoard(1), std::vector<std::string>{"confession cheer " + std::to_string(testserver::DemoConfessorIds[0])});
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(ListAnswersLoopbackTest, AClickOnAFactionWarehouseRowTakesOnePiece) {
  Enter();
  ASSERT_TRUE(RunUntil([&] { return OwnRole != nullptr; }));
  std::vector<std::string> lines;
  server.OnLine = [&lines](const std::string& l) { lines.push_back(l); };
  testserver::SendDemoFaction(server, kOwnId);
  ASSERT_TRUE(RunUntil([&] { return OwnRole->GetFactionId() == testserver::DemoFactionId; }));
  TakeTypes();

  ShowListPopupByCode(255, 106, std::string());
  ASSERT_EQ(list.Rows.size(), 2u);
  EXPECT_EQ(list.Rows[1], "2.提领门派物品") << "the master takes";
  list.OnChoose(list.ChooseContext, 2);
  ASSERT_TRUE(RunUntil([&] {
    while (auto r = server.TakeRequest()) testserver::DemoAnswerFaction(server, r->message, kOwnId);
    return list.Showing && list.Caption == "按右键可输入数量";
  }));
  // The rows come sorted by item id: salves (28063), pills (28901), roses (40304).
  ASSERT_EQ(list.RowValues, (std::vector<int32_t>{10, 5, 2}));
  list.OnChoose(list.ChooseContext, 2);
  EXPECT_EQ(list.RowValues, (std::vector<int32_t>{10, 4, 2}));
  ASSERT_TRUE(RunUntil([&] {
    while (auto r = server.TakeRequest()) testserver::DemoAnswerFaction(server, r->message, kOwnId);
    return std::find(lines.begin(), lines.end(), "faction warehouse take 28901 x1") != lines.end();
  }));
  server.OnLine = nullptr;
}

}  // namespace
