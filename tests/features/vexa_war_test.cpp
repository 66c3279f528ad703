// The hero battle's data files, its participant table as the server's
// records fill it, and its local battle entry.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <tuple>

#include "features/events/vexa_war.h"
#include "platform/errors.h"
#include "stage/message_reader.h"
#include "windows/chat_fixture.h"

namespace {

std::string VxLe(uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  return s;
}
std::string VxB(int v) { return std::string(1, static_cast<char>(v)); }

class VexaWarTest : public ChatWorld {
 protected:
  VexaWarTest() {
    ClearVexaSlots();
    VexaHeroes.Bytes.clear();
    VexaNotes.Bytes.clear();
    std::filesystem::create_directories(dir.path() / "dat");
  }
  ~VexaWarTest() override {
    ClearVexaSlots();
    VexaHeroes.Bytes.clear();
    VexaNotes.Bytes.clear();
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir.path() / "dat" / name, std::ios::binary) << bytes;
  }
  // Hero 51's skill 4 at level 5 and its description.
  void WriteFiles(size_t heroSize = kVexaHeroFileSize, size_t noteSize = kVexaNoteFileSize) {
    std::string heroes(kVexaHeroFileSize, '\0');
    const size_t rec = 50 * kVexaHeroRecordSize;
    heroes[rec + 1] = 2;
    const size_t e = rec + 2 + 3 * 360 + 4 * 72;
    heroes.replace(e, 4, VxLe(4132, 4));
    heroes.replace(e + 4, 5, VxB(4) + "Gale");
    heroes[e + 23] = 1;
    heroes.replace(e + 24, 2, VxLe(300, 2));
    heroes[e + 27] = 3;
    heroes.replace(e + 28, 2, VxLe(12, 2));
    heroes[e + 30] = 9;
    heroes.replace(rec + 1442, 17, VxB(40) + std::string(16, 'T'));  // a length above 16 reads 16
    heroes[rec + 1459] = 7;
    std::string notes(kVexaNoteFileSize, '\0');
    notes.replace(1019 * kVexaNoteRecordSize, 6, VxB(5) + "Winds");
    Write("Vexa.dat", heroes.substr(0, heroSize));
    Write("Vexa_Note.DAT", notes.substr(0, noteSize));
  }
  void Send(const std::string& payload) { HandleVexaMessage(payload); }
};

TEST_F(VexaWarTest, TheDataFilesAreReadWholeAndLookedUpInRange) {
  EXPECT_FALSE(LoadVexaData()) << "no hero file";
  WriteFiles();
  ASSERT_TRUE(LoadVexaData());
  EXPECT_EQ(VexaSkillNote::Index(51, 4, 5), 1020);
  EXPECT_EQ(VexaSkillNote::Index(1, 1, 1), 1);
  for (const auto& [h, s, l] :
       std::initializer_list<std::tuple<int, int, int>>{{0, 1, 1}, {52, 1, 1}, {1, 0, 1}, {1, 5, 1}, {1, 1, 0}, {1, 1, 6}})
    EXPECT_EQ(VexaSkillNote::Index(h, s, l), 0) << h << " " << s << " " << l;
  EXPECT_EQ(VexaNotes.Text(1020), "Winds");
  EXPECT_EQ(VexaNotes.Text(1021), "");
  const auto skill = VexaHeroes.Skill(51, 4, 5);
  ASSERT_TRUE(skill.has_value());
  EXPECT_EQ(skill->SkillId, 4132);
  EXPECT_EQ(skill->Name, "Gale");
  EXPECT_EQ(skill->Kind, 1);
  EXPECT_EQ(skill->ForceCost, 300);
  EXPECT_EQ(skill->Range, 3);
  EXPECT_EQ(skill->CooldownSeconds, 12);
  EXPECT_EQ(skill->HeroLevel, 9);
  EXPECT_FALSE(VexaHeroes.Skill(52, 1, 1).has_value());
  EXPECT_FALSE(VexaHeroes.Skill(51, 4, 6).has_value());
  EXPECT_EQ(VexaHeroes.ClassByte(51), 2);
  EXPECT_EQ(VexaHeroes.AttackCode(51), 7);
  EXPECT_EQ(VexaHeroes.Title(51), std::string(16, 'T'));

  // A short note file is a read error: the heroes are new, the notes stay
  // as they were.
  WriteFiles(kVexaHeroFileSize, kVexaNoteFileSize - 1);
  EXPECT_THROW(LoadVexaData(), ReadError);
  EXPECT_EQ(VexaNotes.Text(1020), "Winds");
  // A short hero file is one too, and changes nothing.
  WriteFiles(kVexaHeroFileSize - 1);
  EXPECT_THROW(LoadVexaData(), ReadError);
  EXPECT_TRUE(VexaHeroes.Loaded());
}

TEST_F(VexaWarTest, TheBattleEntryAndTheMapsThatReEnter) {
  const std::string want("\x00\x00\x00\x00\x00\x00\x00\x01\x01\x13\x00\x01\x04\xF1\x19\x00\x00\x00\x00\x00\x00\x00\x00\x00",
                         24);
  EXPECT_EQ(VexaBattleStart(1700100), want);
  const struct {
    int32_t map, battle;
  } cases[] = {{17001, 1700100}, {17003, 1700300}, {17172, 1717200}, {17173, 0}, {17333, 1733300},
               {17334, 0},       {17128, 1712800}, {17341, 1734100}, {1000, 0}};
  for (const auto& c : cases) EXPECT_EQ(VexaBattleNumberForMap(c.map), c.battle) << c.map;
  EXPECT_EQ(HeroFigure(1), 10684);
  EXPECT_EQ(HeroFigure(51), 10749);
  EXPECT_EQ(HeroFigure(52), 0);
  EXPECT_EQ(HeroPickNpcKind(12), 20262);
  EXPECT_EQ(HeroPickNpcKind(16), 60797);
  EXPECT_EQ(HeroPickNpcKind(40), 60821);
  EXPECT_EQ(HeroPickNpcKind(41), 60797);
  EXPECT_EQ(HeroPickNpcKind(51), 60821);
  EXPECT_EQ(HeroPickNpcKind(0), 0);
}

