// The advanced equipment windows as they cost a frame, shares of the 20 ms
// frame ("of_20ms_budget"): the open repair window with every grid full (a
// full inventory page, twelve crystals, eight payment items, the worn item
// in its slot and its hint), and the radar in its sweep (its strip frame,
// arrow and disabled faces; the sound is off in a bench).
#include <cstdint>
#include <tuple>

#include "chars/gk_role.h"
#include "demo_advanced_skills.h"
#include "demo_items.h"
#include "features/arts/qel_highlevelskillrepair.h"
#include "features/arts/qel_radar.h"
#include "res/item_table.h"
#include "ui/mir_grid.h"
#include "window_world.h"

namespace {

class RepairWindowWorld : public bench::WindowWorld {
 public:
  RepairWindowWorld() : WindowWorld("repair_window") {
    LoadItemTable();
    for (const auto& [key, w, h, colour] :
         {std::tuple{"lote06", 570, 449, 0x2945}, std::tuple{"advskl04", 200, 40, 0x4208},
          std::tuple{"itmscrl", 12, 168, 0x8410}, std::tuple{"market03", 232, 168, 0x18C3},
          std::tuple{"itmcell", 44, 44, 0x4208}, std::tuple{"advskl03", 126, 168, 0x18C3},
          std::tuple{"advskl02", 84, 162, 0x18C3}, std::tuple{"seaf18", 102, 23, 0x0000},
          std::tuple{"seaf46", 35, 17, 0x8410}, std::tuple{"pad015", 76, 30, 0x8410},
          std::tuple{"pad016", 76, 30, 0x8410}, std::tuple{"cls002", 16, 16, 0xF800}})
      Plain(key, w, h, static_cast<uint16_t>(colour));
    OwnRole = &role_;
    // A full first page: the grid shows 20 of them and scrolls.
    for (int i = 0; i < 40; ++i) role_.AddItem(databuilder::DemoSwordItem, static_cast<uint16_t>(i + 1), 100, 0);
    RepairWindow = new Tqel_HighLevelSkillRepair();
    Tqel_HighLevelSkillRepair& w = *RepairWindow;
    w.TakeRecipe(databuilder::DemoWornAdvancedSword);
    w.RepairSlot->PutItemAt(databuilder::DemoWornAdvancedSword, 0, databuilder::DemoAdvancedSwordWorn, 0, 0, 0, 0);
    for (int i = 0; i < Tqel_HighLevelSkillRepair::CrystalCells; ++i)
      w.CrystalGrid->PutItemAt(databuilder::DemoRepairCrystal, static_cast<uint16_t>(i), 1, 0, 1, i, 1);
    for (int i = 0; i < 8; ++i) w.PaymentGrid->PutItemAt(databuilder::DemoPillItem, static_cast<uint16_t>(i), 1, 0, 1, i, 1);
    w.SetVisible(true);
  }
  ~RepairWindowWorld() {
    delete RepairWindow;
    RepairWindow = nullptr;
    OwnRole = nullptr;
  }

  void Frame(Surface& back) { Draw(*RepairWindow, back, RepairWindow->Left + 300, RepairWindow->Top + 100); }

 private:
  Tgk_Role role_;
};

void BM_RepairWindowFrame(benchmark::State& state) { bench::RunWindowFrames<RepairWindowWorld>(state); }
BENCHMARK(BM_RepairWindowFrame)->Unit(benchmark::kMicrosecond);

class RadarWorld : public bench::WindowWorld {
 public:
  RadarWorld() : WindowWorld("radar") {
    Plain("radar", 101, 102, 0x0200);
    for (const char* strip : {"radarR", "radarY", "radarG"}) Plain(strip, 93 * 6, 94, 0x07E0);
    Plain("radar01", 41 * 9, 41, 0xFFE0);
    for (const char* face : {"UnApp", "UnCan", "AppRes", "CanSer", "AppRes_s", "CanSer_s"}) Plain(face, 40, 20, 0x8410);
    RadarWindow = new Tqel_Radar();
    RadarWindow->Level = 2;
    RadarWindow->Direction = 3;
    // Past the opening steps: every frame sweeps.
    RadarWindow->StepCount = Tqel_Radar::OpeningSteps + 1;
    RadarWindow->OpenTick = FrameNow;
    RadarWindow->SetVisible(true);
  }
  ~RadarWorld() {
    delete RadarWindow;
    RadarWindow = nullptr;
  }

  void Frame(Surface& back) {
    // The sound has just played: the loop measures the drawing alone.
    RadarWindow->SoundTick = FrameNow;
    Draw(*RadarWindow, back, 10, 10);
  }
};

void BM_RadarSweepFrame(benchmark::State& state) { bench::RunWindowFrames<RadarWorld>(state); }
BENCHMARK(BM_RadarSweepFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
