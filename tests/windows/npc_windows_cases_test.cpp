// Cases for the team panel, the gift windows, the list pop-up and name
// entry, the NPC dialogue, jail list and appearance chooser, the mercenary
// and house windows, the world-click and prompt answers, the resource store
// and the carriage ticket, boarding and timetable windows: drawing points and
// colours, scrolling bounds, refusals and the request bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bank_fixture.h"
#include "battle/bx_fight.h"
#include "chat_fixture.h"
#include "features/family/family_windows.h"
#include "features/orgs/gk_group.h"
#include "features/orgs/gk_orgmanager.h"
#include "net/key_schedule.h"
#include "res/const_texts.h"
#include "text/character_form.h"
#include "text/code_tables.h"
#include "text/drawn_texts.h"
#include "text/glyph_files.h"
#include "text/gk_tpu_chin.h"
#include "support/glyph_fixture.h"
#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_form.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_scrollbar.h"
#include "ui/vy_airlightlist.h"
#include "ui/vy_textinputform.h"
#include "ui/widget_text.h"
#include "windows/org_name_entry.h"
#include "res/npc_table.h"
#include "windows/gk_talkform.h"
#include "windows/tev_grouppicform.h"
#include "windows/vy_faceoffform.h"
#include "windows/vy_mercenaryform.h"
#include "windows/mir_cartticket.h"
#include "features/ships/mir_cartmanager.h"
#include "windows/tev_zonestoreresform.h"
#include "windows/world_click_callbacks.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"
#include "res/item_rules.h"
#include "res/item_table.h"
#include "ui/gk_textinputform.h"
#include "windows/vy_purelistform.h"
#include "windows/vy_airlightform.h"
#include "windows/vy_giveflowerform.h"

namespace {

// Keeps the low eight bits, and B1(0) is a string of one zero byte, not an empty string. This
// matters because the expected messages are compared by length as well as content.
std::string B1(int v) { return std::string(1, static_cast<char>(v)); }

// Common ground for the window tests: a cursor, a name prompt, an organisation table and an 800 by
// 600 surface, all reached by the program through globals. A test that opens further windows
// relies on the destructor to take them off the handler again.
class NpcWindowsCases : public ChatWorld {
 protected:
  NpcWindowsCases() {
    GameHover.hovered = nullptr;
    GameCursor = &cursor;
    NameEntryPrompt = &entry;
    OrgTable = &orgs;
    InstallNameEntryHooks();
    // Saved before KeySchedule runs, since that call replaces the shared outputs. The fixed seed
    // gives each test the same outputs, whatever ran before it.
    savedKey = KeyScheduleOutputs;
    const uint8_t seed[4] = {11, 22, 33, 44};
    KeySchedule(seed);
  }
  // The windows must leave the handler before the members they stand on are destroyed. The body
  // first detaches the observers and the hover, then closes or forgets each window, then lets the
  // handler carry out its queued work, and only at the end clears the globals.
  ~NpcWindowsCases() override {
    CurrentFight = nullptr;
    WidgetTextObserver = nullptr;
    GameHover.hovered = nullptr;
    if (FlowerWindow != nullptr) FlowerWindow->Close();
    if (LanternWindow != nullptr) {
      // The lists are reached through the lantern window, so they are closed while it can still be
      // used. The window itself is handed to the handler to free and not deleted here.
      LanternWindow->CloseLists();
      handler.QueueFree(LanternWindow);
      LanternWindow = nullptr;
    }
    // These lists belong to the owned vector, which deletes them after this body. The handler has
    // to drop its pointers first.
    for (Tvy_AirLightList* l : lists) handler.Forget(l);
    // The drop-down is deleted here by hand, as the prompt is a plain member of the fixture.
    // Forgetting comes before deleting, so the handler is never left with a pointer to freed
    // memory.
    if (entry.DropDown != nullptr) {
      handler.Forget(entry.DropDown);
      delete entry.DropDown;
      entry.DropDown = nullptr;
    }
    handler.Forget(&entry);
    CloseFamilyWindows();  // the drop-down loads the friend list window
    // Carries out the frees queued above while the surface and the cursor still exist.
    handler.ApplyDeferred();
    OrgTable = nullptr;
    NameEntryPrompt = nullptr;
    KeyScheduleOutputs = savedKey;
  }
  // Every text drawn while the step runs.
  template <typename Step>
  std::vector<WidgetTextDraw> Draws(Step&& step) {
    std::vector<WidgetTextDraw> out;
    // The observer writes into a local vector by reference, so it is taken off again before the
    // function returns.
    WidgetTextObserver = [&out](const WidgetTextDraw& d) { out.push_back(d); };
    // Starts from a surface of zeros, so a pixel that is not 0 afterwards was drawn by this step.
    screen.Fill(0);
    handler.Target = &screen;
    step();
    handler.Target = nullptr;
    WidgetTextObserver = nullptr;
    return out;
  }
  // Picks the draws whose text matches exactly, in drawing order. Two results mean the same text
  // was put down twice, as when a selected row is drawn plain and then again in its own colours.
  std::vector<WidgetTextDraw> DrawsOf(const std::vector<WidgetTextDraw>& all, const std::string& text) {
    std::vector<WidgetTextDraw> out;
    for (const auto& d : all)
      if (d.Text == text) out.push_back(d);
    return out;
  }
  // A list of the kind at (100, 50) with the lines, shown in the mode.
  Tvy_AirLightList& MakeList(const std::string& kind, int lines, int visible, uint8_t mode = 4) {
    // The vector of unique pointers owns the list, while the plain pointer in lists is what the
    // destructor uses to make the handler forget it. The reference stays valid when more lists are
    // added, because only the pointers move.
    owned.push_back(std::make_unique<Tvy_AirLightList>(kind));
    Tvy_AirLightList& l = *owned.back();
    lists.push_back(&l);
    l.Left = 100;
    l.Top = 50;
    for (int i = 0; i < lines; ++i) {
      l.Lines.push_back("L" + std::to_string(i));
      // The second column is kept as long as the first, so a row number is valid in both.
      l.Second.push_back("");
    }
    l.VisibleRows = visible;
    l.ShowList(mode);
    return l;
  }
  // Opened in binary, so "\r\n" and zero bytes reach the file as given on any platform.
  void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // A record is 45 bytes: the name's length at byte 3 and up to 41 bytes of name from byte 4. Only
  // the copied text is limited to 41, while the length byte holds the size asked for, so a test
  // can build a record with a length the reader must refuse.
  static std::string FriendRecord(const std::string& name) {
    std::string r(45, '\0');
    r[3] = static_cast<char>(name.size());
    r.replace(4, std::min<size_t>(name.size(), 41), name.substr(0, 41));
    return r;
  }

  KeyScheduleState savedKey;
  Tgk_Cursor cursor;
  Tvy_TextInputForm entry;
  Tgk_OrgManager orgs;
  Surface screen{800, 600};
  std::vector<std::unique_ptr<Tvy_AirLightList>> owned;
  std::vector<Tvy_AirLightList*> lists;
};

// ---- team panel ----

class TeamPanelCases : public NpcWindowsCases {
 protected:
  // The own character leads a group with one more member, 6001, who is online. The panel gets its
  // data from the group and, with a current fight set, from the fight as well.
  TeamPanelCases() {
    groups.Slots[0] = std::make_unique<Tgk_Group>();
    groups.OwnGroup = groups.Slots[0].get();
    groups.OwnGroup->LeaderId = kOwnId;
    OwnPlayer().Profession = 2;
    AddPlayer(6001, "M1", true);
    groups.OwnGroup->Members.push_back(6001);
    scene.SceneKind = 2;
    CurrentFight = &fight;
  }
  TBX_Fight fight;
  TTev_GroupPicForm panel;
};

TEST_F(TeamPanelCases, HintAtTheMouseAndTokenMarkAtItsSlot) {
  fight.BattleKind = 14;
  fight.BattleNumber = 1739700;
  fight.MarkerLists[2][3].Id = 6001;  // the fourth entry still counts
  // This position lies over the member's place in the panel. Render finds the member under the
  // mouse and keeps the name in Hint, which ShowHint draws in a separate step.
  handler.MouseX = 45;
  handler.MouseY = 10;
  const auto frame = Draws([&] { panel.Render(handler); });
  const auto marks = DrawsOf(frame, "令");
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].X, 38 + 20);
  EXPECT_EQ(marks[0].Y, 21);
  EXPECT_EQ(marks[0].TextColor, 0xF800);
  EXPECT_EQ(marks[0].Width, 16);
  ASSERT_EQ(panel.Hint, "M1");
  // The mouse moves between the two steps on purpose: the name stays the one found before, but it
  // is placed at the new position, 10 to the right and 20 below, so 300, 200 gives 310, 220.
  handler.MouseX = 300;
  handler.MouseY = 200;
  const auto hint = Draws([&] { panel.ShowHint(screen); });
  const auto named = DrawsOf(hint, "M1");
  ASSERT_EQ(named.size(), 1u);
  EXPECT_EQ(named[0].X, 310);
  EXPECT_EQ(named[0].Y, 220);
  EXPECT_EQ(named[0].TextColor, 0xFFE0);
  EXPECT_EQ(named[0].Width, 160);
  EXPECT_TRUE(named[0].Transparent);
}

TEST_F(TeamPanelCases, ABarNeverRunsPastThirtySixPixels) {
  // With the members gone, no other bar can colour the pixels to the right of the own one.
  groups.OwnGroup->Members.clear();
  fight.People[0].InUse = 1;
  fight.People[0].CharId = kOwnId;
  // A life of 300 out of 100 would make the bar three times its full length. The bar starts at x 2
  // and is 36 wide, so x 37 is the last green pixel and x 38 keeps the 0 of the cleared surface.
  fight.People[0].Life = 300;
  fight.People[0].MaxLife = 100;
  Draws([&] { panel.Render(handler); });
  EXPECT_EQ(screen.Pixel(2 + 35, 41), 0x07E0);
  EXPECT_EQ(screen.Pixel(2 + 36, 41), 0) << "at most 36 pixels drawn";
  EXPECT_EQ(screen.Pixel(60, 41), 0);
}

// ---- flower window scrolling ----

