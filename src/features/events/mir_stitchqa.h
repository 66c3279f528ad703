// The quiz window of the quizzes and the lantern riddles: started in kind 1
// (a quiz) or 2 (a lantern's riddle) with the server's data. Its questions
// and answers are the event subsystem's own (grown in place).
#pragma once

#include <memory>

#include "features/feature_window.h"

struct TMir_StitchQA : FeatureWindow {
  void StartQuiz(uint8_t kind, const std::string& data) { Fill(kind, data); }
};

// The open quiz window; empty while none is open.
extern std::unique_ptr<TMir_StitchQA> StitchQuizWindow;
