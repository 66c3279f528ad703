/*
 * Supplies the small widgets the table games share: a countdown in picture digits, a picture
 * button, the emotion panel with its seat bubbles, and a message box with up to two buttons. They
 * are driven by a Render call each frame, which for the picture button also finds the hover and
 * fires delayed clicks, so one that is not rendered does not react fully. The countdown is the
 * exception, since its time passes in Tick and Render only draws. Results leave through callbacks,
 * which may close the owner, so they are called as the last act.
 */
#include "games/wyl_kit.h"

#include <algorithm>

#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "text/character_form.h"
#include "text/gk_tpu_chin.h"
#include "ui/b_sgame.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/wyl_ani.h"

TWyl_MsgForm* TableConfirmBox = nullptr;
TWyl_Feeling* TableEmotionPanel = nullptr;

namespace {

constexpr int32_t kWylDigitSize = 55;
constexpr uint32_t kWylClickDelayMs = 250;
constexpr int32_t kWylHintText = 0x0841;
constexpr int32_t kWylHintBack = 0xFFE0;

bool WylMouseIn(const Tgk_MenuHandler* h, int32_t x, int32_t y, int32_t w, int32_t hgt) {
  return h != nullptr && h->MouseX >= x && h->MouseX < x + w && h->MouseY >= y && h->MouseY < y + hgt;
}

void WylHintBox(const Rect& box, const std::string& text) {
  if (GameFont == nullptr || FramePic == nullptr) return;
  GameFont->DrawTextToPic(box.left + 2, box.top + 2, 0, kWylHintText, kWylHintBack, box.Width(), 19, text, *FramePic,
                          false);
}

}  // namespace

// The suffix is added only when the caller says a traditional picture exists and the text is not
// set to simplified Chinese; otherwise the name is returned unchanged.
std::string TableGamePictureName(std::string_view name, bool hasTraditional) {
  std::string n(name);
  if (hasTraditional && !IsSimplifiedChinese(0)) n += 's';
  return n;
}

void DrawTableHint(int32_t x, int32_t y, const std::string& text) {
  // The width counts 8 pixels per byte of text plus a 4 pixel margin. Ten bytes give 84, so the
  // box starts no further right than 716 and ends within the 800 pixel screen.
  const int32_t w = 8 * static_cast<int32_t>(text.size()) + 4;
  const int32_t left = std::min(x, 800 - w);
  WylHintBox(Rect{left, y, left + w, y + 19}, text);
}

// ---- TWyl_Num ----

TWyl_Num::TWyl_Num(uint8_t mode) : Str_Num(LoadGamePicture(kTableGameArchive, "Str_Num")), CountMode(mode) {}

TWyl_Num::~TWyl_Num() = default;

void TWyl_Num::SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
  X = static_cast<int16_t>(x);
  Y = static_cast<int16_t>(y);
  Width = static_cast<int16_t>(width);
  Height = static_cast<int16_t>(height);
}

// A start with 0 seconds is valid: the next Tick ends the countdown and calls OnZero.
void TWyl_Num::Start(int32_t seconds) {
  Mark = FrameNow;
  Value = seconds;
  Running = 1;
}

// X is the middle of the number. Two digits of 55 pixels cover X - 55 to X + 55, and a single one
// starts at X - 27 to stay centred. Zero and values outside 0 to 99 give no digits, so nothing is
// drawn.
std::vector<TWyl_Num::DigitPlace> TWyl_Num::Digits() const {
  if (Value < 0 || Value > 99) return {};
  const int32_t tens = Value / 10, units = Value % 10;
  if (tens == 0 && units == 0) return {};
  if (tens > 0) return {{tens, X - kWylDigitSize, Y}, {units, X, Y}};
  return {{units, X - 27, Y}};
}

void TWyl_Num::Render() {
  if (Running) DrawDigits();
}

void TWyl_Num::DrawDigits() {
  if (Str_Num == nullptr || FramePic == nullptr) return;
  for (const DigitPlace& d : Digits())
    FramePic->DrawRect(d.X, d.Y, *Str_Num, Rect{d.Digit * kWylDigitSize, 0, (d.Digit + 1) * kWylDigitSize, kWylDigitSize},
                       0xFF);
}

