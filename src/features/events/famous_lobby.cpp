/*
 * Draws and drives three windows for team matches: a chooser that opens a new match or joins an
 * open one, a popup list of match numbers, and the lobby where camps are filled. The chooser holds
 * the match table, decoded from a byte string, and the selected number; the list reads and writes
 * them through the chooser's global pointer. Player actions become short byte strings whose first
 * byte, 0x16 to 0x1B, is the request code, handed to laba::QueueEvent. Closing a window clears its
 * global first, and the object may be gone once the closing call returns, so handlers close as
 * their last step.
 */
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/events/event_popups.h"
#include "features/events/laba_common.h"
#include "res/frame_now.h"
#include "text/character_form.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

namespace {

void FamousText(Surface& t, int32_t size, int32_t x, int32_t y, uint8_t style, uint16_t colour, uint16_t back,
                int32_t width, int32_t lineHeight, const std::string& text, bool transparent = true) {
  DrawWidgetText(t, {size, x, y, style, colour, back, width, lineHeight, text, transparent});
}

// The name of a character on the current map ("" when it is not there),
// cut to 30 bytes without splitting a double-byte character.
std::string FamousNameOnMap(int32_t id) {
  if (MapCharacters == nullptr) return {};
  const Tgk_Man* man = MapCharacters->GetById(id);
  if (man == nullptr) return {};
  const std::string name = man->GetName();
  size_t i = 0;
  while (i < name.size()) {
    // A byte from 0x81 up takes the next byte with it, so the cut falls between characters: after
    // 29 single-byte characters a double-byte one would end at 31, and the name stops at 29. A
    // lead byte with nothing after it counts as one.
    const size_t step = static_cast<uint8_t>(name[i]) >= 0x81 && i + 1 < name.size() ? 2 : 1;
    if (i + step > 30) break;
    i += step;
  }
  return name.substr(0, i);
}

// Frees a window held by a plain global: not modal any more, out of the
// window manager and freed after the frame (it may be closing from its own
// button); at once without a window manager.
template <class W>
void FamousClose(W*& slot) {
  W* w = slot;
  if (w == nullptr) return;
  // Cleared before the menu handler is called, so code reached from those calls already finds the
  // window closed, and a second close returns at the null test above.
  slot = nullptr;
  if (GameMenuHandler == nullptr) {
    delete w;
    return;
  }
  if (GameMenuHandler->ModalForm == w) GameMenuHandler->SetModal(false, nullptr);
  if (GameMenuHandler->Popup == w) GameMenuHandler->Popup = nullptr;
  GameMenuHandler->ShowForm(w, false);
  GameMenuHandler->RemoveForm(w);
  GameMenuHandler->QueueFree(w);
}

// The immediate counterpart of FamousClose: the object is deleted before the call returns, after
// the menu handler has been told to let go of it. It must not be reached from the window's own
// handlers, which would go on running in a deleted object.
template <class W>
void FamousDrop(W*& slot) {
  W* w = slot;
  if (w == nullptr) return;
  slot = nullptr;
  if (GameMenuHandler != nullptr) {
    if (GameMenuHandler->ModalForm == w) GameMenuHandler->SetModal(false, nullptr);
    if (GameMenuHandler->Popup == w) GameMenuHandler->Popup = nullptr;
    GameMenuHandler->Forget(w);
    GameMenuHandler->RemoveForm(w);
  }
  delete w;
}

// OptionAt derives the clickable width from the byte length of these texts, so a changed text or
// source encoding also moves the right edge of the click area.
const char* const kFamousOptions[2] = {"1.『 开启』名门之战", "2.『 加入』已开启战役"};

// Gives 0 without an own role, which is why OwnIsOpener also tests OpenerId against 0.
int32_t FamousLobbyOwnId() { return OwnRole != nullptr ? OwnRole->Id : 0; }

}  // namespace

// ---- match chooser ---------------------------------------------------------

