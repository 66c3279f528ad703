/*
 * Checks how SDL events turn into the program's input records and how text passes between UTF-8
 * and GBK. The events are filled in by hand and given to TranslateInput, so no window is needed;
 * only the clipboard test starts the video subsystem. One key press may give two records, a
 * KeyDown with a virtual key code and then a KeyPress with a control character, while printable
 * text comes from separate text events as one KeyPress per GBK byte. Record lists are compared
 * whole, so order and unset fields count too.
 */
#include "platform/input_map.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// SDL_Event is a union, and the type tells which member is valid; key presses and releases both
// use e.key. Zeroing it first keeps the fields not set here from holding leftovers.
SDL_Event Key(uint32_t type, SDL_Keycode sym, uint16_t mod = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

// clicks is SDL's count of quick presses in a row: 1 for a plain press, 2 for the press that
// completes a double-click.
SDL_Event Button(uint32_t type, uint8_t button, int x, int y, uint8_t clicks = 1) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.clicks = clicks;
  return e;
}

SDL_Event Text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The text field is a fixed array inside the event, so the copy is bounded and ends with a zero.
  SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
  return e;
}

}  // namespace

// Letters take the code of their capital, so SDLK_a (97) gives 65. Left and right modifiers share
// a code, as do the two Enter keys, but keypad digits (96 to 105) stay apart from the top row (48
// to 57). 0 means the key has no code, and F13 shows in a later test that such a key gives no
// record.
TEST(InputMapTest, VirtualKeyCodes) {
  struct Case { SDL_Keycode sym; uint16_t vk; };
  const Case cases[] = {
      {SDLK_a, 65},       {SDLK_z, 90},         {SDLK_0, 48},         {SDLK_9, 57},
      {SDLK_F1, 112},     {SDLK_F12, 123},      {SDLK_ESCAPE, 27},    {SDLK_RETURN, 13},
      {SDLK_KP_ENTER, 13}, {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9},        {SDLK_SPACE, 32},
      {SDLK_PAGEUP, 33},  {SDLK_PAGEDOWN, 34},  {SDLK_END, 35},       {SDLK_HOME, 36},
      {SDLK_LEFT, 37},    {SDLK_UP, 38},        {SDLK_RIGHT, 39},     {SDLK_DOWN, 40},
      {SDLK_DELETE, 46},  {SDLK_INSERT, 45},    {SDLK_LCTRL, 17},     {SDLK_RCTRL, 17},
      {SDLK_LSHIFT, 16},  {SDLK_RALT, 18},      {SDLK_KP_0, 96},      {SDLK_KP_9, 105},
      {SDLK_SEMICOLON, 186}, {SDLK_MINUS, 189}, {SDLK_QUOTE, 222},    {SDLK_F13, 0},
      {SDLK_APPLICATION, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(VirtualKeyOf(c.sym), c.vk) << SDL_GetKeyName(c.sym);
}

TEST(InputMapTest, ShiftBitsAndButtons) {
  EXPECT_EQ(ShiftStateOf(KMOD_NONE), 0);
  EXPECT_EQ(ShiftStateOf(KMOD_LSHIFT), 1);
  EXPECT_EQ(ShiftStateOf(KMOD_RALT), 2);
  EXPECT_EQ(ShiftStateOf(KMOD_LCTRL), 4);
  // Shift 1, Alt 2 and Ctrl 4 add up to 7 whichever side is held, and Num Lock adds nothing.
  EXPECT_EQ(ShiftStateOf(KMOD_RSHIFT | KMOD_LALT | KMOD_RCTRL | KMOD_NUM), 7);
  EXPECT_EQ(MouseButtonOf(SDL_BUTTON_LEFT), 0);
  // Right and middle are swapped against SDL, which numbers middle 2 and right 3, so subtracting
  // one from SDL's number would be wrong.
  EXPECT_EQ(MouseButtonOf(SDL_BUTTON_RIGHT), 1);
  EXPECT_EQ(MouseButtonOf(SDL_BUTTON_MIDDLE), 2);
  EXPECT_EQ(MouseButtonOf(SDL_BUTTON_X1), -1);
}

TEST(InputMapTest, KeysGiveDownUpAndControlCharacters) {
  struct Case {
    const char* name;
    SDL_Event event;
    std::vector<InputEvent> want;
  };
  // These builders set just the fields a case is about. The rest keep InputEvent's defaults, so a
  // translation that filled in another field would fail the comparison.
  auto down = [](uint16_t vk, uint8_t shift) { InputEvent e; e.Kind = InputKind::KeyDown; e.Key = vk; e.Shift = shift; return e; };
  auto up = [](uint16_t vk) { InputEvent e; e.Kind = InputKind::KeyUp; e.Key = vk; return e; };
  auto ch = [](uint8_t c) { InputEvent e; e.Kind = InputKind::KeyPress; e.Char = c; return e; };
  // Ctrl with a letter types the letter's place in the alphabet, and V is the 22nd. Adding Alt (4
  // + 2 = 6) suppresses the character but not the KeyDown. Q gives no KeyPress here, since its
  // text event supplies one and the letter would otherwise be typed twice.
  const Case cases[] = {
      {"letter: the text event types it", Key(SDL_KEYDOWN, SDLK_q), {down(81, 0)}},
      {"enter types 13", Key(SDL_KEYDOWN, SDLK_RETURN), {down(13, 0), ch(13)}},
      {"backspace types 8", Key(SDL_KEYDOWN, SDLK_BACKSPACE), {down(8, 0), ch(8)}},
      {"escape types 27", Key(SDL_KEYDOWN, SDLK_ESCAPE), {down(27, 0), ch(27)}},
      {"ctrl+v types 22", Key(SDL_KEYDOWN, SDLK_v, KMOD_LCTRL), {down(86, 4), ch(22)}},
      {"alt+ctrl+v types nothing", Key(SDL_KEYDOWN, SDLK_v, KMOD_LCTRL | KMOD_LALT), {down(86, 6)}},
      {"alt+f4", Key(SDL_KEYDOWN, SDLK_F4, KMOD_LALT), {down(115, 2)}},
      {"release types nothing", Key(SDL_KEYUP, SDLK_RETURN), {up(13)}},
      {"unmapped key gives nothing", Key(SDL_KEYDOWN, SDLK_F13), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(TranslateInput(c.event), c.want) << c.name;
}

TEST(InputMapTest, MouseButtonsAndDoubleClickOrder) {
  auto ev = [](InputKind k, uint8_t b, int x, int y) {
    InputEvent e; e.Kind = k; e.Button = b; e.X = x; e.Y = y; return e;
  };
  EXPECT_EQ(TranslateInput(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20)),
            (std::vector<InputEvent>{ev(InputKind::MouseDown, 0, 10, 20)}));
  EXPECT_EQ(TranslateInput(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 6)),
            (std::vector<InputEvent>{ev(InputKind::MouseUp, 1, 5, 6)}));
  // The press that completes a double-click gives both records at the same point, DblClick first.
  // Code handling them must expect a MouseDown to follow.
  EXPECT_EQ(TranslateInput(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 7, 8, 2)),
            (std::vector<InputEvent>{ev(InputKind::DblClick, 0, 7, 8), ev(InputKind::MouseDown, 0, 7, 8)}));
  // Only the left button double-clicks; a third click is a plain press.
  EXPECT_EQ(TranslateInput(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1, 2)).size(), 1u);
  EXPECT_EQ(TranslateInput(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, 3)).size(), 1u);
  // An extra button has no number (MouseButtonOf gives -1), so the press is dropped rather than
  // reported as some other button.
  EXPECT_TRUE(TranslateInput(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X2, 1, 1)).empty());
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.x = 799;
  m.motion.y = 599;
  EXPECT_EQ(TranslateInput(m), (std::vector<InputEvent>{ev(InputKind::MouseMove, 0, 799, 599)}));
}

