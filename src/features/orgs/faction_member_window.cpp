// The status, members and duties of a player-made faction (message 191/7):
// mode 1 lets the master hand out the four duties (161/7), mode 2 shows the
// full status; a click on a listed name whispers to that player.
#include <algorithm>

#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/orgs/faction_windows_common.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/org_windows.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_stagectrl.h"
#include "ui/calendar_directions.h"
#include "ui/gk_editor.h"
#include "ui/mir_scrollbar.h"
#include "ui/mir_textinputform.h"
#include "ui/widget_pics.h"
#include "windows/gk_controlform.h"

namespace {

constexpr int32_t kHeadingMember = 0xFFE0;
constexpr int32_t kWhiteMember = 0xFFFF;
constexpr int32_t kHighlightMember = 0x07FF;

// Builds a bar 25 pixels wide at the given place. The caller sets the item count later, in
// SetData, once the number of lines is known.
TMir_ScrollBar* MakeBarMember(Tgk_Form* parent, int32_t x, int32_t y, int32_t height) {
  TMir_ScrollBar* bar = TMir_ScrollBar::Create(parent);
  bar->SetUpButtonPicture("scr001");
  bar->SetThumbPicture("scr002");
  bar->SetDownButtonPicture("scr003");
  bar->SetTrackPicture("vscrBG1");
  bar->SetBackgroundPicture("vscrBG1");
  bar->SetBounds(x, y, 25, height);
  return bar;
}

// Gives null when the faction table or the own role is not there yet. The callers test for null
// before they read or write Holders.
Tgk_Faction* OwnFactionMember() {
  if (FactionTable == nullptr || OwnRole == nullptr) return nullptr;
  return FactionTable->Find(OwnRole->GetFactionId());
}

// std::string::substr throws when the start lies past the end, so a start at or beyond the end
// gives an empty string instead. Asking for byte 12 of a 10-byte line gives "", and a line that
// ends inside the range gives what is left of it.
std::string BytesMember(const std::string& line, size_t from, size_t count) {
  return from < line.size() ? line.substr(from, count) : std::string();
}

}  // namespace

// A mode other than 1 becomes 2, so the rest of the class can treat "not 1" as the status view.
// Mode 1 has two lists, the duties and the members. Mode 2 puts both into one list and makes no
// DutyBar, which is why code shared by the modes must test that pointer.
TMir_MyFactionMember::TMir_MyFactionMember(uint8_t mode) : Mode(mode == 1 ? 1 : 2) {
  SetBounds(25, 80, 750, 408);
  if (Mode == 1) {
    DutyBar = MakeBarMember(this, 345, 162, 206);
    ListBar = MakeBarMember(this, 655, 162, 206);
  } else {
    ListBar = MakeBarMember(this, 655, 63, 358);
  }
}

// The getters read Status at fixed offsets and keep no copies. A name field takes one byte more
// than its longest text: the master's 16 bytes start at 4 and the founder's field at 4 + 17 = 21.
// SetData keeps Status at StatusSize bytes, so a short payload reads as zeros.
std::string TMir_MyFactionMember::MasterName() const { return faction_text::ShortString(Status, 4, 16); }
std::string TMir_MyFactionMember::FounderName() const { return faction_text::ShortString(Status, 21, 16); }
std::string TMir_MyFactionMember::FactionName() const { return faction_text::ShortString(Status, 40, 8); }
uint32_t TMir_MyFactionMember::Money() const { return LeValue(Status, 49, 4); }
uint32_t TMir_MyFactionMember::Expenses() const { return LeValue(Status, 53, 4); }
uint16_t TMir_MyFactionMember::MemberCount() const { return static_cast<uint16_t>(LeValue(Status, 65, 2)); }
uint8_t TMir_MyFactionMember::FreePoints() const { return static_cast<uint8_t>(LeValue(Status, 67, 1)); }
uint8_t TMir_MyFactionMember::SkillTotal() const { return static_cast<uint8_t>(LeValue(Status, 68, 1)); }
uint32_t TMir_MyFactionMember::SkillCount() const { return LeValue(Status, 69, 4); }
// Kinds run from 1 to 10 and take two bytes each from offset 73, so kind 3 is at 73 + 2 * 2 = 77.
// The cast to int16_t brings back the sign, since a feature can be negative. Other kinds give 0.
int16_t TMir_MyFactionMember::Feature(int32_t kind) const {
  if (kind < 1 || kind > 10) return 0;
  return static_cast<int16_t>(LeValue(Status, 73 + 2 * static_cast<size_t>(kind - 1), 2));
}
uint16_t TMir_MyFactionMember::RecallVotes() const { return static_cast<uint16_t>(LeValue(Status, 94, 2)); }
uint16_t TMir_MyFactionMember::MergeVotes() const { return static_cast<uint16_t>(LeValue(Status, 96, 2)); }

