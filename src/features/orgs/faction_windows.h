// The windows of the player-made factions: the rules and punishments, the
// status with members and duties, the feature points, the notes with their
// editor, the faction command window and the explanation pages. Each is a
// singleton held by its global (org_windows.h); null while closed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class Surface;
class Tgk_Editor;
class Tgk_EditOrgRule;
class TMir_ScrollBar;
class TMir_Memo;
class Tgk_MenuHandler;

// Pieces the faction windows share.
namespace faction_text {
// The text cut into lines: a text of at most `whole` bytes is one line;
// otherwise lines take whole characters while fewer than `take` bytes are
// taken (so `take` or `take` + 1 bytes) as long as the rest is longer than
// `take` bytes, and the last line takes the rest.
std::vector<std::string> CutLines(const std::string& text, size_t whole, size_t take);
// The text without leading and trailing spaces.
std::string Trim(const std::string& text);
// The text padded with spaces (or cut) to n bytes.
std::string Pad(const std::string& text, size_t n);
// A short string at the offset (length byte, then at most max bytes of a
// field of max + 1); empty past the end.
std::string ShortString(const std::string& data, size_t at, size_t max);
}  // namespace faction_text

// The base of the faction windows: registered with the window manager while
// open, focused and modal.
class FactionWindowBase : public Tgk_Form {
 public:
  void Render(Tgk_MenuHandler& h) override { RenderSelfAndChildren(h); }
  // Registers (when not yet), shows, focuses and makes it modal.
  void ShowModal();
  // Makes it the modal window again (after a prompt or editor closed).
  void ModalAgain();
  // Modal off and out of the window manager.
  void Release();

 protected:
  bool Hit(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) const;
  void DrawPicKey(Surface& target, const std::string& key, int32_t x, int32_t y) const;
  void DrawPicPart(Surface& target, const std::string& key, int32_t x, int32_t y, int32_t l, int32_t t, int32_t r,
                   int32_t b) const;
  void Text(Surface& target, int32_t x, int32_t y, const std::string& text, int32_t colour = 0xFFFF,
            int32_t width = 600) const;
};

// ---- rules and punishments ---------------------------------------------------------------

// One punishment row as received and sent (11 bytes on the wire).
struct FactionPunishmentRow {
  uint8_t Ticked = 0;
  int32_t From = 0;
  int32_t To = 0;
  uint8_t Kind = 0;
  uint8_t Minutes = 0;
};

class TMir_FactionRule;

// The kind list of the rule window: "2.无法学习武功" and "3.无法使用门频".
class TMir_PunishPop : public Tgk_PopForm {
 public:
  explicit TMir_PunishPop(TMir_FactionRule& owner);
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override { RenderSelfAndChildren(h); }

 private:
  TMir_FactionRule& owner_;
};

class TMir_FactionRule : public FactionWindowBase {
 public:
  static constexpr size_t BlockSize = 1570;
  static constexpr size_t RuleField = 101;
  static constexpr size_t RowsAt = 1515;
  static constexpr size_t RowSize = 11;
  // Mode 1 the master (editable), 2 a member (view only).
  explicit TMir_FactionRule(uint8_t mode);
  ~TMir_FactionRule() override;
  uint8_t Mode = 2;
  std::string Received;
  // Display lines of rules 1..15 (index 0 unused).
  std::array<std::array<std::string, 2>, 16> Lines;
  int32_t FirstRule = 1, LastRule = 5;
  uint8_t RulesEdit = 0, PunishShown = 0;
  int32_t EditedRow = 0;
  uint8_t PickedKind = 0;
  // Working rows 1..5 (index 0 unused); their ranges live in the editors.
  std::array<FactionPunishmentRow, 6> Rows{};
  // The range editors of rows 1, 4 and 5 (from, to); null for rows 2, 3.
  std::array<std::array<Tgk_Editor*, 2>, 6> RangeEditors{};
  std::vector<std::string> KindList;
  TMir_PunishPop* KindPop = nullptr;
  Tgk_EditOrgRule* RuleEditor = nullptr;
  std::string FactionName;
  int32_t NameLeft = 277;

  // The received rule n (1..15) and punishment row r (1..5).
  std::string ReceivedRule(int32_t n) const;
  FactionPunishmentRow ReceivedRow(int32_t r) const;
  static void SplitRuleLines(const std::string& numbered, std::string& line1, std::string& line2);
  void SetData(const std::string& payload);
  void RestorePunishments();
  void RebuildRuleLines();
  void ShowRulesPage();
  void ShowPunishPage();
  void PreviousPage();
  void NextPage();
  bool PreviousShown() const;
  bool NextShown() const;
  // Opens the rule editor on rule n.
  void EditRule(int32_t n);
  void RuleEdited(bool ok, const std::string& text);
  void OpenKindList(int32_t row);
  void AskMinutes(int32_t line);
  void MinutesAnswer(bool ok, int32_t minutes);
  void ToggleRow(int32_t row);
  // The payload of 161/2: (n, length, text) for every changed rule.
  std::string BuildRuleChanges() const;
  bool ValidatePunishments();
  static bool IsDigits(const std::string& text);
  void Confirm();
  void Cancel();
  void CloseWindow();
  // The text of a range editor (row 1, 4 or 5; which 0 from, 1 to); "0"
  // for the rows without editors.
  std::string RangeText(int32_t row, int which) const;
  void SetRangeText(int32_t row, int which, const std::string& text);
  // The shown line of a kind: its list line for 2 and 3, the jail line for 1
  // and nothing for other kinds.
  std::string KindLine(uint8_t kind) const;

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;

