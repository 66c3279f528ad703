/*
 * Shows the champion-king teams in a scrolling list and turns presses into requests to form, join
 * or leave a team, or into a member list. The teams live in GameStage and are not changed here:
 * each action checks them, may ask for text through the shared prompt, and then queues a message
 * starting with "1f", "1g" or "1h". Places count from 1, with the captain as the first member.
 * Prompt answers come back through KingTeamWindow, so they are dropped if the form has closed
 * meanwhile.
 */
#include "features/events/qz_kingform.h"

#include <algorithm>
#include <cstdio>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "features/orgs/gk_group.h"
#include "net/gk_commute.h"
#include "stage/gk_stagectrl.h"
#include "ui/form_closing.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_cursor.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_scrollbar.h"
#include "ui/gk_textinputform.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/choice_kinds.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"

TQZ_KingForm* KingTeamWindow = nullptr;

namespace {

constexpr int32_t kTeamThumbStart = 42;
constexpr int32_t kTeamThumbEnd = 345;
constexpr int32_t kKingPasswordMax = 8;
constexpr int32_t kKingNameMax = 16;
constexpr const char* kKingCommands[4] = {"成立队伍", "加入队伍", "脱离队伍", "队员查询"};

void KingNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

const Tgk_StageCtrl::ChampionKingTeam* KingTeamAt(int32_t place) {
  if (GameStage == nullptr || place < 1 || place > TQZ_KingForm::kPlaces) return nullptr;
  return &GameStage->ChampionKingTeams[static_cast<size_t>(place)];
}

// A place counts as taken by its captain's name alone; the other members do not matter.
bool KingTeamInUse(const Tgk_StageCtrl::ChampionKingTeam& t) { return !t.Members[0].empty(); }

// Counts the filled slots wherever they are, so gaps between members do no harm.
int32_t KingMemberCount(const Tgk_StageCtrl::ChampionKingTeam& t) {
  return static_cast<int32_t>(std::count_if(t.Members.begin(), t.Members.end(), [](const auto& m) { return !m.empty(); }));
}

Tgk_Man* KingOwnMan() { return MapCharacters != nullptr ? &MapCharacters->OwnCharacter() : nullptr; }

std::string KingOwnName() {
  Tgk_Man* own = KingOwnMan();
  return own != nullptr ? own->GetName() : std::string();
}

// The first place (in order) with the player among its members; 0 none.
int32_t KingOwnPlace() {
  const std::string me = KingOwnName();
  // Unused member slots are empty strings, so an empty own name would match the first place with a
  // free slot.
  if (me.empty()) return 0;
  for (int32_t p = 1; p <= TQZ_KingForm::kPlaces; ++p) {
    const auto& m = KingTeamAt(p)->Members;
    if (std::find(m.begin(), m.end(), me) != m.end()) return p;
  }
  return 0;
}

// A typed password with the forbidden words cut out, as the chat line cuts
// them; registering and joining cut alike, so the two still match.
std::string KingFiltered(const std::string& text) {
  return Tgk_ControlForm::FilterDirtyWords(text, Tgk_ControlForm::UpperAscii(text));
}

void QueueKing(const std::string& bytes) {
  if (GameLink != nullptr) GameLink->QueueMessage(bytes);
}

// The shared prompt with its editor limited to n bytes (16 again after the
// answer).
void AskKingText(const std::string& prompt, int32_t limit, void (TQZ_KingForm::*answer)(bool, const std::string&)) {
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskText(
      prompt,
      [answer](DialogContext, bool ok, const std::string& text) {
        // The limit is put back before the answer runs, because the answer may ask again:
        // CaptainNamed can lead through JoinTeam to a password prompt with a limit of 8, and a
        // later reset would undo that.
        if (SharedTextPrompt != nullptr) SharedTextPrompt->TextEditor->SetMaxLength(kKingNameMax);
        if (KingTeamWindow != nullptr) (KingTeamWindow->*answer)(ok, text);
      },
      nullptr);
  SharedTextPrompt->TextEditor->SetMaxLength(limit);
}

}  // namespace

