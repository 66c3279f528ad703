// The scene controller of the game stage. Grown as the scene is built.
#pragma once

#include <cstdint>

class Tgk_SceneCtrl {
 public:
  // 0 ground map, 1 scene map, 2 battle, 3 activity, 4 dice game, 5 shipyard,
  // 6/7 headquarters map and its editing, 8/9 home map and its editing,
  // 10 martial-art preview, 11 light building, 12 sea-zone editing.
  uint8_t SceneKind = 0;
};

// The scene; null before the game stage.
extern Tgk_SceneCtrl* GameScene;