void TWyl_Num::Tick() {
  if (!Running) return;
  const uint32_t since = FrameNow - Mark;
  if (Value != 0 && since > 1000) {
    // Mode 0 catches up after a stall, the other modes lose one per call however long it took.
    // After 2500 ms mode 0 takes off 2; the remaining 500 ms are dropped because Mark restarts at
    // the current tick.
    Value -= CountMode == 0 ? static_cast<int32_t>(since / 1000) : 1;
    if (Value < 0) Value = 0;
    Mark = FrameNow;
  }
  if (Value == 0) {
    // Running is cleared before the callback, so OnZero may call Start again and the new countdown
    // is kept.
    Running = 0;
    if (OnZero) OnZero();
  }
}

// ---- TWyl_GameBtn ----

TWyl_GameBtn::TWyl_GameBtn(std::string_view archive, bool twoFrames, const Rect& rect, std::string_view name) {
  if (!archive.empty())
    OwnPicture.reset(LoadGamePicture(archive, name));
  else if (WidgetPics != nullptr)
    PictureId = WidgetPics->IndexOfPic(name);
  if (twoFrames) {
    Frames[0] = rect;
    Frames[1] = Rect{rect.right, rect.top, rect.right + rect.Width(), rect.bottom};
  }
}

TWyl_GameBtn::~TWyl_GameBtn() = default;

void TWyl_GameBtn::SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
  X = static_cast<int16_t>(x);
  Y = static_cast<int16_t>(y);
  Width = static_cast<int16_t>(width);
  Height = static_cast<int16_t>(height);
}

// A hidden button returns before Update, so a click still pending waits until the button is shown
// again.
void TWyl_GameBtn::Render(Tgk_MenuHandler* h) {
  if (!Visible) return;
  Hovered = 0;
  if (WylMouseIn(h, X, Y, Width, Height)) {
    h->SetHover(this);
    Hovered = 1;
  }
  Update(h);
}

// Mode 0 clicks at once. The other modes show frame 1 and leave the click to Update, more than 250
// ms later; another press in that time restarts the wait.
void TWyl_GameBtn::MouseDown() {
  if (!Enabled) return;
  if (Mode == 0) {
    if (OnClick) OnClick(Tag, 0);
    return;
  }
  Frame = 1;
  Pressed = FrameNow;
  Pending = 1;
}

void TWyl_GameBtn::Update(Tgk_MenuHandler* h) {
  if (Pending) {
    if (FrameNow - Pressed > kWylClickDelayMs) {
      Pending = 0;
      if (Mode == 1) Frame = 0;
      // In mode 2 frame 0 is the hovered picture and frame 1 the resting one, which is also the
      // pressed one.
      if (Mode == 2) Frame = Hovered ? 0 : 1;
      // The click may close what owns the button: it is the last act.
      if (OnClick) {
        OnClick(Tag, 0);
        return;
      }
    }
  } else {
    Frame = 0;
    if (Mode == 2 && Enabled) Frame = Hovered ? 0 : 1;
  }
  // The mask keeps the index within the two frames whatever value Frame was given.
  const Rect& src = Frames[Frame & 1];
  if (OwnPicture != nullptr) {
    if (FramePic != nullptr) FramePic->DrawRect(X, Y, *OwnPicture, src, 0xFF);
  } else if (PictureId >= 0 && WidgetPics != nullptr && h != nullptr && h->Target != nullptr) {
    WidgetPics->DrawPicRect(PictureId, *h->Target, X, Y, src, true);
  }
  // The hover callback comes after the button's own picture, so a hint drawn by it lies on top of
  // this button.
  if (Hovered && HoverEventOn && h != nullptr && h->Hover() == this && OnHover) OnHover(Tag);
}

// ---- TWyl_Feeling ----

namespace {

struct WylSeatAnimation {
  const char* picture;
  int32_t cols;
  uint8_t endMode;  // 2 one pass, 3 timed
};

}  // namespace