TEST_F(VexaWarTest, SlotsFillFromTheCampsOrTheFirstFreeOnes) {
  Send(VxB(3) + VxB(3) + VxB(2) + VxLe(101, 4) + VxB(5) + VxLe(102, 4) + VxB(6) + VxB(1) + VxLe(201, 4) + VxB(7));
  EXPECT_EQ(VexaSlots[1].CharacterId, 101);
  EXPECT_EQ(VexaSlots[2].HeroNumber(), 6);
  EXPECT_EQ(VexaSlots[3].CharacterId, 0);
  EXPECT_EQ(VexaSlots[8].CharacterId, 201);
  EXPECT_EQ(VexaSlotOf(201), 8);
  // Mode 1: the first free slots, skipping the taken ones.
  Send(VxB(3) + VxB(1) + VxLe(301, 4) + VxB(1) + VxLe(302, 4) + VxB(2) + VxLe(303, 4) + VxB(3));
  EXPECT_EQ(VexaSlots[3].CharacterId, 301);
  EXPECT_EQ(VexaSlots[4].CharacterId, 302);
  EXPECT_EQ(VexaSlots[5].CharacterId, 303);
  // Mode 2 changes nothing; a first camp above 14 ends the message.
  Send(VxB(3) + VxB(2) + VxLe(401, 4) + VxB(1));
  EXPECT_EQ(VexaSlotOf(401), 0);
  EXPECT_THROW(Send(VxB(3) + VxB(3) + VxB(15)), RangeError);
  // 0 changes nothing, 47 frees every slot.
  Send(VxB(0));
  EXPECT_EQ(VexaSlots[8].CharacterId, 201);
  Send(VxB(47));
  for (int s = 1; s <= 14; ++s) EXPECT_EQ(VexaSlots[static_cast<size_t>(s)].CharacterId, 0) << s;
}

TEST_F(VexaWarTest, HeroRecordsGoToTheSlotOfTheirId) {
  Send(VxB(3) + VxB(1) + VxLe(kOwnId, 4) + VxB(4) + VxLe(77, 4) + VxB(9));
  // Values: a bonus of FE FF is -2, gold, experience; an unknown id is skipped whole.
  Send(VxB(12) + VxLe(kOwnId, 4) + std::string("\xFE\xFF\x00\x00", 4) + VxLe(999, 4) + VxLe(5, 4));
  EXPECT_EQ(static_cast<int16_t>(VexaSlots[1].Hero[20] | VexaSlots[1].Hero[21] << 8), -2);
  Send(VxB(10) + VxLe(kOwnId, 4) + VxLe(1234, 4));
  const std::string gold(VexaSlots[1].Hero.begin() + 38, VexaSlots[1].Hero.begin() + 42);
  EXPECT_EQ(gold, VxLe(1234, 4));
  // Vitals and item cells.
  Send(VxB(7) + VxLe(77, 4) + VxLe(50, 4) + VxLe(80, 4) + VxLe(30, 4) + VxLe(40, 4));
  EXPECT_EQ(VexaSlots[2].Life(), 50);
  EXPECT_EQ(VexaSlots[2].MaxForce(), 40);
  Send(VxB(11) + VxLe(77, 4) + VxLe(32229, 2) + VxB(200) + std::string(15, '\0'));
  EXPECT_EQ(VexaSlots[2].CellItem(0), 32229);
  EXPECT_EQ(VexaSlots[2].CellCount(0), 200);
  // Skill level 5 is the fifth entry; 6 ends the message.
  Send(VxB(21) + VxLe(kOwnId, 4) + VxB(5) + VxB(3) + VxB(2));
  EXPECT_EQ(VexaSlots[1].Hero[46], 3);
  EXPECT_EQ(VexaSlots[1].Hero[47], 2);
  EXPECT_THROW(Send(VxB(21) + VxLe(kOwnId, 4) + VxB(6) + VxB(1) + VxB(0)), RangeError);
  // The own level from 3 to 5 counts one rise; lowering it counts none.
  Send(VxB(41) + VxLe(kOwnId, 4) + VxB(3) + VxB(0));
  HeroLevelUps = 0;
  Send(VxB(41) + VxLe(kOwnId, 4) + VxB(5) + VxB(1));
  Send(VxB(41) + VxLe(kOwnId, 4) + VxB(4) + VxB(1));
  Send(VxB(41) + VxLe(77, 4) + VxB(9) + VxB(1));
  EXPECT_EQ(HeroLevelUps, 1);
  EXPECT_EQ(VexaSlots[1].Level(), 4);
  // A record cut short: the whole ones before it stay.
  EXPECT_THROW(Send(VxB(11) + VxLe(77, 4) + std::string(18, '\x01') + VxLe(kOwnId, 4) + "\x02"), RangeError);
  EXPECT_EQ(VexaSlots[2].CellCount(0), 1);
  EXPECT_EQ(VexaSlots[1].CellCount(0), 0);
}

}  // namespace