TEST_F(NpcWindowsCases, FlowerWindowOpensWithItsHintAndScrollsItsBoxWithinBounds) {
  // The item id given here is kept by the window as FlowerItem. The thumb's track in this window
  // runs from 100 to 152.
  OpenFlowerWindow(40305);
  ASSERT_NE(FlowerWindow, nullptr);
  Tvy_GiveFlowerForm& w = *FlowerWindow;
  EXPECT_EQ(w.FlowerItem, 40305);
  EXPECT_EQ(w.PhraseLabel->Caption, "点选右边箭头按钮可挑选经典情话");
  // Three lines: nothing to scroll, the thumb at the track's top.
  w.PhraseBox->Lines = {"a\r", "b\r", "c\r"};
  // The box scrolls by its LineCount, so the tests that replace the lines by hand set the count as
  // well.
  w.PhraseBox->LineCount = 3;
  w.BoxScrollDown();
  EXPECT_EQ(w.PhraseBox->FirstLine, 0);
  w.PhraseBox->FirstLine = 0;
  // Moves the thumb as a drag would. With nothing to scroll the first line must stay 0, and
  // PlaceBoxThumb brings the thumb back to the top at 100.
  w.Thumb->Top = 130;
  w.BoxThumbMoved();
  EXPECT_EQ(w.PhraseBox->FirstLine, 0);
  w.PlaceBoxThumb();
  EXPECT_EQ(w.Thumb->Top, 100);
  // Eight lines: down stops at 4, the thumb at 100 + t x 52 div 4.
  w.PhraseBox->Lines.assign(8, "x\r");
  w.PhraseBox->LineCount = 8;
  w.PhraseBox->FirstLine = 0;
  // The steps add up from row to row. One down gives 1, two more give 3, and three more would give
  // 6 but stop at 4. With 3 the thumb is at 100 + 3 x 52 / 4 = 139.
  const struct {
    int downs, first, thumb;
  } cases[] = {{1, 1, 113}, {2, 3, 139}, {3, 4, 152}};
  for (const auto& c : cases) {
    for (int i = 0; i < c.downs; ++i) w.BoxScrollDown();
    EXPECT_EQ(w.PhraseBox->FirstLine, c.first) << c.downs;
    EXPECT_EQ(w.Thumb->Top, c.thumb) << c.downs;
  }
  w.BoxScrollUp();
  EXPECT_EQ(w.PhraseBox->FirstLine, 3);
  EXPECT_EQ(w.Thumb->Top, 139);
  w.Thumb->Top = 126;  // (126 - 100) x 4 div 52 = 2
  w.BoxThumbMoved();
  EXPECT_EQ(w.PhraseBox->FirstLine, 2);
}

TEST_F(NpcWindowsCases, PhraseListScrollsFiftyLinesAndItsThumbFollows) {
  OpenFlowerWindow(40304);
  FlowerWindow->ToggleList();
  handler.ApplyDeferred();
  ASSERT_NE(FlowerWindow->PhraseList, nullptr);
  Tvy_ListBoxForm& l = *FlowerWindow->PhraseList;
  l.ScrollUp();
  EXPECT_EQ(l.List->FirstLine, 0);
  EXPECT_EQ(l.Thumb->Top, 17);
  // Ten presses more than the range holds, to show that the first line and the thumb both stop at
  // the end.
  for (int i = 0; i < 60; ++i) l.ScrollDown();
  EXPECT_EQ(l.List->FirstLine, 50) << "53 lines, the last three shown";
  EXPECT_EQ(l.Thumb->Top, 67);
  l.ScrollUp();
  EXPECT_EQ(l.List->FirstLine, 49);
  EXPECT_EQ(l.Thumb->Top, 17 + 49 * 50 / 50);
  l.Thumb->Top = 42;
  l.ThumbMoved();
  EXPECT_EQ(l.List->FirstLine, 25);
  // The button toggles: a second press hides the list.
  FlowerWindow->ToggleList();
  EXPECT_NE(std::find(handler.HideQueue.begin(), handler.HideQueue.end(), FlowerWindow->PhraseList),
            handler.HideQueue.end());
  // Hiding is queued with the handler and happens later, but the open flag falls at once. The next
  // press therefore already counts as opening.
  EXPECT_EQ(FlowerWindow->ListOpen, 0);
}

// ---- sky lantern window ----

TEST_F(NpcWindowsCases, LanternResetAndTheWishList) {
  // The wish is replaced before the window opens, because the list takes its lines from this
  // table. Its 60 bytes are longer than a list line, which makes the cut visible.
  LanternWishes[4] = std::string(60, 'w');
  OpenLanternWindow(40498);
  ASSERT_NE(LanternWindow, nullptr);
  Tvy_AirLightForm& w = *LanternWindow;
  EXPECT_EQ(w.LanternItem, 40498);
  EXPECT_EQ(w.SubjectLabel->Caption, "主题范例");
  EXPECT_EQ(w.WishLabel->Caption, "点选右边箭头按钮可挑选经典愿望");
  w.ToggleWishes();
  ASSERT_NE(w.WishList, nullptr);
  Tvy_AirLightList& wl = *w.WishList;
  EXPECT_EQ(wl.Kind, "tnd006");
  EXPECT_EQ(wl.Left, w.Left + 123);
  EXPECT_EQ(wl.Top, w.Top + 112);
  EXPECT_EQ(wl.VisibleRows, 6);
  EXPECT_EQ(wl.Mode, 1);
  ASSERT_EQ(wl.Lines.size(), 102u);
  EXPECT_EQ(wl.Lines[4], std::string(56, 'w')) << "56 bytes of each wish";
  ASSERT_TRUE(wl.OnPick);
  wl.OnPick(1, 4);
  EXPECT_EQ(w.WishLabel->Caption, std::string(56, 'w'));
  std::string joined;
  // Each line in the box ends in one extra character, which is dropped before the pieces are
  // joined.
  for (const std::string& line : w.WishBox->Lines) joined += line.substr(0, line.size() - 1);
  EXPECT_EQ(joined, std::string(60, 'w')) << "the whole wish goes into the box";
  EXPECT_EQ(w.WishListOpen, 0);
  // A new use resets the texts and the item.
  w.SubjectEditor->SetText("abc");
  OpenLanternWindow(40499);
  EXPECT_EQ(w.LanternItem, 40499);
  EXPECT_TRUE(w.SubjectEditor->Text.empty());
  EXPECT_EQ(w.WishLabel->Caption, "点选右边箭头按钮可挑选经典愿望");
  EXPECT_TRUE(w.BuildWish().empty());
  EXPECT_EQ(handler.ModalForm, &w);
}

// The subject list runs in mode 0 and the wish list in mode 1, at the same x but 25 pixels apart
// in height (87 and 112 below the window's top).
TEST_F(NpcWindowsCases, SubjectListTogglesAndSitsBelowTheEditor) {
  OpenLanternWindow(40497);
  Tvy_AirLightForm& w = *LanternWindow;
  w.ToggleSubjects();
  ASSERT_NE(w.SubjectList, nullptr);
  EXPECT_EQ(w.SubjectList->Kind, "tnd005");
  EXPECT_EQ(w.SubjectList->Left, w.Left + 123);
  EXPECT_EQ(w.SubjectList->Top, w.Top + 87);
  EXPECT_EQ(w.SubjectList->Lines.size(), 26u);
  EXPECT_EQ(w.SubjectList->Mode, 0);
  EXPECT_EQ(w.SubjectListOpen, 1);
  w.ToggleSubjects();
  EXPECT_EQ(w.SubjectListOpen, 0);
  EXPECT_NE(std::find(handler.HideQueue.begin(), handler.HideQueue.end(), w.SubjectList), handler.HideQueue.end());
  // A press on the window marks both lists closed.
  w.ToggleSubjects();
  // Only the flags are cleared by this call as far as the test looks, so it has to cover both
  // lists, even the wish list that was never opened here.
  w.MarkListsClosed();
  EXPECT_EQ(w.SubjectListOpen, 0);
  EXPECT_EQ(w.WishListOpen, 0);
}

// ---- list pop-up ----

