// Small steps shared by the request families' source files.
#pragma once

#include <string>

#include "net/request_fields.h"
#include "requests/family_fields.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"

namespace sender_helpers {

using family_fields::RequireKey;

// A notice in the message log, when it exists.
inline void Notice(const char* text) {
  if (MessageLog) MessageLog->ShowNotice(text, 0);
}

// The chat input line's item links at the moment of the call.
inline std::string Links() { return ControlBar ? ControlBar->BuildItemLinkPayload() : request_fields::Byte(0); }

}  // namespace sender_helpers
