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

struct TMir_OrgsNews : FeatureWindow {};
struct TMir_OrgCompetePrice : FeatureWindow {};
// The item window: mode 1 the headquarters materials, 3 the store-items
// layout (medicine box deposits), 4 the faction items. Least form: the
// layout it was made with, whether it shows and the totals text.
struct TMir_ItemForm : FeatureWindow {
  explicit TMir_ItemForm(uint8_t mode = 1) { Mode = mode; }
  bool Shown = false;
  std::string Totals;
  // Refreshes and shows it; an empty text shows no totals.
  void ShowWithTotals(const std::string& text) {
    Totals = text;
    Shown = true;
  }
};
// The NPC talk: kind 1 (siege-day talk of a leader) or 2, and the task
// NPCs' story talks 17..40 (Mode holds the kind).
struct TMir_NpcTalk : FeatureWindow {
  // The tick the story talk began (its countdown counts from it).
  uint32_t StartTick = 0;
  // The text and value of the last talk shown (188/61).
  std::string TalkText;
  uint8_t TalkValue = 0;
  int32_t TalksShown = 0;
  void ShowTalk(const std::string& text, uint8_t value) {
    TalkText = text;
    TalkValue = value;
    ++TalksShown;
  }
};
struct TMir_SetOrgFightDay : FeatureWindow {};
struct TMir_ViewOrgFightDay : FeatureWindow {};
struct TMir_IntegrationRankOrg : FeatureWindow {};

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
extern std::unique_ptr<TMir_ItemForm> HqMaterialWindow;
// The item window the option lists open (store and faction layouts).
extern std::unique_ptr<TMir_ItemForm> ItemStoreWindow;
extern std::unique_ptr<TMir_NpcTalk> OrgTalkWindow;
extern std::unique_ptr<TMir_SetOrgFightDay> SetSiegeDayWindow;
extern std::unique_ptr<TMir_ViewOrgFightDay> ViewSiegeDayWindow;
extern std::unique_ptr<TMir_IntegrationRankOrg> OrgRankingWindow;

// The last page of the story talk was read: its task popup opens (or the
// task's request goes) and the talk closes; while a popup is open the talk
// stays. False when nothing happened.
bool FinishStoryTalk();

// Makes the item window in the mode afresh, keeps it in ItemStoreWindow and
// shows it without totals.
TMir_ItemForm& OpenItemStoreWindow(uint8_t mode);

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
