// The organisation, headquarters and faction windows that the stage's
// messages open and fill (least forms, grown in place). Each is a
// singleton held by its global; null while closed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/feature_window.h"
#include "features/orgs/faction_windows.h"
#include "ui/gk_form.h"

class Tgk_MenuHandler;
class Surface;

// The answer of an organisation window: (ok, text).
using OrgWindowAnswer = std::function<void(bool ok, const std::string& text)>;

// The base of the organisation windows: registered with the window manager
// while open and modal; its close frees it through the window manager.
class Tgk_TabButton;
class Tgk_ScrollBar;

class OrgWindow : public Tgk_Form {
 public:
  // Registers, shows, focuses and makes it modal.
  void OpenModal();
  // Lifts the modal state and unregisters it.
  void Release();
  void Render(Tgk_MenuHandler& h) override { RenderSelfAndChildren(h); }

 protected:
  // The background picture "name" or "name" + suffix under simplified
  // characters.
  void SetBackground(const std::string& name, const char* simplifiedSuffix = "s");
  void DrawBackground(Surface& target) const;
  // The first frame of the button picture "name" (or "name" + "s" under
  // simplified characters) at (x, y) of the window.
  void DrawButton(Surface& target, const std::string& name, int32_t x, int32_t y, int32_t width, int32_t height) const;
  void DrawText(Surface& target, int32_t x, int32_t y, int32_t colour, int32_t width, const std::string& text,
                int32_t back = 0) const;
};

// The invitation into an organisation (message 84): the inviting
// organisation's 1807-byte record and the inviter, asked "邀请是否愿意加入组织？".
class Tgk_AskJoinOrgForm : public OrgWindow {
 public:
  // A press on one of its buttons (screen coordinates).
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  static constexpr size_t RecordSize = 1807;
  Tgk_AskJoinOrgForm();
  // The inviter id, kept from the message: the answer goes to it.
  int32_t InviterId = 0;
  std::string InviterName;
  std::string Record;
  // The rule shown, 1..15.
  int32_t RuleShown = 1;
  std::function<void(bool ok, int32_t inviterId)> Answer;
  // text = inviter name + "@#@" + record (missing bytes count as zero).
  void Open(const std::string& text, std::function<void(bool, int32_t)> answer);
  std::string OrgName() const;
  // The rank holder of member slot 1..15.
  std::string HolderName(size_t slot) const;
  int32_t FirstNumber() const;
  int64_t SecondNumber() const;
  int32_t ThirdNumber() const;
  // Rule n (1..15) as shown: number, full stop, rule.
  std::string RuleText(int32_t n) const;
  void PreviousRule() { RuleShown = RuleShown > 1 ? RuleShown - 1 : 1; }
  void NextRule() { RuleShown = RuleShown < 15 ? RuleShown + 1 : 15; }
  void AcceptPress() { Finish(true); }
  void RefusePress() { Finish(false); }
  void Paint(Surface& target) override;

 private:
  void Finish(bool ok);
  std::string Field(size_t at, size_t size) const;
};

// The rank view (message 88): the organisation's three numbers and its 15
// rank holders with their titles.
class Tgk_ViewOrgRankForm : public OrgWindow {
 public:
  // A press on one of its buttons (screen coordinates).
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  struct Entry {
    std::string Name;  // centred in 140 pixels
    uint8_t Kind = 0;
    std::string Title;
  };
  Tgk_ViewOrgRankForm();
  uint16_t A = 0;
  int64_t B = 0;
  uint16_t C = 0;
  std::vector<Entry> Entries;
  bool HqFlag = false;
  OrgWindowAnswer Answer;
  // The name with leading spaces that centre it in 140 pixels.
  static std::string CentredName(const std::string& name);
  void Open(const std::string& data, OrgWindowAnswer answer);
  // Labels 1..15 (index 0 unused) filled from the entries by kind: 1 the
  // leader, 2 into 2..3, 3 into 4..7, 4 into 8..15; an entry whose group
  // is full shows nowhere.
  std::array<const Entry*, 16> Labels() const;
  void RulesPress();
  void RanksPress();
  void ClosePress();
  void Paint(Surface& target) override;
};

