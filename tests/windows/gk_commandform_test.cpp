/*
 * Checks which code each slot of the command bar carries, how a press waits before it runs, how
 * commands are dragged onto tag buttons and which game states refuse them. A pressed button only
 * stores a pending command, which rendering the visible bar counts down; Run skips that wait and
 * hands a code straight to ExecuteCommand. The tests steer the outcome through shared state such
 * as role, scene, link, settings and the global window pointers. Each state must be put back
 * before the next check, or its refusal would hide the one under test. Local windows are unhooked
 * from their pointers before they go out of scope.
 */
#include "windows/gk_commandform.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "chat_fixture.h"
#include "ui/widget_pics.h"
#include "windows/gk_dlgbutton.h"
#include "windows/mir_drillwugon.h"
#include "games/casino/mir_casino.h"
#include "features/events/event_popups.h"
#include "features/events/event_windows.h"
#include "features/family/family_windows.h"
#include "features/ships/mir_buildstock.h"
#include "features/ships/sea_chat_widgets.h"
#include "features/ships/mir_ctrlboat.h"
#include "command_bar_fixture.h"

namespace {

class CommandBarTest : public CommandBarWorld {
 protected:
  // Renders the bar n times (a visible bar advances its countdown).
  void Frames(int n) {
    for (int i = 0; i < n; ++i) command.Render(handler);
  }
  // The game hall's game choice (opened by 2024) is modal: closed again.
  static void CloseGameChoice() {
    // While the choice stays modal, later commands other than 1010 would come back silent, so
    // callers close it right after 2024 has run.
    ASSERT_NE(CasinoMenu, nullptr);
    CasinoMenu->CloseClick();
  }
  // Turns the outcome of one command into a string: the last notice if there is one, else "ran"
  // with the code that was executed, else "silent". The code can differ from the argument:
  // Run(2021) gives "ran 2024". A notice hides whether the command ran as well.
  std::string Run(int32_t code) {
    // No command has the code -1, so finding it afterwards means that nothing ran.
    command.LastCommand = -1;
    role.RequestWindowCount = 0;
    command.ExecuteCommand(code);
    const auto n = Notices();
    return n.empty() ? (command.LastCommand == -1 ? "silent" : "ran " + std::to_string(command.LastCommand))
                     : n.back();
  }
};

TEST_F(CommandBarTest, PositionsByTabAndFirstRow) {
  command.Tag = 2;
  // Tabs count from 1 and FirstRow from 0, so index 1 belongs to tab 2. Starting one row down
  // skips eight positions, and the first slot shows 2008.
  command.FirstRow[1] = 1;
  std::vector<int32_t> codes;
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 8; ++c) codes.push_back(command.ShortcutCode(2, Button(c, r)->Position()));
  std::vector<int32_t> expected(32, -1);
  // Fills 23 slots with 2008 to 2030. The other nine keep -1 because the tab's positions end at
  // 30, which also makes 31 the first invalid one below.
  std::iota(expected.begin(), expected.begin() + 23, 2008);
  EXPECT_EQ(codes, expected);
  EXPECT_EQ(command.PictureOf(2, 31), -1);
  EXPECT_EQ(command.PictureOf(7, 0), -1);
  EXPECT_EQ(command.PictureOf(1, -1), -1);
  EXPECT_EQ(command.PictureOf(6, 7), -1);
  EXPECT_TRUE(command.HintOf(6, 7).empty());
  EXPECT_EQ(command.HintOf(2, 0), "PK战斗");
  // Only tab 2 scrolls.
  command.TabClick();
  // TabClick sets the scroll range for the tab in Tag, so Tag has to be set before the call.
  EXPECT_EQ(command.RowScroll->Max, 1);
  command.Tag = 3;
  command.TabClick();
  EXPECT_EQ(command.RowScroll->Max, 0);
}

TEST_F(CommandBarTest, TabOneOffersChannelEightWithTheRoleFlag) {
  // Twelve positions run from 0 to 11, so 12 is out of range until the flag adds it.
  EXPECT_EQ(command.PositionCount(1), 12);
  EXPECT_EQ(command.PictureOf(1, 12), -1);
  EXPECT_EQ(command.CommandPicture(1, 12), -1);
  role.ChannelEightFlag = 1;
  EXPECT_EQ(command.PositionCount(1), 13);
  EXPECT_EQ(command.PictureOf(1, 12), 112);
}

