// The event windows through their public operations: the event list
// pop-up's rows, presses and countdown, the famous-clan match list and
// lobby drawing, the spoils windows' tables and prices, the role-battle
// chooser's table and texts, and the cross-server lobby rows and list mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/events/dov_pop5.h"
#include "features/events/dov_pxq.h"
#include "features/events/event_popups.h"
#include "features/events/event_windows.h"
#include "features/events/famous_spoils.h"
#include "features/events/pxq_tables.h"
#include "features/orgs/race_windows.h"
#include "net/key_schedule.h"
#include "platform/surface.h"
#include "res/famous_cast_table.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_text.h"
#include "windows/chat_fixture.h"

namespace {

// Takes the bytes as ints and narrows them one by one, so values above 127 such as 0x9B need no
// cast at the call. Growing by push_back keeps embedded zeros, which a C string literal would lose
// at the first zero.
std::string Bytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}
// Writes the lowest n bytes of v, lowest byte first: Le(300, 2) gives 0x2C 0x01. n must not exceed
// 4, because the shift would then reach the width of the 32-bit value.
std::string Le(uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  return s;
}

// Builds one ranking record as raw bytes: a 4-byte 1, two zero bytes, the server in 16 bytes, the
// rank, the name in 17 bytes, then wins and losses. The rank stands between the two texts although
// it is the last parameter. A text starts with its length byte, so a server may hold 15 bytes and
// a name 16; longer ones would be cut while the length byte still counts them.
std::string RankRec(const std::string& server, const std::string& name, int32_t wins, int32_t losses, int32_t rank) {
  std::string r = Le(1, 4) + Bytes({0, 0});
  std::string sv = Bytes({static_cast<int>(server.size())}) + server;
  sv.resize(16, '\0');
  std::string n = Bytes({static_cast<int>(name.size())}) + name;
  n.resize(17, '\0');
  r += sv + Le(static_cast<uint32_t>(rank), 4) + n + Le(static_cast<uint32_t>(wins), 4) +
       Le(static_cast<uint32_t>(losses), 4);
  // The fields above take 6 + 16 + 4 + 17 + 4 + 4 = 51 bytes. The rest is zero-filled up to the
  // record size, so that several records can be joined end to end.
  r.resize(PXQRankRecord::Size, '\0');
  return r;
}

// The fixture for these windows. The constructor fills the global cast table and points global
// pointers at members of the fixture; the destructor closes the windows and takes those pointers
// back, so that one test leaves nothing behind for the next.
class EventWindowCases : public ChatWorld {
 protected:
  EventWindowCases() {
    // Made-up names that the expectations below rely on, such as "GroupA VS GroupB" in the
    // role-battle chooser.
    FamousCastTexts t;
    for (size_t i = 0; i < t.Famous.size(); ++i) t.Famous[i] = {"F" + std::to_string(i + 1), "skill"};
    for (size_t i = 0; i < t.Roles.size(); ++i) t.Roles[i] = {"Role" + std::to_string(i + 1), "art"};
    t.Groups = {"GroupA", "GroupB"};
    t.ContestTitle = "Contest";
    SetFamousCast(t);
    SharedTextPrompt = &prompt;
    handler.Target = &target;
    // The key schedule's outputs are global, so they are kept here and put back by the destructor.
    // The fixed seed below gives the tests in this fixture the same key state.
    savedKey = KeyScheduleOutputs;
    const uint8_t seed[4] = {11, 22, 33, 44};
    KeySchedule(seed);
  }
  ~EventWindowCases() override {
    // The observer set by Drawn captures a local vector by reference, so it must not outlive that
    // call.
    WidgetTextObserver = nullptr;
    handler.Target = nullptr;
    // Windows are closed while the fixture's members still exist. The prompt and the surface are
    // destroyed before the base class's destructor runs, so the global pointers to them have to be
    // cleared in this body.
    Tdov_Pop_5::ClosePopup();
    handler.ApplyDeferred();
    // The tournament board is opened by a press in one of the tests and belongs to no test
    // variable. It leaves the handler before it is deleted, so the handler never holds a dangling
    // pointer, and the global is nulled for the next test.
    if (WugonRaceWindow != nullptr) {
      handler.RemoveForm(WugonRaceWindow);
      delete WugonRaceWindow;
      WugonRaceWindow = nullptr;
    }
    CloseEventWindows();
    if (PXQLobby != nullptr) PXQLobby->Close();
    if (PXQRankWindow != nullptr) PXQRankWindow->Close();
    handler.ApplyDeferred();
    SharedTextPrompt = nullptr;
    ForgetFamousCast();
    KeyScheduleOutputs = savedKey;
  }
  // Feeds a payload in as message type 50, the way a received message would arrive. The first
  // payload byte picks the event: 31 brings the match list and 33 the lobby in the tests below.
  void Event(const std::string& payload) { stage->DispatchMessage(50, payload); }
  // The texts one Render draws with the mouse at (mx, my).
  template <class W>
  std::vector<WidgetTextDraw> Drawn(W& w, int32_t mx, int32_t my) {
    std::vector<WidgetTextDraw> drawn;
    // The observer writes into the local vector by reference, so it has to be removed before this
    // function returns. Mouse position goes in before Render, since the windows choose their lit
    // rows and hover texts while drawing.
    WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d); };
    handler.MouseX = mx;
    handler.MouseY = my;
    w.Render(handler);
    WidgetTextObserver = nullptr;
    return drawn;
  }
  // Returns the first draw whose text matches exactly, blanks included, or null. The pointer goes
  // into the vector passed in, so it is valid only while that vector lives and is not assigned
  // anew.
  static const WidgetTextDraw* Find(const std::vector<WidgetTextDraw>& d, const std::string& text) {
    auto it = std::find_if(d.begin(), d.end(), [&](const WidgetTextDraw& x) { return x.Text == text; });
    return it == d.end() ? nullptr : &*it;
  }
  // Closing leaves work for ApplyDeferred. Running it here lets a loop open the next pop-up with
  // nothing pending from the one before.
  void ClosePop() {
    Tdov_Pop_5::ClosePopup();
    handler.ApplyDeferred();
  }
  // SharedTextPrompt points here, which lets a test read the question that a window asked without
  // a real prompt on screen.
  Tgk_TextInputForm prompt;
  Surface target{800, 600};
  // Declared through decltype so that the copy keeps the exact type of the global it saves.
  decltype(KeyScheduleOutputs) savedKey;
};

// ---- the event list pop-up ----

