// One idle frame of the login stage at 800x600: the receive drain and send
// pump on an idle link, the deferred window changes, clearing the back
// surface, drawing the login background and the windows, ageing the picture
// cache and the cursor. "of_20ms_budget" is the frame's time as a fraction of
// the 20 ms a frame may take (presenting on a display not included).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/gk_game.h"
#include "demo.h"
#include "platform/show_message.h"
#include "stage/gk_stagectrl.h"

namespace fs = std::filesystem;

static void BM_IdleLoginFrame(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "qzbench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const fs::path dir = pattern;
  const fs::path savedCwd = fs::current_path();
  fs::current_path(dir);
  databuilder::DemoOptions options;
  options.pack1Size = 36000000;
  options.pack2Size = 30000000;
  databuilder::WriteDemoData(dir / "data", options);
  std::vector<std::string> messages;
  {
    ScopedMessageSink sink([&](const std::string& text) { messages.push_back(text); });
    const std::vector<std::string> args = {"-datadir", (dir / "data").string()};
    Form1 = new TForm1();
    Form1->OpenDisplay = false;
    UnitStart(args, Form1->ProgramFile);
    if (Form1->FormCreate(args)) {
      Form1->DXTimer1Timer();
      GameStage->LeaveStage();  // the splash to the login stage
      Form1->DXTimer1Timer();
      for (auto _ : state) Form1->DXTimer1Timer();
      state.counters["of_20ms_budget"] =
          benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    } else {
      state.SkipWithError(messages.empty() ? "start-up failed" : messages.front().c_str());
    }
    Form1->FormDestroy();
    delete Form1;
    UnitEnd();
  }
  fs::current_path(savedCwd);
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_IdleLoginFrame)->Unit(benchmark::kMicrosecond);