// The kind test must come before FeatureNames is indexed with kind - 1. Only zero and positive
// values need a sign added, because to_string writes the minus itself: 5 becomes "+5" and -3 stays
// "-3".
std::string TMir_MyFactionMember::FeatureLine(int32_t kind) const {
  if (kind < 1 || kind > 10) return std::string();
  const int16_t v = Feature(kind);
  return std::string(FeatureNames[kind - 1]) + (v >= 0 ? "+" : "") + std::to_string(v);
}

// Two slots share one duty: slots 4 and 5 both belong to duty 2, and the even one carries its
// name. The duty column is 12 bytes wide and the holder follows in the next 16. PressSlot,
// PressMemberLine, DutyHolderAnswer and Paint cut the line at byte 12, so these widths must change
// together.
std::string TMir_MyFactionMember::DutyLine(int32_t slot, const std::string& holder) const {
  const std::string column = slot % 2 == 0 ? faction_text::Pad(DutyNames[slot / 2], 12) : std::string(12, ' ');
  return column + faction_text::Pad(holder, 16);
}

// Takes the payload apart in order: the status block, eight holder names, a two-byte member count
// and the member entries. From these it builds the lines that Paint draws and the mouse methods
// read back. The window is shown last, when its lists and texts are ready.
void TMir_MyFactionMember::SetData(const std::string& payload) {
  // A payload that ends inside a part leaves that part and the ones after
  // it empty.
  Status = payload.size() >= StatusSize ? payload.substr(0, StatusSize) : std::string();
  // Fills a missing status block with zeros, so the getters can read their fixed offsets without
  // tests of their own.
  Status.resize(StatusSize, '\0');
  // The holder names are read as one part: unless all of them arrived, the eight are left empty.
  // Names lie 17 bytes apart.
  const bool holders = payload.size() >= StatusSize + HoldersSize;
  for (size_t s = 0; s < 8; ++s)
    HolderNames[s] = holders ? faction_text::ShortString(payload, StatusSize + 17 * s, 16) : std::string();
  Members.clear();
  if (payload.size() >= StatusSize + HoldersSize + 2) {
    const uint32_t n = LeValue(payload, StatusSize + HoldersSize, 2);
    for (size_t i = 0; i < n; ++i) {
      const size_t at = StatusSize + HoldersSize + 2 + EntrySize * i;
      // The count comes from the payload and may promise more entries than follow, so the loop
      // stops at the first entry that would reach past the end.
      if (at + EntrySize > payload.size()) break;
      Members.push_back({faction_text::ShortString(payload, at, 16), faction_text::ShortString(payload, at + 17, 8),
                         static_cast<uint8_t>(payload[at + 26])});
    }
  }
  std::vector<std::string> memberLines;
  for (const FactionMemberEntry& m : Members)
    memberLines.push_back(faction_text::Pad(m.Name, 16) + m.Title + (m.Formal != 1 ? "(见习生)" : ""));
  // DutyLines is filled in both modes. Mode 1 draws and edits it directly, while mode 2 copies it
  // into ListLines below.
  for (int32_t s = 0; s < 8; ++s) DutyLines[static_cast<size_t>(s)] = DutyLine(s, HolderNames[static_cast<size_t>(s)]);
  if (Mode == 1) {
    ListLines = std::move(memberLines);
    DutyBar->SetItemCount(8);
    // The payload brings the holders as names, but the duties are sent back as ids, so the ids
    // come from the faction table. Slots and DutyLines use the same index and have to describe the
    // same holder.
    if (const Tgk_Faction* f = OwnFactionMember())
      for (size_t s = 0; s < 8; ++s) Slots[s] = f->Holders[s];
  } else {
    // The single list of mode 2 has a fixed order: heading at 0, duty lines at 1 to 8, member
    // heading at 9, members from 10 on. PressMemberLine and Paint test these indexes, so a line
    // added here shifts them too.
    ListLines = {"    指令    负责人员"};
    ListLines.insert(ListLines.end(), DutyLines.begin(), DutyLines.end());
    ListLines.push_back(std::string(10, ' ') + "门派人员清单");
    ListLines.insert(ListLines.end(), memberLines.begin(), memberLines.end());
  }
  ListBar->SetItemCount(static_cast<int32_t>(ListLines.size()));
  PayDayText = GameDateText(LeValue(Status, 57, 4));
  if (Mode == 1) {
    // Mode 1 drops the date up to and including the year sign and keeps the rest. The sign's size
    // is added because it takes more than one byte. A text without the sign stays whole.
    const size_t year = PayDayText.find("年");
    if (year != std::string::npos) PayDayText.erase(0, year + std::string("年").size());
  }
  FoundedText = GameDateText(LeValue(Status, 61, 4));
  ShowModal();
}

