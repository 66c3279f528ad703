// Loads arbitrary bytes as an interface picture (first byte even: a picture
// record of pic\menu.mrg; odd: a palette picture of pic\KComMrg.mrg) and
// draws, reads and evicts it every way the cache offers, in a pool small
// enough to force compaction.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_folder.h"
#include "mrg_writer.h"
#include "pictures.h"
#include "platform/errors.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  DataDir = fuzzfolder::Folder();
  const bool palette = (data[0] & 1) != 0;
  std::error_code ec;
  std::filesystem::remove(DataDir + "pic/menu.mrg", ec);
  std::filesystem::remove(DataDir + "pic/KComMrg.mrg", ec);
  databuilder::MrgWriter w;
  w.Add("fuzz", std::vector<uint8_t>(data + 1, data + size));
  w.Add("other", databuilder::MenuPicEntry(3, 2, {1, 0, 2, 3, 0, 4}));
  fuzzfolder::Put(palette ? "pic/KComMrg.mrg" : "pic/menu.mrg", w.Bytes());
  MenuPicPoolSize = 2048;
  try {
    Tgk_CachePicDB cache(DataDir + "pic\\menu.mrg");
    cache.SurfaceBudget = 4096;
    cache.DirectMode = (data[0] & 2) != 0;
    const int32_t id = cache.IndexOfPic("fuzz");
    const int32_t other = cache.IndexOfPic("other");
    Surface target(64, 48);
    Tgk_PlainPic pic;
    pic.SetSize(40, 30);
    for (int round = 0; round < 3; ++round) {
      cache.DrawPic(id, target, -3, 5, true);
      cache.DrawPicRect(id, target, 10, -2, Rect{-1, 1, 30, 20}, false);
      cache.StretchPic(id, target, Rect{-5, -5, 70, 50}, Rect{0, 0, 7, 9}, round == 1);
      cache.DrawPicToPic(id, pic, 2, 2, true);
      cache.DrawPicRectToPic(id, pic, -4, 3, Rect{1, 1, 50, 50}, false);
      cache.IsOpaqueAt(id, 1, 1);
      cache.GetPixelAt(id, 0, 0);
      cache.DrawPic(other, target, 0, 0, true);
      for (int k = 0; k <= round; ++k) cache.AgePictures();
    }
    cache.CompactPool();
    cache.FreeIdleSurfaces();
  } catch (const GameError&) {
  }
  return 0;
}
