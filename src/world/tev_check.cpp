/*
 * Decides whether a map event's condition holds by comparing its record with the current state of
 * the own role, pets, worn items, clock and school posts. The member without arguments passes when
 * there is no event pack and otherwise hands the pack's scratch record to the static one, which
 * branches on Type. Types 31 and 32 branch once more on SubKind through the helpers above. The
 * state is read from globals at the moment of the call, and a missing object mostly counts as zero
 * or as a failed test.
 */
#include "world/tev_check.h"

#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/orgs/gk_factionmanager.h"
#include "windows/gk_controlform.h"
#include "world/gk_scenectrl.h"
#include "world/map/tev_eventpack.h"

TTev_Check* ConditionCheck = nullptr;

namespace {

bool AttributePasses(const TTev_KeyValue& e, uint8_t op) {
  return OwnRole != nullptr && OwnRole->CheckAttribute(e.Key, op, e.Value);
}

bool ArtPasses(const TTev_KeyPair& e, uint8_t op) {
  return OwnRole != nullptr && OwnRole->CompareMartialArtLevel(e.Key, op, e.A);
}

bool ItemPasses(const TTev_KeyValue& e, uint8_t op) {
  return OwnRole != nullptr && Tgk_Role::CompareSigned(OwnRole->CountItem(e.Key), op, e.Value);
}

// Worn slot (1..9) of each of the nine values in file order.
constexpr int kWornSlotOrder[9] = {1, 6, 5, 3, 4, 9, 2, 8, 7};

bool InBound(int32_t v, uint8_t lo, uint8_t hi, int shift) {
  // A bound of 255 is open. The shift lowers both bounds: with shift 1, bounds 3 and 5 admit
  // values 2 to 4.
  if (lo != 255 && v < static_cast<int32_t>(lo) - shift) return false;
  if (hi != 255 && v > static_cast<int32_t>(hi) - shift) return false;
  return true;
}

// The comparison codes 1 >=, 2 <, 3 =, 4 <> of the later kinds; false for
// any other code.
bool CompareByCode(int64_t a, int32_t op, int64_t b) {
  switch (op) {
    case 1: return a >= b;
    case 2: return a < b;
    case 3: return a == b;
    case 4: return a != b;
    default: return false;
  }
}

bool IsCodeOp(int32_t op) { return op >= 1 && op <= 4; }

int32_t CheckOwnId() { return MapCharacters != nullptr ? MapCharacters->OwnId() : 0; }

bool KnowsMasteredSecretArt(const Tgk_Role& role) {
  // Reads at most 50 entries, whatever the count says.
  const int n = std::min<int>(role.MartialArtCount, 50);
  for (int i = 0; i < n; ++i) {
    const MartialArtSlot& a = role.MartialArts[i];
    // Ids 5506 and 5511 to 5520 lie between these ranges and do not count.
    const bool secret = (a.ArtId >= 5500 && a.ArtId <= 5505) || (a.ArtId >= 5507 && a.ArtId <= 5510) ||
                        (a.ArtId >= 5521 && a.ArtId <= 5529);
    if (secret && a.Level >= 300) return true;
  }
  return false;
}

bool StandingTest(const TTev_Condition& c) {
  switch (c.SubKind) {
    case 2:
      return OwnRole != nullptr && OwnRole->MartialArtCount == 50;
    case 13:
      return OwnRole != nullptr && KnowsMasteredSecretArt(*OwnRole);
    case 14:
      return OwnRole != nullptr && FactionTable != nullptr && FactionTable->IsDutyHolder(OwnRole->GetFactionId(), CheckOwnId(), 1);
    case 15:
      if (ControlBar == nullptr) return false;
      // The marks are read from index 1 to 18, and a single zero fails the test.
      for (int i = 1; i <= 18; ++i)
        if (ControlBar->EventMarks[static_cast<size_t>(i)] == 0) return false;
      return true;
    case 16: {
      const int32_t f = MapCharacters != nullptr ? MapCharacters->OwnCharacter().GetFigure() : 0;
      return (f >= 11 && f <= 18) || (f >= 138 && f <= 145);
    }
    default:
      return true;
  }
}

bool HoldsPost(int32_t school, int32_t post) {
  return FactionTable != nullptr && FactionTable->IsDutyHolder(school, CheckOwnId(), post);
}

bool SchoolTest(const TTev_Condition& c) {
  const int32_t school = OwnRole != nullptr ? static_cast<uint16_t>(OwnRole->GetFactionId()) : 0;
  // A code outside 1 to 4 skips the school comparison, leaving only the post to decide.
  if (IsCodeOp(c.CompareOp2) && !CompareByCode(school, c.CompareOp2, c.Value1)) return false;
  // Having no school fails even where the comparison held, as with "not school 12".
  if (school == 0 || c.Value2 < 1 || c.Value2 > 7) return false;
  switch (c.CompareOp3) {
    case 1:
      // One matching post is enough. With Value2 = 3, code 1 accepts posts 3 to 7 and code 2 posts
      // 1 to 3, the named post included in both.
      for (int32_t p = c.Value2; p <= 7; ++p)
        if (HoldsPost(school, p)) return true;
      return false;
    case 2:
      for (int32_t p = 1; p <= c.Value2; ++p)
        if (HoldsPost(school, p)) return true;
      return false;
    case 3:
      return HoldsPost(school, c.Value2);
    case 4:
      return !HoldsPost(school, c.Value2);
    default:
      return true;
  }
}

bool CraftTest(const TTev_Condition& c) {
  if (c.Value1 < 20000) return false;
  const int32_t group = c.Value1 / 100;
  // Value 21003 splits into group 210 and rest 3, so it asks for category 1, number 4. Other
  // groups fall to category 0.
  const uint8_t category = group == 210 ? 1 : group == 220 ? 2 : group == 230 ? 3 : 0;
  const int32_t rest = c.Value1 % 100;
  if (rest > 10) return false;
  const uint16_t level = OwnRole != nullptr ? OwnRole->GetCraftLevel(category, static_cast<uint8_t>(rest + 1)) : 0;
  return CompareByCode(level, c.CompareOp3, c.Value2);
}

}  // namespace

