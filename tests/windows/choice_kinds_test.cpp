// The choice lists by kind: rows, disabled rows, the requests a chosen row
// sends after the OK/cancel box, and the kinds that show nothing.
#include "windows/choice_kinds.h"

#include <gtest/gtest.h>

#include "windows/named_windows.h"
#include "windows/qel_strongbox.h"

#include <set>

#include "choice_lists_fixture.h"
#include "platform/random.h"
#include "res/const_texts.h"
#include "ui/choice_popup.h"

namespace {

// Checks the choice lists kind by kind: which rows a payload produces, which clicks are ignored or
// refused, and the exact request bytes a pick queues. A test fills inventory pages or role
// records, opens a kind with its payload text, and then goes through Click, the confirm box or the
// amount prompt, and Sent or Notices. The same list object serves the whole test, and opening a
// kind while it shows adds rows, which is why some tests close it in between. Some picks send at
// once, others ask first, and others open a second list that keeps earlier choices in its context.
class ChoiceKindsTest : public ChoiceListWorld {
 protected:
  // Pages count from 1, so page 3 is Pages[2]. Entries are appended behind the current length, so
  // a second call adds to the page, and Count is kept equal to Length.
  void Page(int page, std::initializer_list<uint16_t> ids) {
    InventoryPage& p = role.Pages[page - 1];
    for (uint16_t id : ids) p.Entries[p.Length++].ItemId = id;
    p.Count = p.Length;
  }
};

TEST_F(ChoiceKindsTest, TreasureRowsUsedUpAreDrawnButIgnoreClicks) {
  // The payload is pairs of used and total: 3 of 3 is used up and 2 of 5 still has three left. The
  // last row is unlimited and takes no pair.
  ShowChoicePopupByKind(0, 1, B({3, 3, 2, 5}));
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Mode, 1);
  EXPECT_EQ(list.Caption, "宝藏      剩余次数/总数");
  ASSERT_EQ(list.Rows.size(), 6u);
  EXPECT_EQ(list.Rows[0], "1.任督丹              3/3");
  EXPECT_EQ(list.Rows[1], "2.生日祝福            2/5");
  // Missing pairs count as 0 of 0.
  EXPECT_EQ(list.Rows[2], "3.属性提升            0/0");
  EXPECT_EQ(list.Rows[5], "6.随机财富           不 限");
  Click(0);
  EXPECT_TRUE(list.Showing);
  // An empty question shows that the click never reached the confirm box.
  EXPECT_TRUE(confirm.Question.empty());
  Click(2);  // 0 of 0 is used up as well
  EXPECT_TRUE(confirm.Question.empty());
  Click(1);
  EXPECT_EQ(Answer(true), "确定选择「生日祝福」");
  // The request carries the 1-based row number, so index 1 is sent as 2.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({155, 56, 2})});
  ShowChoicePopupByKind(0, 1, B({3, 3, 2, 5}));
  Click(5);
  EXPECT_EQ(Answer(true), "确定选择「随机财富」");
  EXPECT_EQ(Sent(), std::vector<std::string>{B({155, 56, 6})});
}

TEST_F(ChoiceKindsTest, WeaponClassRowSendsItsNumberOnlyOnOk) {
  ShowChoicePopupByKind(0, 5, "");
  ASSERT_EQ(list.Rows.size(), 6u);
  EXPECT_EQ(list.Rows[2], "3.制作『枪』类武器");
  EXPECT_EQ(list.Left, 280);
  EXPECT_EQ(list.Width, 353);
  EXPECT_EQ(list.PictureKey, "amuse21");
  Click(2);
  EXPECT_FALSE(list.Showing);
  // A cancelled box still shows its question, but the queue must stay empty.
  EXPECT_EQ(Answer(false), "确定选择制作『枪』类武器_");
  EXPECT_TRUE(Sent().empty());
  ShowChoicePopupByKind(0, 5, "");
  Click(2);
  Answer(true);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 53, 3})});
}

