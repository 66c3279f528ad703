// Entering a headquarters siege or the arena, read from the queued scene
// entry (type 8) and fight request (type 48), and the mercenary attribute
// that reaches a running fight.
#include <string>
#include <vector>

#include "battle/bx_siege.h"
#include "battle/rules/rules_behaviour.h"
#include "battle_fixture.h"
#include "features/events/dov_pop5.h"
#include "ui/form_closing.h"
#include "ui/gk_menuhandler.h"
#include "world/map/tev_eventpack.h"

namespace {

class SiegeEntryTest : public BattleTest {
 protected:
  SiegeEntryTest() { GameMenuHandler = &menu; }
  ~SiegeEntryTest() override {
    CloseHeldForm(EventListPopup);
    GameMenuHandler = nullptr;
  }

  struct Entry {
    int32_t Map = 0, P = 0, Q = 0, Mode = 0;
    int32_t Kind = 0, FirstByte = 0, Place = 0, Side = 0, Number = 0, Random = 0;
  };
  static int32_t U16(const std::string& m, size_t at) {
    return static_cast<uint8_t>(m[at]) | static_cast<uint8_t>(m[at + 1]) << 8;
  }
  static int32_t I32(const std::string& m, size_t at) { return U16(m, at) | U16(m, at + 2) << 16; }
  // The scene entry and the fight request the last operation queued; false
  // when it queued anything else.
  bool Sent(Entry& e) {
    const std::vector<std::string> messages = Drain();
    if (messages.size() != 2 || messages[0].size() < 12 || messages[1].size() < 19) return false;
    const std::string& scene = messages[0];
    const std::string& fight = messages[1];
    if (static_cast<uint8_t>(scene[0]) != 8 || static_cast<uint8_t>(fight[0]) != 48) return false;
    e.Map = U16(scene, 5);
    e.P = U16(scene, 7);
    e.Q = U16(scene, 9);
    e.Mode = static_cast<uint8_t>(scene[11]);
    e.FirstByte = static_cast<uint8_t>(fight[5]);
    e.Kind = static_cast<uint8_t>(fight[6]);
    e.Place = static_cast<uint8_t>(fight[9]);
    e.Side = static_cast<uint8_t>(fight[10]);
    e.Number = I32(fight, 11);
    e.Random = I32(fight, 15);
    return I32(fight, 1) == 0;
  }

  Tgk_MenuHandler menu;
};

TEST_F(SiegeEntryTest, EachEntrySendsItsSceneAndFightRequest) {
  struct Case {
    const char* name;
    void (*op)();
    int32_t map;  // the window manager's current map
    int32_t sentMap, number, kind, place, side;
  };
  const Case cases[] = {
      {"attacker", EnterSiegeAsAttacker, 9606, 9606, 9606, 5, 5, 2},
      {"defender", EnterSiegeAsDefender, 9613, 9613, 9613, 5, 5, 1},
      {"watcher", EnterSiegeAsWatcher, 9601, 9601, 9601, 6, 5, 1},
      {"arena", EnterMap6111, 0, 6111, 611100, 8, 7, 1},
      {"arena watch", WatchMap6111, 9606, 6111, 611100, 6, 7, 1},
  };
  for (const Case& c : cases) {
    menu.CurrentMapNumber = c.map;
    scene.EntryPending = 0;
    Entry e;
    c.op();
    ASSERT_TRUE(Sent(e)) << c.name;
    EXPECT_EQ(e.Map, c.sentMap) << c.name;
    EXPECT_EQ(e.Mode, 7) << c.name;
    EXPECT_EQ(e.FirstByte, 1) << c.name;
    EXPECT_EQ(e.Kind, c.kind) << c.name;
    EXPECT_EQ(e.Place, c.place) << c.name;
    EXPECT_EQ(e.Side, c.side) << c.name;
    EXPECT_EQ(e.Number, c.number) << c.name;
    EXPECT_GE(e.Random, 0);
    EXPECT_LE(e.Random, 65534);
    EXPECT_EQ(scene.EntryPending, 1) << c.name;
  }
}

TEST_F(SiegeEntryTest, TheArenaPointLiesInItsSquare) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    RandSeed = seed;
    EnterMap6111();
    Entry e;
    ASSERT_TRUE(Sent(e));
    EXPECT_GE(e.P, 820);
    EXPECT_LE(e.P, 1019);
    EXPECT_GE(e.Q, 2600);
    EXPECT_LE(e.Q, 2799);
  }
}

