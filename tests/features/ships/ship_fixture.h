// A sea map for the ship tests: a fresh ship manager, the own role, a link
// whose queues record what is sent, and the frame clock at a known tick.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_ctrlboat.h"
#include "net/gk_commute.h"
#include "platform/random.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "support/bytes.h"
#include "support/link_queues.h"
#include "ui/form_closing.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

class SeaTest : public ::testing::Test {
 protected:
  static constexpr int32_t kOwnId = 4242;
  SeaTest() {
    FrameNow = 100000;
    RandSeed = 7;
    GameLink = &link;
    GameSender = &sender;
    role.Id = kOwnId;
    OwnRole = &role;
    scene.MapNumber = 9801;
    scene.SceneKind = 0;
    GameScene = &scene;
    MapView = &view;
    SeaShips = new TMir_BoatManager();
  }
  ~SeaTest() override {
    delete SeaShips;
    SeaShips = nullptr;
    CloseHeldForm(ShipPanel);
    MapView = nullptr;
    GameScene = nullptr;
    OwnRole = nullptr;
    GameSender = nullptr;
    GameLink = nullptr;
  }
  std::vector<std::string> Sent() { return DrainQueues(link); }
  // The own ship: the player is its captain and aboard.
  TMir_Boat& OwnShip(uint8_t kind = 3, int32_t x = 1000, int32_t y = 1000) {
    SeaShips->CurrentShip = kOwnId;
    role.ShipOwnerId = kOwnId;
    const int32_t slot = SeaShips->AddShip(kOwnId, kind, "mine", x, y, 100, 100);
    return *SeaShips->ShipAt(slot);
  }
  void Pass(uint32_t ms) { FrameNow += ms; }

  Tgk_Commute link;
  Tgk_MsgSender sender;
  Tgk_Role role;
  Tgk_SceneCtrl scene;
  Tgk_MapCtrl view;
};
