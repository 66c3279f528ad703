/*
 * Draws the table games' buttons, pictures, labels and message box into the shared work picture
 * and runs their countdown, all paced by FrameNow. A press on a push button only records the time;
 * Draw ends the push and fires the click, so a push that is no longer drawn never completes. The
 * message box builds two such buttons and turns their clicks into an answer with the caller's tag.
 * Blinking and the countdown likewise advance only when BlinkStep or Tick is called.
 */
#include "ui/b_sgame.h"

#include <algorithm>

#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_memsur.h"
#include "res/text_helpers.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_menuhandler.h"

namespace {

constexpr uint32_t kPushMs = 250;

Tgk_Mem8bit* LoadSGamePicture(std::string_view archive, std::string_view picture) {
  if (archive.empty() || picture.empty()) return nullptr;
  return LoadGamePicture(archive, picture);
}

int32_t SGameCachePicture(std::string_view name) {
  return MenuPicCache != nullptr ? MenuPicCache->IndexOfPic(name) : -1;
}

// Everything goes into the work picture, as the game's own drawing does: the
// game is drawn in the scene's pass, before the work picture is copied onto
// the screen and before any window, so a draw onto the screen would be lost.
void DrawSGamePicture(const Tgk_Mem8bit* own, int32_t cacheId, int32_t x, int32_t y, const Rect& src) {
  if (FramePic == nullptr) return;
  if (own != nullptr) {
    FramePic->DrawRect(x, y, *own, src, 0xFF);
    return;
  }
  if (cacheId >= 0 && MenuPicCache != nullptr) MenuPicCache->DrawPicRectToPic(cacheId, *FramePic, x, y, src, true);
}

bool SGameMouseIn(const Tgk_MenuHandler& h, int32_t x, int32_t y, int32_t w, int32_t hgt) {
  return h.MouseX >= x && h.MouseX < x + w && h.MouseY >= y && h.MouseY < y + hgt;
}

}  // namespace

TB_SGameBtn::TB_SGameBtn(std::string_view archive, std::string_view picture) {
  if (!archive.empty()) {
    OwnPicture.reset(LoadSGamePicture(archive, picture));
  } else {
    PictureId = SGameCachePicture(picture);
  }
}

TB_SGameBtn::~TB_SGameBtn() = default;

void TB_SGameBtn::SetPlace(int32_t x, int32_t y, int32_t frameWidth, int32_t height) {
  X = static_cast<uint16_t>(x);
  Y = static_cast<uint16_t>(y);
  Width = static_cast<uint16_t>(frameWidth);
  Height = static_cast<uint16_t>(height);
}

// Kind 0 clicks at once with the press position. The other kinds only record the push, which Draw
// later ends with the click. A second press during the push restarts its time.
void TB_SGameBtn::Press(int32_t x, int32_t y) {
  if (!Enabled) return;
  if (Kind == 0) {
    if (OnClick) OnClick(x, y);
    return;
  }
  Frame = Kind == 1 ? 1 : 2;
  PressTime = FrameNow;
  Pressed = 1;
}

void TB_SGameBtn::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  MouseOver = SGameMouseIn(h, X, Y, Width, Height) ? 1 : 0;
  if (MouseOver) h.SetHover(this);
  // Drawing comes after every other use of the button, because the release click inside Draw may
  // free it.
  Draw();
}

void TB_SGameBtn::Draw() {
  bool released = false;
  // The unsigned difference stays right when the clock wraps. A press at 1000 is still down at
  // 1250 and is released by the first draw from 1251 on.
  if (Pressed && FrameNow - PressTime > kPushMs) {
    Pressed = 0;
    Frame = Kind == 2 && !MouseOver ? 1 : 0;
    released = true;
  }
  if (!Pressed) {
    Frame = 0;
    // At rest a kind-2 strip shows frame 0 under the mouse and frame 1 elsewhere, and keeps frame
    // 2 for the push; kind 1 uses 0 at rest and 1 pushed. A disabled button rests on frame 0.
    if (Enabled && Kind == 2) Frame = MouseOver ? 0 : 1;
  }
  DrawSGamePicture(OwnPicture.get(), PictureId, X, Y, Rect{Width * Frame, 0, Width * (Frame + 1), Height});
  // The click of the release runs last, from a copy: it may end the game and
  // free this button with it.
  if (released && OnClick) {
    const auto click = OnClick;
    click(0, 0);
  }
}

