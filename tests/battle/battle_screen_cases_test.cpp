// The battle screen's start, frame and end; the countdown banner, the marker
// lists and the attack delay; tints, actions and colours of the fighters; the
// small rules on the fight.
#include "battle_fixture.h"

#include <string>
#include <vector>

#include "battle/battle_grid.h"
#include "battle/bx_fighter_draw.h"
#include "battle/bx_pictures.h"
#include "battle/bx_rules.h"
#include "battle/bx_setup.h"
#include "battle/ktime.h"
#include "chars/role/role_battle_rules.h"
#include "res/item_table.h"

namespace {

// The empty class reuses the BattleTest fixture unchanged and only gives these tests a suite name
// of their own.
class BattleScreenCasesTest : public BattleTest {};

// ---- start, frame and end of a battle ----------------------------------------------------

TEST_F(BattleScreenCasesTest, FighterLimitAtTheEdgesOfThePreparedNumberRanges) {
  struct Case {
    uint8_t kind;
    int32_t request;
    int limit;
  };
  // For kind 3 the numbers stand just inside and just outside 5601 to 5603 and 16015 to 16017,
  // which give 250; 21207 and 21209 are the neighbours of the single number 21208. Kinds 13 and 5
  // keep 250 whatever number comes with them, and kind 1 stays at 50 even with 5601.
  const Case cases[] = {{3, 5600, 50},  {3, 5601, 250},  {3, 5603, 250}, {3, 5604, 50},   {3, 16014, 50},
                        {3, 16015, 250}, {3, 16017, 250}, {3, 16018, 50}, {3, 21207, 50},  {3, 21209, 50},
                        {13, 0, 250},    {14, 0, 250},    {13, 21208, 250}, {5, 5601, 250}, {1, 5601, 50},
                        {0, 0, 50},      {30, 0, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " request " << c.request);
    screen.RequestNumber = c.request;
    screen.BattleKind = c.kind;
    screen.StartBattle();
    // An ASSERT, since the next line reads through the pointer and a failed start would crash the
    // whole run.
    ASSERT_NE(CurrentFight, nullptr);
    EXPECT_EQ(CurrentFight->FighterLimit, c.limit);
    screen.EndBattle();
  }
}

// Every value is first set to something the start would not leave, so a field it forgets shows up.
// NewBattle goes the other way from the rest, from 0 to 1.
TEST_F(BattleScreenCasesTest, StartClearsTheScreensBattleValuesAndKeepsWhatOutlivesAFight) {
  screen.StoryShowing = 1;
  screen.BattleStarted = 1;
  screen.FightersArrived = 1;
  screen.NewBattle = 0;
  screen.ScoreA = 4;
  screen.ScoreB = 5;
  screen.EventCount = 6;
  screen.StatusScratch.fill(7);
  screen.EffectCounter = 9;
  // The two words and the two bytes are treated differently: the start clears only the bytes,
  // while EndBattle clears all four.
  screen.InputHoldWords[0] = 11;
  screen.InputHoldWords[1] = 12;
  screen.InputHoldBytes[0] = 1;
  screen.InputHoldBytes[1] = 1;
  screen.EscortedCount = 2;
  screen.VillagersKilled = 3;
  screen.KillCount = 4;
  screen.EventScores.fill(8);
  screen.AltFieldSetup = 1;
  screen.SpareFighter.CharId = 99;
  screen.BattleKind = 3;
  screen.StartBattle();
  ASSERT_NE(CurrentFight, nullptr);
  EXPECT_EQ(screen.StoryShowing, 0);
  EXPECT_EQ(screen.BattleStarted, 0);
  EXPECT_EQ(screen.FightersArrived, 0);
  EXPECT_EQ(screen.NewBattle, 1);
  EXPECT_EQ(screen.ScoreA, 0);
  EXPECT_EQ(screen.ScoreB, 0);
  EXPECT_EQ(screen.EventCount, 0);
  for (int32_t v : screen.StatusScratch) {
    EXPECT_EQ(v, 0);
  }
  EXPECT_EQ(screen.EffectCounter, 0);
  EXPECT_EQ(screen.InputHoldBytes[0], 0);
  EXPECT_EQ(screen.InputHoldBytes[1], 0);
  EXPECT_EQ(screen.InputHoldWords[0], 11) << "only the two bytes are cleared at the start";
  EXPECT_EQ(screen.InputHoldWords[1], 12);
  EXPECT_EQ(screen.EscortedCount, 0);
  EXPECT_EQ(screen.VillagersKilled, 0);
  EXPECT_EQ(screen.KillCount, 0);
  for (int32_t v : screen.EventScores) {
    EXPECT_EQ(v, 0);
  }
  // EndBattle leaves this one alone too, so the alternative set-up passes from one battle to the
  // next until something else changes it.
  EXPECT_EQ(screen.AltFieldSetup, 1) << "the start leaves the alternative set-up";
  EXPECT_EQ(screen.SpareFighter.CharId, 99) << "the start leaves the spare fighter";
}

// The second StartBattle runs while the fight is on and so resets the same record; f is still the
// current fight afterwards. The slot links return to -1 and not to 0, because 0 would name a real
// fighter.
TEST_F(BattleScreenCasesTest, StartResetsTheFightsViewAndSlotLinks) {
  TBX_Fight& f = Start(3);
  f.Frozen = 1;
  f.RoleChanged = 0;
  f.TargetIdFilter = 5;
  f.StoryBase = 3;
  f.ViewX = 100;
  f.ViewY = 200;
  f.MouseY = 7;
  f.People[10].StatusMark = 4;
  f.People[10].FollowerSlot = 3;
  f.People[10].MasterSlot = 3;
  f.Npcs[10].LinkedSlot = 2;
  f.Npcs[10].FollowerSlot = 2;
  f.Npcs[10].OwnerId = 1234;
  f.Npcs[10].AiStep = 5;
  // The start keeps the field's size and derives the origin from it, so the size must be set
  // before the call: 1000 / 2 - 96 = 404 across and -(600 / 2) = -300 down.
  f.FieldWidth = 1000;
  f.FieldHeight = 600;
  screen.StartBattle();
  ASSERT_EQ(CurrentFight, &f);
  EXPECT_EQ(f.Frozen, 0);
  // RoleChanged is raised by a start, unlike the flags around it.
  EXPECT_EQ(f.RoleChanged, 1);
  EXPECT_EQ(f.TargetIdFilter, 0);
  EXPECT_EQ(f.StoryBase, 0);
  EXPECT_EQ(f.ViewX, 0);
  EXPECT_EQ(f.ViewY, 0);
  EXPECT_EQ(f.MouseX, 400);
  EXPECT_EQ(f.MouseY, 300);
  EXPECT_EQ(f.FieldOriginX, 1000 / 2 - 96);
  EXPECT_EQ(f.FieldOriginY, -(600 / 2));
  EXPECT_EQ(f.People[10].StatusMark, 0);
  EXPECT_EQ(f.People[10].FollowerSlot, -1);
  EXPECT_EQ(f.People[10].MasterSlot, -1);
  EXPECT_EQ(f.Npcs[10].LinkedSlot, -1);
  EXPECT_EQ(f.Npcs[10].FollowerSlot, -1);
  EXPECT_EQ(f.Npcs[10].OwnerId, 0);
  EXPECT_EQ(f.Npcs[10].AiStep, 0);
}

// The set-up waits until both flags are 1 and then uses both up. The first frame finds one flag
// and leaves it standing, the second frame runs the set-up, and the third finds both at 0 and
// skips it. NewBattle is cleared in the first frame already, apart from this condition.
TEST_F(BattleScreenCasesTest, FirstFrameSetUpRunsOnceAndOnlyWhenBothFlagsAreSet) {
  Start(3);
  // The flags are set after Start because StartBattle clears both.
  screen.BattleStarted = 1;
  screen.FightersArrived = 0;
  screen.BattleFrame();
  EXPECT_EQ(screen.FirstFrameRuns, 0) << "fighters have not arrived";
  EXPECT_EQ(screen.BattleStarted, 1);
  EXPECT_EQ(screen.NewBattle, 0) << "the marker step clears it on its first run";
  screen.FightersArrived = 1;
  screen.BattleFrame();
  EXPECT_EQ(screen.FirstFrameRuns, 1);
  EXPECT_EQ(screen.BattleStarted, 0);
  EXPECT_EQ(screen.FightersArrived, 0);
  screen.BattleFrame();
  EXPECT_EQ(screen.FirstFrameRuns, 1);
}

// The second round has no fight record but sets the same values again, so this clearing must sit
// outside whatever EndBattle does only for a record. Markers 0 and 4 are both looked at, so
// clearing just the first would not pass.
TEST_F(BattleScreenCasesTest, EndClearsTheHoldsMarkersAndOverlayFlagWithOrWithoutAFight) {
  for (bool withFight : {true, false}) {
    SCOPED_TRACE(withFight ? "with a fight" : "without a fight");
    if (withFight) {
      Start(3);
    }
    screen.InputHoldWords[0] = 1;
    screen.InputHoldWords[1] = 2;
    screen.InputHoldBytes[0] = 3;
    screen.InputHoldBytes[1] = 4;
    screen.MovingPicOwned = 1;
    screen.AltFieldSetup = 1;
    screen.MapMarkers[0].Kind = 60267;
    screen.MapMarkers[4].Radius = 2;
    screen.EndBattle();
    EXPECT_EQ(CurrentFight, nullptr);
    EXPECT_EQ(screen.InputHoldWords[0], 0);
    EXPECT_EQ(screen.InputHoldWords[1], 0);
    EXPECT_EQ(screen.InputHoldBytes[0], 0);
    EXPECT_EQ(screen.InputHoldBytes[1], 0);
    EXPECT_EQ(screen.MovingPicOwned, 0);
    EXPECT_EQ(screen.MapMarkers[0].Kind, 0);
    EXPECT_EQ(screen.MapMarkers[4].Radius, 0);
    EXPECT_EQ(screen.AltFieldSetup, 1) << "the end leaves the alternative set-up";
  }
}

// The dot is searched after the last backslash: in "data.v2\\rol\\4321.xxx" the dot of the
// directory must not end the name. With several dots the first one counts, so "12.a.b" gives "12"
// and not "12.a". A path that ends in a backslash gives an empty name.
TEST_F(BattleScreenCasesTest, EntryNameIsBetweenTheLastBackslashAndTheNextDot) {
  struct Case {
    const char* file;
    const char* entry;
  };
  const Case cases[] = {{"data.v2\\rol\\4321.xxx", "4321"}, {"rol\\12.a.b", "12"}, {"rol\\55", "55"},
                        {"rol\\", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(BattleEntryName(c.file), c.entry) << c.file;
  }
}

// ---- countdown banner, markers, attack delay ---------------------------------------------

TEST_F(BattleScreenCasesTest, CountdownBannerNeedsKindSecondsAndActive) {
  TBX_Fight& f = Start(3);
  f.JumpText.Start(1, 0);
  EXPECT_FALSE(f.JumpText.IsShowing()) << "no seconds left";
  f.JumpText.Start(1, -5);
  EXPECT_FALSE(f.JumpText.IsShowing());
  f.JumpText.Start(1, 30);
  // Active is overwritten by hand after a valid Start, so it is the only one of the three
  // conditions that fails here.
  f.JumpText.Active = 2;
  EXPECT_FALSE(f.JumpText.IsShowing()) << "active must be exactly 1";
  f.JumpText.Start(1, 30);
  // The limit is inclusive: the banner is still there at 1,000 ms and goes at 1,001.
  clock.Advance(1000);
  EXPECT_TRUE(f.JumpText.IsShowing()) << "still showing at 1,000 ms";
  // GetText does not empty the string for a kind without a text, so a caller keeps whatever it
  // passed in.
  f.JumpText.Start(2, 30);
  std::string text = "kept";
  f.JumpText.GetText(text);
  EXPECT_EQ(text, "kept") << "only kind 1 has a text";
  f.JumpText.Reset();
  EXPECT_EQ(f.JumpText.Active, 0);
  EXPECT_EQ(f.JumpText.Kind, 0);
  EXPECT_EQ(f.JumpText.Seconds, 0);
}

// The removal closes the gap and keeps the order: 102 and 103 each move up by one place, and the
// last one is not swapped in. An index from FindMarker is therefore good only until the next
// removal; marker 103 goes from 2 to 1.
TEST_F(BattleScreenCasesTest, RemovingAMarkerMovesTheFollowingOnesUp) {
  TBX_Fight& f = Start(3);
  UpdateBattleMarkers(f, 3, 1, 1, 101, 0);
  UpdateBattleMarkers(f, 3, 2, 2, 102, 0);
  UpdateBattleMarkers(f, 3, 3, 3, 103, 0);
  ASSERT_EQ(f.MarkerCounts[2], 3);
  EXPECT_EQ(FindMarker(f, 3, 3, 3), 2);
  EXPECT_EQ(FindMarker(f, 3, 3, 4), -1) << "x and y must both match";
  UpdateBattleMarkers(f, 3, 1, 1, 0, 1);
  EXPECT_EQ(f.MarkerCounts[2], 2);
  EXPECT_EQ(f.MarkerLists[2][0].Id, 102);
  EXPECT_EQ(f.MarkerLists[2][0].X, 2);
  EXPECT_EQ(f.MarkerLists[2][1].Id, 103);
  EXPECT_EQ(f.MarkerLists[2][1].Y, 3);
  // The count alone would hide the old copy of 103 in the third place, but its record has to be
  // emptied as well, or InUse and the count would disagree.
  EXPECT_EQ(f.MarkerLists[2][2].InUse, 0) << "the old last record is cleared";
  EXPECT_EQ(f.MarkerLists[2][2].Id, 0);
  EXPECT_EQ(FindMarker(f, 3, 3, 3), 1);
  EXPECT_EQ(f.MarkerCounts[0], 0) << "the other lists are untouched";
}

TEST_F(BattleScreenCasesTest, AttackDelayWithTheSpeedArtFollowsTheMoveLevel) {
  TBX_Fight& f = Start(3);
  f.People[0].MoveId = 150001;
  f.LastAnimatedMoveId = 150001;
  // Slot 3 is used here and slot 0 in the other delay test, so the art has to be searched for and
  // not read from a fixed slot.
  role.MartialArts[3].ArtId = 3004;
  struct Case {
    int32_t level;
    int32_t cls;
  };
  // Each band is tried at its first and last level: 20 to 39 gives class 9, 40 to 59 class 8, 60
  // to 79 class 6, 80 to 99 class 4, 100 to 299 class 2 and 300 to 600 class 0. Below 20 and above
  // 600 it is class 10, the same as without the art.
  const Case cases[] = {{19, 10}, {20, 9},  {39, 9},   {40, 8},   {59, 8},  {60, 6},  {79, 6},
                        {80, 4},  {99, 4},  {100, 2},  {299, 2},  {300, 0}, {600, 0}, {601, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    f.People[0].MoveLevel = c.level;
    const int32_t t = static_cast<int32_t>(GetMoveDuration(150001, c.cls));
    // The addition shrinks with the class, in whole numbers: class 10 adds 500, class 9 adds 250,
    // class 8 adds 166, class 6 adds 100 and class 0 adds 45.
    EXPECT_EQ(AttackDelay(f), t + 500 / (11 - c.cls));
    EXPECT_EQ(LastAttackTiming, t);
  }
}

// ---- tints, actions and colours ----------------------------------------------------------

TEST_F(BattleScreenCasesTest, EachStatusValueGivesItsTint) {
  TBX_Fight& f = Start(3);
  struct Case {
    int status;
    int tint;
  };
  // Tint 0 means no tint; the cases from 0 onward at the end of the table show that not every
  // status colours the fighter.
  const Case cases[] = {{21, 28}, {22, 24}, {23, 7}, {24, 1}, {25, 26}, {26, 27}, {27, 25}, {5, 2},
                        {11, 4},  {12, 4},  {13, 4}, {16, 4}, {9, 7},   {6, 7},   {3, 7},   {7, 3},
                        {4, 5},   {2, 6},   {10, 9}, {8, 1},  {15, 21}, {19, 22}, {0, 0},   {1, 0},
                        {14, 0},  {17, 0},  {18, 0}, {20, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << c.status);
    // The values of the previous case must go first, because with several set the rule that comes
    // first decides, not the one set last.
    std::fill(std::begin(f.Own().StatusValues), std::end(f.Own().StatusValues), 0);
    f.Own().StatusValues[c.status] = -2;  // any value that is not zero
    f.RebuildFighterIndex();
    EXPECT_EQ(FighterTint(f, 0, 0), c.tint);
  }
  // Order: 22 comes before 2 and 8; 7 before 4.
  std::fill(std::begin(f.Own().StatusValues), std::end(f.Own().StatusValues), 0);
  // Alone, status 2 gives tint 6 and status 8 gives 1, but 22 wins with 24. Once 22 is cleared, 2
  // and 8 are still set next to 7 and 4, so the tint of 3 also shows that 7 comes before all
  // three.
  f.Own().StatusValues[2] = f.Own().StatusValues[8] = f.Own().StatusValues[22] = 1;
  f.RebuildFighterIndex();
  EXPECT_EQ(FighterTint(f, 0, 0), 24);
  f.Own().StatusValues[22] = 0;
  f.Own().StatusValues[7] = f.Own().StatusValues[4] = 1;
  f.RebuildFighterIndex();
  EXPECT_EQ(FighterTint(f, 0, 0), 3);
}

// The pairs fix the order: flag 15 wins over 8, 8 over 16, 7 over 47, and 47 over 74. The order in
// which a pair is written in the table has no effect, since the flags are all set before the tint
// is asked for.
TEST_F(BattleScreenCasesTest, KindNineteenFlagsOverrideInTheirOrderOnlyInVariantZero) {
  TBX_Fight& f = Start(19);
  struct Case {
    std::vector<int> flags;
    int tint;
  };
  const std::vector<Case> cases = {{{15}, 7}, {{8}, 2},      {{16}, 5},     {{7}, 21},     {{47}, 3},
                                   {{74}, 7}, {{8, 15}, 7},  {{16, 8}, 2},  {{47, 7}, 21}, {{74, 47}, 3},
                                   {{1}, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "first flag " << c.flags[0]);
    std::fill(std::begin(f.Own().StatusFlags), std::end(f.Own().StatusFlags), 0);
    std::fill(std::begin(f.Own().StatusValues), std::end(f.Own().StatusValues), 0);
    // Flag 1 is no override, so its case falls through to this value and gives 9. For the other
    // cases it proves that the flag beats a status that would tint by itself.
    f.Own().StatusValues[10] = 1;  // tint 9 without an override
    for (int flag : c.flags) f.Own().StatusFlags[flag] = 1;
    f.RebuildFighterIndex();
    EXPECT_EQ(FighterTint(f, 0, 0), c.tint);
  }
  f.Own().StatusFlags[15] = 1;
  // The kind is changed on the running fight and takes effect at once, so the tint depends on the
  // fight's present kind.
  f.BattleKind = 3;
  f.RebuildFighterIndex();
  EXPECT_EQ(FighterTint(f, 0, 0), 9) << "other kinds take no override";
}

// In variant 0 the numbers 50000 to 50005 get no hover tint. Both ends and their outer neighbours
// are tried; variant 1 ignores the number and gives 8 for all four.
TEST_F(BattleScreenCasesTest, HoveredCellTintSkipsOnlyNumbers50000To50005InVariantZero) {
  TBX_Fight& f = Start(3);
  Human& n = Npc(0, 49999, 2);
  struct Case {
    int32_t number;
    int tint;
  };
  const Case cases[] = {{49999, 8}, {50000, 0}, {50005, 0}, {50006, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "number " << c.number);
    n.Number = c.number;
    // The id changes together with the number, so the index must be rebuilt and the entry looked
    // up anew in each round.
    n.CharId = 100000000 + c.number;
    n.OnHoverCell = 1;
    f.RebuildFighterIndex();
    const int32_t e = FindFighterIndex(f, n.CharId);
    // FindFighterIndex can find nothing, and a negative entry must not be passed on to
    // FighterTint.
    ASSERT_GE(e, 0);
    EXPECT_EQ(FighterTint(f, 0, e), c.tint);
    EXPECT_EQ(FighterTint(f, 1, e), 8) << "variant 1 tints every hovered fighter";
  }
}

// In kind 19 the action passed in is replaced by one that follows from the fighter's ActionCode.
// The 9 is handed in because no code in the table leads to it, so an action that was not replaced
// would be noticed.
TEST_F(BattleScreenCasesTest, KindNineteenActionsByActionCode) {
  TBX_Fight& f = Start(19);
  struct Case {
    uint8_t code;
    int action;
  };
  const Case cases[] = {{1, 1},   {2, 3},   {6, 3},   {7, 2},   {16, 2},  {17, 3}, {18, 2},
                        {19, 3},  {20, 3},  {21, 2},  {170, 2}, {171, 3}, {176, 3}, {177, 2}, {0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << int(c.code));
    f.Own().ActionCode = c.code;
    f.RebuildFighterIndex();
    EXPECT_EQ(FighterAction(f, 9, 0), c.action);
  }
  // The fighter still has the last code, 0, which gives 2 in kind 19; the other kinds do not look
  // at it and return the 9.
  for (uint8_t kind : {11, 13, 15}) {
    f.BattleKind = kind;
    EXPECT_EQ(FighterAction(f, 9, 0), 9) << "kind " << int(kind) << " keeps the action";
  }
}

// The blink runs through four colours by the remainder of the counter: counter 5 gives the colour
// of counter 1. Eight steps are tried, so the repeat is covered too.
TEST_F(BattleScreenCasesTest, BlinkAndCampColours) {
  TBX_Fight& f = Start(3);
  const uint16_t blink[] = {0xF800, 0xFFFF, 0xFFE0, 0xFFFF};
  for (int counter = 0; counter < 8; ++counter) {
    f.BlinkCounter = counter;
    EXPECT_EQ(BlinkColour(f), blink[counter % 4]) << "counter " << counter;
  }
  f.Own().Camp = 1;
  EXPECT_EQ(CampColour(f, 0), 0x07FF);
  EXPECT_EQ(CampColour(f, 1), 0xFFE0);
  EXPECT_EQ(CampColour(f, 2), 0xFC00);
  EXPECT_EQ(CampColour(f, 7), 0x001F);
  EXPECT_STREQ(BoolText(false), "False");
  f.BattleKind = 5;
  // Camp 2 changes every second count here, not on every count as BlinkColour does: counters 0 and
  // 1 give 0xF800, 2 and 3 give 0xFC00, which is its steady colour in kind 3.
  const uint16_t kind5camp2[] = {0xF800, 0xF800, 0xFC00, 0xFC00};
  for (int counter = 0; counter < 4; ++counter) {
    f.BlinkCounter = counter;
    EXPECT_EQ(CampColour(f, 2), kind5camp2[counter]) << "counter " << counter;
  }
  EXPECT_EQ(CampColour(f, 1), 0xFFE0) << "only camp 2 blinks in kind 5";
}

// The fighter counts as picked only if its id is both selected and confirmed. Then 3 becomes 5 and
// the siege engine rule is not reached. Otherwise SiegeRole 1 changes the action: 2 stays 2 for a
// picked fighter but becomes 3 when the confirmation is missing.
TEST_F(BattleScreenCasesTest, TheRostersPickedPlayerKeepsItsActionBeforeTheSiegeEngineRule) {
  TBX_Fight& f = Start(5);
  Human& p = Person(1, 5000, 1);
  p.SiegeRole = 1;
  f.RebuildFighterIndex();
  const int32_t e = FindFighterIndex(f, 5000);
  ASSERT_GE(e, 0);
  struct Case {
    const char* name;
    int32_t selected, confirmed, action, drawn;
  };
  const Case cases[] = {
      {"picked: 3 becomes 5", 5000, 5000, 3, 5},
      {"picked: 2 stays", 5000, 5000, 2, 2},
      {"picked: 7 stays", 5000, 5000, 7, 7},
      {"selected, not confirmed: siege engine rule", 5000, 0, 2, 3},
      {"confirmed, not selected: siege engine rule", 0, 5000, 7, 1},
      {"not picked: siege engine 4 gives 3", 0, 0, 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RosterPick.SelectedId = c.selected;
    RosterPick.ConfirmedId = c.confirmed;
    EXPECT_EQ(FighterAction(f, c.action, e), c.drawn);
  }
  // The pick is not part of the fight record, so it is emptied here or it would reach later tests.
  RosterPick = RosterSelection{};
}

// ---- guardians ---------------------------------------------------------------------------

class GuardianSink : public BattleDrawSink {
 public:
  // One record serves for figures, sprites and texts, and What tells them apart. The calls fill it
  // by position, so a field added in the middle would shift the values after it without a compile
  // error where the types agree.
  struct Call {
    std::string What;
    int32_t X = 0, Y = 0, Tint = 0, Action = 0, Frame = 0, Shadow = 0, Kind = 0;
    std::string Text;
  };
  std::vector<Call> Calls;
  // The sink registers itself while it lives. The destructor has to take the pointer back, or a
  // later draw would call into a destroyed object.
  GuardianSink() { SetBattleDrawSink(this); }
  ~GuardianSink() override { SetBattleDrawSink(nullptr); }
  // The parameters arrive as shadow, tint, frame and action, while the record holds tint, action,
  // frame and shadow; keep this in mind when adding a value.
  void Figure(int32_t x, int32_t y, int32_t shadow, int32_t tint, std::array<uint16_t, 3>, int32_t frame, int32_t,
              int32_t action, int32_t) override {
    Calls.push_back({"figure", x, y, tint, action, frame, shadow, 0, ""});
  }
  void Sprite(bool, int32_t x, int32_t y, int32_t shadow, int32_t tint, int32_t frame, int32_t, int32_t action,
              int32_t) override {
    Calls.push_back({"sprite", x, y, tint, action, frame, shadow, 0, ""});
  }
  void Text(int32_t kind, int32_t x, int32_t y, std::string_view text, int32_t, int32_t) override {
    Calls.push_back({"text", x, y, 0, 0, 0, 0, kind, std::string(text)});
  }
  // Pictures and gauges are swallowed, so an empty Calls says only that no figure, sprite or text
  // was drawn.
  void Picture(TMyImage*, std::string_view, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
               int32_t, int32_t) override {}
  void Gauge(int32_t, int32_t, int32_t, int32_t, int32_t) override {}
};

// The sink is a member, so it catches the drawing for the whole length of each test and is
// unregistered when the fixture goes.
class BattleScreenGuardianCasesTest : public BattleTest {
 protected:
  // A guardian is drawn only if its owner is among the map characters, so the own character is put
  // into the roster for every test.
  BattleScreenGuardianCasesTest() { roster.AddMan(kOwnId); }
  // The own fighter (figure 3) with a guardian in NPC slot 0 owned by `owner`.
  TBX_Fight& Guarded(int32_t owner, int32_t number = 38179) {
    TBX_Fight& f = Start(3);
    // Set after Start, because StartBattle chooses the limit by the kind and would overwrite an
    // earlier value.
    f.FighterLimit = 10;
    f.Own().Figure = 3;
    Human& g = Npc(0, number, 1);
    g.OwnerId = owner;
    // Slot 0 is the own fighter's. A test with another owner must set this link itself if it
    // matters there.
    g.MasterSlot = 0;
    // Rebuilt last, once the guardian and its links are complete, since the tests look up its
    // entry in this index.
    f.RebuildFighterIndex();
    return f;
  }
  int32_t GuardianEntry(const TBX_Fight& f) { return FindFighterIndex(f, f.Npcs[0].CharId); }
  // Bodies only, as a figure or as a sprite. The texts are left out, so the size of the result
  // tells how many bodies were drawn.
  std::vector<GuardianSink::Call> Figures() const {
    std::vector<GuardianSink::Call> out;
    for (const auto& c : sink.Calls) {
      if (c.What == "figure" || c.What == "sprite") out.push_back(c);
    }
    return out;
  }
  GuardianSink sink;
};

TEST_F(BattleScreenGuardianCasesTest, TheOwnGuardianTakesItsMastersTintAndNumber38520IsTintSeven) {
  TBX_Fight& f = Guarded(kOwnId);
  f.Own().StatusValues[5] = 1;  // tint 2 on the master
  f.RebuildFighterIndex();
  const int32_t e = GuardianEntry(f);
  ASSERT_GE(e, 0);
  // The last two arguments are the vertical and then the horizontal position: 100, 200 ends up as
  // Y 100 and X 200.
  DrawGuardian(screen, f, 0, e, 2, 0, 100, 200);
  auto figs = Figures();
  ASSERT_EQ(figs.size(), 1u);
  EXPECT_EQ(figs[0].X, 200);
  EXPECT_EQ(figs[0].Y, 100);
  EXPECT_EQ(figs[0].Tint, 2);

  // The sink keeps collecting, so the figure of the first draw would otherwise be counted again.
  sink.Calls.clear();
  // The master still has its tint of 2, so a 7 shows that the number wins over the master's tint.
  f.Npcs[0].Number = 38520;
  f.RebuildFighterIndex();
  DrawGuardian(screen, f, 0, e, 2, 0, 100, 200);
  figs = Figures();
  ASSERT_EQ(figs.size(), 1u);
  EXPECT_EQ(figs[0].Tint, 7);

  sink.Calls.clear();
  f.Npcs[0].NotDrawn = 1;
  f.RebuildFighterIndex();
  DrawGuardian(screen, f, 0, e, 2, 0, 100, 200);
  EXPECT_TRUE(sink.Calls.empty()) << "a guardian that is not drawn draws nothing";
}

TEST_F(BattleScreenGuardianCasesTest, AnotherCharactersGuardianIsTintSevenAndNothingWithoutItsOwner) {
  TBX_Fight& f = Guarded(5000);
  Human& owner = Person(1, 5000, 1);
  owner.Figure = 4;
  // Guarded linked the guardian to slot 0, the own fighter; here the owner sits in slot 1, so that
  // link is taken away and OwnerId alone leads to the owner.
  f.Npcs[0].MasterSlot = -1;
  f.RebuildFighterIndex();
  const int32_t e = GuardianEntry(f);
  ASSERT_GE(e, 0);
  DrawGuardian(screen, f, 1, e, 2, 0, 100, 200);
  EXPECT_TRUE(Figures().empty()) << "the owner is not among the map characters";
  // This is the only change between the two draws: being in the fight is not enough for the owner,
  // it must be in the roster as well.
  roster.AddMan(5000);
  DrawGuardian(screen, f, 1, e, 2, 0, 100, 200);
  const auto figs = Figures();
  ASSERT_EQ(figs.size(), 1u);
  EXPECT_EQ(figs[0].Tint, 7);
}

TEST_F(BattleScreenGuardianCasesTest, AJumpingGuardianShowsShadowLiftAndItsJumpText) {
  TBX_Fight& f = Guarded(5000);
  Human& owner = Person(1, 5000, 1);
  owner.Figure = 4;
  roster.AddMan(5000);
  f.Npcs[0].Jumping = 1;
  f.Npcs[0].JumpHeight = 40;
  f.RebuildFighterIndex();
  const int32_t e = GuardianEntry(f);
  ASSERT_GE(e, 0);
  DrawGuardian(screen, f, 1, e, 2, 0, 100, 200);
  const auto figs = Figures();
  // A jump draws two bodies, the shadow first so that the figure lies over it. From Y 100 the
  // shadow goes to 110 and the figure to 100 - 40 = 60.
  ASSERT_EQ(figs.size(), 2u);
  EXPECT_EQ(figs[0].X, 200);
  EXPECT_EQ(figs[0].Y, 110) << "the shadow 10 below";
  EXPECT_EQ(figs[1].Y, 60) << "the figure lifted by the jump height";
  bool text = false;
  for (const auto& c : sink.Calls) {
    if (c.What == "text") {
      text = true;
      EXPECT_EQ(c.Text, "轻功跳跃");
      EXPECT_EQ(c.Kind, 1);
      // The text starts 30 to the left of the figure's 200. It moves up with the jump and stands
      // 60 above the lifted figure, so here its Y is 0.
      EXPECT_EQ(c.X, 170);
      EXPECT_EQ(c.Y, 100 - 40 - 60);
    }
  }
  EXPECT_TRUE(text) << "the jump text is written";
}

// ---- small rules on the fight ------------------------------------------------------------

TEST_F(BattleScreenCasesTest, ItemEffectClassByTheRecordsClassAndItemsOneHundredOneToFiveAreRecordZero) {
  struct Case {
    uint16_t item;
    uint8_t cls;
    int32_t effect;
  };
  // Classes 1 to 5 give 10 plus the class; 0, 6 and 255 lie outside and give 0. Items 101 and 105
  // get records with valid classes, 3 and 1, and still give 0, so for them the record found by the
  // index is not used.
  const Case cases[] = {{30101, 1, 11}, {30102, 2, 12}, {30103, 3, 13}, {30104, 4, 14}, {30105, 5, 15},
                        {30106, 0, 0},  {30107, 6, 0},  {30108, 255, 0}, {101, 3, 0},   {105, 1, 0}};
  std::vector<uint16_t> used;
  for (const Case& c : cases) {
    // used grows with each case, so every item gets a record of its own from 22000 on, and
    // ItemIdIndex leads from the item's number to it.
    const uint16_t index = static_cast<uint16_t>(22000 + used.size());
    ItemTable[index] = ItemRecord{};
    ItemTable[index].SetId(c.item);
    ItemTable[index].SetKind(c.cls);
    ItemIdIndex[c.item] = index;
    used.push_back(c.item);
  }
  for (const Case& c : cases) {
    EXPECT_EQ(ItemEffectClass(c.item), c.effect) << "item " << c.item;
  }
  EXPECT_EQ(ItemEffectClass(30999), 0) << "an item without a record";
  for (uint16_t id : used) {
    // The record is emptied before its index entry. The other way round the index would already
    // read 0, and record 0 would be wiped while the test's record stayed.
    ItemTable[ItemIdIndex[id]] = ItemRecord{};
    ItemIdIndex[id] = 0;
  }
}

// Both distances must be at most 1, so the diagonals count and so does the own cell (10, 20)
// itself. (11, 22) is near by row but two columns away and fails.
TEST_F(BattleScreenCasesTest, NeighbourCellsReachOneRowAndOneColumnEachWay) {
  TBX_Fight& f = Start(3);
  f.Own().Row = 10;
  f.Own().Column = 20;
  struct Case {
    int32_t row, column;
    bool near;
  };
  const Case cases[] = {{9, 19, true},   {11, 21, true},  {9, 21, true},  {10, 20, true},
                        {8, 20, false},  {12, 20, false}, {10, 18, false}, {10, 22, false}, {11, 22, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsNeighbourOfOwnCell(f, c.row, c.column), c.near) << c.row << "," << c.column;
  }
}

// An object's Row and Column are its last ones, and the area runs back from them: 10 - 3 + 1 = 8
// is the first row, 20 - 2 + 1 = 19 the first column. A hit moves the aim to the object's Row and
// Column, not to the cell asked for, so (8, 19) aims at (10, 20).
TEST_F(BattleScreenCasesTest, AimingAtAnObjectTakesTheFirstUsedOneCoveringTheCell) {
  TBX_Fight& f = Start(3);
  f.Own().AimRow = 1;
  f.Own().AimColumn = 1;
  f.ObjectCount = 3;
  // An unused object over the same cells comes first: it is skipped.
  f.Objects[0].Template = 0;
  // This object would cover rows and columns 36 to 40, so the miss at (38, 38) depends on its
  // Template being 0.
  f.Objects[0].Row = 40;
  f.Objects[0].Column = 40;
  f.Objects[0].Depth = 5;
  f.Objects[0].Width = 5;
  // 3 rows deep, 2 columns wide: rows 8..10, columns 19..20.
  f.Objects[1].Template = 7;
  f.Objects[1].Row = 10;
  f.Objects[1].Column = 20;
  f.Objects[1].Depth = 3;
  f.Objects[1].Width = 2;
  // Beyond ObjectCount: never looked at.
  f.Objects[3].Template = 7;
  // The cell (50, 50) matches this object exactly; it is missed because ObjectCount is 3 and the
  // last index looked at is 2.
  f.Objects[3].Row = 50;
  f.Objects[3].Column = 50;
  f.Objects[3].Depth = 1;
  f.Objects[3].Width = 1;
  struct Case {
    int32_t row, column;
    bool hit;
  };
  const Case cases[] = {{8, 19, true},  {10, 20, true},  {7, 19, false}, {8, 18, false},
                        {11, 20, false}, {10, 21, false}, {38, 38, false}, {50, 50, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
    // Set back in each round, because a hit writes the aim and a following miss could not be told
    // from it.
    f.Own().AimRow = 1;
    f.Own().AimColumn = 1;
    EXPECT_EQ(AimAtObjectCell(f, c.row, c.column), c.hit);
    EXPECT_EQ(f.Own().AimRow, c.hit ? 10 : 1);
    EXPECT_EQ(f.Own().AimColumn, c.hit ? 20 : 1);
  }
}

// Kinds 5, 11, 13 and 15 count by themselves, with number 0. Kind 3 counts only through its
// number, 9601 to 9603, tried at both ends and just outside them. Kinds 12 and 14 lie between the
// others and do not count, so this is a list and not a range.
TEST_F(BattleScreenCasesTest, HeadquartersFightByKindOrNumber) {
  TBX_Fight& f = Start(3);
  struct Case {
    uint8_t kind;
    int32_t number;
    bool hq;
  };
  const Case cases[] = {{5, 0, true},     {11, 0, true},   {13, 0, true},   {15, 0, true},  {12, 0, false},
                        {3, 9600, false}, {3, 9601, true}, {3, 9603, true}, {3, 9604, false}, {14, 0, false}};
  for (const Case& c : cases) {
    f.BattleKind = c.kind;
    f.BattleNumber = c.number;
    EXPECT_EQ(IsHeadquartersFight(f), c.hq) << int(c.kind) << " " << c.number;
  }
}

// Down comes first and refuses the look for anyone. The own fighter then has it whatever Hidden
// says. Another fighter lacks it only if it is drawn and Hidden is exactly 1: 0 and 2 both give
// it, and so does NotDrawn.
TEST_F(BattleScreenCasesTest, RosterLookByDownSelfDrawnAndHidden) {
  TBX_Fight& f = Start(3);
  role.Id = kOwnId;
  Human& other = Person(1, 5000, 2);
  struct Case {
    const char* name;
    bool own;
    uint8_t down, notDrawn, hidden;
    bool roster;
  };
  const Case cases[] = {
      {"own fighter", true, 0, 0, 1, true},         {"own fighter down", true, 1, 0, 0, false},
      {"other, shown and hidden 1", false, 0, 0, 1, false}, {"other, hidden 0", false, 0, 0, 0, true},
      {"other, hidden 2", false, 0, 0, 2, true},    {"other, not drawn", false, 0, 1, 1, true},
      {"other down", false, 1, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A reference, so that the flags are written into the fight's own record and not into a copy.
    Human& h = c.own ? f.Own() : other;
    h.Down = c.down;
    h.NotDrawn = c.notDrawn;
    h.Hidden = c.hidden;
    f.RebuildFighterIndex();
    EXPECT_EQ(UsesRosterLook(f, h), c.roster);
  }
}

// The search covers the slots below the mark: with a mark of 5 it ends at slot 4 and no longer
// finds 7000. The record in slot 5 itself has not changed, so lowering the mark is enough to hide
// a fighter.
TEST_F(BattleScreenCasesTest, PeopleSlotByIdStopsAtTheHighWaterAndSkipsUnusedSlots) {
  TBX_Fight& f = Start(3);
  Person(2, 6000, 1).InUse = 0;
  Person(3, 6000, 1);
  Person(5, 7000, 1);
  EXPECT_EQ(FindPeopleSlotById(f, 6000), 3) << "an unused slot with the id is skipped";
  EXPECT_EQ(FindPeopleSlotById(f, 7000), 5);
  f.PeopleHighWater = 5;
  EXPECT_EQ(FindPeopleSlotById(f, 7000), -1) << "slot 5 is at the high water";
  EXPECT_EQ(FindPeopleSlotById(f, 12345), -1);
}

// The range is 5500 to 5529 with both ends included. SiegeRole refuses for 1 as well as for 2,
// even though 5510 lies inside the range.
TEST_F(BattleScreenCasesTest, ArtGroupNeedsAnArtInRangeAndNoSiegeEngine) {
  TBX_Fight& f = Start(3);
  struct Case {
    uint16_t art;
    uint8_t siege;
    bool has;
  };
  const Case cases[] = {{5499, 0, false}, {5500, 0, true}, {5529, 0, true},
                        {5530, 0, false}, {5510, 1, false}, {5510, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "art " << c.art << " siege " << int(c.siege));
    // All slots are emptied first, so only the art in the last slot can give the answer.
    for (auto& a : role.MartialArts) a.ArtId = 0;
    role.MartialArts[49].ArtId = c.art;  // the last of the 50 slots counts too
    f.Own().SiegeRole = c.siege;
    EXPECT_EQ(OwnHasArtGroup5500(f), c.has);
  }
}

TEST_F(BattleScreenCasesTest, SeatCommandOutsideSlotsOneToFourIsRefused) {
  TBX_Fight& f = Start(3);
  // 0 and 5 are the direct neighbours of the valid slots, and -1 stands for the negative numbers.
  for (int32_t slot : {0, 5, -1}) {
    EXPECT_FALSE(CanUseSeatCommand(f, slot)) << "slot " << slot;
  }
}

// Only 0 and 1 are told apart; any other mode tried here, 2 as well as -1, gets the third caption,
// so a mode out of range does not leave an old text on the button.
TEST_F(BattleScreenCasesTest, ModeButtonCaptionsOfTheThreeModes) {
  TBX_Fight& f = Start(3);
  const char* captions[] = {"和平(L)", "服务(L)", "全体(L)"};
  for (int mode = 0; mode < 3; ++mode) {
    SetModeButtonCaption(f, mode);
    EXPECT_EQ(f.Tables[34].Caption.Str(), captions[mode]) << "mode " << mode;
  }
  SetModeButtonCaption(f, -1);
  EXPECT_EQ(f.Tables[34].Caption.Str(), "全体(L)");
}

// The left half has the odd zones and the right half the next even ones: y 26 gives 19 at x 0 and
// 20 at x 31. Zones fall by two from band to band as y grows. The bands are not equally high, 26
// to 37 is 12 rows and 38 to 50 is 13, so the edges cannot be worked out by a division.
TEST_F(BattleScreenCasesTest, MinimapZonesAtEveryBandEdge) {
  struct Zone {
    int32_t y, zone;
  };
  // Above the map, at y -1, the base is 0, and the right half still adds its 1.
  const Zone zones[] = {{-1, 0},  {25, 21}, {26, 19}, {37, 19}, {38, 17}, {50, 17}, {51, 15}, {63, 15},
                        {64, 13}, {75, 13}, {76, 11}, {87, 11}, {88, 9},  {101, 7}, {113, 7}, {114, 5},
                        {125, 5}, {126, 3}};
  for (const Zone& z : zones) {
    EXPECT_EQ(War19MinimapZone(0, z.y), z.zone) << "y " << z.y;
    EXPECT_EQ(War19MinimapZone(31, z.y), z.zone + 1) << "y " << z.y << " right half";
  }
}

// ---- the battle picture's cells and the gauge --------------------------------------------

TEST(BattleScreenPictureCases, GaugeStepIsTheMaximumOver35Rounded) {
  struct Case {
    int32_t maximum, value, length;
  };
  // 52 / 35 = 1.49 gives step 1; 53 / 35 = 1.51 gives step 2; 105 gives 3.
  const Case cases[] = {{52, 34, 34}, {53, 34, 17}, {53, 35, 17}, {105, 8, 2},  {105, 9, 3},
                        {17, 0, 0},   {1, 1, 1},    {-10, 5, 5},  {70, 69, 34}, {3500, 3499, 34}};
  // The length is the value divided by the step, cut off: with step 2 both 34 and 35 give 17, with
  // step 3 an 8 gives 2 and a 9 gives 3. The step is at least 1, so a small or negative maximum
  // cannot lead to a division by zero: -10 with 5 gives 5.
  for (const Case& c : cases) {
    EXPECT_EQ(GaugeLength(c.maximum, c.value), c.length) << c.maximum << "/" << c.value;
  }
}

// ---- diamond grid conversions ------------------------------------------------------------

// View (10, -20) on a field of 801 x 601: cell (5, 7) has its box corner at
// (410, -128) and its centre at (458, -112).
constexpr int32_t kVx = 10, kVy = -20, kW = 801, kH = 601;

// A cell's box is 96 wide and 32 high, so the centre lies 48 and 16 from its corner. An odd field
// size is halved in whole numbers, 801 to 400 and 601 to 300. For cell (0, 0) on 800 x 600 this
// gives 400 - 96 + 48 = 352 and -300 + 16 = -284.
TEST(BattleScreenGridCases, CentreOfACellOnAnOddSizedField) {
  int32_t x = 0, y = 0;
  CellToScreen(5, 7, kVx, kVy, kW, kH, x, y);
  EXPECT_EQ(x, 458);
  EXPECT_EQ(y, -112);
  CellToScreen(0, 0, 0, 0, 800, 600, x, y);
  EXPECT_EQ(x, 352);
  EXPECT_EQ(y, -284);
}

// The points are offsets from the box corner of cell (5, 7). At (51, 31) the point is 3 right of
// the bottom corner: with 0.333 the edge lies at 32 - 0.999 = 31.001, so 31 is still inside, while
// an exact third would put the edge on 31 and refuse it. Replacing the factor by 1.0 / 3 would
// change which cell such points belong to.
TEST(BattleScreenGridCases, DiamondHoldsOnlyPointsStrictlyInsideWithTheShortFactor) {
  constexpr int32_t left = 410, top = -128;
  struct Case {
    const char* name;
    int32_t dx, dy;
    bool inside;
  };
  const Case cases[] = {
      {"centre", 48, 16, true},
      {"left corner", 0, 16, false},
      {"top corner", 48, 0, false},
      {"right corner", 96, 16, false},
      {"bottom corner", 48, 32, false},
      {"just right of the left corner", 1, 16, true},
      {"just left of the right corner", 95, 16, true},
      {"just below the top corner", 48, 1, true},
      {"just above the bottom corner", 48, 31, true},
      {"on the upper-right edge", 72, 8, false},
      {"lower-right edge: inside with 0.333, not with a third", 51, 31, true},
      {"lower-right edge again", 54, 30, true},
      {"outside the box", 10, 2, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellContainsPoint(5, 7, left + c.dx, top + c.dy, kVx, kVy, kW, kH), c.inside) << c.name;
  }
}

// The first point is offset (51, 31) in the box of (5, 7), the one the short factor lets in, and
// the second is offset (0, 16), its left corner. The result is always a cell, so a caller cannot
// tell from it that no diamond held the point.
TEST(BattleScreenGridCases, ScreenToCellTriesTheNeighboursAndKeepsTheCandidateWhenNoneHolds) {
  struct Case {
    const char* name;
    int32_t x, y, row, column;
  };
  const Case cases[] = {
      // Rounding gives (5, 8), which does not hold the point; (5, 7) does by
      // the 0.333 factor.
      {"point on (5, 7)'s lower-right edge", 461, -97, 5, 7},
      // The left corner of (5, 7) lies in no cell: the rounded (5, 7) stays.
      {"a corner no cell holds", 410, -112, 5, 7},
      {"centre", 458, -112, 5, 7},
  };
  for (const Case& c : cases) {
    // Both start at a value that is no expected result, so the checks also prove that the outputs
    // are written when no candidate holds the point.
    int32_t r = -9, col = -9;
    ScreenToCell(c.x, c.y, kVx, kVy, kW, kH, r, col);
    EXPECT_EQ(r, c.row) << c.name;
    EXPECT_EQ(col, c.column) << c.name;
  }
}

// The corner's left side may run from -296 to 999: 1095 - 96 = 999 is on and 1096 is off. Its top
// may run from -32 up to, but not including, 600 for each screen plus 32 for each extra row: 2 x
// 600 + 3 x 32 = 1296, so 1295 is the last value that counts.
TEST(BattleScreenGridCases, OnScreenBoundsOfTheCellCorner) {
  // Cell (0, 0) on an empty field: left = vx - 96, top = vy.
  struct Case {
    int32_t vx, vy, extraRows, screens;
    bool on;
  };
  const Case cases[] = {{1095, 0, 0, 1, true},   {1096, 0, 0, 1, false}, {-200, 0, 0, 1, true},
                        {-201, 0, 0, 1, false},  {0, -32, 0, 1, true},   {0, -33, 0, 1, false},
                        {0, 1295, 3, 2, true},   {0, 1296, 3, 2, false}, {0, 599, 0, 1, true},
                        {0, 600, 0, 1, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(GridCellOnScreen(0, 0, c.vx, c.vy, 0, 0, c.extraRows, c.screens), c.on)
        << c.vx << "," << c.vy << " rows " << c.extraRows << " screens " << c.screens;
  }
}

}  // namespace
