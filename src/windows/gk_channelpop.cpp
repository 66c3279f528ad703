/*
 * Lists the chat channels and hands the pressed row's number, used directly as the channel number,
 * to the war-mode screen or the control bar. ShortList is asked anew by both Paint and RowAt, so
 * the rows drawn and the rows hit come from the same list. The row start and pitch appear in both
 * methods and have to change together.
 */
#include "windows/gk_channelpop.h"

#include "chars/gk_man.h"
#include "features/events/dov_warkind19form.h"
#include "net/gk_commute.h"
#include "ui/form_closing.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_controlform.h"
#include "windows/form_render.h"

Tgk_ChannelPop* ChannelPop = nullptr;

// The position in the table is the channel number, so moving a caption would make its row choose a
// different channel.
const std::array<const char*, 8> ChannelNames = {"千里传音", "传音入密", "轻声细语", "门派交谈",
                                                 "组织交谈", "队伍交谈", "好友交谈", "客服中心"};
const std::array<const char*, 4> SecondServerChannelNames = {"千里传音", "桌频交谈", "队伍交谈", "点人密频"};
const char* const GmChannelCaption = "仙界传音";

namespace {

constexpr int32_t kRowX = 12;
constexpr int32_t kRowPitch = 18;
constexpr int32_t kRowWidth = 64;

}  // namespace

Tgk_ChannelPop::Tgk_ChannelPop() {
  SetBounds(160, 412, 90, 170);
  SetBorderWidth(8);
  UseBorderSet3();
  if (WidgetPics != nullptr) backgroundPic_ = WidgetPics->IndexOfPic("add016");
}

bool Tgk_ChannelPop::ShortList() {
  if (GameLink == nullptr || !GameLink->OnSecondServer) return false;
  // Without character data the map counts as 0, which lies outside 17334..17336 and so gives the
  // short list.
  const int32_t map = MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0;
  return map < 17334 || map > 17336;
}

int Tgk_ChannelPop::RowAt(int32_t x, int32_t y, int32_t rowHeight) const {
  const bool shortList = ShortList();
  const int rows = shortList ? 3 : 8;
  // The short list begins 100 pixels lower, matching the background that Paint draws from Top +
  // 100 in that case.
  const int32_t firstY = Top + (shortList ? 114 : 14);
  for (int i = 0; i < rows; ++i) {
    const int32_t rx = Left + kRowX, ry = firstY + kRowPitch * i;
    if (x >= rx && x < rx + kRowWidth && y >= ry && y < ry + rowHeight) return i;
  }
  return -1;
}

void Tgk_ChannelPop::Paint(Surface& target) {
  const bool shortList = ShortList();
  if (WidgetPics != nullptr && backgroundPic_ >= 0) {
    if (shortList) {
      WidgetPics->DrawPicRect(backgroundPic_, target, Left, Top + 100, Rect{0, 0, Width, Height - 100}, true);
      WidgetPics->DrawPicRect(backgroundPic_, target, Left, Top + Height - 55, Rect{0, Height - 80, Width, Height},
                              true);
    } else {
      WidgetPics->DrawPicRect(backgroundPic_, target, Left, Top, Rect{0, 0, Width, Height - 40}, true);
      WidgetPics->DrawPicRect(backgroundPic_, target, Left, Top + Height - 40, Rect{0, Height - 60, Width, Height},
                              true);
    }
  }
  // Highlighting uses boxes 16 high, while MouseDown uses the full pitch of 18. With Top 412 the
  // first row of the long list starts at 426: a mouse at y 443 highlights nothing, yet a press
  // there still chooses row 0.
  const int hovered = RowAt(mouseX_, mouseY_, 16);
  const int rows = shortList ? 3 : 8;
  const int32_t firstY = Top + (shortList ? 114 : 14);
  for (int i = 0; i < rows; ++i) {
    const char* name = shortList ? SecondServerChannelNames[static_cast<size_t>(i)] : ChannelNames[static_cast<size_t>(i)];
    const bool hot = i == hovered;
    DrawWidgetText(target, {0, Left + kRowX, firstY + kRowPitch * i, 0, hot ? 0x07E0 : 0x0841, hot ? 0xF800 : 0, 200,
                            15, name, !hot});
  }
}

void Tgk_ChannelPop::Render(Tgk_MenuHandler& h) { RenderUnderMouse(*this, h, mouseX_, mouseY_); }

void Tgk_ChannelPop::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int row = RowAt(x, y, 18);
  if (row < 0) return;
  // With the bar hidden, the war-mode screen chooses its own channel.
  if (WarKindWindow != nullptr && (ControlBar == nullptr || ControlBar->Visible == 0)) {
    WarKindWindow->ChooseChannel(row);
    return;
  }
  if (ControlBar != nullptr) ControlBar->ChooseChannel(row);
}
