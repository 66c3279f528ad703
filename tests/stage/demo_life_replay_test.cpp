// The living demo map as the client sees it: every beat of the demo server
// handled in order by a game stage on the demo map.
#include <gtest/gtest.h>

#include "demo_life.h"
#include "world/map/gk_gditemmanager.h"
#include "world_message_fixture.h"

namespace {

using DemoLifeReplayTest = WorldMessageTest;

TEST_F(DemoLifeReplayTest, OthersEnterWalkTalkAndOneLeaves) {
  bool walked = false;
  for (const auto& b : testserver::DemoLifeBeats()) {
    if (b.AtMs > 14000) break;
    Send(b.Type, b.Payload);
    if (b.Type == 6 && Man(testserver::DemoWalkerA) != nullptr && Man(testserver::DemoWalkerA)->Action == 1)
      walked = true;
  }
  EXPECT_TRUE(walked);
  ASSERT_NE(Man(testserver::DemoWalkerA), nullptr);
  ASSERT_NE(Man(testserver::DemoWalkerB), nullptr);
  EXPECT_EQ(Man(testserver::DemoVisitor), nullptr);
  std::vector<std::string> lines(log.RawLines.begin(), log.RawLines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"<轻>柳青: 少侠，今日天气正好！", "<全>石磊: 有人一起去打猎吗？",
                                             "<轻>白鹤: 这把刀留给你们，我先走了。", "<全>柳青: 欢迎来到演示地图！"}));
  EXPECT_EQ(Man(testserver::DemoWalkerA)->BubbleText, "少侠，今日天气正好！");
  // The visitor's knife stays on the ground after it left.
  ASSERT_EQ(GroundItems->LiveCount, 1);
  const Tgk_GroundItem* knife = GroundItems->GetByIndex(0);
  EXPECT_EQ(knife->ItemId, testserver::DemoDroppedKnife);
  EXPECT_EQ(knife->Owner, testserver::DemoVisitor);
  EXPECT_EQ(knife->State, Tgk_GroundItem::Lying);
}

}  // namespace
