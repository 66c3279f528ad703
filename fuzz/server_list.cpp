// The server list file from arbitrary bytes: whatever its lines, the
// migration list keeps at most its 100 entries, no name or address holds a
// star or a line break, and the pending address starts empty.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "res/gk_file.h"
#include "ui/mir_form.h"
#include "windows/choice_kinds_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path dir = [] {
    const auto d = std::filesystem::temp_directory_path() / ("fuzz_server_list_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  {
    std::ofstream out(dir / "server.ini", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ProgramDir = dir.string();
  TMir_Form list;
  list.PendingText = "stale";
  choicekinds::ReadServerList(list);
  if (!list.PendingText.empty()) std::abort();
  size_t lines = 0;
  for (size_t i = 0; i < size; ++i) lines += data[i] == '\n' ? 1 : 0;
  for (size_t i = 0; i < list.EntryPairs.size(); ++i) {
    const auto& [name, address] = list.EntryPairs[i];
    for (const std::string* s : {&name, &address})
      if (s->find('*') != std::string::npos || s->find('\n') != std::string::npos) std::abort();
    // An entry past the file's lines stays empty.
    if (i > lines && (!name.empty() || !address.empty())) std::abort();
  }
  return 0;
}