TEST_F(ChoiceKindsTest, MemoryPointsNameTheirMapsOrReadNoRecord) {
  // Mode 3 (go): an unnamed map, a wild area, and a cut record.
  ShowChoicePopupByKind(0, 9, B({3}) + W(1234) + W(10) + W(20) + W(1000) + W(55) + W(66) + W(2000) + W(1));
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "前往此记忆点");
  EXPECT_EQ(list.PictureKey, "cwugon2");
  ASSERT_EQ(list.Rows.size(), 2u);
  EXPECT_EQ(list.Rows[0], "1.无纪录");
  EXPECT_EQ(list.Rows[1], "2.野外1" + std::string(9, ' ') + "X:55      Y:66      ");
  EXPECT_EQ(list.RowValues, (std::vector<int32_t>{0, 1000}));
  Click(1);
  // Going to a point sends at once without a question, and the point's number is kept in the role
  // as pending.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({153, 32, 2})});
  EXPECT_EQ(role.PendingMemoryPoint, 2);

  // Mode 2 (remember): only where a place may be remembered.
  scene.MapNumber = 1869;
  ShowChoicePopupByKind(0, 9, B({2}) + W(1000) + W(1) + W(2));
  EXPECT_EQ(list.Caption, "记忆此地");
  Click(0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"无法记忆这个地点"});
  scene.MapNumber = 1000;
  ShowChoicePopupByKind(0, 9, B({2}) + W(1000) + W(1) + W(2));
  Click(0);
  EXPECT_EQ(Answer(true), "您想记忆这个地点吗？");
  EXPECT_EQ(Sent(), std::vector<std::string>{B({153, 31, 1})});

  // Empty data shows nothing.
  ShowChoicePopupByKind(0, 9, "");
  EXPECT_FALSE(list.Showing);
}

TEST_F(ChoiceKindsTest, MaterialsCountEachIdOnce) {
  // Item 41060 appears three times and must become one row with count 3. Items 601 and 41233 are
  // not materials and are skipped.
  Page(3, {41060, 601, 41060, 63700, 41060, 41232 + 1});
  ShowChoicePopupByKind(0, 21, "");
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Mode, 2);
  // Names are padded to 18 bytes before the count: 3 + 15 for Ore and 4 + 14 for Silk.
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"Ore" + std::string(15, ' ') + "   X3",
                                                  "Silk" + std::string(14, ' ') + "   X1"}));
  EXPECT_EQ(list.RowValues, (std::vector<int32_t>{41060, 63700}));
  EXPECT_EQ(list.RowValues2, (std::vector<int32_t>{3, 1}));
  Click(0);
  EXPECT_EQ(prompt.Prompt, "确定选择「Ore」？  请输入数量 1..3");
  // One more than the three carried is refused, and the same prompt then accepts 2.
  prompt.NumberCallback(prompt.Context, true, 4);
  EXPECT_EQ(Notices(), std::vector<std::string>{"请输入正确数字"});
  EXPECT_TRUE(Sent().empty());
  prompt.NumberCallback(prompt.Context, true, 2);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 106, 0}) + W(41060) + W(2)});
}

// While the list is shown its bounds stay and a kind asked for takes over
// its texts and handlers, its rows following those already there.
TEST_F(ChoiceKindsTest, AKindAskedWhileAListIsOpenTakesItOverAndAddsItsRows) {
  ShowChoicePopupByKind(0, 5, "");
  ASSERT_TRUE(list.Showing);
  ASSERT_EQ(list.Rows.size(), 6u);
  // The bounds are copied because the second call works on the same list object.
  const int32_t left = list.Left, top = list.Top, width = list.Width, height = list.Height;
  ShowChoicePopupByKind(0, 22, "");
  ASSERT_TRUE(list.Showing);
  // The two new rows follow the six old ones, 6 + 2 = 8, and their own numbering starts again at
  // 1.
  ASSERT_EQ(list.Rows.size(), 8u);
  EXPECT_EQ(list.Rows[0], "1.制作『爪』类武器");
  EXPECT_EQ(list.Rows[6], "1.存入");
  EXPECT_EQ(list.Rows[7], "2.领取");
  EXPECT_EQ(list.Caption, "原料储藏箱");
  EXPECT_EQ((std::vector<int32_t>{list.Left, list.Top, list.Width, list.Height}),
            (std::vector<int32_t>{left, top, width, height}));

  // Closing empties the rows, so the next call shows its own two alone.
  list.CloseList();
  ShowChoicePopupByKind(0, 22, "");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"1.存入", "2.领取"}));
  Click(1);
  EXPECT_TRUE(confirm.Question.empty());
  // Taking materials out asks nothing and sends a request without a row number.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 105})});
  // Its first row opens the materials list.
  ShowChoicePopupByKind(0, 22, "");
  Click(0);
  EXPECT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "请选择要存放的物品");
}