Tdov_SelFamousFight_Num::Tdov_SelFamousFight_Num() {
  SetBounds(300, 160, 254, 240);
  SetBorderWidth(8);
  PicId = WidgetPicIndex("ash002");
  PicButton(this, 210, 65, 18, 20, "new010", [this] { OpenMatchList(); });
  laba::CloseButton(this, 223, 5, [] { CloseWindow(); });
}

// Refills the table from 9-byte entries: match number, opener id in four bytes with the low byte
// first, three counts that are added up, and the started flag. The table is emptied first, so a
// match that is not listed ends up blank. On false, the entries before the bad one stay stored: 20
// bytes give two entries, then false for the 2 left over. A repeated match number overwrites the
// earlier entry.
bool Tdov_SelFamousFight_Num::LoadMatches(const std::string& p, size_t at) {
  Matches.fill(FamousMatch{});
  while (at < p.size()) {
    if (p.size() - at < 9) return false;
    const auto byte = [&p, at](size_t i) { return static_cast<uint8_t>(p[at + i]); };
    const uint8_t match = byte(0);
    const uint32_t opener = byte(1) | byte(2) << 8 | byte(3) << 16 | static_cast<uint32_t>(byte(4)) << 24;
    // The player count is a byte: a sum above it ends the reading as a
    // cut entry does, and the entry is not stored.
    const int32_t players = byte(5) + byte(6) + byte(7);
    // The range test must come before the index below, since match 0 would wrap around. An opener
    // id with its top bit set would turn negative in the signed lookup.
    if (match < 1 || match > MatchCount || (opener & 0x80000000U) != 0 || players > 255) return false;
    FamousMatch& m = Matches[match - 1U];
    m.OpenerId = opener;
    // Looked up once, while loading: an opener who is not on the map at that moment has an empty
    // name until the next load.
    m.OpenerName = FamousNameOnMap(static_cast<int32_t>(opener));
    m.Players = static_cast<uint8_t>(players);
    m.Started = byte(8);
    at += 9;
  }
  return true;
}

// Returns 1 or 2 for the option under the point, 0 for none. The rows are 18 apart and 17 pixels
// high, at Top + 40..56 and Top + 58..74, so the line at Top + 57 belongs to neither. The right
// edge is counted from Left, not from the start of the text.
int32_t Tdov_SelFamousFight_Num::OptionAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < 2; ++i) {
    const auto length = static_cast<int32_t>(std::string(kFamousOptions[i]).size());
    if (x >= Left + 18 && x <= Left + 10 * length && y >= Top + 40 + 18 * i && y <= Top + 56 + 18 * i) return i + 1;
  }
  return 0;
}

// An existing list is shown again rather than made twice. Without a menu handler there is nothing
// to place the popup, so it is only marked visible.
void Tdov_SelFamousFight_Num::OpenMatchList() {
  if (RankPopup == nullptr) {
    RankPopup = new Tdov_RankPop();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(RankPopup);
  }
  if (GameMenuHandler != nullptr)
    Tgk_PopForm::PopupAt(RankPopup, 0, 0);
  else
    RankPopup->Visible = 1;
}

// The list is closed along with the chooser because its numbers and states come from the chooser's
// table.
void Tdov_SelFamousFight_Num::CloseWindow() {
  FamousClose(RankPopup);
  FamousClose(FamousMatchChooser);
}

// Builds a panel 110 pixels high from a taller picture: rows 0 to 100, then the bottom border,
// rows 230 to 240, directly beneath.
void Tdov_SelFamousFight_Num::Paint(Surface& t) {
  if (PicId < 0 || WidgetPics == nullptr) return;
  WidgetPics->DrawPicRect(PicId, t, Left, Top, Rect{0, 0, Width, Height - 140}, true);
  WidgetPics->DrawPicRect(PicId, t, Left, Top + 100, Rect{0, Height - 10, Width, Height}, true);
}

