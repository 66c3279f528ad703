// The advanced equipment statistics: the sun, moon and star attack and
// defence totals, the attack and defence bonuses and the ice values, rebuilt
// from the worn pieces, their stones, suits, charms, arts, running charms and
// defence levels, and their lines on the equipment window.
#include <algorithm>
#include <cstdio>
#include <string>

#include "battle/bx_fight.h"
#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "platform/surface.h"
#include "res/item_rules.h"
#include "res/item_table.h"
#include "stage/message_reader.h"
#include "text/gk_tpu_chin.h"

namespace {

// Id 0 stands for an empty slot and gives null without a lookup, so the loops below pass over
// empty slots with one null test.
const ItemRecord* StatRecord(uint16_t id) { return id != 0 ? RoleItemRecord(id) : nullptr; }

bool CarriesOrWears(uint16_t id) { return OwnRole != nullptr && OwnRole->CompareItemCount(id, 0, 1); }

// Weapon or armour by the item's kind (its inventory page); 0 for neither.
int32_t StatPage(uint16_t id) {
  const ItemRecord* r = StatRecord(id);
  if (r == nullptr) return 0;
  const int32_t page = ItemPage(id);
  return page == 1 || page == 2 ? page : 0;
}

// The stone kinds of sockets 1..3 of an inlay word and its opened sockets.
int32_t StoneOf(uint16_t w, int32_t socket) { return (w >> (16 - 4 * socket)) & 0xF; }
// The count sits in bits 2 and 3, so it runs from 0 to 3. StoneOf reads socket 1 from the top four
// bits, socket 2 from the next four and socket 3 from bits 4 to 7. For 0x140C that gives kinds 1,
// 4 and 0 with three sockets open.
int32_t OpenSockets(uint16_t w) { return (w >> 2) & 3; }

}  // namespace

bool Tqel_HighLevelSkill::IsStatCharm(uint16_t itemId) {
  switch (itemId) {
    case 58396: case 58397: case 58398: case 58404: case 58405: case 58406: case 37147: return true;
    default: return false;
  }
}

// Adds the stones of one piece to the running totals, or subtracts them when flag is 1. Stones in
// a page 1 piece raise the attacks, those in a page 2 piece the defences; other pieces change
// nothing.
void Tqel_HighLevelSkill::AddInlayBonus(uint16_t itemId, uint16_t w, uint8_t flag) {
  const int32_t page = StatPage(itemId);
  if (page == 0) return;
  int32_t* attacks[3] = {&SunAttack, &MoonAttack, &StarAttack};
  int32_t* defences[3] = {&SunDefence, &MoonDefence, &StarDefence};
  const int32_t sign = flag == 1 ? -1 : 1;
  const int32_t n = OpenSockets(w);
  for (int32_t socket = 1; socket <= n; ++socket) {
    const int32_t kind = StoneOf(w, socket);
    int32_t system = -1, amount = 0, defenceToo = 0;
    // Kinds 1 to 3 count in any opened socket and give 5 to sun, moon or star.
    if (kind >= 1 && kind <= 3) {
      system = kind - 1, amount = 5;
    } else if (socket == 1 && kind >= 4 && kind <= 6) {
      // Kinds 4 to 6 give 15, in the first socket only.
      system = kind - 4, amount = 15;
    } else if (socket == 3 && kind >= 6 && kind <= 8 && page == 1) {
      // Kind 6 depends on its socket: in socket 1 it is a star stone worth 15, in the third socket
      // of a page 1 piece a sun stone worth 20 attack and 100 defence.
      system = kind - 6, amount = 20, defenceToo = 100;
    }
    // No rule matched, and system is still -1, which must not reach the array index below.
    if (system < 0) continue;
    *(page == 1 ? attacks : defences)[system] += sign * amount;
    *defences[system] += sign * defenceToo;
  }
  // Subtracting can push a total below zero, so the six totals are raised back to 0 at the least.
  if (flag == 1)
    for (int32_t* t : {&SunAttack, &MoonAttack, &StarAttack, &SunDefence, &MoonDefence, &StarDefence})
      *t = std::max(*t, 0);
}

