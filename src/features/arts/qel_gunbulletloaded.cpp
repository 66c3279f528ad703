#include "features/arts/qel_gunbulletloaded.h"

#include "ui/gk_menuhandler.h"

Tqel_GunBulletLoaded* GunLoadWindow = nullptr;

Tqel_GunBulletLoaded::Tqel_GunBulletLoaded(int32_t gunIndex) : GunIndex(gunIndex) {
  SetBounds(160, 30, 570, 449);
  Enabled = 1;
  SetVisible(false);
}

void Tqel_GunBulletLoaded::ShowForm() {
  SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}
