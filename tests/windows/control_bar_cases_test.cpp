// Further cases for the chat and system windows: the message log's
// scrolling, rows, resizing, cutting and notice places; the channel window;
// chat echoes per channel and server; the indexed notice texts; the name
// menu and its list files; the control bar's pages, toggles, mail bird and
// hover texts; the settings, confirmation and news windows; the
// game-master panel and its lists.
#include <gtest/gtest.h>

#include "bank_fixture.h"
#include "chat_fixture.h"
#include "windows/vrn_gmform.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "res/frame_now.h"
#include "stage/gk_gameset.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/widget_text.h"
#include "ui/gk_editor.h"
#include "windows/gk_channelform.h"
#include "windows/gk_dlgbutton.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_newinfoform.h"
#include "windows/gk_deleteroleform.h"
#include "windows/vrn_delskillform.h"
#include "windows/gk_settingforms.h"
#include "ui/gk_button.h"
#include "windows/gk_noteform2.h"
#include "windows/mir_notepop.h"
#include "ui/gk_cursor.h"
#include "windows/notice_message.h"
#include "windows/notice_texts.h"
#include "platform/surface.h"

namespace {

// Holds a message log with just a menu handler, without the wider chat world. The handler, the
// settings, the text observer and the frame clock are globals, so what a test sets in the first
// three is cleared again in TearDown.
class LogCasesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameNow = 900000;
    // The handler is made before the log and deleted after it, so the log has a handler for its
    // whole life.
    GameMenuHandler = new Tgk_MenuHandler();
    log_ = std::make_unique<Tgk_NoteForm>();
  }
  void TearDown() override {
    log_.reset();
    delete GameMenuHandler;
    GameMenuHandler = nullptr;
    // A test's observer captures a local vector by reference. Clearing it here keeps a test that
    // ended early on a failed ASSERT from leaving a callback into a dead vector.
    WidgetTextObserver = nullptr;
    // Most tests leave this null, and delete on null does nothing.
    // TheNoticeLineDrawsEachEntryBehindItsLead allocates one and relies on this to free it.
    delete GameSettings;
    GameSettings = nullptr;
  }
  // The texts are a few bytes long, so each line makes one row and n lines make n rows.
  void AddRows(int n) {
    for (int i = 0; i < n; ++i) log_->AddChatLine("r" + std::to_string(i), 1, 1);
  }
  std::unique_ptr<Tgk_NoteForm> log_;
};

TEST_F(LogCasesTest, ScrollingStopsAtBothEndsAndPlacesTheThumb) {
  log_->LineUp();
  EXPECT_EQ(log_->FirstRow, 0) << "nothing above the first row";
  AddRows(5);  // fewer rows than lines: the view cannot move
  log_->LineDown();
  EXPECT_EQ(log_->FirstRow, 0);
  EXPECT_EQ(log_->Thumb->Top, log_->Thumb->TrackStart);

  AddRows(25);  // 30 rows, 20 visible: first row 10 at the end
  ASSERT_EQ(log_->FirstRow, 10);
  const int32_t start = log_->Thumb->TrackStart;
  const int32_t end = log_->Thumb->TrackEnd;
  EXPECT_EQ(log_->Thumb->Top, end) << "the end of the log puts the thumb at the track end";
  // Fifteen steps up from row 10 are five more than there is room for, so the stop at row 0 is
  // tested as well.
  for (int i = 0; i < 15; ++i) log_->LineUp();
  EXPECT_EQ(log_->FirstRow, 0);
  EXPECT_EQ(log_->Thumb->Top, start);
  for (int i = 0; i < 5; ++i) log_->LineDown();
  EXPECT_EQ(log_->FirstRow, 5);
  // The thumb's place is in proportion to the scroll range, 30 - 20 = 10 rows: first row 5 puts it
  // halfway down the track.
  EXPECT_EQ(log_->Thumb->Top, start + (end - start) * 5 / 10);

  // The thumb dragged: first row = (y - start) x (rows - visible) div span.
  const struct {
    int32_t y;
    int32_t first;
  } drags[] = {{start, 0}, {end, 10}, {start + (end - start) / 2, 5}};
  // This is the way back from thumb to row. Halfway down a track of 100 pixels it would give 50 x
  // 10 div 100 = row 5. The division drops its remainder, so a thumb slightly short of a row's
  // place shows the row before it.
  for (const auto& d : drags) {
    log_->Thumb->Top = d.y;
    log_->ThumbMoved();
    EXPECT_EQ(log_->FirstRow, d.first) << "thumb at " << d.y - start;
  }
}

// With 3 rows and 20 lines the drag formula would give 3 - 20 = -17 at the track end. The log has
// to show row 0 instead of a negative first row.
TEST_F(LogCasesTest, TheThumbMovedWithFewRowsShowsTheFirst) {
  AddRows(3);
  log_->Thumb->Top = log_->Thumb->TrackEnd;
  log_->ThumbMoved();
  EXPECT_EQ(log_->FirstRow, 0);
}

