/*
 * Wraps the shared link, message log, item table, window handler and picture source for the event
 * windows, so that a missing link, log or window handler turns a call into a no-op or a plain
 * visibility change. Item ids and words travel as 16-bit values, built with Word and read back
 * with ReadWord, low byte first. BigPictures is the one part with state: it keeps the pictures it
 * has loaded, by item id.
 */
#include "features/events/laba_common.h"

#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "res/gk_dxsuritemdb.h"
#include "res/gk_memsur.h"
#include "res/item_table.h"
#include "ui/gk_button.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"

namespace laba {

// The length comes from the view, so zero bytes inside the request survive. The bytes 3C 41 are
// queued as 31 3C 41.
void QueueEvent(std::string_view bytes) {
  if (GameLink == nullptr) return;
  std::string message(1, static_cast<char>(0x31));
  message.append(bytes);
  GameLink->QueueMessage(message);
}

void Notice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

std::string ItemName(uint16_t itemId) {
  if (itemId == 0) return {};
  try {
    const ItemRecord* r = RoleItemRecord(itemId);
    // A lookup that throws ends like one that finds nothing, so callers need no error handling of
    // their own.
    return r != nullptr ? r->Name() : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

uint8_t SlotByte(uint16_t itemId) {
  if (itemId == 0) return 0;
  try {
    const ItemRecord* r = RoleItemRecord(itemId);
    return r != nullptr ? r->FullValue() : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

std::string Word(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// The caller must make sure that at + 1 is inside s. Going through uint8_t keeps bytes above 7F
// from sign-extending into the high half: 34 92 reads as 0x9234.
uint16_t ReadWord(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}

void FocusModal(Tgk_Form* form) {
  form->Visible = 1;
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(form);
  GameMenuHandler->SetModal(true, form);
}

void Focus(Tgk_Form* form) {
  form->Visible = 1;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(form);
}

Tgk_Button* CloseButton(Tgk_Form* form, int32_t x, int32_t y, std::function<void()> action) {
  return PicButton(form, x, y, 16, 16, "cls002", std::move(action));
}

void DrawPic(Surface& target, const char* name, int32_t x, int32_t y) {
  const int32_t id = WidgetPicIndex(name);
  if (id >= 0) WidgetPics->DrawPic(id, target, x, y, true);
}

void DrawPicPart(Surface& target, const char* name, int32_t x, int32_t y, const Rect& part) {
  const int32_t id = WidgetPicIndex(name);
  if (id >= 0) WidgetPics->DrawPicRect(id, target, x, y, part, true);
}

void Text(Surface& target, int32_t size, int32_t x, int32_t y, uint16_t colour, int32_t width, int32_t lineHeight,
          const std::string& text, uint8_t style) {
  DrawWidgetText(target, {size, x, y, style, colour, 0, width, lineHeight, text, true});
}

void Hint(Surface& target, int32_t x, int32_t y, const std::string& text) {
  DrawWidgetText(target, {0, x, y, 0, 0xFFFF, 0xF800, 12 * static_cast<int32_t>(text.size()), 16, text, false});
}

// Defined here because the header only forward-declares Tgk_PlainPic, and destroying the map's
// unique_ptrs needs the full type.
BigPictures::BigPictures() = default;
BigPictures::~BigPictures() = default;

void BigPictures::Draw(Surface& target, int32_t x, int32_t y, uint16_t itemId, const Rect& part) {
  if (itemId == 0) return;
  if (ItemIcons == nullptr) {
    // Without the item pictures (tests, tools) the widget source draws whole pictures.
    if (WidgetPics != nullptr && part == Rect{0, 0, 120, 120}) WidgetPics->DrawBigPic(target, x, y, itemId);
    return;
  }
  // The reference stays valid because map nodes do not move. An entry stays after a load that gave
  // no width, so the load is not tried again on each draw.
  std::unique_ptr<Tgk_PlainPic>& pic = pics_[itemId];
  if (!pic) {
    pic = std::make_unique<Tgk_PlainPic>();
    ItemIcons->LoadBigPic(itemId, *pic);
  }
  if (pic->Width <= 0) return;
  DrawToSurface(target, x, y, *pic, part, false);
}

}  // namespace laba
