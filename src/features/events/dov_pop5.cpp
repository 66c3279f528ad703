/*
 * Runs one popup whose Mode decides everything: its rows, its drawing and what a press does. Modes
 * 0 to 2 and 255 are query and prize menus, 11 to 13 the ways into a siege, 251 an exchange
 * prompt, 252 to 254 larger result pages, and those in kPopTasks a continue-or-end choice on a
 * timer. RowTexts gives the rows that drawing, hit test and row limit share. Render runs the
 * countdown and calls ShowList again on each frame, while MouseDown turns a point into a row
 * number from 1 for PressRow. The instance lives in EventListPopup, and after ClosePopup its
 * members must not be touched.
 */
#include "features/events/dov_pop5.h"

#include <algorithm>
#include <array>

#include "battle/bx_siege.h"
#include "chars/gk_role.h"
#include "features/orgs/race_windows.h"
#include "net/gk_commute.h"
#include "platform/random.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "ui/form_closing.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"

Tdov_Pop_5* EventListPopup = nullptr;

namespace {

// Thinking time for a task choice; running out counts as ending the task.
constexpr int32_t kTaskSeconds = 180;

// Ties a popup mode to the task byte sent in the 0x9B 0x1C messages and to the battle number
// passed to SendAttack when the player continues.
struct PopTask {
  uint8_t Mode;
  uint8_t Task;
  int32_t Battle;
};

// A mode is a task mode exactly when it is listed here. The gaps at 11 to 13 and 16 matter: the
// first three are the siege menus and 16 is answered without a popup. The array size must follow
// the number of entries.
constexpr std::array<PopTask, 23> kPopTasks{{{3, 1, 430200},   {4, 1, 460000},   {5, 2, 645500},   {6, 2, 645600},
                                             {7, 3, 380300},   {8, 3, 380900},   {9, 4, 127501},   {10, 4, 127502},
                                             {14, 5, 491500},  {15, 5, 491600},  {17, 6, 211400},  {18, 6, 211600},
                                             {19, 7, 1713400}, {20, 7, 1713200}, {21, 7, 1713700}, {22, 7, 1713300},
                                             {23, 7, 1713300}, {24, 8, 251301},  {25, 8, 251601},  {26, 9, 1736603},
                                             {27, 9, 1736808}, {28, 10, 1739900}, {29, 10, 1740100}}};

const std::vector<std::string> kHeroBoards = {"查询英雄榜《盟主》", "查询英雄榜《霸主》", "查询英雄榜《少主》"};
const std::vector<std::string> kPrizeExchange = {"兑换《武林盟主》奖项", "兑换《武林霸主》奖项",
                                                 "兑换《武林少主》奖项"};
const std::vector<std::string> kTaskChoice = {"1. 继续任务", "2. 结束任务"};
const std::array<const char*, 4> kTaskExplanation = {"请于时间内决定是否 继续", "接受『任务』,若选择『结",
                                                     "束任务』或时间终止,视同", "任务失败！"};
const std::vector<std::string> kSiegeThree = {"A.直接进入总坛", "B.使用攻城车", "C.使用强弩车"};
const std::vector<std::string> kSiegeRam = {"A.直接进入总坛", "B.使用攻城车"};
const std::vector<std::string> kSiegeBallista = {"A.直接进入总坛", "B.使用强弩车"};
const std::vector<std::string> kExchangeConfirm = {"1. 确定兑换？", "2. 取消"};
const std::vector<std::string> kResultQueries = {"查询《武林风云榜》", "查询《个人战绩》", "查询《比武大会》下一场对手",
                                                 "查询《比武大会》前八强", "查询《比武大会》历届排行"};
constexpr const char* kHistoryItem = "查询历届成绩";

constexpr uint16_t kSiegeRamItem = 48038;
constexpr uint16_t kBallistaItem = 48039;

// These modes have no pressable rows and use the tall background; they are also the ones that
// DrawEnabled can hide.
bool IsAnswerMode(uint8_t mode) { return mode >= 252 && mode <= 254; }

void QueuePopRequest(const std::string& bytes) {
  if (GameLink != nullptr) GameLink->QueueMessage(bytes);
}

// Builds the message byte by byte, so zero bytes inside it are kept; a string made from a plain C
// literal would stop at the first one.
std::string PopBytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}

void PopText(Surface& target, int32_t size, int32_t x, int32_t y, uint16_t colour, uint16_t back, int32_t width,
             int32_t lineHeight, const std::string& text) {
  DrawWidgetText(target, {size, x, y, 0, colour, back, width, lineHeight, text, true});
}

