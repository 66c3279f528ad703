// The demo server's study answers: a study request (96) for the demo book
// is answered with the study result (104) that raises the demo art one
// level, so a person sees the studied art grow.
#pragma once

#include <string>

namespace testserver {

class TestServer;

// The result payload for the request and the art's level before it; empty
// (error says why) for a request that does not fit its layout or studies
// another book.
struct DemoStudyAnswer {
  std::string payload;
  std::string error;
};
DemoStudyAnswer DemoStudyRequestAnswer(const std::string& request, int levelBefore);
// Prints the request and sends the answer; the level grows with each study.
void DemoAnswerStudy(TestServer& server, const std::string& request, int& level);

}  // namespace testserver