 private:
  void Focus(int32_t row, int which);
};

// ---- status, members and duties ----------------------------------------------------------

// One member entry (27 bytes on the wire).
struct FactionMemberEntry {
  std::string Name;
  std::string Title;
  uint8_t Formal = 0;
};

class TMir_MyFactionMember : public FactionWindowBase {
 public:
  static constexpr size_t StatusSize = 104;
  static constexpr size_t HoldersSize = 8 * 17;
  static constexpr size_t EntrySize = 27;
  static constexpr const char* DutyNames[4] = {"位阶封号", "门派发信", "门派特赦", "物品管理"};
  static constexpr const char* FeatureNames[10] = {"毒", "医", "刀", "剑", "拳掌", "鞭", "棍", "刺术", "暗器", "枪"};
  explicit TMir_MyFactionMember(uint8_t mode);
  uint8_t Mode = 2;
  int32_t Selected = -1;
  std::string Status;  // the 104-byte status record
  std::array<std::string, 8> HolderNames;
  std::vector<FactionMemberEntry> Members;
  std::array<int32_t, 8> Slots{};
  std::array<std::string, 8> DutyLines;
  std::vector<std::string> ListLines;
  std::string PayDayText, FoundedText;
  TMir_ScrollBar* DutyBar = nullptr;
  TMir_ScrollBar* ListBar = nullptr;

  // Fields of the status record.
  std::string MasterName() const;
  std::string FounderName() const;
  std::string FactionName() const;
  uint32_t Money() const;
  uint32_t Expenses() const;
  uint16_t MemberCount() const;
  uint8_t FreePoints() const;
  uint8_t SkillTotal() const;
  uint32_t SkillCount() const;
  int16_t Feature(int32_t kind) const;
  uint16_t RecallVotes() const;
  uint16_t MergeVotes() const;
  // A feature line: the name, "+" for 0 and above, the value (毒-50, 毒+0).
  std::string FeatureLine(int32_t kind) const;

  void SetData(const std::string& payload);
  void RevertDuties();
  void ConfirmDuties();
  void DutyHolderAnswer(bool ok, const std::string& name);
  bool IsOtherHolder(int32_t id) const;
  bool HoldsThreeDuties(int32_t id) const;
  bool IsTrainee(int32_t id) const;
  // Presses on a duty slot (0..7) and on a listed line.
  void PressSlot(int32_t slot);
  void PressMemberLine(int32_t index);
  void CloseWindow();
  // The first shown line and the lines shown of a list (0 duties, 1 members
  // or the combined list).
  int32_t FirstShown(int list) const;
  int32_t ShownCount(int list) const;

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;

 private:
  std::string DutyLine(int32_t slot, const std::string& holder) const;
  void WhisperTo(const std::string& rawName);
};

// ---- feature points ----------------------------------------------------------------------

// The starting values of a newly founded faction, by template 1..12.
extern const std::array<std::array<int16_t, 10>, 12> FactionFeatureTemplates;

class TMir_MyFactionFeature : public FactionWindowBase {
 public:
  TMir_MyFactionFeature();
  uint8_t ReceivedPoints = 0, Points = 0;
  std::array<int16_t, 10> ReceivedValues{}, Values{};
  std::array<bool, 10> Raised{};
  std::array<bool, 10> RaiseShown{}, LowerShown{};
  // Template 1..12 fills from the table with 10 points; 0 from the payload;
  // another number leaves the window empty.
  void SetData(int32_t templateNumber, const std::string& payload);
  void RaiseFeature(int32_t kind);
  void LowerFeature(int32_t kind);
  // The 21 bytes of 161/20.
  std::string Payload() const;
  void Confirm();
  void Cancel();
  void CloseWindow();

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
};

// ---- notes -------------------------------------------------------------------------------