void Tdov_SelFamousFight_Num::Render(Tgk_MenuHandler& h) {
  laba::FocusModal(this);
  if (h.Target != nullptr) {
    Surface& t = *h.Target;
    Paint(t);
    FamousText(t, 2, Left + 60, Top + 10, 1, 0xFC00, 0, 220, 24, "名 门 之 战");
    const int32_t lit = OptionAt(h.MouseX, h.MouseY);
    for (int32_t i = 0; i < 2; ++i) {
      const std::string o = kFamousOptions[i];
      const bool on = lit == i + 1;
      FamousText(t, 0, Left + 18, Top + 40 + 18 * i, 0, on ? 0x001F : 0x0841, on ? 0x07E0 : 0,
                 12 * static_cast<int32_t>(o.size()), 16, o, !on);
    }
    // SelectedMatch must lie in 1..MatchCount here; 0 would wrap to a huge index. The list writes
    // only numbers from that range.
    const FamousMatch& m = Matches[SelectedMatch - 1U];
    if (lit == 2 && m.Open()) {
      std::string line = "开启人:" + m.OpenerName;
      if (line.size() > 37) line.resize(37);
      FamousText(t, 0, Left + 30, Top + 80, 0, 0xF800, 0, 250, 16, line);
    }
    FamousText(t, 0, Left + 195, Top + 60, 0, 0x001F, 0, 80, 15, "场次:" + std::to_string(SelectedMatch));
  }
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
  Tgk_Form::Render(h);
}

// Option 1 queues the single byte 0x16; option 2 queues 0x17 and the match number, but only for a
// match that is open. Otherwise a notice appears and the chooser stays up for another choice.
void Tdov_SelFamousFight_Num::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t option = OptionAt(x, y);
  if (option == 1) {
    laba::QueueEvent("\x16");
    CloseWindow();
  } else if (option == 2) {
    if (!Matches[SelectedMatch - 1U].Open()) {
      laba::Notice("尚未有人开启名门之战！");
      return;
    }
    // Built from a list of characters, so its length does not depend on a terminating zero. It
    // must be queued before CloseWindow, which may free this object and SelectedMatch with it.
    laba::QueueEvent(std::string{'\x17', static_cast<char>(SelectedMatch)});
    CloseWindow();
  }
}

// ---- match list ------------------------------------------------------------

Tdov_RankPop::Tdov_RankPop() {
  SetBounds(310, 266, 40, 220);
  PicId = WidgetPicIndex("new011");
}

// Returns the match number under the point, or 0. Rows are 20 apart but only 16 high: match 3
// covers Top + 44 to Top + 59, and the 4 pixels below it hit nothing.
int32_t Tdov_RankPop::NumberAt(int32_t x, int32_t y) const {
  for (int32_t n = 1; n <= Tdov_SelFamousFight_Num::MatchCount; ++n) {
    const int32_t rowTop = Top + 4 + 20 * (n - 1);
    if (x >= Left + 12 && x <= Left + 28 && y >= rowTop && y <= rowTop + 15) return n;
  }
  return 0;
}

void Tdov_RankPop::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr && FamousMatchChooser != nullptr) {
    Surface& t = *h.Target;
    if (PicId >= 0 && WidgetPics != nullptr) WidgetPics->DrawPic(PicId, t, Left, Top, false);
    const int32_t lit = NumberAt(h.MouseX, h.MouseY);
    for (int32_t n = 1; n <= Tdov_SelFamousFight_Num::MatchCount; ++n) {
      const int32_t y = Top + 4 + 20 * (n - 1);
      const std::string number = (n < 10 ? " " : "") + std::to_string(n);
      // The number under the pointer is lit; with the pointer off the numbers, the highlight falls
      // back to the selected match.
      const bool on = lit == n || (lit == 0 && n == FamousMatchChooser->SelectedMatch);
      FamousText(t, 0, Left + 12, y, 0, on ? 0x07E0 : 0x0841, on ? 0xF800 : 0, 20, 15, number, !on);
      const FamousMatch& m = FamousMatchChooser->Matches[static_cast<size_t>(n - 1)];
      if (!m.Open()) continue;
      const std::string state = m.Started != 0 ? std::string("《该场次已开战》")
                                                : "《人数：" + std::to_string(m.Players) + "》" + m.OpenerName;
      FamousText(t, 0, Left + 43, y, 0, 0xFFE0, 0xF800, 300, 20, state, false);
    }
  }
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
  Tgk_Form::Render(h);
}

