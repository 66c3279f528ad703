// The master's teaching window, the apprentice's view of an offer, the
// learning conditions of a taught art and the choice of an art to study
// while logged out.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "choice_lists_fixture.h"
#include "net/key_schedule.h"
#include "res/const_texts.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "platform/surface.h"
#include "ui/mir_memo.h"
#include "ui/mir_scrollbar.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/qel_learnrestriction.h"
#include "windows/qel_wugontrain.h"
#include "windows/qel_wugontraininfo.h"
#include "windows/vrn_kfmanager.h"
#include "windows/wyl_logoutstudy.h"

namespace {

// Builds a small table of arts, points the global KFData at it and drives the master's and
// apprentice's windows against it. Tests set the master's skills, known arts and teaching list,
// press window methods, then compare the requests and notices gathered so far. Sent() empties its
// log on each call, so a bare call discards what came before. The destructor takes the globals
// down again, and the condition and logout-study fixtures below build on this one.
class TeachingTest : public ChoiceListWorld {
 protected:
  TeachingTest() {
    // The global points into this fixture, so it is set before a window opens and cleared again in
    // the destructor, ahead of kf's own end.
    KFData = &kf;
    // Strength by art: GetGrowthValue(art, 100) is the constant term.
    for (const auto& [art, strength, category] : {std::tuple{1201, 10.0f, 6}, std::tuple{1202, 31.0f, 3},
                                                  std::tuple{1203, 26.0f, 3}, std::tuple{1204, 21.0f, 3},
                                                  std::tuple{1005, 0.0f, 2}, std::tuple{1305, 31.0f, 3}}) {
      // The strengths 31, 26 and 21 fall into the bands whose least experience the condition tests
      // expect as 8000000, 4000000 and 2000000; 10 falls below them.
      KFAtrRecord r;
      r.Id = art;
      r.GrowthC = strength;
      r.Category1 = static_cast<uint8_t>(category);
      kf.Records.push_back(r);
      kf.Names.push_back({art, "art" + std::to_string(art)});
    }
    // A kind-1 art of faction 10 and one of faction 11.
    KFAtrRecord own{.Id = 1050, .Kind = 0, .Category1 = 6, .StudyKind = 1};
    kf.Records.push_back(own);
    // push_back copied the record, so changing the id here leaves 1050 in the table and adds 1125
    // as a second one with the same settings.
    own.Id = 1125;
    kf.Records.push_back(own);
    kf.Names.push_back({8001, "基本刀法"});
    kf.Names.push_back({8002, "基本枪法"});
    kf.Names.push_back({8015, "拆招卸力"});
  }
  // Windows go first, while the arts and item records they may read still exist; the item table,
  // the id index and KFData follow.
  ~TeachingTest() override {
    Drop(TeachingWindow);
    Drop(ApprenticeOfferWindow);
    Drop(LearnConditionsWindow);
    Drop(LogoutStudyWindow);
    for (size_t i = 0; i < std::size(savedItems_); ++i) ItemTable[kItemSlot + i] = savedItems_[i];
    for (uint16_t id : givenIds_) ItemIdIndex[id] = 0;
    KFData = nullptr;
  }
  // Takes the global pointer by reference so that it ends up null. The form leaves the menu
  // handler before it is deleted, or the handler would keep a dangling pointer. A window the test
  // already closed is null and is skipped.
  template <class T>
  static void Drop(T*& w) {
    if (w == nullptr) return;
    if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(w);
    delete w;
    w = nullptr;
  }
  // Makes the art known at slot s. The count only grows, to at least s + 1, so slots can be set in
  // any order and a slot can be overwritten without hiding later ones.
  void Slot(int32_t s, uint16_t art, uint16_t level) {
    role.MartialArts[s] = {0, level, 0, art};
    role.MartialArtCount = static_cast<uint8_t>(std::max<int32_t>(role.MartialArtCount, s + 1));
  }
  void Combat(uint32_t v) { role.Experience = v; }
  // One item of the id in the role's inventory, on the page given (an item
  // kind of that page).
  void Give(uint16_t id, int page = 1) {
    // The number of items given so far picks both the backup place and the table place, which
    // limits a test to eight calls.
    const size_t n = givenIds_.size();
    // Finds the lowest kind that belongs to the wanted page. The page must be one ItemKindPage can
    // return, because the search has no other end.
    uint8_t kind = 0;
    while (ItemKindPage(kind) != page) ++kind;
    savedItems_[n] = ItemTable[kItemSlot + n];
    ItemTable[kItemSlot + n] = ItemRecord{};
    ItemTable[kItemSlot + n].SetId(id);
    ItemTable[kItemSlot + n].SetKind(kind);
    // Points the id at its new record before ItemPage(id) is asked for the page. Giving the same
    // id again with another page takes a fresh record and moves the id to it, which the last test
    // relies on.
    ItemIdIndex[id] = static_cast<uint16_t>(kItemSlot + n);
    givenIds_.push_back(id);
    InventoryPage& p = role.Pages[ItemPage(id) - 1];
    p.Entries[p.Length] = InventoryEntry{id, 0, 0, 1, 0, 1};
    ++p.Length;
    ++p.Count;
  }
  std::string TeachLevels(int art, int level) { return B({153, 12}) + W(art) + W(level); }
  // Opens the window and throws away the requests the opening made, so a test sees only its own.
  // The reference must not be used after CloseClick, which ends the window.
  Tqel_WuGonTrain& Teach() {
    OpenTeachingWindow()->ShowTeaching();
    Sent();
    return *TeachingWindow;
  }
  VRN_KFManager::TeachingEntry& Entry(size_t i) { return kf.TeachingList.Entries[i]; }
  // Writes the current and the saved values alike, so the entry looks unedited. The count reaches
  // at least i + 1 even if earlier entries are free, and the loaded mark keeps the default list
  // from being filled in.
  void Listed(size_t i, uint16_t art, const std::string& name, uint16_t level) {
    Entry(i).ArtId = Entry(i).SavedArtId = art;
    Entry(i).Name = Entry(i).SavedName = name;
    Entry(i).Level = Entry(i).SavedLevel = level;
    kf.TeachingList.Count = static_cast<uint8_t>(std::max<size_t>(kf.TeachingList.Count, i + 1));
    kf.TeachingList.Loaded = 1;
  }