class TMir_EditMemo : public FactionWindowBase {
 public:
  explicit TMir_EditMemo(uint8_t mode);
  uint8_t Mode = 1;
  TMir_Memo* Memo = nullptr;
  bool Dragging = false;
  int32_t DragX = 0, DragY = 0;
  void SetText(const std::string& text);
  // The memo lines, trimmed, joined and cut to 100 bytes.
  std::string Result() const;
  void Confirm();
  void Cancel();
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
  void MouseDrag(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
};

class TMir_MyFactionRecord : public FactionWindowBase {
 public:
  static constexpr size_t NoteSize = 117;
  static constexpr size_t BlockSize = 15 * NoteSize;
  static constexpr size_t TitleBytes = 16;
  TMir_MyFactionRecord();
  ~TMir_MyFactionRecord() override;
  uint8_t Master = 0;
  std::string Received;
  std::array<std::string, 15> Titles, Texts;
  int32_t Selected = 0;
  std::vector<std::string> ShownLines;
  TMir_EditMemo* Editor = nullptr;
  TMir_ScrollBar* TitleBar = nullptr;
  void SetData(const std::string& payload);
  void LoadNotes(const std::string& payload, bool hasPayload);
  void Select(int32_t note);
  void EditPress();
  void DeletePress();
  void TitleAnswer(bool ok, const std::string& title);
  void DeleteAnswer(bool ok);
  void OpenEditor();
  // The editor's result becomes the selected note's text.
  void TextEdited(const std::string& text);
  // The payload of 161/25: (n, length, note line) for every changed note;
  // a deleted note goes as an empty note line.
  std::string BuildNoteChanges() const;
  void CloseWindow();

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;

 private:
  std::string ReceivedLine(size_t n) const;
};

// ---- the faction command window ----------------------------------------------------------

class TMir_MyFactionForm : public FactionWindowBase {
 public:
  TMir_MyFactionForm();
  uint8_t CurrentTab = 1;
  uint8_t MergeConfirm = 0;
  std::string StatusCopy;  // 104 bytes while a merge confirmation runs
  int32_t HoverCell = 0;

  static constexpr int32_t CellCount[4] = {0, 13, 4, 11};
  static const char* CommandLabel(int32_t code);

  void ShowWindow();
  void CloseWindow();
  // Hides it while a prompt asks (modal off).
  void HideForPrompt();
  // The command under the screen point (0 none); the cell's window-relative
  // drawing origin goes to originX/Y.
  int32_t HitTestCommand(int32_t x, int32_t y, int32_t* originX = nullptr, int32_t* originY = nullptr) const;
  int32_t HitTestTab(int32_t x, int32_t y) const;
  void ExecuteCommand(int32_t code);
  void DonateAnswer(bool ok, int32_t amount);
  void NominateAnswer(bool ok, const std::string& name);
  void JoinAnswer(bool ok);
  void MergeVoteAnswer(bool ok);
  // The answer to the status request while the merge-confirm flag is set.
  void MergeStatusArrived(const std::string& payload);

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;

 private:
  void Found();
};

// ---- explanation pages -------------------------------------------------------------------

struct SimulatePage {
  static constexpr size_t Size = 1799;
  std::string Text;
  std::array<std::string, 5> Choices;
  std::array<uint8_t, 5> Links{};
  std::string Example;
};

// The pages of dat\Simulate.dat; false (and no pages) for a file whose
// count does not match its size.
bool ParseSimulatePages(const std::string& bytes, std::vector<SimulatePage>& pages);

class TMir_Simulate;

class TMir_SimulatePop : public Tgk_PopForm {
 public:
  TMir_SimulatePop();
  std::array<std::string, 4> Parts;
  std::array<int32_t, 4> PartY{};
  void MouseDown(uint8_t, int32_t, int32_t) override {}
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override { RenderSelfAndChildren(h); }
};

class TMir_Simulate : public FactionWindowBase {
 public:
  explicit TMir_Simulate(uint8_t mode);
  ~TMir_Simulate() override;
  uint8_t Mode = 1;
  std::vector<SimulatePage> Pages;
  int16_t CurrentPage = 0;
  std::vector<int16_t> History;
  std::array<bool, 5> ChoiceShown{};
  std::array<int32_t, 5> ChoiceY{};
  std::array<int32_t, 5> ChoiceLines{};
  std::string ChosenText;
  bool TraineeHover = false;
  TMir_SimulatePop* Pop = nullptr;

  // Lines of 54 bytes (a partial line counts), 0 for an empty text.
  static int32_t LineCount(const std::string& text, size_t perLine = 54);
  // Loads the pages, lays out page 0, focuses and becomes modal; false
  // (nothing shown) when the file is missing or holds no page.
  bool Open();
  bool LoadFile();
  void LayoutPage();
  void SplitExample(const std::string& text);
  void CloseWindow();
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
};

class TMir_MessageForm : public FactionWindowBase {
 public:
  TMir_MessageForm();
  std::string Message;
  void ShowText(const std::string& text);
  void Confirm();
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
};

// Opens the explanation pages as the command bar's guide commands do; when
// the pages cannot be shown, the group opens directly.
void OpenFactionGuide();
// The command bar's reopening of its guide group 3: the faction window.
void OpenFactionWindow();
// The answer of the faction status request (191/7): the merge confirmation
// while the faction window asks for it, else the member window.
void HandleFactionStatus(const std::string& payload, bool master, uint8_t factionTab);
// Frees every faction window (the game stage's teardown).
void CloseFactionWindows();
