// Feature messages of the game stage, case by case from what each message
// must do: organisations (recommendations, expulsion, recall votes, deposed
// leaders, join answers, headquarters holders and the windows a second
// message must not refill); the NPC shop's goods, buy and sell results and
// price marks; cut mail records; the fixed result notices; gathering work;
// attribute pills and partner notices; player-made faction notices.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/arts/qel_highlevelskill.h"
#include "features/housing/mail/tev_mail.h"
#include "features/housing/tev_work.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/orgs/org_windows.h"
#include "platform/errors.h"
#include "res/item_table.h"
#include "service_message_fixture.h"
#include "ui/gk_cursor.h"
#include "windows/tev_store.h"
#include "windows/gk_controlform.h"
#include "windows/tev_store_form.h"
#include "windows/vrn_transmigration.h"
#include "world_message_fixture.h"

namespace {

// ---- organisations ----------------------------------------------------------------

class OrgFeatureCases : public WorldMessageTest {
 protected:
  // Organisation 12 starts with players 5 and 6 carrying its id, but no member slot is filled
  // here. A case that looks at slots or ranks has to write org->Members itself, and a case that
  // needs the own character as a player adds 77 as "hero".
  OrgFeatureCases() {
    OrgTable->AddOrg(12);
    org = OrgTable->Find(12);
    org->SetName("iron");
    AddPlayer(5, "five").OrgId = 12;
    AddPlayer(6, "six").OrgId = 12;
  }
  // The windows are globals that outlive the fixture. An open one drops the next message of its
  // kind, so a window left over from one test would make the first message of a later test do
  // nothing.
  ~OrgFeatureCases() override {
    AskJoinOrgWindow.reset();
    OrgRankWindow.reset();
    OrgRuleWindow.reset();
    OrgOnlineWindow.reset();
  }
  // Four bytes, low byte first; the cast keeps the bit pattern of a negative number.
  static std::string I(int32_t v) { return Le32(static_cast<uint32_t>(v)); }
  // The length byte counts bytes, not characters, and a single byte can announce at most 255 of
  // them.
  static std::string Text(const std::string& s) { return Byte(static_cast<int>(s.size())) + s; }
  size_t NoticeCount() const { return log.Notices.size(); }
  // Points into OrgTable, so a test can fill slots through it before a message and read the
  // handler's changes through it afterwards.
  Tgk_Organization* org = nullptr;
};

// Message 78 carries the recommender and then the recommended. With the own id 77 first the right
// is spent and the value stays 3; with 77 second the value goes from 3 to 4 and the notice shows
// the new value; with 77 in neither place nothing changes.
TEST_F(OrgFeatureCases, RecommendationTellsTheRecommenderOrRaisesTheRecommendedValue) {
  struct Case {
    const char* what;
    int32_t recommender, recommended;
    // Expected OwnRole->RecommendValue and OwnRole->Attr251 once the message is handled.
    uint8_t valueAfter, rightAfter;
    std::string notice;  // empty: none
  };
  const Case cases[] = {
      {"own recommendation spends the right", 77, 5, 3, 0, "推举成功"},
      {"own character recommended", 5, 77, 4, 1, "有人推举你，目前举荐值是4"},
      {"two others", 5, 6, 3, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set again for each row, because the first row leaves Attr251 at 0 and the second leaves the
    // value at 4.
    OwnRole->RecommendValue = 3;
    OwnRole->Attr251 = 1;
    // Without this the last row, which expects no notice, would still find the text of the row
    // before it.
    log.Notices.clear();
    Send(78, I(c.recommender) + I(c.recommended));
    EXPECT_EQ(OwnRole->RecommendValue, c.valueAfter);
    EXPECT_EQ(OwnRole->Attr251, c.rightAfter);
    EXPECT_EQ(LastNotice(), c.notice);
  }
}

// Organisation 31 is not set up here, so the message itself has to enter it in OrgTable, with the
// founder in slot 1 at rank 1. The own recommendation value of 9 is used up and ends at 0.
TEST_F(OrgFeatureCases, OwnFoundingTakesTheNewIdAndSpendsTheRecommendations) {
  OwnRole->RecommendValue = 9;
  AddPlayer(77, "hero");
  // The name follows the id without a length byte. The 25 bytes sent are more than the 20 that are
  // kept, which makes the cut visible.
  Send(79, I(77) + W(31) + std::string(25, 'n'));
  EXPECT_EQ(OwnRole->GetOrganisationId(), 31);
  EXPECT_EQ(OwnRole->RecommendValue, 0);
  ASSERT_NE(OrgTable->Find(31), nullptr);
  EXPECT_EQ(OrgTable->Find(31)->Members[1].Id, 77);
  EXPECT_EQ(OrgTable->Find(31)->Members[1].Rank, 1);
  EXPECT_EQ(OrgTable->NameOf(31), std::string(20, 'n')) << "the name is cut to 20 characters";
}

// Message 86 clears the expelled player's organisation whoever expels, while the notice depends on
// the expelling player belonging to the own organisation. The member slots are left alone, unlike
// in message 87, which empties the leaver's slot.
TEST_F(OrgFeatureCases, ExpulsionNoticeOnlyWithinTheOwnOrganisationAndSlotsStay) {
  OwnRole->SetOrganisationId(12);
  AddPlayer(77, "hero").OrgId = 12;
  AddPlayer(8, "eight").OrgId = 40;
  org->Members[3] = {6, 3};
  struct Case {
    const char* what;
    int32_t expelling, expelled;
    std::string notice;  // empty: none
  };
  // In the last row nobody with id 9 has been added as a player, so the name in the notice comes
  // from stage.OrgTargetName, "far".
  const Case cases[] = {
      {"a member of the own organisation expels", 5, 6, "five将six逐出组织"},
      {"an outsider expels", 8, 6, ""},
      {"the own character expels a stranger", 77, 9, "hero将far逐出组织"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first row leaves player 6 with no organisation. Without this reset the second row could
    // not show that an expulsion without a notice clears the id too.
    Player(6)->OrgId = 12;
    stage.OrgTargetName = "far";
    log.Notices.clear();
    Send(86, I(c.expelling) + I(c.expelled));
    EXPECT_EQ(LastNotice(), c.notice);
    if (c.expelled == 6) {
      EXPECT_EQ(Player(6)->OrgId, 0);
    }
    EXPECT_EQ(org->Members[3].Id, 6) << "the slots are not changed";
  }
  // The own membership is held twice, in OwnRole and in the player entry of 77, and both have to
  // be cleared or the two would disagree.
  Send(86, I(5) + I(77));
  EXPECT_EQ(OwnRole->GetOrganisationId(), 0);
  EXPECT_EQ(Player(77)->OrgId, 0);
}

// Both the id and the rank of the slot must go to 0, next to the own organisation id; a rank left
// behind would belong to nobody.
TEST_F(OrgFeatureCases, LeavingOfTheOwnCharacterClearsTheOwnOrganisation) {
  OwnRole->SetOrganisationId(12);
  AddPlayer(77, "hero").OrgId = 12;
  org->Members[2] = {77, 3};
  Send(87, I(77));
  EXPECT_EQ(org->Members[2].Id, 0);
  EXPECT_EQ(org->Members[2].Rank, 0);
  EXPECT_EQ(OwnRole->GetOrganisationId(), 0);
  EXPECT_EQ(LastNotice(), "hero已经脱离组织");
}

// Message 85 holds the invited player, the answer byte (1 accepts) and the organisation. The id is
// stored even for organisation 40, which this test does not add to OrgTable; the notice appears
// when the organisation is the own one.
TEST_F(OrgFeatureCases, JoinAcceptedSetsTheOrganisationAndNoticesOnlyForTheOwnOne) {
  OwnRole->SetOrganisationId(12);
  AddPlayer(77, "hero");
  struct Case {
    const char* what;
    int32_t invited;
    uint16_t orgId;
    std::string notice;
  };
  const Case cases[] = {
      {"another joins the own organisation", 6, 12, "six同意加入组织"},
      {"another joins a foreign organisation", 5, 40, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Notices.clear();
    // Starting from 0 proves that the id checked below was written by this message.
    Player(c.invited)->OrgId = 0;
    Send(85, I(c.invited) + Byte(1) + W(c.orgId));
    EXPECT_EQ(Player(c.invited)->OrgId, c.orgId);
    EXPECT_EQ(LastNotice(), c.notice);
  }
  // The own character has no organisation when the message arrives, yet the notice is expected. A
  // handler that compared the organisation with the old own id of 0 would stay silent here.
  OwnRole->SetOrganisationId(0);
  log.Notices.clear();
  Send(85, I(77) + Byte(1) + W(12));
  EXPECT_EQ(OwnRole->GetOrganisationId(), 12);
  EXPECT_EQ(Player(77)->OrgId, 12);
  EXPECT_EQ(LastNotice(), "hero同意加入组织");
}

// The payload of codes 1 and 2 names no player, so "hero" has to come from the own character.
TEST_F(OrgFeatureCases, RecallVotesNameTheOwnCharacter) {
  Send(90, Byte(1));
  EXPECT_EQ(LastNotice(), "hero投下罢免票");
  Send(90, Byte(2));
  EXPECT_EQ(LastNotice(), "hero撤销罢免");
  // The initial attribute values only while the role-creation window is open.
  const auto before = stage.InitialAttributes;
  const size_t notices = NoticeCount();
  Send(90, Byte(3) + std::string(7, '\x09'));
  EXPECT_EQ(stage.InitialAttributes, before);
  EXPECT_EQ(NoticeCount(), notices);
}

// Slot 1 is the leader's. The successor moves there from slot 4 with rank 1, and slot 4 is emptied
// so that the same player does not stand in two slots.
TEST_F(OrgFeatureCases, DeposedLeaderGivesSlotOneToTheSuccessor) {
  org->Members[1] = {5, 1};
  org->Members[4] = {6, 3};
  Send(91, I(5) + I(6) + W(12));
  EXPECT_EQ(org->Members[1].Id, 6);
  EXPECT_EQ(org->Members[1].Rank, 1);
  EXPECT_EQ(org->Members[4].Id, 0);
  EXPECT_EQ(LastNotice(), "five的帮主位置被罢免，由six来继任");
  // A successor outside the roster: the slots change, no notice.
  log.Notices.clear();
  // Slot 1 holds 6 after the first message, so 6 is now the one deposed. Player 9 stands in no
  // slot and still takes slot 1.
  Send(91, I(6) + I(9) + W(12));
  EXPECT_EQ(org->Members[1].Id, 9);
  EXPECT_EQ(LastNotice(), "");
  // An unknown organisation ends the handling.
  EXPECT_THROW(stage.HandleLeaderDeposed(I(5) + I(6) + W(99)), RangeError);
}

// After the two leading bytes the words fill the entries from 1 upwards: 10 goes to entry 1 and 11
// to entry 2. Entry 3 is preset to 55 to show that entries beyond the given ones are not wiped.
TEST_F(OrgFeatureCases, HeadquartersHoldersSetOnlyTheEntriesGiven) {
  OrgTable->HqOwnerIds = {};
  OrgTable->HqOwnerIds[3] = 55;
  Send(157, Byte(6) + Byte(2) + W(10) + W(11));
  EXPECT_EQ(OrgTable->HqOwnerIds[1], 10);
  EXPECT_EQ(OrgTable->HqOwnerIds[2], 11);
  EXPECT_EQ(OrgTable->HqOwnerIds[3], 55);
}

// Messages 88, 92 and 89 each fill their window when none is open. The second message of each pair
// differs in every value checked, so a refill or an appended record would show.
TEST_F(OrgFeatureCases, OpenOrganisationWindowsDropASecondMessage) {
  // Rank view: three values, then rank records.
  const std::string rankView = W(7) + Le32(0) + Le32(1) + W(9) + Text("boss") + Byte(1) + Text("t1");
  Send(88, rankView);
  ASSERT_TRUE(OrgRankWindow);
  EXPECT_EQ(OrgRankWindow->A, 7);
  // The eight bytes are read as one number, low half first: a low half of 0 and a high half of 1
  // give 1 << 32.
  EXPECT_EQ(OrgRankWindow->B, int64_t{1} << 32);
  EXPECT_EQ(OrgRankWindow->C, 9);
  ASSERT_EQ(OrgRankWindow->Entries.size(), 1u);
  EXPECT_EQ(OrgRankWindow->Entries[0].Title, "t1");
  // Two whole records here, "a" with byte 2 and "b", then "c" with byte 3 and "d". Had they been
  // taken, the entry count would no longer be 1.
  Send(88, W(8) + Le32(0) + Le32(0) + W(8) + Text("a") + Byte(2) + Text("b") + Text("c") + Byte(3) + Text("d"));
  EXPECT_EQ(OrgRankWindow->A, 7);
  EXPECT_EQ(OrgRankWindow->Entries.size(), 1u);

  Send(92, Text("ann") + Byte(2) + Text("x"));
  ASSERT_TRUE(OrgOnlineWindow);
  // Each record is a name, a byte and a second text; Names keeps the name alone.
  EXPECT_EQ(OrgOnlineWindow->Names, std::vector<std::string>{"ann"});
  Send(92, Text("bob") + Byte(2) + Text("y"));
  EXPECT_EQ(OrgOnlineWindow->Names, std::vector<std::string>{"ann"});

  Send(89, Byte(2) + Text("keep"));
  ASSERT_TRUE(OrgRuleWindow);
  // The byte before the text is the rule's number: it picks the index into Lines and is also
  // printed in front of the text.
  EXPECT_EQ(OrgRuleWindow->Lines[2][0], "2.keep");
  Send(89, Byte(2) + Text("gone"));
  EXPECT_EQ(OrgRuleWindow->Lines[2][0], "2.keep");
}

// The number and its dot count towards the first line: with "1." in front, 60 letters make 62
// bytes, split into 49 and 13. Leader becomes true because the own id 77 stands in slot 1 of the
// own organisation.
TEST_F(OrgFeatureCases, RulesBreakIntoTwoLinesOfFiftyBytesAndTheLeaderMayEdit) {
  OwnRole->SetOrganisationId(12);
  org->Members[1] = {77, 1};
  // Line 1 ends at the first character boundary at or after byte 49.
  const std::string plain(60, 'a');                      // "1." + 47 bytes make the first line
  // A plain cut at 50 bytes would leave one byte of the first wide character on line one and the
  // rest on line two, making both unreadable.
  const std::string wide = std::string(47, 'b') + "中文";  // "3." + 47 = 49: the wide character moves on
  Send(89, Byte(1) + Text(plain) + Byte(3) + Text(wide));
  ASSERT_TRUE(OrgRuleWindow);
  EXPECT_EQ(OrgRuleWindow->Lines[1][0], "1." + std::string(47, 'a'));
  EXPECT_EQ(OrgRuleWindow->Lines[1][1], std::string(13, 'a'));
  EXPECT_EQ(OrgRuleWindow->Lines[3][0], "3." + std::string(47, 'b'));
  EXPECT_EQ(OrgRuleWindow->Lines[3][1], "中文");
  EXPECT_TRUE(OrgRuleWindow->Leader);
}

// ---- NPC shops --------------------------------------------------------------------

class ShopFeatureCases : public ServiceMessageTest {
 protected:
  // The sell-price test relies on kSword lying on another inventory page than kPill.
  static constexpr uint16_t kPill = 40001;
  static constexpr uint16_t kBread = 40002;
  static constexpr uint16_t kSword = 11001;
  // The full values are set so that a bought entry can be told by its Extra byte: a pill has to
  // arrive with 9, a value the buy message does not carry.
  ShopFeatureCases() {
    shop = TTev_Store::Create();
    Record(kPill).SetFullValue(9);
    Record(kBread).SetFullValue(4);
  }
  // The window's rows are worked out from the model's goods, so the window is closed before the
  // model is freed.
  ~ShopFeatureCases() override {
    CloseShopWindow();
    FreeShopModel();
  }
  // One goods record is eight bytes: id, second key and price. Tests that cut a list depend on
  // this size.
  static std::string Goods(uint16_t id, uint16_t key, int32_t price) {
    return W(id) + W(key) + I(static_cast<uint32_t>(price));
  }
  // Nine bytes: a status, the entry's two keys, and the money the buyer has afterwards, not the
  // price paid.
  static std::string Bought(int status, uint16_t id, uint16_t key, uint32_t money) {
    return Bt(status) + W(id) + W(key) + I(money);
  }
  // Like a buy record, with the entry's Extra byte before the money, since id, second key and
  // Extra together pick out the entry to remove.
  static std::string Sold(int status, uint16_t id, uint16_t key, uint8_t extra, uint32_t money) {
    return Bt(status) + W(id) + W(key) + Bt(extra) + I(money);
  }
  // Draining removes the messages, so a second call reports just what was sent in between. The
  // cast keeps types above 127 from turning negative, and -1 marks an empty message.
  std::vector<int> SentTypes() {
    std::vector<int> types;
    for (const std::string& m : Drain()) types.push_back(m.empty() ? -1 : static_cast<uint8_t>(m[0]));
    return types;
  }
  TTev_Store* shop = nullptr;
};

// A status other than 0 refuses the whole list, even though a valid record follows it. With status
// 0 the payload is read in steps of eight bytes until less than a whole record is left.
TEST_F(ShopFeatureCases, GoodsListStatusesRefuseAndRecordsAppend) {
  Send(9, Bt(1) + Goods(kPill, 1, 10));
  EXPECT_EQ(LastNotice(), "物价更改中,无法交易");
  Send(9, Bt(2) + Goods(kPill, 1, 10));
  EXPECT_EQ(LastNotice(), "善恶度不符,无法交易");
  EXPECT_EQ(shop->GoodsCount, 0);
  // Status and seven bytes: no whole record.
  Send(9, Bt(0) + Goods(kPill, 1, 10).substr(0, 7));
  EXPECT_EQ(shop->GoodsCount, 0);
  // A zero price takes no place; a cut-off tail is not read.
  Send(9, Bt(0) + Goods(kPill, 1, 10) + Goods(kBread, 2, 0) + Goods(kSword, 3, 30) + "abc");
  // Three records were sent, but the bread has price 0 and leaves no gap, so the sword moves up to
  // index 1.
  ASSERT_EQ(shop->GoodsCount, 2);
  EXPECT_EQ(shop->Goods[0].ItemId, kPill);
  EXPECT_EQ(shop->Goods[0].Price, 10);
  EXPECT_EQ(shop->Goods[0].Extra, 0);
  EXPECT_EQ(shop->Goods[1].ItemId, kSword);
  EXPECT_EQ(shop->Goods[1].SecondKey, 3);
  EXPECT_EQ(shop->Goods[1].Price, 30);
}

// A second list is added behind the first instead of replacing it, so with the table full the
// bread has no place to go. The last place must still hold a pill, which shows that nothing was
// overwritten.
TEST_F(ShopFeatureCases, GoodsPastTwoHundredAreNotStored) {
  std::string many = Bt(0);
  for (int i = 0; i < TTev_Store::kMaxGoods; ++i) many += Goods(kPill, static_cast<uint16_t>(i), 10);
  Send(9, many);
  ASSERT_EQ(shop->GoodsCount, TTev_Store::kMaxGoods);
  Send(9, Bt(0) + Goods(kBread, 1, 5));
  EXPECT_EQ(shop->GoodsCount, TTev_Store::kMaxGoods);
  EXPECT_EQ(shop->Goods[TTev_Store::kMaxGoods - 1].ItemId, kPill);
}

// Each record has its own status. The refused bread (3) gives a notice and neither goods nor
// money, so the 900 it carries is ignored; the accepted pill then sets the money to 800. One
// follow-up message of type 43 is sent for the whole answer.
TEST_F(ShopFeatureCases, BuyResultRefusesPerRecordAddsTheRestAndAsksAgain) {
  role.Money = 1000;
  shop->BuyBasket[0] = 1;
  shop->BuyCount = 1;
  // Empties the queue so that SentTypes below reports the answer to this message alone.
  Drain();
  Send(10, Bought(3, kBread, 1, 900) + Bought(0, kPill, 2, 800));
  EXPECT_TRUE(Noticed("钱不够"));
  EXPECT_EQ(Count(kBread), 0);
  ASSERT_EQ(Count(kPill), 1);
  EXPECT_EQ(role.Money, 800u);
  // ItemPage counts pages from 1, the Pages array from 0.
  const InventoryPage& p = role.Pages[ItemPage(kPill) - 1];
  const auto it = std::find_if(p.Entries, p.Entries + p.Length, [](const InventoryEntry& e) { return e.ItemId == kPill; });
  ASSERT_NE(it, p.Entries + p.Length);
  EXPECT_EQ(it->SecondKey, 2);
  EXPECT_EQ(it->Extra, 9) << "the item's initial extra byte";
  EXPECT_EQ(it->State, 0);
  EXPECT_EQ(shop->BuyBasket[0], 0) << "the buy basket is emptied";
  EXPECT_EQ(SentTypes(), std::vector<int>{43});
  // Status 2: the price-change notice, nothing added, money kept.
  Send(10, Bought(2, kBread, 1, 5));
  EXPECT_EQ(LastNotice(), "物价更改中,无法交易");
  EXPECT_EQ(Count(kBread), 0);
  EXPECT_EQ(role.Money, 800u);
}

// An entry is removed when it matches by id, second key and Extra and is marked as offered. The
// pill is given with state 16, the mark for sale, and the bread with 0, so a successful result for
// the bread removes nothing and leaves the money at 100.
TEST_F(ShopFeatureCases, SellResultRemovesOfferedEntriesThenSendsTheBuyBasket) {
  role.Money = 100;
  Give(kPill, 1, 50, 16);
  Give(kBread, 1, 50, 0);
  Drain();
  struct Case {
    const char* what;
    std::string payload;
    uint32_t money;
    int32_t pills, breads;
    // Message types in the order sent: 10 carries the buy basket and comes in every row, while 43
    // precedes it when the price has changed.
    std::vector<int> sent;
    std::string notice;
  };
  // The rows share one inventory and are not independent. The row that really sells the pill has
  // to stay last, because the rows before it expect the pill to be there and the money to be 100.
  const Case cases[] = {
      {"an entry not offered for sale stays", Sold(0, kBread, 1, 50, 300), 100, 1, 1, {10}, ""},
      {"short of goods", Sold(3, kPill, 1, 50, 300), 100, 1, 1, {10}, "东西不足,无法交易"},
      {"price changed: the follow-up first", Sold(2, kPill, 1, 50, 300), 100, 1, 1, {43, 10}, "物价更改中,无法交易"},
      {"the offered entry is sold", Sold(0, kPill, 1, 50, 250), 250, 0, 1, {10}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Notices.clear();
    // Each message empties the sell basket, so it is filled again for every row; otherwise the
    // check that it was emptied would prove nothing after the first.
    shop->Ready = 1;
    shop->SellBasket[0] = 1;
    shop->SellCount = 1;
    Send(52, c.payload);
    EXPECT_EQ(role.Money, c.money);
    EXPECT_EQ(Count(kPill), c.pills);
    EXPECT_EQ(Count(kBread), c.breads);
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(shop->SellBasket[0], 0) << "the sell basket is emptied";
    EXPECT_EQ(SentTypes(), c.sent);
  }
}

// Message 27 first takes the 0x80 mark off every page and then marks each entry that matches a
// record, writing the price into Value. One record can mark several entries: a and b are alike and
// both get 300.
TEST_F(ShopFeatureCases, SellPricesMarkMatchingEntriesAndOpenTheShop) {
  const int32_t a = Give(kPill, 1, 50);
  const int32_t b = Give(kPill, 1, 50);
  const int32_t other = Give(kPill, 2, 50);
  const int32_t sword = Give(kSword, 1, 50, 0x80);
  Entry(ItemPage(kSword), sword).Value = 77;
  shop->Refreshed = 0;
  Drain();
  Send(27, W(kPill) + W(1) + Bt(50) + I(300));
  const int page = ItemPage(kPill);
  for (int32_t i : {a, b}) {
    EXPECT_EQ(Entry(page, i).State & 0x80, 0x80) << i;
    EXPECT_EQ(Entry(page, i).Value, 300) << i;
  }
  EXPECT_EQ(Entry(page, other).State & 0x80, 0) << "another second key";
  EXPECT_EQ(Entry(ItemPage(kSword), sword).State & 0x80, 0) << "old marks on other pages are cleared";
  ASSERT_NE(ShopWindow, nullptr);
  EXPECT_EQ(shop->Refreshed, 1);
  const std::vector<int> sent = SentTypes();
  EXPECT_EQ(sent.size(), 1u) << "the state flag";
}

// An empty payload is a valid answer meaning that nothing can be sold: old marks still go and the
// shop still opens.
TEST_F(ShopFeatureCases, SellPricesWithoutRecordsStillOpenTheShop) {
  const int32_t a = Give(kPill, 1, 50, 0x80);
  Send(27, "");
  EXPECT_EQ(Entry(ItemPage(kPill), a).State & 0x80, 0);
  EXPECT_NE(ShopWindow, nullptr);
}

// The expected rows agree with the goods divided by five, rounded up, plus three: 3 goods give 1 +
// 3 = 4, 10 give 2 + 3 = 5, and 11 give 3 + 3 = 6. The pair 10 and 11 checks the step to a new
// row.
TEST_F(ShopFeatureCases, BuyResultRecomputesTheGoodsRowsOfAnOpenWindow) {
  Send(27, "");
  ASSERT_NE(ShopWindow, nullptr);
  struct Case {
    int goods;
    int32_t rows;
  };
  const Case cases[] = {{3, 4}, {7, 5}, {10, 5}, {11, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goods);
    // Goods lists are added to what is there, so without this the 7 goods of the second row would
    // follow the 3 of the first and make 10.
    shop->GoodsCount = 0;
    std::string list = Bt(0);
    for (int i = 0; i < c.goods; ++i) list += Goods(kPill, static_cast<uint16_t>(i), 10);
    Send(9, list);
    ASSERT_EQ(shop->GoodsCount, c.goods);
    Send(10, Bought(3, kPill, 1, 0));  // a refused purchase still ends the wait
    EXPECT_EQ(ShopWindow->GoodsRows, c.rows);
  }
}

// ---- mail -------------------------------------------------------------------------

class MailFeatureCases : public ServiceMessageTest {
 protected:
  ~MailFeatureCases() override { FreeMailObjects(); }
  // A title is a fixed field of 30 bytes with no length byte; short ones are filled with blanks
  // and longer ones are cut.
  static std::string Title(const std::string& t) {
    std::string s = t;
    s.resize(30, ' ');
    return s;
  }
  // Length byte, sender, read byte and title: for "friend" that is 1 + 6 + 1 + 30 = 38 bytes.
  static std::string ListRecord(const std::string& sender, uint8_t read, const std::string& title) {
    return Bt(static_cast<int>(sender.size())) + sender + Bt(read) + Title(title);
  }
};

// A list record cut by the payload's end still enters the holder with what
// could be read, and the list window still opens.
TEST_F(MailFeatureCases, ACutListRecordIsKeptAndTheListStillShows) {
  // Counted from the start of the second record: 4 bytes are the length and "fri", 7 end right
  // after "friend", and 12 reach four bytes into the title.
  const struct {
    const char* what;
    size_t keep;  // bytes of the second record
  } cases[] = {{"cut inside the sender name", 4}, {"cut before the read byte", 7}, {"cut inside the title", 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts without a holder or list window; those of the row before would otherwise
    // satisfy the checks even if this message had made neither.
    FreeMailObjects();
    handler.ApplyDeferred();
    bar.Bird->ClickState = 0;
    Send(62, ListRecord("ab", 1, "t") + ListRecord("friend", 0, "abc").substr(0, c.keep));
    ASSERT_NE(MailListHolder, nullptr);
    EXPECT_EQ(MailListHolder->Count, 2);
    EXPECT_NE(ListMailWindow, nullptr);
  }
}

// A mail record whose text is shorter than its length byte says ends the
// handling: no reading window opens.
TEST_F(MailFeatureCases, ACutMailRecordOpensNoReadingWindow) {
  // The byte 40 covers the title and the text together: 30 for the title leave 10 for the text, of
  // which "hello" supplies 5.
  const std::string cut[] = {
      Bt(1) + "a" + Bt(40) + Title("t") + "hello",  // text 5 of 10 bytes
      Bt(1) + "a" + Bt(40) + "Re",                   // title cut
  };
  for (const std::string& payload : cut) {
    FreeMailObjects();
    handler.ApplyDeferred();
    Send(70, payload);
    EXPECT_EQ(ReadMailWindow, nullptr) << Hex(payload);
  }
}

// ---- result notices ---------------------------------------------------------------

class ResultNoticeCases : public ServiceMessageTest {};

// Message 26 starts with a code byte, and for the codes in this table that byte alone decides the
// text. Codes whose notice depends on what follows are checked after the loop.
TEST_F(ResultNoticeCases, FixedNoticesByCode) {
  const struct {
    uint8_t code;
    const char* notice;
  } cases[] = {
      {7, "钱不够,无法发信"}, {9, "Server空间已满,寄件失败"}, {10, "已有驿站信件"},
      {23, "没有举荐值"}, {24, "创立组织失败"}, {25, "非帮主"}, {26, "非帮众"},
      {27, "组织位阶已满"}, {29, "不在线上"}, {31, "订立组规成功"}, {32, "订立组规失败"},
      {33, "本身的组织位阶不够高"}, {34, "组织人数满额"}, {35, "已经是其他组织的成员"},
      {36, "组织领导人不能对自己下脱离"}, {37, "已经撤销罢免权"}, {38, "7日内不能加入任何组织"},
      {40, "对方未开启参战开关"}, {42, "可以学习的特殊武功已经满了"}, {43, "无法学习"},
      {44, "此内功无特殊附属能力"}, {46, "对方无PK值"}, {47, "没有这个玩家"},
      {48, "条件不合无法修练内力"}, {49, "参战人数已满"}, {50, "导师人数满"}, {51, "推举导师失败"},
      {52, "设定成为导师"}, {53, "不再当导师"}, {54, "此人目前未担任导师"},
      {55, "组织名称已经有人用过"}, {56, "字花张数已达最大值"}, {57, "此时刻不可买字花"},
      {59, "此期字花尚未开奖"}, {60, "本字花摊尚在筹备中"}, {63, "掷骰中,没有办法删人"},
      {64, "没有这个组织"}, {65, "宣战的条件不足"}, {66, "求援的条件不足"},
      {67, "一日游戏时间只能宣战一次"}, {68, "组织钱不够"}, {69, "被宣战的组织或在战争中才能求援"},
      {70, "组织战中的宣战者不能求援"}, {71, "已经设定求援的对象"}, {72, "双方非同盟的组织"},
      {73, "组织帮主不在线上"}, {74, "战争中的组织不能向其他组织要求同盟"}, {75, "只能预约一场婚礼"},
      {76, "已婚者不能预约婚礼"}, {77, "没有预约任何婚礼或婚礼已经结束,所以就没有礼品"},
      {78, "要有二枚结婚戒指才能预约时间"}, {79, "进入结婚礼堂缴交礼金200元"},
      {5, "没有新信件"}, {11, "您送错地方了"}, {12, "无法领取"}, {15, "托镖失败,对方镖物满"},
      {16, "您没有任何物品"}, {17, "托镖失败,您的钱不够"}, {18, "托镖失败,没有这个玩家"},
      {19, "托镖失败,Server储存槽已满"}, {20, "您的身上已经有打工物品"}, {21, "您送错镖局了"},
      {22, "您的押金不够喔"}, {39, "空间或负重不足"}, {41, "等级或原料不够,无法合成"},
      {58, "字花已过期"},
  };
  for (const auto& c : cases) {
    log.Notices.clear();
    Send(26, Bt(c.code));
    EXPECT_EQ(LastNotice(), c.notice) << int(c.code);
  }
  // The texts of 100, 104 and 105 are shown as they come, an empty one too.
  for (uint8_t code : {100, 104, 105}) {
    log.Notices.clear();
    Send(26, Bt(code) + "自由");
    EXPECT_EQ(LastNotice(), "自由") << int(code);
  }
  // Nothing follows the code here, so the notice ends at its colon.
  Send(26, Bt(3));
  EXPECT_EQ(LastNotice(), "信件已成功寄给：");
}


// ---- gathering work ---------------------------------------------------------------

class GatheringCases : public ServiceMessageTest {
 protected:
  static constexpr uint16_t kHoe = 45001;
  // The handlers reach the cursor, the skill and the work state through globals, which are pointed
  // at this fixture's members. GatheringWork may already be set, so its old value is kept and put
  // back later.
  GatheringCases() {
    GameCursor = &cursor;
    AdvancedSkillState = &skill;
    savedWork = GatheringWork;
    GatheringWork = &work;
    stage.OwnId = kOwnId;
  }
  // Runs before the members are destroyed, so no global is left pointing at a dead object.
  ~GatheringCases() override {
    GatheringWork = savedWork;
    AdvancedSkillState = nullptr;
    GameCursor = nullptr;
  }
  // A copy of every level and experience value, so that one comparison shows whether a message
  // touched any skill.
  std::vector<std::pair<int, int32_t>> Skills() const {
    std::vector<std::pair<int, int32_t>> all;
    for (const CommonSkillEntry& e : role.CommonSkills) all.push_back({e.Level, e.Exp});
    return all;
  }
  Tgk_Cursor cursor;
  Tqel_HighLevelSkill skill;
  TTev_Work work;
  TTev_Work* savedWork = nullptr;
};

// The message reports success and carries skill 2, level 9 and 500, yet for these items neither
// the goods nor the skill values are taken. A failed step with another item, by contrast, does
// store its level.
TEST_F(GatheringCases, IgnoredResultItemsChangeNothing) {
  const auto before = Skills();
  for (uint16_t item : {11180, 11184, 12183, 13105, 14099, 15119, 18124}) {
    Send(100, W(item) + Bt(1) + Bt(2) + Bt(9) + I(500));
    EXPECT_EQ(Count(item), 0) << item;
  }
  EXPECT_EQ(Skills(), before);
  EXPECT_TRUE(log.Notices.empty());
}

// ShownKind picks the text, and kind 4 is split further by TargetKind: 4 means collecting seeds, 0
// means tilling. Kind 0 gets the general text. The skill is stored even though the step failed.
TEST_F(GatheringCases, FailedStepNoticeByWorkKind) {
  const struct {
    int32_t kind;
    uint16_t target;
    const char* notice;
  } cases[] = {
      {1, 0, "好硬的木头,手都长水泡了..."}, {2, 0, "鱼都不吃饵,等到快睡着..."},
      {3, 0, "好难挖,手都长水泡了..."},     {4, 4, "采集种子失败"},
      {4, 0, "耕种失败"},                    {0, 0, "工作失败"},
  };
  for (const auto& c : cases) {
    log.Notices.clear();
    work.ShownKind = c.kind;
    work.TargetKind = c.target;
    // Leaves the queue empty, so the check for seed collecting sees just what this message caused.
    Drain();
    Send(100, W(44201) + Bt(0) + Bt(2) + Bt(6) + I(77));
    EXPECT_EQ(LastNotice(), c.notice) << c.kind << " " << c.target;
    EXPECT_EQ(role.CommonSkills[2].Level, 6) << "the failed step stores the skill";
    if (c.target == 4) {
      EXPECT_TRUE(Drain().empty()) << "seed collecting does not restart";
    }
  }
}

// A record is a kind (1 trees, 2 fish), a zone and a four-byte amount. 65535 is accepted; 65536
// makes the handler return false and stop, while records before the bad one would already be
// applied.
TEST_F(GatheringCases, ZoneAmountsUpToTheLargestSixteenBitValue) {
  EXPECT_TRUE(Send(101, Bt(1) + Bt(4) + I(65535)));
  EXPECT_EQ(work.TreeOpen[4], 1);
  // Preset to 1 because the low sixteen bits of 65536 are 0: an amount cut to sixteen bits and
  // written as 0 would be noticed.
  work.TreeOpen[5] = 1;
  work.FishOpen[6] = 0;
  EXPECT_FALSE(Send(101, Bt(1) + Bt(5) + I(65536) + Bt(2) + Bt(6) + I(9)));
  EXPECT_EQ(work.TreeOpen[5], 1) << "the record past the limit is not applied";
  EXPECT_EQ(work.FishOpen[6], 0) << "nor anything after it";
}

// The fields are the player, the plot, the seed and the result, with 1 for sown and 2 for failed.
// The plot is filled for anyone's sowing, the notices are for the own character, and the four
// bytes after the result may be absent.
TEST_F(GatheringCases, SowingResults) {
  Send(102, I(kOwnId) + Bt(2) + W(40001) + Bt(1) + I(0));
  EXPECT_EQ(work.Plots[2].Seed, 40001);
  EXPECT_EQ(work.Plots[2].Owner, static_cast<uint32_t>(kOwnId));
  EXPECT_EQ(LastNotice(), "种下药");
  log.Notices.clear();
  Send(102, I(kFriendId) + Bt(3) + W(40001) + Bt(1));
  EXPECT_EQ(work.Plots[3].Seed, 40001);
  EXPECT_EQ(LastNotice(), "") << "another's sowing shows nothing";
  Send(102, I(kOwnId) + Bt(4) + W(40001) + Bt(2));
  EXPECT_EQ(LastNotice(), "播种失败!");
}

// The message names the tool by id, second key and its present Extra byte, then gives the new one.
// The first turns 50 into 5, so the second has to look for 5; a new value of 0 removes the tool.
TEST_F(GatheringCases, ToolWearChangesTheToolInUseOrBreaksIt) {
  const int page = ItemPage(kHoe);
  const int32_t e = Give(kHoe, 1, 50, 4);
  Send(105, W(kHoe) + W(1) + Bt(50) + Bt(5));
  EXPECT_EQ(Entry(page, e).Extra, 5);
  EXPECT_EQ(Entry(page, e).State, 0) << "the entry in use returns to free";
  EXPECT_EQ(Count(kHoe), 1);
  // The first message set the entry free, and the handler looks for the tool in use, so it is put
  // back into state 4.
  Entry(page, e).State = 4;
  Send(105, W(kHoe) + W(1) + Bt(5) + Bt(0));
  EXPECT_EQ(Count(kHoe), 0);
  EXPECT_EQ(LastNotice(), "锄头 坏掉了!");
}


// ---- role state -------------------------------------------------------------------

class RoleStateCases : public ServiceMessageTest {
 protected:
  ~RoleStateCases() override { CloseTransmigration(); }
  // No byte is zero, so the literal is not cut short when it becomes a string.
  static std::string Seven() { return "\x01\x02\x03\x04\x05\x06\x07"; }
};

// The opening codes are sent without closing the window in between, so each must leave its own
// mode even when a window is already there. Every result code listed closes the window, including
// 22 and 24 with result 1, which do so without a notice.
TEST_F(RoleStateCases, AttributePillWindowModesAndResults) {
  const struct {
    uint8_t sub, mode;
  } opens[] = {{11, 6}, {13, 7}, {9, 4}, {15, 8}, {19, 10}, {21, 11}};
  for (const auto& c : opens) {
    Send(176, Bt(c.sub) + Seven());
    ASSERT_NE(TransmigrationWindow, nullptr) << int(c.sub);
    EXPECT_EQ(TransmigrationWindow->Mode, c.mode) << int(c.sub);
  }
  // The same result number means different things under different sub-codes: 1 is too many eggs
  // for 6, too many uses for 10, and nothing to show for 22.
  const struct {
    uint8_t sub, result;
    const char* notice;  // "" none
  } results[] = {
      {6, 1, "吃红蛋的数量太多"}, {10, 1, "使用超过次数"}, {14, 1, "使用超过次数"},
      {18, 1, "使用超过次数"},    {20, 1, "使用超过次数"}, {22, 1, ""},
      {24, 1, ""},                {6, 3, "设定属性成功"},  {24, 2, "您所设定的属性值不符合规定"},
      {25, 1, "已使用过完美属性丹"}, {25, 3, "初始属性错误，不能使用"},
      {25, 4, "已佩戴用于属性的装备，无法使用此物品"},
  };
  for (const auto& c : results) {
    // The row before closed the window, so it is opened again; otherwise the check that it is gone
    // would pass without the result doing anything.
    Send(176, Bt(1) + Seven());
    log.Notices.clear();
    Send(176, Bt(c.sub) + Bt(c.result));
    EXPECT_EQ(LastNotice(), c.notice) << int(c.sub) << "/" << int(c.result);
    EXPECT_EQ(TransmigrationWindow, nullptr) << int(c.sub) << "/" << int(c.result);
  }
  // Sub-code 0 does nothing to an open window.
  Send(176, Bt(1) + Seven());
  Send(176, Bt(0) + Bt(1));
  EXPECT_NE(TransmigrationWindow, nullptr);
}

// Sub-codes that concern a particular partner carry an id, which is turned into a name through the
// character on the map; the others are the sub-code byte alone.
TEST_F(RoleStateCases, PartnerNoticesNameTheMapCharacter) {
  Man(kFriendId).SetName("friend");
  const struct {
    uint8_t sub;
    bool withId;
    const char* notice;
  } cases[] = {
      {2, true, "friend对你使用感情培养指令"}, {4, false, "使用感情培养指令成功"},
      {5, false, "合体对象不在线上"},           {6, false, "配合度不足"},
      {7, false, "您没有合体对象"},             {8, true, "friend已有其他合体对象"},
      {10, true, "指定friend成为合体对象失败"},
  };
  for (const auto& c : cases) {
    log.Notices.clear();
    Send(179, Bt(c.sub) + (c.withId ? I(kFriendId) : std::string()));
    EXPECT_EQ(LastNotice(), c.notice) << int(c.sub);
  }
}

TEST_F(RoleStateCases, GuardianSmokeEndsAndAddressNotice) {
  role.GuardianSmoke = 1;
  Send(153, Bt(2));
  EXPECT_EQ(role.GuardianSmoke, 0);
  EXPECT_EQ(LastNotice(), "守护者之烟失效了");
  // The text follows the number without a length byte and runs to the end of the payload.
  Send(141, I(12) + "10.0.0.1");
  EXPECT_EQ(LastNotice(), "12 IP: 10.0.0.1");
}


// ---- player-made factions ---------------------------------------------------------

class FactionNoticeCases : public WorldMessageTest {
 protected:
  // Faction 101 "blade" is founded by 5. The own membership is set in OwnRole alone: the player
  // entry of 77 gets no faction here, so the joining test can check that the message fills it.
  FactionNoticeCases() {
    AddPlayer(5, "lead").FactionId = 101;
    AddPlayer(6, "six");
    AddPlayer(77, "hero");
    FactionTable->FoundFaction(5, 101, "blade");
    OwnRole->SetFactionId(101);
  }
  static std::string Sub(int sub, const std::string& data = std::string()) { return Byte(sub) + data; }
  static std::string I(int32_t v) { return Le32(static_cast<uint32_t>(v)); }
};

// All rows are message 191, and the sub-code decides how the rest is read. Where a trailing byte
// tells success from failure, both outcomes have a row: 31 with 3 votes and 1 is a nomination,
// with 0 a failed one. In 26 the four bytes after a 2 are the sum still missing.
TEST_F(FactionNoticeCases, NoticesBySubCode) {
  const struct {
    int sub;
    std::string data;
    const char* notice;
  } cases[] = {
      {2, W(3), "系统已经处罚3人"},
      {12, I(5) + "boss", "lead改掉你的门派封号为boss"},
      {13, I(5), "lead特赦你的门派处罚"},
      {14, I(500) + W(3), "门派尚余金钱：500，成功寄发3封"},
      {18, Byte(1), "设定门派特色值成功"},
      {18, Byte(0), "设定门派特色值失败"},
      {19, W(4) + Byte(1), "投票成功，目前掌门的罢免票数：4"},
      {19, W(4) + Byte(2), "已经投过"},
      {25, I(900), "门派尚余金钱：900"},
      {26, Byte(1), "扣缴门派费成功"},
      {26, Byte(2) + I(50), "目前门派经费不足扣缴，请尽快汇款50钱补足"},
      {28, Byte(2) + "six", "six已经收到2封警告函"},
      {29, I(6) + "six", "six已经被门派师辈们公投开除"},
      {30, "six", "刚刚警告six失败，因为一天内不能同时发二封警告函给同一人"},
      {31, I(6) + Byte(3) + Byte(1), "推举six当掌门，其得票数：3"},
      {31, I(6) + Byte(3) + Byte(0), "推举失败"},
      {32, I(6) + Byte(4), "six推举你当掌门，目前得票数：4"},
      {33, Byte(5), "目前推举票数：5"},
      {35, I(6) + W(101), "six正式加入blade门派"},
      {37, Byte(0), "掌门已经取消对你的警告"},
      {40, I(6) + W(7), "six目前累积票数：7"},
      {41, I(6) + Byte(0) + W(8), "six同意你创派，目前累积票数：8"},
      {44, I(6) + Byte(1), "投同意开除票成功"},
      {44, I(6) + Byte(0), "投同意开除票失败"},
      {47, I(6) + I(1000), "six捐给门派1000钱两"},
  };
  for (const auto& c : cases) {
    // Just the notices are reset between rows; what a row changes in players or factions stays for
    // the rows after it, which matters when rows are added or moved.
    log.Notices.clear();
    Send(191, Sub(c.sub, c.data));
    EXPECT_EQ(LastNotice(), c.notice) << c.sub << " " << Hex(c.data);
  }
}

// The three steps build on one another: mastership goes from 5 to 6 by sub-code 4, back to 5 by
// 34, and to nobody by 21. Sub-code 4 names the old and the new master, 34 just the new one.
TEST_F(FactionNoticeCases, MasterChangesAndDeposition) {
  Send(191, Sub(4, I(5) + I(6) + W(101)));
  EXPECT_EQ(FactionTable->GetMaster(101), 6);
  EXPECT_EQ(LastNotice(), "lead将掌门位置让给six");
  Send(191, Sub(34, I(5) + W(101)));
  EXPECT_EQ(FactionTable->GetMaster(101), 5);
  EXPECT_EQ(LastNotice(), "恭贺lead接掌blade门派");
  // Reason 1: the master goes, the faction and the own membership stay.
  Send(191, Sub(21, W(101) + Byte(1)));
  EXPECT_EQ(LastNotice(), "掌门人被罢免成功");
  // A master of 0 means the post is vacant; the faction itself must still be found.
  EXPECT_EQ(FactionTable->GetMaster(101), 0);
  EXPECT_NE(FactionTable->Find(101), nullptr);
  EXPECT_EQ(OwnRole->GetFactionId(), 101);
}

// Sub-code 10 both admits and releases: with a faction id the player joins as a trainee, with id 0
// the membership ends. OwnRole and the player entry of 77 have to follow together.
TEST_F(FactionNoticeCases, JoiningLeavingAndExpulsion) {
  // The fixture makes the own character a member already, so that is undone before the joining is
  // tested.
  OwnRole->SetFactionId(0);
  FactionTable->OwnTrainee = 0;
  Send(191, Sub(10, I(77) + W(101)));
  EXPECT_EQ(OwnRole->GetFactionId(), 101);
  EXPECT_EQ(FactionTable->OwnTrainee, 1);
  EXPECT_EQ(Player(77)->FactionId, 101);
  EXPECT_EQ(Player(77)->FactionName, "blade");
  EXPECT_EQ(LastNotice(), "hero已经成为blade门派");
  // Formal membership ends the traineeship.
  Send(191, Sub(35, I(77) + W(101)));
  EXPECT_EQ(FactionTable->OwnTrainee, 0);
  EXPECT_EQ(LastNotice(), "hero正式加入blade门派");
  Send(191, Sub(10, I(77) + W(0)));
  EXPECT_EQ(OwnRole->GetFactionId(), 0);
  EXPECT_EQ(Player(77)->FactionId, 0);
  // Expulsion records clear the player's faction.
  Player(6)->FactionId = 101;
  // Id and name are stored separately on the player; both are set so that the expulsion can be
  // seen to clear both.
  Player(6)->SetFactionName("blade");
  Send(191, Sub(45, I(6) + Byte(3) + "six"));
  EXPECT_EQ(Player(6)->FactionId, 0);
  EXPECT_EQ(Player(6)->FactionName, "");
  EXPECT_EQ(LastNotice(), "six已经被门派开除");
}

}  // namespace
