// The hero battle's server message as the running client sees it: the
// participant records, heroes and units joining and leaving the fight,
// fighter updates, ground items, area effects and minimap marks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "chars/gk_npcmanager.h"
#include "features/events/dov_warkind19form.h"
#include "features/events/vexa_store.h"
#include "features/events/vexa_war.h"
#include "hero_fight_fixture.h"
#include "platform/errors.h"
#include "windows/chat_fixture.h"

namespace {

// Writes the low n bytes of v, lowest byte first: W19Le(0xBEEF, 2) gives EF BE. Higher bytes are
// dropped without a check, and n must not pass 4 because a 32-bit value cannot be shifted by 32
// bits or more.
std::string W19Le(uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  return s;
}
// Uses the count-and-character constructor, so W19B(0) is a real one-byte string holding zero, not
// an empty string. Values up to 255 keep their bit pattern: 255 becomes the byte FF.
std::string W19B(int v) { return std::string(1, static_cast<char>(v)); }
// The cast to unsigned keeps the two's complement bits, so a negative value is sent as its
// ordinary four bytes.
std::string W19Id(int32_t id) { return W19Le(static_cast<uint32_t>(id), 4); }

// Adds an NPC manager and builders for units, participant slots and placement records to the hero
// fight fixture. The builders write the state directly, so a test can set up a fighter without
// first sending the message that would create it.
class War19CasesTest : public HeroFightWorld {
 protected:
  // Publishes this fixture's own manager through the global. The constructor body runs after the
  // members are built, so npcs already exists here.
  War19CasesTest() {
    NpcList = &npcs;
  }
  // Runs before the members are destroyed, so the global is cleared while npcs is still alive and
  // no later test finds a pointer to it.
  ~War19CasesTest() override {
    NpcList = nullptr;
  }
  // Puts a unit of camp 2 at cell (10, 10) of the given Npcs slot. Its id packs slot and kind:
  // slot 3 with kind 60300 gives 100360300. The kind must stay below 100000 or it would spill into
  // the slot digits. Occupancy is not marked, so a test that needs it sets it itself.
  Human& Unit(int32_t slot, int32_t kind, int32_t life = 1000) {
    Human& h = fight->Npcs[slot];
    h.InUse = 1;
    h.Number = kind;
    h.CharId = 100000000 + slot * 100000 + kind;
    h.Camp = 2;
    h.Life = h.MaxLife = life;
    h.Row = h.Column = 10;
    // Both bounds are one past the slot and are only raised, so units may be created in any order.
    // They are bytes, which limits the slot to 254.
    if (slot + 1 > fight->NpcHighWater) fight->NpcHighWater = static_cast<uint8_t>(slot + 1);
    if (slot + 1 > fight->NpcCount) fight->NpcCount = static_cast<uint8_t>(slot + 1);
    return h;
  }
  // Fills participant slot k as if the server had already described it. Bytes not named here keep
  // their old content, so reusing a slot does not clear its force, experience or items.
  void Slot(int32_t k, int32_t id, uint8_t hero, uint8_t camp, int32_t life, uint16_t row, uint16_t column,
            uint8_t sight = 0) {
    VexaHeroState& s = VexaSlots[static_cast<size_t>(k)];
    s.CharacterId = id;
    s.Hero[1] = hero;
    s.Hero[2] = camp;
    s.Hero[3] = sight;
    for (int i = 0; i < 4; ++i) {
      // The same life goes into bytes 0..3 and 4..7, lowest byte first, so the participant starts
      // at full life. A life of 300 is stored as 2C 01 00 00 in both places.
      s.Vitals[static_cast<size_t>(i)] = static_cast<uint8_t>(life >> (8 * i));
      s.Vitals[static_cast<size_t>(4 + i)] = static_cast<uint8_t>(life >> (8 * i));
    }
    // Just the low byte of each coordinate is written, so row and column must be below 256 for the
    // slot to read back the same values.
    s.Position[0] = static_cast<uint8_t>(row);
    s.Position[2] = static_cast<uint8_t>(column);
  }
  // A 94-byte placement record (hero block, vitals, position, item cells).
  static std::string PlaceRecord(int32_t id, uint8_t hero, uint8_t camp, int32_t life, uint16_t row, uint16_t column,
                                 uint8_t sight = 0) {
    // The parts add up as 4 + 48 + 4 + 4 + 8 + 2 + 2 + 4 + 18 = 94. The last 18 bytes are the item
    // cells, so callers that need a record without them cut it at byte 76.
    std::string block(48, '\0');
    block[1] = static_cast<char>(hero);
    block[2] = static_cast<char>(camp);
    block[3] = static_cast<char>(sight);
    return W19Id(id) + block + W19Id(life) + W19Id(life) + std::string(8, '\0') + W19Le(row, 2) + W19Le(column, 2) +
           std::string(4, '\0') + std::string(18, '\0');
  }
  // The cast to 16 signed bits restores the sign: bytes F9 FF read as -7 and not as 65529.
  static int16_t Word(const VexaHeroState& s, size_t at) { return static_cast<int16_t>(s.Hero[at] | s.Hero[at + 1] << 8); }
  // Accepts a phase from base up to, but not including, base + 0.1. The tests check the whole part
  // this way because the handler may add a small fraction to it.
  static bool IsPhase(double v, double base) { return v >= base && v < base + 0.1; }

