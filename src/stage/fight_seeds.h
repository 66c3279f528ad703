// The seed pairs of the event fights: the server names one of three by its
// choice and the fight keeps that pair. The pairs come from the data file
// dat\FightSeeds.dat: an int32 little-endian count that must be 3, then
// three pairs of int32 little-endian values, nothing after them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* kFightSeedsFile = "dat\\FightSeeds.dat";
inline constexpr size_t kFightSeedPairCount = 3;
using FightSeedPairs = std::array<std::array<int32_t, 2>, kFightSeedPairCount>;

// Reads the pairs from the file's bytes; false with error set (naming the
// file by its shown name) for a wrong count or a size that does not match
// it. out is left alone on failure.
bool ReadFightSeeds(const uint8_t* data, size_t size, const std::string& shownName, FightSeedPairs& out,
                    std::string& error);
// The file's bytes for the pairs (the data builder writes it).
std::vector<uint8_t> WriteFightSeeds(const FightSeedPairs& pairs);