// Counts 12 pixels per byte, not per character, so text with multi-byte characters gets a wide
// estimate. RowAt uses it for the right edge of the press area, so a change here also moves what
// can be pressed.
int32_t PopTextWidth(const std::string& text) { return 12 * static_cast<int32_t>(text.size()); }

}  // namespace

Tdov_Pop_5::Tdov_Pop_5() {
  SetBounds(300, 200, 254, 240);
  SetBorderWidth(8);
  PicId = WidgetPicIndex("ash002");
  picTall_ = WidgetPicIndex("ash004");
  CloseButton = new Tgk_Button(this);
  CloseButton->SetBounds(223, 5, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [] { ClosePopup(); };
}

// The global is cleared first, so code reached during the close already sees no popup. The modal
// state is given up only if this popup holds it. Without a menu handler the object is deleted at
// once, which is why callers do nothing with the popup after this call.
void Tdov_Pop_5::ClosePopup() {
  Tdov_Pop_5* pop = EventListPopup;
  if (pop == nullptr) return;
  EventListPopup = nullptr;
  if (GameMenuHandler == nullptr) {
    delete pop;
    return;
  }
  if (GameMenuHandler->ModalForm == pop) GameMenuHandler->SetModal(false, nullptr);
  GameMenuHandler->ShowForm(pop, false);
  GameMenuHandler->RemoveForm(pop);
  // A close from the window's own press or button: freed after the frame.
  GameMenuHandler->QueueFree(pop);
}

Tdov_Pop_5* OpenEventListPopup(int32_t count, int32_t mode) {
  Tdov_Pop_5* pop = EnsureHeldForm(EventListPopup);
  pop->ShowList(count, mode);
  return pop;
}

// Also called by Render on each frame, so it has to be repeatable: it sets the same mode and count
// again and takes focus and modal state back.
void Tdov_Pop_5::ShowList(int32_t count, int32_t mode) {
  // Count and mode must be set before RowTexts is called, as it reads both. A negative count
  // becomes 0.
  EntryCount = static_cast<uint8_t>(count < 0 ? 0 : count);
  Mode = static_cast<uint8_t>(mode);
  // Never more rows than the mode's list holds.
  const size_t rows = RowTexts().size();
  // RowTexts already cuts to EntryCount, so this can only lower it: a count of 5 in mode 12
  // becomes 2, and in the answer modes it becomes 0.
  if (EntryCount > rows) EntryCount = static_cast<uint8_t>(rows);
  if (IsAnswerMode(Mode)) {
    SetBounds(250, 80, 300, 400);
    // Keeps the current picture when the tall one was not found.
    if (picTall_ >= 0) PicId = picTall_;
    CloseButton->SetBounds(264, 16, 16, 16);
  }
  Visible = 1;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
}

// Turns the end of a talk into a task popup. Returns false, with nothing sent, for kinds outside
// 17 to 40 or while a popup is already open.
bool OpenTaskPopupAfterTalk(uint8_t talkKind, uint32_t talkStartTick) {
  if (talkKind < 17 || talkKind > 40 || EventListPopup != nullptr) return false;
  // Kinds 17..24 give modes 3..10, 25..40 give 14..29; mode 16 has no popup.
  const uint8_t mode = static_cast<uint8_t>(talkKind <= 24 ? talkKind - 14 : talkKind - 11);
  if (mode == 16) {
    // The same message that ending a task sends, here with task 5, so this kind is answered
    // without asking the player.
    QueuePopRequest(PopBytes({0x9B, 0x1C, 0x02, 0x05}));
    return true;
  }
  Tdov_Pop_5* pop = EnsureHeldForm(EventListPopup);
  // The clock starts with the talk, not with the popup: if the talk began 30500 ms ago, 150
  // seconds are left. StartTick has to be set before the first Render, which runs the countdown.
  pop->StartTick = talkStartTick;
  const int64_t elapsed = static_cast<int64_t>(FrameNow - talkStartTick) / 1000;
  pop->SecondsLeft = static_cast<int32_t>(std::max<int64_t>(0, kTaskSeconds - elapsed));
  pop->ShowList(2, mode);
  return true;
}

// Leaves task and battle untouched when the mode is not in the table, so callers give them
// starting values.
bool Tdov_Pop_5::TaskOfMode(uint8_t mode, uint8_t& task, int32_t& battle) {
  for (const PopTask& t : kPopTasks) {
    if (t.Mode != mode) continue;
    task = t.Task;
    battle = t.Battle;
    return true;
  }
  return false;
}

bool Tdov_Pop_5::IsTaskMode(uint8_t mode) {
  uint8_t t = 0;
  int32_t n = 0;
  return TaskOfMode(mode, t, n);
}

// The one source for a mode's rows, cut to EntryCount. Modes without a list, such as the answer
// modes, give an empty vector, so nothing is drawn as a row and RowAt finds none.
std::vector<std::string> Tdov_Pop_5::RowTexts() const {
  std::vector<std::string> rows;
  if (Mode <= 1) rows = kHeroBoards;
  else if (Mode == 2) rows = kPrizeExchange;
  else if (IsTaskMode(Mode)) rows = kTaskChoice;
  else if (Mode == 11) rows = kSiegeThree;
  else if (Mode == 12) rows = kSiegeRam;
  else if (Mode == 13) rows = kSiegeBallista;
  else if (Mode == 251) rows = kExchangeConfirm;
  else if (Mode == 255) rows = kResultQueries;
  if (rows.size() > EntryCount) rows.resize(EntryCount);
  return rows;
}

// Returns the row number from 1, or 0 for none. Row 1 covers 42 to 61 below Top and row 2 covers
// 67 to 86, with a gap between them. For hover the area starts three pixels lower, at 45, where
// the text is drawn.
int32_t Tdov_Pop_5::RowAt(int32_t x, int32_t y, bool hover) const {
  const std::vector<std::string> rows = RowTexts();
  for (size_t i = 0; i < rows.size(); ++i) {
    const int32_t top = Top + (hover ? 45 : 42) + 25 * static_cast<int32_t>(i);
    if (x >= Left + 18 && x <= Left + PopTextWidth(rows[i]) && y >= top && y <= Top + 61 + 25 * static_cast<int32_t>(i))
      return static_cast<int32_t>(i) + 1;
  }
  return 0;
}

// The right edge uses 8 pixels per byte plus 2, the same width Render gives the item's text; keep
// the two in step.
bool Tdov_Pop_5::OnHistoryItem(int32_t x, int32_t y) const {
  const int32_t rx = x - Left, ry = y - Top;
  const int32_t right = 60 + 8 * static_cast<int32_t>(std::string(kHistoryItem).size()) + 2;
  return rx >= 60 && rx <= right && ry >= 80 && ry <= 96;
}

// Returns false once the time is up, after it has sent the end-task message and closed the popup.
// At 179 seconds one second is left; at 180 it ends.
bool Tdov_Pop_5::StepCountdown() {
  const int32_t elapsed = static_cast<int32_t>((FrameNow - StartTick) / 1000);
  SecondsLeft = elapsed <= kTaskSeconds ? kTaskSeconds - elapsed : 0;
  if (elapsed < kTaskSeconds) return true;
  uint8_t task = 0;
  int32_t battle = 0;
  TaskOfMode(Mode, task, battle);
  QueuePopRequest(PopBytes({0x9B, 0x1C, 0x02, task}));
  // Must come last, after Mode has been read for the message.
  ClosePopup();
  return false;
}

void Tdov_Pop_5::Paint(Surface& target) {
  if (PicId < 0 || WidgetPics == nullptr) return;
  if (IsAnswerMode(Mode)) {
    WidgetPics->DrawPic(PicId, target, Left, Top, true);
    return;
  }
  // The short background: its top and its last rows.
  WidgetPics->DrawPicRect(PicId, target, Left, Top, Rect{0, 0, Width, Height - 140}, true);
  // With the height of 240, source rows 0 to 99 are followed directly by rows 160 to 239, so the
  // visible box is 180 pixels high although the window's bounds are larger.
  WidgetPics->DrawPicRect(PicId, target, Left, Top + 100, Rect{0, Height - 80, Width, Height}, true);
}

void Tdov_Pop_5::DrawRows(Surface& target) const {
  const std::vector<std::string> rows = RowTexts();
  for (size_t i = 0; i < rows.size(); ++i) {
    const int32_t y = Top + 45 + 25 * static_cast<int32_t>(i);
    // Lights a row through the same test as a press. Without a menu handler the mouse is taken as
    // -1, -1.
    const bool lit = RowAt(GameMenuHandler != nullptr ? GameMenuHandler->MouseX : -1,
                           GameMenuHandler != nullptr ? GameMenuHandler->MouseY : -1, true) == static_cast<int32_t>(i) + 1;
    PopText(target, 0, Left + 18, y, lit ? 0x001F : 0x0841, lit ? 0x07E0 : 0, PopTextWidth(rows[i]), 16, rows[i]);
  }
}

void Tdov_Pop_5::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  // Skips drawing while the number prompt opened from mode 254 is up; OnTournamentNumber turns it
  // on again.
  if (IsAnswerMode(Mode) && !DrawEnabled) return;
  // On false the popup has already been closed, so nothing after this may run.
  if (IsTaskMode(Mode) && !StepCountdown()) return;
  if (h.Target != nullptr) Paint(*h.Target);
  ShowList(EntryCount, Mode);
  if (h.Target != nullptr) {
    Surface& t = *h.Target;
    if (Mode <= 2 || Mode == 255) {
      const char* title = Mode == 0 ? "查询历届英雄" : Mode == 1 ? "查询本届赛程" : Mode == 2 ? "兑换武林盟主奖项" : "查询名次战绩";
      PopText(t, 0, Left + 60, Top + 20, 0x001F, 0, Mode <= 1 ? 144 : 192, 12, title);
      DrawRows(t);
    } else if (Mode == 251) {
      PopText(t, 0, Left + 20, Top + 20, 0x001F, 0, 312, 12, "兑换Quenkar币还会送对对碰代币");
      DrawRows(t);
    } else if (Mode >= 11 && Mode <= 13) {
      DrawRows(t);
      // Shows the picture of the vehicle under the mouse. Row 2 stands for a different item in
      // mode 13 than in modes 11 and 12, so mode and row have to be checked together.
      const int32_t row = RowAt(h.MouseX, h.MouseY, true);
      uint16_t item = 0;
      if (Mode == 11 && row == 2) item = kSiegeRamItem;
      if (Mode == 11 && row == 3) item = kBallistaItem;
      if (Mode == 12 && row == 2) item = kSiegeRamItem;
      if (Mode == 13 && row == 2) item = kBallistaItem;
      if (item != 0 && WidgetPics != nullptr) WidgetPics->DrawBigPic(t, 424, 250, item);
    } else if (IsTaskMode(Mode)) {
      // The countdown changes colours in the last minute, from 59 seconds on.
      const bool late = SecondsLeft < 60;
      PopText(t, 0, Left + 60, Top + 20, late ? 0xFFFF : 0x001F, late ? 0xF800 : 0x07E0, 360, 16,
              "剩余思考时间:" + std::to_string(SecondsLeft) + "秒");
      DrawRows(t);
      for (int32_t d = 1; d <= 4; ++d) {
        const std::string line = kTaskExplanation[static_cast<size_t>(d - 1)];
        PopText(t, 0, Left + 40, Top + 73 + 20 * d, 0xA800, 0, PopTextWidth(line), 12, line);
      }
    } else if (Mode == 252) {
      PopText(t, 2, Left + 30, Top + 40, 0xF800, 0, 320, 18, "下一场比赛对手与时间");
      // Lines may still be empty, in which case the opponent's name stays blank.
      PopText(t, 0, Left + 40, Top + 120, 0x001F, 0, 400, 12,
              "下次比赛对手: " + (Lines.empty() ? std::string() : Lines[0]));
      PopText(t, 0, Left + 40, Top + 150, 0x001F, 0, PopTextWidth(MatchTimeText), 12, MatchTimeText);
    } else if (Mode == 253) {
      PopText(t, 2, Left + 50, Top + 40, 0xF800, 0, 256, 18, "武林大会前 八 强");
      for (size_t i = 0; i < Lines.size(); ++i)
        PopText(t, 0, Left + 40, Top + 120 + 20 * static_cast<int32_t>(i), 0x001F, 0, 400, 12,
                std::to_string(i + 1) + ". " + Lines[i]);
    } else if (Mode == 254) {
      PopText(t, 2, Left + 40, Top + 40, 0xF800, 0, 192, 18, "请点选查询项目");
      const bool lit = OnHistoryItem(h.MouseX, h.MouseY);
      const std::string item = kHistoryItem;
      PopText(t, 0, Left + 60, Top + 80, lit ? 0x001F : 0x0841, lit ? 0x07E0 : 0,
              8 * static_cast<int32_t>(item.size()) + 2, 18, item);
      int32_t y = Top + 150;
      for (const std::string& line : Lines) {
        PopText(t, 0, Left + 60, y, 0x001F, 0, 256, 18, line);
        // Moves down 18 pixels per 26 bytes, rounded up: a line of 27 bytes takes (27 + 25) / 26 =
        // 2 rows, or 36 pixels. An empty line takes no space.
        y += 18 * ((static_cast<int32_t>(line.size()) + 25) / 26);
      }
    }
  }
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
  Tgk_Form::Render(h);
}

