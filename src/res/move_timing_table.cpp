#include "res/move_timing_table.h"

#include <algorithm>
#include <string>

#include "platform/errors.h"
#include "platform/record_bytes.h"
#include "res/table_file.h"

MoveTimingTable MoveTimings;

MoveTiming MoveTimingTable::Find(int32_t moveId) const {
  const auto it = std::lower_bound(rows_.begin(), rows_.end(), moveId,
                                   [](const MoveTiming& row, int32_t id) { return row.MoveId < id; });
  if (it == rows_.end() || it->MoveId != moveId) return MoveTiming{moveId};
  return *it;
}

bool MoveTimingTable::LoadFromFile(std::string_view fileName) {
  const auto bytes = table_file::Read(fileName);
  if (!bytes) return false;
  LoadFromBytes(*bytes, table_file::DisplayName(fileName));
  return true;
}

void MoveTimingTable::LoadFromBytes(const std::vector<uint8_t>& bytes, std::string_view displayName) {
  const int32_t n = table_file::CheckedRecordCount(bytes, RecordSize, displayName);
  std::vector<MoveTiming> rows(static_cast<size_t>(n));
  for (size_t i = 0; i < rows.size(); ++i) {
    const uint8_t* p = bytes.data() + 4 + i * RecordSize;
    MoveTiming& r = rows[i];
    r = {recbytes::I32(p), recbytes::U8(p + 4), recbytes::U8(p + 5), recbytes::U8(p + 6)};
    if (r.MoveId <= 0 || r.TotalFrames > 79 || r.PaceValue > 200 || r.SlowFrames > r.TotalFrames)
      throw ReadError(std::string(displayName) + ": record " + std::to_string(i) + " out of range");
    if (i > 0 && rows[i - 1].MoveId >= r.MoveId)
      throw ReadError(std::string(displayName) + ": move ids not in rising order");
  }
  rows_ = std::move(rows);
}

std::vector<uint8_t> MoveTimingTable::ToBytes(const std::vector<MoveTiming>& rows) {
  std::vector<uint8_t> bytes(4 + rows.size() * RecordSize);
  recbytes::PutI32(bytes.data(), static_cast<int32_t>(rows.size()));
  uint8_t* p = bytes.data() + 4;
  for (const MoveTiming& r : rows) {
    recbytes::PutI32(p, r.MoveId);
    recbytes::PutU8(p + 4, r.TotalFrames);
    recbytes::PutU8(p + 5, r.PaceValue);
    recbytes::PutU8(p + 6, r.SlowFrames);
    p += RecordSize;
  }
  return bytes;
}
