// Cases for the own role's art rules that the older suites leave open:
// prerequisite arts and manual grades, move timings, inner-art costs and
// classes, battle-kind gates and fighter states.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "battle/bx.h"
#include "features/arts/qel_goldstoveform.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/housing/stalls/stall_windows.h"
#include "battle/bx_fight.h"
#include "chars/role/role_art_rules.h"
#include "chars/role/role_battle_rules.h"
#include "role_items_fixture.h"
#include "support/bytes.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "windows/vy_faceoffform.h"

namespace {

// Base fixture for the role, art and fighter-state tests. The using declarations make Give, role
// and stage public here, because the table rows hold lambdas that take a RoleArtsCasesTest
// reference, and a test body, which belongs to a derived class, may not reach protected members
// through a reference to its base. Art, Faction and Reset are public for the same reason.
class RoleArtsCasesTest : public RoleItemsTest {
 public:
  using RoleItemsTest::Give;
  using RoleItemsTest::role;
  using RoleItemsTest::stage;
  // Goes through SetMartialArt, so the role's own bookkeeping runs. Rows that must bypass it, such
  // as those with an art in a slot past the count, write MartialArts directly.
  void Art(uint16_t id, uint16_t level) { role.SetMartialArt(id, level, 1); }
  // The skill defaults to 100 so that a row about something else passes the faction-skill gate.
  // Rows about the gate pass their own value, such as 99 for 5500, which is refused.
  void Faction(int32_t id, uint8_t skill = 100) {
    role.SetFactionId(id);
    role.FactionSkillLevel = skill;
  }
  // Replaces the whole role, so no art, faction or attribute of one row reaches the next. The id
  // has to be set again because the new role does not have it. The stage is untouched, so tests
  // that depend on OnlineTime or the event switches set those themselves.
  void Reset() {
    role = Tgk_Role{};
    role.Id = kOwnId;
  }

