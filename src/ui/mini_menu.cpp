/*
 * Shows a talk panel with a short list of answers and keeps its own record of the mouse.
 * TBX_Handle stores the pointer before it notifies MiniMenu, because the list and the panel take
 * no coordinates and read them back from MiniMenuInput. A press on an answer only starts a delay;
 * the panel is closed from Draw once the delay has passed. Open and Close set and clear the flags
 * of both the window manager and MiniMenu, so they belong together.
 */
#include "ui/mini_menu.h"

#include "platform/surface.h"
#include "res/npc_table.h"
#include "ui/game_tick.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

std::function<int32_t()> MiniMenuMapNumber;
std::function<void(Surface&, uint16_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)> MiniMenuDrawFigure;
TBX_Handle* MiniMenuInput = nullptr;
TBX_Menu* MiniMenu = nullptr;

namespace {

// Without a relay the pointer counts as being at (-1, -1).
int32_t RelayX() { return MiniMenuInput != nullptr ? MiniMenuInput->MouseX : -1; }
int32_t RelayY() { return MiniMenuInput != nullptr ? MiniMenuInput->MouseY : -1; }

// A negative back is sent on as colour 0 with the last flag set; Draw uses it for lines that are
// not hovered.
void MiniText(Surface& target, int32_t x, int32_t y, int32_t lineHeight, int32_t wrap, uint16_t colour,
              int32_t back, const std::string& text) {
  if (text.empty()) return;
  DrawWidgetText(target, {0, x, y, 0, colour, back < 0 ? 0 : back, wrap, lineHeight, text, back < 0});
}

}  // namespace

// ---- the list ----

void TBX_ListBox::Open() {
  Shown = 1;
  Hovered = -1;
  Chosen = -1;
}

bool TBX_ListBox::Contains() const {
  const int32_t x = RelayX(), y = RelayY();
  return X < x && x < X + Width && Y < y && y < Y + Height;
}

int32_t TBX_ListBox::LineAt() const {
  const int32_t x = RelayX(), y = RelayY();
  if (!(X < x && x < X + Width)) return -1;
  for (int32_t a = 0; a < LineCount && a < kMaxLines; ++a)
    if (Y + a * LineHeight - 5 < y && y < Y + (a + 1) * LineHeight - 5) return a;
  return -1;
}

// A press outside the list keeps the earlier choice, while one inside it but between two lines
// resets Chosen to -1.
bool TBX_ListBox::PressLine() {
  if (!Contains()) return false;
  Chosen = LineAt();
  return Chosen != -1;
}

void TBX_ListBox::UpdateHover() {
  if (Shown == 0) return;
  Hovered = Contains() ? LineAt() : -1;
}

// Gives the lines one byte length, so the hover background is equally long on each. A width of 343
// makes 343 / 8 - 1 = 41 bytes; shorter lines are filled with spaces. The width must be at least
// 8, or the subtraction would turn into a huge size.
void TBX_ListBox::PadLines() {
  const size_t width = static_cast<size_t>(Width / 8 - 1);
  for (int32_t i = 0; i < LineCount && i < kMaxLines; ++i) {
    std::string& line = Lines[static_cast<size_t>(i)];
    if (line.size() > width)
      line.resize(width);
    else
      line.append(width - line.size(), ' ');
  }
}

void TBX_ListBox::Draw(Surface& target) const {
  if (Shown == 0) return;
  for (int32_t i = 0; i < LineCount && i < kMaxLines; ++i) {
    const bool hovered = i == Hovered;
    MiniText(target, X, Y + i * LineHeight, LineHeight, Width, hovered ? HoverColor : TextColor,
             hovered ? HoverBack : -1, Lines[static_cast<size_t>(i)]);
  }
}

// ---- the talk panel ----

TTalk::TTalk() {
  Answers.X = PanelX + 205;
  Answers.Y = PanelY + 235;
  Answers.Width = 343;
  Answers.Height = 108;
  Answers.LineHeight = 18;
  Answers.LineCount = 4;
  Answers.TextColor = 0xFFFF;
  Answers.HoverBack = 0;
  Answers.HoverColor = 0xF800;
  Answers.Lines[0] = "1.我选择佣兵全自动";
  // Longer than the list is wide: shown as its first 41 bytes.
  Answers.Lines[1] = "2.我选择回避23456sfadfdsfadfasdfadsfadsfadfds7890123343434";
  Answers.Lines[2] = "3.我选择逃离战场";
  Answers.Lines[3] = "4.取消";
  // Needs Width, LineCount and the texts set above.
  Answers.PadLines();
  PanelText = "叫匡拒:adfsdfdfadfdfasdfadsfdasfasdfsdfasdf234234234234234234234242342342342342";
}

