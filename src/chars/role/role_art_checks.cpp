// Whether the own role may learn an art from an item: the inner-art
// manuals and the arts they build on, the special-art items, the art-set
// books, and the arts the third rebirth asks for. Pure rules over OwnRole
// and the online time; the item window shows what they answer.
#include <algorithm>
#include <charconv>
#include <string>

#include "battle/bx_fight.h"
#include "chars/gk_role.h"
#include "chars/role/role_art_rules.h"
#include "stage/gk_stagectrl.h"
#include "windows/gk_controlform.h"

namespace {

// What a condition reads of the role.
enum class Of : uint8_t { None, Str, Cou, Ins, For, Com, Agi, Con, Cas, Exp, WExp, Skill, Art, NoArt, EitherArt };
enum class Op : uint8_t { Ge, Le, Eq, Ne };

// One condition of a table row. The default one, with Of::None, holds for any role, so the places
// a row leaves out never refuse anything.
struct Cond {
  Of of = Of::None;
  Op op = Op::Ge;
  uint16_t index = 0;  // basic skill number or art id
  uint32_t value = 0;  // the bound, or an art's level
  uint16_t index2 = 0;  // EitherArt: the second art and its level
  uint16_t value2 = 0;
};

constexpr Cond Ge(Of of, uint32_t v) { return Cond{of, Op::Ge, 0, v, 0, 0}; }
constexpr Cond Le(Of of, uint32_t v) { return Cond{of, Op::Le, 0, v, 0, 0}; }
// Index n counts from 0. ValueOf answers 0 from index 15 on, so a condition with a positive bound
// there could never hold.
constexpr Cond Skill(uint16_t n, uint32_t v) { return Cond{Of::Skill, Op::Ge, n, v, 0, 0}; }
constexpr Cond Art(uint16_t a, uint16_t level) { return Cond{Of::Art, Op::Ge, a, level, 0, 0}; }
// Holds while no slot contains the art at whatever level. Holds asks for level 0, which any held
// art reaches, and negates the answer; the Op is not read.
constexpr Cond NoArt(uint16_t a) { return Cond{Of::NoArt, Op::Eq, a, 0, 0, 0}; }
// One art at its own level is enough: item 58661 accepts art 3803 from level 60 or art 3843 from
// level 70.
constexpr Cond EitherArt(uint16_t a, uint16_t la, uint16_t b, uint16_t lb) { return Cond{Of::EitherArt, Op::Ge, a, la, b, lb}; }
// Compares with exactly 1, and NotCastrated accepts every other value, not just 0.
constexpr Cond Castrated() { return Cond{Of::Cas, Op::Eq, 0, 1, 0, 0}; }
constexpr Cond NotCastrated() { return Cond{Of::Cas, Op::Ne, 0, 1, 0, 0}; }

// The length of every condition row. The longest, such as those of manual 58668, use all eight
// places, so a ninth condition does not compile until this grows.
constexpr int kConds = 8;
using Conds = Cond[kConds];

// Fetches the number a condition compares. None and the art conditions would end in the default 0,
// but Holds settles them before it comes here.
uint32_t ValueOf(const Tgk_Role& r, Of of, uint16_t index) {
  switch (of) {
    case Of::Str: return r.Strength;
    case Of::Cou: return r.Courage;
    case Of::Ins: return r.Insight;
    case Of::For: return r.Fortune;
    case Of::Com: return r.Composure;
    case Of::Agi: return r.Agility;
    case Of::Con: return r.Constitution;
    case Of::Cas: return r.Castrated;
    case Of::Exp: return r.Experience;
    case Of::WExp: return r.WorldExperience;
    case Of::Skill: return index < 15 ? r.BasicSkills[index].Level : 0;
    default: return 0;
  }
}

bool Holds(const Tgk_Role& r, const Cond& c) {
  // Art conditions are settled first, as they search the art slots instead of comparing a number.
  // HasArtAtLevel reads OwnRole and not r, so r must be the own role, or one row would mix the
  // data of two roles.
  switch (c.of) {
    case Of::None: return true;
    case Of::Art: return HasArtAtLevel(c.index, static_cast<uint16_t>(c.value));
    case Of::NoArt: return !HasArtAtLevel(c.index, 0);
    case Of::EitherArt:
      return HasArtAtLevel(c.index, static_cast<uint16_t>(c.value)) || HasArtAtLevel(c.index2, c.value2);
    default: break;
  }
  const uint32_t v = ValueOf(r, c.of, c.index);
  switch (c.op) {
    case Op::Ge: return v >= c.value;
    case Op::Le: return v <= c.value;
    case Op::Eq: return v == c.value;
    case Op::Ne: return v != c.value;
  }
  return false;
}

bool AllHold(const Tgk_Role& r, const Conds& cs) {
  // The conditions are joined by "and", and a row without entries passes.
  return std::all_of(std::begin(cs), std::end(cs), [&r](const Cond& c) { return Holds(r, c); });
}

// ---- inner-art manuals ----

constexpr uint32_t M = 1000000;

// Ties a manual to its inner art and two condition blocks. GetManualGrade tests grade200 together
// with the prerequisite rows of kind 1, and grade150 with those of kind 3, so a change to one
// block must be weighed against the matching rows in kPrerequisites.
struct Manual {
  uint16_t item;
  uint16_t twin;  // its time-gated twin (0 none)
  uint16_t art;
  Conds grade200;
  Conds grade150;
};

// One row for each item, because the search stops at the first match. In the first row grade 200
// asks for strength of at least 60 and insight of at most 25, while grade 150 accepts strength 50
// and insight 28. The insight bound there is an upper one, so a role can have too much of it.
constexpr Manual kManuals[] = {
    {58669, 57967, 5500,
     {Ge(Of::Str, 60), Le(Of::Ins, 25), Ge(Of::For, 50), Ge(Of::Con, 55), Ge(Of::Exp, 50 * M), Ge(Of::WExp, 50000), Skill(11, 130)},
     {Ge(Of::Str, 50), Le(Of::Ins, 28), Ge(Of::For, 40), Ge(Of::Con, 45), Ge(Of::Exp, 50 * M), Ge(Of::WExp, 50000), Skill(11, 130)}},
    {58670, 57968, 5501,
     {Ge(Of::Cou, 35), Ge(Of::Ins, 65), Ge(Of::For, 45), Ge(Of::Com, 35), Ge(Of::WExp, 50000), Skill(2, 130)},
     {Ge(Of::Cou, 30), Ge(Of::Ins, 60), Ge(Of::For, 40), Ge(Of::Com, 30), Ge(Of::WExp, 50000), Skill(2, 130)}},
    {58671, 57969, 5502,
     {Ge(Of::Ins, 60), Ge(Of::For, 55), Ge(Of::Com, 35), Ge(Of::Agi, 50), Ge(Of::WExp, 50000), Skill(6, 130)},
     {Ge(Of::Ins, 55), Ge(Of::For, 45), Ge(Of::Com, 30), Ge(Of::Agi, 50), Ge(Of::WExp, 50000), Skill(6, 130)}},
    {58676, 57974, 5503,
     {Ge(Of::Cou, 30), Ge(Of::Ins, 40), Ge(Of::Agi, 50), Ge(Of::WExp, 48000), Skill(2, 130), Castrated()},
     {Ge(Of::Cou, 25), Ge(Of::Ins, 30), Ge(Of::Agi, 45), Ge(Of::WExp, 48000), Skill(2, 130), Castrated()}},
    {58675, 57973, 5504,
     {Ge(Of::Str, 60), Ge(Of::For, 40), Ge(Of::Con, 50), Ge(Of::WExp, 48000), Skill(11, 125)},
     {Ge(Of::Str, 50), Ge(Of::For, 40), Ge(Of::Con, 45), Ge(Of::WExp, 48000), Skill(11, 130)}},
    {58678, 57976, 5505,
     {Ge(Of::Str, 60), Ge(Of::For, 50), Ge(Of::Agi, 45), Ge(Of::WExp, 45000), Skill(2, 130)},
     {Ge(Of::Str, 55), Ge(Of::For, 40), Ge(Of::Agi, 40), Ge(Of::WExp, 45000), Skill(2, 130)}},
    {58673, 57971, 5507,
     {Ge(Of::Str, 60), Ge(Of::Ins, 50), Ge(Of::For, 35), Ge(Of::Agi, 40), Ge(Of::Exp, 45 * M), Ge(Of::WExp, 50000), Skill(0, 130)},
     {Ge(Of::Str, 50), Ge(Of::Ins, 40), Ge(Of::For, 30), Ge(Of::Agi, 40), Ge(Of::Exp, 45 * M), Ge(Of::WExp, 50000), Skill(0, 130)}},
    {58668, 0, 5508,
     {Ge(Of::Str, 40), Ge(Of::Cou, 30), Ge(Of::For, 60), Ge(Of::Agi, 45), Ge(Of::Con, 30), Ge(Of::Exp, 80 * M), Ge(Of::WExp, 100000),
      Skill(11, 130)},
     {Ge(Of::Str, 40), Ge(Of::Cou, 30), Ge(Of::For, 50), Ge(Of::Agi, 45), Ge(Of::Con, 30), Ge(Of::Exp, 80 * M), Ge(Of::WExp, 100000),
      Skill(11, 130)}},
    {58674, 57972, 5509,
     {Ge(Of::Str, 55), Ge(Of::Cou, 25), Ge(Of::Com, 35), Ge(Of::Agi, 55), Ge(Of::Exp, 45 * M), Ge(Of::WExp, 50000), Skill(3, 130)},
     {Ge(Of::Str, 45), Ge(Of::Cou, 20), Ge(Of::Com, 30), Ge(Of::Agi, 40), Ge(Of::Exp, 45 * M), Ge(Of::WExp, 50000), Skill(3, 130)}},
    {58672, 57970, 5510,
     {Ge(Of::Cou, 28), Ge(Of::Ins, 60), Ge(Of::For, 40), Ge(Of::Agi, 50), Ge(Of::Exp, 45 * M), Ge(Of::WExp, 50000), Skill(4, 130)},
     {Ge(Of::Cou, 28), Ge(Of::Ins, 50), Ge(Of::For, 30), Ge(Of::Agi, 45), Ge(Of::Exp, 45 * M), Ge(Of::WExp, 50000), Skill(4, 130)}},
    {58677, 57975, 5521,
     {Ge(Of::Str, 55), Ge(Of::Cou, 25), Ge(Of::Ins, 50), Ge(Of::For, 35), Ge(Of::Agi, 45), Ge(Of::Exp, 45 * M), Ge(Of::WExp, 50000),
      Skill(4, 130)},
     {Ge(Of::Str, 45), Ge(Of::Cou, 25), Ge(Of::Ins, 50), Ge(Of::For, 35), Ge(Of::Agi, 45), Ge(Of::Exp, 45 * M), Ge(Of::WExp, 50000),
      Skill(4, 130)}},
    {57978, 57977, 5522,
     {Ge(Of::Str, 60), Ge(Of::Ins, 55), Ge(Of::Com, 35), Ge(Of::Con, 50), Ge(Of::WExp, 50000), Skill(1, 130)},
     {Ge(Of::Str, 55), Ge(Of::Ins, 45), Ge(Of::Com, 30), Ge(Of::Con, 50), Ge(Of::WExp, 50000), Skill(1, 130)}},
    {57980, 57979, 5523,
     {Ge(Of::Str, 60), Ge(Of::For, 50), Ge(Of::Con, 40), Ge(Of::WExp, 60000), Skill(11, 130)},
     {Ge(Of::Str, 50), Ge(Of::For, 40), Ge(Of::Con, 35), Ge(Of::WExp, 60000), Skill(11, 130)}},
    {33613, 33612, 5524,
     {Ge(Of::Str, 60), Ge(Of::For, 55), Ge(Of::Con, 55), Ge(Of::WExp, 60000), Skill(11, 130)},
     {Ge(Of::Str, 50), Ge(Of::For, 50), Ge(Of::Con, 45), Ge(Of::WExp, 60000), Skill(11, 130)}},
    {33615, 33614, 5525,
     {Ge(Of::Str, 60), Ge(Of::Ins, 50), Ge(Of::For, 35), Ge(Of::Con, 40), Ge(Of::WExp, 60000), Skill(11, 130)},
     {Ge(Of::Str, 50), Ge(Of::Ins, 40), Ge(Of::For, 30), Ge(Of::Con, 40), Ge(Of::WExp, 60000), Skill(11, 130)}},
    {33705, 0, 5526,
     {Ge(Of::Str, 60), Ge(Of::For, 50), Ge(Of::Agi, 45), Ge(Of::WExp, 45000), Skill(2, 130)},
     {Ge(Of::Str, 55), Ge(Of::For, 40), Ge(Of::Agi, 40), Ge(Of::WExp, 45000), Skill(2, 130)}},
    {33707, 33706, 5527,
     {Ge(Of::Str, 60), Ge(Of::Ins, 50), Ge(Of::Com, 40), Ge(Of::Con, 50), Ge(Of::WExp, 60000), Skill(11, 130)},
     {Ge(Of::Str, 55), Ge(Of::Ins, 45), Ge(Of::Com, 30), Ge(Of::Con, 45), Ge(Of::WExp, 60000), Skill(11, 130)}},
    {33709, 33708, 5528,
     {Ge(Of::Str, 55), Ge(Of::Cou, 30), Ge(Of::For, 35), Ge(Of::Agi, 60), Ge(Of::WExp, 60000), Skill(3, 130)},
     {Ge(Of::Str, 45), Ge(Of::Cou, 20), Ge(Of::For, 30), Ge(Of::Agi, 45), Ge(Of::WExp, 60000), Skill(3, 130)}},
    {33819, 33818, 5529,
     {Ge(Of::Str, 55), Ge(Of::Ins, 30), Ge(Of::For, 35), Ge(Of::Agi, 60), Ge(Of::WExp, 60000), Skill(11, 130)},
     {Ge(Of::Str, 45), Ge(Of::Ins, 20), Ge(Of::For, 30), Ge(Of::Agi, 50), Ge(Of::WExp, 60000), Skill(11, 130)}},
};

// Manual 58668's middle grade: the grade-200 block with more courage and
// constitution, and no prerequisite arts.
constexpr Conds kManual58668Grade180 = {Ge(Of::Str, 40), Ge(Of::Cou, 33), Ge(Of::For, 60), Ge(Of::Agi, 45),
                                        Ge(Of::Con, 33), Ge(Of::Exp, 80 * M), Ge(Of::WExp, 100000), Skill(11, 130)};

// These items skip the condition blocks: online time alone decides between 200 and 0. Item 57974
// is not listed because GetManualGrade handles it earlier, with a condition on Castrated besides
// the time.
constexpr uint16_t kTimeGatedManuals[] = {33612, 33614, 33704, 33706, 33708, 33818, 57967, 57968, 57969,
                                          57970, 57971, 57972, 57973, 57975, 57976, 57977, 57979};
// 4,500 hours of 48 units.
constexpr int32_t kManualOnlineTime = 216000;

// ---- the arts an inner art builds on ----

struct ArtLevel {
  // Art 0 marks an empty entry, which lets the arrays below be filled only as far as needed.
  uint16_t art = 0;
  uint16_t level = 0;
};

// A gate (factions, 0 for none; FactionSkillLevel 100 when needSkill; with
// exceptFaction the gate holds for all but that faction below level 100),
// then the arts: every `all` art, and one of `any` (or both `pair` arts) when
// any are named.
struct Prerequisite {
  uint16_t art;
  uint8_t kinds;  // 1, 3, or 4 for both
  uint16_t faction1, faction2;
  // Read only after the faction has matched; a row with faction1 = 0 passes before this is looked
  // at.
  bool needSkill;
  bool exceptFaction;
  ArtLevel all[2];
  // Counts as a single alternative beside those in `any`: both arts are needed, and one of them
  // alone gives nothing.
  ArtLevel pair[2];
  // Sized for the longest list, that of art 5508, which fills all 24 entries.
  ArtLevel any[24];
};

// Matches whichever kind is asked for, so it must differ from the kinds 1 and 3 that
// GetManualGrade passes.
constexpr uint8_t kBoth = 4;

// An art may have several rows, split by kind or by faction, and their order matters: the first
// row that fits the kind and whose gate holds decides alone. Art 5525, for example, has one row
// for faction 32 and another for faction 33, with different lists.
constexpr Prerequisite kPrerequisites[] = {
    {5500, kBoth, 26, 0, true, false, {}, {}, {{2618, 180}, {2626, 200}}},
    {5501, 1, 15, 19, true, false, {}, {}, {{3869, 180}, {1526, 200}}},
    {5501, 3, 15, 19, true, false, {}, {},
     {{3869, 180}, {1909, 180}, {1521, 180}, {1526, 200}, {1527, 200}, {1914, 200}, {1523, 170}}},
    {5502, kBoth, 0, 0, false, false, {}, {}, {{2725, 200}, {2726, 200}, {2708, 180}, {2724, 180}}},
    {5503, 1, 0, 0, false, false, {}, {}, {{3810, 200}}},
    {5503, 3, 0, 0, false, false, {{3810, 150}}, {},
     {{3874, 180}, {3869, 180}, {1521, 180}, {2309, 180}, {1526, 200}, {1527, 200}, {1914, 200}, {2314, 200},
      {2518, 200}, {1523, 170}, {2311, 170}}},
    {5504, 1, 25, 0, false, false, {}, {}, {{3898, 180}, {2517, 200}}},
    {5504, 3, 25, 0, false, false, {}, {}, {{3898, 180}, {2517, 200}, {2514, 170}}},
    {5505, kBoth, 0, 0, false, false, {}, {},
     {{3874, 180}, {3869, 180}, {1521, 180}, {2309, 180}, {1420, 180}, {1421, 180}, {2126, 180}, {2724, 180},
      {1526, 200}, {1527, 200}, {1914, 200}, {2314, 200}, {2518, 200}, {1422, 200}, {1423, 200}, {2128, 200},
      {2726, 200}, {4018, 200}, {1523, 170}, {2311, 170}, {1424, 170}}},
    {5507, 1, 0, 0, false, false, {}, {{3883, 200}, {3887, 200}}, {{3205, 180}, {3210, 200}, {3207, 170}}},
    {5507, 3, 0, 0, false, false, {{3883, 100}, {3887, 100}}, {}, {{3205, 180}, {3210, 200}, {3207, 170}}},
    {5508, kBoth, 0, 0, false, false, {}, {},
     {{1107, 180}, {3607, 180}, {2618, 180}, {1040, 180}, {1209, 180}, {3898, 180}, {3800, 180}, {2605, 180},
      {1210, 180}, {1054, 200}, {1129, 200}, {1217, 200}, {1218, 200}, {2315, 200}, {2517, 200}, {2626, 200},
      {2628, 200}, {3313, 200}, {3616, 200}, {1050, 170}, {1125, 170}, {1214, 170}, {2514, 170}, {3613, 170}}},
    {5509, kBoth, 10, 0, true, false, {}, {}, {{1019, 200}}},
    {5510, 1, 26, 0, true, false, {}, {}, {{2621, 80}}},
    {5510, 3, 26, 0, true, false, {{2621, 80}}, {}, {{2620, 180}, {2627, 200}, {2623, 170}}},
    {5510, kBoth, 21, 36, true, false, {}, {},
     {{4020, 200}, {3607, 180}, {2126, 180}, {2125, 180}, {3616, 200}, {2128, 200}, {2129, 200}}},
    {5521, kBoth, 33, 0, true, true, {}, {}, {{3305, 200}}},
    {5522, kBoth, 23, 0, true, false, {}, {}, {{3800, 180}, {2309, 180}, {2315, 200}, {2314, 200}, {4247, 200}}},
    {5523, kBoth, 22, 0, true, false, {}, {}, {{2224, 180}, {2234, 180}, {2235, 200}, {2236, 200}}},
    {5524, kBoth, 10, 0, true, false, {}, {}, {{1040, 180}, {1054, 200}, {1050, 170}}},
    {5525, kBoth, 32, 0, true, false, {}, {}, {{3205, 180}, {3210, 200}, {4019, 200}, {3207, 170}, {3314, 170}}},
    {5525, kBoth, 33, 0, true, false, {}, {}, {{4019, 200}, {3308, 180}, {3313, 200}, {3314, 170}}},
    {5526, kBoth, 14, 0, true, false, {}, {}, {{1420, 180}, {1421, 180}, {1422, 200}, {1423, 200}}},
    {5527, kBoth, 11, 0, true, false, {}, {}, {{1107, 180}, {1129, 200}, {1125, 170}}},
    {5528, kBoth, 12, 0, true, false, {}, {}, {{1209, 180}, {1210, 180}, {1217, 200}, {1218, 200}, {3827, 200}}},
    {5529, kBoth, 13, 0, true, false, {}, {},
     {{1331, 180}, {1332, 180}, {1333, 180}, {1337, 200}, {1338, 200}, {1339, 200}, {1334, 170}}},
};

bool GateHolds(const Tgk_Role& r, const Prerequisite& p) {
  const int32_t f = r.GetFactionId();
  const bool skilled = r.FactionSkillLevel >= 100;
  // Refuses only the named faction below level 100. For art 5521 a role of faction 33 fails at 99
  // and passes at 100, while a role of faction 12 passes at level 0.
  if (p.exceptFaction) return !(f == p.faction1 && !skilled);
  if (p.faction1 == 0) return true;
  // The test for faction2 == 0 matters for a role whose faction id is 0: without it, the empty
  // second place would count as a match.
  if (f != p.faction1 && (p.faction2 == 0 || f != p.faction2)) return false;
  return !p.needSkill || skilled;
}

bool ArtsHold(const Prerequisite& p) {
  // These arts are demanded whatever else the row offers. For art 5507 with kind 3, arts 3883 and
  // 3887 must both reach level 100 before the alternatives are looked at.
  for (const ArtLevel& a : p.all)
    if (a.art != 0 && !HasArtAtLevel(a.art, a.level)) return false;
  // Remembers whether the row offers alternatives at all, so that "none named" can be told from
  // "none reached" at the end.
  bool named = false;
  for (const ArtLevel& a : p.any) {
    if (a.art == 0) continue;
    named = true;
    if (HasArtAtLevel(a.art, a.level)) return true;
  }
  // For art 5507 with kind 1, arts 3883 and 3887 at level 200 together do the same service as art
  // 3205 at level 180 alone.
  if (p.pair[0].art != 0) {
    named = true;
    if (HasArtAtLevel(p.pair[0].art, p.pair[0].level) && HasArtAtLevel(p.pair[1].art, p.pair[1].level)) return true;
  }
  // A row that names no alternatives passes on its required arts; one that names some has found
  // none of them fulfilled by now.
  return !named;
}

// Without a stage the time counts as 0, which is below both time limits, so the time-gated answers
// become refusals.
int32_t OnlineTime() { return GameStage != nullptr ? GameStage->OnlineTime : 0; }

// ---- special-art items ----

struct SpecialArtItem {
  uint16_t item;
  Conds first;  // with the art that must be absent
  Conds attributes;
  // The item that replaces the attributes block when that fails. It does not replace anything in
  // the first block.
  uint16_t token;
};

// Each row's first block ends with NoArt, so an item is refused once its art is held. Rows differ
// in more than their numbers: 58658, 58659 and 58661 do not ask for NotCastrated, and some rows
// demand other arts at a level first.
constexpr SpecialArtItem kSpecialArtItems[] = {
    {58652,
     {Ge(Of::Exp, 50 * M), Ge(Of::WExp, 48000), NotCastrated(), Art(3805, 100), Art(3931, 60), Art(3504, 60), NoArt(4023)},
     {Le(Of::Ins, 20), Ge(Of::For, 45), Ge(Of::Con, 50)}, 28206},
    {58653, {Ge(Of::Exp, 48 * M), Ge(Of::WExp, 45000), NotCastrated(), NoArt(4024)},
     {Ge(Of::Ins, 70), Ge(Of::For, 50), Ge(Of::Con, 48)}, 28207},
    {58654, {Ge(Of::Exp, 44 * M), Ge(Of::WExp, 35000), NotCastrated(), NoArt(4025)}, {Ge(Of::Ins, 65), Ge(Of::Con, 50)}, 28208},
    {58655, {Ge(Of::Exp, 44 * M), Ge(Of::WExp, 43000), NotCastrated(), Art(3809, 100), NoArt(4026)},
     {Ge(Of::Cou, 35), Ge(Of::Con, 50)}, 28209},
    {58656, {Ge(Of::Exp, 45 * M), Ge(Of::WExp, 40000), NotCastrated(), NoArt(4027)}, {Ge(Of::Ins, 60), Ge(Of::For, 50)}, 28210},
    {58657, {Ge(Of::Exp, 45 * M), Ge(Of::WExp, 36000), NotCastrated(), Art(2708, 150), NoArt(4028)},
     {Ge(Of::Str, 45), Ge(Of::For, 40), Ge(Of::Com, 40)}, 28211},
    {58658, {Ge(Of::Exp, 38 * M), Ge(Of::WExp, 33000), NoArt(4029)}, {Ge(Of::Cou, 30), Ge(Of::For, 40), Ge(Of::Agi, 40)}, 28212},
    {58659, {Ge(Of::Exp, 45 * M), Ge(Of::WExp, 38000), NoArt(4030)}, {Ge(Of::Cou, 28), Ge(Of::Com, 40)}, 28213},
    {58660, {Ge(Of::Exp, 40 * M), Ge(Of::WExp, 34000), NotCastrated(), NoArt(4031)},
     {Ge(Of::Str, 45), Ge(Of::Ins, 60), Ge(Of::Con, 45)}, 28214},
    {58661, {Ge(Of::Exp, 43 * M), Ge(Of::WExp, 36000), EitherArt(3803, 60, 3843, 70), NoArt(4032)},
     {Ge(Of::Cou, 28), Ge(Of::Ins, 50), Ge(Of::Con, 45)}, 28215},
};

// ---- art-set books: what each art asks beyond the common conditions ----

struct ArtSetRule {
  // Adds to the common conditions in CheckArtSetItem and never replaces them. An art without a row
  // has no conditions of its own.
  uint16_t art;
  Conds conds;
};

constexpr ArtSetRule kArtSetRules[] = {
    {3809, {NotCastrated()}},
    {3879, {NotCastrated(), Art(3809, 100)}},
    {3827, {Skill(3, 130), NotCastrated()}},
    {4010, {Skill(11, 130)}},
    {4018, {Skill(2, 130), NotCastrated()}},
    {4019, {Skill(0, 130), NotCastrated()}},
    {4020, {Skill(4, 130), NotCastrated()}},
    {4021, {Skill(11, 130), NotCastrated()}},
    {4247, {Skill(1, 130)}},
};

// 4,000 hours of 48 units.
constexpr int32_t kArtSetOnlineTime = 192000;

// Three groups must each supply one art. The inner arts are split over two lists because they need
// different levels, so moving an id from one list to the other changes the level it must reach.
constexpr uint16_t kRebirthArts[] = {2202, 3843, 4023, 4024, 4025, 4026, 4027, 4028, 4029, 4030, 4031};
constexpr uint16_t kRebirthInnerArts342[] = {5500, 5501, 5502, 5504, 5507, 5510, 5522, 5524, 5525, 5526, 5527, 5529};
constexpr uint16_t kRebirthInnerArts350[] = {5503, 5505, 5509, 5516, 5521, 5523, 5528};
constexpr uint16_t kRebirthSetArts[] = {3827, 4010, 4018, 4019, 4020, 4021, 4247};

// Taking the array by reference lets the compiler deduce N, so lists of different lengths share
// this one test.
template <size_t N>
bool AnyAtLevel(const uint16_t (&arts)[N], uint16_t level) {
  return std::any_of(std::begin(arts), std::end(arts), [level](uint16_t a) { return HasArtAtLevel(a, level); });
}

}  // namespace

