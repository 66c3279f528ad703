/*
 * Shows tabs of command pictures and turns a press into a numbered command. ButtonClick only notes
 * the code; Render counts down, hides the window and calls ExecuteCommand, which translates the
 * code through OwnCode and passes it to RunCommand. There Refused decides whether it may run, and
 * the number range picks the group that handles it. Dragging a button instead puts its code on a
 * shortcut slot. The checks and handlers compare own codes, not the codes of the bar's positions.
 */
#include "windows/gk_commandform.h"
#include "windows/mir_notepop.h"

#include <algorithm>

#include "features/events/event_popups.h"
#include "features/events/event_windows.h"
#include "features/family/family_windows.h"
#include "features/ships/mir_buildstock.h"
#include "features/ships/mir_ctrlboat.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "games/casino/mir_casino.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "text/character_form.h"
#include "stage/gk_gameset.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/command_tables.h"
#include "windows/gk_channelform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/mir_drillwugon.h"
#include "windows/option_list_answers.h"
#include "windows/vy_purelistform.h"
#include "world/gk_scenectrl.h"

Tgk_CommandForm* CommandBar = nullptr;

namespace {

int32_t CommandOwnMap() {
  return MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0;
}

int32_t CommandSceneMap() { return GameScene != nullptr ? GameScene->MapNumber : 0; }

// A contest link is left out even if it is also marked as the second server, so it keeps the
// normal commands.
bool OnSecondServerOnly() { return GameLink != nullptr && GameLink->OnSecondServer && !GameLink->ContestServerFlag; }

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

}  // namespace

// Accepts one or more characters without spaces or control bytes: "A B" fails at the space, value
// 32. The second byte of a two-byte character only has to be there; its value is not looked at.
bool IsPrintableName(const std::string& text) {
  if (text.empty()) return false;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<uint8_t>(text[i]);
    if (b & 0x80) {
      // A lead byte needs its second byte.
      if (i + 1 >= text.size()) return false;
      i += 2;
    } else if (b > 32) {
      ++i;
    } else {
      return false;
    }
  }
  return true;
}

// ---- the command button ----

Tgk_CommandButton::Tgk_CommandButton(Tgk_CommandForm* bar) : Tgk_Button(bar), bar_(bar) {
  HintEnabled = 1;
  Enabled = 1;
  PicId = -1;
}

// Gives the position in the whole tab, not on the screen, by adding the tab's scrolled rows.
// Picture, hint and shortcut code are all looked up by it, so they follow the scroll bar.
int32_t Tgk_CommandButton::Position() const {
  const int32_t tab = bar_->CurrentTab();
  const int32_t first = tab >= 1 && tab <= 6 ? bar_->FirstRow[static_cast<size_t>(tab - 1)] : 0;
  return (first + Row) * Tgk_CommandForm::kColumns + Column;
}

// Tag and PicId depend on the tab and the scroll position, so Render renews them on each call.
// DropButton later reads the code from Tag.
void Tgk_CommandButton::Update() {
  const int32_t tab = bar_->CurrentTab();
  Tag = bar_->ShortcutCode(tab, Position());
  PicId = bar_->PictureOf(tab, Position());
}

void Tgk_CommandButton::DrawFace(Surface& target) {
  if (PicId < 0 || WidgetPics == nullptr) return;
  const WidgetPoint p = ScreenPos();
  // The pressed face lies to the right of the normal one in the same picture: Pressed 1 takes x
  // 36..72, Pressed 0 takes 0..36.
  WidgetPics->DrawPicRect(PicId, target, p.x, p.y, Rect{Pressed * 36, 0, Pressed * 36 + 36, 36}, true);
  // The release is counted in draws, not time: the third draw after a press still shows the
  // pressed face and then resets it.
  if (Pressed == 1 && ++PressedDraws >= 3) {
    Pressed = 0;
    PressedDraws = 0;
  }
}

void Tgk_CommandButton::Paint(Surface& target) {
  if (!Visible) return;
  PicId = bar_->PictureOf(bar_->CurrentTab(), Position());
  DrawFace(target);
}

void Tgk_CommandButton::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  Update();
  if (PicId < 0) return;
  if (h.Target != nullptr) DrawFace(*h.Target);
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
}

