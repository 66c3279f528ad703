// The item NPCs placed on the map (2500 slots).
#pragma once

#include <cstdint>
#include <array>
#include <cstddef>
#include <set>
#include <utility>
#include <vector>

class TMir_ItemNpcManager {
 public:
  static constexpr size_t Slots = 2500;
  std::vector<int32_t> Npcs;
  // Set while the stall pictures are loaded, that is while stalls stand on
  // the map: their goods on the ground then survive a new item list.
  uint8_t StallPicsLoaded = 0;
  // The three blocking modes of the world objects (any of them on makes the
  // cells the objects stand on blocked for the own character's ground
  // walks) and those cells (ground-map cells of 16 pixels). The objects'
  // own placing fills them (later wave: the world objects).
  std::array<uint8_t, 3> BlockingModes{};
  std::set<std::pair<int32_t, int32_t>> BlockedCells;
  bool BlockingOn() const { return BlockingModes[0] != 0 || BlockingModes[1] != 0 || BlockingModes[2] != 0; }
  bool IsBlockedAt(int32_t column, int32_t row) const { return BlockedCells.count({column, row}) != 0; }
  // The kinds of world object the own character has set up (a campfire 4,
  // a sand castle 6), and the placing of a new one at a map point that the
  // cursor starts (kept until the objects' placing grows here).
  std::set<int32_t> OwnKinds;
  struct Placing {
    int32_t Kind = 0, X = 0, Y = 0;
  };
  std::vector<Placing> Placings;
  bool OwnsKind(int32_t kind) const { return OwnKinds.count(kind) != 0; }
  void StartPlacing(int32_t kind, int32_t x, int32_t y) { Placings.push_back({kind, x, y}); }
  // Frees all item NPCs and resets their pictures.
  void FreeAll() { Npcs.clear(); }
  // FreeAll, then frees the manager itself and clears ItemNpcs.
  static void FreeManager();
};

extern TMir_ItemNpcManager* ItemNpcs;
