// The recipe file writer: the client's table reads the demo recipes back
// field by field, and a recipe with too many materials or skills is
// refused rather than cut.
#include "recipe_file.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "windows/tev_compos.h"

namespace {

TEST(RecipeFileWriter, TheClientReadsTheDemoRecipesBack) {
  const std::vector<uint8_t> bytes = databuilder::RecipeFileBytes(databuilder::DemoRecipes());
  ASSERT_EQ(bytes.size() % ComposeRecipe::Size, 0u);
  TTev_ComPos table;
  table.LoadBytes(bytes.data(), bytes.size());
  ASSERT_EQ(table.Count, static_cast<int32_t>(databuilder::DemoRecipes().size()));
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
  row.Skills = {{250010, 7}, {1201, 3}};
  row.ListKey = -2;
  row.OrgRank = 65535;
  row.CharmFlag = 9;
  const std::vector<uint8_t> one = databuilder::RecipeFileBytes({row});
  table.LoadBytes(one.data(), one.size());
  EXPECT_EQ(table.Recipe(1)->Skills[1].Id, 1201);
  EXPECT_EQ(table.Recipe(1)->Skills[0].Level, 7);
  EXPECT_EQ(table.Recipe(1)->ListKey, -2);
  EXPECT_EQ(table.Recipe(1)->OrgRank, 65535);
  EXPECT_EQ(table.Recipe(1)->CharmFlag, 9);
  EXPECT_EQ(table.Recipe(1)->MaterialCount(), 0);

  row.Materials.assign(6, {1, 1});
  EXPECT_THROW(databuilder::RecipeFileBytes({row}), std::invalid_argument);
  row.Materials.clear();
  row.Skills.assign(3, {1, 1});
  EXPECT_THROW(databuilder::RecipeFileBytes({row}), std::invalid_argument);
}

}  // namespace
