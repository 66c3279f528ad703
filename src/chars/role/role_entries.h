// Small steps on inventory entries that several of the own role's rules share.
#pragma once

#include "chars/gk_role.h"

// Empties the entry whole (item id, second key, extra byte and state) and
// takes it off its page's count and the role's total.
inline void EmptyCountedEntry(Tgk_Role& role, InventoryPage& page, InventoryEntry& e) {
  e.ItemId = 0;
  e.SecondKey = 0;
  e.Extra = 0;
  e.State = 0;
  --page.Count;
  --role.ItemCount;
}