void Tdov_RankPop::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  ++Presses;
  const int32_t n = NumberAt(x, y);
  if (n != 0 && FamousMatchChooser != nullptr) {
    // Only a started match is refused. One that nobody has opened can be selected, and the chooser
    // gives its own notice when the player tries to join it.
    if (FamousMatchChooser->Matches[static_cast<size_t>(n - 1)].Started != 0) {
      laba::Notice("该场次已开战");
    } else {
      // Stored before the list is closed, since closing may free this object; the return below
      // then leaves without touching it again.
      FamousMatchChooser->SelectedMatch = static_cast<uint8_t>(n);
      // The next press on the list button makes a fresh list.
      FamousClose(RankPopup);
    }
    return;
  }
  Tgk_Form::MouseDown(shift, x, y);
}

// ---- lobby -----------------------------------------------------------------

Tdov_FamousFight::Tdov_FamousFight() {
  SetBounds(0, 0, 500, 400);
  PicId = WidgetPicIndex("ash005");
  BlinkTick = FrameNow;
  Marker = PicButton(this, 0, 0, 0, 0, "seaf75", [] {});
  Marker->SetVisible(false);
  laba::CloseButton(this, 765, 10, [] { CloseLobby(); });
  // Join and Start share one position. PlaceButtonsByRole hides the one that does not fit the
  // player's role, so they do not compete for a press.
  JoinButton = PicButton(this, 300, 450, 48, 20, "amuse04", [this] { Join(); });
  LeaveButton = PicButton(this, 480, 450, 48, 20, "amuse06", [this] { Leave(); });
  StartButton = PicButton(this, 300, 450, 48, 20, "amuse07", [this] { Start(); });
  FieldButtons[0] = PicButton(this, 137, 428, 10, 11, "seaf25", [this] { ChooseBattlefield(1750); });
  FieldButtons[1] = PicButton(this, 137, 465, 10, 11, "seaf26", [this] { ChooseBattlefield(1751); });
  for (uint8_t c = 1; c <= 3; ++c) {
    Tgk_Button* b = PicButton(this, 15, 23 + 107 * c, 29, 29, "seaf74", [this, c] { ChooseCamp(c); });
    b->SetCursorMode(8);
    CampButtons[c - 1U] = b;
  }
}

bool Tdov_FamousFight::OwnIsOpener() const { return OpenerId != 0 && OpenerId == FamousLobbyOwnId(); }

// Puts the member in the camp's first free slot; false means the camp is full or not 1..3. Id 0
// marks a free slot, so a member needs a nonzero id or the next call takes the same slot.
// Duplicates are not looked for: the same id added twice fills two slots.
bool Tdov_FamousFight::AddMember(uint8_t camp, int32_t id, const std::string& name) {
  if (camp < 1 || camp > 3) return false;
  for (FamousCampSlot& s : Camps[camp - 1U]) {
    if (s.Id != 0) continue;
    s.Id = id;
    s.Name = name;
    return true;
  }
  return false;
}

void Tdov_FamousFight::ChooseCamp(uint8_t camp) {
  if (camp >= 1 && camp <= 3) ChosenCamp = camp;
}

void Tdov_FamousFight::Join() {
  laba::QueueEvent(std::string{'\x18', static_cast<char>(Match), static_cast<char>(ChosenCamp)});
}

void Tdov_FamousFight::Leave() { CloseLobby(); }

// Only the opener can start, and only with someone in camp 2 or 3. Camp 1 is not counted because
// PlaceButtonsByRole puts the opener there.
void Tdov_FamousFight::Start() {
  if (!OwnIsOpener()) return;
  bool others = false;
  for (size_t c = 1; c < 3; ++c)
    for (const FamousCampSlot& s : Camps[c]) others = others || s.Id != 0;
  if (!others) {
    laba::Notice("其他阵营人数不足");
    return;
  }
  laba::QueueEvent(std::string{'\x1B', static_cast<char>(Match), '\x02'});
  // Closed directly rather than through CloseLobby, which would queue 0x1B with 1, the opener's
  // leaving message, right after the start message with 2.
  FamousClose(FamousFightWindow);
}

