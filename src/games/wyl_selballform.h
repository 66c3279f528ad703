// The zodiac guessing game's sign chooser: twelve sign rows, eight at a time
// with a scroller; OK registers the chosen sign with the server (31 C0 01 and
// the row + 1, 0 without a row). Its base TWyl_CloseForm closes a moment
// (250 ms) after its close was asked for, so the pressed button shows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/gk_button.h"
#include "ui/gk_form.h"
#include "ui/wyl_scroll.h"

class TWyl_CloseForm : public Tgk_Form {
 public:
  static constexpr uint32_t CloseDelayMs = 250;
  uint8_t Closing = 0;
  uint32_t CloseMark = 0;
  std::function<void()> CloseAction;
  void RequestClose();
  // Draws while shown; runs the close action once the delay has passed.
  void Render(Tgk_MenuHandler& handler) override;

 protected:
  // Runs the close action when the delay has passed (the action may free
  // the window: nothing of it is touched afterwards).
  void RunDueClose();
};

class TWyl_SelBallForm : public TWyl_CloseForm {
 public:
  // (280, 50), 300 x 400; the close action leaves the modal state and frees
  // the chooser (clearing ZodiacChooser).
  TWyl_SelBallForm();
  ~TWyl_SelBallForm() override;

  int32_t SelectedRow = -1;
  int32_t HoveredRow = -1;
  std::unique_ptr<TWyl_Scroll> Scroller;
  Tgk_Button* CloseButton = nullptr;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;

  // Scroller of 8 rows over positions 0..4; focus; modal.
  void Show();
  void Confirm();
  // The row (0..11) under a screen point, or -1.
  int32_t RowAt(int32_t x, int32_t y) const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

extern TWyl_SelBallForm* ZodiacChooser;

// Opens the chooser unless it is open (the zodiac stall's scripted effect).
void OpenZodiacChooser();