bool HasArtAtLevel(uint16_t artId, uint16_t minLevel) {
  // Empty slots carry art id 0, so a search for 0 would match one of them at level 0 and report an
  // art that is not there.
  if (OwnRole == nullptr || artId == 0) return false;
  // With minLevel 0 this asks only whether the art is held. The level must belong to the matching
  // slot; a high level in another art does not count.
  for (const MartialArtSlot& s : OwnRole->MartialArts)
    if (s.ArtId == artId && s.Level >= minLevel) return true;
  return false;
}

bool HasPrerequisiteArts(uint16_t innerArt, int kind) {
  if (OwnRole == nullptr) return false;
  for (const Prerequisite& p : kPrerequisites) {
    // GetManualGrade asks with kind 1 for grade 200 and kind 3 for grade 150.
    if (p.art != innerArt || (p.kinds != kBoth && p.kinds != kind)) continue;
    if (!GateHolds(*OwnRole, p)) continue;
    // Decides on the first row whose gate holds, without trying later ones. For art 5510 and kind
    // 3, a role of faction 26 at skill level 100 skips the kind 1 row and needs art 2621 at 80
    // plus one of three others; the row for factions 21 and 36 is not reached.
    return ArtsHold(p);
  }
  // No row fits the art, kind and faction. A faction outside the gate therefore cannot learn the
  // art by way of the condition blocks, however good its attributes are.
  return false;
}

