// The daily-login rewards (dat\DayLoginItem.dat): one record per number of
// consecutive login days, with up to three rewarded items.
//
// The file is an int32 record count n and n records of 16 bytes: int32 day,
// then three (uint16 item id, uint16 count).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// Shown by the loader when the file is missing, and by the start-up when the
// load answers false.
inline constexpr const char* kDayLoginFileNotFoundText = "DayLoginItem.Dat Not Found";
inline constexpr const char* kDayLoginFileMissingText = "do not find <dat\\DayLoginItem.dat>";

struct DayLoginReward {
  uint16_t ItemId = 0;
  uint16_t Count = 0;
};

struct DayLoginItemRecord {
  static constexpr size_t kSize = 16;
  int32_t Day = 0;
  std::array<DayLoginReward, 3> Rewards{};
};

class TDayLoginItemTBManager {
 public:
  TDayLoginItemTBManager() = default;
  TDayLoginItemTBManager(const TDayLoginItemTBManager&) = delete;
  TDayLoginItemTBManager& operator=(const TDayLoginItemTBManager&) = delete;

  // Missing file: shows kDayLoginFileNotFoundText and answers false.
  // Otherwise replaces the table with the file's records, sets the highest
  // day and answers true. Throws ReadError (naming the file) for a negative
  // count or a file shorter than its count announces; the table is then left
  // as it was.
  bool LoadFromFile(std::string_view fileName);
  // The same from the file's bytes; displayName names the file in errors.
  void LoadFromBytes(const std::vector<uint8_t>& bytes, std::string_view displayName);

  // The first record in file order with that day; null for day 0 (even when
  // a record has day 0) and for no match.
  const DayLoginItemRecord* FindByKey(int32_t day) const;

  // The highest day in the table, 0 for an empty table.
  int32_t MaxKey() const { return maxKey_; }

  // The low byte (the day) and the high byte (a flag) of the role's login word.
  static void SplitWord(uint16_t value, uint8_t& low, uint8_t& high);

  int32_t Count() const { return static_cast<int32_t>(records_.size()); }
  const std::vector<DayLoginItemRecord>& Records() const { return records_; }

 private:
  std::vector<DayLoginItemRecord> records_;
  int32_t maxKey_ = 0;
};

// Created and loaded by the main window at start-up, after the effect table.
extern TDayLoginItemTBManager* DayLoginItems;
