/*
 * Compares a path with the running executable through /proc/self/exe, counting errors as no match.
 */
#include "platform/program_file.h"

#include <filesystem>
#include <system_error>

bool IsProgramFile(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  const bool same = std::filesystem::equivalent(path, "/proc/self/exe", ec);
  return !ec && same;
}
