// Using items: the inventory routine's guards, the handling by kind, the id
// table, the shortcut slots and the shortcut twin, on the own role with a
// small item table.
#include <gtest/gtest.h>

#include <map>

#include "chars/role_items_fixture.h"
#include "games/casino/wyl_sharkracemenu.h"
#include "stage/gk_gameset.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "ui/mir_textinputform.h"
#include "res/const_texts.h"
#include "windows/game_screen_keys.h"
#include "windows/gk_controlform.h"
#include "windows/gk_iteminfoform.h"
#include "windows/item_use.h"
#include "world/effectmanager.h"
#include "tables.h"
#include "features/events/dov_readbeatifycard.h"
#include "features/housing/mir_itemnpc.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/ships/mir_boatmanager.h"
#include "stage/gk_stagectrl.h"
#include "windows/gk_itemimage.h"

namespace {

// Fixture that right-clicks inventory entries or presses shortcut slots against real forms, then
// looks at three traces: the message queue through Sent or Drain, the notices through LastNotice,
// and the battleItems and windows records filled by the two hooks. The code under test reaches its
// forms through global pointers, so the constructor aims them at this object's members and the
// destructor clears them again.
class ItemUseTest : public RoleItemsTest {
 protected:
  ItemUseTest() {
    GameMenuHandler = &handler;
    SharedConfirmBox = &confirm;
    SharedTextPrompt = &prompt;
    OptionListForm = &list;
    GameCursor = &cursor;
    ItemInfoPopup = &popup;
    GameSettings = &settings;
    // Tests replace this static clock with fixed times, and it outlives them. The saved function
    // goes back in the destructor, or a later test would run at the fixed hour.
    savedDate = Tgk_StageCtrl::DateTimeNow;
    // State and hooks are globals, so both start from their defaults. A pill entry left over from
    // another test would otherwise turn an expected request into a refusal.
    ItemUseState = ItemUseStateRecord{};
    ItemUseHooks = ItemUseServices{};
    // Battle item commands are recorded by id alone; the second key and the extra byte are dropped
    // here.
    ItemUseHooks.BeginItemCommand = [this](uint16_t id, uint16_t, uint8_t) { battleItems.push_back(id); };
    // No window is built: the name maps to the argument of its latest opening. A second opening
    // under the same name overwrites the first, so a count in this map is 0 or 1, however often
    // the window was asked for.
    ItemUseHooks.OpenWindow = [this](const std::string& w, const ItemUse&, int32_t arg) { windows[w] = arg; };
    // OwnPlayer dereferences the lookup of kOwnId, so the own player has to be in the list before
    // a test calls it.
    players.AddPlayer(kOwnId);
    // Throws away whatever is queued so far, so a test's first Sent sees its own messages alone.
    Drain();
  }
  ~ItemUseTest() override {
    // The record is cleared while the index still leads to it. With the index zeroed first,
    // ItemTable[0] would be wiped instead and the added record would stay.
    for (uint16_t id : added_) {
      ItemTable[ItemIdIndex[id]] = ItemRecord{};
      ItemIdIndex[id] = 0;
    }
    ItemUseHooks = ItemUseServices{};
    ItemUseState = ItemUseStateRecord{};
    Tgk_StageCtrl::DateTimeNow = savedDate;
    GameSettings = nullptr;
    ItemInfoPopup = nullptr;
    GameCursor = nullptr;
    OptionListForm = nullptr;
    SharedTextPrompt = nullptr;
    SharedConfirmBox = nullptr;
    GameMenuHandler = nullptr;
  }
  // A record for the id (kind, use mode, its parameter, the art it teaches).
  void Item(uint16_t id, uint8_t kind, uint8_t useMode = 0, int32_t param = 0, uint16_t art = 0) {
    // Index 0 means the id has no record yet. New ids get rows from 29000 upwards in order of
    // arrival: the first takes 29000, the second 29001. Calling Item again for a known id rewrites
    // the same row and does not list it twice for the destructor.
    if (ItemIdIndex[id] == 0) {
      ItemIdIndex[id] = static_cast<uint16_t>(29000 + added_.size());
      added_.push_back(id);
    }
    ItemRecord& r = ItemTable[ItemIdIndex[id]];
    // Starting from an empty record keeps fields of an earlier definition, such as a use mode or a
    // taught art, from leaking into the new one.
    r = ItemRecord{};
    r.SetId(id);
    r.SetKind(kind);
    r.SetUseKind(useMode);
    r.SetEffectId(param);
    r.SetRelatedNumber(art);
    r.SetName("物品");
  }
  // Gives the item and right-clicks its entry; the entry index.
  int32_t Use(uint16_t id, uint8_t kind = 21, uint8_t state = 0) {
    // An id that already has a record keeps it, and the kind argument is then ignored. A test that
    // needs a certain kind, use mode or art therefore calls Item first.
    if (ItemIdIndex[id] == 0) Item(id, kind);
    // Second key 1 and extra 50 are fixed here; the expected requests further down are built with
    // the same two values.
    const int32_t i = Give(id, 1, 50, state);
    UseInventoryEntry(ItemPage(id), i, 10, 20);
    return i;
  }
  // The type bytes of the queued messages.
  std::vector<int> Sent() {
    std::vector<int> out;
    // Draining empties the queue, so each call reports just what was sent since the last one. The
    // cast to uint8_t matters where char is signed: type byte 153 would otherwise come out as
    // -103.
    for (const std::string& m : Drain()) out.push_back(static_cast<uint8_t>(m[0]));
    return out;
  }
  Tgk_Player& OwnPlayer() { return *players.GetByIndex(players.IndexOfId(kOwnId)); }
  // An empty string stands for no notice at all, which lets a case table use "" for silence. It
  // works only if older notices were cleared before the action.
  std::string LastNotice() const { return log.Notices.empty() ? "" : log.Notices.back().Text; }
  void ClearNotices() { log.Notices.clear(); }
  // Puts a fresh entry of the item on quick slot 0 (state 20).
  int32_t OnBar(uint16_t id, uint8_t kind = 21) {
    if (ItemIdIndex[id] == 0) Item(id, kind);
    const int32_t i = Give(id);
    // The returned index still leads to the entry on its page, so a test can check whether the
    // entry left state 20 after the slot was used.
    role.SetQuickSlot(0, ItemPage(id), i);
    return i;
  }

  Tgk_MenuHandler handler;
  Tgk_OKCancelForm confirm;
  Tgk_TextInputForm prompt;
  TMir_Form list;
  Tgk_Cursor cursor;
  Tgk_ItemInfoForm popup;
  Tgk_GameSet settings;
  std::function<double()> savedDate;
  std::vector<uint16_t> battleItems;
  std::map<std::string, int32_t> windows;
  std::vector<uint16_t> added_;
};

// Type byte of the use-item request, as Sent reports it.
constexpr int kUseRequest = 11;

// ---- guards ----

TEST_F(ItemUseTest, BlockedScenesRefuseEveryItemAndTheQuizLocksItsMaps) {
  struct Case {
    uint16_t map;
    uint8_t quiz;
    const char* notice;  // "" = used
  } cases[] = {
      {6457, 0, "特殊场景不能使用此指令"}, {15904, 0, "特殊场景不能使用此指令"}, {1742, 0, "特殊场景不能使用此指令"},
      {1300, 1, "「智力大挑战活动尚未结束」"}, {1300, 0, ""}, {15934, 0, ""},
  };
  // Map and quiz flag are both set in every round, so 1300 is tried with the flag up (refused) and
  // down (used). Map 15904 is refused here for the inventory, while the shortcut bar accepts it;
  // MapsAndMerchantListsDifferFromTheInventory holds that other half.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    scene.MapNumber = c.map;
    role.QuizEventFlag = c.quiz;
    ClearNotices();
    Use(40001);
    if (*c.notice == 0) {
      EXPECT_EQ(Sent(), std::vector<int>{kUseRequest});
    } else {
      EXPECT_EQ(LastNotice(), c.notice);
      EXPECT_TRUE(Sent().empty());
    }
  }
  // Equipment too.
  scene.MapNumber = 6457;
  ClearNotices();
  Use(11001, 1);
  EXPECT_EQ(LastNotice(), "特殊场景不能使用此指令");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ItemUseTest, AnAttributeWeaponEffectLocksTabOneOnly) {
  StartFight(1);
  // With the effect running, an entry of the first page is refused. The piece of kind 12 just must
  // not get this notice; what else happens to it is left open.
  fight->EffectRunning[2] = 1;
  Use(11001, 1);
  EXPECT_EQ(LastNotice(), "属性武器效果尚未结束,无法卸下此装备");
  ClearNotices();
  Use(22055, 12);
  EXPECT_NE(LastNotice(), "属性武器效果尚未结束,无法卸下此装备");
}

