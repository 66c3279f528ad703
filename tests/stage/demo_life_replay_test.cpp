// The living demo map as the client sees it: every beat of the demo server
// handled in order by a game stage on the demo map.
#include <gtest/gtest.h>

#include <algorithm>

#include "chars/gk_horse.h"
#include "chars/vy_airlightmanager.h"
#include "demo_life.h"
#include "demo_popup_lists.h"
#include "demo_stall_trade.h"
#include "demo_trade.h"
#include "features/fireworks/mir_letcharfire.h"
#include "features/housing/trade/vrn_playertradehandle.h"
#include "ui/mir_form.h"
#include "world/map/gk_gditemmanager.h"
#include "world/map/gk_mapctrl.h"
#include "world_message_fixture.h"

namespace {

using DemoLifeReplayTest = WorldMessageTest;

TEST_F(DemoLifeReplayTest, OthersEnterWalkTalkAndOneLeaves) {
  delete SkyLanterns;
  SkyLanterns = nullptr;
  bool walked = false;
  TMir_Form list;
  OptionListForm = &list;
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
  // The server's save is announced and ended between the chat lines.
  // The service line comes first.
  EXPECT_EQ(lines, (std::vector<std::string>{"<客>系统: 欢迎来到演示地图，有事请找客服。", "<轻>柳青: 少侠，今日天气正好！", "系统讯息: 系统存档中....请稍待...",
                                             "<全>石磊: 有人一起去打猎吗？", "<轻>白鹤: 这把刀留给你们，我先走了。",
                                             "系统讯息: 系统存档结束", "<全>柳青: 欢迎来到演示地图！"}));
  EXPECT_EQ(Man(testserver::DemoWalkerA)->BubbleText, "少侠，今日天气正好！");
  // The first walker is followed by its escort cart, the second by its pet,
  // and the second's lantern rises over the map.
  ASSERT_TRUE(Man(testserver::DemoWalkerA)->Cart);
  EXPECT_EQ(Man(testserver::DemoWalkerA)->Cart->Kind, testserver::DemoEscortCart);
  EXPECT_EQ(Man(testserver::DemoWalkerA)->Cart->Type, 1);
  ASSERT_TRUE(Man(testserver::DemoWalkerB)->Pet);
  EXPECT_EQ(Man(testserver::DemoWalkerB)->Pet->Kind, testserver::DemoPet);
  EXPECT_EQ(Man(testserver::DemoWalkerB)->Pet->Name, "小白");
  // The second walker's horse follows it, named, not ridden yet.
  ASSERT_TRUE(Man(testserver::DemoWalkerB)->Horse);
  EXPECT_EQ(Man(testserver::DemoWalkerB)->Horse->Name, "赤兔");
  EXPECT_EQ(Man(testserver::DemoWalkerB)->Riding, 0);
  ASSERT_NE(SkyLanterns, nullptr);
  ASSERT_EQ(SkyLanterns->LiveCount(), 1);
  EXPECT_EQ(SkyLanterns->Slots[0]->Text, "平安");
  EXPECT_EQ(SkyLanterns->Slots[0]->LanternSprite, 42004);
  // The visitor's knife stays on the ground after it left, beside the two
  // goods of the first walker's stall.
  ASSERT_EQ(GroundItems->LiveCount, 3);
  const Tgk_GroundItem* knife = nullptr;
  for (int32_t i = 0; i < GroundItems->HighWater; ++i)
    if (GroundItems->GetByIndex(i) != nullptr && GroundItems->GetByIndex(i)->Owner == testserver::DemoVisitor)
      knife = GroundItems->GetByIndex(i);
  ASSERT_NE(knife, nullptr);
  EXPECT_EQ(knife->ItemId, testserver::DemoDroppedKnife);
  EXPECT_EQ(knife->Owner, testserver::DemoVisitor);
  EXPECT_EQ(knife->State, Tgk_GroundItem::Lying);
  // Nothing pops up on its own over what the player has open.
  EXPECT_FALSE(list.Showing);
  OptionListForm = nullptr;
}

// The timeline only moves and voices the map: no beat opens a window (the
// lists come from the NPCs a player talks to), so nothing lands on an open
// window or a battle.
TEST_F(DemoLifeReplayTest, NoBeatOfTheTimelineOpensAWindow) {
  for (const auto& b : testserver::DemoLifeBeats()) {
    EXPECT_NE(b.Type, 115) << "bounty list at " << b.AtMs;
    EXPECT_NE(b.Type, 57) << "ranking board at " << b.AtMs;
    EXPECT_FALSE(b.Type == 191 && !b.Payload.empty() && b.Payload[0] == '\x3f') << "dates at " << b.AtMs;
  }
}

// The crowd walking over the demo map goes into the frame's draw list in
// depth order (feet further down drawn later), frame after frame.
TEST_F(DemoLifeReplayTest, TheWalkingCrowdIsDrawnInDepthOrder) {
  delete SkyLanterns;
  SkyLanterns = nullptr;
  TMir_Form list;
  OptionListForm = &list;
  for (const auto& b : testserver::DemoLifeBeats()) {
    if (b.AtMs > 14000) break;
    Send(b.Type, b.Payload);
  }
  ASSERT_NE(MapView, nullptr);
  ASSERT_NE(Man(testserver::DemoWalkerA), nullptr);
  // The own character stands on the crowd's map.
  MapCharacters->OwnCharacter().MapNumber = Man(testserver::DemoWalkerA)->MapNumber;
  int walkersDrawn = 0;
  for (int frame = 0; frame < 50; ++frame) {
    FrameNow += 100;
    MapCharacters->Update();
    MapView->ClearDrawList();
    MapCharacters->CollectForDrawing(MapView->OriginX, MapView->OriginY);
    std::vector<const Tgk_Man*> drawn;
    int32_t lastY = -1, lastX = -1;
    for (int32_t i = 0; i < MapView->DrawCount; ++i) {
      const Tgk_MapCtrl::DrawEntry& e = MapView->DrawList[static_cast<size_t>(i)];
      if (e.Kind == Tgk_MapCtrl::DrawCharacter) drawn.push_back(static_cast<const Tgk_Man*>(e.Object));
      if (e.Kind == Tgk_MapCtrl::DrawElement) continue;
      EXPECT_TRUE(e.Y > lastY || (e.Y == lastY && e.X >= lastX) || i == 0) << "frame " << frame << " entry " << i;
      lastY = e.Y;
      lastX = e.X;
    }
    for (int32_t id : {testserver::DemoWalkerA, testserver::DemoWalkerB}) {
      const Tgk_Man* m = Man(id);
      const bool inView = m->X >= MapView->OriginX + 50 && m->X < MapView->OriginX + 750 &&
                          m->Y >= MapView->OriginY + 50 && m->Y < MapView->OriginY + 550;
      if (inView) {
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), m), drawn.end()) << id << " frame " << frame;
      }
      if (std::find(drawn.begin(), drawn.end(), m) != drawn.end()) ++walkersDrawn;
    }
  }
  EXPECT_GT(walkersDrawn, 0) << "the walkers pass through the view";
  OptionListForm = nullptr;
}