// Rebuilds from zero, so repeated calls do not pile up; without an own role the totals stay zero.
// The flag matters only to the stones, through AddInlayBonus.
void Tqel_HighLevelSkill::RecalcEquipStats(uint8_t flag) {
  SunAttack = MoonAttack = StarAttack = 0;
  SunDefence = MoonDefence = StarDefence = 0;
  AttackBonus = DefenceBonus = 0;
  if (OwnRole == nullptr) return;
  for (const WornItemSlot& slot : OwnRole->WornSlots) {
    const ItemRecord* r = StatRecord(slot.ItemId);
    // A piece of special kind 1 is skipped whole, effects and stones alike. RecalcIceStats
    // differs: it still reads such a piece's effects and leaves out its stones.
    if (r == nullptr || ItemSpecialKind(slot.ItemId) == 1) continue;
    for (int i = 0; i < 3; ++i) {
      const int32_t v = r->EffectValue(i);
      switch (r->EffectCode(i)) {
        case 47: AttackBonus += v; break;
        case 48: DefenceBonus += v; break;
        case 2101: SunAttack += v; break;
        case 2102: SunDefence += v; break;
        case 2201: MoonAttack += v; break;
        case 2202: MoonDefence += v; break;
        case 2301: StarAttack += v; break;
        case 2302: StarDefence += v; break;
        // These codes raise all three systems at once. 2601 and 2602 also count towards the ice
        // values in RecalcIceStats.
        case 2401: case 2601: SunAttack += v, MoonAttack += v, StarAttack += v; break;
        case 2402: case 2602: SunDefence += v, MoonDefence += v, StarDefence += v; break;
        default: break;
      }
    }
    if (r->TradeClass() == 11) AddInlayBonus(slot.ItemId, slot.SecondKey, flag);
  }
  const auto allDefences = [this](int32_t v) {
    SunDefence += v;
    MoonDefence += v;
    StarDefence += v;
  };
  // The two suits are tested separately, so both together give 430.
  if (OwnRole->IsSuitComplete(1)) allDefences(400);
  if (OwnRole->IsSuitComplete(2)) allDefences(30);
  // The charms add up too: 58396 with 58404 gives 300 sun defence and 200 each for moon and star.
  if (CarriesOrWears(58396)) SunDefence += 100;
  if (CarriesOrWears(58397)) MoonDefence += 100;
  if (CarriesOrWears(58398)) StarDefence += 100;
  if (CarriesOrWears(58404)) allDefences(200);
  if (CarriesOrWears(58405)) allDefences(250);
  if (CarriesOrWears(58406)) allDefences(300);
  AddArtAndCharmBonus();
}

// Adds on top of the totals without resetting them, so it belongs at the end of a rebuild; a
// second call on its own would count everything twice.
void Tqel_HighLevelSkill::AddArtAndCharmBonus() {
  if (OwnRole == nullptr) return;
  const auto allDefences = [this](int32_t v) {
    SunDefence += v;
    MoonDefence += v;
    StarDefence += v;
  };
  // PreparedArts starts at position 85, so position 98 is index 13 and position 90 below is index
  // 5.
  const uint16_t art98 = OwnRole->PreparedArts[98 - 85];
  switch (art98) {
    case 3827: case 4010: case 4018: case 4019: case 4020: case 4021: case 4247: {
      const int32_t level = OwnRole->GetMartialArtLevel(art98);
      // One point for every two levels begun above 100: levels 101 and 102 give 1, 103 gives 2,
      // 200 gives 50.
      if (level > 100) allDefences((level - 101) / 2 + 1);
      break;
    }
    default: break;
  }
  const uint16_t art90 = OwnRole->PreparedArts[90 - 85];
  if (art90 == 2202 || art90 == 3843 || (art90 >= 4023 && art90 <= 4032)) {
    const int32_t level = OwnRole->GetMartialArtLevel(art90);
    if (level > 0) allDefences(level);
  }
  if (DefenceCharms[0] != 0) SunDefence += 200;
  if (DefenceCharms[1] != 0) MoonDefence += 200;
  if (DefenceCharms[2] != 0) StarDefence += 200;
  // Index 3 of the charms and levels belongs to ice and is used in RecalcIceStats.
  SunDefence += DefenceLevels[0] * 100;
  MoonDefence += DefenceLevels[1] * 100;
  StarDefence += DefenceLevels[2] * 100;
}

