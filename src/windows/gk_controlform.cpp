/*
 * Draws and drives the control bar at the bottom edge of the screen: gauges, status icons, clock,
 * chat line, tag buttons, shortcut pages and battle counters. Button callbacks change the bar's
 * state or the 1-based pages in GameSettings. In each frame, Render first calls Paint, then lets
 * the base form render the child widgets, and last draws the hover texts over them. AddCover and
 * Paint both take the panel positions from Layout, so what is promised to the cover matches what
 * is drawn. NoteCycle and the top of MessageLog2 together place the clock, the bird and two
 * toggles.
 */
#include "windows/gk_controlform.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_role.h"
#include "games/casino/wyl_sharkracemenu.h"
#include "requests/gk_msgsender.h"
#include "platform/clock.h"
#include "res/const_texts.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "ui/b_image.h"
#include "ui/game_tick.h"
#include "ui/gk_cursor.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "res/frame_now.h"
#include "windows/gk_channelpop.h"
#include "windows/gk_commandform.h"
#include "windows/gk_dlgbutton.h"
#include "windows/gk_infoform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_noteform2.h"
#include "world/gk_scenectrl.h"
#include "world/map/vrn_scenehandle.h"

Tgk_ControlForm* ControlBar = nullptr;
bool ChatAllowed = true;
bool PublicChatAllowed = true;

namespace {

// The bar starts at y 600, so children placed at negative y stand above this line on the visible
// screen. The chat editor at -20, for example, appears at y 580.
constexpr int32_t kBarTop = 600;

// An empty string returns before anything is drawn, so callers can pass names that are not set
// yet. That also means no background box appears for an empty text, even when transparent is
// false.
void Text(Surface& target, int32_t size, int32_t x, int32_t y, uint8_t style, uint16_t colour, uint16_t back,
          int32_t width, int32_t lineHeight, const std::string& s, bool transparent) {
  if (s.empty()) return;
  DrawWidgetText(target, {size, x, y, style, colour, back, width, lineHeight, s, transparent});
}

// Both far edges count as inside here, while the HitTest methods of the buttons leave theirs out.
// Boxes that share an edge therefore overlap on it, and the caller's test order decides.
bool Inside(int32_t mx, int32_t my, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  return mx >= x0 && mx <= x1 && my >= y0 && my <= y1;
}

// Pads with a leading zero, so 7 gives "07". Larger numbers are not cut: 123 stays "123".
std::string TwoDigits(int32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "%.2d", v);
  return b;
}

}  // namespace

// ---- the tag button ----

Tgk_TagButton::Tgk_TagButton(Tgk_GrBasic* parent) : Tgk_Button(parent) {
  HintEnabled = 1;
  PicId = -1;
}

// Sets all three fields together, because Paint looks only at PicId, clicks and drags look only at
// Empty, and the page table stores Command, where -1 marks a free slot.
void Tgk_TagButton::MakeEmpty() {
  Empty = 1;
  Command = -1;
  PicId = -1;
}

// The thousands digit of a four-digit command selects the picture group and the rest is the index
// within it: 3012 asks for group 3, index 12. A command without a picture leaves the button empty,
// yet Command keeps the number.
void Tgk_TagButton::SetCommand(int32_t n) {
  Command = n;
  if (n < 0) {
    MakeEmpty();
    return;
  }
  const std::string digits = std::to_string(n);
  const int32_t digit = digits[0] - '0';
  // Commands in the 8000s take their pictures from group 6, so 8012 asks for group 6, index 12.
  // The index still has to be taken off the real digit, not the mapped group. ShowHint uses 8
  // itself for the name table.
  const int32_t group = digit == 8 ? 6 : digit;
  const int32_t index = n - digit * 1000;
  const int32_t pic = CommandBar != nullptr ? CommandBar->CommandPicture(group, index) : -1;
  if (pic < 0) {
    Empty = 1;
    PicId = -1;
    return;
  }
  PicId = pic;
  Empty = 0;
}

// Makes the button usable without looking up a picture; PicId stays as it was, so a button with
// PicId -1 reacts to clicks but paints nothing.
void Tgk_TagButton::SetCommandNumber(int32_t n) {
  Command = n;
  Empty = 0;
}

// Pressed doubles as a lock: while the button is still down, further clicks send no command.
void Tgk_TagButton::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  if (Empty || Pressed) return;
  Press();
  (void)shift, (void)x, (void)y;
  if (OnCommand) OnCommand(Command);
}

// Puts the drag in three places that must agree: the button's own flag, the menu handler's Dragged
// pointer and the cursor's holding state. EndCommandDrag undoes all three.
void BeginCommandDrag(Tgk_GrBasic* button, uint8_t& dragging) {
  dragging = 1;
  if (GameMenuHandler != nullptr) GameMenuHandler->Dragged = button;
  if (GameCursor != nullptr) GameCursor->SetHolding(true);
}

// Returns false when no drag was running, so a stray button release cannot trigger a drop. On
// true, target is the object under the mouse, or null when there is none or no menu handler
// exists.
bool EndCommandDrag(Tgk_GrBasic* button, uint8_t& dragging, HoverObject*& target) {
  if (!dragging) return false;
  dragging = 0;
  target = nullptr;
  if (GameMenuHandler != nullptr) {
    // Dragged is cleared only while it still names this button, so ending one drag does not cancel
    // another widget's.
    if (GameMenuHandler->Dragged == button) GameMenuHandler->Dragged = nullptr;
    target = GameMenuHandler->Hover();
  }
  if (GameCursor != nullptr) GameCursor->SetHolding(false);
  return true;
}

void Tgk_TagButton::RightMouseDown(uint8_t, int32_t, int32_t) {
  if (!Enabled || Empty) return;
  BeginCommandDrag(this, Dragging);
  if (OnDragStart) OnDragStart();
}

void Tgk_TagButton::RightMouseUp(uint8_t, int32_t, int32_t) {
  HoverObject* target = nullptr;
  // Dragging is already 0 when OnDrop runs, so whatever the handler decides, the button is next
  // painted at its own place again.
  if (!EndCommandDrag(this, Dragging, target)) return;
  if (OnDrop) OnDrop(this, target);
}

void Tgk_TagButton::Paint(Surface& target) {
  ReleaseDue();
  if (PicId < 0 || WidgetPics == nullptr) return;
  WidgetPoint p = ScreenPos();
  // While dragged, the picture follows the mouse. The offset of 18 is half of the 36-pixel button,
  // which keeps the cursor at its centre.
  if (Dragging && GameMenuHandler != nullptr) p = {GameMenuHandler->MouseX - 18, GameMenuHandler->MouseY - 18};
  // The picture holds the normal face on the left and the pressed face to its right. With Width
  // 36, Pressed 0 cuts columns 0 to 36 and Pressed 1 cuts 36 to 72.
  WidgetPics->DrawPicRect(PicId, target, p.x, p.y, Rect{Pressed * Width, 0, Pressed * Width + Width, Height}, true);
}

void Tgk_TagButton::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) Paint(*h.Target);
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
}

bool Tgk_TagButton::HitTest(int32_t mx, int32_t my) {
  const WidgetPoint p = ScreenPos();
  return mx >= p.x && mx < p.x + Width && my >= p.y && my < p.y + Height;
}

