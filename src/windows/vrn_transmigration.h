// The rebirth window: the seven attribute values the player sets when an
// attribute pill or rebirth is used, as first received and as edited, with
// the window's mode. Grown by the attribute windows; the stage opens and
// closes it on the server's word.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class VRNTransmigration : public Tgk_Form {
 public:
  std::array<uint8_t, 7> Values{};
  std::array<uint8_t, 7> FirstValues{};
  uint8_t Mode = 0;
  uint8_t SecondMode = 0;
  // Takes the seven values (and their first-received copy) from the text.
  void SetValues(const std::string& seven);
};

// The open rebirth window; null while none is open.
extern VRNTransmigration* TransmigrationWindow;

// Opens a new window (the open one is closed first), registered and shown,
// holding the seven values in the given mode.
VRNTransmigration& OpenTransmigration(const std::string& seven, uint8_t mode);
// Hides, unregisters and frees the open window; nothing when none is open.
void CloseTransmigration();
