// The window's input on its way to the stage machine's hooks. The window
// manager learns what lies under the mouse only when it draws a frame, and a
// press goes to what it found there; so a press that follows a move before
// the next frame would land on what was under the old position. Such a press
// waits, with everything after it, until a frame has been drawn.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/input_map.h"

class InputQueue {
 public:
  void Add(const std::vector<InputEvent>& events) { pending_.insert(pending_.end(), events.begin(), events.end()); }
  // Passes the events on in arrival order. With holdPresses false (no frames
  // are drawn, so nothing would ever update the hover) nothing is held.
  void Forward(const std::function<void(const InputEvent&)>& forward, bool holdPresses);
  // A frame was drawn with the latest mouse position.
  void FrameDrawn() { moved_ = false; }
  size_t Pending() const { return pending_.size(); }

 private:
  std::deque<InputEvent> pending_;
  bool moved_ = false;
};