// Draws the command's name over the button. Only groups 1 to 5 and 8 have hints, and an index
// outside the name table or an empty name shows nothing. A button being dragged shows none either.
void Tgk_TagButton::ShowHint(Surface& target) {
  if (Empty || Dragging || CommandBar == nullptr || Command < 1000) return;
  const int32_t group = Command / 1000;
  if (group < 1 || group > 8 || (group > 5 && group != 8)) return;
  const auto& names = CommandBar->CommandNameTables[static_cast<size_t>(group)];
  const int32_t index = Command - 1000 * group;
  if (index < 0 || static_cast<size_t>(index) >= names.size() || names[static_cast<size_t>(index)].empty()) return;
  const std::string& name = names[static_cast<size_t>(index)];
  const WidgetPoint p = ScreenPos();
  // The box is sized by bytes, 8 pixels each plus a 2-pixel margin on both sides, so a name of 6
  // bytes gets 52 pixels.
  const int32_t w = static_cast<int32_t>(name.size()) * 8 + 4;
  target.FillRect(Rect{p.x, p.y, p.x + w, p.y + 19}, 0xFFE0);
  Text(target, 0, p.x + 2, p.y + 2, 0, 0x0841, 0xFFE0, w, 19, name, true);
}


// ---- the mail bird ----

Tgk_BirdButton::Tgk_BirdButton(Tgk_GrBasic* parent) : Tgk_GrBasic(parent) {
  PicId = -1;
  Enabled = 1;
}

void Tgk_BirdButton::SetPicture(const char* name) {
  PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic(name) : -1;
}

// New mail restarts the animation from frame 0 with Kind 1, which also makes a hidden bird appear.
// Clearing the flag changes only the picture; Kind and Frame carry on where they are.
void Tgk_BirdButton::SetNewMail(bool flag) {
  NewMail = flag ? 1 : 0;
  if (flag) {
    ArrivalTick = FrameNow;
    SetPicture("xq029");
    Kind = 1;
    Frame = 0;
  } else {
    SetPicture("xq030");
  }
}

// The bird is drawn at this height and not at its own bounds. It stands 192 pixels above the
// message log while NoteCycle is 0, otherwise 192 above the bar at 600, which gives 408.
int32_t Tgk_BirdButton::ScreenTop() const {
  const uint8_t cycle = ControlBar != nullptr ? ControlBar->NoteCycle : 1;
  if (cycle == 0 && MessageLog2 != nullptr) return MessageLog2->Top - 192;
  return 408;
}

// Advances the animation as well as drawing it, by at most one frame per call and only after
// StepMs has passed. Kind 0 means no bird at all.
void Tgk_BirdButton::Paint(Surface& target) {
  if (Kind == 0) return;
  if (TicksSince(LastStep) > StepMs) {
    LastStep = FrameNow;
    // The animation does not loop: Kind 1 stops on frame 12 and any other kind on frame 7. Code
    // that changes Kind must also reset Frame, or the new animation starts in the middle or not at
    // all.
    const int32_t last = Kind == 1 ? 12 : 7;
    if (Frame < last) ++Frame;
  }
  int32_t pic = PicId;
  int32_t frame = Frame;
  // Frame 12 is the resting state. With LetterFlag set it shows the last frame of xq029; without
  // it, xq058 is a single picture, so the frame offset has to go back to 0.
  if (Frame == 12) {
    const char* rest = LetterFlag ? "xq029" : "xq058";
    pic = WidgetPics != nullptr ? WidgetPics->IndexOfPic(rest) : -1;
    if (!LetterFlag) frame = 0;
  }
  if (pic < 0 || WidgetPics == nullptr) return;
  WidgetPics->DrawPicRect(pic, target, 668, ScreenTop(),
                          Rect{frame * FrameWidth, 0, frame * FrameWidth + FrameWidth, FrameHeight}, true);
}

// The bird can be clicked only when it rests on frame 12, and only in a small box of 42 by 23
// pixels. The box follows the same rule as ScreenTop, 117 pixels lower: 408 becomes 525.
bool Tgk_BirdButton::HitTest(int32_t mx, int32_t my) {
  if (Kind == 0 || Frame != 12) return false;
  const uint8_t cycle = ControlBar != nullptr ? ControlBar->NoteCycle : 1;
  const int32_t y = cycle == 0 && MessageLog2 != nullptr ? MessageLog2->Top - 75 : 525;
  return mx >= 680 && mx < 680 + 42 && my >= y && my < y + 23;
}

void Tgk_BirdButton::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) Paint(*h.Target);
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
}

// Both chat switches must be on, or the click ends in a notice. With new mail the click asks for
// the mail list and leaves ClickState alone; otherwise it opens composing.
void Tgk_BirdButton::MouseDown(uint8_t, int32_t, int32_t) {
  if (!ChatAllowed || !PublicChatAllowed) {
    LogNotice("您已经被禁言了");
    return;
  }
  if (ClickState != 0) return;
  if (NewMail) {
    if (GameSender != nullptr) GameSender->RequestMailList();
    return;
  }
  if (OnCompose) OnCompose();
  // A value other than 0 makes MouseDown ignore further clicks, so composing is not opened a
  // second time until ClickState returns to 0.
  ClickState = 3;
}

// ---- the bar ----

Tgk_ControlForm::Tgk_ControlForm() {
  SetBounds(0, kBarTop, 800, 170);
  SetBorderWidth(0);
  Visible = 1;
  Enabled = 1;
  FoldButton = PicButton(this, 20, -166, 19, 19, "xq011", [this] { ToggleFoldButton(); });
  RowButton = PicButton(this, 344, -139, 21, 31, "xq004", [this] { ToggleShortcutRow(); });
  NoteButton = PicButton(this, 761, -165, 19, 19, "xq007", [this] { CycleNoteForm2(); });
  BirdToggle = PicButton(this, 743, -160, 18, 19, "xq006", [this] { ToggleBirdAnimation(); });
  LastChatTick = FrameNow;
  ChatEditor = new Tgk_Editor(this);
  ChatEditor->SetBounds(259, -20, 277, 20);
  ChatEditor->SetMaxLength(84);
  ChatEditor->SetVisible(true);
  ChatEditor->OnEnter = [this](uint16_t, uint8_t) { SendChatLine(); };
  ChatEditor->OnPageUp = [this](uint16_t, uint8_t) { HistoryPrev(); };
  ChatEditor->OnPageDown = [this](uint16_t, uint8_t) { HistoryNext(); };
  ChannelListButton = PicButton(this, 164, -20, 18, 18, "xq026", [] {
    if (ChannelPop != nullptr) Tgk_PopForm::PopupAt(ChannelPop, 0, 0);
  });
  TagPageUp = PicButton(this, 528, -105, 17, 18, "xq024", [this] { PrevTagPage(); });
  TagPageDown = PicButton(this, 528, -85, 17, 18, "xq025", [this] { NextTagPage(); });
  ShortcutBack = PicButton(this, 530, -60, 13, 11, "xq027", [this] { PrevShortcutPage(); });
  ShortcutForward = PicButton(this, 530, -38, 13, 11, "xq028", [this] { NextShortcutPage(); });
  // Tag is the slot index 0 to 7 that TagButtonDropped uses to find the button's entry in the page
  // table, so it has to match the position in TagButtonRow. The buttons stand 42 pixels apart,
  // from x 190 to 484.
  for (int32_t i = 0; i < 8; ++i) {
    auto* t = new Tgk_TagButton(this);
    t->SetBounds(190 + 42 * i, -102, 36, 36);
    t->Tag = i;
    t->SetVisible(true);
    t->OnCommand = [this](int32_t n) { TagButtonPressed(n); };
    t->OnDrop = [this](Tgk_TagButton* b, HoverObject* target) { TagButtonDropped(b, target); };
    TagButtonRow[static_cast<size_t>(i)] = t;
  }
  for (int32_t j = 0; j < 8; ++j) {
    auto* s = new Tgk_ShortCutImage(this);
    s->SetBounds(190 + 42 * j, -62, 36, 36);
    s->Tag = j;
    s->SetVisible(true);
    ShortcutImageRow[static_cast<size_t>(j)] = s;
  }
  Bird = new Tgk_BirdButton(this);
  Bird->SetBounds(668, -192, 132, 158);
  Bird->SetPicture("xq029");
  Bird->SetVisible(true);
  Bird->LetterFlag = 1;
  Bird->Kind = 0;
  Bird->Frame = 0;
  // The page image lies below the screen's bottom edge: never seen.
  PageImage = new TB_Image(this);
  PageImage->SetBounds(169, 17, 26, 20);
  PageImage->SetPicture("pagenum");
  PageImage->SetVisible(true);
  ChannelButton = new Tgk_DlgButton(this);
  ChannelButton->SetBounds(182, -20, 76, 20);
  ChannelButton->SetVisible(true);
  ChannelButton->SetChannel(GameSettings != nullptr ? GameSettings->ChatMode : 2);
  ChannelButton->OnChannelStepped = [this] {
    if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(ChatEditor);
  };
  // The channel popup is a global that may already exist. It is created here only when missing,
  // and ownedPop_ then records that this bar has to remove and delete it.
  if (ChannelPop == nullptr) {
    ChannelPop = ownedPop_ = new Tgk_ChannelPop();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(ChannelPop);
  }
}

