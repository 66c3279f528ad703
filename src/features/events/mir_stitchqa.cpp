/*
 * Runs one modal quiz from the server's payload to the answer sent back. OpenStitchQuiz creates
 * the window and StartQuiz works out the right positions, loads the records and arranges their
 * answers; a fault there ends in GiveUp. After that Confirm, GiveUp or the countdown in Render
 * decides the outcome, sends it and calls CloseQuiz. The closed_ flag makes the first of these
 * win, so one quiz sends at most one result. CloseQuiz may delete the window at once, so no member
 * may be used after it.
 */
#include "features/events/mir_stitchqa.h"

#include <algorithm>

#include "chars/gk_role.h"
#include "features/events/mir_guesslighthandler.h"
#include "requests/gk_msgsender.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"

TMir_StitchQA* StitchQuizWindow = nullptr;

namespace {

// "None of the above" and "all of the above" refer to the rows over them, so they only make sense
// in the last row. The drawing and the arranging of answers both treat them apart for that reason.
constexpr const char* kQuizNone = "以上皆非";
constexpr const char* kQuizAll = "以上皆是";

// The 152 sub-code that carries the answer of kinds 3, 5, 6, 7.
uint8_t QuizTableCode(uint8_t kind) {
  switch (kind) {
    case 3: return 93;
    case 5: return 172;
    case 6: return 178;
    case 7: return 180;
    // 0 means the kind has no table command; GiveUp then closes without sending.
    default: return 0;
  }
}

std::string TrimSpaces(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return std::string();
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

bool IsSpecialAnswer(const std::string& s) { return s == kQuizNone || s == kQuizAll; }

// Reads a little-endian word and needs two bytes; bytes 34 12 in hex give 0x1234.
uint16_t PayloadWord(const std::string& p) {
  return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | static_cast<uint8_t>(p[1]) << 8);
}

}  // namespace

TMir_StitchQA::TMir_StitchQA() {
  SetBounds(180, 60, 500, 400);
  SetBorderWidth(8);
  UseBorderSet3();
  PicId = WidgetPicIndex("ash006");
  RowPictureSelected = WidgetPicIndex("ash010");
  RowPicture = WidgetPicIndex("ash009");
  ConfirmButton = new Tgk_Button(this);
  ConfirmButton->SetBounds(110, 315, 56, 30);
  ConfirmButton->SetPicture("Buy002");
  ConfirmButton->OnClick = [this] { Confirm(); };
  GiveUpButton = new Tgk_Button(this);
  GiveUpButton->SetBounds(300, 315, 56, 30);
  GiveUpButton->SetPicture("Buy003");
  GiveUpButton->OnClick = [this] { GiveUp(); };
  SetVisible(false);
}

// Depends on Kind, so StartQuiz has to set that first. Kind 5 has no computed position, as its
// payload carries one. Without an own role the attribute sum counts as 0. The sum is built in 64
// bits so that adding the maxima and the money cannot overflow 32.
uint8_t TMir_StitchQA::RightPosition(int32_t n) const {
  if (Kind == 5 || OwnRole == nullptr) return Kind == 5 ? 0 : QuizRightPosition(n, 0);
  // The attribute codes 21, 23, 25 (the three maxima) and, but for the
  // riddles, 60 (money).
  int64_t a = static_cast<int64_t>(OwnRole->EssenceMax) + OwnRole->QiMax + OwnRole->SpiritMax;
  if (Kind != 2) a += OwnRole->Money;
  return QuizRightPosition(n, a);
}

bool TMir_StitchQA::StartQuiz(uint8_t kind, const std::string& payload) {
  Kind = kind;
  QuestionIndex = 0;
  Selection = NoSelection;
  RightPositions.clear();
  Questions.clear();
  const char* file = QuizFileOf(kind);
  std::string fault;
  uint16_t number = 0;
  if (file == nullptr) {
    fault = "no such quiz kind";
  } else if (kind == 1) {
    if (payload.size() != 10) fault = "not ten question numbers";
    for (char n : payload) RightPositions.push_back(RightPosition(static_cast<uint8_t>(n)));
  } else if (kind == 2) {
    if (payload.size() != 1 || LanternRiddles == nullptr || Lantern < 1 || Lantern > TMir_GuessLightHandler::LanternCount)
      fault = "no lantern riddle asked";
    else
      number = static_cast<uint16_t>(LanternRiddles->Lantern(Lantern).QuestionNumber);
    // RightPositions gets its entry here whenever the payload has a byte. An empty payload has
    // already set a fault, so RightPositions[0] below is never read from an empty list.
    if (!payload.empty()) RightPositions.push_back(RightPosition(static_cast<uint8_t>(payload[0])));
  } else if (payload.size() < 3) {
    fault = "a short question";
  } else {
    number = PayloadWord(payload);
    const auto third = static_cast<uint8_t>(payload[2]);
    RightPositions.push_back(kind == 5 ? third : RightPosition(third));
    if (kind == 5 && (third < 1 || third > 4)) fault = "a right position outside 1..4";
  }
  if (fault.empty()) {
    const std::vector<QuizRecord> records = LoadQuizFile(file, QuizKeyOf(kind));
    if (kind == 1) {
      if (!ChooseTenRecords(records)) fault = "too few questions in the file";
    } else if (number < 1 || number > records.size()) {
      fault = "question " + std::to_string(number) + " outside the file";
    } else {
      // Record numbers count from 1: number 1 is records[0], and 0 was turned away above.
      Questions.push_back(records[number - 1u]);
      ArrangeAnswers(0, RightPositions[0]);
    }
  }
  if (!fault.empty()) {
    // Nothing can be asked: the quiz is given up at once, so the server
    // does not wait for an answer that never comes.
    WriteErrorLog("quiz of kind " + std::to_string(kind) + ": " + fault);
    // Without a menu handler this deletes the window, so nothing but the return may follow.
    GiveUp();
    return false;
  }
  if (kind == 2 && LanternRiddles != nullptr) LanternRiddles->RiddleOpen = 1;
  SecondMark = FrameNow;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->ShowForm(this, true);
    GameMenuHandler->SetFocus(ConfirmButton);
    GameMenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
  return true;
}