// At the default font a cell is 8 x 16 pixels and the text begins 20 right and 32 down from the
// window's corner. With 31 cells and 20 rows the area is 248 x 320. Its left and top edges count
// as inside and its right and bottom edges as outside, where the answer is -1.
TEST_F(LogCasesTest, TheRowUnderTheMouse) {
  const int32_t x0 = log_->Left + 20;
  const int32_t y0 = log_->Top + 32;
  const struct {
    const char* name;
    int32_t dx, dy, row;
  } cases[] = {
      {"first cell", 0, 0, 0},
      {"second row", 0, 16, 1},
      {"last pixel of row 0", 31 * 8 - 1, 15, 0},
      {"last visible row", 0, 19 * 16 + 15, 19},
      {"left of the text", -1, 0, -1},
      {"above the rows", 0, -1, -1},
      {"past the line cells", 31 * 8, 0, -1},
      {"below the visible rows", 0, 20 * 16, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(log_->RowAtMouse(x0 + c.dx, y0 + c.dy), c.row) << c.name;
  }
}

// The bottom edge stays put during the drag: top + height is 442 in each case, as 74 + 368 and 200
// + 242. The row counts fit (height - 48) div 16, so 368 gives 20, 242 gives 12 and 100 gives 3.
// The cases depend on their order, since the two refused ones keep the place reached at 342.
TEST_F(LogCasesTest, ResizingTheTopEdge) {
  const struct {
    int32_t mouseY;
    int32_t top;
    int32_t height;
    int32_t rows;
  } cases[] = {
      // 73 < y <= 342: margin = y - 64, top = y, height = 378 - margin.
      {74, 74, 368, 20},
      {342, 342, 100, 3},
      {73, 342, 100, 3},   // refused: the last place stays
      {343, 342, 100, 3},  // refused
      {200, 200, 242, 12},
  };
  // A press 3 pixels below the top takes hold of the top edge. The drags below work only while
  // Resizing is set, and MouseUp ends it.
  log_->MouseDown(0, log_->Left + 5, log_->Top + 3);
  ASSERT_EQ(log_->Resizing, 1);
  EXPECT_EQ(log_->ResizeEdge, 1);
  for (const auto& c : cases) {
    log_->MouseDrag(0, log_->Left + 5, c.mouseY);
    EXPECT_EQ(log_->Top, c.top) << "drag to " << c.mouseY;
    EXPECT_EQ(log_->Height, c.height) << "drag to " << c.mouseY;
    EXPECT_EQ(log_->VisibleRows, c.rows) << "drag to " << c.mouseY;
    // The button's place is relative to the window and follows the height, 32 pixels above the
    // bottom edge.
    EXPECT_EQ(log_->LineDownButton->Top, c.height - 32);
  }
  log_->MouseUp(0, log_->Left + 5, 200);
  EXPECT_EQ(log_->Resizing, 0);
}

// Both strips are 10 pixels high: offsets 0 to 9 at the top and h - 10 to h - 1 at the bottom.
TEST_F(LogCasesTest, TheResizeCursorAtTheTopAndBottomStrips) {
  const int32_t top = log_->Top;
  const int32_t h = log_->Height;
  const struct {
    int32_t y;
    bool resize;
  } cases[] = {{top, true}, {top + 9, true}, {top + 10, false}, {top + h / 2, false},
               {top + h - 10, true}, {top + h - 1, true}};
  for (const auto& c : cases) {
    // GetCursorMode takes no position, so the mouse is placed in the global handler before the
    // call.
    GameMenuHandler->MouseX = log_->Left + 50;
    GameMenuHandler->MouseY = c.y;
    if (c.resize) {
      EXPECT_EQ(log_->GetCursorMode(), Tgk_NoteForm::ResizeCursor) << c.y - top;
    } else {
      EXPECT_NE(log_->GetCursorMode(), Tgk_NoteForm::ResizeCursor) << c.y - top;
    }
  }
}

// The limit counts bytes, and a Chinese character here has two. "a中b" cut at 2 would end inside
// the character, so "a" is left; at 3 the character fits. A limit of zero or below gives an empty
// text, and one past the end gives the whole text.
TEST(LogCutText, NeverSplitsADoubleByteCharacter) {
  const struct {
    const char* text;
    int32_t n;
    std::string want;
  } cases[] = {
      {"abc", 0, ""},      {"abc", -3, ""},        {"abc", 2, "ab"},  {"abc", 9, "abc"},
      {"a中b", 2, "a"},    {"a中b", 3, "a中"},     {"中", 1, ""},     {"中文", 3, "中"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Tgk_NoteForm::CutText(c.text, c.n), c.want) << c.text << " " << c.n;
  }
}

TEST_F(LogCasesTest, SystemLinesWrapFourCellsShortAndKeepCharactersWhole) {
  // 26 single bytes, then a double-byte character on bytes 26..27: a cut at
  // W - 4 = 27 would split it, so the row ends at 26.
  log_->AddChatLine(std::string(26, 'a') + "中b", 10, -1);
  ASSERT_EQ(log_->Rows.size(), 2u);
  EXPECT_EQ(log_->Rows[0].Text, std::string(26, 'a'));
  // A continuation row begins with four blanks. Wrapping four cells short leaves room for them
  // within the 31 cells.
  EXPECT_EQ(log_->Rows[1].Text, "    中b");
  log_->ClearLog();
  log_->AddChatLine(std::string(27, 'q'), 11, -1);  // exactly W - 4: one row
  EXPECT_EQ(log_->Rows.size(), 1u);
}

// The line stays 248 pixels wide and the cells are counted from it, rounded down: 248 div 10 = 24,
// 248 div 12 = 20, 248 div 8 = 31. Size 0 comes last, so going back from a larger font is tested
// too.
TEST_F(LogCasesTest, FontSizesSetTheCellAndTheLineCells) {
  const struct {
    int32_t size;
    int32_t w, h, cells;
  } cases[] = {{1, 10, 19, 24}, {2, 12, 24, 20}, {0, 8, 15, 31}};
  for (const auto& c : cases) {
    log_->SetFontSize(c.size);
    EXPECT_EQ(log_->Cell.x, c.w) << c.size;
    EXPECT_EQ(log_->Cell.y, c.h) << c.size;
    EXPECT_EQ(log_->LineCells(), c.cells) << c.size;
  }
}

// Rows and notices are separate stores in the same log. Emptying the first must not lose a notice
// still waiting to be shown.
TEST_F(LogCasesTest, ClearingLeavesTheNoticeQueue) {
  log_->ShowNotice("waiting", 1);
  AddRows(3);
  log_->ClearLog();
  EXPECT_TRUE(log_->Rows.empty());
  EXPECT_EQ(log_->FirstRow, 0);
  ASSERT_EQ(log_->Notices.size(), 1u);
  EXPECT_EQ(log_->Notices[0].Text, "waiting");
  EXPECT_EQ(log_->Notices[0].Kind, 1);
}

TEST_F(LogCasesTest, TheNoticeLineDrawsEachEntryBehindItsLead) {
  GameSettings = new Tgk_GameSet();
  log_->ShowNotice("ab", 1);  // lead 31
  log_->ShowNotice("cd", 0);  // pending 33: lead 6
  log_->NoticeScroll = 27;    // 4 blank cells of the head still to go
  std::vector<WidgetTextDraw> drawn;
  // Text drawn by widgets is reported to this hook, so places and colours can be tested without
  // reading pixels. It refers to the local vector and is taken off again right after the drawing.
  WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d); };
  Surface screen(800, 600);
  log_->DrawNoticeLine(&screen);
  WidgetTextObserver = nullptr;
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].Text, "ab");
  // The second text begins after the first one's 2 cells and its own lead of 6, so 8 cells of 8
  // pixels or 64 pixels further right. The scroll moves both alike and drops out of the
  // difference.
  EXPECT_EQ(drawn[0].X - drawn[1].X, -(2 + 6) * 8) << "the second follows its lead of 6 cells";
  EXPECT_EQ(drawn[0].TextColor, 0xFFE0);
  EXPECT_EQ(drawn[0].BackColor, 0xF800);
  EXPECT_EQ(drawn[1].Text, "cd");
  EXPECT_EQ(drawn[1].TextColor, 0xFFFF);
  EXPECT_EQ(drawn[0].Y, log_->Top + 10);
}

// ---- double click on a row: the whisper partner ----

class LogWhisperTest : public ChatWorld {
 protected:
  // Plays a double click as the window meets it. DblClick takes no position, so the row must
  // already be known from the rendered frame and the press before it. The point lies 10 pixels
  // into the text and 4 below the row's top, clear of the edges.
  void DoubleClickRow(int row) {
    const int32_t x = log->Left + 30;
    const int32_t y = log->Top + 32 + row * 16 + 4;
    handler.MouseX = x;
    handler.MouseY = y;
    handler.Target = &screen;
    log->Render(handler);  // a frame with the mouse on the row
    log->MouseDown(0, x, y);
    log->MouseUp(0, x, y);
    log->DblClick();
  }
  Surface screen{800, 600};
};

TEST_F(LogWhisperTest, ADoubleClickedRowWithASenderBecomesTheWhisperTarget) {
  AddPlayer(7002, "Pal");
  bar->SetVisible(true);
  log->AddChatLine("from 7002", 1, 7002);
  log->AddChatLine("system", 12, -1);
  DoubleClickRow(1);
  // The row with sender -1 is tried first, while the target is still 0. After row 0 had set a
  // partner, a wrongly kept one could not be told from a new one.
  EXPECT_EQ(bar->WhisperTarget, 0) << "a row without sender names nobody";
  DoubleClickRow(0);
  EXPECT_EQ(bar->WhisperTarget, 7002);

  // Put back to 0 so that the refusals below show. Otherwise the 7002 from before would stand
  // there whether the click was taken or not.
  bar->WhisperTarget = 0;
  link.ContestServerFlag = true;
  DoubleClickRow(0);
  EXPECT_EQ(bar->WhisperTarget, 0) << "ignored on the contest server";
  link.ContestServerFlag = false;

  bar->SetVisible(false);
  DoubleClickRow(0);
  EXPECT_EQ(bar->WhisperTarget, 0) << "a hidden bar takes no partner";
}

}  // namespace

// ---- the channel settings window ----

class ChannelCasesTest : public ChatWorld {};

// The window shows 12 items for 13 switches. Items 1 to 8 are switches 1 to 8, and items 9 to 12
// are switches 10 to 13. A mix of on and off states makes a swapped or skipped switch show up in
// the packet.
TEST_F(ChannelCasesTest, OkSendsEachSwitchInItsOwnStateAndKeepsTheUnshownNinth) {
  // Odd switches on, even ones off, and switch 9 off: no click reaches it.
  for (int n = 1; n <= 13; ++n) settings.ChannelSwitches[static_cast<size_t>(n - 1)] = (n % 2 == 1 && n != 9) ? 1 : 0;
  Tgk_ChannelForm form;
  form.Open();
  for (int item = 1; item <= 12; ++item) {
    const int32_t x = (item % 2 == 1) ? 20 : 130;
    // Two items share a line and lines are 20 pixels apart: item 12 is at x 130, y 25 + 20 x 5 =
    // 125. The click goes one pixel inside the corner.
    const int32_t y = 25 + 20 * ((item - 1) / 2);
    form.MouseDown(0, form.Left + x + 1, form.Top + y + 1);  // every shown switch flipped
  }
  form.OkClick();
  // OK sends one message: the code byte, then number and state for each of the 13 switches, 27
  // bytes in all. The unshown ninth is sent too, in the state it had.
  std::string expected("\x2A");
  for (int n = 1; n <= 13; ++n) {
    const bool wasOn = n % 2 == 1 && n != 9;
    const bool on = n == 9 ? wasOn : !wasOn;
    expected += static_cast<char>(n);
    expected += static_cast<char>(on ? 1 : 0);
  }
  EXPECT_EQ(Sent(), std::vector<std::string>{expected});
  EXPECT_EQ(settings.ChannelSwitches[8], 0) << "switch 9 is kept";
  EXPECT_EQ(settings.ChannelSwitches[0], 0) << "OK stores the flips";
  EXPECT_EQ(settings.ChannelSwitches[1], 1);
}

