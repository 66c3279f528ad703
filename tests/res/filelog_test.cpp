#include "res/filelog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/clock.h"
#include "support/temp_dir.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FileLogTest : public ::testing::Test {
 protected:
  ~FileLogTest() override { FreeGameLogs(); }
  TempDir dir;
  FakeClock clock{0, {2024, 5, 6, 13, 5, 9, 42}};
  ScopedClock use{clock};
};

// A log named just before midnight.
class LogCases : public ::testing::Test {
 protected:
  TempDir dir_;
  FakeClock clock_{0, {2024, 5, 6, 23, 59, 59, 0}};
  ScopedClock use_{clock_};
};

}  // namespace

TEST_F(FileLogTest, NamesAndPrefixes) {
  TFileLog log;
  log.SetFileName((dir.path() / "Log").string(), "log");
  EXPECT_EQ(log.FileName(), (dir.path() / "Log_2024_5_6_13_5_9_42.log").string());
  EXPECT_EQ(TFileLog::TimePrefix(), "[2024/5/6 13:5:9.42] ");
  clock.SetLocal({2025, 12, 31, 23, 59, 59, 999});
  EXPECT_EQ(TFileLog::TimePrefix(), "[2025/12/31 23:59:59.999] ");
}

TEST_F(FileLogTest, LinesAreWrittenUnchangedWithCrLf) {
  TFileLog log;
  log.SetFileName((dir.path() / "Log").string(), "log");
  log.Open();
  log.WriteLog("plain", false);
  log.WriteLog("timed", true);
  log.WriteLog("two\nlines", false);
  log.WriteError("bad");
  // Flushed at once: readable while the log is open.
  EXPECT_EQ(ReadAll(log.FileName()),
            "plain\r\n"
            "[2024/5/6 13:5:9.42] timed\r\n"
            "two\nlines\r\n"
            "[2024/5/6 13:5:9.42] \xA1\xBE" "Error\xA1\xBF" "bad\r\n");
}

// The game hands its texts over as GBK and they are written as they come,
// byte for byte, a lead byte cut off at the end included.
TEST_F(FileLogTest, GameTextBytesAreWrittenUnchanged) {
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"ascii", "map events: 12"},
      {"game text", "\xBB\xB3\xD4\xD0 ok"},  // 怀孕
      {"a lead byte cut off at the end", "a\xBB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    TFileLog log;
    log.SetFileName((folder.path() / "Log").string(), "log");
    log.Open();
    log.WriteLog(c.text, false);
    EXPECT_EQ(ReadAll(log.FileName()), c.text + "\r\n");
  }
}

TEST_F(FileLogTest, OpenAppendsToAnExistingFile) {
  TFileLog log;
  log.SetFileName((dir.path() / "Log").string(), "log");
  { std::ofstream(log.FileName(), std::ios::binary) << "old\r\n"; }
  log.Open();
  log.WriteLog("new", false);
  EXPECT_EQ(ReadAll(log.FileName()), "old\r\nnew\r\n");
}

TEST_F(FileLogTest, AnotherDayOfTheMonthStartsANewFile) {
  struct Case {
    LocalDateTime before, after;
    bool newFile;
  } cases[] = {
      {{2024, 5, 6, 23, 59, 59, 0}, {2024, 5, 7, 0, 0, 1, 0}, true},
      // Only the day of the month is compared: the same day number a month
      // or a year later stays in the file.
      {{2024, 5, 6, 10, 0, 0, 0}, {2024, 6, 6, 10, 0, 0, 0}, false},
      {{2024, 5, 6, 10, 0, 0, 0}, {2025, 5, 6, 10, 0, 0, 0}, false},
      {{2024, 5, 6, 0, 0, 0, 0}, {2024, 5, 6, 23, 59, 59, 999}, false},
  };
  for (const auto& c : cases) {
    TempDir folder;
    clock.SetLocal(c.before);
    TFileLog log;
    log.SetFileName((folder.path() / "Log").string(), "log");
    log.Open();
    log.WriteLog("first", false);
    const std::string firstName = log.FileName();
    clock.SetLocal(c.after);
    log.WriteLog("second", false);
    if (c.newFile) {
      char expected[64];
      std::snprintf(expected, sizeof expected, "Log_%d_%d_%d_%d_%d_%d_%d.log", c.after.year, c.after.month,
                    c.after.day, c.after.hour, c.after.minute, c.after.second, c.after.millisecond);
      EXPECT_EQ(log.FileName(), (folder.path() / expected).string());
      EXPECT_EQ(ReadAll(firstName), "first\r\n");
      EXPECT_EQ(ReadAll(log.FileName()), "second\r\n");
    } else {
      EXPECT_EQ(log.FileName(), firstName);
      EXPECT_EQ(ReadAll(firstName), "first\r\nsecond\r\n");
    }
  }
}

