// The safe-trade messages as the stage machine takes them, and the small
// routed messages: event answers and the family 185.
#include <gtest/gtest.h>

#include "chars/gk_player.h"
#include "features/housing/trade/vrn_playertradehandle.h"
#include "features/housing/trade/vrn_playertradeitemform.h"
#include "stage/gk_gameset.h"
#include "ui/gk_textinputform.h"
#include "requests/msg_sender_fixture.h"
#include "res/item_table.h"
#include "ui/gk_okcancelform.h"
#include "windows/tev_comchooseform2.h"
#include "windows/wyl_inlay.h"
#include "world/map/tev_eventpack.h"

namespace {

// Stands in for the game around the stage machine: a role, a roster, the shared prompt and the
// shared question box are members, and the globals that the trade code reads point at them for the
// length of one test. A test sends server messages in, presses the window's buttons, and compares
// notices, purse, inventory and the drained requests. The role starts with 1000 money, the figure
// from which the later sums are worked out.
class TradeMessageTest : public MsgSenderTest {
 protected:
  // The partner id is above 65535, so it survives only where ids travel and are kept in more than
  // two bytes; cut to 16 bits, 70001 would become 4465.
  static constexpr int32_t kOwn = 7, kPartner = 70001;
  static constexpr uint16_t kPill = 40001;
  TradeMessageTest() {
    // Slot 1 of the global item table is borrowed for the pill. The old record is saved first and
    // put back in the destructor, so other tests in the same process find the table as it was.
    saved_ = ItemTable[1];
    ItemTable[1] = ItemRecord{};
    ItemTable[1].SetId(kPill);
    ItemTable[1].SetKind(21);
    ItemTable[1].SetName("pill");
    ItemTable[1].SetTradeClass(1);
    ItemIdIndex[kPill] = 1;
    roster.AddMan(kOwn);
    roster.OwnCharacter().SetName("me");
    role.Id = kOwn;
    role.Money = 1000;
    players.GetByIndex(players.AddPlayer(kPartner))->SetName("partner");
    players.GetByIndex(players.AddPlayer(kOwn))->SetName("me");
    PlayerRoster = &players;
    SharedConfirmBox = &confirm;
    SharedTextPrompt = &prompt;
    GameSettings = &settings;
  }
  ~TradeMessageTest() override {
    // The trade is closed first, while the prompt, the roster and the item table are still in
    // place. The globals must be cleared in this body because the members they point to are
    // destroyed right after it.
    CloseCurrentTrade();
    GameSettings = nullptr;
    SharedTextPrompt = nullptr;
    InlayWindow = nullptr;
    SharedConfirmBox = nullptr;
    PlayerRoster = nullptr;
    ItemIdIndex[kPill] = 0;
    ItemTable[1] = saved_;
  }
  void Send(uint8_t type, const std::string& payload) { stage.DispatchMessage(type, payload); }
  // Message 31 carries the requester and then the one asked. The second id is a parameter because
  // the game-master test plays under id 355 and has to be addressed by it.
  void Open(int32_t own = kOwn) { Send(31, I(kPartner) + I(static_cast<uint32_t>(own))); }
  // Builds the 15 bytes of message 32: two markers, the party, kind (1 offers, 2 withdraws), three
  // words with the pill and its key in the second and third, and two closing bytes. The closing
  // bytes are 0 here, so an item added with another third value needs its message written by hand.
  static std::string Item(int32_t party, uint8_t kind, uint16_t key, uint8_t a = 1, uint8_t b = 1) {
    return Bt(a) + Bt(b) + I(static_cast<uint32_t>(party)) + Bt(kind) + W(4) + W(kPill) + W(key) + Bt(0) + Bt(0);
  }
  // Asks by taking the item out and putting it back, so it briefly changes the inventory. It puts
  // zeros in the last two values, which suits the items it is used for, as those were added with
  // zeros too.
  bool Holds(uint16_t key) {
    if (!role.RemoveItem(kPill, key, 0, 0)) return false;
    role.AddItem(kPill, key, 0, 0);
    return true;
  }
  // Returns the texts gathered since the log was last cleared, oldest first. A test that wants to
  // judge one step alone has to clear log.Notices before it.
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const auto& n : log.Notices) out.push_back(n.Text);
    return out;
  }
  // Types the number into the shared prompt and presses OK (or Cancel).
  void Answer(const std::string& typed, bool ok = true) {
    prompt.TextEditor->SetVisible(true);
    prompt.TextEditor->Text = typed;
    ok ? prompt.OkClick() : prompt.CancelClick();
  }
  // The window's cell that shows the pill of the key on its page.
  VRN_PlayerTradeItemImage* InventoryCellOf(uint16_t key) {
    // The tab is switched to the pill's page before the search, as the cells show one page at a
    // time. Id and key must both match, since several pills differ in the key alone; the result is
    // null when no cell shows it, so callers check it first.
    TradeWindow->CurrentTab = ItemPage(kPill);
    for (VRN_PlayerTradeItemImage* c : TradeWindow->InventoryCells)
      if (c->Item().ItemId == kPill && c->Item().SecondKey == key) return c;
    return nullptr;
  }

  ItemRecord saved_;
  Tgk_PlayerManager players;
  Tgk_OKCancelForm confirm;
  Tgk_TextInputForm prompt;
  Tgk_GameSet settings;
};

