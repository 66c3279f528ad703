// The item mall: the cart's limits and checks, checkout's payload and the
// coupon question, the page records of the catalogue (and their rebuilding),
// the bulletin file's reading and the activated-item refusal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "bank_fixture.h"
#include "features/shops/activated_items.h"
#include "res/gk_file.h"
#include "ui/wyl_scroll.h"
#include "ui/wyl_showbar.h"
#include "windows/command_services.h"
#include "windows/wyl_store.h"

namespace {

// Drives the item mall through its buttons, prompts and global entry points and checks what
// reaches the cart, the windows and the connection. The fixture installs a small catalogue, a
// known coupon item and a rich, strong role. A test then opens the store, answers the quantity
// prompt and compares counters, notices and drained messages. The catalogue, the bulletins, the
// item table and the store itself are globals, so whatever a test changes there has to be put back
// before the next one runs. The bulletin parser is also tested on its own, with plain text and no
// store.
constexpr uint16_t kMallPill = 40001;   // weight 1
constexpr uint16_t kMallSword = 11001;  // weight 5
constexpr uint16_t kCoupon = 63068;

class MallTest : public ItemServicesTest {
 protected:
  MallTest() {
    savedCatalogue = MallCatalogue;
    savedBulletins = MallBulletins;
    // The coupon needs both a record in the table and an entry in ItemIdIndex that leads from its
    // id to that slot.
    ItemRecord& r = ItemTable[kCouponIndex];
    savedCoupon = r;
    r = ItemRecord{};
    r.SetId(kCoupon);
    r.SetKind(21);
    r.SetName("优待卷");
    ItemIdIndex[kCoupon] = kCouponIndex;
    MallCatalogue = {TWyl_Bracket{"药品", {TWyl_Series{"丹药", {{kMallPill, 10}, {kMallSword, 20}}}}}};
    // Points and strength are set high so that neither limit gets in the way; tests of those
    // limits lower them first.
    role.GamePoints = 100000;
    role.Strength = 250;
  }
  ~MallTest() override {
    // The store outlives a test unless it is freed here, and the test of the mall button relies on
    // MallStore being null at its start.
    FreeMallStore();
    ItemTable[kCouponIndex] = savedCoupon;
    ItemIdIndex[kCoupon] = 0;
    MallCatalogue = savedCatalogue;
    MallBulletins = savedBulletins;
    FeaturedMallItems.fill(0);
  }
  // Tells the store that its catalogue is there, which builds the pages, and drops the messages
  // this causes, so that a later Drain returns only what the test itself set off.
  TWyl_store& Open() {
    GetMallStore()->CatalogueArrived();
    Drain();
    return *MallStore;
  }
  // Chooses entry e of the first series and answers the quantity q.
  void Buy(TWyl_store& s, int32_t e, int32_t q) {
    // Tab 0 holds the bulletins, so the catalogue's first bracket is number 1.
    s.SelectBracket(1);
    s.AskQuantity(e);
    AnswerNumber(true, q);
  }

