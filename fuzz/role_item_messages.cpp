// Feeds arbitrary bodies of the messages that change the own role's items
// and the fighters of a running battle: the first byte picks the message
// (184 with its sub-code, 147, 138, 20/4, 190/22, 190/23, 185/29, 189/20),
// the rest is its body. Nothing may crash or read past the body; a refused
// body raises GameError.
#include <cstdint>
#include <string>

#include "battle/bx_fight.h"
#include "chars/gk_role.h"
#include "chars/role/role_battle_rules.h"
#include "platform/errors.h"
#include "res/item_table.h"

namespace {

void SetUpItems() {
  // A few items on every page, a weapon, and one of no page.
  const struct {
    uint16_t id;
    uint8_t kind, slot;
  } items[] = {{1, 1, 6}, {2, 10, 1}, {3, 21, 0}, {4, 45, 0}, {5, 40, 0}, {6, 48, 0}, {14901, 4, 6}, {47040, 21, 0}};
  for (size_t i = 0; i < std::size(items); ++i) {
    ItemRecord& r = ItemTable[i + 1];
    r = ItemRecord{};
    r.SetId(items[i].id);
    r.SetKind(items[i].kind);
    r.SetEquipSlot(items[i].slot);
    r.SetPictureNumber(static_cast<uint16_t>(i % 3));
    ItemIdIndex[items[i].id] = static_cast<uint16_t>(i + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (SetUpItems(), true);
  (void)ready;
  if (size < 2) return 0;
  static Tgk_Role role;
  static TBX_Fight fight;
  OwnRole = &role;
  CurrentFight = (data[1] & 1) != 0 ? &fight : nullptr;
  fight.PeopleHighWater = data[1];
  fight.NpcHighWater = static_cast<uint8_t>(data[1] >> 1);
  for (int i = 0; i < 8; ++i) {
    fight.People[i].InUse = 1;
    fight.People[i].CharId = i;
    fight.Npcs[i].InUse = 1;
    fight.Npcs[i].CharId = 100000000 + i * 100000;
  }
  const std::string body(reinterpret_cast<const char*>(data) + 2, size - 2);
  try {
    switch (data[0] % 9) {
      case 0: role.ApplyContainerMessage(static_cast<uint8_t>(17 + data[1] % 3), body); break;
      case 1: role.ApplyContainerMessage(static_cast<uint8_t>(151 + data[1] % 4), body); break;
      case 2: role.ApplyConditionMessage(body); break;
      case 3: role.ApplyWearMessage(body); break;
      case 4: role.ApplySpoilageMessage(body); break;
      case 5: role.ReplaceWornFirearm(body); break;
      case 6: role.ReplaceWornKite(body); break;
      case 7: ApplyFighterFlags(body); break;
      default: ApplyFighterStates(body); break;
    }
  } catch (const GameError&) {
  }
  for (const InventoryPage& p : role.Pages)
    if (p.Length < 0 || p.Length > InventoryPage::Capacity || p.Count > p.Length) __builtin_trap();
  if (role.ItemCount > 400) role.ClearInventory();
  CurrentFight = nullptr;
  OwnRole = nullptr;
  return 0;
}
