// The setting's names of the schools and of their arts: the school names
// (entry = faction id - 10; the activity refusals quote them by entry, the
// hosted games' shame and defeat notices by the own faction) and the names
// of the arts whose proficiency a hosted game raises (by game, role and
// school). They are data of the setting, kept in dat\SchoolText.dat, one
// text a line:
//   name <TAB> entry <TAB> 0 <TAB> text
//   role <TAB> game <TAB> school <TAB> art name
// with role one of art, art2, move, and school 0 for a name every school
// shares; and the duty titles of the schools:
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
// The name of the art a game's notice names for the role and school (the
// school's own row first, then the shared one); empty when there is none.
std::string Notice(int32_t game, std::string_view role, int32_t school);
// The name of a built-in school by faction id (10..41); empty for other ids
// and for entries the data lacks.
std::string FactionName(int32_t faction);
// The title of entry 1..14 of a school's duty title table; empty when the
// table or the entry is missing.
std::string DutyTitle(int32_t faction, int32_t entry);

}  // namespace school_texts
