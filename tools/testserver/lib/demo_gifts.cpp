/*
 * Checks and prints gift requests and answers the forming of a party and the recruiting of a demo
 * character. DemoAnswerGift asks DemoGiftLine first, and a line that is not empty means the
 * request is a gift and done with, as nothing is sent for it. Otherwise DemoPartyAnswer supplies
 * the one message to send, with type 0 meaning that the request is neither. No state is kept
 * between requests.
 */
#include "demo_gifts.h"
#include "demo_answers.h"

#include <cstdint>

#include "demo_life.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

bool IsDemoCharacter(uint32_t id) {
  return id == static_cast<uint32_t>(DemoWalkerA) || id == static_cast<uint32_t>(DemoWalkerB) ||
         id == static_cast<uint32_t>(DemoVisitor);
}

}  // namespace

std::string DemoGiftLine(const std::string& m) { return DemoGiftLine(m, DecodeRequest(m)); }

std::string DemoGiftLine(const std::string& m, const DecodedRequest& d) {
  if (m.empty()) return {};
  const uint8_t type = static_cast<uint8_t>(m[0]);
  const auto number = [&d](const char* field) { return std::to_string(DecodedNumber(d, field)); };
  if (type == 128) {
    // The fallback -1 makes an unreadable zero field count as malformed. The line is still not
    // empty, so a malformed flower is reported and taken and does not travel on to other handlers.
    if (!d.error.empty() || DecodedNumber(d, "zero", -1) != 0 || DecodedNumber(d, "value") != 200)
      return "demo: malformed flower request (" + std::to_string(m.size()) + " bytes)";
    return "flower (128): item " + number("flower") + " to " + number("id");
  }
  if (type == 152 && m.size() >= 2 && static_cast<uint8_t>(m[1]) == 1) {
    // -1: not read as a sky lantern (the game tables' layout takes it).
    if (DecodedNumber(d, "lantern", -1) == -1)
      return "demo: malformed sky-lantern request (" + std::to_string(m.size()) + " bytes)";
    return "sky lantern (152/1): item " + number("lantern") + " to " + number("id") + " subject \"" +
           DecodedText(d, "signature") + "\"";
  }
  // Byte 1 is the chat channel. Other channels fall through to the empty line, so ordinary chat is
  // left alone.
  if (type == 2 && m.size() >= 2 && (m[1] == 11 || m[1] == 13)) {
    const char* what = m[1] == 11 ? "flower words (2/11)" : "lantern wish (2/13)";
    // The chat line's text: the receiver, then the words.
    const std::string text = DecodedText(d, "text");
    // The first four bytes are the receiver's id, so the check protects both U32At and substr.
    // Exactly four bytes pass and print empty words.
    if (text.size() < 4) return std::string("demo: malformed ") + what;
    return std::string(what) + ": to " + std::to_string(U32At(text, 0)) + ": " + text.substr(4);
  }
  return {};
}

std::pair<uint8_t, std::string> DemoPartyAnswer(const std::string& m, int32_t ownId) {
  return DemoPartyAnswer(m, DecodeRequest(m), ownId);
}

std::pair<uint8_t, std::string> DemoPartyAnswer(const std::string& m, const DecodedRequest& d, int32_t ownId) {
  if (m.empty()) return {0, {}};
  const uint8_t type = static_cast<uint8_t>(m[0]);
  const auto own = Le(static_cast<uint32_t>(ownId), 4);
  // The demo's characters accept a recruit at once.
  const auto character = static_cast<uint32_t>(DecodedNumber(d, "character"));
  // Five bytes are the type and a four-byte id. A recruit of anyone but the demo's characters gets
  // type 0 and is left to others.
  if (type == 44 && m.size() == 5 && IsDemoCharacter(character))
    return {47, std::string(1, '\x01') + Le(character, 4) + own};
  if (type == 38 && m.size() > 1) return {42, own + Le(DemoPartyId, 2) + DecodedText(d, "name").substr(0, 16)};
  return {0, {}};
}

bool DemoAnswerGift(TestServer& server, const std::string& request) {
  return DemoAnswerGift(server, request, DecodeRequest(request), DemoOwnId);
}

bool DemoAnswerGift(TestServer& server, const std::string& request, const DecodedRequest& d, int32_t ownId) {
  const std::string line = DemoGiftLine(request, d);
  if (!line.empty()) {
    if (server.OnLine) server.OnLine(line);
    return true;
  }
  const auto [type, party] = DemoPartyAnswer(request, d, ownId);
  if (type == 0) return false;
  // Reading the id at offset 1 stays in bounds because type 47 is produced only for a request of
  // five bytes.
  if (server.OnLine)
    server.OnLine(type == 42 ? "party (38): formed"
                             : "party (44): " + std::to_string(U32At(request, 1)) + " joins (47)");
  server.Send(type, party);
  return true;
}

DemoAnswerSet DemoGiftsRows() {
  DemoAnswerSet set{"demo_gifts.cpp", {}};
  const auto giftsAndParty = +[](DemoCall& c) {
    return DemoAnswerGift(c.server, c.Message(), c.Decoded(), c.OwnId());
  };
  // Chat type 2 is registered whole, as the channel is sorted out in DemoGiftLine.
  set.AddTypes("gifts and party", {2, 38, 44, 128}, DemoWhen::InGame, giftsAndParty);
  // The sky lantern.
  set.Add("gifts and party", 152, 1, 1, DemoWhen::InGame, giftsAndParty);
  return set;
}

}  // namespace testserver
