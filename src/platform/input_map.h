// The input side of the platform: SDL's keyboard, mouse and text events turned
// into the seven input events the game's window manager takes, with Windows
// virtual-key codes, the shift state as bits (0 Shift, 1 Alt, 2 Ctrl), mouse
// buttons numbered 0 left, 1 right, 2 middle, and typed text as GBK bytes fed
// one at a time. Also the clipboard's text, in GBK.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

enum class InputKind : uint8_t { KeyDown, KeyUp, KeyPress, MouseDown, MouseUp, MouseMove, DblClick };

struct InputEvent {
  InputKind Kind = InputKind::KeyDown;
  uint16_t Key = 0;     // virtual-key code (KeyDown, KeyUp)
  uint8_t Shift = 0;    // bit 0 Shift, bit 1 Alt, bit 2 Ctrl
  uint8_t Button = 0;   // 0 left, 1 right, 2 middle
  int32_t X = 0;        // screen pixels of the 800x600 game screen
  int32_t Y = 0;
  uint8_t Char = 0;     // one GBK byte (KeyPress)
  bool operator==(const InputEvent&) const = default;
};

// The Windows virtual-key code of an SDL key code; 0 for keys without one.
uint16_t VirtualKeyOf(int32_t sdlKey);
// The shift bits of SDL's modifier state.
uint8_t ShiftStateOf(uint16_t sdlMod);
// 0 left, 1 right, 2 middle for SDL's button numbers; -1 for the others.
int MouseButtonOf(uint8_t sdlButton);
// The character a key sends as typed when the text events do not carry it:
// Backspace 8, Tab 9, Enter 13, Esc 27, and Ctrl+A..Ctrl+Z as 1..26 (as the
// platform the game was written for sends them); 0 for every other key.
uint8_t ControlCharOf(int32_t sdlKey, uint16_t sdlMod);

// Turns one SDL event into the game's input events, in the order the game
// expects them: a key's KeyDown before its control character; a second press
// in a double click gives DblClick and then MouseDown; typed UTF-8 text gives
// one KeyPress per GBK byte. Events that are no input give nothing.
std::vector<InputEvent> TranslateInput(const SDL_Event& event);

// The clipboard's text converted to GBK; empty when there is none or no
// video subsystem runs.
std::string ClipboardTextGbk();
// Puts a GBK text on the clipboard (as UTF-8); false when the platform refuses.
bool SetClipboardTextGbk(std::string_view gbk);
