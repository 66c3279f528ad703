// The least forms of the ship services that the ship messages create and
// fill: the shipyard model, the ship choice window, the dock menu and the
// supply window. Each is a single instance held by its global; the sea
// grows them into their real windows in place. For now each keeps what it
// was given (the dock menu its entry lines) so the handing over is seen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

// The shipyard model: the whole payloads of the shipyard sub-codes.
class TMir_BuildShip {
 public:
  std::vector<std::string> Messages;
  void HandleMessage(const std::string& payload);
  // The shipyard scene's (kind 5) mouse, counted until the shipyard acts.
  int32_t Presses = 0, Releases = 0, Moves = 0;
  void MouseDown(uint8_t, uint8_t, int32_t, int32_t) { ++Presses; }
  void MouseUp(uint8_t, uint8_t, int32_t, int32_t) { ++Releases; }
  void MouseMove(uint8_t, int32_t, int32_t) { ++Moves; }
};

// The choice of an owned ship, in a mode 1..7 by the service that asked.
class TMir_SelReBuildShip : public Tgk_Form {
 public:
  uint8_t Mode = 0;
  std::string Data;
  void Fill(uint8_t mode, const std::string& data);
  // Hides, unregisters and frees the open window (nothing when none).
  static void CloseForm();
};

// The dock menu of a menu kind and dock kind: numbered entries, each one
// line (the ship's name in 16 characters, the kind's name in 10, the price
// right-aligned in 10, two blanks between).
class TMir_MainSelForm : public Tgk_Form {
 public:
  TMir_MainSelForm(uint8_t menuKind, uint8_t dockKind) : MenuKind(menuKind), DockKind(dockKind) {}
  uint8_t MenuKind = 0;
  uint8_t DockKind = 0;
  std::string Choices;
  struct Entry {
    uint8_t Number = 0;
    std::string Line;
  };
  std::vector<Entry> Entries;
  void FillChoices(const std::string& data) { Choices = data; }
  void AddEntry(uint8_t number, uint8_t kind, int32_t price, const std::string& name);
  void RemoveEntry(uint8_t number);
  // The line of an entry as the menu lists it.
  static std::string EntryLine(uint8_t kind, int32_t price, const std::string& name);
  static std::string KindName(uint8_t kind);
};

// The supply window (mode 2 from the supply list).
class TMir_SeaSupply : public Tgk_Form {
 public:
  uint8_t Mode = 0;
  std::string Data;
  void Fill(const std::string& data) { Data = data; }
  static void CloseForm();
};

extern TMir_BuildShip* Shipyard;
extern TMir_SelReBuildShip* ShipChoiceWindow;
extern TMir_MainSelForm* DockMenu;
extern TMir_SeaSupply* SupplyWindow;

// Frees the shipyard model and closes the three windows (the world's
// tear-down).
void FreeShipWindows();
