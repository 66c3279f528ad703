// The scene-change effect and the travel rules: who may board at the
// harbour, the headquarters war and holder, homes and houses, the same-map
// move, the in-zone and the other-zone request, the horse and the pending
// request.
#include <gtest/gtest.h>

#include "chars/gk_player.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/bx.h"
#include "chars/gk_horse.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/vy_pet.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/housing/qel_homehandle.h"
#include "features/orgs/gk_group.h"
#include "features/orgs/gk_groupmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "windows/gk_noteform.h"
#include "world/map/event_scene_fixture.h"

namespace {

class TravelTest : public EventSceneTest {
 protected:
  TravelTest() {
    savedBattle = BattleScreen;
    BattleScreen = &battle;
    // Outside the reserved ids 71..400, with a player record of its own.
    Own().Id = 5000;
    PlayerRoster->AddPlayer(5000);
    SetMap(1000);
    Drain();
  }
  ~TravelTest() override { BattleScreen = savedBattle; }
  void SetMap(uint16_t map) {
    Own().MapNumber = map;
    GameScene->MapNumber = map;
  }
  // Runs one scene-change effect to the map's cell (3, 4) and answers the
  // types sent.
  std::vector<int> Move(int32_t map) {
    TTev_Effect* e = GameScene->AddEffect({});
    e->Type = 3;
    e->TargetMap = map;
    e->TargetX = 3;
    e->TargetY = 4;
    e->TargetDir = 6;
    GameScene->RunEffect();
    EXPECT_EQ(GameScene->EffectCount(), 0) << "the effect ends in its frame";
    EXPECT_FALSE(GameScene->EffectRunning);
    return DrainTypes();
  }
  std::vector<std::string> Notices() {
    std::vector<std::string> texts;
    for (const NoticeEntry& n : log.Notices) texts.push_back(n.Text);
    return texts;
  }