// Mode 254 has a single item with its own hit test and never reaches PressRow; the other modes go
// through RowAt.
void Tdov_Pop_5::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (Mode == 254) {
    if (!OnHistoryItem(x, y)) return;
    DrawEnabled = false;
    if (SharedTextPrompt != nullptr)
      SharedTextPrompt->AskNumber(
          "请输入查询届数", 0,
          [](DialogContext c, bool ok, int32_t n) {
            // The popup may have been closed while the prompt was open. The context pointer is
            // therefore only compared with the current popup, and the call goes through the
            // global.
            if (EventListPopup != nullptr && EventListPopup == c) EventListPopup->OnTournamentNumber(ok, n);
          },
          this);
    return;
  }
  const int32_t row = RowAt(x, y);
  if (row > 0) PressRow(row);
}

void Tdov_Pop_5::OnTournamentNumber(bool ok, int32_t number) {
  // Comes before the checks, so that the popup is shown again after a cancel or a number out of
  // range as well.
  DrawEnabled = true;
  if (!ok || number < 1 || number > 65535) return;
  // The number goes low byte first: 300 is sent as 0x2C, 0x01.
  QueuePopRequest(PopBytes({0x31, 0x5A, 0x03, number & 0xFF, (number >> 8) & 0xFF}));
}