// What the bounty officer and the midwife hand out.
TEST_F(DemoLifeReplayTest, TheBountyListAndThePregnancyDatesShowInTheirLists) {
  TMir_Form list;
  OptionListForm = &list;
  Send(115, testserver::DemoBountyList());
  EXPECT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "悬赏名单");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"石磊            " "      12000", "柳青            " "       5000",
                                                  "白鹤            " "        800"}));
  list.CloseList();
  Send(191, testserver::DemoPregnancyDates());
  EXPECT_TRUE(list.Showing);
  EXPECT_EQ(list.PictureKey, "cwugon7");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"怀孕开始的时间_", "2026/1/1 , 12:00:00", "", "预产期_",
                                                  "2026/9/25 , 00:00:00"}));
  OptionListForm = nullptr;
}

TEST_F(DemoLifeReplayTest, TheServersLanternRisesHoversAndExpires) {
  delete SkyLanterns;
  SkyLanterns = nullptr;
  // The first lantern (184/1) of the timeline.
  for (const auto& b : testserver::DemoLifeBeats())
    if (b.Type == 184 && !b.Payload.empty() && b.Payload[0] == 1) {
      Send(b.Type, b.Payload);
      break;
    }
  ASSERT_NE(SkyLanterns, nullptr);
  ASSERT_TRUE(SkyLanterns->Slots[0]);
  const Tvy_AirLight& a = *SkyLanterns->Slots[0];
  const uint32_t lifetime = a.Lifetime;
  int32_t frames = 0;
  bool hovered = false;
  while (SkyLanterns->Slots[0] && frames < 10000) {
    FrameNow += 20;
    SkyLanterns->UpdateAll(0, 0);
    ++frames;
    if (SkyLanterns->Slots[0] && SkyLanterns->Slots[0]->Phase == 2) hovered = true;
  }
  EXPECT_TRUE(hovered);
  EXPECT_EQ(frames, static_cast<int32_t>(lifetime / 20) + 1) << "gone the frame its lifetime is over";
  // A cut lantern is refused and places nothing.
  EXPECT_ANY_THROW(Send(184, std::string("\x01") + std::string(10, '\0')));
  EXPECT_EQ(SkyLanterns->LiveCount(), 0);
}

TEST_F(DemoLifeReplayTest, TheFireworkAndDrawFollowAndShiLeiTradesWhenAsked) {
  for (const auto& b : testserver::DemoLifeBeats())
    if (b.Type == 2) {
      Send(b.Type, b.Payload);
      break;
    }
  log.Notices.clear();
  const size_t rows = log.Rows.size();
  // The firework and the draw come on their timer, and no trade with them:
  // 石磊's answer to the player's request opens the trade with his pill and
  // money in it.
  for (const auto& b : testserver::DemoTradeBeats()) Send(b.Type, b.Payload);
  EXPECT_EQ(CurrentTrade, nullptr) << "a trade window opened unasked";
  for (const auto& [type, payload] : testserver::DemoTradeOpening(Own().Id, false)) Send(type, payload);
  ASSERT_NE(CurrentTrade, nullptr);
  EXPECT_EQ(CurrentTrade->PartnerId, testserver::DemoTradePartner);
  EXPECT_EQ(CurrentTrade->PartnerOfferCount, 1);
  EXPECT_EQ(CurrentTrade->PartnerMoney, static_cast<uint32_t>(testserver::DemoTradePartnerMoney));
  CurrentTrade->CloseTrade();
  EXPECT_EQ(CurrentTrade, nullptr);
  ASSERT_NE(TextFireworkTable.Firework[1], nullptr);
  EXPECT_EQ(TextFireworkTable.Firework[1]->Text, "演武村欢迎你");
  // The line may wrap into two rows; the log keeps it whole as its raw line.
  ASSERT_GT(log.Rows.size(), rows);
  ASSERT_FALSE(log.RawLines.empty());
  EXPECT_EQ(log.RawLines.back(), "<字花>: 本期字花开出：龙，恭喜中奖的朋友");
  for (auto& f : TextFireworkTable.Firework) f.reset();
  TextFireworkTable.Active = 0;
}

}  // namespace
