// The attribute upgrade of an ancient weapon with an attribute crystal,
// reached from the headquarters forge menu. Least form: made at its place
// with its background, shown focused and modal, closed by its global; the
// weapon and crystal cells and the upgrade request come with its own
// service.
#pragma once

#include "ui/gk_form.h"

class Tdov_WeapPowerAdd : public Tgk_Form {
 public:
  // At (277, 24), 483 x 363, visible.
  Tdov_WeapPowerAdd();
  // Focus and the modal state.
  void Open();
  void CloseForm();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override { RenderSelfAndChildren(handler); }
};

// Creates, registers and opens the window when there is none.
void OpenWeaponAttributeUpgrade();

// The open window; null while none.
extern Tdov_WeapPowerAdd* WeaponAttributeWindow;
