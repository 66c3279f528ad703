/*
 * Drains SDL's queue into one WindowEvents value per call and waits between frames. Close and
 * focus events become fields, composition text updates the composing flag that InputMethodName
 * reads, and other events go through TranslateInput.
 */
#include "platform/event_pump.h"

#include <SDL.h>

namespace {
bool composing = false;
}

std::string InputMethodName() { return composing ? "中文" : "英数"; }

void NoteComposition(const std::string& utf8Text) { composing = !utf8Text.empty(); }

WindowEvents PollWindowEvents() {
  WindowEvents events;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return events;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        events.CloseRequested = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) events.CloseRequested = true;
        // A later focus event overwrites an earlier one, so lost then gained in one call leaves
        // +1.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) events.FocusChange = 1;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) events.FocusChange = -1;
        break;
      case SDL_TEXTEDITING:
        NoteComposition(e.edit.text);
        break;
      case SDL_TEXTINPUT:
        // A committed text ends the composition.
        NoteComposition("");
        // The committed text still has to reach TranslateInput.
        [[fallthrough]];
      default: {
        std::vector<InputEvent> input = TranslateInput(e);
        events.Input.insert(events.Input.end(), input.begin(), input.end());
        break;
      }
    }
  }
  return events;
}

void WaitForEvents(uint32_t ms) {
  if (ms == 0) return;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    // With a null pointer SDL leaves the event queued for the next PollWindowEvents.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
  } else {
    SDL_Delay(ms);
  }
}