TEST_F(TradeMessageTest, OpeningNeedsTheSwitchAndNamesThePartnerById) {
  // With the switch off the request is still announced by name, but neither a trade nor a window
  // comes into being. With it on, the window opens and no notice is written.
  settings.SpecialOptions[Tgk_GameSet::TradeOption] = 0;
  Open();
  EXPECT_EQ(CurrentTrade, nullptr) << "the accept-trade switch is off";
  EXPECT_EQ(TradeWindow, nullptr);
  EXPECT_EQ(Notices(), std::vector<std::string>{"partner要求进行安全交易"});
  log.Notices.clear();
  settings.SpecialOptions[Tgk_GameSet::TradeOption] = 1;
  Open();
  ASSERT_NE(CurrentTrade, nullptr);
  ASSERT_NE(TradeWindow, nullptr);
  EXPECT_EQ(CurrentTrade->PartnerName, "partner");
  EXPECT_EQ(CurrentTrade->PartnerId, kPartner);
  EXPECT_EQ(CurrentTrade->OwnName, "me");
  // Here the player is the requester and 355 the one asked: the partner is whichever of the two
  // ids is not the own one. Id 355 is not in the roster and gets a GM name, while the equally
  // unknown 12345 below is shown as a bare number.
  Send(31, I(kOwn) + I(355));
  EXPECT_EQ(CurrentTrade->PartnerName, "GM355");
  // A partner named like the player is still the partner; a stranger shows
  // as its number.
  players.GetById(kPartner)->SetName("me");
  Open();
  EXPECT_EQ(CurrentTrade->PartnerName, "me");
  EXPECT_EQ(CurrentTrade->PartnerId, kPartner);
  Send(31, I(12345) + I(kOwn));
  EXPECT_EQ(CurrentTrade->PartnerName, "12345");
  // Closed by hand so that the null check further down speaks of the inlay window and not of a
  // trade left over from above.
  CloseCurrentTrade();

  TWyl_Inlay inlay;
  InlayWindow = &inlay;
  players.GetById(kPartner)->SetName("partner");
  Open();
  // With the inlay window up, the two directions differ: a request from the partner gives the
  // usual request notice, the player's own request answers that the other side is busy, and no
  // trade opens for either.
  Send(31, I(kOwn) + I(kPartner));
  Send(31, I(12345) + I(kOwn));  // an unknown requester is not named
  EXPECT_EQ(CurrentTrade, nullptr);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"partner要求进行安全交易", "对方没空进行安全交易"}));
  // The inlay window does not block the messages of a trade already open.
  InlayWindow = nullptr;
  Open();
  InlayWindow = &inlay;
  Send(33, I(kPartner) + I(50));
  EXPECT_EQ(CurrentTrade->PartnerMoney, 50u);
  // 0xFFFFFFFF does not fit a signed 32-bit id, so the message ends in a RangeError instead of
  // naming a partner.
  EXPECT_THROW(Send(31, I(0xFFFFFFFF) + I(kOwn)), RangeError);
}

