// The battle frame over the demo's data: 50 fighters (25 persons in three
// worn layers, 25 NPC sprites) with statuses, names, bars, hit numbers, ten
// hit marks and target arrows, the cell marks under them, and the frame's
// animation tick; and the same frame as an event fight (battle kind 13)
// carrying 80 character marks, 10 cell tags, three full marker lists,
// poison marks and state labels.
// "of_25ms_budget" is one frame as a fraction of the 25 ms battle frame;
// the goal is at most 0.10.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/bx_steps.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "demo.h"
#include "demo_world.h"
#include "res/blit_kernels.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "res/item_table.h"
#include "res/npc_table.h"
#include "stage/gk_gameset.h"
#include "text/gk_tpu_chin.h"
#include "text/glyph_files.h"
#include "world/gk_scenectrl.h"

namespace {

// Owns every object that the battle globals point to while a benchmark runs. The constructor
// publishes settings, role, roster, screen and fight and fills 50 fighters; the destructor
// withdraws them. The globals are set to null rather than restored, so two of these worlds must
// not be alive at once.
class BattleWorld {
 public:
  BattleWorld() : data_("battle_frame") {
    // Comes before the fighter loop, which reads NpcIdIndex for NPC 9002.
    LoadNpcTable();
    GameSettings = &settings_;
    OwnRole = &role_;
    MapCharacters = &roster_;
    screen_ = std::make_unique<TBX>();
    BattleScreen = screen_.get();
    screen_->LoadBattlePictures();
    fight_ = std::make_unique<TBX_Fight>();
    CurrentFight = fight_.get();
    TBX_Fight& f = *fight_;
    f.BattleKind = 3;
    f.FieldWidth = 800;
    f.FieldHeight = 500;
    SetUpGridGeometry(f);
    for (int32_t i = 0; i < 50; ++i) {
      const bool person = i < 25;
      Human& h = person ? f.People[i] : f.Npcs[i - 25];
      h.InUse = 1;
      h.Camp = static_cast<uint8_t>(1 + i % 2);
      h.Life = 50 + i;
      h.MaxLife = 100;
      h.Gauge = static_cast<uint8_t>(i % 36);
      h.ShortName.Set("侠客" + std::to_string(i));
      // Spreads one status per fighter over the indexes 1 to 20; i = 23 sets index 4.
      h.StatusValues[1 + i % 20] = 1;
      h.LifeChanged = 5;
      h.ShownValue[0] = 120 + i;
      h.ShownValue[3] = -40;
      h.OnHoverCell = static_cast<uint8_t>(i % 7 == 0);
      // Ten of them hit in this frame.
      h.Hurt = static_cast<uint8_t>(i % 5 == 0 ? 1 + i % 12 : 0);
      h.Direction = static_cast<uint8_t>(i % 8);
      // Rows and columns run from 8 to 17 with one fighter to a cell (i = 37 stands at row 15,
      // column 15), so the loop marks 50 different cells.
      const int32_t row = 8 + i % 10, column = 8 + i / 5;
      h.Row = static_cast<uint8_t>(row);
      h.Column = static_cast<uint8_t>(column);
      const FieldGridCell& cell = f.Cell(row, column);
      h.PosX = cell.CellX - 81;
      h.PosY = cell.CellY - 91;
      if (person) {
        h.Number = h.CharId = 1000 + i;
        h.Figure = static_cast<uint16_t>(i % 2 == 0 ? 1 : 128);
        // AddMan returns the index that GetByIndex takes. The roster entry is made under the same
        // CharId as the fighter, and its first three Worn places get items 2001 to 2003.
        Tgk_Man& m = *roster_.GetByIndex(roster_.AddMan(h.CharId));
        for (int k = 0; k < 3; ++k) m.Worn[static_cast<size_t>(k)].ItemId = static_cast<uint16_t>(2001 + k);
      } else {
        h.Number = 9002;
        // All NPCs share the number 9002, so the slot is worked into the id to keep it unique: i =
        // 27 is slot 2 and gets 100209002.
        h.CharId = 100000000 + (i - 25) * 100000 + 9002;
        h.RosterIndex = NpcIdIndex[9002];
      }
      f.Cell(row, column).MoveMark = 1;
    }
    // Each table has its slots 0 to 24 filled, hence 25 for both, set before the index is rebuilt.
    f.PeopleHighWater = f.NpcHighWater = 25;
    f.RebuildFighterIndex();
    f.FighterLimit = 50;
    f.CtrlHeld = 1;
  }
  ~BattleWorld() {
    // Only MakeEventFight publishes the scene, so the global is cleared only if it points to this
    // one.
    if (GameScene == &scene_) GameScene = nullptr;
    // Each global is cleared before its object is freed, so it never points to a destroyed fight
    // or screen.
    CurrentFight = nullptr;
    fight_.reset();
    BattleScreen = nullptr;
    screen_.reset();
    MapCharacters = nullptr;
    OwnRole = nullptr;
    GameSettings = nullptr;
  }
  TBX& Screen() { return *screen_; }
  TBX_Fight& Fight() { return *fight_; }
  // The event fight's lists at their fullest.
  void MakeEventFight() {
    TBX_Fight& f = *fight_;
    // Changes the fight the constructor has already filled; the fighters, their cells and their
    // positions stay as they are.
    f.BattleKind = 13;
    GameScene = &scene_;
    // The ids run from 1000 to 1079. The first 25 are those of the persons in the fight; the other
    // 55 belong to no fighter here.
    for (int32_t i = 0; i < 80; ++i) scene_.CharacterMarks[static_cast<size_t>(i)] = {1000 + i, 1 + i % 23, 1, 2};
    for (int32_t i = 0; i < 10; ++i)
      f.CellTags[static_cast<size_t>(i)] = {static_cast<uint8_t>(8 + i), static_cast<uint8_t>(12 + i),
                                            static_cast<uint16_t>(1 + i)};
    for (int32_t l = 0; l < 3; ++l) {
      // Lays the markers out 40 to a line, each list starting three lines after the one before: i
      // = 41 in list 1 gives 6 and 9 as the last two values.
      for (int32_t i = 0; i < TBX_Fight::MarkerCapacity; ++i)
        f.MarkerLists[l][i] = MarkerRecord{1, 37283, 5 + i % 40, 5 + i / 40 + 3 * l};
      f.MarkerCounts[l] = TBX_Fight::MarkerCapacity;
    }
    for (int32_t i = 0; i < 25; ++i) {
      Human& h = f.People[i];
      // Nine of the 25 persons are poisoned (i = 0, 3, up to 24), and the mark repeats the value.
      h.PoisonValue = i % 3 == 0 ? 200 : 0;
      h.PoisonMark = static_cast<uint16_t>(h.PoisonValue);
      // Text and position are set for all 25, but only seven persons (i = 0, 4, up to 24) have the
      // label switched on.
      h.LabelShown = static_cast<uint8_t>(i % 4 == 0);
      h.LabelText.Set("无敌");
      // Taken from the position the constructor gave the fighter, so it must be worked out again
      // if that position changes.
      h.LabelX = h.PosX + 120;
      h.LabelY = h.PosY + 30;
    }
    // The timer has to be created before its text can be set.
    f.PoisonTimer.emplace();
    f.PoisonTimer->Text = "4";
    f.BossStages = {2, 3, 4, 0};
  }

