/*
 * Runs the quiz event on the client: the question window, the score query and the prize exchange.
 * DispatchQuizMessage turns server messages into window contents, notices and changes to the own
 * role, while the player's choices leave through laba::QueueEvent. The question window is hidden
 * after an answer and filled again by the next question or the totals. The score window asks for
 * the totals when it is made and passes them to the exchange window, which replaces it. While
 * visible, each window takes the modal focus again in every Render.
 */
#include "features/events/event_windows.h"

#include <algorithm>
#include <vector>

#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/events/event_popups.h"
#include "features/events/famous_spoils.h"
#include "features/events/laba_common.h"
#include "net/gk_commute.h"
#include "net/protocol_profile.h"
#include "requests/gk_msgsender.h"
#include "stage/message_reader.h"
#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "res/item_table.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"

// These pointers own the windows and also tell whether one exists; a question window hidden after
// an answer still counts as existing.
std::unique_ptr<Tdov_StitchQA> QuizWindow;
std::unique_ptr<Tdov_Inquire_QA> QuizScoreWindow;
std::unique_ptr<Tdov_QA_Exchange> QuizExchangeWindow;

// Each row is a cost in points and the item ids it buys; the loops over the items skip id 0.
// PrizeAt and Paint count 15 rows with literals, so a change of the row count must reach them too.
const std::array<QuizPrize, 15> QuizPrizeTable{{{100, {48015, 48014}},
                                                {300, {58518}},
                                                {400, {58519}},
                                                {500, {28055, 28056}},
                                                {600, {31122}},
                                                {700, {58399}},
                                                {800, {44001, 44023, 44169}},
                                                {900, {28176}},
                                                {1000, {58182, 63555}},
                                                {1100, {28168, 28173}},
                                                {1200, {28345}},
                                                {1300, {40270}},
                                                {1500, {63023}},
                                                {1600, {63024}},
                                                {2000, {28311}}}};

namespace {

void QuizNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

void QuizText(Surface& t, int32_t size, int32_t x, int32_t y, uint16_t colour, uint16_t back, int32_t width,
              int32_t lineHeight, const std::string& text, bool transparent = true) {
  DrawWidgetText(t, {size, x, y, 0, colour, back, width, lineHeight, text, transparent});
}

// A string cut to at most n bytes (its field's size) without splitting a
// double-byte character.
std::string CutChars(const std::string& s, size_t n) {
  // Walks whole characters and stops before the one that would pass the limit: two double-byte
  // characters cut to 3 bytes leave 2. A lead byte at the very end of the text counts as a single
  // byte.
  size_t i = 0;
  while (i < s.size()) {
    const size_t step = static_cast<uint8_t>(s[i]) >= 0x81 && i + 1 < s.size() ? 2 : 1;
    if (i + step > n) break;
    i += step;
  }
  return s.substr(0, i);
}

// The byte length of these texts also sets the width of their press zones in EntryAt.
const char* const kInquireEntries[2] = {"1.「 查询答对题数与积分 」", "2.「 积分兑换奖品 」"};

}  // namespace

// ---- question window -------------------------------------------------------

Tdov_StitchQA::Tdov_StitchQA() {
  SetBounds(180, 60, 500, 400);
  SetBorderWidth(8);
  UseBorderSet3();
  PicId = WidgetPicIndex("ash006");
  AnswerButton = PicButton(this, 110, 315, 56, 30, "Buy002", [this] { SubmitAnswer(); });
  SecondButton = PicButton(this, 300, 315, 56, 30, "Buy003", [this] { NotEndedNotice(); });
  // The X gives up the contest, not just the window: Quit queues an event and clears the role's
  // quiz flag.
  CloseButton = laba::CloseButton(this, 460, 5, [this] { Quit(); });
}

void Tdov_StitchQA::ShowQuestion(const std::string& question, const std::array<std::string, 4>& answers) {
  Question = CutChars(question, 100);
  // 30 bytes hold at most 15 double-byte characters.
  for (size_t i = 0; i < 4; ++i) Answers[i] = CutChars(answers[i], 30);
  // The choice of the last question stays marked for the next one.
  HoldFocus();
}

