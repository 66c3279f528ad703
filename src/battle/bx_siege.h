// Entering a headquarters siege or the arena: the own character goes to a
// random entry point of the battle map and the fight request asks the server
// to put it into the battle. Each entry first checks free memory (the notice
// shows and nothing is sent when it is short).
//
// What callers rely on:
// - The siege entries act only on the siege maps 9601..9613, taken from the
//   window manager's CurrentMapNumber, which the caller sets first.
// - A sent entry sets the scene controller's EntryPending.
#pragma once

#include <cstdint>
#include <utility>

// A random entry point of the current siege map for side 0 (watch), 1
// (defend) or 2 (attack), in the order the scene entry takes them, in
// 48-pixel units. On maps 9607..9613 a watcher's second value follows the
// rule of maps 9601..9606.
std::pair<int32_t, int32_t> HeadquartersEntryPoint(int32_t side);
void EnterSiegeAsAttacker();
void EnterSiegeAsDefender();
// The attacker's way in chosen in the event list: 0 directly, 1 with the
// siege ram, 2 with the ballista (the way goes in the fight request's last
// field).
void EnterSiegeByWay(uint8_t way);
void EnterSiegeAsWatcher();
// Join or watch the arena battle 611100 on map 6111.
void EnterMap6111();
void WatchMap6111();
