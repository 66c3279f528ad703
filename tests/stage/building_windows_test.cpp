// The work windows of homes and headquarters (groups, variants, buttons,
// the altar file), the stage's building and store messages, the in-house
// stalls' windows, and the guardians' labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "building_files.h"
#include "features/dov_kdraw.h"
#include "features/housing/building/altar_file.h"
#include "features/housing/building/store_windows.h"
#include "features/housing/building/work_windows.h"
#include "features/housing/dov_kbuildingnpc.h"
#include "features/housing/houses/house_form_look.h"
#include "features/housing/houses/qel_chandleryform.h"
#include "features/housing/houses/qel_inputform.h"
#include "features/housing/houses/qel_inputqform.h"
#include "features/housing/houses/qel_regraterform.h"
#include "features/housing/placed_use.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/tev_kbuildingnpc.h"
#include "features/housing/tev_kdraw.h"
#include "res/gk_file.h"
#include "service_message_fixture.h"
#include "support/temp_dir.h"
#include "text/character_form.h"
#include "ui/b_combobox.h"
#include "ui/form_closing.h"
#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_scrollbar.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "world/gk_scenectrl.h"

namespace {

std::string Bt(int v) { return std::string(1, static_cast<char>(v)); }
std::string W(uint16_t v) { return Bt(v & 0xFF) + Bt(v >> 8); }
std::string L(uint32_t v) { return W(static_cast<uint16_t>(v & 0xFFFF)) + W(static_cast<uint16_t>(v >> 16)); }

// ---- the altar file ---------------------------------------------------------------

TEST(AltarFileBytes, NamesLayoutsAndWholeFilesOnly) {
  AltarFile f;
  EXPECT_EQ(f.Name(0, 0), "清除总坛布置");
  EXPECT_EQ(f.Name(8, 9), "清除总坛布置");
  f.Name(2, 3) = "东门阵";
  f.Slot(2, 3)[0] = {98, 100, 87};
  f.Slot(2, 3)[1499] = {1, 300, 2};
  const std::string bytes = f.Encode();
  ASSERT_EQ(bytes.size(), AltarFile::FileSize);
  EXPECT_EQ(AltarFile::FileSize, 812970u);
  // Group 2, slot 3: its name at 330 x 2 + 33 x 3, its layout at
  // 2,970 + 90,000 x 2 + 9,000 x 3.
  EXPECT_EQ(static_cast<uint8_t>(bytes[759]), 6);
  EXPECT_EQ(bytes.substr(760, 6), "东门阵");
  EXPECT_EQ(bytes.substr(2970 + 180000 + 27000, 6), W(98) + W(100) + W(87));
  AltarFile back;
  ASSERT_TRUE(back.Decode(bytes));
  EXPECT_EQ(back.Name(2, 3), "东门阵");
  EXPECT_EQ(back.Slot(2, 3)[1499].AnchorA, 300);
  EXPECT_EQ(back.Name(0, 0), "清除总坛布置");
  // A file of another size is no file; a length byte above 32 reads 32.
  for (const size_t size : {size_t{0}, AltarFile::FileSize - 1, AltarFile::FileSize + 1}) {
    AltarFile cut;
    cut.Name(0, 0) = "x";
    EXPECT_FALSE(cut.Decode(std::string(size, '\x01')));
    EXPECT_EQ(cut.Name(0, 0), "清除总坛布置") << size;
  }
  std::string longName = bytes;
  longName[0] = static_cast<char>(200);
  ASSERT_TRUE(back.Decode(longName));
  EXPECT_EQ(back.Name(0, 0).size(), 32u);
}

TEST(AltarFileBytes, SavedAndLoadedUnderTheGameFolder) {
  TempDir dir;
  const std::string savedDataDir = DataDir;
  DataDir = dir.path().string() + "/";
  std::filesystem::create_directories(dir.path() / "prlfile");
  AltarFile f;
  EXPECT_FALSE(f.Load()) << "no file yet";
  f.Name(1, 1) = "甲";
  ASSERT_TRUE(f.Save());
  AltarFile g;
  ASSERT_TRUE(g.Load());
  EXPECT_EQ(g.Name(1, 1), "甲");
  DataDir = savedDataDir;
}

// ---- the guardians' labels ---------------------------------------------------------

TEST(GuardianLabels, ByKeySideAndLevel) {
  const struct {
    int32_t key;
    uint8_t side, level;
    bool drawn, big;
    uint16_t colour;
    int32_t dx, dy;
    const char* name;
  } cases[] = {
      {93, 0, 4, true, false, 0xFFE0, -47, -121, "玄武"},   // side 0: the first column whatever the level
      {93, 2, 3, true, true, 0xFFFF, -47, -200, "玄武"},
      {94, 1, 5, true, true, 0xF800, -47, -331, "朱雀"},
      {161, 3, 1, true, true, 0x001F, -70, -250, "圣鼎"},
      {160, 1, 9, true, true, 0xF800, -42, -244, "战狼"},  // an unlisted level: the first column
      {162, 1, 5, true, true, 0xF800, -115, -281, "灵蛇"},
      {97, 4, 1, false, false, 0, 0, 0, ""},                // another side draws nothing
      {72, 0, 0, false, false, 0, 0, 0, ""},
  };
  for (const auto& c : cases) {
    const GuardianLabel l = GuardianLabelOf(c.key, c.side, c.level);
    EXPECT_EQ(l.Drawn, c.drawn) << c.key;
    if (!c.drawn) continue;
    EXPECT_EQ(l.Name, c.name) << c.key;
    EXPECT_EQ(l.Big, c.big) << c.key;
    EXPECT_EQ(l.Colour, c.colour) << c.key;
    EXPECT_EQ(l.Dx, c.dx) << c.key;
    EXPECT_EQ(l.Dy, c.dy) << c.key;
  }
  EXPECT_EQ(GuardianRecordOf(97), 3);
  EXPECT_EQ(GuardianRecordOf(96), 4);
  EXPECT_EQ(GuardianRecordOf(162), 7);
  EXPECT_EQ(GuardianRecordOf(98), -1);
}

// ---- the headquarters work window ----------------------------------------------------

class HqWorkTest : public ServiceMessageTest {
 protected:
  HqWorkTest() {
    savedLayout = HqLayout;
    layout = std::make_unique<TTev_KDraw>();
    EXPECT_TRUE(databuilder::LoadHqTemplates(layout->Templates));
    HqLayout = layout.get();
    savedDataDir = DataDir;
    DataDir = dir.path().string() + "/";
    std::filesystem::create_directories(dir.path() / "prlfile");
  }
  ~HqWorkTest() override {
    FreeHeldForms(HqWork, HqStore, BoxChoice);
    TB_ChooseForm::Close();
    handler.ApplyDeferred();
    HqLayout = savedLayout;
    layout.reset();
    DataDir = savedDataDir;
  }
  void Enter(int32_t map) {
    Own().MapNumber = map;
    layout->SetupHqMap(map);
  }
  // 180/5: building starts with (key, count) records.
  TTev_ZoneWorkForm& Start(const std::string& records) {
    EXPECT_TRUE(Send(180, Bt(5) + Bt(1) + records));
    EXPECT_NE(HqWork, nullptr);
    return *HqWork;
  }
  int32_t EditObjects() const {
    int32_t n = 0;
    for (const PlacedObject& o : HqObjects->EditTable) n += o.Key != 0 ? 1 : 0;
    return n;
  }
  std::unique_ptr<TTev_KDraw> layout;
  TTev_KDraw* savedLayout = nullptr;
  TempDir dir;
  std::string savedDataDir;
};

TEST_F(HqWorkTest, BuildingStartsWithTheStockAndEndsBySaveOrCancel) {
  Enter(9701);
  Tgk_SceneCtrl* scene = GameScene;
  if (scene != nullptr) scene->SceneKind = 6;
  TTev_ZoneWorkForm& w = Start(Bt(3) + W(2) + Bt(75) + W(4));
  ASSERT_EQ(w.List->Lines.size(), TTev_ZoneWorkForm::InnerShown) << "the first 34 inner groups";
  EXPECT_EQ(w.List->Lines[12], "双人床      2");
  EXPECT_TRUE(w.PageUpButton->Visible);
  if (scene != nullptr) { EXPECT_EQ(scene->SceneKind, 7); }
  // Key 75 sets the gate groups starting at 76 (outer tables).
  EXPECT_EQ(layout->OuterGroups[4].Available, 4);

  // The bed turns between 3 and 35; a second right press turns it back.
  w.SelectGroup(12);
  EXPECT_EQ(layout->CurrentTemplate, 3);
  EXPECT_EQ(layout->EditingActive, 1);
  TTev_ZoneWorkForm::NextVariant();
  EXPECT_EQ(layout->CurrentTemplate, 35);
  TTev_ZoneWorkForm::NextVariant();
  EXPECT_EQ(layout->CurrentTemplate, 3);
  // A group with nothing left puts nothing in hand.
  w.SelectGroup(0);
  EXPECT_EQ(layout->CurrentTemplate, 0);

  // Placing spends the stock; the save sends the layout and ends building.
  w.SelectGroup(12);
  layout->PlaceAt(70, 70);
  EXPECT_EQ(w.List->Lines[12], "双人床      1");
  Drain();
  w.SaveLayout();
  EXPECT_EQ(HqWork, nullptr);
  if (scene != nullptr) { EXPECT_EQ(scene->SceneKind, 6); }
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 4), Bt(147) + Bt(5) + W(9701));
  EXPECT_NE(sent[0].find(Bt(3) + Bt(70) + Bt(70), 4), std::string::npos);

  // Cancel sends [147, 7] and shows the stored layout again.
  Start(std::string());
  HqWork->Cancel();
  EXPECT_EQ(HqWork, nullptr);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(147) + Bt(7)});
  // Someone else building: named when known, the map view again.
  EXPECT_TRUE(Send(180, Bt(5) + Bt(2) + L(kFriendId)));
  EXPECT_EQ(LastNotice(), "friend正在布置总坛");
  // One the roster does not know ends the message: no notice, the scene
  // stays as it is.
  // (The fixture's own scene: a second one would take over the world's
  // globals that the first made.)
  ASSERT_NE(GameScene, nullptr);
  GameScene->SceneKind = 7;
  log.Notices.clear();
  EXPECT_TRUE(Send(180, Bt(5) + Bt(2) + L(424242)));
  EXPECT_EQ(GameScene->SceneKind, 7);
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_FALSE(Send(180, Bt(5) + Bt(1) + Bt(3) + Bt(2))) << "a cut record";
}