bool Tgk_CommandButton::HitTest(int32_t mx, int32_t my) {
  // A cell without a command has no picture and takes no mouse, so the empty cells of a short tab
  // are not hit.
  if (PicId < 0) return false;
  const WidgetPoint p = ScreenPos();
  return mx >= p.x && mx < p.x + Width && my >= p.y && my < p.y + Height;
}

void Tgk_CommandButton::ShowHint(Surface& target) {
  const std::string hint = bar_->HintOf(bar_->CurrentTab(), Position());
  if (hint.empty()) return;
  const WidgetPoint p = ScreenPos();
  // Eight pixels per byte, so a two-byte character gets 16: a hint of four such characters is 8 *
  // 8 + 4 = 68 wide.
  const int32_t w = static_cast<int32_t>(hint.size()) * 8 + 4;
  target.FillRect(Rect{p.x, p.y, p.x + w, p.y + 19}, 0xFFE0);
  DrawWidgetText(target, {0, p.x + 2, p.y + 2, 0, 0x0841, 0xFFE0, w, 19, hint, true});
}

void Tgk_CommandButton::MouseDown(uint8_t, int32_t, int32_t) {
  if (PicId < 0) return;
  Pressed = 1;
  PressedDraws = 0;
  if (OnCommand) OnCommand(Column, Row);
}

void Tgk_CommandButton::RightMouseDown(uint8_t, int32_t, int32_t) {
  if (!Enabled || PicId < 0) return;
  BeginCommandDrag(this, Dragging);
  // The command's picture follows the mouse until the drop.
  if (GameMenuHandler != nullptr) GameMenuHandler->DragPicture = PicId;
  if (OnDragStart) OnDragStart();
}

void Tgk_CommandButton::RightMouseUp(uint8_t, int32_t, int32_t) {
  HoverObject* target = nullptr;
  // Without a drag to finish, nothing is dropped and the drag picture is left alone.
  if (!EndCommandDrag(this, Dragging, target)) return;
  if (GameMenuHandler != nullptr) GameMenuHandler->DragPicture = -1;
  if (OnDrop) OnDrop(this, target);
}

// ---- the bar ----

Tgk_CommandForm::Tgk_CommandForm() {
  SetBounds(150, 30, 523, 458);
  Enabled = 1;
  background_ = WidgetPicIndex("frm001");
  HelpTime = OrganisationTime = FrameNow;
  Tag = 1;
  const bool simplified = IsSimplifiedChinese(0);
  for (int32_t k = 1; k <= 6; ++k) {
    auto* tab = new Tgk_TabButton(this);
    // The tabs are 56 wide but only 50 apart, so neighbours overlap by 6 pixels; Render's drawing
    // order depends on this.
    tab->SetBounds(83 + (k - 1) * 50, 153, 56, 20);
    tab->Tag = k;
    tab->SetPicture(simplified ? command_tables::kTabPicturesSimplified[static_cast<size_t>(k - 1)]
                               : command_tables::kTabPictures[static_cast<size_t>(k - 1)]);
    tab->Enabled = 1;
    tab->HintEnabled = 1;
    tab->SetHint(command_tables::kTabWords[static_cast<size_t>(k - 1)]);
    tab->OnClick = [this] { TabClick(); };
    TabButtons[static_cast<size_t>(k - 1)] = tab;
  }
  TabButtons[0]->SetSelected(true);
  for (int32_t c = 0; c < kColumns; ++c) {
    for (int32_t r = 0; r < kRows; ++r) {
      auto* b = new Tgk_CommandButton(this);
      b->Column = c;
      b->Row = r;
      // The last row sits at 298, one pixel below the even step of 177 + 40 * 3 = 297.
      b->SetBounds(85 + 40 * c, r == 3 ? 298 : 177 + 40 * r, 36, 36);
      b->OnCommand = [this](int32_t col, int32_t row) { ButtonClick(col, row); };
      b->OnDrop = [this](Tgk_CommandButton* button, HoverObject* target) { DropButton(button, target); };
      // Buttons are stored column by column, unlike the positions in a tab, which run row by row.
      CommandButtons[static_cast<size_t>(c * kRows + r)] = b;
    }
  }
  RowScroll = new Tgk_ScrollBar(this);
  RowScroll->SetBounds(406, 173, 26, 166);
  RowScroll->SetPictures("scr001", "scr002", "scr003");
  RowScroll->ArrowStep = 1;
  RowScroll->PageStep = 4;
  RowScroll->ArrowWidth = 18;
  RowScroll->ArrowHeight = 20;
  RowScroll->TrackWidth = 10;
  RowScroll->TrackLength = 110;
  RowScroll->ThumbWidth = 24;
  RowScroll->ThumbHeight = 20;
  RowScroll->SetRange(0, 0, 0);
  RowScroll->OnChange = [this] { ScrollChanged(); };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(432, 70, 16, 16);
  CloseButton->SetPicture("cls002");
  for (int32_t tab = 1; tab <= 6; ++tab) {
    int32_t count = 0;
    const command_tables::Entry* entries = command_tables::TabEntries(tab, count);
    // Hints of tab 6 are kept in group 8 while its pictures stay in group 6; HintOf makes the same
    // switch when it reads them.
    const size_t group = static_cast<size_t>(tab == 6 ? 8 : tab);
    for (int32_t p = 0; p < count; ++p) {
      // Each entry adds one picture and one name, even when it has neither, so that the index in
      // both tables stays equal to the position.
      CommandPictures[static_cast<size_t>(tab)].push_back(WidgetPicIndex(entries[p].picture ? entries[p].picture : ""));
      CommandNameTables[group].emplace_back(entries[p].hint ? entries[p].hint : "");
    }
  }
  SetVisible(false);
}

