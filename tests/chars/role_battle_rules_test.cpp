// Move timing, inner-art and skill-item costs, battle-kind gates and the
// fighter state messages.
#include <gtest/gtest.h>

#include <memory>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "chars/role/role_battle_rules.h"
#include "role_items_fixture.h"
#include "stage/main_window.h"
#include "windows/vrn_kfmanager.h"

namespace {

// Checks battle rules that read shared state: the tests fill in the fight, the role and the stage,
// call a rule and compare the number, text or notices that result. Person and State build the
// fighters and message records for the later tests. The destructor clears KFData and BattleScreen
// because tests point them at their own locals, and the pointers would otherwise outlive those
// objects into the next test.
class RoleBattleRulesTest : public RoleItemsTest {
 protected:
  ~RoleBattleRulesTest() override {
    KFData = nullptr;
    BattleScreen = nullptr;
  }
  Human& Person(int slot, int32_t id) {
    Human& h = fight->People[slot];
    h.InUse = 1;
    h.CharId = id;
    // The mark is one past the highest slot filled. Taking the maximum keeps it from dropping when
    // a lower slot is filled later: slot 3 and then slot 1 leaves it at 4.
    fight->PeopleHighWater = static_cast<uint8_t>(std::max<int>(fight->PeopleHighWater, slot + 1));
    return h;
  }
  // The casts keep the bits of a signed value, so -1 goes into the message as 0xFFFFFFFF.
  static std::string State(uint8_t kind, int32_t id, int32_t value) { return Bt(kind) + I(static_cast<uint32_t>(id)) + I(static_cast<uint32_t>(value)); }
};

TEST_F(RoleBattleRulesTest, MoveDurations) {
  // 50 frames per second: a frame takes 1000 div 51 = 19 ms.
  const struct {
    int32_t move, delay;
    uint32_t ms;
  } cases[] = {
      {100602, 10, 1149},  // 5 x (19 + 5) + 21 x (19 + 30)
      {100602, 0, 26 * 19},
      {300401, 0, 15 * 19},
      {110807, 10, 0},     // (0, 40, 0): no 300 default
      {999901, 10, 300},   // not in the table
      {999901, 0, 300},
      {112401, 0, 300},    // art 1124 always takes 300
      {550001, 4, 10 * (19 + 2) + 10 * (19 + 12)},
  };
  // The delay class lengthens some frames by half the class and others by three times the class.
  // For 550001 with class 4 that gives 10 x 21 + 10 x 31 = 520 ms.
  for (const auto& c : cases) EXPECT_EQ(GetMoveDuration(c.move, c.delay), c.ms) << c.move << " class " << c.delay;
  EXPECT_EQ(GetMoveTiming(151206).TotalFrames, 67);
  EXPECT_EQ(GetMoveTiming(550915).PaceValue, 15);
  EXPECT_EQ(GetMoveTiming(550601).TotalFrames, 0);  // 5506 has no moves
}

TEST_F(RoleBattleRulesTest, DurationsFollowTheFrameRateAndAreCapped) {
  struct Window : TGameWindow {
    Surface* FrameSurface() override { return nullptr; }
    void Close() override {}
  } window;
  MainWindow = &window;
  window.FrameRate = 0;  // 1000 ms a frame
  // The move has 67 frames, so at 1000 ms each it would last at least 67000 ms. The result is held
  // at 65500.
  EXPECT_EQ(GetMoveDuration(151206, 10), 65500u);
  window.FrameRate = 99;
  // The divisor is the frame rate plus one: 1000 div 100 = 10 ms, times 15 frames. That is also
  // why a rate of 0 can be divided by.
  EXPECT_EQ(GetMoveDuration(300401, 0), 150u);
  // The window is a local of this test, so the global must not keep its address.
  MainWindow = nullptr;
}

TEST_F(RoleBattleRulesTest, SelfMadeArts) {
  VRN_KFManager arts;
  KFData = &arts;
  // Each entry is an art id and four values. The first and third have all four above 80 and count
  // 48 frames; the second, with 80 as its largest, counts 24.
  arts.SelfMadeArts = {{20001, {81, 90, 100, 200}}, {20002, {80, 1, 2, 3}}, {20003, {81, 81, 81, 81}}};
  stage.SelfMadeArtCount = 2;  // the third was not counted
  EXPECT_EQ(GetSelfMadeMoveFrames(20001), 48);
  EXPECT_EQ(GetSelfMadeMoveFrames(20002), 24);
  EXPECT_EQ(GetSelfMadeMoveFrames(20003), 0);
  EXPECT_EQ(GetMoveDuration(2000101, 10), 48u * 19);          // 48 frames: no extra
  EXPECT_EQ(GetMoveDuration(2000201, 10), 24u * (19 + 30));   // 24 frames: 3 x class
  // An art left out by the count lasts 0 ms. It does not fall back to the 300 ms of an unknown
  // move.
  EXPECT_EQ(GetMoveDuration(2000301, 10), 0u);
  stage.SelfMadeArtCount = 100;  // more than the list holds
  // The search has to stop at the end of the list as well as at the count, and the third art is
  // now found.
  EXPECT_EQ(GetSelfMadeMoveFrames(20003), 48);
}

TEST_F(RoleBattleRulesTest, DelayClassesAndArtLists) {
  const struct {
    uint16_t v;
    int32_t cls;
  } cases[] = {{0, 10}, {19, 10}, {20, 9}, {59, 8}, {60, 6}, {99, 4}, {100, 2}, {299, 2}, {300, 0}, {600, 0}, {601, 10}};
  // The cases sit on the edges of the bands. The class falls as the level rises, but above 600 it
  // jumps back to 10, the same as level 0.
  for (const auto& c : cases) EXPECT_EQ(DelayClassOfLevel(c.v), c.cls) << c.v;
  EXPECT_FALSE(KnowsHasteArt());
  // The art is put far down the list to show that the search does not end at the first empty
  // entry.
  role.MartialArts[49].ArtId = 3004;
  EXPECT_TRUE(KnowsHasteArt());
  EXPECT_TRUE(IsTopTierArt(105001));
  EXPECT_TRUE(IsTopTierArt(552901));
  EXPECT_FALSE(IsTopTierArt(105101));
}

TEST_F(RoleBattleRulesTest, InnerArtClasses) {
  const struct {
    uint16_t art;
    uint8_t cls;
  } cases[] = {{5500, 11}, {5501, 2}, {5507, 0}, {5509, 3}, {5521, 4}, {5522, 1}, {5506, 77}, {1050, 77}};
  for (const auto& c : cases) {
    // The preset 77 tells an art that sets the byte to 0, such as 5507, from one that leaves it
    // alone, such as 5506.
    uint8_t b = 77;
    AdjustInnerArtSlot(b, c.art);
    EXPECT_EQ(b, c.cls) << c.art;
  }
  // The art-choice request carries the class.
  sender->SendSelectMartialArt(6, 5504);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(97) + Bt(11) + W(5504)});
}