TEST_F(EventWindowCases, PopupRowsFollowTheModeAndTheCount) {
  // The count cuts the mode's list from its end: mode 0 with 2 rows drops the third title. Modes
  // 12 and 13 both show two rows but differ in the second, so a row number means something only
  // together with its mode. A count of 0 gives no rows in the modes tried.
  const struct {
    int count, mode;
    std::vector<std::string> rows;
  } cases[] = {
      {3, 0, {"查询英雄榜《盟主》", "查询英雄榜《霸主》", "查询英雄榜《少主》"}},
      {3, 1, {"查询英雄榜《盟主》", "查询英雄榜《霸主》", "查询英雄榜《少主》"}},
      {3, 2, {"兑换《武林盟主》奖项", "兑换《武林霸主》奖项", "兑换《武林少主》奖项"}},
      {2, 7, {"1. 继续任务", "2. 结束任务"}},
      {3, 11, {"A.直接进入总坛", "B.使用攻城车", "C.使用强弩车"}},
      {2, 12, {"A.直接进入总坛", "B.使用攻城车"}},
      {2, 13, {"A.直接进入总坛", "B.使用强弩车"}},
      {2, 251, {"1. 确定兑换？", "2. 取消"}},
      {5,
       255,
       {"查询《武林风云榜》", "查询《个人战绩》", "查询《比武大会》下一场对手", "查询《比武大会》前八强",
        "查询《比武大会》历届排行"}},
      {2, 0, {"查询英雄榜《盟主》", "查询英雄榜《霸主》"}},
      {0, 0, {}},
      {0, 16, {}},
      {0, 100, {}},
  };
  for (const auto& c : cases) {
    Tdov_Pop_5* pop = OpenEventListPopup(c.count, c.mode);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->RowTexts(), c.rows) << c.mode << "/" << c.count;
    // The pop-up must also become the modal form, not merely be created.
    EXPECT_EQ(handler.ModalForm, pop) << c.mode;
    ClosePop();
  }
}

TEST_F(EventWindowCases, PopupPressAreaEndsWhereTheRowTextEnds) {
  Tdov_Pop_5* pop = OpenEventListPopup(3, 0);
  // "查询英雄榜《盟主》" is 18 bytes: the area runs to left + 12 x 18.
  const int32_t end = pop->Left + 12 * 18;
  // Rows lie 25 apart, so with rows starting at 42, row 2 starts at 67 and row 3 at 92. Both the
  // right edge at 216 and the bottom edge at 61 still belong to row 1. Hovering starts lower than
  // pressing: 43 counts for a press but not yet for the hover, while 45 counts for both.
  const struct {
    int32_t dx, dy;
    bool hover;
    int32_t row;
  } cases[] = {
      {18, 42, false, 1}, {18, 41, false, 0}, {end - pop->Left, 61, false, 1}, {end - pop->Left + 1, 50, false, 0},
      {17, 50, false, 0}, {18, 67, false, 2}, {18, 92, false, 3},              {18, 43, true, 0},
      {18, 45, true, 1},  {18, 61, true, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pop->RowAt(pop->Left + c.dx, pop->Top + c.dy, c.hover), c.row) << c.dx << "," << c.dy << " " << c.hover;
  }
  ClosePop();

  // No rows: a press does nothing.
  pop = OpenEventListPopup(0, 0);
  // The same point hits row 1 when the pop-up has rows. Here it must neither send a request nor
  // close the window.
  pop->MouseDown(0, pop->Left + 20, pop->Top + 50);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(EventListPopup, pop);
}

TEST_F(EventWindowCases, PopupPressesQueueTheirRequestsAndClose) {
  // What a press sends depends on mode and row together. Mode 251 is the exception in closing: its
  // first row sends and stays open, its second closes without sending. In modes 9 and 29 the last
  // byte is the task, 4 and 10. Row 5 of mode 255 ends in a 2-byte tournament number, here 0.
  const struct {
    int count, mode, row;
    std::string sent;
    bool stays;
  } cases[] = {
      {3, 0, 1, Bytes({0x9B, 0x04, 0x00, 0x00, 0x01}), false},
      {3, 0, 3, Bytes({0x9B, 0x04, 0x00, 0x00, 0x03}), false},
      {3, 2, 3, Bytes({0x9B, 0x05, 0x03}), false},
      {3, 2, 1, Bytes({0x9B, 0x05, 0x01}), false},
      {5, 255, 1, Bytes({0x31, 0x2B, 0x64}), false},
      {5, 255, 2, Bytes({0x31, 0x2B, 0x00}), false},
      {5, 255, 3, Bytes({0x31, 0x5A, 0x01}), false},
      {5, 255, 4, Bytes({0x31, 0x5A, 0x02}), false},
      {5, 255, 5, Bytes({0x31, 0x5A, 0x03, 0x00, 0x00}), false},
      {2, 251, 1, Bytes({0x31, 0x43}), true},
      {2, 251, 2, "", false},
      {2, 9, 2, Bytes({0x9B, 0x1C, 0x02, 0x04}), false},
      {2, 29, 2, Bytes({0x9B, 0x1C, 0x02, 0x0A}), false},
  };
  for (const auto& c : cases) {
    Tdov_Pop_5* pop = OpenEventListPopup(c.count, c.mode);
    // 25 per row from y 50 lands inside the wanted row: row 3 gives 100, past its first line at
    // 92.
    pop->MouseDown(0, pop->Left + 20, pop->Top + 50 + 25 * (c.row - 1));
    // An empty text stands for no request at all, not for one request without bytes.
    const std::vector<std::string> want = c.sent.empty() ? std::vector<std::string>{} : std::vector{c.sent};
    // Sent() hands over what was sent since the previous call, which is why each case sees just
    // its own request.
    EXPECT_EQ(Sent(), want) << c.mode << " row " << c.row;
    EXPECT_EQ(EventListPopup != nullptr, c.stays) << c.mode << " row " << c.row;
    ClosePop();
  }
}

TEST_F(EventWindowCases, PopupTaskContinueSendsTheTaskAndTheFight) {
  // Mode 9 is task 4.
  Tdov_Pop_5* pop = OpenEventListPopup(2, 9);
  // Starts the countdown at the present frame, so the press falls at 0 of the 180 seconds and
  // cannot be overtaken by the timeout.
  pop->StartTick = FrameNow;
  pop->MouseDown(0, pop->Left + 20, pop->Top + 50);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u) << "the continue request, then the fight";
  EXPECT_EQ(sent[0], Bytes({0x9B, 0x1C, 0x01, 0x04}));
  // The fight: type 48, target 0, the bytes 1 1 0 14 0 0, the battle
  // number, a random number, then the two 2-byte values 0 and 0.
  ASSERT_GE(sent[1].size(), 23u);
  EXPECT_EQ(sent[1].substr(0, 11), Bytes({48, 0, 0, 0, 0, 1, 1, 0, 14, 0, 0}));
  // Bytes 11 to 14 are the battle number for mode 9. The check then jumps to 19, because bytes 15
  // to 18 hold the random number and cannot be predicted.
  EXPECT_EQ(sent[1].substr(11, 4), Le(127501, 4));
  EXPECT_EQ(sent[1].substr(19, 4), Le(0, 4));
  EXPECT_EQ(EventListPopup, nullptr);
  handler.ApplyDeferred();

  // Several modes share a task and differ in the battle: modes 19 to 23 are all task 7. Modes 22
  // and 23 share even the battle number, so a battle cannot be turned back into its mode.
  const struct {
    uint8_t mode, task;
    int32_t battle;
  } table[] = {{3, 1, 430200},   {4, 1, 460000},   {5, 2, 645500},   {6, 2, 645600},   {7, 3, 380300},
               {8, 3, 380900},   {9, 4, 127501},   {10, 4, 127502},  {14, 5, 491500},  {15, 5, 491600},
               {17, 6, 211400},  {18, 6, 211600},  {19, 7, 1713400}, {20, 7, 1713200}, {21, 7, 1713700},
               {22, 7, 1713300}, {23, 7, 1713300}, {24, 8, 251301},  {25, 8, 251601},  {26, 9, 1736603},
               {27, 9, 1736808}, {28, 10, 1739900}, {29, 10, 1740100}};
  for (const auto& r : table) {
    uint8_t task = 0;
    int32_t battle = 0;
    ASSERT_TRUE(Tdov_Pop_5::TaskOfMode(r.mode, task, battle)) << int(r.mode);
    EXPECT_EQ(task, r.task) << int(r.mode);
    EXPECT_EQ(battle, r.battle) << int(r.mode);
    EXPECT_TRUE(Tdov_Pop_5::IsTaskMode(r.mode));
  }
  // Values around and between the task modes: 2 and 30 lie just outside the range, while 11, 13
  // and 16 fall into its gaps. Both functions must agree in refusing them.
  for (uint8_t m : {0, 2, 11, 13, 16, 30, 251, 255}) {
    uint8_t task = 0;
    int32_t battle = 0;
    EXPECT_FALSE(Tdov_Pop_5::TaskOfMode(m, task, battle)) << int(m);
    EXPECT_FALSE(Tdov_Pop_5::IsTaskMode(m)) << int(m);
  }
}

