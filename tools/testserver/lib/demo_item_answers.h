// The demo server's item answers: using, dropping, putting on, taking off
// and the waist-pack moves of the demo character's items are checked
// against their request layouts and answered as the game server would
// confirm them, so a person sees the own role follow.
#pragma once

#include <cstdint>
#include <string>

namespace testserver {

class TestServer;
struct Request;

// The answer to an item request (types 11, 13, 21, 22 and 152 sub-codes 14
// and 15), as type and payload; type 0 when the request is none of them or
// does not fit its layout (error then says why).
struct DemoItemAnswer {
  int type = 0;
  std::string payload;
  std::string error;
};
DemoItemAnswer DemoItemRequestAnswer(const std::string& request);
// Sends the answer; false when the request is not an item request.
bool DemoAnswerItemRequest(TestServer& server, const Request& request);

}  // namespace testserver