Tgk_ControlForm::~Tgk_ControlForm() {
  if (ownedPop_ != nullptr) {
    // The form leaves the menu handler before it is deleted, so the handler is not left with a
    // dangling pointer. ChannelPop is cleared only if it still points to this popup.
    if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(ownedPop_);
    if (ChannelPop == ownedPop_) ChannelPop = nullptr;
    delete ownedPop_;
  }
}

std::string Tgk_ControlForm::BuildItemLinkPayload() const {
  if (ChatEditor != nullptr) return ::BuildItemLinkPayload(*ChatEditor);
  // Without an editor the result is one zero byte, not an empty string.
  return std::string(1, '\0');
}

// ---- toggles ----

void Tgk_ControlForm::ToggleFoldButton() {
  // The button moves by 108 pixels, the same distance by which Layout moves the xq010 panel
  // between top - 174 and top - 66. Change the two together.
  Folded = Folded ? 0 : 1;
  FoldButton->Top = Folded ? -58 : -166;
}

// Derives the position of the row button and the visibility of the row's widgets from RowHidden
// alone. Paint calls it each frame, so a Visible value set elsewhere on one of these widgets does
// not last; change RowHidden instead.
void Tgk_ControlForm::PlaceRow() {
  RowButton->Left = 344;
  RowButton->Top = RowHidden ? -53 : -139;
  const bool shown = !RowHidden;
  for (Tgk_GrBasic* w : {static_cast<Tgk_GrBasic*>(TagPageUp), static_cast<Tgk_GrBasic*>(TagPageDown),
                         static_cast<Tgk_GrBasic*>(ShortcutBack), static_cast<Tgk_GrBasic*>(ShortcutForward)})
    w->Visible = shown ? 1 : 0;
  for (Tgk_TagButton* t : TagButtonRow) t->Visible = shown ? 1 : 0;
  for (Tgk_ShortCutImage* s : ShortcutImageRow) s->Visible = shown ? 1 : 0;
}

void Tgk_ControlForm::ToggleShortcutRow() {
  RowHidden = RowHidden ? 0 : 1;
  PlaceRow();
}

// Steps NoteCycle through 0, 1, 2 and back to 0. The message log is visible only at 0; at 1 and 2
// it is hidden and the two toggles drop down to the bar.
void Tgk_ControlForm::CycleNoteForm2() {
  NoteCycle = static_cast<uint8_t>(NoteCycle + 1);
  if (NoteCycle >= 3) {
    const int32_t top = MessageLog2 != nullptr ? MessageLog2->Top : 600;
    NoteButton->Left = 761;
    // Turns the log's screen position into a position relative to the bar: the button sits 57
    // pixels above the log, and the bar's own 600 comes off. A log at 492 gives -165, the position
    // set in the constructor. Without a log, 600 gives -57, as in the other branch.
    NoteButton->Top = top - 657;
    BirdToggle->Left = 743;
    BirdToggle->Top = top - 652;
    if (MessageLog2 != nullptr) MessageLog2->SetVisible(true);
    NoteCycle = 0;
  } else {
    NoteButton->Left = 761;
    NoteButton->Top = -57;
    BirdToggle->Left = 743;
    BirdToggle->Top = -52;
    if (MessageLog2 != nullptr) MessageLog2->SetVisible(false);
  }
}

// Kind 1 changes to 2, while 0 and 2 change to 1, so the first press also brings out a hidden
// bird. Frame goes back to 0 because Paint only counts upwards and would otherwise stay on the old
// last frame.
void Tgk_ControlForm::ToggleBirdAnimation() {
  if (Bird->Kind == 1) {
    Bird->Kind = 2;
    Bird->SetPicture("xq030");
  } else if (Bird->Kind == 0 || Bird->Kind == 2) {
    Bird->Kind = 1;
    Bird->SetPicture("xq029");
  }
  Bird->Frame = 0;
}

// ---- shortcut pages ----

void Tgk_ControlForm::SaveShortcutPage() {
  if (GameSettings == nullptr || OwnRole == nullptr) return;
  const int16_t n = GameSettings->ShortcutPageNumber;
  // Page numbers start at 1, the table index at 0. A page number outside the table makes at()
  // throw instead of touching other memory.
  auto& page = GameSettings->ShortcutPageTable.at(static_cast<size_t>(n - 1));
  for (size_t i = 0; i < 8; ++i) page[i] = OwnRole->QuickSlots[i];
}

void Tgk_ControlForm::LoadShortcutPage() {
  if (GameSettings == nullptr || OwnRole == nullptr) return;
  const int16_t n = GameSettings->ShortcutPageNumber;
  const auto& page = GameSettings->ShortcutPageTable.at(static_cast<size_t>(n - 1));
  // Overwrites the live slots of the role, so any change to them that is wanted later has to be
  // stored with SaveShortcutPage first.
  for (size_t i = 0; i < 8; ++i) OwnRole->QuickSlots[i] = page[i];
}

namespace {
void ForgetPendingQuickSlot() {
  // The cursor's slot refers to the page that was just left; after the switch the same index would
  // mean another item. 255 lies outside the eight slots 0 to 7.
  if (GameCursor != nullptr) GameCursor->QuickSlot = 255;
}
}  // namespace

