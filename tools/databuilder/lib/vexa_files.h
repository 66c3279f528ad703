// The hero battle's data files: dat\Vexa.dat (51 hero records of their
// skills by level, title and attack code) and dat\Vexa_Note.DAT (a
// description for each hero's skill at each level), both of fixed size.
// Heroes not given stay zero; the demo's two heroes carry our own texts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "databuilder.h"
#include "features/events/vexa_war.h"
#include "tables.h"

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

// A shop table (dat\dthing*.tbl): 500 records of 96 bytes, the given ones
// first; more than 500 is an error.
struct VexaShopSpec {
  uint16_t ItemId = 0;
  uint8_t Count = 0;
  int32_t Price = 0;
};
std::vector<uint8_t> VexaShopFile(const std::vector<VexaShopSpec>& items);

// The demo's heroes (1 and 2), the 51 hero names of our own (entries 1..51
// of the world-text file's hero-name table), the shop of the demo's hero
// battlefield; the hero file, its notes and the shop written into folder.
std::vector<VexaHeroSpec> DemoVexaHeroes();
std::vector<std::string> DemoVexaHeroNames();
std::vector<WorldTextEntry> DemoVexaWorldTexts();
std::vector<VexaShopSpec> DemoVexaShop();
void WriteDemoVexaFiles(const std::filesystem::path& folder);
// The command writing the hero file, the notes and the shop
// table of the demo.
Command VexaFilesCommand();

}  // namespace databuilder
