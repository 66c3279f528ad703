// The client on the demo data folder without any of the table files of ours
// (neither those whose tables are now the client's own nor those that only
// add rows or texts of ours): it logs in, its error log names none of them,
// and the features whose tables the game gives still offer their rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chars/face_texts.h"
#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "chars/role/role_predicates.h"
#include "features/events/mir_laba.h"
#include "features/family/child_item_lists.h"
#include "features/housing/qel_homehandle.h"
#include "features/ships/cart_line_data.h"
#include "net/race_course_table.h"
#include "platform/data_path.h"
#include "res/choice_tables.h"
#include "res/filelog.h"
#include "res/move_timing_table.h"
#include "res/pet_figure_table.h"
#include "res/porter_table.h"
#include "res/slot_machine_table.h"
#include "support/demo_client.h"
#include "ui/mir_form.h"
#include "windows/choice_answers.h"
#include "windows/mir_drillwugon.h"
#include "windows/world_map_table.h"

namespace {

namespace fs = std::filesystem;

// The table files of ours the client used to read or still may read.
const char* const kOurTableFiles[] = {
    "dat\\BookTable.dat",    "dat\\CartSeat.dat",    "dat\\ChildItemList.dat", "dat\\Differ.dat",
    "dat\\EventNpcSpot.dat", "dat\\FaceText.dat",    "dat\\FamousCast.dat",    "dat\\FightSeeds.dat",
    "dat\\FollowerText.dat", "dat\\HousePlot.dat",   "dat\\MapNameRow.dat",    "dat\\MoveTiming.dat",
    "dat\\NoMemoryWalk.dat", "dat\\NpcTalk.txt",     "dat\\PetFigure.dat",     "dat\\PorterCount.dat",
    "dat\\PracticeRule.dat", "dat\\ProspectBase.dat", "dat\\RaceCourse.dat",   "dat\\Removable.dat",
    "dat\\SceneRemap.dat",   "dat\\SchoolText.dat",  "dat\\SlotMachine.dat",   "dat\\SpritePlace.dat",
    "dat\\TreasurePos.dat",  "dat\\Vexa_Name.dat",   "dat\\Vexa_Tips.dat",     "dat\\WorldMap.dat",
    "dat\\WorldOffset.dat",  "dat\\WorldText.dat",   "dat\\lottery.txt",
};

// Those the demo no longer writes: their tables are the client's own, or
// (the hero names) come with the world-text file.
const char* const kNowCodeFiles[] = {
    "dat\\BookTable.dat",   "dat\\CartSeat.dat",     "dat\\ChildItemList.dat", "dat\\Differ.dat",
    "dat\\FaceText.dat",    "dat\\Vexa_Name.dat",
    "dat\\HousePlot.dat",   "dat\\MoveTiming.dat",   "dat\\NoMemoryWalk.dat",  "dat\\PetFigure.dat",
    "dat\\PorterCount.dat", "dat\\PracticeRule.dat", "dat\\ProspectBase.dat",  "dat\\Removable.dat",
    "dat\\SlotMachine.dat", "dat\\SpritePlace.dat",
};

class BuiltInTablesTest : public DemoClientTest {
 protected:
  void PrepareDataFolder(const fs::path& data) override {
    for (const char* name : kNowCodeFiles) EXPECT_FALSE(DataPath::Find(data, name).has_value()) << name;
    for (const char* name : kOurTableFiles)
      if (const auto found = DataPath::Find(data, name)) fs::remove(*found);
  }
  std::string ErrorLogText() const {
    if (ErrorLog == nullptr) return {};
    std::ifstream in(ErrorLog->FileName(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

TEST_F(BuiltInTablesTest, WithoutOurTableFilesTheGivenTablesStillServe) {
  LogInDemo();
  ASSERT_NE(OwnRole, nullptr);
  Frames(5);

  // No missing file of ours is named.
  const std::string log = ErrorLogText();
  for (const char* name : kOurTableFiles) {
    std::string base = name + 4;
    EXPECT_EQ(log.find(base), std::string::npos) << base << "\n" << log;
  }

  // The practice rules.
  EXPECT_TRUE(IsPracticeMapArt(1006));
  EXPECT_TRUE(IsPracticeMapArt(3704));
  EXPECT_TRUE(IsCastrationBarredArt(4031));
  // The command bar's item removal offers the maze map the demo role
  // carries (41004 lies in 40002..41013).
  ASSERT_NE(OptionListForm, nullptr);
  ShowDiscardList();
  EXPECT_TRUE(OptionListForm->Showing);
  EXPECT_EQ(OptionListForm->Caption, "物品消除");
  EXPECT_NE(std::find(OptionListForm->RowValues2.begin(), OptionListForm->RowValues2.end(), 41004),
            OptionListForm->RowValues2.end());
  OptionListForm->CloseList();
  // The other choice tables.
  EXPECT_EQ(ProspectBase(45206), 59300);
  EXPECT_EQ(SecretBookTable().size(), 245u);
  EXPECT_EQ(ManualBookList().size(), 243u);
  EXPECT_TRUE(MemoryWalkRefused(2));
  // Face texts, the child menu's lists, pet figures, porter counts.
  EXPECT_EQ(GameFaceTexts().Text(4, 2), "你趴在");
  EXPECT_EQ(ChildItemLists::Get().Pickups.size(), 90u);
  int32_t x = 0, y = 0;
  PetFigureOffset(20508, 1, x, y);
  EXPECT_EQ(x, 186);
  EXPECT_EQ(PorterDeliveryCount(28007), 5);
  // The slot machines, move timings, race courses and carriage seats.
  EXPECT_EQ(SlotTables().Kinds[0].Ticket, 58216);
  EXPECT_EQ(SlotTables().Groups[2].Items.size(), 32u);
  EXPECT_EQ(MoveTimings.Find(100601).TotalFrames, 19);
  EXPECT_EQ(RaceCourses.At(1, 75).Kind, 0);
  EXPECT_EQ(CartLineData.SeatPoints[0].size(), 5u);
  // The plot addresses and the sprite placements.
  EXPECT_EQ(Tqel_homeHandle::PlotAddressTable().size(), 384u);
  ASSERT_NE(Tqel_homeHandle::FindAddress(22006, 22), nullptr);
  ASSERT_NE(SpriteEngine, nullptr);
  int32_t dx = 0, dy = 0;
  EXPECT_TRUE(SpriteEngine->Placement().Shift(SpritePlacement::kShadowFrames, 20501, 0, 0, dx, dy));
  EXPECT_EQ(dy, 56);
  // The world map's given origins and point tables (its labels are ours).
  EXPECT_EQ(WorldMapData.OriginOf(9350).Y, -19620);
  EXPECT_EQ(WorldMapData.TablePoint(WorldMapTable::OwnMarker, 1305), (WorldMapPoint{215, 86}));
  EXPECT_TRUE(WorldMapData.Labels.empty());
}

}  // namespace
