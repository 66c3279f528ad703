// The windows of a player-made faction: rules and punishments (191/6), the
// status with members and duties (191/7), feature points (191/1, 191/20),
// notes (191/27), the faction command window's rules and the explanation
// pages, with the requests they send.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "chars/gk_role.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/org_windows.h"
#include "platform/errors.h"
#include <unistd.h>

#include <cstdio>
#include "simulate_file.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "ui/mir_memo.h"
#include "ui/mir_okcancelform.h"
#include "ui/mir_textinputform.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/gk_newinfoform.h"
#include "world_message_fixture.h"

namespace {

// Has to stay at 99 or above: with a lower id the member commands answer that the player is in no
// player-made faction, as the gating test shows with 98.
constexpr uint16_t kFaction = 120;

class FactionTest : public WorldMessageTest {
 protected:
  // The windows and commands reach these forms through global pointers, so the pointers are set
  // before anything is sent. Player 77 is the own player and founds the faction, which makes each
  // test start as its master.
  FactionTest() {
    GameMenuHandler = &handler;
    SharedTextPrompt = &prompt;
    SharedConfirmBox = &confirm;
    SharedCountdownConfirmBox = &countdown;
    CommandBar = &command;
    AddPlayer(77, "hero");
    OwnRole->SetFactionId(kFaction);
    FactionTable->FoundFaction(77, kFaction, "演武门");
  }
  // The order matters. Windows and the lookup prompt are closed and the deferred work is run while
  // the handler can still be reached; the globals are cleared after that, because the forms they
  // point to are members and die as soon as this body ends.
  ~FactionTest() override {
    CloseOrgWindows();
    if (LookupPrompt != nullptr) LookupPrompt->Close();
    handler.ApplyDeferred();
    CommandBar = nullptr;
    SharedCountdownConfirmBox = nullptr;
    SharedConfirmBox = nullptr;
    SharedTextPrompt = nullptr;
    GameMenuHandler = nullptr;
  }
  static std::string Sub(int sub, const std::string& data = std::string()) { return Byte(sub) + data; }
  static std::string Field(const std::string& text, size_t max) {
    std::string s = Byte(static_cast<int>(text.size())) + text;
    s.resize(max + 1, '\0');
    return s;
  }
  static std::string I16(int16_t v) { return W(static_cast<uint16_t>(v)); }
  // The requests of one type and sub-code, each without those two bytes.
  std::vector<std::string> Sent(int type, int sub) {
    // Drain empties the whole queue, so requests of other types are lost here too. A test that
    // needs two kinds from one action has to call Drain itself, and a second call sees just what
    // was sent in between.
    std::vector<std::string> out;
    for (const std::string& m : Drain())
      if (m.size() >= 2 && static_cast<uint8_t>(m[0]) == type && static_cast<uint8_t>(m[1]) == sub) out.push_back(m.substr(2));
    return out;
  }
  // Gives the seat to id 5, which leaves the own player in the faction without being its master.
  // Call it before sending the answer that opens a window, since the window takes its mode when it
  // opens.
  void BecomeMember() { FactionTable->SetMaster(kFaction, 5); }
  // Answers the shared prompt as its OK does.
  void AnswerNumber(int32_t n) {
    // A failed assertion leaves this helper but not the calling test, which then goes on without
    // an answer given.
    ASSERT_TRUE(prompt.NumberCallback);
    prompt.NumberCallback(prompt.Context, true, n);
    handler.ApplyDeferred();
  }
  void AnswerText(const std::string& text) {
    ASSERT_TRUE(prompt.TextCallback);
    // The callback may close or open forms, and such changes wait in the handler; without the next
    // step the test would look at the old windows.
    prompt.TextCallback(prompt.Context, true, text);
    handler.ApplyDeferred();
  }

