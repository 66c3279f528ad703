// The child menu: the load capacity and status texts, the equipment page
// with its requests and the answers that move its cells, the sell, give and
// take pages with their weight and place rules, and the filter pages with
// their ticks and what confirm sends or writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "child_routes.h"
#include "features/family/child_item_lists.h"
#include "features/family/family_windows.h"
#include "features/family/mir_childmanager.h"
#include "service_message_fixture.h"
#include "stage/game_hooks.h"
#include "stage/gk_gameset.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_grid.h"
#include "world/gk_scenectrl.h"

namespace {

class ChildMenuTest : public ServiceMessageTest {
 protected:
  static constexpr int32_t kChild = kOwnId + TMir_ChildManager::KidIdOffset;
  ChildMenuTest() {
    ChildTable = &children;
    SharedTextPrompt = &prompt;
    SharedConfirmBox = &confirm;
    GameSettings = &settings;
    handler.AddForm(&prompt);
    handler.AddForm(&confirm);
    InstallToolkitHooks();
    lists.Pickups = {31004, 33002, 31004};
    // The load bags are materials of the third bag, weightless; 58404 a
    // weightless weapon.
    for (size_t i = 0; i < 3; ++i) {
      const uint16_t id = i == 0 ? 58413 : (i == 1 ? 58415 : 58404);
      const auto index = static_cast<uint16_t>(kBagRecordIndex + i);
      savedBags_[i] = ItemTable[index];
      ItemTable[index] = ItemRecord{};
      ItemTable[index].SetId(id);
      ItemTable[index].SetKind(i == 2 ? 1 : 21);
      ItemIdIndex[id] = index;
    }
    lists.ChildRows[0] = {44151, 44152, 44153, 44154, 44155, 44156};
    lists.ChildRows[1] = {44001, 44002, 44003, 44004, 44005, 44006};
    lists.OwnRows = lists.ChildRows;
    lists.Extras[0] = {61724, 36041};
    ChildItemLists::Set(&lists);
    std::string rec(TMir_ChildManager::OwnChildRecordSize, '\0');
    rec.replace(11, 4, I(kChild));
    rec.replace(42, 2, W(1000));
    children.LoadOwnChild(rec);
    PlaceOwn(400, 400, 1000);
    Drain();
  }
  ~ChildMenuTest() override {
    CloseFamilyWindows();
    handler.ApplyDeferred();
    RemoveToolkitHooks();
    ChildItemLists::Set(nullptr);
    for (size_t i = 0; i < 3; ++i) ItemTable[kBagRecordIndex + i] = savedBags_[i];
    ItemIdIndex[58413] = ItemIdIndex[58415] = ItemIdIndex[58404] = 0;
    handler.RemoveForm(&prompt);
    handler.RemoveForm(&confirm);
    GameSettings = nullptr;
    SharedConfirmBox = nullptr;
    SharedTextPrompt = nullptr;
    ChildTable = nullptr;
  }
  TMir_ChildMenu& Open(uint8_t mode) {
    CloseFamilyWindows();
    handler.ApplyDeferred();
    OpenChildMenu(mode);
    EXPECT_TRUE(ChildMenuWindow);
    return *ChildMenuWindow;
  }
  // The first cell of the grid page holding the item.
  static int32_t CellOf(TMir_Grid& g, int32_t page0, uint16_t id) {
    for (int32_t i = 0; i < g.CellCount(page0); ++i)
      if (static_cast<uint16_t>(g.CellAt(page0, i)->ItemId) == id) return i;
    return -1;
  }
  // A right press on the first cell of the item on whichever bag page holds
  // it (that page made current); false when no page does.
  static bool PressOnItsPage(TMir_ChildMenu& menu, uint16_t id, uint16_t key, uint8_t extra) {
    for (int32_t p = 0; p < 4; ++p) {
      const int32_t cell = CellOf(*menu.LeftGrid, p, id);
      if (cell < 0) continue;
      menu.LeftGrid->Tag = p;
      menu.LeftItemPressed(id, key, extra, cell);
      return true;
    }
    return false;
  }
  static int32_t Filled(TMir_Grid& g, int32_t page0) {
    int32_t n = 0;
    for (int32_t i = 0; i < g.CellCount(page0); ++i) n += g.CellAt(page0, i)->ItemId != 0;
    return n;
  }
  const TMir_ChildManager::CarriedEntry* Carried(uint16_t id, uint16_t key) {
    for (auto& bag : children.Bags)
      for (auto& e : bag)
        if (e.ItemId == id && e.SecondKey == key) return &e;
    return nullptr;
  }
  static constexpr size_t kBagRecordIndex = 60;
  ItemRecord savedBags_[3];
  // The lists the filter pages read: the test's own, small.
  ChildItemLists lists;
  TMir_ChildManager children;
  Tgk_TextInputForm prompt;
  Tgk_OKCancelForm confirm;
  Tgk_GameSet settings;
};

TEST_F(ChildMenuTest, CapacityAndStatusTextsFollowTheBagsAndTheLook) {
  struct Case {
    std::vector<std::pair<uint16_t, uint8_t>> carried;
    int32_t capacity;
  } cases[] = {
      {{}, 50},
      {{{58415, 200}}, 200},
      {{{58413, 200}, {58415, 200}}, 300},
      {{{58413, 199}, {58415, 0}}, 50},
  };
  for (const Case& c : cases) {
    children.ClearCarried();
    for (const auto& [id, extra] : c.carried) children.AddCarriedItem(id, 1, extra);
    EXPECT_EQ(children.ChildLoadCapacity(), c.capacity) << c.carried.size();
    TMir_ChildMenu& menu = Open(1);
    EXPECT_EQ(menu.WeightText, "0/" + std::to_string(c.capacity));
  }
  struct Look {
    uint8_t look;
    const char* picture;
    const char* sex;
  } looks[] = {{128, "hgd101", "女"}, {1, "hbd101", "男"}, {0, "hbd100", "男"}, {127, "hbd10127", "男"}};
  for (const Look& l : looks) {
    children.OwnChild->Look = l.look;
    TMir_ChildMenu& menu = Open(2);
    EXPECT_EQ(menu.ChildPicture, l.picture);
    EXPECT_EQ(menu.SexText, l.sex);
    EXPECT_EQ(handler.ModalForm, &menu);
    // Page 1 hides the previous arrow, page 3 the next one.
    EXPECT_FALSE(menu.PrevButton->Visible);
    menu.NextPage();
    menu.NextPage();
    menu.NextPage();
    EXPECT_EQ(menu.StatusPage, 3);
    EXPECT_FALSE(menu.NextButton->Visible);
    EXPECT_TRUE(menu.PrevButton->Visible);
  }
}

TEST_F(ChildMenuTest, TheSkillAnswerOpensTheSkillPageOnce) {
  std::string skills;
  for (int i = 0; i < 4; ++i) skills += Bt(i + 1) + Bt(10 * (i + 1)) + I(static_cast<uint32_t>(100 * (i + 1)));
  ASSERT_TRUE(Send(191, Bt(73) + skills));
  ASSERT_TRUE(ChildMenuWindow);
  TMir_ChildMenu* menu = ChildMenuWindow.get();
  EXPECT_EQ(menu->Mode, 2);
  EXPECT_EQ(handler.ModalForm, menu);
  EXPECT_EQ(children.WorkSkills[1].Level, 20);
  ASSERT_TRUE(Send(191, Bt(73) + skills));
  EXPECT_EQ(ChildMenuWindow.get(), menu);
  menu->Close();
  handler.ApplyDeferred();
  EXPECT_FALSE(ChildMenuWindow);
  EXPECT_EQ(handler.ModalForm, nullptr);
}

TEST_F(ChildMenuTest, EquipSendsOnceInHalfASecondAndTheAnswerFillsTheCell) {
  children.AddCarriedItem(11001, 7, 50);
  children.AddCarriedItem(11002, 8, 50);
  TMir_ChildMenu& menu = Open(3);
  At(200000);
  const int32_t cell = CellOf(*menu.LeftGrid, 0, 11001);
  ASSERT_GE(cell, 0);
  menu.LeftItemPressed(11001, 7, 50, cell);
  std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Bt(164) + Bt(10) + W(11001) + W(7) + Bt(50) + Bt(6));
  EXPECT_EQ(Carried(11001, 7)->State, 18);
  EXPECT_EQ(menu.PendingEquipPage, 1);
  // A second press within 500 ms is ignored, after it goes out.
  At(200499);
  menu.LeftItemPressed(11002, 8, 50, CellOf(*menu.LeftGrid, 0, 11002));
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(Carried(11002, 8)->State, 0);

