// The demo's life skills and the first walker's portable stall over
// loopback: the life skills reach the own role (the attribute window shows
// them), the stall sign stands with its two goods on the ground, its title
// and its call-out over the walker.
#include <gtest/gtest.h>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "demo_houses.h"
#include "demo_life_skills.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "stage/scene_loopback_fixture.h"
#include "world/map/gk_gditemmanager.h"

namespace {

using LifeSkillLoopbackTest = SceneLoopbackTest;

TEST_F(LifeSkillLoopbackTest, LifeSkillsAndTheWalkersStallArrive) {
  Enter();
  for (const auto& [type, payload] : testserver::DemoLifeSkillMessages()) server.Send(type, payload);
  ASSERT_TRUE(RunUntil([&] { return OwnRole != nullptr && OwnRole->CommonSkills[0].Level == 12; }));
  EXPECT_EQ(OwnRole->CommonSkills[8].Level, 15);
  EXPECT_EQ(OwnRole->CommonSkills[8].Exp, 15 * 137);

  server.Send(189, testserver::DemoStallSignMessage());
  ASSERT_TRUE(RunUntil([&] { return ItemNpcs != nullptr && !ItemNpcs->SignTitle.empty(); }));
  EXPECT_EQ(ItemNpcs->SignTitle, testserver::DemoStallTitle);
  EXPECT_EQ(ItemNpcs->Sentences[0], testserver::DemoStallCallOut);
  EXPECT_GE(ItemNpcs->IndexOfId(testserver::DemoWalkerA, TMir_ItemNpcManager::StallSignKind), 0);
  ASSERT_NE(GroundItems, nullptr);
  int32_t goods = 0;
  for (int32_t i = 0; i < GroundItems->HighWater; ++i) {
    const Tgk_GroundItem* g = GroundItems->GetByIndex(i);
    if (g != nullptr && g->Owner == testserver::DemoWalkerA) ++goods;
  }
  EXPECT_EQ(goods, 2);
}

// The signpost's scene change onto the district is answered with its houses:
// the neighbour's house with its closed door and signboard stands, the own
// plot is empty.
TEST_F(LifeSkillLoopbackTest, TheDistrictShowsTheNeighboursHouse) {
  Tgk_StageCtrl& stage = Enter();
  server.Send(8, SceneChange(testserver::DemoDistrictMap, 800, 840, 4));
  server.Send(49, std::string());
  for (const auto& [type, payload] : testserver::DemoDistrictMessages(kOwnId)) server.Send(type, payload);
  ASSERT_TRUE(RunUntil([&] { return HouseState != nullptr && HouseState->HouseList.size() == 2; }));
  EXPECT_EQ(GameScene->SceneKind, 1);
  EXPECT_EQ(HouseState->HouseList[0].Name, "柳青");
  EXPECT_EQ(HouseState->HouseList[1].OwnerId, kOwnId);
  ASSERT_EQ(stage.DistrictElementTable.size(), 100u);
  EXPECT_EQ(stage.DistrictElementTable[0], 2100201);
  EXPECT_EQ(stage.DistrictElementTable[3], 2100601);
  EXPECT_EQ(stage.DistrictElementTable[8], 21032);
  EXPECT_EQ(stage.DistrictElementTable[1], 5100200) << "the own empty plot has no building";
}

}  // namespace
