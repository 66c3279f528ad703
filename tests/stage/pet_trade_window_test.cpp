// The pet trade as both players meet it: the table the server fills, the
// money and the completion on either side, the buttons' refusals, the item
// choice with its reserved marks, the partner pick and the faction art test.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "chars/gk_npc.h"
#include "chars/vy_pet.h"
#include "features/pets/vy_petforms.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "service_message_fixture.h"
#include "stage/gk_gameset.h"
#include "platform/surface.h"
#include "ui/gk_button.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_text.h"
#include "windows/item_transfer_rules.h"

namespace {

constexpr uint16_t kTradedPet = 52003;
constexpr uint16_t kPlainItem = 40001;     // may be handed over
constexpr uint16_t kBoundItem = 40002;     // trade class 4: never handed over
constexpr uint16_t kPricelessItem = 40010;  // given a negative price below
constexpr uint8_t kReserved = 21;

class PetTradeWindowTest : public ServiceMessageTest {
 protected:
  static constexpr uint16_t kPetRecordIndex = 60;
  PetTradeWindowTest() {
    SharedTextPrompt = &prompt;
    GameSettings = &settings;
    settings.SpecialOptions[Tgk_GameSet::PetTradeOption] = 1;
    savedPetRecord = ItemTable[kPetRecordIndex];
    ItemRecord& r = ItemTable[kPetRecordIndex];
    r = ItemRecord{};
    r.SetId(kTradedPet);
    r.SetKind(21);
    r.SetWeight(0);
    ItemIdIndex[kTradedPet] = kPetRecordIndex;
  }
  ~PetTradeWindowTest() override {
    PetTradeWindow.reset();
    ItemIdIndex[kTradedPet] = 0;
    ItemTable[kPetRecordIndex] = savedPetRecord;
    GameSettings = nullptr;
    SharedTextPrompt = nullptr;
  }
  static std::string Sub(int sub, const std::string& body = {}) { return Bt(sub) + body; }
  static std::string Values() {
    return Bt(60) + I(5000) + Bt(70) + Bt(10) + Bt(11) + Bt(12) + Bt(13) + Bt(14) + Bt(80) + Bt(0) + Bt(3);
  }
  // 183/28 record: id, second key, extra, count.
  static std::string Rec(uint16_t id, uint16_t key, uint8_t extra) { return W(id) + W(key) + Bt(extra) + Bt(1); }
  // The server opens a trade of the friend's pet 52003 with the own
  // character (side 2) or of the own pet with the friend (side 1).
  Tvy_PetTradeForm& OpenTrade(uint8_t side) {
    const int32_t owner = side == 1 ? kOwnId : kFriendId;
    const int32_t partner = side == 1 ? kFriendId : kOwnId;
    EXPECT_TRUE(Send(183, Sub(27, I(owner) + I(partner) + Values() + W(kTradedPet))));
    EXPECT_TRUE(PetTradeWindow);
    Drain();
    return *PetTradeWindow;
  }
  void Table(uint8_t action, const std::string& records) {
    ASSERT_TRUE(Send(183, Sub(28, I(kFriendId) + Bt(action) + records)));
  }
  static std::string Pet(int sub, const std::string& data = {}) { return Bt(151) + Bt(sub) + data; }
  std::string Offer24(const std::vector<std::string>& records) {
    std::string data = Bt(1);
    for (size_t i = 0; i < 24; ++i) data += i < records.size() ? records[i] : Rec(0, 0, 0);
    return Pet(23, data);
  }

