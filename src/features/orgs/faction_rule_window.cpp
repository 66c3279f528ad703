// The rules and punishments of a player-made faction (message 191/6): shown
// to every member, edited by the master, who sends changed rules (161/2),
// rows in force (161/3) and withdrawn rows (161/4).
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "chars/gk_role.h"
#include "features/orgs/faction_windows_common.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/org_windows.h"
#include "requests/gk_msgsender.h"
#include "res/text_gate.h"
#include "text/character_form.h"
#include "ui/gk_editor.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "platform/surface.h"

namespace {

constexpr int32_t kLabelRule = 0xFFE0;
constexpr int32_t kWhiteRule = 0xFFFF;
// The kind list stands on cwugon6, the own-art creation's category list,
// whose rows are blue on a pale sheet: its lines are dark too.
constexpr int32_t kKindListRule = 0x0841;
const char* const kRowLabelsRule[5] = {"PK 值", "同门相残", "不准吃荤", "杀气", "善恶值"};

struct EditorPlaceRule {
  int32_t Row, FromX, ToX, Y, Width, MaxLength;
  uint8_t Digits;
};
// Only rows 1, 4 and 5 have a range. The lengths fit the limits in ValidatePunishments: 250 needs
// three characters, 1000000 seven and -1000 five. Row 5 differs in its input kind because its
// values may carry a minus sign.
constexpr EditorPlaceRule kEditorsRule[3] = {{1, 216, 281, 150, 30, 3, 1}, {4, 216, 313, 300, 70, 7, 1}, {5, 216, 295, 350, 48, 5, 0}};

// Blank text counts as 0, and reading stops at the first character that is not part of the number,
// so "12a" gives 12. Values beyond 32 bits are held at the nearest limit: "99999999999" gives
// 2147483647.
int32_t DecimalOfRule(const std::string& text) {
  const std::string t = faction_text::Trim(text);
  if (t.empty()) return 0;
  const long long v = std::strtoll(t.c_str(), nullptr, 10);
  return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}

// Length of the number and dot that RebuildRuleLines puts before a rule: "7." takes 2 bytes, "12."
// takes 3.
int32_t NumberPrefixRule(size_t n) { return n <= 9 ? 2 : 3; }

}  // namespace

// ---- kind pop ------------------------------------------------------------------------------

TMir_PunishPop::TMir_PunishPop(TMir_FactionRule& owner) : owner_(owner) {
  // Starts hidden. OpenKindList shows it beside the row whose punishment is being chosen.
  SetBounds(0, 0, 129, 118);
  SetVisible(false);
}

void TMir_PunishPop::MouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  const int32_t rx = x - Left, ry = y - Top;
  if (rx < 4 || rx > 132 || ry < 5) return;
  const int32_t line = (ry - 5) / 20 + 1;
  if (ry > 21 + 20 * (line - 1) || line < 1 || line > static_cast<int32_t>(owner_.KindList.size())) return;
  // The list is hidden and given up as popup before AskMinutes opens the next prompt.
  SetVisible(false);
  if (GameMenuHandler != nullptr && GameMenuHandler->Popup == this) GameMenuHandler->SetPopup(nullptr);
  owner_.AskMinutes(line);
}

void TMir_PunishPop::Paint(Surface& target) {
  const int32_t id = WidgetPicIndex("cwugon6");
  // A missing picture leaves out just the background, and the lines are still drawn. They stand at
  // 5 + 20 * i, the same step that MouseDown counts with.
  if (id >= 0 && WidgetPics != nullptr) WidgetPics->DrawPicRect(id, target, Left, Top, Rect{5, 0, 134, 118}, true);
  for (size_t i = 0; i < owner_.KindList.size(); ++i)
    DrawWidgetText(target, {0, Left + 5, Top + 5 + 20 * static_cast<int32_t>(i), 0, kKindListRule, 0, 120, 20,
                            owner_.KindList[i], true});
}

// ---- the window ----------------------------------------------------------------------------

