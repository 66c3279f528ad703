// The demo's map events end to end over loopback: map 1000's objects and
// events load with the scene, the own character steps into the door, and a
// judged NPC event reaches the test server, which checks its check value.
#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <map>

#include "demo_districts.h"
#include "demo_events.h"
#include "demo_popup_lists.h"
#include "demo_popup_npcs.h"
#include "ui/mir_form.h"
#include "demo_scene.h"
#include "battle/bx.h"
#include "event_files.h"
#include "net/protocol_profile.h"
#include "res/filelog.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "world/map/gk_mapctrl.h"
#include "stage/scene_loopback_fixture.h"
#include "windows/gk_noteform.h"
#include "windows/gk_talkform.h"
#include "world/map/tev_objarray.h"

namespace {

class EventLoopbackTest : public SceneLoopbackTest {
 protected:
  EventLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    savedRunLog = RunLog;
    runLog.SetFileName((data.path() / "Log").string(), "log");
    runLog.Open();
    RunLog = &runLog;
  }
  ~EventLoopbackTest() override { RunLog = savedRunLog; }
  bool Logged(const std::string& part) {
    std::ifstream in(runLog.FileName(), std::ios::binary);
    std::string line;
    while (std::getline(in, line))
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  TFileLog runLog;
  TFileLog* savedRunLog = nullptr;
};

TEST_F(EventLoopbackTest, TheDoorTakesTheStepAndTheServerJudgesTheNpcsEvent) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  ASSERT_NE(MapObjects, nullptr);
  EXPECT_EQ(MapObjects->LoadedMap, 1000);
  EXPECT_EQ(MapObjects->Slots[databuilder::kDemoDoorSlot].ObjType, MapTriggerArea);
  EXPECT_EQ(MapObjects->Events.DoorTargetMap(0), 1305);
  // Every NPC the village's own object file holds (its first steps' people
  // and posts; the later services stand in the districts) is in the NPC
  // list, and none of a district's.
  const auto& village = databuilder::DemoMapObjects(1000);
  EXPECT_EQ(MapObjects->Events.NpcCount,
            std::count_if(village.begin(), village.end(), [](const TTev_Object& o) { return o.ObjType == MapNpcObject; }));
  // Every NPC and every one-cell spot stands on a cell of its own: two on
  // one cell would take each other's clicks (the demo's helpers place them
  // by hand, so a shared cell is easy to make).
  std::map<std::pair<int32_t, int32_t>, std::string> taken;
  for (const TTev_Object& o : MapObjects->Slots) {
    if (!o.Used() || o.X < 0 || (o.ObjType != MapNpcObject && !(o.ObjType == MapTriggerArea && o.Width <= 1 && o.Height <= 1)))
      continue;
    const auto [at, fresh] = taken.emplace(std::pair{o.X, o.Y}, o.Name);
    EXPECT_TRUE(fresh) << o.Name << " and " << at->second << " share cell " << o.X << "," << o.Y;
  }
  std::string text;
  MapObjects->Events.GetText(106, text);
  EXPECT_EQ(text, "我是服务器派来的信使。");
  TakeTypes();

  // Standing at the start nothing happens; the mouse over the door shows
  // the event hand, and off it the plain cursor again.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(GameScene->Effects.empty());
  Tgk_MenuHandler handler;
  Tgk_MenuHandler* savedHandler = GameMenuHandler;
  GameMenuHandler = &handler;
  Tgk_Cursor cursor;
  Tgk_Cursor* savedCursor = GameCursor;
  GameCursor = &cursor;
  ASSERT_NE(MapView, nullptr);
  GameMenuHandler->TrackMouse(648 - MapView->OriginX, 360 - MapView->OriginY);
  Frame();
  EXPECT_EQ(GameCursor->Mode, 4);
  GameMenuHandler->TrackMouse(300 - MapView->OriginX, 300 - MapView->OriginY);
  Frame();
  EXPECT_EQ(GameCursor->Mode, 0);
  GameMenuHandler = savedHandler;
  GameCursor = savedCursor;
  MapCharacters->OwnCharacter().X = 648;
  MapCharacters->OwnCharacter().Y = 360;
  Frame();
  EXPECT_TRUE(Logged("TTev_EventPack.Happen(objType = 0, ObjID=0)! account="));
  ASSERT_FALSE(GameScene->Effects.empty());
  EXPECT_EQ(GameScene->Effects.front().Type, 3);
  EXPECT_EQ(GameScene->Effects.front().TargetMap, 1305);
  GameScene->ClearEffectQueue();
  GameScene->EffectRunning = false;

