// The shipyard stock window (the ship being fitted out). Least form, grown
// in place with the shipyard: the chat console operations the command bar
// and the whisper-target prompt reach while it exists.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class TMir_BuildStock : public Tgk_Form {
 public:
  // Its own chat channel button and whisper partner.
  uint8_t Channel = 0;
  std::string TalkTargetName;
  void SelectChannel(int32_t channel) { Channel = static_cast<uint8_t>(channel); }
  void SetTalkTargetByName(const std::string& name) { TalkTargetName = name; }
};

// The window; null while no ship is being fitted out.
extern TMir_BuildStock* ShipStockWindow;