  Tgk_NPCManager npcs;
};

// ---- dispatch ----

TEST_F(War19CasesTest, SubCodesWithoutEffectAndUnknownOnesChangeNothing) {
  Slot(1, kOwnId, 3, 1, 100, 10, 10);
  // A copy, not a reference, so that it still holds the old bytes when the slot is compared after
  // each send.
  const VexaHeroState before = VexaSlots[1];
  const std::string payloads[] = {
      W19B(0) + W19Id(kOwnId),
      W19B(1) + W19Id(kOwnId) + "xyz",
      W19B(25) + W19Id(kOwnId) + W19Le(7, 2) + W19Id(9),
      W19B(55) + W19Id(kOwnId) + std::string(48, '\x05'),
      W19B(255) + std::string(10, '\x01'),
  };
  for (const std::string& p : payloads) {
    EXPECT_NO_THROW(Send(p)) << static_cast<int>(static_cast<uint8_t>(p[0]));
    EXPECT_EQ(VexaSlots[1].Hero, before.Hero) << static_cast<int>(static_cast<uint8_t>(p[0]));
    EXPECT_EQ(VexaSlots[1].CharacterId, kOwnId);
  }
  // An empty payload has no sub-code byte at all and must be ignored just as quietly.
  EXPECT_NO_THROW(Send(std::string()));
}

// ---- participant records ----

TEST_F(War19CasesTest, AChosenHeroIsAnnouncedAndItsStandingNpcHidden) {
  AddPlayer(777, "Bob");
  OnMap(17004);
  // Two NPCs of the same kind are listed so that the test can tell hiding the first match from
  // hiding them all.
  Tgk_NPC* first = npcs.At(npcs.Add(1, static_cast<uint16_t>(HeroPickNpcKind(1)), "a"));
  Tgk_NPC* second = npcs.At(npcs.Add(2, static_cast<uint16_t>(HeroPickNpcKind(1)), "b"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  first->Shown = second->Shown = 1;
  // After the player id come two bytes, 0 and 1. The expected notice takes its name from
  // HeroName(0), while the hidden NPC is the one for HeroPickNpcKind(1).
  Send(W19B(2) + W19Id(777) + W19B(0) + W19B(1));
  EXPECT_EQ(Notices(), std::vector<std::string>{"Bob 选择了  " + HeroName(0)});
  EXPECT_EQ(first->Shown, 0);
  EXPECT_EQ(second->Shown, 1) << "only the first of the kind";
  EXPECT_EQ(role.HeroChosenFlag, 0) << "another player's choice";
  // A player not in the roster: no notice, nothing hidden.
  Send(W19B(2) + W19Id(778) + W19B(0) + W19B(1));
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(second->Shown, 1);
  // Off the hero-NPC maps nothing is hidden; the own choice sets the flag.
  AddPlayer(kOwnId, "Me");
  OnMap(17001);
  Send(W19B(2) + W19Id(kOwnId) + W19B(1) + W19B(1));
  EXPECT_EQ(second->Shown, 1);
  EXPECT_EQ(role.HeroChosenFlag, 1);
  // A hero number outside 1..51 on a hero-NPC map ends the message.
  OnMap(17320);
  // 52 is the first number past the upper limit. The player is in the roster, so the number alone
  // is what makes the message fail.
  EXPECT_THROW(Send(W19B(2) + W19Id(777) + W19B(0) + W19B(52)), RangeError);
}

// The second camp's slots follow the seven of the first, so its eighth member would need slot 7 +
// 8 = 15, one more than the 14 there are.
TEST_F(War19CasesTest, SlotFillingEdges) {
  // Mode 3: a second camp above 7 passes slot 14 and ends the message.
  EXPECT_THROW(Send(W19B(3) + W19B(3) + W19B(0) + W19B(8)), RangeError);
  // Mode 1 with every slot taken: the records are consumed and dropped.
  for (int k = 1; k <= 14; ++k) Slot(k, 100 + k, 1, 1, 10, 1, 1);
  EXPECT_NO_THROW(Send(W19B(3) + W19B(1) + W19Id(901) + W19B(2) + W19Id(902) + W19B(3)));
  // VexaSlotOf answers 0 for an id it does not find, which is why participants are numbered from
  // 1.
  EXPECT_EQ(VexaSlotOf(901), 0);
  EXPECT_EQ(VexaSlotOf(902), 0);
  // Mode 4 fills like mode 1.
  VexaSlots[6].CharacterId = 0;
  // Clearing the character id was enough to make slot 6 free. The new participant takes it and its
  // hero number 9 replaces the old 1.
  Send(W19B(3) + W19B(4) + W19Id(903) + W19B(9));
  EXPECT_EQ(VexaSlotOf(903), 6);
  EXPECT_EQ(VexaSlots[6].HeroNumber(), 9);
}

// Each row gives a sub-code, the offset of its field in the hero block and whether the field is
// four bytes wide. The message carries four bytes in both cases: F9 FF FF FF. A narrow field keeps
// the low two, FFF9, which is still -7, so a wrong offset or width shows up as another number.
TEST_F(War19CasesTest, OneHeroValuePerSubCodeLandsInItsField) {
  Slot(1, kOwnId, 1, 1, 100, 10, 10);
  const struct {
    int sub;
    size_t at;
    bool wide;
  } cases[] = {{13, 22, false}, {14, 24, false}, {15, 26, false}, {16, 28, false}, {17, 30, true}, {18, 34, true}};
  for (const auto& c : cases) {
    Send(W19B(c.sub) + W19Id(kOwnId) + W19Le(0xFFFFFFF9u, 4));
    if (c.wide) {
      // The top byte is made unsigned before the shift by 24, because shifting F9 that far does
      // not fit a signed int.
      const int32_t v = static_cast<int32_t>(VexaSlots[1].Hero[c.at] | VexaSlots[1].Hero[c.at + 1] << 8 |
                                             VexaSlots[1].Hero[c.at + 2] << 16 |
                                             static_cast<uint32_t>(VexaSlots[1].Hero[c.at + 3]) << 24);
      EXPECT_EQ(v, -7) << c.sub;
    } else {
      EXPECT_EQ(Word(VexaSlots[1], c.at), -7) << c.sub;
    }
  }
  EXPECT_EQ(VexaSlots[1].Experience(), -7);
  EXPECT_EQ(VexaSlots[1].ExperienceNeeded(), -7);
}

TEST_F(War19CasesTest, ForceSightAndTurnGoToTheFighterAndItsOwnSlot) {
  Slot(2, 77, 4, 1, 100, 10, 10);
  Human& h = Person(3, 77, 1);
  // This link is how the handler gets from the fighter to its participant slot. Without it the
  // fighter would change but slot 2 would not.
  h.VexaSlot = 2;
  // Wait and count start at values the message does not produce, so the reset to 0 and 1 further
  // down is visible.
  h.TurnWait = 9;
  h.TurnCount = 5;
  Send(W19B(9) + W19Id(77) + W19Id(321));
  EXPECT_EQ(h.InnerForce, 321);
  EXPECT_EQ(VexaSlots[2].Force(), 321);
  Send(W19B(19) + W19Id(77) + W19B(6));
  EXPECT_EQ(VexaSlots[2].Hero[3], 6);
  EXPECT_EQ(h.SightRadius, 6);
  EXPECT_TRUE(IsPhase(h.SightPhase, 6)) << h.SightPhase;
  // The value has its top bit set, so a signed read would turn it negative. In the slot it must
  // appear as EF in byte 4 and BE in byte 5.
  Send(W19B(20) + W19Id(77) + W19Le(0xBEEF, 2));
  EXPECT_EQ(VexaSlots[2].Hero[4] | VexaSlots[2].Hero[5] << 8, 0xBEEF);
  EXPECT_EQ(h.TurnCount, 1);
  EXPECT_EQ(h.TurnCountCopy, 1);
  EXPECT_EQ(h.TurnWait, 0);
  EXPECT_TRUE(IsPhase(h.TurnPhase, 1)) << h.TurnPhase;
  EXPECT_EQ(h.TurnPhaseCopy, h.TurnPhase);
  // No fighter with the id: the record is skipped, the slots keep theirs.
  Slot(4, 88, 4, 1, 100, 10, 10);
  // Byte 8 is the lowest byte of the force value, right after the two life values. Slot 88 has a
  // participant but no fighter, so its 42 must survive the message.
  VexaSlots[4].Vitals[8] = 42;
  // Two eight-byte records in one message. The first must be stepped over by its full length, or
  // the id 77 of the second would be read from the wrong place.
  Send(W19B(9) + W19Id(88) + W19Id(55) + W19Id(77) + W19Id(56));
  EXPECT_EQ(VexaSlots[4].Force(), 42);
  EXPECT_EQ(h.InnerForce, 56) << "the next record is handled";
}

TEST_F(War19CasesTest, AnItemCheckWarnsOnlyUnderTheFlagAndOnAnotherItem) {
  Slot(1, kOwnId, 1, 1, 100, 10, 10);
  // Puts item 32001 into the first cell. Cells are numbered from 1 in the message but from 0 in
  // CellItem, so cell 1 here is CellItem(0) below.
  Send(W19B(11) + W19Id(kOwnId) + W19Le(32001, 2) + W19B(1) + std::string(15, '\0'));
  const auto check = [&](int cell, uint16_t item) { Send(W19B(23) + W19Id(kOwnId) + W19B(cell) + W19Le(item, 2)); };
  check(1, 32002);
  EXPECT_TRUE(Notices().empty()) << "flag clear";
  role.RoleExtraFlag = 1;
  check(1, 32001);
  EXPECT_TRUE(Notices().empty()) << "same item";
  check(1, 32002);
  EXPECT_EQ(Notices(), std::vector<std::string>{"物品号码不对"});
  EXPECT_EQ(VexaSlots[1].CellItem(0), 32001) << "nothing is changed";
  // 0 and 7 lie just outside the cell numbers 1..6, and a bad number ends the message instead of
  // being ignored.
  EXPECT_THROW(check(0, 1), RangeError);
  EXPECT_THROW(check(7, 1), RangeError);
}

TEST_F(War19CasesTest, RangeRefillFillsSlotsInOrderOnlyOnItsMaps) {
  // One refill record is 4 + 1 + 4 + 18 = 27 bytes: id, hero, gold and a single item cell made of
  // item, count and 15 zero bytes.
  const auto rec = [](int32_t id, uint8_t hero, int32_t gold, uint16_t item) {
    return W19Id(id) + W19B(hero) + W19Id(gold) + W19Le(item, 2) + W19B(3) + std::string(15, '\0');
  };
  // The slots are occupied on purpose: the refill overwrites slots 1, 2 and 3 in record order and
  // does not look for free ones.
  Slot(1, 900, 1, 1, 100, 1, 1);
  Slot(2, 901, 1, 1, 100, 1, 1);
  Slot(3, 902, 1, 1, 100, 1, 1);
  const std::string msg = W19B(46) + rec(11, 5, 100, 32001) + rec(kOwnId, 6, 200, 32002) + rec(13, 7, 300, 32003);
  OnMap(17001);
  Send(msg);
  EXPECT_EQ(VexaSlots[1].CharacterId, 900) << "outside 17011..17090 nothing is refilled";
  OnMap(17050);
  Send(msg);
  EXPECT_EQ(VexaSlots[1].CharacterId, 11);
  EXPECT_EQ(VexaSlots[2].CharacterId, kOwnId);
  EXPECT_EQ(VexaSlots[3].CharacterId, 13);
  EXPECT_EQ(VexaSlots[3].HeroNumber(), 7);
  EXPECT_EQ(VexaSlots[2].Gold(), 200);
  EXPECT_EQ(VexaSlots[3].CellItem(0), 32003);
  EXPECT_EQ(VexaSlots[3].CellCount(0), 3);
  // The own id is in the second record, so both copies of the own slot number must become 2.
  EXPECT_EQ(WarKindWindow->OwnSlot[0], 2);
  EXPECT_EQ(WarKindWindow->OwnSlot[1], 2);
  // Without the mode's screen nothing is refilled.
  Tdov_Warkind_19_Form* saved = WarKindWindow;
  // The map is still 17050, so the absent screen is the one condition that differs from the
  // successful refill. The pointer is put back before the checks.
  WarKindWindow = nullptr;
  Send(W19B(46) + rec(21, 1, 1, 1));
  WarKindWindow = saved;
  EXPECT_EQ(VexaSlots[1].CharacterId, 11);
}

// ---- data files and battle entry ----

TEST_F(War19CasesTest, AMissingHeroFileLeavesBothTablesAsTheyWere) {
  std::filesystem::create_directories(dir.path() / "dat");
  const auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(dir.path() / "dat" / name, std::ios::binary) << bytes;
  };
  std::string heroes(kVexaHeroFileSize, '\0');
  heroes[1] = 3;
  std::string notes(kVexaNoteFileSize, '\0');
  // The note text is stored as a length byte followed by its characters. Replacing four bytes with
  // four keeps the file at its required size.
  notes.replace(0, 4, W19B(3) + "One");
  write("Vexa.dat", heroes);
  write("Vexa_Note.DAT", notes);
  ASSERT_TRUE(LoadVexaData());
  EXPECT_EQ(VexaHeroes.ClassByte(1), 3);
  EXPECT_EQ(VexaNotes.Text(1), "One");
  std::filesystem::remove(dir.path() / "dat" / "Vexa.dat");
  // The note file now differs from the loaded text. If the loader read it despite the absent hero
  // file, Text(1) would become "Two".
  notes.replace(0, 4, W19B(3) + "Two");
  write("Vexa_Note.DAT", notes);
  EXPECT_NO_THROW(LoadVexaData());
  EXPECT_EQ(VexaHeroes.ClassByte(1), 3);
  EXPECT_EQ(VexaNotes.Text(1), "One") << "the note file is not read without the hero file";
  // The tables are global, so they are emptied here to keep this test's data out of later ones.
  VexaHeroes.Bytes.clear();
  VexaNotes.Bytes.clear();
}

TEST_F(War19CasesTest, TheStartMessageEntersTheBattleAndPlacesTheOwnHero) {
  // The start makes its own fight.
  CurrentFight = nullptr;
  fight.reset();
  const struct {
    uint8_t start;
    int32_t map, battle;
  } cases[] = {{1, 17050, 1700100}, {2, 17129, 1712900}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.start));
    OnMap(c.map);
    // Set in both rounds so the difference shows: start byte 1 clears the choice, start byte 2
    // leaves it.
    role.HeroChosenFlag = 1;
    screen.FightersArrived = 0;
    const std::string rec = PlaceRecord(kOwnId, 2, 1, 300, 20, 21);
    // The slot holds no more than the id. It must exist beforehand so the record can find its
    // participant, and every other value checked below has to come from the message.
    Slot(1, kOwnId, 0, 0, 0, 0, 0);
    // Cutting at 76 leaves out the 18 bytes of item cells, since the start message's records end
    // before them.
    Send(W19B(4) + W19B(c.start) + rec.substr(0, 76));
    ASSERT_NE(CurrentFight, nullptr);
    EXPECT_EQ(CurrentFight->BattleKind, 19);
    EXPECT_EQ(CurrentFight->BattleNumber, c.battle);
    EXPECT_EQ(role.HeroChosenFlag, c.start == 1 ? 0 : 1);
    const Human& own = CurrentFight->People[0];
    EXPECT_EQ(own.CharId, kOwnId);
    EXPECT_EQ(own.Figure, HeroFigure(2));
    EXPECT_EQ(own.ShortName.Str(), HeroName(2).substr(0, 20));
    EXPECT_EQ(own.Row, 20);
    EXPECT_EQ(own.Life, 300);
    EXPECT_EQ(VexaSlots[1].Life(), 300);
    EXPECT_EQ(screen.FightersArrived, 1);
    ASSERT_NE(WarKindWindow, nullptr);
    EXPECT_EQ(WarKindWindow->OwnSlot[0], 1);
    EXPECT_EQ(WarKindWindow->ShopState, 0);
    // Ends the battle so that the next round, and the check after the loop, begin with no current
    // fight.
    screen.EndBattle();
  }
  // Another start byte enters no battle; the slots still take the record.
  OnMap(17050);
  Slot(1, kOwnId, 0, 0, 0, 0, 0);
  // Life 310 differs from the 300 used above, so the check below cannot pass on a value left over
  // from the loop.
  EXPECT_NO_THROW(Send(W19B(4) + W19B(7) + PlaceRecord(kOwnId, 2, 1, 310, 20, 21).substr(0, 76)));
  EXPECT_EQ(CurrentFight, nullptr);
  EXPECT_EQ(VexaSlots[1].Life(), 310);
}

