// The quiz window over question files made by the data builder: the six
// kinds' answers and give-ups as the exact requests, the answer rows, the
// countdown, the refusals of files and payloads that cannot give a
// question; and the lantern-riddle event driven by message 181.
#include <gtest/gtest.h>

#include "features/events/mir_guesslighthandler.h"
#include "features/events/mir_stitchqa.h"
#include "platform/errors.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "quiz_files.h"
#include "windows/chat_fixture.h"
#include "world/map/gk_mapctrl.h"

namespace {

std::string QBytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}
std::string QLe16(uint16_t v) { return QBytes({v & 0xFF, v >> 8}); }
std::string QLe32(uint32_t v) { return QLe16(static_cast<uint16_t>(v & 0xFFFF)) + QLe16(static_cast<uint16_t>(v >> 16)); }

class QuizTest : public ChatWorld {
 protected:
  QuizTest() {
    role.EssenceMax = 120;
    role.QiMax = 340;
    role.SpiritMax = 56;
    role.Money = 7777;
    databuilder::WriteQuizFiles(dir.path());
  }
  ~QuizTest() override {
    if (StitchQuizWindow != nullptr) StitchQuizWindow->CloseQuiz();
    handler.ApplyDeferred();
    if (LanternRiddles != nullptr) LanternRiddles->ClearLights();
  }
  int64_t QuizSum() const { return role.EssenceMax + role.QiMax + role.SpiritMax + int64_t{role.Money}; }
  int64_t RiddleSum() const { return role.EssenceMax + role.QiMax + role.SpiritMax; }
  // Presses answer row p (1..4) and confirms.
  static void Answer(TMir_StitchQA& w, int p) {
    w.MouseDown(0, w.Left + 40, w.Top + 150 + 35 * (p - 1) + 10);
    w.Confirm();
  }
  static std::string Ten(std::initializer_list<int> v) { return QBytes(v); }
  void Msg181(const std::string& p) { stage->DispatchMessage(181, p); }
  void Msg184(const std::string& p) { stage->DispatchMessage(184, p); }
};

TEST_F(QuizTest, QuestionFilesRoundTripAndRefuseBadCounts) {
  const std::vector<QuizRecord> plain = databuilder::DemoQuizRecords(1);
  ASSERT_GE(plain.size(), 60u);
  const std::vector<uint8_t> bytes = WriteQuizRecords(plain, QuizKeyOf(1));
  // Text bytes are scrambled, length bytes plain.
  EXPECT_EQ(bytes[4], plain[0][0]);
  EXPECT_NE(bytes[5], plain[0][1]);
  std::vector<QuizRecord> back;
  std::string error;
  ASSERT_TRUE(ReadQuizRecords(bytes.data(), bytes.size(), QuizKeyOf(1), back, error));
  EXPECT_EQ(back, plain);
  EXPECT_EQ(QuizText(back[0], 4), "以上皆非");
  const struct {
    const char* name;
    std::vector<uint8_t> data;
  } bad[] = {
      {"no count", {1, 0}},
      {"negative count", {0xFF, 0xFF, 0xFF, 0xFF}},
      {"count above the limit", {0xA1, 0x0F, 0, 0}},
      {"one record short", {2, 0, 0, 0}},
  };
  for (const auto& c : bad) {
    std::vector<uint8_t> data = c.data;
    if (std::string(c.name) == "one record short") data.resize(4 + kQuizRecordSize);
    std::vector<QuizRecord> out = back;
    EXPECT_FALSE(ReadQuizRecords(data.data(), data.size(), 1, out, error)) << c.name;
    EXPECT_EQ(out.size(), back.size()) << c.name << ": left alone";
  }
  // A length byte above the field's room reads the room only.
  QuizRecord r{};
  r[101] = 200;
  EXPECT_EQ(QuizText(r, 1).size(), 30u);
}