int32_t Tgk_CommandForm::CommandPicture(int32_t group, int32_t index) const {
  if (group < 0 || group >= static_cast<int32_t>(CommandPictures.size()) || index < 0) return -1;
  const auto& table = CommandPictures[static_cast<size_t>(group)];
  // The picture table of tab 1 can be longer than what the player may see, so the count is checked
  // here as well for callers that pass by PictureOf.
  if (group == 1 && index >= PositionCount(1)) return -1;
  return static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)] : -1;
}

int32_t Tgk_CommandForm::PositionCount(int32_t tab) const {
  if (tab < 1 || tab > 6) return 0;
  // The thirteenth talk command, position 12, exists only while the role's flag is set. Picture,
  // hint and shortcut code all ask this count, so they appear and vanish together.
  if (tab == 1) return OwnRole != nullptr && OwnRole->ChannelEightFlag != 0 ? 13 : 12;
  return command_tables::kPositions[static_cast<size_t>(tab - 1)];
}

int32_t Tgk_CommandForm::PictureOf(int32_t tab, int32_t position) const {
  if (position < 0 || position >= PositionCount(tab)) return -1;
  return CommandPicture(tab, position);
}

std::string Tgk_CommandForm::HintOf(int32_t tab, int32_t position) const {
  if (position < 0 || position >= PositionCount(tab)) return {};
  const auto& names = CommandNameTables[static_cast<size_t>(tab == 6 ? 8 : tab)];
  return static_cast<size_t>(position) < names.size() ? names[static_cast<size_t>(position)] : std::string();
}

int32_t Tgk_CommandForm::ShortcutCode(int32_t tab, int32_t position) const {
  if (position < 0 || position >= PositionCount(tab)) return -1;
  // These two positions leave the rule of base plus position: 10 becomes 3020 and 11 becomes 3021.
  if (tab == 3 && (position == 10 || position == 11)) return 3010 + position;
  return command_tables::kBases[static_cast<size_t>(tab - 1)] + position;
}

void Tgk_CommandForm::ButtonClick(int32_t column, int32_t row) {
  // A second click before the count runs out replaces the pending command and starts the count
  // again.
  Countdown = kCountdownFrames;
  const int32_t tab = CurrentTab();
  if (tab < 1 || tab > 6) {
    // The countdown still hides the window, but code 0 falls in none of the ranges of RunCommand.
    PendingCommand = 0;
    return;
  }
  // The 8 has to equal kColumns, or the command run would not be the one drawn. With first row 2,
  // row 1 and column 3 the code is the base plus (2 + 1) * 8 + 3 = 27.
  PendingCommand =
      command_tables::kBases[static_cast<size_t>(tab - 1)] + (FirstRow[static_cast<size_t>(tab - 1)] + row) * 8 + column;
}

