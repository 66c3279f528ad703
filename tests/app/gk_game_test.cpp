// The main window: the command line, the display file, the start-up checks
// in their order, the frame (keep-alive, server clock, server switch,
// drawing) and shutdown, on a demo data folder made by the data builder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/client_run.h"
#include "app/gk_game.h"
#include "battle/bx.h"
#include "net/ping.h"
#include "chars/gk_man.h"
#include "demo.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/fatal_signals.h"
#include "platform/show_message.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "res/soundform.h"
#include "res/filelog.h"
#include "res/gk_file.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "support/fake_socket.h"
#include "support/scoped_env.h"
#include "support/demo_folder.h"
#include "support/temp_dir.h"
#include "text/character_form.h"
#include "text/glyph_files.h"
#include "windows/gk_settingforms.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty vector, the same as an empty file, so a test that
// compares against expected bytes also fails when the file was never written.
std::vector<uint8_t> ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A u8 literal has its own character type and cannot initialise a std::string directly; the cast
// keeps its UTF-8 bytes as they are.
std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Replaces the whole file, so a shorter content leaves no old bytes at its end; an empty vector
// makes a file of length 0.
void WriteBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// ---- the command line ----------------------------------------------------------------

struct CommandLineCase {
  const char* name;
  std::vector<std::string> args;
  std::string address;
  int32_t port;
  std::string lsName;
  std::string gwsName;
  std::string account;
  std::string password;
  bool showContract;
};

TEST(CommandLine, OptionsIgnoreCaseAndTakeTheNextToken) {
  // Two rows show how tokens are used up. In "-lsname -gwsname x" the second token becomes the
  // server name, so x is a stray token and the gateway name stays empty. In "-datadir -account
  // -account me" the first -account is the folder, and only the second one is an option, which
  // takes "me".
  const CommandLineCase cases[] = {
      {"all options", {"-gwsip", "10.0.0.5", "-gwsport", "7000", "-lsname", "East", "-gwsname", "Gate",
                       "-account", "abc", "-password", "pw1", "-showcontract"},
       "10.0.0.5", 7000, "East", "Gate", "abc", "pw1", true},
      {"any case", {"-GWSIP", "h", "-GwsPort", "81", "-ShowContract"}, "h", 81, "", "", "", "", true},
      {"value is the next token even if it looks like an option",
       {"-lsname", "-gwsname", "x"}, "", 0, "-gwsname", "", "", "", false},
      {"unknown and -showlog are skipped one at a time",
       {"stray", "-showlog", "-gwsport", "99", "-other"}, "", 99, "", "", "", "", false},
      {"-datadir and its value are not read as other options",
       {"-datadir", "-account", "-account", "me"}, "", 0, "", "", "me", "", false},
      {"a port that is no number is 0", {"-gwsport", "12ab"}, "", 0, "", "", "", "", false},
      {"an option at the end has an empty value", {"-account"}, "", 0, "", "", "", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The account and the password are globals, not members of the form: without clearing them,
    // the values of one row would still be there in a row that sets neither.
    CommandLineAccount.clear();
    CommandLinePassword.clear();
    TForm1 form;
    form.ReadCommandLine(c.args);
    EXPECT_EQ(form.GatewayAddress, c.address);
    EXPECT_EQ(form.GatewayPort, c.port);
    EXPECT_EQ(form.LoginServerName, c.lsName);
    EXPECT_EQ(form.GatewayName, c.gwsName);
    EXPECT_EQ(CommandLineAccount, c.account);
    // The -account value lands in two places, the global and the form's own prefix, and both must
    // hold the same text.
    EXPECT_EQ(form.AccountPrefix, c.account);
    EXPECT_EQ(CommandLinePassword, c.password);
    EXPECT_EQ(form.ShowContract, c.showContract);
  }
  // The last row's values must not reach the tests that run after this one.
  CommandLineAccount.clear();
  CommandLinePassword.clear();
}

// ---- the display file ------------------------------------------------------------------

TEST(OtherDat, ReadSelectsTheWindowModeAndWritesByteOneBackAsRead) {
  struct Case {
    const char* name;
    std::vector<uint8_t> file;  // empty: no file
    uint8_t fullScreen;
    uint8_t auto16;
    // The two bytes expected after the file is read and written again. Byte 0 comes back as the
    // chosen mode, so 2 turns into 0, while byte 1 comes back as it was read, even a 7.
    std::vector<uint8_t> written;
  } cases[] = {
      {"no file: windowed", {}, 0, 0, {0, 0}},
      {"full screen", {1, 0}, 1, 0, {1, 0}},
      {"byte 0 = 2 keeps windowed", {2, 1}, 0, 1, {0, 1}},
      {"one byte: the 16-bit byte is 0", {1}, 1, 0, {1, 0}},
      {"byte 1 written back unchanged", {0, 7}, 0, 7, {0, 7}},
  };
  // ReadOtherDat and WriteOtherDat find the file through this global, so it is pointed at the
  // temporary folder and put back after the loop.
  const std::string savedProgramDir = ProgramDir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder per row: the file that one row writes must not be there for the next one, or "no
    // file" would not be tested.
    TempDir dir;
    ProgramDir = dir.path().string() + "/";
    if (!c.file.empty()) WriteBytes(dir.path() / "Other.dat", c.file);
    TForm1 form;
    form.ReadOtherDat();
    EXPECT_EQ(form.FullScreen, c.fullScreen);
    EXPECT_EQ(form.Auto16Bit, c.auto16);
    form.WriteOtherDat();
    EXPECT_EQ(ReadBytes(dir.path() / "Other.dat"), c.written);
  }
  ProgramDir = savedProgramDir;
}

