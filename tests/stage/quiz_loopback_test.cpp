// The quiz master's ten questions and the riddle lanterns end to end over
// loopback. The ten questions: each answered in the row the server works
// out, the ten positions go back and the server counts them right. The
// riddle lanterns: they light, a click asks for a riddle, the quiz window
// asks it from the data builder's riddle file, the right position goes back
// and the server's verdict fills the lantern's label.
#include <gtest/gtest.h>

#include <algorithm>

#include "demo_quiz_answers.h"
#include "features/events/mir_guesslighthandler.h"
#include "features/events/mir_stitchqa.h"
#include "quiz_files.h"
#include "stage/scene_loopback_fixture.h"
#include "windows/gk_noteform.h"

namespace {

class QuizLoopbackTest : public SceneLoopbackTest {
 protected:
  QuizLoopbackTest() { databuilder::WriteQuizFiles(data.path()); }
  // Hands the next request of the type to the demo's quiz answers.
  void AnswerNext(int type) {
    std::string request;
    ASSERT_TRUE(RunUntil([&] {
      while (auto r = server.TakeRequest())
        if (r->type == type) request = r->message;
      return !request.empty();
    }));
    ASSERT_TRUE(testserver::DemoAnswerQuizzes(server, request, 5000, kOwnId, studyPoints));
  }
  int studyPoints = 0;
};

TEST_F(QuizLoopbackTest, ALanternRiddleIsAskedAnsweredAndLabelled) {
  Enter();
  // The demo role's maxima, from which both sides work out the positions.
  OwnRole->EssenceMax = 600;
  OwnRole->QiMax = 1200;
  OwnRole->SpiritMax = 300;
  testserver::SendDemoLanternRiddles(server);
  ASSERT_TRUE(RunUntil([&] { return LanternRiddles != nullptr && LanternRiddles->Lantern(3).QuestionNumber == 3; }));
  EXPECT_EQ(LanternRiddles->Lantern(20).RiddleText, "已被答过！");
  LanternRiddles->Lantern(3).Click();
  AnswerNext(148);
  ASSERT_TRUE(RunUntil([&] { return StitchQuizWindow != nullptr; }));
  TMir_StitchQA& w = *StitchQuizWindow;
  EXPECT_EQ(w.Kind, 2);
  const std::vector<QuizRecord> riddles = databuilder::DemoQuizRecords(2);
  EXPECT_EQ(QuizText(w.Questions[0], 0), QuizText(riddles[2], 0));
  const uint8_t p = QuizRightPosition(3 % 10 + 1, testserver::DemoRiddleAttributeSum());
  EXPECT_EQ(QuizText(w.Questions[0], p), QuizText(riddles[2], 1));
  w.MouseDown(0, w.Left + 40, w.Top + 150 + 35 * (p - 1) + 10);
  w.Confirm();
  AnswerNext(148);
  const TMir_GuessLight& lantern = LanternRiddles->Lantern(3);
  ASSERT_TRUE(RunUntil([&] { return !lantern.AnswerText.empty(); }));
  EXPECT_EQ(lantern.AnswerText, QuizText(riddles[2], 1));
  EXPECT_EQ(lantern.RiddleText, QuizText(riddles[2], 0));
  EXPECT_EQ(lantern.Available, 0);
  EXPECT_EQ(LanternRiddles->RiddleOpen, 0);
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(QuizLoopbackTest, TenQuestionsAreAnsweredAndTheServerCountsTenRight) {
  Enter();
  OwnRole->EssenceMax = 600;
  OwnRole->QiMax = 1200;
  OwnRole->SpiritMax = 300;
  const uint32_t money = OwnRole->Money;
  testserver::SendDemoTenQuestions(server);
  ASSERT_TRUE(RunUntil([&] { return StitchQuizWindow != nullptr; }));
  TMir_StitchQA& w = *StitchQuizWindow;
  ASSERT_EQ(w.Kind, 1);
  ASSERT_EQ(w.Questions.size(), 10u);
  const std::vector<QuizRecord> questions = databuilder::DemoQuizRecords(1);
  std::string expected;
  for (int32_t n = 1; n <= 10; ++n) {
    // The server's own working of the right position; the answer text in
    // that row must be the record's right answer (the file's first).
    const uint8_t p = QuizRightPosition(n, testserver::DemoQuizAttributeSum(money));
    expected.push_back(static_cast<char>(p));
    ASSERT_EQ(w.QuestionIndex, n - 1);
    const QuizRecord& shown = w.Questions[static_cast<size_t>(n - 1)];
    const auto source = std::find_if(questions.begin(), questions.end(),
                                     [&](const QuizRecord& r) { return QuizText(r, 0) == QuizText(shown, 0); });
    ASSERT_NE(source, questions.end());
    EXPECT_EQ(QuizText(shown, p), QuizText(*source, 1)) << "question " << n;
    w.MouseDown(0, w.Left + 40, w.Top + 150 + 35 * (p - 1) + 10);
    w.Confirm();
  }
  std::string request;
  ASSERT_TRUE(RunUntil([&] {
    while (auto r = server.TakeRequest())
      if (r->type == 148) request = r->message;
    return !request.empty();
  }));
  ASSERT_EQ(request.size(), 12u);
  EXPECT_EQ(static_cast<uint8_t>(request[1]), 14);
  EXPECT_EQ(request.substr(2), expected);
  std::string verdict;
  server.OnLine = [&](const std::string& line) { verdict = line; };
  ASSERT_TRUE(testserver::DemoAnswerQuizzes(server, request, money, kOwnId, studyPoints));
  server.OnLine = nullptr;
  EXPECT_NE(verdict.find("-> 10 right"), std::string::npos) << verdict;
  EXPECT_TRUE(server.FrameErrors().empty());
}

// A wrong answer ends the quiz: the window closes with the answers so far,
// and the server's count of them comes back in the message log.
TEST_F(QuizLoopbackTest, AWrongAnswerEndsTheQuizAndTheCountComesBack) {
  Enter();
  const uint32_t money = OwnRole->Money;
  testserver::SendDemoTenQuestions(server);
  ASSERT_TRUE(RunUntil([&] { return StitchQuizWindow != nullptr; }));
  TMir_StitchQA& w = *StitchQuizWindow;
  for (int32_t n = 1; n <= 3; ++n) {
    const uint8_t right = QuizRightPosition(n, testserver::DemoQuizAttributeSum(money));
    // The third answer is a row beside the right one.
    const int32_t row = n < 3 ? right : right % 4 + 1;
    w.MouseDown(0, w.Left + 40, w.Top + 150 + 35 * (row - 1) + 10);
    w.Confirm();
  }
  std::string request;
  ASSERT_TRUE(RunUntil([&] {
    while (auto r = server.TakeRequest())
      if (r->type == 148) request = r->message;
    return !request.empty();
  }));
  EXPECT_TRUE(RunUntil([] { return StitchQuizWindow == nullptr; }));
  ASSERT_TRUE(testserver::DemoAnswerQuizzes(server, request, money, kOwnId, studyPoints));
  const std::string line = "系统讯息: " + testserver::DemoQuizVerdict(2);
  EXPECT_TRUE(RunUntil([&] {
    return std::find(MessageLog->RawLines.begin(), MessageLog->RawLines.end(), line) != MessageLog->RawLines.end();
  })) << line;
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
