// The forge menu of a headquarters: a click on a guardian statue (keys
// 93..97, 160..162) opens it unless it or the holy-beast window is open
// already; it remembers the statue's key. Least form: made at its place
// with its close button and its background; the six services it offers
// come with the forge windows.
#pragma once

#include <cstdint>

#include "ui/gk_closebutton.h"
#include "ui/gk_form.h"

class Tdov_ZoneCompound_Pop : public Tgk_Form {
 public:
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

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The open menu; null while none.
extern Tdov_ZoneCompound_Pop* ForgeMenu;