TEST_F(War19CasesTest, ReEntryFollowsTheOwnMap) {
  CurrentFight = nullptr;
  fight.reset();
  Slot(2, kOwnId, 4, 1, 120, 0, 0);
  // The record has no id: row, column and one more byte, which sets the thinker flag. The handler
  // finds the own slot itself, here slot 2, and takes hero and life from there.
  const std::string rec = W19Le(33, 2) + W19Le(34, 2) + W19B(1);
  OnMap(17173);
  EXPECT_NO_THROW(Send(W19B(42) + rec));
  EXPECT_EQ(CurrentFight, nullptr) << "17173 enters no battle";
  OnMap(17001);
  Send(W19B(42) + rec);
  ASSERT_NE(CurrentFight, nullptr);
  EXPECT_EQ(CurrentFight->BattleNumber, 1700100);
  EXPECT_EQ(CurrentFight->ThinkerFlag, 1);
  EXPECT_EQ(VexaSlots[2].Row(), 33);
  EXPECT_EQ(VexaSlots[2].Column(), 34);
  const Human& own = CurrentFight->People[0];
  EXPECT_EQ(own.CharId, kOwnId);
  EXPECT_EQ(own.VexaSlot, 2);
  EXPECT_EQ(own.Row, 33);
  EXPECT_EQ(own.Column, 34);
  // The message carried no life, so 120 can only come from the participant slot.
  EXPECT_EQ(own.Life, 120);
  EXPECT_EQ(own.Figure, HeroFigure(4));
  screen.EndBattle();
}

