/*
 * Handles chat channel choice for the sea panels and creates the ship panel's action buttons. A
 * click on the channel button steps to the next channel, while a click in the channel list passes
 * the row to the panel named by OwnerKind.
 */
#include "features/ships/sea_chat_widgets.h"

#include <array>

#include "features/ships/mir_boatmenutemp.h"
#include "features/ships/mir_buildstock.h"
#include "features/ships/mir_ctrlboat.h"
#include "ui/gk_button.h"
#include "ui/gk_form.h"
#include "windows/gk_controlform.h"

uint8_t TMir_DlgButton::NextSeaChannel(uint8_t channel) {
  // Channels run from 0 to 6, or to 7 with the extra switch on, then wrap: 6 goes to 7 or back to
  // 0.
  const int last = ExtraChannelSwitch != 0 ? 7 : 6;
  return static_cast<uint8_t>(channel + 1 > last ? 0 : channel + 1);
}

void TMir_DlgButton::MouseDown(uint8_t, int32_t, int32_t) {
  SetChannel(NextSeaChannel(Channel));
  // Passes the new channel to the control bar's button, so both show the same one.
  if (ControlBar != nullptr && ControlBar->ChannelButton != nullptr) ControlBar->ChannelButton->SetChannel(Channel);
  if (OnChannelStepped) OnChannelStepped();
}

TMir_ChannelPop::TMir_ChannelPop(uint8_t ownerKind) : OwnerKind(ownerKind) {
  SetBounds(ownerKind == 1 ? 152 : 140, ownerKind == 1 ? 322 : 406, 90, 170);
}

int32_t TMir_ChannelPop::SeaRowAt(int32_t x, int32_t y) const {
  const int32_t rows = ShortList() ? 3 : 8;
  for (int32_t r = 0; r < rows; ++r) {
    // Rows are 18 high from 14 below the top, so a click at Top + 50 is row 2.
    const int32_t top = Top + 14 + 18 * r;
    if (x >= Left + 12 && x < Left + 76 && y >= top && y < top + 18) return r;
  }
  return -1;
}

void TMir_ChannelPop::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t row = SeaRowAt(x, y);
  if (row < 0) return;
  if (OwnerKind == 1 && ShipyardBar != nullptr) {
    ShipyardBar->ChooseChannel(row);
    ShipyardBar->AfterChannelChoice();
  }
  if (OwnerKind == 2 && ShipPanel != nullptr) ShipPanel->ChooseChannel(row);
  if (OwnerKind == 3 && FerryPanel != nullptr) FerryPanel->ChooseChannel(row);
}

// The number n must be 1..8, since it indexes the picture table directly. Buttons 1..3 start at x
// 137, 4..6 at 539, and the smaller 7 and 8 sit higher at 182 and 212.
Tgk_Button* AddShipActionButton(Tgk_Form* panel, int32_t n) {
  static constexpr std::array<const char*, 9> kPictures = {"",       "seaf61", "seaf62", "seaf60", "seaf59",
                                                           "seaf58", "seaf57", "seaf73", "seaf70"};
  int32_t x = 0, y = 78, size = 36;
  if (n <= 3) x = 137 + 40 * (n - 1);
  else if (n <= 6) x = 539 + 40 * (n - 4);
  else {
    x = 182 + 30 * (n - 7);
    y = 36;
    size = 25;
  }
  auto* b = new Tgk_Button(panel);
  b->SetBounds(x, y, size, size);
  b->SetPicture(kPictures[static_cast<size_t>(n)]);
  b->Tag = n;
  return b;
}
