// The map-point tab: the points of dat\PlugIn_MoveMap.dat under their
// headings; a double click on a point asks the server to move the character
// there, at most once per 3,000 ms.
#include <exception>

#include "autopanel/tform3.h"
#include "res/filelog.h"
#include "res/gk_file.h"
#include "res/move_map_table.h"
#include "requests/daily_requests.h"
#include "text/gbbig5_convert.h"

namespace {
constexpr uint32_t kMoveLockMs = 3000;
}

void TForm3::LoadMoveMapList() {
  if (MoveMapTable == nullptr) return;
  try {
    MoveMapTable->LoadFromFile(DataDir + "dat\\PlugIn_MoveMap.dat",
                               [](std::string_view gb) { return LocalizeText(gb); });
  } catch (const std::exception& e) {
    // A damaged list leaves the tree empty; the program goes on.
    WriteErrorLog(std::string("TForm3.LoadMoveMapList: ") + e.what());
  }
  if (MoveMapTable->Count() > 0) FillMoveMapTree();
}

void TForm3::FillMoveMapTree() {
  TreeView1.Nodes.clear();
  TreeView1.ItemIndex = -1;
  if (MoveMapTable == nullptr) return;
  auto& records = MoveMapTable->Records();
  int32_t group = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    MoveMapRecord& r = records[i];
    r.RecordIndex = static_cast<int32_t>(i);
    PanelTreeNode node;
    node.Text = r.PlaceName;
    if (r.HeadingFlag != 0) {
      group = static_cast<int32_t>(i);
    } else if (static_cast<size_t>(group) < TreeView1.Nodes.size()) {
      node.Parent = group;
    }
    TreeView1.Nodes.push_back(node);
  }
}

void TForm3::TreeView1DblClick() {
  const int32_t n = TreeView1.ItemIndex;
  if (n < 0 || MoveMapTable == nullptr || n >= MoveMapTable->Count()) return;
  const MoveMapRecord& r = MoveMapTable->Records()[static_cast<size_t>(n)];
  if (r.HeadingFlag != 0) return;
  if (!MoveMapTimer.Passed(kMoveLockMs)) return;
  MoveMapTimer.Start();
  if (r.RecordIndex != n) return;
  // The request carries the map in 16 bits: a point beyond them is not sent.
  if (r.Destination1 < 0 || r.Destination1 > 65535) {
    WriteErrorLog("TForm3.TreeView1DblClick: map " + std::to_string(r.Destination1) + " of point " +
                  std::to_string(n) + " does not fit 16 bits");
    return;
  }
  TreeView1.Enabled = false;
  try {
    SendMoveMapRequest(n, static_cast<uint16_t>(r.Destination1), r.Destination2, r.Destination3);
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("TForm3.TreeView1DblClick: ") + e.what());
  }
}

void TForm3::MapMoveCooldown() {
  if (!TreeView1.Enabled && Due(MoveMapTimer, kMoveLockMs)) TreeView1.Enabled = true;
}
