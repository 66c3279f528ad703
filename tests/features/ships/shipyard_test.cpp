// The shipyard: the model's stock, slots, builders, hull prices and the
// shipyard sub-codes; the scene's drags; the bar's arrows, timer bars and
// hover texts; the part-making window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/gk_player.h"
#include "features/ships/mir_buildship.h"
#include "features/ships/mir_buildstock.h"
#include "features/ships/mir_doshipitem.h"
#include "features/ships/ship_windows.h"
#include "res/item_table.h"
#include "ship_window_fixture.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"

namespace {

// Encodes one message byte. A zero still yields a string of length one, so YardB(0) keeps its
// place in a message instead of vanishing; 0x5A gives "Z".
std::string YardB(int32_t v) { return std::string(1, static_cast<char>(v)); }

// Gives the tests a fresh global ShipyardModel with a small part table, and lends them four item
// records that are put back afterwards. Helpers build the byte messages and read the model back,
// so a test can feed server messages and compare state, notices and sent commands.
class ShipyardTest : public ShipWindowWorld {
 protected:
  static constexpr uint16_t kMaterial = 44001;
  // The position in this array fixes the record used: entry i lives at ItemTable[29000 + i], so
  // kMaterial sits at 29003. Constructor and destructor both rely on that mapping.
  static constexpr uint16_t kHullItems[] = {44153, 44152, 44019, kMaterial};

  ShipyardTest() {
    for (size_t i = 0; i < std::size(kHullItems); ++i) {
      const auto index = static_cast<uint16_t>(29000 + i);
      // The copy must be taken before the record is overwritten, as the destructor restores from
      // it.
      saved_.push_back(ItemTable[index]);
      ItemRecord& r = ItemTable[index];
      // Starting from a default record keeps fields of the former item from leaking into the test.
      r = ItemRecord{};
      r.SetId(kHullItems[i]);
      r.SetKind(21);
      r.SetName("item" + std::to_string(kHullItems[i]));
      ItemIdIndex[kHullItems[i]] = index;
    }
    role.Strength = 100;
    AddPlayer(kOwnId, "me");
    ShipyardModel = new TMir_BuildShip();
    // The order matters: tests reach part 20 as PartTable[3]. The second value is the fitting kind
    // that decides which slots accept the part, such as 3 for part 20 and 4 for part 40.
    ShipyardModel->PartTable = {Part(10, 1), Part(11, 1), Part(100, 6), Part(20, 3), Part(45, 4), Part(13, 1),
                                Part(40, 4)};
  }
  // The model and windows are globals, so they must not outlive the test. The part-making window
  // is deleted separately and its pointer cleared, otherwise the next test would start with a
  // dangling one.
  ~ShipyardTest() override {
    FreeShipWindows();
    delete PartMakingWindow;
    PartMakingWindow = nullptr;
    for (size_t i = 0; i < std::size(kHullItems); ++i) {
      ItemTable[29000 + i] = saved_[i];
      ItemIdIndex[kHullItems[i]] = 0;
    }
  }
  // The name is derived from the id, so part 20 appears as "part20" in the questions and notices
  // the tests compare.
  ShipItemRecord Part(uint8_t id, uint8_t fit, uint8_t durability = 50) {
    ShipItemRecord r;
    r.PartId = id;
    r.FittingKind = fit;
    r.Durability = durability;
    r.Name = "part" + std::to_string(id);
    return r;
  }
  // Finds the amount by trial: the smallest n from 0 to 100 that CompareItemCount accepts in mode
  // 2. Returns -1 when none matches, which happens for example with more than 100 items.
  int32_t Count(uint16_t item) {
    for (int32_t n = 0; n <= 100; ++n)
      if (role.CompareItemCount(item, 2, n)) return n;
    return -1;
  }
  // Adds the items one by one, and a refused one fails the test. The assertion leaves just this
  // helper, so the calling test still runs on.
  void Give(uint16_t item, int32_t n) {
    for (int32_t i = 0; i < n; ++i) ASSERT_EQ(role.AddItem(item, 0, 200, 0), 1);
  }
  // Dereferences the global without a check. Sub-codes 12 and 13 can delete the model, so a test
  // must look at ShipyardModel itself after sending them.
  TMir_BuildShip& Yard() { return *ShipyardModel; }
  void Message(const std::string& payload) { Yard().HandleMessage(payload); }
  // The shipyard of a hull (kind 3 uses slots 1, 4, 6, 9..12, 14..19,
  // 28..33) opened with the own character as captain.
  void OpenYard(uint8_t hull = 3, const std::string& slots = "") {
    // The captain is set before the message because later steps depend on whether this client is
    // the captain. A test that plays another role changes CaptainId after this call.
    Yard().CaptainId = kOwnId;
    // Layout: sub-code 4, ship number 7, hull kind, name length 4, the name, then three bytes per
    // filled slot: slot, part id, durability. The 7 comes back in the commands the tests expect.
    Message(YardB(4) + YardB(7) + YardB(hull) + YardB(4) + "Hope" + slots);
    Sent();
  }
  // Two bytes per part, id then durability, in the order given. The helper does not sort, so tests
  // can send an unsorted stock.
  std::string StockRecords(std::initializer_list<std::pair<int, int>> parts) {
    std::string s;
    for (const auto& [id, d] : parts) s += YardB(id) + YardB(d);
    return s;
  }
  // Lists the part ids of one category in entry order. Entries count from 1 and a PartId of 0
  // marks an empty one; those are skipped, so the result does not reveal gaps.
  std::vector<int> CategoryParts(int32_t category) {
    std::vector<int> out;
    for (int32_t e = 1; e <= TMir_BuildShip::CategoryEntries; ++e)
      if (const auto& s = Yard().Stock[static_cast<size_t>(category)][static_cast<size_t>(e)]; s.PartId != 0)
        out.push_back(s.PartId);
    return out;
  }

