// Event triggering: the gates of an object trigger with their log lines,
// events run here or judged by the server, the server's answer, encounters.
#include <gtest/gtest.h>

#include <functional>

#include "battle/bx.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "net/protocol_profile.h"
#include "res/item_table.h"
#include "world/map/event_scene_fixture.h"

namespace {

// Triggers events through map objects, by number and from fight outcomes, and checks the three
// places where a trigger leaves its mark: the scene's effect queue, the requests queued for the
// server and the run log. An event without conditions queues its effects at once, while one with
// conditions sends a request and blocks further triggers until ServerAnswer or a timeout ends the
// wait. Queued effects block the next trigger as well, so tests that trigger repeatedly clear the
// queue in between, and they drain the sent requests before checking for new ones. The encounter
// tests replace the random source with a list of rolls.
class TriggerTest : public EventSceneTest {
 protected:
  uint32_t LeInt(const std::string& m, size_t at) {
    uint32_t v = 0;
    // Goes from the highest byte down, since the number is stored low byte first. The cast keeps a
    // char of 0x80 or more from being sign-extended over the bytes already gathered.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(m[at + static_cast<size_t>(i)]);
    return v;
  }
  // An NPC in slot 1 with a judged event (0: conditions 0 and 1, effects 1
  // and 2) and a local one (1: effect 0), and a trigger area in slot 2.
  void LoadNpcAndArea() {
    databuilder::EventPackSpec pack;
    pack.Events = {Event({0, 1}, {1, 2}), Event({}, {0}), Event({}, {3})};
    TTev_Condition pets = AlwaysHolds();
    pets.Type = 9;
    pack.Conditions = {AlwaysHolds(), pets};
    TTev_Effect fight = Effect(2);
    fight.War.WinEvent = 1;
    fight.War.LoseEvent = 2;
    pack.Effects = {Effect(14, 102), Effect(10, 1), fight, Effect(27, 35)};
    Load({Object(1, MapNpcObject, 2, 3, {0, 1}), Object(2, MapTriggerArea, 5, 5, {1})}, pack);
  }
};

TEST_F(TriggerTest, AnEventWithConditionsAsksTheServerWithItsCheckValue) {
  LoadNpcAndArea();
  EXPECT_TRUE(Events().Happen(1, At(1)));
  EXPECT_TRUE(Events().Happened);
  EXPECT_TRUE(Events().WaitingForServer);
  EXPECT_EQ(Events().JustFired, 1);
  EXPECT_TRUE(GameScene->Effects.empty());
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], std::string("\x24\x05\x02", 3));
  const std::string& m = sent[1];
  ASSERT_EQ(static_cast<uint8_t>(m[0]), 107);
  // Type, byte sum (4), map (2), serial (4), event (2), check byte, sign, total.
  const uint32_t expected = 0 + 1 + protocol_profile::EventEffectCheckShare(1) +
                            protocol_profile::EventEffectCheckShare(2);
  // Adding up the sizes above puts the event at byte 11, the check byte at 13, the sign at 14 and
  // the total at 15. The total takes four bytes, so the id lists begin at 19.
  EXPECT_EQ(LeInt(m, 15), expected);
  EXPECT_EQ(static_cast<uint8_t>(m[14]), 1);  // sign: not negative
  // A byte 2 and then four 16-bit ids, low byte first: 0 and 1 are the conditions of event 0, 1
  // and 2 its effects. The length is given because the text holds zero bytes, at which a plain
  // literal would end.
  EXPECT_EQ(m.substr(19), std::string("\x02\0\0\x01\0\x01\0\x02\0", 9));
  EXPECT_EQ(Events().CheckValueOf(1), static_cast<int32_t>(protocol_profile::EventEffectCheckShare(1)));
  // While the answer is out, nothing triggers.
  EXPECT_FALSE(Events().Happen(2, At(2)));
  EXPECT_TRUE(Drain().empty());
}