TMir_FactionRule::TMir_FactionRule(uint8_t mode) : Mode(mode == 1 ? 1 : 2) {
  SetBounds(65, 37, 692, 500);
  // Makes a pair of editors for each row that has a range. They are made in mode 2 as well,
  // without input, because their text is where the range values are kept. They stay hidden until
  // Paint decides.
  for (const EditorPlaceRule& p : kEditorsRule)
    for (int which = 0; which < 2; ++which) {
      auto* e = new Tgk_Editor(this);
      e->SetBounds(which == 0 ? p.FromX : p.ToX, p.Y, p.Width, 16);
      e->SetInputKind(p.Digits);
      e->SetMaxLength(p.MaxLength);
      e->InputEnabled = Mode == 1 ? 1 : 0;
      e->SetVisible(false);
      RangeEditors[static_cast<size_t>(p.Row)][static_cast<size_t>(which)] = e;
    }
  if (Mode == 1) {
    // The list of kinds is needed for editing alone, so mode 2 has none. The menu handler keeps a
    // pointer to it, which the destructor has to take back.
    KindPop = new TMir_PunishPop(*this);
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(KindPop);
  }
}

// The handler must let go of the list before it is deleted, both as open popup and as form, or it
// would keep a dangling pointer. The rule editor belongs to this window too and is released before
// its delete.
TMir_FactionRule::~TMir_FactionRule() {
  if (KindPop != nullptr) {
    if (GameMenuHandler != nullptr) {
      if (GameMenuHandler->Popup == KindPop) GameMenuHandler->SetPopup(nullptr);
      GameMenuHandler->RemoveForm(KindPop);
    }
    delete KindPop;
  }
  if (RuleEditor != nullptr) {
    RuleEditor->Release();
    delete RuleEditor;
  }
}

// Rules are numbered from 1 and lie RuleField bytes apart, each with up to 100 bytes of text. This
// is the text as received, without edits, and BuildRuleChanges compares against it.
std::string TMir_FactionRule::ReceivedRule(int32_t n) const {
  if (n < 1 || n > 15) return std::string();
  return faction_text::ShortString(Received, RuleField * static_cast<size_t>(n - 1), 100);
}

// A row takes 11 bytes: the tick, two four-byte range values, the kind and the minutes. The casts
// to int32_t keep negative limits, so 0xFFFFFC18 becomes -1000. A row outside 1 to 5 gives the
// default row.
FactionPunishmentRow TMir_FactionRule::ReceivedRow(int32_t r) const {
  FactionPunishmentRow row;
  if (r < 1 || r > 5) return row;
  const size_t at = RowsAt + RowSize * static_cast<size_t>(r - 1);
  row.Ticked = static_cast<uint8_t>(LeValue(Received, at, 1));
  row.From = static_cast<int32_t>(LeValue(Received, at + 1, 4));
  row.To = static_cast<int32_t>(LeValue(Received, at + 5, 4));
  row.Kind = static_cast<uint8_t>(LeValue(Received, at + 9, 1));
  row.Minutes = static_cast<uint8_t>(LeValue(Received, at + 10, 1));
  return row;
}

// The first cut line goes to line1, and whatever remains is joined into line2, so long text is not
// lost here. CutLines has to give at least one line, also for empty text, because front() is taken
// without a test.
void TMir_FactionRule::SplitRuleLines(const std::string& text, std::string& line1, std::string& line2) {
  const auto lines = faction_text::CutLines(text, 49, 49);
  line1 = lines.front();
  line2.clear();
  for (size_t i = 1; i < lines.size(); ++i) line2 += lines[i];
}

// Puts the number in front after the cut, so it does not count towards the first line's length.
// RuleEdited cuts text that already has its number, so the break may fall elsewhere.
// BuildRuleChanges joins both lines again, which makes the place of the break unimportant.
void TMir_FactionRule::RebuildRuleLines() {
  for (int32_t n = 1; n <= 15; ++n) {
    auto& l = Lines[static_cast<size_t>(n)];
    SplitRuleLines(ReceivedRule(n), l[0], l[1]);
    l[0] = std::to_string(n) + "." + l[0];
  }
}

