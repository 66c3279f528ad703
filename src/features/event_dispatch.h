// The event family of server messages: type 50 from sub-code 12 on (the
// payload's first byte is the sub-code) (the hero battle's type 252 is in
// features/events/vexa_war.h). Every sub-code has its family's handler or is
// ignored; anything else goes to the stage machine's recorder of unhandled
// messages.
#pragma once

#include <string>

// Sub-codes 30, 73, 76, 80, 89, 122, 124, 126..129 and above 130 are
// ignored; the event NPCs, the quiz, the role and notice events and the slot
// machines have their own tables. A payload too short for its fields raises
// RangeError (the stage machine logs and drops the message).
void DispatchEventMessage(const std::string& payload);

