/*
 * Builds a ranking board from its code alone and sends it as message 57 when a board choice (86)
 * asks for it.
 */
#include "demo_boards.h"
#include "demo_answers.h"

#include "test_server.h"

namespace testserver {

std::string DemoBoardPayload(uint8_t code) {
  // The demo's own characters; the values fall by rank and differ by board.
  static const char* const kNames[] = {"demo", "小明", "阿华", "老李", "小芳", "阿强", "大山", "小雨", "阿飞", "小青"};
  std::string payload(1, static_cast<char>(code));
  // The start differs by 7919 per code, and each rank gets four fifths of the one above, rounded
  // down: code 5 starts at 1039595, then 831676.
  uint64_t value = 1000000 + 7919ull * code;
  for (const char* name : kNames) {
    const std::string n = name;
    payload += static_cast<char>(n.size());
    payload += n;
    for (int b = 0; b < 8; ++b) payload += static_cast<char>((value >> (8 * b)) & 0xFF);
    value = value * 4 / 5;
  }
  return payload;
}

void SendDemoBoard(TestServer& server, uint8_t code) { server.Send(57, DemoBoardPayload(code)); }

DemoAnswerSet DemoBoardsRows() {
  DemoAnswerSet set{"demo_boards.cpp", {}};
  const auto boardChoice = +[](DemoCall& c) {
    // A choice without a code byte is taken but gets no board.
    if (c.Message().size() >= 2) SendDemoBoard(c.server, static_cast<uint8_t>(c.Message()[1]));
    return true;
  };
  set.AddTypes("board choice", {86}, DemoWhen::Always, boardChoice);
  return set;
}

}  // namespace testserver
