#include "chars/sprite_placement.h"

#include "platform/errors.h"
#include "platform/record_bytes.h"
#include "res/table_file.h"

void SpritePlacement::LoadFromBytes(const std::vector<uint8_t>& bytes) {
  const int32_t n = table_file::CheckedRecordCount(bytes, kRowSize, kFileName);
  std::vector<Row> rows;
  rows.reserve(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    const uint8_t* p = bytes.data() + 4 + static_cast<size_t>(i) * kRowSize;
    Row r;
    r.Id = recbytes::I32(p);
    r.TableNo = p[4];
    r.Directions = p[5];
    r.Actions = p[6];
    r.Dx = static_cast<int16_t>(recbytes::U16(p + 8));
    r.Dy = static_cast<int16_t>(recbytes::U16(p + 10));
    rows.push_back(r);
  }
  rows_ = std::move(rows);
}

void SpritePlacement::LoadFromDataFolder() {
  const auto bytes = table_file::Read(kFileName);
  if (!bytes) {
    rows_.clear();
    return;
  }
  LoadFromBytes(*bytes);
}

bool SpritePlacement::Shift(Table table, int32_t id, int32_t direction, int32_t action, int32_t& dx,
                            int32_t& dy) const {
  dx = dy = 0;
  const int32_t dirBit = direction >= 0 && direction <= 7 ? direction : -1;
  const int32_t actBit = action >= 0 && action <= 6 ? action : 7;
  for (const Row& r : rows_) {
    if (r.Id != id || r.TableNo != table) continue;
    if (dirBit < 0 || !(r.Directions & (1u << dirBit))) continue;
    if (!(r.Actions & (1u << actBit))) continue;
    dx = r.Dx;
    dy = r.Dy;
    return true;
  }
  return false;
}
