/*
 * Lists the stage's prizes in a scrolling box and sends a request for a chosen item and quantity.
 * A press goes from MouseDown through RowAt to RowClick, which remembers the item and opens the
 * shared number prompt; its answer returns to QuantityAnswer, which checks it against the list and
 * queues the message. Offset, the first prize shown, is shared by the scroll buttons, the thumb,
 * the hit test and the drawing, so ShowPrizes first brings it into range.
 */
#include "features/events/qz_kingbox.h"

#include <algorithm>

#include "net/gk_commute.h"
#include "stage/gk_stagectrl.h"
#include "ui/form_closing.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/gk_textinputform.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"

TQZ_KingBox* KingPrizeBox = nullptr;

namespace {

constexpr int32_t kBoxThumbStart = 42;
constexpr int32_t kBoxThumbEnd = 264;

// Null for an index outside the list, which can happen because PrizeCount is set by the caller and
// may differ from the list's length.
const Tgk_StageCtrl::KingPrize* KingPrizeAt(int32_t index) {
  if (GameStage == nullptr || index < 0 || static_cast<size_t>(index) >= GameStage->KingPrizeList.size())
    return nullptr;
  return &GameStage->KingPrizeList[static_cast<size_t>(index)];
}

}  // namespace

TQZ_KingBox::TQZ_KingBox() {
  SetBounds(280, 120, 290, 340);
  SetBorderWidth(8);
  PicId = WidgetPicIndex("child02");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetPicture("cls002");
  CloseButton->SetBounds(262, 5, 16, 16);
  // Freed after the frame: the press is still running in the box.
  CloseButton->OnClick = [] { CloseBox(); };
  UpButton = new Tgk_Button(this);
  UpButton->SetPicture("scr007");
  UpButton->SetBounds(260, 32, 12, 12);
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = new Tgk_Button(this);
  DownButton->SetPicture("scr008");
  DownButton->SetBounds(260, 302, 12, 12);
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = new Tgk_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->PicId = WidgetPicIndex("cser_2");
  Thumb->SetBounds(260, kBoxThumbStart, 27, 15);
  Thumb->SetTrackStart(kBoxThumbStart);
  Thumb->SetTrackEnd(kBoxThumbEnd);
  // Dragging changes Offset while the thumb moves freely; on release PlaceThumb snaps it to the
  // spot that belongs to that offset.
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
}

void TQZ_KingBox::ShowPrizes(int32_t count) {
  PrizeCount = std::max(count, 0);
  // Keeps the old scroll position where it still fits: with Offset 5 and 12 prizes it drops to 2,
  // and with ten or fewer to 0.
  Offset = std::clamp(Offset, 0, std::max(PrizeCount - kRows, 0));
  RowsShown = std::min(PrizeCount, Offset + kRows);
  PlaceThumb();
  SetFormShown(this, true);
  // Focus is given only to a box registered with the handler.
  if (GameMenuHandler != nullptr && GameMenuHandler->Forms.IndexOf(this) >= 0) GameMenuHandler->SetFocus(this);
}

void TQZ_KingBox::RowClick(int32_t row) {
  const int32_t visible = std::min(kRows, PrizeCount - Offset);
  if (row < 0 || row >= visible) return;
  // The row counts from the first one shown: row 3 at Offset 5 is list index 8.
  const Tgk_StageCtrl::KingPrize* p = KingPrizeAt(row + Offset);
  if (p == nullptr || p->ItemId == 0) return;
  SelectedRow = row;
  // The item is remembered, not its index, because the list may change before the prompt is
  // answered.
  ChosenItem = p->ItemId;
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskNumber(
      "  请输入数量 1.." + std::to_string(p->Count), 999,
      [](DialogContext, bool ok, int32_t n) {
        // The callback goes through KingPrizeBox and does not capture this, since the box may be
        // closed while the prompt is open.
        if (KingPrizeBox != nullptr) KingPrizeBox->QuantityAnswer(ok, n);
      },
      this);
}