TEST_F(EventWindowCases, PopupCountdownTextAndColours) {
  // The seconds left are 180 minus the whole seconds elapsed, so 179999 ms still shows 1 and not
  // 0. The colours change below 60: at 120000 ms the line shows 60 in the first pair, at 121000 ms
  // it shows 59 in the second.
  const struct {
    uint32_t elapsedMs;
    std::string text;
    int32_t fg, bg;
  } cases[] = {
      {0, "剩余思考时间:180秒", 0x001F, 0x07E0},
      {120000, "剩余思考时间:60秒", 0x001F, 0x07E0},
      {121000, "剩余思考时间:59秒", 0xFFFF, 0xF800},
      {179999, "剩余思考时间:1秒", 0xFFFF, 0xF800},
  };
  for (const auto& c : cases) {
    Tdov_Pop_5* pop = OpenEventListPopup(2, 3);
    // The start is moved back rather than the clock forward, so time passes for this window alone.
    pop->StartTick = FrameNow - c.elapsedMs;
    const auto d = Drawn(*pop, 0, 0);
    const WidgetTextDraw* line = Find(d, c.text);
    ASSERT_NE(line, nullptr) << c.text;
    EXPECT_EQ(line->X, pop->Left + 60);
    EXPECT_EQ(line->Y, pop->Top + 20);
    EXPECT_EQ(line->TextColor, c.fg) << c.text;
    EXPECT_EQ(line->BackColor, c.bg) << c.text;
    // The explanation's four lines below the rows.
    const WidgetTextDraw* last = Find(d, "任务失败！");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Y, pop->Top + 73 + 80);
    EXPECT_EQ(last->TextColor, 0xA800);
    EXPECT_NE(Find(d, "请于时间内决定是否 继续"), nullptr);
    EXPECT_TRUE(Sent().empty()) << c.text;
    ClosePop();
  }
  // At 180 seconds the end request goes out once and the window is gone.
  Tdov_Pop_5* pop = OpenEventListPopup(2, 3);
  // No press is involved here: drawing the window is what notices the timeout. Mode 3 is task 1,
  // hence the last byte 1, and the request has the same form as the one sent by pressing the
  // second row.
  pop->StartTick = FrameNow - 180000;
  Drawn(*pop, 0, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({0x9B, 0x1C, 0x02, 0x01})});
  // The global is already null before the deferred work runs, so pop must not be used from here
  // on.
  EXPECT_EQ(EventListPopup, nullptr);
  handler.ApplyDeferred();
}

TEST_F(EventWindowCases, PopupTournamentAnswersTakeTheTallLayout) {
  // These three modes show answers instead of choices and take a larger window placed higher. Mode
  // 0 below is the contrast with the usual size and place.
  for (int mode : {252, 253, 254}) {
    Tdov_Pop_5* pop = OpenEventListPopup(0, mode);
    EXPECT_EQ(pop->Left, 250) << mode;
    EXPECT_EQ(pop->Top, 80) << mode;
    EXPECT_EQ(pop->Width, 300) << mode;
    EXPECT_EQ(pop->Height, 400) << mode;
    ClosePop();
  }
  Tdov_Pop_5* pop = OpenEventListPopup(3, 0);
  EXPECT_EQ(pop->Left, 300);
  EXPECT_EQ(pop->Top, 200);
  EXPECT_EQ(pop->Width, 254);
  EXPECT_EQ(pop->Height, 240);
  ClosePop();

  pop = OpenEventListPopup(0, 252);
  // The answer is written straight into the fields, so the test covers the drawing without the
  // message that would fill them.
  pop->Lines = {"Rival"};
  pop->MatchTimeText = "2027/1/2 , 03:04:05";
  auto d = Drawn(*pop, 0, 0);
  EXPECT_NE(Find(d, "下一场比赛对手与时间"), nullptr);
  const WidgetTextDraw* rival = Find(d, "下次比赛对手: Rival");
  ASSERT_NE(rival, nullptr);
  EXPECT_EQ(rival->Y, pop->Top + 120);
  const WidgetTextDraw* when = Find(d, "2027/1/2 , 03:04:05");
  ASSERT_NE(when, nullptr);
  EXPECT_EQ(when->Y, pop->Top + 150);
  // The answer window has nothing to choose, so a press on its text neither sends nor closes.
  pop->MouseDown(0, pop->Left + 50, pop->Top + 120);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(EventListPopup, pop);
  ClosePop();

  pop = OpenEventListPopup(0, 253);
  // The lines hold bare names; the number in front is added while drawing, counting from 1, so the
  // second name appears as "2. B".
  pop->Lines = {"A", "B"};
  d = Drawn(*pop, 0, 0);
  EXPECT_NE(Find(d, "武林大会前 八 强"), nullptr);
  const WidgetTextDraw* second = Find(d, "2. B");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Y, pop->Top + 140);
  ClosePop();
}

