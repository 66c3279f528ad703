/*
 * Holds both dice tables; freeing nulls each pointer, so repeating it does nothing.
 */
#include "features/games/vrn_dicehandle.h"

VRN_DiceHandle* HouseDice = nullptr;
VRN_MultiDiceHandle* PartyDiceTable = nullptr;

void FreeDiceTables() {
  delete HouseDice;
  HouseDice = nullptr;
  delete PartyDiceTable;
  PartyDiceTable = nullptr;
}
