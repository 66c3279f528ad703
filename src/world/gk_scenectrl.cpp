/*
 * Holds the definition of the shared scene pointer, initially null.
 */
#include "world/gk_scenectrl.h"

Tgk_SceneCtrl* GameScene = nullptr;


