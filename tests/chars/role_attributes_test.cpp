// The own role's attribute codes, value lists and role record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "battle/bx_fight.h"
#include "chars/gk_role.h"
#include "own_player_scope.h"
#include "platform/errors.h"

namespace {

// Builds the tail of a list record: a flag byte, then the number as four bytes, lowest first. The
// callers put the code, and an index where needed, in front.
std::string Flagged(uint8_t flag, uint32_t n) {
  std::string s(1, static_cast<char>(flag));
  for (int i = 0; i < 4; ++i) s += static_cast<char>(n >> (8 * i));
  return s;
}

TEST(RoleAttributes, SetAttributeStoresWhatTheFieldHoldsAndRefusesTheRest) {
  OwnPlayerScope own;  // the faction id (65) is kept in the own player record
  // The rows mark the range of each field: code 30 holds 0..255, 21 up to 65535, 69 is signed
  // 16-bit, and 43 and 60 are unsigned 32-bit. Values are 64-bit so that -1 and 4294967296 arrive
  // unwrapped and can be refused.
  const struct {
    uint16_t code;
    int64_t value;
    bool accepted;
  } cases[] = {
      {43, 4000000000LL, true},  {47, 4000000000LL, false}, {69, -1500, true},    {30, 256, false},
      {30, 255, true},           {30, -1, false},           {21, 65535, true},    {21, 65536, false},
      {60, 4294967295LL, true},  {60, 4294967296LL, false}, {69, 32768, false},   {24, -2147483648LL, true},
      {65, 70000, false},        {65, 15, true},
  };
  for (const auto& c : cases) {
    // A new role per row keeps the read-back from being satisfied by an earlier row's value.
    Tgk_Role role;
    if (c.accepted) {
      EXPECT_NO_THROW(role.SetAttribute(c.code, c.value)) << c.code << " " << c.value;
      // Money is tested as a signed value: only values below 2^31 compare.
      if (c.code != 60) {
        // Operator 2 tests for equality, so this reads the stored value back through the same
        // code.
        EXPECT_TRUE(role.CheckAttribute(c.code, 2, c.value)) << c.code << " " << c.value;
      }
    } else {
      EXPECT_THROW(role.SetAttribute(c.code, c.value), RangeError) << c.code << " " << c.value;
    }
  }
  Tgk_Role role;
  role.SetAttribute(69, -1500);
  EXPECT_EQ(role.Morality, -1500);
  role.SetAttribute(43, 4000000000LL);
  EXPECT_EQ(role.Experience, 4000000000u);
  role.Strength = 7;
  EXPECT_THROW(role.SetAttribute(30, 256), RangeError);
  EXPECT_EQ(role.Strength, 7);  // a refused value stores nothing
}

TEST(RoleAttributes, EverySetterMarksTheBattleEvenWithoutAChange) {
  TBX_Fight fight;
  // The global points at a local object and must be reset before the test ends, as no fixture does
  // it here.
  CurrentFight = &fight;
  Tgk_Role role;
  role.SetAttribute(29, 1);  // no field
  EXPECT_EQ(fight.RoleChanged, 1);
  fight.RoleChanged = 0;
  // Index 28 is refused, yet the battle is marked, so the mark is set before the value is checked.
  // The mark is put back to 0 between the calls so that each setter has to set it itself.
  EXPECT_THROW(role.SetStatusValue(62, 28, 1), RangeError);
  EXPECT_EQ(fight.RoleChanged, 1);
  fight.RoleChanged = 0;
  role.SetSkillValue(7, 0, 1, 1);
  EXPECT_EQ(fight.RoleChanged, 1);
  CurrentFight = nullptr;
}

TEST(RoleAttributes, CheckAttributeAliasesAndCodesWithoutField) {
  Tgk_Role role;
  // Codes 120 and 110 both read the level of basic skill 5, and 121 its experience. Two different
  // numbers keep the codes from being mixed up unnoticed.
  role.BasicSkills[5].Level = 40;
  role.BasicSkills[5].Exp = 900;
  EXPECT_TRUE(role.CheckAttribute(120, 0, 40));
  EXPECT_FALSE(role.CheckAttribute(120, 0, 41));
  EXPECT_TRUE(role.CheckAttribute(110, 2, 40));
  EXPECT_TRUE(role.CheckAttribute(121, 2, 900));
  // A code without a field fails even "at least -100", so it isn't treated as a field that holds
  // 0.
  EXPECT_FALSE(role.CheckAttribute(29, 0, -100));
  EXPECT_FALSE(role.CheckAttribute(29, 3, 1));
  EXPECT_FALSE(role.CheckAttribute(230, 2, 0));  // profession is not offered
  // As a signed 32-bit number this would be negative and the comparison below would fail.
  role.Experience = 3000000000u;
  EXPECT_TRUE(role.CheckAttribute(43, 0, 2999999999LL));  // unsigned comparison
  role.Strength = 9;
  // With Strength 9, operator 0 means at least, 1 below and 2 equal. Operators 3 and 4 give false
  // here.
  const struct {
    uint8_t op;
    int64_t v;
    bool result;
  } ops[] = {{0, 9, true}, {1, 9, false}, {1, 10, true}, {2, 9, true}, {3, 9, false}, {4, 9, false}};
  for (const auto& o : ops) EXPECT_EQ(role.CheckAttribute(30, o.op, o.v), o.result) << int{o.op} << " " << o.v;
  // Code 53 has a worked-out value: with these two attributes set and the rest at their defaults
  // it is 130.
  role.Strength = 20;
  role.Constitution = 10;
  EXPECT_TRUE(role.CheckAttribute(53, 2, 130));
}

TEST(RoleAttributes, MartialArtLevelOfAnAbsentArt) {
  Tgk_Role role;
  // The slot holds flag, level, value and id, so art 501 has level 12. It counts as absent while
  // MartialArtCount is 3, because slot 3 lies behind the used ones.
  role.MartialArts[3] = {0, 12, 0, 501};  // beyond the count
  role.MartialArtCount = 3;
  // Indexed by operator. An absent art passes 1 (below) and 3 and fails the others. If slot 3 were
  // read despite the count, 12 would pass "at least 5" and fail "below 5", the reverse of the
  // first two entries.
  const bool absent[] = {false, true, false, true, false};
  for (uint8_t op = 0; op < 5; ++op) EXPECT_EQ(role.CompareMartialArtLevel(501, op, 5), absent[op]) << int{op};
  role.MartialArtCount = 4;
  EXPECT_TRUE(role.CompareMartialArtLevel(501, 0, 12));
  EXPECT_FALSE(role.CompareMartialArtLevel(501, 1, 12));
}

TEST(RoleAttributes, RestoreAllFillsTheFourPoolsAndClearsTheStatesButSeventeen) {
  Tgk_Role role;
  role.EssenceMax = 300;
  role.SpiritMax = 200;
  role.QiMax = 900;
  role.InnerForceMax = 1200;
  // Starts at a value other than 0, so the refill must replace what is there.
  role.InnerForce = 5;
  // Setting all counters to 7 makes both the cleared ones and the untouched ones visible.
  for (int16_t& c : role.StatusCounters) c = 7;
  role.RestoreAll();
  EXPECT_EQ(role.Essence, 300);
  EXPECT_EQ(role.Spirit, 200);
  EXPECT_EQ(role.Qi, 900);
  EXPECT_EQ(role.InnerForce, 1200);
  for (int i = 0; i <= 27; ++i) EXPECT_EQ(role.StatusCounters[i], i == 17 ? 7 : 0) << i;
  // The counters above the character's states (the lamp machine's layout) stay.
  for (size_t i = 28; i < std::size(role.StatusCounters); ++i) EXPECT_EQ(role.StatusCounters[i], 7) << i;
}

TEST(RoleAttributes, ValueListsStopAtTheRefusedRecord) {
  Tgk_Role role;
  // Each record is a code byte followed by flag and number. The second is refused because 300
  // doesn't fit the one byte of code 30; the first stays applied and the third is never reached.
  std::string body = std::string(1, 31) + Flagged(0, 44) + std::string(1, 30) + Flagged(0, 300) +
                     std::string(1, 32) + Flagged(0, 5);
  EXPECT_THROW(role.ApplyAttributeList(body), RangeError);
  EXPECT_EQ(role.Courage, 44);
  EXPECT_EQ(role.Strength, 0);
  EXPECT_EQ(role.Insight, 0);
  // Flag 0 is signed, any other flag unsigned.
  role.ApplyAttributeList(std::string(1, 69) + Flagged(0, 0xFFFFFA24));  // -1500
  EXPECT_EQ(role.Morality, -1500);
  // The same four bytes read as unsigned are 4294965796, far above what code 69 can hold.
  EXPECT_THROW(role.ApplyAttributeList(std::string(1, 69) + Flagged(1, 0xFFFFFA24)), RangeError);
  // A cut record at the end is refused after the whole ones are applied.
  EXPECT_THROW(role.ApplyAttributeList(std::string(1, 33) + Flagged(0, 3) + "\x22"), RangeError);
  // The trailing 0x22 is code 34 without its flag and number. The record for code 33 before it has
  // already been stored.
  EXPECT_EQ(role.Fortune, 3);

  // Status records have an index after the kind: 62 selects a counter, 85 a prepared art. Braces
  // make a string of these two bytes; parentheses would mean a count and a character.
  role.ApplyStatusList(std::string{62, 9} + Flagged(0, 45) + std::string{85, 14} + Flagged(0, 1906));
  EXPECT_EQ(role.StatusCounters[9], 45);
  EXPECT_EQ(role.PreparedArts[14], 1906);
  // Index 14 is the last prepared slot, so 15 is refused. An unknown kind, as in the next call, is
  // skipped without an error even with index 99.
  EXPECT_THROW(role.ApplyStatusList(std::string{85, 15} + Flagged(0, 1)), RangeError);
  role.ApplyStatusList(std::string{63, 99} + Flagged(0, 1));  // other kinds: nothing

  // Skill records carry kind, index and field: 100 is a basic skill, 181 an art slot, 190 a common
  // skill; field 1 is the level and 4 the art id. The casts are needed because 181 and 190 don't
  // fit a signed char, and braces refuse narrowing.
  role.ApplySkillList(std::string{100, 14, 1} + Flagged(0, 60) + std::string{static_cast<char>(181), 49, 4} +
                      Flagged(0, 2202) + std::string{static_cast<char>(190), 10, 1} + Flagged(0, 0x1FF));
  EXPECT_EQ(role.BasicSkills[14].Level, 60);
  EXPECT_EQ(role.MartialArts[49].ArtId, 2202);
  EXPECT_EQ(role.CommonSkills[10].Level, 0xFF);  // the low 8 bits
  // Slot 49 is the last, so 50 is refused.
  EXPECT_THROW(role.ApplySkillList(std::string{static_cast<char>(181), 50, 1} + Flagged(0, 1)), RangeError);
  // A basic skill level above 65535 is refused, while the common skill level above was cut from
  // 0x1FF to 0xFF.
  EXPECT_THROW(role.ApplySkillList(std::string{100, 0, 1} + Flagged(0, 65536)), RangeError);
}

TEST(RoleAttributes, EssenceUpdatesSkipTheRefillRule) {
  Tgk_Role role;
  // The update through code 22 uses up one skip, 2 to 1, and still stores the new essence.
  role.EssenceUpdateSkips = 2;
  role.SetAttribute(22, 10);
  EXPECT_EQ(role.EssenceUpdateSkips, 1);
  EXPECT_EQ(role.Essence, 10);
  // The limit depends on the maximum: 80 up to 600, 300 from 601 to 1200, and 600 above that. A
  // maximum of 0 also gets the limit 600. Essence equal to the limit isn't low.
  const struct {
    uint16_t max, value;
    bool low;
  } cases[] = {{600, 79, true}, {600, 80, false}, {601, 299, true}, {1200, 300, false}, {1201, 599, true},
               {0, 599, true},  {2000, 600, false}};
  for (const auto& c : cases) {
    role.EssenceMax = c.max;
    role.Essence = c.value;
    EXPECT_EQ(role.IsEssenceLow(), c.low) << c.max << " " << c.value;
  }
}

// A role record written field by field at the offsets the server uses.
struct RecordWriter {
  // Starts as zeros at full record size, so fields that aren't written load as 0 and the length is
  // right unless a test cuts it.
  std::string bytes = std::string(879, '\0');
  // Writes the lowest width bytes of v, lowest first; negative numbers therefore keep their two's
  // complement form. The offset plus the width must stay within the 879 bytes, as nothing is
  // checked here.
  void Put(size_t at, uint64_t v, int width) {
    for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
  }
};

// Nearly every field gets a number of its own, so a read at a wrong offset or width shows up as a
// wrong value. Bytes 0..558 form the common part. The extended part holds art slots 16..49 from
// 559 and counters 21..27 from 865, ending at 879.
RecordWriter DistinctRecord() {
  RecordWriter w;
  w.Put(0, 601, 2);        // EssenceMax
  w.Put(2, 602, 2);        // Essence
  w.Put(4, 70003, 4);      // QiMax
  w.Put(8, 70004, 4);      // Qi
  w.Put(12, 605, 2);       // SpiritMax
  w.Put(14, 606, 2);       // Spirit
  w.Put(16, 70007, 4);     // InnerForce
  w.Put(20, 70008, 4);     // InnerForceMax
  for (int i = 0; i < 8; ++i) w.Put(24 + i, 30 + i, 1);  // Strength .. Castrated
  w.Put(32, 4040, 2);      // LearningPoints
  w.Put(42, 2147483647, 4);  // Experience
  w.Put(58, static_cast<uint32_t>(-47), 4);  // WeaponStrength
  w.Put(66, 5050, 2);      // CarriedWeightShown
  w.Put(70, 52, 1);        // Satiety
  // Not zero, so that reading Satiety one byte too wide would pick it up.
  w.Put(71, 0xFFFF, 2);    // unused
  w.Put(73, 54, 1);        // Water
  w.Put(74, 55555, 4);     // KillingAura
  w.Put(78, 56, 1);        // PkValue
  w.Put(87, 3000000000u, 4);  // Money
  w.Put(91, 61061, 4);     // Fame
  w.Put(95 + 2 * 9, 45, 2);   // counter 9
  // Checks that counters load as signed 16-bit numbers.
  w.Put(95 + 2 * 20, static_cast<uint16_t>(-20), 2);  // counter 20
  w.Put(137, 0x01020304, 4);  // standing value
  w.Put(141, 3, 1);        // month
  w.Put(142, 15, 1);       // day
  w.Put(145, 2, 1);        // Sex
  w.Put(146, 15, 2);       // faction
  w.Put(148, 6666, 4);     // MasterId
  w.Put(152, 6767, 4);     // SpouseId
  w.Put(156, 6868, 4);     // WorldExperience
  // Stored with 2000 added so that negative values fit an unsigned field: 0 loads as -2000, and
  // 2080 at offset 171 loads as 80.
  w.Put(160, 0, 2);        // Morality -> -2000
  w.Put(162, 7070, 2);     // organisation
  w.Put(164, 7575, 2);     // third group
  w.Put(166, 73, 1);       // FactionSkillLevel
  w.Put(167, 7474, 4);     // FactionSkillProficiency
  w.Put(171, 2080, 2);     // Attr80 -> 80
  w.Put(173, 8181, 4);     // PartnerId
  w.Put(177, 82, 1);       // Cooperation
  w.Put(182, 84, 1);       // Rapport
  // Fifteen prepared arts of two bytes fill 183..212; slot 14 is the last.
  w.Put(183 + 2 * 14, 1906, 2);        // prepared art 14
  // Basic skills take six bytes: two for the level, four for the experience.
  w.Put(213 + 6 * 5, 505, 2);          // basic skill 5 level
  w.Put(213 + 6 * 5 + 2, 50505, 4);    // basic skill 5 experience
  w.Put(303, 170, 2);      // Skill15Level
  w.Put(311, 173173, 4);   // Skill16Exp
  w.Put(315, 175, 1);      // Attr175
  w.Put(316, 17, 1);       // MartialArtCount
  // Art slots take nine bytes: flag 1, level 2, value 4, id 2. Slot 15 is the last in the common
  // part, as 317 + 9 * 16 = 461 is where the crafts begin.
  w.Put(317 + 9 * 15, 1, 1);           // art slot 15 flag
  w.Put(317 + 9 * 15 + 1, 150, 2);     // level
  w.Put(317 + 9 * 15 + 3, 15015, 4);   // value
  w.Put(317 + 9 * 15 + 7, 1515, 2);    // art id
  w.Put(461 + 5 * 10, 100, 1);         // craft 10 level
  w.Put(461 + 5 * 10 + 1, 101010, 4);  // craft 10 experience
  w.Put(516, 23, 1);       // Profession
  w.Put(517, 31, 1);       // Figure
  w.Put(518, 250, 1);      // RecommendValue
  w.Put(520, 252252, 4);   // Attr252
  w.Put(544, 249249, 4);   // Attr249
  w.Put(550, 245, 1);      // Attr245
  w.Put(551, 246246, 4);   // TeacherVotes
  w.Put(555, 555555, 4);   // RecordTail
  // Slot numbering goes on from the common part, so slot n lies at 559 + 9 * (n - 16); slot 49 is
  // at 559 + 9 * 33.
  w.Put(559, 2, 1);                    // art slot 16 flag
  w.Put(559 + 7, 1616, 2);             // art slot 16 id
  w.Put(559 + 9 * 33 + 7, 4949, 2);    // art slot 49 id
  // Counters 0..20 are in the common part, so entry 6 here is counter 21 + 6 = 27, in the last two
  // bytes of the record.
  w.Put(865 + 2 * 6, 27, 2);           // counter 27
  return w;
}

TEST(RoleRecord, DistinctValuesLoadIntoTheirFields) {
  OwnPlayerScope own;
  EXPECT_EQ(Tgk_Role::RoleRecordSize, 879u);
  const RecordWriter w = DistinctRecord();
  // Points into the bytes of w, which must stay alive and unchanged while the record is read.
  const auto* p = reinterpret_cast<const uint8_t*>(w.bytes.data());
  Tgk_Role role;
  uint32_t standing = 0;
  // The standing value has no field checked in the role; it is handed back through the last
  // argument. With false, experience must stay below 2^31, and the record holds exactly the
  // largest value allowed.
  role.ApplyRoleRecord(p, w.bytes.size(), false, &standing);
  EXPECT_EQ(role.EssenceMax, 601);
  EXPECT_EQ(role.Essence, 602);
  EXPECT_EQ(role.QiMax, 70003);
  EXPECT_EQ(role.Qi, 70004);
  EXPECT_EQ(role.SpiritMax, 605);
  EXPECT_EQ(role.Spirit, 606);
  EXPECT_EQ(role.InnerForce, 70007);
  EXPECT_EQ(role.InnerForceMax, 70008);
  EXPECT_EQ(role.Strength, 30);
  EXPECT_EQ(role.Courage, 31);
  EXPECT_EQ(role.Insight, 32);
  EXPECT_EQ(role.Fortune, 33);
  EXPECT_EQ(role.Composure, 34);
  EXPECT_EQ(role.Agility, 35);
  EXPECT_EQ(role.Constitution, 36);
  EXPECT_EQ(role.Castrated, 37);
  EXPECT_EQ(role.LearningPoints, 4040);
  EXPECT_EQ(role.Experience, 2147483647u);
  EXPECT_EQ(role.WeaponStrength, -47);
  EXPECT_EQ(role.CarriedWeightShown, 5050);
  EXPECT_EQ(role.Satiety, 52);
  EXPECT_EQ(role.Water, 54);
  EXPECT_EQ(role.KillingAura, 55555);
  EXPECT_EQ(role.PkValue, 56);
  EXPECT_EQ(role.Money, 3000000000u);
  EXPECT_EQ(role.Fame, 61061u);
  EXPECT_EQ(role.StatusCounters[9], 45);
  EXPECT_EQ(role.StatusCounters[20], -20);
  EXPECT_EQ(standing, 0x01020304u);
  EXPECT_EQ(role.DateMonthByte(), 3);
  EXPECT_EQ(role.Sex, 2);
  // Faction, organisation and third group are read through getters. The faction id lives in the
  // own player record, which is why the scope object is needed.
  EXPECT_EQ(role.GetFactionId(), 15);
  EXPECT_EQ(role.MasterId, 6666);
  EXPECT_EQ(role.SpouseId, 6767);
  EXPECT_EQ(role.WorldExperience, 6868u);
  EXPECT_EQ(role.Morality, -2000);
  EXPECT_EQ(role.GetOrganisationId(), 7070);
  EXPECT_EQ(role.GetThirdGroupId(), 7575);
  EXPECT_EQ(role.FactionSkillLevel, 73);
  EXPECT_EQ(role.FactionSkillProficiency, 7474);
  EXPECT_EQ(role.Attr80, 80);
  EXPECT_EQ(role.PartnerId, 8181);
  EXPECT_EQ(role.Cooperation, 82);
  EXPECT_EQ(role.Rapport, 84);
  EXPECT_EQ(role.PreparedArts[14], 1906);
  EXPECT_EQ(role.BasicSkills[5].Level, 505);
  EXPECT_EQ(role.BasicSkills[5].Exp, 50505);
  EXPECT_EQ(role.Skill15Level, 170);
  EXPECT_EQ(role.Skill16Exp, 173173);
  EXPECT_EQ(role.Attr175, 175);
  EXPECT_EQ(role.MartialArtCount, 17);
  EXPECT_EQ(role.MartialArts[15].Flag, 1);
  EXPECT_EQ(role.MartialArts[15].Level, 150);
  EXPECT_EQ(role.MartialArts[15].Value, 15015);
  EXPECT_EQ(role.MartialArts[15].ArtId, 1515);
  EXPECT_EQ(role.CommonSkills[10].Level, 100);
  EXPECT_EQ(role.CommonSkills[10].Exp, 101010);
  EXPECT_EQ(role.Profession, 23);
  EXPECT_EQ(role.Figure, 31);
  EXPECT_EQ(role.RecommendValue, 250);
  EXPECT_EQ(role.Attr252, 252252u);
  EXPECT_EQ(role.Attr249, 249249u);
  EXPECT_EQ(role.Attr245, 245);
  EXPECT_EQ(role.TeacherVotes, 246246);
  EXPECT_EQ(role.RecordTail, 555555u);
  EXPECT_EQ(role.MartialArts[16].Flag, 2);
  EXPECT_EQ(role.MartialArts[16].ArtId, 1616);
  EXPECT_EQ(role.MartialArts[49].ArtId, 4949);
  EXPECT_EQ(role.StatusCounters[27], 27);
}

TEST(RoleRecord, AShortRecordOrARefusedValueStopsAtItsField) {
  OwnPlayerScope own;
  // A width of 0 leaves the bytes intact, so that just the size causes the stop. Loading goes in
  // record order and isn't undone: the two checks look at a field on either side of the stop.
  // Limits come from the shift: 34768 - 2000 = 32768 is one too many for a signed 16-bit field.
  // The last row passes true, yet a tail of 2^31 is still refused, so that flag doesn't loosen the
  // tail.
  const struct {
    const char* what;
    size_t at;
    uint64_t value;
    int width;
    size_t size;
    bool anyExperience;
    bool (*before)(const Tgk_Role&);  // the field before the stop: stored
    bool (*after)(const Tgk_Role&);   // the field at or after it: not stored
  } cases[] = {
      {"extended part cut", 0, 0, 0, 878, false, [](const Tgk_Role& r) { return r.MartialArts[49].ArtId == 4949; },
       [](const Tgk_Role& r) { return r.StatusCounters[27] == 0; }},
      {"common part only", 0, 0, 0, 559, false, [](const Tgk_Role& r) { return r.RecordTail == 555555u; },
       [](const Tgk_Role& r) { return r.MartialArts[16].ArtId == 0; }},
      {"morality 34,768", 160, 34768, 2, 879, false, [](const Tgk_Role& r) { return r.WorldExperience == 6868u; },
       [](const Tgk_Role& r) { return r.Morality == 0 && r.FactionSkillLevel == 0; }},
      {"shifted 80 above 34,767", 171, 65535, 2, 879, false,
       [](const Tgk_Role& r) { return r.FactionSkillProficiency == 7474; },
       [](const Tgk_Role& r) { return r.Attr80 == 0 && r.PartnerId == 0; }},
      {"experience 2^31", 42, 0x80000000u, 4, 879, false, [](const Tgk_Role& r) { return r.Essence == 602; },
       [](const Tgk_Role& r) { return r.Experience == 0 && r.WeaponStrength == 0; }},
      {"tail 2^31", 555, 0x80000000u, 4, 879, true, [](const Tgk_Role& r) { return r.TeacherVotes == 246246; },
       [](const Tgk_Role& r) { return r.RecordTail == 0 && r.MartialArts[16].ArtId == 0; }},
  };
  for (const auto& c : cases) {
    RecordWriter w = DistinctRecord();
    if (c.width > 0) w.Put(c.at, c.value, c.width);
    // Must be new for each row, because the second check expects the fields behind the stop to be
    // 0 still.
    Tgk_Role role;
    EXPECT_THROW(role.ApplyRoleRecord(reinterpret_cast<const uint8_t*>(w.bytes.data()), c.size, c.anyExperience),
                 RangeError)
        << c.what;
    EXPECT_TRUE(c.before(role)) << c.what;
    EXPECT_TRUE(c.after(role)) << c.what;
  }
  RecordWriter w = DistinctRecord();
  // The accepted side of the limits: true allows experience above 2^31, and 34767 - 2000 = 32767
  // is the highest morality that fits.
  w.Put(42, 4000000000u, 4);
  w.Put(160, 34767, 2);
  Tgk_Role role;
  EXPECT_NO_THROW(role.ApplyRoleRecord(reinterpret_cast<const uint8_t*>(w.bytes.data()), 879, true));
  EXPECT_EQ(role.Experience, 4000000000u);
  EXPECT_EQ(role.Morality, 32767);
}

}  // namespace
