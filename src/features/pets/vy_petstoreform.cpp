#include "features/pets/vy_petstoreform.h"

#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

Tvy_PetStoreForm* PetStoreWindow = nullptr;

Tvy_PetStoreForm::Tvy_PetStoreForm() {
  SetBounds(130, 60, 536, 425);
  Enabled = 1;
  Background = WidgetPicIndex("pad017");
  SetVisible(false);
}

void Tvy_PetStoreForm::ShowStore() {
  if (GameMenuHandler != nullptr)
    GameMenuHandler->ShowForm(this, true);
  else
    SetVisible(true);
}

void Tvy_PetStoreForm::Paint(Surface& target) {
  if (WidgetPics != nullptr && Background >= 0) WidgetPics->DrawPic(Background, target, Left, Top, true);
}

void OpenPetStore() {
  if (PetStoreWindow == nullptr) {
    PetStoreWindow = new Tvy_PetStoreForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(PetStoreWindow);
  }
  PetStoreWindow->ShowStore();
}