TEST_F(RoleBattleRulesTest, InnerArtCosts) {
  const struct {
    const char* name;
    uint16_t art;
    int32_t level, force, aura;
    bool wounded, meridians, contest;
    const char* text;
  } cases[] = {
      {"A at 150", 5500, 150, 200, 2000, false, false, false, ""},
      {"A at 150 short of force", 5500, 150, 199, 2000, false, false, false, "内力不足"},
      {"A at 200", 5500, 200, 250, 6000, false, false, false, ""},
      {"A at 200 short of aura", 5500, 200, 250, 5999, false, false, false, "杀气不足"},
      {"A at 200 wounded", 5500, 200, 261, 6000, true, false, false, "内力不足"},
      {"A at 200 wounded enough", 5500, 200, 262, 6000, true, false, false, ""},
      {"level 1 counts as 150", 5500, 1, 200, 2000, false, false, false, ""},
      {"level 0", 5500, 0, 9999, 99999, false, false, false, "等级不符"},
      {"short of both", 5500, 150, 0, 0, false, false, false, "杀气不足"},
      {"unlisted below 600", 5511, 599, 9999, 99999, false, false, false, "等级不符"},
      {"unlisted at 600", 5506, 600, 0, 0, false, false, false, ""},
      {"D meridians 251", 5508, 251, 75, 11000, false, true, false, ""},
      {"D meridians 251 short", 5508, 251, 74, 11000, false, true, false, "内力不足"},
      {"D meridians 250", 5508, 250, 274, 11000, false, true, false, "内力不足"},
      {"unlisted meridians", 5515, 300, 0, 0, false, true, false, ""},
      {"A contest 151", 5500, 151, 20, 208, false, false, true, ""},
      {"A contest 151 short", 5500, 151, 20, 207, false, false, true, "杀气不足"},
      {"B meridians contest", 5503, 260, 13, 500, false, true, true, ""},
  };
  StartFight(1);
  // Every input is written again for each case, so no case depends on the one before. Limits come
  // in pairs where possible: at level 200 a wounded character needs 262 force instead of 250, so
  // 261 is refused.
  for (const auto& c : cases) {
    fight->People[0].InnerForce = c.force;
    role.KillingAura = c.aura;
    role.StatusCounters[23] = c.wounded ? 1 : 0;
    // The opened meridians count from level 251: 75 force is then enough for 5508, while at 250
    // even 274 is short. They also let an unlisted art pass at 300 instead of 600.
    role.MeridiansOpened = c.meridians;
    // Contest costs are about a tenth. Aura goes from 2000 at level 150 to 6000 at 200, or 80 a
    // level, so 151 costs 2080 and the contest asks for 208.
    stage.EventSwitch2 = c.contest;
    std::string text = "old";
    CheckInnerArtUse(c.art, c.level, text);
    // A use that is allowed must clear the old text. When force and aura are both short, the aura
    // message is the one given.
    EXPECT_EQ(text, c.text) << c.name;
  }
  CurrentFight = nullptr;
  std::string text = "old";
  // Level 0 is refused in a battle, so the empty text shows that no check is made here.
  CheckInnerArtUse(5500, 0, text);  // outside a battle
  EXPECT_EQ(text, "");
  const InnerArtCosts b = GetInnerArtCosts(5527);
  EXPECT_EQ(b.ForceBase, 225);
  EXPECT_EQ(GetInnerArtCosts(5511).MinLevel, 600);
}

