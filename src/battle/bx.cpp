#include "battle/bx.h"

TBX* BattleScreen = nullptr;
