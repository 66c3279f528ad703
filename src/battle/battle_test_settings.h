// The battle test settings file setting\Setting.ini under the data folder:
// test switches for battles and practice, read at start and again when a
// game master presses F12 in a battle. Its three sections switch timed work
// lengths and move displays; nothing else in it is read. Every value is 0
// before the first load.
//
// What callers rely on:
// - A missing file changes nothing (a reload keeps the old values).
// - A key that is missing or not a number gives its default. A negative time
//   (or one whose milliseconds do not fit) is ignored and logged, and the
//   switch stays off so the fixed lengths hold; a flight delay outside 0..255
//   is ignored and logged. A file too large to be a settings file is logged
//   and not read (nothing changes).
#pragma once

#include <cstdint>
#include <string>

// Section "SpWugon": "Sp_Wugon_Open" (low byte) switches the custom timed
// work length on; "Sp_Wugon_ProcessTime" gives it in seconds (stored x 1000).
extern uint8_t SpWugonOpen;
extern uint32_t SpWugonTimeMs;
// [KongFuId] Test_KongFuId: above 0, the move every person's attack
// animation plays (0 until the settings are read).
extern int32_t TestMoveId;
// [KongFuFSPLV] Test_KongFuFSPLV: the delay factor 0..255 every move flight
// takes instead of the fighter's own speed; 0 before the file is read and
// while the key is not given; -1 after a value outside 0..255, so that the
// flights keep the speed their fighters' status gives.
extern int32_t TestFlightDelay;

// The game path of the file under the data folder.
inline constexpr const char* kBattleTestSettingsFile = "setting\\Setting.ini";
// Files above this size are not settings files and are not read.
inline constexpr uintmax_t kBattleTestSettingsMaxBytes = 64 * 1024;

// Reads the file (see above). Answers what happened, for the log and tests:
// "" read, "missing", or the reason the file was refused.
std::string LoadBattleTestSettings();
// The game master's reload key: F12 while a fight runs in the game stage.
void ReloadBattleTestSettingsByKey();
