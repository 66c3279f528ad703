// A click on an NPC: its map event, the click's debounce, the group member's
// refusal, the attack cursor, the composing NPCs' reach and the event-map
// choices.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/bx.h"
#include "chars/gk_role.h"
#include "chars/npc_fixture.h"
#include "games/wyl_normalform.h"
#include "world/map/gk_mapctrl.h"
#include "ui/gk_menuhandler.h"
#include "windows/tev_comchooseform2.h"

namespace {

// Drives clicks on map NPCs through DoSelect and reads the outcome from what it leaves behind: log
// lines, queued messages, notices and windows. The constructor installs a menu handler of its own,
// loads a pack whose one object starts an event, puts the own character at 480, 480 and empties
// the queue. The tests then add an NPC, set cursor, map or clock, click, and compare. FrameNow
// stands still unless a test moves it, so repeated clicks on one NPC need the clock advanced.
class NpcSelectTest : public NpcWorldTest {
 protected:
  NpcSelectTest() {
    // The global handler is kept first and put back by the destructor, because the replacement is
    // a member and would leave a dangling pointer once the fixture is gone.
    savedHandler = GameMenuHandler;
    GameMenuHandler = &handler;
    // The NPC of slot 1 starts a talk event.
    databuilder::EventPackSpec pack;
    pack.Events = {Event({}, {0})};
    TTev_Effect talk = Effect(1);
    talk.Numbers = {100};
    pack.Effects = {talk};
    Load({Object(1, MapNpcObject, 10, 10, {0})}, pack);
    Own().SetPosition(480, 480);
    // With the view's origin at zero, screen and map coordinates are equal, which the mouse
    // positions such as 480 + distance rely on.
    MapView->OriginX = MapView->OriginY = 0;
    // Discards whatever the set-up queued, so that a later Drain returns only what the click
    // caused.
    Drain();
  }
  ~NpcSelectTest() override { GameMenuHandler = savedHandler; }

  // The log is not cleared between clicks, so the result is a running total for the test, not the
  // count of the last click.
  int HappenLines() {
    int n = 0;
    for (const auto& l : LogLines())
      if (l.find("TTev_EventPack.Happen(objType(2) = 2, ObjID=1)") != std::string::npos) ++n;
    return n;
  }

  // A click one second after the last one, so the debounce never holds it.
  void Click(Tgk_NPC& n) {
    FrameNow += 1000;
    n.DoSelect();
  }

