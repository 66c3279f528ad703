// The least form of the mail and job-service windows that the stage's
// messages open and fill: a caption, lines of text, and a press anywhere
// that closes it again (the windows grow their own widgets in place). A
// modal window that nothing could close would hold the whole game, so the
// press is the way out until the real buttons come.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/gk_form.h"
#include "ui/gk_menuhandler.h"

class Surface;

// Paints a least window's panel: a dark box with the caption in yellow and
// the lines in white, 18 pixels apart, as many as fit.
void PaintTextPanel(Surface& target, const Tgk_GrBasic& form, const std::string& caption,
                    const std::vector<std::string>& lines);

class ServiceTextForm : public Tgk_Form {
 public:
  ServiceTextForm(int32_t left, int32_t top, int32_t width, int32_t height);

  std::string Caption;
  std::vector<std::string> Lines;
  // Whether the window manager holds it.
  bool Registered = false;
  bool Modal = false;
  // Called after each Close.
  std::function<void()> OnClosed;

  // Registers it (once), shows and focuses it; modal when asked.
  void Open(bool modal);
  // Hides it, lifts the modal state and takes it off the window manager.
  void Close();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

// Frees a service window that goes with the game stage: nothing else may
// hear of its closing, and the window manager forgets it.
template <class W>
void FreeServiceWindow(W*& w) {
  if (w == nullptr) return;
  w->OnClosed = nullptr;
  w->Close();
  if (GameMenuHandler != nullptr) GameMenuHandler->Forget(w);
  delete w;
  w = nullptr;
}