  // The answer for slot 6 fills the fifth cell and takes the item from the
  // bag view and the bags.
  ASSERT_TRUE(Send(191, Bt(71) + I(kChild) + W(11001) + W(7) + Bt(50) + Bt(6)));
  EXPECT_EQ(menu.EquipCells[4]->CellAt(0, 0)->ItemId, 11001);
  EXPECT_EQ(CellOf(*menu.LeftGrid, 0, 11001), -1);
  EXPECT_EQ(Carried(11001, 7), nullptr);
  EXPECT_EQ(children.WornSlots[5].ItemId, 11001);
  EXPECT_EQ(menu.PendingEquipPage, 0);

  // Equipping over the worn sword returns it to the bag view's page.
  At(201000);
  menu.LeftItemPressed(11002, 8, 50, CellOf(*menu.LeftGrid, 0, 11002));
  ASSERT_EQ(Drain().size(), 1u);
  ASSERT_TRUE(Send(191, Bt(71) + I(kChild) + W(11002) + W(8) + Bt(50) + Bt(6)));
  EXPECT_EQ(menu.EquipCells[4]->CellAt(0, 0)->ItemId, 11002);
  EXPECT_GE(CellOf(*menu.LeftGrid, 0, 11001), 0);
  EXPECT_EQ(CellOf(*menu.LeftGrid, 0, 11002), -1);