// Asks for another battlefield: 1750 stands for Battlefield 1 and 1751 for 2. The field already in
// use and other numbers are ignored. Battlefield itself is not changed here, so the painted map
// stays as it was after the press.
void Tdov_FamousFight::ChooseBattlefield(uint16_t field) {
  if (!OwnIsOpener()) return;
  const uint8_t wanted = field == 1750 ? 1 : field == 1751 ? 2 : 0;
  if (wanted == 0 || wanted == Battlefield) return;
  laba::QueueEvent(std::string{'\x1A', static_cast<char>(Match)} + laba::Word(field));
}

// What is sent depends on the role: the opener queues 0x1B, match, 1; another player with a camp
// chosen queues 0x19, match; one without a camp leaves silently. The message is built before the
// window is released because it reads the window's fields. The leave button takes this path too.
void Tdov_FamousFight::CloseLobby() {
  Tdov_FamousFight* w = FamousFightWindow;
  if (w == nullptr) return;
  if (w->OwnIsOpener())
    laba::QueueEvent(std::string{'\x1B', static_cast<char>(w->Match), '\x01'});
  else if (w->ChosenCamp != 0)
    laba::QueueEvent(std::string{'\x19', static_cast<char>(w->Match)});
  FamousClose(FamousFightWindow);
}

void Tdov_FamousFight::HoldFocus() { laba::FocusModal(this); }

// Leaves only the given camp's button and removes the join button; a camp outside 1..3 hides all
// three. The bounds are emptied as well as the visible flag.
void Tdov_FamousFight::HideOtherCamps(uint8_t camp) {
  for (uint8_t c = 1; c <= 3; ++c) {
    if (c == camp) continue;
    CampButtons[c - 1U]->SetVisible(false);
    CampButtons[c - 1U]->SetBounds(0, 0, 0, 0);
  }
  JoinButton->SetVisible(false);
  JoinButton->SetBounds(0, 0, 0, 0);
}

// Takes off at most one second per call and restarts the interval from now, so late frames are not
// made up: a call 3500 ticks after the last step removes one second, not three. It stops at 0.
void Tdov_FamousFight::StepCountdown(uint32_t now) {
  if (SecondsLeft > 0 && now - LastTick > 1000) {
    --SecondsLeft;
    LastTick = now;
  }
}

// Seconds are not padded: 125 gives 2分5秒.
std::string Tdov_FamousFight::CountdownText(int32_t seconds) {
  return "离开战时间剩余:" + std::to_string(seconds / 60) + "分" + std::to_string(seconds % 60) + "秒";
}

// Runs every frame, so the opener's camp is set back to 1 even after a press on another camp. It
// only hides role buttons; nothing here brings one back if the opener changes while the window is
// open.
void Tdov_FamousFight::PlaceButtonsByRole() {
  const auto hide = [](Tgk_Button* b) {
    b->SetVisible(false);
    b->SetBounds(0, 0, 0, 0);
  };
  if (OwnIsOpener()) {
    ChosenCamp = 1;
    hide(JoinButton);
    hide(CampButtons[1]);
    hide(CampButtons[2]);
  } else {
    hide(StartButton);
    hide(FieldButtons[0]);
    hide(FieldButtons[1]);
  }
  if (ChosenCamp != 0) {
    // Centres the 18-pixel marker in the 29-pixel camp button: for camp 2 the button starts at
    // (15, 237) and the marker at (20, 243).
    Marker->SetBounds(20, 136 + 107 * (ChosenCamp - 1), 18, 18);
    Marker->SetVisible(true);
  }
}

