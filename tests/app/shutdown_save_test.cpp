// The save at shutdown against a failing disk: "Other.dat", the settings
// file of the character form and the character's own files, with each file
// call of the save failing in turn.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/gk_game.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/show_message.h"
#include "res/filelog.h"
#include "res/gk_file.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "support/failing_file_calls.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "text/character_form.h"
#include "text/glyph_files.h"

namespace fs = std::filesystem;

namespace {

class ShutdownSaveTest : public ::testing::Test {
 protected:
  ShutdownSaveTest() {
    savedProgramDir_ = ProgramDir;
    savedDataDir_ = DataDir;
    savedChineseType_ = ChineseTypeSetting;
    ProgramDir = dir_.path().string() + "/";
    DataDir = (dir_.path() / "data").string() + "/";
    CreateGameLogs((dir_.path() / "log").string());
  }
  ~ShutdownSaveTest() override {
    FreeGameLogs();
    ProgramDir = savedProgramDir_;
    DataDir = savedDataDir_;
    ChineseTypeSetting = savedChineseType_;
  }
  // The files of the save, by where they lie, with their old contents.
  void SetUpOldFiles() {
    fs::remove_all(dir_.path() / "data");
    fs::create_directories(dir_.path() / "data" / "prlfile");
    for (const auto& [path, old] : OldFiles()) WriteFileBytes(path, old);
  }
  std::map<fs::path, std::string> OldFiles() const {
    const fs::path prl = dir_.path() / "data" / "prlfile";
    return {{dir_.path() / "Other.dat", std::string("\x00\x07", 2)},
            {dir_.path() / "GameSetting.ini", "[ChineseTranslate]\r\nChineseType=0\r\n"},
            {prl / "zr30000000077.prl", "old settings"},
            {prl / "Menu77.set", "old menu"}};
  }
  // The save as the main window's destruction runs it; answers the
  // character files' failures.
  std::vector<std::string> Save() {
    form_.FullScreen = 1;
    form_.Auto16Bit = 7;
    form_.WriteOtherDat();
    ChineseTypeSetting = 1;
    WriteGameSettingIni();
    Tgk_GameSet set;
    set.SetDefaults();
    return set.Save(77);
  }
  std::string ErrorLogText() const { return ReadFileBytes(ErrorLog->FileName()); }

  TempDir dir_;
  FakeClock clock_{0};
  ScopedClock scoped_{clock_};
  TForm1 form_;
  std::string savedProgramDir_, savedDataDir_;
  int savedChineseType_ = 0;
};

TEST_F(ShutdownSaveTest, EachFailingFileCallLosesOnlyItsOwnFileLogsItsReasonAndLeavesNoTemporaryFile) {
  SetUpOldFiles();
  FailingCalls counting(-1);
  {
    ScopedFileCalls use(counting);
    EXPECT_TRUE(Save().empty());
  }
  std::map<fs::path, std::string> saved;
  for (const auto& [path, old] : OldFiles()) {
    saved[path] = ReadFileBytes(path);
    EXPECT_NE(saved[path], old) << path;
  }
  EXPECT_EQ(ErrorLogText(), "");

  for (int k = 0; k < counting.Calls(); ++k) {
    SCOPED_TRACE("failing call " + std::to_string(k));
    SetUpOldFiles();
    FailingCalls failing(k);
    std::vector<std::string> failures;
    {
      ScopedFileCalls use(failing);
      failures = Save();
    }
    const std::string failed = failing.FailedFile();
    ASSERT_FALSE(failed.empty());
    for (const auto& [path, old] : OldFiles()) {
      const std::string name = path.filename().string();
      // Whole and old where the call failed, whole and new everywhere else.
      if (name == failed) {
        EXPECT_EQ(ReadFileBytes(path), old) << name;
      } else {
        EXPECT_EQ(ReadFileBytes(path), saved[path]) << name;
      }
    }
    // The failure is reported with its file: in the log by the main
    // window's files, in the answer by the character's.
    const std::string reported = ErrorLogText() + (failures.empty() ? std::string() : failures[0]);
    EXPECT_NE(reported.find(failed), std::string::npos) << reported;
    for (const fs::path& folder : {dir_.path(), dir_.path() / "data" / "prlfile"})
      for (const auto& e : fs::directory_iterator(folder))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
    FreeGameLogs();
    CreateGameLogs((dir_.path() / "log" / std::to_string(k)).string());
  }
}

// A save at quit that fails (a full disk, a folder that cannot be written)
// is told to the player once, before the window goes; a save that works
// tells nothing.
TEST_F(ShutdownSaveTest, AFailedSaveAtQuitIsToldToThePlayerOnce) {
  const std::string told = CodePage::GbkToUtf8(Tgk_StageCtrl::kSaveFailedNotice);
  for (const bool failing : {false, true}) {
    SCOPED_TRACE(failing ? "the first file call fails" : "every call works");
    SetUpOldFiles();
    std::vector<std::string> messages;
    ScopedMessageSink sink([&messages](const std::string& t) { messages.push_back(t); });
    FailingCalls calls(failing ? 0 : -1);
    {
      ScopedFileCalls use(calls);
      TForm1 form;
      form.FormDestroy();
    }
    if (failing) {
      EXPECT_EQ(messages, std::vector<std::string>{told});
    } else {
      EXPECT_EQ(messages, std::vector<std::string>{});
    }
  }
}

TEST_F(ShutdownSaveTest, StaleTemporaryFilesOfAnEarlierSaveGoAtStart) {
  SetUpOldFiles();
  for (const char* name : {"Other.dat.tmp", "Other.dat.new", ".GameSetting.ini.Ab12Cd", "GameSetting.ini.tmp"})
    WriteFileBytes(dir_.path() / name, "stale");
  WriteFileBytes(dir_.path() / "data" / "prlfile" / "zr30000000077.prl.tmp", "stale");
  fs::create_directories(dir_.path() / "data" / "mainpic");
  WriteFileBytes(dir_.path() / "data" / "mainpic" / "PlugIn_77.ini.tmp", "stale");
  // Start-up stops at the missing program version, after the clean-up.
  form_.ProgramFile = (dir_.path() / "no-such-program").string();
  const std::vector<std::string> args = {"-datadir", DataDir};
  {
    ScopedMessageSink quiet([](const std::string&) {});
    EXPECT_FALSE(form_.FormCreate(args));
  }
  for (const fs::path& folder : {dir_.path(), dir_.path() / "data" / "prlfile", dir_.path() / "data" / "mainpic"})
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::string name = e.path().filename().string();
      EXPECT_TRUE(name.find(".tmp") == std::string::npos && name.find(".new") == std::string::npos &&
                  name.find(".GameSetting") == std::string::npos)
          << name;
    }
}

}  // namespace