// All page changes go through here. The caller must pass a number from 1 to ShortcutPageCount,
// since nothing in this method checks it.
void Tgk_ControlForm::GoToShortcutPage(int32_t page) {
  if (GameSettings == nullptr) return;
  // Saving has to come before the page number changes and loading after it, because both use the
  // current number. In any other order the old page's slots would be written over the new page.
  SaveShortcutPage();
  GameSettings->ShortcutPageNumber = static_cast<int16_t>(page);
  LoadShortcutPage();
  ForgetPendingQuickSlot();
}

namespace {
int32_t CurrentShortcutPage() { return GameSettings != nullptr ? GameSettings->ShortcutPageNumber : 1; }
}  // namespace

void Tgk_ControlForm::NextShortcutPage() {
  const int32_t n = CurrentShortcutPage();
  // Shortcut pages wrap around: after the last page comes 1, and PrevShortcutPage goes from 1 to
  // the last. The tag pages stop at their ends instead.
  GoToShortcutPage(n >= Tgk_GameSet::ShortcutPageCount ? 1 : n + 1);
}

void Tgk_ControlForm::PrevShortcutPage() {
  const int32_t n = CurrentShortcutPage();
  GoToShortcutPage(n <= 1 ? Tgk_GameSet::ShortcutPageCount : n - 1);
}

// Direction 1 searches from the first page upwards, 2 from the last page downwards. The first page
// holding an item with a nonzero ItemId wins; with all pages empty, or another direction, the
// answer is 1.
int32_t Tgk_ControlForm::FindUsedShortcutPage(int32_t direction) const {
  if (GameSettings == nullptr || (direction != 1 && direction != 2)) return 1;
  const int32_t count = Tgk_GameSet::ShortcutPageCount;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t page = direction == 1 ? k + 1 : count - k;
    for (const QuickItemSlot& s : GameSettings->ShortcutPageTable[static_cast<size_t>(page - 1)])
      if (s.ItemId != 0) return page;
  }
  return 1;
}

// The first press goes to page 1. Pressed again on page 1, it goes to the first page that holds an
// item, so if pages 1 and 2 are empty it lands on 3. LastShortcutPage mirrors this from the other
// end.
void Tgk_ControlForm::FirstShortcutPage() {
  GoToShortcutPage(CurrentShortcutPage() == 1 ? FindUsedShortcutPage(1) : 1);
}

void Tgk_ControlForm::LastShortcutPage() {
  const int32_t last = Tgk_GameSet::ShortcutPageCount;
  GoToShortcutPage(CurrentShortcutPage() == last ? FindUsedShortcutPage(2) : last);
}

// ---- tag pages ----

void Tgk_ControlForm::SetTagCommands(const std::array<int16_t, 8>& commands) {
  for (size_t i = 0; i < 8; ++i) {
    TagButtonRow[i]->PicId = -1;
    TagButtonRow[i]->SetCommand(commands[i]);
  }
}

// The new page is shown straight from the table. Nothing needs saving first, as the shortcut pages
// do, because adding and dropping commands write to the table at once.
void Tgk_ControlForm::PrevTagPage() {
  if (GameSettings == nullptr || GameSettings->TagPage < 2) return;
  --GameSettings->TagPage;
  SetTagCommands(GameSettings->TagPageTable.at(static_cast<size_t>(GameSettings->TagPage - 1)));
}

void Tgk_ControlForm::NextTagPage() {
  if (GameSettings == nullptr || GameSettings->TagPage >= Tgk_GameSet::TagPageCount) return;
  ++GameSettings->TagPage;
  SetTagCommands(GameSettings->TagPageTable.at(static_cast<size_t>(GameSettings->TagPage - 1)));
}

// Puts the command into the first free slot, searching from the current page to the last. Earlier
// pages are not searched, and if no slot is free the command is dropped. The range test protects
// the table, which stores 16-bit numbers.
void Tgk_ControlForm::AddCommandToTagBar(int32_t command) {
  if (GameSettings == nullptr || command < INT16_MIN || command > INT16_MAX) return;
  while (GameSettings->TagPage >= 1 && GameSettings->TagPage <= Tgk_GameSet::TagPageCount) {
    auto& page = GameSettings->TagPageTable.at(static_cast<size_t>(GameSettings->TagPage - 1));
    for (size_t i = 0; i < page.size(); ++i) {
      if (page[i] != -1) continue;
      page[i] = static_cast<int16_t>(command);
      TagButtonRow[i]->SetCommand(command);
      return;
    }
    if (GameSettings->TagPage >= Tgk_GameSet::TagPageCount) return;
    // Turns the visible page as well, so TagButtonRow[i] above always belongs to the page being
    // searched. If page 2 is full and page 3 has room, the bar ends up showing page 3. The growing
    // TagPage also ends the loop.
    NextTagPage();
  }
}

void Tgk_ControlForm::TagButtonPressed(int32_t command) {
  if (SharkRaceMenusShown()) return;
  if (CommandBar != nullptr) CommandBar->ExecuteCommand(command);
}

// Decides what a finished drag means: dropped on nothing, the command is removed; on another tag
// button, the two change places; on any other object, nothing changes. Buttons and page table are
// updated together, or the change would vanish at the next page turn.
void Tgk_ControlForm::TagButtonDropped(Tgk_TagButton* dragged, HoverObject* target) {
  if (dragged == nullptr || GameSettings == nullptr) return;
  auto& page = GameSettings->TagPageTable.at(static_cast<size_t>(GameSettings->TagPage - 1));
  const auto slot = [](const Tgk_TagButton* b) { return static_cast<size_t>(std::clamp(b->Tag, 0, 7)); };
  if (target == nullptr) {
    dragged->MakeEmpty();
    page[slot(dragged)] = -1;
    return;
  }
  auto* other = dynamic_cast<Tgk_TagButton*>(target);
  if (other == nullptr || other == dragged) return;
  // An empty button can be the target too: its -1 then moves to the dragged button's slot, which
  // becomes free in the table.
  std::swap(dragged->Empty, other->Empty);
  std::swap(dragged->Command, other->Command);
  std::swap(dragged->PicId, other->PicId);
  page[slot(dragged)] = static_cast<int16_t>(dragged->Command);
  page[slot(other)] = static_cast<int16_t>(other->Command);
}

// ---- status ----

bool Tgk_ControlForm::IsEventCountMap() const {
  if (EventPanel.Kind != 4 || MapCharacters == nullptr) return false;
  const int32_t map = MapCharacters->OwnCharacter().MapNumber;
  // Map 3306 lies in the middle of the range but does not count.
  return (map >= 3301 && map <= 3305) || map == 3307;
}

// Looks only at counters 1 to 27. StatusText also lists the extra lines and the pregnancy, so it
// can return text while this returns false.
bool Tgk_ControlForm::HasStatus() const {
  if (OwnRole == nullptr) return false;
  for (int i = 1; i <= 27; ++i)
    if (OwnRole->StatusCounters[i] != 0) return true;
  return false;
}

std::string Tgk_ControlForm::StatusText() const {
  std::string text;
  if (OwnRole != nullptr) {
    for (size_t i = 1; i <= 27; ++i)
      if (OwnRole->StatusCounters[i] != 0) text += ConditionNames[i] + " ";
    // The attribute window's two extra status lines, a blank between them
    // (nothing while both are empty, so no condition still reads "无").
    if (InfoWindow != nullptr && (!InfoWindow->ExtraStatus1.empty() || !InfoWindow->ExtraStatus2.empty()))
      text += InfoWindow->ExtraStatus1 + " " + InfoWindow->ExtraStatus2;
    if (OwnRole->PregnancyStart != 0) text += "怀孕中";
  }
  return text.empty() ? "无" : text;
}

