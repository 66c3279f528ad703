// The martial-art practice window: its rules on the own role, the request,
// the 5-second repeat, the practice map, the practice item and the resume.
#include "windows/mir_drillwugon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank_fixture.h"
#include "features/growth/dov_threeturnrolewugon.h"
#include "features/growth/growth_windows.h"
#include "features/growth/mir_useforce.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_messageform.h"
#include "windows/named_windows.h"
#include "windows/vrn_kfmanager.h"
#include "platform/code_page.h"
#include "platform/surface.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_text.h"

namespace {

// Gives the practice windows what they read through globals: the art records, the message box and
// the player's own role. Tests add arts, skills and items with the helpers below, mostly before
// opening a window, because the list is built from the role.
class PracticeWindowTest : public ItemServicesTest {
 protected:
  PracticeWindowTest() {
    KFData = &arts_;
    SharedMessageBox = &box_;
    role.Essence = 100;
    role.EssenceMax = 500;
    role.LearningPoints = 50;
    role.Experience = 1000000;
    players.AddPlayer(kOwnId);
  }
  ~PracticeWindowTest() override {
    // The window is closed while the globals it may use are still set. They point at members of
    // this fixture, so they are cleared before those members are destroyed.
    if (DrillWugonForm != nullptr) DrillWugonForm->CloseButtonClick();
    SharedMessageBox = nullptr;
    KFData = nullptr;
    for (size_t i = 0; i < held_.size(); ++i) {
      // Undoes Hold: the overwritten table entries come back and the index returns to 0, the value
      // Hold found there before it added the id.
      ItemTable[200 + i] = held_[i].Saved;
      ItemIdIndex[held_[i].Id] = 0;
    }
  }
  // An art with its practice kind and basic skills, known at the level.
  void Art(uint16_t id, uint16_t level, uint8_t practiceKind, std::vector<uint8_t> basics = {}) {
    // Adds the record and puts the art into the first free slot of the role, so the order of the
    // calls decides the row order in the window. Missing basic skills are filled with 0.
    KFAtrRecord r;
    r.Id = id;
    r.StudyKind = practiceKind;
    basics.resize(3);
    r.Category1 = basics[0];
    r.Category2 = basics[1];
    r.Category3 = basics[2];
    arts_.Records.push_back(r);
    for (MartialArtSlot& s : role.MartialArts)
      if (s.ArtId == 0) {
        s = MartialArtSlot{0, level, 10, id};
        return;
      }
  }
  // Adds a page-3 item of the id to the small table (until the case ends)
  // and puts one on its page.
  void Hold(uint16_t id) {
    // An id already in the index is only given once more. A new one takes the next entry from 200
    // up, whose old content is saved before a copy of item 40001 with the new id replaces it.
    if (ItemIdIndex[id] == 0) {
      const uint16_t index = static_cast<uint16_t>(200 + held_.size());
      held_.push_back({id, ItemTable[index]});
      ItemTable[index] = Record(40001);
      ItemTable[index].SetId(id);
      ItemIdIndex[id] = index;
    }
    Give(id);
  }
  struct HeldItem {
    uint16_t Id;
    ItemRecord Saved;
  };
  std::vector<HeldItem> held_;
  // Skill numbers start at 1 and the array at 0, so Basic(6, ...) fills entry 5. The prepared arts
  // are set by the same shift, which is why tests pair skill 6 with PreparedArts[5].
  void Basic(int b, uint16_t level) { role.BasicSkills[b - 1] = BasicSkillEntry{level, 1}; }
  // The role a kind-1 art asks for.
  void Master() {
    role.EssenceMax = 888;
    role.QiMax = 8888;
    role.SpiritMax = 888;
    role.Experience = 10000000;
    role.FactionSkillLevel = 100;
    for (int b : {6, 8, 13, 14}) Basic(b, 100);
  }
  TMir_DrillWugon& Open(uint16_t item = 0) {
    OpenPracticeWindow(item);
    EXPECT_NE(DrillWugonForm, nullptr);
    return *DrillWugonForm;
  }
  // A press on visible row i.
  static void Press(TMir_DrillWugon& w, int32_t i) { w.MouseDown(1, w.Left + 20, w.Top + 85 + 21 * i); }
  // Keeps the first four bytes of each practice request, the part that Req builds: type, art and
  // kind. The serial and check value behind them change with every request and are compared in
  // full in one test only.
  std::vector<std::string> Practice() { return Sent(99, 4); }
  static std::string Req(uint16_t art, uint8_t kind) { return Bt(99) + W(art) + Bt(kind); }