  VRN_KFManager kf;

 private:
  // Given items take the table places 200 to 207; their former records wait in savedItems_ until
  // the destructor.
  static constexpr size_t kItemSlot = 200;
  ItemRecord savedItems_[8]{};
  std::vector<uint16_t> givenIds_;
};

// ---- the teaching window ----

TEST_F(TeachingTest, FactionlessLimitsAreEightyFivePercentHalvesToEvenAndHalfTheLevel) {
  // 85 % of 10 is 8.5, which rounds to the even 8, so 8 is stored and 9 refused. The lower limit
  // is half, 5, so 4 is refused.
  role.BasicSkills[0].Level = 10;
  Tqel_WuGonTrain& w = Teach();
  ASSERT_EQ(kf.TeachingList.Count, 1);
  EXPECT_EQ(Entry(0).ArtId, 8001);
  EXPECT_EQ(Entry(0).Level, 5) << "the default list offers half";
  const std::string over = "设定此武功等级不能超过8级  无门派只能要传授武功等级的80% 请重新输入";
  const std::string under = "设定此武功等级至少要超过5级  基本武功传授等级至少要传授此基本武功等级的一半 请重新输入";
  // The cases build on each other: a refused value leaves the level of the case before, hence 8
  // after 9 and 5 after 4. 70000 does not fit the 16-bit level and is refused while still a full
  // int.
  const struct {
    int32_t typed;
    uint16_t stored;
    std::string notice;
  } cases[] = {{8, 8, ""}, {9, 8, over}, {5, 5, ""}, {4, 5, under}, {70000, 5, "此基本武功传授不能超过140级"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    w.ChooseEntry(0);
    w.OnLevelEntered(true, c.typed);
    EXPECT_EQ(Entry(0).Level, c.stored);
    EXPECT_EQ(Notices(), c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice});
  }
  // 6 lies within the allowed 5 to 8, so only the cancel flag can have kept the 5.
  w.OnLevelEntered(false, 6);
  EXPECT_EQ(Entry(0).Level, 5) << "a cancelled prompt changes nothing";
}

TEST_F(TeachingTest, BasicArtCapsAndTheExchangedIdsOfTheLastTwoBasicArts) {
  role.SetFactionId(10);
  for (auto& b : role.BasicSkills) b.Level = 200;
  // Level 200 lies above both caps, so the caps decide. The odd 10 at index 14 shows which skill
  // an entry reads: entry 13 accepts 100 and so reads index 13, while entry 14 already refuses 11.
  role.BasicSkills[14].Level = 10;
  Tqel_WuGonTrain& w = Teach();
  ASSERT_EQ(kf.TeachingList.Count, 15);
  EXPECT_EQ(Entry(13).ArtId, 8015);
  EXPECT_EQ(Entry(13).Name, "拆招卸力");
  EXPECT_EQ(Entry(14).ArtId, 8014);
  EXPECT_EQ(Entry(14).Name, "基本暗器");
  const struct {
    size_t entry;
    int32_t typed;
    bool kept;
    const char* notice;
  } cases[] = {
      {8, 121, false, "此基本武功传授不能超过120级"},   // 8009
      {9, 121, false, "此基本武功传授不能超过120级"},   // 8010
      {9, 120, true, nullptr},
      {0, 141, false, "此基本武功传授不能超过140级"},
      {0, 140, true, nullptr},
      {13, 150, false, "此基本武功传授不能超过140级"},  // 8015 reads index 13 (200)
      {13, 100, true, nullptr},
      {14, 11, false, "要传授的武功等级大于此武功的等级 请重新输入"},  // 8014 reads index 14 (10)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry * 1000 + c.typed);
    // Entries 0, 9 and 13 are used twice, so a refusal is measured against the level just before
    // it, not against the default.
    const uint16_t before = Entry(c.entry).Level;
    w.ChooseEntry(static_cast<int32_t>(c.entry));
    EXPECT_EQ(prompt.Prompt, "输入欲传授等级");
    w.OnLevelEntered(true, c.typed);
    EXPECT_EQ(Entry(c.entry).Level, c.kept ? c.typed : before);
    EXPECT_EQ(Notices(), c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
  }
  // Chosen on the basic tab, index 13 is 8015 too.
  kf.TeachingList = {};
  role.BasicSkills[14].Level = 200;
  // The list was emptied under the open window. Marked as loaded it stays empty, so the two
  // choices below land in entries 0 and 1.
  kf.TeachingList.Loaded = 1;
  w.ChooseBasicArt(13);
  EXPECT_EQ(Entry(0).ArtId, 8015);
  w.ChooseBasicArt(14);
  EXPECT_EQ(Entry(1).ArtId, 8014);
}

TEST_F(TeachingTest, ChoosingRefusesListedArtsZeroLevelsAndArtsAFactionlessMasterMayNotTeach) {
  // Entries 0 to 39 stay free although the count becomes 41. The duplicate test must therefore
  // look through the whole list, while a new art takes the first free entry, 0.
  Listed(40, 8001, "基本刀法", 5);  // beyond the rows the window edits
  role.BasicSkills[0].Level = 10;
  Slot(0, 1201, 50);
  Slot(1, 10001, 50);
  Slot(2, 10002, 50);
  Slot(3, 1305, 50);
  // A self-made art is judged by its power here: 20 may be taught and 32 may not.
  kf.SelfMadeArtPowers[0] = {10001, 20};
  kf.SelfMadeArtPowers[1] = {10002, 32};
  Tqel_WuGonTrain& w = Teach();
  w.ChooseBasicArt(0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"此武功已经列入传授栏"});
  w.ChooseBasicArt(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"此基本武功0级 无法传授"});
  w.TabClick(2);
  EXPECT_EQ(w.LeftBar->ItemCount, 4);
  // The master has no faction yet, so 1305 would also fail the faction test that stops 1201 next.
  // The notice shows that the test for unteachable arts comes first.
  w.ChooseArtSlot(3);
  EXPECT_EQ(Notices(), std::vector<std::string>{"此武功无法传授"});
  w.ChooseArtSlot(0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"你尚无门派 只能传授基本武功和自创武功"});
  w.ChooseArtSlot(2);
  EXPECT_EQ(Notices(), std::vector<std::string>{"自创武功威力过大 无法传授"});
  w.ChooseArtSlot(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{});
  EXPECT_EQ(Entry(0).ArtId, 10001);
  EXPECT_EQ(Entry(0).Level, 42) << "85 % of 50 is 42.5, halves to even";
  EXPECT_EQ(Entry(0).Changed, 1);
  // The addition is still unsaved; until ConfirmClick, closing the window takes such an entry out
  // again.
  EXPECT_EQ(w.Saved, 0);
  // With a faction a standard art starts at level 0.
  role.SetFactionId(10);
  // The same slot was refused above. Only the faction changed, and the window was not reopened, so
  // the faction is read at each choice.
  w.ChooseArtSlot(0);
  EXPECT_EQ(Entry(1).ArtId, 1201);
  EXPECT_EQ(Entry(1).Level, 0);
}

