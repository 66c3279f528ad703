/*
 * Converts the seed pairs to and from a fixed 28-byte form. The reader makes its checks before the
 * first write to the pairs, and the writer emits the layout that the reader accepts.
 */
#include "stage/fight_seeds.h"

namespace {

// Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more is not shifted
// into the sign bit of an int.
int32_t FsLe32(const uint8_t* at) {
  return static_cast<int32_t>(static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                              static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24);
}

constexpr size_t kFsFileSize = 4 + kFightSeedPairCount * 8;

}  // namespace

bool ReadFightSeeds(const uint8_t* data, size_t size, const std::string& shownName, FightSeedPairs& out,
                    std::string& error) {
  if (data == nullptr || size < 4) {
    error = shownName + ": " + std::to_string(size) + " bytes, no count";
    return false;
  }
  const int32_t count = FsLe32(data);
  if (count != static_cast<int32_t>(kFightSeedPairCount)) {
    error = shownName + ": count " + std::to_string(count) + ", expected " + std::to_string(kFightSeedPairCount);
    return false;
  }
  if (size != kFsFileSize) {
    error = shownName + ": " + std::to_string(size) + " bytes, expected " + std::to_string(kFsFileSize);
    return false;
  }
  for (size_t i = 0; i < kFightSeedPairCount; ++i) {
    // Pair i starts at 4 + 8 * i: pair 2 takes bytes 20 to 23 and 24 to 27, the last of the 28.
    out[i][0] = FsLe32(data + 4 + i * 8);
    out[i][1] = FsLe32(data + 8 + i * 8);
  }
  return true;
}

std::vector<uint8_t> WriteFightSeeds(const FightSeedPairs& pairs) {
  std::vector<uint8_t> bytes;
  bytes.reserve(kFsFileSize);
  auto put = [&bytes](int32_t v) {
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
  };
  put(static_cast<int32_t>(pairs.size()));
  for (const auto& p : pairs) {
    put(p[0]);
    put(p[1]);
  }
  return bytes;
}
