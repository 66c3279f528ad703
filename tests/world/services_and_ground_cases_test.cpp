// NPC services: the money thresholds and refusals of the pet, divorce,
// lottery-word, organisation and mercenary services, and the raw requests
// of the services that only send.
#include <gtest/gtest.h>

#include "chars/gk_player.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/bx.h"
#include "chars/gk_horse.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_role.h"
#include "stage/gk_stagectrl.h"
#include "chars/vy_pet.h"
#include "world/map/event_scene_fixture.h"
#include "features/orgs/gk_factionmanager.h"
#include "world/ground/tev_draw.h"
#include "world/gk_scenectrl.h"
#include "world/map/tev_events.h"
#include "world/npc_services.h"
#include "world/tev_check.h"

namespace {

// Checks NPC services, map-event conditions and ground-map names against exact expected results.
// The service tests queue one effect through Run, then compare the notices shown, the bytes sent
// and the windows opened, which a hook records. These records outlast a single run, so they have
// to be emptied after a row's setup and before its service runs. The condition tests fill a
// TTev_Condition by hand and look only at whether Evaluate accepts it. Expected packets are
// written as byte lists that Raw turns into strings, zero bytes included.
std::string Raw(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += static_cast<char>(static_cast<uint8_t>(v));
  return s;
}

// Gives the service tests an own character with id 5000 on map 1000, a battle object for
// BattleScreen and a recorder in place of the real service window. Two globals point into the
// fixture while a test runs, so the constructor and destructor must stay a matching pair.
class ServiceCasesTest : public EventSceneTest {
 protected:
  ServiceCasesTest() {
    savedBattle = BattleScreen;
    BattleScreen = &battle;
    Own().Id = 5000;
    PlayerRoster->AddPlayer(5000);
    Own().MapNumber = 1000;
    GameScene->MapNumber = 1000;
    // The hook stores name and both numbers as one string, "name/a/b", so a test can count windows
    // or search the text. It captures this and must not outlive the fixture.
    OpenServiceWindow = [this](const std::string& w, int32_t a, int32_t b) {
      windows.push_back(w + "/" + std::to_string(a) + "/" + std::to_string(b));
    };
    // Throws away whatever the setup above sent, so that the first Drain in a test returns only
    // that test's packets.
    Drain();
  }
  ~ServiceCasesTest() override {
    // Both globals are reset here because battle and windows are destroyed right after this body;
    // a later call through either would reach a dead object.
    OpenServiceWindow = nullptr;
    BattleScreen = savedBattle;
  }
  // Runs one service and tells whether its effect finished. A second effect of type 14 waits
  // behind it, so two are queued: if the service's effect leaves the queue and the marker stays,
  // the result is 2 - 1 = 1; if the service's effect is still queued, it is 0. The queue is
  // cleared before and after, so no leftover effect enters the count.
  int Run(uint8_t kind, int32_t code, int32_t arg = 0) {
    GameScene->ClearEffectQueue();
    TTev_Effect* e = GameScene->AddEffect(At(1));
    e->Type = kind;
    e->Code = code;
    e->Arg = arg;
    TTev_Effect* marker = GameScene->AddEffect(At(1));
    marker->Type = 14;
    GameScene->RunEffect();
    const int ended = 2 - GameScene->EffectCount();
    GameScene->ClearEffectQueue();
    return ended;
  }
  // Hands over the notice texts in order and empties the log. The loops also call it without using
  // the result, just to drop notices from the setup.
  std::vector<std::string> Notices() {
    std::vector<std::string> texts;
    for (const NoticeEntry& n : log.Notices) texts.push_back(n.Text);
    log.Notices.clear();
    return texts;
  }
  // Makes a pet follow on both sides: the role's record and the character's shown pet. PetSelector
  // counts from 1, so 1 picks Pets[0] and 0 stands for no following pet.
  void FollowingPet() {
    OwnRole->Pets[0].Used = 1;
    OwnRole->Pets[0].Kind = 52001;
    OwnRole->PetSelector = 1;
    Own().ShowPet(52001, "");
  }