// The altar maps put the altar buttons in the places of undo and move and
// hide the page buttons; the hall keeps undo, move and its pages.
TEST_F(HqWorkTest, TheButtonsByMap) {
  MemoryPicSource pictures;
  WidgetPicSource* savedPictures = WidgetPics;
  WidgetPics = &pictures;
  for (const char* name : {"Btn_AR", "Btn_ARS", "Btn_AL", "Btn_ALS", "Qel003", "Qel003s", "Qel005", "Qel005s",
                           "Scr001", "Scr002"})
    pictures.Add(name, 1, 1, {0});
  const struct {
    int32_t map;
    std::string undo, move;
    bool pages;
  } cases[] = {{9610, ByScript("Btn_AR", "Btn_ARS"), ByScript("Btn_AL", "Btn_ALS"), false},
               {9606, ByScript("Btn_AR", "Btn_ARS"), ByScript("Btn_AL", "Btn_ALS"), false},
               {9701, HouseButtonPicture("Qel003"), HouseButtonPicture("Qel005"), true},
               {9601, HouseButtonPicture("Qel003"), HouseButtonPicture("Qel005"), true}};
  for (const auto& c : cases) {
    Enter(c.map);
    TTev_ZoneWorkForm& w = Start(std::string());
    EXPECT_EQ(w.UndoButton->PicId, WidgetPicIndex(c.undo)) << c.map;
    EXPECT_EQ(w.MoveButton->PicId, WidgetPicIndex(c.move)) << c.map;
    EXPECT_EQ(w.PageUpButton->Visible, c.pages) << c.map;
    EXPECT_EQ(w.PageDownButton->Visible, c.pages) << c.map;
    w.Cancel();
    handler.ApplyDeferred();
  }
  WidgetPics = savedPictures;
}

