// Walking by time: positions computed from the start, jumps past the box,
// the walk grid for other characters, leaps, bubbles and the timed state.
#include "chars_fixture.h"
#include "features/orgs/gk_group.h"

namespace {

class WalkTest : public CharsTest {};

TEST_F(WalkTest, SetSpeedGivesTheSpeedAndTheFrameInterval) {
  const struct {
    uint8_t v;
    int32_t speed;
    uint32_t interval;
  } cases[] = {{0, 20, 100}, {2, 20, 100}, {3, 22, 100}, {20, 260, 100}, {30, 400, 65}, {255, 3550, 7}};
  for (const auto& c : cases) {
    Tgk_Man& m = Man(20);
    m.SetSpeed(c.v);
    EXPECT_EQ(m.GetSpeed(), c.speed) << int{c.v};
    EXPECT_EQ(m.WalkFrameInterval, c.interval) << int{c.v};
  }
}

TEST_F(WalkTest, PositionsComeFromTheStartAndTheTimeSinceIt) {
  const struct {
    int32_t fromX, toX;
    uint32_t after;
    int32_t x;
    uint8_t action;
  } cases[] = {
      {0, 1000, 1000, 130, 1},     // 130 pixels a second
      {0, 1000, 999, 130, 1},      // 129.87 truncates to 129, odd: 130
      {0, 1000, 500, 66, 1},       // 65, odd: 66
      {0, 1000, 20000, 1000, 0},   // clamped at the target, standing
      {0, 3000, 0, 3000, 0},       // outside the box: jumps in its first step
      {4000, 1000, 1000, 3870, 1}, // -3000 is inside the box: walks
      {3000, 1, 1000, 2870, 1},
  };
  for (const auto& c : cases) {
    Tgk_Man& m = Man(20);
    At(50000);
    m.PlaceAt(c.fromX, 0, 4);
    m.WalkTo(c.toX, 0);
    At(50000 + c.after);
    m.Step();
    EXPECT_EQ(m.GetX(), c.x) << c.fromX << "->" << c.toX << " after " << c.after;
    EXPECT_EQ(m.GetY(), 0);
    EXPECT_EQ(m.Action, c.action) << c.toX;
  }
}

TEST_F(WalkTest, AWalkToItsOwnPlaceStandsAtOnce) {
  Tgk_Man& m = Man(20);
  m.PlaceAt(100, 100, 4);
  m.BubbleShown = 1;
  m.BubbleStartTick = 0;
  m.WalkTo(100, 100);
  At(FrameNow + 5000);
  m.Step();
  EXPECT_EQ(m.Action, 0);
  // Nothing else ran in that frame: the old bubble is still there.
  EXPECT_EQ(m.BubbleShown, 1);
}

TEST_F(WalkTest, ASlowerGroupNeverPullsTheCharacterBack) {
  Tgk_Man& m = Man(20);
  Tgk_Man& slow = Man(21);
  slow.SetSpeed(2);  // 20
  Tgk_Group group;
  group.LeaderId = 21;
  At(1000);
  m.PlaceAt(0, 0, 4);
  m.WalkTo(1000, 0);
  At(2000);
  m.Step();
  ASSERT_EQ(m.GetX(), 130);
  m.Group = &group;
  EXPECT_EQ(m.GetWalkSpeed(), 20);
  At(2500);  // 15 pixels at the group's speed
  m.Step();
  EXPECT_EQ(m.GetX(), 130);
  m.Group = nullptr;
}

TEST_F(WalkTest, AnotherCharacterStoppedByTheWalkGrid) {
  // From (8, 8) toward (408, 8): after 600 ms it reaches x 86, cell 5.
  const struct {
    bool targetBlocked;
    int32_t x;
  } cases[] = {{false, 408}, {true, 8}};
  for (const auto& c : cases) {
    OpenGround();
    BlockCell(5, 0);
    if (c.targetBlocked) BlockCell(408 / 16, 0);
    Tgk_Man& m = Man(20);
    At(1000);
    m.PlaceAt(8, 8, 4);
    m.WalkTo(408, 8);
    At(1600);
    m.Step();
    EXPECT_EQ(m.GetX(), c.x) << c.targetBlocked;
    EXPECT_EQ(m.Action, 0);
    EXPECT_EQ(m.TargetX, c.x);
  }
}

TEST_F(WalkTest, TheOwnCharacterIsNotHeldByTheGridAndCountsItsWalk) {
  BlockCell(5, 0);
  At(1000);
  Own().PlaceAt(8, 8, 4);
  Own().WalkTo(408, 8);
  At(1600);
  Own().Step();
  EXPECT_EQ(Own().GetX(), 86);  // in the blocked cell 5
  EXPECT_FLOAT_EQ(role.WalkedDistance, 78);
}

TEST_F(WalkTest, ALeapLandsExactlyOnItsTarget) {
  Tgk_Man& m = Man(20);
  At(1000);
  m.PlaceAt(100, 300, 4);
  m.LeapTo(100, 300, 500, 300);
  EXPECT_EQ(m.Action, 4);
  EXPECT_EQ(m.Direction, 6);
  bool rose = false;
  for (uint32_t t = 1020; t < 20000 && m.Action == 4; t += 20) {
    At(t);
    m.Step();
    if (m.GetY() < 300) rose = true;
  }
  EXPECT_TRUE(rose);
  EXPECT_EQ(m.Action, 0);
  EXPECT_EQ(m.GetX(), 500);
  EXPECT_EQ(m.GetY(), 300);
}

TEST_F(WalkTest, LeapingFromTheTargetWhileStandingElsewherePlacesTheCharacterThere) {
  Tgk_Man& m = Man(20);
  m.PlaceAt(50, 50, 4);
  m.LeapTo(300, 100, 300, 100);
  EXPECT_EQ(m.GetX(), 300);
  EXPECT_EQ(m.GetY(), 100);
  EXPECT_EQ(m.Action, 0);
  // Leaping to where it stands does nothing.
  m.LeapTo(0, 0, 300, 100);
  EXPECT_EQ(m.GetX(), 300);
}

TEST_F(WalkTest, ABubbleShowsForTwoSeconds) {
  Tgk_Man& m = Man(20);
  const uint32_t t = 70000;
  m.BubbleShown = 1;
  m.BubbleStartTick = t;
  m.BubbleText = "hi";
  At(t + 2000);
  m.Step();
  EXPECT_EQ(m.BubbleShown, 1);
  At(t + 2001);
  m.Step();
  EXPECT_EQ(m.BubbleShown, 0);
  EXPECT_EQ(m.BubbleText, "");
}

TEST_F(WalkTest, TheOwnTimedStateLapsesWithAReportUnlessTheFreeItemRenewsIt) {
  for (uint8_t free : {0, 1}) {
    role.ClearInventory();
    if (free != 0) role.AppendItem(3, 40333, 0, 0);
    Own().TimedStateKind = 2;
    Own().TimedStateStart = 1000;
    Own().TimedStateDuration = 100;
    Drain();
    At(1100);
    Own().Step();
    EXPECT_EQ(Own().TimedStateKind, 2) << "not past its duration yet";
    At(1101);
    Own().Step();
    const auto sent = Drain();
    if (free) {
      EXPECT_EQ(Own().TimedStateKind, 2);
      EXPECT_EQ(Own().TimedStateStart, 1101u);
      EXPECT_TRUE(sent.empty());
    } else {
      EXPECT_EQ(Own().TimedStateKind, 0);
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].substr(0, 2), std::string("\x70\x01", 2));
    }
  }
  // Another character's timed state is the server's to end.
  Tgk_Man& m = Man(20);
  m.SetTimedStateFromRecord(1);
  At(FrameNow + 2000000);
  m.Step();
  EXPECT_EQ(m.TimedStateKind, 1);
}

