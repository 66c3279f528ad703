// The items lying on the ground of the current map. The server says which
// items lie where; the list keeps them in 10,000 slots, hands the visible
// ones to the map view's draw list, and lets the player pick one up by
// dragging it onto the own character: the press puts the item on the mouse
// cursor, the release over the own character checks the carried weight and
// asks the server. Goods of a player's stall lie on the ground too; pressing
// one asks the server for that stall instead.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "res/hover_slot.h"

class Surface;

class Tgk_GroundItem : public HoverObject {
 public:
  // States.
  static constexpr uint8_t Lying = 0;
  static constexpr uint8_t PickUpAsked = 1;
  static constexpr uint8_t OwnDropUnconfirmed = 16;
  // From here on: goods of a stall, State - StallBase being the stall slot.
  static constexpr uint8_t StallBase = 20;

  // The map pixel of the item's foot point.
  uint16_t X = 0;
  uint16_t Y = 0;
  uint8_t Extra = 0;
  uint8_t State = Lying;
  // 1 while the item hangs on the mouse cursor.
  uint8_t Held = 0;
  // The stall's owner for stall goods, else the owner the server gave.
  int32_t Owner = 0;
  uint16_t ItemId = 0;
  uint16_t Key2 = 0;

  // A press on the item: stall goods open their stall; a lying item goes on
  // the cursor.
  void MouseDown();
  // The release of the held item: over the own character it is picked up,
  // anywhere else it stays where it lies.
  void MouseUp();
  void ReleaseHeld() override { MouseUp(); }
  // The item in the map frame (into FramePic), with its name while Ctrl is
  // held; the mouse on it makes it the hovered object.
  void Draw(int32_t viewLeft, int32_t viewTop);
  // The name under the mouse, on the back surface (not while Ctrl is held:
  // the names already show).
  void DrawHoverName(Surface& back) const;

  // The map whose items all show as one icon.
  static constexpr int32_t SingleIconMap = 6461;
  static constexpr uint16_t SingleIconItem = 40941;
  // Picking up this item turns the inventory window to its waist-pack layout.
  static constexpr uint16_t WaistPackItem = 40943;

 private:
  void PickUp();
  bool HoldsMouse(int32_t x, int32_t y, bool small, uint16_t iconItem);
};

class Tgk_GdItemManager {
 public:
  static constexpr int32_t Capacity = 10000;

  Tgk_GdItemManager();
  ~Tgk_GdItemManager();
  Tgk_GdItemManager(const Tgk_GdItemManager&) = delete;
  Tgk_GdItemManager& operator=(const Tgk_GdItemManager&) = delete;

  // Empty slots hold null.
  std::array<std::unique_ptr<Tgk_GroundItem>, Capacity> Items;
  int32_t LiveCount = 0;
  // One past the last slot used; every slot at or above it is empty.
  int32_t HighWater = 0;

  // Before the server's full item list: frees every item (stall goods stay
  // while stalls stand on the map); a pending pick-up loses its inventory
  // placeholder, an unconfirmed own drop gets its inventory entry back.
  void ClearAll();
  // A new lying item in the first free slot; null when the list is full.
  Tgk_GroundItem* AllocItem(uint16_t itemId, uint16_t key2, uint16_t x, uint16_t y, uint8_t extra);
  // A new item; owner -1 is the own character's fresh drop (state 16, owner
  // 0), any other owner is stored with the state. Null when full.
  Tgk_GroundItem* AddItem(uint16_t itemId, uint16_t key2, uint16_t x, uint16_t y, uint8_t extra,
                          int32_t owner, uint8_t state);
  // The server reports an item on the ground: the own character's drop
  // waiting for it is confirmed (no copy); anything else is added lying.
  Tgk_GroundItem* AddFromServer(int32_t owner, uint16_t itemId, uint16_t key2, uint16_t x, uint16_t y,
                                uint8_t extra);
  // The server reports that an item left the ground: a lying one, else one
  // being picked up (its placeholder goes); none: the bursting items are
  // asked. RemoveByServerNoGush leaves the bursting items alone.
  void RemoveByServer(uint16_t itemId, uint16_t key2, uint16_t x, uint16_t y, uint8_t extra);
  void RemoveByServerNoGush(int32_t owner, uint16_t itemId, uint16_t key2, uint16_t x, uint16_t y,
                            uint8_t extra);
  // The own pick-up succeeded: the item being picked up goes.
  void RemoveTaken(uint16_t itemId, uint16_t key2, uint16_t x, uint16_t y, uint8_t extra);
  // The server refused the pick-up: the item lies again.
  void RefusePickUp(uint16_t itemId, uint16_t key2, uint16_t x, uint16_t y, uint8_t extra);
  // Slot -1: every item of the owner goes; else the owner's stall goods of
  // that slot. An item on the cursor is let go first.
  void RemoveItem(int32_t owner, int32_t slot);
  // Frees the first unconfirmed own drop with these values.
  void RemoveOwnDropped(uint16_t itemId, uint16_t key2, uint8_t extra);
  // Frees the item of the slot; an item on the cursor is let go with the
  // notice that someone else took it. Out-of-range or empty slots: nothing.
  void RemoveAt(int32_t index);
  // A lying item of the list waits for the server's answer to its pick-up;
  // the own role gets a placeholder entry for it.
  void MarkPending(Tgk_GroundItem* item);
  // Asks the server for another player's stall.
  void OpenStall(int32_t owner, uint8_t slot);
  // Adds every item in the view's map area to the map view's draw list.
  void CollectForDrawing(int32_t viewLeft, int32_t viewTop);
  // The frame's pass while Ctrl is held: every item of the draw list once
  // more, on top, with its name.
  void DrawWithNames(int32_t viewLeft, int32_t viewTop);

  int32_t FindItem(uint16_t itemId, uint16_t key2, uint16_t x, uint16_t y, uint8_t extra, uint8_t state) const;
  int32_t FindStallItem(int32_t owner, uint8_t slot) const;
  int32_t IndexOf(const Tgk_GroundItem* item) const;
  // Null outside the list and for an empty slot.
  Tgk_GroundItem* GetByIndex(int32_t index) const;

 private:
  int32_t FreeSlot() const;
  Tgk_GroundItem* Place(int32_t slot, std::unique_ptr<Tgk_GroundItem> item);
  // Frees the slot's item; the counts are left to the caller.
  void Drop(int32_t index);
  void ShrinkHighWater();
};

// The ground items; created by the world set-up.
extern Tgk_GdItemManager* GroundItems;

// Shared by the ground items and the corpses.
// The own character's id (the roster's, else the own role's; 0 without one).
int32_t GroundOwnId();
// Whether the object under the mouse is the own character.
bool GroundMouseOnOwnCharacter();
// Lets go of a map object on the cursor, with the notice that someone else
// took it; nothing when the cursor does not hold that object.
void GroundReleaseFromCursor(const HoverObject* object, bool notice);
// Puts a map object on the cursor with the drag icon of the item.
void GroundPutOnCursor(HoverObject* object, uint16_t iconItem);
// Takes the map object off the cursor (a release).
void GroundTakeOffCursor(const HoverObject* object);
// The mouse point on the screen.
int32_t GroundMouseX();
int32_t GroundMouseY();
// The current scene kind and map number (0 without a scene).
int32_t GroundSceneKind();
int32_t GroundMapNumber();
