// The demo's smelting book through the demo server: the use starts the
// practice (160/6 with the sun system and smelting), the server answers with
// the practice progress, which the role's entry takes, and names the book
// as the item at work. The practice needs
// 40 essence: the server gives the role the demo's essence first. The
// demo's crystal furnace: used, its window opens; with the two crystals in
// their slots it burns for five seconds of frames and sends the three items
// (158/78), which the server prints and answers.
#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <tuple>
#include <vector>

#include "chars/gk_role.h"
#include "demo_advanced_skills.h"
#include "demo_advanced_skill_answers.h"
#include "demo_choice_requests.h"
#include "demo_role.h"
#include "features/arts/qel_goldstoveform.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/arts/qel_stonemaker.h"
#include "platform/surface.h"
#include "ui/mir_grid.h"
#include "res/item_table.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/gk_cursor.h"
#include "windows/item_use.h"
#include "windows/wyl_inlay.h"

namespace {

class AdvancedSkillLoopbackTest : public SceneLoopbackTest {
 protected:
  static constexpr uint16_t kBookIndex = 29701;
  AdvancedSkillLoopbackTest() {
    GameCursor = &cursor;
    std::vector<ItemRecord> demo;
    databuilder::AddAdvancedSkillItems(demo);
    for (size_t i = 0; i < demo.size(); ++i) {
      const auto index = static_cast<uint16_t>(kBookIndex + i);
      saved.push_back(ItemTable[index]);
      ItemTable[index] = demo[i];
      ItemIdIndex[demo[i].Id()] = index;
    }
  }
  ~AdvancedSkillLoopbackTest() override {
    Tqel_StoneMaker::CloseForm();
    Tqel_ExplainForm::CloseForm();
    Tqel_GoldStoveForm::CloseForm();
    TWyl_Inlay::CloseForm();
    SuitStoneCount = savedStones;
    SuitStoneTable[1] = savedStone;
    GameCursor = nullptr;
    for (size_t i = 0; i < saved.size(); ++i) {
      ItemIdIndex[ItemTable[kBookIndex + i].Id()] = 0;
      ItemTable[kBookIndex + i] = saved[i];
    }
  }
  // Uses the carried item as a right click on its inventory entry does.
  void UseCarried(uint16_t id) {
    ASSERT_EQ(OwnRole->AddItem(id, 0, 1, 0), 1);
    const int32_t page = ItemPage(id);
    int32_t index = -1;
    for (int32_t i = 0; i < OwnRole->Pages[page - 1].Length; ++i)
      if (OwnRole->Pages[page - 1].Entries[i].ItemId == id) index = i;
    ASSERT_GE(index, 0);
    UseInventoryEntry(page, index, 10, 20);
  }
  std::vector<ItemRecord> saved;
  Tgk_Cursor cursor;
  uint16_t savedStones = SuitStoneCount;
  SuitStoneRecord savedStone = SuitStoneTable[1];
};

TEST_F(AdvancedSkillLoopbackTest, TheBookStartsPracticeAndTheServerAnswersTheStep) {
  Enter();
  server.Send(189, testserver::DemoCraftSkillsMessage());
  ASSERT_TRUE(RunUntil([&] { return OwnRole != nullptr && OwnRole->CraftSkills[1].Level == 35; }));
  server.Send(123, testserver::DemoAttributeList(0));
  ASSERT_TRUE(RunUntil([&] { return OwnRole->Essence == testserver::DemoEssence; }));
  ASSERT_NE(AdvancedSkillState, nullptr);
  TakeTypes();
  UseCarried(databuilder::DemoSmeltingBook);
  testserver::DemoAdvancedSkills printer;
  std::vector<std::string> practice;
  ASSERT_TRUE(RunUntil([&] {
    while (auto r = server.TakeRequest())
      if (!printer.Line(r->message).empty()) practice.push_back(r->message);
    return !practice.empty();
  }));
  EXPECT_EQ(practice[0], (std::string{static_cast<char>(0xA0), 0x06, 0x01, 0x07}));
  EXPECT_EQ(printer.Line(practice[0]), "book practice (A0 06): category 1 skill 7");
  EXPECT_NE(AdvancedSkillState->TrainingActive, 0u);
  EXPECT_EQ(cursor.Mode, 88) << "the practice cursor";
  for (const auto& [type, payload] : printer.Answer(practice[0])) server.Send(type, payload);
  ASSERT_TRUE(RunUntil([&] { return OwnRole->CraftSkills[1].Exp == 120; }));
  // The run's first step names the book as the item at work.
  ASSERT_TRUE(RunUntil([&] { return AdvancedSkillState->ItemInUseTick != 0; }));
  EXPECT_EQ(AdvancedSkillState->ItemInUseName, "日系炼铁修练书");
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(AdvancedSkillLoopbackTest, TheFurnaceBurnsFiveSecondsAndSendsItsItems) {
  Enter();
  ASSERT_TRUE(RunUntil([&] { return AdvancedSkillState != nullptr; }));
  UseCarried(databuilder::DemoFurnaceItem);
  ASSERT_NE(StoneMakerWindow, nullptr);
  // Carried as the demo carries them (key 0, extra byte 1).
  for (uint16_t id : {databuilder::DemoSunCrystal, databuilder::DemoMoonCrystal, databuilder::DemoFurnaceAdditive})
    ASSERT_EQ(OwnRole->AddItem(id, 0, 1, 0), 1) << id;
  // The two crystals dragged into their slots.
  for (const auto& [slot, id] : {std::pair{0, databuilder::DemoSunCrystal}, std::pair{1, databuilder::DemoMoonCrystal}}) {
    TMir_Grid& g = *StoneMakerWindow->SlotGrids[static_cast<size_t>(slot)];
    ASSERT_TRUE(g.OnItemDropIn(id, 0, 1, 0, 0, std::string()));
    g.PutItemAt(id, 0, 1, 0, 1, 0, 0);
  }
  TakeTypes();
  StoneMakerWindow->Start();
  EXPECT_EQ(cursor.Mode, Tqel_StoneMaker::kCursorShape);
  testserver::DemoAdvancedSkills printer;
  std::string start, items;
  // Each frame draws the window, which burns the furnace on.
  Surface screen(800, 600);
  ASSERT_TRUE(RunUntil([&] {
    if (StoneMakerWindow != nullptr) StoneMakerWindow->Paint(screen);
    while (auto r = server.TakeRequest()) {
      if (r->message == std::string{static_cast<char>(158), 77}) start = r->message;
      if (!printer.Line(r->message).empty()) items = r->message;
    }
    return !items.empty();
  }));
  EXPECT_FALSE(start.empty());
  EXPECT_EQ(cursor.Mode, 0) << "the furnace cursor went with the fire";
  EXPECT_EQ(printer.Line(items), "furnace items (9E 4E): 36031 36051 0");
  EXPECT_EQ(StoneMakerWindow->StartTick, 0u);
  // Both crystals are carried until the server has used them; the powder
  // that stayed out of the furnace is still carried after.
  const auto carried = [](uint16_t id) {
    int32_t n = 0;
    for (const InventoryPage& page : OwnRole->Pages)
      for (int32_t i = 0; i < std::clamp(page.Length, 0, InventoryPage::Capacity); ++i)
        if (page.Entries[i].ItemId == id) ++n;
    return n;
  };
  for (uint16_t id : {databuilder::DemoSunCrystal, databuilder::DemoMoonCrystal, databuilder::DemoFurnaceAdditive})
    ASSERT_EQ(carried(id), 1) << id;
  for (const auto& [type, payload] : printer.Answer(items)) server.Send(type, payload);
  ASSERT_TRUE(RunUntil([&] {
    return carried(databuilder::DemoSunCrystal) == 0 && carried(databuilder::DemoMoonCrystal) == 0;
  })) << "the used crystals stay in the bag";
  EXPECT_EQ(carried(databuilder::DemoFurnaceAdditive), 1);
  EXPECT_TRUE(server.FrameErrors().empty());
}

// The stone at level 2 with its material: 9F 38 and ten bytes go out, and
// the server's answer raises the stone to level 3.
TEST_F(AdvancedSkillLoopbackTest, TheStoneIsStrengthenedToLevelThree) {
  Enter();
  SuitStoneTable[1] = databuilder::DemoSuitStoneRecord();
  SuitStoneCount = 1;
  TWyl_Inlay::Open(4);
  ASSERT_NE(InlayWindow, nullptr);
  for (const auto& [slot, id, key] : {std::tuple{InlayWindow->ItemSlot, databuilder::DemoSuitStone, databuilder::DemoSuitStoneLevel},
                                      std::tuple{InlayWindow->StoneSlot, databuilder::DemoStrengtheningMaterial, uint16_t{0}}}) {
    ASSERT_TRUE(slot->OnItemDropIn(id, key, 1, 0, 0, std::string()));
    slot->PutItemAt(id, key, 1, 0, 1, 0, 0);
  }
  TakeTypes();
  InlayWindow->ConfirmClick();
  testserver::DemoAdvancedSkills printer;
  std::string sent;
  ASSERT_TRUE(RunUntil([&] {
    while (auto r = server.TakeRequest())
      if (!r->message.empty() && static_cast<uint8_t>(r->message[0]) == 159) sent = r->message;
    return !sent.empty();
  }));
  EXPECT_EQ(sent.size(), 12u) << "9F 38 and ten bytes";
  EXPECT_EQ(printer.Line(sent), "stone strengthening (9F 38): stone 61811 level 2 material 44119");
  for (const auto& [type, payload] : printer.Answer(sent)) server.Send(type, payload);
  ASSERT_TRUE(RunUntil([&] { return InlayWindow->ItemSlot->CellAt(0, 0)->SecondKey == 3; }));
  EXPECT_EQ(InlayWindow->LeftText, "3级:攻加15");
}

}  // namespace
