/*
 * Builds the game master's panel, the scrolling lists it shares its layout with, and a small
 * two-way choice window. A click on a panel row becomes a row number, is checked against the
 * rights of the player's own id, and is turned into a command code that selects a prompt or an
 * immediate request. Prompts answer through member functions, and values needed by a later step
 * wait in the panel or in the globals below. Lines filled in by other code or by the scene listing
 * go to the list windows, where a picked character leads on to the choice window. Each window
 * hangs on one global pointer that is cleared before the window is freed, so callers test it for
 * null.
 */
#include "windows/vrn_gmform.h"

#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npcmanager.h"
#include "battle/bx.h"
#include "requests/gk_msgsender.h"
#include "text/character_form.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "world/map/vrn_scenehandle.h"

// Null while the window does not exist. These pointers own their windows, and freeing goes through
// FreeGmWindow so that the window manager lets go of them as well.
VRN_GMForm* GmPanel = nullptr;
VRN_LockForm* GmLockList = nullptr;
VRN_ShowAtrForm* GmAttributeView = nullptr;
TDOV_SelForm* GmChoiceWindow = nullptr;
// Keeps the target id between the two prompts of one command, such as the id and then the lock
// minutes. It is not reset afterwards.
int32_t PendingTargetId = 0;
uint16_t PendingItemNumber = 0;
// Flipped between 0 and 1 by command 19 for own ids 90 to 400, and kept when the panel is freed.
uint8_t GmGroundSwitch = 0;
uint8_t GmMonitorSwitch = 0;

namespace {

// Top of the thumb's travel, measured inside the window. Placing and dragging both count from
// here, so they must use the same value.
constexpr int32_t kThumbStart = 78;
// Written in GB2312 like every other label: the font reaches a glyph only
// through a GB2312 character.
const char kUnlock[] = "解锁";
const char kBattleSlot[] = "战斗插槽";
const char kNickname[] = "昵称";
constexpr const char* kNoRight = "(无此权限)";

// Both ends are included, so 70 to 80 covers eleven ids.
bool GmIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// SetA and SetB share out the ids 70 to 100 without overlap, and SetB adds 157 to 159. An id in
// neither gets the third wording in LabelsFor.
bool SetA(int32_t id) {
  return GmIn(id, 70, 80) || GmIn(id, 83, 85) || id == 87 || id == 88 || GmIn(id, 91, 95) || GmIn(id, 97, 100);
}
bool SetB(int32_t id) {
  return id == 81 || id == 82 || id == 86 || id == 89 || id == 90 || id == 96 || GmIn(id, 157, 159);
}

// Without a character manager the id is 0, which lies outside every range tested here, so the
// panel then has no rows.
int32_t GmOwnId() { return MapCharacters != nullptr ? MapCharacters->OwnId() : 0; }

void GmPanelNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

Tgk_Button* GmButton(Tgk_Form* parent, int32_t x, int32_t y, const char* pic) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(x, y, 12, 12);
  b->SetPicture(pic);
  b->SetVisible(true);
  return b;
}

// A negative back draws the text without a background. The colour field still needs a valid
// number, so 0 is passed along with the flag.
void GmPanelText(Surface& target, int32_t size, int32_t x, int32_t y, int32_t colour, int32_t back, const std::string& s) {
  if (s.empty()) return;
  DrawWidgetText(target, {size, x, y, 0, colour, back < 0 ? 0 : back, 300, 20, s, back < 0});
}

// Frees a window held by a global: out of the window manager, freed
// between frames (or now without a window manager).
// now: freed at once (leaving the game), else between frames (a window's
// own press handler may be running).
template <class W>
void FreeGmWindow(W*& w, bool now = false) {
  if (w == nullptr) return;
  W* gone = w;
  // The caller's pointer is cleared before anything else, so code reached from the calls below
  // already sees the window as gone.
  w = nullptr;
  gone->SetVisible(false);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(false, gone);
    GameMenuHandler->RemoveForm(gone);
    if (!now) {
      // The window may be inside its own press handler, so deletion waits until the frame is over.
      // It has already left the form list and is no longer modal.
      GameMenuHandler->QueueFree(gone);
      return;
    }
    // Nothing is queued on this path, so the manager must drop its remaining references before the
    // delete below.
    GameMenuHandler->Forget(gone);
  }
  delete gone;
}

