// The tips file from arbitrary bytes: never more records than whole records
// fit behind the header, every string within its field, and writing the
// records and reading them back gives the same records.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "windows/tip_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<TipRecord> tips = ReadTipFile(bytes);
  if (size < 4 ? !tips.empty() : tips.size() > (size - 4) / TipRecord::kSize) std::abort();
  for (const TipRecord& t : tips)
    if (t.Number.size() > 5 || t.Title.size() > 40 || t.Text.size() > 255) std::abort();
  const std::vector<TipRecord> again = ReadTipFile(TipFileBytes(tips));
  if (again.size() != tips.size()) std::abort();
  for (size_t i = 0; i < tips.size(); ++i)
    if (again[i].Number != tips[i].Number || again[i].Title != tips[i].Title || again[i].Text != tips[i].Text)
      std::abort();
  return 0;
}
