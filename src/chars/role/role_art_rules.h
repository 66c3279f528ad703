// The own role's rules for learning martial arts from items: the inner-art
// manuals, the special-art items, the art-set books, the third rebirth, and
// the faction-bound arts that leaving a faction takes away.
#pragma once

#include <cstdint>
#include <string>

// Arts that belong to their faction's members only.
bool IsFactionBoundArt(uint16_t artId);

// One of the 50 slots holds the art at the level or above (0: known at all).
bool HasArtAtLevel(uint16_t artId, uint16_t minLevel);

// The grade an inner-art manual would teach now: 0, 150, 180 or 200.
int32_t GetManualGrade(uint16_t itemId);
// The arts an inner art builds on: kind 1 for grade 200, kind 3 for 150.
bool HasPrerequisiteArts(uint16_t innerArt, int kind);
// "" or the refusal when all 50 slots hold an art.
void CheckArtSlotsFree(std::string& text);

// "" (accepted) or the refusal of a special-art item 58652..58661, 58998.
void CheckSpecialArtItem(uint16_t itemId, std::string& text);
// The text carries the book's decimal art id in and the answer out ("" when
// accepted).
void CheckArtSetItem(std::string& text);
bool CanTakeThirdRebirth();