  // The rank test borrows the slots right after this one, 201 to 203.
  static constexpr uint16_t kCouponIndex = 200;
  std::vector<TWyl_Bracket> savedCatalogue;
  std::vector<TWyl_Bulletin> savedBulletins;
  ItemRecord savedCoupon;
};

TEST_F(MallTest, TheCartHoldsFiftyUnitsWithinLoadAndPoints) {
  TWyl_store& s = Open();
  Buy(s, 0, 48);
  EXPECT_EQ(s.CartCount, 48);
  EXPECT_EQ(prompt.Prompt, "请输入要购买[药]的数量，数量不能大于50个");
  // 48 + 3 would be 51: the whole purchase is refused, not trimmed to the two units that still
  // fit. The next one reaches exactly 50, which is allowed.
  Buy(s, 0, 3);
  EXPECT_TRUE(Noticed("超出商城可购买上限！"));
  EXPECT_EQ(s.CartCount, 48);
  Buy(s, 0, 2);
  EXPECT_EQ(s.CartCount, 50);
  EXPECT_EQ(s.CartTotal, 500);
  EXPECT_EQ(s.CartWeight, 50);

  s.ClearCart();
  // Three swords cost 60, so 59 points are one short and 60 are just enough: the limit includes
  // the exact sum.
  role.GamePoints = 59;
  Buy(s, 1, 3);
  EXPECT_TRUE(Noticed("游戏点数不足")) << "3 x 20 points";
  EXPECT_EQ(s.CartCount, 0);
  role.GamePoints = 60;
  Buy(s, 1, 3);
  EXPECT_EQ(s.CartCount, 3);

  s.ClearCart();
  role.Strength = 0;
  const int32_t room = role.GetMaxLoad() - role.GetCarriedWeight();
  // One sword more than the free load can hold: with room for 52, 52 / 5 + 1 = 11 swords weigh 55.
  Buy(s, 1, room / 5 + 1);
  EXPECT_TRUE(Noticed("超出负重"));
  EXPECT_EQ(s.CartCount, 0);
  Buy(s, 0, -1);
  EXPECT_EQ(s.CartCount, 0) << "a cancelled prompt adds nothing";
}

TEST_F(MallTest, CheckoutListsEachItemOnceInOrderOfItsFirstUnit) {
  TWyl_store& s = Open();
  // The pill is bought before and after the sword. Its units are merged into one pair of id and
  // quantity, 3 in all, which stands first because the first unit in the cart was a pill.
  Buy(s, 0, 1);
  Buy(s, 1, 1);
  Buy(s, 0, 2);
  s.Checkout();
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Bt(159) + "3" + W(kMallPill) + W(3) + W(kMallSword) + W(1));
  EXPECT_FALSE(s.Visible) << "checkout closes the mall";
  // Reopened after a checkout the cart is empty, so a second checkout has nothing to list.
  s.OpenStore();
  Drain();
  s.Checkout();
  EXPECT_TRUE(Drain().empty()) << "an empty cart sends nothing";
}

TEST_F(MallTest, TheCouponIsOfferedAndCancelStillBuys) {
  Give(kCoupon, 1, 0);
  TWyl_store& s = Open();
  Buy(s, 1, 2);
  s.Checkout();
  EXPECT_EQ(confirm.Question, "是否使用商城「八折」优待卷？");
  EXPECT_TRUE(Drain().empty()) << "nothing before the answer";
  ASSERT_TRUE(confirm.DataCallback);
  // The test plays the dialog's part here: it ends the modal state and then hands over the answer,
  // false for cancel.
  handler.SetModal(false, &confirm);
  confirm.DataCallback(confirm.Context, false, confirm.AnswerData);
  // The same payload as a checkout without a coupon: declining the discount does not cancel the
  // purchase.
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(159) + "3" + W(kMallSword) + W(2)}));
  EXPECT_EQ(role.CountItem(kCoupon), 1) << "the coupon is not used";
  EXPECT_TRUE(s.PendingPurchase.empty());
}

TEST_F(MallTest, TheCartScrollerPagesTheCartByRows) {
  TWyl_store& s = Open();
  TWyl_Scroll& bar = *s.CartScroller;
  EXPECT_EQ(bar.UpButton->Top, 417);
  EXPECT_EQ(bar.DownButton->Top, 556);
  EXPECT_EQ(bar.DownButton->Width, 20);
  // The thumb's Top moves between these two values: 440 at position 0 and 532 at MaxPosition. With
  // nothing to scroll it rests at 440.
  EXPECT_EQ(bar.Thumb->TrackStart, 440);
  EXPECT_EQ(bar.Thumb->TrackEnd, 532);
  EXPECT_EQ(bar.Thumb->Top, 440);
  // 22 units fill five rows; the last unit's row shows after an add.
  Buy(s, 0, 22);
  // Rows hold five units, so 22 units need five rows, and the highest row that can be scrolled to
  // is 4, counted from 0.
  EXPECT_EQ(bar.MaxPosition, 4);
  EXPECT_EQ(s.CartRow, 4);
  EXPECT_EQ(bar.Thumb->Top, 532);
  bar.UpButton->OnClick();
  EXPECT_EQ(s.CartRow, 3);
  bar.UpButton->OnClick();
  // From row 3 these clicks ask for one step more than there is; the row stops at 0.
  bar.UpButton->OnClick();
  bar.UpButton->OnClick();
  bar.UpButton->OnClick();
  EXPECT_EQ(s.CartRow, 0);
  EXPECT_EQ(bar.Thumb->Top, 440);
  // Moves the bar off its start first, so that the checks after ClearCart show a real reset.
  bar.DownButton->OnClick();
  s.ClearCart();
  EXPECT_EQ(bar.MaxPosition, 0);
  EXPECT_EQ(bar.Thumb->Top, 440);
}