TEST_F(NpcWindowsCases, ListKindsHaveTheirSizesAndTracks) {
  // The kind string alone fixes the size, the thumb's track and whether there is a close button.
  // The scrolling tests build on these numbers: "tnd005" has a track from 17 to 81, which is 64
  // pixels of travel.
  const struct {
    const char* kind;
    int32_t w, h, trackStart, trackEnd;
    bool close;
  } cases[] = {{"tnd005", 86, 107, 17, 81, false},
               {"tnd006", 474, 107, 13, 83, false},
               {"add007", 254, 300, 23, 266, false},
               {"alf001", 599, 422, 98, 304, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Tvy_AirLightList l(c.kind);
    EXPECT_EQ(l.Width, c.w);
    EXPECT_EQ(l.Height, c.h);
    ASSERT_NE(l.Thumb, nullptr);
    EXPECT_EQ(l.Thumb->TrackStart, c.trackStart);
    EXPECT_EQ(l.Thumb->TrackEnd, c.trackEnd);
    EXPECT_EQ(l.CloseButton != nullptr, c.close);
    EXPECT_EQ(l.SelectedLine, 0);
    EXPECT_EQ(l.FirstLine, 0);
  }
}

TEST_F(NpcWindowsCases, ListScrollingStopsAtItsBounds) {
  Tgk_Form opener;
  handler.SetModal(true, &opener);
  // Ten lines with six in view leave a range of 0 to 4. Each line moves the thumb by 64 / 4 = 16
  // pixels, from 17 to 81.
  Tvy_AirLightList& l = MakeList("tnd005", 10, 6);
  EXPECT_EQ(handler.ModalForm, nullptr) << "showing the list clears the modal window";
  EXPECT_EQ(l.RowsShown, 6);
  EXPECT_EQ(l.LineCount, 10);
  l.ScrollUp();
  EXPECT_EQ(l.FirstLine, 0);
  const struct {
    int downs, first, thumb;
  } cases[] = {{1, 1, 33}, {2, 3, 65}, {3, 4, 81}};
  // The list is not reset between rows, so the presses add up: 1, then 3, then a stop at 4
  // although six presses were made in all.
  for (const auto& c : cases) {
    for (int i = 0; i < c.downs; ++i) l.ScrollDown();
    EXPECT_EQ(l.FirstLine, c.first) << c.downs;
    EXPECT_EQ(l.Thumb->Top, c.thumb) << c.downs;
  }
  l.Thumb->Top = 49;  // (49 - 17) x 4 div 64 = 2
  l.ThumbMoved();
  EXPECT_EQ(l.FirstLine, 2);
  // Closing also puts the list back to its first line, so the next showing starts at the top.
  l.CloseClicked();
  EXPECT_EQ(l.FirstLine, 0);
}

TEST_F(NpcWindowsCases, AShortListShowsAllItsLinesAndDoesNotScroll) {
  Tvy_AirLightList& l = MakeList("tnd005", 3, 6);
  EXPECT_EQ(l.RowsShown, 3);
  l.ScrollDown();
  EXPECT_EQ(l.FirstLine, 0);
  l.Thumb->Top = 81;
  l.ThumbMoved();
  EXPECT_EQ(l.FirstLine, 0);
  l.PlaceThumb();
  EXPECT_EQ(l.Thumb->Top, 17);
}

// Rows repeat every 17 pixels but are 16 high, so one pixel between two rows belongs to neither.
// Row 0 covers y 55 to 70, y 71 is the gap and row 1 starts at 72. Below the sixth row, from y
// 157, there is no line even though the list has ten.
TEST_F(NpcWindowsCases, ListPressesHitRowsNotTheGaps) {
  Tvy_AirLightList& l = MakeList("tnd005", 10, 6);
  // Rows from (100 + 5, 50 + 5 + 17 r), 16 high.
  const struct {
    int32_t x, y, line;
  } cases[] = {{105, 55, 0}, {104, 55, -1}, {150, 70, 0}, {150, 71, -1}, {150, 72, 1},
               {150, 55 + 17 * 5 + 15, 5}, {150, 55 + 17 * 6, -1}, {150, 54, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(l.LineAt(c.x, c.y), c.line) << c.x << "," << c.y;
  }
  l.ScrollDown();
  EXPECT_EQ(l.LineAt(105, 55), 1) << "rows follow the first shown line";
  // Mode 4 only highlights; a press in a gap keeps the selection.
  std::vector<int32_t> picks;
  l.OnPick = [&picks](uint8_t, int32_t line) { picks.push_back(line); };
  l.MouseDown(0, 150, 72);
  EXPECT_EQ(l.SelectedLine, 2);
  l.MouseDown(0, 150, 71);
  EXPECT_EQ(l.SelectedLine, 2);
  EXPECT_TRUE(picks.empty()) << "the member list's mode hands nothing on";
  l.Mode = 0;
  l.MouseDown(0, 150, 55);
  EXPECT_EQ(l.SelectedLine, 1);
  EXPECT_EQ(picks, std::vector<int32_t>{1});
}

TEST_F(NpcWindowsCases, ListRowsDrawNormalHoveredAndSelected) {
  Tvy_AirLightList& l = MakeList("tnd005", 3, 6);
  handler.ApplyDeferred();
  // Far from the list, so that no row counts as hovered in the first frame.
  handler.MouseX = 700;
  handler.MouseY = 500;
  auto frame = Draws([&] { l.Render(handler); });
  // Line 0 counts as selected until a pick.
  auto l0 = DrawsOf(frame, "L0");
  // The selected line is drawn twice: first in white like the others, then in yellow over it.
  // Unselected lines appear once.
  ASSERT_EQ(l0.size(), 2u);
  EXPECT_EQ(l0[0].X, 105);
  EXPECT_EQ(l0[0].Y, 55);
  EXPECT_EQ(l0[0].TextColor, 0xFFFF);
  EXPECT_EQ(l0[0].Width, 128);
  EXPECT_EQ(l0[0].LineHeight, 20);
  EXPECT_EQ(l0[1].TextColor, 0xFFE0);
  EXPECT_EQ(l0[1].BackColor, 0);
  auto l2 = DrawsOf(frame, "L2");
  ASSERT_EQ(l2.size(), 1u);
  EXPECT_EQ(l2[0].Y, 55 + 34);
  EXPECT_EQ(l2[0].TextColor, 0xFFFF);
  // The mouse on row 1 while line 1 is selected: hovered colours, then the
  // selected colour over them.
  l.SelectedLine = 1;
  // x 110 is the first column of the hover area, 10 right of the list's left edge, and y 74 lies
  // in row 1, which covers 72 to 87.
  handler.MouseX = 110;
  handler.MouseY = 74;
  frame = Draws([&] { l.Render(handler); });
  EXPECT_EQ(DrawsOf(frame, "L0").size(), 1u);
  auto l1 = DrawsOf(frame, "L1");
  ASSERT_EQ(l1.size(), 2u);
  EXPECT_EQ(l1[0].TextColor, 0xFFE0);
  EXPECT_EQ(l1[0].BackColor, 0xF800);
  // A hovered row is drawn 144 wide instead of 128 and on a red ground. The second draw, for the
  // selection, has ground 0.
  EXPECT_EQ(l1[0].Width, 144);
  EXPECT_EQ(l1[1].TextColor, 0xFFE0);
  EXPECT_EQ(l1[1].BackColor, 0);
  // Left of the hover rectangle (x from 10) the row is drawn plain.
  handler.MouseX = 109;
  l.SelectedLine = 0;
  frame = Draws([&] { l.Render(handler); });
  l1 = DrawsOf(frame, "L1");
  ASSERT_EQ(l1.size(), 1u);
  EXPECT_EQ(l1[0].TextColor, 0xFFFF);
}

// In this kind the rows start 15 below and 15 right of the list's corner. The second column has
// its own x, 150 from the left edge, and follows the same rows.
TEST_F(NpcWindowsCases, NameDropDownDrawsItsSecondColumn) {
  Tvy_AirLightList& l = MakeList("add007", 2, 16, 3);
  l.Second[1] = "[上线中]";
  // Switches the second column on. Only row 1 has a mark, so exactly one draw of it is expected.
  l.SecondShown = 1;
  handler.ApplyDeferred();
  handler.MouseX = 700;
  handler.MouseY = 500;
  const auto frame = Draws([&] { l.Render(handler); });
  const auto mark = DrawsOf(frame, "[上线中]");
  ASSERT_EQ(mark.size(), 1u);
  EXPECT_EQ(mark[0].X, 100 + 150);
  EXPECT_EQ(mark[0].Y, 50 + 15 + 17);
  EXPECT_EQ(mark[0].TextColor, 0x0841);
  const auto l1 = DrawsOf(frame, "L1");
  ASSERT_EQ(l1.size(), 1u);
  EXPECT_EQ(l1[0].X, 115);
  EXPECT_EQ(l1[0].Width, 17 * 2);
}

// ---- name entry ----

TEST_F(NpcWindowsCases, ShowInputStartsAFreshModalQuestion) {
  // The first question only serves to create the drop-down, so that the second one has old state
  // to clear.
  entry.ShowInput("名字", 0, nullptr, nullptr);
  entry.ToggleDropDown();
  ASSERT_NE(entry.DropDown, nullptr);
  EXPECT_EQ(entry.DropDown->Kind, "add007");
  EXPECT_EQ(entry.DropDown->Left, entry.Left + 200);
  EXPECT_EQ(entry.DropDown->Top, entry.Top - 100);
  EXPECT_EQ(entry.DropDown->VisibleRows, 16);
  EXPECT_EQ(entry.DropDown->Mode, 3);
  EXPECT_EQ(entry.DropDown->SecondShown, 1);
  EXPECT_EQ(handler.ModalForm, nullptr) << "the drop-down takes presses";
  entry.ToggleDropDown();
  EXPECT_EQ(entry.DropOpen, 0);
  EXPECT_NE(std::find(handler.HideQueue.begin(), handler.HideQueue.end(), entry.DropDown), handler.HideQueue.end());
  // Selection, scroll position, typed text and the pressed button are all set by hand. The second
  // ShowInput must put each of them back, or an earlier question would show through in the next.
  entry.DropDown->SelectedLine = 5;
  entry.DropDown->FirstLine = 3;
  entry.Editor->SetText("old");
  entry.OkButton->Pressed = 1;
  std::vector<std::string> answers;
  entry.ShowInput("另一个问题", 2, [&](void*, bool ok, const std::string& n) { answers.push_back(ok ? n : "-"); },
                  nullptr);
  EXPECT_EQ(entry.DropDown->SelectedLine, 0);
  EXPECT_EQ(entry.DropDown->FirstLine, 0);
  EXPECT_EQ(entry.DropOpen, 0);
  EXPECT_TRUE(entry.Editor->Text.empty());
  EXPECT_EQ(entry.OkButton->Pressed, 0);
  EXPECT_EQ(entry.Mode, 2);
  EXPECT_EQ(entry.PromptY, 24);
  // The prompt is centred by its length: five Chinese characters count as 10 out of 20 places, so
  // x is 18 + 10 x 4 = 58.
  EXPECT_EQ(entry.PromptX, 18 + (20 - 10) * 4);
  // Opening the drop-down had cleared the modal window, so ShowInput has to make the prompt modal
  // again.
  EXPECT_EQ(handler.ModalForm, &entry);
  entry.Editor->SetText("typed");
  // A cancel reports false to the callback even though text has been typed; the lambda records
  // that as "-".
  entry.Cancel();
  EXPECT_EQ(answers, std::vector<std::string>{"-"});
  EXPECT_EQ(handler.ModalForm, nullptr);
}

// The removed organisation had the first slot. The list has to skip the gap it leaves, so row 0 is
// 乙 and row 1 is 丙.
TEST_F(NpcWindowsCases, OrganisationNamesInSlotOrderAndAPickIsTheAnswer) {
  for (const auto& [id, name] : std::vector<std::pair<int32_t, std::string>>{{9, "甲"}, {3, "乙"}, {4, "丙"}}) {
    orgs.GetByIndex(orgs.AddOrg(id))->SetName(name);
  }
  orgs.RemoveOrganization(9);
  std::vector<std::string> answers;
  int owner = 0;
  entry.ShowInput("组织", 2,
                  [&](void* o, bool ok, const std::string& n) {
                    // The pointer given to ShowInput comes back unchanged, which is how a caller
                    // can tell whose question was answered.
                    EXPECT_EQ(o, &owner);
                    answers.push_back(ok ? n : "-");
                  },
                  &owner);
  entry.ToggleDropDown();
  ASSERT_NE(entry.DropDown, nullptr);
  EXPECT_EQ(entry.DropDown->Lines, (std::vector<std::string>{"乙", "丙"}));
  EXPECT_EQ(entry.DropDown->Second, (std::vector<std::string>{"", ""}));
  // Rows count from 0, so this picks 丙. Picking fills the editor and closes the drop-down, but the
  // answer is sent only by Confirm.
  entry.NamePicked(1);
  // Under the simplified form the editor shows the converted line and the
  // listed line is kept as the answer.
  if (IsSimplifiedChinese(0)) {
    EXPECT_EQ(entry.Editor->Text, Big5ToGb("丙"));
    EXPECT_EQ(entry.PickedName, "丙");
  } else {
    EXPECT_EQ(entry.Editor->Text, "丙");
  }
  EXPECT_EQ(entry.DropOpen, 0);
  // Cleared so that the drop-down found in the queue below was put there by Confirm and not by the
  // pick.
  handler.HideQueue.clear();
  entry.Confirm();
  EXPECT_EQ(answers, std::vector<std::string>{"丙"});
  EXPECT_TRUE(entry.PickedName.empty()) << "the picked name is used once";
  EXPECT_NE(std::find(handler.HideQueue.begin(), handler.HideQueue.end(), entry.DropDown), handler.HideQueue.end());
}

TEST_F(NpcWindowsCases, OlderTextFriendListSkipsEmptyAndLongLines) {
  AddPlayer(250, "Dan");
  AddPlayer(400, "Eve");
  // The lines try the reader's rules one by one: the empty line is dropped, "  Bob  " loses its
  // blanks, and the name of 17 letters is too long. "Dan", who has id 250 here, is left out as
  // well, while "eve" matches the player Eve with id 400 and gets the online mark.
  WriteFile(Prl("qz00000005000.txt"), "Alice\r\n\r\n  Bob  \r\nABCDEFGHIJKLMNOPQ\r\nDan\r\neve\r\n");
  entry.ShowInput("名字", 0, nullptr, nullptr);
  entry.ToggleDropDown();
  ASSERT_NE(entry.DropDown, nullptr);
  EXPECT_EQ(entry.DropDown->Lines, (std::vector<std::string>{"Alice", "Bob", "eve"}));
  EXPECT_EQ(entry.DropDown->Second, (std::vector<std::string>{"", "", "[上线中]"}))
      << "the roster's look-up ignores case";
  EXPECT_TRUE(Notices().empty());
}

TEST_F(NpcWindowsCases, FriendFilesWithoutThePrlFolderAndNoFileAtAll) {
  // Removes the usual place of the friend files. The first opening then finds nothing at all, and
  // the second has to find the binary file written to the folder above.
  std::filesystem::remove_all(dir.path() / "prlfile");
  entry.ShowInput("名字", 0, nullptr, nullptr);
  entry.ToggleDropDown();
  ASSERT_NE(entry.DropDown, nullptr);
  EXPECT_TRUE(entry.DropDown->Lines.empty());
  EXPECT_TRUE(Notices().empty()) << "no file is no fault";
  // The file starts with two bytes, the first of them the number of records, followed by the
  // 45-byte record itself.
  WriteFile(dir.path() / "qz00000005000.frd", B1(1) + B1(0) + FriendRecord("Zed"));
  entry.ToggleDropDown();  // closes
  entry.ToggleDropDown();  // rebuilt at every opening
  EXPECT_EQ(entry.DropDown->Lines, std::vector<std::string>{"Zed"});
}

TEST_F(NpcWindowsCases, FriendRecordsKeepNamesOfOneToSixteenBytes) {
  struct Case {
    const char* what;
    std::string bytes;
    bool ok;
    std::vector<std::string> names;
  };
  std::string empty(45, '\0');
  // The length byte says 17 and all 17 bytes are there, so the record is dropped for its length
  // and not for missing data.
  std::string seventeen = FriendRecord(std::string(17, 'q'));
  const Case cases[] = {
      {"lengths", B1(4) + B1(0) + FriendRecord("A") + empty + seventeen + FriendRecord(std::string(16, 'p')), true,
       {"A", std::string(16, 'p')}},
      {"short file", B1(3) + B1(0) + FriendRecord("A") + FriendRecord("B"), false, {"A", "B"}},
      {"none", B1(0) + B1(0), true, {}},
  };
  // A refused record does not stop the reading: in the first case the name of 16 bytes comes after
  // an empty one and one of 17. A file that ends early gives false, but the names read up to then
  // stay in the list, so a caller has to look at the result and not just at the names.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> names;
    EXPECT_EQ(ReadFriendRecords(c.bytes, names), c.ok);
    EXPECT_EQ(names, c.names);
  }
}

// The callbacks are called directly, without their window. After a cancel the entered text must be
// ignored, even if it is not empty.
TEST_F(NpcWindowsCases, OrganisationAnswersSendNothingWhenCancelled) {
  OrgMergeNameEntered(nullptr, false, "白虎");
  OrgDissolveConfirmed(nullptr, false, "pw");
  EXPECT_TRUE(Sent().empty());
  OrgDissolveConfirmed(nullptr, true, " pw ");
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // The blanks around the text are part of the message. Trimming them would change what the player
  // typed.
  EXPECT_EQ(sent[0], B1(79) + B1(2) + " pw ") << "the text as typed";
}

// ---- NPC dialogue ----

class TalkCases : public NpcWindowsCases {
 protected:
  // Borrows row 1 of the NPC table for id 300. The row, the index entry and the count are all set,
  // because a look-up needs them to agree; the count is only ever raised, so a table that is
  // already loaded keeps its size.
  TalkCases() {
    savedRecord = NpcTable[1];
    savedIndex = NpcIdIndex[300];
    NpcTable[1] = NpcRecord{};
    NpcTable[1].SetId(300);
    NpcTable[1].SetName("老王");
    NpcTable[1].SetFigure(77);
    NpcIdIndex[300] = 1;
    savedCount = NpcCount;
    NpcCount = std::max<uint16_t>(NpcCount, 1);
  }
  ~TalkCases() override {
    NpcTable[1] = savedRecord;
    NpcIdIndex[300] = savedIndex;
    NpcCount = savedCount;
  }
  // The default position is far from the dialogue, so no answer is lit unless a test asks for it.
  std::vector<WidgetTextDraw> Frame(int32_t x = 790, int32_t y = 590) {
    handler.MouseX = x;
    handler.MouseY = y;
    return Draws([&] { talk.Render(handler); });
  }
  NpcRecord savedRecord;
  uint16_t savedIndex = 0;
  uint16_t savedCount = 0;
  Tgk_TalkForm talk;
};

TEST_F(TalkCases, ConversationPagesFollowTheirSpeakers) {
  scene.EffectRunning = true;
  talk.ClearTalk();
  talk.ConversationMode = true;
  // Speaker 0 stands for the player and 300 is the NPC from the fixture. Each page takes its name
  // and its place on the window from its own speaker.
  talk.ShowConversation(2, {0, 300}, {"mine", "his"});
  talk.SetVisible(true);
  auto frame = Frame();
  EXPECT_EQ(talk.CurrentPage, 0);
  EXPECT_TRUE(talk.LowerArrow->Visible);
  EXPECT_FALSE(talk.UpperArrow->Visible);
  // The player's page: the own name, the text in the lower area.
  auto me = DrawsOf(frame, "Me");
  ASSERT_EQ(me.size(), 1u);
  // The name is centred on x 102 by moving it left 3.4 pixels for each byte, cut to a whole
  // number: "Me" gives 6.8, so 6, and the NPC's name of four gives 13.6, so 13.
  EXPECT_EQ(me[0].X, 100 + 102 - 6);
  EXPECT_EQ(me[0].Y, 100 + 211);
  auto text = DrawsOf(frame, "mine");
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].X, 100 + 205);
  // The player's text sits in the lower area, 228 below the window's top, and the NPC's in the
  // upper one, at 48.
  EXPECT_EQ(text[0].Y, 100 + 228);
  EXPECT_EQ(text[0].Width, 335);
  EXPECT_EQ(text[0].LineHeight, 20);
  // Paging to the NPC's page takes its name and figure.
  talk.NextPage();
  EXPECT_EQ(talk.CurrentPage, 1);
  EXPECT_EQ(talk.SpeakerName, "老王");
  EXPECT_EQ(talk.Portrait, -1) << "no portrait number: the figure";
  EXPECT_EQ(talk.Sprite, 77);
  EXPECT_TRUE(talk.UpperArrow->Visible);
  EXPECT_FALSE(talk.LowerArrow->Visible);
  frame = Frame();
  auto npc = DrawsOf(frame, "老王");
  ASSERT_EQ(npc.size(), 1u);
  EXPECT_EQ(npc[0].X, 100 + 102 - 13) << "trunc(3.4 x 4)";
  EXPECT_EQ(npc[0].Width, 200);
  text = DrawsOf(frame, "his");
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].X, 100 + 205);
  EXPECT_EQ(text[0].Y, 100 + 48);
  EXPECT_TRUE(DrawsOf(frame, "Me").empty());
  // The arrow on the last page closes and ends the scripted effect.
  talk.NextPage();
  EXPECT_NE(std::find(handler.HideQueue.begin(), handler.HideQueue.end(), &talk), handler.HideQueue.end());
  EXPECT_EQ(handler.ModalForm, nullptr);
  EXPECT_FALSE(talk.ConversationMode);
  EXPECT_FALSE(scene.EffectRunning);
}

