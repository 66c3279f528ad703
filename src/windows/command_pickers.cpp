// The answer of the sacrifice book's question (the pickers armed through the
// cursor and the firework launch live with the command bar's answers).

#include "chars/gk_role.h"
#include "windows/gk_commandform.h"
#include "windows/item_use.h"

void Tgk_CommandForm::SacrificeAnswer(void*, bool ok, int32_t) {
  // Yes uses the book the question kept, as the use without a question does.
  if (!ok || OwnRole == nullptr) return;
  const PendingItemRecord& p = ItemUseState.PendingItem;
  if (p.ItemId != 58005) return;
  OwnRole->UseItem(3, p.EntryIndex, 0);
}
