// The own child's way to its spot beside the own character on the three
// kinds of walk grid: ground cells under the map's blocking objects, the
// 20-pixel scene cells of a deck walk (where it goes at most one turning
// point further), and the headquarters' diamond cells joined into way
// points by free straight lines.
#include <memory>

#include "children_fixture.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "features/housing/tev_kdraw.h"
#include "world/ground/gk_finddiamondpath.h"
#include "world/ground/gk_findpath.h"

namespace {

class ChildPathTest : public ChildrenTest {
 protected:
  ChildPathTest() {
    for (size_t i = 0; i < saved.size(); ++i) saved[i] = PathFinders[i];
    ground51.SetSize(51, 39);
    ground51.SetNodePool(360);
    scene41.SetSize(41, 31);
    scene41.SetNodePool(288);
    diamond.SetSize(28, 28);
    diamond.SetNodePool(224);
    PathFinders[1] = &ground51;
    PathFinders[3] = &scene41;
    PathFinders[5] = &diamond;
    savedLayout = HqLayout;
    HqLayout = &layout;
    children.LoadOwnChild(OwnRec(400, 400));
    Own().HasChild = 1;
  }
  ~ChildPathTest() override {
    for (size_t i = 0; i < saved.size(); ++i) PathFinders[i] = saved[i];
    HqLayout = savedLayout;
    WorldObjectList = nullptr;
  }
  TMir_ChildMan& Kid() { return *children.OwnChild; }
  // Stands the child where its walk was going and runs one table frame.
  void ArriveAndStep() {
    TMir_ChildMan& c = Kid();
    c.PlaceAt(c.TargetX, c.TargetY, c.Direction);
    children.Update(FrameNow);
  }

