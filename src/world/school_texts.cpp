/*
 * Parses the tab-separated text table into two stores: school names go into
 * Tgk_SceneCtrl::SchoolNames by entry, the other roles into one map keyed by role and two numbers.
 * Load reads the file and passes its bytes to LoadFromBytes, which empties both stores first, so
 * loading again replaces the old texts instead of merging with them. The lookups only read these
 * stores and answer an empty string when a row is missing.
 */
#include "world/school_texts.h"

#include <map>
#include <stdexcept>
#include <tuple>

#include "res/filelog.h"
#include "res/table_file.h"
#include "world/gk_scenectrl.h"

namespace school_texts {
namespace {

std::map<std::tuple<std::string, int32_t, int32_t>, std::string>& Notices() {
  static std::map<std::tuple<std::string, int32_t, int32_t>, std::string> table;
  return table;
}

bool ParseNumber(std::string_view t, int32_t& out) {
  // Nine digits reach at most 999999999, so the sum below cannot overflow an int32_t. On failure
  // out keeps its old value.
  if (t.empty() || t.size() > 9) return false;
  int32_t v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

bool KnownRole(std::string_view r) {
  return r == "name" || r == "duty" || r == "art" || r == "art2" || r == "move";
}

// Positions beyond this are no school of the setting: a line naming one is
// a fault of the file, not a reason to grow the table without bound.
constexpr int32_t kMaxPosition = 999;

}  // namespace

void Clear() {
  Notices().clear();
  Tgk_SceneCtrl::SchoolNames.clear();
}

int32_t LoadFromBytes(const std::vector<uint8_t>& bytes) {
  Clear();
  int32_t taken = 0;
  int32_t lineNo = 0;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = start;
    while (end < bytes.size() && bytes[end] != '\n') ++end;
    std::string line(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.begin() + static_cast<std::ptrdiff_t>(end));
    // Without a final newline, end equals the size and start lands one past it, which still ends
    // the loop.
    start = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::string_view rest(line);
    std::string_view fields[3];
    bool ok = true;
    // Each of the three fields must end in a tab; what remains is the text, which may itself
    // contain tabs.
    for (auto& f : fields) {
      const size_t tab = rest.find('\t');
      if (tab == std::string_view::npos) {
        ok = false;
        break;
      }
      f = rest.substr(0, tab);
      rest.remove_prefix(tab + 1);
    }
    int32_t a = 0, b = 0;
    if (!ok || !KnownRole(fields[0]) || !ParseNumber(fields[1], a) || !ParseNumber(fields[2], b) || rest.empty() ||
        (fields[0] == "name" && a > kMaxPosition)) {
      WriteErrorLog(std::string(kFileName) + ": line " + std::to_string(lineNo) + " skipped");
      continue;
    }
    if (fields[0] == "name") {
      auto& names = Tgk_SceneCtrl::SchoolNames;
      // Entry 5 in an empty table makes six names, the first five empty. A later line for the same
      // entry overwrites the text but still counts as taken.
      if (names.size() <= static_cast<size_t>(a)) names.resize(static_cast<size_t>(a) + 1);
      names[static_cast<size_t>(a)] = std::string(rest);
    } else {
      Notices()[{std::string(fields[0]), a, b}] = std::string(rest);
    }
    ++taken;
  }
  return taken;
}

int32_t Load() {
  std::optional<std::vector<uint8_t>> bytes;
  try {
    bytes = table_file::Read(kFileName);
  } catch (const std::exception& e) {
    WriteErrorLog(std::string(kFileName) + ": " + e.what());
  }
  if (!bytes) {
    Clear();
    return 0;
  }
  return LoadFromBytes(*bytes);
}

std::string DutyTitle(int32_t faction, int32_t entry) {
  const auto& table = Notices();
  const auto it = table.find({std::string("duty"), faction, entry});
  return it != table.end() ? it->second : std::string();
}

std::string FactionName(int32_t faction) {
  const auto& names = Tgk_SceneCtrl::SchoolNames;
  // The range test comes first, so the cast never sees a negative number. Faction 10 reads entry
  // 0, faction 41 entry 31.
  if (faction < 10 || faction > 41 || static_cast<size_t>(faction - 10) >= names.size()) return {};
  return names[static_cast<size_t>(faction - 10)];
}

std::string Notice(int32_t game, std::string_view role, int32_t school) {
  const auto& table = Notices();
  auto it = table.find({std::string(role), game, school});
  if (it == table.end()) it = table.find({std::string(role), game, 0});
  return it != table.end() ? it->second : std::string();
}

}  // namespace school_texts
