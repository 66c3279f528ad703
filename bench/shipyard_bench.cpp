// The shipyard scene and the sea base, each as a share of the 20 ms frame
// ("of_20ms_budget"): the yard of a large hull with every slot, builder
// and tab filled (the dock picture, part strips and builder figures made in
// memory), ticked, drawn and overlaid by its bar; and the sea base with
// 1000 facilities animated, put on the draw list and drawn, with their
// hit numbers jumping.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "demo_world.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_buildship.h"
#include "features/ships/mir_buildstock.h"
#include "features/ships/sea_objects.h"
#include "platform/surface.h"
#include "res/byte_helpers.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "stage/gk_stagectrl.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

namespace {

// Makes a 16-bit picture in memory that stands in for one read from the data folder. Pixels where
// x + y divides by 7, such as (0,0), (7,0) and (6,1), get 0, which is also the colour key set
// below, so the drawing code meets keyed holes as well as solid pixels.
std::unique_ptr<Tgk_Mem8bit> Picture(int32_t w, int32_t h, uint16_t colour) {
  auto p = std::make_unique<Tgk_Mem8bit>();
  p->Width = w;
  p->Height = h;
  p->AllocPixels();
  // The row step is Pitch / 2 because Pitch counts bytes and a pixel takes two. Stepping by Width
  // would go wrong as soon as rows are padded.
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      p->Pixels[static_cast<size_t>(y) * (p->Pitch / 2) + x] = static_cast<uint16_t>((x + y) % 7 == 0 ? 0 : colour);
  p->SetTransparent(1);
  p->SetColorKey(0);
  return p;
}

// Points the global scene pointers at its own members for as long as it lives. The destructor sets
// them to null and does not restore earlier values, so two of these must not overlap.
struct SeaWorld {
  SeaWorld() {
    role.Id = 7;
    roster.AddMan(7);
    control.SceneKind = 0;
    control.MapNumber = 9857;
    OwnRole = &role;
    MapCharacters = &roster;
    GameScene = &control;
    MapView = &view;
    // Made last, when the role, roster, scene and map view can already be reached through their
    // globals, and deleted first for the same reason.
    SeaShips = new TMir_BoatManager();
  }
  ~SeaWorld() {
    delete SeaShips;
    SeaShips = nullptr;
    OwnRole = nullptr;
    MapCharacters = nullptr;
    GameScene = nullptr;
    MapView = nullptr;
  }
  Tgk_Role role;
  Tgk_ManManager roster;
  Tgk_SceneCtrl control;
  Tgk_MapCtrl view;
};

void BM_ShipyardSceneWithItsBar(benchmark::State& state) {
  bench::DemoDataFolder folder("shipyard");
  bench::DemoSpriteEngine sprites;
  // Declared after the folder and the sprite engine, so it is destroyed before them.
  SeaWorld world;
  Surface back(800, 600);
  FrameNow = 1000;
  auto* yard = new TMir_BuildShip();
  ShipyardModel = yard;
  yard->CaptainId = 7;
  std::string slots;
  for (int s = 1; s <= 42; ++s) slots += std::string(1, static_cast<char>(s)) + "\x15\x40";
  yard->HandleMessage(std::string("\x04\x01\x06\x04Hope", 7) + slots);
  std::string stock;
  // The code depends on i % 12 alone, since i % 3 follows from it: i = 1 and i = 13 both give 10 +
  // 10 + 1 = 21. The 50 entries therefore repeat 12 codes, the largest being 10 + 110 + 2 = 122,
  // which still fits a signed char.
  for (int i = 0; i < 50; ++i) stock += std::string(1, static_cast<char>(10 + (i % 12) * 10 + i % 3)) + "\x20";
  yard->HandleMessage(std::string(1, 6) + stock);
  // Four messages seat the same character, id 7, in places 1 to 4. That id is also the captain's
  // and the one in the roster.
  for (int h = 1; h <= 4; ++h)
    yard->HandleMessage(std::string(1, 7) + IntToBytes(7) + std::string(1, static_cast<char>(h)) + "\x15");
  yard->Background = Picture(800, 600, 0x3186);
  yard->NamePlate = Picture(180, 40, 0x8410);
  yard->EmptyFrame = Picture(60, 60, 0x4208);
  // The picture arrays are filled from index 1, in step with the numbering in the messages; index
  // 0 is left as it was.
  for (size_t i = 1; i <= 4; ++i) {
    yard->BuilderParts[i] = Picture(156, 52, 0x07E0);
    yard->BuilderFigures[i] = Picture(50, 400, 0xF800);
  }
  for (size_t i = 1; i <= 12; ++i) yard->SlotPictures[i] = Picture(156, 52, 0x001F);
  for (size_t i = 1; i <= 5; ++i) yard->Row2Pictures[i] = Picture(156, 52, 0x001F);
  for (size_t i = 1; i <= 4; ++i) yard->Row3Pictures[i] = Picture(156, 52, 0x001F);
  for (size_t i = 1; i <= 7; ++i) yard->TabPictures[i] = Picture(156, 52, 0xFFE0);
  // After SkipWithError the timed loop does not run its body, so the null bar is not painted,
  // while the clean-up below still happens.
  if (ShipyardBar == nullptr || FramePic == nullptr) state.SkipWithError("no yard");
  for (auto _ : state) {
    FrameNow += 20;
    yard->Tick();
    yard->Draw();
    ShipyardBar->Paint(back);
    benchmark::DoNotOptimize(back.Row(0));
  }
  // The inverted rate comes out as seconds per iteration divided by 0.02: a frame of 1 ms reads
  // 0.05, and 1 means the whole frame is used up.
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  // The bar is closed while the yard still exists, and both go before the world and the sprite
  // engine leave scope.
  TMir_BuildStock::CloseBar();
  delete ShipyardModel;
}
BENCHMARK(BM_ShipyardSceneWithItsBar)->Unit(benchmark::kMicrosecond);

void BM_SeaBaseWithAThousandFacilities(benchmark::State& state) {
  bench::DemoDataFolder folder("sea_base");
  bench::DemoSpriteEngine sprites;
  SeaWorld world;
  Tgk_StageCtrl stage;
  FrameNow = 1000;
  // 1000 facilities of every kind over the view's neighbourhood.
  static constexpr uint8_t kKinds[] = {20, 30, 40, 50, 60};
  // The list starts with its record count, which has to agree with the loop below. A record is a
  // kind byte, x and y as words, and a four-byte number.
  std::string list = WordToBytes(1000);
  for (int i = 0; i < 1000; ++i) {
    list += std::string(1, static_cast<char>(kKinds[i % 5]));
    // Lays the facilities out in 40 columns and 25 rows, 25 apart: i = 999 lands at x = 6000 + 39
    // * 25 = 6975 and y = 3500 + 24 * 25 = 4100. As 40 divides by 5, a column holds a single kind.
    list += WordToBytes(static_cast<uint16_t>(6000 + (i % 40) * 25)) + WordToBytes(static_cast<uint16_t>(3500 + (i / 40) * 25));
    list += IntToBytes(5000);
  }
  stage.ReadSeaZoneEquipment(list);
  world.view.SetMapSize(12800, 9600);
  // The same origin is passed as literals to the drawing calls in the loop, so the two must be
  // changed together.
  world.view.OriginX = 6000;
  world.view.OriginY = 3500;
  int32_t frame = 0;
  for (auto _ : state) {
    FrameNow += 20;
    // Every 50 frames the facilities are hit and their numbers jump.
    if (++frame % 50 == 0)
      for (uint32_t i = 0; i < SeaShips->FacilityCount; ++i)
        if (Tqel_SeaZoneEqu* f = SeaShips->FacilityAt(static_cast<int32_t>(i)))
          if (f->HitNumbers) f->HitNumbers->Start(1000 + frame, f->X, f->Y);
    SeaShips->Update();
    // The list is emptied before the facilities register again; otherwise entries would pile up
    // from one iteration to the next and the frame would grow slower.
    world.view.ClearDrawList();
    SeaShips->RegisterForDrawing(6000, 3500);
    for (uint32_t i = 0; i < SeaShips->FacilityCount; ++i)
      if (Tqel_SeaZoneEqu* f = SeaShips->FacilityAt(static_cast<int32_t>(i))) f->Draw(6000, 3500);
    SeaShips->DrawEffects(6000, 3500);
    benchmark::DoNotOptimize(FramePic);
  }
  // Reports the count actually held, so a list that was not read in full shows up as a figure
  // other than 1000.
  state.counters["facilities"] = static_cast<double>(SeaShips->FacilityCount);
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SeaBaseWithAThousandFacilities)->Unit(benchmark::kMicrosecond);

}  // namespace
