// The light-effect builder (scene kind 11). So far only its mouse handlers,
// which the window manager calls while the scene shows it; the building
// itself grows here.
#pragma once

#include <cstdint>

class TMir_BuildLight {
 public:
  virtual ~TMir_BuildLight() = default;
  int32_t Presses = 0;
  int32_t Releases = 0;
  int32_t Moves = 0;
  virtual void MouseDown(uint8_t /*button*/, uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) { ++Presses; }
  virtual void MouseUp(uint8_t /*button*/, uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) { ++Releases; }
  virtual void MouseMove(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) { ++Moves; }
};

// The builder; null outside scene kind 11.
inline TMir_BuildLight* LightBuilder = nullptr;