TEST_F(ChannelCasesTest, LabelsShowTheStateInItsColourAndTheItemUnderTheMouse) {
  Tgk_ChannelForm form;
  form.Switches.fill(1);
  // The array counts from 0, so switch 3 is at index 2.
  form.Switches[2] = 0;  // switch 3, the whisper switch, off
  form.SetVisible(true);
  std::vector<WidgetTextDraw> drawn;
  WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d); };
  Surface screen(800, 600);
  handler.Target = &screen;
  handler.MouseX = form.Left + 130 + 5;  // over item 4
  handler.MouseY = form.Top + 45 + 5;
  form.Render(handler);
  WidgetTextObserver = nullptr;
  // Returns a pointer into drawn, which is valid because nothing is added once the observer is
  // off. A null result means the text was not drawn.
  auto find = [&drawn](const std::string& t) -> const WidgetTextDraw* {
    for (const auto& d : drawn) {
      if (d.Text == t) return &d;
    }
    return nullptr;
  };
  const struct {
    const char* text;
    int32_t x, y;
    int32_t colour;
  } cases[] = {
      {"千里传音 开", 20, 25, 0x0841},
      {"传音入密 关", 20, 45, 0xF800},
      {"门派交谈 开", 130, 45, 0x001F},  // under the mouse
      {"拍卖资讯 开", 130, 85, 0x0841},
      {"字花频道 开", 20, 105, 0x0841},
      {"祈愿天灯 开", 130, 125, 0x0841},
  };
  for (const auto& c : cases) {
    const WidgetTextDraw* d = find(c.text);
    ASSERT_NE(d, nullptr) << c.text;
    EXPECT_EQ(d->X, form.Left + c.x) << c.text;
    EXPECT_EQ(d->Y, form.Top + c.y) << c.text;
    EXPECT_EQ(d->TextColor, c.colour) << c.text;
  }
  const WidgetTextDraw* hovered = find("门派交谈 开");
  ASSERT_NE(hovered, nullptr);
  EXPECT_EQ(hovered->BackColor, 0x07E0);
}

// ---- chat lines: the kinds of their echoes, the immortals' channel, the
// whisper switch ----

class ChatCasesTest : public ChatWorld {
 protected:
  // Sends one chat line as the player would: channel, text, send. The frame clock is moved on by
  // the throttle time first, or a second line in the same test could be held back as too soon.
  void Say(int channel, const std::string& text) {
    bar->ChooseChannel(channel);
    bar->ChatEditor->SetText(text);
    FrameNow += Tgk_ControlForm::ChatThrottleMs;
    bar->SendChatLine();
  }
  // Meets the conditions of the different channels at once: faction, organisation, party, drink, a
  // marked friend and a whisper target. A test then takes away the one thing it is about.
  void Arrange() {
    OwnPlayer().FactionId = 3;
    OwnPlayer().OrgId = 4;
    men.OwnCharacter().PartyId = 9;
    role.Water = 50;
    AddPlayer(7001, "Pal");
    // Names, marks and ids are parallel lists, where one index is one friend, so the three are
    // filled together.
    settings.FriendNames = {"Pal"};
    settings.FriendMarks = {FriendChatMark};
    settings.FriendIds = {"7001"};
    bar->WhisperTarget = 7001;
    settings.ChannelSwitches.fill(1);
  }
};

// The kind is a number of its own and not the channel's: channel 6 gives 13, and channels 2 and 7
// both give 7. The log is cleared for each channel so that the last row is sure to be the new
// echo.
TEST_F(ChatCasesTest, EachChannelEchoesWithItsKind) {
  Arrange();
  const struct {
    int channel;
    uint8_t kind;
  } cases[] = {{0, 1}, {1, 3}, {2, 7}, {3, 4}, {4, 5}, {5, 6}, {6, 13}, {7, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channel);
    log->ClearLog();
    Say(c.channel, "k" + std::to_string(c.channel));
    ASSERT_FALSE(log->Rows.empty());
    EXPECT_EQ(log->Rows.back().Kind, c.kind);
    EXPECT_EQ(log->Rows.back().SenderId, -1) << "echoes carry no sender";
  }
  Sent();
}

TEST_F(ChatCasesTest, TheImmortalsChannelSendsOnByteTwoAndStopsWhenMuted) {
  Arrange();
  // The channel is set on the button itself instead of through ChooseChannel, which Say uses for
  // the other channels. It is set again before the second line, so that the line is sure to go to
  // the same channel.
  bar->ChannelButton->SetChannel(8);
  bar->ChatEditor->SetText("up");
  FrameNow += Tgk_ControlForm::ChatThrottleMs;
  bar->SendChatLine();
  // One zero byte stands between the two code bytes and the text. The lengths are given because a
  // zero byte would end a plain literal.
  const std::string links(1, '\0');
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x02\x02", 2) + links + "up"});
  ASSERT_FALSE(log->Rows.empty());
  EXPECT_EQ(log->RawLines.back(), "<仙>Me: up");
  EXPECT_EQ(log->Rows.back().Kind, 0);

  PublicChatAllowed = false;
  bar->ChannelButton->SetChannel(8);
  bar->ChatEditor->SetText("again");
  FrameNow += Tgk_ControlForm::ChatThrottleMs;
  bar->SendChatLine();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(bar->ChatEditor->Text, "again") << "stopped: the text stays";
}

// The switch governs the player's own whisper channel and does not hold back an outgoing whisper.
// The line goes out and the editor is emptied, with one notice saying the channel is closed.
TEST_F(ChatCasesTest, AWhisperWithTheWhisperSwitchOffIsSentAndTold) {
  Arrange();
  settings.ChannelSwitches[2] = 0;  // switch 3
  log->Notices.clear();
  Say(1, "psst");
  EXPECT_EQ(Sent().size(), 1u);
  std::vector<std::string> notices;
  for (const auto& n : log->Notices) notices.push_back(n.Text);
  EXPECT_EQ(notices, std::vector<std::string>{"你的密频没有打开喔！"});
  EXPECT_EQ(bar->ChatEditor->Text, "");
}

// The two amounts mark the limit: drink 1 is refused with a notice and 2 is enough. After sending,
// the 2 must still be there.
TEST_F(ChatCasesTest, TheContestServersOrganisationChannelNeedsDrinkButTakesNone) {
  Arrange();
  link.ContestServerFlag = true;
  role.Water = 1;
  log->Notices.clear();
  Say(4, "o1");
  EXPECT_TRUE(Sent().empty());
  ASSERT_EQ(log->Notices.size(), 1u);
  EXPECT_EQ(log->Notices[0].Text, "饮水度不足");
  role.Water = 2;
  Say(4, "o2");
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_EQ(role.Water, 2) << "no cost on this server";
}

// The same channel numbers have other kinds here: channel 1 gives 7 instead of 3, 2 gives 5
// instead of 7, and 3 gives 3 instead of 4. The echo's kind depends on the server as well as on
// the channel.
TEST_F(ChatCasesTest, SecondServerEchoKinds) {
  Arrange();
  link.OnSecondServer = true;
  const struct {
    int channel;
    uint8_t kind;
  } cases[] = {{0, 1}, {1, 7}, {2, 5}, {3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channel);
    log->ClearLog();
    Say(c.channel, "s" + std::to_string(c.channel));
    ASSERT_FALSE(log->Rows.empty());
    EXPECT_EQ(log->Rows.back().Kind, c.kind);
  }
  Sent();
}

// ---- the indexed notice texts and the refused moves ----