  // The fight NPC's event has a condition: the server is asked.
  MapCharacters->OwnCharacter().X = 480;
  MapCharacters->OwnCharacter().Y = 480;
  TTev_Context npc;
  npc.Slot = databuilder::kDemoFightNpcSlot;
  npc.Number = static_cast<int16_t>(npc.Slot);
  ASSERT_TRUE(MapObjects->Events.Happen(npc.Slot, npc));
  std::vector<std::string> requests;
  ASSERT_TRUE(RunUntil([&] {
    while (auto r = server.TakeRequest())
      if (r->type == 107 || r->type == 36) requests.push_back(r->message);
    return requests.size() >= 2;
  }));
  EXPECT_EQ(requests[0], std::string("\x24\x05\x02", 3));
  EXPECT_EQ(testserver::DemoEventRequestLine(requests[1]),
            "event report (107): map 1000 event 5 conditions 0 effects 5 check value " +
                std::to_string(protocol_profile::EventEffectCheckShare(5)) + " right");

  // The server's empty answer moves on to the NPC's next event, a notice.
  MapObjects->Events.ServerAnswer(0, {});
  ASSERT_EQ(GameScene->Effects.size(), 1u);
  EXPECT_EQ(GameScene->Effects.front().Type, 14);

  // The NPC the demo server places, sent as the demo sends it and read
  // through the stage's handler, takes the next free slot whole.
  testserver::SendDemoServerNpc(server);
  ASSERT_TRUE(RunUntil([] { return MapObjects->Slots[8].Id == testserver::DemoServerNpcId; }));
  EXPECT_EQ(MapObjects->Slots[8].Name, "信使");
  EXPECT_EQ(MapObjects->Slots[8].X, testserver::DemoServerNpcX);
  EXPECT_EQ(MapObjects->Slots[8].Events, (std::vector<int32_t>{testserver::DemoServerNpcEvent}));
  EXPECT_EQ(MapObjects->Events.NpcCount,
            1 + std::count_if(village.begin(), village.end(), [](const TTev_Object& o) { return o.ObjType == MapNpcObject; }));
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(EventLoopbackTest, TheQueueRunsTheNpcsInOrderAndTheDoorLeadsToTheYard) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  TakeTypes();
  ASSERT_NE(TalkWindow, nullptr);
  ASSERT_NE(MessageLog, nullptr);

  // The crier's notice and the guide's question join the queue in click
  // order and run one a frame.
  TTev_Context crier;
  crier.Slot = 2;
  TTev_Context guide;
  guide.Slot = 3;
  ASSERT_TRUE(MapObjects->Events.Happen(crier.Slot, crier));
  ASSERT_TRUE(MapObjects->Events.Happen(guide.Slot, guide));
  ASSERT_EQ(GameScene->EffectCount(), 2);
  Frame();
  EXPECT_TRUE(MessageLog->IsNoticeQueued("城中告示：东门古宅今日开放。"));
  EXPECT_FALSE(TalkWindow->AnswersPresent);
  Frame();
  ASSERT_TRUE(TalkWindow->AnswersPresent);
  EXPECT_EQ(TalkWindow->Pages[0], "少侠要去哪里？");
  EXPECT_EQ(TalkWindow->SpeakerName, "问路人");
  EXPECT_EQ(TalkWindow->AnswerCount, 2);
  EXPECT_EQ(TalkWindow->Answers[0], "去古宅");
  // The second answer leads to no event: the queue is empty after it (the
  // first, 去古宅, fires the door's event).
  EXPECT_EQ(TalkWindow->Answers[1], "随便走走");
  const Rect second = TalkWindow->AnswerAreas[1];
  TalkWindow->MouseDown(0, second.left + 1, second.top + 1);
  Frame();
  EXPECT_EQ(GameScene->EffectCount(), 0);
  TakeTypes();