  Tgk_MenuHandler handler;
  Tgk_MenuHandler* savedHandler = nullptr;
};

// The wait is measured from the last click that fired, not from the last attempt: 900 fires though
// 500 was tried only 400 before it. 1699 is 799 after 900 and is held, while 1700 is exactly 800
// after it and fires.
TEST_F(NpcSelectTest, ClicksWithinEightHundredMillisecondsFireOnce) {
  Tgk_NPC& n = AddNpc(10001, 480, 480, 1);
  const uint32_t start = FrameNow;
  const struct {
    uint32_t at;
    int fired;
  } clicks[] = {{0, 1}, {500, 1}, {900, 2}, {1699, 2}, {1700, 3}};
  for (const auto& c : clicks) {
    // The extra second keeps the first click clear of the debounce, whatever the clock starts at,
    // as an NPC not yet clicked has a SelectTick of zero.
    FrameNow = start + 1000 + c.at;
    // Cleared so that an event begun by an earlier click cannot be what holds this one back; only
    // the debounce is left to do so.
    MapEvents->WaitingForServer = false;
    n.DoSelect();
    EXPECT_EQ(HappenLines(), c.fired) << c.at;
  }
}

TEST_F(NpcSelectTest, AGroupMemberThatDoesNotLeadOnlyLogsTheClick) {
  Tgk_NPC& n = AddNpc(10001, 480, 480, 1);
  Own().PartyId = 5;
  Own().PartyLeader = 0;
  n.DoSelect();
  EXPECT_EQ(HappenLines(), 0);
  int logged = 0;
  for (const auto& l : LogLines())
    if (l.find("Tgk_NPC.DoSelect(gk_Cursor.Kind = 0)! account=") != std::string::npos) ++logged;
  EXPECT_EQ(logged, 1);
  // The leader's click starts the event.
  Own().PartyLeader = 1;
  // Moves past the debounce, so the second result depends on the leadership alone.
  FrameNow += 1000;
  n.DoSelect();
  EXPECT_EQ(HappenLines(), 1);
}

// A fight needs all three at once: a sect title in range, an id that is high enough, and cursor 1
// or 2. Each refused case breaks just one of them.
TEST_F(NpcSelectTest, TheAttackCursorSendsAFightRequestForSectNpcs) {
  Own().Id = 5000;
  const struct {
    uint8_t sect;
    uint16_t id;
    int32_t cursor;
    bool fights;
  } cases[] = {
      {25, 20001, 1, true}, {25, 20001, 2, true}, {0, 20001, 1, false}, {41, 20001, 1, false},
      {25, 9999, 1, false}, {25, 20001, 3, false},
  };
  for (const auto& c : cases) {
    NpcList->Clear();
    Tgk_NPC& n = AddNpc(c.id, 480, 480, 1);
    n.SectTitle = c.sect;
    cursor.Mode = c.cursor;
    // A target away from the character's x of 480 makes the stop visible: a fight pulls TargetX
    // back to X, a refused click leaves 900.
    Own().TargetX = 900;
    n.DoSelect();
    // The own character stops where it stands, then the fight request (48).
    const std::vector<int> types = DrainTypes();
    EXPECT_EQ(std::count(types.begin(), types.end(), 48), c.fights ? 1 : 0)
        << int(c.sect) << " " << c.id << " " << c.cursor;
    EXPECT_EQ(Own().TargetX, c.fights ? Own().X : 900);
    EXPECT_EQ(HappenLines(), 0);
  }
}

// The reach is taken from the character to the mouse point, not to the NPC. The NPC stands at 700,
// 220 pixels away, yet a mouse at 640 (distance 160) opens the window and one at 641 is refused.
TEST_F(NpcSelectTest, ComposingNpcsOpenTheirWindowWithinReachOnly) {
  const struct {
    int32_t distance;
    bool opened;
  } cases[] = {{160, true}, {161, false}};
  for (const auto& c : cases) {
    NpcList->Clear();
    log.Notices.clear();
    Tgk_NPC& n = AddNpc(41263, 700, 480, 1);
    handler.MouseX = 480 + c.distance;
    handler.MouseY = 480;
    const int32_t shown = ComposeWindow().ShowCount;
    n.DoSelect();
    EXPECT_EQ(ComposeWindow().ShowCount - shown, c.opened ? 1 : 0) << c.distance;
    // An assertion, not an expectation, since front() on an empty list below would be undefined.
    ASSERT_EQ(log.Notices.size(), c.opened ? 0u : 1u) << c.distance;
    if (!c.opened) { EXPECT_EQ(log.Notices.front().Text, "距离太远，无法合成物品"); }
    if (c.opened) { EXPECT_EQ(ComposeWindow().ProductNpc, 41263); }
    EXPECT_EQ(HappenLines(), 0);
    EXPECT_TRUE(Drain().empty());
  }
}

// Every message has four bytes: two fixed ones, then a group that follows the map (1 on 17004, 4
// on 17347, 3 on 17320) and the choice. The explicit length of 4 keeps a choice of zero, which
// would otherwise end the string early. Once EventChoice is set, nothing more is sent.
TEST_F(NpcSelectTest, EventMapNpcsQueueTheirChoices) {
  const struct {
    uint16_t map;
    uint16_t id;
    uint8_t choice;
    std::vector<std::string> sent;
  } cases[] = {
      {17004, 60253, 0, {std::string("\xD1\x02\x01\x06", 4)}},
      {17004, 60265, 0, {std::string("\xD1\x02\x01\x00", 4)}},
      {17004, 60253, 1, {}},
      {17347, 60265, 0, {std::string("\xD1\x02\x04\x00", 4)}},
      {17347, 60820, 0, {std::string("\xD1\x02\x04\x32", 4)}},
      {17320, 60797, 0, {std::string("\xD1\x02\x03\x10", 4)}},
  };
  for (const auto& c : cases) {
    NpcList->Clear();
    OnMap(c.map);
    OwnRole->EventChoice = c.choice;
    Tgk_NPC& n = AddNpc(c.id, 480, 480, 1);
    cursor.Mode = 7;  // no cursor action of its own
    n.DoSelect();
    EXPECT_EQ(Drain(), c.sent) << c.map << " " << c.id;
  }
}

TEST_F(NpcSelectTest, TheAttackTakesTheSceneBattleSetUp) {
  TBX battle;
  // The global points at a local object, so it has to be cleared again before the test returns.
  BattleScreen = &battle;
  Own().Id = 5000;
  Tgk_NPC& n = AddNpc(20001, 480, 480, 7);
  n.SectTitle = 25;
  cursor.Mode = 1;
  n.DoSelect();
  const std::vector<int> types = DrainTypes();
  EXPECT_EQ(std::count(types.begin(), types.end(), 48), 1);
  // Request kind 1, flag 1, an NPC target, styles 0 and 1.
  EXPECT_EQ(battle.RequestByte1, 1);
  EXPECT_EQ(battle.RequestByte3, 1);
  EXPECT_EQ(battle.RequestByte2, 0);
  EXPECT_EQ(battle.RequestByte4, 0);
  EXPECT_EQ(battle.RequestByte5, 1);
  BattleScreen = nullptr;
}

TEST_F(NpcSelectTest, APuzzleNpcShufflesItsGroupsPlaces) {
  OnMap(15195);
  // Each place has equal x and y and differs from the others, so X == Y after the shuffle proves
  // that a place moved as a whole pair.
  AddNpc(41073, 100, 100, 1);
  AddNpc(41074, 200, 200, 2);
  AddNpc(41074, 300, 300, 3);
  AddNpc(10001, 400, 400, 4);
  cursor.Mode = 7;
  NpcList->At(0)->DoSelect();
  std::vector<int32_t> xs;
  for (int32_t i = 0; i < 3; ++i) {
    const Tgk_NPC& m = *NpcList->At(i);
    EXPECT_EQ(m.X, m.Y);
    EXPECT_EQ(m.HomeX, m.X);
    xs.push_back(m.X);
  }
  // The order after a shuffle is random and may even be unchanged, so the places are compared
  // sorted: none lost, none given twice.
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<int32_t>{100, 200, 300})) << "the places are handed out again";
  EXPECT_EQ(NpcList->At(3)->X, 400) << "others keep theirs";
}

