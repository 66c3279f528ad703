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
#include "res/hover_slot.h"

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
  // Copies of an NPC: mode 1 adds a copy of the first NPC of that kind
  // standing at (x, y), its new home; mode 2 takes the first copy of that
  // kind placed at (x, y) away. The count of placed copies follows what the
  // roster took and gave back.
  void PlaceCopy(uint16_t kind, int32_t x, int32_t y, uint8_t mode);
  // The first NPC (roster order) of the kind, and of the sub-key unless it
  // is -1; the n-th of the kind (from 1); the first of the kind placed at
  // (x, y). -1 when none.
  int32_t IndexOfKind(int32_t kind, int32_t subKey) const;
  int32_t IndexOfNthKind(int32_t kind, int32_t n) const;
  int32_t IndexOfKindAt(int32_t kind, int32_t x, int32_t y) const;
  // The flag NPCs (kind 41288) that show who holds a place: sub-keys 38, 39
  // and 36 for places 1..3, 37 for the ranking union.
  void SetFlagPicture(int32_t subKey, uint16_t picture);
  void SetUnionFlagPicture(int32_t subKey, uint16_t picture, bool keep);
  void ShowPlaceFlags();
  // The three statues (NPCs 38, 39, 36 of the flag kind) by figure bytes:
  // 1 and 2 the two champion figures, any other the vacant one.
  void SetStatueFigures(uint8_t first, uint8_t second, uint8_t third);
  void ShowUnionFlag();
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
// Whether a map point lies in the view rectangle the NPCs and creatures are
// collected from (left and top inclusive); never on other scene kinds.
bool InCollectRect(int32_t vx, int32_t vy, int32_t x, int32_t y);
// One timed straight walk of an NPC or creature: the point reached after
// elapsed ms at the speed, from start toward target (an odd x + y moves x
// one further; the target is never passed). Zero: start and target are one
// point; TooFar: more than 3000 pixels apart on an axis.
enum class WalkStep { Zero, TooFar, Moved };
WalkStep TimedWalk(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY, int32_t speed,
                   uint32_t elapsed, int32_t& nx, int32_t& ny);
// A stroll target around home within r on each axis from two rolls below
// 2r: 16-bit, nothing below 0, x + y even.
void StrollPoint(int32_t homeX, int32_t homeY, int32_t r, uint32_t rollX, uint32_t rollY, int32_t& x, int32_t& y);
// The option that shows every name on the map is on.
bool AllNamesShown();
// The object of the slots under the mouse this frame, or null.
template <typename T>
T* HoveredIn(const std::vector<std::unique_ptr<T>>& slots, int32_t count) {
  if (GameHover.hovered == nullptr) return nullptr;
  for (int32_t i = 0; i < count; ++i) {
    T* o = slots[static_cast<size_t>(i)].get();
    if (GameHover.hovered == static_cast<void*>(static_cast<HoverObject*>(o))) return o;
  }
  return nullptr;
}
}  // namespace npcworld