 protected:
  // Two token items of the special-art rows.
  static constexpr uint16_t kTokens[] = {28206, 28207};
  // Puts the two tokens into borrowed records: 28206 goes to record 900 and 28207 to 901. Each old
  // record is saved first and then blanked, so the token carries just its id and kind. The index
  // entry must point at the record for a lookup by item id to find it.
  RoleArtsCasesTest() {
    for (size_t i = 0; i < std::size(kTokens); ++i) {
      const uint16_t index = static_cast<uint16_t>(900 + i);
      savedTokens_[i] = ItemTable[index];
      ItemTable[index] = ItemRecord{};
      ItemTable[index].SetId(kTokens[i]);
      ItemTable[index].SetKind(21);
      ItemIdIndex[kTokens[i]] = index;
    }
  }
  // BattleScreen is cleared here because one test points it at a screen on its own stack, which is
  // gone by the time the fixture is destroyed. The borrowed item records go back so that later
  // tests see the table as it was.
  ~RoleArtsCasesTest() override {
    BattleScreen = nullptr;
    for (size_t i = 0; i < std::size(kTokens); ++i) {
      ItemTable[900 + i] = savedTokens_[i];
      ItemIdIndex[kTokens[i]] = 0;
    }
  }
  ItemRecord savedTokens_[2];
  // Puts a fighter into a player slot of the running fight, so StartFight has to come first. The
  // high-water mark is raised to slot + 1 and not lowered: slot 4 makes it at least 5, and adding
  // slot 1 afterwards leaves it alone. The returned reference points into that fight, so fetch a
  // new one after another StartFight.
  Human& Person(int slot, int32_t id) {
    Human& h = fight->People[slot];
    h.InUse = 1;
    h.CharId = id;
    fight->PeopleHighWater = static_cast<uint8_t>(std::max<int>(fight->PeopleHighWater, slot + 1));
    return h;
  }
  // Builds one record of the timed-state message: the kind byte, then the id, then the value.
  // Records can be joined with + because ApplyFighterStates reads them one after another. The
  // casts keep the bits of a negative id such as -5.
  static std::string State(uint8_t kind, int32_t id, int32_t value) {
    return Bt(kind) + I(static_cast<uint32_t>(id)) + I(static_cast<uint32_t>(value));
  }
};

using Setter = std::function<void(RoleArtsCasesTest&)>;

// Kind 1 and kind 3 ask for different arts. For 5501 and faction 15, art 1909 at 180 counts for
// kind 3 and not for kind 1. For 5503 the roles turn: 3810 at 200 is enough by itself for kind 1,
// while kind 3 wants a second art beside it, such as 2311 at 170. Rows that differ by one level,
// like 200 and 199, pin a threshold as inclusive.
TEST_F(RoleArtsCasesTest, PrerequisiteAlternativesAndGates) {
  const struct {
    const char* name;
    uint16_t art;
    int kind;
    Setter set;
    bool result;
  } cases[] = {
      {"5500 2626 at 200", 5500, 1, [](auto& t) { t.Faction(26), t.Art(2626, 200); }, true},
      {"5500 2626 at 199", 5500, 3, [](auto& t) { t.Faction(26), t.Art(2626, 199); }, false},
      {"5500 faction skill 99", 5500, 1, [](auto& t) { t.Faction(26, 99), t.Art(2618, 180); }, false},
      {"5501 kind 1 ignores 1909", 5501, 1, [](auto& t) { t.Faction(15), t.Art(1909, 180); }, false},
      {"5501 kind 3 takes 1909", 5501, 3, [](auto& t) { t.Faction(15), t.Art(1909, 180); }, true},
      {"5501 kind 3 takes 1523 at 170", 5501, 3, [](auto& t) { t.Faction(19), t.Art(1523, 170); }, true},
      {"5501 kind 3 1523 at 169", 5501, 3, [](auto& t) { t.Faction(19), t.Art(1523, 169); }, false},
      {"5501 kind 1 1526 faction 19", 5501, 1, [](auto& t) { t.Faction(19), t.Art(1526, 200); }, true},
      {"5501 wrong faction", 5501, 1, [](auto& t) { t.Faction(26), t.Art(3869, 180); }, false},
      {"5502 no gate", 5502, 1, [](auto& t) { t.Faction(0, 0), t.Art(2708, 180); }, true},
      {"5502 2725 at 199", 5502, 3, [](auto& t) { t.Art(2725, 199); }, false},
      {"5503 kind 1 3810 at 200", 5503, 1, [](auto& t) { t.Art(3810, 200); }, true},
      {"5503 kind 1 3810 at 199", 5503, 1, [](auto& t) { t.Art(3810, 199), t.Art(3874, 180); }, false},
      {"5503 kind 3 3810 alone", 5503, 3, [](auto& t) { t.Art(3810, 200); }, false},
      {"5503 kind 3 no 3810", 5503, 3, [](auto& t) { t.Art(2518, 200); }, false},
      {"5503 kind 3 with 2311", 5503, 3, [](auto& t) { t.Art(3810, 150), t.Art(2311, 170); }, true},
      {"5504 kind 1 ignores 2514", 5504, 1, [](auto& t) { t.Faction(25, 0), t.Art(2514, 170); }, false},
      {"5504 kind 3 takes 2514", 5504, 3, [](auto& t) { t.Faction(25, 0), t.Art(2514, 170); }, true},
      {"5504 other faction", 5504, 1, [](auto& t) { t.Faction(24), t.Art(3898, 180); }, false},
      {"5505 4018 at 200", 5505, 1, [](auto& t) { t.Art(4018, 200); }, true},
      {"5505 1424 at 170 kind 3", 5505, 3, [](auto& t) { t.Art(1424, 170); }, true},
      {"5505 1424 at 169", 5505, 1, [](auto& t) { t.Art(1424, 169); }, false},
      {"5507 kind 1 3207 alone", 5507, 1, [](auto& t) { t.Art(3207, 170); }, true},
      {"5507 kind 3 3207 without the pair", 5507, 3, [](auto& t) { t.Art(3207, 170); }, false},
      {"5508 3616 at 200", 5508, 3, [](auto& t) { t.Art(3616, 200); }, true},
      {"5508 3613 at 169", 5508, 1, [](auto& t) { t.Art(3613, 169); }, false},
      {"5509 faction 10", 5509, 3, [](auto& t) { t.Faction(10), t.Art(1019, 200); }, true},
      {"5509 faction 11", 5509, 3, [](auto& t) { t.Faction(11), t.Art(1019, 200); }, false},
      {"5510 f26 kind 1", 5510, 1, [](auto& t) { t.Faction(26), t.Art(2621, 80); }, true},
      {"5510 f26 kind 1 2621 at 79", 5510, 1, [](auto& t) { t.Faction(26), t.Art(2621, 79), t.Art(2627, 200); }, false},
      {"5510 f21 4020", 5510, 3, [](auto& t) { t.Faction(21), t.Art(4020, 200); }, true},
      {"5510 f21 does not take 2621", 5510, 1, [](auto& t) { t.Faction(21), t.Art(2621, 80); }, false},
      {"5510 f26 does not take 4020", 5510, 1, [](auto& t) { t.Faction(26), t.Art(4020, 200); }, false},
      {"5510 no faction", 5510, 1, [](auto& t) { t.Art(4020, 200), t.Art(2621, 80); }, false},
      {"5521 faction 33 at 100", 5521, 3, [](auto& t) { t.Faction(33), t.Art(3305, 200); }, true},
      {"5522 4247", 5522, 1, [](auto& t) { t.Faction(23), t.Art(4247, 200); }, true},
      {"5523 2234", 5523, 1, [](auto& t) { t.Faction(22), t.Art(2234, 180); }, true},
      {"5524 1050", 5524, 3, [](auto& t) { t.Faction(10), t.Art(1050, 170); }, true},
      {"5525 f32 3314", 5525, 1, [](auto& t) { t.Faction(32), t.Art(3314, 170); }, true},
      {"5525 f32 does not take 3308", 5525, 1, [](auto& t) { t.Faction(32), t.Art(3308, 180); }, false},
      {"5525 f33 3308", 5525, 3, [](auto& t) { t.Faction(33), t.Art(3308, 180); }, true},
      {"5525 f33 does not take 3205", 5525, 3, [](auto& t) { t.Faction(33), t.Art(3205, 180); }, false},
      {"5526 1423", 5526, 1, [](auto& t) { t.Faction(14), t.Art(1423, 200); }, true},
      {"5527 1125", 5527, 1, [](auto& t) { t.Faction(11), t.Art(1125, 170); }, true},
      {"5528 3827", 5528, 3, [](auto& t) { t.Faction(12), t.Art(3827, 200); }, true},
      {"5529 1334", 5529, 1, [](auto& t) { t.Faction(13), t.Art(1334, 170); }, true},
      {"5529 wrong faction", 5529, 1, [](auto& t) { t.Faction(12), t.Art(1334, 170); }, false},
      {"5511 never", 5511, 1, [](auto& t) { t.Art(1019, 200), t.Art(3305, 200); }, false},
      {"5520 never", 5520, 3, [](auto& t) { t.Faction(26), t.Art(2621, 200); }, false},
      {"a slot past the count", 5502, 1, [](auto& t) { t.role.MartialArts[49] = MartialArtSlot{0, 200, 0, 2725}; }, true},
  };
  // The last row writes art 2725 at level 200 straight into slot 49 without touching the count, so
  // its true result shows that the search covers the whole slot array and does not stop at
  // MartialArtCount.
  for (const auto& c : cases) {
    // Must come before the setter: rows such as "5502 2725 at 199" set no faction and would
    // otherwise inherit the one from an earlier row.
    Reset();
    c.set(*this);
    EXPECT_EQ(HasPrerequisiteArts(c.art, c.kind), c.result) << c.name;
  }
}

// A manual yields 200, 150 or 0. The lower grade is tried when the higher one fails: 58670 with
// faction 15 and art 1909 at 180 lacks the arts for 200 but has those for 150, matching the kind 1
// and kind 3 results for 5501 above. Failing both gives 0.
TEST_F(RoleArtsCasesTest, ManualGradesOfOtherManuals) {
  // Every attribute given generously; each case takes away what it tests.
  const auto strong = [](RoleArtsCasesTest& t) {
    // Rows call strong first and then overwrite one value. The comma operator runs left to right,
    // so "strong(t), t.role.Insight = 59" ends with 59. Faction, arts and Castrated are left unset
    // here, which is why a row that needs them has to add them.
    t.role.Strength = t.role.Courage = t.role.Insight = t.role.Fortune = 70;
    t.role.Composure = t.role.Agility = t.role.Constitution = 70;
    // Above the requirement of the listed manuals, so experience decides just where a row lowers
    // it: 58673 is refused at 44999999.
    t.role.Experience = 90000000;
    // This sits exactly on the limit of 58668, which gives 0 at 99999. Lowering it would break
    // rows that expect a grade from that manual.
    t.role.WorldExperience = 100000;
    // 130 is the threshold the skill rows probe: with BasicSkills[2] at 129, 58670 drops straight
    // to 0, not to 150.
    for (auto& s : t.role.BasicSkills) s.Level = 130;
  };
  // The setters capture by reference because they call strong, a local of this test. They run
  // inside the loop below, while it still exists.
  const struct {
    const char* name;
    uint16_t item;
    Setter set;
    int32_t grade;
  } cases[] = {
      {"58676 grade 200", 58676, [&](auto& t) { strong(t), t.role.Castrated = 1, t.Art(3810, 200); }, 200},
      {"58676 not castrated", 58676, [&](auto& t) { strong(t), t.Art(3810, 200); }, 0},
      {"58676 falls to 150 on arts", 58676,
       [&](auto& t) { strong(t), t.role.Castrated = 1, t.Art(3810, 150), t.Art(3874, 180); }, 150},
      {"58676 grade-200 arts only", 58676, [&](auto& t) { strong(t), t.role.Castrated = 1, t.Art(3810, 199); }, 0},
      {"58670 faction 15", 58670, [&](auto& t) { strong(t), t.Faction(15), t.Art(3869, 180); }, 200},
      {"58670 kind-3 arts only", 58670, [&](auto& t) { strong(t), t.Faction(15), t.Art(1909, 180); }, 150},
      {"58670 insight 59", 58670, [&](auto& t) { strong(t), t.Faction(15), t.Art(3869, 180), t.role.Insight = 59; }, 0},
      {"58670 sword 129", 58670, [&](auto& t) { strong(t), t.Faction(15), t.Art(3869, 180), t.role.BasicSkills[2].Level = 129; }, 0},
      {"58677 strength 45", 58677, [&](auto& t) { strong(t), t.Art(3305, 200), t.role.Strength = 45; }, 150},
      {"58677 strength 44", 58677, [&](auto& t) { strong(t), t.Art(3305, 200), t.role.Strength = 44; }, 0},
      {"58673 experience short", 58673, [&](auto& t) { strong(t), t.Art(3205, 180), t.role.Experience = 44999999; }, 0},
      {"58673 grade 200", 58673, [&](auto& t) { strong(t), t.Art(3205, 180); }, 200},
      {"58668 courage 31 to 150", 58668, [&](auto& t) { strong(t), t.Art(1107, 180), t.role.Courage = 31, t.role.Fortune = 50; }, 150},
      {"58668 fortune 59 no 180", 58668, [&](auto& t) { strong(t), t.role.Fortune = 59; }, 0},
      {"58668 world 99999", 58668, [&](auto& t) { strong(t), t.Art(1107, 180), t.role.WorldExperience = 99999; }, 0},
      {"57978 faction 23", 57978, [&](auto& t) { strong(t), t.Faction(23), t.Art(2309, 180); }, 200},
      {"57980 faction 22 strength 50", 57980, [&](auto& t) { strong(t), t.Faction(22), t.Art(2224, 180), t.role.Strength = 50; }, 150},
      {"33613 faction 10", 33613, [&](auto& t) { strong(t), t.Faction(10), t.Art(1054, 200); }, 200},
      {"33705 faction 14", 33705, [&](auto& t) { strong(t), t.Faction(14), t.Art(1420, 180); }, 200},
      {"33709 faction 12 agility 59", 33709, [&](auto& t) { strong(t), t.Faction(12), t.Art(1209, 180), t.role.Agility = 59; }, 150},
      {"33819 faction 13", 33819, [&](auto& t) { strong(t), t.Faction(13), t.Art(1331, 180); }, 200},
      {"33819 wrong faction", 33819, [&](auto& t) { strong(t), t.Faction(12), t.Art(1331, 180); }, 0},
      {"58674 whip 129", 58674, [&](auto& t) { strong(t), t.Faction(10), t.Art(1019, 200), t.role.BasicSkills[3].Level = 129; }, 0},
      {"58672 faction 21", 58672, [&](auto& t) { strong(t), t.Faction(21), t.Art(2125, 180); }, 200},
      {"58671 agility 49", 58671, [&](auto& t) { strong(t), t.Art(2725, 200), t.role.Agility = 49; }, 0},
      {"58678 strength 55", 58678, [&](auto& t) { strong(t), t.Art(4018, 200), t.role.Strength = 55; }, 150},
      {"not a manual 5500", 5500, [&](auto& t) { strong(t), t.Faction(26), t.Art(2618, 180); }, 0},
  };
  for (const auto& c : cases) {
    Reset();
    // Reset leaves the stage alone, so the online time is put to 0 here. The grades in this loop
    // then come from the role and not from elapsed time.
    stage.OnlineTime = 0;
    c.set(*this);
    EXPECT_EQ(GetManualGrade(c.item), c.grade) << c.name;
  }
  // The time-gated twins teach at 200 once the online time is reached,
  // whatever the role is.
  const uint16_t gated[] = {33612, 33614, 33704, 33706, 33708, 33818, 57967, 57968, 57969, 57970,
                            57971, 57972, 57973, 57975, 57976, 57977, 57979};
  // A blank role is used on purpose: 200 at 216000 can then come from nothing but the online time.
  // One less, 215999, gives 0, so the limit itself counts as reached and there is no 150 step in
  // between.
  for (uint16_t item : gated) {
    Reset();
    stage.OnlineTime = 216000;
    EXPECT_EQ(GetManualGrade(item), 200) << item;
    stage.OnlineTime = 215999;
    EXPECT_EQ(GetManualGrade(item), 0) << item;
  }
  // 57978 and 33705 are conditioned, not gated.
  Reset();
  // Far beyond the 216000 limit, so a grade of 0 for the blank role shows that time does not help
  // these items.
  stage.OnlineTime = 999999;
  EXPECT_EQ(GetManualGrade(57978), 0);
  EXPECT_EQ(GetManualGrade(33705), 0);
  // 57974 lies between the gated 57973 and 57975 and is still 0, so the gated ids must be matched
  // one by one and not as a range.
  EXPECT_EQ(GetManualGrade(57974), 0);
}

// The text is purely an output here: a free slot empties whatever it held, and a full role
// replaces it with the refusal. Callers can therefore test for an empty string.
TEST_F(RoleArtsCasesTest, FreeSlotTestClearsTheText) {
  std::string text = "old";
  CheckArtSlotsFree(text);
  EXPECT_EQ(text, "");
  // Fills all 50 slots with non-zero ids. An id of 0 is what marks a slot as free.
  for (int i = 0; i < 50; ++i) role.MartialArts[i].ArtId = static_cast<uint16_t>(1000 + i);
  // The count claims 3 arts while 50 slots are taken. The refusal that follows shows the check
  // looks at the slots and ignores the count.
  role.MartialArtCount = 3;
  CheckArtSlotsFree(text);
  EXPECT_EQ(text, "身上武功已满,不能习得");
  // One free slot is enough to pass, even the first one, with later slots still taken.
  role.MartialArts[0].ArtId = 0;
  CheckArtSlotsFree(text);
  EXPECT_EQ(text, "");
}

// An empty text means the item may be used. For 58653 a token can stand in for the attributes:
// with Insight 69 and no Fortune or Constitution set, 28207 still passes, but experience one point
// short is refused with the token as well. The token has to match the item, since 28206 does not
// help 58659. Knowing the art already refuses too, even at level 0.
TEST_F(RoleArtsCasesTest, SpecialArtItemsOfEachRow) {
  const char* refused = "『条件不合，无法使用』！";
  // Returns a setter for the experience and skill part that the rows of one item share. It
  // captures by value because exp and world are gone once row has returned.
  const auto row = [](uint32_t exp, uint32_t world) {
    return [=](RoleArtsCasesTest& t) {
      t.role.Experience = exp;
      t.role.WorldExperience = world;
      t.role.BasicSkills[5].Level = 130;
    };
  };
  // The figures for 58653 are exact minimums: experience 47999999 or world experience 44999 is
  // refused. Raising them here would make those rows stop testing the edge.
  const auto r53 = row(48000000, 45000), r55 = row(44000000, 43000), r57 = row(45000000, 36000);
  const auto r58 = row(38000000, 33000), r59 = row(45000000, 38000);
  const struct {
    const char* name;
    uint16_t item;
    Setter set;
    std::string text;
  } cases[] = {
      {"58653 attributes", 58653, [&](auto& t) { r53(t), t.role.Insight = 70, t.role.Fortune = 50, t.role.Constitution = 48; }, ""},
      {"58653 castrated", 58653,
       [&](auto& t) { r53(t), t.role.Insight = 70, t.role.Fortune = 50, t.role.Constitution = 48, t.role.Castrated = 1; }, refused},
      {"58653 world short", 58653,
       [&](auto& t) { r53(t), t.role.WorldExperience = 44999, t.role.Insight = 70, t.role.Fortune = 50, t.role.Constitution = 48; },
       refused},
      {"58653 token instead", 58653, [&](auto& t) { r53(t), t.role.Insight = 69, t.Give(28207); }, ""},
      {"58653 token does not cover experience", 58653,
       [&](auto& t) { r53(t), t.role.Experience = 47999999, t.Give(28207); }, refused},
      {"58653 art known", 58653,
       [&](auto& t) { r53(t), t.role.Insight = 70, t.role.Fortune = 50, t.role.Constitution = 48, t.Art(4024, 0); }, refused},
      {"58655 needs 3809", 58655, [&](auto& t) { r55(t), t.role.Courage = 35, t.role.Constitution = 50, t.Art(3809, 99); }, refused},
      {"58655 with 3809", 58655, [&](auto& t) { r55(t), t.role.Courage = 35, t.role.Constitution = 50, t.Art(3809, 100); }, ""},
      {"58657 2708 at 150", 58657,
       [&](auto& t) { r57(t), t.role.Strength = 45, t.role.Fortune = 40, t.role.Composure = 40, t.Art(2708, 150); }, ""},
      {"58657 2708 at 149", 58657,
       [&](auto& t) { r57(t), t.role.Strength = 45, t.role.Fortune = 40, t.role.Composure = 40, t.Art(2708, 149); }, refused},
      {"58658 castrated allowed", 58658,
       [&](auto& t) { r58(t), t.role.Castrated = 1, t.role.Courage = 30, t.role.Fortune = 40, t.role.Agility = 40; }, ""},
      {"58658 agility 39", 58658, [&](auto& t) { r58(t), t.role.Courage = 30, t.role.Fortune = 40, t.role.Agility = 39; }, refused},
      {"58659 composure", 58659, [&](auto& t) { r59(t), t.role.Courage = 28, t.role.Composure = 40; }, ""},
      {"58659 wrong token", 58659, [&](auto& t) { r59(t), t.role.Courage = 27, t.role.Composure = 40, t.Give(28206); }, refused},
      {"58998 experience short", 58998, [](auto& t) { t.role.Experience = 99999999; }, refused},
      {"not a special item", 58651, [](auto& t) { t.role.Experience = 100000000; }, refused},
  };
  for (const auto& c : cases) {
    Reset();
    // Set before the row's own setter so that the row can override it; the 58657 rows bring it
    // down to 45.
    role.Strength = 100;
    c.set(*this);
    // Starts with a leftover value, so an empty result proves that success clears the text.
    std::string text = "old";
    CheckSpecialArtItem(c.item, text);
    EXPECT_EQ(text, c.text) << c.name;
  }
}

// An empty answer means that the set can be learned. Besides the shared conditions, several arts
// name a weapon skill: BasicSkills[3] for 3827, [11] for 4010, [2] for 4018, [4] for 4020.
// Castration is judged per art, refused for 3827 and 4021 and accepted for 4010.
TEST_F(RoleArtsCasesTest, ArtSetBookConditions) {
  // Minimums for arts outside the 3809 family. World experience 29999, or BasicSkills[5] or [13]
  // at 129, is refused, so these values mark the edge and must not be raised casually.
  const auto common = [](RoleArtsCasesTest& t) {
    t.role.Experience = 40000000;
    t.role.WorldExperience = 30000;
    t.stage.OnlineTime = 192000;
    t.role.BasicSkills[5].Level = 130;
    t.role.BasicSkills[13].Level = 130;
  };
  // World experience is left at 0 and BasicSkills[5] and [13] are unset, since 3809 does not ask
  // for them. In exchange it needs Fortune 30 and BasicSkills[2] at 100; 29 or 99 is refused, as
  // is an online time of 191999.
  const auto sword = [](RoleArtsCasesTest& t) {  // the 3809 family
    t.role.Experience = 40000000;
    t.stage.OnlineTime = 192000;
    t.role.Fortune = 30;
    t.role.BasicSkills[2].Level = 100;
  };
  const struct {
    const char* name;
    const char* art;
    Setter set;
    std::string text;
  } cases[] = {
      {"3809 without world experience", "3809", sword, ""},
      {"3809 castrated", "3809", [&](auto& t) { sword(t), t.role.Castrated = 1; }, "条件不足"},
      {"3809 fortune 29", "3809", [&](auto& t) { sword(t), t.role.Fortune = 29; }, "条件不足"},
      {"3809 sword 99", "3809", [&](auto& t) { sword(t), t.role.BasicSkills[2].Level = 99; }, "条件不足"},
      {"3809 online short", "3809", [&](auto& t) { sword(t), t.stage.OnlineTime = 191999; }, "条件不足"},
      {"3879 castrated with 3809", "3879", [&](auto& t) { sword(t), t.Art(3809, 100), t.role.Castrated = 1; }, "条件不足"},
      {"3827 whip", "3827", [&](auto& t) { common(t), t.role.BasicSkills[3].Level = 130; }, ""},
      {"3827 castrated", "3827", [&](auto& t) { common(t), t.role.BasicSkills[3].Level = 130, t.role.Castrated = 1; }, "条件不足"},
      {"4010 castrated allowed", "4010", [&](auto& t) { common(t), t.role.BasicSkills[11].Level = 130, t.role.Castrated = 1; }, ""},
      {"4010 fist 129", "4010", [&](auto& t) { common(t), t.role.BasicSkills[11].Level = 129; }, "条件不足"},
      {"4018 sword", "4018", [&](auto& t) { common(t), t.role.BasicSkills[2].Level = 130; }, ""},
      {"4020 staff 129", "4020", [&](auto& t) { common(t), t.role.BasicSkills[4].Level = 129; }, "条件不足"},
      {"4020 staff", "4020", [&](auto& t) { common(t), t.role.BasicSkills[4].Level = 130; }, ""},
      {"4021 castrated", "4021", [&](auto& t) { common(t), t.role.BasicSkills[11].Level = 130, t.role.Castrated = 1; }, "条件不足"},
      {"4247 spear 129", "4247", [&](auto& t) { common(t), t.role.BasicSkills[1].Level = 129; }, "条件不足"},
      {"other art after the common ones", "4011", common, ""},
      {"world 29999", "4011", [&](auto& t) { common(t), t.role.WorldExperience = 29999; }, "条件不足"},
      {"basic skill 13 at 129", "4011", [&](auto& t) { common(t), t.role.BasicSkills[13].Level = 129; }, "条件不足"},
      {"basic skill 5 at 129", "4011", [&](auto& t) { common(t), t.role.BasicSkills[5].Level = 129; }, "条件不足"},
      {"17 held over a limit of 16", "4011",
       [&](auto& t) { common(t); for (uint16_t i = 0; i < 17; ++i) t.role.MartialArts[i * 2].ArtId = static_cast<uint16_t>(1000 + i); },
       "身上武功已满,不能习得"},
      {"held in a slot past the count", "4011", [&](auto& t) { common(t), t.role.MartialArts[40].ArtId = 4011; }, "身上已有此套武学"},
  };
  // Two rows write slots directly. The row with 17 arts uses slots 0, 2, 4 up to 32, so the held
  // arts must be counted across gaps. The row with 4011 in slot 40 shows that a duplicate is found
  // past the count, and that it gets its own text.
  for (const auto& c : cases) {
    Reset();
    // The setters raise the online time on the stage, which Reset does not restore, so it is
    // cleared for each row.
    stage.OnlineTime = 0;
    c.set(*this);
    // The text goes both ways: it enters holding the art id in decimal and leaves holding the
    // reason for refusal, or nothing. A caller that still needs the id has to keep a copy.
    std::string text = c.art;
    CheckArtSetItem(text);
    EXPECT_EQ(text, c.text) << c.name;
  }
  Reset();
  // Level 0 with a real id is a known art. HasArtAtLevel must therefore look for the id first:
  // 4011 passes for level 0 and fails for 1, while 4012, which is not held, fails even for level
  // 0.
  role.MartialArts[20] = MartialArtSlot{0, 0, 0, 4011};
  EXPECT_TRUE(HasArtAtLevel(4011, 0)) << "known at level 0";
  EXPECT_FALSE(HasArtAtLevel(4011, 1));
  EXPECT_FALSE(HasArtAtLevel(4012, 0));
}

// Three arts are needed, one from each group, each at its own level. The middle art 5509 fails at
// 349 and passes at 350; the third fails at 269 and passes at 270 in the other rows. Level does
// not make up for group membership: 4032, 5506 and 3809 fail at 999 in the place where they are
// tried.
TEST_F(RoleArtsCasesTest, ThirdRebirthGroups) {
  const struct {
    const char* name;
    uint16_t a, la, b, lb, c, lc;
    bool ok;
  } cases[] = {
      {"4031 5516 4247", 4031, 138, 5516, 350, 4247, 270, true},
      {"3843 5529 3827", 3843, 200, 5529, 342, 3827, 270, true},
      {"5509 needs 350", 4023, 138, 5509, 349, 4020, 270, false},
      {"5509 at 350", 4023, 138, 5509, 350, 4020, 270, true},
      {"third art 269", 2202, 138, 5500, 400, 4247, 269, false},
      {"4032 is not in the first group", 4032, 999, 5500, 400, 4247, 270, false},
      {"3809 is not in the third group", 2202, 138, 5500, 400, 3809, 999, false},
      {"5506 is in no inner group", 2202, 138, 5506, 999, 4247, 270, false},
  };
  for (const auto& c : cases) {
    Reset();
    Art(c.a, c.la);
    Art(c.b, c.lb);
    Art(c.c, c.lc);
    EXPECT_EQ(CanTakeThirdRebirth(), c.ok) << c.name;
  }
}

// A move number is the art id times 100 plus the move, so 100605 is move 5 of art 1006. Moves of
// the same art can differ in all three values, as 100601 and 100602 do in total and slow frames.
TEST_F(RoleArtsCasesTest, TellingTimingRows) {
  const struct {
    int32_t move;
    int total, pace, slow;
  } rows[] = {
      {100601, 19, 25, 9},  {100602, 26, 25, 21}, {100605, 13, 66, 9}, {100609, 18, 25, 9},
      {100610, 17, 25, 9},  {100705, 36, 66, 18}, {101707, 26, 15, 14}, {110507, 20, 40, 8},
      {110807, 0, 40, 0},   {150501, 18, 50, 12}, {151206, 67, 100, 21}, {231101, 22, 15, 11},
      {300401, 15, 15, 15}, {330306, 19, 15, 9},  {380901, 29, 15, 6},  {399901, 25, 1, 8},
      {550001, 20, 15, 10},
  };
  for (const auto& r : rows) {
    const MoveTiming m = GetMoveTiming(r.move);
    EXPECT_EQ(m.TotalFrames, r.total) << r.move;
    EXPECT_EQ(m.PaceValue, r.pace) << r.move;
    EXPECT_EQ(m.SlowFrames, r.slow) << r.move;
  }
  // The timed inner arts have 15 moves each, all (20, 15, 10); the others none.
  const uint16_t timed[] = {5500, 5501, 5502, 5503, 5504, 5505, 5507, 5508, 5509, 5510, 5521, 5522};
  for (uint16_t art : timed)
    for (int move = 1; move <= 15; ++move) {
      // For art 5500 and move 1 this asks for 550001. The uint16_t id is promoted to int before
      // the multiplication, so 5522 * 100 + 15 = 552215 does not wrap at 65535.
      const MoveTiming m = GetMoveTiming(art * 100 + move);
      EXPECT_TRUE(m.TotalFrames == 20 && m.PaceValue == 15 && m.SlowFrames == 10) << art << "/" << move;
    }
  // Move 16 is one past the last timed move and has to come back as zeros, not as the values of
  // move 15.
  for (uint16_t art : timed) EXPECT_EQ(GetMoveTiming(art * 100 + 16).TotalFrames, 0) << art;
  const uint16_t untimed[] = {5506, 5511, 5520, 5523, 5529};
  // 5523 and 5529 are among these although they have entries in the inner-art cost table, so costs
  // and timings have to be kept up separately.
  for (uint16_t art : untimed) EXPECT_EQ(GetMoveTiming(art * 100 + 1).PaceValue, 0) << art;
}

// The slow frames come off the total and the rest are paced. A paced frame lasts 19 ms plus |pace
// - 20| * delay / 10, a slow one 19 ms plus 3 * delay. Move 100605 has 13 frames, 9 of them slow,
// and pace 66. At delay 10 that is 4 paced frames of 19 + 46 and 9 slow ones of 19 + 30, or 260 +
// 441 = 701 ms.
TEST_F(RoleArtsCasesTest, DurationsOfPacedRows) {
  // 50 frames per second: t = 19 ms.
  const struct {
    // The delay is the class from 0 to 10, not milliseconds. Class 0 leaves every frame at 19 ms,
    // as in 67 * 19 for 151206.
    int32_t move, delay;
    uint32_t ms;
  } cases[] = {
      {100605, 10, 4 * (19 + 46) + 9 * (19 + 30)},  // |66 - 20| x 10 div 10
      {100605, 5, 4 * (19 + 23) + 9 * (19 + 15)},   // 230 div 10
      {110507, 10, 12 * (19 + 20) + 8 * 49},
      {399901, 10, 17 * (19 + 19) + 8 * 49},        // pace below 20
      {399901, 3, 17 * (19 + 5) + 8 * (19 + 9)},    // 57 div 10
      {100601, 1, 10 * 19 + 9 * 22},                // 5 div 10 = 0
      {151206, 0, 67 * 19},
      {550001, 10, 10 * (19 + 5) + 10 * 49},
      // The 300-ms arts, whatever the table holds.
      {397401, 0, 300}, {398101, 10, 300}, {401301, 5, 300}, {401501, 0, 300}, {801401, 10, 300},
      {220901, 10, 300}, {383301, 10, 300},
      // Neighbours of the 300-ms list read the table (absent: 300 anyway);
      // a table row keeps its own.
      {380901, 0, 29 * 19},
      // Art 10000 is a standard id: absent, 300. 10001 is self-made: unlisted, 0.
      {1000001, 10, 300}, {1000101, 10, 0},
  };
  // The division drops the remainder per frame, before multiplying by the frame count. For 399901
  // at class 3, 19 * 3 = 57 gives 5 ms a frame; dividing after summing the 17 frames would give 96
  // ms extra instead of 85.
  for (const auto& c : cases) EXPECT_EQ(GetMoveDuration(c.move, c.delay), c.ms) << c.move << " class " << c.delay;
}

// IsTopTierArt takes a move number, not an art id. The inner arts count as one run: 550001 and
// 552915 are in, 549901 and 553001 just outside are not. 5506 belongs to the run as well, though
// it has no timing.
TEST_F(RoleArtsCasesTest, TopTierArtsAndHaste) {
  const struct {
    int32_t move;
    bool top;
  } cases[] = {{105001, true}, {361601, true}, {272701, true}, {550001, true}, {550601, true}, {552915, true},
               {549901, false}, {553001, false}, {105101, false}, {300401, false}, {191501, true}, {191601, false}};
  for (const auto& c : cases) EXPECT_EQ(IsTopTierArt(c.move), c.top) << c.move;
  // Writes slot 10 directly, with no count and no level, so the answer depends on nothing but the
  // id. 3005 is the neighbour that must not match.
  role.MartialArts[10].ArtId = 3005;
  EXPECT_FALSE(KnowsHasteArt());
  role.MartialArts[10].ArtId = 3004;
  role.MartialArts[10].Level = 0;
  EXPECT_TRUE(KnowsHasteArt()) << "the id alone counts";
}

// Class and costs are separate tables. 5511 to 5520 have a class but fall back to the default
// costs, which are a minimum level of 600 and zeros. 5506, 5530 and 1050 have neither. A new art
// therefore needs an entry in both places to be complete.
TEST_F(RoleArtsCasesTest, EveryInnerArtClassAndCostGroup) {
  const struct {
    uint16_t art;
    int cls;  // -1: unchanged
    int minLevel, forceBase, forcePerLevel, auraPerLevel, auraBase;
  } cases[] = {
      {5500, 11, 150, 200, 1, 80, 2000}, {5501, 2, 150, 200, 1, 80, 2000},  {5502, 11, 150, 200, 1, 80, 2000},
      {5503, 2, 150, 225, 1, 40, 1000},  {5504, 11, 150, 225, 1, 40, 1000}, {5505, 2, 150, 250, 1, 20, 500},
      {5506, -1, 600, 0, 0, 0, 0},       {5507, 0, 150, 200, 1, 80, 2000},  {5508, 11, 150, 175, 1, 80, 3000},
      {5509, 3, 150, 200, 1, 80, 2000},  {5510, 4, 150, 200, 1, 80, 2000},  {5511, 11, 600, 0, 0, 0, 0},
      {5512, 2, 600, 0, 0, 0, 0},        {5513, 11, 600, 0, 0, 0, 0},       {5514, 2, 600, 0, 0, 0, 0},
      {5515, 11, 600, 0, 0, 0, 0},       {5516, 2, 600, 0, 0, 0, 0},        {5517, 0, 600, 0, 0, 0, 0},
      {5518, 11, 600, 0, 0, 0, 0},       {5519, 3, 600, 0, 0, 0, 0},        {5520, 4, 600, 0, 0, 0, 0},
      {5521, 4, 150, 225, 1, 40, 1000},  {5522, 1, 150, 200, 1, 80, 2000},  {5523, 11, 150, 200, 1, 80, 2000},
      {5524, 11, 150, 200, 1, 80, 2000}, {5525, 11, 150, 200, 1, 80, 2000}, {5526, 2, 150, 200, 1, 80, 2000},
      {5527, 11, 150, 225, 1, 40, 1000}, {5528, 3, 150, 200, 1, 80, 2000},  {5529, 11, 150, 200, 1, 80, 2000},
      {5530, -1, 600, 0, 0, 0, 0},       {1050, -1, 600, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // 99 is not a class in the table, so finding it afterwards proves that the slot was left alone
    // and not set to some default.
    uint8_t b = 99;
    AdjustInnerArtSlot(b, c.art);
    EXPECT_EQ(b, c.cls < 0 ? 99 : c.cls) << c.art;
    const InnerArtCosts k = GetInnerArtCosts(c.art);
    EXPECT_EQ(k.MinLevel, c.minLevel) << c.art;
    EXPECT_EQ(k.ForceBase, c.forceBase) << c.art;
    EXPECT_EQ(k.ForcePerLevel, c.forcePerLevel) << c.art;
    EXPECT_EQ(k.AuraPerLevel, c.auraPerLevel) << c.art;
    EXPECT_EQ(k.AuraBase, c.auraBase) << c.art;
  }
}

// Both costs are the base plus (level - 150) times the step. Art 5505 at 200 needs 250 + 50 = 300
// force and 500 + 50 * 20 = 1500 aura. Level 149 is charged as 150, which is 175 and 3000 for
// 5508, while level 0 is refused outright. Force is reported before aura.
TEST_F(RoleArtsCasesTest, InnerArtUseAtTheThresholds) {
  const struct {
    const char* name;
    uint16_t art;
    int32_t level, force, aura;
    bool wounded, meridians;
    int contest;  // 0 none, 1 first switch, 2 second
    const char* text;
  } cases[] = {
      {"C at 200", 5505, 200, 300, 1500, false, false, 0, ""},
      {"C at 200 short", 5505, 200, 299, 1500, false, false, 0, "内力不足"},
      {"B at 250", 5521, 250, 325, 5000, false, true, 0, ""},
      {"B at 250 aura short", 5521, 250, 325, 4999, false, true, 0, "杀气不足"},
      {"A at 300 without meridians", 5529, 300, 350, 14000, false, false, 0, ""},
      {"A at 300 without meridians short", 5529, 300, 349, 14000, false, false, 0, "内力不足"},
      {"A meridians wounded", 5500, 251, 105, 10000, true, true, 0, ""},
      {"A meridians wounded short", 5500, 251, 104, 10000, true, true, 0, "内力不足"},
      {"A meridians aura short", 5500, 400, 100, 9999, false, true, 0, "杀气不足"},
      {"A meridians contest", 5500, 251, 10, 1000, false, true, 1, ""},
      {"A meridians contest short", 5500, 251, 9, 1000, false, true, 2, "内力不足"},
      {"C meridians contest", 5505, 300, 15, 250, false, true, 1, ""},
      {"C meridians contest aura", 5505, 300, 15, 249, false, true, 1, "杀气不足"},
      {"D meridians contest", 5508, 300, 8, 1100, false, true, 2, ""},
      {"D meridians contest short", 5508, 300, 7, 1100, false, true, 2, "内力不足"},
      {"D contest at 300", 5508, 300, 32, 1500, false, false, 1, ""},
      {"D contest at 300 short", 5508, 300, 31, 1500, false, false, 1, "内力不足"},
      {"A contest wounded 200", 5500, 200, 26, 600, true, false, 2, ""},
      {"A contest wounded 200 short", 5500, 200, 25, 600, true, false, 2, "内力不足"},
      {"level 0 with meridians", 5500, 0, 9999, 99999, false, true, 0, "等级不符"},
      {"level 149 as 150", 5508, 149, 175, 3000, false, false, 0, ""},
      {"unlisted 5520 at 601 meridians", 5520, 601, 0, 0, false, true, 0, ""},
      {"unlisted 5520 at 599 meridians", 5520, 599, 0, 0, false, true, 0, ""},
  };
  // One fight serves all rows, because the loop overwrites each field that the rows vary; no Reset
  // is needed.
  StartFight(1);
  for (const auto& c : cases) {
    // Force is read from the fighter in the battle, aura from the role, so both objects have to be
    // filled in.
    fight->People[0].InnerForce = c.force;
    role.KillingAura = c.aura;
    // A wound raises the force by a twentieth and leaves the aura alone. For 5500 at 251 with
    // meridians, 100 becomes 105 and the aura stays at 10000.
    role.StatusCounters[23] = c.wounded ? 1 : 0;
    // The rows above level 250 fit a level held at 250 and 200 taken off the force. For 5500 at
    // 400 that is 200 + 100 - 200 = 100 force and 2000 + 100 * 80 = 10000 aura, so 9999 is
    // refused.
    role.MeridiansOpened = c.meridians;
    // Either switch alone makes it a contest, which divides both costs by ten. The force is
    // rounded, with a half going to the even number: 5508 at 300 needs 75 / 10 = 8 with meridians
    // and 325 / 10 = 32 without. Plain truncation would accept 7, and rounding halves up would
    // refuse 32.
    stage.EventSwitch1 = c.contest == 1;
    stage.EventSwitch2 = c.contest == 2;
    std::string text = "old";
    CheckInnerArtUse(c.art, c.level, text);
    EXPECT_EQ(text, c.text) << c.name;
  }
}

// The items fall into three cost groups: 250 force and 10000 aura, 300 and 15000, 350 and 20000.
// The checks run force, aura, weapon, and the first failure supplies the text, so 58635 with bare
// hands reports the weapon only once both costs are met. A contest divides the force by ten, 300
// to 30, but not the aura.
TEST_F(RoleArtsCasesTest, SkillItemGroupsAndTheFirstFailure) {
  const struct {
    const char* name;
    uint16_t item;
    int32_t force, aura;
    bool contest;
    const char* text;
  } cases[] = {
      {"58630 j0", 58630, 250, 10000, false, ""},
      {"58630 j0 short", 58630, 249, 10000, false, "内力不足"},
      {"58631 j1", 58631, 300, 15000, false, ""},
      {"58631 j1 aura short", 58631, 300, 14999, false, "杀气不足"},
      {"58632 j2", 58632, 350, 20000, false, ""},
      {"58635 j2 bare hands", 58635, 350, 20000, false, "手上武器不符"},
      {"58635 short before the weapon", 58635, 349, 20000, false, "内力不足"},
      {"58634 aura before the weapon", 58634, 300, 14999, false, "杀气不足"},
      {"58606 j0", 58606, 250, 10000, false, ""},
      {"58607 j1 aura", 58607, 300, 14999, false, "杀气不足"},
      {"short of both: force first", 58603, 0, 0, false, "内力不足"},
      {"contest j1", 58604, 30, 15000, true, ""},
      {"contest j1 short", 58604, 29, 15000, true, "内力不足"},
      {"contest aura not divided", 58603, 25, 9999, true, "杀气不足"},
  };
  for (const auto& c : cases) {
    // Starts a new fight for each row, which is why the force is set after it; set earlier, it
    // would go to the previous fight.
    StartFight(1);
    fight->People[0].InnerForce = c.force;
    role.KillingAura = c.aura;
    stage.EventSwitch1 = c.contest;
    stage.EventSwitch2 = 0;
    std::string text = "old";
    CheckSkillItemUse(c.item, text);
    EXPECT_EQ(text, c.text) << c.name;
  }
}

// Covers four checks that depend on battle kind, number, map or position. They share one role and
// one stage, so each block sets up the battle state it needs.
TEST_F(RoleArtsCasesTest, LockstepCampaignAndWeatherTables) {
  StartFight(5);
  role.LockstepFlag = 0;
  EXPECT_FALSE(IsLockstepFight());
  role.LockstepFlag = 1;
  // Changes the kind of the running fight in place: with the flag set, kind 3 is lockstep as well.
  fight->BattleKind = 3;
  EXPECT_TRUE(IsLockstepFight());

  const struct {
    int kind;  // -1 no battle
    int32_t number, map, faction;
    bool special;
  } campaigns[] = {
      {14, 1, 4802, 0, true},      {14, 1, 4302, 0, true},      {14, 1, 4803, 0, false},
      {10, 1, 1, 101, true},       {10, 1, 1, 100, false},      {3, 1, 4600, 101, false},
      {14, 127500, 1, 0, true},    {14, 127499, 1, 0, false},   {14, 380200, 1, 0, true},
      {14, 380300, 1, 0, true},    {14, 380900, 1, 0, true},    {14, 645500, 1, 0, true},
      {14, 645600, 1, 0, true},    {14, 819100, 1, 0, true},    {14, 380201, 1, 0, false},
      {10, 127505, 1, 0, false},   {-1, 127505, 4600, 101, false},
  };
  // In kind 14 either the map or the number is enough: maps 4802 and 4302 pass with number 1, and
  // 127500 passes on map 1. The numbers are narrow: 380200 passes and 380201 does not. Kind 10
  // goes by faction id instead, with 101 passing and 100 failing, and ignores a number such as
  // 127505.
  for (const auto& c : campaigns) {
    // Cleared first so that a row with kind -1 really runs without a battle. That row has a
    // number, map and faction that appear elsewhere in the table, and must still be false.
    CurrentFight = nullptr;
    if (c.kind >= 0) {
      StartFight(static_cast<uint8_t>(c.kind));
      fight->BattleNumber = c.number;
    }
    PlaceOwn(0, 0, c.map);
    role.SetFactionId(c.faction);
    EXPECT_EQ(IsSpecialCampaign(), c.special) << c.kind << " " << c.number << " map " << c.map;
  }

  const struct {
    int32_t map;
    uint8_t row;
    bool safe;
  } zones[] = {
      {9606, 148, false}, {9606, 149, true}, {9608, 150, false}, {9608, 151, true}, {9612, 151, true},
      {9609, 151, false}, {9609, 152, true}, {9613, 152, true},  {9610, 146, false}, {9610, 147, true},
      {9611, 147, true},  {9611, 146, false}, {9614, 200, false},
  };
  // The last campaign row leaves CurrentFight null, so a battle has to be started again before
  // fight is used.
  StartFight(5);
  for (const auto& z : zones) {
    PlaceOwn(0, 0, z.map);
    // The zone test takes the map from the character and the row from the fighter in slot 0. Each
    // map has its own first safe row, 149 on 9606 and 147 on 9610, while 9614 has none up to row
    // 200.
    fight->People[0].Row = z.row;
    EXPECT_EQ(IsInSiegeSafeZone(), z.safe) << z.map << " row " << int(z.row);
  }

  // The weather is decided from the battle screen, not from the fight, so a screen is needed here.
  // It lives on the stack; the fixture's destructor clears the pointer to it.
  TBX screen;
  BattleScreen = &screen;
  const struct {
    uint8_t kind;
    int32_t number;
    uint8_t weather;
  } weathers[] = {{3, 5624, 0}, {3, 5625, 3}, {3, 5633, 3}, {4, 5630, 0}, {5, 5630, 0}};
  // Kind and number must both fit: kind 3 gives weather 3 from 5625 on, 5624 gives 0, and 5630,
  // inside that range, gives 0 for kinds 4 and 5.
  for (const auto& w : weathers) {
    screen.BattleKind = w.kind;
    screen.RequestNumber = w.number;
    EXPECT_EQ(BattleWeatherKind(), w.weather) << int(w.kind) << " " << w.number;
  }
}

// In contest kinds both the request and the confirmation are refused, and each gives its own
// notice, so the same text appears twice. Kinds 6 and 18 share one text; 10 and 32 have their own.
TEST_F(RoleArtsCasesTest, ContestKindsRefuseSwitchesWithTheirNotice) {
  const struct {
    uint8_t kind;
    const char* notice;
  } cases[] = {{6, "武林大会,无法使用"}, {18, "武林大会,无法使用"}, {10, "门派比武,无法使用"}, {32, "模拟比武,无法使用"}};
  for (const auto& c : cases) {
    StartFight(c.kind);
    Human& h = Person(1, 501);
    // State 1 is the pending state that a confirmation would turn into 2. Starting from it lets
    // one value show that neither call did anything.
    h.SwitchState = 1;
    log.Notices.clear();
    SetFighterSwitch(501, 3);
    EXPECT_EQ(h.SwitchState, 1) << int(c.kind);
    ConfirmFighterSwitches();
    EXPECT_EQ(h.SwitchState, 1) << int(c.kind);
    EXPECT_EQ(Notices(), (std::vector<std::string>{c.notice, c.notice})) << int(c.kind);
  }
  // Other kinds, 5 and 11 among them, take the switch without a notice.
  for (uint8_t kind : {uint8_t{5}, uint8_t{11}, uint8_t{0}}) {
    StartFight(kind);
    Human& h = Person(0, 501);
    log.Notices.clear();
    // The request sets the state to 1 and the confirmation moves it to 2, so the two calls only
    // make sense in this order.
    SetFighterSwitch(501, 1);
    ConfirmFighterSwitches();
    EXPECT_EQ(h.SwitchState, 2) << int(kind);
    EXPECT_TRUE(log.Notices.empty()) << int(kind);
  }
}

// Just the value 1 sets a status; 0, 2 and 255 all store 0. The rows share one fighter and their
// order matters: counter 21 is set to 1 first, so the 0 after value 2 shows a clearing and not an
// untouched field.
TEST_F(RoleArtsCasesTest, StatusCountersAndNoFight) {
  StartFight(32);
  Human& h = Person(2, 600);
  const struct {
    uint8_t value;
    int counter;
    int16_t expect;
  } cases[] = {{1, 21, 1}, {2, 21, 0}, {1, 27, 1}, {0, 27, 0}, {255, 24, 0}, {1, 24, 1}};
  for (const auto& c : cases) {
    SetFighterStatus(600, c.value, c.counter);
    EXPECT_EQ(h.StatusValues[c.counter], c.expect) << int(c.value) << " -> " << c.counter;
  }
  EXPECT_TRUE(log.Notices.empty()) << "statuses have no notice in a contest kind";
  SetFighterStatus(601, 1, 22);  // nobody: nothing
  EXPECT_EQ(h.StatusValues[22], 0);

  // Without a running battle every function returns at once.
  CurrentFight = nullptr;
  log.Notices.clear();
  SetFighterSwitch(600, 1);
  SetFighterStatus(600, 1, 21);
  ConfirmFighterSwitches();
  ApplyFighterStates(State(1, 600, 5));
  EXPECT_TRUE(log.Notices.empty());
  // The fighter is still read after CurrentFight was set to null, so this relies on the fixture
  // keeping the battle object alive apart from that pointer.
  EXPECT_EQ(h.TimedStates[0].Code, 0);
}

// Kind k is stored at index k - 1 with code 32 + k, so kind 1 gives code 33 at index 0 and kind 3
// gives 35 at index 2. A player gets On set and the full value recorded, while an NPC gets just
// the remaining value, with On and Full at 0.
TEST_F(RoleArtsCasesTest, TimedStatesOfPlayersAndNpcs) {
  StartFight(1);
  Human& p = Person(1, 600);
  Human& twin = Person(4, 600);  // a second slot with the same id is not used
  // An NPC id carries its slot: (124900001 - 100000000) / 100000 = 249. The lookup goes straight
  // to that slot and then compares the whole id.
  Human& npc = fight->Npcs[249];
  npc.InUse = 1;
  npc.CharId = 124900001;
  Human& gone = fight->Npcs[3];
  gone.InUse = 0;
  gone.CharId = 100300000;
  Human& other = fight->Npcs[4];
  other.InUse = 1;
  // This id differs by one from the 100400000 in the message. Both lead to slot 4, so the entry is
  // rejected by the comparison of the full id alone.
  other.CharId = 100400001;
  // Set by hand because Person handles player slots only; 250 covers slot 249.
  fight->NpcHighWater = 250;
  // The records for the unused slot, the mismatched id and the unknown 601 come last or between
  // others and must be skipped without disturbing the fighters that match.
  ApplyFighterStates(State(1, 600, 10) + State(3, 600, 7) + State(1, 124900001, 40) + State(2, 100300000, 9) +
                     State(2, 100400000, 9) + State(1, 601, 3));
  EXPECT_EQ(p.TimedStates[0].Code, 33);
  EXPECT_EQ(p.TimedStates[0].Kind, 1);
  EXPECT_EQ(p.TimedStates[0].On, 1);
  EXPECT_EQ(p.TimedStates[0].Remaining, 10);
  EXPECT_EQ(p.TimedStates[0].Full, 10);
  EXPECT_EQ(p.TimedStates[2].Code, 35);
  EXPECT_EQ(p.TimedStates[2].Kind, 3);
  EXPECT_EQ(twin.TimedStates[0].Code, 0) << "the first match takes it";
  EXPECT_EQ(npc.TimedStates[0].Code, 33) << "slot 249";
  EXPECT_EQ(npc.TimedStates[0].Kind, 1);
  EXPECT_EQ(npc.TimedStates[0].On, 0);
  EXPECT_EQ(npc.TimedStates[0].Remaining, 40);
  EXPECT_EQ(npc.TimedStates[0].Full, 0);
  EXPECT_EQ(gone.TimedStates[0].Code, 0) << "slot not in use";
  EXPECT_EQ(other.TimedStates[0].Code, 0) << "the id must match the slot's";
  // A negative id stops the rest of the message.
  ApplyFighterStates(State(2, -5, 1) + State(2, 600, 8));
  EXPECT_EQ(p.TimedStates[1].Code, 0);
  // Sends the dropped record again by itself. It now takes effect, so its absence before was due
  // to the negative id in front of it and not to the record.
  ApplyFighterStates(State(2, 600, 8));
  EXPECT_EQ(p.TimedStates[1].Code, 34);
  EXPECT_EQ(p.TimedStates[1].Remaining, 8);
}

// The list is made of single ids with gaps, so the second array probes neighbours: 1050 is in and
// 1051 is out, 2627 and 2628 are in and 2629 is out. 3004, the haste art, is not top tier.
TEST_F(RoleArtsCasesTest, EveryTopTierArtAndTheDelayClassEdges) {
  const int32_t top[] = {1050, 1054, 1125, 1129, 1214, 1217, 1218, 1335, 1422, 1423, 1424, 1523,
                         1526, 1527, 1914, 1915, 2130, 2225, 2311, 2314, 2315, 2514, 2517, 2518,
                         2623, 2626, 2627, 2628, 2727, 3207, 3210, 3313, 3314, 3613, 3616};
  for (int32_t art : top) EXPECT_TRUE(IsTopTierArt(art * 100 + 1)) << art;
  const int32_t ordinary[] = {1051, 1055, 1126, 1215, 1336, 1425, 1524, 1916, 2131, 2226, 2312, 2316,
                              2515, 2519, 2624, 2629, 2726, 2728, 3208, 3211, 3315, 3614, 3617, 3004};
  for (int32_t art : ordinary) EXPECT_FALSE(IsTopTierArt(art * 100 + 1)) << art;
  const struct {
    uint16_t v;
    int32_t cls;
  } classes[] = {{39, 9}, {40, 8}, {79, 6}, {80, 4}, {65535, 10}};
  // The class falls as the level rises: 39 gives 9 and 40 gives 8, 79 gives 6 and 80 gives 4. The
  // largest uint16_t value is the exception and gives 10.
  for (const auto& c : classes) EXPECT_EQ(DelayClassOfLevel(c.v), c.cls) << c.v;
}

// CheckBattleUse returns true when the use is refused. Of the rows here, mode 2 in kinds 6 and 18
// is the refused case; mode 255 shows that an unlisted mode passes. A null notice in a row means
// that no notice may appear at all.
TEST_F(RoleArtsCasesTest, MoreBattleUseModes) {
  const struct {
    uint8_t mode;
    int kind;  // -1: no battle
    bool refused;
    const char* notice;
  } cases[] = {
      {0, 5, false, nullptr},  {2, 6, true, "非总坛战,无法使用"}, {2, 18, true, "非总坛战,无法使用"},
      {4, 10, false, nullptr}, {4, -1, false, nullptr},           {4, 32, false, nullptr},
      {1, 5, false, nullptr},  {3, 6, false, nullptr},            {255, 6, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " kind " << c.kind);
    log.Notices.clear();
    // The previous row's battle would otherwise remain for the row with kind -1.
    CurrentFight = nullptr;
    if (c.kind >= 0) StartFight(static_cast<uint8_t>(c.kind));
    EXPECT_EQ(CheckBattleUse(c.mode), c.refused);
    if (c.notice != nullptr) {
      EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
    } else {
      EXPECT_TRUE(log.Notices.empty());
    }
  }
  role.LockstepFlag = 1;
  StartFight(19);
  EXPECT_TRUE(IsLockstepFight());
}

// Follows the same functions from the dispatcher: 190 with 18 confirms the switches, 189 with 20
// applies timed states, 185 with 29 sets character flags, and 190 with 22 and 23 replace the worn
// firearm and kite.
TEST_F(RoleArtsCasesTest, TheServerMessagesReachTheFighters) {
  StartFight(1);
  Human& h = Person(1, 501);
  h.SwitchState = 1;
  stage.DispatchMessage(190, Bt(18));
  EXPECT_EQ(h.SwitchState, 2);
  stage.DispatchMessage(189, Bt(20) + State(2, 501, 44));
  EXPECT_EQ(h.TimedStates[1].Code, 34);
  EXPECT_EQ(h.TimedStates[1].Remaining, 44);
  // The character flags' handler reads only characters on the map: a
  // fighter that is not on it changes nothing.
  stage.DispatchMessage(185, Bt(29) + I(501) + Bt(3) + Bt(0) + I(501) + Bt(6) + Bt(1));
  EXPECT_EQ(h.SwitchState, 2) << "a fighter not on the map";
  EXPECT_EQ(h.StatusValues[23], 0) << "a fighter not on the map";
  // Put back to the pending state so that the 0 expected below can be told apart from a confirmed
  // switch.
  h.SwitchState = 1;
  // Now the character is on the map, and the same bytes take effect: each entry is an id, a flag
  // number and a value. Flag 3 with 0 clears the switch, and flag 6 with 1 sets status 23.
  roster.AddMan(501);
  stage.DispatchMessage(185, Bt(29) + I(501) + Bt(3) + Bt(0) + I(501) + Bt(6) + Bt(1));
  EXPECT_EQ(h.SwitchState, 0);
  EXPECT_EQ(h.StatusValues[23], 1);

  // Wear counts slots from 1 and WornSlots from 0, so slot 6 is read back at index 5. The message
  // names the old piece first and then the new one, each as id, key and extra.
  Wear(6, 14901, 0x40, 10);
  stage.DispatchMessage(190, Bt(22) + W(14901) + W(0x40) + Bt(10) + W(14902) + W(2) + Bt(3));
  EXPECT_EQ(role.WornSlots[5].ItemId, 14902);
  Wear(3, 23001, 1, 1);
  stage.DispatchMessage(190, Bt(23) + Bt(0));
  EXPECT_EQ(role.WornSlots[2].ItemId, 0);
  EXPECT_TRUE(Noticed("风筝已损坏"));
}

// Points the global cursor, skill state and menu handler at members of the fixture, since
// CancelPendingInteractions works through globals. The constructor drains the outgoing messages
// last, so that nothing sent during setup is counted as a withdrawal.
class CancelCasesTest : public RoleItemsTest {
 protected:
  CancelCasesTest() {
    GameCursor = &cursor;
    AdvancedSkillState = &skills;
    GameMenuHandler = &menus;
    Drain();
  }
  // Clears the globals before the members they point to are destroyed. FaceChooserWindow is
  // included because a test points it at a window on its own stack.
  ~CancelCasesTest() override {
    FaceChooserWindow = nullptr;
    GameMenuHandler = nullptr;
    AdvancedSkillState = nullptr;
    GameCursor = nullptr;
  }
  // Counts messages that are exactly the two bytes 160 and 25; a longer message with the same
  // beginning does not count.
  int Withdrawals(const std::vector<std::string>& sent) const {
    int n = 0;
    for (const std::string& m : sent) n += m == B({160, 25});
    return n;
  }
  Tgk_Cursor cursor;
  Tqel_HighLevelSkill skills;
  Tgk_MenuHandler menus;
};

// One call has to undo three things together: the window, the cursor shape with its pending click,
// and the open interaction, for which a single withdrawal is sent.
TEST_F(CancelCasesTest, TheFurnaceClosesAndTheCursorRests) {
  Tqel_GoldStoveForm::Open();
  ASSERT_NE(FurnaceWindow, nullptr);
  cursor.Mode = Tqel_GoldStoveForm::CursorShape;
  cursor.ClickPending = 1;
  CancelPendingInteractions();
  EXPECT_EQ(FurnaceWindow, nullptr);
  EXPECT_EQ(cursor.Mode, 0);
  EXPECT_EQ(cursor.ClickPending, 0);
  EXPECT_EQ(Withdrawals(Drain()), 1);
}

// Four windows of the first stall are open, yet one withdrawal is expected: it belongs to the
// interaction as a whole and not to each window.
TEST_F(CancelCasesTest, TheOwnStallWindowsCloseAndTheOtherSetStays) {
  EnsureStallGoods(FirstStall);
  EnsureStallPrices(FirstStall);
  EnsureStallUnitPrice(FirstStall);
  EnsureStallBuy(FirstStall);
  EnsureStallGoods(SecondStall);
  CancelPendingInteractions();
  EXPECT_EQ(FirstStall.Goods, nullptr);
  EXPECT_EQ(FirstStall.Prices, nullptr);
  EXPECT_EQ(FirstStall.UnitPrice, nullptr);
  EXPECT_EQ(FirstStall.BuyWindow, nullptr);
  EXPECT_NE(SecondStall.Goods, nullptr) << "only the portable stall's windows";
  EXPECT_EQ(Withdrawals(Drain()), 1) << "one withdrawal";
  // The stall sets outlive the test, and the cancel left this one open, so it has to be closed
  // here to keep it out of later tests.
  SecondStall.CloseAll();
}

// The chooser is put on the hide queue rather than closed directly, and a teleport is undone only
// while its effect is active.
TEST_F(CancelCasesTest, TheShownFaceChooserIsQueuedAndATeleportNotShowingStays) {
  Tvy_FaceOffForm face;
  FaceChooserWindow = &face;
  face.Visible = 1;
  Own().Y = 700;
  Own().Teleport.Active = 0;
  // Differs from Y on purpose: if the inactive teleport were undone, Y would move away from 700
  // and the check below would catch it.
  Own().Teleport.BaseY = 900;
  Own().ActionState = 5;  // acting, but no teleport effect
  role.TeleportRequestSent = 1;
  CancelPendingInteractions();
  EXPECT_EQ(menus.HideQueue, std::vector<Tgk_Form*>{&face});
  EXPECT_EQ(Own().ActionState, 5);
  EXPECT_EQ(Own().Y, 700);
  EXPECT_EQ(role.TeleportRequestSent, 1);
  // The queue still holds the address of face, which is destroyed at the end of this test, before
  // the menu handler is.
  menus.HideQueue.clear();
}

class WornReplacementCasesTest : public RoleItemsTest {};

// Id 0 in the firearm message, or a single 0 byte for the kite, means the piece broke. The firearm
// payload carries 7s after the id 0, so the zero key and extra show that the slot is cleared and
// not filled with them. No message is sent in return.
TEST_F(WornReplacementCasesTest, BrokenPiecesLeaveSlotFigureAndInventory) {
  const struct {
    const char* name;
    bool firearm;
    std::string payload;
    const char* notice;
  } cases[] = {
      {"firearm", true, W(14901) + W(0x40) + Bt(10) + W(0) + W(7) + Bt(7), "火枪已损坏"},
      {"kite", false, Bt(0), "风筝已损坏"},
  };
  for (const auto& c : cases) {
    role = Tgk_Role{};
    role.Id = kOwnId;
    role.Strength = 100;
    log.Notices.clear();
    const int slot = c.firearm ? 6 : 3;
    const uint16_t id = c.firearm ? 14901 : 23001;
    Wear(slot, id, 0x40, 10);
    Wear(c.firearm ? 3 : 6, c.firearm ? 23001 : 14901, 2, 3);  // the other worn piece stays
    // Takes the extra before the key, the opposite of Wear, so the same 10 and 0x40 appear
    // swapped.
    Own().SetWornItem(c.firearm ? 6 : 3, id, 10, 0x40);
    if (c.firearm) {
      role.ReplaceWornFirearm(c.payload);
    } else {
      role.ReplaceWornKite(c.payload);
    }
    const WornItemSlot& w = role.WornSlots[slot - 1];
    EXPECT_EQ(w.ItemId, 0) << c.name;
    EXPECT_EQ(w.SecondKey, 0) << c.name;
    EXPECT_EQ(w.Extra, 0) << c.name;
    EXPECT_EQ(role.CountItem(id), 0) << c.name << ": not back in the inventory";
    // The figure's array is indexed differently from the role's: the firearm of slot 6 is Worn[2]
    // here and WornSlots[5] there, the kite of slot 3 is Worn[1] and WornSlots[2].
    EXPECT_EQ(Own().Worn[c.firearm ? 2 : 1].ItemId, 0) << c.name;
    EXPECT_EQ(role.WornSlots[(c.firearm ? 3 : 6) - 1].ItemId, c.firearm ? 23001 : 14901) << c.name;
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice}) << c.name;
    EXPECT_TRUE(Drain().empty()) << c.name;
  }
}

