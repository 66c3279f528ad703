// The items bursting onto the map: during some events the server makes a
// shower of items fly out of one point, each on an arc to its own landing
// point, where it becomes an ordinary ground item. The manager is held by
// GushItems and exists only while items fly.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TWyl_GushItem {
 public:
  // Map pixels of the ground point; the lift is the height above it (0 or
  // negative, drawn upward).
  int32_t X = 0, Y = 0, Lift = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t PrevX = 0, PrevY = 0, PrevLift = 0;
  int32_t StartX = 0, StartY = 0;
  uint8_t Landed = 0;
  int32_t Distance = 0;
  // Ground pixels per second.
  int32_t Speed = 0;
  int32_t Half = 0;
  // The lowest lift of the flight (-50..-149) and half * half / -arc.
  int32_t Arc = 0;
  double ArcDivisor = 1;
  double XAngle = 0, YAngle = 0, Slope = 0, FlightAngle = 0;
  uint32_t LastStep = 0, StartTick = 0;
  uint16_t ItemId = 0, SecondKey = 0;
  uint8_t KindByte = 0;
  uint8_t InUse = 0;

  // Sets the flight up from the current position to the target; a target
  // closer than 5 pixels counts as reached.
  void Launch();
  // One step of at least 50 ms along the arc; an item that passes its
  // target lands on it.
  void Step();
  // The shadow and the icon while it flies; in a battle (battle true) the
  // offsets are the battle's and are added.
  void Draw(int32_t viewLeft, int32_t viewTop, bool battle = false) const;
};

class TWyl_GushItemMrg {
 public:
  static constexpr int32_t kSlots = 2000;
  // The burst NPC shown at the origin in mode 1.
  static constexpr int32_t kBurstNpcKind = 38708;
  static constexpr size_t kRecordSize = 9;

  TWyl_GushItemMrg();
  // High-water mark of used slots.
  int32_t Count = 0;
  uint8_t BurstNpcMode = 0;
  std::array<std::unique_ptr<TWyl_GushItem>, kSlots> Slots;

  // The burst payload (after the sub-code): mode, origin, then 9-byte
  // records of item id, second key, kind byte and target. A trailing piece
  // shorter than a record is ignored; a payload shorter than its head
  // throws RangeError.
  void Start(std::string_view payload);
  // Steps every item; landed ones become ground items (outside battles) and
  // free their slot. When none is left the manager frees itself.
  void TickAll();
  void StepFrame() { TickAll(); }
  // Lists the items in flight inside the view for drawing.
  void CollectForDrawing(int32_t viewLeft, int32_t viewTop);
  // The server removed an item that had not landed yet: it stops flying.
  bool RemoveByKey(uint16_t itemId, uint16_t key2, uint16_t x, uint16_t y, uint8_t extra);
  int32_t Find(uint16_t itemId, uint16_t key2, uint16_t x, uint16_t y, uint8_t extra) const;
  int32_t FirstFreeSlot() const;
  void FreeSlot(int32_t slot);
  // Frees every item in flight; the manager stays.
  void FreeAll();
  // Items in flight.
  int32_t FlyingCount() const;
  // Frees the manager with every item in flight and clears GushItems.
  static void FreeCurrent();
};

extern TWyl_GushItemMrg* GushItems;
