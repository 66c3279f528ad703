// Arbitrary bytes as palette files: whole records are taken until the table
// is full, names stay within six characters.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "chars/mainrole.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 22)) return 0;
  const std::vector<uint8_t> bytes(data, data + size);
  Tmainrole engine;
  int32_t total = 0;
  for (int i = 0; i < 3; ++i) total += engine.AddPaletteFile(bytes, "fuzz.pal");
  if (total != engine.PaletteCount() || total > kRolePaletteCapacity) std::abort();
  for (int32_t i = 0; i < engine.PaletteCount(); ++i)
    if (engine.Palette(i).Name.size() > 6) std::abort();
  return 0;
}
