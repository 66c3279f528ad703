// The hero battle's messages that act on the running fight: heroes and
// units placed, moved, hit and taken off the grid, skill effects, ground
// items, area effects, minimap marks, and the mode's shop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "features/events/dov_warkind19form.h"
#include "features/events/vexa_fighters.h"
#include "features/events/vexa_store.h"
#include "features/events/vexa_war.h"
#include "hero_fight_fixture.h"
#include "res/soundform.h"
#include "stage/message_reader.h"
#include "windows/chat_fixture.h"
#include "world/overlays/b_weathermanager.h"

namespace {

// Gives the low n bytes of v, lowest first, the byte order of the numbers in these payloads.
// VfLe(32001, 2) yields 01 7D, because 32001 is 0x7D01. Anything above those n bytes is cut off
// silently, and n must not exceed 4, since the shift would then pass the width of v.
std::string VfLe(uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  return s;
}
std::string VfB(int v) { return std::string(1, static_cast<char>(v)); }

class VexaFightTest : public HeroFightWorld {
 protected:
  // The shop tables are written below this dat directory, and an ofstream does not create missing
  // directories itself.
  VexaFightTest() {
    std::filesystem::create_directories(dir.path() / "dat");
  }
  // SeasonWeather is a global, so a weather raised by a skill would otherwise still be there when
  // the next test starts.
  ~VexaFightTest() override {
    delete SeasonWeather;
    SeasonWeather = nullptr;
  }
  // Fills a unit slot directly, without a message. The id encodes slot and kind the way the join
  // message reads them: slot 3 with kind 7 gives 100300007. NpcHighWater is one past the highest
  // used slot and is only ever raised here, so units may be set up in any order.
  Human& Unit(int32_t slot, int32_t kind, int32_t life = 1000) {
    Human& h = fight->Npcs[slot];
    h.InUse = 1;
    h.Number = kind;
    h.CharId = 100000000 + slot * 100000 + kind;
    h.Camp = 2;
    h.Life = h.MaxLife = life;
    if (slot + 1 > fight->NpcHighWater) fight->NpcHighWater = static_cast<uint8_t>(slot + 1);
    return h;
  }
  // Slot k for the id with the hero, camp, life and cell.
  void Slot(int32_t k, int32_t id, uint8_t hero, uint8_t camp, int32_t life, uint16_t row, uint16_t column) {
    VexaHeroState& s = VexaSlots[static_cast<size_t>(k)];
    s.CharacterId = id;
    s.Hero[1] = hero;
    s.Hero[2] = camp;
    for (int i = 0; i < 4; ++i) {
      s.Vitals[static_cast<size_t>(i)] = static_cast<uint8_t>(life >> (8 * i));
      s.Vitals[static_cast<size_t>(4 + i)] = static_cast<uint8_t>(life >> (8 * i));
    }
    s.Position[0] = static_cast<uint8_t>(row);
    s.Position[2] = static_cast<uint8_t>(column);
  }
  // One 76-byte placement record (hero block, vitals, position).
  static std::string PlaceRecord(int32_t id, uint8_t hero, uint8_t camp, int32_t life, uint16_t row, uint16_t column) {
    std::string block(48, '\0');
    block[1] = static_cast<char>(hero);
    block[2] = static_cast<char>(camp);
    return VfLe(static_cast<uint32_t>(id), 4) + block + VfLe(static_cast<uint32_t>(life), 4) +
           VfLe(static_cast<uint32_t>(life), 4) + std::string(8, '\0') + VfLe(row, 2) + VfLe(column, 2) +
           std::string(4, '\0');
  }
  // Each tuple is record index, item, count and price. Within a record the item is at bytes 0 and
  // 1, the count at 3 and the price at 4 to 7. Each replacement has the length of what it
  // replaces, so the table keeps its full size, and records not named stay zero and count as
  // empty.
  void WriteShopTable(const std::string& name, const std::vector<std::tuple<size_t, uint16_t, uint8_t, int32_t>>& recs) {
    std::string table(kVexaShopFileSize, '\0');
    for (const auto& [at, item, count, price] : recs) {
      table.replace(at * kVexaShopRecordSize, 2, VfLe(item, 2));
      table[at * kVexaShopRecordSize + 3] = static_cast<char>(count);
      table.replace(at * kVexaShopRecordSize + 4, 4, VfLe(static_cast<uint32_t>(price), 4));
    }
    std::ofstream(dir.path() / "dat" / name, std::ios::binary) << table;
  }
};

TEST_F(VexaFightTest, HeroesArePlacedFromTheirSlots) {
  OnMap(17001);
  // Sub-code 3 makes both ids known before the placement message arrives. The own hero is given
  // hero 2 here, matching the figure and name expected below.
  Send(VfB(3) + VfB(3) + VfB(1) + VfLe(kOwnId, 4) + VfB(2) + VfB(1) + VfLe(777, 4) + VfB(1));
  // 36: the own hero takes people slot 0; another one with life 0 falls at
  // once and leaves no footprint.
  Send(VfB(36) + PlaceRecord(kOwnId, 2, 1, 300, 20, 21) + std::string(18, '\0') + PlaceRecord(777, 1, 2, 0, 30, 31) +
       std::string(18, '\0'));
  const Human& own = fight->People[0];
  EXPECT_EQ(own.CharId, kOwnId);
  EXPECT_EQ(own.Figure, HeroFigure(2));
  EXPECT_EQ(own.ShortName.Str(), HeroName(2));
  EXPECT_EQ(own.VexaSlot, 1);
  EXPECT_EQ(own.Row, 20);
  EXPECT_EQ(own.Column, 21);
  EXPECT_EQ(own.Life, 300);
  EXPECT_EQ(WarKindWindow->OwnSlot[0], 1);
  const Human& other = fight->People[1];
  EXPECT_EQ(other.CharId, 777);
  EXPECT_EQ(other.Camp, 2);
  EXPECT_EQ(other.Down, 1) << "a hero placed with life 0 falls";
  EXPECT_EQ(fight->Occupancy(30, 31, 2), 0);
  EXPECT_EQ(screen.FightersArrived, 1);
  // Ids of units are never placed as heroes; a cell beyond the grid ends
  // the message.
  Send(VfB(37) + PlaceRecord(100000001, 1, 1, 10, 5, 5) + std::string(18, '\0'));
  EXPECT_EQ(fight->People[2].CharId, 0);
  // The id gets a slot first, with the same row, so that the bad cell is what ends the message and
  // not an unknown id. Row 251 still fits the single byte Slot writes.
  Slot(9, 888, 1, 1, 50, 251, 5);
  EXPECT_THROW(Send(VfB(37) + PlaceRecord(888, 1, 1, 50, 251, 5) + std::string(18, '\0')), RangeError);
}

// The slot is (id - 100000000) / 100000 and the kind is the remainder, so 100300007 means slot 3,
// kind 7. The first message stops after the id and is still accepted, leaving the unit in use.
TEST_F(VexaFightTest, UnitsJoinInTheSlotTheirIdNames) {
  OnMap(17001);
  Send(VfB(35) + VfLe(100300007, 4));
  EXPECT_EQ(fight->Npcs[3].InUse, 1);
  EXPECT_EQ(fight->Npcs[3].Number, 7);
  // Key structures are remembered only on their maps.
  const struct {
    // The entry is the index in StructureSlots and want is the unit slot stored there, 4 for ids
    // built on 100400000. Kind 60328 is remembered on 17001 and 17340 but not on 17050, so map and
    // kind both decide.
    int32_t map, kind, entry, want;
  } cases[] = {{17001, 60328, 1, 4}, {17002, 60330, 3, 4}, {17340, 60881, 7, 4}, {17050, 60328, 1, -1}, {17340, 60328, 1, 4}};
  for (const auto& c : cases) {
    // Without this reset a slot remembered by an earlier case could satisfy a later one, or spoil
    // the case that expects -1.
    screen.StructureSlots.fill(-1);
    OnMap(c.map);
    Send(VfB(35) + VfLe(static_cast<uint32_t>(100400000 + c.kind), 4) + VfB(2) + VfB(12) + VfB(13) + VfB(3) + VfB(0) +
         VfB(4) + VfLe(0, 4) + VfLe(900, 4) + VfLe(0, 4) + VfLe(1000, 4) + std::string(8, '\0'));
    EXPECT_EQ(screen.StructureSlots[static_cast<size_t>(c.entry)], c.want) << c.map << " " << c.kind;
    EXPECT_EQ(fight->Npcs[4].Life, 900);
    EXPECT_EQ(fight->Npcs[4].Row, 12);
  }
  // A slot of 250 or more is no unit slot: the message ends, nothing changes.
  EXPECT_THROW(Send(VfB(35) + VfLe(125000001, 4)), RangeError);
  EXPECT_THROW(Send(VfB(35) + VfLe(199999999, 4)), RangeError);
}

TEST_F(VexaFightTest, TheOwnHeroFallsAndIsPlacedAgain) {
  Person(0, kOwnId, 1, 10, 10);
  // The occupancy mark is planted by hand so that the fall has something to clear; otherwise the
  // zero expected below would prove nothing.
  fight->Occupancy(10, 10, 1) = 99;
  Send(VfB(48));
  Human& own = fight->People[0];
  EXPECT_EQ(own.AwaitingRevival, 1);
  EXPECT_EQ(own.Camp, 0);
  EXPECT_EQ(own.Row, 0);
  EXPECT_EQ(fight->OwnState, 6);
  EXPECT_EQ(fight->Occupancy(10, 10, 1), 0) << "off the grid";
  // This mark lies far from the revival cell 40, 41. Finding it cleared shows that placing the own
  // hero again wipes move marks elsewhere on the grid, not just at its new position.
  fight->Cell(5, 5).MoveMark = 1;
  Send(VfB(34) + VfLe(kOwnId, 4) + VfLe(40, 2) + VfLe(41, 2));
  EXPECT_EQ(own.AwaitingRevival, 0);
  EXPECT_EQ(own.Row, 40);
  EXPECT_EQ(own.Column, 41);
  EXPECT_EQ(fight->Cell(5, 5).MoveMark, 0);
  // A leave takes the own hero away for good.
  Send(VfB(30) + VfLe(kOwnId, 4));
  EXPECT_EQ(own.InUse, 0);
  EXPECT_EQ(fight->OwnAbsent, 1);
}

TEST_F(VexaFightTest, TheMansionAlarmRepeatsAtMostEveryTenSeconds) {
  OnMap(17001);
  Unit(5, 60328, 10000);
  // Times are in milliseconds. The hit at 205000 comes 5 seconds after the first notice and stays
  // quiet; the one at 211000 comes 11 seconds after it and is announced. At 212000 life rises from
  // 7000 to 7500, and only one second has passed.
  const struct {
    uint32_t at;
    int32_t life;
    size_t notices;
  } steps[] = {{200000, 9000, 1}, {205000, 8000, 0}, {211000, 7000, 1}, {212000, 7500, 0}};
  for (const auto& s : steps) {
    FrameNow = s.at;
    Send(VfB(8) + VfLe(fight->Npcs[5].CharId, 4) + VfLe(static_cast<uint32_t>(s.life), 4));
    // Notices hands over what has gathered since the last call, so each step counts only its own
    // notices.
    std::vector<std::string> n = Notices();
    EXPECT_EQ(n.size(), s.notices) << s.at;
    if (!n.empty()) {
      EXPECT_EQ(n[0], "「总督府」遭受攻击！");
    }
  }
  // Destroyed: the structure is gone and its flags are cleared.
  OnMap(17002);
  // The flag and the remembered slot are both set by hand, since this unit did not arrive through
  // a join message.
  Unit(6, 60330, 500).StatusFlags[3] = 1;
  screen.StructureSlots[3] = 6;
  Send(VfB(8) + VfLe(fight->Npcs[6].CharId, 4) + VfLe(0, 4));
  EXPECT_EQ(screen.StructureSlots[3], -1);
  EXPECT_EQ(fight->Npcs[6].StatusFlags[3], 0);
  // A hero's life above its maximum raises the maximum.
  Person(1, 777, 2);
  Send(VfB(8) + VfLe(777, 4) + VfLe(150, 4));
  EXPECT_EQ(fight->People[1].MaxLife, 150);
}

TEST_F(VexaFightTest, MovesWalkOthersFillTheMinimapAndOpenTheShopForTheOwnHero) {
  WriteShopTable("dthing.tbl", {{0, 32001, 1, 50}});
  OnMap(17001);
  Person(0, kOwnId, 1, 70, 40);
  Person(1, 777, 2, 20, 20);
  // The own hero walks by its own steps: a move record never moves slot 0,
  // but reaching a shop cell opens the shop.
  Send(VfB(22) + VfLe(kOwnId, 4) + VfLe(70, 2) + VfLe(40, 2) + VfLe(73, 2) + VfLe(44, 2));
  EXPECT_EQ(fight->People[0].Row, 70);
  ASSERT_NE(VexaStoreWindow, nullptr);
  EXPECT_EQ(WarKindWindow->ShopState, 2);
  Send(VfB(22) + VfLe(777, 4) + VfLe(20, 2) + VfLe(20, 2) + VfLe(22, 2) + VfLe(21, 2));
  EXPECT_EQ(fight->People[1].Row, 22);
  EXPECT_EQ(fight->People[1].ActionStage, 1);
  const auto& mark = WarKindWindow->MinimapMarks[2];
  EXPECT_EQ(mark.CharacterId, 777);
  EXPECT_EQ(mark.Map, 17001);
  // The mark is taken from the column reached, 21, not the one left: (1260 - 2580) / 40 + 719 =
  // 686. Other maps use their own offset and scale.
  EXPECT_EQ(mark.X, (21 * 60 - 2580) / 40 + 719);
  // On the maps 17011..17090 no marks are kept.
  OnMap(17050);
  Person(2, 778, 2, 20, 20);
  Send(VfB(22) + VfLe(778, 4) + VfLe(20, 2) + VfLe(20, 2) + VfLe(22, 2) + VfLe(21, 2));
  for (const auto& m : WarKindWindow->MinimapMarks) EXPECT_NE(m.CharacterId, 778);
  // Sub-code 44 names the map by its byte.
  Send(VfB(44) + VfLe(779, 4) + VfLe(30, 2) + VfLe(50, 2) + VfB(2));
  // The byte 2 selects 17002 although the current map is still 17050, so the mark uses that map's
  // scale: 180 / 39 is cut to 4, giving 733.
  EXPECT_EQ(WarKindWindow->MinimapMarks[3].Map, 17002);
  EXPECT_EQ(WarKindWindow->MinimapMarks[3].X, (50 * 60 - 2820) / 39 + 729);
}

TEST_F(VexaFightTest, SkillUsesShowTheirWeather) {
  // Weather 0 and an empty sound mean that the skill starts neither, as with 4096, which still has
  // to animate the hero.
  const struct {
    int skill;
    uint8_t weather;
    const char* sound;
  } cases[] = {{4100, 8, "SOUND004"}, {4083, 8, "SOUND004"}, {4093, 7, "LIGHTEN"}, {4118, 9, "SOUND002"}, {4096, 0, ""}};
  Person(0, kOwnId, 1);
  // No sound device: the effect names are kept as if they played.
  TsoundForm* savedSound = GameSound;
  GameSound = new TsoundForm(TsoundForm::DefaultArchiveNames(), [](std::string* error) {
    *error = "no device here";
    return std::unique_ptr<AudioDevice>();
  });
  // ToggleSound flips the state, so it is called only when sound is off; calling it regardless
  // could switch sound off.
  if (!GameSound->SoundOn()) GameSound->ToggleSound();
  for (const auto& c : cases) {
    // Weather and effect name are cleared before each case, because 4100 and 4083 expect the same
    // pair and the second would pass on leftovers of the first.
    delete SeasonWeather;
    SeasonWeather = nullptr;
    LastEffectName.clear();
    FrameNow += 5000;
    Send(VfB(24) + VfLe(kOwnId, 4) + VfLe(static_cast<uint32_t>(c.skill), 2) + VfLe(7, 2) + VfLe(8, 2) + VfLe(9, 2) +
         VfLe(10, 2));
    EXPECT_EQ(SeasonWeather != nullptr ? SeasonWeather->Kind : 0, c.weather) << c.skill;
    EXPECT_EQ(LastEffectName, c.sound) << c.skill;
    const Human& own = fight->People[0];
    EXPECT_EQ(own.ActionStage, 3);
    // The animation number is the skill times 100 plus 1, so 4100 gives 410001. In the payload
    // rows come before columns: 7 is the aim row, 8 the aim column and 10 the area column.
    EXPECT_EQ(own.SkillAnimation, c.skill * 100 + 1);
    EXPECT_EQ(own.AimColumn, 8);
    EXPECT_EQ(own.AimRow, 7);
    EXPECT_EQ(own.AreaColumn, 10);
  }
  delete GameSound;
  GameSound = savedSound;
}

TEST_F(VexaFightTest, GroundItemsAndAreaEffects) {
  Person(0, kOwnId, 1);
  Person(1, 777, 2);
  // One message carries two seven-byte records for the same cell. They are applied in order, so
  // the second replaces the first instead of adding to its count.
  Send(VfB(27) + VfLe(32001, 2) + VfLe(5, 2) + VfLe(6, 2) + VfB(3) + VfLe(32002, 2) + VfLe(5, 2) + VfLe(6, 2) + VfB(4));
  EXPECT_EQ(fight->Cell(5, 6).CellItem, 32002);
  EXPECT_EQ(fight->Cell(5, 6).CellItemCount, 4);
  EXPECT_EQ(fight->GridItemsShown, 1);
  // Another player's pick-up clears the cell quietly; an id that is no
  // fighter changes nothing.
  Send(VfB(28) + VfLe(999, 4) + VfLe(32002, 2) + VfLe(5, 2) + VfLe(6, 2));
  EXPECT_EQ(fight->Cell(5, 6).CellItem, 32002);
  Send(VfB(28) + VfLe(777, 4) + VfLe(32002, 2) + VfLe(5, 2) + VfLe(6, 2));
  EXPECT_EQ(fight->Cell(5, 6).CellItem, 0);
  EXPECT_TRUE(Notices().empty());
  Send(VfB(27) + VfLe(32001, 2) + VfLe(8, 2) + VfLe(8, 2) + VfB(1));
  Send(VfB(28) + VfLe(kOwnId, 4) + VfLe(32001, 2) + VfLe(8, 2) + VfLe(8, 2));
  const auto n = Notices();
  ASSERT_EQ(n.size(), 1u);
  // Six bytes are the two leading characters in UTF-8, three bytes each; the rest of the notice is
  // left unchecked.
  EXPECT_EQ(n[0].substr(0, 6), "捡到");
  EXPECT_THROW(Send(VfB(27) + VfLe(1, 2) + VfLe(251, 2) + VfLe(0, 2) + VfB(1)), RangeError);

  // The record index follows the skill, not the kind: 4102 and 4254 share kind 60269 but use
  // records 2 and 5, while 4254 and 4158 share record 5. Sub-code 32 likewise finds the record to
  // clear from the skill.
  const struct {
    int skill;
    size_t record;
    int32_t kind;
  } cases[] = {{4086, 1, 60267}, {4102, 2, 60269}, {4106, 3, 60270}, {4116, 4, 60271}, {4254, 5, 60269}, {4158, 5, 60269}};
  for (const auto& c : cases) {
    screen.ClearAreaEffects();
    Send(VfB(31) + VfLe(11, 2) + VfLe(12, 2) + VfLe(static_cast<uint32_t>(c.skill), 2) + VfB(9));
    EXPECT_EQ(screen.AreaEffects[c.record].Kind, c.kind) << c.skill;
    EXPECT_EQ(screen.AreaEffects[c.record].Column, 12);
    EXPECT_EQ(screen.AreaEffects[c.record].Row, 11);
    EXPECT_EQ(screen.AreaEffects[c.record].Value, 9);
    Send(VfB(32) + VfLe(0, 4) + VfLe(static_cast<uint32_t>(c.skill), 2));
    EXPECT_EQ(screen.AreaEffects[c.record].Kind, 0) << c.skill;
  }
  // Skill 4000 has no area effect and must leave the records empty. The loop above removed its
  // last effect, so any kind found here would come from this message.
  Send(VfB(31) + VfLe(11, 2) + VfLe(12, 2) + VfLe(4000, 2) + VfB(9));
  for (const auto& e : screen.AreaEffects) EXPECT_EQ(e.Kind, 0);
  // An effect is started first so that sub-code 39 has something to clear.
  Send(VfB(31) + VfLe(11, 2) + VfLe(12, 2) + VfLe(4102, 2) + VfB(9));
  Send(VfB(39));
  for (const auto& e : screen.AreaEffects) EXPECT_EQ(e.Kind, 0);
}

TEST_F(VexaFightTest, FighterMessagesWithoutAFightDoNothing) {
  Person(0, kOwnId, 1);
  Person(1, 777, 2);
  // Only the global is cleared. The member fight still points at the battle, which lets the checks
  // below show that it was left untouched.
  CurrentFight = nullptr;
  const std::string payloads[] = {
      VfB(8) + VfLe(777, 4) + VfLe(1, 4),
      VfB(22) + VfLe(777, 4) + VfLe(1, 2) + VfLe(1, 2) + VfLe(2, 2) + VfLe(2, 2),
      VfB(24) + VfLe(777, 4) + std::string(10, '\0'),
      VfB(27) + VfLe(1, 2) + VfLe(1, 2) + VfLe(1, 2) + VfB(1),
      VfB(29) + VfB(1),
      VfB(30) + VfLe(777, 4),
      VfB(34) + VfLe(777, 4) + VfLe(3, 2) + VfLe(3, 2),
      VfB(35) + VfLe(100300007, 4),
      VfB(43) + VfLe(100300007, 4) + std::string(12, '\x01'),
      VfB(45) + VfLe(777, 4),
      VfB(48),
  };
  for (const std::string& p : payloads) EXPECT_NO_THROW(Send(p)) << static_cast<int>(p[0]);
  // Sub-code 8 would have set life to 1, 30 would have removed the hero and 35 would have filled
  // unit slot 3.
  EXPECT_EQ(fight->People[1].Life, 100);
  EXPECT_EQ(fight->People[1].InUse, 1);
  EXPECT_EQ(fight->Npcs[3].InUse, 0);
  EXPECT_EQ(fight->ThinkerFlag, 0);
}

TEST_F(VexaFightTest, StatusFlagsAndMiss) {
  Unit(3, 60300);
  // The twelve bytes after the id are flag numbers, not flag values: 1 and 74 set StatusFlags[1]
  // and StatusFlags[74]. The highest accepted number is 74, as 75 ends the message below.
  Send(VfB(43) + VfLe(static_cast<uint32_t>(fight->Npcs[3].CharId), 4) + VfB(1) + VfB(74) + std::string(10, '\0'));
  EXPECT_EQ(fight->Npcs[3].StatusFlags[1], 1);
  EXPECT_EQ(fight->Npcs[3].StatusFlags[74], 1);
  EXPECT_THROW(Send(VfB(43) + VfLe(static_cast<uint32_t>(fight->Npcs[3].CharId), 4) + VfB(75) + std::string(11, '\0')),
               RangeError);
  // An id naming slot 250 or more names no unit: the record is skipped.
  EXPECT_NO_THROW(Send(VfB(43) + VfLe(125000001, 4) + std::string(12, '\x01')));
  Person(1, 777, 2).PosX = 100;
  Send(VfB(45) + VfLe(777, 4));
  EXPECT_EQ(fight->People[1].HitText.Str(), "Miss");
  EXPECT_EQ(fight->People[1].HitTextX, 210);
}

TEST_F(VexaFightTest, TheShopBuysWithEnoughGoldIntoAFreeCellAndSellsTheClickedItemAndCount) {
  OnMap(17001);
  // The prices sit on either side of the 500 gold set below: 500 can just be paid, 501 cannot.
  WriteShopTable("dthing.tbl", {{0, 32001, 1, 500}, {1, 32002, 5, 501}, {7, 32003, 2, 10}});
  Slot(1, kOwnId, 1, 1, 100, 10, 10);
  // Gold is stored lowest byte first: 0xF4 + 0x01 * 256 = 500.
  VexaSlots[1].Hero[38] = 0xF4;  // gold 500
  VexaSlots[1].Hero[39] = 0x01;
  WarKindWindow->OwnSlot = {1, 1};
  ASSERT_NE(TDov_VexaStore::Create(0), nullptr);
  TDov_VexaStore& shop = *VexaStoreWindow;
  // Three filled records: the first three records are listed, the empty
  // third skipped and the one at record 8 left out.
  EXPECT_EQ(shop.ShopGrid->CellCount(0), 2);
  // Drops whatever was sent up to here, so the next comparison sees the purchase alone.
  Sent();
  shop.BuyItem(32001);
  // The last two bytes are the item, lowest byte first: 0x7D01 is 32001. Gold equal to the price
  // is enough.
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\xD1\x03\x01\x7D", 4)});
  shop.BuyItem(32002);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{"玩家身上无足够金额！"});
  // Six filled cells: nothing is sent and nothing shown.
  for (int c = 0; c < 6; ++c) {
    VexaSlots[1].Cells[static_cast<size_t>(3 * c)] = 0x10;
    VexaSlots[1].Cells[static_cast<size_t>(3 * c + 2)] = 200;
  }
  shop.BuyItem(32003);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Notices().empty());
  // Selling names the first own cell of the clicked item and count; a
  // count of 200, shown as 199, matches none; the wrong tab says so.
  shop.SellItem(0x10, 5);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{"次区只许「卖」！"});
  shop.SelectSellTab();
  shop.SellItem(0x10, 199);
  EXPECT_TRUE(Sent().empty());
  // Two cells now match item and count. The sale must name the first, and it counts cells from 1:
  // byte 5 is 3 * 1 + 2, the count of cell 2. The message therefore carries 02, then the item as
  // 10 00.
  VexaSlots[1].Cells[5] = 5;  // cell 2: count 5
  VexaSlots[1].Cells[14] = 5;  // cell 5: count 5
  shop.SellItem(0x10, 5);
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\xD1\x0D\x02\x10\x00", 5)});
  shop.BuyItem(32003);
  EXPECT_EQ(Notices(), std::vector<std::string>{"次区只许「买」！"});
}

