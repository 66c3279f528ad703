// One world object the server places on a map (a campfire, the wish tree, a
// sand castle, a resource area, a stall sign), kept by the world-object
// list. It can lie under the mouse, a click or a use reaches it, and a
// campfire animates, draws itself with its hint and light, and takes its
// clicks; the other kinds' drawing and reactions grow here with them.
#pragma once

#include <array>
#include <cstdint>

#include "platform/surface.h"
#include "res/hover_slot.h"

class TMir_ItemNpc : public HoverObject {
 public:
  int32_t Id = 0;
  // The object's kind (1 a campfire, 3 the wish tree, 6 a sand castle, 21
  // a resource area, 22 a stall sign).
  int32_t Kind = 0;
  // The point the message gives: a campfire's foot point, whose picture
  // stands at (X - 52, Y - 76).
  int32_t X = 0, Y = 0;
  // A campfire's food picture 1..5 (Level; 255 none) and fire size 0 big,
  // 1 medium, 2 small (State; 255 no fire). Light is the light kind 1..3
  // the fire casts: size 0 gives 2, 1 gives 3, 2 gives 1 when placed, and
  // a later size change makes it 3 for size 1 and 1 for any other.
  uint8_t Level = 0, State = 0;
  uint8_t Light = 2;
  uint16_t Look = 0;
  uint8_t Style = 0;
  // A resource area's item and number, and its four worker ids.
  uint16_t ResourceItem = 0;
  uint16_t Area = 0;
  std::array<int32_t, 4> Workers{};
  // The animation: the tick of the last step and the frames of the main
  // picture (a campfire's fire, 4 frames) and the second one (its food, 6).
  uint32_t FrameTick = 0;
  uint16_t AnimFrame = 0, SubFrame = 0;
  static constexpr uint32_t CampfireStepMs = 120;
  static constexpr uint16_t FireFrames = 4, FoodFrames = 6;
  // How often a click and a use reached the object (the kinds whose
  // reactions are not built count them).
  int32_t Clicks = 0;
  int32_t Uses = 0;

  // The light kind a campfire's fire size gives when placed.
  static uint8_t PlacedLightOf(uint8_t size) { return size == 0 ? 2 : size == 1 ? 3 : size == 2 ? 1 : 2; }
  // The fire's and the food's frame rectangles of the current frames.
  Rect FireRect() const;
  Rect FoodRect() const;
  // One frame's step at the game tick.
  void Update(uint32_t now);
  // The first pass over the map: the pictures, drawn so that the mouse
  // over an opaque pixel makes the object the one under the mouse.
  void Draw(int32_t viewLeft, int32_t viewTop);
  // The name shown while the object is under the mouse.
  void DrawHint(Surface& target, int32_t viewLeft, int32_t viewTop) const;

  // A left press on the object, or the cursor's click action over it: a
  // campfire with food near the own character asks for its grill.
  virtual void Click();
  // The held food over a campfire: food on the own fire when it has none.
  virtual void PutFoodOnFire();

 private:
  // The fire's light mask, centred on the screen point, into the light map.
  void DrawLight(uint8_t kind, int32_t x, int32_t y) const;
};
