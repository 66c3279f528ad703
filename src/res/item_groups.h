// Fixed game rules over numbers that the server and the data files use:
// books that may not be exchanged for fragments, the secret book that a
// treasure book is made from, equipment slot numbers, faction codes and
// names, items barred in the martial-arts convention and server bands.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The faction codes in slot order 1..17 (index 0 unused, 0).
extern const std::array<uint8_t, 18> FactionCodes;
// The display names of the faction slots 1..17 (index 0 unused). Slot 17 is
// "江湖武学"; slots 1..16 are the sect names of the game's content and stay
// empty until the content supplies them.
extern std::array<std::string, 18> FactionNames;

// Rows 1..19 of item ids barred in the martial-arts convention (row 0 unused);
// a row's count is its size. Rows 1..16 are filled by InitConventionBarredItems.
extern std::array<std::vector<uint16_t>, 20> ConventionBarredItems;

// Fills ConventionBarredItems with the fixed rows (called once at program
// start; a repeated call starts from empty rows).
void InitConventionBarredItems();
// Appends an id to row 1..19; throws RangeError for any other row.
void AddConventionBarredItem(int row, uint16_t itemId);

// The low 16 bits of a value, unsigned.
uint16_t ItemIdOfValue(int64_t value);
// True for the books that may not be exchanged for fragments.
bool IsFragmentExchangeRefused(uint16_t bookItemId);
// The secret book that the item of that id is made from; 0 for none.
uint16_t RequiredSecretBook(uint16_t itemId);
// True for 1..9.
bool IsEquipSlotNumber(int32_t n);
// The slot 1..17 of a faction code; 0 for code 0 and for unknown codes.
int FactionSlotOfCode(int32_t code);
// The display name of a faction code; empty for slot 0.
std::string FactionNameOfCode(int32_t code);
// 1 for servers 1..100, 2 for 101..200, 3 for 201..300, 4 for 301..400; 0 else.
int ServerBand(int32_t serverNumber);
