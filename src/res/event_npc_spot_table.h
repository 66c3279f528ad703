// The spots at which the server may stand its event NPCs: 261 of them, each
// a map number and a position. The client finds the map of a placed NPC by
// its position. Game data, read once from dat\EventNpcSpot.dat
// (little-endian, exactly 261 records of 8 bytes: map i32, x u16, y u16).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct EventNpcSpot {
  int32_t Map = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
};

inline constexpr const char* kEventNpcSpotFile = "dat\\EventNpcSpot.dat";
inline constexpr size_t kEventNpcSpotCount = 261;
inline constexpr size_t kEventNpcSpotSize = 8;

using EventNpcSpotTable = std::array<EventNpcSpot, kEventNpcSpotCount>;

// False with error set for a file of any other size; out is left alone then.
bool ReadEventNpcSpots(const uint8_t* data, size_t size, EventNpcSpotTable& out, std::string& error);
std::vector<uint8_t> WriteEventNpcSpots(const EventNpcSpotTable& spots);

// The first spot (1..261, in order) at this position; 0 when none. The
// table is read from the data folder on the first call (a missing or
// refused file is logged once and no position is found).
int32_t FindEventNpcSpot(int32_t x, int32_t y);
// The spot's record (1..261); null outside.
const EventNpcSpot* EventNpcSpotAt(int32_t spot);
// Tests put a table in place of the file; Forget makes the next call read
// the file again.
void SetEventNpcSpots(const EventNpcSpotTable& spots);
void ForgetEventNpcSpots();