  Tgk_TextInputForm prompt;
  Tgk_GameSet settings;
  ItemRecord savedPetRecord;
};

// ---- the table ----

TEST_F(PetTradeWindowTest, ThePetGoesToThePetListAndTheItemsFillTheCells) {
  Give(kPlainItem, 1, 5);
  Give(kPlainItem, 2, 5);
  Give(kPlainItem, 3, 5);
  Tvy_PetTradeForm& w = OpenTrade(2);
  EXPECT_EQ(w.Side, 2);
  Table(1, Rec(kTradedPet, 0, 0) + Rec(kPlainItem, 1, 5) + Rec(kPlainItem, 2, 5));
  ASSERT_EQ(w.PetOffers.size(), 1u);
  EXPECT_EQ(w.PetOffers[0].ItemId, kTradedPet);
  ASSERT_NE(w.CellEntry(0, 0), nullptr);
  ASSERT_NE(w.CellEntry(1, 0), nullptr);
  EXPECT_EQ(w.CellEntry(0, 0)->SecondKey, 1);
  EXPECT_EQ(w.CellEntry(1, 0)->SecondKey, 2);
  EXPECT_EQ(w.CellEntry(0, 1), nullptr);
  EXPECT_EQ(Count(kPlainItem), 1);  // both offered items left side 2's inventory
  EXPECT_EQ(w.TotalRows, 6);
  w.ScrollDown();
  EXPECT_EQ(w.TopRow, 0);

  Table(1, Rec(kPlainItem, 3, 5));
  EXPECT_EQ(w.TotalRows, 7);
  w.ScrollDown();
  w.ScrollDown();
  EXPECT_EQ(w.TopRow, 1);
  EXPECT_EQ(w.CellEntry(0, 0)->SecondKey, 3);
  w.ScrollUp();
  w.ScrollUp();
  EXPECT_EQ(w.TopRow, 0);

  // Taking one back: only the entry with all three keys, and it returns.
  Table(2, Rec(kPlainItem, 2, 6));
  EXPECT_EQ(w.ItemOffers.size(), 3u);
  Table(2, Rec(kPlainItem, 2, 5));
  EXPECT_EQ(w.ItemOffers.size(), 2u);
  EXPECT_EQ(Count(kPlainItem), 1);  // the third went onto the table
}

TEST_F(PetTradeWindowTest, AnEntryBeyondTheTableIsDroppedAndTheItemKept) {
  Tvy_PetTradeForm& w = OpenTrade(2);
  w.Side = 1;  // fill without an inventory behind it
  for (size_t i = 0; i < Tvy_PetTradeForm::MaxEntries; ++i) w.AddEntry(kPlainItem, 900, 1);
  w.Side = 2;
  Give(kPlainItem, 7, 5);
  w.AddEntry(kPlainItem, 7, 5);
  EXPECT_EQ(w.ItemOffers.size(), Tvy_PetTradeForm::MaxEntries);
  EXPECT_EQ(Count(kPlainItem), 1);
}

TEST_F(PetTradeWindowTest, CompletionMovesMoneyAndGoodsBySide) {
  struct Case {
    uint8_t side;
    uint32_t carried;
    int32_t money;
    uint32_t after;
    int32_t pets, items;  // counts in the own inventory afterwards
  };
  const Case cases[] = {
      {2, 2000, 500, 1500, 1, 0},  // side 2 pays and gains the pet
      {2, 200, 500, 0, 1, 0},      // never below 0: the server's value follows
      {1, 2000, 500, 2500, 0, 1},  // side 1 is paid and gains the items
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    PetTradeWindow.reset();
    for (auto& p : role.Pages) p = InventoryPage{};
    Give(kPlainItem, 4, 5);
    role.Money = c.carried;
    Tvy_PetTradeForm& w = OpenTrade(c.side);
    Table(1, Rec(kTradedPet, 0, 0) + Rec(kPlainItem, 4, 5));
    if (c.side == 1) role.RemoveItem(kPlainItem, 4, 0, 5);  // side 1 never had it
    ASSERT_TRUE(Send(183, Sub(29, I(kFriendId) + I(static_cast<uint32_t>(c.money)))));
    EXPECT_EQ(w.Money, c.money);
    ASSERT_TRUE(Send(183, Sub(30)));
    EXPECT_EQ(role.Money, c.after);
    EXPECT_EQ(Count(kTradedPet), c.pets);
    EXPECT_EQ(Count(kPlainItem), c.items);
    EXPECT_EQ(w.Visible, 0);
    EXPECT_EQ(LastNotice(), "完成Q宝交易!");
  }
}

TEST_F(PetTradeWindowTest, StatusAnswersLockAbortAndClose) {
  Give(kPlainItem, 1, 5);
  Tvy_PetTradeForm& w = OpenTrade(2);
  Table(1, Rec(kPlainItem, 1, 5));
  ASSERT_EQ(Count(kPlainItem), 0);

  ASSERT_TRUE(Send(183, Sub(31, Bt(1) + I(kFriendId))));
  EXPECT_EQ(w.Editable, 0);
  EXPECT_EQ(w.PartnerConfirmed, 1);
  EXPECT_EQ(LastNotice(), "friend已经确认交易");
  ASSERT_TRUE(Send(183, Sub(31, Bt(3) + I(kFriendId))));
  EXPECT_EQ(w.Editable, 1);
  EXPECT_EQ(w.PartnerConfirmed, 0);

  // The server's abort keeps the window open and gives the table back.
  ASSERT_TRUE(Send(183, Sub(31, Bt(2) + I(kFriendId))));
  EXPECT_EQ(w.Visible, 1);
  EXPECT_TRUE(w.ItemOffers.empty());
  EXPECT_EQ(Count(kPlainItem), 1);
  EXPECT_EQ(LastNotice(), "Server取消交易");

  ASSERT_TRUE(Send(183, Sub(31, Bt(0) + I(kFriendId))));
  EXPECT_EQ(w.Visible, 0);
  EXPECT_EQ(Count(kPlainItem), 1);  // nothing given back twice
}

// ---- the buttons ----

TEST_F(PetTradeWindowTest, BothNamesStandCentredInTheirBoxesInBlue) {
  Tvy_PetTradeForm& w = OpenTrade(2);
  const struct {
    std::string owner, partner;
    int32_t ownerX, partnerX;
  } cases[] = {
      {std::string(18, 'a'), "Lin", 108, 379},  // 112 + (154 - 162) / 2; 333 + (119 - 27) / 2
      {"friend", std::string(16, 'b'), 162, 321},  // wider than its box: 333 + (-25) / 2, halved toward zero
  };
  Surface target(800, 600);
  std::vector<WidgetTextDraw> draws;
  WidgetTextObserver = [&](const WidgetTextDraw& d) { draws.push_back(d); };
  for (const auto& c : cases) {
    w.SellerName = c.owner;
    w.BuyerName = c.partner;
    draws.clear();
    w.Paint(target);
    const auto drawn = [&](const std::string& text) {
      for (const WidgetTextDraw& d : draws)
        if (d.Text == text) return d;
      ADD_FAILURE() << text << " not drawn";
      return WidgetTextDraw{};
    };
    const WidgetTextDraw owner = drawn(c.owner), partner = drawn(c.partner);
    EXPECT_EQ(owner.X - w.Left, c.ownerX);
    EXPECT_EQ(partner.X - w.Left, c.partnerX);
    for (const WidgetTextDraw& d : {owner, partner}) {
      EXPECT_EQ(d.Y - w.Top, 47);
      EXPECT_EQ(d.TextColor, 0x001F);
      EXPECT_EQ(d.Style, 1);
    }
    for (const WidgetTextDraw& d : draws) EXPECT_TRUE(d.Text != "卖方" && d.Text != "买方") << "no side labels";
  }
  WidgetTextObserver = nullptr;
}

TEST_F(PetTradeWindowTest, ButtonsBySideAndLock) {
  struct Case {
    uint8_t side;
    uint8_t editable;
    bool refused;    // the owner's notice
    bool prompted;   // the money prompt opens
    bool choiceOpen;  // the item choice shows
  };
  const Case cases[] = {
      {1, 1, true, false, false},
      {2, 1, false, true, true},
      {2, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.side * 10 + c.editable));
    PetTradeWindow.reset();
    log.Notices.clear();
    prompt.NumberCallback = nullptr;
    Tvy_PetTradeForm& w = OpenTrade(c.side);
    w.Editable = c.editable;
    w.AskMoney();
    w.AddItems();
    EXPECT_EQ(Noticed("拥有Q宝的交易方,无法使用此按钮!"), c.refused);
    EXPECT_EQ(static_cast<bool>(prompt.NumberCallback), c.prompted);
    EXPECT_EQ(w.ItemChoice && w.ItemChoice->Visible != 0, c.choiceOpen);
    EXPECT_TRUE(Drain().empty());
  }
}