TEST(KeepAlive, QueuesMessage170EveryThirtySeconds) {
  FakeClock clock(1000000);
  ScopedClock scoped(clock);
  // The link owns both sockets through the unique_ptr it is given; nothing here may delete them.
  auto* s1 = new FakeSocket();
  auto* s2 = new FakeSocket();
  Tgk_Commute link{std::unique_ptr<ClientSocket>(s1), std::unique_ptr<ClientSocket>(s2)};
  Tgk_Commute* saved = GameLink;
  // The ping reaches its queue through this global. It points at an object on the stack here, so
  // the old value has to be back before the test returns.
  GameLink = &link;
  TPing ping;
  EXPECT_FALSE(ping.Tick()) << "disabled at creation";
  clock.Advance(40000);
  EXPECT_FALSE(ping.Tick());
  ping.Enabled = true;
  // The interval counts from this call, at 1,040,000 on the fake clock. The 40,000 ms that went by
  // while the ping was disabled do not count: 29,999 ms later nothing is due, and at 1,070,000 the
  // first keep-alive is.
  ping.Reset();
  clock.Advance(29999);
  EXPECT_FALSE(ping.Tick());
  EXPECT_TRUE(link.NormalQueue.empty());
  clock.Advance(1);
  EXPECT_TRUE(ping.Tick());
  ASSERT_EQ(link.NormalQueue.size(), 1u);
  // The whole message is its number: 170 is 0xAA, one byte with nothing after it.
  EXPECT_EQ(link.NormalQueue.front(), std::string(1, '\xAA'));
  clock.Advance(29999);
  EXPECT_FALSE(ping.Tick()) << "the next one waits another 30,000 ms";
  clock.Advance(1);
  // Tick tells that the interval ran out, not that something was queued: it returns true here
  // although the queue keeps its single message.
  EXPECT_TRUE(ping.Tick());
  EXPECT_EQ(link.NormalQueue.size(), 1u) << "one keep-alive waiting is enough";
  // Requests waiting do not hold the keep-alive back: it goes first.
  link.NormalQueue.clear();
  link.QueueMessage(std::string("\x74\x01", 2));
  link.QueueMessage(std::string("\x74\x02", 2));
  clock.Advance(30000);
  EXPECT_TRUE(ping.Tick());
  // Two requests and the keep-alive, which was queued last and yet stands in front.
  ASSERT_EQ(link.NormalQueue.size(), 3u);
  EXPECT_EQ(link.NormalQueue.front(), std::string(1, '\xAA'));
  GameLink = saved;
}

// ---- start-up on a data folder -------------------------------------------------------------

class MainWindowTest : public ::testing::Test {
 protected:
  // The sizes of the two demo packs serve twice: the folder is made with them, and SetUp makes
  // them the smallest sizes the form accepts. The demo packs therefore just pass, and one byte
  // less fails.
  static constexpr uint64_t kPack1 = kDemoPack1Size;
  static constexpr uint64_t kPack2 = kDemoPack2Size;

  // Makes the data folder first and the form last, since the form's start reads the globals set in
  // between. Every test gets its own folder, and Start is left to the test, so that it can still
  // change files or form fields.
  void SetUp() override {
    data_ = dir_.path() / "data";
    CopyDemoFolder(data_, kPack1, kPack2);
    savedCwd_ = fs::current_path();
    // Whatever the client writes relative to the current folder lands in the temporary one, where
    // a test can also look for it.
    fs::current_path(dir_.path());
    savedLocale_ = SimplifiedLocaleAtStart;
    // Set by hand, so that the result does not hang on the locale of the machine that runs the
    // tests.
    SimplifiedLocaleAtStart = true;
    // Messages are collected here instead of being shown, so a test can count them and compare
    // their text.
    sink_ = std::make_unique<ScopedMessageSink>([this](const std::string& t) { messages_.push_back(t); });
    Form1 = new TForm1();
    // Most tests need no window; the ones that do set this to true before they call Start.
    Form1->OpenDisplay = false;
    Form1->MinPackSize1 = kPack1;
    Form1->MinPackSize2 = kPack2;
  }
  // Takes things down in the reverse order of SetUp. The message sink goes after the form and the
  // unit, so that a message during shutdown is still caught. Several tests have already called
  // FormDestroy themselves, so it runs a second time here and must bear that.
  void TearDown() override {
    if (Form1 != nullptr) {
      Form1->FormDestroy();
      delete Form1;
    }
    UnitEnd();
    sink_.reset();
    SimplifiedLocaleAtStart = savedLocale_;
    // The temporary folder is a member and is destroyed after this method, so the process must
    // have left it by then.
    fs::current_path(savedCwd_);
  }

