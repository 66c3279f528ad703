// Arbitrary bytes as a figure body entry and a numbered sprite entry: every
// direction is loaded and every frame drawn at both sizes and onto a display,
// so a damaged entry is either refused or drawn within its buffers.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_folder.h"
#include "chars/mainrole.h"
#include "mrg_writer.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  static Tmainrole* engine = [] {
    TintTables.Fill();
    auto* e = new Tmainrole();
    e->FrameCacheBudgets = {1 << 20, 1 << 20, 1 << 20};
    return e;
  }();
  static Tgk_PlainPic* pic = [] {
    auto* p = new Tgk_PlainPic();
    p->SetSize(320, 240);
    return p;
  }();
  static Surface display(320, 240);
  DataDir = FuzzFolder();
  const std::vector<uint8_t> entry(data, data + size);
  databuilder::MrgWriter writer;
  writer.Add("role\\m10000.cp1", entry);
  writer.Add("role\\10001w.cp", entry);
  writer.Write(DataDir + "fuzz.mrg");
  engine->SetArchive(Tmainrole::FigureArchiveIndex(1, 1), std::make_unique<Tgk_MrgFile>("fuzz.mrg"));
  engine->SetArchive(29, std::make_unique<Tgk_MrgFile>("fuzz.mrg"));  // role\NPC.mrg
  std::array<uint16_t, 3> worn{65534, 0, 0};
  for (int32_t d = 0; d < 8; ++d) {
    for (int32_t f = -1; f <= kSpriteFramesPerDirection; ++f) {
      engine->DrawSpriteFrame(160, 120, 0, 13, *pic, f, d, 1, 10001, nullptr);
      engine->DrawSpriteFrameSmall(160, 120, 1, 5, *pic, f, d, 1, 10001, nullptr);
      if (f > kFigureFramesPerDirection) continue;
      worn[0] = 65534;
      engine->DrawBattleFigure(160, 120, 0, 0, 1, 1, 0, 31, *pic, worn, f, d, 1, 1, nullptr);
      worn[0] = 65534;
      engine->DrawMapFigure(160, 120, 0, 0, 1, 1, 0, 0, *pic, worn, f, d, 1, 1, nullptr);
      worn[0] = 65534;
      engine->DrawFigureOnSurface(160, 120, 0, 0, Rect{100, 50, 200, 150}, display, worn, f, d, 1, 1, nullptr);
    }
  }
  // The next input starts from empty caches.
  for (int32_t i = 0; i < 300; ++i) {
    engine->FreeSpriteSlot(i);
    engine->FreeBodySlot(i);
  }
  return 0;
}