TEST_F(ItemUseTest, OnlyFreeAndToolStatesAreUsed) {
  for (uint8_t state : {0, 4, 3, 20}) {
    SCOPED_TRACE(state);
    // The page is emptied for each state, so the entry used is the one entry on it and nothing
    // carries over from the previous round.
    role.Pages[2] = InventoryPage{};
    Use(40001, 21, state);
    // States 0 and 4 each give one request. States 3 and 20 give none, and 20 is the state of an
    // entry lying on the quick bar, which has to be used through its slot.
    const bool used = state == 0 || state == 4;
    EXPECT_EQ(Sent().size(), used ? 1u : 0u);
  }
  EXPECT_TRUE(log.Notices.empty()) << "other states are ignored silently";
}

TEST_F(ItemUseTest, MerchantsAreRefusedTheirListOnly) {
  // The refusal goes by item id and not by kind: 45010 and 45401 are both of kind 45, yet just the
  // first is on the list for this profession.
  OwnPlayer().Profession = 11;
  Use(45010, 45);
  EXPECT_EQ(LastNotice(), "商人,不能使用此指令");
  ClearNotices();
  Use(45401, 45);
  EXPECT_NE(LastNotice(), "商人,不能使用此指令");
}

TEST_F(ItemUseTest, CounterTenSilencesTheStatusItemsInBattle) {
  StartFight(1);
  // A counter above 0 swallows the item before any branch can answer, so all three traces stay
  // empty: no notice, no request and no battle command.
  role.StatusCounters[10] = 3;
  Use(28046, 18);
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(battleItems.empty());
}

TEST_F(ItemUseTest, ItemOilDoesNothingOnItsOwn) {
  // Used directly, 28408 gives no request and no notice. Its part comes when a master manual is
  // read while it is held, see TheOilQuestionReadsTheMasterManualWithOrWithoutTheOil.
  Use(28408, 21);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(log.Notices.empty());
}

// ---- kinds ----

TEST_F(ItemUseTest, BattlePillsFollowTheBattleKind) {
  Item(28252, 18);
  Use(28252);
  EXPECT_EQ(LastNotice(), "此物品只能在战斗中使用...");

  // 10000 is the lowest value tried that passes the blood check; 9999 is refused at the end of
  // this test. Setting it first keeps that refusal from hiding the contest notices in the cases.
  role.StoreAttribute(24, 10000);
  struct Case {
    uint8_t kind;
    const char* notice;  // "" = the battle command
  } cases[] = {{6, "武林大会,无法食用此丹药"}, {10, "门派比武,无法食用此丹药"}, {32, "模拟比武,无法食用此丹药"},
               {19, "名门之战,无法食用此丹药"}, {1, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    StartFight(c.kind);
    ClearNotices();
    battleItems.clear();
    const int32_t i = Use(28252);
    if (*c.notice != 0) {
      EXPECT_EQ(LastNotice(), c.notice);
      EXPECT_TRUE(battleItems.empty());
    } else {
      EXPECT_EQ(battleItems, std::vector<uint16_t>{28252});
      EXPECT_EQ(Entry(3, i).ItemId, 0) << "the entry is cleared";
    }
  }
  StartFight(1);
  role.StoreAttribute(24, 9999);
  ClearNotices();
  Use(28252);
  EXPECT_EQ(LastNotice(), "你的血量太低了, 先治疗一下吧!");
}

TEST_F(ItemUseTest, TheKillingPillRestartsOnlyOnceItsTimerRanOut) {
  Item(28202, 18);
  Use(28202);
  EXPECT_EQ(LastNotice(), "「杀气不减丹」药效开始");
  // The duration counts seconds while Later takes milliseconds: 1200 seconds have run out once
  // 1201 * 1000 ms have passed, so the third use starts the pill anew.
  EXPECT_EQ(role.KillPillTimer.Duration, 1200);
  EXPECT_EQ(Sent(), std::vector<int>{kUseRequest});
  Use(28202);
  EXPECT_EQ(LastNotice(), "「杀气不减丹」药效时间未过，不能使用此物品");
  EXPECT_TRUE(Sent().empty());
  Later(1201 * 1000);
  Use(28202);
  EXPECT_EQ(LastNotice(), "「杀气不减丹」药效开始");
  EXPECT_EQ(Sent(), std::vector<int>{kUseRequest});
  // In a battle the pill is the battle command and its timer stays.
  StartFight(1);
  // The clock moves on past the duration once more, so outside a battle this use would restart the
  // timer. An unchanged start time proves that the battle branch leaves the timer alone.
  const uint64_t started = role.KillPillTimer.StartMs;
  Later(1201 * 1000);
  Use(28202);
  EXPECT_EQ(battleItems, std::vector<uint16_t>{28202});
  EXPECT_EQ(role.KillPillTimer.StartMs, started);
}

// The limit check ends the step of kind 30 but not the whole use. The tail for use mode 1 still
// runs, and with parameter 4 it opens the exchange list without sending a request.
TEST_F(ItemUseTest, KindThirtyRunsTheTailEvenWhenItsLimitsRefuse) {
  Item(58950, 30, 1, 4);  // no limit row: refused silently
  Use(58950);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(list.Caption, "请选择兑换物品");
  EXPECT_TRUE(list.Showing);
}

TEST_F(ItemUseTest, EffectItemsNeedAnEffect) {
  // For use mode 6 the parameter is the effect id. 0 means there is none and the use ends
  // silently; 77 gets as far as adding the effect and reports the failure.
  Item(40101, 21, 6, 0);
  Use(40101);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(log.Notices.empty());
  Item(40102, 21, 6, 77);
  Use(40102);
  EXPECT_EQ(LastNotice(), "效果添加失败");
}

TEST_F(ItemUseTest, EffectsOfARunningKindAskFirstAndKindTwelveOpensThePractice) {
  TEffectTBManager table;
  TEffectManager running;
  // Effects 80 and 81 share kind 14, and 82 is of kind 12. The name of 81 is empty, so the
  // question expected below can take its name just from the running effect 80.
  table.LoadFromBytes(databuilder::EffectFile({databuilder::EffectEntry{80, 14, "神行", "", "", {"", "", "", ""}},
                                               databuilder::EffectEntry{81, 14, "", "", "", {"", "", "", ""}},
                                               databuilder::EffectEntry{82, 12, "练功", "", "", {"", "", "", ""}}}),
                      "Effect.dat");
  EffectTable = &table;
  ItemEffects = &running;
  Item(40105, 21, 6, 81);
  confirm.Question.clear();
  Use(40105);
  EXPECT_TRUE(confirm.Question.empty()) << "nothing of the kind runs: used at once";
  EXPECT_FALSE(Sent().empty());
  // Once 80 runs, the same item that went through a moment ago has to ask first, and nothing is
  // sent until the question is answered.
  running.Start(80, 0, 60000);
  Use(40105);
  EXPECT_EQ(confirm.Question, "神行 使用中确定要使用吗?");
  EXPECT_TRUE(Sent().empty());
  Item(40106, 21, 6, 82);
  Use(40106);
  EXPECT_EQ(windows.count("TMir_DrillWugon"), 1u);
  // Every one of the 50 slots holds another effect: nothing can be added.
  for (int32_t id = 1000; running.Count() < TEffectManager::kSlots; ++id) running.Start(id, 0, 60000);
  // The earlier use of 40106 left its window in the map. Without clearing it the count of 0 below
  // could not hold.
  windows.clear();
  Item(40107, 21, 6, 82);
  Use(40107);
  EXPECT_EQ(LastNotice(), "效果添加失败");
  EXPECT_EQ(windows.count("TMir_DrillWugon"), 0u);
  // The table and the running effects are locals of this test, so both globals must let go of them
  // before the scope ends.
  EffectTable = nullptr;
  ItemEffects = nullptr;
}

TEST_F(ItemUseTest, UseModeOneFollowUpsAndPlainConsumablesAreUsed) {
  // Parameter 0 of use mode 1 has no window of its own, so one right-click passes two steps and
  // each sends the use request. Parameter 3 leads to a window instead.
  Item(40103, 21, 1, 0);
  Use(40103);
  EXPECT_EQ(Sent(), (std::vector<int>{kUseRequest, kUseRequest})) << "the consumable step and the tail";
  Item(40104, 21, 1, 3);
  Use(40104);
  EXPECT_EQ(windows.count("TMir_Laba"), 1u);
}

TEST_F(ItemUseTest, BooksAreStudiedAfterTheReadingHold) {
  Item(35901, 25);
  // A countdown begun 100 ms ago still holds the reader back, and the book does nothing. At 5001
  // ms the hold is over and the study goes ahead, whether it ends in a request or in a notice.
  cursor.CountdownStart = FrameNow - 100;
  Use(35901);
  EXPECT_TRUE(Sent().empty());
  cursor.CountdownStart = FrameNow - 5001;
  Use(35901);
  EXPECT_FALSE(log.Notices.empty() && Sent().empty()) << "the study request or its refusal";
}

// ---- the id table ----

TEST_F(ItemUseTest, MemoryItemsAskAtTheirThresholds) {
  struct Case {
    uint16_t id;
    uint16_t attribute;
    int64_t value;
    const char* expect;  // the question or the refusal
  } cases[] = {
      {63523, 40, 25000, "确定现在要记忆学点吗？"},   {63523, 40, 24999, "学点为25000以上才能记忆"},
      {63524, 40, 40200, "确定现在要把学点取出？"},   {63524, 40, 40201, "学点为40200以下才能记忆"},
      {48027, 40, 0, "确定现在要把学点取出？"},       {48027, 40, 1, "学点为零才能使用"},
      {58399, 55, 500000, "确定现在要储存杀气吗？"}, {58399, 55, 499999, "杀气需大于500000才能储存"},
      {58400, 55, 500000, "确定现在要把杀气取出？"}, {58400, 55, 500001, "杀气需小于500000才能使用"},
  };
  // The limits belong to the allowed side: 25000 may be stored and 24999 not, 40200 may be taken
  // out and 40201 not. Item 48027 passes at exactly 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SCOPED_TRACE(c.value);
    role.StoreAttribute(c.attribute, c.value);
    confirm.Question.clear();
    ClearNotices();
    Use(c.id);
    // An item that may be used asks a question, a refused one gives a notice. The confirm box is
    // shared by all cases, so its old question is cleared before each use; otherwise it would hide
    // the refusal.
    const std::string got = !confirm.Question.empty() ? confirm.Question : LastNotice();
    EXPECT_EQ(got, c.expect);
  }
}

