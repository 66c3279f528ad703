/*
 * Feeds raw payloads for chat, notices, emotes, second names and assessments to the stage and
 * checks the log rows, notices and character state that result. Chat puts channel, sender and a
 * link count before the text, and Notice puts only a kind before it. Most loops clear the log
 * before each message, because an expected empty line means that no row was added. Some tests swap
 * globals such as the second log, the command bar, the item table or the clock, and must put them
 * back before they end.
 */
#include <gtest/gtest.h>

#include "chars/gk_role.h"
#include "platform/errors.h"
#include "res/item_table.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform2.h"
#include "world_message_fixture.h"

namespace {

class ChatTest : public WorldMessageTest {
 protected:
  static std::string Chat(int channel, int32_t sender, const std::string& text) {
    return Byte(channel) + Le32(static_cast<uint32_t>(sender)) + Byte(0) + text;
  }
  static std::string Notice(int kind, const std::string& text) { return Byte(kind) + text; }
};

TEST_F(ChatTest, LinePerChannel) {
  AddOther(5, "five");
  const struct {
    int channel;
    std::string line;
    int kind;
  } cases[] = {
      {1, "<全>five: hi", 1}, {2, "<仙>five: hi", 2}, {3, "<密>five: hi", 3}, {4, "<门>five: hi", 4},
      {5, "<组>five: hi", 5}, {6, "<队>five: hi", 6}, {7, "<轻>five: hi", 7}, {8, "<卖>five: hi", 8},
      {9, "<谣>five: hi", 9}, {12, "<友>five: hi", 13},
  };
  // The row kind equals the channel number except for channel 12, whose rows have kind 13.
  for (const auto& c : cases) {
    log.ClearLog();
    Send(4, Chat(c.channel, 5, "hi"));
    ASSERT_FALSE(log.Rows.empty()) << c.channel;
    EXPECT_EQ(log.Rows.back().Text, c.line) << c.channel;
    EXPECT_EQ(log.Rows.back().Kind, c.kind) << c.channel;
    // The log keeps no sender for the rumour rows.
    EXPECT_EQ(log.Rows.front().SenderId, c.channel == 9 ? -1 : 5) << c.channel;
  }
  // The rumour channel hides the sender from a player character.
  stage.OwnId = 1100;
  // The own id decides here: the same message named five in the loop above, and with own id 1100
  // the name is left out.
  Send(4, Chat(9, 5, "hi"));
  EXPECT_EQ(LastRow(), "<谣>: hi");
}

TEST_F(ChatTest, GameMastersNeedNoRosterEntry) {
  // None of these ids is in the roster. 100 and 400 are the ends of the game master range and get
  // a name built from the id; 99 and 401 lie just outside and are dropped like other unknown
  // senders on channel 1.
  const struct {
    int32_t id;
    std::string line;
  } cases[] = {{100, "<全>GM100: hi"}, {400, "<全>GM400: hi"}, {401, ""}, {99, ""}};
  for (const auto& c : cases) {
    log.ClearLog();
    Send(4, Chat(1, c.id, "hi"));
    EXPECT_EQ(LastRow(), c.line) << c.id;
  }
}

TEST_F(ChatTest, BlockedAndMissingSenders) {
  AddOther(5, "five");
  // The block list holds ids as text. It also covers channel 2, which would otherwise let through
  // even a sender who is not in the roster.
  settings.BlockList = {"5"};
  Send(4, Chat(2, 5, "hi"));
  Send(4, Chat(1, 5, "hi"));
  EXPECT_TRUE(log.Rows.empty());
  // A sender missing from the roster reaches channel 2 only, without a name.
  Send(4, Chat(1, 6, "hi"));
  EXPECT_TRUE(log.Rows.empty());
  Send(4, Chat(2, 6, "hi"));
  EXPECT_EQ(LastRow(), "<仙>: hi");
  // Game masters are never blocked.
  settings.BlockList = {"120"};
  Send(4, Chat(1, 120, "hi"));
  EXPECT_EQ(LastRow(), "<全>GM120: hi");
}

TEST_F(ChatTest, FriendChannelNeedsTheOption) {
  AddOther(5, "five");
  // Sender 5 is known and not blocked, so the option alone drops this line; LinePerChannel shows
  // the same channel getting through.
  bar.FriendChannelOption = 0;
  Send(4, Chat(12, 5, "hi"));
  EXPECT_TRUE(log.Rows.empty());
}

TEST_F(ChatTest, WhisperRemembersThePartnerAndQuietTalkShowsABubble) {
  AddOther(5, "five");
  Send(4, Chat(3, 5, "psst"));
  ASSERT_EQ(talkers.Count, 1);
  EXPECT_EQ(talkers.Ids[0], 5);
  EXPECT_EQ(talkers.Names[0], "five");
  // The bubble takes the bare text, without the channel mark and sender name that the log row has.
  Send(4, Chat(7, 5, "hello"));
  EXPECT_EQ(Man(5)->BubbleText, "hello");
  EXPECT_EQ(Man(5)->BubbleShown, 1);
}

TEST_F(ChatTest, RecentPartnersKeepTenWithoutRepeats) {
  // Twelve partners go into ten places, so 1 and 2 drop out and the list runs from 3 to 12.
  // Partner 5 therefore sits at index 2, and adding it again moves nothing.
  for (int32_t id = 1; id <= 12; ++id) talkers.AddTalker(id, "p");
  talkers.AddTalker(5, "again");
  ASSERT_EQ(talkers.Count, 10);
  EXPECT_EQ(talkers.Ids[0], 3);
  EXPECT_EQ(talkers.Ids[2], 5);
  EXPECT_EQ(talkers.Names[2], "p") << "a known partner keeps its name and place";
}

TEST_F(ChatTest, FlowersAndLanterns) {
  AddOther(5, "five");
  AddPlayer(6, "six");
  // The text begins with the target's id. 77 is the own role, addressed as hero or 你, and other
  // targets are looked up in the roster. A flower text of two blanks counts as no message and gets
  // the wordless line.
  const struct {
    int channel;
    int32_t target;
    std::string text, line;
  } cases[] = {
      {11, 77, "love", "<情>five: hero, love"},
      {11, 6, "love", "<情>five封six说: love"},
      {11, 6, "  ", "<情>five送花给six"},
      {13, 77, "wish", "<愿>five: hero,wish"},
      {13, 77, "", "<愿>five默然不语地送了一个天灯给你"},
      {13, 6, "wish", "<愿>five为six许愿: wish"},
      {13, 6, "", "<愿>five默然不语地送了一个天灯给six"},
      {13, 8, "wish", ""},  // a target not in the roster: dropped
  };
  for (const auto& c : cases) {
    log.ClearLog();
    Send(4, Chat(c.channel, 5, Le32(static_cast<uint32_t>(c.target)) + c.text));
    EXPECT_EQ(LastRow(), c.line) << c.channel << " " << c.target;
    if (!c.line.empty()) { EXPECT_EQ(log.Rows.back().Kind, 14); }
  }
}

TEST_F(ChatTest, BrokenMessagesEndTheHandling) {
  AddOther(5, "five");
  // Broken input ends in two ways: a negative sender or a cut id throws RangeError, while too many
  // links just ends the handling. In neither case may a row reach the log.
  EXPECT_THROW(Send(4, Chat(1, -3, "hi")), RangeError);
  EXPECT_THROW(Send(4, Byte(1) + Le32(5).substr(0, 3)), RangeError);
  Send(4, Byte(1) + Le32(5) + Byte(6) + "hi");  // more than five links
  EXPECT_THROW(Send(4, Chat(11, 5, "ab")), RangeError);  // target id cut
  EXPECT_TRUE(log.Rows.empty());
}

TEST_F(ChatTest, WherePlayersOfSeveralServersMeetTheCampChannelStaysHomeAndTheNearbyOneIsMasked) {
  AddOther(5, "five");
  AddOther(6, "six");
  // The server text makes six a player from elsewhere, while five keeps the same text as the own
  // role.
  Player(6)->ServerText = "north";
  // On map 17334 the camp line of five is kept under another mark, and on 17336 that of six is
  // dropped. Map 17335 masks six on channel 7 but not on channel 1. Map 17337 lies outside the
  // rule, so the usual <队> line appears.
  const struct {
    uint16_t map;
    int channel;
    int32_t sender;
    std::string line;  // "" dropped
  } cases[] = {
      {17334, 6, 5, "<伺服器>five: hi"}, {17336, 6, 6, ""}, {17335, 7, 6, "<轻>蒙面人: hi"},
      {17335, 1, 6, "<全>six: hi"},       {17337, 6, 6, "<队>six: hi"},
  };
  for (const auto& c : cases) {
    log.ClearLog();
    Own().SetMap(c.map);
    Send(4, Chat(c.channel, c.sender, "hi"));
    EXPECT_EQ(LastRow(), c.line) << c.map << " " << c.channel;
  }
  EXPECT_EQ(Man(6)->BubbleText, "hi") << "the masked speaker's bubble";
}

TEST_F(ChatTest, NoticesByKind) {
  Tgk_NoteForm2 second;
  // The global points at a local form, so it has to be null again before this test returns.
  MessageLog2 = &second;
  Send(20, Notice(1, "sun"));
  EXPECT_EQ(LastRow(), "每日公告: sun");
  EXPECT_EQ(log.Rows.back().Kind, 10);
  Send(20, Notice(3, "rain"));
  EXPECT_EQ(LastRow(), "系统讯息: rain");
  EXPECT_EQ(log.Rows.back().Kind, 12);
  Send(20, Notice(13, "plain"));
  EXPECT_EQ(LastRow(), "plain");
  EXPECT_EQ(log.Rows.back().Kind, 14);
  // Kind 7 goes to the second log and is stored there with row kind 23. Kind 14 below adds nothing
  // to that log, so seven stays its last line.
  Send(20, Notice(7, "seven"));
  ASSERT_FALSE(second.Lines.empty());
  EXPECT_EQ(second.Lines.back(), "seven");
  EXPECT_EQ(second.Records[static_cast<size_t>(second.Count() - 1)].Kind, 23);
  Send(20, Notice(14, "none"));
  EXPECT_EQ(second.Lines.back(), "seven");
  Send(120, "cheap");
  EXPECT_EQ(LastRow(), "<卖>: cheap");
  EXPECT_EQ(log.Rows.back().Kind, 15);
  MessageLog2 = nullptr;
}

TEST_F(ChatTest, ADayChangeAgesThePerishableGoods) {
  // Two pieces of a page-3 item of the table's top record.
  constexpr size_t kRecord = 29989;
  constexpr uint16_t kBread = 2105;
  // ItemTable and ItemIdIndex are shared by the whole test program. Both changed entries are saved
  // here and written back at the end, or later tests would see a changed item.
  const ItemRecord savedRecord = ItemTable[kRecord];
  const uint16_t savedIndex = ItemIdIndex[kBread];
  ItemTable[kRecord] = ItemRecord{};
  ItemTable[kRecord].SetId(kBread);
  ItemTable[kRecord].SetKind(21);
  ItemIdIndex[kBread] = static_cast<uint16_t>(kRecord);
  OwnRole->AddItem(kBread, 1, 10, 0);
  OwnRole->AddItem(kBread, 2, 3, 0);
  // The second number is the days passed. Each piece loses them from its extra byte: 10 - 3 leaves
  // 7, while 3 - 3 leaves nothing and the piece is removed.
  Send(20, Byte(4) + Le32(0) + Le32(3) + Le32(0));
  EXPECT_EQ(stage.DaysPassed, 3);
  ASSERT_EQ(OwnRole->CountItem(kBread), 1) << "the piece of three days rotted";
  EXPECT_EQ(OwnRole->Pages[2].Entries[0].Extra, 7);
  // As a signed number this is -1. The refusal comes before any ageing, so the remaining piece
  // keeps its 7; the cut number in the next message has to behave the same way.
  EXPECT_THROW(Send(20, Byte(4) + Le32(0) + Le32(0xFFFFFFFFu)), RangeError);
  EXPECT_THROW(Send(20, Byte(4) + Le32(0) + W(1)), RangeError);
  EXPECT_EQ(OwnRole->Pages[2].Entries[0].Extra, 7);
  ItemTable[kRecord] = savedRecord;
  ItemIdIndex[kBread] = savedIndex;
}

TEST_F(ChatTest, KillNotesKeepTheFiftyNewest) {
  const auto saved = Tgk_StageCtrl::DateTimeNow;
  // A fixed clock makes the time stamps predictable; the fraction .5 is noon. The hook is static,
  // so it outlives this test unless it is restored.
  Tgk_StageCtrl::DateTimeNow = [] { return 46000.5; };  // 2025/12/9 12:00:00
  // This text also contains 你杀死, the words of the kill notes, so that phrase alone cannot tell the
  // two lists apart.
  Send(20, Notice(2, "bandit将你杀死"));
  ASSERT_EQ(settings.DeathNotes.size(), 1u);
  EXPECT_EQ(settings.DeathNotes[0], "2025/12/9 12:00:00:bandit将你杀死");
  // Notes 0 to 54 are sent and 50 are kept, so wolf0 to wolf4 fall out at the front and wolf54 is
  // the last.
  for (int i = 0; i < 55; ++i) Send(20, Notice(2, "你杀死wolf" + std::to_string(i)));
  ASSERT_EQ(settings.KillerNotes.size(), 50u);
  EXPECT_EQ(settings.KillerNotes.back(), "2025/12/9 12:00:00:你杀死wolf54");
  Send(20, Notice(2, "nothing"));
  EXPECT_EQ(settings.DeathNotes.size(), 1u);
  Tgk_StageCtrl::DateTimeNow = saved;
}

TEST_F(ChatTest, TimeTextNeedsTheSlashAtTwentyThree) {
  // With two bytes for each Chinese character the nine before the date take 18, the year ends at
  // 22 and the slash stands at 23. The blank in this text moves it to 24, so no time is taken.
  Send(20, Notice(3, "目前伺服器的时间为 2026/12/14"));
  EXPECT_EQ(stage.ServerTimeText, "");
  Send(20, Notice(3, "目前伺服器的时间为2026/12/14 18:00"));
  EXPECT_EQ(stage.ServerTimeText, "2026/12/14 18:00");
}

TEST_F(ChatTest, ServerSavingFlag) {
  // The saving notice stops the own character's planned walk in the game
  // stage only; in any stage it sets the flag.
  for (const int stageNumber : {1, 3}) {
    stage.Stage = stageNumber;
    stage.ServerSaving = 0;
    // A planned walk is set up anew for each stage number, so the second round does not inherit
    // the -1 or the flag of the first.
    MapCharacters->PathState = 2;
    Send(20, Notice(3, "系统存档中"));
    EXPECT_EQ(stage.ServerSaving, 1) << stageNumber;
    EXPECT_EQ(MapCharacters->PathState, stageNumber == 3 ? -1 : 2) << stageNumber;
  }
  Send(20, Notice(3, "rain"));
  EXPECT_EQ(stage.ServerSaving, 1);
  Send(20, Notice(3, "系统存档结束"));
  EXPECT_EQ(stage.ServerSaving, 0);
}

TEST_F(ChatTest, DayChangeCountsDaysAndRefusesNegativeOnes) {
  Send(20, Byte(4) + Le32(0) + Le32(3) + Le32(0));
  // The days add up, 3 + 2 = 5, and the message is accepted without the third number that the
  // first one carries.
  Send(20, Byte(4) + Le32(0) + Le32(2));
  EXPECT_EQ(stage.DaysPassed, 5);
  EXPECT_THROW(Send(20, Byte(4) + Le32(0) + Le32(0xFFFFFFFF)), RangeError);
  EXPECT_THROW(Send(20, Byte(4) + Le32(0) + W(1)), RangeError);
  EXPECT_EQ(stage.DaysPassed, 5);
}

TEST_F(ChatTest, AssessmentNamesTheTarget) {
  Tgk_CommandForm commands;
  commands.TargetName = "wolf";
  CommandBar = &commands;
  const struct {
    int index;
    std::string notice;
  } cases[] = {{1, "wolf 简直就是不堪一击!"},
               {2, "你赤手空拳就可以打败 wolf 这种对手"},
               {3, "嘿嘿! 这下看 wolf 要往哪里跑?"},
               {7, "你需要些运气才能打败这样的敌人..."}};
  for (const auto& c : cases) {
    Send(117, Byte(c.index));
    EXPECT_EQ(LastNotice(), c.notice) << c.index;
  }
  const size_t n = log.Notices.size();
  // Index 10 has no sentence, so the number of notices must stay the same.
  Send(117, Byte(10));
  EXPECT_EQ(log.Notices.size(), n);
  CommandBar = nullptr;
}

TEST_F(ChatTest, SecondNameAndEmote) {
  AddOther(5, "five");
  // Second names are cut to 16 bytes: "the quick brown " is exactly that long, including the blank
  // at its end.
  Send(21, Le32(5) + "the quick brown fox");
  EXPECT_EQ(Player(5)->SecondName, "the quick brown ");
  // 77 is the own role, whose new second name is also announced in a notice.
  Send(21, Le32(77) + "sage");
  EXPECT_EQ(LastNotice(), "外号更改为 sage");
  Send(19, Le32(5) + Le32(0) + Byte(3));
  EXPECT_EQ(Man(5)->FaceShown, 1);
  // The first emote left this at 1. Without the reset the last check could not tell a suppressed
  // emote from a shown one.
  Man(5)->FaceShown = 0;
  bar.EmoteOption = 0;
  Send(19, Le32(5) + Le32(0) + Byte(3));
  EXPECT_EQ(Man(5)->FaceShown, 0);
}

}  // namespace
