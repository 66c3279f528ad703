// The martial-art preview (scene kind 10): the scene shows an art played on a
// stand-in fighter. So far only its input handlers, which the window manager
// calls while it is open; what a key or a press does in it grows here.
#pragma once

#include <cstdint>

class TDOV_KFDemo {
 public:
  virtual ~TDOV_KFDemo() = default;
  uint8_t Open = 0;
  int32_t Keys = 0;
  int32_t Presses = 0;
  virtual void KeyDown(uint16_t& /*key*/, uint8_t /*shift*/) { ++Keys; }
  virtual void MouseDown(uint8_t /*button*/, uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) { ++Presses; }
};

// The preview; null while no art is previewed.
inline TDOV_KFDemo* ArtPreview = nullptr;
