// The small plain objects the hosted table games (chess mahjong, the card
// game) and the fish games share: a two-digit countdown, a two-frame picture
// button, the emotion panel with its speech bubbles, and a message box that
// serves as the leave question and as the base of the result windows. None is
// a window: the owning game creates each one, draws it from its own frame
// drawing into the frame picture, steps it and passes presses to it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"
#include "res/hover_slot.h"

class TB_SGameBtn;
class TWyl_Ani;
class Tgk_Mem8bit;
class Tgk_MenuHandler;

// The archive all table-game pictures come from.
inline constexpr const char* kTableGameArchive = "pic\\WylGame.mrg";

// A picture of the table games by its name, or by its "s" name when the
// character form is not simplified.
std::string TableGamePictureName(std::string_view name, bool hasTraditional);

// A countdown of whole seconds drawn with two 55 x 55 digits left of X.
class TWyl_Num {
 public:
  // Mode 0 takes every whole second that passed since the last step, mode 1
  // one second per step.
  explicit TWyl_Num(uint8_t mode);
  ~TWyl_Num();
  TWyl_Num(const TWyl_Num&) = delete;
  TWyl_Num& operator=(const TWyl_Num&) = delete;

  std::unique_ptr<Tgk_Mem8bit> Str_Num;
  int16_t X = 0, Y = 0, Width = 0, Height = 0;
  uint8_t CountMode = 0;
  int32_t Value = 0;
  uint32_t Mark = 0;
  uint8_t Running = 0;
  // Once when the count reaches 0; it may free the owner.
  std::function<void()> OnZero;

  struct DigitPlace {
    int32_t Digit = 0;
    int32_t X = 0, Y = 0;
    bool operator==(const DigitPlace&) const = default;
  };

  void SetBounds(int32_t x, int32_t y, int32_t width, int32_t height);
  void Start(int32_t seconds);
  // The digits the value shows and where (none outside 0..99, none for 0).
  std::vector<DigitPlace> Digits() const;
  void Render();
  void DrawDigits();
  // The per-frame step; OnZero is its last act.
  void Tick();
};

// A picture button with a delayed click: the press shows the second frame,
// the click follows 250 ms later from a later drawing.
class TWyl_GameBtn : public HoverObject {
 public:
  // With an archive the named entry is the picture; without one the name of
  // the interface picture cache. With twoFrames the second frame is the
  // rectangle of the same size right of the given one.
  TWyl_GameBtn(std::string_view archive, bool twoFrames, const Rect& rect, std::string_view name);
  ~TWyl_GameBtn() override;

  uint32_t Pressed = 0;
  uint8_t Frame = 0;
  int16_t X = 0, Y = 0, Width = 0, Height = 0;
  uint8_t Pending = 0;
  uint8_t Hovered = 0;
  std::unique_ptr<Tgk_Mem8bit> OwnPicture;
  int32_t PictureId = -1;
  std::array<Rect, 2> Frames{};
  int32_t Tag = 0;
  // 0 click at once, 1 push button, 2 lit button.
  uint8_t Mode = 1;
  uint8_t Enabled = 1, Visible = 1, HoverEventOn = 0;
  std::function<void(int32_t tag, int32_t extra)> OnClick;
  std::function<void(int32_t tag)> OnHover;

  void SetBounds(int32_t x, int32_t y, int32_t width, int32_t height);
  // Hit test (the button becomes the object under the mouse), then Update.
  void Render(Tgk_MenuHandler* h);
  void MouseDown();
  void Update(Tgk_MenuHandler* h);
};

// The emotion panel: eight emotion buttons, and at the four seats of a table
// a bubble with the emotion's animation.
class TWyl_Feeling {
 public:
  // The seats' bubble anchors on the screen: own seat first.
  static constexpr std::array<std::array<int32_t, 2>, 4> SeatAnchors{{{418, 287}, {566, 231}, {495, 110}, {347, 130}}};
  static constexpr int32_t Emotions = 9;

  explicit TWyl_Feeling(uint8_t kind);
  ~TWyl_Feeling();
  TWyl_Feeling(const TWyl_Feeling&) = delete;
  TWyl_Feeling& operator=(const TWyl_Feeling&) = delete;

  uint8_t Kind = 1;
  std::unique_ptr<Tgk_Mem8bit> F_feeling;
  int32_t X = 0, Y = 0;
  std::array<std::unique_ptr<TWyl_GameBtn>, 8> Buttons;
  std::array<std::unique_ptr<Tgk_Mem8bit>, 4> Bubbles;
  // Per seat, per emotion code 1..9 (index code - 1).
  std::array<std::array<std::unique_ptr<TWyl_Ani>, Emotions>, 4> Animations;
  uint16_t Duration = 3000;
  uint8_t LastSeat = 0, LastCode = 0;
  int32_t AnchorX = 0, AnchorY = 0;
  // The last hint box drawn (for the drawing and its checks).
  Rect LastHint{};
  std::function<void(int32_t code)> OnChoose;

  void SetPosition(int32_t x, int32_t y);
  void Render(Tgk_MenuHandler* h);
  // Seat 1..4 (1 the own), code 1..9; anything else shows nothing.
  void ShowEmotion(int32_t seat, int32_t code);
  // Whether an animation of the seat (or that code of it) runs.
  bool Showing(int32_t seat, int32_t code = 0) const;
  void ButtonClicked(int32_t tag);
  void DrawHint(int32_t tag);
  // The hint text of an emotion button 1..8 (empty for another tag).
  static std::string HintText(int32_t tag);
  // The hint box of a text over a button: centred above it, kept on the
  // screen.
  static Rect HintBox(int32_t buttonX, int32_t buttonY, int32_t buttonWidth, const std::string& text);
};

// A message box with a background picture, two buttons and placed lines.
class TWyl_MsgForm {
 public:
  struct Line {
    std::string Text;
    int32_t X = 0, Y = 0, Width = 0, LineHeight = 0;
    int32_t Color = 0;
  };

  TWyl_MsgForm();
  virtual ~TWyl_MsgForm();
  TWyl_MsgForm(const TWyl_MsgForm&) = delete;
  TWyl_MsgForm& operator=(const TWyl_MsgForm&) = delete;

  std::unique_ptr<Tgk_Mem8bit> Background;
  int16_t X = 302, Y = 228, Width = 196, Height = 144;
  uint8_t Visible = 0;
  // The box owns its buttons (made by the owner of the box).
  std::unique_ptr<TB_SGameBtn> Button1, Button2;
  std::vector<Line> Lines;
  std::vector<std::string> Texts2;

  void SetBounds(int32_t x, int32_t y, int32_t width, int32_t height);
  void Show() { Visible = 1; }
  // Layout 1 puts the line at (60, 31 + 26 x index), 300 wide, 26 high.
  void AddLine(const std::string& text, const std::string& text2, int32_t layout);
  void ClearLines();
  // A press on one of the box's buttons (the object under the mouse) goes
  // to it; true when one took it.
  bool MouseDown(uint8_t button, int32_t x, int32_t y);
  virtual void DrawFrame();
  virtual void Render(Tgk_MenuHandler* h);
};

// The running table game's leave question and emotion panel: made by the
// game that starts, freed with it.
extern TWyl_MsgForm* TableConfirmBox;
extern TWyl_Feeling* TableEmotionPanel;

// A hint in a yellow box (black text) whose right edge stays on the screen:
// the box is 8 x length + 4 wide at (x, y) moved left to end at 800 at most.
void DrawTableHint(int32_t x, int32_t y, const std::string& text);