void Tdov_FamousFight::Paint(Surface& t) {
  PlaceButtonsByRole();
  if (PicId >= 0 && WidgetPics != nullptr) {
    // The 500 x 400 picture stretched to 800 x 500 by repeating its right
    // and bottom parts.
    WidgetPics->DrawPic(PicId, t, Left, Top, true);
    WidgetPics->DrawPicRect(PicId, t, Left + 400, Top, Rect{100, 0, 500, 400}, true);
    WidgetPics->DrawPicRect(PicId, t, Left, Top + 300, Rect{0, 200, 500, 400}, true);
    WidgetPics->DrawPicRect(PicId, t, Left + 400, Top + 300, Rect{100, 200, 500, 400}, true);
  }
  laba::DrawPic(t, "bullet01", 0, 0);
  laba::DrawPic(t, "bullet02", 767, 0);
  laba::DrawPic(t, "bullet03", 0, 464);
  laba::DrawPic(t, "bullet04", 767, 464);
  laba::DrawPic(t, "god001", 45, 130);
  laba::DrawPic(t, "god002", 45, 230);
  laba::DrawPic(t, "god003", 45, 336);
  const bool simplified = IsSimplifiedChinese(0);
  for (int32_t i = 1; i <= 4; ++i) {
    const std::string title = "Famous" + std::to_string(i) + (simplified ? "s" : "");
    laba::DrawPic(t, title.c_str(), 30 + 130 * i, 30);
  }
  for (int32_t c = 1; c <= 3; ++c)
    for (int32_t row = 0; row < 2; ++row)
      for (int32_t col = 0; col < 4; ++col)
        laba::DrawPic(t, "market06", Left + 80 + 180 * col, Top + 135 + 40 * row + 105 * (c - 1));
  for (int32_t c = 1; c <= 3; ++c)
    for (int32_t s = 1; s <= CampSize; ++s) {
      const std::string& name = Camps[static_cast<size_t>(c - 1)][static_cast<size_t>(s - 1)].Name;
      if (name.empty()) continue;
      const int32_t x = Left + 90 + 180 * ((s - 1) % 4);
      const int32_t y = Top + (s <= 4 ? 143 : 183) + 106 * (c - 1);
      FamousText(t, 0, x, y, 1, 0xF800, 0, 200, 24, name);
    }
  if (ChosenCamp == 0) {
    FamousText(t, 2, 80, 106, 0, 0xFFFF, 0xF800, 260, 16, "请选择欲加入阵营", false);
    // The unsigned difference stays right when the tick counter wraps. The camp labels show for
    // 2000 ticks, stay off until 3000 have passed, then the cycle restarts.
    const uint32_t since = FrameNow - BlinkTick;
    if (since <= 2000) {
      static const char* const kCamps[3] = {"《阵营一》", "《阵营二》", "《阵营三》"};
      for (int32_t c = 1; c <= 3; ++c)
        FamousText(t, 0, 5, 60 + 105 * c, 0, 0x001F, 0x07E0, 300, 16, kCamps[c - 1], false);
    }
    if (since > 3000) BlinkTick = FrameNow;
  }
  // The countdown advances only while the lobby is painted; frames without a target leave it
  // standing.
  StepCountdown(FrameNow);
  FamousText(t, 0, 550, 450, 0, CountdownColour(SecondsLeft), SecondsLeft >= 60 ? 0x07E0 : 0xF800, 360, 16,
             CountdownText(SecondsLeft), false);
  if (Battlefield == 1 || Battlefield == 2) {
    FamousText(t, 0, Left + 150, Top + 435, 0, 0x001F, 0, 200, 16, "战场名称:");
    FamousText(t, 0, Left + 170, Top + 455, 1, 0xFC00, 0, 200, 16, Battlefield == 1 ? "三叉林" : "冰 原");
    laba::DrawPic(t, Battlefield == 1 ? "Scene1750" : "Scene1751", Left + 40, Top + 418);
  }
}

void Tdov_FamousFight::Render(Tgk_MenuHandler& h) {
  // Without a surface to paint on, the buttons are still placed, so their positions and the
  // opener's camp remain correct.
  if (h.Target != nullptr) Paint(*h.Target);
  else PlaceButtonsByRole();
  HoldFocus();
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
  Tgk_Form::Render(h);
}

// Frees the three windows without queuing any leave message, unlike CloseLobby. Call it from
// outside their handlers, since the objects are gone on return.
void DropFamousLobbyWindows() {
  FamousDrop(RankPopup);
  FamousDrop(FamousMatchChooser);
  FamousDrop(FamousFightWindow);
}
