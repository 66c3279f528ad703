// The keys of the game screen that act on the control bar and the message
// log, given to the window manager as its game keys (GameKeys):
// - hot keys, before any window: Esc flips the side buttons, the fold and
//   the row and steps the second message window (from step 1 straight to
//   shown); Alt+Space steps the log's mode; F1..F8 press the tag buttons
//   (commands 1010 and 2024 always, others only while the cursor is free,
//   no window is modal and the bar shows); Alt+1..Alt+8 use the shortcut
//   slots while the bar shows;
// - Ctrl down and up set and clear the bar's Ctrl-held flag (all gauge
//   numbers show);
// - with no text box focused: Ctrl with Up/Down turns the tag page, with
//   Left/Right the shortcut page, with Page Up/Page Down it jumps to the
//   first and last shortcut page; Delete clears the log; any other key
//   without Ctrl hands the typing to the bar's chat line.
#pragma once

#include "ui/game_hooks.h"

class GameScreenKeys final : public Tgk_GameKeys {
 public:
  bool HotKey(uint16_t& key, uint8_t shift) override;
  void KeySeen(uint16_t key, uint8_t shift) override;
  void NavigationKey(uint16_t key, uint8_t shift) override;
  void KeyReleased(uint16_t key, uint8_t shift) override;
};

// The one instance the game installs.
extern GameScreenKeys ScreenKeys;