// Draws ten different records, one for each right position. A record whose right answer is special
// fits only a slot with position 4. One whose fourth answer is special fits only the other slots,
// because with the right answer in row 4 ArrangeAnswers would push the special one up to row 3.
// False when a slot has no record left to take; Questions may then be partly filled.
bool TMir_StitchQA::ChooseTenRecords(const std::vector<QuizRecord>& file) {
  if (RightPositions.size() != 10) return false;
  // The first 60 records are the pool; a shorter file gives what it has.
  const size_t pool = std::min<size_t>(file.size(), 60);
  std::vector<bool> taken(pool, false);
  for (size_t slot = 0; slot < 10; ++slot) {
    const uint8_t p = RightPositions[slot];
    // The records the drawing would accept for this slot: a special right
    // answer only at position 4, a special fourth answer only elsewhere.
    std::vector<size_t> eligible;
    for (size_t r = 0; r < pool; ++r) {
      if (taken[r]) continue;
      const bool first = IsSpecialAnswer(TrimSpaces(QuizText(file[r], 1)));
      const bool fourth = IsSpecialAnswer(TrimSpaces(QuizText(file[r], 4)));
      if ((first && p == 4) || (!first && fourth && p != 4) || (!first && !fourth)) eligible.push_back(r);
    }
    if (eligible.empty()) return false;
    // The empty check above must stay ahead of this: size() - 1 would wrap round and the
    // distribution would pick an index outside the list.
    const size_t r = eligible[std::uniform_int_distribution<size_t>(0, eligible.size() - 1)(Rng)];
    taken[r] = true;
    Questions.push_back(file[r]);
    ArrangeAnswers(slot, p);
  }
  return true;
}

// Expects the record in file order, right answer first, and overwrites it, so it may run only once
// per question. The countdown restarts even when the slot or position is out of range and the
// answers stay as they were.
void TMir_StitchQA::ArrangeAnswers(size_t slot, uint8_t p) {
  SecondsLeft = QuizSecondsOf(Kind);
  SecondMark = FrameNow;
  if (slot >= Questions.size() || p < 1 || p > 4) return;
  QuizRecord& q = Questions[slot];
  std::string answers[5];
  for (size_t i = 1; i <= 4; ++i) answers[i] = QuizText(q, i);
  int order[3] = {2, 3, 4};
  if (IsSpecialAnswer(answers[4])) {
    // Text 4 comes last, so with p = 1 the rows read 1, 3, 2, 4 and the special answer stays at
    // the bottom.
    order[0] = 3, order[1] = 2, order[2] = 4;
  } else if (Kind == 5) {
    // Indexed by p, with row 0 unused. The order is fixed, so equal payloads and files give equal
    // displays. For p = 2 the order 4, 2, 3 shows texts 4, 1, 2, 3 from top to bottom.
    static constexpr int kLoverOrders[5][3] = {{2, 3, 4}, {2, 3, 4}, {4, 2, 3}, {3, 4, 2}, {2, 3, 4}};
    std::copy(std::begin(kLoverOrders[p]), std::end(kLoverOrders[p]), order);
  } else {
    std::shuffle(std::begin(order), std::end(order), Rng);
  }
  std::string shown[5];
  shown[p] = answers[1];
  size_t next = 0;
  for (size_t row = 1; row <= 4; ++row)
    if (row != p) shown[row] = answers[order[next++]];
  for (size_t i = 1; i <= 4; ++i) SetQuizText(q, i, shown[i]);
}

void TMir_StitchQA::SendAnswer(uint8_t position) {
  if (GameSender == nullptr) return;
  if (Kind == 2)
    GameSender->SendNpcCommand(16, 0, std::string(1, static_cast<char>(position)), Lantern);
  else
    GameSender->SendGameTableCommand(QuizTableCode(Kind), std::string(1, static_cast<char>(position)));
}

