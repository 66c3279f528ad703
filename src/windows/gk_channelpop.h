// The channel pop-up of the control bar: the list button beside the channel
// button opens it in place, a press on a row chooses that chat channel, and
// the next press elsewhere closes it. On the second server (outside its
// three lobby maps) it lists the second server's three channels instead of
// the eight of the game server. War maps move it to the right.
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_form.h"

// The captions of chat channels 0..7 (channel button and pop-up).
extern const std::array<const char*, 8> ChannelNames;
// The captions of the second server's channels 0..3.
extern const std::array<const char*, 4> SecondServerChannelNames;
// The caption of channel 8, the game masters' channel.
extern const char* const GmChannelCaption;

class Tgk_ChannelPop : public Tgk_PopForm {
 public:
  Tgk_ChannelPop();

  // True when the short list of the second server is used.
  static bool ShortList();
  // The row (0..7, or 0..2 in the short list) whose hit box of the height
  // holds the screen point; -1 none.
  int RowAt(int32_t x, int32_t y, int32_t rowHeight) const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  int32_t mouseX_ = -1;
  int32_t mouseY_ = -1;
  int32_t backgroundPic_ = -1;
};

// Made with the control bar; null outside the game.
extern Tgk_ChannelPop* ChannelPop;
