// Message 194, the sea headquarters: the facility list, the depot counts,
// the arrangement of the zone and the holy beast.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "chars/gk_npc.h"
#include "mrg_writer.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_commandform.h"
#include "features/orgs/org_windows.h"
#include "features/orgs/zel_seazoneedit.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/sea_objects.h"
#include "service_message_fixture.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"
#include "ui/gk_messageform.h"

namespace {

// Feeds bodies of message 194 to the stage and checks what they leave in the ship manager, the
// zone editor, the depot and feeding windows, the message box and the stage's own fields. Send194
// puts the sub-code in front; a body cut short makes it return false. The fixture lends its ship
// manager and message box to the shared pointers. A window that a case builds on its own stack has
// to be taken out of the menu handler before the case ends.
class SeaHeadquartersTest : public ServiceMessageTest {
 protected:
  SeaHeadquartersTest() {
    SeaShips = &ships;
    SharedMessageBox = &box;
  }
  ~SeaHeadquartersTest() override {
    Tgk_StageCtrl::FreeSeaHeadquartersWindows();
    SeaDepotWindow = nullptr;
    SeaBeastFeedWindow = nullptr;
    SharedMessageBox = nullptr;
    SeaShips = nullptr;
  }
  // One facility takes 9 bytes: kind, two words for the position, four bytes of strength.
  static std::string Record(int kind, int x, int y, int hp) { return Bt(kind) + W(x) + W(y) + I(hp); }
  bool Send194(int sub, const std::string& body) { return Send(194, Bt(sub) + body); }

