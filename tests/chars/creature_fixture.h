// The map's creatures over the NPC world: an event pack with one event and
// effect 14, two creature objects (6 at 10,10 and 7 at 12,10) loaded into
// the creature list, the own character far away and the queues drained.
#pragma once

#include <cstdint>
#include <string>

#include "chars/gk_huntermanager.h"
#include "chars/npc_fixture.h"

class CreatureWorldTest : public NpcWorldTest {
 protected:
  CreatureWorldTest() {
    databuilder::EventPackSpec pack;
    pack.Events = {Event({}, {0})};
    pack.Effects = {Effect(14, 1)};
    Load({Object(6, MapCreatureObject, 10, 10, {0}), Object(7, MapCreatureObject, 12, 10, {0})}, pack);
    CreatureList->LoadMap();
    Own().SetPosition(2000, 2000);
    Drain();
  }
  Tgk_Hunter& Creature(int32_t slot) { return *CreatureList->GetByIndex(slot); }
  // The log lines of events the creature of the object index set off.
  int HappenLines(int32_t objectIndex) {
    int n = 0;
    const std::string line = "TTev_EventPack.Happen(objType = 3, ObjID=" + std::to_string(objectIndex) + ")";
    for (const auto& l : LogLines())
      if (l.find(line) != std::string::npos) ++n;
    return n;
  }
};
