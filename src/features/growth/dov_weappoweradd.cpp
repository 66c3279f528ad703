#include "features/growth/dov_weappoweradd.h"

#include "ui/gk_menuhandler.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"

Tdov_WeapPowerAdd* WeaponAttributeWindow = nullptr;

void OpenWeaponAttributeUpgrade() {
  if (WeaponAttributeWindow != nullptr) return;
  WeaponAttributeWindow = new Tdov_WeapPowerAdd();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(WeaponAttributeWindow);
  WeaponAttributeWindow->Open();
}

Tdov_WeapPowerAdd::Tdov_WeapPowerAdd() {
  SetBounds(277, 24, 483, 363);
  PicId = WidgetPicIndex("psn001");
  Enabled = 1;
  SetVisible(true);
}

void Tdov_WeapPowerAdd::Open() {
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

void Tdov_WeapPowerAdd::CloseForm() {
  if (WeaponAttributeWindow == this) {
    CloseModalHeldForm(WeaponAttributeWindow);
    return;
  }
  SetVisible(false);
}

void Tdov_WeapPowerAdd::Paint(Surface& t) {
  if (WidgetPics != nullptr && PicId >= 0) WidgetPics->DrawPic(PicId, t, Left, Top, true);
}