TEST_F(CommandBarTest, SecondPressWithinSixFramesRunsAlone) {
  command.SetVisible(true);
  Button(0, 0)->MouseDown(0, 0, 0);  // 1000
  Frames(3);
  // The second press replaces 1000 and restarts the count at six. Five frames then leave one, and
  // the sixth runs 1003; had the old count gone on from three, it would have run during those
  // five.
  Button(3, 0)->MouseDown(0, 0, 0);  // 1003
  EXPECT_EQ(command.PendingCommand, 1003);
  Frames(5);
  EXPECT_EQ(command.LastCommand, -1);
  EXPECT_TRUE(command.Visible);
  Frames(1);
  EXPECT_EQ(command.LastCommand, 1003);
  EXPECT_FALSE(command.Visible);
  EXPECT_EQ(bar->ChatChannel(), 3);
  // A hidden bar does not count down.
  command.ButtonClick(0, 0);
  Frames(10);
  EXPECT_EQ(command.Countdown, 6);
}

TEST_F(CommandBarTest, DropsOntoTagButtons) {
  Tgk_TagButton* slot = bar->TagButtonRow[2];
  settings.TagPage = 1;
  command.Tag = 3;
  Tgk_CommandButton* talisman = Button(2, 1);  // position 10: code 3020
  talisman->Tag = command.ShortcutCode(3, talisman->Position());
  ASSERT_EQ(talisman->Tag, 3020);
  command.DropButton(talisman, slot);
  // This command is refused as a shortcut: the slot stays empty and its table entry stays -1.
  EXPECT_EQ(slot->Empty, 1);
  EXPECT_EQ(settings.TagPageTable[0][2], -1);

  command.Tag = 1;
  Tgk_CommandButton* party = Button(5, 0);
  party->Tag = command.ShortcutCode(1, party->Position());
  command.DropButton(party, slot);
  EXPECT_EQ(slot->Empty, 0);
  EXPECT_EQ(slot->PicId, 105);
  // Pages count from 1 and the table from 0, so page 1 is stored in row 0. Page 0 has no row,
  // which is why the next drop changes the slot alone.
  EXPECT_EQ(settings.TagPageTable[0][2], 1005);
  // Outside the pages the slot shows it but nothing is stored.
  settings.TagPage = 0;
  const int16_t kept = settings.TagPageTable[0][3];
  Tgk_CommandButton* other = Button(6, 0);
  other->Tag = 1006;
  command.DropButton(other, bar->TagButtonRow[3]);
  EXPECT_EQ(bar->TagButtonRow[3]->Command, 1006);
  EXPECT_EQ(settings.TagPageTable[0][3], kept);
}

TEST_F(CommandBarTest, ButtonDragDropsOnTheHoveredWidget) {
  Tgk_TagButton* slot = bar->TagButtonRow[0];
  settings.TagPage = 1;
  Tgk_CommandButton* b = Button(1, 0);
  b->Tag = 1001;
  b->PicId = 101;
  b->RightMouseDown(0, 0, 0);
  EXPECT_EQ(handler.Dragged, b);
  // The release drops onto whatever is hovered at that moment, so the hover is set between press
  // and release.
  handler.SetHover(slot);
  b->RightMouseUp(0, 0, 0);
  EXPECT_EQ(handler.Dragged, nullptr);
  EXPECT_EQ(settings.TagPageTable[0][0], 1001);
  // A pressed tag button runs the command through the bar.
  slot->MouseDown(0, 0, 0);
  // No frame is rendered between press and check: a tag button runs its command without the
  // six-frame wait.
  EXPECT_EQ(command.LastCommand, 1001);
}