  VRN_KFManager arts_;
  Tgk_MessageForm box_;
};

TEST_F(PracticeWindowTest, SpecialArtsPassOnceThenGoAgainUntilATestFails) {
  role.SetFactionId(10);
  Hold(58184);
  Art(1052, 50, 1);
  Master();
  TMir_DrillWugon& w = Open();
  // PracticeKind is more than a query: a pass also records the art in LastPractisedArt, and that
  // record lets the next call skip the conditions.
  EXPECT_EQ(w.PracticeKind(0), 5);
  EXPECT_EQ(w.LastPractisedArt, 1052);
  // Again at once, even though a condition no longer holds.
  role.QiMax = 1;
  EXPECT_EQ(w.PracticeKind(0), 5);
  // A failed test forgets the art.
  w.LastPractisedArt = 1;
  // With another art recorded, the conditions are tested again, and the maximum of 1 set above now
  // fails them.
  EXPECT_EQ(w.PracticeKind(0), -1);
  EXPECT_TRUE(Noticed("气最大值不够喔"));
  EXPECT_EQ(w.LastPractisedArt, 0);
}

TEST_F(PracticeWindowTest, StoneWallCopyRowsByTheSect) {
  TMir_DrillWugon w;
  const struct {
    uint16_t sect, item;
    // The item must belong to the role's own sect: 58184 passes for sect 10 but not for sect 99.
    // The record of the last art is cleared whether the check passes or fails.
    bool passes;
  } cases[] = {{10, 58184, true}, {21, 64806, true}, {22, 64807, true}, {27, 33542, true},
               {14, 33617, true}, {11, 58185, false}, {99, 58184, false}};
  for (const auto& c : cases) {
    // The bag is emptied for each case, so that a copy left over from an earlier sect cannot make
    // a later one pass.
    role.ClearInventory();
    role.SetFactionId(c.sect);
    Hold(c.item);
    w.LastPractisedArt = 1052;
    EXPECT_EQ(w.CheckStoneWallCopy(1052), c.passes) << c.sect;
    EXPECT_EQ(w.LastPractisedArt, 0);
  }
  EXPECT_TRUE(Noticed("缺少石壁抄本"));
}

TEST_F(PracticeWindowTest, WeaponAndBasicSkillMatching) {
  Record(11002).SetKind(2);  // a sword: basic skill 3
  const struct {
    uint16_t weapon;
    std::vector<uint8_t> basics;
    int32_t kind;
  } cases[] = {
      {11002, {1, 6}, 5},  // 1 known but not the sword's: 6 takes it
      {11002, {1}, -1},    // only a basic skill the sword does not train
      {11002, {3}, 2},     // the sword's own
      {0, {3, 6}, 5},      // no weapon: the last entry is 6
      {0, {6, 3}, -1},     // no weapon: ends with a weapon skill
      {11002, {7, 6}, -1}, // list with 7 needs the weapon
  };
  Basic(1, 100);
  Basic(3, 100);
  Basic(6, 100);
  // Entries 2 and 5 belong to basic skills 3 and 6. Skill 1 is known but has no prepared art here.
  // Art 9 is none of the arts being practised, so a different prepared art does not stop the
  // practice.
  role.PreparedArts[2] = 9;
  role.PreparedArts[5] = 9;
  uint16_t id = 2000;
  for (const auto& c : cases) {
    Art(++id, 10, 0, c.basics);
  }
  TMir_DrillWugon& w = Open();
  id = 0;
  for (const auto& c : cases) {
    // The weapon is changed while the window stays open, so PracticeKind has to read it at each
    // call. A pass returns the basic skill's number less one: 5 for skill 6 and 2 for skill 3.
    role.WornSlots[5].ItemId = c.weapon;
    EXPECT_EQ(w.PracticeKind(id), c.kind) << id;
    ++id;
  }
  EXPECT_TRUE(Noticed("练习武功必须搭配相对应的武器"));
}

TEST_F(PracticeWindowTest, ExemptionItemWaivesTheLevelAndExperienceTests) {
  Art(2101, 50, 0, {6});
  // Skill 6 at level 10 is too low for an art at level 50, and the experience is 0 as well.
  // Holding item 40787 lets the same row pass with nothing else changed.
  Basic(6, 10);
  role.PreparedArts[5] = 2101;
  role.Experience = 0;
  TMir_DrillWugon& w = Open();
  EXPECT_EQ(w.PracticeKind(0), -1);
  EXPECT_TRUE(Noticed("基本武功等级不足"));
  Hold(40787);
  EXPECT_EQ(w.PracticeKind(0), 5);
}

TEST_F(PracticeWindowTest, OnlineHoursGateArt3972) {
  TMir_DrillWugon w;
  const struct {
    int32_t hours;
    const char* notice;
  } cases[] = {{1499, "你在线时间还不够喔！"}, {1500, "定力不足"}};
  for (const auto& c : cases) {
    // One unit of OnlineTime is 75 seconds, so 1499 hours are 71952 units and 1500 hours are
    // 72000. Both cases are refused; the notice tells whether the time test was passed and a later
    // one failed.
    stage.OnlineTime = c.hours * 3600 / 75;
    w.LastPractisedArt = 3972;
    EXPECT_FALSE(w.CheckSpecialArtConditions(2, 3972));
    EXPECT_TRUE(Noticed(c.notice)) << c.hours;
    EXPECT_EQ(w.LastPractisedArt, c.hours < 1500 ? 3972 : 0) << "the online refusal keeps the art";
  }
}

TEST_F(PracticeWindowTest, CastratedRolesAndCeilings) {
  EXPECT_TRUE(IsCastrationBarredArt(1018));
  EXPECT_TRUE(IsCastrationBarredArt(4031));
  EXPECT_FALSE(IsCastrationBarredArt(4022));
  // The ceilings are inclusive: art 1050 may still be practised at level 200 but not at 201, and
  // 1051 is refused at 101.
  EXPECT_FALSE(TMir_DrillWugon::CheckPracticeCeiling(1050, 201));
  EXPECT_TRUE(TMir_DrillWugon::CheckPracticeCeiling(1050, 200));
  EXPECT_FALSE(TMir_DrillWugon::CheckPracticeCeiling(1051, 101));
  EXPECT_TRUE(TMir_DrillWugon::CheckPracticeCeiling(1053, 400));
  role.Castrated = 1;
  Art(1018, 10, 0, {6});
  TMir_DrillWugon& w = Open();
  // The barred art is still listed as row 0; the refusal comes when the row is tried.
  EXPECT_EQ(w.PracticeKind(0), -1);
  EXPECT_TRUE(Noticed("自宫者不能再自修此武功"));
}

TEST_F(PracticeWindowTest, ARequestThenNothingFor5Seconds) {
  Art(2101, 10, 0, {6});
  Art(2102, 10, 0, {6});
  Basic(6, 100);
  role.PreparedArts[5] = 2101;
  TMir_DrillWugon& w = Open();
  Drain();
  Press(w, 0);
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  const uint32_t s = static_cast<uint32_t>(sender->GetSerial());
  // The whole request in order: type, art and kind, then the serial, a check value over the art,
  // kind and serial, and last the item that opened the window, 0 here.
  EXPECT_EQ(sent[0], Req(2101, 5) + I(s) + Check(99, {2101, 5}, s) + W(0));
  EXPECT_EQ(w.Idle, 0);
  // 4999 and one more make exactly 5000, at which the request is allowed again.
  FrameNow += 4999;
  Press(w, 1);
  EXPECT_TRUE(Practice().empty()) << "within 5 s, also on another row";
  FrameNow += 1;
  // The practising cursor presses the last row again.
  w.MouseDown(1, w.LastClickX, w.LastClickY);
  // The repeat asks for 2101, not 2102, so the refused press on row 1 has not replaced the
  // remembered click.
  EXPECT_EQ(Practice(), std::vector<std::string>{Req(2101, 5)});
  EXPECT_EQ(stage.SavedPracticeClickX, w.LastClickX);
}

TEST_F(PracticeWindowTest, ThePracticeMapListsHighArtsOnly) {
  Own().MapNumber = 10718;
  Art(1006, 199, 0);
  // Called directly because Open expects a window, and here the only art is one level short of the
  // 200 this map asks for.
  OpenPracticeWindow();
  EXPECT_EQ(DrillWugonForm, nullptr) << "nothing to practise: closed";
  EXPECT_TRUE(Noticed("『修练等级不符』！"));
  EXPECT_EQ(handler.FormCount(), 0);
  Art(1007, 200, 0);
  Art(9999, 300, 0);  // not a practice-map art
  TMir_DrillWugon& open = Open();
  // Of the three arts just one stays: 1006 is too low at 199, and 9999 is not among the map's arts
  // despite its level of 300.
  ASSERT_EQ(open.ArtCount, 1);
  EXPECT_EQ(open.ArtIds[0], 1007);
}

TEST_F(PracticeWindowTest, AnItemOpenedWindowClosesAfterOneRequest) {
  Art(2101, 10, 0, {6});
  Basic(6, 100);
  role.PreparedArts[5] = 2101;
  ASSERT_TRUE(OpenGrowthWindow("TMir_DrillWugon", 45123));
  TMir_DrillWugon& w = *DrillWugonForm;
  Drain();
  Press(w, 0);
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  // The request ends with the id of the item that opened the window. The window is gone after this
  // one press, so w must not be used any more.
  EXPECT_EQ(sent[0].substr(sent[0].size() - 2), W(45123));
  EXPECT_EQ(DrillWugonForm, nullptr);
  EXPECT_EQ(handler.FormCount(), 0);
}

TEST_F(PracticeWindowTest, ResumeScrollsAndPressesTheSavedRow) {
  // Twelve arts with nine visible rows leave a largest scroll position of 3, the very value saved
  // below.
  for (uint16_t id = 2101; id <= 2112; ++id) Art(id, 10, 0, {6});
  Basic(6, 100);
  role.PreparedArts[5] = 2101;
  TMir_DrillWugon& w = Open();
  Drain();
  stage.SavedPracticeScroll = 3;
  // A saved x of 0 stands for no press: the scroll position and the refill are restored, but no
  // request goes out.
  stage.SavedPracticeClickX = 0;
  stage.SavedPracticeClickY = w.Top + 85;
  w.ResumeAutoRefill(1);
  EXPECT_EQ(w.ScrollPos, 3);
  EXPECT_EQ(w.RefillCaption, "取消补精");
  EXPECT_TRUE(Practice().empty());
  // A saved press goes again on the row under it.
  stage.SavedPracticeClickX = w.Left + 20;
  w.ResumeAutoRefill(1);
  EXPECT_EQ(w.ScrollPos, 3) << "scrolls at most to count - 9";
  // Row 0 at scroll position 3 is the fourth art, 2101 + 3 = 2104.
  EXPECT_EQ(Practice(), std::vector<std::string>{Req(2104, 5)});
}

TEST_F(PracticeWindowTest, PageOneOfTheArtRecordsAfterAnEntryResumesARecordedPractice) {
  for (uint16_t id = 2101; id <= 2112; ++id) Art(id, 10, 0, {6});
  Basic(6, 100);
  role.PreparedArts[5] = 2101;
  // Nothing recorded: page 1 opens nothing.
  stage.DispatchMessage(182, Bt(3));
  EXPECT_EQ(DrillWugonForm, nullptr);
  // The practice ran when the client left, scrolled by 3, row 0 pressed,
  // with a page boy hired.
  stage.PendingAction.Kind = 1;
  // Bit 0x10 records the hired page boy. The resume tries to hire him again, which needs 1000
  // money, so 999 below is refused while the practice itself goes on.
  stage.PendingAction.Flags = 0x10;
  stage.SavedPracticeRefill = 1;
  stage.SavedPracticeScroll = 3;
  // The saved click is in screen coordinates: the window's place, 290 and 85, plus the offsets
  // that Press uses for row 0.
  stage.SavedPracticeClickX = 290 + 20;
  stage.SavedPracticeClickY = 85 + 85;
  role.Money = 999;
  Drain();
  stage.DispatchMessage(182, Bt(3));
  ASSERT_NE(DrillWugonForm, nullptr);
  EXPECT_EQ(DrillWugonForm->AutoRefill, 1);
  EXPECT_EQ(DrillWugonForm->ScrollPos, 3);
  EXPECT_EQ(role.PracticeFlag, 1);
  EXPECT_EQ(Practice(), std::vector<std::string>{Req(2104, 5)});
  EXPECT_TRUE(Noticed("金钱不足 无法雇用书僮"));
  // Later pages, and page 1 while the window is open, resume nothing more.
  role.Money = 1000;
  // The repeat time is let pass first, so that the silence checked below cannot come from the
  // 5-second pause.
  FrameNow += TMir_DrillWugon::kRepeatMs;
  stage.DispatchMessage(182, Bt(21));
  stage.DispatchMessage(182, Bt(3));
  EXPECT_TRUE(Drain().empty());
  // The money would be enough now, so a 0 here shows that the resume did not run a second time.
  EXPECT_EQ(role.PageBoyFlag, 0);
  // Closed and entered again with the money for the page boy: hired.
  DrillWugonForm->CloseButtonClick();
  // Lets the handler finish the close before the resume is set up again. The close has cleared the
  // pending action, so kind and flags must both be set anew.
  handler.ApplyDeferred();
  EXPECT_EQ(stage.PendingAction.Kind, 0) << "the close forgets the resume";
  stage.PendingAction.Kind = 1;
  stage.PendingAction.Flags = 0x10;
  stage.DispatchMessage(182, Bt(3));
  EXPECT_EQ(role.PageBoyFlag, 1);
}

TEST_F(PracticeWindowTest, RefillToggleAsksOnlyWhenTurningOn) {
  TMir_DrillWugon& w = Open();
  w.MouseDown(1, w.Left + 20, w.Top + 30);
  // The refill is already on while the question is open; the callback called below only adds the
  // notice.
  EXPECT_EQ(w.AutoRefill, 1);
  EXPECT_EQ(role.PracticeFlag, 1);
  EXPECT_EQ(w.RefillCaption, "取消补精");
  ASSERT_TRUE(box_.ThenCallback) << "turning it on asks first";
  box_.ThenCallback();
  EXPECT_TRUE(Noticed("自动补精启动，若要停止请按「取消补精」"));
  // The callback is emptied by hand, so the check after the second press shows that turning off
  // asks nothing.
  box_.ThenCallback = nullptr;
  w.MouseDown(1, w.Left + 20, w.Top + 30);
  EXPECT_EQ(w.AutoRefill, 0);
  EXPECT_EQ(role.PracticeFlag, 0);
  EXPECT_FALSE(box_.ThenCallback);
  EXPECT_TRUE(Drain().empty());
}

// The window's own words are outlined; the refill caption and the rows are
// plain, so that the caption fits its 64 pixels on one line and the levels
// end where their 8 pixels a character place them.
TEST_F(PracticeWindowTest, TheCaptionAndTheRowsArePlainTheWindowsWordsOutlined) {
  Art(2101, 30, 0, {6});
  TMir_DrillWugon& w = Open();
  std::vector<WidgetTextDraw> drawn;
  // The observer is a global that holds a reference to the local list, so it is reset right after
  // the drawing, before the list goes out of scope.
  WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d); };
  Surface screen(800, 600);
  Tgk_MenuHandler handler;
  handler.Target = &screen;
  w.Render(handler);
  WidgetTextObserver = nullptr;
  ASSERT_GT(w.ArtCount, 0);
  const auto styleOf = [&drawn](const std::string& text) {
    // A text that was not drawn gives -1, which matches neither style, so a missing caption fails
    // the test too.
    for (const WidgetTextDraw& d : drawn)
      if (d.Text == text) return static_cast<int>(d.Style);
    return -1;
  };
  const struct {
    std::string text;
    int style;
  } cases[] = {{"练习武功", 1}, {"等级/熟练度", 1}, {"(可自动修练且边聊天)", 1}, {"自动补精", 0},
               {std::to_string(w.Levels[0]), 0}};
  for (const auto& c : cases) EXPECT_EQ(styleOf(c.text), c.style) << CodePage::GbkToUtf8(c.text);
}

}  // namespace

