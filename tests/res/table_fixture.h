// A data folder for one table test: DataDir points at a fresh folder while the
// fixture lives.
#pragma once

#include <string>
#include <vector>

#include "res/gk_file.h"
#include "res/table_file.h"
#include "support/temp_dir.h"
#include "tables.h"

class TableFolder {
 public:
  TableFolder() : saved_(DataDir) { DataDir = dir_.path().string() + "/"; }
  ~TableFolder() { DataDir = saved_; }
  TableFolder(const TableFolder&) = delete;
  TableFolder& operator=(const TableFolder&) = delete;

  void Write(const std::string& gamePath, const std::vector<uint8_t>& bytes) {
    databuilder::WriteTableFile(dir_.path(), gamePath, bytes);
  }

 private:
  TempDir dir_;
  std::string saved_;
};
