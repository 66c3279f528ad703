// Takes arbitrary bytes as the recipe file: at most 17,000 records are
// loaded, every index entry points at a loaded record of its product, and
// no product 0 is ever indexed.
#include <cstdint>
#include <algorithm>
#include <cstdlib>

#include "windows/tev_compos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TTev_ComPos table;
  table.LoadBytes(data, size);
  if (table.Count < 0 || table.Count > TTev_ComPos::kSlots) std::abort();
  if (static_cast<size_t>(table.Count) != std::min<size_t>(size / ComposeRecipe::Size, TTev_ComPos::kSlots))
    std::abort();
  if (table.RecordOf(0) != 0) std::abort();
  for (int32_t n = 1; n <= table.Count; ++n) {
    const ComposeRecipe* r = table.Recipe(n);
    if (r == nullptr) std::abort();
    const int32_t at = table.RecordOf(r->Product);
    if (r->Product != 0 && (at < n || table.Recipe(at)->Product != r->Product)) std::abort();
    if (r->MaterialCount() > 5 || r->SkillCount() > 2) std::abort();
  }
  if (table.Recipe(table.Count + 1) != nullptr) std::abort();
  return 0;
}