TEST_F(EventWindowCases, PopupHistoryPromptHidesTheWindowUntilAnswered) {
  Tdov_Pop_5* pop = OpenEventListPopup(0, 254);
  pop->Lines = {"line one"};
  auto d = Drawn(*pop, 0, 0);
  EXPECT_NE(Find(d, "请点选查询项目"), nullptr);
  EXPECT_NE(Find(d, "查询历届成绩"), nullptr);
  const WidgetTextDraw* line = Find(d, "line one");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Y, pop->Top + 150);
  // "查询历届成绩" is 12 bytes: the item spans (60, 80) to (60 + 98, 96).
  pop->MouseDown(0, pop->Left + 61, pop->Top + 81);
  EXPECT_FALSE(pop->DrawEnabled);
  EXPECT_EQ(prompt.Prompt, "请输入查询届数");
  EXPECT_TRUE(Drawn(*pop, 0, 0).empty()) << "dormant while the prompt is open";
  // A refused prompt brings the window back without a request, whatever number comes with it.
  pop->OnTournamentNumber(false, 0);
  EXPECT_TRUE(pop->DrawEnabled);
  EXPECT_TRUE(Sent().empty());
  // The largest number two bytes can hold. It must go out as FF FF, with neither a sign nor a cut.
  pop->OnTournamentNumber(true, 65535);
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({0x31, 0x5A, 0x03, 0xFF, 0xFF})});
  // A press beside the item does nothing.
  pop->MouseDown(0, pop->Left + 59, pop->Top + 81);
  // Drawing would be off if the press had opened the prompt, so this shows that it missed.
  EXPECT_TRUE(pop->DrawEnabled);
}

TEST_F(EventWindowCases, PopupScheduleOpensTheTournamentBoard) {
  Tdov_Pop_5* pop = OpenEventListPopup(3, 1);
  // Mode 1 shows the same row texts as mode 0, but its second row opens a local window instead of
  // sending a query. The board stays open past the test and is freed by the fixture's destructor.
  pop->MouseDown(0, pop->Left + 20, pop->Top + 50 + 25);
  EXPECT_NE(WugonRaceWindow, nullptr);
  EXPECT_EQ(EventListPopup, nullptr);
  EXPECT_TRUE(Sent().empty());
  handler.ApplyDeferred();
}

TEST_F(EventWindowCases, PopupSiegeDirectWayIgnoresTheStatusCounters) {
  // A nonzero counter stands for a running status.
  role.StatusCounters[3] = 5;
  // The item ways are refused while a status counter runs; the direct way
  // is not, and the window stays until the battle starts.
  Tdov_Pop_5* pop = OpenEventListPopup(3, 11);
  for (int row : {2, 3}) {
    pop->MouseDown(0, pop->Left + 20, pop->Top + 50 + 25 * (row - 1));
    // Two presses on one window give one notice each, which also shows that the refusal leaves the
    // pop-up open.
    EXPECT_EQ(Notices(), std::vector<std::string>{"状态中无法使用"}) << row;
    EXPECT_TRUE(Sent().empty());
  }
  pop->MouseDown(0, pop->Left + 20, pop->Top + 50);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(EventListPopup, pop);
}

TEST_F(EventWindowCases, PopupSiegeRowsGiveTheirWayOfEntry) {
  // The way follows the item named in the row, not the row's number: the second row gives way 1 in
  // modes 11 and 12, but way 2 in mode 13, where that row is the other item.
  const struct {
    int count, mode, row, way;
  } cases[] = {{3, 11, 1, 0}, {3, 11, 2, 1}, {3, 11, 3, 2}, {2, 12, 1, 0}, {2, 12, 2, 1}, {2, 13, 2, 2}};
  for (const auto& c : cases) {
    Tdov_Pop_5* pop = OpenEventListPopup(c.count, c.mode);
    pop->MouseDown(0, pop->Left + 20, pop->Top + 50 + 25 * (c.row - 1));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u) << c.mode << " row " << c.row << ": the scene entry, then the fight";
    ASSERT_GE(sent[1].size(), 23u);
    EXPECT_EQ(sent[1].substr(0, 11), Bytes({48, 0, 0, 0, 0, 1, 2, 1, 5, 0, 5})) << c.mode << " row " << c.row;
    // The last four bytes are two 2-byte values, 0 and the way. Shifting the way by 16 puts it in
    // the upper half: way 2 gives 00 00 02 00.
    EXPECT_EQ(sent[1].substr(19, 4), Le(static_cast<uint32_t>(c.way) << 16, 4)) << c.mode << " row " << c.row;
    EXPECT_EQ(EventListPopup, pop) << "open until the battle starts";
    ClosePop();
  }
}

// ---- famous-clan match list and lobby ----

TEST_F(EventWindowCases, MatchListShowsCountsStartedMatchesAndTheSelection) {
  // Both openers are made known as players first, since the list draws the opener's name while the
  // message carries just the id.
  AddPlayer(9001, "P9001", true);
  AddPlayer(9002, "P9002", true);
  // After the event byte come records of nine bytes: match number, opener id, three player counts
  // and a started flag. Match 3 has 1 + 1 + 1 = 3 players and waits; match 5 has 2 and has begun,
  // so it shows the started text.
  Event(Bytes({31}) + Bytes({3}) + Le(9001, 4) + Bytes({1, 1, 1, 0}) + Bytes({5}) + Le(9002, 4) +
        Bytes({2, 0, 0, 1}));
  ASSERT_NE(FamousMatchChooser, nullptr);
  Tdov_SelFamousFight_Num& w = *FamousMatchChooser;
  w.OpenMatchList();
  ASSERT_NE(RankPopup, nullptr);
  Tdov_RankPop& list = *RankPopup;
  list.Visible = 1;
  const auto d = Drawn(list, 0, 0);
  EXPECT_NE(Find(d, "《人数：3》P9001"), nullptr);
  EXPECT_NE(Find(d, "《该场次已开战》"), nullptr);
  const WidgetTextDraw* three = Find(d, " 3");
  ASSERT_NE(three, nullptr);
  // Match numbers are padded to two characters, and lines lie 20 apart from 4 below the top, so
  // match 3 is at 4 + 2 x 20.
  EXPECT_EQ(three->Y, list.Top + 4 + 40);
  EXPECT_NE(Find(d, "10"), nullptr);
  // Nothing under the mouse: the selected match 1 in the highlight colours.
  const WidgetTextDraw* one = nullptr;
  // Find would stop at the first " 1" whatever its colour, so the search here asks for text and
  // colour together.
  for (const auto& t : d) {
    if (t.Text == " 1" && t.TextColor == 0x07E0) {
      one = &t;
    }
  }
  EXPECT_NE(one, nullptr);

  // The chooser names the opener while the join option is lit.
  w.SelectedMatch = 3;
  const auto c = Drawn(w, w.Left + 30, w.Top + 60);
  EXPECT_NE(Find(c, "开启人:P9001"), nullptr);
  EXPECT_NE(Find(c, "场次:3"), nullptr);
  EXPECT_NE(Find(c, "名 门 之 战"), nullptr);
  const auto c2 = Drawn(w, w.Left + 30, w.Top + 42);
  EXPECT_EQ(Find(c2, "开启人:P9001"), nullptr) << "only while the join option is lit";
}

