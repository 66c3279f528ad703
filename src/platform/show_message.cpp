/*
 * A message goes to the installed sink, to an SDL message box, or as a line to standard error. GBK
 * text is converted first and then follows the UTF-8 path. The sink and the title are shared by
 * all callers without a lock.
 */
#include "platform/show_message.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/code_page.h"

namespace {

MessageSink& Sink() {
  // Built on first use, so a message sent during another file's static initialisation finds it
  // ready.
  static MessageSink sink;
  return sink;
}

std::string& Title() {
  static std::string title = "qzonline";
  return title;
}

bool Set(const char* value) { return value && *value; }

void WriteToStandardError(const std::string& text) {
  std::string line;
  if (!Title().empty()) line = Title() + ": ";
  line += text;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

bool MessageBoxAvailable() {
  if (!Set(std::getenv("DISPLAY")) && !Set(std::getenv("WAYLAND_DISPLAY"))) return false;
  // Until SDL's video is up there is no current driver, so the environment variable SDL reads for
  // its choice is tested instead.
  const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
  if (!driver) driver = std::getenv("SDL_VIDEODRIVER");
  if (Set(driver) && (SDL_strcasecmp(driver, "dummy") == 0 || SDL_strcasecmp(driver, "offscreen") == 0))
    return false;
  return true;
}

void ShowMessageUtf8(std::string_view textUtf8) {
  const std::string text(textUtf8);
  if (Sink()) {
    Sink()(text);
    return;
  }
  // The box needs a NUL-terminated text; an embedded NUL would cut it short.
  const std::string shown = text.substr(0, text.find('\0'));
  if (MessageBoxAvailable() &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, Title().c_str(), shown.c_str(),
                               nullptr) == 0)
    return;
  // Also reached when the box fails to open; embedded NULs are written too.
  WriteToStandardError(text);
}

void ShowMessage(std::string_view textGbk) { ShowMessageUtf8(CodePage::GbkToUtf8(textGbk)); }

void SetMessageTitle(std::string_view titleUtf8) { Title() = std::string(titleUtf8); }

std::string MessageTitle() { return Title(); }

// Guards must end in reverse order of creation, or an older sink comes back too early.
ScopedMessageSink::ScopedMessageSink(MessageSink sink) : previous_(std::move(Sink())) {
  Sink() = std::move(sink);
}

ScopedMessageSink::~ScopedMessageSink() { Sink() = std::move(previous_); }
