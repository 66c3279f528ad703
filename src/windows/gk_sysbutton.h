// The six side buttons in a column at the right edge of the game screen.
// Tags 0..4 open the five main windows (martial arts, attributes, inventory,
// command bar, system menu); tag 5 slides the whole column up out of view
// and back. Each button is a top-level widget of the window manager.
//
// What callers rely on:
// - The picture is a strip of frames as wide as the button: frame 0 normal,
//   1 under the mouse, 2 pressed, 3..8 the hover animation.
// - Toggle reverses the slide direction at once from wherever the column
//   stands; the offset stays within -309..0 and grows faster the longer ago
//   the toggle was.
// - While a battle runs, and on the maps where the column is not offered,
//   the buttons are neither drawn nor hovered.
// - A press that is not refused fires OnClickTag with the tag (the windows
//   the tags open hook in there); tag 5 toggles all six buttons itself.
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_button.h"

class Tgk_SysButton : public Tgk_Button {
 public:
  static constexpr int32_t SlideHidden = -309;
  static constexpr uint32_t AnimationStepMs = 150;

  explicit Tgk_SysButton(Tgk_GrBasic* parent = nullptr);

  int32_t Frame = 0;
  int32_t PressCount = 0;
  uint8_t Animating = 0;
  int32_t SlideOffset = 0;
  uint8_t SlidAway = 0;
  uint32_t ToggleTime = 0;
  uint32_t AnimationTime = 0;
  // Drawn behind the slide toggle (tag 5 only); -1 none.
  int32_t TabPic = -1;

  // Flips the slide direction and stamps the toggle time.
  void Toggle();
  // False while a battle runs or on a map where the column is not offered.
  static bool Offered();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseEnter(int32_t x, int32_t y) override;
  void MouseLeave(int32_t x, int32_t y) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 protected:
  bool HitTest(int32_t mx, int32_t my) override;

 private:
  // Moves the slide offset one step towards its goal.
  void Slide();
};

// The six side buttons by tag; null while the game stage has none.
extern std::array<Tgk_SysButton*, 6> SideButtons;

// Calls Toggle on every side button, in tag order.
void ToggleSideButtons();