// The rule editor for one rule (style 0 organisation rules, 1 faction rules).
class Tgk_EditOrgRule : public OrgWindow {
 public:
  // A press on one of its buttons (screen coordinates).
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  explicit Tgk_EditOrgRule(uint8_t style);
  uint8_t Style = 0;
  std::string Number;
  std::vector<std::string> Lines;
  OrgWindowAnswer Answer;
  // The text is the rule number, a full stop and the rule; the rule is cut
  // into lines of 29 or 30 bytes at character boundaries.
  void Open(const std::string& text, OrgWindowAnswer answer);
  // Number, full stop and the trimmed lines, cut to 100 bytes.
  std::string Result() const;
  void OkPress();
  void CancelPress();
  void Paint(Surface& target) override;
};

// The rule window (message 89): the 15 rules five to a page, editable by
// the leader.
class Tgk_OrgRuleForm : public OrgWindow {
 public:
  // A press on one of its buttons (screen coordinates).
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  Tgk_OrgRuleForm();
  ~Tgk_OrgRuleForm() override;
  std::array<std::array<std::string, 2>, 16> Lines;
  int32_t FirstRule = 1;
  bool Modified = false;
  bool Leader = false;
  bool EditMode = false;
  std::string OrgName;
  Tgk_EditOrgRule* Editor = nullptr;
  OrgWindowAnswer Answer;
  // Splits a numbered rule into its two display lines.
  static void SplitRule(const std::string& numbered, std::string& line1, std::string& line2);
  void Open(const std::string& data, OrgWindowAnswer answer);
  // The rules payload: per rule n, n, L and the text after the full stop.
  std::string RulesPayload() const;
  bool RowButtonsShown() const { return EditMode || Leader; }
  void RanksPress();
  void EditPress();
  void PreviousPage();
  void NextPage();
  void ClosePress();
  // Opens the editor on row r (1..5) of the page.
  void RowPress(int32_t r);
  // The editor's answer for rule n.
  void EditorResult(int32_t n, bool ok, const std::string& text);
  void Paint(Surface& target) override;

 private:
  void CloseWith(bool sendAlways, bool ok, const std::string& result);
};

// The rank chooser of the appointment form.
class Tgk_OrgRankForm;
class Tgk_RankPop : public Tgk_Form {
 public:
  explicit Tgk_RankPop(Tgk_OrgRankForm& form);
  // Entry k (0..3) writes the digit k + 2 into the form's second field.
  void Choose(int32_t k);
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override { RenderSelfAndChildren(h); }

 private:
  Tgk_OrgRankForm& form_;
};

// A name and a rank (mode 2) or a title (mode 1).
class Tgk_OrgRankForm : public OrgWindow {
 public:
  // A press on one of its buttons (screen coordinates).
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  Tgk_OrgRankForm();
  ~Tgk_OrgRankForm() override;
  uint8_t Mode = 2;
  std::string NameText;
  std::string SecondText;
  size_t SecondMax = 1;
  Tgk_RankPop* Pop = nullptr;
  OrgWindowAnswer Answer;
  void SetMode(uint8_t mode);
  void Open(OrgWindowAnswer answer);
  // The text the callbacks split: L, "@#@", the trimmed name, the second field.
  std::string RankFormText() const;
  void OkPress();
  void CancelPress();
  void Paint(Surface& target) override;
};

// The members online (message 92), nine to a page.
class Tgk_OrgManOnLine : public OrgWindow {
 public:
  // A press on one of its buttons (screen coordinates).
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  static constexpr size_t PageRows = 9;
  Tgk_OrgManOnLine();
  std::vector<std::string> Names, Ranks, Titles;
  int32_t Page = 0;
  int32_t PageCount = 0;
  bool PreviousShown = false;
  bool NextShown = false;
  void Fill(const std::string& data);
  void PreviousPress();
  void NextPress();
  // A press on row j (1..9) of the page whispers to that member.
  void RowPress(int32_t j);
  void ClosePress();
  void Paint(Surface& target) override;
};