TEST_F(VexaFightTest, TheShopTableFollowsTheMapAndTheKind) {
  // Map 17129 appears with kinds 3 and 4 and gets a different table for each, so the map alone
  // does not decide.
  const struct {
    int32_t map, kind;
    const char* file;
  } cases[] = {{17050, 3, "\\dat\\dthing2.tbl"}, {17129, 3, "\\dat\\dthing4.tbl"}, {17129, 4, "\\dat\\dthing3.tbl"},
               {17339, 5, "\\dat\\dthing5.tbl"}, {17341, 6, "\\dat\\dthing6.tbl"}, {17001, 0, "\\dat\\dthing.tbl"}};
  for (const auto& c : cases) EXPECT_EQ(VexaShopFileFor(c.map, c.kind), c.file) << c.map << " " << c.kind;
  // A short table makes no window; a missing one an empty shop.
  OnMap(17001);
  // The file has 100 bytes where kVexaShopFileSize are needed. It is removed afterwards so that
  // the next Create meets a missing file instead of a short one.
  std::ofstream(dir.path() / "dat" / "dthing.tbl", std::ios::binary) << std::string(100, '\1');
  EXPECT_EQ(TDov_VexaStore::Create(0), nullptr);
  std::filesystem::remove(dir.path() / "dat" / "dthing.tbl");
  ASSERT_NE(TDov_VexaStore::Create(0), nullptr);
  EXPECT_EQ(VexaStoreWindow->ShopGrid->CellCount(0), 0);
}