TQZ_KingForm::TQZ_KingForm() {
  SetBounds(280, 40, 500, 450);
  SetBorderWidth(8);
  UseBorderSet2();
  PicId = WidgetPicIndex("cser_1");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetPicture("cls002");
  CloseButton->SetBounds(452, 5, 16, 16);
  CloseButton->OnClick = [this] { CloseForm(); };
  UpButton = new Tgk_Button(this);
  UpButton->SetPicture("scr007");
  UpButton->SetBounds(455, 32, 12, 12);
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = new Tgk_Button(this);
  DownButton->SetPicture("scr008");
  DownButton->SetBounds(455, 370, 12, 12);
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = new Tgk_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->PicId = WidgetPicIndex("cser_2");
  Thumb->SetBounds(453, kTeamThumbStart, 27, 15);
  Thumb->SetTrackStart(kTeamThumbStart);
  Thumb->SetTrackEnd(kTeamThumbEnd);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
}

void TQZ_KingForm::ShowTeams() {
  Places = kPlaces;
  RowsShown = kRows;
  SetFormShown(this, true);
  if (GameMenuHandler != nullptr && GameMenuHandler->Forms.IndexOf(this) >= 0) GameMenuHandler->SetFocus(this);
}

void TQZ_KingForm::FormTeam() {
  int32_t used = 0;
  for (int32_t p = 1; p <= kPlaces; ++p) used += KingTeamInUse(*KingTeamAt(p)) ? 1 : 0;
  // The checks run from the general to the personal, and the first that fails ends the attempt. A
  // player who is in a group without leading it gets no notice.
  if (used >= kPlaces) return KingNotice("队伍已满");
  Tgk_Man* own = KingOwnMan();
  if (own == nullptr || own->Group == nullptr) return KingNotice("你尚未组队无法报名");
  if (own->GroupLeader == 0) return;
  // The leader and the members.
  if (own->Group->Members.size() + 1 < 4) return KingNotice("人数不对");
  const std::string me = KingOwnName();
  for (int32_t p = 1; p <= kPlaces; ++p)
    if (KingTeamAt(p)->Members[0] == me) return KingNotice("已报名过..");
  AskKingText("请输入密码,(空白将不设定密码)", kKingPasswordMax, &TQZ_KingForm::PasswordForTeam);
}

// Takes the typed password, asks for confirmation and leaves the sending to PasswordConfirmed. A
// cancelled prompt sends nothing.
void TQZ_KingForm::PasswordForTeam(bool ok, const std::string& typed) {
  if (!ok) return;
  const std::string password = KingFiltered(typed);
  // Measured after filtering and in bytes, like the editor's limit.
  if (password.size() > static_cast<size_t>(kKingPasswordMax)) return;
  // An empty password, typed so or emptied by the filter, registers the team at once without
  // confirmation; the message is then just "1f".
  if (password.empty()) return QueueKing("1f");
  // The form is hidden while the question is open; PasswordConfirmed shows it again for yes and no
  // alike.
  SetFormShown(this, false);
  if (SharedConfirmBox == nullptr) return;
  // The filtered password travels with the question and comes back as data, so the form need not
  // store it.
  SharedConfirmBox->AskWithData(password, "确定将密码设定为: 「" + password + "」？",
                                [](DialogContext, bool yes, const std::string& data) {
                                  if (KingTeamWindow != nullptr) KingTeamWindow->PasswordConfirmed(yes, data);
                                },
                                nullptr);
}

void TQZ_KingForm::PasswordConfirmed(bool ok, const std::string& password) {
  SetFormShown(this, true);
  if (ok) QueueKing("1f" + password);
}

// Place 0 means the team is not known yet: the player is asked for the captain's name, and
// CaptainNamed calls back with the place found. That second call repeats the checks, since the
// group or the teams may have changed while the prompt was open.
void TQZ_KingForm::JoinTeam(int32_t place) {
  Tgk_Man* own = KingOwnMan();
  if (own != nullptr && own->Group != nullptr) return KingNotice("组队状况下,不能使用此指令");
  const Tgk_StageCtrl::ChampionKingTeam* team = KingTeamAt(place);
  // For places above 0 this also guarantees a team, which the member count and password tests
  // below depend on.
  if (place > 0 && (team == nullptr || !KingTeamInUse(*team))) return;
  if (KingOwnPlace() != 0) return KingNotice("已报名过..");
  if (place <= 0) return AskKingText("请输入队长名称", kKingNameMax, &TQZ_KingForm::CaptainNamed);
  if (KingMemberCount(*team) >= 10) return KingNotice("队伍已满");
  if (team->HasPassword != 0) {
    // Kept for JoinPassword, as the prompt's answer carries just the text.
    PromptPlace = place;
    return AskKingText("请输入密码", kKingPasswordMax, &TQZ_KingForm::JoinPassword);
  }
  // The place is sent as one raw byte, not as digits: place 14 becomes 0E.
  QueueKing("1g" + std::string(1, static_cast<char>(place)));
}

