// One world object the server places on a map (a campfire, the wish tree, a
// sand castle, a resource area, a stall sign). So far only what the input
// routing needs: it can lie under the mouse, and a click or a use reaches it.
// Drawing, animation and the objects' own reactions grow here with the
// world-object list.
#pragma once

#include <cstdint>

#include "res/hover_slot.h"

class TMir_ItemNpc : public HoverObject {
 public:
  int32_t Id = 0;
  // The object's kind (4 a campfire, 6 a sand castle, 22 a stall sign, ...).
  int32_t Kind = 0;
  int32_t X = 0, Y = 0;
  // How often a click and a use reached the object (its handlers count them
  // until they act).
  int32_t Clicks = 0;
  int32_t Uses = 0;

  // A left press on the object, or the cursor's click action over it.
  virtual void Click() { ++Clicks; }
  // The use handler: food held over a campfire.
  virtual void PutFoodOnFire() { ++Uses; }
};