// Returns the window held by the global, creating and registering it the first time. A window that
// already exists is reused with its old lines and scroll position, so callers replace the lines
// themselves.
template <class W>
W* MadeAndRegistered(W*& w) {
  if (w == nullptr) {
    w = new W();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(w);
  }
  return w;
}

}  // namespace

// ---- the shared scrolling list ----

GmScrollList::GmScrollList(int32_t closeLeft) {
  SetBounds(300, 64, 280, 368);
  SetBorderWidth(8);
  UseBorderSet2();
  background_ = WidgetPicIndex("add015");
  track_ = WidgetPicIndex("scr004");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(closeLeft, 5, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->SetVisible(true);
  UpButton = GmButton(this, 230, 60, "scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = GmButton(this, 230, Height - 32, "scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = new Tgk_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(231, kThumbStart, 10, 10);
  Thumb->PicId = WidgetPicIndex("scr005");
  Thumb->TrackStart = kThumbStart;
  // With a height of 368 the track ends at 318, which gives the thumb 240 pixels of travel from
  // 78.
  Thumb->TrackEnd = Height - 50;
  Thumb->SetVisible(true);
  // Dragging only changes the rows shown and leaves the thumb under the mouse. On release
  // PlaceThumb snaps it to the exact position of the first row.
  Thumb->OnMove = [this] { ThumbDragged(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
}

// Runs for every list window however it is deleted, so the manager keeps no pointer to it.
GmScrollList::~GmScrollList() {
  if (GameMenuHandler != nullptr) GameMenuHandler->Forget(this);
}

// Shows the list as a modal window. A count from 0 up can shorten the list but never extend it
// past Lines, and a negative one means all lines. Lines must be filled before the call, since
// Count is taken here.
void GmScrollList::Open(int32_t count) {
  Count = static_cast<int32_t>(Lines.size());
  if (count >= 0 && count < Count) Count = count;
  // A reopened list keeps its scroll position, pulled back if the new content is shorter. With ten
  // lines more than fit, FirstRow can be at most 10.
  FirstRow = Count <= kRows ? 0 : std::min(FirstRow, Count - kRows);
  VisibleRows = std::min(kRows, Count - FirstRow);
  PlaceThumb();
  SetVisible(true);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
}

void GmScrollList::ScrollUp() {
  if (FirstRow >= 1) --FirstRow;
  VisibleRows = std::min(kRows, Count - FirstRow);
  PlaceThumb();
}

void GmScrollList::ScrollDown() {
  // Stops when the last line is at the bottom. For a list that fits entirely the right side is
  // zero or negative, so FirstRow stays 0.
  if (FirstRow < Count - kRows) ++FirstRow;
  VisibleRows = std::min(kRows, Count - FirstRow);
  PlaceThumb();
}

// Maps FirstRow linearly onto the track. With ten lines more than fit and FirstRow 5, the thumb
// goes to 78 + 240 * 5 / 10 = 198. A list that fits is handled apart, because the divisor could be
// zero.
void GmScrollList::PlaceThumb() {
  Thumb->Top = Count <= kRows ? kThumbStart
                              : kThumbStart + (Thumb->TrackEnd - kThumbStart) * FirstRow / (Count - kRows);
}

void GmScrollList::ThumbDragged() {
  // Both divisors must be positive: a list that fits has nothing to scroll, and an empty track has
  // no positions.
  if (Count <= kRows || Thumb->TrackEnd <= kThumbStart) return;
  // The inverse of PlaceThumb, rounding down. With ten extra lines and the thumb at 200 it gives
  // 10 * 122 / 240 = 5. The clamp holds the result in range if the thumb lies outside the track.
  FirstRow =
      std::clamp((Count - kRows) * (Thumb->Top - kThumbStart) / (Thumb->TrackEnd - kThumbStart), 0, Count - kRows);
  VisibleRows = std::min(kRows, Count - FirstRow);
}

// Returns the visible row under a screen point, not the line index. Rows are 21 pixels apart but
// only 17 high: with Top 64 the first covers y 144 to 160 and the second 165 to 181, so a click at
// 162 returns -1. Render tests hovering with the same numbers.
int32_t GmScrollList::RowAt(int32_t x, int32_t y) const {
  if (x < Left + 10 || x > Left + 224) return -1;
  for (int32_t k = 0; k < VisibleRows; ++k)
    if (y >= Top + 80 + 21 * k && y <= Top + 96 + 21 * k) return k;
  return -1;
}

void GmScrollList::Paint(Surface& target) {
  if (WidgetPics != nullptr) {
    WidgetPics->DrawPic(background_, target, Left, Top, true);
    WidgetPics->DrawPicRect(track_, target, Left + 239, Top + 85, Rect{0, 0, 12, 40}, true);
    WidgetPics->DrawPicRect(track_, target, Left + 239, Top + 125, Rect{0, 100, 12, 296}, true);
  }
  GmPanelText(target, titleSize_, Left + (titleSize_ == 2 ? 35 : 15), Top + 15, 0x07FF, -1, Title);
}

void GmScrollList::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) Paint(*h.Target);
  if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top && h.MouseY < Top + Height) h.SetHover(this);
  for (int32_t k = 0; k < VisibleRows; ++k) {
    const int32_t index = FirstRow + k;
    // Count dates from the last Open while Lines can be replaced from outside, so each index is
    // checked against the present size.
    if (index < 0 || index >= static_cast<int32_t>(Lines.size()) || h.Target == nullptr) continue;
    const int32_t y = Top + 80 + 21 * k;
    const bool hovered = h.MouseX >= Left + 10 && h.MouseX <= Left + 224 && h.MouseY >= y && h.MouseY <= y + 16;
    GmPanelText(*h.Target, 0, Left + 10, y, hovered ? 0xFFE0 : 0xFFFF, hovered ? 0xF800 : -1, Lines[static_cast<size_t>(index)]);
    // The selected line is drawn over the normal one, so it stays marked under the hover
    // background too.
    if (index == Selected) GmPanelText(*h.Target, 0, Left + 10, y, 0xFFE0, -1, Lines[static_cast<size_t>(index)]);
  }
  Tgk_Form::Render(h);
}

void GmScrollList::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t k = RowAt(x, y);
  if (k < 0) return;
  Selected = FirstRow + k;
  // Passes the index into Lines, not the screen row: with FirstRow 3, a click on the second
  // visible row gives 4.
  RowChosen(FirstRow + k);
}