// The firearm message repeats the old piece before the new one, while the kite message holds just
// the new piece. In both cases the slot and the figure change together, and neither old nor new
// piece passes through the inventory.
TEST_F(WornReplacementCasesTest, ReplacementsAreWornWholeAtOnce) {
  const struct {
    const char* name;
    bool firearm;
    std::string payload;
    uint16_t newId, newKey;
    uint8_t newExtra;
  } cases[] = {
      {"firearm", true, W(14901) + W(0x40) + Bt(10) + W(14902) + W(0x80) + Bt(20), 14902, 0x80, 20},
      {"kite", false, W(23002) + W(0x31) + Bt(9), 23002, 0x31, 9},
  };
  for (const auto& c : cases) {
    role = Tgk_Role{};
    role.Id = kOwnId;
    role.Strength = 100;
    log.Notices.clear();
    const int slot = c.firearm ? 6 : 3;
    const uint16_t old = c.firearm ? 14901 : 23001;
    Wear(slot, old, 0x40, 10);
    // A leftover state of the old piece; the new one has to start at 0, so the replacement must
    // reset it along with id, key and extra.
    role.WornSlots[slot - 1].State = 18;
    Own().SetWornItem(c.firearm ? 6 : 3, old, 10, 0x40);
    if (c.firearm) {
      role.ReplaceWornFirearm(c.payload);
    } else {
      role.ReplaceWornKite(c.payload);
    }
    const WornItemSlot& w = role.WornSlots[slot - 1];
    EXPECT_EQ(w.ItemId, c.newId) << c.name;
    EXPECT_EQ(w.SecondKey, c.newKey) << c.name;
    EXPECT_EQ(w.Extra, c.newExtra) << c.name;
    EXPECT_EQ(w.State, 0) << c.name;
    const auto& shown = Own().Worn[c.firearm ? 2 : 1];
    EXPECT_EQ(shown.ItemId, c.newId) << c.name;
    EXPECT_EQ(shown.Value, c.newKey) << c.name;
    EXPECT_EQ(shown.Extra, c.newExtra) << c.name;
    EXPECT_EQ(role.CountItem(old), 0) << c.name;
    EXPECT_EQ(role.CountItem(c.newId), 0) << c.name << ": worn, not carried";
    EXPECT_TRUE(log.Notices.empty()) << c.name;
    EXPECT_TRUE(Drain().empty()) << c.name;
  }
}

}  // namespace