// ---- fighters joining and leaving ----

TEST_F(War19CasesTest, AnotherHeroIsPlacedInTheFirstFreePeopleSlotWithItsSlotValues) {
  OnMap(17001);
  // People slots 0 and 1 are taken, which makes 2 the first free one. The link to participant slot
  // 5 is found by the id 777.
  Person(0, kOwnId, 1);
  Person(1, 555, 1);
  Slot(5, 777, 3, 2, 0, 0, 0);
  Send(W19B(37) + PlaceRecord(777, 3, 2, 250, 30, 31, 4));
  const Human& h = fight->People[2];
  EXPECT_EQ(h.CharId, 777);
  EXPECT_EQ(h.InUse, 1);
  EXPECT_EQ(h.VexaSlot, 5);
  EXPECT_EQ(h.Figure, HeroFigure(3));
  EXPECT_EQ(h.ShortName.Str(), HeroName(3).substr(0, 20));
  EXPECT_EQ(h.Camp, 2);
  EXPECT_EQ(h.Row, 30);
  EXPECT_EQ(h.Column, 31);
  EXPECT_EQ(h.Direction, 0);
  EXPECT_EQ(h.Life, 250);
  EXPECT_EQ(h.MaxLife, 250);
  EXPECT_EQ(h.Down, 0);
  EXPECT_EQ(h.TurnCount, 1);
  EXPECT_EQ(h.TurnWait, 0);
  EXPECT_TRUE(IsPhase(h.TurnPhase, 1)) << h.TurnPhase;
  EXPECT_EQ(h.SightRadius, 4);
  EXPECT_TRUE(IsPhase(h.SightPhase, 4)) << h.SightPhase;
  EXPECT_GE(fight->Occupancy(30, 31, 2), 1) << "a living hero marks its footprint";
  EXPECT_EQ(VexaSlots[5].Life(), 250);
  EXPECT_EQ(VexaSlots[5].CellItem(0), 0);
}

