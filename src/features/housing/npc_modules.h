// The objects of headquarters and home maps that lie under the mouse
// (buildings and furniture). A press is counted and does what placed_use.h
// says for the object.
#pragma once

#include <cstddef>
#include <cstdint>

#include "res/hover_slot.h"

// A building of an organisation headquarters: one module stands for every
// object of its key.
class TTev_NPCModule : public HoverObject {
 public:
  uint16_t Key = 0;
  int32_t Clicks = 0;
  int32_t RightClicks = 0;
  virtual void Click();
  virtual void RightClick() { ++RightClicks; }
};

// A piece of furniture of a home: one module per entry index 0..119 of the
// placed-object table; only a clickable one is the mouse's hover target.
class TDOV_NPCModule : public HoverObject {
 public:
  uint16_t Index = 0;
  uint8_t Clickable = 0;
  int32_t Clicks = 0;
  int32_t RightClicks = 0;
  virtual void Click();
  virtual void RightClick();
};
