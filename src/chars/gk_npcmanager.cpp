#include "chars/gk_npcmanager.h"

#include "world/map/tev_eventpack.h"

Tgk_NPCManager* NpcList = nullptr;

void Tgk_NPCManager::AddFromEventList(int32_t entry) {
  if (MapEvents == nullptr || entry < 0 || entry >= MapEvents->NpcCount ||
      entry >= static_cast<int32_t>(MapEvents->NpcEntries.size()))
    return;
  const EventNpcEntry& e = MapEvents->NpcEntries[static_cast<size_t>(entry)];
  Tgk_NPC& npc = Npcs.emplace_back();
  npc.Number = e.Id;
  npc.X = e.X * MapEvents->CellSize();
  npc.Y = e.Y * MapEvents->CellSize();
}

Tgk_NPC* Tgk_NPCManager::FindByNumber(int32_t number) {
  for (Tgk_NPC& n : Npcs)
    if (n.Number == number) return &n;
  return nullptr;
}
