// Takes arbitrary bytes as an event text entry: a table is kept only when its
// stream unpacks to its size, and every kept text lies inside the bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "world/map/tev_eventfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TTev_TextTable table;
  ReadTextTable(data, size, table);
  for (const auto& e : table.Entries) {
    std::string text;
    // Negative numbers are never looked up.
    if (e.Number >= 0 && !table.Find(e.Number, text)) std::abort();
    if (static_cast<size_t>(e.Offset) + e.Length > table.Bytes.size()) std::abort();
  }
  return 0;
}
