// The chat-channel button and channel pop-up that the ship panel, the ferry
// panel and the shipyard bar carry in place of the control bar's: they keep
// the control bar's own channel button in step, so chat typed into any of
// them goes out on the channel the player chose.
#pragma once

#include <cstdint>

#include "windows/gk_channelpop.h"

class Tgk_Button;
class Tgk_Form;
#include "windows/gk_dlgbutton.h"

// The sea owners' channel button: a press steps 0..6 (0..7 while the
// ninth channel is switched on), copies the channel to the control bar's
// button and hands the owner's chat input the focus (OnChannelStepped).
class TMir_DlgButton : public Tgk_DlgButton {
 public:
  using Tgk_DlgButton::Tgk_DlgButton;
  static uint8_t NextSeaChannel(uint8_t channel);
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

// The ferry panel's button: the same steps.
class TMir_TempDlgButton : public TMir_DlgButton {
 public:
  using TMir_DlgButton::TMir_DlgButton;
};

// The sea owners' channel pop-up: owner kind 1 the shipyard bar (at 152,
// 322), 2 the ship panel and 3 the ferry panel (at 140, 406). A press on a
// row chooses that channel through its owner.
class TMir_ChannelPop : public Tgk_ChannelPop {
 public:
  explicit TMir_ChannelPop(uint8_t ownerKind);
  uint8_t OwnerKind = 0;
  // The row 0..7 under the screen point, -1 none (rows 0..2 only in the
  // short list).
  int32_t SeaRowAt(int32_t x, int32_t y) const;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

// Makes the panel's action button n (1..8) at its place with its picture:
// three large buttons on the left, three on the right, two small ones above.
// The ship panel and the ferry panel lay them out alike.
Tgk_Button* AddShipActionButton(Tgk_Form* panel, int32_t n);