// Drops unsent changes by reading the ids from the faction table again. DutyHolderAnswer writes to
// Slots and DutyLines alone, so the table still has the earlier holders. Without an own faction
// nothing changes.
void TMir_MyFactionMember::RevertDuties() {
  const Tgk_Faction* f = OwnFactionMember();
  if (f == nullptr) return;
  // The lines follow the ids, so OK never sends a holder the master does
  // not see.
  for (size_t s = 0; s < 8; ++s) {
    Slots[s] = f->Holders[s];
    const Tgk_Player* p = Slots[s] != 0 && PlayerRoster != nullptr ? PlayerRoster->GetById(Slots[s]) : nullptr;
    // An empty slot gives an empty name. A holder found in the roster shows the roster's name, and
    // one who is not there shows the name that came with the last payload.
    const std::string name = Slots[s] == 0 ? std::string() : p != nullptr ? p->GetName() : HolderNames[s];
    DutyLines[s] = DutyLine(static_cast<int32_t>(s), name);
  }
}

// Copies the eight ids into the own faction's record, so that RevertDuties and the next SetData
// start from them, then sends them in slot order, zeros for empty slots included. CloseWindow
// stands last because it gives up this window, and members must not be used after it.
void TMir_MyFactionMember::ConfirmDuties() {
  if (Tgk_Faction* f = OwnFactionMember())
    for (size_t s = 0; s < 8; ++s) f->Holders[s] = Slots[s];
  std::string data;
  for (int32_t id : Slots) data += Le32Bytes(id);
  if (GameSender != nullptr) GameSender->SendFactionCommand(7, data);
  FactionNotice("权责分配设定完成");
  CloseWindow();
}

// Finds the other slot of the selected duty: for slot 4 it is 5, for slot 5 it is 4. Without a
// valid selection there is no partner to compare, so the answer is false.
bool TMir_MyFactionMember::IsOtherHolder(int32_t id) const {
  if (Selected < 0 || Selected > 7) return false;
  const int32_t other = Selected % 2 == 0 ? Selected + 1 : Selected - 1;
  return Slots[static_cast<size_t>(other)] == id;
}

// Runs before the new id is stored, so a player who already fills three slots is refused a fourth.
bool TMir_MyFactionMember::HoldsThreeDuties(int32_t id) const {
  int32_t n = 0;
  for (int32_t s : Slots) n += s == id ? 1 : 0;
  return n >= 3;
}