TEST_F(War19CasesTest, AHeroWithNoFreePeopleSlotIsNotPlacedButItsSlotIsStored) {
  // A nonzero id is enough to make a slot count as taken. Slot 0 is left out because it belongs to
  // the own hero: another player must not be placed there even when no other slot is left.
  for (int p = 1; p < TBX_Fight::SlotCount; ++p) fight->People[p].CharId = 1000 + p;
  Slot(3, 777, 1, 1, 10, 1, 1);
  EXPECT_NO_THROW(Send(W19B(37) + PlaceRecord(777, 2, 1, 80, 12, 13)));
  EXPECT_EQ(VexaSlots[3].Life(), 80);
  EXPECT_EQ(VexaSlots[3].Row(), 12);
  for (int p = 0; p < TBX_Fight::SlotCount; ++p) {
    EXPECT_NE(fight->People[p].CharId, 777) << p;
  }
}

TEST_F(War19CasesTest, PlacingTheOwnHeroEndsShopping) {
  OnMap(17001);
  Slot(1, kOwnId, 2, 1, 10, 1, 1);
  WarKindWindow->ShopState = 2;
  // The own hero arrives with sub-code 36 and goes to People slot 0, while the tests above send
  // other heroes with 37.
  Send(W19B(36) + PlaceRecord(kOwnId, 2, 1, 300, 20, 21));
  EXPECT_EQ(fight->People[0].CharId, kOwnId);
  EXPECT_EQ(WarKindWindow->ShopState, 0);
  EXPECT_EQ(WarKindWindow->OwnSlot[0], 1);
  EXPECT_EQ(WarKindWindow->OwnSlot[1], 1);
}

TEST_F(War19CasesTest, AUnitJoinsWithItsOwnerSlot) {
  OnMap(17001);
  Person(0, kOwnId, 1);
  Person(4, 777, 1);
  fight->PeopleHighWater = 10;
  // The unit id names its slot: 100500123 less 100000000 is 500123, which is slot 5 and kind 123.
  // Row and column take one byte each here, unlike the two bytes of a hero's record. The last
  // block is life 640, an unused zero, full life 700 and eight more bytes.
  Send(W19B(35) + W19Id(100500123) + W19B(1) + W19B(12) + W19B(13) + W19B(5) + W19B(0) + W19B(3) + W19Id(777) +
       W19Id(640) + W19Id(0) + W19Id(700) + std::string(8, '\0'));
  const Human& u = fight->Npcs[5];
  EXPECT_EQ(u.InUse, 1);
  EXPECT_EQ(u.CharId, 100500123);
  EXPECT_EQ(u.Number, 123);
  EXPECT_EQ(u.Camp, 1);
  EXPECT_EQ(u.Row, 12);
  EXPECT_EQ(u.Column, 13);
  EXPECT_EQ(u.Direction, 5);
  EXPECT_EQ(u.SightRadius, 3);
  EXPECT_TRUE(IsPhase(u.SightPhase, 3)) << u.SightPhase;
  EXPECT_EQ(u.TurnCount, 1);
  EXPECT_EQ(u.OwnerId, 777);
  // The owner is sent as a character id and turned into the People slot where that character
  // stands, so 777 becomes 4.
  EXPECT_EQ(u.MasterSlot, 4);
  EXPECT_EQ(u.Life, 640);
  EXPECT_EQ(u.MaxLife, 700);
  EXPECT_EQ(u.Down, 0);
}

TEST_F(War19CasesTest, LeavesClearTheFighterTheMinimapMarkAndTheStructure) {
  OnMap(17001);
  Human& p = Person(3, 777, 2, 20, 20);
  // The footprint is marked by hand so that the test can see the leave remove it.
  fight->Occupancy(20, 20, 2) = 1;
  WarKindWindow->MinimapMarks[4] = {777, 20, 20, 17001, 5, 6};
  Send(W19B(30) + W19Id(777));
  EXPECT_EQ(p.InUse, 0);
  EXPECT_EQ(p.CharId, 0);
  EXPECT_EQ(p.Life, 0);
  EXPECT_EQ(p.Down, 1);
  EXPECT_TRUE(p.ShortName.Empty());
  EXPECT_EQ(p.Row, 0);
  EXPECT_EQ(fight->Occupancy(20, 20, 2), 0);
  EXPECT_EQ(WarKindWindow->MinimapMarks[4].CharacterId, 0);
  EXPECT_EQ(fight->OwnAbsent, 0) << "not the own hero";

  // A key structure of the map leaves: destroyed and shown ruined.
  Human& u = Unit(6, 60329);
  u.StatusFlags[9] = 1;
  // Structure 2 points at Npcs slot 6. Once the unit is gone the entry must be -1, or it would go
  // on naming a slot that another unit can take.
  screen.StructureSlots[2] = 6;
  Send(W19B(30) + W19Id(u.CharId));
  EXPECT_EQ(u.InUse, 0);
  EXPECT_EQ(u.CharId, 0);
  EXPECT_EQ(u.StatusFlags[9], 0);
  EXPECT_EQ(screen.StructureSlots[2], -1);
  EXPECT_EQ(WarKindWindow->StructureStates[2], 2);
  // An id that matches nothing changes nothing.
  EXPECT_NO_THROW(Send(W19B(30) + W19Id(4242)));
}