TEST_F(MallTest, RemovingAUnitShiftsTheRestDown) {
  TWyl_store& s = Open();
  Buy(s, 1, 1);
  Buy(s, 0, 5);
  // Adding the sixth unit scrolled to row 1. Picture numbers count from 1 at the first row shown,
  // so without this line picture 1 would be a pill, not the sword.
  s.CartRow = 0;
  s.RemoveFromCart(1);
  EXPECT_EQ(s.CartCount, 5);
  // 20 + 5 x 10 = 70 points less the sword's 20; the weight goes from 10 to 5 in the same way.
  EXPECT_EQ(s.CartTotal, 50);
  EXPECT_EQ(s.CartWeight, 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.Cart[static_cast<size_t>(i)].ItemId, kMallPill);
  // After the shift the slot that held the last unit must be cleared, or a sixth item would remain
  // in the array.
  EXPECT_EQ(s.Cart[5].ItemId, 0);
  s.RemoveFromCart(20);
  EXPECT_EQ(s.CartCount, 5) << "a picture past the count removes nothing";
}

TEST_F(MallTest, PagesAreBuiltFromEachCatalogueAndNeverMissing) {
  MallCatalogue.clear();
  TWyl_store& s = *GetMallStore();
  s.OpenStore();
  // Record 0 belongs to the bulletin tab, so the count is one more than the number of brackets: 2
  // with the placeholder, 4 for the three brackets below.
  EXPECT_EQ(s.PageRecords.size(), 2u) << "an empty catalogue gives a placeholder bracket";
  EXPECT_EQ(s.PagesBuilt, 0);
  s.SelectBracket(1);
  EXPECT_EQ(s.Bracket, 0) << "without built pages only the bulletin tab";

  MallCatalogue = {TWyl_Bracket{"A", {}}, TWyl_Bracket{"B", {}}, TWyl_Bracket{"C", {TWyl_Series{"x", {}}}}};
  MallCatalogueArrived();
  EXPECT_EQ(s.PageRecords.size(), 4u) << "a new catalogue rebuilds the pages";
  EXPECT_EQ(s.PagesBuilt, 1);
  EXPECT_TRUE(s.Visible);
  s.SelectBracket(3);
  EXPECT_EQ(s.Bracket, 3);
  s.SelectBracket(4);
  EXPECT_EQ(s.Bracket, 3) << "a tab without a bracket changes nothing";
}

TEST_F(MallTest, SeriesAndItemPagesStayInRange) {
  // Six series fill two pages of five, and the first has 25 entries priced 1 to 25, so a price
  // label tells which entry it shows.
  TWyl_Bracket b{"B", {}};
  for (int i = 0; i < 6; ++i) {
    TWyl_Series series{"s" + std::to_string(i), {}};
    for (int k = 0; k < (i == 0 ? 25 : 1); ++k) series.Entries.push_back({kMallPill, static_cast<uint16_t>(k + 1)});
    b.Series.push_back(series);
  }
  MallCatalogue = {b};
  TWyl_store& s = Open();
  s.SelectBracket(1);
  EXPECT_EQ(s.PageRecords[1].LastSeriesPage, 1);
  EXPECT_EQ(s.LastItemPage(), 2) << "25 items in pages of ten";
  s.ChangeItemPage(2);
  s.ChangeItemPage(2);
  // Argument 2 pages forward and 1 back. Pages run from 0 to 2, so this third step has no effect.
  s.ChangeItemPage(2);
  EXPECT_EQ(s.ItemPage, 2);
  // The last page shows entries 20 to 24, which leaves the labels from the sixth on empty.
  EXPECT_EQ(s.PriceLabels[4].Text, "25");
  EXPECT_TRUE(s.PriceLabels[5].Text.empty());
  s.ChangeSeriesPage(2);
  s.ChangeSeriesPage(2);
  EXPECT_EQ(s.SeriesPage, 1);
  // Paging also selects the first series of the new page, index 5.
  EXPECT_EQ(s.Series, 5);
  s.ChangeSeriesPage(1);
  s.ChangeSeriesPage(1);
  EXPECT_EQ(s.SeriesPage, 0);
}