TEST_F(ItemUseTest, EventHoursStopTheManualStudy) {
  Item(57001, 21, 0, 0, 1001);
  role.SetMartialArt(1001, 50, 0);
  // The clock counts days, with the time of day as the fraction: 21.5 / 24 is half past nine in
  // the evening, inside the event hours. The second clock, 19.5 / 24, is half past seven and lies
  // outside them.
  Tgk_StageCtrl::DateTimeNow = [] { return 46000.0 + 21.5 / 24.0; };
  Use(57001);
  EXPECT_EQ(LastNotice(), "活动期间无法使用");
  Tgk_StageCtrl::DateTimeNow = [] { return 46000.0 + 19.5 / 24.0; };
  ClearNotices();
  Use(57001);
  EXPECT_NE(LastNotice(), "活动期间无法使用");
}

TEST_F(ItemUseTest, GatheringMapsAdmitTheirOwnTools) {
  // On this map 45007 may work and its entry goes to state 4, while 45001 is passed over without a
  // notice and stays free. The mask leaves the top bit of the state out of the comparison.
  PlaceOwn(100, 100, 9122);
  const int32_t i = Use(45007, 45);
  EXPECT_EQ(Entry(4, i).State & 0x7F, 4) << "work starts";
  const int32_t j = Use(45001, 45);
  EXPECT_EQ(Entry(4, j).State, 0);
  EXPECT_TRUE(log.Notices.empty());
}

TEST_F(ItemUseTest, ContestBattlesRefuseTheirItems) {
  // The refusals differ by battle kind and item: kind 32 stops 28268 but does not give 28055 that
  // notice, and kind 10 stops 28055 with words of its own.
  StartFight(32);
  Use(28268, 21);
  EXPECT_EQ(LastNotice(), "模拟比武,无法使用");
  ClearNotices();
  Use(28055, 21);
  EXPECT_NE(LastNotice(), "模拟比武,无法使用");
  StartFight(10);
  Use(28055, 21);
  EXPECT_EQ(LastNotice(), "门派竞技中无法使用此道具");
}

TEST_F(ItemUseTest, GameMastersDoNotDrill) {
  // Role id 100 counts as a game master and opens nothing. With the own id back, the same item
  // opens the drill window with argument 4.
  role.Id = 100;
  Use(28286, 21);
  EXPECT_TRUE(windows.empty());
  role.Id = kOwnId;
  Use(28286, 21);
  EXPECT_EQ(windows.at("Tdov_DrillWugon"), 4);
}

TEST_F(ItemUseTest, RefusalsAlwaysStop) {
  // The load refusal of the boxes does not go on to the use.
  role.Strength = 0;
  Use(37174, 21);
  EXPECT_EQ(LastNotice(), "空间或负重不足");
  EXPECT_TRUE(Sent().empty());
  // Nor does the learning-point reset for a non-merchant.
  Item(48035, 21, 1, 0);
  Use(48035);
  EXPECT_EQ(LastNotice(), "使用条件不符");
  EXPECT_TRUE(Sent().empty());
}

