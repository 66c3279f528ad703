// Tournament windows through their public operations and message 169: the
// query windows' places, openers, questions and answers, the prize choice
// that the first three places fill and send, and the NPC-team tournament's
// query window, team table and role choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "features/orgs/gk_joinraceform.h"
#include "features/orgs/race_windows.h"
#include "platform/errors.h"
#include "net/key_schedule.h"
#include "platform/surface.h"
#include "res/const_texts.h"
#include "text/gbbig5_convert.h"
#include "ui/gk_textinputform.h"
#include "ui/item_info_hook.h"
#include "ui/widget_text.h"
#include "windows/chat_fixture.h"
#include "world/school_texts.h"

namespace tournament_cases {

// B(0) is a string of one zero byte, not an empty one, so the builders below can be joined with +
// without losing zeros.
std::string B(int v) { return std::string(1, static_cast<char>(v)); }
std::string W(uint16_t v) { return B(v & 0xFF) + B(v >> 8); }
// The low word goes first, as in W: 7001 (0x1B59) becomes 59 1B 00 00.
std::string I(uint32_t v) { return W(v & 0xFFFF) + W(v >> 16); }
// The prefix counts bytes, not characters, so 甲 has length 2. It is a single byte, so a name may
// be at most 255 bytes long.
std::string N(const std::string& name) { return B(static_cast<int>(name.size())) + name; }
// Copies the eight raw bytes of the double in the machine's own byte order, without any
// conversion.
std::string T(double t) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &t, 8);
  return s;
}
std::string Contest(int sub, const std::string& data) { return B(0x9B) + B(sub) + data; }

using Lines = std::vector<std::string>;

class TournamentCases : public ChatWorld {
 protected:
  // The key state is copied in the initializer list, before a test can change it, and both role
  // tables are saved before they are overwritten. The made-up texts carry the role number, counted
  // from 1: index 4 holds role5 and art5, so a test can tell from a drawn text which entry was
  // read.
  TournamentCases() : savedKeys(KeyScheduleOutputs) {
    SharedTextPrompt = &prompt;
    savedNames = HeroTableNames;
    savedArts = HeroTableArts;
    for (size_t i = 0; i < 36; ++i) {
      HeroTableNames[i] = "role" + std::to_string(i + 1);
      HeroTableArts[i] = "art" + std::to_string(i + 1);
    }
  }
  // The hooks go first, because a test may leave one that refers to its own locals, which are gone
  // by now. The windows are then closed and the deferred work applied before the prompt is
  // withdrawn. The saved tables and keys are put back last, so the next test finds the globals as
  // they were.
  ~TournamentCases() override {
    WidgetTextObserver = nullptr;
    ShowItemInfoHook = nullptr;
    CloseRaceWindows();
    handler.ApplyDeferred();
    SharedTextPrompt = nullptr;
    HeroTableNames = savedNames;
    HeroTableArts = savedArts;
    school_texts::Clear();
    KeyScheduleOutputs = savedKeys;
  }
  // Calls the stored callback directly instead of clicking the dialog. A failed ASSERT leaves only
  // this helper, not the test that called it.
  void AnswerText(bool ok, const std::string& text) {
    ASSERT_TRUE(prompt.TextCallback);
    prompt.TextCallback(nullptr, ok, text);
  }
  void AnswerNumber(bool ok, int32_t n) {
    ASSERT_TRUE(prompt.NumberCallback);
    prompt.NumberCallback(nullptr, ok, n);
  }
  // Aims one pixel right of the text's left edge and two below the top of the row. With ItemsTop
  // 80, item 1 is pressed at y 80 + 20 + 2 = 102.
  static void PressItem(RaceQueryForm& w, int32_t i) {
    w.MouseDown(0, w.Left + 61, w.Top + w.ItemsTop + 20 * i + 2);
  }
  // A payload that the handler rejects with RangeError gives false, and other exceptions pass
  // through and fail the test. Tests that accept either outcome ignore the result.
  bool Answer169(const std::string& payload) {
    try {
      stage->DispatchMessage(169, payload);
    } catch (const RangeError&) {
      return false;
    }
    return true;
  }
  // The tournament requests queued since the last call (walk reports left out).
  Lines ContestSent() {
    Lines out;
    for (const auto& m : Sent()) {
      // The cast is needed where char is signed, since 0x9B would otherwise compare as a negative
      // number. The test for empty comes first because m[0] is read after it.
      if (!m.empty() && static_cast<uint8_t>(m[0]) == 0x9B) out.push_back(m);
    }
    return out;
  }
  // Reads the log without clearing it, so it has to be called before Notices() when a test wants
  // both the kinds and the texts.
  std::vector<uint8_t> NoticeKinds() const {
    std::vector<uint8_t> out;
    for (const auto& n : log->Notices) out.push_back(n.Kind);
    return out;
  }
  // Every widget text the window draws in one paint.
  std::vector<WidgetTextDraw> Drawn(Tgk_GrBasic& w) {
    std::vector<WidgetTextDraw> drawn;
    WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d); };
    Surface screen(800, 600);
    w.Paint(screen);
    WidgetTextObserver = nullptr;
    return drawn;
  }
  // Returns the first exact match or null. The pointer points into the caller's vector, so the
  // vector must be a named variable that outlives it. A text drawn in two places needs a loop of
  // its own, as in the role choice tests.
  static const WidgetTextDraw* Find(const std::vector<WidgetTextDraw>& drawn, const std::string& text) {
    for (const auto& d : drawn) {
      if (d.Text == text) return &d;
    }
    return nullptr;
  }
  KeyScheduleState savedKeys;
  Tgk_TextInputForm prompt;
  TextTable<36> savedNames;
  TextTable<36> savedArts;
};

// ---- the query windows ------------------------------------------------------

