#include "games/vrn_dicehandle.h"

VRN_DiceHandle* DiceTable = nullptr;
VRN_MultiDiceHandle* MultiDiceTable = nullptr;

void FreeDiceTables() {
  delete DiceTable;
  DiceTable = nullptr;
  delete MultiDiceTable;
  MultiDiceTable = nullptr;
}
