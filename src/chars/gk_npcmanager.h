// The NPCs of the current map (NpcList). The scene change empties the list
// and loads the map's NPCs from the NPC list of the map events; every frame
// the scene update steps them and the map view collects those in view.
// Slots 0..Count-1 hold the NPCs densely: a removal moves the last NPC into
// the freed slot.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "chars/gk_npc.h"

class Tgk_NPCManager {
 public:
  static constexpr int32_t Capacity = 3200;

  Tgk_NPCManager();
  ~Tgk_NPCManager();
  Tgk_NPCManager(const Tgk_NPCManager&) = delete;
  Tgk_NPCManager& operator=(const Tgk_NPCManager&) = delete;

  int32_t Count = 0;
  // NPC copies placed by server messages.
  int32_t CopyCount = 0;
  // The next shout text index, shared by every NPC of the list.
  int32_t ShoutIndex = 0;
  std::vector<std::unique_ptr<Tgk_NPC>> Slots;
  // The NPC ids of the eight event slots of the event maps (index 1..8).
  std::array<int32_t, 9> EventSlots{};
  // While 1 the NPCs 41000..41999 are hidden (the game master's switch).
  uint8_t HideSeries41 = 0;
  // Random numbers below n; a private generator unless a test sets one.
  std::function<uint32_t(uint32_t)> Random;
  uint32_t Roll(uint32_t below);

  Tgk_NPC* At(int32_t slot) const {
    return slot >= 0 && slot < Count ? Slots[static_cast<size_t>(slot)].get() : nullptr;
  }

  void Clear();
  // Creates the NPCs of the current map from the map events' NPC list.
  void LoadMap();
  // Makes the NPC of entry n of the map events' NPC list (a server-placed
  // object): no shouts, stake slot or special cases; then the rules.
  void AddFromEventList(int32_t entry);
  // The new slot, or -1 when refused (excluded id, full list).
  int32_t Add(uint16_t objectIndex, uint16_t npcId, const std::string& name);
  bool IsExcluded(uint16_t npcId) const;
  void Remove(int32_t slot);
  Tgk_NPC* FindByObjectIndex(int32_t objectIndex) const;
  int32_t IdByObjectIndex(int32_t objectIndex) const;
  // The first NPC of that id; null when the map has none.
  Tgk_NPC* FindByNumber(int32_t npcId) const;
  void UpdateAll();
  void CollectForDrawing(int32_t vx, int32_t vy);
  // The label of the NPC under the mouse (the scene's hovered-object label).
  void DrawHoveredLabel();
  void UpdateVisibility();
  // The game master's display command: only under the server-granted
  // game-master mode, and then only for own ids 300..400.
  void ToggleHideSeries41();
  void OnHourChanged(int32_t hour);
  void OnQuarterChanged();

 private:
  void FillFromEntry(Tgk_NPC& npc, const struct EventNpcEntry& e, int32_t scale);
  void ApplyLoadCases(Tgk_NPC& npc);
};

// The map's NPCs; created by the world set-up.
extern Tgk_NPCManager* NpcList;

// What NPCs and creatures read of the world, in one place.
namespace npcworld {
int32_t SceneKind();
// The own character's map number.
int32_t OwnMap();
// The scene controller's map number.
int32_t SceneMap();
int32_t Hour();
int32_t Quarter();
}  // namespace npcworld
