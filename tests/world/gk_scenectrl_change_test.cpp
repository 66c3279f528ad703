#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/gk_huntermanager.h"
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
    GroundMap->LoadedMap = SceneMap->LoadedMap = MapObjects->LoadedMap = NpcList->LoadedMap = 0;
    GameScene->ChangeScene(c.map);
    EXPECT_EQ(GameScene->SceneKind, c.kind) << c.map;
    EXPECT_EQ(GameScene->MapNumber, c.map);
    EXPECT_EQ(GroundMap->LoadedMap, c.groundLoaded) << c.map;
    EXPECT_EQ(SceneMap->LoadedMap, c.sceneLoaded) << c.map;
    EXPECT_EQ(MapObjects->LoadedMap, c.objectsLoaded) << c.map;
    EXPECT_EQ(NpcList->LoadedMap, c.npcsLoaded) << c.map;
    EXPECT_EQ(GameScene->AwaitSceneReady, 1);
    EXPECT_EQ(cursor.Mode, 11);
  }
  EXPECT_EQ(GameScene->LastTargetMap, 6457u);
}

TEST_F(SceneTest, ArrivalOnABlockedCellMovesTheOwnCharacterAndTellsTheServer) {
  const struct {
    bool blocked;
    std::vector<int> sent;
    int32_t x, y;
  } cases[] = {
      {false, {}, 160, 320},
      {true, {18, 7}, 480, 96},
  };
  for (const auto& c : cases) {
    Own().SetPosition(160, 320);
    Own().Direction = 2;
    GroundMap->BlockedCells.clear();
    if (c.blocked) GroundMap->BlockedCells.insert({10, 20});
    GroundMap->ArrivalX = 480;
    GroundMap->ArrivalY = 96;
    sender.ResetLastTarget();
    GameScene->ChangeScene(1000);
    const auto sent = Drain();
    std::vector<int> types;
    for (const auto& m : sent) types.push_back(static_cast<uint8_t>(m[0]));
    EXPECT_EQ(types, c.sent) << c.blocked;
    if (c.blocked) {
      EXPECT_EQ(sent[0], std::string("\x12\x03", 2));
      EXPECT_EQ(sent[1][1], 1);
      EXPECT_EQ(sent[1].substr(2, 4), std::string("\xE0\x01\x60\x00", 4));
      EXPECT_EQ(static_cast<uint8_t>(sent[1][6]), 2);
    }
    EXPECT_EQ(Own().X, c.x);
    EXPECT_EQ(Own().Y, c.y);
  }
}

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
    GameScene->AwaitSceneReady = 0;
    for (int i = 0; i < 25000 / 20; ++i) Frame(20);
    for (const auto& m : Drain()) EXPECT_NE(static_cast<uint8_t>(m[0]), c.type);
  }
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
  EXPECT_EQ(Drain(), (std::vector<std::string>{std::string("\x24\x05\x01", 3), std::string("\x72", 1)}));
  // A second scene-ready without a pending change changes nothing.
  stage.DispatchMessage(49, "");
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(GroupTable->RebuildCount, 1);
}

TEST_F(SceneTest, TwoSceneChangesBeforeTheReadyMessageRebuildTheGroupsOnce) {
  stage.DispatchMessage(8, SceneChangePayload(1000, 160, 320, 3));
  stage.DispatchMessage(8, SceneChangePayload(2000, 100, 100, 1));
  EXPECT_EQ(GroupTable->ClearCount, 2);
  EXPECT_EQ(GroupTable->RebuildCount, 0);
  stage.DispatchMessage(49, "");
  EXPECT_EQ(GroupTable->RebuildCount, 1);
  EXPECT_EQ(GameScene->MapNumber, 2000);
}

TEST_F(SceneTest, AMissingReadyMessageIsTakenAsComeAfterTwentySeconds) {
  stage.DispatchMessage(8, SceneChangePayload(1000, 160, 320, 3));
  Drain();
  Frame(20000);
  EXPECT_EQ(GameScene->AwaitSceneReady, 1);
  Frame(20);
  EXPECT_EQ(GameScene->AwaitSceneReady, 0);
  EXPECT_EQ(DrainTypes(), (std::vector<int>{36, 114}));
}

TEST_F(SceneTest, ShortSceneChangeIsRefusedBeforeAnyChange) {
  for (size_t n = 0; n < 7; ++n) {
    EXPECT_THROW(stage.HandleSceneChange(SceneChangePayload(1000, 1, 1, 1).substr(0, n)), RangeError) << n;
  }
  EXPECT_EQ(GameScene->MapNumber, 0);
  EXPECT_EQ(stage.SceneChanged, 0);
}

}  // namespace