// Always sends ten bytes, with zeros after the answered ones. A wrong third answer means answered
// = 2: two positions, then eight zeros.
void TMir_StitchQA::SendTenPositions(size_t answered) {
  std::string positions(10, '\0');
  for (size_t i = 0; i < answered && i < RightPositions.size() && i < 10; ++i)
    positions[i] = static_cast<char>(RightPositions[i]);
  if (GameSender != nullptr) GameSender->SendNpcCommand(14, 0, positions, 0);
}

void TMir_StitchQA::Confirm() {
  // Without a chosen row the answer is wrong (kind 1) or position 11.
  if (closed_) return;
  if (Kind == 1) {
    if (QuestionIndex < RightPositions.size() && RightPositions[QuestionIndex] == Selection + 1) {
      ++QuestionIndex;
      Selection = NoSelection;
      SecondsLeft = QuizSecondsOf(1);
      SecondMark = FrameNow;
      // More questions remain, so the window stays open; only the tenth right answer goes on to
      // send all positions.
      if (QuestionIndex < 10 && QuestionIndex < Questions.size()) return;
      SendTenPositions(10);
    } else {
      SendTenPositions(QuestionIndex);
    }
  } else {
    SendAnswer(static_cast<uint8_t>(Selection + 1));
  }
  CloseQuiz();
}

// The values sent lie outside the rows 1..4, so giving up cannot pass for a choice: zeros for
// kinds 1 and 2, 5 for the kinds with a table code.
void TMir_StitchQA::GiveUp() {
  if (closed_) return;
  if (Kind == 1)
    SendTenPositions(0);
  else if (Kind == 2)
    SendAnswer(0);
  else if (QuizTableCode(Kind) != 0)
    SendAnswer(5);
  CloseQuiz();
}

void TMir_StitchQA::CloseQuiz() {
  if (closed_) return;
  closed_ = true;
  if (Kind == 2 && LanternRiddles != nullptr) LanternRiddles->RiddleOpen = 0;
  // Cleared before the window is freed, so the global never points to a dead window and a new quiz
  // can open at once.
  if (StitchQuizWindow == this) StitchQuizWindow = nullptr;
  if (GameMenuHandler == nullptr) {
    delete this;
    return;
  }
  GameMenuHandler->SetModal(false, this);
  GameMenuHandler->QueueFree(this);
}

void TMir_StitchQA::MouseDown(uint8_t, int32_t x, int32_t y) {
  // Each row takes 33 pixels of a 35 pixel step: Top + 190 falls in row 1, which spans 185 to 217.
  // A click in the gap between rows keeps the earlier selection.
  for (int8_t i = 0; i < 4; ++i)
    if (x >= Left + 38 && x <= Left + 550 && y >= Top + 150 + 35 * i && y <= Top + 182 + 35 * i) {
      Selection = i;
      return;
    }
}

void TMir_StitchQA::Paint(Surface& target) {
  if (WidgetPics != nullptr) {
    WidgetPics->DrawPic(PicId, target, Left, Top, true);
    for (int32_t i = 0; i < 4; ++i)
      WidgetPics->DrawPic(i == Selection ? RowPictureSelected : RowPicture, target, Left + 38, Top + 155 + 35 * i, true);
  }
  if (QuestionIndex < Questions.size()) {
    const QuizRecord& q = Questions[QuestionIndex];
    DrawWidgetText(target, {2, Left + 25, Top + 40, 0, 0x0841, 0, 476, 32,
                            std::to_string(QuestionIndex + 1) + "." + QuizText(q, 0), true});
    static constexpr int32_t kAnswerY[4] = {150, 185, 220, 258};
    for (size_t i = 0; i < 4; ++i)
      DrawWidgetText(target, {2, Left + 76, Top + kAnswerY[i], 0, 0x0841, 0, 476, 18, QuizText(q, i + 1), true});
  }
  DrawWidgetText(target, {0, Left + 430, Top + 20, 0, 0xF800, 0, 348, 18, std::to_string(SecondsLeft), true});
}

void TMir_StitchQA::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  RenderSelfAndChildren(handler);
  if (closed_) return;
  // The countdown steps after the frame's drawing; at 0 the quiz is given
  // up once (the window is freed at the next deferred step).
  if (FrameNow - SecondMark > 1000 && SecondsLeft > 0) {
    // Takes off one second at most per frame and restarts from now, so a frame delayed by three
    // seconds costs the player only one.
    --SecondsLeft;
    SecondMark = FrameNow;
  }
  if (SecondsLeft == 0) {
    GiveUp();
    if (MessageLog != nullptr) MessageLog->ShowNotice("时间到！请多加练习...", 0);
  }
}

// A request that arrives while a quiz is open is dropped without a reply to the server. The global
// and the lantern are set before StartQuiz, which needs the lantern for kind 2 and, on failure,
// clears the global through CloseQuiz. The window may be gone when StartQuiz returns, so w must
// not be used afterwards.
void OpenStitchQuiz(uint8_t kind, const std::string& payload) {
  if (StitchQuizWindow != nullptr) return;
  auto* w = new TMir_StitchQA();
  StitchQuizWindow = w;
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(w);
  if (kind == 2 && LanternRiddles != nullptr) w->Lantern = LanternRiddles->CurrentLantern;
  w->StartQuiz(kind, payload);
}
