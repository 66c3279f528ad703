// Windows of other subsystems that the command bar, the item use and the
// portable service menus reach by their class name (CommandHooks.OpenWindow
// and the escort names of OpenServiceWindow).
//
// What callers rely on:
// - A name whose window exists on this client opens it as its command
//   says: the inner-power window, the customer mail composer, the auction
//   look-up prompt, the escort agency's consignment and goods query.
// - Any other name (a window of a subsystem not on this client yet) opens
//   nothing and is remembered in AwaitedWindows, newest last, so the
//   subsystem that brings it can be plugged in by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// True when the name opened a window (or ran its step).
bool OpenNamedWindow(const std::string& name);
// The escort agency names ("VRN_BodyGaurdHandle.OpenConsignForm",
// "VRN_BodyGaurdHandle.RequestJobs") with the job kind the handler is made
// with; false for other names.
bool OpenEscortService(const std::string& name, int32_t jobKind);
// The service windows the notices and the portable menus name through
// OpenServiceWindow (after the world's own, which open the mall and the
// password confirmation): "修练点数兑奖" the coin prize list and the escort
// agency's names; false for others.
bool OpenNamedService(const std::string& name, int32_t a);

// Names asked for whose windows are not on this client yet (at most 32,
// the oldest dropped).
extern std::vector<std::string> AwaitedWindows;

// Installs OpenNamedWindow as the command bar's window hook.
void InstallNamedWindowHooks();
void RemoveNamedWindowHooks();
