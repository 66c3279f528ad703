// The tournament windows: the lines their answers become, the questions
// their items send, the prize choice and the NPC-team role choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "features/orgs/gk_joinraceform.h"
#include "features/orgs/race_windows.h"
#include "platform/errors.h"
#include "platform/surface.h"
#include "ui/item_info_hook.h"
#include "ui/widget_text.h"
#include "res/const_texts.h"
#include "text/gbbig5_convert.h"
#include "ui/gk_textinputform.h"
#include "windows/chat_fixture.h"

namespace race_windows_test {

// The count constructor keeps a zero byte, so B(0) is a string of length one and not an empty one.
std::string B(int v) { return std::string(1, static_cast<char>(v)); }
std::string W(uint16_t v) { return B(v & 0xFF) + B(v >> 8); }
std::string I(uint32_t v) { return W(v & 0xFFFF) + W(v >> 16); }
std::string N(const std::string& name) { return B(static_cast<int>(name.size())) + name; }
std::string T(double t) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &t, 8);
  return s;
}
std::string Contest(int sub, const std::string& data) { return B(0x9B) + B(sub) + data; }

using Lines = std::vector<std::string>;

// The prompt belongs to the fixture and is published through SharedTextPrompt. A test presses an
// item and then plays the player's answer by calling the callback the window left in the prompt.
class RaceWindowsTest : public ChatWorld {
 protected:
  RaceWindowsTest() { SharedTextPrompt = &prompt; }
  ~RaceWindowsTest() override {
    // Windows are closed and the deferred work is applied while the prompt and the handler still
    // exist; members and base are destroyed after this body.
    CloseRaceWindows();
    handler.ApplyDeferred();
    SharedTextPrompt = nullptr;
  }
  // Answers the open text prompt.
  void AnswerText(bool ok, const std::string& text) {
    ASSERT_TRUE(prompt.TextCallback);
    prompt.TextCallback(nullptr, ok, text);
  }
  void AnswerNumber(bool ok, int32_t n) {
    ASSERT_TRUE(prompt.NumberCallback);
    prompt.NumberCallback(nullptr, ok, n);
  }
  // A press on query item i of the window.
  static void PressItem(RaceQueryForm& w, int32_t i) {
    // Items are 20 pixels high: item 3 is pressed 62 pixels below ItemsTop, two pixels inside its
    // row. An x offset of 61 hits the items, while 59 misses them, as a test below shows.
    w.MouseDown(0, w.Left + 61, w.Top + w.ItemsTop + 20 * i + 2);
  }
  // Feeds a payload to the stage as message 169. A RangeError becomes false, so the caller's
  // ASSERT_TRUE reports it at the failing answer; other exceptions pass through.
  bool Answer169(const std::string& payload) {
    try {
      stage->DispatchMessage(169, payload);
    } catch (const RangeError&) {
      return false;
    }
    return true;
  }
  Tgk_TextInputForm prompt;
};

