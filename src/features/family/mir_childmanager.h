// The children on the current map (ChildTable): one TMir_ChildMan per child
// in up to 2800 slots, the link to the own child, and the own child's private
// state (its record, carried items, journey and planned path). A child
// follows its parent: the parent's walks, leaps, deck walks and speed changes
// reach it through the operations below. A travelling child walks route
// lines and city walks of KidRoutes by time, and the own child reports its
// legs to the server.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/family/child_route.h"
#include "features/family/mir_kidmanager.h"
#include "res/hover_slot.h"

class Tgk_Mem8bit;

// One child on the map. Walks are by time: start point, target, start tick
// and speed (speed / 2000 units a ms), never integrated. The mouse can lie
// over a child on the map like over any other map figure.
struct TMir_ChildMan : HoverObject {
  int32_t Id = 0;
  // Child state: 0 follows its parent, 1..4 works, 5/6 travels, 7 skill
  // state. Only a child in state 0 follows.
  uint8_t State = 0;
  uint8_t Visible = 1;
  int32_t X = 0;
  int32_t Y = 0;
  uint16_t Map = 0;
  int32_t TargetX = 0;
  int32_t TargetY = 0;
  int32_t StartX = 0;
  int32_t StartY = 0;
  uint32_t StartTick = 0;
  int32_t Speed = 260;
  uint32_t FrameInterval = 100;
  uint32_t AnimTick = 0;
  // The state effect its parent's effect message gives it.
  uint8_t EffectShown = 0;
  uint16_t EffectCode = 0;
  // 0 stand, 1 walk, 4 leap.
  uint8_t Action = 0;
  uint8_t Direction = 4;
  uint8_t Frame = 0;
  uint8_t FrameCount = 8;
  uint16_t Duration = 100;
  std::string Name;
  uint8_t Face = 0;
  // Bit 7: a girl.
  uint8_t Look = 0;
  // The three worn pieces shown on the figure (categories 1, 3, 6).
  struct WornPiece {
    int16_t ItemId = 0;
    int16_t SecondKey = 0;
    uint8_t Extra = 0;
  };
  std::array<WornPiece, 3> Worn{};
  uint8_t Transformed = 0;
  uint16_t TransformSprite = 0;
  int32_t DeckX = 0;
  int32_t DeckY = 0;
  float LeapOriginX = 0, LeapOriginY = 0, LeapOriginZ = 0;
  float LeapVelocityX = 0, LeapVelocityY = 0, LeapVelocityZ = 0;
  int32_t LeapDuration = 0;
  // The line walked and the index of the point reached on it or on the city
  // list (255: before point 0); the city list row (255: a route line).
  RouteLineRecord Route{};
  uint8_t RoutePoint = 0;
  uint8_t CityRow = 255;
  uint32_t HeartbeatTick = 0;
  int32_t RideId = 0;
  int32_t Aboard = 0;
  // Whirl: flag 2 while running, step 0..23, alpha (255 finished), mode 1
  // appear and set off, 2 appear in place, 3 vanish.
  uint8_t WhirlFlags = 0;
  uint8_t WhirlStep = 0;
  uint8_t WhirlAlpha = 255;
  uint8_t WhirlInterval = 100;
  uint8_t WhirlMode = 0;
  uint32_t SpinTick = 0;
  uint32_t StepTick = 0;
  // The work icon's animation.
  uint32_t IconTick = 0;
  int32_t IconFrame = 0;
  int16_t WorkItem = 0;
  uint8_t Plot = 0;
  // The farm-plot cycle while the child sows: 7 steps of 3.2 s.
  uint8_t Working = 0;
  uint32_t WorkTick = 0;
  uint8_t WorkStep = 0;
  // Set when the child's own step ends it (the vanish whirl, the end of a
  // line into a city): the table removes it after the step.
  bool PendingRemoval = false;

