#include "windows/gk_dlgbutton.h"

#include "net/gk_commute.h"
#include "windows/gk_channelpop.h"

namespace {

bool SecondServerChat() { return GameLink != nullptr && GameLink->OnSecondServer && !GameLink->ContestServerFlag; }

}  // namespace

Tgk_DlgButton::Tgk_DlgButton(Tgk_GrBasic* parent) : Tgk_Button(parent) {
  OnClick = [this] { StepChannel(); };
}

std::string Tgk_DlgButton::ChannelCaption(uint8_t channel) {
  if (SecondServerChat()) return channel < SecondServerChannelNames.size() ? SecondServerChannelNames[channel] : "";
  if (channel < ChannelNames.size()) return ChannelNames[channel];
  return channel == 8 ? GmChannelCaption : "";
}

void Tgk_DlgButton::SetChannel(uint8_t channel) {
  Channel = channel;
  SetCaption(ChannelCaption(channel));
}

void Tgk_DlgButton::StepChannel() {
  const uint8_t last = SecondServerChat() ? 2 : 6;
  SetChannel(Channel >= last ? 0 : static_cast<uint8_t>(Channel + 1));
  if (OnChannelStepped) OnChannelStepped();
}