TEST_F(VexaFightTest, AnOwnCellChangeFollowsTheOpenShop) {
  OnMap(17001);
  WriteShopTable("dthing.tbl", {{0, 32001, 1, 5}});
  Slot(1, kOwnId, 1, 1, 100, 10, 10);
  WarKindWindow->OwnSlot = {1, 1};
  ASSERT_NE(TDov_VexaStore::Create(0), nullptr);
  // The message counts cells from 1 while CellCount counts from 0, so cell 2 is read back as
  // CellCount(1). The slot keeps the full count of 200; the shop grid shows 199.
  Send(VfB(26) + VfLe(kOwnId, 4) + VfB(2) + VfLe(32001, 2) + VfB(200));
  EXPECT_EQ(VexaSlots[1].CellCount(1), 200);
  // The grid lists filled cells from its start, so the item of cell 2 appears at position 0. The
  // reference is kept across the next message to see the same entry emptied.
  auto& cells = VexaStoreWindow->OwnGrid->Cells[0];
  EXPECT_EQ(cells[0].ItemId, 32001);
  EXPECT_EQ(cells[0].SecondKey, 199);
  // Item 0 empties the cell, and the count of 9 sent with it is not stored.
  Send(VfB(26) + VfLe(kOwnId, 4) + VfB(2) + VfLe(0, 2) + VfB(9));
  EXPECT_EQ(VexaSlots[1].CellCount(1), 0);
  EXPECT_EQ(cells[0].ItemId, 0);
  // A hero has six cells, so cell 7 ends the message.
  EXPECT_THROW(Send(VfB(26) + VfLe(kOwnId, 4) + VfB(7) + VfLe(0, 2) + VfB(0)), RangeError);
}