TEST_F(FileLogTest, CreateGameLogsMakesFolderAndThreeFiles) {
  const auto folder = dir.path() / "log";
  CreateGameLogs(folder.string());
  ASSERT_NE(ErrorLog, nullptr);
  ASSERT_NE(WarningLog, nullptr);
  ASSERT_NE(RunLog, nullptr);
  EXPECT_EQ(ErrorLog->FileName(), (folder / "ErrorLog_2024_5_6_13_5_9_42.log").string());
  EXPECT_EQ(WarningLog->FileName(), (folder / "WarningLog_2024_5_6_13_5_9_42.log").string());
  EXPECT_EQ(RunLog->FileName(), (folder / "Log_2024_5_6_13_5_9_42.log").string());
  for (TFileLog* log : {ErrorLog, WarningLog, RunLog}) {
    EXPECT_TRUE(std::filesystem::exists(log->FileName()));
    EXPECT_EQ(ReadAll(log->FileName()), "");
  }
  FreeGameLogs();
  EXPECT_EQ(ErrorLog, nullptr);
  EXPECT_EQ(WarningLog, nullptr);
  EXPECT_EQ(RunLog, nullptr);
}

TEST_F(FileLogTest, AnUnwritableLogStopsQuietlyAndSaysSoOnce) {
  // A file where the folder should be: nothing can be created below it.
  const auto blocker = dir.path() / "blocker";
  { std::ofstream(blocker) << "x"; }
  testing::internal::CaptureStderr();
  CreateGameLogs((blocker / "log").string());
  ASSERT_NE(RunLog, nullptr);
  RunLog->WriteLog("lost", true);
  RunLog->WriteError("lost too");
  clock.SetLocal({2024, 5, 7, 0, 0, 0, 0});
  RunLog->WriteLog("still lost", false);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(RunLog->Failed());
  EXPECT_FALSE(RunLog->IsOpen());
  EXPECT_TRUE(ErrorLog->Failed());
  // One notice per log, not one per line.
  size_t notices = 0;
  for (size_t at = err.find("this log stops"); at != std::string::npos; at = err.find("this log stops", at + 1))
    ++notices;
  EXPECT_EQ(notices, 3u) << err;
}