void Tdov_StitchQA::ShowTotals(uint16_t right, uint16_t wrong, int32_t totalRight) {
  // From here the answer button only closes the window, and Paint leaves out the choice marks.
  Finished = 1;
  const int32_t answered = right + wrong;
  // The divisor 1 covers a contest without any answer, which gives 0. The division drops the
  // fraction: 2 right and 1 wrong give 200 / 3 = 66.
  const int32_t rate = right * 100 / (answered == 0 ? 1 : answered);
  Question = "「智力大挑战活动结束」";
  Answers = {"累计答对" + std::to_string(totalRight) + "题", "本次活动一共答对" + std::to_string(right) + "题",
             "本次活动一共答错" + std::to_string(wrong) + "题", "本次活动答对率" + std::to_string(rate) + "_"};
  HoldFocus();
}

// Also sets Visible, so calling it on a hidden window brings that window back.
void Tdov_StitchQA::HoldFocus() {
  Visible = 1;
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->ShowForm(this, true);
  GameMenuHandler->SetFocus(AnswerButton);
  GameMenuHandler->SetModal(true, this);
}

void Tdov_StitchQA::SubmitAnswer() {
  if (Finished != 0) {
    CloseWindow();
    return;
  }
  // Choices 0..3 go out as 1..4, so the third answer sends the bytes 9 and 3. Any other value,
  // meaning no choice, goes out as 11.
  const uint8_t answer = SelectedAnswer <= 3 ? static_cast<uint8_t>(SelectedAnswer + 1) : 11;
  laba::QueueEvent(std::string{'\x09', static_cast<char>(answer)});
  // Hidden rather than closed: the totals message fills the window only if it still exists, and
  // the marked choice is kept for the next question.
  Visible = 0;
  if (GameMenuHandler != nullptr) {
    // Modality is released only if this window holds it, so another modal form keeps its own.
    if (GameMenuHandler->ModalForm == this) GameMenuHandler->SetModal(false, nullptr);
    GameMenuHandler->ShowForm(this, false);
  }
}

void Tdov_StitchQA::NotEndedNotice() { QuizNotice("「智力大挑战活动尚未结束」"); }

void Tdov_StitchQA::Quit() {
  laba::QueueEvent("\x20");
  QuizNotice("结束「智力大挑战活动」");
  if (OwnRole != nullptr) OwnRole->QuizEventFlag = 0;
  // Stays last, so that no member is used once the window is given up.
  CloseWindow();
}

void Tdov_StitchQA::CloseWindow() { laba::CloseForm(QuizWindow); }

void Tdov_StitchQA::Paint(Surface& t) {
  if (PicId >= 0 && WidgetPics != nullptr) WidgetPics->DrawPic(PicId, t, Left, Top, true);
  QuizText(t, 2, Left + 25, Top + 40, 0x0841, 0, 476, 32, Question);
  static constexpr int32_t kAnswerY[4] = {150, 185, 220, 258};
  for (size_t i = 0; i < 4; ++i) QuizText(t, 2, Left + 76, Top + kAnswerY[i], 0x0841, 0, 476, 18, Answers[i]);
  if (GameMenuHandler != nullptr) {
    const int32_t mx = GameMenuHandler->MouseX - Left, my = GameMenuHandler->MouseY - Top;
    // The warning zone is much larger than the close button at (460, 5) and reaches 30 pixels
    // above the window, so it shows before the pointer gets to the X.
    if (mx >= 370 && mx < 570 && my >= -30 && my < 80)
      QuizText(t, 0, Left + 360, Top + 33, 0xFFFF, 0xF800, 250, 18, "若点选 「 X 」,即视同放弃比赛！", false);
  }
  if (Finished != 0) return;
  for (int32_t i = 0; i < 4; ++i)
    laba::DrawPic(t, i == SelectedAnswer ? "ash010" : "ash009", Left + 38, Top + 155 + 35 * i);
}

void Tdov_StitchQA::Render(Tgk_MenuHandler& h) {
  // Must come before HoldFocus, which sets Visible: without this return a window hidden by
  // SubmitAnswer would reappear on the next frame.
  if (!Visible) return;
  if (h.Target != nullptr) Paint(*h.Target);
  HoldFocus();
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
  Tgk_Form::Render(h);
}

void Tdov_StitchQA::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t rx = x - Left, ry = y - Top;
  // Bands of 32 pixels repeat every 35: offset 200 lies in 185..216 and picks the second answer,
  // while 183 falls into a gap and keeps the old choice.
  for (int32_t i = 0; i < 4; ++i)
    if (rx >= 38 && rx < 550 && ry >= 150 + 35 * i && ry < 182 + 35 * i) SelectedAnswer = static_cast<uint8_t>(i);
}