void TQZ_KingForm::CaptainNamed(bool ok, const std::string& name) {
  if (!ok) return;
  // The last place led by that name.
  for (int32_t p = kPlaces; p >= 1; --p)
    if (KingTeamInUse(*KingTeamAt(p)) && KingTeamAt(p)->Members[0] == name) return JoinTeam(p);
  KingNotice("无此队伍,请输入正确的队长名称");
}

void TQZ_KingForm::JoinPassword(bool ok, const std::string& typed) {
  if (!ok) return;
  const std::string password = KingFiltered(typed);
  // The place is tested again for its range. An empty password is not refused here; the message
  // then ends after the place byte.
  if (password.size() > static_cast<size_t>(kKingPasswordMax) || KingTeamAt(PromptPlace) == nullptr) return;
  QueueKing("1g" + std::string(1, static_cast<char>(PromptPlace)) + password);
}

// The place comes from the own name in the list and not from the selected row. A player in no team
// gets no reaction.
void TQZ_KingForm::LeaveTeam() {
  const int32_t place = KingOwnPlace();
  if (place != 0) QueueKing("1h" + std::string(1, static_cast<char>(place)));
}

void TQZ_KingForm::ShowMembers() {
  const int32_t place = KingOwnPlace();
  if (place == 0) return KingNotice("你尚未加入队伍");
  std::string text;
  for (const std::string& m : KingTeamAt(place)->Members) {
    if (m.empty()) continue;
    char padded[40];
    // Pads each name to 16 bytes, so "abc" is followed by 13 blanks and names of up to 16 bytes
    // start at multiples of 16. The buffer also holds longer names, up to 39 bytes.
    std::snprintf(padded, sizeof padded, "%-16s", m.c_str());
    text += padded;
  }
  BuildChoiceKind(20, text);
  // Last, because the form gives itself up here and its members must not be used afterwards.
  CloseForm();
}

void TQZ_KingForm::CloseForm() {
  // Guards against a form that is no longer the current one closing its successor.
  if (KingTeamWindow != this) return;
  if (GameCursor != nullptr) GameCursor->CancelHeld();
  CloseModalHeldForm(KingTeamWindow);
}

void TQZ_KingForm::ScrollUp() {
  if (Offset > 0) --Offset;
  PlaceThumb();
}

void TQZ_KingForm::ScrollDown() {
  // Offset ends at Places - RowsShown, where the last place stands in the bottom row.
  if (Offset < Places - RowsShown) ++Offset;
  PlaceThumb();
}

void TQZ_KingForm::PlaceThumb() {
  // The track is 303 long. If 20 places lie beyond the rows shown, Offset 5 gives 42 + 303 * 5 /
  // 20 = 117. Places must be greater than RowsShown, as their difference is the divisor.
  Thumb->Top = kTeamThumbStart + (kTeamThumbEnd - kTeamThumbStart) * Offset / (Places - RowsShown);
}

void TQZ_KingForm::ThumbMoved() {
  // The reverse of PlaceThumb, rounded down; the clamp keeps Offset valid should the thumb stand
  // outside its track.
  Offset = std::clamp((Places - RowsShown) * (Thumb->Top - kTeamThumbStart) / (kTeamThumbEnd - kTeamThumbStart), 0,
                      Places - RowsShown);
}

// The vertical layout must match Paint: rows start 80 below the form's top, 21 apart and 16 high.
// A point in a gap or beside the list gives -1.
int32_t TQZ_KingForm::RowAt(int32_t x, int32_t y) const {
  if (x < Left + 45 || x >= Left + 450) return -1;
  for (int32_t r = 0; r < RowsShown; ++r) {
    const int32_t top = Top + 80 + 21 * r;
    if (y >= top && y < top + 16) return r;
  }
  return -1;
}

void TQZ_KingForm::MouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  for (int32_t j = 0; j < 4; ++j) {
    // The commands are placed by screen position, not relative to the form: the first covers x 332
    // to 407, the second 446 to 521, both y 444 to 464. Paint draws the labels with the same 332 +
    // 114 * j.
    if (x < 332 + 114 * j || x > 407 + 114 * j || y < 444 || y > 464) continue;
    if (j == 0) FormTeam();
    if (j == 1) JoinTeam(0);
    if (j == 2) LeaveTeam();
    if (j == 3) ShowMembers();
    // Returns at once, because a command may have closed the form; the code below would still read
    // its members.
    return;
  }
  const int32_t row = RowAt(x, y);
  if (row < 0) return;
  SelectedRow = row;
  // From row to place: row 3 at Offset 10 is place 14.
  JoinTeam(row + Offset + 1);
}