void Tdov_Pop_5::PressSiegeWay(int32_t row) {
  // Way 0 is the direct entry, 1 the ram and 2 the ballista. Row 2 in mode 13 is the ballista, as
  // that menu has no ram row, so row - 1 would give the wrong way there.
  const uint8_t way = static_cast<uint8_t>(Mode == 13 && row == 2 ? 2 : row - 1);
  if (way != 0 && OwnRole != nullptr) {
    // Both vehicles are refused while any of the status counters 1 to 27 is set; the direct entry
    // is not checked.
    for (int i = 1; i <= 27; ++i) {
      if (OwnRole->StatusCounters[i] == 0) continue;
      if (MessageLog != nullptr) MessageLog->ShowNotice("状态中无法使用", 0);
      return;
    }
  }
  // The window stays until the battle start closes it.
  EnterSiegeByWay(way);
}

// Takes a row number from 1, as RowAt gives it. In each branch that closes the popup, ClosePopup
// comes last, because the object may be gone when it returns.
void Tdov_Pop_5::PressRow(int32_t row) {
  const auto b = static_cast<uint8_t>(row);
  if (Mode == 0) {
    if (OwnRole != nullptr) OwnRole->HeroBoard = b;
    QueuePopRequest(PopBytes({0x9B, 0x04, 0x00, 0x00, b}));
    ClosePopup();
  } else if (Mode == 1) {
    OpenWugonRace(b);
    ClosePopup();
  } else if (Mode == 2) {
    if (GameSender != nullptr) GameSender->SendContestCommand(5, std::string(1, static_cast<char>(b)));
    ClosePopup();
  } else if (IsTaskMode(Mode)) {
    uint8_t task = 0;
    int32_t battle = 0;
    TaskOfMode(Mode, task, battle);
    // Continuing reports the task with 0x01 and then asks for its battle. Ending sends 0x02, the
    // same message as when the time runs out.
    if (row == 1) {
      QueuePopRequest(PopBytes({0x9B, 0x1C, 0x01, task}));
      if (GameSender != nullptr)
        GameSender->SendAttack(0, 1, 1, 0, 14, 0, 0, battle, static_cast<int32_t>(RandomBelow(113465536)), 0, 0);
    } else {
      QueuePopRequest(PopBytes({0x9B, 0x1C, 0x02, task}));
    }
    ClosePopup();
  } else if (Mode >= 11 && Mode <= 13) {
    PressSiegeWay(row);
  } else if (Mode == 251) {
    // The exchange can be repeated: the window stays.
    if (row == 1) QueuePopRequest(PopBytes({0x31, 0x43}));
    else ClosePopup();
  } else if (Mode == 255) {
    // The order has to match kResultQueries, since the row number picks the entry. The index stays
    // within 0 to 4 because RowAt returns no row beyond that list.
    static const std::array<std::string, 5> kQueries = {PopBytes({0x31, 0x2B, 0x64}), PopBytes({0x31, 0x2B, 0x00}),
                                                         PopBytes({0x31, 0x5A, 0x01}), PopBytes({0x31, 0x5A, 0x02}),
                                                         PopBytes({0x31, 0x5A, 0x03, 0x00, 0x00})};
    QueuePopRequest(kQueries[static_cast<size_t>(row - 1)]);
    ClosePopup();
  }
}
