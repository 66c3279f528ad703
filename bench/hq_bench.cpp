// A headquarters as a share of the 20 ms frame ("of_20ms_budget"): the outer
// headquarters 9601 holding 1,400 objects, a third of them single-cell
// walls that join their neighbours, the rest buildings, every tenth of them
// a burning one while a siege runs with the fire-and-smoke option on; each
// frame the scene pass lists the standing entries near the view and each is
// drawn by its state, its pictures read from the archives as the game does.
// And the builder's frame with the blocked-cell grid shown.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/bx_fight.h"
#include "stage_messages.h"
#include "building_files.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/housing/tev_kbuildingnpc.h"
#include "features/housing/tev_kdraw.h"
#include "game_data.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "world/gk_scenectrl.h"

namespace {

using bench_messages::B;

constexpr uint16_t kHqMap = 9601;
constexpr int32_t kHqObjects = 1400;

void SetHqBudgetShare(benchmark::State& state) {
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}


// 180/8: walls (templates 1 and 2) in rows, buildings of other keys between.
std::string HqFullLayout() {
  std::string p = B(8);
  for (int32_t i = 0; i < kHqObjects; ++i) {
    const int32_t a = 21 + i % 60, b = 45 + (i / 60) % 40;
    const int32_t key = i % 3 == 0 ? 1 + (i / 3) % 2 : 3 + i % 60;
    p += B(key) + B(a) + B(b);
  }
  return p;
}

// The burning buildings' part pictures, and the effect strips (picture,
// frame width, height, first frame's start, frames).
constexpr uint16_t kBurning[] = {356, 357, 360, 363, 365, 366, 369, 372};
struct StripSize {
  int32_t Picture, Width, Height, Start, Frames;
};
constexpr StripSize kStrips[] = {
    {24, 231, 143, 0, 54}, {25, 231, 143, 0, 54}, {26, 231, 143, 0, 54}, {27, 231, 143, 0, 54},
    {28, 147, 92, 0, 54},  {29, 147, 92, 0, 54},  {30, 185, 151, 0, 54}, {31, 185, 143, 0, 54},
    {32, 147, 92, 0, 54},  {33, 185, 151, 0, 54}, {34, 185, 143, 0, 54}, {35, 192, 130, 7, 17},
    {36, 192, 130, 7, 17}, {37, 192, 130, 7, 17}, {38, 192, 130, 7, 17}, {39, 192, 130, 7, 17},
};

// The building files, and the burning buildings' pictures in the second
// headquarters archive (98 x 200 boxes).
void WriteHqFiles(const std::filesystem::path& dir) {
  databuilder::WriteBuildingFiles(dir);
  databuilder::MrgWriter burning;
  for (uint16_t p : kBurning) {
    std::vector<uint16_t> px(98 * 200, 0x8200);
    burning.Add("t00" + std::to_string(p), databuilder::PaletteSheetEntry(98, 200, px));
  }
  databuilder::WriteGameArchive(dir, "pic\\KComMrg2.Mrg", burning);
}

// Strips of flame-coloured frames, as wide as all their frames.
void MakeEffectStrips(TTev_KDraw& layout) {
  for (const StripSize& s : kStrips) {
    auto p = std::make_unique<Tgk_Mem8bit>();
    p->Width = s.Start + s.Width * s.Frames;
    p->Height = s.Height;
    p->AllocPixels();
    for (int32_t y = 0; y < p->Height; ++y)
      for (int32_t x = 0; x < p->Width; ++x)
        p->Pixels[y * (p->Pitch / 2) + x] = (x + y) % 7 == 0 ? 0 : static_cast<uint16_t>(0x8000 | ((x * 3) & 0x7E0));
    p->SetTransparent(1);
    layout.EffectPictures[static_cast<size_t>(s.Picture - TTev_KDraw::FirstEffectPicture)] = std::move(p);
  }
}

struct HqWorld {
  HqWorld() {
    role.Id = 7;
    roster.AddMan(7);
    roster.OwnCharacter().MapNumber = kHqMap;
    control.SceneKind = 6;
    control.MapNumber = kHqMap;
    OwnRole = &role;
    MapCharacters = &roster;
    GameScene = &control;
    GameStage = &stage;
    databuilder::LoadHqTemplates(layout.Templates);
    HqLayout = &layout;
    layout.SetupHqMap(kHqMap);
  }
  ~HqWorld() {
    OwnRole = nullptr;
    MapCharacters = nullptr;
    GameScene = nullptr;
    GameStage = nullptr;
    HqLayout = nullptr;
  }
  Tgk_Role role;
  Tgk_ManManager roster;
  Tgk_SceneCtrl control;
  Tgk_StageCtrl stage;
  TTev_KDraw layout;
};

void BM_HqFrame1400(benchmark::State& state) {
  bench::WithGameDataFolder(state, WriteHqFiles, [&] {
    HqWorld world;
    world.stage.DispatchMessage(180, HqFullLayout());
    if (world.layout.StandLayer.size() < static_cast<size_t>(kHqObjects)) {
      state.SkipWithError("layout not placed");
      return;
    }
    // Every tenth building burns.
    int32_t burning = 0;
    for (size_t i = 0; i < world.layout.StandLayer.size(); ++i) {
      uint16_t& p = world.layout.StandLayer[i].Picture;
      if (p > 6 && i % 10 == 0) p = kBurning[burning++ % 8];
    }
    MakeEffectStrips(world.layout);
    Tgk_GameSet settings;
    settings.SpecialOptions[Tgk_GameSet::HqEffectsOption] = 1;
    GameSettings = &settings;
    auto siege = std::make_unique<TBX_Fight>();
    siege->BattleKind = 5;
    CurrentFight = siege.get();
    std::vector<int32_t> listed;
    int32_t frame = 0;
    for (auto _ : state) {
      // The view wanders over the hall; the strips run on.
      const int32_t vx = (frame % 40) * 48, vy = (frame / 40 % 20) * 32;
      ++frame;
      FrameNow += 20;
      listed.clear();
      world.layout.DrawScene(vx, vy, listed);
      for (int32_t e : listed) world.layout.DrawPlacedObject(vx, vy, e, 0, 0);
      benchmark::DoNotOptimize(FramePic->Pixels[0]);
    }
    CurrentFight = nullptr;
    GameSettings = nullptr;
    // The last frame's pixels that something was drawn on (0: the bench
    // would time an empty view).
    int64_t lit = 0;
    for (int32_t i = 0; i < FramePic->Height * (FramePic->Pitch / 2); ++i) lit += FramePic->Pixels[i] != 0 ? 1 : 0;
    state.counters["lit_pixels"] = static_cast<double>(lit);
    state.counters["entries"] = static_cast<double>(world.layout.StandLayer.size());
    state.counters["burning"] = burning;
  });
}

void BM_HqBuilderGrid(benchmark::State& state) {
  if (FramePic == nullptr) CreateFramePictures();
  HqWorld world;
  world.stage.DispatchMessage(180, HqFullLayout());
  world.control.SceneKind = 7;
  world.layout.ShowGrid = 1;
  world.layout.RebuildEditBlockMap();
  for (auto _ : state) {
    world.layout.DrawEditScene(0, 0);
    benchmark::DoNotOptimize(FramePic->Pixels[0]);
  }
  SetHqBudgetShare(state);
}

}  // namespace

BENCHMARK(BM_HqFrame1400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HqBuilderGrid)->Unit(benchmark::kMicrosecond);
