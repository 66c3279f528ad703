// The forge menu of a headquarters: a click on a forge building (kinds
// 93..97, 160..162) opens it unless it or the holy-beast window is open
// already; it remembers the building's kind. Six services: making weapons
// and equipment, the necklace's attribute upgrade, the beast's upgrade
// (leader only), the beast's window, the headquarters ring, and the ancient
// weapons' attribute upgrade.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_closebutton.h"
#include "ui/gk_form.h"

class Tdov_ZoneCompound_Pop : public Tgk_Form {
 public:
  static constexpr int32_t kLines = 6;
  static const char* const OptionTexts[kLines];

  // At (300, 200), 254 x 240, visible; building kind 0 until the opener
  // sets it.
  Tdov_ZoneCompound_Pop();

  uint16_t StripHeight = 110;
  Tgk_CloseButton* CloseButton = nullptr;
  uint32_t BuildingKind = 0;

  // Focus and the modal state (each frame while shown).
  void Activate();
  // Ends the modal state, clears the global and frees the menu (between
  // frames when a window manager is there).
  void Close();

  // The option line under a press, -1 for none (the last line hit wins).
  int32_t LineAt(int32_t x, int32_t y) const;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  // Runs option line 0..5; any other line only closes the menu.
  static void RunOption(Tdov_ZoneCompound_Pop* menu, int32_t line);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The open menu; null while none.
extern Tdov_ZoneCompound_Pop* ForgeMenu;
