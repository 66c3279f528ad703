// The reward windows: the digits-only editor, the quick-action and bonus
// chooser (discard, recycle, referral, packages), the treasure prompt, the
// treasure-box picture, the exchange window, the card collection and the
// daily-login window, with the exact requests they queue and the refusals
// they show.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "features/arts/qel_highlevelskill.h"
#include "features/events/card_system.h"
#include "features/events/day_login.h"
#include "features/events/dov_showbmp.h"
#include "features/events/item_exchange.h"
#include "features/events/mir_bonus.h"
#include "features/events/mir_editor.h"
#include "features/events/mir_eventwindows.h"
#include "features/events/mir_treasure.h"
#include "features/events/reward_openers.h"
#include "mrg_writer.h"
#include "platform/clock.h"
#include "res/day_login_items.h"
#include "res/item_table.h"
#include "prize_window_fixture.h"
#include "reward_files.h"
#include "ui/gk_okcancelform.h"
#include "ui/scroll_listbox.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_grid.h"
#include "ui/widget_text.h"
#include "world/map/gk_gditemmanager.h"
#include "windows/chat_fixture.h"
#include "windows/gk_itemform.h"
#include "windows/item_use.h"

namespace {

// Each int is cut to its low byte, and push_back keeps zero bytes, so a request with 0x00 inside
// it compares in full, which a C string literal would not allow.
std::string RwBytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}
// Writes the low byte first, the order in which the requests carry 16-bit numbers: 40001 is 0x9C41
// and becomes 41 9C.
std::string RwLe16(uint16_t v) { return RwBytes({v & 0xFF, v >> 8}); }

// Shared world for the reward window tests. The constructor enters a few known items in the global
// item table, Carry puts them in the role's pages, and the destructor frees whichever windows a
// test left open. A test opens a window through its opener, answers the prompt or confirmation,
// then compares the queued requests and notices.
class RewardWindowsTest : public PrizeWindowWorld {
 protected:
  RewardWindowsTest() {
    role.Strength = 20;  // carrying capacity 100
    role.Constitution = 0;
    role.LoadBonus = 0;
    role.PetSelector = 0;
    // The ids map to the table indices 29900 to 29907. Only 37474 weighs anything (5 units), so
    // load checks depend on that item alone while the others test counts and room.
    AddItem(37435, 29900, "红包", 0);
    AddItem(37473, 29901, "福袋", 0);
    AddItem(37474, 29902, "宝箱", 5);
    AddItem(16101, 29903, "春卡", 0);
    AddItem(16102, 29904, "夏卡", 0);
    AddItem(16105, 29905, "星卡", 0);
    AddItem(40001, 29906, "石头", 0);
    AddItem(40002, 29907, "木头", 0);
  }
  // The windows hang on global pointers that outlive a single test, so each must go here or the
  // next test would start with a window already open. The queued frees are run after that.
  ~RewardWindowsTest() override {
    FreeNow(BonusChooser);
    FreeNow(TreasurePrompt);
    FreeNow(TreasureBoxPicture);
    FreeNow(ExchangeWindow);
    FreeNow(CardWindow);
    FreeNow(DailyLoginWindow);
    FreeQueued();
    // Cleared only when it points at this fixture's own form, which is about to be destroyed; a
    // pointer set to something else is left as it is.
    if (InventoryWindow == &inventory) InventoryWindow = nullptr;
    // The daily-login test points this global at a table on its own stack, so it must not outlive
    // the test.
    DayLoginItems = nullptr;
  }
  // Takes over a table index for an item id. The old record is pushed to saved before it is
  // overwritten; in the reverse order the saved copy would already hold the test's values. Every
  // item gets kind 20, so a test that needs another inventory page or a card changes the kind
  // afterwards.
  void AddItem(uint16_t id, uint16_t index, const std::string& name, uint8_t weight) {
    saved.push_back(ItemTable[index]);
    ItemTable[index].SetName(name);
    ItemTable[index].SetKind(20);
    ItemTable[index].SetWeight(weight);
    ItemIdIndex[id] = index;
    items.emplace_back(id, index);
  }
  // n entries of the item on the page (1..5), after those there.
  void Carry(int page, uint16_t id, int32_t n, uint16_t key = 1, uint8_t extra = 0) {
    // Pages are numbered from 1 by the callers but stored from 0. Each unit takes an entry of its
    // own, so n must fit in what is left of Entries.
    InventoryPage& p = role.Pages[page - 1];
    for (int32_t i = 0; i < n; ++i) p.Entries[p.Length++] = InventoryEntry{id, key, extra, 1, 0, 0};
    // Count has to follow Length, since both describe the same filled entries and a page with only
    // one of them raised would be inconsistent.
    p.Count = p.Length;
  }

};

// ---- the number editor ----

TEST_F(RewardWindowsTest, TheNumberEditorKeepsDigitsOnlyAndItsValue) {
  TMir_Editor e;
  e.CharInput('1');
  // A character that is not a digit is dropped without disturbing what is there: 1, a, 2 leaves
  // "12".
  e.CharInput('a');
  e.CharInput('2');
  EXPECT_EQ(e.Text, "12");
  EXPECT_EQ(e.Value, 12);
  // 8 is backspace. KeyDown receives the variable itself, so it is set to 8 again before the
  // second call, whatever the first one left in it.
  uint16_t back = 8;
  e.KeyDown(back, 0);
  back = 8;
  e.KeyDown(back, 0);
  EXPECT_EQ(e.Text, "");
  EXPECT_EQ(e.Value, 0) << "deleting the last digit";
  // Eleven nines exceed a signed 32-bit number, so the value stops at the maximum instead of
  // wrapping round.
  for (char c : std::string("99999999999")) e.CharInput(static_cast<uint8_t>(c));
  EXPECT_EQ(e.Value, 2147483647) << "beyond the 32-bit range";
}

// ---- the bonus chooser ----