// The expel window of the command bar.
class TDov_ExpelGang : public OrgWindow {
 public:
  // A press on one of its buttons (screen coordinates).
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  TDov_ExpelGang();
  std::string NameText;
  void Show();
  void Expel();
  void CancelPress();
  // The link that asks for the member list.
  void ListPress();
  void Paint(Surface& target) override;
};

// ---- headquarters lists -----------------------------------------------------------------------

// A two-column list of at most 11 visible rows with an up and a down button
// and a thumb on the track y 100..305 (window coordinates): the bid list,
// the war news and the ranking.
class OrgListWindow : public OrgWindow {
 public:
  static constexpr int32_t VisibleMax = 11;
  OrgListWindow();
  std::string Title;
  std::vector<std::string> First, Second;
  int32_t FirstVisible = 0;
  int32_t Visible = 0;
  int32_t Selected = -1;
  int32_t ThumbY = 100;
  int32_t RowCount() const { return static_cast<int32_t>(First.size()); }
  // Row count and visible rows after a fill; the view goes back to the top.
  void SetRows();
  void ScrollUp();
  void ScrollDown();
  // The thumb dragged to y (window coordinates): the first visible row.
  void DragThumb(int32_t y);
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;

  virtual void ClosePress() = 0;

 protected:
  // The list's own heads; the rows are drawn by the base.
  virtual void PaintHeads(Surface& target) = 0;
  // The second column right-aligned to end at x 488 (the bid list) or
  // wrapped in 192 pixels.
  bool RightAligned = false;

 private:
  void PlaceThumb();
};

// The bid list of one headquarters (message 0xB4/1).
class TMir_OrgCompetePrice : public OrgListWindow {
 public:
  TMir_OrgCompetePrice();
  // index: the headquarters 1..8; data: (L name, i64 bid)*. Whole entries
  // only: a cut entry ends the message, which shows nothing.
  void ShowBids(uint8_t index, const std::string& data);

  void ClosePress() override;

 protected:
  void PaintHeads(Surface& target) override;
};

// The war news (message 0xAD/10): the own organisation's war and its allies.
class TMir_OrgsNews : public OrgListWindow {
 public:
  static constexpr size_t RecordSize = 703;
  TMir_OrgsNews();
  std::string Record;
  // The end-time text of a game-calendar tick ("" for 0).
  static std::string CalendarText(uint32_t tick);
  void ShowNews(const std::string& data);

  void ClosePress() override;

 protected:
  void PaintHeads(Surface& target) override;
};

// The attack times of the 8 headquarters (message 0xB5/9).
class TMir_ViewOrgFightDay : public OrgWindow {
 public:
  static constexpr size_t RecordSize = 9;
  TMir_ViewOrgFightDay();
  // The time text of headquarters 1..8 (index 0 unused), "" for none.
  std::array<std::string, 9> Times;
  // Whole 9-byte records only; a missing record leaves its time empty.
  void ShowTimes(const std::string& data);
  // The headquarters shown in order, with the y of each row.
  std::vector<std::pair<int32_t, int32_t>> Rows() const;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void ClosePress();
};

class TMir_SetOrgFightDay;
// The booking window's time chooser: lines 1..5 stand for slots 1..5.
class TMir_OrgFightTimePop : public Tgk_PopForm {
 public:
  explicit TMir_OrgFightTimePop(TMir_SetOrgFightDay& owner);
  std::array<std::string, 6> LineTexts;
  // Where the mouse rests (screen), for the hover texts.
  int32_t MouseX = -1, MouseY = -1;
  // The line 1..5 under a point (screen), 0 for none.
  int32_t LineAt(int32_t x, int32_t y) const;
  // The headquarters that booked the slot last (0 for a free slot).
  uint8_t BookedBy(int32_t slot) const;
  bool Taken(int32_t slot) const { return BookedBy(slot) != 0; }
  // The text drawn at the mouse over a taken line: the headquarters name
  // and "已预定"; "" elsewhere.
  std::string HoverText() const;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  // Keeps the mouse for the hover texts.
  bool HitTest(int32_t mouseX, int32_t mouseY) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override { RenderSelfAndChildren(h); }

