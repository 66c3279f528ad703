// The path and frame machines of the TB_ animation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "res/frame_now.h"
#include "ui/b_animation.h"

namespace {

// Steps one animation against a clock set by hand. At places FrameNow at a fixed base plus an
// offset and runs a single Update, so elapsed times are exact and nothing waits on real time. The
// callbacks append short tags to log, which lets a test check which events came and in what order.
class TBAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameNow = 100000;
    anim.OnWaypoint = [this](int32_t, int32_t i) { log.push_back("wp" + std::to_string(i)); };
    anim.OnPathEnd = [this](int32_t) { log.push_back("end"); };
    anim.OnLoop = [this](int32_t) { log.push_back("loop"); };
    anim.OnFramesEnd = [this](int32_t) { log.push_back("framesend"); };
  }
  // The offset counts from the fixed base, not from the previous call, so offsets have to grow for
  // time to move forward.
  void At(uint32_t ms) {
    FrameNow = 100000 + ms;
    anim.Update();
  }
  TB_Animation anim;
  std::vector<std::string> log;
};

// At speed 10, five seconds cover 50 pixels along the line to the target. For -300, -400 the
// distance is 500, so a tenth of the way is done: -30, -40.
TEST_F(TBAnimationTest, SpeedTenTravelsFiftyPixelsInFiveSeconds) {
  struct Case {
    WidgetPoint target;
    WidgetPoint after;
    uint8_t quadrant;
  } cases[] = {
      {{300, 0}, {50, 0}, 1},    // right
      {{0, -300}, {0, -50}, 1},  // straight up
      {{0, 300}, {0, 50}, 2},    // down
      {{-300, 0}, {-50, 0}, 3},  // left: x smaller, y equal
      {{-300, -400}, {-30, -40}, 4},
      {{300, 400}, {30, 40}, 2},
  };
  // One animation serves all the cases, so position and clock go back to the start before each new
  // path.
  for (const auto& c : cases) {
    anim.X = 0;
    anim.Y = 0;
    FrameNow = 100000;
    anim.SetPath({c.target});
    anim.StartMoving();
    EXPECT_EQ(anim.Quadrant, c.quadrant);
    At(5000);
    EXPECT_EQ(anim.X, c.after.x) << c.target.x << "," << c.target.y;
    EXPECT_EQ(anim.Y, c.after.y) << c.target.x << "," << c.target.y;
  }
  // Fifty pixels fall short of the targets, so neither a waypoint nor an end may have been
  // reported.
  EXPECT_TRUE(log.empty());
}

TEST_F(TBAnimationTest, ReachingPointsFiresWaypointsThenTheEnd) {
  anim.SetPath({{0, -10}, {20, -10}});
  anim.StartMoving();
  At(999);  // 10 px: straight up reaches the first point by the quadrant-1 rule
  EXPECT_EQ(anim.X, 0);
  EXPECT_EQ(anim.Y, -10);
  EXPECT_EQ(anim.PathIndex, 1);
  // 2000 ms after the last update give 20 pixels, the whole second leg from 0 to 20.
  At(999 + 2000);
  EXPECT_EQ(log, (std::vector<std::string>{"wp0", "wp1", "end"}));
  EXPECT_EQ(anim.X, 20);
  EXPECT_FALSE(anim.Moving);
  At(9000);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(TBAnimationTest, PointAtThePositionIsSkippedWithoutAWaypoint) {
  anim.X = 5;
  anim.Y = 5;
  anim.SetPath({{5, 5}, {15, 5}});
  anim.StartMoving();
  // StartMoving itself steps past the point that equals the position, before any Update, which is
  // why the log has no wp0.
  EXPECT_EQ(anim.PathIndex, 1);
  At(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"wp1", "end"}));
  anim.SetPath({{15, 5}});  // only the current position: nothing to walk
  anim.StartMoving();
  EXPECT_FALSE(anim.Moving);
}

TEST_F(TBAnimationTest, FramesAdvanceAfterTheIntervalAndStopOrLoop) {
  anim.SetFrames(1, 3, 100, {7});
  anim.Play();
  At(100);  // not more than the interval yet
  EXPECT_EQ(anim.FramePos, 0);
  // A step needs more than 100 ms since the last one, so the steps come at 101, 202 and 303. The
  // third has no frame left and ends the run.
  At(101);
  At(202);
  EXPECT_EQ(anim.FramePos, 2);
  At(303);
  EXPECT_FALSE(anim.Playing);
  EXPECT_EQ(log, std::vector<std::string>{"framesend"});
  log.clear();
  anim.Loop = 1;
  anim.Backward = 1;
  // With Backward set, Rewind goes to the last position, 2. The steps at 404 and 505 lead to 1 and
  // 0, and the one at 606 wraps to 2 and reports the loop.
  anim.Rewind();
  EXPECT_EQ(anim.FramePos, 2);
  At(404);
  At(505);
  At(606);
  EXPECT_EQ(anim.FramePos, 2);
  EXPECT_EQ(log, std::vector<std::string>{"loop"});
}

TEST_F(TBAnimationTest, NoPicturesOrDisabledMeansNoFrameSteps) {
  anim.SetFrames(1, 3, 10, {});
  anim.Play();
  At(50);
  EXPECT_EQ(anim.FramePos, 0);
  // This time there is a picture, so only the disabled state can hold the frame back.
  anim.SetFrames(1, 3, 10, {1});
  anim.Play();
  anim.SetEnabled(false);
  At(200);
  EXPECT_EQ(anim.FramePos, 0);
}

}  // namespace