  TBX battle;
  TBX* savedBattle = nullptr;
};

TEST_F(TravelTest, TheHarbourRefusesTheFirstThingThatCannotBoard) {
  SetMap(66);
  Own().Pet = std::make_unique<Tvy_Pet>(&Own());
  Own().Horse = std::make_unique<Tgk_Horse>(&Own());
  EXPECT_TRUE(Move(2885).empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{"宠物不能带上船"});
  Own().Pet.reset();
  log.Notices.clear();
  EXPECT_TRUE(Move(2885).empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{"带马不能上船"});
  EXPECT_EQ(GameScene->ChangePending, 0);
}

TEST_F(TravelTest, TheHeadquartersWarTheHolderAndTheSlot) {
  OwnRole->SetOrganisationId(40);
  ASSERT_EQ(OwnRole->GetOrganisationId(), 40);
  battle.HqWar[7] = 1;
  EXPECT_TRUE(Move(9612).empty());
  EXPECT_TRUE(Move(9612).empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{"开战期间,请找总坛看守员"});
  // Slot 0 and a holder that is not the own organisation: silent ends.
  log.Notices.clear();
  EXPECT_TRUE(Move(9600).empty());
  battle.HqWar[7] = 0;
  OrgTable->HqOwnerIds[7] = 41;
  EXPECT_TRUE(Move(9612).empty());
  EXPECT_TRUE(Notices().empty());
  OrgTable->HqOwnerIds[7] = 40;
  EXPECT_EQ(Move(9612), (std::vector<int>{36, 8}));
  EXPECT_EQ(GameScene->PendingMap, 9612);
  EXPECT_EQ(GameScene->LastTargetMap, 9612u);
}

TEST_F(TravelTest, ALeadersSameMapMovePlacesAndMovesTheFormation) {
  Own().PartyId = 3;
  Own().PartyLeader = 1;
  GroupTable->Slots[0] = std::make_unique<Tgk_Group>();
      GroupTable->OwnGroup = GroupTable->Slots[0].get();
  GroupTable->OwnGroup->LeaderId = 5000;
  GroupTable->OwnGroup->Members = {5001, 5002};
  EXPECT_EQ(Move(1000), (std::vector<int>{18, 7, 7})) << "the members' points go with the stop request";
  EXPECT_EQ(Own().X, 3 * 48 + 24);
  EXPECT_EQ(Own().Y, 4 * 48 + 24);
  EXPECT_EQ(Own().Direction, 6);
  EXPECT_EQ(GameScene->ChangePending, 0);
  // A member who does not lead stays where it is.
  Own().PartyLeader = 0;
  GroupTable->OwnGroup = nullptr;
  EXPECT_TRUE(Move(1000).empty());
}

TEST_F(TravelTest, InZoneAndOtherZoneRequestsAndNoSecondWhilePending) {
  // The town map 2000 is another zone than 1000: the enter request; the
  // horse may come and is kept for the new scene.
  Own().Horse = std::make_unique<Tgk_Horse>(&Own());
  Own().Horse->Kind = 3;
  EXPECT_EQ(Move(2000), (std::vector<int>{36, 8}));
  EXPECT_TRUE(MapCharacters->HorseKept.Kept);
  EXPECT_EQ(GameScene->ChangePending, 1);
  EXPECT_EQ(GameScene->PendingMap, 2000);
  EXPECT_EQ(GameScene->PendingX, 3 * 48 + 24);
  EXPECT_EQ(GameScene->PendingY, 4 * 48 + 24);
  EXPECT_EQ(GameScene->PendingDir, 6);
  EXPECT_EQ(GameScene->PendingSince, FrameNow);
  EXPECT_TRUE(Move(1305).empty());
  // In the zone: the change request, with its run-log line.
  GameScene->ChangePending = 0;
  Own().Horse.reset();
  SetMap(1306);
  stage.KeptAccount = "HERO";
  EXPECT_EQ(Move(1307), (std::vector<int>{36, 93}));
  EXPECT_TRUE(Logged("Tgk_SceneCtrl.RunEffect(ChangeScene)! map=1307, account=HERO"));
}

TEST_F(TravelTest, AHorseGoesToTheStableForAFieldMap) {
  Own().Horse = std::make_unique<Tgk_Horse>(&Own());
  Own().Riding = 1;
  // 2100 is no town map: the horse is stabled, not kept.
  EXPECT_EQ(Move(2100), (std::vector<int>{159, 159, 36, 8}));
  EXPECT_EQ(Notices(), std::vector<std::string>{"马匹寄放至马厩"});
  EXPECT_FALSE(MapCharacters->HorseKept.Kept);
}

TEST_F(TravelTest, HomesFloorsHousesAndClosedMaps) {
  GameScene->InHome = 1;
  SetMap(23010);
  Rqel_EmptySpace house;
  house.Kind = 1;
  house.HouseMaps = {23009, 23010};
  HouseState->Houses = {house};
  EXPECT_EQ(Move(23004), (std::vector<int>{36, 93}));
  EXPECT_EQ(GameScene->PendingMap, 23009);
  GameScene->ChangePending = 0;
  // A house that may not be entered, and the closed maps: silent ends.
  HouseState->Houses[0].Kind = 0;  // a sold plot without a house
  EXPECT_TRUE(Move(23004).empty());
  GameScene->InHome = 0;
  EXPECT_TRUE(Move(10600).empty());
  EXPECT_TRUE(Move(16050).empty());
  // A party formation may not enter a home.
  GroupTable->Slots[0] = std::make_unique<Tgk_Group>();
      GroupTable->OwnGroup = GroupTable->Slots[0].get();
  GroupTable->OwnGroup->LeaderId = 5000;
  EXPECT_TRUE(Move(21003).empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{"组队中,无法进入玩家的家"});
  EXPECT_EQ(GameScene->ChangePending, 0);
}

TEST_F(TravelTest, APorterIsDismissedOnTheSeaMapsAndTheMoveGoesOn) {
  ASSERT_NE(AdvancedSkillState, nullptr);
  // Without a porter the sea map asks nothing more.
  EXPECT_EQ(Move(9801), (std::vector<int>{36, 8}));
  EXPECT_TRUE(Notices().empty());
  GameScene->ChangePending = 0;
  AdvancedSkillState->PorterKind = 2;
  AdvancedSkillState->PorterSlots[1].ItemId = 40322;
  AdvancedSkillState->PorterTick = 77;
  // A porter on a land map keeps working.
  EXPECT_EQ(Move(2000), (std::vector<int>{36, 8}));
  EXPECT_TRUE(AdvancedSkillState->PorterHired());
  GameScene->ChangePending = 0;
  const std::vector<int32_t> seaMaps = {9116, 9124, 9134, 9141, 9825, 10100, 10201, 10311, 10404};
  for (int32_t map : seaMaps) {
    AdvancedSkillState->PorterKind = 1;
    log.Notices.clear();
    const auto sent = Move(map);
    ASSERT_FALSE(sent.empty()) << map;
    EXPECT_EQ(sent.front(), 158) << map << ": the porter's cancel goes first";
    EXPECT_FALSE(AdvancedSkillState->PorterHired()) << map;
    EXPECT_EQ(AdvancedSkillState->PorterSlots[1].ItemId, 0) << map;
    const auto texts = Notices();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "此地不能雇用脚夫 脚夫功能已被取消"), texts.end()) << map;
    EXPECT_EQ(GameScene->PendingMap, map) << map << ": the move goes on";
    GameScene->ChangePending = 0;
  }
  // Next to the listed maps the porter stays.
  AdvancedSkillState->PorterKind = 1;
  for (int32_t map : {9125, 9140, 10110}) {
    Move(map);
    GameScene->ChangePending = 0;
  }
  EXPECT_TRUE(AdvancedSkillState->PorterHired());
  AdvancedSkillState->ClearPorter();
}

TEST(TravelRules, CellsFloorsAndSlots) {
  EXPECT_EQ(Tgk_SceneCtrl::CellToPixel(1000, 2), 120);
  EXPECT_EQ(Tgk_SceneCtrl::CellToPixel(9360, 2), 50);
  EXPECT_EQ(Tgk_SceneCtrl::CellToPixel(9364, 2), 120);
  EXPECT_EQ(Tgk_SceneCtrl::CellToPixel(1305, 2), 50);
  EXPECT_EQ(Tgk_SceneCtrl::HomeFloorTarget(23002, 23010), 23011);
  EXPECT_EQ(Tgk_SceneCtrl::HomeFloorTarget(24025, 24010), 24009);
  EXPECT_EQ(Tgk_SceneCtrl::HomeFloorTarget(23003, 23010), 23003);
  EXPECT_EQ(Tgk_SceneCtrl::HqSlotOfMap(9612), 7);
  EXPECT_EQ(Tgk_SceneCtrl::HqSlotOfMap(9603), 3);
  EXPECT_EQ(Tgk_SceneCtrl::HqSlotOfMap(9600), 0);
  EXPECT_EQ(Tgk_SceneCtrl::HqSlotOfMap(9614), 0);
}

}  // namespace
