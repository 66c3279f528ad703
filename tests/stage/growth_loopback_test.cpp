// The martial-art growth over loopback against the demo server's answers:
// the practice window practises an art twice, 5 s apart, each answer raising
// its row; the teacher's study window studies points and its row rises.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art_files.h"
#include "demo_growth.h"
#include "demo_items.h"
#include "demo_role.h"
#include "event_files.h"
#include "chars/gk_player.h"
#include "res/item_table.h"
#include "demo_growth_answers.h"
#include "features/arts/mir_recordwugon.h"
#include "features/growth/dov_drillwugon.h"
#include "features/growth/dov_repairbox.h"
#include "features/pets/gk_horseforms.h"
#include "chars/gk_horse.h"
#include "chars/gk_man.h"
#include "demo_stable.h"
#include "demo_stable_answers.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "features/growth/dov_threeturnrolewugon.h"
#include "windows/gk_commandform.h"
#include "stage/scene_loopback_fixture.h"
#include "chars/gk_manmanager.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "windows/mir_drillwugon.h"
#include "windows/mir_studywugon.h"
#include "windows/item_use.h"
#include "windows/vrn_kfmanager.h"
#include "world/ground/tev_draw.h"

namespace {

class GrowthLoopbackTest : public SceneLoopbackTest {
 protected:
  GrowthLoopbackTest() {
    saved_ = KFData;
    KFData = &arts_;
    // The game's cursor, which the practising repeat runs on.
    savedCursor_ = GameCursor;
    GameCursor = &cursor_;
    // Map 1000's objects and events.
    databuilder::WriteDemoEvents(data.path());
  }
  ~GrowthLoopbackTest() override {
    KFData = saved_;
    GameCursor = savedCursor_;
  }
  // Art 6601 trains basic skill 6, known at 100 and equipped.
  void PracticeRole() {
    KFAtrRecord r;
    r.Id = 6601;
    r.Category1 = 6;
    arts_.Records.push_back(r);
    Tgk_Role& role = *OwnRole;
    role.MartialArts[0] = MartialArtSlot{0, 30, 0, 6601};
    role.BasicSkills[5] = BasicSkillEntry{100, 1};
    role.PreparedArts[5] = 6601;
    role.Essence = 400;
    role.EssenceMax = 400;
    role.LearningPoints = 850;
    role.Experience = 1000000;
  }

