// Reach tests between characters and the own character's planned walks:
// straight walks, the fallback towards a blocked target, paths around walls
// walked leg by leg, and the walk requests they send.
#include "chars_fixture.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "features/housing/tev_kdraw.h"
#include "world/ground/gk_finddiamondpath.h"
#include "world/ground/gk_findpath.h"

namespace {

class ManPathTest : public CharsTest {
 protected:
  ManPathTest() {
    ground_.SetSize(51, 39);
    ground_.SetNodePool(360);
    scene_.SetSize(41, 31);
    scene_.SetNodePool(288);
    PathFinders[0] = &ground_;
    PathFinders[2] = &scene_;
    Own().MapNumber = 100;
    Own().SetPosition(Centre(5), Centre(5));
    Drain();
  }
  ~ManPathTest() override { PathFinders.fill(nullptr); }

  static int32_t Centre(int32_t cell) { return cell * 16 + 8; }
  Tgk_Man& Other(int32_t id, int32_t column, int32_t row) {
    Tgk_Man& m = Man(id);
    m.MapNumber = 100;
    m.SetPosition(Centre(column), Centre(row));
    return m;
  }
  // The targets of the walk requests queued since the last call.
  std::vector<std::pair<int32_t, int32_t>> WalkTargets() {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const std::string& m : Drain()) {
      if (m.size() < 9 || static_cast<uint8_t>(m[0]) != 6) continue;
      const auto w = [&m](size_t at) { return static_cast<uint8_t>(m[at]) | static_cast<uint8_t>(m[at + 1]) << 8; };
      out.emplace_back(w(5), w(7));
    }
    return out;
  }
  void Wall(int32_t column, int32_t fromRow, int32_t toRow) {
    for (int32_t r = fromRow; r <= toRow; ++r) BlockCell(column, r);
  }

  Tgk_FindPath ground_, scene_;
};

TEST_F(ManPathTest, ReachTestsFloodFromBothEnds) {
  Other(20, 5, 5);
  EXPECT_TRUE(roster.CanReachMan(20)) << "the same cell";
  Other(21, 49, 5);
  EXPECT_FALSE(roster.CanReachMan(21)) << "44 columns apart";
  Other(22, 40, 30);
  EXPECT_TRUE(roster.CanReachMan(22));
  EXPECT_TRUE(roster.CanReachManObject(*roster.GetById(22)));
  // Walled in on every side.
  Other(23, 30, 10);
  for (int32_t c = 29; c <= 31; ++c)
    for (int32_t r = 9; r <= 11; ++r)
      if (c != 30 || r != 10) BlockCell(c, r);
  EXPECT_FALSE(roster.CanReachMan(23));
  // The own character walled in: its own flood runs dry.
  Own().SetPosition(Centre(30), Centre(10));
  Other(24, 5, 5);
  EXPECT_FALSE(roster.CanReachMan(24));
  Own().SetPosition(Centre(5), Centre(5));
  // Another map, an unknown id, scene kinds without cells.
  Other(25, 6, 6).MapNumber = 101;
  EXPECT_FALSE(roster.CanReachMan(25));
  EXPECT_FALSE(roster.CanReachMan(999));
  scene.SceneKind = 3;
  EXPECT_FALSE(roster.CanReachMan(22));
}

TEST_F(ManPathTest, AWallAcrossTheWindowMakesThePairUnreachable) {
  // The floods meet only inside the window: a wall from the window's top to
  // its bottom edge separates them even though the map goes on around it.
  Other(20, 15, 5);
  Wall(10, 0, 60);
  EXPECT_FALSE(roster.CanReachMan(20));
}