TEST_F(VexaFightTest, TheLateBonusCodesNameBonusesThreeFourFiveOneTwoAndSkillPresses) {
  Slot(1, kOwnId, 1, 1, 100, 10, 10);
  // Bonus k is at 20 + 2 (k - 1); the value is taken as 12..16 take it.
  const struct {
    int sub;
    size_t offset;
  } cases[] = {{50, 24}, {51, 26}, {52, 28}, {53, 20}, {54, 22}};
  for (const auto& c : cases) {
    // The bytes FD FF 00 00 are 65533 as a 32-bit number, but only the low 16 bits are kept and
    // read as signed, which gives -3. Sub-code 50 is bonus 3, stored at 20 + 2 * 2 = 24.
    Send(VfB(c.sub) + VfLe(kOwnId, 4) + std::string("\xFD\xFF\x00\x00", 4));
    EXPECT_EQ(static_cast<int16_t>(VexaSlots[1].Hero[c.offset] | VexaSlots[1].Hero[c.offset + 1] << 8), -3) << c.sub;
  }
  // Skill presses: only an active skill's button 1..4 starts its cooldown.
  WarKindWindow->SkillButtons[1] = {4083, "a", 1, 1, 6, 0};
  WarKindWindow->SkillButtons[2] = {4090, "b", 2, 1, 6, 0};
  FrameNow = 300000;
  // Button 2 is filled but its skill is not an active one; 5 and 0 lie outside the range of
  // buttons.
  for (int b : {2, 5, 0}) Send(VfB(49) + VfB(b));
  for (const auto& button : WarKindWindow->SkillButtons) EXPECT_EQ(button.LastUse, 0u);
  Send(VfB(49) + VfB(1));
  EXPECT_EQ(WarKindWindow->SkillButtons[1].LastUse, 300000u);
}