  // A new main window on a fresh copy of the data folder.
  void Restart() {
    // The tests that loop over cases call this at the top of each round. It ends the window made
    // by the previous SetUp, and the framework's own TearDown later ends the last one. The
    // messages are cleared after TearDown, so nothing said during shutdown counts for the next
    // case. The fake clock is not set back.
    TearDown();
    fs::remove_all(data_);
    messages_.clear();
    SetUp();
  }

  // The server name and the gateway name given here are the two halves of the caption "East Gate",
  // and the port 7001 comes back in the server-switch test.
  std::vector<std::string> Args(std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"-datadir", data_.string(), "-lsname", "East", "-gwsname", "Gate",
                                     "-gwsip", "127.0.0.1", "-gwsport", "7001"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  // UnitStart has to come before FormCreate, and both get the same arguments. ProgramFile is read
  // at this moment, so a test that changes it must do so before the call. Returns false when a
  // start-up check stopped the program.
  bool Start(std::vector<std::string> more = {}) {
    const auto args = Args(std::move(more));
    UnitStart(args, Form1->ProgramFile);
    return Form1->FormCreate(args);
  }
  // Puts a link over scripted sockets in place of the stage machine's own.
  void UseFakeLink() {
    // Call it after Start, which sets up a link of its own. The link owns the two sockets; the raw
    // pointers are kept only so that a test can look at them.
    normal_ = new FakeSocket();
    second_ = new FakeSocket();
    GameLink = new Tgk_Commute(std::unique_ptr<ClientSocket>(normal_), std::unique_ptr<ClientSocket>(second_));
  }

  // Declared first and so destroyed last, after the members that may still use files in it.
  TempDir dir_;
  fs::path data_;
  fs::path savedCwd_;
  bool savedLocale_ = false;
  std::vector<std::string> messages_;
  std::unique_ptr<ScopedMessageSink> sink_;
  FakeClock clock_{5000000};
  // Must stay below clock_: members are made in the order of their declaration, and this one takes
  // a reference to the clock.
  ScopedClock scoped_{clock_};
  FakeSocket* normal_ = nullptr;
  FakeSocket* second_ = nullptr;
};


TEST_F(MainWindowTest, StartsOnTheDemoDataIntoTheSplashStage) {
  ASSERT_TRUE(Start()) << (messages_.empty() ? "" : messages_[0]);
  EXPECT_TRUE(messages_.empty());
  EXPECT_FALSE(Form1->Halting);
  EXPECT_EQ(Form1->Caption, "East Gate");
  EXPECT_EQ(Form1->GatewayPort, 7001);
  EXPECT_TRUE(Form1->TimerEnabled);
  ASSERT_NE(GameStage, nullptr);
  EXPECT_EQ(GameStage->Stage, 0);
  ASSERT_TRUE(GameStage->Background) << "the splash picture";
  EXPECT_NE(GameLink, nullptr);
  // The first frame: the game tick starts near 432,000 and the splash shows.
  Form1->DXTimer1Timer();
  // The fake clock has not moved since the start, so the game tick is still exactly at its first
  // value.
  EXPECT_EQ(FrameNow, 432000u);
  const Surface& splash = *GameStage->Background;
  EXPECT_EQ(Form1->BackSurface->Pixel(400, 100), splash.Pixel(400, 100));
  // Without this check, two black pictures would pass the comparison above.
  EXPECT_NE(Form1->BackSurface->Pixel(400, 100), 0);
}

TEST_F(MainWindowTest, OpensItsWindowAndPresentsFrames) {
  Form1->OpenDisplay = true;  // SDL's dummy video driver in the test runs
  ASSERT_TRUE(Start()) << (messages_.empty() ? "" : messages_[0]);
  ASSERT_NE(Form1->Screen, nullptr);
  EXPECT_FALSE(Form1->Screen->FullScreen());
  // The first frame does not wait for the sound device or the battle
  // pictures: they come after it.
  EXPECT_EQ(GameSound, nullptr);
  // The battle screen object already exists before the first frame; only its pictures are still to
  // be loaded.
  ASSERT_NE(BattleScreen, nullptr);
  EXPECT_EQ(BattleScreen->Pictures.Get("Bar1"), nullptr);
  // Each round is one frame of 20 ms. The clock moves before the first frame too, so the tick
  // counts from the start of the program and not from the first frame: 432,000 + 3 * 20 = 432,060.
  for (int i = 0; i < 3; ++i) {
    clock_.Advance(20);
    Form1->DXTimer1Timer();
  }
  EXPECT_EQ(FrameNow, 432060u);
  // The run log tells how frames are shown and when the first one came.
  ASSERT_NE(RunLog, nullptr);
  // The log is read while the client still runs, so its lines must have reached the file by now.
  std::ifstream in(RunLog->FileName());
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("display: window surface"), std::string::npos) << log;
  EXPECT_NE(log.find("start-up ms: data folder checked"), std::string::npos) << log;
  EXPECT_NE(Form1->Startup.FirstFrame, 0u);
  EXPECT_NE(GameSound, nullptr);
  EXPECT_NE(BattleScreen->Pictures.Get("Bar1"), nullptr);
}

