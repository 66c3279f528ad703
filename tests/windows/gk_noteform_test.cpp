// The message log: the notice line's queue and steps, chat lines cut into
// rows with their item links, the rings, the display modes, scrolling and
// resizing, and the link keys of received chat messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "stage/gk_gameset.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/widget_stream.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/mir_notepop.h"
#include "world/gk_scenectrl.h"

namespace {

// A marker of an item link: the byte 0 and the item's key.
std::string Marker(uint16_t item, uint16_t word = 0, uint8_t slot = 0) {
  // Item and word are stored low byte first: 700 is 0x02BC and becomes BC 02. The length is passed
  // to the string explicitly, because the leading zero would otherwise end it at once.
  const char b[6] = {0,
                     static_cast<char>(item & 0xFF),
                     static_cast<char>(item >> 8),
                     static_cast<char>(word & 0xFF),
                     static_cast<char>(word >> 8),
                     static_cast<char>(slot)};
  return std::string(b, 6);
}

// Each test gets a new log, but the item table, the id index and the Game pointers are global.
// What a test changes there has to be undone in TearDown, or it would leak into the next test.
class NoteFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameNow = 500000;
    saved1_ = ItemTable[1];
    saved2_ = ItemTable[2];
    ItemTable[1].SetName("sword");  // "【sword】": 9 bytes
    // A link carries the item id, and this index leads from the id to the table row. Id 701 leads
    // to a row with an empty name, for the case of a known item that has nothing to show.
    ItemIdIndex[700] = 1;
    ItemTable[2].SetName("");
    ItemIdIndex[701] = 2;
    GameMenuHandler = new Tgk_MenuHandler();
    log_ = std::make_unique<Tgk_NoteForm>();
  }
  void TearDown() override {
    // The log goes first, while the menu handler it was rendered with still exists.
    log_.reset();
    delete GameMenuHandler;
    GameMenuHandler = nullptr;
    ItemTable[1] = saved1_;
    ItemTable[2] = saved2_;
    ItemIdIndex[700] = ItemIdIndex[701] = 0;
    WidgetTextObserver = nullptr;
    // Tests that need a scene or settings create them and leave the deletion to this place. In the
    // others the pointer is null and the delete does nothing.
    delete GameScene;
    GameScene = nullptr;
    delete GameSettings;
    GameSettings = nullptr;
  }
  std::vector<std::string> RowTexts() const {
    std::vector<std::string> out;
    for (const ChatRow& r : log_->Rows) out.push_back(r.Text);
    return out;
  }
  // Registers the keys of a received message.
  void Register(std::vector<std::string> keys) {
    // The payload starts with a count byte, followed by five bytes per key and then the text. A
    // marker is a zero byte plus such a key, so substr(1) turns one into the other.
    std::string payload(1, static_cast<char>(keys.size()));
    for (const auto& k : keys) payload += k.substr(1);
    payload += "text";
    ASSERT_TRUE(log_->ReadLinkKeys(payload));
  }
  // The texts drawn by one paint with the mouse at (x, y).
  std::vector<std::string> Drawn(int32_t x = -1, int32_t y = -1) {
    std::vector<std::string> texts;
    // The observer holds a reference to the local vector, so it has to be removed before this
    // function returns.
    WidgetTextObserver = [&texts](const WidgetTextDraw& d) { texts.push_back(d.Text); };
    GameMenuHandler->MouseX = x;
    GameMenuHandler->MouseY = y;
    GameMenuHandler->Target = &screen_;
    // With the hover cleared first, a hover found after the call was set by this one paint.
    GameMenuHandler->SetHover(nullptr);
    log_->Render(*GameMenuHandler);
    WidgetTextObserver = nullptr;
    return texts;
  }

  std::unique_ptr<Tgk_NoteForm> log_;
  Surface screen_{800, 600};
  ItemRecord saved1_, saved2_;
};

