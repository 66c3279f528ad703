/*
 * Answers questions about the cart and ferry lines from constant tables, and packs purchases and
 * boardings into byte strings. Lines, stations and positions along a line count from 1, while the
 * route and destination rows of a list count from 0. The stop lists are the base: positions,
 * destinations and ticket items are derived from them. A purchase goes through TicketItem, which
 * confirms that the line stops at the station, and a ticket found by FindTicket is what
 * BoardingPayload packs. Nothing here changes state, so the calls may come in any order.
 */
#include "windows/mir_cart_lines.h"

#include <algorithm>

#include "res/const_texts.h"

namespace cart_lines {

namespace {

const std::array<std::vector<uint8_t>, kLines> kLineStops = {{
    {1, 10, 2, 3, 18, 4, 19, 5, 17, 1},
    {1, 17, 5, 19, 4, 18, 3, 2, 10, 1},
    {4, 6, 7, 3, 8, 11, 12, 10, 1, 13, 9, 4},
    {4, 9, 13, 1, 10, 12, 11, 8, 3, 7, 6, 4},
    {14, 16, 14},
    {14, 15, 14},
}};

// The quarter at which a run reaches each stop of the carriage lines, and
// the hours after the departure. Stop 6 of line 3 reaches quarter 0 of the
// hour after the departure, as stop 6 of line 4 does: the same hour would
// show it before stop 5 (quarter 7).
struct QuarterTable {
  std::vector<int32_t> Quarters;
  std::vector<int32_t> Hours;
};
// Both vectors need one entry for each stop of the line in kLineStops, since CarriageStopTime
// checks its index against Quarters alone.
const std::array<QuarterTable, 4> kQuarterTables = {{
    {{0, 1, 2, 5, 6, 0, 2, 5, 0, 1}, {0, 0, 0, 0, 0, 1, 1, 1, 2, 2}},
    {{0, 1, 4, 7, 1, 3, 4, 6, 0, 2}, {0, 0, 0, 0, 1, 1, 1, 1, 2, 2}},
    {{2, 3, 4, 5, 7, 0, 1, 2, 3, 4, 5, 7}, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1}},
    {{2, 3, 4, 5, 7, 0, 1, 2, 4, 5, 6, 7}, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1}},
}};

// Gives Stops something to return by reference for an unknown line.
const std::vector<uint8_t> kNoStops;

std::string CartByte(int32_t v) { return std::string(1, static_cast<char>(static_cast<uint8_t>(v))); }
// Low byte first: 38005 is 0x9475 and becomes 75 94.
std::string CartWord(int32_t v) { return CartByte(v & 0xFF) + CartByte((v >> 8) & 0xFF); }
std::string CartLong(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  return CartWord(static_cast<int32_t>(u & 0xFFFF)) + CartWord(static_cast<int32_t>(u >> 16));
}

// Wraps any hour into 0 to 11, negative ones too: 12 gives 0 and -1 gives 11.
std::string HourName(int32_t hour) { return DoubleHourNames[static_cast<size_t>(((hour % 12) + 12) % 12)]; }

}  // namespace

const std::vector<uint8_t>& Stops(int32_t line) {
  return line >= 1 && line <= kLines ? kLineStops[static_cast<size_t>(line - 1)] : kNoStops;
}

bool StopsAt(int32_t line, int32_t station) {
  const auto& s = Stops(line);
  return std::find(s.begin(), s.end(), station) != s.end();
}

int32_t StopPosition(int32_t line, int32_t station) {
  const auto& s = Stops(line);
  const auto it = std::find(s.begin(), s.end(), station);
  return it == s.end() ? station : static_cast<int32_t>(it - s.begin()) + 1;
}

std::string StopName(int32_t line, int32_t position) {
  // The bound comes from the stop list, so each name table must be at least as long as its line.
  if (position < 1 || position > static_cast<int32_t>(Stops(line).size())) return {};
  const auto at = static_cast<size_t>(position - 1);
  switch (line) {
    case 1: return LineStopNames1[at];
    case 2: return LineStopNames2[at];
    case 3: return LineStopNames3[at];
    case 4: return LineStopNames4[at];
    case 5: return LineStopNames5[at];
    case 6: return LineStopNames6[at];
    default: return {};
  }
}

