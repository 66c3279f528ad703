// The demo's event clerk over loopback: the quiz's first question answered
// right (31 09 sent, "答对了" shown, the next question arrives); the hero
// board query answered with the tournament history in the event list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo_event_clerk.h"
#include "demo_event_lists.h"
#include "features/events/dov_pop5.h"
#include "features/events/event_windows.h"
#include "stage/scene_loopback_fixture.h"
#include "windows/gk_noteform.h"

namespace {

// Plays the demo server's part in the test's own frame loop: Serve takes the waiting requests on
// each pass, lets the demo answer them and keeps the ones it accepted. The tests open a window,
// drive it with clicks placed relative to its corner, then wait in Serve until the answer shows.
// Serve has to come after the click, because it is what takes and answers the requests here.
class EventClerkLoopbackTest : public SceneLoopbackTest {
 protected:
  template <class Pred>
  bool Serve(Pred pred, int frames = 600) {
    return RunUntil(
        [&] {
          // The queue is emptied before pred is tested; a request the demo does not answer is
          // dropped and leaves no trace in requests.
          while (auto r = server.TakeRequest()) {
            if (testserver::DemoAnswerEventLists(server, r->message)) requests.push_back(r->message);
          }
          return pred();
        },
        frames);
  }
  bool Noticed(const std::string& text) const {
    if (MessageLog == nullptr) return false;
    for (const auto& n : MessageLog->Notices)
      if (n.Text == text) return true;
    return false;
  }
  std::vector<std::string> requests;
};

TEST_F(EventClerkLoopbackTest, AQuizQuestionIsAnsweredRight) {
  Enter();
  for (const auto& [type, payload] : testserver::DemoEventClerkMessages(databuilder::kDemoQuizEvent))
    server.Send(type, payload);
  ASSERT_TRUE(RunUntil([] { return QuizWindow != nullptr && QuizWindow->Visible; }));
  // Copied, because the wait below knows the next question only by its text differing from this
  // one.
  const std::string first = QuizWindow->Question;
  // The first question's right answer is the third row.
  QuizWindow->MouseDown(0, QuizWindow->Left + 40, QuizWindow->Top + 150 + 35 * 2);
  QuizWindow->SubmitAnswer();
  ASSERT_TRUE(Serve([&] { return Noticed("答对了") && QuizWindow && QuizWindow->Question != first; }));
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.front(), std::string("\x31\x09\x03", 3));
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(EventClerkLoopbackTest, TheHeroBoardQueryBringsTheHistory) {
  Enter();
  OpenEventListPopup(3, 0);
  ASSERT_NE(EventListPopup, nullptr);
  EventListPopup->MouseDown(0, EventListPopup->Left + 20, EventListPopup->Top + 45);
  ASSERT_TRUE(Serve([] { return EventListPopup != nullptr && EventListPopup->Mode == 254; }));
  ASSERT_GE(EventListPopup->Lines.size(), 3u);
  EXPECT_EQ(EventListPopup->Lines[0], "比赛已举办 3 届");
  // The length is given because a plain C string would end at the first zero, after two bytes.
  EXPECT_EQ(requests.front(), std::string("\x9B\x04\x00\x00\x01", 5));
}

}  // namespace