TEST_F(CommandBarTest, TheDraggedCommandsPictureFollowsTheMouse) {
  MemoryPicSource pics;
  // The sheet holds two frames of 36 by 36 side by side in different colours, so drawing the wrong
  // frame would show.
  std::vector<uint16_t> px(72 * 36, 0x1234);
  for (int y = 0; y < 36; ++y)
    for (int x = 36; x < 72; ++x) px[static_cast<size_t>(y * 72 + x)] = 0x4321;
  const int32_t id = pics.Add("cmd", 72, 36, px);
  WidgetPics = &pics;
  Surface screen(800, 600);
  handler.MouseX = 400;
  handler.MouseY = 300;
  Tgk_CommandButton* b = Button(1, 0);
  b->PicId = id;
  b->RightMouseDown(0, 0, 0);
  handler.Draw(screen);
  // Half of 36 is 18, so the picture runs from 400 - 18 = 382 to 417 across and from 282 to 317
  // down.
  EXPECT_EQ(screen.Pixel(382, 282), 0x1234) << "the first frame, centred on the mouse";
  EXPECT_EQ(screen.Pixel(417, 317), 0x1234);
  EXPECT_EQ(screen.Pixel(418, 300), 0) << "36 pixels wide";
  b->RightMouseUp(0, 0, 0);
  // Wiped by hand so that pixels of the earlier draw cannot pass for a picture still being
  // dragged.
  screen.Fill(0);
  handler.Draw(screen);
  EXPECT_EQ(screen.Pixel(400, 300), 0) << "gone with the drop";
  WidgetPics = nullptr;
}

TEST_F(CommandBarTest, HintBoxIsEightPixelsAByteAndNineteenHigh) {
  command.CommandNameTables[1][0] = "0123456789";
  Tgk_CommandButton* b = Button(0, 0);
  Surface screen(800, 600);
  b->ShowHint(screen);
  const WidgetPoint p = b->ScreenPos();
  // Ten bytes give 10 * 8 = 80 pixels and the box adds 4, so column 83 is its last; with 19 rows,
  // row 18 is the last one down.
  EXPECT_EQ(screen.Pixel(p.x + 83, p.y + 18), 0xFFE0);
  EXPECT_NE(screen.Pixel(p.x + 84, p.y + 18), 0xFFE0);
  EXPECT_NE(screen.Pixel(p.x + 83, p.y + 19), 0xFFE0);
  // An empty slot has no hint.
  Surface blank(800, 600);
  command.Tag = 6;
  Tgk_CommandButton* empty = Button(7, 0);  // position 7 of tab 6
  empty->ShowHint(blank);
  const WidgetPoint q = empty->ScreenPos();
  EXPECT_NE(blank.Pixel(q.x + 1, q.y + 1), 0xFFE0);
}