TB_SGameImage::TB_SGameImage(std::string_view archive, std::string_view picture)
    : OwnPicture(LoadSGamePicture(archive, picture)) {}

TB_SGameImage::~TB_SGameImage() = default;

void TB_SGameImage::SetPlace(int32_t x, int32_t y, int32_t width, int32_t height) {
  X = static_cast<uint16_t>(x);
  Y = static_cast<uint16_t>(y);
  Width = static_cast<uint16_t>(width);
  Height = static_cast<uint16_t>(height);
}

void TB_SGameImage::Draw() {
  if (Visible && OwnPicture != nullptr) DrawSGamePicture(OwnPicture.get(), -1, X, Y, Rect{0, 0, Width, Height});
}

TB_SGameLabel::TB_SGameLabel() : PhaseStart(FrameNow) {}

void TB_SGameLabel::SetPlace(int32_t x, int32_t y, int32_t width, int32_t height) {
  X = static_cast<uint16_t>(x);
  Y = static_cast<uint16_t>(y);
  Width = static_cast<uint16_t>(width);
  Height = static_cast<uint16_t>(height);
}

void TB_SGameLabel::SetBlinking(bool flag) {
  Blinking = flag ? 1 : 0;
  PhaseStart = FrameNow;
}

void TB_SGameLabel::SetShown(bool flag) {
  Shown = flag ? 1 : 0;
  PhaseStart = FrameNow;
}

bool TB_SGameLabel::BlinkStep() {
  // The signed test holds the phase while PhaseStart lies ahead of the clock. A call switches at
  // most once and starts the new phase from now, so a long gap is not caught up.
  if (Blinking && static_cast<int32_t>(FrameNow - PhaseStart) >= 0) {
    const uint32_t since = FrameNow - PhaseStart;
    if (PhaseOn && since > OnTime) {
      PhaseOn = 0;
      PhaseStart = FrameNow;
    } else if (!PhaseOn && since > OffTime) {
      PhaseOn = 1;
      PhaseStart = FrameNow;
    }
  }
  return Shown && PhaseOn;
}

void TB_SGameLabel::Draw() {
  if (!BlinkStep()) return;
  if (GameFont != nullptr && FramePic != nullptr)
    GameFont->DrawTextToPic(X, Y, 1, TextColor, BackColor, Width, Height, Text, *FramePic, BackColor == 0);
}

TB_SGameMsgForm::TB_SGameMsgForm() {
  BackgroundId = SGameCachePicture("add004");
  YesButton = std::make_unique<TB_SGameBtn>("", "Yes001");
  NoButton = std::make_unique<TB_SGameBtn>("", "Yes002");
  YesButton->SetPlace(X + 30, Y + 100, 48, 20);
  NoButton->SetPlace(X + 113, Y + 100, 48, 20);
  YesButton->OnClick = [this](int32_t, int32_t) { Answer(1); };
  NoButton->OnClick = [this](int32_t, int32_t) { Answer(0); };
}

TB_SGameMsgForm::~TB_SGameMsgForm() = default;

void TB_SGameMsgForm::Answer(int32_t ok) {
  Visible = 0;
  if (OnAnswer) OnAnswer(ok, Tag);
}

void TB_SGameMsgForm::Show(std::string_view text, uint8_t mode, int32_t tag,
                           std::function<void(int32_t, int32_t)> answer) {
  Visible = 1;
  OnAnswer = std::move(answer);
  Tag = tag;
  Mode = mode;
  YesButton->Visible = mode == 1 || mode == 2 ? 1 : 0;
  NoButton->Visible = mode == 1 ? 1 : 0;
  // The single button of mode 2 is centred: (196 - 48) / 2 is 74.
  YesButton->X = static_cast<uint16_t>(X + (mode == 2 ? 74 : 30));
  NoButton->X = static_cast<uint16_t>(X + 113);
  Lines.clear();
  if (text.empty()) return;
  std::string wrapped(text.substr(0, 65535));
  WrapText(wrapped, 20);
  size_t start = 0;
  for (;;) {
    const size_t cr = wrapped.find('\r', start);
    const std::string piece = wrapped.substr(start, cr == std::string::npos ? std::string::npos : cr - start);
    const auto len = static_cast<int32_t>(piece.size());
    // Lines are centred by byte count at 8 pixels a byte: 10 bytes give width 80 at x 58, and a
    // second line sits at y 40. An empty piece still takes its 20 pixels.
    Lines.push_back({piece, (196 - 8 * len) / 2, 20 + 20 * static_cast<int32_t>(Lines.size()), 8 * len, 20});
    if (cr == std::string::npos) break;
    start = cr + 1;
  }
}

