// The animation timing of the standard martial-art moves: per move id (art
// id x 100 + move number) the frame count, the pace of the ordinary frames
// and the number of slowed frames. Game data (kMoveTimingFile): an int32
// record count n and n records of 7 bytes: move id (int32), total frames,
// pace value, slow frames (one byte each), in rising move-id order.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

inline constexpr const char* kMoveTimingFile = "dat\\MoveTiming.dat";

struct MoveTiming {
  int32_t MoveId = 0;
  uint8_t TotalFrames = 0;  // 0..79
  uint8_t PaceValue = 0;    // 20 means no slow-down
  uint8_t SlowFrames = 0;   // never more than TotalFrames
};

class MoveTimingTable {
 public:
  static constexpr size_t RecordSize = 7;

  // The entry of the move; all three values 0 for a move not in the table.
  MoveTiming Find(int32_t moveId) const;
  int32_t Count() const { return static_cast<int32_t>(rows_.size()); }

  // Missing file: the table stays as it was and the answer is false.
  bool LoadFromFile(std::string_view fileName = kMoveTimingFile);
  // Raises ReadError naming the file (table unchanged) for a short file, a
  // value out of its range, or move ids not in rising order.
  void LoadFromBytes(const std::vector<uint8_t>& bytes, std::string_view displayName);
  // The file image of rows (which must be in rising move-id order).
  static std::vector<uint8_t> ToBytes(const std::vector<MoveTiming>& rows);

 private:
  std::vector<MoveTiming> rows_;
};

// The timings the battle paces the own moves by; empty until loaded.
extern MoveTimingTable MoveTimings;
