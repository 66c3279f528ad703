// The map-character services with everything they read: the request sender
// on an unconnected link (for the reports they send), the rosters, a scene
// controller for the scene kind, a ground map, a scene map and the map view.
#pragma once

#include <gtest/gtest.h>

#include "chars/gk_man.h"
#include "chars/gk_player.h"
#include "ground_map.h"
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
    OpenGround();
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
  // An open ground map of 270 x 200 tiles (12960 x 9600 pixels).
  void OpenGround() {
    const std::vector<uint8_t> b = databuilder::GroundMapBytes(databuilder::GroundMapSpec(270, 200));
    ASSERT_TRUE(ground.ReadMapBytes(b.data(), b.size()));
  }
  // Blocks a 16-pixel walk cell of the ground map.
  void BlockCell(int32_t column, int32_t row) { ground.SetWalkBit(column * 16, row * 16, true); }
  void At(uint32_t tick) { FrameNow = tick; }

  uint32_t savedNow = 0;
  Tgk_PlayerManager players;
  Tgk_SceneCtrl scene;
  TTev_Draw ground;
  VRN_SceneHandle sceneMap;
  Tgk_MapCtrl view;
};