TEST_F(TradeMessageTest, ItemsMoveOnlyForThePartiesAndOnlyWhenTheMarkersAreRight) {
  role.AddItem(kPill, 1, 0, 0);
  role.AddItem(kPill, 2, 0, 0);
  Open();
  Send(32, Item(kOwn, 1, 1, 1, 0));  // not both marker bytes 1
  // The second message withdraws key 2, which was never offered. The count must stay at 0 and not
  // fall below it, and the item stays in the inventory.
  Send(32, Item(kOwn, 2, 2));        // withdrawing what is not offered
  EXPECT_EQ(CurrentTrade->OwnOfferCount, 0);
  EXPECT_TRUE(Holds(1));
  EXPECT_TRUE(Holds(2));

  // The item leaves the inventory when the server's message arrives, and comes back with kind 2.
  // An offer of key 9, which the role does not carry, leaves the count at 1.
  Send(32, Item(kOwn, 1, 1));
  EXPECT_EQ(CurrentTrade->OwnOfferCount, 1);
  EXPECT_FALSE(Holds(1));
  Send(32, Item(kOwn, 1, 9));  // not in the inventory
  EXPECT_EQ(CurrentTrade->OwnOfferCount, 1);
  Send(32, Item(kOwn, 2, 1));
  EXPECT_EQ(CurrentTrade->OwnOfferCount, 0);
  EXPECT_TRUE(Holds(1));

  Send(32, Item(kPartner, 1, 5));
  Send(32, Item(kPartner, 1, 6));
  Send(32, Item(kPartner, 2, 5));
  EXPECT_EQ(CurrentTrade->PartnerOfferCount, 1);
  // Keys 5 and 6 were offered and 5 withdrawn, so the count is 1 while the remaining entry sits at
  // index 1. A loop over the indexes below the count would miss it.
  EXPECT_EQ(CurrentTrade->PartnerOffers[1].SecondKey, 6);
  // Twelve bytes end in the middle of the key word, after its first byte, so the read fails with a
  // RangeError.
  EXPECT_THROW(Send(32, Item(kOwn, 1, 1).substr(0, 12)), RangeError);
}

TEST_F(TradeMessageTest, TheMoneyButtonGivesTheEarlierAmountBackFirst) {
  Open();
  TradeWindow->MoneyClick();
  EXPECT_NE(prompt.Prompt.find("0~1000两"), std::string::npos) << prompt.Prompt;
  // The typed amount is kept as the offered money at once, but it is message 33 with the own id
  // that takes it from the purse: 1000 - 100 = 900.
  Answer("100");
  EXPECT_EQ(CurrentTrade->OwnOfferedMoney, 100u);
  Send(33, I(kOwn) + I(100));
  EXPECT_EQ(role.Money, 900u);
  // The second press: the 100 come back, the range is the whole purse.
  TradeWindow->MoneyClick();
  EXPECT_EQ(role.Money, 1000u);
  EXPECT_NE(prompt.Prompt.find("0~1000两"), std::string::npos);
  Answer("150");
  Send(33, I(kOwn) + I(150));
  EXPECT_EQ(role.Money, 850u);
  // More than the purse, or a number beyond 32 bits: nothing sent.
  Drain();
  TradeWindow->MoneyClick();
  Answer("5000");
  TradeWindow->MoneyClick();
  Answer("99999999999");
  EXPECT_EQ(CurrentTrade->OwnOfferedMoney, 0u);
  // A cancel sends 0.
  TradeWindow->MoneyClick();
  Answer("", false);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(28) + Bt(1) + Bt(4) + I(0)});
  EXPECT_EQ(role.Money, 1000u);
  // So does a cancel with digits still in the editor.
  TradeWindow->MoneyClick();
  // The answer's OK flag decides, not the text: the 50 left in the editor is ignored and the
  // request carries 0.
  Answer("50", false);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(28) + Bt(1) + Bt(4) + I(0)});
  // An amount above the purse is read without error and leaves the money alone, whereas 0xFFFFFFFF
  // already fails in the reading with a RangeError.
  Send(33, I(kOwn) + I(5000));  // more than the role has: money unchanged
  EXPECT_EQ(role.Money, 1000u);
  EXPECT_THROW(Send(33, I(kOwn) + I(0xFFFFFFFF)), RangeError);
  TradeWindow->MoneyClick();
  Answer("300");
  Send(33, I(kOwn) + I(300));
  Send(35, Bt(0) + I(kPartner));
  EXPECT_EQ(role.Money, 1000u) << "a cancel gives the offered money back";
}

