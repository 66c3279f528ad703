// Look-ups of the NPCs of the current map by kind, and the flag NPCs that
// show which side holds a place.
#include "chars/gk_npcmanager.h"
#include "stage/gk_rankunion.h"
#include "stage/gk_stagectrl.h"

namespace {

constexpr int32_t kFlagNpcKind = 41288;
// Shown for a place or union that neither side holds.
constexpr uint16_t kNeutralFlag = 41378;
constexpr int32_t kUnionFlagSubKey = 37;

}  // namespace

int32_t Tgk_NPCManager::IndexOfKind(int32_t kind, int32_t subKey) const {
  for (int32_t i = 0; i < Count; ++i) {
    const Tgk_NPC* n = At(i);
    if (n != nullptr && n->NpcId == kind && (subKey == -1 || n->ObjectIndex == subKey)) return i;
  }
  return -1;
}

// n is lowered only on a match, since the kind is tested first. With the kind in slots 3 and 7 and
// n = 2, slot 3 lowers it to 1 and slot 7 to 0, so 7 is returned. An n below 1 finds nothing.
int32_t Tgk_NPCManager::IndexOfNthKind(int32_t kind, int32_t n) const {
  for (int32_t i = 0; i < Count && n >= 1; ++i) {
    const Tgk_NPC* npc = At(i);
    if (npc != nullptr && npc->NpcId == kind && --n == 0) return i;
  }
  return -1;
}

// Compares the home point, not the current position, so an NPC that has walked off is still found.
int32_t Tgk_NPCManager::IndexOfKindAt(int32_t kind, int32_t x, int32_t y) const {
  for (int32_t i = 0; i < Count; ++i) {
    const Tgk_NPC* n = At(i);
    if (n != nullptr && n->NpcId == kind && n->HomeX == x && n->HomeY == y) return i;
  }
  return -1;
}

// Changes only the display picture and leaves Sprite alone. A picture of 0 means no change, and a
// missing flag NPC is passed over.
void Tgk_NPCManager::SetFlagPicture(int32_t subKey, uint16_t picture) {
  if (picture == 0) return;
  if (Tgk_NPC* flag = At(IndexOfKind(kFlagNpcKind, subKey))) flag->DisplaySprite = picture;
}

// A picture of 0 returns before keep is looked at, so it does not bring the neutral flag either.
void Tgk_NPCManager::SetUnionFlagPicture(int32_t subKey, uint16_t picture, bool keep) {
  if (picture == 0) return;
  if (Tgk_NPC* flag = At(IndexOfKind(kFlagNpcKind, subKey))) flag->DisplaySprite = keep ? picture : kNeutralFlag;
}

void Tgk_NPCManager::ShowPlaceFlags() {
  if (GameStage == nullptr) return;
  SetStatueFigures(GameStage->ChampionFigure(0), GameStage->ChampionFigure(1), GameStage->ChampionFigure(2));
}

void Tgk_NPCManager::SetStatueFigures(uint8_t first, uint8_t second, uint8_t third) {
  struct PlaceFlag {
    int32_t SubKey;
    uint16_t Side1, Side2;
  };
  // Each row holds the sub-key and the pictures for holders 1 and 2. A second argument of 1 gives
  // NPC 39 picture 41386.
  static constexpr PlaceFlag kPlaces[3] = {{38, 41385, 41388}, {39, 41386, 41389}, {36, 41387, 41390}};
  const uint8_t holders[3] = {first, second, third};
  for (size_t i = 0; i < 3; ++i) {
    const PlaceFlag& p = kPlaces[i];
    SetFlagPicture(p.SubKey, holders[i] == 2 ? p.Side2 : holders[i] == 1 ? p.Side1 : kNeutralFlag);
  }
}

void Tgk_NPCManager::ShowUnionFlag() {
  Tgk_RankUnion& u = RankEntry;
  if (u.State == 2 || u.State == 1) {
    u.FlagPicture = u.State == 2 ? 41390 : 41387;
    SetFlagPicture(kUnionFlagSubKey, u.FlagPicture);
    return;
  }
  // FlagPicture remembers that a held flag was shown. Only then is the neutral one set, so
  // repeated calls without a holder leave the NPC alone.
  if (u.FlagPicture != 0) SetFlagPicture(kUnionFlagSubKey, kNeutralFlag);
  u.FlagPicture = 0;
}