// Pages without a list of speakers alternate by number: page 0 is the player's and page 1 the
// NPC's.
TEST_F(TalkCases, MonologuePagesAlternateAndAPlayerSpeakerNamesTheOwnCharacter) {
  talk.ClearTalk();
  talk.SetNpc(nullptr);
  EXPECT_EQ(talk.Portrait, -1);
  EXPECT_EQ(talk.Sprite, -1);
  // Set after SetNpc(nullptr), so the name shown on the NPC's pages is this one and comes from no
  // table record.
  talk.SetSpeakerName("NPC");
  talk.ShowPages(2, {"first", "second"});
  talk.SetVisible(true);
  auto frame = Frame();
  ASSERT_EQ(DrawsOf(frame, "first").size(), 1u);
  EXPECT_EQ(DrawsOf(frame, "first")[0].Y, 100 + 228) << "even pages are the player's, lower area";
  EXPECT_EQ(DrawsOf(frame, "Me").size(), 1u);
  EXPECT_TRUE(DrawsOf(frame, "NPC").empty());
  talk.NextPage();
  frame = Frame();
  ASSERT_EQ(DrawsOf(frame, "second").size(), 1u);
  EXPECT_EQ(DrawsOf(frame, "second")[0].Y, 100 + 48);
  EXPECT_EQ(DrawsOf(frame, "NPC").size(), 1u);
  // A player as speaker: the own name on the NPC's pages too.
  talk.SetPlayerSpeaker();
  EXPECT_EQ(talk.Portrait, -2);
  frame = Frame();
  EXPECT_EQ(DrawsOf(frame, "Me").size(), 1u);
  EXPECT_TRUE(DrawsOf(frame, "NPC").empty());
  // Pages without answers take no press.
  handler.HideQueue.clear();
  talk.MouseDown(0, 100 + 210, 100 + 232);
  EXPECT_TRUE(handler.HideQueue.empty());
  // Still modal, so the press neither answered nor closed the dialogue.
  EXPECT_EQ(handler.ModalForm, &talk);
}

TEST_F(TalkCases, AnswersLightUnderTheMouseAndAPressEndsTheEffect) {
  std::vector<int32_t> answers;
  int context = 0;
  talk.ClearTalk();
  talk.SetSpeakerName("");
  // An empty name has no width, so it stays on the centre line at 102.
  EXPECT_EQ(talk.SpeakerX, 100 + 102);
  talk.SetTalkText("ask");
  talk.SetAnswers(2, {"yes", "no"});
  talk.ShowTalk(
      [&](void* c, int32_t i) {
        EXPECT_EQ(c, &context);
        answers.push_back(i);
      },
      &context);
  talk.SetVisible(true);
  // Copies of the areas, so the points below do not depend on what the dialogue does with its own
  // list after an answer.
  const Rect a0 = talk.AnswerAreas[0], a1 = talk.AnswerAreas[1];
  const auto frame = Frame(a1.left + 3, a1.top + 1);
  EXPECT_EQ(talk.AnswerColors[0], 0xFFFF);
  EXPECT_EQ(talk.AnswerColors[1], 0xF800);
  EXPECT_EQ(handler.Hover(), &talk);
  // Number and answer are two separate draws, the answer 18 pixels right of its number. Both
  // change colour together when the mouse is on the row, and the question above keeps its white.
  const struct {
    const char* text;
    int32_t x, y;
    int32_t colour;
  } cases[] = {{"1.", a0.left, a0.top, 0xFFFF},
               {"yes", a0.left + 18, a0.top, 0xFFFF},
               {"2.", a1.left, a1.top, 0xF800},
               {"no", a1.left + 18, a1.top, 0xF800},
               {"ask", 100 + 205, 100 + 48, 0xFFFF}};
  for (const auto& c : cases) {
    const auto d = DrawsOf(frame, c.text);
    ASSERT_EQ(d.size(), 1u) << c.text;
    EXPECT_EQ(d[0].X, c.x) << c.text;
    EXPECT_EQ(d[0].Y, c.y) << c.text;
    EXPECT_EQ(d[0].TextColor, c.colour) << c.text;
    EXPECT_EQ(d[0].LineHeight, std::string(c.text) == "ask" ? 20 : 17) << c.text;
  }
  scene.EffectRunning = true;
  // The last pixel inside the first answer's area. The callback gets the answer's index counted
  // from 0, together with the context checked in the lambda.
  talk.MouseDown(0, a0.right - 1, a0.bottom - 1);
  EXPECT_EQ(answers, std::vector<int32_t>{0});
  EXPECT_FALSE(scene.EffectRunning);
  EXPECT_EQ(handler.ModalForm, nullptr);
  // The right and bottom edges are outside.
  answers.clear();
  talk.MouseDown(0, a0.right, a0.top + 1);
  EXPECT_TRUE(answers.empty());
}

// ---- jail list ----

