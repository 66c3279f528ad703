// What the slot machines, the prize chooser, the chest ranking and the poke
// grid share: the window lifecycle of a singleton held in a global (shown
// modal, taken out of the window manager and freed on close), raw event
// requests (class byte 31), notices, item names and text drawing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "ui/gk_button.h"
#include "ui/gk_form.h"
#include "ui/gk_menuhandler.h"

class Tgk_Button;
class Tgk_PlainPic;
class Surface;

namespace laba {

// Whether the point lies in [left, right) x [top, bottom).
inline bool Inside(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return x >= left && x < right && y >= top && y < bottom;
}

// Queues the event request: the class byte 31, then the bytes as given.
void QueueEvent(std::string_view bytes);
void Notice(const std::string& text);
// The item-table name ("" for an id the table does not hold).
std::string ItemName(uint16_t itemId);
// The item table's standard extra byte (the slot byte of a new entry).
uint8_t SlotByte(uint16_t itemId);
// A little-endian 16-bit field.
std::string Word(uint16_t v);
uint16_t ReadWord(const std::string& s, size_t at);

// Shows the form, gives it the focus and makes it the modal window.
void FocusModal(Tgk_Form* form);
// Gives it the focus only.
void Focus(Tgk_Form* form);
// The close button "cls002" (16 x 16) at a client position.
Tgk_Button* CloseButton(Tgk_Form* form, int32_t x, int32_t y, std::function<void()> action);

// Draws the named picture (or a part of it) at a screen position.
void DrawPic(Surface& target, const char* name, int32_t x, int32_t y);
void DrawPicPart(Surface& target, const char* name, int32_t x, int32_t y, const Rect& part);
void Text(Surface& target, int32_t size, int32_t x, int32_t y, uint16_t colour, int32_t width, int32_t lineHeight,
          const std::string& text, uint8_t style = 0);
// A hint: white on red, 16-pixel font, as wide as 12 x its length in bytes.
void Hint(Surface& target, int32_t x, int32_t y, const std::string& text);

// The 120 x 120 item pictures a machine shows, decoded once per item and
// kept while the machine lives (the item pictures' own cache holds one).
class BigPictures {
 public:
  BigPictures();
  ~BigPictures();
  // Draws the part of the item's picture at a screen position (the part's
  // top-left corner lands at (x, y)).
  void Draw(Surface& target, int32_t x, int32_t y, uint16_t itemId, const Rect& part);
  size_t Count() const { return pics_.size(); }

 private:
  std::map<uint16_t, std::unique_ptr<Tgk_PlainPic>> pics_;
};

// Closes the window held by the slot: not modal any more, out of the window
// manager and freed after the frame (at once without a window manager).
template <class W>
void CloseForm(std::unique_ptr<W>& slot) {
  if (!slot) return;
  W* w = slot.release();
  if (GameMenuHandler == nullptr) {
    delete w;
    return;
  }
  if (GameMenuHandler->ModalForm == w) GameMenuHandler->SetModal(false, nullptr);
  GameMenuHandler->ShowForm(w, false);
  GameMenuHandler->RemoveForm(w);
  // The window may be closing from its own button: freed after the frame.
  GameMenuHandler->QueueFree(w);
}

// The stage's teardown: frees at once, nothing of the window runs any more.
template <class W>
void DropForm(std::unique_ptr<W>& slot) {
  if (!slot) return;
  if (GameMenuHandler != nullptr) {
    if (GameMenuHandler->ModalForm == slot.get()) GameMenuHandler->SetModal(false, nullptr);
    GameMenuHandler->Forget(slot.get());
    GameMenuHandler->RemoveForm(slot.get());
  }
  slot.reset();
}

// Creates the window when the slot is empty and registers it; returns it.
template <class W>
W* MakeForm(std::unique_ptr<W>& slot) {
  if (!slot) {
    slot = std::make_unique<W>();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(slot.get());
  }
  return slot.get();
}

}  // namespace laba
