#include "chars/gk_role.h"

Tgk_Role* OwnRole = nullptr;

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