TEST_F(TradeMessageTest, OfferedCellsQueueTheItemAndAFullOfferSendsNothing) {
  ItemTable[1].SetTradeClass(4);  // refused on the usual pages
  role.AddItem(kPill, 3, 5, 0);
  Open();
  Drain();
  VRN_PlayerTradeItemImage* cell = InventoryCellOf(3);
  ASSERT_NE(cell, nullptr);
  VRN_PlayerTradeItemImage* own = TradeWindow->OwnCells[0];
  // The refusal notice is expected only if the pill's kind puts it on page 3, so the check depends
  // on the page. The queue is not drained after this drop; the exact list of three offers below
  // also shows that the refused one sent nothing.
  const int page = ItemPage(kPill);
  TradeWindow->ItemImageDropped(cell, own);
  if (page == 3) {
    EXPECT_EQ(Notices(), std::vector<std::string>{"此物品不可交易"});
  }
  ItemTable[1].SetTradeClass(1);
  log.Notices.clear();
  // The drop offers the item wherever it lands.
  const std::string offer = Bt(28) + Bt(1) + Bt(3) + Bt(1) + W(4) + W(kPill) + W(3) + Bt(5) + Bt(1);
  TradeWindow->ItemImageDropped(cell, nullptr);
  TradeWindow->ItemImageDropped(cell, TradeWindow->PartnerCells[0]);
  TradeWindow->ItemImageDropped(cell, own);
  EXPECT_EQ(Drain(), (std::vector<std::string>{offer, offer, offer}));
  // The server's echo moves it; a drop of the own cell asks it back.
  Send(32, Bt(1) + Bt(1) + I(kOwn) + Bt(1) + W(4) + W(kPill) + W(3) + Bt(5) + Bt(0));
  EXPECT_EQ(CurrentTrade->OwnOfferCount, 1);
  // The withdrawal is only asked for, and no message 32 answers it, so key 3 still counts as
  // offered when the loop below starts.
  TradeWindow->ItemImageDropped(own, nullptr);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(28) + Bt(1) + Bt(3) + Bt(2) + W(4) + W(kPill) + W(3) + Bt(5) + Bt(1)});
  // Twelve offered: nothing more is sent, nothing shown.
  for (uint16_t k = 10; k < 22; ++k) {
    role.AddItem(kPill, k, 0, 0);
    Send(32, Item(kOwn, 1, k));
  }
  EXPECT_EQ(CurrentTrade->OwnOfferCount, 12);
  role.AddItem(kPill, 30, 0, 0);
  ASSERT_NE(InventoryCellOf(30), nullptr);
  TradeWindow->ItemImageDropped(InventoryCellOf(30), own);
  EXPECT_TRUE(Drain().empty());
  EXPECT_TRUE(Notices().empty());
}

TEST_F(TradeMessageTest, AGameMasterOffersOnlyTrainingPoints) {
  // The id is set before the trade opens, so that 355 in the message is recognised as the own
  // side.
  role.Id = 355;
  role.TrainingPoints = 40;
  role.EntertainmentCoins = 90;
  role.AddItem(kPill, 3, 0, 0);
  Open(355);
  Drain();
  ASSERT_NE(InventoryCellOf(3), nullptr);
  TradeWindow->ItemImageDropped(InventoryCellOf(3), TradeWindow->OwnCells[0]);
  // The prompt text is emptied first, so finding it still empty afterwards proves that neither
  // button opened the prompt.
  prompt.Prompt.clear();
  TradeWindow->MoneyClick();
  TradeWindow->CoinsClick();
  EXPECT_TRUE(prompt.Prompt.empty());
  EXPECT_TRUE(Drain().empty());
  TradeWindow->TrainingPointsClick();
  EXPECT_NE(prompt.Prompt.find("0~40点"), std::string::npos) << prompt.Prompt;
  // The limit is inclusive: 41 of 40 points gives a notice and no request, 40 goes out under
  // action 6.
  Answer("41");
  EXPECT_EQ(Notices(), std::vector<std::string>{"你没这么多点数喔!"});
  TradeWindow->TrainingPointsClick();
  Answer("40");
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(28) + Bt(1) + Bt(6) + I(40)});
  // A player offers coins within what it carries.
  role.Id = kOwn;
  TradeWindow->CoinsClick();
  Answer("91");
  TradeWindow->CoinsClick();
  Answer("90");
  EXPECT_EQ(Notices().back(), "你没这么多娱乐币喔!");
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(28) + Bt(1) + Bt(5) + I(90)});
}

