// The control bar's campaign operations for the NPC code: the fight request
// of a campaign NPC, the side of the current map, and the shuffle of the
// puzzle NPCs' places.
#include <string>
#include <vector>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "chars/role/role_predicates.h"
#include "platform/random.h"
#include "requests/gk_msgsender.h"
#include "windows/gk_controlform.h"

namespace {

// One span of NPC kinds, both ends included, that applies only while ContestMode equals Mode.
// AddsDraw adds a random 0 or 1 to Code: kind 60033 in mode 2 gives 18011 or 18012.
struct CampaignRow {
  uint16_t Lo, Hi;
  uint8_t Mode;
  int32_t Code;
  bool AddsDraw;
};
constexpr CampaignRow kCampaignCodes[] = {
    {60028, 60028, 2, 18003, false}, {60029, 60029, 2, 18004, false}, {60030, 60030, 1, 18001, false},
    {60031, 60031, 1, 18002, false}, {60032, 60034, 2, 18011, true},  {60035, 60037, 2, 18014, true},
    {60038, 60040, 1, 18005, true},  {60041, 60043, 1, 18008, true},  {60044, 60053, 2, 18018, false},
    {60054, 60063, 1, 18017, false}};

// A span of map numbers, both ends included, and the camp it belongs to. The spans do not overlap,
// so the first match decides; a number in a gap, such as 3306, belongs to no side.
struct SideMaps {
  int32_t Lo, Hi;
  uint8_t Side;
};
constexpr SideMaps kSideMaps[] = {{3300, 3305, 1}, {3307, 3307, 1}, {3309, 3317, 1}, {3320, 3321, 1},
                                  {1300, 1306, 2}, {1309, 1317, 2}, {2800, 2805, 3}, {2822, 2829, 3},
                                  {8100, 8107, 4}, {8115, 8117, 4}, {8120, 8124, 4}};

bool InPuzzleGroup(uint16_t kind, int32_t group) {
  // Every group other than 1 is treated as 2, so the caller has to reject other numbers first.
  return group == 1 ? kind == 41231 : (kind == 41073 || kind == 41074);
}

}  // namespace

bool Tgk_ControlForm::SendEventNpcFight(uint16_t npcKind, int32_t x, uint8_t mode, int32_t y) {
  const uint32_t r = RandomBelow(2);
  int32_t code = 0;
  // The loop runs on after a match, which is harmless as no kind lies in two rows. A code still 0
  // afterwards means that the kind has no fight in this mode.
  for (const CampaignRow& row : kCampaignCodes)
    if (npcKind >= row.Lo && npcKind <= row.Hi && ContestMode == row.Mode)
      code = row.Code + (row.AddsDraw ? static_cast<int32_t>(r) : 0);
  if (code == 0 || GameSender == nullptr) return false;
  const uint32_t n = RandomBelow(99999);
  // The kind is split into two arguments: 60028 goes as low byte 124 and high byte 234.
  return GameSender->SendAttack(0, 1, 1, static_cast<uint8_t>(npcKind & 0xFF), 3, static_cast<uint8_t>(npcKind >> 8),
                                mode, code, n, static_cast<uint16_t>(x), static_cast<uint16_t>(y));
}

bool Tgk_ControlForm::IsOwnSideMap() const {
  // Without the character manager the map is 0, which lies in no span, so the answer is false.
  const int32_t map = MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0;
  for (const SideMaps& s : kSideMaps)
    if (map >= s.Lo && map <= s.Hi) return s.Side == OwnCamp;
  return false;
}

void Tgk_ControlForm::ShuffleNpcPlaces(int32_t group) {
  if (NpcList == nullptr || (group != 1 && group != 2)) return;
  const size_t places = group == 1 ? 4 : 5;
  std::vector<Tgk_NPC*> members;
  // Takes the first matching NPCs in list order, at most 4 or 5; further ones keep their places.
  for (int32_t i = 0; i < NpcList->Count && members.size() < places; ++i) {
    Tgk_NPC* npc = NpcList->At(i);
    if (npc != nullptr && npc->NpcId != 0 && InPuzzleGroup(npc->NpcId, group)) members.push_back(npc);
  }
  if (members.size() < 2) return;
  // Only the places of the NPCs present take part, so nobody is sent to a
  // place that no NPC held.
  const std::string order = RandomOrderString(static_cast<uint8_t>(members.size()), 0);
  std::vector<std::pair<int32_t, int32_t>> table(members.size());
  for (size_t k = 0; k < members.size() && k < order.size(); ++k) {
    // Each digit names the slot that receives member k's place. With order "312", slot 0 holds
    // member 1's place, slot 1 member 2's and slot 2 member 0's, and member k then moves to slot
    // k.
    const size_t p = static_cast<size_t>(order[k] - '1');
    if (p < table.size()) table[p] = {members[k]->X, members[k]->Y};
  }
  // Moving starts only after all places are in the table; writing in the first loop would
  // overwrite places not yet read. The home place moves along with the current one.
  for (size_t k = 0; k < members.size(); ++k) {
    Tgk_NPC& npc = *members[k];
    npc.X = npc.HomeX = table[k].first;
    npc.Y = npc.HomeY = table[k].second;
  }
}