TEST_F(ChoiceKindsTest, KindsWithoutAListShowNothing) {
  // Besides unknown numbers and a negative one this includes numbers between the used kinds, so
  // the choice must not rest on a simple range.
  for (int kind : {0, 30, 31, 47, 200, -1}) {
    ShowChoicePopupByKind(0, kind, "");
    EXPECT_FALSE(list.Showing) << kind;
  }
  // Kind 5 has a list when the first argument is 0, so here it is that argument alone which
  // prevents it.
  ShowChoicePopupByKind(1, 5, "");
  EXPECT_FALSE(list.Showing);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ChoiceKindsTest, SlotMachineLayoutHoldsEveryItem) {
  const uint16_t items[10] = {37269, 37270, 37271, 37272, 37273, 37274, 37275, 37276, 37510, 37511};
  // The layout is drawn from the global seed, which is put back so that other tests do not depend
  // on this loop.
  const uint32_t savedSeed = RandSeed;
  for (uint32_t seed : {0u, 1u, 7u, 12345u, 0xFFFFFFFFu}) {
    RandSeed = seed;
    const std::string m = SlotMachineLayoutMessage();
    // One letter and 18 records of four bytes make 73 bytes.
    ASSERT_EQ(m.size(), 1u + 18 * 4);
    EXPECT_EQ(m[0], 's');
    std::set<uint16_t> seen;
    for (size_t r = 0; r < 18; ++r) {
      const size_t at = 1 + 4 * r;
      EXPECT_EQ(m[at], 1);
      EXPECT_EQ(m[at + 3], 1);
      // The item id is stored low byte first: 37269 is 0x9195, sent as 95 91. The casts to
      // unsigned keep a byte above 127 from extending its sign into the other half.
      seen.insert(static_cast<uint16_t>(static_cast<uint8_t>(m[at + 1]) | static_cast<uint8_t>(m[at + 2]) << 8));
    }
    // Set equality proves two things: all ten items appear among the 18 records, and no foreign
    // item does.
    EXPECT_EQ(seen, std::set<uint16_t>(std::begin(items), std::end(items))) << seed;
  }
  RandSeed = savedSeed;
  ShowChoicePopupByKind(0, 44, "");
  EXPECT_FALSE(list.Showing);
}

TEST_F(ChoiceKindsTest, PrizeChoicesQueueTheirPairs) {
  // The payload is the prize number. It is sent as the first pair, and the chosen bonus row
  // follows as the second.
  ShowChoicePopupByKind(0, 4, "7");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"Jade", "Pearl"}));
  Click(1);
  EXPECT_EQ(Answer(true), "确定选择「Pearl」");
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({49, 50, 7}), B({49, 52, 2})}));
  ShowChoicePopupByKind(0, 26, "");
  Click(0);
  Answer(true);
  // Kind 26 takes no prize from its payload and sends prize 1 in front of the bonus.
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({49, 50, 1}), B({49, 52, 1})}));
  ShowChoicePopupByKind(0, 3, "");
  ASSERT_EQ(list.Rows.size(), 10u);
  EXPECT_EQ(list.Rows[0], "Spear");
  Click(0);
  EXPECT_EQ(Answer(true), "确定选择「Spear」");
  // The own character is not marked in the roster, so the prize goes out alone and no bonus list
  // follows.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 50, 1})});
}

