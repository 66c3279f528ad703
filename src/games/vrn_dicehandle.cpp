#include "games/vrn_dicehandle.h"

VRN_DiceHandle* DiceTable = nullptr;
VRN_MultiDiceHandle* MultiDiceTable = nullptr;
