/*
 * Turns a press on the message log's name menu into a call on MessageLog. MouseDown maps the point
 * to an entry number, and RunEntry tests that entry's conditions before it acts on the sender or
 * row the log holds. Paint and EntryAt work out the rows separately from the same 18-pixel pitch,
 * so a layout change has to touch both.
 */
#include "windows/mir_notepop.h"

#include "ui/gk_cursor.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"
#include "windows/form_render.h"

namespace {

struct Entry {
  const char* text;
  int32_t highlightWidth;
  bool needsSender;
  bool anyCursorMode;
};
// Row order is the entry number less one; the switch in RunEntry relies on the same order.
constexpr Entry kEntries[TMir_NotePop::EntryCount] = {
    {"设成拒听者", 80, true, true},     {"设成好友", 64, true, true}, {"设定字型颜色", 96, false, false},
    {"邀请对方切磋", 128, true, false}, {"复制", 128, false, false},
};

}  // namespace

TMir_NotePop::TMir_NotePop() {
  SetBounds(50, 150, 105, 109);
  if (WidgetPics != nullptr) backgroundPic_ = WidgetPics->IndexOfPic("org009");
}

int TMir_NotePop::EntryAt(int32_t x, int32_t y) const {
  for (int i = 1; i <= EntryCount; ++i) {
    // Rows start 12 pixels below Top: 50 pixels down falls in 48..65, which is entry 3.
    if (x >= Left + 7 && x < Left + 87 && y >= Top + 18 * i - 6 && y < Top + 18 * i + 12) return i;
  }
  return 0;
}

void TMir_NotePop::RunEntry(int entry) {
  if (entry < 1 || entry > EntryCount || MessageLog == nullptr) return;
  const Entry& e = kEntries[entry - 1];
  if (GameCursor != nullptr && GameCursor->Mode != 0 && !e.anyCursorMode) return;
  // MenuSenderId is read at the press, not when the menu opened.
  if (e.needsSender && MessageLog->MenuSenderId <= 0) return;
  switch (entry) {
    case 1: MessageLog->AddToRefusedList(); break;
    case 2: MessageLog->AddToFriendList(); break;
    case 3: MessageLog->OpenColourWindow(); break;
    case 4: MessageLog->InviteToSpar(); break;
    case 5: MessageLog->CopyLine(); break;
    default: break;
  }
}

void TMir_NotePop::MouseDown(uint8_t, int32_t x, int32_t y) { RunEntry(EntryAt(x, y)); }

void TMir_NotePop::Paint(Surface& target) {
  if (WidgetPics != nullptr && backgroundPic_ >= 0) WidgetPics->DrawPic(backgroundPic_, target, Left, Top, true);
  for (int i = 1; i <= EntryCount; ++i) {
    const Entry& e = kEntries[i - 1];
    const int32_t x = Left + 7, y = Top + 12 + 18 * (i - 1);
    const bool hot = mouseX_ >= x && mouseX_ < x + e.highlightWidth && mouseY_ >= y && mouseY_ < y + 16;
    DrawWidgetText(target, {0, x, y, 0, hot ? 0x07E0 : 0x0841, hot ? 0xF800 : 0, e.highlightWidth, 15, e.text, !hot});
  }
}

void TMir_NotePop::Render(Tgk_MenuHandler& h) { RenderUnderMouse(*this, h, mouseX_, mouseY_); }