namespace {

// Closing the third-turn window opens the practice window. The order of destruction suits this:
// this destructor closes the settings first, and the base destructor then closes the practice
// window that appeared.
class ThirdTurnTest : public PracticeWindowTest {
 protected:
  ~ThirdTurnTest() override {
    if (ThirdTurnWindow != nullptr) ThirdTurnWindow->CloseButtonClick();
  }
  TDov_ThreeTurnRoleWugon& OpenThird() {
    EXPECT_TRUE(OpenGrowthWindow("TDov_ThreeTurnRoleWugon", 0));
    return *ThirdTurnWindow;
  }
  static void PressRow(TDov_ThreeTurnRoleWugon& w, int kind, int32_t i) {
    // One column for each kind: ultimate arts at 0, inner arts at 1 and guarding arts at 2. Rows
    // are 20 pixels apart from y 75, so row 0 of the guarding column is pressed at 401, 75.
    const int32_t left[3] = {20, 208, 396};
    w.MouseDown(1, w.Left + left[kind] + 5, w.Top + 75 + 20 * i);
  }
};

TEST_F(ThirdTurnTest, ListsQualifyingArtsAndRefusesFullyPractisedOnes) {
  Art(4027, 250, 0);   // inner kind at its cap
  Art(4024, 137, 0);   // below the minimum: not listed
  Art(5500, 400, 0);   // ultimate kind
  Art(3827, 270, 0);   // guarding kind
  TDov_ThreeTurnRoleWugon& w = OpenThird();
  ASSERT_EQ(w.Lists[1].Ids, std::vector<uint16_t>{4027}) << "listed once though the table names it twice";
  EXPECT_EQ(w.Lists[0].Ids, std::vector<uint16_t>{5500});
  EXPECT_EQ(w.Lists[2].Ids, std::vector<uint16_t>{3827});
  PressRow(w, 1, 0);
  EXPECT_TRUE(Noticed("该武功等级已达上限.."));
  EXPECT_EQ(w.Chosen[1], TDov_ThreeTurnRoleWugon::kNone);
  PressRow(w, 0, 0);
  EXPECT_EQ(w.Chosen[0], 0);
  PressRow(w, 0, 0);
  EXPECT_EQ(w.Chosen[0], TDov_ThreeTurnRoleWugon::kNone) << "pressing the chosen row again clears it";
  PressRow(w, 2, 0);
  Drain();
  w.SaveClick();
  // After the two leading bytes come three art ids in the order of the kinds, with 0 for a kind
  // left unchosen. Only the guarding art was still chosen, so just the third is filled.
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(0x31) + Bt(0x5B) + W(0) + W(0) + W(3827)});
  EXPECT_EQ(command.ThirdTurnArts[2], 3827);
  EXPECT_EQ(command.AutoPracticeStart, FrameNow);
  EXPECT_EQ(ThirdTurnWindow, nullptr);
  EXPECT_NE(DrillWugonForm, nullptr) << "closing opens the practice window";
}

