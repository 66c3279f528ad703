// An own martial art's two full-screen scenes as shares of the 20 ms frame
// ("of_20ms_budget"), through the window benches' frame loop:
// - the preview: the 1200 x 600 scene picture, the creator's and the
//   partner's battle figures with their bars, the three target creatures
//   and one light step a frame, so that one or two 350 x 350 light layers
//   are added every frame; then the preview window;
// - the light choice: the background, the title strip, four filled slots,
//   sixteen cells and a light being dragged (added), then the light window
//   with the mouse on a cell.
// The bench writes the pictures these scenes read into its data folder.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/arts/dov_editlight.h"
#include "features/arts/dov_kfdemo.h"
#include "features/arts/mir_buildlight.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "role_sprites.h"
#include "window_world.h"
#include "windows/mir_mainwugon.h"
#include "world/gk_scenectrl.h"

namespace {

constexpr std::array<int32_t, 4> kPreviewLights{5, 20, 40, 90};

uint16_t Rgb(int r, int g, int b) { return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)); }

// A light of `frames` frames of size x size stacked vertically: a glow that
// grows frame by frame, in 32 shades (0 outside).
std::vector<uint8_t> GlowEntry(int32_t size, int32_t frames, int tint) {
  std::vector<uint16_t> px(static_cast<size_t>(size) * size * frames, 0);
  const double c = size / 2.0;
  for (int32_t f = 0; f < frames; ++f) {
    const double radius = c * (0.4 + 0.6 * (f + 1) / frames);
    for (int32_t y = 0; y < size; ++y)
      for (int32_t x = 0; x < size; ++x) {
        const double d = std::hypot(x - c, y - c);
        if (d >= radius) continue;
        const int shade = static_cast<int>(31 * (1.0 - d / radius));
        if (shade == 0) continue;
        const int v = shade * 8;
        px[static_cast<size_t>(f * size + y) * size + x] =
            Rgb(tint == 0 ? v : v / 2, tint == 1 ? v : v / 2, tint == 2 ? v : v / 3);
      }
  }
  return databuilder::PaletteSheetEntry(size, size * frames, px);
}

std::vector<uint8_t> PlainEntry(int32_t w, int32_t h, uint16_t colour) {
  return databuilder::PaletteSheetEntry(w, h, std::vector<uint16_t>(static_cast<size_t>(w) * h, colour));
}

void AddArchive(const std::string& path, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
  databuilder::MrgWriter w;
  std::vector<std::string> names;
  for (const auto& [name, bytes] : entries) {
    w.Add(name, bytes);
    names.push_back(name);
  }
  databuilder::MergeGameArchive(DataDir, path, w, names);
}

// The preview's scene, lights and bars, and the target creature.
void WritePreviewPictures() {
  std::vector<uint16_t> scene(1200 * 600);
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 1200; ++x)
      scene[static_cast<size_t>(y) * 1200 + x] = Rgb(40 + y / 5, 60 + x / 10, 120 - y / 6);
  AddArchive("pic\\SceneBG.mrg", {{"g10002", databuilder::JpegEntry(1200, 600, scene)}});
  std::vector<std::pair<std::string, std::vector<uint8_t>>> lights;
  for (size_t i = 0; i < kPreviewLights.size(); ++i)
    lights.push_back({PreviewLightEntryName(kPreviewLights[i]),
                      GlowEntry(TDOV_EditLight::kLightSize, PreviewLightFrames(kPreviewLights[i]), int(i % 3))});
  AddArchive("pic\\KongFu6.mrg", lights);
  std::vector<uint16_t> bars(840 * 24, 0);
  for (int32_t y = 10; y < 20; ++y)
    for (int32_t x = 768; x < 834; ++x) bars[static_cast<size_t>(y) * 840 + x] = y < 15 ? Rgb(250, 200, 0) : Rgb(220, 0, 0);
  AddArchive("FightPic\\FightPic.mrg", {{"chip2", databuilder::PaletteSheetEntry(840, 24, bars)}});
  databuilder::Palette256 palette{};
  for (int i = 1; i < 256; ++i) palette[static_cast<size_t>(i)] = Rgb(i, 255 - i, 90);
  std::vector<databuilder::SpriteFrame> frames;
  for (int d = 0; d < 8; ++d)
    for (int f = 0; f < 8; ++f)
      frames.push_back(databuilder::ShapeFrame(-30, -70, 60, 70, [f](int c, int r) -> uint8_t {
        return (c - 30) * (c - 30) + (r - 40) * (r - 40) < 900 ? static_cast<uint8_t>(1 + (c + r + f) % 200) : 0;
      }));
  AddArchive("role\\NPC.mrg", {{"role\\10507w.cp", databuilder::BuildSpriteFrameEntry(palette, frames)}});
}

