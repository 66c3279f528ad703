#include "demo_sum_files.h"

#include <string>
#include <string_view>
#include <vector>

#include "mrg_writer.h"
#include "platform/data_path.h"
#include "stage/gk_stagectrl.h"

namespace databuilder {

void WriteMissingSumFiles(const std::filesystem::path& dir) {
  const std::vector<uint8_t> emptyArchive = MrgWriter().Bytes();
  for (const char* name : Tgk_StageCtrl::DataSumFiles) {
    if (DataPath::Find(dir, name)) continue;
    const std::string_view path = name;
    const bool archive = path.size() > 4 && DataPath::SameName(path.substr(path.size() - 4), ".mrg");
    // Existing folders are matched whatever their case, so "Dat" files join
    // the demo's one table folder.
    DataPath::WriteReplacing(dir, path,
                             archive ? std::string_view(reinterpret_cast<const char*>(emptyArchive.data()),
                                                        emptyArchive.size())
                                     : std::string_view());
  }
}

}  // namespace databuilder
