/*
 * Answers lookups between map positions and spot numbers from one table in memory, read from its
 * file at the first lookup. Spot numbers start at 1, leaving 0 for no match. A table can also be
 * set directly, which takes the place of the file until the table is forgotten. The byte reader
 * and writer are inverses of each other.
 */
#include "res/event_npc_spot_table.h"

#include <stdexcept>

#include "res/filelog.h"
#include "res/table_file.h"

namespace {

EventNpcSpotTable LoadedSpots{};
bool SpotsRead = false;

void LoadSpots() {
  // Set before the read, so a missing or bad file is tried and logged once rather than at every
  // lookup.
  SpotsRead = true;
  LoadedSpots = {};
  const std::string shown = table_file::DisplayName(kEventNpcSpotFile);
  std::string error;
  try {
    const auto bytes = table_file::Read(kEventNpcSpotFile);
    // The spots are the server's: without a file of ours no position is
    // found, and that is no fault.
    if (bytes) ReadEventNpcSpots(bytes->data(), bytes->size(), LoadedSpots, error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!error.empty()) WriteErrorLog("event NPC spot table " + error);
}

}  // namespace

bool ReadEventNpcSpots(const uint8_t* data, size_t size, EventNpcSpotTable& out, std::string& error) {
  if (data == nullptr || size != kEventNpcSpotCount * kEventNpcSpotSize) {
    error = "size " + std::to_string(size) + " is not " + std::to_string(kEventNpcSpotCount * kEventNpcSpotSize);
    return false;
  }
  // Decoded into a local table, so out changes only on success.
  EventNpcSpotTable spots{};
  for (size_t i = 0; i < kEventNpcSpotCount; ++i) {
    const uint8_t* p = data + i * kEventNpcSpotSize;
    // Low byte first, whatever the machine's byte order: 01 02 00 00 gives 513. The casts to
    // unsigned keep the shift by 24 out of the sign bit of an int.
    spots[i].Map = static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                        static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
    spots[i].X = static_cast<uint16_t>(p[4] | p[5] << 8);
    spots[i].Y = static_cast<uint16_t>(p[6] | p[7] << 8);
  }
  out = spots;
  return true;
}

std::vector<uint8_t> WriteEventNpcSpots(const EventNpcSpotTable& spots) {
  std::vector<uint8_t> out;
  out.reserve(kEventNpcSpotCount * kEventNpcSpotSize);
  for (const EventNpcSpot& s : spots) {
    const auto map = static_cast<uint32_t>(s.Map);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(map >> (8 * i)));
    out.push_back(static_cast<uint8_t>(s.X & 0xFF));
    out.push_back(static_cast<uint8_t>(s.X >> 8));
    out.push_back(static_cast<uint8_t>(s.Y & 0xFF));
    out.push_back(static_cast<uint8_t>(s.Y >> 8));
  }
  return out;
}

int32_t FindEventNpcSpot(int32_t x, int32_t y) {
  if (!SpotsRead) LoadSpots();
  for (size_t i = 0; i < kEventNpcSpotCount; ++i) {
    // Without the Map test, position (0, 0) would match the first empty record.
    const EventNpcSpot& s = LoadedSpots[i];
    // An empty record stands for no spot.
    if (s.Map != 0 && s.X == x && s.Y == y) return static_cast<int32_t>(i) + 1;
  }
  return 0;
}

// Takes the numbers that FindEventNpcSpot returns, so its 0 gives null here. An empty record is
// still returned, with Map 0. The pointer refers to the shared table, whose contents change when
// spots are set or forgotten.
const EventNpcSpot* EventNpcSpotAt(int32_t spot) {
  if (!SpotsRead) LoadSpots();
  if (spot < 1 || spot > static_cast<int32_t>(kEventNpcSpotCount)) return nullptr;
  return &LoadedSpots[static_cast<size_t>(spot - 1)];
}

void SetEventNpcSpots(const EventNpcSpotTable& spots) {
  LoadedSpots = spots;
  // Keeps the next lookup from loading the file over these spots.
  SpotsRead = true;
}

void ForgetEventNpcSpots() {
  LoadedSpots = {};
  // Makes the next lookup read the file again.
  SpotsRead = false;
}