// The light choice's background, title and the sixteen lights of page 1.
void WriteLightChoicePictures() {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
  std::vector<uint16_t> back(800 * 380);
  for (int32_t y = 0; y < 380; ++y)
    for (int32_t x = 0; x < 800; ++x) back[static_cast<size_t>(y) * 800 + x] = Rgb(20 + y / 4, 20, 40 + x / 8);
  entries.push_back({"cwugon", databuilder::PaletteSheetEntry(800, 380, back)});
  entries.push_back({"cwtitle", PlainEntry(294, 120, Rgb(200, 180, 60))});
  for (int32_t n = 1; n <= 16; ++n) entries.push_back({LightEntryName(n), GlowEntry(80, 6, int(n % 3))});
  AddArchive("pic\\MirGame4.mrg", entries);
}

class OwnArtWorld : public bench::WindowWorld {
 public:
  OwnArtWorld() : WindowWorld("own_art") {
    WritePreviewPictures();
    WriteLightChoicePictures();
    engine_ = std::make_unique<bench::DemoSpriteEngine>();
    for (const char* name : {"cwugon5", "cwugon10", "cwugon19", "cwugon20", "cwugon26", "cwugon28", "yes001",
                             "yes002", "ivt005", "cwugon17", "cwugon18", "cwugon13", "cwugon14", "cwugon8",
                             "cwugon9"})
      Plain(name, 90, 25, 0x4208);
    PlayerRoster = &players_;
    GameScene = &scene_;
    OwnRole = &role_;
    MapCharacters = &roster_;
    role_.Id = 1;
    role_.Figure = 1;
    role_.QiMax = 1000;
    role_.Qi = 600;
    for (int32_t id : {1, 2}) {
      Tgk_Man& m = *roster_.GetByIndex(roster_.AddMan(id));
      if (id == 1) roster_.OwnMan = &m;
      m.SetFigure(id == 1 ? 1 : 128);
      m.SetName(id == 1 ? "创武者" : "同伴");
      for (int k = 0; k < 3; ++k) m.Worn[static_cast<size_t>(k)].ItemId = static_cast<uint16_t>(2001 + k);
    }
  }
  ~OwnArtWorld() {
    CloseAllOwnArtWindows();
    handler_.ApplyDeferred();
    MapCharacters = nullptr;
    OwnRole = nullptr;
    GameScene = nullptr;
    PlayerRoster = nullptr;
  }

  // A combined art's preview seen by its creator.
  void OpenPreview() { StartLightPreview(1, 2, kPreviewLights, ""); }
  // The light choice of a high-level art, four slots filled, a light held.
  void OpenChoice() {
    OpenLightChoice();
    scene_.SceneKind = 11;
    TMir_BuildLight& d = *LightChoiceData;
    d.RefArtLevel = 200;
    d.ComputePages();
    for (int32_t j = 1; j <= 4; ++j) {
      d.PressAt(0, TMir_BuildLight::CellLeft(j), 204);
      d.ReleaseAt(0, 160 * j - 40, 98);
    }
    d.PressAt(0, TMir_BuildLight::CellLeft(5), 204);
    d.DragTo(420, 150);
  }

  void PreviewFrame(Surface& back) {
    TDOV_EditLight& d = *LightPreviewData;
    d.Draw(*FramePic);
    d.Tick();
    // One light step a frame, round and round, so that every frame adds
    // its layers whatever the timer says.
    if (d.Step >= d.LightEnds[3] - 3) d.Step = d.FrameA = d.FrameB = 0;
    d.LightStep();
    benchmark::DoNotOptimize(FramePic->Pixels[0]);
    Draw(*LightPreviewWindow, back, 640, 52);
  }
  void ChoiceFrame(Surface& back) {
    LightChoiceData->Animate(FrameNow);
    LightChoiceData->Draw(*FramePic);
    benchmark::DoNotOptimize(FramePic->Pixels[0]);
    Draw(*LightChoiceWindow, back, TMir_BuildLight::CellLeft(6) + 10, 214);
  }

 private:
  std::unique_ptr<bench::DemoSpriteEngine> engine_;
  Tgk_PlayerManager players_;
  Tgk_SceneCtrl scene_;
  Tgk_Role role_;
  Tgk_ManManager roster_;
};

class PreviewWorld : public OwnArtWorld {
 public:
  PreviewWorld() { OpenPreview(); }
  void Frame(Surface& back) { PreviewFrame(back); }
};

class LightChoiceWorld : public OwnArtWorld {
 public:
  LightChoiceWorld() { OpenChoice(); }
  void Frame(Surface& back) { ChoiceFrame(back); }
};

void BM_OwnArtPreviewFrame(benchmark::State& state) { bench::RunWindowFrames<PreviewWorld>(state); }
void BM_OwnArtLightChoiceFrame(benchmark::State& state) { bench::RunWindowFrames<LightChoiceWorld>(state); }

}  // namespace

BENCHMARK(BM_OwnArtPreviewFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OwnArtLightChoiceFrame)->Unit(benchmark::kMicrosecond);
