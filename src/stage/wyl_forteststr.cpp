/*
 * Opens the login marker file when it exists, or creates it anew, with the path taken from
 * DataPath in both cases and failures raised as FileError.
 */
#include "stage/wyl_forteststr.h"

#include <filesystem>
#include <fstream>

#include "platform/data_path.h"
#include "platform/errors.h"
#include "res/gk_file.h"

namespace fs = std::filesystem;

TWyl_ForTeststr* LoginFileKeeper = nullptr;

namespace {
constexpr const char* kLoginFile = "prlfile\\login.dat";
}

void TWyl_ForTeststr::TouchLoginFile(uint8_t kind) {
  if (kind == 1) {
    const auto path = DataPath::Find(DataDir, kLoginFile);
    if (!path) return;
    std::ifstream in(*path, std::ios::binary);
    if (!in) throw FileError("cannot open the login marker file");
    return;
  }
  if (kind != 2) return;
  const auto path = DataPath::ForWrite(DataDir, kLoginFile);
  if (!path) throw FileError("refused name of the login marker file");
  // The error code is not looked at: when the folder cannot be made, opening the file below fails
  // and raises the error.
  std::error_code ec;
  fs::create_directories(path->parent_path(), ec);
  std::ofstream out(*path, std::ios::binary | std::ios::trunc);
  if (!out) throw FileError("cannot create the login marker file");
}