TEST_F(QuizTest, TenQuestionQuizSendsThePositionsOfTheRightAnswers) {
  std::string expected;
  for (int n = 1; n <= 10; ++n) expected.push_back(static_cast<char>(QuizRightPosition(n, QuizSum())));
  const std::string numbers = Ten({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  // All right.
  Msg181(QBytes({15}) + numbers);
  ASSERT_NE(StitchQuizWindow, nullptr);
  TMir_StitchQA* w = StitchQuizWindow;
  EXPECT_EQ(handler.ModalForm, w);
  EXPECT_EQ(w->SecondsLeft, 15);
  ASSERT_EQ(w->Questions.size(), 10u);
  for (int i = 0; i < 10; ++i) Answer(*w, expected[static_cast<size_t>(i)]);
  EXPECT_EQ(Sent(), std::vector<std::string>{QBytes({148, 14}) + expected});
  EXPECT_EQ(StitchQuizWindow, nullptr);
  handler.ApplyDeferred();
  // A wrong third answer: the first two positions and eight zeros.
  Msg181(QBytes({15}) + numbers);
  w = StitchQuizWindow;
  Answer(*w, expected[0]);
  Answer(*w, expected[1]);
  Answer(*w, expected[2] % 4 + 1);
  EXPECT_EQ(Sent(), std::vector<std::string>{QBytes({148, 14}) + expected.substr(0, 2) + std::string(8, '\0')});
  handler.ApplyDeferred();
  // A confirm without a chosen answer is a wrong one.
  Msg181(QBytes({15}) + numbers);
  w = StitchQuizWindow;
  Answer(*w, expected[0]);
  w->Confirm();
  EXPECT_EQ(Sent(), std::vector<std::string>{QBytes({148, 14}) + expected.substr(0, 1) + std::string(9, '\0')});
  EXPECT_EQ(StitchQuizWindow, nullptr);
  handler.ApplyDeferred();
  // Given up.
  Msg181(QBytes({15}) + numbers);
  Msg181(QBytes({15}) + numbers);  // one open already: no second
  StitchQuizWindow->GiveUp();
  EXPECT_EQ(Sent(), std::vector<std::string>{QBytes({148, 14}) + std::string(10, '\0')});
  EXPECT_EQ(handler.ModalForm, nullptr);
}

TEST_F(QuizTest, KindOneDrawsEachQuestionWithItsSpecialAnswerInTheLastRow) {
  // Only special rows in the pool of the first five records and plain sums
  // after: whatever is drawn, a special text never stands before row 4.
  for (int round = 0; round < 5; ++round) {
    Msg181(QBytes({15}) + Ten({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    TMir_StitchQA* w = StitchQuizWindow;
    ASSERT_NE(w, nullptr);
    for (size_t s = 0; s < w->Questions.size(); ++s) {
      for (size_t row = 1; row <= 3; ++row) {
        const std::string t = QuizText(w->Questions[s], row);
        EXPECT_TRUE(t != "以上皆是" && t != "以上皆非") << "question " << s << " row " << row;
      }
    }
    w->GiveUp();
    handler.ApplyDeferred();
  }
  Sent();
}

TEST_F(QuizTest, AnswerRowsOfTheSpecialFourthAnswerAndOfTheLoversQuiz) {
  // Kind 3, question 1 of a file whose fourth answer is "以上皆是": the right
  // answer at its position, answers 3 and 2 in the other free rows, the
  // fourth last.
  databuilder::WriteQuizFile(dir.path(), 3,
                             {databuilder::QuizQuestion("问", "对", "二", "三", "以上皆是")});
  int n = 1;
  while (QuizRightPosition(n, QuizSum()) == 4) ++n;
  const uint8_t p = QuizRightPosition(n, QuizSum());
  Msg184(QBytes({96}) + QLe16(1) + QBytes({n}));
  ASSERT_NE(StitchQuizWindow, nullptr);
  std::vector<std::string> rows;
  for (size_t i = 1; i <= 4; ++i) rows.push_back(QuizText(StitchQuizWindow->Questions[0], i));
  std::vector<std::string> expected{"三", "二", "以上皆是"};
  expected.insert(expected.begin() + (p - 1), "对");
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(StitchQuizWindow->SecondsLeft, 20);
  StitchQuizWindow->GiveUp();
  EXPECT_EQ(Sent(), std::vector<std::string>{QBytes({152, 93, 5})});
  handler.ApplyDeferred();
  // Kind 5 with right position 2: answer 4, the right answer, 2, 3.
  databuilder::WriteQuizFile(dir.path(), 5, {databuilder::QuizQuestion("问", "对", "二", "三", "四")});
  Msg184(QBytes({174}) + QLe16(1) + QBytes({2}));
  rows.clear();
  for (size_t i = 1; i <= 4; ++i) rows.push_back(QuizText(StitchQuizWindow->Questions[0], i));
  EXPECT_EQ(rows, (std::vector<std::string>{"四", "对", "二", "三"}));
  Answer(*StitchQuizWindow, 3);
  EXPECT_EQ(Sent(), std::vector<std::string>{QBytes({152, 172, 3})});
  handler.ApplyDeferred();
  // A confirm without a chosen answer sends position 11.
  Msg184(QBytes({174}) + QLe16(1) + QBytes({2}));
  ASSERT_NE(StitchQuizWindow, nullptr);
  StitchQuizWindow->Confirm();
  EXPECT_EQ(Sent(), std::vector<std::string>{QBytes({152, 172, 11})});
  EXPECT_EQ(StitchQuizWindow, nullptr);
}

TEST_F(QuizTest, TheCountdownGivesUpOnceAtZero) {
  const struct {
    int sub;
    std::string payload;
    int seconds;
    std::string giveUp;
  } cases[] = {
      {15, Ten({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 15, QBytes({148, 14}) + std::string(10, '\0')},
      {96, QLe16(2) + QBytes({3}), 20, QBytes({152, 93, 5})},
      {182, QLe16(2) + QBytes({3}), 20, QBytes({152, 178, 5})},
      {184, QLe16(2) + QBytes({3}), 20, QBytes({152, 180, 5})},
  };
  for (const auto& c : cases) {
    if (c.sub == 15)
      Msg181(QBytes({15}) + c.payload);
    else
      Msg184(QBytes({c.sub}) + c.payload);
    TMir_StitchQA* w = StitchQuizWindow;
    ASSERT_NE(w, nullptr) << c.sub;
    EXPECT_EQ(w->SecondsLeft, c.seconds) << c.sub;
    Notices();
    for (int s = 0; s <= c.seconds + 2; ++s) {
      FrameNow += 1001;
      w->Render(handler);
    }
    EXPECT_EQ(Sent(), std::vector<std::string>{c.giveUp}) << c.sub;
    EXPECT_EQ(Notices(), std::vector<std::string>{"时间到！请多加练习..."}) << c.sub;
    EXPECT_EQ(StitchQuizWindow, nullptr);
    handler.ApplyDeferred();
  }
}

TEST_F(QuizTest, QuestionsThatCannotBeAskedAreGivenUpAtOnce) {
  const struct {
    const char* name;
    int sub;
    std::string payload;
    std::string giveUp;
  } cases[] = {
      {"nine numbers", 15, Ten({1, 2, 3, 4, 5, 6, 7, 8, 9}), QBytes({148, 14}) + std::string(10, '\0')},
      {"question 0", 96, QLe16(0) + QBytes({1}), QBytes({152, 93, 5})},
      {"question past the file", 96, QLe16(11) + QBytes({1}), QBytes({152, 93, 5})},
      {"short payload", 182, QLe16(1), QBytes({152, 178, 5})},
      {"lovers' position 5", 174, QLe16(1) + QBytes({5}), QBytes({152, 172, 5})},
  };
  for (const auto& c : cases) {
    if (c.sub == 15)
      Msg181(QBytes({15}) + c.payload);
    else
      Msg184(QBytes({c.sub}) + c.payload);
    EXPECT_EQ(StitchQuizWindow, nullptr) << c.name;
    EXPECT_EQ(Sent(), std::vector<std::string>{c.giveUp}) << c.name;
    EXPECT_EQ(handler.ModalForm, nullptr) << c.name;
    handler.ApplyDeferred();
  }
  // A file with fewer records than ten questions need.
  databuilder::WriteQuizFile(dir.path(), 1, {databuilder::QuizQuestion("问", "对", "二", "三", "四")});
  Msg181(QBytes({15}) + Ten({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(StitchQuizWindow, nullptr);
  EXPECT_EQ(Sent(), std::vector<std::string>{QBytes({148, 14}) + std::string(10, '\0')});
  // A missing file.
  std::filesystem::remove(dir.path() / "dat" / "stitch.dat");
  Msg181(QBytes({15}) + Ten({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(StitchQuizWindow, nullptr);
  EXPECT_EQ(Sent().size(), 1u);
}

class LanternTest : public QuizTest {
 protected:
  LanternTest() {
    prize = ItemTable[29990];
    ItemTable[29990].SetName("元宵");
    ItemIdIndex[37000] = 29990;
    AddPlayer(6001, "柳青");
    MapView = &view;
  }
  ~LanternTest() override {
    MapView = nullptr;
    ItemTable[29990] = prize;
    ItemIdIndex[37000] = 0;
  }
  ItemRecord prize;
  Tgk_MapCtrl view;
};

TEST_F(LanternTest, TheEventFillsTheLanternsAndAsksTheClickedRiddle) {
  Msg181(QBytes({19}) + QLe16(1));  // no event yet: nothing
  Msg181(QBytes({17}));
  ASSERT_NE(LanternRiddles, nullptr);
  TMir_GuessLightHandler& h = *LanternRiddles;
  EXPECT_EQ(h.Riddles.size(), 20u);
  EXPECT_EQ(h.Lantern(1).X, 103);
  EXPECT_EQ(h.Lantern(20).Y, 945);
  std::string numbers;
  for (int i = 1; i <= 20; ++i) numbers += QLe16(static_cast<uint16_t>(i == 2 ? 0 : i));
  Msg181(QBytes({19}) + numbers);
  EXPECT_EQ(h.Lantern(2).Available, 0);
  EXPECT_EQ(h.Lantern(2).RiddleText, "已被答过！");
  EXPECT_EQ(h.Lantern(3).RiddleText, QuizText(databuilder::DemoQuizRecords(2)[2], 0));
  // An answered lantern sends nothing; a glowing one asks for its riddle.
  h.Lantern(2).Click();
  EXPECT_TRUE(Sent().empty());
  h.Lantern(3).Click();
  EXPECT_EQ(Sent(), std::vector<std::string>{QBytes({148, 15, 3})});
  EXPECT_EQ(h.CurrentLantern, 3);
  // The riddle of another lantern is not opened; the clicked one's is.
  Msg181(QBytes({22, 4, 1}));
  EXPECT_EQ(StitchQuizWindow, nullptr);
  Msg181(QBytes({22, 3, 1}));
  ASSERT_NE(StitchQuizWindow, nullptr);
  EXPECT_EQ(StitchQuizWindow->Kind, 2);
  EXPECT_EQ(StitchQuizWindow->SecondsLeft, 10);
  EXPECT_EQ(h.RiddleOpen, 1);
  EXPECT_EQ(QuizText(StitchQuizWindow->Questions[0], 0), h.Lantern(3).RiddleText);
  // While it is open other lanterns send nothing.
  h.Lantern(5).Click();
  EXPECT_TRUE(Sent().empty());
  const uint8_t p = QuizRightPosition(1, RiddleSum());
  EXPECT_EQ(QuizText(StitchQuizWindow->Questions[0], p), QuizText(databuilder::DemoQuizRecords(2)[2], 1));
  Answer(*StitchQuizWindow, p);
  EXPECT_EQ(Sent(), std::vector<std::string>{QBytes({148, 16, 3, p})});
  EXPECT_EQ(h.RiddleOpen, 0);
  handler.ApplyDeferred();
  // Taken, rearmed, solved by another and by the own character.
  Msg181(QBytes({20, 4, 5}));
  EXPECT_EQ(h.Lantern(4).Available, 0);
  EXPECT_EQ(h.Lantern(5).Available, 0);
  Msg181(QBytes({21, 4}) + QLe16(7));
  EXPECT_EQ(h.Lantern(4).Available, 1);
  EXPECT_EQ(h.Lantern(4).QuestionNumber, 7);
  Msg181(QBytes({23, 3}) + QLe32(6001) + QLe16(37000));
  const TMir_GuessLight& solved = h.Lantern(3);
  EXPECT_EQ(solved.Available, 0);
  EXPECT_EQ(solved.AnswerText, QuizText(databuilder::DemoQuizRecords(2)[2], 1));
  EXPECT_EQ(solved.WinnerName, "柳青");
  EXPECT_EQ(solved.PrizeName, "元宵");
  EXPECT_TRUE(Notices().empty());
  Msg181(QBytes({23, 4}) + QLe32(kOwnId) + QLe16(37000));
  EXPECT_EQ(Notices(), std::vector<std::string>{"获得奖品：元宵"});
  // A lantern index outside 1..20 ends the message and changes nothing.
  EXPECT_THROW(Msg181(QBytes({23, 21}) + QLe32(6001) + QLe16(37000)), RangeError);
  EXPECT_THROW(Msg181(QBytes({21, 0}) + QLe16(7)), RangeError);
  EXPECT_EQ(LanternRiddles, &h);
  // The event ends: the handler goes.
  Msg181(QBytes({18}));
  EXPECT_EQ(LanternRiddles, nullptr);
}

TEST_F(LanternTest, LanternsJoinTheDrawListOnlyOnTheLanternSquare) {
  Msg181(QBytes({17}));
  const struct {
    uint16_t map;
    int32_t ox, oy;
    int expected;
  } cases[] = {
      {1000, 0, 300, 0},
      {2808, 0, 300, 8},      // lanterns 1..8 (x up to 895) at view x 0
      {2808, 2000, 400, 3},   // 18..20
      {2808, 0, 1200, 0},     // below every lantern
  };
  for (const auto& c : cases) {
    scene.MapNumber = c.map;
    view.ClearDrawList();
    LanternRiddles->AddLanternsToDrawList(c.ox, c.oy);
    int listed = 0;
    for (int32_t i = 0; i < view.DrawCount; ++i)
      listed += view.DrawList[static_cast<size_t>(i)].Kind == Tgk_MapCtrl::DrawGuessLight ? 1 : 0;
    EXPECT_EQ(listed, c.expected) << c.map << " " << c.ox << "," << c.oy;
  }
}

}  // namespace