TEST_F(TradeMessageTest, PointsAndCoinsMessagesWriteOnlyThePartiesOfTheTrade) {
  // Without a trade there is no window to write to, so the message has to be dropped before the
  // window is touched.
  Send(188, Bt(93) + I(kOwn) + W(5));  // no trade: nothing
  Open();
  const struct {
    int32_t id;
    uint16_t ownPoints, partnerPoints;
    uint32_t ownCoins, partnerCoins;
  } steps[] = {{kOwn, 5, 0, 6, 0}, {kPartner, 5, 7, 6, 8}, {12345, 5, 7, 6, 8}};
  uint16_t points = 5;
  uint32_t coins = 6;
  for (const auto& c : steps) {
    Send(188, Bt(93) + I(static_cast<uint32_t>(c.id)) + W(points));
    Send(172, Bt(51) + I(static_cast<uint32_t>(c.id)) + I(coins));
    EXPECT_EQ(TradeWindow->OwnTrainingPoints, c.ownPoints) << c.id;
    EXPECT_EQ(TradeWindow->PartnerTrainingPoints, c.partnerPoints) << c.id;
    EXPECT_EQ(TradeWindow->OwnCoins, c.ownCoins) << c.id;
    EXPECT_EQ(TradeWindow->PartnerCoins, c.partnerCoins) << c.id;
    // Changing the amounts after the first step makes a mix-up of sides visible, as the own values
    // would then read 7 and 8 instead of 5 and 6.
    points = 7;
    coins = 8;
  }
  EXPECT_THROW(Send(188, Bt(93) + I(kOwn)), RangeError);
}

TEST_F(TradeMessageTest, CancelNoticesAndRollBack) {
  // With no trade open the cancel writes its notice once; with one open, further down, the same
  // text comes twice.
  Send(35, Bt(0) + I(kPartner));
  EXPECT_EQ(Notices(), std::vector<std::string>{"交易取消"});
  log.Notices.clear();

  role.AddItem(kPill, 1, 0, 0);
  Open();
  Send(32, Item(kOwn, 1, 1));
  TradeWindow->MoneyClick();
  Answer("300");
  Send(33, I(kOwn) + I(300));
  // State 4 carries no id and raises the final question, whose tag is 929. The trade is then
  // cancelled with that question still unanswered.
  Send(35, Bt(4));
  ASSERT_EQ(confirm.AnswerTag, 929);
  Send(35, Bt(0) + I(kPartner));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"交易取消", "交易取消"}));
  EXPECT_EQ(CurrentTrade, nullptr);
  EXPECT_EQ(TradeWindow, nullptr);
  EXPECT_EQ(role.Money, 1000u);
  EXPECT_TRUE(Holds(1));
  // The final question's Cancel sends state 4 and finds nothing to undo.
  Drain();
  confirm.TagCallback(nullptr, false, 929);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(28) + Bt(1) + Bt(2) + Bt(4)});
  // The 300 were already given back by the partner's cancel. A second refund from the late answer
  // would show as 1300.
  EXPECT_EQ(role.Money, 1000u);

  // The server's own cancel rolls back without the first notice.
  log.Notices.clear();
  Open();
  Send(32, Item(kOwn, 1, 1));
  Send(35, Bt(2) + I(kPartner));
  EXPECT_EQ(Notices(), std::vector<std::string>{"Server取消交易"});
  EXPECT_TRUE(Holds(1));
  // A second opening gives back what the trade it replaces held.
  Open();
  Send(32, Item(kOwn, 1, 1));
  // Opening over a running trade has to roll the old one back first; otherwise the offered pill
  // would be in neither the inventory nor a trade.
  Open();
  EXPECT_TRUE(Holds(1));
}