TEST_F(PetTradeWindowTest, TheMoneyPromptAndTheStateButtonsSendTheirRequests) {
  Tvy_PetTradeForm& w = OpenTrade(2);
  w.AskMoney();
  ASSERT_TRUE(prompt.NumberCallback);
  prompt.NumberCallback(nullptr, true, 500);
  EXPECT_EQ(Drain(), std::vector<std::string>{Pet(24, I(500))});
  prompt.NumberCallback(nullptr, false, 700);
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(w.Money, 0);  // only the server's answer sets it

  w.Confirm();
  EXPECT_EQ(w.Editable, 0);
  w.SecondStep();
  w.RequestClose();
  EXPECT_EQ(Drain(), (std::vector<std::string>{Pet(22, Bt(1)), Pet(22, Bt(2)), Pet(22, Bt(0))}));
  EXPECT_EQ(w.Visible, 1);  // the window waits for the server
}

TEST_F(PetTradeWindowTest, ARightPressAsksForTheEntryBackOnlyOnSide2WhileEditable) {
  Give(kPlainItem, 9, 5);
  Tvy_PetTradeForm& w = OpenTrade(2);
  Table(1, Rec(kPlainItem, 9, 5));
  w.RequestRemoveItem(1);  // an empty cell
  w.RequestRemoveItem(-1);
  EXPECT_TRUE(Drain().empty());
  w.RequestRemoveItem(0);
  EXPECT_EQ(Drain(), std::vector<std::string>{Pet(23, Bt(2) + Rec(kPlainItem, 9, 5))});
  EXPECT_EQ(w.ItemOffers.size(), 1u);  // until the server answers
  w.Editable = 0;
  w.RequestRemoveItem(0);
  w.Editable = 1;
  w.Side = 1;
  w.RequestRemoveItem(0);
  EXPECT_TRUE(Drain().empty());
}

