#include "windows/gk_dlgbutton.h"

#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "windows/gk_channelpop.h"

std::array<uint8_t, 3> RegionSwitches = {1, 1, 0};
uint8_t ExtraChannelSwitch = 0;

namespace {

bool SecondServerChat() { return GameLink != nullptr && GameLink->OnSecondServer && !GameLink->ContestServerFlag; }

}  // namespace

Tgk_DlgButton::Tgk_DlgButton(Tgk_GrBasic* parent) : Tgk_Button(parent) {
  // The channel's name is written yellow on every owner's dark chat row.
  FontColor = 0xFFE0;
  // Above its parent's client area until the owner places it.
  SetBounds(182, -20, 76, 20);
  SetChannel(0);
  OnClick = [this] { StepChannel(); };
}

std::string Tgk_DlgButton::ChannelCaption(uint8_t channel) {
  if (SecondServerChat()) return channel < SecondServerChannelNames.size() ? SecondServerChannelNames[channel] : "";
  if (channel < ChannelNames.size()) return ChannelNames[channel];
  return channel == 8 ? GmChannelCaption : "";
}

uint8_t Tgk_DlgButton::NextChannel(uint8_t channel) {
  int next = channel + 1;
  // A game master's button also offers the game masters' channel 8.
  const bool gm = GameMasterMode != 0;
  if (next >= (gm ? 9 : 8)) next = 0;
  if (SecondServerChat() && next >= 3) next = 0;
  for (const uint8_t on : RegionSwitches)
    if (on != 0 && next >= 7) next = 0;
  return static_cast<uint8_t>(next);
}

void Tgk_DlgButton::SetChannel(uint8_t channel) {
  Channel = channel;
  SetCaption(ChannelCaption(channel));
}

void Tgk_DlgButton::StepChannel() {
  SetChannel(NextChannel(Channel));
  if (OnChannelStepped) OnChannelStepped();
}

bool Tgk_DlgButton::HitTest(int32_t mx, int32_t my) { return Tgk_GrBasic::HitTest(mx, my); }