// The two characters of the second case are six bytes in UTF-8 and four in GBK, so they must
// arrive as four KeyPress records, lead byte before trail byte. Empty text gives no records.
TEST(InputMapTest, TypedTextBecomesGbkBytes) {
  struct Case { const char* utf8; std::string gbk; };
  const Case cases[] = {
      {"a", "a"},
      {"\xE5\x90\x8C\xE6\x84\x8F", "\xCD\xAC\xD2\xE2"},  // 同意
      {"x\xE4\xB8\xAD", "x\xD6\xD0"},                      // x中
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string got;
    for (const auto& e : TranslateInput(Text(c.utf8))) {
      ASSERT_EQ(e.Kind, InputKind::KeyPress);
      got.push_back(static_cast<char>(e.Char));
    }
    EXPECT_EQ(got, c.gbk) << c.utf8;
  }
}

// The first read has to come before the video subsystem starts, as it checks that a missing
// clipboard gives empty text. After that the text goes from GBK to SDL's UTF-8 and back, and an
// empty string must replace what was stored.
TEST(InputMapTest, ClipboardRoundTripsGbk) {
  EXPECT_EQ(ClipboardTextGbk(), "");  // no video subsystem yet
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  EXPECT_TRUE(SetClipboardTextGbk("\xCD\xAC\xD2\xE2 ok"));
  EXPECT_EQ(ClipboardTextGbk(), "\xCD\xAC\xD2\xE2 ok");
  EXPECT_TRUE(SetClipboardTextGbk(""));
  EXPECT_EQ(ClipboardTextGbk(), "");
  // Balances the start above. The checks in between are EXPECTs, so a failing one still gets here.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