// ---- the item choice ----

class PetTradeChoiceTest : public PetTradeWindowTest {
 protected:
  Tvy_ItemSelectForm& OpenChoice() {
    Tvy_PetTradeForm& w = OpenTrade(2);
    w.AddItems();
    EXPECT_TRUE(w.ItemChoice);
    Tvy_ItemSelectForm& c = *w.ItemChoice;
    c.SelectTab(ItemPage(kPlainItem));
    return c;
  }
  int32_t Page() const { return ItemPage(kPlainItem); }
};

TEST_F(PetTradeChoiceTest, ThreePicksAndOkOfferAll24SlotsAndClearTheMarks) {
  const int32_t a = Give(kPlainItem, 1, 5);
  const int32_t b = Give(kPlainItem, 2, 6);
  const int32_t d = Give(kPlainItem, 3, 7);
  Tvy_ItemSelectForm& c = OpenChoice();
  c.Pick(Page(), a);
  c.Pick(Page(), b);
  c.Pick(Page(), d);
  EXPECT_EQ(CountInState(kPlainItem, kReserved), 3);
  c.Offer();
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Offer24({Rec(kPlainItem, 1, 5), Rec(kPlainItem, 2, 6), Rec(kPlainItem, 3, 7)}));
  EXPECT_EQ(sent[0].size(), 2u + 145u);
  EXPECT_EQ(CountInState(kPlainItem, kReserved), 0);
  EXPECT_EQ(CountInState(kPlainItem, 0), 3);
  EXPECT_EQ(c.Visible, 0);
  // The list stays as it was until the next opening empties it.
  EXPECT_EQ(c.Chosen[2][0].ItemId, kPlainItem);
  // A later way out gives nothing back a second time.
  c.Cancel();
  EXPECT_EQ(CountInState(kPlainItem, 0), 3);
  c.Open();
  EXPECT_EQ(c.Chosen[0][0].ItemId, 0);
}

TEST_F(PetTradeChoiceTest, EveryWayOutReturnsThePicksAndSendsNothing) {
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    PetTradeWindow.reset();
    for (auto& p : role.Pages) p = InventoryPage{};
    const int32_t a = Give(kPlainItem, 1, 5);
    Tvy_ItemSelectForm& c = OpenChoice();
    c.Pick(Page(), a);
    ASSERT_EQ(Entry(Page(), a).State, kReserved);
    if (way == 0) c.Cancel();
    if (way == 1) c.ReturnAll();
    if (way == 2) PetTradeWindow->Close();  // the trade ends under the open choice
    EXPECT_EQ(Entry(Page(), a).State, 0);
    EXPECT_TRUE(Drain().empty());
  }
}

