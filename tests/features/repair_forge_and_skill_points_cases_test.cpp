// Cases for the repair boxes, the headquarters forge menu with the
// necklace's attribute upgrade, the point distribution of the martial-art
// books and pills, and the skill deletion window: the rules each of them
// applies before a request goes out, the bytes it sends and its refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/growth/dov_drillwugon.h"
#include "features/growth/dov_repairbox.h"
#include "features/growth/dov_weappoweradd.h"
#include "features/growth/dov_zonecompound.h"
#include "features/growth/dov_zonecompound_pop.h"
#include "features/growth/dov_holygrowitem.h"
#include "features/housing/building/work_windows.h"
#include "features/housing/npc_modules.h"
#include "features/housing/placed_use.h"
#include "features/orgs/gk_orgmanager.h"
#include "stage/gk_stagectrl.h"
#include "windows/bank_fixture.h"
#include "windows/gk_deleteroleform.h"
#include "windows/item_use.h"
#include "windows/tev_comchooseform2.h"
#include "windows/vrn_delskillform.h"
#include "windows/vrn_kfmanager.h"
#include "ui/widget_text.h"

namespace {

// Adds item records past the shared fixture's table; undone at the end.
class ExtraItemsCases : public ItemServicesTest {
 protected:
  // Index entries go back to 0 and the records are blanked. The record of added_[i] sits at
  // kFirstExtra + i, because AddItem takes the index from the number of ids added so far.
  ~ExtraItemsCases() override {
    for (size_t i = 0; i < added_.size(); ++i) {
      ItemIdIndex[added_[i]] = 0;
      ItemTable[kFirstExtra + i] = ItemRecord{};
    }
  }
  static constexpr uint16_t kFirstExtra = 300;
  // The reference is to the live table record, so a caller can go on setting fields. An id added
  // twice gets two records, with the index pointing at the later one.
  ItemRecord& AddItem(uint16_t id, uint8_t kind, const char* name) {
    const auto index = static_cast<uint16_t>(kFirstExtra + added_.size());
    ItemRecord& r = ItemTable[index];
    r = ItemRecord{};
    r.SetId(id);
    r.SetKind(kind);
    r.SetWeight(1);
    r.SetName(name);
    ItemIdIndex[id] = index;
    added_.push_back(id);
    return r;
  }
  std::vector<uint16_t> added_;
};

// ---- repair boxes ----------------------------------------------------------------

class RepairBoxCases : public ExtraItemsCases {
 protected:
  ~RepairBoxCases() override {
    // The box is closed and the deferred work done here, before the base destructor takes the
    // added item records away.
    if (RepairBoxWindow != nullptr) RepairBoxWindow->Close();
    handler.ApplyDeferred();
  }
  // Makes an item repairable: the code is what a box compares with its own, and full is the value
  // at which the item counts as whole.
  void Repairable(uint16_t id, int32_t code, uint8_t full) {
    Record(id).SetEffect(2, code, 0);
    Record(id).SetFullValue(full);
  }
  // An open box is kept when another is asked for, so a test has to close the box and apply the
  // deferred work before calling this again.
  Tdov_RepairBox& Open(uint16_t box, uint8_t uses) {
    OpenRepairBox(box, uses);
    EXPECT_NE(RepairBoxWindow, nullptr);
    return *RepairBoxWindow;
  }
  // Rows are 27 pixels apart and the first is pressed at 110, so row 4 is pressed at Top + 218.
  static void Tick(Tdov_RepairBox& w, int32_t row) { w.MouseDown(1, w.Left + 150, w.Top + 110 + 27 * row); }
  // The second key tells entries with the same item id apart.
  static std::vector<uint16_t> Keys(const std::vector<RepairEntry>& entries) {
    std::vector<uint16_t> keys;
    for (const RepairEntry& e : entries) keys.push_back(e.SecondKey);
    return keys;
  }
};

TEST_F(RepairBoxCases, EachBoxListsPageOneOfItsCodeAndPageTwoOfTheNext) {
  const struct {
    uint16_t box;
    int32_t code;
  } boxes[] = {{48030, 2101}, {48031, 2201}, {48032, 2301}, {58536, 2101},
               {58537, 2201}, {58538, 2301}, {48041, 2501}};
  // 11001 and 11002 lie on page 1, 20001 and 23001 on page 2, so a round has one match and one
  // near miss on both pages.
  Give(11001, 1, 10);
  Give(11002, 1, 10);
  Give(20001, 1, 10);
  Give(23001, 1, 10);
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.box);
    // Page 1 of the code and page 2 of the code + 1 are listed; page 1 of
    // the code + 1 and page 2 of the code are not.
    Repairable(11001, b.code, 40);
    // For box 48030 the loop sets 2101 on 11001 and 23001 and 2102 on 11002 and 20001; the list
    // must then hold 11001 and 20001.
    Repairable(11002, b.code + 1, 40);
    Repairable(20001, b.code + 1, 40);
    Repairable(23001, b.code, 40);
    Tdov_RepairBox& w = Open(b.box, 3);
    EXPECT_EQ(w.RepairCode, b.code);
    ASSERT_EQ(w.Entries.size(), 2u);
    EXPECT_EQ(w.Entries[0].ItemId, 11001);
    EXPECT_EQ(w.Entries[1].ItemId, 20001);
    w.Close();
    handler.ApplyDeferred();
  }
}

TEST_F(RepairBoxCases, AnItemThatIsNoBoxListsNothing) {
  // Item records carry repair class 0 unless set: a box without a code must
  // not take them for its own.
  Record(11001).SetFullValue(40);
  Give(11001, 1, 10);
  Tdov_RepairBox& w = Open(40001, 3);
  EXPECT_EQ(w.RepairCode, 0);
  EXPECT_TRUE(w.Entries.empty());
  EXPECT_EQ(w.PageCount, 1);
}