// ---- drawing ----

int32_t Tgk_ControlForm::GaugeFill(int64_t v, int64_t m, int32_t w) {
  // Testing the maximum first keeps the division below from dividing by zero.
  if (m <= 0) return 0;
  if (v >= m && v > 0) return w;
  if (v <= 0) return 0;
  // The product is formed in 64 bits and the result rounded down. With w 100, 333 of 1000 fills 33
  // pixels, and 5 of 1000 fills none although the value is not zero.
  return static_cast<int32_t>(v * w / m);
}

std::string Tgk_ControlForm::PadFive(int32_t v) {
  const int blanks = v < 10 ? 4 : v < 100 ? 3 : v < 1000 ? 2 : v < 10000 ? 1 : 0;
  return std::string(static_cast<size_t>(blanks), ' ') + std::to_string(v);
}

// Adds the scene's world offset to the character's own coordinates. A missing character or scene
// simply adds 0, so the text is always complete.
std::string Tgk_ControlForm::PositionText() const {
  int32_t x = 0, y = 0;
  if (MapCharacters != nullptr) {
    x = MapCharacters->OwnCharacter().X;
    y = MapCharacters->OwnCharacter().Y;
  }
  if (GameScene != nullptr) {
    x += GameScene->WorldOffsetX;
    y += GameScene->WorldOffsetY;
  }
  return PadFive(x) + "," + PadFive(y);
}

// Month, day and year of the game clock count from 0, so 1 is added for display. Blanks keep the
// columns steady: month 0 and day 9 give " 1月 10日", month 11 and day 0 give "12月  1日".
std::string Tgk_ControlForm::GameDateText() const {
  if (GameScene == nullptr) return {};
  const int32_t month = GameScene->ClockMonth % 12, day = GameScene->ClockDay;
  std::string t = (month < 9 ? " " : "") + std::to_string(month + 1) + "月";
  t += day < 9 ? "  " : " ";
  t += std::to_string(day + 1) + "日";
  t += " " + DoubleHourNames[GameScene->ClockHour % 12] + "时";
  t += " " + std::to_string(GameScene->ClockEighth) + "刻";
  return t;
}

// Counter 23 wins over 27 when both run. Their two pictures serve both panel sizes; only the
// ordinary one differs between folded and open.
std::string Tgk_ControlForm::BreathFillPicture(bool folded) const {
  if (OwnRole != nullptr && OwnRole->StatusCounters[23] > 0) return "xq048";
  if (OwnRole != nullptr && OwnRole->StatusCounters[27] > 0) return "xq055";
  return folded ? "xq021" : "xq017";
}

// Returns text and fill for gauge 0 to 3, where w is the pixel width of a full gauge and affects
// only the fill. Battle kinds 11, 13 and 15 replace the role's own values with those of the fight.
Tgk_ControlForm::GaugeValues Tgk_ControlForm::Gauge(int index, int32_t w) const {
  static const char* const kLabels[4] = {"精 ", "气 ", "神 ", "内力 "};
  GaugeValues g;
  const TBX_Fight* f = CurrentFight;
  const int kind = f != nullptr ? f->BattleKind : 0;
  auto full = [&](const char* fixedText) {
    g.fill = w;
    g.text = fixedText;
  };
  auto own = [&](int64_t v, int64_t m) {
    g.value = v;
    g.max = m;
    g.fill = GaugeFill(v, m, w);
    g.text = kLabels[index] + std::to_string(v) + "/" + std::to_string(m);
  };
  if (kind == 11 || kind == 13 || kind == 15) {
    // The comma runs full() for its effect on g and then returns g.
    if (index == 0) return full("精 1000/1000"), g;
    if (index == 2) return full("神 1000/1000"), g;
    if (index == 1) {
      if (kind == 15) {
        // The scale is fixed at 1000 and ModeMax only decides whether the gauge is filled at all.
        // With w 100, a ModeValue of 250 fills 25 pixels; the clamp holds values above 1000 or
        // below 0 within the gauge.
        g.fill = f->ModeMax >= 1 ? static_cast<int32_t>(std::clamp<int64_t>(int64_t{f->ModeValue} * w / 1000, 0, w)) : 0;
        g.text = kLabels[1] + std::to_string(f->ModeValue) + "/1000";
      } else {
        own(f->ModeValue, f->ModeMax);
      }
      return g;
    }
    if (kind == 11) {
      g.fill = static_cast<int32_t>(std::clamp<int64_t>(int64_t{f->ModePower} * w / 1000, 0, w));
      g.text = kLabels[3] + std::to_string(f->ModePower) + "/1000";
    } else if (kind == 13) {
      // The limit depends on the character played. The index is capped at 23 so that a larger
      // ModeCharacter does not read beyond that entry.
      const int32_t max = f->CharacterPowerMax[std::min<size_t>(f->ModeCharacter, 23)];
      own(f->ModePower, max);
      if (f->ModePower <= 0) g.fill = 0;
    } else {
      // For kind 15 the bar is drawn full whatever ModePower is; only the text shows the number.
      g.fill = w;
      g.text = kLabels[3] + std::to_string(f->ModePower) + "/1000";
    }
    return g;
  }
  if (OwnRole == nullptr) return g;
  switch (index) {
    case 0: own(OwnRole->Essence, OwnRole->EssenceMax); break;
    case 1: own(OwnRole->Qi, OwnRole->QiMax); break;
    case 2: own(OwnRole->Spirit, OwnRole->SpiritMax); break;
    default: own(OwnRole->InnerForce, OwnRole->InnerForceMax); break;
  }
  return g;
}

int32_t Tgk_ControlForm::Pic(const char* name) {
  // Measured once: the panel looks its pictures up every frame.
  const std::string_view wanted(name);
  for (const auto& p : pics_)
    if (p.first == wanted) return p.second;
  // Without WidgetPics the -1 is returned but not remembered, so the name is looked up again once
  // the pictures exist.
  if (WidgetPics == nullptr) return -1;
  pics_.emplace_back(name, WidgetPics->IndexOfPic(name));
  return pics_.back().second;
}

void Tgk_ControlForm::DrawPic(const char* name, Surface& target, int32_t x, int32_t y) {
  const int32_t id = Pic(name);
  if (id >= 0) WidgetPics->DrawPic(id, target, x, y, true);
}

// Computes the positions of the large panel pictures from Folded, RowHidden, NoteCycle and the
// tops of bar and log, without changing anything. Pieces not needed in the current state keep no
// name, and users skip them. A panel added here reaches both AddCover and Paint only if each
// handles it.
Tgk_ControlForm::PanelLayout Tgk_ControlForm::Layout() const {
  const int32_t left = Left, top = Top;
  PanelLayout l;
  if (Folded) {
    l.status[0] = {"xq010", left, top - 66};
  } else {
    l.status[0] = {"xq009", left, top - 108};
    l.status[1] = {"xq010", left, top - 174};
  }
  if (RowHidden) {
    l.row[0] = {"xq002", left + 162, top - 53};
    l.row[1] = {"xq001", left + 162, top - 22};
  } else {
    l.row[0] = {"xq002", left + 162, top - 139};
    l.row[1] = {"xq003", left + 162, top - 108};
    l.row[2] = {"xq001", left + 162, top - 22};
  }
  const int32_t clockTop = NoteCycle == 0 && MessageLog2 != nullptr ? MessageLog2->Top : top;
  l.clock = {"xq008", left + 548, clockTop - 66};
  return l;
}