TEST_F(PetTradeChoiceTest, RefusedPicksAndAFullList) {
  const int32_t bound = Give(kBoundItem, 1, 5);
  Record(kPricelessItem).SetPrice(-1);
  const int32_t priceless = Give(kPricelessItem, 1, 5);
  Tvy_ItemSelectForm& c = OpenChoice();
  c.Pick(ItemPage(kBoundItem), bound);
  EXPECT_TRUE(Noticed("此物品不可拍卖"));
  log.Notices.clear();
  c.Pick(ItemPage(kPricelessItem), priceless);
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_EQ(Entry(ItemPage(kBoundItem), bound).State, 0);
  EXPECT_EQ(Entry(ItemPage(kPricelessItem), priceless).State, 0);

  std::vector<int32_t> picked;
  for (uint16_t key = 1; key <= 25; ++key) picked.push_back(Give(kPlainItem, key, 5));
  for (int32_t index : picked) c.Pick(Page(), index);
  EXPECT_EQ(CountInState(kPlainItem, kReserved), 24);
  EXPECT_EQ(Entry(Page(), picked[24]).State, 0);  // the 25th finds no slot
  // A release over chosen cell (2, 5): the 23rd pick, row by row.
  c.DropOnChosenCell(2, 5);
  EXPECT_EQ(Entry(Page(), picked[22]).State, 0);
  EXPECT_EQ(CountInState(kPlainItem, kReserved), 23);
  c.DropOnChosenCell(2, 5);  // now empty
  c.DropOnChosenCell(4, 0);  // outside the grid
  EXPECT_EQ(CountInState(kPlainItem, kReserved), 23);
}

TEST_F(PetTradeChoiceTest, LargestTopRowsFollowThePageLengths) {
  struct Case {
    int32_t length, largest;
  };
  const Case cases[] = {{21, 4}, {20, 3}, {1, 0}, {0, 0}, {100000, 102}};
  Tvy_ItemSelectForm& c = OpenChoice();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.length);
    role.Pages[0].Length = k.length;
    c.UpdateRanges();
    EXPECT_EQ(c.MaxTopRows[0], k.largest);
  }
  role.Pages[0].Length = 0;
}

TEST_F(PetTradeChoiceTest, AnInventoryCellPicksByTheScrolledRow) {
  std::vector<int32_t> held;
  for (uint16_t key = 1; key <= 12; ++key) held.push_back(Give(kPlainItem, key, 5));
  Tvy_ItemSelectForm& c = OpenChoice();
  c.TopRows[static_cast<size_t>(Page() - 1)] = 1;
  c.DropOnInventoryCell(1, 1);  // row 2, column 1: entry 11
  EXPECT_EQ(Entry(Page(), held[11]).State, kReserved);
  c.DropOnInventoryCell(5, 0);
  c.DropOnInventoryCell(0, 4);
  EXPECT_EQ(CountInState(kPlainItem, kReserved), 1);
}

// ---- the partner and the faction test ----

TEST_F(PetTradeWindowTest, ThePartnerPick) {
  constexpr int32_t kOther = 70002;
  Tgk_Man& other = Man(kOther);
  Tgk_NPC npc;
  struct Case {
    const char* what;
    HoverObject* hit;
    int32_t petKind;  // of the picked player's pet; -1 none
    std::vector<std::string> sent;
    std::string notice;
  };
  const Case cases[] = {
      {"nothing", nullptr, -1, {}, ""},
      {"own", &Own(), -1, {}, ""},
      {"player with a pet", &other, 52001, {}, "无法与身上已有Q宝的玩家进行交易"},
      {"player with a kind-0 pet", &other, 0, {Pet(21, I(kOther))}, ""},
      {"player", &other, -1, {Pet(21, I(kOther))}, ""},
      {"npc", &npc, -1, {}, "欲进行Q宝交易请点选玩家"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Notices.clear();
    other.Pet.reset();
    if (c.petKind >= 0) {
      other.ShowPet(52001, "bao");
      ASSERT_TRUE(other.Pet);
      other.Pet->Kind = c.petKind;
    }
    PickPetTradePartner(c.hit);
    EXPECT_EQ(Drain(), c.sent);
    EXPECT_EQ(LastNotice(), c.notice);
  }
}

TEST_F(PetTradeWindowTest, FactionArtQualification) {
  struct Case {
    int32_t faction;
    uint16_t art;
    uint16_t level;
    bool qualifies;
  };
  const Case cases[] = {
      {36, 3616, 50, true}, {36, 3616, 49, false}, {36, 3607, 80, true},
      {36, 3608, 90, false}, {35, 3616, 90, false},
  };
  Tgk_Player* me = Own().Player();
  ASSERT_NE(me, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.art * 100 + c.level);
    me->FactionId = c.faction;
    for (auto& a : role.MartialArts) a = MartialArtSlot{};
    role.MartialArts[17].ArtId = c.art;
    role.MartialArts[17].Level = c.level;
    EXPECT_EQ(HasFactionArtQualification(), c.qualifies);
  }
}

