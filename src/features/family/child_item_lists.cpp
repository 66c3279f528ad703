#include "features/family/child_item_lists.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "platform/data_path.h"
#include "res/filelog.h"
#include "res/gk_file.h"

namespace {

std::unique_ptr<ChildItemLists> childItemListsLoaded;

bool ReadChildItemIdList(const std::string& b, size_t& at, std::vector<uint16_t>& out) {
  if (at + 2 > b.size()) return false;
  const size_t n = static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8;
  at += 2;
  if (n * 2 > b.size() - at) return false;
  out.clear();
  for (size_t i = 0; i < n; ++i, at += 2)
    out.push_back(static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8));
  return true;
}

}  // namespace

bool ChildItemLists::Parse(const std::string& bytes) {
  size_t at = 0;
  bool ok = ReadChildItemIdList(bytes, at, Pickups);
  for (int t = 0; ok && t < Tabs; ++t)
    ok = ReadChildItemIdList(bytes, at, ChildRows[static_cast<size_t>(t)]) && ReadChildItemIdList(bytes, at, OwnRows[static_cast<size_t>(t)]) &&
         ReadChildItemIdList(bytes, at, Extras[static_cast<size_t>(t)]);
  if (!ok) *this = ChildItemLists{};
  return ok;
}

const ChildItemLists& ChildItemLists::Get() {
  if (childItemListsLoaded) return *childItemListsLoaded;
  childItemListsLoaded = std::make_unique<ChildItemLists>();
  std::string bytes;
  const auto path = DataPath::Find(DataDir, "dat\\ChildItemList.dat");
  if (path) {
    std::ifstream in(*path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (!path || !childItemListsLoaded->Parse(bytes)) WriteErrorLog("dat\\ChildItemList.dat missing or malformed: the child's filter lists are empty");
  return *childItemListsLoaded;
}

void ChildItemLists::Set(const ChildItemLists* lists) {
  if (lists == nullptr)
    childItemListsLoaded.reset();
  else
    childItemListsLoaded = std::make_unique<ChildItemLists>(*lists);
}