  // Kept in the order of kHullItems: saved_[i] belongs to ItemTable[29000 + i].
  std::vector<ItemRecord> saved_;
};

// ---- the model ----------------------------------------------------------------------

TEST_F(ShipyardTest, TheStockSortsAsTextAndSplitsCategoriesByTens) {
  OpenYard();
  Message(YardB(6) + StockRecords({{11, 9}, {10, 5}, {100, 7}, {11, 3}}));
  // "100#7" sorts between "10#5" and "11#3": three categories.
  EXPECT_EQ(CategoryParts(1), (std::vector<int>{10}));
  // '#' has a lower character code than '0', so "10#5" comes before "100#7", and '0' is lower than
  // '1', so both precede "11#3". Numeric order would have put 100 last.
  EXPECT_EQ(CategoryParts(2), (std::vector<int>{100}));
  EXPECT_EQ(CategoryParts(3), (std::vector<int>{11, 11}));
  // Durability 3 arrived after 9 but is entry 1, because "11#3" sorts before "11#9".
  EXPECT_EQ(Yard().Stock[3][1].Durability, 3);
  EXPECT_EQ(Yard().StockRoom, 1);
  int32_t c = 0, e = 0;
  ASSERT_TRUE(Yard().FindStockEntry(11, 9, c, e));
  EXPECT_EQ(c, 3);
  EXPECT_EQ(e, 2) << "the durability picks the entry";
  // The id alone is not enough: part 11 is in stock, but not with durability 4.
  EXPECT_FALSE(Yard().FindStockEntry(11, 4, c, e));
  // Fifty parts fill the stock.
  std::string fifty;
  // The durabilities run from 0 to 49, so the part with durability 0 takes up room like the
  // others.
  for (int i = 0; i < 50; ++i) fifty += YardB(20) + YardB(i);
  Message(YardB(6) + fifty);
  EXPECT_EQ(Yard().StockRoom, 0);
  EXPECT_FALSE(Yard().HasStockRoom());
}

TEST_F(ShipyardTest, RemovingAnEntrySelectsTheOneBeforeAndAnEmptiedCategoryStays) {
  OpenYard();
  // Six parts 20 form category 1 and the single part 40 forms category 2. Durabilities 1 to 6 make
  // it visible which entry moved.
  Message(YardB(6) + StockRecords({{20, 1}, {20, 2}, {20, 3}, {20, 4}, {20, 5}, {20, 6}, {40, 1}}));
  Yard().RemoveStockEntry(1, 5);
  EXPECT_EQ(Yard().SelectedEntry[1], 4);
  EXPECT_EQ(Yard().Stock[1][5].Durability, 6) << "the later entries move up";
  Yard().RemoveStockEntry(1, 1);
  // Entry 1 has none before it, so the selection stays at 1 instead of dropping to 0.
  EXPECT_EQ(Yard().SelectedEntry[1], 1);
  Yard().SelectedTab = 2;
  Yard().RemoveStockEntry(2, 1);
  // Emptying the selected category clears the tab selection; 0 means that no tab is selected.
  EXPECT_EQ(Yard().SelectedTab, 0);
  EXPECT_TRUE(CategoryParts(2).empty());
  // The next part of a new key takes the emptied category.
  Yard().Builders[1].PartId = 13;
  // The part id comes from builder place 1 and the 9 is the durability. Part 13 lands in category
  // 2, the emptied number, and that tab becomes selected.
  Yard().StorePartMade(1, 9);
  EXPECT_EQ(CategoryParts(2), (std::vector<int>{13}));
  EXPECT_EQ(Yard().SelectedTab, 2);
}

TEST_F(ShipyardTest, AHullIsPaidOnlyWithEnoughMoney) {
  struct Case {
    uint32_t money;
    // The hull costs 150000, so the two cases lie on either side of the limit.
    bool paid;
  } cases[] = {{149999, false}, {150000, true}};
  for (const Case& c : cases) {
    // The refused first case leaves its items in the bag, so they must go before the next case
    // counts again.
    role.ClearInventory();
    Give(44153, 25);
    Give(44152, 12);
    Give(44019, 20);
    role.Money = c.money;
    EXPECT_EQ(Yard().PayForHull(3), c.paid) << c.money;
    // Payment is all or nothing. When paid, the items drop by 20, 10 and 20 (25 to 5, 12 to 2, 20
    // to 0); when refused, neither money nor items change.
    EXPECT_EQ(role.Money, c.paid ? 0u : c.money);
    EXPECT_EQ(Count(44153), c.paid ? 5 : 25);
    EXPECT_EQ(Count(44152), c.paid ? 2 : 12);
    EXPECT_EQ(Count(44019), c.paid ? 0 : 20);
  }
}

TEST_F(ShipyardTest, TheNewShipsHullKindComesWithItsRequest) {
  role.Money = 200000;
  Give(44153, 20);
  Give(44152, 10);
  Give(44019, 20);
  // The hull kind waits in the model until the server's answer. Here 200000 less the 150000 for
  // hull 3 leaves 50000, and the field returns to 0 once used.
  Yard().RequestedHull = 3;
  commands.PendingValue = 1;  // another window's scratch value is not read
  Message(YardB(1) + YardB(1));
  EXPECT_EQ(Yard().CaptainId, kOwnId);
  EXPECT_EQ(role.Money, 50000u);
  EXPECT_EQ(Yard().RequestedHull, 0);
  EXPECT_EQ(commands.PendingValue, 1);
}

TEST_F(ShipyardTest, OpeningLaysOutTheHullAndFillsItsSlots) {
  // Two slot records follow the name: slot 9 with part 40 at durability 77, and slot 14 with part
  // 20 at durability 5.
  OpenYard(1, YardB(9) + YardB(40) + YardB(77) + YardB(14) + YardB(20) + YardB(5));
  EXPECT_EQ(GameScene->SceneKind, 5);
  ASSERT_NE(ShipyardBar, nullptr);
  EXPECT_EQ(Yard().ShipName, "Hope");
  EXPECT_EQ(Yard().ShipNumber, 7);
  std::vector<int> usable;
  for (int s = 1; s <= 42; ++s)
    if (Yard().Slots[static_cast<size_t>(s)].Usable != 0) usable.push_back(s);
  EXPECT_EQ(usable, (std::vector<int>{5, 9, 10, 13, 14, 15, 16, 17}));
  EXPECT_EQ(Yard().Slots[9].PartId, 40);
  EXPECT_EQ(Yard().Slots[9].Durability, 77);
  EXPECT_EQ(Yard().Slots[9].PictureName, "B040");
  // No record named slot 13, yet it holds part 99: the layout fills it by itself. Its picture does
  // not follow the id, unlike part 40, which gives "B040".
  EXPECT_EQ(Yard().Slots[13].PartId, 99);
  EXPECT_EQ(Yard().Slots[13].PictureName, "B070");
  // Slot 4 is not usable on hull 1 but still has its fitting kind, so the kind says nothing about
  // whether a slot exists on the hull.
  EXPECT_EQ(Yard().Slots[4].FitKind, 2);
  EXPECT_EQ(Yard().Slots[30].FitKind, 6);
  EXPECT_EQ(ShipyardBar->Row3LeftArrow->Visible, 0) << "hull 1 has no lower row";
  // A slot record outside 1..42 ends the message.
  EXPECT_THROW(Yard().ReadSlots(YardB(43) + YardB(1) + YardB(1)), std::exception);
}

TEST_F(ShipyardTest, SubCode12ClosesTheShipyardForEveryoneButTheCaptain) {
  struct Case {
    int32_t captain;
    bool stays;
  } cases[] = {{kOwnId, true}, {kOwnId + 1, false}};
  for (const Case& c : cases) {
    // The second case deletes the model. This guard makes the loop independent of the order of its
    // cases.
    if (ShipyardModel == nullptr) ShipyardModel = new TMir_BuildShip();
    OpenYard();
    // Must follow OpenYard, which makes this client the captain again.
    Yard().CaptainId = c.captain;
    Message(YardB(12));
    EXPECT_EQ(ShipyardModel != nullptr, c.stays) << c.captain;
    EXPECT_EQ(ShipyardBar != nullptr, c.stays);
    EXPECT_EQ(GameScene->SceneKind, c.stays ? 5 : 1);
  }
  // The finish result closes it for everyone, with its notice.
  ShipyardModel = new TMir_BuildShip();
  OpenYard();
  Message(YardB(13) + YardB(1));
  EXPECT_EQ(ShipyardModel, nullptr);
  EXPECT_EQ(Notices().back(), "恭喜你建造「Hope」号，大功告成");
}

TEST_F(ShipyardTest, AHireOfferIsAnsweredWithTheOfferByte) {
  AddPlayer(77, "boss");
  // The answer byte is 1 for a hire accepted, 2 for one declined and 3 for one accepted without
  // enough materials. With 3 needed, holding 1 turns a yes into answer 3 and a notice.
  struct Case {
    bool ok;
    int materials;
    int answer;
    const char* notice;
  } cases[] = {{true, 3, 1, nullptr}, {true, 1, 3, "item44001原料不够"}, {false, 3, 2, nullptr}};
  Yard().PartTable[3].Materials[0] = {kMaterial, 3};
  for (const Case& c : cases) {
    role.ClearInventory();
    Give(kMaterial, c.materials);
    // Sub-code 2 carries the captain's id, the part, the price as four bytes, then two bytes, 9
    // and 0x5A, that return unchanged in the reply.
    Message(YardB(2) + Le32(77) + YardB(20) + Le32(500) + YardB(9) + YardB(0x5A));
    EXPECT_EQ(Yard().CaptainId, 77);
    EXPECT_EQ(confirm.Question, "boss愿意出价 500元聘雇你帮他制造part20，你是否答应？");
    ASSERT_TRUE(confirm.TagCallback);
    // Stands in for the player's click: c.ok is the choice, and AnswerTag must be handed back as
    // the window stored it.
    confirm.TagCallback(nullptr, c.ok, confirm.AnswerTag);
    EXPECT_EQ(Commands(), (std::vector<std::string>{YardB(3) + Le32(77) + YardB(9) + YardB(c.answer) + YardB(0x5A)}));
    // The captain's id is set when the offer arrives and stays only if the hire is accepted;
    // otherwise it falls back to -1.
    EXPECT_EQ(Yard().CaptainId, c.answer == 1 ? 77 : -1);
    const auto notices = Notices();
    if (c.notice != nullptr) { EXPECT_EQ(notices, (std::vector<std::string>{c.notice})); }
  }
  // A captain who is not in the roster asks nothing.
  confirm.TagCallback = nullptr;
  Message(YardB(2) + Le32(78) + YardB(20) + Le32(500) + YardB(9) + YardB(1));
  EXPECT_FALSE(confirm.TagCallback);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(ShipyardTest, AFinishedPartUsesUpOnlyItsOwnBuildersMaterials) {
  AddPlayer(55, "helper");
  Yard().PartTable[3].Materials[0] = {kMaterial, 2};
  // Sub-code 7 starts a part and sub-code 9 finishes it. The part needs 2 of the 3 materials, so 1
  // is left when the builder is this player and 3 when it is someone else.
  struct Case {
    int32_t builder;
    int left;
  } cases[] = {{kOwnId, 1}, {55, 3}};
  for (const Case& c : cases) {
    OpenYard();
    role.ClearInventory();
    Give(kMaterial, 3);
    Message(YardB(7) + Le32(c.builder) + YardB(2) + YardB(20));
    Message(YardB(9) + Le32(c.builder) + YardB(2) + YardB(61));
    EXPECT_EQ(Count(kMaterial), c.left) << c.builder;
    EXPECT_EQ(CategoryParts(1), (std::vector<int>{20})) << "the captain stores the part";
    EXPECT_EQ(Yard().Stock[1][1].Durability, 61);
    EXPECT_EQ(Yard().Builders[2].PartId, 0);
  }
  // The hired builder's own client uses up its materials and leaves.
  OpenYard();
  // Turns this client into a hired builder: the builder's id is its own but the captain's is not.
  // It then pays the materials, stores no part and goes back to scene 1.
  Yard().CaptainId = 55;
  role.ClearInventory();
  Give(kMaterial, 3);
  Message(YardB(7) + Le32(kOwnId) + YardB(1) + YardB(20));
  Message(YardB(9) + Le32(kOwnId) + YardB(1) + YardB(61));
  EXPECT_EQ(Count(kMaterial), 1);
  EXPECT_EQ(GameScene->SceneKind, 1);
  EXPECT_EQ(ShipyardBar, nullptr);
  EXPECT_NE(ShipyardModel, nullptr) << "leaving keeps the model";
  EXPECT_EQ(Yard().Stock[1][1].PartId, 0);
}

TEST_F(ShipyardTest, ADiscardRefundIsAppliedWhateverTheSum) {
  OpenYard();
  Message(YardB(6) + StockRecords({{20, 5}}));
  role.Money = 5999950;
  // After the refund come slot 0, which stands for a part from the stock, the part id and its
  // durability. The sum crosses six million, 5999950 + 100 = 6000050, and is not capped.
  Message(YardB(10) + Le32(100) + YardB(0) + YardB(20) + YardB(5));
  EXPECT_EQ(role.Money, 6000050u);
  EXPECT_TRUE(CategoryParts(1).empty());
  EXPECT_EQ(Notices(), (std::vector<std::string>{"船长已成功丢弃part20"}));
}

TEST_F(ShipyardTest, ATakenOutPartReturnsToTheStockOnlyWhenTheServerAgrees) {
  OpenYard(3, YardB(9) + YardB(40) + YardB(30));
  Message(YardB(6) + StockRecords({{20, 5}}));
  Yard().HoldPart(9);
  // Result 2 refuses: the part stays in slot 9. Result 1 then empties the slot, clears the held
  // flag and stores the part with the durability 30 it had there.
  Message(YardB(40) + YardB(9) + YardB(2));
  EXPECT_EQ(Yard().Slots[9].PartId, 40);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"仓库已满"}));
  Message(YardB(40) + YardB(9) + YardB(1));
  EXPECT_EQ(Yard().Slots[9].PartId, 0);
  EXPECT_EQ(Yard().HeldFlag, 0);
  EXPECT_EQ(CategoryParts(2), (std::vector<int>{40}));
  EXPECT_EQ(Yard().Stock[2][1].Durability, 30);
}

