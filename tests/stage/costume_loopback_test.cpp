// The demo's costume scroll and guardian god over loopback: the scroll used
// from the inventory opens the costume list, a picked figure animates and
// OK sends the choice, which the demo server prints; the god the server
// gives slot 1 at entry is what the piety item lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo_costume_answers.h"
#include "demo_costumes.h"
#include "res/const_texts.h"
#include "res/item_table.h"
#include "stage/guardian_gods.h"
#include "stage/scene_loopback_fixture.h"
#include "platform/surface.h"
#include "ui/mir_form.h"
#include "windows/choice_kinds.h"
#include "windows/item_use.h"
#include "windows/qel_cutbbinfoform.h"

namespace {

class CostumeLoopbackTest : public SceneLoopbackTest {
 protected:
  static constexpr uint16_t kFirstIndex = 29861;
  CostumeLoopbackTest() {
    std::vector<ItemRecord> demo;
    databuilder::AddCostumeItems(demo);
    for (size_t i = 0; i < demo.size(); ++i) {
      const auto index = static_cast<uint16_t>(kFirstIndex + i);
      saved_.push_back(ItemTable[index]);
      ItemTable[index] = demo[i];
      ItemIdIndex[demo[i].Id()] = index;
    }
    for (const databuilder::WorldTextEntry& e : databuilder::DemoCostumeWorldTexts())
      (e.Table == "CostumeNames" ? CostumeNames.at(static_cast<size_t>(e.Index))
                                 : GuardianGodNames.at(static_cast<size_t>(e.Index))) = e.Text;
  }
  ~CostumeLoopbackTest() override {
    if (CostumeListForm != nullptr) CostumeListForm->Close();
    for (size_t i = 0; i < saved_.size(); ++i) {
      ItemIdIndex[ItemTable[kFirstIndex + i].Id()] = 0;
      ItemTable[kFirstIndex + i] = saved_[i];
    }
    for (std::string& s : CostumeNames) s.clear();
    for (std::string& s : GuardianGodNames) s.clear();
  }
  std::vector<ItemRecord> saved_;
};

TEST_F(CostumeLoopbackTest, TheScrollOpensTheCostumeListAndOkSendsThePick) {
  Enter();
  std::vector<databuilder::DemoCarried> carried;
  databuilder::AddCostumeCarried(carried);
  for (const databuilder::DemoCarried& c : carried) ASSERT_EQ(OwnRole->AddItem(c.ItemId, c.SecondKey, c.Extra, 0), 1);
  const int page = ItemPage(databuilder::DemoCostumeScroll);
  const InventoryPage& p = OwnRole->Pages[page - 1];
  int32_t scroll = -1;
  for (int32_t i = 0; i < p.Length; ++i)
    if (p.Entries[i].ItemId == databuilder::DemoCostumeScroll) scroll = i;
  ASSERT_GE(scroll, 0);
  UseInventoryEntry(page, scroll, 10, 20);
  ASSERT_NE(CostumeListForm, nullptr);
  Tqel_CutBBInfoForm& list = *CostumeListForm;
  EXPECT_TRUE(list.Visible);
  EXPECT_EQ(list.Category, 1);
  EXPECT_EQ(Tqel_CutBBInfoForm::EntryName(1, 2), "白鹤真人");
  // The second figure, pressed where its name is drawn.
  list.MouseDown(0, list.Left + 82, list.Top + 95 + 50 + 4);
  ASSERT_EQ(list.SelectedEntry, 2);
  // The preview steps with the game's frames.
  Surface screen(800, 600);
  const int32_t frame = list.PreviewFrame;
  ASSERT_TRUE(RunUntil(
      [&] {
        list.Paint(screen);
        return list.PreviewFrame != frame;
      },
      40));
  TakeTypes();
  list.OkClick();
  EXPECT_EQ(CostumeListForm, nullptr);
  const std::string request = NextRequest(152);
  EXPECT_EQ(testserver::DemoCostumeRequestLine(request), "costume 152/150 category=2 entry=2 extra=200");
  int left = 0;
  for (int32_t i = 0; i < p.Length; ++i) left += p.Entries[i].ItemId == databuilder::DemoCostumeScroll ? 1 : 0;
  EXPECT_EQ(left, 0) << "the scroll is used up";

  // The god records the demo server sends at entry: the piety item lists
  // the god of slot 1.
  testserver::SendDemoGuardianGods(server);
  ASSERT_TRUE(RunUntil([] { return GuardianGod(1).Kind == 1; }));
  TMir_Form localList;
  TMir_Form* const gameList = OptionListForm;
  if (OptionListForm == nullptr) OptionListForm = &localList;
  ShowGodPietyList();
  EXPECT_EQ(OptionListForm->Rows, std::vector<std::string>{"二郎神    85/100"});
  OptionListForm->CloseList();
  OptionListForm = gameList;
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
