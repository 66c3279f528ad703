/*
 * Builds and sends two fixed messages, the founding and then the ranking entry, tied together by
 * the same organisation id.
 */
#include "demo_orgs.h"
#include "wire_bytes.h"

#include "script.h"
#include "test_server.h"

namespace testserver {

namespace {

constexpr uint16_t kDemoOrgId = 12;

}  // namespace

std::string DemoOrgFoundedPayload() { return Le(DemoOwnId, 4) + Le(kDemoOrgId, 2) + "演武堂"; }

std::string DemoRankingEntryPayload() {
  const std::string name = "demo";
  // The id takes four bytes here but two in the founding message.
  return std::string(1, '\x23') + Le(kDemoOrgId, 4) + Le(1, 4) + std::string(1, '\x01') +
         Le(static_cast<uint32_t>(name.size()), 2) + name;
}

void SendDemoOrgNews(TestServer& server) {
  server.Send(79, DemoOrgFoundedPayload());
  server.Send(181, DemoRankingEntryPayload());
}

}  // namespace testserver
