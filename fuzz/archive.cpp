// Opens arbitrary bytes as an archive and reads every entry in every way.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_folder.h"
#include "platform/errors.h"
#include "res/gk_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DataDir = FuzzFolder();
  {
    std::ofstream out(DataDir + "fuzz.mrg", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    Tgk_MrgFile mrg("fuzz.mrg");
    const int32_t n = mrg.EntryCount();
    // Names taken from the input's tail, and a few fixed ones.
    for (size_t len = 0; len <= 8 && len <= size; len += 4) {
      mrg.IndexOf(std::string(reinterpret_cast<const char*>(data + size - len), len));
    }
    for (const char* name : {"", "a", "BTN_OK", "map"}) mrg.IndexOf(name);

    uint8_t small[16];
    for (int32_t i = -1; i <= n && i < 64; ++i) {
      const int32_t entrySize = mrg.EntrySize(i);
      const std::vector<uint8_t> whole = mrg.ReadEntryBytes(i);
      if (i >= 0 && i < n && whole.size() != static_cast<size_t>(entrySize)) std::abort();
      mrg.Position(i);
      mrg.ReadNext(i, small, sizeof small);
      mrg.ReadAt(i, small, sizeof small, entrySize / 2);
      mrg.ReadAt(i, small, sizeof small, -1);
      mrg.Seek(i, entrySize - 3);
      if (mrg.ReadNext(i, small, sizeof small) > static_cast<int32_t>(sizeof small)) std::abort();
    }
  } catch (const GameError&) {
    // A damaged archive is refused; that is the expected outcome.
  }
  return 0;
}