// ---- the windows under the mouse ----

class PetTradeMouseTest : public PetTradeChoiceTest {
 protected:
  // Presses reach the windows only in the game stage.
  PetTradeMouseTest() {
    stage.Stage = Tgk_StageCtrl::StageGame;
    WidgetPics = &pics;
  }
  ~PetTradeMouseTest() override {
    WidgetPics = nullptr;
    FrameNow = savedFrame;
  }
  uint32_t savedFrame = FrameNow;
  OpaqueWidgetPics pics;
  void Frame() {
    handler.ApplyDeferred();
    handler.BeginFrame();
    handler.Draw(screen);
  }
  // A press on the widget's middle, released at (toX, toY) (the same point
  // when negative).
  void Press(Tgk_GrBasic* w, int32_t toX = -1, int32_t toY = -1) {
    const Rect r = w->ScreenRect();
    const int32_t x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    handler.MouseMove(0, x, y);
    Frame();
    handler.MouseDown(0, 0, x, y);
    if (toX >= 0) {
      // The pointer is seen over the release point for a frame first.
      handler.MouseMove(0, toX, toY);
      Frame();
    }
    handler.MouseUp(0, 0, toX >= 0 ? toX : x, toX >= 0 ? toY : y);
    Frame();
    // A pressed button comes up a quarter second later.
    FrameNow += 300;
    Frame();
  }
  Surface screen{800, 600};
};

TEST_F(PetTradeMouseTest, TheChoiceScrollsByItsBarAndItsCloseButtonGivesThePicksBack) {
  std::vector<int32_t> held;
  for (uint16_t key = 1; key <= 30; ++key) held.push_back(Give(kPlainItem, key, 5));
  Tvy_PetTradeForm& w = OpenTrade(2);
  Press(w.ItemsButton);
  ASSERT_TRUE(w.ItemChoice);
  Tvy_ItemSelectForm& c = *w.ItemChoice;
  EXPECT_EQ(c.GetBoundsRect(), (Rect{100, 30, 649, 465}));
  Press(c.TabButtons[static_cast<size_t>(Page() - 1)]);
  EXPECT_TRUE(c.TabButtons[static_cast<size_t>(Page() - 1)]->Selected);
  // Six rows of five: the bar runs over the top rows 0..5.
  EXPECT_EQ(c.ScrollBar->Max, 5);
  // Two presses on its down arrow.
  const WidgetPoint bar = c.ScrollBar->ScreenPos();
  for (int i = 0; i < 2; ++i) c.ScrollBar->MouseDown(0, bar.x + 10, bar.y + c.ScrollBar->Height - 10);
  EXPECT_EQ(c.TopRows[static_cast<size_t>(Page() - 1)], 2);
  c.DropOnInventoryCell(0, 0);
  EXPECT_EQ(Entry(Page(), held[10]).State, kReserved);
  Press(c.CloseButton);
  EXPECT_EQ(Entry(Page(), held[10]).State, 0);
  Frame();  // the hide the button queued a moment after the press
  EXPECT_EQ(c.Visible, 0);
  EXPECT_EQ(handler.ModalForm, &w) << "the trade takes the presses again";
  EXPECT_TRUE(Drain().empty());
}

