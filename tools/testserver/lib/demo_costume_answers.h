// The demo server's costume, chooser and guardian-god part:
// - At entry the god records (169/186) hold one god in slot 1: 二郎神 at
//   level 3, piety 85, 3 free points, flowers 2, at home. The piety and
//   level items list it.
// - The choosers' requests are printed: the costume choice of the own
//   character (152/150) and of the child (152/176), the child's look
//   (145 with kind 2) and the stall styles (160/45). The server grants
//   nothing.
#pragma once

#include <string>

#include "request_layouts.h"

namespace testserver {

class TestServer;

// The two 24-byte god records of the demo.
std::string DemoGuardianGodRecords();
void SendDemoGuardianGods(TestServer& server);
// The printed line of a chooser request ("" for other requests).
std::string DemoCostumeRequestLine(const std::string& request);
std::string DemoCostumeRequestLine(const std::string& request, const DecodedRequest& decoded);
void DemoPrintCostumeRequest(TestServer& server, const std::string& request, const DecodedRequest& decoded);

}  // namespace testserver