TEST_F(EventWindowCases, MatchListStopsAtACountSumAbove255) {
  // Match numbers count from 1 and the array from 0, so match 2 lands in Matches[1]. The second
  // record sums to 200 + 50 + 6 = 256, which a byte cannot hold: loading returns false and leaves
  // that match untouched, but the record read before it is kept.
  Tdov_SelFamousFight_Num w;
  const std::string payload =
      Bytes({2}) + Le(7, 4) + Bytes({1, 0, 0, 0}) + Bytes({4}) + Le(8, 4) + Bytes({200, 50, 6, 0});
  EXPECT_FALSE(w.LoadMatches(payload, 0));
  EXPECT_EQ(w.Matches[1].OpenerId, 7u);
  EXPECT_EQ(w.Matches[1].Players, 1);
  EXPECT_EQ(w.Matches[3].Players, 0);
  // A sum of exactly 255 is read.
  Tdov_SelFamousFight_Num v;
  EXPECT_TRUE(v.LoadMatches(Bytes({4}) + Le(8, 4) + Bytes({200, 50, 5, 1}), 0));
  EXPECT_EQ(v.Matches[3].Players, 255);
  EXPECT_EQ(v.Matches[3].Started, 1);
}

TEST_F(EventWindowCases, LobbyCampNamesBlinkTwoSecondsOfThree) {
  Event(Bytes({33, 2}) + Le(300, 2));
  Notices();
  ASSERT_NE(FamousFightWindow, nullptr);
  Tdov_FamousFight& w = *FamousFightWindow;
  const uint32_t start = FrameNow;
  // Sets a known start for the blinking. The names show through 2000 ms, are hidden from 2001 to
  // 3001 and show again at 3002. The cases must run in rising order, because they share one window
  // and its timer.
  w.BlinkTick = start;
  const struct {
    uint32_t at;
    bool shown;
  } cases[] = {{0, true}, {2000, true}, {2001, false}, {3000, false}, {3001, false}, {3002, true}};
  for (const auto& c : cases) {
    FrameNow = start + c.at;
    const auto d = Drawn(w, 0, 0);
    EXPECT_NE(Find(d, "请选择欲加入阵营"), nullptr) << c.at;
    EXPECT_EQ(Find(d, "《阵营二》") != nullptr, c.shown) << c.at;
  }
  // A chosen camp ends the prompt and the blinking.
  w.ChooseCamp(2);
  // The time goes back into the part where the names would be visible, so their absence comes from
  // the chosen camp and not from the blinking.
  FrameNow = start + 10;
  w.BlinkTick = start;
  // LastTick is set to the present frame so that no second is taken off before the draw: 300
  // seconds must read as 5 minutes and 0 seconds.
  w.SecondsLeft = 300;
  w.LastTick = FrameNow;
  const auto d = Drawn(w, 0, 0);
  EXPECT_EQ(Find(d, "请选择欲加入阵营"), nullptr);
  EXPECT_EQ(Find(d, "《阵营一》"), nullptr);
  EXPECT_NE(Find(d, "离开战时间剩余:5分0秒"), nullptr);
  EXPECT_NE(Find(d, "三叉林"), nullptr);
}

// ---- spoils windows ----

TEST_F(EventWindowCases, SpoilsTablesHoldTheirPricesAndNumbers) {
  // Characters are numbered from 1, as the windows number them, so entry n is read from index n -
  // 1.
  const struct {
    int n;
    int price, hp, figure, battle;
  } chars[] = {{1, 200, 30000, 10023, 2316},  {6, 150, 25000, 10534, 3867}, {10, 120, 20000, 10086, 3865},
               {12, 120, 20000, 10217, 3831}, {19, 250, 35000, 10178, 3913}, {20, 150, 25000, 10134, 2205}};
  for (const auto& c : chars) {
    const FamousCharacter& f = FamousCharacterTable[c.n - 1];
    EXPECT_EQ(f.Price, c.price) << c.n;
    EXPECT_EQ(f.HitPoints, c.hp) << c.n;
    EXPECT_EQ(f.Figure, c.figure) << c.n;
    EXPECT_EQ(f.BattleNumber, c.battle) << c.n;
  }
  const std::array<std::pair<int, int>, 8> shop = {
      {{28055, 50}, {28056, 50}, {28168, 150}, {28173, 150}, {28170, 200}, {28202, 300}, {28171, 150}, {28172, 100}}};
  for (size_t i = 0; i < shop.size(); ++i) {
    EXPECT_EQ(FamousShopTable[i].ItemId, shop[i].first) << i;
    EXPECT_EQ(FamousShopTable[i].Price, shop[i].second) << i;
  }
}

TEST_F(EventWindowCases, CharacterChooserBuysAtExactlyThePriceAndShowsTheSpoils) {
  // Exactly the price of character 1, the one selected on opening. The purchase must go through
  // when the spoils equal the price, not just when they exceed it.
  role.BattleSpoils = 200;
  OpenFamousServiceWindow("Tdov_FamousSelNpc", 0, 0);
  ASSERT_NE(FamousCharacterChooser, nullptr);
  Tdov_FamousSelNpc& w = *FamousCharacterChooser;
  EXPECT_EQ(w.Page, 1);
  EXPECT_EQ(w.SelectedCharacter, 1);
  const auto d = Drawn(w, 0, 0);
  EXPECT_NE(Find(d, "1/3"), nullptr);
  EXPECT_NE(Find(d, "累计战利金:200"), nullptr);
  EXPECT_NE(Find(d, "HP:30000"), nullptr);
  EXPECT_NE(Find(d, "比武特技"), nullptr);
  w.Confirm();
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({0x31, 0x1C, 0x02, 0x90, 0xE2})});
  // A completed purchase closes the chooser, so the reference w must not be used after this point.
  EXPECT_EQ(FamousCharacterChooser, nullptr);

  // The cancel button sends nothing.
  OpenFamousServiceWindow("Tdov_FamousSelNpc", 0, 0);
  FamousCharacterChooser->Cancel();
  EXPECT_EQ(FamousCharacterChooser, nullptr);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(EventWindowCases, ItemShopLeftColumnAreasAndTheSpoilsLine) {
  // One less than the 50 that entry 1 costs, so that the first attempt is refused by the smallest
  // margin.
  role.BattleSpoils = 49;
  OpenFamousServiceWindow("Tdov_Famous_BuyItem", 0, 0);
  ASSERT_NE(FamousItemShop, nullptr);
  Tdov_Famous_BuyItem& w = *FamousItemShop;
  // Unlike the character chooser, the shop opens with nothing selected; -1 means no entry.
  EXPECT_EQ(w.SelectedItem, -1);
  w.Names[0] = "abcdefgh";  // 8 bytes: the area of entry 1 ends at left + 128
  // All four edges of entry 1: x runs from 68 to 128 and y from 88 to 105, ends included. One
  // pixel outside gives 0, which means no entry here, whereas SelectedItem uses -1 for that.
  const struct {
    int32_t dx, dy, entry;
  } cases[] = {{68, 88, 1}, {67, 88, 0}, {128, 105, 1}, {129, 95, 0}, {68, 87, 0}, {68, 106, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(w.EntryAt(w.Left + c.dx, w.Top + c.dy), c.entry) << c.dx << "," << c.dy;
  }
  w.MouseDown(0, w.Left + 70, w.Top + 90);
  EXPECT_EQ(w.SelectedItem, 1);
  const auto d = Drawn(w, 0, 0);
  EXPECT_NE(Find(d, "剩余战利金:49"), nullptr);
  EXPECT_NE(Find(d, "物品说明:"), nullptr) << "always for the selected entry";
  w.Buy();
  EXPECT_EQ(Notices(), std::vector<std::string>{"战利金金额不足"});
  EXPECT_TRUE(Sent().empty());
  // A refused purchase keeps the same window open, so it can be tried again once the spoils
  // suffice.
  EXPECT_EQ(FamousItemShop.get(), &w);
  role.BattleSpoils = 50;
  w.Buy();
  // The last two bytes are the item number, lowest byte first: 0x6D97 is 28055, the first shop
  // entry.
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({0x31, 0x1C, 0x03, 0x97, 0x6D})});
  EXPECT_EQ(FamousItemShop, nullptr);
}

