// The organisation rank and rule windows, the invitation, the members
// online and the expel window. Each lives in its global while open; closing
// lifts its modal state and hands it to the window manager to free.
#include <algorithm>

#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/orgs/org_windows.h"
#include "features/orgs/zel_seazoneedit.h"
#include "features/housing/tev_kbuildingnpc.h"
#include "features/ships/mir_ctrlboat.h"
#include "net/gk_commute.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_stagectrl.h"
#include "text/character_form.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/org_name_entry.h"

// Draws the organisation windows, turns presses into answers, requests and edits, and reads the
// length-prefixed byte strings that fill them. An opener fills its window, keeps an answer
// callback and calls OpenModal; a press is matched by MouseDown against fixed rectangles that
// repeat the ones Paint draws. Closing presses take what they need out of the window, empty its
// global slot through FreeOrgWindow and only then call the answer, so the callback may open the
// next window. The rule editor is the exception: the rule window owns it, and it is hidden and
// used again rather than freed.
std::unique_ptr<Tgk_OrgRankForm> OrgRankFormWindow;
std::unique_ptr<TDov_ExpelGang> ExpelWindow;

namespace {

constexpr int32_t kRankWhite = 0xFFFF;
constexpr int32_t kRankDark = 0x0841;
constexpr int32_t kRankGreen = 0x07E0;
constexpr int32_t kRankRed = 0xF800;

void WinNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

int32_t WinOwnId() { return MapCharacters != nullptr ? MapCharacters->OwnId() : 0; }

// Returns 0 when there is no roster or the own player is not in it; the rank view's constructor
// takes 0 as belonging to no organisation.
uint16_t WinOwnOrg() {
  if (PlayerRoster != nullptr)
    if (const Tgk_Player* p = PlayerRoster->GetById(WinOwnId())) return p->OrgId;
  return 0;
}

// Without an organisation table the rank is -1, so every test for rank 1 fails and the player is
// not treated as leader.
int32_t WinOwnRank() { return OrgTable != nullptr ? OrgTable->GetOwnRank() : -1; }

// Strips spaces only, at both ends; tabs and other control bytes stay. A text of nothing but
// spaces becomes empty, which Expel relies on to detect a missing name.
std::string Trim(const std::string& t) {
  const size_t a = t.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

// The byte count of the first n bytes of text that ends on a character
// boundary at or after n (a lead byte of 0x80 or above takes two).
size_t BoundaryAtOrAfter(const std::string& text, size_t n) {
  size_t i = 0;
  while (i < text.size() && i < n) i += static_cast<uint8_t>(text[i]) >= 0x80 ? 2 : 1;
  // A lead byte as the very last byte would step one past the end, so the result is held to the
  // text's size. For n = 29, plain ASCII gives 29, while text made only of two-byte characters
  // gives 30.
  return std::min(i, text.size());
}

// Hands the window in the slot to the window manager to free (or frees it
// when there is none); the slot is empty afterwards. Nothing of the window
// may be touched after this.
template <class W>
void FreeOrgWindow(std::unique_ptr<W>& slot, W* self) {
  // A window that is no longer in its slot has already been handed over, so a second close does
  // nothing instead of freeing it twice.
  if (slot.get() != self) return;
  // The slot is emptied before the window is lifted and queued, so code that runs afterwards sees
  // it as closed and may put a new window there.
  W* w = slot.release();
  w->Release();
  if (GameMenuHandler != nullptr)
    GameMenuHandler->QueueFree(w);
  else
    delete w;
}

// The rank view and the rule window send this as their last step, when the window is already
// freed, so it must not depend on one. The rank view's rules press closes without it.
void SendClosedFlag() {
  if (GameSender != nullptr) GameSender->SendStateFlag(5, 1);
}

// Reads a length byte and that many bytes, moving at past both. When the length claims more than
// is left, the text comes back short and at ends beyond data.size(), which is how callers notice a
// cut record: the three bytes 5, 'a', 'b' give "ab" and at = 6.
std::string ShortString(const std::string& data, size_t& at) {
  if (at >= data.size()) return std::string();
  const size_t n = static_cast<uint8_t>(data[at]);
  const std::string s = data.substr(at + 1, n);
  at += 1 + n;
  return s;
}

// Whether the press (x, y) lies in the rectangle of a window's control.
bool Hit(const Tgk_Form& w, int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height) {
  // The rectangle is relative to the window while the press is in screen coordinates. Right and
  // bottom edges are excluded, so left 229 with width 59 covers 229 to 287.
  const int32_t rx = x - w.Left, ry = y - w.Top;
  return rx >= left && rx < left + width && ry >= top && ry < top + height;
}

}  // namespace

// ---- the base ------------------------------------------------------------------------------

void OrgWindow::OpenModal() {
  Visible = 1;
  Enabled = 1;
  if (GameMenuHandler == nullptr) return;
  // A window refilled while open stays registered once.
  if (GameMenuHandler->Forms.IndexOf(this) < 0) GameMenuHandler->AddForm(this);
  GameMenuHandler->ShowForm(this, true);
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

// Undoes OpenModal without deleting anything, so a window can be opened again after it, as the
// rule editor is. FreeOrgWindow calls it before the window is queued for freeing.
void OrgWindow::Release() {
  Visible = 0;
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetModal(false, this);
  GameMenuHandler->RemoveForm(this);
}

void OrgWindow::SetBackground(const std::string& name, const char* simplifiedSuffix) {
  const std::string key = IsSimplifiedChinese(0) ? name + simplifiedSuffix : name;
  // With no picture store the id becomes -1, and DrawBackground then fills the window's rectangle
  // with a flat colour.
  PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic(key) : -1;
}

void OrgWindow::DrawButton(Surface& target, const std::string& name, int32_t x, int32_t y, int32_t width,
                           int32_t height) const {
  DrawButtonFace(target, IsSimplifiedChinese(0) ? name + "s" : name, Left + x, Top + y, width, height);
}

void OrgWindow::DrawBackground(Surface& target) const {
  if (PicId >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPic(PicId, target, Left, Top, true);
  else
    target.FillRect(Rect{Left, Top, Left + Width, Top + Height}, 0x2124);
}

void OrgWindow::DrawText(Surface& target, int32_t x, int32_t y, int32_t colour, int32_t width, const std::string& text,
                         int32_t back) const {
  if (text.empty()) return;
  DrawWidgetText(target, {0, x, y, 0, colour, back, width, 20, text, back == 0});
}

// ---- invitation ----------------------------------------------------------------------------

Tgk_AskJoinOrgForm::Tgk_AskJoinOrgForm() {
  SetBounds(109, 49, 610, 450);
  SetBackground("org017");
}

void Tgk_AskJoinOrgForm::Open(const std::string& text, std::function<void(bool, int32_t)> answer) {
  // The text is the inviter's name, the separator "@#@" and a fixed-layout binary record. Only the
  // first separator counts, so the same bytes inside the record do no harm.
  const size_t sep = text.find("@#@");
  InviterName = sep == std::string::npos ? std::string() : text.substr(0, sep);
  Record = sep == std::string::npos ? std::string() : text.substr(sep + 3, RecordSize);
  // A short or absent record is padded with zero bytes to RecordSize, so the missing part reads as
  // empty names and zero numbers while the offsets of the rest stay valid.
  Record.resize(RecordSize, '\0');
  RuleShown = 1;
  Answer = std::move(answer);
  OpenModal();
}

// A field is a length byte followed by text in a fixed space of size bytes. The length is capped
// at size - 1 so that a wrong one cannot run into the next field: a field of 21 holds at most 20
// bytes.
std::string Tgk_AskJoinOrgForm::Field(size_t at, size_t size) const {
  if (Record.size() < at + size) return std::string();
  const size_t n = std::min<size_t>(static_cast<uint8_t>(Record[at]), size - 1);
  return Record.substr(at + 1, n);
}

std::string Tgk_AskJoinOrgForm::OrgName() const { return Field(0, 21); }

std::string Tgk_AskJoinOrgForm::HolderName(size_t slot) const {
  // Slots count from 1 and take 17 bytes each after the 21 of the organisation name. Slot 15
  // starts at 21 + 17 * 14 = 259 and ends at 276, where the numbers begin.
  return slot >= 1 && slot <= 15 ? Field(21 + 17 * (slot - 1), 17) : std::string();
}

namespace {
// Puts n bytes together with the lowest first; bytes past the end count as zero. The step through
// uint8_t stops a byte of 0x80 or above from being sign-extended over the higher bits. The bytes
// 0x10, 0x27 give 0x2710, which is 10000.
uint64_t LeBytes(const std::string& s, size_t at, size_t n) {
  uint64_t v = 0;
  for (size_t i = 0; i < n && at + i < s.size(); ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(s[at + i])) << (8 * i);
  return v;
}
}  // namespace

int32_t Tgk_AskJoinOrgForm::FirstNumber() const { return static_cast<int32_t>(LeBytes(Record, 276, 4)); }
int32_t Tgk_AskJoinOrgForm::ThirdNumber() const { return static_cast<int32_t>(LeBytes(Record, 280, 4)); }
// The eight-byte number lies after both four-byte ones, from 284 to 291, so record order differs
// from the order in which Paint lists the three.
int64_t Tgk_AskJoinOrgForm::SecondNumber() const { return static_cast<int64_t>(LeBytes(Record, 284, 8)); }

std::string Tgk_AskJoinOrgForm::RuleText(int32_t n) const {
  if (n < 1 || n > 15) return std::string();
  // Rules begin at 292, right after the numbers, and take 101 bytes each: rule 2 starts at 393.
  // The number is put in front here and is not part of the field.
  return std::to_string(n) + "." + Field(292 + 101 * static_cast<size_t>(n - 1), 101);
}

void Tgk_AskJoinOrgForm::Finish(bool ok) {
  // Answer and inviter are copied out first because the window may be deleted inside FreeOrgWindow
  // when there is no window manager.
  auto answer = std::move(Answer);
  const int32_t inviter = InviterId;
  FreeOrgWindow(AskJoinOrgWindow, this);
  if (answer) answer(ok, inviter);
}

void Tgk_AskJoinOrgForm::Paint(Surface& target) {
  DrawBackground(target);
  // The accept, refuse and rule arrows' pictures, where their presses are
  // taken.
  if (WidgetPics != nullptr) {
    const bool simplified = IsSimplifiedChinese(0);
    const struct {
      const char* name;
      int32_t x, y, w, h;
    } buttons[4] = {{simplified ? "org018s" : "org018", 229, 383, 59, 28},
                    {simplified ? "org019s" : "org019", 330, 383, 59, 28},
                    {"org020", 556, 286, 12, 12},
                    {"org021", 556, 320, 12, 12}};
    // These rectangles are repeated in MouseDown; a button moved here must be moved there too.
    for (const auto& b : buttons) {
      const int32_t id = WidgetPics->IndexOfPic(b.name);
      if (id >= 0) WidgetPics->DrawPicRect(id, target, Left + b.x, Top + b.y, Rect{0, 0, b.w, b.h}, true);
    }
  }
  if (Record.empty()) return;
  const std::string name = Trim(OrgName());
  // Text is measured at 8 pixels a byte, so a two-byte character counts as 16. A name of 10 bytes
  // takes 80 of the 144 pixels and is shifted by 32.
  DrawText(target, 237 + (144 - 8 * static_cast<int32_t>(name.size())) / 2 + Left, Top + 38, kRankWhite, 144, name);
  static const int32_t kPlaces[15][2] = {{229, 145}, {229, 163}, {365, 163}, {229, 181}, {365, 181},
                                        {229, 201}, {365, 201}, {229, 221}, {365, 221}, {229, 241},
                                        {365, 241}, {229, 261}, {365, 261}, {229, 281}, {365, 281}};
  for (size_t s = 1; s <= 15; ++s) DrawText(target, kPlaces[s - 1][0], kPlaces[s - 1][1], kRankWhite, 114, HolderName(s));
  // Aligns digits to the right edge at 652: five digits start at 612.
  const auto right = [&](int32_t y, const std::string& digits) {
    DrawText(target, 572 + 80 - 8 * static_cast<int32_t>(digits.size()), y, kRankWhite, 80, digits);
  };
  right(143, std::to_string(FirstNumber()));
  right(162, std::to_string(SecondNumber()));
  right(181, std::to_string(ThirdNumber()));
  DrawText(target, 165, 335, kRankWhite, 500, RuleText(RuleShown));
  DrawText(target, (620 - static_cast<int32_t>(InviterName.size())) / 2, 395, kRankWhite, 600,
           InviterName + "邀请是否愿意加入组织？");
}

// ---- rank view -----------------------------------------------------------------------------

Tgk_ViewOrgRankForm::Tgk_ViewOrgRankForm() {
  SetBounds(65, 37, 692, 500);
  SetBorderWidth(8);
  UseBorderSet2();
  SetBackground("org004");
  const uint16_t own = WinOwnOrg();
  // Looks for the first headquarters the player's organisation owns; the break keeps the message
  // from being queued more than once.
  if (own != 0 && OrgTable != nullptr)
    for (size_t k = 1; k <= Tgk_OrgManager::HqCount; ++k)
      if (OrgTable->OwnsHq(k, own)) {
        if (GameLink != nullptr) GameLink->QueueMessage(std::string{static_cast<char>(155), static_cast<char>(33)});
        HqFlag = true;
        break;
      }
}

// Centres by leading spaces within 140 pixels, at 8 pixels a byte. A name of 8 bytes is 64 wide,
// leaving 38 on each side, so it gets 4 spaces; names of 18 bytes or more get none.
std::string Tgk_ViewOrgRankForm::CentredName(const std::string& name) {
  const int32_t px = 8 * static_cast<int32_t>(name.size());
  const int32_t spaces = px >= 140 ? 0 : (140 - px) / 2 / 8;
  return std::string(static_cast<size_t>(spaces), ' ') + name;
}

void Tgk_ViewOrgRankForm::Open(const std::string& data, OrgWindowAnswer answer) {
  Answer = std::move(answer);
  Entries.clear();
  size_t at = 0;
  // Each record is a short string for the name, a kind byte and a short string for the title.
  // Reading stops at 15 entries or at the first record that is cut off, which is dropped; a record
  // that ends right after its kind byte is kept with an empty title.
  while (Entries.size() < 15 && at < data.size()) {
    Entry e;
    e.Name = CentredName(ShortString(data, at));
    if (at >= data.size()) break;
    e.Kind = static_cast<uint8_t>(data[at++]);
    e.Title = ShortString(data, at);
    if (at > data.size()) break;
    Entries.push_back(std::move(e));
  }
  OpenModal();
}

// Spreads the entries over the chart's places by kind: kind 1 gets place 1, kind 2 places 2 to 3,
// kind 3 places 4 to 7 and kind 4 places 8 to 15. Place 0 stays empty. The pointers lead into
// Entries and hold only until that list changes.
std::array<const Tgk_ViewOrgRankForm::Entry*, 16> Tgk_ViewOrgRankForm::Labels() const {
  std::array<const Entry*, 16> labels{};
  static const size_t kFirst[5] = {0, 1, 2, 4, 8}, kLast[5] = {0, 1, 3, 7, 15};
  for (const Entry& e : Entries) {
    if (e.Kind < 1 || e.Kind > 4) continue;
    // Each entry takes the first free place of its kind, in the order received. Once the places
    // are full, further ones are left out, such as a third entry of kind 2.
    for (size_t l = kFirst[e.Kind]; l <= kLast[e.Kind]; ++l)
      if (labels[l] == nullptr) {
        labels[l] = &e;
        break;
      }
  }
  return labels;
}

void Tgk_ViewOrgRankForm::RulesPress() {
  auto answer = std::move(Answer);
  FreeOrgWindow(OrgRankWindow, this);
  if (answer) answer(true, "ViewRule");
}

// The window closes whether or not the player may change ranks; the answer says which, with
// "ChangeRank" only for rank 1.
void Tgk_ViewOrgRankForm::RanksPress() {
  auto answer = std::move(Answer);
  const bool leader = WinOwnRank() == 1;
  if (!leader) WinNotice("第一位阶才能修改");
  FreeOrgWindow(OrgRankWindow, this);
  if (answer) answer(leader, leader ? "ChangeRank" : "");
  SendClosedFlag();
}

// The answer runs before the closed flag is sent, the same order as in RanksPress.
void Tgk_ViewOrgRankForm::ClosePress() {
  auto answer = std::move(Answer);
  FreeOrgWindow(OrgRankWindow, this);
  if (answer) answer(false, "");
  SendClosedFlag();
}

void Tgk_ViewOrgRankForm::Paint(Surface& target) {
  DrawBackground(target);
  const std::string name = OrgTable != nullptr ? OrgTable->NameOf(WinOwnOrg()) : std::string();
  const int32_t nx = 144 >= 8 * static_cast<int32_t>(name.size()) ? (144 - 8 * static_cast<int32_t>(name.size())) / 2 : 0;
  DrawText(target, Left + 266 + nx, Top + 40, kRankWhite, 144, name);
  int32_t y = 63;
  for (const std::string& v : {std::to_string(A), std::to_string(B), std::to_string(C)}) {
    DrawText(target, Left + 615 - 8 * static_cast<int32_t>(v.size()), Top + y, kRankDark, 144, v);
    y += 17;
  }
  static const int32_t kPlaces[16][2] = {{0, 0},     {266, 128}, {194, 198}, {346, 198}, {194, 268}, {346, 268},
                                        {194, 294}, {346, 294}, {42, 366},  {194, 366}, {346, 366}, {498, 366},
                                        {42, 392},  {194, 392}, {346, 392}, {498, 392}};
  const auto labels = Labels();
  for (size_t l = 1; l <= 15; ++l)
    if (labels[l] != nullptr) DrawText(target, Left + kPlaces[l][0], Top + kPlaces[l][1], kRankWhite, 140, labels[l]->Name);
  // The rules and ranks buttons and the close box, where a press takes them.
  DrawButton(target, "org005", 183, 426, 148, 28);
  DrawButton(target, "org006", 353, 426, 148, 28);
  DrawButtonFace(target, "cls002", Left + 640, Top + 28, 16, 16);
}

// ---- rule editor ---------------------------------------------------------------------------

Tgk_EditOrgRule::Tgk_EditOrgRule(uint8_t style) : Style(style) {
  SetBounds(214, 209, 353, 217);
  SetBackground("org016");
}

void Tgk_EditOrgRule::Open(const std::string& text, OrgWindowAnswer answer) {
  Answer = std::move(answer);
  // Only the first dot separates the number, so dots within the rule itself stay in its text.
  const size_t dot = text.find('.');
  Number = dot == std::string::npos ? std::string() : text.substr(0, dot);
  std::string rule = dot == std::string::npos ? text : text.substr(dot + 1);
  Lines.clear();
  // Cuts the rule into display lines of 29 bytes, or 30 where a two-byte character crosses the
  // limit. 70 ASCII bytes become lines of 29, 29 and 12. The rest is added after the loop even
  // when empty, so there is at least one line.
  while (rule.size() >= 30) {
    const size_t n = BoundaryAtOrAfter(rule, 29);
    Lines.push_back(rule.substr(0, n));
    rule.erase(0, n);
  }
  Lines.push_back(rule);
  OpenModal();
}

std::string Tgk_EditOrgRule::Result() const {
  std::string r = Number + ".";
  for (const std::string& l : Lines) r += Trim(l);
  // The limit of 100 bytes includes the number and its dot.
  return r.substr(0, 100);
}

namespace {
// The rule window becomes modal again when its editor closes.
void RuleWindowModalAgain() {
  if (OrgRuleWindow && GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, OrgRuleWindow.get());
}
}  // namespace

// The editor is only hidden, since the rule window keeps it for the next row. The answer is
// delivered before the rule window becomes modal again, so its lines are already up to date by
// then.
void Tgk_EditOrgRule::OkPress() {
  Release();
  if (Answer) Answer(true, Result());
  RuleWindowModalAgain();
}

void Tgk_EditOrgRule::CancelPress() {
  Release();
  if (Answer) Answer(false, "");
  RuleWindowModalAgain();
}

void Tgk_EditOrgRule::Paint(Surface& target) {
  DrawBackground(target);
  int32_t y = Top + 57;
  for (const std::string& l : Lines) {
    DrawText(target, Left + 49, y, kRankDark, 252, l);
    y += 20;
  }
}

// ---- rule window ---------------------------------------------------------------------------

Tgk_OrgRuleForm::Tgk_OrgRuleForm() {
  SetBounds(65, 37, 692, 500);
  SetBorderWidth(8);
  SetBackground("org001");
  for (int32_t n = 1; n <= 15; ++n) Lines[static_cast<size_t>(n)] = {std::to_string(n) + ".", ""};
}

Tgk_OrgRuleForm::~Tgk_OrgRuleForm() {
  // The editor belongs to this window and its callback points back to it, so the two must go
  // together. Release takes it out of the window manager before the memory is freed.
  if (Editor != nullptr) {
    Editor->Release();
    delete Editor;
  }
}

// Fits a numbered rule on two lines without splitting a two-byte character at the break. Under 50
// bytes it stays on one line; 60 ASCII bytes become 49 and 11. The second line takes at most 50
// bytes.
void Tgk_OrgRuleForm::SplitRule(const std::string& numbered, std::string& line1, std::string& line2) {
  if (numbered.size() < 50) {
    line1 = numbered;
    line2.clear();
    return;
  }
  const size_t n = BoundaryAtOrAfter(numbered, 49);
  line1 = numbered.substr(0, n);
  line2 = numbered.substr(n, 50);
}

void Tgk_OrgRuleForm::Open(const std::string& data, OrgWindowAnswer answer) {
  Leader = WinOwnRank() == 1;
  OrgName = OrgTable != nullptr ? OrgTable->NameOf(WinOwnOrg()) : std::string();
  size_t at = 0;
  // A record is a rule number, a length byte and the text. One whose text would run past the end
  // stops the reading, and rules that are not sent keep the lines they had, at first just their
  // number and dot.
  while (at + 2 <= data.size()) {
    const uint8_t n = static_cast<uint8_t>(data[at]);
    const size_t length = static_cast<uint8_t>(data[at + 1]);
    if (at + 2 + length > data.size()) break;
    const std::string text = data.substr(at + 2, length);
    // The position moves on before the number is checked, so a record with an unknown number is
    // stepped over and the next one is still read.
    at += 2 + length;
    // A rule number outside 1..15 names no rule.
    if (n < 1 || n > 15) continue;
    SplitRule(std::to_string(n) + "." + text, Lines[n][0], Lines[n][1]);
  }
  Answer = std::move(answer);
  FirstRule = 1;
  OpenModal();
}

// Writes the layout that Open reads, for all fifteen rules, with length 0 for an empty one. The
// number up to the first dot is dropped because the number byte carries it: "3.abc" becomes the
// bytes 3, 3, 'a', 'b', 'c'.
std::string Tgk_OrgRuleForm::RulesPayload() const {
  std::string p;
  for (size_t n = 1; n <= 15; ++n) {
    const std::string& l1 = Lines[n][0];
    const size_t dot = l1.find('.');
    std::string text = Trim(dot == std::string::npos ? l1 : l1.substr(dot + 1)) + Trim(Lines[n][1]);
    // The text is cut to 255 bytes before its length is written, so that the length byte matches
    // the bytes that follow.
    text.resize(std::min<size_t>(text.size(), 255));
    p += static_cast<char>(n);
    p += static_cast<char>(text.size());
    p += text;
  }
  return p;
}

void Tgk_OrgRuleForm::CloseWith(bool sendAlways, bool ok, const std::string& result) {
  // Rules are sent only after an accepted edit, and before the window is freed because the payload
  // is built from its lines. The close box sends them regardless; the ranks press sends them only
  // if the own role, when there is one, may send a request.
  if (Modified && GameSender != nullptr && (sendAlways || OwnRole == nullptr || OwnRole->CanSendRequest()))
    GameSender->SendOrgRules(RulesPayload());
  auto answer = std::move(Answer);
  FreeOrgWindow(OrgRuleWindow, this);
  if (answer) answer(ok, result);
  SendClosedFlag();
}

void Tgk_OrgRuleForm::RanksPress() { CloseWith(false, true, "ViewRank"); }

void Tgk_OrgRuleForm::ClosePress() { CloseWith(true, false, ""); }

// A player of any other rank gets the notice and the window closes without calling its answer.
void Tgk_OrgRuleForm::EditPress() {
  if (WinOwnRank() == 1) {
    EditMode = true;
    return;
  }
  WinNotice("第一位阶才能修改");
  FreeOrgWindow(OrgRuleWindow, this);
  SendClosedFlag();
}

// Pages start at rules 1, 6 and 11. Steps of five between those limits keep FirstRule + 4 within
// 15, which Paint and RowPress need for indexing Lines.
void Tgk_OrgRuleForm::PreviousPage() {
  if (FirstRule > 1) FirstRule -= 5;
}

void Tgk_OrgRuleForm::NextPage() {
  if (FirstRule < 11) FirstRule += 5;
}

void Tgk_OrgRuleForm::RowPress(int32_t r) {
  if (!RowButtonsShown() || r < 1 || r > 5) return;
  // Turns the row on the page into a rule number: with FirstRule 6, row 3 is rule 8.
  const int32_t n = FirstRule + r - 1;
  // This window gives up its modal state before the editor takes it; the editor's OK and cancel
  // presses give it back.
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
  if (Editor == nullptr) Editor = new Tgk_EditOrgRule(0);
  Editor->Open(Trim(Lines[static_cast<size_t>(n)][0]) + Trim(Lines[static_cast<size_t>(n)][1]),
               [this, n](bool ok, const std::string& text) { EditorResult(n, ok, text); });
}

void Tgk_OrgRuleForm::EditorResult(int32_t n, bool ok, const std::string& text) {
  if (!ok || n < 1 || n > 15) return;
  auto& lines = Lines[static_cast<size_t>(n)];
  // The editor was given this same trimmed joining, so an untouched rule compares equal and does
  // not mark the window as modified.
  if (Trim(lines[0]) + Trim(lines[1]) == text) return;
  // A typed rule passes the shared text gate before it may be sent.
  for (char c : text)
    if (static_cast<uint8_t>(c) < 0x20) return;
  if (GameStage != nullptr && GameStage->IsFilteredWord(text)) {
    WinNotice("请输入正确名称");
    return;
  }
  Modified = true;
  // The text still carries its number and dot from the editor, so it is split as it is.
  SplitRule(text, lines[0], lines[1]);
}

void Tgk_OrgRuleForm::Paint(Surface& target) {
  DrawBackground(target);
  DrawText(target, Left + 266 + std::max(0, (144 - 8 * static_cast<int32_t>(OrgName.size())) / 2), Top + 40, kRankWhite,
           144, OrgName);
  for (int32_t r = 0; r < 5; ++r) {
    const int32_t n = FirstRule + r;
    DrawText(target, 200, 165 + 50 * r, kRankDark, 500, Lines[static_cast<size_t>(n)][0]);
    // The second line is indented by the width of the number and dot, two spaces up to rule 9 and
    // three from rule 10, so that it lines up with the rule's text.
    DrawText(target, 200, 190 + 50 * r, kRankDark, 500, std::string(n <= 9 ? 2 : 3, ' ') + Lines[static_cast<size_t>(n)][1]);
  }
  // The buttons, where a press takes them: ranks and edit, the page arrows
  // while there is a page that way, the close box and the row buttons (an
  // empty rule's face differs).
  DrawButton(target, "org002", 183, 426, 148, 28);
  DrawButton(target, "org003", 353, 426, 148, 28);
  if (FirstRule != 1) DrawButtonFace(target, "arr201", Left + 236, Top + 390, 36, 20);
  if (FirstRule != 11) DrawButtonFace(target, "arr202", Left + 406, Top + 390, 36, 20);
  DrawButtonFace(target, "cls002", Left + 640, Top + 28, 16, 16);
  if (RowButtonsShown())
    for (int32_t r = 1; r <= 5; ++r) {
      const std::string& first = Lines[static_cast<size_t>(FirstRule + r - 1)][0];
      const bool empty = !first.empty() && first.back() == '.';
      DrawButtonFace(target, empty ? "org015" : "org014", Left + 60, Top + 67 + 50 * r, 48, 20);
    }
}

// ---- rank form and chooser -----------------------------------------------------------------

Tgk_RankPop::Tgk_RankPop(Tgk_OrgRankForm& form) : form_(form) {
  SetBounds(440, 280, 122, 122);
  PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic("org009") : -1;
}

// Entry k stands for rank k + 2, written as a digit: k = 1 puts "3" in the form's second field.
// The choice also closes the popup.
void Tgk_RankPop::Choose(int32_t k) {
  if (k < 0 || k > 3) return;
  form_.SecondText = std::string(1, static_cast<char>('2' + k));
  if (GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
}

void Tgk_RankPop::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t rx = x - Left, ry = y - Top;
  // Entries are 18 pixels apart but only 12 of those respond, so a press in the gap chooses
  // nothing. At ry = 30 the second entry, covering 26 to 37, is taken.
  for (int32_t k = 0; k < 4; ++k)
    if (rx >= 12 && rx <= 76 && ry >= 8 + 18 * k && ry <= 19 + 18 * k) Choose(k);
}

void Tgk_RankPop::Paint(Surface& target) {
  if (PicId >= 0 && WidgetPics != nullptr) WidgetPics->DrawPic(PicId, target, Left, Top, true);
  static const char* const kEntries[4] = {"第二位阶", "第三位阶", "第四位阶", "第五位阶"};
  for (int32_t k = 0; k < 4; ++k)
    DrawWidgetText(target, {0, Left + 12, Top + 8 + 18 * k, 0, kRankDark, 0, 64, 18, kEntries[k], true});
}

Tgk_OrgRankForm::Tgk_OrgRankForm() {
  UseBorderSet2();
  Pop = new Tgk_RankPop(*this);
  // The chooser is registered with the window manager from the start but hidden; MouseDown shows
  // it in mode 2.
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(Pop);
  Pop->Visible = 0;
}

Tgk_OrgRankForm::~Tgk_OrgRankForm() {
  // The chooser leaves the window manager before it is deleted, so that no pointer to it remains
  // there.
  if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(Pop);
  delete Pop;
}

// Called before Open, as it sets the size, the background and the limit of the second field: 10
// bytes for a title in mode 1, one digit for a rank otherwise.
void Tgk_OrgRankForm::SetMode(uint8_t mode) {
  Mode = mode;
  SetBounds(220, 180, 352, 160);
  SetBackground(mode == 1 ? "org013" : "org012");
  SecondMax = mode == 1 ? 10 : 1;
}

void Tgk_OrgRankForm::Open(OrgWindowAnswer answer) {
  NameText.clear();
  SecondText.clear();
  Answer = std::move(answer);
  OpenModal();
}

// Builds the name's length, "@#@", the name and the second field. Nothing separates the last two,
// so the length, taken after trimming, tells where the name ends: "abcd" with rank 3 gives
// "4@#@abcd3".
std::string Tgk_OrgRankForm::RankFormText() const {
  const std::string name = Trim(NameText.substr(0, 16));
  return std::to_string(name.size()) + "@#@" + name + Trim(SecondText.substr(0, SecondMax));
}

void Tgk_OrgRankForm::OkPress() {
  const std::string text = RankFormText();
  // The answer is copied here, not moved, because a form that stays open needs it again at the
  // next OK.
  auto answer = Answer;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
  // The appointment form stays open for the next name; the title form goes.
  if (Mode == 1) FreeOrgWindow(OrgRankFormWindow, this);
  if (answer) answer(true, text);
}

void Tgk_OrgRankForm::CancelPress() {
  auto answer = std::move(Answer);
  FreeOrgWindow(OrgRankFormWindow, this);
  if (answer) answer(false, "");
}

void Tgk_OrgRankForm::Paint(Surface& target) {
  DrawBackground(target);
  DrawText(target, Left + 39, Top + 81, kRankWhite, 147, NameText);
  DrawText(target, Left + 226, Top + 81, kRankWhite, 87, SecondText);
}

void OpenOrgRankForm(uint8_t mode) {
  OrgRankFormWindow = std::make_unique<Tgk_OrgRankForm>();
  OrgRankFormWindow->SetMode(mode);
  // The callback holds only the mode and looks up OrgTable when it runs, so it stays valid after
  // the form is freed.
  OrgRankFormWindow->Open([mode](bool ok, const std::string& text) {
    if (OrgTable == nullptr) return;
    if (mode == 1)
      OrgTable->OnGiveTitle(ok, text);
    else
      OrgTable->OnAppointRank(ok, text);
  });
}

// ---- members online ------------------------------------------------------------------------

Tgk_OrgManOnLine::Tgk_OrgManOnLine() {
  SetBounds(230, 65, 469, 370);
  // The two pictures have unrelated names, so the key is chosen whole here; SetBackground could
  // only add a suffix.
  const char* key = IsSimplifiedChinese(0) ? "add025s" : "org031";
  PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic(key) : -1;
}

void Tgk_OrgManOnLine::Fill(const std::string& data) {
  Names.clear();
  Ranks.clear();
  Titles.clear();
  size_t at = 0;
  // The three lists grow together, so one index serves a member's name, rank and title. They are
  // extended only once a whole record has been read, and a cut one ends the reading.
  while (at < data.size()) {
    const std::string name = ShortString(data, at);
    if (at >= data.size()) break;
    const uint8_t rank = static_cast<uint8_t>(data[at++]);
    const std::string title = ShortString(data, at);
    if (at > data.size()) break;
    Names.push_back(name);
    Ranks.push_back(std::to_string(rank));
    Titles.push_back(title);
  }
  // Rounds up, so one name more than a full page gives a second page; an empty list gives 0 pages
  // and no arrows.
  PageCount = static_cast<int32_t>((Names.size() + PageRows - 1) / PageRows);
  Page = 0;
  PreviousShown = false;
  NextShown = Names.size() > PageRows;
  OpenModal();
}

void Tgk_OrgManOnLine::PreviousPress() {
  if (Page <= 0) return;
  --Page;
  NextShown = true;
  PreviousShown = Page > 0;
}

void Tgk_OrgManOnLine::NextPress() {
  if (Page + 1 >= PageCount) return;
  ++Page;
  PreviousShown = true;
  NextShown = Page + 1 < PageCount;
}

// Starts a private talk with the member in row j of the current page. A member missing from the
// roster, or the player's own row, does nothing and leaves the window open.
void Tgk_OrgManOnLine::RowPress(int32_t j) {
  if (j < 1 || j > static_cast<int32_t>(PageRows)) return;
  const size_t i = static_cast<size_t>(Page) * PageRows + static_cast<size_t>(j - 1);
  if (i >= Names.size() || PlayerRoster == nullptr) return;
  const Tgk_Player* p = PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(Names[i]));
  if (p == nullptr || p->Id == WinOwnId()) return;
  // The ship panel takes the target when it exists; the control bar is used only without it, and
  // only while visible.
  if (ShipPanel != nullptr)
    ShipPanel->SetTalkTarget(p->Id);
  else if (ControlBar != nullptr && ControlBar->Visible != 0)
    ControlBar->SetWhisperTarget(p->Id);
  ClosePress();
}

void Tgk_OrgManOnLine::ClosePress() { FreeOrgWindow(OrgOnlineWindow, this); }

void Tgk_OrgManOnLine::Paint(Surface& target) {
  DrawBackground(target);
  DrawText(target, Left + 125, Top + 85, 0xFFE0, 64, "姓名");
  DrawText(target, Left + 220, Top + 85, 0xFFE0, 64, "位阶");
  DrawText(target, Left + 315, Top + 85, 0xFFE0, 64, "封号");
  for (size_t j = 1; j <= PageRows; ++j) {
    const size_t i = static_cast<size_t>(Page) * PageRows + j - 1;
    if (i >= Names.size()) break;
    const int32_t y = Top + 85 + 20 * static_cast<int32_t>(j);
    DrawText(target, Left + 60, y, kRankWhite, 144, Names[i]);
    DrawText(target, Left + 236, y, kRankWhite, 16, Ranks[i]);
    DrawText(target, Left + 270, y, kRankWhite, 80, Titles[i]);
  }
}

// ---- expel ---------------------------------------------------------------------------------

TDov_ExpelGang::TDov_ExpelGang() {
  SetBounds(300, 200, 238, 200);
  SetBorderWidth(8);
  PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic("add003") : -1;
  ExpelListWanted = false;
}

void TDov_ExpelGang::Show() {
  NameText.clear();
  OpenModal();
}

// Expels by id when the player is in the roster and by name otherwise. The window closes after a
// request or for an empty name, and stays open after a refusal so that another name can be typed.
void TDov_ExpelGang::Expel() {
  const std::string name = Trim(NameText.substr(0, 16));
  if (name.empty()) {
    CancelPress();
    return;
  }
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(name)) : nullptr;
  if (p == nullptr) {
    // For someone not in the roster there is no id, so 0 goes out with the name, and the name is
    // first stored in the stage object.
    if (GameStage != nullptr) GameStage->OrgTargetName = name;
    if (GameSender != nullptr) GameSender->SendExpelOrgMember(0, name);
    CancelPress();
    return;
  }
  const int32_t ownOrg = OwnRole != nullptr ? OwnRole->GetOrganisationId() : 0;
  if (p->OrgId != ownOrg) {
    WinNotice("此人不是帮内人");
    return;
  }
  // A rank above 0 means the player holds a post, and only ordinary members can be expelled here.
  if (OrgTable != nullptr && OrgTable->RankOf(p->OrgId, p->Id) > 0) {
    WinNotice("此人不是帮众");
    return;
  }
  if (GameSender != nullptr) GameSender->SendExpelOrgMember(p->Id, std::string());
  CancelPress();
}

void TDov_ExpelGang::CancelPress() { FreeOrgWindow(ExpelWindow, this); }

void TDov_ExpelGang::ListPress() {
  ExpelListWanted = true;
  if (GameSender != nullptr) GameSender->SendOrgMemberQuery();
  CancelPress();
}

void TDov_ExpelGang::Paint(Surface& target) {
  DrawBackground(target);
  DrawText(target, Left + 20, Top + 20, 0x001F, 264, "请输入要开除的帮众名称");
  DrawText(target, Left + 30, Top + 45, 0xFFE0, 140, NameText);
  DrawText(target, 350, 350, kRankRed, 192, "列出所有帮众名单");
}

// An expel window that is already open is used again; Show clears the typed name, and OpenModal
// does not register it twice.
void OpenExpelWindow() {
  if (!ExpelWindow) ExpelWindow = std::make_unique<TDov_ExpelGang>();
  ExpelWindow->Show();
}

// Opens a window by its text name and returns whether the name was known. It is also true when the
// depot window was already there and nothing new was made.
bool OpenOrgWindowNamed(const std::string& name) {
  if (name == "TZEL_InquireDepotForm") {
    if (SeaDepotWindow == nullptr) {
      SeaDepotWindow = new TZEL_InquireDepotForm();
      if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(SeaDepotWindow);
    }
    return true;
  }
  if (name == "TDov_ExpelGang") {
    OpenExpelWindow();
    return true;
  }
  if (name == "Tgk_OrgRankForm:1" || name == "Tgk_OrgRankForm:2") {
    // The digit at the end of the name is the form's mode, 1 for titles and 2 for appointments.
    OpenOrgRankForm(name.back() == '1' ? 1 : 2);
    return true;
  }
  // The command bar's building of the headquarters: the request to build.
  if (name == "RequestHqBuildMode") {
    RequestHqBuildMode();
    return true;
  }
  return false;
}

// ---- presses --------------------------------------------------------------------------------

void Tgk_AskJoinOrgForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (Hit(*this, x, y, 229, 383, 59, 28)) return AcceptPress();
  if (Hit(*this, x, y, 330, 383, 59, 28)) return RefusePress();
  if (Hit(*this, x, y, 556, 286, 12, 12)) return PreviousRule();
  if (Hit(*this, x, y, 556, 320, 12, 12)) return NextRule();
}