TEST_F(TeachingTest, ReopeningAfterTheMasterLostLevelsSendsOneRequestPerCorrectedEntry) {
  role.SetFactionId(10);
  role.BasicSkills[0].Level = 80;
  role.BasicSkills[1].Level = 60;
  Slot(0, 1201, 50);
  // With a faction the upper limit is the master's own level: 100 falls to 80 and 90 to 50. The 10
  // for art 8002 is below half of 60 and rises to 30. Requests go out in entry order, and entry 50
  // repeats the one for 8001 because each entry is corrected by itself.
  Listed(0, 8001, "基本刀法", 100);
  Listed(1, 1201, "art1201", 90);
  Listed(2, 8002, "基本枪法", 10);
  Listed(3, 1202, "art1202", 70);  // no longer known: left alone
  Listed(50, 8001, "x", 99);       // the pass runs over all 65 entries
  // Called directly, since Teach() would discard the very requests this test checks.
  OpenTeachingWindow()->ShowTeaching();
  EXPECT_EQ(Sent(), (std::vector<std::string>{TeachLevels(8001, 80), TeachLevels(1201, 50), TeachLevels(8002, 30),
                                              TeachLevels(8001, 80)}));
  EXPECT_EQ(Entry(3).Level, 70);
  // The correction goes out at once, so it must not also mark the entry as edited by the user.
  EXPECT_EQ(Entry(0).Changed, 0) << "the correction is no edit";
  EXPECT_TRUE(TeachingWindow->Visible);
}