void Tgk_CommandForm::TabClick() {
  for (int32_t k = 1; k <= 6; ++k) TabButtons[static_cast<size_t>(k - 1)]->SetSelected(k == CurrentTab());
  const int32_t tab = CurrentTab();
  if (tab < 1 || tab > 6) return;
  // Each tab keeps its own first row, so coming back to a tab restores where it was scrolled to.
  RowScroll->SetRange(0, LastFirstRow[static_cast<size_t>(tab - 1)], FirstRow[static_cast<size_t>(tab - 1)]);
}

void Tgk_CommandForm::ScrollChanged() {
  const int32_t tab = CurrentTab();
  if (tab < 1 || tab > 6) return;
  FirstRow[static_cast<size_t>(tab - 1)] = RowScroll->Position;
}

void Tgk_CommandForm::DropButton(Tgk_CommandButton* button, HoverObject* target) {
  if (button == nullptr) return;
  const int32_t code = button->Tag;
  // A drop on anything but a shortcut slot, or on nothing, gives null here, and the control bar is
  // then asked to place the command.
  auto* slot = dynamic_cast<Tgk_TagButton*>(target);
  if (slot == nullptr) {
    if (ControlBar != nullptr) ControlBar->AddCommandToTagBar(code);
    return;
  }
  // A code without a picture (3020, 3021) leaves the slot empty.
  slot->SetCommand(code);
  if (GameSettings == nullptr) return;
  const int32_t page = GameSettings->TagPage;
  const int32_t index = slot->Tag;
  // The page counts from 1, the slot from 0, and the table holds 16-bit codes; a value outside
  // these limits changes the slot on screen but is not saved.
  if (page < 1 || page > Tgk_GameSet::TagPageCount || index < 0 || index > 7 || code < INT16_MIN ||
      code > INT16_MAX)
    return;
  // Empty is read after SetCommand has run, so the saved code agrees with what the slot shows; -1
  // marks an empty slot.
  GameSettings->TagPageTable[static_cast<size_t>(page - 1)][static_cast<size_t>(index)] =
      slot->Empty ? static_cast<int16_t>(-1) : static_cast<int16_t>(code);
}

void Tgk_CommandForm::Toggle() {
  if (Visible) {
    SetVisible(false);
    return;
  }
  SetVisible(true);
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(this);
}

void Tgk_CommandForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(background_, target, Left, Top, true);
}

void Tgk_CommandForm::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  // Counts calls made while the window shows: a countdown of 3 runs the command on the third call.
  // The count is already 0 by then, so the command runs once.
  if (Countdown != 0) {
    --Countdown;
    if (Countdown == 0) {
      SetVisible(false);
      ExecuteCommand(PendingCommand);
      return;
    }
  }
  if (h.Target != nullptr) Paint(*h.Target);
  if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top && h.MouseY < Top + Height) h.SetHover(this);
  const int32_t current = CurrentTab();
  // The current tab is drawn last so that it covers the overlapping edges of its neighbours.
  for (int32_t k = 6; k >= 1; --k)
    if (k != current) TabButtons[static_cast<size_t>(k - 1)]->Render(h);
  if (current >= 1 && current <= 6) TabButtons[static_cast<size_t>(current - 1)]->Render(h);
  for (Tgk_CommandButton* b : CommandButtons) b->Render(h);
  RowScroll->Render(h);
  CloseButton->Render(h);
}

// ---- dispatch ----

int32_t Tgk_CommandForm::OwnCode(int32_t code) {
  const int32_t tab = code / 1000;
  const int32_t p = code % 1000;
  switch (tab) {
    case 2:
      return p <= 30 ? 2000 + command_tables::kT2[p] : -1;
    case 3:
      return p <= 11 ? 3000 + command_tables::kT3[p] : -1;
    case 8:
      return p <= 24 && command_tables::kT6[p] >= 0 ? 8000 + command_tables::kT6[p] : -1;
    default:
      return code;
  }
}