// ---- the scene's drags -----------------------------------------------------------------

TEST_F(ShipyardTest, AStockPartGoesOnlyIntoASlotOfItsFittingKind) {
  OpenYard();
  Message(YardB(6) + StockRecords({{20, 5}}));  // part 20 fits kind 3: slot 10
  // Picks up the part shown on the first tab and drops it on a slot. Slots count from 1 while
  // SlotRects counts from 0, hence the subtraction; the 5 pixels keep the point inside the
  // rectangle.
  auto dragTo = [&](int32_t slotPlace) {
    const Rect tab = Yard().TabRects[0];
    Yard().MouseDown(0, 0, tab.left + 5, tab.top + 5);
    EXPECT_EQ(Yard().Drag, 1);
    const Rect slot = Yard().SlotRects[static_cast<size_t>(slotPlace - 1)];
    Yard().MouseUp(0, 0, slot.left + 5, slot.top + 5);
  };
  // Slot 9 takes another fitting kind, so the drop ends at once with a notice and nothing is sent.
  dragTo(9);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"装错位置"}));
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(Yard().Drag, 0);
  dragTo(10);
  EXPECT_EQ(Commands(), (std::vector<std::string>{YardB(6) + YardB(7) + YardB(10) + YardB(20) + YardB(5)}));
  EXPECT_EQ(Yard().Drag, 1) << "the drag waits for the server";
  // Without an answer the drag ends after 10 s.
  FrameNow += 10000;
  Yard().Tick();
  EXPECT_EQ(Yard().Drag, 1);
  FrameNow += 1;
  Yard().Tick();
  EXPECT_EQ(Yard().Drag, 0);
  // The answer places the part and takes it from the stock.
  Message(YardB(11) + YardB(10) + YardB(20) + YardB(5));
  EXPECT_EQ(Yard().Slots[10].PartId, 20);
  EXPECT_TRUE(CategoryParts(1).empty());
}