// A display that the environment names but that cannot be opened: the
// start stops with exit code 1, and both the message (standard error without
// a display) and the error log say which display failed.
TEST_F(MainWindowTest, ADisplayThatCannotBeOpenedIsNamedInTheMessageAndTheErrorLog) {
  // The number is meant to belong to no running display. The other two variables are taken away
  // because they could lead SDL to another display or to its dummy driver, and the window would
  // then open.
  ScopedEnv display("DISPLAY", ":64999");
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
  Form1->OpenDisplay = true;
  EXPECT_FALSE(Start());
  EXPECT_TRUE(Form1->Halting);
  EXPECT_EQ(Form1->ExitCode, 1);
  EXPECT_EQ(Form1->Screen, nullptr);
  const std::string named = "the display DISPLAY=:64999 could not be opened";
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find(named), std::string::npos) << messages_[0];
  // A display that is named but fails must not be reported as one that is not set.
  EXPECT_EQ(messages_[0].find("DISPLAY is not set"), std::string::npos) << messages_[0];
  ASSERT_NE(ErrorLog, nullptr);
  std::ifstream in(ErrorLog->FileName(), std::ios::binary);
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find(named), std::string::npos) << log;
}

// What leaves one frame is dropped without a message: its reason goes to the
// error log and the next frame runs; the run then ends as it would have.
// The clock is a fake one: each frame moves it on by a frame, so the next
// one is due at once and no test waits on the wall clock.
FakeClock* gFrameClock = nullptr;
int gFaultyFrames = 0;
void (*gFault)() = nullptr;
// The clock moves and the frame is counted before the fault is thrown, so both happen in the
// failing frame as well. The first call leaves by the exception and never gets to Close; the
// second one closes the form, which ends the loop. The counter is therefore 2 when the loop went
// on after the fault.
void FaultThenClose() {
  gFrameClock->Advance(20);
  ++gFaultyFrames;
  if (gFaultyFrames == 1) { gFault(); }
  if (Form1 != nullptr) { Form1->Close(); }
}

TEST_F(MainWindowTest, AnExceptionThatLeavesAFrameIsLoggedAndTheNextFrameRuns) {
  struct Case {
    const char* name;
    // A lambda without captures turns into a plain function pointer, which is what gFault holds.
    void (*frame)();
    const char* logged;
  };
  const Case cases[] = {
      {"a standard exception", [] { throw std::runtime_error("frame fault 42"); }, "frame fault 42"},
      {"anything else", [] { throw 7; }, "not a standard exception"},
  };
  void (*const saved)() = ClientLoopFrame;
  // Takes the place of the fixture's clock for this test; FaultThenClose moves this one through
  // gFrameClock.
  FakeClock clock(3000000);
  ScopedClock scoped(clock);
  gFrameClock = &clock;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    const auto args = Args();
    UnitStart(args, Form1->ProgramFile);
    // Removed so that the file can only be there afterwards if the shutdown wrote it. It is no
    // error if the file is not there now.
    fs::remove(data_ / "Other.dat");
    gFaultyFrames = 0;
    gFault = c.frame;
    // The hook is set just before the run and put back right after it, so no other test runs with
    // the faulty frame.
    ClientLoopFrame = FaultThenClose;
    const int code = RunClient(args);
    ClientLoopFrame = saved;
    EXPECT_EQ(gFaultyFrames, 2) << "the frame after the failing one ran";
    // The dropped fault leaves no trace in the exit code.
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(messages_.empty()) << "no message box";
    EXPECT_TRUE(fs::exists(data_ / "Other.dat")) << "the exit save ran";
    ASSERT_NE(ErrorLog, nullptr);
    std::ifstream in(ErrorLog->FileName(), std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find(std::string("An unexpected error in a frame was dropped: ") + c.logged), std::string::npos)
        << log;
  }
}