TEST_F(PetTradeMouseTest, TheTradeAndItsChoiceWorkWithTheMouse) {
  const int32_t a = Give(kPlainItem, 1, 5);
  ASSERT_LT(a, 20);
  Tvy_PetTradeForm& w = OpenTrade(2);
  EXPECT_EQ(handler.ModalForm, &w) << "the trade takes the presses";
  Press(w.ItemsButton);
  ASSERT_TRUE(w.ItemChoice);
  Tvy_ItemSelectForm& c = *w.ItemChoice;
  ASSERT_EQ(c.Visible, 1);
  EXPECT_EQ(handler.ModalForm, &c);
  Press(c.TabButtons[static_cast<size_t>(Page() - 1)]);
  EXPECT_EQ(c.Tag, Page());
  // The pick happens where the button comes up, even outside the window;
  // the picked entry's cell is then empty and picks nothing more.
  Press(c.InventoryCells[static_cast<size_t>(a)], 5, 5);
  EXPECT_EQ(Entry(Page(), a).State, kReserved);
  Press(c.InventoryCells[static_cast<size_t>(a)]);
  EXPECT_EQ(CountInState(kPlainItem, kReserved), 1);
  EXPECT_EQ(c.Chosen[0][0].ItemId, kPlainItem);
  // A press on the chosen cell gives it back, a second pick chooses again.
  Press(c.ChosenCells[0]);
  EXPECT_EQ(Entry(Page(), a).State, 0);
  EXPECT_EQ(c.Chosen[0][0].ItemId, 0);
  Press(c.InventoryCells[static_cast<size_t>(a)]);
  Press(c.OkButton);
  EXPECT_EQ(Drain(), std::vector<std::string>{Offer24({Rec(kPlainItem, 1, 5)})});
  EXPECT_EQ(c.Visible, 0);
  EXPECT_EQ(handler.ModalForm, &w) << "the trade takes the presses again";
  // The server puts the item on the table: the first cell shows it.
  Table(1, Rec(kPlainItem, 1, 5));
  EXPECT_EQ(w.Cells[0]->CurrentEntry().ItemId, kPlainItem);
  Press(w.ConfirmButton);
  EXPECT_EQ(Drain(), std::vector<std::string>{Pet(22, Bt(1))});
  Press(w.CloseButton);
  EXPECT_EQ(Drain(), std::vector<std::string>{Pet(22, Bt(0))});
}

// The window and its controls stand where the layout puts them, on their
// pictures; each press does what its control is for, the state buttons and
// the close box sending their requests.
TEST_F(PetTradeMouseTest, TheControlsStandOnTheLayoutAndSendTheirRequests) {
  Tvy_PetTradeForm& w = OpenTrade(2);
  EXPECT_EQ(w.GetBoundsRect(), (Rect{150, 50, 686, 475}));
  EXPECT_EQ(w.PicId, WidgetPics->IndexOfPic("pad012"));
  Table(1, Rec(kPlainItem, 1, 5) + Rec(kPlainItem, 2, 5) + Rec(kPlainItem, 3, 5) + Rec(kPlainItem, 4, 5) +
               Rec(kPlainItem, 5, 5));  // 5 items: top rows 0..2
  const struct {
    const char* what;
    Tgk_GrBasic* control;
    Rect place;  // from the window's corner
    const char* picture;
    std::vector<std::string> sent;
    uint8_t page;
    int32_t topRow;
  } cases[] = {
      {"next page", w.NextButton, {280, 329, 301, 346}, "pad014", {}, 2, 0},
      {"previous page", w.PreviousButton, {73, 329, 94, 346}, "pad013", {}, 1, 0},
      {"item list down", w.DownButton, {445, 301, 462, 321}, "pad019", {}, 1, 1},
      {"item list up", w.UpButton, {445, 116, 462, 136}, "pad018", {}, 1, 0},
      {"second step", w.SecondStepButton, {322, 367, 398, 397}, "pad016", {Pet(22, Bt(2))}, 1, 0},
      {"confirm", w.ConfirmButton, {145, 368, 221, 398}, "pad015", {Pet(22, Bt(1))}, 1, 0},
      {"close", w.CloseButton, {477, 45, 493, 61}, "cls002", {Pet(22, Bt(0))}, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.control, nullptr);
    const Rect r = c.control->ScreenRect();
    EXPECT_EQ((Rect{r.left - w.Left, r.top - w.Top, r.right - w.Left, r.bottom - w.Top}), c.place);
    EXPECT_EQ(static_cast<Tgk_Button*>(c.control)->PicId, WidgetPics->IndexOfPic(c.picture));
    Press(c.control);
    EXPECT_EQ(Drain(), c.sent);
    EXPECT_EQ(w.Page, c.page);
    EXPECT_EQ(w.TopRow, c.topRow);
  }
  EXPECT_EQ(w.Editable, 0) << "confirm locks the own offer";
  EXPECT_EQ(w.Visible, 1) << "the close box waits for the server";
  const struct {
    Tgk_GrBasic* control;
    Rect place;
  } more[] = {
      {w.MoneyButton, {417, 329, 455, 352}},   {w.ItemsButton, {443, 74, 467, 112}},
      {w.PageThumb, {97, 330, 107, 340}},      {w.ItemThumb, {443, 136, 453, 146}},
      {w.MoneyLabel, {313, 333, 413, 349}},    {w.Cells[0], {358, 76, 394, 112}},
      {w.Cells[11], {398, 276, 434, 312}},
  };
  for (const auto& m : more) {
    ASSERT_NE(m.control, nullptr);
    const Rect r = m.control->ScreenRect();
    EXPECT_EQ((Rect{r.left - w.Left, r.top - w.Top, r.right - w.Left, r.bottom - w.Top}), m.place);
  }
  EXPECT_EQ(w.ItemsButton->PicId, WidgetPics->IndexOfPic("pad23"));
  const int32_t money = w.MoneyButton->PicId;
  EXPECT_TRUE(money == WidgetPics->IndexOfPic("sil001s") || money == WidgetPics->IndexOfPic("sil001"));
}