TEST(IndexedNoticeTexts, TheKeysWithFixedWordsHoldThem) {
  const struct {
    uint16_t key;
    const char* text;
  } cases[] = {
      {1, "门派生死场马上开始，请玩家做好准备"},
      {3, "门派生死战结束"},
      {10, "自修中，学点不足"},
      {11, "自修中，精不足"},
      {16, "您属于未成年人,目前累计线上时间:"},
      {17, "目前累计下线时间:"},
      {18, "小时"},
      {19, "您累计线上时间已满"},
      {20, "药效还在,效用持续中"},
      {22, "取得门派生死场胜利"},
      {25, "[自修加倍活动]进行中..."},
      {26, "[实战学点双倍送活动]进行中..."},
      {27, "系统存档中....请稍待..."},
      {28, "系统存档结束"},
      {29, "从现在开始开放买地"},
      {30, "本日势力战结束"},
      {36, "拉霸天天送,活动开始"},
      {37, "拉霸天天送,活动结束"},
      {53, "跨伺服器比武大会即将开始"},
      {54, "养成武器即将损坏!"},
      {60, "海上碉堡无敌开始"},
      {61, "海上碉堡无敌防护剩余:30秒"},
      {62, "海上碉堡无敌防护剩余:10秒"},
      {63, "海上碉堡无敌防护结束"},
      {66, "竞技迷宫剩下15分钟"},
      {67, "竞技迷宫剩下5分钟"},
      {68, "竞技迷宫结束"},
      {86, "合成失败"},
      {87, "合成成功"},
      {91, "30秒内攻击敌方伤害值加倍"},
      {100, "5秒内不受伤害"},
      {141, "更改名字完成"},
      {142, "已经改过3次"},
      {143, "名字有人使用或不合法"},
      {165, "上古武器即将损坏!"},
      {265, "跨伺服器比武大会即将开始,玩家将被强迫离线"},
      {303, "此区域禁止PK"},
      {304, "比武结束,你是胜利者"},
      {305, "比武结束,你是失败者"},
      {306, "比武结束,此局为平局"},
      {309, "药品冷却中，无法使用"},
      {310, "7秒内获得吸血效果"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NoticeText(c.key), c.text) << "key " << c.key;
  }
  // The time reminders lie among keys 248..251, 260, 261, 286, 287.
  const uint16_t reminderKeys[] = {248, 249, 250, 251, 260, 261, 286, 287};
  for (const char* reminder : {"时间已经过了30分钟!请把握时间", "时间已经过了一小时!请把握时间", "时间只剩下30分钟!请把握时间",
                               "比赛时间剩下最後的十分钟!请把握时间", "活动时间剩下30分钟", "活动时间剩下10分钟"}) {
    // The test leaves open which of the eight keys holds which reminder; each of the six texts
    // just has to turn up under one of them.
    bool found = false;
    for (uint16_t k : reminderKeys) found = found || NoticeText(k) == reminder;
    EXPECT_TRUE(found) << reminder;
  }
  for (uint16_t empty : {0, 15, 101, 312, 313, 65535}) {
    EXPECT_EQ(NoticeText(empty), "") << "key " << empty;
  }
  // Texts are expected under keys 1 to 311 apart from the gaps 15 and 101, which the loop above
  // expects to be empty together with 0 and the keys past 311. A newly filled or emptied key has
  // to be changed in both loops.
  for (uint16_t k = 1; k <= 311; ++k) {
    if (k == 15 || k == 101) continue;
    EXPECT_FALSE(NoticeText(k).empty()) << "key " << k << " has a text";
  }
}

class MoveRefusalTest : public ChatWorld {};

// The reason is the third byte of the message. Reasons 1, 8, 9 and 16 must stay silent, which can
// be seen only because the notices are cleared before each message.
TEST_F(MoveRefusalTest, EachReasonHasItsNotice) {
  const struct {
    uint8_t reason;
    const char* text;  // nullptr: nothing
  } cases[] = {
      {2, "移动失败"},           {3, "战斗中，不能移动"},       {4, "运镖中，不能移动"},
      {5, "坐船中，不能移动"},   {6, "搭车中，不能移动"},       {10, "不是队长，不能移动"},
      {11, "队友在战斗中，不能移动"}, {12, "队友在运镖中，不能移动"}, {13, "队友在坐船中，不能移动"},
      {14, "队友在搭车中，不能移动"}, {15, "监狱中，不能移动"},     {1, nullptr},
      {8, nullptr},              {9, nullptr},                  {16, nullptr},
  };
  for (const auto& c : cases) {
    log->Notices.clear();
    ReceiveNoticeMessage(std::string("\x03\x02", 2) + static_cast<char>(c.reason));
    std::vector<std::string> got;
    for (const auto& n : log->Notices) got.push_back(n.Text);
    if (c.text == nullptr) {
      EXPECT_TRUE(got.empty()) << "reason " << int(c.reason);
    } else {
      EXPECT_EQ(got, std::vector<std::string>{c.text}) << "reason " << int(c.reason);
    }
  }
}

// ---- the name menu ----

class NameMenuCasesTest : public ChatWorld {
 protected:
  // Sets the row and sender that the menu works on directly, without the click that would open it.
  // The sender need not be in the roster, which the refusing test makes use of.
  void OpenOn(int32_t sender) {
    log->AddChatLine("line", 1, sender);
    log->MenuRow = log->RowCount() - 1;
    log->MenuSenderId = sender;
  }
  // Read in binary mode, because text mode on Windows would change line-end bytes inside the
  // numbers. A file that cannot be opened gives an empty string, and the size check then fails.
  static std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

TEST_F(NameMenuCasesTest, EntriesAreDrawnInTheirPlacesAndTheOneUnderTheMouseStandsOut) {
  TMir_NotePop& menu = *log->NameMenu;
  menu.SetVisible(true);
  std::vector<WidgetTextDraw> drawn;
  WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d); };
  Surface screen(800, 600);
  handler.Target = &screen;
  handler.MouseX = menu.Left + 7 + 10;  // inside entry 3's highlight
  // Entries are 18 pixels apart from y 12, so the third begins at 12 + 36 = 48, and the mouse is 5
  // pixels inside it.
  handler.MouseY = menu.Top + 12 + 36 + 5;
  menu.Render(handler);
  WidgetTextObserver = nullptr;
  const char* const texts[] = {"设成拒听者", "设成好友", "设定字型颜色", "邀请对方切磋", "复制"};
  for (int i = 0; i < 5; ++i) {
    const WidgetTextDraw* d = nullptr;
    for (const auto& w : drawn) {
      if (w.Text == texts[i]) d = &w;
    }
    ASSERT_NE(d, nullptr) << texts[i];
    EXPECT_EQ(d->X, menu.Left + 7) << texts[i];
    EXPECT_EQ(d->Y, menu.Top + 12 + 18 * i) << texts[i];
    EXPECT_EQ(d->TextColor, i == 2 ? 0x07E0 : 0x0841) << texts[i];
    if (i == 2) {
      EXPECT_EQ(d->BackColor, 0xF800);
    }
  }
}

// The file begins with a two-byte count, low byte first, followed by records of 45 bytes. In a
// record the mark takes 3 bytes, the name 17 and the id 4, so the id is at offset 20. The first
// record's id is therefore at 2 + 20 = 22, and the second record begins at 2 + 45 = 47.
TEST_F(NameMenuCasesTest, TheFriendFileKeepsEarlierMarksAndCutsLongNames) {
  AddPlayer(7001, "ABCDEFGHIJKLMNOPQRS");  // 19 bytes
  settings.FriendNames = {"Old"};
  settings.FriendMarks = {FriendChatMark};
  settings.FriendIds = {"6001"};
  OpenOn(7001);
  log->NameMenu->RunEntry(2);
  const std::string b = ReadAll(dir.path() / "prlfile" / "qz00000005000.frd");
  ASSERT_EQ(b.size(), 2u + 2 * 45u);
  EXPECT_EQ(b.substr(0, 2), std::string("\x02\x00", 2));
  EXPECT_EQ(b.substr(2, 3), std::string("\x02\xA1\xB0", 3)) << "the first friend keeps the chat mark";
  EXPECT_EQ(b.substr(5, 4), std::string("\x03Old", 4));
  EXPECT_EQ(b.substr(22, 4), std::string("\x71\x17\x00\x00", 4));  // 6001
  const std::string second = b.substr(47, 45);
  EXPECT_EQ(second.substr(0, 3), std::string("\x02__", 3));
  // The literal is split because a hex escape takes in as many hex digits as follow it, and the A
  // would become part of the number. The length byte gives the cut length, 16, not the 19 of the
  // full name.
  EXPECT_EQ(second.substr(3, 17), "\x10" "ABCDEFGHIJKLMNOP") << "names cut to 16 bytes";
  EXPECT_EQ(second.substr(20, 4), std::string("\x59\x1B\x00\x00", 4));
  EXPECT_EQ(settings.FriendMarks.back(), "__");
}