// A fatal signal writes one line to the error log and ends the process as
// the signal does.
TEST_F(MainWindowTest, AFatalSignalLeavesOneLineInTheErrorLog) {
  // The child is a fork of this process: it writes to the log file opened here.
  GTEST_FLAG_SET(death_test_style, "fast");
  // The start comes before the fork because it opens the error log, and the child needs that open
  // file.
  ASSERT_TRUE(Start());
  ASSERT_NE(ErrorLog, nullptr);
  struct Case {
    int sig;
    const char* named;
  };
  // All three signals share one start and one log file. Each round looks only for its own signal's
  // name, so the lines left by earlier rounds are not counted.
  for (const Case& c : {Case{SIGSEGV, "SIGSEGV"}, Case{SIGABRT, "SIGABRT"}, Case{SIGFPE, "SIGFPE"}}) {
    SCOPED_TRACE(c.named);
    // The block runs in a child process, so the handlers are installed there and this process
    // keeps its own. The check passes only if the child dies by the same signal, so the handler
    // may not end the process with an ordinary exit.
    EXPECT_EXIT(
        {
          InstallFatalSignalHandlers();
          if (c.sig == SIGABRT) std::abort();
          std::raise(c.sig);
        },
        ::testing::KilledBySignal(c.sig), "");
    std::ifstream in(ErrorLog->FileName(), std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The literal is split because a hex escape takes in every hex digit that follows: written as
    // one piece, \xBE would swallow the E of Error.
    const std::string line = std::string("\xA1\xBE" "Error" "\xA1\xBF" "The program ends on ") + c.named;
    size_t lines = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << log;
  }
}

TEST_F(MainWindowTest, FailedChecksStopWithTheirMessage) {
  struct Case {
    const char* name;
    // Runs after Restart and before Start. It works on the fresh data folder or on the new form,
    // since Form1 is read only when the function is called.
    std::function<void(const fs::path& data)> arrange;
    std::string message;  // UTF-8
    int exitCode;
  } cases[] = {
      {"empty version", [](const fs::path&) { Form1->ProgramFile.clear(); },
       U8(u8"请仔细查验执行文件的版本信息！"), 1},
      {"no effect table", [](const fs::path& data) { fs::remove(data / "dat" / "Effect.dat"); },
       "do not find <dat\\Effect.dat>", 1},
      {"no daily-login table", [](const fs::path& data) { fs::remove(data / "dat" / "DayLoginItem.dat"); },
       "do not find <dat\\DayLoginItem.dat>", 1},
      {"first data pack one byte short",
       [](const fs::path& data) { fs::resize_file(data / "role" / "npc31.mrg", kPack1 - 1); },
       U8(u8"版本错误，请安装「Brennholt」资料片再进行游戏！"), 1},
      {"second data pack missing", [](const fs::path& data) { fs::remove(data / "role" / "npc32.mrg"); },
       U8(u8"版本错误，请安装「Brennholt」资料片再进行游戏！"), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    c.arrange(data_);
    EXPECT_FALSE(Start());
    EXPECT_TRUE(Form1->Halting);
    EXPECT_EQ(Form1->ExitCode, c.exitCode);
    // Exactly one message: the first check that fails ends the start, and no later check adds its
    // own.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], c.message);
    EXPECT_EQ(GameStage, nullptr) << "no stage after a failed check";
    // Shutdown after a stopped start writes the display file all the same.
    fs::remove(data_ / "Other.dat");
    Form1->FormDestroy();
    // After a stopped start both bytes are 0, the window mode and no 16-bit flag.
    EXPECT_EQ(ReadBytes(data_ / "Other.dat"), (std::vector<uint8_t>{0, 0}));
  }
}

// Damage the start-up reads through: each names its file and what is wrong
// in the error log; where the program must stop, the player is told why.
TEST_F(MainWindowTest, DamagedTablesAreNamedInTheErrorLog) {
  // Cuts bytes off the end. Used with the size of one item record it removes exactly the last
  // record, so no half record is left that would give the damage away.
  const auto shorten = [](const fs::path& file, uintmax_t by) { fs::resize_file(file, fs::file_size(file) - by); };
  struct Case {
    const char* what;
    std::function<void(const fs::path& data)> damage;
    // Whether the start goes on in spite of the damage. Only the short glyph file stops it; the
    // damaged tables are logged and the program runs.
    bool starts;
    // A part of the log line. For the cut item table it ends before the counts, so the case does
    // not depend on how many items the demo table has.
    const char* logged;
    const char* told;  // nullptr: no message
  } cases[] = {
      {"a short large glyph file", [](const fs::path& data) { fs::resize_file(data / "font" / "kordu2.jpc", 1000); },
       false, "kordu2.jpc is damaged: 1000 of 1010712 bytes", "kordu2.jpc is damaged: 1000 of 1010712 bytes"},
      {"the item table cut at a record boundary",
       [&](const fs::path& data) { shorten(data / "dat" / "Item3.dat", kItemRecordSize); }, true,
       "Dat\\Item3.dat is cut short or damaged: it holds ", nullptr},
      {"an empty item table", [](const fs::path& data) { fs::resize_file(data / "dat" / "Item3.dat", 0); }, true,
       "Dat\\Item3.dat is empty: it holds no header and no items", nullptr},
      {"an empty map-name table", [](const fs::path& data) { fs::resize_file(data / "dat" / "MapNameRow.dat", 0); },
       true, "dat\\MapNameRow.dat: the file holds no rows", nullptr},
      {"a spoilt map-name row",
       [](const fs::path& data) {
         std::vector<uint8_t> bytes = ReadBytes(data / "dat" / "MapNameRow.dat");
         // A failed ASSERT leaves only this function, not the test; it keeps the next line from
         // reading a byte that is not there.
         ASSERT_FALSE(bytes.empty());
         // Flipping this bit moves each digit from 0 to 9 to a letter from p to y: '1' is 0x31 and
         // becomes 0x71, 'q'. One row is spoilt and the others stay readable, hence "1 rows
         // skipped".
         bytes[0] ^= 0x40;  // the first digit of the first row's map number is a letter now
         std::ofstream(data / "dat" / "MapNameRow.dat", std::ios::binary)
             .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
       },
       true, "dat\\MapNameRow.dat: 1 rows skipped", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    c.damage(data_);
    EXPECT_EQ(Start(), c.starts);
    ASSERT_NE(ErrorLog, nullptr);
    std::ifstream in(ErrorLog->FileName(), std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    if (c.told == nullptr) {
      // The text after the check is evaluated only when the check fails, and then there is a first
      // message to show.
      EXPECT_TRUE(messages_.empty()) << messages_[0];
    } else {
      ASSERT_EQ(messages_.size(), 1u);
      EXPECT_NE(messages_[0].find(c.told), std::string::npos) << messages_[0];
    }
  }
}

// Damage the start lives with: each file is named once in the error log with
// what is wrong, and the start goes on with what the file gives.
TEST_F(MainWindowTest, DamagedFilesTheStartLivesWithAreEachNamedOnce) {
  // The stream is a temporary object, so the file is closed at the end of the statement and
  // complete before the start reads it.
  const auto write = [](const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  // Keeps the length of the file, so only its content can show the damage. The start value is
  // fixed: the bytes are the same in every run, and so is the 49% in the expected text.
  const auto random = [&](const fs::path& file) {
    std::vector<uint8_t> bytes(fs::file_size(file));
    uint32_t x = 20261231;
    for (uint8_t& b : bytes) {
      x = x * 1664525u + 1013904223u;
      // The top byte is taken because the low bits of such a generator repeat after very few
      // steps.
      b = static_cast<uint8_t>(x >> 24);
    }
    write(file, bytes);
  };
  // Inverts every bit and keeps the length. The expected text stops after the first digit of the
  // percentage, so the test does not hang on the exact figure.
  const auto flipped = [&](const fs::path& file) {
    std::vector<uint8_t> bytes = ReadBytes(file);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(~b);
    write(file, bytes);
  };
  const auto text = [&](const fs::path& file, const std::string& t) { write(file, std::vector<uint8_t>(t.begin(), t.end())); };
  struct Case {
    const char* what;
    std::function<void(const fs::path& data)> damage;
    const char* logged;
  };
  // The numbers follow from the damage. The bytes 0x9C and 0x41 are the 156 and 65 in the message,
  // and a third byte makes the file longer than 2. Half of 421140 is 210570. The longer glyph file
  // has 100 more bytes, which resize_file fills with zeros. A type of 7 is reported and kept,
  // while a missing or unreadable one becomes 0.
  const Case cases[] = {
      {"an empty display file", [&](const fs::path& d) { write(d / "Other.dat", {}); }, "Other.dat is damaged: it is empty"},
      {"a display file of one byte", [&](const fs::path& d) { write(d / "Other.dat", {1}); },
       "Other.dat is damaged: it holds 1 byte, not 2"},
      {"a display file of random bytes", [&](const fs::path& d) { write(d / "Other.dat", {0x9C, 0x41, 0x07}); },
       "Other.dat is damaged: it holds more than 2 bytes; byte 0 is 156, not 0 or 1 (the display mode stays); byte 1 "
       "is 65, not 0 or 1"},
      {"an empty settings file", [&](const fs::path& d) { write(d / "GameSetting.ini", {}); },
       "GameSetting.ini is empty: it holds no [ChineseTranslate] ChineseType"},
      {"the small glyph file cut in half",
       [](const fs::path& d) { fs::resize_file(d / "font" / "kordu1.jpc", 421140 / 2); },
       "The glyph file font\\kordu1.jpc is damaged: it holds 210570 of 421140 bytes"},
      {"the small glyph file longer", [](const fs::path& d) { fs::resize_file(d / "font" / "kordu1.jpc", 421240); },
       "The glyph file font\\kordu1.jpc is damaged: it holds 421240 bytes, more than 421140"},
      {"the small glyph file random", [&](const fs::path& d) { random(d / "font" / "kordu1.jpc"); },
       "The glyph file font\\kordu1.jpc is damaged: its bytes are no font's (49%"},
      {"the small glyph file inverted", [&](const fs::path& d) { flipped(d / "font" / "kordu1.jpc"); },
       "The glyph file font\\kordu1.jpc is damaged: its bytes are no font's (9"},
      {"the large glyph file random", [&](const fs::path& d) { random(d / "font" / "kordu2.jpc"); },
       "The glyph file font\\kordu2.jpc is damaged: its bytes are no font's (49%"},
      {"the large glyph file inverted", [&](const fs::path& d) { flipped(d / "font" / "kordu2.jpc"); },
       "The glyph file font\\kordu2.jpc is damaged: its bytes are no font's (9"},
      {"an empty version file", [&](const fs::path& d) { write(d / "version" / "QZVLVer.ini", {}); },
       "version\\QZVLVer.ini is damaged: it is empty; the language type is 0"},
      {"a version file of random bytes", [&](const fs::path& d) { random(d / "version" / "QZVLVer.ini"); },
       "version\\QZVLVer.ini is damaged: it is not a settings file ("},
      {"a version file without its value", [&](const fs::path& d) { text(d / "version" / "QZVLVer.ini", "[Other]\r\nType=2\r\n"); },
       "version\\QZVLVer.ini is damaged: it holds no [LanguageType] Type; the language type is 0"},
      {"a version file with a word for its value",
       [&](const fs::path& d) { text(d / "version" / "QZVLVer.ini", "[LanguageType]\r\nType=two\r\n"); },
       "version\\QZVLVer.ini is damaged: its Type \"two\" is no number; the language type is 0"},
      {"a version file with a type out of range",
       [&](const fs::path& d) { text(d / "version" / "QZVLVer.ini", "[LanguageType]\r\nType=7\r\n"); },
       "version\\QZVLVer.ini is damaged: its Type 7 is none of 0, 1, 2; the language type is 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    c.damage(data_);
    EXPECT_TRUE(Start()) << (messages_.empty() ? "" : messages_[0]);
    ASSERT_NE(ErrorLog, nullptr);
    std::ifstream in(ErrorLog->FileName(), std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t lines = 0;
    // Moves on by one character after each hit, so every occurrence is counted. The total must be
    // 1: a file that is read twice may still be named only once.
    for (size_t at = log.find(c.logged); at != std::string::npos; at = log.find(c.logged, at + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << log;
  }
}

TEST_F(MainWindowTest, NoDataFolderStopsWithAMessageNamingIt) {
  // Start cannot be used here, because its arguments always name the folder that exists.
  const auto args = std::vector<std::string>{"-datadir", (dir_.path() / "missing").string()};
  UnitStart(args, Form1->ProgramFile);
  EXPECT_FALSE(Form1->FormCreate(args));
  EXPECT_TRUE(Form1->Halting);
  EXPECT_EQ(Form1->ExitCode, 1);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find((dir_.path() / "missing").string()), std::string::npos) << messages_[0];
  // The standard-error writer puts the program's name before it once.
  EXPECT_EQ(messages_[0].rfind("the data folder", 0), 0u) << messages_[0];
  // A mistyped folder leaves nothing behind in the current folder.
  EXPECT_FALSE(fs::exists(dir_.path() / "log"));
  // No error log is opened before the data folder is known to exist, so the message is the only
  // trace of this failure.
  EXPECT_EQ(ErrorLog, nullptr);
}

// The login stage is drawn from these archives: one that cannot be read
// stops start-up with a message naming it, instead of an empty screen.
TEST_F(MainWindowTest, AnUnreadableInterfaceArchiveStopsStartUpNamingIt) {
  const struct {
    const char* name;
    // Written with a forward slash to open the file here; the message names the same file with a
    // backslash.
    const char* file;  // under the data folder
    bool halve;        // else removed
    const char* named;
  } cases[] = {
      {"menu archive cut in half", "pic/menu.mrg", true, "pic\\menu.mrg"},
      {"menu archive missing", "pic/menu.mrg", false, "pic\\menu.mrg"},
      {"screen archive cut in half", "pic/newinfo.mrg", true, "pic\\newinfo.mrg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    const fs::path file = data_ / c.file;
    if (c.halve)
      fs::resize_file(file, fs::file_size(file) / 2);
    else
      fs::remove(file);
    EXPECT_FALSE(Start());
    EXPECT_TRUE(Form1->Halting);
    EXPECT_EQ(Form1->ExitCode, 1);
    ASSERT_EQ(messages_.size(), 1u);
    // The cut and the missing archive both have to be named, so reading the file's start is not
    // enough for the check.
    EXPECT_NE(messages_[0].find(c.named), std::string::npos) << messages_[0];
    EXPECT_EQ(GameStage, nullptr);
    EXPECT_EQ(Form1->Screen, nullptr) << "stopped before the window opens";
  }
}

TEST_F(MainWindowTest, ServerClockAdvancesInWholeSecondsKeepingTheRest) {
  ASSERT_TRUE(Start());
  Form1->DXTimer1Timer();
  // The server clock counts in days, with the time of day as the fraction, which is why the check
  // below multiplies by 86,400 to get seconds.
  ServerClock = 45000.0;
  // The moment the clock was last brought up to date; the frames count whole seconds from here.
  ServerClockTick = FrameNow;
  const uint32_t base = FrameNow;
  struct Step {
    uint32_t at;  // ms after base
    double seconds;
  } steps[] = {{999, 0}, {1500, 1}, {2000, 2}, {2999, 2}, {5250, 5}};
  for (const auto& s : steps) {
    // The steps are times after base, so the clock moves only by what is missing since the last
    // frame: 999, 501, 500, 999 and 2251 ms.
    clock_.Advance(base + s.at - FrameNow);
    Form1->DXTimer1Timer();
    // Near 45,000 days a double moves in steps of about 0.0000006 seconds, so an exact comparison
    // would not hold.
    EXPECT_NEAR((ServerClock - 45000.0) * 86400.0, s.seconds, 1e-6) << "at +" << s.at;
  }
  // The clock is a global and would otherwise go on into the next test.
  ServerClock = 0;
}

TEST_F(MainWindowTest, ServerSwitchLogsInOnceOnTheSecondSocket) {
  ASSERT_TRUE(Start());
  UseFakeLink();
  // The second login uses the number of the player's own character as its account, so the
  // character has to exist before the switch.
  MapCharacters = new Tgk_ManManager();
  MapCharacters->OwnCharacter().Id = 1234;
  // The switch-prepared flag moves the link to the second socket ...
  GameLink->SwitchPending = true;
  Form1->DXTimer1Timer();
  EXPECT_TRUE(GameLink->OnSecondServer);
  EXPECT_FALSE(GameLink->SwitchPending);
  // The change of socket and the login take two frames; nothing is opened in the first one.
  EXPECT_EQ(second_->opens, 0);
  // ... and the next frame logs in there, once.
  Form1->DXTimer1Timer();
  EXPECT_EQ(second_->opens, 1);
  EXPECT_EQ(second_->Port, 7001) << "the gateway port used so far";
  // The number 1234 set above, written as text, has replaced the account kept for the login.
  EXPECT_EQ(GameStage->KeptAccount, "1234");
  EXPECT_EQ(GameStage->KeptPassword, Form1->ReloginPassword);
  EXPECT_EQ(Form1->ReloginPassword, "580947");
  EXPECT_TRUE(Form1->SwitchDone);
  // A closed second socket is the state in which a login could start again; the frame after it
  // must leave it closed.
  second_->Close();
  Form1->DXTimer1Timer();
  EXPECT_EQ(second_->opens, 1) << "the switch-done flag stays set";
  // The test made this object and takes it away itself, with the pointer set back to null before
  // the fixture shuts the form down.
  delete MapCharacters;
  MapCharacters = nullptr;
}

TEST_F(MainWindowTest, ShutdownWritesTheDisplayFileAndTheSettingsFolder) {
  WriteBytes(data_ / "Other.dat", {1, 1});
  ASSERT_TRUE(Start());
  EXPECT_EQ(Form1->FullScreen, 1);
  Form1->DXTimer1Timer();
  // Shut down by hand so that the results can be checked while the folder is still there; TearDown
  // calls it again.
  Form1->FormDestroy();
  EXPECT_EQ(ReadBytes(data_ / "Other.dat"), (std::vector<uint8_t>{1, 1}));
  EXPECT_TRUE(fs::is_directory(data_ / "prlfile"));
  EXPECT_EQ(GameStage, nullptr);
  EXPECT_EQ(Form1->ServerSwitchValue, 0);
}

TEST_F(MainWindowTest, TheDisplayModeChosenInTheSpecialWindowIsWrittenAtShutdown) {
  WriteBytes(data_ / "Other.dat", {1, 1});
  ASSERT_TRUE(Start());
  // The start copies the mode from the file into this global, and the shutdown writes the global's
  // value, not the one first read.
  EXPECT_EQ(FullScreenFlag, 1);
  FullScreenFlag = 0;  // the special-settings window chose the window mode
  Form1->FormDestroy();
  // Only byte 0 follows the choice; byte 1 is still the 1 that was read.
  EXPECT_EQ(ReadBytes(data_ / "Other.dat"), (std::vector<uint8_t>{0, 1}));
}

TEST_F(MainWindowTest, InputReachesTheHooksAndTabIsAnOrdinaryKey) {
  ASSERT_TRUE(Start());
  std::vector<std::string> seen;
  // Each hook adds one line of text to the same list, so the comparison at the end checks the
  // values and also the order of the events.
  GameStage->OnKeyDown = [&](uint16_t& key, uint8_t shift) {
    seen.push_back("down " + std::to_string(key) + "/" + std::to_string(shift));
  };
  GameStage->OnKeyUp = [&](uint16_t& key, uint8_t) { seen.push_back("up " + std::to_string(key)); };
  // The character is an unsigned byte: 0xB0 arrives as 176 and not as a negative number.
  GameStage->OnKeyPress = [&](uint8_t ch) { seen.push_back("char " + std::to_string(ch)); };
  GameStage->OnMouseDown = [&](uint8_t b, uint8_t, int32_t x, int32_t y) {
    seen.push_back("press " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
  };
  GameStage->OnMouseUp = [&](uint8_t b, uint8_t, int32_t, int32_t) { seen.push_back("release " + std::to_string(b)); };
  GameStage->OnMouseMove = [&](uint8_t, int32_t x, int32_t y) {
    seen.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  };
  GameStage->OnDblClick = [&]() { seen.push_back("double"); };
  // The values after the kind are key, shift state, button, x, y and character, and those left out
  // are 0. Key 9 is Tab: it has to reach the hook like key 65 does.
  const InputEvent events[] = {
      {InputKind::KeyDown, 9, 0}, {InputKind::KeyDown, 65, 4}, {InputKind::KeyUp, 65},
      {InputKind::KeyPress, 0, 0, 0, 0, 0, 0xB0}, {InputKind::MouseMove, 0, 0, 0, 10, 20},
      {InputKind::MouseDown, 0, 0, 1, 5, 6}, {InputKind::MouseUp, 0, 0, 1, 5, 6}, {InputKind::DblClick},
  };
  for (const auto& e : events) Form1->ForwardInput(e);
  EXPECT_EQ(seen, (std::vector<std::string>{"down 9/0", "down 65/4", "up 65", "char 176", "move 10,20",
                                            "press 1 5,6", "release 1", "double"}));
}

TEST_F(MainWindowTest, AKeyOnTheSplashLeadsToTheLoginBackground) {
  ASSERT_TRUE(Start());
  Form1->DXTimer1Timer();
  Form1->ForwardInput({InputKind::KeyDown, 32, 0});
  // The stage changes while the key is handled, before another frame runs.
  EXPECT_EQ(GameStage->Stage, 1);
  EXPECT_NE(GameSender, nullptr) << "the login stage makes the request builder";
  EXPECT_NE(GameStage->LoginWindow, nullptr);
  // The login background gets onto the back surface only with the next frame, so one has to run
  // before the pixels are compared.
  Form1->DXTimer1Timer();
  ASSERT_TRUE(GameStage->Background);
  EXPECT_EQ(Form1->BackSurface->Pixel(700, 500), GameStage->Background->Pixel(700, 500));
  EXPECT_EQ(Form1->BackSurface->Pixel(5, 5), GameStage->Background->Pixel(5, 5));
}

}  // namespace