void TMir_FactionRule::RestorePunishments() {
  for (int32_t r = 1; r <= 5; ++r) {
    const FactionPunishmentRow row = ReceivedRow(r);
    // The range stays 0 in Rows because the editors hold it. RangeText is the way to read the
    // present values, not From and To.
    Rows[static_cast<size_t>(r)] = {row.Ticked, 0, 0, row.Kind, row.Minutes};
    if (RangeEditors[static_cast<size_t>(r)][0] != nullptr) {
      SetRangeText(r, 0, std::to_string(row.From));
      SetRangeText(r, 1, std::to_string(row.To));
    }
  }
}

// Keeps the payload in Received, the copy that Cancel goes back to and BuildRuleChanges compares
// with. From it the rule lines, the rows and the editors are filled before the window is shown.
void TMir_FactionRule::SetData(const std::string& payload) {
  // Received has BlockSize bytes whatever arrives: a short payload leaves zeros behind it and a
  // long one is cut, so the fixed offsets stay inside.
  Received.assign(BlockSize, '\0');
  Received.replace(0, std::min(payload.size(), BlockSize), payload.substr(0, BlockSize));
  RebuildRuleLines();
  RestorePunishments();
  const int32_t own = OwnRole != nullptr ? OwnRole->GetFactionId() : 0;
  FactionName = FactionTable != nullptr ? FactionTable->NameOf(own) : std::string();
  // Centres the name in a field 144 pixels wide starting at x 277, at 8 pixels a byte. A name of 8
  // bytes starts at (144 - 64) / 2 + 277 = 317.
  NameLeft = (144 - 8 * static_cast<int32_t>(FactionName.size())) / 2 + 277;
  // The entries are kinds 2 and 3, in this order. AskMinutes and KindLine turn a position into a
  // kind and back, so a change here must reach both.
  KindList = {"2.无法学习武功", "3.无法使用门频"};
  ShowModal();
}

// Gives "0" for rows 2 and 3, which have no editors, and for indexes out of range.
std::string TMir_FactionRule::RangeText(int32_t row, int which) const {
  if (row < 1 || row > 5 || which < 0 || which > 1) return "0";
  const Tgk_Editor* e = RangeEditors[static_cast<size_t>(row)][static_cast<size_t>(which)];
  return e != nullptr ? e->Text : "0";
}

void TMir_FactionRule::SetRangeText(int32_t row, int which, const std::string& text) {
  if (row < 1 || row > 5 || which < 0 || which > 1) return;
  Tgk_Editor* e = RangeEditors[static_cast<size_t>(row)][static_cast<size_t>(which)];
  if (e != nullptr) e->SetText(text);
}

// Indexes RangeEditors without a range test, so the caller must pass a row from 1 to 5 and 0 or 1
// for the side.
void TMir_FactionRule::Focus(int32_t row, int which) {
  Tgk_Editor* e = RangeEditors[static_cast<size_t>(row)][static_cast<size_t>(which)];
  if (e != nullptr && GameMenuHandler != nullptr) GameMenuHandler->SetFocus(e);
}

// The two flags exclude each other here and in ShowPunishPage, and Confirm and Cancel use them to
// tell which page they act on. Switching pages keeps edits that were not sent.
void TMir_FactionRule::ShowRulesPage() {
  RulesEdit = 1;
  PunishShown = 0;
}

void TMir_FactionRule::ShowPunishPage() {
  PunishShown = 1;
  RulesEdit = 0;
}

// Goes through rules 1 to 5, 6 to 10 and 11 to 15. In mode 2 the punishments follow as a fourth
// page, while mode 1 reaches them through their own button.
void TMir_FactionRule::NextPage() {
  if (PunishShown) return;
  if (FirstRule == 1) {
    FirstRule = 6, LastRule = 10;
  } else if (FirstRule == 6) {
    FirstRule = 11, LastRule = 15;
  } else if (Mode == 2) {
    PunishShown = 1;
  }
}

void TMir_FactionRule::PreviousPage() {
  if (PunishShown) {
    // FirstRule is still 11 from before the punishments were opened, so going back shows the last
    // page of rules.
    if (Mode == 2) PunishShown = 0;
    return;
  }
  if (FirstRule == 11)
    FirstRule = 6, LastRule = 10;
  else
    FirstRule = 1, LastRule = 5;
}