void TQZ_KingForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) {
    WidgetPics->DrawPic(PicId, target, Left, Top, true);
    WidgetPics->DrawPic(WidgetPicIndex("cser_3"), target, Left + 24, Top + 40, true);
  }
  DrawWidgetText(target, {24, 465, Top + 15, 0, 0x07FF, 0, 220, 26, "冠军王报名选单", true});
  static constexpr std::pair<int32_t, const char*> kColumns[4] = {
      {45, "密码"}, {110, "队长名称"}, {260, "队伍成员"}, {380, "目前人数"}};
  for (const auto& [x, title] : kColumns) DrawWidgetText(target, {0, Left + x, Top + 55, 1, 0xFE04, 0, 80, 16, title, true});
  for (int32_t j = 0; j < 4; ++j) {
    DrawWidgetText(target, {0, 332 + 114 * j, 444, 1, 0x07E0, 0, 80, 16, kKingCommands[j], true});
    if (WidgetPics != nullptr)
      WidgetPics->DrawPicRect(WidgetPicIndex("Life07"), target, 332 + 114 * j, 462, Rect{0, 0, 80, 2}, true);
  }
  const std::string me = KingOwnName();
  const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX : -1;
  const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY : -1;
  const int32_t hovered = RowAt(mx, my);
  TeamsInUse = 0;
  // Counted afresh at each drawing, so it follows changes in the stage's teams without being told.
  for (int32_t p = 1; p <= kPlaces; ++p) TeamsInUse += KingTeamInUse(*KingTeamAt(p)) ? 1 : 0;
  for (int32_t r = 0; r < RowsShown; ++r) {
    const int32_t place = r + Offset + 1;
    const Tgk_StageCtrl::ChampionKingTeam* t = KingTeamAt(place);
    if (t == nullptr) break;
    const int32_t y = Top + 80 + 21 * r;
    const bool over = r == hovered;
    const int32_t fg = over ? 0xFFE0 : 0xFFFF;
    const int32_t bg = over ? 0xF800 : 0;
    const std::string number = std::to_string(place) + ".";
    // The number ends at the same column for one or two digits: "7." starts at Left + 56 and "12."
    // at Left + 48.
    DrawWidgetText(target, {0, Left + 72 - 8 * static_cast<int32_t>(number.size()), y, 0, fg, bg, 40, 16, number, bg == 0});
    // A free place shows its number and nothing else.
    if (!KingTeamInUse(*t)) continue;
    if (t->HasPassword != 0 && WidgetPics != nullptr)
      WidgetPics->DrawPic(WidgetPicIndex("seaf75"), target, Left + 36, y, true);
    const bool mine = std::find(t->Members.begin(), t->Members.end(), me) != t->Members.end();
    // The hover colour wins over the one that marks the player's own team.
    const int32_t nameBg = over ? bg : mine ? 0x001F : 0;
    DrawWidgetText(target, {0, Left + 91, y, 0, fg, nameBg, 150, 16, t->Members[0], nameBg == 0});
    // A row not hovered shows just the second member, cut to 19 bytes, as a hint of the list; the
    // hovered row lists the members in full below.
    if (!over && !t->Members[1].empty())
      DrawWidgetText(target, {0, Left + 242, y, 0, 0xFFFF, nameBg, 170, 16, t->Members[1].substr(0, 19) + "...", nameBg == 0});
    const std::string count = std::to_string(KingMemberCount(*t)) + "/10";
    DrawWidgetText(target, {0, Left + 426 - 8 * static_cast<int32_t>(count.size()), y, 0, fg, bg, 60, 16, count, bg == 0});
    if (!over) continue;
    int32_t line = 0;
    for (size_t m = 1; m < t->Members.size(); ++m) {
      if (t->Members[m].empty()) continue;
      // The line number rises only for filled slots, so the names run downwards without gaps, over
      // the rows beneath. The captain is left out, being shown in the column before.
      DrawWidgetText(target, {0, Left + 242, y + 21 * line++, 0, 0xFFE0, 0xF800, 170, 16, t->Members[m], false});
    }
  }
}

void TQZ_KingForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  RenderSelfAndChildren(handler);
}
