// The demo server's advanced equipment answers: the repair on oneself and
// its agreement, the refused repair of another player, and the radar's
// countdown with the application that lists the workers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "demo_advanced_skill_answers.h"
#include "demo_advanced_skills.h"
#include "demo_choices.h"
#include "demo_life.h"
#include "recipe_file.h"

namespace {

using EqAnswers = std::vector<std::pair<int, std::string>>;

std::string EqB(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
std::string EqLe(uint64_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}
std::string EqItem(uint16_t id, uint16_t key, uint8_t extra) { return EqLe(id, 2) + EqLe(key, 2) + EqLe(extra, 1); }

TEST(DemoAdvancedEquipment, ARepairOnOneselfIsMirroredAndTheAgreementMendsATenthPerCrystal) {
  testserver::DemoAdvancedSkills s;
  s.OwnId = 350;
  const uint16_t sword = databuilder::DemoWornAdvancedSword, crystal = databuilder::DemoRepairCrystal;
  EXPECT_EQ(s.Answer(EqB({160, 11}) + EqLe(350, 4) + EqItem(databuilder::DemoRepairTool, 0, 1)),
            (EqAnswers{{189, EqB({11}) + EqLe(350, 4) + EqLe(0, 4)}}));
  EXPECT_EQ(s.Line(EqB({160, 11}) + EqLe(350, 4) + EqItem(databuilder::DemoRepairTool, 0, 1)), "repair (A0 0B): invite");
  EXPECT_EQ(s.Answer(EqB({160, 12}) + EqItem(sword, 0, 40) + EqLe(9, 2)), (EqAnswers{{189, EqB({12}) + EqItem(sword, 0, 40) + EqB({1})}}));
  for (uint16_t key : {0, 1}) s.Answer(EqB({160, 13}) + EqItem(crystal, key, 1));
  EXPECT_EQ(s.Answer(EqB({160, 14}) + EqItem(crystal, 1, 1)), (EqAnswers{{189, EqB({14}) + EqItem(crystal, 1, 1)}}));
  EXPECT_EQ(s.Answer(EqB({160, 16}) + EqLe(500, 4)), (EqAnswers{{189, EqB({16}) + EqLe(500, 4)}}));
  // One crystal left: the sword comes back a tenth better.
  EXPECT_EQ(s.Answer(EqB({160, 17, 1})), (EqAnswers{{11, EqItem(crystal, 0, 1) + EqB({1})},
                                                {11, EqItem(sword, 0, 40) + EqB({1})},
                                                {119, EqItem(sword, 0, 50) + EqB({1})},
                                                {189, EqB({17}) + EqLe(350, 4) + EqB({1})}}));
  EXPECT_EQ(s.Line(EqB({160, 17, 1})), "repair (A0 11): answer agreed");
  // A repair offered to another player is refused for him.
  EXPECT_EQ(s.Answer(EqB({160, 11}) + EqLe(testserver::DemoWalkerA, 4) + EqItem(databuilder::DemoRepairTool, 0, 1)),
            (EqAnswers{{189, EqB({17}) + EqLe(testserver::DemoWalkerA, 4) + EqB({2})}}));
  // A request of another length is not the repair's.
  EXPECT_TRUE(s.Answer(EqB({160, 16}) + EqLe(500, 2)).empty());
}

// The alchemy furnace makes the product of the recipe its start named (a
// start of the first grade made the third grade's item).
TEST(DemoAdvancedEquipment, TheAlchemyAskGivesTheProductOfTheRecipeStarted) {
  testserver::DemoAdvancedSkills s;
  const std::vector<databuilder::RecipeRow> recipes = databuilder::DemoRecipes();
  const auto recordOf = [&](uint16_t product) {
    for (size_t i = 0; i < recipes.size(); ++i)
      if (recipes[i].Product == product) return static_cast<uint16_t>(i + 1);
    return uint16_t{0};
  };
  const struct {
    uint16_t record, made;
  } cases[] = {{recordOf(databuilder::DemoAlchemyFirstProduct), databuilder::DemoAlchemyFirstProduct},
               {recordOf(databuilder::DemoAlchemyProduct), databuilder::DemoAlchemyProduct},
               {recordOf(databuilder::DemoAlchemySecondProduct), databuilder::DemoAlchemySecondProduct},
               {60000, testserver::DemoAlchemyProduct}};
  for (const auto& c : cases) {
    EXPECT_EQ(s.Answer(EqB({160, 29}) + EqLe(c.record, 2)), (EqAnswers{{189, EqB({35})}})) << c.record;
    EXPECT_EQ(s.Answer(EqB({160, 30})), (EqAnswers{{189, EqB({36}) + EqLe(c.made, 2) + EqLe(0, 2) + EqB({0, 1})}}))
        << c.record;
  }
}

TEST(DemoAdvancedEquipment, TheRadarComesCloserEveryTwoSecondsAndTheApplicationListsTheWorkers) {
  testserver::DemoAdvancedSkills s;
  s.OwnId = 350;
  const EqAnswers pick = s.Answer(EqB({160, 1}) + EqLe(databuilder::DemoProspectingHoe, 2) + EqB({0, 0, 1}));
  ASSERT_EQ(pick.size(), 2u);
  EXPECT_EQ(pick[1], (std::pair<int, std::string>{189, EqB({1, 1, testserver::DemoRadarStart, testserver::DemoRadarDirection}) +
                                                          EqLe(testserver::DemoRadarArea, 2)}));
  EXPECT_TRUE(s.Step(1000).empty()) << "the first step is timed from here";
  std::vector<int> levels;
  for (uint64_t t = 1000; t <= 20000; t += 100)
    for (const auto& [type, payload] : s.Step(t)) {
      ASSERT_EQ(type, 189);
      ASSERT_EQ(payload[0], 5);
      levels.push_back(payload[1]);
      EXPECT_EQ(t % testserver::DemoRadarStepMs, 1000u) << "two seconds apart";
    }
  EXPECT_EQ(levels, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(s.Answer(EqB({160, 2}) + EqLe(testserver::DemoRadarArea, 2) + EqB({1})),
            (EqAnswers{{189, EqB({2}) + EqLe(0, 2) + EqLe(350, 4) + EqLe(testserver::DemoRadarArea, 2) + EqLe(0, 5)},
                     {189, EqB({9}) + EqLe(testserver::DemoRadarArea, 2) + EqLe(testserver::DemoWalkerA, 4)}}));
  EXPECT_EQ(s.Line(EqB({160, 2}) + EqLe(testserver::DemoRadarArea, 2) + EqB({1})), "radar (A0 02): area 7001 applied for");
  // A permit (160/3: area, character) takes the character on (result 1)
  // while fewer than four work there, else answers 2; the next application
  // lists those taken on.
  const auto permit = [](int32_t id) { return EqB({160, 3}) + EqLe(testserver::DemoRadarArea, 2) + EqLe(id, 4); };
  const auto answer = [](int32_t id, int result) {
    return EqAnswers{{189, EqB({3}) + EqLe(id, 4) + EqB({result}) + EqLe(testserver::DemoRadarArea, 2)}};
  };
  EXPECT_EQ(s.Line(permit(testserver::DemoWalkerB)), "worker permit (A0 03): area 7001 character 2002");
  const struct {
    int32_t id;
    int result;
  } permits[] = {{testserver::DemoWalkerB, 1}, {testserver::DemoWalkerB, 1}, {3001, 1}, {3002, 1}, {3003, 2}};
  for (const auto& p : permits) EXPECT_EQ(s.Answer(permit(p.id)), answer(p.id, p.result)) << p.id;
  const EqAnswers again = s.Answer(EqB({160, 2}) + EqLe(testserver::DemoRadarArea, 2) + EqB({1}));
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[1].second, EqB({9}) + EqLe(testserver::DemoRadarArea, 2) + EqLe(testserver::DemoWalkerA, 4) +
                                 EqLe(testserver::DemoWalkerB, 4) + EqLe(3001, 4) + EqLe(3002, 4));
}

// A gun's key holds its bullets (bits 2..7) and its loads so far (bits
// 10..15): a load raises both, an unload lowers the bullets only, an empty
// gun gets no answer; a request of another size is no bullet move.
TEST(DemoAdvancedEquipment, ABulletMoveAnswersWithTheGunsNewCount) {
  testserver::DemoAdvancedSkills s;
  const uint16_t gun = databuilder::DemoMusket;
  const struct {
    int sub;
    uint16_t key, answered;
    int answer;
  } cases[] = {
      {7, databuilder::DemoMusketKey, (2 << 10) | (2 << 2), 9},
      {8, (2 << 10) | (2 << 2), (2 << 10) | (1 << 2), 10},
  };
  for (const auto& c : cases)
    EXPECT_EQ(s.Answer(EqB({163, c.sub}) + EqItem(gun, c.key, 100)),
              (EqAnswers{{190, EqB({c.answer}) + EqItem(gun, c.answered, 100)}}))
        << c.sub << " " << c.key;
  EXPECT_EQ(s.Line(EqB({163, 7}) + EqItem(gun, 0, 100)), "gun bullet (A3 07): load into 14901");
  EXPECT_TRUE(s.Answer(EqB({163, 8}) + EqItem(gun, 3 << 10, 100)).empty()) << "an empty gun gives no bullet";
  EXPECT_TRUE(s.Answer(EqB({163, 7}) + EqItem(gun, 0, 100) + EqB({0})).empty());
}

}  // namespace
