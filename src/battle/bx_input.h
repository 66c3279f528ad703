// The battle's keyboard rules that the battle input and the panels share:
// the command hot keys and the characters that may use the test and staff
// keys.
#pragma once

#include <cstdint>
#include <vector>

// The command of a letter key with Ctrl held ("移动(W)" is W -> 1); 0 for
// every other key.
uint8_t BattleHotkeyCommand(uint16_t key);

// The character ids that the settings name as test characters (the
// target-id entry, the grid read-out) and as staff characters (Insert,
// Pause, the test read-out). Empty unless the settings fill them; no id is
// built in.
extern std::vector<int32_t> BattleTestCharacterIds;
extern std::vector<int32_t> BattleStaffCharacterIds;
// A test or staff character: the server granted game-master mode and the
// id is listed as one (a special game-master character is a staff
// character too).
bool IsBattleTestCharacter(int32_t charId);
bool IsBattleStaffCharacter(int32_t charId);
// The own character as the first character of the battle debug log: its
// internal-force list has two staff items more. Needs game-master mode too.
bool IsBattleDebugCharacter(int32_t ownFighterId);
