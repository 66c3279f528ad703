/*
 * Drains the queue in arrival order until a held press stops it.
 */
#include "app/input_queue.h"

void InputQueue::Forward(const std::function<void(const InputEvent&)>& forward, bool holdPresses) {
  while (!pending_.empty()) {
    const InputEvent e = pending_.front();
    const bool press = e.Kind == InputKind::MouseDown || e.Kind == InputKind::DblClick;
    if (press && moved_ && holdPresses) return;
    // Popped before the call, so forward may itself add events.
    pending_.pop_front();
    if (e.Kind == InputKind::MouseMove) moved_ = true;
    forward(e);
  }
}
