// The mercenary window in its modes: 0 the own mercenary's attributes (dismiss
// it or change its action mode), 1 the hireable mercenaries, 2 the stored
// mercenaries to take one out, 6 the house styles that can be bought for a
// chosen empty plot. Tvy_ListForm is the small chooser of the mercenary's
// action mode. Both send their requests themselves.
//
// What callers rely on:
// - GetMercenaryWindow() creates the window (and its chooser) once and keeps
//   it in MercenaryWindow for the game.
// - ShowMode(6) needs the current style set first (ShowHouseList does it).
// - Close() and the OK flows only hide the window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_form.h"

struct MercenaryEntry {
  int32_t Kind = 0;
  std::string Name;  // at most 10 characters
  uint16_t Level = 0;
  int32_t Experience = 0;
  int32_t Qi = 0;
  int32_t MaxQi = 0;
  uint8_t Mode = 0;
  int32_t Price = 0;
};

struct MercenaryCatalogueEntry {
  int32_t Kind;
  int32_t Price;
  uint16_t Level;
  int32_t Experience;
  int32_t Qi;
  int32_t Sprite;
};
extern const std::array<MercenaryCatalogueEntry, 10> MercenaryCatalogue;
// The sprite of a catalogue kind, 0 for any other kind.
int32_t MercenarySprite(int32_t kind);
// The explanation index of a kind: kind - 43001 for the catalogue kinds, 0
// for any other.
int32_t MercenaryKindTextIndex(int32_t kind);
extern const std::array<const char*, 8> MercenaryModeNames;
extern const std::array<const char*, 8> MercenaryModeTexts;
// The explanation of house styles 1..20 (index style - 1).
const char* HouseStyleText(int32_t style);
// The styles a plot number allows (first and last; 0, 0 for none).
struct HouseStyleRange {
  int32_t First, Last;
};
HouseStyleRange HouseStylesOfPlot(int32_t plot);
// The cell of style 1..20 on the house picture sheet (170 x 113 cells).
struct SheetCell {
  int32_t Left, Top, Right, Bottom;
};
SheetCell HouseSheetCell(int32_t style);
// The byte length of the next piece of text cut at width: the first
// character that makes the count pass the width ends the piece (a rest of
// width - 1 bytes or fewer is whole).
int32_t WrapPoint(const std::string& text, int32_t width);
// The text cut into pieces by WrapPoint.
std::vector<std::string> WrapPieces(const std::string& text, int32_t width);

class Tvy_ListForm : public Tgk_Form {
 public:
  // At (300, 150), 238 x 150, hidden.
  Tvy_ListForm();
  int32_t Background = -1;
  Tgk_CloseButton* CloseButton = nullptr;
  std::string Title;
  std::vector<std::string> Options;
  uint8_t CurrentMode = 0;
  uint8_t Purpose = 0;
  int32_t MouseX = 0, MouseY = 0;
  void ShowList(uint8_t purpose);
  void Hide();
  // The option under a screen point, -1 for none (left column first).
  int32_t OptionAt(int32_t x, int32_t y) const;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

class Tvy_MercenaryForm : public Tgk_Form {
 public:
  // At (120, 50), 599 x 422, visible.
  Tvy_MercenaryForm();
  ~Tvy_MercenaryForm() override;

  int32_t Background = -1;
  int32_t First = 0, Last = 0;
  uint8_t Mode = 0;
  uint32_t AnimationTime = 0;
  int32_t AnimationFrame = 0;
  int32_t Sprite = 0;
  int32_t Current = 0;
  SheetCell PictureCell{};
  uint8_t RequestedMode = 0;
  // The plot the house list is for: its number (style groups) and its id
  // on the map (sent with the purchase).
  int32_t PlotNumber = 0;
  uint8_t PlotId = 0;
  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  Tgk_Button* PrevButton = nullptr;
  Tgk_Button* NextButton = nullptr;
  std::vector<MercenaryEntry> Entries;
  MercenaryEntry Shown;
  Tvy_ListForm* ModeChooser = nullptr;
  int32_t MouseX = 0, MouseY = 0;

  // Fills the entry list with the own role's current mercenary.
  void FillFromRole();
  // The ten catalogue entries (names from the world texts).
  void FillCatalogue();
  void ShowMode(uint8_t mode);
  // Mode 6 for a chosen empty plot: the plot's first style.
  void ShowHouseList(int32_t plotNumber, uint8_t plotId);
  void Close();
  void Hide();
  void UpdateNavButtons();
  void PrevClick();
  void NextClick();
  void OkClick();
  void CancelClick();
  void ConfirmHire(bool ok);
  void HireNameEntered(bool ok, const std::string& name);
  void ConfirmReceive(bool ok);
  void ConfirmDismiss(bool ok);
  // Copies the shown values (mode 0 the own mercenary, 1 and 2 the current
  // entry).
  void UpdateShown();
  // The counter text at the top right ("" in modes 0 and 2).
  std::string CounterText() const;
  // The mode text pieces of mode 0 (name and explanation, cut at 30).
  std::vector<std::string> ModeTextPieces() const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

extern Tvy_MercenaryForm* MercenaryWindow;
Tvy_MercenaryForm& GetMercenaryWindow();
// The own mercenary's window (command 2019, a press on the own character):
// mode 0 outside a fight, the action-mode chooser during one; then the list
// request.
void OpenOwnMercenaryWindow();