int32_t GetManualGrade(uint16_t itemId) {
  if (OwnRole == nullptr) return 0;
  const Tgk_Role& r = *OwnRole;
  // Must come before the table search, since this item has no row in kManuals as its own item and
  // would end at 0.
  if (itemId == 57974) return r.Castrated == 1 && OnlineTime() >= kManualOnlineTime ? 200 : 0;
  if (std::find(std::begin(kTimeGatedManuals), std::end(kTimeGatedManuals), itemId) != std::end(kTimeGatedManuals))
    return OnlineTime() >= kManualOnlineTime ? 200 : 0;
  for (const Manual& m : kManuals) {
    if (m.item != itemId) continue;
    // The grades are tried from the highest down, so the role gets the best one it reaches. The
    // conditions are checked first, and the art rows only when they hold.
    if (AllHold(r, m.grade200) && HasPrerequisiteArts(m.art, 1)) return 200;
    // Comes into play when the arts for 200 are lacking: with courage and constitution at 33 the
    // block for 200 holds as well, so a role that also has the arts has already been answered 200.
    if (itemId == 58668 && AllHold(r, kManual58668Grade180)) return 180;
    if (AllHold(r, m.grade150) && HasPrerequisiteArts(m.art, 3)) return 150;
    // The item was found but no grade was reached; there is no second row to try.
    return 0;
  }
  return 0;
}

