// The event windows that the command bar, the option list and the system
// menu only test for existence (least forms, grown in place by the events
// subsystem). Each is a singleton held by its global; null while closed.
#pragma once

#include <memory>

#include "features/feature_window.h"

// The intelligence-challenge quiz.
struct Tdov_StitchQA : FeatureWindow {};
// The famous-clan battle.
struct TFamousClanBattleForm : FeatureWindow {};

extern std::unique_ptr<Tdov_StitchQA> QuizWindow;
extern std::unique_ptr<TFamousClanBattleForm> FamousClanBattleWindow;

// Closes both (the game stage's teardown).
void CloseEventWindows();