TEST_F(ShipyardTest, APlacementIntoAHiddenMiddleSlotScrollsTheRow) {
  OpenYard(6);
  Message(YardB(6) + StockRecords({{100, 5}}));  // part 100 fits kind 6
  EXPECT_EQ(Yard().FirstRow2, 13);
  Yard().PlacePart(1, 26);
  EXPECT_EQ(Commands(), (std::vector<std::string>{YardB(6) + YardB(7) + YardB(26) + YardB(100) + YardB(5)}));
  Message(YardB(11) + YardB(26) + YardB(100) + YardB(5));
  // Places 13 to 16 show four neighbouring slots starting at FirstRow2. Bringing slot 26 into view
  // moves the start to 23, which puts 26 at place 16: 23 + (16 - 13).
  EXPECT_EQ(Yard().FirstRow2, 23);
  EXPECT_EQ(Yard().SlotAtPlace(13), 23);
  EXPECT_EQ(Yard().SlotAtPlace(16), 26);
  EXPECT_EQ(Yard().Drag, 0);
}

TEST_F(ShipyardTest, DropsOnTheTabsAndTheDiscardSpotSendTheirRequests) {
  OpenYard(3, YardB(9) + YardB(40) + YardB(30));
  Message(YardB(6) + StockRecords({{20, 5}}));
  const Rect slot9 = Yard().SlotRects[8];
  const Rect tab = Yard().TabRects[0];
  const Rect spot = TMir_BuildShip::DiscardSpot;
  // A slot's part onto the tabs: taken out (20 = 0x14).
  Yard().MouseDown(0, 0, slot9.left + 5, slot9.top + 5);
  // A drag from a slot is stored as 100 plus the slot, so slot 9 gives 109. Values from the stock,
  // such as 1 for the first tab, stay apart from it.
  EXPECT_EQ(Yard().Drag, 109);
  Yard().MouseUp(0, 0, tab.left + 5, tab.top + 5);
  EXPECT_EQ(Commands(), (std::vector<std::string>{YardB(20) + YardB(7) + YardB(9)}));
  EXPECT_EQ(Yard().HeldFlag, 1);
  // A stock part and a slot part onto the discard spot.
  Yard().HeldFlag = 0;
  Yard().MouseDown(0, 0, tab.left + 5, tab.top + 5);
  Yard().MouseUp(0, 0, spot.left + 1, spot.top + 1);
  Yard().MouseDown(0, 0, slot9.left + 5, slot9.top + 5);
  Yard().MouseUp(0, 0, spot.left + 1, spot.top + 1);
  // A discard names slot, part and durability. Slot 0 marks the stock part, and 9 the one taken
  // from slot 9.
  EXPECT_EQ(Commands(), (std::vector<std::string>{YardB(5) + YardB(7) + YardB(0) + YardB(20) + YardB(5),
                                                  YardB(5) + YardB(7) + YardB(9) + YardB(40) + YardB(30)}));
  // A player who is not the captain starts nothing.
  Yard().CaptainId = 1;
  Yard().MouseDown(0, 0, tab.left + 5, tab.top + 5);
  EXPECT_EQ(Yard().Drag, 0);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"你不是船长，无法使用"}));
}