TEST_F(RepairBoxCases, QualityRoundsDownAndOnlyExactlyFullIsRefused) {
  // Quality is the current value times 100 over the full value, cut to a whole number: 39 of 40 is
  // 97.5 and shows 97, and 45 of 40 shows 112. A value above full can still be ticked, since the
  // refusal looks for equality.
  const struct {
    uint8_t d, m;
    const char* quality;
    bool tickable;
  } cases[] = {{30, 40, "75％", true}, {1, 3, "33％", true},   {0, 40, "0％", true},
               {39, 40, "97％", true}, {40, 40, "100％", false}, {45, 40, "112％", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.d) + " of " + std::to_string(c.m));
    // The page is emptied so that one entry is listed, and not those of earlier rounds as well.
    role.Pages[0] = InventoryPage{};
    Repairable(11001, 2101, c.m);
    Give(11001, 1, c.d);
    Tdov_RepairBox& w = Open(48030, 1);
    ASSERT_EQ(w.Entries.size(), 1u);
    EXPECT_EQ(w.Entries[0].Quality, c.quality);
    log.Notices.clear();
    Tick(w, 0);
    EXPECT_EQ(w.SelectedCount, c.tickable ? 1 : 0);
    EXPECT_EQ(Noticed("此物品良率完整,无须修复"), !c.tickable);
    w.Close();
    handler.ApplyDeferred();
  }
}

TEST_F(RepairBoxCases, TicksLiveAcrossPagesAndGoOutInListOrder) {
  Repairable(11001, 2101, 40);
  // Ten rows make a page, so eleven entries of the same item give a second page with a single row.
  // The keys 1 to 11 show which entry is meant.
  for (uint16_t key = 1; key <= 11; ++key) Give(11001, key, 5);
  // Two uses are given: the ticks on entries 11 and 1 take them up, and a third is refused.
  Tdov_RepairBox& w = Open(48030, 2);
  ASSERT_EQ(w.PageCount, 2);
  w.PageDown();
  ASSERT_EQ(Keys(w.Rows), std::vector<uint16_t>{11}) << "the second page holds entry 11";
  Tick(w, 0);
  Tick(w, 4);  // a row without an item
  EXPECT_EQ(w.SelectedCount, 1);
  w.PageUp();
  Tick(w, 0);
  EXPECT_EQ(w.SelectedCount, 2) << "the tick on page 2 still counts";
  log.Notices.clear();
  Tick(w, 1);
  EXPECT_TRUE(Noticed("修复数量已达上限")) << "the uses count ticks on every page";
  EXPECT_EQ(w.SelectedCount, 2);
  Drain();
  w.RepairClick();
  // After the box id and a zero word comes the count 2, then five bytes an entry: item id, second
  // key and current value.
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(0x9B) + Bt(0x1D) + W(48030) + W(0) + Bt(2) + W(11001) + W(1) +
                                              Bt(5) + W(11001) + W(11) + Bt(5)})
      << "entry 1 before entry 11 although it was ticked later";
  EXPECT_EQ(RepairBoxWindow, nullptr);
}

TEST_F(RepairBoxCases, EachBoxShowsItsTitleAndARowItsQualityAndCondition) {
  const struct {
    uint16_t box;
    const char* title;
    int32_t colour, x;
  } boxes[] = {{48030, "日 光 宝 盒", 0xFC00, 250},     {48031, "月 光 宝 盒", 0xFFFF, 250},
               {48032, "星 光 宝 盒", 0xFF00, 250},     {58536, "日 光 修 复 包", 0xFC00, 210},
               {58537, "月 影 修 复 包", 0xFFFF, 210}, {58538, "星 河 修 复 包", 0xFF00, 210},
               {48041, "冰 系 修 复 盒", 0xFFFF, 210}};
  Repairable(11001, 2101, 40);
  Give(11001, 1, 30);
  std::vector<WidgetTextDraw> drawn;
  // The observer is global and holds a reference to the local list, so it is cleared at the end of
  // the test.
  WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d); };
  // Gives the first draw of a text as a pointer into drawn, which is valid until drawn is cleared
  // or grows; null means the text was not drawn.
  const auto find = [&drawn](const std::string& text) -> const WidgetTextDraw* {
    for (const WidgetTextDraw& d : drawn)
      if (d.Text == text) return &d;
    return nullptr;
  };
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.box);
    drawn.clear();
    Tdov_RepairBox& w = Open(b.box, 3);
    w.Render(handler);
    // The title is looked up by text and colour together, so a draw of the same text in another
    // colour does not count.
    const WidgetTextDraw* title = nullptr;
    for (const WidgetTextDraw& d : drawn)
      if (d.Text == b.title && d.TextColor == b.colour) title = &d;
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Size, 2);
    EXPECT_EQ(title->X, w.Left + b.x);
    EXPECT_EQ(title->Y, w.Top + 40);
    const WidgetTextDraw* uses = find("剩余使用次数:3");
    ASSERT_NE(uses, nullptr);
    EXPECT_EQ(uses->TextColor, 0x07E0);
    EXPECT_EQ(uses->X, w.Left + 400);
    // The row is checked for this box alone. Item 11001 carries its code 2101 and stands at 30 of
    // 40, which gives 75 percent.
    if (b.box == 48030) {
      const struct {
        const char* text;
        int32_t x, colour;
      } row[] = {{"长剑", 135, 0xFFFF}, {"75％", 288, 0xFFFF}, {"良好", 332, 0x07E0}};
      for (const auto& r : row) {
        const WidgetTextDraw* d = find(r.text);
        ASSERT_NE(d, nullptr) << r.text;
        EXPECT_EQ(d->X, w.Left + r.x) << r.text;
        EXPECT_EQ(d->Y, w.Top + 108) << r.text;
        EXPECT_EQ(d->TextColor, r.colour) << r.text;
      }
    }
    w.Close();
    handler.ApplyDeferred();
  }
  WidgetTextObserver = nullptr;
}