// Records the layout that the next Paint must draw. Anything that changes the layout between the
// two calls, such as folding or moving the log, makes Paint count a broken promise.
void Tgk_ControlForm::AddCover(ScreenCover& cover) {
  // A promise Paint never checked (the bar was not drawn after it) is a
  // broken one.
  if (promisePending_) ++CoverPromisesBroken;
  promisePending_ = false;
  if (!Visible || WidgetPics == nullptr) return;
  promised_ = Layout();
  promisePending_ = true;
  auto add = [&](const PanelPiece& p) {
    if (p.name != nullptr) WidgetPics->AddKeyedCover(Pic(p.name), p.x, p.y, kWholePicture, cover);
  };
  for (const PanelPiece& p : promised_.status) add(p);
  for (const PanelPiece& p : promised_.row) add(p);
  add(promised_.clock);
}

void Tgk_ControlForm::Paint(Surface& target) {
  const int32_t left = Left, top = Top;
  const PanelLayout layout = Layout();
  if (promisePending_ && !(layout == promised_)) ++CoverPromisesBroken;
  promisePending_ = false;
  // 1-2. The status panel and its gauges.
  static const char* const kFills[4] = {"xq016", "xq017", "xq014", "xq015"};
  static const char* const kFoldedFills[4] = {"xq020", "xq021", "xq018", "xq019"};
  static const int32_t kFoldedX[4] = {6, 46, 85, 124};
  auto drawGauge = [&](int i, const std::string& pic, int32_t x, int32_t y, int32_t w, int32_t h) {
    // The fill is cut from the right end of the picture but placed at the gauge's left edge. With
    // w 100 and fill 30, columns 70 to 100 of the picture are drawn from x on.
    const int32_t fill = Gauge(i, w).fill;
    const int32_t id = Pic(pic.c_str());
    if (fill <= 0 || id < 0) return;
    WidgetPics->DrawPicRect(id, target, x, y, Rect{w - fill, 0, w, h}, true);
  };
  if (Folded) {
    DrawPic(layout.status[0].name, target, layout.status[0].x, layout.status[0].y);
    for (int i = 0; i < 4; ++i) DrawPic("xq023", target, left + 2 + 39 * i, top - 27);
    for (int i = 0; i < 4; ++i)
      drawGauge(i, i == 1 ? BreathFillPicture(true) : kFoldedFills[i], left + kFoldedX[i], top - 24,
                FoldedGaugeWidth, FoldedGaugeHeight);
  } else {
    DrawPic(layout.status[0].name, target, layout.status[0].x, layout.status[0].y);
    DrawPic(layout.status[1].name, target, layout.status[1].x, layout.status[1].y);
    static const int32_t kIconX[7] = {5, 28, 50, 71, 94, 115, 138};
    static const char* const kIcons[7] = {"xq041", "xq042", "xq043", "xq044", "xq045", "xq046", "xq047"};
    for (int i = 0; i < 7; ++i) DrawPic(kIcons[i], target, left + kIconX[i], top - 131);
    for (int i = 0; i < 4; ++i) DrawPic("xq022", target, left + 8, top - 100 + 23 * i);
    for (int i = 0; i < 4; ++i)
      drawGauge(i, i == 1 ? BreathFillPicture(false) : kFills[i], left + 13, top - 97 + 23 * i, GaugeWidth,
                GaugeHeight);
  }
  // 3. The shortcut row's backgrounds and the tag page number.
  int32_t a = 0;
  for (const PanelPiece& p : layout.row)
    if (p.name != nullptr) DrawPic(p.name, target, p.x, p.y);
  if (RowHidden) {
    // With the row hidden, its upper edge moves from top - 139 to top - 53. The line with map
    // name, position and date has to move down by the same 86 pixels.
    a = 86;
  } else {
    if (GameSettings != nullptr)
      Text(target, 0, left + 169, top - 96, 0, 0xFFFF, 0x0841, 16, 15, std::to_string(GameSettings->TagPage), true);
  }
  // 4. The clock.
  const LocalDateTime now = CurrentClock().Local();
  const std::string clock = TwoDigits(now.hour) + ":" + TwoDigits(now.minute);
  // Undoes the 66 that Layout subtracted, giving back the top of the log or the bar, so the time
  // stays in its place on the clock picture.
  const int32_t clockTop = layout.clock.y + 66;
  DrawPic(layout.clock.name, target, layout.clock.x, layout.clock.y);
  Text(target, 0, left + 690, clockTop - 42, 0, 0xFFFF, 0x0841, 200, 20, clock, true);
  // 6. The game master's map line (the special staff characters only).
  if (GameMasterMode && GameStage != nullptr && GameStage->IsGmSpecialKind(0) && !RowHidden) {
    if (GameScene != nullptr)
      Text(target, 0, left + 192, top - 90, 0, 0xF800, 0xFFFF, 200, 20, std::to_string(GameScene->MapNumber), true);
    const std::string sceneName = SceneMap != nullptr ? SceneMap->SceneName : std::string();
    Text(target, 0, left + 192, top - 70, 0, 0xF800, 0xFFFF, 200, 20, "驹:" + sceneName, true);
  }
  // 5, 7, 8. Map name, position and game date.
  Text(target, 0, left + 174, top + a - 130, 0, 0xFFFF, 0, 200, 20, MapNameText, true);
  Text(target, 0, left + 234, top + a - 130, 0, 0xFFFF, 0, 200, 20, PositionText(), true);
  Text(target, 0, left + 386, top + a - 130, 0, 0xFFFF, 0, 200, 20, GameDateText(), true);
  // 9. The row's placement and visibility.
  PlaceRow();
  // 10. The event panel.
  if (EventPanel.Kind >= 1 && EventPanel.Kind <= 4) {
    const std::string panel = "剩余" + MonsterKindNames[EventPanel.Kind - 1] + "：" + std::to_string(EventPanel.Remaining);
    // Kinds 1 to 3 appear only while Shown is set, and move up 40 pixels when the message log is
    // open. Kind 4 ignores Shown and keeps its height.
    if (EventPanel.Kind <= 3 && EventPanel.Shown) {
      Text(target, 2, left + 570, NoteCycle == 0 ? top - 100 : top - 60, 0, 0xFC00, 0, 200, 15, panel, true);
    } else if (EventPanel.Kind == 4) {
      Text(target, 2, left + 570, top - 60, 0, 0xFC00, 0, 200, 15, panel, true);
      if (GameMasterMode)
        Text(target, 2, left + 570, top - 40, 0, 0xFC00, 0, 200, 15, std::to_string(EventGmNumber), true);
    }
  }
  // 11. The battle counters.
  if (CurrentFight != nullptr) DrawBattleCounters(target);
}