std::string LineName(int32_t line) { return line >= 1 && line <= kLines ? LineNames[static_cast<size_t>(line - 1)] : ""; }

std::string LineShortName(int32_t line) {
  if (line != 1 && line != 2) return std::string();
  const std::string& s = CartLineShortNames[static_cast<size_t>(line - 1)];
  return s.empty() ? LineName(line) : s;
}

std::string StationName(int32_t station) {
  return station >= 1 && station <= 19 ? StationNames[static_cast<size_t>(station - 1)] : "";
}

bool IsHarbour(int32_t station) { return station >= 14 && station <= 16; }

// The index in this result is the route row used below, so the order matters. The last case lists
// all four lines even for stations that some of them miss; the callers check StopsAt.
std::vector<int32_t> RouteLines(int32_t station) {
  if (station == 2 || station == 5) return {1, 2};
  if (station == 14) return {5, 6};
  if (station == 15) return {6};
  if (station == 16) return {5};
  return {1, 2, 3, 4};
}

std::vector<Destination> Destinations(int32_t station, int32_t routeRow) {
  const auto lines = RouteLines(station);
  if (routeRow < 0 || routeRow >= static_cast<int32_t>(lines.size())) return {};
  const int32_t line = lines[static_cast<size_t>(routeRow)];
  // A station the line does not stop at (the market stations on the second
  // loop) has no place on it to ride from.
  if (!StopsAt(line, station)) return {};
  std::vector<Destination> out;
  const auto count = static_cast<int32_t>(Stops(line).size());
  for (int32_t p = StopPosition(line, station) + 1; p <= count; ++p) out.push_back({StopName(line, p), p});
  return out;
}

uint16_t TicketItem(int32_t station, int32_t routeRow) {
  if (station == 14 && (routeRow == 0 || routeRow == 1)) return static_cast<uint16_t>(38005 + routeRow);
  if (station == 16 && routeRow == 0) return 38005;
  if (station == 15 && routeRow == 0) return 38006;
  if (IsHarbour(station) || routeRow < 0 || routeRow > 3) return 0;
  const auto lines = RouteLines(station);
  if (routeRow >= static_cast<int32_t>(lines.size()) || !StopsAt(lines[static_cast<size_t>(routeRow)], station)) return 0;
  // Row r is line r + 1, which matches the id FindTicket builds from the line.
  return static_cast<uint16_t>(kFirstTicket + routeRow);
}

std::string PurchasePayload(int32_t station, int32_t r, int32_t d, int32_t kind) {
  const int32_t persons = kind == 1 ? 7 : 1;
  const auto pay = [&](int32_t line, int32_t from, int32_t to) {
    return CartByte(5) + CartByte(line) + CartByte(from) + CartByte(to) + CartByte(persons);
  };
  if (IsHarbour(station)) {
    // The harbour's own position is written out, and row 0 of d is the stop after it: from 14 that
    // is 2, from 15 or 16 it is 3.
    if (r == 0 && station == 14) return pay(5, 1, d + 2);
    if (r == 0 && station == 15) return pay(6, 2, d + 3);
    if (r == 0 && station == 16) return pay(5, 2, d + 3);
    if (r == 1 && station == 14) return pay(6, 1, d + 2);
    return {};
  }
  // A ticket item of 0 rules out lines that miss the station, so StopPosition below yields a real
  // position.
  if (r < 0 || r > 3 || TicketItem(station, r) == 0) return {};
  const int32_t p = StopPosition(r + 1, station);
  if ((r == 0 || r == 1) && (p < 1 || p > 9)) return {};
  // For station 2 with r 0, d 0 and a kind other than 1, the bytes are 5, 1, 3, 4, 1.
  return pay(r + 1, p, p + d + 1);
}

// Takes five bits from bit 3, three from bit 8 and five from bit 11; the low three bits are
// ignored. 0x2118 gives 3, 1 and 4.
TicketRange DecodeTicketKey(uint16_t key) { return {(key >> 3) & 0x1F, (key >> 8) & 0x07, (key >> 11) & 0x1F}; }

int32_t TicketWeight(int32_t start, int32_t end, int32_t kind) {
  // An invalid kind weighs as much as the starting best in FindTicket, so it cannot win there.
  if (kind < 1 || kind > 7) return 1000000;
  return (end - start) * 2000 * kind;
}