// MouseDown and Paint both ask this and NextShown, so an arrow that is not drawn cannot be
// clicked.
bool TMir_FactionRule::PreviousShown() const {
  if (PunishShown) return Mode == 2;
  return FirstRule != 1;
}

bool TMir_FactionRule::NextShown() const {
  if (PunishShown) return false;
  // In mode 2 the arrow stays on the last rule page, because the punishments come after it.
  return Mode == 2 || LastRule != 15;
}

// This window gives up the modal state before the editor opens, and RuleEdited takes it back. The
// editor is made at the first use and kept for later ones.
void TMir_FactionRule::EditRule(int32_t n) {
  if (Mode != 1 || !RulesEdit || n < 1 || n > 15) return;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
  if (RuleEditor == nullptr) RuleEditor = new Tgk_EditOrgRule(1);
  const auto& l = Lines[static_cast<size_t>(n)];
  // The text is handed over with its number in front, which RuleEdited needs to find the rule
  // again. The callback goes through FactionRuleWindow, so an answer after closing does nothing.
  RuleEditor->Open(faction_text::Trim(l[0]) + faction_text::Trim(l[1]), [](bool ok, const std::string& text) {
    if (FactionRuleWindow) FactionRuleWindow->RuleEdited(ok, text);
  });
}

void TMir_FactionRule::RuleEdited(bool ok, const std::string& text) {
  if (ok) {
    const size_t dot = text.find('.');
    // The number before the first dot picks the rule, so "12.text" changes rule 12. Without a dot,
    // or with a number outside 1 to 15, no rule is changed.
    const int32_t n = dot == std::string::npos ? 0 : std::atoi(text.substr(0, dot).c_str());
    if (n >= 1 && n <= 15) {
      auto& l = Lines[static_cast<size_t>(n)];
      // Unchanged text is not split again, which keeps the line break where it was.
      if (faction_text::Trim(l[0]) + faction_text::Trim(l[1]) != text) SplitRuleLines(text, l[0], l[1]);
    }
  }
  // The rule window takes the modal state back from its editor.
  ModalAgain();
}

// A punishment can be picked for a ticked row only. EditedRow remembers the row until
// MinutesAnswer, since the list and the prompt in between know nothing of it.
void TMir_FactionRule::OpenKindList(int32_t row) {
  if (row < 1 || row > 5) return;
  if (!Rows[static_cast<size_t>(row)].Ticked) {
    FactionNotice("请先勾选此处罚");
    return;
  }
  EditedRow = row;
  if (KindPop != nullptr) Tgk_PopForm::PopupAt(KindPop, Left + 417, Top + 168 + 50 * (row - 1));
}

void TMir_FactionRule::AskMinutes(int32_t line) {
  if (line < 1 || line > static_cast<int32_t>(KindList.size())) return;
  PickedKind = line == 1 ? 2 : 3;
  const std::string& entry = KindList[static_cast<size_t>(line - 1)];
  // The question uses the entry without its number: from "2.无法学习武功" the part behind the dot.
  const size_t dot = entry.find('.');
  const std::string name = dot == std::string::npos ? entry : entry.substr(dot + 1);
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskNumber(
      "请输入处罚" + name + "(最长120分钟)", 0,
      [](DialogContext, bool ok, int32_t minutes) {
        if (FactionRuleWindow) FactionRuleWindow->MinutesAnswer(ok, minutes);
      },
      this);
}

// Accepts 1 to 120 minutes, which fits the one byte it is sent in. With another answer the row
// keeps its old kind and minutes, and the window becomes modal again either way.
void TMir_FactionRule::MinutesAnswer(bool ok, int32_t minutes) {
  if (ok && minutes >= 1 && minutes <= 120 && EditedRow >= 1 && EditedRow <= 5) {
    Rows[static_cast<size_t>(EditedRow)].Kind = PickedKind;
    Rows[static_cast<size_t>(EditedRow)].Minutes = static_cast<uint8_t>(minutes);
  }
  ModalAgain();
}