TWyl_Feeling::TWyl_Feeling(uint8_t kind) : Kind(kind) {
  F_feeling.reset(LoadGamePicture(kTableGameArchive, "F_feeling"));
  for (size_t i = 0; i < Buttons.size(); ++i) {
    const int32_t row = static_cast<int32_t>(i) * 20;
    Buttons[i] = std::make_unique<TWyl_GameBtn>(kTableGameArchive, true, Rect{0, row, 20, row + 20}, "Btn_feeling");
  }
  for (size_t s = 0; s < Bubbles.size(); ++s)
    Bubbles[s].reset(LoadGamePicture(kTableGameArchive, "F_Tk" + std::to_string(s + 1)));
  // Only kind 1 loads the seat animations. For other kinds the pointers stay null, which
  // ShowEmotion, Showing and Render each test for.
  if (kind != 1) return;
  const WylSeatAnimation table[Emotions] = {
      {"A_feeling1", 20, 2}, {"A_feeling2", 30, 2}, {"A_feeling3", 20, 2}, {"A_feeling4", 20, 2},
      {"Str_felling1", 1, 3}, {"Str_felling2", 1, 3}, {"Str_felling3", 1, 3}, {"Str_felling4", 1, 3},
      {"A_pass", 1, 3}};
  // Every seat gets its own set, so the same emotion can run at several seats at once with
  // separate timing.
  for (auto& seat : Animations)
    for (int32_t c = 0; c < Emotions; ++c) {
      const bool word = c >= 4 && c <= 7;
      const std::string name = word ? TableGamePictureName(table[c].picture, true) : table[c].picture;
      seat[static_cast<size_t>(c)] = TWyl_Ani::Create(kTableGameArchive, 1, table[c].cols, name);
      seat[static_cast<size_t>(c)]->EndMode = table[c].endMode;
    }
}

TWyl_Feeling::~TWyl_Feeling() = default;

// Lays the eight buttons out in two rows of four, 25 pixels apart, and connects them; before this
// call they have no callbacks. Tag 6, for example, lands in the second row and column at x + 28, y
// + 29 and uses picture rows 100 to 120. The callbacks hold this panel's address, so it must stay
// in place while the buttons live.
void TWyl_Feeling::SetPosition(int32_t x, int32_t y) {
  X = x;
  Y = y;
  for (int32_t i = 1; i <= 8; ++i) {
    TWyl_GameBtn& b = *Buttons[static_cast<size_t>(i - 1)];
    b.Frames[0] = Rect{0, 20 * (i - 1), 20, 20 * i};
    b.Frames[1] = Rect{20, 20 * (i - 1), 40, 20 * i};
    b.SetBounds(x + 3 + 25 * ((i - 1) % 4), y + 4 + 25 * ((i - 1) / 4), 20, 20);
    b.Mode = 2;
    b.Tag = i;
    b.OnClick = [this](int32_t tag, int32_t) { ButtonClicked(tag); };
    b.HoverEventOn = 1;
    b.OnHover = [this](int32_t tag) { DrawHint(tag); };
  }
}

void TWyl_Feeling::ButtonClicked(int32_t tag) {
  if (OnChoose) OnChoose(tag);
}

std::string TWyl_Feeling::HintText(int32_t tag) {
  static const char* const hints[8] = {"好冷",         "动作好慢",     "神啊！救救我",  "哈哈  舍我其谁",
                                       "牌是你养的喔", "拿去买药",     "山水有相逢啦", "骗吃骗吃"};
  return tag >= 1 && tag <= 8 ? hints[tag - 1] : std::string();
}

// Centres the box above the button, then pushes it back onto the 800 by 600 screen. For a button
// at x 10, 20 wide, and 12 bytes of text, the width is 100 and the left edge -30, which becomes 0.
Rect TWyl_Feeling::HintBox(int32_t buttonX, int32_t buttonY, int32_t buttonWidth, const std::string& text) {
  const int32_t w = 8 * static_cast<int32_t>(text.size()) + 4;
  int32_t left = buttonX - (w - buttonWidth) / 2;
  int32_t top = buttonY - 20;
  // The inner maximum matters for texts wider than the screen: std::clamp needs an upper bound not
  // below the lower one.
  left = std::clamp(left, 0, std::max(0, 800 - w));
  if (top < 0) top = 0;
  if (top > 581) top = 581;
  return Rect{left, top, left + w, top + 19};
}

void TWyl_Feeling::DrawHint(int32_t tag) {
  const std::string text = Kind == 1 ? HintText(tag) : std::string();
  if (tag < 1 || tag > 8) return;
  const TWyl_GameBtn& b = *Buttons[static_cast<size_t>(tag - 1)];
  LastHint = HintBox(b.X, b.Y, b.Width, text);
  WylHintBox(LastHint, text);
}