TEST_F(RewardWindowsTest, DiscardSendsUpToFiftyUnitsAndRefusesFiftyOne) {
  InventoryWindow = &inventory;
  Tgk_GdItemManager grounds;
  GroundItems = &grounds;
  Carry(3, 40001, 60);
  struct Case {
    int32_t count;
    size_t entries;
    const char* notice;
  };
  // The three cases separate the limits. 60 units are carried, so 51 is refused by the limit of 50
  // and not for lack of items, and 10 is refused only because the ground is nearly full.
  for (const Case& c : {Case{50, 50, nullptr}, Case{51, 0, "一次最多只能丢弃50个"}, Case{10, 0, "地上物太多，暂时无法丢弃"}}) {
    // An empty ground takes 50; one of 695 items has no room for 10 more,
    // and 51 is refused before the ground is looked at.
    grounds.LiveCount = c.count == 50 ? 0 : 695;
    inventory.SelectedItemId = 40001;
    inventory.SelectedSecondKey = 1;
    inventory.SelectedPage = 3;
    inventory.SelectedCount = 60;
    // The chooser's text carries the item name, the separator #@# and the range of counts; the
    // selected fields of the inventory form tell it which entries are meant.
    ASSERT_TRUE(OpenBonusChooser(4, "石头#@#(1..60)"));
    BonusChooser->ChooseOption(2);
    Answer(std::to_string(c.count));
    const auto sent = Sent();
    if (c.entries == 0) {
      EXPECT_TRUE(sent.empty()) << c.count;
      // Refusals give a notice and queue nothing, not even a request for the part that would have
      // been allowed.
      EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0][0], '\x0D');
      // One code byte, then nine bytes for each unit: 50 units make 1 + 450 = 451 bytes. The first
      // five of the nine are id, second key and extra.
      EXPECT_EQ(sent[0].size(), 1 + 9 * c.entries);
      EXPECT_EQ(sent[0].substr(1, 5), RwLe16(40001) + RwLe16(1) + RwBytes({0}));
    }
    EXPECT_EQ(BonusChooser, nullptr) << "the chooser closes";
    // Runs the queued frees so that the next case opens its chooser from a clean state.
    FreeQueued();
  }
  // grounds lives on this test's stack, so the global must be cleared before it goes out of scope.
  GroundItems = nullptr;
}

TEST_F(RewardWindowsTest, RecycleSendsSortedRunsOfTheLowestKeysAndTakesThemOffTheMirror) {
  InventoryWindow = &inventory;
  // Page 4 matches by id alone: three keys, the lowest three sorted are
  // key 2, key 2, key 5.
  uint8_t page4Kind = 0;
  while (ItemKindPage(page4Kind) != 4 && page4Kind < 255) ++page4Kind;
  // The page follows from the item's kind, so the loop above looks for a kind that maps to page 4
  // and the item is given that kind.
  ItemTable[ItemIdIndex[40002]].SetKind(page4Kind);
  // The search also ends at 255 when no kind matches, so the page is confirmed before the test
  // relies on it.
  ASSERT_EQ(ItemPage(40002), 4);
  // The keys go in as 9, 5, 2, 2, not in sorted order, so the request below can only come out
  // right if the entries are sorted first.
  Carry(4, 40002, 1, 9);
  Carry(4, 40002, 1, 5);
  Carry(4, 40002, 2, 2);
  inventory.SelectedItemId = 40002;
  inventory.SelectedSecondKey = 2;
  inventory.SelectedPage = 4;
  inventory.SelectedCount = 4;
  ASSERT_TRUE(OpenBonusChooser(4, "木头#@#(1..4)"));
  BonusChooser->ChooseOption(3);
  Answer("3");
  EXPECT_TRUE(Sent().empty()) << "asked first";
  confirm.OkClick();
  // Equal keys are joined in a run of seven bytes: id, key, extra and a 16-bit count. Three units
  // out of keys 2, 2, 5, 9 give key 2 twice and key 5 once.
  const std::string group2 = RwLe16(40002) + RwLe16(2) + RwBytes({0}) + RwLe16(2);
  const std::string group5 = RwLe16(40002) + RwLe16(5) + RwBytes({0}) + RwLe16(1);
  EXPECT_EQ(Sent(), std::vector<std::string>{RwBytes({0x99, '#'}) + group2 + group5});
  // The groups' entries leave the mirror at once: key 9 stays.
  EXPECT_EQ(role.CountItem(40002), 1);
  EXPECT_EQ(role.Pages[3].Count, 1);

  // Recycling the last charm of a while-carried bonus takes the bonus away.
  FreeQueued();
  Tqel_HighLevelSkill skills;
  AdvancedSkillState = &skills;
  AddItem(58396, 29908, "日之符", 0);
  Carry(ItemPage(58396), 58396, 1);
  // The charm must be in the pages before the recalculation, because the value read next is the
  // baseline that includes its bonus.
  skills.RecalcEquipStats(0);
  const int32_t with = skills.SunDefence;
  inventory.SelectedItemId = 58396;
  inventory.SelectedSecondKey = 1;
  inventory.SelectedPage = static_cast<uint8_t>(ItemPage(58396));
  inventory.SelectedCount = 1;
  ASSERT_TRUE(OpenBonusChooser(4, "日之符#@#(1..1)"));
  BonusChooser->ChooseOption(3);
  Answer("1");
  confirm.OkClick();
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_EQ(role.CountItem(58396), 0);
  // The defence falls by the charm's 100 with no recalculation called here, so recycling itself
  // has to refresh the skill state.
  EXPECT_EQ(skills.SunDefence, with - 100);
  // skills is a local object, so the global pointer is dropped before it is destroyed.
  AdvancedSkillState = nullptr;
}

TEST_F(RewardWindowsTest, CountLineNamesTheCarriedCount) {
  InventoryWindow = &inventory;
  // Nothing is carried in this test: the 17 and the name in the chat line come from the chooser's
  // text, not from a count of the pages.
  ASSERT_TRUE(OpenBonusChooser(4, "石头#@#(1..17)"));
  BonusChooser->ChooseOption(4);
  EXPECT_EQ(LastChatLine(), "您身上目前有「17」个「石头」");
  EXPECT_EQ(BonusChooser, nullptr);
}