TEST_F(NoteFormTest, NoticeLeadsFollowWhatIsPending) {
  EXPECT_EQ(log_->LineCells(), 31);
  log_->ShowNotice("abcdef", 0);
  EXPECT_EQ(log_->Notices[0].Lead, 31) << "an idle line starts at its right end";
  log_->ShowNotice("x", 0);
  // The first notice has 31 + 6 = 37 cells pending. 31 - 37 is negative, so the minimum of 6
  // applies.
  EXPECT_EQ(log_->Notices[1].Lead, 31 - 37 < 6 ? 6 : 31 - 37);
  log_.reset(new Tgk_NoteForm());
  log_->ShowNotice("", 0);  // pending 31: the next one follows 6 cells behind
  log_->ShowNotice("ab", 0);
  EXPECT_EQ(log_->Notices[1].Lead, 6);
  log_.reset(new Tgk_NoteForm());
  log_->ShowNotice("ab", 0);
  log_->NoticeScroll = 30;  // 33 pending, 30 gone: 3 cells still to come
  log_->ShowNotice("cd", 0);
  EXPECT_EQ(log_->Notices[1].Lead, 28);
  // The comparison ignores case but needs the whole text, so "CD" finds "cd" and "c" does not.
  EXPECT_TRUE(log_->IsNoticeQueued("CD"));
  EXPECT_FALSE(log_->IsNoticeQueued("c"));
}

TEST_F(NoteFormTest, TheQueueKeepsTheNewestTwoHundred) {
  // Five more than the limit are queued, so n0 to n4 fall out at the front.
  for (int i = 0; i < 205; ++i) log_->ShowNotice("n" + std::to_string(i), 0);
  ASSERT_EQ(log_->Notices.size(), Tgk_NoteForm::MaxNotices);
  EXPECT_EQ(log_->Notices.front().Text, "n5");
  EXPECT_EQ(log_->Notices.back().Text, "n204");
}

TEST_F(NoteFormTest, StepsByQueueLengthAndCharacterWidth) {
  struct Frame {
    uint32_t at;     // ms after the notice was queued
    int32_t scroll;  // bytes gone after the frame
  };
  // Under 5 queued: a single-byte step needs more than 100 ms, a
  // double-byte one more than 200 ms and moves two bytes. "a" then "中".
  log_->ShowNotice("a中", 0);
  // The notice is now four bytes long: one blank, "a" and the two bytes of the last character.
  // Each wait counts from the previous step, so the steps fall at 101, 202 and 403 ms.
  log_->Notices[0].Lead = 1;
  const uint32_t t0 = FrameNow;
  const Frame frames[] = {{100, 0}, {101, 1}, {201, 1}, {202, 2}, {402, 2}, {403, 4}};
  for (const Frame& f : frames) {
    FrameNow = t0 + f.at;
    // Without a target nothing can be drawn, yet the line still advances, so the timing can be
    // tested without a screen.
    log_->DrawNoticeLine(nullptr);
    if (f.scroll == 4) {
      EXPECT_TRUE(log_->Notices.empty()) << "the head has passed";
    } else {
      EXPECT_EQ(log_->NoticeScroll, f.scroll) << "+" << f.at;
    }
  }

  // With 21 or more still waiting the line moves every frame.
  log_.reset(new Tgk_NoteForm());
  for (int i = 0; i < 23; ++i) log_->ShowNotice("b", 0);
  // Only the head loses its lead; it was changed after the others had been queued. The next notice
  // keeps its lead of 6, so the five frames below move through blanks, one cell each.
  log_->Notices[0].Lead = 0;
  FrameNow += 200;
  log_->DrawNoticeLine(nullptr);  // the head "b" passes; 22 remain
  EXPECT_EQ(log_->StepDelay, 0);
  for (int frame = 1; frame <= 5; ++frame) {
    FrameNow += 20;
    log_->DrawNoticeLine(nullptr);
    EXPECT_EQ(log_->NoticeScroll, frame);
  }
  const struct {
    size_t remaining;
    uint8_t delay;
  } delays[] = {{4, 100}, {5, 50}, {9, 50}, {10, 20}, {14, 20}, {15, 10}, {20, 10}, {21, 0}};
  for (const auto& d : delays) {
    log_.reset(new Tgk_NoteForm());
    // One notice more than the row names is queued. The head has a single blank and no text, so
    // one step removes it, and the delay is then chosen from the number that remain.
    for (size_t i = 0; i <= d.remaining; ++i) log_->ShowNotice("", 0);
    log_->Notices[0].Lead = 1;
    FrameNow += 200;
    log_->DrawNoticeLine(nullptr);
    EXPECT_EQ(log_->StepDelay, d.delay) << d.remaining << " remaining";
  }
}