TEST_F(TeachingTest, ConfirmSendsChangedLevelsAndANewIntroductionCloseUndoesUnsavedAdditions) {
  role.SetFactionId(10);
  role.BasicSkills[0].Level = 10;
  Tqel_WuGonTrain& w = Teach();
  w.ConfirmClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{}) << "nothing changed, nothing sent";
  EXPECT_EQ(Notices(), std::vector<std::string>{});
  // Raised only after the opening, so that art 8002 is not in the default list and can be added by
  // hand as entry 1. The 15 typed below lies between half, 10, and 20.
  role.BasicSkills[1].Level = 20;
  w.ChooseBasicArt(1);
  w.ChooseEntry(1);
  w.OnLevelEntered(true, 15);
  // The editor holds its lines, the index of the current line and that line's text separately, so
  // all three are set to agree. The lines go out joined by \r\n, with none at the end.
  w.IntroEditor->Lines = {"好好学", "天天练"};
  w.IntroEditor->LineIndex = 1;
  w.IntroEditor->CurrentText = "天天练";
  w.ConfirmClick();
  EXPECT_EQ(Sent(), (std::vector<std::string>{TeachLevels(8002, 15), B({153, 13}) + "好好学\r\n天天练"}));
  EXPECT_EQ(Notices(), std::vector<std::string>{"你要传授的武功等级已经设定成功"});
  EXPECT_EQ(kf.TeachingList.TeachingIntro, "好好学\r\n天天练");
  w.ConfirmClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{}) << "an unchanged introduction is not sent again";
  // An added art not confirmed goes again on close; a confirmed one stays.
  role.BasicSkills[2].Level = 20;
  w.ChooseBasicArt(2);
  EXPECT_EQ(kf.TeachingList.Count, 3);
  // Ends the window and leaves w dangling, so everything after this reads the global pointer and
  // kf. Entry 1 keeps its confirmed 15, while the unconfirmed entry 2 is freed and the count drops
  // from 3 to 2.
  w.CloseClick();
  EXPECT_EQ(TeachingWindow, nullptr);
  EXPECT_EQ(kf.TeachingList.Count, 2);
  EXPECT_TRUE(Entry(2).IsFree());
  EXPECT_EQ(Entry(1).Level, 15);
}

TEST_F(TeachingTest, AnIntroductionThatFailsTheTextGateIsNotSent) {
  Tqel_WuGonTrain& w = Teach();
  // The control byte is what the text gate rejects. No level was changed, so the introduction is
  // the only thing this confirm could have sent.
  w.IntroEditor->Lines = {"a\x01"};
  w.IntroEditor->LineIndex = 0;
  w.IntroEditor->CurrentText = "a\x01";
  w.ConfirmClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{});
  EXPECT_EQ(Notices(), std::vector<std::string>{"自我介绍含有不当文字"});
}

// ---- the apprentice's view of an offer ----

