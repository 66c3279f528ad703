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
#include <utility>
#include <vector>

#include "chars/gk_man.h"
#include "res/gk_memsur.h"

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
  int32_t CarriedPartyId = 0, CarriedGroupTargetId = 0;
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
  // The timed-overlay kinds 1..7 (frames side by side for layout 1, else
  // stacked; a negative frame time advances every call) and the head-mark
  // pictures (32 x 32 frames side by side) with their common frame.
  struct OverlayKind {
    std::unique_ptr<Tgk_Mem8bit> Picture;
    uint8_t FrameCount = 0;
    uint8_t Layout = 0;
    int32_t Width = 0, Height = 0;
    int32_t FrameTime = 0;
  };
  std::array<OverlayKind, 7> OverlayKinds;
  std::vector<std::unique_ptr<Tgk_Mem8bit>> HeadMarkPictures;
  int32_t HeadMarkFrame = 0;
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
  // What replaces the collection while the own role rides a carriage or
  // ferry (its passengers) or is on board its ship (the crew on deck).
  void CollectVehiclePassengers(int32_t vx, int32_t vy);
  void CollectShipCrew(int32_t vx, int32_t vy);
  // The ids of up to limit (250 unless a caller asks for more) other
  // characters near the own one.
  void CollectNearbyIds(std::vector<int32_t>& ids, int32_t limit = NearbyIdLimit) const;

  // ---- shared pictures -------------------------------------------------------------------
  // The 8-bit pictures the character drawing shares, each loaded from its
  // archive under the data folder when first needed; null when missing.
  enum class SharedPic : int32_t {
    King, Kings, Tenth3, Tenth6, Tenth2, Tenth5, Tenth1, Tenth4,
    KongFu076, KongFu029, KongFu086, KongFu3_217, KongFu3_187, KongFu3_184, KongFu3_199,
    Year9201, Year9202, Heart2, Heart1,
    // The title-grade marks of grades 4..10 with 187 and 184 above.
    KongFu3_195, KongFu3_185, KongFu3_169, KongFu3_176, KongFu3_207,
    // The two effect rings the battle draws over a person.
    KongFu3_218, KongFu3_238, Count
  };
  const Tgk_Mem8bit* SharedPicture(SharedPic which);
  // The interface picture ids of the eight status icons ("fgt001",
  // "anm001", "anm014", "anm008", "anm012", "anm021", "seaf68", "anm022")
  // and of "org1st" (index 8); -1 when missing.
  int32_t InterfacePicId(int32_t index);
  // The 16 x 16 highlight of the jump range (all pixels 0x0208).
  const Tgk_PlainPic& JumpHighlight();

  // ---- drawing ----------------------------------------------------------------------------
  // The label of the character under the mouse, when not every name shows.
  void DrawHoveredLabel();

  // ---- timed effects, circling, jump --------------------------------------------------------
  // How long the mark effect shows.
  static constexpr uint32_t TimedEffectMs = 15000;
  void StartHitEffectA(int index);
  void StartHitEffectB(int index);
  // The mark effect over the character with the id when it is on the map.
  void StartMarkEffect(int32_t id);
  void ClearMarkEffect(int index);
  // The circling flight of the character with the id ends at once.
  void EndCircling(int32_t id);
  // Puts one character on its ring around (x - 30, y).
  void StartCircle(int index);
  // Puts the two characters on one ring (the couple request accepted).
  void PairCircle(int32_t a, int32_t b);
  // Lands the pair, or ends the circling of both at once when not both circle.
  void EndCouple(int32_t a, int32_t b);
  // The ring of radius 30 around the centre; false (nothing stored) when a
  // point falls outside 0..65535.
  bool SetRingPoints(int index, int32_t cx, int32_t cy);
  // The range from the own light-foot art, 0 with the notice "轻功等级不足".
  int32_t JumpRangeFromArt();
  // The jump range value of an art class and level.
  static int32_t JumpValue(int32_t artClass, int32_t level);
  // Highlights the cells the own character can jump to.
  void DrawJumpRange(int32_t vx, int32_t vy);
  // Sends the jump request when the target is in range.
  void JumpTo(int32_t x, int32_t y);

  // ---- reach tests and path following --------------------------------------------------------
  bool CanReachMan(int32_t id);
  bool CanReachManObject(const Tgk_Man& man);
  void ClickWalkGroundMap(int32_t x, int32_t y);
  void ClickWalkSceneMap(int32_t x, int32_t y);
  void ClickWalkOnDeck(int32_t x, int32_t y);
  void ClickWalkLayoutMap(int32_t x, int32_t y);
  void WalkToGroundMap(int32_t x, int32_t y);
  void WalkToSceneMap(int32_t x, int32_t y);
  void WalkToLayoutMap(int32_t x, int32_t y) { ClickWalkLayoutMap(x, y); }
  // The next leg of a path once the own character stands (end of Update).
  void ContinuePath();
  // True while a world object blocks the ground cell.
  static bool IsObjectBlocked(int32_t column, int32_t row);
  // The waypoints of a walk on a headquarters or home map (map pixels).
  std::vector<std::pair<int32_t, int32_t>> LayoutWaypoints;

  // ---- names ---------------------------------------------------------------------------
  static std::string GetFactionName(int32_t factionId);
  static std::string GetOrgName(int32_t orgId);
  void RefreshFactionNames();
  void RefreshOrgNames();
  // Blank and unusable characters replaced by their two-character
  // substitutes (a space by "$", a zero byte by "!"); empty for a cut pair.
  static std::string CleanName(const std::string& text);

 private:
  // One rectangular plan; false when it found nothing to walk.
  enum class PlanKind { ClickGround, ClickScene, ClickDeck, ServerGround, ServerScene };
  void PlanRectangular(PlanKind kind, int32_t x, int32_t y);
  // Walks the own character (or its formation) to a point and requests it.
  void WalkLeg(int32_t x, int32_t y, bool formation, bool layout);
  void DeckOrMapLeg(int32_t x, int32_t y, bool deck, bool formation);
  bool Reach(const Tgk_Man& other, int32_t inset);

  std::array<std::unique_ptr<Tgk_Mem8bit>, static_cast<size_t>(SharedPic::Count)> sharedPics_;
  std::array<bool, static_cast<size_t>(SharedPic::Count)> sharedTried_{};
  std::array<int32_t, 9> interfaceIds_{};
  std::array<bool, 9> interfaceTried_{};
  std::unique_ptr<Tgk_PlainPic> jumpHighlight_;
  std::array<std::unique_ptr<Tgk_Man>, Capacity> slots_;
  int liveCount_ = 0;
  int highWater_ = 0;
  // What OwnCharacter() answers while there is no own character.
  std::unique_ptr<Tgk_Man> standIn_;
  void FreeSlot(int index);
};

// The roster of the current map; null outside the game.
extern Tgk_ManManager* MapCharacters;