TEST_F(HqWorkTest, OnOuterMapsNoGroupStartsAtTheBed) {
  Enter(9601);
  TTev_ZoneWorkForm& w = Start(Bt(1) + W(5));
  ASSERT_EQ(w.List->Lines.size(), 11u);
  EXPECT_EQ(w.List->Lines[0], "石墙        5");
  layout->SelectTemplate(3);
  const int32_t before = layout->CurrentTemplate;
  TTev_ZoneWorkForm::NextVariant();
  EXPECT_EQ(layout->CurrentTemplate, before);
  // The take and the return go by first key in the map's table.
  EXPECT_TRUE(w.TakeFromGroup(1));
  EXPECT_EQ(layout->OuterGroups[0].Available, 4);
  EXPECT_FALSE(w.TakeFromGroup(3));
  w.ReturnToGroup(1);
  EXPECT_EQ(layout->OuterGroups[0].Available, 5);
}

TEST_F(HqWorkTest, AltarMapsSaveAndLoadLayoutsOfTheFile) {
  Enter(9610);
  TTev_ZoneWorkForm& w = Start(Bt(98) + W(3) + Bt(99) + W(0));
  EXPECT_TRUE(w.AltarMap);
  EXPECT_FALSE(w.PageUpButton->Visible);
  EXPECT_FALSE(w.PageDownButton->Visible);
  ASSERT_EQ(w.List->Lines.size(), 9u);
  // The button in undo's place saves to the file: the chooser names slot 0.
  w.UndoButton->OnClick();
  EXPECT_EQ(w.Mode, WorkAltarSave);
  ASSERT_NE(SharedChooser, nullptr);
  w.AltarSelect(0);
  EXPECT_EQ(SharedChooser->NameEditor->Text, "清除总坛布置");
  // While the chooser is open the grid and delete buttons do nothing.
  w.DeleteMode();
  EXPECT_EQ(w.Mode, WorkAltarSave);
  TB_ChooseForm::Close();

  // Saving: the typed name and the savable objects go to the file, then
  // the layout to the server.
  std::fill(HqObjects->EditTable.begin(), HqObjects->EditTable.end(), PlacedObject{});
  HqObjects->AddToEdit(98, 100, 87, 1, 1, 1);
  HqObjects->AddToEdit(95, 32, 64, 1, 1, 1);  // a guardian is not saved
  w.AltarNameTyped = "东门阵";
  w.AltarSlot = 2;
  Drain();
  w.AltarApply();
  EXPECT_EQ(HqWork, nullptr);
  AltarFile file;
  ASSERT_TRUE(file.Load());
  EXPECT_EQ(file.Name(4, 2), "东门阵");
  EXPECT_EQ(file.Slot(4, 2)[0].Key, 98);
  EXPECT_EQ(file.Slot(4, 2)[1].Key, 0);
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 4), Bt(147) + Bt(5) + W(9610));

  // Loading needs the stock: two walls saved, three at hand and none in
  // the layout being built passes; with two more saved it is short.
  file.Slot(4, 3)[0] = {98, 100, 87};
  file.Slot(4, 3)[5] = {98, 101, 87};
  file.Slot(4, 3)[6] = {98, 200, 87};  // beyond the altar limit of 9610: the server judges
  file.Slot(4, 3)[7] = {7, 100, 88};   // no group of this map: loaded all the same
  file.Slot(4, 3)[8] = {7, 300, 88};   // off the grid: left out
  ASSERT_TRUE(file.Save());
  std::fill(HqObjects->EditTable.begin(), HqObjects->EditTable.end(), PlacedObject{});
  TTev_ZoneWorkForm& w2 = Start(Bt(98) + W(1));
  w2.MoveButton->OnClick();
  EXPECT_EQ(w2.Mode, WorkAltarLoad);
  w2.AltarSelect(3);
  EXPECT_EQ(w2.Materials[53], -2) << "one at hand, three asked";
  Drain();
  w2.AltarApply();
  EXPECT_EQ(LastNotice(), "原料不够");
  EXPECT_TRUE(Drain().empty());
  ASSERT_NE(HqWork, nullptr);
  TB_ChooseForm::Close();
  w2.SetGroupCount(98, 4);
  w2.AltarSelect(3);
  EXPECT_EQ(w2.Materials[53], 1);
  w2.AltarApply();
  const auto loaded = Drain();
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0], Bt(147) + Bt(5) + W(9610) + Bt(98) + Bt(100) + Bt(87) + Bt(98) + Bt(101) + Bt(87) + Bt(98) +
                           Bt(200) + Bt(87) + Bt(7) + Bt(100) + Bt(88));
}