TEST_F(TeachingTest, TheLearnableListTakesBasicArtsAsTheyAreAndTestsOtherArtsByTheirTier) {
  Slot(0, 1202, 33);  // known, strength 31
  const auto row = [](const std::string& name, int level) {
    // printf pads in bytes, not characters: the name fills 28 bytes and the level three more,
    // which leaves room to spare in the buffer.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%-28s%3d", name.c_str(), level);
    return std::string(buf);
  };
  // The experience must exceed 8000000 for strength 31: at exactly that value 1202 and 1305 are
  // both missing, one point more brings them in. Rows keep the order of the offer and show the
  // apprentice's own level, 33 for 1202, not the 90 or 40 offered.
  const struct {
    uint32_t combat;
    std::vector<std::string> learnable;
  } cases[] = {
      {8000000, {row("基本刀法", 0), row("art1201", 0)}},
      {8000001, {row("art1202", 33), row("基本刀法", 0), row("art1305", 0), row("art1201", 0)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.combat);
    Combat(c.combat);
    command.MasterOfferRequested = 1;
    kf.FillMasterOffer(W(1202) + W(90) + W(8001) + W(40) + W(1305) + W(90) + W(1201) + W(90));
    OpenApprenticeOfferWindow()->ShowOffer("intro");
    std::vector<std::string> rows;
    for (size_t i = 0; i < ApprenticeOfferWindow->LearnableArts.size(); ++i)
      rows.push_back(ApprenticeOfferWindow->LearnableRowText(static_cast<int32_t>(i)));
    EXPECT_EQ(rows, c.learnable);
    ApprenticeOfferWindow->CloseClick();
  }
  // Closing an unanswered window is a refusal, also after a mere look.
  const std::string refusal = std::string{static_cast<char>(0x99), 0x11} + std::string(4, '\0') + std::string(1, 2);
  // The loop never read the sent log, so the refusals of both passes are here. Without an
  // invitation the four bytes of the master's id are zero; the last byte, 2, is the refusal.
  EXPECT_EQ(Sent(), (std::vector<std::string>{refusal, refusal}));
}

// The master's two lists scroll by their bars: the fifteen basic arts past
// the seventh row become reachable, and an added art brings the teaching
// list to its last page, where its rows pick their own entries.
TEST_F(TeachingTest, TheMastersListsScrollByTheirBars) {
  for (int i = 0; i < 15; ++i) role.BasicSkills[i].Level = static_cast<uint16_t>(10 + i);
  // Marked as loaded, the teaching list opens empty instead of with default entries, so the arts
  // clicked below land in entries 0, 1, 2 and 3.
  kf.TeachingList.Loaded = 1;
  Tqel_WuGonTrain& w = Teach();
  ASSERT_NE(w.LeftBar, nullptr);
  ASSERT_NE(w.RightBar, nullptr);
  EXPECT_EQ(w.LeftBar->ItemCount, 15);
  Surface screen(800, 600);
  // Paints once and collects the texts drawn in one list's column. 25 and 52 are the window's
  // offset on the screen, while 201 and listX count from the window as the clicks do. The observer
  // is cleared at once because it holds a reference to the local rows.
  const auto rowsAt = [&](int32_t listX) {
    std::vector<std::string> rows;
    WidgetTextObserver = [&rows, listX](const WidgetTextDraw& d) {
      if (d.X == 25 + listX && d.Y >= 52 + 201) rows.push_back(d.Text);
    };
    w.Paint(screen);
    WidgetTextObserver = nullptr;
    return rows;
  };
  // Rows are 21 pixels high and the click falls 4 pixels into one, so row 6 is clicked at 201 +
  // 126 + 4 = 331.
  const auto rowY = [](int32_t r) { return 201 + 21 * r + 4; };
  const struct {
    int presses;   // down-arrow presses before the look
    int first;     // the first basic art shown
    int clickRow;  // the row then clicked
  } cases[] = {{0, 0, 0}, {1, 1, 0}, {8, 8, 0}, {20, 8, 6}};  // 15 arts, 7 rows: at most 8 down
  size_t added = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.presses);
    // Each case counts its presses from the top; otherwise the scroll of the case before would add
    // up.
    w.LeftBar->ScrollToTop();
    for (int k = 0; k < c.presses; ++k) w.LeftBar->DownButton->OnClick();
    const std::vector<std::string> rows = rowsAt(64);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], w.BasicRowText(c.first));
    w.ClickAt(100, rowY(c.clickRow));
    // The art picked is the first one shown plus the row clicked: 0, 1, 8 and 8 + 6 = 14. They
    // must differ, as an art already listed is refused.
    EXPECT_EQ(Entry(added++).Name, BasicSkillNames[static_cast<size_t>(c.first + c.clickRow)]);
  }
  EXPECT_EQ(Notices(), std::vector<std::string>{});
  // Ten entries: the teaching list stands on its last page (entries 3..9).
  for (int i : {2, 3, 4, 5, 6, 7}) w.ChooseBasicArt(i);
  // Four arts came from the clicks and six from the calls, none of them twice.
  ASSERT_EQ(kf.TeachingList.Count, 10);
  EXPECT_EQ(w.RightBar->ItemCount, 10);
  std::vector<std::string> taught = rowsAt(393);
  ASSERT_EQ(taught.size(), 7u);
  // Ten entries and seven rows put the last page's top at 10 - 7 = 3, so row 6 is entry 9. One
  // step up makes entry 2 the top row.
  EXPECT_EQ(taught[0], w.TaughtRowText(3));
  w.ClickAt(400, rowY(6));
  EXPECT_EQ(w.SelectedEntry, 9);
  w.RightBar->UpButton->OnClick();
  taught = rowsAt(393);
  ASSERT_FALSE(taught.empty());
  EXPECT_EQ(taught[0], w.TaughtRowText(2));
  w.ClickAt(400, rowY(0));
  EXPECT_EQ(w.SelectedEntry, 2);
}

// The offered list's bar takes the offer's count (185/12); its arrows move
// the first row shown, seven rows at a time on screen.
TEST_F(TeachingTest, TheOfferedListScrollsByItsBar) {
  // With this set before the message arrives, 185/12 alone is enough to open the window; no
  // invitation comes first.
  command.MasterOfferRequested = 1;
  std::string offer;
  for (int i = 0; i < 9; ++i) offer += W(static_cast<uint16_t>(1201 + i)) + W(90);
  stage->DispatchMessage(185, B({12}) + offer);
  ASSERT_NE(ApprenticeOfferWindow, nullptr);
  Tqel_WuGonTrainInfo& w = *ApprenticeOfferWindow;
  ASSERT_NE(w.OfferBar, nullptr);
  EXPECT_EQ(w.OfferBar->ItemCount, 9);
  Surface screen(800, 600);
  const auto firstOffered = [&] {
    std::vector<std::string> rows;
    WidgetTextObserver = [&rows](const WidgetTextDraw& d) {
      if (d.X == 25 + 64 && d.Y >= 52 + 201) rows.push_back(d.Text);
    };
    w.Paint(screen);
    WidgetTextObserver = nullptr;
    return rows;
  };
  const struct {
    int presses;  // down-arrow presses before the look
    size_t first;  // the first entry shown
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {5, 2}};  // 9 entries, 7 rows: at most 2 down
  for (const auto& c : cases) {
    w.OfferBar->ScrollToTop();
    for (int k = 0; k < c.presses; ++k) w.OfferBar->DownButton->OnClick();
    const std::vector<std::string> rows = firstOffered();
    ASSERT_EQ(rows.size(), 7u) << c.presses;
    EXPECT_EQ(rows[0], w.OfferRowText(static_cast<int32_t>(c.first))) << c.presses;
  }
  w.CloseClick();
}

