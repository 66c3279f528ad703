// The open teaching window as it costs a frame: a full list of 65 taught
// arts from the server, the teaching list scrolled to its last page, the
// mouse resting on a row, the martial-art tab with 50 arts. Glyphs are the
// demo's; "of_20ms_budget" is the frame's drawing as a share of the 20 ms
// frame.
#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "ui/mir_scrollbar.h"
#include "windows/qel_wugontrain.h"
#include "windows/vrn_kfmanager.h"
#include "window_world.h"

namespace {

class TeachingWindowWorld : public bench::WindowWorld {
 public:
  TeachingWindowWorld() : WindowWorld("teaching_window") {
    Plain("teach01", 750, 408, 0x2945);
    Plain("teach02", 200, 60, 0x4208);
    Plain("teach04", 280, 90, 0x4208);
    Plain("teach07", 300, 200, 0x3186);
    Plain("teach08", 88, 20, 0x8410);
    Plain("teach03", 88, 20, 0x8410);
    Plain("pad020", 74, 30, 0x8410);
    Plain("pad021", 74, 30, 0x8410);
    Plain("cls002", 16, 16, 0xF800);
    OwnRole = &role_;
    KFData = &kf_;
    role_.SetFactionId(10);
    for (auto& b : role_.BasicSkills) b.Level = 150;
    for (uint16_t i = 0; i < 50; ++i)
      role_.MartialArts[i] = MartialArtSlot{0, static_cast<uint16_t>(100 + i), 0, static_cast<uint16_t>(6000 + i)};
    role_.MartialArtCount = 50;
    std::string list;
    for (uint16_t i = 0; i < 65; ++i) {
      const uint16_t art = 6000 + i % 50, level = 90;
      list += std::string{static_cast<char>(art & 0xFF), static_cast<char>(art >> 8), static_cast<char>(level),
                          '\0'};
    }
    kf_.FillTeachingList(list);
    for (auto& e : kf_.TeachingList.Entries) e.Name = "武功招式" + std::to_string(e.ArtId);
    Tqel_WuGonTrain& w = *OpenTeachingWindow();
    w.ShowTeaching();
    w.TabClick(2);
    for (int i = 0; i < 20; ++i) w.LeftBar->StepDown();
    w.RightBar->ScrollToEnd();
  }
  ~TeachingWindowWorld() {
    TeachingWindow->CloseClick();
    handler_.ApplyDeferred();
    OwnRole = nullptr;
    KFData = nullptr;
  }

  void Frame(Surface& back) {
    Draw(*TeachingWindow, back, TeachingWindow->Left + 400, TeachingWindow->Top + 201 + 21 * 3);
  }

 private:
  Tgk_Role role_;
  VRN_KFManager kf_;
};

void BM_TeachingWindowFrame(benchmark::State& state) { bench::RunWindowFrames<TeachingWindowWorld>(state); }
BENCHMARK(BM_TeachingWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
