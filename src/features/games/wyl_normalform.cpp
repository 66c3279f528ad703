/*
 * Implements a text window that is either an ordinary form with a background and a text block, or,
 * in mode 1, a quiz banner that counts down and removes itself. ShowText makes the window visible
 * and starts the banner's countdown; Render advances that countdown, draws, and retires the banner
 * at zero. The window deletes itself or queues its own deletion, so callers must not keep using a
 * pointer to it after closing.
 */
#include "features/games/wyl_normalform.h"

#include <algorithm>

#include "res/frame_now.h"

#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

TWyl_NormalForm* NormalTextWindow = nullptr;

TWyl_NormalForm::TWyl_NormalForm(uint8_t mode) : Mode(mode) {
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [this] {
    if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
  };
  if (mode == 1) {
    // The quiz banner across the top of the field, without a close button.
    SetBounds(160, 20, 480, 133);
    SetBackground("add009");
  }
  SetVisible(false);
}

std::string TWyl_NormalForm::QuestionHeader() const { return "第" + std::to_string(QuestionNumber) + "题"; }

// The same number serves both rewards and grows in steps: question 22 gives 60, question 26 gives
// 100, and from question 30 on it is 200.
std::string TWyl_NormalForm::RewardText() const {
  const int32_t n = QuestionNumber;
  const int32_t p = n <= 10 ? 20 : n <= 20 ? 40 : n <= 25 ? 60 : n == 26 ? 100 : n == 27 ? 120 : n == 28 ? 140 : n == 29 ? 160 : 200;
  return "江湖历练:" + std::to_string(p) + " 实战经验:" + std::to_string(p);
}

void TWyl_NormalForm::SetBackground(const char* picture) { Background = WidgetPicIndex(picture); }

void TWyl_NormalForm::SetTextBlock(const std::string& text, uint16_t colour, int32_t font, int32_t left, int32_t top) {
  Text = text;
  TextColor = colour;
  FontSize = font;
  MarginLeft = left;
  MarginTop = top;
}

// An empty text keeps the one already set, for instance by SetTextBlock. Only mode 0 becomes
// modal; the banner takes the focus alone.
void TWyl_NormalForm::ShowText(const std::string& text) {
  if (!text.empty()) Text = text;
  if (Mode == 1) {
    Countdown = 5;
    CountdownMark = FrameNow;
    if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(this);
    SetVisible(true);
    CloseButton->SetVisible(false);
    return;
  }
  if (Mode != 0) {
    SetVisible(true);
    return;
  }
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
  SetVisible(true);
}

// The handler has to forget the window before it is deleted. The object is gone on return, so no
// member may be touched afterwards.
void TWyl_NormalForm::CloseForm() {
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(false, this);
    GameMenuHandler->Forget(this);
  }
  if (NormalTextWindow == this) NormalTextWindow = nullptr;
  delete this;
}

void TWyl_NormalForm::Paint(Surface& target) {
  if (Mode == 1) {
    if (Background >= 0 && WidgetPics != nullptr)
      WidgetPics->DrawPic(Background, target, Left, Top, true);
    else
      target.FillRect({Left, Top, Left + Width, Top + Height}, 0xEF5D);
    const std::string header = QuestionHeader();
    DrawWidgetText(target, {0, Left + 15, Top - 2, 0, 0x001F, 0, 128, 20, header, true});
    // The note is placed at eight pixels per byte of the header, so it moves right as the question
    // number gains digits.
    if (QuestionDoubled != 0)
      DrawWidgetText(target, {0, Left + static_cast<int32_t>(header.size()) * 8 + 17, Top - 2, 0, 0xFC00, 0, 128, 24,
                              "(奖励加倍)", true});
    const std::string reward = RewardText();
    DrawWidgetText(target, {0, Left + 470 - static_cast<int32_t>(reward.size()) * 8, Top - 2, 0, 0x001F, 0, 256, 20,
                            reward, true});
    DrawWidgetText(target, {2, Left + 12, Top + 32, 0, 0x0841, 0, 456, 30, "Q:" + Text, true});
    DrawWidgetText(target, {2, Left + 400, Top + 66, 0, 0xF800, 0, 64, 16, CountdownText(), true});
    return;
  }
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, target, Left, Top, true);
  // The line height follows the font: size 2 gives 24, size 1 gives 20, others 16, plus LineGap.
  const int32_t lineHeight = (FontSize == 2 ? 24 : FontSize == 1 ? 20 : 16) + LineGap;
  DrawWidgetText(target, {FontSize, Left + MarginLeft, Top + MarginTop, 0, TextColor, 0, Width - 2 * MarginLeft,
                          lineHeight, Text, true});
}

void TWyl_NormalForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  if (Mode == 1 && Countdown > 0 && FrameNow - CountdownMark > 1000) {
    // A long frame takes off several seconds at once: after 2500 ms two are subtracted, and the
    // remaining 500 ms are dropped because the mark moves to now.
    Countdown = std::max(0, Countdown - static_cast<int32_t>((FrameNow - CountdownMark) / 1000));
    CountdownMark = FrameNow;
  }
  RenderSelfAndChildren(handler);
  // The banner goes once its last second has been drawn; the window manager
  // frees it between frames (it is walking its windows now).
  if (Mode != 1 || Countdown != 0) return;
  // Cleared before the queued deletion, so nothing can reach the dying banner through the global.
  if (NormalTextWindow == this) NormalTextWindow = nullptr;
  SetVisible(false);
  // Without a handler there is no queue to free it later, so it goes here, and the return must
  // follow at once.
  if (GameMenuHandler == nullptr) {
    delete this;
    return;
  }
  GameMenuHandler->ShowForm(this, false);
  GameMenuHandler->QueueFree(this);
}
