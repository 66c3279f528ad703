// Game file names are written the Windows way ("pic\menu.mrg", "Dat\Item3.dat")
// with mixed case. DataPath turns them into real paths under a root folder:
// either separator is accepted, each component is matched case-insensitively
// against what is on disk, and names that would leave the root (absolute
// paths, drive letters, "..") are refused. Only WriteReplacing creates files.
#pragma once

#include <sys/types.h>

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

  // Writes the bytes to the game path under root so that a reader never sees
  // a half-written file (SaveFileReplacing: "<target>.tmp" beside it, flushed
  // to the disk, renamed over the target; missing folders on the way are
  // made). Throws FileError, naming the failed call and its reason, when the
  // path is refused or a call fails; the old file then stays whole and no
  // temporary file is left.
  // A new file gets newMode (an existing one keeps its permissions).
  static void WriteReplacing(const std::filesystem::path& root, std::string_view gamePath,
                             std::string_view bytes, mode_t newMode = 0644);

  // ASCII case-insensitive equality of two names.
  static bool SameName(std::string_view a, std::string_view b);
};
