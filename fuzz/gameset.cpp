// Loads the character settings and their companion files from arbitrary
// bytes: the first byte picks the file, the rest is its content.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "res/gk_file.h"
#include "stage/gk_gameset.h"
#include "fuzz_folder.h"

namespace {

constexpr const char* kFiles[] = {
    "zr30000000001.prl", "Die0000000001.note", "Killer0000000001.note", "qz0000000001.stp",
    "qz00000000001.frd", "qz0000000001.txt",   "qz00000000001.txt",     "music1.set",
    "Menu1.set",         "bk0000000001.txt",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  DataDir = fuzzfolder::Folder();
  const std::string path = DataDir + "prlfile/" + kFiles[data[0] % std::size(kFiles)];
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));
  }
  Tgk_GameSet set;
  set.Load(1);
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return 0;
}
