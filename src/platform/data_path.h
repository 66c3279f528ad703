// Game file names are written the Windows way ("pic\menu.mrg", "Dat\Item3.dat")
// with mixed case. DataPath turns them into real paths under a root folder:
// either separator is accepted, each component is matched case-insensitively
// against what is on disk, and names that would leave the root (absolute
// paths, drive letters, "..") are refused. Nothing here creates files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DataPath {
 public:
  // The components of a relative game path, or nothing when the path is empty,
  // absolute, names a drive, holds a NUL byte or has a ".." component. "." and
  // empty components (doubled separators) are dropped.
  static std::optional<std::vector<std::string>> Split(std::string_view gamePath);

  // The existing file or folder that the game path names under root, or nothing.
  static std::optional<std::filesystem::path> Find(const std::filesystem::path& root,
                                                   std::string_view gamePath);

  // The path to write the game path to: existing folders are matched as Find
  // does, the rest of the components are kept as written. Nothing when the
  // path is refused. Creates nothing.
  static std::optional<std::filesystem::path> ForWrite(const std::filesystem::path& root,
                                                       std::string_view gamePath);

  // ASCII case-insensitive equality of two names.
  static bool SameName(std::string_view a, std::string_view b);
};