 private:
  TMir_SetOrgFightDay& owner_;
};

// The booking of the next attack time (message 0xB5/11).
class TMir_SetOrgFightDay : public OrgWindow {
 public:
  TMir_SetOrgFightDay();
  ~TMir_SetOrgFightDay() override;
  std::string DayText;
  std::string BookingText;
  std::string ChosenText;
  // The 8 pairs (slot, headquarters), index 0..7.
  std::array<std::pair<uint8_t, uint8_t>, 8> Pairs{};
  TMir_OrgFightTimePop* Pop = nullptr;
  // Slot 1..5: the day text in 12 columns and the label; 6..10 twelve
  // blanks and label slot - 5; "" otherwise.
  std::string SlotText(int32_t slot) const;
  // data: u16 day and up to 8 (slot, headquarters) pairs; a cut pair is
  // dropped.
  void ShowBooking(const std::string& data);
  void OpenTimes();
  // Sends 94 0A with the chosen line when one is chosen; closes always.
  void BookClick();
  void CancelClick();
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
};

// The headquarters ranking (message 0xB5/34): one window, refilled by each
// message, its rows scrolled 11 at a time.
class TMir_IntegrationRankOrg : public OrgListWindow {
 public:
  static constexpr size_t MaxPlaces = 700;
  TMir_IntegrationRankOrg();
  std::vector<std::pair<int32_t, int32_t>> Places;
  // Whole 8-byte records only, at most 700.
  void ShowRanking(const std::string& data);

  void ClosePress() override;

 protected:
  void PaintHeads(Surface& target) override;
};

// ---- the NPC talk --------------------------------------------------------------------------

// The talk window of kinds 1..40: the headquarters guard (1) and siege (2),
// the event battle (3, 4), the summoned merchant (5), the roadside
// encounters (6..16) and the story dialogues (17..40).
class TMir_NpcTalk : public OrgWindow {
 public:
  explicit TMir_NpcTalk(uint8_t kind);
  uint8_t Kind = 0;
  std::string Question;
  std::string DataText;
  std::vector<std::string> Lines;
  int32_t Selected = -1;
  int32_t Portrait = -1;
  int32_t Figure = -1;
  int32_t NameX = 0, NameY = 0;
  std::string SpeakerName;
  bool ArrowShown = false;
  // Encounters: the server's outcome 1..4; stories: the line shown.
  uint8_t Value = 0;
  uint32_t StartTick = 0;
  bool CountdownOn = false;
  int32_t HoverLine = -1;

  static bool IsEncounter(uint8_t kind) { return kind >= 6 && kind <= 16; }
  static bool IsStory(uint8_t kind) { return kind >= 17 && kind <= 40; }
  // The story's line count and the event popup mode at its end (0: none).
  static int32_t StoryLineCount(uint8_t kind);
  // The group of the message a story's timeout sends (0: none).
  static uint8_t StoryTimeoutGroup(uint8_t kind);

  void ShowTalk(const std::string& text, uint8_t value);
  void SetSpeaker(int32_t npcId);
  void SetSpeakerName(const std::string& name);
  // Lifts the modal state, unregisters and frees the talk, empties the global.
  void CloseTalk();
  bool OwnOrgHoldsSelectedHq() const;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  // Keeps the answer under the mouse (drawn red).
  bool HitTest(int32_t mouseX, int32_t mouseY) override;
  void ArrowClick();
  static void MerchantAnswer(void* context, bool ok, int32_t tag);
  // The fight of encounter kind 6 against creature 14015; nothing is asked
  // when its side records cannot be read (Tgk_SceneCtrl's
  // LoadObjectBattleHeader, which other pieces call LoadEnemyRecords).
  void StartEncounterFight();
  // The countdowns, once per frame: false when the talk ended (it is then
  // freed; nothing of it may be touched).
  bool Tick(uint32_t now);
  void Paint(Surface& target) override;