  Tgk_MenuHandler handler;
  Tgk_TextInputForm prompt;
  Tgk_OKCancelForm confirm;
  TMir_OKCancelForm countdown;
  Tgk_CommandForm command;
};

// ---- rules and punishments ---------------------------------------------------------------

std::string RulesBlock(const std::vector<std::string>& rules, const std::string& rows = std::string()) {
  // Builds the data of 191/6: 15 rules of 101 bytes, each a length byte and up to 100 bytes of
  // text, then 55 bytes for five punishment rows. A row takes 11 bytes: tick, two 32-bit range
  // ends, kind and minutes. That makes 1515 + 55 = 1570 bytes, and whatever is not given stays
  // zero, meaning an empty rule or an unticked row.
  std::string b;
  for (size_t n = 0; n < 15; ++n) {
    const std::string t = n < rules.size() ? rules[n] : std::string();
    std::string f(1, static_cast<char>(t.size()));
    f += t;
    f.resize(101, '\0');
    b += f;
  }
  std::string r = rows;
  r.resize(55, '\0');
  return b + r;
}

TEST_F(FactionTest, PunishmentRangesAreCheckedInOrder) {
  Send(191, Sub(6, RulesBlock({})));
  ASSERT_TRUE(FactionRuleWindow);
  TMir_FactionRule& w = *FactionRuleWindow;
  EXPECT_EQ(w.Mode, 1);
  w.ShowPunishPage();
  // Each limit is tried at its last good value and one past it. Row 5 runs from -1000 to 1000, row
  // 1 ends at 250 and row 4 at 1000000. The pair 250..250 keeps within the limit of row 1 and
  // still fails, because the left end must be below the right one.
  const struct {
    int32_t row;
    const char* from;
    const char* to;
    const char* notice;  // empty: passes
  } cases[] = {
      {5, "-1000", "1000", ""},
      {5, "-1001", "1000", "善恶值范围在-1000与1000之间"},
      {5, "-1000", "1001", "善恶值范围在-1000与1000之间"},
      {5, "-", "10", "善恶数值不对"},
      {5, "1a", "10", "善恶数值不对"},
      {1, "0", "250", ""},
      {1, "0", "251", "PK值不能大于250"},
      {1, "250", "250", "左边的范围数值不能大于或等于右边数值"},
      {4, "0", "1000000", ""},
      {4, "0", "1000001", "杀气数值不能大于1百万"},
      {4, "", "5", "处罚范围不能空白"},
  };
  for (const auto& c : cases) {
    // All rows are cleared so that the one row under test is the sole possible source of a notice.
    for (auto& r : w.Rows) r = {};
    // Ticked, with kind 2 and 10 minutes, so the kind check passes and the range texts set next
    // decide the result. The last argument of SetRangeText before the text picks the side: 0 is
    // left, 1 is right.
    w.Rows[static_cast<size_t>(c.row)] = {1, 0, 0, 2, 10};
    w.SetRangeText(c.row, 0, c.from);
    w.SetRangeText(c.row, 1, c.to);
    // Without this a case that should pass would still see the notice of the case before it.
    log.Notices.clear();
    EXPECT_EQ(w.ValidatePunishments(), std::string(c.notice).empty()) << c.row << " " << c.from << ".." << c.to;
    EXPECT_EQ(LastNotice(), c.notice) << c.row << " " << c.from << ".." << c.to;
  }
  // A ticked row without a kind.
  for (auto& r : w.Rows) r = {};
  w.Rows[2] = {1, 0, 0, 0, 0};
  // The range is still 0..0 here, yet the notice asks for the kind and does not complain about the
  // range.
  EXPECT_FALSE(w.ValidatePunishments());
  EXPECT_EQ(LastNotice(), "请选择处罚的项目");
}

TEST_F(FactionTest, OkSendsWithdrawnRowsThenTheRowsInForce) {
  Send(191, Sub(6, RulesBlock({"一"})));
  TMir_FactionRule& w = *FactionRuleWindow;
  // Removes what opening the window may have sent, so the check after the first OK sees that OK
  // alone.
  Drain();
  w.Confirm();
  EXPECT_TRUE(Drain().empty()) << "the first OK after opening sends nothing";
  w.ShowPunishPage();
  // The add button of an unticked row opens no list.
  w.OpenKindList(1);
  EXPECT_EQ(LastNotice(), "请先勾选此处罚");
  EXPECT_EQ(handler.Popup, nullptr);
  w.ToggleRow(1);
  w.SetRangeText(1, 0, "10");
  w.SetRangeText(1, 1, "200");
  w.OpenKindList(1);
  EXPECT_EQ(handler.Popup, w.KindPop);
  // The kind list's second line asks for minutes of "无法使用门频".
  w.KindPop->MouseDown(0, w.KindPop->Left + 10, w.KindPop->Top + 30);
  EXPECT_EQ(prompt.Prompt, "请输入处罚无法使用门频(最长120分钟)");
  AnswerNumber(45);
  EXPECT_EQ(w.Rows[1].Kind, 3);
  EXPECT_EQ(w.Rows[1].Minutes, 45);
  w.ToggleRow(3);
  // Set directly instead of through the list, which leaves the range of row 3 at 0..0 and shows
  // that OK accepts such a row.
  w.Rows[3].Kind = 2;
  w.Rows[3].Minutes = 5;
  w.Confirm();
  const auto sent = Drain();
  // Rows 2, 4 and 5 are unticked and give one 161/4 each, in rising order; the two ticked rows
  // share a single 161/3 after them.
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0], Byte(161) + Byte(4) + Byte(2));
  EXPECT_EQ(sent[1], Byte(161) + Byte(4) + Byte(4));
  EXPECT_EQ(sent[2], Byte(161) + Byte(4) + Byte(5));
  // Each row in force takes 12 bytes: its number, the tick, both range ends, kind and minutes.
  // There is no count in front, so the number of rows follows from the length: 2 + 2 * 12 = 26
  // bytes.
  EXPECT_EQ(sent[3], Byte(161) + Byte(3) + Byte(1) + Byte(1) + Le32(10) + Le32(200) + Byte(3) + Byte(45) + Byte(3) +
                         Byte(1) + Le32(0) + Le32(0) + Byte(2) + Byte(5))
      << "row 3 goes with the range 0..0";
  EXPECT_EQ(LastNotice(), "设定处罚成功");
}

TEST_F(FactionTest, RuleLinesKindsAndEditing) {
  // Received kind 1 (jail) shows its own line, kind 0 none.
  const std::string rows = Byte(1) + Le32(0) + Le32(9) + Byte(1) + Byte(20) + Byte(1) + Le32(0) + Le32(0) + Byte(0) + Byte(0);
  // The two-byte character sits on bytes 48 and 49 here and on 49 and 50 in the next string, which
  // puts it on either side of the line break. Both strings are exactly 100 bytes, the longest
  // rule.
  const std::string wide48 = std::string(47, 'a') + "规" + std::string(51, 'b');
  const std::string wide49 = std::string(48, 'a') + "规" + std::string(50, 'b');
  Send(191, Sub(6, RulesBlock({wide48, wide49, std::string(49, 'c'), std::string(50, 'd')}, rows)));
  TMir_FactionRule& w = *FactionRuleWindow;
  EXPECT_EQ(w.KindLine(w.Rows[1].Kind), "1.关监狱");
  EXPECT_EQ(w.KindLine(w.Rows[2].Kind), "");
  // The first line takes 49 bytes of the rule, and the 2 added is the number in front, such as
  // "1.". If byte 49 starts a two-byte character the line takes 50, so the character is not torn:
  // rule 2 splits 50 and 50. Rule 3 fits with 49 bytes, and rule 4 passes its fiftieth byte to the
  // second line.
  const struct {
    size_t rule, line1, line2;
  } splits[] = {{1, 2 + 49, 51}, {2, 2 + 50, 50}, {3, 2 + 49, 0}, {4, 2 + 49, 1}};
  for (const auto& s : splits) {
    EXPECT_EQ(w.Lines[s.rule][0].size(), s.line1) << s.rule;
    EXPECT_EQ(w.Lines[s.rule][1].size(), s.line2) << s.rule;
  }
  // Editing rule 3 sends only that rule.
  w.ShowRulesPage();
  w.EditRule(3);
  ASSERT_NE(w.RuleEditor, nullptr);
  w.RuleEditor->Lines = {"新的门规"};
  w.RuleEditor->OkPress();
  EXPECT_EQ(w.Lines[3][0], "3.新的门规");
  Drain();
  w.Confirm();
  // Rule number, length in bytes, text. The length is 8 for four characters, since each takes two
  // bytes.
  EXPECT_EQ(Sent(161, 2), std::vector<std::string>{Byte(3) + Byte(8) + "新的门规"});
  EXPECT_EQ(LastNotice(), "修定成功");
  // Cancel brings the received rule back.
  w.Cancel();
  // The text that Cancel restores is the one from the server; the OK that sent the new rule did
  // not replace it.
  EXPECT_EQ(w.Lines[3][0], "3." + std::string(49, 'c'));
}

// Fifteen rules are shown five at a time, so the first rule goes 1, 6, 11, and one step further
// leads to the punishments, the last page. Stepping back from there returns to rule 11.
TEST_F(FactionTest, AMemberPagesThroughTheRulesToThePunishments) {
  BecomeMember();
  Send(191, Sub(6, RulesBlock({"x"})));
  TMir_FactionRule& w = *FactionRuleWindow;
  EXPECT_EQ(w.Mode, 2);
  EXPECT_FALSE(w.PreviousShown());
  w.NextPage();
  w.NextPage();
  EXPECT_EQ(w.FirstRule, 11);
  w.NextPage();
  EXPECT_TRUE(w.PunishShown);
  EXPECT_FALSE(w.NextShown());
  w.PreviousPage();
  EXPECT_FALSE(w.PunishShown);
  EXPECT_EQ(w.FirstRule, 11);
  Drain();
  w.Confirm();
  w.CloseWindow();
  EXPECT_FALSE(FactionRuleWindow);
  // Neither OK nor closing sends anything for a player who is not the master.
  EXPECT_TRUE(Drain().empty());
  // A second answer while one is open is dropped.
  Send(191, Sub(6, RulesBlock({"a"})));
  Send(191, Sub(6, RulesBlock({"b"})));
  EXPECT_EQ(FactionRuleWindow->Lines[1][0], "1.a");
}

