// The preview of an own martial art (scene mode 10): a staged battle scene
// with the participants' figures, three target creatures and the four
// lights playing one after another, with the art's sound. The data
// (TDOV_EditLight) draws and advances it; this window offers replay and
// close and takes the presses in the scene.
#pragma once

#include <cstdint>

#include "ui/gk_form.h"

class Tgk_Button;

class TDOV_KFDemo : public Tgk_Form {
 public:
  TDOV_KFDemo();
  ~TDOV_KFDemo() override;

  Tgk_Button* ReplayButton = nullptr;
  Tgk_Button* CloseButton = nullptr;

  void Replay();
  // A press in the scene (button 0 left): inside (17, 95)-(780, 440) the
  // lights move there and play again.
  void PressAt(int32_t x, int32_t y, uint8_t button);
  // Keys in the preview do nothing.
  void KeyDown(uint16_t& /*key*/, uint8_t /*shift*/) override {}
  // Only the first participant may close.
  void CloseClick();
  // Ends the preview: the window, the scene mode, the data.
  static void ClosePreview();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;

 private:
  int32_t picture_ = -1;
};

// The preview window; null while no preview runs.
extern TDOV_KFDemo* LightPreviewWindow;
