// The chat channel button of the control bar: it holds the current chat
// channel (0..8) and shows its caption; a click steps to the next channel
// and gives the chat line the focus. The steps wrap after 7 (after 8 for a
// game master), after 2 on the second server outside the contest mode, and
// after 6 while a regional variant is switched on.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/gk_button.h"

// The regional variants of the client; any of them on keeps the channel
// at 0..6. The main window starts with the first two on.
extern std::array<uint8_t, 3> RegionSwitches;
// Adds the ninth chat channel to the sea panels' channel buttons (off by
// default: they step 0..6).
extern uint8_t ExtraChannelSwitch;

class Tgk_DlgButton : public Tgk_Button {
 public:
  explicit Tgk_DlgButton(Tgk_GrBasic* parent = nullptr);

  uint8_t Channel = 0;
  // The caption of a channel in the current connection mode ("" outside).
  static std::string ChannelCaption(uint8_t channel);
  // The channel that follows one under the current connection and role.
  static uint8_t NextChannel(uint8_t channel);
  // Stores the channel and shows its caption.
  void SetChannel(uint8_t channel);
  // The click: the next channel.
  void StepChannel();
  // Called after a click changed the channel (the bar focuses its editor).
  std::function<void()> OnChannelStepped;

 protected:
  // The whole rectangle counts, not only the opaque pixels.
  bool HitTest(int32_t mx, int32_t my) override;
};
