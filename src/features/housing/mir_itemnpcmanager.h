// The item NPCs placed on the map (2500 slots).
#pragma once

#include <cstdint>
#include <array>
#include <cstddef>
#include <set>
#include <string>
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
  // The objects the server places on the map, by (object id, kind): kind 1
  // a campfire, 3 the wish tree, 6 a sand castle. A campfire keeps a level
  // (0 is stored as 255) and a state (0, 1, 2 draw phases 2, 3, 1).
  struct WorldObject {
    int32_t Id = 0;
    uint8_t Kind = 0;
    int32_t X = 0, Y = 0;
    uint8_t Level = 0, State = 0;
    uint16_t Look = 0;
  };
  std::vector<WorldObject> Objects;
  // The pictures of a kind are loaded once, before its first object.
  std::array<uint8_t, 8> KindPicturesLoaded{};
  void LoadKindPictures(uint8_t kind);
  WorldObject* FindObject(int32_t id, uint8_t kind);
  // False (nothing added) when the object is there already or the map holds
  // Slots objects.
  bool AddObject(const WorldObject& object);
  void RemoveObject(int32_t id, uint8_t kind);
  void SetObjectState(int32_t id, uint8_t kind, uint8_t state);
  static uint8_t DrawPhaseOf(uint8_t state) { return state == 0 ? 2 : state == 1 ? 3 : state == 2 ? 1 : 0; }
  // The wish tree (u16 object id, x, y, look) and a player's wish on it
  // (i32 player id, the text, drawn without markup).
  void AddWishTree(const std::string& data);
  struct Wish {
    int32_t PlayerId = 0;
    std::string Text;
  };
  Wish ShownWish;
  void ShowWish(const std::string& data);
  // The sand-castle contest's sub-codes 90..95 with their data, kept for
  // the castles' own drawing.
  uint8_t LastSandCastleSub = 0;
  std::string SandCastleData;
  void HandleSandCastleMessage(uint8_t sub, const std::string& data);
  // Frees all item NPCs and resets their pictures.
  void FreeAll() {
    Npcs.clear();
    Objects.clear();
  }
  // FreeAll, then frees the manager itself and clears ItemNpcs.
  static void FreeManager();
};

extern TMir_ItemNpcManager* ItemNpcs;
