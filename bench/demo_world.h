// What the benches that draw the game's own screens share: the demo's data
// in a folder of the bench's own, with the glyphs and the game font loaded
// from it (DataDir points there while it lives), and the sprite engine with
// fixed cache budgets (set as SpriteEngine while it lives). A world class
// holds them as its first members, so that they outlive what it builds on
// them.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "chars/mainrole.h"
#include "demo.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "res/item_table.h"
#include "text/gk_tpu_chin.h"
#include "text/glyph_files.h"

namespace bench {

class DemoDataFolder {
 public:
  explicit DemoDataFolder(const std::string& name) : saved_(DataDir) {
    static int made = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("qz_" + name + "_bench_" + std::to_string(getpid()) + "_" + std::to_string(made++));
    databuilder::DemoOptions options;
    options.pack1Size = options.pack2Size = 1000;
    databuilder::WriteDemoData(dir_, options);
    DataDir = dir_.string() + "/";
    GlyphChineseType = 0;
    LoadGlyphFiles();
    CreateGameFont(2);
  }
  ~DemoDataFolder() {
    FreeGameFont();
    DataDir = saved_;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  DemoDataFolder(const DemoDataFolder&) = delete;
  DemoDataFolder& operator=(const DemoDataFolder&) = delete;

 private:
  std::string saved_;
  std::filesystem::path dir_;
};

// Needs the data folder: it loads the item table and the frame pictures.
class DemoSpriteEngine {
 public:
  DemoSpriteEngine() {
    LoadItemTable();
    if (FramePic == nullptr) CreateFramePictures();
    engine_ = Tmainrole::Create();
    engine_->FrameCacheBudgets = {16 << 20, 16 << 20, 16 << 20};
    SpriteEngine = engine_.get();
  }
  ~DemoSpriteEngine() { SpriteEngine = nullptr; }
  DemoSpriteEngine(const DemoSpriteEngine&) = delete;
  DemoSpriteEngine& operator=(const DemoSpriteEngine&) = delete;

  Tmainrole& Engine() { return *engine_; }

 private:
  std::unique_ptr<Tmainrole> engine_;
};

}  // namespace bench
