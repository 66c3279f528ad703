// The demo data folder: a small data folder the client starts on, made from
// the writers of this library (no file of the original game). The command
// "demo OUTDIR" writes it; tests write it with synthetic glyphs.
//
// The two large character-picture archives that the client's data-pack check
// measures are written as sparse files of the sizes it asks for: all zero
// bytes, which read as archives without entries and take no disk space.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "databuilder.h"
#include "net/race_course_table.h"

namespace databuilder {

struct ArchiveLedger;

struct DemoOptions {
  // Glyphs rasterised from this font; empty: synthetic pattern glyphs.
  std::string fontFile;
  // Sizes of "role\npc31.mrg" and "role\npc32.mrg".
  uint64_t pack1Size = 36000000;
  uint64_t pack2Size = 30000000;
  // When set, receives every archive write (see ArchiveLedger).
  ArchiveLedger* ledger = nullptr;
};

// The 800x600 pictures of the demo, as JPEG files: the splash picture (entries
// "ver001" and "ver001s" of "pic\newinfo.mrg") and the login background
// ("backpic.jpg", and "backpic_gat.jpg" for the traditional installation).
// The splash carries its title and hint, drawn from the font file (the
// pattern glyphs without one).
std::vector<uint8_t> DemoSplashJpeg(const std::string& fontFile = std::string());
std::vector<uint8_t> DemoLoginBackgroundJpeg(bool traditional);

// The race courses of the demo: course 1 whole (checkpoints of kinds 1..12
// in order, then the finish at point 13), the other courses as the game's
// data gives them; and the writer of their file.
RaceCourseTable DemoRaceCourses();
void WriteDemoRaceCourses(const std::filesystem::path& dir);
// The teleport ring and burst entries of pic\KongFu.mrg, which the move
// pictures share (WriteDemoMoves writes the archive with both, after
// WriteEffectArchives).
class MrgWriter;
void AddKongFuEffectStrips(MrgWriter& kongfu);
// pic\KongFu.mrg ("002", "117"), pic\KongFu3.mrg ("179", "217", "218"),
// pic\KongFu4.mrg ("242") and pic\Aspect.mrg ("Aspect_0".."Aspect_12"): the
// characters' effect strips at the frame sizes the client cuts.
void WriteEffectArchives(const std::filesystem::path& dir);

// Writes the whole folder under dir (made when missing).
void WriteDemoData(const std::filesystem::path& dir, const DemoOptions& options);

// "demo OUTDIR [FONTFILE]".
Command DemoCommand();

}  // namespace databuilder
