// The cross-server battle's event messages (sub-codes 47..62, 65 and 68):
// the open games, the seats of the own game, the players' records, the
// ranking and the game chat.
#pragma once

#include <string>

// Handles the payload (sub-code first) when it is one of the family's;
// false for another sub-code. A short or damaged message raises RangeError
// before it changes anything it cannot finish.
bool DispatchCrossServerMessage(const std::string& payload);
