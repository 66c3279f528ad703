// The dock windows of the sea: the supply window (four kinds: before
// sailing, at a dock, aid to another ship, at a supply point), the owned-
// ship choice (one action per kind), the dock and shipyard menus with the
// consignment market, and the new-ship window with its build table. Each
// is a single instance held by its global; the ship messages and the
// harbour NPCs open them. The shipyard model is in mir_buildship.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/ships/mir_buildship.h"
#include "features/ships/ship_tables.h"
#include "ui/gk_form.h"

class Tgk_Button;
class TMir_Editor;
class TMir_ScrollBar;


// Takes a ship window out of its global, the modal state and the window
// manager; the manager frees it between frames (without a manager it is
// freed at once), so a button of the window may close it.
void RetireShipForm(Tgk_Form* form);

// ---- the supply window ----------------------------------------------------------

class TMir_SeaSupply : public Tgk_Form {
 public:
  explicit TMir_SeaSupply(uint8_t kind);
  // 1 before sailing, 2 dock supply of a chosen ship, 3 aid to another
  // ship, 4 at a supply point.
  uint8_t Kind = 1;
  int32_t RowCount = 7;
  static constexpr std::array<uint16_t, 8> UnitPrice = {0, 10, 500, 200, 400, 600, 700, 800};
  // Per row 1..8 (0 unused).
  std::array<TMir_Editor*, 9> Editors{};
  std::array<int32_t, 9> OnBoard{};
  std::array<uint16_t, 9> Base{};
  std::array<int32_t, 9> Capacity{};
  std::array<int32_t, 9> Remaining{};
  int32_t AmmoRoomCapacity = 0;
  int32_t LastEditedRow = -1;
  uint8_t LastOverloadRow = 0;
  // The ship this supply is about, kept with the window: the chosen
  // ship's kind (kind 2) or the aided ship's id (kind 3).
  int32_t ChosenShipKind = 0;
  int32_t AidedShip = 0;

  // Parses the payload of the kind; a record whose row is outside 1..8
  // ends the parsing (RangeError after the rows read so far are shown).
  void Fill(const std::string& payload);
  int32_t Value(int32_t row) const;
  void SetValue(int32_t row, int64_t value);
  void StepUp(int32_t row);
  void StepDown(int32_t row);
  void ValidateRow(int32_t row);
  void EditorPressed(int32_t row);
  void Confirm();
  void Reset();
  void Finish();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override { RenderSelfAndChildren(handler); }
  static void Close();

 private:
  void Overload(int32_t row, const std::string& text);
  uint16_t OwnAmount(int32_t row) const;
};

// Closes an open supply window and opens one of the kind, filled with the
// payload. Kind 1 and 2 rows outside 1..8 raise RangeError after the
// window shows what was read.
void OpenSupplyWindow(uint8_t kind, const std::string& payload);

// ---- the owned-ship choice ------------------------------------------------------

class TMir_SelReBuildShip : public Tgk_Form {
 public:
  TMir_SelReBuildShip();
  // 1 rebuild, 2 set sail, 3 supply, 4 sell, 5 repair, 6 load bombs,
  // 7 consign.
  uint8_t Kind = 0;
  struct Row {
    uint8_t ShipKind = 0;
    std::string Name;
    uint8_t Slot = 0;
    uint8_t Damaged = 0;
    std::string Worth;
    int32_t Cost = 0;
  };
  std::vector<Row> Rows;
  int32_t Selected = -1;
  std::string Title;
  int32_t MouseX = -1, MouseY = -1;
  static std::string ActionWord(uint8_t kind);
  // Reads the records of the kind; a bad record ends the list (what was
  // read stays) and RangeError follows.
  void Fill(uint8_t kind, const std::string& payload);
  int32_t RowAt(int32_t x, int32_t y) const;
  // The action on row (1-based).
  void Choose(int32_t row);
  void PriceEntered(bool ok, int32_t price);
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void PaintRows(Surface& target);
  void Render(Tgk_MenuHandler& handler) override;
  static void Close();
};

