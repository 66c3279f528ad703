// The recipe file writer: the client's table reads the demo recipes back
// field by field, and a recipe with too many materials or skills is
// refused rather than cut.
#include "recipe_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "demo_items.h"
#include "demo_life_skills.h"
#include "features/arts/qel_goldstoveform.h"

#include "windows/tev_compos.h"

namespace {

TEST(RecipeFileWriter, TheClientReadsTheDemoRecipesBack) {
  const std::vector<uint8_t> bytes = databuilder::RecipeFileBytes(databuilder::DemoRecipes());
  // The file is a plain run of fixed-size records without a header, so its length must divide
  // evenly and the table's count equals the number of rows.
  ASSERT_EQ(bytes.size() % ComposeRecipe::Size, 0u);
  TTev_ComPos table;
  table.LoadBytes(bytes.data(), bytes.size());
  ASSERT_EQ(table.Count, static_cast<int32_t>(databuilder::DemoRecipes().size()));
  // Record numbers start at 1: the salve is the first row, and the same number goes back into
  // Recipe.
  const int32_t salve = table.RecordOf(databuilder::DemoSalveItem);
  ASSERT_EQ(salve, 1);
  const ComposeRecipe* r = table.Recipe(salve);
  EXPECT_EQ(r->MaterialCount(), 2);
  EXPECT_EQ(r->Materials[1].Id, 34902);
  EXPECT_EQ(r->Level, 1);
  EXPECT_EQ(table.Recipe(2)->Product, 0) << "the empty record keeps its place";
  EXPECT_EQ(table.RecordOf(databuilder::DemoPowderItem), 3);

  databuilder::RecipeRow row;
  row.Product = 1;
  // Skill id 250010 does not fit 16 bits, while 65535 below is the largest 16-bit rank and the
  // list key is negative; a field of the wrong width or sign would change one of them.
  row.Skills = {{250010, 7}, {1201, 3}};
  row.ListKey = -2;
  row.OrgRank = 65535;
  row.CharmFlag = 9;
  const std::vector<uint8_t> one = databuilder::RecipeFileBytes({row});
  // Loading again replaces the earlier table, so record 1 is now this single row.
  table.LoadBytes(one.data(), one.size());
  EXPECT_EQ(table.Recipe(1)->Skills[1].Id, 1201);
  EXPECT_EQ(table.Recipe(1)->Skills[0].Level, 7);
  EXPECT_EQ(table.Recipe(1)->ListKey, -2);
  EXPECT_EQ(table.Recipe(1)->OrgRank, 65535);
  EXPECT_EQ(table.Recipe(1)->CharmFlag, 9);
  EXPECT_EQ(table.Recipe(1)->MaterialCount(), 0);

  row.Materials.assign(6, {1, 1});
  EXPECT_THROW(databuilder::RecipeFileBytes({row}), std::invalid_argument);
  // The materials are cleared so that the second refusal can come from the three skills alone; six
  // materials caused the first one.
  row.Materials.clear();
  row.Skills.assign(3, {1, 1});
  EXPECT_THROW(databuilder::RecipeFileBytes({row}), std::invalid_argument);
}

// Every furnace grade for tools that the demo's alchemy level reaches makes
// a named item from materials the demo character carries: a grade without
// them asked "目前身上有0份原料可以合成「」".
TEST(RecipeFileWriter, EveryFurnaceGradeTheDemoReachesNamesItsProductAndItsMaterials) {
  const std::vector<uint8_t> bytes = databuilder::RecipeFileBytes(databuilder::DemoRecipes());
  TTev_ComPos table;
  table.LoadBytes(bytes.data(), bytes.size());
  const std::vector<ItemRecord> items = databuilder::DemoItemRecords();
  const std::vector<databuilder::DemoCarried> carried = databuilder::DemoCarriedItems();
  for (int32_t grade = 1; grade <= 6; ++grade) {
    // GradeLevels counts from 0 and grades from 1. A grade above the demo's alchemy level is
    // skipped, since the demo character cannot choose it.
    if (Tqel_GoldStoveForm::GradeLevels[static_cast<size_t>(grade - 1)] > testserver::DemoAlchemyLevel) continue;
    // Grade 1 makes item 61538 and grade 6 makes 61543.
    const auto product = static_cast<uint16_t>(61537 + grade);
    const auto item = std::find_if(items.begin(), items.end(), [&](const ItemRecord& r) { return r.Id() == product; });
    ASSERT_NE(item, items.end()) << "grade " << grade;
    EXPECT_FALSE(item->Name().empty()) << "grade " << grade;
    const ComposeRecipe* r = table.Recipe(table.RecordOf(product));
    ASSERT_NE(r, nullptr) << "grade " << grade;
    ASSERT_GT(r->MaterialCount(), 0) << "grade " << grade;
    for (int32_t k = 0; k < r->MaterialCount(); ++k) {
      const uint16_t id = r->Materials[static_cast<size_t>(k)].Id;
      // This asks whether the material is carried at all, not whether the carried quantity is
      // enough.
      EXPECT_TRUE(std::any_of(carried.begin(), carried.end(), [&](const databuilder::DemoCarried& c) { return c.ItemId == id; }))
          << "grade " << grade << " material " << id;
    }
  }
}

}  // namespace