TEST_F(TradeMessageTest, ConfirmationsNameTheOtherPartyOnlyAndTheButtonsSendTheirActions) {
  Open();
  // Confirming and withdrawing under the own id changes nothing and writes nothing, so an echo of
  // the player's own action is not mistaken for the partner's.
  Send(35, Bt(1) + I(kOwn));
  Send(35, Bt(3) + I(kOwn));
  EXPECT_NE(CurrentTrade, nullptr);
  EXPECT_TRUE(Notices().empty());
  Send(35, Bt(1) + I(kPartner));
  EXPECT_EQ(CurrentTrade->PartnerConfirmed, 1);
  Send(35, Bt(3) + I(kPartner));
  EXPECT_EQ(CurrentTrade->PartnerConfirmed, 0);
  // State 5 has no id and changes the status text alone; the notice list still holds just the two
  // earlier entries.
  Send(35, Bt(5));
  EXPECT_EQ(CurrentTrade->StatusText, "对方已经再度确认了");
  EXPECT_EQ(Notices(), (std::vector<std::string>{"对方已经确认交易", "对方已经取消确认交易"}));
  Drain();
  // The three buttons send states 1, 2 and 0 and leave the trade standing. Closing it is left to
  // the server's message 35, which is why the final question can still be asked below.
  TradeWindow->ConfirmClick();
  TradeWindow->CancelClick();
  TradeWindow->CloseClick();
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(28) + Bt(1) + Bt(2) + Bt(1), Bt(28) + Bt(1) + Bt(2) + Bt(2),
                                               Bt(28) + Bt(1) + Bt(2) + Bt(0)}));
  // OK of the final question sends state 3 and keeps the trade.
  Send(35, Bt(4));
  ASSERT_EQ(confirm.AnswerTag, 929);
  confirm.TagCallback(nullptr, true, 929);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(28) + Bt(1) + Bt(2) + Bt(3)});
  EXPECT_NE(CurrentTrade, nullptr);
}

// Any id but the own one is the other party; a trade waits while a window
// that holds items shows; a withdrawn confirmation is told even with no trade
// open.
TEST_F(TradeMessageTest, AnyIdButTheOwnIsTheOtherParty) {
  Open();
  Send(32, Item(12345, 1, 5));
  EXPECT_EQ(CurrentTrade->PartnerOfferCount, 1);
  Send(33, I(12345) + I(40));
  EXPECT_EQ(CurrentTrade->PartnerMoney, 40u);
  // Message 33 takes the money even though no prompt was answered before: 1000 - 300 = 700.
  Send(33, I(kOwn) + I(300));
  EXPECT_EQ(CurrentTrade->OwnConfirmedMoney, 300u);
  EXPECT_EQ(role.Money, 700u);
  Send(35, Bt(1) + I(12345));
  EXPECT_EQ(CurrentTrade->PartnerConfirmed, 1);
  // While the composing window shows, the messages change nothing.
  ComposeWindow().Visible = true;
  Send(33, I(12345) + I(90));
  Send(35, Bt(0) + I(12345));
  EXPECT_EQ(CurrentTrade->PartnerMoney, 40u);
  ComposeWindow().Visible = false;
  log.Notices.clear();
  // Two notices come here, where a cancel with no trade writes one. So the trade outlived the
  // cancel sent while the composing window was showing.
  Send(35, Bt(0) + I(12345));
  EXPECT_EQ(CurrentTrade, nullptr);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"交易取消", "交易取消"}));
  log.Notices.clear();
  Send(35, Bt(3) + I(kPartner));
  EXPECT_EQ(Notices(), std::vector<std::string>{"对方已经取消确认交易"});
}

