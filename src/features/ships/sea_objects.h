// The sea's objects that lie under the mouse: a carriage of the scheduled
// lines, a ship (mir_boat.h), and a sea-zone facility. The carriage and the
// facility have only their click handlers so far, counted until they act;
// the sea grows them in place.
#pragma once

#include <cstdint>

#include "features/ships/mir_boat.h"
#include "res/hover_slot.h"
#include "ui/gk_form.h"

class TMir_Cart : public HoverObject {
 public:
  int32_t Id = 0;
  // 1 while the carriage waits for passengers of any team.
  uint8_t State = 0;
  int32_t Clicks = 0;
  virtual void Click() { ++Clicks; }
};

class Tqel_SeaZoneEqu : public HoverObject {
 public:
  int32_t Id = 0;
  // Where it stands and the sprite it shows (the water gates of map 9857
  // switch between their closed and open pictures).
  int32_t X = 0, Y = 0;
  int32_t Picture = 0;
  int32_t Clicks = 0;
  virtual void Click() { ++Clicks; }
};

// A water gate's picture while a ship lies in it (open) or not: 41195 and
// 41196, 41197 and 41198 are the closed and open pairs.
int32_t SeaGatePicture(int32_t picture, bool open);
