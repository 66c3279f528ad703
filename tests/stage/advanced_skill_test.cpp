// The advanced skills' state: grades of a level, the held tool's reach, the
// skill and mastery tests of the tools, and the gathering result of 189/6.
#include <gtest/gtest.h>

#include <string>

#include "features/arts/qel_highlevelskill.h"
#include "service_message_fixture.h"

namespace {

class AdvancedSkillTest : public ServiceMessageTest {
 protected:
  AdvancedSkillTest() { AdvancedSkillState = &skill; }
  ~AdvancedSkillTest() override { AdvancedSkillState = nullptr; }
  void Entry(size_t i, uint8_t skillNo, uint8_t category, uint16_t level) {
    role.CraftSkills[i] = CraftSkillEntry{category, skillNo, level, 0};
  }
  Tqel_HighLevelSkill skill;
};

TEST_F(AdvancedSkillTest, GradesFollowTheLevelBands) {
  const std::pair<int32_t, int32_t> cases[] = {{0, 0},   {1, 1},   {4, 1},   {5, 2},   {29, 6},  {30, 7},
                                               {32, 7},  {33, 8},  {95, 28}, {96, 29}, {99, 29}, {100, 30}};
  for (const auto& [level, grade] : cases) EXPECT_EQ(Tqel_HighLevelSkill::AdvancedSkillGrade(level), grade) << level;
}

TEST_F(AdvancedSkillTest, TheHeldToolsReachIsASquaredDistance) {
  Own().PlaceAt(1000, 1000, 4);
  view.OriginX = 600;
  view.OriginY = 700;
  // The click (screen) at the given offset from the own character.
  const auto inRange = [&](int32_t dx, int32_t dy) { return skill.IsInWorkRange(400 - dx, 300 - dy); };
  role.WorkItemId = 0;
  EXPECT_TRUE(inRange(3000, 3000)) << "no tool: any distance";
  struct Case {
    int32_t tool, dx, dy;
    bool in;
  };
  const Case cases[] = {
      {45204, 80, 80, true},   {45204, 81, 80, false},  {45354, 80, 80, true},  {45211, 180, 0, true},
      {45211, 181, 0, false},  {45318, 0, -180, true},  {45999, 180, 20, true}, {45999, 181, 20, false},
  };
  for (const Case& c : cases) {
    role.WorkItemId = c.tool;
    EXPECT_EQ(inRange(c.dx, c.dy), c.in) << c.tool << " " << c.dx << "," << c.dy;
  }
  EXPECT_TRUE(Tqel_HighLevelSkill::IsGatherToolFor(45302, 1));
  EXPECT_TRUE(Tqel_HighLevelSkill::IsGatherToolFor(45266, 2));
  EXPECT_TRUE(Tqel_HighLevelSkill::IsGatherToolFor(45311, 3));
  EXPECT_FALSE(Tqel_HighLevelSkill::IsGatherToolFor(45311, 1));
  EXPECT_FALSE(Tqel_HighLevelSkill::IsGatherToolFor(45201, 3));
}

TEST_F(AdvancedSkillTest, SkillTestsOfGradesLevelsToolsAndMasteries) {
  Entry(0, 6, 2, 35);   // mining, moon, grade 8
  Entry(1, 9, 1, 0);    // farming, sun, level 0
  Entry(2, 10, 0, 12);  // fishing
  Entry(3, 7, 2, 50);   // smelting, moon
  EXPECT_TRUE(skill.HasGradeFor(8, 6, 2));
  EXPECT_FALSE(skill.HasGradeFor(9, 6, 2));
  EXPECT_FALSE(skill.HasGradeFor(1, 9, 1)) << "level 0";
  EXPECT_FALSE(skill.HasGradeFor(1, 6, 3)) << "no entry";
  EXPECT_TRUE(skill.HasSkillLevel(22, 6, 35));
  EXPECT_FALSE(skill.HasSkillLevel(21, 6, 1));
  EXPECT_TRUE(skill.HasSkillLevel(20, 6, 30));
  EXPECT_TRUE(skill.HasSkillLevel(24, 7, 50));
  EXPECT_TRUE(skill.HasSkillLevel(2, 7, 50)) << "other kinds are the category";
  EXPECT_FALSE(skill.HasSkillLevel(24, 7, 51));
  const std::pair<uint16_t, bool> tools[] = {
      {45202, true},  {45201, false}, {45203, false}, {45252, true},  {45253, false}, {45204, true},
      {45257, true},  {45309, true},  {45310, false}, {45210, true},  {45320, true},  {45215, false},
      {45228, true},  {45225, true},  {45224, false}, {45233, false}, {45248, false}, {45307, false},
      {45251, false}, {45999, false},
  };
  for (const auto& [id, met] : tools) EXPECT_EQ(skill.HasSkillForTool(id), met) << id;
  role.MasterySkills[6 - 1].Level = 1;  // mining
  role.MasterySkills[8 - 1].Level = 3;  // sword casting
  const std::pair<uint16_t, bool> masters[] = {{45401, true},  {45422, true},  {45403, false}, {45416, true},
                                               {45436, true},  {45417, true},  {45418, false}, {45400, false},
                                               {45441, false}, {45419, false}};
  for (const auto& [id, met] : masters) EXPECT_EQ(skill.HasMasteryForTool(id), met) << id;
}

TEST_F(AdvancedSkillTest, AGatheringResultNamesTheItemAndUpdatesTheEntry) {
  Entry(4, 1, 3, 20);
  FrameNow = 777;
  std::string result = Bt(6) + W(40001) + Bt(2) + Bt(3) + Bt(1) + Bt(21) + I(4500);
  ASSERT_TRUE(Send(189, result));
  EXPECT_EQ(LastNotice(), "得到 药");
  EXPECT_EQ(Count(40001), 2);
  EXPECT_EQ(role.CraftSkills[4].Level, 21);
  EXPECT_EQ(role.CraftSkills[4].Exp, 4500);
  EXPECT_EQ(skill.LastChangedEntry, 5);
  EXPECT_EQ(skill.LastChangeTick, 777u);
  // Nothing caught: the area kind's complaint; kind 4 says nothing but the
  // entry still moves.
  log.Notices.clear();
  skill.WorkZone = 1;
  ASSERT_TRUE(Send(189, Bt(6) + W(40001) + Bt(0) + Bt(3) + Bt(1) + Bt(22) + I(4600)));
  EXPECT_EQ(LastNotice(), "好硬的木头,手都长水泡了...");
  log.Notices.clear();
  skill.WorkZone = 4;
  ASSERT_TRUE(Send(189, Bt(6) + W(40001) + Bt(0) + Bt(3) + Bt(1) + Bt(23) + I(4700)));
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_EQ(role.CraftSkills[4].Level, 23);
  EXPECT_EQ(Count(40001), 2);
  // An entry the role does not have changes none; short data nothing.
  skill.LastChangedEntry = 0;
  ASSERT_TRUE(Send(189, Bt(6) + W(40001) + Bt(0) + Bt(2) + Bt(1) + Bt(50) + I(1)));
  EXPECT_EQ(skill.LastChangedEntry, 0);
  Send(189, Bt(6) + W(40001) + Bt(0));
  EXPECT_EQ(role.CraftSkills[4].Level, 23);
}

}  // namespace