TEST_F(RewardWindowsTest, ShortcutPlacementPutsTheTypedCountOnTheBarAndRefusesCards) {
  InventoryWindow = &inventory;
  Carry(3, 40001, 5);
  inventory.SelectedItemId = 40001;
  inventory.SelectedSecondKey = 1;
  inventory.SelectedPage = 3;
  inventory.SelectedCount = 5;
  ASSERT_TRUE(OpenBonusChooser(4, "石头#@#(1..5)"));
  BonusChooser->ChooseOption(1);
  EXPECT_EQ(BonusChooser, nullptr) << "the chooser makes way for the prompt";
  EXPECT_EQ(prompt.Prompt, "请输入要放置「石头」的物品到快捷列的数量(1..5)");
  // More than carried is cut to the carried count, not refused.
  Answer("9");
  int32_t placed = 0;
  for (const QuickItemSlot& q : role.QuickSlots) placed += q.ItemId == 40001;
  EXPECT_EQ(placed, 5);
  // Carry gives entries state 1; placing them on the bar changes it to 20, which marks each of the
  // five units as in use there.
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(role.Pages[2].Entries[i].State, 20) << i;
  // Placement changes only local state at this point; no request is queued.
  EXPECT_TRUE(Sent().empty());
  FreeQueued();

  // A card may not go on the bar: the chooser stays and nothing is asked.
  ItemTable[ItemIdIndex[16101]].SetKind(44);
  inventory.SelectedItemId = 16101;
  ASSERT_TRUE(OpenBonusChooser(4, "春卡#@#(1..1)"));
  // The earlier placement left its text in the prompt. It is emptied so that finding it empty
  // later proves that nothing was asked.
  prompt.Prompt.clear();
  BonusChooser->ChooseOption(1);
  EXPECT_NE(BonusChooser, nullptr);
  EXPECT_TRUE(prompt.Prompt.empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{"此物品不能放置快捷列上"});
}

TEST_F(RewardWindowsTest, ReferralAccountsAndNames) {
  struct Case {
    const char* text;
    const char* notice;
    bool sends;
  };
  // The account needs ten characters, the QZ prefix in either case of letter and eight digits. The
  // cases fail in turn on length, a stray letter at the end, a wrong prefix and the player's own
  // account.
  for (const Case& c : {Case{"QZ1234567", "请填完整十码", false}, Case{"qz12345678", nullptr, true},
                        Case{"QZ1234567x", "请正确输入帐号", false}, Case{"XX12345678", "请正确输入帐号", false},
                        Case{"QZ00005000", "介绍人不能是自己", false}}) {
    // With 20 the prompt asks for an account and with 21, further down, for a name; the two use
    // different requests.
    TMir_Bonus::AskReferral(20);
    ASSERT_NE(BonusChooser, nullptr);
    EXPECT_EQ(prompt.TextEditor->Text, "QZ") << "pre-filled";
    Answer(c.text);
    const auto sent = Sent();
    if (c.sends) {
      // The digits travel as a 32-bit number, low byte first: 12345678 is 0x00BC614E, hence 4E 61
      // BC 00. The prefix is not sent.
      EXPECT_EQ(sent, std::vector<std::string>{RwBytes({0x8A, 0x10, 0x4E, 0x61, 0xBC, 0x00})}) << c.text;
    } else {
      EXPECT_TRUE(sent.empty()) << c.text;
      EXPECT_EQ(Notices(), std::vector<std::string>{c.notice}) << c.text;
    }
    EXPECT_EQ(BonusChooser, nullptr);
  }
  // A name cannot be checked by its form, so it goes through a confirmation first, unlike the
  // account, which is sent as soon as it is answered. The name's bytes follow the two code bytes
  // with no length in front.
  TMir_Bonus::AskReferral(21);
  Answer("柳青");
  EXPECT_TRUE(Sent().empty()) << "asked first";
  confirm.OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{RwBytes({0x31, 0x3C}) + "柳青"});
}

TEST_F(RewardWindowsTest, PackageChoicesSendTheirByteAndTheRebateItsLetter) {
  ASSERT_TRUE(OpenBonusChooser(6, std::string()));
  BonusChooser->ChooseOption(2);
  // The choice alone queues nothing to compare; the request follows the confirmation.
  confirm.OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{RwBytes({0x98, 101, 8})});
  ASSERT_TRUE(OpenBonusChooser(2, std::string()));
  BonusChooser->ChooseOption(3);
  confirm.OkClick();
  // The last byte equals the option chosen here, 3, whereas the chooser above sent 101 and 8 for
  // its option 2.
  EXPECT_EQ(Sent(), std::vector<std::string>{RwBytes({0x8A, 0x11, 3})});
}

// ---- the treasure prompt ----

TEST_F(RewardWindowsTest, TreasureMapItemPointsAtZoneSixAndDigsOnlyNearby) {
  // Opened by window name with the number 1, the prompt gets a fixed place, with no position data
  // passed in.
  ASSERT_TRUE(OpenRewardWindow("TMir_Treasure", 1));
  ASSERT_NE(TreasurePrompt, nullptr);
  EXPECT_EQ(TreasurePrompt->MapNumber, 6);
  EXPECT_EQ(TreasurePrompt->X, 8736);
  EXPECT_EQ(TreasurePrompt->Y, 2304);
  EXPECT_FALSE(TreasurePrompt->CanDig) << "on another map";
  EXPECT_EQ(TreasurePrompt->Text, "宝藏深藏于「第6海域」，座标：(8736_2304) ");
  // Yes closes the prompt even when digging is not possible, and then no request is queued.
  TreasurePrompt->YesClick();
  EXPECT_EQ(TreasurePrompt, nullptr);
  EXPECT_TRUE(Sent().empty());

  men.OwnCharacter().MapNumber = 9806;
  struct Case {
    int32_t dx, dy;
    bool dig;
  };
  // The item being used is held in global state; its id, second key and extra are what the dig
  // request must carry.
  ItemUseState.PendingItem = {58100, 3, 7, 0};
  // Nearness is tested on each axis separately and includes the limit: 200 and -200 together pass
  // although the straight distance is about 283, while 201 on one axis fails.
  for (const Case& c : {Case{200, -200, true}, Case{201, 0, false}}) {
    men.OwnCharacter().X = 1000 + c.dx;
    men.OwnCharacter().Y = 2000 + c.dy;
    // The data is three 16-bit numbers, low byte first: map, X and Y.
    OpenTreasurePrompt(RwLe16(9806) + RwLe16(1000) + RwLe16(2000), 0);
    ASSERT_NE(TreasurePrompt, nullptr);
    EXPECT_EQ(TreasurePrompt->CanDig, c.dig) << c.dx;
    TreasurePrompt->YesClick();
    const auto sent = Sent();
    if (c.dig)
      EXPECT_EQ(sent, std::vector<std::string>{RwBytes({0x98, 0x09}) + RwLe16(58100) + RwLe16(3) + RwBytes({7})});
    else
      EXPECT_TRUE(sent.empty());
  }
  // The pending item is global, so it is emptied to keep it from reaching later tests.
  ItemUseState.PendingItem = {};
}