TEST_F(NpcWindowsCases, JailRowsMarkTheOwnEntryTheHoverAndTheSelection) {
  Tvy_PureListForm jail;
  jail.Title = "狱中玩家名单";
  // The release time is one number counted in quarter hours: 8 to an hour, 12 hours to a day, 30
  // days to a month. 34559 is 11 x 2880 + 29 x 96 + 11 x 8 + 7, which reads as month 12, day 30,
  // the twelfth hour and quarter 7.
  jail.Prisoners = {{kOwnId, "Me", 0}, {8, "Ann", 34559}};
  // Mode 2 only shows the list, with the own entry on a red ground. Mode 0, used further down, is
  // the one for rescuing: it adds the prompt and leaves the own entry plain.
  jail.ShowList(2);
  jail.SetVisible(true);
  handler.MouseX = 790;
  handler.MouseY = 590;
  auto frame = Draws([&] { jail.Render(handler); });
  auto own = DrawsOf(frame, "Me");
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].X, 290 + 10);
  EXPECT_EQ(own[0].Y, 85 + 80);
  EXPECT_EQ(own[0].TextColor, 0xFFFF);
  EXPECT_EQ(own[0].BackColor, 0xF800);
  EXPECT_FALSE(own[0].Transparent) << "the own entry is drawn opaque";
  auto ann = DrawsOf(frame, "Ann");
  ASSERT_EQ(ann.size(), 1u);
  EXPECT_EQ(ann[0].Y, 85 + 80 + 21);
  EXPECT_EQ(ann[0].TextColor, 0xFFFF);
  EXPECT_EQ(ann[0].Width, 128);
  auto when = DrawsOf(frame, "12月30日亥时7刻");
  ASSERT_EQ(when.size(), 1u);
  EXPECT_EQ(when[0].X, 290 + 146);
  EXPECT_TRUE(DrawsOf(frame, "救人请点选下列狱中玩家姓名").empty()) << "the view has no prompt";
  const struct {
    const char* text;
    int32_t x, y, colour;
  } fixed[] = {{"狱中玩家名单", 290 + (260 - 10 * 12) / 2, 85 + 15, 0x07FF},
               {"玩家姓名", 290 + 42, 85 + 63, 0xFFE0},
               {"出狱时间", 290 + 177, 85 + 63, 0xFFE0}};
  for (const auto& f : fixed) {
    const auto d = DrawsOf(frame, f.text);
    ASSERT_EQ(d.size(), 1u) << f.text;
    EXPECT_EQ(d[0].X, f.x) << f.text;
    EXPECT_EQ(d[0].Y, f.y) << f.text;
    EXPECT_EQ(d[0].TextColor, f.colour) << f.text;
  }
  // The mouse on the second row, which is also selected.
  const Rect r1 = jail.SlotRect(1);
  jail.MouseDown(0, r1.left + 2, r1.top + 2);
  EXPECT_EQ(jail.Selected, 1);
  jail.ShowList(0);
  // Set after ShowList, so that the row is both selected and under the mouse in the next frame.
  jail.Selected = 1;
  handler.MouseX = r1.left + 2;
  handler.MouseY = r1.top + 2;
  frame = Draws([&] { jail.Render(handler); });
  ann = DrawsOf(frame, "Ann");
  // Hovered and selected together give two draws, first the wide one on red, then the yellow one
  // on ground 0.
  ASSERT_EQ(ann.size(), 2u);
  EXPECT_EQ(ann[0].TextColor, 0xFFE0);
  EXPECT_EQ(ann[0].BackColor, 0xF800);
  EXPECT_EQ(ann[0].Width, 144);
  EXPECT_EQ(ann[1].TextColor, 0xFFE0);
  EXPECT_EQ(ann[1].BackColor, 0);
  own = DrawsOf(frame, "Me");
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].BackColor, 0) << "only the view marks the own entry";
  const auto prompt = DrawsOf(frame, "救人请点选下列狱中玩家姓名");
  ASSERT_EQ(prompt.size(), 1u);
  EXPECT_EQ(prompt[0].X, 290 + 38);
  EXPECT_EQ(prompt[0].Y, 85 + 43);
  EXPECT_EQ(prompt[0].TextColor, 0x07E0);
}

TEST_F(NpcWindowsCases, JailPressesBesideTheRowsAndACancelledRescueDoNothing) {
  Tgk_OKCancelForm confirm;
  // The confirm box is a local, so the global has to be cleared at the end of the test.
  SharedConfirmBox = &confirm;
  Tvy_PureListForm jail;
  jail.JailMap = 2446;
  jail.Prisoners = {{7, "Ann", 0}};
  jail.ShowList(0);
  const Rect r0 = jail.SlotRect(0);
  const Rect r1 = jail.SlotRect(1);
  // A slot's rectangle exists even where no prisoner fills it, so a press there must be checked
  // against the list's length. One pixel left of a real row must miss too.
  jail.MouseDown(0, r1.left + 1, r1.top + 1);  // a slot without an entry
  jail.MouseDown(0, r0.left - 1, r0.top + 1);
  EXPECT_EQ(jail.Selected, -1);
  EXPECT_EQ(confirm.TagCallback, nullptr);
  // The left and top edges belong to the row. The press selects it and asks for confirmation, but
  // nothing goes out yet.
  jail.MouseDown(0, r0.left, r0.top);
  EXPECT_EQ(jail.Selected, 0);
  ASSERT_NE(confirm.TagCallback, nullptr);
  // Answers the question with no, which must leave both the messages and RescuedName empty.
  confirm.TagCallback(&jail, false, 0);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(jail.RescuedName.empty());
  SharedConfirmBox = nullptr;
}

// ---- appearance chooser ----

TEST_F(NpcWindowsCases, FaceAndHairStepsStopAtTheirRangeEnds) {
  // Male codes end at face 4 and hair 8, female codes run from 128 to face 132 and hair 134. The
  // starting code decides which range applies, and the button at the end reached is switched off.
  Tvy_FaceOffForm face;
  face.ShowChooser(3, 7, 1);
  EXPECT_EQ(face.FaceSelector.Prev->Enabled, 1);
  face.FaceNext();
  EXPECT_EQ(face.Face, 4);
  EXPECT_EQ(face.FaceSelector.Next->Enabled, 0);
  // Calls the handler although its button is disabled, to show that the range is kept by the
  // handler itself and not just by the button.
  face.FaceNext();
  EXPECT_EQ(face.Face, 4);
  face.HairNext();
  EXPECT_EQ(face.Hair, 8);
  EXPECT_EQ(face.HairSelector.Next->Enabled, 0);
  face.HairNext();
  EXPECT_EQ(face.Hair, 8);
  // Female codes have their own ends.
  face.ShowChooser(131, 133, 1);
  face.FaceNext();
  EXPECT_EQ(face.Face, 132);
  EXPECT_EQ(face.FaceSelector.Next->Enabled, 0);
  face.HairNext();
  EXPECT_EQ(face.Hair, 134);
  EXPECT_EQ(face.HairSelector.Next->Enabled, 0);
  face.ShowChooser(129, 128, 1);
  // Two steps back from 129: the first reaches 128 and the second must stay there, not fall into
  // the codes below the female range.
  face.FacePrev();
  face.FacePrev();
  EXPECT_EQ(face.Face, 128);
  EXPECT_EQ(face.FaceSelector.Prev->Enabled, 0);
  EXPECT_EQ(face.FaceSelector.Next->Enabled, 1);
}

TEST_F(NpcWindowsCases, FaceSlidersPlaceAndReadTheirCodes) {
  Tvy_FaceOffForm face;
  face.ShowChooser(3, 6, 0);
  // The slider travels 51 pixels. Face 3 is the third of 1 to 4, so 51 x 2 / 3 = 34 and the thumb
  // stands at 121. Hair 6 of 1 to 8 gives 51 x 5 / 7 = 36 in whole numbers, so 284.
  EXPECT_EQ(face.FaceSelector.Thumb->Left, 87 + 51 * 2 / 3);
  EXPECT_EQ(face.HairSelector.Thumb->Left, 248 + 51 * 5 / 7);
  const struct {
    int32_t left;
    uint8_t face;
  } cases[] = {{87, 1}, {138, 4}, {104, 1 + 17 * 3 / 51}, {121, 1 + 34 * 3 / 51}};
  for (const auto& c : cases) {
    face.FaceSelector.Thumb->Left = c.left;
    face.FaceThumbMoved();
    EXPECT_EQ(face.Face, c.face) << c.left;
  }
  // The last row of the table left the face at 3, one short of the end, so the next button is
  // still on. Dragging to 138 gives 4 and has to switch it off, just as stepping there does.
  EXPECT_EQ(face.FaceSelector.Next->Enabled, 1);
  face.FaceSelector.Thumb->Left = 138;
  face.FaceThumbMoved();
  EXPECT_EQ(face.FaceSelector.Next->Enabled, 0);
  // A female face stays within the female range.
  face.ShowChooser(130, 128, 0);
  face.FaceSelector.Thumb->Left = 87;
  face.FaceThumbMoved();
  EXPECT_EQ(face.Face, 128);
  face.FaceSelector.Thumb->Left = 138;
  face.FaceThumbMoved();
  // The female range has five faces, so the same 51 pixels cover 128 to 132.
  EXPECT_EQ(face.Face, 132);
}

TEST_F(NpcWindowsCases, ThirdRebirthWidensTheHairsAndTagsEndTheRequest) {
  // Has to be set before ShowChooser, as the opening hair depends on it in the first case.
  role.ThirdRebirthDone = 1;
  Tvy_FaceOffForm face;
  face.ShowChooser(128, 148, 1);
  EXPECT_EQ(face.Hair, 128) << "figure codes 146..151 open at 128";
  face.ShowChooser(1, 13, 1);
  face.HairNext();
  EXPECT_EQ(face.Hair, 14);
  EXPECT_EQ(face.HairSelector.Next->Enabled, 0);
  // The added hairs are numbered on without a gap in the window but sent 11 higher: 14 goes out as
  // 25 and 140 as 151.
  EXPECT_EQ(face.SentHair(), 25);
  face.ShowChooser(128, 140, 1);
  EXPECT_EQ(face.HairSelector.Next->Enabled, 0);
  EXPECT_EQ(face.SentHair(), 151);
  face.Hair = 2;
  EXPECT_EQ(face.SentHair(), 2) << "old hairs go out unchanged";
  // The reply tag byte: tags 1 and 2 as they are, 3 as 1, none for 0.
  role.ThirdRebirthDone = 0;
  const struct {
    uint8_t tag;
    int tail;  // -1: no byte after the check byte
  } cases[] = {{1, 1}, {2, 2}, {3, 1}, {0, -1}};
  for (const auto& c : cases) {
    // Created with new and given to the handler, so the test does not delete it. Confirm works on
    // the window behind the global pointer, and the queued work at the end of each round clears
    // the way for the next one.
    auto* w = new Tvy_FaceOffForm();
    handler.AddForm(w);
    FaceChooserWindow = w;
    w->ShowChooser(2, 3, c.tag);
    w->Confirm();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u) << int(c.tag);
    EXPECT_EQ(sent[0].substr(0, 3), std::string("\x91\x03\x02", 3)) << int(c.tag);
    // The message has 8 bytes without a tag byte and 9 with one, so tag 0 must leave the byte out
    // and not send a zero.
    EXPECT_EQ(sent[0].size(), c.tail < 0 ? 8u : 9u) << int(c.tag);
    if (c.tail >= 0) {
      EXPECT_EQ(static_cast<uint8_t>(sent[0].back()), c.tail) << int(c.tag);
    }
    handler.ApplyDeferred();
  }
}

// ---- mercenary and house windows ----