  void SetName(const std::string& name) { Name = name.substr(0, 16); }
  // Sets the four unless the action is the current one.
  void SetAction(uint8_t action, uint8_t frame, uint16_t duration, uint8_t frameCount);
  void LoadFromRecord(const ChildRecord& record);
  void PlaceAt(int32_t x, int32_t y, uint8_t direction);
  void WalkTo(int32_t x, int32_t y);
  void WalkOnDeckTo(int32_t x, int32_t y);
  void LeapTo(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
  // The per-frame step on the map; false when the child was removed (the
  // end of its vanish whirl) and must not be touched again.
  bool Update(uint32_t now);
  void UpdateOnDeck(uint32_t now);
  // Travel legs.
  void BeginRoute();
  void StartRouteLeg(uint8_t i);
  void WalkToRouteStart(uint16_t map);
  void StartCityLeg();
  void ContinueCityLeg();
  // Answers false when the child was removed.
  bool NextTravelLeg();
  // One whirl step; false when the child was removed.
  bool UpdateWhirl(uint32_t now);
  bool IsOwn() const;
  // The right press on the child on the map: the own child opens the kids
  // menu.
  void Click();
  // The farm-plot cycle of a child in state 4 (plot, seed = work item).
  void StartWork();
  void UpdateWork();
  // The work stops: the plot lies empty again.
  void StopWork();

  // Drawing: the draw-list entry, the work icon over it, the name label and
  // the label while the own character rides a line.
  void Draw(int32_t vx, int32_t vy);
  void DrawWorkIcon(int32_t vx, int32_t vy);
  void DrawLabel();
  void DrawRidingLabel();

 private:
  void StepFrame(uint32_t now, bool deck);
  void StepWalk(uint32_t now, int32_t& x, int32_t& y) const;
  void DrawFigure(int32_t vx, int32_t vy, bool small);
  void DrawTransformed(int32_t x, int32_t y, bool small, int32_t action, int32_t tint);
  void DrawWhirl(int32_t sx, int32_t sy);
  void DrawOnDeck(int32_t vx, int32_t vy);
};

class TMir_ChildManager {
 public:
  static constexpr int32_t KidIdOffset = TMir_KidManager::KidIdOffset;
  static constexpr int32_t MaxChildren = 2800;
  // How far from its parent's target a child stands.
  static constexpr int32_t FollowDistance = 60;
  // A travelling own child reports itself this often.
  static constexpr uint32_t HeartbeatMs = 300000;

  TMir_ChildManager();
  ~TMir_ChildManager();

  // ---- the table ------------------------------------------------------------
  int IndexOfId(int32_t id) const;
  // The child of a slot, or null outside 0..HighWater()-1 or for an empty slot.
  TMir_ChildMan* GetByIndex(int slot);
  // A new child in the first empty slot; -1 when the id is present, is 0 or
  // the table is full (logged). The own character's child becomes the own
  // child.
  int AddChild(int32_t id);
  // Frees the child; the own child's bags empty and the link clears.
  void RemoveChild(int32_t id);
  int HighWater() const { return highWater_; }
  // A child record: a new child is filled and set standing, a present one
  // takes the state and looks; the parent's map character has a child.
  int AddOrUpdate(const ChildRecord& record);
  // Family sub-code 82: whole 39-byte records after the count; travellers
  // (state 5, 6) are skipped.
  void LoadChildren(const std::string& data);
  // Family sub-code 68: the own child's 1777-byte record.
  static constexpr size_t OwnChildRecordSize = 1777;
  void LoadOwnChild(const std::string& data);
  // Family sub-code 73: the four work skills (24 bytes).
  void SetWorkSkills(const std::string& data);
  // Family sub-code 65: the child on the map takes the name (cut to 16).
  void SetChildName(int32_t id, const std::string& name);
  // The map change: every child but the own one goes.
  void KeepOwnChildOnly();
  // Puts a child back beside its parent; its slot or -1.
  int ReturnToParent(int32_t id, int slot);
  // A parent's new speed (parent id); a travelling child keeps its own.
  void SetChildSpeed(int32_t parentId, int32_t speed);
  // ChildHomeMap from the current city while it is unset.
  void SetHomeMap();
  // A journey of the own child (the sell trip of the child menu, the
  // shopping trip) starts in its home city, set first when still unknown;
  // 9804 counts as 7000. The three legs are kept, the leg counter reset and
  // the first leg's code returned. A home no journey leaves from gives 0 and
  // keeps the journey as it was: the caller refuses, never sending route 0.
  uint16_t PlanJourney();
  // The first leg's route line, copied into the own child's route record
  // once the journey is sent.
  void FollowFirstLeg();