bool TTalk::Contains() const {
  const int32_t x = RelayX(), y = RelayY();
  return PanelX < x && x < PanelX + PanelWidth && PanelY < y && y < PanelY + PanelHeight;
}

void TTalk::Open(uint16_t npcId) {
  // For another npc or map nothing changes at all. The hook is tested before the call because an
  // empty std::function throws.
  if (npcId != kNpcId || !MiniMenuMapNumber || MiniMenuMapNumber() != kMap) return;
  // Only the manager's modal flag: presses stay with the set while the
  // modal window it records, if any, stays recorded and is not told.
  if (GameMenuHandler != nullptr) GameMenuHandler->ModalActive = 1;
  if (MiniMenu != nullptr) MiniMenu->Active = 1;
  Shown = 1;
  Closing = 0;
  NpcId = npcId;
  Answers.Open();
}

// Another press on a line during the delay replaces the choice and starts the delay again.
void TTalk::MouseDown() {
  if (Shown == 0 || !Contains() || !Answers.PressLine()) return;
  Closing = 1;
  CloseTime = FrameNow;
}

void TTalk::MouseMove() { Answers.UpdateHover(); }

// Leaves Answers.Chosen as it is; the next Open resets it.
void TTalk::Close() {
  if (GameMenuHandler != nullptr) GameMenuHandler->ModalActive = 0;
  if (MiniMenu != nullptr) MiniMenu->Active = 0;
  Shown = 0;
  Closing = 0;
  Answers.Shown = 0;
}

void TTalk::Draw(Surface& target) {
  if (Shown == 0) return;
  if (WidgetPics != nullptr)
    WidgetPics->DrawPicRect(WidgetPicIndex("tlk002"), target, PanelX, PanelY, Rect{0, 0, PanelWidth, PanelHeight},
                            true);
  MiniText(target, PanelX + 207, PanelY + 50, 20, 320, 0xFFFF, -1, PanelText);
  Answers.Draw(target);
  // Index 0 means there is no record, and name and picture are left out.
  const uint16_t index = NpcIdIndex[NpcId];
  if (index != 0) {
    const NpcRecord& npc = NpcTable[index];
    const std::string name = npc.Name();
    // Starts 4 pixels further left for each byte, so a name of 6 bytes begins at PanelX + 83 and
    // stays centred on PanelX + 107 at 8 pixels a byte.
    MiniText(target, PanelX + 107 - 4 * static_cast<int32_t>(name.size()), PanelY + 211, 20, 128, 0xFFFF, -1, name);
    // Portrait 12 draws picture "s12"; portrait 0 falls back to the figure hook, if set.
    if (npc.Portrait() != 0) {
      if (WidgetPics != nullptr)
        WidgetPics->DrawPic(WidgetPicIndex("s" + std::to_string(npc.Portrait())), target, PanelX + 50, PanelY + 58,
                            true);
    } else if (MiniMenuDrawFigure) {
      MiniMenuDrawFigure(target, npc.Figure(), PanelX + 110, PanelY + 158, PanelX + 48, PanelY + 56, PanelX + 172,
                         PanelY + 180);
    }
  }
  // Checked last, so the panel is still drawn in the frame that closes it.
  if (Closing != 0 && TicksSince(CloseTime) > kCloseDelayMs) Close();
}

// ---- the relay ----

void TBX_Handle::MouseDown(int32_t x, int32_t y, uint8_t) {
  MouseX = x;
  MouseY = y;
  if (MiniMenu != nullptr) MiniMenu->MouseDown();
}

// Records the position without notifying the menu.
void TBX_Handle::MouseUp(int32_t x, int32_t y, uint8_t) {
  MouseX = x;
  MouseY = y;
}

void TBX_Handle::MouseMove(int32_t x, int32_t y) {
  // A repeated position is dropped, so a move reported at the point of the last press causes no
  // hover update.
  if (x == MouseX && y == MouseY) return;
  MouseX = x;
  MouseY = y;
  if (MiniMenu != nullptr) MiniMenu->MouseMove();
}

// Makes just what is absent, so a second call keeps the existing objects and their state.
void CreateMiniMenu() {
  if (MiniMenuInput == nullptr) MiniMenuInput = new TBX_Handle();
  if (MiniMenu == nullptr) MiniMenu = new TBX_Menu();
}

// The pointers are reset because the code here tests them before use; a later CreateMiniMenu can
// then start afresh, and a second call does nothing.
void FreeMiniMenu() {
  delete MiniMenu;
  MiniMenu = nullptr;
  delete MiniMenuInput;
  MiniMenuInput = nullptr;
}