// ---- role-battle chooser ----

TEST_F(EventWindowCases, RoleBattleTableAndKindNames) {
  // The number n counts from 1 again. Kind also counts from 1 while the name table starts at 0, so
  // kind 1 of character 1 is drawn with RoleBattleKindNames[0].
  const struct {
    int n, figure, kind, speed, hp, range;
  } rows[] = {{1, 10023, 1, 4, 30000, 5},  {8, 10086, 2, 5, 30000, 5},  {10, 10416, 5, 6, 15000, 4},
              {11, 10134, 6, 3, 30000, 5}, {14, 10049, 1, 4, 30000, 6}, {20, 10216, 4, 6, 15000, 4},
              {22, 10369, 1, 6, 90000, 7}, {23, 10368, 1, 6, 90000, 7}};
  for (const auto& r : rows) {
    const RoleBattleCharacter& c = RoleBattleCharacterTable[r.n - 1];
    EXPECT_EQ(c.Figure, r.figure) << r.n;
    EXPECT_EQ(c.Kind, r.kind) << r.n;
    EXPECT_EQ(c.Speed, r.speed) << r.n;
    EXPECT_EQ(c.HitPoints, r.hp) << r.n;
    EXPECT_EQ(c.Range, r.range) << r.n;
  }
  const std::array<std::string, 6> kinds = {"攻击型", "防御型", "暗器攻击型", "暗器含毒型", "暗器范围型", "医疗型"};
  for (size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_EQ(RoleBattleKindNames[i], kinds[i]) << i;
  }
}

TEST_F(EventWindowCases, RoleBattleChooserSidesAndDetails) {
  // The side given on opening travels in the fourth byte of the request. Side 1 also posts a
  // notice with the group's name; side 3 sends its request without one.
  const struct {
    uint8_t side;
    std::string sent;
    std::vector<std::string> notices;
  } cases[] = {
      {1, Bytes({0x9B, 0x1A, 0x01, 0x01, 0x01}), {"加入了《GroupA》"}},
      {3, Bytes({0x9B, 0x1A, 0x01, 0x03, 0x01}), {}},
  };
  for (const auto& c : cases) {
    OpenFamousServiceWindow("TEminentFight_SelectNpc", c.side, 0);
    ASSERT_NE(RoleBattleChooser, nullptr);
    TEminentFight_SelectNpc& w = *RoleBattleChooser;
    EXPECT_EQ(w.SelectedCharacter, 1);
    if (c.side == 1) {
      const auto d = Drawn(w, 0, 0);
      EXPECT_NE(Find(d, "1/3"), nullptr);
      EXPECT_NE(Find(d, "GroupA VS GroupB"), nullptr);
      EXPECT_NE(Find(d, "(请选择欲扮演的角色)"), nullptr);
      EXPECT_NE(Find(d, "人物类型"), nullptr);
      // Range and speed are drawn as one text without a blank between them, and come from the
      // first row of the character table.
      EXPECT_NE(Find(d, "攻距:5速度:4"), nullptr);
      EXPECT_NE(Find(d, "HP:30000"), nullptr);
      const WidgetTextDraw* kind = Find(d, "攻击型");
      ASSERT_NE(kind, nullptr);
      EXPECT_EQ(kind->X, w.Left + 190);
    }
    w.Confirm();
    EXPECT_EQ(Sent(), std::vector<std::string>{c.sent}) << int(c.side);
    EXPECT_EQ(Notices(), c.notices) << int(c.side);
    EXPECT_EQ(RoleBattleChooser, nullptr);
  }
  // Cancel sends nothing.
  OpenFamousServiceWindow("TEminentFight_SelectNpc", 1, 0);
  RoleBattleChooser->Cancel();
  EXPECT_EQ(RoleBattleChooser, nullptr);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Notices().empty());
}

// ---- greeting card ----

TEST_F(EventWindowCases, GreetingCardsHoldTheirLines) {
  EXPECT_STREQ(GreetingTexts[1][5], "愿您永远平安快乐");
  EXPECT_STREQ(GreetingTexts[3][6], "事事都如意 样样都顺心");
  EXPECT_STREQ(GreetingTexts[5][1], "快快为自己许下心愿 订下目标吧!");
  EXPECT_STREQ(GreetingTexts[5][6], "");
  // The card number is settled when a card is made, so twenty are made to check that it stays
  // within 1 to 6.
  for (int i = 0; i < 20; ++i) {
    TDov_ReadBeatifyCard card;
    EXPECT_GE(card.CardNumber, 1);
    EXPECT_LE(card.CardNumber, 6);
  }
}

// ---- cross-server lobby and list ----

TEST_F(EventWindowCases, CrossServerLobbyRowsNameTheHostAndShortenTheServer) {
  // Writes one game straight into the stage's table. Records that are not filled keep no game and
  // must not turn into rows.
  const auto putGame = [&](size_t i, int32_t id, const std::string& server, const std::string& name) {
    PXQGameRecord& g = stage->PXQGameTable[i];
    g.SetGameId(id);
    g.SetHostServerName(server);
    g.SetGameName(name);
  };
  AddPlayer(6001, "HostOnMap", true);
  // Records 1 and 3 are filled and 2 is left empty, so two rows prove that gaps are skipped. The
  // server name is cut to nine characters, "Longserve", or at the bracket, "Short". A host on the
  // map is shown by the player's own name.
  putGame(1, 6001, "Longservername1", "g1");
  putGame(3, 6002, "Short(2)", "g2");
  OpenPXQLobby();
  ASSERT_NE(PXQLobby, nullptr);
  ASSERT_EQ(PXQLobby->Rows.size(), 2u);
  EXPECT_EQ(PXQLobby->Rows[0].Server, "Longserve");
  EXPECT_EQ(PXQLobby->Rows[0].Player, "HostOnMap");
  EXPECT_EQ(PXQLobby->Rows[1].Server, "Short");
  EXPECT_EQ(PXQLobby->Rows[1].Player, "Short(2)") << "a host elsewhere is named by its server";
  EXPECT_EQ(PXQLobby->Rows[1].GameId, 6002);
}