  // ---- following --------------------------------------------------------------
  void FollowOwn(int32_t x, int32_t y, uint8_t dir);
  void FollowParent(int32_t childId, int32_t x, int32_t y, uint8_t dir);
  void FollowOwnOnDeck(int32_t x, int32_t y, uint8_t dir);
  void FollowOnDeck(int mode, int32_t parentId, int32_t x, int32_t y, uint8_t dir);
  void LeapWithParent(int32_t parentId, int32_t x, int32_t y);
  void RideWithParent(int mapIndex, int32_t rideId);
  void SetAboard(int32_t parentId, int32_t value);
  void PlaceOnDeck(int32_t parentId, int32_t x, int32_t y);
  // Whether the map's blocking objects (resource areas, stalls) cover the
  // 16-pixel walk cell; false while none of them is loaded.
  static bool IsBlockedByObject(int32_t column, int32_t row);
  // Whirl: loads the two pictures once, then starts the child's whirl.
  void StartWhirl(int slot, uint8_t mode);

  // Every frame: each child's step (one child's failure is logged and the
  // others go on), the travellers' expiry, the own child's path.
  void Update(uint32_t now);

  // ---- drawing ------------------------------------------------------------------
  // The visible children of the current map inside the view rectangle of
  // the scene kind go into the map's draw list.
  void CollectForDrawing(int32_t vx, int32_t vy);
  // The child of a crew member on the own deck (state 0) at its deck point.
  void CollectChildOf(int32_t characterId);
  Tgk_Mem8bit* WhirlPicture(bool wind) const { return wind ? whirlWind_.get() : whirl207_.get(); }

  // ---- the own child ------------------------------------------------------------
  TMir_ChildMan* OwnChild = nullptr;
  int32_t MotherId = 0;
  int32_t FatherId = 0;
  int32_t GuardianId = 0;
  std::string FatherName;
  std::string MotherName;
  int32_t BirthTick = 0;
  struct ItemSlot {
    int16_t ItemId = 0;
    int16_t SecondKey = 0;
    uint8_t Extra = 0;
  };
  std::array<ItemSlot, 9> WornSlots{};
  struct WorkSkillEntry {
    uint8_t Kind = 0;
    uint8_t Level = 0;
    int32_t Proficiency = 0;
  };
  std::array<WorkSkillEntry, 4> WorkSkills{};
  std::array<int16_t, 10> KeepIds{};
  std::array<int16_t, 10> PickIds{};
  // The keep-all-resources and pick-up-all switches the server sets.
  bool KeepResources = false;
  bool PickUpAll = false;
  int32_t BreathThreshold = 0;
  // The inner force up to which the own child keeps the parent supplied in
  // a battle.
  int32_t RefillTarget = 0;
  // The own child's journey: three leg codes and the leg counter.
  std::array<uint16_t, 3> Journey{};
  uint8_t LegCounter = 0;
  // The planned path: step (-1 none), final target, grid origin, and the
  // way points of the diamond grid.
  int32_t PathStep = -1;
  int32_t PathTargetX = 0;
  int32_t PathTargetY = 0;
  int32_t PathOriginX = 0;
  int32_t PathOriginY = 0;
  std::vector<std::pair<int32_t, int32_t>> WayPoints;
  // The path was planned on the deck's 20-pixel grid (its turning points
  // are the deck finder's), not on the ground's 16-pixel one.
  bool PathOnDeckGrid = false;

  // ---- the own child's work ----------------------------------------------------------
  // The own child's tool for the work kind (GroundMap->ChildWorkKind): the
  // first carried of the kind's tools, -1 none; sowing: the first carried
  // seed, -1 none, -2 without a hoe.
  int32_t FindWorkItem() const;
  // Whether the screen point lies within the item's reach of the own child.
  bool IsInWorkRange(int32_t screenX, int32_t screenY, int32_t itemId) const;
  // The click on the map while the child work mode is armed: the child is
  // sent to work the zone under the mouse.
  void SendWorkAtClick();