// Seats count from 1 to 4 and codes from 1 to Emotions; others are ignored. The codes fall into
// groups with their own place inside the bubble, and the last one runs for a fixed 1000 instead of
// Duration. An emotion already running at the seat is not stopped here.
void TWyl_Feeling::ShowEmotion(int32_t seat, int32_t code) {
  if (seat < 1 || seat > 4 || code < 1 || code > Emotions) return;
  static constexpr std::array<std::array<int32_t, 2>, 4> offsets{{{8, 0}, {2, 0}, {2, 10}, {8, 10}}};
  const size_t s = static_cast<size_t>(seat - 1);
  const int32_t ax = SeatAnchors[s][0], ay = SeatAnchors[s][1];
  const int32_t dx = offsets[s][0], dy = offsets[s][1];
  TWyl_Ani* a = Animations[s][static_cast<size_t>(code - 1)].get();
  if (a == nullptr) return;
  LastSeat = static_cast<uint8_t>(seat);
  LastCode = static_cast<uint8_t>(code);
  AnchorX = ax;
  AnchorY = ay;
  if (code <= 2)
    a->Start(ax + 4 + dx, ay + 10 + dy, Duration, 100);
  else if (code <= 4)
    a->Start(ax + 52 + dx, ay + 5 + dy, Duration, 100);
  else if (code <= 8)
    a->Start(ax + 11 + dx, ay + 13 + dy, Duration, 3000);
  else
    a->Start(ax + 27 + dx, ay - 13 + dy, 1000, 100);
}

// Code 0 asks whether any emotion is running at the seat.
bool TWyl_Feeling::Showing(int32_t seat, int32_t code) const {
  if (seat < 1 || seat > 4) return false;
  const auto& anims = Animations[static_cast<size_t>(seat - 1)];
  for (int32_t c = 1; c <= Emotions; ++c)
    if ((code == 0 || code == c) && anims[static_cast<size_t>(c - 1)] != nullptr &&
        anims[static_cast<size_t>(c - 1)]->Active)
      return true;
  return false;
}

void TWyl_Feeling::Render(Tgk_MenuHandler* h) {
  if (F_feeling != nullptr && FramePic != nullptr) FramePic->Draw(X, Y, *F_feeling, 0xFF);
  for (auto& b : Buttons) b->Render(h);
  for (size_t s = 0; s < Animations.size(); ++s)
    for (auto& a : Animations[s]) {
      if (a == nullptr || !a->Active) continue;
      // The bubble goes down before the animation is stepped, and only while one is active, so it
      // vanishes together with the emotion.
      if (Bubbles[s] != nullptr && FramePic != nullptr)
        FramePic->Draw(SeatAnchors[s][0], SeatAnchors[s][1], *Bubbles[s], 0xFF);
      a->Step();
    }
}

// ---- TWyl_MsgForm ----

TWyl_MsgForm::TWyl_MsgForm() = default;

TWyl_MsgForm::~TWyl_MsgForm() = default;

void TWyl_MsgForm::SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
  X = static_cast<int16_t>(x);
  Y = static_cast<int16_t>(y);
  Width = static_cast<int16_t>(width);
  Height = static_cast<int16_t>(height);
}

void TWyl_MsgForm::AddLine(const std::string& text, const std::string& text2, int32_t layout) {
  Line line;
  line.Text = text;
  if (layout == 1) {
    line.X = 60;
    line.Y = 31 + 26 * static_cast<int32_t>(Lines.size());
    line.Width = 300;
    line.LineHeight = 26;
  }
  Lines.push_back(line);
  Texts2.push_back(text2);
}

void TWyl_MsgForm::ClearLines() {
  Lines.clear();
  Texts2.clear();
}

bool TWyl_MsgForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (!Visible || GameMenuHandler == nullptr) return false;
  // The click goes by the handler's current hover, not by the coordinates, which are only passed
  // on to the button. True tells the caller that a button took it.
  HoverObject* under = GameMenuHandler->Hover();
  for (TB_SGameBtn* b : {Button1.get(), Button2.get()})
    if (b != nullptr && under == b) {
      b->Press(x, y);
      return true;
    }
  return false;
}

void TWyl_MsgForm::DrawFrame() {
  if (Background != nullptr && FramePic != nullptr) FramePic->Draw(X, Y, *Background, 0xFF);
}

void TWyl_MsgForm::Render(Tgk_MenuHandler* h) {
  if (!Visible) return;
  DrawFrame();
  for (TB_SGameBtn* b : {Button1.get(), Button2.get()}) {
    if (b == nullptr) continue;
    // Without a handler the buttons are merely drawn.
    if (h != nullptr)
      b->Render(*h);
    else
      b->Draw();
    // A click hid the box (or ended the game that owns it).
    if (!Visible) return;
  }
}
