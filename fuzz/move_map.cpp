// Loads the saved map points (dat\PlugIn_MoveMap.dat) from arbitrary bytes
// and builds the panel's tree from them: a refused file leaves the table as
// it was, and every node's parent is an earlier node.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <vector>

#include "autopanel/tform3.h"
#include "fuzz_folder.h"
#include "res/gk_file.h"
#include "res/move_map_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TForm3* panel = [] {
    DataDir = fuzzfolder::Folder();
    return new TForm3();
  }();
  try {
    MoveMapTable->LoadFromBytes(std::vector<uint8_t>(data, data + size), "PlugIn_MoveMap.dat");
  } catch (const std::exception&) {
  }
  if (MoveMapTable->Count() > MoveMapRecord::kMaxRecords) std::abort();
  panel->FillMoveMapTree();
  const auto& nodes = panel->TreeView1.Nodes;
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].Parent >= static_cast<int32_t>(i)) std::abort();
  for (int32_t n : {-1, 0, 1, static_cast<int32_t>(nodes.size())}) {
    panel->TreeView1.ItemIndex = n;
    panel->MoveMapTimer.Reset();
    panel->TreeView1DblClick();
  }
  return 0;
}
