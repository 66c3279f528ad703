#include "features/events/event_windows.h"

std::unique_ptr<Tdov_StitchQA> QuizWindow;
std::unique_ptr<TFamousClanBattleForm> FamousClanBattleWindow;

void CloseEventWindows() {
  QuizWindow.reset();
  FamousClanBattleWindow.reset();
}
