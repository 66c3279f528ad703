// The pet store window: the pets for sale, opened by the pet merchant call
// and the pet NPCs. Kept by PetStoreWindow once made; for now it only opens
// at its place; the goods, the figure preview and the buy button come with
// the store itself.
#pragma once

#include "ui/gk_form.h"

class Tvy_PetStoreForm : public Tgk_Form {
 public:
  // At (130, 60), 536 x 425, background "pad017", hidden until shown.
  Tvy_PetStoreForm();
  int32_t Background = -1;
  // Shows the store with the window manager.
  void ShowStore();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override { RenderSelfAndChildren(handler); }
};

extern Tvy_PetStoreForm* PetStoreWindow;

// Makes the store when PetStoreWindow is empty (registering it with the
// window manager) and shows it.
void OpenPetStore();
