// The famous-clan battle's event messages (type 50) and the marks event
// messages put on the fighters of the running fight:
// - 31 the match list (opens the match chooser once); 32 the own battle
//   opened (the opener's lobby) or refused; 33 a match joined (a member's
//   lobby with the members so far); 34 a member joined or refused; 35 a
//   member left; 36 the battlefield; 37 the match closed;
// - 38 the kill board (8 entries by character id); 39 the battle spoils;
//   40 a character left the fight; 41 too few players; 42 the own role's
//   battle flag; 46 the battle full or started;
// - 79 event marks and shields, 81 a shield's new amount (the loss shown),
//   84 a hit, 85 marks taken off, 87 event states, 88 the sleep flag.
// Match numbers (1..10 where checked), camps (1..3), statuses (1..4) and
// record counts are checked: a bad record ends the message. A payload too
// short for its fixed fields raises RangeError.
#pragma once

#include <string>

// True when payload[0] is one of the above (it was handled).
bool DispatchFamousMessage(const std::string& payload);