// True means the command must not run, with or without a notice. The first rule that matches
// decides which notice is shown, so moving a test changes what the player reads. Some tests use
// the scene's map number and others the own character's.
bool Tgk_CommandForm::Refused(int32_t code, int32_t own) {
  const int32_t map = CommandOwnMap();
  const int32_t scene = CommandSceneMap();
  if (QuizWindow != nullptr || (OwnRole != nullptr && OwnRole->QuizEventFlag == 1)) {
    LogNotice("「智力大挑战活动尚未结束」");
    return true;
  }
  if (FamousFightWindow != nullptr) return true;
  if (own < 0) return true;
  if (InRange(scene, 1741, 1743) || scene == 6457 || InRange(scene, 15904, 15933) || InRange(scene, 15935, 15949)) {
    LogNotice("特殊场景不能使用此指令");
    return true;
  }
  if (scene == 17004 || InRange(scene, 17011, 17090)) return true;
  if (MapCharacters != nullptr && MapCharacters->OwnCharacter().Action == 4) {
    LogNotice("轻功跳跃中,不得使用此指令");
    return true;
  }
  // An open modal window blocks everything except 1010, which cycles the chat channel.
  if (GameMenuHandler != nullptr && GameMenuHandler->ModalForm != nullptr && own != 1010) return true;
  // The table lobby and the martial-art practice window keep the bar quiet.
  if (own > 1007 && own != 1010 && CasinoLobby != nullptr && CasinoLobby->Visible != 0) return true;
  if (own != 1010 && own != 2024 && DrillWugonForm != nullptr && DrillWugonForm->Visible != 0) return true;
  const int32_t kind = GameScene != nullptr ? GameScene->SceneKind : 0;
  if (kind == 10) return true;
  if (kind == 3 && own > 1007 && own != 1010) return true;
  if (OwnRole != nullptr && !OwnRole->CanSendRequest()) return true;
  // In this kind of scene only the listed codes pass, so a new command is refused here until it is
  // added.
  if (kind == 2 && !(own <= 1007 || own == 1010 || own == 2002 || own == 2003 || own == 3002)) {
    LogNotice("战斗中，不得执行本指令");
    return true;
  }
  // Uses the same counter and limit as the chat input. Codes 1000..1010 lie below the range and
  // still pass.
  if ((InRange(own, 1011, 4024) || own == 8000) && OwnRole != nullptr && OwnRole->StatusCounters[9] > 70) {
    LogNotice("昏迷中......");
    return true;
  }
  if (OwnRole != nullptr && OwnRole->RideLine != 0) {
    const bool listed = (InRange(own, 1011, 3999) && own != 2001 && own != 2011 && own != 2012 && own != 2017) ||
                        InRange(own, 5001, 7999);
    if (listed) {
      // The hundreds of the line number tell ferry from carriage: 523 / 100 = 5 is a ferry, 423 /
      // 100 = 4 a carriage.
      const int32_t line = OwnRole->RideLine / 100;
      LogNotice(line == 5 || line == 6 ? "在渡轮上，不得执行本指令" : "在马车上，不得执行本指令");
      return true;
    }
  }
  // A jail map bars just the four commands that have a text here; the others go on to the next
  // tests.
  if (IsJailMap(map)) {
    const char* text = own == 2000   ? "被关在监狱内的玩家，不可使用战斗指令"
                       : own == 2014 ? "被关在监狱内的玩家，不可使用抓拿公敌指令"
                       : own == 8002 ? "被关在监狱内的玩家，不可使用拍卖指令"
                       : own == 8004 ? "被关在监狱内的玩家，不可使用安全交易指令"
                                     : nullptr;
    if (text != nullptr) {
      LogNotice(text);
      return true;
    }
  }
  // This map works the other way round: everything is refused but the four codes named.
  if (map == 1802 && own != 1008 && own != 2023 && own != 2024 && own != 5003) {
    LogNotice("狱中不能使用任何指令");
    return true;
  }
  // Reached only by commands that passed the tests above, so one refused earlier leaves the flags
  // as they were.
  CastrationFlags.fill(0);
  const int32_t profession = MapCharacters != nullptr ? MapCharacters->OwnCharacter().GetProfession() : 0;
  if ((InRange(profession, 11, 18) || InRange(profession, 138, 145)) &&
      (own == 1005 || InRange(own, 2000, 2016) || own == 2019 || own == 2020 || InRange(own, 3000, 3011) ||
       own == 8000)) {
    LogNotice("商人,不能使用此指令");
    return true;
  }
  // These refusals show no notice. Codes 2008..2012 are let through on map 15049 alone.
  if (OnSecondServerOnly()) {
    const bool silent = own == 1003 || own == 1004 || own == 1006 || own == 1008 || own == 1009 || own == 1012 ||
                        own == 2000 || InRange(own, 2003, 2006) || InRange(own, 2013, 2025) ||
                        InRange(own, 3004, 3006) || InRange(own, 3009, 3011) || InRange(own, 5000, 5028) ||
                        (map != 15049 && InRange(own, 2008, 2012));
    if (silent) return true;
  }
  (void)code;
  return false;
}

