#include "chars/gk_npcmanager.h"

Tgk_NPCManager* NpcList = nullptr;

Tgk_NPC* Tgk_NPCManager::FindByNumber(int32_t number) {
  for (Tgk_NPC& n : Npcs)
    if (n.Number == number) return &n;
  return nullptr;
}
