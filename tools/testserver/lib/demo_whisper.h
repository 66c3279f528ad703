// The demo server's chat: a whisper (type 3) to a character other than the
// player's own is answered by that character with a whisper back (type 4,
// channel 3), so a person sees the chat path work end to end.
#pragma once

#include <string>

#include "request_layouts.h"

namespace testserver {

class TestServer;

// The answer's payload for a whisper request, or "" when the request is
// not a whisper to another character (or its link block is damaged).
std::string DemoWhisperAnswer(const std::string& request);
std::string DemoWhisperAnswer(const std::string& request, const DecodedRequest& decoded);
void DemoAnswerWhisper(TestServer& server, const std::string& request, const DecodedRequest& decoded);

}  // namespace testserver