TEST_F(TeachingTest, AnInvitationIsRefusedOnCloseAndAcceptedOnlyOnce) {
  AddPlayer(777, "柳青");
  // Both answers run on the same stage, so the second pass also depends on the first having
  // cleared the invitation's state.
  for (const bool accept : {false, true}) {
    SCOPED_TRACE(accept);
    stage->DispatchMessage(185, B({17}) + L(777));
    EXPECT_EQ(stage->InvitingMasterName, "柳青");
    stage->DispatchMessage(185, B({28, 105, 90}));
    // The second byte, 90, arrives as -10, which fits a signed value sent with 100 added.
    EXPECT_EQ(stage->FactionFeatures[1], -10);
    stage->DispatchMessage(185, B({12}) + W(8001) + W(10));
    stage->DispatchMessage(185, B({15}) + "来");
    ASSERT_NE(ApprenticeOfferWindow, nullptr);
    EXPECT_EQ(ApprenticeOfferWindow->HasAnswerButtons, 1);
    if (accept) {
      // Accepting also closes the window, and closing an unanswered one refuses. The single
      // request expected shows that the close after an acceptance adds no refusal.
      ApprenticeOfferWindow->ClickAt(350, 82);
      EXPECT_EQ(Sent(), std::vector<std::string>{B({153, 17}) + L(777) + B({1})});
    } else {
      ApprenticeOfferWindow->ClickAt(686, 44);
      EXPECT_EQ(Sent(), std::vector<std::string>{B({153, 17}) + L(777) + B({2})});
    }
    EXPECT_EQ(ApprenticeOfferWindow, nullptr);
    EXPECT_EQ(command.MasterInvitePending, 0);
    EXPECT_EQ(stage->FactionFeaturesKnown, 0);
  }
}

// ---- learning conditions ----

class ConditionsTest : public TeachingTest {
 protected:
  // The master's own values lie above what the arts demand, 100 over 80 and 9000000 over 8000000,
  // so refusals come from the art's rules unless a test goes beyond these values.
  ConditionsTest() {
    for (auto& b : role.BasicSkills) b.Level = 100;
    Combat(9000000);
    role.Fame = 500;
  }
  Tqel_LearnRestriction& Open(uint16_t art) {
    OpenLearnConditionsWindow()->OpenForArt(art, "art");
    return *LearnConditionsWindow;
  }
  // Builds the expected request: the art as a 32-bit number, then a field byte and a 32-bit value
  // for each condition. Pairs are listed by rising field number, and empty fields do not appear.
  static std::string Conditions(int art, const std::vector<std::pair<int, int>>& pairs) {
    std::string s = B({153, 14}) + L(art);
    for (const auto& [k, v] : pairs) s += B({k}) + L(v);
    return s;
  }
};

TEST_F(ConditionsTest, AStrongArtNeedsEightMillionAndItsBasicArtAtEighty) {
  const std::string refusal = "依据此武功的强度系数 实战经验条件设定需大于8000000,相对应的基本武功条件设定需大于80级";
  const struct {
    const char* experience;
    const char* base;
    bool accepted;
  } cases[] = {{"8000000", "80", true}, {"7999999", "80", false}, {"8000000", "79", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.experience) + "/" + c.base);
    Tqel_LearnRestriction& w = Open(1202);  // strength 31, category 3: field 2
    // The field of the art's basic art is its category less one: 3 gives 2 here, and 2 gives 1 for
    // art 1005. Field 25 is the combat experience.
    EXPECT_EQ(w.BaseField, 2);
    EXPECT_EQ(w.Fields[25], "8000000");
    EXPECT_EQ(w.Fields[2], "80");
    // Clears the rest of the preset, so the request can hold just the two conditions under test.
    // Both limits are inclusive: 8000000 with 80 passes, one less in either is refused.
    for (auto& f : w.Fields) f.clear();
    w.Fields[25] = c.experience;
    w.Fields[2] = c.base;
    w.ConfirmClick();
    if (c.accepted) {
      EXPECT_EQ(Sent(), std::vector<std::string>{Conditions(1202, {{2, 80}, {25, 8000000}})});
      EXPECT_EQ(Notices(), std::vector<std::string>{"你要传授的武功学习条件已经设定成功"});
      w.RestoreClick();
    } else {
      EXPECT_EQ(Sent(), std::vector<std::string>{});
      EXPECT_EQ(Notices(), std::vector<std::string>{refusal});
    }
    w.CloseClick();
  }
  // The lower strength bands.
  for (const auto& [art, text] : {std::pair{1203, "依据此武功的强度系数 实战经验条件设定需大于4000000"},
                                  std::pair{1204, "依据此武功的强度系数 实战经验条件设定需大于2000000"}}) {
    Tqel_LearnRestriction& w = Open(static_cast<uint16_t>(art));
    // One below the 2000000 of strength 21, and so also below the 4000000 of strength 26; one
    // value serves both bands.
    w.Fields[25] = "1999999";
    w.ConfirmClick();
    EXPECT_EQ(Notices(), std::vector<std::string>{text});
    w.CloseClick();
  }
}