// A record here is the id and then the name, with no mark: 2 bytes of count + 4 + 17 = 23. The
// first try, with a sender not in the roster, must leave both the list and the disk untouched.
TEST_F(NameMenuCasesTest, RefusingWorksInACursorModeAndNeedsAKnownSender) {
  Tgk_Cursor cursor;
  GameCursor = &cursor;
  cursor.Mode = 1;
  OpenOn(7009);  // not in the roster
  log->NameMenu->RunEntry(1);
  EXPECT_TRUE(settings.BlockList.empty());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prlfile" / "qz0000005000.stp"));
  AddPlayer(7009, "ABCDEFGHIJKLMNOPQRS");
  log->NameMenu->RunEntry(1);
  EXPECT_EQ(settings.BlockList, std::vector<std::string>{"7009"}) << "entry 1 acts in a cursor mode";
  const std::string b = ReadAll(dir.path() / "prlfile" / "qz0000005000.stp");
  ASSERT_EQ(b.size(), 23u);
  EXPECT_EQ(b.substr(2, 4), std::string("\x61\x1B\x00\x00", 4));
  EXPECT_EQ(b.substr(6, 17), "\x10" "ABCDEFGHIJKLMNOP");
  // The colour entry is one of those a cursor mode stops.
  log->NameMenu->RunEntry(3);
  // The colour window may not have been created yet, so a null pointer counts as not shown.
  EXPECT_EQ(log->ColourWindow == nullptr || !log->ColourWindow->Visible, true);
  // The cursor is a local of this test, so the global must let go of it before the test returns.
  GameCursor = nullptr;
}

// ---- the control bar's hover texts and the row's text line ----

class BarDrawingTest : public ChatWorld {
 protected:
  BarDrawingTest() { bar->SetVisible(true); }
  // Draws the whole bar with the mouse at the given place and returns the texts. They come back as
  // a copy, so two frames can be compared.
  std::vector<WidgetTextDraw> Render(int32_t mx, int32_t my) {
    std::vector<WidgetTextDraw> out;
    WidgetTextObserver = [&out](const WidgetTextDraw& d) { out.push_back(d); };
    handler.MouseX = mx;
    handler.MouseY = my;
    handler.Target = &screen;
    bar->Render(handler);
    WidgetTextObserver = nullptr;
    return out;
  }
  // Points into the vector that is passed in. On the result of a direct Render call the pointer
  // lasts to the end of that statement, enough for a test against null; to read its fields, keep
  // the vector in a variable.
  static const WidgetTextDraw* Find(const std::vector<WidgetTextDraw>& v, const std::string& s) {
    for (const auto& d : v) {
      if (d.Text == s) return &d;
    }
    return nullptr;
  }
  Surface screen{800, 600};
};

// The hints have fixed places near their buttons and do not follow the mouse: x is 548 for all
// four. The page number is drawn whichever button is hovered, padded to two digits.
TEST_F(BarDrawingTest, PageButtonHintsAndTheShortcutPageNumber) {
  settings.ShortcutPageNumber = 5;
  const struct {
    int32_t mx, my;
    const char* hint;
    int32_t x, y;
  } cases[] = {
      {530, 600 - 60, "Ctrl+←", 548, 600 - 62},
      {560, 600 - 40, "Ctrl+→", 548, 600 - 41},
      {530, 600 - 100, "Ctrl+↑", 548, 600 - 102},
      {560, 600 - 80, "Ctrl+↓", 548, 600 - 85},
  };
  for (const auto& c : cases) {
    const auto drawn = Render(c.mx, c.my);
    const WidgetTextDraw* d = Find(drawn, c.hint);
    ASSERT_NE(d, nullptr) << c.hint;
    EXPECT_EQ(d->X, c.x) << c.hint;
    EXPECT_EQ(d->Y, c.y) << c.hint;
    EXPECT_EQ(d->TextColor, 0xFFFF);
    EXPECT_EQ(d->BackColor, 0x001F);
    const WidgetTextDraw* page = Find(drawn, "05");
    ASSERT_NE(page, nullptr) << "two digits";
    EXPECT_EQ(page->X, 166);
    EXPECT_EQ(page->Y, 600 - 50);
  }
}

// The mouse stays over a page button in both frames, so the missing hint comes from the hidden row
// and not from the mouse. The line with the position moves down from 600 - 130 = 470 to 600 - 44 =
// 556.
TEST_F(BarDrawingTest, AHiddenRowDrawsNoPageNumbersNorHintsAndLowersTheTextLine) {
  men.OwnCharacter().X = 7;
  men.OwnCharacter().Y = 8;
  settings.ShortcutPageNumber = 5;
  settings.TagPage = 3;
  auto drawn = Render(530, 600 - 60);
  const WidgetTextDraw* pos = Find(drawn, "    7,    8");
  ASSERT_NE(pos, nullptr);
  EXPECT_EQ(pos->X, 234);
  EXPECT_EQ(pos->Y, 600 - 130);
  const WidgetTextDraw* tag = Find(drawn, "3");
  ASSERT_NE(tag, nullptr) << "the tag page number";
  EXPECT_EQ(tag->X, 169);
  EXPECT_EQ(tag->Y, 600 - 96);

  bar->ToggleShortcutRow();
  drawn = Render(530, 600 - 60);
  pos = Find(drawn, "    7,    8");
  ASSERT_NE(pos, nullptr);
  EXPECT_EQ(pos->Y, 600 - 44) << "86 pixels lower";
  EXPECT_EQ(Find(drawn, "05"), nullptr);
  EXPECT_EQ(Find(drawn, "3"), nullptr);
  EXPECT_EQ(Find(drawn, "Ctrl+←"), nullptr);
}

// Money and experience are each kept as a remainder and a count of 2000000000: 1 x 2000000000 + 5
// gives 2000000005. All hints stand on one line at y 451, each at its own x.
TEST_F(BarDrawingTest, StatusIconHoversNameTheirValues) {
  role.Satiety = 61;
  role.Water = 42;
  role.Money = 5;
  role.MoneyBillions = 1;
  role.Morality = -12;
  role.LearningPoints = 300;
  role.Experience = 9;
  role.ExperienceOverflows = 1;
  const struct {
    int32_t mx;
    std::string text;
    int32_t x;
  } cases[] = {
      {10, "饮食 61", 7},
      {30, "饮水 42", 28},
      {55, "金钱 2000000005", 50},  // the money with its billions count
      {80, "状态 无", 72},
      {100, "善恶 -12", 94},
      {120, "学点 300", 117},
      {140, "实战 2000000009", 138},
  };
  for (const auto& c : cases) {
    const auto drawn = Render(c.mx, 600 - 125);
    const WidgetTextDraw* d = Find(drawn, c.text);
    // Collects what was drawn on the hint line, so that a failure shows the actual text. The loop
    // then goes on, and one wrong hint does not hide the others.
    std::string near;
    for (const auto& w : drawn) {
      if (w.Y == 600 - 149) near += "[" + w.Text + "]";
    }
    if (d == nullptr) {
      ADD_FAILURE() << c.text << " not drawn; drawn there: " << near;
      continue;
    }
    EXPECT_EQ(d->X, c.x) << c.text;
    EXPECT_EQ(d->Y, 600 - 149) << c.text;
    EXPECT_EQ(d->BackColor, 0x001F) << c.text;
  }
  bar->ToggleFoldButton();
  EXPECT_EQ(Find(Render(10, 600 - 125), "饮食 61"), nullptr) << "no icons while folded";
}

// The text comes out at the mouse's x and 15 pixels above it: mouse y 590, text y 575. The gauge
// shows the present value and the maximum.
TEST_F(BarDrawingTest, FoldedGaugeTextFollowsTheMouseAndCtrlHidesIt) {
  role.Essence = 30;
  role.EssenceMax = 40;
  bar->ToggleFoldButton();
  const auto drawn = Render(10, 600 - 10);
  const WidgetTextDraw* d = Find(drawn, "精 30/40");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->X, 10);
  EXPECT_EQ(d->Y, 600 - 25);
  EXPECT_EQ(d->BackColor, 0x0540);
  bar->CtrlHeld = 1;
  EXPECT_EQ(Find(Render(10, 600 - 10), "精 30/40"), nullptr) << "folded: Ctrl shows nothing";
}

// ---- the control bar's pages, drops, second window and mail bird ----

class BarCasesTest : public ChatWorld {};