  VRN_KFManager arts_;
  VRN_KFManager* saved_ = nullptr;
  Tgk_Cursor cursor_;
  Tgk_Cursor* savedCursor_ = nullptr;
  testserver::DemoGrowthState growth_;
};

TEST_F(GrowthLoopbackTest, ThePracticeWindowPractisesTwiceFiveSecondsApart) {
  Enter();
  PracticeRole();
  growth_.Skills[6601] = {30, 0};
  OpenPracticeWindow();
  ASSERT_NE(DrillWugonForm, nullptr);
  TMir_DrillWugon& w = *DrillWugonForm;
  ASSERT_EQ(w.ArtIds, std::vector<uint16_t>{6601});
  w.MouseDown(1, w.Left + 20, w.Top + 85);
  ASSERT_TRUE(testserver::DemoAnswerGrowth(server, NextRequest(0x63), growth_));
  ASSERT_TRUE(RunUntil([&w] { return w.Levels[0] == 31; }));
  const uint32_t first = w.LastRequestTime;
  // The answer arms the practising cursor. Pressed again before 5 s:
  // nothing goes out.
  ASSERT_NE(GameCursor, nullptr);
  EXPECT_EQ(GameCursor->Mode, 45);
  w.MouseDown(1, w.LastClickX, w.LastClickY);
  RunUntil([] { return false; }, 5);
  for (int t : TakeTypes()) EXPECT_NE(t, 0x63) << "within 5 s";
  // The cursor's timed action presses the same row when the 5 s are up,
  // with no press of the player.
  clock.Advance(TMir_DrillWugon::kRepeatMs);
  ASSERT_TRUE(testserver::DemoAnswerGrowth(server, NextRequest(0x63), growth_));
  ASSERT_TRUE(RunUntil([&w] { return w.Levels[0] == 32; }));
  EXPECT_GE(w.LastRequestTime - first, TMir_DrillWugon::kRepeatMs);
  EXPECT_EQ(OwnRole->MartialArts[0].Level, 32);
  EXPECT_TRUE(server.FrameErrors().empty());
}

// The demo character as the server sends it, with the demo's arts: each
// listed art is pressed in turn, 5 s apart. The rules refuse the arts whose
// basic skill the character does not know or whose weapon it does not hold;
// the dodging arts need no weapon and go out, along basic skill 13 (kind 12).
TEST_F(GrowthLoopbackTest, TheDemoCharacterPractisesItsDodgingArts) {
  Enter();
  for (const databuilder::DemoArt& a : databuilder::DemoArts()) arts_.Records.push_back(a.Atr);
  const std::string record = testserver::DemoRoleRecord();
  OwnRole->ApplyRoleRecord(reinterpret_cast<const uint8_t*>(record.data()), record.size(), true);
  OpenPracticeWindow();
  ASSERT_NE(DrillWugonForm, nullptr);
  TMir_DrillWugon& w = *DrillWugonForm;
  ASSERT_EQ(w.ArtIds.size(), databuilder::DemoArts().size());
  std::vector<std::pair<uint16_t, int>> sent;
  for (int32_t i = 0; i < w.ArtCount; ++i) {
    while (i >= w.ScrollPos + w.VisibleRows) w.ScrollDown();
    clock.Advance(TMir_DrillWugon::kRepeatMs + 1);
    RunUntil([] { return false; }, 1);
    w.MouseDown(1, w.Left + 20, w.Top + 85 + 21 * (i - w.ScrollPos));
    ASSERT_EQ(w.Selected, i);
    RunUntil([] { return false; }, 3);
    while (auto r = server.TakeRequest())
      if (r->type == 0x63 && r->message.size() >= 4) {
        sent.emplace_back(static_cast<uint16_t>(static_cast<uint8_t>(r->message[1]) |
                                                static_cast<uint8_t>(r->message[2]) << 8),
                          static_cast<uint8_t>(r->message[3]));
        // The server's answer goes on from the level the role record gave.
        ASSERT_TRUE(testserver::DemoAnswerGrowth(server, r->message, growth_));
      }
  }
  EXPECT_EQ(sent, (std::vector<std::pair<uint16_t, int>>{{7301, 12}, {7302, 12}}));
  const auto row = std::find(w.ArtIds.begin(), w.ArtIds.end(), 7301);
  ASSERT_NE(row, w.ArtIds.end());
  const size_t at = static_cast<size_t>(row - w.ArtIds.begin());
  EXPECT_TRUE(RunUntil([&w, at] { return w.Levels[at] == 31; })) << "闪躲纵跃7301 at " << w.Levels[at];
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(GrowthLoopbackTest, TheTeachersWindowStudiesPointsAndTheRowRises) {
  Enter();
  PracticeRole();
  OwnRole->BasicSkills[0] = BasicSkillEntry{30, 0};
  StudyWugonForm = new TMir_StudyWugon();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(StudyWugonForm);
  for (const databuilder::DemoTaught& t : databuilder::kDemoTeacherOffers)
    StudyWugonForm->AddArt("taught", t.Skill, t.MaxLevel);
  StudyWugonForm->TeacherId = databuilder::kDemoTeacherId;
  StudyWugonForm->ShowLearned(0);
  TMir_StudyWugon& w = *StudyWugonForm;
  ASSERT_EQ(w.LearntIds.front(), 8001);
  // Row 0 (8001) chosen, a double click studies one point.
  w.MouseDown(1, w.Left + 150, w.Top + 185);
  clock.Advance(1000);
  RunUntil([] { return false; }, 2);
  w.DblClick();
  ASSERT_TRUE(testserver::DemoAnswerGrowth(server, NextRequest(0x5E), growth_));
  ASSERT_TRUE(RunUntil([&w] { return w.LearntLevels.front() == 31; }));
  EXPECT_EQ(OwnRole->BasicSkills[0].Level, 31);
  EXPECT_EQ(w.Idle, 1);
  w.CloseButtonClick();
  EXPECT_EQ(StudyWugonForm, nullptr);
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace

namespace {

TEST_F(GrowthLoopbackTest, TheRecordsKeepersRecordsListTheKnownArtsAndAskForTheUnknownOne) {
  Enter();
  Tgk_Role& role = *OwnRole;
  role.MartialArts[0] = MartialArtSlot{0, 30, 0, 6101};
  role.MartialArts[1] = MartialArtSlot{0, 60, 0, 6202};
  ASSERT_TRUE(GameSender->SendMapEventReport(databuilder::kDemoRecordsKeeperEvent, 0, {}, {0}));
  // The records go out; the report itself is left to the event answer.
  EXPECT_FALSE(testserver::DemoAnswerGrowth(server, NextRequest(107), growth_));
  ASSERT_TRUE(RunUntil([] { return ArtRecordWindow != nullptr; }));
  EXPECT_EQ(ArtRecordWindow->Names.size(), 2u);
  EXPECT_EQ(ArtRecordWindow->Levels, (std::vector<uint16_t>{25, 40}));
  const std::string asked = NextRequest(0x98);
  EXPECT_EQ(asked, std::string("\x98\xB5\x57\x1B", 4)) << "6999 alone";
  EXPECT_TRUE(testserver::DemoAnswerGrowth(server, asked, growth_));
  ArtRecordWindow->CloseClick();
  EXPECT_TRUE(server.FrameErrors().empty());
}

// Only an account starting with "turn" gets the mark; the practice command
// then opens the settings, and saving them opens the practice window. Runs
// after the practice case, whose window the end of its game stage frees.
TEST_F(GrowthLoopbackTest, ATurnAccountsMarkOpensTheThirdTurnSettingsBeforePractice) {
  Enter();
  PracticeRole();
  if (PlayerRoster != nullptr && PlayerRoster->GetById(kOwnId) == nullptr) PlayerRoster->AddPlayer(kOwnId);
  testserver::SendDemoThirdTurnMark(server, "ACCOUNT", kOwnId);
  testserver::SendDemoThirdTurnMark(server, "Turn01", kOwnId);
  ASSERT_TRUE(RunUntil([] { return OwnRole->ThirdRebirthDone == 1; }));
  EXPECT_TRUE(IsCastrationBarredArt(4031)) << "the rules read from the data folder";
  // On map 1000, the scene ready: the practice command as the player gives it.
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  ASSERT_NE(CommandBar, nullptr);
  EXPECT_EQ(MapCharacters->OwnCharacter().MapNumber, 1000);
  CommandBar->ExecuteCommand(3001);
  ASSERT_NE(ThirdTurnWindow, nullptr);
  EXPECT_EQ(DrillWugonForm, nullptr);
  ThirdTurnWindow->SaveClick();
  const std::string saved = NextRequest(0x31);
  EXPECT_EQ(saved, std::string("\x31\x5B", 2) + std::string(6, '\0'));
  EXPECT_TRUE(testserver::DemoAnswerGrowth(server, saved, growth_));
  ASSERT_TRUE(RunUntil([] { return ThirdTurnWindow == nullptr && DrillWugonForm != nullptr; }));
  EXPECT_EQ(DrillWugonForm->ArtIds, std::vector<uint16_t>{6601});
  DrillWugonForm->CloseButtonClick();
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace

namespace {

// The demo's sun box with its two worn sabres: used from the inventory, its
// window lists both; both ticked and repaired, the server takes them worn and
// gives them back whole, and the box keeps one use.
class RepairLoopbackTest : public GrowthLoopbackTest {
 protected:
  static constexpr uint16_t kFirstIndex = 29801;
  RepairLoopbackTest() {
    std::vector<ItemRecord> demo;
    databuilder::AddRepairItems(demo);
    for (size_t i = 0; i < demo.size(); ++i) {
      const auto index = static_cast<uint16_t>(kFirstIndex + i);
      saved_.push_back(ItemTable[index]);
      ItemTable[index] = demo[i];
      ItemIdIndex[demo[i].Id()] = index;
    }
  }
  ~RepairLoopbackTest() override {
    if (RepairBoxWindow != nullptr) RepairBoxWindow->Close();
    for (size_t i = 0; i < saved_.size(); ++i) {
      ItemIdIndex[ItemTable[kFirstIndex + i].Id()] = 0;
      ItemTable[kFirstIndex + i] = saved_[i];
    }
  }
  // The entry of the item on its page, nullptr when none.
  static const InventoryEntry* Carried(uint16_t id) {
    const InventoryPage& p = OwnRole->Pages[ItemPage(id) - 1];
    for (int32_t i = 0; i < p.Length; ++i)
      if (p.Entries[i].ItemId == id) return &p.Entries[i];
    return nullptr;
  }
  std::vector<ItemRecord> saved_;
};

TEST_F(RepairLoopbackTest, TheSunBoxRepairsBothWornSabres) {
  Enter();
  std::vector<databuilder::DemoCarried> carried;
  databuilder::AddRepairCarried(carried);
  for (const databuilder::DemoCarried& c : carried) ASSERT_EQ(OwnRole->AddItem(c.ItemId, c.SecondKey, c.Extra, 0), 1);
  const InventoryPage& tools = OwnRole->Pages[ItemPage(databuilder::kDemoRepairBox) - 1];
  int32_t box = -1;
  for (int32_t i = 0; i < tools.Length; ++i)
    if (tools.Entries[i].ItemId == databuilder::kDemoRepairBox) box = i;
  ASSERT_GE(box, 0);
  UseInventoryEntry(ItemPage(databuilder::kDemoRepairBox), box, 10, 20);
  ASSERT_NE(RepairBoxWindow, nullptr);
  Tdov_RepairBox& w = *RepairBoxWindow;
  ASSERT_EQ(w.Entries.size(), 2u);
  EXPECT_EQ(w.Entries[0].Quality, "75％");
  for (int32_t row = 0; row < 2; ++row) w.MouseDown(1, w.Left + 150, w.Top + 110 + 27 * row);
  ASSERT_EQ(w.SelectedCount, 2);
  TakeTypes();
  w.RepairClick();
  EXPECT_EQ(RepairBoxWindow, nullptr);
  const std::string request = NextRequest(0x9B);
  EXPECT_EQ(request.substr(0, 7), std::string("\x9B\x1D\x9E\xBB\x00\x00\x03", 7));
  ASSERT_TRUE(testserver::DemoAnswerGrowth(server, request, growth_));
  ASSERT_TRUE(RunUntil([] {
    const InventoryEntry* b = Carried(databuilder::kDemoRepairBox);
    return b != nullptr && b->Extra == 1;
  }));
  for (const databuilder::DemoWornBlade& b : databuilder::kDemoWornBlades) {
    const InventoryEntry* e = Carried(b.Id);
    ASSERT_NE(e, nullptr) << b.Id;
    EXPECT_EQ(e->Extra, databuilder::kDemoBladeDurability) << b.Id;
    EXPECT_EQ(e->SecondKey, b.SecondKey);
  }
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace

namespace {

// The demo's book, pill and token and the stable instructor's answers:
// book 58495 distributes martial-technique value and goes back to the
// server as 0x31 0x0E; the stable lists two horses and takes one out.
class StableLoopbackTest : public GrowthLoopbackTest {
 protected:
  static constexpr uint16_t kFirstIndex = 29811;
  StableLoopbackTest() {
    std::vector<ItemRecord> demo;
    databuilder::AddStableItems(demo);
    for (size_t i = 0; i < demo.size(); ++i) {
      const auto index = static_cast<uint16_t>(kFirstIndex + i);
      savedItems_.push_back(ItemTable[index]);
      ItemTable[index] = demo[i];
      ItemIdIndex[demo[i].Id()] = index;
    }
    savedPrompt_ = SharedTextPrompt;
    savedBox_ = SharedConfirmBox;
    SharedTextPrompt = &prompt_;
    SharedConfirmBox = &confirm_;
  }
  ~StableLoopbackTest() override {
    if (DrillPointsForm != nullptr) DrillPointsForm->Close();
    FreeHorseWindows();
    SharedTextPrompt = savedPrompt_;
    SharedConfirmBox = savedBox_;
    for (size_t i = 0; i < savedItems_.size(); ++i) {
      ItemIdIndex[ItemTable[kFirstIndex + i].Id()] = 0;
      ItemTable[kFirstIndex + i] = savedItems_[i];
    }
  }
  static int32_t CarriedIndex(uint16_t id) {
    const InventoryPage& p = OwnRole->Pages[ItemPage(id) - 1];
    for (int32_t i = 0; i < p.Length; ++i)
      if (p.Entries[i].ItemId == id) return i;
    return -1;
  }

  std::vector<ItemRecord> savedItems_;
  Tgk_TextInputForm prompt_;
  Tgk_OKCancelForm confirm_;
  Tgk_TextInputForm* savedPrompt_ = nullptr;
  Tgk_OKCancelForm* savedBox_ = nullptr;
  testserver::DemoStableState stable_;
  int studyPoints_ = 0;
};

TEST_F(StableLoopbackTest, TheTechniqueBookSendsItsDistributionAndIsTakenBack) {
  Enter();
  Tgk_Role& role = *OwnRole;
  role.MartialArts[0] = MartialArtSlot{0, 30, 0, 6101};
  role.MartialArts[1] = MartialArtSlot{0, 60, 0, 6102};
  role.MartialArtCount = 2;
  std::vector<databuilder::DemoCarried> carried;
  databuilder::AddStableCarried(carried);
  for (const databuilder::DemoCarried& c : carried) ASSERT_EQ(role.AddItem(c.ItemId, c.SecondKey, c.Extra, 0), 1);
  const int32_t book = CarriedIndex(databuilder::kDemoTechniqueBook);
  ASSERT_GE(book, 0);
  TakeTypes();
  UseInventoryEntry(ItemPage(databuilder::kDemoTechniqueBook), book, 10, 20);
  ASSERT_NE(DrillPointsForm, nullptr);
  Tdov_DrillWugon& w = *DrillPointsForm;
  EXPECT_EQ(w.Points, 10000);
  ASSERT_EQ(w.ArtIds, (std::vector<uint16_t>{6101, 6102}));
  // The caps come back for the demo arts.
  const std::string asked = NextRequest(0x31);
  EXPECT_EQ(asked, std::string("\x31\x10", 2));
  ASSERT_TRUE(testserver::DemoAnswerStable(server, asked, kOwnId, stable_, studyPoints_));
  ASSERT_TRUE(RunUntil([&w] { return w.FindArtCap(6102) != nullptr; }));
  EXPECT_EQ(w.FindArtCap(6101)->LevelCap, 40);
  // 3,000 to the second art, then OK: the rest is given up after asking.
  w.MouseDown(1, w.Left + 20, w.Top + 85 + 21);
  ASSERT_TRUE(prompt_.NumberCallback);
  prompt_.NumberCallback(prompt_.Context, true, 3000);
  w.OkClick();
  EXPECT_EQ(confirm_.Question, "确定要放弃剩余武技值？");
  confirm_.DataCallback(confirm_.Context, true, confirm_.AnswerData);
  EXPECT_EQ(DrillPointsForm, nullptr);
  const std::string request = NextRequest(0x31);
  EXPECT_EQ(request, std::string("\x31\x0E\xD6\x17\xB8\x0B", 6)) << "art 6102, 3,000 in two bytes";
  ASSERT_TRUE(testserver::DemoAnswerStable(server, request, kOwnId, stable_, studyPoints_));
  ASSERT_TRUE(RunUntil([] { return CarriedIndex(databuilder::kDemoTechniqueBook) < 0; })) << "the book is used up";
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(StableLoopbackTest, TheStableListsTwoHorsesAndTakesOneOut) {
  Enter();
  OwnRole->Money = 5000;
  server.Send(172, testserver::DemoStableListMessage());
  ASSERT_TRUE(RunUntil([] { return HorseStableWindow != nullptr && HorseStableWindow->Visible; }));
  Tgk_HorseForm& w = *HorseStableWindow;
  ASSERT_EQ(w.Count, 2);
  EXPECT_EQ(w.Records[1].Name, databuilder::kDemoStabledHorses[1].Name);
  w.NextRecord();
  w.NextRecord();
  EXPECT_EQ(w.ShownIndex, 1);
  TakeTypes();
  w.Retrieve();
  const std::string request = NextRequest(159);
  EXPECT_EQ(request, std::string("\x9F\x06\x02", 3));
  ASSERT_TRUE(testserver::DemoAnswerStable(server, request, kOwnId, stable_, studyPoints_));
  ASSERT_TRUE(RunUntil([] {
    const Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
    return own != nullptr && own->Horse && own->Horse->Name == databuilder::kDemoStabledHorses[1].Name;
  }));
  EXPECT_EQ(OwnRole->MountName, databuilder::kDemoStabledHorses[1].Name);
  EXPECT_TRUE(server.FrameErrors().empty());
}

// Alt+J with the demo character's shoes, then a press on the ground: the
// jump goes out as 159/7 and the demo server sets the own character down
// at the target (message 7), the view with it.
TEST_F(StableLoopbackTest, TheDemoShoesJumpAndTheServerSetsTheCharacterDownAtTheTarget) {
  Enter();
  ASSERT_TRUE(RunUntil([] { return MapCharacters != nullptr && MapCharacters->OwnMan != nullptr; }));
  Tgk_Man& own = *MapCharacters->OwnMan;
  own.PlaceAt(1608, 1608, 4);  // cell (100, 100)
  const std::string worn = testserver::DemoWornItems();
  OwnRole->WornSlots[8].ItemId = static_cast<uint16_t>(static_cast<uint8_t>(worn[40]) | static_cast<uint8_t>(worn[41]) << 8);
  ASSERT_EQ(OwnRole->WornSlots[8].ItemId, databuilder::DemoJumpShoesItem) << "the demo character wears the shoes";
  MapCharacters->JumpMode = 1;
  MapCharacters->DrawJumpRange(0, 0);
  ASSERT_EQ(MapCharacters->JumpRange, 10);
  TakeTypes();
  // A free ground of 100 x 100 tiles (the entry brings no map).
  ASSERT_NE(GroundMap, nullptr);
  GroundMap->Width = GroundMap->Height = 100;
  GroundMap->WalkMask.assign(TTev_Draw::WalkMaskBytes, 0);
  MapCharacters->JumpTo(1608 + 6 * 16, 1608 - 4 * 16);
  const std::string request = NextRequest(159);
  ASSERT_EQ(request.substr(0, 2), std::string("\x9F\x07", 2));
  ASSERT_TRUE(testserver::DemoAnswerStable(server, request, kOwnId, stable_, studyPoints_));
  ASSERT_TRUE(RunUntil([&own] { return own.X == 1704 && own.Y == 1544; }));
  EXPECT_EQ(own.ActionState, 0) << "set down standing";
  EXPECT_EQ(MapCharacters->PathState, -1);
  // A jump longer than any light-foot art reaches is refused: nothing comes.
  const std::string far = std::string("\x9F\x07", 2) + Tgk_MsgSender::WordToBytes(1704) + Tgk_MsgSender::WordToBytes(1544) +
                          Tgk_MsgSender::WordToBytes(1704 + 41 * 16) + Tgk_MsgSender::WordToBytes(1544);
  ASSERT_TRUE(testserver::DemoAnswerStable(server, far, kOwnId, stable_, studyPoints_));
  RunUntil([] { return false; }, 20);
  EXPECT_EQ(own.X, 1704);
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
