// Player-made faction windows (rules and punishments, feature points, notes,
// explanation pages): what each window sends, refuses and shows for the
// values a master types or a server sends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "features/orgs/faction_windows.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/org_windows.h"
#include "features/orgs/zel_seazoneedit.h"
#include "stage/world_message_fixture.h"
#include "support/bytes.h"
#include "support/temp_dir.h"
#include "world/ground/tev_draw.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "simulate_file.h"

namespace {

// Base fixture for the faction and sea zone tests. It installs its own menu handler in the global
// pointer for the length of one test, because the windows become the modal form through it and are
// destroyed by its deferred work. Derived fixtures add their globals on top, and their destructors
// run before this one.
class FactionRuleCases : public WorldMessageTest {
 protected:
  FactionRuleCases() { GameMenuHandler = &handler; }
  ~FactionRuleCases() override {
    // Teardown order matters: the windows are closed first, the handler then applies the deferred
    // destruction, and the global pointer is cleared last. The handler member still exists
    // throughout, since members are destroyed after the destructor body has run.
    CloseFactionWindows();
    handler.ApplyDeferred();
    GameMenuHandler = nullptr;
  }
  // A rules block: rule texts by number, rows 1..5 as given (unlisted rows
  // unticked).
  static std::string Block(const std::vector<std::pair<int, std::string>>& rules,
                           const std::vector<std::pair<int, FactionPunishmentRow>>& rows = {}) {
    // The block starts as BlockSize zero bytes, so an unlisted rule has length 0 and an unlisted
    // row is unticked. Rule numbers count from 1. Each text is stored behind its length byte and
    // overwrites as many bytes as it holds, so it must fit in its field or it runs into the next
    // one.
    std::string b(TMir_FactionRule::BlockSize, '\0');
    for (const auto& [n, text] : rules) {
      const size_t at = static_cast<size_t>(n - 1) * TMir_FactionRule::RuleField;
      b[at] = static_cast<char>(text.size());
      b.replace(at + 1, text.size(), text);
    }
    // Rows count from 1 and take 11 bytes each, so row 3 starts 22 bytes after RowsAt.
    for (const auto& [r, row] : rows) b.replace(TMir_FactionRule::RowsAt + (r - 1) * 11, 11, RowBytes(row));
    return b;
  }
  // Packs one row into 11 bytes: ticked (1), from (4), to (4), kind (1), minutes (1). The bounds
  // pass through uint32_t, so a negative one travels as two's complement in little-endian order:
  // -1000 becomes 18 FC FF FF.
  static std::string RowBytes(const FactionPunishmentRow& r) {
    return std::string(1, static_cast<char>(r.Ticked)) + Le32(static_cast<uint32_t>(r.From)) +
           Le32(static_cast<uint32_t>(r.To)) + std::string(1, static_cast<char>(r.Kind)) +
           std::string(1, static_cast<char>(r.Minutes));
  }
  // Opens the rules window the way a server answer does: build it, then hand it the block.
  // Messages and notices caused by opening are thrown away, so a test counts just what its own
  // actions produce. The returned reference dies when the window is closed or when Open is called
  // again.
  TMir_FactionRule& Open(uint8_t mode, const std::string& block) {
    FactionRuleWindow = std::make_unique<TMir_FactionRule>(mode);
    FactionRuleWindow->SetData(block);
    Drain();
    log.Notices.clear();
    return *FactionRuleWindow;
  }
  // Master on the punishments page with the rows ticked and given a kind.
  TMir_FactionRule& Punishments(std::initializer_list<int> ticked) {
    // Starts from an empty block, so ToggleRow turns each listed row on. Kind and minutes are
    // written straight into the row, bypassing the kind list and the minutes prompt, and the
    // ranges stay at 0 until a test sets them.
    TMir_FactionRule& w = Open(1, Block({}));
    w.ShowPunishPage();
    for (int r : ticked) {
      w.ToggleRow(r);
      w.Rows[r].Kind = 2;
      w.Rows[r].Minutes = 10;
    }
    return w;
  }
  Tgk_MenuHandler handler;
};

// The first line takes 49 bytes of the text, or 50 when byte 49 is the first half of a two-byte
// character. The "1." or "12." in front is not counted, which is why rules 1 and 12 are expected
// to split at the same place.
TEST_F(FactionRuleCases, RuleTextsSplitIntoTwoLinesOnWholeCharacters) {
  const std::string dbl = "规";  // two bytes in the build's character set
  // All byte counts below assume a two-byte literal. If the source were built in a character set
  // that needs three bytes here, this stops the test before the table gives misleading failures.
  ASSERT_EQ(dbl.size(), 2u);
  struct Case {
    std::string text;
    size_t line1, line2;  // bytes of the body on each line
  };
  // In the third case the double character fills bytes 48 and 49, so the line ends cleanly at 49.
  // In the fourth it fills bytes 49 and 50, so the line grows to 50 and leaves the 50 b's for line
  // two.
  const Case cases[] = {
      {std::string(49, 'a'), 49, 0},
      {std::string(50, 'a'), 49, 1},
      {std::string(47, 'a') + dbl + std::string(51, 'b'), 49, 51},
      {std::string(48, 'a') + dbl + std::string(50, 'b'), 50, 50},
      {std::string(), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    TMir_FactionRule& w = Open(2, Block({{1, c.text}, {12, c.text}}));
    EXPECT_EQ(w.Lines[1][0], "1." + c.text.substr(0, c.line1));
    EXPECT_EQ(w.Lines[1][1], c.text.substr(c.line1));
    EXPECT_EQ(w.Lines[1][1].size(), c.line2);
    EXPECT_EQ(w.Lines[12][0], "12." + c.text.substr(0, c.line1));
    // The window is closed and its destruction applied before the next case opens another one. The
    // reference w must not be used after this.
    CloseFactionWindows();
    handler.ApplyDeferred();
  }
}

TEST_F(FactionRuleCases, AShortPayloadReadsAsEmptyRulesAndUntickedRows) {
  const std::string full = Block({{1, "abc"}}, {{1, FactionPunishmentRow{1, 5, 9, 2, 30}}});
  // Ten bytes hold the length byte, "abc" and six zeros of rule 1. Row 1 was ticked in the full
  // block but lies beyond the cut, so it must read as unticked. The window pads what it keeps to
  // the full block size.
  TMir_FactionRule& w = Open(1, full.substr(0, 10));
  EXPECT_EQ(w.Lines[1][0], "1.abc");
  EXPECT_EQ(w.Lines[2][0], "2.");
  EXPECT_EQ(w.Rows[1].Ticked, 0);
  EXPECT_EQ(w.Received.size(), TMir_FactionRule::BlockSize);
}

TEST_F(FactionRuleCases, ReceivedRowsFillTheWorkingRowsAndTheEditors) {
  // Rows 1, 4 and 5 are given, and their bounds must appear as editor text, including the minus
  // sign of row 5. Rows 2 and 3 are left out.
  TMir_FactionRule& w = Open(1, Block({}, {{1, {1, 3, 200, 2, 15}}, {4, {1, 10, 999999, 3, 120}},
                                           {5, {1, -1000, 1000, 2, 1}}}));
  EXPECT_EQ(w.Rows[1].Ticked, 1);
  EXPECT_EQ(w.Rows[1].Kind, 2);
  EXPECT_EQ(w.Rows[1].Minutes, 15);
  EXPECT_EQ(w.Rows[4].Kind, 3);
  EXPECT_EQ(w.RangeText(1, 0), "3");
  EXPECT_EQ(w.RangeText(1, 1), "200");
  EXPECT_EQ(w.RangeText(4, 1), "999999");
  EXPECT_EQ(w.RangeText(5, 0), "-1000");
  EXPECT_EQ(w.RangeText(5, 1), "1000");
  // The number in front of each entry is the value stored in a row's Kind, so the list starts at 2
  // and a Kind of 0 means that nothing has been chosen.
  EXPECT_EQ(w.KindList, (std::vector<std::string>{"2.无法学习武功", "3.无法使用门频"}));
}

// The range checks: one notice for the first failing test and nothing sent.
TEST_F(FactionRuleCases, RangeChecksRefuseWithTheirNotice) {
  struct Case {
    int row;
    std::string from, to;
    std::string notice;  // empty: passes
  };
  // Limits are tested from both sides: row 5 accepts -1000 and refuses -1001, row 1 accepts 250
  // and refuses 251, row 4 accepts 1000000 and refuses 1000001. The left bound must be strictly
  // smaller, so 250..250 fails although both values are in range. A blank field gives a different
  // notice in row 5 than in row 1.
  const Case cases[] = {
      {5, "-1000", "1000", ""},
      {5, "-1001", "0", "善恶值范围在-1000与1000之间"},
      {5, "0", "1001", "善恶值范围在-1000与1000之间"},
      {5, "-", "5", "善恶数值不对"},
      {5, "1a", "5", "善恶数值不对"},
      {5, "0", "", "善恶数值不对"},
      {5, "5", "5", "左边的范围数值不能大于或等于右边数值"},
      {1, "0", "250", ""},
      {1, "0", "251", "PK值不能大于250"},
      {1, "250", "250", "左边的范围数值不能大于或等于右边数值"},
      {1, "", "20", "处罚范围不能空白"},
      {1, "3", "", "处罚范围不能空白"},
      {4, "0", "1000000", ""},
      {4, "0", "1000001", "杀气数值不能大于1百万"},
      {4, "9", "8", "左边的范围数值不能大于或等于右边数值"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + " " + c.from + ".." + c.to);
    TMir_FactionRule& w = Punishments({c.row});
    w.SetRangeText(c.row, 0, c.from);
    w.SetRangeText(c.row, 1, c.to);
    w.Confirm();
    const auto out = Drain();
    if (c.notice.empty()) {
      EXPECT_EQ(LastNotice(), "设定处罚成功");
      ASSERT_FALSE(out.empty());
      // The four unticked rows are withdrawn in messages of their own before this one, so the
      // ticked row is looked for in the last message and not in the first.
      EXPECT_EQ(out.back().substr(0, 3), B({161, 3, c.row}));
    } else {
      EXPECT_EQ(LastNotice(), c.notice);
      // Exactly one notice shows that checking stops at the first failing test and does not go on
      // to collect the others.
      EXPECT_EQ(log.Notices.size(), 1u);
      EXPECT_TRUE(out.empty()) << "withdrawn rows go only after the whole check passed";
    }
    CloseFactionWindows();
    handler.ApplyDeferred();
  }
}

TEST_F(FactionRuleCases, ATickedRowNeedsAKind) {
  TMir_FactionRule& w = Punishments({2});
  // Punishments gave the row a kind, so it is taken away again here. The ticked row then has no
  // kind to send, and the whole OK is refused, withdrawals included.
  w.Rows[2].Kind = 0;
  w.Confirm();
  EXPECT_EQ(LastNotice(), "请选择处罚的项目");
  EXPECT_TRUE(Drain().empty());
}

TEST_F(FactionRuleCases, OkWithdrawsUntickedRowsThenSendsTheRowsInForce) {
  TMir_FactionRule& w = Punishments({1, 3});
  w.SetRangeText(1, 0, "10");
  w.SetRangeText(1, 1, "200");
  w.Rows[3].Kind = 3;
  w.Rows[3].Minutes = 120;
  w.Confirm();
  // Each ticked row goes out as its number followed by its 11 bytes, so two rows make 24 bytes
  // after the two code bytes. Row 3 was never given a range and passes as 0..0, so the "left below
  // right" test seen for rows 1, 4 and 5 does not apply to it.
  const std::string rows =
      B({1}) + RowBytes({1, 10, 200, 2, 10}) + B({3}) + RowBytes({1, 0, 0, 3, 120});
  // Withdrawals use sub-code 4, one message per unticked row in ascending order. The rows in force
  // then share a single sub-code 3 message.
  EXPECT_EQ(Drain(), (std::vector<std::string>{B({161, 4, 2}), B({161, 4, 4}), B({161, 4, 5}),
                                                B({161, 3}) + rows}));
  EXPECT_EQ(LastNotice(), "设定处罚成功");
  EXPECT_TRUE(FactionRuleWindow) << "OK does not close the window";
}

TEST_F(FactionRuleCases, TheFirstOkAfterOpeningSendsNothing) {
  // Neither the rules page nor the punishments page has been chosen yet, and OK acts on the chosen
  // page. So even a block with a rule and a ticked row produces no message and no notice.
  TMir_FactionRule& w = Open(1, Block({{1, "old"}}, {{1, {1, 0, 5, 2, 3}}}));
  w.Confirm();
  EXPECT_TRUE(Drain().empty());
  EXPECT_TRUE(log.Notices.empty());
}

TEST_F(FactionRuleCases, TheKindListNeedsATickedRow) {
  TMir_FactionRule& w = Punishments({});
  w.OpenKindList(2);
  EXPECT_EQ(LastNotice(), "请先勾选此处罚");
  // Rows count from 1, so an EditedRow of 0 means that no row is being edited. The refused call
  // must leave it there, or a later minutes answer would have a row to write to.
  EXPECT_EQ(w.EditedRow, 0);
  w.ToggleRow(2);
  log.Notices.clear();
  w.OpenKindList(2);
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_EQ(w.EditedRow, 2);
}

TEST_F(FactionRuleCases, MinutesAnswerSetsKindOnlyWithinOneToHundredTwenty) {
  TMir_FactionRule& w = Punishments({4});
  w.Rows[4].Kind = 0;
  w.Rows[4].Minutes = 0;
  w.OpenKindList(4);
  struct Case {
    bool ok;
    int32_t minutes;
    uint8_t kind, stored;
  };
  // AskMinutes takes the position in KindList, counted from 1: position 2 is the entry labelled 3,
  // so an accepted answer stores kind 3. Kind and minutes are written by the answer, not by this
  // call.
  w.AskMinutes(2);
  // The cases share one row and run in order, so the expected values carry over. 0 and 121 lie
  // just outside the limits, and 50 is a valid number with a cancelled prompt; all three leave the
  // row at 0. 120 is then stored, and 1 replaces it.
  for (const Case& c : {Case{true, 0, 0, 0}, Case{true, 121, 0, 0}, Case{false, 50, 0, 0}, Case{true, 120, 3, 120},
                        Case{true, 1, 3, 1}}) {
    SCOPED_TRACE(c.minutes);
    w.MinutesAnswer(c.ok, c.minutes);
    EXPECT_EQ(w.Rows[4].Kind, c.kind);
    EXPECT_EQ(w.Rows[4].Minutes, c.stored);
    // Whatever the answer was, the rules window must be modal again, or the master could not go on
    // working in it after a refused or cancelled prompt.
    EXPECT_EQ(handler.ModalForm, &w);
  }
}

TEST_F(FactionRuleCases, UntickingARowClearsItsKindMinutesAndEditors) {
  TMir_FactionRule& w = Open(1, Block({}, {{5, {1, -3, 7, 2, 9}}}));
  w.ShowPunishPage();
  // The row arrived ticked, so this toggle unticks it. Clearing kind, minutes and both editors
  // with it means that ticking the row again starts from nothing.
  w.ToggleRow(5);
  EXPECT_EQ(w.Rows[5].Ticked, 0);
  EXPECT_EQ(w.Rows[5].Kind, 0);
  EXPECT_EQ(w.Rows[5].Minutes, 0);
  EXPECT_EQ(w.RangeText(5, 0), "0");
  EXPECT_EQ(w.RangeText(5, 1), "0");
  w.Cancel();
  EXPECT_EQ(w.Rows[5].Ticked, 1) << "cancel restores the received rows";
  EXPECT_EQ(w.Rows[5].Minutes, 9);
  EXPECT_EQ(w.RangeText(5, 0), "-3");
}

TEST_F(FactionRuleCases, EditedRulesGoOutWithoutTheirNumber) {
  TMir_FactionRule& w = Open(1, Block({{3, "old"}, {11, "keep"}}));
  w.ShowRulesPage();
  w.RuleEdited(true, "3.new rule");
  // Rule 11 is answered with the text it already had. It is missing from the message below, so
  // Confirm sends changed rules and not each rule that went through the editor.
  w.RuleEdited(true, "11.keep");
  EXPECT_EQ(w.Lines[3][0], "3.new rule");
  w.Confirm();
  // The "3." shown on screen is stripped before sending. What goes out is the rule number 3, the
  // length 8 and the eight bytes of "new rule".
  EXPECT_EQ(Drain(), std::vector<std::string>{B({161, 2, 3, 8}) + "new rule"});
  EXPECT_EQ(LastNotice(), "修定成功");
  w.RuleEdited(false, "4.ignored");
  EXPECT_EQ(w.Lines[4][0], "4.");
  // OK has already been pressed, yet Cancel still brings back "3.old": sending the edits does not
  // replace the received block that Cancel rebuilds from.
  w.Cancel();
  EXPECT_EQ(w.Lines[3][0], "3.old") << "cancel rebuilds the lines from the received block";
}

TEST_F(FactionRuleCases, PagesWalkRulesAndAMembersFourthPage) {
  struct Step {
    bool next;
    int first, last;
    uint8_t punish;
  };
  struct Case {
    uint8_t mode;
    std::vector<Step> steps;
  };
  // Mode 2 has a fourth page: the rule range stays at 11..15 and just PunishShown changes, so
  // stepping back first clears that flag and moves the range after that. Mode 1 stops at 11..15.
  // Stepping beyond either end leaves the page as it is.
  const Case cases[] = {
      {2, {{true, 6, 10, 0}, {true, 11, 15, 0}, {true, 11, 15, 1}, {false, 11, 15, 0}, {false, 6, 10, 0},
           {false, 1, 5, 0}, {false, 1, 5, 0}}},
      {1, {{true, 6, 10, 0}, {true, 11, 15, 0}, {true, 11, 15, 0}, {false, 6, 10, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    TMir_FactionRule& w = Open(c.mode, Block({}));
    EXPECT_FALSE(w.PreviousShown());
    EXPECT_TRUE(w.NextShown());
    for (const Step& s : c.steps) {
      if (s.next) {
        w.NextPage();
      } else {
        w.PreviousPage();
      }
      EXPECT_EQ(w.FirstRule, s.first);
      EXPECT_EQ(w.LastRule, s.last);
      EXPECT_EQ(w.PunishShown, s.punish);
    }
    CloseFactionWindows();
    handler.ApplyDeferred();
  }
  TMir_FactionRule& m = Open(2, Block({}));
  m.NextPage();
  m.NextPage();
  EXPECT_TRUE(m.NextShown()) << "a member reaches the punishments from the last rules";
  m.NextPage();
  EXPECT_FALSE(m.NextShown());
  // Open replaces the window that m refers to, so m must not be used from here on.
  TMir_FactionRule& l = Open(1, Block({}));
  l.NextPage();
  l.NextPage();
  EXPECT_FALSE(l.NextShown());
  EXPECT_TRUE(l.PreviousShown());
}

// ---- status, members and duties ----

class FactionMemberCases : public FactionRuleCases {
 protected:
  static constexpr uint16_t kFaction = 120;
  FactionMemberCases() {
    Player(Own().Id)->FactionId = kFaction;
    Tgk_Faction& f = *FactionTable->GetByIndex(FactionTable->AddFaction(kFaction));
    f.Holders = {11, 0, 0, 0, 0, 0, 0, 12};
  }
  // Builds a fixed field of max + 1 bytes: a length byte, the text, then zeros. The text must not
  // be longer than max, since the copy would then stretch the field and shift whatever follows it
  // in the payload.
  static std::string Short(const std::string& s, size_t max) {
    std::string r(max + 1, '\0');
    r[0] = static_cast<char>(s.size());
    r.replace(1, s.size(), s);
    return r;
  }
  struct Member {
    std::string name, title;
    uint8_t formal;
  };
  // Layout of the payload: 104 status bytes, eight holder names of 17 bytes, a two-byte member
  // count, then 27 bytes per member (17 for the name, 9 for the title, 1 for formal).
  static std::string Payload(const std::array<std::string, 8>& holders, const std::vector<Member>& members,
                             std::string status = std::string(104, '\0')) {
    std::string p = status;
    for (const auto& h : holders) p += Short(h, 16);
    p += Le16(static_cast<uint16_t>(members.size()));
    for (const auto& m : members) p += Short(m.name, 16) + Short(m.title, 8) + std::string(1, char(m.formal));
    return p;
  }
  // Works like Open for the rules window. In mode 1 the tests edit the duties; in mode 2 the
  // window shows everything in one status list.
  TMir_MyFactionMember& OpenMembers(uint8_t mode, const std::string& payload) {
    FactionMemberWindow = std::make_unique<TMir_MyFactionMember>(mode);
    FactionMemberWindow->SetData(payload);
    Drain();
    log.Notices.clear();
    return *FactionMemberWindow;
  }
  // Pads with spaces to n bytes, not characters, so a four-character heading of 8 bytes gets four
  // spaces to reach 12. The text must not exceed n: the unsigned subtraction would wrap to a huge
  // count and the string constructor would throw.
  static std::string Pad(const std::string& s, size_t n) { return s + std::string(n - s.size(), ' '); }
};

TEST_F(FactionMemberCases, DutyAndMemberLinesAndSlotsFromTheFactionTable) {
  TMir_MyFactionMember& w =
      OpenMembers(1, Payload({"ann", "", "", "", "", "", "", "bob"}, {{"ann", "elder", 1}, {"cat", "", 0}}));
  EXPECT_EQ(w.DutyLines[0], Pad("位阶封号", 12) + Pad("ann", 16));
  EXPECT_EQ(w.DutyLines[1], std::string(12, ' ') + Pad("", 16));
  EXPECT_EQ(w.DutyLines[6], Pad("物品管理", 12) + Pad("", 16));
  EXPECT_EQ(w.DutyLines[7], std::string(12, ' ') + Pad("bob", 16));
  // cat has no title and a formal flag of 0, so the trainee text stands where ann's title does.
  EXPECT_EQ(w.ListLines, (std::vector<std::string>{Pad("ann", 16) + "elder", Pad("cat", 16) + "(见习生)"}));
  EXPECT_EQ(w.Slots, (std::array<int32_t, 8>{11, 0, 0, 0, 0, 0, 0, 12}));
  EXPECT_EQ(handler.ModalForm, &w);
}

TEST_F(FactionMemberCases, TheStatusListOfAMemberHoldsHeadingsDutiesAndMembers) {
  TMir_MyFactionMember& w = OpenMembers(2, Payload({"ann", "", "", "", "", "", "", ""}, {{"cat", "t", 1}}));
  // Eleven lines: one heading, eight duty lines, a second heading and one member. The member
  // therefore lands at index 10.
  ASSERT_EQ(w.ListLines.size(), 11u);
  EXPECT_EQ(w.ListLines[0], "    指令    负责人员");
  EXPECT_EQ(w.ListLines[1], Pad("位阶封号", 12) + Pad("ann", 16));
  EXPECT_EQ(w.ListLines[9], std::string(10, ' ') + "门派人员清单");
  EXPECT_EQ(w.ListLines[10], Pad("cat", 16) + "t");
}

TEST_F(FactionMemberCases, AShortPayloadLeavesHoldersAndMembersEmpty) {
  std::string p = Payload({"ann", "", "", "", "", "", "", ""}, {{"cat", "t", 1}, {"dan", "u", 1}});
  // The missing byte is dan's formal flag. The count in the payload still says 2, so the reader
  // has to check the remaining length for each entry and not trust the count.
  TMir_MyFactionMember& w = OpenMembers(1, p.substr(0, p.size() - 1));
  EXPECT_EQ(w.Members.size(), 1u) << "only complete entries are taken";
  CloseFactionWindows();
  handler.ApplyDeferred();
  // Sixty bytes end inside the 104 status bytes, so neither a holder name nor the member count can
  // be read.
  TMir_MyFactionMember& v = OpenMembers(1, std::string(60, '\0'));
  EXPECT_TRUE(v.Members.empty());
  EXPECT_TRUE(v.HolderNames[0].empty());
}

TEST_F(FactionMemberCases, FeatureValuesShowTheirSign) {
  std::string status(104, '\0');
  // The feature values are signed 16-bit numbers that start at byte 73 of the status, two bytes
  // apart, so FeatureLine(2) reads from byte 75. Zero is shown with a plus sign.
  status.replace(73, 2, Le16(static_cast<uint16_t>(-50)));
  status.replace(75, 2, Le16(5));
  TMir_MyFactionMember& w = OpenMembers(2, Payload({}, {}, status));
  EXPECT_EQ(w.FeatureLine(1), "毒-50");
  EXPECT_EQ(w.FeatureLine(2), "医+5");
  EXPECT_EQ(w.FeatureLine(10), "枪+0");
}

TEST_F(FactionMemberCases, TheHolderAnswerRefusesWithTheFirstFailingTest) {
  AddPlayer(21, "dee");
  AddPlayer(22, "eve");
  AddPlayer(23, "fay");
  AddPlayer(11, "ann");
  struct Case {
    int32_t slot;
    std::string name;
    std::string notice;  // empty: taken
    int32_t id;
  };
  // The cases fill one window in turn. dee and fay are accepted, so slots 3 and 4 stay taken for
  // the steps after the loop. fay is online but not in the member list of the payload and is still
  // taken; eve is in the list with formal 0 and is refused.
  const Case cases[] = {
      {2, "nobody", "此人不在线上", 0},
      {1, "ann", "同一指令不能同一个人", 0},  // ann holds slot 0, the other slot of duty 1
      {5, "eve", "不能设定见习生", 0},
      {3, "dee", "", 21},
      {4, "fay", "", 23},
  };
  TMir_MyFactionMember& w = OpenMembers(
      1, Payload({"ann", "", "", "", "", "", "", "bob"}, {{"ann", "", 1}, {"dee", "", 1}, {"eve", "", 0}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Notices.clear();
    // The answer carries just a name, so the slot it applies to has to be selected beforehand.
    w.Selected = c.slot;
    w.DutyHolderAnswer(true, c.name);
    if (c.notice.empty()) {
      EXPECT_TRUE(log.Notices.empty());
      // After an accepted answer the name column holds the bare name, without the padding to 16
      // bytes that loading gives it.
      EXPECT_EQ(w.DutyLines[c.slot].substr(12), c.name);
    } else {
      EXPECT_EQ(LastNotice(), c.notice);
    }
    EXPECT_EQ(w.Slots[c.slot], c.id);
  }
  // dee now holds one slot; two more are allowed, a fourth is refused.
  for (int32_t s : {5, 7}) {
    // With slot 3 from the loop, slots 5 and 7 give dee three places in three different duties, so
    // the rule against one person twice in a duty does not interfere. Slot 7 belonged to id 12 and
    // is simply overwritten.
    w.Selected = s;
    w.DutyHolderAnswer(true, "dee");
    EXPECT_EQ(w.Slots[s], 21) << s;
  }
  log.Notices.clear();
  // Slot 1 shares its duty with ann in slot 0 and not with dee, so the limit of three is the test
  // that refuses here.
  w.Selected = 1;
  w.DutyHolderAnswer(true, "dee");
  EXPECT_EQ(LastNotice(), "一人最多只能有三项指令");
  EXPECT_EQ(w.Slots[1], 0);
  w.Selected = 7;
  w.DutyHolderAnswer(false, "");
  EXPECT_EQ(w.Slots[7], 21) << "a cancelled prompt changes nothing";
  // An empty name that is confirmed clears the slot, unlike the cancelled prompt before it. The
  // line becomes 12 + 16 = 28 spaces, as slot 7 is the second line of its duty and has no heading.
  w.DutyHolderAnswer(true, "");
  EXPECT_EQ(w.Slots[7], 0);
  EXPECT_EQ(w.DutyLines[7], std::string(28, ' '));
}

TEST_F(FactionMemberCases, OkSendsTheEightSlotsAndStoresThem) {
  TMir_MyFactionMember& w = OpenMembers(1, Payload({}, {}));
  // Slots are set directly, because sending depends on the ids in them and not on the names shown.
  w.Slots = {0, 5, 0, 0, 0, 0, 0, 0};
  w.ConfirmDuties();
  handler.ApplyDeferred();
  std::string ids;
  for (uint32_t v : {0u, 5u, 0u, 0u, 0u, 0u, 0u, 0u}) ids += Le32(v);
  EXPECT_EQ(Drain(), std::vector<std::string>{B({161, 7}) + ids});
  EXPECT_EQ(LastNotice(), "权责分配设定完成");
  EXPECT_FALSE(FactionMemberWindow);
  // The own faction table takes the new holders at once, without an answer from the server.
  EXPECT_EQ(FactionTable->Find(kFaction)->Holders, (std::array<int32_t, 8>{0, 5, 0, 0, 0, 0, 0, 0}));
  TMir_MyFactionMember& e = OpenMembers(1, Payload({}, {}));
  e.Slots = {};
  e.ConfirmDuties();
  EXPECT_EQ(Drain(), std::vector<std::string>{B({161, 7}) + std::string(32, '\0')}) << "all empty: still 32 bytes";
}

TEST_F(FactionMemberCases, RevertReloadsTheSlotsAndCloseSendsNothing) {
  TMir_MyFactionMember& w = OpenMembers(1, Payload({}, {}));
  w.Slots[0] = 99;
  w.RevertDuties();
  // Revert takes the ids from the faction table, so slot 0 goes back to 11. Closing with an edited
  // slot must leave that table untouched as well.
  EXPECT_EQ(w.Slots[0], 11);
  w.Slots[0] = 99;
  w.CloseWindow();
  handler.ApplyDeferred();
  EXPECT_FALSE(FactionMemberWindow);
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(FactionTable->Find(kFaction)->Holders[0], 11);
}

// ---- feature points ----

using FactionFeatureCases = FactionRuleCases;

TEST_F(FactionFeatureCases, TemplatesAndPayloadsFillTheWindow) {
  TMir_MyFactionFeature w;
  // With an empty payload the first argument picks a template of starting values. All raise
  // buttons show because there are 10 points to spend; no lower button shows because nothing has
  // been raised yet.
  w.SetData(12, std::string());
  EXPECT_EQ(w.Points, 10);
  EXPECT_EQ(w.Values, (std::array<int16_t, 10>{-50, -50, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(w.RaiseShown, (std::array<bool, 10>{true, true, true, true, true, true, true, true, true, true}));
  EXPECT_EQ(w.LowerShown, (std::array<bool, 10>{}));
  struct Row {
    int t;
    std::array<int16_t, 10> v;
  };
  for (const Row& r : {Row{1, {-50, -50, 0, 0, 0, 0, 0, -30, -30, -30}}, Row{7, {-50, 20, -30, -30, -30, -30, -30, -30, -30, -30}},
                       Row{9, {20, -50, -30, -30, -30, -30, -30, -30, -30, -30}}, Row{10, {-50, -50, 0, -30, 0, -30, 0, -30, 0, -30}}}) {
    TMir_MyFactionFeature t;
    t.SetData(r.t, std::string());
    EXPECT_EQ(t.Values, r.v) << r.t;
  }
  // A full payload is one byte of points and ten signed 16-bit values, 21 bytes in all. It is used
  // instead of a template when the first argument is 0.
  std::string p = B({0});
  for (int16_t v : {3, -7, 0, 0, 0, 0, 0, 0, 0, 9}) p += Le16(static_cast<uint16_t>(v));
  TMir_MyFactionFeature q;
  q.SetData(0, p);
  EXPECT_EQ(q.Points, 0);
  EXPECT_EQ(q.Values, (std::array<int16_t, 10>{3, -7, 0, 0, 0, 0, 0, 0, 0, 9}));
  EXPECT_EQ(q.RaiseShown, (std::array<bool, 10>{})) << "no points: no raise buttons";
  TMir_MyFactionFeature s;
  // Two bytes hold the points and the low half of the first value. The missing high half counts as
  // 0, so the value reads as 5.
  s.SetData(0, B({4, 5}));
  EXPECT_EQ(s.Points, 4) << "a short payload gives what it holds";
  EXPECT_EQ(s.Values[0], 5);
  EXPECT_EQ(s.Values[1], 0);
}

TEST_F(FactionFeatureCases, PointsMoveIntoAKindAndBackOnlyWithinTheVisit) {
  TMir_MyFactionFeature w;
  w.SetData(12, std::string());
  // Kinds count from 1 and the arrays from 0, so kind 3 is index 2. The received value is the
  // floor: points can be taken back out of a kind just as far as they were put in since the window
  // was filled.
  w.LowerFeature(3);
  EXPECT_EQ(w.Values[2], 0) << "never below the received value";
  EXPECT_EQ(w.Points, 10);
  // Ten raises use up exactly the ten points, which hides all raise buttons at once. Lowering by a
  // single step gives one point back and shows all ten again.
  for (int i = 0; i < 10; ++i) w.RaiseFeature(3);
  EXPECT_EQ(w.Values[2], 10);
  EXPECT_EQ(w.Points, 0);
  EXPECT_EQ(w.RaiseShown, (std::array<bool, 10>{}));
  EXPECT_TRUE(w.LowerShown[2]);
  EXPECT_TRUE(w.Raised[2]);
  w.RaiseFeature(3);
  EXPECT_EQ(w.Values[2], 10) << "no points left";
  w.LowerFeature(3);
  EXPECT_EQ(w.Points, 1);
  EXPECT_EQ(w.RaiseShown, (std::array<bool, 10>{true, true, true, true, true, true, true, true, true, true}));
  w.Cancel();
  EXPECT_EQ(w.Points, 10);
  EXPECT_EQ(w.Values[2], 0);
  EXPECT_FALSE(w.LowerShown[2]);
  EXPECT_FALSE(w.Raised[2]);
}

TEST_F(FactionFeatureCases, OkSendsPointsAndValuesAndCloses) {
  FactionFeatureWindow = std::make_unique<TMir_MyFactionFeature>();
  TMir_MyFactionFeature& w = *FactionFeatureWindow;
  w.SetData(12, std::string());
  Drain();
  w.RaiseFeature(1);
  w.RaiseFeature(10);
  w.RaiseFeature(10);
  w.Confirm();
  handler.ApplyDeferred();
  // Three raises leave 10 - 3 = 7 points. Kind 1 goes from -50 to -49 and kind 10 from 0 to 2. The
  // message has the same layout as the received payload, with total values and not differences.
  std::string data = B({7});
  for (int16_t v : {-49, -50, 0, 0, 0, 0, 0, 0, 0, 2}) data += Le16(static_cast<uint16_t>(v));
  EXPECT_EQ(Drain(), std::vector<std::string>{B({161, 20}) + data});
  EXPECT_FALSE(FactionFeatureWindow);
}

// ---- notes ----

class FactionNotesCases : public FactionMemberCases {
 protected:
  FactionNotesCases() {
    SharedTextPrompt = &prompt;
    SharedConfirmBox = &confirm;
  }
  ~FactionNotesCases() override {
    CloseFactionWindows();
    handler.ApplyDeferred();
    SharedTextPrompt = nullptr;
    SharedConfirmBox = nullptr;
  }
  // Builds the fixed notes block: note n sits at (n - 1) * NoteSize, with a length byte in front.
  // A line is a title padded to 16 bytes followed directly by the text.
  static std::string Notes(const std::vector<std::pair<int, std::string>>& lines) {
    std::string b(TMir_MyFactionRecord::BlockSize, '\0');
    for (const auto& [n, line] : lines) {
      const size_t at = static_cast<size_t>(n - 1) * TMir_MyFactionRecord::NoteSize;
      b[at] = static_cast<char>(line.size());
      b.replace(at + 1, line.size(), line);
    }
    return b;
  }
  // Whether the own player is the master is decided in the faction table before the window is
  // built, and the window takes its Master flag from there. The id 4444 just has to differ from
  // the own one.
  TMir_MyFactionRecord& OpenNotes(bool master, const std::string& payload) {
    FactionTable->SetMaster(kFaction, master ? Own().Id : 4444);
    FactionNotesWindow = std::make_unique<TMir_MyFactionRecord>();
    FactionNotesWindow->SetData(payload);
    Drain();
    return *FactionNotesWindow;
  }
  Tgk_TextInputForm prompt;
  Tgk_OKCancelForm confirm;
};

TEST_F(FactionNotesCases, NotesReadTitleAndTextAndEmptySlotsAreNew) {
  // The third slot has a blank title but the text "x". The title decides, so the slot counts as
  // new and its text is dropped.
  TMir_MyFactionRecord& w = OpenNotes(false, Notes({{1, Pad("plan", 16) + "meet at dawn"}, {3, std::string(16, ' ') + "x"}}));
  EXPECT_EQ(w.Master, 0);
  EXPECT_EQ(w.Titles[0], "plan");
  EXPECT_EQ(w.Texts[0], "meet at dawn");
  EXPECT_EQ(w.Titles[1], "新记事");
  EXPECT_EQ(w.Titles[2], "新记事") << "a title of spaces is an empty slot";
  EXPECT_EQ(w.Texts[2], "");
  EXPECT_EQ(w.ShownLines, std::vector<std::string>{"meet at dawn"});
  w.LoadNotes(std::string(), false);
  for (const auto& t : w.Titles) EXPECT_EQ(t, "新记事");
}

TEST_F(FactionNotesCases, NoteTextsAreShownInLinesOfWholeCharacters) {
  const std::string dbl = "记";
  struct Case {
    std::string text;
    std::vector<size_t> sizes;
  };
  // Up to 32 bytes stay on one line. Longer text is cut every 31 bytes, so 33 gives 31 + 2 and 100
  // gives 31 + 31 + 31 + 7. With 30 a's the double character fills bytes 31 and 32, so that line
  // grows to 32; with 29 it ends exactly at 31.
  const Case cases[] = {
      {std::string(32, 'a'), {32}},
      {std::string(33, 'a'), {31, 2}},
      {std::string(100, 'a'), {31, 31, 31, 7}},
      {std::string(30, 'a') + dbl + std::string(20, 'b'), {32, 20}},
      {std::string(29, 'a') + dbl + std::string(20, 'b'), {31, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    TMir_MyFactionRecord& w = OpenNotes(false, Notes({{1, Pad("t", 16) + c.text}}));
    std::vector<size_t> got;
    for (const auto& l : w.ShownLines) got.push_back(l.size());
    EXPECT_EQ(got, c.sizes);
    CloseFactionWindows();
    handler.ApplyDeferred();
  }
}

TEST_F(FactionNotesCases, TheMastersFirstEditOfANewSlotAsksForATitle) {
  TMir_MyFactionRecord& w = OpenNotes(true, Notes({}));
  EXPECT_EQ(w.Master, 1);
  w.Select(2);
  w.EditPress();
  EXPECT_EQ(prompt.Prompt, "请输入记事的标题");
  EXPECT_EQ(w.Editor, nullptr);
  // An empty title, or the placeholder itself, would make the slot look unwritten, so both are
  // refused: the title stays, no editor opens, and the notes window is modal again for another
  // try.
  for (const char* bad : {"", "新记事"}) {
    w.TitleAnswer(true, bad);
    EXPECT_EQ(w.Titles[2], "新记事") << bad;
    EXPECT_EQ(w.Editor, nullptr);
    EXPECT_EQ(handler.ModalForm, &w);
  }
  w.TitleAnswer(false, "ok");
  EXPECT_EQ(w.Titles[2], "新记事");
  w.TitleAnswer(true, "rally");
  EXPECT_EQ(w.Titles[2], "rally");
  ASSERT_NE(w.Editor, nullptr) << "the editor opens after the title";
  w.TextEdited("bring swords");
  EXPECT_EQ(w.Texts[2], "bring swords");
  w.CloseWindow();
  handler.ApplyDeferred();
  // Closing is what sends the notes. Slot index 2 goes out as number 3, and the length 28 is the
  // 16-byte title plus the 12 bytes of "bring swords".
  EXPECT_EQ(Drain(), std::vector<std::string>{B({161, 25, 3, 28}) + Pad("rally", 16) + "bring swords"});
  EXPECT_FALSE(FactionNotesWindow);
}

TEST_F(FactionNotesCases, DeleteAsksForAWrittenNoteOnly) {
  TMir_MyFactionRecord& w = OpenNotes(true, Notes({{1, Pad("plan", 16) + "dawn"}}));
  w.Select(1);
  w.DeletePress();
  EXPECT_TRUE(confirm.Question.empty()) << "nothing for a new slot";
  w.Select(0);
  w.DeletePress();
  EXPECT_EQ(confirm.Question, "确定要删除plan标题");
  // The answer applies to the selected slot. Declining must leave the note alone, and confirming
  // turns it back into a new slot with no text.
  w.DeleteAnswer(false);
  EXPECT_EQ(w.Titles[0], "plan");
  w.DeleteAnswer(true);
  EXPECT_EQ(w.Titles[0], "新记事");
  EXPECT_EQ(w.Texts[0], "");
  EXPECT_EQ(handler.ModalForm, &w);
}

TEST_F(FactionNotesCases, UnchangedNotesAndAMembersCloseSendNothing) {
  const std::string notes = Notes({{1, Pad("plan", 16) + "dawn"}});
  TMir_MyFactionRecord& w = OpenNotes(true, notes);
  EXPECT_EQ(w.BuildNoteChanges(), "");
  w.CloseWindow();
  handler.ApplyDeferred();
  EXPECT_TRUE(Drain().empty());
  TMir_MyFactionRecord& m = OpenNotes(false, notes);
  // The text is changed behind the window's back, so there is a real difference to send. Nothing
  // may go out all the same, because the player is not the master.
  m.Texts[0] = "dusk";
  m.CloseWindow();
  handler.ApplyDeferred();
  EXPECT_TRUE(Drain().empty());
}

// ---- explanation pages ----

class FactionGuideCases : public FactionRuleCases {
 protected:
  // Pairs choice i with link i and leaves the remaining slots at their defaults. The list must not
  // be longer than the page's choice array, as there is no bounds check.
  static SimulatePage Page(const std::string& text, std::vector<std::pair<std::string, uint8_t>> choices,
                           const std::string& example = "") {
    SimulatePage p;
    p.Text = text;
    for (size_t i = 0; i < choices.size(); ++i) {
      p.Choices[i] = choices[i].first;
      p.Links[i] = choices[i].second;
    }
    p.Example = example;
    return p;
  }
  TMir_Simulate& OpenGuide(const std::vector<SimulatePage>& pages) {
    std::filesystem::create_directories(dir.path() / "dat");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the window reads it.
    std::ofstream(dir.path() / "dat" / "Simulate.dat", std::ios::binary) << databuilder::SimulateFileBytes(pages);
    // The data directory is redirected until this function returns, so the window has to read its
    // pages inside Open and cannot go back to the file later.
    ScopedDataDir data(dir.path());
    FactionGuideWindow = std::make_unique<TMir_Simulate>(1);
    EXPECT_TRUE(FactionGuideWindow->Open());
    return *FactionGuideWindow;
  }
  // Clicks by the laid-out position of choice i, two pixels into its first line, so the layout has
  // to be current. PressBack uses a fixed spot, because the back button does not move with the
  // text.
  void PressChoice(TMir_Simulate& w, int i) { w.MouseDown(0, w.Left + 20, w.Top + w.ChoiceY[i] + 2); }
  void PressBack(TMir_Simulate& w) { w.MouseDown(0, w.Left + 210, w.Top + 440); }
  TempDir dir;
};

TEST_F(FactionGuideCases, TheFileReadsBackItsPagesAndRefusesAWrongCount) {
  const std::vector<SimulatePage> pages = {Page("one", {{"go", 3}, {"end", 0}}, "a@b@c@d"), Page("two", {})};
  std::string bytes = databuilder::SimulateFileBytes(pages);
  // The file is a four-byte page count followed by pages of fixed size. The parser compares the
  // count with the length, so one missing byte refuses the whole file and leaves the output empty.
  ASSERT_EQ(bytes.size(), 4 + 2 * SimulatePage::Size);
  std::vector<SimulatePage> got;
  ASSERT_TRUE(ParseSimulatePages(bytes, got));
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].Text, "one");
  EXPECT_EQ(got[0].Choices[1], "end");
  EXPECT_EQ(got[0].Links[0], 3);
  EXPECT_EQ(got[0].Example, "a@b@c@d");
  std::vector<SimulatePage> none;
  EXPECT_FALSE(ParseSimulatePages(bytes.substr(0, bytes.size() - 1), none));
  EXPECT_TRUE(none.empty());
}

TEST_F(FactionGuideCases, ChoicesStartBelowThePageTextAndFollowEachOther) {
  struct Case {
    size_t textBytes;
    int32_t firstY;
  };
  // Text starts at 50 and takes 20 pixels per line of 54 bytes. 54 bytes are one line, so the
  // choices start at 70; 55 bytes are two lines, so they start at 90. A choice wraps the same way,
  // and the 55-byte one pushes the next down by 40.
  for (const Case& c : {Case{0, 50}, Case{54, 70}, Case{55, 90}, Case{108, 90}, Case{109, 110}}) {
    SCOPED_TRACE(c.textBytes);
    TMir_Simulate& w = OpenGuide({Page(std::string(c.textBytes, 'a'), {{std::string(55, 'c'), 1}, {"d", 1}, {"", 1}, {"e", 1}})});
    EXPECT_EQ(w.ChoiceY[0], c.firstY);
    EXPECT_EQ(w.ChoiceLines[0], 2);
    EXPECT_EQ(w.ChoiceY[1], c.firstY + 40);
    EXPECT_TRUE(w.ChoiceShown[1]);
    EXPECT_FALSE(w.ChoiceShown[2]) << "an empty choice is not shown";
    EXPECT_TRUE(w.ChoiceShown[3]);
    EXPECT_FALSE(w.ChoiceShown[4]);
    CloseFactionWindows();
    handler.ApplyDeferred();
  }
}

TEST_F(FactionGuideCases, LinksLeadToPagesAndBackWalksTheHistory) {
  // A link is the page index plus one: 5 leads to page 4 and 3 to page 2. That would make 1 the
  // first page, but it does nothing, and 0 ends the explanation.
  TMir_Simulate& w = OpenGuide({Page("p0", {{"stay", 1}, {"to four", 5}}), Page("p1", {}), Page("p2", {}), Page("p3", {}),
                                Page("p4", {{"to two", 3}})});
  PressBack(w);
  EXPECT_EQ(w.CurrentPage, 0) << "back on the first page stays";
  PressChoice(w, 0);
  EXPECT_EQ(w.CurrentPage, 0) << "link 1 does nothing";
  EXPECT_TRUE(FactionGuideWindow);
  PressChoice(w, 1);
  EXPECT_EQ(w.CurrentPage, 4);
  PressChoice(w, 0);
  EXPECT_EQ(w.CurrentPage, 2);
  // The history ends with the page being shown. Back drops that last entry and shows the one
  // before it, so the first page always stays in the list.
  EXPECT_EQ(w.History, (std::vector<int16_t>{0, 4, 2}));
  PressBack(w);
  EXPECT_EQ(w.CurrentPage, 4);
  PressBack(w);
  EXPECT_EQ(w.CurrentPage, 0);
  EXPECT_EQ(w.History, std::vector<int16_t>{0});
  EXPECT_FALSE(w.ChoiceShown[2]);
  EXPECT_TRUE(w.ChoiceShown[1]) << "the page is laid out again";
}

TEST_F(FactionGuideCases, AnEndingChoiceClosesThePagesAndShowsItsText) {
  TMir_Simulate& w = OpenGuide({Page("p0", {{"stay", 1}, {"that is all", 0}})});
  PressChoice(w, 1);
  // The pages are destroyed here, so w is dead afterwards. The choice text has to have been handed
  // to the message box before that.
  handler.ApplyDeferred();
  EXPECT_FALSE(FactionGuideWindow);
  ASSERT_TRUE(FactionGuideMessageBox);
  EXPECT_EQ(FactionGuideMessageBox->Message, "that is all");
  EXPECT_EQ(handler.ModalForm, FactionGuideMessageBox.get());
}

TEST_F(FactionGuideCases, TheExampleSplitsAtItsAtSigns) {
  TMir_Simulate& w = OpenGuide({Page("p0", {})});
  const std::string l = "标签一";  // a 6-byte label
  w.SplitExample(l + "x@" + l + std::string(23, 'y') + "@" + l + "@" + "ten bytes!rest");
  EXPECT_EQ(w.Pop->Parts, (std::array<std::string, 4>{l + "x", l + std::string(23, 'y'), l, "ten bytes!rest"}));
  // Each part starts below the previous one, 20 pixels per line of text after its label. One byte
  // after the label moves 15 to 35, 23 bytes take two lines and move 35 to 75, and a bare label
  // takes no height, so the last part also starts at 75.
  EXPECT_EQ(w.Pop->PartY, (std::array<int32_t, 4>{15, 35, 75, 75}));
  // Without separators the whole text goes to the last part and the three labelled ones stay
  // empty.
  w.SplitExample("no separator");
  EXPECT_EQ(w.Pop->Parts, (std::array<std::string, 4>{"", "", "", "no separator"}));
}

// ---- the sea headquarters zone ----

TEST(SeaZoneTables, CodesKindsPicturesAndRectangles) {
  struct Code {
    int32_t code;
    uint8_t kind;
  };
  for (const Code& c : {Code{20, 6}, Code{30, 4}, Code{40, 5}, Code{50, 2}, Code{60, 3}, Code{0, 0}, Code{70, 0}}) {
    EXPECT_EQ(seazone::KindOfCode(c.code), c.kind) << c.code;
  }
  struct Pic {
    int32_t code, durability, picture;
  };
  // Codes 20 and 30 change picture when durability falls to a half and to a tenth of the full
  // value. For code 20 with 10000, 5001 still shows the first picture, 5000 the second and 1000
  // the third. Codes 40, 50 and 60 have one picture each, and an unknown code gives 0.
  for (const Pic& c : {Pic{20, 5001, 41195}, Pic{20, 5000, 41197}, Pic{20, 1001, 41197}, Pic{20, 1000, 41199},
                       Pic{30, 2501, 41201}, Pic{30, 2500, 41202}, Pic{30, 501, 41202}, Pic{30, 500, 41203},
                       Pic{40, 1, 41200}, Pic{50, 0, 41193}, Pic{60, 9, 41194}, Pic{10, 100, 0}}) {
    EXPECT_EQ(seazone::PictureOf(c.code, c.durability), c.picture) << c.code << " " << c.durability;
  }
  struct Kind {
    int32_t kind, durability, left, top, right, bottom;
  };
  // Anchor (1000, 2007) snaps to (992, 2000).
  for (const Kind& k : {Kind{1, 100, 976, 1920, 1024, 2016}, Kind{2, 100, 976, 1968, 1024, 2016},
                        Kind{3, 100, 976, 1984, 1024, 2032}, Kind{4, 5000, 848, 1808, 1136, 2096},
                        Kind{5, 2000, 928, 1792, 1072, 2032}, Kind{6, 10000, 704, 1680, 1280, 2208}}) {
    SCOPED_TRACE(k.kind);
    EXPECT_EQ(seazone::FullDurability(k.kind), k.durability);
    SeaZoneFacility f;
    seazone::PlaceRect(k.kind, 1000, 2007, f);
    EXPECT_EQ((std::array<int32_t, 4>{f.Left, f.Top, f.Right, f.Bottom}),
              (std::array<int32_t, 4>{k.left, k.top, k.right, k.bottom}));
  }
}

TEST(SeaZoneTables, FootprintsHaveTheirSizesAndCells) {
  struct Case {
    int32_t picture, rows, columns, taken;
  };
  // taken: the number of occupied cells.
  for (const Case& c : {Case{41192, 6, 3, 6}, Case{41193, 3, 3, 9}, Case{41200, 15, 9, 7 + 27 + 7},
                        Case{41202, 18, 18, 42 + 48 + 15 + 12 + 11 + 8 + 2}, Case{41199, 33, 36, -1},
                        Case{41204, 0, 0, 0}}) {
    SCOPED_TRACE(c.picture);
    const seazone::Footprint f = seazone::FootprintOf(c.picture);
    EXPECT_EQ(f.Rows, c.rows);
    EXPECT_EQ(f.Columns, c.columns);
    int32_t n = 0;
    for (int32_t r = 0; r < f.Rows; ++r) {
      for (int32_t col = 0; col < f.Columns; ++col) n += f.Taken(r, col) ? 1 : 0;
    }
    if (c.taken >= 0) {
      EXPECT_EQ(n, c.taken);
    }
  }
  // Instead of a count, the gate is probed at single cells given as row and column from 0. In row
  // 2 the outline runs between columns 15 and 16.
  const seazone::Footprint gate = seazone::FootprintOf(41195);
  EXPECT_FALSE(gate.Taken(2, 15));
  EXPECT_TRUE(gate.Taken(2, 16));
  EXPECT_TRUE(gate.Taken(11, 33));
  EXPECT_FALSE(gate.Taken(11, 19));
  EXPECT_TRUE(gate.Taken(32, 35));
  EXPECT_FALSE(gate.Taken(32, 30));
}

// Sets up the editor together with the building window, because the editor takes its stock from
// that window and clears the selected row there. Both are plain owning pointers. A test may leave
// them null, which delete accepts.
class SeaZoneCases : public FactionRuleCases {
 protected:
  SeaZoneCases() {
    SeaZoneBuildWindow = new TSea_Build();
    SeaZoneEditor = new TZEL_SeaZoneEdit();
  }
  ~SeaZoneCases() override {
    delete SeaZoneEditor;
    SeaZoneEditor = nullptr;
    delete SeaZoneBuildWindow;
    SeaZoneBuildWindow = nullptr;
  }
  // One facility takes nine bytes: code (1), x (2), y (2) and durability (4). List puts a two-byte
  // count in front.
  static std::string Record(int code, int x, int y, int32_t durability) {
    return B({code}) + Le16(static_cast<uint16_t>(x)) + Le16(static_cast<uint16_t>(y)) +
           Le32(static_cast<uint32_t>(durability));
  }
  static std::string List(const std::vector<std::string>& records) {
    std::string s = Le16(static_cast<uint16_t>(records.size()));
    for (const auto& r : records) s += r;
    return s;
  }
  TZEL_SeaZoneEdit& Z() { return *SeaZoneEditor; }
};

TEST_F(SeaZoneCases, ThePlacementAreaExcludesForbiddenAndProtectedPlaces) {
  struct Case {
    int32_t x, y;
    bool inside;
  };
  // The outer limits belong to the area: x from 400 to 11280 and y from 200 to 7200. The protected
  // square at (6200, 4400) includes its left and top edges but not its right and bottom ones, so
  // 6399 is refused while x = 6400 and y = 4600 are free.
  const Case cases[] = {
      {400, 1000, true},    {11280, 1000, true},  {399, 1000, false},  {11281, 1000, false},
      {1000, 200, true},    {1000, 7200, true},   {1000, 199, false},  {1000, 7201, false},
      {6200, 4400, false},  {6399, 4599, false},  {6400, 4500, true},  {6300, 4600, true},
      {7300, 4400, false},  {7400, 4450, true},   {5344, 5584, false}, {4816, 5966, false},
      {5000, 5300, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Z().InPlacementArea(c.x, c.y), c.inside) << c.x << "," << c.y;
  }
}

TEST_F(SeaZoneCases, LoadingMarksTheGridAndKeepsAtMostAThousand) {
  Z().LoadElements(List({Record(50, 1000, 2007, 100), Record(30, 3000, 3000, 2400)}));
  ASSERT_EQ(Z().Count(), 2);
  EXPECT_EQ(Z().Facilities[0].Kind, 2);
  EXPECT_EQ(Z().Facilities[1].Picture, 41202);
  EXPECT_EQ(Z().Facilities[1].Durability, 2400);
  // The large mine's rectangle starts at (976, 1968): cells 61..63 x 123..125.
  EXPECT_EQ(Z().GridAt(61, 123), 1);
  EXPECT_EQ(Z().GridAt(63, 125), 1);
  EXPECT_EQ(Z().GridAt(64, 125), 0);
  EXPECT_EQ(Z().GridAt(60, 123), 0);
  EXPECT_EQ(Z().GridAt(61, 122), 0);
  // Filling the layout from the server is not an edit. If it counted as one, closing an untouched
  // editor would send the whole layout back.
  EXPECT_EQ(Z().Changed, 0);
  // All 1001 records lie on the same spot, so loading does not check for overlap and the limit of
  // 1000 is what drops the last one.
  std::vector<std::string> many(1001, Record(40, 1000, 1000, 2000));
  TZEL_SeaZoneEdit big;
  big.LoadElements(List(many));
  EXPECT_EQ(big.Count(), 1000);
}

TEST_F(SeaZoneCases, TheThousandthFacilityIsTheLast) {
  std::vector<std::string> many(1000, Record(40, 1000, 1000, 2000));
  Z().LoadElements(List(many));
  Z().SelectedKind = 4;
  Z().Armed = 1;
  Z().MouseDown(10, 10);
  EXPECT_EQ(LastNotice(), "防守设施已达上限");
  EXPECT_EQ(Z().Count(), 1000);
  EXPECT_EQ(Z().Changed, 0);
}

TEST_F(SeaZoneCases, DemolishingGivesStockBackOnlyAtFullValue) {
  struct Case {
    int32_t durability;
    uint32_t stockAfter;
  };
  // Full durability of code 30 is 5000. One point less and the facility is lost without
  // compensation, although it is removed from the list and the grid just the same.
  for (const Case& c : {Case{4999, 0}, Case{5000, 1}}) {
    SCOPED_TRACE(c.durability);
    SeaZoneBuildWindow->Stock = {};
    TZEL_SeaZoneEdit z;
    z.LoadElements(List({Record(30, 3000, 3000, c.durability), Record(60, 800, 800, 100)}));
    // The list is kept sorted by position and not in the order received, so the tower is searched
    // for by its code.
    const int32_t tower = z.Facilities[0].Code == 30 ? 0 : 1;
    // Picks an occupied cell inside the tower's 18 by 18 footprint, column 7 and row 10. The
    // assertion that follows makes sure the later check for a cleared cell means something.
    const int32_t cellX = z.Facilities[tower].Left / 16 + 7, cellY = z.Facilities[tower].Top / 16 + 10;
    ASSERT_EQ(z.GridAt(cellX, cellY), 1);
    z.Mode = 1;
    // Demolishing goes by the hovered index, not by the press position, which is why the press can
    // be at (0, 0).
    z.Hovered = tower;
    z.MouseDown(0, 0);
    EXPECT_EQ(z.Count(), 1);
    EXPECT_EQ(z.Facilities[0].Code, 60);
    EXPECT_EQ(z.GridAt(cellX, cellY), 0);
    EXPECT_EQ(z.Changed, 1);
    EXPECT_EQ(SeaZoneBuildWindow->Stock[0], c.stockAfter) << "the tower's stock row is 0";
    z.Hovered = 5;
    z.MouseDown(0, 0);
    EXPECT_EQ(z.Count(), 1) << "a hovered index beyond the list does nothing";
  }
}

TEST_F(SeaZoneCases, AWaterGateIsNotDemolishedWhileTheButtonIsHeld) {
  Tgk_MessageForm box;
  SharedMessageBox = &box;
  Z().LoadElements(List({Record(20, seazone::Gate1X, seazone::Gate1Y, 10000)}));
  Z().Mode = 1;
  Z().Hovered = 0;
  Z().ButtonHeld = 1;
  Z().MouseDown(0, 0);
  EXPECT_EQ(Z().Count(), 1);
  EXPECT_TRUE(box.Visible || handler.ModalForm == &box) << "the box says the gate can only be added or repaired";
  // The box is a local variable, so the shared pointer has to be cleared before it goes out of
  // scope.
  SharedMessageBox = nullptr;
}

TEST_F(SeaZoneCases, GateAnswersPlaceGateTwoThenGateOneThenRepair) {
  // Stock row 2 belongs to the water gate. Five pieces are more than the two places need, so the
  // final refusal is not caused by a lack of stock.
  SeaZoneBuildWindow->Stock[2] = 5;
  Z().SelectedKind = 6;
  Z().Armed = 1;
  Z().AnswerWaterGate(true);
  ASSERT_EQ(Z().Count(), 1);
  EXPECT_EQ(Z().Facilities[0].X, seazone::Gate2X);
  EXPECT_EQ(Z().Facilities[0].Durability, 10000);
  EXPECT_EQ(Z().SelectedKind, 0);
  EXPECT_EQ(Z().Armed, 0);
  EXPECT_EQ(SeaZoneBuildWindow->SelectedRow, -1);
  Z().AnswerWaterGate(true);
  ASSERT_EQ(Z().Count(), 2);
  // The list is sorted after each placement, so gate one may stand at either index.
  EXPECT_TRUE(Z().Facilities[0].X == seazone::Gate1X || Z().Facilities[1].X == seazone::Gate1X);
  log.Notices.clear();
  Z().AnswerWaterGate(true);
  EXPECT_EQ(LastNotice(), "不需新增或修复水闸门");
  EXPECT_EQ(Z().Count(), 2);
  Z().Mode = 1;
  Z().AnswerWaterGate(false);
  EXPECT_EQ(Z().Mode, 0) << "declining still resets the mode";
  EXPECT_EQ(Z().Count(), 2);
}

TEST_F(SeaZoneCases, ADamagedGateIsRebuiltAtFullDurability) {
  // Both places are occupied and just gate one is damaged. The same answer then repairs instead of
  // adding: the count stays at 2 and 3000 becomes 10000.
  Z().LoadElements(List({Record(20, seazone::Gate1X, seazone::Gate1Y, 3000),
                         Record(20, seazone::Gate2X, seazone::Gate2Y, 10000)}));
  Z().AnswerWaterGate(true);
  ASSERT_EQ(Z().Count(), 2);
  for (const auto& f : Z().Facilities) EXPECT_EQ(f.Durability, 10000) << f.X;
  EXPECT_EQ(Z().Changed, 1);
}

TEST_F(SeaZoneCases, TheLayoutSendsSubCodeThreeWithoutChanges) {
  const std::string stock = SeaZoneBuildWindow->StockText();
  Z().LoadElements(List({Record(40, 1000, 1000, 2000)}));
  Z().SendLayout(stock);
  EXPECT_EQ(Drain(), std::vector<std::string>{B({166, 3})});
  Z().Changed = 1;
  Z().SendLayout(stock);
  // A changed layout goes out as sub-code 1 with the count, the nine-byte records and the stock
  // text. An empty layout still carries its count of 0, so the stock that follows can be found.
  EXPECT_EQ(Drain(), std::vector<std::string>{B({166, 1}) + Le16(1) + Record(40, 1000, 1000, 2000) + stock});
  TZEL_SeaZoneEdit empty;
  empty.Changed = 1;
  empty.SendLayout(stock);
  EXPECT_EQ(Drain(), std::vector<std::string>{B({166, 1}) + Le16(0) + stock});
}

// With a walk mask of free cells every cell is land.
TEST_F(SeaZoneCases, PlacementOnOpenGroundTakesStockAndKeepsTheOrder) {
  ASSERT_NE(GroundMap, nullptr);
  GroundMap->WalkMask.assign(TTev_Draw::WalkMaskBytes, 0);
  GroundMap->SeaMask.assign(TTev_Draw::SeaMaskBytes, 0);
  GroundMap->Width = 267;  // the headquarters' 12,816 x 9,504 pixels in 48-pixel tiles
  GroundMap->Height = 198;
  Z().SelectedKind = 4;
  // A footprint check at cursor (0, 0) leaves the map position of the view's corner in the anchor.
  // Subtracting it from a map position gives the cursor position that the press helper needs.
  Z().CheckFootprint(0, 0);
  const int32_t ox = Z().AnchorX, oy = Z().AnchorY;  // the view origin
  SeaZoneBuildWindow->Stock[0] = 3;
  SeaZoneBuildWindow->Stock[1] = 3;
  // Sets the complete press state each time, because a placement drops the selection and the
  // arming and a refusal releases the button. Clearing the notices keeps an old refusal from
  // passing as a new one.
  auto press = [&](uint8_t kind, int32_t mx, int32_t my) {
    log.Notices.clear();
    Z().SelectedKind = kind;
    Z().Armed = 1;
    Z().ButtonHeld = 1;
    Z().MouseDown(mx - ox, my - oy);
  };
  press(4, 2000, 2000);
  ASSERT_EQ(Z().Count(), 1) << LastNotice();
  EXPECT_EQ(Z().Facilities[0].Code, 30);
  EXPECT_EQ(Z().Facilities[0].Durability, 5000);
  EXPECT_EQ(Z().Facilities[0].Picture, 41201);
  EXPECT_EQ(Z().Facilities[0].X, 2000);
  EXPECT_EQ(SeaZoneBuildWindow->Stock[0], 2u);
  EXPECT_EQ(Z().SelectedKind, 0);
  EXPECT_EQ(Z().Armed, 0);
  EXPECT_EQ(Z().Changed, 1);
  EXPECT_EQ(Z().AnchorX, 0);
  // The tower's corner lies 9 cells left of and 12 above the snapped anchor: 125 - 9 = 116 and 125
  // - 12 = 113. The probe is column 5, row 10 of the footprint, which is cell (121, 123).
  EXPECT_EQ(Z().GridAt(2000 / 16 - 9 + 5, 2000 / 16 - 12 + 10), 1);

  // 2010 snaps to 2000 as well, so this is the spot the first tower already covers. The refusal
  // must cost no stock.
  press(4, 2010, 2010);
  EXPECT_TRUE(LastNotice() == "这个地方太小了" || LastNotice() == "别逆天! 尺寸不合啦!") << LastNotice();
  EXPECT_EQ(Z().Count(), 1);
  EXPECT_EQ(Z().FailureCode, 0);
  EXPECT_EQ(Z().ButtonHeld, 0);
  EXPECT_EQ(SeaZoneBuildWindow->Stock[0], 2u);

  press(2, 3000, 1000);
  EXPECT_EQ(LastNotice(), "该设施只能建设于海洋");
  EXPECT_EQ(Z().Count(), 1);

  press(5, 399, 1000);
  EXPECT_EQ(LastNotice(), "安全区域无法布置");
  press(5, 6300, 4500);
  EXPECT_EQ(LastNotice(), "安全区域无法布置");

  press(5, 4000, 700);  // bottom 720: sorts before the tower (bottom 2096)
  ASSERT_EQ(Z().Count(), 2) << LastNotice();
  EXPECT_EQ(Z().Facilities[0].Code, 40);
  EXPECT_EQ(Z().Facilities[1].Code, 30);
  press(5, 8000, 2064);  // same bottom as the tower (2096), further right: after it
  ASSERT_EQ(Z().Count(), 3) << LastNotice();
  EXPECT_EQ(Z().Facilities[2].X, 8000);
  // Row 1 began with 3 and two facilities of kind 5 were placed. The two refused in the protected
  // areas took nothing.
  EXPECT_EQ(SeaZoneBuildWindow->Stock[1], 1u);
}

// With every walk cell blocked and no sea mark, every cell is open water.
TEST_F(SeaZoneCases, MinesGoOnWaterAndTowersAreRefusedThere) {
  ASSERT_NE(GroundMap, nullptr);
  GroundMap->WalkMask.assign(TTev_Draw::WalkMaskBytes, 0xFF);
  GroundMap->SeaMask.assign(TTev_Draw::SeaMaskBytes, 0);
  Z().SelectedKind = 3;
  Z().CheckFootprint(0, 0);
  const int32_t ox = Z().AnchorX, oy = Z().AnchorY;
  // The mine draws on stock row 4, so a single piece is enough and has to be gone after the
  // placement.
  SeaZoneBuildWindow->Stock[4] = 1;
  Z().SelectedKind = 3;
  Z().Armed = 1;
  Z().MouseDown(3000 - ox, 3000 - oy);
  ASSERT_EQ(Z().Count(), 1) << LastNotice();
  EXPECT_EQ(Z().Facilities[0].Code, 60);
  EXPECT_EQ(SeaZoneBuildWindow->Stock[4], 0u);
  Z().SelectedKind = 4;
  Z().Armed = 1;
  Z().MouseDown(5000 - ox, 3000 - oy);
  EXPECT_EQ(LastNotice(), "该设施只能建设于陆地");
  EXPECT_EQ(Z().Count(), 1);
}

// ---- the building window ----

class SeaBuildCases : public SeaZoneCases {
 protected:
  SeaBuildCases() {
    SharedConfirmBox = &confirm;
    handler.AddForm(SeaZoneBuildWindow);
    SeaZoneBuildWindow->ShowEditor();
  }
  ~SeaBuildCases() override {
    // The form is still registered with the handler, and the base destructor deletes it next, so
    // it has to be taken out first. The null check covers tests in which the window has already
    // closed itself.
    if (SeaZoneBuildWindow != nullptr) handler.RemoveForm(SeaZoneBuildWindow);
    SharedConfirmBox = nullptr;
  }
  // A stock record is seven bytes: id (2), two fields that loading ignores (2 and 1) and the count
  // (2). The 7 and 9 are arbitrary, as sending writes 0 and 200 in their place.
  static std::string Stock(uint16_t id, uint16_t count) { return Le16(id) + Le16(7) + B({9}) + Le16(count); }
  // Rows start 45 pixels below the top of the window and are 25 high; the press lands 5 pixels
  // into the row.
  void PressRow(int row) {
    TSea_Build& w = *SeaZoneBuildWindow;
    w.MouseDown(0, w.Left + 50, w.Top + 45 + 25 * row + 5);
  }
  Tgk_OKCancelForm confirm;
};

TEST_F(SeaBuildCases, StockRecordsSetTheirRowsAndGoOutAsThirtyFiveBytes) {
  TSea_Build& w = *SeaZoneBuildWindow;
  w.Stock[3] = 9;
  // Rows map to ids from 49053 to 49057. 49052 and 49058 fall just outside and are ignored, and
  // row 3 has no record and keeps its 9, so loading updates rows without clearing the others.
  w.LoadStock(Stock(49053, 2) + Stock(49052, 8) + Stock(49057, 300) + Stock(49058, 5));
  EXPECT_EQ((std::array<uint32_t, 6>{w.Stock[0], w.Stock[1], w.Stock[2], w.Stock[3], w.Stock[4], w.Stock[5]}),
            (std::array<uint32_t, 6>{2, 0, 0, 9, 300, 0}));
  std::string text;
  for (uint16_t i = 0; i < 5; ++i) text += Le16(49053 + i) + Le16(0) + B({200}) + Le16(static_cast<uint16_t>(w.Stock[i]));
  EXPECT_EQ(w.StockText(), text);
  EXPECT_EQ(w.PageNames[0], "炮塔碉堡");
  EXPECT_EQ(w.PageNames[2], "水闸门");
  EXPECT_EQ(w.PageNames[4], "小水雷");
  EXPECT_EQ(w.PageNames[5], "");
}

TEST_F(SeaBuildCases, ARowSelectsItsFacilityWhileThereIsStock) {
  TSea_Build& w = *SeaZoneBuildWindow;
  w.Stock = {};
  w.Stock[0] = 1;
  struct Case {
    int row;
    uint8_t kind;
    uint8_t armed;
    std::string notice;
  };
  // Row 1 exists but has no stock, so it gives a notice. Row 5 is empty and is ignored silently.
  // Row 0 selects kind 4 and arms the placement.
  for (const Case& c : {Case{1, 0, 0, "装置不足"}, Case{0, 4, 1, ""}, Case{5, 0, 0, ""}}) {
    SCOPED_TRACE(c.row);
    log.Notices.clear();
    Z().SelectedKind = 0;
    Z().Armed = 0;
    w.ShowEditor();
    PressRow(c.row);
    EXPECT_EQ(Z().SelectedKind, c.kind);
    EXPECT_EQ(Z().Armed, c.armed);
    EXPECT_EQ(LastNotice(), c.notice);
  }
  // Row 5 holds no facility; a press on no row keeps the earlier selection.
  Z().SelectedKind = 0;
  w.SelectedRow = 0;
  // 30 pixels down is above the first row, so the press hits no row.
  w.MouseDown(0, w.Left + 100, w.Top + 30);
  EXPECT_EQ(Z().SelectedKind, 4);
  EXPECT_EQ(Z().Armed, 1);
}

TEST_F(SeaBuildCases, TheWaterGateAsksOnlyWithStockAndARightPressWaitsForTheAnswer) {
  TSea_Build& w = *SeaZoneBuildWindow;
  w.Stock = {};
  PressRow(2);
  EXPECT_EQ(LastNotice(), "装置不足");
  EXPECT_TRUE(confirm.Question.empty());
  w.Stock[2] = 1;
  w.ShowEditor();
  PressRow(2);
  EXPECT_EQ(confirm.Question, "要新增或修复水闸门吗");
  EXPECT_EQ(Z().SelectedKind, 6);
  // Normally a right press drops the selection. While the gate question is open the answer still
  // needs kind 6 and the arming, so the press must change nothing.
  w.RightMouseDown(0, 100, 100);
  EXPECT_EQ(Z().SelectedKind, 6) << "the question is open";
  EXPECT_EQ(Z().Armed, 1);
}

TEST_F(SeaBuildCases, DemolishModeAndRightPressDropTheSelection) {
  TSea_Build& w = *SeaZoneBuildWindow;
  w.Stock[1] = 2;
  PressRow(1);
  ASSERT_EQ(Z().SelectedKind, 5);
  w.RightMouseDown(0, 100, 100);
  EXPECT_EQ(Z().SelectedKind, 0);
  EXPECT_EQ(Z().Armed, 0);
  EXPECT_EQ(w.SelectedRow, -1);
  PressRow(1);
  // Switching to demolish mode drops the selection just as the right press did, so a leftover
  // armed facility cannot be placed by the next click on the map.
  w.DemolishMode();
  EXPECT_EQ(Z().Mode, 1);
  EXPECT_EQ(Z().SelectedKind, 0);
  EXPECT_EQ(Z().Armed, 0);
  EXPECT_EQ(w.SelectedRow, -1);
  PressRow(1);
  EXPECT_EQ(Z().SelectedKind, 0) << "rows are pressed only in add mode";
  w.AddMode();
  EXPECT_EQ(Z().Mode, 0);
}

TEST_F(SeaBuildCases, TheSecondPageHasNoRows) {
  TSea_Build& w = *SeaZoneBuildWindow;
  w.Stock[0] = 3;
  w.NextPage();
  EXPECT_EQ(w.Page, 1);
  for (const auto& n : w.VisibleNames) EXPECT_EQ(n, "");
  // Row 0 has stock and would select kind 4 on the first page. That nothing happens shows that
  // presses depend on the page and not just on the row position.
  PressRow(0);
  EXPECT_EQ(Z().SelectedKind, 0);
  w.NextPage();
  EXPECT_EQ(w.Page, 1);
  w.PreviousPage();
  EXPECT_EQ(w.Page, 0);
  EXPECT_EQ(w.VisibleNames[0], "炮塔碉堡");
}

TEST_F(SeaBuildCases, ConfirmWithoutChangeAndCancelBothSendSubCodeThree) {
  for (bool confirmIt : {true, false}) {
    SCOPED_TRACE(confirmIt);
    // The first round destroys both windows through the deferred work, so the second one has to
    // build and register a new pair.
    if (SeaZoneBuildWindow == nullptr) {
      SeaZoneBuildWindow = new TSea_Build();
      handler.AddForm(SeaZoneBuildWindow);
      SeaZoneEditor = new TZEL_SeaZoneEdit();
    }
    // Confirm is tried without changes and cancel with one. Both send the bare sub-code 3, so
    // cancelling discards the edited layout instead of sending it.
    SeaZoneEditor->Changed = confirmIt ? 0 : 1;
    if (confirmIt) {
      SeaZoneBuildWindow->ConfirmLayout();
    } else {
      SeaZoneBuildWindow->CancelLayout();
    }
    handler.ApplyDeferred();
    EXPECT_EQ(Drain(), std::vector<std::string>{B({166, 3})});
    EXPECT_EQ(SeaZoneEditor, nullptr);
    EXPECT_EQ(SeaZoneBuildWindow, nullptr);
  }
}

}  // namespace
