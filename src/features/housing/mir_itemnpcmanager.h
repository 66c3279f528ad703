// The world objects of the current map: campfires, the wish tree, sand
// castles, resource areas and stalls, in 2,500 slots. The handlers that
// announce objects create the list on demand; the map change frees it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/housing/mir_itemnpc.h"
#include "res/gk_memsur.h"

class TMir_ItemNpcManager {
 public:
  static constexpr int32_t Slots = 2500;
  // Kept for the callers that name the stall and area kinds.
  static constexpr uint8_t ResourceAreaKind = TMir_ItemNpc::ResourceArea;
  static constexpr uint8_t StallKind = TMir_ItemNpc::Stall;

  // Each object lives in its own allocation, so the object under the mouse
  // stays where it is while others come and go.
  std::array<std::unique_ptr<TMir_ItemNpc>, Slots> Objects{};
  int32_t LiveCount = 0;
  // One past the highest occupied slot; every scan stops there.
  int32_t HighWater = 0;

  // ---- picture sets, loaded once per list by LoadPictures(kind) ----
  // Campfire: fires "bfire", "mfire", "sfire" (0..2), food "gempty" ..
  // "gpig" (3..7).
  static constexpr size_t CampfirePictureCount = 8;
  std::array<std::unique_ptr<Tgk_Mem8bit>, CampfirePictureCount> CampfirePictures;
  // Wish tree: the tree, lights "TL01".."TL39" (index 1..39), snowmen 4, 5.
  std::unique_ptr<Tgk_Mem8bit> TreePicture;
  std::array<std::unique_ptr<Tgk_Mem8bit>, 40> TreeLights;
  std::array<std::unique_ptr<Tgk_Mem8bit>, 2> Snowmen;
  // Sand castle: "ksand" style 1..3, picture 1..5; the effects "012",
  // "374", "014".
  std::array<std::array<std::unique_ptr<Tgk_Mem8bit>, 5>, 3> CastlePictures;
  std::array<std::unique_ptr<Tgk_Mem8bit>, 3> CastleEffects;
  // Resource areas: ores 1..3, trees 1..6, fish 1..3, seed plots 1..3
  // (index 0 unused).
  std::array<std::unique_ptr<Tgk_Mem8bit>, 4> OrePictures;
  std::array<std::unique_ptr<Tgk_Mem8bit>, 7> TreePictures;
  std::array<std::unique_ptr<Tgk_Mem8bit>, 4> FishPictures;
  std::array<std::unique_ptr<Tgk_Mem8bit>, 4> SeedPictures;
  // Stalls: "Vendor01".."Vendor10" and "goods11".."goods20" by stall kind
  // (index 1..20), the sign "Vendor22".
  std::array<std::unique_ptr<Tgk_Mem8bit>, 21> StallPictures;
  std::unique_ptr<Tgk_Mem8bit> StallSign;
  // One loaded flag per set: campfire, wish tree, castle, area, stall.
  uint8_t CampfireLoaded = 0, TreeLoaded = 0, CastleLoaded = 0, AreaLoaded = 0, StallLoaded = 0;

  // ---- the wish tree's lights ----
  std::vector<std::string> LitLights;
  std::array<uint16_t, 40> LightX{}, LightY{};
  uint8_t ChaseRunning = 0, ChaseDirection = 0;
  // The offsets (dx1, dy1, dx2, dy2) of a resource area's second and third
  // piece; rows 0 and 2 are used.
  std::array<std::array<int16_t, 4>, 6> OffsetTable{};
  // The talk of the next stall AddStallWithTalk makes.
  struct TalkRecord {
    uint8_t TalkCount = 0;
    std::array<std::string, 5> TalkLines{};
    uint8_t TalkIndex = 0;
    uint32_t TalkTick = 0;
    uint16_t TalkColour = 0;
    std::string OwnerName;
  };
  TalkRecord StallTalkRecord;

  bool IsLoaded(uint8_t kind) const;
  void LoadPictures(uint8_t kind);
  // Frees every object and every picture set.
  void Clear();
  int32_t IndexOfId(uint32_t id, uint8_t kind) const;
  TMir_ItemNpc* GetByIndex(int32_t index) const;
  // Creates and places an object in the first free slot; -1 when all are
  // taken.
  int32_t AddObject(uint32_t id, uint8_t kind, int32_t x, int32_t y, uint8_t variant, uint8_t value);
  // A finishing sand castle stays (it removes itself at the end).
  void RemoveObject(uint32_t id, uint8_t kind);
  void UpdateProgress(uint8_t kind, uint32_t id, uint8_t threshold, uint8_t progress);
  void SetCampfireFood(uint32_t id, uint8_t food);
  void SetCampfireFire(uint32_t id, uint8_t size);
  // 184/162: u16 tree id, x, y, seconds since the last wish.
  void AddWishTree(const std::string& payload);
  // 184/163: u32 writer, the wish.
  void AddWish(const std::string& payload);
  // 184/90..95.
  void HandleSandCastleMessage(uint8_t sub, const std::string& payload);
  // 189: 13-byte records u16 item, u32 owner, u16 area, u16 x, u16 y,
  // action 1 add / 2 remove.
  void UpdateResourceAreas(const std::string& payload);
  // The picture number of a resource area's item.
  static uint8_t AreaPictureOfItem(uint16_t item);
  // A stall with its goods (3-byte records: kind byte, u16 item id) laid on
  // the ground around it; AddStallWithTalk gives it StallTalkRecord.
  void AddStallWithGoods(uint32_t owner, int32_t x, int32_t y, uint8_t stallKind, uint8_t value,
                         const std::string& goods);
  void AddStallWithTalk(uint32_t owner, int32_t x, int32_t y, uint8_t stallKind, uint8_t value,
                        const std::string& goods);
  void RemoveStall(uint32_t owner);
  static bool IsRoastable(uint16_t item);
  // An entry of an object picture archive, keyed by colour 0 (null when
  // the archive or the entry is missing); the caller owns it.
  static Tgk_Mem8bit* LoadPicture(const char* archive, const std::string& entry);
  static void RequestRoast(uint32_t campfire, uint16_t item, uint16_t secondKey, uint8_t extra);
  // Whether the map point lies in the footprint of any object (the kind
  // does not narrow the test).
  bool HitsObject(int32_t x, int32_t y, uint8_t kind) const;
  // Whether a resource area blocks the 16-pixel walk cell.
  bool IsBlockedAt(int32_t cellX, int32_t cellY) const;
  // Path searches ask only while an area or stall set is loaded.
  bool BlockingOn() const { return AreaLoaded != 0 || StallLoaded != 0; }
  void QueueForDrawing(int32_t cameraX, int32_t cameraY);
  // Once a frame.
  void Update(uint32_t now);
  // The wish tree's light changes.
  void RandomLights();
  void StepLightChase();
  // Frees the list and clears WorldObjectList.
  static void FreeManager();

  ~TMir_ItemNpcManager() { Clear(); }

 private:
  friend class TMir_ItemNpc;
  void LayStallGoods(uint32_t owner, int32_t x, int32_t y, uint8_t stallKind, const std::string& goods);
  void FreeSlot(int32_t index);
  // Castles that ended their effect during Update's scan, removed after it.
  std::vector<uint32_t> FinishedCastles;
};

extern TMir_ItemNpcManager* WorldObjectList;
