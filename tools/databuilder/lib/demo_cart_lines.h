// The demo's carriage and ferry lines. The line master (车马管事) of the
// harbour district, event 580, hands out two tickets and has the server
// report a carriage of line 1 (run 101) at the west end of the district's
// first lane (station 1) and a ferry of line 5 (run 501) on the water at
// its west end (station 14), on the map he stands on. Each waits for its
// first passenger, leaves at the end of the departure countdown and stops
// at the next station of its line: the carriage at
// station 10 at the lane's east end, the ferry at station 16 at the
// water's east end. The line files hold just these stations, the two
// routes and the two paths; the sprites of both vehicles and the inside
// scenes of the carriage ("0007") and the ferry ("109") come with them.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"
#include "features/ships/cart_line_data.h"

namespace databuilder {

inline constexpr int32_t kDemoLineMasterEvent = 580;
inline constexpr int32_t kDemoLineMasterText = 5800;
inline constexpr int32_t kDemoLineMasterSlot = 460;

inline constexpr int32_t kDemoCarriageRun = 101;
inline constexpr int32_t kDemoFerryRun = 501;
// The stations of the two runs: where each starts and where it stops next.
inline constexpr int32_t kDemoCarriageFrom = 1, kDemoCarriageTo = 10;
inline constexpr int32_t kDemoFerryFrom = 14, kDemoFerryTo = 16;
// The tickets the line master hands out: line 1's own (stops 1 to 2, one
// person) and the pass of every line.
inline constexpr uint16_t kDemoLineTicket = 38001;
inline constexpr uint16_t kDemoLineTicketKey = (1 << 3) | (1 << 8) | (2 << 11);
inline constexpr uint16_t kDemoLinePass = 38101;

// The path of each run from its first station to the next (map pixels; the
// first point is the first station's stop point, the last the next one's).
const std::vector<CartPoint>& DemoCarriagePath();
const std::vector<CartPoint>& DemoFerryPath();
// The stations of the demo: ids 1, 10, 14 and 16.
std::vector<CartStation> DemoCartStations();
// Seconds a run of the line takes along its demo path (the line's speed is
// half its speed number in pixels a second), rounded up.
int32_t DemoRunSeconds(int32_t line);

void AddDemoLineMaster(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                       std::vector<std::pair<int32_t, std::string>>& texts);
// The line files, the two sprites (role\npc31.mrg) and
// the inside scenes (dat\WSG7.dat, pic\SceneBG7.mrg).
void WriteDemoCartLines(const std::filesystem::path& dir, const std::string& fontFile);

}  // namespace databuilder