  // Stepping into the door asks for the yard (another zone: the enter
  // request), and the server's answer brings the client there.
  MapCharacters->OwnCharacter().X = 648;
  MapCharacters->OwnCharacter().Y = 360;
  std::string request;
  ASSERT_TRUE(RunUntil([&] {
    while (auto r = server.TakeRequest())
      if (r->type == 8) request = r->message;
    return !request.empty();
  }));
  EXPECT_EQ(GameScene->ChangePending, 1);
  EXPECT_EQ(GameScene->PendingMap, 1305);
  // Inside the 1000 x 700 yard: its cells are 20 pixels.
  EXPECT_EQ(GameScene->PendingX, 10 * 20 + 10);
  EXPECT_EQ(GameScene->PendingY, 15 * 20 + 10);
  ASSERT_TRUE(testserver::AnswerDemoSceneRequest(server, request));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1305; }));
  EXPECT_EQ(GameScene->ChangePending, 0);
  EXPECT_TRUE(GameScene->Effects.empty());
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(EventLoopbackTest, TheDrillMasterAsksForAFightAndTheBoardKeeperForTheBoard) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  TakeTypes();

  // The drill master's fight: the effect report, then the fight request
  // with the effect's table index; the effect waits for the battle.
  TBX battleScreen;
  struct Restore {
    TBX* saved;
    ~Restore() { BattleScreen = saved; }
  } restore{BattleScreen};
  BattleScreen = &battleScreen;
  TTev_Context drill;
  drill.Slot = databuilder::kDemoDrillSlot;
  ASSERT_TRUE(MapObjects->Events.Happen(drill.Slot, drill));
  ASSERT_EQ(GameScene->EffectCount(), 1);
  EXPECT_EQ(GameScene->Effects.front().Type, 2);
  Frame();
  EXPECT_EQ(GameScene->FightPending, 1);
  std::vector<std::string> lines;
  ASSERT_TRUE(RunUntil([&] {
    while (auto r = server.TakeRequest())
      if (r->type == 111 || r->type == 48) lines.push_back(testserver::DemoEventRequestLine(r->message));
    return lines.size() >= 2;
  }));
  EXPECT_EQ(lines[0], "event effect (111): map 1000 event 14 effect " + std::to_string(databuilder::kDemoDrillEffect));
  EXPECT_EQ(lines[1].rfind("attack (48): kind 1 background 4 number ", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find(" table index " + std::to_string(databuilder::kDemoDrillEffect)), std::string::npos);
  EXPECT_EQ(GameScene->FightPending, 1);
  EXPECT_EQ(GameScene->EffectCount(), 1);
  GameScene->ClearEffectQueue();
  GameScene->FightPending = 0;

  // The board keeper's service 13 asks for board 9.
  TTev_Context keeper;
  keeper.Slot = databuilder::kDemoBoardSlot;
  ASSERT_TRUE(MapObjects->Events.Happen(keeper.Slot, keeper));
  std::string board;
  ASSERT_TRUE(RunUntil([&] {
    while (auto r = server.TakeRequest())
      if (r->type == 86) board = r->message;
    return !board.empty();
  }));
  EXPECT_EQ(board, std::string("\x56\x09", 2));
  EXPECT_EQ(GameScene->EffectCount(), 0);
  EXPECT_TRUE(server.FrameErrors().empty());
}

// The bounty officer and the midwife: a talk reports the NPC's event, the
// demo server answers it and sends its list, which the option list shows.
TEST_F(EventLoopbackTest, TheBountyOfficerAndTheMidwifeHandOutTheirLists) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  TakeTypes();
  // The option list as the game's windows make it.
  TMir_Form list;
  struct Restore {
    TMir_Form* saved;
    ~Restore() { OptionListForm = saved; }
  } restore{OptionListForm};
  OptionListForm = &list;
  const struct {
    int32_t slot;
    const char* firstRow;
  } cases[] = {{databuilder::kDemoBountyOfficerSlot, "石磊"}, {databuilder::kDemoMidwifeSlot, "怀孕开始的时间_"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firstRow);
    OptionListForm->Rows.clear();
    TTev_Context npc;
    npc.Slot = c.slot;
    ASSERT_TRUE(MapObjects->Events.Happen(npc.Slot, npc));
    bool answered = false;
    ASSERT_TRUE(RunUntil([&] {
      while (auto r = server.TakeRequest())
        if (r->type == 107) {
          testserver::DemoAnswerEventReport(server, r->message);
          testserver::DemoAnswerPopupNpc(server, r->message);
          answered = true;
        }
      return answered && !OptionListForm->Rows.empty();
    }));
    EXPECT_EQ(OptionListForm->Rows[0].rfind(c.firstRow, 0), 0u) << OptionListForm->Rows[0];
  }
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
