// What a hostile server's flood costs the client: the demo client logged in
// over loopback to the test server's demo, then frames as the main loop runs
// them, each with 200 random server messages (10,000 a second at 50 frames
// a second) of random types or of random feature sub-codes, against the
// same frame without messages. "per_message_us" is the cost of one message
// (the flood frame less the quiet one, over 200), "of_20ms_budget" the flood
// frame's share of the 20 ms frame, "waiting" the messages the frames left
// for later (0: the client keeps up), "ratio" the flood frame over the quiet
// one.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/gk_game.h"
#include "demo.h"
#include "demo_scene.h"
#include "flood.h"
#include "net/gk_commute.h"
#include "net/key_schedule.h"
#include "platform/input_map.h"
#include "platform/show_message.h"
#include "script.h"
#include "stage/gk_loginform.h"
#include "stage/gk_stagectrl.h"
#include "test_server.h"
#include "ui/gk_editor.h"
#include "world/gk_scenectrl.h"

namespace fs = std::filesystem;

namespace {

// The client in the game stage on the demo map, over loopback.
class LoggedInClient {
 public:
  LoggedInClient() {
    std::string pattern = (fs::temp_directory_path() / "qzbench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    dir_ = pattern;
    saved_ = fs::current_path();
    fs::current_path(dir_);
    databuilder::DemoOptions options;
    options.pack1Size = 2000;
    options.pack2Size = 1500;
    databuilder::WriteDemoData(dir_ / "data", options);
    sink_ = std::make_unique<ScopedMessageSink>([this](const std::string& t) { messages_.push_back(t); });
    KeyScheduleOutputs = KeyScheduleState{};
    server_ = std::make_unique<testserver::TestServer>();
    const std::vector<std::string> args = {"-datadir", (dir_ / "data").string(), "-lsname", "East", "-gwsname",
                                           "Gate", "-gwsip", "127.0.0.1", "-gwsport", std::to_string(server_->Port())};
    Form1 = new TForm1();
    Form1->OpenDisplay = false;
    Form1->MinPackSize1 = options.pack1Size;
    Form1->MinPackSize2 = options.pack2Size;
    UnitStart(args, Form1->ProgramFile);
    if (!Form1->FormCreate(args)) return;
    Form1->DXTimer1Timer();
    Form1->ForwardInput({InputKind::KeyDown, 32, 0});  // past the splash
    Tgk_LoginForm& login = *GameStage->LoginWindow;
    login.AccountEditor->Text = "demo";
    login.PasswordEditor->Text = "secret1";
    login.Login();
    for (int i = 0; i < 600 && !(GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap); ++i)
      Frame(true);
    for (int i = 0; i < 50; ++i) Frame(true);
    ready_ = GameScene != nullptr && GameStage->Stage == Tgk_StageCtrl::StageGame;
  }
  ~LoggedInClient() {
    if (Form1 != nullptr) {
      Form1->FormDestroy();
      delete Form1;
      Form1 = nullptr;
    }
    UnitEnd();
    server_.reset();
    sink_.reset();
    if (!dir_.empty()) {
      fs::current_path(saved_);
      std::error_code ec;
      fs::remove_all(dir_, ec);
    }
  }
  LoggedInClient(const LoggedInClient&) = delete;
  LoggedInClient& operator=(const LoggedInClient&) = delete;
  bool Ready() const { return ready_; }
  testserver::TestServer& Server() { return *server_; }

  // One frame as the main loop runs it; the demo answers while logging in,
  // the flood's server only reads.
  void Frame(bool answer) {
    server_->Poll(answer ? 2 : 0);
    while (auto r = server_->TakeRequest())
      if (answer) testserver::DemoRespond(*server_, *r, demo_);
    server_->Poll(0);
    if (GameLink != nullptr) GameLink->PollEvents(answer ? 2 : 1);
    try {
      Form1->DXTimer1Timer();
    } catch (const std::exception&) {
      ++escaped_;
    }
  }
  int Escaped() const { return escaped_; }

 private:
  fs::path dir_, saved_;
  std::vector<std::string> messages_;
  std::unique_ptr<ScopedMessageSink> sink_;
  std::unique_ptr<testserver::TestServer> server_;
  testserver::DemoState demo_;
  bool ready_ = false;
  int escaped_ = 0;
};

constexpr int kPerFrame = 200;

double FrameSeconds(LoggedInClient& client, testserver::FloodSource* flood, int frames) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    if (flood != nullptr) flood->Send(client.Server(), kPerFrame);
    client.Frame(false);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

void BM_FloodFrame(benchmark::State& state) {
  LoggedInClient client;
  if (!client.Ready()) {
    state.SkipWithError("the demo login did not reach the game");
    return;
  }
  testserver::FloodSource flood(state.range(0) == 0 ? testserver::FloodKind::Types : testserver::FloodKind::SubCodes,
                                20261229);
  double quiet = 0, busy = 0;
  int64_t rounds = 0;
  size_t waiting = 0;
  for (auto _ : state) {
    quiet += FrameSeconds(client, nullptr, 5);
    busy += FrameSeconds(client, &flood, 5);
    waiting = std::max(waiting, GameLink != nullptr ? GameLink->ReceivedTypes.size() : 0);
    ++rounds;
  }
  quiet /= static_cast<double>(rounds);
  busy /= static_cast<double>(rounds);
  state.counters["per_message_us"] = (busy - quiet) / kPerFrame * 1e6;
  state.counters["of_20ms_budget"] = busy / 0.02;
  state.counters["waiting"] = static_cast<double>(waiting);
  state.counters["ratio"] = quiet > 0 ? busy / quiet : 0;
  state.counters["escaped"] = client.Escaped();
}
BENCHMARK(BM_FloodFrame)->Arg(0)->Arg(1)->ArgName("subcodes")->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
