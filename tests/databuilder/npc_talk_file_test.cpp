// The talk texts file: what the writer puts down the client's reader takes
// back row by row, and rows left empty stay empty.
#include <gtest/gtest.h>

#include "demo_task_npc.h"
#include "npc_talk_texts.h"
#include "features/orgs/org_windows.h"

namespace {

// Sends talk tables through the tool's writer and the client's reader in memory, with no file on
// disk. The first test fills a few rows by hand and compares them after the trip; the second does
// the same with the demo's own table and checks its story against the client's page count.
TEST(NpcTalkFileTest, TheReaderTakesBackWhatTheWriterWrote) {
  NpcTalkTextTable written;
  written.Encounters[3].Situation = "路边有人";
  for (size_t i = 0; i < 4; ++i) {
    written.Encounters[3].Reactions[i] = "r" + std::to_string(i);
    written.Encounters[3].Outcomes[i] = "o" + std::to_string(i);
  }
  written.Stories[23].Lines = {"甲", "乙", "丙"};
  // Speakers run parallel to the lines; 0 and 65535 are the two ends of an unsigned 16-bit number.
  written.Stories[23].Speakers = {10570, 0, 65535};
  written.EventQuestion = "问";
  written.EventJoin = "加入";
  written.EventWarning = "小心";
  NpcTalkTextTable read;
  ASSERT_TRUE(ReadNpcTalkTexts(databuilder::NpcTalkTextFile(written), read));
  EXPECT_EQ(read.Encounters[3].Situation, "路边有人");
  EXPECT_EQ(read.Encounters[3].Outcomes[3], "o3");
  // The row just before the filled one: a reader off by one would put text here.
  EXPECT_TRUE(read.Encounters[2].Situation.empty());
  EXPECT_EQ(read.Stories[23].Lines, written.Stories[23].Lines);
  EXPECT_EQ(read.Stories[23].Speakers, written.Stories[23].Speakers);
  EXPECT_TRUE(read.Stories[0].Lines.empty());
  EXPECT_EQ(read.EventQuestion, "问");
  EXPECT_EQ(read.EventJoin, "加入");
  EXPECT_EQ(read.EventWarning, "小心");
}

TEST(NpcTalkFileTest, TheDemoStoryHasAPagePerLineOfItsTalkKind) {
  NpcTalkTextTable read;
  ASSERT_TRUE(ReadNpcTalkTexts(databuilder::NpcTalkTextFile(databuilder::DemoNpcTalkTexts()), read));
  // Story rows start at talk kind 17, so kind 40 would be row 23.
  const auto& story = read.Stories[databuilder::kDemoTaskTalkKind - 17];
  EXPECT_EQ(static_cast<int32_t>(story.Lines.size()), TMir_NpcTalk::StoryLineCount(databuilder::kDemoTaskTalkKind));
  EXPECT_EQ(story.Speakers[0], databuilder::kDemoTaskNpcId);
}

}  // namespace
