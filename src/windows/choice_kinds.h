// The choice lists by kind: each kind places and dresses the option list
// (a standard frame, title, colours), fills its rows from a payload or from
// the own character, sets what a clicked row does, and shows it. Installed
// as the toolkit's ChoicePopupBuilder (ui/choice_popup.h) at start-up.
//
// A kind asked for while the list is open closes the open list first, so
// the rows and the request of the new kind never mix with the old ones.
// Counts and indexes read from a payload are checked: a record that runs
// past the end is not read.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// Builds the list of a kind (1..46); kinds without a list change nothing.
void BuildChoiceKind(int kind, const std::string& data);

// Whether a kind has a builder here (kinds without one are recorded and
// show nothing).
bool ChoiceKindBuilt(int kind);

// Kind 44's slot machine layout: 18 item numbers 1..10 that hold each of
// the ten at least once, shuffled by ten random swaps; as the event
// message "s" followed by 18 records (1, item id (2), 1).
std::string SlotMachineLayoutMessage();

// The lists of the guardian gods' piety and level items (37284, 37338).
void ShowGodPietyList();
void ShowGodLevelList();

// The wild-area name of a map id, or empty.
std::string WildAreaName(int32_t map);

