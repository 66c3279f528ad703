// Small tests and look-ups on the running fight that the panels, the player's
// actions, the input and the command sender share.
#pragma once

#include <cstdint>

class TBX_Fight;
struct Human;

// The sect skill is switched off in this client: never true.
bool SectSkillEnabled();
// The cell lies within one row and one column of the own fighter's cell.
bool IsNeighbourOfOwnCell(const TBX_Fight& fight, int32_t row, int32_t column);
// Aims the own fighter at the far corner cell of the first used battle
// object covering the cell; false when none covers it.
bool AimAtObjectCell(TBX_Fight& fight, int32_t row, int32_t column);
// The own role knows an art 5500..5529 (never for a siege engine).
bool OwnHasArtGroup5500(const TBX_Fight& fight);
// The scene's map is 1750 or 1751.
bool OnMap1750Or1751();
// The equipment-effect class of an item: 11..15 for weapon kinds 1..5.
int32_t ItemEffectClass(uint16_t itemId);
// Command 34's caption by the command bar's mode 0..2; others leave it.
void SetModeButtonCaption(TBX_Fight& fight, int32_t mode);
// The first people slot below PeopleHighWater in use with that id; -1.
int32_t FindPeopleSlotById(const TBX_Fight& fight, int32_t charId);
// The fighter is drawn with its roster look.
bool UsesRosterLook(const TBX_Fight& fight, const Human& h);
// Battle kinds 5, 11, 13, 15 or battle numbers 9601..9603.
bool IsHeadquartersFight(const TBX_Fight& fight);
// The verification byte of the NPC table report for a record whose bytes
// before it sum to `sum`, keyed by the placement mixing value.
uint8_t NpcReportVerifyByte(double mix, uint32_t sum);

// The seat commands 30..33 (slot 1..4): the own role holds an object whose
// number one of the stage's seat tables grants that slot, and the slot's
// effect is not running; never for a siege engine in battle kind 5.
bool CanUseSeatCommand(const TBX_Fight& fight, int32_t slot);
// War mode 19: whether the panel's targeting mode and chosen skill let the
// own act aim at the cell (notices for the refused own-cell targets).
bool War19TargetAllowed(const TBX_Fight& fight, int32_t row, int32_t column);
// War mode 19: a click on the minimap at offsets (x, y) from its corner with
// a move of the art: the pending item, the art's use and the zone request.
void War19MinimapClick(const TBX_Fight& fight, int32_t xOffset, int32_t yOffset, int32_t art);
// The zone number of a minimap click (0 outside the zones).
int32_t War19MinimapZone(int32_t xOffset, int32_t yOffset);