  // Taking it off puts it back into the bag view by its class.
  ASSERT_TRUE(Send(191, Bt(72) + I(kChild) + W(11002) + W(8) + Bt(50) + Bt(6)));
  EXPECT_EQ(menu.EquipCells[4]->CellAt(0, 0)->ItemId, 0);
  EXPECT_GE(CellOf(*menu.LeftGrid, 0, 11002), 0);
}

TEST_F(ChildMenuTest, SlotsMapToTheirCells) {
  struct Case {
    int32_t slotByte, cell;
  } cases[] = {{1, 0}, {4, 3}, {5, 4}, {6, 4}, {7, 5}, {9, 7}};
  for (const Case& c : cases) EXPECT_EQ(TMir_ChildMenu::EquipCellOf(c.slotByte - 1), c.cell) << c.slotByte;
}

TEST_F(ChildMenuTest, TakingOffNeedsWeightAndPlaces) {
  children.WornSlots[0] = {20001, 1, 50};  // weight 2
  struct Case {
    int32_t carried;   // weight-1 items in the bags
    const char* notice;
  } cases[] = {{47, ""}, {49, "负重不足"}};
  for (const Case& c : cases) {
    children.ClearCarried();
    for (int i = 0; i < c.carried; ++i) children.AddCarriedItem(23001, static_cast<uint16_t>(i), 0);
    TMir_ChildMenu& menu = Open(3);
    log.Notices.clear();
    At(300000 + static_cast<uint32_t>(c.carried) * 1000);
    menu.EquipCellPressed(20001, 1, 50);
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(Drain().size(), std::string(c.notice).empty() ? 1u : 0u);
  }
  // With a 58413 (extra 200) the places are 308: at exactly 308 items the
  // take-off is refused for space, weight aside.
  children.ClearCarried();
  children.AddCarriedItem(58413, 1, 200);
  for (int i = 0; i < 306; ++i) children.AddCarriedItem(58404, static_cast<uint16_t>(i), 0);
  ASSERT_EQ(children.CountCarriedItems(), 308);
  TMir_ChildMenu& menu = Open(3);
  At(400000);
  menu.EquipCellPressed(20001, 1, 50);
  EXPECT_EQ(LastNotice(), "空间不足");
  EXPECT_TRUE(Drain().empty());
}