TEST_F(EventWindowCases, CrossServerListModeKeepsTheRecordsRanks) {
  TDov_PXQHistoryForm w;
  // The records have equal wins and losses but ranks 37 and 0. The list must show what was sent
  // and not work out ranks from the results or from the order.
  w.ShowList(2, RankRec("S1", "me", 9, 4, 37) + RankRec("S2", "you", 9, 4, 0));
  EXPECT_EQ(w.Mode, 2);
  ASSERT_EQ(w.Entries.size(), 2u);
  EXPECT_EQ(w.Entries[0].Rank, 37);
  EXPECT_EQ(w.Entries[0].Wins, 9);
  EXPECT_EQ(w.Entries[0].Losses, 4);
  EXPECT_EQ(w.Entries[1].Rank, 0);
  // List mode fits 14 rows on a page, against 8 in search mode.
  EXPECT_EQ(w.RowsPerPage, 14);
}

// ---- cross-server side selection ----

class SideSelectionCases : public EventWindowCases {
 protected:
  // The own game in record 1, hosted by `host`; seats (seat, id, camp,
  // confirmed, closed).
  TDov_PXQSelParty& Table(int32_t host, std::initializer_list<std::array<int32_t, 5>> seats, int options = 0) {
    PXQGameRecord& g = stage->PXQGameTable[1];
    // Cleared first, so that seats missing from the list are empty and open.
    g.Clear();
    g.SetGameId(host);
    g.Options() = static_cast<uint8_t>(options);
    for (const auto& [seat, id, camp, confirmed, closed] : seats) {
      g.SetSeatId(seat, id);
      g.SeatCamp(seat) = static_cast<uint8_t>(camp);
      g.SeatConfirmed(seat) = static_cast<uint8_t>(confirmed);
      g.SeatClosed(seat) = static_cast<uint8_t>(closed);
    }
    // The record and the own game index are in place before the window is made, because it takes
    // its game from them.
    men.OwnCharacter().PXQGameIndex = 1;
    w = std::make_unique<TDov_PXQSelParty>();
    w->Setup();
    return *w;
  }
  ~SideSelectionCases() override {
    // The form leaves the handler before the unique_ptr frees it. The member is destroyed before
    // the base fixture's destructor runs, and that one still uses the handler.
    if (w) {
      handler.RemoveForm(w.get());
    }
    men.OwnCharacter().PXQGameIndex = 0;
    stage->PXQGameTable[1].Clear();
  }
  // Takes coordinates relative to the window's corner; Drawn, by contrast, wants them absolute.
  void Press(int32_t x, int32_t y) { w->MouseDown(0, w->Left + x, w->Top + y); }
  // The text "1" is the byte 0x31 that the other requests in this file start with; the sub-number
  // and the data follow.
  static std::string Req(uint8_t sub, const std::string& data = {}) { return "1" + Bytes({sub}) + data; }
  std::unique_ptr<TDov_PXQSelParty> w;
};

TEST_F(SideSelectionCases, AGuestSwitchesAndConfirmsOnlyHisOwnSeat) {
  // Seat 4 (row 3, left column) is the own seat; seat 12 (row 3, right) another's.
  TDov_PXQSelParty& t = Table(6001, {{1, 6001, 1, 1, 0}, {4, kOwnId, 1, 0, 0}, {12, 7000, 2, 0, 0}});
  EXPECT_EQ(t.Host, 0);
  EXPECT_EQ(t.OwnSeat(), 4);
  // Seat rows lie 40 apart from 55 down. Seats 1 to 8 fill the left column and 9 to 16 the right,
  // so seats 4 and 12 share row 3, at 175.
  const int32_t y0 = 55 + 40 * 3;
  // A camp request carries the wanted camp and then the seat: from camp 1 a press asks for 2,
  // giving the bytes 2 and 4. Presses on other seats or on the host's options must send nothing.
  const struct {
    int32_t x, y;
    std::vector<std::string> sent;
  } cases[] = {
      {220, y0 + 10, {Req(0x23, Bytes({2, 4}))}},  // own camp box
      {460, y0 + 10, {}},                          // another's camp box
      {220, 55 + 10, {}},                          // the host's seat
      {30, y0 + 5, {Req(0x2C, Bytes({4}))}},       // own confirmation box
      {270, y0 + 5, {}},                           // another's confirmation box
      {150, 410, {}},                              // the options text is the host's
  };
  for (const auto& c : cases) {
    Press(c.x, c.y);
    EXPECT_EQ(Sent(), c.sent) << c.x << "," << c.y;
  }
  // The record is changed under the open window, and the next presses must go by it: a confirmed
  // seat now sends 0x2D instead of 0x2C, and the camp request asks for 1.
  stage->PXQGameTable[1].SeatConfirmed(4) = 1;
  stage->PXQGameTable[1].SeatCamp(4) = 2;
  Press(30, y0 + 5);
  EXPECT_EQ(Sent(), std::vector<std::string>{Req(0x2D, Bytes({4}))});
  Press(220, y0 + 10);
  EXPECT_EQ(Sent(), std::vector<std::string>{Req(0x23, Bytes({1, 4}))});
  const auto d = Drawn(t, 0, 0);
  EXPECT_EQ(Find(d, "※点选其他■即关闭该阵营栏位"), nullptr);
  EXPECT_NE(Find(d, "《 ◎确认选择；■选择阵营 》"), nullptr);
}

TEST_F(SideSelectionCases, TheHostOpensClosesSeatsAndTogglesTheStateRule) {
  TDov_PXQSelParty& t = Table(kOwnId, {{1, kOwnId, 1, 1, 0}, {9, 0, 0, 0, 1}}, 1);
  EXPECT_EQ(t.Host, 1);
  // The seat request carries 1 to open or 2 to close, then the seat number, so the same box does
  // either according to the seat's state.
  const struct {
    int32_t x, y;
    std::string sent;
  } cases[] = {
      {455, 55 + 10, Req(0x24, Bytes({1, 9}))},             // seat 9 closed: reopened
      {455, 55 + 280 + 10, Req(0x24, Bytes({2, 16}))},      // seat 16 empty: closed
      {215, 55 + 40 + 10, Req(0x24, Bytes({2, 2}))},        // seat 2 empty: closed
      {150, 410, Req(0x26, Bytes({11}))},                   // options 1: the rule on
  };
  for (const auto& c : cases) {
    Press(c.x, c.y);
    EXPECT_EQ(Sent(), std::vector<std::string>{c.sent}) << c.x << "," << c.y;
  }
  // The options byte holds the map in its units and the state rule in its tens. Pressing adds or
  // takes away 10: 1 became 11 above, and 12 now goes back to 2. The press reads the record, since
  // RefreshSeats has not run yet.
  stage->PXQGameTable[1].Options() = 12;
  Press(150, 410);
  EXPECT_EQ(Sent(), std::vector<std::string>{Req(0x26, Bytes({2}))});

  t.RefreshSeats();
  t.Seats[9].Closed = 1;  // copied from the record when the window is made
  EXPECT_EQ(t.OptionsByte, 12);
  auto d = Drawn(t, 0, 0);
  EXPECT_NE(Find(d, "地图:小"), nullptr);
  EXPECT_NE(Find(d, "『状态免除』"), nullptr);
  EXPECT_NE(Find(d, "※点选其他■即关闭该阵营栏位"), nullptr);
  // The traditional texts are stored in their GB2312 characters, which the
  // glyph conversion draws as the traditional ones: stored as they stand
  // they lie outside GB2312 and draw other characters.
  EXPECT_NE(Find(d, "关闭"), nullptr) << "seat 9 is closed";
  // Units 1 draws the middle map and units 2, in the 12 before, the small one. Without the ten the
  // ordinary state text is shown.
  stage->PXQGameTable[1].Options() = 1;
  t.RefreshSeats();
  d = Drawn(t, 0, 0);
  const WidgetTextDraw* rule = Find(d, "『一般状态』");
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->TextColor, 0x001F);
  EXPECT_EQ(rule->BackColor, 0x07E0);
  EXPECT_NE(Find(d, "地图:中"), nullptr);
}

