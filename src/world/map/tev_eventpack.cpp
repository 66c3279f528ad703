#include "world/map/tev_eventpack.h"

#include "chars/gk_npc.h"

void TTev_EventPack::ObjectBattleDone(const Tgk_NPC* npc) {
  if (npc != nullptr) ObjectBattlesOver.push_back(npc->Number);
}
