#include "demo_org_party.h"
#include "demo_answers.h"
#include "wire_bytes.h"

#include "demo_events.h"
#include "demo_org_steward.h"
#include "script.h"
#include "test_server.h"

namespace testserver {

namespace {

constexpr uint16_t kOrgId = 12;
constexpr uint16_t kPartyId = 7;
constexpr int32_t kInviterId = 2003;  // 白鹤, the visitor of the living map


// A fixed-size short string: length byte and the bytes, zero-padded.
std::string PartyFixed(const std::string& s, size_t size) {
  std::string f = Str(s.substr(0, size - 1));
  f.resize(size, '\0');
  return f;
}

}  // namespace

std::string DemoOrgRecordPayload(int32_t ownId) {
  std::string ids = Le(static_cast<uint32_t>(ownId), 4) + Le(static_cast<uint32_t>(DemoWalkerA), 4);
  ids += std::string(13 * 4, '\0');
  return Le(kOrgId, 2) + ids + Str("演武堂");
}

std::string DemoPartyListPayload(int32_t ownId) {
  return Le(kPartyId, 2) + Le(static_cast<uint32_t>(ownId), 4) + Str("演武队");
}

std::string DemoRankViewPayload() {
  return Le(2, 2) + Le(1500000, 8) + Le(35, 2) + Str("demo") + std::string(1, '\x01') + Str("堂主") + Str("柳青") +
         std::string(1, '\x02') + Str("护法");
}

std::string DemoRulesPayload() {
  return std::string(1, '\x01') + Str("同门之间不得相残") + std::string(1, '\x02') + Str("每月捐献一次");
}

std::string DemoMembersOnlinePayload() {
  return Str("demo") + std::string(1, '\x01') + Str("堂主") + Str("柳青") + std::string(1, '\x02') + Str("护法") +
         Str("石磊") + std::string(1, '\x05') + Str("");
}

std::string DemoInvitationPayload() {
  std::string r = PartyFixed("白鹤帮", 21) + PartyFixed("白鹤", 17);
  r.resize(276, '\0');
  r += Le(8, 4) + Le(3, 4) + Le(800000, 8);
  // All fifteen rules are written, so that each step of the window's arrows
  // shows one.
  for (const char* rule : {"以和为贵", "互相扶持", "尊师重道", "不得欺凌弱小", "按时参加帮会活动", "每月捐献一次",
                           "不可私卖帮会物资", "同门不得相残", "有难同当", "听从帮主号令", "照顾新进帮众",
                           "不得泄露帮会机密", "出征须先报备", "争执交由长老裁决", "违者逐出帮会"})
    r += PartyFixed(rule, 101);
  return Le(static_cast<uint32_t>(kInviterId), 4) + r;
}

void SendDemoOrgParty(TestServer& server, int32_t ownId) {
  // The organisation only: a new player starts in no party (the home, the
  // dock and the teacher are closed to one) and forms it by the command
  // bar's 组织队伍, then recruits the walkers with 招募队员.
  server.Send(68, DemoOrgRecordPayload(ownId));
}

std::string DemoPartyFormedPayload(int32_t ownId) {
  return Le(static_cast<uint32_t>(ownId), 4) + Le(kPartyId, 2) + "演武队";
}

std::string DemoPartyJoinPayload(int32_t walker, int32_t ownId) {
  return std::string(1, '\x01') + Le(static_cast<uint32_t>(walker), 4) + Le(static_cast<uint32_t>(ownId), 4);
}

bool DemoAnswerOrgParty(TestServer& server, const std::string& m, int32_t ownId) {
  if (m.empty()) return false;
  const auto type = static_cast<uint8_t>(m[0]);
  if (type == 39 && m.size() == 1) {
    server.Send(43, Le(static_cast<uint32_t>(ownId), 4));
    if (server.OnLine) server.OnLine("party (39): 演武队 disbanded (43)");
    return true;
  }
  if (type == 107) {
    // The organisation steward's event: 白鹤 invites the player.
    const std::string answer = DemoEventAnswer(m);
    if (answer.size() < 2 ||
        (static_cast<uint8_t>(answer[0]) | static_cast<uint8_t>(answer[1]) << 8) != databuilder::kDemoOrgStewardEvent)
      return false;
    // The report is answered first, or the client waits for it.
    DemoAnswerEventReport(server, m);
    // 1811 bytes: beyond the short form.
    server.Send(84, DemoInvitationPayload(), SendOptions{Form::Long, {}, true});
    if (server.OnLine) server.OnLine("invitation into 白鹤帮 (84)");
    return true;
  }
  if (type == 46) {
    // (id, x, y) per member: each walks from where it is told to be.
    std::string line = "group move (46):";
    std::string walks;
    for (size_t at = 1; at + 8 <= m.size(); at += 8) {
      const uint32_t id = static_cast<uint8_t>(m[at]) | static_cast<uint8_t>(m[at + 1]) << 8 |
                          static_cast<uint8_t>(m[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(m[at + 3])) << 24;
      const uint16_t x = static_cast<uint16_t>(static_cast<uint8_t>(m[at + 4]) | static_cast<uint8_t>(m[at + 5]) << 8);
      const uint16_t y = static_cast<uint16_t>(static_cast<uint8_t>(m[at + 6]) | static_cast<uint8_t>(m[at + 7]) << 8);
      line += " " + std::to_string(id) + "@(" + std::to_string(x) + "," + std::to_string(y) + ")";
      walks += Le(id, 4) + Le(x, 2) + Le(y, 2) + Le(x, 2) + Le(y, 2);
    }
    if (server.OnLine) server.OnLine(line);
    if (!walks.empty()) server.Send(6, walks);
    return true;
  }
  if (type == 81 && m.size() >= 2) {
    if (m[1] == 2) server.Send(88, DemoRankViewPayload());
    if (m[1] == 3) server.Send(89, DemoRulesPayload());
    // The command bar's 查看组织上线人员 asks with kind 4.
    if (m[1] == 4) server.Send(92, DemoMembersOnlinePayload());
    return m[1] >= 2 && m[1] <= 4;
  }
  if (type == 79 && m.size() >= 2 && m[1] == 7) {
    server.Send(92, DemoMembersOnlinePayload());
    return true;
  }
  if (type == 79 && m.size() >= 6 && (m[1] == 0 || m[1] == 1)) {
    if (server.OnLine) server.OnLine(std::string("invitation answer (79): ") + (m[1] == 1 ? "accept" : "refuse"));
    return true;
  }
  return false;
}

DemoAnswerSet DemoOrgPartyRows() {
  DemoAnswerSet set{"demo_org_party.cpp", {}};
  const auto organisationSteward = +[](DemoCall& c) {
    return DemoAnswerOrgParty(c.server, c.Message());
  };
  set.AddTypes("organisation steward", {107, 111}, DemoWhen::Always, organisationSteward);
  const auto organisationAndParty = +[](DemoCall& c) {
    return DemoAnswerOrgParty(c.server, c.Message(), c.OwnId());
  };
  set.AddTypes("organisation and party", {39, 46, 79, 81}, DemoWhen::Always, organisationAndParty);
  return set;
}

}  // namespace testserver