TEST_F(RaceWindowsTest, AnswersBecomeLines) {
  const double when = 46000.5;
  const std::string at = "  " + DateTimeToText(when);
  // These windows are not handed to the handler here, so the test deletes them itself after the
  // last case has read their Lines.
  auto* wugon = new Tgk_WugonRaceForm();
  auto* faction = new Tgk_FactionRaceForm();
  auto* npc = new Tdov_NpcRaceForm();
  struct Case {
    const char* what;
    std::function<void()> show;
    const Lines* lines;
    Lines expected;
  };
  // The windows are reused over the cases, so an expected list also shows that the lines of the
  // earlier answer were replaced. The two result forms differ on the same data: the bytes 3, 1, 2,
  // 0 give the wugon window two rounds, 3 to 1 and 2 to 0, while the faction window adds them up,
  // 3 + 2 = 5 and 1 + 0 = 1.
  const Case cases[] = {
      {"two times, the second 0", [&] { wugon->ShowOwnSchedule(N("甲") + T(when) + T(0)); }, &wugon->Lines,
       {"个人预定赛程", "对手 甲", "预计比赛时间", at, "已无赛程"}},
      {"the faction counts a negative time as none", [&] { faction->ShowOwnSchedule(N("甲") + T(-1)); },
       &faction->Lines, {"个人预定赛程", "对手 甲", "比赛正在进行或已无赛程"}},
      {"a player's next match", [&] { wugon->ShowPlayerSchedule(N("乙") + T(when) + "丙"); }, &wugon->Lines,
       {"玩家赛程", "选手 乙", "对手 丙", "预计比赛时间", at}},
      {"a player without a match", [&] { faction->ShowPlayerSchedule(N("乙") + T(0)); }, &faction->Lines,
       {"玩家赛程", "选手 乙", "比赛正在进行或已无赛程"}},
      {"both rounds", [&] { wugon->ShowResults(N("乙") + B(3) + B(1) + B(2) + B(0)); }, &wugon->Lines,
       {"比赛成绩", "选手 乙", "初赛", "  3 胜 1 负", "决赛", "  2 胜 0 负"}},
      {"three bytes: the first round only", [&] { wugon->ShowResults(N("乙") + B(3) + B(1) + B(2)); },
       &wugon->Lines, {"比赛成绩", "选手 乙", "初赛", "  3 胜 1 负"}},
      {"the faction sums both rounds", [&] { faction->ShowResults(N("乙") + B(3) + B(1) + B(2) + B(0)); },
       &faction->Lines, {"比赛成绩", "选手 乙", "  5 胜 1 负"}},
      {"one faction round", [&] { faction->ShowResults(N("乙") + B(4) + B(2)); }, &faction->Lines,
       {"比赛成绩", "选手 乙", "  4 胜 2 负"}},
      {"top eight", [&] { wugon->ShowTopEight(N("甲") + N("乙")); }, &wugon->Lines, {"前八强名单", "  甲", "  乙"}},
      {"a name longer than the data ends the lines", [&] { wugon->ShowTopEight(N("甲") + B(9) + "x"); },
       &wugon->Lines, {"前八强名单", "  甲"}},
      {"a team's schedule and members", [&] { npc->ShowOwnSchedule(N("龙") + T(0) + N("甲")); }, &npc->Lines,
       {"个人预定赛程", "比赛队伍龙", "已无赛程", "队员: 甲"}},
      {"another team's schedule", [&] { npc->ShowOtherSchedule(N("龙") + T(when)); }, &npc->Lines,
       {"其他玩家赛程", "比赛队伍龙", "预计比赛时间", at, " "}},
      {"a team's members", [&] { npc->ShowMembers(N("甲") + N("乙")); }, &npc->Lines,
       {"团队的成员", "队员: 甲", "队员: 乙"}},
  };
  for (const Case& c : cases) {
    c.show();
    EXPECT_EQ(*c.lines, c.expected) << c.what;
  }
  delete wugon;
  delete faction;
  delete npc;
  // A line of 30 bytes moves the next one down by two lines.
  EXPECT_EQ(RaceQueryForm::LineAdvance(std::string(30, 'a')), 36);
  EXPECT_EQ(RaceQueryForm::LineAdvance(std::string(26, 'a')), 18);
}