TEST_F(ThirdTurnTest, LevelsEndAtTheirKindsEdgeAndEveryFrameTakesTheFocusBack) {
  // Three different levels, so that each drawn number can be found by its text and belongs to one
  // column.
  Art(5500, 400, 0);
  Art(4023, 200, 0);
  Art(3827, 270, 0);
  TDov_ThreeTurnRoleWugon& w = OpenThird();
  TDov_ThreeTurnRoleWugon other;
  handler.SetFocus(&other);
  handler.SetModal(true, &other);
  std::vector<WidgetTextDraw> drawn;
  WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d); };
  // Another form holds both the focus and the modal place at this point; drawing the window must
  // take both back.
  w.Render(handler);
  WidgetTextObserver = nullptr;
  EXPECT_EQ(handler.ModalForm, &w);
  EXPECT_EQ(handler.Focus, &w);
  const auto endOf = [&drawn](const std::string& text) {
    for (const WidgetTextDraw& d : drawn)
      if (d.Text == text) return d.X + 8 * static_cast<int32_t>(text.size());
    return -1;
  };
  EXPECT_EQ(endOf("400"), w.Left + 186);
  EXPECT_EQ(endOf("200"), w.Left + 372);
  EXPECT_EQ(endOf("270"), w.Left + 560);
  handler.SetModal(false, &other);
}

