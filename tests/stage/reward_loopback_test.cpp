// The demo's daily-login clerk over loopback: its event report brings the
// daily-login state, which opens the daily-login window (never on its own
// at entry, where the ranking board is the one window).
#include <gtest/gtest.h>

#include <string>

#include "demo_daily_login.h"
#include "demo_rewards.h"
#include "features/events/day_login.h"
#include "stage/scene_loopback_fixture.h"

namespace {

using RewardLoopbackTest = SceneLoopbackTest;

TEST_F(RewardLoopbackTest, TheClerksEventOpensTheDailyLoginWindowAndItsClaimIsAnswered) {
  Enter();
  EXPECT_EQ(DailyLoginWindow, nullptr);
  ASSERT_TRUE(GameSender->SendMapEventReport(databuilder::kDemoDailyLoginEvent, 0, {}, {0}));
  ASSERT_TRUE(testserver::DemoAnswerRewards(server, NextRequest(107)));
  ASSERT_TRUE(RunUntil([] { return DailyLoginWindow != nullptr && DailyLoginWindow->Visible; }));
  // Another event's report is not the clerk's.
  ASSERT_TRUE(GameSender->SendMapEventReport(databuilder::kDemoDailyLoginEvent + 1, 0, {}, {0}));
  EXPECT_FALSE(testserver::DemoAnswerRewards(server, NextRequest(107)));
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
