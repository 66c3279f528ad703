// The chat channel button of the control bar: it holds the current chat
// channel (0..8) and shows its caption; a click steps to the next channel
// (after channel 6 back to 0; on the second server outside the contest mode
// after channel 2) and gives the chat line the focus.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/gk_button.h"

class Tgk_DlgButton : public Tgk_Button {
 public:
  explicit Tgk_DlgButton(Tgk_GrBasic* parent = nullptr);

  uint8_t Channel = 0;
  // The caption of a channel in the current connection mode ("" outside).
  static std::string ChannelCaption(uint8_t channel);
  // Stores the channel and shows its caption.
  void SetChannel(uint8_t channel);
  // The click: the next channel.
  void StepChannel();
  // Called after a click changed the channel (the bar focuses its editor).
  std::function<void()> OnChannelStepped;
};
