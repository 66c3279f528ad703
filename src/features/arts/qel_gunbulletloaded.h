// The bullet loading window of one gun of the command bar's gun list: the
// bullets carried (bag grid) and the gun's magazine side by side. A bullet
// dragged or right-pressed from one to the other loads (163/7) or unloads
// (163/8) one bullet. The gun's row is a GunEntry of the gun list
// (Rqel_GunInfo); the window keeps its own count of loads so that a full
// magazine refuses the next one.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_form.h"
#include "windows/rqel_guninfo.h"

class TMir_Grid;
class Tgk_CloseButton;

class Tqel_GunBulletLoaded : public Tgk_Form {
 public:
  static constexpr uint16_t Bullet = 58214;
  static constexpr uint32_t MoveGuard = 500;

  // At (160, 30), 570 x 449, hidden until shown; gunIndex is the 1-based
  // row of the gun list (stored as the command bar's current gun).
  explicit Tqel_GunBulletLoaded(int32_t gunIndex);
  int32_t GunIndex = 0;
  Rqel_GunInfo Gun;
  int32_t BagBullets = 0;
  uint8_t Capacity = 0;
  // Bullets in the gun and places left, as the window's loads leave them.
  int32_t Loaded = 0;
  int32_t FreeSpace = 0;
  uint32_t LastMove = 0;
  TMir_Grid* BagGrid = nullptr;
  TMir_Grid* Magazine = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;

  // Focus and modal with the window manager.
  void ShowForm();
  static void CloseForm();

  // The drop tests and moves of the two grids (true: the grid takes it).
  bool MagazineIn();
  void MagazineOut();
  void BagIn();
  void BagOut();
  // Right presses: one bullet moves, at most one per 500 ms.
  void LoadOne(uint16_t secondKey, uint8_t extra);
  void UnloadOne();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  int32_t Background = -1;
  void SendMove(int kind);
};

extern Tqel_GunBulletLoaded* GunLoadWindow;