 private:
  // Members are built in this order and destroyed in reverse, so the data folder is there first
  // and goes last.
  bench::DemoDataFolder data_;
  bench::DemoSpriteEngine engine_;
  Tgk_GameSet settings_;
  Tgk_Role role_;
  Tgk_ManManager roster_;
  Tgk_SceneCtrl scene_;
  std::unique_ptr<TBX> screen_;
  std::unique_ptr<TBX_Fight> fight_;
};

}  // namespace

static void BM_BattleFrame50FightersWithStatus(benchmark::State& state) {
  BattleWorld world;
  for (auto _ : state) {
    // Clearing all 600 rows is inside the timed loop and counts towards the frame's share.
    FillRows800(FramePic->Pixels, 0, 600);
    world.Screen().DrawBattle();
    // Pixel at row 300, column 400, the middle of the picture; reading it keeps the drawing from
    // being optimised away.
    benchmark::DoNotOptimize(FramePic->Pixels[300 * 800 + 400]);
  }
  // Time per frame over 0.025 s: a frame of 2.5 ms reads 0.10, just at the goal.
  state.counters["of_25ms_budget"] =
      benchmark::Counter(0.025, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BattleFrame50FightersWithStatus)->Unit(benchmark::kMicrosecond);

static void BM_BattleFrameEventFightWithMarksTagsAndMarkers(benchmark::State& state) {
  BattleWorld world;
  // Filled before the loop, so the time covers drawing the lists and not building them.
  world.MakeEventFight();
  for (auto _ : state) {
    FillRows800(FramePic->Pixels, 0, 600);
    world.Screen().DrawBattle();
    benchmark::DoNotOptimize(FramePic->Pixels[300 * 800 + 400]);
  }
  state.counters["of_25ms_budget"] =
      benchmark::Counter(0.025, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BattleFrameEventFightWithMarksTagsAndMarkers)->Unit(benchmark::kMicrosecond);
