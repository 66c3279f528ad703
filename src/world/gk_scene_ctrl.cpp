/*
 * Defines the global scene pointer, which starts out null.
 */
#include "world/gk_scene_ctrl.h"

Tgk_SceneCtrl* GameScene = nullptr;
