// The recipe file dat\cmpnent.dat: a header-less run of 55-byte recipes
// (product, five materials, level, two skills, list key, organisation rank,
// charm flag). The demo's recipes compose the demo's medicines in the
// medicine bowl and a hat and a coat with the tailor's tool.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "databuilder.h"

namespace databuilder {

struct RecipeRow {
  uint16_t Product = 0;
  struct Material {
    uint16_t Id = 0;
    int32_t Count = 0;
  };
  std::vector<Material> Materials;  // at most 5
  uint8_t Level = 0;
  struct Skill {
    int32_t Id = 0;
    uint16_t Level = 0;
  };
  std::vector<Skill> Skills;  // at most 2
  int32_t ListKey = 0;
  uint16_t OrgRank = 0;
  uint8_t CharmFlag = 0;
};

// The file's bytes; throws std::invalid_argument for more than 5 materials
// or 2 skills.
std::vector<uint8_t> RecipeFileBytes(const std::vector<RecipeRow>& rows);

// The demo's medicine bowl, its two medicines and their recipes.
inline constexpr uint16_t DemoBowlItem = 45017;
inline constexpr uint16_t DemoSalveItem = 28063;
inline constexpr uint16_t DemoPowderItem = 28064;
std::vector<RecipeRow> DemoRecipes();
// dat\cmpnent.dat under dir with the demo's recipes.
void WriteDemoRecipes(const std::filesystem::path& dir);

// "recipes FILE": the demo's recipe file at FILE (a seed of the recipe
// fuzz target as well).
Command RecipesCommand();

}  // namespace databuilder