// Member entries hold names but no ids, so each trainee is looked up in the roster by name and the
// ids are compared. Trainees whom the roster does not know are passed over.
bool TMir_MyFactionMember::IsTrainee(int32_t id) const {
  if (PlayerRoster == nullptr) return false;
  for (const FactionMemberEntry& m : Members) {
    if (m.Formal != 0) continue;
    const Tgk_Player* p = PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(m.Name));
    if (p != nullptr && p->Id == id) return true;
  }
  return false;
}

// Takes the prompt's answer for the slot in Selected. A blank name clears the slot, and another
// must pass four tests. The roster lookup comes first because the others need its id. A refused
// name leaves both line and id as they were, and an accepted one changes both together. Nothing is
// sent before ConfirmDuties.
void TMir_MyFactionMember::DutyHolderAnswer(bool ok, const std::string& name) {
  const int32_t s = Selected;
  if (ok && s >= 0 && s <= 7) {
    std::string& line = DutyLines[static_cast<size_t>(s)];
    // A copy of the duty column, so the line can be rebuilt with a new holder behind it.
    const std::string column = line.substr(0, 12);
    if (name.empty()) {
      line = column + std::string(16, ' ');
      Slots[static_cast<size_t>(s)] = 0;
    } else {
      const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(name)) : nullptr;
      if (p == nullptr)
        FactionNotice("此人不在线上");
      else if (IsOtherHolder(p->Id))
        FactionNotice("同一指令不能同一个人");
      else if (HoldsThreeDuties(p->Id))
        FactionNotice("一人最多只能有三项指令");
      else if (IsTrainee(p->Id))
        FactionNotice("不能设定见习生");
      else {
        line = column + name;
        Slots[static_cast<size_t>(s)] = p->Id;
      }
    }
  }
  // Runs after a cancelled or refused answer too, as this window has to become modal again once
  // the prompt is done.
  ModalAgain();
}

void TMir_MyFactionMember::PressSlot(int32_t slot) {
  if (Mode != 1 || slot < 0 || slot > 7) return;
  // Stored before the test for an open prompt, because DutyHolderAnswer reads Selected when the
  // answer arrives, not when the prompt opens.
  Selected = slot;
  if (LookupPrompt != nullptr) return;
  LookupPrompt = new TMir_TextInputForm(0);
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(LookupPrompt);
  for (const FactionMemberEntry& m : Members)
    if (m.Formal == 1) LookupPrompt->LookupList.push_back(m.Name);
  if (LookupPrompt->Pop != nullptr) LookupPrompt->Pop->SetItemCount(static_cast<int32_t>(LookupPrompt->LookupList.size()));
  // The callback captures nothing and goes through FactionMemberWindow, so an answer that comes
  // after the window has closed finds it empty and does nothing. Halving the slot gives the duty
  // for the question: slots 6 and 7 both ask about duty 3.
  LookupPrompt->AskText(std::string("请输入指令「") + DutyNames[slot / 2] + "」的负责人员(清除此栏位请输入空白)",
                        [](DialogContext, bool ok, const std::string& text) {
                          if (FactionMemberWindow) FactionMemberWindow->DutyHolderAnswer(ok, text);
                        },
                        this);
  // Starts the prompt with the present holder, read from the name column of the duty line.
  const std::string holder = StripNameSymbols(BytesMember(DutyLines[static_cast<size_t>(slot)], 12, 16));
  if (!holder.empty() && LookupPrompt != nullptr) LookupPrompt->Editor->SetText(holder);
}

// Whispering needs the player's id, which comes from the roster, so a name not found there brings
// a notice and the window stays open. On success the window closes, and a caller must return at
// once.
void TMir_MyFactionMember::WhisperTo(const std::string& rawName) {
  const std::string name = StripNameSymbols(rawName);
  const Tgk_Player* p = PlayerRoster != nullptr && !name.empty() ? PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(name)) : nullptr;
  if (p == nullptr) {
    FactionNotice("此人不在线上");
    return;
  }
  if (ControlBar != nullptr) ControlBar->SetWhisperTarget(p->Id);
  CloseWindow();
}