// ---- score query -----------------------------------------------------------

Tdov_Inquire_QA::Tdov_Inquire_QA() {
  SetBounds(300, 200, 254, 240);
  SetBorderWidth(8);
  PicId = WidgetPicIndex("ash002");
  laba::CloseButton(this, 223, 5, [] { CloseWindow(); });
  // Asks for the totals as soon as the window is made; message 15 fills them in if the window is
  // still there when it comes.
  laba::QueueEvent("\x0A");
}

void Tdov_Inquire_QA::HoldFocus() { laba::FocusModal(this); }

void Tdov_Inquire_QA::CloseWindow() { laba::CloseForm(QuizScoreWindow); }

int32_t Tdov_Inquire_QA::EntryAt(int32_t x, int32_t y, bool hover) const {
  const int32_t rx = x - Left, ry = y - Top;
  for (int32_t i = 0; i < 2; ++i) {
    const auto len = static_cast<int32_t>(std::string(kInquireEntries[i]).size());
    // The zones start at 45 for hovering and 42 otherwise, so a press at offset 43 can hit the
    // first entry although it is not lit. The second entry lies 25 pixels lower. The result is 1
    // or 2, and 0 means no entry.
    if (rx >= 18 && rx <= 12 * len && ry >= (hover ? 45 : 42) + 25 * i && ry <= 61 + 25 * i) return i + 1;
  }
  return 0;
}

void Tdov_Inquire_QA::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) {
    Surface& t = *h.Target;
    if (PicId >= 0 && WidgetPics != nullptr) {
      // Makes a shorter panel from the 240-pixel picture: its top 100 rows, then its last 10 rows
      // directly below as the lower edge, 110 in all.
      WidgetPics->DrawPicRect(PicId, t, Left, Top, Rect{0, 0, Width, Height - 140}, true);
      WidgetPics->DrawPicRect(PicId, t, Left, Top + 100, Rect{0, Height - 10, Width, Height}, true);
    }
    if (ResultShown != 0) {
      const std::string a = "目前累计答对题数：" + std::to_string(CorrectCount) + "题";
      const std::string b = "目前累计积分：" + std::to_string(ScorePoints) + "分";
      QuizText(t, 0, Left + 18, Top + 45, 0x001F, 0x07E0, 12 * static_cast<int32_t>(a.size()), 16, a, false);
      QuizText(t, 0, Left + 18, Top + 70, 0x001F, 0x07E0, 12 * static_cast<int32_t>(b.size()), 16, b, false);
    } else {
      QuizText(t, 0, Left + 55, Top + 20, 0x001F, 0, 216, 16, "积分查询及奖品兑换");
      const int32_t lit = EntryAt(h.MouseX, h.MouseY, true);
      for (int32_t i = 0; i < 2; ++i) {
        const std::string e = kInquireEntries[i];
        QuizText(t, 0, Left + 18, Top + 45 + 25 * i, lit == i + 1 ? 0x001F : 0x0841, lit == i + 1 ? 0x07E0 : 0,
                 12 * static_cast<int32_t>(e.size()), 16, e, lit != i + 1);
      }
    }
  }
  HoldFocus();
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
  Tgk_Form::Render(h);
}

void Tdov_Inquire_QA::MouseDown(uint8_t, int32_t x, int32_t y) {
  // With the totals on screen the entries are no longer drawn, so a press must not reach them.
  if (ResultShown != 0) return;
  const int32_t entry = EntryAt(x, y);
  if (entry == 1) ResultShown = 1;
  if (entry != 2 || QuizExchangeWindow) return;
  Tdov_QA_Exchange* ex = laba::MakeForm(QuizExchangeWindow);
  // The exchange window gets the totals as they stand now. Message 15 updates only the score
  // window, so one that comes later does not reach the exchange.
  ex->SetScore(CorrectCount, ScorePoints);
  laba::FocusModal(ex);
  CloseWindow();
}

void OpenQuizScoreWindow() {
  // An open window is left as it is, and no second query goes out.
  if (QuizScoreWindow) return;
  laba::MakeForm(QuizScoreWindow)->HoldFocus();
}

// ---- exchange --------------------------------------------------------------