// The 50 pages form a ring: next from 50 gives 1 and previous from 1 gives 50. A pending quick
// slot belongs to the page left behind, so each change sets it to 255, which stands for none here.
TEST_F(BarCasesTest, EveryShortcutPageChangeForgetsThePendingQuickSlot) {
  Tgk_Cursor cursor;
  GameCursor = &cursor;
  const struct {
    const char* name;
    void (Tgk_ControlForm::*step)();
    int16_t from, to;
  } cases[] = {
      {"next", &Tgk_ControlForm::NextShortcutPage, 50, 1},
      {"previous", &Tgk_ControlForm::PrevShortcutPage, 1, 50},
      {"first", &Tgk_ControlForm::FirstShortcutPage, 9, 1},
      {"last", &Tgk_ControlForm::LastShortcutPage, 9, 50},
  };
  for (const auto& c : cases) {
    settings.ShortcutPageNumber = c.from;
    // Set again for each case, since the step before has already put it to 255.
    cursor.QuickSlot = 3;
    (bar.get()->*c.step)();
    EXPECT_EQ(settings.ShortcutPageNumber, c.to) << c.name;
    EXPECT_EQ(cursor.QuickSlot, 255) << c.name;
  }
  GameCursor = nullptr;
}

// The drag starts on the tag button and ends over a shortcut image. The command must stay in both
// places that hold it, the button and the settings' page table, or the two would disagree.
TEST_F(BarCasesTest, ATagButtonDroppedOnAnotherWidgetStaysAsItWas) {
  command.CommandPictures[1] = {-1, 11};
  settings.TagPageTable[0] = {1001, -1, -1, -1, -1, -1, -1, -1};
  bar->SetTagCommands(settings.TagPageTable[0]);
  Tgk_TagButton& a = *bar->TagButtonRow[0];
  a.RightMouseDown(0, 0, 0);
  handler.SetHover(bar->ShortcutImageRow[2]);
  a.RightMouseUp(0, 0, 0);
  EXPECT_EQ(a.Command, 1001);
  EXPECT_EQ(a.Empty, 0);
  EXPECT_EQ(settings.TagPageTable[0][0], 1001);
}

// The cycle has four states and shows the window in state 0 alone. Three calls from the start pass
// 1 and 2 and come back to 0.
TEST_F(BarCasesTest, TheSecondWindowShownPlacesItsButtonsAboveIt) {
  Tgk_NoteForm2 second;
  MessageLog2 = &second;
  second.Top = 400;
  bar->CycleNoteForm2();  // 1: hidden
  EXPECT_EQ(second.Visible, 0);
  EXPECT_EQ(bar->NoteButton->Left, 761);
  EXPECT_EQ(bar->NoteButton->Top, -57);
  EXPECT_EQ(bar->BirdToggle->Left, 743);
  EXPECT_EQ(bar->BirdToggle->Top, -52);
  bar->CycleNoteForm2();  // 2: hidden
  bar->CycleNoteForm2();  // 3 -> 0: shown
  EXPECT_EQ(bar->NoteCycle, 0);
  EXPECT_EQ(second.Visible, 1);
  // The buttons' places are relative to the bar, so they are negative above it. Shown, they move
  // with the window: 400 - 657 = -257. With the window's top at 600 the sum would be -57, the
  // place they have while it is hidden.
  EXPECT_EQ(bar->NoteButton->Top, 400 - 657);
  EXPECT_EQ(bar->BirdToggle->Top, 400 - 652);
  MessageLog2 = nullptr;
}

// With new mail waiting, a press sends a single code byte and leaves ClickState at 0.
TEST_F(BarCasesTest, ABirdPressWithNewMailAsksTheServerForIt) {
  Tgk_BirdButton& bird = *bar->Bird;
  bird.SetNewMail(true);
  EXPECT_EQ(bird.Kind, 1);
  EXPECT_EQ(bird.Frame, 0);
  bird.MouseDown(0, 0, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string(1, '\x38')});
  EXPECT_EQ(bird.ClickState, 0);
}

// ---- the special settings and the inner-power windows ----

TEST(SpecialOptionTexts, EveryOptionHasItsTwoLabels) {
  const struct {
    int option;
    const char* set;
    const char* clear;
  } cases[] = {
      {1, "切磋叫战 开", "切磋叫战 关"}, {2, "接受参战 开", "接受参战 关"}, {3, "加入组织 开", "加入组织 关"},
      {4, "加入队伍 开", "加入队伍 关"}, {5, "显示人名 开", "显示人名 关"}, {6, "尸体漂浮 开", "尸体漂浮 关"},
      {7, "情感指令 开", "情感指令 关"}, {8, "安全交易 开", "安全交易 关"}, {9, "技能称号 开", "技能称号 关"},
      {10, "战斗快捷 开", "战斗快捷 关"}, {11, "建立默契 开", "建立默契 关"}, {12, "武功光影 开", "武功光影 关"},
      {13, "显示天灯 开", "显示天灯 关"}, {14, "组织合并 开", "组织合并 关"}, {15, "Q 宝交易 开", "Q 宝交易 关"},
      {16, "战斗门技 开", "战斗门技 关"}, {17, "Q 宝邮件 开", "Q 宝邮件 关"}, {18, "点人密频 开", "点人密频 关"},
      {19, "Q 宝观摩 开", "Q 宝观摩 关"}, {20, "师徒关系 开", "师徒关系 关"}, {21, "自动连线 开", "自动连线 关"},
      {22, "NPC 特技 开", "NPC 特技 关"}, {23, "全萤幕模式", "视窗模式"},     {24, "自动天书 开", "自动天书 关"},
      {25, "脚夫合成 开", "脚夫合成 关"}, {26, "原料筛选 开", "原料筛选 关"}, {27, "讯息开关 开", "讯息开关 关"},
      {28, "门派并派 开", "门派并派 关"}, {29, "损血显示 开", "损血显示 关"}, {30, "人物置中 开", "人物置中 关"},
      {31, "损益效果 图", "损益效果 字"}, {32, "总坛光影 开", "总坛光影 关"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Tgk_SpecialForm::OptionLabel(c.option, true), c.set) << c.option;
    EXPECT_EQ(Tgk_SpecialForm::OptionLabel(c.option, false), c.clear) << c.option;
  }
}

// Columns begin at x 20 and 130 and are 97 pixels wide, rows begin at 25 + 20r and are 17 high,
// with the last pixel inside. The option is 2r + column + 1: y 325 is row 15, so x 20 gives 31 and
// x 130 gives 32. Gaps and the space below give 0.
TEST(SpecialOptionPlaces, HitRectanglesByColumnAndRow) {
  const struct {
    int32_t x, y;
    int option;
  } cases[] = {
      {20, 25, 1},   {116, 41, 1},  {117, 25, 0},  {19, 25, 0},  {130, 25, 2},  {226, 41, 2},
      {227, 25, 0},  {20, 42, 0},   {20, 45, 3},   {20, 325, 31}, {130, 341, 32}, {20, 345, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Tgk_SpecialForm::OptionAt(c.x, c.y), c.option) << c.x << "," << c.y;
  }
}

class SettingsCasesTest : public ChatWorld {};

// The labels are drawn in option order, so option n is at index n - 1. Option 30 works the other
// way round from option 1: cleared, it shows the text and colour of a switch that is on.
TEST_F(SettingsCasesTest, ClearedOptionsAndTheCentredViewDrawTheirStates) {
  Tgk_SpecialForm w;
  w.Options.fill(0);
  std::vector<WidgetTextDraw> drawn;
  WidgetTextObserver = [&](const WidgetTextDraw& d) { drawn.push_back(d); };
  Surface target(800, 600);
  w.Paint(target);
  WidgetTextObserver = nullptr;
  ASSERT_EQ(drawn.size(), 32u);
  const WidgetTextDraw& centred = drawn[29];
  EXPECT_EQ(centred.Text, "人物置中 开") << "option 30 clear shows its set label";
  EXPECT_EQ(centred.TextColor, 0x0841);
  EXPECT_EQ(drawn[0].Text, "切磋叫战 关");
  EXPECT_EQ(drawn[0].TextColor, 0xF800);
  // Option i at (40 + 120c, 25 + 20r).
  EXPECT_EQ(drawn[0].X, w.Left + 40);
  EXPECT_EQ(drawn[1].X, w.Left + 160);
  EXPECT_EQ(drawn[31].Y, w.Top + 25 + 20 * 15);
}

// The window changes its own copy of the options, and the settings are written only on acceptance.
// Cancel must therefore leave the settings alone, and the next Open must drop the cancelled
// change.
TEST_F(SettingsCasesTest, CancelledSpecialSettingsAreNeitherStoredNorSent) {
  Tgk_SpecialForm w;
  SpecialWindow = &w;
  settings.SpecialOptions.fill(0);
  w.Open();
  w.Toggle(8);
  w.CancelButton->MouseDown(0, 0, 0);
  EXPECT_EQ(settings.SpecialOptions[8], 0);
  EXPECT_TRUE(Sent().empty());
  w.Open();
  EXPECT_EQ(w.Options[8], 0) << "the working copy is read again";
  SpecialWindow = nullptr;
}