TEST_F(TradeMessageTest, DoneBringsThePartnerOfferAndKeepsWhatWasGiven) {
  // Completion with no trade open is silent, unlike a cancel.
  Send(34, "");
  EXPECT_TRUE(Notices().empty());
  role.AddItem(kPill, 1, 0, 0);
  Open();
  Send(32, Item(kOwn, 1, 1));
  TradeWindow->MoneyClick();
  Answer("200");
  Send(33, I(kOwn) + I(200));
  Send(32, Item(kPartner, 1, 5));
  Send(33, I(kPartner) + I(70));
  Send(34, "");
  EXPECT_EQ(CurrentTrade, nullptr);
  EXPECT_EQ(TradeWindow, nullptr);
  // The given 200 stay gone and the partner's 70 are added: 1000 - 200 + 70 = 870. Items follow
  // the same rule, so key 5 arrives and key 1 is not returned.
  EXPECT_EQ(role.Money, 870u);
  EXPECT_TRUE(Holds(5));
  EXPECT_FALSE(Holds(1)) << "the own offer went to the partner";
  EXPECT_EQ(Notices(), std::vector<std::string>{"交易完成"});
}

TEST(TradeWindowText, NamesAndRangesKeepTheirCharactersWhole) {
  // Bytes are taken in pairs from the left, and the pair A1 40 becomes A1 B7. In the third case A1
  // A1 is one character and the 40 stands alone, though a plain search for A1 40 would hit it. The
  // literal is split before the b because b is a hex digit and would extend the escape.
  EXPECT_EQ(VRN_PlayerTradeItemForm::FixNameText("a\xA1\x40" "b\xB0\xA1"), "a\xA1\xB7" "b\xB0\xA1");
  EXPECT_EQ(VRN_PlayerTradeItemForm::FixNameText("\x40\xA1"), "\x40\xA1") << "a cut lead byte stays";
  EXPECT_EQ(VRN_PlayerTradeItemForm::FixNameText("\xA1\xA1\x40"), "\xA1\xA1\x40") << "0x40 as a trail byte of another";
  EXPECT_EQ(VRN_PlayerTradeItemForm::RangeText(1000, "两"), "    0~1000两");
  // The amount is above the largest signed 32-bit number, so it must stay unsigned on its way into
  // the text. The leading spaces shrink as the number grows.
  EXPECT_EQ(VRN_PlayerTradeItemForm::RangeText(4000000000u, "点"), "  0~4000000000点");
}

// Hangs a bare event pack into the global for one test and unhooks it before the member is
// destroyed.
class RoutedMessageTest : public MsgSenderTest {
 protected:
  RoutedMessageTest() { MapEvents = &events; }
  ~RoutedMessageTest() override { MapEvents = nullptr; }
  TTev_EventPack events;
};

TEST_F(RoutedMessageTest, EventAnswers) {
  // With a word after the object's id the wait ends, but JustFired stays 1 and nothing is sent.
  // The bare id further down has an empty list, which resets JustFired and sends the closing
  // request twice.
  events.WaitingForServer = true;
  events.JustFired = 1;
  stage.DispatchMessage(125, I(70000) + W(1));
  EXPECT_FALSE(events.WaitingForServer);
  EXPECT_EQ(events.JustFired, 1);
  EXPECT_TRUE(Drain().empty());
  // No effects and no further event of the object happens: the interaction
  // is closed before the next events are tried and again when the empty
  // effect list is handed on.
  events.WaitingForServer = true;
  stage.DispatchMessage(125, I(5));
  EXPECT_EQ(events.JustFired, 0);
  EXPECT_FALSE(events.WaitingForServer);
  EXPECT_EQ(Drain(), (std::vector<std::string>{std::string("\x24\x05\x01", 3), std::string("\x24\x05\x01", 3)}));
  stage.DispatchMessage(125, "");
  EXPECT_EQ(Drain().size(), 2u);
  EXPECT_THROW(stage.DispatchMessage(125, I(0x80000000u)), RangeError);
}