  TMir_BoatManager ships;
  Tgk_MessageForm box;
};

TEST_F(SeaHeadquartersTest, AnEmptyListKeepsAllAndASecondListNumbersFromOne) {
  ASSERT_TRUE(Send194(1, W(3) + Record(40, 100, 100, 5) + Record(30, 200, 200, 5) + Record(20, 300, 300, 5)));
  ASSERT_EQ(ships.FacilityCount, 3u);
  const Tqel_SeaZoneMark* mark = ships.ZoneMark.get();
  ASSERT_NE(mark, nullptr);
  // The command bar keeps the raw list: the count word and three records of 9 bytes.
  EXPECT_EQ(command.SeaZoneList.size(), 2u + 27u);

  ASSERT_TRUE(Send194(1, W(0)));
  EXPECT_EQ(ships.FacilityCount, 3u);
  EXPECT_EQ(ships.ZoneMark.get(), mark) << "not even a new marker";

  ASSERT_TRUE(Send194(1, W(2) + Record(60, 1, 2, 3) + Record(50, 4, 5, 6)));
  EXPECT_EQ(ships.FacilityCount, 2u);
  EXPECT_EQ(ships.FacilityAt(0)->Number, 1);
  EXPECT_EQ(ships.FacilityAt(0)->Kind, 60);
  EXPECT_EQ(ships.FacilityAt(1)->Number, 2);
  EXPECT_EQ(ships.FacilityAt(2), nullptr);
}

TEST_F(SeaHeadquartersTest, WaterGatesOfAListAndAFallenGateAreMarkedInTheSeaMask) {
  TTev_Draw& g = CharsTest::ground;
  // The mask packs eight columns into a byte and stores 480 rows per byte column. Cell (105, 109)
  // is byte 13 * 480 + 109 = 6349, bit 1; (107, 109) is bit 3 of the same byte.
  const auto cell = [&g](int cx, int cy) { return (g.SeaMask[static_cast<size_t>(cx / 8) * 480 + cy] >> (cx % 8)) & 1; };
  // Cell (2, 0) of gate 1's block is open water only while the gate is
  // closed; (0, 0) is clear only once it has fallen.
  const struct {
    const char* name;
    uint8_t side;
    int strength;
    int corner, third;
  } cases[] = {
      {"no own ship: open", 0, 1, 1, 1},
      {"an attacker's ship: closed", 2, 1, 1, 0},
      {"a defender's ship: open", 1, 1, 1, 1},
      {"the gate falls", 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A bit left set by the previous case would hide a mark that is missing now.
    std::fill(g.SeaMask.begin(), g.SeaMask.end(), uint8_t{0});
    // CurrentShip is not reset between cases, so the case without an own ship has to run first.
    if (c.side != 0) {
      ships.CurrentShip = 5;
      if (ships.IndexOfShip(5) < 0) ships.AddShip(5, 1, "mine", 0, 0, 1, 1);
      ships.ShipAt(ships.IndexOfShip(5))->Side = c.side;
    }
    ASSERT_TRUE(Send194(1, W(2) + Record(40, 100, 100, 5) + Record(20, 5344, 5584, 10000)));
    // The gate is the second record of the list, so its number is 2.
    if (c.strength == 0) { ASSERT_TRUE(Send(188, Bt(84) + W(2) + I(0))); }
    EXPECT_EQ(cell(105, 109), c.corner);
    EXPECT_EQ(cell(107, 109), c.third);
    EXPECT_EQ(cell(94, 117), 0) << "gate 2 is not in the list";
  }
}

TEST_F(SeaHeadquartersTest, DepotCountsGoToTheOpenDepotWindowElseToTheEditor) {
  // No count leads these records: each is a code word, three filler bytes and a word for the
  // amount. Code 49054 fills Stock[1], as the slots count from 49053.
  const std::string records = W(49054) + "abc" + W(12) + W(40000) + "abc" + W(7);
  ASSERT_TRUE(Send194(2, records));
  ASSERT_NE(SeaZoneBuildWindow, nullptr);
  EXPECT_EQ(SeaZoneBuildWindow->Stock[1], 12u);
  TZEL_InquireDepotForm depot;
  SeaDepotWindow = &depot;
  ASSERT_TRUE(Send194(2, W(49053) + "abc" + W(3)));
  EXPECT_EQ(depot.Materials.Counts[0], 3);
  EXPECT_EQ(depot.Modal, 1);
  EXPECT_EQ(SeaZoneBuildWindow->Stock[0], 0u);
  // The count made the depot modal. It lives on this stack, so the menu handler has to let go of
  // it before it is destroyed.
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(false, &depot);
    GameMenuHandler->Forget(&depot);
  }
}

// The depot lists each facility with its total (placed + remaining) and
// its remaining count; a facility with total 0 keeps its name only; a
// second list rebuilds the rows from the names.
TEST_F(SeaHeadquartersTest, TheDepotWindowCountsPlacedAndRemainingFacilities) {
  ASSERT_NE(CommandBar, nullptr);
  const auto record = [](int code) { return std::string(1, static_cast<char>(code)) + W(7000) + W(3500) + I(100); };
  CommandBar->SeaZoneList = W(3) + record(30) + record(30) + record(60);
  ASSERT_TRUE(OpenOrgWindowNamed("TZEL_InquireDepotForm"));
  ASSERT_NE(SeaDepotWindow, nullptr);
  TZEL_InquireDepotForm& depot = *SeaDepotWindow;
  EXPECT_EQ(depot.Left, 101);
  EXPECT_EQ(depot.Top, 45);
  EXPECT_EQ(depot.CloseButton->Left, 559);
  const auto row = [](const std::string& name, int total, int left) {
    // Pads by bytes, not characters; a text longer than w would make the unsigned difference wrap.
    const auto pad = [](const std::string& t, size_t w) { return t + std::string(w - t.size(), ' '); };
    return pad(name, 20) + pad(std::to_string(total), 14) + pad(std::to_string(left), 14);
  };
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_TRUE(Send194(2, W(49053) + "abc" + W(1) + W(49056) + "abc" + W(4)));
    // Two facilities of kind 30 are placed and 1 is left, so the total is 3. Code 49056 has 4 left
    // and none placed; kind 60 has one placed and no record here, which gives 1 and 0.
    EXPECT_EQ(depot.Rows[0], row("炮塔碉堡", 3, 1)) << pass;
    EXPECT_EQ(depot.Rows[1], "炮台") << "total 0 keeps the name";
    EXPECT_EQ(depot.Rows[3], row("大水雷", 4, 4));
    EXPECT_EQ(depot.Rows[4], row("小水雷", 1, 0));
  }
  EXPECT_EQ(depot.Modal, 1);
  depot.PageDownButton->OnClick();
  EXPECT_EQ(depot.Page, 1);
  depot.PageUpButton->OnClick();
  EXPECT_EQ(depot.Page, 0);
  // Closing clears the shared pointer, so the reference `depot` is not used after this click; the
  // menu handler then applies what it deferred.
  depot.CloseButton->OnClick();
  EXPECT_EQ(SeaDepotWindow, nullptr);
  if (GameMenuHandler != nullptr) GameMenuHandler->ApplyDeferred();
}

