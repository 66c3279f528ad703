// The command buttons' set-up and the button layout files.
//
// A layout file is nothing but 8-byte records (X, Y as 32-bit signed
// little-endian), record i for button i (0..34); record 0 carries the
// owner's character id in X. Three files under the data folder:
// prlfile\Btn<id>.prl (the player's own), FightDat\Button.dat (shared) and
// FightDat\BtDefine.dat (the shipped default).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class TBX_Fight;

// Which buttons this battle offers, their captions, then their places.
void InitTables(TBX_Fight& fight);
// Places the buttons from the layout files; writes the own file when it
// was missing. A default layout that cannot be read shows "BtDefine.dat
// Error" and keeps the places read so far.
void LoadButtonLayout(TBX_Fight& fight);
// Writes the own layout file (its folder made when missing, the file
// replaced whole); a failure is logged, never thrown.
void SaveButtonLayout(TBX_Fight& fight);
// Item 1..8 is allowed when bit item-1 of the mask is set; else false.
bool ItemAllowed(const TBX_Fight& fight, int32_t item, uint8_t mask);
// The internal-force list's mask of an internal art: its attribute
// record's sub-menu byte; 0 for ids above 9998 or an art without a record.
uint8_t InnerArtMask(int32_t art);

// Reads the records of a layout into the fight's buttons (at most 35;
// a trailing partial record is ignored). With an owner id, reading stops
// after record 0 when its X is another id. The count of records taken.
int32_t ReadButtonLayout(std::string_view bytes, TBX_Fight& fight, std::optional<int32_t> ownerId);
// The 280 bytes of the fight's layout with record 0's X = ownerId.
std::string WriteButtonLayout(const TBX_Fight& fight, int32_t ownerId);

// Seam of the event messages (a later subsystem): the control form's event
// flag of battle 211400. Off until its owner sets it.
extern uint8_t ControlFormEventFlag;