TEST_F(ChoiceKindsTest, PokePrizeAndRecordsFromPayloads) {
  // A record is an item and its points, four bytes together. The last two bytes are an incomplete
  // record and give no row.
  ShowChoicePopupByKind(0, 16, W(601) + W(30) + W(602));
  EXPECT_EQ(list.Caption, "戳戳乐头奖");
  ASSERT_EQ(list.Rows.size(), 1u);
  EXPECT_EQ(list.Rows[0], "1.Herb (「每格」所需点数:30点)");
  Click(0);
  EXPECT_EQ(Answer(true), "确定选择「Herb」？");
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 69}) + W(601)});

  list.CloseList();
  // The two bytes after the item are a count and its limit; a limit of 0 is shown as N.
  ShowChoicePopupByKind(0, 19, W(601) + B({2, 5}) + W(602) + B({1, 0}));
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"  Herb" + std::string(22, ' ') + "2/5", "  Root1/N"}));
  list.CloseList();
  ShowChoicePopupByKind(0, 46, "");
  EXPECT_EQ(list.Caption, "特殊物品领取纪录");
  EXPECT_TRUE(list.Rows.empty());
  // Without records the window still opens, showing a caption and no rows.
  EXPECT_TRUE(list.Showing);
  list.CloseList();
  // Names are cut from 16-byte fields. Zero bytes end a name, so Ann loses its filling, while
  // trailing spaces belong to the name and stay. The three bytes at the end fill no field.
  ShowChoicePopupByKind(0, 20, std::string("Ann") + std::string(13, '\0') + "Bob" + std::string(13, ' ') + "cut");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"Ann", "Bob" + std::string(13, ' ')}));
}

TEST_F(ChoiceKindsTest, StorageBoxKnowsOnlyItsThreeBoxes) {
  // The first two are numbers just outside the known boxes. The others are empty, no number, and
  // too large for 32 bits.
  for (const char* data : {"37121", "37125", "", "abc", "99999999999"}) {
    ShowChoicePopupByKind(0, 25, data);
    EXPECT_FALSE(list.Showing) << data;
  }
  ShowChoicePopupByKind(0, 25, "37123");
  EXPECT_EQ(list.Caption, "大型置物箱");
  Click(0);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 122, 1})});
  // Row 2 opens the storage box's deposit window; nothing is sent yet.
  AwaitedWindows.clear();
  ShowChoicePopupByKind(0, 25, "37122");
  Click(1);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(AwaitedWindows.empty());
  ASSERT_NE(StorageBoxWindow, nullptr);
  EXPECT_TRUE(StorageBoxWindow->Visible);
  delete StorageBoxWindow;
  // The pointer is cleared with the delete, so no later code can find the dead window.
  StorageBoxWindow = nullptr;
}

TEST_F(ChoiceKindsTest, CrystalsStruckAndPicked) {
  // The crystal is carried twice but listed once, and 601 is no crystal.
  Page(4, {44077, 44077, 601});
  ShowChoicePopupByKind(0, 28, "12");
  ASSERT_EQ(list.Rows.size(), 1u);
  Click(0);
  Answer(true);
  // The second list knows the struck crystal and the inventory index.
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Rows.size(), 11u);
  // The context is the crystal id with the digits of the index behind it: 44077 * 100 + 12.
  EXPECT_EQ(list.Context, 4407712);
  Click(1);
  EXPECT_EQ(Answer(true), "确定选择「Topaz」？");
  const auto sent = Sent();
  ASSERT_FALSE(sent.empty());
  // Just the last message is compared. It holds the struck crystal first and the picked target
  // second, which are the same item here.
  EXPECT_EQ(sent.back(), B({49, 126}) + W(44077) + W(44077));
}

TEST_F(ChoiceKindsTest, IslandsFromTheWorldTexts) {
  // The names are global texts, so they are saved and put back.
  const auto saved = IslandNames;
  IslandNames = {"East", "West", "North", "South"};
  ShowChoicePopupByKind(0, 17, "x");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"East", "West", "North", "South"}));
  Click(2);
  EXPECT_EQ(Answer(true), "确定选择「North」？");
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 72, 3})});
  IslandNames = saved;
}