namespace {

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

TEST_F(FileLogTest, ARepeatedLineIsWrittenAFewTimesThenSummarisedOnceAMinute) {
  TFileLog log;
  log.SetFileName((dir.path() / "Log").string(), "log");
  log.Open();
  for (int i = 0; i < 1000; ++i) {
    log.WriteError("bad scene change, length=3");
    log.WriteLog("bad scene change, length=3", false);  // another kind counts apart
  }
  log.WriteError("another text");
  std::string text = ReadAll(log.FileName());
  EXPECT_EQ(Count(text, "\xA1\xBE" "Error\xA1\xBF" "bad scene change, length=3\r\n"), 3u);
  EXPECT_EQ(Count(text, "\nbad scene change, length=3\r\n"), 3u);
  EXPECT_EQ(Count(text, "another text"), 1u);
  EXPECT_EQ(Count(text, "more times"), 0u);

  // A minute later the next line brings the counts, one line per text.
  clock.Advance(TFileLog::RepeatWindowMs);
  log.WriteError("bad scene change, length=3");
  text = ReadAll(log.FileName());
  EXPECT_EQ(Count(text, "(997 more times in the last minute) bad scene change, length=3"), 2u);
  EXPECT_EQ(Count(text, "more times"), 2u);
  // The new minute writes the line again.
  EXPECT_EQ(Count(text, "\xA1\xBE" "Error\xA1\xBF" "bad scene change, length=3\r\n"), 4u);

  // Closing the log writes what was counted since.
  for (int i = 0; i < 10; ++i) log.WriteError("bad scene change, length=3");
  log.Close();
  EXPECT_EQ(Count(ReadAll(log.FileName()), "(8 more times in the last minute)"), 1u);
}

TEST(FileLogPattern, NumbersAreTakenOutOfTheText) {
  const struct {
    const char* text;
    const char* pattern;
  } cases[] = {
      {"Tgk_StageCtrl.DispatchMessage(type=188, length=57): message ends inside a record",
       "Tgk_StageCtrl.DispatchMessage(type=#, length=#): message ends inside a record"},
      {"offset -12 of 0x1F40 at 3.25", "offset # of # at #"},
      {"dat\\Item3.dat record 17", "dat\\Item3.dat record #"},  // a digit inside a name stays
      {"the 2nd call-out of 12ab", "the 2nd call-out of #"},
      {"range 1..30", "range #..#"},
      {"a-5 b_7", "a-# b_7"},
      {"设定第3句对话", "设定第#句对话"},
      {"no numbers here", "no numbers here"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TFileLog::RepeatPattern(c.text), c.pattern) << c.text;
  // A second byte of a game character that reads as a letter does not join
  // the digit after it to a word.
  EXPECT_EQ(TFileLog::RepeatPattern("\xB0\x41" "5"), "\xB0\x41#");
}

TEST_F(FileLogTest, LinesDifferingOnlyInNumbersFoldUnderTheirPatternWithTheirCount) {
  TFileLog log;
  log.SetFileName((dir.path() / "Log").string(), "log");
  log.Open();
  for (int i = 0; i < 1000; ++i) {
    log.WriteError("DispatchMessage(type=188, length=" + std::to_string(i) + "): message ends inside a record");
    log.WriteError("DispatchMessage(type=188, length=" + std::to_string(i) + "): a negative id");
  }
  log.WriteError("plot 7 is not on map 9");  // another pattern, once: written, no summary
  std::string text = ReadAll(log.FileName());
  // The first lines of each pattern are written with their numbers.
  EXPECT_EQ(Count(text, "inside a record\r\n"), 3u);
  EXPECT_EQ(Count(text, "length=2): message ends inside a record\r\n"), 1u);
  EXPECT_EQ(Count(text, "a negative id\r\n"), 3u);
  EXPECT_EQ(Count(text, "plot 7 is not on map 9\r\n"), 1u);

  log.Close();
  text = ReadAll(log.FileName());
  // One summary per pattern, the numbers that varied shown as #.
  EXPECT_EQ(Count(text, "(997 more times in the last minute) DispatchMessage(type=#, length=#): message ends inside a record"), 1u);
  EXPECT_EQ(Count(text, "(997 more times in the last minute) DispatchMessage(type=#, length=#): a negative id"), 1u);
  EXPECT_EQ(Count(text, "more times"), 2u);
  EXPECT_EQ(Count(text, "\r\n"), 3u + 3u + 1u + 2u);
}

TEST_F(FileLogTest, PatternsBeyondTheTrackedOnesAreOnlyCountedInOneLine) {
  TFileLog log;
  log.SetFileName((dir.path() / "Log").string(), "log");
  log.Open();
  // Lines of 100 patterns (letters differ), each twice.
  const auto line = [](int i) { return std::string("fault ") + char('a' + i % 26) + char('a' + i / 26) + " at 5"; };
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 100; ++i) log.WriteError(line(i));
  const size_t tracked = TFileLog::RepeatTextsTracked;
  log.Close();
  const std::string text = ReadAll(log.FileName());
  EXPECT_EQ(Count(text, line(0) + "\r\n"), 2u);
  EXPECT_EQ(Count(text, line(static_cast<int>(tracked) - 1) + "\r\n"), 2u);
  EXPECT_EQ(Count(text, line(static_cast<int>(tracked))), 0u);
  EXPECT_EQ(Count(text, "(" + std::to_string(2 * (100 - tracked)) + " more lines in the last minute, of kinds beyond the first " +
                            std::to_string(tracked) + ", not written)"),
            1u);
  EXPECT_EQ(Count(text, "\r\n"), 2 * tracked + 1);
}

TEST_F(FileLogTest, ADaysFileStopsAtItsCapWithOneLineAndTheNextDayStartsAnew) {
  TFileLog log;
  log.MaxFileBytes = 1000;
  log.SetFileName((dir.path() / "Log").string(), "log");
  log.Open();
  // All different, in their letters too: lines differing only in numbers fold.
  for (int i = 0; i < 500; ++i)
    log.WriteLog("line " + std::string(1, char('a' + i % 26)) + char('a' + i / 26) + std::string(30, '.'), false);
  const std::string first = log.FileName();
  const std::string text = ReadAll(first);
  EXPECT_LE(text.size(), 1000u + 100u);
  EXPECT_EQ(Count(text, "log file reached 1000 bytes"), 1u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");

  clock.SetLocal({2024, 5, 7, 0, 0, 1, 0});
  log.WriteLog("next day", false);
  EXPECT_NE(log.FileName(), first);
  EXPECT_EQ(ReadAll(log.FileName()), "next day\r\n");
  EXPECT_EQ(ReadAll(first), text);
}

// Text bytes go into the file unchanged: the game's texts are GBK, and so is
// the error marker.
TEST_F(LogCases, TextBytesAreWrittenUnchanged) {
  TFileLog log;
  log.SetFileName((dir_.path() / "ErrorLog").string(), "log");
  log.Open();
  log.WriteError("缺字");
  log.WriteLog("\xC4\xE3", false);
  log.Close();
  EXPECT_EQ(ReadAll(log.FileName()), "[2024/5/6 23:59:59.0] " + std::string("【Error】") + "缺字\r\n\xC4\xE3\r\n");
}

// Only the day of the month is compared when a line is written: the next day
// starts a new file, the same day number a month later does not.
TEST_F(LogCases, OnlyTheDayOfTheMonthStartsANewFile) {
  TFileLog log;
  log.SetFileName((dir_.path() / "Log").string(), "log");
  log.Open();
  log.WriteLine("one");
  const std::string first = log.FileName();
  clock_.SetLocal({2024, 5, 7, 0, 0, 1, 0});
  log.WriteLine("two");
  const std::string second = log.FileName();
  EXPECT_NE(second, first);
  EXPECT_EQ(second, (dir_.path() / "Log_2024_5_7_0_0_1_0.log").string());
  EXPECT_EQ(ReadAll(second), "two\r\n");
  clock_.SetLocal({2024, 6, 7, 10, 0, 0, 0});
  log.WriteLine("three");
  EXPECT_EQ(log.FileName(), second) << "same day number a month later stays in the file";
  log.Close();
  EXPECT_EQ(ReadAll(second), "two\r\nthree\r\n");
}
