// The item NPCs placed on the map (2500 slots).
#pragma once

#include <cstdint>
#include <array>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "features/housing/mir_itemnpc.h"
#include "res/gk_memsur.h"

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
  // ---- the placed world objects ----
  // The objects the server places on the map (TMir_ItemNpc), by (object
  // id, kind): kind 1 a campfire, 3 the wish tree, 6 a sand castle, 21 a
  // resource area, 22 a stall sign. Each lives in its own allocation, so
  // the object under the mouse stays where it is while others come and go.
  static constexpr int32_t ResourceAreaKind = 21;
  static constexpr int32_t StallSignKind = 22;
  std::vector<std::unique_ptr<TMir_ItemNpc>> Objects;
  // The kinds whose pictures are loaded (LoadKindPictures loads them once,
  // before the kind's first object).
  std::set<int32_t> LoadedKinds;
  void LoadKindPictures(int32_t kind);
  bool KindPicturesLoaded(int32_t kind) const { return LoadedKinds.count(kind) != 0; }
  // The campfire pictures of pic\ItemNpc1.mrg: the fires "bfire",
  // "mfire", "sfire" (0..2) and the food "gempty", "gother", "gfish",
  // "gchick", "gpig" (3..7); null when missing.
  static constexpr size_t CampfirePictureCount = 8;
  std::array<std::unique_ptr<Tgk_Mem8bit>, CampfirePictureCount> CampfirePictures;
  const Tgk_Mem8bit* CampfirePicture(size_t index) const {
    return index < CampfirePictureCount ? CampfirePictures[index].get() : nullptr;
  }
  TMir_ItemNpc* FindObject(int32_t id, int32_t kind);
  // Index of the object with that id and kind, -1 when absent.
  int32_t IndexOfId(int32_t id, int32_t kind) const;
  TMir_ItemNpc* FindArea(uint16_t area);
  // False (nothing added) when the object is there already or the map holds
  // Slots objects. A campfire takes the light kind of its fire size.
  bool AddObject(const TMir_ItemNpc& object);
  void RemoveObject(int32_t id, int32_t kind);
  // A campfire's fire size; its light becomes 3 for size 1, else 1.
  void SetObjectState(int32_t id, int32_t kind, uint8_t state);
  // Once a frame: the objects animate; food held over no world object is
  // no longer over a campfire; a grill whose campfire went is closed.
  void Update(uint32_t now);
  // The drawn kinds' objects whose foot point lies in the view (widened by
  // 150 pixels, 90 below) join the map view's draw list.
  void CollectForDrawing(int32_t viewLeft, int32_t viewTop);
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
  // The second stall set's shared sign values: the last sign's name colour,
  // its call-out sentences (up to 50 characters each) and their count, and
  // its title.
  uint16_t SignColour = 0;
  uint8_t SentenceCount = 0;
  std::array<std::string, 5> Sentences{};
  std::string SignTitle;
  // A stall sign for the character at (x, y): the first 10 goods (3 bytes
  // each: look byte, u16 item id) lie on the ground around the stall, owned
  // by the character, and the sign stands at (x + 60, y); a character on
  // the map gets the stall-holder mark. AddStallSign2 lays the goods by the
  // second set's offsets and lets the character show the shared sentences.
  void AddStallSign(int32_t id, int32_t y, const std::string& goods, uint8_t state, uint8_t style, int32_t x);
  void AddStallSign2(int32_t id, int32_t y, const std::string& goods, uint8_t state, uint8_t style, int32_t x);
  // Removes the character's sign, the goods it owns and its stall-holder
  // mark; for the own character the control bar's stall is closed.
  void RemoveStallSign(int32_t id);
  // 13-byte records: u16 resource item, i32 owner, u16 area, u16 x, u16 y,
  // byte action (1 add, 2 remove).
  void HandleResourceAreas(const std::string& data);
  // Frees all item NPCs and resets their pictures.
  void FreeAll() {
    Npcs.clear();
    Objects.clear();
    LoadedKinds.clear();
    for (auto& picture : CampfirePictures) picture.reset();
    StallPicsLoaded = 0;
  }
  // FreeAll, then frees the manager itself and clears ItemNpcs.
  static void FreeManager();
};

extern TMir_ItemNpcManager* ItemNpcs;