TEST_F(TriggerTest, AnEventWithoutConditionsQueuesItsEffectsHere) {
  LoadNpcAndArea();
  Own().X = 5 * 48 + 1;
  EXPECT_TRUE(Events().Happen(2, At(2)));
  ASSERT_EQ(GameScene->Effects.size(), 1u);
  const TTev_Effect& q = GameScene->Effects.front();
  EXPECT_EQ(q.Type, 14);
  EXPECT_EQ(q.Code, 102);
  EXPECT_EQ(q.EventNumber, 1);
  EXPECT_EQ(q.TableIndex, 0);
  // Triggers runs parallel to Effects and tells for each queued effect which object set it off.
  // Here that is the area in slot 2, although the NPC in slot 1 lists the same event.
  EXPECT_EQ(GameScene->Triggers.front().Slot, 2);
  EXPECT_EQ(Events().Context.Number, 2);
  EXPECT_EQ(Events().CreatureFired, 0);
  EXPECT_TRUE(Drain().empty());
  EXPECT_TRUE(Logged("TTev_EventPack.Happen(objType = 0, ObjID=2)! account="));
}

TEST_F(TriggerTest, TheServersAnswerRunsItsEffectsOrTriesTheNextEvent) {
  LoadNpcAndArea();
  ASSERT_TRUE(Events().Happen(1, At(1)));
  Drain();
  // An empty answer: the interaction closes and event 1 runs here at once.
  Events().ServerAnswer(0, {});
  EXPECT_FALSE(Events().WaitingForServer);
  EXPECT_EQ(Drain(), (std::vector<std::string>{std::string("\x24\x05\x01", 3)}));
  ASSERT_EQ(GameScene->Effects.size(), 1u);
  EXPECT_EQ(GameScene->Effects.front().EventNumber, 1);
  // Without this the next Happen would be refused, because it doesn't start while effects are
  // queued.
  GameScene->ClearEffectQueue();
  // An answer with effects queues them under the answer's number.
  ASSERT_TRUE(Events().Happen(1, At(1)));
  Drain();
  // The ids are looked up in the local effect table, so 1 and 2 become types 10 and 2. The number
  // 4000 is only carried along as EventNumber, while the slot still comes from the trigger that
  // asked.
  Events().ServerAnswer(4000, {1, 2});
  ASSERT_EQ(GameScene->Effects.size(), 2u);
  EXPECT_EQ(GameScene->Effects[0].Type, 10);
  EXPECT_EQ(GameScene->Effects[1].Type, 2);
  EXPECT_EQ(GameScene->Effects[1].EventNumber, 4000);
  EXPECT_EQ(GameScene->Triggers[1].Slot, 1);
  EXPECT_EQ(Drain(), (std::vector<std::string>{std::string("\x24\x05\x01", 3)}));
  GameScene->ClearEffectQueue();
  // A number above 65535 only ends the wait.
  ASSERT_TRUE(Events().Happen(1, At(1)));
  Drain();
  Events().ServerAnswer(70000, {1});
  EXPECT_FALSE(Events().WaitingForServer);
  EXPECT_TRUE(GameScene->Effects.empty());
  // Not even the message that closes the interaction is sent for such a number.
  EXPECT_TRUE(Drain().empty());
}

TEST_F(TriggerTest, AnEmptyAnswerWithNoFurtherEventStillEndsTheAnswer) {
  // The NPC's judged event is its last: nothing follows it, so the answer
  // empties the effect list and closes the interaction once more.
  databuilder::EventPackSpec pack;
  pack.Events = {Event({0}, {0})};
  pack.Conditions = {AlwaysHolds()};
  pack.Effects = {Effect(14, 102)};
  Load({Object(1, MapNpcObject, 2, 3, {0})}, pack);
  ASSERT_TRUE(Events().Happen(1, At(1)));
  Drain();
  Events().ServerAnswer(0, {});
  EXPECT_FALSE(Events().WaitingForServer);
  EXPECT_TRUE(Events().CurrentEffects.empty());
  EXPECT_TRUE(GameScene->Effects.empty());
  const std::string closed("\x24\x05\x01", 3);
  EXPECT_EQ(Drain(), (std::vector<std::string>{closed, closed}));
}