TEST_F(ManPathTest, StraightWalksAndTheFallbackCell) {
  // A click on the own cell walks straight without planning.
  roster.ClickWalkGroundMap(90, 92);
  EXPECT_EQ(Own().TargetX, 90);
  EXPECT_EQ(Own().TargetY, 92);
  EXPECT_EQ(roster.PathState, -1);
  EXPECT_EQ(WalkTargets(), (std::vector<std::pair<int32_t, int32_t>>{{90, 92}}));
  // A clear line walks straight to the point.
  At(FrameNow + 601);
  Own().SetPosition(Centre(5), Centre(5));
  roster.ClickWalkGroundMap(Centre(20) + 2, Centre(9));
  EXPECT_EQ(WalkTargets(), (std::vector<std::pair<int32_t, int32_t>>{{Centre(20) + 2, Centre(9)}}));
  // A blocked target: to the last free cell of the line towards it.
  At(FrameNow + 601);
  Own().SetPosition(Centre(5), Centre(5));
  BlockCell(12, 5);
  roster.ClickWalkGroundMap(Centre(12), Centre(5));
  EXPECT_EQ(Own().TargetX, Centre(11));
  EXPECT_EQ(roster.PathState, -1);
  EXPECT_EQ(WalkTargets(), (std::vector<std::pair<int32_t, int32_t>>{{Centre(11), Centre(5)}}));
  // The first cell of the line blocked: nothing happens.
  At(FrameNow + 601);
  BlockCell(6, 5);
  roster.PathState = 7;
  roster.ClickWalkGroundMap(Centre(6), Centre(5));
  EXPECT_EQ(Own().TargetX, Centre(11));
  EXPECT_EQ(roster.PathState, 7) << "left as it was";
  EXPECT_TRUE(WalkTargets().empty());
  // Points outside the 16-bit range are refused.
  roster.ClickWalkGroundMap(70000, 10);
  EXPECT_TRUE(WalkTargets().empty());
}

// A resource area blocks the ground click's plan only while the area or
// stall pictures are loaded; other walks never see it. An ore area at
// (200, 88) blocks 5 x 2 cells from (12, 5) and two more boxes below.
TEST_F(ManPathTest, ResourceAreasBlockGroundClicksOnlyWhileTheirPicturesAreLoaded) {
  TMir_ItemNpcManager objects;
  WorldObjectList = &objects;
  ASSERT_GE(objects.AddObject(7, TMir_ItemNpc::ResourceArea, 200, 88, 1, TMir_ItemNpc::OreZone), 0);
  const struct {
    const char* loaded;
    int32_t targetX;
  } cases[] = {{"nothing", Centre(12)}, {"areas", Centre(11)}, {"stalls", Centre(11)}};
  for (const auto& c : cases) {
    objects.AreaLoaded = std::string(c.loaded) == "areas" ? 1 : 0;
    objects.StallLoaded = std::string(c.loaded) == "stalls" ? 1 : 0;
    At(FrameNow + 601);
    Own().SetPosition(Centre(5), Centre(5));
    roster.ClickWalkGroundMap(Centre(12), Centre(5));
    EXPECT_EQ(Own().TargetX, c.targetX) << c.loaded;
    WalkTargets();
  }
  for (const auto& [x, y, blocked] : {std::tuple{12, 5, true}, {16, 6, true}, {17, 5, false}, {12, 7, true},
                                      {11, 4, false}, {19, 8, true}, {20, 8, false}})
    EXPECT_EQ(Tgk_ManManager::IsObjectBlocked(x, y), blocked) << x << "," << y;
  WorldObjectList = nullptr;
  EXPECT_FALSE(Tgk_ManManager::IsObjectBlocked(12, 5)) << "no world objects, nothing blocks";
}

TEST_F(ManPathTest, APathAroundAWallIsWalkedLegByLeg) {
  Wall(10, 0, 20);
  const int32_t goalX = Centre(15) + 2, goalY = Centre(5);
  roster.ClickWalkGroundMap(goalX, goalY);
  ASSERT_EQ(roster.PathState, 1);
  std::vector<std::pair<int32_t, int32_t>> legs{{Own().TargetX, Own().TargetY}};
  std::vector<uint32_t> sentAt;
  for (const auto& t : WalkTargets()) {
    EXPECT_EQ(t, legs[0]);
    sentAt.push_back(FrameNow);
  }
  for (int frame = 0; frame < 3000 && roster.PathState != -1; ++frame) {
    At(FrameNow + 20);
    const bool walking = Own().Action == 1;
    const int32_t state = roster.PathState;
    roster.Update();
    if (state == roster.PathState) continue;
    // A new leg starts only in the frame the character came to stand.
    EXPECT_TRUE(walking);
    EXPECT_EQ(Own().Action, 1) << "the next leg starts in the same frame";
    legs.emplace_back(Own().TargetX, Own().TargetY);
    if (GameStage != nullptr) GameStage->FlushPendingWalk();
    for (size_t i = 0; i < WalkTargets().size(); ++i) sentAt.push_back(FrameNow);
  }
  EXPECT_EQ(roster.PathState, -1);
  ASSERT_GE(legs.size(), 3u);
  EXPECT_EQ(legs.back(), (std::pair{goalX, goalY}));
  // Every leg lies on a free cell and is a cell centre, but the last.
  for (size_t i = 0; i + 1 < legs.size(); ++i) {
    EXPECT_EQ(legs[i].first % 16, 8);
    EXPECT_FALSE(ground.IsBlocked(legs[i].first / 16, legs[i].second / 16));
  }
  // Walk requests at most every 600 ms.
  for (size_t i = 1; i < sentAt.size(); ++i) EXPECT_GT(sentAt[i] - sentAt[i - 1], 600u);
}

