#include "chars/gk_role.h"

Tgk_Role* OwnRole = nullptr;
uint8_t GameMasterMode = 0;

int32_t Tgk_Role::ItemCount(uint16_t itemId) const {
  int32_t n = 0;
  for (const auto& page : InventoryPage)
    for (const InventoryEntry& e : page)
      if (e.ItemId == itemId) ++n;
  return n;
}

void AdjustInnerArtSlot(uint8_t& slot, uint16_t art) {
  (void)slot;
  (void)art;
}

#include "chars/gk_man.h"
#include "platform/errors.h"

void Tgk_Role::LoadFullRecord(const std::string& record) {
  if (record.size() < Tgk_Man::RecordSize) throw RangeError("full role record shorter than 50 bytes");
  if (MapCharacters != nullptr) MapCharacters->OwnCharacter().LoadFromRecord(record.substr(0, Tgk_Man::RecordSize));
  RoleRecord = record.substr(Tgk_Man::RecordSize);
}