TEST_F(HqWorkTest, AStoreRecordOfAKeyNoGroupStartsGetsNoLine) {
  Own().MapNumber = 9701;
  EXPECT_TRUE(Send(180, Bt(7) + W(9701) + L(0) + Bt(5) + W(1) + W(0) + Bt(3) + W(2) + W(1)));
  ASSERT_NE(HqStore, nullptr);
  EXPECT_EQ(HqStore->Entries[0].Key, 5);
  ASSERT_EQ(HqStore->List->Lines.size(), 1u);
  EXPECT_EQ(HqStore->List->Lines[0].substr(0, 6), "双人床");
}

// ---- the home work window -------------------------------------------------------------

class HomeWorkTest : public ServiceMessageTest {
 protected:
  HomeWorkTest() {
    savedLayout = HomeLayout;
    savedObjects = HomeObjects;
    layout = std::make_unique<TDOV_KDraw>();
    EXPECT_TRUE(databuilder::LoadHomeTemplates(layout->Templates));
    HomeLayout = layout.get();
    HouseState = &house;
    Own().MapNumber = 23001;
    house.CurKind = 1;
    layout->SetupHomeMap(23001);
    HomeObjects->CurrentSlot = 23001;
  }
  ~HomeWorkTest() override {
    FreeHeldForms(HomeWork, HomeStore);
    handler.ApplyDeferred();
    HouseState = nullptr;
    layout.reset();
    HomeLayout = savedLayout;
    HomeObjects = savedObjects;
  }
  std::unique_ptr<TDOV_KDraw> layout;
  TDOV_KDraw* savedLayout = nullptr;
  TDOV_KBuildingNPC* savedObjects = nullptr;
  Tqel_homeHandle house;
};

TEST_F(HomeWorkTest, StockVariantsLockedPiecesAndTheButtons) {
  // A standing large bookcase, two more in store: the list ends at 2.
  EXPECT_TRUE(Send(187, Bt(3) + Bt(1) + Bt(0) + Bt(9) + Bt(21) + Bt(19)));
  EXPECT_TRUE(Send(187, Bt(1) + W(23001) + Bt(1) + Bt(1) + Bt(3) + W(2) + Bt(1) + Bt(21) + Bt(19)));
  ASSERT_NE(HomeWork, nullptr);
  TDOV_HomeWorkForm& w = *HomeWork;
  EXPECT_EQ(w.List->Lines[2], "大型书柜    2");
  EXPECT_FALSE(w.IsFurnitureFree(9, 21, 19));
  EXPECT_TRUE(w.IsFurnitureFree(9, 21, 20));
  for (int32_t i = 0; i < 130; ++i) w.AddLockedFurniture(1, i, 0);
  EXPECT_EQ(w.LockedFurniture.size(), TDOV_HomeWorkForm::MaxLocked);

  // The variants run round the group's four keys.
  w.SelectGroup(2);
  EXPECT_EQ(layout->CurrentTemplate, 9);
  for (const int32_t next : {10, 11, 12, 9}) {
    TDOV_HomeWorkForm::NextVariant();
    EXPECT_EQ(layout->CurrentTemplate, next);
  }
  // Paging: up stays on 0 and clears the selected line.
  w.List->Selected = 3;
  w.PageUp();
  EXPECT_EQ(w.Page, 0);
  EXPECT_EQ(w.List->Selected, -1);
  w.DeleteMode();
  EXPECT_EQ(w.Mode, WorkDelete);
  w.MoveMode();
  EXPECT_EQ(w.Mode, WorkPickUp);
  w.ToggleGrid();
  EXPECT_EQ(layout->ShowGrid, 1);

  // Cancel: [157, 3], the stalls' counts cleared.
  layout->BuyStallCount = 1;
  Drain();
  w.Cancel();
  EXPECT_EQ(HomeWork, nullptr);
  EXPECT_EQ(layout->BuyStallCount, 0);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(157) + Bt(3)});
}

