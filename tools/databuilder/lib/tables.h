// Writers of the small data tables: effects, daily-login items, map moves,
// the forbidden-word list and the world texts. Each writer gives the file's
// bytes; WriteTableFile puts them on disk.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "res/day_login_items.h"
#include "res/move_map_table.h"
#include "res/role_syncinfo.h"
#include "net/race_course_table.h"

namespace databuilder {

struct EffectEntry {
  int32_t Id = 0;
  int32_t Type = 0;
  std::string Name;    // at most 65 bytes
  std::string Notice;  // at most 255 bytes
  std::string Start;   // at most 255 bytes
  std::array<std::string, 4> EffectTexts;  // "Keyword:value;..." each at most 255 bytes
};

// dat\Effect.dat: count, then 1957-byte records. The pair fields are written
// as zero: the loader fills them from the effect texts.
std::vector<uint8_t> EffectFile(const std::vector<EffectEntry>& effects);

// dat\DayLoginItem.dat: count, then 16-byte records.
std::vector<uint8_t> DayLoginItemFile(const std::vector<DayLoginItemRecord>& records);

// dat\PlugIn_MoveMap.dat: count, then 414-byte records (names cut to 255 bytes).
std::vector<uint8_t> MoveMapFile(const std::vector<MoveMapRecord>& records);

// dat\RaceCourse.dat of a table of courses.
std::vector<uint8_t> RaceCourseFile(const RaceCourseTable& courses);

// Dat\DirtyWord.Dat: one scrambled word per line. Throws std::invalid_argument
// for a word with a byte the reader would take as a line or file end.
std::vector<uint8_t> DirtyWordFile(const std::vector<std::string>& words);
// The agreement text shown at start ("agrees.dat", "agrees_gat.dat"): GBK
// lines, each scrambled.
std::vector<uint8_t> AgreementFile(const std::vector<std::string>& lines);
// The demo's own agreement text.
std::vector<std::string> DemoAgreementLines();

struct WorldTextEntry {
  std::string Table;
  int Index = 0;
  std::string Text;  // GBK, no line ends
};

// The 75 teleport destinations of the destination lists. The world's place
// names are not ours to give: each number gets the placeholder "传送点"
// followed by its number (1..75), which the lists show and look up alike.
std::vector<WorldTextEntry> TravelDestinationPlaceholders();

// dat\WorldText.dat: one scrambled "Table|index|text" line per entry.
std::vector<uint8_t> WorldTextFile(const std::vector<WorldTextEntry>& entries);

struct WorldOffsetEntry {
  int32_t Map = 0;
  int32_t X = 0;
  int32_t Y = 0;
};

// dat\WorldOffset.dat: one scrambled "map,x,y" line per row, in table order.
std::vector<uint8_t> WorldOffsetFile(const std::vector<WorldOffsetEntry>& rows);
// dat\MapNameRow.dat: "first,last,entry" rows (Map, X, Y hold the three).
std::vector<uint8_t> MapNameRowFile(const std::vector<WorldOffsetEntry>& rows);
// A line written as it is (for files with malformed rows).
std::vector<uint8_t> WorldOffsetLines(const std::vector<std::string>& lines);

// The answer payloads (after the kind byte) of the exchange list and the
// mall catalogue, as the server sends them. Names are sent whole.
std::string ExchangeListPayload(const std::vector<ExchangeListEntry>& entries);
std::string MallCataloguePayload(const std::vector<TWyl_Bracket>& brackets);

// Writes bytes to folder / gamePath (separators as in the game path),
// creating the folders on the way.
void WriteTableFile(const std::filesystem::path& folder, const std::string& gamePath,
                    const std::vector<uint8_t>& bytes);

// The "tables OUTDIR" command: writes each table file with no records.
int TablesCommand(int argc, char** argv);

}  // namespace databuilder
