// The repair window of two players repairing an item with repair crystals:
// the item (first grid), the materials (second), the crystals (third), the
// value both agree on and the recipe of the item being repaired. Least
// window: the grids, the value editor and the recipe copy.
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_form.h"

class TMir_Grid;
class Tgk_Editor;

class Tqel_HighLevelSkillRepair : public Tgk_Form {
 public:
  static constexpr size_t RecipeSize = 55;
  Tqel_HighLevelSkillRepair();
  std::array<TMir_Grid*, 3> Grids{};
  Tgk_Editor* ValueEditor = nullptr;
  std::array<uint8_t, RecipeSize> Recipe{};
  // Shows the window.
  void Open();
  // Takes the item's recipe from the compose table (zeros when it has none).
  void TakeRecipe(uint16_t itemId);
  // Gives up the modal state, unregisters and frees the window and clears
  // RepairWindow.
  static void CloseForm();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The window; null while no repair runs.
extern Tqel_HighLevelSkillRepair* RepairWindow;