void Tgk_ViewOrgRankForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (Hit(*this, x, y, 183, 426, 148, 28)) return RulesPress();
  if (Hit(*this, x, y, 353, 426, 148, 28)) return RanksPress();
  if (Hit(*this, x, y, 640, 28, 16, 16)) return ClosePress();
}

void Tgk_EditOrgRule::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (Hit(*this, x, y, 120, 169, 48, 20)) return OkPress();
  if (Hit(*this, x, y, 189, 169, 48, 20)) return CancelPress();
}

void Tgk_OrgRuleForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (Hit(*this, x, y, 183, 426, 148, 28)) return RanksPress();
  if (Hit(*this, x, y, 353, 426, 148, 28)) return EditPress();
  // The arrows respond under the same conditions under which Paint draws them, so a hidden arrow
  // takes no press.
  if (FirstRule != 1 && Hit(*this, x, y, 236, 390, 36, 20)) return PreviousPage();
  if (FirstRule != 11 && Hit(*this, x, y, 406, 390, 36, 20)) return NextPage();
  if (Hit(*this, x, y, 640, 28, 16, 16)) return ClosePress();
  for (int32_t r = 1; r <= 5; ++r)
    if (Hit(*this, x, y, 60, 67 + 50 * r, 48, 20)) return RowPress(r);
}