// Returns the character at position j, counted from 1, or an empty string past the end. It has to
// walk from the start because characters take one or two bytes: with one-byte, two-byte, one-byte,
// position 2 is bytes 1 and 2.
std::string Tgk_ControlForm::VerseCharacter(const std::string& verse, int32_t j) {
  size_t at = 0;
  for (int32_t k = 1; at < verse.size(); ++k) {
    // A byte from 0x80 up starts a two-byte character. If it is the very last byte it counts as
    // one, so the cut stays within the string.
    const size_t len = static_cast<uint8_t>(verse[at]) >= 0x80 && at + 1 < verse.size() ? 2 : 1;
    if (k == j) return verse.substr(at, len);
    at += len;
  }
  return std::string();
}

std::string Tgk_ControlForm::RankLine(int32_t place, const std::string& name, int32_t count) {
  return std::to_string(place) + ". " + name + ": " + std::to_string(count);
}

// Picks the counters by battle kind and, within some kinds, by battle number. CurrentFight must
// not be null, which Paint checks before the call. Some branches also end timers, so drawing
// changes state here.
void Tgk_ControlForm::DrawBattleCounters(Surface& target) {
  const TBX_Fight& f = *CurrentFight;
  const int32_t n = f.BattleNumber;
  auto yellow = [&](int32_t x, int32_t y, const std::string& s) { Text(target, 0, x, y, 1, 0xFFE0, 0, 400, 20, s, true); };
  auto big = [&](int32_t x, int32_t y, uint16_t c, const std::string& s) { Text(target, 2, x, y, 0, c, 0, 600, 24, s, true); };
  auto seconds = [](uint32_t start) { return static_cast<int32_t>(TicksSince(start) / 1000); };
  // The event counts live on the battle screen, which the event messages
  // and the knock-outs keep; without a screen they read 0.
  const TBX* screen = BattleScreen;
  const int32_t eventCount = screen != nullptr ? screen->EventCount : 0;
  switch (f.BattleKind) {
    case 14:
      if (n == 211200) {
        big(460, 14, 0xFC00, "累积击杀的NPC数量:" + std::to_string(KillCount));
      } else if (n == 211400) {
        static const char* const kGoals[4] = {"0", "1260", "900", "540"};
        // A ScoreLevel above 3 falls back to entry 0, which keeps the index within the four goals.
        big(460, 14, 0xFC00, "累积分数:" + std::to_string(Score) + " " + "≥" + kGoals[ScoreLevel <= 3 ? ScoreLevel : 0]);
        if (ListFlag == 1 && VerseNumber >= 1 && static_cast<size_t>(VerseNumber) <= VerseLines.size()) {
          const std::string& verse = VerseLines[static_cast<size_t>(VerseNumber - 1)];
          for (int32_t j = 1; j <= 15; ++j) {
            // Each row of flags belongs to one character of the verse, which is drawn only if the
            // first two flags are set and the third is exactly 1. Characters stand 40 pixels
            // apart, the first at x 200, the fifteenth at 760.
            const uint8_t* flags = FlagTable[j - 1];
            if (flags[0] != 0 && flags[1] != 0 && flags[2] == 1)
              big(160 + 40 * j, 160, 0xFC00, VerseCharacter(verse, j));
          }
        }
        // A start of 0 means that no countdown runs. The number shown counts up from 0 and
        // disappears after 12.
        if (!CountdownStopped && CountdownStart != 0 && seconds(CountdownStart) <= 12)
          big(430, 240, 0xF800, std::to_string(seconds(CountdownStart)));
      } else if (n == 251200 || n == 251301) {
        Text(target, 0, 580, 14, 0, 0xF800, 0, 200, 20, "击杀数量:" + std::to_string(screen != nullptr ? screen->KillCount : 0), true);
      } else if (n == 1713300) {
        if (!BannerText.empty()) {
          if (seconds(BannerStart) < BannerSeconds)
            big(255, 14, 0xFC00, BannerText);
          else
            BannerText.clear();
        }
        if (SecondCountdownState == 2 && SecondCountdownStart != 0) {
          big(430, 240, 0xF800, std::to_string(seconds(SecondCountdownStart)));
          // After ten seconds the timer ends itself and clears the third flag in each row of the
          // table, so the characters marked there no longer count as shown.
          if (TicksSince(SecondCountdownStart) > 10000) {
            SecondCountdownStart = 0;
            SecondCountdownState = 0;
            for (auto& row : FlagTable) row[2] = 0;
          }
        }
      } else if (n == 1713400) {
        big(260, 14, 0xFC00, "成功护送:" + std::to_string(screen != nullptr ? screen->EscortedCount : 0) + "位村民逃离");
        Text(target, 0, 580, 14, 0, 0xF800, 0, 300, 20, "「被杀死村民数量」:" + std::to_string(screen != nullptr ? screen->VillagersKilled : 0), true);
      } else if (n == 1736404) {
        yellow(700, 14, "歼敌数:" + std::to_string(eventCount));
      } else if (n == 1736603) {
        yellow(634, 14, "目前捡取火把:" + std::to_string(eventCount) + "/30");
      }
      break;
    case 23:
    case 31: {
      static const int32_t kX[3] = {120, 350, 580};
      static const uint16_t kColour[3] = {0xFFE0, 0xFC00, 0x07FF};
      for (size_t c = 0; c < 3; ++c)
        Text(target, 0, kX[c], 14, 1, kColour[c], 0, 220, 20, CampNames[c] + ":" + std::to_string(screen != nullptr ? screen->EventScores[c] : 0),
             true);
      break;
    }
    case 29:
      // The toggle's Top is relative to the bar at 600, so adding 550 puts the text 50 pixels
      // above it. It thus follows the message log: Top -160 gives 390, and -52 gives 498.
      big(596, BirdToggle->Top + 550, 0xFC00, "剩余圣诞树:" + std::to_string(eventCount));
      break;
    case 5:
      if (n < 9606 || n > 9613 || OwnRole == nullptr) break;
      yellow(700, 14, "人斩值:" + std::to_string(OwnRole->KillValue));
      for (int32_t j = 1; j <= 5; ++j) {
        const Tgk_Role::KillEntry& e = OwnRole->KillRanking[static_cast<size_t>(j)];
        // An entry with count 0 leaves its line blank; the others keep their place number and
        // height.
        if (e.Count != 0) yellow(600, 200 + 14 * j, RankLine(j, e.Name, e.Count));
      }
      break;
    case 25:
      if (OwnRole == nullptr) break;
      // Entry 0 supplies the number in the corner, and the ranking below uses entries 1 to 5.
      yellow(700, 14, "人斩值:" + std::to_string(OwnRole->KillList[0].Count));
      for (int32_t i = 1; i <= 5; ++i) {
        const Tgk_Role::KillEntry& e = OwnRole->KillList[static_cast<size_t>(i)];
        if (e.Count != 0) yellow(650, 200 + 14 * i, RankLine(i, e.Name, e.Count));
      }
      for (int32_t j = 1; j <= 5; ++j) {
        const Tgk_Role::SectStandingEntry& e = OwnRole->SectStanding[static_cast<size_t>(j)];
        const std::string sect = SectNameOfCode(e.Code);
        if (e.Value != 0 && !sect.empty()) yellow(650, 350 + 14 * j, RankLine(j, sect, e.Value));
      }
      break;
    case 26: {
      static const struct {
        int32_t y, x0;
      } kLines[3] = {{6, 10}, {6, 420}, {22, 10}};
      // kLines has three positions, so SkillLines must not hold more entries than that. A skill at
      // level 0 is skipped and its position stays free.
      for (size_t i = 0; i < SkillLines.size(); ++i) {
        const SkillCounterLine& l = SkillLines[i];
        if (l.Level <= 0) continue;
        yellow(kLines[i].x0, kLines[i].y, l.Name);
        yellow(kLines[i].x0 + 146, kLines[i].y, "等级:" + std::to_string(l.Level));
        yellow(kLines[i].x0 + 236, kLines[i].y, "熟练度:" + std::to_string(l.Proficiency));
      }
      break;
    }
    case 28: {
      if (n < 1739000 || n > 1739600 || GameStage == nullptr) break;
      static const char* const kPlaces[3] = {"第1名:", "第2名:", "第3名:"};
      // The battle's ranking as its event messages keep it: three leaders,
      // then the own character.
      for (size_t j = 0; j < 3; ++j) {
        const auto& e = GameStage->WarGodRanks[j];
        const std::string who = e.Id == 0 ? "从缺" : e.Name + "(" + std::to_string(e.Value) + ")";
        // The three places land at y 5, 21 and 37, and the own line follows at 53 with the same
        // spacing of 16.
        yellow(10, 16 * static_cast<int32_t>(j + 1) - 11, kPlaces[j] + who);
      }
      yellow(10, 53, "自 己:" + std::to_string(GameStage->WarGodRanks[3].Value));
      break;
    }
    default:
      break;
  }
}

