// The ship control window (the ship panel) of the sailing own ship.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class TMir_CtrlBoat : public Tgk_Form {
 public:
  uint8_t Flag = 0;
  // The deck mode that chooses the deck elements shown (2..6).
  uint8_t DeckMode = 0;
  // The crew characters the panel holds (ids).
  std::array<int32_t, 8> Crew{};
  // The panel's own whisper partner, set while the panel shows instead of
  // the control bar's (by id from a log row, or by a typed name).
  int32_t TalkTarget = 0;
  std::string TalkTargetName;
  void SetTalkTarget(int32_t id) { TalkTarget = id; }
  void SetTalkTargetByName(const std::string& name) { TalkTargetName = name; }
  // The cannon: set while the cursor aims it (mode 46); the weapon byte
  // (10 and up) and the two fire settings go with the shot.
  uint8_t Aiming = 0;
  uint8_t WeaponByte = 10;
  std::array<uint8_t, 2> FireSettings{};
  // Releases the crew, hides, unregisters and frees the window and clears
  // ShipPanel.
  static void Close();
};

// The window; null while it is not open.
extern TMir_CtrlBoat* ShipPanel;
