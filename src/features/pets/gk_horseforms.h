// The two windows of the own horse: the rename-and-discard window that a
// right press on the own mount opens, and the stable that message 172
// (sub-code 8) fills with the horses the player may take out. Both are
// singletons held in a global each, created on first use. Least forms:
// their layout, their records and how they open; their painting, option
// choice and requests grow with the pet and mount windows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/gk_form.h"

class Tgk_ModalButton;

class Tgk_HorseNameForm : public Tgk_Form {
 public:
  // At (290, 180), 238 x 210, with its OK and cancel buttons.
  Tgk_HorseNameForm();
  // 0 rename, 1 discard.
  int32_t SelectedOption = 0;
  Tgk_ModalButton* OkButton = nullptr;
  Tgk_ModalButton* CancelButton = nullptr;
  int32_t Background = -1;
  // Focuses the OK button, which shows and raises the window.
  void Open();
};

// One stabled horse as message 172 sends it (22 bytes).
struct HorseRecord {
  uint8_t Slot = 0;
  uint8_t Kind = 0;  // 1..6
  std::string Name;
  uint16_t Stamina = 0;
  uint16_t StaminaMax = 0;
  uint8_t Tameness = 0;
};

class Tgk_HorseForm : public Tgk_Form {
 public:
  static constexpr size_t RecordSize = 22;
  static constexpr size_t MaxRecords = 4;
  Tgk_HorseForm();
  int32_t Count = 0;
  std::array<HorseRecord, MaxRecords> Records{};
  std::array<int32_t, MaxRecords> Fees{};
  int32_t ShownIndex = 0;
  int32_t LastIndex = -1;
  // The whole 22-byte records of the payload after the sub-code, at most
  // four; the fee of each from its kind's row of the mount table.
  void LoadRecords(std::string_view payload);
  // Shows the first record and focuses the window.
  void Open();
};

// Null until first used.
extern Tgk_HorseNameForm* HorseNameWindow;
extern Tgk_HorseForm* HorseStableWindow;

// Creates and registers the windows when missing, then opens them.
void OpenHorseNameWindow();
void OpenHorseStable(std::string_view records);
// Unregisters and frees both windows (leaving the game).
void FreeHorseWindows();
