// Practising an advanced skill from a skill book: which book fits the own
// character's level in its skill, and the start of the practice (the server
// runs it).
#pragma once

#include <cstdint>

class Tqel_HighLevelSkill;

inline constexpr uint16_t kBookSeriesStarts[3] = {63182, 63292, 63402};
inline constexpr const char* kBookPracticeCursor = "cursor\\Cur29_02.ani";
inline constexpr int32_t kBookPracticeCursorShape = 88;
inline constexpr uint16_t kBookPracticeMinVigour = 25;

// The advanced skill 0..10 a book id practises, -1 for an id that is no book.
int32_t BookSkillIndex(uint16_t bookId);
// Whether a book fits a level 0..99 in its skill: the tier (id - 1) mod 10 is
// level div 10 + 1, and tier 0 is for 90..99.
bool BookFitsLevel(uint16_t bookId, int32_t level);

// Asked before a book is offered: false (clearing the chosen item and the
// practice book) without enough vigour, for no book and for a book that does
// not fit.
bool CanPracticeFromBook(Tqel_HighLevelSkill& state, uint16_t bookId);
// The player uses the book: refusals as above (with a notice when it does not
// fit), else practice mode 2, the reading cursor and the request. False when
// refused.
bool StartBookPractice(Tqel_HighLevelSkill& state, uint16_t bookId);