TEST(PrintableNameTest, Table) {
  // Blanks, control bytes below the blank and a lone lead byte at the end fail, as does an empty
  // name. The second byte of a pair is not checked, so B0 20 passes although 20 alone is a blank.
  const struct {
    std::string text;
    bool printable;
  } cases[] = {
      {"abc", true},           {"", false},          {"a b", false},      {"\x01", false},
      {"\xB0\xA1", true},      {"ab\xB0", false},    {"\xB0\xA1 ", false}, {"\xB0\x20", true},
      {"\x7F", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsPrintableName(c.text), c.printable) << c.text;
}

TEST_F(CommandBarTest, SharedRefusals) {
  scene.SceneKind = 2;
  EXPECT_EQ(Run(2000), "战斗中，不得执行本指令");
  EXPECT_EQ(Run(2002), "ran 2002");
  EXPECT_EQ(Run(1010), "ran 1010");
  scene.SceneKind = 0;

  // The prison rules read the character's map, while the special scenes further down read
  // scene.MapNumber. Map 1802 lets 1008 through but not 1007; map 2446 allows 1007 and still
  // refuses the auction.
  men.OwnCharacter().MapNumber = 1802;
  EXPECT_EQ(Run(1008), "ran 1008");
  CloseFamilyWindows();  // the list window is modal
  EXPECT_EQ(Run(1007), "狱中不能使用任何指令");
  EXPECT_EQ(Run(2000), "被关在监狱内的玩家，不可使用战斗指令");
  men.OwnCharacter().MapNumber = 2446;
  EXPECT_EQ(Run(1007), "ran 1007");
  CloseFamilyWindows();
  EXPECT_EQ(Run(8002), "被关在监狱内的玩家，不可使用拍卖指令");
  men.OwnCharacter().MapNumber = 1000;

  men.OwnCharacter().SetProfession(11);
  EXPECT_EQ(Run(1005), "商人,不能使用此指令");
  EXPECT_EQ(Run(1004), "ran 1004");
  EXPECT_EQ(Run(1006), "ran 1006");
  men.OwnCharacter().SetProfession(1);

  // The line number picks the wording: 512 is answered as a ferry, 301 as a carriage.
  role.RideLine = 512;
  EXPECT_EQ(Run(2000), "在渡轮上，不得执行本指令");
  EXPECT_EQ(Run(2001), "ran 2001");
  EXPECT_EQ(Run(4000), "ran 4000");
  // Not refused on the ferry: the nomination itself answers (no fame).
  EXPECT_EQ(Run(5000), "名声要20以上才能推举");
  EXPECT_EQ(Run(5001), "在渡轮上，不得执行本指令");
  role.RideLine = 301;
  EXPECT_EQ(Run(1011), "在马车上，不得执行本指令");
  role.RideLine = 0;

  scene.MapNumber = 6457;
  EXPECT_EQ(Run(1000), "特殊场景不能使用此指令");
  scene.MapNumber = 17050;
  EXPECT_EQ(Run(1000), "silent");
  scene.MapNumber = 1000;

  role.StatusCounters[9] = 71;
  EXPECT_EQ(Run(1011), "昏迷中......");
  EXPECT_EQ(Run(1010), "ran 1010");
  role.StatusCounters[9] = 0;

  // Translated positions: tab 2 position 21 is 2024, tab 6 position 9 is
  // 8014, empty and out-of-table positions do nothing.
  EXPECT_EQ(Run(2021), "ran 2024");
  CloseGameChoice();
  EXPECT_EQ(Run(8009), "身上没有喜帖") << "8014 without a wedding invitation";
  EXPECT_EQ(Run(8007), "silent");
  EXPECT_EQ(Run(3030), "silent");

  // The second server drops these codes without a notice. Map 15049 opens 2008 again, and the
  // contest flag on top of it opens 1003.
  link.OnSecondServer = true;
  EXPECT_EQ(Run(1003), "silent");
  EXPECT_EQ(Run(2008), "silent");
  men.OwnCharacter().MapNumber = 15049;
  EXPECT_EQ(Run(2008), "ran 2008");
  link.ContestServerFlag = true;
  EXPECT_EQ(Run(1003), "ran 1003");
  link.OnSecondServer = link.ContestServerFlag = false;

  // The open table lobby quiets codes above 1007 but 1010; the open
  // practice window everything but 1010 and 2024.
  TMir_Casino lobby;
  lobby.SetVisible(true);
  CasinoLobby = &lobby;
  EXPECT_EQ(Run(1008), "silent");
  EXPECT_EQ(Run(1007), "ran 1007");
  CloseFamilyWindows();
  EXPECT_EQ(Run(1010), "ran 1010");
  CasinoLobby = nullptr;
  TMir_DrillWugon drill;
  drill.SetVisible(true);
  DrillWugonForm = &drill;
  EXPECT_EQ(Run(1000), "silent");
  // 2021 gets past the practice window because it stands for 2024, one of the two codes let
  // through.
  EXPECT_EQ(Run(2021), "ran 2024");
  CloseGameChoice();
  EXPECT_EQ(Run(1010), "ran 1010");
  DrillWugonForm = nullptr;

  role.QuizEventFlag = 1;
  EXPECT_EQ(Run(1000), "「智力大挑战活动尚未结束」");
  role.QuizEventFlag = 0;
  // The open quiz refuses with its notice, the famous-clan battle silently;
  // both before anything else.
  QuizWindow = std::make_unique<Tdov_StitchQA>();
  // 1010 passes the battle, coma, lobby and practice checks above, so its refusal here shows that
  // the open quiz comes first.
  EXPECT_EQ(Run(1010), "「智力大挑战活动尚未结束」");
  QuizWindow.reset();
  Tdov_FamousFight famousLobby;
  FamousFightWindow = &famousLobby;
  EXPECT_EQ(Run(1010), "silent");
  EXPECT_EQ(Run(3020), "silent");
  FamousFightWindow = nullptr;
  EXPECT_EQ(Run(1010), "ran 1010");
  CloseFamilyWindows();
}

TEST_F(CommandBarTest, TheListCommandsShowTheirListsOnAFreshWindow) {
  EXPECT_EQ(Run(1007), "ran 1007");
  ASSERT_NE(StopListenWindow, nullptr);
  EXPECT_EQ(StopListenWindow->Kind, 1);
  EXPECT_TRUE(StopListenWindow->Visible);
  StopListenWindow->Names.push_back("left over");
  EXPECT_EQ(handler.ModalForm, StopListenWindow.get());
  // The list window holds the modal state, under which 1008 would stay silent, so it is released
  // by hand.
  handler.SetModal(false, nullptr);
  EXPECT_EQ(Run(1008), "ran 1008");
  EXPECT_EQ(StopListenWindow->Kind, 2);
  EXPECT_TRUE(StopListenWindow->Names.empty()) << "a new window each time";
  CloseFamilyWindows();
}

TEST_F(CommandBarTest, ModalWindowLeavesOnlyChannelCycling) {
  Tgk_Form other;
  handler.SetModal(true, &other);
  EXPECT_EQ(Run(1000), "silent");
  EXPECT_EQ(Run(1010), "ran 1010");
  handler.SetModal(false, &other);
}

TEST_F(CommandBarTest, TalkCommandsSwitchTheChannel) {
  // Codes from 1000 up choose the channel given by their last digits: 1004 chooses channel 4.
  Run(1004);
  EXPECT_EQ(bar->ChatChannel(), 4);
  Run(1000);
  EXPECT_EQ(bar->ChatChannel(), 0);
  // Whisper channels are closed on the second server.
  link.OnSecondServer = true;
  link.ContestServerFlag = true;
  Run(1001);
  EXPECT_EQ(bar->ChatChannel(), 0);
  link.OnSecondServer = link.ContestServerFlag = false;
  // Channel 8 only for own ids below 1100.
  Run(1012);
  EXPECT_EQ(bar->ChatChannel(), 0);
  // A hidden bar takes no channel.
  bar->SetVisible(false);
  Run(1003);
  EXPECT_EQ(bar->ChatChannel(), 0);
  // The ship panel, while it shows, is the console: it takes the channel
  // and the control bar mirrors it; cycling goes by the panel's channel.
  TMir_CtrlBoat panel;
  panel.SetVisible(true);
  ShipPanel = &panel;
  Run(1003);
  // The control bar is still hidden and has just refused this same command, so its change to 3 can
  // only come through the panel.
  EXPECT_EQ(panel.Channel, 3);
  EXPECT_EQ(bar->ChatChannel(), 3);
  settings.ChannelSwitchFlags[5] = 1;
  Run(1010);
  EXPECT_EQ(panel.Channel, 5);
  EXPECT_EQ(bar->ChatChannel(), 5) << "the console mirrors its channel onto the bar";
  panel.SetVisible(false);
  Run(1006);
  EXPECT_EQ(panel.Channel, 5) << "a hidden panel is no console";
  ShipPanel = nullptr;
  // The shipyard stock window next, while it exists.
  TMir_BuildStock stock;
  ShipyardBar = &stock;
  bar->SetVisible(true);
  Run(1004);
  // The yard window keeps its channel in its own button, so that is where the choice must arrive.
  EXPECT_EQ(stock.ChannelButton->Channel, 4);
  ShipyardBar = nullptr;
}

TEST_F(CommandBarTest, ChannelCyclingFollowsTheSwitchFlags) {
  Run(1002);
  ASSERT_EQ(bar->ChatChannel(), 2);
  Run(1010);
  EXPECT_EQ(bar->ChatChannel(), 2);  // all switches off
  settings.ChannelSwitchFlags[5] = 1;
  settings.ChannelSwitchFlags[0] = 1;
  // The search starts after the current channel: from 2 it passes 3 and 4 and stops at 5. The next
  // step passes 6 and 7 and comes round to 0.
  Run(1010);
  EXPECT_EQ(bar->ChatChannel(), 5);
  Run(1010);
  EXPECT_EQ(bar->ChatChannel(), 0);  // wraps past 7
  settings.ChannelSwitchFlags.fill(0);
  settings.ChannelSwitchFlags[0] = 1;
  Run(1010);
  EXPECT_EQ(bar->ChatChannel(), 0);  // the only one on is the current one
  // The second server steps 0, 1, 2, 0 whatever the switches.
  link.OnSecondServer = true;
  // Only switch 0 is on here, so reaching 1 and 2 shows that the switches are not consulted.
  Run(1010);
  EXPECT_EQ(bar->ChatChannel(), 1);
  Run(1010);
  Run(1010);
  EXPECT_EQ(bar->ChatChannel(), 0);
  link.OnSecondServer = false;
}

}  // namespace
