// Whole-file reads for the data tables loaded at start-up. Files are opened
// read-only; nothing is created.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// The bytes of the file that gamePath (e.g. "Dat\Item3.dat") names under root,
// found case-insensitively; nothing when no such file exists. Throws FileError
// naming the file when it exists but cannot be read.
std::optional<std::vector<uint8_t>> ReadTableFile(const std::filesystem::path& root,
                                                  std::string_view gamePath);