// The money stands right-aligned in its label, near black; no caption and
// no page count are drawn beside it, and the values' labels stand at x 86
// from y 210 (page 1: five rows).
TEST_F(PetTradeMouseTest, TheMoneyLabelAndTheInfoRows) {
  Tvy_PetTradeForm& w = OpenTrade(2);
  ASSERT_TRUE(Send(183, Sub(29, I(kFriendId) + I(300))));
  std::vector<WidgetTextDraw> draws;
  WidgetTextObserver = [&](const WidgetTextDraw& d) { draws.push_back(d); };
  Frame();
  WidgetTextObserver = nullptr;
  const auto drawn = [&](const std::string& text) -> const WidgetTextDraw* {
    for (const WidgetTextDraw& d : draws)
      if (d.Text == text) return &d;
    return nullptr;
  };
  const WidgetTextDraw* m = drawn("300");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->TextColor, 0x0841);
  EXPECT_GT(m->X - (w.Left + 313), 50) << "right-aligned in the 100-pixel label";
  EXPECT_LE(m->X - (w.Left + 313), 100);
  EXPECT_EQ(drawn("交易金额"), nullptr);
  EXPECT_EQ(drawn("1/3"), nullptr);
  const char* const labels[] = {"驯服度", "成长值", "饱食度", "疲劳值", "学习力"};
  for (int32_t i = 0; i < 5; ++i) {
    const WidgetTextDraw* d = drawn(labels[i]);
    ASSERT_NE(d, nullptr) << labels[i];
    EXPECT_EQ(d->X - w.Left, 86);
    EXPECT_EQ(d->Y - w.Top, 210 + 20 * i);
    EXPECT_EQ(d->TextColor, 0xFFE0);
  }
  const WidgetTextDraw* tameness = drawn("60");
  ASSERT_NE(tameness, nullptr);
  EXPECT_EQ(tameness->X - w.Left, 146);
  EXPECT_EQ(tameness->TextColor, 0xFFFF);
}

TEST_F(PetTradeMouseTest, ThePagesAndTheMoneyButton) {
  Tvy_PetTradeForm& w = OpenTrade(2);
  const struct {
    Tgk_Button* button;
    uint8_t page;
  } steps[] = {{w.NextButton, 2}, {w.NextButton, 3}, {w.NextButton, 3}, {w.PreviousButton, 2}};
  for (const auto& s : steps) {
    Press(s.button);
    EXPECT_EQ(w.Page, s.page);
  }
  prompt.NumberCallback = nullptr;
  Press(w.MoneyButton);
  EXPECT_TRUE(static_cast<bool>(prompt.NumberCallback)) << "side 2 is asked the amount";
}

}  // namespace
