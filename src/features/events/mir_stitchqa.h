// The modal quiz window of the event quizzes: one multiple-choice question at
// a time with four answers, a countdown and two buttons. It serves six quiz
// kinds: 1 the ten-question quiz, 2 a lantern riddle, 3, 6, 7 festival
// quizzes and 5 the lovers' quiz, each with its own question file
// (res/quiz_file.h). The server only names question numbers; the right answer
// is stored first, and the window puts it at a position the server can work
// out too (RightPosition), so the answers sent are positions.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "res/quiz_file.h"
#include "ui/gk_button.h"
#include "ui/gk_form.h"

class TMir_StitchQA : public Tgk_Form {
 public:
  // 500 x 400 at (180, 60), border 8, the third border set; confirm at
  // (110, 315) and give-up at (300, 315); no selection, question 0.
  TMir_StitchQA();

  Tgk_Button* ConfirmButton = nullptr;
  Tgk_Button* GiveUpButton = nullptr;
  // The current question 0..9 (kind 1) or 0.
  uint8_t QuestionIndex = 0;
  uint8_t SecondsLeft = 0;
  uint8_t Kind = 0;
  uint32_t SecondMark = 0;
  int32_t RowPictureSelected = -1;
  int32_t RowPicture = -1;
  // The chosen answer row 0..3; NoSelection while none.
  static constexpr int8_t NoSelection = 10;
  int8_t Selection = NoSelection;
  // The display position 1..4 of each question's right answer.
  std::vector<uint8_t> RightPositions;
  // The questions shown, their answers in display order.
  std::vector<QuizRecord> Questions;
  // Kind 2: the lantern whose riddle is asked.
  uint8_t Lantern = 0;
  // Draws the kind-1 records and the free answer order; tests seed it.
  std::mt19937 Rng{std::random_device{}()};

  // Loads the questions of the kind from the payload (message 181/15: ten
  // question numbers; 181/22: one number after the lantern byte the caller
  // took; 184/96, 174, 182, 184: a 16-bit record number and one byte), then
  // focuses the confirm button and goes modal. False when the questions
  // cannot be set (missing or short file, wrong payload, a record number
  // outside the file): the give-up request is sent and the window closes
  // (it is freed; the caller must not touch it again).
  bool StartQuiz(uint8_t kind, const std::string& payload);
  // The position 1..4 of the right answer of question n for this kind, from
  // the own role's attributes; 0 for n outside 1..10.
  uint8_t RightPosition(int32_t n) const;
  // Puts the right answer of the question at position p and the other three
  // in the free rows; restarts the question's countdown.
  void ArrangeAnswers(size_t slot, uint8_t p);
  void Confirm();
  void GiveUp();
  // Ends the riddle of kind 2, leaves the modal state and frees the window
  // (deferred through the window manager); clears StitchQuizWindow.
  void CloseQuiz();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  bool closed_ = false;
  bool ChooseTenRecords(const std::vector<QuizRecord>& file);
  void SendAnswer(uint8_t position);
  void SendTenPositions(size_t answered);
};

// The open quiz window; null while none. Not the intelligence challenge's
// QuizWindow, which is another window.
extern TMir_StitchQA* StitchQuizWindow;

// Makes, registers and starts a quiz window unless one is open.
void OpenStitchQuiz(uint8_t kind, const std::string& payload);