TEST_F(ManPathTest, ServerTargetsFarAwayWalkStraight) {
  roster.WalkToGroundMap(Centre(60), Centre(5));
  EXPECT_EQ(Own().TargetX, Centre(60));
  EXPECT_EQ(roster.PathState, -1);
  // Near ones are planned in a window centred on the pair.
  At(FrameNow + 601);
  Own().SetPosition(Centre(30), Centre(30));
  Wall(35, 20, 40);
  roster.WalkToGroundMap(Centre(40), Centre(30));
  EXPECT_EQ(roster.PathState, 1);
  EXPECT_EQ(roster.PathOriginColumn, 30 - (51 - 10) / 2);
}

// A headquarters map: the own character walks over the layout's diamond
// cells. The window's first cell is (0, 1): the view origin's cell (0, 10),
// nine cells up the second axis.
class LayoutPathTest : public ManPathTest {
 protected:
  LayoutPathTest() {
    savedHq_ = HqLayout;
    HqLayout = &hq_;
    hq_.GridWidth = 2000;
    hq_.GridHeight = 0;
    hq_.BlockMap.fill(0);
    diamond_.SetSize(28, 28);
    diamond_.SetNodePool(224);
    PathFinders[4] = &diamond_;
    scene.SceneKind = 6;
    hq_.CellToPixel(0, 10, MapView->OriginX, MapView->OriginY);
    Own().SetPosition(Point(10, 10).first, Point(10, 10).second);
  }
  ~LayoutPathTest() override {
    HqLayout = savedHq_;
    MapView->OriginX = MapView->OriginY = 0;
  }
  std::pair<int32_t, int32_t> Point(int32_t a, int32_t b) const {
    std::pair<int32_t, int32_t> p;
    hq_.CellToPixel(a, b, p.first, p.second);
    return p;
  }
  TTev_KDraw hq_;
  TTev_KDraw* savedHq_ = nullptr;
  Tgk_FindDiamondPath diamond_;
};

TEST_F(LayoutPathTest, ReachTestsFloodTheLayoutCells) {
  const auto near = Point(10, 16);
  Other(20, 0, 0).SetPosition(near.first, near.second);
  EXPECT_TRUE(roster.CanReachMan(20));
  for (int32_t da = -1; da <= 1; ++da)
    for (int32_t db = -1; db <= 1; ++db)
      if (da != 0 || db != 0) hq_.SetCellBlocked(10 + da, 16 + db, 1);
  EXPECT_FALSE(roster.CanReachMan(20)) << "walled in on its cell";
}

TEST_F(LayoutPathTest, ATargetInSightIsOneWaypointAndAWallIsWalkedAround) {
  const auto goal = Point(10, 16);
  roster.ClickWalkLayoutMap(goal.first, goal.second);
  EXPECT_EQ(roster.LayoutWaypoints, (std::vector<std::pair<int32_t, int32_t>>{goal})) << "in sight";
  EXPECT_EQ(roster.PathState, -1);
  EXPECT_EQ(WalkTargets(), (std::vector<std::pair<int32_t, int32_t>>{goal}));
  // A wall across the second axis between the two cells: the path goes
  // round its end, each turn a waypoint on a free cell, the target last.
  for (int32_t a = 4; a <= 14; ++a) hq_.SetCellBlocked(a, 13, 1);
  At(FrameNow + 601);
  Own().SetPosition(Point(10, 10).first, Point(10, 10).second);
  roster.ClickWalkLayoutMap(goal.first, goal.second);
  ASSERT_GE(roster.LayoutWaypoints.size(), 2u);
  EXPECT_EQ(roster.LayoutWaypoints.back(), goal);
  EXPECT_EQ(roster.PathState, 1);
  for (const auto& w : roster.LayoutWaypoints) EXPECT_FALSE(hq_.IsBlockedAt(w.first, w.second));
  EXPECT_EQ(WalkTargets(), (std::vector<std::pair<int32_t, int32_t>>{roster.LayoutWaypoints[0]}));
}

}  // namespace
