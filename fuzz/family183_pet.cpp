// Arbitrary payloads of the pet family 183 while the own role has two pets
// and the first follows its character: the record, care, trade, bag,
// errand, outing and imp answers then write the role's pet slots, the pet
// figure and its flags, the pet-bag mirror and the trade window. Each input
// starts from the same pets, an empty bag and no trade.
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "family_fuzz.h"
#include "features/pets/tb_devilform.h"
#include "features/pets/vy_petforms.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.ResetInGame();
  PetTradeWindow.reset();
  // The imp's window too starts absent (its messages create it).
  TB_DevilForm::CloseForm();
  h.Stage().ClearPetBags();
  if (OwnRole != nullptr) {
    for (auto& p : OwnRole->Pets) p = {};
    for (int i = 0; i < 2; ++i) {
      Tgk_Role::PetRecord& p = OwnRole->Pets[i];
      p.Used = 1;
      p.Kind = 52001 + i;
      p.Name = "bao";
      p.Condition = 60;
      p.Money = 100;
    }
    OwnRole->PetSelector = 1;
  }
  if (MapCharacters != nullptr && MapCharacters->OwnMan != nullptr) {
    // A fresh figure: no flags left over from the input before.
    MapCharacters->OwnMan->HidePet();
    MapCharacters->OwnMan->ShowPet(52001, "bao");
  }
  size_t at = 0;
  while (at + 2 <= size && h.InGame()) {
    size_t len = data[at] | (static_cast<size_t>(data[at + 1]) << 8);
    at += 2;
    if (len > size - at) len = size - at;
    h.Dispatch(183, std::string(reinterpret_cast<const char*>(data) + at, len));
    at += len;
  }
  PetTradeWindow.reset();
  return 0;
}
