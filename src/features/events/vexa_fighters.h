// The hero battle's message branches that act on the running fight, its
// grid and the battle screen (fighters joining, leaving and acting, ground
// items, area effects, minimap marks, the participants' fighter values).
// Each reads its records from the reader; a record cut short or a cell or
// slot out of range ends the message (RangeError). While no fight runs the
// branches that need one do nothing.
#pragma once

#include <cstdint>

class MessageReader;

// True when the sub-code is one of these branches (it was handled).
bool HandleVexaFightMessage(uint8_t sub, MessageReader& r);

// The battle a start byte of the battle start (sub-code 4) enters on the
// map; 0 none.
int32_t VexaStartBattleNumber(uint8_t startByte, int32_t map);
// The shop kind of a shop cell of the map, -1 for another cell.
int32_t VexaShopCellKind(int32_t map, int32_t row, int32_t column);
