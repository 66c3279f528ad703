#include "world/gk_scenectrl.h"

Tgk_SceneCtrl* GameScene = nullptr;

void Tgk_SceneCtrl::EffectDone() {
  if (EffectQueue.empty()) return;
  EffectQueue.pop_front();
  EffectRunning = false;
  EventPackWaiting = false;
}