TEST_F(RoutedMessageTest, AntiPoisonStatesAndExpelResults) {
  Tgk_PlayerManager players;
  players.GetByIndex(players.AddPlayer(900))->SetName("kid");
  PlayerRoster = &players;
  // The steps depend on their order, as each starts from the state the last one left. Level 0
  // means the general state and the other levels the item state; kind 1 starts and 2 ends.
  // Repeating a start or an end gives no notice, and level 2 ends the item state that was begun
  // with level 3.
  const struct {
    uint8_t level, kind;
    const char* notice;  // nullptr: none
  } steps[] = {{3, 1, "抗物品毒药效状态"}, {3, 1, nullptr},  {0, 1, "抗一般毒药效状态"}, {2, 2, "抗物品毒药效结束"},
               {2, 2, nullptr},            {0, 2, "抗一般毒药效结束"}, {0, 2, nullptr}};
  for (const auto& s : steps) {
    log.Notices.clear();
    stage.DispatchMessage(185, Bt(45) + Bt(s.level) + Bt(s.kind));
    if (s.notice == nullptr)
      EXPECT_TRUE(log.Notices.empty()) << int(s.level) << "/" << int(s.kind);
    else
      ASSERT_EQ(log.Notices.size(), 1u) << s.notice;
    // Reading entry 0 is covered by the ASSERT above, which leaves the test unless there is
    // exactly one notice.
    if (s.notice != nullptr) { EXPECT_EQ(log.Notices[0].Text, s.notice); }
    if (s.level == 3 && s.kind == 1) {
      EXPECT_EQ(stage.ItemAntiPoisonText, "抗3等级物品毒");
    }
  }
  EXPECT_TRUE(stage.AntiPoisonText.empty());
  EXPECT_TRUE(stage.ItemAntiPoisonText.empty());

  log.Notices.clear();
  // Results 1 to 3 each write a notice, the second without the player's name, and 4 writes none,
  // hence three notices for four messages.
  for (uint8_t result : {1, 2, 3, 4}) stage.DispatchMessage(185, Bt(47) + I(900) + Bt(result));
  ASSERT_EQ(log.Notices.size(), 3u);
  EXPECT_EQ(log.Notices[0].Text, "开除kid成功");
  EXPECT_EQ(log.Notices[1].Text, "开除失败");
  EXPECT_EQ(log.Notices[2].Text, "kid不是见习生");
  EXPECT_THROW(stage.DispatchMessage(185, Bt(47) + I(0xFFFFFFFF) + Bt(1)), RangeError);
  EXPECT_THROW(stage.DispatchMessage(185, ""), RangeError);
  stage.DispatchMessage(185, Bt(200));  // above 48: ignored
  // The roster is a local of this test, so the global must let go of it before it is destroyed.
  PlayerRoster = nullptr;
}

}  // namespace

namespace {

TEST_F(RoutedMessageTest, LotteryWordDrawPaysAndTakesEveryFreeTicket) {
  // This fixture has no item of its own, so the test borrows table slot 1 itself and restores it
  // at the end.
  ItemRecord saved = ItemTable[1];
  ItemTable[1] = ItemRecord{};
  ItemTable[1].SetId(40322);
  ItemTable[1].SetKind(18);  // a page-3 kind
  ItemIdIndex[40322] = 1;
  role.Money = 500;
  // The first number after the zero byte is the new purse and not a price: 500 becomes 400, then
  // 300. Each message also adds one ticket and overwrites the drawn value, so 78 remains.
  stage.DispatchMessage(164, W(40322) + W(1) + Bt(0) + I(400) + I(77));
  stage.DispatchMessage(164, W(40322) + W(2) + Bt(0) + I(300) + I(78));
  EXPECT_EQ(role.Money, 300u);
  EXPECT_EQ(stage.LotteryWordValue, 78);
  ASSERT_EQ(role.CountItem(40322), 2);
  // A ticket held as a pending tool (state 4) is not free and stays.
  role.Pages[2].Entries[0].State = 4;
  // The draw sends the new purse too, and the prize is the difference. 300 against 300 is no win;
  // 1300 against 300 is a prize of 1000.
  stage.DispatchMessage(165, I(300));
  EXPECT_EQ(log.Notices.back().Text, "您未中奖");
  EXPECT_EQ(role.CountItem(40322), 1);
  stage.DispatchMessage(165, I(1300));
  EXPECT_EQ(log.Notices.back().Text, "本期字花开奖您共赢得1000元");
  EXPECT_EQ(role.Money, 1300u);
  EXPECT_THROW(stage.DispatchMessage(165, W(1)), RangeError);
  ItemIdIndex[40322] = 0;
  ItemTable[1] = saved;
}

}  // namespace
