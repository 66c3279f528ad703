// A built world on an open ground map for the map's NPCs and creatures: the
// map events' objects put in from data-builder bytes, a scripted random
// source for strolls, and the own character on the map.
#pragma once

#include <string>
#include <vector>

#include "chars/gk_huntermanager.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npcmanager.h"
#include "ground_map.h"
#include "world/ground/tev_draw.h"
#include "world/map/event_scene_fixture.h"

class NpcWorldTest : public EventSceneTest {
 protected:
  NpcWorldTest() {
    const std::vector<uint8_t> b = databuilder::GroundMapBytes(databuilder::GroundMapSpec(270, 200));
    GroundMap->ReadMapBytes(b.data(), b.size());
    GameScene->SceneKind = 0;
    OnMap(1000);
    NpcList->Random = [](uint32_t below) { return below / 2; };
    CreatureList->Random = [](uint32_t below) { return below / 2; };
  }

  void OnMap(uint16_t map) {
    GameScene->MapNumber = map;
    Own().MapNumber = map;
  }
  void SetHour(int32_t hour, int32_t quarter = 0) {
    GameScene->ClockHour = static_cast<uint8_t>(hour);
    GameScene->ClockEighth = static_cast<uint8_t>(quarter);
  }
  // An NPC of the id at (x, y), shown, as a load leaves it.
  Tgk_NPC& AddNpc(uint16_t id, int32_t x = 480, int32_t y = 480, uint16_t objectIndex = 1) {
    const int32_t slot = NpcList->Add(objectIndex, id, "npc");
    EXPECT_GE(slot, 0) << id;
    Tgk_NPC& n = *NpcList->At(slot);
    n.X = n.HomeX = n.StartX = n.TargetX = x;
    n.Y = n.HomeY = n.StartY = n.TargetY = y;
    n.FrameTick = n.IdleSince = FrameNow;
    n.Shown = 1;
    return n;
  }
  // One scene-free step of the NPCs and creatures.
  void Step(uint32_t ms) {
    FrameNow += ms;
    NpcList->UpdateAll();
    CreatureList->UpdateAll();
  }
};
