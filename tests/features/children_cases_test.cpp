// The child tables' look-ups, removals, city numbers, home maps and the
// per-child setters the family message handler calls.
#include "chars/man_utils.h"
#include "children_fixture.h"

namespace {

// Exercises the two child tables and the lookups that depend on the scene's current map. KidRecord
// entries live in `kids` and hold travel data, while `children` holds the characters on the map;
// both find a child by id and hand out slot indexes. Removing leaves a hole that the next add
// fills, and the count shrinks only when the free slots reach its end. Every child id is kKid plus
// the parent's id.
TEST_F(ChildrenTest, CityNumberOfTheCurrentMap) {
  // Most cities are map / 100, so 1399 gives 13 and 10701 gives 107. Whole thousands give map /
  // 1000, so 12000 gives 12. 9804 gives 7 although 9852 gives 98, and -1 means no city.
  const struct {
    int32_t map;
    int32_t city;
  } cases[] = {{1300, 13}, {1399, 13}, {2805, 28}, {3300, 33}, {8100, 81}, {10701, 107},
               {1000, 1},  {5000, 5},  {12000, 12}, {9852, 98}, {9804, 7},  {1234, -1}, {9801, -1}};
  for (const auto& c : cases) {
    scene.MapNumber = c.map;
    EXPECT_EQ(CurrentCityNumber(), c.city) << "map " << c.map;
  }
}

TEST_F(ChildrenTest, CityListRowsOfTheWalkCities) {
  const struct {
    int32_t city;
    // The last case feeds in -1, which CurrentCityNumber returns for a map without a city, so the
    // two calls can be chained.
    int row;
  } cases[] = {{13, 1}, {28, 2}, {33, 3}, {81, 4}, {107, 0}, {1, -1}, {98, -1}, {7, -1}, {-1, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(TMir_KidManager::CityListRow(c.city), c.row) << "city " << c.city;
  }
}

TEST_F(ChildrenTest, TheHomeMapFollowsTheCurrentMap) {
  // The border inside the 98xx maps lies between 9825, which goes home to 7000, and 9826, which
  // goes to 4000.
  const struct {
    int32_t map;
    int32_t home;
  } cases[] = {{1300, 1000}, {2810, 2000}, {3300, 3000}, {8100, 7000}, {10701, 9852},
               {5000, 4000}, {9801, 7000}, {9825, 7000}, {9826, 4000}, {9852, 4000}};
  for (const auto& c : cases) {
    scene.MapNumber = c.map;
    // Cleared for each case, because neighbouring cases share a home map and a leftover value
    // would pass.
    scene.ChildHomeMap = 0;
    children.SetHomeMap();
    EXPECT_EQ(scene.ChildHomeMap, c.home) << "map " << c.map;
  }
}

TEST_F(ChildrenTest, RemovingKidEntriesDropsTheCountOnlyPastFreeEntriesAtItsEnd) {
  for (int32_t p : {50, 51, 52}) {
    kids.StoreChild(ChildRecord::Read(ChildRec(kKid + p, 0, 10, 10), 0));
  }
  ASSERT_EQ(kids.Count(), 3);
  kids.Remove(kKid + 51);
  EXPECT_EQ(kids.Count(), 3) << "a free entry in the middle stays counted";
  EXPECT_EQ(kids.IndexOfId(kKid + 52), 2);
  EXPECT_EQ(kids.StoreChild(ChildRecord::Read(ChildRec(kKid + 53, 0, 10, 10), 0)), 1) << "the free entry is reused";
  // Entry 1 is freed first and the count stays 3. Freeing entry 2 then drops it past both holes to
  // 1.
  kids.Remove(kKid + 53);
  kids.Remove(kKid + 52);
  EXPECT_EQ(kids.Count(), 1) << "the count drops past every free entry at the end";
  kids.Remove(kKid + 99);  // absent: nothing
  kids.SetState(kKid + 99, 5);
  EXPECT_EQ(kids.Count(), 1);
  EXPECT_EQ(kids.IndexOfId(0), -1) << "nothing matches id 0 once the free entries are past the count";
}

TEST_F(ChildrenTest, AChildRecordKeepsTheTravelFieldsAndTheNameIsCut) {
  // The traveller record comes first because only it carries place and seconds; the child record
  // that follows must merge into the same entry.
  const int i = kids.StoreTraveller(KidTravelRecord::Read(TravelRec(kKid + 60, 5, 2800, 9), 0));
  ASSERT_EQ(i, 0);
  std::string rec = ChildRec(kKid + 60, 0, 123, 456, "abcdefghijklmnop");
  // The id, two bytes, three words and the 17-byte name field put the state at byte 29, so the
  // work item is bytes 30 and 31.
  rec.replace(30, 2, W(777));
  rec[32] = 4;  // plot
  EXPECT_EQ(kids.StoreChild(ChildRecord::Read(rec, 0)), 0);
  const KidRecord* e = kids.Entry(0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Place, 2800) << "place stays";
  EXPECT_EQ(e->Seconds, 9) << "seconds stay";
  EXPECT_EQ(e->X, 123);
  EXPECT_EQ(e->Y, 456);
  EXPECT_EQ(e->WorkItem, 777);
  EXPECT_EQ(e->Name, "abcdefghijklmnop");
  ChildRecord out;
  EXPECT_EQ(kids.GetChildRecord(kKid + 60, out), 0);
  EXPECT_EQ(out.Plot, 0) << "plot is not carried over";
  EXPECT_EQ(out.TransformNpc, 0);
  EXPECT_EQ(out.X, 123);
  EXPECT_EQ(out.WorkItem, 777);
  EXPECT_EQ(kids.GetChildRecord(kKid + 61, out), -1);
  // A name length byte past 16 is clamped.
  std::string longName = ChildRec(kKid + 62, 0, 1, 1);
  // Only bytes 13 to 28 hold text. An unclamped length of 30 would read through the state and past
  // the 39-byte record.
  longName[12] = 30;
  longName.replace(13, 16, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(ChildRecord::Read(longName, 0).Name, "ABCDEFGHIJKLMNOP");
}

TEST_F(ChildrenTest, AddingAndRemovingChildrenKeepsTheHighWaterCount) {
  EXPECT_EQ(children.AddChild(kKid + 70), 0);
  EXPECT_EQ(children.AddChild(kKid + 71), 1);
  EXPECT_EQ(children.AddChild(kKid + 72), 2);
  EXPECT_EQ(children.AddChild(kKid + 71), -1) << "already present";
  children.RemoveChild(kKid + 71);
  EXPECT_EQ(children.HighWater(), 3);
  // A slot below the high-water count can be empty, so a loop over the children has to test for
  // null.
  EXPECT_EQ(children.GetByIndex(1), nullptr);
  EXPECT_EQ(children.AddChild(kKid + 73), 1) << "the first empty slot";
  children.RemoveChild(kKid + 72);
  children.RemoveChild(kKid + 73);
  EXPECT_EQ(children.HighWater(), 1);
  EXPECT_EQ(children.GetByIndex(1), nullptr) << "outside the count";
  EXPECT_EQ(children.GetByIndex(-1), nullptr);
  children.RemoveChild(kKid + 99);
  EXPECT_EQ(children.HighWater(), 1);
  EXPECT_EQ(children.OwnChild, nullptr);
  EXPECT_EQ(children.AddChild(kKid + kOwnId), 1);
  EXPECT_EQ(children.OwnChild, children.GetByIndex(1)) << "added by any path, it is the own child";
}

TEST_F(ChildrenTest, NameAndSpeedReachOnlyTheChildrenTheyName) {
  Parent(80, 600, 400);
  Parent(81, 700, 400);
  children.LoadChildren(ChildRec(kKid + 80, 0, 600, 400) + ChildRec(kKid + 81, 0, 700, 400));
  ASSERT_NE(Child(kKid + 80), nullptr);
  ASSERT_NE(Child(kKid + 81), nullptr);
  children.SetChildName(kKid + 80, "ABCDEFGHIJKLMNOPQRS");
  EXPECT_EQ(Child(kKid + 80)->Name, "ABCDEFGHIJKLMNOP") << "cut to 16 bytes";
  EXPECT_EQ(Child(kKid + 81)->Name, "kid");
  children.SetChildName(kKid + 99, "x");  // not on the map: nothing
  // The speed setter takes the parent's id, 80, while the name setter takes the child's id with
  // kKid added.
  children.SetChildSpeed(80, 333);
  EXPECT_EQ(Child(kKid + 80)->Speed, 333);
  Child(kKid + 81)->State = 5;
  const int32_t before = Child(kKid + 81)->Speed;
  children.SetChildSpeed(81, 444);
  EXPECT_EQ(Child(kKid + 81)->Speed, before) << "a travelling child keeps its speed";
  Child(kKid + 81)->State = 6;
  children.SetChildSpeed(81, 444);
  EXPECT_EQ(Child(kKid + 81)->Speed, before);
}

TEST_F(ChildrenTest, ARefreshedChildTakesOnlyStateAndLooks) {
  Parent(85, 600, 400);
  children.AddOrUpdate(ChildRecord::Read(ChildRec(kKid + 85, 0, 600, 400, "first"), 0));
  TMir_ChildMan* c = Child(kKid + 85);
  ASSERT_NE(c, nullptr);
  const int32_t x = c->X;
  std::string rec = ChildRec(kKid + 85, 7, 10, 10, "second");
  rec[4] = 9;
  // 0x82 has its top bit set, so the check on Look fails if the byte is ever read as signed.
  rec[5] = static_cast<char>(0x82);
  EXPECT_EQ(children.AddOrUpdate(ChildRecord::Read(rec, 0)), children.IndexOfId(kKid + 85));
  EXPECT_EQ(c->State, 7);
  EXPECT_EQ(c->Face, 9);
  EXPECT_EQ(c->Look, 0x82);
  EXPECT_EQ(c->Name, "first") << "nothing else changes";
  EXPECT_EQ(c->X, x);
}

TEST_F(ChildrenTest, AWalkOntoItsOwnPointStopsAtOnce) {
  TMir_ChildMan& c = *children.GetByIndex(children.AddChild(kKid + 90));
  c.PlaceAt(300, 300, 4);
  c.Map = 1000;
  EXPECT_EQ(c.Speed, 260) << "the speed of a new child";
  // Start and target are the same point, so a single update 20 ticks later must already end the
  // walk without moving the child.
  c.WalkTo(300, 300);
  c.Update(FrameNow + 20);
  EXPECT_EQ(c.Action, 0);
  EXPECT_EQ(c.X, 300);
  EXPECT_EQ(c.Y, 300);
}

}  // namespace
