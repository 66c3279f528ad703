// The two child tables: ids, the child list and the traveller list of the
// family message, expiry, the own child's record, the map change, the
// characters coming into view and the move of a traveller to another place.
#include "children_fixture.h"

namespace {

// Feeds records, place moves and time to two tables and checks which children each one holds: kids
// stores what is known of a child, children holds the figures on the current map. The child list
// fills both, while a traveller list fills kids and makes a figure only for a child whose place
// lies on this map. Later calls such as PlaceChildOf, TravelTo and PlaceTravellersHere make or
// remove figures from the stored entries. The own child is a figure too, linked through OwnChild
// until it is removed.
TEST_F(ChildrenTest, ChildIdsAreParentIdsPlusTheOffsetAndTheOwnChildIsLinked) {
  Parent(20, 600, 400);
  children.LoadChildren(ChildRec(20 + kKid, 0, 600, 400) + ChildRec(kOwnId + kKid, 0, 400, 400));
  ASSERT_NE(Child(20 + kKid), nullptr);
  EXPECT_EQ(children.OwnChild, Child(kOwnId + kKid)) << "added by the child list, it is the own child";
  EXPECT_EQ(Man(20).HasChild, 1);
  EXPECT_EQ(players.GetById(20)->HasChild, 1);
  EXPECT_EQ(kids.IndexOfId(20 + kKid), 0) << "stored in the kid table too";
  // Placed at a free point 60 away, not on the parent's point.
  EXPECT_NE(Child(20 + kKid)->X * 100000 + Child(20 + kKid)->Y, 600 * 100000 + 400);
  EXPECT_EQ(Child(20 + kKid)->Map, 1000);
}

TEST_F(ChildrenTest, TheChildListSkipsTravellersAndWholeRecordsOnly) {
  const std::string list =
      ChildRec(kKid + 30, 5, 10, 10) + ChildRec(kKid + 31, 6, 10, 10) + ChildRec(kKid + 32, 4, 10, 10);
  // States 5 and 6 mean a traveller and are passed over; state 4 is kept. The 20 bytes appended
  // are too few for a record and end the reading.
  children.LoadChildren(list + std::string(20, 'x'));
  EXPECT_EQ(children.IndexOfId(kKid + 30), -1);
  EXPECT_EQ(children.IndexOfId(kKid + 31), -1);
  EXPECT_EQ(kids.IndexOfId(kKid + 30), -1) << "travellers come only with the traveller list";
  EXPECT_EQ(children.IndexOfId(kKid + 32), 0);
  EXPECT_EQ(children.HighWater(), 1) << "the partial tail is dropped";
}

TEST_F(ChildrenTest, OldTravellersExpireOthersStay) {
  kids.LoadTravellers(TravelRec(kKid + 40, 5, 2800, 0) + TravelRec(kKid + 41, 0, 2800, 0));
  ASSERT_EQ(kids.Count(), 2);
  Frame(FrameNow + 155000);
  EXPECT_EQ(kids.Count(), 2) << "155 s is not more than 155 s";
  Frame(FrameNow + 5000);
  EXPECT_EQ(kids.IndexOfId(kKid + 40), -1) << "a traveller 160 s old is gone";
  EXPECT_EQ(kids.IndexOfId(kKid + 41), 1) << "state 0 stays";
  EXPECT_EQ(kids.Count(), 2) << "a free entry below the last stays counted";
}

TEST_F(ChildrenTest, TheOwnChildRecordMakesTheOwnChildAndRemovingItEmptiesItsBags) {
  children.LoadOwnChild(OwnRec(400, 400));
  TMir_ChildMan* own = children.OwnChild;
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->Name, "baby");
  EXPECT_EQ(own->Face, 3);
  EXPECT_EQ(own->Look, 0x81);
  EXPECT_EQ(own->Worn[0].ItemId, 1111);
  // Worn is packed: the item of slot 3 sits at index 1.
  EXPECT_EQ(own->Worn[1].ItemId, 3333) << "worn slots 1, 3 and 6 are shown";
  EXPECT_EQ(children.GuardianId, kOwnId);
  EXPECT_TRUE(children.KeepResources);
  EXPECT_EQ(children.RefillTarget, 500);
  EXPECT_EQ(Own().HasChild, 1);
  // A second record refreshes the fields, not the child.
  own->X = 999;
  children.LoadOwnChild(OwnRec(100, 100, "other"));
  EXPECT_EQ(own->X, 999);
  EXPECT_EQ(own->Name, "baby");
  // A short record is dropped.
  children.LoadOwnChild(OwnRec(100, 100).substr(0, 1776));
  children.Bags[0][0] = {2001, 1, 0, 0};
  children.Bags[3][5] = {4001, 1, 0, 16};
  children.RemoveChild(kOwnId + kKid);
  EXPECT_EQ(children.OwnChild, nullptr);
  EXPECT_EQ(children.Bags[0][0].ItemId, 0);
  EXPECT_EQ(children.Bags[3][5].ItemId, 0);
}

