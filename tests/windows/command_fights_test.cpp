/*
 * Drives the command bar's fight, inner-force, emotion, pet-trade and help commands, and a few
 * campaign helpers of the control bar, through a simulated client. A command is run by its code;
 * some then arm the cursor, and a press on a hovered object completes them. Outcomes are read from
 * notices, the bytes of sent messages, the question box and the cursor mode. Reading notices or
 * messages also consumes them, so an expectation covers just what happened since the last read.
 * Fights, hooks, clock and random seed are global state, which the fixtures and tests set up
 * around each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/bx.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "chars/vy_pet.h"
#include <functional>
#include "features/orgs/gk_group.h"
#include "features/ships/mir_boat.h"
#include "features/ships/mir_boatmanager.h"
#include "chat_fixture.h"
#include "net/key_schedule.h"
#include "platform/random.h"
#include "res/hover_slot.h"
#include "res/const_texts.h"
#include "res/item_table.h"
#include "stage/game_hooks.h"
#include "ui/gk_okcancelform.h"

namespace {

// Shift value that PressOn hands to the click action for a press with Ctrl held; its default of 0
// means no key.
constexpr uint8_t kFightCtrl = 4;

// The command bar's fight, inner-force and emotion commands with a cursor,
// the battle screen, the shared question box and a second player on the
// own map.
class FightCommandTest : public ChatWorld {
 protected:
  // KeySchedule runs on a fixed seed, after the current global outputs are put aside for the
  // destructor. The hooks start empty, so a test has just those it sets itself, unless a derived
  // fixture installs the program's own.
  FightCommandTest() {
    savedKey = KeyScheduleOutputs;
    const uint8_t seed[4] = {11, 22, 33, 44};
    KeySchedule(seed);
    GameCursor = &cursor;
    BattleScreen = &screen;
    confirm = std::make_unique<Tgk_OKCancelForm>();
    SharedConfirmBox = confirm.get();
    other = AddPlayer(7000, "Other", true);
    other->MapNumber = 1000;
    CommandHooks = CommandSeams{};
  }
  // The question box and battle screen are members of the fixture, so the globals pointing at them
  // are cleared here, before the members are destroyed. Emptying the hooks also drops lambdas that
  // captured locals of a finished test.
  ~FightCommandTest() override {
    KeyScheduleOutputs = savedKey;
    GameHover.hovered = nullptr;
    SharedConfirmBox = nullptr;
    BattleScreen = nullptr;
    CommandHooks = CommandSeams{};
  }
  // Runs a command and reports its notice, "" when silent.
  // A second apart, and the request rate limit reset.
  std::string Run(int32_t code) {
    // The clock moves before the command runs, so the command sees the caller's FrameNow plus
    // 1001. Tests that need an exact moment subtract 1001 first.
    FrameNow += 1001;
    role.RequestWindowCount = 0;
    command.ExecuteCommand(code);
    // Takes out all pending notices and returns the last, so a later Notices() call shows only
    // what came after this command, for example from a press.
    const auto n = Notices();
    return n.empty() ? std::string() : n.back();
  }
  // A press in the world on the object.
  void PressOn(HoverObject* target, uint8_t shift = 0) {
    // A null target stands for a press on the ground. The hover is cleared again afterwards so
    // that no global pointer to the target stays behind when a test replaces or destroys it.
    GameHover.hovered = target;
    cursor.FireClickAction(0, shift, 0, 0);
    GameHover.hovered = nullptr;
  }
  // The first byte of a message is its type; the cast keeps values above 127 positive. The call
  // consumes the messages, so a test that also needs their contents must call Sent() itself and
  // read the type from there.
  std::vector<uint8_t> Types() {
    std::vector<uint8_t> t;
    for (const std::string& m : Sent())
      if (!m.empty()) t.push_back(static_cast<uint8_t>(m[0]));
    return t;
  }
  // Moves the own character, the other player and the scene together, so that a map rule gives the
  // same answer whichever of them it reads.
  void SetMap(int32_t map) {
    men.OwnCharacter().MapNumber = map;
    other->MapNumber = map;
    scene.MapNumber = map;
  }

  KeyScheduleState savedKey;
  Tgk_Cursor cursor;
  TBX screen;
  std::unique_ptr<Tgk_OKCancelForm> confirm;
  Tgk_Man* other = nullptr;
};

// The commands with the hooks the program installs at start-up: they read
// the role, the NPC and the ships as the running client holds them.
class InstalledCommandHooksTest : public FightCommandTest {
 protected:
  // The base constructor has already emptied the hooks, so installing them here is what remains in
  // force. Essence and Spirit at 100 of 100 keep the ratio check of command 3000 from refusing.
  InstalledCommandHooksTest() {
    InstallGameHooks();
    AddPlayer(kOwnId, "Me");
    role.Qi = 20;
    role.Essence = role.EssenceMax = role.Spirit = role.SpiritMax = 100;
  }
  ~InstalledCommandHooksTest() override { SeaShips = nullptr; }
  // An NPC of the map with its record's sect byte.
  Tgk_NPC& Npc(uint16_t id, uint8_t sect) {
    // Replaces the NPC of the previous call, which invalidates any reference to it. ObjectIndex is
    // fixed at 7 so that tests can tell it from the NPC's id.
    npc = std::make_unique<Tgk_NPC>();
    npc->NpcId = id;
    npc->ObjectIndex = 7;
    npc->SectTitle = sect;
    return *npc;
  }
  std::unique_ptr<Tgk_NPC> npc;
};

// The refusals come in a fixed order: first the missing art on the lantern slot, then the missing
// basic skill. A single experience point is enough to pass the second check.
TEST_F(InstalledCommandHooksTest, InnerForceReadsTheLanternAndTheBasicInnerForce) {
  EXPECT_EQ(Run(3000), "请在武功灯笼先指定使用内功");
  role.PreparedArts[5] = 2202;  // an inner art on the inner-force lantern slot
  EXPECT_EQ(Run(3000), "基本内功不足");
  role.BasicSkills[5].Exp = 1;
  EXPECT_EQ(Run(3000), "");
  EXPECT_EQ(Types(), std::vector<uint8_t>{98});
}

// Each command is tried twice: under faction 15, which all three refuse, and under the faction it
// belongs to, where it is silent and sets its cursor mode.
TEST_F(InstalledCommandHooksTest, TheSectSkillsFollowTheOwnFaction) {
  struct Case {
    int32_t code;
    uint16_t sect;
    std::string refusal;
    int32_t mode;
  };
  const Case cases[] = {{2013, 32, "你不具备此项技能", 6},
                        {2015, 26, SectSkillRefusals[0], 45},
                        {2020, 10, SectSkillRefusals[1], 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    role.SetFactionId(15);
    // Two rows expect mode 45, so without this reset the second of them could pass on the mode
    // left by the first.
    cursor.SetMode(0);
    EXPECT_EQ(Run(c.code), c.refusal);
    role.SetFactionId(c.sect);
    EXPECT_EQ(Run(c.code), "");
    EXPECT_EQ(cursor.Mode, c.mode);
  }
}

TEST_F(InstalledCommandHooksTest, AlmsAndPkTellTheNpcsBySect) {
  role.SetFactionId(10);
  Run(2020);
  // The NPC's sect 15 differs from the own faction 10, so the press gives a notice and sends
  // nothing.
  PressOn(&Npc(1234, 15));
  EXPECT_EQ(Notices(), std::vector<std::string>{"你找错对象了"});
  EXPECT_TRUE(Sent().empty());
  // PK on an NPC of the own sect asks first.
  Run(2000);
  PressOn(&Npc(12000, 10), kFightCtrl);
  EXPECT_EQ(confirm->Question, "PK同门派NPC会有严重后果，确定要攻击吗？");
  // For an NPC the answer tag is its ObjectIndex, 7, not its id 12000; for a player it is the
  // character id.
  EXPECT_EQ(confirm->AnswerTag, 7);
}

TEST_F(InstalledCommandHooksTest, TheGhostShipRefusesPkAndTalismansStampTheScene) {
  TMir_BoatManager ships;
  TMir_Boat ghost(7);
  ships.OwnShip = &ghost;
  SeaShips = &ships;
  EXPECT_EQ(Run(2000), "幽灵船不能肉搏");
  // Without an own ship the ghost-ship refusal no longer applies, and the talisman command can be
  // tried with an art, its level and inner force in place.
  ships.OwnShip = nullptr;
  role.MartialArts[0].ArtId = 3607;
  role.MartialArts[0].Level = 60;
  role.InnerForce = 30;
  EXPECT_EQ(Run(3007), "");
  EXPECT_EQ(scene.TalismanAiming, 1);
  // Run advances the clock before executing and leaves it there, so the stamp equals the present
  // FrameNow.
  EXPECT_EQ(scene.TalismanAimTime, FrameNow);
}

// PK takes three steps: the command arms mode 10, a Ctrl press opens the question with the
// target's id as tag, and OK sends the request. A press without Ctrl neither asks nor sends, and
// the command is run again before the next press.
TEST_F(FightCommandTest, PkNeedsCtrlOnACharacterAndAsks) {
  EXPECT_EQ(Run(2000), "");
  EXPECT_EQ(cursor.Mode, 10);
  PressOn(other);  // mode 10 without Ctrl
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(confirm->Question.empty());
  Run(2000);
  PressOn(other, kFightCtrl);
  EXPECT_EQ(confirm->Question, "PK其它玩家会有严重后果，确定要攻击吗？");
  EXPECT_EQ(confirm->AnswerTag, 7000);
  confirm->OkClick();
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(static_cast<uint8_t>(sent[0][0]), 48);
  // Request kind 1, flag 1, a player target (kind 1), then the background
  // kind; first style 0, second style the fight kind 1.
  EXPECT_EQ(sent[0].substr(5, 3), std::string("\x01\x01\x01", 3));
  EXPECT_EQ(sent[0].substr(9, 2), std::string("\x00\x01", 2));
}

// Message 127 carries the result in its first byte: 2 is a failure, 1 a success. Only a failure
// with a creature number above 9999 sends a fight request.
TEST_F(FightCommandTest, AFailedIntimidationOfACreatureStartsTheFight) {
  // The picker kept the NPC; a number of 9,999 or less is no creature.
  command.IntimidatedNpc = 9999;
  command.IntimidatedMapKey = 3;
  stage->DispatchMessage(127, std::string(1, '\2'));
  EXPECT_TRUE(Sent().empty());
  command.IntimidatedNpc = 40123;
  stage->DispatchMessage(127, std::string(1, '\2'));
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 48);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][5]), 1) << "fight kind 1";
  // The creature goes by its map key (the target field then stays 0).
  EXPECT_EQ(sent[0].substr(1, 4), std::string(4, '\0'));
  // Bytes 19 and 20 hold the map key with the low byte first, so key 3 reads 03 00.
  EXPECT_EQ(sent[0].substr(19, 2), std::string("\x03\x00", 2));
  // Success attacks nothing.
  stage->DispatchMessage(127, std::string("\1\0\0\0\0", 5));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(FightCommandTest, OnMapEighteenHundredOnePkStartsAtOnce) {
  SetMap(1801);
  Run(2000);
  PressOn(other, kFightCtrl);
  EXPECT_TRUE(confirm->Question.empty()) << "no question asked";
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 48);
  // The id is stored low byte first: 7000 is 1B58 in hexadecimal, so byte 1 must be 58, or 88.
  EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), 7000 & 0xFF) << "the character's id is the target";
  EXPECT_EQ(static_cast<uint8_t>(sent[0][5]), 1) << "fight kind 1";
}

// The item table and its id index are global, so the charm's row and index entry are saved,
// overwritten and put back at the end. The index leads from id 37714 to row 29991, and both must
// agree for the carried item to be found.
TEST_F(FightCommandTest, ProtectionItemsRefusePkBelowTheirExperience) {
  // The charm's record: carried on page 3.
  const ItemRecord savedRecord = ItemTable[29991];
  const uint16_t savedIndex = ItemIdIndex[37714];
  ItemTable[29991].SetId(37714);
  ItemTable[29991].SetKind(20);
  ItemTable[29991].SetName("charm");
  ItemIdIndex[37714] = 29991;
  role.AppendItem(3, 37714, 0, 0);
  struct Case {
    uint32_t experience;
    bool refused;
  };
  // The limit is exact: at 299,999,999 the item refuses PK, at 300,000,000 it no longer does.
  for (const Case& c : {Case{299999999, true}, Case{300000000, false}}) {
    SCOPED_TRACE(c.experience);
    role.Experience = c.experience;
    cursor.SetMode(0);
    const std::string notice = Run(2000);
    // Only the start of the notice is compared, because the text goes on after it.
    EXPECT_EQ(notice.rfind("你身上有", 0) == 0, c.refused) << notice;
    EXPECT_EQ(cursor.Mode, c.refused ? 0 : 10);
  }
  ItemTable[29991] = savedRecord;
  ItemIdIndex[37714] = savedIndex;
}

// The listed maps refuse as soon as the command is given, leaving the cursor in mode 0. For map 66
// the notice is read after the press, and since Run has consumed its own notices, that one comes
// from the click.
TEST_F(FightCommandTest, PkRefusalsByMap) {
  struct Case {
    int32_t map;
    const char* notice;
  };
  for (const Case& c : {Case{2700, "比武场内只能切磋"}, Case{1744, "武林大会中无法PK"},
                        Case{6461, "此场景不能使用此指令"}, Case{2885, "总坛内无法战斗"},
                        Case{23001, "玩家的家内无法战斗"}, Case{1710, "此处不能私自战斗"}}) {
    SCOPED_TRACE(c.map);
    SetMap(c.map);
    cursor.SetMode(0);
    EXPECT_EQ(Run(2000), c.notice);
    EXPECT_EQ(cursor.Mode, 0);
  }
  SetMap(66);
  Run(2000);
  PressOn(other, kFightCtrl);
  EXPECT_EQ(Notices(), std::vector<std::string>{"港口禁止战斗"});
}

// The contest rule is applied at the press on a player, before any question is asked.
TEST_F(FightCommandTest, InAContestNoPlayerIsAttacked) {
  stage->ContestFlag = 1;
  Run(2000);
  PressOn(other, kFightCtrl);
  EXPECT_EQ(Notices(), std::vector<std::string>{"比赛中无法PK其他玩家"});
  EXPECT_TRUE(confirm->Question.empty());
  stage->ContestFlag = 0;
}

// The cases build on one another: each setup removes the previous obstacle and leaves the next one
// standing, which proves the order of the checks. Reordering the rows would break the test. The
// window opens only after the last obstacle, the trade option, is switched back on.
TEST_F(FightCommandTest, ThePetTradeCommandRefusesInItsOrder) {
  std::string opened;
  CommandHooks.OpenWindow = [&opened](const std::string& name) { opened = name; };
  role.PetSelector = 1;
  struct Case {
    std::function<void()> set;
    const char* notice;
  };
  auto& own = men.OwnCharacter();
  const Case cases[] = {
      {[&] { stage->ContestFlag = 1; }, "比赛中无法使用本指令"},
      {[&] { stage->ContestFlag = 0; role.Pets[0].Money = 5; }, "目前Q宝还有金钱或物品,无法进行Q宝交易"},
      {[&] { role.Pets[0].Money = 0; }, "目前无Q宝跟随,无法使用此指令"},
      {[&] { own.Pet = std::make_unique<Tvy_Pet>(&own); own.Pet->Away = 1; }, "Q宝外出或修行去,无法使用此指令"},
      {[&] { own.Pet->Away = 0; settings.SpecialOptions[Tgk_GameSet::PetTradeOption] = 0; }, "请先打开Q宝交易开关"},
  };
  for (const Case& c : cases) {
    c.set();
    EXPECT_EQ(Run(2018), c.notice);
    EXPECT_TRUE(opened.empty()) << c.notice;
  }
  settings.SpecialOptions[Tgk_GameSet::PetTradeOption] = 1;
  EXPECT_EQ(Run(2018), "");
  EXPECT_EQ(opened, "PetTradePicker");
  own.Pet.reset();
}

// The interval must be exceeded: a call 2000 after the first is dropped, one at 2001 is sent.
// Outside a fight, with SceneKind 0, the command answers with a refusal.
TEST_F(FightCommandTest, HelpIsSentAtMostOnceInTwoSeconds) {
  scene.SceneKind = 2;
  EXPECT_EQ(Run(2002), "");
  EXPECT_EQ(command.LastCommand, 2002);
  EXPECT_EQ(Types(), std::vector<uint8_t>{109});
  struct Case {
    uint32_t after;
    bool sent;
  };
  const uint32_t first = command.HelpTime;
  for (const Case& c : {Case{2000, false}, Case{2001, true}}) {
    // Takes off the 1001 that Run adds, so the command executes exactly c.after past the first
    // help call.
    FrameNow = first + c.after - 1001;
    Run(2002);
    EXPECT_EQ(Types().size(), c.sent ? 1u : 0u) << c.after;
  }
  scene.SceneKind = 0;
  EXPECT_EQ(Run(2002), "非战斗中，不得执行本指令");
}

// The three commands share one request and differ in cursor mode and fight kind. The target's
// StatusCode decides: with 2 the press sends, with 0 it does not.
TEST_F(FightCommandTest, JoiningAndWatchingPickACharacterInAFight) {
  struct Case {
    int32_t code;
    int32_t mode;
    uint8_t kind;
  };
  other->StatusCode = 2;
  for (const Case& c : {Case{2006, 6, 5}, Case{2005, 31, 8}, Case{2007, 12, 6}}) {
    SCOPED_TRACE(c.code);
    Run(c.code);
    EXPECT_EQ(cursor.Mode, c.mode);
    PressOn(other);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Request kind 1; the fight kind goes as the second style (byte 10).
    EXPECT_EQ(static_cast<uint8_t>(sent[0][5]), 1);
    EXPECT_EQ(static_cast<uint8_t>(sent[0][10]), c.kind);
  }
  other->StatusCode = 0;
  Run(2006);
  PressOn(other);
  EXPECT_TRUE(Sent().empty()) << "a character outside a fight is no battle to join";
}

TEST_F(FightCommandTest, InnerForceWaitsFiveSecondsAndChecksTheRatios) {
  CommandHooks.ChosenInnerArt = [] { return 3001; };
  CommandHooks.HasBasicInnerForce = [] { return true; };
  role.Qi = 20;
  role.EssenceMax = role.SpiritMax = 100;
  role.Spirit = 100;
  // Spirit stays full, so Essence alone decides: 49 of 100 is refused, 50 of 100 passes.
  role.Essence = 49;
  EXPECT_EQ(Run(3000), "精或神比例不足");
  role.Essence = 50;
  EXPECT_EQ(Run(3000), "");
  EXPECT_EQ(Types(), std::vector<uint8_t>{98});
  const uint32_t first = command.InnerForceTime;
  // The command runs at 4999 after the first use and stays silent; at exactly 5000 it is sent
  // again. Unlike the help interval, reaching the limit is enough here.
  FrameNow = first + 4999 - 1001;
  Run(3000);
  EXPECT_TRUE(Sent().empty());
  FrameNow = first + 5000 - 1001;
  Run(3000);
  EXPECT_EQ(Types(), std::vector<uint8_t>{98});
  CommandHooks.ChosenInnerArt = nullptr;
  // Moves well past the waiting time, so that the answer comes from the unset art hook and not
  // from the wait. An unset hook counts as no art chosen.
  FrameNow += 6000;
  EXPECT_EQ(Run(3000), "请在武功灯笼先指定使用内功");
}

// The emotion number is the command code less 4000, so 4003 stores 3. The message holds the type,
// a four-byte target id and then the emotion.
TEST_F(FightCommandTest, EmotionsGoToTheClickedCharacterOrIntoTheAir) {
  Run(4003);
  EXPECT_EQ(cursor.Mode, 7);
  EXPECT_EQ(command.Emotion, 3);
  PressOn(nullptr);
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 6), std::string("\x11\0\0\0\0\x03", 6)) << "target 0 on the ground";
  EXPECT_EQ(men.OwnCharacter().FaceShown, 0) << "not shown on the own character";
  Run(4010);
  PressOn(other);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), 7000 & 0xFF);
  EXPECT_EQ(men.OwnCharacter().FaceShown, 1) << "shown toward the clicked character";
  cursor.SetMode(0);
  // Clears the action left by the earlier emotions; otherwise the check below could not tell
  // whether 4023 had set one.
  cursor.ClickAction = nullptr;
  Run(4023);
  EXPECT_EQ(cursor.Mode, 0);
  EXPECT_FALSE(static_cast<bool>(cursor.ClickAction)) << "emotion 23 never arms the cursor";
}

TEST_F(FightCommandTest, RapportGoesToTheClickedCharacterOnlyOutsideAGroup) {
  Run(3004);
  EXPECT_EQ(cursor.Mode, 7);
  PressOn(other);
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // After type and sub-code the id follows in four bytes, low byte first: 7000 becomes 58 1B 00
  // 00.
  EXPECT_EQ(sent[0].substr(0, 6), std::string("\x90\x01\x58\x1b\0\0", 6)) << "sub-code 1 and the id 7000";
  Tgk_Group group;
  other->Group = &group;
  other->GroupTargetId = 7100;
  Run(3004);
  PressOn(other);
  // The group is a local of this test while the player belongs to the fixture, so the link is cut
  // before the group goes away.
  other->Group = nullptr;
  EXPECT_TRUE(Sent().empty()) << "a grouped character gives no rapport target";
}

// The return value tells whether a message was sent, so it must agree with the message count for
// each pair of kind and mode.
TEST_F(FightCommandTest, CampaignFightCodesByKindAndMode) {
  struct Case {
    uint16_t kind;
    uint8_t mode;
    int32_t code;  // 0: nothing sent
  };
  for (const Case& c : {Case{60030, 2, 0}, Case{60030, 1, 18001}, Case{60028, 2, 18003}, Case{60054, 1, 18017},
                        Case{60054, 2, 0}, Case{60027, 1, 0}}) {
    SCOPED_TRACE(c.kind);
    bar->ContestMode = c.mode;
    EXPECT_EQ(bar->SendEventNpcFight(c.kind, 300, 0, 400), c.code != 0);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), c.code != 0 ? 1u : 0u);
    if (c.code == 0) continue;
    const std::string& m = sent[0];
    // The kind is split over bytes 7 and 9: 60030 is 234 * 256 + 126, so byte 7 holds 126 and byte
    // 9 holds 234.
    EXPECT_EQ(static_cast<uint8_t>(m[7]), c.kind & 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(m[9]), c.kind >> 8);
    // The code is put together from three bytes, low first: 18001 arrives as 81, 70, 0, which is
    // 81 + 70 * 256.
    const int32_t code = static_cast<uint8_t>(m[11]) | (static_cast<uint8_t>(m[12]) << 8) |
                         (static_cast<uint8_t>(m[13]) << 16);
    EXPECT_EQ(code, c.code);
  }
  // Kind 60033 in mode 2 draws 18011 or 18012 about evenly.
  bar->ContestMode = 2;
  // A fixed seed makes the 400 draws the same on each run, so the bounds of 150 cannot fail by
  // chance.
  RandSeed = 12345;
  int first = 0, second = 0;
  for (int i = 0; i < 400; ++i) {
    bar->SendEventNpcFight(60033, 1, 0, 1);
    const auto sent = Sent();
    const int32_t code = static_cast<uint8_t>(sent[0][11]) | (static_cast<uint8_t>(sent[0][12]) << 8);
    (code == 18011 ? first : second) += code == 18011 || code == 18012 ? 1 : 1000;
  }
  // Any code other than the two expected adds 1000 to the tally, so a single stray one breaks this
  // sum.
  EXPECT_EQ(first + second, 400);
  EXPECT_GT(first, 150);
  EXPECT_GT(second, 150);
}

TEST_F(FightCommandTest, SidesOfTheCampaignMaps) {
  struct Case {
    int32_t map;
    uint8_t side;
    bool own;
  };
  for (const Case& c : {Case{3306, 1, false}, Case{3306, 2, false}, Case{3307, 1, true}, Case{3307, 2, false},
                        Case{1317, 2, true}, Case{2829, 3, true}, Case{8124, 4, true}, Case{8118, 4, false}}) {
    // Only the own character is moved, not the scene, so the answer rests on the character's map
    // and the camp set next.
    men.OwnCharacter().MapNumber = c.map;
    bar->OwnCamp = c.side;
    EXPECT_EQ(bar->IsOwnSideMap(), c.own) << c.map << " side " << int(c.side);
  }
}

TEST_F(FightCommandTest, ShufflingMovesOnlyThePresentPuzzleNpcs) {
  Tgk_NPCManager npcs;
  NpcList = &npcs;
  struct Placed {
    uint16_t kind;
    int32_t x, y;
  };
  const auto fill = [&](const std::vector<Placed>& placed) {
    npcs.Clear();
    for (const Placed& p : placed) {
      // Add gets a running number and the kind. The kind is what NpcId returns later, so the
      // filter on 1 below leaves out the third NPC, not the first.
      Tgk_NPC* npc = npcs.At(npcs.Add(static_cast<uint16_t>(npcs.Count + 1), p.kind, "n"));
      ASSERT_NE(npc, nullptr);
      npc->X = npc->HomeX = p.x;
      npc->Y = npc->HomeY = p.y;
    }
  };
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    RandSeed = seed;
    fill({{41073, 10, 10}, {41074, 20, 20}, {1, 99, 99}, {41073, 30, 30}, {41074, 40, 40}, {41073, 50, 50}});
    bar->ShuffleNpcPlaces(2);
    std::vector<int32_t> xs;
    for (int32_t i = 0; i < npcs.Count; ++i)
      if (npcs.At(i)->NpcId != 1) xs.push_back(npcs.At(i)->X);
    std::sort(xs.begin(), xs.end());
    // Sorting removes the order of the shuffle: a place lost or used twice shows up for any seed.
    EXPECT_EQ(xs, (std::vector<int32_t>{10, 20, 30, 40, 50})) << "five places, one NPC each";
    EXPECT_EQ(npcs.At(2)->X, 99) << "other NPCs stay";
    // Two of a group of four: both keep a place that one of them held.
    fill({{41231, 5, 6}, {41231, 7, 8}});
    bar->ShuffleNpcPlaces(1);
    for (int32_t i = 0; i < 2; ++i) {
      EXPECT_NE(npcs.At(i)->X, 0);
      // Both places have Y one above X, as in 5, 6 and 7, 8. A mix of one place's X with the
      // other's Y, such as 5, 8, would fail.
      EXPECT_EQ(npcs.At(i)->Y, npcs.At(i)->X + 1);
    }
  }
  // The manager is local to this test, so the global must not keep pointing at it.
  NpcList = nullptr;
}

}  // namespace