  Tgk_FindPath ground51, scene41;
  Tgk_FindDiamondPath diamond;
  TTev_KDraw layout;
  std::array<Tgk_PathFinder*, 8> saved{};
  TTev_KDraw* savedLayout = nullptr;
};

TEST_F(ChildPathTest, AResourceAreaOnTheStraightLineIsWalkedAround) {
  TMir_ItemNpcManager objects;
  auto area = std::make_unique<TMir_ItemNpc>();
  area->Kind = TMir_ItemNpc::ResourceArea;
  area->Cell1 = {30, 20, true};  // five cells wide, two high: columns 30..34, rows 20..21
  area->Cell2 = {30, 22, true};
  area->Cell3 = {30, 24, true};
  objects.Objects[0] = std::move(area);
  objects.HighWater = 1;
  WorldObjectList = &objects;
  EXPECT_FALSE(TMir_ChildManager::IsBlockedByObject(30, 20)) << "no blocking set loaded yet";
  objects.AreaLoaded = 1;
  EXPECT_TRUE(TMir_ChildManager::IsBlockedByObject(34, 25));
  EXPECT_FALSE(TMir_ChildManager::IsBlockedByObject(35, 25));

  Kid().PlaceAt(26 * 16 + 8, 23 * 16 + 8, 4);
  children.FollowOwn(40 * 16 + 8, 23 * 16 + 8, 6);
  EXPECT_EQ(children.PathStep, 1) << "a path around the area";
  EXPECT_FALSE(TMir_ChildManager::IsBlockedByObject(Kid().TargetX / 16, Kid().TargetY / 16));
  EXPECT_LT(Kid().TargetX / 16, 30) << "it turns before the area";
  for (int i = 0; i < 10 && children.PathStep != -1; ++i) ArriveAndStep();
  EXPECT_EQ(children.PathStep, -1);
  EXPECT_EQ(Kid().TargetX, children.PathTargetX);
  // With the areas not loaded the way is straight.
  objects.AreaLoaded = 0;
  Kid().PlaceAt(26 * 16 + 8, 23 * 16 + 8, 4);
  children.FollowOwn(40 * 16 + 8, 23 * 16 + 8, 6);
  EXPECT_EQ(children.PathStep, -1);
  EXPECT_EQ(Kid().TargetY, 23 * 16 + 8);
}

TEST_F(ChildPathTest, OnASceneMapTheChildGoesOneTurningPointFurtherThenWaits) {
  scene.SceneKind = 1;
  sceneMap.SetWalkGrid(60, 60);
  for (int row = 0; row <= 15; ++row) sceneMap.SetBlocked(row, 10, true);
  TMir_ChildMan& c = Kid();
  c.DeckX = c.X = 5 * 20 + 10;
  c.DeckY = c.Y = 5 * 20 + 10;
  c.SetAction(0, 0, 100, 8);
  children.FollowOwnOnDeck(15 * 20 + 10, 5 * 20 + 10, 2);
  ASSERT_EQ(children.PathStep, 1);
  ASSERT_GE(scene41.TurnPointCount, 4) << "down past the wall's end and back up";
  const auto centre = [&](int k) {
    const auto& n = scene41.Nodes[scene41.TurnPoints[static_cast<size_t>(k)]];
    return std::pair{n.X * 20 + 10, n.Y * 20 + 10};
  };
  EXPECT_EQ(std::pair(c.TargetX, c.TargetY), centre(1)) << "a deck walk to turning point 1";
  c.PlaceAt(c.TargetX, c.TargetY, c.Direction);
  children.Update(FrameNow);
  EXPECT_EQ(std::pair(c.TargetX, c.TargetY), centre(2));
  EXPECT_EQ(children.PathStep, -1);
  c.PlaceAt(c.TargetX, c.TargetY, c.Direction);
  children.Update(FrameNow);
  EXPECT_EQ(c.Action, 0) << "the rest waits for the parent's next walk";

  // On a ground map a deck walk's path goes on along the deck grid's
  // turning points to the end.
  scene.SceneKind = 0;
  c.DeckX = c.X = 5 * 20 + 10;
  c.DeckY = c.Y = 5 * 20 + 10;
  c.SetAction(0, 0, 100, 8);
  children.FollowOwnOnDeck(15 * 20 + 10, 5 * 20 + 10, 2);
  ASSERT_EQ(children.PathStep, 1);
  EXPECT_TRUE(children.PathOnDeckGrid);
  for (int k = 2; k < scene41.TurnPointCount; ++k) {
    c.PlaceAt(c.TargetX, c.TargetY, c.Direction);
    children.Update(FrameNow);
    EXPECT_EQ(std::pair(c.TargetX, c.TargetY), centre(k)) << "turning point " << k;
  }
  c.PlaceAt(c.TargetX, c.TargetY, c.Direction);
  children.Update(FrameNow);
  EXPECT_EQ(std::pair(c.TargetX, c.TargetY), std::pair(children.PathTargetX, children.PathTargetY));
  EXPECT_EQ(children.PathStep, -1);
  scene.SceneKind = 1;

  // A free straight line: one walk to the spot, no path kept.
  children.FollowOwnOnDeck(50, 400, 4);
  EXPECT_EQ(children.PathStep, -1);
  EXPECT_EQ(c.Action, 1);
}

TEST_F(ChildPathTest, OnTheHeadquartersDiamondGridWayPointsJoinFreeLines) {
  scene.SceneKind = 6;
  layout.GridWidth = 28800;
  layout.GridHeight = 0;
  layout.BlockMap.fill(0);
  for (int a = 92; a <= 108; ++a) layout.SetCellBlocked(a, 113, 1);
  int32_t camX = 0, camY = 0;
  layout.CellToPixel(90, 105, camX, camY);
  view.OriginX = camX;
  view.OriginY = camY;
  int32_t sx = 0, sy = 0, gx = 0, gy = 0;
  layout.CellToPixel(100, 110, sx, sy);
  layout.CellToPixel(100, 117, gx, gy);
  TMir_ChildMan& c = Kid();
  c.PlaceAt(sx, sy, 4);
  children.FollowOwn(gx, gy, 4);
  ASSERT_GE(children.WayPoints.size(), 2u) << "the wall is walked around";
  EXPECT_EQ(children.PathStep, 1);
  EXPECT_EQ(std::pair(c.TargetX, c.TargetY), children.WayPoints[0]);
  for (const auto& [x, y] : children.WayPoints) EXPECT_FALSE(layout.IsBlockedAt(x, y)) << x << "," << y;
  const auto last = children.WayPoints.back();
  int32_t la = 0, lb = 0;
  layout.PixelToCell(last.first, last.second, la, lb);
  EXPECT_GT(lb, 113) << "the last way point lies past the wall";
  const size_t count = children.WayPoints.size();
  for (size_t i = 1; i < count; ++i) {
    ArriveAndStep();
    EXPECT_EQ(std::pair(c.TargetX, c.TargetY), children.WayPoints[i]);
  }
  ArriveAndStep();
  EXPECT_EQ(children.PathStep, -1);

  // Walled in: the child goes as far along the straight line as is free.
  for (int a = 80; a <= 130; ++a) layout.SetCellBlocked(a, 113, 1);
  c.PlaceAt(sx, sy, 4);
  children.FollowOwn(gx, gy, 4);
  ASSERT_EQ(children.WayPoints.size(), 1u);
  EXPECT_EQ(children.PathStep, -1);
  int32_t ea = 0, eb = 0;
  layout.PixelToCell(children.WayPoints[0].first, children.WayPoints[0].second, ea, eb);
  EXPECT_LT(eb, 113) << "stops before the wall";
  EXPECT_FALSE(layout.IsBlockedAt(c.TargetX, c.TargetY));
}

}  // namespace
