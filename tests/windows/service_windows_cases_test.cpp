// NPC service windows: the product lists a composing tool offers, the
// auction house's own-sale positions, the bank's withdrawal list and the
// loot bag's answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank_fixture.h"
#include "features/arts/qel_highlevelskill.h"
#include "windows/qel_strongbox.h"
#include "windows/tev_comchooseform1.h"
#include "windows/tev_comchooseform2.h"
#include "windows/tev_compos.h"
#include "windows/vrn_bankitemform.h"
#include "windows/vrn_backhandle.h"
#include "windows/vrn_bankhandle.h"
#include "windows/vrn_sellshandle.h"

namespace {

// ---- composing product lists ----

ComposeRecipe Recipe(uint16_t product, uint16_t material = 44001, int32_t skill = 200000, uint16_t level = 10,
                     int32_t listKey = 0) {
  // The defaults describe a recipe the role can make: one material, skill 200000 at level 10 and
  // no list key. A material of 0 leaves the material slots empty, which many cases use to test
  // whether a rule asks for one.
  ComposeRecipe r;
  r.Product = product;
  if (material != 0) r.Materials[0] = {material, 1};
  r.Skills[0] = {skill, level};
  r.ListKey = listKey;
  return r;
}

// The compose window is one shared object reached by reference, so it is reset before and after
// each test; otherwise a list, cursor or flag from one test would show up in the next.
class ProductListTest : public ItemServicesTest {
 protected:
  ProductListTest() {
    role.CraftSkills[0] = CraftSkillEntry{1, 1, 50};  // passes every skill-200000 level-10 recipe
    ComposeWindow() = TTev_ComChooseForm2{};
  }
  ~ProductListTest() override {
    ComposeTable = nullptr;
    ComposeWindow() = TTev_ComChooseForm2{};
  }
  // Turns the recipes into the table's byte form, loads them, and has the window select the key.
  // The table must be loaded and published before SelectProduct, which fills ProductIds from it.
  std::vector<uint16_t> List(uint16_t key, const std::vector<ComposeRecipe>& recipes) {
    std::string bytes;
    for (const ComposeRecipe& r : recipes) bytes += r.Bytes();
    table.LoadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ComposeTable = &table;
    // A marker, not a file: if it is still there afterwards, the rule for this key set no cursor.
    ComposeWindow().CursorFile = "unchanged";
    ComposeWindow().SelectProduct(key);
    return ComposeWindow().ProductIds;
  }
  static bool EndsWith(const std::string& s, const std::string& tail) {
    // The size is compared first because the subtraction is unsigned and would wrap for a string
    // shorter than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
  }
  TTev_ComPos table;
};

TEST_F(ProductListTest, ScannedKeysKeepTheirOwnRangesAndCursors) {
  struct Case {
    const char* name;
    uint16_t key;
    uint16_t tool;  // the role's current composing tool
    std::vector<ComposeRecipe> recipes;
    std::vector<uint16_t> listed;
    const char* cursor;  // the file's tail, or "unchanged"
  };
  // Most cases put ids just inside and just outside a range. Key 107 takes 34721 but not 34722,
  // and tool 45242 takes 31601 and 31901 but not 31600 or 31900. For key 201, 30002 fails for want
  // of a material, 30003 because its skill is one above 200,000, and 30004 because its list key is
  // 0. Key 41010 shows the order: 32001 comes first in the table but is listed after 31001,
  // because kind 31 is gathered first.
  const std::vector<Case> cases = {
      {"organisation key 201: list key 27001, a material, a skill up to 200,000", 201, 0,
       {Recipe(30001, 44001, 0, 0, 27001), Recipe(30002, 0, 0, 0, 27001), Recipe(30003, 44001, 200001, 10, 27001),
        Recipe(30004), Recipe(30005, 44001, 200000, 10, 27001)},
       {30001, 30005},
       "unchanged"},
      {"key 40145: its ranges, kinds 42 and 46 freely, kind 43 when plain", 40145, 0,
       {Recipe(28044), Recipe(28045), Recipe(28051), Recipe(28052), Recipe(28099), Recipe(28100), Recipe(28142),
        Recipe(28143), Recipe(42005, 0), Recipe(46001, 44001, 0, 0, 5), Recipe(43001), Recipe(43002, 0),
        Recipe(43003, 44001, 0, 0, 1)},
       {28045, 28051, 28100, 28142, 42005, 46001, 43001},
       "cursor\\cur51_02.ani"},
      {"key 101: its run and its three single ids, nothing else tested", 101, 0,
       {Recipe(34100), Recipe(34101, 0), Recipe(34110), Recipe(34111), Recipe(34361, 0, 0, 0, 9), Recipe(34364)},
       {34101, 34110, 34361},
       "cursor\\cur11_02.ani"},
      {"key 107 uses the armour cursor", 107, 0, {Recipe(34301), Recipe(34721), Recipe(34722)}, {34301, 34721},
       "cursor\\cur04_02.ani"},
      {"paired tool 45411 lists its range with its own cursor", 45411, 0,
       {Recipe(16270), Recipe(16271, 0), Recipe(16275), Recipe(16276)}, {16271, 16275}, "cursor\\cur03_02.ani"},
      {"paired tool 45402 takes the tool's cursor", 45402, 0, {Recipe(16170), Recipe(16171), Recipe(16175)},
       {16171, 16175}, "cursor\\cur09_02.ani"},
      {"key 58098: single ids and two runs", 58098, 0,
       {Recipe(28005), Recipe(28006), Recipe(28144), Recipe(28154), Recipe(28155), Recipe(58031), Recipe(58032),
        Recipe(58097), Recipe(58098)},
       {28005, 28144, 28154, 58032, 58097},
       "cursor\\cur51_02.ani"},
      {"tool 45242: strict range 600..634 or above 31900, plain and craft", 45242, 0,
       {Recipe(31600), Recipe(31601), Recipe(31633), Recipe(31634), Recipe(31900), Recipe(31901),
        Recipe(31620, 0), Recipe(31621, 44001, 210000, 60)},
       {31601, 31633, 31901},
       "cursor\\cur15_02.ani"},
      {"tool 45244: its kind-45 range when plain, and its single ids without material", 45244, 0,
       {Recipe(45200), Recipe(45201), Recipe(45361), Recipe(45362), Recipe(45300, 0), Recipe(58214, 0),
        Recipe(58535), Recipe(58538), Recipe(58539), Recipe(45033, 0), Recipe(45040), Recipe(45041),
        Recipe(45034, 44001, 210000, 60)},
       {45201, 45361, 58214, 58535, 58538, 45033, 45040},
       "cursor\\cur10_02.ani"},
      {"key 41010: kind 31 first, then kind 32, by the tool's cursor", 41010, 45004,
       {Recipe(32001), Recipe(31001), Recipe(31002, 44001, 0, 0, 1), Recipe(31003, 0),
        Recipe(31004, 44001, 200001, 10)},
       {31001, 32001},
       "cursor\\cur16_02.ani"},
      {"ornaments with tool 45299 (read as 45245)", 23, 45299,
       {Recipe(23500), Recipe(23501, 0), Recipe(23599), Recipe(23600), Recipe(23047), Recipe(23050),
        Recipe(23051), Recipe(23801)},
       {23501, 23599, 23047, 23050},
       "cursor\\cur11_02.ani"},
      {"ornaments with any other tool list nothing", 23, 45236, {Recipe(23501), Recipe(23047)}, {},
       "cursor\\cur11_02.ani"},
      {"a weapon kind without a grade tool: eligible records, not skill 190,011", 12, 0,
       {Recipe(12001, 44001, 0, 0), Recipe(12002, 44001, 190011, 1), Recipe(12003, 44001, 200000, 1),
        Recipe(12004, 0, 0, 0), Recipe(12005, 44001, 190021, 1), Recipe(13001, 44001, 0, 0)},
       {12001, 12005},
       "cursor\\cur11_02.ani"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tool is set before the list is filled because some rules depend on it: key 23 lists four
    // ornaments with tool 45299 and none with 45236.
    role.ComposeToolItem = c.tool;
    EXPECT_EQ(List(c.key, c.recipes), c.listed);
    const std::string cursor = ComposeWindow().CursorFile;
    if (std::string(c.cursor) == "unchanged") {
      EXPECT_EQ(cursor, "unchanged");
    } else {
      EXPECT_TRUE(EndsWith(cursor, c.cursor)) << cursor;
    }
    // None of these keys sets the flag; key 99, in a later test, does.
    EXPECT_EQ(ComposeWindow().FreeMaterials, 0);
  }
}

TEST_F(ProductListTest, FixedRowsNameTheirProductsAndTheShownSkill) {
  struct Case {
    uint16_t key;
    std::vector<uint16_t> ids;
    const char* firstName;
    int32_t shownSkill;
    const char* cursor;
  };
  const Case cases[] = {
      {42001, {44157, 44158, 44159, 44160, 44161, 44168, 44170}, "木炭", 1, "cursor\\cur03_02.ani"},
      {41011, {44329, 44330, 44331, 44335}, "棉布", 3, "cursor\\cur04_02.ani"},
      {41027, {44314, 44315, 44316, 44334, 49510, 49511}, "麻线线轴", 3, "cursor\\cur04_02.ani"},
      {42003, {44008, 44009, 44010, 44011, 44012, 44013, 44014, 44024}, "玄铁矿", 6, "cursor\\cur09_02.ani"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The table is loaded with no recipes at all, so both ids and names must come from the fixed
    // rows.
    EXPECT_EQ(List(c.key, {}), c.ids) << "no recipe is needed for a fixed row";
    // The assertion stops the test here if there are no names, because front() on an empty vector
    // is undefined.
    ASSERT_FALSE(ComposeWindow().RowNames.empty());
    EXPECT_EQ(ComposeWindow().RowNames.front(), c.firstName);
    EXPECT_EQ(ComposeWindow().ShownSkill, c.shownSkill);
    EXPECT_TRUE(EndsWith(ComposeWindow().CursorFile, c.cursor)) << ComposeWindow().CursorFile;
  }
  // This call also fills the window for key 42002, and the two checks after it read that state.
  EXPECT_EQ(List(42002, {}).back(), 44333);
  EXPECT_EQ(ComposeWindow().RowNames.back(), "千年蛇皮皮革");
  EXPECT_EQ(ComposeWindow().ShownSkill, 5);
}

TEST_F(ProductListTest, AKeyWithoutARuleListsNothingAndAFreshFillForgetsTheLastList) {
  // Key 99 sets FreeMaterials. The next fill, with a key that has no rule, must put it back to 0
  // and list nothing, although recipe 49053 is in the table.
  List(99, {Recipe(49053), Recipe(49054)});
  EXPECT_EQ(ComposeWindow().FreeMaterials, 1);
  EXPECT_TRUE(List(7777, {Recipe(49053)}).empty());
  EXPECT_EQ(ComposeWindow().FreeMaterials, 0);
  EXPECT_EQ(ComposeWindow().CursorFile, "unchanged");
}


TEST_F(ProductListTest, TheRequirementLinesNameMaterialsSkillsAndRank) {
  // Recipe a covers the full set of lines: two materials, two skills and, because it has both a
  // list key and a rank, the rank line.
  ComposeRecipe a = Recipe(30001);
  a.Level = 3;
  a.Materials[0] = {40001, 2};
  a.Materials[1] = {11001, 1};
  a.Skills[0] = {210000, 10};
  a.Skills[1] = {190010, 5};
  a.ListKey = 5;
  a.OrgRank = 3;
  ComposeRecipe b = Recipe(49010);  // work products name their materials themselves
  b.Level = 0;
  b.Materials[0] = {36001, 500};
  b.Materials[1] = {44157, 2};
  b.Materials[2] = {40001, 1};
  b.Skills[0] = {1906, 1};
  b.Skills[1] = {250000, 3};
  b.OrgRank = 3;  // no list key: no rank line
  ComposeRecipe c = Recipe(30002);
  c.Level = 12;
  c.Materials[0] = {40001, 0};  // no materials at all
  c.Skills[0] = {200000, 7};
  c.Skills[1] = {230010, 4};
  ComposeRecipe d = Recipe(30003);
  d.Materials[0] = {40001, 1};
  d.Skills[0] = {5000, 2};  // an id without a name
  d.Skills[1] = {0, 0};
  // The call is only there to load the table; the products of key 0 are not looked at.
  List(0, {a, b, c, d});
  // The ten spaces put later entries below the first one: the four wide characters of the heading
  // take eight columns, and the colon and space two more.
  const std::string pad(10, ' ');
  struct Case {
    uint32_t product;
    std::vector<std::string> lines;
  };
  // Item 40001 is named in recipe a, but in work product 49010 its line is just "x1", because that
  // kind of product takes its material names from a set of its own. A skill without a name
  // likewise leaves an empty place, which gives the two spaces before the 2. A name ending in a
  // bracket has its level directly behind it; other names have a space between.
  const Case cases[] = {
      {30001, {"3 级", "需要原料: 药x2", pad + "长剑x1", "需要技能: 进阶伐木(日)10", pad + "工匠 5", "组织位阶: 3"}},
      {49010, {"0 级", "需要原料: 金钱x500", pad + "炭火x2", pad + "x1", "需要技能: 慈悲疗法 1", pad + "三阶伐木 3"}},
      {30002, {"12 级", "需要技能: 进阶伐木 7", pad + "进阶工匠(星)4"}},
      {30003, {"0 级", "需要原料: 药x1", "需要技能:  2"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.product);
    ComposeWindow().ShowRecipe(k.product);
    EXPECT_EQ(ComposeWindow().Product, static_cast<int32_t>(k.product));
    EXPECT_EQ(ComposeWindow().Requirements, k.lines);
  }
}

TEST_F(ProductListTest, EveryToolGroupOffersItsKinds) {
  struct Case {
    uint16_t tool;
    uint8_t group;
    std::vector<uint8_t> codes;
    const char* first;
    int32_t shownSkill;  // -1: left as it was
  };
  const Case cases[] = {
      {41002, 0, {11, 12, 13, 14, 15, 18}, "刀", 8},       {45344, 0, {11, 12, 13, 14, 15, 18}, "刀", 8},
      {45339, 1, {25, 27, 20, 22, 26}, "帽", -1},          {45353, 2, {23, 24}, "戒子", -1},
      {45435, 3, {107, 108, 109, 110, 111}, "帽", -1},     {45417, 4, {101, 102, 103, 104, 105, 106}, "刀", 8},
      {45440, 5, {112, 113}, "戒子", -1},
  };
  ComposeTable = &table;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    TTev_ComChooseForm1 chooser;
    // The marker -1 tells the groups that set the shown skill to 8 from those that leave it alone.
    chooser.ShownSkill = -1;
    chooser.FillKindChoices(c.tool);
    EXPECT_EQ(chooser.Group, c.group);
    EXPECT_EQ(chooser.Rows.size(), c.codes.size());
    // Filling the choices already selects the first kind, before any row is clicked.
    EXPECT_EQ(chooser.Kind, c.codes.front());
    EXPECT_EQ(chooser.KindLabel, c.first);
    EXPECT_EQ(chooser.ShownSkill, c.shownSkill);
    std::vector<uint8_t> codes;
    // The codes are asked for row by row, so their order is checked as well as their number.
    for (int32_t r = 0; r < static_cast<int32_t>(c.codes.size()); ++r) codes.push_back(TTev_ComChooseForm1::KindAt(c.group, r));
    EXPECT_EQ(codes, c.codes);
    // Choosing the last row must give the last code, which checks that RowChosen and KindAt agree
    // on the order.
    chooser.RowChosen(static_cast<int32_t>(c.codes.size()) - 1);
    EXPECT_EQ(chooser.Kind, c.codes.back());
  }
}

// ---- auction house: the own sales' positions ----

constexpr uint16_t kPill = 40001;   // "药"
constexpr uint16_t kSword = 11001;  // "长剑"
constexpr uint16_t kDagger = 11002; // "短剑"
constexpr uint16_t kHat = 20001;    // "帽子"

class OwnSalesTest : public ItemServicesTest {
 protected:
  OwnSalesTest() { OpenAuction(); }
  ~OwnSalesTest() override { FreeAuctionWindows(); }
  // The expected lines are built by the window's own formatter, so these tests check names and
  // positions and do not depend on the wording.
  static std::string Line(const std::string& name, int32_t position) {
    return VRN_SellsMainForm::OwnSaleLine(name, position);
  }
};

TEST_F(OwnSalesTest, TheNextSaleOfAChannelMovesEveryOwnSaleUp) {
  VRN_SellsMainForm& w = *AuctionWindow;
  // Each record holds channel, item and position. Channels count from one here, so channel 2 fills
  // OwnSales[1] and belongs to Channels[1].
  w.RanksArrived({{2, kPill, 1}, {2, kSword, 8}, {2, kDagger, 4}, {2, kHat, 0}});
  ASSERT_EQ(w.OwnSales[1].size(), 4u);
  AuctionChannel& ch = AuctionHandle->Channels[1];
  ch.Queued[1].Name = "短剑";  // named twice: no single place
  ch.Queued[3].Name = "短剑";
  ch.Queued[2].Name = "长剑";  // only positions 2..6 are looked up
  // A null name means that the channel moves on to its next sale, and each position falls by one:
  // 1, 8 and 4 become 0, 7 and 3, while the hat at 0 has had its turn and is dropped. The queue
  // filled above must not change these results.
  w.UpdateOwnRanks(2, nullptr);
  EXPECT_EQ(w.OwnSales[1], (std::vector<std::string>{Line("药", 0), Line("长剑", 7), Line("短剑", 3)}))
      << "1 becomes 0 and stays, 0 goes, a name queued twice keeps p - 1";
  // The four lines are the channel's header and the three sales left, so the dagger is at index 3.
  ASSERT_EQ(w.DisplayList.size(), 4u) << "the display list is rebuilt";
  EXPECT_EQ(w.DisplayList[3], Line("短剑", 3));

  // A channel without lines has no header line: nothing changes.
  const std::vector<std::string> shown = w.DisplayList;
  w.UpdateOwnRanks(3, nullptr);
  const std::string name = "药";
  // The call with a name must also leave a channel without lines alone, not only the call with
  // null.
  w.UpdateOwnRanks(3, &name);
  EXPECT_EQ(w.DisplayList, shown);
  EXPECT_TRUE(w.OwnSales[2].empty());
}

TEST_F(OwnSalesTest, ASaleAboutToBeAuctionedMovesToTheFrontOnlyOnce) {
  VRN_SellsMainForm& w = *AuctionWindow;
  w.RanksArrived({{1, kSword, 0}, {1, kPill, 5}, {1, kPill, 6}, {1, kSword, 2}});
  const std::string pill = "药";
  // With a name, only one line changes: the first pill goes from 5 to 1, and the second keeps 6.
  // Nothing else moves up.
  w.UpdateOwnRanks(1, &pill);
  EXPECT_EQ(w.OwnSales[0], (std::vector<std::string>{Line("长剑", 0), Line("药", 1), Line("药", 6), Line("长剑", 2)}))
      << "only the first line of the name";
  const std::string sword = "长剑";
  w.UpdateOwnRanks(1, &sword);
  EXPECT_EQ(w.OwnSales[0][0], Line("长剑", 0)) << "the first line of the name is at 0: it stays";
  // The search ends at the first sword even though that one stays, so the second sword is not
  // moved in its place.
  EXPECT_EQ(w.OwnSales[0][3], Line("长剑", 2));
}

TEST_F(OwnSalesTest, ACancelledBidSendsNothing) {
  AuctionHandle->Channels[0].ItemId = kPill;
  AuctionHandle->Channels[0].Price = 0;
  Drain();
  // AskBid takes the channel's index from zero, unlike the messages, which count from one.
  AuctionHandle->AskBid(0);
  // The first argument false is the cancel; the 50000 typed before it must be ignored, without a
  // message and without a notice.
  AnswerNumber(false, 50000);
  EXPECT_TRUE(Sent(54, 1).empty());
  EXPECT_TRUE(log.Notices.empty());
}

// ---- bank: the withdrawal list ----

class BankListTest : public ItemServicesTest {
 protected:
  // The savings and the listed units are globals, so each test starts them from zero.
  BankListTest() {
    BankSavings = 0;
    BankListedUnits = 0;
    Own().PortableBankFlag = 0;
  }
  ~BankListTest() override { FreeBankWindows(); }
  VRN_BankHandle& Bank() { return *GetBankHandle(); }
  // Fills the bank with equal records, as if the server had sent them, and then announces their
  // arrival. Mode, records and unit total have to be in place first, because BankListArrived
  // builds the withdrawal window from them.
  void Show(int32_t records, int32_t count) {
    Bank().Mode = 1;
    Bank().RecordCount = records;
    for (int32_t i = 0; i < records; ++i) Bank().Records[static_cast<size_t>(i)] = BankItemRecord{kPill, count, 4, 9};
    BankListedUnits = records * count;
    Bank().BankListArrived();
  }
  // The nine bytes of a withdrawal: the command 34, a 1 for taking out, id, key, extra and a
  // two-byte count. A deposit has the same layout with 0 as its second byte.
  static std::string Store(uint16_t id, uint16_t key, uint8_t extra, uint16_t count) {
    return Bt(34) + Bt(1) + W(id) + W(key) + Bt(extra) + W(count);
  }
};

TEST_F(BankListTest, AQuantityIsSentForAnyCountUpTo65535) {
  Show(1, 30);
  // The record holds 30 units, so 0 and 31 lie just outside what can be taken, and 65535 is the
  // largest count two bytes can carry.
  for (int32_t n : {0, 31, 65535}) {
    SCOPED_TRACE(n);
    Bank().ListRightPressed(0);
    AnswerNumber(true, n);
    EXPECT_EQ(Sent(34, 9), (std::vector<std::string>{Store(kPill, 4, 9, static_cast<uint16_t>(n))}))
        << "the count is the server's to judge";
  }
}

TEST_F(BankListTest, ScrollDownPagesOnPastTheLastLine) {
  Show(18, 1);
  VRN_BankReciveObjForm& w = *BankWithdrawalWindow;
  w.ScrollDown();
  // The test before paging is 18 - 0 + 18 = 36, which is above 0, so the list moves on by a page
  // of 18.
  EXPECT_EQ(w.List->FirstLine, 18) << "eighteen lines: the next page is empty";
  w.ScrollUp();
  EXPECT_EQ(w.List->FirstLine, 0);
  w.ScrollUp();
  // A second step up at the top must not make the first line negative.
  EXPECT_EQ(w.List->FirstLine, 0);
  // Twenty lines: a page goes on while count - first line + 18 is above 0.
  FreeBankWindows();
  Show(20, 1);
  // Freeing the bank windows ended the life of the form behind the first reference, so a new one
  // is taken from the new window.
  VRN_BankReciveObjForm& v = *BankWithdrawalWindow;
  v.ScrollDown();
  v.ScrollDown();
  // At 36 the sum is 20 - 36 + 18 = 2, still above 0, so one more page follows.
  EXPECT_EQ(v.List->FirstLine, 36);
  v.ScrollDown();
  EXPECT_EQ(v.List->FirstLine, 54);
  v.ScrollDown();
  EXPECT_EQ(v.List->FirstLine, 54) << "20 - 54 + 18 is not above 0";
}

// ---- loot bag: answers and scrolling ----

class LootAnswersTest : public ItemServicesTest {
 protected:
  // The call is made for its effect: it creates the bag, which the destructor frees again.
  LootAnswersTest() { GetLootBag(); }
  ~LootAnswersTest() override { FreeLootBag(); }
  // One loot record is four integers: key, a fixed 7, item and count. The tests look only at the
  // other three.
  static std::string Rec(int32_t key, int32_t item, int32_t count) { return I(key) + I(7) + I(item) + I(count); }
  VRN_BackHandle& Bag() { return *GetLootBag(); }
};

TEST_F(LootAnswersTest, ATakenKeyRemovesEverySlotOfItAndIgnoresTheRest) {
  // Key 4 is used twice on purpose, and item 65000 is one the item table does not hold.
  ReceiveLootMessage(1, Bt(1) + W(5) + Rec(4, kPill, 2) + Rec(9, kSword, 1) + Rec(4, kPill, 3) + Rec(6, 65000, 1) +
                            Rec(8, kDagger, 5));
  ASSERT_EQ(Bag().RecordCount, 5);
  struct Case {
    const char* name;
    int32_t key;
    int32_t count;
  };
  for (const Case& c : {Case{"key 0", 0, 5}, Case{"a negative key", -4, 5}, Case{"no slot holds it", 77, 5},
                        Case{"an item the table does not hold", 6, 5}}) {
    SCOPED_TRACE(c.name);
    // The notices are cleared per case, so that the check for silence covers this answer alone.
    log.Notices.clear();
    ReceiveLootMessage(3, I(static_cast<uint32_t>(c.key)) + Bt(0));
    EXPECT_EQ(Bag().RecordCount, c.count);
    EXPECT_TRUE(log.Notices.empty());
  }
  ReceiveLootMessage(3, I(4) + Bt(0));
  EXPECT_EQ(Bag().RecordCount, 3) << "both slots of key 4 go";
  // The count named is that of the first slot with the key, 2, and not the sum of both, which
  // would be 5.
  EXPECT_TRUE(Noticed("恭喜您领取了药*2"));
  // The remaining slots close up in their old order, so 9, 6 and 8 take places 0 to 2 and the slot
  // behind them is empty. Key 6 stays, as its item is unknown and its answer was ignored.
  EXPECT_EQ(Bag().Slots[0].Key, 9);
  EXPECT_EQ(Bag().Slots[1].Key, 6);
  EXPECT_EQ(Bag().Slots[2].Key, 8);
  EXPECT_EQ(Bag().Slots[3].Key, 0);
  EXPECT_EQ(Bag().Window->List->Lines.size(), 3u);
}

TEST_F(LootAnswersTest, RequestsOfNothingAreNotSent) {
  ReceiveLootMessage(1, Bt(1) + W(2) + Rec(1, kPill, 1) + Rec(2, kSword, 1));
  // Whatever the arrival of the list sent is thrown away, so that the checks below see only the
  // refused requests.
  Drain();
  Bag().SendRefresh(0);
  EXPECT_TRUE(Sent(193, 1).empty());
  // Line -1 is the state before a line has been clicked.
  Bag().TakeLine(-1);
  EXPECT_TRUE(Sent(193, 1).empty()) << "no line chosen yet";
  Bag().SendRefresh(7);
  EXPECT_EQ(Sent(193, 4), (std::vector<std::string>{Bt(193) + Bt(1) + Bt(3) + Bt(7)}));
}

TEST_F(LootAnswersTest, ScrollDownNeedsAFullPage) {
  struct Case {
    int lines;
    int32_t first;
  };
  // With 17 lines the list stays at 0. With 18 it pages on although nothing follows, so the test
  // is for a full page and not for lines beyond it.
  for (const Case c : {Case{17, 0}, Case{18, 18}, Case{40, 18}}) {
    SCOPED_TRACE(c.lines);
    std::string rest = Bt(1) + W(static_cast<uint16_t>(c.lines));
    for (int i = 1; i <= c.lines; ++i) rest += Rec(i, kPill, 1);
    ReceiveLootMessage(1, rest);
    VRN_BackFormReciveObj& w = *Bag().Window;
    w.List->FirstLine = 0;
    w.ScrollDown();
    EXPECT_EQ(w.List->FirstLine, c.first);
    w.ScrollUp();
    EXPECT_EQ(w.List->FirstLine, 0);
  }
}

// ---- bank storage: the fee confirmation ----

class StorageFeeTest : public BankListTest {
 protected:
  StorageFeeTest() {
    Bank().ShowItemStorage();
    // The pointer is read only after ShowItemStorage, which creates the window.
    form = BankStorageWindow;
  }
  VRN_BankItemForm* form = nullptr;
};

TEST_F(StorageFeeTest, TheQuestionNamesTheItemAndTheTotalFee) {
  // Three equal pills make three units that can go in together; the index of the first is the one
  // clicked.
  const int32_t at = Give(kPill, 5, 2);
  Give(kPill, 5, 2);
  Give(kPill, 5, 2);
  role.Money = 100000;
  // In single mode no quantity is asked: the fee for one unit leads straight to the question, and
  // the answer tag carries the count 1.
  StorageSingleMode = 1;
  form->ItemClickedAt(3, at);
  Bank().StorageFeeArrived(50);
  EXPECT_EQ(confirm.Question, "药 此物品储存的费用共要50元请问您愿意储存吗");
  EXPECT_EQ(confirm.AnswerTag, 1);
  AnswerTag(false, 1);
  // A refusal must also forget the pending units, or they would still be waiting when the next
  // deposit starts.
  EXPECT_TRUE(Bank().PendingIds.empty());
  EXPECT_TRUE(Sent(34, 1).empty());

  // Without single mode the quantity is asked first, with the three equal units as its limit. The
  // fee then becomes 3 * 100 = 300, and the tag carries 3.
  StorageSingleMode = 0;
  form->ItemClickedAt(3, at);
  Drain();
  Bank().StorageFeeArrived(100);
  EXPECT_EQ(prompt.Prompt, "您将存入药  请输入数量 1..3");
  AnswerNumber(true, 3);
  EXPECT_EQ(confirm.Question, "药 此物品储存的费用共要300元请问您愿意储存吗");
  EXPECT_EQ(confirm.AnswerTag, 3);
  AnswerTag(true, 3);
  EXPECT_EQ(Sent(34, 9), (std::vector<std::string>{Bt(34) + Bt(0) + W(kPill) + W(5) + Bt(2) + W(3)}));
}

TEST_F(StorageFeeTest, AQuantityThatIsNoCountEndsTheFlow) {
  const int32_t at = Give(kPill, 5, 2);
  Give(kPill, 5, 2);
  role.Money = 100000;
  struct Case {
    bool ok;
    int32_t n;
  };
  // The first case has a valid number but is cancelled; the other two are confirmed with numbers
  // below one. All three must end the same way.
  for (const Case c : {Case{false, 1}, Case{true, 0}, Case{true, -1}}) {
    SCOPED_TRACE(c.n);
    StorageSingleMode = 0;
    form->ItemClickedAt(3, at);
    // The units are already pending from the click, before the fee arrives, so the empty list
    // checked later is the work of the quantity answer.
    ASSERT_FALSE(Bank().PendingIds.empty());
    confirm.Question.clear();
    Bank().StorageFeeArrived(10);
    AnswerNumber(c.ok, c.n);
    EXPECT_TRUE(confirm.Question.empty()) << "no confirmation asked";
    EXPECT_TRUE(Bank().PendingIds.empty());
    EXPECT_TRUE(Sent(34, 1).empty());
  }
}

TEST_F(StorageFeeTest, TheFeeOfManyUnitsIsAWideProduct) {
  const int32_t at = Give(kPill, 5, 2);
  Give(kPill, 5, 2);
  Give(kPill, 5, 2);
  // The purse is larger than the fee would be if it were cut to 32 bits: 4,500,000,000 would
  // shrink to 205,032,704 and be accepted. Only the full product gives the refusal.
  role.Money = 4000000000u;
  StorageSingleMode = 0;
  form->ItemClickedAt(3, at);
  Bank().StorageFeeArrived(1500000000);
  AnswerNumber(true, 3);
  AnswerTag(true, 3);
  EXPECT_TRUE(Noticed("您的钱不够喔")) << "3 x 1,500,000,000 is more than the purse";
  EXPECT_TRUE(Sent(34, 1).empty());
  // A confirmation after the lists were emptied sends nothing.
  form->ConfirmStore(true, 1);
  // The confirmation says yes with a count of 1, but no unit is pending any more, so there is
  // nothing to send.
  EXPECT_TRUE(Sent(34, 1).empty());
}

// ---- auction chooser: prices and quantities ----

class ChooserTest : public ItemServicesTest {
 protected:
  ChooserTest() {
    OpenAuction();
    // The chooser is opened with index 1, which goes out as channel 2 in the sale message.
    AuctionHandle->OpenChooser(1);
    chooser = AuctionChooser;
    Drain();
  }
  ~ChooserTest() override { FreeAuctionWindows(); }
  VRN_SellsSelectObjForm* chooser = nullptr;
};

TEST_F(ChooserTest, ABadOrCancelledPriceReleasesTheBatch) {
  struct Case {
    const char* name;
    bool ok;
    int32_t price;
    bool notice;
  };
  for (const Case c : {Case{"cancelled", false, 500, false}, Case{"negative counts as 0", true, -3, true}}) {
    SCOPED_TRACE(c.name);
    log.Notices.clear();
    // Each case gives and adds a new entry, so the release is checked on an entry that was really
    // in the batch.
    const int32_t at = Give(kPill, 4, 9);
    ASSERT_TRUE(chooser->AddEntry(3, at));
    chooser->AskPrice();
    AnswerNumber(c.ok, c.price);
    EXPECT_TRUE(Sent(53, 1).empty());
    // A cancel is silent. The price -3 is taken as 0 and refused with the notice, but both release
    // the entry in the same way.
    EXPECT_EQ(Noticed("数目不能太大或零"), c.notice);
    EXPECT_EQ(Entry(3, at).State, 0) << "released";
    EXPECT_EQ(AuctionHandle->BatchCount, 0);
  }
}

TEST_F(ChooserTest, AQuantityIsCutToTheLimitAndBelowOneAddsNothing) {
  std::vector<int32_t> at;
  // Five equal units set the upper limit that the prompt shows.
  for (int i = 0; i < 5; ++i) at.push_back(Give(kPill, 4, 9));
  chooser->AskQuantity(3, at[0]);
  EXPECT_EQ(prompt.Prompt, "请输入要拍卖药的数量(1..5)");
  AnswerNumber(true, 0);
  EXPECT_EQ(AuctionHandle->BatchCount, 0);
  chooser->AskQuantity(3, at[0]);
  // The answer 99 is cut to 5 instead of being refused, whereas the 0 before it added nothing.
  AnswerNumber(true, 99);
  EXPECT_EQ(AuctionHandle->BatchCount, 5);
  // State 21 marks an entry as part of the batch. All five equal entries must carry it, not only
  // the one that was asked about.
  for (int32_t i : at) EXPECT_EQ(Entry(3, i).State, 21);
  chooser->AskPrice();
  AnswerNumber(true, 800);
  EXPECT_EQ(Sent(53, 12), (std::vector<std::string>{Bt(53) + Bt(2) + W(kPill) + W(4) + Bt(9) + Bt(5) + I(800)}))
      << "channel 2 chose the sale; five units";
}

// ---- which inventory entries a chooser offers ----

class OfferedEntriesTest : public ItemServicesTest {};

TEST_F(OfferedEntriesTest, EscortCargoOnPageThreeIsNeverOffered) {
  InventoryPage& page = role.Pages[2];
  // The ids are the edges of four closed ranges, each with its neighbours: 47037 to 47072, 47085
  // to 47090, 47115 to 47138 and 47147 to 47160. The edges are hidden, and the ids one step
  // outside are shown.
  const uint16_t ids[] = {47036, 47037, 47072, 47073, 47084, 47085, 47090, 47091,
                          47114, 47115, 47138, 47139, 47146, 47147, 47160, 47161};
  const bool shown[] = {true, false, false, true, true, false, false, true,
                        true, false, false, true, true, false, false, true};
  page.Length = static_cast<int32_t>(std::size(ids));
  for (size_t i = 0; i < std::size(ids); ++i) page.Entries[i] = InventoryEntry{ids[i], 1, 1, 1, 0, 0};
  for (size_t i = 0; i < std::size(ids); ++i) {
    EXPECT_EQ(VRN_SellsHandle::IsEntryShown(3, static_cast<int32_t>(i)), shown[i]) << ids[i];
  }
  // The same ids on another page are ordinary items.
  role.Pages[3].Length = 1;
  // Id 47040 lies inside the first hidden range, so only the page makes it visible here.
  role.Pages[3].Entries[0] = InventoryEntry{47040, 1, 1, 1, 0x82, 0};
  EXPECT_TRUE(VRN_SellsHandle::IsEntryShown(4, 0));
  role.Pages[3].Entries[0].ItemId = 0;
  EXPECT_FALSE(VRN_SellsHandle::IsEntryShown(4, 0)) << "an empty entry";
  // Pages count from 1, so page 0 names no page and shows nothing.
  EXPECT_FALSE(VRN_SellsHandle::IsEntryShown(0, 0));
}

// ---- safe box: the code window and the porter's money ----

class SafeBoxCasesTest : public ItemServicesTest {
 protected:
  SafeBoxCasesTest() {
    AdvancedSkillState = &skill;
    role.Money = 100000;
    // All pages are emptied, so the one pill a test adds is the first thing the store window can
    // offer.
    for (InventoryPage& p : role.Pages) p = InventoryPage{};
  }
  ~SafeBoxCasesTest() override {
    if (SafeBoxStoreWindow != nullptr) SafeBoxStoreWindow->CloseForm(false);
    if (StrongBoxCodeWindow != nullptr) StrongBoxCodeWindow->CloseForm();
    // Closing a form is only completed when the deferred work is applied, so this comes after both
    // closes and before the shared state is reset.
    handler.ApplyDeferred();
    SafeBoxItems = SafeBoxContents{};
    AdvancedSkillState = nullptr;
  }
  Tqel_HighLevelSkill skill;
};

TEST_F(SafeBoxCasesTest, APorterNeedsAThousandBeyondTheFee) {
  InventoryPage& page = role.Pages[0];
  page.Entries[0] = InventoryEntry{kPill, 1, 4, 1, 0, 0};
  page.Length = 1;
  page.Count = 1;
  struct Case {
    uint32_t money;
    bool hired;
  };
  // The fee answered below is 0, so the purse alone decides: 999 is one too few and 1000 is just
  // enough.
  for (const Case c : {Case{999, false}, Case{1000, true}}) {
    SCOPED_TRACE(c.money);
    log.Notices.clear();
    Drain();
    // The refused case sets the porter kind to 0, so it has to be set again before the next case.
    skill.PorterKind = 2;
    skill.PorterSlots = {};
    role.Money = c.money;
    OpenSafeBoxStore(1);
    Tqel_SaveStuffForm& w = *SafeBoxStoreWindow;
    w.OnePick(*w.Cells[0]);
    w.FeeAnswered(kPill, 0);
    EXPECT_EQ(confirm.Question, "药请问您愿意储存吗");
    // The answer hands back the tag that the question itself carried, so the window recognises it
    // as its own.
    AnswerTag(true, confirm.AnswerTag);
    EXPECT_EQ(Noticed("您的钱不够喔"), !c.hired);
    // A refusal dismisses the porter: the kind falls to 0, the slot stays empty and a cancel is
    // sent. A hired porter keeps kind 2 and takes the pill into the first slot without that
    // message.
    EXPECT_EQ(skill.PorterKind, c.hired ? 2 : 0);
    EXPECT_EQ(skill.PorterSlots[0].ItemId, c.hired ? kPill : 0);
    EXPECT_EQ(Sent(158, 2).size(), c.hired ? 0u : 1u) << "the porter cancel";
    // The answer may already have closed the window, so the pointer is tested first. The deferred
    // work is then applied so that the next case opens a new window.
    if (SafeBoxStoreWindow != nullptr) SafeBoxStoreWindow->CloseForm(false);
    handler.ApplyDeferred();
  }
}

}  // namespace
