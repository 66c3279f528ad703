/*
 * Paints the switch labels and turns clicks on them into flips of the working copy in Switches.
 * Open loads that copy, MouseDown changes it, and OkClick packs it for the server and writes it
 * back through StoreSwitches. Painting and clicking share ItemX, ItemY and ItemAt, so a label and
 * its click box stay together, and both reach a switch through SwitchOfItem because item and
 * switch numbers part after 8.
 */
#include "windows/gk_channelform.h"

#include "requests/gk_msgsender.h"
#include "stage/gk_gameset.h"
#include "ui/gk_button.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_channelpop.h"
#include "windows/form_render.h"

Tgk_ChannelForm* ChannelWindow = nullptr;

namespace {

constexpr int32_t kItemWidth = 96;
constexpr int32_t kItemHeight = 16;

// The captions of items 1..12 without their on/off word; item 2 is the
// game-master channel, which carries that channel's caption.
const char* const kItemNames[Tgk_ChannelForm::ItemCount] = {
    "千里传音", nullptr, "传音入密", "门派交谈", "组织交谈", "队伍交谈",
    "轻声细语", "拍卖资讯", "字花频道", "情话绵绵", "好友交谈", "祈愿天灯"};

// Odd items fill the left column and even ones the right, two to a row: item 5 lies at x 20, y 25
// + 20 * 2 = 65.
int32_t ItemX(int item) { return (item % 2 == 1) ? 20 : 130; }
int32_t ItemY(int item) { return 25 + 20 * ((item - 1) / 2); }

}  // namespace

Tgk_ChannelForm::Tgk_ChannelForm() {
  SetBounds(290, 200, 238, 210);
  SetBorderWidth(8);
  UseBorderSet3();
  if (WidgetPics != nullptr) backgroundPic_ = WidgetPics->IndexOfPic("add005");
  auto button = [this](int32_t left, const char* pic) {
    auto* b = new Tgk_ModalButton(this);
    b->SetBounds(left, 165, 48, 20);
    b->SetPicture(pic);
    b->SetVisible(true);
    return b;
  };
  OkButton = button(50, "yes001");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = button(135, "yes002");
  LoadSwitches();
}

int Tgk_ChannelForm::ItemAt(int32_t x, int32_t y) {
  for (int i = 1; i <= ItemCount; ++i) {
    const int32_t ix = ItemX(i), iy = ItemY(i);
    // The boxes leave gaps: the columns cover x 20..115 and 130..225, so a click at x 120 hits no
    // item.
    if (x >= ix && x < ix + kItemWidth && y >= iy && y < iy + kItemHeight) return i;
  }
  return 0;
}

std::string Tgk_ChannelForm::ItemLabel(int item, bool on) {
  if (item < 1 || item > ItemCount) return {};
  // Item 2 has a null name in the table, and a string must not be built from null, so it is picked
  // out first.
  const std::string name = item == 2 ? std::string(GmChannelCaption) : kItemNames[item - 1];
  return name + (on ? " 开" : " 关");
}

void Tgk_ChannelForm::LoadSwitches() {
  if (GameSettings != nullptr) Switches = GameSettings->ChannelSwitches;
}

void Tgk_ChannelForm::StoreSwitches() {
  if (GameSettings == nullptr) return;
  GameSettings->ChannelSwitches = Switches;
  GameSettings->ChannelWindowSwitches = Switches;
}

void Tgk_ChannelForm::Open() {
  LoadSwitches();
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(OkButton);
    GameMenuHandler->SetModal(true, this);
  }
  Visible = 1;
}

void Tgk_ChannelForm::OkClick() {
  std::string text;
  for (int n = 1; n <= SwitchCount; ++n) {
    // Numbers and states go out as raw bytes, not digits: switch 3 on is the byte 3, then the byte
    // 1. An off switch puts a zero byte in the text, so its length has to travel with it.
    text.push_back(static_cast<char>(n));
    text.push_back(static_cast<char>(Switches[static_cast<size_t>(n - 1)] ? 1 : 0));
  }
  StoreSwitches();
  if (GameSender != nullptr) GameSender->SendChannelSwitches(text);
}

void Tgk_ChannelForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int item = ItemAt(x - Left, y - Top);
  if (item == 0) return;
  // Item 9 shows switch 10, which is kept at index 9.
  uint8_t& s = Switches[static_cast<size_t>(SwitchOfItem(item) - 1)];
  s = s ? 0 : 1;
}

void Tgk_ChannelForm::Paint(Surface& target) {
  if (WidgetPics != nullptr && backgroundPic_ >= 0) WidgetPics->DrawPic(backgroundPic_, target, Left, Top, true);
  const int hovered = ItemAt(mouseX_ - Left, mouseY_ - Top);
  for (int i = 1; i <= ItemCount; ++i) {
    const bool on = Switches[static_cast<size_t>(SwitchOfItem(i) - 1)] != 0;
    const bool hot = i == hovered;
    const int32_t colour = hot ? 0x001F : (on ? 0x0841 : 0xF800);
    DrawWidgetText(target, {0, Left + ItemX(i), Top + ItemY(i), 0, colour, hot ? 0x07E0 : 0, 128, 18,
                            ItemLabel(i, on), !hot});
  }
}

void Tgk_ChannelForm::Render(Tgk_MenuHandler& h) { RenderUnderMouse(*this, h, mouseX_, mouseY_); }
