/*
 * Answers mail and escort requests from fixed demo data, holding no state between calls.
 * DemoAnswerEscortMail first builds the printed line, and an empty line marks the request as not
 * its own. It then sends what DemoEscortMailAnswer returns, which may be nothing, and prints the
 * line last.
 */
#include "demo_escort_answers.h"
#include "demo_answers.h"

#include <cstdint>

#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

// The sender goes out behind one length byte that counts bytes, not characters: two Chinese
// characters in UTF-8 count 6, which makes a parcel of 12 bytes.
std::string Parcel(const std::string& sender, uint16_t item) {
  return std::string(1, static_cast<char>(sender.size())) + sender + Le(item, 2) + Le(0, 2) +
         std::string(1, '\0');
}

// The receivers of a mail request: 55, 255, count, (length, name)...
std::string MailReceivers(const std::string& m) {
  if (m.size() < 3) return std::string();
  size_t at = 3;
  std::string names;
  for (int i = 0; i < static_cast<uint8_t>(m[2]) && at < m.size(); ++i) {
    const size_t n = static_cast<uint8_t>(m[at]);
    // A name that runs past the end stops the walk, and the names read before it are kept. For 55,
    // 255, 2, 1, 'A', 1, 'B' both names fit and the result is "A,B".
    if (at + 1 + n > m.size()) break;
    if (!names.empty()) names += ",";
    names += m.substr(at + 1, n);
    at += 1 + n;
  }
  return names;
}

std::string EscortHex(const std::string& m) {
  static const char* const kDigits = "0123456789abcdef";
  std::string out;
  for (const char c : m) {
    const auto b = static_cast<uint8_t>(c);
    if (!out.empty()) out += ' ';
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

}  // namespace

std::vector<std::pair<int, std::string>> DemoEscortMailAnswer(const std::string& m) {
  if (m.empty()) return {};
  switch (static_cast<uint8_t>(m[0])) {
    case 55:
      // The client puts "信件已成功寄给：" before the names itself.
      return {{26, std::string(1, '\x03') + MailReceivers(m)}};
    case 62:
      // Goods of the demo's item table, so each row names what was sent:
      // a rose (玫瑰花) from 柳青 and iron ore (铁矿石) from 石磊.
      return {{73, Parcel("柳青", 40304) + Parcel("石磊", 34901)}};
    case 64:
      return {{77, std::string(1, '\x02') + Le(800, 4) + Le(1000, 4) + Le(2500, 4)}};
    default:
      return {};
  }
}

std::string DemoEscortMailLine(const std::string& m) {
  if (m.empty()) return std::string();
  switch (static_cast<uint8_t>(m[0])) {
    case 55:
      return "mail sent to " + MailReceivers(m);
    case 66:
      // The request is not empty here, so substr(1) cannot throw; a request of the type byte alone
      // prints no hex.
      return "mails deleted: " + EscortHex(m.substr(1));
    case 61:
      return "escort consignment: " + EscortHex(m.substr(1));
    case 62:
      return "escort goods asked: two parcels sent";
    case 63:
      return "escort goods received: " + EscortHex(m.substr(1));
    case 64:
      return "escort job kind " + std::to_string(m.size() > 1 ? static_cast<uint8_t>(m[1]) : 0) + ": three jobs sent";
    case 65:
      return "escort work item handed in: " + EscortHex(m.substr(1));
    case 67:
      return "escort job taken: " + EscortHex(m.substr(1));
    default:
      return std::string();
  }
}

bool DemoAnswerEscortMail(TestServer& server, const std::string& request) {
  // The line decides whether the request is handled, so a type that gets an answer needs a line as
  // well, or its answer is never sent.
  const std::string line = DemoEscortMailLine(request);
  if (line.empty()) return false;
  for (const auto& [type, payload] : DemoEscortMailAnswer(request)) server.Send(type, payload);
  if (server.OnLine) server.OnLine(line);
  return true;
}

DemoAnswerSet DemoEscortAnswersRows() {
  DemoAnswerSet set{"demo_escort_answers.cpp", {}};
  const auto escortMail = +[](DemoCall& c) {
    DemoAnswerEscortMail(c.server, c.Message());
    return true;
  };
  // These types match the cases of DemoEscortMailLine, and the handler reports each of them as
  // handled.
  set.AddTypes("escort mail", {55, 61, 62, 63, 64, 65, 66, 67}, DemoWhen::Always, escortMail);
  return set;
}

}  // namespace testserver