TEST_F(SeaHeadquartersTest, ArrangingOnTheSeaMapKeepsTheGroundButReadsTheMask) {
  TempDir dir;
  ScopedDataDir data(dir.path());
  std::filesystem::create_directories(dir.path() / "dat");
  // 80 byte columns of 480 rows make 38400 bytes. All bits are set, so that a mask read from this
  // file differs from an empty one.
  databuilder::WriteFileBytes(dir.path() / "dat" / "9857.sbk", std::vector<uint8_t>(38400, 0xFF));
  scene.MapNumber = 9857;
  const int32_t loaded = CharsTest::ground.LoadedMap;
  command.SeaZoneList = W(1) + Record(40, 7000, 3600, 9);
  ASSERT_TRUE(Send194(3, Bt(1)));
  EXPECT_EQ(CharsTest::ground.LoadedMap, loaded);
  // Guards the read below: 8735 is byte column 18, row 95 (18 * 480 + 95).
  ASSERT_GT(CharsTest::ground.SeaMask.size(), 8736u);
  EXPECT_EQ(CharsTest::ground.SeaMask[8735], 0xFF);
  EXPECT_EQ(view.OriginX, 6900);
  EXPECT_EQ(view.OriginY, 3700);
  EXPECT_EQ(scene.SceneKind, 12);
  ASSERT_NE(SeaZoneEditor, nullptr);
  ASSERT_EQ(SeaZoneEditor->Count(), 1);
  EXPECT_EQ(SeaZoneEditor->Facilities[0].X, 7000);
  ASSERT_TRUE(Send194(3, Bt(1)));
  EXPECT_EQ(SeaZoneEditor->Count(), 1) << "a second start does not load the list twice";
  ASSERT_NE(SeaZoneBuildWindow, nullptr);
  EXPECT_EQ(SeaZoneBuildWindow->Visible, 1);

  const struct {
    std::string body;
    const char* text;
  } boxes[] = {{Bt(2) + W(42) + W(0), "42正在布置中!"}, {Bt(3), "布置总坛失败"}, {Bt(4), "布置总坛成功"}};
  for (const auto& b : boxes) {
    ASSERT_TRUE(Send194(3, b.body));
    EXPECT_EQ(box.Caption, b.text);
  }
  EXPECT_FALSE(Send194(3, Bt(2) + Bt(1)));
}

TEST_F(SeaHeadquartersTest, TheBeastStateGoesThroughTheFeedingWindowWhenItIsOpen) {
  // The feed is the second number, 222. The first one turns up as the window's Value further down,
  // where 7 and 8 are sent.
  ASSERT_TRUE(Send194(4, Bt(3) + I(111) + I(222)));
  EXPECT_EQ(stage.SeaBeastLevel, 3);
  EXPECT_EQ(stage.SeaBeastFeed, 222);
  TZEL_FeedStBeast feeding;
  SeaBeastFeedWindow = &feeding;
  ASSERT_TRUE(Send194(4, Bt(5) + I(7) + I(8)));
  EXPECT_EQ(feeding.Value, 7);
  EXPECT_EQ(stage.SeaBeastLevel, 5);
  EXPECT_EQ(stage.SeaBeastFeed, 8);
  EXPECT_EQ(feeding.Modal, 1);
  EXPECT_FALSE(Send194(4, Bt(5) + I(7)));
  // With the pointer empty, the level messages below reach the stage without the window; it is set
  // again for 194/5.
  SeaBeastFeedWindow = nullptr;
  // The beast NPC on its map shows the figure of the level the message gave.
  const int32_t map = scene.MapNumber;
  scene.MapNumber = 2885;
  Tgk_NPC beast;
  beast.NpcId = 56666;
  beast.Shown = 1;
  // Update takes the figure from the level the stage holds, so it has to follow the message in
  // each pass.
  for (const auto& [level, sprite] : {std::pair{2, 44082}, std::pair{5, 44090}}) {
    ASSERT_TRUE(Send194(4, Bt(static_cast<uint8_t>(level)) + I(0) + I(0)));
    beast.Update();
    EXPECT_EQ(beast.Sprite, sprite) << level;
  }
  scene.MapNumber = map;
  SeaBeastFeedWindow = &feeding;
  ASSERT_TRUE(Send194(5, I(1500)));
  EXPECT_EQ(LastNotice(), "此次贡献喂养值:1500");
  // The window is this test's own: it leaves no trace in the globals.
  SeaBeastFeedWindow = nullptr;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(false, &feeding);
    GameMenuHandler->Forget(&feeding);
  }
}

}  // namespace
