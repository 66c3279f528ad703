// The event fights' demo: the three seed pairs the server picks from
// (dat\FightSeeds.dat, values of our own), and "databuilder fightseeds".
#pragma once

#include <filesystem>

#include "databuilder.h"
#include "stage/fight_seeds.h"

namespace databuilder {

// The demo's seed pairs.
FightSeedPairs DemoFightSeeds();
// dat\FightSeeds.dat under dir.
void WriteEventFightFiles(const std::filesystem::path& dir);
// fightseeds OUTFILE [A1 B1 A2 B2 A3 B3]: the demo's pairs or the given ones.
Command FightSeedsCommand();

}  // namespace databuilder