// These windows draw through the game font, so the cases load pattern glyph
// files and watch the texts put on the surface.
class MercenaryCases : public ItemServicesTest, public DrawnTextWatcher {
 protected:
  MercenaryCases() {
    // Set before the glyph files are loaded and the font is created, since the font needs the
    // files in place to draw these texts.
    GlyphChineseType = 0;
    LoadGlyphFiles();
    CreateGameFont(2);
  }
  ~MercenaryCases() override {
    // The watcher is this object, so the global must let go of it before it is destroyed. The font
    // is freed last, after the queued frees have removed the windows that draw with it.
    DrawnTextWatch = nullptr;
    if (MercenaryWindow != nullptr) {
      // The chooser is reached through the window, so it is queued first and the global is cleared
      // only after both.
      handler.QueueFree(MercenaryWindow->ModeChooser);
      handler.QueueFree(MercenaryWindow);
      MercenaryWindow = nullptr;
    }
    handler.ApplyDeferred();
    FreeGameFont();
  }
  struct Seen {
    std::string Text;
    int32_t X = 0, Y = 0;
    int32_t TextColor = 0, BackColor = 0;
    bool Transparent = true;
  };
  // Called for each text about to be drawn. The text is copied, so the record can outlive the
  // draw; the position is that of the first glyph, and a text without glyphs stays at 0, 0.
  void Before(const DrawnText& t) override {
    Seen d;
    d.Text = std::string(t.Text);
    if (!t.Glyphs.empty()) {
      d.X = t.Glyphs[0].Cell.left;
      d.Y = t.Glyphs[0].Cell.top;
    }
    d.TextColor = t.TextColor;
    d.BackColor = t.BackColor;
    d.Transparent = t.Transparent;
    seen_.push_back(d);
  }
  void After(const DrawnText&) override {}
  // Tells whether hiding has been queued, so a test that asks twice has to empty the queue in
  // between.
  bool Hidden(Tgk_Form* f) const {
    return std::find(handler.HideQueue.begin(), handler.HideQueue.end(), f) != handler.HideQueue.end();
  }
  template <typename Step>
  std::vector<Seen> Draws(Step&& step) {
    seen_.clear();
    DrawnTextWatch = this;
    step();
    DrawnTextWatch = nullptr;
    return seen_;
  }
  // Gives the first match or null. The pointer leads into the vector passed in, so the frame has
  // to be kept in a variable while the result is used.
  static const Seen* Find(const std::vector<Seen>& all, const std::string& text) {
    for (const auto& d : all)
      if (d.Text == text) return &d;
    return nullptr;
  }
  GlyphFolders folders_;
  std::vector<Seen> seen_;
  // Fills the first place and selects it. The selector counts from 1 while the array counts from
  // 0.
  void OwnMercenary(uint8_t mode) {
    role.Mercenaries[0].Kind = 43002;
    role.Mercenaries[0].Name = "阿福";
    role.Mercenaries[0].Mode = mode;
    role.MercenarySelector = 1;
  }
};

TEST_F(MercenaryCases, HiringAsksThePriceThenTheNameAndSendsTheCatalogueNumber) {
  Tvy_MercenaryForm& w = GetMercenaryWindow();
  w.FillCatalogue();
  w.ShowMode(1);
  w.NextClick();
  w.NextClick();
  ASSERT_EQ(w.Current, 2);
  w.OkClick();
  EXPECT_EQ(confirm.Question, "是否花费6000雇用佣兵");
  // The answers come in a fixed order: yes to the price opens the prompt for the name, and only
  // the name sends the request.
  AnswerTag(true, 0);
  EXPECT_EQ(prompt.Prompt, "请输入佣兵姓名后按下确定(以后不能修改)");
  AnswerText(true, "小黑");
  // Catalogue entry 2, counted from 0, is sent as number 3.
  EXPECT_EQ(Sent(151, 7), std::vector<std::string>{Bt(151) + Bt(1) + Bt(3) + "小黑"});
  EXPECT_TRUE(Hidden(&w));
  // A cancelled name sends nothing and still hides the window.
  handler.HideQueue.clear();
  w.ShowMode(1);
  w.OkClick();
  AnswerTag(true, 0);
  AnswerText(false, "");
  EXPECT_TRUE(Sent(151, 3).empty());
  EXPECT_TRUE(Hidden(&w));
}

TEST_F(MercenaryCases, DismissingSendsTheSelectorAndTheModeTextWraps) {
  // Mode 2 of the role's own mercenary supplies both the name and the explanation of the text that
  // is wrapped below.
  OwnMercenary(2);
  Tvy_MercenaryForm& w = GetMercenaryWindow();
  w.FillFromRole();
  w.ShowMode(0);
  w.UpdateShown();
  // The mode name and its explanation in brackets, cut at 30.
  const std::vector<std::string> pieces = w.ModeTextPieces();
  ASSERT_EQ(pieces.size(), 2u);
  // The first piece is 32 bytes, a little past the 30 of the cut. Joined, the pieces give the
  // whole text again, so nothing is lost or added at the break.
  EXPECT_EQ(pieces[0].size(), 32u);
  EXPECT_EQ(pieces[0] + pieces[1], std::string("台柱攻击型(先攻击最强的敌人,不考虑防御)"));
  // This point lies on the dismiss text, which starts at x 140. The same point is pressed further
  // down.
  handler.MouseX = w.Left + 150;
  handler.MouseY = w.Top + 360;
  const auto frame = Draws([&] { w.Render(handler); });
  // Mode 0 shows the mercenary already owned, so there is nothing to buy or to page through.
  EXPECT_EQ(w.OkButton->Visible, 0);
  EXPECT_EQ(w.NextButton->Visible, 0);
  const Seen* first = Find(frame, pieces[0]);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->X, w.Left + 100);
  EXPECT_EQ(first->Y, w.Top + 260);
  const Seen* second = Find(frame, pieces[1]);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Y, w.Top + 280);
  const Seen* dismiss = Find(frame, "解雇佣兵");
  ASSERT_NE(dismiss, nullptr);
  EXPECT_EQ(dismiss->X, w.Left + 140);
  EXPECT_EQ(dismiss->TextColor, 0xF800) << "under the mouse";
  EXPECT_FALSE(dismiss->Transparent);
  const Seen* change = Find(frame, "更改行动模式");
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->X, w.Left + 340);
  EXPECT_EQ(change->TextColor, 0x07E0);
  w.MouseDown(0, w.Left + 150, w.Top + 360);
  EXPECT_EQ(confirm.Question, "是否解雇佣兵-阿福?");
  AnswerTag(true, 0);
  EXPECT_EQ(Sent(151, 3), std::vector<std::string>{Bt(151) + Bt(5) + Bt(1)});
  EXPECT_TRUE(Hidden(&w));
  // The other text action opens the mode chooser.
  w.MouseDown(0, w.Left + 345, w.Top + 355);
  // The chooser takes over as the modal window, so presses go to it and not to the mercenary
  // window behind.
  EXPECT_EQ(handler.ModalForm, w.ModeChooser);
}

TEST_F(MercenaryCases, AStyleOutsideThePlotsGroupIsRefused) {
  Own().MapNumber = 23005;
  // Enough money that the refusal below can only be about the style.
  role.Money = 50000000;
  Tvy_MercenaryForm& w = GetMercenaryWindow();
  w.ShowHouseList(20, 4);
  w.PrevClick();
  EXPECT_EQ(w.Current, 7) << "the arrows keep to styles 7..11";
  // Sets the style directly, past the arrows, since they never leave the allowed group. This shows
  // that OkClick checks the group again by itself.
  w.Current = 3;
  w.OkClick();
  EXPECT_TRUE(Noticed("此房屋款式不能在此空地建造 请注意家的种类及家的方向"));
  EXPECT_TRUE(Sent(158, 10).empty());
  // After a refusal the window stays open, so that another style can be chosen.
  EXPECT_FALSE(Hidden(&w));
  // Styles 17..20 with a town house's counter.
  w.ShowHouseList(200, 1);
  EXPECT_EQ(w.Current, 17);
  EXPECT_EQ(w.CounterText(), "17/20");
  // Five presses from 17 where three are enough: the window stops at 20 and switches the next
  // button off.
  for (int i = 0; i < 5; ++i) w.NextClick();
  EXPECT_EQ(w.Current, 20);
  EXPECT_EQ(w.NextButton->Enabled, 0);
  const SheetCell c = HouseSheetCell(20);
  // Style 20 is in column 5 and row 2 of the picture sheet, counted from 0, with cells of 170 by
  // 113.
  EXPECT_EQ(c.Left, 5 * 170);
  EXPECT_EQ(c.Top, 2 * 113);
  EXPECT_EQ(c.Right - c.Left, 170);
  EXPECT_EQ(c.Bottom - c.Top, 113);
  w.OkClick();
  // The request names the map, then the kind of house given to ShowHouseList, then the style.
  EXPECT_EQ(Sent(158, 6), std::vector<std::string>{Bt(158) + Bt(2) + W(23005) + Bt(1) + Bt(20)});
}

TEST_F(MercenaryCases, TheModeChooserDrawsTheCurrentModeRed) {
  OwnMercenary(2);
  Tvy_ListForm& chooser = *GetMercenaryWindow().ModeChooser;
  chooser.ShowList(0);
  // Options 0 to 3 fill the left column at x 30 and 4 to 7 the right one at x 130, 21 pixels
  // apart. This point is just inside option 5, the second on the right.
  handler.MouseX = chooser.Left + 131;
  handler.MouseY = chooser.Top + 44 + 21;  // option 5
  const auto frame = Draws([&] { chooser.Render(handler); });
  const struct {
    int option;
    int32_t x, y, colour, back, width;
  } cases[] = {{2, 30, 43 + 42, 0xF800, 0, 228},
               {0, 30, 43, 0x001F, 0, 228},
               {7, 130, 43 + 63, 0x001F, 0, 228},
               {5, 130, 43 + 21, 0xFFE0, 0xF800, 244}};
  for (const auto& c : cases) {
    const Seen* d = Find(frame, MercenaryModeNames[c.option]);
    ASSERT_NE(d, nullptr) << c.option;
    EXPECT_EQ(d->X, chooser.Left + c.x) << c.option;
    EXPECT_EQ(d->Y, chooser.Top + c.y) << c.option;
    EXPECT_EQ(d->TextColor, c.colour) << c.option;
    EXPECT_EQ(d->BackColor, c.back) << c.option;
  }
  const Seen* title = Find(frame, "请点选佣兵行动模式");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->X, chooser.Left + 46);
  EXPECT_EQ(title->Y, chooser.Top + 15);
  EXPECT_EQ(title->TextColor, 0x0841);
  // Names and explanations are two arrays with one index, so entry 4 must be the same mode in
  // both.
  EXPECT_EQ(std::string(MercenaryModeNames[4]), "完全防御型");
  EXPECT_EQ(std::string(MercenaryModeTexts[4]), "战斗从始至终都在防御...");
}

// ---- world clicks and prompt answers ----

