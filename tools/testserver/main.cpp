// The test server program:
//   testserver [--port N] (--script FILE | --demo [--flood KIND [--flood-seconds S] [--flood-rate R]])
// Prints "listening on 127.0.0.1:<port>", then one line per client message.
// With --flood the demo, some seconds after the client asked for its role,
// floods it with random messages of KIND (types, subcodes or random, see
// flood.h) at R a second (10,000) for S seconds (30), probes it four times a
// second and prints, once a second and at the end, "flood ..." lines: probes
// answered and their round trips, keep-alives read, frames read and
// unreadable.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <algorithm>

#include "demo_cart_line_answers.h"
#include "platform/code_page.h"
#include "demo_life.h"
#include "demo_quiz_answers.h"
#include "demo_role.h"
#include "demo_shark_answers.h"
#include "demo_shipyard_answers.h"
#include "demo_voyage.h"
#include "demo_advanced_skill_answers.h"
#include "flood.h"
#include "script.h"
#include "test_server.h"

namespace {

// The flood of --flood: it starts a few seconds after the client asked for
// its role (the game is entered and the first window is up by then); while
// it runs the server reads and answers nothing but the probes.
class FloodRun {
 public:
  FloodRun(testserver::FloodKind kind, double seconds, double rate)
      : source_(kind, 20261229), seconds_(seconds), rate_(rate) {}
  // Notes a request read outside the flood (the role request starts it).
  void Note(const testserver::Request& r, uint64_t nowMs) {
    if (r.type == 25 && startMs_ == 0) startMs_ = nowMs + kLeadMs;
    Count(r, nowMs);
  }
  // True while the flood (or the quiet after it, when the last probes come
  // back) takes the place of the demo's answers.
  bool Step(testserver::TestServer& server, uint64_t nowMs) {
    if (startMs_ == 0 || nowMs < startMs_ || done_) return false;
    const uint64_t elapsed = nowMs - startMs_;
    const auto floodMs = static_cast<uint64_t>(seconds_ * 1000);
    if (elapsed < floodMs) {
      const auto due = static_cast<int64_t>(rate_ * static_cast<double>(elapsed) / 1000.0);
      if (due > source_.Sent) source_.Send(server, static_cast<int>(std::min<int64_t>(due - source_.Sent, 2000)));
      if (elapsed >= nextProbeMs_) {
        probe_.Send(server, nowMs);
        nextProbeMs_ += kProbeEveryMs;
      }
    }
    while (auto r = server.TakeRequest()) Count(*r, nowMs);
    if (!server.HasClient() || server.ClientClosed()) {
      if (closedAtMs_ == 0) {
        closedAtMs_ = nowMs;
        std::cout << "flood client closed its connection at " << Seconds(nowMs - startMs_) << " s" << std::endl;
      }
    }
    if (elapsed >= nextReportMs_) {
      Report(server, nowMs, "flood");
      nextReportMs_ += 1000;
    }
    if (elapsed >= floodMs + kQuietMs) {
      Report(server, nowMs, "flood end");
      done_ = true;
      return false;
    }
    return true;
  }

