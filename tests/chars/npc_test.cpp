// The map's NPCs: loading, exclusions, strolls and patrols, speech and the
// shared shout index, name colours, the blinking NPC, removal, the draw-list
// collection, and the visibility rules by hour, quarter and server state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "chars/npc_fixture.h"
#include "res/hover_slot.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_commandform.h"
#include "stage/gk_gameset.h"
#include "stage/gk_rankunion.h"
#include "stage/gk_stagectrl.h"
#include "windows/gk_talkform.h"
#include "world/map/gk_mapctrl.h"

namespace {

using NpcTest = NpcWorldTest;

// The exclusion is decided inside Add, which then returns a negative index, so map, scene kind and
// hour have to be set before the call. NPC 58021 is refused on map 3501 at hour 3 but accepted at
// hour 0, and accepted on 3502 even at hour 3.
TEST_F(NpcTest, ExcludedNpcsAreNotCreated) {
  const struct {
    uint16_t map;
    int32_t kind;
    int32_t hour;
    uint16_t id;
    bool created;
  } cases[] = {
      {3501, 0, 3, 58021, false}, {3501, 0, 0, 58021, true}, {3502, 0, 3, 58021, true},
      {8206, 1, 0, 60441, false}, {8205, 1, 0, 60441, true}, {8206, 1, 0, 60440, true},
  };
  for (const auto& c : cases) {
    NpcList->Clear();
    OnMap(c.map);
    GameScene->SceneKind = c.kind;
    SetHour(c.hour);
    EXPECT_EQ(NpcList->Add(1, c.id, "x") >= 0, c.created) << c.map << " " << c.id;
  }
}

// The object's position is in cells and becomes pixels by the scene kind: 48 a cell for kind 0, 20
// for kind 1. Cell 4 gives 192 or 80. The pack is loaded once; it is LoadMap that reads the scene
// kind, so each case can build the list anew.
TEST_F(NpcTest, TheLoadScalesTheListAndSkipsLayoutMaps) {
  TTev_Object guard = Object(3, MapNpcObject, 4, 5);
  guard.Pose = 1;
  guard.Point2X = 6;
  guard.Point2Y = 5;
  Load({guard}, {});
  const struct {
    int32_t kind;
    int32_t count;
    int32_t x;
  } cases[] = {{0, 1, 4 * 48}, {1, 1, 4 * 20}, {6, 0, 0}, {8, 0, 0}};
  for (const auto& c : cases) {
    NpcList->Clear();
    GameScene->SceneKind = c.kind;
    NpcList->LoadMap();
    ASSERT_EQ(NpcList->Count, c.count) << c.kind;
    if (c.count == 0) continue;
    const Tgk_NPC& n = *NpcList->At(0);
    EXPECT_EQ(n.X, c.x);
    EXPECT_EQ(n.HomeX, c.x);
    // One cell is c.x / 4, so the second point at cell 6 is 288 for kind 0 and 120 for kind 1.
    EXPECT_EQ(n.Point2X, c.x / 4 * 6);
    EXPECT_EQ(n.MoveMode, 1);
    EXPECT_EQ(n.ObjectIndex, 3);
    EXPECT_EQ(n.Shown, 1);
  }
}

TEST_F(NpcTest, ALoadedStrollerSetsOffOnItsFirstStep) {
  // Pose 2 arrives in the NPC as its MoveMode, the strolling one; no test code sets the mode by
  // hand here.
  TTev_Object walker = Object(3, MapNpcObject, 10, 10);
  walker.Pose = 2;
  Load({walker}, {});
  NpcList->LoadMap();
  ASSERT_EQ(NpcList->Count, 1);
  Step(20);
  EXPECT_EQ(NpcList->At(0)->Walking, 1) << "its idle clock starts at zero, long past its wait";
}

// A patrol holds no record of which leg it is on. The choice rests on the position alone: exactly
// at home it heads for the second point, anywhere else (500 here) it heads home.
TEST_F(NpcTest, PatrolsGoToThePointFromHomeAndHomeFromElsewhere) {
  Tgk_NPC& n = AddNpc(10001, 480, 480);
  n.MoveMode = 1;
  n.Point2X = 640;
  n.Point2Y = 480;
  n.PickWalkTarget();
  EXPECT_EQ(n.TargetX, 640);
  n.X = 500;
  n.PickWalkTarget();
  EXPECT_EQ(n.TargetX, 480);
  EXPECT_EQ(n.TargetY, 480);
  // The whole patrol: after the idle wait it walks to the point and stops.
  n.X = 480;
  Step(static_cast<uint32_t>(n.IdleWait) + 1);
  EXPECT_EQ(n.Walking, 1);
  EXPECT_EQ(n.Direction, 6);
  // 480 plus 75 is 555, and 555 + 480 is odd, so x ends at 556.
  Step(1000);  // 75 pixels a second; an odd sum moves x one further
  EXPECT_EQ(n.X, 556);
  // Two seconds allow 150 pixels but only 84 are left; the walk ends on the target and does not
  // overshoot.
  Step(2000);
  EXPECT_EQ(n.X, 640);
  EXPECT_EQ(n.Walking, 0);
}

// Each step of 121 ms moves the animation on by one of eight frames, so the eighth step is back at
// 0 and the ninth at 1. MoveMode is left at its default, which does not pick a walk however long
// the NPC idles.
TEST_F(NpcTest, AStandingNpcNeverMovesAndAnIdleOneAnimates) {
  Tgk_NPC& n = AddNpc(10001);
  for (int i = 1; i <= 9; ++i) {
    Step(121);
    EXPECT_EQ(n.Frame, i % 8);
  }
  Step(60000);
  EXPECT_EQ(n.Walking, 0);
  EXPECT_EQ(n.X, 480);
}

TEST_F(NpcTest, StrollsStayNearHomeAndWalksStopAtBlockedPoints) {
  Tgk_NPC& n = AddNpc(10001, 480, 480);
  // Mode 2 on a ground map: within 75 pixels of home (and the free-cell
  // snap of one 16-pixel cell).
  for (uint8_t mode : {2, 5}) {
    // Mode 5 strolls much farther than mode 2. The snap to a free cell can add up to one cell to
    // either radius, hence the 16 in the limits below.
    const int32_t r = mode == 2 ? 75 : 190;
    for (uint32_t roll : {0u, 1000u}) {
      // Clamping to below - 1 keeps the stub inside the range a random source may return, so 0 and
      // 1000 stand for the lowest and the highest roll and test both edges of the stroll area.
      NpcList->Random = [roll](uint32_t below) { return std::min(roll, below - 1); };
      n.MoveMode = mode;
      n.PickWalkTarget();
      EXPECT_LE(std::abs(n.TargetX - 480), r + 16) << int(mode) << " " << roll;
      EXPECT_LE(std::abs(n.TargetY - 480), r + 16) << int(mode) << " " << roll;
      // Targets have an even coordinate sum, the same parity a walking step keeps by moving x one
      // further.
      EXPECT_EQ((n.TargetX + n.TargetY) % 2, 0);
    }
  }
  // A walk into blocked cells ends where the NPC stands.
  for (int32_t x = 560; x <= 640; x += 16) GroundMap->SetWalkBit(x, 480, true);
  n.TargetX = 600;
  n.TargetY = 480;
  n.Walking = 1;
  // The step measures the time since FrameTick; setting it to now makes the next step count as
  // exactly 1000 ms.
  n.FrameTick = FrameNow;
  Step(1000);  // 75 pixels a second, an odd sum moves x one further
  EXPECT_EQ(n.X, 556);
  // Another 75 pixels would lead from 556 to about 631, inside the blocked stretch that begins at
  // 560, so the NPC stays where it is and the walk is over.
  Step(1000);
  EXPECT_EQ(n.Walking, 0);
  EXPECT_EQ(n.X, 556);
  // A walk farther than 3000 pixels on an axis is abandoned at once.
  n.TargetX = n.X + 3000;
  n.Walking = 1;
  Step(100);
  EXPECT_EQ(n.Walking, 0);
  EXPECT_EQ(n.X, 556);
}

TEST_F(NpcTest, OneNpcsFailingStepLeavesTheNextToStep) {
  Tgk_NPC& first = AddNpc(10001, 480, 480);
  Tgk_NPC& second = AddNpc(10002, 800, 480);
  first.MoveMode = second.MoveMode = 2;
  // The first stroll's roll fails; the second NPC rolls normally.
  int calls = 0;
  // Counts calls across both NPCs. They step in list order, so the first call, the one that
  // throws, belongs to the first NPC.
  NpcList->Random = [&calls](uint32_t below) -> uint32_t {
    if (calls++ == 0) throw std::runtime_error("no roll");
    return below / 2;
  };
  // The failure must be caught for each NPC separately: a single catch around the whole loop would
  // also pass the no-throw check, but the second NPC would then miss its step.
  EXPECT_NO_THROW(Step(5000));
  EXPECT_EQ(second.Walking, 1) << "the NPC after the failing one still steps";
}

TEST_F(NpcTest, TwoShoutingNpcsStepOneSharedIndex) {
  Tgk_NPC& a = AddNpc(10001);
  Tgk_NPC& b = AddNpc(10002);
  for (int k = 0; k < 10; ++k) {
    a.ShoutTexts[static_cast<size_t>(k)] = "a" + std::to_string(k);
    b.ShoutTexts[static_cast<size_t>(k)] = "b" + std::to_string(k);
  }
  // Equal ticks make both shout in the same step, in list order, so each round uses up two
  // indices.
  a.ShoutTick = b.ShoutTick = FrameNow;
  // Exactly 4000 ms is not yet enough; the line changes only after more than that.
  Step(4000);
  EXPECT_EQ(a.Shout, "");
  Step(1);
  EXPECT_EQ(a.Shout, "a0");
  EXPECT_EQ(b.Shout, "b1");
  // The index goes up by two a round, from 0 and 1 to 8 and 9 after four more rounds. The next
  // round wraps to the first text, as there are ten.
  for (int i = 0; i < 4; ++i) Step(4001);
  EXPECT_EQ(a.Shout, "a8");
  EXPECT_EQ(b.Shout, "b9");
  Step(4001);
  EXPECT_EQ(a.Shout, "a0");
}

// The side depends on the position in the view: at 401 the text goes 40 to the left, at 400 it
// still goes to the right. The time limit is inclusive, so the line survives 2000 ms and goes at
// 2001.
TEST_F(NpcTest, ASpeechLineLastsTwoSecondsOnTheSideAwayFromTheEdge) {
  MapView->OriginX = 0;
  Tgk_NPC& n = AddNpc(10001, 401, 480);
  n.Say("hello");
  EXPECT_EQ(n.SpeechOffsetX, -40);
  EXPECT_EQ(n.SpeechOffsetY, -200);
  Step(2000);
  EXPECT_EQ(n.SpeechText, "hello");
  Step(1);
  EXPECT_EQ(n.SpeechText, "");
  EXPECT_EQ(n.Speaking, 0);
  n.X = 400;
  n.Say("again");
  EXPECT_EQ(n.SpeechOffsetX, 40);
}

// Both ends of the middle band, -350 and 350, still have the middle colour; the others begin one
// beyond.
TEST_F(NpcTest, NameColoursFollowTheStanding) {
  const struct {
    int32_t standing;
    uint16_t colour;
  } cases[] = {{351, 0xFFFF}, {350, 0xFFE0}, {-350, 0xFFE0}, {-351, 0x07FF}};
  for (const auto& c : cases) EXPECT_EQ(Tgk_NPC::NameColour(c.standing), c.colour) << c.standing;
}

TEST_F(NpcTest, TheBlinkingNpcShowsThreeSecondsOfSixtyThree) {
  OnMap(2496);
  Tgk_NPC& n = AddNpc(60457, 480, 480);
  // The cycle is counted from this tick, which is set to the same clock value that the offsets in
  // the table are added to.
  bar.Map2496Tick = FrameNow;
  log.Notices.clear();
  const struct {
    // Offsets in milliseconds: hidden up to 59999, shown from 60000. The pass at 63001 still draws
    // and restarts the cycle, so 63002 is hidden with a second notice, and the next showing comes
    // 60000 after the restart, at 123001. A notice goes out once for each hidden stretch, not for
    // each pass.
    uint32_t at;
    bool drawn;
    size_t notices;
  } steps[] = {{1000, false, 1}, {59999, false, 1}, {60000, true, 1}, {63000, true, 1}, {63001, true, 1},
               {63002, false, 2}, {123001, true, 2}};
  const uint32_t start = FrameNow;
  for (const auto& s : steps) {
    FrameNow = start + s.at;
    MapView->ClearDrawList();
    NpcList->CollectForDrawing(0, 0);
    EXPECT_EQ(MapView->DrawCount == 1, s.drawn) << s.at;
    EXPECT_EQ(log.Notices.size(), s.notices) << s.at;
  }
  EXPECT_EQ(log.Notices.front().Text, "留拔...");
  (void)n;
}

// The view is widened by a margin that depends on the scene kind, so that NPCs partly outside are
// still drawn. For kind 0 x runs from -45 to 844 and y to 629; kind 1 accepts -60 and 659 but not
// an x of 860. Kind 6 collects nothing.
TEST_F(NpcTest, CollectionTakesShownNpcsInsideTheView) {
  const struct {
    int32_t kind;
    int32_t x, y;
    bool shown;
    bool drawn;
  } cases[] = {
      {0, -45, 0, true, true},   {0, -46, 0, true, false}, {0, 844, 629, true, true}, {0, 845, 0, true, false},
      {0, 0, 630, true, false},  {0, 100, 100, false, false}, {1, -60, 659, true, true}, {1, 860, 0, true, false},
      {6, 100, 100, true, false},
  };
  for (const auto& c : cases) {
    NpcList->Clear();
    GameScene->SceneKind = c.kind;
    AddNpc(10001, c.x, c.y).Shown = c.shown;
    // The list is not emptied by the collection itself, so each case has to start from a cleared
    // one for DrawCount to mean this case alone.
    MapView->ClearDrawList();
    NpcList->CollectForDrawing(0, 0);
    EXPECT_EQ(MapView->DrawCount, c.drawn ? 1 : 0) << c.kind << " " << c.x << "," << c.y;
    if (c.drawn) { EXPECT_EQ(MapView->DrawList[0].Kind, Tgk_MapCtrl::DrawNpc); }
  }
}

// A removed NPC leaves no reference behind: the hovered object, the click
// target and the talk window's speaker drop it; the list stays dense.
TEST_F(NpcTest, RemovalKeepsTheListDenseAndDropsEveryReference) {
  Tgk_NPC& a = AddNpc(10001, 100, 100, 1);
  AddNpc(10002, 200, 200, 2);
  Tgk_NPC& c = AddNpc(10003, 300, 300, 3);
  Tgk_MenuHandler handler;
  Tgk_MenuHandler* savedHandler = GameMenuHandler;
  GameMenuHandler = &handler;
  Tgk_TalkForm talk;
  Tgk_TalkForm* savedTalk = TalkWindow;
  TalkWindow = &talk;
  // The hovered object is compared and stored as its HoverObject part. The cast matters, because
  // the address of a base part need not equal that of the NPC.
  GameHover.hovered = static_cast<HoverObject*>(&a);
  handler.SetPrevHover(&a);
  handler.ClickTarget = &a;
  talk.SpeakingNpc = &a;
  NpcList->Remove(0);
  EXPECT_EQ(GameHover.hovered, nullptr);
  EXPECT_EQ(handler.PrevHover(), nullptr);
  EXPECT_EQ(handler.ClickTarget, nullptr);
  EXPECT_EQ(talk.SpeakingNpc, nullptr);
  ASSERT_EQ(NpcList->Count, 2);
  // The last NPC takes the freed place; the others do not shift down. With a, b, c and a removed,
  // c is at 0 and b still at 1, so indices kept across a removal may name another NPC, while the
  // pointer to c remains good.
  EXPECT_EQ(NpcList->At(0), &c);
  EXPECT_EQ(NpcList->IdByObjectIndex(2), 10002);
  EXPECT_EQ(NpcList->IdByObjectIndex(1), -1);
  // Indices outside the list are ignored, both the negative one and the one past the end.
  NpcList->Remove(-1);
  NpcList->Remove(5);
  EXPECT_EQ(NpcList->Count, 2);
  // The next NPC goes straight behind the last, so the freed index 2 is given out again.
  EXPECT_EQ(NpcList->Add(9, 10009, "next"), 2);
  // Both globals point at locals of this test and must be put back before those are destroyed.
  TalkWindow = savedTalk;
  GameMenuHandler = savedHandler;
}

TEST_F(NpcTest, ContestCopiesAreAddedAtTheirPlaceAndTakenAway) {
  Tgk_NPC& original = AddNpc(55001, 480, 480, 4);
  original.MoveMode = 2;
  // The last argument chooses the action: 1 adds a copy at the point, 2 takes it away again. A
  // copy inherits object index and move mode from the NPC of that id, but its home and second
  // point are the new place, not those of the original.
  NpcList->PlaceCopy(55001, 900, 700, 1);
  NpcList->PlaceCopy(55099, 900, 700, 1);  // no such NPC: nothing
  ASSERT_EQ(NpcList->Count, 2);
  EXPECT_EQ(NpcList->CopyCount, 1);
  const Tgk_NPC& copy = *NpcList->At(1);
  EXPECT_EQ(copy.HomeX, 900);
  EXPECT_EQ(copy.Point2Y, 700);
  EXPECT_EQ(copy.ObjectIndex, 4);
  EXPECT_EQ(copy.MoveMode, 2);
  EXPECT_EQ(copy.Shown, 1);
  NpcList->PlaceCopy(55001, 900, 701, 2);  // not where it stands: stays
  EXPECT_EQ(NpcList->Count, 2);
  // Removal needs the exact position. That is what tells the copy from the original, which has the
  // same id but stands at 480, 480.
  NpcList->PlaceCopy(55001, 900, 700, 2);
  EXPECT_EQ(NpcList->Count, 1);
  EXPECT_EQ(NpcList->CopyCount, 0);
  EXPECT_EQ(NpcList->At(0), &original);
}

// The map view's passes reach the NPCs and creatures: sprites in the depth
// pass, the creature's fight mark first, the NPC's speech and shout second,
// the labels with every name shown; the label's name makes the NPC hovered.
TEST_F(NpcTest, TheMapViewDrawsNpcsAndCreaturesInItsPasses) {
  // The labels are drawn only where names are shown, so a settings object with that option on
  // stands in for the global one until the drawing is done.
  Tgk_GameSet settings;
  settings.SpecialOptions[Tgk_GameSet::ShowAllNamesOption] = 1;
  Tgk_GameSet* savedSettings = GameSettings;
  GameSettings = &settings;
  MapView->OriginX = MapView->OriginY = 0;
  Tgk_NPC& n = AddNpc(10001, 300, 300);
  n.Name = "npc";
  CreatureList->Add(0, 6, 20001);
  Tgk_Hunter& h = *CreatureList->GetByIndex(0);
  h.X = h.HomeX = 400;
  h.Y = h.HomeY = 400;
  std::vector<Tgk_MapCtrl::DrawnEntry> trace;
  // While this pointer is set, the map view notes what it draws, in order; it has to be cleared
  // before the local vector goes.
  MapView->DrawTrace = &trace;
  MapView->ClearDrawList();
  NpcList->CollectForDrawing(0, 0);
  CreatureList->CollectForDrawing(0, 0);
  for (int32_t i = 0; i < MapView->DrawCount; ++i) MapView->DrawEntryObject(MapView->DrawList[static_cast<size_t>(i)], 0, 0);
  MapView->DrawOverlays();
  MapView->DrawTrace = nullptr;
  GameSettings = savedSettings;
  std::vector<std::pair<int32_t, int32_t>> passes;
  for (const auto& e : trace) passes.push_back({e.Pass, e.Kind});
  using M = Tgk_MapCtrl;
  // The order matters as well as the contents. The NPC was collected first, yet the creature's
  // entry leads because pass 11 runs for the whole list before pass 12.
  const std::vector<std::pair<int32_t, int32_t>> expected = {
      {11, M::DrawCreature}, {12, M::DrawNpc}, {14, M::DrawNpc}, {14, M::DrawCreature}};
  EXPECT_EQ(passes, expected);
  // The name label's rectangle: lx .. lx + 8 per byte of the name, 15 high.
  Tgk_MenuHandler handler;
  Tgk_MenuHandler* savedHandler = GameMenuHandler;
  GameMenuHandler = &handler;
  const struct {
    int32_t mx, my;
    bool hovered;
  } cases[] = {{260, 218, true}, {283, 232, true}, {284, 218, false}, {260, 233, false}, {259, 220, false}};
  // The name npc has three bytes, so the label is 24 wide: x 260 to 283 and y 218 to 232 hit it,
  // while 284 and 233 are just outside.
  for (const auto& c : cases) {
    // DrawLabel sets the hovered object on a hit, so without this reset a miss after a hit would
    // still look hovered.
    GameHover.hovered = nullptr;
    handler.MouseX = c.mx;
    handler.MouseY = c.my;
    n.DrawLabel();
    EXPECT_EQ(GameHover.hovered == static_cast<void*>(static_cast<HoverObject*>(&n)), c.hovered) << c.mx << "," << c.my;
  }
  GameHover.hovered = nullptr;
  GameMenuHandler = savedHandler;
}

// ---- visibility -------------------------------------------------------------------------------------

TEST_F(NpcTest, HourWindowsWrapPastMidnightAndEqualEndsHoldAllDay) {
  // Hours run from 0 to 11 and both ends of a window belong to it. With 10 to 2 the first is
  // larger than the last, so an hour counts if it is at or after 10 or at or before 2. Equal ends
  // mean the whole day and not a single hour.
  const struct {
    uint8_t first, last;
    std::vector<int> shownHours;
  } cases[] = {
      {10, 2, {10, 11, 0, 1, 2}},
      {4, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {3, 5, {3, 4, 5}},
  };
  for (const auto& c : cases) {
    Tgk_NPC& n = AddNpc(13009);
    n.Looks1[3] = c.first;
    n.Looks2[3] = c.last;
    for (int h = 0; h < 12; ++h) {
      SetHour(h);
      n.ApplyVisibilityRules();
      const bool expected = std::find(c.shownHours.begin(), c.shownHours.end(), h) != c.shownHours.end();
      EXPECT_EQ(n.Shown, expected ? 1 : 0) << int(c.first) << ".." << int(c.last) << " at " << h;
    }
  }
}

TEST_F(NpcTest, HourChangesShowAtTheFirstHourAndHideAfterTheLast) {
  Tgk_NPC& n = AddNpc(13009);
  n.Looks1[3] = 3;
  n.Looks2[3] = 5;
  // The change reacts only to the edges of the window 3 to 5. At hour 4 a hidden NPC stays hidden
  // though the window is open, and at hour 2 a shown one stays shown. Only hour 3 shows it and
  // only hour 6, the one after the last, hides it.
  const struct {
    int hour;
    uint8_t before, after;
  } cases[] = {{3, 0, 1}, {4, 0, 0}, {5, 1, 1}, {6, 1, 0}, {2, 1, 1}};
  for (const auto& c : cases) {
    n.Shown = c.before;
    NpcList->OnHourChanged(c.hour);
    EXPECT_EQ(n.Shown, c.after) << c.hour;
  }
  // A hidden one stops where it stands.
  n.Shown = 1;
  // A hidden NPC must not go on walking unseen, so its target is pulled back to its position, 500,
  // as well as the walk being ended.
  n.Walking = 1;
  n.X = 500;
  n.TargetX = 900;
  NpcList->OnHourChanged(6);
  EXPECT_EQ(n.Walking, 0);
  EXPECT_EQ(n.TargetX, 500);
}

TEST_F(NpcTest, TheMidnightNpcShownAtLoadInHourOneIsHiddenByTheChangeToOne) {
  OnMap(5000);
  SetHour(1);
  Tgk_NPC& n = AddNpc(56483);
  // Loading and the hour change judge hour 1 differently: the rules applied at load still count it
  // as shown, the change to it hides. Merging the two paths into one check would alter what a
  // player sees who enters during that hour.
  n.ApplyVisibilityRules();
  EXPECT_EQ(n.Shown, 1);
  NpcList->OnHourChanged(1);
  EXPECT_EQ(n.Shown, 0);
  NpcList->OnHourChanged(0);
  EXPECT_EQ(n.Shown, 1);
}

TEST_F(NpcTest, QuarterRulesShowNpcsForTheirQuarters) {
  const struct {
    uint16_t map, id;
    int hour, quarter;
    uint8_t shown;
  } cases[] = {
      {3313, 38536, 0, 1, 1}, {3313, 38536, 0, 4, 0}, {3313, 38536, 1, 2, 0}, {3324, 23005, 8, 3, 1},
      {3324, 23005, 8, 2, 0}, {9113, 22085, 0, 0, 1}, {3501, 58021, 0, 0, 1}, {3501, 58021, 0, 1, 0},
      {1000, 38536, 0, 1, 1},  // no rule on another map: left as it was
  };
  for (const auto& c : cases) {
    NpcList->Clear();
    OnMap(c.map);
    // The hour is 0 while the NPC is added, because the creation rule refuses 58021 on map 3501 at
    // some hours. The hour under test is set only afterwards.
    SetHour(0);
    Tgk_NPC& n = AddNpc(c.id);
    n.Shown = 1;
    SetHour(c.hour, c.quarter);
    NpcList->OnQuarterChanged();
    EXPECT_EQ(n.Shown, c.shown) << c.map << " " << c.hour << "/" << c.quarter;
  }
}

// Being shown takes two things: the named map must be the current one, and that map must have a
// place for the NPC. Map 1000 is named and current but has none, so the NPC is hidden and keeps
// its position. When shown, its home moves along with it.
TEST_F(NpcTest, TheFlagNpcStandsAtItsMapsPlaceWhileItsMapIsNamed) {
  const struct {
    uint16_t map;
    int32_t flagMap;
    uint8_t shown;
    int32_t x, y;
  } cases[] = {{3302, 3302, 1, 171, 399}, {3302, 3303, 0, 480, 480}, {1000, 1000, 0, 480, 480}};
  for (const auto& c : cases) {
    NpcList->Clear();
    OnMap(c.map);
    bar.RoamingNpcMap = c.flagMap;
    Tgk_NPC& n = AddNpc(60375);
    n.ApplyVisibilityRules();
    EXPECT_EQ(n.Shown, c.shown) << c.map;
    EXPECT_EQ(n.X, c.x);
    EXPECT_EQ(n.HomeY, c.y);
  }
}

TEST_F(NpcTest, ServerStateShowsTrackedAndFlaggedNpcs) {
  OnMap(2000);
  // The placement names NPC, map and position, and the map matches the current one. So 59002 is
  // both shown and moved to 700, 800, while 59003, which has no placement, is hidden.
  PlayerRoster->EventNpcPlacement[2] = {59002, 2000, 700, 800};
  PlayerRoster->EventNpcShownFlags[3] = 1;  // 59007
  Tgk_CommandForm commands;
  Tgk_CommandForm* savedCommands = CommandBar;
  CommandBar = &commands;
  commands.NpcSwitch[2] = 1;  // 60916
  const struct {
    uint16_t id;
    uint8_t shown;
  } cases[] = {{59002, 1}, {59003, 0}, {59007, 1}, {59008, 0}, {60916, 1}, {60913, 0}, {60030, 0}, {38708, 1}};
  // Three separate sources are checked here: placements, shown flags and the command bar's
  // switches. 38708 has none of them set and is shown, 60030 is hidden, so the default differs by
  // id.
  for (const auto& c : cases) {
    Tgk_NPC& n = AddNpc(c.id);
    n.ApplyVisibilityRules();
    EXPECT_EQ(n.Shown, c.shown) << c.id;
  }
  EXPECT_EQ(NpcList->FindByNumber(59002)->X, 700);
  CommandBar = savedCommands;
}

TEST_F(NpcTest, EventSlotsFollowTheOrderOfTheList) {
  OnMap(17220);
  // The flag of slot 6, which 60780 gets below; the flags for these slots begin 12 into the array.
  bar.ContestSlotFlags[12 + 6] = 1;
  Load({[] {
          TTev_Object o = Object(1, MapNpcObject, 2, 2);
          o.Id = 60777;
          return o;
        }(),
        [] {
          TTev_Object o = Object(2, MapNpcObject, 3, 3);
          o.Id = 60780;
          return o;
        }(),
        [] {
          TTev_Object o = Object(3, MapNpcObject, 4, 4);
          o.Id = 60778;
          return o;
        }()},
       {});
  NpcList->LoadMap();
  // One count runs through the whole list: 60777 is first and gets slot 1, 60778 is third and gets
  // slot 3. 60780 is second but lands four further on, in 6, and so slot 5 stays empty. Reordering
  // the pack's objects would change the slots and with them the flags that apply.
  EXPECT_EQ(NpcList->EventSlots[1], 60777);
  EXPECT_EQ(NpcList->EventSlots[6], 60780);
  EXPECT_EQ(NpcList->EventSlots[5], 0);
  EXPECT_EQ(NpcList->EventSlots[3], 60778);
  EXPECT_EQ(NpcList->FindByNumber(60777)->Shown, 0);
  EXPECT_EQ(NpcList->FindByNumber(60780)->Shown, 1);
}

TEST_F(NpcTest, OnlyTheStagesNpcShowsOnTheEventMap) {
  OnMap(2806);
  Tgk_NPC& third = AddNpc(41271, 480, 480, 7);
  // The same id as the NPC of stage 3 but another object index. It must stay hidden at every
  // stage, which shows that id and index are both compared.
  Tgk_NPC& wrongSlot = AddNpc(41271, 480, 480, 8);
  Tgk_NPC& first = AddNpc(41269, 480, 480, 6);
  for (uint8_t stage : {0, 1, 3}) {
    bar.StatueStage = stage;
    // The rules read the stage only when they are run, so each change of it needs a new pass.
    NpcList->UpdateVisibility();
    EXPECT_EQ(first.Shown, stage == 1 ? 1 : 0) << int(stage);
    EXPECT_EQ(third.Shown, stage == 3 ? 1 : 0) << int(stage);
    EXPECT_EQ(wrongSlot.Shown, 0);
  }
}

// The display command hides the 41xxx NPCs only under the game-master mode
// the server granted; the own id range alone grants nothing.
TEST_F(NpcTest, TheSeries41SwitchNeedsTheGameMasterMode) {
  Tgk_NPC& statue = AddNpc(41288);
  Tgk_NPC& other = AddNpc(10001);
  const uint8_t savedMode = GameMasterMode;
  const int32_t savedId = Own().Id;
  // The mode and an own id in range are both needed. 400 is still accepted and 401 is not; 299 is
  // below the range.
  const struct {
    uint8_t mode;
    int32_t ownId;
    bool flips;
  } cases[] = {{0, 350, false}, {1, 299, false}, {1, 350, true}, {1, 401, false}, {1, 400, true}};
  for (const auto& c : cases) {
    GameMasterMode = c.mode;
    Own().Id = c.ownId;
    // The switch keeps its value from case to case, so a flip is judged against the value just
    // before the call and not against a fixed one.
    const uint8_t before = NpcList->HideSeries41;
    NpcList->ToggleHideSeries41();
    EXPECT_EQ(NpcList->HideSeries41 != before, c.flips) << int(c.mode) << " " << c.ownId;
  }
  GameMasterMode = savedMode;
  Own().Id = savedId;
  // Set directly, without the toggle, to test what the switch does apart from who may use it. Only
  // the 41xxx NPC reacts, and clearing the switch brings it back at the next pass.
  NpcList->HideSeries41 = 1;
  NpcList->UpdateVisibility();
  EXPECT_EQ(statue.Shown, 0);
  EXPECT_EQ(other.Shown, 1);
  NpcList->HideSeries41 = 0;
  NpcList->UpdateVisibility();
  EXPECT_EQ(statue.Shown, 1);
}

}  // namespace

namespace {

TEST_F(NpcTest, TheWinnersStatuesTakeTheirHoldersFigureAtLoad) {
  OnMap(2800);
  // The champion records' figure bytes: place 1 side 2, place 2 side 1,
  // place 3 vacant.
  GameStage->ChampionRecords[28] = 2;
  // The records lie one after another, 45 bytes each, so the same field of place 2 is 45 further
  // on.
  GameStage->ChampionRecords[45 + 28] = 1;
  const auto statue = [](int32_t index, int32_t x) {
    TTev_Object o = Object(index, MapNpcObject, x, 5);
    o.Id = 41288;
    return o;
  };
  // The object index, not the order in the list, ties a statue to its place: 38 is the first, 39
  // the second, 36 the third, and 37 the union statue, which takes its figure from RankEntry.
  Load({statue(38, 4), statue(39, 6), statue(36, 8), statue(37, 10)}, {});
  RankEntry.State = 1;
  // The figures are taken while loading, so the records and RankEntry have to be filled before
  // this call.
  NpcList->LoadMap();
  ASSERT_EQ(NpcList->Count, 4);
  const struct {
    uint16_t objectIndex;
    uint16_t sprite;
  } cases[] = {{38, 41388}, {39, 41386}, {36, 0}, {37, 41387}};
  for (const auto& c : cases) {
    // All four share one id, so the object index is needed to find the right one.
    const Tgk_NPC* n = NpcList->At(NpcList->IndexOfKind(41288, c.objectIndex));
    ASSERT_NE(n, nullptr) << c.objectIndex;
    if (c.sprite != 0) {
      EXPECT_EQ(n->DisplaySprite, c.sprite) << c.objectIndex;
    } else {
      EXPECT_LT(n->DisplaySprite, 41385) << "no holder: the statue keeps its figure";
    }
  }
  EXPECT_EQ(RankEntry.FlagPicture, 41387);
  // Both are globals that the label tests read too, and those expect a statue without a holder to
  // show its name alone.
  RankEntry = {};
  GameStage->ChampionRecords = {};
}

TEST_F(NpcTest, TheLabelNamesTheStatuesWinnersAndTheIdOnlyForSpecialStaff) {
  MapView->OriginX = MapView->OriginY = 0;
  const auto texts = [](const Tgk_NPC& n, int32_t& nameY) {
    std::vector<std::string> out;
    std::vector<Tgk_NPC::LabelLine> lines;
    n.LabelLines(nameY, lines);
    for (const auto& l : lines) out.push_back(l.Text);
    return out;
  };
  int32_t nameY = 0;
  // Place 1 (object index 38): the title, then the winner's name under it;
  // the name row that hovers the NPC moves below both.
  Tgk_NPC& first = AddNpc(41288, 300, 300, 38);
  first.Name = "statue";
  GameStage->ChampionRecords[29] = 3;  // place 1's name, length first
  // Only the three characters are copied, without a terminating zero; the length byte in front
  // says where the name ends.
  std::copy_n("Ann", 3, &GameStage->ChampionRecords[30]);
  EXPECT_EQ(texts(first, nameY), (std::vector<std::string>{"statue", "冠军", "Ann"}));
  // The name row normally starts at 300 - 100 + 18 = 218. Title and winner push it down by 36, to
  // 254.
  EXPECT_EQ(nameY, 300 - 100 + 18 + 36);
  GameStage->ChampionRecords = {};
  // The union statue names the organisation and its holder once both are known.
  Tgk_NPC& union4 = AddNpc(41288, 300, 300, 37);
  union4.Name = "union";
  EXPECT_EQ(texts(union4, nameY), std::vector<std::string>{"union"});
  RankEntry.OrgName = "Org";
  RankEntry.Name = "Bob";
  RankEntry.CharacterId = 5;
  EXPECT_EQ(texts(union4, nameY), (std::vector<std::string>{"union", "Org-Bob"}));
  RankEntry = {};
  // The NPC id beside the name: game-master mode alone is not enough.
  Tgk_NPC& plain = AddNpc(10001, 300, 300, 2);
  plain.Name = "npc";
  const uint8_t savedMode = GameMasterMode;
  GameMasterMode = 1;
  EXPECT_EQ(texts(plain, nameY), std::vector<std::string>{"npc"});
  const int32_t savedId = OwnRole->Id;
  // The id line appears once the own id and the game-master mode both fit; it comes before the
  // name, not after it.
  OwnRole->Id = 1052;
  EXPECT_EQ(texts(plain, nameY), (std::vector<std::string>{"10001", "npc"}));
  OwnRole->Id = savedId;
  GameMasterMode = savedMode;
}

TEST_F(NpcTest, ALabelFilledIntoAUsedListEqualsAFreshOne) {
  // The label is filled into one list frame after frame, NPC after NPC:
  // whatever the list held before (more lines, fewer, longer texts, other
  // widths), it must end as a fresh list of the same NPC.
  MapView->OriginX = MapView->OriginY = 0;
  GameStage->ChampionRecords[29] = 3;
  std::copy_n("Ann", 3, &GameStage->ChampionRecords[30]);
  Tgk_NPC& statue = AddNpc(41288, 300, 300, 38);  // name, title, winner: 3 lines
  // A long text here and short ones elsewhere make the reused strings both grow and shrink, so
  // characters left over from an earlier label would show.
  statue.Name = "a statue whose name is long enough to leave the short-string room";
  Tgk_NPC& sect = AddNpc(10001, 320, 310, 2);  // sect, name: 2 lines
  sect.Name = "npc";
  sect.SectTitle = 12;
  Tgk_NPC& stake = AddNpc(56661, 340, 320, 3);  // name, grade at another width: 2 lines
  stake.Name = "stake";
  Tgk_NPC& plain = AddNpc(10002, 360, 330, 4);  // the name alone
  plain.Name = "n";
  // The line counts go 3, 1, 2, 3, 2, 1, 1, 2, 2, 3, so the used list has to shrink, grow and stay
  // the same size, and statue, sect and stake lines overwrite one another.
  const Tgk_NPC* order[] = {&statue, &plain, &sect, &statue, &stake, &plain, &plain, &sect, &stake, &statue};
  std::vector<Tgk_NPC::LabelLine> used;
  for (const Tgk_NPC* n : order) {
    SCOPED_TRACE(n->Name);
    // Different starting values: if LabelLines left the name row unset, the two would not compare
    // equal.
    int32_t usedY = -1, freshY = -2;
    std::vector<Tgk_NPC::LabelLine> fresh;
    // The used list is deliberately not cleared, as LabelLines itself must drop or overwrite what
    // is in it.
    n->LabelLines(usedY, used);
    n->LabelLines(freshY, fresh);
    EXPECT_EQ(usedY, freshY);
    ASSERT_EQ(used.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
      EXPECT_EQ(used[i].X, fresh[i].X);
      EXPECT_EQ(used[i].Y, fresh[i].Y);
      EXPECT_EQ(used[i].Colour, fresh[i].Colour);
      EXPECT_EQ(used[i].Width, fresh[i].Width);
      EXPECT_EQ(used[i].LineHeight, fresh[i].LineHeight);
      EXPECT_EQ(used[i].Text, fresh[i].Text);
    }
  }
  GameStage->ChampionRecords = {};
}

}  // namespace
