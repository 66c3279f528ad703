// The repair window shared by a repairer and the owner of a damaged
// advanced item (possibly one player for both). The owner puts the item in
// the repair slot; either side adds repair crystals; the owner may add
// payment items and money; each side confirms or cancels. Every change
// goes to the server, which mirrors it into the other window (189/11..17).
// The repair side is the advanced-skill state's RepairPending (the player
// who used the repair tool) and SelfRepair (he picked himself).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class TMir_Grid;
class Tgk_Button;
class Tgk_CloseButton;
class Tgk_Editor;

class Tqel_HighLevelSkillRepair : public Tgk_Form {
 public:
  static constexpr size_t RecipeSize = 55;
  // The crystal grid holds 3 x 4 crystals.
  static constexpr int32_t CrystalCells = 12;

  // 570 x 449 at (160, 30); creates the composing table when absent.
  Tqel_HighLevelSkillRepair();

  TMir_Grid* InventoryGrid = nullptr;
  TMir_Grid* RepairSlot = nullptr;
  TMir_Grid* CrystalGrid = nullptr;  // "RepairNeedItems"
  TMir_Grid* PaymentGrid = nullptr;  // "GivenItems"
  Tgk_Editor* MoneyEditor = nullptr;
  Tgk_Button* MoneyButton = nullptr;
  Tgk_Button* ConfirmButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  // The recipe of the item in the repair slot (all zero: none).
  std::array<uint8_t, RecipeSize> RecipeBlock{};

  // The recipe's product, crystal level, series (code div 10000: 21 sun,
  // 22 moon, 23 star, 25 ice) and required skill level.
  uint16_t RecipeProduct() const;
  uint8_t CrystalLevel() const;
  int32_t SeriesCode() const;
  uint16_t RequiredSkillLevel() const;

  // The product whose recipe repairs an item: the item itself, except in
  // the 21 groups of eight from 34481 on (every 20 ids), which use the
  // group's first id.
  static uint16_t RecipeProductOf(uint16_t itemId);
  // The series-25 crystal (16307..16318, 0 none) and the skill record
  // (0..10, -1 none) of a product.
  static uint16_t IceCrystalOf(uint16_t product);
  static int32_t SkillRecordOf(uint16_t product);

  // Copies the product's recipe into RecipeBlock (unchanged when the
  // composing table has none).
  void TakeRecipe(uint16_t product);
  // Focus (the window on the repairer's side, else the money editor) and modal.
  void ShowRepair();
  // The drop tests and moves of the grids.
  bool DropRepairItem(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  bool DropCrystal(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  void CrystalOut(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  void PaymentItemIn(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  void PaymentItemOut(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  void OfferMoney();
  void Confirm();
  void Cancel();
  std::string RepairHint() const;
  bool CrystalMatches(uint16_t crystalId) const;
  bool SkillLevelEnough() const;
  // Gives up the modal state, unregisters and frees the window and clears
  // RepairWindow.
  static void CloseForm();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  int32_t Background = -1;
  bool RepairerSide() const;
};

// The window; null while no repair runs.
extern Tqel_HighLevelSkillRepair* RepairWindow;