TEST_F(ConditionsTest, AFinishingMoveNeedsFiveMillionAndEighty) {
  // Strength 0 lies below the bands, so the demands tested here come from the art being a
  // finishing move. The preset is higher than what is accepted: 5000000 passes.
  Tqel_LearnRestriction& w = Open(1005);  // strength 0, category 2: field 1
  EXPECT_EQ(w.Fields[25], "8000000");
  EXPECT_EQ(w.Fields[1], "80");
  const struct {
    const char* experience;
    const char* base;
    const char* notice;
  } cases[] = {{"4999999", "80", "必杀技 实战经验条件设定需大于8000000"},
               {"5000000", "79", "必杀技 相对应基本武功条件设定需大于80级"},
               {"5000000", "80", "你要传授的武功学习条件已经设定成功"}};
  for (const auto& c : cases) {
    w.Fields[25] = c.experience;
    w.Fields[1] = c.base;
    w.ConfirmClick();
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
  }
}

TEST_F(ConditionsTest, AValueAboveTheMastersOwnIsRefusedAndNothingIsStored) {
  Tqel_LearnRestriction& w = Open(1201);
  for (auto& f : w.Fields) f.clear();
  // 100 equals the master's own level and is allowed, while 501 is one above the fame of 500.
  // Field 0 comes first and is valid, so it would be stored if checking and storing went field by
  // field.
  w.Fields[0] = "100";
  w.Fields[23] = "501";
  w.ConfirmClick();
  EXPECT_EQ(Notices(), std::vector<std::string>{"你设定名声的级数不能大于自己的级数"});
  EXPECT_EQ(Sent(), std::vector<std::string>{});
  // Opening the window already reserved the record for the art; only its values wait for a confirm
  // that passes.
  EXPECT_EQ(kf.LearnConditions[0].ArtId, 1201);
  EXPECT_EQ(kf.LearnConditions[0].Values[0], 0) << "the field before the refusal is not stored";
  w.Fields[23] = "500";
  w.Fields[7] = "abc";
  w.ConfirmClick();
  EXPECT_EQ(Notices(), std::vector<std::string>{"基本身法的条件必须是数字"});
  // An empty field means no condition: it passes the number test that "abc" failed and is left out
  // of the request.
  w.Fields[7].clear();
  w.ConfirmClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Conditions(1201, {{0, 100}, {23, 500}})});
  EXPECT_EQ(kf.LearnConditions[0].Values[23], 500);
  w.CloseClick();
  // The record outlives the window and fills the next one.
  EXPECT_EQ(Open(1201).Fields[23], "500");
  // The master's experience is unsigned. Compared that way, -1 would become 4294967295 and exceed
  // 9000000, so the test has to keep the sign.
  EXPECT_EQ(Tqel_LearnRestriction::CheckField(25, -1), "") << "a negative experience is never above";
}

TEST_F(ConditionsTest, WithEveryRecordHeldByOtherArtsConfirmSendsWithoutStoring) {
  // No record is free and none belongs to 1201, so the window gets index -1. Confirm must skip the
  // storing then, as that index lies outside the array.
  for (size_t i = 0; i < kf.LearnConditions.size(); ++i) kf.LearnConditions[i].ArtId = static_cast<uint16_t>(2000 + i);
  Tqel_LearnRestriction& w = Open(1201);
  EXPECT_EQ(w.RecordIndex, -1);
  for (auto& f : w.Fields) f.clear();
  w.Fields[5] = "7";
  w.ConfirmClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Conditions(1201, {{5, 7}})});
  for (const auto& rec : kf.LearnConditions) EXPECT_EQ(rec.Values[5], 0);
}

// ---- study while logged out ----

class LogoutStudyTest : public TeachingTest {
 protected:
  TWyl_LogoutStudy& Open() { return *OpenLogoutStudyWindow(); }
  // Puts the art in slot 0, opens the window and clicks the first row. It reports whether the row
  // was accepted, which holds only for an art that is listed, since an unlisted one leaves the row
  // to another.
  bool Choose(uint16_t art, uint16_t level) {
    Slot(0, art, level);
    TWyl_LogoutStudy& w = Open();
    w.ClickAt(20, 70);
    return w.Chosen == 0;
  }
};

TEST_F(LogoutStudyTest, ThePairPracticeArtIsNeverListed) {
  Slot(0, 2501, 10);
  Slot(1, 1201, 10);
  // An unlisted art leaves no gap, so a row number is not a slot number: 1201 is row 0 here but
  // slot 1.
  EXPECT_EQ(Open().ArtIds, std::vector<uint16_t>{1201});
}

TEST_F(LogoutStudyTest, AnotherFactionsArtIsRefused) {
  role.SetFactionId(10);
  // Art 1125 belongs to faction 11 and the role to faction 10; carrying this item does not lift
  // that refusal.
  Give(58184);
  EXPECT_FALSE(Choose(1125, 10));
  EXPECT_EQ(Notices(), std::vector<std::string>{"非自身门派武功"});
}