TEST_F(ShipyardTest, BuildersProgressByTenSecondSteps) {
  OpenYard();
  Message(YardB(7) + Le32(kOwnId) + YardB(1) + YardB(20));
  Yard().Tick();
  EXPECT_EQ(Yard().Progress[1], 1) << "the first step at once";
  FrameNow += 10000;
  Yard().Tick();
  EXPECT_EQ(Yard().Progress[1], 1);
  // A step needs more than 10000 ms since the last one, so this extra millisecond makes the
  // difference.
  FrameNow += 1;
  Yard().Tick();
  EXPECT_EQ(Yard().Progress[1], 2);
  FrameNow += 10001;
  Yard().Tick();
  // The previous step reached 3; this one shows that a further interval adds nothing.
  FrameNow += 10001;
  Yard().Tick();
  EXPECT_EQ(Yard().Progress[1], 3) << "never beyond 3";
}

// ---- the bar -------------------------------------------------------------------------------

TEST_F(ShipyardTest, TheFinishButtonAndTheTimerBarsSendForTheirOwners) {
  AddPlayer(55, "helper");
  OpenYard();
  ShipyardBar->FinishShip();
  EXPECT_EQ(Commands(), (std::vector<std::string>{YardB(7) + YardB(7)}));
  // The captain's client asks once for a finished bar.
  Message(YardB(7) + Le32(55) + YardB(3) + YardB(20));
  ASSERT_NE(ShipyardBar->TimeBars[3], nullptr);
  FrameNow += 120000;
  // The second run must send nothing more: the expected list holds a single command, and the bar
  // is gone.
  ShipyardBar->RunTimeBars(nullptr);
  ShipyardBar->RunTimeBars(nullptr);
  EXPECT_EQ(Commands(), (std::vector<std::string>{YardB(4) + YardB(7) + YardB(3)}));
  EXPECT_EQ(ShipyardBar->TimeBars[3], nullptr);
  // A hired builder's client asks every frame until the server answers.
  Yard().CaptainId = 55;
  ShipyardBar->FinishShip();
  EXPECT_TRUE(Commands().empty()) << "only the captain finishes";
  Message(YardB(7) + Le32(kOwnId) + YardB(2) + YardB(20));
  FrameNow += 120000;
  // The bar is not removed after asking, so the five frames, 20 ms apart, repeat the same request.
  for (int frame = 0; frame < 5; ++frame) {
    ShipyardBar->RunTimeBars(nullptr);
    EXPECT_EQ(Commands(), (std::vector<std::string>{YardB(4) + YardB(7) + YardB(2)})) << frame;
    FrameNow += 20;
  }
  ASSERT_NE(ShipyardBar->TimeBars[2], nullptr) << "the bar stays until the answer";
  Message(YardB(9) + Le32(kOwnId) + YardB(2) + YardB(50));
  // The answer makes a hired builder leave, which frees the bar, so the pointer has to be checked
  // first.
  if (ShipyardBar != nullptr) ShipyardBar->RunTimeBars(nullptr);
  EXPECT_TRUE(Commands().empty()) << "the answer ends the builder's shipyard";
}

