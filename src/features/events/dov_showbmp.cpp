/*
 * Plays a short box-opening picture and then sends the request that belongs to it. OpenTreasureBox
 * creates the window and Start hands it a mode; from then on Render runs Step before it draws,
 * while Paint picks the closed or open picture from the same creation tick.
 */
#include "features/events/dov_showbmp.h"

#include "ui/modal_close.h"
#include "net/gk_commute.h"
#include "ui/game_tick.h"
#include "ui/widget_pics.h"

TDov_ShowBmp* TreasureBoxPicture = nullptr;

TDov_ShowBmp::TDov_ShowBmp() {
  SetBounds(120, 10, 680, 520);
  SetBorderWidth(8);
  CreatedTick = FrameNow;
}

void TDov_ShowBmp::Start(uint8_t mode) {
  BoxMode = mode;
  Visible = 1;
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

std::string TDov_ShowBmp::RequestOf(uint8_t mode) {
  switch (mode) {
    case 0: return std::string("\x31\x7F", 2);
    case 1: return std::string("\x31\x99", 2);
    case 2: return std::string("\x31\x83", 2);
    case 3: return std::string("\x31\xB1", 2);
    default: return std::string();
  }
}

bool TDov_ShowBmp::Step(uint32_t now) {
  // The unsigned difference survives a wrap of the tick counter: created at 0xFFFFFF00 and now
  // 0x00000100 give 512. Exactly 2400 still waits, 2401 finishes.
  if (now - CreatedTick <= 2400) return false;
  Finish();
  return true;
}

void TDov_ShowBmp::Finish() {
  const std::string request = RequestOf(BoxMode);
  if (!request.empty() && GameLink != nullptr) GameLink->QueueMessage(request);
  // Last on purpose: the request was built from BoxMode while the window was still held.
  if (TreasureBoxPicture == this) CloseModalHeldForm(TreasureBoxPicture);
}

void TDov_ShowBmp::Paint(Surface& t) {
  if (WidgetPics == nullptr) return;
  const bool open = ShowsOpenBox(FrameNow);
  const int32_t x = Left + 220, y = Top + 200;
  if (BoxMode == 0 || BoxMode == 2) {
    const int32_t id = WidgetPicIndex(open ? "trbox02" : "trbox01");
    if (id >= 0) WidgetPics->DrawPic(id, t, x, y, true);
  } else if (BoxMode == 1 || BoxMode == 3) {
    const int32_t id = WidgetPicIndex("m10_016");
    // Closed and open box lie side by side in one picture, columns 0..166 and 166..332.
    if (id >= 0) WidgetPics->DrawPicRect(id, t, x, y, Rect{open ? 166 : 0, 0, open ? 332 : 166, 139}, true);
  }
}

void TDov_ShowBmp::Render(Tgk_MenuHandler& h) {
  // After a true Step the window has been closed, so this frame must not draw it.
  if (Step(FrameNow)) return;
  RenderSelfAndChildren(h);
}

bool OpenTreasureBox(uint8_t mode) {
  const bool created = TreasureBoxPicture == nullptr;
  if (created) {
    TreasureBoxPicture = new TDov_ShowBmp();
    // Registered once: a second entry in the window list would outlive the
    // window when it is freed.
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(TreasureBoxPicture);
  }
  TreasureBoxPicture->Start(mode);
  return created;
}