TEST_F(ChildrenTest, AMapChangeKeepsOnlyTheOwnChild) {
  children.LoadChildren(ChildRec(kKid + 50, 0, 10, 10) + ChildRec(kKid + 51, 0, 10, 10));
  children.LoadOwnChild(OwnRec(400, 400));
  // Loaded after the own child, so that a used slot lies above it: 50 and 51 take slots 0 and 1,
  // the own child 2, this one 3. The change leaves the own child in slot 2, hence a high-water
  // count of 3.
  children.LoadChildren(ChildRec(kKid + 52, 0, 10, 10));
  ASSERT_EQ(children.HighWater(), 4);
  const int ownSlot = children.IndexOfId(kOwnId + kKid);
  children.KeepOwnChildOnly();
  EXPECT_EQ(children.HighWater(), ownSlot + 1);
  EXPECT_EQ(children.IndexOfId(kKid + 50), -1);
  EXPECT_EQ(children.IndexOfId(kKid + 52), -1);
  ASSERT_NE(children.OwnChild, nullptr);
  children.RemoveChild(kOwnId + kKid);
  children.KeepOwnChildOnly();
  EXPECT_EQ(children.HighWater(), 0);
}

TEST_F(ChildrenTest, ACharacterComingIntoViewBringsItsChildInStateZeroOnly) {
  Tgk_Man& p = Parent(60, 800, 500);
  // Goes into kids alone, so no figure exists until PlaceChildOf makes one.
  kids.StoreChild(ChildRecord::Read(ChildRec(60 + kKid, 0, 1, 1), 0));
  kids.PlaceChildOf(60, -1);
  ASSERT_NE(Child(60 + kKid), nullptr);
  EXPECT_EQ(kids.Entry(0)->X, 800) << "the stored point becomes the parent's";
  EXPECT_NEAR(Child(60 + kKid)->X, 800, 60);
  // The figure must go first, or the check for none below would find the old one.
  children.RemoveChild(60 + kKid);
  kids.SetState(60 + kKid, 2);
  kids.PlaceChildOf(60, -1);
  EXPECT_EQ(Child(60 + kKid), nullptr) << "a working child stays away";
  kids.SetState(60 + kKid, 0);
  players.GetById(60)->HasChild = 0;
  kids.PlaceChildOf(60, -1);
  EXPECT_EQ(Child(60 + kKid), nullptr) << "no child flag, no child";
  (void)p;
}

TEST_F(ChildrenTest, TravellersOfThisCityAppearOnTheirLineOthersWaitForTheMap) {
  // Place 121 lies in city 10 (map 1000), here; 2800 lies in city 28.
  kids.LoadTravellers(TravelRec(kKid + 70, 5, 121, 3) + TravelRec(kKid + 71, 5, 2800, 0));
  TMir_ChildMan* here = Child(kKid + 70);
  ASSERT_NE(here, nullptr);
  EXPECT_EQ(here->Route.Map, 1000);
  // 3 s make 390 units, three whole steps; the child is put at the next point, 4, where x is 100 +
  // 520 = 620.
  EXPECT_EQ(here->RoutePoint, 4) << "3 s at 130 units a second on steps of 130 reach point 4";
  EXPECT_EQ(here->X, 100 + 4 * 130);
  EXPECT_EQ(here->Action, 1);
  EXPECT_EQ(Child(kKid + 71), nullptr) << "stored, not shown";
  EXPECT_GE(kids.IndexOfId(kKid + 71), 0);
  // Entering map 1305 of city 13 shows nothing of city 28; a move to 1300
  // while here is taken in the table only.
  scene.MapNumber = 1305;
  // Clears the figures as a map change does; the stored entry of kKid + 71 survives, and TravelTo
  // works on it.
  children.KeepOwnChildOnly();
  kids.TravelTo(kKid + 71, 1300);
  ASSERT_NE(Child(kKid + 71), nullptr) << "city 13 passes map 1305: the child starts its walk here";
  EXPECT_EQ(Child(kKid + 71)->CityRow, 1);
  kids.TravelTo(kKid + 71, 2800);
  EXPECT_EQ(Child(kKid + 71), nullptr) << "moved to another city: gone from the map";
  // An unknown child moved here does nothing.
  kids.TravelTo(kKid + 99, 1300);
  EXPECT_EQ(Child(kKid + 99), nullptr);
}

TEST_F(ChildrenTest, EnteringAMapShowsTheTravellerWhereItsSecondsReached) {
  scene.MapNumber = 2000;
  kids.LoadTravellers(TravelRec(kKid + 80, 6, 121, 2));
  EXPECT_EQ(Child(kKid + 80), nullptr);
  // Sets the clock on by 3 s. With the 2 stored ones that makes five whole steps, and the point
  // after them is 6.
  At(FrameNow + 3000);
  scene.MapNumber = 1000;
  kids.PlaceTravellersHere();
  ASSERT_NE(Child(kKid + 80), nullptr);
  EXPECT_EQ(Child(kKid + 80)->RoutePoint, 6) << "2 stored seconds + 3 since the report";
}

}  // namespace