// ---- the panel ----

std::vector<std::string> VRN_GMForm::LabelsFor(int32_t id) {
  if (!GmIn(id, 70, 400)) return {};
  const int set = SetA(id) ? 0 : SetB(id) ? 1 : 2;
  auto by = [set](const std::string& a, const std::string& b, const std::string& c) {
    return set == 0 ? a : set == 1 ? b : c;
  };
  const std::string no(kNoRight);
  return {by("禁言", "禁言", "禁言" + no),
          by("解言", "解言", "解言" + no),
          "跳到身边",
          "断线",
          by("锁帐号", "锁帐号", "锁帐号" + no),
          "查询同场景玩家ID",
          "查玩家IP",
          "抓某人到身边",
          by("帮玩家改名字" + no, "帮玩家改名字", "帮玩家改名字" + no),
          by("查询玩家被锁状况", "查询玩家被锁状况", "查询玩家被锁状况" + no),
          by("关人", "关人", "关人" + no),
          by("放人", "放人", "放人" + no),
          by("要物品", "无", "无"),
          by("删组织", "无", "无"),
          "查玩家ID",
          "查玩家属性",
          "查玩家被关状况",
          "观战",
          by(kUnlock, kUnlock, std::string(kUnlock) + no),
          "地表透明",
          kBattleSlot,
          "查询实战经验"};
}

