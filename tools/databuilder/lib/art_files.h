// The martial-arts data files (dat\KFName.dat, dat\KFLearn.dat,
// dat\KFAtr.dat): the demo's placeholder arts and the writers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "databuilder.h"
#include "windows/vrn_kfmanager.h"

namespace databuilder {

struct DemoArt {
  KFNameRecord Name;
  KFAtrRecord Atr;
  uint16_t Level = 0;  // the demo character's level in it
};

// Two arts per category 1..15, named by category and id, a unique art
// (list flag 1) and a special technique (window kind 1); the demo character
// knows them all.
std::vector<DemoArt> DemoArts();
// The demo art an own art of the kind 剑 refers to (a mild sword art the
// character knows at level 60).
inline constexpr int32_t kDemoOwnArtReference = 6302;
// Learn records of a few demo arts: the second art of a category needs the
// first at level 20.
std::vector<KFLearnRecord> DemoLearnRecords();

// Writes the three files of the arts under folder.
void WriteArtFiles(const std::filesystem::path& folder, const std::vector<DemoArt>& arts,
                   const std::vector<KFLearnRecord>& learn);

// "arts OUTDIR": the demo's three art files.
Command ArtsCommand();

}  // namespace databuilder
