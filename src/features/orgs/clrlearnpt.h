// The learning-point conversion question of item 48035: a form that is
// never shown, alive only while it asks. It counts the items the conversion
// takes on the first inventory page and asks the server to convert when the
// player confirms.
#pragma once

#include <cstdint>

#include "ui/gk_form.h"

class TClrLearnPt : public Tgk_Form {
 public:
  // The items the conversion takes.
  static constexpr uint16_t FirstItem = 58182, SecondItem = 58265, ThirdItem = 63524;
  int32_t FirstCount = 0, SecondCount = 0, ThirdCount = 0;

  // Creates the question and asks it, unless one is already being asked.
  static void Open();
  // Frees the question; the answer needs nothing of it.
  static void Release();
  // Counts the three items and asks "确定要转换?", or says "未持有该道具".
  void Ask();
  // The confirmation's answer: OK sends the conversion request.
  static void Answer(bool ok);
};

// The question while it is asked; null otherwise.
extern TClrLearnPt* LearnPointQuestion;