// Turns a row counted from 1 into the command code. Row 6 stands out of sequence with code 22, so
// later rows are one behind: row 7 gives 6 and row 10 gives 9. Code 0 means no command and falls
// to the default case in ChooseCommand.
uint8_t VRN_GMForm::CodeOfRow(int32_t row) {
  if (row >= 1 && row <= 5) return static_cast<uint8_t>(row);
  if (row == 6) return 22;
  if (row >= 7 && row <= kCommands) return static_cast<uint8_t>(row - 1);
  return 0;
}

// Decides whether a row runs, is refused with a notice, or is ignored without one. The order of
// the tests matters, because 351 to 360 also lies inside 70 to 400 and would otherwise get the
// general rule.
VRN_GMForm::Right VRN_GMForm::RightOf(int32_t id, int32_t row) {
  if (GmIn(id, 351, 360)) return row == 3 || row == 6 || row == 7 || row == 16 ? Right::Allowed : Right::Silent;
  auto in = [row](std::initializer_list<int32_t> rows) { return std::find(rows.begin(), rows.end(), row) != rows.end(); };
  if (SetB(id)) return in({1, 2, 5, 10, 11, 12, 19}) ? Right::Refused : Right::Allowed;
  if (GmIn(id, 70, 400)) return in({1, 2, 5, 9, 10, 11, 12, 19}) ? Right::Refused : Right::Allowed;
  return Right::Allowed;
}

// Labels and the monitoring ability are fixed from the own id at creation, while ChooseCommand
// reads the id again for each click.
VRN_GMForm::VRN_GMForm() : GmScrollList(223) {
  Title = "QuenkarGM特异功能";
  titleSize_ = 2;
  const int32_t own = GmOwnId();
  Lines = LabelsFor(own);
  CommandCount = static_cast<int32_t>(Lines.size());
  MonitorCapable = GmIn(own, 300, 400);
}

// Deletes the prompts this panel made for itself. The shared prompt is not among them and is left
// alone.
VRN_GMForm::~VRN_GMForm() {
  for (Tgk_TextInputForm*& p : prompts_) {
    if (p == nullptr) continue;
    if (GameMenuHandler != nullptr) {
      GameMenuHandler->SetModal(false, p);
      GameMenuHandler->RemoveForm(p);
      GameMenuHandler->Forget(p);
    }
    delete p;
    p = nullptr;
  }
  // Covers a delete that did not go through FreeGmWindow, which would have cleared the global
  // already.
  if (GmPanel == this) GmPanel = nullptr;
}

// Instance 1 or lower is the shared prompt, which may be null. Instances 2 to 4 are the panel's
// own, created on first use and stored in slots 0 to 2; higher numbers share the last slot.
Tgk_TextInputForm* VRN_GMForm::Prompt(int instance) {
  if (instance <= 1) return SharedTextPrompt;
  Tgk_TextInputForm*& p = prompts_[static_cast<size_t>(std::min(instance, 4) - 2)];
  if (p == nullptr) {
    p = new Tgk_TextInputForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(p);
  }
  return p;
}

// The prompt stores this panel as its context and calls the given member on it later, so the panel
// must still exist when the answer arrives. Nothing is asked if there is no prompt window.
void VRN_GMForm::AskId(void (VRN_GMForm::*answer)(bool, int32_t), const char* prompt, int instance) {
  Tgk_TextInputForm* p = Prompt(instance);
  if (p == nullptr) return;
  p->AskNumber(prompt, 0, [answer](DialogContext c, bool ok, int32_t n) { (static_cast<VRN_GMForm*>(c)->*answer)(ok, n); },
               this);
}

