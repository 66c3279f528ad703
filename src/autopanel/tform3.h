// The automation panel: the standard window with which, when the server
// allows it, the player lets the client use potions and items by rules,
// move to saved map points and repeat composing. So far only what the input
// routing needs of it: it sees every key first and says whether it took it,
// and F12 shows it. Its tabs, rules and settings file grow here.
#pragma once

#include <cstdint>

class TForm3 {
 public:
  virtual ~TForm3() = default;
  uint8_t Visible = 0;
  // How often it was shown and how many keys it saw.
  int32_t Shows = 0;
  int32_t KeysSeen = 0;
  // Sees a key before the game does; true when the panel took it (none of
  // its keys is built yet, so it takes none).
  virtual bool KeyDown(uint16_t& /*key*/, uint8_t /*shift*/) {
    ++KeysSeen;
    return false;
  }
  void ShowPanel() {
    Visible = 1;
    ++Shows;
  }
};

// The panel; null until the game makes it.
inline TForm3* AutoPanel = nullptr;