class WorldClickCases : public NpcWindowsCases {
 protected:
  // Starts with fresh hooks, so that no test inherits a collision check from another. Rows 1 to 6
  // of the item table are saved, because the weapon test overwrites them.
  WorldClickCases() {
    MapView = &view;
    other = AddPlayer(7000, "Other", true);
    other->MapNumber = 1000;
    WorldClickHooks = WorldClickSeams{};
    SharedTextPrompt = &prompt;
    savedItems = {ItemTable[1], ItemTable[2], ItemTable[3], ItemTable[4], ItemTable[5], ItemTable[6]};
    savedCount = ItemCount;
  }
  ~WorldClickCases() override {
    GroundMap = nullptr;
    MapView = nullptr;
    SharedTextPrompt = nullptr;
    WorldClickHooks = WorldClickSeams{};
    for (size_t i = 0; i < savedItems.size(); ++i) {
      // Uses the id the row holds at this moment, so it must come before the row is put back;
      // afterwards the test's id would no longer be known.
      ItemIdIndex[ItemTable[i + 1].Id()] = 0;
      ItemTable[i + 1] = savedItems[i];
    }
    ItemCount = savedCount;
  }
  // Takes all waiting notices and returns the last, or an empty text if there are none. A second
  // call does not see the same notice again.
  std::string LastNotice() {
    const auto n = Notices();
    return n.empty() ? std::string() : n.back();
  }
  Tgk_MapCtrl view;
  Tgk_TextInputForm prompt;
  Tgk_Man* other = nullptr;
  std::vector<ItemRecord> savedItems;
  uint16_t savedCount = 0;
};

TEST_F(WorldClickCases, EveryPlacingRefusalHasItsWordsAndEndsTheCursor) {
  // The click lands 20 away from the character on both axes, so the placing is refused for the
  // ground or the neighbours and not for anything else.
  men.OwnCharacter().X = 1000;
  men.OwnCharacter().Y = 1000;
  handler.MouseX = 1020;
  handler.MouseY = 1020;
  struct Case {
    const char* what;
    void (*place)();
    const char* unfit;
    const char* close;
  };
  const Case cases[] = {{"campfire", PlaceCampfireClick, "此地不能生火", "此地不能生火"},
                        {"pumpkin", PlantPumpkinClick, "此地不能种南瓜", "南瓜之间不能太靠近"},
                        {"tree", PlantTreeClick, "此地不能种", "树之间不能太靠近"},
                        {"snowman", BuildSnowmanClick, "此地不能堆雪人", "雪人之间不能太靠近"},
                        {"sand castle", BuildSandCastleClick, "此地不能堆沙堡", "沙堡之间不能太靠近"}};
  TTev_Draw noGround;  // a map of no tiles: every walk cell is blocked
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the ground can refuse here, because the collision hook is empty.
    GroundMap = &noGround;
    WorldClickHooks.HitsObject = nullptr;
    // Set again before each click, as a refusal ends the placing and leaves mode 0.
    cursor.SetMode(54);
    cursor.QuickSlot = 255;
    c.place();
    EXPECT_EQ(LastNotice(), c.unfit);
    EXPECT_EQ(cursor.Mode, 0);
    // Without a ground map the ground check lets the click pass, so the refusal that follows comes
    // from the collision hook.
    GroundMap = nullptr;
    WorldClickHooks.HitsObject = [](int32_t, int32_t, int32_t) { return true; };
    cursor.SetMode(54);
    c.place();
    EXPECT_EQ(LastNotice(), c.close);
    EXPECT_EQ(cursor.Mode, 0);
    EXPECT_TRUE(Sent().empty());
  }
  // With neither a map nor a hook in the way the same click goes through. It sends the mouse
  // position, 1020 on both axes, as two words.
  WorldClickHooks.HitsObject = nullptr;
  cursor.SetMode(54);
  BuildSandCastleClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{B1(152) + B1(90) + Tgk_MsgSender::WordToBytes(1020) +
                                             Tgk_MsgSender::WordToBytes(1020)});
}

TEST_F(WorldClickCases, NpcCommandPickersSendTheIdOfAnyCharacter) {
  PickPlayerForNpcCommand12(other);
  EXPECT_EQ(Sent(), std::vector<std::string>{B1(148) + B1(12) + Tgk_MsgSender::IntToBytes(7000)});
  EXPECT_EQ(command.TargetName, "Other");
  // Another character is sent whatever the roster holds of it.
  Tgk_Man* stranger = men.GetByIndex(men.AddMan(7100));
  ASSERT_NE(stranger, nullptr);
  PickPlayerForNpcCommand23(stranger);
  EXPECT_EQ(Sent(), std::vector<std::string>{B1(148) + B1(23) + Tgk_MsgSender::IntToBytes(7100)});
  if (roster.IndexOfId(7100) < 0) {
    EXPECT_EQ(command.TargetName, "Other") << "an unknown id leaves the name";
  }
  // A click on nobody ends without a message or a notice.
  PickPlayerForNpcCommand12(nullptr);
  PickArrestTarget(nullptr);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Notices().empty());
}

TEST_F(WorldClickCases, CancelledPromptsGiveBackTheirItemOrLength) {
  // A cancelled firework text puts the firework back into its quick slot.
  cursor.QuickSlot = 3;
  role.QuickSlots[3] = QuickItemSlot{};
  FireworkTextEntered(false, "");
  EXPECT_EQ(role.QuickSlots[3].ItemId, 37012);
  EXPECT_EQ(role.QuickSlots[3].SecondKey, 0);
  EXPECT_EQ(role.QuickSlots[3].Extra, 200);
  EXPECT_EQ(role.QuickSlots[3].Active, 1);
  EXPECT_TRUE(Sent().empty());
  // The wish prompt's length goes back to 16 after every answer.
  ASSERT_NE(prompt.TextEditor, nullptr);
  // Any other length than 16 will do here, so that the value afterwards proves it was set back. It
  // is done again before the second answer, to cover the accepted wish as well as the cancelled
  // one.
  prompt.TextEditor->SetMaxLength(40);
  WishTextEntered(false, "x");
  EXPECT_EQ(prompt.TextEditor->MaxLength, 16);
  // A long wish is cut to 32 bytes and empties the item's quick slot.
  prompt.TextEditor->SetMaxLength(40);
  cursor.QuickSlot = 1;
  role.QuickSlots[1].ItemId = 58108;
  // The text is kept in TargetName and nothing is sent yet: the cursor goes to mode 58 and waits
  // for the next click.
  WishTextEntered(true, std::string(40, 'w'));
  EXPECT_EQ(command.TargetName, std::string(32, 'w'));
  EXPECT_EQ(role.QuickSlots[1].ItemId, 0);
  EXPECT_EQ(cursor.Mode, 58);
  EXPECT_EQ(prompt.TextEditor->MaxLength, 16);
  // Hunting: nothing on cancel or without a name.
  HuntTargetEntered(false, "Other");
  HuntTargetEntered(true, "");
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Notices().empty());
}

// Kinds 1 to 5 give the class 10 higher, and any kind outside that, like 6 here, gives 0. The ids
// are made up for the test and need an index entry each, or they would count as unknown.
TEST_F(WorldClickCases, WeaponClassesByItemKind) {
  const struct {
    uint16_t id;
    uint8_t kind;
    int32_t cls;
  } cases[] = {{61001, 1, 11}, {61002, 2, 12}, {61003, 3, 13}, {61004, 4, 14}, {61005, 5, 15}, {61006, 6, 0}};
  for (size_t i = 0; i < 6; ++i) {
    ItemTable[i + 1] = ItemRecord{};
    ItemTable[i + 1].SetId(cases[i].id);
    ItemTable[i + 1].SetKind(cases[i].kind);
    ItemIdIndex[cases[i].id] = static_cast<uint16_t>(i + 1);
  }
  // The count is raised if needed, so that rows 1 to 6 lie within the table; it is never lowered.
  ItemCount = std::max<uint16_t>(ItemCount, 6);
  for (const auto& c : cases) {
    EXPECT_EQ(GetWeaponSkillClass(c.id), c.cls) << c.id;
  }
  EXPECT_EQ(GetWeaponSkillClass(61999), 0) << "an unknown id";
}

TEST_F(WorldClickCases, HistoryLinesAreCutToThirtyWhenRead) {
  // The first line has 35 letters and is cut to 30 on reading. The cut line is what the later
  // comparisons see.
  WriteFile(Prl("LookUpItem.txt"), std::string(35, 'a') + "\r\nOld Cup\r\n");
  EXPECT_EQ(ReadItemHistory(), (std::vector<std::string>{std::string(30, 'a'), "Old Cup"}));
  // The comparison ignores case, so "old cup" is the "Old Cup" already in the file.
  LookUpItemHistory("old cup");
  EXPECT_EQ(ReadItemHistory().size(), 2u) << "a name already there is not written";
  LookUpItemHistory("New Cup");
  // A new name goes to the front, so the history runs from the newest to the oldest.
  EXPECT_EQ(ReadItemHistory(), (std::vector<std::string>{"New Cup", std::string(30, 'a'), "Old Cup"}));
  std::filesystem::remove(Prl("LookUpItem.txt"));
  LookUpItemHistory("Only");
  EXPECT_EQ(ReadItemHistory(), std::vector<std::string>{"Only"}) << "a missing file is no error";
}

// ---- organisation resource store ----

class ResourceStoreCases : public ItemServicesTest {
 protected:
  // Closes a store that a test has left open, then lets the handler free it.
  ~ResourceStoreCases() override {
    if (ResourceStoreWindow != nullptr) ResourceStoreWindow->CloseClick();
    handler.ApplyDeferred();
  }
};

// The rows are not in the order of the codes: 0, 1, 2, 3 go out as 2, 4, 3, 1. Changing the order
// of the rows on screen must not change these codes.
TEST_F(ResourceStoreCases, EachRowGoesOutWithItsResourceCode) {
  const struct {
    int row;
    uint8_t code;
  } cases[] = {{0, 2}, {1, 4}, {2, 3}, {3, 1}};
  role.Money = 100000;
  for (const auto& c : cases) {
    OpenResourceStore();
    ASSERT_NE(ResourceStoreWindow, nullptr);
    // One step up of any row costs 10000, well within the 100000 the role has.
    ResourceStoreWindow->StepQuantity(c.row, true);
    EXPECT_EQ(ResourceStoreWindow->TotalPrice, 10000);
    // Drops whatever was sent so far, so that the next reading holds the purchase alone.
    Drain();
    ResourceStoreWindow->BuyClick();
    EXPECT_EQ(Drain(), std::vector<std::string>{Bt(147) + Bt(15) + Bt(c.code) + I(10000)}) << c.row;
    EXPECT_EQ(ResourceStoreWindow, nullptr);
    // The window has only let go of its global pointer; the queued work has to run before the next
    // round opens a new one.
    handler.ApplyDeferred();
  }
  // Closing sends nothing and a new store starts from nothing.
  OpenResourceStore();
  // Leaves a quantity in the store before closing it, so that the zeros after reopening mean
  // something.
  ResourceStoreWindow->StepQuantity(0, true);
  ResourceStoreWindow->CloseClick();
  EXPECT_EQ(ResourceStoreWindow, nullptr);
  EXPECT_EQ(handler.ModalForm, nullptr);
  EXPECT_TRUE(Drain().empty());
  handler.ApplyDeferred();
  OpenResourceStore();
  EXPECT_EQ(ResourceStoreWindow->StoneQuantity, 0);
  EXPECT_EQ(ResourceStoreWindow->TotalPrice, 0);
}

// ---- carriage ticket office ----

