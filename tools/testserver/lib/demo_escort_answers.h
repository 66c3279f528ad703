// The demo server's side of composed mail and the escort agency. A sent mail
// (55) is answered with the result notice 26/3 naming its receivers, a
// deletion (66) is printed. The agency's goods query (62) is answered with
// two consigned parcels (73), a job-kind request (64) with three jobs (77/2);
// consignments (61), receptions (63), hand-ins (65) and hires (67) are
// printed.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testserver {

class TestServer;

// The answers (type, payload) to a request; empty when none is due.
std::vector<std::pair<int, std::string>> DemoEscortMailAnswer(const std::string& request);
// The line printed for a request, empty for requests of other kinds.
std::string DemoEscortMailLine(const std::string& request);
// Sends the answers and prints the line; false for requests of other kinds.
bool DemoAnswerEscortMail(TestServer& server, const std::string& request);

}  // namespace testserver