TEST_F(TriggerTest, ALostAnswerEndsTheWaitAfterTwentySeconds) {
  LoadNpcAndArea();
  ASSERT_TRUE(Events().Happen(1, At(1)));
  const uint32_t sent = FrameNow;
  // Two limits run from the same moment, and both take effect on the exact millisecond: JustFired
  // is dropped at 3000, the wait itself at 20000. The calls have to go forward in time, as each
  // one changes the state the next one sees.
  Events().CheckWaits(sent + 2999);
  EXPECT_EQ(Events().JustFired, 1);
  Events().CheckWaits(sent + 3000);
  EXPECT_EQ(Events().JustFired, 0);
  Events().CheckWaits(sent + 19999);
  EXPECT_TRUE(Events().WaitingForServer);
  Events().CheckWaits(sent + 20000);
  EXPECT_FALSE(Events().WaitingForServer);
  EXPECT_TRUE(Logged("no answer to the event request after 20000 ms"));
}

TEST_F(TriggerTest, GatesRefuseInOrderWithTheirLogLines) {
  LoadNpcAndArea();
  struct Case {
    const char* name;
    std::function<void()> set;
    const char* line;
  };
  const Case cases[] = {
      {"wait result", [this] { Events().WaitResult = true; }, "TTev_EventPack.Happen(FWaitResult, ObjID=2)! account="},
      {"dialogue open", [this] { Events().FightClosed = true; }, "TTev_EventPack.Happen(CloseFight, ObjID=2)! account="},
      {"scene changing", [] { GameScene->AwaitSceneReady = 1; },
       "TTev_EventPack.Happen(ObjID=2, SceChanging=1, SendChangeScene=0)! account="},
      {"effects queued", [] { GameScene->AddEffect({}); },
       "TTev_EventPack.Happen(ObjID=2, EffCount=1, objtype=0)! account="},
  };
  for (const Case& c : cases) {
    // Every gate is opened again before one is shut, so a refusal can be put down to that case
    // alone. The log is never emptied between cases, which works because each case looks for a
    // different line.
    Events().WaitResult = Events().FightClosed = false;
    GameScene->AwaitSceneReady = 0;
    GameScene->ClearEffectQueue();
    c.set();
    EXPECT_FALSE(Events().Happen(2, At(2))) << c.name;
    EXPECT_TRUE(Logged(c.line)) << c.name;
  }
  EXPECT_EQ(GameScene->Effects.size(), 1u);  // the one the last case put there
  EXPECT_FALSE(Events().Happen(3, At(3)));       // a free slot
  EXPECT_FALSE(Events().Happen(3200, At(3200)));
}

TEST_F(TriggerTest, EventsThatCannotHappen) {
  LoadNpcAndArea();
  Events().EventTable.Items[2].Status = 0;
  // Happen1 and Happen2 take an event number and not an object slot, so they have to check the
  // range and the status themselves.
  EXPECT_FALSE(Events().Happen1(-1, At(1)));
  EXPECT_TRUE(Logged("TTev_EventPack.Happen1(EventID=-1)! account="));
  EXPECT_FALSE(Events().Happen1(2, At(1)));
  EXPECT_TRUE(Logged("TTev_EventPack.Happen1(Tev_Event.EventTable.Items[2].Status=关)! account="));
  EXPECT_FALSE(Events().Happen1(2049, At(1)));
  EXPECT_FALSE(Events().Happen2(-5, At(1)));
  // An effect or condition id outside its table abandons the trigger.
  Events().EventTable.Items[1].Effects = {3200};
  EXPECT_FALSE(Events().Happen1(1, At(1)));
  // The valid effect is put back first, so that the condition id is the only thing wrong in the
  // next call.
  Events().EventTable.Items[1].Effects = {0};
  Events().EventTable.Items[1].Conditions = {-1};
  EXPECT_FALSE(Events().Happen1(1, At(1)));
  EXPECT_TRUE(GameScene->Effects.empty());
  EXPECT_TRUE(Drain().empty());
}