TEST_F(RaceWindowsTest, HistoriesAndTheirNotices) {
  // The same ten names go into several answers below. How many are shown depends on the window and
  // the faction id: seven for faction 23, one for faction 10, ten in the martial-arts window,
  // after two heading lines.
  std::string ten;
  for (int i = 1; i <= 10; ++i) ten += N("n" + std::to_string(i));
  ASSERT_TRUE(Answer169(B(9) + W(23) + W(6) + W(2) + ten));
  ASSERT_NE(FactionHistoryWindow, nullptr);
  // This reference stays valid over the next faction answer because the same window is refilled;
  // it must not be read after CloseRaceWindows.
  const Lines& lines = FactionHistoryWindow->Lines;
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "比赛已举办 6 届");
  EXPECT_EQ(lines[1], " 第 2 届 比赛成绩");
  EXPECT_EQ(lines[8], "   7 n7");
  EXPECT_TRUE(FactionHistoryWindow->Visible);
  ASSERT_TRUE(Answer169(B(9) + W(10) + W(6) + W(2) + ten));
  EXPECT_EQ(lines.size(), 3u);
  ASSERT_TRUE(Answer169(B(6) + W(6) + W(2) + ten));
  EXPECT_EQ(WugonHistoryWindow->Lines.size(), 12u);

  // An edition not yet held and no edition at all are notices only.
  CloseRaceWindows();
  // The words are the editions held and the one asked, after the faction id where there is one:
  // edition 5 with 4 held, then edition 1 with none held.
  ASSERT_TRUE(Answer169(B(6) + W(4) + W(5) + ten));
  ASSERT_TRUE(Answer169(B(9) + W(10) + W(0) + W(1)));
  EXPECT_EQ(Notices(), (Lines{"欲查询届数尚未举办", "目前未办比赛或报名结束"}));
  EXPECT_EQ(WugonHistoryWindow, nullptr);
  EXPECT_EQ(FactionHistoryWindow, nullptr);
}

TEST_F(RaceWindowsTest, QueryItemsSendTheirQuestions) {
  // The 2 is the tournament kind, and it comes back as the first data byte of this window's
  // requests.
  OpenWugonRace(2);
  Tgk_WugonRaceForm& wugon = *WugonRaceWindow;
  EXPECT_TRUE(wugon.Visible);
  PressItem(wugon, 0);
  PressItem(wugon, 3);
  // Item position and question code differ: items 0, 1, 2 and 3 send codes 1, 2, 4 and 3. Reading
  // Sent() also empties it, so the later lists hold new requests alone.
  EXPECT_EQ(Sent(), (Lines{Contest(3, B(2) + B(1)), Contest(3, B(2) + B(3))}));
  PressItem(wugon, 1);
  AnswerText(true, "bob");
  PressItem(wugon, 2);
  AnswerText(true, "amy");
  EXPECT_EQ(Sent(), (Lines{Contest(3, B(2) + B(2) + "bob"), Contest(3, B(2) + B(4) + "amy")}));
  // Cancelled or empty prompts and presses beside the items send nothing.
  PressItem(wugon, 1);
  AnswerText(true, "");
  PressItem(wugon, 2);
  AnswerText(false, "amy");
  // An offset of 59 falls left of the items. The next press, at 80 + 20 * 4 + 2 = 162, lies in a
  // fifth row where the window has four items.
  wugon.MouseDown(0, wugon.Left + 59, wugon.Top + 82);
  wugon.MouseDown(0, wugon.Left + 61, wugon.Top + 80 + 20 * 4 + 2);
  EXPECT_TRUE(Sent().empty());

  // The faction's own schedule only for its own members.
  OpenRaceWindow("Tgk_FactionRaceForm", 0x0112);
  Tgk_FactionRaceForm& faction = *FactionRaceWindow;
  role.SetFactionId(0x0111);
  PressItem(faction, 0);
  EXPECT_EQ(Notices(), Lines{"门派不符合"});
  role.SetFactionId(0x0112);
  PressItem(faction, 0);
  PressItem(faction, 2);
  AnswerText(true, "bob");
  EXPECT_EQ(Sent(), (Lines{Contest(7, W(0x0112) + B(1)), Contest(7, W(0x0112) + B(3) + "bob")}));

  // Histories ask an edition above 0; the martial-arts one adds the kind
  // last picked in the tournament list.
  OpenRaceWindow("Tgk_FactionHistoryForm");
  FactionHistoryWindow->FactionId = 23;
  PressItem(*FactionHistoryWindow, 0);
  AnswerNumber(true, 0);
  PressItem(*FactionHistoryWindow, 0);
  AnswerNumber(true, 3);
  role.HeroBoard = 2;
  OpenRaceWindow("Tgk_WugonHistoryForm");
  PressItem(*WugonHistoryWindow, 0);
  // 260 does not fit one byte, so it shows the edition going out as a word, 0x04 then 0x01, before
  // the kind 2.
  AnswerNumber(true, 260);
  EXPECT_EQ(Sent(), (Lines{Contest(8, W(23) + W(3)), Contest(4, W(260) + B(2))}));

  // The NPC-team window: own team at once, another by name.
  OpenRaceWindow("Tdov_NpcRaceForm");
  EXPECT_EQ(handler.ModalForm, NpcRaceWindow);
  PressItem(*NpcRaceWindow, 0);
  PressItem(*NpcRaceWindow, 1);
  AnswerText(true, "龙");
  EXPECT_EQ(Sent(), (Lines{Contest(13, B(5)), Contest(13, B(6) + "龙")}));
}