void TMir_FactionRule::ToggleRow(int32_t row) {
  if (Mode != 1 || !PunishShown || row < 1 || row > 5) return;
  FactionPunishmentRow& r = Rows[static_cast<size_t>(row)];
  r.Ticked = r.Ticked ? 0 : 1;
  // Ticking a row sets nothing else, so a kind must still be chosen before ValidatePunishments
  // lets it through. Unticking clears the kind, the minutes and the range.
  if (r.Ticked) return;
  r.Kind = 0;
  r.Minutes = 0;
  if (RangeEditors[static_cast<size_t>(row)][0] != nullptr) {
    SetRangeText(row, 0, "0");
    SetRangeText(row, 1, "0");
  }
}

// Packs the rules that differ from the received ones: a number byte, a length byte and the text.
// Rule 3 changed to "abc" gives the bytes 3, 3, a, b, c, and a rule that was emptied gives length
// 0. Without changes the result is empty and Confirm sends nothing.
std::string TMir_FactionRule::BuildRuleChanges() const {
  std::string out;
  for (size_t n = 1; n <= 15; ++n) {
    const auto& l = Lines[n];
    const size_t prefix = static_cast<size_t>(NumberPrefixRule(n));
    // Takes off the number added for display and joins both lines, to get the form ReceivedRule
    // gives.
    std::string text = (l[0].size() > prefix ? l[0].substr(prefix) : std::string()) + l[1];
    // The cut to 100 bytes matches the longest text ReceivedRule returns and keeps the length
    // within its one byte.
    text = text.substr(0, 100);
    if (text == ReceivedRule(static_cast<int32_t>(n))) continue;
    out += static_cast<char>(n);
    out += static_cast<char>(text.size());
    out += text;
  }
  return out;
}

bool TMir_FactionRule::IsDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Checks ticked rows alone and stops at the first problem, with a notice and, for a range, the
// focus on its editor. Confirm sends nothing when this gives false.
bool TMir_FactionRule::ValidatePunishments() {
  const auto ticked = [this](int32_t r) { return Rows[static_cast<size_t>(r)].Ticked != 0; };
  const auto fail = [this](const char* text, int32_t row, int which) {
    FactionNotice(text);
    Focus(row, which);
    return false;
  };
  if (ticked(5))
    for (int which = 0; which < 2; ++which) {
      const std::string t = faction_text::Trim(RangeText(5, which));
      // Takes the minus off before the digit test: "-1000" is tested as "1000", and a lone "-"
      // leaves nothing and fails. Blank text fails here too, so the blank test further down
      // concerns rows 1 and 4.
      const std::string digits = !t.empty() && t[0] == '-' ? t.substr(1, 4) : t;
      if (!IsDigits(digits)) return fail("善恶数值不对", 5, which);
    }
  // Only the right value is held to the limit. The left one must be smaller than the right, as
  // tested below, so it stays under the limit as well.
  if (ticked(1) && !faction_text::Trim(RangeText(1, 1)).empty() && DecimalOfRule(RangeText(1, 1)) > 250)
    return fail("PK值不能大于250", 1, 1);
  if (ticked(4) && !faction_text::Trim(RangeText(4, 1)).empty() && DecimalOfRule(RangeText(4, 1)) > 1000000)
    return fail("杀气数值不能大于1百万", 4, 1);
  if (ticked(5))
    for (int which = 0; which < 2; ++which) {
      const int32_t v = DecimalOfRule(RangeText(5, which));
      if (v < -1000 || v > 1000) return fail("善恶值范围在-1000与1000之间", 5, which);
    }
  for (int32_t r : {1, 4, 5}) {
    if (!ticked(r)) continue;
    if (faction_text::Trim(RangeText(r, 0)).empty()) return fail("处罚范围不能空白", r, 0);
    if (faction_text::Trim(RangeText(r, 1)).empty()) return fail("处罚范围不能空白", r, 1);
    // Equal values are refused too: a range from 10 to 10 does not pass.
    if (DecimalOfRule(RangeText(r, 0)) >= DecimalOfRule(RangeText(r, 1)))
      return fail("左边的范围数值不能大于或等于右边数值", r, 0);
  }
  // Kind 0 means that none was chosen. Rows 2 and 3 have no range, so this is the one thing asked
  // of them.
  for (int32_t r = 1; r <= 5; ++r)
    if (ticked(r) && Rows[static_cast<size_t>(r)].Kind == 0) {
      FactionNotice("请选择处罚的项目");
      return false;
    }
  return true;
}

