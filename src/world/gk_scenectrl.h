// The scene controller of the game stage. Grown as the scene is built.
#pragma once

#include <cstdint>

class Tgk_SceneCtrl {
 public:
  // The kind of scene shown (2: a scene in which activities do not end).
  int32_t SceneKind = 0;
  // Set to 1 once the game-master headquarters-scene request was queued.
  uint8_t HqSceneFlag = 0;
};

// The scene controller; null outside the game stage.
extern Tgk_SceneCtrl* GameScene;