TEST_F(VexaFightTest, ReEntryAndStartChooseTheBattleByMap) {
  // A result of 0 means no battle: start codes 7 and 0 give it on 17001, where code 6 gives
  // 1700100.
  const struct {
    uint8_t start;
    int32_t map, battle;
  } cases[] = {{1, 17050, 1700100}, {2, 17129, 1712900}, {6, 17001, 1700100}, {7, 17001, 0}, {0, 17001, 0}};
  for (const auto& c : cases) EXPECT_EQ(VexaStartBattleNumber(c.start, c.map), c.battle) << static_cast<int>(c.start);
  // Kind 0 is a real shop, so a cell without one is reported as -1 and callers must not test for
  // zero. Row 73 belongs to the shop here and row 72 does not.
  EXPECT_EQ(VexaShopCellKind(17001, 73, 43), 0);
  EXPECT_EQ(VexaShopCellKind(17001, 72, 43), -1);
  EXPECT_EQ(VexaShopCellKind(17129, 75, 52), 4);
  EXPECT_EQ(VexaShopCellKind(17128, 41, 51), 3);
}

// An incoming message looks for the id and writes to the first slot holding it, here 2, while the
// fighter is refreshed through its own VexaSlot, here 3. The two slots differ in camp and life so
// that a mix-up would show.
TEST_F(VexaFightTest, HeroBlocksAndVitalsReachTheFighterFromItsOwnSlot) {
  // The fighter was placed from slot 3; its id now holds slot 2 as well.
  Slot(2, 77, 4, 1, 100, 10, 10);
  Slot(3, 77, 4, 2, 60, 10, 10);
  Human& h = Person(5, 77, 0);
  h.VexaSlot = 3;
  std::string block(48, '\0');
  block[2] = 1;
  Send(VfB(5) + VfLe(77, 4) + block);
  EXPECT_EQ(VexaSlots[2].Camp(), 1) << "the slot of the id takes the block";
  EXPECT_EQ(h.Camp, 2) << "the fighter's camp is its own slot's";
  Send(VfB(7) + VfLe(77, 4) + VfLe(90, 4) + VfLe(95, 4) + VfLe(1, 4) + VfLe(1, 4));
  EXPECT_EQ(VexaSlots[2].Life(), 90);
  // Person starts the fighter with 100 life, so 60 shows that it was refreshed from slot 3 and not
  // merely left alone, while the 90 went to slot 2.
  EXPECT_EQ(h.Life, 60);
  EXPECT_EQ(h.MaxLife, 60);
}

}  // namespace
