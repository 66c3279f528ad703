// What the famous-clan battle's spoils buy, and the role battles' chooser:
// - Tdov_FamousSelNpc: one of twenty famous characters to play in the
//   battle, nine to a page, each with its price in spoils (31 1C 02 n with
//   n = 57999 + character);
// - Tdov_Famous_BuyItem: eight items for spoils (31 1C 03 item); the item
//   enters the shortcut bar once the server's spoils report shows the
//   purchase was charged;
// - TEminentFight_SelectNpc: the character played in a role battle, mode 0
//   the group battle (21 characters, the side given by the opener), mode 1
//   the contest (characters 22 and 23); 9B 1A and no price.
// The characters' names, skills and the groups' names are the data texts
// of res/famous_cast_table.h; the numbers are the tables below. Each window
// is a modal singleton held by its global; null while closed.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/gk_form.h"

struct FamousCharacter {
  uint8_t Price;
  int32_t HitPoints;
  uint16_t Figure;
  // The battle screen names the fighter by this number.
  int32_t BattleNumber;
};
// Characters 1..20 at indexes 0..19.
extern const std::array<FamousCharacter, 20> FamousCharacterTable;

struct FamousShopEntry {
  uint16_t ItemId;
  uint16_t Price;
};
// Entries 1..8 at indexes 0..7.
extern const std::array<FamousShopEntry, 8> FamousShopTable;

struct RoleBattleCharacter {
  uint16_t Figure;
  uint8_t Kind;  // 1..6, RoleBattleKindNames
  uint8_t Speed;
  int32_t HitPoints;
  uint8_t Range;
  uint16_t BattleArt;
  int32_t BattleValue;
};
// Characters 1..23 at indexes 0..22.
extern const std::array<RoleBattleCharacter, 23> RoleBattleCharacterTable;
extern const std::array<const char*, 6> RoleBattleKindNames;

// The chooser layout the famous-character and role-battle windows share:
// 599 x 422 at (100, 60) on "merc02", a confirm and a cancel button, paged
// rows of names whose press area ends where the name ends, the selected
// character's figure stepping through frames 0..6 every 150 ms.
class TCastChooserForm : public Tgk_Form {
 public:
  static constexpr int32_t RowsPerPage = 9;
  TCastChooserForm();
  uint8_t Page = 1;
  uint8_t SelectedCharacter = 1;
  uint8_t AnimFrame = 0;
  uint32_t AnimTick = 0;

  // The character of row r (1..9) of the page shown; 0 for no row.
  virtual int32_t CharacterOfRow(int32_t row) const = 0;
  virtual std::string NameOf(int32_t character) const = 0;
  virtual int32_t PageCount() const { return 3; }
  virtual void Confirm() = 0;
  virtual void Cancel() = 0;
  // The character whose row's name lies under a screen point; 0 none.
  int32_t CharacterAt(int32_t x, int32_t y) const;
  // The arrows: next page at (640, 380), previous at (640, 140), 25 x 25,
  // wrapping round.
  void TurnPageAt(int32_t x, int32_t y);
  // One frame step at most, once more than 150 ms have passed.
  void StepFigure(uint32_t now);
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 protected:
  void PaintFrame(Surface& target, const std::string& pageText);
  void DrawRows(Surface& target, int32_t mouseX, int32_t mouseY,
                std::string (*second)(int32_t character), int32_t secondX);
  void DrawFigure(Surface& target, uint16_t figure);
};

class Tdov_FamousSelNpc : public TCastChooserForm {
 public:
  Tdov_FamousSelNpc();
  int32_t CharacterOfRow(int32_t row) const override;
  std::string NameOf(int32_t character) const override;
  // Refused with "战利金金额不足" below the price; else 31 1C 02 and closed.
  void Confirm() override;
  void Cancel() override { CloseWindow(); }
  void HoldFocus();
  static void CloseWindow();
  void Render(Tgk_MenuHandler& handler) override;
};

class Tdov_Famous_BuyItem : public Tgk_Form {
 public:
  // 357 x 217 at (220, 80), border 8; the eight names copied from the item
  // table.
  Tdov_Famous_BuyItem();
  // 1..8, or -1 while nothing is selected.
  int32_t SelectedItem = -1;
  std::array<std::string, 8> Names;
  // The entry (1..8) whose name lies under a screen point; 0 none.
  int32_t EntryAt(int32_t x, int32_t y) const;
  // Nothing without a selection; refused with "战利金金额不足" below the
  // price; else 31 1C 03 item, the purchase noted and closed.
  void Buy();
  void HoldFocus();
  static void CloseWindow();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

class TEminentFight_SelectNpc : public TCastChooserForm {
 public:
  TEminentFight_SelectNpc();
  uint8_t Mode = 0;
  uint8_t Side = 1;
  int32_t CharacterOfRow(int32_t row) const override;
  std::string NameOf(int32_t character) const override;
  int32_t PageCount() const override { return Mode == 1 ? 1 : 3; }
  void ShowChooser(uint8_t side, uint8_t mode);
  // Mode 0: 9B 1A s d 01; mode 1: 9B 1A (s + 19) 01 02; a notice; closed.
  void Confirm() override;
  void Cancel() override { CloseWindow(); }
  static void CloseWindow();
  void Render(Tgk_MenuHandler& handler) override;
};

extern std::unique_ptr<Tdov_FamousSelNpc> FamousCharacterChooser;
extern std::unique_ptr<Tdov_Famous_BuyItem> FamousItemShop;
extern std::unique_ptr<TEminentFight_SelectNpc> RoleBattleChooser;

// The server's spoils report: the spoils stored.
void ReportBattleSpoils(int32_t spoils);

// The openers of the NPC services: "Tdov_FamousSelNpc",
// "Tdov_Famous_BuyItem" and "TEminentFight_SelectNpc" (a = side, b = mode;
// mode 1 preselects character 22). False for other names.
bool OpenFamousServiceWindow(const std::string& name, int32_t a, int32_t b);
// Fills the battle's role-battle roles (RoleBattleTable) from the table
// above and the characters' names.
void FillRoleBattleTable();
// Frees the three windows at once (the stage's teardown).
void DropFamousSpoilsWindows();
