// The setting's texts that name a school or one of its arts: the school
// names quoted by the activity refusals (by position) and the proficiency,
// shame and defeat notices of the hosted games (by game, role and school).
// They are data of the setting, kept in dat\SchoolText.dat, one text a line:
//   name <TAB> position <TAB> 0 <TAB> text
//   role <TAB> game <TAB> school <TAB> text
// with role one of art, art2, move, shame, defeat, and school 0 for a text
// every school shares; and the duty titles of the schools:
//   duty <TAB> faction <TAB> entry <TAB> title
// (entries 1..7, 8..14 for female holders where a school has them). Empty lines and lines starting with '#' are skipped;
// a line of another shape is skipped with an error-log line. Without the
// file every such text is empty and its notice is not shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace school_texts {

inline constexpr const char* kFileName = "dat\\SchoolText.dat";

// Reads the file (a missing file leaves both tables empty); answers the
// number of lines taken.
int32_t Load();
// Takes the lines of a file's bytes; answers the number taken.
int32_t LoadFromBytes(const std::vector<uint8_t>& bytes);
void Clear();
// The text of a game's notice for the role and school (the school's own
// text first, then the shared one); empty when there is none.
std::string Notice(int32_t game, std::string_view role, int32_t school);
// The title of entry 1..14 of a school's duty title table; empty when the
// table or the entry is missing.
std::string DutyTitle(int32_t faction, int32_t entry);

}  // namespace school_texts
