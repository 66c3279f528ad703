#include "recipe_file.h"

#include "demo_autopanel.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "demo_advanced_skills.h"
#include "demo_items.h"
#include "demo_sea_hq.h"
#include "le_bytes.h"

namespace databuilder {

std::vector<uint8_t> RecipeFileBytes(const std::vector<RecipeRow>& rows) {
  std::vector<uint8_t> out;
  for (const RecipeRow& r : rows) {
    if (r.Materials.size() > 5) throw std::invalid_argument("a recipe holds at most 5 materials");
    if (r.Skills.size() > 2) throw std::invalid_argument("a recipe holds at most 2 skills");
    PutU16(out, r.Product);
    for (size_t i = 0; i < 5; ++i) {
      const RecipeRow::Material m = i < r.Materials.size() ? r.Materials[i] : RecipeRow::Material{};
      PutU16(out, m.Id);
      PutI32(out, m.Count);
    }
    out.push_back(r.Level);
    out.push_back(0);
    for (size_t i = 0; i < 2; ++i) {
      const RecipeRow::Skill k = i < r.Skills.size() ? r.Skills[i] : RecipeRow::Skill{};
      PutI32(out, k.Id);
      PutU16(out, k.Level);
    }
    PutI32(out, r.ListKey);
    PutU16(out, r.OrgRank);
    out.push_back(r.CharmFlag);
    out.push_back(0);
    out.push_back(0);
  }
  return out;
}

std::vector<RecipeRow> DemoRecipes() {
  // Materials are demo items the character carries (铁矿石 34901, 木材
  // 34902, 丝绸 34903); one recipe asks for more than it carries.
  RecipeRow salve;
  salve.Product = DemoSalveItem;
  salve.Materials = {{34901, 1}, {34902, 1}};
  salve.Level = 1;
  RecipeRow powder;
  powder.Product = DemoPowderItem;
  powder.Materials = {{34903, 1}};
  powder.Level = 2;
  RecipeRow rare;
  rare.Product = 28065;
  rare.Materials = {{34903, 5}};
  rare.Level = 3;
  RecipeRow unused;  // an empty record keeps its place
  // The tailor's pieces: a hat and a coat of silk, after the medicines so
  // that their record numbers stay.
  RecipeRow hat;
  hat.Product = DemoHatItem;
  hat.Materials = {{34903, 1}};
  hat.Level = 1;
  RecipeRow coat;
  coat.Product = DemoCoatItem;
  coat.Materials = {{34903, 1}};
  coat.Level = 2;
  std::vector<RecipeRow> rows = {salve, unused, powder, rare, hat, coat};
  AddAutoPanelRecipes(rows);
  // The alchemy furnace's third grade for tools: one furnace additive each.
  RecipeRow alchemy;
  alchemy.Product = DemoAlchemyProduct;
  alchemy.Materials = {{DemoFurnaceAdditive, 1}};
  rows.push_back(alchemy);
  // The worn sword's recipe, which its repair reads: sun series, crystals
  // of level 3, no skill level asked.
  RecipeRow sword;
  sword.Product = DemoWornAdvancedSword;
  sword.Level = DemoAdvancedSwordCrystalLevel;
  sword.Skills = {{DemoAdvancedSwordSeries, 0}};
  rows.push_back(sword);
  AddSeaHqRecipes(rows);
  // The furnace's first two grades for tools (after the others, whose
  // record numbers stay): one 铁矿石, one 木材.
  RecipeRow firstGrade;
  firstGrade.Product = DemoAlchemyFirstProduct;
  firstGrade.Materials = {{34901, 1}};
  rows.push_back(firstGrade);
  RecipeRow secondGrade;
  secondGrade.Product = DemoAlchemySecondProduct;
  secondGrade.Materials = {{34902, 1}};
  rows.push_back(secondGrade);
  return rows;
}

void WriteDemoRecipes(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "dat");
  const std::vector<uint8_t> bytes = RecipeFileBytes(DemoRecipes());
  std::ofstream(dir / "dat" / "cmpnent.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Command RecipesCommand() {
  return {"recipes", "recipes FILE  (the demo's recipe file dat\\cmpnent.dat at FILE)", [](int argc, char** argv) {
            if (argc != 1) {
              std::fputs("usage: databuilder recipes FILE\n", stderr);
              return 2;
            }
            const std::vector<uint8_t> bytes = RecipeFileBytes(DemoRecipes());
            std::ofstream out(argv[0], std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!out) {
              std::fprintf(stderr, "cannot write %s\n", argv[0]);
              return 1;
            }
            return 0;
          }};
}

}  // namespace databuilder
