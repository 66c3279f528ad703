/*
 * Turns each SDL event into zero or more game input events. TranslateInput is the centre: it looks
 * at the event's type, calls the small mapping functions for key code, shift bits, button number
 * and control character, and appends the results in delivery order. Characters arrive by two
 * routes that complete each other, control characters from key presses and the rest from SDL's
 * text events. The clipboard functions stand apart and share only the GBK conversion. Nothing here
 * keeps state between calls.
 */
#include "platform/input_map.h"

#include <SDL.h>

#include "platform/code_page.h"

uint16_t VirtualKeyOf(int32_t k) {
  // SDL numbers each of these ranges without gaps, so the distance from the first key carries
  // over: F5 lies 4 past SDLK_F1 and gives 112 + 4 = 116. Keypad 0 follows keypad 9 in SDL but
  // precedes keypad 1 in Windows, so it has its own case below.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<uint16_t>('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<uint16_t>('0' + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<uint16_t>(112 + (k - SDLK_F1));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<uint16_t>(97 + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN: case SDLK_KP_ENTER: return 13;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return 16;
    case SDLK_LCTRL: case SDLK_RCTRL: return 17;
    case SDLK_LALT: case SDLK_RALT: return 18;
    case SDLK_PAUSE: return 19;
    case SDLK_CAPSLOCK: return 20;
    case SDLK_ESCAPE: return 27;
    case SDLK_SPACE: return 32;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END: return 35;
    case SDLK_HOME: return 36;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_PRINTSCREEN: return 44;
    case SDLK_INSERT: return 45;
    case SDLK_DELETE: return 46;
    case SDLK_KP_0: return 96;
    case SDLK_KP_MULTIPLY: return 106;
    case SDLK_KP_PLUS: return 107;
    case SDLK_KP_MINUS: return 109;
    case SDLK_KP_PERIOD: return 110;
    case SDLK_KP_DIVIDE: return 111;
    case SDLK_NUMLOCKCLEAR: return 144;
    case SDLK_SCROLLLOCK: return 145;
    case SDLK_SEMICOLON: return 186;
    case SDLK_EQUALS: return 187;
    case SDLK_COMMA: return 188;
    case SDLK_MINUS: return 189;
    case SDLK_PERIOD: return 190;
    case SDLK_SLASH: return 191;
    case SDLK_BACKQUOTE: return 192;
    case SDLK_LEFTBRACKET: return 219;
    case SDLK_BACKSLASH: return 220;
    case SDLK_RIGHTBRACKET: return 221;
    case SDLK_QUOTE: return 222;
    default: return 0;
  }
}

uint8_t ShiftStateOf(uint16_t mod) {
  uint8_t s = 0;
  // The KMOD masks cover the left and right key together; left Shift with right Ctrl gives 1 + 4 =
  // 5.
  if (mod & KMOD_SHIFT) s |= 1;
  if (mod & KMOD_ALT) s |= 2;
  if (mod & KMOD_CTRL) s |= 4;
  return s;
}

int MouseButtonOf(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// The four named keys send their character whatever modifiers are held; a letter needs Ctrl
// without Alt, so Ctrl+C gives 1 + 2 = 3.
uint8_t ControlCharOf(int32_t k, uint16_t mod) {
  switch (k) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN: case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return 27;
    default: break;
  }
  // Alt+Ctrl combinations type nothing there either.
  if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT) && k >= SDLK_a && k <= SDLK_z)
    return static_cast<uint8_t>(1 + (k - SDLK_a));
  return 0;
}

std::vector<InputEvent> TranslateInput(const SDL_Event& e) {
  std::vector<InputEvent> out;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const uint16_t vk = VirtualKeyOf(e.key.keysym.sym);
      const uint8_t shift = ShiftStateOf(e.key.keysym.mod);
      InputEvent ev;
      ev.Kind = e.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp;
      ev.Key = vk;
      ev.Shift = shift;
      // A key without a virtual-key code sends neither KeyDown nor KeyUp. SDL's repeats of a held
      // key are not filtered out, so each one gives another KeyDown.
      if (vk != 0) out.push_back(ev);
      if (e.type == SDL_KEYDOWN) {
        const uint8_t c = ControlCharOf(e.key.keysym.sym, e.key.keysym.mod);
        if (c != 0) {
          InputEvent ch;
          ch.Kind = InputKind::KeyPress;
          ch.Char = c;
          out.push_back(ch);
        }
      }
      break;
    }
    case SDL_TEXTINPUT: {
      const std::string gbk = CodePage::Utf8ToGbk(e.text.text);
      for (char c : gbk) {
        InputEvent ch;
        ch.Kind = InputKind::KeyPress;
        // A double-byte character goes out as two KeyPress events, lead byte first. The cast keeps
        // bytes above 127 positive where char is signed.
        ch.Char = static_cast<uint8_t>(c);
        out.push_back(ch);
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int b = MouseButtonOf(e.button.button);
      if (b < 0) break;
      // SDL's mouse events carry no modifier state, so the current one is asked for.
      const uint8_t shift = ShiftStateOf(static_cast<uint16_t>(SDL_GetModState()));
      InputEvent ev;
      ev.Kind = e.type == SDL_MOUSEBUTTONDOWN ? InputKind::MouseDown : InputKind::MouseUp;
      ev.Button = static_cast<uint8_t>(b);
      ev.Shift = shift;
      ev.X = e.button.x;
      ev.Y = e.button.y;
      // The platform the game was written for reports the second press of a
      // double click as a double click, followed by the press itself.
      if (e.type == SDL_MOUSEBUTTONDOWN && e.button.clicks == 2 && b == 0) {
        // Only the kind and the position are filled in; Shift stays 0 here, and the MouseDown that
        // follows carries the real bits.
        InputEvent dbl;
        dbl.Kind = InputKind::DblClick;
        dbl.X = ev.X;
        dbl.Y = ev.Y;
        out.push_back(dbl);
      }
      out.push_back(ev);
      break;
    }
    case SDL_MOUSEMOTION: {
      InputEvent ev;
      ev.Kind = InputKind::MouseMove;
      ev.Shift = ShiftStateOf(static_cast<uint16_t>(SDL_GetModState()));
      ev.X = e.motion.x;
      ev.Y = e.motion.y;
      out.push_back(ev);
      break;
    }
    default:
      break;
  }
  return out;
}

std::string ClipboardTextGbk() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return {};
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return {};
  // The text is copied first because SDL's buffer has to be released with SDL_free on every path
  // from here.
  std::string utf8(text);
  SDL_free(text);
  if (utf8.empty()) return {};
  return CodePage::Utf8ToGbk(utf8);
}

bool SetClipboardTextGbk(std::string_view gbk) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  const std::string utf8 = CodePage::GbkToUtf8(gbk);
  return SDL_SetClipboardText(utf8.c_str()) == 0;
}
