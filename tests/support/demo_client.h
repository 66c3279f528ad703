// The whole client through its main window against the demo server, in one
// process: a copy of the demo data in a folder of its own, the server's
// answers run between frames of 20 ms of a fake clock. A test starts at the
// login window; LogInDemo() enters the game as the demo character.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/gk_game.h"
#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "net/key_schedule.h"
#include "platform/clock.h"
#include "platform/input_map.h"
#include "platform/show_message.h"
#include "script.h"
#include "stage/gk_loginform.h"
#include "stage/gk_stagectrl.h"
#include "support/demo_folder.h"
#include "support/temp_dir.h"
#include "text/character_form.h"
#include "test_server.h"
#include "ui/gk_editor.h"
#include "world/gk_scenectrl.h"

class DemoClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each run starts as a fresh program does, on the zero key.
    savedKey_ = KeyScheduleOutputs;
    KeyScheduleOutputs = KeyScheduleState{};
    CopyDemoFolder(dir_.path() / "data", kDemoPack1Size, kDemoPack2Size);
    PrepareDataFolder(dir_.path() / "data");
    savedCwd_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    savedLocale_ = SimplifiedLocaleAtStart;
    SimplifiedLocaleAtStart = true;
    sink_ = std::make_unique<ScopedMessageSink>([this](const std::string& t) { messages_.push_back(t); });
    server_ = std::make_unique<testserver::TestServer>();
    server_->OnLine = [this](const std::string& line) { lines_.push_back(line); };
    Form1 = new TForm1();
    Form1->OpenDisplay = false;
    Form1->MinPackSize1 = kDemoPack1Size;
    Form1->MinPackSize2 = kDemoPack2Size;
    const std::vector<std::string> args = {"-datadir", (dir_.path() / "data").string(), "-lsname", "East",
                                           "-gwsname", "Gate", "-gwsip", "127.0.0.1", "-gwsport",
                                           std::to_string(server_->Port())};
    UnitStart(args, Form1->ProgramFile);
    ASSERT_TRUE(Form1->FormCreate(args)) << (messages_.empty() ? "" : messages_[0]);
    Form1->DXTimer1Timer();
    Form1->ForwardInput({InputKind::KeyDown, 32, 0});  // past the splash
    ASSERT_EQ(GameStage->Stage, 1);
  }
  void TearDown() override {
    if (Form1 != nullptr) {
      Form1->FormDestroy();
      delete Form1;
      Form1 = nullptr;
    }
    UnitEnd();
    server_.reset();
    sink_.reset();
    SimplifiedLocaleAtStart = savedLocale_;
    std::filesystem::current_path(savedCwd_);
    KeyScheduleOutputs = savedKey_;
  }

  // Logs in as the demo character and waits until its first map is ready.
  void LogInDemo() {
    GameStage->LoginWindow->AccountEditor->Text = "demo";
    GameStage->LoginWindow->PasswordEditor->Text = "secret1";
    GameStage->LoginWindow->Login();
    ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->AwaitSceneReady == 0 && OwnRole != nullptr; }));
    Frames(3);
  }

  // Changes the copied data folder before the client starts on it.
  virtual void PrepareDataFolder(const std::filesystem::path& /*data*/) {}

  // What the server does each frame besides answering requests and its
  // role's clock (timelines a test starts).
  virtual void StepServer(uint64_t /*nowMs*/) {}

  // Frames of 20 ms with the demo server answering, until pred holds.
  template <class Pred>
  bool RunUntil(Pred pred, int frames = 500) {
    for (int i = 0; i < frames; ++i) {
      if (pred()) return true;
      server_->Poll(1);
      while (auto r = server_->TakeRequest()) testserver::DemoRespond(*server_, *r, demo_);
      testserver::DemoRoleTick(*server_, demo_, clock_.MonotonicMs());
      StepServer(clock_.MonotonicMs());
      server_->Poll(0);
      if (GameLink != nullptr) GameLink->PollEvents(1);
      clock_.Advance(20);
      RunFrame();
    }
    return pred();
  }
  // One frame of the main window (a test may run it its own way).
  virtual void RunFrame() { Form1->DXTimer1Timer(); }
  void Frames(int n) { RunUntil([] { return false; }, n); }

  KeyScheduleState savedKey_;
  FakeClock clock_{5000000};
  ScopedClock scoped_{clock_};
  TempDir dir_;
  std::filesystem::path savedCwd_;
  bool savedLocale_ = false;
  std::vector<std::string> messages_;
  std::unique_ptr<ScopedMessageSink> sink_;
  std::unique_ptr<testserver::TestServer> server_;
  testserver::DemoState demo_;
  // The server's output lines.
  std::vector<std::string> lines_;
};
