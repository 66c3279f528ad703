/*
 * Checks the map event reports of the client and answers them with the effects to run.
 * DemoEventAnswer recomputes the check value from the report's condition and effect words and
 * returns the event number, followed by the effects only when the value matches. Other handlers
 * call it too and read the length of its result as the verdict, so the four-byte head must stay. A
 * separate watcher prints the requests without answering them.
 */
#include "demo_events.h"
#include "demo_answers.h"

#include "net/protocol_profile.h"
#include "request_layouts.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

// Reads two-byte words, low byte first, so 2C 01 is 300; an odd last byte is ignored. The words
// are added to *sum, which is not cleared, so one total can run over conditions and effects. With
// shares set, a word adds its check share instead of its own value, while the list still shows the
// word.
std::string WordList(const std::string& bytes, uint32_t* sum, bool shares) {
  std::string list;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const uint32_t id = static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8);
    *sum += shares ? protocol_profile::EventEffectCheckShare(id) : id;
    list += (list.empty() ? "" : ",") + std::to_string(id);
  }
  return list.empty() ? "-" : list;
}

}  // namespace

std::string DemoServerNpcMessage() {
  const std::string name = "信使";
  // The length byte in front of the name is taken from its size in bytes, so the name can be
  // changed without touching the rest.
  return std::string(1, '\x29') + std::string(3, '\0') + Le(DemoServerNpcId, 2) + Le(DemoServerNpcX, 2) +
         Le(DemoServerNpcY, 2) + std::string(1, '\x04') + std::string(2, '\0') +
         std::string(1, static_cast<char>(name.size())) + name + std::string(1, '\x01') +
         Le(DemoServerNpcEvent, 2);
}

void SendDemoServerNpc(TestServer& server) { server.Send(185, DemoServerNpcMessage()); }

std::string DemoEventRequestLine(const std::string& message) {
  if (message.empty()) return {};
  const int type = static_cast<uint8_t>(message[0]);
  if (type != 107 && type != 111 && type != 48) return {};
  const DecodedRequest d = DecodeRequest(message);
  // A request that does not decode is reported with its error, before its fields are read.
  if (!d.error.empty()) return "map event request refused: " + d.error;
  const auto number = [&d](const char* name) { return DecodedNumber(d, name); };
  const auto text = [&d](const char* name) {
    const auto it = d.texts.find(name);
    return it == d.texts.end() ? std::string() : it->second;
  };
  if (type == 48)
    return "attack (48): kind " + std::to_string(number("kind")) + " background " + std::to_string(number("b3")) +
           " number " + std::to_string(number("i1")) + " table index " + std::to_string(number("w1"));
  const std::string head = "map " + std::to_string(number("map")) + " event " + std::to_string(number("event"));
  if (type == 111) return "event effect (111): " + head + " effect " + std::to_string(number("effect"));
  // Both lists add to this one sum, conditions with their plain values and effects with their
  // shares, and the result is compared with the total the client sent.
  uint32_t expected = 0;
  const std::string conditions = WordList(text("conditions"), &expected, false);
  const std::string effects = WordList(text("effects"), &expected, true);
  const auto total = static_cast<uint32_t>(number("total"));
  return "event report (107): " + head + " conditions " + conditions + " effects " + effects + " check value " +
         std::to_string(total) + (total == expected ? " right" : " WRONG, expected " + std::to_string(expected));
}

std::string DemoEventAnswer(const std::string& message) {
  if (message.empty() || static_cast<uint8_t>(message[0]) != 107) return {};
  return DemoEventAnswer(DecodeRequest(message));
}

std::string DemoEventAnswer(const DecodedRequest& d) {
  // Only a decoded 107 gets an answer; a request without a layout or of another type yields an
  // empty string, which callers take as nothing to send.
  if (d.layout == nullptr || d.layout->type != 107) return {};
  const auto event = static_cast<uint32_t>(DecodedNumber(d, "event"));
  std::string answer = Le(static_cast<uint32_t>(event), 4);
  // A report with a decoding error gets the bare event number, and so does DemoWolfEvent, whatever
  // its check value.
  if (!d.error.empty() || event == DemoWolfEvent) return answer;
  const auto conditions = d.texts.find("conditions");
  const auto effects = d.texts.find("effects");
  uint32_t expected = 0;
  if (conditions != d.texts.end()) WordList(conditions->second, &expected, false);
  if (effects != d.texts.end()) WordList(effects->second, &expected, true);
  // A wrong total or a missing effect list also leaves the bare number, so the client is told of
  // the event but given no effects.
  if (static_cast<uint32_t>(DecodedNumber(d, "total")) != expected || effects == d.texts.end()) return answer;
  // The report's effect words, as they came.
  return answer + effects->second.substr(0, effects->second.size() & ~size_t{1});
}

void DemoAnswerEventReport(TestServer& server, const std::string& message) {
  if (message.empty() || static_cast<uint8_t>(message[0]) != 107) return;
  DemoAnswerEventReport(server, DecodeRequest(message));
}

void DemoAnswerEventReport(TestServer& server, const DecodedRequest& decoded) {
  const std::string answer = DemoEventAnswer(decoded);
  if (answer.empty()) return;
  server.Send(125, answer);
  // The answer is already sent here; what follows only serves the printed line.
  if (!server.OnLine) return;
  std::string effects;
  // The effects start after the four-byte event number. An answer with none is printed as refused,
  // which includes a valid report whose effect list is empty.
  for (size_t i = 4; i + 1 < answer.size(); i += 2)
    effects += (effects.empty() ? "" : ",") +
               std::to_string(static_cast<uint8_t>(answer[i]) | (static_cast<uint8_t>(answer[i + 1]) << 8));
  const uint32_t event = static_cast<uint8_t>(answer[0]) | (static_cast<uint8_t>(answer[1]) << 8);
  server.OnLine("event answer (125): event " + std::to_string(event) +
                (effects.empty() ? " refused" : " runs effects " + effects));
}

DemoAnswerSet DemoEventsRows() {
  DemoAnswerSet set{"demo_events.cpp", {}};
  // Every map event request is printed, whichever service answers it (a
  // fight request before the battle starts).
  const auto eventRequestLine = +[](DemoCall& c) {
    const int type = c.request.type;
    if ((type == 48 || type == 107 || type == 111) && c.server.OnLine)
      c.server.OnLine(DemoEventRequestLine(c.Message()));
  };
  // Registered as a watcher, whose handler returns no result, so printing cannot claim a request.
  set.Watch("event request line", DemoWhen::Always, eventRequestLine);
  const auto eventReport = +[](DemoCall& c) {
    DemoAnswerEventReport(c.server, c.Decoded());
    return false;
  };
  // Type 111 passes through without an answer, since DemoEventAnswer accepts only 107; neither
  // type is claimed.
  set.AddTypes("event report", {107, 111}, DemoWhen::Always, eventReport);
  return set;
}

}  // namespace testserver
