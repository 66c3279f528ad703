/*
 * Defines the global stage pointer and copies NextStage into Stage.
 */
#include "stage/gk_stage_ctrl.h"

Tgk_StageCtrl* GameStage = nullptr;

void Tgk_StageCtrl::LeaveStage() { Stage = NextStage; }