void Tgk_OrgRankForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  // The two modes have their buttons in different places; cancel lies 69 pixels to the right of OK
  // in both, at 186 or 206.
  const int32_t okLeft = Mode == 1 ? 117 : 137;
  if (Hit(*this, x, y, okLeft, 117, 48, 20)) return OkPress();
  if (Hit(*this, x, y, okLeft + 69, 117, 48, 20)) return CancelPress();
  if (Mode == 2 && Hit(*this, x, y, 320, 80, 16, 20) && Pop != nullptr) {
    Pop->Visible = 1;
    if (GameMenuHandler != nullptr) GameMenuHandler->SetPopup(Pop);
  }
}

void Tgk_OrgManOnLine::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (PreviousShown && Hit(*this, x, y, 200, 300, 36, 20)) return PreviousPress();
  if (NextShown && Hit(*this, x, y, 240, 300, 36, 20)) return NextPress();
  if (Hit(*this, x, y, 425, 28, 16, 16)) return ClosePress();
  for (int32_t j = 1; j <= static_cast<int32_t>(PageRows); ++j)
    if (Hit(*this, x, y, 60, 85 + 20 * j, 340, 16)) return RowPress(j);
}

void TDov_ExpelGang::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (Hit(*this, x, y, 30, 92, 48, 20)) return Expel();
  if (Hit(*this, x, y, 112, 92, 48, 20)) return CancelPress();
  // Compared with the screen position, not the window's, because Paint draws the list line at 350,
  // 350 in the same way; the two must change together.
  if (x >= 350 && x < 542 && y >= 350 && y < 362) return ListPress();
}