TEST_F(ChildMenuTest, SellingMarksTheEntriesAndSendsTheFirstLeg) {
  struct Case {
    int32_t home;
    uint16_t leg;
  } cases[] = {{1000, 121}, {9804, 731}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.home);
    children.ClearCarried();
    children.AddCarriedItem(40001, 3, 9);
    children.AddCarriedItem(23001, 4, 0);
    scene.ChildHomeMap = c.home;
    TMir_ChildMenu& menu = Open(4);
    PressOnItsPage(menu, 40001, 3, 9);
    EXPECT_EQ(Filled(*menu.RightGrid, 0), 1);
    menu.Confirm();
    const std::vector<std::string> sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], Bt(164) + Bt(15) + W(c.leg) + Bt(1) + W(40001) + W(3) + Bt(9));
    EXPECT_EQ(Carried(40001, 3)->State, 16);
    EXPECT_EQ(Carried(23001, 4)->State, 0);
    EXPECT_EQ(children.Journey[0], c.leg);
    handler.ApplyDeferred();
    EXPECT_FALSE(ChildMenuWindow);
  }
  // An empty list sends nothing but still plans the journey from the home
  // map and loads its first line; a home without legs is refused.
  children.Journey = {1, 2, 3};
  children.LegCounter = 2;
  Open(4).Confirm();
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(children.Journey[0], 731);
  EXPECT_EQ(children.LegCounter, 0);
  handler.ApplyDeferred();
  EXPECT_FALSE(ChildMenuWindow);
  scene.ChildHomeMap = 1234;
  TMir_ChildMenu& menu = Open(4);
  ASSERT_TRUE(PressOnItsPage(menu, 23001, 4, 0));
  ASSERT_EQ(Filled(*menu.RightGrid, 0), 1);
  menu.Confirm();
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(LastNotice(), "目前状态，无法使用此指令");
  EXPECT_EQ(Carried(23001, 4)->State, 0);
}

TEST_F(ChildMenuTest, GivingWeighsAgainstTheBagsLoadAndTheChildsOwnFifty) {
  // One sword (weight 5) onto a child whose load is already counted: a load
  // bag carries 300 or 200 and the child its own 50 on top.
  struct Case {
    uint16_t bag;  // 0: none
    int32_t weight;
    const char* notice;
  } cases[] = {{58413, 345, ""}, {58413, 346, "负重不足"}, {58415, 245, ""},
               {58415, 246, "负重不足"}, {0, 45, ""},        {0, 46, "负重不足"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bag) + "/" + std::to_string(c.weight));
    children.ClearCarried();
    if (c.bag != 0) children.AddCarriedItem(c.bag, 1, 200);
    role.ClearInventory();
    Give(11001, 1, 50);
    TMir_ChildMenu& menu = Open(5);
    menu.CurrentWeight = c.weight;
    log.Notices.clear();
    menu.LeftGrid->Tag = 0;
    menu.LeftItemPressed(11001, 1, 50, CellOf(*menu.LeftGrid, 0, 11001));
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(Filled(*menu.RightGrid, 0), *c.notice == '\0' ? 1 : 0);
  }
}

