// A frame of the shark race as it costs in the race phase: five racers
// swimming under progress, the scrolling deep water, branches drifting by
// (two launched at the start, more as the race relaunches them) and the
// ranks and the distance at the bottom. "of_20ms_budget" is the frame's
// update and drawing as a share of the 20 ms frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "chars/gk_role.h"
#include "demo_world.h"
#include "games/wyl_sharkrace.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

std::string RbI32(int32_t v) {
  std::string s(4, '\0');
  std::memcpy(s.data(), &v, 4);
  return s;
}
std::string RbF64(double v) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &v, 8);
  return s;
}
std::string RbB(int v) { return std::string(1, static_cast<char>(v)); }
std::string RbU16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

class SharkRaceWorld {
 public:
  SharkRaceWorld() : data_("shark_race") {
    role_.Id = 7;
    OwnRole = &role_;
    GameLink = &link_;
    GameSender = &sender_;
    savedLog_ = MessageLog;
    MessageLog = &log_;
    GameScene = &scene_;
    frame_.SetSize(800, 600);
    race_ = std::make_unique<TWyl_SharkRace>();
    // Five racers, the own in lane 3; the stages' scenes 1, 2, 3.
    std::string field = RbB(1) + RbB(2) + RbB(3);
    for (int lane = 1; lane <= 5; ++lane)
      field += RbB(lane) + RbI32(lane == 3 ? 7 : 10 + lane) + RbB(1 + lane % 4) + RbF64(40 + 2 * lane);
    race_->HandleMessage(28, field);
    FrameNow = 100000;
    for (int i = 0; i < 400 && race_->Phase == 1; ++i) Step();
    Progress(0);
    for (size_t i = 0; i < 2; ++i) {
      race_->Branches[i]->Setup(120 + 200 * static_cast<int32_t>(i), 80 + 120 * static_cast<int32_t>(i), i == 0 ? 113 : 40,
                                i == 0 ? 40 : 113, 1, i == 0 ? "F_S_Branch2" : "F_S_Branch3");
      race_->Branches[i]->Kind = static_cast<uint8_t>(i == 0 ? 2 : 3);
    }
  }
  ~SharkRaceWorld() {
    race_.reset();
    GameScene = nullptr;
    MessageLog = savedLog_;
    GameSender = nullptr;
    GameLink = nullptr;
    OwnRole = nullptr;
  }
  // Every racer a little further on, as the server's progress tells it.
  void Progress(int32_t step) {
    std::string m;
    for (int lane = 1; lane <= 5; ++lane)
      m += RbI32(lane == 3 ? 7 : 10 + lane) + RbF64(40 + 2 * lane) + RbB(1) +
           RbU16(static_cast<uint16_t>((step * (3 + lane)) % 1200));
    race_->HandleMessage(32, m);
  }
  void Step() {
    FrameNow += 20;
    race_->Update(0, 0);
    race_->Draw(frame_);
  }

 private:
  bench::DemoDataFolder data_;
  Tgk_Role role_;
  Tgk_Commute link_;
  Tgk_MsgSender sender_;
  Tgk_NoteForm log_;
  Tgk_NoteForm* savedLog_ = nullptr;
  Tgk_SceneCtrl scene_;
  Tgk_PlainPic frame_;
  std::unique_ptr<TWyl_SharkRace> race_;
};

void BM_SharkRaceFrame(benchmark::State& state) {
  SharkRaceWorld world;
  int32_t step = 0;
  for (auto _ : state) {
    // The server's progress comes every half second.
    if (++step % 25 == 0) world.Progress(step / 25);
    world.Step();
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SharkRaceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