// ---- the treasure box ----

TEST_F(RewardWindowsTest, TreasureBoxSendsItsModesRequestOnceAfter2400Ms) {
  struct Case {
    uint8_t mode;
    std::string request;
  };
  // Modes 0 to 3 each have a request of their own. Mode 4 plays through the same times and ends
  // without sending.
  for (const Case& c : {Case{0, RwBytes({0x31, 0x7F})}, Case{1, RwBytes({0x31, 0x99})},
                        Case{2, RwBytes({0x31, 0x83})}, Case{3, RwBytes({0x31, 0xB1})}, Case{4, ""}}) {
    // The picture takes its start from this clock, so the times passed below are absolute: 101000
    // is 1000 ms in.
    FrameNow = 100000;
    ASSERT_TRUE(OpenTreasureBox(c.mode));
    TDov_ShowBmp* box = TreasureBoxPicture;
    EXPECT_FALSE(OpenTreasureBox(c.mode)) << "a second confirmation keeps the one window playing";
    EXPECT_EQ(TreasureBoxPicture, box);
    EXPECT_EQ(box->BoxMode, c.mode);
    // Both limits are strict: at exactly 1000 ms the box is still closed and at exactly 2400 ms it
    // still plays; one millisecond more changes each.
    EXPECT_FALSE(box->ShowsOpenBox(101000));
    EXPECT_TRUE(box->ShowsOpenBox(101001));
    EXPECT_FALSE(box->Step(102400));
    EXPECT_TRUE(Sent().empty());
    // True means the picture is finished. The global is already empty by then, so box should not
    // be used after this call.
    EXPECT_TRUE(box->Step(102401));
    EXPECT_EQ(TreasureBoxPicture, nullptr);
    const auto sent = Sent();
    if (c.request.empty())
      EXPECT_TRUE(sent.empty());
    else
      EXPECT_EQ(sent, std::vector<std::string>{c.request}) << int(c.mode);
    FreeQueued();
  }
}

// ---- the exchange window ----

TEST_F(RewardWindowsTest, ExchangeChecksSpaceOnlineTimeAndQueuesOneRequestPerUnit) {
  ExchangeRecipe free;
  free.Id = 7;
  free.Tab = 1;
  free.RewardId = 37473;
  free.RewardCount = 1;
  // The limit is 300 entries in total: 299 and the one reward fit, and one more carried entry
  // makes 301 and gives result 2.
  Carry(1, 40001, 299);
  EXPECT_EQ(TItem_Exchange::CheckExchange(free, 1), 0) << "300 entries after the exchange";
  Carry(1, 40001, 1);
  EXPECT_EQ(TItem_Exchange::CheckExchange(free, 1), 2) << "301";
  EXPECT_STREQ(TItem_Exchange::ResultText(2), "空间或负重不足，无法兑换");
  // The full page is emptied, otherwise the exchange further down would fail for lack of room.
  role.Pages[0] = InventoryPage{};

  // A kind 1 condition looks at the online time. For the value 10 it holds from 480 onwards, so
  // 479 falls just short.
  stage->OnlineTime = 479;
  EXPECT_FALSE(TItem_Exchange::ConditionHolds({1, 10}));
  stage->OnlineTime = 480;
  EXPECT_TRUE(TItem_Exchange::ConditionHolds({1, 10}));
  // Cut to 16 bits, 70000 would become 4464 and could match a real item, so a value that large has
  // to fail before any lookup.
  EXPECT_FALSE(TItem_Exchange::ConditionHolds({5, 70000})) << "no item id beyond 16 bits";

  ExchangeRecipe paid = free;
  // The two bytes of the id differ, so the request shows their order: 02 comes before 01.
  paid.Id = 0x0102;
  paid.Needs[0] = {37435, 2};
  paid.Price = 100;
  role.Money = 1000;
  Carry(ItemPage(37435), 37435, 5);
  // The window reads its recipes from the file when it opens, so the file has to be written first.
  WriteData("Exchange.dat", databuilder::WriteExchangeRecipes({paid}));
  OpenItemExchange();
  ASSERT_NE(ExchangeWindow, nullptr);
  ASSERT_EQ(ExchangeWindow->List.size(), 1u);
  ExchangeWindow->ExchangeClick(0);
  Answer("2");
  // The request holds the recipe id but no count, so two units are sent as two identical requests.
  const std::string one = RwBytes({0x96, 0x0F, 0x02, 0x01});
  EXPECT_EQ(Sent(), (std::vector<std::string>{one, one}));
  EXPECT_EQ(Notices(), std::vector<std::string>{"兑换成功"}) << "told at once, before the server answers";
  // The first exchange left the local pages alone, so five are still counted. Three units need
  // six, and the price of 300 is within the 1000 held, so the items are what fails.
  ExchangeWindow->ExchangeClick(0);
  Answer("3");
  EXPECT_TRUE(Sent().empty()) << "six needed, five carried";
  EXPECT_EQ(Notices(), std::vector<std::string>{"条件不符，无法兑换"});

  // The hints of the filter caption and of a requirement's counts.
  TItem_Exchange& w = *ExchangeWindow;
  // Paints the window with the mouse at a given point and counts how often each of the two hints
  // is drawn. It returns the filter hint's count first, then the requirement hint's.
  const auto hintsAt = [&](int32_t x, int32_t y) {
    handler.MouseX = x;
    handler.MouseY = y;
    std::vector<std::string> texts;
    WidgetTextObserver = [&texts](const WidgetTextDraw& d) { texts.push_back(d.Text); };
    Surface target(800, 600);
    w.Paint(target);
    // The observer holds a reference to the local texts, so it must be removed before the lambda
    // returns.
    WidgetTextObserver = nullptr;
    return std::make_pair(std::count(texts.begin(), texts.end(), "自动筛选可兑换物品"),
                          std::count(texts.begin(), texts.end(), "拥有数量/需求数量"));
  };
  EXPECT_EQ(hintsAt(w.Left + 50, w.Top + 20), std::make_pair(std::ptrdiff_t{1}, std::ptrdiff_t{0}));
  EXPECT_EQ(hintsAt(w.Left + 40, w.Top + 155), std::make_pair(std::ptrdiff_t{0}, std::ptrdiff_t{1}));
  EXPECT_EQ(hintsAt(w.Left + 300, w.Top + 300), std::make_pair(std::ptrdiff_t{0}, std::ptrdiff_t{0}));
  w.Close();
  // Closing takes effect through the deferred work, which has to run before the window is opened
  // again below.
  handler.ApplyDeferred();

  // A file shorter than its count opens no window.
  std::vector<uint8_t> cut = databuilder::WriteExchangeRecipes({paid, free});
  // Only the last byte is missing, so the first recipe is still whole; the opener nevertheless
  // refuses the file.
  cut.resize(cut.size() - 1);
  WriteData("Exchange.dat", cut);
  OpenItemExchange();
  EXPECT_EQ(ExchangeWindow, nullptr);
}