TEST_F(NpcSelectTest, NothingAnswersWhileRidingACart) {
  Tgk_NPC& n = AddNpc(10001, 480, 480, 1);
  OwnRole->OnCartId = 3;
  n.DoSelect();
  EXPECT_EQ(HappenLines(), 0);
  // The refusal comes before the click is stamped, so a click made while riding does not start the
  // debounce.
  EXPECT_EQ(n.SelectTick, 0u);
  OwnRole->OnCartId = 0;
}

// A winners' statue on map 2800 opens the prize window of its place; the
// statue of index 37, another NPC or another map opens none.
TEST_F(NpcSelectTest, AWinnersStatueShowsThePrizeSetOfItsPlace) {
  // Index and sprite both count: 38 and 36 give set 1 and 39 gives set 3, but index 38 with sprite
  // 41391 gives none.
  const struct {
    int32_t map, npc;
    uint16_t sprite;
    int32_t index;
    int32_t prizeSet;
  } cases[] = {
      {2800, 41288, 41388, 38, 1}, {2800, 41288, 41379, 36, 1}, {2800, 41288, 41381, 39, 3},
      {2800, 41288, 41385, 37, 0}, {2800, 41288, 41391, 38, 0}, {2801, 41288, 41388, 38, 0},
      {2800, 41289, 41388, 38, 0},
  };
  for (const auto& c : cases) {
    OnMap(c.map);
    Tgk_NPC& statue = AddNpc(c.npc, 480, 480, 1);
    statue.Sprite = c.sprite;
    statue.ObjectIndex = c.index;
    cursor.Mode = 7;
    FrameNow += 1000;
    statue.DoSelect();
    if (c.prizeSet == 0) {
      EXPECT_EQ(SmallWindow, nullptr) << c.sprite << " on " << c.map;
      continue;
    }
    ASSERT_NE(SmallWindow, nullptr) << c.sprite;
    EXPECT_EQ(SmallWindow->Mode, 2);
    EXPECT_TRUE(SmallWindow->Visible);
    EXPECT_EQ(SmallWindow->PrizeSet, c.prizeSet) << c.sprite;
    // The window must be gone before the next case, or the fourth one, which expects none, would
    // find that of the third.
    SmallWindow->CloseForm();
  }
}