Tdov_QA_Exchange::Tdov_QA_Exchange() {
  // The item rows, the count arrows and their press boxes use fixed screen coordinates that fit
  // this position, so moving the window means changing them as well.
  SetBounds(150, 60, 500, 399);
  SetBorderWidth(8);
  PicId = WidgetPicIndex("clrball3");
  laba::CloseButton(this, 470, 0, [] { CloseWindow(); });
  PicButton(this, 400, 345, 70, 30, "famark24", [this] { Exchange(); });
  CountEditor = new Tgk_Editor(this);
  CountEditor->SetBounds(82, 345, 80, 32);
  // Four digits keep the count at 9999 or less, which fits the 16-bit Count.
  CountEditor->SetMaxLength(4);
  CountEditor->FontColor = 0xFFE0;
  CountEditor->Transparent = 1;
  CountEditor->SetText("0");
  CountEditor->SetVisible(true);
}

void Tdov_QA_Exchange::SetScore(int32_t correct, int32_t points) {
  CorrectCount = correct;
  ScorePoints = points;
}

bool Tdov_QA_Exchange::IsDigits(const std::string& s) {
  // The empty text needs its own test, as all_of is true for it. Both tests together keep
  // std::stoi in CheckCount from throwing on text that is no number.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Brings Count and TotalCost in line with the typed text. Paint calls it on every frame, so typing
// needs no handler of its own. Afterwards either the points cover the cost or both values are 0:
// with 1000 points and a prize of 300, a count of 3 stays (900) and 4 (1200) falls back to 0.
void Tdov_QA_Exchange::CheckCount() {
  const std::string text = CountEditor->Text;
  if (!IsDigits(text) || text.size() > 4) {
    Count = 0;
    TotalCost = 0;
    CountEditor->SetText("0");
    return;
  }
  Count = static_cast<uint16_t>(std::stoi(text));
  TotalCost = QuizPrizeTable[ChosenPrize].Cost * Count;
  if (TotalCost > ScorePoints || ScorePoints < 0) {
    Count = 0;
    TotalCost = 0;
    CountEditor->SetText("0");
  }
}

void Tdov_QA_Exchange::CountUp() {
  const int32_t count = CountEditor->Text.empty() ? 0 : Count;
  // Refuses the step that the points would not cover, where CheckCount would reset the whole count
  // to 0. TotalCost is left to the next CheckCount.
  if ((count + 1) * QuizPrizeTable[ChosenPrize].Cost > ScorePoints) return;
  Count = static_cast<uint16_t>(count + 1);
  CountEditor->SetText(std::to_string(Count));
}

void Tdov_QA_Exchange::CountDown() {
  // Count is unsigned; one step below 0 would wrap to 65535.
  if (Count == 0) return;
  --Count;
  CountEditor->SetText(std::to_string(Count));
}

uint16_t Tdov_QA_Exchange::PrizeItemAt(int32_t x, int32_t y) const {
  const QuizPrize& prize = QuizPrizeTable[ChosenPrize];
  for (int32_t i = 0; i < 6; ++i) {
    const uint16_t item = prize.Items[static_cast<size_t>(i)];
    if (item == 0) continue;
    const auto length = static_cast<int32_t>(("<<" + laba::ItemName(item) + ">>").size());
    // Both row edges belong to the zone and the first match wins: at y 231, shared by two rows,
    // the upper item is taken. The width follows the length of the drawn name.
    if (x >= 180 && x <= 232 + 8 * length && y >= 195 + 36 * i && y <= 231 + 36 * i) return item;
  }
  // Away from the rows the first item is taken, so the preview does not go blank when the mouse
  // leaves the list.
  return prize.Items[0];
}

void Tdov_QA_Exchange::ShowPrizeItem(Surface& t, uint16_t item) const {
  if (item == 0) return;
  if (WidgetPics != nullptr) WidgetPics->DrawBigPic(t, Left + 250, Top + 140, item);
  const ItemRecord* record = nullptr;
  // An exception from the look-up costs only the description; the large picture is already drawn.
  try {
    record = RoleItemRecord(item);
  } catch (const std::exception&) {
    record = nullptr;
  }
  if (record != nullptr) DrawWidgetText(t, {0, Left + 375, Top + 150, 1, 0xFFE0, 0, 112, 16, record->Description(), true});
}

int32_t Tdov_QA_Exchange::PrizeAt(int32_t x, int32_t y) const {
  for (int32_t j = 0; j < 15; ++j) {
    // Six boxes a row, 75 pixels apart, with rows 20 apart: prize 8 is column 2 of row 1, at Left
    // + 180, Top + 60. Paint uses the same formula, and both must change together.
    const int32_t bx = Left + 30 + 75 * (j % 6), by = Top + 40 + 20 * (j / 6);
    if (x >= bx && x < bx + 11 && y >= by && y < by + 9) return j;
  }
  return -1;
}

void Tdov_QA_Exchange::Exchange() {
  // The text may have changed since the last frame, so the count is taken from it again before
  // anything is sent.
  CheckCount();
  if (Count == 0 || CountEditor->Text.empty()) {
    QuizNotice("未选择需兑换的数量！");
    return;
  }
  // Only what the points cover goes out.
  if (static_cast<int64_t>(QuizPrizeTable[ChosenPrize].Cost) * Count > ScorePoints) return;
  // The prize is named by its cost, not its row in the table; the costs in the table all differ.
  laba::QueueEvent(std::string{'\x0B'} + laba::Word(QuizPrizeTable[ChosenPrize].Cost) + laba::Word(Count));
  CloseWindow();
}

void Tdov_QA_Exchange::CloseWindow() { laba::CloseForm(QuizExchangeWindow); }

void Tdov_QA_Exchange::Paint(Surface& t) {
  if (PicId >= 0 && WidgetPics != nullptr) WidgetPics->DrawPic(PicId, t, Left, Top, true);
  QuizText(t, 2, Left + 180, Top + 12, 0xFC00, 0, 250, 30, "积分兑换选单");
  for (int32_t j = 0; j < 15; ++j) {
    const int32_t bx = Left + 30 + 75 * (j % 6), by = Top + 40 + 20 * (j / 6);
    laba::DrawPic(t, j == ChosenPrize ? "ash008" : "ash007", bx, by);
    QuizText(t, 0, Left + 45 + 75 * (j % 6), by, 0x001F, 0x07E0, 60, 16,
             std::to_string(QuizPrizeTable[static_cast<size_t>(j)].Cost), false);
  }
  // Must run before the lines below, which draw what remains from TotalCost.
  CheckCount();
  laba::DrawPicPart(t, "Life05", 240, 420, Rect{50, 5, 100, 21});
  QuizText(t, 0, Left + 30, Top + 340, 0x001F, 0x07E0, 350, 16,
           "目前累计积分：" + std::to_string(ScorePoints) + "  兑换后剩余：" + std::to_string(ScorePoints - TotalCost),
           false);
  QuizText(t, 0, Left + 30, Top + 360, 0xFFFF, 0xF800, 60, 16, std::to_string(QuizPrizeTable[ChosenPrize].Cost),
           false);
  QuizText(t, 0, Left + 70, Top + 360, 0x001F, 0, 20, 16, "X");
  QuizText(t, 0, Left + 145, Top + 360, 0x001F, 0, 20, 16, "份");
  // The upper arrow adds one and the lower takes one away; MouseDown tests boxes at these same
  // screen positions.
  laba::DrawPicPart(t, "lottery2", 320, 420, Rect{0, 0, 11, 11});
  laba::DrawPicPart(t, "lottery3", 320, 432, Rect{0, 0, 11, 11});
}

void Tdov_QA_Exchange::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) {
    Surface& t = *h.Target;
    Paint(t);
    const QuizPrize& prize = QuizPrizeTable[ChosenPrize];
    for (int32_t i = 0; i < 6; ++i) {
      const uint16_t item = prize.Items[static_cast<size_t>(i)];
      if (item == 0) continue;
      if (WidgetPics != nullptr) WidgetPics->DrawIcon(t, 180, 195 + 36 * i, item, 0, true);
      QuizText(t, 0, 217, 205 + 36 * i, 0xF81F, 0, 300, 16, "<<" + laba::ItemName(item) + ">>");
    }
    ShowPrizeItem(t, PrizeItemAt(h.MouseX, h.MouseY));
  }
  // The count editor keeps the focus while the window is open.
  laba::FocusModal(this);
  h.SetFocus(CountEditor);
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
  Tgk_Form::Render(h);
}

