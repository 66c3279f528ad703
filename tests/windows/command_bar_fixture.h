// The command bar over the chat world with a picture for every position (so
// that every slot is pressable; tab 6 has none at 7 and 8), the control bar
// shown and no channel switched off. Button finds a slot by its column and
// row.
#pragma once

#include <cstddef>
#include <cstdint>

#include "windows/chat_fixture.h"
#include "windows/gk_commandform.h"

class CommandBarWorld : public ChatWorld {
 protected:
  CommandBarWorld() {
    for (int32_t tab = 1; tab <= 6; ++tab) {
      auto& pics = command.CommandPictures[static_cast<size_t>(tab)];
      for (size_t p = 0; p < pics.size(); ++p) pics[p] = tab * 100 + static_cast<int32_t>(p);
    }
    command.CommandPictures[6][7] = command.CommandPictures[6][8] = -1;
    bar->SetVisible(true);
    settings.ChannelSwitchFlags.fill(0);
  }
  Tgk_CommandButton* Button(int32_t column, int32_t row) {
    return command.CommandButtons[static_cast<size_t>(column * Tgk_CommandForm::kRows + row)];
  }
};