TEST_F(ChildMenuTest, GivingChecksTheChildsLoadAndTakingThePlayersPlaces) {
  // Mode 5: one sword (weight 5) to a child that carries 47 weight-1 items
  // (no bag: capacity 50) is refused; one of 45 fits.
  for (int carried : {46, 45}) {
    children.ClearCarried();
    for (int i = 0; i < carried; ++i) children.AddCarriedItem(23001, static_cast<uint16_t>(i), 0);
    role.ClearInventory();
    Give(11001, 1, 50);
    TMir_ChildMenu& menu = Open(5);
    log.Notices.clear();
    menu.LeftGrid->Tag = 0;
    menu.LeftItemPressed(11001, 1, 50, CellOf(*menu.LeftGrid, 0, 11001));
    EXPECT_EQ(LastNotice(), carried == 46 ? "负重不足" : "");
    EXPECT_EQ(Filled(*menu.RightGrid, 0), carried == 46 ? 0 : 1);
    if (carried == 45) {
      menu.Confirm();
      const std::vector<std::string> sent = Drain();
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0], Bt(164) + Bt(8) + W(11001) + W(1) + Bt(50));
    }
  }
  // Mode 6: one unit checks the player's 300 places; several go through the
  // prompt and check 500 places only.
  children.ClearCarried();
  children.AddCarriedItem(23001, 1, 0);
  children.AddCarriedItem(40001, 2, 5);
  children.AddCarriedItem(40001, 3, 5);
  role.ClearInventory();
  for (int i = 0; i < 300; ++i) role.AppendItem(3, 40010, static_cast<uint16_t>(i), 0);
  ASSERT_EQ(role.CountAllItems(), 300);
  TMir_ChildMenu& menu = Open(6);
  PressOnItsPage(menu, 23001, 1, 0);
  EXPECT_EQ(LastNotice(), "空间不足");
  EXPECT_EQ(Filled(*menu.RightGrid, 0), 0);
  log.Notices.clear();
  PressOnItsPage(menu, 40001, 2, 5);
  EXPECT_EQ(prompt.Prompt, "请输入要取出「药」物品的数量(1..2)");
  menu.AmountAnswered(true, true, 3);
  EXPECT_EQ(LastNotice(), "请输入正确数量");
  // A cancel answers -1: out of range as well, told so, and nothing moves.
  log.Notices.clear();
  menu.AmountAnswered(true, false, -1);
  EXPECT_EQ(LastNotice(), "请输入正确数量");
  EXPECT_EQ(Filled(*menu.RightGrid, 0), 0);
  menu.AmountAnswered(true, true, 1);
  EXPECT_EQ(Filled(*menu.RightGrid, 0), 1);
  menu.Confirm();
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 4), Bt(164) + Bt(9) + W(40001));
}

TEST_F(ChildMenuTest, TakingTheLastLoadBagNeedsTheRestLight) {
  struct Case {
    int32_t weight;  // of the other items
    bool refused;
  } cases[] = {{150, false}, {151, true}};
  for (const Case& c : cases) {
    children.ClearCarried();
    children.AddCarriedItem(58413, 1, 200);
    children.AddCarriedItem(58415, 1, 200);
    for (int i = 0; i < c.weight / 5; ++i) children.AddCarriedItem(11002, static_cast<uint16_t>(i), 0);
    for (int i = 0; i < c.weight % 5; ++i) children.AddCarriedItem(23001, static_cast<uint16_t>(i), 0);
    role.ClearInventory();
    role.Strength = 255;
    TMir_ChildMenu& menu = Open(6);
    log.Notices.clear();
    PressOnItsPage(menu, 58413, 1, 200);
    EXPECT_EQ(LastNotice(), c.refused ? "取出后负重将不足,请先取出其它物品" : "") << c.weight;
  }
}

