// Data folders with ground maps for the scene's tests. The world maps 1000
// to 6000 of OpenGroundMapsFolder are open ground of 270 x 200 tiles, so a
// scene change onto them keeps the own character where it is.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ground_map.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "res/gk_file.h"
#include "support/temp_dir.h"
#include "world/ground/tev_draw.h"

// Writes the maps (name, map) into "pic\MapMrg5.mrg" under dir.
inline void WriteGroundMaps(const std::filesystem::path& dir,
                            const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
  databuilder::MrgWriter maps;
  for (const auto& [name, bytes] : entries) maps.Add(name, bytes);
  databuilder::WriteGameArchive(dir, "pic\\MapMrg5.mrg", maps);
}

inline const std::filesystem::path& OpenGroundMapsFolder() {
  static TempDir dir;
  static const bool written = [] {
    const std::vector<uint8_t> open = databuilder::GroundMapFile(databuilder::GroundMapSpec(270, 200));
    std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
    for (int m = 1000; m <= 6000; m += 1000) entries.push_back({std::to_string(m), open});
    WriteGroundMaps(dir.path(), entries);
    return true;
  }();
  (void)written;
  return dir.path();
}

// While alive, DataDir names the folder; the ground map made in between
// reads from it. RemakeGroundMap makes GroundMap anew over the folder.
class ScopedDataDir {
 public:
  explicit ScopedDataDir(const std::filesystem::path& dir) : saved_(DataDir) { DataDir = dir.string() + "/"; }
  ~ScopedDataDir() { DataDir = saved_; }
  ScopedDataDir(const ScopedDataDir&) = delete;
  ScopedDataDir& operator=(const ScopedDataDir&) = delete;
  static void RemakeGroundMap() {
    delete GroundMap;
    GroundMap = new TTev_Draw();
  }

 private:
  std::string saved_;
};