TEST_F(RoleBattleRulesTest, SkillItems) {
  const struct {
    const char* name;
    uint16_t item;
    uint8_t kind;
    int32_t force, aura;
    bool contest;
    uint16_t weapon;
    const char* text;
  } cases[] = {
      {"plain", 58603, 1, 250, 10000, false, 0, ""},
      {"faction contest", 58603, 10, 9999, 99999, false, 0, "门派比武,无法使用"},
      {"force", 58604, 1, 299, 99999, false, 0, "内力不足"},
      {"aura", 58605, 1, 350, 19999, false, 0, "杀气不足"},
      {"contest mode", 58605, 1, 35, 20000, true, 0, ""},
      {"contest mode short", 58605, 1, 34, 20000, true, 0, "内力不足"},
      {"no weapon allowed", 58603, 1, 999, 99999, false, 11001, "手上武器不符"},
      {"class 12", 58612, 1, 999, 99999, false, 11001, "手上武器不符"},
      {"special weapon class 12", 58612, 1, 999, 99999, false, 15904, ""},
  };
  Record(20001).SetKind(2);  // a class-12 weapon for this test
  for (const auto& c : cases) {
    // Kind 10 is refused whatever the force and aura are, so the kind gate needs a fight of the
    // right kind for each case.
    StartFight(c.kind);
    fight->People[0].InnerForce = c.force;
    role.KillingAura = c.aura;
    // The event switch as the contest message sets and clears it.
    stage.DispatchMessage(169, std::string("\x2f", 1) + (c.contest ? '\x01' : '\x02'));
    role.WornSlots[5].ItemId = c.weapon;
    std::string text = "old";
    CheckSkillItemUse(c.item, text);
    EXPECT_EQ(text, c.text) << c.name;
  }
  role.WornSlots[5].ItemId = 20001;
  // 20001 was given kind 2 above, which makes it fit items up to 58620 here; 58621 already asks
  // for something else.
  EXPECT_TRUE(fight->WeaponFitsSkillItem(58620));
  EXPECT_FALSE(fight->WeaponFitsSkillItem(58621));
  CurrentFight = nullptr;
  std::string text = "old";
  CheckSkillItemUse(58603, text);
  EXPECT_EQ(text, "");
}