TEST_F(RewardWindowsTest, ExchangeFilesCutShortKeepTheirWholeRecords) {
  const auto bytes = databuilder::WriteExchangeRecipes(databuilder::StandardExchangeRecipes());
  std::string error;
  // The cuts fall before and inside the four-byte count, exactly after the first record, one byte
  // before the end and at the end.
  for (size_t cut : {size_t{0}, size_t{3}, size_t{4 + 47}, bytes.size() - 1, bytes.size()}) {
    const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    const auto recipes = ParseExchangeRecipes(part, error);
    // Records are 47 bytes after the count: 51 bytes give (51 - 4) / 47 = 1. The test for less
    // than 4 comes first because the subtraction is unsigned and would wrap.
    const size_t whole = cut < 4 ? 0 : std::min<size_t>(3, (cut - 4) / 47);
    EXPECT_EQ(recipes.size(), whole) << cut;
    // The same string is used for every cut, so the parser must also empty it on success, or the
    // last, complete round would still show the earlier error.
    EXPECT_EQ(error.empty(), whole == 3) << cut;
  }
  const auto all = ParseExchangeRecipes(bytes, error);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2].Conditions[0].Kind, 1);
  EXPECT_EQ(all[2].Conditions[0].Value, 10u);
  EXPECT_EQ(all[2].Needs[1].ItemId, 37474);
  EXPECT_EQ(all[1].Price, 5000u);
}

// ---- the card collection ----

TEST_F(RewardWindowsTest, CardSetsClaimAddAndRefuse) {
  CardSet empty;
  empty.Id = 1;
  empty.Name = "空套";
  CardSet two;
  two.Id = 2;
  two.Name = "双卡";
  // Positions left at zero hold no card. 16101 stands at 1 and at 5, so that it matters which of
  // its places is filled.
  two.Cards[1] = 16101;
  two.Cards[3] = 16102;
  two.Cards[5] = 16101;
  WriteData("Qzcard1.dat", databuilder::WriteCardSets({empty, two}));
  OpenCardSystem();
  ASSERT_NE(CardWindow, nullptr);
  TCard_System& w = *CardWindow;
  ASSERT_EQ(w.Sets.size(), 2u);
  EXPECT_TRUE(w.IsComplete(0)) << "a set without cards";
  EXPECT_EQ(w.CompletedSets(), 1);
  w.SetList->Selected = 0;
  w.ClaimClick();
  // The claim names the set by its id as a 16-bit number, not by its row in the list: row 0 is set
  // 1.
  EXPECT_EQ(Sent(), std::vector<std::string>{RwBytes({0x0C, 0x04, 0x01, 0x00})});
  // The claimed mark is kept by set id in the stage. Once it is there, the same click gives a
  // notice instead of a request.
  stage->SetCardSetClaimed(1, true);
  w.ClaimClick();
  EXPECT_EQ(Notices(), std::vector<std::string>{"奖励已经领过了"});

  w.SetList->Selected = 1;
  w.ClaimClick();
  EXPECT_EQ(Notices(), std::vector<std::string>{"套卡尚未搜集完成"});
  TCard_ItemImage card;
  card.ItemId = 16101;
  card.OwnedCard = true;
  // Adding asks for confirmation and then sends the set id and the position. 16101 goes to 5, not
  // to the free place at 1.
  w.AddCard(&card);
  confirm.OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{RwBytes({0x0C, 0x05, 0x02, 0x00, 5})}) << "the later position";
  // Owned cards are numbered 16 to a set, so position 5 of set 2 is (2 - 1) * 16 + 5 = 21.
  stage->SetCardOwned(16 + 5, true);
  w.AddCard(&card);
  // Position 1 is still not owned, yet the card is refused as already present, so its later place
  // alone decides.
  EXPECT_EQ(Notices(), std::vector<std::string>{"春卡已经存在于双卡中"});
  card.ItemId = 16105;
  w.AddCard(&card);
  EXPECT_EQ(Notices(), std::vector<std::string>{"星卡不属于双卡"});
  EXPECT_TRUE(Sent().empty());
  // card is on this test's stack; the window must not keep a pointer to it after the test ends.
  w.LastClicked = nullptr;

  // 6400 is 400 sets of 16 positions. The numbers just past the end, 6401 and 401, read as false,
  // while 6400 itself can be set and read.
  EXPECT_FALSE(stage->IsCardOwned(6401));
  EXPECT_FALSE(stage->IsCardSetClaimed(401));
  stage->SetCardOwned(6400, true);
  EXPECT_TRUE(stage->IsCardOwned(6400));
}

