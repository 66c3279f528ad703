// Messages to the player outside the game's own windows: start-up failures
// and the like. With a display they appear in a message box that waits for
// the player; without one (headless runs, SDL's dummy or offscreen video
// driver) they are written as a line on standard error and nothing waits.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Shows game text (GBK bytes).
void ShowMessage(std::string_view textGbk);
// Shows UTF-8 text.
void ShowMessageUtf8(std::string_view textUtf8);

// The title of message boxes (UTF-8); "qzonline" until set.
void SetMessageTitle(std::string_view titleUtf8);
std::string MessageTitle();

// Whether a message box can be shown: a display is named (DISPLAY or
// WAYLAND_DISPLAY) and SDL's video driver is not the dummy or offscreen one.
bool MessageBoxAvailable();

// Receives every message (UTF-8 text) instead of the player (tests).
using MessageSink = std::function<void(const std::string& textUtf8)>;

// Installs a sink for the guard's lifetime; the one before comes back after.
class ScopedMessageSink {
 public:
  explicit ScopedMessageSink(MessageSink sink);
  ~ScopedMessageSink();
  ScopedMessageSink(const ScopedMessageSink&) = delete;
  ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

 private:
  MessageSink previous_;
};
