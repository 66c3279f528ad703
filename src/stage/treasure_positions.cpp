/*
 * Converts a table of map positions between a byte image and a vector, and looks entries up by
 * coordinates. The image is a little-endian 32-bit count followed by 12 bytes per entry: Map, X,
 * Y. Reader and writer share this layout and the same count limit, so a change to one needs the
 * same change in the other.
 */
#include "stage/treasure_positions.h"

#include <stdexcept>

namespace {

// Shifting as unsigned keeps a top byte of 128 or more from overflowing a signed int.
int32_t TpLe32(const uint8_t* at) {
  return static_cast<int32_t>(static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                              static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24);
}

}  // namespace

bool ReadTreasurePositions(const uint8_t* data, size_t size, const std::string& shownName,
                           std::vector<TreasurePosition>& out, std::string& error) {
  if (data == nullptr || size < 4) {
    error = shownName + ": " + std::to_string(size) + " bytes, no count";
    return false;
  }
  const int32_t count = TpLe32(data);
  // Bounding the count first keeps the size product and the allocation below small.
  if (count < 0 || static_cast<size_t>(count) > kMaxTreasurePositions) {
    error = shownName + ": count " + std::to_string(count) + " outside 0.." + std::to_string(kMaxTreasurePositions);
    return false;
  }
  // The size must match exactly, so trailing bytes are refused too: a count of 2 needs 4 + 2 * 12
  // = 28.
  const size_t expected = 4 + static_cast<size_t>(count) * 12;
  if (size != expected) {
    error = shownName + ": " + std::to_string(size) + " bytes, expected " + std::to_string(expected);
    return false;
  }
  std::vector<TreasurePosition> table(static_cast<size_t>(count));
  for (size_t i = 0; i < table.size(); ++i) {
    const uint8_t* at = data + 4 + i * 12;
    TreasurePosition& p = table[i];
    p.Map = TpLe32(at);
    p.X = TpLe32(at + 4);
    p.Y = TpLe32(at + 8);
    // Zero is valid for X and Y but not for Map.
    if (p.Map < 1 || p.Map > 65535 || p.X < 0 || p.X > 65535 || p.Y < 0 || p.Y > 65535) {
      error = shownName + ": position " + std::to_string(i + 1) + " out of range";
      return false;
    }
  }
  // Replaced only after every entry passed, so a failed read leaves the caller's table untouched.
  out = std::move(table);
  return true;
}

std::vector<uint8_t> WriteTreasurePositions(const std::vector<TreasurePosition>& positions) {
  if (positions.size() > kMaxTreasurePositions) throw std::invalid_argument("more than 104 treasure positions");
  std::vector<uint8_t> bytes;
  bytes.reserve(4 + positions.size() * 12);
  auto put = [&bytes](int32_t v) {
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
  };
  put(static_cast<int32_t>(positions.size()));
  for (const TreasurePosition& p : positions) {
    put(p.Map);
    put(p.X);
    put(p.Y);
  }
  return bytes;
}

// The first match in table order wins, whatever its Map. The pointer refers into the vector and
// dangles once that reallocates or is destroyed.
const TreasurePosition* FindTreasurePosition(const std::vector<TreasurePosition>& positions, int32_t x, int32_t y) {
  for (const TreasurePosition& p : positions)
    if (p.X == x && p.Y == y) return &p;
  return nullptr;
}
