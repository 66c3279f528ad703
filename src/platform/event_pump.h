// The window's event queue for the main loop: input events translated for the
// game, the close request of the window (or of the session), and focus
// changes; and the pause between frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input_map.h"

struct WindowEvents {
  std::vector<InputEvent> Input;  // in arrival order
  bool CloseRequested = false;    // the window's close button or the session ends
  int FocusChange = 0;            // +1 the window gained focus last, -1 lost it, 0 none
};

// Takes every pending event. Without a video subsystem nothing is pending.
WindowEvents PollWindowEvents();
// Waits for at most ms milliseconds (for an event or the next frame).
void WaitForEvents(uint32_t ms);

// The name of the current input method as the panels show it (GBK): "英数"
// (plain letters and digits) unless the platform reports a composition in
// progress, then "中文".
std::string InputMethodName();
// The platform's composition report: a non-empty text while the player
// composes (the event pump calls it; tests may too).
void NoteComposition(const std::string& utf8Text);