// ---- status, members and duties ----------------------------------------------------------

std::string StatusPayload(int16_t poison, int16_t medicine, const std::vector<std::string>& holders,
                          const std::vector<std::pair<std::string, int>>& members) {
  // Builds the data of 191/7 in four parts: a 104-byte status record, eight holder names of 17
  // bytes, a 16-bit member count, and 27 bytes for each member. With two members that is 104 + 136
  // + 2 + 54 = 296 bytes. The faction name has its length at 40 and its text from 41; the two
  // features are signed 16-bit values at 73 and 75.
  std::string status(104, '\0');
  status[40] = 4;
  status.replace(41, 4, "iron");
  status.replace(73, 2, Tgk_MsgSender::WordToBytes(static_cast<uint16_t>(poison)));
  status.replace(75, 2, Tgk_MsgSender::WordToBytes(static_cast<uint16_t>(medicine)));
  std::string h;
  for (size_t s = 0; s < 8; ++s) {
    const std::string name = s < holders.size() ? holders[s] : std::string();
    std::string f(1, static_cast<char>(name.size()));
    f += name;
    f.resize(17, '\0');
    h += f;
  }
  std::string m = Tgk_MsgSender::WordToBytes(static_cast<uint16_t>(members.size()));
  for (const auto& [name, formal] : members) {
    // A member is a length byte with 16 bytes of name, nine bytes left at zero here, and a last
    // byte that is 1 for a formal member and 0 for a trainee.
    std::string e(1, static_cast<char>(name.size()));
    e += name;
    e.resize(17, '\0');
    e += std::string(9, '\0');
    e += static_cast<char>(formal);
    m += e;
  }
  return status + h + m;
}

TEST_F(FactionTest, DutySlotsFollowTheirRules) {
  AddPlayer(301, "alpha");
  AddPlayer(302, "beta");
  AddPlayer(303, "novice");
  // Set before the answer arrives, because the window chooses its mode as it opens: here it comes
  // up as mode 1, where duties can be set, while a plain member gets mode 2.
  command.FactionTab = 1;
  Send(191, Sub(7, StatusPayload(-50, 0, {}, {{"alpha", 1}, {"beta", 1}, {"novice", 0}})));
  ASSERT_TRUE(FactionMemberWindow);
  TMir_MyFactionMember& w = *FactionMemberWindow;
  ASSERT_EQ(w.Mode, 1);
  // The name is padded to 16 bytes before the trainee mark, so the marks line up.
  EXPECT_EQ(w.ListLines[2], "novice          (见习生)");
  // The steps build on each other, so their order must stay. Two neighbouring slots belong to one
  // duty: alpha in slot 0 is refused in slot 1. Slots 0, 2 and 4 then use up alpha's three, and
  // slot 6 is refused as the fourth. A name must belong to a player in the roster and to a formal
  // member.
  const struct {
    int32_t slot;
    const char* name;
    const char* notice;  // empty: taken
  } steps[] = {
      {0, "alpha", ""},
      {1, "alpha", "同一指令不能同一个人"},
      {2, "alpha", ""},
      {4, "alpha", ""},
      {6, "alpha", "一人最多只能有三项指令"},
      {6, "ghost", "此人不在线上"},
      {6, "novice", "不能设定见习生"},
      {7, "beta", ""},
  };
  for (const auto& s : steps) {
    log.Notices.clear();
    w.Selected = s.slot;
    w.DutyHolderAnswer(true, s.name);
    EXPECT_EQ(LastNotice(), s.notice) << s.slot << " " << s.name;
  }
  // The refused answers left slots 1 and 6 at 0; a refusal does not touch the slot.
  EXPECT_EQ(w.Slots, (std::array<int32_t, 8>{301, 0, 301, 0, 301, 0, 0, 302}));
  // The second slot of a duty has 12 blanks where the first has the duty's title, which keeps the
  // names in one column.
  EXPECT_EQ(w.DutyLines[7], std::string(12, ' ') + "beta");
  // An empty answer clears the slot.
  w.Selected = 2;
  w.DutyHolderAnswer(true, "");
  EXPECT_EQ(w.Slots[2], 0);
  EXPECT_EQ(w.DutyLines[2], "门派发信    " + std::string(16, ' '));
  Drain();
  w.ConfirmDuties();
  const auto sent = Sent(161, 7);
  ASSERT_EQ(sent.size(), 1u);
  // Eight 32-bit ids in slot order, with empty slots as 0. Alpha is left in slots 0 and 4, since
  // slot 2 was cleared above.
  EXPECT_EQ(sent[0], Le32(301) + Le32(0) + Le32(0) + Le32(0) + Le32(301) + Le32(0) + Le32(0) + Le32(302));
  EXPECT_EQ(LastNotice(), "权责分配设定完成");
  EXPECT_FALSE(FactionMemberWindow);
  // OK also writes the ids into the faction table, so the next window starts from them without
  // waiting for the server.
  EXPECT_EQ(FactionTable->Find(kFaction)->Holders[7], 302);
}

TEST_F(FactionTest, RevertRebuildsTheDutyLinesFromTheIds) {
  AddPlayer(301, "alpha");
  // The table knows alpha in slot 0 while the payload below names "shown" for it. The two differ
  // on purpose, to tell which source a line was built from.
  FactionTable->Find(kFaction)->Holders[0] = 301;
  command.FactionTab = 1;
  Send(191, Sub(7, StatusPayload(0, 0, {"shown"}, {{"alpha", 1}})));
  TMir_MyFactionMember& w = *FactionMemberWindow;
  EXPECT_EQ(w.Slots[0], 301);
  w.Selected = 1;
  w.DutyHolderAnswer(true, "alpha");
  w.RevertDuties();
  // The answer for slot 1 was not confirmed, so it is gone, while slot 0 keeps the id from the
  // table.
  EXPECT_EQ(w.Slots[1], 0);
  // Revert looks the name up from the id and so shows "alpha", not the payload's "shown". A
  // rebuilt line is 28 bytes: 12 for the title or blanks and 16 for the padded name.
  EXPECT_EQ(w.DutyLines[0], "位阶封号    alpha           ");
  EXPECT_EQ(w.DutyLines[1], std::string(28, ' '));
  // OK with every slot empty still sends 32 data bytes.
  w.Slots.fill(0);
  Drain();
  w.ConfirmDuties();
  EXPECT_EQ(Sent(161, 7), std::vector<std::string>{std::string(32, '\0')});
}

