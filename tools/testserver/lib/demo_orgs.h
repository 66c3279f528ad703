// The demo's organisation news, sent once after the demo scene so that a
// person sees the organisation messages at work: the own role founds an
// organisation (the log shows it) and heads the ranking (the union's statue
// takes its figure).
#pragma once

#include <string>

namespace testserver {

class TestServer;

// Type 79: founder id, organisation id, name.
std::string DemoOrgFoundedPayload();
// Type 181, sub-code 35: the ranking entry of that organisation, kind 1.
std::string DemoRankingEntryPayload();
void SendDemoOrgNews(TestServer& server);

}  // namespace testserver