TEST_F(RepairBoxCases, OpeningAgainKeepsTheOpenBoxAndClosingLeavesTheModalState) {
  Repairable(11001, 2101, 40);
  Give(11001, 1, 5);
  Tdov_RepairBox& w = Open(48030, 2);
  EXPECT_EQ(handler.ModalForm, &w);
  // Both the other box and its five uses are dropped; the checks below still see 48030 with 2.
  OpenRepairBox(48031, 5);
  EXPECT_EQ(RepairBoxWindow, &w);
  EXPECT_EQ(w.BoxItem, 48030);
  EXPECT_EQ(w.UsesLeft, 2);
  w.Close();
  handler.ApplyDeferred();
  EXPECT_EQ(RepairBoxWindow, nullptr);
  EXPECT_NE(handler.ModalForm, &w);
}

TEST_F(RepairBoxCases, UsingABoxGivesItsExtraByteAsUsesAndAPackOne) {
  AddItem(48030, 21, "日光宝盒");
  AddItem(58537, 21, "月影修复包");
  // 48030 takes its uses from the extra byte, here 4, while 58537 has one use although its byte is
  // 5.
  const struct {
    uint16_t box;
    uint8_t extra;
    uint8_t uses;
  } cases[] = {{48030, 4, 4}, {58537, 5, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    // All pages are emptied so that the box of the round before is gone when the index from Give
    // is used.
    for (InventoryPage& p : role.Pages) p = InventoryPage{};
    const int32_t index = Give(c.box, 1, c.extra);
    UseInventoryEntry(ItemPage(c.box), index, 10, 20);
    ASSERT_NE(RepairBoxWindow, nullptr);
    EXPECT_EQ(RepairBoxWindow->BoxItem, c.box);
    EXPECT_EQ(RepairBoxWindow->UsesLeft, c.uses);
    RepairBoxWindow->Close();
    handler.ApplyDeferred();
  }
  // In a battle the box opens nothing.
  const int32_t index = Give(48030, 2, 4);
  // The battle starts last because it would keep the boxes above from opening.
  StartFight(1);
  UseInventoryEntry(ItemPage(48030), index, 10, 20);
  EXPECT_EQ(RepairBoxWindow, nullptr);
}

// ---- the forge menu and the necklace's attribute upgrade ------------------------

class ForgeMenuCases : public ExtraItemsCases {
 protected:
  ForgeMenuCases() {
    // These globals point at members of the fixture. They are set before a window is built and
    // taken back in the destructor after the windows are gone.
    GameStage = &stage;
    OrgTable = &orgs;
    for (uint16_t id = 24034; id <= 24038; ++id) AddItem(id, 10, "项链");
    for (uint16_t id = 44037; id <= 44041; ++id) AddItem(id, 34, "属性石");
    for (uint16_t id : {23106, 23109}) AddItem(id, 13, "戒指");
    // Map 9613 goes with necklace 24038 and stone 44041; cases about other maps set their own
    // number.
    Own().MapNumber = 9613;
  }
  ~ForgeMenuCases() override {
    if (ForgeMenu != nullptr) ForgeMenu->Close();
    if (NecklaceUpgradeWindow != nullptr) NecklaceUpgradeWindow->Close();
    if (WeaponAttributeWindow != nullptr) WeaponAttributeWindow->CloseForm();
    if (HqWork != nullptr) CloseHqWork();
    if (HolyFeedingWindow != nullptr) HolyFeedingWindow->Close();
    handler.ApplyDeferred();
    OrgTable = nullptr;
    GameStage = nullptr;
  }
  // Builds the menu directly, without the check for open windows that a click on a building makes.
  // It overwrites ForgeMenu, so an earlier menu must have been closed.
  Tdov_ZoneCompound_Pop& Menu(uint32_t kind = 93) {
    ForgeMenu = new Tdov_ZoneCompound_Pop();
    handler.AddForm(ForgeMenu);
    ForgeMenu->BuildingKind = kind;
    return *ForgeMenu;
  }
  // Writes one entry of the stage's table, counted from 0. The level is what decides the ring in
  // the claim cases.
  void Beast(int index, uint8_t level) { stage.HolyBeastTable[static_cast<size_t>(index)] = {1, level, 0, 44020}; }
  // Pages are counted from 1 here, while Cells is indexed from 0; cells with item id 0 are empty
  // and left out.
  static std::vector<uint16_t> Listed(TMir_Grid& g, int page) {
    std::vector<uint16_t> ids;
    for (const GridCell& c : g.Cells[static_cast<size_t>(page - 1)])
      if (c.ItemId != 0) ids.push_back(static_cast<uint16_t>(c.ItemId));
    return ids;
  }
  Tgk_StageCtrl stage;
  Tgk_OrgManager orgs;
};

TEST_F(ForgeMenuCases, AForgeBuildingOpensTheMenuWithItsKindUnlessAWindowIsOpen) {
  // The building exists just for the click, so the menu has to take its key over: BuildingKind is
  // checked after the building is gone.
  const auto click = [](uint16_t key) {
    TTev_NPCModule building;
    building.Key = key;
    ClickHqObject(building);
  };
  for (const uint16_t key : {93, 94, 95, 96, 97, 160, 161, 162}) {
    click(key);
    ASSERT_NE(ForgeMenu, nullptr) << key;
    EXPECT_EQ(ForgeMenu->BuildingKind, key);
    ForgeMenu->Close();
    handler.ApplyDeferred();
  }
  // These are the neighbours of the two key ranges 93 to 97 and 160 to 162, one below and one
  // above each.
  for (const uint16_t key : {92, 98, 159, 163}) {
    click(key);
    EXPECT_EQ(ForgeMenu, nullptr) << key;
  }
  click(94);
  Tdov_ZoneCompound_Pop* open = ForgeMenu;
  ASSERT_NE(open, nullptr);
  click(161);
  EXPECT_EQ(ForgeMenu, open) << "the open menu stays";
  EXPECT_EQ(ForgeMenu->BuildingKind, 94u);
  // The menu is closed first, so that the feeding window alone can be what stops the next click.
  ForgeMenu->Close();
  handler.ApplyDeferred();
  OpenHolyFeeding();
  ASSERT_NE(HolyFeedingWindow, nullptr);
  click(93);
  EXPECT_EQ(ForgeMenu, nullptr) << "not over the feeding window";
}

TEST_F(ForgeMenuCases, EachHeadquartersMapAsksForItsNecklaceAndStone) {
  // Several maps share a pair: 9601 with 9606, 9602 with 9607, 9604 with 9609, and 9605 with 9611
  // and 9613. The maps 9600, 9614 and 1000 have none and give 0 for both.
  const struct {
    int32_t map;
    uint16_t necklace, stone;
  } cases[] = {{9600, 0, 0},         {9601, 24034, 44037}, {9606, 24034, 44037}, {9602, 24035, 44038},
               {9607, 24035, 44038}, {9604, 24037, 44040}, {9609, 24037, 44040}, {9605, 24038, 44041},
               {9611, 24038, 44041}, {9613, 24038, 44041}, {9614, 0, 0},         {1000, 0, 0}};
  for (const auto& c : cases) {
    // Both start at 1, so an expected 0 shows that the call wrote it.
    uint16_t necklace = 1, stone = 1;
    Tdov_ZoneCompound::WantedItems(c.map, necklace, stone);
    EXPECT_EQ(necklace, c.necklace) << c.map;
    EXPECT_EQ(stone, c.stone) << c.map;
  }
}

TEST_F(ForgeMenuCases, TheListHoldsEveryEntryOfThePairAndNoOtherItem) {
  Give(11001, 1, 5);
  Give(24038, 3, 1);
  Give(24037, 4, 1);
  // A second necklace with the same id under another key. Both are expected on the page, so the
  // list must not merge them.
  Give(24038, 1, 1);
  Give(44040, 5, 1);
  Give(44041, 2, 1);
  // Map 9611 asks for 24038 and 44041, which leaves out 24037 and 44040 although they form the
  // pair of another map.
  Own().MapNumber = 9611;
  OpenNecklaceUpgrade();
  ASSERT_NE(NecklaceUpgradeWindow, nullptr);
  Tdov_ZoneCompound& w = *NecklaceUpgradeWindow;
  EXPECT_EQ(Listed(*w.List, 2), (std::vector<uint16_t>{24038, 24038}));
  EXPECT_EQ(Listed(*w.List, 4), std::vector<uint16_t>{44041});
  EXPECT_TRUE(Listed(*w.List, 1).empty()) << "the pages are emptied first";
  EXPECT_TRUE(Listed(*w.List, 3).empty());
}

TEST_F(ForgeMenuCases, SlotsTakeEveryHeadquartersNecklaceOrStoneAndNothingElse) {
  Own().MapNumber = 9603;  // the map's own pair is 24036 and 44039
  // The slots go by the id ranges 24034 to 24038 and 44037 to 44041, not by the map's own pair.
  // The ids just outside both ranges are refused, and so is an item offered to the wrong slot.
  const struct {
    bool necklaceSlot;
    uint16_t item;
    bool taken;
  } cases[] = {{true, 24034, true},  {true, 24038, true},  {true, 24033, false}, {true, 24039, false},
               {true, 44037, false}, {false, 44037, true}, {false, 44041, true}, {false, 44036, false},
               {false, 44042, false}, {false, 24036, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    OpenNecklaceUpgrade();
    ASSERT_NE(NecklaceUpgradeWindow, nullptr);
    Tdov_ZoneCompound& w = *NecklaceUpgradeWindow;
    log.Notices.clear();
    const bool taken = c.necklaceSlot ? w.NecklaceEntering(c.item, 7, 9) : w.StoneEntering(c.item, 7, 9);
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(Noticed("属性不合"), !c.taken);
    const Tdov_ZoneCompound::SlotItem& slot = c.necklaceSlot ? w.Necklace : w.Stone;
    // A refused item must leave the slot empty, which is item id 0.
    EXPECT_EQ(slot.ItemId, c.taken ? c.item : 0);
    if (c.taken) {
      EXPECT_EQ(slot.SecondKey, 7);
      EXPECT_EQ(slot.Extra, 9);
    }
    w.Close();
    handler.ApplyDeferred();
  }
}

TEST_F(ForgeMenuCases, AStoneBackInTheListEmptiesOnlyTheStone) {
  OpenNecklaceUpgrade();
  ASSERT_NE(NecklaceUpgradeWindow, nullptr);
  Tdov_ZoneCompound& w = *NecklaceUpgradeWindow;
  ASSERT_TRUE(w.NecklaceEntering(24038, 1, 2));
  ASSERT_TRUE(w.StoneEntering(44041, 3, 4));
  EXPECT_TRUE(w.ListItemEntering(11001));
  EXPECT_EQ(w.Necklace.ItemId, 24038) << "another item changes nothing";
  EXPECT_EQ(w.Stone.ItemId, 44041);
  // 44040 is not the stone in the slot, which holds 44041, yet the slot is emptied: it is enough
  // that the id is one of the stones.
  EXPECT_TRUE(w.ListItemEntering(44040));
  EXPECT_EQ(w.Stone.ItemId, 0);
  EXPECT_EQ(w.Necklace.ItemId, 24038);
  Drain();
  // With the stone gone, the necklace alone sends nothing, but the window still closes.
  w.CompoundClick();
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(NecklaceUpgradeWindow, nullptr);
}

TEST_F(ForgeMenuCases, TheRingClaimIsHeldBackByABattleTheWorkWindowAndMapsPastTheLast) {
  // The level picks the ring that blocks a claim: 23106 at level 1 and 23109 at level 5. Carrying
  // 23106 at level 5 therefore does not hold the claim back.
  const struct {
    const char* name;
    int32_t map;
    uint8_t level;
    uint16_t carried;
    bool battle, work, sent;
  } cases[] = {
      {"the last headquarters", 9613, 1, 0, false, false, true},
      {"its first ring", 9613, 1, 23106, false, false, false},
      {"at level 5 only the second ring counts", 9613, 5, 23106, false, false, true},
      {"at level 5 the second ring", 9613, 5, 23109, false, false, false},
      {"past the last headquarters", 9614, 1, 0, false, false, false},
      {"in a battle", 9613, 1, 0, true, false, false},
      {"with the work window", 9613, 1, 0, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Pages and notices are cleared so that a ring or a refusal from one case does not decide the
    // next.
    for (InventoryPage& page : role.Pages) page = InventoryPage{};
    log.Notices.clear();
    if (c.carried != 0) Give(c.carried, 1);
    Own().MapNumber = c.map;
    Beast(8, c.level);
    if (c.battle) StartFight(1);
    if (c.work) {
      ASSERT_NE(OpenHqWork(), nullptr);
    }
    // Drops whatever the setup has sent, so that the next Drain shows the claim alone.
    Drain();
    Tdov_ZoneCompound_Pop::RunOption(&Menu(), 4);
    EXPECT_EQ(ForgeMenu, nullptr) << "closed in every case";
    EXPECT_EQ(Drain(), c.sent ? std::vector<std::string>{Bt(148) + Bt(20)} : std::vector<std::string>{});
    // The notice belongs to the carried ring; the battle, the work window and the map hold the
    // claim back without it.
    EXPECT_EQ(Noticed("已领过总坛戒指"), c.carried != 0 && !c.sent);
    // The fight is ended by hand, or it would hold back the claims of the cases that follow.
    CurrentFight = nullptr;
    if (HqWork != nullptr) CloseHqWork();
    handler.ApplyDeferred();
  }
}

TEST_F(ForgeMenuCases, TheFirstLineShowsTheComposingChooserAndOtherLinesOnlyClose) {
  // The chooser may have been shown before, so its count is compared with the value at the start
  // and not with 1.
  const int32_t shown = ComposeWindow().ShowCount;
  Tdov_ZoneCompound_Pop::RunOption(&Menu(95), 0);
  EXPECT_EQ(ComposeWindow().ShowCount, shown + 1);
  EXPECT_EQ(ForgeMenu, nullptr);
  // One line past 5, the highest used in these cases, one far beyond it and a negative one.
  for (const int32_t line : {6, 99, -5}) {
    Drain();
    Tdov_ZoneCompound_Pop::RunOption(&Menu(), line);
    EXPECT_EQ(ForgeMenu, nullptr) << line;
    EXPECT_TRUE(Drain().empty()) << line;
    handler.ApplyDeferred();
  }
}

TEST_F(ForgeMenuCases, TheUpgradeLinesKeepAWindowThatIsOpen) {
  OpenNecklaceUpgrade();
  Tdov_ZoneCompound* necklace = NecklaceUpgradeWindow;
  ASSERT_NE(necklace, nullptr);
  ASSERT_TRUE(necklace->NecklaceEntering(24038, 1, 2));
  Tdov_ZoneCompound_Pop::RunOption(&Menu(), 1);
  EXPECT_EQ(NecklaceUpgradeWindow, necklace);
  EXPECT_EQ(NecklaceUpgradeWindow->Necklace.ItemId, 24038) << "the open window is not replaced";
  EXPECT_EQ(ForgeMenu, nullptr);
  handler.ApplyDeferred();
  Tdov_ZoneCompound_Pop::RunOption(&Menu(), 5);
  Tdov_WeapPowerAdd* weapons = WeaponAttributeWindow;
  ASSERT_NE(weapons, nullptr);
  handler.ApplyDeferred();
  Tdov_ZoneCompound_Pop::RunOption(&Menu(), 5);
  EXPECT_EQ(WeaponAttributeWindow, weapons);
  EXPECT_EQ(ForgeMenu, nullptr);
}

// ---- point distribution with books and pills ---------------------------------------

class ArtPointCases : public ItemServicesTest {
 protected:
  ArtPointCases() {
    // 2202 is on the lists of the two books that take only their own arts.
    role.MartialArts[0] = MartialArtSlot{0, 40, 0, 2202};
    role.MartialArtCount = 1;
  }
  ~ArtPointCases() override {
    if (DrillPointsForm != nullptr) DrillPointsForm->Close();
    handler.ApplyDeferred();
  }
  // The caps are written straight into the window after it opens, as level cap, proficiency cap
  // and art id. They go into entry 0 whatever row the art has in the list.
  Tdov_DrillWugon& Open(uint8_t book, ArtCapEntry cap = ArtCapEntry{120, 90000, 2202}) {
    OpenDrillPoints(book);
    EXPECT_NE(DrillPointsForm, nullptr);
    DrillPointsForm->ArtCaps[0] = cap;
    return *DrillPointsForm;
  }
  // Rows are 21 pixels apart and count from 0, so row 2 is pressed at Top + 127.
  static void Press(Tdov_DrillWugon& w, int32_t r) { w.MouseDown(1, w.Left + 20, w.Top + 85 + 21 * r); }
  void Close() {
    if (DrillPointsForm != nullptr) DrillPointsForm->Close();
    handler.ApplyDeferred();
  }
};

TEST_F(ArtPointCases, EachBookSendsItsCodeShowsItsNoticeAndLimitsThePromptsDigits) {
  // The digits leave room for all the points of a book: 10000 for book 0 needs five, 6500 for book
  // 8 four, and 2000000 for book 9 seven.
  const struct {
    uint8_t book;
    uint8_t code;
    int32_t digits;
    const char* notice;
  } cases[] = {
      {0, 0x0E, 5, "使用「武技天书(满)」"},   {1, 0x5C, 7, "使用「武学全书(满)」"},
      {2, 0x5E, 6, "使用「武学秘本(满)」"},   {3, 0x9E, 5, "使用「武曲周天丹(小)」"},
      {4, 0x9F, 6, "使用「武曲周天丹(中)」"}, {5, 0xA0, 7, "使用「武曲周天丹(大)」"},
      {6, 0xA1, 7, "使用「武曲周天丹(特大)」"}, {7, 0xA7, 6, "使用「究极周天丹」"},
      {8, 0xC4, 4, "使用「独尊周天丹」"},     {9, 0xC6, 7, "使用「百家武学秘本」"},
      {10, 0xC7, 7, "使用「旷世内功丹」"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.book));
    Tdov_DrillWugon& w = Open(c.book);
    ASSERT_EQ(w.ArtIds, std::vector<uint16_t>{2202});
    Press(w, 0);
    ASSERT_NE(prompt.TextEditor, nullptr);
    EXPECT_EQ(prompt.TextEditor->MaxLength, c.digits);
    AnswerNumber(true, 7);
    EXPECT_EQ(prompt.TextEditor->MaxLength, 16) << "set back after the answer";
    w.OkClick();
    // Ends the confirmation's modal state before its callback is run by hand, as the last step of
    // saying yes.
    handler.SetModal(false, &confirm);
    ASSERT_TRUE(confirm.DataCallback);
    Drain();
    log.Notices.clear();
    confirm.DataCallback(confirm.Context, true, confirm.AnswerData);
    // The first book sends its amount as two bytes and the others as four: its 10000 points fit a
    // word, while 2000000 do not.
    const std::string amount = c.book == 0 ? W(7) : I(7);
    EXPECT_EQ(Drain(), std::vector<std::string>{Bt(0x31) + Bt(c.code) + W(2202) + amount});
    EXPECT_TRUE(Noticed(c.notice));
    EXPECT_EQ(DrillPointsForm, nullptr);
    handler.ApplyDeferred();
  }
}

TEST_F(ArtPointCases, TheAmountAnArtMayTakeNearItsCap) {
  // For book 3 the limit starts at level 190 and one level below the level cap: the room to the
  // proficiency cap plus one, 1250 - 1000 + 1 = 251, not below 0 and not above the points left.
  // Book 0 follows the same count at level 195, 1000 - 1000 + 1 = 1. Book 9 does not apply it and
  // offers all 2000000.
  const struct {
    const char* name;
    uint8_t book;
    uint16_t level, levelCap;
    int32_t proficiency, proficiencyCap;
    int32_t maximum;
  } cases[] = {
      {"one below the cap under level 190", 3, 100, 101, 0, 50, 50000},
      {"one below the cap at 189", 3, 189, 190, 1000, 1250, 50000},
      {"one below the cap at 190", 3, 190, 191, 1000, 1250, 251},
      {"two below the cap", 3, 195, 197, 1000, 1250, 50000},
      {"proficiency past its cap", 3, 195, 196, 1300, 1250, 0},
      {"lowered to the points left", 8, 195, 196, 0, 100000, 6500},
      {"the first book at its proficiency cap", 0, 195, 196, 1000, 1000, 1},
      {"the first book lowered to the points left", 0, 195, 196, 0, 5000000, 10000},
      {"a book of listed arts keeps every point", 9, 195, 196, 1000, 1250, 2000000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    role.MartialArts[0] = MartialArtSlot{0, c.level, c.proficiency, 2202};
    Tdov_DrillWugon& w = Open(c.book, ArtCapEntry{c.levelCap, c.proficiencyCap, 2202});
    const int32_t points = w.Points;
    Press(w, 0);
    EXPECT_EQ(w.InputMaximum, c.maximum);
    const std::string what = c.book == 0 ? "武技值" : "熟练度";
    EXPECT_EQ(prompt.Prompt, "    请输入" + what + "    可输入点数:0.." + std::to_string(c.maximum));
    // One more than the maximum is refused; the maximum itself is taken.
    log.Notices.clear();
    AnswerNumber(true, c.maximum + 1);
    EXPECT_TRUE(Noticed("请输入正确数量"));
    EXPECT_EQ(w.Points, points);
    // A maximum of 0 leaves no amount to take, so the accepting half is skipped there.
    if (c.maximum >= 1) {
      // The row is pressed again to get a new prompt after the refusal.
      Press(w, 0);
      AnswerNumber(true, c.maximum);
      EXPECT_EQ(w.Allocations[0].ArtId, 2202);
      EXPECT_EQ(w.Allocations[0].Points, c.maximum);
      EXPECT_EQ(w.Points, points - c.maximum);
    }
    Close();
  }
}

TEST_F(ArtPointCases, AnArtPastAGapInTheSlotsKeepsItsCapRule) {
  // A deleted art leaves its slot empty until the slots are compacted; the
  // count of arts held is then smaller than the last used slot.
  role.MartialArts[0] = MartialArtSlot{0, 40, 0, 1001};
  role.MartialArts[1] = MartialArtSlot{};
  role.MartialArts[2] = MartialArtSlot{0, 195, 1000, 2202};
  role.MartialArtCount = 2;
  // The cap sits in entry 0 while the art is row 1 of the list, so it has to be found by id.
  // Searching just the first two slots, as the count suggests, would miss the art in slot 2 and
  // with it the limit of 1250 - 1000 + 1 = 251.
  Tdov_DrillWugon& w = Open(3, ArtCapEntry{196, 1250, 2202});
  ASSERT_EQ(w.ArtIds, (std::vector<uint16_t>{1001, 2202}));
  Press(w, 1);
  EXPECT_EQ(w.InputMaximum, 251);
  EXPECT_EQ(prompt.Prompt, "    请输入熟练度    可输入点数:0..251");
}

TEST_F(ArtPointCases, ACastratedRoleIsRefusedExactlyTheBarredArts) {
  role.Castrated = 1;
  // The pairs mark where a barred range ends: 1019 is refused and 1020 is not, 2308 and 2309 part
  // the same way, and so do 4031 and 4032.
  const struct {
    uint16_t art;
    bool barred;
  } cases[] = {{1017, true},  {1019, true},  {1020, false}, {1027, true},  {1030, false},
               {2300, true},  {2308, true},  {2309, false}, {3406, true},  {3410, false},
               {4018, true},  {4022, false}, {4031, true},  {4032, false}, {1001, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.art);
    role.MartialArts[0] = MartialArtSlot{0, 40, 0, c.art};
    Tdov_DrillWugon& w = Open(3, ArtCapEntry{120, 90000, c.art});
    log.Notices.clear();
    // Emptied so that the text of an earlier prompt is not taken for a question in this round.
    prompt.Prompt.clear();
    Press(w, 0);
    EXPECT_EQ(Noticed("自宫者不能再自修此武功"), c.barred);
    EXPECT_EQ(prompt.Prompt.empty(), c.barred);
    if (!c.barred) {
      // An art that is not barred has opened the prompt, so it is cancelled before the window
      // closes.
      AnswerNumber(false, -1);
    }
    Close();
  }
}

TEST_F(ArtPointCases, TheBooksOfListedArtsTakeOnlyTheirOwn) {
  // Of the two books with a list, 9 takes 1040 and 3898 and 10 takes 1001 and 3864, and both
  // refuse the other's pair. Books 0 and 8 accept ids without such a list, even 4999.
  const struct {
    uint8_t book;
    uint16_t art;
    bool accepted;
  } cases[] = {{9, 1040, true},  {9, 3898, true},  {9, 1001, false}, {9, 3864, false}, {10, 1001, true},
               {10, 3864, true}, {10, 1040, false}, {10, 3898, false}, {0, 1040, true},  {8, 4999, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(Tdov_DrillWugon::BookAcceptsArt(c.book, c.art), c.accepted)
        << static_cast<int>(c.book) << " " << c.art;
  }
}

TEST_F(ArtPointCases, APressBelowTheListedArtsAsksNothing) {
  role.MartialArts[1] = MartialArtSlot{0, 40, 0, 1001};
  role.MartialArtCount = 2;
  Tdov_DrillWugon& w = Open(3);
  ASSERT_EQ(w.ArtCount, 2);
  EXPECT_EQ(w.VisibleRows, 2);
  prompt.Prompt.clear();
  // Rows count from 0, so with two arts this is the first row without one. Selected stays at -1,
  // which means no row.
  Press(w, 2);
  EXPECT_EQ(w.Selected, -1);
  EXPECT_TRUE(prompt.Prompt.empty());
  EXPECT_TRUE(w.Visible);
}

TEST_F(ArtPointCases, AnotherBookOnTheOpenWindowTakesItsPointsAndAsksForTheCapsAgain) {
  Tdov_DrillWugon& w = Open(3);
  // Drops the requests of the first opening, so that the one for the caps after the change of book
  // stands alone.
  Drain();
  OpenDrillPoints(0);
  EXPECT_EQ(DrillPointsForm, &w);
  EXPECT_EQ(w.Book, 0);
  EXPECT_EQ(w.Points, 10000);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(0x31) + Bt(0x10)});
  EXPECT_EQ(w.ArtIds, std::vector<uint16_t>{2202});
}

// ---- skill deletion ------------------------------------------------------------------

class SkillDeletionCases : public ItemServicesTest {
 protected:
  SkillDeletionCases() {
    for (int i = 0; i < 11; ++i) role.CommonSkills[i].Level = static_cast<uint8_t>(30 + i);
    KFData = &arts_;
  }
  ~SkillDeletionCases() override {
    // The confirmation is taken out of the handler and deleted by hand, while the other two
    // windows close through their own methods. KFData is cleared last, after the deferred work, so
    // that no window is left that could still read arts_.
    if (ConfirmWindow != nullptr) {
      handler.RemoveForm(ConfirmWindow);
      delete ConfirmWindow;
      ConfirmWindow = nullptr;
    }
    if (SkillLevelPicker != nullptr) SkillLevelPicker->ClosePicker();
    if (DeleteSkillWindow != nullptr) DeleteSkillWindow->CloseWindow();
    handler.ApplyDeferred();
    KFData = nullptr;
  }
  void Art(int32_t id, const std::string& name) {
    KFNameRecord n;
    n.Id = id;
    n.Name = name;
    arts_.Names.push_back(n);
  }
  VRN_DelSKillForm& Open() {
    OpenSkillDeletion();
    EXPECT_NE(DeleteSkillWindow, nullptr);
    return *DeleteSkillWindow;
  }
  static void Click(VRN_DelSKillForm& w, int32_t line) {
    w.List->FirstShown = line > 10 ? line - 10 : 0;
    const WidgetPoint p = w.List->ScreenPos();
    w.List->MouseDown(1, p.x + 40, p.y + 12 + 15 * (line - w.List->FirstShown));
  }
  static void PickLevels(int32_t k) {
    ASSERT_NE(SkillLevelPicker, nullptr);
    Tqel_PickSkillPtForm& pk = *SkillLevelPicker;
    // Ten choices stand in two columns of five: k = 7 lies in the right column, row 2, at 47 + 40
    // = 87.
    pk.MouseDown(1, k < 5 ? pk.Left + 20 : pk.Left + 100, pk.Top + 47 + 20 * (k % 5));
  }
  // Plays the last step: it throws earlier requests away, opens the confirmation, fills both
  // fields and returns what was sent. If no confirmation appears, it records the failure and
  // returns an empty list.
  std::vector<std::string> ConfirmWith(const std::string& pw, const std::string& dc) {
    Drain();
    DeleteSkillWindow->Confirm();
    EXPECT_NE(ConfirmWindow, nullptr);
    if (ConfirmWindow == nullptr) return {};
    ConfirmWindow->Password->SetText(pw);
    ConfirmWindow->DarkCode->SetText(dc);
    ConfirmWindow->ConfirmClick();
    return Drain();
  }
  // Both texts go out behind a length byte and in capitals: the tests type "ab1" and "q9", and the
  // request carries "AB1" and "Q9".
  static std::string Secrets() { return Bt(3) + "AB1" + Bt(2) + "Q9"; }
  VRN_KFManager arts_;
};

TEST_F(SkillDeletionCases, EachPickerChoiceGivesItsLevelCount) {
  VRN_DelSKillForm& w = Open();
  // A click on a line already ticked opens the picker again, which lets the loop replace the
  // count: choice k gives 10 * (k + 1) levels.
  for (int32_t k = 0; k < 10; ++k) {
    Click(w, 6);
    PickLevels(k);
    EXPECT_EQ(w.List->LevelCount(6), 10 * (k + 1)) << k;
    EXPECT_TRUE(w.List->Ticked(6)) << k;
    EXPECT_EQ(SkillLevelPicker, nullptr) << k;
  }
  // The hot areas start past the choice's left edge and end at ten pixels a
  // byte of its text.
  Click(w, 6);
  ASSERT_NE(SkillLevelPicker, nullptr);
  const Tqel_PickSkillPtForm& pk = *SkillLevelPicker;
  // A choice of -1 means the point hits nothing. 92 falls between the two columns, and 127 = 47 +
  // 4 * 20 is the fifth row, so it gives 4 on the left and 9 on the right.
  const struct {
    int32_t dx, dy, choice;
  } points[] = {{20, 47, 0}, {12, 47, -1}, {78, 47, 0}, {85, 47, -1}, {100, 47, 5}, {92, 47, -1},
                {168, 127, 9}, {100, 127, 9}, {20, 127, 4}, {20, 150, -1}};
  for (const auto& p : points) EXPECT_EQ(pk.ChoiceAt(pk.Left + p.dx, pk.Top + p.dy), p.choice) << p.dx << "," << p.dy;
}

TEST_F(SkillDeletionCases, OnlyTheTextColumnOfALineTicksIt) {
  role.CraftSkills[0] = {1, 4, 50, 0};
  VRN_DelSKillForm& w = Open();
  w.List->FirstShown = 1;  // the advanced row is the last shown line
  const WidgetPoint p = w.List->ScreenPos();
  const struct {
    int32_t dx;
    bool ticks;
  } cases[] = {{10, false}, {22, true}, {150, true}, {298, true}, {310, false}};
  for (const auto& c : cases) {
    // The tick is taken off first, or a hit in one case would still show in the next.
    w.List->SetTick(11, false);
    w.List->MouseDown(1, p.x + c.dx, p.y + 12 + 15 * 10);
    EXPECT_EQ(w.List->Ticked(11), c.ticks) << c.dx;
  }
}

TEST_F(SkillDeletionCases, LevelsGoInSkillOrderWhateverTheTickOrder) {
  VRN_DelSKillForm& w = Open();
  // The skills are ticked as 7, 2 and 10 with choices 2, 4 and 0, that is 30, 50 and 10 levels.
  // The request holds the skill count 3, the two typed texts, then a word for the skill and a byte
  // for its levels, sorted as 2, 7, 10.
  Click(w, 7);
  PickLevels(2);
  Click(w, 2);
  PickLevels(4);
  Click(w, 10);
  PickLevels(0);
  EXPECT_EQ(ConfirmWith("ab1", "q9"), std::vector<std::string>{Bt(106) + Bt(3) + Secrets() + W(2) + Bt(50) + W(7) +
                                                                Bt(30) + W(10) + Bt(10)});
}

TEST_F(SkillDeletionCases, OnlyAdvancedSkillsTickedSendOnlyTheirOwnRequests) {
  role.CraftSkills[1] = {3, 7, 12, 0};
  role.CraftSkills[4] = {0, 2, 300, 0};
  VRN_DelSKillForm& w = Open();
  ASSERT_EQ(w.List->LineCount, 13);
  EXPECT_EQ(w.List->Lines[11], "(星)打铁" + std::string(25, ' ') + "12");
  EXPECT_EQ(w.List->Lines[12], "工匠" + std::string(25, ' ') + "300") << "the 16-bit value as the level";
  Click(w, 12);
  Click(w, 11);
  EXPECT_EQ(SkillLevelPicker, nullptr);
  // Each skill has its own request ending in the first two values of its slot: 3 and 7, then 0 and
  // 2. A first value of 0 does not make a slot empty.
  EXPECT_EQ(ConfirmWith("ab1", "q9"), (std::vector<std::string>{Bt(160) + Bt(5) + Secrets() + Bt(3) + Bt(7),
                                                                 Bt(160) + Bt(5) + Secrets() + Bt(0) + Bt(2)}))
      << "no level request without a ticked basic skill; the advanced ones in row order";
}

TEST_F(SkillDeletionCases, ArtNamesArePaddedToThirtyOneCharacters) {
  // The blanks fill a name up to 31 bytes: "长拳" takes four and gets 27. Longer names are not cut,
  // so with 31 or 32 bytes the level follows without a blank.
  const struct {
    uint16_t id;
    std::string name;
    uint16_t level;
    size_t blanks;
  } cases[] = {{1002, std::string(30, 'a'), 5, 1},
               {1003, std::string(31, 'b'), 6, 0},
               {1004, std::string(32, 'c'), 7, 0},
               {1005, "长拳", 300, 27}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    Art(cases[i].id, cases[i].name);
    role.MartialArts[i] = MartialArtSlot{0, cases[i].level, 0, cases[i].id};
  }
  role.MartialArtCount = 4;
  VRN_DelSKillForm& w = Open();
  w.ArtTab->OnClick();
  ASSERT_EQ(w.List->LineCount, 4);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(w.List->Lines[i], cases[i].name + std::string(cases[i].blanks, ' ') + std::to_string(cases[i].level))
        << i;
  }
}

TEST_F(SkillDeletionCases, TheArtPageScrollsToTheTopAndClosingEndsTheWindow) {
  // Eleven advanced skills join the eleven basic ones, which gives the 22 lines the scroll bar
  // counts.
  for (int i = 0; i < 11; ++i) role.CraftSkills[static_cast<size_t>(i)] = {1, static_cast<uint8_t>(i + 1), 1, 0};
  role.MartialArts[0] = MartialArtSlot{0, 5, 0, 1002};
  Art(1002, "长拳");
  VRN_DelSKillForm& w = Open();
  EXPECT_EQ(w.ScrollBar->ItemCount, 22);
  // Scrolled down first, so that a position of 0 after the change of page cannot be the start
  // value.
  w.ScrollBar->Position = 8;
  w.ArtTab->OnClick();
  EXPECT_EQ(w.ScrollBar->ItemCount, 1);
  EXPECT_EQ(w.ScrollBar->Position, 0);
  EXPECT_TRUE(w.ArtTab->Selected);
  EXPECT_FALSE(w.SkillTab->Selected);
  EXPECT_EQ(handler.ModalForm, &w);
  w.CloseWindow();
  handler.ApplyDeferred();
  EXPECT_EQ(DeleteSkillWindow, nullptr);
  EXPECT_EQ(handler.ModalForm, nullptr);
}

}  // namespace
