// Reads and rewrites a settings file holding arbitrary bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ini_file.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "qzfuzz-ini-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto path = Folder() / "f.ini";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  IniFile ini(path);
  for (const std::string& section : ini.ReadSections()) {
    for (const std::string& key : ini.ReadSection(section)) {
      ini.ReadInteger(section, key, 0);
      ini.ReadString(section, key, "");
    }
  }
  // A write that went to disk must read back, whatever the file held before.
  const bool written = ini.WriteString("Setup", "Key", "Value");
  if (written && ini.ReadString("Setup", "Key", "") != "Value") std::abort();
  ini.DeleteKey("Setup", "Other");
  ini.EraseSection("Old");
  return 0;
}