// Works in two passes, effects first and stones second, because a piece met in the second pass can
// end the method early. The effects and charm bonuses are already in by then.
void Tqel_HighLevelSkill::RecalcIceStats(uint8_t) {
  IceAttack = IceDefence = 0;
  if (OwnRole == nullptr) return;
  for (const WornItemSlot& slot : OwnRole->WornSlots) {
    const ItemRecord* r = StatRecord(slot.ItemId);
    if (r == nullptr) continue;
    for (int i = 0; i < 3; ++i) {
      const int32_t code = r->EffectCode(i);
      if (code == 2501 || code == 2601) IceAttack += r->EffectValue(i);
      if (code == 2502 || code == 2602) IceDefence += r->EffectValue(i);
    }
  }
  if (CarriesOrWears(37147)) IceDefence += 100;
  if (DefenceCharms[3] != 0) IceDefence += 200;
  // Counted by index because the slot's position, not the item, tells the weapon: slot 5 feeds ice
  // attack, the others ice defence.
  for (size_t s = 0; s < std::size(OwnRole->WornSlots); ++s) {
    const WornItemSlot& slot = OwnRole->WornSlots[s];
    const int32_t special = slot.ItemId != 0 ? ItemSpecialKind(slot.ItemId) : 0;
    // Tested before the switch, so a piece of special kind 1 to 3 cannot trigger the early return.
    if (special >= 1 && special <= 3) continue;
    // Stones from slots before such a piece stay counted; those after it are not reached.
    switch (slot.ItemId) {
      // These pieces end the stones' count and the level bonus.
      case 11179: case 12180: case 13104: case 14094: case 15118: case 18119: return;
      default: break;
    }
    if (slot.ItemId == 0) continue;
    const bool weapon = s == 5;
    int32_t& target = weapon ? IceAttack : IceDefence;
    const uint16_t w = slot.SecondKey;
    const int32_t k1 = StoneOf(w, 1), k2 = StoneOf(w, 2), k3 = StoneOf(w, 3);
    if (k1 == 11) target += 5;
    if (k1 == 12) target += 15;
    if (k2 == 12) target += 5;
    if (k3 == 11) target += 5;
    // A weapon with kind 12 in sockets 1 and 3 thus gains 15 + 20 = 35 ice attack and 100 ice
    // defence.
    if (k3 == 12 && weapon) {
      IceAttack += 20;
      IceDefence += 100;
    }
  }
  IceDefence += DefenceLevels[3] * 50;
}

// Reads pairs of kind and value. Kinds 1 to 4 map to sun, moon, star and ice; for another kind
// both bytes are still consumed, which keeps the following pairs aligned. Kinds not sent keep
// their level, and the totals change only at the next rebuild.
void Tqel_HighLevelSkill::SetDefenceLevels(const std::string& data) {
  MessageReader r(data);
  while (r.Has(2)) {
    const uint8_t kind = r.U8();
    const uint8_t value = r.U8();
    if (kind >= 1 && kind <= 4) DefenceLevels[kind - 1] = value;
  }
}