TEST_F(SiegeEntryTest, EntryPointsFollowTheSideAndTheMap) {
  // The raw points before the 20 -> 48 conversion, drawn as the rules draw.
  struct Case {
    int32_t map, side;
    int32_t pFrom, pTo;  // the first value's range
    int32_t qBase;       // 0: q = r(80) + (p - 150) div 3 + base; else 1250..1329
  };
  const Case cases[] = {{9606, 2, 150, 699, 1185}, {9601, 1, 1200, 1749, 1185}, {9603, 0, 700, 1199, 1185},
                        {9610, 2, 90, 439, 2700},  {9613, 1, 3800, 4149, 0},
                        // a watcher on the later maps takes the first maps' rule
                        {9607, 0, 700, 1199, 1185}};
  for (const Case& c : cases) {
    menu.CurrentMapNumber = c.map;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
      RandSeed = seed;
      const auto [p, q] = HeadquartersEntryPoint(c.side);
      EXPECT_EQ(p % 48, 0);
      EXPECT_EQ(q % 48, 0);
      // Every raw p of the range maps into [pFrom div 20 x 48, pTo div 20 x 48].
      EXPECT_GE(p, c.pFrom / 20 * 48) << c.map << "/" << c.side;
      EXPECT_LE(p, c.pTo / 20 * 48) << c.map << "/" << c.side;
      if (c.qBase == 0) {
        EXPECT_GE(q, 1250 / 20 * 48);
        EXPECT_LE(q, 1329 / 20 * 48);
      } else {
        // q lies on the line through p plus up to 79, before the conversion.
        const int32_t lowest = (c.pFrom - 150) / 3 + c.qBase, highest = (c.pTo - 150) / 3 + c.qBase + 79;
        EXPECT_GE(q, lowest / 20 * 48) << c.map << "/" << c.side;
        EXPECT_LE(q, highest / 20 * 48) << c.map << "/" << c.side;
      }
    }
  }
  // The same draws give the same point: the line rule with its own numbers.
  menu.CurrentMapNumber = 9606;
  RandSeed = 99;
  const int32_t a = static_cast<int32_t>(RandomBelow(550)), b = static_cast<int32_t>(RandomBelow(80));
  RandSeed = 99;
  const auto [p, q] = HeadquartersEntryPoint(2);
  EXPECT_EQ(p, (150 + a) / 20 * 48);
  EXPECT_EQ(q, (b + a / 3 + 1185) / 20 * 48);
}

TEST_F(SiegeEntryTest, LowMemoryAWrongMapOrASiegePassSendNothing) {
  // Low memory: the notice, nothing sent.
  screen.MemoryLow = true;
  menu.CurrentMapNumber = 9605;
  for (void (*op)() : {EnterSiegeAsAttacker, EnterSiegeAsDefender, EnterSiegeAsWatcher, EnterMap6111, WatchMap6111}) {
    log.Notices.clear();
    op();
    EXPECT_EQ(QueuedCount(), 0u);
    ASSERT_FALSE(log.Notices.empty());
    EXPECT_EQ(log.Notices.back().Text, " 所剩记忆体不足");
  }
  screen.MemoryLow = false;
  // A map outside the sieges: nothing at all.
  for (int32_t map : {9600, 9614, 6111, 0}) {
    menu.CurrentMapNumber = map;
    EnterSiegeAsAttacker();
    EnterSiegeAsDefender();
    EnterSiegeAsWatcher();
    EXPECT_EQ(QueuedCount(), 0u) << map;
    EXPECT_EQ(scene.EntryPending, 0);
  }
  // The attacker with a siege pass chooses from the event list instead.
  struct Case {
    uint16_t first, second;
    int32_t mode, entries;
  };
  const Case cases[] = {{1, 1, 11, 3}, {1, 0, 12, 2}, {0, 1, 13, 2}};
  menu.CurrentMapNumber = 9605;
  for (const Case& c : cases) {
    role.ClearInventory();
    if (c.first != 0) role.AppendItem(1, 48038, 0, 0);
    if (c.second != 0) role.AppendItem(1, 48039, 0, 0);
    EnterSiegeAsAttacker();
    EXPECT_EQ(QueuedCount(), 0u);
    ASSERT_NE(EventListPopup, nullptr);
    EXPECT_EQ(EventListPopup->Mode, c.mode);
    EXPECT_EQ(EventListPopup->EntryCount, c.entries);
    EXPECT_TRUE(EventListPopup->Visible);
  }
}

TEST_F(SiegeEntryTest, TheEventFieldsGuardSendsAPassHolderIntoTheArenaInPeaceOnly) {
  struct Case {
    uint8_t siegeState;
    bool pass;
    bool enters;
  };
  for (const Case& c : {Case{0, true, true}, Case{0, false, false}, Case{1, true, false}}) {
    SCOPED_TRACE(testing::Message() << int(c.siegeState) << " " << c.pass);
    screen.HqSiegeState = c.siegeState;
    role.ClearInventory();
    if (c.pass) role.AppendItem(1, 53071, 0, 0);
    scene.EntryPending = 0;
    scene.RunService(47, TTev_Context{});
    Entry e;
    if (c.enters) {
      ASSERT_TRUE(Sent(e));
      EXPECT_EQ(e.Map, 6111);
      EXPECT_EQ(e.Number, 611100);
      EXPECT_EQ(e.Kind, 8);
      EXPECT_EQ(scene.EntryPending, 1);
    } else {
      EXPECT_FALSE(Sent(e));
      EXPECT_EQ(scene.EntryPending, 0);
    }
  }
  screen.HqSiegeState = 0;
}

TEST_F(SiegeEntryTest, AMercenaryAttributeReachesOnlyTheOwnMercenaryInAFight) {
  screen.SetMercenaryAttribute(3);  // no fight: nothing, no crash
  TBX_Fight& f = Start(3);
  Human& other = Npc(0, 50003, 2);
  other.OwnerId = 999;
  Human& mine = Npc(1, 50003, 1);
  mine.OwnerId = kOwnId;
  Human& second = Npc(2, 50003, 1);
  second.OwnerId = kOwnId;
  screen.SetMercenaryAttribute(4);
  EXPECT_EQ(other.NpcBehaviour, 0);
  EXPECT_EQ(mine.NpcBehaviour, 4);
  EXPECT_EQ(second.NpcBehaviour, 0);  // only the first
  battle_rules::InitFighterAI(f, 1);
  for (size_t i = 0; i < sizeof mine.BehaviourCopy; ++i) EXPECT_EQ(mine.BehaviourCopy[i], f.Behaviour[1].Bytes[i]) << i;
}

}  // namespace