TEST_F(TriggerTest, LowMemoryStopsAFightBeforeItIsAskedFor) {
  LoadNpcAndArea();
  TBX battle;
  battle.MemoryLow = true;
  // The global points at a local, so it has to be cleared before the test returns. The checks in
  // between are all EXPECTs, which carry on after a failure, so the reset at the end is reached.
  BattleScreen = &battle;
  EXPECT_FALSE(Events().Happen1(0, At(1)));
  EXPECT_FALSE(Events().WaitingForServer);
  // The interaction is opened first and closed again when the fight is refused, with no request in
  // between; otherwise it would stay open on the server's side.
  EXPECT_EQ(Drain(), (std::vector<std::string>{std::string("\x24\x05\x02", 3), std::string("\x24\x05\x01", 3)}));
  // Run here, the effects before the fight stay queued.
  Events().EventTable.Items[1].Effects = {0, 2};
  EXPECT_FALSE(Events().Happen1(1, At(1)));
  EXPECT_EQ(GameScene->Effects.size(), 1u);
  EXPECT_TRUE(Logged("TTev_EventPack.Happen1(BX.MemoryNotEnough())!　account="));
  BattleScreen = nullptr;
}

TEST_F(TriggerTest, WhileAFightResultIsAwaitedEffectsAreReportedOneByOne) {
  LoadNpcAndArea();
  Events().WaitResult = true;
  Events().EventTable.Items[1].Effects = {0, 1};
  // Happen would refuse at its gate while WaitResult is set, so the test calls Happen1, which lets
  // the event through but sends a report for each effect instead of queueing it.
  EXPECT_TRUE(Events().Happen1(1, At(1)));
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(static_cast<uint8_t>(sent[i][0]), 111);
    EXPECT_EQ(static_cast<uint8_t>(sent[i][sent[i].size() - 2]), i);  // the effect id, low byte
  }
  EXPECT_TRUE(GameScene->Effects.empty());
  Events().ClearWait();
  EXPECT_FALSE(Events().WaitResult);
}

TEST_F(TriggerTest, EventsStartedByCodeAndFightOutcomes) {
  LoadNpcAndArea();
  // Event 2's merchant function is for merchant figures only.
  EXPECT_FALSE(Events().Happen2(2, At(1)));
  EXPECT_TRUE(MessageLog->IsNoticeQueued("你不是商人"));
  EXPECT_FALSE(Events().Happened);
  // A won fight starts its win event for the current context; -1 nothing.
  Events().SetContext(At(1));
  Events().RunOutcomeEvent(-1, 2);
  EXPECT_TRUE(GameScene->Effects.empty());
  Events().RunOutcomeEvent(1, 2);
  ASSERT_EQ(GameScene->Effects.size(), 1u);
  EXPECT_EQ(GameScene->Effects.front().EventNumber, 1);
  EXPECT_EQ(GameScene->Triggers.front().Slot, 1);
  EXPECT_FALSE(Events().Happened);
}

TEST_F(TriggerTest, AFullInventoryKeepsNpcsQuiet) {
  LoadNpcAndArea();
  OwnRole->Pages[0].Count = 300;
  OwnRole->Pages[4].Count = 90;
  EXPECT_FALSE(Events().Happen(1, At(1)));
  EXPECT_TRUE(MessageLog->IsNoticeQueued("身上物品已满"));
  // The notice comes before any request, so the server is never asked about event 0.
  EXPECT_TRUE(Drain().empty());
}