TEST_F(NpcSelectTest, EventMapNpcsQueueTheChoiceOfTheirSeatOrBoard) {
  // Building the string from a list of characters keeps a zero byte, as in choice(3, 0).
  const auto choice = [](int a, int b) {
    return std::vector<std::string>{std::string{'\xD1', '\x02', static_cast<char>(a), static_cast<char>(b)}};
  };
  const struct {
    uint16_t map, id;
    uint8_t shown;
    std::vector<std::string> sent;
  } cases[] = {
      // The seats of map 17004.
      {17004, 60251, 1, choice(1, 5)}, {17004, 60252, 1, choice(1, 4)}, {17004, 60254, 1, choice(1, 3)},
      {17004, 60255, 1, choice(1, 2)}, {17004, 60256, 1, choice(1, 7)}, {17004, 60257, 1, choice(1, 1)},
      {17004, 60257, 0, {}},  // a hidden NPC
      {17347, 60251, 1, {}},  // seats only on their own map
      // The boards of map 17347 and of the race maps.
      {17347, 60797, 1, choice(4, 41)}, {17347, 60799, 1, choice(4, 42)}, {17347, 60802, 1, choice(4, 43)},
      {17347, 60803, 1, choice(4, 44)}, {17347, 60804, 1, choice(4, 45)}, {17347, 60806, 1, choice(4, 46)},
      {17174, 60799, 1, choice(3, 18)}, {17175, 60820, 1, choice(3, 39)}, {17316, 60802, 1, choice(3, 21)},
      {17333, 60806, 1, choice(3, 25)}, {17315, 60806, 1, {}},  {17334, 60797, 1, {}},
      {17347, 60806, 0, {}},
      // The starter of the race maps.
      {17174, 60265, 1, choice(3, 0)}, {17333, 60265, 1, choice(3, 0)}, {17175, 60265, 0, {}},
      {17004, 60258, 1, {}},
  };
  // The same NPC can mean different choices: 60799 sends 4, 42 on map 17347 but 3, 18 on 17174.
  // Maps 17315 and 17334, one below 17316 and one above 17333, send nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "map " << c.map << " npc " << c.id << " shown " << int{c.shown});
    NpcList->Clear();
    OnMap(c.map);
    OwnRole->EventChoice = 0;
    Tgk_NPC& n = AddNpc(c.id, 480, 480, 1);
    n.Shown = c.shown;
    cursor.Mode = 7;
    Click(n);
    EXPECT_EQ(Drain(), c.sent);
  }
}

// Both ends of the title range are included (10 and 40 fight, 9 and 41 do not), and the lowest id
// that fights is 10000.
TEST_F(NpcSelectTest, TheAttackCursorTakesSectTitlesTenToForty) {
  Own().Id = 5000;
  const struct {
    uint8_t sect;
    uint16_t id;
    bool fights;
  } cases[] = {{10, 20001, true}, {40, 20001, true}, {9, 20001, false}, {41, 20001, false},
               {10, 10000, true}, {10, 9999, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "sect " << int{c.sect} << " npc " << c.id);
    NpcList->Clear();
    Tgk_NPC& n = AddNpc(c.id, 480, 480, 1);
    n.SectTitle = c.sect;
    cursor.Mode = 2;
    Click(n);
    const std::vector<int> types = DrainTypes();
    EXPECT_EQ(std::count(types.begin(), types.end(), 48), c.fights ? 1 : 0);
    EXPECT_EQ(HappenLines(), 0) << "the attack cursor never starts the event";
  }
}

TEST_F(NpcSelectTest, OutOfComposingReachOnlyTheNoticeShows) {
  // The composing cursor on an NPC that composes nothing, the composing NPCs
  // and the choice NPC from too far: the notice, no event, no request.
  const struct {
    uint16_t id;
    int32_t cursorMode, distance;
  } cases[] = {{10001, 25, 0}, {10001, 25, 100}, {41262, 0, 161}, {41267, 25, 200}, {41268, 0, 161}};
  // The first case has distance 0 and still gets the notice: with cursor 25 an NPC that composes
  // nothing is answered like one out of reach. The others are real distances, 161 being the first
  // beyond the limit.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "npc " << c.id << " cursor " << c.cursorMode << " at " << c.distance);
    NpcList->Clear();
    log.Notices.clear();
    Tgk_NPC& n = AddNpc(c.id, 700, 480, 1);
    handler.MouseX = 480 + c.distance;
    handler.MouseY = 480;
    cursor.Mode = c.cursorMode;
    const int32_t shown = ComposeWindow().ShowCount;
    Click(n);
    EXPECT_EQ(ComposeWindow().ShowCount, shown);
    ASSERT_EQ(log.Notices.size(), 1u);
    EXPECT_EQ(log.Notices.front().Text, "距离太远，无法合成物品");
    EXPECT_EQ(HappenLines(), 0);
    EXPECT_TRUE(Drain().empty());
  }
}

}  // namespace