TEST_F(ChildMenuTest, FilterTicksStopAtTenAndConfirmSendsTheList) {
  for (int i = 0; i < 10; ++i) children.KeepIds[static_cast<size_t>(i)] = 0;
  TMir_ChildMenu& menu = Open(7);
  ASSERT_EQ(menu.Names.size(), 6u);
  for (int e = 0; e < 6; ++e) menu.TickEntry(e);
  menu.SelectTab(2);
  for (int e = 0; e < 4; ++e) menu.TickEntry(e);
  EXPECT_EQ(menu.SelectedCount, 10);
  menu.TickEntry(5);
  EXPECT_EQ(LastNotice(), "最多只能设定10项");
  EXPECT_EQ(menu.SelectedCount, 10);
  menu.TickEntry(0);  // unticking is always allowed
  EXPECT_EQ(menu.SelectedCount, 9);
  menu.TickEntry(0);
  menu.Confirm();
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], Bt(164) + Bt(25) + Bt(2));
  std::string ids;
  for (uint16_t id : {44151, 44152, 44153, 44154, 44155, 44156, 44001, 44002, 44003, 44004}) ids += W(id);
  EXPECT_EQ(sent[1], Bt(164) + Bt(18) + ids);
  EXPECT_EQ(static_cast<uint16_t>(children.KeepIds[6]), 44001);

  // Mode 8: a pick-up id the table lacks comes first, ticked; a listed one
  // ticks its first entry.
  children.PickIds = {};
  children.PickIds[0] = 31004;
  children.PickIds[1] = 12345;
  TMir_ChildMenu& pick = Open(8);
  ASSERT_EQ(pick.TabIds[0].size(), 4u);
  EXPECT_EQ(pick.TabIds[0][0], 12345);
  EXPECT_EQ(pick.TabFlags[0], (std::vector<uint8_t>{1, 1, 0, 0}));
  EXPECT_EQ(pick.SelectedCount, 2);
}

TEST_F(ChildMenuTest, OwnKeepFlagsAreWrittenAndTheDiscardListRebuilt) {
  settings.KeepFlags.fill(1);
  settings.RebuildDiscardList();
  ASSERT_TRUE(settings.WorkFilterItems.empty());
  TMir_ChildMenu& menu = Open(9);
  EXPECT_EQ(menu.TabFlags[0], (std::vector<uint8_t>(8, 1)));
  // Clear takes the tab's extras with its rows; one row is ticked again.
  menu.ClearTicks();
  menu.TickEntry(2);
  menu.Confirm();
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(LastNotice(), "设定技能要保留的资源 完成");
  EXPECT_EQ(settings.KeepFlags[0], 0);
  EXPECT_EQ(settings.KeepFlags[2], 1);
  EXPECT_EQ(settings.KeepFlags[200], 0);  // 61724
  EXPECT_EQ(settings.KeepFlags[201], 0);  // the second extra of the test's list
  EXPECT_EQ(settings.KeepFlags[50], 1);   // tab 2 untouched
  // The woodcutting extras 36041.. keep their flags but are never discarded.
  const auto& d = settings.WorkFilterItems;
  EXPECT_NE(std::find(d.begin(), d.end(), 44151), d.end());
  EXPECT_EQ(std::find(d.begin(), d.end(), 44153), d.end());
  settings.KeepFlags[221] = 0;  // 36041
  settings.KeepFlags[321] = 0;  // 36011
  settings.RebuildDiscardList();
  EXPECT_EQ(std::find(d.begin(), d.end(), 36041), d.end());
  EXPECT_EQ(std::find(d.begin(), d.end(), 36011), d.end());
}

TEST_F(ChildMenuTest, ConfirmingNothingTickedDiscardsEveryListedItemButTheGatheringExtras) {
  // The game's own lists, whose rows and extras line up with the keep flags
  // the discard list reads.
  ChildItemLists::Set(nullptr);
  const ChildItemLists& game = ChildItemLists::Get();
  settings.KeepFlags.fill(1);
  settings.RebuildDiscardList();
  TMir_ChildMenu& menu = Open(9);
  for (int32_t tab = 4; tab >= 1; --tab) {
    menu.SelectTab(tab);
    menu.ClearTicks();
  }
  menu.Confirm();
  const auto& d = settings.WorkFilterItems;
  EXPECT_EQ(d.size(), 143u);
  const auto never = [](uint16_t id) { return (id >= 36041 && id <= 36050) || (id >= 36011 && id <= 36020); };
  for (size_t t = 0; t < game.OwnRows.size(); ++t)
    for (const auto* ids : {&game.OwnRows[t], &game.Extras[t]})
      for (uint16_t id : *ids) EXPECT_EQ(std::count(d.begin(), d.end(), id), never(id) ? 0 : 1) << id;
}

}  // namespace