TEST_F(RoleBattleRulesTest, BattleUseGates) {
  const struct {
    uint8_t mode;
    int kind;  // -1: no battle
    bool refused;
    const char* notice;
  } cases[] = {
      {0, -1, true, "非战斗中,无法使用"}, {0, 3, false, nullptr},
      {1, 6, true, "武林大会,无法使用"},  {1, 10, true, "门派比武,无法使用"},
      {1, 32, true, "模拟比武,无法使用"}, {1, 18, false, nullptr},
      {1, -1, false, nullptr},            {2, -1, false, nullptr},
      {2, 5, false, nullptr},             {2, 0, true, "非总坛战,无法使用"},
      {3, -1, true, nullptr},             {3, 1, false, nullptr},
      {4, 6, true, "武林大会,无法使用"},  {4, 18, false, nullptr},
      {9, -1, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " kind " << c.kind);
    log.Notices.clear();
    // Without this, a case of kind -1 would still see the fight of the case before it.
    CurrentFight = nullptr;
    if (c.kind >= 0) StartFight(static_cast<uint8_t>(c.kind));
    // True means the use is refused. Mode 3 refuses without a notice, and the unknown mode 9 lets
    // everything through.
    EXPECT_EQ(CheckBattleUse(c.mode), c.refused);
    if (c.notice != nullptr)
      EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
    else
      EXPECT_TRUE(log.Notices.empty());
  }
}

TEST_F(RoleBattleRulesTest, LockstepCampaignsSafeZonesWeather) {
  StartFight(11);
  // The flag alone is not enough: with it set, kind 11 is still not lockstep, and kind 5 is.
  role.LockstepFlag = 1;
  EXPECT_FALSE(IsLockstepFight());
  fight->BattleKind = 5;
  EXPECT_TRUE(IsLockstepFight());

  fight->BattleKind = 14;
  // Number 127511 also depends on the place, 4600 but not 4601, whereas 127510 below passes from
  // another place.
  fight->BattleNumber = 127511;
  PlaceOwn(0, 0, 4601);
  EXPECT_FALSE(IsSpecialCampaign());
  PlaceOwn(0, 0, 4600);
  EXPECT_TRUE(IsSpecialCampaign());
  PlaceOwn(0, 0, 1);
  fight->BattleNumber = 127510;
  EXPECT_TRUE(IsSpecialCampaign());
  fight->BattleKind = 10;
  role.SetFactionId(101);
  EXPECT_TRUE(IsSpecialCampaign());

  PlaceOwn(0, 0, 9607);
  // Row 153 is the first one inside the zone, and it counts at 9607 but not at 9605.
  fight->People[0].Row = 152;
  EXPECT_FALSE(IsInSiegeSafeZone());
  fight->People[0].Row = 153;
  EXPECT_TRUE(IsInSiegeSafeZone());
  PlaceOwn(0, 0, 9605);
  EXPECT_FALSE(IsInSiegeSafeZone());
  CurrentFight = nullptr;
  PlaceOwn(0, 0, 9607);
  EXPECT_FALSE(IsInSiegeSafeZone());

  TBX screen;
  BattleScreen = &screen;
  screen.BattleKind = 3;
  screen.RequestNumber = 5640;
  EXPECT_EQ(BattleWeatherKind(), 3);
  // The battle kind stays 3, so the request number alone turns the weather off.
  screen.RequestNumber = 5641;
  EXPECT_EQ(BattleWeatherKind(), 0);
}

TEST_F(RoleBattleRulesTest, FighterSwitches) {
  StartFight(1);
  Human& a = Person(0, 500);
  Human& b = Person(3, 501);
  // State 2 cannot be set directly. It is reached by setting 1 and then confirming, which turns 1
  // into 2 for the fighters in use.
  SetFighterSwitch(501, 2);
  EXPECT_EQ(b.SwitchState, 0);
  SetFighterSwitch(501, 3);
  EXPECT_EQ(b.SwitchState, 3);
  SetFighterSwitch(501, 1);
  a.SwitchState = 2;
  fight->People[5].SwitchState = 1;  // not in use
  ConfirmFighterSwitches();
  EXPECT_EQ(b.SwitchState, 2);
  EXPECT_EQ(a.SwitchState, 2);
  EXPECT_EQ(fight->People[5].SwitchState, 1);
  SetFighterSwitch(999, 1);  // nobody has the id
  fight->BattleKind = 18;
  SetFighterSwitch(501, 0);
  // In kind 18 both the setter and the confirmation are refused, each with its own notice. The
  // unknown id 999 before them gives none.
  ConfirmFighterSwitches();
  EXPECT_EQ(b.SwitchState, 2);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"武林大会,无法使用", "武林大会,无法使用"}));
  // People beyond the high-water mark are not searched.
  fight->BattleKind = 1;
  // Filled by hand, since Person would raise the mark from 4 to 201 and the fighter would be
  // found.
  fight->People[200].InUse = 1;
  fight->People[200].CharId = 700;
  SetFighterSwitch(700, 1);
  EXPECT_EQ(fight->People[200].SwitchState, 0);
}

