// The hero battle's data files: dat\Vexa.dat (51 hero records of their
// skills by level, title and attack code) and dat\Vexa_Note.DAT (a
// description for each hero's skill at each level), both of fixed size.
// Heroes not given stay zero; the demo's two heroes carry our own texts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "features/events/vexa_war.h"

namespace databuilder {

struct VexaHeroSpec {
  int32_t Hero = 0;  // 1..51
  uint8_t ClassByte = 0;
  std::string Title;  // cut to 16 bytes
  uint8_t AttackCode = 0;
  // Skills 1..4 at levels 1..5 ([skill - 1][level - 1]); a skill id 0 stays empty.
  VexaSkillLevel Skills[4][5]{};
  // The descriptions of the same skills and levels (GBK, cut to 100 bytes).
  std::string Notes[4][5]{};
};

std::vector<uint8_t> VexaHeroFile(const std::vector<VexaHeroSpec>& heroes);
std::vector<uint8_t> VexaNoteFile(const std::vector<VexaHeroSpec>& heroes);

// The demo's heroes (1 and 2) and both files written into folder.
std::vector<VexaHeroSpec> DemoVexaHeroes();
void WriteDemoVexaFiles(const std::filesystem::path& folder);

}  // namespace databuilder
