// The costume list (变装列表): using a costume item lists the figures of one
// category; the player picks one, watches it animated and confirms. OK sends
// the choice (152/150 for the own character, 152/176 for the own child) and
// takes the used item out of the inventory mirror or the child's bag.
// Created on demand, held by CostumeListForm, freed by OK and Cancel.
//
// What callers rely on:
// - ShowCategory (code, use mode): code 1..5 the costume categories, 100
//   the male and 200 the female player figures; use mode 10 for the
//   child's bag, 0 otherwise. The caller keeps the used item's extra byte
//   in ItemUseState.PendingItem.Extra first.
// - OK stays disabled until an entry is picked: nothing is sent and
//   nothing removed without a pick.
// - Female figure n goes out as category byte 7 and entry n + 7.
// - Reopening keeps the pick while the new category has that entry.
// - The names of categories 1..5 are the world texts' CostumeNames; those
//   of the player figures are "男主角n" and "女主角n".
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tgk_Button;

class Tqel_CutBBInfoForm : public Tgk_Form {
 public:
  static constexpr int32_t CategoryCount = 7;
  static constexpr int32_t MaxEntries = 13;
  static constexpr uint32_t PreviewStepMs = 150;
  static constexpr int32_t PreviewFrames = 7;

  Tqel_CutBBInfoForm();

  uint8_t UseMode = 0;
  uint32_t PreviewTick = 0;
  int32_t PreviewFrame = 0;
  uint8_t Category = 1;
  uint8_t SelectedEntry = 0;
  int32_t Background = -1;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;

  void ShowCategory(int32_t code, uint8_t useMode);
  void Close();
  void OkClick();

  // The entries of a category 1..7 (0 outside), their names and figure
  // codes (entry 1-based).
  static int32_t EntryCount(int32_t category);
  static std::string EntryName(int32_t category, int32_t entry);
  static uint16_t FigureCode(int32_t category, int32_t entry);
  // The entry of the current category under the screen point (0: none).
  int32_t EntryAt(int32_t x, int32_t y) const;

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  struct EntryPlace {
    int32_t X, Y, HitX, BytePitch;
  };
  EntryPlace PlaceOf(int32_t entry) const;
  int32_t mouseX_ = -1, mouseY_ = -1;
};

extern Tqel_CutBBInfoForm* CostumeListForm;
// Creates and registers the list when absent, then shows the category.
void OpenCostumeList(int32_t code, uint8_t useMode);
