// The map events of the current map's scripted objects.
// Grown in place by its subsystem; what the scene relies on is here.
#pragma once

#include <cstdint>
#include <vector>

class Tgk_NPC;

class TTev_EventPack {
 public:
  // The NPC numbers whose object battles were reported over, in order.
  std::vector<int32_t> ObjectBattlesOver;
  // The battle against a map NPC is over; nothing for no NPC.
  void ObjectBattleDone(const Tgk_NPC* npc);
  // The tick the events last fired and the mark that they just did; the
  // scene clears the mark 3,000 ms later.
  uint32_t FiredTick = 0;
  uint8_t JustFired = 0;
};
