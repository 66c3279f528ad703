/*
 * Turns one guarded count message into a log line and sends no reply. DemoCatchCountLine checks
 * and unmasks it, and the registered row returns false even after printing, leaving the message
 * unclaimed.
 */
#include "demo_catch_count.h"
#include "demo_answers.h"

#include <cstdint>

#include "net/protocol_profile.h"
#include "test_server.h"

namespace testserver {

std::string DemoCatchCountLine(const std::string& m) { return DemoCatchCountLine(m, DecodeRequest(m)); }

std::string DemoCatchCountLine(const std::string& m, const DecodedRequest& d) {
  if (m.size() < 2 || static_cast<uint8_t>(m[0]) != 152 || static_cast<uint8_t>(m[1]) != 163) return {};
  // Type, sub and key take a byte each and the count two.
  if (m.size() != 5) return "catch count refused: " + std::to_string(m.size()) + " bytes";
  const auto key = static_cast<uint8_t>(DecodedNumber(d, "key"));
  const auto word = static_cast<uint16_t>(DecodedNumber(d, "count"));
  // The mask comes off before the key. The cast undoes 16-bit wrapping: with key 200, an unmasked
  // 164 gives -36, so 65500.
  const auto count = static_cast<uint16_t>((word ^ protocol_profile::CatchCountMask) - key);
  return "catch count " + std::to_string(count);
}

void DemoPrintCatchCount(TestServer& server, const std::string& message, const DecodedRequest& decoded) {
  const std::string line = DemoCatchCountLine(message, decoded);
  if (!line.empty() && server.OnLine) server.OnLine(line);
}

DemoAnswerSet DemoCatchCountRows() {
  DemoAnswerSet set{"demo_catch_count.cpp", {}};
  const auto catchCountLine = +[](DemoCall& c) {
    DemoPrintCatchCount(c.server, c.Message(), c.Decoded());
    return false;
  };
  set.Add("catch count line", 152, 163, 163, DemoWhen::Always, catchCountLine);
  return set;
}

}  // namespace testserver