void TMir_MyFactionMember::PressMemberLine(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(ListLines.size())) return;
  const std::string& line = ListLines[static_cast<size_t>(index)];
  // In mode 1 the list has member lines alone, each starting with the name padded to 16 bytes.
  if (Mode == 1) return WhisperTo(BytesMember(line, 0, 16));
  if (index == 0 || index == 9) return;
  // Duty lines have the holder behind the 12-byte duty column, and member lines start with the
  // name. The two headings were turned away above.
  WhisperTo(index <= 8 ? BytesMember(line, 12, 16) : BytesMember(line, 0, 16));
}

// Frees the window only when the global pointer still holds this one, so another window stored
// there in the meantime is left alone.
void TMir_MyFactionMember::CloseWindow() {
  if (FactionMemberWindow.get() == this) ReleaseAndFree(FactionMemberWindow);
}

int32_t TMir_MyFactionMember::FirstShown(int list) const {
  const TMir_ScrollBar* bar = list == 0 ? DutyBar : ListBar;
  return bar != nullptr ? bar->Position : 0;
}

// Counts the rows to draw or test, so that a row plus FirstShown stays inside the list. With 8
// duties, a position of 3 and room for 10 rows it gives min(10, 5) = 5. The lower bound of 0
// covers a position past the end.
int32_t TMir_MyFactionMember::ShownCount(int list) const {
  const TMir_ScrollBar* bar = list == 0 ? DutyBar : ListBar;
  if (bar == nullptr) return 0;
  const int32_t total = list == 0 ? 8 : static_cast<int32_t>(ListLines.size());
  return std::max(0, std::min(bar->RowsShown, total - bar->Position));
}

// Each hit returns at once, because the method it calls may close the window and the loops must
// not go on reading it. The rectangles match the places used in Paint and have to move with them.
void TMir_MyFactionMember::MouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  if (Hit(x, y, 702, 25, 718, 41)) return CloseWindow();
  if (Mode == 1) {
    if (Hit(x, y, 628, 60, 684, 90)) return ConfirmDuties();
    if (Hit(x, y, 628, 100, 684, 130)) return RevertDuties();
    // A click beside the buttons drops the selection, and PressSlot sets it again for a duty row.
    // With -1 stored, DutyHolderAnswer changes nothing.
    Selected = -1;
    // Rows are 20 pixels apart. A click at y 235 falls in row 2, which starts at 190 + 40 = 230.
    // With the list scrolled by 3 it means slot 5.
    for (int32_t k = 0; k < ShownCount(0); ++k)
      if (Hit(x, y, 171, 190 + 20 * k, 299, 206 + 20 * k)) return PressSlot(k + FirstShown(0));
    for (int32_t k = 0; k < ShownCount(1); ++k)
      if (Hit(x, y, 390, 190 + 20 * k, 518, 206 + 20 * k)) return PressMemberLine(k + FirstShown(1));
    return;
  }
  for (int32_t k = 0; k < ShownCount(1); ++k)
    if (Hit(x, y, 390, 87 + 20 * k, 600, 103 + 20 * k)) return PressMemberLine(k + FirstShown(1));
}

