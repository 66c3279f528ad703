// Loads arbitrary bytes as a scene-map entry, then draws it and asks it what
// characters and battles ask: nothing may read or write outside the grid,
// the layers or the battle fields, whatever the entry claims.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_folder.h"
#include "mrg_writer.h"
#include "platform/data_path.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "world/map/vrn_scenehandle.h"

// Stores the input as the only entry of a freshly written map archive, loads it as a scene, then
// runs cell, battle-field, drawing and element-state calls on the result. The sizes and counts are
// compared with the scene's limits first, because the later calls work on the grid and lists they
// describe.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (4u << 20)) return 0;
  DataDir = FuzzFolder();
  if (FramePic == nullptr) CreateFramePictures();
  databuilder::MrgWriter maps;
  maps.Add("0007", std::vector<uint8_t>(data, data + size));
  fuzzfolder::Put("dat/WSG.dat", maps.Bytes());
  VRN_SceneHandle scene;
  scene.LoadScene("7");
  if (scene.RowCount > VRN_SceneHandle::MaxRows || scene.ColumnCount > VRN_SceneHandle::MaxColumns) std::abort();
  if (scene.BattleFieldCount < 0 || scene.BattleFieldCount > VRN_SceneHandle::MaxBattleFields) std::abort();
  for (uint16_t c : scene.LayerCounts)
    if (c > VRN_SceneHandle::LayerSlots) std::abort();
  const int32_t w = scene.PixelWidth, h = scene.PixelHeight;
  // w - 1 and w lie on either side of the right edge, as h - 1 and h do at the bottom.
  for (int32_t x : {-5, 0, w - 1, w, 7000})
    for (int32_t y : {-5, 0, h - 1, h, 7000}) {
      // Division truncates toward zero, so -5 becomes cell 0 here; the pixel calls below still get
      // -5.
      scene.IsBlocked(y / 20, x / 20);
      int32_t fx = x, fy = y;
      scene.FindFreeCell(fx, fy);
      scene.NearestBattleField(x, y);
      scene.BlockFootprint(41380, x, y);
    }
  for (int32_t vx : {0, w - 400}) {
    const auto list = scene.DrawGroundLayer(vx, 0);
    for (const auto& [index, depth] : list) {
      scene.DrawLayer3Element(vx, 0, index, static_cast<uint8_t>(depth & 7), static_cast<uint8_t>(index % 11));
      scene.GetLayer3Element(vx, 0, index);
    }
    scene.DrawUpperLayers(vx, 0);
  }
  std::vector<int32_t> states;
  // The input serves again as little-endian states, at most 260; a tail under four bytes is
  // dropped.
  for (size_t i = 0; i + 4 <= size && states.size() < 260; i += 4)
    states.push_back(static_cast<int32_t>(data[i] | data[i + 1] << 8 | data[i + 2] << 16 | uint32_t{data[i + 3]} << 24));
  scene.ApplyElementStates(states);
  return 0;
}
