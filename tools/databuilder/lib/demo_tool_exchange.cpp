/*
 * Turns the tool-group table into item records by collecting id and name pairs in a map, which
 * removes duplicates and yields the records in ascending id order.
 */
#include "demo_tool_exchange.h"

#include <map>
#include <string>

#include "windows/tool_group_exchange.h"

namespace databuilder {

std::vector<ItemRecord> DemoToolRecords() {
  static const char* const kDigits[4] = {"一", "二", "三", "四"};
  std::map<uint16_t, std::string> names;
  for (size_t g = 0; g < ToolGroupTable.size(); ++g) {
    std::string group = ToolGroupNames[g];
    const std::string suffix = "工具组";
    // Cuts by byte length without comparing the ending, so group names must end in the suffix.
    if (group.size() > suffix.size()) group.resize(group.size() - suffix.size());
    for (size_t i = 0; i < 4; ++i) {
      const uint16_t id = ToolGroupTable[g][i];
      // A zero id ends a group's list early.
      if (id == 0) break;
      // emplace keeps an existing entry, so a tool shared by several groups is named after the
      // first.
      names.emplace(id, group + "工具" + kDigits[i]);
    }
  }
  std::vector<ItemRecord> out;
  for (const auto& [id, name] : names) {
    ItemRecord r{};
    r.SetId(id);
    r.SetName(name);
    r.SetKind(45);
    r.SetWeight(1);
    out.push_back(r);
  }
  return out;
}

}  // namespace databuilder