TEST_F(LogoutStudyTest, TheBasicArtTestStopsAtLevel195AndCombatExperienceMustReachFiveLSquared) {
  role.BasicSkills[5].Level = 100;  // art 1201's basic art (category 6)
  // A third of the art's level may not exceed half of the basic level, 50 here, and the fraction
  // counts. At 195 a third would be 65, yet only the experience is tested. The 200000 in the
  // middle cases is above 5 x 194 x 194 = 188180, so those refusals come from the basic art alone.
  const struct {
    uint16_t level;
    uint32_t combat;
    const char* notice;
  } cases[] = {
      {150, 112500, nullptr},              // 150 / 3 = 50 = 100 / 2
      {151, 200000, "基本武功等级不足"},   // 50.3 > 50
      {194, 200000, "基本武功等级不足"},
      {195, 190124, "实战经验不足"},       // 5 x 195 x 195 = 190125
      {195, 190125, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Combat(c.combat);
    EXPECT_EQ(Choose(1201, c.level), c.notice == nullptr);
    EXPECT_EQ(Notices(), c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
    LogoutStudyWindow->CloseClick();
  }
  // With item 40787 nothing is required.
  Give(40787);
  // At level 194 with no experience both tests would fail, so the item has to waive both.
  Combat(0);
  EXPECT_TRUE(Choose(1201, 194));
}

TEST_F(LogoutStudyTest, AStudySendsTheArt) {
  Combat(1000000);
  role.BasicSkills[5].Level = 100;
  ASSERT_TRUE(Choose(1201, 10));
  Sent();
  LogoutStudyWindow->StudyButton->MouseDown(0, 0, 0);
  const std::vector<std::string> sent = Sent();
  // back() on an empty vector is undefined, so the test stops here if nothing was sent.
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), B({0x31, 0xA8}) + W(1201));
  EXPECT_EQ(LogoutStudyWindow, nullptr);
}

// The carried study item is used before the study request goes out; its use
// names the study item itself, never whatever entry shares its index on
// another page.
TEST_F(LogoutStudyTest, TheCarriedStudyItemItselfIsUsedBeforeTheRequest) {
  constexpr uint16_t kStudyItem = 37368, kPill = 40501, kCharm = 40502, kRing = 40503;
  // The use request is guarded and needs the link's key schedule.
  struct KeyedLink {
    // Initialised before the constructor's body runs, so it holds the schedule from before the
    // seed. The destructor puts it back even when an ASSERT leaves the test early.
    KeyScheduleState saved = KeyScheduleOutputs;
    KeyedLink() {
      const uint8_t seed[4] = {11, 22, 33, 44};
      KeySchedule(seed);
    }
    ~KeyedLink() { KeyScheduleOutputs = saved; }
  } keyed;
  const struct {
    const char* name;
    int studyPage;  // 0: not carried
    bool used;
  } cases[] = {
      {"on page 3 behind another entry", 3, true},
      {"on the first page, another page-3 entry at its index", 1, false},
      {"not carried", 0, false},
  };
  Combat(1000000);
  role.BasicSkills[5].Level = 100;
  // Page 3 gets two entries and page 1 one. A study item added to page 3 then stands at index 2;
  // added to page 1 it stands at index 1, where page 3 holds kCharm, the entry that must not be
  // used by mistake.
  Give(kPill, 3);
  Give(kRing, 1);
  Give(kCharm, 3);
  ASSERT_EQ(role.Pages[2].Entries[0].ItemId, kPill);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int page : {1, 3}) {
      // The study item is the last entry of the page, when carried there.
      InventoryPage& p = role.Pages[page - 1];
      // Length - 1 is a valid index because each of the two pages keeps at least one of the
      // entries given above.
      if (p.Entries[p.Length - 1].ItemId != kStudyItem) continue;
      p.Entries[--p.Length] = InventoryEntry{};
      --p.Count;
    }
    if (c.studyPage != 0) {
      Give(kStudyItem, c.studyPage);
      InventoryPage& p = role.Pages[c.studyPage - 1];
      ASSERT_EQ(p.Entries[p.Length - 1].ItemId, kStudyItem);
    }
    ASSERT_TRUE(Choose(1201, 10));
    Sent();
    LogoutStudyWindow->StudyButton->MouseDown(0, 0, 0);
    const std::vector<std::string> sent = Sent();
    std::vector<std::string> expected;
    // The use is expected only for the item on page 3, and ahead of the study request. On page 1
    // it counts as not carried.
    if (c.used) expected.push_back(B({11}) + W(kStudyItem) + W(0) + B({0, 1}));
    expected.push_back(B({0x31, 0xA8}) + W(1201));
    // Each request cut to the length of the one expected there (the use
    // request ends in a serial and a check byte).
    std::vector<std::string> got;
    // Only as many bytes as expected are compared. A surplus request is kept whole and a missing
    // one shortens the list, so a wrong number of requests still fails.
    for (size_t i = 0; i < sent.size(); ++i)
      got.push_back(i < expected.size() ? sent[i].substr(0, expected[i].size()) : sent[i]);
    EXPECT_EQ(got, expected) << "the study item's use, then the request";
    EXPECT_EQ(LogoutStudyWindow, nullptr);
  }
}

}  // namespace