bool TTev_Check::Evaluate() const { return MapEvents == nullptr || Evaluate(MapEvents->ScratchCondition); }

bool TTev_Check::Evaluate(TTev_Condition& c) {
  const uint8_t t = c.Type;
  // Types 1 to 4 need every listed entry to pass, types 11 to 14 just one. Both map to operators 0
  // to 3, so types 3 and 13 share operator 2.
  if ((t >= 1 && t <= 4) || (t >= 11 && t <= 14)) {
    const bool all = t <= 4;
    const auto op = static_cast<uint8_t>(all ? t - 1 : t - 11);
    for (const auto& e : c.AttrList)
      if (AttributePasses(e, op) != all) return !all;
    for (const auto& e : c.PairList)
      if (ArtPasses(e, op) != all) return !all;
    for (const auto& e : c.ItemList)
      if (ItemPasses(e, op) != all) return !all;
    // Reached when no entry settled it, so with empty lists types 1 to 4 pass and 11 to 14 fail.
    return all;
  }
  if (t == 5) {
    for (int i = 0; i < 9; ++i) {
      int16_t& want = c.Worn[static_cast<size_t>(i)];
      if (want == 0) continue;
      if (want == 1) want = 0;
      // The order table counts slots from 1, the array from 0: the second value, i = 1, reads
      // WornSlots[5].
      const uint16_t worn = OwnRole ? OwnRole->WornSlots[kWornSlotOrder[i] - 1].ItemId : 0;
      // Compared as unsigned because ids above 32767 are negative in an int16_t; 63182 is held as
      // -2354.
      if (worn != static_cast<uint16_t>(want)) return false;
    }
    return true;
  }
  if (t == 6) {
    if (GameScene == nullptr) return true;
    const int32_t fields[5] = {GameScene->ClockYear, GameScene->ClockMonth, GameScene->ClockDay,
                               GameScene->ClockHour, GameScene->ClockEighth};
    // Year, month and day use shift 1, hour and eighth none. Each field is tested alone, so hours
    // 8 to 10 hold on every admitted day rather than forming one span of time.
    for (int i = 0; i < 5; ++i)
      if (!InBound(fields[i], c.Low[static_cast<size_t>(i)], c.High[static_cast<size_t>(i)], i < 3 ? 1 : 0))
        return false;
    return true;
  }
  if (t == 20) {
    const int32_t kind = OwnRole != nullptr ? OwnRole->GetPetKind() : 0;
    // Selector 1 accepts any pet. Other values need that exact kind, so 0 passes when the kind is
    // 0.
    return c.SubKind == 1 ? kind != 0 : kind == c.SubKind;
  }
  if (t == 21) {
    // Checked before the value is used as an index.
    if (c.Value1 < 1 || c.Value1 > 20) return false;
    const int16_t v = OwnRole != nullptr ? OwnRole->StatusCounters[c.Value1] : 0;
    // Value2 only chooses between zero and non-zero; its size is not compared with the counter.
    return c.Value2 == 0 ? v == 0 : v != 0;
  }
  if (t == 22) {
    if (!IsCodeOp(c.CompareOp)) return false;
    int32_t n = 0;
    if (OwnRole != nullptr) n = c.SubKind == 1 ? OwnRole->CountPets() : OwnRole->CountPetsOfKind(c.SubKind);
    return CompareByCode(n, c.CompareOp, c.Value1);
  }
  if (t >= 23 && t <= 26) {
    for (const auto& e : c.AttrList)
      if (OwnRole == nullptr || !OwnRole->TestPetAttribute(e.Key, t - 22, e.Value)) return false;
    return true;
  }
  if (t == 29 || t == 30) {
    // Without the character list the player counts as not aboard, so type 30 passes.
    const bool aboard = MapCharacters != nullptr && MapCharacters->OwnCharacter().AboardShip != 0;
    return t == 29 ? aboard : !aboard;
  }
  if (t == 31) return StandingTest(c);
  if (t == 32) {
    if (c.SubKind == 1) return SchoolTest(c);
    if (c.SubKind == 4) return CraftTest(c);
    return true;
  }
  return true;
}
