// Type 187, the home: furnishing, the home layout, the store, cabinets and
// bookcases, furniture rights and the tax and loan warnings.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "features/dov_kdraw.h"
#include "features/housing/building/store_windows.h"
#include "features/housing/building/work_windows.h"
#include "features/housing/dov_kbuildingnpc.h"
#include "features/housing/npc_modules.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/qel_permitfrilistform.h"
#include "building_files.h"
#include "res/const_texts.h"
#include "ui/form_closing.h"
#include "service_message_fixture.h"
#include "windows/dov_playerbox.h"

namespace {

constexpr uint16_t kHomeMap = 23005;  // odd

// Gives each test its own home layout and house state behind the global pointers, with the own
// character on kHomeMap and the scene at kind 8. The body checks differ from tests that expect a
// RangeError: here a body that cannot be read makes Send return false, while a message that is
// understood but does not apply still returns true.
class HomeMessagesTest : public ServiceMessageTest {
 protected:
  HomeMessagesTest() {
    savedPlaces = PlotPlaceNames;
    PlotPlaceNames[3] = "sand";
    // The layout a game stage made before lives on after the test.
    savedLayout = HomeLayout;
    // HomeObjects is saved before the TDOV_KDraw is made and put back after layout.reset(), so
    // whatever making or destroying a layout does to this global does not outlast the test.
    savedObjects = HomeObjects;
    layout = std::make_unique<TDOV_KDraw>();
    EXPECT_TRUE(databuilder::LoadHomeTemplates(layout->Templates));
    HomeLayout = layout.get();
    HouseState = &house;
    Own().MapNumber = kHomeMap;
    scene.SceneKind = 8;
  }
  ~HomeMessagesTest() override {
    // The windows are freed and the deferred work is run first, while the layout and the house
    // they may refer to still exist. Resetting the layout earlier would leave them with dangling
    // pointers.
    stage.FreePetAndHomeWindows();
    handler.ApplyDeferred();
    PlotPlaceNames = savedPlaces;
    layout.reset();
    HomeLayout = savedLayout;
    HomeObjects = savedObjects;
    HouseState = nullptr;
    FurnitureNumber = 0;
  }
  TDOV_KDraw* savedLayout = nullptr;
  TDOV_KBuildingNPC* savedObjects = nullptr;
  static std::string Sub(int sub, const std::string& body = {}) { return Bt(sub) + body; }
  // A layout of templates at slots 1.. of the current house, side by side
  // on the floor (A 19, 21, 23.., B 20).
  void Furnish(std::initializer_list<uint8_t> templates) {
    // The two leading bytes are the interior kind and the loan periods left. After them come
    // records of three bytes: template, A and B. Furnish({3, 10}) therefore places template 3 at
    // (19, 20) as object 1 and template 10 at (21, 20) as object 2.
    std::string body = Bt(9) + Bt(0);
    uint8_t a = 19;
    for (uint8_t t : templates) {
      body += Bt(t) + Bt(a) + Bt(20);
      a = static_cast<uint8_t>(a + 2);
    }
    // A failed ASSERT_TRUE returns from Furnish only; the calling test carries on, so its later
    // checks may fail as a consequence.
    ASSERT_TRUE(Send(187, Sub(3, body)));
  }

