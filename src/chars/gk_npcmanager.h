// The NPCs of the current map.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>
#include <deque>

#include "chars/gk_npc.h"

class Tgk_NPCManager {
 public:
  // The map whose NPCs were loaded last (0 none).
  int32_t LoadedMap = 0;
  // The NPCs on the map; a deque keeps references valid as NPCs are added.
  std::deque<Tgk_NPC> Npcs;
  void Clear() {
    LoadedMap = 0;
    Npcs.clear();
  }
  void LoadMapNpcs(int32_t map) { LoadedMap = map; }
  // The world clock's hour changed; the timed NPCs of the map are due.
  int32_t Hour = -1;
  int32_t TimedRefreshes = 0;
  void OnHourChanged(int32_t hour) { Hour = hour; }
  void RefreshTimedNpcs() { ++TimedRefreshes; }
  // Makes the NPC of entry n of the map events' NPC list.
  void AddFromEventList(int32_t entry);
  // The first NPC with the number; null when the map has none.
  Tgk_NPC* FindByNumber(int32_t number);
  // Adds the shown NPCs near the view to the map view's draw list (least
  // form: none until NPCs draw).
  void CollectForDrawing(int32_t, int32_t) {}
};

// The map's NPCs; created by the world set-up.
extern Tgk_NPCManager* NpcList;