TEST_F(RoleBattleRulesTest, FighterFlagsAndStatus) {
  StartFight(10);  // statuses are set in any kind
  role.Id = 500;
  Human& own = Person(0, 500);
  Human& other = Person(1, 501);
  // A record is an id, a code and a value. The code plus 17 is the index: 4 goes to
  // StatusValues[21] and 5 to [22], while code 10 is ignored and leaves [27] at 0.
  ApplyFighterFlags(I(501) + Bt(4) + Bt(1) + I(501) + Bt(10) + Bt(7) + I(500) + Bt(5) + Bt(1));
  EXPECT_EQ(other.StatusValues[21], 1);
  EXPECT_EQ(other.StatusValues[27], 0);
  EXPECT_EQ(own.StatusValues[22], 0);  // the own character's come otherwise
  // A record cut short ends the message after the whole ones.
  EXPECT_THROW(ApplyFighterFlags(I(501) + Bt(5) + Bt(1) + I(501) + Bt(4)), RangeError);
  EXPECT_EQ(other.StatusValues[22], 1);
}

TEST_F(RoleBattleRulesTest, TimedStates) {
  StartFight(1);
  Human& p = Person(2, 600);
  Human& npc = fight->Npcs[7];
  npc.InUse = 1;
  // For an NPC the slot is (id - 100000000) div 100000, here 700042 div 100000 = 7.
  npc.CharId = 100700042;
  npc.TimedStates[0].Full = 55;
  fight->NpcHighWater = 8;
  // The kind picks the entry: 24 goes to entry 3, 2 to entry 1 and 9 to entry 0. Kind 9 leaves On
  // and Full as they were, hence the preset 55. The record for 601 matches nobody and is passed
  // over.
  ApplyFighterStates(State(4, 600, 9) + State(24, 600, 30) + State(2, 600, 12) + State(9, 100700042, 77) +
                     State(1, 601, 5));
  EXPECT_EQ(p.TimedStates[3].Code, 59);
  EXPECT_EQ(p.TimedStates[3].Kind, 24);
  EXPECT_EQ(p.TimedStates[3].On, 1);
  EXPECT_EQ(p.TimedStates[3].Remaining, 30);
  EXPECT_EQ(p.TimedStates[3].Full, 30);
  EXPECT_EQ(p.TimedStates[1].Code, 34);
  EXPECT_EQ(p.TimedStates[0].Code, 0);  // kind 4 was ignored
  EXPECT_EQ(npc.TimedStates[0].Code, 33);
  EXPECT_EQ(npc.TimedStates[0].Kind, 9);
  EXPECT_EQ(npc.TimedStates[0].On, 0);
  EXPECT_EQ(npc.TimedStates[0].Remaining, 77);
  EXPECT_EQ(npc.TimedStates[0].Full, 55);
  // A negative value stops the rest; an NPC slot beyond 249 drops it.
  ApplyFighterStates(State(1, 600, -1) + State(3, 600, 8));
  EXPECT_EQ(p.TimedStates[2].Code, 0);
  // This id gives slot 250, one too many. The valid kind 3 record after it is lost too, so entry 2
  // stays empty.
  ApplyFighterStates(State(1, 125000000, 1) + State(3, 600, 8));
  EXPECT_EQ(p.TimedStates[2].Code, 0);
  EXPECT_THROW(ApplyFighterStates(State(1, 600, 1) + "x"), RangeError);
  EXPECT_EQ(p.TimedStates[0].Code, 33) << "the whole record before the cut applies";
  // A fight without fighters applies nothing.
  fight->PeopleHighWater = fight->NpcHighWater = 0;
  ApplyFighterStates(State(3, 600, 8));
  EXPECT_EQ(p.TimedStates[2].Code, 0);
}

}  // namespace
