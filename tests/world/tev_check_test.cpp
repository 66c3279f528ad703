// The condition evaluator of the map events against the own role: the list
// kinds (all and any), worn equipment, the calendar window, pets, status
// values, standing, school posts and crafts.
#include <gtest/gtest.h>

#include "chars/gk_player.h"

#include <functional>

#include "chars/gk_role.h"
#include "features/orgs/gk_factionmanager.h"
#include "windows/gk_controlform.h"
#include "world/map/event_scene_fixture.h"
#include "world/tev_check.h"

namespace {

// Runs the map-event condition evaluator against an own role that each test builds up step by
// step. Of makes a condition of one kind, the test fills in the fields that kind reads, and Passes
// returns the verdict. Role, scene clock and duty table keep their values within a test, so later
// checks rest on what earlier lines set.
class CheckTest : public EventSceneTest {
 protected:
  CheckTest() {
    Own().Id = 5000;
    PlayerRoster->AddPlayer(5000);
  }
  static TTev_Condition Of(uint8_t kind) {
    TTev_Condition c;
    c.Type = kind;
    return c;
  }
  // Works on a copy, so one condition can be checked again after the role changes.
  static bool Passes(TTev_Condition c) { return TTev_Check::Evaluate(c); }
};

// The last digit of the kind picks the comparison with the number held: 1 at least, 2 fewer, 3
// equal, 4 different. Kinds 1 to 4 need every entry to pass, 11 to 14 just one. Two pieces are
// held, so kind 12 with count 2 fails.
TEST_F(CheckTest, ListKindsAllOrAny) {
  OwnRole->AppendItem(1, 40322, 0, 0);
  OwnRole->AppendItem(1, 40322, 1, 0);
  struct Case {
    uint8_t kind;
    int32_t count;
    bool passes;
  } cases[] = {{1, 1, true}, {3, 1, false}, {3, 2, true}, {2, 3, true}, {4, 2, false},
               {11, 1, true}, {13, 1, false}, {12, 2, false}, {14, 1, true}};
  for (const Case& k : cases) {
    TTev_Condition c = Of(k.kind);
    c.ItemList = {{40322, k.count}};
    EXPECT_EQ(Passes(c), k.passes) << static_cast<int>(k.kind) << " count " << k.count;
  }
  // Empty lists: all of nothing passes, any of nothing fails.
  EXPECT_TRUE(Passes(Of(1)));
  EXPECT_FALSE(Passes(Of(11)));
  // Any: one passing entry is enough, in any of the lists.
  TTev_Condition any = Of(11);
  // Five are not held, but "at least 0" is true even for the absent 40323.
  any.ItemList = {{40322, 5}, {40323, 0}};
  EXPECT_TRUE(Passes(any));
  TTev_Condition all = Of(1);
  all.ItemList = {{40322, 1}, {40323, 1}};
  EXPECT_FALSE(Passes(all));
}

TEST_F(CheckTest, WornValueOneMeansAnEmptySlot) {
  TTev_Condition empty = Of(5);
  empty.Worn[0] = 1;  // slot 1
  EXPECT_TRUE(Passes(empty));
  OwnRole->WornSlots[0].ItemId = 11001;
  EXPECT_FALSE(Passes(empty));
  TTev_Condition item = Of(5);
  item.Worn[0] = 11001;
  EXPECT_TRUE(Passes(item));
  item.Worn[1] = 12000;  // slot 6 holds nothing
  // The first slot still matches; one wrong slot is enough to fail.
  EXPECT_FALSE(Passes(item));
}

TEST_F(CheckTest, CalendarBoundsCountYearMonthDayFromOne) {
  EXPECT_TRUE(Passes(Of(6)));
  TTev_Condition year = Of(6);
  year.Low[0] = 3;
  year.High[0] = 3;
  // The clock's year is raised by one before comparing, so only ClockYear 2 meets the bound 3..3.
  for (uint16_t y : {1, 2, 3}) {
    GameScene->ClockYear = y;
    EXPECT_EQ(Passes(year), y == 2) << y;
  }
  TTev_Condition hour = Of(6);
  hour.Low[3] = 4;
  hour.High[3] = 5;
  GameScene->ClockHour = 4;
  EXPECT_TRUE(Passes(hour));
  GameScene->ClockHour = 6;
  EXPECT_FALSE(Passes(hour));
}

TEST_F(CheckTest, PetsAndStatusValues) {
  TTev_Condition following = Of(20);
  following.SubKind = 1;
  EXPECT_FALSE(Passes(following));
  // Two pets of kind 7 and one of kind 9, with gaps between the records. Selector 2 then means
  // Pets[1], of kind 7; the kind 9 pet is owned but does not follow.
  for (const auto& [slot, kind] : {std::pair{1, 7}, std::pair{2, 7}, std::pair{4, 9}}) {
    OwnRole->Pets[slot].Used = 1;
    OwnRole->Pets[slot].Kind = kind;
  }
  OwnRole->PetSelector = 2;
  EXPECT_TRUE(Passes(following));
  following.SubKind = 7;
  EXPECT_TRUE(Passes(following));
  following.SubKind = 9;
  EXPECT_FALSE(Passes(following));

  // Selector 1 counts all pets, here 3; another number counts pets of that kind. Operators outside
  // 1..4 fail.
  struct Count {
    int32_t selector, op, value;
    bool passes;
  } counts[] = {{1, 3, 3, true}, {7, 3, 2, true}, {7, 2, 2, false}, {9, 1, 1, true}, {1, 4, 3, false},
                {1, 0, 3, false}, {1, 5, 3, false}};
  for (const Count& k : counts) {
    TTev_Condition c = Of(22);
    c.SubKind = k.selector;
    c.CompareOp = k.op;
    c.Value1 = k.value;
    EXPECT_EQ(Passes(c), k.passes) << k.selector << " op " << k.op;
  }

  OwnRole->StatusCounters[9] = 3;
  // Want 1 asks for any counter above zero, so 3 will do. Numbers 0 and 21 fail for either want,
  // while 20 is still valid.
  struct Status {
    int32_t number, want;
    bool passes;
  } statuses[] = {{9, 1, true}, {9, 0, false}, {8, 0, true}, {0, 0, false}, {0, 1, false}, {21, 0, false},
                  {21, 1, false}, {20, 0, true}};
  for (const Status& k : statuses) {
    TTev_Condition c = Of(21);
    c.Value1 = k.number;
    c.Value2 = k.want;
    EXPECT_EQ(Passes(c), k.passes) << k.number << " want " << k.want;
  }
}

TEST_F(CheckTest, StandingSchoolAndCraft) {
  TTev_Condition counters = Of(31);
  counters.SubKind = 15;
  EXPECT_FALSE(Passes(counters));
  // Marks 1 to 18 are set; index 0 is not needed.
  for (int i = 1; i <= 18; ++i) bar.EventMarks[static_cast<size_t>(i)] = 1;
  EXPECT_TRUE(Passes(counters));
  TTev_Condition other = Of(31);
  // A sub-kind the evaluator does not know passes.
  other.SubKind = 99;
  EXPECT_TRUE(Passes(other));

  // School 0: false even when the comparison passes.
  TTev_Condition school = Of(32);
  school.SubKind = 1;
  school.CompareOp2 = 3;
  school.Value1 = 0;
  school.CompareOp3 = 9;
  school.Value2 = 1;
  EXPECT_FALSE(Passes(school));
  OwnRole->SetFactionId(12);
  ASSERT_EQ(OwnRole->GetFactionId(), 12);
  // Faction 12 is duty row 10: the own character holds duty 1.
  FactionTable->DutyTable[9][0] = 5000;
  school.Value1 = 12;
  EXPECT_TRUE(Passes(school));  // post mode outside 1..4 passes
  school.CompareOp3 = 3;
  EXPECT_TRUE(Passes(school));
  school.CompareOp3 = 4;
  EXPECT_FALSE(Passes(school));
  school.Value2 = 8;  // a post outside 1..7
  EXPECT_FALSE(Passes(school));
  TTev_Condition master = Of(31);
  master.SubKind = 14;
  EXPECT_TRUE(Passes(master));

  OwnRole->CraftSkills[0] = CraftSkillEntry{2, 4, 30, 0};
  // 22003 finds the entry above with level 30, so "at least 30" passes and "below 30" fails. 21003
  // is not held and counts as level 0. 19999 and 22011 name no craft and fail even "at least 0".
  struct Craft {
    int32_t value, op, level;
    bool passes;
  } crafts[] = {{22003, 1, 30, true}, {22003, 2, 30, false}, {21003, 3, 0, true}, {19999, 1, 0, false},
                {22011, 1, 0, false}, {22003, 5, 0, false}};
  for (const Craft& k : crafts) {
    TTev_Condition c = Of(32);
    c.SubKind = 4;
    c.Value1 = k.value;
    c.CompareOp3 = k.op;
    c.Value2 = k.level;
    EXPECT_EQ(Passes(c), k.passes) << k.value << " op " << k.op;
  }
}

TEST_F(CheckTest, AboardAndUnknownKinds) {
  EXPECT_FALSE(Passes(Of(29)));
  EXPECT_TRUE(Passes(Of(30)));
  Own().AboardShip = 1;
  EXPECT_TRUE(Passes(Of(29)));
  // Unknown kinds pass, unlike unknown comparison operators, so such a condition never blocks an
  // event.
  for (uint8_t kind : {0, 7, 9, 15, 19, 27, 33, 200}) EXPECT_TRUE(Passes(Of(kind))) << static_cast<int>(kind);
}

}  // namespace