TEST_F(War19CasesTest, ThinkerFlagResetsTheUnitsAndTheOwnFighterMayAct) {
  Human& u = Unit(2, 60300);
  u.ActionStage = 3;
  u.SkillActive = 1;
  Send(W19B(29) + W19B(1));
  EXPECT_EQ(fight->ThinkerFlag, 1);
  EXPECT_EQ(u.ActionStage, 0);
  EXPECT_EQ(u.SkillActive, 0);
  // The byte is not copied into the flag: 1 sets it, while 2 clears it.
  Send(W19B(29) + W19B(2));
  EXPECT_EQ(fight->ThinkerFlag, 0);

  Human& own = Person(0, kOwnId, 1);
  own.TurnCount = 7;
  // This message is a bare sub-code with no id, so it acts on the own fighter in People slot 0.
  Send(W19B(40));
  EXPECT_EQ(own.TurnCount, 1);
  EXPECT_TRUE(IsPhase(own.TurnPhase, 1)) << own.TurnPhase;
}

TEST_F(War19CasesTest, UnitLifeListShowsEachStructureOfTheMapAndClearsAreaEffects) {
  OnMap(17002);
  Unit(7, 60329, 900);
  // An effect left from before, which the list must wipe even though the message says nothing
  // about effects.
  screen.AreaEffects[2] = {60269, 3, 4, 5};
  Send(W19B(38) + W19Id(fight->Npcs[7].CharId) + W19Id(900) + W19Id(0) + W19Id(900) + std::string(8, '\0'));
  EXPECT_EQ(fight->Npcs[7].Life, 900);
  EXPECT_EQ(WarKindWindow->StructureStates[2], 0) << "structure 2 at full life";
  EXPECT_EQ(WarKindWindow->StructureStates[3], 2) << "structure 3 got no record: (0, 0, 3)";
  EXPECT_EQ(screen.AreaEffects[2].Kind, 0);
  // The slot is taken from the id with no use test.
  Send(W19B(38) + W19Id(100900000) + W19Id(55) + W19Id(0) + W19Id(66) + std::string(8, '\0'));
  EXPECT_EQ(fight->Npcs[9].Life, 55);
  EXPECT_EQ(fight->Npcs[9].MaxLife, 66);
}

// ---- fighter updates ----

TEST_F(War19CasesTest, LifeRecordsMarkTheChangeAndSkipFallenUnits) {
  Human& u = Unit(3, 60300, 500);
  Send(W19B(8) + W19Id(u.CharId) + W19Id(420));
  EXPECT_EQ(u.Life, 420);
  EXPECT_EQ(u.Hurt, 1);
  EXPECT_EQ(u.Healed, 0);
  EXPECT_EQ(u.LastDamage, 80);
  EXPECT_EQ(u.LifeChanged, 1);
  // Cleared by hand so the next check proves that a gain in life, 420 to 450, does not mark the
  // unit as hurt.
  u.Hurt = 0;
  Send(W19B(8) + W19Id(u.CharId) + W19Id(450));
  EXPECT_EQ(u.Healed, 1);
  EXPECT_EQ(u.Hurt, 0);
  Human& gone = Unit(4, 60300, 0);
  // The first record is for a unit with life 0. It is skipped as a whole, and the second one still
  // takes effect.
  Send(W19B(8) + W19Id(gone.CharId) + W19Id(300) + W19Id(u.CharId) + W19Id(10));
  EXPECT_EQ(gone.Life, 0) << "a fallen unit ignores life records";
  EXPECT_EQ(u.Life, 10) << "the next record is handled";

  // A hero: the fighter and its own slot take the life; a fallen one keeps
  // it, but the role is flagged changed either way.
  Slot(2, 777, 1, 1, 100, 10, 10);
  Human& h = Person(1, 777, 1);
  h.VexaSlot = 2;
  Send(W19B(8) + W19Id(777) + W19Id(60));
  EXPECT_EQ(h.Life, 60);
  EXPECT_EQ(VexaSlots[2].Life(), 60);
  EXPECT_EQ(h.Hurt, 1);
  h.Life = 0;
  fight->RoleChanged = 0;
  Send(W19B(8) + W19Id(777) + W19Id(90));
  EXPECT_EQ(h.Life, 0);
  EXPECT_EQ(fight->RoleChanged, 1);
}

TEST_F(War19CasesTest, AUnitMoveWalksItToTheNewCell) {
  Human& u = Unit(3, 60300);
  u.PosX = 400;
  fight->Occupancy(10, 10, 2) = 1;
  // The record gives the old cell (10, 10) and then the new one (12, 11). The old footprint must
  // go before the unit counts at the new cell, or it would block both.
  Send(W19B(22) + W19Id(u.CharId) + W19Le(10, 2) + W19Le(10, 2) + W19Le(12, 2) + W19Le(11, 2));
  EXPECT_EQ(u.Row, 12);
  EXPECT_EQ(u.Column, 11);
  EXPECT_EQ(u.ActionStage, 1);
  EXPECT_EQ(u.PosX, 400) << "the screen position stays; the drawing walks it";
  EXPECT_EQ(fight->Occupancy(10, 10, 2), 0);
  EXPECT_GE(fight->Occupancy(12, 11, 2), 1);
  EXPECT_EQ(fight->NpcMoved, 1);
}

TEST_F(War19CasesTest, SkillUsesByUnitsAndTheirSideEffects) {
  Human& u = Unit(3, 60300);
  Send(W19B(24) + W19Id(u.CharId) + W19Le(4096, 2) + W19Le(7, 2) + W19Le(8, 2) + W19Le(9, 2) + W19Le(10, 2));
  EXPECT_EQ(u.ActionStage, 3);
  EXPECT_EQ(u.SkillActive, 1);
  // The animation number is the skill times 100 plus 1: 4096 gives 409601.
  EXPECT_EQ(u.SkillAnimation, 409601);
  EXPECT_EQ(u.ActionKind, 4);
  EXPECT_EQ(u.AimRow, 7);
  EXPECT_EQ(u.AimColumn, 8);
  EXPECT_EQ(u.AreaRow, 9);
  EXPECT_EQ(u.AreaColumn, 10);

  Person(0, kOwnId, 1);
  Person(1, 777, 2);
  const auto use = [&](int32_t id, int skill) {
    Send(W19B(24) + W19Id(id) + W19Le(static_cast<uint32_t>(skill), 2) + std::string(8, '\x01'));
  };
  // A fixed clock lets the start time of the burst be compared exactly.
  FrameNow = 400000;
  use(777, 4090);
  use(777, 4090);
  // Shots are counted for any user of the skill, here another player, and not just for the own
  // hero.
  EXPECT_EQ(screen.AmmoShots, 2);
  use(777, 4098);
  EXPECT_EQ(screen.BurstState.On, 1);
  EXPECT_EQ(screen.BurstState.Since, 400000u);
  EXPECT_EQ(screen.BurstState.Count, 1);
  // The skills that end shopping do so only for the own hero.
  WarKindWindow->ShopState = 2;
  use(777, 4089);
  EXPECT_EQ(WarKindWindow->ShopState, 2);
  for (int skill : {4089, 4091, 4157, 4253}) {
    // Set again in each round, because the skill before has just brought it back to 0.
    WarKindWindow->ShopState = 2;
    use(kOwnId, skill);
    EXPECT_EQ(WarKindWindow->ShopState, 0) << skill;
  }
}

