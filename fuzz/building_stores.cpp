// The building stores and stalls' lists and the player's altar file: the
// first byte picks the home store (187/4), the headquarters store (180/7),
// the buying stall's slots (188/17), the selling stall's goods (188/24) or
// the altar file, whose bytes are read whole (padded or cut to its size,
// and as given). Nothing may crash; a store holds at most its entries, a
// stall at most 12 slots or 30 goods, and a file read back gives the names
// and layouts it was written from.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "features/housing/building/altar_file.h"
#include "features/housing/building/store_windows.h"
#include "features/housing/houses/qel_chandleryform.h"
#include "features/housing/houses/qel_regraterform.h"
#include "features/housing/qel_homehandle.h"
#include "stage_harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

namespace {

void CheckAltarFile(const std::string& bytes) {
  static AltarFile file, back;
  std::string whole = bytes;
  whole.resize(AltarFile::FileSize, '\0');
  for (const std::string* b : {&bytes, static_cast<const std::string*>(&whole)}) {
    const bool read = file.Decode(*b);
    if (read != (b->size() == AltarFile::FileSize)) std::abort();
    if (!back.Decode(file.Encode())) std::abort();
    for (int32_t g = 0; g < AltarFile::Groups; ++g)
      for (int32_t s = 0; s < AltarFile::SlotsPerGroup; ++s) {
        if (file.Name(g, s).size() > AltarFile::NameBytes || back.Name(g, s) != file.Name(g, s)) std::abort();
        if (back.Slot(g, s)[0].Key != file.Slot(g, s)[0].Key) std::abort();
      }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  if (size < 1) return 0;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] % 5 == 4) {
    CheckAltarFile(rest);
    return 0;
  }
  h.ResetInGame();
  if (MapCharacters == nullptr) return 0;
  const uint16_t map = data[0] & 0x80 ? 9606 : data[0] & 0x40 ? 9701 : 23001;
  MapCharacters->OwnCharacter().MapNumber = map;
  const std::string mapBytes{static_cast<char>(map & 0xFF), static_cast<char>(map >> 8)};
  fuzzharness::ChunkReader chunks(data + 1, size - 1);
  while (h.InGame() && chunks.Next()) {
    switch (data[0] % 5) {
      case 0: h.Dispatch(187, "\x04" + mapBytes + chunks.Payload); break;
      case 1: h.Dispatch(180, "\x07" + mapBytes + std::string(4, '\0') + chunks.Payload); break;
      case 2: h.Dispatch(188, "\x11" + chunks.Payload); break;
      default: h.Dispatch(188, "\x18" + chunks.Payload); break;
    }
    if (BuyingStallWindow != nullptr && BuyingStallWindow->SlotCount > Tqel_RegraterForm::kSlots) std::abort();
    if (HouseState != nullptr && HouseState->SaleCount > Tqel_ChandleryForm::kEntries) std::abort();
  }
  return 0;
}
