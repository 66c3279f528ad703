// What a press in the world does on the game's side of the input routing:
// the refusals of a press on the ground, the point it aims at, and the armed
// click actions of the game table and the cannon.
#include <gtest/gtest.h>

#include <algorithm>

#include "chat_fixture.h"
#include "chars/gk_horse.h"
#include "chars/gk_npc.h"
#include "features/housing/mir_itemnpc.h"
#include "features/orgs/gk_group.h"
#include "net/key_schedule.h"
#include "features/ships/mir_ctrlboat.h"
#include "stage/click_actions.h"
#include "stage/scene_input.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_eventpack.h"

namespace {

using Strings = std::vector<std::string>;

class WorldPressTest : public ChatWorld {
 protected:
  WorldPressTest() {
    stage->Stage = Tgk_StageCtrl::StageGame;
    GameCursor = &cursor;
    MapView = &view;
    view.OriginX = 1000;
    view.OriginY = 2000;
  }
  ~WorldPressTest() override { MapView = nullptr; }
  Tgk_Cursor cursor;
  Tgk_MapCtrl view;
};

TEST_F(WorldPressTest, AGroundPressAimsAtTheMapPointOnTheEvenGrid) {
  const struct {
    int32_t sx, sy, mx, my;
  } cases[] = {{100, 50, 1100, 2050}, {101, 50, 1102, 2050}, {0, 1, 1001, 2001}, {799, 599, 1799, 2599}, {799, 598, 1800, 2598}};
  for (const auto& c : cases) {
    int32_t mx = 0, my = 0;
    GroundPressTarget(c.sx, c.sy, 1000, 2000, mx, my);
    EXPECT_EQ(mx, c.mx) << c.sx << "," << c.sy;
    EXPECT_EQ(my, c.my) << c.sx << "," << c.sy;
  }
}

TEST_F(WorldPressTest, ThePlayersStateRefusesAGroundPressWithItsNotice) {
  const struct {
    const char* what;
    int counter;
    int16_t value;
    uint8_t stageLock;
    Strings notices;
  } cases[] = {
      {"paralysed", 3, 5, 0, {"麻痹中......"}},
      {"acupoints sealed", 6, 1, 0, {"封穴中......"}},
      {"in a coma", 9, 31, 0, {"昏迷中......"}},
      {"a short coma does not refuse", 9, 30, 0, {}},
      {"stage lock", 0, 0, 1, {}},
  };
  Tgk_Man& own = men.OwnCharacter();
  for (const auto& c : cases) {
    for (auto& v : role.StatusCounters) v = 0;
    if (c.counter != 0) role.StatusCounters[c.counter] = c.value;
    stage->StageLock = c.stageLock;
    own.TargetX = own.X;
    own.TargetY = own.Y;
    SceneInputOfGame.WorldPress(0, 300, 200);
    EXPECT_EQ(Notices(), c.notices) << c.what;
    if (c.value != 30) { EXPECT_TRUE(Sent().empty()) << c.what; }
    Sent();
  }
}

// A ground press walks the own character unless it follows a group
// formation's leader; with the jump mode on it is the jump's target instead.
TEST_F(WorldPressTest, AGroupMemberDoesNotWalkAndTheJumpModeJumps) {
  // The walk request carries a check byte: a key is needed.
  const KeyScheduleState savedKey = KeyScheduleOutputs;
  const uint8_t seed[4] = {11, 22, 33, 44};
  KeySchedule(seed);
  Tgk_Man& own = men.OwnCharacter();
  // The press at (300, 200) aims at map point (1300, 2200), in the own cell
  // of the walking cases: a straight walk without planning.
  Tgk_Group group;
  enum Case { Alone, Member, Leader, Jump };
  for (const Case c : {Alone, Member, Leader, Jump}) {
    // The jump goes two cells west of the own cell.
    own.SetPosition(c == Jump ? 1264 : 1296, 2196);
    own.TargetX = own.X;
    own.Group = c == Member || c == Leader ? &group : nullptr;
    group.LeaderId = c == Leader ? own.Id : own.Id + 1;
    men.JumpMode = c == Jump ? 1 : 0;
    men.JumpRange = c == Jump ? 5 : 0;
    Sent();
    SceneInputOfGame.WorldPress(0, 300, 200);
    EXPECT_EQ(own.TargetX, c == Alone || c == Leader ? 1300 : own.X) << c;
    const Strings sent = Sent();
    const bool jumped = std::any_of(sent.begin(), sent.end(), [](const std::string& m) {
      return m.size() >= 2 && static_cast<uint8_t>(m[0]) == 159 && m[1] == 7;
    });
    EXPECT_EQ(jumped, c == Jump) << c;
    EXPECT_EQ(men.JumpMode, 0) << c;
  }
  own.Group = nullptr;
  KeyScheduleOutputs = savedKey;
}

// A map event's request to the server holds presses on the ground back
// silently, but only until the request's pending mark runs out: a server
// that never answers must not freeze the player. (The paralysed notice shows
// that a press got past the hold.)
TEST_F(WorldPressTest, AnUnansweredEventRequestHoldsGroundPressesBackForThreeSecondsOnly) {
  TTev_EventPack pack;
  TTev_EventPack* savedEvents = MapEvents;
  MapEvents = &pack;
  role.StatusCounters[3] = 5;
  pack.WaitingForServer = true;
  pack.WaitingSince = FrameNow;
  pack.JustFired = 1;
  pack.FiredTick = FrameNow;
  const uint32_t fired = FrameNow;
  const struct {
    uint32_t after;
    bool held;
  } cases[] = {{0, true}, {2999, true}, {3000, false}, {19999, false}, {20000, false}};
  for (const auto& c : cases) {
    FrameNow = fired + c.after;
    pack.CheckWaits(FrameNow);
    SceneInputOfGame.WorldPress(0, 300, 200);
    EXPECT_EQ(Notices(), c.held ? Strings{} : Strings{"麻痹中......"}) << c.after << " ms";
  }
  EXPECT_FALSE(pack.WaitingForServer) << "the wait for the answer gives up too, later";
  // The answer clears the mark at once.
  FrameNow = fired + 30000;
  pack.JustFired = 1;
  pack.FiredTick = FrameNow;
  SceneInputOfGame.WorldPress(0, 300, 200);
  EXPECT_EQ(Notices(), Strings{});
  GameStage->HandleEventAnswer(std::string("\x05\0\0\0", 4));
  SceneInputOfGame.WorldPress(0, 300, 200);
  EXPECT_EQ(Notices(), Strings{"麻痹中......"});
  MapEvents = savedEvents;
}

// A left press on a world object under the mouse goes, through the window
// manager, to the object's own handler: an NPC is selected (talk, shop,
// service), a mount comes to its owner, a world object takes the click. An
// outstanding event request holds NPCs and mounts back, a coma NPCs, and a
// modal window both; a world object takes the press whatever is set.
TEST_F(WorldPressTest, APressOnAWorldObjectReachesItsOwnHandlerUnlessHeldBack) {
  Tgk_SceneInput* savedInput = SceneInput;
  SceneInput = &SceneInputOfGame;
  TTev_EventPack pack;
  TTev_EventPack* savedEvents = MapEvents;
  MapEvents = &pack;
  enum Object { Npc, Horse, Thing };
  const struct {
    const char* what;
    Object object;
    uint8_t pending, modal;
    int16_t coma;
    bool reached;
    Strings notices;
  } cases[] = {
      {"NPC", Npc, 0, 0, 0, true, {}},
      {"NPC while an event request is out", Npc, 1, 0, 0, false, {}},
      {"NPC in a coma", Npc, 0, 0, 71, false, {"昏迷中......"}},
      {"NPC in a short coma", Npc, 0, 0, 70, true, {}},
      {"NPC under a modal window", Npc, 0, 1, 0, false, {}},
      {"mount", Horse, 0, 0, 0, true, {}},
      {"mount while an event request is out", Horse, 1, 0, 0, false, {}},
      {"mount under a modal window", Horse, 0, 1, 0, false, {}},
      {"world object", Thing, 0, 0, 0, true, {}},
      {"world object while an event request is out", Thing, 1, 1, 71, true, {}},
  };
  for (const auto& c : cases) {
    Tgk_NPC npc;
    Tgk_Horse horse(&men.OwnCharacter());
    TMir_ItemNpc thing;
    pack.JustFired = c.pending;
    pack.FiredTick = FrameNow;
    handler.ModalActive = c.modal;
    role.StatusCounters[9] = c.coma;
    HoverObject* objects[] = {&npc, &horse, &thing};
    handler.SetHover(objects[c.object]);
    handler.MouseDown(0, 0, 300, 200);
    handler.MouseUp(0, 0, 300, 200);
    const bool reached = c.object == Npc ? npc.SelectTick == FrameNow
                         : c.object == Horse ? horse.State == 2
                                             : thing.Clicks == 1;
    EXPECT_EQ(reached, c.reached) << c.what;
    EXPECT_EQ(Notices(), c.notices) << c.what;
    handler.SetHover(nullptr);
  }
  handler.ModalActive = 0;
  MapEvents = savedEvents;
  SceneInput = savedInput;
}

// The cursor's click actions over a world object: the object takes the
// press in the gathering and object modes, food goes over a fire only from
// close by, and mode 63 goes on as a plain press (here to the ground, which
// refuses it) only off a world object.
TEST_F(WorldPressTest, ArmedClickActionsHandAWorldObjectUnderTheMouseItsPress) {
  Tgk_SceneInput* savedInput = SceneInput;
  SceneInput = &SceneInputOfGame;
  Tgk_Cursor::ModeClickAction = FireModeClickAction;
  Tgk_Man& own = men.OwnCharacter();
  own.X = 1300;
  own.Y = 2200;  // screen point (300, 200)
  // Paralysed: a press that goes on to the ground says so.
  role.StatusCounters[3] = 5;
  const struct {
    int32_t mode;
    bool onObject;
    int32_t x;
    int clicks, uses;
    int32_t modeAfter;
    Strings notices;
  } cases[] = {
      {22, true, 300, 1, 0, 22, {}},
      {22, false, 300, 0, 0, 22, {}},
      {56, true, 300, 1, 0, 0, {}},
      {58, true, 300, 1, 0, 0, {}},
      {63, true, 300, 1, 0, 63, {}},
      {63, false, 300, 0, 0, 0, {"麻痹中......"}},
      {59, true, 300, 1, 0, 0, {}},
      {102, true, 300, 1, 0, 0, {}},
      {52, true, 400, 0, 1, 0, {}},
      {52, true, 401, 0, 0, 0, {"距离太远"}},
  };
  for (const auto& c : cases) {
    // Another player's campfire without food: food put on it is refused
    // with a notice, which shows that the food reached it.
    TMir_ItemNpc thing(TMir_ItemNpc::Campfire);
    thing.Id = 424242;
    thing.Variant = 255;
    cursor.SetMode(c.mode);
    cursor.ClickPending = 1;
    handler.SetHover(c.onObject ? &thing : nullptr);
    handler.MouseDown(0, 0, c.x, 200);
    handler.MouseUp(0, 0, c.x, 200);
    EXPECT_EQ(thing.Clicks, c.clicks) << "mode " << c.mode << " at " << c.x;
    std::vector<std::string> notices = Notices();
    const auto refused = std::find(notices.begin(), notices.end(), std::string("不是自个儿的营火堆"));
    EXPECT_EQ(refused != notices.end() ? 1 : 0, c.uses) << "mode " << c.mode << " at " << c.x;
    if (refused != notices.end()) notices.erase(refused);
    EXPECT_EQ(cursor.Mode, c.modeAfter) << "mode " << c.mode << " at " << c.x;
    EXPECT_EQ(notices, c.notices) << "mode " << c.mode << " at " << c.x;
    handler.SetHover(nullptr);
    cursor.SetMode(0);
  }
  Tgk_Cursor::ModeClickAction = nullptr;
  SceneInput = savedInput;
}

TEST_F(WorldPressTest, TheGameTableShootsAtMostOnceASecond) {
  const auto fire = [&] {
    cursor.SetMode(57);
    cursor.ClickPending = 0;
    cursor.FireClickAction(0, 0, 10, 20);
  };
  Tgk_Cursor::ModeClickAction = FireModeClickAction;
  fire();
  const Strings first = Sent();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].substr(first[0].size() - 4), std::string("\xf2\x03\xe4\x07", 4)) << "map x 1010, y 2020";
  EXPECT_EQ(cursor.Mode, 0);
  FrameNow += 1000;
  fire();
  EXPECT_TRUE(Sent().empty()) << "1000 ms are not more than 1000";
  FrameNow += 20;
  fire();
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(WorldPressTest, SafeAreasHoldTheirLeftAndTopEdgesOnly) {
  const struct {
    int32_t map, x, y;
    bool safe;
  } cases[] = {
      {9804, 1200, 4704, true},   {9804, 1486, 5071, true},   {9804, 1487, 4800, false},
      {9804, 1300, 5072, false},  {9801, 10320, 1776, true},  {9801, 10512, 2000, false},
      {9813, 10175, 911, true},   {9812, 11088, 9000, false}, {9823, 11616, 4752, true},
      {9823, 11700, 5040, false}, {1000, 1300, 4800, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsInSafeArea(c.map, c.x, c.y), c.safe) << c.map << " " << c.x << "," << c.y;
  // The ship panel's cannon refuses a shot into one.
  TMir_CtrlBoat panel;
  ShipPanel = &panel;
  Tgk_Cursor::ModeClickAction = FireModeClickAction;
  scene.MapNumber = 9804;
  cursor.SetMode(46);
  cursor.FireClickAction(0, 0, 300, 2800);
  ShipPanel = nullptr;
  EXPECT_EQ(Notices(), Strings{"安全区域不能炮击"});
  EXPECT_EQ(cursor.Mode, 0);
}

}  // namespace