// Showing the window shows every child, the milestone list too; the set
// browser, the page it opens on, draws without it.
TEST_F(RewardWindowsTest, TheSetBrowserDrawsWithoutTheMilestoneList) {
  WriteData("Qzcard1.dat", databuilder::WriteCardSets(databuilder::StandardCardSets()));
  WriteData("Qzcard2.dat", databuilder::WriteCardMilestones(databuilder::StandardCardMilestones()));
  OpenCardSystem();
  ASSERT_NE(CardWindow, nullptr);
  TCard_System& w = *CardWindow;
  Surface screen(800, 600);
  const struct {
    int page;  // 0: as opened
    bool milestones;
  } cases[] = {{0, false}, {1, true}, {2, false}};
  for (const auto& c : cases) {
    if (c.page != 0) w.ShowPage(static_cast<uint8_t>(c.page));
    // The list's visibility is read only after painting, because drawing the page is what puts it
    // right after the window was shown.
    w.Paint(screen);
    EXPECT_EQ(w.MilestoneList->Visible != 0, c.milestones) << c.page;
  }
}

TEST_F(RewardWindowsTest, DamagedCardFilesGiveEmptyLists) {
  const auto sets = databuilder::WriteCardSets(databuilder::StandardCardSets());
  std::string error;
  EXPECT_EQ(ParseCardSets(sets, error).size(), 2u);
  EXPECT_TRUE(error.empty());
  // One missing byte empties the whole list, unlike the exchange recipes, which keep their
  // complete records.
  std::vector<uint8_t> shortSets(sets.begin(), sets.end() - 1);
  EXPECT_TRUE(ParseCardSets(shortSets, error).empty());
  EXPECT_FALSE(error.empty());
  std::vector<uint8_t> longName = sets;
  // The first 4 skips the count in front of the records. The byte changed is the length stored
  // ahead of the name.
  longName[4 + card_fields::kNameAt] = 40;  // past its field
  EXPECT_TRUE(ParseCardSets(longName, error).empty());
  std::vector<uint8_t> bigCount = sets;
  // This count is stored as text, a length byte and then digits. "256" is well formed but does not
  // fit in a byte.
  bigCount[4 + card_fields::kReward1CountAt] = 3;
  std::memcpy(&bigCount[4 + card_fields::kReward1CountAt + 1], "256", 3);
  EXPECT_TRUE(ParseCardSets(bigCount, error).empty()) << "a count above 255";
  const auto stones = databuilder::WriteCardMilestones(databuilder::StandardCardMilestones());
  EXPECT_EQ(ParseCardMilestones(stones, error).size(), 2u);
  std::vector<uint8_t> badAttribute = stones;
  // The first 4 skips the count and the second reaches the attribute in the first record; 24 is
  // outside the accepted range.
  badAttribute[4 + 4] = 24;
  EXPECT_TRUE(ParseCardMilestones(badAttribute, error).empty());

  WriteData("Qzcard1.dat", shortSets);
  OpenCardSystem();
  ASSERT_NE(CardWindow, nullptr) << "the window opens empty";
  EXPECT_TRUE(CardWindow->Sets.empty());
  // Claiming with no sets in the list must do nothing rather than look up a row that does not
  // exist.
  CardWindow->ClaimClick();
  EXPECT_TRUE(Sent().empty());
}

// ---- the daily login ----

TEST_F(RewardWindowsTest, DailyLoginClaimsOnceAndRefusesAFullBag) {
  FakeClock clock(0, LocalDateTime{2026, 12, 16, 10, 0, 0, 0});
  ScopedClock scoped(clock);
  const int64_t today = clock.Local().DayNumber();
  // A four-byte count of 2, followed by records of 16 bytes each: the day in four bytes, then item
  // id and amount. 0x62, 0x92 is 0x9262, or 37474.
  std::vector<uint8_t> table = {2, 0, 0, 0};
  for (int day = 1; day <= 2; ++day) {
    const uint8_t rec[16] = {static_cast<uint8_t>(day), 0, 0, 0, 0x62, 0x92, 2, 0};  // 37474 x2, weight 5 each
    table.insert(table.end(), rec, rec + 16);
  }
  TDayLoginItemTBManager days;
  days.LoadFromBytes(table, "DayLoginItem.dat");
  DayLoginItems = &days;
  OpenDailyLogin();
  ASSERT_NE(DailyLoginWindow, nullptr);

  // The low byte of the state is the day and the high byte tells whether it was claimed: 1 is day
  // 1 still open, 0x0101 is day 1 claimed.
  role.DailyLoginState = 1;
  role.LastLoginDay = static_cast<uint16_t>(today);
  DailyLoginWindow->Claim();
  EXPECT_EQ(Sent(), std::vector<std::string>{RwBytes({0xC1, 0x04, 0x02})});
  role.DailyLoginState = 0x0101;
  DailyLoginWindow->Claim();
  EXPECT_EQ(Notices(), std::vector<std::string>{"今日奖励已经领取!"});

  role.DailyLoginState = 2;
  ASSERT_EQ(role.GetMaxLoad(), 100);
  // Reaching the limit already counts as too heavy: 18 * 5 + 2 * 5 = 100 is refused, so the load
  // must stay below the capacity.
  Carry(ItemPage(37474), 37474, 18);  // 90 of 100: the reward's 10 reach the limit exactly
  ASSERT_EQ(role.GetCarriedWeight(), 90);
  DailyLoginWindow->Claim();
  EXPECT_EQ(Notices(), std::vector<std::string>{"领取失败，请确认空间负重。"});
  // The heavy items are removed so that the next refusal can come only from the number of entries.
  role.Pages[ItemPage(37474) - 1] = InventoryPage{};
  // Here 300 entries are refused, while the exchange window accepts exactly 300.
  Carry(1, 40001, 298);  // 298 + 2 = 300
  DailyLoginWindow->Claim();
  EXPECT_EQ(Notices(), std::vector<std::string>{"领取失败，请确认空间负重。"});
  EXPECT_TRUE(Sent().empty());

  struct Case {
    int64_t lastDay;
    uint16_t word;
    int32_t day;
    bool claimed;
  };
  // The run goes on only from a day claimed yesterday: day 5 claimed gives day 6, open. A missed
  // claim, a gap of two days, a last day in the future or a day number of 32 in a 31-day table
  // starts again at 1.
  for (const Case& c : {Case{today, 0x0105, 5, true}, Case{today - 1, 0x0105, 6, false},
                        Case{today - 1, 0x0120, 1, false}, Case{today - 1, 0x0005, 1, false},
                        Case{today + 3, 0x0105, 1, false}, Case{today - 2, 0x0105, 1, false}}) {
    const auto shown = TDay_Login::DisplayedDay(today, c.word, static_cast<uint16_t>(c.lastDay), 31);
    EXPECT_EQ(shown.Day, c.day) << c.lastDay - today << " " << c.word;
    EXPECT_EQ(shown.Claimed, c.claimed);
  }
  EXPECT_EQ(TDay_Login::FirstListedDay(3, 31), 3);
  // From 16 to 31 is sixteen days, so day 20 is listed from 16 to keep the list full; day 3 has
  // enough days after it and comes first.
  EXPECT_EQ(TDay_Login::FirstListedDay(20, 31), 16);
}