TEST_F(RaceWindowsTest, FactionAnswersReachOnlyTheirWindow) {
  ASSERT_TRUE(Answer169(B(8) + W(12) + B(3) + N("乙") + B(1) + B(1)));
  EXPECT_EQ(FactionRaceWindow, nullptr);
  OpenRaceWindow("Tgk_FactionRaceForm", 12);
  ASSERT_TRUE(Answer169(B(8) + W(13) + B(3) + N("乙") + B(1) + B(1)));
  EXPECT_TRUE(FactionRaceWindow->Lines.empty());
  ASSERT_TRUE(Answer169(B(8) + W(12) + B(3) + N("乙") + B(1) + B(1)));
  EXPECT_EQ(FactionRaceWindow->Lines.back(), "  1 胜 1 负");
}

TEST_F(RaceWindowsTest, PrizesFillSwapAndSend) {
  Tgk_PrizeForm& prize = *OpenPrizeWindow();
  const auto places = [&prize] {
    std::vector<int> out;
    for (auto* img : prize.PlaceImages) out.push_back(img->Item());
    return out;
  };
  // CandidateImages runs down the columns, three images each, so row r is found at 3 * c + r; row
  // 1 has the indexes 1, 4, 7, 10, 13 and 16.
  const auto row = [&prize](int r) {
    std::vector<int> out;
    for (int c = 0; c < 6; ++c) out.push_back(prize.CandidateImages[static_cast<size_t>(3 * c + r)]->Item());
    return out;
  };
  // With no ids chosen, the places are filled from the grade itself. Three places and two rows of
  // six take all its items, so the third row stays empty.
  prize.FillPrizes(2, {});
  EXPECT_EQ(places(), (std::vector<int>{12170, 11173, 12172}));
  EXPECT_EQ(row(0), (std::vector<int>{14090, 15114, 12174, 11175, 12176, 27172}));
  EXPECT_EQ(row(1), (std::vector<int>{18111, 13100, 11195, 11196, 18134, 18135}));
  EXPECT_EQ(row(2), (std::vector<int>(6, 0)));

  // Chosen ids go to the places in order; ids not in the grade are ignored.
  prize.ClearImages();
  // 40001 leaves no gap: 12020 moves up to the second place. The third stays empty, as a partial
  // choice is not topped up from the grade.
  prize.FillPrizes(1, {18137, 40001, 12020});
  EXPECT_EQ(places(), (std::vector<int>{18137, 12020, 0}));
  EXPECT_TRUE(prize.PlaceImages[2]->Empty);
  EXPECT_EQ(row(0), (std::vector<int>{11025, 12021, 14013, 15016, 12044, 11024}));
  EXPECT_EQ(row(2)[0], 18136);
  prize.SendChoice();
  EXPECT_EQ(Notices(), Lines{"请设定前三顺位奖品"});
  EXPECT_TRUE(Sent().empty());

  // A drop exchanges item and lock; then the choice goes out.
  prize.SwapImages(prize.CandidateImages[0], prize.PlaceImages[2]);
  EXPECT_EQ(places()[2], 11025);
  EXPECT_TRUE(prize.CandidateImages[0]->Empty);
  prize.SwapImages(prize.CandidateImages[0], &prize);  // not an icon
  prize.Visible = 1;
  prize.SendChoice();
  EXPECT_EQ(Sent(), Lines{Contest(6, W(18137) + W(12020) + W(11025))});

  // More than three ids of the table fill three places; grade 4 nothing.
  prize.ClearImages();
  // The fourth id, 14089, is not lost: it stays among the candidates at the head of the first row.
  prize.FillPrizes(3, {12169, 11172, 12171, 14089});
  EXPECT_EQ(places(), (std::vector<int>{12169, 11172, 12171}));
  EXPECT_EQ(row(0)[0], 14089);
  prize.ClearImages();
  prize.FillPrizes(4, {});
  EXPECT_EQ(places(), (std::vector<int>{0, 0, 0}));
}

