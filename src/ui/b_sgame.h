// The plain drawing objects the table games put on their screens: picture
// buttons, pictures, blinking labels, a message box and a countdown. None is
// a widget: the owning game places, draws and feeds each of them itself, and
// they take the window manager only to read the mouse and record the hover.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "res/hover_slot.h"

class Tgk_Mem8bit;
class Tgk_MenuHandler;

struct SGameBox {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const SGameBox&) const = default;
};

inline SGameBox MakeBox(int32_t x, int32_t y, int32_t width, int32_t height) { return {x, y, width, height}; }

class TB_SGameBtn : public HoverObject {
 public:
  // With an archive, the picture is read from its entry; without one, the
  // name is looked up in the interface picture cache.
  TB_SGameBtn(std::string_view archive, std::string_view picture);
  ~TB_SGameBtn() override;

  uint8_t Kind = 1;  // 0 click at once, 1 push, 2 push with a hover look
  uint8_t Enabled = 1;
  uint8_t Visible = 1;
  uint8_t MouseOver = 0;
  uint8_t Pressed = 0;
  uint8_t Frame = 0;
  uint32_t PressTime = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
  uint16_t Width = 0;
  uint16_t Height = 0;
  std::unique_ptr<Tgk_Mem8bit> OwnPicture;
  int32_t PictureId = -1;
  // A kind-0 button passes the press position; the others pass (0, 0).
  std::function<void(int32_t x, int32_t y)> OnClick;

  void SetPlace(int32_t x, int32_t y, int32_t frameWidth, int32_t height);
  void Press(int32_t x, int32_t y);
  void Render(Tgk_MenuHandler& h);
  void Draw();
};

class TB_SGameImage {
 public:
  TB_SGameImage(std::string_view archive, std::string_view picture);
  ~TB_SGameImage();
  std::unique_ptr<Tgk_Mem8bit> OwnPicture;
  uint16_t X = 0;
  uint16_t Y = 0;
  uint16_t Width = 0;
  uint16_t Height = 0;
  uint8_t Visible = 1;
  void SetPlace(int32_t x, int32_t y, int32_t width, int32_t height);
  void Draw();
};

class TB_SGameLabel {
 public:
  TB_SGameLabel();
  std::string Text;
  uint16_t X = 0;
  uint16_t Y = 0;
  uint16_t Width = 0;
  uint16_t Height = 0;
  uint16_t BackColor = 0;
  uint16_t TextColor = 0xFFFF;
  uint8_t Shown = 1;
  uint8_t Blinking = 0;
  uint8_t PhaseOn = 1;
  uint32_t PhaseStart = 0;
  uint32_t OnTime = 500;
  uint32_t OffTime = 500;

  void SetPlace(int32_t x, int32_t y, int32_t width, int32_t height);
  void SetBlinking(bool flag);
  void SetShown(bool flag);
  // Whether the text is drawn this frame (after the blink step).
  bool BlinkStep();
  void Draw();
};

class TB_SGameMsgForm : public HoverObject {
 public:
  struct MsgLine {
    std::string text;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
  };
  TB_SGameMsgForm();
  ~TB_SGameMsgForm() override;

  uint16_t X = (800 - 196) / 2;
  uint16_t Y = (600 - 144) / 2;
  uint16_t Width = 196;
  uint16_t Height = 144;
  int32_t BackgroundId = -1;
  uint8_t Mode = 0;  // 0 no buttons, 1 yes and no, 2 one button
  std::vector<MsgLine> Lines;
  std::unique_ptr<TB_SGameBtn> YesButton;
  std::unique_ptr<TB_SGameBtn> NoButton;
  int32_t Tag = 0;
  std::function<void(int32_t ok, int32_t tag)> OnAnswer;
  std::function<void()> OnDismiss;
  uint8_t Visible = 0;

  void Show(std::string_view text, uint8_t mode, int32_t tag, std::function<void(int32_t, int32_t)> answer);
  void Dismiss();
  void Render(Tgk_MenuHandler& h);
  void Draw();

 private:
  void Answer(int32_t ok);
};

// A countdown in hundredths of a second that restarts itself when it runs out.
class TB_Timer {
 public:
  int32_t Remaining = 0;
  int32_t ResetValue = 0;
  uint8_t Running = 0;
  uint32_t LastTick = 0;
  int32_t Tag = 0;
  uint8_t Hours = 0;
  uint8_t Minutes = 0;
  uint8_t Seconds = 0;
  uint8_t Hundredths = 0;
  std::function<void(int32_t tag)> OnExpire;

  void SetRunning(bool flag);
  void SetTime(uint8_t hours, uint8_t minutes, uint8_t seconds, uint8_t hundredths);
  void SetRemaining(int32_t hundredths);
  void SetTimeHundredths(int32_t hundredths);
  // Called by the game every frame.
  void Tick();

 private:
  void SplitRemaining();
};
