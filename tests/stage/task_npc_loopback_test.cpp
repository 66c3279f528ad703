// The task NPC and the tournament clerk over loopback: the task NPC's event
// brings its story talk with the lines of the data file; reading the last
// page opens the task popup, whose second row gives the task up
// (9B 1C 02 01); the clerk's event opens the hero boards, and a board's
// query is answered with the tournament history.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "demo_districts.h"
#include "demo_event_clerk.h"
#include "demo_events.h"
#include "demo_life.h"
#include "demo_task_npc.h"
#include "event_files.h"
#include "npc_talk_texts.h"
#include "chars/gk_manmanager.h"
#include "features/events/dov_pop5.h"
#include "features/orgs/org_windows.h"
#include "stage/scene_loopback_fixture.h"
#include "world/map/tev_objarray.h"

namespace {

// The demo map the service of this test stands on (the village or one of
// its districts).
uint16_t TaskNpcServiceMap() { return databuilder::DemoMapOfSlot(databuilder::kDemoTaskNpcSlot); }

class TaskNpcLoopbackTest : public SceneLoopbackTest {
 protected:
  TaskNpcLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    databuilder::WriteDemoNpcTalkTexts(data.path());
  }
  ~TaskNpcLoopbackTest() override {
    Tdov_Pop_5::ClosePopup();
    OrgTalkWindow.reset();
    NpcTalkTexts = NpcTalkTextTable();
  }
  template <class Pred>
  bool Serve(Pred pred) {
    return RunUntil([&] {
      while (auto r = server.TakeRequest()) {
        sent.push_back(r->message);
        if (!testserver::DemoAnswerEventLists(server, r->message)) testserver::DemoAnswerEventReport(server, r->message);
      }
      return pred();
    });
  }
  bool WasSent(const std::string& m) const { return std::find(sent.begin(), sent.end(), m) != sent.end(); }
  void OnVillageMap() {
    Enter();
    server.Send(8, SceneChange(TaskNpcServiceMap(), 480, 480, 2));
    ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == TaskNpcServiceMap(); }));
    server.Send(49, "");
    ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
    TakeTypes();
  }
  void Happen(int32_t slot) {
    TTev_Context context;
    context.Slot = slot;
    ASSERT_TRUE(MapObjects->Events.Happen(slot, context));
  }
  std::vector<std::string> sent;
};

TEST_F(TaskNpcLoopbackTest, TheStoryEndsInTheTaskPopupWhoseSecondRowGivesUp) {
  OnVillageMap();
  Happen(databuilder::kDemoTaskNpcSlot);
  ASSERT_TRUE(Serve([] { return OrgTalkWindow != nullptr && OrgTalkWindow->Kind == databuilder::kDemoTaskTalkKind; }));
  const auto story = databuilder::DemoNpcTalkTexts().Stories[0].Lines;
  ASSERT_EQ(OrgTalkWindow->Lines.size(), story.size());
  EXPECT_EQ(OrgTalkWindow->Lines[0], story[0]);
  // The arrow turns the pages; past the last one the popup takes over.
  for (size_t page = 0; page < story.size() && OrgTalkWindow != nullptr; ++page)
    OrgTalkWindow->MouseDown(0, OrgTalkWindow->Left + 500, OrgTalkWindow->Top + 200);
  EXPECT_EQ(OrgTalkWindow, nullptr);
  ASSERT_NE(EventListPopup, nullptr);
  EXPECT_EQ(EventListPopup->Mode, 3);
  EXPECT_GT(EventListPopup->SecondsLeft, 170);
  const int32_t row2 = EventListPopup->Top + 45 + 25;
  ASSERT_EQ(EventListPopup->RowAt(EventListPopup->Left + 20, row2), 2);
  EventListPopup->MouseDown(0, EventListPopup->Left + 20, row2);
  EXPECT_EQ(EventListPopup, nullptr);
  const std::string giveUp = {'\x9B', '\x1C', '\x02', static_cast<char>(databuilder::kDemoTaskNumber)};
  ASSERT_TRUE(Serve([&] { return WasSent(giveUp); }));
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(TaskNpcLoopbackTest, TheTournamentClerkOpensTheHeroBoards) {
  OnVillageMap();
  Happen(databuilder::kDemoTournamentClerkSlot);
  ASSERT_TRUE(Serve([] { return EventListPopup != nullptr && EventListPopup->Mode == 0; }));
  EXPECT_EQ(EventListPopup->EntryCount, 3);
  EventListPopup->MouseDown(0, EventListPopup->Left + 20, EventListPopup->Top + 45 + 25 * 2);
  ASSERT_TRUE(Serve([] { return EventListPopup != nullptr && EventListPopup->Mode == 254; }));
  EXPECT_TRUE(WasSent(std::string("\x9B\x04\x00\x00\x03", 5)));
  EXPECT_EQ(EventListPopup->Lines[0], "比赛已举办 3 届");
}

}  // namespace
