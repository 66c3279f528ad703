// The event windows the input routing tests: the rank pop-up (a press goes
// to it while it is the open pop-up), the famous-fight window with its three
// mode buttons, and a riddle lantern on the map. So far only those parts;
// their contents grow here.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/surface.h"
#include "res/hover_slot.h"
#include "ui/gk_button.h"
#include "ui/gk_form.h"

class Tdov_RankPop : public Tgk_Form {
 public:
  int32_t Presses = 0;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override {
    ++Presses;
    Tgk_Form::MouseDown(shift, x, y);
  }
};

class Tdov_FamousFight : public Tgk_Form {
 public:
  // 1..3 while a mode is chosen (0 none).
  uint8_t Mode = 0;
  // The buttons of modes 1, 2 and 3.
  std::array<Tgk_Button*, 3> ModeButtons{};
};

// One of the twenty lanterns of the lantern-riddle event (map pixels, five
// 95 x 204 frames stacked in its picture). It glows while it holds a riddle
// that can be asked for; its label shows the riddle, and once solved the
// answer, the winner and the prize.
class TMir_GuessLight : public HoverObject {
 public:
  static constexpr int32_t BoxWidth = 95;
  static constexpr int32_t BoxHeight = 204;
  static constexpr uint32_t StepMs = 250;
  int32_t Blink = 0;
  int32_t Frame = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Index = 0;
  int32_t Picture = -1;
  uint32_t StepMark = 0;
  uint8_t Available = 0;
  std::string RiddleText;
  std::string AnswerText;
  std::string WinnerName;
  std::string PrizeName;
  int32_t QuestionNumber = 0;
  // Presses that reached the lantern (whatever they did).
  int32_t Clicks = 0;
  // Animates and draws the lantern into FramePic at its place less the view
  // origin, stamps its light while available, and becomes the hovered object
  // when the mouse is on an opaque pixel of its box.
  void DrawAndHitTest(int32_t originX, int32_t originY);
  // A press: nothing while a riddle is open or the lantern holds none;
  // otherwise it becomes the current lantern and its riddle is asked for
  // (148/15 with the index).
  virtual void Click();
  // The label of the hovered lantern on the back surface.
  void DrawLabel(Surface& target, int32_t originX, int32_t originY) const;
};

// The windows; null while not made.
inline Tdov_RankPop* RankPopup = nullptr;
inline Tdov_FamousFight* FamousFightWindow = nullptr;