  TBX battle;
  TBX* savedBattle = nullptr;
  // Windows opened since the last clear, oldest first; only the tests empty it.
  std::vector<std::string> windows;
};

constexpr const char* kNoPet = "目前无Q宝跟随,无法使用此指令";
constexpr const char* kShort = "银两不足,无法使用此功能";
// One text answers four causes: growth, money, condition and fatigue. Each row that expects it
// therefore breaks a single limit and keeps the other three values good, or it would not show
// which check refused.
constexpr const char* kUnfit = "Q宝成长值不足或修行学费不足也有可能太疲劳或情绪不好 无法修行";

// The pet services at their money and value edges: one below the limit is
// refused with its notice and sends nothing; at the limit something is sent
// (or the window opens) and no notice shows.
TEST_F(ServiceCasesTest, PetServicesAtTheirLimits) {
  struct Case {
    const char* name;
    int32_t service;
    bool pet;
    uint32_t money;
    // Runs after the pet and the money are in place, so it may overwrite either.
    std::function<void(Tgk_Role&)> set;
    const char* notice;  // null: accepted
  };
  // Builds a setter for the three pet values. The inner lambda copies them, since it is called
  // long after fit has returned and its parameters are gone.
  const auto fit = [](int32_t growth, uint8_t condition, uint8_t fatigue) {
    return [=](Tgk_Role& r) {
      r.SetPetGrowth(growth);
      r.SetPetCondition(condition);
      r.SetPetFatigue(fatigue);
    };
  };
  const auto none = [](Tgk_Role&) {};
  // The accepted rows fix the lowest passing values: 1000 for service 42, 500 for 45, 100 for 46,
  // and for 79 growth 30000, money 30000, condition 50 and fatigue 199. The owl row applies good
  // values first, so only kind 52009 can cause its refusal.
  const std::vector<Case> cases = {
      {"deposit no pet", 42, false, 5000, none, kNoPet},
      {"deposit 999", 42, true, 999, none, kShort},
      {"deposit 1000", 42, true, 1000, none, nullptr},
      {"deposit pet money", 42, true, 5000, [](Tgk_Role& r) { r.SetPetMoney(1); },
       "目前Q宝还有金钱或物品,无法寄养"},
      {"heal no pet", 45, false, 5000, none, kNoPet},
      {"heal 499", 45, true, 499, none, kShort},
      {"heal 500", 45, true, 500, none, nullptr},
      {"rest no pet", 46, false, 5000, none, kNoPet},
      {"rest 99", 46, true, 99, none, kShort},
      {"rest 100", 46, true, 100, none, nullptr},
      {"profession owl", 79, true, 40000,
       [&](Tgk_Role& r) {
         fit(40000, 60, 0)(r);
         r.Pets[0].Kind = 52009;
       },
       "猫头鹰和蝙蝠不能开发职业技能"},
      {"profession growth 29999", 79, true, 40000, fit(29999, 60, 0), kUnfit},
      {"profession money 29999", 79, true, 29999, fit(40000, 60, 0), kUnfit},
      {"profession condition 49", 79, true, 40000, fit(40000, 49, 0), kUnfit},
      {"profession fatigue 200", 79, true, 40000, fit(40000, 60, 200), kUnfit},
      {"profession at the limits", 79, true, 30000, fit(30000, 50, 199), nullptr},
      {"skill choice no pet", 80, false, 5000, none, kNoPet},
      {"skill choice growth 4999", 80, true, 5000, fit(4999, 60, 0), kUnfit},
      {"skill choice money 2999", 80, true, 2999, fit(6000, 60, 0), kUnfit},
      {"skill choice condition 49", 80, true, 5000, fit(6000, 49, 0), kUnfit},
      {"skill choice fatigue 200", 80, true, 5000, fit(6000, 60, 200), kUnfit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the pet records, the selector and the shown pet together; a pet left from the row
    // before would make a "no pet" row pass the check it is meant to fail.
    for (auto& p : OwnRole->Pets) p = Tgk_Role::PetRecord{};
    OwnRole->PetSelector = 0;
    Own().HidePet();
    if (c.pet) {
      FollowingPet();
    }
    OwnRole->Money = c.money;
    // Has to follow FollowingPet, which writes kind 52001: the owl row replaces that with 52009.
    c.set(*OwnRole);
    windows.clear();
    Notices();
    Drain();
    // A refusal also ends the effect, so 1 is expected for refused and accepted rows alike.
    EXPECT_EQ(Run(19, c.service), 1);
    const auto sent = Drain();
    if (c.notice != nullptr) {
      EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
      EXPECT_TRUE(sent.empty());
      EXPECT_TRUE(windows.empty());
    } else {
      EXPECT_TRUE(Notices().empty());
      // Accepted means one reaction in total, either a packet or a window; the sum leaves open
      // which of the two a service uses.
      EXPECT_EQ(sent.size() + windows.size(), 1u);
    }
  }
}

// The services that only send, or refuse with one notice when the player
// lacks what they need.
TEST_F(ServiceCasesTest, PlainRequestsAndTheirRefusals) {
  struct Case {
    const char* name;
    int32_t service;
    std::function<void()> set;
    // Both lists are compared whole, so an empty one demands silence: a row with a notice and
    // empty sent also proves that nothing went out.
    std::vector<std::string> notices, sent;
  };
  const auto none = [] {};
  // Item 40322 counts for service 25 only when AppendItem put it on page 1; on page 2 the service
  // answers as if it were not there. The money rows sit one below a price, such as 2999999 for
  // service 83.
  const std::vector<Case> cases = {
      {"notice board", 1, none, {}, {Raw({86, 1})}},
      {"post-office jobs", 3, none, {}, {Raw({59})}},
      {"board choice", 13, none, {}, {Raw({86, 9})}},
      {"lottery words without the item", 25, none, {"您的身上没有字花"}, {}},
      {"lottery words", 25, [] { OwnRole->AppendItem(1, 40322, 0, 0); }, {}, {Raw({133})}},
      {"lottery words on another page", 25, [] { OwnRole->AppendItem(2, 40322, 0, 0); },
       {"您的身上没有字花"}, {}},
      {"mercenary order without one", 23, none, {"目前无佣兵跟随,无法使用此指令"}, {}},
      {"stable take", 67, none, {}, {Raw({159, 3})}},
      {"mercenary 33", 81, none, {}, {Raw({151, 33})}},
      {"paid divorce short", 83, [] { OwnRole->Money = 2999999; }, {"身上钱不够"}, {}},
      {"organisation store outsider", 84, none, {"你不是组织成员"}, {}},
      {"divorce unmarried", 21, none, {"你不是已婚者"}, {}},
      {"wedding booking poor", 28, [] { OwnRole->Money = 1999; }, {"钱不够"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Needed between rows: the 40322 that "lottery words" puts on page 1 would otherwise still be
    // there for the "another page" row, which would then send byte 133 instead of being refused.
    OwnRole->ClearInventory();
    OwnRole->Money = 0;
    c.set();
    windows.clear();
    Notices();
    Drain();
    EXPECT_EQ(Run(19, c.service), 1);
    EXPECT_EQ(Notices(), c.notices);
    EXPECT_EQ(Drain(), c.sent);
  }
}

// The paid divorce asks its question only from 3,000,000 on.
TEST_F(ServiceCasesTest, PaidDivorceAsksAtItsPrice) {
  // One more than the 2999999 that the table above sees refused, so the two tests together pin the
  // price.
  OwnRole->Money = 3000000;
  EXPECT_EQ(Run(19, 83), 1);
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(Drain().empty());
  // Stops the test when no window opened, because the next line reads windows[0].
  ASSERT_EQ(windows.size(), 1u);
  // Searches instead of comparing, as the recorded entry also holds the two numbers behind the
  // text.
  EXPECT_NE(windows[0].find("你确定要离婚吗？"), std::string::npos) << windows[0];
}

// The second half of the numbered services: the raw requests, the money
// limits (one below and at the limit) and the campaign-condition texts of
// the sign-up, whose limits sit one below the round figure.
TEST_F(ServiceCasesTest, LaterServicesRequestsAndLimits) {
  struct Case {
    const char* name;
    int32_t service;
    std::function<void()> set;
    std::vector<std::string> notices, sent;
  };
  const auto none = [] {};
  // 1200 is the lowest online time accepted; 1199 is refused with a text that speaks of 25 hours.
  const auto online = [] { GameStage->OnlineTime = 1200; };
  // Sets all five sign-up values at once, copied into the returned lambda. The argument order is
  // experience, fame, world experience, money, online time; the middle ones are plain integers, so
  // a swap would still compile.
  const auto signUp = [](int64_t exp, int32_t fame, int32_t world, uint32_t money, int32_t online) {
    return [=] {
      OwnRole->Experience = exp;
      OwnRole->Fame = fame;
      OwnRole->WorldExperience = world;
      OwnRole->Money = money;
      GameStage->OnlineTime = online;
    };
  };
  // Each refused sign-up row lowers one value by 1 and leaves the other four at their edge, so its
  // notice must name that value: money 249998 is refused, 249999 is accepted. The ticket and
  // contest rows work the same way, with money ample where the online time fails and the time at
  // 1200 where money fails.
  const std::vector<Case> cases = {
      {"117", 117, none, {}, {Raw({49, 21})}},
      {"136", 136, none, {}, {Raw({49, 88})}},
      {"141", 141, none, {}, {Raw({49, 49})}},
      {"157", 157, none, {}, {Raw({209, 15})}},
      {"158", 158, none, {}, {Raw({209, 1, 2})}},
      {"178", 178, none, {}, {Raw({49, 96})}},
      {"179", 179, none, {}, {Raw({49, 97})}},
      {"181", 181, none, {}, {Raw({49, 101})}},
      {"182", 182, none, {}, {Raw({49, 107})}},
      {"137 ends", 137, none, {}, {}},
      {"173 ends", 173, none, {}, {}},
      {"fee 999", 112, [] { OwnRole->Money = 999; }, {"金钱不足"}, {}},
      {"fee 1000", 112, [] { OwnRole->Money = 1000; }, {}, {Raw({49, 8})}},
      {"ticket offline", 127, [] { OwnRole->Money = 5000; GameStage->OnlineTime = 1199; },
       {"上线时数,需大于25小时才能开启此战役"}, {}},
      {"ticket 299", 127, [] { OwnRole->Money = 299; GameStage->OnlineTime = 1200; }, {"玩家身上无足够金额！"}, {}},
      {"ticket 300", 127, [] { OwnRole->Money = 300; GameStage->OnlineTime = 1200; }, {}, {Raw({155, 41})}},
      {"contest offline", 140, [] { OwnRole->Money = 200000; GameStage->OnlineTime = 1199; }, {"『参赛资格不符』"}, {}},
      {"contest 99999", 140, [] { OwnRole->Money = 99999; GameStage->OnlineTime = 1200; }, {"玩家身上无足够金额！"}, {}},
      {"contest 100000", 140, [] { OwnRole->Money = 100000; GameStage->OnlineTime = 1200; }, {}, {Raw({49, 48})}},
      {"fish 9999", 146, [] { OwnRole->Money = 9999; }, {"金钱不足！"}, {}},
      {"slot machine without ticket", 101, none, {"身上无拉霸卷"}, {}},
      {"slot machine two without ticket", 104, none, {"身上无拉霸卷"}, {}},
      {"fair without ticket", 155, none, {"身上无游乐卷"}, {}},
      {"no ancient weapon", 183, none, {"请先装备上古武器"}, {}},
      {"no attribute weapon", 143, none, {"请先装备属性武器"}, {}},
      {"rest online", 154, online, {}, {Raw({209, 1, 1})}},
      {"sign-up at the edges", 176, signUp(4999999, 49999, 49999, 249999, 1200), {}, {Raw({49, 95})}},
      {"sign-up experience", 176, signUp(4999998, 49999, 49999, 249999, 1200), {"实战不足500万"}, {}},
      {"sign-up fame", 176, signUp(4999999, 49998, 49999, 249999, 1200), {"名声不足5万"}, {}},
      {"sign-up jianghu", 176, signUp(4999999, 49999, 49998, 249999, 1200), {"江湖历练不足5万"}, {}},
      {"sign-up money", 176, signUp(4999999, 49999, 49999, 249998, 1200), {"Quenkar币不足25万"}, {}},
      {"sign-up online", 176, signUp(4999999, 49999, 49999, 249999, 1199), {"上线时间不足25小时"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Everything a row may set goes back to zero first, so a row that sets only money, like "fee
    // 999", does not inherit experience or online time from the row before.
    OwnRole->ClearInventory();
    OwnRole->Money = 0;
    OwnRole->Experience = 0;
    OwnRole->Fame = 0;
    OwnRole->WorldExperience = 0;
    GameStage->OnlineTime = 0;
    c.set();
    windows.clear();
    Notices();
    Drain();
    EXPECT_EQ(Run(19, c.service), 1);
    EXPECT_EQ(Notices(), c.notices);
    EXPECT_EQ(Drain(), c.sent);
  }
}

// The trigger NPC's kind picks the request of service 126.
TEST_F(ServiceCasesTest, KindPicksTheGateRequest) {
  // The kinds are not in one run: 59005, 59009, 59010 and 59013 give last bytes 1 to 4, while
  // 59006, which lies between them, sends nothing and still ends the effect.
  const struct {
    uint16_t kind;
    std::vector<std::string> sent;
  } cases[] = {{59005, {Raw({49, 12, 1})}}, {59009, {Raw({49, 12, 2})}}, {59010, {Raw({49, 12, 3})}},
               {59013, {Raw({49, 12, 4})}}, {59006, {}}};
  for (const auto& c : cases) {
    // Leaves the row's NPC as the only one in the list, so an earlier kind cannot pick the
    // request.
    NpcList->Clear();
    ASSERT_GE(NpcList->Add(1, c.kind, ""), 0);
    Drain();
    EXPECT_EQ(Run(19, 126), 1);
    EXPECT_EQ(Drain(), c.sent) << c.kind;
  }
  NpcList->Clear();
}

// The services that take a value: the request each value picks, the values
// that pick nothing, and the refusals.
TEST_F(ServiceCasesTest, ValueServicesPickTheirRequest) {
  struct Case {
    int32_t service, value;
    std::function<void()> set;
    std::vector<std::string> notices, sent;
  };
  const auto none = [] {};
  // Puts item 33250 on page 1 along with the money, so that the rows for service 52 depend on the
  // price alone.
  const auto box = [](uint32_t money) {
    return [=] {
      OwnRole->AppendItem(1, 33250, 0, 0);
      OwnRole->Money = money;
    };
  };
  // Service 52 costs 200000 with value 1 and 800000 with value 3, each shown one below and at the
  // price. Service 48 takes 1 to 7 and ignores 0 and 8. Service 10 sends only the low byte of its
  // value, widened to four: 300 - 256 = 44, hence 44, 0, 0, 0.
  const std::vector<Case> cases = {
      {36, 1, none, {}, {Raw({158, 42})}},
      {36, 4, none, {}, {Raw({158, 44})}},
      {36, 5, none, {}, {Raw({158, 40})}},
      {36, 7, none, {}, {}},
      {37, 4, none, {}, {Raw({49, 28, 6})}},
      {48, 1, none, {}, {Raw({158, 85, 1})}},
      {48, 7, none, {}, {Raw({158, 85, 7})}},
      {48, 0, none, {}, {}},
      {48, 8, none, {}, {}},
      {10, 300, none, {}, {Raw({155, 8, 44, 0, 0, 0})}},
      {49, 2, none, {}, {}},
      {51, 1, [] { OwnRole->Money = 19999; }, {"金钱不足"}, {}},
      {51, 2, none, {}, {Raw({49, 192, 2})}},
      {50, 1, none, {"身上无拉霸卷"}, {}},
      {50, 2, [] { OwnRole->Money = 200000; }, {"上线时数不足"}, {}},
      {50, 2, [] { OwnRole->Money = 88887; GameStage->OnlineTime = 1200; }, {"金钱不足"}, {}},
      {52, 1, box(199999), {"金钱不足"}, {}},
      {52, 1, box(200000), {}, {Raw({49, 193, 1})}},
      {52, 3, box(800000), {}, {Raw({49, 193, 3})}},
      {52, 3, box(799999), {"金钱不足"}, {}},
      {3, 1, none, {"非帮主"}, {}},
      {4, 1, none, {"你不是组织成员"}, {}},
      {44, 1, none, {"你不是海上总坛组织人员"}, {}},
      {44, 2, none, {"总坛攻防战尚未开始"}, {}},
      {0, 1, none, {}, {}},
      {53, 1, none, {}, {}},
  };
  for (const Case& c : cases) {
    // The rows have no names, so service and value identify a failing one.
    SCOPED_TRACE(std::to_string(c.service) + " with " + std::to_string(c.value));
    OwnRole->ClearInventory();
    OwnRole->Money = 0;
    GameStage->OnlineTime = 0;
    c.set();
    Notices();
    Drain();
    // Effect kind 27 reads the service from Code and the value from Arg; the services without a
    // value run as kind 19.
    EXPECT_EQ(Run(27, c.service, c.value), 1);
    EXPECT_EQ(Notices(), c.notices);
    EXPECT_EQ(Drain(), c.sent);
  }
}

// Reserved characters keep services 2, 4, 6 and 12 only.
TEST_F(ServiceCasesTest, ReservedCharactersWithValueServices) {
  // Id 300 counts as reserved, unlike the fixture's 5000. Service 36 with value 1 sends a packet
  // for 5000 and must send none here.
  Own().Id = 300;
  Run(27, 5, 1);
  Run(27, 9, 3);
  EXPECT_TRUE(windows.empty());
  Run(27, 36, 1);
  EXPECT_TRUE(Drain().empty());
  Run(27, 6, 2);
  // windows is not cleared in this test, so a count of 1 also shows that only service 6 opened
  // one.
  EXPECT_EQ(windows.size(), 1u);
  Own().Id = 5000;
}

// Map-event conditions: the calendar bounds past the year, a worn item by
// id, the merchant figures and the post ranges of the school test.
class ConditionCasesTest : public EventSceneTest {
 protected:
  ConditionCasesTest() {
    Own().Id = 5000;
    PlayerRoster->AddPlayer(5000);
  }
  // Fills every calendar bound with 255, which leaves that side open: 255..3 accepts 3 and refuses
  // 4. A test then sets just the field it is about.
  static TTev_Condition Of(uint8_t kind) {
    TTev_Condition c;
    c.Type = kind;
    c.Low.fill(255);
    c.High.fill(255);
    return c;
  }
  // Takes the condition by value, so a test can change one field and ask again whatever Evaluate
  // does to its argument.
  static bool Passes(TTev_Condition c) { return TTev_Check::Evaluate(c); }
};

// Month and day clocks start at 0 while their bounds start at 1, so the clock is raised by one
// before comparing: ClockDay 29 meets the bound 30. Hour and eighth are compared as they stand.
TEST_F(ConditionCasesTest, CalendarMonthDayCountFromOneHourEighthFromZero) {
  struct Case {
    // Index into Low and High: 1 month, 2 day, 3 hour, 4 eighth.
    int field;
    uint8_t lo, hi, now;
    bool passes;
  } cases[] = {{1, 1, 1, 0, true},  {1, 1, 1, 1, false}, {2, 30, 30, 29, true}, {2, 2, 3, 0, false},
               {4, 7, 7, 7, true},  {4, 0, 0, 1, false}, {3, 0, 11, 11, true},  {4, 255, 3, 3, true},
               {4, 255, 3, 4, false}, {1, 12, 255, 11, true}};
  for (const Case& k : cases) {
    GameScene->ClockMonth = 0;
    GameScene->ClockDay = 0;
    GameScene->ClockHour = 0;
    GameScene->ClockEighth = 0;
    if (k.field == 1) { GameScene->ClockMonth = k.now; }
    if (k.field == 2) { GameScene->ClockDay = k.now; }
    if (k.field == 3) { GameScene->ClockHour = k.now; }
    if (k.field == 4) { GameScene->ClockEighth = k.now; }
    TTev_Condition c = Of(6);
    c.Low[static_cast<size_t>(k.field)] = k.lo;
    c.High[static_cast<size_t>(k.field)] = k.hi;
    EXPECT_EQ(Passes(c), k.passes) << k.field << " " << int(k.lo) << ".." << int(k.hi) << " at " << int(k.now);
  }
}

TEST_F(ConditionCasesTest, WornItemByIdAndMerchantFigure) {
  // The second worn value stands for equipment slot 6.
  OwnRole->WornSlots[5].ItemId = 15901;
  TTev_Condition worn = Of(5);
  worn.Worn[1] = 15901;
  EXPECT_TRUE(Passes(worn));
  worn.Worn[1] = 15902;
  EXPECT_FALSE(Passes(worn));
  worn.Worn[1] = 1;
  EXPECT_FALSE(Passes(worn)) << "value 1 asks for an empty slot";

  // Two runs of eight figures pass, 11 to 18 and 138 to 145; the other four values are the
  // neighbours just outside them.
  for (const auto& [figure, merchant] : {std::pair{11, true}, std::pair{18, true}, std::pair{19, false},
                                         std::pair{137, false}, std::pair{138, true}, std::pair{145, true},
                                         std::pair{146, false}, std::pair{10, false}}) {
    Own().SetFigure(static_cast<uint8_t>(figure));
    TTev_Condition c = Of(31);
    c.SubKind = 16;
    EXPECT_EQ(Passes(c), merchant) << figure;
  }
}

TEST_F(ConditionCasesTest, SchoolPostRanges) {
  OwnRole->SetFactionId(12);
  // School 12 keeps its posts in row 10: the own character holds post 3.
  FactionTable->DutyTable[9][2] = 5000;
  // With post 3 held, the modes compare it to the wanted post: 1 at least, 2 at most, 3 equal, 4
  // different. A wanted post outside 1..7 fails first, so mode 2 refuses 8 although 3 is below it.
  struct Case {
    int32_t mode, post;
    bool passes;
  } cases[] = {{1, 1, true}, {1, 3, true}, {1, 4, false}, {2, 2, false}, {2, 3, true}, {2, 7, true},
               {3, 3, true}, {3, 2, false}, {4, 2, true}, {1, 0, false}, {2, 8, false}};
  for (const Case& k : cases) {
    TTev_Condition c = Of(32);
    c.SubKind = 1;
    c.CompareOp2 = 3;
    c.Value1 = 12;
    c.CompareOp3 = k.mode;
    c.Value2 = k.post;
    EXPECT_EQ(Passes(c), k.passes) << "mode " << k.mode << " post " << k.post;
  }
  // A failing school comparison fails whatever the post; a code outside
  // 1..4 lets it pass.
  TTev_Condition other = Of(32);
  other.SubKind = 1;
  other.CompareOp2 = 3;
  other.Value1 = 13;
  other.CompareOp3 = 9;
  other.Value2 = 1;
  EXPECT_FALSE(Passes(other));
  other.CompareOp2 = 7;
  EXPECT_TRUE(Passes(other));
}

// The ground map's names and keys: every alias of the map entry (the sea
// mask keeps the name, but for 9115), and the last key of each key range.
TEST(GroundNameCases, AliasesAndKeyRanges) {
  // Names next to an alias, such as 9857, 9852 and 9142, must stay as they are, and 59501 must not
  // be taken for 9501.
  const struct {
    const char* name;
    const char* map;
    const char* sea;
  } names[] = {{"9854", "9120", "9854"}, {"9855", "9120", "9855"}, {"9856", "9120", "9856"},
               {"9140", "9122", "9140"}, {"6457", "1000", "6457"}, {"8201", "9501", "8201"},
               {"95", "9501", "95"},     {"9500", "9501", "9500"}, {"9115", "9114", "9114"},
               {"9857", "9857", "9857"}, {"1000", "1000", "1000"}, {"9600", "9600", "9600"},
               {"9852", "9852", "9852"}, {"9142", "9142", "9142"}, {"59501", "59501", "59501"}};
  for (const auto& n : names) {
    EXPECT_EQ(TTev_Draw::MapFileName(n.name), n.map) << n.name;
    EXPECT_EQ(TTev_Draw::SeaFileName(n.name), n.sea) << n.name;
  }
  // Indexes do not rise with the keys: 2999 gives 1249, but the higher key 3199 gives 1099. A key
  // outside the ranges, negative ones included, gives -1.
  const std::pair<int64_t, int32_t> keys[] = {{2199, 899},  {2399, 949},  {2599, 999}, {2999, 1249},
                                              {3199, 1099}, {9989, -1},   {6000, -1},  {-1000, -1}};
  for (const auto& [key, index] : keys) {
    EXPECT_EQ(TTev_Draw::DescriptorIndex(key), index) << key;
  }
}

}  // namespace
