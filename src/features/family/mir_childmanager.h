// The children shown on the map.
// Grown in place by its subsystem; the scene controller only creates and
// frees it. What the map characters rely on is here: the own child's walk,
// the other characters' children by id (parent id + KidIdOffset), and the
// walks, leaps and speeds their parents pass on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// One child on the map: where it stands, where it walks to and how fast.
// The walk is by time like a map character's: start point, target, start
// tick and speed (pixels per ms = speed / 2000), never integrated.
struct TMir_ChildMan {
  int32_t Id = 0;  // 0 = free slot
  // 0 follows its parent; 1..4 works, 5/6 travels, 7 skill state: only a
  // child in state 0 follows walks and leaps.
  uint8_t State = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t TargetX = 0;
  int32_t TargetY = 0;
  int32_t StartX = 0;
  int32_t StartY = 0;
  uint32_t StartTick = 0;
  int32_t Speed = 0;
  uint8_t Direction = 0;
  // The state effect its parent's effect message gives it.
  uint8_t EffectShown = 0;
  uint16_t EffectCode = 0;
  // 1 walking, 4 leaping (the leap lands on the target after its time).
  uint8_t Action = 0;
  // Set while its parent is on board a ship (the ship messages set it).
  uint8_t AboardShip = 0;
  // Steps the walk to the frame's time; answers whether it moved.
  bool Step(uint32_t now);
  // Starts a walk from where it stands.
  void WalkTo(int32_t x, int32_t y, uint8_t dir, uint32_t now);
};

class TMir_ChildManager {
 public:
  static constexpr int32_t KidIdOffset = 30000000;
  static constexpr int32_t MaxChildren = 2800;
  // How far behind its parent's target a child walks to.
  static constexpr int32_t FollowDistance = 60;
  // The own character's child, moved along with the own character: its
  // place and walk (the base), whether it exists, whether its parent
  // carries it, its map and speed value.
  struct OwnChildRecord : TMir_ChildMan {
    bool Exists = false;
    uint8_t Carried = 0;
    uint16_t MapNumber = 0;
    int32_t SpeedValue = 0;
    // The deck target while its parent walks on a ship's deck.
    int32_t DeckTargetX = 0;
    int32_t DeckTargetY = 0;
    // The character id of the child's guardian.
    int32_t GuardianId = 0;
  };
  OwnChildRecord OwnChild;
  // One entry of the own child's item bags.
  struct BagEntry {
    uint16_t ItemId = 0;
    uint16_t SecondKey = 0;
    uint8_t Extra = 0;
    uint8_t State = 0;
  };
  static constexpr size_t kBagEntries = 310;
  // The own child's four item bags (filled by the child messages).
  std::array<std::vector<BagEntry>, 4> Bags;
  int32_t FreedOthers = 0;
  // The keep-resources switch and the second switch the server sets.
  bool KeepResources = false;
  bool SecondSwitch = false;
  // The inner force up to which the own child keeps the parent supplied in
  // a battle.
  int32_t RefillTarget = 0;
  // Lets the own child use its carried items that restore the attribute
  // (code) until the value would pass the target; whether any was used.
  // The child's item-use request comes with the child windows: until then
  // the child uses nothing.
  bool UseRestoringItems(uint16_t code, int32_t current, int32_t target) {
    (void)code;
    (void)current;
    (void)target;
    return false;
  }

  // ---- the other characters' children on the map -------------------------
  // Slot of the child with that id among slots 0..HighWater()-1, or -1.
  int IndexOfId(int32_t id) const;
  // The child of a slot, or null outside 0..HighWater()-1 or for a free slot.
  TMir_ChildMan* GetByIndex(int slot);
  // Adds a child at the first free slot; -1 when the id is present, is 0,
  // or the table is full.
  int AddChild(int32_t id, int32_t x, int32_t y);
  // Frees the child's slot and trims the high-water count; nothing when
  // the id is absent.
  void RemoveChild(int32_t id);
  int HighWater() const { return highWater_; }
  // Frees every child but the own character's.
  void FreeOthers();

  // ---- what the parents pass on -------------------------------------------
  // A parent's new speed (parent id): its child walks with it unless it
  // travels (states 5 and 6). The own character's child when own is set.
  void SetParentSpeed(int32_t parentId, int32_t speed, bool own = false);
  // Another character's child (child id) walks to a free spot 60 px behind
  // the target in the direction, or to the target; not when its state byte
  // is set.
  void WalkChild(int32_t childId, int32_t x, uint8_t dir, int32_t y);
  // The own child walks toward the own character's target the same way.
  void WalkOwnChild(int32_t x, int32_t y, uint8_t dir);
  // The own child walks on the deck behind (x, y).
  void WalkChildOnDeck(int32_t x, int32_t y, uint8_t dir);
  // The child of a parent (parent id) leaps to (x, y) with it; not when its
  // state byte is set.
  void LeapChild(int32_t parentId, int32_t x, int32_t y);

  // Steps the walks of the children on the map to the frame's time.
  void Update(uint32_t now);

 private:
  std::vector<TMir_ChildMan> slots_;
  int highWater_ = 0;
};

// The children; created by the world set-up.
extern TMir_ChildManager* ChildTable;