// The refusals of the table's rows: one case each, with what the row tests.
TEST_F(ItemUseTest, TableRowsRefuseWithTheirOwnWords) {
  // An empty setup means that the freshly reset role already fails the row's condition. The other
  // cases bring about the one state that the row refuses.
  struct Case {
    uint16_t id;
    std::function<void()> setup;
    const char* notice;
  };
  const std::vector<Case> cases = {
      {28283, [this] { role.StoreAttribute(61, 100000000); }, "名声已达100000000!"},
      {28319, [] {}, "累计在线时间不足！"},
      {37152, [] {}, "你不属于任何组织,无法使用此功能"},
      {37158, [] {}, "需有「经典秘宝」才能开启"},
      {37198, [] {}, "需有「究极宝盒」才能开启"},
      {37254, [] {}, "需有「武学宝盒」才能开启"},
      {37186, [this] { StartFight(1); }, "战斗中不能使用此物品"},
      {63067, [this] { Own().Group = reinterpret_cast<Tgk_Group*>(&list); }, "组队状况下,不能使用此指令"},
      {44069, [] {}, "需装备养成武器"},
      {63065, [] {}, "非商人不能用..."},
      {63534, [this] { Own().PartyId = 9; }, "组队状态下不可使用此物品"},
      {58521, [this] { StartFight(1); }, "战斗中不能使用此物品"},
      {28270, [] {}, "非战斗中,无法使用"},
      {28271, [] {}, "非战斗中,无法使用"},
      {28178, [this] { StartFight(1); }, "战斗中不能使用此物品"},
      {58603, [] {}, "非战斗中,无法使用"},
      {58603, [this] { StartFight(1); fight->PuppetActive = 58604; }, "绝学泥偶效用仍在,不得使用此指令"},
      {28169, [] {}, "你并未受到护身符咒的庇佑"},
      {28172, [this] { role.StatusCounters[9] = 31; }, "昏迷状态下无法使用"},
      {28203, [] {}, "此场景不能使用「练功丹」"},
      {28219, [] { ItemUseState.SeaBasePills[0] = 2; }, "只能吃两颗唷"},
      {28249, [this] { StartFight(18); }, "武林大会,无法食用此丹药"},
      {28250, [] { ItemUseState.Pills.push_back({28249, 28249, 1, 1, 0}); }, "丹药药效中..."},
      {28256, [] { ItemUseState.Pills.push_back({28311, 28311, 1, 1, 0}); }, "自修加倍丹(大)药效中..."},
      {58515, [this] { StartFight(1); }, "战斗中不能使用此物品"},
      {58524, [this] { Own().PartyId = 9; }, "组队状态下不可使用此物品"},
      {33612, [this] { StartFight(1); }, "战斗中不能使用此物品"},
      {33612, [] {}, "条件不足,无法阅读"},
      {58005, [] {}, "胆识不足"},
      {63553, [] {}, "记忆天书(满)不足！"},
      {63575, [] {}, "中记忆天书(满)不足！"},
      {28389, [this] { role.BasicSkills[3].Level = 1; }, "已拥有基本武功，无法使用此物品"},
      {45002, [] {}, "捕鱼技能等级不足"},
      {45031, [] {}, "基毒等级未达六十级，不能使用蛊毒钵"},
      {58098, [this] { role.SetFactionId(5); }, "你不是医家弟子,无法使用"},
      {59601, [this] { Own().Group = reinterpret_cast<Tgk_Group*>(&list); }, "组队中 不能工作"},
      {44232, [] {}, "农夫技能等级必须5级以上"},
      {45016, [] {}, "基本毒术需达20级以上"},
      {45028, [] { ItemUseState.NoFire = 1; }, "此地不能生火"},
      {45029, [this] { role.RideLine = 501; }, "目前状态无法生火"},
      {45030, [] {}, "基毒等级未达二十级，不能饲养小鬼"},
      {58106, [] {}, "你不是组织成员"},
      {37125, [this] { StartFight(1); }, "战斗中不能使用"},
      {58257, [] {}, "商道等级不足"},
      {40759, [this] { Item(40785, 21); Give(40785); }, "请先卸下盟主令牌"},
      {48012, [this] { role.MoneyLock = 1; }, "钱装上锁，请开通手机锁"},
      {58518, [this] { StartFight(1); }, "战斗中不能使用此物品"},
      {58204, [this] { StartFight(1); }, "战斗中不能使用"},
      {58276, [] { GameScene->MapNumber = 1744; }, "特殊场景不能使用此物品"},
      {58099, [] {}, "基本医术必须80级以上"},
      {58526, [] {}, "身上需有20只替身娃娃"},
      {37122, [this] { StartFight(1); }, "战斗中不能使用此物品"},
      {58535, [this] { StartFight(1); }, "战斗中不能使用此物品"},
      {44097, [] {}, "尚未装备上古武器"},
      {37111, [] {}, "请先装备上古武器"},
      {44048, [] {}, "请先装备属性武器"},
      {48009, [] {}, "在船上是船长才能使用"},
      {58212, [] {}, "你不是船长，无法使用"},
      {40420, [] {}, "你不是丐帮弟子,无法使用"},
      {58638, [this] { OwnPlayer().Figure = 140; }, "此角色无法使用..."},
      {58641, [] {}, "此角色无法使用..."},
      {40825, [] {}, "无马匹跟随"},
      {58679, [this] { StartFight(1); }, "战斗中不能使用此物品"},
      {58901, [this] { role.RideLine = 501; }, "目前状态不能修练"},
      {48034, [] { ItemUseState.JadeEffect = 1; }, "七彩玄玉效用仍在"},
      {63064, [] { ItemUseState.JadeEffect = 1; }, "精致玄玉效用仍在"},
      {63040, [this] { StartFight(1); }, "战斗中不能使用此物品"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Battle, role, item state, own character and map are all put back before the setup. A battle
    // or party left from the case before could answer first, with the wrong notice.
    CurrentFight = nullptr;
    role = Tgk_Role{};
    role.Id = kOwnId;
    // A new role would have too little strength for some items, and the load refusal would come
    // instead of the row's own words.
    role.Strength = 100;
    role.SetFactionId(0);
    ItemUseState = ItemUseStateRecord{};
    Own().PartyId = 0;
    Own().Group = nullptr;
    OwnPlayer().Figure = 0;
    GameScene->MapNumber = 100;
    c.setup();
    // Cleared after the setup, so a notice raised while preparing the case cannot pass for the
    // answer.
    ClearNotices();
    Use(c.id);
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_TRUE(Sent().empty());
  }
  // Some cases put the address of the option list here as a mere non-null mark. It is no group, so
  // it must not remain for code that would follow it.
  Own().Group = nullptr;
}

// The rows that ask the role, the stage, the battle and the ship manager:
// each case sets the owner's state and gets the row's answer (a notice, a
// request, or the entry marked for the work cursor).
TEST_F(ItemUseTest, RowsReadTheirOwnersValues) {
  // This local hides the fixture member of the same name, and the setups capture the local.
  // GameStage is pointed at it as well, so the records written by a setup are the ones item use
  // reads.
  Tgk_StageCtrl stage;
  TMir_BoatManager ships;
  Tqel_HighLevelSkill skill;
  GameStage = &stage;
  SeaShips = &ships;
  AdvancedSkillState = &skill;
  // Builds the tail that names an entry: id word, second key word 1, and the byte 0x32, which is
  // the extra value 50 given by Use.
  const auto withId = [](uint16_t id) {
    return Tgk_MsgSender::WordToBytes(id) + Tgk_MsgSender::WordToBytes(1) + std::string(1, '\x32');
  };
  // The use request of the entry (second key 1, extra 50).
  const auto use = [](uint16_t id) { return [id](Tgk_MsgSender& s) { s.SendUseItem(id, 1, 50, 1, 0); }; };
  // One row of the table. A null request means that nothing may be sent, and -1 in state or work
  // leaves that value untested, since 0 is a real expected value for the entry's state.
  struct Case {
    uint16_t id;
    uint8_t kind;
    bool fromBar;
    std::function<void()> setup;
    const char* notice;
    // The one request expected (null: none).
    std::function<void(Tgk_MsgSender&)> request;
    // The entry's state afterwards (-1: not tested).
    int state = -1;
    // The advanced-skill work state afterwards (-1: not tested); the running
    // activity's state stays 0.
    int work = -1;
  };
  const std::vector<Case> cases = {
      // The battle-kind gate of the role.
      {28011, 21, false, [this] { StartFight(6); }, "武林大会,无法使用", nullptr},
      {28011, 21, false, [this] { StartFight(18); }, "", use(28011)},
      {28171, 21, false, [] {}, "非战斗中,无法使用", nullptr},
      {48017, 21, false, [this] { StartFight(1); }, "非总坛战,无法使用", nullptr},
      // The skill items' check of the battle.
      {58603, 21, false, [this] { StartFight(10); }, "门派比武,无法使用", nullptr},
      {58603, 21, false, [this] { StartFight(1); }, "内力不足", nullptr},
      // The special campaigns, from the inventory and from the bar.
      {28055, 21, false, [this] { StartFight(14); Own().MapNumber = 4600; }, "特殊战役不能使用此物品", nullptr},
      {28055, 21, true, [this] { StartFight(14); Own().MapNumber = 4600; }, "特殊战役不能使用此物品", nullptr},
      // The stage's weapon records of the worn weapon.
      {37111, 21, false,
       [this, &stage] {
         Wear(6, 11180);
         stage.WeaponAttributes[2].Key = 1;
         stage.WeaponAttributes[2].ItemId = 11180;
       },
       "", use(37111)},
      {37111, 21, false,
       [this, &stage] {
         // The same key as in the row above, but the record names item 11181 while 11180 is worn.
         // A matching key alone is not enough, and the weapon counts as not equipped.
         Wear(6, 11180);
         stage.WeaponAttributes[2].Key = 1;
         stage.WeaponAttributes[2].ItemId = 11181;
       },
       "请先装备上古武器", nullptr},
      {44048, 34, false,
       [this, &stage] {
         // Here the own weapon records are searched. The setup gives its record just a key, and
         // that is enough for the worn piece to be accepted.
         Wear(6, 15901);
         stage.OwnWeaponAttributes[3].Key = 1;
       },
       "", use(44048), 17},
      // The role's fishing and farming crafts and mastery records.
      {45002, 21, false, [this] { role.CommonSkills[9].Level = 31; }, "", nullptr, 4},
      {45002, 21, false, [this] { role.CommonSkills[9].Level = 30; }, "捕鱼技能等级不足", nullptr, 0},
      {45405, 21, false, [this] { role.MasterySkills[9].Level = 1; }, "", nullptr, 4},
      {44232, 21, false, [this] { role.CommonSkills[8].Level = 5; }, "你不是组织成员", nullptr},
      {16121, 34, false, [this] { role.MasterySkills[8].Level = 1; }, "", nullptr, 0x11, 1},
      {44201, 34, false, [] {}, "", nullptr, 0x11, 1},
      // The ship: the manager's own ship at sea, the role aboard its own.
      {48009, 21, false,
       [this, &ships] {
         ships.SeaFlag = 1;
         ships.CurrentShip = kOwnId;
         role.ShipOwnerId = kOwnId;
       },
       "", [&](Tgk_MsgSender& s) { s.SendGameTableCommand(10, withId(48009)); }},
      {48009, 21, false,
       [this, &ships] {
         // The role stands aboard a ship whose owner is someone else, so it is not the captain. In
         // the row before, current ship and ship owner are both the own id, and the command goes
         // out.
         ships.SeaFlag = 1;
         ships.CurrentShip = kOwnId + 1;
         role.ShipOwnerId = kOwnId + 1;
       },
       "在船上是船长才能使用", nullptr},
      {58212, 21, false, [this] { role.ShipOwnerId = kOwnId; }, "", use(58212)},
      {58212, 21, false,
       [this, &ships] {
         role.ShipOwnerId = kOwnId;
         ships.CurrentShip = kOwnId;
         // The role is captain just as in the previous row. The one difference is the ship entered
         // under its id, a ghost ship, and that turns the repair request into a refusal.
         ships.AddShip(kOwnId, 7, "幽灵", 100, 100, 10, 10);
       },
       "幽灵船不能修复", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " notice " << c.notice);
    CurrentFight = nullptr;
    role = Tgk_Role{};
    role.Id = kOwnId;
    role.Strength = 100;
    ItemUseState = ItemUseStateRecord{};
    stage.WeaponAttributes = {};
    stage.OwnWeaponAttributes = {};
    ships.RemoveShip(kOwnId);
    ships.SeaFlag = 0;
    ships.CurrentShip = 0;
    skill.SetWorkState(1);
    // The check at the end reads 0 here as left alone, so the value is put to 0 after the call
    // above.
    skill.WorkState = 0;
    // The character and the scene each have a map number, and both are reset. The special campaign
    // rows change just the character's to 4600.
    Own().MapNumber = 100;
    GameScene->MapNumber = 100;
    // The record is written anew for each case, because Use and OnBar add one only when the id has
    // none, and an older kind would otherwise stay.
    Item(c.id, c.kind);
    c.setup();
    ClearNotices();
    int32_t entry = -1;
    if (c.fromBar) {
      entry = OnBar(c.id, c.kind);
      UseShortcutSlot(0, 0, 0);
    } else {
      entry = Use(c.id, c.kind);
    }
    EXPECT_EQ(LastNotice(), c.notice);
    // Taken out before the builder runs below, so the actual messages and the expected ones never
    // share the queue.
    const std::vector<std::string> got = Drain();
    if (c.request) {
      c.request(*sender);
      // Type, item id, second key and extra byte; the serial and the check
      // byte after them count on.
      const auto head = [](const std::vector<std::string>& m) {
        std::vector<std::string> out;
        for (const std::string& x : m) out.push_back(x.substr(0, 6));
        return out;
      };
      // Six bytes are compared: one for the type, two for the item id, two for the second key and
      // one for the extra value. The serial behind them differs even between two equal requests.
      EXPECT_EQ(head(got), head(Drain()));
    } else {
      EXPECT_TRUE(got.empty());
    }
    if (c.state >= 0) { EXPECT_EQ(Entry(ItemPage(c.id), entry).State & 0x7F, c.state); }
    if (c.work >= 0) {
      EXPECT_EQ(skill.AreaWorkState, c.work);
      EXPECT_EQ(skill.WorkState, 0);
    }
  }
  // All three globals point at locals of this test and are cleared before those go out of scope.
  AdvancedSkillState = nullptr;
  SeaShips = nullptr;
  GameStage = nullptr;
}

// The requests of the table's rows, each against its builder called with
// the values the row must give it (the entry's second key 1, extra 50).
TEST_F(ItemUseTest, TableRowsSendTheirRequests) {
  struct Case {
    uint16_t id;
    std::function<void(Tgk_MsgSender&)> expected;
  };
  const auto withId = [](uint16_t id) { return Tgk_MsgSender::WordToBytes(id) + Tgk_MsgSender::WordToBytes(1) + std::string(1, '\x32'); };
  const std::vector<Case> cases = {
      {28216, [](Tgk_MsgSender& s) { s.SendServiceRequest74(std::string{1, 1}); }},
      {28282, [](Tgk_MsgSender& s) { s.SendServiceRequest74(std::string{4, 1}); }},
      {28220, [](Tgk_MsgSender& s) { s.SendSeaBaseCommand(9, std::string{2}); }},
      {28254, [&](Tgk_MsgSender& s) { s.SendServiceRequest80(std::string{6, 1} + withId(28254)); }},
      {58525, [&](Tgk_MsgSender& s) { s.SendServiceRequest80(std::string{11, 1} + withId(58525)); }},
      {28250, [&](Tgk_MsgSender& s) { s.SendServiceRequest80(std::string{9, 1} + withId(28250)); }},
      {31062, [](Tgk_MsgSender& s) { s.SendGameTableCommand(3, std::string{2}); }},
      {58110, [](Tgk_MsgSender& s) { s.SendGameTableCommand(3, std::string{4}); }},
      {40917, [](Tgk_MsgSender& s) { s.SendGameTableCommand(3, std::string{3}); }},
      {40787, [](Tgk_MsgSender& s) { s.SendGameTableCommand(4, ""); }},
      {37180, [&](Tgk_MsgSender& s) { s.SendGameTableCommand(8, withId(37180)); }},
      {31161, [](Tgk_MsgSender& s) { s.SendItemEffectCommand(std::string{10, 0, 50}); }},
      {63022, [](Tgk_MsgSender& s) { s.SendItemEffectCommand(std::string{14, 0, 50}); }},
      {58449, [](Tgk_MsgSender& s) { s.SendServiceRequest64(); }},
      {63063, [](Tgk_MsgSender& s) { s.SendHomeQuery(); }},
      {40386, [](Tgk_MsgSender& s) { s.SendWeddingItem(40386, 1, 50); }},
      {45003, [](Tgk_MsgSender& s) { s.SendBeginWork(45003, 1, 50); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ItemUseState = ItemUseStateRecord{};
    // Ids 45001 to 45999 need a record of kind 45 to reach their row; the others use kind 21.
    Use(c.id, c.id >= 45001 && c.id <= 45999 ? 45 : 21);
    const std::vector<std::string> got = Drain();
    c.expected(*sender);
    const std::vector<std::string> want = Drain();
    // Exactly one message is allowed. This also rules out a row that sends its own request and
    // then runs on into the plain use.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got, want);
  }
  // The guardian token uses its entry and asks for the god.
  Use(37162);
  const std::vector<std::string> got = Drain();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(got[0][0]), kUseRequest);
  EXPECT_EQ(got[1], std::string("\x31\x8C"));
}

TEST_F(ItemUseTest, PillSlotsRefuseWhileBusyAndSendOnceFree) {
  Use(28216, 21);
  ASSERT_EQ(Drain().size(), 1u);
  // The slot is filled by hand, as if the pill were running. While it is filled the item is
  // refused with its notice; once cleared, the same item sends its request again.
  ItemUse u;
  u.Id = 28216;
  ItemUseState.FillPill(28216, u, 0);
  Use(28216, 21);
  EXPECT_EQ(LastNotice(), "烈日丹药效中...");
  EXPECT_TRUE(Sent().empty());
  ItemUseState.ClearPill(28216);
  Use(28216, 21);
  EXPECT_EQ(Drain().size(), 1u);
}

// ---- shortcut slots ----

TEST_F(ItemUseTest, TheShortcutPopUpOpensOnceAfterMoreThan400Ms) {
  OnBar(40001);
  Tgk_ShortCutImage& s = *bar.ShortcutImageRow[0];
  Surface target{800, 600};
  At(300000);
  s.MouseEnter(0, 0);
  // Exactly 400 ms after the mouse came in, painting still shows nothing; at 401 ms it does. The
  // wait is measured while the slot is painted, so without a Paint call the pop-up does not open.
  At(300400);
  s.Paint(target);
  EXPECT_EQ(handler.Popup, nullptr);
  At(300401);
  s.Paint(target);
  EXPECT_EQ(handler.Popup, &popup);
  handler.SetPopup(nullptr);
  At(301000);
  s.Paint(target);
  EXPECT_EQ(handler.Popup, nullptr) << "once per hover";
  s.MouseLeave(0, 0);
  EXPECT_EQ(s.DragLocked, 0);
  // The drag lock is refreshed by Paint, not by the reset. A slot emptied since its last painting
  // has to be painted once before the lock can be read.
  role.ResetQuickSlot(0);
  s.Paint(target);
  EXPECT_EQ(s.DragLocked, 1) << "an empty slot cannot be dragged";
}

TEST_F(ItemUseTest, TheTakeOffPromptCountsTheBarEntries) {
  Item(40001, 21);
  // Three entries of the same item with second keys 1 to 3 are stacked on the bar, although one
  // slot shows them. The upper limit in the prompt is their number.
  for (int k = 0; k < 3; ++k) role.PutOnQuickSlot(3, Give(40001, static_cast<uint16_t>(k + 1)));
  Tgk_ShortCutImage& s = *bar.ShortcutImageRow[0];
  scene.MapNumber = 1750;
  s.DblClick();
  EXPECT_TRUE(prompt.Prompt.empty()) << "nothing on the shop maps";
  scene.MapNumber = 100;
  s.DblClick();
  EXPECT_NE(prompt.Prompt.find("(1..3)"), std::string::npos) << prompt.Prompt;
  // The answer 5 is above the offered 3 and is not refused: all three entries leave the bar and no
  // slot keeps the item.
  bar.TakeBackCountEntered(true, 5);
  EXPECT_EQ(role.CountOnQuickBar(40001), 0);
  for (const QuickItemSlot& q : role.QuickSlots) EXPECT_EQ(q.ItemId, 0);
}

TEST_F(ItemUseTest, ATakeOffWithoutBarEntriesStillClearsTheFirstSlot) {
  OnBar(40001);
  // The slot still shows the item, but no entry has the bar state any more, so the prompt offers 1
  // to 0. Answering 1 finds nothing to free and must still empty the slot, or it could not be got
  // rid of this way.
  role.Pages[2].Entries[0].State = 0;  // the entry left the bar
  bar.ShortcutImageRow[0]->DblClick();
  EXPECT_NE(prompt.Prompt.find("(1..0)"), std::string::npos) << prompt.Prompt;
  bar.TakeBackCountEntered(true, 1);
  EXPECT_EQ(role.QuickSlots[0].ItemId, 0);
}

TEST_F(ItemUseTest, TheUsedShortcutPageSearch) {
  EXPECT_EQ(bar.FindUsedShortcutPage(1), 1);
  EXPECT_EQ(bar.FindUsedShortcutPage(2), 1);
  // Rows count from 0 and pages from 1, so row 6 is page 7. Searches 1 and 2 now find it, while
  // search 3 falls back to page 1, the same answer an empty table gives.
  settings.ShortcutPageTable[6][3].ItemId = 40001;
  EXPECT_EQ(bar.FindUsedShortcutPage(1), 7);
  EXPECT_EQ(bar.FindUsedShortcutPage(2), 7);
  EXPECT_EQ(bar.FindUsedShortcutPage(3), 1);
}

// ---- the shortcut twin ----

TEST_F(ItemUseTest, TheTwinUsesTheBarEntryAndClearsItsSlot) {
  const int32_t i = OnBar(40001);
  UseShortcutSlot(0, 0, 0);
  EXPECT_EQ(Sent(), std::vector<int>{kUseRequest});
  EXPECT_EQ(role.QuickSlots[0].ItemId, 0);
  EXPECT_EQ(Entry(3, i).State, 0) << "the entry left the bar";
}

TEST_F(ItemUseTest, AltAndADigitUseTheirSlot) {
  // The hot key is taken in the game stage with the bar visible, so both are set up first.
  stage.Stage = Tgk_StageCtrl::StageGame;
  bar.Visible = 1;
  OnBar(40001);
  uint16_t key = '2';
  // Digits count from 1, so '2' means slot index 1. The key counts as handled even though that
  // slot is empty and nothing is sent.
  EXPECT_TRUE(ScreenKeys.HotKey(key, 2));
  EXPECT_TRUE(Sent().empty()) << "slot 1 is empty";
  key = '1';
  EXPECT_TRUE(ScreenKeys.HotKey(key, 2));
  EXPECT_EQ(Sent(), std::vector<int>{kUseRequest});
  EXPECT_EQ(role.QuickSlots[0].ItemId, 0);
}

TEST_F(ItemUseTest, TheTwinStopsForActivitiesAndTheFishRaceMenu) {
  OnBar(40001);
  scene.SceneKind = 3;
  UseShortcutSlot(0, 0, 0);
  EXPECT_TRUE(Sent().empty());
  // Back to 0, so the next silence comes from the visible menu alone. Neither stop touches the
  // slot: the item is still there at the end.
  scene.SceneKind = 0;
  TWyl_SharkRaceMenu menu;
  menu.SetVisible(true);
  SharkRaceMenu = &menu;
  UseShortcutSlot(0, 0, 0);
  SharkRaceMenu = nullptr;
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(role.QuickSlots[0].ItemId, 40001);
}

TEST_F(ItemUseTest, MapsAndMerchantListsDifferFromTheInventory) {
  scene.MapNumber = 15904;
  OnBar(40001);
  UseShortcutSlot(0, 0, 0);
  EXPECT_EQ(Sent(), std::vector<int>{kUseRequest}) << "the bar is not blocked on 15904";
  scene.MapNumber = 100;

  OwnPlayer().Profession = 12;
  ClearNotices();
  OnBar(58494);
  UseShortcutSlot(0, 0, 0);
  EXPECT_EQ(LastNotice(), "商人,不能使用此指令");
  ClearNotices();
  // The refused item stays in its slot, so the slot is emptied by hand before the next one goes
  // in.
  role.ResetQuickSlot(0);
  OnBar(37162);
  UseShortcutSlot(0, 0, 0);
  EXPECT_NE(LastNotice(), "商人,不能使用此指令");
}

TEST_F(ItemUseTest, ASlotWithoutItsEntryIsBlankedAndSendsNothing) {
  const int32_t i = OnBar(40001);
  // Set so that the check on Active proves something: all four fields must end at 0, not just the
  // item id.
  role.QuickSlots[0].Active = 1;
  // A free entry no longer belongs to the bar. The slot then points at nothing usable, and
  // pressing it blanks the slot instead of using an entry that is back in the inventory.
  Entry(3, i).State = 0;
  UseShortcutSlot(0, 0, 0);
  EXPECT_TRUE(Sent().empty());
  const QuickItemSlot& q = role.QuickSlots[0];
  EXPECT_EQ(q.ItemId, 0);
  EXPECT_EQ(q.SecondKey, 0);
  EXPECT_EQ(q.Extra, 0);
  EXPECT_EQ(q.Active, 0);
}

TEST_F(ItemUseTest, AHiddenWeaponWaitsForTheFullGauge) {
  Item(16001, 6);
  StartFight(1);
  const int32_t i = Give(16001);
  role.SetQuickSlot(0, ItemPage(16001), i);
  // The gauge is full from 35.
  fight->Own().Gauge = 34;
  // The role is ready for a command, so the gauge is the one thing lacking. At 34 the press is
  // ignored and the slot keeps the weapon; at 35 the command is given and the slot is emptied.
  fight->Own().CommandReady = 1;
  UseShortcutSlot(0, 0, 0);
  EXPECT_TRUE(battleItems.empty());
  EXPECT_EQ(role.QuickSlots[0].ItemId, 16001);
  fight->Own().Gauge = 35;
  UseShortcutSlot(0, 0, 0);
  EXPECT_EQ(battleItems, std::vector<uint16_t>{16001});
  EXPECT_EQ(role.QuickSlots[0].ItemId, 0);
}

TEST_F(ItemUseTest, AGreetingCardIsNotUsedWhileACardIsBeingRead) {
  TDov_ReadBeatifyCard reading;
  GreetingCard = &reading;
  // While a card is being read, the inventory and the bar both ignore another one without a word.
  // Once the global is cleared, the same card opens its window and sends its request.
  Use(37125, 30);
  OnBar(58423, 30);
  UseShortcutSlot(0, 0, 0);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(windows.empty());
  EXPECT_TRUE(log.Notices.empty());
  GreetingCard = nullptr;
  Use(37125, 30);
  EXPECT_EQ(windows.count("TDov_ReadBeatifyCard"), 1u);
  EXPECT_EQ(Sent(), std::vector<int>{kUseRequest});
}

TEST_F(ItemUseTest, ManualsDoNothingFromTheBar) {
  Item(57001, 21, 0, 0, 1001);
  // The role knows the art that the manual teaches, yet the press gives neither a request nor a
  // notice.
  role.SetMartialArt(1001, 50, 0);
  OnBar(57001);
  UseShortcutSlot(0, 0, 0);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(log.Notices.empty());
}

TEST_F(ItemUseTest, TheFactionRefusalOfTheMedicineBowlStopsOnTheBarToo) {
  role.SetFactionId(5);
  Item(58098, 21, 1, 0);  // the use-mode tail would use it
  OnBar(58098);
  UseShortcutSlot(0, 0, 0);
  EXPECT_EQ(LastNotice(), "你不是医家弟子,无法使用");
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(windows.empty());
  role.SetFactionId(19);
  // The refused bowl is still in its slot, so it is pressed again without a new entry. Faction 19
  // passes the check and the composing window opens.
  UseShortcutSlot(0, 0, 0);
  EXPECT_EQ(windows.count("TTev_ComChooseForm2"), 1u);
}

TEST_F(ItemUseTest, TheCallbacksOfBothRoutines) {
  const int32_t i = Give(40001);
  // The answer carries the entry index as its tag. A no sends nothing; a yes uses that entry.
  ManualUseConfirmed(nullptr, false, i);
  EXPECT_TRUE(Sent().empty());
  ManualUseConfirmed(nullptr, true, i);
  EXPECT_EQ(Sent(), std::vector<int>{kUseRequest});
  // Map 100 is no map a place may be remembered on; map 1000 is.
  scene.MapNumber = 100;
  RememberPlaceChosen(&list, 1);
  EXPECT_EQ(LastNotice(), "无法记忆这个地点");
  scene.MapNumber = 1000;
  RememberPlaceChosen(&list, 1);
  EXPECT_EQ(confirm.Question, "您想记忆这个地点吗？");
  // Row 1 asks before anything is sent, while row 2 sends its message at once.
  RememberPlaceChosen(&list, 2);
  EXPECT_EQ(Drain().size(), 1u);
}

TEST_F(ItemUseTest, ShortcutSlotsAreDraggedOntoSlotsTheInventoryObjectsOrNothing) {
  Tgk_ShortCutImage& first = *bar.ShortcutImageRow[0];
  Tgk_ShortCutImage& second = *bar.ShortcutImageRow[1];
  Surface screen(800, 600);
  const int32_t pill = OnBar(40001);
  first.Paint(screen);
  second.Paint(screen);
  // An empty slot stays drag-locked.
  second.MouseDown(0, 0, 0);
  EXPECT_EQ(second.Dragging, 0);
  first.MouseDown(0, 0, 0);
  EXPECT_EQ(first.Dragging, 1);
  EXPECT_EQ(handler.Dragged, &first);
  // Onto the other slot: the two quick slots change places.
  bar.ShortcutImageDropped(&first, &second);
  // The drop exchanges the slots and at once updates the item shown on the target image, without a
  // new painting. The entry stays on the bar throughout, in state 20.
  EXPECT_EQ(role.QuickSlots[0].ItemId, 0);
  EXPECT_EQ(role.QuickSlots[1].ItemId, 40001);
  EXPECT_EQ(second.ShownItemId, 40001);
  EXPECT_EQ(Entry(3, pill).State, 20);
  // Released over nothing: the slot is cleared and the entry is free again.
  second.Paint(screen);
  second.MouseDown(0, 0, 0);
  second.MouseUp(0, 0, 0);
  EXPECT_EQ(second.Dragging, 0);
  EXPECT_EQ(handler.Dragged, nullptr);
  EXPECT_EQ(role.QuickSlots[1].ItemId, 0);
  EXPECT_EQ(Entry(3, pill).State, 0);
  // Onto a world object only a raw material (page 4) is handed over, to
  // be roasted (a rod is refused as unroastable, and nothing is sent).
  TMir_ItemNpc fire(TMir_ItemNpc::Campfire);
  OnBar(40001);
  bar.ShortcutImageDropped(&first, &fire);
  EXPECT_FALSE(Noticed("此物品不能烤"));
  // An item of page 3 is not handed to the fire and its slot is kept. The rod from page 4 is
  // handed over and refused, and its slot is emptied even so.
  EXPECT_EQ(role.QuickSlots[0].ItemId, 40001);
  OnBar(45001, 45);
  bar.ShortcutImageDropped(&first, &fire);
  EXPECT_TRUE(Noticed("此物品不能烤"));
  EXPECT_EQ(role.QuickSlots[0].ItemId, 0);
  // Onto an inventory slot: cleared.
  OnBar(40001);
  bar.ShortcutImageDropped(&first, window.Slots[0]);
  EXPECT_EQ(role.QuickSlots[0].ItemId, 0);
  EXPECT_TRUE(Sent().empty());
}

// Builds a message from byte values. Unlike a string literal it keeps zero bytes, such as the last
// one of 153, 31, 0.
std::string Msg(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

TEST_F(ItemUseTest, RememberingAPlaceFollowsTheRoleRuleAndItsAnswer) {
  // 1869 cannot be remembered, its neighbour 1868 can.
  scene.MapNumber = 1869;
  RememberPlaceChosen(&list, 1);
  EXPECT_EQ(LastNotice(), "无法记忆这个地点");
  EXPECT_TRUE(confirm.Question.empty());
  scene.MapNumber = 1868;
  RememberPlaceChosen(&list, 1);
  ASSERT_EQ(confirm.Question, "您想记忆这个地点吗？");
  confirm.OkClick();
  EXPECT_EQ(Drain(), std::vector<std::string>{Msg({153, 31, 0})});
  // Cancel drops a pending memory slot.
  role.PendingMemoryPoint = 3;
  RememberPlaceChosen(&list, 1);
  confirm.CancelClick();
  EXPECT_EQ(role.PendingMemoryPoint, 0);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(ItemUseTest, TeleportItemsAskTheTravelRuleThenListTheDestinations) {
  const auto savedNames = TravelDestinationNames;
  // The names count from 0 and the destination sent to the role from 1, so entry 2 is destination
  // 3. The whole table is a global and is put back at the end.
  TravelDestinationNames[2] = "第三站";
  for (uint16_t id : {48022, 58117, 58118}) Item(id, 26);  // a kind with no handling of its own
  // Map 11200 refuses before the list opens; nothing is sent.
  scene.MapNumber = 11200;
  for (uint16_t id : {48022, 58117, 58118}) {
    ClearNotices();
    list.ClearRows();
    Use(id);
    EXPECT_EQ(LastNotice(), "此场景无法使用此物品") << id;
    EXPECT_EQ(LookupPrompt, nullptr);
    EXPECT_TRUE(list.Rows.empty());
    EXPECT_TRUE(Sent().empty());
  }
  // The device's list asks for list kind 3, the art's for kind 1.
  scene.MapNumber = 1000;
  const struct {
    uint16_t id;
    int kind;
  } cases[] = {{48022, 3}, {58117, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Use(c.id);
    ASSERT_NE(LookupPrompt, nullptr);
    EXPECT_EQ(LookupPrompt->ListKind, 5);
    EXPECT_EQ(LookupPrompt->Prompt, "请选择欲到达之地点");
    // The place is typed by name and looked up on OK. That closes the prompt, stores the
    // destination in the role and sends the list kind as the third byte.
    LookupPrompt->Editor->SetText("第三站");
    LookupPrompt->OkClick();
    EXPECT_EQ(LookupPrompt, nullptr);
    EXPECT_EQ(role.TravelDestination, 3);
    EXPECT_EQ(Drain(), std::vector<std::string>{Msg({153, 34, c.kind})});
  }
  // The art's list may be used on scene map 1624 during its battle.
  scene.MapNumber = 1624;
  StartFight(3);
  Use(58117);
  ASSERT_NE(LookupPrompt, nullptr);
  // Cancel must close the prompt, since the next check takes an empty LookupPrompt as proof that
  // 48022 opened none.
  LookupPrompt->CancelClick();
  // 48022 there is refused (1624 is no place to leave from).
  ClearNotices();
  Use(48022);
  EXPECT_EQ(LookupPrompt, nullptr);
  EXPECT_FALSE(LastNotice().empty());
  TravelDestinationNames = savedNames;
}

TEST_F(ItemUseTest, GlowEquipmentIsRefusedInTheSpecialScenes) {
  // Map and piece must both match: 11023 is refused on 1710 but not on 1722, and the plain 11001
  // does not get this notice on 1710.
  scene.MapNumber = 1710;
  Use(11023, 1);  // one of the special glow pieces
  EXPECT_EQ(LastNotice(), "特殊场景,不得装备此装备");
  EXPECT_TRUE(Sent().empty());
  ClearNotices();
  Use(11001, 1);
  EXPECT_NE(LastNotice(), "特殊场景,不得装备此装备");
  scene.MapNumber = 1722;
  ClearNotices();
  Use(11023, 1);
  EXPECT_NE(LastNotice(), "特殊场景,不得装备此装备");
}

TEST_F(ItemUseTest, TheQuestionAnswersUseTheEntryAndMirrorTheChange) {
  const int32_t i = Give(40001);
  using Answer = void (*)(void*, bool, int32_t);
  // The toggle fills 0 up to 65200 and empties 65200 or more to 0. A value between, such as 300,
  // stays as it is, yet the entry is still used. The other answers add or subtract a fixed amount:
  // 12000 - 10000 = 2000, and 60000 + 10000 = 70000, which leaves 4464 after subtracting 65536.
  const struct {
    Answer answer;
    uint16_t pointsBefore;
    uint16_t pointsAfter;
    int32_t auraChange;
  } cases[] = {
      {Tgk_ItemForm::ConfirmToggleLearnPoints, 0, 65200, 0},
      {Tgk_ItemForm::ConfirmToggleLearnPoints, 65200, 0, 0},
      {Tgk_ItemForm::ConfirmToggleLearnPoints, 65535, 0, 0},
      {Tgk_ItemForm::ConfirmToggleLearnPoints, 300, 300, 0},
      {Tgk_ItemForm::ConfirmStoreLearnPoints10k, 12000, 2000, 0},
      {Tgk_ItemForm::ConfirmTakeLearnPoints10k, 60000, 4464, 0},  // 16 bits wrap
      {Tgk_ItemForm::ConfirmStoreLearnPoints25k, 25000, 0, 0},
      {Tgk_ItemForm::ConfirmTakeLearnPoints25k, 100, 25100, 0},
      {Tgk_ItemForm::ConfirmStoreAura, 7, 7, -500000},
      {Tgk_ItemForm::ConfirmTakeAura, 7, 7, 500000},
      {Tgk_ItemForm::ConfirmUseItem, 7, 7, 0},
  };
  for (size_t n = 0; n < std::size(cases); ++n) {
    SCOPED_TRACE(n);
    const auto& c = cases[n];
    role.LearningPoints = c.pointsBefore;
    role.KillingAura = 1000000;
    // A no comes first in each round and must leave the points alone and send nothing, so the
    // change seen afterwards belongs to the yes.
    c.answer(nullptr, false, i);
    EXPECT_EQ(role.LearningPoints, c.pointsBefore);
    EXPECT_TRUE(Sent().empty());
    c.answer(nullptr, true, i);
    EXPECT_EQ(role.LearningPoints, c.pointsAfter);
    EXPECT_EQ(role.KillingAura, 1000000 + c.auraChange);
    EXPECT_EQ(Sent(), std::vector<int>{kUseRequest});
  }
  // The held item answer uses the entry item use kept, whatever the tag.
  ItemUseState.PendingItem.EntryIndex = i;
  Tgk_ItemForm::ConfirmUseHeldItem(nullptr, true, 99);
  EXPECT_EQ(Sent(), std::vector<int>{kUseRequest});
  // The chest answers open the picture viewer in their modes.
  Tgk_ItemForm::ConfirmOpenChestClassic(nullptr, true, 1);
  EXPECT_EQ(windows["TDov_ShowBmp"], 2);
  Tgk_ItemForm::ConfirmOpenChestUltimate(nullptr, true, 0);
  EXPECT_EQ(windows["TDov_ShowBmp"], 1);
  Tgk_ItemForm::ConfirmOpenChestGolden(nullptr, false, 0);
  // The map keeps the last argument, so an unchanged 1 shows that the refused golden chest opened
  // nothing. Accepted, it opens mode 3 and also notes its key in the role.
  EXPECT_EQ(windows["TDov_ShowBmp"], 1);
  Tgk_ItemForm::ConfirmOpenChestGolden(nullptr, true, 0);
  EXPECT_EQ(windows["TDov_ShowBmp"], 3);
  EXPECT_EQ(role.HeldChestKey, 37333);
  role.HeldChestKey = 0;
}

TEST_F(ItemUseTest, PointMemoryItemsAskWithTheirOwnAnswer) {
  Item(63523, 26);
  role.LearningPoints = 25000;
  const int32_t i = Use(63523);
  ASSERT_EQ(confirm.Question, "确定现在要记忆学点吗？");
  // The question hands the entry index on as its tag. The OK answer uses that entry and takes
  // 25000 from the points, which leaves 0 here.
  EXPECT_EQ(confirm.AnswerTag, i);
  confirm.OkClick();
  EXPECT_EQ(Sent(), std::vector<int>{kUseRequest});
  EXPECT_EQ(role.LearningPoints, 0);
}

// A role that meets every requirement of both manual kinds for art 1001.
void MeetManualRequirements(Tgk_Role& role) {
  role.SetMartialArt(1001, 150, 0);
  role.Experience = 20000000;
  role.LearningPoints = 65200;
  // Current value and maximum are set together, because both manuals want the two full.
  role.EssenceMax = role.Essence = 900;
  role.SpiritMax = role.Spirit = 900;
  role.QiMax = 9000;
  // 100 is the lowest level seen to pass: the cases below set one of these skills to 99 and both
  // manuals refuse.
  for (int s : {5, 7, 12, 13}) role.BasicSkills[s].Level = 100;
  role.FactionSkillLevel = 100;
  role.LifelongNpcSect = 1;
}

TEST_F(ItemUseTest, MasterAndLifetimeManualsNameTheFirstUnmetRequirement) {
  // Each case spoils one value of a role that meets everything. The two manuals differ: an
  // experience of 9999999 stops the master manual alone, and 4999999 stops both. Essence 887 of
  // 887 is full but too small for the master manual, while 899 of 900 is not full and fails for
  // both.
  const struct {
    void (*spoil)(Tgk_Role&);
    const char* master;    // "" = passes
    const char* lifetime;  // "" = passes
  } cases[] = {
      {[](Tgk_Role&) {}, "", ""},
      {[](Tgk_Role& r) { r.SetMartialArt(1001, 99, 0); }, "", "等级不足"},
      {[](Tgk_Role& r) { r.Experience = 9999999; }, "实战不足", ""},
      {[](Tgk_Role& r) { r.Experience = 4999999; }, "实战不足", "实战经验不足"},
      {[](Tgk_Role& r) { r.LearningPoints = 65199; }, "学点不足", "学点不足"},
      {[](Tgk_Role& r) { r.EssenceMax = r.Essence = 887; }, "精最大值不够喔", ""},
      {[](Tgk_Role& r) { r.QiMax = 8887; }, "气最大值不够喔", ""},
      {[](Tgk_Role& r) { r.SpiritMax = r.Spirit = 887; }, "神最大值不够喔", ""},
      {[](Tgk_Role& r) { r.Essence = 899; }, "精需要全满", "精需要全满"},
      {[](Tgk_Role& r) { r.Spirit = 899; }, "神需要全满", "神需要全满"},
      {[](Tgk_Role& r) { r.BasicSkills[5].Level = 99; }, "基本内功等级不足", "基本内功等级不足"},
      {[](Tgk_Role& r) { r.BasicSkills[7].Level = 99; }, "基本轻功等级不足", "基本轻功等级不足"},
      {[](Tgk_Role& r) { r.BasicSkills[13].Level = 99; }, "拆招卸力等级不足", "拆招卸力等级不足"},
      {[](Tgk_Role& r) { r.BasicSkills[12].Level = 99; }, "闪躲踪跃等级不足", "闪躲踪跃等级不足"},
      {[](Tgk_Role& r) { r.FactionSkillLevel = 99; }, "门派技能等级不足", "门派技能等级不足"},
      {[](Tgk_Role& r) { r.LifelongNpcSect = 0; }, "", "你不是NPC门派终身制人员"},
  };
  for (size_t n = 0; n < std::size(cases); ++n) {
    SCOPED_TRACE(n);
    for (const bool master : {true, false}) {
      // Set up again before each check, not once per case: a manual that passes spends essence and
      // spirit, and the second one would then fail for not being full.
      MeetManualRequirements(role);
      cases[n].spoil(role);
      ClearNotices();
      const char* refusal = master ? cases[n].master : cases[n].lifetime;
      const bool ok = master ? Tgk_ItemForm::CheckMasterManual(1001) : Tgk_ItemForm::CheckLifetimeManual(1001);
      EXPECT_EQ(ok, *refusal == 0) << master;
      if (*refusal != 0) {
        // The art's name leads its level refusal.
        EXPECT_NE(LastNotice().find(refusal), std::string::npos) << master << " " << LastNotice();
        // A refusal must come before the cost, so the essence is still there.
        EXPECT_NE(role.Essence, 0);
      } else {
        // Reading spends jing and shen and shows the reading cursor.
        EXPECT_EQ(role.Essence, 0);
        EXPECT_EQ(role.Spirit, 0);
        EXPECT_EQ(cursor.LastShapeFile, "cursor\\cur50_02.ani");
      }
    }
  }
  // The essential oil stands in for the learning points of a master manual.
  MeetManualRequirements(role);
  role.LearningPoints = 0;
  // With the flag up, 0 learning points pass where 65199 were refused before. The flag is static
  // and outlives the test, so it is lowered again afterwards.
  Tgk_ItemForm::ManualOilOffered = 1;
  EXPECT_TRUE(Tgk_ItemForm::CheckMasterManual(1001));
  Tgk_ItemForm::ManualOilOffered = 0;
}

TEST_F(ItemUseTest, TheOilQuestionReadsTheMasterManualWithOrWithoutTheOil) {
  Item(33550, 26, 0, 0, 1001);  // a kind with no handling of its own
  Item(28408, 26);
  // Holding this item is what makes the manual ask its question.
  Give(28408);
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    // The yes round spends essence and spirit, so the role is filled up again before the no round.
    MeetManualRequirements(role);
    role.LearningPoints = 0;  // only the oil makes up for them
    ClearNotices();
    Use(33550);
    ASSERT_EQ(confirm.Question, "你身上有紫罗兰精油要使用它吗?");
    EXPECT_TRUE(Sent().empty());
    if (yes)
      confirm.OkClick();
    else
      confirm.CancelClick();
    if (yes) {
      EXPECT_EQ(Sent(), std::vector<int>{kUseRequest});
      // The item kept as pending is the manual, not the oil.
      EXPECT_EQ(ItemUseState.PendingItem.ItemId, 33550);
    } else {
      // The no answer does not drop the manual: it is still checked, without the oil, and fails on
      // the 0 learning points.
      EXPECT_EQ(LastNotice(), "学点不足");
      EXPECT_TRUE(Sent().empty());
    }
    EXPECT_EQ(Tgk_ItemForm::ManualOilOffered, yes ? 1 : 0);
    confirm.Question.clear();
  }
  Tgk_ItemForm::ManualOilOffered = 0;
}

}  // namespace