void TMir_FactionRule::Confirm() {
  if (Mode != 1) return;
  if (RulesEdit) {
    const std::string changes = BuildRuleChanges();
    if (!changes.empty()) {
      // Every changed rule text passes the text gate before anything goes.
      for (size_t at = 0; at + 2 <= changes.size();) {
        const size_t n = static_cast<uint8_t>(changes[at + 1]);
        if (!PassesTextGate(changes.substr(at + 2, n))) {
          FactionNotice("门规含有不当文字");
          return;
        }
        at += 2 + n;
      }
      if (GameSender != nullptr) GameSender->SendFactionCommand(2, changes);
      FactionNotice("修定成功");
    }
  }
  if (PunishShown) {
    // Checked before the loop, because withdrawn rows are sent from inside it one by one.
    if (!ValidatePunishments()) return;
    std::string inForce;
    for (int32_t r = 1; r <= 5; ++r) {
      const FactionPunishmentRow& row = Rows[static_cast<size_t>(r)];
      if (!row.Ticked) {
        // An unticked row goes out at once in a message of its own that holds just the row number.
        // Ticked rows are gathered and sent together after the loop.
        if (GameSender != nullptr) GameSender->SendFactionCommand(4, std::string(1, static_cast<char>(r)));
        continue;
      }
      const bool ranged = RangeEditors[static_cast<size_t>(r)][0] != nullptr;
      // Each row adds 12 bytes: number, tick, two four-byte range values, kind and minutes. Row 1
      // from 10 to 50 with kind 2 and 30 minutes sends 1, 1, 10, 50, 2, 30 in these widths. Rows
      // without editors send 0 for both limits.
      inForce += static_cast<char>(r);
      inForce += static_cast<char>(row.Ticked);
      inForce += Le32Bytes(ranged ? DecimalOfRule(RangeText(r, 0)) : 0);
      inForce += Le32Bytes(ranged ? DecimalOfRule(RangeText(r, 1)) : 0);
      inForce += static_cast<char>(row.Kind);
      inForce += static_cast<char>(row.Minutes);
    }
    if (!inForce.empty()) {
      if (GameSender != nullptr) GameSender->SendFactionCommand(3, inForce);
      FactionNotice("设定处罚成功");
    }
  }
}

// Restores just the page being edited, from Received. Changes on the other page stay.
void TMir_FactionRule::Cancel() {
  if (Mode != 1) return;
  if (PunishShown) RestorePunishments();
  if (RulesEdit) RebuildRuleLines();
}

void TMir_FactionRule::CloseWindow() {
  if (FactionRuleWindow.get() == this) ReleaseAndFree(FactionRuleWindow);
}

// Kind 1 has its text here and not in KindList, so it can be shown when it arrives but not picked.
// Kinds 2 and 3 are entries 0 and 1 of the list. Other kinds give an empty line.
std::string TMir_FactionRule::KindLine(uint8_t kind) const {
  if (kind == 1) return "1.关监狱";
  if (kind >= 2 && kind <= 3 && static_cast<size_t>(kind - 2) < KindList.size()) return KindList[kind - 2u];
  return std::string();
}

void TMir_FactionRule::MouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  if (Hit(x, y, 648, 36, 664, 52)) return CloseWindow();
  if (PreviousShown() && Hit(x, y, 191, 398, 227, 418)) return PreviousPage();
  if (NextShown() && Hit(x, y, 474, 398, 510, 418)) return NextPage();
  // Members in mode 2 can close the window and turn pages, and nothing below is open to them.
  if (Mode != 1) return;
  if (Hit(x, y, 191, 433, 339, 461)) return ShowRulesPage();
  if (Hit(x, y, 362, 433, 510, 461)) return ShowPunishPage();
  if (Hit(x, y, 290, 398, 338, 418)) return Confirm();
  if (Hit(x, y, 362, 398, 410, 418)) return Cancel();
  if (RulesEdit && !PunishShown)
    for (int32_t k = 0; k < 5; ++k)
      if (Hit(x, y, 68, 125 + 50 * k, 116, 145 + 50 * k)) return EditRule(FirstRule + k);
  if (PunishShown)
    for (int32_t r = 1; r <= 5; ++r) {
      const int32_t top = 150 + 50 * (r - 1);
      if (Hit(x, y, 90, top, 106, top + 16)) return ToggleRow(r);
      if (Hit(x, y, 545, top - 2, 562, top + 18)) return OpenKindList(r);
    }
}

