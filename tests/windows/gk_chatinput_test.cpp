// The control bar's chat input: throttle, coma and mute, the channel rules of
// the three connection modes, the world repeat check, the history, the word
// filter and the whisper partner.
#include <gtest/gtest.h>

#include "chat_fixture.h"
#include "features/events/dov_warkind19form.h"
#include "features/ships/mir_cartmanager.h"
#include "features/ships/mir_ctrlboat.h"
#include "res/dgl_dirtyword.h"
#include "ui/gk_editor.h"
#include "windows/gk_channelpop.h"
#include "windows/gk_dlgbutton.h"
#include "windows/gk_selecttalkerform.h"
#include "world/map/gk_mapctrl.h"

namespace {

class ChatInputTest : public ChatWorld {
 protected:
  // Types the text on the channel and presses Enter 2 s after the last try.
  void Say(int channel, const std::string& text) {
    bar->ChooseChannel(channel);
    bar->ChatEditor->SetText(text);
    FrameNow += Tgk_ControlForm::ChatThrottleMs;
    bar->SendChatLine();
  }
  const std::string& Editor() const { return bar->ChatEditor->Text; }
};

TEST_F(ChatInputTest, TheThrottleCountsFromTheLastPassedAttempt) {
  bar->ChooseChannel(7);
  bar->ChatEditor->SetText("one");
  FrameNow = bar->LastChatTick + 1999;
  bar->SendChatLine();
  EXPECT_EQ(Editor(), "one") << "1999 ms after the bar was made";
  EXPECT_TRUE(Sent().empty());
  FrameNow += 1;
  bar->SendChatLine();
  EXPECT_EQ(Editor(), "");
  EXPECT_EQ(Sent().size(), 1u);

  // Coma: the notice, the text kept, the throttle not restarted.
  const uint32_t passed = bar->LastChatTick;
  role.StatusCounters[9] = 71;
  bar->ChatEditor->SetText("two");
  FrameNow += 5000;
  bar->SendChatLine();
  EXPECT_EQ(Notices(), std::vector<std::string>{"昏迷中......"});
  EXPECT_EQ(Editor(), "two");
  role.StatusCounters[9] = 70;
  // An empty editor does not restart it either.
  bar->ChatEditor->Clear();
  bar->SendChatLine();
  EXPECT_EQ(bar->LastChatTick, passed);
  // A muted attempt does, silently, and keeps the text.
  ChatAllowed = false;
  bar->ChooseChannel(0);
  bar->ChatEditor->SetText("three");
  bar->SendChatLine();
  EXPECT_EQ(bar->LastChatTick, FrameNow);
  EXPECT_EQ(Editor(), "three");
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(Sent().empty());
  // Muted players still reach the service channel.
  Say(7, "help");
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(ChatInputTest, EachChannelOfTheGameServerSendsItsRequestAndEchoes) {
  OwnPlayer().FactionId = 3;
  OwnPlayer().OrgId = 4;
  men.OwnCharacter().PartyId = 9;
  role.Water = 10;
  AddPlayer(7001, "Pal", true);
  men.GetByIndex(1)->SetPosition(100, 100);  // in view, on the own map
  men.GetByIndex(1)->MapNumber = 1000;
  // The nearby characters are those the map view drew this frame.
  Tgk_MapCtrl view;
  MapView = &view;
  men.CollectForDrawing(0, 0);
  settings.FriendNames = {"Pal"};
  settings.FriendMarks = {FriendChatMark};
  settings.FriendIds = {"7001"};
  bar->WhisperTarget = 7001;
  bar->ChannelButton->SetChannel(8);  // only the game masters' mode reaches 8
  const std::string id = std::string("\x59\x1B\x00\x00", 4);  // 7001
  const std::string links(1, '\0');                             // an empty link block
  const struct {
    int channel;
    std::string request;
    std::string echo;
  } cases[] = {
      {0, std::string("\x02\x01", 2) + links + "hi", "<全>Me: hi"},
      {1, "\x03" + id + links + "hi", "<密>Me->Pal: hi"},
      {2, "\x04" + links + "\x01" + id + "hi", "<轻>Me: hi"},
      {3, std::string("\x02\x04", 2) + links + "hi", "<门>Me: hi"},
      {4, std::string("\x02\x05", 2) + links + "hi", "<组>Me: hi"},
      {5, std::string("\x02\x06", 2) + links + "hi", "<队>Me: hi"},
      {6, "\x04\xFF\x01" + id + links + "hi", "<友>Me: hi"},
      {7, "\xC7\x04hi", "<客>Me: hi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channel);
    Say(c.channel, "hi");
    EXPECT_EQ(Sent(), std::vector<std::string>{c.request});
    EXPECT_EQ(LastChatLine(), c.echo);
    EXPECT_EQ(Editor(), "");
  }
  MapView = nullptr;
  EXPECT_EQ(role.Water, 8) << "the sect channel costs 2";
  EXPECT_EQ(men.OwnCharacter().BubbleText, "hi") << "the nearby line shows over the own character";
}

TEST_F(ChatInputTest, RefusalsKeepTheTextOrDropTheLineAsTheRuleSays) {
  const struct {
    const char* name;
    int channel;
    std::function<void()> arrange;
    std::vector<std::string> notices;
    bool kept;
  } cases[] = {
      {"no faction", 3, [] {}, {}, true},
      {"no organisation", 4, [] {}, {}, true},
      {"no party", 5, [] {}, {}, true},
      {"public mute", 0, [] { PublicChatAllowed = false; }, {}, true},
      {"no whisper partner", 1, [] {}, {"未选定交谈对象"}, false},
      {"partner gone", 1, [this] { bar->WhisperTarget = 4242; }, {"此人不在线上"}, false},
      {"no marked friend", 6, [] {}, {"请在好友名单设定交谈的朋友"}, false},
      // A marked friend who is not online: the request builder sends nothing
      // and shows nothing; the line is echoed and stored as for a sent one.
      {"marked friend offline", 6, [this] {
         settings.FriendNames = {"Gone"};
         settings.FriendMarks = {FriendChatMark};
       }, {}, false},
      {"too little drink", 3, [this] { OwnPlayer().FactionId = 1; role.Water = 1; }, {"饮水度不足"}, false},
      {"jail", 0, [this] { men.OwnCharacter().MapNumber = 1802; },
       {"被关在监狱内的玩家，仅能使用\"传音入密\"，\"轻声细语\"和\"好友交谈\"频道"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    Say(c.channel, "hey");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Notices(), c.notices);
    EXPECT_EQ(Editor(), c.kept ? "hey" : "");
    EXPECT_EQ(bar->History[(bar->HistoryIndex + 19) % 20] == "hey", !c.kept) << "dropped lines are stored";
    bar->History = {};
    PublicChatAllowed = true;
    bar->WhisperTarget = 0;
    OwnPlayer().FactionId = 0;
    men.OwnCharacter().MapNumber = 1000;
    settings.FriendNames.clear();
    settings.FriendMarks.clear();
  }
}

TEST_F(ChatInputTest, TheSameWorldLinePassesThreeTimes) {
  for (int i = 0; i < 3; ++i) {
    Say(0, "abc");
    EXPECT_EQ(Sent().size(), 1u) << i;
  }
  for (const char* again : {"abc", "abc "}) {
    Say(0, again);
    EXPECT_TRUE(Sent().empty()) << again;
    EXPECT_EQ(Notices(), std::vector<std::string>{"换个话题吧"});
    EXPECT_EQ(Editor(), again);
  }
  Say(0, "new");
  Say(0, "abc");
  EXPECT_EQ(Sent().size(), 2u) << "another line resets the count";
}

TEST_F(ChatInputTest, ContestModeRules) {
  link.ContestServerFlag = true;
  Say(7, "ask");
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Editor(), "") << "cleared and stored, not sent";
  EXPECT_EQ(bar->History[0], "ask");
  Say(2, "psst");
  EXPECT_EQ(LastChatLine(), "<轻>蒙面人: psst");
  Sent();
  // World: drink 5 needed and taken only above the 100-value.
  role.Water = 4;
  Say(0, "w1");
  EXPECT_EQ(Sent().size(), 1u);
  role.ContestChatValue = 101;
  Say(0, "w2");
  EXPECT_EQ(Notices(), std::vector<std::string>{"饮水度不足"});
  role.Water = 6;
  Say(0, "w3");
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_EQ(role.Water, 1);
  // Party chat without a party.
  Say(5, "team");
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(ChatInputTest, TheSecondServerQueuesItsOwnShortMessages) {
  link.OnSecondServer = true;
  AddPlayer(0x01020304, "Far");
  bar->WhisperTarget = 0x01020304;
  const struct {
    int channel;
    std::string bytes;
    std::string echo;
  } cases[] = {
      {0, std::string("\x31\x2E\x01", 3) + "yo", "<全>Me: yo"},
      {1, std::string("\x31\x2E\x02", 3) + "yo", "<桌>Me: yo"},
      {2, std::string("\x31\x2E\x03", 3) + "yo", "<队>Me: yo"},
      {3, std::string("\x31\x2F\x04\x03\x02\x01", 6) + "yo", "<密>Me->Far: yo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channel);
    Say(c.channel, "yo");
    EXPECT_EQ(Sent(), std::vector<std::string>{c.bytes});
    EXPECT_EQ(LastChatLine(), c.echo);
  }
  Say(4, "yo");
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Editor(), "");
}

TEST_F(ChatInputTest, HistoryKeepsTwentyLines) {
  for (int i = 1; i <= 21; ++i) Say(7, "line" + std::to_string(i));
  EXPECT_EQ(std::count(bar->History.begin(), bar->History.end(), "line1"), 0);
  bar->HistoryPrev();
  EXPECT_EQ(Editor(), "line21");
  bar->HistoryPrev();
  EXPECT_EQ(Editor(), "line20");
  bar->HistoryNext();
  EXPECT_EQ(Editor(), "line21");
  bar->HistoryNext();
  EXPECT_EQ(Editor(), "line2") << "the oldest kept line";
}

TEST_F(ChatInputTest, ForbiddenWordsLoseWholeCharactersOnly) {
  DGL_DirtyWord words;
  DirtyWords = &words;
  words.AddWord("");
  words.AddWord("BAD");
  words.AddWord("\xB0\x41");  // a GBK character whose second byte is "A"
  words.AddWord("\x41\xB0");  // "A" and a lead byte: never a whole character
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"a BAD bad day", "a   day"},  // the stage's test finds "BAD"; the copy finds "bad"
      {"a bad day", "a bad day"},    // the stage's test passes it: nothing is cut
      {"BaDBAD!", "!"},
      {"x\xB0\x41y", "xy"},
      {"\xB0\x61", "\xB0\x61"},  // the second byte is not folded, so no match
      {"A\xB0\x41", "A"},
      {"clean", "clean"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Tgk_ControlForm::FilterDirtyWords(c.text, Tgk_ControlForm::UpperAscii(c.text)), c.expected) << c.text;
  EXPECT_EQ(Tgk_ControlForm::FilterDirtyWords("bad", ""), "bad") << "a search text of another length cuts nothing";
  // Enter filters the editor's text and sends what is left.
  Say(7, "so BAD");
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(sent[0].size() - 3), "so ");
  DirtyWords = nullptr;
}

TEST_F(ChatInputTest, WhisperPartnerByIdAndByName) {
  AddPlayer(7001, "Pal");
  bar->SetWhisperTarget(4242);
  EXPECT_EQ(bar->WhisperTarget, 0) << "unknown ids are ignored";
  bar->SetWhisperTarget(7001);
  EXPECT_EQ(bar->WhisperTarget, 7001);
  EXPECT_EQ(bar->ChatChannel(), 1);
  EXPECT_EQ(LastChatLine(), "交谈对象设为 Pal");
  bar->SetWhisperTargetByName(true, "nobody");
  EXPECT_EQ(Notices(), std::vector<std::string>{"nobody 不在游戏中"});
  bar->ChooseChannel(0);
  bar->SetWhisperTargetByName(true, "pal");
  EXPECT_EQ(bar->ChatChannel(), 1);
  // On the second server outside its lobby maps the partner's channel is 3.
  link.OnSecondServer = true;
  bar->SetWhisperTarget(7001);
  EXPECT_EQ(bar->ChatChannel(), 3);
  EXPECT_EQ(bar->ChannelButton->Caption, "点人密频");
  bar->SetChannel(8);
  EXPECT_EQ(bar->ChatChannel(), 0) << "7 and 8 become 0";
}

TEST_F(ChatInputTest, ThePopUpChoosesTheChannelAndTheButtonSteps) {
  ASSERT_NE(ChannelPop, nullptr);
  // The channel's name is yellow, on the bar as on the sea panels' and the
  // hero battle's copies of the button (black vanished on their dark rows).
  EXPECT_EQ(bar->ChannelButton->FontColor, 0xFFE0);
  EXPECT_EQ(Tgk_DlgButton().FontColor, 0xFFE0);
  ChannelPop->MouseDown(0, ChannelPop->Left + 12, ChannelPop->Top + 14 + 18 * 4 + 17);
  EXPECT_EQ(bar->ChatChannel(), 4);
  EXPECT_EQ(bar->ChannelButton->Caption, "组织交谈");
  ChannelPop->MouseDown(0, ChannelPop->Left + 80, ChannelPop->Top + 14);
  EXPECT_EQ(bar->ChatChannel(), 4) << "outside the 64-pixel rows";
  bar->ChooseChannel(6);
  bar->ChannelButton->StepChannel();
  EXPECT_EQ(bar->ChatChannel(), 0) << "the steps wrap after 6";
  link.OnSecondServer = true;
  EXPECT_TRUE(Tgk_ChannelPop::ShortList());
  ChannelPop->MouseDown(0, ChannelPop->Left + 12, ChannelPop->Top + 114 + 18 * 2);
  EXPECT_EQ(bar->ChatChannel(), 2);
  bar->ChannelButton->StepChannel();
  EXPECT_EQ(bar->ChatChannel(), 0) << "and after 2 on the second server";
  men.OwnCharacter().MapNumber = 17335;
  EXPECT_FALSE(Tgk_ChannelPop::ShortList());
}

TEST_F(ChatInputTest, PassengersHearTheQuietChannelOnTheirVehicle) {
  TMir_CartManager lines;
  CartLines = &lines;
  lines.InsideView = 1;
  // Two fellow passengers on this map beside the own character.
  lines.AddVehicle(301);
  lines.Vehicles[0]->Seats = {kOwnId, 7001, 7002};
  AddPlayer(7001, "A", true);
  AddPlayer(7002, "B", true);
  role.VehicleId = 301;
  Say(2, "hi");
  const std::string ids = std::string("\x02\x59\x1B\x00\x00\x5A\x1B\x00\x00", 9);
  EXPECT_EQ(Sent(), std::vector<std::string>{"\x04" + std::string(1, '\0') + ids + "hi"});
  EXPECT_EQ(LastChatLine(), "<轻>Me: hi");
  EXPECT_EQ(men.OwnCharacter().BubbleText, "hi");
  // Off the line (riding flag clear) the nearby characters hear it again.
  lines.InsideView = 0;
  Say(2, "yo");
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x04\x00\x00yo", 5)});
  CartLines = nullptr;
}

TEST_F(ChatInputTest, TheShipPanelAndTheWarScreenTakeTheirOwnPartners) {
  AddPlayer(7001, "Pal");
  TMir_CtrlBoat panel;
  ShipPanel = &panel;
  panel.Visible = 1;
  bar->SetWhisperTarget(7001);
  bar->SetWhisperTargetByName(true, "PAL");
  // The panel's partner becomes the bar's as well.
  EXPECT_EQ(panel.TalkTarget, 7001);
  EXPECT_EQ(bar->WhisperTarget, 7001);
  // A double click on a row goes to the panel too (the log starts afresh:
  // the panel wrote its "交谈对象设为" lines into it).
  log->ClearLog();
  log->AddChatLine("Pal: hi", 1, 7002);
  panel.TalkTarget = 0;
  AddPlayer(7002, "Bob");
  handler.MouseX = log->Left + 30;
  handler.MouseY = log->Top + 40;
  log->Render(handler);
  log->DblClick();
  EXPECT_EQ(panel.TalkTarget, 7002);
  ShipPanel = nullptr;

  // The war-mode screen while the bar is hidden: its channel and partner.
  Tdov_Warkind_19_Form war;
  WarKindWindow = &war;
  war.Visible = 1;
  bar->Visible = 0;
  log->DblClick();
  EXPECT_EQ(war.TalkTarget, 7002);
  const uint8_t barChannel = bar->ChatChannel();
  ChannelPop->MouseDown(0, ChannelPop->Left + 12, ChannelPop->Top + 14 + 18 * 4 + 1);
  EXPECT_EQ(war.Channel, 4);
  EXPECT_EQ(bar->ChatChannel(), barChannel);
  // On the contest server double clicks are ignored.
  war.TalkTarget = 0;
  link.ContestServerFlag = true;
  log->DblClick();
  EXPECT_EQ(war.TalkTarget, 0);
  WarKindWindow = nullptr;
}

TEST_F(ChatInputTest, TheWhisperChannelResetsTheNameEntry) {
  Tgk_SelectTalkerForm entry;
  WhisperTargetWindow = &entry;
  entry.Editor->SetText("old");
  bar->ChooseChannel(1);
  EXPECT_EQ(entry.Editor->Text, "");
  EXPECT_EQ(handler.Focus, entry.Editor);
  entry.Editor->SetText("old");
  link.OnSecondServer = true;
  bar->ChooseChannel(1);
  EXPECT_EQ(entry.Editor->Text, "old") << "not on the second server";
  WhisperTargetWindow = nullptr;
}

}  // namespace
