// The carriage and ferry lines as the ticket office, the destination choice
// and the timetable see them: the stops of each line, the ticket items and
// passes, the fare, the purchase and boarding requests and the stop times.
// Station, line and stop names are world texts (StationNames, LineNames,
// LineStopNames1..6).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cart_lines {

inline constexpr int32_t kLines = 6;
inline constexpr uint16_t kFirstTicket = 38001;  // line n: 38000 + n
inline constexpr uint16_t kFirstPass = 38101;
inline constexpr uint16_t kLastPass = 38105;
inline constexpr uint8_t kMainHarbour = 14;

// The station numbers of a line's stops in travel order (the first station
// again at the end); empty for a line outside 1..6.
const std::vector<uint8_t>& Stops(int32_t line);
// The 1-based position of a station on a line; the station's own number
// when the line does not stop there.
int32_t StopPosition(int32_t line, int32_t station);
// True when the line stops at the station.
bool StopsAt(int32_t line, int32_t station);
// The display name of the stop at a 1-based position; "" outside the line.
std::string StopName(int32_t line, int32_t position);
// The line's display name; "" outside 1..6.
std::string LineName(int32_t line);
// The short name of line 1 or 2 (run titles); the full name when the
// short one is empty, "" for other lines.
std::string LineShortName(int32_t line);
// The station's display name; "" outside 1..19.
std::string StationName(int32_t station);
// The lines the ticket office sells at a station, route row first.
std::vector<int32_t> RouteLines(int32_t station);
bool IsHarbour(int32_t station);

// ---- ticket office ----

// A later stop offered as a destination: its name and position.
struct Destination {
  std::string Name;
  int32_t Position = 0;
};
// The destinations of a route row at a station: the stops after the
// boarding position up to the end of the line. A station outside the line's
// stop list offers none.
std::vector<Destination> Destinations(int32_t station, int32_t routeRow);
// The ticket item of a route row at a station; 0 when none.
uint16_t TicketItem(int32_t station, int32_t routeRow);
// The payload of the purchase (after the type byte): 5, line, boarding
// position, destination position, persons. Empty when the station sells no
// such ticket (the caller then sends nothing).
std::string PurchasePayload(int32_t station, int32_t routeRow, int32_t destinationRow, int32_t kind);

// ---- boarding ----

// A ticket's second key: start position (bits 3..7), persons kind (bits
// 8..10), end position (bits 11..15).
struct TicketRange {
  int32_t Start = 0;
  int32_t Kind = 0;
  int32_t End = 0;
};
TicketRange DecodeTicketKey(uint16_t key);
// (end - start) x 2000 x kind for kinds 1..7; 1,000,000 otherwise.
int32_t TicketWeight(int32_t start, int32_t end, int32_t kind);

// An item the player carries: id, second key, extra byte.
struct CarriedItem {
  uint16_t Id = 0;
  uint16_t Key = 0;
  uint8_t Extra = 0;
};
struct ChosenTicket {
  CarriedItem Item;
  // The destination position when a pass is used; 0 for a ticket.
  int32_t PassDestination = 0;
};
// The ticket that covers boarding at position `from` to position `to` on
// the line for the persons (see the destination choice): the lightest
// fitting ticket, else the highest-numbered pass carried; nothing when
// neither is carried. `grouped` is true when the own character has a group.
std::optional<ChosenTicket> FindTicket(const std::vector<CarriedItem>& carried, int32_t line, int32_t from,
                                       int32_t to, bool grouped, int32_t persons);
// The boarding request's payload (after the type byte): kind 1 alone, kind
// 3 for a group leader with the own id and up to six member ids.
std::string BoardingPayload(int32_t vehicleId, int32_t station, const ChosenTicket& ticket, int32_t ownId,
                            const std::vector<int32_t>& memberIds);

// ---- timetable ----

// The double-hour (0..11, wrapping) and quarter (0..7) at which a run of a
// carriage line leaving at double-hour `departure` passes stop n (1-based).
struct StopTime {
  int32_t Hour = 0;
  int32_t Quarter = 0;
};
std::optional<StopTime> CarriageStopTime(int32_t line, int32_t stop, int32_t departure);
// "约 " + hour name + "时 " + quarter + " 刻".
std::string StopTimeText(const StopTime& t);
// The departure of the second-loop run shown at a station in game hour g.
int32_t SecondLoopDeparture(int32_t line, int32_t station, int32_t g);
// The ferry rows' time texts at a station in game hour g: rows 1 and 2
// (row 3 has none).
std::array<std::string, 2> FerryTimes(int32_t line, int32_t station, int32_t g);

}  // namespace cart_lines
