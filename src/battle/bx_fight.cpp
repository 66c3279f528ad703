#include "battle/bx_fight.h"

TBX_Fight* CurrentFight = nullptr;
