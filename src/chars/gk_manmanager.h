// The roster of every character on the current map: 2800 slots, slot 0 the
// own character. Scans run only to the high-water count. The roster carries
// the own character across a scene change, steps every character once a
// frame and puts the visible ones with their followers into the map view's
// draw list.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chars/gk_man.h"

class Tgk_ManManager {
 public:
  static constexpr int32_t Capacity = 2800;
  static constexpr int32_t NearbyIdLimit = 250;

  Tgk_ManManager();
  ~Tgk_ManManager();
  Tgk_ManManager(const Tgk_ManManager&) = delete;
  Tgk_ManManager& operator=(const Tgk_ManManager&) = delete;

  // ---- carried across a scene change -----------------------------------------------
  int32_t CarriedSpeed = 0;  // 0 = nothing saved
  int32_t CarriedTimedKind = 0;
  uint32_t CarriedTimedStart = 0;
  uint32_t CarriedTimedDuration = 0;
  int32_t CarriedCartKind = 0;
  struct MoveEffectRecord {
    int32_t OffsetX = 0, OffsetY = 0;
    uint8_t Kind = 0;
    uint8_t On = 0;
    int32_t EffectId = 0;
    uint32_t Start = 0, Duration = 0;
  };
  MoveEffectRecord CarriedMoveEffect;
  int32_t CarriedEscort = 0;
  int32_t CarriedPetKind = 0;
  std::string CarriedPetName;
  // Also carried: the party membership the scene-ready step reads, the
  // ship, the sea position and the companion.
  int32_t CarriedPartyId = 0, CarriedLeaderId = 0;
  uint8_t CarriedPartyLeader = 0, CarriedAboard = 0;
  int32_t CarriedShipId = 0, CarriedSeaX = 0, CarriedSeaY = 0, CarriedCompanionId = 0;

  // Path following: -1 idle, 1 or more the index of the next leg.
  int32_t PathState = 0;
  int32_t PathTargetX = 0, PathTargetY = 0;
  int32_t PathOriginColumn = 0, PathOriginRow = 0;

  // The mount announced for the own character before a scene change, put on
  // again by RestoreOwnMan.
  struct HorseRecord {
    bool Kept = false;  // pending
    uint8_t Kind = 0;
    std::string Name;  // at most 10 bytes of GBK text
    uint16_t Value16 = 0;
    int32_t Value32 = 0;
    uint8_t MountByte = 0;  // the own role's riding byte
    uint8_t Riding = 0;     // the own character's riding byte
  };
  HorseRecord HorseKept;
  // Copies the own character's mount into HorseKept (name cut to 10 bytes,
  // never inside a double-byte character); roleRiding is the own role's byte.
  void KeepHorse(uint8_t roleRiding);

  // Animation counters of the shared marks, with their last-change ticks.
  int32_t SixStep = 0, FourStep = 0, RankingCounter = 1;
  std::array<int32_t, 3> TitleCounters{5, 5, 5};
  uint32_t SixStepTick = 0, FourStepTick = 0, RankingTick = 0;
  std::array<uint32_t, 3> TitleTicks{};
  int32_t HitEffectVariant = 0;
  uint8_t JumpMode = 0;
  uint8_t JumpRange = 0;

  // The own character (slot 0), null while a scene change has cleared the
  // roster.
  Tgk_Man* OwnMan = nullptr;
  // The own character, or a blank stand-in (id 0, map 0) while there is
  // none, so that readers between the clear and the restore see nobody.
  Tgk_Man& OwnCharacter();
  const Tgk_Man& OwnCharacter() const;
  // The own character's id: slot 0's, else the own role's.
  int32_t OwnId() const;

  // ---- slots ------------------------------------------------------------------------
  // The slot of the id, creating the character in the first free slot when
  // absent; -1 when every slot is in use.
  int AddMan(int32_t id);
  void RemoveMan(int32_t id);
  int IndexOfId(int32_t id) const;
  // Null outside 0..high-water count - 1 and for a free slot.
  Tgk_Man* GetByIndex(int index) const;
  Tgk_Man* GetById(int32_t id) const { return GetByIndex(IndexOfId(id)); }
  // The high-water count: one more than the highest slot in use.
  int Count() const { return highWater_; }
  int LiveCount() const { return liveCount_; }
  // The own character's facing while it walks, else -1.
  int32_t GetOwnWalkDirection() const;

  // ---- scene change -------------------------------------------------------------------
  // Keeps the own character's carried state, then frees every character.
  void SaveOwnAndClear();
  // Adds the own character again into slot 0 at (x, y) with what was kept.
  void RestoreOwnMan(int32_t x, int32_t y);

  // ---- per frame ----------------------------------------------------------------------
  void Update();
  // Puts the visible characters and their followers into the map view's
  // draw list; (vx, vy) is the view origin.
  void CollectForDrawing(int32_t vx, int32_t vy);
  // The walk of the own character to (x, y) on a ground map, a scene map,
  // or a headquarters or home map: it walks there straight (a path around
  // obstacles is the map's finder's to add).
  void WalkToGroundMap(int32_t x, int32_t y);
  void WalkToSceneMap(int32_t x, int32_t y);
  void WalkToLayoutMap(int32_t x, int32_t y);
  // Whether the own character can walk to the character with the id: both
  // on the map, on the same map number, at most 43 x 32 walk cells apart.
  bool CanReachMan(int32_t id);
  // The passengers of the own vehicle and the crew of the own ship for the
  // vehicle and deck views (least forms: none yet).
  void CollectVehiclePassengers(int32_t, int32_t) {}
  void CollectShipCrew(int32_t, int32_t) {}
  // The ids of up to 250 other characters near the own one.
  void CollectNearbyIds(std::vector<int32_t>& ids) const;

  // ---- marks ---------------------------------------------------------------------------
  // How long the mark effect shows.
  static constexpr uint32_t TimedEffectMs = 15000;
  // The mark picture "199" over the character with the id for TimedEffectMs
  // from now; nothing when the character is not on the map.
  void StartTimedEffect(int32_t id, uint32_t now);
  void EndTimedEffect(int32_t id);
  // The circling flight of the character has ended.
  void EndCircling(int32_t id);

  // ---- names ---------------------------------------------------------------------------
  static std::string GetFactionName(int32_t factionId);
  static std::string GetOrgName(int32_t orgId);
  void RefreshFactionNames();
  void RefreshOrgNames();
  // Blank and unusable characters replaced by their two-character
  // substitutes (a space by "$", a zero byte by "!"); empty for a cut pair.
  static std::string CleanName(const std::string& text);

 private:
  std::array<std::unique_ptr<Tgk_Man>, Capacity> slots_;
  int liveCount_ = 0;
  int highWater_ = 0;
  // What OwnCharacter() answers while there is no own character.
  std::unique_ptr<Tgk_Man> standIn_;
  void FreeSlot(int index);
};

// The roster of the current map; null outside the game.
extern Tgk_ManManager* MapCharacters;