  // ---- the own child's carried items ---------------------------------------------
  // One entry of a bag: an item is its id, second key and extra byte
  // together; state 0 carried, 16 offered for sale, 18 being put on.
  struct CarriedEntry {
    uint16_t ItemId = 0;
    uint16_t SecondKey = 0;
    uint8_t Extra = 0;
    uint8_t State = 0;
  };
  static constexpr size_t kBagEntries = 310;
  // Four bags by the inventory page of the item's kind.
  std::array<std::array<CarriedEntry, kBagEntries>, 4> Bags{};
  // The bag (0..3) of an item's kind, -1 when it has none.
  static int BagOfItem(uint16_t itemId);
  // The tools are removed by id alone, the lowest extra byte first.
  static bool IsToolItem(uint16_t itemId);
  // Into the first empty entry of its bag in state 0; nothing when the bag
  // is full or the item has none.
  void AddCarriedItem(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  // Mode 1: id, key and extra byte; 2: the entry offered for sale (16);
  // 3: the entry being put on (18) with that key and extra byte.
  void RemoveCarriedItem(int mode, uint16_t itemId, uint16_t secondKey, uint8_t extra);
  int32_t CountCarried(uint16_t itemId, uint8_t extra) const;
  // Mode 1 by id alone, 2 by id, key and extra byte, in the item's bag.
  int32_t CountKey(int mode, uint16_t itemId, uint16_t secondKey, uint8_t extra) const;
  void MarkCarried(uint16_t itemId, uint16_t secondKey, uint8_t extra, uint8_t state);
  void SetCarriedExtra(uint16_t itemId, uint16_t secondKey, uint8_t oldExtra, uint8_t newExtra);
  // One weight per occupied entry.
  int32_t GetCarriedWeight() const;
  // What the own child may carry: 300 with the big bag (58413, extra byte
  // 200), 200 with the small one (58415), else 50. Every weight check of the
  // child menu, its status page and the shopping list reads this one value;
  // the child's places are the capacity plus 8.
  int32_t ChildLoadCapacity() const;
  // The occupied entries and own worn slots 1..8.
  int32_t CountCarriedItems() const;
  void PackCarried();
  void ClearCarried();
  // 5-byte entries 0..high (id, key, extra), the empty ones skipped.
  void LoadCarried(const std::string& entries, size_t high);
  // Family sub-code 74: whole (id, count) records, count entries each with
  // the item's default extra byte.
  void AddCarriedList(const std::string& data);
  // Family sub-code 75: whole (id, key, extra) records, each the sold entry.
  void RemoveCarriedList(const std::string& data);
  // The shown piece of category 1, 3 or 6 of a child on the map.
  void SetWorn(int32_t childId, uint16_t itemId, uint16_t secondKey, uint8_t extra, uint8_t category);
  // The own child's worn slots from the put-on and take-off answers.
  void PutOnOwn(int32_t childId, uint16_t itemId, uint16_t secondKey, uint8_t extra, uint8_t category);
  void TakeOffOwn(int32_t childId, uint16_t itemId, uint16_t secondKey, uint8_t extra, uint8_t category);
  // The own role's inner force (attribute code) fell to current with the
  // child's threshold at or above it: bag-3 items restoring it are used (one
  // request each) while the total stays within the threshold; whether any
  // was used.
  bool FeedInnerForce(uint16_t code, int32_t current, int32_t threshold);

 private:
  void FollowOwnOnGround(int32_t x, int32_t y);
  // Deck walks: a 41 x 31 grid of 20-pixel scene cells.
  void FollowOwnOnDeckGrid(int32_t x, int32_t y);
  // Headquarters: the layout's diamond grid, the path made into way points
  // joined by free straight lines.
  void FollowOwnOnDiamond(int32_t x, int32_t y);
  void FollowPath();
  std::vector<std::unique_ptr<TMir_ChildMan>> slots_;
  int highWater_ = 0;
  std::unique_ptr<Tgk_Mem8bit> whirlWind_;
  std::unique_ptr<Tgk_Mem8bit> whirl207_;
};

// The children; created by the world set-up after MapCharacters.
extern TMir_ChildManager* ChildTable;