void Tdov_QA_Exchange::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t prize = PrizeAt(x, y);
  if (prize >= 0) {
    ChosenPrize = static_cast<uint8_t>(prize);
    // The count is priced again for the new prize at once: 5 at 100 fits 1000 points, but after a
    // change to 300 the 1500 is too much and the count falls to 0.
    CheckCount();
    return;
  }
  if (laba::Inside(x, y, 320, 420, 332, 432)) CountUp();
  if (laba::Inside(x, y, 320, 432, 332, 444)) CountDown();
}

// ---- messages --------------------------------------------------------------

bool DispatchQuizMessage(const std::string& payload) {
  // True means the code is known, even if nothing changed because the window or the role is
  // absent.
  if (payload.empty()) return false;
  MessageReader r(payload, 1);
  switch (static_cast<uint8_t>(payload[0])) {
    case 12: {
      // A question cut short takes what is there. The length byte is read
      // before what is left is measured.
      const auto text = [&r]() -> std::string {
        if (r.AtEnd()) return std::string();
        const size_t length = r.U8();
        return r.Bytes(std::min(length, r.Left()));
      };
      std::string question = text();
      std::array<std::string, 4> answers;
      // The question and four answers follow one another, each behind its length byte; those
      // missing at the end become empty strings.
      for (auto& a : answers) a = text();
      if (MapCharacters != nullptr && MapCharacters->OwnMan != nullptr) MapCharacters->OwnMan->StopHere();
      laba::MakeForm(QuizWindow)->ShowQuestion(question, answers);
      return true;
    }
    case 13: {
      const uint8_t v = r.U8();
      if (v == 1) QuizNotice("答对了");
      if (v == 2) QuizNotice("答错了");
      if (v == 3 && GameSender != nullptr) GameSender->SendActionToViewers(protocol_profile::QuizViewerTargetId, 4, {}, 0);
      return true;
    }
    case 14: {
      const uint16_t right = r.U16();
      const uint16_t wrong = r.U16();
      const int32_t total = r.I32();
      // Totals that arrive after the player has quit find no window and are dropped.
      if (QuizWindow) QuizWindow->ShowTotals(right, wrong, total);
      return true;
    }
    case 15: {
      const int32_t correct = r.I32();
      const int32_t points = r.I32();
      if (QuizScoreWindow) {
        QuizScoreWindow->CorrectCount = correct;
        QuizScoreWindow->ScorePoints = points;
      }
      return true;
    }
    case 16: {
      std::vector<std::pair<uint16_t, int32_t>> sums;
      // Six bytes a record: item, three skipped bytes, count. A shorter rest is ignored instead of
      // raising an error. Counts of the same item are added up, so records of 2 and 3 give one
      // notice with X5. At most six different items are kept; a seventh is dropped, while repeats
      // of the kept ones still add.
      while (r.Left() >= 6) {
        const uint16_t item = r.U16();
        r.Skip(3);
        const uint8_t count = r.U8();
        auto it = std::find_if(sums.begin(), sums.end(), [item](const auto& s) { return s.first == item; });
        if (it != sums.end())
          it->second += count;
        else if (sums.size() < 6)
          sums.emplace_back(item, count);
      }
      for (const auto& [item, sum] : sums)
        QuizNotice("恭喜你兑换到『" + laba::ItemName(item) + " X" + std::to_string(sum) + "』！");
      return true;
    }
    case 17: {
      const uint8_t v = r.U8();
      if (v == 1) QuizNotice("「智力大挑战活动」，报名成功");
      if (v == 2) QuizNotice("非报名时间！");
      if (v == 3) QuizNotice("已经报名...");
      // The money is optional: it is taken only when four bytes are left. The cast keeps amounts
      // above the signed range positive.
      if (r.Left() >= 4) {
        const auto money = static_cast<uint32_t>(r.I32());
        if (OwnRole != nullptr) OwnRole->Money = money;
      }
      return true;
    }
    case 45: {
      const uint8_t v = r.U8();
      if (v == 1) {
        const int32_t map =
            MapCharacters != nullptr && MapCharacters->OwnMan != nullptr ? MapCharacters->OwnMan->MapNumber : 0;
        // The flag is set only on these four maps; elsewhere the start message changes nothing.
        // Without an own character the map is 0, which matches none of them. The end message below
        // clears the flag on any map.
        if (map == 1300 || map == 2800 || map == 3300 || map == 8100) {
          if (OwnRole != nullptr) OwnRole->QuizEventFlag = 1;
          CancelPendingInteractions();
        }
      }
      if (v == 2 && OwnRole != nullptr) OwnRole->QuizEventFlag = 0;
      return true;
    }
    default: return false;
  }
}

// Unlike Quit, this queues no event itself and leaves the role's quiz flag as it is.
void CloseEventWindows() {
  laba::DropForm(QuizWindow);
  laba::DropForm(QuizScoreWindow);
  laba::DropForm(QuizExchangeWindow);
  DropFamousLobbyWindows();
  DropFamousSpoilsWindows();
}
