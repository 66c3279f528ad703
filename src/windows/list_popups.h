// The list pop-ups by message code: lists whose rows come from a server
// message (a code and a sub-code) and the small local menus of code 255.
// Each code dresses the option list with its frame, headings and colours,
// fills the rows from the payload and sets what a clicked row does. A code
// asked for while the list is open closes the open list first. Records that
// would run past the end of the payload are not read; a list with no rows
// is still shown, except 191/17, which shows nothing without a record.
#pragma once

#include <cstdint>
#include <string>

// data: the payload after the type and sub-code bytes (empty for the local
// menus). Codes and sub-codes without a list change nothing.
void ShowListPopupByCode(uint8_t code, uint8_t sub, const std::string& data);

// Command 3018, for the master of the own faction only: the player-made
// factions (ids above 100) the faction table knows, each row's value its
// master; choosing one invites that master to merge (158/58), choosing the
// own faction is refused with "别闹了！".
void ShowMergeFactionList();
void OnMergeFactionChosen(void* list, int32_t row);
// The answer to another master's merge invitation: 158/59 with 1 or 2.
void OnMergeInvitationAnswered(void* context, bool ok, int32_t tag);

// Whether a code and sub-code has a list here.
bool ListPopupBuilt(uint8_t code, uint8_t sub);

// The key by which 191/17's rows are sorted: id, second key, byte and count
// as 5, 5, 3 and 5 zero-padded digits.
std::string FactionItemSortKey(uint16_t id, uint16_t key, uint8_t extra, uint16_t count);