TEST_F(RaceWindowsTest, PrizeIconOpensItsInformationAfterRest) {
  Tgk_PrizeForm& prize = *OpenPrizeWindow();
  prize.FillPrizes(2, {});
  int shown = 0;
  // The hook is global and captures a local by reference, so it is reset before the test ends.
  ShowItemInfoHook = [&shown](int32_t item, int32_t, int32_t, int32_t, int32_t) { shown = item; };
  Surface screen(800, 600);
  Tgk_PrizeImage& icon = *prize.PlaceImages[0];
  icon.MouseEnter(0, 0);
  // The rest time must be exceeded: at exactly 400 ticks nothing opens, at 401 the information
  // does.
  FrameNow += 400;
  icon.Paint(screen);
  EXPECT_EQ(shown, 0);
  FrameNow += 1;
  icon.Paint(screen);
  EXPECT_EQ(shown, 12170);
  EXPECT_FALSE(icon.Hovered);
  ShowItemInfoHook = nullptr;
}

TEST_F(RaceWindowsTest, TheSignUpWindowIsModalUntilDismissed) {
  Tgk_JoinRaceForm join;
  handler.AddForm(&join);
  join.ShowAccount("racer1    ", "pw12      ");
  EXPECT_EQ(handler.ModalForm, &join);
  join.CloseClick();
  EXPECT_EQ(handler.ModalForm, nullptr);
  EXPECT_FALSE(join.Visible);
  EXPECT_TRUE(join.Account.empty());
  EXPECT_TRUE(join.Password.empty());
  // The form lives on the stack, so the handler must forget it before it goes out of scope.
  handler.RemoveForm(&join);
}

class RoleChoiceTest : public RaceWindowsTest {
 protected:
  RoleChoiceTest() {
    // The names are a global table. It is copied first and put back by the destructor, so the
    // invented names "role1" to "role36" do not reach other tests.
    saved = HeroTableNames;
    for (size_t i = 0; i < 36; ++i) HeroTableNames[i] = "role" + std::to_string(i + 1);
  }
  ~RoleChoiceTest() override { HeroTableNames = saved; }
  // A press on the row of the role on the page shown.
  void PressRole(int32_t role) {
    Tdov_SelectNpcRole& w = *RoleChoiceWindow;
    // Nine roles make a page and rows count from 1: role 35 on page 4 is row 35 - 27 = 8. The
    // caller must have set the page that holds the role.
    const int32_t row = role - 9 * (w.Page - 1);
    w.MouseDown(0, w.Left + 82, w.Top + 80 + 25 * row + 4);
  }
  void PressArrow(bool down) { RoleChoiceWindow->MouseDown(0, 650, down ? 390 : 150); }
  TextTable<36> saved;
};

