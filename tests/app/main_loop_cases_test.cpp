// The keep-alive clock at the edges the frame loop meets: a tick count that
// wraps past 2^32, no link yet, a clock that was never enabled, and a login
// answer that restarts the interval.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "net/gk_commute.h"
#include "net/ping.h"
#include "platform/clock.h"
#include "support/fake_socket.h"

namespace {

struct LinkFixture {
  FakeSocket* first = new FakeSocket();
  FakeSocket* second = new FakeSocket();
  Tgk_Commute link{std::unique_ptr<ClientSocket>(first), std::unique_ptr<ClientSocket>(second)};
  Tgk_Commute* saved = GameLink;
  LinkFixture() { GameLink = &link; }
  ~LinkFixture() { GameLink = saved; }
  size_t KeepAlives() const {
    size_t n = 0;
    for (const auto& m : link.NormalQueue) {
      if (m == std::string(1, static_cast<char>(TPing::KeepAliveType))) { ++n; }
    }
    return n;
  }
};

TEST(KeepAliveEdges, IntervalHoldsAcrossTheTickCountWrapping) {
  // The tick count is 32-bit milliseconds since system start; it wraps after
  // about 49.7 days and the interval must still be 30,000 ms across it.
  struct Case {
    const char* name;
    uint64_t start;
  } cases[] = {
      {"10 s before the wrap", 0xFFFFFFFFull - 10000},
      {"1 ms before the wrap", 0xFFFFFFFFull},
      {"well after the wrap", 0x100000000ull + 5000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeClock clock(c.start);
    ScopedClock scoped(clock);
    LinkFixture f;
    TPing ping;
    ping.Enabled = true;
    ping.Reset();
    clock.Advance(29999);
    EXPECT_FALSE(ping.Tick());
    EXPECT_EQ(f.KeepAlives(), 0u);
    clock.Advance(1);
    EXPECT_TRUE(ping.Tick());
    EXPECT_EQ(f.KeepAlives(), 1u);
    f.link.NormalQueue.clear();
    clock.Advance(29999);
    EXPECT_FALSE(ping.Tick()) << "the next one waits another 30,000 ms";
    clock.Advance(1);
    EXPECT_TRUE(ping.Tick());
  }
}

TEST(KeepAliveEdges, NothingIsQueuedWhenDisabledOrWithoutALink) {
  FakeClock clock(500000);
  ScopedClock scoped(clock);
  {
    LinkFixture f;
    TPing ping;  // never enabled: the login answer did not come
    for (int i = 0; i < 5; ++i) {
      clock.Advance(60000);
      EXPECT_FALSE(ping.Tick());
    }
    EXPECT_TRUE(f.link.NormalQueue.empty());
  }
  Tgk_Commute* saved = GameLink;
  GameLink = nullptr;
  TPing ping;
  ping.Enabled = true;
  ping.Reset();
  clock.Advance(30000);
  EXPECT_FALSE(ping.Tick()) << "true only when a message was queued";
  GameLink = saved;
}

TEST(KeepAliveEdges, ALoginAnswerRestartsTheInterval) {
  FakeClock clock(2000000);
  ScopedClock scoped(clock);
  LinkFixture f;
  TPing ping;
  ping.Enabled = true;
  ping.Reset();
  clock.Advance(25000);
  ping.Reset();  // logged in again (after a server switch)
  clock.Advance(29999);
  EXPECT_FALSE(ping.Tick()) << "30,000 ms count from the last reset";
  clock.Advance(1);
  EXPECT_TRUE(ping.Tick());
  EXPECT_EQ(f.KeepAlives(), 1u);
}

}  // namespace

// ---- the main window on a demo data folder ------------------------------------------

#include <filesystem>
#include <stdexcept>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/client_run.h"
#include "app/gk_game.h"
#include "platform/show_message.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "support/demo_folder.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class ShellCases : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = dir_.path() / "data";
    CopyDemoFolder(data_, kDemoPack1Size, kDemoPack2Size);
    savedCwd_ = fs::current_path();
    fs::current_path(dir_.path());
    sink_ = std::make_unique<ScopedMessageSink>([this](const std::string& t) { messages_.push_back(t); });
    Form1 = new TForm1();
    Form1->OpenDisplay = false;
    Form1->MinPackSize1 = kDemoPack1Size;
    Form1->MinPackSize2 = kDemoPack2Size;
  }
  void TearDown() override {
    if (Form1 != nullptr) {
      Form1->FormDestroy();
      delete Form1;
      Form1 = nullptr;
    }
    UnitEnd();
    sink_.reset();
    fs::current_path(savedCwd_);
  }
  bool Start() {
    const std::vector<std::string> args = {"-datadir", data_.string(), "-gwsip", "127.0.0.1", "-gwsport", "7001"};
    UnitStart(args, Form1->ProgramFile);
    return Form1->FormCreate(args);
  }
  std::string ErrorLogText() const {
    if (ErrorLog == nullptr) { return ""; }
    std::ifstream in(ErrorLog->FileName(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  TempDir dir_;
  fs::path data_;
  fs::path savedCwd_;
  std::vector<std::string> messages_;
  std::unique_ptr<ScopedMessageSink> sink_;
  FakeClock clock_{7000000};
  ScopedClock scoped_{clock_};
};

TEST_F(ShellCases, AMissingCharacterPatchFileIsLoggedAndStartGoesOn) {
  // Either file missing: the line names the first file, nothing is loaded.
  const char* files[] = {"FontAr.dat", "FontAr_BIG5.dat"};
  for (const char* file : files) {
    SCOPED_TRACE(file);
    TearDown();
    fs::remove_all(data_);
    messages_.clear();
    SetUp();
    fs::remove(data_ / "dat" / file);
    EXPECT_TRUE(Start()) << "a missing patch file stops nothing";
    EXPECT_NE(ErrorLogText().find("BX_Read(dat\\FontAr.dat) -> Do Not Find File!"), std::string::npos)
        << ErrorLogText();
    EXPECT_FALSE(LoadFontPatches());
  }
}

TEST_F(ShellCases, AStoppedStartSavesNothingButTheDisplayFile) {
  fs::remove_all(data_ / "prlfile");
  Form1->ProgramFile.clear();  // no version: the first check stops the program
  EXPECT_FALSE(Start());
  ASSERT_FALSE(fs::exists(data_ / "prlfile")) << "not made by the start either";
  ASSERT_TRUE(Form1->Halting);
  fs::remove(data_ / "Other.dat");
  Form1->FormDestroy();
  EXPECT_TRUE(fs::exists(data_ / "Other.dat"));
  EXPECT_FALSE(fs::exists(data_ / "prlfile")) << "the settings folder is not made after a stopped start";
  delete Form1;
  Form1 = nullptr;
}

TEST_F(ShellCases, AServerClockNotYetSetStaysZero) {
  ASSERT_TRUE(Start());
  ServerClock = 0;
  ServerClockTick = 0;
  for (int i = 0; i < 3; ++i) {
    clock_.Advance(5000);
    Form1->DXTimer1Timer();
  }
  EXPECT_EQ(ServerClock, 0.0);
}

TEST_F(ShellCases, InputWithoutAHookIsDroppedAndFramesGoOn) {
  ASSERT_TRUE(Start());
  const InputEvent events[] = {
      {InputKind::KeyDown, 9, 0},  {InputKind::KeyUp, 65},   {InputKind::KeyPress, 0, 0, 0, 0, 0, 0x41},
      {InputKind::MouseMove, 0, 0, 0, 10, 20}, {InputKind::MouseDown, 0, 0, 0, 5, 6},
      {InputKind::MouseUp, 0, 0, 0, 5, 6},     {InputKind::DblClick},
  };
  // No hook set: each event goes nowhere.
  GameStage->OnKeyDown = nullptr;
  GameStage->OnKeyUp = nullptr;
  GameStage->OnKeyPress = nullptr;
  GameStage->OnMouseDown = nullptr;
  GameStage->OnMouseUp = nullptr;
  GameStage->OnMouseMove = nullptr;
  GameStage->OnDblClick = nullptr;
  for (const auto& e : events) {
    EXPECT_NO_THROW(Form1->ForwardInput(e));
  }
  clock_.Advance(20);
  EXPECT_NO_THROW(Form1->DXTimer1Timer());
  EXPECT_NE(GameStage, nullptr);
}

// A frame that fails is dropped without a message and the next timer tick
// runs the next frame: one fault does not end the run.
// The fixture's clock is a fake one: a frame is due only when it moves, so
// each frame moves it on by a frame as the real clock would.
int gFramesRun = 0;
void FailFirstFrameThenClose() {
  static_cast<FakeClock&>(CurrentClock()).Advance(20);
  ++gFramesRun;
  if (gFramesRun == 1) { throw std::runtime_error("one failing frame"); }
  if (Form1 != nullptr) { Form1->Close(); }
}

TEST_F(ShellCases, AFrameThatFailsIsDroppedAndTheNextFrameRuns) {
  const std::vector<std::string> args = {"-datadir", data_.string(), "-gwsip", "127.0.0.1", "-gwsport", "7001"};
  UnitStart(args, Form1->ProgramFile);
  void (*const saved)() = ClientLoopFrame;
  ClientLoopFrame = FailFirstFrameThenClose;
  gFramesRun = 0;
  const int code = RunClient(args);
  ClientLoopFrame = saved;
  EXPECT_GE(gFramesRun, 2) << "the frame after the failing one ran";
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
