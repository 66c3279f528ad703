// The structures of a kind-8 battle come from the layer-3 elements of its
// scene: the field set-up hands them to the structure rules.
#include <gtest/gtest.h>

#include <memory>

#include "battle/bx_field.h"
#include "battle/bx_scene_structures.h"
#include "battle/rules/rules_structures.h"
#include "rules_fixture.h"
#include "world/map/vrn_scenehandle.h"

namespace {

class SceneStructuresTest : public RulesTest {
 protected:
  SceneStructuresTest() : sceneMap(std::make_unique<VRN_SceneHandle>()) { SceneMap = sceneMap.get(); }
  ~SceneStructuresTest() override { SceneMap = nullptr; }
  void Put(int32_t index, const std::string& name, uint16_t width, uint16_t height) {
    TElmHandle& e = sceneMap->Element(3, index);
    e.Name = name;
    e.FrameWidth = width;
    e.FrameHeight = height;
    auto& count = sceneMap->LayerCounts[1];
    count = std::max<uint16_t>(count, static_cast<uint16_t>(index + 1));
  }
  std::unique_ptr<VRN_SceneHandle> sceneMap;
};

TEST_F(SceneStructuresTest, ElementsKeepTheirIndexNameAndPictureSize) {
  Field(8, 990000);
  Put(0, "1101", 100, 80);
  Put(2, "1107", 60, 90);  // slot 1 stays empty
  const std::vector<battle_rules::SceneElement> elements = BattleSceneElements(screen);
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[0].Name, "1101");
  EXPECT_EQ(elements[0].Width, 100);
  EXPECT_EQ(elements[0].Height, 80);
  EXPECT_TRUE(elements[1].Name.empty());
  EXPECT_EQ(elements[2].Name, "1107");
  SceneMap = nullptr;
  EXPECT_TRUE(BattleSceneElements(screen).empty());
}

TEST_F(SceneStructuresTest, TheKindEightFieldLaysTheSceneStructures) {
  TBX_Fight& f = Field(8, 990000);
  f.FieldWidth = 9600;
  f.FieldHeight = 3200;
  Put(0, "1101", 100, 80);  // type 101: a fixed footprint in battle 990000
  PrepareFieldOfKind(f);
  EXPECT_EQ(f.LargeNpcCount, 1);
  EXPECT_EQ(f.LargeNpcs[0].InUse, 1);
  EXPECT_EQ(f.LargeNpcs[0].RuleValue, 50024);
  EXPECT_EQ(f.Walk(32, 29).CellLevel, 99);
  // Another kind leaves the table alone.
  screen.EndBattle();
  TBX_Fight& g = Field(1, 990000);
  PrepareFieldOfKind(g);
  EXPECT_EQ(g.LargeNpcCount, 0);
}

}  // namespace