TEST_F(RoleChoiceTest, SoloRefusesTheLastRolesAndTeamsSendTheirChoice) {
  // The second record has id 0, meaning no team mate, which makes the window a solo one.
  ASSERT_TRUE(Answer169(B(21) + I(kOwnId) + B(0) + I(0) + B(0)));
  ASSERT_NE(RoleChoiceWindow, nullptr);
  EXPECT_TRUE(RoleChoiceWindow->Solo);
  EXPECT_EQ(handler.ModalForm, RoleChoiceWindow);
  RoleChoiceWindow->Page = 4;
  PressRole(35);
  // The refused role stays marked as Chosen although no request goes out; the next check of Sent()
  // finds role 33 alone.
  EXPECT_EQ(RoleChoiceWindow->Chosen, 35);
  EXPECT_EQ(Notices(), Lines{"个人赛不能使用此角色"});
  PressRole(33);
  EXPECT_EQ(Sent(), Lines{Contest(15, B(33))});
  // Presses beside the rows and on the arrows send the choice again.
  RoleChoiceWindow->MouseDown(0, RoleChoiceWindow->Left + 10, RoleChoiceWindow->Top + 10);
  PressArrow(true);
  EXPECT_EQ(Sent(), (Lines{Contest(15, B(33)), Contest(15, B(33))}));

  // A team: a role a team mate on the map holds is still sent, with a notice.
  CloseRaceWindows();
  AddPlayer(7001, "伙伴", true);
  ASSERT_TRUE(Answer169(B(21) + I(kOwnId) + B(0) + I(7001) + B(5)));
  EXPECT_FALSE(RoleChoiceWindow->Solo);
  RoleChoiceWindow->RebuildTakenRoles();
  EXPECT_EQ(RoleChoiceWindow->TakenRoles, Lines{"5"});
  PressRole(5);
  EXPECT_EQ(Sent(), Lines{Contest(15, B(5))});
  EXPECT_EQ(Notices(), Lines{"此角色已有人使用"});
  RoleChoiceWindow->Page = 4;
  PressRole(35);
  EXPECT_EQ(Sent(), Lines{Contest(15, B(35))});
}

TEST_F(RoleChoiceTest, PagesWrapAndTheCountdownLeaves) {
  ASSERT_TRUE(Answer169(B(21) + I(kOwnId) + B(0)));
  Tdov_SelectNpcRole& w = *RoleChoiceWindow;
  const struct {
    bool down;
    int32_t from, to;
  } turns[] = {{true, 1, 2}, {true, 4, 1}, {false, 1, 4}, {false, 3, 2}};
  for (const auto& t : turns) {
    w.Page = t.from;
    PressArrow(t.down);
    EXPECT_EQ(w.Page, t.to) << t.from;
  }
  EXPECT_EQ(Sent(), Lines(4, Contest(15, B(0)))) << "every press reports the choice, none yet";
  std::vector<std::string> drawn;
  WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d.Text); };
  Surface screen(800, 600);
  w.Page = 4;
  w.Paint(screen);
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "role28"), drawn.end());
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "role36"), drawn.end());
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "剩余: 45秒"), drawn.end());
  drawn.clear();
  // The countdown reads 45 at the opening and 00 after 45000 ticks, yet the window does not leave
  // at that moment: Render sends nothing at 45000 and gives up at 46000.
  FrameNow = w.OpenTick + 45000;
  w.Paint(screen);
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "剩余: 00秒"), drawn.end());
  WidgetTextObserver = nullptr;
  w.Render(handler);
  EXPECT_TRUE(Sent().empty());
  FrameNow = w.OpenTick + 46000;
  w.Render(handler);
  // The global pointer is cleared at once while the window itself goes with the deferred work, so
  // w must not be used from here on.
  EXPECT_EQ(RoleChoiceWindow, nullptr);
  EXPECT_EQ(Sent(), Lines{Contest(19, "")});
  handler.ApplyDeferred();
}

}  // namespace race_windows_test
