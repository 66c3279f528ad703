/*
 * Puts the own character into a headquarters siege or the arena battle: it picks a random point on
 * the battle map, sends the scene entry and then the fight request. The defender, watcher and
 * arena functions differ only in the values they hand down to SendSiegeEntry. An attacker who
 * holds a siege pass item gets a list instead of an entry, and EnterSiegeByWay sends the entry
 * with a way. The last method belongs to a running fight and changes the behaviour of an NPC the
 * player owns.
 */
#include "battle/bx_siege.h"

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/bx_msg_common.h"
#include "battle/rules/rules_behaviour.h"
#include "chars/gk_role.h"
#include "features/events/dov_pop5.h"
#include "platform/random.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_stagectrl.h"
#include "ui/form_closing.h"
#include "ui/gk_menuhandler.h"
#include "world/gk_scenectrl.h"

namespace {

constexpr int32_t kArenaMap = 6111;
constexpr int32_t kArenaBattle = 611100;

int32_t SiegeRandom(int32_t n) { return static_cast<int32_t>(RandomBelow(static_cast<uint32_t>(n))); }

int32_t CurrentSiegeMap() { return GameMenuHandler != nullptr ? GameMenuHandler->CurrentMapNumber : 0; }

bool IsSiegeMap(int32_t map) { return map >= 9601 && map <= 9613; }

bool SiegeMemoryShort() { return BattleScreen != nullptr && BattleScreen->IsMemoryLow(1); }

// The scene entry, the fight request and the pending entry.
void SendSiegeEntry(int32_t map, int32_t number, std::pair<int32_t, int32_t> point, uint8_t kind, uint8_t place,
               uint8_t side) {
  // One random number goes out with each fight request; it is drawn after the entry point, which
  // the caller has already fixed.
  const int32_t random = SiegeRandom(65535);
  if (GameStage != nullptr) GameStage->SendEnterScene(map, point.first, 7, point.second);
  if (GameSender != nullptr) GameSender->SendAttack(0, 1, kind, 0, 1, place, side, number, random, 0, 0);
  if (GameScene != nullptr) GameScene->EntryPending = 1;
}

void EnterSiegeSide(int32_t side, uint8_t kind, uint8_t sideByte) {
  if (SiegeMemoryShort()) return;
  const int32_t map = CurrentSiegeMap();
  if (!IsSiegeMap(map)) return;
  SendSiegeEntry(map, map, HeadquartersEntryPoint(side), kind, 5, sideByte);
}

void EnterArenaBattle(uint8_t kind) {
  if (SiegeMemoryShort()) return;
  const int32_t p = 820 + SiegeRandom(200);
  const int32_t q = 2600 + SiegeRandom(200);
  SendSiegeEntry(kArenaMap, kArenaBattle, {p, q}, kind, 7, 1);
}

}  // namespace

// Draws a point in field units and turns it into whole cells of 48 at the end. The first value
// picks the side's strip, and the second usually follows a slanted line that depends on the first,
// so p must be drawn before q.
std::pair<int32_t, int32_t> HeadquartersEntryPoint(int32_t side) {
  int32_t p = 0, q = 0;
  const int32_t map = CurrentSiegeMap();
  const auto lowLine = [](int32_t x) { return SiegeRandom(80) + (x - 150) / 3 + 1185; };
  if (map >= 9601 && map <= 9606) {
    // The three strips adjoin without overlapping: attackers start at 150, watchers at 700 and
    // defenders at 1200.
    p = side == 0 ? 700 + SiegeRandom(500) : (side == 1 ? 1200 + SiegeRandom(550) : 150 + SiegeRandom(550));
    q = lowLine(p);
  } else if (side == 0) {
    // The other siege maps give a watcher no second value: it takes the
    // first maps' rule, so that it lands on the field and not at the corner.
    p = 700 + SiegeRandom(500);
    q = lowLine(p);
  } else if (side == 1) {
    p = 3800 + SiegeRandom(350);
    q = 1250 + SiegeRandom(80);
  } else {
    p = 90 + SiegeRandom(350);
    q = SiegeRandom(80) + (p - 150) / 3 + 2700;
  }
  // Dividing before multiplying snaps the point to a cell. With p = 700 the line gives q = 1368
  // before its random part, and the result is 35 * 48 = 1680 and 68 * 48 = 3264.
  return {p / 20 * 48, q / 20 * 48};
}

void EnterSiegeAsAttacker() {
  if (SiegeMemoryShort()) return;
  if (!IsSiegeMap(CurrentSiegeMap())) return;
  // With a siege pass the player picks the way in from the event list.
  const bool first = OwnRole != nullptr && OwnRole->CountItem(48038) > 0;
  const bool second = OwnRole != nullptr && OwnRole->CountItem(48039) > 0;
  if (first || second) {
    // Both items give mode 11, item 48038 alone gives 12 and item 48039 alone gives 13; nothing is
    // sent until a way is chosen.
    const int32_t mode = first && second ? 11 : (first ? 12 : 13);
    EnsureHeldForm(EventListPopup)->ShowList(mode == 11 ? 3 : 2, mode);
    return;
  }
  EnterSiegeSide(2, 5, 2);
}

void EnterSiegeByWay(uint8_t way) {
  const int32_t map = CurrentSiegeMap();
  const std::pair<int32_t, int32_t> point = HeadquartersEntryPoint(2);
  const int32_t random = SiegeRandom(65535);
  if (GameStage != nullptr) GameStage->SendEnterScene(map, point.first, 7, point.second);
  // The way is the last argument, which SendSiegeEntry leaves at 0.
  if (GameSender != nullptr) GameSender->SendAttack(0, 1, 2, 1, 5, 0, 5, map, random, 0, way);
  if (GameScene != nullptr) GameScene->EntryPending = 1;
}

void EnterSiegeAsDefender() { EnterSiegeSide(1, 5, 1); }
void EnterSiegeAsWatcher() { EnterSiegeSide(0, 6, 1); }
void EnterMap6111() { EnterArenaBattle(8); }
void WatchMap6111() { EnterArenaBattle(6); }

void TBX::SetMercenaryAttribute(uint8_t value) {
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  // The fight's own entry may still have no id; the battle's own character id then stands in.
  const int32_t own = f.Own().CharId != 0 ? f.Own().CharId : BattleOwnCharId();
  for (int32_t slot = 0; slot < f.NpcHighWater && slot < TBX_Fight::SlotCount; ++slot) {
    Human& n = f.Npcs[slot];
    if (n.InUse == 0 || n.OwnerId != own) continue;
    // The behaviour is stored before the AI set-up runs for the slot, and the return ends the
    // search, so one call changes just the first owned NPC in slot order.
    n.NpcBehaviour = value;
    battle_rules::InitAndCopyFighterAI(f, slot);
    return;
  }
}
