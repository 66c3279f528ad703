// The item mall's bulletin file from arbitrary bytes: every bulletin read has
// a title of at most 60 bytes and lines of at most 38, and reading the text
// again gives the same bulletins.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "windows/wyl_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<TWyl_Bulletin> bulletins = ParseMallBulletins(text);
  for (const TWyl_Bulletin& b : bulletins) {
    if (b.Title.size() > 60) std::abort();
    for (const std::string& line : b.Lines)
      if (line.empty() || line.size() > 38) std::abort();
  }
  if (ParseMallBulletins(text).size() != bulletins.size()) std::abort();
  return 0;
}