std::optional<ChosenTicket> FindTicket(const std::vector<CarriedItem>& carried, int32_t line, int32_t from, int32_t to,
                                       bool grouped, int32_t persons) {
  const auto ticketId = static_cast<uint16_t>(kFirstTicket - 1 + line);
  std::optional<ChosenTicket> best;
  int32_t bestWeight = 1000000;
  for (const CarriedItem& item : carried) {
    if (item.Id != ticketId) continue;
    const TicketRange r = DecodeTicketKey(item.Key);
    // The ticket must cover the whole ride: one from 2 to 6 serves 3 to 5.
    if (r.Start > from || r.End < to) continue;
    // A lone rider needs kind 1, and a group needs a kind of at least its number of persons.
    if (!grouped && r.Kind != 1) continue;
    if (grouped && persons > 1 && r.Kind < persons) continue;
    const int32_t w = TicketWeight(r.Start, r.End, r.Kind);
    // The lightest fitting ticket wins, which spares longer or larger ones; among equals the first
    // carried stays.
    if (w < bestWeight) {
      bestWeight = w;
      best = ChosenTicket{item, 0};
    }
  }
  if (best) return best;
  // Passes are tried only when no ticket fits. The break leaves just the inner loop, so the
  // highest pass id carried is the one returned.
  for (uint16_t id = kFirstPass; id <= kLastPass; ++id)
    for (const CarriedItem& item : carried)
      if (item.Id == id) {
        best = ChosenTicket{item, to};
        break;
      }
  return best;
}

std::string BoardingPayload(int32_t vehicleId, int32_t station, const ChosenTicket& t, int32_t ownId,
                            const std::vector<int32_t>& memberIds) {
  const bool leader = !memberIds.empty();
  std::string out = CartByte(leader ? 3 : 1) + CartWord(vehicleId) + CartByte(station) + CartWord(t.Item.Id) +
                    CartWord(t.Item.Key) + CartByte(t.Item.Extra);
  // Only a pass carries a destination, so a ticket's payload is one byte shorter.
  if (t.PassDestination != 0) out += CartByte(t.PassDestination);
  if (leader) {
    out += CartLong(ownId);
    // At most six members follow the own id.
    for (size_t i = 0; i < memberIds.size() && i < 6; ++i) out += CartLong(memberIds[i]);
  }
  return out;
}

std::optional<StopTime> CarriageStopTime(int32_t line, int32_t stop, int32_t departure) {
  if (line < 1 || line > 4) return std::nullopt;
  const QuarterTable& t = kQuarterTables[static_cast<size_t>(line - 1)];
  if (stop < 1 || stop > static_cast<int32_t>(t.Quarters.size())) return std::nullopt;
  const auto at = static_cast<size_t>(stop - 1);
  return StopTime{(departure + t.Hours[at]) % 12, t.Quarters[at]};
}

std::string StopTimeText(const StopTime& t) {
  return "约 " + HourName(t.Hour) + "时" + " " + std::to_string(t.Quarter) + " " + "刻";
}

int32_t SecondLoopDeparture(int32_t line, int32_t station, int32_t g) {
  int32_t d = g;
  const auto in = [station](std::initializer_list<int32_t> s) { return std::find(s.begin(), s.end(), station) != s.end(); };
  // These stations are reached in the hour after departure, so the carriage due there left an hour
  // earlier: g 5 gives 4. Results outside 1 to 10 become 1.
  if ((line == 4 && in({3, 6, 7, 8, 11})) || (line == 3 && in({1, 9, 10, 13}))) d = std::max(g - 1, 0);
  if (d < 1 || d > 10) d = 1;
  return d;
}

std::array<std::string, 2> FerryTimes(int32_t line, int32_t station, int32_t g) {
  const int32_t f = g >= 1 && g <= 10 ? g : 1;
  std::string first = "0,4";
  std::string second = "3,6";
  if ((station == 14 && line == 6) || station == 15) second = "3,7";
  // Must follow the choice by station, because hour 10 has a single time in each half whatever the
  // line.
  if (g == 10) {
    first = "0";
    second = "3";
  }
  const std::string hour = "约 " + HourName(f) + "时";
  return {hour + first + "刻", hour + second + "刻"};
}

}  // namespace cart_lines