void CheckArtSlotsFree(std::string& text) {
  // An empty text means yes. Clearing it first keeps a message from an earlier check from being
  // taken for a refusal.
  text.clear();
  if (OwnRole == nullptr) return;
  // One empty slot is enough. This looks at the slots themselves, whereas CheckArtSetItem compares
  // the number of held arts with the control bar's limit.
  if (std::all_of(std::begin(OwnRole->MartialArts), std::end(OwnRole->MartialArts),
                  [](const MartialArtSlot& s) { return s.ArtId != 0; }))
    text = "身上武功已满,不能习得";
}

void CheckSpecialArtItem(uint16_t itemId, std::string& text) {
  text.clear();
  // Answered before the role is looked at, so that during a fight the player reads this reason and
  // not the general refusal.
  if (CurrentFight != nullptr) {
    text = "战斗中不能使用此物品";
    return;
  }
  const char* refused = "『条件不合，无法使用』！";
  if (OwnRole == nullptr) {
    text = refused;
    return;
  }
  const Tgk_Role& r = *OwnRole;
  // This item has no row in the table: it asks for 100 million experience and that art 3801 is not
  // held.
  if (itemId == 58998) {
    if (!(r.Experience >= 100 * M && !HasArtAtLevel(3801, 0))) text = refused;
    return;
  }
  // Each listed item also needs basic skill 5 at level 130. For 58652 a role with insight 30
  // misses the attributes and must have token 28206, but still needs art 3805 at level 100 and the
  // rest of the first block.
  for (const SpecialArtItem& s : kSpecialArtItems) {
    if (s.item != itemId) continue;
    // The token stands in for the attributes only.
    const bool ok = AllHold(r, s.first) && r.BasicSkills[5].Level >= 130 &&
                    (AllHold(r, s.attributes) || r.CompareItemCount(s.token, 0, 1));
    if (!ok) text = refused;
    return;
  }
  // Reached when the item is not in the table, so an unknown item is refused rather than let
  // through.
  text = refused;
}

