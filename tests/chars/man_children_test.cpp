// What a map character passes on to its child, its group and the running
// battle: the child's speed, walk and leap, its removal with the parent, the
// free spots on the layout maps reached from the own child, the formation's
// stop and walk, the worn pieces a battle notes, and the end of the special
// move.
#include <memory>

#include "battle/bx_fight.h"
#include "battle/bx_role_tables.h"
#include "chars/gk_role.h"
#include "chars/man_utils.h"
#include "chars_fixture.h"
#include "features/family/mir_childmanager.h"
#include "features/housing/tev_kdraw.h"
#include "features/orgs/gk_group.h"

namespace {

constexpr int32_t kKid = TMir_ChildManager::KidIdOffset;

class ChildrenTest : public CharsTest {
 protected:
  ChildrenTest() { ChildTable = &children; }
  ~ChildrenTest() override { ChildTable = nullptr; }
  // Another character with its child standing beside it.
  Tgk_Man& Parent(int32_t id, int32_t x, int32_t y) {
    Tgk_Man& m = Man(id);
    m.PlaceAt(x, y, 4);
    m.HasChild = 1;
    children.GetByIndex(children.AddChild(id + kKid))->PlaceAt(x, y, 4);
    return m;
  }
  TMir_ChildMan& Child(int32_t parent) { return *children.GetByIndex(children.IndexOfId(parent + kKid)); }
  TMir_ChildManager children;
};

TEST_F(ChildrenTest, TheTableKeepsChildrenByIdWithAHighWaterCount) {
  EXPECT_EQ(children.AddChild(kKid + 1), 0);
  EXPECT_EQ(children.AddChild(kKid + 2), 1);
  EXPECT_EQ(children.AddChild(kKid + 1), -1) << "present already";
  EXPECT_EQ(children.AddChild(0), -1);
  children.RemoveChild(kKid + 1);
  EXPECT_EQ(children.HighWater(), 2) << "a free slot below the last stays counted";
  EXPECT_EQ(children.GetByIndex(0), nullptr);
  EXPECT_EQ(children.AddChild(kKid + 3), 0) << "the free slot is taken again";
  children.RemoveChild(kKid + 2);
  children.RemoveChild(kKid + 3);
  EXPECT_EQ(children.HighWater(), 0);
  EXPECT_EQ(children.GetByIndex(5), nullptr);
}

TEST_F(ChildrenTest, SpeedsReachTheChildUnlessItTravels) {
  Parent(20, 100, 100);
  Parent(21, 100, 100);
  Child(21).State = 5;
  Man(20).SetSpeed(20);
  Man(21).SetSpeed(20);
  EXPECT_EQ(Child(20).Speed, 260);
  EXPECT_EQ(Child(21).Speed, 260) << "a travelling child keeps its pace";
  // The own child takes the own character's speed.
  children.AddChild(kOwnId + kKid);
  ASSERT_NE(children.OwnChild, nullptr);
  Own().HasChild = 1;
  Own().SetSpeed(30);
  EXPECT_EQ(children.OwnChild->Speed, 400);
}

TEST_F(ChildrenTest, TheChildWalksBehindItsParentsTargetByTime) {
  Tgk_Man& m = Parent(20, 400, 400);
  m.SetSpeed(20);
  At(1000);
  m.WalkTo(800, 400);
  TMir_ChildMan& c = Child(20);
  ASSERT_EQ(c.Action, 1);
  // A free spot 60 pixels from the target (the ground plane's 60 is at most
  // 60 on the screen), never the target itself on an open map.
  EXPECT_NEAR(c.TargetX, 800, 60);
  EXPECT_NEAR(c.TargetY, 400, 60);
  EXPECT_NE(c.TargetX * 100000 + c.TargetY, 800 * 100000 + 400);
  At(2000);
  children.Update(FrameNow);
  EXPECT_GT(c.X, 400);
  EXPECT_LT(c.X, 540) << "130 pixels a second at most";
  At(100000);
  children.Update(FrameNow);
  EXPECT_EQ(c.X, c.TargetX);
  EXPECT_EQ(c.Action, 0);
  // A child at work does not follow.
  c.State = 2;
  m.WalkTo(1200, 400);
  EXPECT_EQ(c.Action, 0);
}

TEST_F(ChildrenTest, TheOwnChildFollowsTheOwnWalkAndItsDeckWalk) {
  children.AddChild(kOwnId + kKid);
  TMir_ChildMan& own = *children.OwnChild;
  own.PlaceAt(100, 100, 4);
  Own().PlaceAt(100, 100, 4);
  Own().HasChild = 1;
  Own().SetSpeed(20);
  Own().WalkTo(600, 100);
  EXPECT_EQ(own.Action, 1);
  EXPECT_NEAR(own.TargetX, 600, 60);
  Own().WalkToOnDeck(300, 200);
  EXPECT_NEAR(own.TargetX, 300, 60);
  EXPECT_NEAR(own.TargetY, 200, 60);
  // A travelling child walks its own way.
  own.PlaceAt(100, 100, 4);
  own.State = 5;
  Own().WalkTo(900, 100);
  EXPECT_EQ(own.Action, 0);
}

TEST_F(ChildrenTest, TheChildLeapsWithItsParentAndLandsOnTheTarget) {
  Tgk_Man& m = Parent(20, 400, 400);
  m.LeapTo(400, 400, 600, 420);
  TMir_ChildMan& c = Child(20);
  EXPECT_EQ(c.Action, 4);
  children.Update(FrameNow + 100000);
  EXPECT_EQ(c.X, 600);
  EXPECT_EQ(c.Y, 420);
  EXPECT_EQ(c.Action, 0);
}

TEST_F(ChildrenTest, AChildLeavesWithItsParentButTheOwnStays) {
  Parent(20, 10, 10);
  Parent(21, 10, 10);
  Man(21).HasChild = 0;  // the child is known but does not follow
  roster.RemoveMan(20);
  roster.RemoveMan(21);
  EXPECT_EQ(children.IndexOfId(20 + kKid), -1);
  EXPECT_GE(children.IndexOfId(21 + kKid), 0);
  // The player record's removal takes the child too.
  players.AddPlayer(21);
  players.RemovePlayer(21);
  EXPECT_EQ(children.IndexOfId(21 + kKid), -1);
  Own().HasChild = 1;
  children.AddChild(kOwnId + kKid);
  Own().DropChildRecord();
  EXPECT_GE(children.IndexOfId(kOwnId + kKid), 0);
}

// A headquarters map whose layout tiles around the own child are blocked.
class LayoutSpotTest : public ChildrenTest {
 protected:
  LayoutSpotTest() {
    savedHq = HqLayout;
    HqLayout = &hq;
    hq.GridWidth = 2000;
    hq.GridHeight = 0;
    hq.BlockMap.fill(0);  // every cell free
    scene.SceneKind = 6;
  }
  ~LayoutSpotTest() override { HqLayout = savedHq; }
  void PutChildAtTile(int32_t a, int32_t b) {
    int32_t x = 0, y = 0;
    hq.CellToPixel(a, b, x, y);
    if (children.OwnChild == nullptr) children.AddChild(kOwnId + kKid);
    children.OwnChild->X = x;
    children.OwnChild->Y = y;
  }
  void WallIn(int32_t a, int32_t b) {
    for (int32_t da = -1; da <= 1; ++da)
      for (int32_t db = -1; db <= 1; ++db)
        if (da != 0 || db != 0) hq.SetCellBlocked(a + da, b + db, 1);
  }
  TTev_KDraw hq;
  TTev_KDraw* savedHq = nullptr;
};

TEST_F(LayoutSpotTest, ASpotPassesWhenTheOwnChildReachesItsTile) {
  int32_t x = 0, y = 0;
  hq.CellToPixel(10, 10, x, y);
  int32_t sx = -1, sy = -1;
  PutChildAtTile(10, 10);
  EXPECT_EQ(FindFreeSpotAround(x, y, 150, 0, sx, sy), 1);
  WallIn(10, 10);
  sx = sy = -1;
  EXPECT_EQ(FindFreeSpotAround(x, y, 150, 0, sx, sy), 0) << "the walled-in child reaches nothing";
  EXPECT_EQ(sx, -1);
  // Without a child only the spot's own tile is tested.
  children.RemoveChild(kOwnId + kKid);
  EXPECT_EQ(FindFreeSpotAround(x, y, 150, 0, sx, sy), 1);
  scene.SceneKind = 3;
  EXPECT_EQ(FindFreeSpotAround(x, y, 150, 0, sx, sy), 0) << "other kinds have no free spots";
}

class WornNoteTest : public CharsTest {
 protected:
  WornNoteTest() {
    fight = std::make_unique<TBX_Fight>();
    fight->People[0].CharId = kOwnId;
    fight->People[0].Range = 6;
    RangeHalving = {};
  }
  ~WornNoteTest() override {
    CurrentFight = nullptr;
    RangeHalving = {};
  }
  std::unique_ptr<TBX_Fight> fight;
};

TEST_F(WornNoteTest, TheHalvingPieceHalvesTheOwnRangeInABattleUntilTakenOff) {
  // Outside a battle only the worn flag follows the piece.
  Own().SetWornItem(1, 27173, 0, 0);
  EXPECT_EQ(RangeHalving.On, 1);
  Own().ClearWornItem(1);
  EXPECT_EQ(RangeHalving.On, 0);
  CurrentFight = fight.get();
  Man(20).SetWornItem(1, 27173, 0, 0);
  EXPECT_EQ(fight->People[0].Range, 6) << "another character's piece is only shown";
  EXPECT_EQ(RangeHalving.On, 0);
  Own().SetWornItem(1, 27173, 0, 0);
  EXPECT_EQ(fight->People[0].Range, 3);
  EXPECT_EQ(RangeHalving.StateNumber, 27173);
  Own().SetWornItem(3, 11180, 0, 0);  // a table piece: the tables are set up again
  Own().ClearWornItem(1);
  EXPECT_EQ(fight->People[0].Range, 6);
  EXPECT_EQ(RangeHalving.On, 0);
  EXPECT_EQ(Own().Worn[0].ItemId, 0);
  // A range of 1 stays 1 and comes back as 1.
  fight->People[0].Range = 1;
  Own().SetWornItem(1, 27173, 0, 0);
  EXPECT_EQ(fight->People[0].Range, 1);
  Own().ClearWornItem(1);
  EXPECT_EQ(fight->People[0].Range, 1);
}

TEST_F(ChildrenTest, TheSpecialMoveEndsAtItsSavedHeightShown) {
  Tgk_Man& m = Man(20);
  m.PlaceAt(300, 300, 4);
  m.StartTeleportEffect(1, 0);
  EXPECT_EQ(m.Action, 5);
  m.Y = 250;
  m.ShownOnMap = 0;
  At(FrameNow + 100);
  m.Step();
  EXPECT_EQ(m.Action, 5) << "the effect still runs";
  m.StartTeleportEffect(0, 0);
  m.Step();
  EXPECT_EQ(m.Action, 0);
  EXPECT_EQ(m.Y, 300);
  EXPECT_EQ(m.ShownOnMap, 1);
}

}  // namespace
