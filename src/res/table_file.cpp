#include "res/table_file.h"

#include <fstream>
#include <iterator>
#include <string>

#include "platform/data_path.h"
#include "platform/errors.h"

std::optional<std::vector<uint8_t>> ReadTableFile(const std::filesystem::path& root,
                                                  std::string_view gamePath) {
  auto path = DataPath::Find(root, gamePath);
  if (!path) return std::nullopt;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*path, ec))
    throw FileError(std::string(gamePath) + ": not a file");
  std::ifstream in(*path, std::ios::binary);
  if (!in) throw FileError(std::string(gamePath) + ": cannot be opened");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw FileError(std::string(gamePath) + ": read error");
  return bytes;
}
