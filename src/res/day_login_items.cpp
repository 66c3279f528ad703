/*
 * Decodes the reward table into a fresh list and puts it in place once every record is read,
 * working out the highest day on the way. The file loader only fetches the bytes and passes them
 * to the byte loader; lookups scan the list.
 */
#include "res/day_login_items.h"

#include <algorithm>

#include "platform/show_message.h"
#include "platform/record_bytes.h"
#include "res/table_file.h"

TDayLoginItemTBManager* DayLoginItems = nullptr;

bool TDayLoginItemTBManager::LoadFromFile(std::string_view fileName) {
  const auto bytes = table_file::Read(fileName);
  if (!bytes) {
    ShowMessage(kDayLoginFileNotFoundText);
    return false;
  }
  const std::string shown = table_file::DisplayName(fileName);
  LoadFromBytes(*bytes, shown);
  return true;
}

void TDayLoginItemTBManager::LoadFromBytes(const std::vector<uint8_t>& bytes,
                                           std::string_view shown) {
  const int32_t n = table_file::CheckedRecordCount(bytes, DayLoginItemRecord::kSize, shown);
  std::vector<DayLoginItemRecord> records(static_cast<size_t>(n));
  int32_t maxKey = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    // The 4 skips the record count, so record 2 starts at 4 + 2 * 16 = 36.
    const uint8_t* p = bytes.data() + 4 + i * DayLoginItemRecord::kSize;
    DayLoginItemRecord& r = records[i];
    r.Day = recbytes::I32(p);
    for (size_t k = 0; k < r.Rewards.size(); ++k) {
      r.Rewards[k].ItemId = recbytes::U16(p + 4 + 4 * k);
      r.Rewards[k].Count = recbytes::U16(p + 6 + 4 * k);
    }
    // The first record seeds the maximum, so a table of only negative days does not report 0.
    maxKey = i == 0 ? r.Day : std::max(maxKey, r.Day);
  }
  records_ = std::move(records);
  maxKey_ = maxKey;
}

const DayLoginItemRecord* TDayLoginItemTBManager::FindByKey(int32_t day) const {
  if (day == 0) return nullptr;
  for (const auto& r : records_) {
    if (r.Day == day) return &r;
  }
  return nullptr;
}

void TDayLoginItemTBManager::SplitWord(uint16_t value, uint8_t& low, uint8_t& high) {
  // For example, 0x0105 splits into low 5 and high 1.
  low = static_cast<uint8_t>(value & 0xFF);
  high = static_cast<uint8_t>(value >> 8);
}