TEST_F(TournamentCases, QueryWindowsItemsAndLinesDrawWhereTheyBelong) {
  OpenWugonRace(1);
  OpenRaceWindow("Tgk_FactionRaceForm", 12);
  OpenRaceWindow("Tdov_NpcRaceForm");
  ASSERT_NE(WugonRaceWindow, nullptr);
  ASSERT_NE(FactionRaceWindow, nullptr);
  ASSERT_NE(NpcRaceWindow, nullptr);
  // The lines start 90 pixels below the first item in all three windows, whether there are four
  // items, three or two. The faction window has a second title line, which moves both down by 30.
  const struct {
    RaceQueryForm* w;
    Lines items;
    int32_t itemsTop, linesTop;
  } cases[] = {
      {WugonRaceWindow, {"本身赛程预定时间", "玩家下一场比赛对手及时间", "玩家比赛成绩", "晋级前八强名单"}, 80, 170},
      {FactionRaceWindow, {"本身赛程预定时间", "玩家下一场比赛对手及时间", "玩家比赛成绩"}, 110, 200},
      {NpcRaceWindow, {"查询自己团队的比赛成员", "查询其他团队的比赛成员"}, 80, 170},
  };
  for (const auto& c : cases) {
    RaceQueryForm& w = *c.w;
    EXPECT_EQ(w.Left, 250);
    EXPECT_EQ(w.Top, 80);
    EXPECT_EQ(w.Width, 300);
    EXPECT_EQ(w.Height, 400);
    EXPECT_EQ(w.Items, c.items);
    EXPECT_EQ(w.ItemsTop, c.itemsTop);
    EXPECT_EQ(w.LinesTop, c.linesTop);
    // A 30-byte line takes two rows, so the next starts 36 pixels lower.
    w.Lines = {std::string(30, 'a'), "b", "c"};
    const auto drawn = Drawn(w);
    for (size_t i = 0; i < c.items.size(); ++i) {
      const WidgetTextDraw* d = Find(drawn, c.items[i]);
      ASSERT_NE(d, nullptr) << c.items[i];
      EXPECT_EQ(d->X, w.Left + 60) << c.items[i];
      EXPECT_EQ(d->Y, w.Top + c.itemsTop + 20 * static_cast<int32_t>(i)) << c.items[i];
      EXPECT_EQ(d->TextColor, 0x0841) << c.items[i];
    }
    const WidgetTextDraw* a = Find(drawn, std::string(30, 'a'));
    const WidgetTextDraw* b = Find(drawn, "b");
    const WidgetTextDraw* cc = Find(drawn, "c");
    // Find may return null, so the pointers are tested before the places are read through them.
    ASSERT_TRUE(a && b && cc) << c.linesTop;
    EXPECT_EQ(a->X, w.Left + 60);
    EXPECT_EQ(a->Y, w.Top + c.linesTop);
    EXPECT_EQ(b->Y, w.Top + c.linesTop + 36);
    EXPECT_EQ(cc->Y, w.Top + c.linesTop + 54);
    EXPECT_EQ(a->TextColor, 31);
  }
}

TEST_F(TournamentCases, QueryWindowTitlesInTheLargeFont) {
  const std::string table = "name\t3\t0\tschool3\n";
  // The loader returns the number of rows it took. Row 3 is the name for faction 13, because the
  // faction id is 10 higher than the row.
  ASSERT_EQ(school_texts::LoadFromBytes(std::vector<uint8_t>(table.begin(), table.end())), 1);
  OpenWugonRace(1);
  OpenRaceWindow("Tgk_WugonHistoryForm");
  OpenRaceWindow("Tgk_FactionRaceForm", 13);
  OpenRaceWindow("Tgk_FactionHistoryForm");
  ASSERT_TRUE(WugonHistoryWindow && FactionRaceWindow && FactionHistoryWindow);
  // The history window is opened without a faction here, so the test sets the two fields from
  // which its title is made.
  FactionHistoryWindow->FactionId = 13;
  FactionHistoryWindow->FactionName = "school3";
  // The faction windows draw their name at 40 and the request to pick an item at 70. The other two
  // have just the request, at 40, which is why their items begin at 80 and not at 110.
  const struct {
    RaceQueryForm* w;
    std::string text;
    int32_t x, y;
  } cases[] = {
      {WugonRaceWindow, "请点选查询项目", 40, 40},
      {WugonHistoryWindow, "请点选查询项目", 40, 40},
      {FactionRaceWindow, "school3门派竞技", 40, 40},
      {FactionRaceWindow, "请点选查询项目", 40, 70},
      {FactionHistoryWindow, "school3英雄榜", 40, 40},
      {FactionHistoryWindow, "请点选查询项目", 40, 70},
  };
  for (const auto& c : cases) {
    const auto drawn = Drawn(*c.w);
    const WidgetTextDraw* d = Find(drawn, c.text);
    ASSERT_NE(d, nullptr) << c.text;
    EXPECT_EQ(d->X, c.w->Left + c.x) << c.text;
    EXPECT_EQ(d->Y, c.w->Top + c.y) << c.text;
    EXPECT_EQ(d->Size, 2) << c.text;
    EXPECT_EQ(d->TextColor, 0xF800) << c.text;
  }
  // The histories' one item.
  EXPECT_EQ(WugonHistoryWindow->Items, Lines{"查询历届成绩"});
  EXPECT_EQ(FactionHistoryWindow->Items, Lines{"查询历届成绩"});
  EXPECT_EQ(WugonHistoryWindow->ItemsTop, 80);
  EXPECT_EQ(FactionHistoryWindow->ItemsTop, 110);
}

