// The bullet loading window of one gun of the command bar's gun list.
// Kept by GunLoadWindow once made; for now it opens at its place with its
// gun index, and the magazine and bag grids come with the window itself.
#pragma once

#include <cstdint>

#include "ui/gk_form.h"

class Tqel_GunBulletLoaded : public Tgk_Form {
 public:
  // At (160, 30), 570 x 449, hidden until shown; gunIndex is the 1-based
  // row of the gun list.
  explicit Tqel_GunBulletLoaded(int32_t gunIndex);
  int32_t GunIndex = 0;
  // Focus and modal with the window manager.
  void ShowForm();
};

extern Tqel_GunBulletLoaded* GunLoadWindow;