TEST_F(TriggerTest, TheSceneUpdateShowsTheHandAndStepsIntoTriggerAreas) {
  LoadNpcAndArea();
  GameScene->SceneKind = 0;
  // At 48 units a cell, 250 lies in cell 5 on both axes, where the area of slot 2 is. The NPC in
  // cell 2, 3 is out of reach and must not show up in TouchedSlots.
  Own().X = 5 * 48 + 10;
  Own().Y = 5 * 48 + 10;
  GameScene->TouchMapObjects();
  EXPECT_EQ(GameScene->TouchedSlots, (std::vector<int32_t>{2}));
  EXPECT_EQ(GameScene->Effects.size(), 1u);
  EXPECT_TRUE(Logged("TTev_EventPack.Happen(objType = 0, ObjID=2)!"));
}

#ifndef NDEBUG
TEST_F(TriggerTest, TheTestInputRunsAnEventOnlyForGameMasters) {
  LoadNpcAndArea();
  // The mode is a global shared with other tests, so it is saved here and put back at the end.
  const uint8_t saved = GameMasterMode;
  GameMasterMode = 0;
  Events().RunEventByNumber("1");
  EXPECT_TRUE(GameScene->Effects.empty());
  GameMasterMode = 1;
  // A negative number, text that is no number and a number past the table are each ignored, even
  // with the mode on.
  for (const char* text : {"-1", "x", "2049"}) Events().RunEventByNumber(text);
  EXPECT_TRUE(GameScene->Effects.empty());
  // Status and conditions are not tested.
  Events().EventTable.Items[1].Status = 0;
  Events().RunEventByNumber("1");
  EXPECT_EQ(GameScene->Effects.size(), 1u);
  GameMasterMode = saved;
}
#endif

// ---- random encounters ----

class EncounterTest : public EventSceneTest {
 protected:
  // Sets up one encounter area in slot 3 and makes item id 27000 point at record 1. Both item
  // tables are globals, so the record and the index entry are saved here and put back by the
  // destructor.
  EncounterTest() {
    databuilder::EventPackSpec pack;
    pack.Events = {Event({}, {0})};
    pack.Effects = {Effect(14, 5)};
    TTev_Object field = Object(3, MapEncounterArea, 2, 3, {0});
    field.EncounterRate = 30;
    Load({field}, pack);
    savedRecord = ItemTable[1];
    savedIndex = ItemIdIndex[kItem];
    ItemIdIndex[kItem] = 1;
  }
  ~EncounterTest() override {
    ItemTable[1] = savedRecord;
    ItemIdIndex[kItem] = savedIndex;
  }
  static constexpr uint16_t kItem = 27000;
  ItemRecord savedRecord;
  uint16_t savedIndex = 0;
  // An encounter fired by the step before would still be queued and would make Happen refuse this
  // one.
  bool Step() {
    GameScene->ClearEffectQueue();
    return Events().Happen(3, At(3));
  }
};

TEST_F(EncounterTest, TheWalkedDistanceGatesTheRolls) {
  struct Case {
    uint8_t mode;
    float walked;
    bool rolls;
  };
  // Mode 1 needs 50 units walked and mode 0 needs 800, with the limit itself counting as enough;
  // mode 2 asks for no distance at all. Short of the limit no roll is made and the distance is
  // kept, so it can go on growing.
  for (const Case& c : {Case{1, 49, false}, Case{1, 50, true}, Case{0, 799, false}, Case{0, 800, true},
                        Case{2, 0, true}}) {
    OwnRole->EncounterMode = c.mode;
    OwnRole->WalkedDistance = c.walked;
    rolls = 0;
    script = {0, 99};  // the first roll passes, the second fires
    EXPECT_EQ(Step(), c.rolls) << int(c.mode) << " " << c.walked;
    EXPECT_EQ(rolls > 0, c.rolls);
    // In the two modes that count distance, a roll uses up what was walked.
    if (c.rolls && c.mode <= 1) { EXPECT_EQ(OwnRole->WalkedDistance, 0.0f); }
    if (!c.rolls) { EXPECT_EQ(OwnRole->WalkedDistance, c.walked); }
  }
}

