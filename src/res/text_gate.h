// The gate every text a player types passes before it is sent (rules,
// notes, titles): well-formed GBK with no control bytes, and no word of the
// forbidden-word list.
#pragma once

#include <string_view>

// True when every byte below 0x80 is printable (0x20..0x7E), every byte of
// 0x81..0xFE starts a double-byte character whose trail byte is 0x40..0xFE
// but not 0x7F, no byte is 0x80 or 0xFF, and the forbidden-word list (when
// loaded) finds no word. The empty text passes.
bool PassesTextGate(std::string_view text);