// Steps by level, with 0 below 70. Arts 4127 and 4130 count threefold: level 120 gives 70, or 210
// for those two.
uint16_t Tqel_HighLevelSkill::ArtLevelBonus(uint16_t artId) const {
  const int32_t level = OwnRole != nullptr ? OwnRole->GetMartialArtLevel(artId) : 0;
  int32_t bonus = 0;
  if (level >= 70 && level <= 100) bonus = 50;
  else if (level >= 101 && level <= 130) bonus = 70;
  else if (level >= 131 && level <= 160) bonus = 80;
  else if (level >= 161 && level <= 199) bonus = 90;
  else if (level == 200) bonus = 100;
  return static_cast<uint16_t>(artId == 4127 || artId == 4130 ? bonus * 3 : bonus);
}

void Tqel_HighLevelSkill::DrawAdvancedStats(Surface& target, int32_t x, int32_t y, bool flag, int32_t mode) const {
  if (GameFont == nullptr || OwnRole == nullptr) return;
  const auto cell = [](const char* name, int32_t value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%-4s%4s", name, std::to_string(value).c_str());
    return std::string(buf);
  };
  const auto line = [](const char* name, int32_t value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%-2s%5s", name, std::to_string(value).c_str());
    return std::string(buf);
  };
  // Mode 1 takes precedence over flag.
  int32_t attackRow = y + 338, defenceRow = y + 366, lineRow = y + 361, iceRow = y + 110;
  if (mode == 1) {
    attackRow = y + 75, defenceRow = y + 103, lineRow = y + 316, iceRow = y + 316;
  } else if (flag) {
    attackRow = y + 82, defenceRow = y + 110, lineRow = y + 361, iceRow = y + 338;
  }
  const auto draw = [&target](int32_t px, int32_t py, uint16_t colour, int32_t width, const std::string& text) {
    GameFont->DrawText(px, py, 0, colour, 0, width, 16, text, target, true);
  };
  // The columns hold copies of the totals, so a formation can raise what is shown without altering
  // the stored values.
  struct Column {
    int32_t X;
    uint16_t Colour;
    const char* Attack;
    const char* Defence;
    int32_t AttackValue, DefenceValue;
  } columns[3] = {{x + 82, 31, "日攻", "日防", SunAttack, SunDefence},
                  {x + 154, 0xFFFF, "月攻", "月防", MoonAttack, MoonDefence},
                  {x + 227, 2016, "星攻", "星防", StarAttack, StarDefence}};
  int32_t attackLine = OwnRole->WeaponStrength, defenceLine = OwnRole->ArmourStrength;
  // In a battle a standing formation of the own fighter shows what it adds.
  if (CurrentFight != nullptr && CurrentFight->Own().FormationFormed != 0) {
    const Human& own = CurrentFight->Own();
    const int32_t stack = own.FormationBonus;
    switch (own.GroupFormation) {
      // With art level 120 and a stack of 2 this shows the armour strength plus 210 + 6.
      case 412701: defenceLine = ArtLevelBonus(4127) + OwnRole->ArmourStrength + 3 * stack; break;
      case 412801:
        // With the same numbers each of the three defences shows 72 more; ice defence is left
        // alone.
        for (Column& c : columns) c.DefenceValue += ArtLevelBonus(4128) + stack;
        break;
      case 413001: attackLine = ArtLevelBonus(4130) + OwnRole->WeaponStrength + 3 * stack; break;
      default: break;
    }
  }
  for (const Column& c : columns) {
    draw(c.X, attackRow, c.Colour, 20 * 4, cell(c.Attack, c.AttackValue));
    draw(c.X, defenceRow, c.Colour, 20 * 4, cell(c.Defence, c.DefenceValue));
  }
  draw(x + 320, lineRow, 0xF800, 40 * 2, line("攻", attackLine));
  draw(x + 387, lineRow, 0xFFE0, 40 * 2, line("防", defenceLine));
  draw(x + 82, iceRow, 2047, 150, "冰攻" + std::to_string(IceAttack));
  draw(x + 154, iceRow, 2047, 150, "冰防" + std::to_string(IceDefence));
}
