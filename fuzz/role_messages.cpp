// Feeds arbitrary bodies of the own role's messages to the role: the first
// byte picks the message (29, 30, 159, 123, 114, 118, 105, 184/3), the rest
// is its body. Nothing may crash or read past the body; a refused body
// raises GameError.
#include <cstdint>
#include <string>

#include "chars/gk_role.h"
#include "platform/errors.h"
#include "res/item_table.h"

namespace {

uint16_t U16(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}

void SetUpItems() {
  // A few items on every page and one of no page, so item lists fill pages.
  const uint8_t kinds[] = {1, 10, 18, 34, 40, 48};
  for (int i = 0; i < 6; ++i) {
    ItemTable[i + 1] = ItemRecord{};
    ItemTable[i + 1].SetId(static_cast<uint16_t>(i + 1));
    ItemTable[i + 1].SetKind(kinds[i]);
    ItemIdIndex[i + 1] = static_cast<uint16_t>(i + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (SetUpItems(), true);
  (void)ready;
  if (size == 0) return 0;
  static Tgk_Role role;
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    switch (data[0] % 8) {
      case 0: role.LoadInventoryMessage(body); break;
      case 1: role.LoadFullRoleMessage(body); break;
      case 2: role.LoadRoleMessage(body); break;
      case 3: role.ApplyAttributeList(body); break;
      case 4: role.ApplyStatusList(body); break;
      case 5: role.ApplySkillList(body); break;
      case 6:
        if (body.size() >= 6) {
          role.UpdateItemExtra(U16(body, 0), U16(body, 2), static_cast<uint8_t>(body[4]), static_cast<uint8_t>(body[5]));
        }
        break;
      default:
        if (body.size() >= 9) role.UpdateItemSecondKey(U16(body, 0), U16(body, 2), static_cast<uint8_t>(body[4]), U16(body, 7));
        break;
    }
  } catch (const GameError&) {
  }
  // Every page stays within its capacity and its count within its length.
  for (const InventoryPage& p : role.Pages)
    if (p.Length < 0 || p.Length > InventoryPage::Capacity || p.Count > p.Length) __builtin_trap();
  role.CompactInventory();
  if (role.ItemCount > 1000) role.ClearInventory();  // keep room for new lists
  return 0;
}
