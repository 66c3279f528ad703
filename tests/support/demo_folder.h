// The demo data folder that the client's start-up tests run on. Writing it
// takes half a minute under the sanitizers, a copy a fraction of that, so it
// is written once per test program, or once per CTest run when
// QZ_TEST_DEMO_CACHE names a folder the run's programs share (the first
// program that needs it writes it under a lock; the others wait for it, then
// read it). Tests that change files work on a copy of their own, since the
// client writes its settings and logs into the folder it runs on.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>

#include "demo.h"
#include "support/temp_dir.h"

// The data pack sizes every test program asks the shared folder for: small,
// and the same everywhere, so that one CTest run writes the folder once.
inline constexpr uint64_t kDemoPack1Size = 2000;
inline constexpr uint64_t kDemoPack2Size = 1500;

// The written folder for these pack sizes. Read it; never write into it.
inline std::filesystem::path SharedDemoFolder(uint64_t pack1Size, uint64_t pack2Size) {
  namespace fs = std::filesystem;
  static std::map<std::pair<uint64_t, uint64_t>, fs::path> written;
  static std::vector<std::unique_ptr<TempDir>> owned;
  const std::pair<uint64_t, uint64_t> key{pack1Size, pack2Size};
  if (auto it = written.find(key); it != written.end()) return it->second;
  databuilder::DemoOptions options;
  options.pack1Size = pack1Size;
  options.pack2Size = pack2Size;
  const char* shared = std::getenv("QZ_TEST_DEMO_CACHE");
  if (shared == nullptr || *shared == '\0') {
    owned.push_back(std::make_unique<TempDir>());
    databuilder::WriteDemoData(owned.back()->path() / "data", options);
    return written[key] = owned.back()->path() / "data";
  }
  const fs::path root(shared);
  fs::create_directories(root);
  const fs::path dir = root / (std::to_string(pack1Size) + "_" + std::to_string(pack2Size));
  const int lock = open((root / "lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
  if (lock < 0 || flock(lock, LOCK_EX) != 0) std::abort();
  // "complete" is written last: a program that died half-way leaves a folder
  // without it, which the next one writes again.
  if (!fs::exists(dir / "complete")) {
    fs::remove_all(dir);
    databuilder::WriteDemoData(dir / "data", options);
    std::ofstream(dir / "complete").put('1');
  }
  flock(lock, LOCK_UN);
  close(lock);
  return written[key] = dir / "data";
}

inline void CopyDemoFolder(const std::filesystem::path& to, uint64_t pack1Size, uint64_t pack2Size) {
  std::filesystem::copy(SharedDemoFolder(pack1Size, pack2Size), to, std::filesystem::copy_options::recursive);
}