void VRN_GMForm::AskName(void (VRN_GMForm::*answer)(bool, const std::string&), const char* prompt, int instance) {
  Tgk_TextInputForm* p = Prompt(instance);
  if (p == nullptr) return;
  p->AskText(prompt,
             [answer](DialogContext c, bool ok, const std::string& t) { (static_cast<VRN_GMForm*>(c)->*answer)(ok, t); },
             this);
}

// Starts the command for a clicked line. Index counts from 0 while rights and codes count from 1.
// Command is set before any prompt opens, because IdEntered reads it to know what the id is for.
void VRN_GMForm::ChooseCommand(int32_t index) {
  const int32_t row = index + 1;
  const int32_t own = GmOwnId();
  switch (RightOf(own, row)) {
    case Right::Silent:
      return;
    case Right::Refused:
      GmPanelNotice("无此权限");
      return;
    case Right::Allowed:
      break;
  }
  Command = CodeOfRow(row);
  switch (Command) {
    // All of these need a target id first; IdEntered then separates them by Command.
    case 1: case 2: case 3: case 4: case 6: case 7: case 11:
    case 5: case 8: case 10: case 18: case 21:
      AskId(&VRN_GMForm::IdEntered);
      return;
    case 9:
    case 16: {
      // No target is asked for here, so the row index goes out in its place.
      if (GameSender != nullptr) GameSender->SendGmCommand(index, Command);
      VRN_GMForm* self = this;
      // The helper clears only the local pointer, so the global is cleared separately. Without a
      // window manager the panel is already deleted at this point, and only the pointer's value
      // may still be compared.
      FreeGmWindow(self);
      if (GmPanel == this) GmPanel = nullptr;
      return;
    }
    case 12:
      AskId(&VRN_GMForm::ValueEntered, "请输入ID");
      return;
    case 13:
      AskName(&VRN_GMForm::OrgNameEntered, "请输入组织名称");
      return;
    case 14:
      AskName(&VRN_GMForm::PlayerNameEntered, "请输入玩家姓名");
      return;
    case 15:
      // Own ids 300 to 400 enter the minutes first, and that answer asks for the id. Others go
      // straight to the id.
      if (MonitorCapable)
        AskId(&VRN_GMForm::MonitorMinutesEntered, "请输入监控时间(分钟)");
      else
        AskId(&VRN_GMForm::IdEntered);
      return;
    case 17:
      AskId(&VRN_GMForm::WatchIdEntered);
      return;
    // Works on the client's display alone and sends nothing. Own ids 90 to 400 flip the ground
    // switch, and 300 to 400 also flip the map layer and NPC switches.
    case 19:
      if (GameMenuHandler != nullptr) GameMenuHandler->GmCommand = 19;
      if (GmIn(own, 90, 400)) GmGroundSwitch = GmGroundSwitch != 0 ? 0 : 1;
      if (GmIn(own, 300, 400)) {
        if (SceneMap != nullptr) SceneMap->SortLayer3 = SceneMap->SortLayer3 != 0 ? 0 : 1;
        if (NpcList != nullptr) {
          NpcList->HideSeries41 = NpcList->HideSeries41 != 0 ? 0 : 1;
          // Called after the flag changes so that the listed NPCs follow the new value.
          NpcList->UpdateVisibility();
        }
      }
      return;
    case 20:
      if (GmIn(own, 90, 400)) AskId(&VRN_GMForm::BattleNumberEntered, "请输入场次号码");
      return;
    case 22:
      if (GmIn(own, 300, 400)) ListScenePlayers();
      return;
    default:
      return;
  }
}

