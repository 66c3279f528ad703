// The commands for archives and packed blocks:
//   mrg OUT.mrg FILE...   an archive of the files, each named by its file name
//   lzss IN OUT           IN packed with the size header
//   mrg-seeds DIR         sample archives (fuzzing seeds)
//   lzss-seeds DIR        sample packed blocks (fuzzing seeds)
#pragma once

#include <filesystem>
#include <vector>

#include "databuilder.h"

namespace databuilder {

void AddArchiveCommands(std::vector<Command>& commands);

// The sample files of the two seed commands, written into dir.
void WriteMrgSeeds(const std::filesystem::path& dir);
void WriteLzssSeeds(const std::filesystem::path& dir);

}  // namespace databuilder
