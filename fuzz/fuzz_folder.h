// A data folder of the fuzz run's own, removed when the run ends: the
// readers of files take their input from files, and they must not land in
// the folder the fuzzer runs in.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fuzzfolder {

// The folder, ending in '/', made on first use with the given subfolders.
inline const std::string& Folder() {
  static const std::string* folder = [] {
    // In memory when the system offers it: a file written and read per input
    // on a disk costs more than the reading that is fuzzed.
    std::error_code shm;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", shm)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "qzfuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    auto* made = new std::string(pattern + "/");
    for (const char* sub : {"dat", "pic", "prlfile", "FightPic", "font"})
      std::filesystem::create_directories(*made + sub);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(*folder, ec);
    });
    return made;
  }();
  return *folder;
}

// Writes the bytes as the file (a path under the folder).
inline void Put(const std::string& relative, const uint8_t* data, size_t size) {
  std::ofstream out(Folder() + relative, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline void Put(const std::string& relative, const std::vector<uint8_t>& bytes) {
  Put(relative, bytes.data(), bytes.size());
}

}  // namespace fuzzfolder

// The same folder under the name the archive and sprite targets use.
inline const std::string& FuzzFolder() { return fuzzfolder::Folder(); }