class CartOfficeCases : public NpcWindowsCases {
 protected:
  static constexpr size_t kRow = 29001;
  // One ticket item is enough: 38003 with a price of 40, from which the fare is worked out. The
  // index entry leads from the id to its row.
  CartOfficeCases() {
    saved = ItemTable[kRow];
    ItemTable[kRow] = ItemRecord{};
    ItemTable[kRow].SetId(38003);
    ItemTable[kRow].SetPrice(40);
    ItemIdIndex[38003] = static_cast<uint16_t>(kRow);
    role.Money = 100000;
    CartLines = &carts;
  }
  // An office left open is closed first, while the carriage lines and the item it may look at are
  // still in place.
  ~CartOfficeCases() override {
    if (CartTicketWindow != nullptr) CartTicketWindow->CloseOffice();
    handler.ApplyDeferred();
    ItemTable[kRow] = saved;
    ItemIdIndex[38003] = 0;
    CartLines = nullptr;
  }
  TMir_CartManager carts;
  ItemRecord saved;
};

TEST_F(CartOfficeCases, ARefusedRouteKeepsTheChoiceAndANewRouteClearsIt) {
  ASSERT_TRUE(OpenCartService("TMir_CartTicket", 7));
  TMir_CartTicket& office = *CartTicketWindow;
  EXPECT_EQ(handler.ModalForm, &office);
  // Centres the caption in 167 pixels, at 8 for each byte.
  EXPECT_EQ(office.CaptionOffset, (167 - 8 * static_cast<int32_t>(office.Caption.size())) / 2);
  // Selected and the Select call go together: the pop-up would set the first and then call the
  // second, so the test does both.
  office.RoutePop->Selected = 2;  // line 3: 4, 6, 7, ... station 7 at position 3
  office.SelectRoute(2);
  ASSERT_EQ(office.DestinationNames.size(), 9u) << "positions 4..12";
  office.DestinationPop->Selected = 1;
  office.SelectDestination(1);
  office.KindPop->Selected = 0;
  office.SelectKind(0);
  // The boarding station is at position 3 and row 1 stands for position 5, two stops on, so the
  // fare is 40 x 2 = 80.
  EXPECT_EQ(office.Fare, 40 * 2);
  // A copy, so that the names can be compared after the refused route.
  const auto names = office.DestinationNames;
  // Lines 1 and 2 are not sold at station 7: nothing else changes.
  office.RoutePop->Selected = 0;
  office.SelectRoute(0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"本站无售此路线的票"});
  EXPECT_EQ(office.Fare, 80);
  EXPECT_EQ(office.DestinationNames, names);
  // Another allowed route drops the destination and the fare.
  office.RoutePop->Selected = 3;
  office.SelectRoute(3);
  EXPECT_EQ(office.Fare, 0);
  EXPECT_EQ(office.DestinationPop->Selected, -1);
  EXPECT_EQ(office.Source, 3);
  // No destination is chosen any more, so this shows the notice and sends nothing. The office
  // closes all the same, which is why the reference to it must not be used from here on.
  office.BuyClick();
  EXPECT_EQ(Notices(), std::vector<std::string>{"请选择讫站"});
  EXPECT_EQ(CartTicketWindow, nullptr);
  EXPECT_EQ(handler.ModalForm, nullptr);
  EXPECT_TRUE(Sent().empty());
}

// ---- carriage destination choice ----

class CartGoalCases : public CartOfficeCases {
 protected:
  // Writes behind the last used entry and raises the length with it, as entries past the length do
  // not count.
  void Carry(uint16_t id, uint16_t key, uint8_t extra) {
    InventoryPage& page = role.Pages[2];
    page.Entries[page.Length++] = InventoryEntry{id, key, extra, 1};
  }
  // Packs a ticket into 16 bits: the start from bit 3, the kind from bit 8 and the end from bit
  // 11. Key(1, 3, 10) is 8 + 768 + 20480 = 21256.
  static uint16_t Key(int start, int kind, int end) { return static_cast<uint16_t>(start << 3 | kind << 8 | end << 11); }
  // Boards line 1 at station 3 (position 4) for the destination row.
  std::vector<std::string> Board(int32_t row) {
    OpenCartGoal(700, 1, 3);
    EXPECT_NE(CartGoalWindow, nullptr);
    // ASSERT_NE cannot be used here, as it returns without a value and this function returns a
    // vector.
    if (CartGoalWindow == nullptr) return {};
    CartGoalWindow->Pop->Selected = row;
    CartGoalWindow->OkClick();
    EXPECT_EQ(CartGoalWindow, nullptr);
    handler.ApplyDeferred();
    // A request marks boarding as pending. It is cleared by hand, since no reply comes in the test
    // and a second boarding must be possible.
    carts.BoardingPending = 0;
    return Sent();
  }
  static std::string W2(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
};

TEST_F(CartGoalCases, WithoutATicketTheHighestPassCarriesTheDestination) {
  Carry(38101, 5, 0);
  Carry(38103, 6, 9);
  // Row 0 is the stop after the boarding position, so row 2 from position 4 is position 7.
  const auto sent = Board(2);  // position 7
  ASSERT_EQ(sent.size(), 1u);
  // After the carriage, the station and the pass with its key and extra byte comes the
  // destination, because a pass does not name one itself.
  EXPECT_EQ(sent[0], B1(153) + B1(1) + W2(700) + B1(3) + W2(38103) + W2(6) + B1(9) + B1(7));
}

TEST_F(CartGoalCases, TicketsMustCoverTheTripForWhoRides) {
  Carry(38001, Key(1, 3, 10), 1);  // three persons, positions 1..10
  Carry(38001, Key(5, 1, 10), 2);  // starts after the boarding position
  Carry(38001, Key(1, 1, 5), 3);   // ends before position 6
  // Alone: only a personal ticket counts, and none covers 4..6.
  EXPECT_TRUE(Board(1).empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{"身上无符合的票"});
  EXPECT_EQ(carts.BoardingPending, 0);
  // A member who does not lead rides alone on any kind.
  groups.Slots[0] = std::make_unique<Tgk_Group>();
  groups.OwnGroup = groups.Slots[0].get();
  // Someone else leads the group, so the own character is a mere member. The three-person ticket
  // that was refused before is now accepted.
  groups.OwnGroup->LeaderId = 7000;
  groups.OwnGroup->Members = {kOwnId};
  const auto sent = Board(1);
  ASSERT_EQ(sent.size(), 1u);
  // Unlike a pass, a ticket goes out without a destination byte; its key already holds the
  // positions.
  EXPECT_EQ(sent[0], B1(153) + B1(1) + W2(700) + B1(3) + W2(38001) + W2(Key(1, 3, 10)) + B1(1));
}

// ---- carriage and ferry timetable ----

TEST_F(CartOfficeCases, SecondLoopRunsLeaveByTheStationsHour) {
  const struct {
    int32_t station, entry;
    uint8_t hour;
    const char* first;  // the first stop's time
  } cases[] = {{7, 18, 4, "约 卯时 2 刻"},  // line 4 reaches station 7 in the next hour
               {4, 18, 4, "约 辰时 2 刻"},
               {1, 19, 4, "约 卯时 2 刻"},  // line 3 at station 1
               {2, 19, 4, "约 辰时 2 刻"},
               {4, 18, 0, "约 丑时 2 刻"},  // outside 丑..戌 the 丑 run
               {4, 18, 11, "约 丑时 2 刻"},
               {7, 18, 0, "约 丑时 2 刻"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.station) + " at hour " + std::to_string(c.hour));
    // Set before the window opens and the entry is picked, as the run depends on the clock.
    scene.ClockHour = c.hour;
    ASSERT_TRUE(OpenCartService("TMir_CartSchedule", c.station));
    TMir_CartSchedule* t = CartScheduleWindow;
    ASSERT_NE(t, nullptr);
    t->PickEntry(c.entry);
    ASSERT_EQ(t->TimeTexts.size(), 12u);
    EXPECT_EQ(t->TimeTexts[0], c.first);
    EXPECT_EQ(t->Note, "(每日的丑时到戌时，每隔一个时辰发一班车)");
    // Closes the window and runs the queued work in each round, so that the next one starts with a
    // new window.
    t->CloseSchedule();
    handler.ApplyDeferred();
  }
}

TEST_F(CartOfficeCases, FirstLoopEntriesOfTheSecondLineDepartAtTheirHour) {
  ASSERT_TRUE(OpenCartService("TMir_CartSchedule", 1));
  TMir_CartSchedule* t = CartScheduleWindow;
  // Each line has nine entries, one for each hour from 丑 to 酉. Entries 0 to 8 belong to the first
  // line and 9 to 17 to the second, so 8 is the first line's last run while 9 starts again at 丑.
  const struct {
    int32_t entry;
    const char* hour;
  } cases[] = {{9, "丑"}, {17, "酉"}, {8, "酉"}};
  for (const auto& c : cases) {
    t->PickEntry(c.entry);
    ASSERT_EQ(t->TimeTexts.size(), 10u) << c.entry;
    EXPECT_EQ(t->TimeTexts[0], std::string("约 ") + c.hour + "时 0 刻") << c.entry;
    // The title names the hour too and has to change with the entry.
    EXPECT_NE(t->Title.find(std::string("(") + c.hour + ")"), std::string::npos) << c.entry;
    EXPECT_EQ(t->Note, "(每日的丑时到酉时，每隔一个时辰发一班车)");
  }
  t->CloseSchedule();
}

TEST_F(CartOfficeCases, FerryTimesByHarbourLineAndHour) {
  // The hours 11 and 0 fall back to the 丑 run, as on the carriage lines. The last hour, 戌, has a
  // single boat, so its rows show one time where the others show two. Harbour 14 is the first stop
  // of its run; 15 and 16 are second on theirs.
  const struct {
    int32_t station, entry;  // entry -1: the run shown at opening
    uint8_t hour;
    int32_t own;
    const char* row1;
    const char* row2;
  } cases[] = {{14, -1, 11, 1, "约 丑时0,4刻", "约 丑时3,6刻"},
               {14, -1, 0, 1, "约 丑时0,4刻", "约 丑时3,6刻"},
               {14, 1, 5, 1, "约 巳时0,4刻", "约 巳时3,7刻"},
               {15, -1, 5, 2, "约 巳时0,4刻", "约 巳时3,7刻"},
               {16, -1, 5, 2, "约 巳时0,4刻", "约 巳时3,6刻"},
               {16, -1, 10, 2, "约 戌时0刻", "约 戌时3刻"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.station) + "/" + std::to_string(c.entry) + " at " + std::to_string(c.hour));
    scene.ClockHour = c.hour;
    ASSERT_TRUE(OpenCartService("TMir_CartSchedule", c.station));
    TMir_CartSchedule* t = CartScheduleWindow;
    ASSERT_NE(t, nullptr);
    // Without a pick the window must already show a run by itself, chosen by harbour and hour; the
    // rows with -1 check that one.
    if (c.entry >= 0) t->PickEntry(c.entry);
    EXPECT_EQ(t->OwnPosition, c.own);
    ASSERT_EQ(t->TimeTexts.size(), 3u);
    EXPECT_EQ(t->TimeTexts[0], c.row1);
    EXPECT_EQ(t->TimeTexts[1], c.row2);
    // The third row is always there but stays empty, since these ferry runs have two stops.
    EXPECT_EQ(t->TimeTexts[2], "");
    EXPECT_EQ(t->Note, "(每日的丑时到戌时，每隔半个时辰发一艘船)");
    t->CloseSchedule();
    handler.ApplyDeferred();
  }
}

}  // namespace
