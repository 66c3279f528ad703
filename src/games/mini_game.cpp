#include "games/mini_game.h"

int32_t ActivityScore = 0;