TEST_F(MallTest, BeforeTheCatalogueTheMallButtonOnlyAsksForIt) {
  role.SyncInfo.MallCatalogueReceived = false;
  OpenMallFromButton();
  EXPECT_EQ(Drain(), (std::vector<std::string>{TRole_SyncInfo::BuildMallCatalogueRequest()}));
  // A press before the catalogue must not even create the store.
  EXPECT_EQ(MallStore, nullptr);
  role.SyncInfo.MallCatalogueReceived = true;
  OpenMallFromButton();
  ASSERT_NE(MallStore, nullptr);
  EXPECT_TRUE(MallStore->Visible);
  EXPECT_EQ(Drain(), (std::vector<std::string>{"1w"}));
  EXPECT_EQ(MallStore->PagesBuilt, 1) << "opened with a catalogue, the pages are built";
  role.SyncInfo.MallCatalogueReceived = false;
}

TEST(MallBulletinText, TheFileIsReadByItsTabFields) {
  const std::string text80(80, 'a');
  // This line has the right tab fields but comes before the marker, so it is skipped. The marker
  // itself may stand inside a longer line.
  const std::string file = "junk\tbefore\tthe marker\r\n"
                           "== 公告项目 ==\r\n"
                           "1\t第一则\t开服\r\n"
                           "\r\n"
                           "\t\t续行\r\n"
                           "2\t第二则\t" + text80 + "\n";
  const std::vector<TWyl_Bulletin> b = ParseMallBulletins(file);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].Title, "第一则");
  EXPECT_EQ(b[0].Lines, (std::vector<std::string>{"开服", "续行"})) << "an empty field 1 joins the previous bulletin";
  ASSERT_EQ(b[1].Lines.size(), 3u);
  // 80 bytes are cut into lines of 38, 38 and 4.
  EXPECT_EQ(b[1].Lines[0].size(), 38u);
  EXPECT_EQ(b[1].Lines[1].size(), 38u);
  EXPECT_EQ(b[1].Lines[2].size(), 4u);

  struct Case {
    const char* name;
    std::string text;
    size_t bulletins;
  };
  // A second marker drops the bulletins read so far, so only b is left. Continuation text with no
  // bulletin to join is lost.
  const Case cases[] = {
      {"no marker", "1\tt\tx\n", 0},
      {"a second marker restarts", "公告项目\n1\ta\tx\n公告项目\n1\tb\ty\n", 1},
      {"text before any bulletin", "公告项目\n\t\tlost\n1\tt\t\n", 1},
      {"a title past 60 bytes", "公告项目\n1\t" + std::string(70, 'x') + "\t\n", 1},
  };
  for (const Case& c : cases) {
    const std::vector<TWyl_Bulletin> r = ParseMallBulletins(c.text);
    EXPECT_EQ(r.size(), c.bulletins) << c.name;
    for (const TWyl_Bulletin& x : r) EXPECT_LE(x.Title.size(), 60u) << c.name;
  }
  EXPECT_TRUE(ParseMallBulletins("公告项目\n\t\tlost\n1\tt\t\n")[0].Lines.empty());
  // A double-byte character is never split at the 38-byte cut.
  const std::vector<TWyl_Bulletin> w = ParseMallBulletins("公告项目\n1\tt\ta" + std::string("开服开服开服开服开服开服开服开服开服开服") + "\n");
  ASSERT_FALSE(w.empty());
  // The one-byte letter in front puts byte 38 inside a character, so the line ends at 37 instead.
  EXPECT_EQ(w[0].Lines[0].size(), 37u);
}