void TB_SGameMsgForm::Dismiss() {
  if (Mode != 0) return;
  Visible = 0;
  if (OnAnswer) OnAnswer(1, Tag);
  if (OnDismiss) {
    // Moved out and cleared before the call, so it runs once and may itself set a new OnDismiss.
    auto once = std::move(OnDismiss);
    OnDismiss = nullptr;
    once();
  }
}

void TB_SGameMsgForm::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  // The form records itself before its buttons render, so that a button under the mouse makes the
  // later hover call.
  if (SGameMouseIn(h, X, Y, 196, 144)) h.SetHover(this);
  Draw();
  YesButton->Render(h);
  NoButton->Render(h);
}

void TB_SGameMsgForm::Draw() {
  if (FramePic == nullptr) return;
  if (BackgroundId >= 0 && MenuPicCache != nullptr) MenuPicCache->DrawPicToPic(BackgroundId, *FramePic, X, Y, true);
  if (GameFont == nullptr) return;
  for (const MsgLine& line : Lines)
    GameFont->DrawTextToPic(X + line.x, Y + line.y, 0, 0x0841, 0, line.width, line.height, line.text, *FramePic,
                            true);
}

void TB_Timer::SetRunning(bool flag) {
  Running = flag ? 1 : 0;
  // Starting counts from the present moment, so time spent stopped is not taken off.
  if (flag) LastTick = FrameNow;
}

void TB_Timer::SetTime(uint8_t hours, uint8_t minutes, uint8_t seconds, uint8_t hundredths) {
  Hours = hours;
  Minutes = minutes;
  Seconds = seconds;
  Hundredths = hundredths;
  Remaining = ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths;
  ResetValue = Remaining;
}

void TB_Timer::SetRemaining(int32_t hundredths) {
  Remaining = std::max(hundredths, 0);
  SplitRemaining();
}

void TB_Timer::SetTimeHundredths(int32_t hundredths) {
  SetRemaining(hundredths);
  ResetValue = Remaining;
}

// Splits the count by 360000 hundredths an hour, 6000 a minute and 100 a second: 754321 becomes 2
// hours, 5 minutes, 43 seconds and 21 hundredths.
void TB_Timer::SplitRemaining() {
  // Hours are a byte: a countdown beyond 255 hours shows them modulo 256.
  Hours = static_cast<uint8_t>(Remaining / 360000);
  Minutes = static_cast<uint8_t>((Remaining / 6000) % 60);
  Seconds = static_cast<uint8_t>((Remaining / 100) % 60);
  Hundredths = static_cast<uint8_t>(Remaining % 100);
}

void TB_Timer::Tick() {
  if (!Running || static_cast<int32_t>(FrameNow - LastTick) < 0) return;
  // The count is rebuilt from the four fields, so a value written to Remaining alone is lost here;
  // SetRemaining keeps both in step.
  Remaining = ((Hours * 60 + Minutes) * 60 + Seconds) * 100 + Hundredths;
  // After 37 ms this takes 3 hundredths and moves LastTick by 30, leaving 7 ms for later.
  const uint32_t elapsed = (FrameNow - LastTick) / 10;
  // The part of a hundredth not counted stays for the next tick.
  LastTick += elapsed * 10;
  // Reaching exactly 0 does not expire yet: with 5 left and 5 elapsed the count becomes 0, and the
  // next tick of at least one hundredth restarts it. The overshoot is dropped, and the callback
  // runs after the new count is in place.
  if (static_cast<uint32_t>(Remaining) < elapsed) {
    Remaining = ResetValue;
    SplitRemaining();
    if (OnExpire) OnExpire(Tag);
    return;
  }
  Remaining -= static_cast<int32_t>(elapsed);
  SplitRemaining();
}
