// Puts item links into the control bar's chat line, as the player's dragged
// items would: each 5-byte key becomes a link marker of the line.
#pragma once

#include <string>
#include <vector>

#include "ui/gk_editor.h"
#include "windows/gk_controlform.h"

inline void SetChatLineLinks(Tgk_ControlForm& bar, const std::vector<std::string>& keys) {
  std::string text;
  for (const std::string& key : keys) text += std::string(1, '\0') + key;
  bar.ChatEditor->SetText(text);
}