void CheckArtSetItem(std::string& text) {
  // The text works both ways: it arrives holding the art number in decimal and leaves holding the
  // refusal, or empty when the art may be learned. The number must be parsed before the text is
  // cleared.
  uint32_t art = 0;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), art);
  text.clear();
  // An empty or non-numeric text fails the parse. The bound keeps out numbers that no 16-bit art
  // id can equal.
  if (OwnRole == nullptr || parsed.ec != std::errc() || art > 65535) {
    text = "条件不足";
    return;
  }
  const Tgk_Role& r = *OwnRole;
  int32_t held = 0;
  for (const MartialArtSlot& s : r.MartialArts) {
    // Empty slots are passed over so that held counts real arts only.
    if (s.ArtId == 0) continue;
    ++held;
    if (s.ArtId == art) text = "身上已有此套武学";
  }
  // Without the control bar the limit falls back to 16.
  const int32_t limit = ControlBar != nullptr ? ControlBar->MartialArtLimit : 16;
  // Being full outranks already having the art: when both apply, this message replaces the one set
  // in the loop.
  if (held >= limit) text = "身上武功已满,不能习得";
  if (!text.empty()) return;
  bool common = false;
  // These two arts have a common part of their own: fortune 30 and basic skill 2 at level 100
  // instead of world experience and basic skills 5 and 13. Experience of 40 million and the online
  // time are asked of both groups.
  if (art == 3809 || art == 3879)
    common = r.Experience >= 40 * M && OnlineTime() >= kArtSetOnlineTime && r.Fortune >= 30 && r.BasicSkills[2].Level >= 100;
  else
    common = r.Experience >= 40 * M && r.WorldExperience >= 30000 && OnlineTime() >= kArtSetOnlineTime &&
             r.BasicSkills[5].Level >= 130 && r.BasicSkills[13].Level >= 130;
  // Starts as true so that an art without a rule row depends on the common part alone.
  bool own = true;
  for (const ArtSetRule& rule : kArtSetRules)
    if (rule.art == art) own = AllHold(r, rule.conds);
  // Both parts share one message, so the player is not told which of them failed.
  if (!common || !own) text = "条件不足";
}

bool CanTakeThirdRebirth() {
  // Art 4023 at 138, art 5500 at 342 and art 3827 at 270 pass together. Art 5503 at 342 in place
  // of 5500 would not do, because its list asks for 350. Without an own role each search answers
  // false, and so does the whole.
  return AnyAtLevel(kRebirthArts, 138) && (AnyAtLevel(kRebirthInnerArts342, 342) || AnyAtLevel(kRebirthInnerArts350, 350)) &&
         AnyAtLevel(kRebirthSetArts, 270);
}
