// The demo's life skills and the first walker's portable stall over
// loopback: the life skills reach the own role (the attribute window shows
// them), the stall sign stands with its two goods on the ground, its title
// and its call-out over the walker.
#include <gtest/gtest.h>

#include <optional>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "demo_districts.h"
#include "demo_district.h"
#include "demo_houses.h"
#include "demo_scene.h"
#include "demo_stall_pictures.h"
#include "event_files.h"
#include "scene_map.h"
#include "demo_life_skills.h"
#include "features/housing/houses/house_plot_table.h"
#include "demo_house_plots.h"
#include "features/housing/houses/qel_okcancelform.h"
#include "features/housing/qel_tradeansform.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "res/gk_memsur.h"
#include "features/housing/qel_pickupform.h"
#include "windows/vy_mercenaryform.h"
#include "stage/scene_loopback_fixture.h"
#include "world/map/gk_gditemmanager.h"
#include "world/map/tev_objarray.h"
#include "world/map/vrn_scenehandle.h"

namespace {

using LifeSkillLoopbackTest = SceneLoopbackTest;

TEST_F(LifeSkillLoopbackTest, LifeSkillsAndTheWalkersStallArrive) {
  Enter();
  for (const auto& [type, payload] : testserver::DemoLifeSkillMessages()) server.Send(type, payload);
  // The life skills come with the demo's role record; on entry the mastery
  // records follow.
  ASSERT_TRUE(RunUntil([&] { return OwnRole != nullptr && OwnRole->MasterySkills[8].Exp == 300; }));
  EXPECT_EQ(OwnRole->MasterySkills[0].Exp, 120);
  EXPECT_EQ(OwnRole->MasterySkills[0].Level, 0);

  server.Send(189, testserver::DemoStallSignMessage());
  ASSERT_TRUE(RunUntil([&] { return WorldObjectList != nullptr && !WorldObjectList->StallTalkRecord.OwnerName.empty(); }));
  EXPECT_EQ(WorldObjectList->StallTalkRecord.OwnerName, testserver::DemoStallTitle);
  EXPECT_EQ(WorldObjectList->StallTalkRecord.TalkLines[0], testserver::DemoStallCallOut);
  EXPECT_GE(WorldObjectList->IndexOfId(testserver::DemoWalkerA, TMir_ItemNpcManager::StallKind), 0);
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
// plot is empty under its signboard, the own home stands on plot 1. A press on the own plot offers to
// build; the house list's OK sends the build request, whose answer (188/34)
// puts the own house up.
TEST_F(LifeSkillLoopbackTest, TheDistrictShowsTheNeighboursHouseAndTheOwnNewOne) {
  Tgk_StageCtrl& stage = Enter();
  server.Send(8, SceneChange(testserver::DemoDistrictMap, 1100, 400, 4));
  server.Send(49, std::string());
  for (const auto& [type, payload] : testserver::DemoDistrictMessages(kOwnId)) server.Send(type, payload);
  ASSERT_TRUE(RunUntil([&] { return HouseState != nullptr && HouseState->Houses.size() == 5; }));
  EXPECT_EQ(GameScene->SceneKind, 1);
  EXPECT_EQ(HouseState->Houses[0].SignName, "柳青");
  EXPECT_EQ(HouseState->Houses[1].OwnerId, kOwnId);
  EXPECT_EQ(HouseState->Houses[4].PlotNo, testserver::DemoHomePlot);
  EXPECT_EQ(HouseState->Houses[4].OwnerId, kOwnId);
  const std::vector<int32_t>& table = stage.SceneElementStates;
  ASSERT_EQ(table.size(), 100u);
  EXPECT_EQ((std::vector<int32_t>{table[7], table[11], table[12]}), (std::vector<int32_t>{2100301, 2100601, 21032}));
  EXPECT_EQ(table[1], 5100200) << "the own empty plot has no building";
  EXPECT_EQ(table[6], 21032) << "but its signboard";
  EXPECT_EQ(table[0], 2100201) << "the home's building on plot 1";

  // The press on the own plot's signboard (inside the plot's rectangle);
  // the plot table is the data builder's (this folder has no plot file).
  Tqel_homeHandle::SetPlotAddressTable(GameHousePlotRows());
  HouseState->ClickPlot(920, 140);
  ASSERT_NE(HouseActionPop, nullptr);
  Tqel_PickUpForm& pick = *HouseActionPop;
  pick.MouseDown(0, pick.Left + 20, pick.Top + 42 + 25 + 5);
  ASSERT_NE(MercenaryWindow, nullptr);
  ASSERT_EQ(MercenaryWindow->Mode, 6);
  OwnRole->Money = 5000000;
  TakeTypes();
  MercenaryWindow->OkClick();
  std::optional<testserver::Request> build;
  ASSERT_TRUE(RunUntil([&] {
    while (auto r = server.TakeRequest())
      if (r->type == 158 && r->sub == 2) build = r;
    return build.has_value();
  }));
  EXPECT_EQ(build->message.substr(2), std::string("\x08\x52\x02\x01", 4)) << "map 21000, plot 2, style 1";
  for (const auto& [type, payload] : testserver::DemoHouseBuildAnswer(build->message, kOwnId)) server.Send(type, payload);
  ASSERT_TRUE(RunUntil([&] { return table[1] == 2100201; }));
  EXPECT_EQ(table[4], 2100601) << "its door, closed";
  EXPECT_EQ(HouseState->Houses[1].Kind, 1);

  // 石磊's sign hangs over his house, 柳青's sold plot says so.
  ASSERT_EQ(HouseState->Houses[3].SignName, "石记杂货");
  EXPECT_EQ(HouseState->SoldPlotTexts(0, 0).size(), 1u);
  // A free plot (plot 21): the own plots are asked for, the purchase is
  // confirmed and the server makes the plot the player's; 柳青 then offers
  // her house for rent, and the player accepts.
  OwnRole->Money = 1000000;
  HouseState->ClickPlot(1200, 900);
  ASSERT_NE(HouseConfirmDialog, nullptr);
  HouseConfirmDialog->Confirm();
  std::optional<testserver::Request> buy;
  bool rentOffered = false;
  ASSERT_TRUE(RunUntil([&] {
    while (auto r = server.TakeRequest()) {
      if (r->type != 158) continue;
      for (const auto& [type, payload] : testserver::DemoHousePlotAnswers(r->message, kOwnId, rentOffered))
        server.Send(type, payload);
      if (r->sub == 1) buy = r;
    }
    return buy.has_value() && HouseOfferWindow != nullptr;
  }));
  EXPECT_EQ(buy->message, std::string("\x9E\x01\x08\x52\x15", 5)) << "158/1, map 21000, plot 21";
  EXPECT_EQ(HouseState->OwnPlots[0].PlotNo, testserver::DemoHomePlot) << "the home is among the own plots";
  EXPECT_EQ(HouseState->OwnPlots[1].PlotNo, testserver::DemoOwnPlot);
  EXPECT_EQ(HouseState->Houses.back().OwnerId, kOwnId);
  EXPECT_EQ(HouseOfferWindow->Price, testserver::DemoRentPrice);
  HouseOfferWindow->Accept();
  std::optional<testserver::Request> answer;
  ASSERT_TRUE(RunUntil([&] {
    while (auto r = server.TakeRequest())
      if (r->type == 158 && r->sub == 12) answer = r;
    return answer.has_value();
  }));
  EXPECT_EQ(HouseState->Houses[0].RenterId, kOwnId) << "柳青's house is rented";
}

// The walk as a player makes it: the signpost on map 1000 asks for the
// district, the demo server's answers to that request (the scene change and
// the district's houses) put the houses up as scene elements of the demo's
// district map, each with a picture of its own.
class DistrictWalkLoopbackTest : public SceneLoopbackTest {
 protected:
  DistrictWalkLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    databuilder::WriteDemoSceneMap(data.path(), "");
    databuilder::WriteDemoStallPictures(data.path(), "");
  }
};

TEST_F(DistrictWalkLoopbackTest, TheSignpostLeadsToTheHousesOfTheDistrict) {
  Tgk_StageCtrl& stage = Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  TakeTypes();
  // The signpost's cell (cells of 48 pixels).
  const databuilder::DemoPlace sign = databuilder::DemoPlaceOf("房屋区");
  MapCharacters->OwnCharacter().X = sign.X * 48 + 20;
  MapCharacters->OwnCharacter().Y = sign.Y * 48 + 40;
  std::string request;
  ASSERT_TRUE(RunUntil([&] {
    while (auto r = server.TakeRequest())
      if (r->type == 8 || r->type == 93) request = r->message;
    return !request.empty();
  }));
  ASSERT_EQ(testserver::DemoRequestedMap(request), testserver::DemoDistrictMap);
  // What the demo server answers to that request.
  ASSERT_TRUE(testserver::AnswerDemoSceneRequest(server, request));
  testserver::SendDemoDistrict(server, kOwnId);
  ASSERT_TRUE(RunUntil([&] { return HouseState != nullptr && HouseState->Houses.size() == 5; }));
  ASSERT_EQ(GameScene->MapNumber, testserver::DemoDistrictMap);
  ASSERT_EQ(GameScene->SceneKind, 1);
  ASSERT_NE(SceneMap, nullptr);
  ASSERT_EQ(SceneMap->SceneName, "21000");
  // 柳青's house on plot 3 (building, closed door, weapon-shop signboard),
  // 石磊's on plot 5 (style 3, door open, grocery signboard) and the own
  // home on plot 1 (style 1, door open): each shown element has its picture.
  const struct {
    int32_t entry;
    int32_t value;
  } cases[] = {{7, 2100301}, {11, 2100601}, {12, 21032}, {20, 2100003}, {21, 5}, {27, 21033}, {6, 21032},
               {0, 2100201}, {3, 5},       {8, 21032}};
  for (const auto& c : cases) {
    ASSERT_EQ(stage.SceneElementStates[static_cast<size_t>(c.entry)], c.value) << c.entry;
    const TElmHandle& e = SceneMap->Element(3, c.entry);
    if (c.value == 5) {
      EXPECT_EQ(e.State, 5) << c.entry;
      continue;
    }
    EXPECT_EQ(e.Name, std::to_string(c.value)) << c.entry;
    EXPECT_EQ(e.State, 1) << c.entry;
    ASSERT_NE(e.Picture, nullptr) << c.entry;
    EXPECT_GT(e.Picture->Width, 0) << c.entry;
  }
  EXPECT_TRUE(server.FrameErrors().empty());
}

// 柳青's stall as the demo server sends it: its carpet of style 1 lies
// round the stall's place and the stall sign stands over 柳青, both with
// their pictures.
TEST_F(DistrictWalkLoopbackTest, TheWalkersStallSignStandsOverHim) {
  Enter();
  server.Send(189, testserver::DemoStallSignMessage());
  ASSERT_TRUE(RunUntil([&] { return WorldObjectList != nullptr && WorldObjectList->HighWater > 0; }));
  const TMir_ItemNpc* stall = WorldObjectList->GetByIndex(
      WorldObjectList->IndexOfId(testserver::DemoWalkerA, TMir_ItemNpcManager::StallKind));
  ASSERT_NE(stall, nullptr);
  ASSERT_NE(WorldObjectList->StallPictures[1], nullptr);
  EXPECT_GT(WorldObjectList->StallPictures[1]->Width, 0);
  ASSERT_NE(WorldObjectList->StallSign, nullptr);
  EXPECT_GT(WorldObjectList->StallSign->Width, 0);
  // The carpet spans the place; the sign stands above the holder's feet.
  EXPECT_LT(stall->X, testserver::DemoStallX);
  EXPECT_GT(stall->X + WorldObjectList->StallPictures[1]->Width, testserver::DemoStallX);
  EXPECT_LT(stall->SignY + WorldObjectList->StallSign->Height, testserver::DemoStallY);
  EXPECT_LE(stall->SignX, testserver::DemoStallX);
  EXPECT_GT(stall->SignX + WorldObjectList->StallSign->Width, testserver::DemoStallX);
}

// A stall kind with a sign place shows the sign there; a stall of kind 0
// (the second set knows it) has no sign place and shows no sign, rather
// than one at the map's corner.
TEST_F(DistrictWalkLoopbackTest, OnlyStallKindsWithASignPlaceShowTheSign) {
  Enter();
  const auto sign = [](int32_t id, uint8_t kind) {
    const auto le = [](uint32_t v) { return Tgk_MsgSender::IntToBytes(static_cast<int32_t>(v)); };
    return le(static_cast<uint32_t>(id)) + le(500) + le(360) + std::string(1, static_cast<char>(kind)) +
           std::string(3, '\0') + std::string(1, '\0');
  };
  server.Send(189, std::string(1, '\x2E') + sign(3001, 1) + sign(3002, 0));
  ASSERT_TRUE(RunUntil([&] { return WorldObjectList != nullptr && WorldObjectList->LiveCount == 2; }));
  ASSERT_NE(WorldObjectList->StallSign, nullptr);
  CreateFramePictures();
  const auto signPixels = [&](int32_t id, int32_t x, int32_t y) {
    std::fill(FramePic->Pixels, FramePic->Pixels + FramePic->Width * FramePic->Height, uint16_t{0});
    WorldObjectList->GetByIndex(WorldObjectList->IndexOfId(static_cast<uint32_t>(id), TMir_ItemNpcManager::StallKind))
        ->Draw(0, 0);
    int32_t inked = 0;
    for (int32_t dy = 0; dy < WorldObjectList->StallSign->Height; ++dy)
      for (int32_t dx = 0; dx < WorldObjectList->StallSign->Width; ++dx)
        if (FramePic->Pixels[(y + dy) * FramePic->Width + x + dx] != 0) ++inked;
    return inked;
  };
  EXPECT_GT(signPixels(3001, 360, 448), 0) << "the sign of kind 1 over its holder";
  EXPECT_EQ(signPixels(3002, 0, 0), 0) << "no sign at the map's corner";
  FreeFramePictures();
}

}  // namespace
