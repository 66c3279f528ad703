// The demo bag's training puppet and owl over loopback: the first puppet's
// fight request starts the demo server's battle against opponent 12021, and
// the owl, out at entry, is called back with 158/51 4, which the server
// prints. The five-element sage's rows open the scene's pill, conversion
// and token lists, whose choices the server prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "demo_districts.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "demo_battle.h"
#include "demo_choice_travel_answers.h"
#include "demo_element_sage.h"
#include "demo_events.h"
#include "demo_items.h"
#include "event_files.h"
#include "res/item_table.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_form.h"
#include "windows/gk_talkform.h"
#include "windows/item_use.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_objarray.h"

namespace {

// The demo map the service of this test stands on (the village or one of
// its districts).
uint16_t PuppetOwlServiceMap() { return databuilder::DemoMapOfSlot(databuilder::kDemoElementSageSlot); }

class PuppetOwlLoopbackTest : public SceneLoopbackTest {
 protected:
  static constexpr uint16_t kFirstIndex = 29720;
  PuppetOwlLoopbackTest() {
    // The demo item table's records of the two items.
    uint16_t slot = kFirstIndex;
    for (const ItemRecord& r : databuilder::DemoItemRecords()) {
      if (r.Id() != 58521 && r.Id() != 58384) continue;
      kept_.emplace_back(slot, ItemTable[slot]);
      ItemTable[slot] = r;
      ItemIdIndex[r.Id()] = slot++;
    }
    savedList_ = OptionListForm;
    savedBox_ = SharedConfirmBox;
    OptionListForm = &list;
    SharedConfirmBox = &confirm;
    server.OnLine = [this](const std::string& l) { lines.push_back(l); };
    databuilder::WriteDemoEvents(data.path());
  }
  ~PuppetOwlLoopbackTest() override {
    server.OnLine = nullptr;
    OptionListForm = savedList_;
    SharedConfirmBox = savedBox_;
    for (const auto& [slot, record] : kept_) {
      ItemIdIndex[ItemTable[slot].Id()] = 0;
      ItemTable[slot] = record;
    }
  }
  // Carries the item and uses it from its inventory page.
  void UseCarried(uint16_t id) {
    ASSERT_EQ(OwnRole->AddItem(id, 0, 1, 0), 1);
    const int page = ItemPage(id);
    int32_t index = -1;
    for (int32_t i = 0; i < OwnRole->Pages[page - 1].Length; ++i)
      if (OwnRole->Pages[page - 1].Entries[i].ItemId == id) index = i;
    ASSERT_GE(index, 0);
    UseInventoryEntry(page, index, 10, 20);
  }
  // Answers the requests as the demo server does: the choice lines, the
  // fight request's line and the battle.
  void Serve() {
    while (auto r = server.TakeRequest()) {
      const std::string choice = testserver::DemoChoiceTravelLine(r->message);
      if (!choice.empty()) choices.push_back(choice);
      testserver::DemoPrintChoiceTravel(server, r->message);
      if (r->type == 48) lines.push_back(testserver::DemoEventRequestLine(r->message));
      testserver::DemoBattleRespond(server, *r, battle, 0);
    }
  }
  bool Printed(const std::string& head) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; });
  }

  std::vector<std::pair<uint16_t, ItemRecord>> kept_;
  TMir_Form list;
  Tgk_OKCancelForm confirm;
  TMir_Form* savedList_ = nullptr;
  Tgk_OKCancelForm* savedBox_ = nullptr;
  testserver::DemoBattleState battle;
  std::vector<std::string> lines;
  // The printed lines of the choice requests alone.
  std::vector<std::string> choices;
};

TEST_F(PuppetOwlLoopbackTest, TheFirstPuppetStartsTheBattleAndTheOwlIsCalledBack) {
  Enter();
  ASSERT_TRUE(RunUntil([&] { return OwnRole != nullptr; }));
  TakeTypes();

  UseCarried(58521);
  ASSERT_TRUE(list.Showing);
  ASSERT_EQ(list.Caption, "请选择练功木偶");
  list.OnChoose(list.ChooseContext, 1);
  EXPECT_EQ(confirm.Question, "确定选择「一级练功木偶」");
  confirm.OkClick();
  ASSERT_TRUE(RunUntil([&] {
    Serve();
    return Printed("battle start");
  }));
  EXPECT_TRUE(Printed("attack (48): kind 1 background 3 number 12021 "));
  EXPECT_TRUE(battle.InBattle);

  // The owl is out: calling it back is the one row that sends.
  MapCharacters->OwnCharacter().OwlAtHome = 0;
  UseCarried(58384);
  ASSERT_TRUE(list.Showing);
  ASSERT_EQ(list.Caption, "寻找资源");
  list.OnChoose(list.ChooseContext, 4);
  ASSERT_TRUE(RunUntil([&] {
    Serve();
    return Printed("owl ");
  }));
  EXPECT_TRUE(Printed("owl 158/51 errand=4"));
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(PuppetOwlLoopbackTest, TheSagesRowsOpenTheScenesListsAndTheirChoicesReachTheServer) {
  Enter();
  server.Send(8, SceneChange(PuppetOwlServiceMap(), 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == PuppetOwlServiceMap(); }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  TakeTypes();
  struct Case {
    int32_t answer;
    const char* caption;
    size_t rows;
    int32_t chosen;
    const char* printed;
  };
  // No pill is carried: the conversion lists all five.
  const Case cases[] = {{0, "选择五行内丹", 5, 2, "element pill 49/175 kind=1 pill=2"},
                        {1, "选择要转换的五行内丹", 5, 4, "element pill 49/175 kind=7 pill=4"},
                        {2, "请点选要查询的物品效用", 2, 1, "token effect 49/189 row=1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    choices.clear();
    list.CloseList();
    TTev_Context sage;
    sage.Slot = databuilder::kDemoElementSageSlot;
    ASSERT_TRUE(MapObjects->Events.Happen(sage.Slot, sage));
    ASSERT_TRUE(RunUntil([] { return TalkWindow != nullptr && TalkWindow->AnswersPresent; }));
    ASSERT_EQ(TalkWindow->AnswerCount, 4);
    const Rect row = TalkWindow->AnswerAreas[c.answer];
    TalkWindow->MouseDown(0, row.left + 1, row.top + 1);
    ASSERT_TRUE(RunUntil([&] { return list.Showing; }));
    EXPECT_EQ(list.Caption, c.caption);
    EXPECT_EQ(list.Rows.size(), c.rows);
    list.OnChoose(list.ChooseContext, c.chosen);
    ASSERT_TRUE(RunUntil([&] {
      Serve();
      return !choices.empty();
    }));
    EXPECT_EQ(choices, std::vector<std::string>{c.printed});
    // The question's effect ends with the list.
    list.CloseList();
    RunUntil([] { return TalkWindow == nullptr || !TalkWindow->Visible; }, 50);
  }
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