TEST_F(ShipyardTest, TheArrowsStepTheTabsAndTheParts) {
  OpenYard();
  Message(YardB(6) + StockRecords({{20, 1}, {20, 2}}));
  TMir_BuildStock& bar = *ShipyardBar;
  // Five steps lead from tab 1 to 6; the other two show that the row stops there. The way back
  // likewise has one step too many.
  for (int i = 0; i < 7; ++i) bar.TabsRight();
  EXPECT_EQ(Yard().FirstTab, 6);
  EXPECT_EQ(bar.TabsRightArrow->Visible, 0);
  for (int i = 0; i < 6; ++i) bar.TabsLeft();
  EXPECT_EQ(Yard().FirstTab, 1);
  EXPECT_EQ(bar.TabsLeftArrow->Visible, 0);
  Yard().SelectedTab = 1;
  bar.NextPart();
  EXPECT_EQ(Yard().SelectedEntry[1], 2);
  bar.NextPart();
  EXPECT_EQ(Yard().SelectedEntry[1], 2) << "the last part stays";
  EXPECT_EQ(bar.DownArrow->Visible, 0);
  bar.PreviousPart();
  EXPECT_EQ(bar.ShownEntry, 1);
}

TEST_F(ShipyardTest, HoverTextsNameRangeAndDefence) {
  OpenYard();
  Message(YardB(6) + StockRecords({{45, 8}}));
  const auto texts = ShipyardBar->TabTexts(1);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "part45");
  EXPECT_EQ(texts[1], "耐久度：8");
  EXPECT_EQ(texts[2], "防御：雷火弹,火炎弹");
  // Slot 13 shows a single name line, without the durability and defence lines of a stock part.
  EXPECT_EQ(ShipyardBar->SlotTexts(13), (std::vector<std::string>{"舰长室"}));
}