void TQZ_KingBox::QuantityAnswer(bool ok, int32_t quantity) {
  if (GameStage == nullptr) return;
  // The first place holding the item: its count is the limit.
  const auto& list = GameStage->KingPrizeList;
  const auto it = std::find_if(list.begin(), list.end(),
                               [this](const Tgk_StageCtrl::KingPrize& p) { return p.ItemId == ChosenItem; });
  if (ChosenItem == 0 || it == list.end()) return;
  // A cancelled prompt ends here too, with the same notice as a wrong number.
  if (!ok || quantity <= 0 || quantity > it->Count) {
    if (MessageLog != nullptr) MessageLog->ShowNotice("请输入正确数字", 0);
    return;
  }
  std::string m = "1j";
  m.push_back('\x01');
  // Both numbers go low byte first: item 300 in quantity 2 is sent as 2C 01 02 00.
  for (uint16_t v : {ChosenItem, static_cast<uint16_t>(quantity)}) {
    m.push_back(static_cast<char>(v & 0xFF));
    m.push_back(static_cast<char>(v >> 8));
  }
  if (GameLink != nullptr) GameLink->QueueMessage(m);
}

void TQZ_KingBox::ScrollUp() {
  if (Offset > 0) --Offset;
  PlaceThumb();
}

void TQZ_KingBox::ScrollDown() {
  // Stops when the last prize is in the bottom row; with fewer than ten prizes the limit is
  // negative and Offset stays 0.
  if (Offset < PrizeCount - kRows) ++Offset;
  PlaceThumb();
}

void TQZ_KingBox::PlaceThumb() {
  const int32_t range = PrizeCount - kRows;
  // With 21 prizes the range is 11, so Offset 5 puts the thumb at 42 + 222 * 5 / 11 = 142. The
  // test for range <= 0 also avoids a division by zero when exactly ten prizes are held.
  Thumb->Top = range <= 0 ? kBoxThumbStart : kBoxThumbStart + (kBoxThumbEnd - kBoxThumbStart) * Offset / range;
}

void TQZ_KingBox::ThumbMoved() {
  const int32_t range = PrizeCount - kRows;
  if (range <= 0) return;
  // The reverse of PlaceThumb, rounded down: with 21 prizes a thumb at 153 gives 11 * 111 / 222 =
  // 5. The last offset is reached only at the very end of the track.
  Offset = std::clamp(range * (Thumb->Top - kBoxThumbStart) / (kBoxThumbEnd - kBoxThumbStart), 0, range);
}

// Rows are 21 apart but 16 high, so the 5 between them hit nothing. With Top at 120, row 0 covers
// y 200 to 215 and row 1 starts at 221. RowClick and Paint both rely on -1 for no row.
int32_t TQZ_KingBox::RowAt(int32_t x, int32_t y) const {
  if (x < Left + 45 || x >= Left + 260) return -1;
  const int32_t visible = std::min(kRows, PrizeCount - Offset);
  for (int32_t r = 0; r < visible; ++r) {
    const int32_t top = Top + 80 + 21 * r;
    if (y >= top && y < top + 16) return r;
  }
  return -1;
}

void TQZ_KingBox::MouseDown(uint8_t /*shift*/, int32_t x, int32_t y) { RowClick(RowAt(x, y)); }

void TQZ_KingBox::CloseBox() {
  if (KingPrizeBox == nullptr) return;
  if (GameCursor != nullptr) GameCursor->CancelHeld();
  CloseModalHeldForm(KingPrizeBox);
}

void TQZ_KingBox::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(PicId, target, Left, Top, true);
  DrawWidgetText(target, {24, 330, Top + 15, 0, 0xFC00, 0, 220, 26, "请选择欲提领物品", true});
  const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX : -1;
  const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY : -1;
  const int32_t hovered = RowAt(mx, my);
  const int32_t visible = std::min(kRows, PrizeCount - Offset);
  for (int32_t r = 0; r < visible; ++r) {
    const Tgk_StageCtrl::KingPrize* p = KingPrizeAt(r + Offset);
    // Stops at the list's end if PrizeCount promises more.
    if (p == nullptr) break;
    const int32_t y = Top + 80 + 21 * r;
    const int32_t fg = r == hovered ? 0xFFE0 : 0x0841;
    const int32_t bg = r == hovered ? 0xF800 : 0;
    const std::string number = std::to_string(r + Offset + 1) + ".";
    // Shifted left by 8 for each character, so "9." and "10." end at the same column.
    DrawWidgetText(target, {0, Left + 42 - 8 * static_cast<int32_t>(number.size()), y, 0, fg, bg, 40, 16, number,
                            bg == 0});
    DrawWidgetText(target, {0, Left + 50, y, 0, fg, bg, 160, 16, p->Name, bg == 0});
    DrawWidgetText(target, {0, Left + 210, y, 0, fg, bg, 50, 16, "x" + std::to_string(p->Count), bg == 0});
  }
}

void TQZ_KingBox::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  RenderSelfAndChildren(handler);
}