 private:
  void FillStoryLine();
};

// The setting's talk texts (a data file): the roadside encounters (kind 6
// is row 0) and the story dialogues (kind 17 is row 0) with their speakers.
struct NpcTalkTextTable {
  struct Encounter {
    std::string Situation;
    std::array<std::string, 4> Reactions;
    std::array<std::string, 4> Outcomes;
  };
  struct Story {
    std::vector<std::string> Lines;
    std::array<uint16_t, 11> Speakers{};
  };
  std::array<Encounter, 11> Encounters;
  std::array<Story, 24> Stories;
  // "event 1", "siege" texts of kinds 3 and 4.
  std::string EventQuestion, EventJoin, EventWarning;
};
extern NpcTalkTextTable NpcTalkTexts;
// The texts file dat\NpcTalk.txt: lines "E row situation|r1|r2|r3|r4|o1|o2|o3|o4",
// "S row speaker1,...|line|line...", "Q text", "J text", "W text" (GB
// text, '|' separates). Unknown or malformed lines are skipped; false when
// the file is missing.
bool LoadNpcTalkTexts();
bool ReadNpcTalkTexts(const std::string& bytes, NpcTalkTextTable& table);

// ---- the item transfer window ----------------------------------------------------------------

// One window, four modes: 1 headquarters donation, 2 poison craft, 3
// medicine box, 4 sect storage.
class TMir_ItemForm : public OrgWindow {
 public:
  static constexpr size_t PageMax = 310;
  struct Entry {
    uint16_t Id = 0;
    uint16_t Key = 0;
    uint8_t Extra = 0;
    uint8_t State = 0;
    // 1 available, 2 placed in a target slot, 3 not usable, 4 sent.
    uint8_t Mark = 0;
  };
  struct Slot {
    uint16_t Id = 0;
    uint16_t Key = 0;
    uint8_t Page = 0;  // 0 empty
    uint8_t Extra = 0;
  };
  explicit TMir_ItemForm(uint8_t mode = 1);
  uint8_t Mode = 1;
  uint8_t Tab = 1;
  std::array<std::vector<Entry>, 5> Pages;  // tabs 1..4
  std::array<int32_t, 5> Scroll{};
  std::vector<Slot> Slots;
  // Headquarters totals and donated values: wood, stone, steel, charcoal.
  std::array<uint32_t, 4> Totals{};
  std::array<int64_t, 4> Donated{};
  Entry Current;
  int32_t LargestCount = 0;
  int32_t PendingSlot = -1;
  uint32_t LastSend = 0;
  bool Shown = false;
  // The inventory image or target slot a left press began on (-1 none):
  // its release acts (a release over a target slot first drops the pressed
  // image there).
  int32_t PressedImage = -1;
  int32_t PressedSlot = -1;
  // The image under the mouse and since when (its item's pop-up after 400 ms).
  int32_t HoverImage = -1;
  uint32_t HoverStart = 0;
  bool HoverShown = false;
  std::array<Tgk_TabButton*, 5> TabButtons{};  // by tag 1..4
  Tgk_ScrollBar* ScrollBar = nullptr;

