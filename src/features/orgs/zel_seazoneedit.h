// The sea-headquarters zone editor (scene kind 12) and its building window.
// So far only what the input routing hands them: the mouse position, the
// press flag and point, the view moves by arrow key and the window's right
// press. The editing itself grows here.
#pragma once

#include <cstdint>

class TZEL_SeaZoneEdit {
 public:
  virtual ~TZEL_SeaZoneEdit() = default;
  int32_t MouseX = 0, MouseY = 0;
  uint8_t PressFlag = 0;
  int32_t PressX = 0, PressY = 0;
  // The last view move (1 up, 2 down, 3 left, 4 right) and how many.
  int32_t LastViewMove = 0;
  int32_t ViewMoves = 0;
  virtual void MouseMove(int32_t x, int32_t y) {
    MouseX = x;
    MouseY = y;
  }
  virtual void Press(int32_t x, int32_t y) {
    PressX = x;
    PressY = y;
  }
  virtual void MoveView(int32_t direction) {
    LastViewMove = direction;
    ++ViewMoves;
  }
};

class TSea_Build {
 public:
  virtual ~TSea_Build() = default;
  int32_t RightPresses = 0;
  virtual void RightMouseDown(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) { ++RightPresses; }
};

// The editor and its window; null outside scene kind 12.
inline TZEL_SeaZoneEdit* SeaZoneEditor = nullptr;
inline TSea_Build* SeaZoneBuildWindow = nullptr;
