// One child's movement by time (walk, leap, whirl), the legs of a journey
// with the own child's reports, and the children's drawing: the draw list,
// the figure, the work icon and the name.
#include "chars/recording_blitter.h"
#include "children_fixture.h"
#include "world/ground/gk_findpath.h"
#include "world/map/gk_mapctrl.h"

namespace {

// Moves children by a clock the tests set themselves and checks where they stand, what the own
// child sends and where its figure, icon and name are drawn. A test makes a child with NewChild or
// loads a record, starts a walk, leap, whirl or route leg, then calls Update with a time or lets
// Frame advance the child table. The fixture puts its own path finder into global slot 1 for each
// test and gives the old one back.
class ChildMovesTest : public ChildrenTest {
 protected:
  ChildMovesTest() {
    saved = PathFinders[1];
    finder.SetSize(51, 39);
    finder.SetNodePool(360);
    PathFinders[1] = &finder;
  }
  // The global points at a member, so it has to let go here: this body runs before finder is
  // destroyed.
  ~ChildMovesTest() override { PathFinders[1] = saved; }
  Tgk_FindPath finder;
  Tgk_PathFinder* saved = nullptr;
  TMir_ChildMan& NewChild(int32_t id, int32_t x, int32_t y) {
    TMir_ChildMan& c = *children.GetByIndex(children.AddChild(id));
    c.PlaceAt(x, y, 4);
    c.Map = 1000;
    return c;
  }
};

TEST_F(ChildMovesTest, AWalkIsTimedFromItsStartNeverAccumulated) {
  TMir_ChildMan& a = NewChild(kKid + 1, 100, 100);
  TMir_ChildMan& b = NewChild(kKid + 2, 100, 100);
  a.WalkTo(1100, 100);
  b.WalkTo(1100, 100);
  const uint32_t start = FrameNow;
  // 130 units a second are 2.6 in a frame of 20 ms. Adding whole units frame by frame would bring
  // a to 200 after 50 frames; 230 needs the point to be reckoned anew from the start of the walk.
  for (uint32_t t = 20; t <= 1000; t += 20) {
    At(start + t);
    a.Update(FrameNow);
  }
  b.Update(start + 1000);
  EXPECT_EQ(a.X, 230) << "speed 260 covers 130 units a second";
  EXPECT_EQ(b.X, a.X) << "many frames or one: the same point";
  // x + y odd and positive: x is raised to the even point.
  At(start);
  // The clock is back at the start, as the walk takes its start time from it. With y 101, x 230
  // would give the odd sum 331; at 231 the sum is 332.
  TMir_ChildMan& c = NewChild(kKid + 3, 100, 101);
  c.WalkTo(1100, 101);
  c.Update(start + 1000);
  EXPECT_EQ(c.X, 231);
  // Never past the target; there it stands.
  a.Update(start + 100000);
  EXPECT_EQ(a.X, 1100);
  EXPECT_EQ(a.Action, 0);
}

TEST_F(ChildMovesTest, ALeapToTheOwnPointIsNothingOthersLandOnTheTarget) {
  TMir_ChildMan& c = NewChild(kKid + 1, 300, 300);
  c.LeapTo(300, 300, 300, 300);
  EXPECT_EQ(c.Action, 0);
  c.LeapTo(300, 300, 520, 410);
  ASSERT_EQ(c.Action, 4);
  ASSERT_GT(c.LeapDuration, 0);
  const uint32_t start = FrameNow;
  c.Update(start + static_cast<uint32_t>(c.LeapDuration) / 2);
  EXPECT_NE(c.X, 520) << "in the air half way";
  c.Update(start + 100000);
  EXPECT_EQ(c.X, 520);
  EXPECT_EQ(c.Y, 410);
  EXPECT_EQ(c.Action, 0);
}

TEST_F(ChildMovesTest, TheAppearingWhirlTakes24StepsThenTheChildSetsOff) {
  scene.ChildHomeMap = 1000;
  TMir_ChildMan& c = NewChild(kKid + 1, 900, 900);
  c.State = 5;
  routes.GetLine(121, c.Route);
  const int slot = children.IndexOfId(kKid + 1);
  children.StartWhirl(slot, 1);
  ASSERT_EQ(c.WhirlFlags, 2);
  EXPECT_EQ(c.WhirlAlpha, 0);
  uint32_t t = FrameNow;
  for (int step = 1; step < 24; ++step) {
    // A step needs more than 100 ms since the last one, hence 101. The direction wraps at 8: step
    // 5 gives (4 + 5) % 8 = 1.
    Frame(t += 101);
    ASSERT_EQ(c.WhirlStep, step);
    EXPECT_EQ(c.Direction, (4 + step) % 8) << "it spins as it whirls";
  }
  EXPECT_EQ(c.WhirlAlpha, 30) << "10 more at steps 6, 12 and 18";
  Frame(t + 100);
  EXPECT_EQ(c.WhirlStep, 23) << "not more than 100 ms: no step";
  // t did not move with the probe before, so this frame comes 101 ms after step 23. It wraps the
  // step to 0, adds the fourth 10 to the alpha and ends the whirl; the child then walks from x 100
  // to point 1 at 230.
  Frame(t += 101);
  EXPECT_EQ(c.WhirlFlags, 0);
  EXPECT_EQ(c.WhirlAlpha, 255) << "step 0 rises to 40: finished";
  EXPECT_EQ(c.X, 100) << "on point 0 of its line";
  EXPECT_EQ(c.TargetX, 230);
  EXPECT_EQ(c.Action, 1);
  EXPECT_EQ(c.Map, 1000);
}

TEST_F(ChildMovesTest, TheVanishingWhirlRemovesTheChild) {
  NewChild(kKid + 1, 900, 900);
  children.StartWhirl(0, 3);
  uint32_t t = FrameNow;
  for (int step = 1; step < 24; ++step) Frame(t += 101);
  ASSERT_NE(Child(kKid + 1), nullptr);
  Frame(t += 101);
  EXPECT_EQ(Child(kKid + 1), nullptr);
  EXPECT_EQ(children.HighWater(), 0);
}

TEST_F(ChildMovesTest, TheOwnTravellerReportsItsLegsAndItsHeartbeat) {
  children.LoadOwnChild(OwnRec(400, 400));
  TMir_ChildMan& c = *children.OwnChild;
  Drain();
  c.State = 5;
  c.HeartbeatTick = FrameNow;
  children.Journey = {121, 122, 121};
  children.LegCounter = 0;
  routes.GetLine(121, c.Route);
  // From point 17, two steps of 130 units at 130 units a second end the leg after two frames of
  // 1000 ms. The report names entry 1 of the journey, 122.
  c.StartRouteLeg(17);
  uint32_t t = FrameNow;
  Frame(t += 1000);
  Frame(t += 1000);  // point 19: the end of leg 1
  EXPECT_EQ(Drain(), std::vector<std::string>{std::string("\xA4\x1C", 2) + W(122)});
  EXPECT_EQ(children.LegCounter, 1);
  EXPECT_EQ(c.Route.Direction, 2) << "the next leg walks the line back";
  EXPECT_EQ(c.TargetX, 100 + 19 * 130) << "from its start on the same map";
  // No report within 300 s, one after.
  c.HeartbeatTick = t;
  Frame(t + 300000);
  EXPECT_TRUE(Drain().empty());
  Frame(t + 300001);
  EXPECT_EQ(Drain(), std::vector<std::string>{std::string("\xA4\x1D", 2)});
  // After the last leg the arrival city is reported and its walk begins.
  children.LegCounter = 2;
  // Sets up the end of the last leg by hand: entry 2 of three places, point 19, and a walk to
  // where the child already stands, which is over at the next frame.
  c.RoutePoint = 19;
  c.PlaceAt(c.X, c.Y, 4);
  c.WalkTo(c.X, c.Y);
  Frame(t + 300100);
  EXPECT_EQ(Drain(), std::vector<std::string>{std::string("\xA4\x1C", 2) + W(1300)});
  EXPECT_EQ(c.CityRow, 1);
  EXPECT_EQ(c.Map, 1300);
}

TEST_F(ChildMovesTest, AnotherPlayersTravellerEndsItsLineIntoACityAndGoes) {
  TMir_ChildMan& c = NewChild(kKid + 1, 0, 0);
  c.State = 5;
  routes.GetLine(121, c.Route);
  c.StartRouteLeg(18);
  // One second is enough for the 130 units to point 19. This child belongs to another player, so
  // its arrival sends no leg report.
  Frame(FrameNow + 2000);
  Frame(FrameNow + 20);
  EXPECT_EQ(Child(kKid + 1), nullptr) << "the line ends in city 1300";
  EXPECT_TRUE(Drain().empty());
}

TEST_F(ChildMovesTest, OneFollowerStopsAtFreePointsBesideItsParent) {
  Tgk_Man& p = Parent(20, 400, 400);
  children.LoadChildren(ChildRec(20 + kKid, 0, 400, 400));
  p.HasChild = 1;
  p.WalkTo(800, 400);
  TMir_ChildMan& c = *Child(20 + kKid);
  EXPECT_EQ(c.Action, 1);
  EXPECT_NEAR(c.TargetX, 800, 60);
  // The own child follows its parent on a ground map around a wall.
  children.LoadOwnChild(OwnRec(400, 400));
  Own().HasChild = 1;
  // Column 30 begins at x 480, between the start 400 and the goal 600, so the straight way is
  // shut.
  for (int row = 20; row < 30; ++row) BlockCell(30, row);
  Own().WalkTo(600, 400);
  TMir_ChildMan& own = *children.OwnChild;
  EXPECT_EQ(own.Action, 1);
  EXPECT_GE(children.PathStep, 1) << "a path around the wall";
  EXPECT_LT(own.TargetX, 30 * 16) << "to its first turning point";
  Frame(FrameNow + 60000);
  // 60 s cover 7800 units, more than a leg here needs. The loop runs until the path is used up
  // (-1), at most ten times so that a failure can't hang the test; the frame after it completes
  // the last walk.
  for (int i = 0; i < 10 && children.PathStep != -1; ++i) Frame(FrameNow + 60000);
  Frame(FrameNow + 60000);
  EXPECT_EQ(own.X, 540) << "at its spot beside the parent's target";
  EXPECT_EQ(own.Y, 400);
}

TEST_F(ChildMovesTest, TheDrawListTakesVisibleChildrenOfThisMapInsideTheView) {
  view.OriginX = 1000;
  view.OriginY = 2000;
  // The bounds relative to the view origin are x from -45 to 844 and y from 0 to 629, both ends
  // included.
  const struct {
    int32_t x, y;
    bool in;
  } cases[] = {{955, 2000, true},  {954, 2000, false}, {1844, 2629, true},
               {1845, 2000, false}, {1000, 1999, false}, {1000, 2630, false}};
  int32_t id = kKid + 1;
  for (const auto& k : cases) NewChild(id++, k.x, k.y);
  NewChild(id, 1200, 2200).Map = 2000;  // the own child away on a journey
  NewChild(id + 1, 1200, 2200).Visible = 0;
  view.ClearDrawList();
  children.CollectForDrawing(view.OriginX, view.OriginY);
  std::vector<int32_t> listed;
  for (int i = 0; i < view.DrawCount; ++i)
    if (view.DrawList[static_cast<size_t>(i)].Kind == Tgk_MapCtrl::DrawChild)
      listed.push_back(static_cast<TMir_ChildMan*>(view.DrawList[static_cast<size_t>(i)].Object)->Id);
  EXPECT_EQ(listed, (std::vector<int32_t>{kKid + 1, kKid + 3}));
}

TEST_F(ChildMovesTest, FigureWorkIconAndNameAreDrawnWhereTheySay) {
  RecordingBlitter rec;
  view.OriginX = 100;
  view.OriginY = 200;
  TMir_ChildMan& c = NewChild(kKid + 1, 500, 600);
  c.Face = 9;
  c.SetName("小宝");
  c.Draw(100, 200);
  auto figures = rec.Of("figure");
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_TRUE(figures[0].Small) << "map size on a ground map";
  EXPECT_EQ(figures[0].X, 400);
  EXPECT_EQ(figures[0].Y, 400);
  EXPECT_EQ(figures[0].Id, 9);
  EXPECT_EQ(figures[0].Action, 7);
  // The mouse on the figure makes the child itself the hovered object, one
  // the window manager and the scene can ask for its kind.
  EXPECT_EQ(dynamic_cast<TMir_ChildMan*>(figures[0].Owner), &c);
  c.DrawLabel();
  auto labels = rec.Of("label");
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].X, 500 - 100 - 40);
  EXPECT_EQ(labels[0].Y, 600 - 200 - 90);
  EXPECT_EQ(labels[0].Colour, 0xFFE0);
  EXPECT_EQ(labels[0].Text, "小宝");
  // The work icon: no icon in state 0; three frames every 240 ms, 32 x 32
  // on a ground map and 48 x 48 elsewhere.
  c.DrawWorkIcon(100, 200);
  EXPECT_TRUE(rec.Of("stretch").empty());
  c.State = 2;
  // The icon moves on only when more than 240 ms have passed since its last change: t + 240 still
  // shows frame 0, t + 241 shows 1, and the third change leads back to 0.
  c.IconTick = FrameNow;
  const uint32_t t = FrameNow;
  const int32_t frames[] = {0, 0, 1, 2, 0};
  const uint32_t at[] = {t, t + 240, t + 241, t + 482, t + 723};
  for (size_t i = 0; i < 5; ++i) {
    At(at[i]);
    c.DrawWorkIcon(100, 200);
    // The recorder keeps earlier draws, so the newest is taken. X is the frame's offset in the
    // image, in steps of 64; the rectangle lies on the screen, centred on x 400 with its top 120
    // above the child's point.
    const auto s = rec.Of("stretch").back();
    EXPECT_EQ(s.X, 64 * frames[i]) << i;
    EXPECT_EQ(s.Source.Width(), 32);
    EXPECT_EQ(s.Source.Height(), 32);
    EXPECT_EQ(s.Source.left, 400 - 16);
    EXPECT_EQ(s.Source.top, 400 - 120);
  }
  scene.SceneKind = 1;
  c.DrawWorkIcon(100, 200);
  EXPECT_EQ(rec.Of("stretch").back().Source.Width(), 48);
  EXPECT_EQ(rec.Of("stretch").back().Source.top, 400 - 150);
}

}  // namespace