void TMir_FactionRule::Paint(Surface& target) {
  const bool simplified = IsSimplifiedChinese(0);
  DrawPicKey(target, simplified ? "org001s" : "org001", 0, 0);
  DrawPicKey(target, simplified ? "myteam04" : "myteam03", 289, 76);
  DrawPicKey(target, "myteam05", 190, 432);
  Text(target, NameLeft - 0, 48, FactionName, kWhiteRule, 144);
  if (PreviousShown()) DrawPicKey(target, "arr201", 191, 398);
  if (NextShown()) DrawPicKey(target, "arr202", 474, 398);
  DrawButtonFace(target, "cls002", Left + 648, Top + 36, 16, 16);
  if (Mode == 1) {
    DrawPicKey(target, simplified ? "myteam02" : "myteam01", 191, 433);
    DrawPicKey(target, simplified ? "myteam10" : "myteam09", 362, 433);
    DrawButtonFace(target, "yes001", Left + 290, Top + 398, 48, 20);
    DrawButtonFace(target, "yes002", Left + 362, Top + 398, 48, 20);
  }
  // The page can change between two paints, so the editors' visibility is set anew here: shown on
  // the punishment page in mode 1, hidden otherwise.
  for (const EditorPlaceRule& p : kEditorsRule)
    for (Tgk_Editor* e : RangeEditors[static_cast<size_t>(p.Row)]) e->SetVisible(Mode == 1 && PunishShown);
  if (!PunishShown) {
    for (int32_t k = 0; k < 5; ++k) {
      const size_t n = static_cast<size_t>(FirstRule + k);
      if (n > 15) break;
      if (Mode == 1 && RulesEdit)
        DrawPicKey(target, ReceivedRule(static_cast<int32_t>(n)).empty() && Lines[n][1].empty() ? "org015" : "org014", 68,
                   125 + 50 * k);
      Text(target, 135, 128 + 50 * k, Lines[n][0]);
      // The second line is indented by as many spaces as the number and dot take, so both lines of
      // text start at the same place.
      if (!Lines[n][1].empty()) Text(target, 135, 153 + 50 * k, std::string(n <= 9 ? 2 : 3, ' ') + Lines[n][1]);
    }
    return;
  }
  Text(target, 210, 120, "处罚范围", kLabelRule);
  Text(target, 410, 120, "处罚项目", kLabelRule);
  Text(target, 575, 120, "处罚时间", kLabelRule);
  for (int32_t r = 1; r <= 5; ++r) {
    const int32_t y = 150 + 50 * (r - 1);
    const FactionPunishmentRow& row = Rows[static_cast<size_t>(r)];
    DrawPicKey(target, row.Ticked ? "ash010" : "ash009", 90, y);
    Text(target, 115, y, kRowLabelsRule[r - 1]);
    Text(target, 420, y + 1, KindLine(row.Kind));
    if (row.Minutes != 0) Text(target, 580, y + 1, std::to_string(row.Minutes) + "分");
    if (Mode == 1) DrawPicKey(target, "ivt005", 545, 148 + 50 * (r - 1));
  }
  if (Mode == 2) {
    // In mode 2 the editors are hidden, so their texts are drawn in their place. The entries come
    // in pairs, left value then right, which is why i % 2 picks the side.
    static const int32_t kAt[6][3] = {{1, 217, 150}, {1, 282, 150}, {4, 217, 300}, {4, 314, 300}, {5, 217, 350}, {5, 296, 350}};
    for (int i = 0; i < 6; ++i) Text(target, kAt[i][1], kAt[i][2], RangeText(kAt[i][0], i % 2));
  }
}
