// One world object the server places on a map (a campfire, the wish tree, a
// sand castle, a resource area, a stall), kept by the world-object list. It
// animates, draws itself in the map's depth pass and over the characters,
// can lie under the mouse and takes the clicks made on it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/surface.h"
#include "res/hover_slot.h"

class Tgk_MemSur;

class TMir_ItemNpc : public HoverObject {
 public:
  // The kinds; ids are unique per kind only (a player's campfire and stall
  // both carry his id), so look-ups match both.
  static constexpr uint8_t Campfire = 1, WishTree = 3, SandCastle = 6, ResourceArea = 21, Stall = 22;
  // The zone types of a resource area (Value).
  static constexpr uint8_t TreeZone = 1, FishZone = 2, OreZone = 3, FarmZone = 4;

  // A player's id (campfire, castle, stall), the map number (wish tree) or
  // the area number (resource area).
  uint32_t Id = 0;
  // Top-left of the main picture, the depth-sorting point and a stall's
  // sign, all in map pixels.
  int32_t X = 0, Y = 0;
  int32_t AnchorX = 0, AnchorY = 0;
  int32_t SignX = 0, SignY = 0;
  uint32_t FrameTick = 0;
  uint32_t SecondTick = 0;
  // How far a castle's progress number has risen (0..40).
  uint8_t Rise = 0;
  uint16_t AnimFrame = 0, SubFrame = 0;
  // A sand castle counts the steps of its finishing effect in SubFrames.
  uint8_t AnimFrames = 0, SubFrames = 0;
  uint16_t FrameInterval = 0;
  uint8_t Kind = 0;
  // Campfire: food picture 1..5, 255 none. Castle: style 1..3. Resource
  // area: picture number. Stall: stall kind.
  uint8_t Variant = 0;
  // Campfire: fire size 0 big, 1 medium, 2 small, 255 none. Castle:
  // progress in percent. Resource area: zone type. Stall: unused.
  uint8_t Value = 0;
  // Campfire: light kind 1..3. Castle: stage 1..6.
  uint8_t Stage = 0;
  Rect AnimRect{}, SubRect{};
  uint8_t Finishing = 0;
  // Castle: the owner's organisation. Resource area: the item's name.
  std::string Text;
  // Castle: the last progress change, shown rising. Wish tree: seconds
  // since the last wish (the lights run below 300).
  int16_t Number = 0;
  uint16_t AreaItem = 0;
  // Blocking cells of a resource area (16-pixel walk cells); unset pairs
  // block nothing.
  struct Cell {
    int16_t X = 0, Y = 0;
    bool Set = false;
  };
  Cell Cell1, Cell2, Cell3;
  uint8_t OffsetRow = 0;
  std::array<std::string, 5> TalkLines{};
  uint8_t TalkCount = 0;
  uint8_t TalkIndex = 0;
  uint32_t TalkTick = 0;
  uint16_t TalkColour = 0xF800;
  std::string OwnerName;
  uint32_t OwnerId = 0;
  std::array<uint32_t, 4> Workers{};
  // How often a click reached the object.
  int32_t Clicks = 0;

  // The defaults of a new object of the kind.
  explicit TMir_ItemNpc(uint8_t kind = 0);

  // One frame's step at the game tick. A finishing sand castle that ends
  // its effect asks its list to remove it (the list does so after its scan).
  void Update(uint32_t now);
  // The first pass over the map: the pictures, drawn so that the mouse over
  // an opaque pixel makes the object the one under the mouse (stalls never).
  void Draw(int32_t cameraX, int32_t cameraY);
  // The second pass: numbers, wish-tree lights, effects and stall talk.
  void DrawOverlay(int32_t cameraX, int32_t cameraY, Surface& back);
  // The name shown while the object is under the mouse.
  void DrawHint(Surface& target, int32_t cameraX, int32_t cameraY) const;
  // A light mask of the kind centred on the screen point, into the light map.
  void DrawLight(uint8_t kind, int32_t x, int32_t y) const;
  // Adds the picture's part onto the back surface (the map area 800 x 490).
  static void DrawAdditive(Surface& back, const Tgk_MemSur& picture, int32_t x, int32_t y, const Rect& source);
  // Copies the whole picture onto the back surface, keyed when the key flag
  // and the picture's transparency share a bit.
  static void DrawKeyed(Surface& back, const Tgk_MemSur& picture, int32_t x, int32_t y, uint8_t keyFlag);

  // A left press on the object, or the cursor's click action over it.
  virtual void Click();
  // The held food over a campfire: food on the own fire when it has none.
  virtual void PutFoodOnFire();

 private:
  void DrawStallTalk(int32_t sx, int32_t sy, Surface& back);
};