TEST_F(ThirdTurnTest, SavingNothingSendsZerosAndClearsTheStartTime) {
  // A value other than 0 is needed at the start, or the check for 0 after saving would prove
  // nothing.
  command.AutoPracticeStart = 5;
  role.Castrated = 1;
  Art(2202, 200, 0);  // barred for a castrated role
  TDov_ThreeTurnRoleWugon& w = OpenThird();
  EXPECT_TRUE(w.Lists[1].Ids.empty());
  Drain();
  w.SaveClick();
  // Six zero bytes are the three empty ids. The length is given explicitly because a literal would
  // end at its first zero byte.
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(0x31) + Bt(0x5B) + std::string(6, '\0')});
  EXPECT_EQ(command.AutoPracticeStart, 0u);
  EXPECT_NE(DrillWugonForm, nullptr);
}

}  // namespace

namespace {

TEST_F(ThirdTurnTest, ThePracticeCommandOpensTheSettingsFirstForAThirdTurnRole) {
  InstallNamedWindowHooks();
  command.ExecuteCommand(3001);
  EXPECT_EQ(ThirdTurnWindow, nullptr);
  ASSERT_NE(DrillWugonForm, nullptr);
  // The practice window is closed before the second command, so that the null check after it shows
  // the settings opened alone.
  DrillWugonForm->CloseButtonClick();
  role.ThirdRebirthDone = 1;
  command.ExecuteCommand(3001);
  ASSERT_NE(ThirdTurnWindow, nullptr);
  EXPECT_EQ(DrillWugonForm, nullptr);
  ThirdTurnWindow->CloseButtonClick();
  EXPECT_NE(DrillWugonForm, nullptr) << "closing the settings opens the practice window";
  RemoveNamedWindowHooks();
}

}  // namespace