TEST_F(WalkTest, StartingAWalkSendsTheFollowersAfterTheTarget) {
  Tgk_Man& m = Man(20);
  m.PlaceAt(10, 10, 4);
  m.AttachCart(1);
  m.AttachEscort(2, "guard");
  m.ShowPet(3, "cat");
  m.Mount(1);
  m.Pet->Away = m.Pet->Training = 1;
  m.WalkTo(200, 10);
  // Each takes its place in the line behind the target, on a free cell.
  for (const MapFollower* f : {static_cast<MapFollower*>(m.Cart.get()), static_cast<MapFollower*>(m.Escort.get()),
                               static_cast<MapFollower*>(m.Horse.get())}) {
    EXPECT_NEAR(f->TargetX, 200, 64);
    EXPECT_NEAR(f->TargetY, 10, 64);
    EXPECT_EQ(f->State, 1);
  }
  EXPECT_EQ(m.Pet->TargetX, 10) << "away in training: stays";
  EXPECT_EQ(m.Direction, 6);
  m.StopHere();
  EXPECT_EQ(m.Cart->State, 0);
  EXPECT_EQ(m.TargetX, 10);
  // The server's walk starts between where the character is and where the
  // server saw it.
  m.WalkFromTo(30, 50, 400, 400);
  EXPECT_EQ(m.MoveStartX, 20);
  EXPECT_EQ(m.MoveStartY, 30);
  EXPECT_NEAR(m.Pet->TargetX, 400, 96);
  EXPECT_NEAR(m.Pet->TargetY, 400, 96);
}

TEST_F(WalkTest, TheOwnStopSnapsToAWalkableCellAndReportsIt) {
  BlockCell(1, 1);
  Own().PlaceAt(20, 20, 4);
  roster.PathState = 3;
  Drain();
  Own().StopHere();
  EXPECT_EQ(Own().GetX(), 2 * 16 + 8);
  EXPECT_EQ(Own().GetY(), 1 * 16 + 8);
  EXPECT_EQ(roster.PathState, -1);
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 7);
}

}  // namespace
