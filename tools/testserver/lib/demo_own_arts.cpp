#include "demo_own_arts.h"
#include "demo_answers.h"

#include <cstdint>
#include <cstdio>

#include "demo_events.h"
#include "demo_master.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

void ArtsPrint(TestServer& server, const std::string& line) {
  if (server.OnLine) server.OnLine(line);
}

// One record of the attribute list (123): code, flag byte (1: not
// negative), value.
std::string Attribute(uint8_t code, uint32_t v) {
  return B(code) + B(1) + Le(v, 4);
}

// One record of the skill list (118): group 100 (the basic skills), the
// skill, selector 1 (its level), flag byte and value.
std::string BasicSkillLevel(uint8_t skill, uint32_t level) {
  return B(100) + B(skill) + Attribute(1, level);
}

std::string ArtsHex(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    char buf[4];
    std::snprintf(buf, sizeof buf, " %02X", c);
    out += buf;
  }
  return out;
}

}  // namespace

std::string DemoArtMasterLesson() {
  return Attribute(43, kDemoOwnArtExperience) + Attribute(61, kDemoOwnArtFame) +
         Attribute(68, kDemoOwnArtWorldExperience) + Attribute(32, kDemoOwnArtInsight) +
         Attribute(40, kDemoOwnArtLearningPoints);
}

std::string DemoArtMasterSkills() {
  return BasicSkillLevel(kDemoOwnArtInnerForceSkill, kDemoOwnArtBasicLevel) +
         BasicSkillLevel(kDemoOwnArtSwordSkill, kDemoOwnArtBasicLevel);
}

std::string DemoOwnArtRecord(const std::string& request) {
  // 96 04, reference art (2), kind (1), lights (4), sound (1), name.
  if (request.size() < 10 || static_cast<uint8_t>(request[0]) != 0x96 || request[1] != 4) return std::string();
  const std::string name = request.substr(10, 14);
  std::string r;
  r += B(10001 & 0xFF) + B(10001 >> 8);
  // base, a spare byte, the four lights, the sound (seven bytes)
  r += request[4];
  r += '\0';
  r += request.substr(5, 4);
  r += request[9];
  r += B(static_cast<int>(name.size())) + name;
  return r;
}

bool DemoAnswerOwnArts(TestServer& server, const std::string& request, int& studyPoints) {
  if (request.size() < 2) return false;
  const auto type = static_cast<uint8_t>(request[0]);
  if (type == 107 || type == 111) {
    const std::string answer = DemoEventAnswer(request);
    if (answer.size() > 4) {
      const uint32_t event = static_cast<uint8_t>(answer[0]) | (static_cast<uint8_t>(answer[1]) << 8);
      if (event == static_cast<uint32_t>(databuilder::kDemoArtMasterEvent)) {
        server.Send(123, DemoArtMasterLesson());
        studyPoints = static_cast<int>(kDemoOwnArtLearningPoints);
        server.Send(118, DemoArtMasterSkills());
        ArtsPrint(server, "demo: the martial master's lesson, sent type=123 and type=118 (the first tier's values)");
        server.Send(182, B(18) + B(0));
        ArtsPrint(server, "sent type=182 sub=18 0 (own art creation starts)");
      }
    }
    return false;
  }
  // The self-challenge: the fight request of battle kind 9 (its fourth
  // single byte) is won at once.
  if (type == 48 && request.size() >= 9 && request[8] == 9) {
    server.Send(182, B(7) + B(1) + B(1));
    ArtsPrint(server, "demo: self-challenge, sent type=182 sub=7 1 1");
    return true;
  }
  if (type != 0x96) return false;
  const uint8_t sub = static_cast<uint8_t>(request[1]);
  // The exchange menu's request shares the type: its recipes are the
  // rewards' to judge and pay out.
  if (sub == 0x0F) return false;
  if (sub == 4) {
    const std::string record = DemoOwnArtRecord(request);
    server.Send(182, B(4) + B(1));
    if (!record.empty()) server.Send(182, B(16) + record);
    ArtsPrint(server, "demo: own art finished:" + ArtsHex(request.substr(2)) + ", sent type=182 sub=4 1 and sub=16");
    return true;
  }
  ArtsPrint(server, "demo: own art request 96" + ArtsHex(request.substr(1)));
  return true;
}

DemoAnswerSet DemoOwnArtsRows() {
  DemoAnswerSet set{"demo_own_arts.cpp", {}};
  const auto ownArts = +[](DemoCall& c) {
    return DemoAnswerOwnArts(c.server, c.Message(), c.state.Growth.LearningPoints);
  };
  set.AddTypes("own arts", {48, 107, 111, 150}, DemoWhen::InGame, ownArts);
  return set;
}

}  // namespace testserver