namespace {

class InnerForceTest : public PracticeWindowTest {
 protected:
  ~InnerForceTest() override {
    if (InnerForceWindow != nullptr) InnerForceWindow->CloseButtonClick();
  }
  TMir_UseForce& OpenForce() {
    // Art fills the slots without touching the role's count, so the count is made to agree with
    // them before the window opens.
    role.MartialArtCount = 0;
    for (const MartialArtSlot& s : role.MartialArts)
      if (s.ArtId != 0) ++role.MartialArtCount;
    EXPECT_TRUE(OpenGrowthWindow("TMir_UseForce", 0));
    Drain();
    return *InnerForceWindow;
  }
  // Rows are 20 pixels apart from y 85, which puts row 8 at 245. A choice closes the window even
  // when it is refused, so each press needs a window newly opened with OpenForce.
  static void PressRow(TMir_UseForce& w, int32_t row) { w.MouseDown(1, w.Left + 130, w.Top + 85 + 20 * row); }
};

TEST_F(InnerForceTest, Art1002CostsByItsLevel) {
  const struct {
    uint16_t level;
    int32_t cost;
  } cases[] = {{49, 0}, {50, 60}, {59, 60}, {60, 50}, {99, 20}, {100, 10}, {101, 0}};
  for (const auto& c : cases) EXPECT_EQ(TMir_UseForce::Art1002Cost(c.level), c.cost) << c.level;
  Art(1002, 100, 0);
  role.PreparedArts[5] = 1002;
  role.InnerForce = 30;
  TMir_UseForce& w = OpenForce();
  ASSERT_EQ(w.Art1002Row, 8);
  EXPECT_EQ(w.RowCount, 8);
  PressRow(w, 8);
  EXPECT_EQ(Sent(0x62, 2), std::vector<std::string>{Bt(0x62) + Bt(11)});
  // Level 100 costs 10, taken from the role at once: 30 becomes 20.
  EXPECT_EQ(role.InnerForce, 20);
  EXPECT_EQ(InnerForceWindow, nullptr) << "the window closes after every choice";
}

TEST_F(InnerForceTest, LightBodyWithArt1305TeleportsInstead) {
  Basic(8, 10);
  role.InnerForce = 5;
  role.PreparedArts[7] = 1305;
  TMir_UseForce& w = OpenForce();
  PressRow(w, 4);
  // The whole queue is compared, not just one message type, so a light-body request sent along
  // with the teleport would fail the test.
  const std::vector<std::string> sent = Drain();
  EXPECT_EQ(sent, std::vector<std::string>{Bt(0x99) + Bt(0x2B)});
  // Without the art: the light-body request.
  role.PreparedArts[7] = 0;
  PressRow(OpenForce(), 4);
  EXPECT_EQ(Sent(0x62, 2), std::vector<std::string>{Bt(0x62) + Bt(5)});
  // Below level 10 of body movement.
  Basic(8, 9);
  PressRow(OpenForce(), 4);
  EXPECT_TRUE(Noticed("轻功等级不足"));
  EXPECT_TRUE(Drain().empty());
}

TEST_F(InnerForceTest, AcupointHealingRefusalsAndRows) {
  Art(3803, 5, 0);
  Art(3843, 20, 0);
  TMir_UseForce& w = OpenForce();
  // The row is offered because of art 3843, but using it is refused because 3803 is only at level
  // 5. The extra row is 8, the place art 1002 takes when it is there.
  EXPECT_EQ(w.AcupointRow, 8) << "art 3843 at 10 offers it; art 1002 absent";
  EXPECT_EQ(w.RowCount, 8);
  PressRow(w, 8);
  EXPECT_TRUE(Noticed("10级以上才能使用"));
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(InnerForceWindow, nullptr);
}

TEST_F(InnerForceTest, HealingTellsEachMissingCondition) {
  arts_.Names = {{1906, "慈悲疗法"}, {1322, "回春术"}};
  Tgk_Cursor cursor;
  GameCursor = &cursor;
  // All the conditions fail at first and are then met one at a time, which fixes the order of the
  // tests: the arts, then spirit, then essence.
  role.Spirit = 0;
  role.Essence = 0;
  PressRow(OpenForce(), 7);
  EXPECT_TRUE(Noticed("需装备慈悲疗法或者回春术"));
  EXPECT_FALSE(Noticed("神不足")) << "the missing arts alone are told";
  role.PreparedArts[9] = 1322;
  PressRow(OpenForce(), 7);
  EXPECT_TRUE(Noticed("神不足"));
  role.Spirit = 5;
  PressRow(OpenForce(), 7);
  EXPECT_TRUE(Noticed("精不足"));
  EXPECT_EQ(cursor.Mode, 0);
  role.Essence = 5;
  PressRow(OpenForce(), 7);
  EXPECT_EQ(cursor.Mode, 6) << "the cursor waits for the character to heal";
  EXPECT_TRUE(Drain().empty());
  // The global points at a local cursor and is cleared before that goes out of scope.
  GameCursor = nullptr;
}

TEST_F(InnerForceTest, HeavyTechniquesNeedTheCost) {
  role.Attr175 = 3;
  role.InnerForceMax = 1000;  // cost 10
  // One less than the cost is refused, and exactly the cost, set further down, is enough.
  role.InnerForce = 9;
  PressRow(OpenForce(), 5);
  EXPECT_TRUE(Noticed("内力不足"));
  EXPECT_TRUE(Drain().empty());
  role.InnerForce = 10;
  PressRow(OpenForce(), 5);
  EXPECT_EQ(Sent(0x62, 2), std::vector<std::string>{Bt(0x62) + Bt(7)});
}

}  // namespace
