// The fixed item-id lists of the own role's item rules, each a set of
// inclusive ranges.
#pragma once

#include <cstdint>

#include "res/item_rules.h"

namespace role_lists {

// Guns: bits 2..7 of the second key hold the shots left.
inline constexpr IdRange kGuns[] = {{14901, 14908}};

// Weapons whose attribute effects run in battle.
inline constexpr IdRange kAttributeWeapons[] = {{11180, 11184}, {12181, 12185}, {13105, 13109}, {14095, 14099},
                                                {15119, 15123}, {15901, 15906}, {18120, 18124}};

// Weapons whose attribute the player chooses once they are put on.
inline constexpr IdRange kAttributeChoiceWeapons[] = {{11180, 11184}, {12181, 12185}, {13105, 13109},
                                                      {14095, 14099}, {15119, 15123}, {18120, 18124}};

// Faction equipment; the first six are the faction weapons.
inline constexpr uint16_t kFactionEquipment[] = {11128, 12122, 13062, 14050, 15073, 18057, 20047,
                                                 22055, 23032, 24026, 25045, 26062, 27123};
inline constexpr size_t kFactionWeaponCount = 6;

// Factions whose members wear only faction equipment in a faction contest.
inline constexpr int32_t kContestFactions[] = {10, 15, 19, 23, 32, 36};

inline constexpr IdRange kTournamentBanned[] = {
    {11023, 11025}, {11172, 11176}, {11193, 11198}, {11835, 11838}, {12020, 12021}, {12023, 12023},
    {12044, 12044}, {12169, 12177}, {12844, 12847}, {13017, 13017}, {13061, 13061}, {13099, 13101},
    {13830, 13830}, {14013, 14013}, {14089, 14091}, {14830, 14830}, {14909, 14911}, {15016, 15016},
    {15113, 15115}, {15830, 15830}, {18031, 18031}, {18070, 18071}, {18110, 18116}, {18132, 18137},
    {18836, 18838}, {20048, 20048}, {20085, 20085}, {20827, 20827}, {22056, 22056}, {22093, 22093},
    {23020, 23020}, {23033, 23033}, {24027, 24028}, {25046, 25046}, {25082, 25082}, {26827, 26827},
    {27003, 27003}, {27124, 27125}, {27171, 27173}, {27845, 27845}, {33746, 33775}, {33778, 33779},
    {58404, 58406}};

// Uniform pieces of the special scenes.
inline constexpr IdRange kUniforms[] = {{58404, 58406}};

// Items the waist pack does not give back on maps 1750 and 1751 (beside
// item kind 18).
inline constexpr IdRange kSpecialSceneItems[] = {{28055, 28056}, {28168, 28168}, {28170, 28173}, {28202, 28202}};

// Page-3 delivery cargo and the notice its loss gives.
inline constexpr IdRange kParcelCargo[] = {{47001, 47036}, {47091, 47114}, {47163, 47163}};
inline constexpr IdRange kEscortCargo[] = {{47037, 47072}, {47085, 47090}, {47115, 47138}, {47147, 47161}};
inline constexpr IdRange kLetterCargo[] = {{47073, 47084}, {47139, 47146}, {47162, 47162}};

// Page-5 escort-protection items.
inline constexpr IdRange kEscortProtection[] = {{51019, 51054}, {51204, 51209}, {51283, 51320}, {51501, 51501}};

// Page-3 items the wear pass never touches, and those spoilage never touches.
inline constexpr IdRange kWearExempt[] = {
    {0, 0},         {11179, 11179}, {12180, 12180}, {13104, 13104}, {14094, 14094}, {15118, 15118},
    {18119, 18119}, {33550, 33557}, {33618, 33622}, {33624, 33635}, {33727, 33728}, {33742, 33742},
    {33782, 33787}, {33788, 33813}, {35053, 35053}, {40781, 40781}, {40840, 40840}, {48040, 48040},
    {48042, 48043}, {57001, 57999}, {58134, 58134}, {58204, 58204}, {58514, 58517}, {58522, 58525},
    {58527, 58527}, {58536, 58538}, {63031, 63036}, {63531, 63531}};
inline constexpr IdRange kSpoilExempt[] = {{0, 0},         {33788, 33813}, {35053, 35053}, {40781, 40781},
                                           {40840, 40840}, {57001, 57999}, {58134, 58134}, {58204, 58204},
                                           {58527, 58527}, {63031, 63036}};

// Item kinds that neither wear nor spoil on page 3.
constexpr bool IsUnwornKind(uint8_t kind) {
  return (kind >= 18 && kind <= 20) || kind == 28 || kind == 35 || kind == 38;
}

// The condition of a piece that never wears.
inline constexpr uint8_t kEverlasting = 200;

}  // namespace role_lists