// The role keeps the ratio as a percentage and the window offers it in tenths, so 30 is the third
// choice. The title is drawn first, which makes a choice's number its index in the list.
TEST_F(SettingsCasesTest, InnerPowerChoicesAreDrawnWithTheCurrentInRed) {
  Tgk_InpowerForm w;
  role.InnerPowerRatio = 30;
  w.LoadRatio();
  std::vector<WidgetTextDraw> drawn;
  WidgetTextObserver = [&](const WidgetTextDraw& d) { drawn.push_back(d); };
  Surface target(800, 600);
  w.Paint(target);
  WidgetTextObserver = nullptr;
  const char* const names[] = {"一成功力", "二成功力", "三成功力", "四成功力", "五成功力",
                               "六成功力", "七成功力", "八成功力", "九成功力", "十成功力"};
  ASSERT_EQ(drawn.size(), 11u);
  EXPECT_EQ(drawn[0].Text, "设定内力成数");
  EXPECT_EQ(drawn[0].X, w.Left + 20);
  EXPECT_EQ(drawn[0].Y, w.Top + 25);
  for (int n = 1; n <= 10; ++n) {
    const WidgetTextDraw& d = drawn[static_cast<size_t>(n)];
    EXPECT_EQ(d.Text, names[n - 1]) << n;
    EXPECT_EQ(d.X, w.Left + 20 + 110 * ((n - 1) % 2)) << n;
    EXPECT_EQ(d.Y, w.Top + 45 + 20 * ((n - 1) / 2)) << n;
    EXPECT_EQ(d.TextColor, n == 3 ? 0xF800 : 0x0841) << n;
  }
  // The last choice: ten tenths.
  w.MouseDown(0, w.Left + 130 + 5, w.Top + 125 + 5);
  EXPECT_EQ(w.Choice, 100);
  w.Apply();
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x53\x64", 2)});
}

// ---- the password and dark-code confirmation ----

class ConfirmCasesTest : public ChatWorld {
 protected:
  ~ConfirmCasesTest() override {
    std::vector<Tgk_Form*> frees;
    // The queue is swapped into a local list first, so that removing and deleting the forms cannot
    // disturb the list being walked. A confirmation window still open is freed after that.
    frees.swap(handler.FreeQueue);
    for (Tgk_Form* f : frees) {
      handler.RemoveForm(f);
      delete f;
    }
    if (ConfirmWindow != nullptr) {
      handler.RemoveForm(ConfirmWindow);
      delete ConfirmWindow;
      ConfirmWindow = nullptr;
    }
    delete DeleteSkillWindow;
    DeleteSkillWindow = nullptr;
  }
};

// The window is asked for again without being closed in between, so a new kind has to replace the
// prompt of the one before.
TEST_F(ConfirmCasesTest, EachKindAsksWithItsPrompt) {
  const struct {
    int32_t kind;
    const char* prompt;
  } cases[] = {
      {3, "删除技能"},
      {4, "输入密暗码 按确定即执行自宫"},
      {5, "输入密暗码按确定即执行叛师"},
      {6, "请输入密码及暗码"},
      {7, "请输入密码及暗码"},
      {8, "请输入密码及暗码"},
      {9, "你确定要背叛师门？"},
  };
  for (const auto& c : cases) {
    AskPasswordConfirm(c.kind);
    ASSERT_NE(ConfirmWindow, nullptr);
    EXPECT_EQ(ConfirmWindow->Prompt, c.prompt) << c.kind;
    EXPECT_EQ(ConfirmWindow->Kind, c.kind);
  }
}

// Kind 1 has its prompt higher and wider and its two input labels lower than kind 6. The labels' x
// is 34 for both. The places are relative to the window, so its own position does not matter.
TEST_F(ConfirmCasesTest, ThePromptAndLabelsStandWhereTheKindPutsThem) {
  const struct {
    int32_t kind;
    int32_t promptX, promptY, promptWrap, passwordY, darkY;
  } cases[] = {{1, 30, 15, 200, 95, 150}, {6, 34, 20, 180, 70, 124}};
  for (const auto& c : cases) {
    AskPasswordConfirm(c.kind);
    Tgk_DeleteRoleForm& w = *ConfirmWindow;
    std::vector<WidgetTextDraw> drawn;
    WidgetTextObserver = [&](const WidgetTextDraw& d) { drawn.push_back(d); };
    Surface target(800, 600);
    w.Paint(target);
    WidgetTextObserver = nullptr;
    auto find = [&drawn](const std::string& t) -> const WidgetTextDraw* {
      for (const auto& d : drawn) {
        if (d.Text == t) return &d;
      }
      return nullptr;
    };
    const WidgetTextDraw* prompt = find(w.Prompt);
    const WidgetTextDraw* pw = find("输入密码");
    const WidgetTextDraw* dc = find("输入暗码");
    ASSERT_NE(prompt, nullptr) << c.kind;
    ASSERT_NE(pw, nullptr) << c.kind;
    ASSERT_NE(dc, nullptr) << c.kind;
    EXPECT_EQ(prompt->X, w.Left + c.promptX) << c.kind;
    EXPECT_EQ(prompt->Y, w.Top + c.promptY) << c.kind;
    EXPECT_EQ(prompt->Width, c.promptWrap) << c.kind;
    EXPECT_EQ(pw->Y, w.Top + c.passwordY) << c.kind;
    EXPECT_EQ(dc->Y, w.Top + c.darkY) << c.kind;
    EXPECT_EQ(pw->X, w.Left + 34);
    EXPECT_EQ(pw->TextColor, 0x0841);
  }
}

// The request goes out as two messages: the skill's own data first, then the held extra line. Both
// carry password and dark code, typed in small letters and sent in capitals, each behind a length
// byte.
TEST_F(ConfirmCasesTest, SkillDeletionWithItsTextSendsItBeforeTheExtraLines) {
  DeleteSkillWindow = new VRN_DelSKillForm();
  DeleteSkillWindow->RequestData = "SK";
  DeleteSkillWindow->HeldAdvanced = {"L1"};
  AskPasswordConfirm(3);
  ConfirmWindow->Password->SetText("p");
  ConfirmWindow->DarkCode->SetText("d");
  ConfirmWindow->ConfirmClick();
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 106);
  EXPECT_EQ(sent[0].substr(2), std::string("\x01P\x01" "DSK", 6)) << "after the mode byte";
  // Two code bytes, then 1 P, 1 D and the held line L1, 8 bytes in all. The literal is split
  // before D because D is a hex digit and would be read as part of the escape.
  EXPECT_EQ(sent[1], std::string("\xA0\x05\x01P\x01" "DL1", 8));
  // Confirming has done away with the window, so the fixture's delete finds null.
  EXPECT_EQ(DeleteSkillWindow, nullptr);
}

// ---- the news window ----

TEST(NewsCases, TopicsAreDrawnInTwoColumnsAndHitByTheirRectangles) {
  Tgk_NewInfoForm w;
  // Topics count from 0, so 4 is the fifth name, and that one is expected in the other colour.
  w.Topic = 4;
  std::vector<WidgetTextDraw> drawn;
  WidgetTextObserver = [&](const WidgetTextDraw& d) { drawn.push_back(d); };
  Surface target(800, 600);
  w.Paint(target);
  WidgetTextObserver = nullptr;
  const char* const names[] = {"注意事项", "新手说明", "门派介绍", "武功介面", "装备介面", "指令介面", "系统介面",
                               "学习武功", "生活技能", "安全交易", "商店买卖", "物品拍卖", "组织说明"};
  ASSERT_EQ(drawn.size(), 13u);
  for (int i = 1; i <= 13; ++i) {
    const WidgetTextDraw& d = drawn[static_cast<size_t>(i - 1)];
    EXPECT_EQ(d.Text, names[i - 1]) << i;
    EXPECT_EQ(d.X, w.Left + 30 + 100 * ((i - 1) % 2)) << i;
    EXPECT_EQ(d.Y, w.Top + 25 + 20 * ((i - 1) / 2)) << i;
    EXPECT_EQ(d.TextColor, i - 1 == 4 ? 0xF800 : 0x0841) << i;
  }
  const struct {
    int32_t x, y, topic;
  } hits[] = {{30, 25, 0},  {94, 41, 0},  {95, 25, -1}, {130, 25, 1}, {194, 41, 1},
              {195, 25, -1}, {30, 145, 12}, {130, 145, -1}, {30, 165, -1}, {29, 25, -1}};
  for (const auto& h : hits) {
    // A topic's area is 65 x 17 pixels with its last pixel inside. The thirteenth stands alone on
    // its line: (30, 145) gives 12, while the place beside it gives -1, as do the gaps.
    EXPECT_EQ(Tgk_NewInfoForm::TopicAt(h.x, h.y), h.topic) << h.x << "," << h.y;
  }
  // While a page shows the list is not drawn.
  w.Topic = 3;
  w.ShowPage();
  drawn.clear();
  WidgetTextObserver = [&](const WidgetTextDraw& d) { drawn.push_back(d); };
  w.Paint(target);
  WidgetTextObserver = nullptr;
  EXPECT_TRUE(drawn.empty());
}