// ---- the hundred-pocket bag ----

// The inventory copy of the bag's store mode shows the role's pages.
class RewardBagTest : public RewardWindowsTest {
 protected:
  RewardBagTest() {
    // The function captures this fixture, so it is valid only while the fixture lives and is
    // removed in the destructor, after the bag window that uses it.
    GridOwnInventoryPage = [this](int32_t page) {
      std::vector<GridEntry> out;
      const InventoryPage& p = role.Pages[static_cast<size_t>(page - 1)];
      for (int32_t i = 0; i < p.Length; ++i)
        out.push_back({p.Entries[i].ItemId, p.Entries[i].SecondKey, p.Entries[i].Extra, p.Entries[i].State});
      return out;
    };
  }
  ~RewardBagTest() override {
    FreeNow(PocketBagWindow);
    GridOwnInventoryPage = nullptr;
  }
  // Builds bag contents of five bytes per item, with the keys running from 0 to n - 1 so that no
  // two records are equal.
  static std::string Records(uint16_t id, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += RwLe16(id) + RwLe16(static_cast<uint16_t>(i)) + RwBytes({0});
    return r;
  }
  // The index of the item's cell on the grid's current page, or -1.
  static int32_t CellOf(TMir_Grid& g, uint16_t id, uint16_t key) {
    const auto& cells = g.Cells[static_cast<size_t>(g.Page())];
    // Cells hold signed 16-bit numbers, so 40001 is stored as -25535; without the casts no id
    // above 32767 would ever match.
    for (size_t i = 0; i < cells.size(); ++i)
      if (cells[i].ItemId == static_cast<int16_t>(id) && cells[i].SecondKey == static_cast<int16_t>(key))
        return static_cast<int32_t>(i);
    return -1;
  }
};

TEST_F(RewardBagTest, TheBagStoresItsHundredthItemAndRefusesTheNext) {
  Carry(3, 40002, 1, 2, 3);
  Carry(3, 40002, 1, 4, 0);
  Carry(3, 40001, 1, 1, 0);
  Carry(3, 58404, 1, 1, 0);
  ItemTable[29906].SetTradeClass(8);  // 40001 may not go into the bag
  // 98 whole records and two stray bytes, 492 bytes in all. The leftover is too short for a
  // record, so two of the hundred places stay free.
  OpenPocketBag(1, Records(40005, 98) + RwBytes({1, 2}));
  ASSERT_NE(PocketBagWindow, nullptr);
  TMir_SuperPiLi& bag = *PocketBagWindow;
  EXPECT_EQ(bag.StoredList.size(), 98u) << "the cut record is dropped";
  EXPECT_EQ(bag.FreeSlots, 2);
  TMir_Grid& left = *bag.LeftGrid;
  // The grid counts its pages from 0, so 2 is the page that Carry calls 3.
  left.Tag = 2;  // the page of 40001 and 40002

  bag.LeftItemClicked(40001, 1, 0, CellOf(left, 40001, 1));
  EXPECT_EQ(Notices(), std::vector<std::string>{"此物品不可存放"});
  EXPECT_NE(CellOf(left, 40001, 1), -1) << "a refused item stays";
  EXPECT_TRUE(TMir_SuperPiLi::IsStorable(58405)) << "whatever its class";
  ItemTable[29906].SetTradeClass(0);
  bag.LeftItemClicked(40002, 2, 3, CellOf(left, 40002, 2));
  bag.LeftItemClicked(40001, 1, 0, CellOf(left, 40001, 1));
  EXPECT_EQ(bag.FreeSlots, 0) << "the 100th is stored";
  EXPECT_EQ(CellOf(left, 40002, 2), -1);
  bag.LeftItemClicked(40002, 4, 0, CellOf(left, 40002, 4));
  EXPECT_EQ(Notices(), std::vector<std::string>{"数量过多"});
  // The handler is checked before it is called, so that a missing one fails the test here rather
  // than in the call below.
  ASSERT_TRUE(bag.RightGrid->OnItemDropIn);
  EXPECT_FALSE(bag.RightGrid->OnItemDropIn(40002, 4, 0, 0, 5, std::string())) << "a drop is checked alike";
  EXPECT_EQ(Notices(), std::vector<std::string>{"数量过多"});

  // A right-click in the list sends the item back to its tab.
  bag.RightItemClicked(40001, 1, 0, CellOf(*bag.RightGrid, 40001, 1));
  EXPECT_EQ(bag.FreeSlots, 1);
  EXPECT_NE(CellOf(left, 40001, 1), -1);
  // Cancel undoes every pending move, so both free places return although one item was still
  // waiting in the list.
  bag.CancelClick();
  EXPECT_EQ(bag.PendingCount(), 0);
  EXPECT_EQ(bag.FreeSlots, 2);
  EXPECT_EQ(PocketBagWindow, &bag) << "cancel keeps the window";
  EXPECT_NE(CellOf(left, 40002, 2), -1);

  bag.LeftItemClicked(40002, 2, 3, CellOf(left, 40002, 2));
  // The left grid is turned to another page before OK: what is sent comes from the pending moves,
  // not from the page on view.
  left.Tag = 0;
  EXPECT_TRUE(Notices().empty());
  bag.OkClick();
  // Only the newly added item is sent, as id, key and extra; the 98 already in the bag are not
  // repeated.
  EXPECT_EQ(Sent(), std::vector<std::string>{RwBytes({0x98, 0xAD}) + RwLe16(40002) + RwLe16(2) + RwBytes({3})});
  EXPECT_EQ(PocketBagWindow, nullptr) << "OK closes";
}