TEST_F(War19CasesTest, SpecialActionsAndMissText) {
  Human& u = Unit(3, 60300);
  Human& p = Person(1, 777, 2);
  // The same message drives units and players differently: a unit gets stage 2 and action kind 5,
  // a player stage 3 and kind 8. The animation is the same for both, and the aimed cell is also
  // used as the area cell.
  Send(W19B(33) + W19Id(u.CharId) + W19Le(14, 2) + W19Le(15, 2) + W19B(6));
  EXPECT_EQ(u.ActionStage, 2);
  EXPECT_EQ(u.SkillActive, 1);
  EXPECT_EQ(u.SkillAnimation, 801201);
  EXPECT_EQ(u.ActionKind, 5);
  EXPECT_EQ(u.AimRow, 14);
  EXPECT_EQ(u.AimColumn, 15);
  EXPECT_EQ(u.AreaColumn, 15);
  EXPECT_EQ(u.Direction, 6);
  Send(W19B(33) + W19Id(777) + W19Le(16, 2) + W19Le(17, 2) + W19B(3));
  EXPECT_EQ(p.ActionStage, 3);
  EXPECT_EQ(p.ActionKind, 8);
  EXPECT_EQ(p.SkillAnimation, 801201);
  EXPECT_EQ(p.AimColumn, 17);
  EXPECT_EQ(p.Direction, 3);
  // A record shorter than nine bytes is ignored.
  p.Direction = 0;
  // This record is 4 + 2 + 2 = 8 bytes, lacking the direction byte, so the direction set to 0
  // above must stay.
  EXPECT_NO_THROW(Send(W19B(33) + W19Id(777) + W19Le(1, 2) + W19Le(1, 2)));
  EXPECT_EQ(p.Direction, 0);

  u.PosX = 50;
  u.PosY = 70;
  Send(W19B(45) + W19Id(u.CharId));
  EXPECT_EQ(u.HitText.Str(), "Miss");
  // The text is placed relative to the fighter, 110 to the right and 12 up: 50 becomes 160 and 70
  // becomes 58.
  EXPECT_EQ(u.HitTextX, 160);
  EXPECT_EQ(u.HitTextY, 58);
}

TEST_F(War19CasesTest, StructureLifeChoosesItsPicture) {
  OnMap(17001);
  Human& u = Unit(6, 60329, 900);
  screen.StructureSlots[2] = 6;
  const struct {
    int32_t life;
    uint8_t state;
  } cases[] = {{800, 0}, {500, 1}, {250, 2}};
  for (const auto& c : cases) {
    Send(W19B(8) + W19Id(u.CharId) + W19Id(c.life));
    EXPECT_EQ(WarKindWindow->StructureStates[2], c.state) << c.life;
    // While any life is left the structure keeps its unit slot, even when it is already drawn as
    // ruined. Only life 0 releases it, as checked after the loop.
    EXPECT_EQ(screen.StructureSlots[2], 6) << c.life;
  }
  Send(W19B(8) + W19Id(u.CharId) + W19Id(0));
  EXPECT_EQ(WarKindWindow->StructureStates[2], 2);
  EXPECT_EQ(screen.StructureSlots[2], -1);
  EXPECT_TRUE(Notices().empty()) << "only the mansion raises the alarm";
}

TEST_F(War19CasesTest, AUnitPlacedOnACellComesBackInUse) {
  Human& u = Unit(3, 60300);
  u.InUse = 0;
  fight->Occupancy(10, 10, 2) = 1;
  // This message gives just the new cell, so the footprint to remove has to come from the unit's
  // own stored position (10, 10).
  Send(W19B(34) + W19Id(u.CharId) + W19Le(40, 2) + W19Le(41, 2));
  EXPECT_EQ(u.InUse, 1);
  EXPECT_EQ(u.Row, 40);
  EXPECT_EQ(u.Column, 41);
  EXPECT_EQ(fight->Occupancy(10, 10, 2), 0);
  EXPECT_GE(fight->Occupancy(40, 41, 2), 1);
}

TEST_F(War19CasesTest, TheOwnSkillListSetsTheOwnFightersStatusFlags) {
  Slot(1, kOwnId, 1, 1, 100, 10, 10);
  Slot(2, 777, 1, 1, 100, 10, 10);
  // Marks participant slot 1 as the own one. The handler compares against this to decide whether a
  // list also reaches the fighter's flags.
  WarKindWindow->OwnSlot = {1, 1};
  Person(0, kOwnId, 1);
  // Entry 1: a buff (32,200 + icon 5) with status 12; the rest empty.
  const std::string list = W19B(2) + W19Le(32205, 2) + W19B(12) + std::string(2, '\0') + std::string(66, '\0');
  Send(W19B(6) + W19Id(777) + list);
  EXPECT_EQ(VexaSlots[2].StatusType(0), 2);
  EXPECT_EQ(fight->People[0].StatusFlags[12], 0) << "another slot's list";
  Send(W19B(6) + W19Id(kOwnId) + list);
  EXPECT_EQ(VexaSlots[1].StatusId(0), 32205);
  EXPECT_EQ(fight->People[0].StatusFlags[12], 1);
}