// Takes the id for the command held in Command. Some codes send at once, while 5, 8 and 10 store
// the id and open a second prompt. A cancelled prompt sends nothing.
void VRN_GMForm::IdEntered(bool ok, int32_t id) {
  if (!ok || GameSender == nullptr) return;
  switch (Command) {
    case 3:
      JumpTargetId = id;
      GameSender->SendGmCommand(id, 3);
      return;
    case 5:
      PendingTargetId = id;
      AskId(&VRN_GMForm::LockMinutesEntered, "请输入锁帐号时间(分钟)");
      return;
    case 8:
      PendingTargetId = id;
      AskName(&VRN_GMForm::NewNameEntered, "请输入新名字", 2);
      return;
    case 10:
      PendingTargetId = id;
      AskId(&VRN_GMForm::JailDaysEntered, "请输入天数(3 or 7)");
      return;
    case 15:
      GmMonitorSwitch = 1;
      MonitorTargetId = id;
      GameSender->SendGmCommand(id, 15);
      return;
    case 18:
      // Code 18 exists only on the panel side and goes out as 17. In the same way 21 is sent as 20
      // below.
      Command = 17;
      GameSender->SendGmCommand(id, 17);
      return;
    case 21:
      GameSender->SendGmCommand(id, 20);
      return;
    default:
      GameSender->SendGmCommand(id, Command);
      return;
  }
}

// Values outside 0 to 65535 are dropped without a message, and the command must be started again.
void VRN_GMForm::LockMinutesEntered(bool ok, int32_t minutes) {
  if (!ok || minutes < 0 || minutes > 65535 || GameSender == nullptr) return;
  GameSender->SendGmCommandValue(PendingTargetId, 5, minutes);
}

void VRN_GMForm::NewNameEntered(bool ok, const std::string& name) {
  if (!ok) return;
  // The send call carries no text, so the name has to be in CommandText before it.
  CommandText = name;
  if (GameSender != nullptr) GameSender->SendGmCommand(PendingTargetId, 8);
}

void VRN_GMForm::JailDaysEntered(bool ok, int32_t days) {
  if (!ok || days < 0 || days > 255 || GameSender == nullptr) return;
  GameSender->SendGmJail(PendingTargetId, 10, static_cast<uint8_t>(days));
}

// First of three steps for code 12: target id, item number, quantity. Only the last one sends, so
// cancelling anywhere before that has no effect on the server.
void VRN_GMForm::ValueEntered(bool ok, int32_t id) {
  if (!ok) return;
  ItemTargetId = id;
  AskId(&VRN_GMForm::ItemNumberEntered, "请输入物品名称", 4);
}

void VRN_GMForm::ItemNumberEntered(bool ok, int32_t number) {
  if (!ok || number < 0 || number > 65535) return;
  PendingItemNumber = static_cast<uint16_t>(number);
  AskId(&VRN_GMForm::QuantityEntered, "请选择数量", 3);
}

void VRN_GMForm::QuantityEntered(bool ok, int32_t quantity) {
  // The quantity goes out as one byte, so the test must precede the cast; 256 would otherwise
  // become 0.
  if (!ok || quantity < 0 || quantity > 255 || GameSender == nullptr) return;
  GameSender->SendGmCommandExt(ItemTargetId, 12, PendingItemNumber, static_cast<uint8_t>(quantity));
}

void VRN_GMForm::OrgNameEntered(bool ok, const std::string& name) {
  // The target field holds whatever id an earlier command left.
  if (!ok || GameSender == nullptr) return;
  GameSender->SendGmCommandText(PendingTargetId, 13, name);
}

void VRN_GMForm::PlayerNameEntered(bool ok, const std::string& name) {
  if (!ok) return;
  CommandText = name;
  if (GameSender != nullptr) GameSender->SendGmCommand(PendingTargetId, 14);
}

