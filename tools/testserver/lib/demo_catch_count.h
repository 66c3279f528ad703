// The demo server's view of the catching game's result: the guarded catch
// count (152 163: key byte, then the count plus the key, masked) unmasked and
// printed as "catch count N".
#pragma once

#include <string>

#include "request_layouts.h"

namespace testserver {

class TestServer;

// The line of such a message, "" for any other.
std::string DemoCatchCountLine(const std::string& message);
std::string DemoCatchCountLine(const std::string& message, const DecodedRequest& decoded);
// Prints the line when there is one.
void DemoPrintCatchCount(TestServer& server, const std::string& message, const DecodedRequest& decoded);

}  // namespace testserver