// ---- the game-master panel's plain id commands and value chains ----

class GmCasesTest : public ItemServicesTest {
 protected:
  // The pending target is a global, so a value left by another test is cleared before the first
  // command.
  GmCasesTest() { PendingTargetId = 0; }
  ~GmCasesTest() override {
    FreeGmWindows();
    GmGroundSwitch = GmMonitorSwitch = 0;
  }
  // The own id is set before the panel opens, because it decides which commands the panel lets
  // through.
  VRN_GMForm& Panel(int32_t ownId) {
    Own().Id = ownId;
    OpenGmPanel();
    return *GmPanel;
  }
  std::vector<std::string> Gm() { return Sent(115, 64); }
  // Builds the expected request: code 115, the target's id, the command byte and then whatever
  // values that command adds.
  static std::string Req(int32_t target, uint8_t command, const std::string& rest = "") {
    return Bt(115) + I(static_cast<uint32_t>(target)) + Bt(command) + rest;
  }
};

// The row chosen in the panel and the code sent are different numbers: rows 3 and 21 send 4 and
// 20, while row 6 sends 6. The player id is made from the row, so an answer kept from the case
// before would show.
TEST_F(GmCasesTest, IdCommandsAskForThePlayerAndSendTheirCode) {
  VRN_GMForm& p = Panel(1001);  // outside 70..400: no rights test
  const struct {
    int32_t index;
    uint8_t code;
  } cases[] = {{0, 1}, {1, 2}, {3, 4}, {6, 6}, {7, 7}, {11, 11}, {21, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    // Cleared so that the text found afterwards was set by this command and not left by the last
    // one.
    prompt.Prompt.clear();
    p.ChooseCommand(c.index);
    EXPECT_EQ(prompt.Prompt, "请输入玩家ID");
    AnswerNumber(true, 300 + c.index);
    EXPECT_EQ(Gm(), std::vector<std::string>{Req(300 + c.index, c.code)});
  }
  p.ChooseCommand(0);
  AnswerNumber(false, 5);
  EXPECT_TRUE(Gm().empty()) << "a cancelled prompt sends nothing";
}

// These commands ask twice: the first answer is kept as the target, and nothing is sent until the
// second is in. For the lock, the 90 minutes go out as a word followed by a 1.
TEST_F(GmCasesTest, LockAndJailAskASecondValue) {
  VRN_GMForm& p = Panel(1001);
  p.ChooseCommand(4);  // lock an account
  AnswerNumber(true, 33);
  EXPECT_EQ(prompt.Prompt, "请输入锁帐号时间(分钟)");
  AnswerNumber(true, 90);
  EXPECT_EQ(Gm(), std::vector<std::string>{Req(33, 5, W(90) + Bt(1))});

  const struct {
    int32_t days;
    bool sent;
  } jails[] = {{7, true}, {255, true}, {256, false}, {300, false}};
  for (const auto& j : jails) {
    SCOPED_TRACE(j.days);
    p.ChooseCommand(10);  // jail
    AnswerNumber(true, 44);
    EXPECT_EQ(prompt.Prompt, "请输入天数(3 or 7)");
    AnswerNumber(true, j.days);
    // The days travel in a single byte, so 255 is the last value sent and 256 is dropped. The
    // prompt names 3 or 7, but other values that fit the byte are sent as well.
    if (j.sent) {
      EXPECT_EQ(Gm(), std::vector<std::string>{Req(44, 10, Bt(static_cast<uint8_t>(j.days)))});
    } else {
      EXPECT_TRUE(Gm().empty());
    }
  }
}

// For this id a barred command does nothing whatever: no prompt, and not even the notice about
// missing rights. The jump in row 2 then shows that the panel itself does work.
TEST_F(GmCasesTest, TheSpecialStaffReachOnlyTheirFourRows) {
  VRN_GMForm& p = Panel(355);
  p.ChooseCommand(0);  // mute: nothing at all
  EXPECT_TRUE(prompt.Prompt.empty());
  EXPECT_FALSE(Noticed("无此权限"));
  p.ChooseCommand(2);  // jump: allowed
  EXPECT_EQ(prompt.Prompt, "请输入玩家ID");
}

TEST_F(GmCasesTest, TheSpecialFunctionChoiceShowsItsTwoNumberedChoices) {
  Panel(350);
  FillGmAttributeView({"a"});
  GmAttributeView->RowChosen(0);
  ASSERT_NE(GmChoiceWindow, nullptr);
  TDOV_SelForm& w = *GmChoiceWindow;
  std::vector<WidgetTextDraw> drawn;
  WidgetTextObserver = [&](const WidgetTextDraw& d) { drawn.push_back(d); };
  Surface target(800, 600);
  w.SetVisible(true);
  handler.Target = &target;
  // The mouse is put outside the screen so that no choice is drawn as hovered.
  handler.MouseX = -1;
  handler.MouseY = -1;
  w.Render(handler);  // the window with its texts
  WidgetTextObserver = nullptr;
  const struct {
    const char* text;
    int32_t x, y;
  } cases[] = {{"请选择此特殊功能", 38, 20}, {"1.跳到玩家身边", 28, 45}, {"2.观战", 28, 68}};
  for (const auto& c : cases) {
    const WidgetTextDraw* d = nullptr;
    for (const auto& t : drawn) {
      if (t.Text == c.text) d = &t;
    }
    if (d == nullptr) {
      std::string all;
      for (const auto& t : drawn) all += "[" + t.Text + "]";
      ADD_FAILURE() << c.text << " not drawn; drawn: " << all;
      continue;
    }
    EXPECT_EQ(d->X, w.Left + c.x) << c.text;
    EXPECT_EQ(d->Y, w.Top + c.y) << c.text;
  }
  // Each choice's rectangle is 12 pixels a byte wide: 14 bytes and 6 bytes.
  EXPECT_EQ(w.ChoiceAt(w.Left + 28 + 12 * 14 - 1, w.Top + 50), 0);
  // The texts have 14 and 6 bytes, so their areas are 168 and 72 pixels wide. In the second row x
  // 28 + 71 is still inside and 28 + 73 is not. Choices count from 0, and -1 means none.
  EXPECT_EQ(w.ChoiceAt(w.Left + 28 + 12 * 6 - 1, w.Top + 70), 1);
  EXPECT_EQ(w.ChoiceAt(w.Left + 28 + 12 * 6 + 1, w.Top + 70), -1);
}

// Filling the list also creates its window. The row's text is shown as it was given, in another
// colour than the title and 65 pixels below it.
TEST_F(GmCasesTest, TheLockListTitlesItsColumns) {
  FillGmLockList({"1 a 2"});
  ASSERT_NE(GmLockList, nullptr);
  VRN_LockForm& list = *GmLockList;
  std::vector<WidgetTextDraw> drawn;
  WidgetTextObserver = [&](const WidgetTextDraw& d) { drawn.push_back(d); };
  Surface target(800, 600);
  handler.Target = &target;
  handler.MouseX = -1;
  handler.MouseY = -1;
  list.Render(handler);
  WidgetTextObserver = nullptr;
  const WidgetTextDraw* title = nullptr;
  const WidgetTextDraw* row = nullptr;
  for (const auto& d : drawn) {
    if (d.Text == "玩家ID    被锁原因    剩余时间") title = &d;
    if (d.Text == "1 a 2") row = &d;
  }
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->X, list.Left + 15);
  EXPECT_EQ(title->Y, list.Top + 15);
  EXPECT_EQ(title->TextColor, 0x07FF);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->X, list.Left + 10);
  EXPECT_EQ(row->Y, list.Top + 80);
  EXPECT_EQ(row->TextColor, 0xFFFF);
}
