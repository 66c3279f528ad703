// The event family of server messages: type 50 from sub-code 12 on (the
// payload's first byte is the sub-code), and the war-kind messages of type
// 252. Grown as the event features are built; sub-codes without a handler
// yet go to the stage machine's recorder of unhandled messages.
#pragma once

#include <string>

// Sub-code 67, the server switch: a signed 32-bit port that marks the switch
// and the new server's address (a length byte and at most 15 characters).
// A payload too short for its fields raises RangeError and changes nothing.
// Sub-code 111: the own role's game points (a 32-bit value), which the item
// mall spends.
void DispatchEventMessage(const std::string& payload);

// Type 252 (takes the payload alone).
void HandleWarKindMessage(const std::string& payload);
