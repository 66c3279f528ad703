// The attribute upgrade of an ancient weapon with an attribute crystal,
// reached from the headquarters forge menu: the weapons of the map the
// player stands on and the crystals are listed, one of each goes into its
// cell, and confirming sends one request (49/0x72).
#pragma once

#include <cstdint>

#include "ui/gk_form.h"

class TMir_Grid;
class Tgk_Button;

class Tdov_WeapPowerAdd : public Tgk_Form {
 public:
  // At (277, 24), 483 x 363, visible; the item grid, the two cells and the
  // buttons (which lie below the window's height).
  Tdov_WeapPowerAdd();

  // What the two cells hold (0 when empty).
  struct Selection {
    uint16_t ItemId = 0;
    uint16_t SecondKey = 0;
    uint8_t Extra = 0;
  };
  Selection Weapon;
  Selection Crystal;
  TMir_Grid* ItemGrid = nullptr;
  TMir_Grid* WeaponCell = nullptr;
  TMir_Grid* CrystalCell = nullptr;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;

  // The map (9606..9610) of an ancient weapon; 0 for any other item.
  static uint16_t AncientWeaponMap(uint16_t itemId);
  static bool IsAttributeCrystal(uint16_t itemId) { return itemId >= 44076 && itemId <= 44086; }

  // Refills the grid, focus and the modal state.
  void Open();
  void CloseForm();
  // Page 1: the ancient weapons of the own character's map; page 4: the
  // attribute crystals.
  void FillGrid();
  bool AcceptWeapon(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  bool AcceptCrystal(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  bool ItemTaken(uint16_t itemId);
  // With both cells filled: 49, 0x72, the weapon's second key and the
  // crystal's id; the window closes in any case.
  void Confirm();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override { RenderSelfAndChildren(handler); }
};

// Creates, registers and opens the window when there is none.
void OpenWeaponAttributeUpgrade();

// The open window; null while none.
extern Tdov_WeapPowerAdd* WeaponAttributeWindow;