// ---- the part-making window -------------------------------------------------------------

TEST_F(ShipyardTest, ThePartListSkipsPart66AndWornOutPartsAndPagesBy13) {
  OpenYard();
  Yard().PartTable.clear();
  for (int i = 1; i <= 30; ++i) Yard().PartTable.push_back(Part(static_cast<uint8_t>(i), 1));
  Yard().PartTable.push_back(Part(66, 1));
  // The third argument is durability 0, which keeps this part out of the list. Together with part
  // 66 that leaves 30 of the 32 parts.
  Yard().PartTable.push_back(Part(67, 1, 0));
  Yard().MouseDown(0, 0, Yard().BuilderRects[0].left + 5, Yard().BuilderRects[0].top + 5);
  ASSERT_NE(PartMakingWindow, nullptr);
  TMir_DoShipItem& w = *PartMakingWindow;
  EXPECT_EQ(Yard().Making, 1);
  EXPECT_EQ(w.Parts.size(), 30u);
  std::vector<int> firstRows;
  for (int i = 0; i < 4; ++i) {
    firstRows.push_back(w.FirstRow);
    w.NextPage();
  }
  // Thirty parts fill pages starting at 0, 13 and 26. A step to 39 would pass the end, so the
  // fourth look still finds 26.
  EXPECT_EQ(firstRows, (std::vector<int>{0, 13, 26, 26}));
  w.PreviousPage();
  w.PreviousPage();
  w.PreviousPage();
  EXPECT_EQ(w.FirstRow, 0);
  // The shipyard ignores the mouse while the window is open.
  Yard().MouseDown(0, 0, Yard().TabRects[0].left + 5, Yard().TabRects[0].top + 5);
  EXPECT_EQ(Yard().Drag, 0);
}

