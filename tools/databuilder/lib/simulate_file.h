// dat\Simulate.dat, the explanation pages shown before the teaching,
// apprenticeship and faction commands: a page count and pages of 1799 bytes
// (a page text, five choices with their links, an example).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "databuilder.h"
#include "features/orgs/faction_windows.h"

namespace databuilder {

// The file's bytes; texts longer than 255 bytes are cut.
std::string SimulateFileBytes(const std::vector<SimulatePage>& pages);
// Our three demo pages about player-made factions; the last page's choice
// ends the reading (link 0).
std::vector<SimulatePage> DemoSimulatePages();
// Writes the demo pages to dir\dat\Simulate.dat.
void WriteDemoSimulateFile(const std::filesystem::path& dir);
// "simulate OUTFILE".
Command SimulateCommand();

}  // namespace databuilder