TEST_F(SideSelectionCases, HoverShowsASeatsRecord) {
  TDov_PXQSelParty& t = Table(kOwnId, {{1, kOwnId, 1, 1, 0}, {2, 7000, 2, 0, 0}});
  // The details are set on the window's own seat entry, which is where the hover text is taken
  // from.
  t.Seats[2].Name = "Guest";
  t.Seats[2].Server = "Srv";
  t.Seats[2].Wins = 4;
  t.Seats[2].Losses = 2;
  t.Seats[2].Rank = 3;
  // Seat 2 is row 1 of the left column.
  auto d = Drawn(t, t.Left + 100, t.Top + 55 + 40 + 10);
  // The traditional texts are stored in their GB2312 characters, which the
  // glyph conversion draws as the traditional ones: stored as they stand
  // they lie outside GB2312 and draw other characters.
  const WidgetTextDraw* info = Find(d, "『Srv  胜_4 败_2 名次：3』");
  if (info == nullptr) {
    }
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->X, t.Left + 154);
  EXPECT_EQ(info->TextColor, 0x001F);
  // Over seat 2's confirmation box: not confirmed.
  d = Drawn(t, t.Left + 30, t.Top + 55 + 40 + 5);
  const WidgetTextDraw* box = Find(d, "未确认");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->BackColor, 0xF800);
}

// ---- cross-server lobby and ranking drawing ----

TEST_F(EventWindowCases, CrossServerLobbyTitleEmptyTextAndHeads) {
  // Opened while no game is in the table, so the invitation to create one stands in place of the
  // column heads.
  OpenPXQLobby();
  ASSERT_NE(PXQLobby, nullptr);
  auto d = Drawn(*PXQLobby, 0, 0);
  const WidgetTextDraw* title = Find(d, "跨伺服器对战选单");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->X, PXQLobby->Left + 150);
  EXPECT_EQ(title->TextColor, 0x07FF);
  EXPECT_NE(Find(d, "请创立新游戏..."), nullptr);
  EXPECT_EQ(Find(d, "游戏名称"), nullptr);
  PXQGameRecord& g = stage->PXQGameTable[2];
  g.SetGameId(6100);
  g.SetHostServerName("Srv(1)");
  g.SetGameName("  spaced  ");
  g.CurrentPlayers() = 3;
  g.MaximumPlayers() = 16;
  // The rows are a copy of the game table, so a new record appears once they are filled again.
  PXQLobby->Refill();
  d = Drawn(*PXQLobby, 0, 0);
  EXPECT_EQ(Find(d, "请创立新游戏..."), nullptr);
  for (const char* head : {"伺服器", "玩家名称", "游戏名称", "人数"}) {
    EXPECT_NE(Find(d, head), nullptr) << head;
  }
  EXPECT_NE(Find(d, "spaced"), nullptr) << "texts are trimmed of blanks";
  EXPECT_NE(Find(d, "/"), nullptr);
}

TEST_F(EventWindowCases, CrossServerSearchModeServersAndResults) {
  TDov_PXQHistoryForm w;
  handler.AddForm(&w);
  w.ShowRanking(0, 100);
  // Copies a whole record over a table entry. RankRec pads to the record size, so the copy
  // replaces the old bytes completely.
  const auto put = [&](size_t i, const std::string& rec) { std::copy(rec.begin(), rec.end(), stage->PXQRankTable[i].Bytes.begin()); };
  put(1, RankRec("Alpha", "champ", 12, 5, 4));
  put(2, RankRec("Alpha", "novice", 1, 9, 0));
  w.ShowRanking(1, 1000);
  EXPECT_EQ(w.Mode, 1);
  EXPECT_EQ(w.RowsPerPage, 8);
  EXPECT_EQ(w.TrackEnd, 204);
  // Two servers are listed by hand, and both row counts are set to match, since the slots that can
  // be hit depend on them.
  w.Servers = {"Alpha", "Beta"};
  w.RowCount = 2;
  w.VisibleRows = 2;
  // Slot 1 covers (240, 101) to (300, 117).
  const struct {
    int32_t x, y, slot;
  } slots[] = {{240, 80, 0}, {299, 96, 0}, {240, 101, 1}, {239, 101, -1}, {240, 118, -1}};
  for (const auto& c : slots) {
    EXPECT_EQ(w.ServerSlotAt(w.Left + c.x, w.Top + c.y), c.slot) << c.x << "," << c.y;
  }
  w.MouseDown(0, w.Left + 250, w.Top + 82);
  EXPECT_EQ(w.SelectedServer, 0);
  auto d = Drawn(w, 0, 0);
  const WidgetTextDraw* title = Find(d, "【个人战绩】");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->X, w.Left + 92);
  EXPECT_NE(Find(d, "请输入欲查询的玩家名称"), nullptr);
  // The traditional texts are stored in their GB2312 characters, which the
  // glyph conversion draws as the traditional ones: stored as they stand
  // they lie outside GB2312 and draw other characters.
  const struct {
    std::string name;
    std::vector<std::string> shown;
  } searches[] = {
      {"champ", {"champ", "胜利场数：12", "败战场数：5", "名次：4"}},
      {"novice", {"novice", "胜利场数：1", "败战场数：9", "并未排上名次"}},
      {"nobody", {"查无此玩家"}},
  };
  for (const auto& c : searches) {
    // Set again for each search, so that no case depends on what the previous one left selected.
    w.SelectedServer = 0;
    w.NameEditor->SetText(c.name);
    w.Search();
    d = Drawn(w, 0, 0);
    for (const auto& text : c.shown) {
      EXPECT_NE(Find(d, text), nullptr) << c.name << ": " << text;
    }
  }
  // d still holds the last search's drawing, the one for the unknown name.
  const WidgetTextDraw* none = Find(d, "查无此玩家");
  if (none != nullptr) {
    EXPECT_EQ(none->X, w.Left + 70);
    EXPECT_EQ(none->Y, w.Top + 220);
  }
  // The form lives on the stack, so the handler has to let go of it before it goes out of scope.
  handler.RemoveForm(&w);
}

}  // namespace
