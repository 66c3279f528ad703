// The demo's item choices over loopback: the work-kind book asks the kind
// and the tool and arms the work cursor; the life-skill book asks a skill
// and the server reads the request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "demo_choices.h"
#include "demo_choice_requests.h"
#include "demo_life_skills.h"
#include "res/choice_tables.h"
#include "res/const_texts.h"
#include "res/item_table.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/choice_popup.h"
#include "ui/gk_cursor.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_form.h"
#include "windows/item_use.h"

namespace {

class ChoiceLoopbackTest : public SceneLoopbackTest {
 protected:
  static constexpr uint16_t kBookIndex = 29700;
  ChoiceLoopbackTest() {
    saved = ItemTable[kBookIndex];
    ItemRecord& r = ItemTable[kBookIndex];
    r = ItemRecord{};
    r.SetId(48033);
    r.SetKind(26);
    r.SetName("职业手册");
    ItemIdIndex[48033] = kBookIndex;
    savedList = OptionListForm;
    savedBox = SharedConfirmBox;
    OptionListForm = &list;
    SharedConfirmBox = &confirm;
  }
  ~ChoiceLoopbackTest() override {
    OptionListForm = savedList;
    SharedConfirmBox = savedBox;
    ItemTable[kBookIndex] = saved;
    ItemIdIndex[48033] = 0;
  }
  // The lines the demo server prints for the requests it received.
  std::vector<std::string> ChoiceLines() {
    std::vector<std::string> lines;
    while (auto r = server.TakeRequest()) {
      const std::string line = testserver::DemoChoiceRequestLine(r->message);
      if (!line.empty()) lines.push_back(line);
    }
    return lines;
  }
  ItemRecord saved;
  TMir_Form list;
  Tgk_OKCancelForm confirm;
  TMir_Form* savedList = nullptr;
  Tgk_OKCancelForm* savedBox = nullptr;
};

TEST_F(ChoiceLoopbackTest, WorkBookArmsTheCursorAndTheSkillBookReachesTheServer) {
  Enter();
  // The demo role record's life skills (this server's record carries none).
  ASSERT_TRUE(RunUntil([&] { return OwnRole != nullptr; }));
  for (size_t i = 0; i < 11; ++i)
    OwnRole->CommonSkills[i] = CommonSkillEntry{testserver::DemoLifeSkillLevels[i], testserver::DemoLifeSkillLevels[i] * 137};
  for (const auto& [type, payload] : testserver::DemoLifeSkillMessages()) server.Send(type, payload);
  ASSERT_TRUE(RunUntil([&] { return OwnRole->MasterySkills[0].Exp == testserver::DemoMasteryExperience[0]; }));
  TakeTypes();

  // The work-kind book: 伐木, then 斧头.
  ASSERT_EQ(OwnRole->AddItem(48033, 0, 1, 0), 1);
  int32_t index = -1;
  for (int32_t i = 0; i < OwnRole->Pages[2].Length; ++i)
    if (OwnRole->Pages[2].Entries[i].ItemId == 48033) index = i;
  ASSERT_GE(index, 0);
  UseInventoryEntry(3, index, 10, 20);
  ASSERT_TRUE(list.Showing);
  ASSERT_EQ(list.Caption, "职业种类");
  list.OnChoose(list.ChooseContext, 1);
  ASSERT_EQ(list.Rows, (std::vector<std::string>{"1.斧头", "2.烧炭炉"}));
  list.OnChoose(list.ChooseContext, 1);
  EXPECT_EQ(OwnRole->WorkItemId, 45010);
  if (GameCursor != nullptr) { EXPECT_EQ(GameCursor->Mode, 20); }
  // The book was used once, when the kind was chosen.
  ASSERT_TRUE(RunUntil([&] { return server.HasRequest(); }));
  EXPECT_EQ(TakeTypes(), std::vector<int>{11});

  // The life-skill book: the first skill goes out as its 0-based value.
  list.CloseList();
  ShowChoicePopupByKind(0, 37, "28299");
  ASSERT_TRUE(list.Showing);
  ASSERT_FALSE(list.Rows.empty());
  EXPECT_EQ(list.Rows[0], "伐木 等级:12");
  list.OnChoose(list.ChooseContext, 1);
  confirm.OkClick();
  std::vector<std::string> lines;
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& l : ChoiceLines()) lines.push_back(l);
    return !lines.empty();
  }));
  EXPECT_EQ(lines, std::vector<std::string>{"choice request 49/162 life-skill book: 0 1 0 28299"});
  EXPECT_TRUE(server.FrameErrors().empty());
}

// The demo's prospecting hoe lists the three woods its lumbering level's
// grade reaches; the third goes out as the family's base plus three.
TEST_F(ChoiceLoopbackTest, ProspectingHoeListsTheResourcesOfTheSkillLevel) {
  std::vector<ItemRecord> demo;
  databuilder::AddChoiceItems(demo);
  std::vector<std::pair<uint16_t, ItemRecord>> kept;
  uint16_t slot = kBookIndex + 1;
  for (const ItemRecord& r : demo) {
    if (r.Id() != databuilder::DemoProspectingHoe && (r.Id() < 59301 || r.Id() > 59304)) continue;
    kept.emplace_back(slot, ItemTable[slot]);
    ItemTable[slot] = r;
    ItemIdIndex[r.Id()] = slot++;
  }
  Enter();
  server.Send(189, testserver::DemoCraftSkillsMessage());
  ASSERT_TRUE(RunUntil([&] { return OwnRole != nullptr && OwnRole->CraftSkills[0].Level == 10; }));
  TakeTypes();
  ASSERT_EQ(OwnRole->AddItem(databuilder::DemoProspectingHoe, 0, 1, 0), 1);
  const int32_t page = ItemPage(databuilder::DemoProspectingHoe);
  int32_t index = -1;
  for (int32_t i = 0; i < OwnRole->Pages[page - 1].Length; ++i)
    if (OwnRole->Pages[page - 1].Entries[i].ItemId == databuilder::DemoProspectingHoe) index = i;
  ASSERT_GE(index, 0);
  UseInventoryEntry(page, index, 10, 20);
  ASSERT_TRUE(list.Showing);
  ASSERT_EQ(list.Caption, "请选择欲探勘的资源");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"日杨木", "垂日木", "埠日木"}));
  list.OnChoose(list.ChooseContext, 3);
  std::vector<std::string> lines;
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& l : ChoiceLines()) lines.push_back(l);
    return !lines.empty();
  }));
  EXPECT_EQ(lines, std::vector<std::string>{"choice request 160/1 prospect: 45206 0 1 59303"});
  EXPECT_TRUE(server.FrameErrors().empty());
  for (const auto& [at, record] : kept) {
    ItemIdIndex[ItemTable[at].Id()] = 0;
    ItemTable[at] = record;
  }
}

}  // namespace