void VRN_GMForm::MonitorMinutesEntered(bool ok, int32_t minutes) {
  if (!ok) return;
  // Only stored here. The request sent by IdEntered for code 15 holds the id and the code.
  MonitorMinutes = minutes;
  AskId(&VRN_GMForm::IdEntered, "    请输入玩家ID        （Monitor）", 3);
}

// Also called directly by the choice window with an id already known, so it must not depend on
// Command or on a prompt.
void VRN_GMForm::WatchIdEntered(bool ok, int32_t id) {
  if (!ok) return;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->GmTarget = id;
    GameMenuHandler->GmCommand = 17;
  }
  TBX* b = BattleScreen;
  if (GameScene == nullptr || b == nullptr || GameSender == nullptr) return;
  int64_t target = id;
  // Watching, as the command bar's watch asks for it: request kind 1, flag
  // 0, a character target, the first style 2 and the fight kind 6 as the
  // second style (the one fight a game master's id may ask for).
  GameScene->PrepareBattle(target, 1, 0, 1, 2, 6);
  // The arguments come from the battle screen's request fields, so PrepareBattle has to run first.
  GameSender->SendAttack(target, b->RequestByte1, b->RequestByte3, b->RequestByte2, b->BattleKind, b->RequestByte4,
                         b->RequestByte5, b->RequestNumber, b->RequestRandom, 0, 0);
}

void VRN_GMForm::BattleNumberEntered(bool ok, int32_t number) {
  // The inspect request follows the prompt either way; a cancelled one
  // reads -1.
  if (GameSender == nullptr) return;
  if (!ok) number = -1;
  if (ok) GameSender->SendGmCommand(number, 20);
  // The mask keeps the low 16 bits, so a cancelled prompt is sent as 65535.
  GameSender->SendGmInspect(3, number & 0xFFFF);
}

// Lists the characters on the own map. RowChosen finds a clicked character by counting the same
// loop again, so the filter and order must match there and each character must take exactly one
// line.
void VRN_GMForm::ListScenePlayers() {
  VRN_ShowAtrForm* view = MadeAndRegistered(GmAttributeView);
  view->Lines.clear();
  if (MapCharacters != nullptr && MapCharacters->OwnMan != nullptr) {
    const int32_t map = MapCharacters->OwnMan->MapNumber;
    for (int i = 0; i < MapCharacters->Count(); ++i) {
      const Tgk_Man* m = MapCharacters->GetByIndex(i);
      if (m == nullptr || m->MapNumber != map) continue;
      view->Lines.push_back("玩家ID:" + std::to_string(m->Id) + "  " + kNickname + ":" + m->GetName());
    }
  }
  view->Open();
}

// ---- the lists ----

VRN_LockForm::VRN_LockForm() : GmScrollList(253) {
  Title = "玩家ID    被锁原因    剩余时间";
  titleSize_ = 0;
}

VRN_ShowAtrForm::VRN_ShowAtrForm() : GmScrollList(253) {}

void VRN_ShowAtrForm::RowChosen(int32_t index) {
  MadeAndRegistered(GmChoiceWindow);
  // Row n names the n-th character on the own map, in the order the player
  // list was written.
  if (GmPanel != nullptr && MapCharacters != nullptr && MapCharacters->OwnMan != nullptr) {
    const int32_t map = MapCharacters->OwnMan->MapNumber;
    int32_t n = 0;
    for (int i = 0; i < MapCharacters->Count(); ++i) {
      const Tgk_Man* m = MapCharacters->GetByIndex(i);
      if (m == nullptr || m->MapNumber != map) continue;
      // The count rises only for characters on the own map: index 2 stops at the third one. If
      // none matches, the earlier selection stays.
      if (n++ == index) {
        GmPanel->SelectedPlayerId = m->Id;
        break;
      }
    }
  }
  GmChoiceWindow->Open();
}

void FillGmLockList(const std::vector<std::string>& lines) {
  VRN_LockForm* list = MadeAndRegistered(GmLockList);
  list->Lines = lines;
  list->Open();
}