// ---- the buying stall -------------------------------------------------------------------

class StallWindowsTest : public ServiceMessageTest {
 protected:
  StallWindowsTest() { HouseState = &house; }
  ~StallWindowsTest() override {
    FreeHeldForms(BuyingStallInput, BuyingStallWindow, SellingStallBuyerWindow, SellingStallKeeperWindow);
    handler.ApplyDeferred();
    HouseState = nullptr;
  }
  Tqel_RegraterForm& Stall() {
    if (BuyingStallWindow == nullptr) {
      BuyingStallWindow = new Tqel_RegraterForm();
      handler.AddForm(BuyingStallWindow);
    }
    return *BuyingStallWindow;
  }
  Tqel_homeHandle house;
};

TEST_F(StallWindowsTest, TheOrderDialogChecksMoneyCountAndAmount) {
  Tqel_RegraterForm& s = Stall();
  s.AddCatalogueEntry("sabre", 11902, 100, 100, 0);
  s.SelectedRow = 0;
  s.IndexTable[1] = 1;  // slot index 1 is in use
  role.Money = 6000000;
  const struct {
    const char* count;
    const char* amount;
    bool sent;
    const char* notice;
  } cases[] = {
      {"201", "10", false, "你的金钱不足或超过收购数量(最多200个)或超过收购金额(最多6百万), 收购失败"},
      {"1", "6000001", false, "你的金钱不足或超过收购数量(最多200个)或超过收购金额(最多6百万), 收购失败"},
      {"1x", "10", false, "请输入正确数字"},
      {"", "10", false, "请输入正确数字"},
      {"99999999999", "10", false, "你的金钱不足或超过收购数量(最多200个)或超过收购金额(最多6百万), 收购失败"},
      {"200", "6000000", true, nullptr},
  };
  for (const auto& c : cases) {
    Tqel_InPutQForm::Open();
    ASSERT_NE(BuyingStallInput, nullptr);
    BuyingStallInput->CountEditor->SetText(c.count);
    BuyingStallInput->AmountEditor->SetText(c.amount);
    Drain();
    BuyingStallInput->Confirm();
    const auto sent = Drain();
    if (c.sent) {
      EXPECT_EQ(BuyingStallInput, nullptr);
      ASSERT_EQ(sent.size(), 1u);
      // The lowest free slot index: 2.
      EXPECT_EQ(sent[0], Bt(158) + Bt(17) + Bt(2) + W(11902) + W(200) + L(6000000));
      EXPECT_EQ(s.IndexTable[2], 2);
    } else {
      EXPECT_TRUE(sent.empty()) << c.count << "/" << c.amount;
      EXPECT_EQ(LastNotice(), c.notice) << c.count << "/" << c.amount;
      Tqel_InPutQForm::CloseForm();
    }
  }
  EXPECT_TRUE(Tqel_InPutQForm::IsDigits(""));
  EXPECT_FALSE(Tqel_InPutQForm::IsDigits("1 "));
}

TEST_F(StallWindowsTest, TheCatalogueClickRefusesVisitorsTheThirteenthAndTwins) {
  Tqel_RegraterForm& s = Stall();
  for (int32_t i = 0; i < 13; ++i) s.AddCatalogueEntry("x", static_cast<uint16_t>(11001 + i), 1, 0, 0);
  s.VisibleRows = 10;
  const Rect row0 = s.RowRect(0);
  // A visitor may not click.
  s.MouseDown(0, row0.left + 1, row0.top + 1);
  EXPECT_EQ(LastNotice(), "你不是收购摊主人 无法点选此栏位");
  house.CurOwnerId = kOwnId;
  house.CurRenterId = 0;
  s.Catalogue[0].InStall = 1;
  s.MouseDown(0, row0.left + 1, row0.top + 1);
  EXPECT_EQ(LastNotice(), "此物品已经点选过 若要更改数量或金钱请先删除此物品 再点选");
  EXPECT_EQ(BuyingStallInput, nullptr);
  const Rect row1 = s.RowRect(1);
  s.MouseDown(0, row1.left + 1, row1.top + 1);
  EXPECT_NE(BuyingStallInput, nullptr);
  EXPECT_EQ(s.SelectedRow, 1);
  Tqel_InPutQForm::CloseForm();
  // Twelve wanted already: the thirteenth is refused before the dialog.
  for (int32_t i = 0; i < 12; ++i) s.Catalogue[static_cast<size_t>(i)].InStall = 1;
  s.MouseDown(0, row1.left + 1, row1.top + 1);
  EXPECT_EQ(LastNotice(), "你已经超过收购数量");
  EXPECT_EQ(BuyingStallInput, nullptr);
  // Names: after ")", else after the byte following "_", cut to 12 bytes; a
  // cut point just past the end keeps the name whole.
  const struct {
    const char* name;
    const char* shown;
  } names[] = {{"(A)steel", "steel"}, {"a_bcd", "cd"},  {"abcdefghijklmnop", "abcdefghijkl"},
               {"hat)", "hat)"},      {"ab_c", "ab_c"}, {"(A)abcdefghijklmn", "abcdefghijkl"}};
  for (const auto& n : names) EXPECT_EQ(Tqel_RegraterForm::CatalogueName(n.name), n.shown) << n.name;
  EXPECT_TRUE(Tqel_RegraterForm::IsBuyingStallItem(30001));
  EXPECT_FALSE(Tqel_RegraterForm::IsBuyingStallItem(13034));
}

