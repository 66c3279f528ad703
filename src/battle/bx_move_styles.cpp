// The weapon and style rules of the own act: style bands, the plain attack
// move of a weapon, weapon groups, puppets and the jump radius.
#include <cmath>

#include "battle/bx_commands.h"
#include "battle/bx_fight.h"
#include "chars/gk_role.h"
#include "windows/gk_wugonform.h"
#include "windows/vrn_kfmanager.h"

// A value falls in the first band whose range holds it, and all ranges include both ends. With
// scale 0 the tops double from band 2 on (4, 8, 16 up to 128); with any other scale the second
// table counts. So 70 is band 7 under scale 0 but band 3 under scale 1. Negative values and those
// above the last range end in band 8.
int32_t StyleBand(int32_t v, int32_t scale) {
  if (scale == 0) {
    if (v >= 0 && v <= 2) return 1;
    if (v >= 3 && v <= 4) return 2;
    if (v >= 5 && v <= 8) return 3;
    if (v >= 9 && v <= 16) return 4;
    if (v >= 17 && v <= 32) return 5;
    if (v >= 33 && v <= 64) return 6;
    if (v >= 65 && v <= 128) return 7;
    return 8;
  }
  if (v == 0) return 1;
  if (v >= 1 && v <= 69) return 2;
  if (v >= 70 && v <= 99) return 3;
  if (v >= 100 && v <= 129) return 4;
  if (v >= 130 && v <= 159) return 5;
  if (v >= 160 && v <= 169) return 6;
  if (v >= 170 && v <= 179) return 7;
  return 8;
}

int32_t WeaponMoveId(bool byClass, int32_t value) {
  // With byClass the value is a class number less 10, so 1 becomes class 11 and gives 800101,
  // while 0 stays 0 and takes the default move. Otherwise the value is an item id, cut to 16 bits.
  const int32_t c = byClass ? (value == 0 ? 0 : value + 10) : WeaponClassOf(static_cast<uint16_t>(value));
  switch (c) {
    case 11: return 800101;
    case 12: return 800301;
    case 13: return 800501;
    case 14: return 800201;
    case 15: return 800401;
    case 16: return 800701;
    default: return 801201;
  }
}

// The six items 15901 to 15906 are answered before WeaponClassOf is asked. Their answers agree
// with OwnWeaponClass: 15903 is class 14 there, and class 14 gives 1 here as well, so a change to
// one table needs the same change in the other.
uint8_t WeaponGroupIndex(uint16_t item) {
  switch (item) {
    case 15901: return 11;
    case 15902: return 0;
    case 15903: return 1;
    case 15904: return 2;
    case 15905: return 3;
    case 15906: return 4;
    default: break;
  }
  switch (WeaponClassOf(item)) {
    case 11: return 0;
    case 12: return 2;
    case 13: return 4;
    case 14: return 1;
    case 15: return 3;
    case 16: return 6;
    default: return 11;
  }
}

int32_t OwnWeaponClass() {
  const uint16_t weapon = OwnRole != nullptr ? OwnRole->WornSlots[5].ItemId : 0;
  switch (weapon) {
    case 15901: return 0;
    case 15902: return 11;
    case 15903: return 14;
    case 15904: return 12;
    case 15905: return 15;
    case 15906: return 13;
    default: return WeaponClassOf(weapon);
  }
}

bool PuppetFitsWeapon(int32_t item) {
  const int32_t c = OwnWeaponClass();
  if (item >= 58612 && item <= 58620) return c == 12;
  if (item >= 58621 && item <= 58623) return c == 11;
  if (item >= 58633 && item <= 58635) return c == 15;
  if (item >= 58624 && item <= 58629) return c == 13;
  // This holds for every class outside 11 to 15, so class 16 fits here as well as class 0.
  if ((item >= 58603 && item <= 58611) || (item >= 58630 && item <= 58632)) return c <= 10 || c > 15;
  return false;
}

bool UltimateArtFitsWeapon(int32_t art) {
  // The default case below accepts arts by weapon class alone, so without this check an id such as
  // 0 would pass for some weapons.
  if (art < 5500 || art > 5529) return false;
  const int32_t c = OwnWeaponClass();
  switch (art) {
    case 5501: case 5503: case 5505: case 5512: case 5514: case 5516: case 5526: return c == 12;
    case 5507: case 5517: return c == 11;
    case 5509: case 5519: case 5528: return c == 15;
    case 5510: case 5520: case 5521: return c == 13;
    case 5522: return c == 14;
    // Named on its own because the default case would otherwise accept it.
    case 5506: return false;
    default: return c <= 10 || c > 15;
  }
}

// A result of 0 covers a slot outside the key list, an id outside 5500 to 5529 and an art that the
// worn weapon does not fit.
int32_t UsableWeaponArt(int32_t slot) {
  if (slot < 0 || slot >= static_cast<int32_t>(Tgk_WugonForm::UltimateHotKeys.size())) return 0;
  const int32_t art = Tgk_WugonForm::UltimateHotKeys[static_cast<size_t>(slot)];
  return UltimateArtFitsWeapon(art) ? art : 0;
}

int32_t JumpRangeOf(int32_t artClass, int32_t level) {
  static constexpr int32_t kBandTop[10] = {20, 25, 30, 40, 50, 60, 75, 80, 99, 600};
  static constexpr int32_t kRanges[6][10] = {
      {1, 1, 1, 2, 2, 2, 3, 3, 3, 3}, {1, 1, 2, 2, 2, 3, 3, 4, 4, 4}, {2, 3, 3, 3, 3, 4, 4, 4, 4, 4},
      {2, 3, 3, 3, 3, 4, 4, 5, 5, 5}, {2, 3, 3, 3, 4, 4, 5, 5, 5, 5}, {1, 2, 2, 2, 3, 3, 4, 4, 6, 8},
  };
  if (artClass < 0 || artClass > 5 || level < 1 || level > 600) return 0;
  // The tops are inclusive: level 20 stays in band 0 and 21 moves to band 1. The loop cannot leave
  // the table, because levels above the last top, 600, were refused before. Class 5 at level 99
  // stops in band 8 and gives 6; at level 100 it gives 8.
  int32_t band = 0;
  while (level > kBandTop[band]) ++band;
  return kRanges[artClass][band];
}

void SetJumpRange(TBX_Fight& f, bool halved) {
  Human& own = f.Own();
  own.JumpRange = 0;
  if (OwnRole == nullptr) return;
  const uint16_t art = OwnRole->LightBodyArt;
  int32_t artClass = 1;
  if (art <= 9998) {
    // Stays -1 when the art is not found, and JumpRangeOf turns that into range 0. Arts above 9998
    // skip the look-up and use row 1.
    artClass = -1;
    if (KFData != nullptr) {
      const int i = KFData->FindKFAtr(art);
      if (i >= 0 && static_cast<size_t>(i) < KFData->Records.size())
        artClass = static_cast<int32_t>(std::lround(KFData->Records[static_cast<size_t>(i)].GrowthA));
    }
  }
  int32_t range = JumpRangeOf(artClass, OwnRole->GetMartialArtLevel(art));
  // The division drops the remainder, so 5 becomes 2 and 3 becomes 1; a range of 1 is kept, so
  // halving never takes away the last step.
  if (halved && range > 1) range /= 2;
  own.JumpRange = static_cast<uint8_t>(range);
}
