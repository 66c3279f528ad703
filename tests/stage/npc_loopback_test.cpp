// The demo's people of map 1000 over loopback: the five NPCs load with the
// scene from the demo's events and catalogue, the crier patrols and the shop
// keeper shouts its wares, a click on the storyteller goes to its event, and
// the wolf asks the server to engage the own character standing near; the
// event clerk's notice brings the hidden event NPC onto its spot.
#include <gtest/gtest.h>

#include <algorithm>

#include "demo_districts.h"
#include "chars/gk_huntermanager.h"
#include "chars/gk_npcmanager.h"
#include "demo_creatures.h"
#include "demo_event_clerk.h"
#include "demo_event_lists.h"
#include "demo_npcs.h"
#include "event_files.h"
#include "res/event_npc_spot_table.h"
#include "res/npc_table.h"
#include "stage/scene_loopback_fixture.h"
#include "windows/gk_noteform.h"

namespace {

class NpcLoopbackTest : public SceneLoopbackTest {
 protected:
  NpcLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    databuilder::WriteDemoNpcs(data.path());
    LoadNpcTable();
  }
  ~NpcLoopbackTest() override { LoadNpcTableFrom({}); }

  void EnterMap1000(int32_t x = 480, int32_t y = 480) { EnterMap(1000, x, y); }
  void EnterMap(uint16_t map, int32_t x = 480, int32_t y = 480) {
    Enter();
    server.Send(8, SceneChange(map, x, y, 2));
    ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == map; }));
    server.Send(49, "");
    ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
    TakeTypes();
  }
};

TEST_F(NpcLoopbackTest, TheDemoPeopleStrollShoutAndTheWolfAsksToEngage) {
  // Five cells east of the wolf's home in the southern grass (6, 36).
  EnterMap1000(6 * 48 + 240, 36 * 48);
  // With the trap NPC, the banker, the bounty officer, the midwife, the
  // games keeper, the mercenary merchant, the herald, the pet keeper, the
  // lottery seller, the ferryman, the matchmaker, the farm keeper, the dice
  // keeper, the slot attendant, the hidden event NPC, the teacher, the
  // cross-server envoy, the records keeper, the nursery keeper and the
  // shipwright, the stable instructor, the headquarters guard, the jailer,
  // the task NPC, the tournament clerk, the shark keeper, the five-element
  // sage, the teaching elder, the sea headquarters envoy, the skill eraser,
  // the hero battlefield's herald, the famous-clan envoy, the
  // role-battle herald, the pet merchant, the tournament steward,
  // the martial master and the champion-king envoy.
  const auto& village = databuilder::DemoMapObjects(1000);
  ASSERT_EQ(NpcList->Count,
            std::count_if(village.begin(), village.end(), [](const TTev_Object& o) { return o.ObjType == MapNpcObject; }));
  const Tgk_NPC* crier = NpcList->FindByNumber(databuilder::kDemoCrierId);
  const Tgk_NPC* merchant = NpcList->FindByNumber(databuilder::kDemoMerchantId);
  const Tgk_NPC* fighter = NpcList->FindByNumber(databuilder::kDemoFighterId);
  ASSERT_NE(crier, nullptr);
  ASSERT_NE(merchant, nullptr);
  ASSERT_NE(fighter, nullptr);
  EXPECT_EQ(fighter->SectTitle, 25);
  EXPECT_EQ(fighter->Name, "武师");
  EXPECT_EQ(merchant->Sprite, databuilder::kDemoMerchantSprite);
  EXPECT_EQ(merchant->Shout, "新到的草药，便宜卖了！");
  ASSERT_EQ(CreatureList->Count, 1);
  EXPECT_EQ(CreatureList->GetByIndex(0)->Sprite, databuilder::kDemoWolfSprite);
  // The crier leaves its home for its second point.
  const int32_t home = crier->HomeX;
  EXPECT_TRUE(RunUntil([&] { return crier->X < home; }, 300));
  // The shop keeper's wares change every four seconds; the first change
  // takes the list's first text again (the load showed it without stepping
  // the shared index), so the new text comes with the second.
  const std::string first = merchant->Shout;
  EXPECT_TRUE(RunUntil([&] { return merchant->Shout != first; }, 500));
  // The wolf, 240 pixels away, asks to engage once it may (10 s after it
  // came, checked every 2 s).
  bool asked = false;
  EXPECT_TRUE(RunUntil(
      [&] {
        while (auto r = server.TakeRequest())
          if (r->type == 130) {
            asked = true;
            EXPECT_EQ(r->message, std::string("\x82\0\0", 3));
            EXPECT_EQ(testserver::DemoCreatureAnswer(r->message), std::string("\0\0\x01", 3) +
                                                                   Tgk_MsgSender::IntToBytes(1001));
          }
        return asked;
      },
      1000));
  EXPECT_EQ(CreatureList->GetByIndex(0)->State, Tgk_Hunter::Asked);
}

TEST_F(NpcLoopbackTest, TheEventNoticePlacesTheHiddenEventNpc) {
  SetEventNpcSpots(databuilder::DemoEventNpcSpots());
  const databuilder::DemoEventNpcPlace spot = databuilder::DemoEventNpcSpot();
  EnterMap(spot.Map);
  Tgk_NPC* npc = NpcList->FindByNumber(databuilder::kDemoEventNpcId);
  ASSERT_NE(npc, nullptr);
  EXPECT_EQ(npc->Shown, 0);
  for (const auto& [type, payload] : testserver::DemoEventClerkMessages(databuilder::kDemoEventNoticeEvent))
    server.Send(type, payload);
  ASSERT_TRUE(RunUntil([npc] { return npc->Shown == 1; }));
  EXPECT_EQ(npc->X, spot.X);
  EXPECT_EQ(npc->Y, spot.Y);
  // The notice names the place in the one world the big maps make: the
  // market street (map 2000) lies one map's width east of the village.
  ASSERT_EQ(spot.Map, 2000);
  const std::string where = std::to_string(spot.X + 12800) + "," + std::to_string(spot.Y);
  EXPECT_TRUE(RunUntil([&] {
    for (const auto& n : MessageLog->Notices)
      if (n.Text.rfind("活动使者 出现在", 0) == 0 && n.Text.find(where) != std::string::npos) return true;
    return false;
  }));
  EXPECT_TRUE(server.FrameErrors().empty());
  ForgetEventNpcSpots();
}

}  // namespace