TEST_F(ChoiceKindsTest, SkillRowsAndTheTierTheItemGives) {
  role.CommonSkills[0].Level = 5;
  role.CraftSkills[3] = {2, 7, 30, 0};
  // Grade 9 is out of range on purpose, to show how the two lists below treat it.
  role.CraftSkills[4] = {9, 5, 12, 0};
  role.MasterySkills[10].Level = 2;
  ShowChoicePopupByKind(0, 37, "28299");
  EXPECT_EQ(list.Rows, std::vector<std::string>{"伐木 等级:5"});
  Click(0);
  EXPECT_EQ(Answer(true), "确定选择「伐木」？");
  // The three bytes after 162 are the skill, the tier and the grade. A common skill has tier 1 and
  // grade 0.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 162, 0, 1, 0}) + W(28299)});

  ShowChoicePopupByKind(0, 38, "28300");
  // Hunting has no grade; a grade outside 1..3 reads as the first.
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"(月)打铁 等级:30", "    猎人 等级:12"}));
  Click(0);
  Answer(true);
  // Blacksmithing is sent as skill 7 in tier 2 with its grade 2, and the item id closes the
  // request.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 162, 7, 2, 2}) + W(28300)});

  ShowChoicePopupByKind(0, 40, "28302");
  // This item lists all three tiers together, so the tier sent must come from the chosen row. The
  // fourth row is a mastery skill and goes out as skill 10 in tier 3.
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"一阶  伐木 等级:5", "二阶  (月)打铁 等级:30", "二阶  (日)猎人 等级:12",
                                                  "三阶  厨师 等级:2"}));
  Click(3);
  Answer(true);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 162, 10, 3, 0}) + W(28302)});
  // An item that gives no tier sends nothing.
  ShowChoicePopupByKind(0, 37, "5");
  Click(0);
  Answer(true);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ChoiceKindsTest, ExpelListSkipsTheOwnNameAndDropsTheExpelled) {
  AddPlayer(7001, "Bob");
  // A member is a rank byte, a length byte and the name. The last record claims 9 bytes and has 3,
  // so it is left out.
  ShowChoicePopupByKind(0, 14, B({1, 2}) + "Me" + B({2, 3}) + "Bob" + B({3, 9}) + "cut");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"第1位阶  Me", "第2位阶  Bob"}));
  // The own row is listed, but clicking it raises no question.
  Click(0);
  EXPECT_TRUE(confirm.Question.empty());
  Click(1);
  EXPECT_EQ(Answer(true), "确定要开除「Bob」");
  // The row goes as soon as the box is confirmed, and the list stays open for a further pick.
  EXPECT_EQ(list.Rows, std::vector<std::string>{"第1位阶  Me"});
  EXPECT_TRUE(list.Showing);
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(ChoiceKindsTest, CrystallisableWeaponsFromTheFirstPage) {
  InventoryPage& p = role.Pages[0];
  p.Entries[0] = {11520, 1, 1};
  // This second entry is the one offered. It becomes row 1, and the request carries its values
  // 11521, 3 and 4, so a row must lead back to its entry and not to the entry with the row's
  // number.
  p.Entries[1] = {11521, 3, 4};
  p.Length = p.Count = 2;
  ShowChoicePopupByKind(0, 10, "");
  EXPECT_EQ(list.Rows, std::vector<std::string>{"1.Blade"});
  Click(0);
  EXPECT_EQ(Answer(true), "确定选择「Blade」？");
  EXPECT_EQ(Sent(), std::vector<std::string>{B({155, 62}) + W(11521) + W(3) + B({4})});
}

}  // namespace

