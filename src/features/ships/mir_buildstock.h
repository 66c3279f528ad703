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
  // The stock's selection, moved by the arrow keys (1 up, 2 down, 3 left,
  // 4 right; the stock's layout grows here).
  int32_t LastSelectionMove = 0;
  void MoveSelection(int32_t direction) { LastSelectionMove = direction; }
};

// The window; null while no ship is being fitted out.
extern TMir_BuildStock* ShipStockWindow;