// Two rolls decide. The first passes up to and including the rate, so at 30 a 30 passes and a 31
// ends it. The second fires from 50 up; an item lowers that, so that 1000 lets 40 through and 4500
// even 0. A miss leaves mode 1 and a hit mode 0, which means the next try comes after 50 units
// following a miss and after 800 following a hit.
TEST_F(EncounterTest, RollsAgainstTheRateAndTheEncounterItem) {
  struct Case {
    const char* name;
    uint8_t rate;
    int32_t itemValue;
    std::vector<uint32_t> rolls;
    bool fires;
    uint8_t modeAfter;
  };
  const Case cases[] = {
      {"rate 0 passes only 0", 0, 0, {1}, false, 1},
      {"rate 0, r 0, second roll at 50", 0, 0, {0, 50}, true, 0},
      {"second roll below 50", 30, 0, {30, 49}, false, 1},
      {"item 1000: 40 is enough", 30, 1000, {10, 40}, true, 0},
      {"item 4500: always", 30, 4500, {30, 0}, true, 0},
      {"item 5001 counts as 5000", 30, 5001, {30, 0}, true, 0},
      {"first roll above the rate", 30, 4500, {31}, false, 1},
  };
  for (const Case& c : cases) {
    MapObjects->Slots[3].EncounterRate = c.rate;
    OwnRole->EncounterMode = 0;
    OwnRole->WalkedDistance = 800;
    OwnRole->EncounterItem = c.itemValue != 0 ? kItem : 0;
    // The encounter value is the item's int32 at 179.
    ItemTable[1].SetPrice(c.itemValue);
    script = c.rolls;
    EXPECT_EQ(Step(), c.fires) << c.name;
    EXPECT_EQ(OwnRole->EncounterMode, c.modeAfter) << c.name;
    // No planned roll may be left over. A roll too many would show as well: an empty script
    // answers with the highest value, which would fire the encounter in a row that expects a miss.
    EXPECT_TRUE(script.empty()) << c.name;
  }
}

TEST_F(EncounterTest, SettingsMountsAndSafeMapsSkipTheRoll) {
  OwnRole->EncounterMode = 1;
  OwnRole->WalkedDistance = 60;
  OwnRole->EncounterSetting = 2;
  // As an ordinary second roll 51 would fire, since 50 is enough, so the refusal has to come from
  // the setting.
  script = {0, 51};  // the setting's roll above 50 refuses
  EXPECT_FALSE(Step());
  EXPECT_EQ(OwnRole->EncounterMode, 1);
  // The low-rate switch on a safe map: one chance in about 170.
  OwnRole->EncounterSetting = 0;
  OwnRole->LowRateSwitch = 1;
  Own().MapNumber = 1000;
  for (const auto& [roll, fires] : {std::pair<uint32_t, bool>{5, true}, {6, false}}) {
    OwnRole->WalkedDistance = 60;
    // A single roll decides here, and low values win: 5 still fires and 6 doesn't, the reverse of
    // the ordinary second roll.
    script = {roll};
    EXPECT_EQ(Step(), fires) << roll;
  }
  // The id of a test account never meets encounters.
  Own().Id = 200;
  OwnRole->WalkedDistance = 60;
  // The counter is reset because the check is that no roll was made at all, not just that none
  // succeeded.
  rolls = 0;
  EXPECT_FALSE(Step());
  EXPECT_EQ(rolls, 0);
  EXPECT_TRUE(Logged("TTev_EventPack.Happen(ID=200)! account="));
}

}  // namespace