void TMir_MyFactionMember::Paint(Surface& target) {
  DrawPicKey(target, "teach01", 0, 0);
  DrawButtonFace(target, "cls002", Left + 702, Top + 25, 16, 16);
  struct Field {
    const char* Label1;
    int32_t L1x, L1y, V1x, V1y;
    const char* Label2;
    int32_t L2x, L2y, V2x, V2y;
    std::string Value;
  };
  // One row for each value, with a label and places for both modes: the first set is for mode 1,
  // the second for mode 2. A null first label leaves the value out of mode 1.
  const Field fields[] = {
      {"门派名称", 77, 55, 165, 55, "门派名称_", 55, 68, 135, 68, FactionName()},
      {nullptr, 0, 0, 0, 0, "开山祖师_", 55, 86, 135, 86, FounderName()},
      {"门派掌门", 77, 80, 165, 80, "门派掌门_", 55, 105, 135, 105, MasterName()},
      {nullptr, 0, 0, 0, 0, "并派票数：", 224, 105, 304, 105, std::to_string(MergeVotes())},
      {"门派金钱", 77, 105, 165, 105, "门派金钱_", 55, 125, 135, 125, std::to_string(Money())},
      {"门派支出", 77, 130, 165, 130, "门派支出_", 224, 125, 304, 125, std::to_string(Expenses())},
      {"门派人数", 331, 130, 419, 130, "门派人数_", 55, 145, 135, 145, std::to_string(MemberCount())},
      {"罢免票数", 485, 130, 574, 130, "罢免票数_", 224, 145, 304, 145, std::to_string(RecallVotes())},
      {"门派付款日", 331, 55, 470, 55, "门派付款日_", 55, 165, 151, 165, PayDayText},
      {nullptr, 0, 0, 0, 0, "创派日期_", 55, 185, 151, 185, FoundedText},
      {"未分配门派点数", 331, 80, 470, 80, "未分配门派点数_", 55, 235, 183, 235, std::to_string(FreePoints())},
      {"技能值累计", 475, 105, 582, 105, "技能值累计_", 55, 255, 151, 255, std::to_string(SkillTotal())},
      {"技能次数", 331, 105, 419, 105, "技能次数_", 55, 275, 135, 275, std::to_string(SkillCount())},
  };
  for (const Field& f : fields) {
    if (Mode == 1) {
      if (f.Label1 == nullptr) continue;
      Text(target, f.L1x, f.L1y, f.Label1, kHeadingMember);
      Text(target, f.V1x, f.V1y, f.Value);
    } else {
      Text(target, f.L2x, f.L2y, f.Label2, kHeadingMember);
      Text(target, f.V2x, f.V2y, f.Value);
    }
  }
  // Without a menu handler the mouse counts as -1, -1, outside the rows, so no line is
  // highlighted.
  const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX : -1;
  const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY : -1;
  if (Mode == 1) {
    DrawPicKey(target, "Buy002", 628, 60);
    DrawPicKey(target, "Buy003", 628, 100);
    Text(target, 91, 164, "指令", kHeadingMember);
    Text(target, 203, 164, "负责人员", kHeadingMember);
    Text(target, 460, 164, "门派人员清单", kHeadingMember);
    for (int32_t k = 0; k < ShownCount(0); ++k) {
      const std::string& line = DutyLines[static_cast<size_t>(k + FirstShown(0))];
      const bool over = Hit(mx, my, 171, 190 + 20 * k, 299, 206 + 20 * k);
      Text(target, 75, 190 + 20 * k, BytesMember(line, 0, 12));
      Text(target, 171, 190 + 20 * k, BytesMember(line, 12, 16), over ? kHighlightMember : kWhiteMember);
    }
    for (int32_t k = 0; k < ShownCount(1); ++k) {
      const bool over = Hit(mx, my, 390, 190 + 20 * k, 518, 206 + 20 * k);
      Text(target, 390, 190 + 20 * k, ListLines[static_cast<size_t>(k + FirstShown(1))], over ? kHighlightMember : kWhiteMember);
    }
    return;
  }
  DrawPicKey(target, "amuse22", 40, 40);
  Text(target, 67, 45, "门派基本状况", kHeadingMember);
  Text(target, 67, 210, "门派特色", kHeadingMember);
  // Two columns of five: kind 7 goes to x 290 and y 263 + 20 * 1 = 283.
  for (int32_t k = 1; k <= 10; ++k)
    Text(target, k <= 5 ? 220 : 290, 263 + 20 * ((k - 1) % 5), FeatureLine(k));
  for (int32_t k = 0; k < ShownCount(1); ++k) {
    const int32_t index = k + FirstShown(1);
    // The headings at 0 and 9 do not light up, just as PressMemberLine ignores clicks on them.
    const bool over = index != 0 && index != 9 && Hit(mx, my, 390, 87 + 20 * k, 600, 103 + 20 * k);
    Text(target, 390, 87 + 20 * k, ListLines[static_cast<size_t>(index)],
         over ? kHighlightMember : index <= 8 ? kHeadingMember : kWhiteMember);
  }
}