// Colour 0 is the key colour and would leave the letters transparent. The dark text of kind 2 is
// therefore 0x0841, a near black that is not 0.
TEST(NoticeKinds, EveryKindHasAVisibleColour) {
  const struct {
    int kind;
    uint16_t text, back;
  } cases[] = {{0, 0xFFFF, 0}, {1, 0xFFE0, 0xF800}, {2, 0x0841, 0x07FF}, {3, 0x07FF, 0}, {4, 0x07E0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(NoticeKindColours(c.kind).Text, c.text) << c.kind;
    EXPECT_NE(NoticeKindColours(c.kind).Text, 0) << "never the key colour";
    EXPECT_EQ(NoticeKindColours(c.kind).Back, c.back) << c.kind;
  }
}

TEST_F(NoteFormTest, ALineIsCutIntoRowsWithoutSenderAfterTheFirst) {
  // The first row takes 31 bytes. The next ones lose four to the indent and take 27, which leaves
  // 70 - 31 - 27 = 12 for the third. The raw line stays in one piece.
  log_->AddChatLine(std::string(70, 'x'), 1, 77);
  ASSERT_EQ(log_->Rows.size(), 3u);
  EXPECT_EQ(RowTexts(), (std::vector<std::string>{std::string(31, 'x'), "    " + std::string(27, 'x'),
                                                  "    " + std::string(12, 'x')}));
  EXPECT_EQ(log_->Rows[0].SenderId, 77);
  EXPECT_EQ(log_->Rows[1].SenderId, -1);
  EXPECT_EQ(log_->Rows[2].SenderId, -1);
  EXPECT_EQ(log_->RawLines.size(), 1u);
  EXPECT_EQ(log_->RawLines[0].size(), 70u);

  log_->ClearLog();
  log_->AddChatLine(std::string(40, 'y'), 12, 5);  // a system line: W - 4 a row
  EXPECT_EQ(log_->Rows[0].Text.size(), 27u);
  log_->ClearLog();
  // The first double-byte character would fill cells 31 and 32 of a 31-cell row, so the row ends
  // one cell early.
  log_->AddChatLine(std::string(30, 'z') + "中文", 1, 9);  // never splits a character
  EXPECT_EQ(log_->Rows[0].Text, std::string(30, 'z'));
  EXPECT_EQ(log_->Rows[1].Text, "    中文");
  log_->ClearLog();
  log_->AddChatLine("", 1, 9);
  EXPECT_TRUE(log_->Rows.empty()) << "an empty line adds no row";
  log_->AddChatLine("x", 9, 42);
  EXPECT_EQ(log_->Rows[0].SenderId, -1) << "kind 9 has no sender";
}

TEST_F(NoteFormTest, LinksBecomeNamesAndNeverStraddleRows) {
  // 25 bytes, then the 9-byte name: it would end at 34, so it moves whole.
  log_->AddChatLine(std::string(25, 'a') + Marker(700, 3, 4) + "bc", 1, 1);
  ASSERT_EQ(log_->Rows.size(), 2u);
  EXPECT_EQ(log_->Rows[0].Text, std::string(25, 'a'));
  EXPECT_EQ(log_->Rows[1].Text, "    【sword】bc");
  ASSERT_EQ(log_->Rows[1].Links.size(), 1u);
  EXPECT_EQ(log_->Rows[1].Links[0].Name, "【sword】");
  EXPECT_EQ(log_->Rows[1].Links[0].Key, (ItemLinkKey{700, 3, 4}));
  // X is in pixels from the start of the row text: the four indent columns at 8 pixels each. The
  // raw line below has the name in place of the marker, but no indent.
  EXPECT_EQ(log_->Rows[1].Links[0].X, 4 * 8);
  EXPECT_EQ(log_->RawLines[0], std::string(25, 'a') + "【sword】bc");

  // A link before the cut shifts the cut in the raw text by its marker.
  log_->ClearLog();
  log_->AddChatLine("ab" + Marker(700) + std::string(40, 'c'), 1, 1);
  // The row shows 2 + 9 + 20 = 31 bytes, while the incoming text up to the cut is 2 + 6 + 20 = 28
  // bytes long, because a marker is three bytes shorter than this name. Cutting at 31 there would
  // lose three letters.
  EXPECT_EQ(log_->Rows[0].Text, "ab【sword】" + std::string(20, 'c'));
  EXPECT_EQ(log_->Rows[1].Text, "    " + std::string(20, 'c'));

  // A name wider than a row is taken whole instead of looping.
  ItemTable[1].SetName(std::string(40, 'n'));
  // With its brackets the name has 44 bytes and an indented row offers 27, so moving it down once
  // more could never make it fit.
  log_->ClearLog();
  log_->AddChatLine(std::string(30, 'a') + Marker(700), 1, 1);
  ASSERT_EQ(log_->Rows.size(), 2u);
  EXPECT_EQ(log_->Rows[1].Text, "    【" + std::string(40, 'n') + "】");
}

TEST_F(NoteFormTest, ReceivedMarkersNeedTheirKeys) {
  // One key is registered, and a marker must match it in item, word and slot. One that differs is
  // removed with its six bytes, while a marker cut short stays in the row byte for byte.
  Register({Marker(700, 1, 2)});
  struct Case {
    const char* name;
    std::string line;
    std::string row;
    size_t links;
  } cases[] = {
      {"registered", "a" + Marker(700, 1, 2) + "b", "a【sword】b", 1},
      {"another slot word vanishes", "a" + Marker(700, 9, 2) + "b", "ab", 0},
      {"short marker ends the parsing", "a" + Marker(700, 1, 2).substr(0, 4), "a" + Marker(700, 1, 2).substr(0, 4), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log_->ClearLog();
    log_->AddChatLine(c.line, 1, 3, true);
    ASSERT_EQ(log_->Rows.size(), 1u);
    EXPECT_EQ(log_->Rows[0].Text, c.row);
    EXPECT_EQ(log_->Rows[0].Links.size(), c.links);
  }
  // The own echo (check-links off) links every marker.
  log_->ClearLog();
  log_->AddChatLine("a" + Marker(700, 9, 9), 1, 3, false);
  EXPECT_EQ(log_->Rows[0].Links.size(), 1u);
  // An item without a name leaves the rest of its row as it is.
  log_->ClearLog();
  // Item 701 is in the index but its name is empty. The marker is not removed here, as it was for
  // an unregistered key; its bytes, the zero included, stay in the row.
  log_->AddChatLine("a" + Marker(701) + "b", 1, 3, false);
  EXPECT_EQ(log_->Rows[0].Text, "a" + Marker(701) + "b");
}

TEST_F(NoteFormTest, MarkersPastTheFifthAreRemoved) {
  ItemTable[1].SetName("s");  // "【s】": 5 bytes
  std::string line;
  for (int i = 0; i < 7; ++i) line += Marker(700);
  // Seven markers go in and five names come out. At five bytes each they fill 25 of the 31 cells,
  // so the row width plays no part in the limit.
  const auto parsed = log_->ParseLinks(line, false, Tgk_NoteForm::MaxLineLinks, false);
  std::string five;
  for (int i = 0; i < 5; ++i) five += "【s】";
  EXPECT_EQ(parsed.Text, five);
  log_->AddChatLine(line, 1, 3, false);
  ASSERT_GE(log_->Rows.size(), 1u);
  EXPECT_LE(log_->Rows[0].Links.size(), Tgk_NoteForm::MaxRowLinks);
  // Each marker begins with a zero byte, so a zero in a row would betray one that was neither
  // replaced nor removed.
  for (const ChatRow& r : log_->Rows) EXPECT_EQ(r.Text.find('\0'), std::string::npos);
}

TEST_F(NoteFormTest, LinkKeysOfAReceivedMessage) {
  struct Case {
    const char* name;
    std::string payload;
    bool ok;
    std::string rest;
    uint8_t count;
  } cases[] = {
      {"none", std::string(1, '\0') + "hi", true, "hi", 0},
      {"two", std::string("\x02", 1) + Marker(700, 1, 2).substr(1) + Marker(5, 6, 7).substr(1) + "t", true, "t", 2},
      {"six is too many", std::string("\x06", 1) + std::string(30, 'k') + "t", false, "", 0},
      {"short keys", std::string("\x02", 1) + "abcdefg", false, "", 0},
      {"empty payload", "", false, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // ReadLinkKeys takes the count and the keys off the front of the string it is given, so each
    // case works on a copy and can still be compared with its payload.
    std::string p = c.payload;
    EXPECT_EQ(log_->ReadLinkKeys(p), c.ok);
    // The cases run on the same log in order. The refused message with six keys follows the one
    // with two, so a count of 0 shows that a refusal also drops the keys of the message before.
    EXPECT_EQ(log_->LinkKeyCount, c.count);
    if (c.ok) EXPECT_EQ(p, c.rest);
    else EXPECT_EQ(p, c.payload) << "a refused payload stays whole";
  }
  std::string p = std::string("\x01", 1) + Marker(700, 1, 2).substr(1);
  ASSERT_TRUE(log_->ReadLinkKeys(p));
  EXPECT_TRUE(log_->HasLinkKey({700, 1, 2}));
  EXPECT_FALSE(log_->HasLinkKey({700, 1, 3}));
}

TEST_F(NoteFormTest, RingsDropTheOldestAndRowsOfADroppedLineCopyNothing) {
  // The line gives 31 + 9 bytes in two rows. After 199 more lines there are 201 rows but 200 raw
  // lines, so the row ring drops an entry before the raw ring does, and the remaining row still
  // finds its full line.
  log_->AddChatLine(std::string(40, 'f'), 1, 1);  // two rows of raw line 0
  for (int i = 1; i < 200; ++i) log_->AddChatLine("r" + std::to_string(i), 1, 1);
  ASSERT_EQ(log_->Rows.size(), 200u) << "2 + 199 rows: the first row is gone";
  EXPECT_EQ(log_->Rows[0].Text, "    " + std::string(9, 'f'));
  EXPECT_EQ(log_->RowRawLine(0), std::string(40, 'f'));
  log_->AddChatLine("r200", 1, 1);  // the 201st line
  EXPECT_EQ(log_->RawLines.size(), 200u);
  EXPECT_EQ(log_->RawLines.front(), "r1");
  EXPECT_EQ(log_->Rows[0].Text, "r1");
  log_->Rows.push_front({"old", 1, 5, -1, {}});
  EXPECT_EQ(log_->RowRawLine(0), "") << "its line is gone";
  EXPECT_EQ(log_->RowRawLine(1), "r1");
  EXPECT_EQ(log_->RowRawLine(200), "r200");

  log_->ClearLog();
  log_->AddChatLine(std::string(200, 'q'), 1, 1);
  EXPECT_EQ(log_->RawLines[0].size(), 90u) << "raw lines keep 90 bytes";
}

// Twenty rows are visible, so the last possible FirstRow is the row count less 20: 10 after 30
// lines and 12 after 32.
TEST_F(NoteFormTest, TheViewFollowsTheEndUnlessScrolledBack) {
  for (int i = 0; i < 30; ++i) log_->AddChatLine("l" + std::to_string(i), 1, 1);
  EXPECT_EQ(log_->FirstRow, 10);
  log_->LineUp();
  log_->LineUp();
  EXPECT_EQ(log_->FirstRow, 8);
  log_->AddChatLine("new", 1, 1);
  EXPECT_EQ(log_->FirstRow, 8) << "scrolled back: the view stays";
  log_->ScrollToEnd();
  log_->AddChatLine("newer", 1, 1);
  EXPECT_EQ(log_->FirstRow, 12);
  log_->LineDown();
  EXPECT_EQ(log_->FirstRow, 12) << "never past the end";
  log_->ClearLog();
  EXPECT_EQ(log_->FirstRow, 0);
  EXPECT_TRUE(log_->RawLines.empty());
}

TEST_F(NoteFormTest, ModesStepAndSkipThePanelInBattle) {
  GameScene = new Tgk_SceneCtrl();
  std::vector<int> modes;
  for (int i = 0; i < 4; ++i) {
    log_->CycleMode();
    // Mode and panel flag are packed into one number, so 21 is mode 2 with the panel on. Outside
    // battle the cycle switches the panel on for mode 2 and off for modes 3 and 1.
    modes.push_back(log_->Mode * 10 + log_->PanelFlag);
  }
  EXPECT_EQ(modes, (std::vector<int>{21, 30, 10, 21}));
  // SceneKind 2 is the battle case. Mode 2 is skipped there, and the flag set to 1 by hand shows
  // that the cycle does not write it.
  GameScene->SceneKind = 2;
  log_->Mode = 1;
  log_->PanelFlag = 1;
  modes.clear();
  for (int i = 0; i < 3; ++i) {
    log_->CycleMode();
    modes.push_back(log_->Mode * 10 + log_->PanelFlag);
  }
  EXPECT_EQ(modes, (std::vector<int>{31, 11, 31})) << "1 -> 3 -> 1, the panel left as it was";
  // The scene is still a battle. From mode 2 the key steps to 3 and clears the panel flag, which
  // the cycle above left alone.
  log_->Mode = 2;
  log_->StepModeByKey();
  EXPECT_EQ(log_->Mode, 3);
  EXPECT_EQ(log_->PanelFlag, 0) << "the key ignores the battle rule";
}

TEST_F(NoteFormTest, WhatModeThreeAndTheMessageSwitchDraw) {
  GameSettings = new Tgk_GameSet();
  log_->AddChatLine("chat", 1, 1);
  log_->AddChatLine("notice", 10, -1);
  log_->AddChatLine("system", 12, -1);
  log_->AddChatLine("wear", 11, -1);
  auto has = [](const std::vector<std::string>& v, const char* s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  };
  auto drawn = Drawn();
  EXPECT_TRUE(has(drawn, "chat"));
  log_->Mode = 3;
  drawn = Drawn();
  EXPECT_FALSE(has(drawn, "chat")) << "mode 3 without the panel";
  EXPECT_TRUE(has(drawn, "notice"));
  EXPECT_TRUE(has(drawn, "system"));
  EXPECT_TRUE(has(drawn, "wear"));

  // Kind 12 with the switch off takes no line: the row below moves up.
  std::vector<int32_t> ys;
  WidgetTextObserver = [&ys](const WidgetTextDraw& d) {
    if (d.Text == "wear") ys.push_back(d.Y);
  };
  // Drawn installs an observer of its own, so this calls Render directly. The target and the mouse
  // position are still those of the last Drawn call. The two paints record the height of "wear"
  // with the switch on and then off.
  log_->Render(*GameMenuHandler);
  GameSettings->SpecialOptions[Tgk_GameSet::MessageSwitchOption] = 0;
  log_->Render(*GameMenuHandler);
  WidgetTextObserver = nullptr;
  ASSERT_EQ(ys.size(), 2u);
  EXPECT_EQ(ys[0] - ys[1], 16);
  EXPECT_FALSE(has(Drawn(), "system"));
}

TEST_F(NoteFormTest, WithThePanelOffOnlyALinkTakesTheMouse) {
  ItemTable[1].SetName("s");
  log_->AddChatLine("ab" + Marker(700), 1, 1);
  const int32_t rowY = log_->Top + 32 + 2;
  // This point lies to the right of the short text and below its row, so no link can be under the
  // mouse.
  Drawn(log_->Left + 200, log_->Top + 200);
  EXPECT_NE(GameMenuHandler->Hover(), log_.get()) << "the press reaches the map";
  // The name covers columns 2 to 6 of the row, after "ab". Column 3 at 8 pixels a column, counted
  // from the text edge at 20, is inside it.
  Drawn(log_->Left + 20 + 3 * 8, rowY);
  EXPECT_EQ(GameMenuHandler->Hover(), log_.get()) << "on the link";
  // The link hover of the last paint is cleared, so the hover found next comes from the panel flag
  // alone.
  log_->LinkHovered = 0;
  log_->PanelFlag = 1;
  Drawn(log_->Left + 200, log_->Top + 200);
  EXPECT_EQ(GameMenuHandler->Hover(), log_.get()) << "the panel takes every press";
}

TEST_F(NoteFormTest, ResizingTheBottomEdge) {
  const int32_t top = log_->Top;
  struct Case {
    int32_t mouseY;
    int32_t height;
    int32_t rows;
  } cases[] = {{top + 358, 368, 20}, {top + 100, 110, 4}, {top + 99, 110, 4}, {top + 359, 110, 4}, {top + 200, 210, 10}};
  // The new height is the distance from the top to the mouse plus 10. Distances from 100 to 358
  // are accepted; one pixel beyond either end gives the smallest height of 110, so 359 does not
  // stay at the largest.
  log_->MouseDown(0, 5, top + log_->Height - 5);
  ASSERT_EQ(log_->Resizing, 1);
  for (const Case& c : cases) {
    log_->MouseDrag(0, 5, c.mouseY);
    EXPECT_EQ(log_->Height, c.height) << c.mouseY - top;
    EXPECT_EQ(log_->VisibleRows, c.rows);
    EXPECT_EQ(log_->Thumb->TrackEnd, c.height - 46);
  }
  log_->MouseUp(0, 5, top + 200);
  EXPECT_EQ(log_->Resizing, 0);
  // The height goes to the settings stream and back.
  WidgetStream out;
  log_->SaveToStream(out);
  Tgk_NoteForm other;
  // The last drag left the height at 210. A new stream over the same bytes reads them from the
  // beginning.
  WidgetStream in(out.Bytes());
  other.LoadFromStream(in);
  EXPECT_EQ(other.Height, 210);
  EXPECT_EQ(other.VisibleRows, 10);
}

TEST_F(NoteFormTest, ARightPressOnARowOpensTheNameMenu) {
  log_->AddChatLine("hello", 1, 321);
  // Three pixels below the row origin at 32 is still row 0. The sender comes from the stored row,
  // and the menu keeps both the row and the id.
  log_->RightMouseDown(0, log_->Left + 30, log_->Top + 32 + 3);
  EXPECT_EQ(log_->MenuSenderId, 321);
  EXPECT_EQ(log_->MenuRow, 0);
  EXPECT_EQ(GameMenuHandler->Popup, static_cast<Tgk_GrBasic*>(log_->NameMenu));
  EXPECT_EQ(log_->NameMenuOpen, 1);
}

TEST_F(NoteFormTest, TheClearButtonEmptiesTheLogAndSaysSo) {
  log_->AddChatLine("x", 1, 1);
  log_->ClearClick();
  EXPECT_TRUE(log_->Rows.empty());
  ASSERT_EQ(log_->Notices.size(), 1u);
  EXPECT_EQ(log_->Notices[0].Text, "荧幕对话清除");
}

// ---- the skill indicator and the bonus reminders ----

class SkillIndicatorTest : public NoteFormTest {
 protected:
  // The log reads the role, the skill state and the command bar through global pointers. They
  // point at members of this fixture, so TearDown must clear them before the members are
  // destroyed.
  void SetUp() override {
    NoteFormTest::SetUp();
    OwnRole = &role_;
    AdvancedSkillState = &skill_;
    CommandBar = &command_;
  }
  void TearDown() override {
    OwnRole = nullptr;
    AdvancedSkillState = nullptr;
    CommandBar = nullptr;
    NoteFormTest::TearDown();
  }
  std::vector<std::string> Lines(uint32_t now) {
    std::vector<std::string> out;
    // Joining both parts lets one string check them together. The level is padded to three places,
    // so level 7 gives two spaces and level 12 one.
    for (const auto& l : log_->SkillIndicatorLines(now)) out.push_back(l.Level + "|" + l.Value);
    return out;
  }
  Tgk_Role role_;
  Tqel_HighLevelSkill skill_;
  Tgk_CommandForm command_;
};

TEST_F(SkillIndicatorTest, TheHeldToolAndTheRunningWorkAndPractice) {
  role_.CommonSkills[2] = {7, 1234};
  role_.MasterySkills[5] = {12, 99};
  role_.CraftSkills[3] = {1, 2, 6, 500};   // 500 x 100 div (10^2 x 10) = 50%
  role_.CraftSkills[9] = {1, 3, 96, 0};
  role_.PracticeSkill = {3, 42};
  const struct {
    uint8_t tool;
    std::vector<std::string> lines;
  } tools[] = {
      {0, {}},
      {3, {"  7|1234"}},
      {103, {"  6|50%"}},
      {206, {" 12|99"}},
      {12, {}},  // no such craft
  };
  for (const auto& t : tools) {
    // The kind picks the table as well as the entry: 3 shows CommonSkills[2] and 206 shows
    // MasterySkills[5]. A craft shows a percentage where the other two show the plain value.
    role_.HeldToolKind = t.tool;
    EXPECT_EQ(Lines(1000), t.lines) << int(t.tool);
  }
  role_.HeldToolKind = 0;

  // A work result shows its craft for 10 s, then is forgotten.
  skill_.LastChangedEntry = 10;
  skill_.LastChangeTick = 1000;
  EXPECT_EQ(Lines(10999), std::vector<std::string>{" 96|0%"});
  EXPECT_EQ(Lines(11000), std::vector<std::string>{});
  EXPECT_EQ(skill_.LastChangedEntry, 0);

  // The practice in its three modes, drawn after the held tool.
  role_.HeldToolKind = 3;
  skill_.TrainingActive = 5;
  skill_.PracticedEntry = 4;
  // Kind 0 shows the craft named by PracticedEntry, here 4 for CraftSkills[3]. Kind 1 shows the
  // role's PracticeSkill. Kind 2 shows the record or, once a practice item is set, the mastery
  // entry of that item.
  skill_.TrainingKind = 0;
  EXPECT_EQ(Lines(20000), (std::vector<std::string>{"  7|1234", "  6|50%"}));
  role_.HeldToolKind = 0;
  skill_.TrainingKind = 1;
  EXPECT_EQ(Lines(20000), std::vector<std::string>{"  3|42"});
  skill_.TrainingKind = 2;
  skill_.PracticeRecord = 2;
  EXPECT_EQ(Lines(20000), std::vector<std::string>{"  7|1234"});
  skill_.PracticeItem = 63182 + 110 + 55;  // row 5 of the cycle: entry 3
  role_.MasterySkills[3] = {4, 8};
  EXPECT_EQ(Lines(20000), std::vector<std::string>{"  4|8"});
}

TEST_F(SkillIndicatorTest, PracticeItemsAndPercentages) {
  const struct {
    uint16_t id;
    int32_t entry;
  } items[] = {{63181, 0}, {63182, 5}, {63191, 5}, {63192, 6}, {63291, 10}, {63292, 5}, {63511, 10}, {63512, 0}};
  // Ten neighbouring ids share an entry and eleven such groups make a cycle of 110, so 63292
  // starts again with 5. Three cycles end at 63511; the ids just outside give 0.
  for (const auto& i : items) EXPECT_EQ(Tgk_NoteForm::PracticeEntryOfItem(i.id), i.entry) << i.id;
  // The divisor is (level + 4) squared times 10. Level 0 gives 15900 / 160 = 99.4, cut to 99.
  // Level 100 gives 200000000000 / 108160, and the result is not held at 100.
  EXPECT_EQ(Tgk_NoteForm::SkillPercent(0, 159), "99%");
  EXPECT_EQ(Tgk_NoteForm::SkillPercent(100, 2000000000), "1849112%");  // the product needs 64 bits
}

TEST_F(SkillIndicatorTest, BonusStatesRemindEverySixtySeconds) {
  command_.QuickPointRemoval = 1;
  // The first call with a state on only starts the timer. At 60999 it has run 59999 ms, and at
  // 61000 the full minute is reached.
  log_->BonusReminders(1000);
  log_->BonusReminders(60999);
  EXPECT_TRUE(log_->Notices.empty());
  log_->BonusReminders(61000);
  ASSERT_EQ(log_->Notices.size(), 1u);
  EXPECT_EQ(log_->Notices[0].Text, "你现在是快速消点状态下.....");
  log_->Notices.clear();
  // The second state joins the timer that is already running, so one call at 121000 queues both
  // reminders.
  skill_.DoubleProficiency = 4;
  log_->BonusReminders(121000);
  ASSERT_EQ(log_->Notices.size(), 2u);
  EXPECT_EQ(log_->Notices[1].Text, "你现在是熟练度加倍加成状态下.....");
  log_->Notices.clear();
  // Both states over: the timer stops; a new state starts it afresh.
  command_.QuickPointRemoval = 0;
  // A value of 5 does not count as active, while 4 above and 1 below do. With both states off the
  // start is set to 0, and the next state has to wait a full minute from its own first call at
  // 200000.
  skill_.DoubleProficiency = 5;
  log_->BonusReminders(200000);
  EXPECT_EQ(command_.ReminderStart, 0u);
  skill_.DoubleProficiency = 1;
  log_->BonusReminders(200000);
  log_->BonusReminders(259999);
  EXPECT_TRUE(log_->Notices.empty());
}

}  // namespace