TEST_F(FactionTest, StatusModeShowsFeaturesAndWhispers) {
  BecomeMember();
  AddPlayer(301, "alpha");
  Send(191, Sub(7, StatusPayload(-50, 0, {"alpha"}, {{"alpha", 1}})));
  TMir_MyFactionMember& w = *FactionMemberWindow;
  EXPECT_EQ(w.Mode, 2);
  // A negative value brings its own sign; zero and above get a plus, so 0 reads "+0".
  EXPECT_EQ(w.FeatureLine(1), "毒-50");
  EXPECT_EQ(w.FeatureLine(2), "医+0");
  ASSERT_EQ(w.ListLines.size(), 11u);
  EXPECT_EQ(w.ListLines[9], std::string(10, ' ') + "门派人员清单");
  w.PressMemberLine(0);
  w.PressMemberLine(9);
  EXPECT_TRUE(FactionMemberWindow) << "the heading lines do not react";
  w.PressMemberLine(10);
  // The line holds just a name; the whisper target is the id found for it, which is why alpha was
  // added as player 301 first.
  EXPECT_EQ(bar.WhisperTarget, 301);
  EXPECT_FALSE(FactionMemberWindow);
  // A cut payload keeps what it holds.
  Send(191, Sub(7, std::string(50, '\0')));
  ASSERT_TRUE(FactionMemberWindow);
  EXPECT_TRUE(FactionMemberWindow->Members.empty());
}