TEST_F(ShipyardTest, MakingAPartChecksMaterialsAndHiringNeedsSomeoneNear) {
  OpenYard();
  // With a single part in the table, row 0 of the window is surely part 20.
  Yard().PartTable = {Part(20, 3)};
  Yard().PartTable[0].Materials[0] = {kMaterial, 20};
  Yard().OpenPartMaking();
  ASSERT_NE(PartMakingWindow, nullptr);
  PartMakingWindow->Selected = 0;
  Give(kMaterial, 19);
  PartMakingWindow->MakeMyself();
  EXPECT_EQ(Notices(), (std::vector<std::string>{"item44001原料不够"}));
  EXPECT_TRUE(Commands().empty());
  PartMakingWindow->Hire();
  EXPECT_EQ(Notices(), (std::vector<std::string>{"码头附近无人可邀请"}));
  // Brings 19 up to the 20 needed. The earlier refusals left the window open, so the same
  // selection can be tried again.
  Give(kMaterial, 1);
  PartMakingWindow->MakeMyself();
  EXPECT_EQ(Commands(), (std::vector<std::string>{YardB(2) + Le32(kOwnId) + YardB(7) + YardB(20) + Le32(0)}));
  EXPECT_EQ(PartMakingWindow, nullptr);
  EXPECT_EQ(Yard().Making, 0);
  // With a part of his own in making the captain makes nothing more.
  Yard().CaptainPlace = 2;
  Yard().OpenPartMaking();
  PartMakingWindow->Selected = 0;
  PartMakingWindow->MakeMyself();
  EXPECT_TRUE(Commands().empty());
  EXPECT_TRUE(Notices().empty());
}

TEST_F(ShipyardTest, ShortOrOutOfRangeMessagesEndWithoutHarm) {
  OpenYard();
  // Among these are a builder place of 0, a name length of 9 with two letters following, a message
  // that ends after the builder's id, and slot 43, one past the last. HandleMessage reports them
  // by throwing, so its caller has to catch.
  const std::string bad[] = {YardB(5) + YardB(9) + Le32(1) + YardB(20), YardB(7) + Le32(1) + YardB(0) + YardB(20), YardB(4) + YardB(1),
                             YardB(4) + YardB(1) + YardB(1) + YardB(9) + "ab", YardB(9) + Le32(1), YardB(11) + YardB(43) + YardB(1) + YardB(1)};
  for (const std::string& m : bad) EXPECT_THROW(Message(m), std::exception) << Hex(m);
}

}  // namespace