TEST_F(MallTest, TheBulletinFileFillsTheFirstTab) {
  // The process id keeps test runs at the same time out of each other's directory.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("mall_bulletin_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "dat");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // store reads it. Both lines carry number 1 and still make two bulletins.
  std::ofstream(dir / "dat" / "WylBulletin.dat") << "公告项目\n1\t开服\t欢迎\n1\t活动\t双倍\n";
  const std::string saved = DataDir;
  DataDir = dir.string();
  TWyl_store& s = Open();
  // The file is read while the store opens; after that neither the path nor the directory is
  // needed.
  DataDir = saved;
  std::filesystem::remove_all(dir);
  ASSERT_EQ(MallBulletins.size(), 2u);
  EXPECT_EQ(s.Bracket, 0);
  EXPECT_EQ(s.BulletinBars[1]->Text, "活动");
  EXPECT_TRUE(s.BulletinBars[2]->Text.empty());
}

TEST_F(MallTest, ActivatedTimedItemsAreRefused) {
  struct Case {
    uint16_t id, key;
    uint8_t extra;
    bool refused;
  };
  // Taken as key x 256 + extra, the first two rows are 1000 and 999, the same edge at which the
  // rows 26098 and 26099 part on the key alone. The last row has 0 and passes, so not every item
  // is judged by this number.
  const Case cases[] = {{11178, 3, 232, false}, {11178, 3, 231, true}, {24086, 7, 232, false},
                        {26098, 1000, 0, false}, {26099, 999, 0, true}, {11001, 0, 0, false}};
  for (const Case& c : cases) {
    log.Notices.clear();
    EXPECT_EQ(RefuseActivatedItem(c.id, c.key, c.extra), c.refused) << c.id << " " << c.extra;
    // The notice must come exactly with a refusal; the log is cleared in each round so that an
    // earlier one does not count.
    EXPECT_EQ(Noticed("该物品已启用，无法执行此动作"), c.refused) << c.id;
  }
}

TEST_F(MallTest, ThePointsLineNamesTheHighestRankCarried) {
  std::string name;
  uint16_t colour = 0;
  EXPECT_FALSE(MallRank(name, colour));
  const uint16_t ranks[] = {62961, 62963, 62965};
  for (size_t i = 0; i < 3; ++i) {
    ItemTable[201 + i] = ItemRecord{};
    ItemTable[201 + i].SetId(ranks[i]);
    ItemTable[201 + i].SetKind(40);  // a page-5 kind
    ItemIdIndex[ranks[i]] = static_cast<uint16_t>(201 + i);
  }
  // 62965 is carried with extra byte 0: it names no rank.
  role.Pages[4].Entries[0] = InventoryEntry{62965, 0, 0, 1, 0, 0};
  role.Pages[4].Entries[1] = InventoryEntry{62961, 0, 1, 1, 0, 0};
  role.Pages[4].Entries[2] = InventoryEntry{62963, 0, 2, 1, 0, 0};
  // The entries are written straight into the page, so its length has to be set by hand.
  role.Pages[4].Length = 3;
  EXPECT_TRUE(MallRank(name, colour));
  EXPECT_EQ(name, "翡翠");
  EXPECT_EQ(colour, 0x07E0);
  role.Pages[4] = InventoryPage{};
  // The fixture's destructor restores only the coupon's slot, so these records and index entries
  // are cleared here.
  for (size_t i = 0; i < 3; ++i) {
    ItemTable[201 + i] = ItemRecord{};
    ItemIdIndex[ranks[i]] = 0;
  }
}

TEST_F(MallTest, TheArrivedCatalogueOpensTheMallAndIsNotAskedForAgain) {
  // After the reset, the flag checked at the end can only have been set by opening the mall
  // through the service.
  role.SyncInfo.Reset();
  ASSERT_TRUE(OpenCommandBarService("TWyl_store"));
  ASSERT_NE(MallStore, nullptr);
  EXPECT_TRUE(MallStore->Visible);
  EXPECT_FALSE(MallStore->PageRecords.empty());
  EXPECT_TRUE(role.SyncInfo.MallCatalogueReceived);
}

}  // namespace
