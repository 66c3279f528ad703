// The map-point tab: the tree built from the list file, the 21-byte move
// request and the 3,000 ms lock.
#include "panel_fixture.h"

namespace {

using databuilder::MoveMapFile;
using databuilder::WriteTableFile;

// Builds list files from Point and Heading records, recreates the panel so that it reads them, and
// checks the tree and the request a double click queues. Node numbers equal record positions,
// headings included, and the request carries that position. A sent request disables the tree, and
// the panel's Tick enables it again after the lock time, so the tests move the fake clock before
// they look. Drain empties the queue, which keeps each check to the latest act.
MoveMapRecord Point(const char* name, int32_t map, int32_t x, int32_t y) {
  MoveMapRecord r;
  r.PlaceName = name;
  r.Destination1 = map;
  r.Destination2 = x;
  r.Destination3 = y;
  r.RecordIndex = 99;  // the panel writes the position over it
  return r;
}
MoveMapRecord Heading(const char* name) {
  MoveMapRecord r;
  r.HeadingFlag = 1;
  r.PlaceName = name;
  return r;
}

class PanelMapMoveTest : public PanelTest {
 protected:
  void Load(const std::vector<MoveMapRecord>& records) {
    WriteTableFile(dir.path(), "dat\\PlugIn_MoveMap.dat", MoveMapFile(records));
    // The list is read when the panel is created, so the file has to be written first.
    Recreate();
  }
  void DoubleClick(int32_t node) {
    panel->TreeView1.ItemIndex = node;
    panel->TreeView1DblClick();
  }
  static std::string I4(int32_t v) { return Tgk_MsgSender::IntToBytes(static_cast<uint32_t>(v)); }
};

TEST_F(PanelMapMoveTest, PointsBeforeTheFirstHeadingHangUnderTheFirstPoint) {
  Load({Point("a", 1000, 1, 1), Point("b", 1000, 2, 2), Heading("村"), Point("c", 1305, 3, 3), Heading("城"),
        Point("d", 1305, 4, 4)});
  std::vector<int32_t> parents;
  std::vector<std::string> texts;
  for (const PanelTreeNode& n : panel->TreeView1.Nodes) {
    parents.push_back(n.Parent);
    texts.push_back(n.Text);
  }
  // Parent -1 marks a top node: "b" hangs under node 0, "c" under heading 2 and "d" under heading
  // 4.
  EXPECT_EQ(parents, (std::vector<int32_t>{-1, 0, -1, 2, -1, 4}));
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "村", "c", "城", "d"}));
  for (int32_t i = 0; i < MoveMapTable->Count(); ++i) EXPECT_EQ(MoveMapTable->Records()[i].RecordIndex, i);
}

TEST_F(PanelMapMoveTest, ADoubleClickMovesOncePerThreeSeconds) {
  Load({Heading("演武村"), Point("演武村", 1000, 120, 340), Point("东门", 1305, -5, 70000)});
  panel->TogglePanel(false);
  DoubleClick(0);
  EXPECT_TRUE(Drain().empty()) << "a heading sends nothing";
  EXPECT_TRUE(panel->TreeView1.Enabled);
  DoubleClick(1);
  const std::string expected = std::string{'\xC1', 3, 2} + I4(protocol_profile::MoveMapMarker) + I4(1) +
                               Tgk_MsgSender::WordToBytes(1000) + I4(120) + I4(340);
  EXPECT_EQ(expected.size(), 21u);
  EXPECT_EQ(Drain(), std::vector<std::string>{expected}) << "the first request goes at once";
  EXPECT_FALSE(panel->TreeView1.Enabled);
  TickAfter(1000);
  DoubleClick(2);
  EXPECT_TRUE(Drain().empty());
  EXPECT_FALSE(panel->TreeView1.Enabled);
  // 1000 + 1999 is 2999 ms after the request, still locked; one more makes 3000. The refused
  // double click in between did not restart the wait.
  TickAfter(1999);
  EXPECT_FALSE(panel->TreeView1.Enabled);
  TickAfter(1);
  EXPECT_TRUE(panel->TreeView1.Enabled);
  DoubleClick(2);
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(7), I4(2) + Tgk_MsgSender::WordToBytes(1305) + I4(-5) + I4(70000))
      << "the position counts headings too";
}

TEST_F(PanelMapMoveTest, WithoutPermissionTheTreeStaysLocked) {
  Load({Point("a", 1000, 1, 1)});
  DoubleClick(0);
  EXPECT_EQ(Drain().size(), 1u);
  stage.AutoPanelPermission = 0;
  // 5000 ms is well past the lock, but the unlocking is part of the per-frame work, which needs
  // the permission.
  TickAfter(5000);
  EXPECT_FALSE(panel->TreeView1.Enabled);
}

TEST_F(PanelMapMoveTest, PointsTheRequestCannotCarryAreNotSent) {
  Load({Point("far", 70000, 1, 1), Point("bad", -1, 1, 1), Point("ok", 65535, 1, 1)});
  for (int32_t node : {0, 1, -1, 3}) {
    // Keeps the lock time out of the result, so that a refusal comes from the point itself: the
    // map number travels in two bytes, and nodes -1 and 3 lie outside the list.
    clock.Advance(3000);
    DoubleClick(node);
    EXPECT_TRUE(Drain().empty()) << node;
    EXPECT_TRUE(panel->TreeView1.Enabled) << node;
  }
  clock.Advance(3000);
  DoubleClick(2);
  EXPECT_EQ(Drain().size(), 1u);
}

TEST_F(PanelMapMoveTest, AMissingOrDamagedListLeavesTheTreeEmpty) {
  Recreate();
  EXPECT_TRUE(panel->TreeView1.Nodes.empty());
  // A count beyond what the file holds, and beyond any list.
  for (uint32_t count : {3u, 10001u}) {
    std::vector<uint8_t> bytes = MoveMapFile({Point("a", 1000, 1, 1)});
    for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(count >> (8 * i));
    // The file is made long enough for all 10001 records, so the refusal must come from the limit
    // on the count, not from missing bytes.
    if (count > 10000) bytes.resize(4 + MoveMapRecord::kSize * 10001, 0);
    std::ofstream(dir.path() / "dat" / "PlugIn_MoveMap.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    Recreate();
    EXPECT_TRUE(panel->TreeView1.Nodes.empty()) << count;
  }
}

}  // namespace