// ---- dock and shipyard menus, the market ------------------------------------------

class TMir_MainSelForm : public Tgk_Form {
 public:
  TMir_MainSelForm(uint8_t menuKind, uint8_t dockKind);
  // 1 shipyard, 2 dock or supply point, 3 the consignment market.
  uint8_t MenuKind = 0;
  // 1 market, 2 shipyard, 3 dock, 4 supply point, 5 dock with consignment.
  uint8_t DockKind = 0;
  int32_t RowPitch = 21, FirstRowTop = 135;
  std::vector<std::string> Rows;
  // Market rows: ship id, price, the name's own length and the ship kind.
  struct MarketRow {
    uint8_t Id = 0;
    int32_t Price = 0;
    uint8_t NameLength = 0;
    uint8_t Kind = 0;
  };
  std::vector<MarketRow> Market;
  int32_t Selected = -1;
  uint8_t ClickedId = 0;
  std::string ClickedName;
  // The ship whose equipment list is open (its kind and name as the list
  // came), checked against the selected row before a purchase.
  uint8_t OfferedKind = 0;
  std::string OfferedName;
  // Whether the selected market row still shows the offered ship.
  bool SelectedIsOffered() const;
  TMir_ScrollBar* ScrollBar = nullptr;
  std::vector<ShipItemRecord> ShipItems;
  int32_t MouseX = -1, MouseY = -1;

  void FillChoices(const std::string& payload);
  // One market record (105); false when it is cut short or its kind is
  // outside 1..8 (nothing added).
  bool AddMarketRow(const std::string& record);
  bool AddMarketRow(uint8_t id, uint8_t kind, int32_t price, const std::string& name);
  void RemoveMarketRow(uint8_t id);
  static std::string MarketLine(uint8_t kind, int32_t price, const std::string& name);
  std::string ShipItemName(uint8_t partId) const;
  int32_t RowAt(int32_t x, int32_t y) const;
  void Choose(int32_t row);
  void ShipNameEntered(bool ok, const std::string& text);
  void BuyNameEntered(bool ok, const std::string& text);
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  static void Close();
};

// The NPC openers ("TMir_MainSelForm" with menu and dock kind); false for
// other names. Nothing opens while a menu is open or the player is in a
// party.
bool OpenDockMenu(const std::string& window, int32_t menuKind, int32_t dockKind);

// ---- the new-ship window ----------------------------------------------------------

struct ShipBuildRow {
  const char* Name;
  int32_t Price;  // x 10,000 money
  std::array<std::array<uint16_t, 2>, 3> Materials;  // item id, count
  uint8_t FishingLevel, CraftsmanLevel, Durability, CrewLimit;
};
// Kinds 1..6 (index kind - 1).
extern const std::array<ShipBuildRow, 6> ShipBuildTable;

class TMir_DoNewBoat : public Tgk_Form {
 public:
  explicit TMir_DoNewBoat(uint8_t kind = 1);
  int32_t Chosen = -1;
  int32_t Shown = -1;
  int32_t MouseX = -1, MouseY = -1;
  std::array<std::string, 3> MaterialNames(int32_t kind) const;
  void FillKinds();
  int32_t RowAt(int32_t x, int32_t y) const;
  // The refusal notice of the kind's requirements, "" when all are met.
  static std::string CheckRequirements(int32_t kind);
  void Choose(int32_t row);
  void NameEntered(bool ok, const std::string& text);
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  static void Close();
};

extern TMir_SelReBuildShip* ShipChoiceWindow;
extern TMir_MainSelForm* DockMenu;
extern TMir_SeaSupply* SupplyWindow;
extern TMir_DoNewBoat* NewShipWindow;

// Frees the shipyard model and closes the windows (the world's tear-down).
void FreeShipWindows();
