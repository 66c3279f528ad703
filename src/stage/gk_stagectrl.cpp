#include "stage/gk_stagectrl.h"

Tgk_StageCtrl* GameStage = nullptr;