void FillGmAttributeView(const std::vector<std::string>& lines, int32_t count) {
  VRN_ShowAtrForm* view = MadeAndRegistered(GmAttributeView);
  view->Lines = lines;
  // The panel is hidden rather than freed, because RowChosen stores the picked id in it and the
  // choice window reads it from there.
  if (GmPanel != nullptr && GameMenuHandler != nullptr) GameMenuHandler->QueueHide(GmPanel);
  view->Open(count);
}

// ---- the special-function choice ----

TDOV_SelForm::TDOV_SelForm() {
  SetBounds(330, 150, 196, 144);
  SetBorderWidth(8);
  background_ = WidgetPicIndex("add004");
  CloseButton = new Tgk_Button(this);
  CloseButton->SetBounds(66, 100, 48, 20);
  CloseButton->SetPicture(IsSimplifiedChinese(0) ? "flw003s" : "flw003");
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] { Close(); };
}

void TDOV_SelForm::Open() {
  SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

void TDOV_SelForm::Close() {
  // A local copy is handed to the helper, which clears what it is given. The global is then
  // compared and cleared on its own.
  TDOV_SelForm* self = this;
  FreeGmWindow(self);
  if (GmChoiceWindow == this) GmChoiceWindow = nullptr;
}

// The width is 12 pixels per byte of the text, the same measure Render draws with, so the two must
// change together. With Top 150 the choices cover y 195 to 211 and 218 to 234.
int32_t TDOV_SelForm::ChoiceAt(int32_t x, int32_t y) const {
  int32_t hit = -1;
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t w = 12 * static_cast<int32_t>(std::string(kChoices[i]).size());
    const int32_t cy = Top + 45 + 23 * i;
    if (x >= Left + 28 && x < Left + 28 + w && y >= cy && y <= cy + 16) hit = i;
  }
  return hit;
}

void TDOV_SelForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(background_, target, Left, Top, true);
  DrawWidgetText(target, {0, Left + 38, Top + 20, 0, 0x001F, 0, 192, 12, "请选择此特殊功能", true});
}

void TDOV_SelForm::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) {
    Paint(*h.Target);
    const int32_t hovered = ChoiceAt(h.MouseX, h.MouseY);
    for (int32_t i = 0; i < 2; ++i) {
      const std::string text = kChoices[i];
      DrawWidgetText(*h.Target, {0, Left + 28, Top + 45 + 23 * i, 0, hovered == i ? 0xF800 : 0x001F, 0,
                                 12 * static_cast<int32_t>(text.size()), 16, text, true});
    }
  }
  if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top && h.MouseY < Top + Height) h.SetHover(this);
  Tgk_Form::Render(h);
}

// Every press ends the dialogue, even one that hits neither choice, which sends nothing. The
// requests go first because the chosen id lives in the panel freed at the end.
void TDOV_SelForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t choice = ChoiceAt(x, y);
  if (GmPanel != nullptr && GameSender != nullptr) {
    if (choice == 0) GameSender->SendGmCommand(GmPanel->SelectedPlayerId, 3);
    if (choice == 1) GmPanel->WatchIdEntered(true, GmPanel->SelectedPlayerId);
  }
  Close();
  FreeGmWindow(GmAttributeView);
  FreeGmPanel();
}

// ---- opening and freeing ----

void OpenGmPanel() {
  if (GmPanel == nullptr) {
    GmPanel = new VRN_GMForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(GmPanel);
  }
  GmMonitorSwitch = 0;
  GmPanel->Open();
}

void FreeGmPanel() { FreeGmWindow(GmPanel); }

// Frees everything at once instead of between frames, so it must not be called from a handler of
// one of these windows.
void FreeGmWindows() {
  FreeGmWindow(GmChoiceWindow, true);
  FreeGmWindow(GmAttributeView, true);
  FreeGmWindow(GmLockList, true);
  FreeGmWindow(GmPanel, true);
}