void Tgk_CommandForm::ExecuteCommand(int32_t code) {
  // The item removal, the explanation pages, the merge invitation, the
  // master and apprentice commands and the server migration have no place
  // on the bar: their own codes, which no bar code uses, reach them.
  const bool direct = code == 8026 || (code >= 3012 && code <= 3020) || code == 8025;
  // OwnCode would lose the direct codes: 3015 has position 15, beyond the 11 allowed in its group,
  // and would come back as -1.
  RunCommand(code, direct ? code : OwnCode(code));
}

// For callers that already hold an own code: it skips the translation but not the checks of
// Refused.
void Tgk_CommandForm::ExecuteOwnCommand(int32_t own) { RunCommand(own, own); }

void Tgk_CommandForm::RunCommand(int32_t code, int32_t own) {
  if (Refused(code, own)) return;
  // Set after the check, so a refused command does not replace the last one that ran.
  LastCommand = own;
  // These two codes also fall inside the ranges below, so they have to return before them.
  if (own == 2026) return ShowGunList();
  if (own == 8025) return OpenMigrationList();
  if (own >= 1000 && own <= 1012) RunTalkCommand(own);
  // The range tests are separate on purpose of the overlap: 2001 runs both as a fight and as a
  // party command, while 2014 runs only as a fight command.
  if (own >= 2000 && own <= 2007) RunFightCommand(own);
  if (own == 2014) RunFightCommand(own);
  if (own == 2001 || (own >= 2008 && own <= 2037 && own != 2014)) RunPartyCommand(own);
  if (own >= 3000 && own <= 3020) RunInnerCommand(own);
  if (own >= 4000 && own <= 4025) RunEmotionCommand(own);
  if (own >= 5000 && own <= 5028) RunOrgCommand(own);
  if (own >= 8000 && own <= 8037) RunSystemCommand(own);
}

namespace {

bool ShipConsoleShown() { return ShipPanel != nullptr && ShipPanel->Visible; }

// Channel n on the console of the talk commands: the ship panel while it
// shows (mirrored onto the control bar), else the shipyard stock window
// while it exists, else the control bar while shown.
void ConsoleChannel(int32_t n) {
  if (ShipConsoleShown()) {
    ShipPanel->SelectChannel(n);
    if (ControlBar != nullptr) ControlBar->ChooseChannel(n);
    return;
  }
  if (ShipyardBar != nullptr) {
    ShipyardBar->ChooseChannel(n);
    return;
  }
  if (ControlBar != nullptr && ControlBar->Visible) ControlBar->ChooseChannel(n);
}

}  // namespace

void Tgk_CommandForm::RunTalkCommand(int32_t own) {
  switch (own) {
    case 1000:
    case 1003:
    case 1004:
    case 1006:
      // The last digit is the channel number, so 1003 chooses channel 3.
      ConsoleChannel(own - 1000);
      break;
    case 1001:
    case 1002:
      if (!(GameLink != nullptr && GameLink->OnSecondServer)) ConsoleChannel(own - 1000);
      break;
    case 1005:
      // The party channel is 2 in SecondServerRule and 5 in the other two rule sets, so the number
      // depends on the server.
      if (ControlBar != nullptr && OnSecondServerOnly()) {
        ControlBar->ChooseChannel(2);
      } else {
        ConsoleChannel(5);
      }
      break;
    case 1010:
      CycleChannel();
      break;
    case 1009:
      ShowOnlineFriendsList();
      break;
    case 1011:
      OpenChannelHotKey();
      break;
    case 1012:
      // Channel 8 is offered only to characters with an id below 1100; for others the command does
      // nothing.
      if (MapCharacters == nullptr || MapCharacters->OwnId() >= 1100) break;
      if (ShipConsoleShown())
        ShipPanel->SelectChannel(8);
      else if (ControlBar != nullptr && ControlBar->Visible)
        ControlBar->ChooseChannel(8);
      break;
    case 1007:
    case 1008:
      // The refused-to-listen list (kind 1) or the friend list (kind 2), on
      // a window made afresh each time.
      MakeFamilyWindow(StopListenWindow)->ShowList(own == 1007 ? 1 : 2, std::string());
      break;
    default:
      break;
  }
}

