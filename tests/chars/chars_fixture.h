// The map-character services with everything they read: the request sender
// on an unconnected link (for the reports they send), the rosters, a scene
// controller for the scene kind, a ground map, a scene map and the map view.
#pragma once

#include <gtest/gtest.h>

#include "chars/gk_man.h"
#include "chars/gk_player.h"
#include "requests/msg_sender_fixture.h"
#include "res/frame_now.h"
#include "world/gk_scenectrl.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/vrn_scenehandle.h"

class CharsTest : public MsgSenderTest {
 protected:
  static constexpr int32_t kOwnId = 7;

  CharsTest() {
    savedNow = FrameNow;
    FrameNow = 100000;
    PlayerRoster = &players;
    GameScene = &scene;
    GroundMap = &ground;
    SceneMap = &sceneMap;
    MapView = &view;
    scene.SceneKind = 0;
    role.Id = kOwnId;
    roster.AddMan(kOwnId);
  }
  ~CharsTest() override {
    MapView = nullptr;
    SceneMap = nullptr;
    GroundMap = nullptr;
    GameScene = nullptr;
    PlayerRoster = nullptr;
    FrameNow = savedNow;
  }

  Tgk_Man& Own() { return *roster.OwnMan; }
  // A character of the id, added when absent.
  Tgk_Man& Man(int32_t id) { return *roster.GetByIndex(roster.AddMan(id)); }
  // Blocks a 16-pixel walk cell of the ground map.
  void BlockCell(int32_t column, int32_t row) { ground.BlockedCells.insert({column, row}); }
  void At(uint32_t tick) { FrameNow = tick; }

  uint32_t savedNow = 0;
  Tgk_PlayerManager players;
  Tgk_SceneCtrl scene;
  TTev_Draw ground;
  VRN_SceneHandle sceneMap;
  Tgk_MapCtrl view;
};
