// Scripts for the test server, one step per line ('#' starts a comment):
//   expect <type> [sub]                  wait for the next client message and check it
//   send short|long|seeded <type> [hex bytes] [split=N,M,...] [separate]
//                                        send a message (split over frames;
//                                        'separate' writes each frame on its own)
//   login <s0> <s1> <s2> <s3> [marker]   a successful plain login answer with this seed
//   refuse <code>                        a refused login
//   rekey <s0> <s1> <s2> <s3>            the re-key message
//   switch <value> <address>             move the client to another server
//   close                                close the client's connection
// Numbers are decimal; hex bytes are two digits each, optionally spaced.
#pragma once

#include <string>
#include <vector>

#include "test_server.h"

namespace testserver {

struct ScriptStep {
  int line = 0;
  std::vector<std::string> words;
};

class Script {
 public:
  // Parses a whole script; throws std::runtime_error naming the line of the
  // first step it does not understand.
  static Script Parse(const std::string& text);

  // Runs steps until one must wait for the client; true when all have run.
  // Throws std::runtime_error when an expectation fails.
  bool Run(TestServer& server);
  bool Done() const { return next_ >= steps_.size(); }

 private:
  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
};

// The demo responder: answers any login with a plain success so that a
// client reaches the point where it asks for its role.
void DemoRespond(TestServer& server, const Request& request);

}  // namespace testserver