// A payload cut inside a part leaves that part and the ones after it empty.
TEST_F(FactionTest, ACutStatusPayloadLeavesTheCutPartAndTheLaterOnesEmpty) {
  BecomeMember();
  // Fills the rest of what the cases read: the master's name has its length at 4 and its text from
  // 5, and the money is a 32-bit value at 49.
  std::string full = StatusPayload(0, 0, {"alpha", "beta"}, {{"alpha", 1}, {"beta", 1}});
  full[4] = 4;
  full.replace(5, 4, "hero");
  full.replace(49, 4, Le32(5000));
  // The whole payload is 296 bytes. At 291 the second member is incomplete and dropped, while the
  // first stays. At 241 half of the count is missing, so there are no members. At 124 the first
  // holder name is complete, yet both stay empty because the names are read as one part. At 60 the
  // faction name and the money are inside the cut, but the whole status record is dropped with it.
  const struct {
    const char* what;
    size_t size;
    bool status, holders;
    size_t members;
  } cases[] = {
      {"whole", full.size(), true, true, 2},
      {"cut inside the last member", full.size() - 5, true, true, 1},
      {"cut inside the member count", 104 + 136 + 1, true, true, 0},
      {"cut inside the holder names", 104 + 20, true, false, 0},
      {"cut at 60 bytes inside the status record", 60, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Send(191, Sub(7, full.substr(0, c.size)));
    ASSERT_TRUE(FactionMemberWindow);
    TMir_MyFactionMember& w = *FactionMemberWindow;
    EXPECT_EQ(w.FactionName(), c.status ? "iron" : "");
    EXPECT_EQ(w.MasterName(), c.status ? "hero" : "");
    EXPECT_EQ(w.Money(), c.status ? 5000u : 0u);
    EXPECT_EQ(w.HolderNames[0], c.holders ? "alpha" : "");
    EXPECT_EQ(w.HolderNames[1], c.holders ? "beta" : "");
    EXPECT_EQ(w.Members.size(), c.members);
    // Closed in each round so that the next payload is read into a new window and not shown next
    // to values of the last case.
    w.CloseWindow();
    ASSERT_FALSE(FactionMemberWindow);
  }
}

// ---- feature points and notes ------------------------------------------------------------

TEST_F(FactionTest, AFoundersTemplateAndMovingPoints) {
  Send(191, Sub(1, Le32(77) + W(kFaction) + Byte(12) + "演武门"));
  ASSERT_TRUE(FactionFeatureWindow);
  TMir_MyFactionFeature& w = *FactionFeatureWindow;
  // The founder gets a template instead of received values: two features at -50, the rest at 0,
  // and ten points to spend.
  EXPECT_EQ(w.Values, (std::array<int16_t, 10>{-50, -50, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(w.Points, 10);
  // Nothing lies above its starting value yet, so no feature can be lowered.
  EXPECT_EQ(w.LowerShown, (std::array<bool, 10>{}));
  // Features are counted from 1 and the arrays from 0, so feature 3 is Values[2]. A raise costs
  // one point; after ten none is left, and the raise buttons go away for every feature.
  for (int i = 0; i < 10; ++i) w.RaiseFeature(3);
  EXPECT_EQ(w.Points, 0);
  EXPECT_EQ(w.RaiseShown, (std::array<bool, 10>{}));
  EXPECT_TRUE(w.LowerShown[2]);
  // Gives one point back: feature 3 falls to 9, Points becomes 1, and all ten can be raised again.
  w.LowerFeature(3);
  EXPECT_EQ(w.RaiseShown, (std::array<bool, 10>{true, true, true, true, true, true, true, true, true, true}));
  w.LowerFeature(1);
  EXPECT_EQ(w.Values[0], -50) << "never below the received value";
  Drain();
  w.Confirm();
  const auto sent = Sent(161, 20);
  ASSERT_EQ(sent.size(), 1u);
  // The remaining point count in one byte, then ten signed 16-bit values: 1 + 20 = 21 bytes. The
  // last seven features are 0 and make up the 14 zero bytes.
  EXPECT_EQ(sent[0], Byte(1) + I16(-50) + I16(-50) + I16(9) + std::string(14, '\0'));
  EXPECT_EQ(sent[0].size(), 21u);
  EXPECT_FALSE(FactionFeatureWindow);
  // The feature answer fills from its 21 bytes; a short one leaves zeros.
  Send(191, Sub(20, Byte(3) + I16(-7)));
  EXPECT_EQ(FactionFeatureWindow->Points, 3);
  EXPECT_EQ(FactionFeatureWindow->Values[0], -7);
  EXPECT_EQ(FactionFeatureWindow->Values[1], 0);
  FactionFeatureWindow->RaiseFeature(2);
  FactionFeatureWindow->Cancel();
  // Cancel undoes the raise of feature 2, both the point and the value, and leaves the window
  // open.
  EXPECT_EQ(FactionFeatureWindow->Points, 3);
  EXPECT_EQ(FactionFeatureWindow->Values[1], 0);
}

std::string NoteBlock(const std::vector<std::pair<std::string, std::string>>& notes) {
  // Builds the data of 191/27: 15 notes of 117 bytes, each a length byte and one line of up to 116
  // bytes. The title is padded with blanks to 16 bytes and the text follows it, so the reader
  // splits at byte 16 and not at the first blank. A length of 0 is an empty slot.
  std::string b;
  for (size_t n = 0; n < 15; ++n) {
    std::string line;
    if (n < notes.size()) {
      line = notes[n].first;
      line.resize(16, ' ');
      line += notes[n].second;
    }
    std::string f(1, static_cast<char>(line.size()));
    f += line;
    f.resize(117, '\0');
    b += f;
  }
  return b;
}

TEST_F(FactionTest, TheMasterWritesDeletesAndClosesTheNotes) {
  Send(191, Sub(27, NoteBlock({{"old", "gone soon"}})));
  ASSERT_TRUE(FactionNotesWindow);
  TMir_MyFactionRecord& w = *FactionNotesWindow;
  EXPECT_EQ(w.Titles[0], "old");
  EXPECT_EQ(w.Titles[14], "新记事");
  // A new slot asks for its title first; a title is kept to 16 bytes.
  w.Select(1);
  w.EditPress();
  EXPECT_EQ(prompt.Prompt, "请输入记事的标题");
  AnswerText("plan");
  ASSERT_NE(w.Editor, nullptr);
  EXPECT_TRUE(w.Editor->Visible);
  // Set before Confirm, which takes the text from the editor's memo into the note.
  w.Editor->Memo->CurrentText = "meet at noon";
  w.Editor->Confirm();
  EXPECT_EQ(w.Texts[1], "meet at noon");
  // Deleting the first note.
  w.Select(0);
  w.DeletePress();
  EXPECT_EQ(confirm.Question, "确定要删除old标题");
  // Nothing is deleted until the question is answered; the slot then looks like one that was never
  // used.
  confirm.OkClick();
  EXPECT_EQ(w.Titles[0], "新记事");
  Drain();
  w.CloseWindow();
  const auto sent = Sent(161, 25);
  // Writing and deleting sent nothing by themselves up to the Drain; closing gathers the changed
  // notes into one request.
  ASSERT_EQ(sent.size(), 1u);
  const std::string plan = std::string("plan") + std::string(12, ' ') + "meet at noon";
  // Each changed note goes as its slot counted from 1, a length and the line. Slot 1 was deleted
  // and has length 0; slot 2 has 16 bytes of padded title and 12 of text, 28 in all. The 13
  // untouched slots are left out.
  EXPECT_EQ(sent[0], Byte(1) + Byte(0) + Byte(2) + Byte(static_cast<int>(plan.size())) + plan)
      << "a deleted note goes as an empty note";
}

TEST_F(FactionTest, AMemberReadsTheNotesAndClosingSendsNothing) {
  BecomeMember();
  Send(191, Sub(27, NoteBlock({{"rules", std::string(100, 'x')}})));
  TMir_MyFactionRecord& w = *FactionNotesWindow;
  EXPECT_EQ(w.Master, 0);
  // The text is broken every 31 bytes: 100 bytes give three full lines, 93 bytes, and a last one
  // of 7.
  ASSERT_EQ(w.ShownLines.size(), 4u);
  EXPECT_EQ(w.ShownLines[0].size(), 31u);
  EXPECT_EQ(w.ShownLines[3].size(), 7u);
  w.EditPress();
  // The edit button does nothing for a member, so there is no change that closing could send.
  EXPECT_EQ(w.Editor, nullptr);
  Drain();
  w.CloseWindow();
  EXPECT_TRUE(Drain().empty());
  // Without a payload every slot is new.
  Send(191, Sub(27));
  for (const std::string& t : FactionNotesWindow->Titles) EXPECT_EQ(t, "新记事");
}

// ---- the faction command window ----------------------------------------------------------

class FactionCommandTest : public FactionTest {
 protected:
  // Runs after the base constructor, which has set the globals and founded the faction. The
  // requests of opening are dropped so that the tests count those of the commands alone.
  FactionCommandTest() {
    OpenFactionWindow();
    Drain();
  }
  TMir_MyFactionForm& Window() { return *FactionWindow; }
  // Runs the command on a fresh window; the notice it left ("" none).
  std::string Run(int32_t code) {
    // Some commands close the window and others keep it, so it is opened again when needed; this
    // lets a test run commands in a row without knowing which did what.
    if (!FactionWindow) OpenFactionWindow();
    log.Notices.clear();
    FactionWindow->ExecuteCommand(code);
    handler.ApplyDeferred();
    return LastNotice();
  }
  void Jail() { Own().SetMap(1802); }
  // Sets every founding condition to its lowest passing value, so that one less of any of them
  // must fail. It also undoes what an earlier round changed, which the table test relies on.
  void Founder() {
    OwnRole->SetFactionId(0);
    GameStage->OnlineTime = 500 * 48;
    OwnRole->Fame = 3000;
    OwnRole->WorldExperience = 3000;
    OwnRole->Experience = 8000000;
    OwnRole->BasicSkills[5].Level = OwnRole->BasicSkills[12].Level = OwnRole->BasicSkills[13].Level = 80;
    // The 1 counts as a martial art of the player's own; the same call with 0 takes it away again.
    OwnRole->SetMartialArt(10001, 1, 0);
    OwnRole->Money = 5000000;
    // Ten apprentices: records with an id (a record of id 0 is empty).
    OwnRole->ApprenticeList.clear();
    for (int32_t id = 1; id <= 10; ++id) OwnRole->ApprenticeList.push_back({id, "apprentice"});
    OwnRole->ApprenticeSupport = 150;
    FactionTable->OwnHasFounded = 0;
  }
};

TEST_F(FactionCommandTest, CommandsAreGatedByJailFactionMasterDutyAndTrainee) {
  // The master in jail may hand over the seat and nothing else.
  Jail();
  EXPECT_EQ(Run(104), "");
  EXPECT_EQ(Sent(161, 36).size(), 1u);
  EXPECT_EQ(command.PendingFactionAction, 4);
  // The jail check comes before the others: the player is master here and would pass the rest.
  for (int32_t code : {101, 102, 105, 201, 301, 311}) EXPECT_EQ(Run(code), "在狱中无法执行指令") << code;
  Own().SetMap(1000);
  // A faction id below 99 is no player-made faction; 101 goes on to founding.
  OwnRole->SetFactionId(98);
  // With too little time online, command 101 would stop at that check and not reach the one for an
  // existing faction, which is the notice expected below. An id of 98 still counts as having a
  // faction there.
  GameStage->OnlineTime = 500 * 48;
  for (int32_t code : {102, 203, 301, 309}) EXPECT_EQ(Run(code), "你不是任何自创门派的弟子") << code;
  EXPECT_EQ(Run(101), "你已经有门派或师承了！") << "the founding checks ran";
  OwnRole->SetFactionId(kFaction);
  // A duty-3 holder who is not the master.
  BecomeMember();
  // Slots come in pairs, so slot 4 is the first of duty 3: 4 / 2 + 1. That duty opens command 203
  // and no other of tab 2.
  FactionTable->Find(kFaction)->Holders[4] = 77;
  EXPECT_EQ(Run(102), "你不是掌门人");
  EXPECT_EQ(Run(203), "");
  EXPECT_EQ(Sent(161, 23).size(), 1u);
  for (int32_t code : {201, 202, 204}) EXPECT_EQ(Run(code), "无权使用此指令") << code;
  // A trainee.
  FactionTable->OwnTrainee = 1;
  for (int32_t code : {305, 306, 308}) EXPECT_EQ(Run(code), "见习生无法使用此指令") << code;
  Drain();
  // The step to formal membership is meant for trainees, so it passes where 305, 306 and 308 are
  // refused. It asks first, and the request goes out on OK.
  EXPECT_EQ(Run(309), "");
  EXPECT_EQ(confirm.Question, "正式入门派乃大事一件，请考虑清楚，你确定现在要正式入门派吗？");
  confirm.OkClick();
  EXPECT_EQ(Sent(161, 29).size(), 1u);
  FactionTable->OwnTrainee = 0;
  EXPECT_EQ(Run(309), "你已经是正式门派人员了");
}

TEST_F(FactionCommandTest, FoundingChecksEveryConditionInOrder) {
  // The rows stand in the order in which the checks run, so a new check needs its row at the same
  // place. The lambdas capture nothing, which lets them be stored as plain function pointers.
  const struct {
    const char* notice;
    void (*less)(FactionCommandTest&);
  } conditions[] = {
      {"你已经开创过门派了喔", [](FactionCommandTest&) { FactionTable->OwnHasFounded = 1; }},
      {"你在线时间还不够喔！", [](FactionCommandTest&) { GameStage->OnlineTime = 500 * 48 - 1; }},
      {"你已经有门派或师承了！", [](FactionCommandTest&) { OwnRole->SetFactionId(3); }},
      {"名声不足", [](FactionCommandTest&) { OwnRole->Fame = 2999; }},
      {"江湖历练不足", [](FactionCommandTest&) { OwnRole->WorldExperience = 2999; }},
      {"实战经验不足", [](FactionCommandTest&) { OwnRole->Experience = 7999999; }},
      {"基本内功等级不足", [](FactionCommandTest&) { OwnRole->BasicSkills[5].Level = 79; }},
      {"闪躲踪跃等级不足", [](FactionCommandTest&) { OwnRole->BasicSkills[12].Level = 79; }},
      {"拆招卸力等级不足", [](FactionCommandTest&) { OwnRole->BasicSkills[13].Level = 79; }},
      {"创立门派至少需自创一套武功", [](FactionCommandTest&) { OwnRole->SetMartialArt(10001, 0, 0); }},
      {"门派设立金需500万", [](FactionCommandTest&) { OwnRole->Money = 4999999; }},
      {"徒弟人数不足", [](FactionCommandTest&) { OwnRole->ApprenticeList.resize(9); }},
      {"徒弟支持度不足", [](FactionCommandTest&) { OwnRole->ApprenticeSupport = 149; }},
  };
  // One less of each gives that notice, even with all later ones short too.
  for (size_t i = 0; i < std::size(conditions); ++i) {
    Founder();
    // Breaks condition i and all after it but none before. For i = 3 the fame is 2999 and every
    // later value is short too, and the notice must still be the one about fame.
    for (size_t j = i; j < std::size(conditions); ++j) conditions[j].less(*this);
    EXPECT_EQ(Run(101), conditions[i].notice);
  }
  EXPECT_TRUE(Drain().empty());
  Founder();
  // Every value is exactly at its limit, which shows that the limits themselves pass.
  EXPECT_EQ(Run(101), "");
  EXPECT_FALSE(FactionWindow);
  EXPECT_EQ(Sent(161, 31).size(), 1u);
  EXPECT_EQ(countdown.Question, "系统已经通知你的徒弟群们，请耐心等候它们的同意权");
  EXPECT_EQ(countdown.Seconds, 60);
  EXPECT_EQ(countdown.ShowCountdown, 1);
  // The player cannot agree in place of the apprentices; the box ends by cancelling or by running
  // out, and both take the path pressed below.
  EXPECT_FALSE(countdown.OkButton->Visible);
  // The wait runs out: the server is told.
  countdown.CancelClick();
  EXPECT_EQ(Sent(161, 33).size(), 1u);
}

TEST_F(FactionCommandTest, MergeVoteAndMergeConfirmation) {
  EXPECT_EQ(Run(311), "无并派状态 无法投票");
  OwnRole->MergeVoteOpen = 1;
  Run(311);
  EXPECT_EQ(confirm.Question, "确定要并派吗?");
  confirm.CancelClick();
  handler.ApplyDeferred();
  // Declining is a vote too: it goes out as 2, and the window closes after it.
  EXPECT_EQ(Drain(), std::vector<std::string>{Byte(158) + Byte(60) + Byte(2)});
  EXPECT_FALSE(FactionWindow);
  // Command 113 takes the next status answer as the merge confirmation.
  const auto status = [](uint16_t members, uint16_t votes, uint16_t state) {
    // Just the status record, without holders or members. The confirmation reads three 16-bit
    // values from it: the member count at 65, the votes at 96 and the merge state at 100.
    std::string s(104, '\0');
    s.replace(65, 2, Tgk_MsgSender::WordToBytes(members));
    s.replace(96, 2, Tgk_MsgSender::WordToBytes(votes));
    s.replace(100, 2, Tgk_MsgSender::WordToBytes(state));
    return s;
  };
  // At least half must agree: 2 of 4 is enough, 2 of 5 is not, so half of 5 must not be rounded
  // down to 2. No members and no votes also fail, although 0 is half of 0. With state 0 even 4 of
  // 4 is turned away, and no request goes out.
  const struct {
    uint16_t members, votes, state;
    const char* notice;
    bool request;
  } cases[] = {{4, 2, 1, "并派审核中...", true},
               {5, 2, 1, "同意票未达半数 无法并派", false},
               {0, 0, 1, "同意票未达半数 无法并派", false},
               {4, 4, 0, "无并派状态", false}};
  for (const auto& c : cases) {
    // Sets the flag anew for each case, as an answer uses it up. Run also brings the window back
    // if the case before closed it.
    Run(113);
    EXPECT_EQ(Sent(161, 9).size(), 1u);
    Send(191, Sub(7, status(c.members, c.votes, c.state)));
    handler.ApplyDeferred();
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(Sent(158, 61).size(), c.request ? 1u : 0u);
    EXPECT_FALSE(FactionMemberWindow);
    if (c.state == 0) {
      ASSERT_TRUE(FactionWindow) << "state 0 leaves the window open";
      EXPECT_EQ(FactionWindow->MergeConfirm, 0) << "the flag clears with its answer";
    }
  }
  // Without the flag the answer opens the member window.
  Send(191, Sub(7, status(1, 0, 0)));
  EXPECT_TRUE(FactionMemberWindow);
}

TEST_F(FactionCommandTest, TheServerOpensTheMergeVoteAndCompletesTheMerge) {
  Tgk_MessageForm box;
  // The box is a local of this test and the fixture does not know it, so the pointer is cleared
  // again at the end.
  SharedMessageBox = &box;
  FactionTable->FoundFaction(90, 130, "青城派");
  AddPlayer(90, "elder").FactionId = 130;
  // A target the table does not know: the vote opens without a box; a short
  // payload still opens it (the flag comes before the read).
  Send(188, Sub(72, W(555)));
  EXPECT_EQ(OwnRole->MergeVoteOpen, 1);
  EXPECT_FALSE(box.Visible);
  OwnRole->MergeVoteOpen = 0;
  // One byte is too short for the 16-bit id and the read throws, but the vote is already open by
  // then.
  EXPECT_THROW(Send(188, Sub(72, Byte(1))), RangeError);
  EXPECT_EQ(OwnRole->MergeVoteOpen, 1);
  Send(188, Sub(72, W(130)));
  EXPECT_EQ(box.Caption, "演武门将并入青城派 请去投票吧");
  Run(311);
  EXPECT_EQ(confirm.Question, "确定要并派吗?");
  confirm.CancelClick();
  handler.ApplyDeferred();
  Drain();
  // Merged into the other faction: the vote closes, the own faction and its
  // name follow, the old faction leaves the table and every player.
  Send(188, Sub(70, W(130) + W(kFaction)));
  // In 188/70 the first id is the faction that stays and the second the one that is dissolved. The
  // own faction is the second here, so the player moves from 120 to 130.
  EXPECT_EQ(OwnRole->MergeVoteOpen, 0);
  EXPECT_EQ(OwnRole->GetFactionId(), 130);
  EXPECT_EQ(Own().Player()->GetFactionName(), "青城派");
  EXPECT_EQ(FactionTable->Find(kFaction), nullptr);
  EXPECT_EQ(Run(311), "无并派状态 无法投票");
  // Another pair's merge: the own faction stays and the old one goes.
  FactionTable->FoundFaction(91, 140, "峨眉派");
  Tgk_Player& other = AddPlayer(91, "nun");
  other.FactionId = 140;
  OwnRole->MergeVoteOpen = 1;
  Send(188, Sub(70, W(150) + W(140)));
  // The vote closes although the own faction is not part of this merge.
  EXPECT_EQ(OwnRole->MergeVoteOpen, 0);
  EXPECT_EQ(OwnRole->GetFactionId(), 130);
  EXPECT_EQ(FactionTable->Find(140), nullptr);
  // Faction 150 is not in the table, and the member of 140 ends up with no faction.
  EXPECT_EQ(other.FactionId, 0);
  SharedMessageBox = nullptr;
}

TEST_F(FactionCommandTest, TheTitleIsDrawnInTheLargeGlyphs) {
  std::vector<WidgetTextDraw> draws;
  // The observer is global and holds a reference to the local vector, so it is removed right after
  // the one Paint it is for.
  WidgetTextObserver = [&draws](const WidgetTextDraw& d) { draws.push_back(d); };
  Surface target(800, 600);
  Window().Paint(target);
  WidgetTextObserver = nullptr;
  const auto title = std::find_if(draws.begin(), draws.end(), [](const WidgetTextDraw& d) { return d.Text == "门派"; });
  ASSERT_NE(title, draws.end());
  EXPECT_EQ(title->Size, 2);
  EXPECT_EQ(title->X, Window().Left + 118);
  EXPECT_EQ(title->Y, Window().Top + 24);
}

TEST_F(FactionCommandTest, PromptsDonationsNominationsAndTabs) {
  OwnRole->Money = 100;
  Run(303);
  EXPECT_EQ(prompt.Prompt, "请输入要捐钱的数目");
  // One more than the player owns is refused; the whole purse of 100 is accepted below.
  AnswerNumber(101);
  EXPECT_EQ(LastNotice(), "金钱不足");
  EXPECT_FALSE(FactionWindow);
  Run(303);
  AnswerNumber(100);
  EXPECT_EQ(Sent(161, 16), std::vector<std::string>{Le32(100)});
  // Nominating without a master; a busy name prompt closes the window.
  FactionTable->ClearMaster(kFaction);
  BecomeMember();
  // The call above put id 5 into the seat, so it is emptied again. The faction now has no master
  // and the own player is not the master either, which nominating needs.
  FactionTable->ClearMaster(kFaction);
  auto* busy = new TMir_TextInputForm(0);
  handler.AddForm(busy);
  // Stands for a name prompt that is already in use: command 306 then closes the faction window
  // and asks nothing.
  LookupPrompt = busy;
  Run(306);
  EXPECT_FALSE(FactionWindow);
  busy->Close();
  handler.ApplyDeferred();
  AddPlayer(301, "alpha").FactionId = kFaction;
  Run(306);
  ASSERT_NE(LookupPrompt, nullptr);
  // The typed name has to lead to an id, and 161/27 carries that id alone; alpha was put into the
  // roster and the faction for this.
  LookupPrompt->Editor->SetText("alpha");
  LookupPrompt->OkClick();
  handler.ApplyDeferred();
  EXPECT_EQ(Sent(161, 27), std::vector<std::string>{Le32(301)});
  FactionTable->SetMaster(kFaction, 5);
  EXPECT_EQ(Run(308), "掌门尚在，勿轻举妄动");
  // The tab survives closing; commands 105 and 301 keep the window open.
  OpenFactionWindow();
  Window().MouseDown(0, Window().Left + 120, Window().Top + 70);
  EXPECT_EQ(Window().CurrentTab, 2);
  Window().CloseWindow();
  handler.ApplyDeferred();
  OpenFactionWindow();
  EXPECT_EQ(Window().CurrentTab, 2);
  // The cells stand in two columns, with 201 at the top left and 204 at the right of the second
  // row. The third row is empty on this tab, so a click there gives 0.
  EXPECT_EQ(Window().HitTestCommand(Window().Left + 60, Window().Top + 101), 201);
  EXPECT_EQ(Window().HitTestCommand(Window().Left + 170, Window().Top + 136), 204);
  EXPECT_EQ(Window().HitTestCommand(Window().Left + 60, Window().Top + 170), 0) << "tab 2 has four cells";
  Run(301);
  EXPECT_TRUE(FactionWindow);
}

// ---- explanation pages -------------------------------------------------------------------

class FactionGuideTest : public FactionTest {
 protected:
  FactionGuideTest() { std::filesystem::create_directories(folder / "dat"); }
  // Runs before the base destructor closes the windows, so nothing may need the folder during that
  // clean-up.
  ~FactionGuideTest() override { std::filesystem::remove_all(folder); }
  void WritePages(const std::vector<SimulatePage>& pages) {
    const std::string bytes = databuilder::SimulateFileBytes(pages);
    FILE* f = std::fopen((folder / "dat" / "Simulate.dat").string().c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  void Press(int32_t x, int32_t y) {
    FactionGuideWindow->MouseDown(0, FactionGuideWindow->Left + x, FactionGuideWindow->Top + y);
    handler.ApplyDeferred();
  }
  // Must be declared before guideDir, which is built from it. The process id keeps test processes
  // that run side by side out of each other's folder.
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("qz_guide_" + std::to_string(::getpid()));
  ScopedDataDir guideDir{folder};
};

TEST_F(FactionGuideTest, PagesLinksBackAndTheClosingBox) {
  std::vector<SimulatePage> pages(3);
  // The longest text that still fits one line: with 54 bytes the choices start at 70. The 55 bytes
  // of the other page need a second line and push them down by 20, to 90.
  pages[0].Text = std::string(54, 'a');
  pages[0].Choices = {"none", "next", "far"};
  // Links count pages from 1, and 0 ends the reading. Of these, 1 is the page itself, 5 leads to
  // pages[4], and 9 lies past the five pages and does nothing.
  pages[0].Links = {1, 5, 9, 0, 0};
  pages[1].Text = std::string(55, 'b');
  pages[1].Choices = {"end here"};
  pages[1].Example = "no separator at all";
  // Adds blank pages so that link 5 has a target; the copy on the next line gives that page the
  // text and choice of pages[1].
  pages.resize(5);
  pages[4] = pages[1];
  WritePages(pages);
  command.ExecuteCommand(3017);
  ASSERT_TRUE(FactionGuideWindow);
  EXPECT_EQ(command.GuideGroup, 3);
  TMir_Simulate& w = *FactionGuideWindow;
  EXPECT_EQ(w.ChoiceY[0], 70);
  EXPECT_EQ(w.ChoiceY[1], 90);
  Press(20, 72);  // link 1
  EXPECT_EQ(w.CurrentPage, 0);
  Press(20, 112);  // link 9: past the last page
  EXPECT_EQ(w.CurrentPage, 0);
  Press(20, 92);  // link 5
  EXPECT_EQ(w.CurrentPage, 4);
  EXPECT_EQ(w.ChoiceY[0], 90);
  Press(300, 440);  // the example
  // Without a separator the example is not split: all of it goes into part 3 and the first part
  // stays empty.
  EXPECT_EQ(w.Pop->Parts[3], "no separator at all");
  EXPECT_TRUE(w.Pop->Parts[0].empty());
  Press(210, 440);  // back
  // Back returns to the page the link was pressed on, not to the page numbered one less, which
  // would be 3.
  EXPECT_EQ(w.CurrentPage, 0);
  Press(210, 440);
  EXPECT_EQ(w.CurrentPage, 0) << "back on the first page stays";
  Press(20, 92);
  // The fifth page has one choice, and its link was not set, so it is 0.
  Press(20, 92);  // link 0: the reading ends with the choice's text
  EXPECT_FALSE(FactionGuideWindow);
  ASSERT_TRUE(FactionGuideMessageBox);
  EXPECT_EQ(FactionGuideMessageBox->Message, "end here");
  FactionGuideMessageBox->Confirm();
  handler.ApplyDeferred();
  EXPECT_FALSE(FactionGuideMessageBox);
  ASSERT_TRUE(FactionWindow) << "group 3 opens the faction window";
  EXPECT_EQ(handler.ModalForm, FactionWindow.get());
}

TEST_F(FactionGuideTest, TheTeachingPagesEndInTheMastersMenu) {
  std::vector<SimulatePage> pages(1);
  pages[0].Text = "text";
  pages[0].Choices = {"end here"};
  WritePages(pages);
  TMir_Form list;
  // Points to a local form, so it is cleared before the test ends.
  OptionListForm = &list;
  command.ExecuteCommand(3012);
  EXPECT_EQ(command.GuideGroup, 1);
  Press(20, 72);
  ASSERT_TRUE(FactionGuideMessageBox);
  EXPECT_FALSE(list.Showing) << "not before the closing box";
  FactionGuideMessageBox->Confirm();
  handler.ApplyDeferred();
  EXPECT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "为人师表");
  EXPECT_EQ(list.Rows.size(), 7u);
  // The menu opens through a further command, 3019, run by the closing box and not by 3012 itself.
  EXPECT_EQ(command.LastCommand, 3019);
  EXPECT_FALSE(FactionWindow);
  OptionListForm = nullptr;
}

TEST_F(FactionGuideTest, TheNewsWindowsThirteenthTopicReadsThePagesWithoutAGroup) {
  std::vector<SimulatePage> pages(1);
  pages[0].Text = "text";
  pages[0].Choices = {"end here"};
  WritePages(pages);
  Tgk_NewInfoForm news;
  // Topics count from 0, so 12 is the thirteenth.
  news.Topic = 12;
  news.ShowPage();
  EXPECT_FALSE(news.Showing) << "no picture page";
  ASSERT_TRUE(FactionGuideWindow);
  // With group 0 the closing box has nothing to open, unlike groups 1 and 3, which lead to the
  // master's menu and the faction window.
  EXPECT_EQ(command.GuideGroup, 0);
  Press(20, 72);
  ASSERT_TRUE(FactionGuideMessageBox);
  FactionGuideMessageBox->Confirm();
  handler.ApplyDeferred();
  EXPECT_FALSE(FactionWindow) << "no group to reopen";
  // Another topic still shows its picture.
  news.Topic = 11;
  news.ShowPage();
  EXPECT_TRUE(news.Showing);
  EXPECT_FALSE(FactionGuideWindow);
}

TEST_F(FactionGuideTest, AMissingOrEmptyFileOpensTheGroupDirectly) {
  // No pages were written yet, so there is no file; the command then skips the reading and opens
  // what the closing box would have opened.
  command.ExecuteCommand(3017);
  EXPECT_FALSE(FactionGuideWindow);
  EXPECT_TRUE(FactionWindow);
  FactionWindow->CloseWindow();
  handler.ApplyDeferred();
  WritePages({});
  command.ExecuteCommand(3017);
  EXPECT_TRUE(FactionWindow);
  std::vector<SimulatePage> pages;
  // The first four bytes claim five pages. Their length is given because a plain string would end
  // at the first zero byte. The parser refuses the whole input and adds no pages.
  EXPECT_FALSE(ParseSimulatePages(std::string("\x05\0\0\0", 4) + std::string(1799, 'x'), pages)) << "count past the size";
  EXPECT_TRUE(pages.empty());
}

}  // namespace