// Whether an item may go into the bag follows its trade class (4, 8 and 12
// may not), not its kind.
TEST_F(RewardBagTest, StorableFollowsTheTradeClass) {
  // The last three rows give 4, 8 and 12 as the kind with class 0, so a mix-up of the two fields
  // would show at once. Class 5 shows that the refusal is not a range.
  const struct {
    uint8_t kind, tradeClass;
    bool storable;
  } cases[] = {{20, 0, true}, {20, 4, false}, {20, 8, false}, {20, 12, false}, {20, 5, true},
               {4, 0, true},  {8, 0, true},   {12, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << int(c.kind) << " class " << int(c.tradeClass));
    ItemTable[29907].SetKind(c.kind);
    ItemTable[29907].SetTradeClass(c.tradeClass);
    EXPECT_EQ(TMir_SuperPiLi::IsStorable(40002), c.storable);
  }
  ItemTable[29907].SetKind(20);
  ItemTable[29907].SetTradeClass(0);
  const auto savedIndex = ItemIdIndex[58404];
  // 58404 is pointed for a moment at the record with class 4, to show that its id outweighs the
  // class. The old index is put back afterwards because the map is shared.
  ItemIdIndex[58404] = 29907;
  ItemTable[29907].SetTradeClass(4);
  EXPECT_TRUE(TMir_SuperPiLi::IsStorable(58404)) << "whatever its class";
  ItemIdIndex[58404] = savedIndex;
  ItemTable[29907].SetTradeClass(0);
  EXPECT_FALSE(TMir_SuperPiLi::IsStorable(40943)) << "the waist pack";
}

TEST_F(RewardBagTest, TakingOutChecksLoadAndRoomAndSendsTheList) {
  role.Strength = 20;  // carrying capacity 100; 37474 weighs 5
  Carry(3, 40001, 297);
  Carry(5, 40002, 1);
  OpenPocketBag(2, RwLe16(37474) + RwLe16(7) + RwBytes({1}) + RwLe16(40001) + RwLe16(8) + RwBytes({0}) +
                       RwLe16(58404) + RwLe16(9) + RwBytes({0}));
  ASSERT_NE(PocketBagWindow, nullptr);
  TMir_SuperPiLi& bag = *PocketBagWindow;
  TMir_Grid& left = *bag.LeftGrid;
  // In take-out mode the items are not spread over tabs, so items from different inventory pages
  // share page 0.
  ASSERT_EQ(left.Cells.size(), 1u) << "the contents on one page";
  bag.LeftItemClicked(37474, 7, 1, CellOf(left, 37474, 7));
  EXPECT_EQ(bag.PendingCount(), 1);
  bag.RightItemClicked(37474, 7, 1, CellOf(*bag.RightGrid, 37474, 7));
  bag.LeftItemClicked(37474, 7, 1, CellOf(left, 37474, 7));
  EXPECT_EQ(bag.TakeWeight, 0) << "in and out again leaves the weight";
  bag.LeftItemClicked(40001, 8, 0, CellOf(left, 40001, 8));
  EXPECT_EQ(bag.PendingCount(), 2);
  // 297 carried, one on page 5 and 2 to take: a right-click refuses the
  // 300th place, a drop (not counting page 5) takes it.
  bag.LeftItemClicked(58404, 9, 0, CellOf(left, 58404, 9));
  EXPECT_EQ(Notices(), std::vector<std::string>{"空间不足"});
  EXPECT_TRUE(bag.RightGrid->OnItemDropIn(58404, 9, 0, 0, 2, std::string()));
  // 96 carried and 5 for the item make 101, one over the capacity, so this drop fails on load and
  // not on room.
  bag.CarriedWeight = 96;
  EXPECT_FALSE(bag.RightGrid->OnItemDropIn(37474, 9, 0, 0, 2, std::string()));
  EXPECT_EQ(Notices(), std::vector<std::string>{"负重不足"});
  bag.CarriedWeight = 0;
  bag.CancelClick();
  EXPECT_EQ(CellOf(left, 37474, 7) >= 0 && CellOf(left, 40001, 8) >= 0, true) << "every class back on the one page";
  bag.LeftItemClicked(37474, 7, 1, CellOf(left, 37474, 7));
  EXPECT_TRUE(Notices().empty());
  bag.OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{RwBytes({0x98, 0xAE}) + RwLe16(37474) + RwLe16(7) + RwBytes({1})});
  // The value says whether anything remains, not how many: two items are left and it is still 1.
  EXPECT_EQ(role.BagHoldsItems, 1) << "two items left in the bag";
}

}  // namespace