// Tab in the order dialog's count editor moves to the amount editor and
// back; Enter in the count editor moves on as well.
TEST_F(StallWindowsTest, TabMovesBetweenTheOrderDialogsEditors) {
  Stall().AddCatalogueEntry("sabre", 11902, 100, 100, 0);
  Tqel_InPutQForm::Open();
  ASSERT_NE(BuyingStallInput, nullptr);
  Tqel_InPutQForm& d = *BuyingStallInput;
  EXPECT_EQ(handler.Focus, d.CountEditor);
  const struct {
    uint16_t key;
    Tgk_Editor* from;
    Tgk_Editor* to;
  } keys[] = {{9, d.CountEditor, d.AmountEditor}, {9, d.AmountEditor, d.CountEditor}, {13, d.CountEditor, d.AmountEditor}};
  for (const auto& k : keys) {
    handler.SetFocus(k.from);
    uint16_t key = k.key;
    k.from->KeyDown(key, 0);
    EXPECT_EQ(handler.Focus, k.to) << k.key;
  }
  Tqel_InPutQForm::CloseForm();
}

// The stall windows' titles stand in the 24-pixel glyphs, blue.
TEST_F(StallWindowsTest, TheStallTitlesUseTheLargeGlyphs) {
  std::vector<WidgetTextDraw> draws;
  WidgetTextObserver = [&draws](const WidgetTextDraw& d) { draws.push_back(d); };
  Surface target(800, 600);
  Tqel_RegraterForm& buying = Stall();
  Tqel_ChandleryForm keeper;
  Tqel_Chandlery_BuyerForm visitor;
  const struct {
    Tgk_Form* form;
    const char* title;
    int32_t dx;
  } cases[] = {{&buying, "收购摊", 226}, {&keeper, "贩卖摊", 256}, {&visitor, "贩卖摊", 256}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx);
    draws.clear();
    c.form->Paint(target);
    const WidgetTextDraw* title = nullptr;
    for (const WidgetTextDraw& d : draws)
      if (d.Text == c.title) title = &d;
    ASSERT_NE(title, nullptr) << c.title;
    EXPECT_EQ(title->Size, 2);
    EXPECT_EQ(title->X, c.form->Left + c.dx);
    EXPECT_EQ(title->Y, c.form->Top + 20);
    EXPECT_EQ(title->TextColor, 0x001F);
  }
  WidgetTextObserver = nullptr;
}

// The stall lists page with their buttons and thumbs, and the row under
// the mouse is drawn yellow on red.
TEST_F(StallWindowsTest, TheStallListsScrollAndMarkTheRowUnderTheMouse) {
  Tqel_RegraterForm& s = Stall();
  for (int32_t i = 0; i < 25; ++i) s.AddCatalogueEntry("x", static_cast<uint16_t>(11001 + i), 1, 0, 0);
  s.ListCount = 25;
  s.VisibleRows = 10;
  ASSERT_NE(s.PageDownButton, nullptr);
  ASSERT_NE(s.PageUpButton, nullptr);
  ASSERT_NE(s.Thumb, nullptr);
  const struct {
    Tgk_Button* button;
    int32_t top;
  } pages[] = {{s.PageDownButton, 10}, {s.PageDownButton, 20}, {s.PageDownButton, 20}, {s.PageUpButton, 10},
               {s.PageUpButton, 0},    {s.PageUpButton, 0}};
  for (const auto& p : pages) {
    p.button->OnClick();
    EXPECT_EQ(s.TopRow, p.top);
    EXPECT_EQ(s.Thumb->Top, Tqel_RegraterForm::kTrackStart +
                                (Tqel_RegraterForm::kTrackEnd - Tqel_RegraterForm::kTrackStart) * p.top / 15);
  }
  s.TopRow = 5;
  s.PageUp();
  EXPECT_EQ(s.TopRow, 0) << "a top between 1 and 9 pages up to 0";
  s.Thumb->SetTop(Tqel_RegraterForm::kTrackEnd);
  s.Thumb->OnMove();
  EXPECT_EQ(s.TopRow, 15) << "the thumb at its end shows the last page";

  std::vector<WidgetTextDraw> draws;
  WidgetTextObserver = [&draws](const WidgetTextDraw& d) { draws.push_back(d); };
  const auto marked = [&draws] {
    int32_t n = 0;
    for (const WidgetTextDraw& d : draws) n += d.BackColor == 0xF800 && d.TextColor == 0xFFE0 && !d.Transparent;
    return n;
  };
  Surface target(800, 600);
  s.TopRow = 0;
  const Rect row = s.RowRect(2);
  handler.MouseX = row.left + 3;
  handler.MouseY = row.top + 3;
  s.Paint(target);
  EXPECT_EQ(marked(), 3) << "name, count and amount of the row under the mouse";

  // The selling stalls' lists move their thumbs too.
  ASSERT_TRUE(Send(188, Bt(24) + std::string(9 * 14, '\x01')));
  ASSERT_NE(SellingStallBuyerWindow, nullptr);
  Tqel_Chandlery_BuyerForm& w = *SellingStallBuyerWindow;
  ASSERT_NE(w.Thumb, nullptr);
  w.ListDown();
  EXPECT_EQ(w.TopRow, 1);
  EXPECT_EQ(w.Thumb->Top, 95 + 200 * 1 / 4);
  draws.clear();
  const Rect pick = w.RowRect(0);
  handler.MouseX = pick.left + 3;
  handler.MouseY = pick.top + 3;
  w.Paint(target);
  EXPECT_EQ(marked(), 2) << "name and price of the row under the mouse";
  WidgetTextObserver = nullptr;
}