namespace {

// Covers the answers to amount prompts and confirm boxes at their limits. Its Page fills a page
// with many copies of one item, and Amount plays the reply to the number prompt.
class ChoiceAnswersTest : public ChoiceListWorld {
 protected:
  void Page(int page, uint16_t id, int32_t n) {
    InventoryPage& p = role.Pages[page - 1];
    // Entries are appended, so a test that needs an exact number has to empty the page first.
    for (int32_t i = 0; i < n; ++i) p.Entries[p.Length++].ItemId = id;
    p.Count = p.Length;
  }
  void Amount(bool ok, int32_t n) { prompt.NumberCallback(prompt.Context, ok, n); }
};

// The raw-material deposit: the full count goes, count + 1 is refused, a
// cancel shows and sends nothing; the prompt takes three bytes, then 16
// again.
TEST_F(ChoiceAnswersTest, DepositAmountsAreCheckedAgainstTheCount) {
  Page(3, 41061, 4);
  ShowChoicePopupByKind(0, 21, "");
  Click(0);
  EXPECT_EQ(prompt.TextEditor->MaxLength, 3);
  // The number 4 would be valid, so the silence below comes from the cancel alone.
  Amount(false, 4);
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(prompt.TextEditor->MaxLength, 16);
  struct Case {
    int32_t n;
    bool sent;
  } cases[] = {{5, false}, {0, false}, {4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    ShowChoicePopupByKind(0, 21, "");
    Click(0);
    Amount(true, c.n);
    if (c.sent) {
      EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 106, 0}) + W(41061) + W(4)});
      // Nothing of the material is left, so no row value may remain to be picked again.
      EXPECT_TRUE(list.RowValues.empty());
    } else {
      EXPECT_EQ(Notices(), std::vector<std::string>{"请输入正确数字"});
      EXPECT_TRUE(Sent().empty());
    }
  }
}

// Source 44080 with the tool at index 7: the target list keeps 440807 and
// the conversion reads both back.
TEST_F(ChoiceAnswersTest, CrystalConversionKeepsSourceAndToolInContext) {
  Page(4, 44080, 1);
  ShowChoicePopupByKind(0, 28, "7");
  Click(0);
  Answer(true);
  ASSERT_TRUE(list.Showing);
  // A one-digit index shifts the id by one place, 44080 * 10 + 7, where a two-digit index shifts
  // it by two; the id is the first five digits.
  EXPECT_EQ(list.Context, 440807);
  Click(1);
  Answer(true);
  const auto sent = Sent();
  ASSERT_FALSE(sent.empty());
  // Row index 1 is the target 44077, and the source 44080 has been recovered from the context.
  EXPECT_EQ(sent.back(), B({49, 126}) + W(44080) + W(44077));
}

// The virtual item exchange weighs the load before counting entries.
TEST_F(ChoiceAnswersTest, VirtualItemsWeighBeforeCountingEntries) {
  // The weight is set in the shared item table and reset to 0 at the end of the test.
  ItemTable[ItemIdIndex[11176]].SetWeight(10);
  const std::string data = W(11176) + B({1}) + W(5) + W(9);
  struct Case {
    int32_t strength;
    int32_t carried;
    const char* notice;
  } cases[] = {{1, 0, "空间或负重不足"}, {1, 300, "空间或负重不足"}, {100, 300, "空间不足"}, {100, 299, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.carried);
    role.Strength = c.strength;
    // The page is emptied because Page appends to what the case before left there.
    role.Pages[4] = InventoryPage{};
    Page(5, 602, c.carried);
    ShowChoicePopupByKind(0, 13, data);
    Click(0);
    if (c.notice != nullptr) {
      EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
      EXPECT_TRUE(confirm.Question.empty());
    } else {
      EXPECT_EQ(Answer(true), "确定购买「Spear」？");
      EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 62}) + W(11176)});
    }
  }
  ItemTable[ItemIdIndex[11176]].SetWeight(0);
}

// A list number that does not fit 16 bits is never cut: the pick sends
// nothing.
TEST_F(ChoiceAnswersTest, ListNumbersBeyond16BitsSendNothing) {
  // Cut to 16 bits, 70000 would become 4464 and -1 would become 65535, both of which look like
  // valid list numbers.
  for (const char* data : {"70000", "-1"}) {
    SCOPED_TRACE(data);
    ShowChoicePopupByKind(0, 6, data);
    Click(0);
    Answer(true);
    EXPECT_TRUE(Sent().empty());
  }
  // The largest 16-bit value still goes through, so the refusal starts just above it.
  ShowChoicePopupByKind(0, 6, "65535");
  Click(0);
  Answer(true);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 54, 1}) + W(65535)});
}

}  // namespace
