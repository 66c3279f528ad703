// Cases for the team panel, the flower and lantern windows, the list pop-up
// and the name entry: drawing points and colours, scrolling bounds, presses
// between rows, friend files and the answers handed to callers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "battle/bx_fight.h"
#include "chat_fixture.h"
#include "features/orgs/gk_group.h"
#include "features/orgs/gk_orgmanager.h"
#include "res/const_texts.h"
#include "text/character_form.h"
#include "text/code_tables.h"
#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_form.h"
#include "ui/gk_scrollbar.h"
#include "ui/vy_airlightlist.h"
#include "ui/vy_textinputform.h"
#include "ui/widget_text.h"
#include "windows/org_name_entry.h"
#include "windows/tev_grouppicform.h"
#include "windows/vy_airlightform.h"
#include "windows/vy_giveflowerform.h"

namespace {

std::string B1(int v) { return std::string(1, static_cast<char>(v)); }

class NpcWindowsCases : public ChatWorld {
 protected:
  NpcWindowsCases() {
    GameHover.hovered = nullptr;
    GameCursor = &cursor;
    NameEntryPrompt = &entry;
    OrgTable = &orgs;
    InstallNameEntryHooks();
  }
  ~NpcWindowsCases() override {
    CurrentFight = nullptr;
    WidgetTextObserver = nullptr;
    GameHover.hovered = nullptr;
    if (FlowerWindow != nullptr) FlowerWindow->Close();
    if (LanternWindow != nullptr) {
      LanternWindow->CloseLists();
      handler.QueueFree(LanternWindow);
      LanternWindow = nullptr;
    }
    for (Tvy_AirLightList* l : lists) handler.Forget(l);
    if (entry.DropDown != nullptr) {
      handler.Forget(entry.DropDown);
      delete entry.DropDown;
      entry.DropDown = nullptr;
    }
    handler.Forget(&entry);
    handler.ApplyDeferred();
    OrgTable = nullptr;
    NameEntryPrompt = nullptr;
  }
  // Every text drawn while the step runs.
  template <typename Step>
  std::vector<WidgetTextDraw> Draws(Step&& step) {
    std::vector<WidgetTextDraw> out;
    WidgetTextObserver = [&out](const WidgetTextDraw& d) { out.push_back(d); };
    screen.Fill(0);
    handler.Target = &screen;
    step();
    handler.Target = nullptr;
    WidgetTextObserver = nullptr;
    return out;
  }
  std::vector<WidgetTextDraw> DrawsOf(const std::vector<WidgetTextDraw>& all, const std::string& text) {
    std::vector<WidgetTextDraw> out;
    for (const auto& d : all)
      if (d.Text == text) out.push_back(d);
    return out;
  }
  // A list of the kind at (100, 50) with the lines, shown in the mode.
  Tvy_AirLightList& MakeList(const std::string& kind, int lines, int visible, uint8_t mode = 4) {
    owned.push_back(std::make_unique<Tvy_AirLightList>(kind));
    Tvy_AirLightList& l = *owned.back();
    lists.push_back(&l);
    l.Left = 100;
    l.Top = 50;
    for (int i = 0; i < lines; ++i) {
      l.Lines.push_back("L" + std::to_string(i));
      l.Second.push_back("");
    }
    l.VisibleRows = visible;
    l.ShowList(mode);
    return l;
  }
  void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  static std::string FriendRecord(const std::string& name) {
    std::string r(45, '\0');
    r[3] = static_cast<char>(name.size());
    r.replace(4, std::min<size_t>(name.size(), 41), name.substr(0, 41));
    return r;
  }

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
  groups.OwnGroup->Members.clear();
  fight.People[0].InUse = 1;
  fight.People[0].CharId = kOwnId;
  fight.People[0].Life = 300;
  fight.People[0].MaxLife = 100;
  Draws([&] { panel.Render(handler); });
  EXPECT_EQ(screen.Pixel(2 + 35, 41), 0x07E0);
  EXPECT_EQ(screen.Pixel(2 + 36, 41), 0) << "at most 36 pixels drawn";
  EXPECT_EQ(screen.Pixel(60, 41), 0);
}

// ---- flower window scrolling ----

TEST_F(NpcWindowsCases, FlowerWindowOpensWithItsHintAndScrollsItsBoxWithinBounds) {
  OpenFlowerWindow(40305);
  ASSERT_NE(FlowerWindow, nullptr);
  Tvy_GiveFlowerForm& w = *FlowerWindow;
  EXPECT_EQ(w.FlowerItem, 40305);
  EXPECT_EQ(w.PhraseLabel->Caption, "点选右边箭头按钮可挑选经典情话");
  // Three lines: nothing to scroll, the thumb at the track's top.
  w.PhraseBox->Lines = {"a\r", "b\r", "c\r"};
  w.PhraseBox->LineCount = 3;
  w.BoxScrollDown();
  EXPECT_EQ(w.PhraseBox->FirstLine, 0);
  w.PhraseBox->FirstLine = 0;
  w.Thumb->Top = 130;
  w.BoxThumbMoved();
  EXPECT_EQ(w.PhraseBox->FirstLine, 0);
  w.PlaceBoxThumb();
  EXPECT_EQ(w.Thumb->Top, 100);
  // Eight lines: down stops at 4, the thumb at 100 + t x 52 div 4.
  w.PhraseBox->Lines.assign(8, "x\r");
  w.PhraseBox->LineCount = 8;
  w.PhraseBox->FirstLine = 0;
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
  EXPECT_EQ(FlowerWindow->ListOpen, 0);
}

// ---- sky lantern window ----

TEST_F(NpcWindowsCases, LanternResetAndTheWishList) {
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
  w.MarkListsClosed();
  EXPECT_EQ(w.SubjectListOpen, 0);
  EXPECT_EQ(w.WishListOpen, 0);
}

// ---- list pop-up ----

TEST_F(NpcWindowsCases, ListKindsHaveTheirSizesAndTracks) {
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
  Tvy_AirLightList& l = MakeList("tnd005", 10, 6);
  EXPECT_EQ(handler.ModalForm, nullptr) << "showing the list clears the modal window";
  EXPECT_EQ(l.RowsShown, 6);
  EXPECT_EQ(l.LineCount, 10);
  l.ScrollUp();
  EXPECT_EQ(l.FirstLine, 0);
  const struct {
    int downs, first, thumb;
  } cases[] = {{1, 1, 33}, {2, 3, 65}, {3, 4, 81}};
  for (const auto& c : cases) {
    for (int i = 0; i < c.downs; ++i) l.ScrollDown();
    EXPECT_EQ(l.FirstLine, c.first) << c.downs;
    EXPECT_EQ(l.Thumb->Top, c.thumb) << c.downs;
  }
  l.Thumb->Top = 49;  // (49 - 17) x 4 div 64 = 2
  l.ThumbMoved();
  EXPECT_EQ(l.FirstLine, 2);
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
  handler.MouseX = 700;
  handler.MouseY = 500;
  auto frame = Draws([&] { l.Render(handler); });
  // Line 0 counts as selected until a pick.
  auto l0 = DrawsOf(frame, "L0");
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
  handler.MouseX = 110;
  handler.MouseY = 74;
  frame = Draws([&] { l.Render(handler); });
  EXPECT_EQ(DrawsOf(frame, "L0").size(), 1u);
  auto l1 = DrawsOf(frame, "L1");
  ASSERT_EQ(l1.size(), 2u);
  EXPECT_EQ(l1[0].TextColor, 0xFFE0);
  EXPECT_EQ(l1[0].BackColor, 0xF800);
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

TEST_F(NpcWindowsCases, NameDropDownDrawsItsSecondColumn) {
  Tvy_AirLightList& l = MakeList("add007", 2, 16, 3);
  l.Second[1] = "[上线中]";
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
  EXPECT_EQ(entry.PromptX, 18 + (20 - 10) * 4);
  EXPECT_EQ(handler.ModalForm, &entry);
  entry.Editor->SetText("typed");
  entry.Cancel();
  EXPECT_EQ(answers, std::vector<std::string>{"-"});
  EXPECT_EQ(handler.ModalForm, nullptr);
}

TEST_F(NpcWindowsCases, OrganisationNamesInSlotOrderAndAPickIsTheAnswer) {
  for (const auto& [id, name] : std::vector<std::pair<int32_t, std::string>>{{9, "甲"}, {3, "乙"}, {4, "丙"}}) {
    orgs.GetByIndex(orgs.AddOrg(id))->SetName(name);
  }
  orgs.RemoveOrganization(9);
  std::vector<std::string> answers;
  int owner = 0;
  entry.ShowInput("组织", 2,
                  [&](void* o, bool ok, const std::string& n) {
                    EXPECT_EQ(o, &owner);
                    answers.push_back(ok ? n : "-");
                  },
                  &owner);
  entry.ToggleDropDown();
  ASSERT_NE(entry.DropDown, nullptr);
  EXPECT_EQ(entry.DropDown->Lines, (std::vector<std::string>{"乙", "丙"}));
  EXPECT_EQ(entry.DropDown->Second, (std::vector<std::string>{"", ""}));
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
  handler.HideQueue.clear();
  entry.Confirm();
  EXPECT_EQ(answers, std::vector<std::string>{"丙"});
  EXPECT_TRUE(entry.PickedName.empty()) << "the picked name is used once";
  EXPECT_NE(std::find(handler.HideQueue.begin(), handler.HideQueue.end(), entry.DropDown), handler.HideQueue.end());
}

TEST_F(NpcWindowsCases, OlderTextFriendListSkipsEmptyAndLongLines) {
  AddPlayer(250, "Dan");
  AddPlayer(400, "Eve");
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
  std::filesystem::remove_all(dir.path() / "prlfile");
  entry.ShowInput("名字", 0, nullptr, nullptr);
  entry.ToggleDropDown();
  ASSERT_NE(entry.DropDown, nullptr);
  EXPECT_TRUE(entry.DropDown->Lines.empty());
  EXPECT_TRUE(Notices().empty()) << "no file is no fault";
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
  std::string seventeen = FriendRecord(std::string(17, 'q'));
  const Case cases[] = {
      {"lengths", B1(4) + B1(0) + FriendRecord("A") + empty + seventeen + FriendRecord(std::string(16, 'p')), true,
       {"A", std::string(16, 'p')}},
      {"short file", B1(3) + B1(0) + FriendRecord("A") + FriendRecord("B"), false, {"A", "B"}},
      {"none", B1(0) + B1(0), true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> names;
    EXPECT_EQ(ReadFriendRecords(c.bytes, names), c.ok);
    EXPECT_EQ(names, c.names);
  }
}

TEST_F(NpcWindowsCases, OrganisationAnswersSendNothingWhenCancelled) {
  OrgMergeNameEntered(nullptr, false, "白虎");
  OrgDissolveConfirmed(nullptr, false, "pw");
  EXPECT_TRUE(Sent().empty());
  OrgDissolveConfirmed(nullptr, true, " pw ");
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], B1(79) + B1(2) + " pw ") << "the text as typed";
}

}  // namespace