TEST_F(TournamentCases, QueryItemsAreHitOnlyInsideTheirRectangles) {
  OpenWugonRace(1);
  Tgk_WugonRaceForm& w = *WugonRaceWindow;
  const int32_t x0 = w.Left, y0 = w.Top;
  // Item 0 "本身赛程预定时间" is 16 bytes: x 60..190, y 80..96.
  const struct {
    int32_t x, y, item;
  } cases[] = {
      {60, 80, 0},   {189, 95, 0},  {59, 85, -1},  {200, 85, -1}, {61, 98, -1},
      {61, 100, 1},  {61, 150, 3},  {61, 160, -1}, {61, 60, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(w.ItemAt(x0 + c.x, y0 + c.y), c.item) << c.x << "," << c.y;
  }
}

TEST_F(TournamentCases, OpenersSetTheirFieldsAndClearTheLines) {
  OpenWugonRace(1);
  Tgk_WugonRaceForm& w = *WugonRaceWindow;
  w.Lines = {"old"};
  w.Open(3);
  EXPECT_EQ(w.RaceKind, 3);
  EXPECT_TRUE(w.Lines.empty());
  EXPECT_TRUE(w.Visible);
  PressItem(w, 0);
  // The request carries the race kind and then the question, which is the item's index plus one.
  // This item needs no prompt and is sent on the press.
  EXPECT_EQ(Sent(), Lines{Contest(3, B(3) + B(1))});

  // The faction name is entry id - 10 of the school name table, for the ids
  // 10..41 (names past 37 too).
  const std::string table = "name\t0\t0\tschool0\nname\t2\t0\tschool2\nname\t30\t0\tschool30\n";
  ASSERT_EQ(school_texts::LoadFromBytes(std::vector<uint8_t>(table.begin(), table.end())), 3);
  OpenRaceWindow("Tgk_FactionRaceForm", 12);
  Tgk_FactionRaceForm& f = *FactionRaceWindow;
  f.Lines = {"old"};
  // The same window is opened three times in a row, so the name must be looked up again on each
  // call. For id 40 the row is 40 - 10 = 30.
  const struct {
    uint16_t id;
    const char* name;
  } cases[] = {{12, "school2"}, {10, "school0"}, {40, "school30"}};
  for (const auto& c : cases) {
    f.Open(c.id);
    EXPECT_EQ(f.FactionId, c.id);
    EXPECT_EQ(f.FactionName, c.name) << c.id;
    EXPECT_TRUE(f.Lines.empty());
  }
}

TEST_F(TournamentCases, QuestionsNotYetAskedElsewhere) {
  OpenWugonRace(3);
  Tgk_WugonRaceForm& w = *WugonRaceWindow;
  PressItem(w, 1);
  EXPECT_EQ(prompt.Prompt, "请输入玩家姓名");
  AnswerText(true, "bob");
  // The name closes the message without a length byte, so it has to stay the last part.
  EXPECT_EQ(Sent(), Lines{Contest(3, B(3) + B(2) + "bob")});

  // Both bytes of this id differ from zero, so a request that dropped or swapped one of them would
  // show. It is sent as 03 02.
  OpenRaceWindow("Tgk_FactionRaceForm", 0x0203);
  PressItem(*FactionRaceWindow, 1);
  EXPECT_EQ(prompt.Prompt, "请输入玩家姓名");
  AnswerText(true, "amy");
  EXPECT_EQ(Sent(), Lines{Contest(7, W(0x0203) + B(2) + "amy")});

  // Without a kind picked in the tournament list the history asks the
  // edition alone; cancelled and negative answers send nothing.
  role.HeroBoard = 0;
  OpenRaceWindow("Tgk_WugonHistoryForm");
  ASSERT_NE(WugonHistoryWindow, nullptr);
  PressItem(*WugonHistoryWindow, 0);
  EXPECT_EQ(prompt.Prompt, "请输入查询届数");
  AnswerNumber(true, 7);
  PressItem(*WugonHistoryWindow, 0);
  // A cancelled prompt and an accepted -1 are both tried after the good answer. The queue is read
  // once at the end, so one message there proves that the two others added none.
  AnswerNumber(false, -1);
  PressItem(*WugonHistoryWindow, 0);
  AnswerNumber(true, -1);
  EXPECT_EQ(Sent(), Lines{Contest(4, W(7))});
}

TEST_F(TournamentCases, ScheduleAndResultLinesAtTheirEdges) {
  const double when = 46001.25;
  // Built with the same converter that the windows use, so the expectation does not depend on the
  // date format.
  const std::string at = "  " + DateTimeToText(when);
  // These two are made directly and not through the openers, so the test owns them and deletes
  // them at the end.
  auto* wugon = new Tgk_WugonRaceForm();
  auto* faction = new Tgk_FactionRaceForm();
  // The call is kept as a function and the lines as a pointer into the window, so the lines are
  // read after the call has filled them.
  struct Case {
    const char* what;
    std::function<void()> show;
    const Lines* lines;
    Lines expected;
  };
  // The windows differ in what counts as a time: the martial-arts one takes 0 alone as none and
  // prints -2.0, while the faction one needs a value above 0. When the bytes of the time are
  // missing altogether, no time line is shown. The faction result adds the two rounds in a byte:
  // 200 + 100 = 300 wraps to 300 - 256 = 44 wins, and 1 + 2 = 3 losses.
  const Case cases[] = {
      {"no times at all", [&] { wugon->ShowOwnSchedule(N("甲")); }, &wugon->Lines, {"个人预定赛程", "对手 甲"}},
      {"a faction time above 0", [&] { faction->ShowOwnSchedule(N("甲") + T(when)); }, &faction->Lines,
       {"个人预定赛程", "对手 甲", "预计比赛时间", at}},
      {"the martial-arts player schedule shows any time but 0",
       [&] { wugon->ShowPlayerSchedule(N("乙") + T(-2.0) + "丙"); }, &wugon->Lines,
       {"玩家赛程", "选手 乙", "对手 丙", "预计比赛时间", "  " + DateTimeToText(-2.0)}},
      {"the faction player schedule with a time", [&] { faction->ShowPlayerSchedule(N("乙") + T(when) + "丙"); },
       &faction->Lines, {"玩家赛程", "选手 乙", "对手 丙", "预计比赛时间", at}},
      {"the faction player schedule with a negative time", [&] { faction->ShowPlayerSchedule(N("乙") + T(-1)); },
       &faction->Lines, {"玩家赛程", "选手 乙", "比赛正在进行或已无赛程"}},
      {"the martial-arts player schedule with 0", [&] { wugon->ShowPlayerSchedule(N("乙") + T(0)); },
       &wugon->Lines, {"玩家赛程", "选手 乙", "已无赛程"}},
      {"five bytes are not both rounds", [&] { wugon->ShowResults(N("乙") + B(3) + B(1) + B(2) + B(0) + B(9)); },
       &wugon->Lines, {"比赛成绩", "选手 乙", "初赛", "  3 胜 1 负"}},
      {"faction sums stay within a byte",
       [&] { faction->ShowResults(N("乙") + B(200) + B(1) + B(100) + B(2)); }, &faction->Lines,
       {"比赛成绩", "选手 乙", "  44 胜 3 负"}},
      {"top eight with no names", [&] { wugon->ShowTopEight(""); }, &wugon->Lines, {"前八强名单"}},
  };
  for (const Case& c : cases) {
    // The cases share two windows, so a call that added to the lines instead of replacing them
    // would fail at the next case.
    c.show();
    EXPECT_EQ(*c.lines, c.expected) << c.what;
  }
  delete wugon;
  delete faction;
}

TEST_F(TournamentCases, MartialArtsAnswersReachTheWindowByResult) {
  // Before the window exists an answer is dropped.
  ASSERT_TRUE(Answer169(B(5) + B(1) + B(3) + N("甲")));
  EXPECT_EQ(WugonRaceWindow, nullptr);
  EXPECT_TRUE(Notices().empty());

  OpenWugonRace(1);
  // The first byte of the data chooses how the rest is read: 1 own schedule, 2 a player's
  // schedule, 3 the top eight, 4 results.
  const struct {
    std::string data;
    Lines lines;
  } cases[] = {
      {B(1) + N("甲") + T(0), {"个人预定赛程", "对手 甲", "已无赛程"}},
      {B(2) + N("乙") + T(0), {"玩家赛程", "选手 乙", "已无赛程"}},
      {B(3) + N("甲") + N("乙"), {"前八强名单", "  甲", "  乙"}},
      {B(4) + N("乙") + B(2) + B(1), {"比赛成绩", "选手 乙", "初赛", "  2 胜 1 负"}},
  };
  for (const auto& c : cases) {
    // The second byte is 2 although the window was opened with 1, and the lines are shown all the
    // same.
    ASSERT_TRUE(Answer169(B(5) + B(2) + c.data));
    EXPECT_EQ(WugonRaceWindow->Lines, c.lines) << c.lines[0];
  }
  ASSERT_TRUE(Answer169(B(5) + B(2) + B(0)));
  EXPECT_EQ(Notices(), Lines{"目前未办比赛或报名结束"});
  // A refusal is told as a notice and leaves the last answer in the window, here that of the final
  // case above.
  EXPECT_EQ(WugonRaceWindow->Lines, cases[3].lines);
}

TEST_F(TournamentCases, FactionAnswersByResult) {
  OpenRaceWindow("Tgk_FactionRaceForm", 12);
  // The faction id comes as two bytes before the result byte. A time of 0 gives another text here
  // than in the martial-arts window.
  ASSERT_TRUE(Answer169(B(8) + W(12) + B(1) + N("甲") + T(0)));
  EXPECT_EQ(FactionRaceWindow->Lines, (Lines{"个人预定赛程", "对手 甲", "比赛正在进行或已无赛程"}));
  ASSERT_TRUE(Answer169(B(8) + W(12) + B(2) + N("乙") + T(0)));
  EXPECT_EQ(FactionRaceWindow->Lines, (Lines{"玩家赛程", "选手 乙", "比赛正在进行或已无赛程"}));
  ASSERT_TRUE(Answer169(B(8) + W(12) + B(0)));
  EXPECT_EQ(Notices(), Lines{"未有比赛或查无此人"});
  // The refusal leaves the earlier lines alone, so the player's schedule is still there.
  EXPECT_EQ(FactionRaceWindow->Lines[0], "玩家赛程");
}

TEST_F(TournamentCases, EditionAnswersAtTheirBounds) {
  // Nothing held yet.
  ASSERT_TRUE(Answer169(B(6) + W(0) + W(1) + N("甲")));
  EXPECT_EQ(Notices(), Lines{"目前未办比赛或报名结束"});
  EXPECT_EQ(WugonHistoryWindow, nullptr);
  // The edition last held is shown, with every name.
  ASSERT_TRUE(Answer169(B(6) + W(4) + W(4) + N("甲") + N("乙")));
  ASSERT_NE(WugonHistoryWindow, nullptr);
  EXPECT_TRUE(WugonHistoryWindow->Visible);
  EXPECT_EQ(WugonHistoryWindow->Lines, (Lines{"比赛已举办 4 届", " 第 4 届 比赛成绩", "   1 甲", "   2 乙"}));
  EXPECT_TRUE(Notices().empty());
  // Faction 23 lists fewer than seven names as they came.
  ASSERT_TRUE(Answer169(B(9) + W(23) + W(3) + W(1) + N("甲") + N("乙") + N("丙")));
  ASSERT_NE(FactionHistoryWindow, nullptr);
  EXPECT_EQ(FactionHistoryWindow->Lines,
            (Lines{"比赛已举办 3 届", " 第 1 届 比赛成绩", "   1 甲", "   2 乙", "   3 丙"}));
  // A faction edition not yet held.
  ASSERT_TRUE(Answer169(B(9) + W(23) + W(3) + W(4) + N("甲")));
  EXPECT_EQ(Notices(), Lines{"欲查询届数尚未举办"});
}

TEST_F(TournamentCases, SignUpAnswerShowsTheModalAccountWindow) {
  // The two fields are ten bytes each with no length in front, so a shorter value has to be padded
  // with spaces to keep the second field in its place.
  ASSERT_TRUE(Answer169(B(1) + std::string("acct012345") + std::string("pass678901")));
  ASSERT_NE(JoinRaceWindow, nullptr);
  EXPECT_EQ(handler.ModalForm, JoinRaceWindow);
  handler.ApplyDeferred();
  EXPECT_TRUE(JoinRaceWindow->Visible);
  EXPECT_EQ(JoinRaceWindow->Left, 300);
  EXPECT_EQ(JoinRaceWindow->Top, 200);
  EXPECT_EQ(JoinRaceWindow->Width, 196);
  EXPECT_EQ(JoinRaceWindow->Height, 144);
  JoinRaceWindow->CloseClick();
  EXPECT_FALSE(JoinRaceWindow->Visible);
  // Closing hides the window and gives up the modal place, but the object stays, which lets the
  // next sign-up use it again.
  EXPECT_EQ(handler.ModalForm, nullptr);
  // A second sign-up reuses the window.
  Tgk_JoinRaceForm* first = JoinRaceWindow;
  ASSERT_TRUE(Answer169(B(1) + std::string("acct2     ") + std::string("pass2     ")));
  EXPECT_EQ(JoinRaceWindow, first);
  // The padding is kept as it came and not trimmed.
  EXPECT_EQ(JoinRaceWindow->Account, "acct2     ");
  JoinRaceWindow->CloseClick();
}

// ---- the prize choice -----------------------------------------------------

TEST(TournamentPrizeTable, GradesHoldTheirItems) {
  const std::array<uint16_t, 15> first[3] = {
      {12020, 11025, 12021, 14013, 15016, 12044, 11024, 12023, 27003, 18031, 13061, 11197, 11198, 18136, 18137},
      {12170, 11173, 12172, 14090, 15114, 12174, 11175, 12176, 27172, 18111, 13100, 11195, 11196, 18134, 18135},
      {12169, 11172, 12171, 14089, 15113, 12173, 11174, 12175, 27171, 18110, 13099, 11193, 11194, 18132, 18133},
  };
  const std::array<uint16_t, 15> thirdRest = {14830, 15830, 12844, 18836, 12845, 12846, 11835, 27845,
                                              13830, 11836, 11837, 11838, 18837, 18838, 12847};
  for (size_t g = 0; g < 3; ++g) {
    for (size_t s = 0; s < 15; ++s) {
      EXPECT_EQ(TournamentPrizeItems[g][s], first[g][s]) << g + 1 << "/" << s;
      // A row holds thirty entries. Grades 1 and 2 use the first fifteen and have 0, meaning no
      // item, in the rest, while grade 3 fills both halves.
      EXPECT_EQ(TournamentPrizeItems[g][15 + s], g == 2 ? thirdRest[s] : 0) << g + 1 << "/" << 15 + s;
    }
  }
}

class PrizeCases : public TournamentCases {
 protected:
  // An empty image reports item 0, so zeros in the result are free places.
  std::vector<int> Places() const {
    std::vector<int> out;
    for (auto* img : PrizeWindow->PlaceImages) out.push_back(img->Item());
    return out;
  }
  // The candidate images are stored column by column, three to a column, so row 1 is made of the
  // indexes 1, 4, 7, 10, 13 and 16.
  std::vector<int> Row(int r) const {
    std::vector<int> out;
    for (int c = 0; c < 6; ++c) out.push_back(PrizeWindow->CandidateImages[static_cast<size_t>(3 * c + r)]->Item());
    return out;
  }
  // The ids follow the status with no count in front, so their number comes from the length of the
  // message.
  std::string Offer(int grade, int status, const std::vector<uint16_t>& ids) {
    std::string s = B(7) + B(grade) + B(status);
    for (uint16_t id : ids) s += W(id);
    return s;
  }
};

TEST_F(PrizeCases, OffersRefusalsAndRefills) {
  // Status 9 and 10 are refusals: they give a notice and make no window.
  ASSERT_TRUE(Answer169(Offer(1, 9, {})));
  ASSERT_TRUE(Answer169(Offer(1, 10, {})));
  EXPECT_EQ(Notices(), (Lines{"选择奖品之时限已过", "你不是前三名"}));
  EXPECT_EQ(PrizeWindow, nullptr);

  const int before = handler.FormCount();
  ASSERT_TRUE(Answer169(Offer(1, 0, {18137, 12020})));
  ASSERT_NE(PrizeWindow, nullptr);
  EXPECT_EQ(handler.FormCount(), before + 1);
  handler.ApplyDeferred();
  EXPECT_TRUE(PrizeWindow->Visible);
  EXPECT_EQ(Places(), (std::vector<int>{18137, 12020, 0}));
  // The next offer starts from empty images again.
  Tgk_PrizeForm* first = PrizeWindow;
  // Without ids the first three items of the grade go to the places. The other twelve of its first
  // fifteen fill rows 0 and 1, so row 2 stays empty.
  ASSERT_TRUE(Answer169(Offer(3, 1, {})));
  EXPECT_EQ(PrizeWindow, first);
  EXPECT_EQ(handler.FormCount(), before + 1);
  EXPECT_EQ(Places(), (std::vector<int>{12169, 11172, 12171}));
  EXPECT_EQ(Row(2), std::vector<int>(6, 0));
  // At most eight ids come: a ninth of the table is never placed, whether
  // the offer is read to eight or dropped as malformed.
  Answer169(Offer(1, 1, {1, 2, 3, 4, 5, 6, 7, 8, 12020}));
  const std::vector<int> afterNine = Places();
  EXPECT_EQ(std::count(afterNine.begin(), afterNine.end(), 12020), 0);
  // A grade outside the table leaves every image empty.
  ASSERT_TRUE(Answer169(Offer(0, 1, {12020})));
  EXPECT_EQ(Places(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Row(0), std::vector<int>(6, 0));
  EXPECT_TRUE(Notices().empty());
}

TEST_F(PrizeCases, FillingLocksExactlyTheEmptyImages) {
  OpenPrizeWindow();
  Tgk_PrizeForm& p = *PrizeWindow;
  // The images are cleared before each filling, so that nothing from an earlier filling is
  // counted.
  p.ClearImages();
  for (auto* img : p.CandidateImages) EXPECT_TRUE(img->Empty);
  // With no ids the fifteen items of grade 2 take the three places and twelve candidates, which
  // leaves the third image of each column empty.
  p.FillPrizes(2, {});
  for (auto* img : p.PlaceImages) EXPECT_FALSE(img->Empty);
  for (int c = 0; c < 6; ++c) {
    EXPECT_FALSE(p.CandidateImages[static_cast<size_t>(3 * c)]->Empty) << c;
    EXPECT_FALSE(p.CandidateImages[static_cast<size_t>(3 * c + 1)]->Empty) << c;
    EXPECT_TRUE(p.CandidateImages[static_cast<size_t>(3 * c + 2)]->Empty) << c;
  }
  // An id given twice takes one place; the rest fill row by row.
  p.ClearImages();
  // Two different ids take two places, and the third place stays empty although items are left.
  // The remaining 13 items fill rows of 6, 6 and 1, so index 2 (column 0, row 2) is taken and
  // index 5 (column 1, row 2) is not.
  p.FillPrizes(1, {12020, 12020, 11025});
  EXPECT_EQ(Places(), (std::vector<int>{12020, 11025, 0}));
  EXPECT_TRUE(p.PlaceImages[2]->Empty);
  EXPECT_EQ(Row(0), (std::vector<int>{12021, 14013, 15016, 12044, 11024, 12023}));
  EXPECT_EQ(Row(1), (std::vector<int>{27003, 18031, 13061, 11197, 11198, 18136}));
  EXPECT_EQ(Row(2), (std::vector<int>{18137, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(p.CandidateImages[2]->Empty);
  EXPECT_TRUE(p.CandidateImages[5]->Empty);
}

TEST_F(PrizeCases, ImagesStandOnTheirGrid) {
  OpenPrizeWindow();
  Tgk_PrizeForm& p = *PrizeWindow;
  EXPECT_EQ(p.Left, 140);
  EXPECT_EQ(p.Top, 60);
  EXPECT_EQ(p.Width, 511);
  EXPECT_EQ(p.Height, 413);
  // The images are 36 pixels wide and stand 40 apart, which leaves a gap of 4. The places are
  // relative to the window: column 5, row 2 is at 328, 171.
  for (int c = 0; c < 6; ++c) {
    for (int r = 0; r < 3; ++r) {
      const Tgk_PrizeImage& img = *p.CandidateImages[static_cast<size_t>(3 * c + r)];
      EXPECT_EQ(img.Left, 128 + 40 * c) << c << "," << r;
      EXPECT_EQ(img.Top, 91 + 40 * r) << c << "," << r;
      EXPECT_EQ(img.Width, 36);
      EXPECT_EQ(img.Height, 36);
    }
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(p.PlaceImages[static_cast<size_t>(i)]->Left, 118 + 40 * i) << i;
    EXPECT_EQ(p.PlaceImages[static_cast<size_t>(i)]->Top, 275) << i;
  }
  ASSERT_NE(p.SendButton, nullptr);
  ASSERT_NE(p.CloseButton, nullptr);
  EXPECT_EQ(p.SendButton->Left, 102);
  EXPECT_EQ(p.SendButton->Top, 337);
  EXPECT_EQ(p.CloseButton->Left, 316);
  EXPECT_EQ(p.CloseButton->Top, 337);
}

TEST_F(PrizeCases, SendingHidesAndClosingSendsNothing) {
  ASSERT_TRUE(Answer169(Offer(2, 0, {})));
  handler.ApplyDeferred();
  Tgk_PrizeForm& p = *PrizeWindow;
  // Two places exchange their prizes.
  p.SwapImages(p.PlaceImages[0], p.PlaceImages[2]);
  EXPECT_EQ(Places(), (std::vector<int>{12172, 11173, 12170}));
  p.SendChoice();
  EXPECT_EQ(Sent(), Lines{Contest(6, W(12172) + W(11173) + W(12170))});
  // Hiding is deferred, so Visible is checked only after the queue has been applied. The object
  // itself stays for the next offer.
  handler.ApplyDeferred();
  EXPECT_FALSE(p.Visible);
  EXPECT_EQ(PrizeWindow, &p);

  ASSERT_TRUE(Answer169(Offer(2, 0, {})));
  handler.ApplyDeferred();
  ASSERT_TRUE(p.Visible);
  // The button lies at 316, 337 inside the window, and the press is aimed five pixels inside it.
  // The mouse place is absolute, so the window's own corner is added.
  p.CloseButton->MouseDown(0, p.Left + 316 + 5, p.Top + 337 + 5);
  // The press is carried through by a later paint: the clock moves on by 251 ms and the button is
  // painted before the window is expected to close.
  FrameNow += 251;
  Surface screen(800, 600);
  p.CloseButton->Paint(screen);
  handler.ApplyDeferred();
  EXPECT_FALSE(p.Visible);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(PrizeCases, HoverRestsAreCountedFromTheFirstEntry) {
  OpenPrizeWindow();
  Tgk_PrizeForm& p = *PrizeWindow;
  p.FillPrizes(2, {});
  int shown = 0;
  // The hook refers to a local, and the fixture's destructor takes it away after the test.
  ShowItemInfoHook = [&shown](int32_t item, int32_t, int32_t, int32_t, int32_t) { shown = item; };
  Surface screen(800, 600);
  Tgk_PrizeImage& icon = *p.PlaceImages[1];
  icon.MouseEnter(0, 0);
  const uint32_t start = icon.HoverStart;
  // The second entry comes after 300 ms and must not restart the count. The paint then finds 401
  // ms since the first entry and opens the information, while a restarted count would have reached
  // just 101.
  FrameNow += 300;
  icon.MouseEnter(0, 0);
  EXPECT_EQ(icon.HoverStart, start);
  FrameNow += 101;
  icon.Paint(screen);
  EXPECT_EQ(shown, 11173);

  // Leaving, or a press, forgets the hover; an empty image never opens it.
  shown = 0;
  icon.MouseEnter(0, 0);
  icon.MouseLeave(0, 0);
  EXPECT_FALSE(icon.Hovered);
  FrameNow += 500;
  icon.Paint(screen);
  EXPECT_EQ(shown, 0);
  // The fifteen items of grade 2 leave this image without one, so however long the pointer rests
  // on it, there is nothing to show.
  Tgk_PrizeImage& empty = *p.CandidateImages[2];
  ASSERT_EQ(empty.Item(), 0);
  empty.MouseEnter(0, 0);
  FrameNow += 500;
  empty.Paint(screen);
  EXPECT_EQ(shown, 0);
}

// ---- the NPC-team tournament -------------------------------------------------

TEST_F(TournamentCases, TeamQueryWindowOpensStoppedAndAsksByName) {
  // A walking character's stop is reported, which needs the link's keys.
  const uint8_t seed[4] = {1, 2, 3, 4};
  // The fixture saved the key state before this change and puts it back afterwards.
  KeySchedule(seed);
  Tgk_Man& me = men.OwnCharacter();
  me.X = 100;
  me.Y = 120;
  // The target differs from the position, which is what makes the character a walking one. Opening
  // the window stops him by setting the target back to where he stands, 100, 120.
  me.TargetX = 400;
  me.TargetY = 420;
  OpenRaceWindow("Tdov_NpcRaceForm");
  ASSERT_NE(NpcRaceWindow, nullptr);
  Tdov_NpcRaceForm& w = *NpcRaceWindow;
  EXPECT_EQ(me.TargetX, 100);
  EXPECT_EQ(me.TargetY, 120);
  EXPECT_EQ(handler.ModalForm, &w);
  EXPECT_TRUE(w.Visible);
  w.Lines = {"old"};
  w.Open();
  EXPECT_TRUE(w.Lines.empty());
  const auto drawn = Drawn(w);
  const WidgetTextDraw* title = Find(drawn, "请点选查询项目");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->X, w.Left + 50);
  EXPECT_EQ(title->Y, w.Top + 40);

  // The name prompt's answer stops the character, even when cancelled.
  PressItem(w, 1);
  EXPECT_EQ(prompt.Prompt, "请输入玩家姓名");
  // The target is moved away again before each answer, so the check after it can pass only if that
  // answer stopped him.
  me.TargetX = 300;
  AnswerText(false, "龙");
  EXPECT_EQ(me.TargetX, 100);
  // The stop itself queues a report, so the queue is read through the filter that keeps tournament
  // requests alone.
  EXPECT_TRUE(ContestSent().empty());
  PressItem(w, 1);
  me.TargetX = 300;
  // An accepted but empty name is treated like a cancelled one: he stops and no request goes out.
  AnswerText(true, "");
  EXPECT_EQ(me.TargetX, 100);
  EXPECT_TRUE(ContestSent().empty());
}

TEST_F(TournamentCases, TeamAnswersBecomeLines) {
  const double when = 46002.5;
  const std::string at = "  " + DateTimeToText(when);
  // Never opened: nothing is made.
  ASSERT_TRUE(Answer169(B(16) + N("甲")));
  EXPECT_EQ(NpcRaceWindow, nullptr);

  OpenRaceWindow("Tdov_NpcRaceForm");
  // The first byte chooses the heading and the reading of the rest. In 14 and 15 the names after
  // the time are members, and a message that ends after the team name gives neither time nor
  // members. In 17 the second pair of bytes is the final round, which is left out when the message
  // has just one pair.
  const struct {
    std::string payload;
    Lines lines;
  } cases[] = {
      {B(14) + N("龙") + T(when) + N("甲") + N("乙"),
       {"个人预定赛程", "比赛队伍龙", "预计比赛时间", at, "队员: 甲", "队员: 乙"}},
      {B(14) + N("龙"), {"个人预定赛程", "比赛队伍龙"}},
      {B(15) + N("龙") + T(0) + N("甲"), {"其他玩家赛程", "比赛队伍龙", "已无赛程", "队员: 甲"}},
      {B(16) + N("甲") + N("乙"), {"前八强名单", "  甲", "  乙"}},
      {B(17) + N("龙") + B(3) + B(1) + B(2) + B(0),
       {"比赛成绩", "队伍名称龙", "初赛", "  3 胜 1 负", "决赛", "  2 胜 0 负"}},
      {B(17) + N("龙") + B(4) + B(0), {"比赛成绩", "队伍名称龙", "初赛", "  4 胜 0 负"}},
      {B(18) + N("甲"), {"团队的成员", "队员: 甲"}},
      {B(19) + N("甲") + N("乙"), {"队伍名称", "队员: 甲", "队员: 乙"}},
  };
  for (const auto& c : cases) {
    // The same window takes the answers one after another, so each must replace the lines of the
    // one before.
    ASSERT_TRUE(Answer169(c.payload)) << c.lines[0];
    EXPECT_EQ(NpcRaceWindow->Lines, c.lines) << c.lines[0];
  }
  // The editions answer with the last top eight.
  ASSERT_TRUE(Answer169(B(20) + W(3) + W(2) + N("甲") + N("乙")));
  const Lines& l = NpcRaceWindow->Lines;
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[0], "已经办 3几届");
  EXPECT_EQ(l[2], "前八强名单");
  EXPECT_EQ(l[3], "队员: 甲");
  EXPECT_EQ(l[4], "队员: 乙");
}

TEST_F(TournamentCases, TeamTableMessages) {
  // 21: at most ten records; the window opens once, modal.
  std::string eleven;
  // A record is five bytes, a four-byte id and a role. The table has ten entries, so the eleventh
  // record must be dropped and not written past the end.
  for (int i = 1; i <= 11; ++i) eleven += I(7000 + i) + B(i);
  ASSERT_TRUE(Answer169(B(21) + eleven));
  ASSERT_NE(RoleChoiceWindow, nullptr);
  EXPECT_FALSE(RoleChoiceWindow->Solo);
  EXPECT_EQ(handler.ModalForm, RoleChoiceWindow);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(scene.TeamRoleTable[static_cast<size_t>(i)].Id, 7001 + i);
    EXPECT_EQ(scene.TeamRoleTable[static_cast<size_t>(i)].Role, i + 1);
  }
  Tdov_SelectNpcRole* first = RoleChoiceWindow;
  // A second message refills the table and keeps the window that is already open.
  ASSERT_TRUE(Answer169(B(21) + I(kOwnId) + B(0)));
  EXPECT_EQ(RoleChoiceWindow, first);
  EXPECT_FALSE(RoleChoiceWindow->Solo);
  EXPECT_EQ(scene.TeamRoleTable[0].Id, kOwnId);

  // 22: the matching entries take their roles; unknown ids are skipped.
  ASSERT_TRUE(Answer169(B(21) + I(kOwnId) + B(0) + I(7002) + B(0) + I(7003) + B(0)));
  // The records come in another order than the table, so this passes only if they are matched by
  // id and not by place. 7002 is not named and keeps role 0.
  ASSERT_TRUE(Answer169(B(22) + I(9999) + B(4) + I(7003) + B(8) + I(kOwnId) + B(6)));
  EXPECT_EQ(scene.TeamRoleTable[0].Role, 6);
  EXPECT_EQ(scene.TeamRoleTable[1].Role, 0);
  EXPECT_EQ(scene.TeamRoleTable[2].Role, 8);

  // 23: the refusal names the role, as a notice of kind 2.
  ASSERT_TRUE(Answer169(B(23) + B(5)));
  // The kinds are read before the texts, since Notices() is expected to return what is new since
  // its last call.
  EXPECT_EQ(NoticeKinds(), std::vector<uint8_t>{2});
  EXPECT_EQ(Notices(), Lines{"选择 role5失败,已有人使用"});
  // A role outside the cast must not crash the handler.
  Answer169(B(23) + B(37));
  Answer169(B(23) + B(0));
  Notices();

  // 24: the table is refilled from empty and the window is not made.
  CloseRaceWindows();
  handler.ApplyDeferred();
  ASSERT_EQ(RoleChoiceWindow, nullptr);
  // One byte stands in front of the record here, unlike in 21. The entries after the first must be
  // zero, so nothing of the earlier table may survive.
  ASSERT_TRUE(Answer169(B(24) + B(77) + I(8001) + B(9)));
  EXPECT_EQ(scene.TeamRoleTable[0].Id, 8001);
  EXPECT_EQ(scene.TeamRoleTable[0].Role, 9);
  for (size_t i = 1; i < 10; ++i) {
    EXPECT_EQ(scene.TeamRoleTable[i].Id, 0) << i;
    EXPECT_EQ(scene.TeamRoleTable[i].Role, 0) << i;
  }
  EXPECT_EQ(RoleChoiceWindow, nullptr);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(TournamentCases, EveryPressInTheRoleChoiceSendsTheChoice) {
  ASSERT_TRUE(Answer169(B(21) + I(kOwnId) + B(0) + I(7002) + B(0)));
  Tdov_SelectNpcRole& w = *RoleChoiceWindow;
  // Nothing chosen yet: the press beside the rows sends role 0.
  w.MouseDown(0, w.Left + 10, w.Top + 10);
  EXPECT_EQ(Sent(), Lines{Contest(15, B(0))});
  // A page turn keeps the choice and sends it again.
  w.MouseDown(0, w.Left + 82, w.Top + 80 + 25 * 3 + 4);
  EXPECT_EQ(w.Chosen, 3);
  // The press on the page button is given in screen coordinates, without the window's corner. It
  // turns from page 1 to page 2.
  w.MouseDown(0, 650, 390);
  EXPECT_EQ(w.Page, 2);
  EXPECT_EQ(w.Chosen, 3);
  EXPECT_EQ(Sent(), (Lines{Contest(15, B(3)), Contest(15, B(3))}));
}

TEST_F(TournamentCases, RoleChoiceDrawsTheChosenRoleOnItsPageOnly) {
  ASSERT_TRUE(Answer169(B(21) + I(kOwnId) + B(0) + I(7002) + B(0)));
  Tdov_SelectNpcRole& w = *RoleChoiceWindow;
  w.MouseDown(0, w.Left + 82, w.Top + 80 + 25 * 5 + 4);
  ASSERT_EQ(w.Chosen, 5);
  auto drawn = Drawn(w);
  // The list row in red; the name, skill text and heading beside the figure.
  int redRows = 0;
  for (const auto& d : drawn) {
    if (d.Text == "role5" && d.X == w.Left + 80 && d.TextColor == 0xF800) ++redRows;
  }
  EXPECT_GE(redRows, 1);
  // The 36 roles are split over four pages of nine, so page 2 runs from role10 to role18.
  const WidgetTextDraw* page = Find(drawn, "1/4");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->X, 586);
  EXPECT_EQ(page->Y, 155);
  EXPECT_NE(Find(drawn, "比武特技"), nullptr);
  bool nameBeside = false;
  bool skill = false;
  for (const auto& d : drawn) {
    if (d.Text == "role5" && d.X == 390 && d.Y == 170) nameBeside = d.TextColor == 0x07E0;
    if (d.Text == "art5" && d.X == 460 && d.Y == 340) skill = d.TextColor == 0xFD55;
  }
  EXPECT_TRUE(nameBeside);
  EXPECT_TRUE(skill);

  // On page 2 no row is red, and the chosen role is still named beside.
  w.MouseDown(0, 650, 390);
  drawn = Drawn(w);
  // The choice is still role 5, which belongs to page 1, so no row in the list column may take the
  // colour of the chosen one.
  for (const auto& d : drawn) {
    if (d.X == w.Left + 80) {
      EXPECT_NE(d.TextColor, 0xF800) << d.Text;
    }
  }
  EXPECT_NE(Find(drawn, "2/4"), nullptr);
  EXPECT_NE(Find(drawn, "role10"), nullptr);
  EXPECT_NE(Find(drawn, "role18"), nullptr);
}

TEST_F(TournamentCases, RoleFigureStepsEveryHundredFiftyMilliseconds) {
  ASSERT_TRUE(Answer169(B(21) + I(kOwnId) + B(0) + I(7002) + B(0)));
  Tdov_SelectNpcRole& w = *RoleChoiceWindow;
  // The choice, the frame and the tick are set directly, so the test does not depend on how
  // presses start the figure.
  w.Chosen = 7;
  Surface screen(800, 600);
  w.FigureFrame = 5;
  w.FigureTick = FrameNow;
  // At exactly 150 ms the frame stays, and one more millisecond moves it on. That step also
  // restarts the count, so the next needs another 151 ms. Frame 6 is the last and is followed by
  // 0.
  FrameNow += 150;
  w.Paint(screen);
  EXPECT_EQ(w.FigureFrame, 5);
  FrameNow += 1;
  w.Paint(screen);
  EXPECT_EQ(w.FigureFrame, 6);
  FrameNow += 151;
  w.Paint(screen);
  EXPECT_EQ(w.FigureFrame, 0);
}

TEST_F(TournamentCases, TakenRolesCountTheFirstFiveTeamMatesOnTheMap) {
  AddPlayer(7002, "on", true);
  AddPlayer(7003, "off", false);
  AddPlayer(7006, "sixth", true);
  // Just one of the entries counts. The own character is left out, 7003 is not on the map, and the
  // two records with id 0 push 7006 to the sixth place, past the five that are looked at. That
  // leaves 7002 with role 2.
  std::string records = I(kOwnId) + B(1) + I(7002) + B(2) + I(7003) + B(3) + I(0) + B(0) + I(0) + B(0) +
                        I(7006) + B(6);
  ASSERT_TRUE(Answer169(B(21) + records));
  Tdov_SelectNpcRole& w = *RoleChoiceWindow;
  // Called directly so that the list is current before it is read, without waiting for a paint.
  w.RebuildTakenRoles();
  EXPECT_EQ(w.TakenRoles, Lines{"2"});
  // The member's name is drawn at x 250 on the row of his role.
  const auto drawn = Drawn(w);
  bool named = false;
  for (const auto& d : drawn) {
    if (d.Text == "on" && d.X == 250) named = true;
  }
  EXPECT_TRUE(named);
}

}  // namespace tournament_cases