void Tgk_CommandForm::CycleChannel() {
  if (ControlBar == nullptr) return;
  if (OnSecondServerOnly()) {
    // Cycles 0, 1, 2 and back to 0. The whisper channel 3 is never chosen, and from it the next is
    // (3 + 1) % 3 = 1.
    ControlBar->SetChannel((ControlBar->ChatChannel() + 1) % 3);
    return;
  }
  const bool ship = ShipConsoleShown();
  if ((!ship && !ControlBar->Visible) || GameSettings == nullptr) return;
  const int32_t c = ship ? ShipPanel->Channel : ControlBar->ChatChannel();
  // From channel 3 the search runs 4, 5, 6, 7, 0, 1, 2 and last 3 itself; from 7 or 8 it starts at
  // 0.
  const int32_t start = c > 6 ? 0 : c + 1;
  for (int32_t step = 0; step < 8; ++step) {
    const int32_t channel = (start + step) % 8;
    if (GameSettings->ChannelSwitchFlags[static_cast<size_t>(channel)] == 0) continue;
    // Coming back to the current channel means no other one is switched on, so nothing changes.
    // With all flags off the loop ends without a choice.
    if (channel != c) {
      if (ship)
        ShipPanel->SetChannel(channel);
      else
        ControlBar->SetChannel(channel);
    }
    return;
  }
}

void Tgk_CommandForm::CancelTargeting() {
  // The own character's marks go, the server hears the pick is off and the
  // cursor's mode ends.
  if (MapCharacters != nullptr && MapCharacters->OwnMan != nullptr)
    MapCharacters->ClearMarkEffect(MapCharacters->IndexOfId(MapCharacters->OwnMan->Id));
  // Sent even when there is no cursor to reset, so the server hears of it in either case.
  if (GameSender != nullptr) GameSender->SendRoleCommand(11, "");
  if (GameCursor == nullptr) return;
  GameCursor->TargetPicking = 0;
  GameCursor->CancelHeld();
}

// ---- the tier check of the command bar ----

namespace {

// The requirements of tiers 1..3, in the order of their failure codes.
struct OwnArtTierRow {
  int64_t CombatExperience;
  uint16_t BasicInnerForce;
  uint32_t Fame;
  uint32_t WorldExperience;
  uint8_t Comprehension;
  uint16_t StudyPoints;
};
// Each row is one tier and its fields follow the order of the failure codes, so a new requirement
// needs a field, a value in each row and a test in the matching place. The last value fits its
// 16-bit field, whose limit is 65535.
constexpr OwnArtTierRow kTierRows[3] = {
    {5000000, 60, 2000, 2000, 45, 65200},
    {10000000, 80, 5000, 5000, 50, 65200},
    {20000000, 100, 10000, 10000, 55, 65200},
};

}  // namespace

// Returns 0 when every requirement is met, else the number of the first one missed; a value equal
// to the requirement passes. For tier 2 with 12000000 experience and level 70, the first test
// passes, 70 < 80 fails and the result is 2.
int Tgk_CommandForm::CheckSelfMadeArtTier(int tier) {
  // A missing role or a tier outside 1..3 gives the same code as too little experience, so callers
  // cannot tell them apart.
  if (OwnRole == nullptr || tier < 1 || tier > 3) return 1;
  const Tgk_Role& role = *OwnRole;
  const OwnArtTierRow& q = kTierRows[tier - 1];
  if (role.GetCombatExperience() < q.CombatExperience) return 1;
  if (role.BasicSkills[5].Level < q.BasicInnerForce) return 2;
  if (role.Fame < q.Fame) return 3;
  if (role.WorldExperience < q.WorldExperience) return 4;
  if (role.Insight < q.Comprehension) return 5;
  if (role.LearningPoints < q.StudyPoints) return 6;
  return 0;
}