 private:
  static constexpr uint64_t kLeadMs = 5000, kProbeEveryMs = 250, kQuietMs = 5000;
  static std::string Seconds(uint64_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(ms) / 1000.0);
    return text;
  }
  void Count(const testserver::Request& r, uint64_t nowMs) {
    if (startMs_ == 0 || nowMs < startMs_) return;
    if (r.type == 170) keepAlives_ += Seconds(nowMs - startMs_) + " ";
    probe_.Take(r, nowMs);
  }
  void Report(testserver::TestServer& server, uint64_t nowMs, const char* what) {
    uint64_t worst = 0, sum = 0;
    for (uint64_t rtt : probe_.RoundTrips) {
      worst = std::max(worst, rtt);
      sum += rtt;
    }
    const size_t answered = probe_.RoundTrips.size();
    std::cout << what << " t=" << Seconds(nowMs - startMs_) << " s: sent " << source_.Sent << " (" << source_.Rekeys
              << " re-keys), probes answered " << answered << " of " << probe_.Sent << " (round trip worst " << worst
              << " ms, mean " << (answered ? sum / answered : 0) << " ms, oldest waiting "
              << probe_.OldestAge(nowMs) << " ms), keep-alives at [ " << keepAlives_ << "] s, frames read "
              << server.FramesAccepted() << ", unreadable " << server.FrameErrors().size() << std::endl;
  }
  testserver::FloodSource source_;
  testserver::FloodProbe probe_;
  double seconds_, rate_;
  uint64_t startMs_ = 0, nextProbeMs_ = 0, nextReportMs_ = 0, closedAtMs_ = 0;
  bool done_ = false;
  std::string keepAlives_;
};

}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  std::string scriptFile;
  bool demo = false;
  bool flooding = false;
  testserver::FloodKind floodKind = testserver::FloodKind::Types;
  double floodSeconds = 30, floodRate = 10000;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--port") && i + 1 < argc) port = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--flood") && i + 1 < argc) {
      flooding = true;
      if (!testserver::FloodKindNamed(argv[++i], floodKind)) {
        std::fprintf(stderr, "testserver: --flood takes types, subcodes or random\n");
        return 2;
      }
    } else if (!std::strcmp(argv[i], "--flood-seconds") && i + 1 < argc) floodSeconds = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--flood-rate") && i + 1 < argc) floodRate = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--script") && i + 1 < argc) scriptFile = argv[++i];
    else if (!std::strcmp(argv[i], "--demo")) demo = true;
    else {
      std::fprintf(stderr,
                   "usage: testserver [--port N] (--script FILE | --demo [--flood KIND [--flood-seconds S] "
                   "[--flood-rate R]])\n");
      return 2;
    }
  }
  if (scriptFile.empty() == !demo) {
    std::fprintf(stderr, "testserver: give either --script FILE or --demo\n");
    return 2;
  }
  try {
    testserver::Script script;
    testserver::DemoState demoState;
    if (!scriptFile.empty()) {
      std::ifstream in(scriptFile, std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "testserver: cannot read %s\n", scriptFile.c_str());
        return 2;
      }
      std::ostringstream text;
      text << in.rdbuf();
      script = testserver::Script::Parse(text.str());
    }
    testserver::TestServer server(port);
    // The lines carry the game's GBK texts (names, mail, chat); a terminal
    // reads UTF-8.
    server.OnLine = [](const std::string& line) { std::cout << CodePage::GbkToUtf8(line) << std::endl; };
    std::cout << "listening on 127.0.0.1:" << server.Port() << std::endl;
    FloodRun flood(floodKind, floodSeconds, floodRate);
    for (;;) {
      server.Poll(flooding ? 1 : 100);
      if (demo) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        demoState.NowMs =
            static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
        if (flooding && flood.Step(server, demoState.NowMs)) continue;
        while (auto r = server.TakeRequest()) {
          if (flooding) flood.Note(*r, demoState.NowMs);
          testserver::DemoRespond(server, *r, demoState);
        }
        testserver::DemoBattleTick(server, demoState.Battle, demoState.NowMs);
        testserver::DemoRoleTick(server, demoState,
                                 static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
        testserver::StepDemoLife(server, demoState.Life, demoState.Battle.InBattle);
        testserver::StepDemoSea(server, demoState.Sea);
        testserver::StepDemoQuizzes(server, demoState.Quizzes, demoState.NowMs);
        testserver::StepDemoCartLines(server, demoState.CartLines, demoState.NowMs);
        testserver::StepDemoShipyard(server, demoState.Shipyard);
        testserver::StepDemoSharks(server, demoState.Sharks, demoState.NowMs);
        testserver::StepDemoAdvancedSkills(server, demoState.AdvancedSkills, demoState.NowMs);
        testserver::StepDemoPetErrands(server, demoState, demoState.NowMs);
        continue;
      }
      if (script.Run(server)) break;
    }
    for (int i = 0; i < 10; ++i) server.Poll(10);  // let the last answers leave
    return server.FrameErrors().empty() ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "testserver: %s\n", e.what());
    return 1;
  }
}
