// The event messages (type 50) that place the server's event NPCs:
// - 18: records of 9 bytes (kind i32, x u16, y u16, action): action 2 first
//   clears the kind's placement at (x, y); the position is looked up among
//   the event NPC spots (unknown: the record is skipped); action 1 records
//   the kind's placement; on the own map the first NPC of the kind moves
//   there and shows (1) or hides (2), other actions only move it;
// - 19 / 20: records of 4 bytes (kind): kinds 59005..59010 hide / show on
//   their map (4000, 5000, 6000, 7000, 8000, 9151) with their flag;
// - 21: records of 3 bytes (spot 1..24, value u16): the garden spot values
//   (all cleared first; on map 2885 its NPCs hide, then those at a valued
//   spot show);
// - 22: a byte 1..24: the fight against an event NPC group;
// - 90: NPC id, map, x, y (u16 each): the notice where the NPC appeared;
// - 92: a spot byte 0..24: where the roaming event NPC stands.
// A record cut short raises RangeError after the whole records are done.
#pragma once

#include <cstdint>
#include <string>

// True when payload[0] is one of the above and was handled.
bool DispatchEventNpcMessage(const std::string& payload);

// The notice of 90 for an NPC name, map and position: "" for a map outside
// the main maps.
std::string EventNpcNotice(const std::string& npcName, int32_t map, int32_t x, int32_t y);