  // The material (0..3) and value of a donated item; false outside the table.
  static bool MaterialOf(uint16_t id, int32_t& material, int32_t& value);
  static bool Donatable(uint16_t id);
  int32_t HighestScroll(uint8_t tab) const;
  // The entry an inventory image (0..19) of the current tab shows, or null.
  Entry* ImageEntry(int32_t image);
  bool ImageShown(int32_t image);
  void ShowWithTotals(const std::string& data);
  void UpdateTotals(const std::string& data);
  void FillPages();
  void AddMaterialValue(uint16_t id, int8_t count);
  // Puts the entry of the tab into the slot; false when refused.
  bool PlaceItem(int32_t slot, int32_t entry, uint8_t tab);
  void ReturnEntry(uint16_t id, uint16_t key, uint8_t page, uint8_t extra);
  bool ItemFitsSlot(uint8_t tab) const;
  // An inventory image dropped on a target slot, then the release on it.
  void DropOnSlot(int32_t image, int32_t slot);
  void ReleaseOnImage(int32_t image);
  void ReleaseOnSlot(int32_t slot);
  void RightClickImage(int32_t image);
  void CountAnswer(bool ok, int32_t count);
  void OkClick();
  void CancelClick();
  void TabClick(uint8_t tab);
  void ClosePress();
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  // The inventory image (0..19) or target slot at a screen point, -1 none.
  int32_t ImageAt(int32_t x, int32_t y) const;
  int32_t SlotAt(int32_t x, int32_t y) const;

 private:
  // The scroll bar's range and position for the current tab.
  void SyncScrollBar();
  int32_t AvailableOf(uint8_t tab, const Entry& e) const;
  int32_t MarkSent(uint8_t tab, const Entry& e, int32_t count, bool material);
};

extern std::unique_ptr<Tgk_AskJoinOrgForm> AskJoinOrgWindow;
extern std::unique_ptr<Tgk_ViewOrgRankForm> OrgRankWindow;
extern std::unique_ptr<Tgk_OrgRuleForm> OrgRuleWindow;
extern std::unique_ptr<Tgk_OrgManOnLine> OrgOnlineWindow;
extern std::unique_ptr<Tgk_OrgRankForm> OrgRankFormWindow;
extern std::unique_ptr<TDov_ExpelGang> ExpelWindow;
extern std::unique_ptr<TMir_MyFactionFeature> FactionFeatureWindow;
extern std::unique_ptr<TMir_FactionRule> FactionRuleWindow;
extern std::unique_ptr<TMir_MyFactionMember> FactionMemberWindow;
extern std::unique_ptr<TMir_MyFactionRecord> FactionNotesWindow;
extern std::unique_ptr<TMir_MyFactionForm> FactionWindow;
extern std::unique_ptr<TMir_Simulate> FactionGuideWindow;
extern std::unique_ptr<TMir_MessageForm> FactionGuideMessageBox;
extern std::unique_ptr<TMir_OrgsNews> OrgNewsWindow;
extern std::unique_ptr<TMir_OrgCompetePrice> OrgBidWindow;
// The item window of every mode.
extern std::unique_ptr<TMir_ItemForm> ItemWindow;
extern std::unique_ptr<TMir_NpcTalk> OrgTalkWindow;
extern std::unique_ptr<TMir_SetOrgFightDay> SetSiegeDayWindow;
extern std::unique_ptr<TMir_ViewOrgFightDay> ViewSiegeDayWindow;
extern std::unique_ptr<TMir_IntegrationRankOrg> OrgRankingWindow;

// Opens the talk of the kind (made when none is open) and shows it.
TMir_NpcTalk* OpenNpcTalk(uint8_t kind, const std::string& text, uint8_t value);
// The item window of the mode, made when none is open, shown with the data.
TMir_ItemForm& OpenItemWindow(uint8_t mode, const std::string& data);

// The last page of the story talk was read: its task popup opens (or the
// task's request goes) and the talk closes; while a popup is open the talk
// stays. False when nothing happened.
bool FinishStoryTalk();


// Closes every window above (the game stage's teardown).
void CloseOrgWindows();

// Makes the rank form (1 titles, 2 appointments) afresh, registers it and
// opens it with the organisation table's answer of the mode.
void OpenOrgRankForm(uint8_t mode);
// Opens the expel window (made the first time).
void OpenExpelWindow();
// The organisation window of a name ("TDov_ExpelGang", "Tgk_OrgRankForm:1"
// or ":2"); false for other names.
bool OpenOrgWindowNamed(const std::string& name);
