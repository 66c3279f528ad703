// The demo data folder that the client's start-up tests run on, written once
// per test program: writing it takes seconds under the sanitizers, a copy a
// fraction of one. Each test gets a copy of its own, since the client writes
// its settings and logs into the folder it runs on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>

#include "demo.h"
#include "support/temp_dir.h"

inline void CopyDemoFolder(const std::filesystem::path& to, uint64_t pack1Size, uint64_t pack2Size) {
  static std::map<std::pair<uint64_t, uint64_t>, std::unique_ptr<TempDir>> written;
  std::unique_ptr<TempDir>& base = written[{pack1Size, pack2Size}];
  if (base == nullptr) {
    base = std::make_unique<TempDir>();
    databuilder::DemoOptions options;
    options.pack1Size = pack1Size;
    options.pack2Size = pack2Size;
    databuilder::WriteDemoData(base->path() / "data", options);
  }
  std::filesystem::copy(base->path() / "data", to, std::filesystem::copy_options::recursive);
}