TEST_F(War19CasesTest, OwnSlotKeepsItsActionStepOnASkillUseAndMissReachesEveryMatch) {
  Human& own = Person(0, kOwnId, 1);
  Human& other = Person(1, 777, 2);
  // Two People slots share the id 777, so a handler that stopped at the first match would leave
  // this one without its text.
  Human& twin = Person(2, 777, 2);
  own.ActionStep = other.ActionStep = 5;
  for (int32_t id : {kOwnId, 777}) {
    Send(W19B(24) + W19Id(id) + W19Le(4096, 2) + W19Le(7, 2) + W19Le(8, 2) + W19Le(9, 2) + W19Le(10, 2));
  }
  // The own fighter still takes the stage and the aim, but its running step is not restarted; the
  // other player's goes back to 0.
  EXPECT_EQ(own.ActionStep, 5);
  EXPECT_EQ(own.ActionStage, 3);
  EXPECT_EQ(own.AimColumn, 8);
  EXPECT_EQ(own.AreaRow, 9);
  EXPECT_EQ(other.ActionStep, 0);
  other.PosY = 40;
  twin.PosY = 80;
  Send(W19B(45) + W19Id(777));
  EXPECT_EQ(other.HitText.Str(), "Miss");
  EXPECT_EQ(other.HitTextY, 28);
  EXPECT_EQ(twin.HitText.Str(), "Miss");
  EXPECT_EQ(twin.HitTextY, 68);
}

TEST_F(War19CasesTest, TheOwnHeroLeavingARangeMapDropsItsStatus) {
  // 17050 lies within the range maps 17011..17090, where the own hero's leave also clears its
  // status flags and the status icons on the screen.
  OnMap(17050);
  Slot(1, kOwnId, 1, 1, 100, 10, 10);
  Human& own = Person(0, kOwnId, 1);
  own.VexaSlot = 1;
  own.StatusFlags[20] = 1;
  WarKindWindow->StatusIcons[3] = 7;
  Send(W19B(30) + W19Id(kOwnId));
  EXPECT_EQ(fight->OwnAbsent, 1);
  EXPECT_EQ(own.StatusFlags[20], 0);
  EXPECT_EQ(WarKindWindow->StatusIcons[3], 0);
}

// ---- ground items, area effects, minimap ----

TEST_F(War19CasesTest, PickUpOutsideTheGridEndsTheMessage) {
  Person(1, 777, 2);
  // Each coordinate is tested alone, with the other at 0, so that a bound missing on one axis
  // cannot hide behind the other.
  EXPECT_THROW(Send(W19B(28) + W19Id(777) + W19Le(1, 2) + W19Le(251, 2) + W19Le(0, 2)), RangeError);
  EXPECT_THROW(Send(W19B(28) + W19Id(777) + W19Le(1, 2) + W19Le(0, 2) + W19Le(251, 2)), RangeError);
}

TEST_F(War19CasesTest, AllAreaEffectsReplaceTheOldOnes) {
  // 99 lies outside the drawn range 0..29, so an entry that still reads 99 was not drawn. Skill
  // 4086 draws the first entry and skill 4106 the second.
  screen.EffectRandoms = {99, 99};
  Send(W19B(31) + W19Le(1, 2) + W19Le(2, 2) + W19Le(4086, 2) + W19B(3));
  EXPECT_EQ(screen.AreaEffects[1].Kind, 60267);
  EXPECT_GE(screen.EffectRandoms[0], 0);
  EXPECT_LE(screen.EffectRandoms[0], 29);
  EXPECT_EQ(screen.EffectRandoms[1], 99);
  Send(W19B(31) + W19Le(1, 2) + W19Le(2, 2) + W19Le(4106, 2) + W19B(3));
  EXPECT_LE(screen.EffectRandoms[1], 29);
  // Two seven-byte records: row, column, skill and value. Skill 4116 fills entry 4 and 4158 fills
  // entry 5, and the entries that earlier messages filled are emptied first.
  Send(W19B(39) + W19Le(5, 2) + W19Le(6, 2) + W19Le(4116, 2) + W19B(7) + W19Le(8, 2) + W19Le(9, 2) +
       W19Le(4158, 2) + W19B(1));
  EXPECT_EQ(screen.AreaEffects[1].Kind, 0);
  EXPECT_EQ(screen.AreaEffects[3].Kind, 0);
  EXPECT_EQ(screen.AreaEffects[4].Kind, 60271);
  EXPECT_EQ(screen.AreaEffects[4].Row, 5);
  EXPECT_EQ(screen.AreaEffects[4].Column, 6);
  EXPECT_EQ(screen.AreaEffects[4].Value, 7);
  EXPECT_EQ(screen.AreaEffects[5].Kind, 60269);
  // Removing by another skill id changes nothing.
  Send(W19B(32) + W19Id(0) + W19Le(4000, 2));
  EXPECT_EQ(screen.AreaEffects[4].Kind, 60271);
}

TEST_F(War19CasesTest, MinimapMarksUpdateTheirEntryAndStopAtSeven) {
  // The seven entries get the ids 11 to 17, so id 13 below must update entry 3 and id 99 finds no
  // room.
  for (int i = 1; i <= 7; ++i) WarKindWindow->MinimapMarks[static_cast<size_t>(i)].CharacterId = 10 + i;
  Send(W19B(44) + W19Id(13) + W19Le(30, 2) + W19Le(50, 2) + W19B(1));
  const auto& m = WarKindWindow->MinimapMarks[3];
  EXPECT_EQ(m.Row, 30);
  EXPECT_EQ(m.Column, 50);
  // The map arrives as a single byte added to 17000: 1 means 17001, and 3 means 17003 further
  // down.
  EXPECT_EQ(m.Map, 17001);
  Send(W19B(44) + W19Id(99) + W19Le(30, 2) + W19Le(50, 2) + W19B(1));
  for (const auto& e : WarKindWindow->MinimapMarks) EXPECT_NE(e.CharacterId, 99);
  // A freed entry is taken by the next new player.
  WarKindWindow->MinimapMarks[5] = {};
  Send(W19B(44) + W19Id(99) + W19Le(31, 2) + W19Le(51, 2) + W19B(3));
  EXPECT_EQ(WarKindWindow->MinimapMarks[5].CharacterId, 99);
  EXPECT_EQ(WarKindWindow->MinimapMarks[5].Map, 17003);
  // Without the mode's screen the message is not handled.
  Tdov_Warkind_19_Form* saved = WarKindWindow;
  WarKindWindow = nullptr;
  EXPECT_NO_THROW(Send(W19B(44) + W19Id(98) + W19Le(1, 2) + W19Le(1, 2) + W19B(1)));
  WarKindWindow = saved;
}

}  // namespace
