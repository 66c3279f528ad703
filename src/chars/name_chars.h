// The characters that may never stand in a player's name, shared by the
// name test and the name rewrite of the stage machine.
#pragma once

#include <cstdint>

// kind 1: the single byte b1 is 0 or a blank. kind 2: the double-byte
// character with lead byte b1 and trail byte b2 is one of the 60 forbidden
// pairs. Any other kind is never forbidden.
bool IsBlankCode(int32_t kind, uint8_t b1, uint8_t b2);