void Tgk_ControlForm::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  const int32_t left = Left, top = Top;
  if (h.Target != nullptr) Paint(*h.Target);
  // The bar takes the mouse only in its row of tag buttons and shortcut
  // images (and on its own buttons and editor, which render after this). Its
  // panels (the status, the band with the map name, the clock) leave a press
  // to what lies under them: the buttons of the table games stand partly
  // under the band and the clock.
  if (!RowHidden && Inside(h.MouseX, h.MouseY, 190, 537, 518, 569)) h.SetHover(this);
  // The children render after the bar has painted and claimed the mouse, so they appear on top of
  // the panels and can take the hover for themselves. The texts drawn further down come last so
  // that no child covers them.
  Tgk_Form::Render(h);
  if (h.Target == nullptr) return;
  Surface& target = *h.Target;
  const int32_t mx = h.MouseX, my = h.MouseY;
  // 2. The shortcut page number and the page-button hints.
  if (!RowHidden) {
    if (GameSettings != nullptr)
      Text(target, 0, left + 166, top - 50, 0, 0xFFFF, 0x0841, 16, 15, TwoDigits(GameSettings->ShortcutPageNumber),
           true);
    static const struct {
      int32_t x0, y0, x1, y1;
      const char* hint;
      int32_t hy;
    } kHints[4] = {{528, -63, 545, -42, "Ctrl+←", -62},
                   {528, -46, 570, -26, "Ctrl+→", -41},
                   {528, -105, 545, -88, "Ctrl+↑", -102},
                   {528, -88, 570, -68, "Ctrl+↓", -85}};
    // Neighbouring boxes overlap by a few pixels, and the first match wins. At y top - 44 and x
    // 530, both of the first two fit and "Ctrl+←" is shown.
    for (const auto& k : kHints) {
      if (!Inside(mx, my, k.x0, top + k.y0, k.x1, top + k.y1)) continue;
      Text(target, 0, 548, top + k.hy, 0, 0xFFFF, 0x001F, 120, 20, k.hint, false);
      break;
    }
  }
  // 3. The date under the clock.
  const int32_t clockTop = NoteCycle == 0 && MessageLog2 != nullptr ? MessageLog2->Top : top;
  // With the log open the sensitive area is 14 pixels high, from 42 to 28 above the log. Otherwise
  // it reaches from the clock down to one pixel below the bar's top.
  const int32_t dateBottom = NoteCycle == 0 && MessageLog2 != nullptr ? clockTop - 28 : top + 1;
  if (Inside(mx, my, left + 690, clockTop - 42, left + 730, dateBottom)) {
    const LocalDateTime now = CurrentClock().Local();
    std::string date = std::to_string(now.year) + "年" + std::to_string(now.month) + "月" + std::to_string(now.day) + "日";
    if (GameScene != nullptr) date += EraWord[0] + std::to_string(GameScene->ClockYear + 1) + "年";
    Text(target, 0, left + 580, clockTop - 42, 0, 0xFFFF, 0x0841, 200, 20, date, false);
  }
  // 4-6. The status icons and the gauge numbers.
  static const uint16_t kHover[4] = {0x0540, 0xA800, 0xAD60, 0x0015};
  // In these three battle kinds the gauges show the fight's own values, and their texts get a
  // narrower box.
  const int32_t width = CurrentFight != nullptr &&
                                (CurrentFight->BattleKind == 11 || CurrentFight->BattleKind == 13 ||
                                 CurrentFight->BattleKind == 15)
                            ? 120
                            : 160;
  auto gaugeText = [&](int i, int32_t x, int32_t y, int32_t w) {
    Text(target, 0, x, y, 0, 0xFFFF, kHover[i], width, 20, Gauge(i, w).text, false);
  };
  if (!Folded) {
    if (OwnRole != nullptr) {
      static const struct {
        int32_t x0, x1, width;
      } kIcons[7] = {{7, 22, 120}, {28, 45, 120}, {50, 66, 120}, {72, 88, 450},
                     {94, 110, 120}, {117, 132, 120}, {138, 155, 120}};
      for (int i = 0; i < 7; ++i) {
        if (!Inside(mx, my, left + kIcons[i].x0, top - 133, left + kIcons[i].x1, top - 115)) continue;
        std::string t;
        switch (i) {
          case 0: t = "饮食 " + std::to_string(OwnRole->Satiety); break;
          case 1: t = "饮水 " + std::to_string(OwnRole->Water); break;
          case 2: t = "金钱 " + std::to_string(OwnRole->TotalMoney()); break;
          case 3: t = "状态 " + StatusText(); break;
          case 4: t = "善恶 " + std::to_string(OwnRole->Morality); break;
          case 5: t = "学点 " + std::to_string(OwnRole->LearningPoints); break;
          default: t = "实战 " + std::to_string(OwnRole->GetCombatExperience()); break;
        }
        Text(target, 0, left + kIcons[i].x0, top - 149, 0, 0xFFFF, 0x001F, kIcons[i].width, 20, t, false);
        break;
      }
    }
    for (int i = 0; i < 4; ++i) {
      const int32_t gy = top - 97 + 23 * i;
      // Holding Ctrl shows all four numbers at once beside their gauges, so the loop must run on.
      // Without Ctrl only the gauge under the mouse gets its number, 15 pixels above the pointer,
      // and the loop stops there.
      if (CtrlHeld) {
        gaugeText(i, 13, gy, GaugeWidth);
      } else if (Inside(mx, my, left + 13, gy, left + 149, gy + 14)) {
        gaugeText(i, mx, my - 15, GaugeWidth);
        break;
      }
    }
  } else if (!CtrlHeld) {
    static const int32_t kBox[4][2] = {{6, 37}, {44, 76}, {83, 116}, {123, 156}};
    for (int i = 0; i < 4; ++i) {
      if (!Inside(mx, my, left + kBox[i][0], top - 25, left + kBox[i][1], top - 4)) continue;
      gaugeText(i, mx, my - 15, FoldedGaugeWidth);
      break;
    }
  }
}
