// The channel settings window: twelve labelled switches in two columns that
// tell the server which chat channels to deliver. A click on a label flips
// its switch; OK stores the switches in the settings and sends them (type
// 42), Cancel drops the changes. Opening reloads the switches from the
// settings, so the window only ever holds a working copy.
//
// Switches are numbered 1..13 as the server knows them; switch 9 has no
// label and is kept, stored and sent unchanged. Item i (1..12) shows switch
// i up to 8 and switch i + 1 from item 9 on.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tgk_ModalButton;

class Tgk_ChannelForm : public Tgk_Form {
 public:
  static constexpr int SwitchCount = 13;
  static constexpr int ItemCount = 12;

  Tgk_ChannelForm();

  // Switch n (1..13) at index n - 1; 1 on, 0 off.
  std::array<uint8_t, SwitchCount> Switches{};
  Tgk_ModalButton* OkButton = nullptr;
  Tgk_ModalButton* CancelButton = nullptr;

  // The switch an item 1..12 shows.
  static int SwitchOfItem(int item) { return item <= 8 ? item : item + 1; }
  // The item 1..12 whose click box holds the point (window-relative), 0 none.
  static int ItemAt(int32_t x, int32_t y);
  // The label an item shows for the switch state.
  static std::string ItemLabel(int item, bool on);

  void Open();
  void LoadSwitches();
  void StoreSwitches();
  // Stores the switches and sends the 26 bytes "n, on" of switches 1..13.
  void OkClick();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  int32_t mouseX_ = -1;
  int32_t mouseY_ = -1;
  int32_t backgroundPic_ = -1;
};

// The window; null until the system menu first opens it.
extern Tgk_ChannelForm* ChannelWindow;
