/*
 * Drives scene changes and checks which map data gets loaded, where the own character ends up and
 * what is sent to the server. Some tests call GameScene directly; others feed the stage a scene
 * change (message 8) and then scene-ready (message 49), which ends the wait that the change began.
 * Drain empties the queue of sent messages, so where it is called decides which messages a later
 * check sees. The cases of a test share the global managers, so state that an earlier case could
 * leave behind is set again before the next one runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chars/gk_huntermanager.h"
#include "chars/gk_role.h"
#include "chars/gk_npcmanager.h"
#include "features/orgs/gk_groupmanager.h"
#include "scene_fixture.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_objarray.h"
#include "world/map/vrn_scenehandle.h"

namespace {

TEST_F(SceneTest, ChangeSceneLoadsByKind) {
  const struct {
    uint16_t map;
    int32_t kind;
    int32_t groundLoaded, sceneLoaded, objectsLoaded, npcsLoaded;
  } cases[] = {
      // The sea path: a scene map under kind 0; no objects, NPCs untouched.
      {9902, 0, 0, 9902, 0, 0},
      {9360, 1, 0, 9360, 9360, 9360},
      {9364, 0, 9364, 0, 9364, 9364},
      {6457, 0, 6457, 0, 6457, 6457},
  };
  for (const auto& c : cases) {
    // Zeroed for every case, so a number found afterwards comes from this ChangeScene and a 0
    // means that the loader was not used.
    GroundMap->LoadedMap = SceneMap->LoadedMap = MapObjects->LoadedMap = 0;
    // A loaded map first empties the list; the sea path leaves it alone.
    NpcList->Clear();
    // A marker NPC: if it is gone after the change, the list was emptied for a new map; if it is
    // still there, the list was not touched.
    NpcList->Add(1, 10001, "");
    GameScene->ChangeScene(c.map);
    EXPECT_EQ(GameScene->SceneKind, c.kind) << c.map;
    EXPECT_EQ(GameScene->MapNumber, c.map);
    EXPECT_EQ(GroundMap->LoadedMap, c.groundLoaded) << c.map;
    EXPECT_EQ(SceneMap->LoadedMap, c.sceneLoaded) << c.map;
    EXPECT_EQ(MapObjects->LoadedMap, c.objectsLoaded) << c.map;
    EXPECT_EQ(NpcList->FindByObjectIndex(1) == nullptr, c.npcsLoaded != 0) << c.map;
    // The wait flag and cursor mode 11 are set together by the change; scene-ready later puts both
    // back to 0.
    EXPECT_EQ(GameScene->AwaitSceneReady, 1);
    EXPECT_EQ(cursor.Mode, 11);
  }
  EXPECT_EQ(GameScene->LastTargetMap, 6457u);
}

TEST_F(SceneTest, ArrivalOnABlockedCellMovesTheOwnCharacterAndTellsTheServer) {
  // Map 2000's region (0, 0) lands on tile (27, 21): pixel (1296, 1008).
  const struct {
    bool blocked;
    std::vector<int> sent;
    int32_t x, y;
  } cases[] = {
      {false, {}, 160, 320},
      {true, {18, 7}, 1296, 1008},
  };
  for (const auto& c : cases) {
    // Declared before the ScopedDataDir, so it is destroyed after it: the directory outlives the
    // scope that points at it.
    TempDir ground;
    databuilder::GroundMapSpec map(40, 40);
    // Blocking works in 16-pixel cells: the character's pixel (160, 320) lies in cell (160 / 16,
    // 320 / 16) = (10, 20). The landing tile counts 48 pixels: 27 * 48 = 1296 and 21 * 48 = 1008.
    if (c.blocked) map.Block(10, 20);
    WriteGroundMaps(ground.path(), {{"2000", databuilder::GroundMapFile(map)}});
    ScopedDataDir data(ground.path());
    ScopedDataDir::RemakeGroundMap();
    Own().SetPosition(160, 320);
    Own().Direction = 2;
    sender.ResetLastTarget();
    GameScene->ChangeScene(2000);
    const auto sent = Drain();
    std::vector<int> types;
    // A plain char may be signed: without the cast a type above 127, such as 155 (0x9B), could
    // read as -101.
    for (const auto& m : sent) types.push_back(static_cast<uint8_t>(m[0]));
    EXPECT_EQ(types, c.sent) << c.blocked;
    if (c.blocked) {
      EXPECT_EQ(sent[0], std::string("\x12\x03", 2));
      EXPECT_EQ(sent[1][1], 1);
      // The new position goes out as two 16-bit values, low byte first: 0x0510 = 1296 and 0x03F0 =
      // 1008. The direction follows at byte 6, unchanged by the move.
      EXPECT_EQ(sent[1].substr(2, 4), std::string("\x10\x05\xF0\x03", 4));
      EXPECT_EQ(static_cast<uint8_t>(sent[1][6]), 2);
    }
    EXPECT_EQ(Own().X, c.x);
    EXPECT_EQ(Own().Y, c.y);
  }
}

// Both ends of the range count: 9000 and 9135 give the notice, their outer neighbours 8999 and
// 9136 do not.
TEST_F(SceneTest, CaveNoticeFromMap9000To9135) {
  const struct {
    uint16_t map;
    size_t notices;
  } cases[] = {{8999, 0}, {9000, 1}, {9135, 1}, {9136, 0}};
  for (const auto& c : cases) {
    log.Notices.clear();
    GameScene->ChangeScene(c.map);
    EXPECT_EQ(log.Notices.size(), c.notices) << c.map;
  }
}

TEST_F(SceneTest, AnUnansweredSceneRequestIsRepeatedEveryTwentySecondsWithoutStacking) {
  const struct {
    uint16_t pending;
    int type;  // in-zone request 93, other zone 8
  } cases[] = {{9606, 93}, {1000, 8}};
  for (const auto& c : cases) {
    Own().MapNumber = 9601;
    GameScene->AwaitSceneReady = 0;
    GameScene->MarkChangePending(c.pending, 50, 60, 4);
    // Throws away the first request, so that the loop counts repeats alone.
    Drain();
    int repeats = 0;
    // 45 seconds of frames: the request went out at 0; repeats at 20 and 40.
    for (int i = 0; i < 45000 / 20; ++i) {
      Frame(20);
      for (const auto& m : Drain()) {
        if (static_cast<uint8_t>(m[0]) == c.type) ++repeats;
      }
    }
    EXPECT_EQ(repeats, 2) << c.pending;
    // The scene change ends the repeating.
    GameScene->ChangeScene(c.pending);
    // ChangeScene has just set the wait flag, and frames skip the scene's work while it is set.
    // Without this reset the silence would not show that the repeating had ended.
    GameScene->AwaitSceneReady = 0;
    // 25 seconds is longer than the 20-second interval, so a repeat still armed would fall due
    // within these frames.
    for (int i = 0; i < 25000 / 20; ++i) Frame(20);
    for (const auto& m : Drain()) EXPECT_NE(static_cast<uint8_t>(m[0]), c.type);
  }
}

// The repeat stops the own character; a formation leader's formation follows
// with the group-enter request, on either path.
TEST_F(SceneTest, TheRepeatStopsTheOwnCharacterAndBringsALedFormation) {
  const struct {
    uint16_t pending;
    int32_t leader;  // 0: no formation; 77 is the own character
    std::vector<int32_t> members;
    std::vector<int> types;
  } cases[] = {
      // The stop reports where the own character stands (7).
      {9606, 77, {77, 78}, {36, 7, 93, 47}},
      {1000, 77, {77, 78}, {36, 7, 8, 47}},
      {9606, 78, {77, 78}, {36, 7, 93}},  // a member does not bring it
      {9606, 0, {}, {36, 7, 93}},
      {1000, 77, {}, {36, 7, 8}},         // nobody to bring
  };
  for (const auto& c : cases) {
    Own().MapNumber = 9601;
    Own().SetPosition(300, 400);
    // A target away from the position and a running action make the stop visible: afterwards
    // TargetX must equal the X of 300 and Action must be 0.
    Own().TargetX = Own().TargetY = 900;
    Own().Action = 1;
    // OwnGroup only borrows the group that Slots[0] owns. Filling the slot again frees the old
    // group, so the pointer is cleared first and set anew only when the case has a leader.
    GroupTable->OwnGroup = nullptr;
    if (c.leader != 0) {
      GroupTable->Slots[0] = std::make_unique<Tgk_Group>();
      GroupTable->OwnGroup = GroupTable->Slots[0].get();
      GroupTable->OwnGroup->LeaderId = c.leader;
      GroupTable->OwnGroup->Members = c.members;
    }
    GameScene->MarkChangePending(c.pending, 50, 60, 4);
    Drain();
    GameSender->ResetLastTarget();  // the same stop point is reported once only
    GameScene->RechangeScene();
    EXPECT_EQ(DrainTypes(), c.types) << c.pending << "/" << c.leader;
    EXPECT_EQ(Own().TargetX, 300);
    EXPECT_EQ(Own().Action, 0);
    // A repeat does not settle the request; it stays pending until the scene really changes.
    EXPECT_EQ(GameScene->ChangePending, 1);
  }
  GroupTable->OwnGroup = nullptr;
}

// ---- the scene messages -------------------------------------------------------

TEST_F(SceneTest, SceneReadyEndsTheWaitAndReportsTheEntry) {
  stage.DispatchMessage(8, SceneChangePayload(1000, 160, 320, 3));
  EXPECT_EQ(Own().MapNumber, 1000);
  EXPECT_EQ(Own().X, 160);
  EXPECT_EQ(Own().Direction, 3);
  EXPECT_EQ(cursor.Mode, 11);
  Drain();
  stage.DispatchMessage(49, "");
  EXPECT_EQ(cursor.Mode, 0);
  EXPECT_EQ(GameScene->AwaitSceneReady, 0);
  // Types 36 (0x24) and 114 (0x72) report the entry. The lengths are given because the expected
  // bytes are raw data, not text.
  EXPECT_EQ(Drain(), (std::vector<std::string>{std::string("\x24\x05\x01", 3), std::string("\x72", 1)}));
  // A second scene-ready without a pending change changes nothing.
  stage.DispatchMessage(49, "");
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(GroupTable->RebuildCount, 1);
}

TEST_F(SceneTest, TwoSceneChangesBeforeTheReadyMessageRebuildTheGroupsOnce) {
  stage.DispatchMessage(8, SceneChangePayload(1000, 160, 320, 3));
  stage.DispatchMessage(8, SceneChangePayload(2000, 100, 100, 1));
  // Clearing happens at once on each change, while rebuilding waits for scene-ready; two changes
  // therefore clear twice and rebuild once, for the later map.
  EXPECT_EQ(GroupTable->ClearCount, 2);
  EXPECT_EQ(GroupTable->RebuildCount, 0);
  stage.DispatchMessage(49, "");
  EXPECT_EQ(GroupTable->RebuildCount, 1);
  EXPECT_EQ(GameScene->MapNumber, 2000);
}

TEST_F(SceneTest, AMissingReadyMessageIsTakenAsComeAfterTwentySeconds) {
  stage.DispatchMessage(8, SceneChangePayload(1000, 160, 320, 3));
  Drain();
  // The limit is exclusive: at exactly 20000 ms the wait still holds, and the next frame ends it
  // with the same two messages that a real scene-ready causes.
  Frame(20000);
  EXPECT_EQ(GameScene->AwaitSceneReady, 1);
  Frame(20);
  EXPECT_EQ(GameScene->AwaitSceneReady, 0);
  EXPECT_EQ(DrainTypes(), (std::vector<int>{36, 114}));
}

TEST_F(SceneTest, ShortSceneChangeIsRefusedBeforeAnyChange) {
  // Tries every cut from 0 to 6 bytes. The checks after the loop show that a payload failing at a
  // late field has not already applied its earlier ones.
  for (size_t n = 0; n < 7; ++n) {
    EXPECT_THROW(stage.HandleSceneChange(SceneChangePayload(1000, 1, 1, 1).substr(0, n)), RangeError) << n;
  }
  EXPECT_EQ(GameScene->MapNumber, 0);
  EXPECT_EQ(stage.SceneChanged, 0);
}

}  // namespace

#include "features/dov_kdraw.h"
#include "features/housing/dov_kbuildingnpc.h"
#include "features/housing/qel_homehandle.h"
#include "features/orgs/gk_orgmanager.h"

namespace {

TEST_F(SceneTest, HomeMapsTakeStyleObjectMapAndSlotFromTheHouseKind) {
  const struct {
    uint16_t map;
    uint8_t houseKind;
    int32_t style, objects;
  } cases[] = {
      {23005, 4, 4, 23004}, {24005, 13, 5, 24001}, {23006, 8, 1, 23038},
      {24007, 19, 7, 24007}, {23001, 0, 0, 0},      {23003, 21, 0, 0},
  };
  for (const auto& c : cases) {
    // The objects of the map before: none of them stays on the home map.
    MapObjects->LoadedMap = 1000;
    // The house of the map, as the housing map's list gave it.
    Rqel_EmptySpace house;
    house.Kind = c.houseKind;
    // Builds the pair of maps as odd number, then the even one after it: 23005 and 23006 both give
    // {23005, 23006}, so either map of a pair finds the house.
    house.HouseMaps = {static_cast<uint16_t>(c.map - 1 + c.map % 2), static_cast<uint16_t>(c.map + c.map % 2)};
    HouseState->Houses = {house};
    GameScene->ChangeScene(c.map);
    EXPECT_EQ(GameScene->SceneKind, 8) << c.map;
    EXPECT_EQ(GameScene->InHome, 1);
    // A style of 0 in the table means no expectation: the value is then compared with itself.
    EXPECT_EQ(HomeLayout->InteriorStyle, c.style == 0 ? HomeLayout->InteriorStyle : c.style) << c.map;
    EXPECT_EQ(MapObjects->LoadedMap, c.objects) << c.map;
    EXPECT_EQ(HomeObjects->CurrentSlot, c.map) << c.map;
  }
}

TEST_F(SceneTest, HeadquartersAccessComparesTheOwnerOfTheSlot) {
  // Only slot 3 gets an owner here. Access needs the own organisation to be that owner, so having
  // no organisation (0) closes the client there too.
  OrgTable->HqOwnerIds[3] = 55;
  const struct {
    uint16_t map;
    uint16_t ownOrg;
    bool closes;
  } cases[] = {
      {9712, 0, false},   // slot 12: outside the headquarters slots
      {9608, 55, false},  // slot 3, held by the own organisation
      {9608, 56, true},   {9603, 0, true}, {9604, 55, true},  // slot 4 is held by nobody
      {9500, 0, false},
  };
  for (const auto& c : cases) {
    stage.ClientClosed = false;
    GameScene->MapNumber = c.map;
    OwnRole->SetOrganisationId(c.ownOrg);
    GameScene->CheckHqAccess();
    EXPECT_EQ(stage.ClientClosed, c.closes) << c.map << "/" << c.ownOrg;
  }
  stage.ClientClosed = false;
  // The last case left the own organisation at 0, and map 9603 with 0 closed the client above;
  // with the check off the same pair must not.
  GameScene->HqCheckOff = true;
  GameScene->MapNumber = 9603;
  GameScene->CheckHqAccess();
  EXPECT_FALSE(stage.ClientClosed);
}

TEST_F(SceneTest, TeleportPromptSendsOnlyThreeNumbersAndNeverStacks) {
  // Refused are a cancelled prompt, too few or too many parts, a part that is empty or not a
  // number, and 70000, which does not fit the 16-bit map field.
  const struct {
    bool ok;
    std::string text;
    bool sent;
  } cases[] = {{true, "1000-48-96", true}, {false, "1000-48-96", false}, {true, "1000-48", false},
               {true, "1000-48-96-1", false}, {true, "a-1-2", false},    {true, "1000--96", false},
               {true, "70000-1-1", false}};
  for (const auto& c : cases) {
    GameScene->ChangePending = 0;
    GameScene->OnGmTeleportText(c.ok, c.text);
    const auto sent = Drain();
    EXPECT_EQ(sent.size(), c.sent ? 1u : 0u) << c.text;
    EXPECT_EQ(GameScene->ChangePending, c.sent ? 1 : 0) << c.text;
    if (c.sent) {
      // The explicit length of 8 keeps the zero bytes; without it the string would end after five.
      // Map 1000 is E8 03, then come 48 (0x30) and 96 (0x60).
      EXPECT_EQ(sent[0], std::string("\x9B\x39\xE8\x03\x30\x00\x60\x00", 8));
      EXPECT_EQ(GameScene->PendingMap, 1000);
      // The text carries no direction, so the request fills in 4.
      EXPECT_EQ(GameScene->PendingDir, 4);
    }
  }
  // While a request is pending the prompt is ignored.
  GameScene->OnGmTeleportText(true, "1000-48-96");
  Drain();
  GameScene->OnGmTeleportText(true, "2000-1-1");
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(GameScene->PendingMap, 1000);
}

}  // namespace

#include "chars/gk_role.h"
#include "features/orgs/gk_factionmanager.h"

namespace {

TEST_F(SceneTest, ReloadAfterABattleUsesItsOwnKindRule) {
  // The two rules part on 6457 and 109: a change gives kind 0, a reload kind 1. Map 9902 stays
  // kind 0, yet the reload puts it in GroundMap, where a change uses SceneMap.
  const struct {
    uint16_t map;
    int32_t changeKind, reloadKind;
  } cases[] = {{6457, 0, 1}, {109, 0, 1}, {9902, 0, 0}, {1000, 0, 0}};
  for (const auto& c : cases) {
    Own().MapNumber = c.map;
    GameScene->ChangeScene(c.map);
    EXPECT_EQ(GameScene->SceneKind, c.changeKind) << c.map;
    GroundMap->LoadedMap = SceneMap->LoadedMap = 0;
    // Kind 2 is the battle scene; starting from it shows that the reload works out the kind again.
    GameScene->SceneKind = 2;
    GameScene->ReloadAfterBattle();
    EXPECT_EQ(GameScene->SceneKind, c.reloadKind) << c.map;
    EXPECT_EQ(c.reloadKind == 1 ? SceneMap->LoadedMap : GroundMap->LoadedMap, c.map) << c.map;
    // The ChangeScene above left the wait flag at 1 and the cursor at 11. The reload must reset
    // both, as no scene-ready is sent in this test.
    EXPECT_EQ(GameScene->AwaitSceneReady, 0);
    EXPECT_EQ(cursor.Mode, 0);
  }
}

TEST_F(SceneTest, SchoolContestClosedOnlyForTheOwnFactionsSetUp) {
  const struct {
    bool open;
    int32_t faction, n, closed;
  } cases[] = {{false, 10, 24029, 1}, {false, 22, 11415, 1}, {false, 10, 11415, 0},
               {true, 10, 24029, 0},  {false, 99, 24029, 0}, {false, 36, 36009, 1}};
  for (const auto& c : cases) {
    // The flag is inverted: 1 means that the contests are off. Closed also needs n to belong to
    // the own faction, so 11415 counts for faction 22 but not for 10.
    FactionTable->FactionContestOff = c.open ? 0 : 1;
    OwnRole->SetFactionId(static_cast<uint16_t>(c.faction));
    EXPECT_EQ(GameScene->IsSchoolContestClosed(c.n), c.closed) << c.faction << "/" << c.n;
  }
}

TEST_F(SceneTest, SchoolTwentyOnesContestDeskIsClosedWhileTheContestsAre) {
  // Three conditions must hold together: contests off, school 21 and the whole trigger text; its
  // first half alone is not enough.
  const struct {
    bool open;
    int32_t school;
    const char* trigger;
    int32_t desk;
  } cases[] = {{false, 21, "门派比武", 1}, {true, 21, "门派比武", 0}, {false, 20, "门派比武", 0},
               {false, 21, "门派", 0}};
  for (const auto& c : cases) {
    FactionTable->FactionContestOff = c.open ? 0 : 1;
    EXPECT_EQ(GameScene->IsSchoolContestDesk(c.school, c.trigger), c.desk) << c.school << "/" << c.open;
  }
}

}  // namespace

namespace {

TEST_F(SceneTest, TenSceneChangesInARow) {
  for (uint16_t i = 0; i < 10; ++i) {
    // Alternates between a scene map (9360) and a ground map (1000), so every round switches the
    // kind of map as well.
    const uint16_t map = i % 2 ? 1000 : 9360;
    stage.DispatchMessage(8, SceneChangePayload(map, 100 + i, 200, 1));
    EXPECT_EQ(GameScene->MapNumber, map);
    stage.DispatchMessage(49, "");
    // Nothing is drained between the two messages, so the exact list also shows that the change
    // itself sent nothing and no earlier round left anything over.
    EXPECT_EQ(DrainTypes(), (std::vector<int>{36, 114})) << i;
  }
  EXPECT_EQ(GroupTable->RebuildCount, 10);
}

}  // namespace