  TextTable<17> savedPlaces;
  std::unique_ptr<TDOV_KDraw> layout;
  Tqel_homeHandle house;
};

// Kind 9 gives interior 23006 on the odd map 23005 and 23038 on the even map 23006. Kind 0 leaves
// the interior as it was.
TEST_F(HomeMessagesTest, LayoutPicksTheInteriorByKindStyleAndParity) {
  Furnish({1, 9, 30});
  EXPECT_EQ(stage.InteriorScene, 23006);  // kind 9, odd map, style 4
  EXPECT_EQ(HomeObjects->CurrentSlot, kHomeMap);
  EXPECT_EQ(HomeObjects->Slot(kHomeMap).Count, 3);
  EXPECT_EQ(HomeObjects->Slot(0).Count, 3);
  EXPECT_EQ(layout->InteriorStyle, 4);
  EXPECT_EQ(layout->LoadedMap, kHomeMap);
  EXPECT_TRUE(layout->IsCellBlocked(19, 20)) << "the cabinet stands there";
  EXPECT_FALSE(layout->IsCellBlocked(19, 21));

  Own().MapNumber = 23006;
  ASSERT_TRUE(Send(187, Sub(3, Bt(9) + Bt(2))));
  EXPECT_EQ(stage.InteriorScene, 23038);
  EXPECT_EQ(house.LoanPeriodsLeft, 2);
  ASSERT_TRUE(Send(187, Sub(3, Bt(0) + Bt(0))));
  EXPECT_EQ(stage.InteriorScene, 23038);  // kind 0 keeps it
  // The record after the two leading bytes has two of its three bytes, so the message is refused.
  EXPECT_FALSE(Send(187, Sub(3, Bt(1) + Bt(0) + Bt(1) + Bt(2))));
}

TEST_F(HomeMessagesTest, FurnishingStartOnlyForTheOwnMap) {
  Furnish({1, 2});
  // A start for another map is accepted as a message but opens no window and leaves the scene
  // alone.
  ASSERT_TRUE(Send(187, Sub(1, W(kHomeMap + 2) + Bt(1) + Bt(0))));
  EXPECT_EQ(HomeWork, nullptr);
  EXPECT_EQ(scene.SceneKind, 8);

  // After the map, 1 means the own player may arrange. The next 3 counts the stock records of
  // template and two-byte amount: 5 of template 3, 9 of template 23 and 2 of template 1. What
  // remains, in threes, is furniture that must stay: object 2 at (7, 8).
  ASSERT_TRUE(Send(187, Sub(1, W(kHomeMap) + Bt(1) + Bt(3) + Bt(3) + W(5) + Bt(23) + W(9) + Bt(1) + W(2) + Bt(2) +
                                  Bt(7) + Bt(8))));
  ASSERT_NE(HomeWork, nullptr);
  EXPECT_EQ(layout->FurnitureGroups[2].Available, 5);
  // The two standing pieces are counted, then taken again into the edit:
  // the store's two remain.
  EXPECT_EQ(layout->FurnitureGroups[0].Available, 2);
  // Object 2 (template 2) at (7, 8) still holds items.
  ASSERT_EQ(HomeWork->LockedFurniture.size(), 1u);
  EXPECT_EQ(HomeWork->LockedFurniture[0].Key, 2);
  EXPECT_EQ(HomeWork->LockedFurniture[0].A, 7);
  EXPECT_EQ(HomeWork->LockedFurniture[0].B, 8);
  EXPECT_FALSE(HomeWork->IsFurnitureFree(2, 7, 8));
  // The list shows the counts.
  ASSERT_NE(HomeWork->List, nullptr);
  ASSERT_EQ(HomeWork->List->Lines.size(), 22u);
  EXPECT_EQ(HomeWork->List->Lines[2], "大型书柜    5");
  EXPECT_EQ(scene.SceneKind, 9);
  // Both pieces placed by Furnish are in the edit and also in the backup.
  EXPECT_EQ(HomeObjects->EditCount, 2);
  EXPECT_EQ(HomeObjects->BackupCount, 2);
  EXPECT_EQ(LastNotice(), "警告!重新布置或搬移,家俱授权使用名单需重新设定");

  // Someone else arranging: an unknown player is not named, the view is the
  // home's again.
  const size_t before = log.Notices.size();
  ASSERT_TRUE(Send(187, Sub(1, W(kHomeMap) + Bt(2) + I(424242))));
  EXPECT_EQ(log.Notices.size(), before);
  EXPECT_EQ(scene.SceneKind, 8);
  ASSERT_TRUE(Send(187, Sub(1, W(kHomeMap) + Bt(2) + I(kFriendId))));
  EXPECT_EQ(LastNotice(), "friend正在布置家");
  ASSERT_TRUE(Send(187, Sub(1, W(kHomeMap) + Bt(3))));
  EXPECT_EQ(LastNotice(), "您并非屋主及租主,无权布置");
  // There are no stock records here, so 121, 0, 0 is read as a piece that must stay, and object
  // number 121 is refused.
  EXPECT_FALSE(Send(187, Sub(1, W(kHomeMap) + Bt(1) + Bt(0) + Bt(121) + Bt(0) + Bt(0))));

  ASSERT_TRUE(Send(187, Sub(2, Bt(1))));
  EXPECT_EQ(LastNotice(), "布置玩家的家成功");
  FreeHeldForms(HomeWork);
}

TEST_F(HomeMessagesTest, StoreListsFillANewWindow) {
  ASSERT_TRUE(Send(187, Sub(4, W(1) + Bt(1) + W(2))));
  EXPECT_EQ(HomeStore, nullptr) << "another map's store";
  // A record is a key byte and a two-byte count. This one stops after two bytes, and no window may
  // be left behind by the failed message.
  EXPECT_FALSE(Send(187, Sub(4, W(kHomeMap) + Bt(7) + Bt(1)))) << "a cut record";
  EXPECT_EQ(HomeStore, nullptr);
  ASSERT_TRUE(Send(187, Sub(4, W(kHomeMap) + Bt(5) + W(3) + Bt(3) + W(4))));
  ASSERT_NE(HomeStore, nullptr);
  EXPECT_EQ(HomeStore->Entries[1].Key, 3);
  // Key 5 starts "小型木柜": name to 20 bytes, the count and the count not in
  // use to 14 each; key 3 starts no group and gets no line.
  ASSERT_EQ(HomeStore->List->Lines.size(), 1u);
  // The 8 bytes of the name and 12 spaces make the 20-byte column; each 3 with 13 spaces makes 14.
  EXPECT_EQ(HomeStore->List->Lines[0], std::string("小型木柜") + std::string(12, ' ') + "3" + std::string(13, ' ') +
                                             "3" + std::string(13, ' '));
  // An open window keeps its entries and redraws its lines.
  HomeStore->List->Clear();
  ASSERT_TRUE(Send(187, Sub(4, W(kHomeMap) + Bt(7) + W(1))));
  EXPECT_EQ(HomeStore->Entries[0].Key, 5);
  EXPECT_EQ(HomeStore->Entries[1].Key, 3);
  EXPECT_EQ(HomeStore->List->Lines.size(), 1u);
  // The pages: up stays on page 0, down goes past the end.
  HomeStore->PageUp();
  EXPECT_EQ(HomeStore->Page, 0);
  HomeStore->PageDown();
  EXPECT_EQ(HomeStore->Page, 1);
  FreeHeldForms(HomeStore);
}

// Furnish numbers the pieces from 1, so object 1 is the cabinet with template 3, and objects 2 and
// 3 are bookcases with templates 10 and 14. In sub-code 5 the second byte decides: 1 opens the
// piece, 2 names the player using it, 3 refuses. Object numbers 0 and 121 are rejected.
TEST_F(HomeMessagesTest, CabinetsAndBookcases) {
  Furnish({3, 10, 14});
  ASSERT_TRUE(Send(187, Sub(5, Bt(2) + Bt(1))));
  DOV_PlayerBookHandle* first = Bookcase;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(FurnitureNumber, 2);
  ASSERT_TRUE(Send(187, Sub(5, Bt(3) + Bt(1))));
  EXPECT_NE(Bookcase, nullptr);
  handler.ApplyDeferred();  // the first bookcase's window went with its data

  ASSERT_TRUE(Send(187, Sub(5, Bt(1) + Bt(1))));
  ASSERT_NE(JunkCabinet, nullptr);
  std::string items;
  // The seven items differ only in their second key, 0 to 6, which makes it possible to tell where
  // each one lands. Index 6 is row 1, column 1, since 6 = 1 * 5 + 1.
  for (int i = 0; i < 7; ++i) items += W(40001) + W(static_cast<uint16_t>(i)) + Bt(9);
  ASSERT_TRUE(Send(187, Sub(6, Bt(1) + items)));
  EXPECT_EQ(JunkCabinet->ItemCount, 7);
  EXPECT_EQ(JunkCabinet->Slots[1][1].SecondKey, 6);  // five to a row
  // Taking an item out names it by id, second key and the extra byte; the answer for storing one
  // below carries no extra byte.
  ASSERT_TRUE(Send(187, Sub(8, Bt(1) + W(40001) + W(0) + Bt(9))));
  EXPECT_EQ(JunkCabinet->ItemCount, 6);
  EXPECT_EQ(LastNotice(), "您已经成功提出药");
  ASSERT_TRUE(Send(187, Sub(7, Bt(1) + W(40001) + W(0))));
  EXPECT_EQ(LastNotice(), "您已经成功存入药");

  ASSERT_TRUE(Send(187, Sub(5, Bt(1) + Bt(2) + I(kFriendId))));
  EXPECT_EQ(LastNotice(), "friend正在使用此家俱");
  ASSERT_TRUE(Send(187, Sub(5, Bt(1) + Bt(3))));
  EXPECT_EQ(LastNotice(), "您无权使用此柜");
  EXPECT_FALSE(Send(187, Sub(5, Bt(121) + Bt(1))));
  EXPECT_FALSE(Send(187, Sub(5, Bt(0) + Bt(1))));
}

TEST_F(HomeMessagesTest, StoredManualsLeaveTheBookcaseOffer) {
  // Two secret manuals and a plain item on the third page.
  InventoryPage& page = role.Pages[2];
  page.Entries[0].ItemId = 56001;
  page.Entries[1].ItemId = 40001;
  page.Entries[2].ItemId = 57001;
  // The entries are written directly, so the length has to be set by hand for a scan of the page
  // to reach them.
  page.Length = 3;
  Furnish({10});
  ASSERT_TRUE(Send(187, Sub(5, Bt(1) + Bt(1))));
  ASSERT_NE(Bookcase, nullptr);
  EXPECT_EQ(Bookcase->OfferedCount, 2);
  // Each confirmed item lowers the offer by one. The third confirmation arrives with the count
  // already at 0 and must not take it below.
  for (int expected : {1, 0, 0}) {
    ASSERT_TRUE(Send(187, Sub(7, Bt(1) + W(56001) + W(0))));
    EXPECT_EQ(Bookcase->OfferedCount, expected);
  }
  page = InventoryPage{};
}

TEST_F(HomeMessagesTest, RightsListsGrantsAndRevokes) {
  Furnish({3, 25});
  // After the object number and the organisation flag, each name is preceded by its length in one
  // byte.
  ASSERT_TRUE(Send(187, Sub(9, Bt(1) + Bt(1) + Bt(2) + "ab" + Bt(2) + "cd")));
  ASSERT_NE(HousePermitList, nullptr);
  EXPECT_EQ(HousePermitList->Rows, (std::vector<std::string>{"ab", "cd"}));
  EXPECT_STREQ(HousePermitList->OrgLine(), "~你已经授权给你的组织~");
  EXPECT_EQ(HousePermitList->Visible, 1);
  // A later list adds its names below and leaves a set flag; a template
  // above 24 fills without showing. Closing frees the list.
  HousePermitList->Visible = 0;
  ASSERT_TRUE(Send(187, Sub(9, Bt(2) + Bt(0) + Bt(2) + "ef")));
  EXPECT_EQ(HousePermitList->Rows, (std::vector<std::string>{"ab", "cd", "ef"}));
  EXPECT_EQ(HousePermitList->OrgAuthorised, 1);
  EXPECT_EQ(HousePermitList->Visible, 0);
  Tqel_PermitFriListForm::CloseForm();
  ASSERT_EQ(HousePermitList, nullptr);
  ASSERT_TRUE(Send(187, Sub(9, Bt(2) + Bt(0) + Bt(2) + "gh")));
  ASSERT_NE(HousePermitList, nullptr);
  EXPECT_EQ(HousePermitList->Rows, (std::vector<std::string>{"gh"}));
  EXPECT_EQ(HousePermitList->OrgAuthorised, 0);

  ASSERT_TRUE(Send(187, Sub(10, Bt(1) + Bt(0) + Bt(2) + "ab" + Bt(3) + "xyz")));
  EXPECT_EQ(LastNotice(), "授权给ab、xyz成功");
  ASSERT_TRUE(Send(187, Sub(11, Bt(1) + Bt(0) + Bt(2) + "ab")));
  EXPECT_EQ(LastNotice(), "取消授权给ab成功");
  std::string many;
  for (int i = 0; i < 110; ++i) many += Bt(1) + "n";
  ASSERT_TRUE(Send(187, Sub(10, Bt(1) + Bt(0) + many)));
  // Of the 110 one-letter names the notice takes 101, joined by 100 separators. The remaining nine
  // are left out of the text, and the message still succeeds.
  EXPECT_EQ(LastNotice().size(), std::string("授权给成功").size() + 101 + 100 * std::string("、").size());
  ASSERT_TRUE(Send(187, Sub(12, Bt(0) + Bt(2))));
  EXPECT_EQ(LastNotice(), "授权给组织使用此家俱失败");
  ASSERT_TRUE(Send(187, Sub(13)));
  EXPECT_EQ(LastNotice(), "取消授权给组织使用此家俱成功");
}

// Sub-codes 14 to 16 are warnings and end in a byte with the days left; 17 to 19 report a loss and
// have no such byte. Map 21003 takes its place name from PlotPlaceNames[3], set by the fixture,
// while map 100 has none and the text starts with the plot number.
TEST_F(HomeMessagesTest, TaxAndLoanNotices) {
  const struct {
    int sub;
    std::string body;
    std::string text;
  } cases[] = {
      {14, W(21003) + Bt(7) + Bt(5), "sand7 号  此地请赶快缴交地税, 还剩5 天到期"},
      {15, W(21003) + Bt(7) + Bt(5), "sand7 号  此屋请赶快缴交房税, 还剩5 天到期"},
      {16, W(21003) + Bt(7) + Bt(1), "sand7 号  此屋请赶快缴交房贷, 还剩1 天到期"},
      {17, W(21003) + Bt(7), "sand7 号  因为地税没缴,地被没收"},
      {18, W(21003) + Bt(7), "sand7  因为房税没缴,地和房子被没收"},
      {19, W(21003) + Bt(12), "sand12  因为房贷没缴,地和房子被没收"},
      {14, W(100) + Bt(7) + Bt(5), "7 号  此地请赶快缴交地税, 还剩5 天到期"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Send(187, Sub(c.sub, c.body))) << c.sub;
    EXPECT_EQ(LastNotice(), c.text) << c.sub;
  }
  // Maps from 22000 on use a later part of the name table: 22006 reads entry 16, where 21003 reads
  // entry 3.
  EXPECT_EQ(Tgk_StageCtrl::GetPlotPlaceName(22006), PlotPlaceNames[16]);
  // A warning without its days byte is refused.
  EXPECT_FALSE(Send(187, Sub(14, W(21003) + Bt(7))));
  // 0 and 20 lie just outside the sub-codes handled for type 187 and are routed to Ignored.
  EXPECT_EQ(Tgk_StageCtrl::RouteOfSubCode(187, 20), Tgk_StageCtrl::SubCodeRoute::Ignored);
  EXPECT_EQ(Tgk_StageCtrl::RouteOfSubCode(187, 0), Tgk_StageCtrl::SubCodeRoute::Ignored);
}

}  // namespace