// A list that arrives while the window is open adds its orders after the
// ones it holds; a thirteenth order ends the list.
TEST_F(StallWindowsTest, ASecondSlotListAddsToTheOrdersTheWindowHolds) {
  const std::string one = Bt(1) + W(11902) + W(2) + L(500);
  ASSERT_TRUE(Send(188, Bt(17) + one + Bt(2) + W(12903) + W(1) + L(80)));
  ASSERT_NE(BuyingStallWindow, nullptr);
  Tqel_RegraterForm& w = *BuyingStallWindow;
  EXPECT_EQ(w.SlotCount, 2);
  const size_t rows = w.Catalogue.size();
  ASSERT_TRUE(Send(188, Bt(17) + Bt(3) + W(11903) + W(4) + L(60)));
  ASSERT_EQ(w.SlotCount, 3);
  const auto slotsHeld = [&w] {
    std::vector<int> held;
    for (size_t i = 0; i < w.SlotCount; ++i) held.push_back(w.Slots[i].SlotIndex);
    return held;
  };
  EXPECT_EQ(slotsHeld(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(w.Slots[0].ItemId, 11902);
  EXPECT_EQ(w.Slots[2].Count, 4);
  EXPECT_EQ(w.Catalogue.size(), rows) << "the catalogue is rebuilt, not doubled";
  ASSERT_TRUE(Send(188, Bt(17)));
  EXPECT_EQ(w.SlotCount, 3) << "an empty list shows the orders the window had";
  // Withdrawing the order of slot 1 moves the other two up.
  house.WantedItemId = 11902;
  ASSERT_TRUE(Send(188, Bt(19) + Bt(1) + L(900)));
  EXPECT_EQ(slotsHeld(), (std::vector<int>{2, 3}));
  EXPECT_EQ(role.Money, 900u);
  // Slot 1 held no order any more: the orders stay, the money follows.
  ASSERT_TRUE(Send(188, Bt(19) + Bt(1) + L(800)));
  EXPECT_EQ(w.SlotCount, 2);
  EXPECT_EQ(role.Money, 800u);
  // Ten more (slots 1 and 4..12) fill the stall; the next list's order is
  // a thirteenth.
  std::string ten = one;
  for (int i = 4; i <= 12; ++i) ten += Bt(static_cast<uint8_t>(i)) + W(11001) + W(1) + L(1);
  ASSERT_TRUE(Send(188, Bt(17) + ten));
  EXPECT_EQ(w.SlotCount, 12);
  EXPECT_FALSE(Send(188, Bt(17) + one));
  EXPECT_EQ(w.SlotCount, 12);
}

// ---- the selling stall ---------------------------------------------------------------------

TEST_F(StallWindowsTest, TheHouseOwnerMayNotPickAndAPressRefillsTheBasket) {
  ASSERT_TRUE(Send(188, Bt(24) + W(11902) + W(1) + Bt(100) + L(10) + W(12903) + W(1) + Bt(100) + L(20)));
  ASSERT_NE(SellingStallBuyerWindow, nullptr);
  Tqel_Chandlery_BuyerForm& w = *SellingStallBuyerWindow;
  role.Money = 1000;
  const Rect row0 = w.RowRect(0), row1 = w.RowRect(1);
  // The owner of a rented house is still refused.
  house.CurOwnerId = kOwnId;
  house.CurRenterId = kFriendId;
  w.MouseDown(0, row0.left + 1, row0.top + 1);
  EXPECT_EQ(LastNotice(), "你是贩卖摊主人 无法点选此栏位");
  EXPECT_EQ(w.Entries[0].Selected, 0);
  house.CurOwnerId = kFriendId;
  house.CurRenterId = 0;
  w.MouseDown(0, row0.left + 1, row0.top + 1);
  EXPECT_EQ(w.Purchases.size(), 1u);
  Drain();
  w.Buy();
  EXPECT_EQ(Drain().size(), 1u);
  EXPECT_TRUE(w.Purchases.empty());
  // A press on a picked row rebuilds the basket from the picks.
  w.MouseDown(0, row0.left + 1, row0.top + 1);
  EXPECT_EQ(w.Purchases.size(), 1u);
  // So does a pick refused for the money.
  w.Buy();
  role.Money = 15;
  w.MouseDown(0, row1.left + 1, row1.top + 1);
  EXPECT_EQ(LastNotice(), "你的金钱不足或购买金额超过6百万  此物品将不被列入");
  EXPECT_EQ(w.Purchases.size(), 1u);
  EXPECT_EQ(w.PurchaseTotal, 10u);
}

TEST_F(StallWindowsTest, PicksStayWithinTheMoneyAndSixMillion) {
  // A visitor's list: three goods.
  ASSERT_TRUE(Send(188, Bt(24) + W(11902) + W(1) + Bt(100) + L(4000000) + W(12903) + W(1) + Bt(100) + L(2000000) +
                            W(12903) + W(1) + Bt(100) + L(1)));
  ASSERT_NE(SellingStallBuyerWindow, nullptr);
  Tqel_Chandlery_BuyerForm& w = *SellingStallBuyerWindow;
  EXPECT_EQ(house.SaleCount, 3);
  EXPECT_EQ(w.Entries[2].Position, 3);
  role.Money = 7000000;
  Drain();
  w.Buy();
  EXPECT_TRUE(Drain().empty()) << "nothing picked";
  w.PickEntry(0);
  w.PickEntry(1);
  EXPECT_EQ(w.PurchaseTotal, 6000000u) << "exactly six million passes";
  w.PickEntry(2);
  EXPECT_EQ(LastNotice(), "你的金钱不足或购买金额超过6百万  此物品将不被列入");
  EXPECT_EQ(w.PurchaseTotal, 6000000u);
  EXPECT_EQ(w.Entries[2].Selected, 0);
  w.Buy();
  w.Buy();
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u) << "the list goes once";
  EXPECT_EQ(sent[0], Bt(158) + Bt(23) + Bt(1) + W(11902) + W(1) + Bt(100) + Bt(2) + W(12903) + W(1) + Bt(100));
  // A refused purchase unpicks what it names; the total follows the picks.
  ASSERT_TRUE(Send(188, Bt(29) + Bt(1) + Bt(2) + W(12903) + W(1) + Bt(100)));
  EXPECT_EQ(LastNotice(), "你的金钱不足, 购买失败");
  EXPECT_EQ(w.PurchaseTotal, 4000000u);
  EXPECT_TRUE(w.Purchases.empty());
  EXPECT_FALSE(Send(188, Bt(29) + Bt(1) + Bt(31) + W(1) + W(1) + Bt(1))) << "a position beyond 30";
  // Success closes both windows.
  ASSERT_TRUE(Send(188, Bt(28)));
  EXPECT_EQ(SellingStallBuyerWindow, nullptr);
  EXPECT_EQ(SellingStallKeeperWindow, nullptr);
  EXPECT_EQ(LastNotice(), "你已成功买入点选物品");
  EXPECT_FALSE(Send(188, Bt(24) + std::string(9 * 31, '\x01'))) << "a 31st entry";
}

TEST_F(StallWindowsTest, TheKeepersListAddsAndRemovesInPlace) {
  house.CurOwnerId = kOwnId;
  ASSERT_TRUE(Send(188, Bt(24) + W(11902) + W(1) + Bt(100) + L(10) + W(12903) + W(1) + Bt(100) + L(20)));
  ASSERT_NE(SellingStallKeeperWindow, nullptr);
  Tqel_ChandleryForm& k = *SellingStallKeeperWindow;
  EXPECT_EQ(house.SaleStallOpen, 1);
  ASSERT_TRUE(Send(188, Bt(26) + Bt(1) + Bt(0) + W(11902) + W(1) + Bt(100) + L(30)));
  EXPECT_EQ(house.SaleCount, 3);
  EXPECT_EQ(k.Entries[2].Price, 30);
  EXPECT_EQ(k.Entries[2].Position, 3);
  house.SaleSlot = 1;
  ASSERT_TRUE(Send(188, Bt(27) + std::string(6, '\0')));
  EXPECT_EQ(house.SaleCount, 2);
  EXPECT_EQ(k.Entries[0].Price, 20);
  EXPECT_EQ(k.Entries[1].Position, 2);
  EXPECT_EQ(k.Entries[29].Position, 30);
  ASSERT_TRUE(Send(188, Bt(26) + Bt(2) + Bt(0) + W(1) + W(1) + Bt(1) + L(1)));
  EXPECT_EQ(LastNotice(), "设置贩卖物品失败");
  // An empty inventory cell asks no price.
  role.Pages[0].Entries[19] = InventoryEntry{};
  k.Cells[19]->MouseDown(0, 0, 0);
  EXPECT_EQ(house.InputMode, 0);
  // A cell with an item picks its icon up and asks its price.
  role.Pages[0].Length = std::max(role.Pages[0].Length, 1);
  role.Pages[0].Entries[0] = InventoryEntry{};
  role.Pages[0].Entries[0].ItemId = 11902;
  role.Pages[0].Entries[0].Filled = 1;
  Surface target(800, 600);
  k.Cells[0]->Paint(target);
  k.Cells[0]->MouseDown(0, 0, 0);
  EXPECT_EQ(handler.Dragged, k.Cells[0]);
  EXPECT_EQ(house.InputMode, 5);
  EXPECT_EQ(house.SaleItemId, 11902);
  k.Cells[0]->MouseUp(0, 0, 0);
  FreeHeldForms(HouseInputDialog);
  house.InputMode = 0;
  Drain();
  Tqel_ChandleryForm::CloseForm();
  EXPECT_EQ(house.SaleStallOpen, 0);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(28)});
}

}  // namespace
