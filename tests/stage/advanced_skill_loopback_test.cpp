// The demo's smelting book through the demo server: the use starts the
// practice (160/6 with the sun system and smelting), the server answers with
// the practice progress, which the role's entry takes. The practice needs
// 40 essence: the server gives the role the demo's essence first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "demo_advanced_skills.h"
#include "demo_advanced_skill_answers.h"
#include "demo_choice_requests.h"
#include "demo_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "res/item_table.h"
#include "stage/scene_loopback_fixture.h"
#include "windows/item_use.h"

namespace {

class AdvancedSkillLoopbackTest : public SceneLoopbackTest {
 protected:
  static constexpr uint16_t kBookIndex = 29701;
  AdvancedSkillLoopbackTest() {
    saved = ItemTable[kBookIndex];
    std::vector<ItemRecord> demo;
    databuilder::AddAdvancedSkillItems(demo);
    ItemTable[kBookIndex] = demo.at(0);
    ItemIdIndex[databuilder::DemoSmeltingBook] = kBookIndex;
  }
  ~AdvancedSkillLoopbackTest() override {
    ItemTable[kBookIndex] = saved;
    ItemIdIndex[databuilder::DemoSmeltingBook] = 0;
  }
  ItemRecord saved;
};

TEST_F(AdvancedSkillLoopbackTest, TheBookStartsPracticeAndTheServerAnswersTheStep) {
  Enter();
  server.Send(189, testserver::DemoCraftSkillsMessage());
  ASSERT_TRUE(RunUntil([&] { return OwnRole != nullptr && OwnRole->CraftSkills[1].Level == 35; }));
  server.Send(123, testserver::DemoAttributeList(0));
  ASSERT_TRUE(RunUntil([&] { return OwnRole->Essence == testserver::DemoEssence; }));
  ASSERT_NE(AdvancedSkillState, nullptr);
  TakeTypes();
  ASSERT_EQ(OwnRole->AddItem(databuilder::DemoSmeltingBook, 0, 1, 0), 1);
  const int32_t page = ItemPage(databuilder::DemoSmeltingBook);
  int32_t index = -1;
  for (int32_t i = 0; i < OwnRole->Pages[page - 1].Length; ++i)
    if (OwnRole->Pages[page - 1].Entries[i].ItemId == databuilder::DemoSmeltingBook) index = i;
  ASSERT_GE(index, 0);
  UseInventoryEntry(page, index, 10, 20);
  testserver::DemoAdvancedSkills printer;
  std::vector<std::string> practice;
  ASSERT_TRUE(RunUntil([&] {
    while (auto r = server.TakeRequest())
      if (!printer.Line(r->message).empty()) practice.push_back(r->message);
    return !practice.empty();
  }));
  EXPECT_EQ(practice[0], (std::string{static_cast<char>(0xA0), 0x06, 0x01, 0x07}));
  EXPECT_EQ(printer.Line(practice[0]), "book practice (A0 06): category 1 skill 7");
  EXPECT_NE(AdvancedSkillState->PracticeStart, 0u);
  for (const auto& [type, payload] : printer.Answer(practice[0])) server.Send(type, payload);
  ASSERT_TRUE(RunUntil([&] { return OwnRole->CraftSkills[1].Exp == 120; }));
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
