/*
 * Resolves game file names to real paths under a root, and writes files there. Split breaks a name
 * into components and refuses those that could climb out; Find and ForWrite both start from it and
 * look up one component at a time on disk through MatchEntry. They differ when a component is
 * missing: Find gives up, ForWrite keeps the remaining names as written.
 */
#include "platform/data_path.h"

#include <system_error>

#include "platform/ascii.h"
#include "platform/errors.h"
#include "platform/save_file.h"

namespace fs = std::filesystem;

namespace {


// The entry of folder whose name matches component: the exact name first,
// else the first case-insensitive match in name order (stable across runs).
std::optional<fs::path> MatchEntry(const fs::path& folder, const std::string& component) {
  std::error_code ec;
  const fs::path exact = folder / component;
  // The link itself is examined, so a symbolic link whose target is missing still counts as an
  // entry.
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  std::optional<std::string> best;
  // A folder that cannot be read sets ec and ends the loop, which amounts to no match.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Directory order is arbitrary, so the smallest name wins: for "a.dat", "A.dat" is chosen over
    // "a.DAT".
    if (DataPath::SameName(name, component) && (!best || name < *best)) best = name;
  }
  if (!best) return std::nullopt;
  return folder / *best;
}

}  // namespace

bool DataPath::SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

std::optional<std::vector<std::string>> DataPath::Split(std::string_view gamePath) {
  if (gamePath.empty()) return std::nullopt;
  if (gamePath.find('\0') != std::string_view::npos) return std::nullopt;
  if (gamePath.front() == '\\' || gamePath.front() == '/') return std::nullopt;
  if (gamePath.size() >= 2 && gamePath[1] == ':') return std::nullopt;  // drive letter
  std::vector<std::string> parts;
  std::string current;
  auto flush = [&]() -> bool {
    // Refused even where the path would stay inside the root, as in "pic\..\menu.mrg".
    if (current == "..") return false;
    if (!current.empty() && current != ".") parts.push_back(current);
    current.clear();
    return true;
  };
  for (char c : gamePath) {
    if (c == '\\' || c == '/') {
      if (!flush()) return std::nullopt;
    } else {
      current.push_back(c);
    }
  }
  // The last component has no separator after it, so it is added here.
  if (!flush()) return std::nullopt;
  // A path such as "." leaves no component and names nothing.
  if (parts.empty()) return std::nullopt;
  return parts;
}

std::optional<fs::path> DataPath::Find(const fs::path& root, std::string_view gamePath) {
  const auto parts = Split(gamePath);
  if (!parts) return std::nullopt;
  fs::path current = root;
  for (const std::string& part : *parts) {
    auto next = MatchEntry(current, part);
    if (!next) return std::nullopt;
    current = *next;
  }
  return current;
}

std::optional<fs::path> DataPath::ForWrite(const fs::path& root, std::string_view gamePath) {
  const auto parts = Split(gamePath);
  if (!parts) return std::nullopt;
  fs::path current = root;
  bool matching = true;
  for (const std::string& part : *parts) {
    if (matching) {
      if (auto next = MatchEntry(current, part)) {
        current = *next;
        continue;
      }
      // Nothing can exist below a missing folder, so lookups stop. With only "save" on disk,
      // "Save\New\a.dat" becomes save/New/a.dat under the root.
      matching = false;
    }
    current /= part;
  }
  return current;
}

void DataPath::WriteReplacing(const std::filesystem::path& root, std::string_view gamePath,
                              std::string_view bytes, mode_t newMode) {
  const std::string name(gamePath);
  const auto target = ForWrite(root, gamePath);
  if (!target) throw FileError("refused file name: " + name);
  std::error_code ec;
  // Folders that already exist are not an error. They must be there before the save, which puts
  // its temporary file beside the target.
  fs::create_directories(target->parent_path(), ec);
  if (ec) throw FileError("cannot make the folder of " + target->string() + ": " + ec.message());
  SaveFileReplacing(*target, bytes, newMode);
}
