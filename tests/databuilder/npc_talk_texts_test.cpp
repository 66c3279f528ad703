// The NPC talk's texts file: what the writer puts in, the reader gives back
// whole, and a text the reader would split is refused.
#include "npc_talk_texts.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(NpcTalkTextFile, TheDemoTextsComeBackWhole) {
  const NpcTalkTextTable demo = databuilder::DemoNpcTalkTexts();
  NpcTalkTextTable read;
  ASSERT_TRUE(ReadNpcTalkTexts(databuilder::NpcTalkTextFile(demo), read));
  EXPECT_EQ(read.EventQuestion, demo.EventQuestion);
  EXPECT_EQ(read.EventJoin, demo.EventJoin);
  EXPECT_EQ(read.EventWarning, demo.EventWarning);
  for (size_t row = 0; row < 11; ++row) {
    EXPECT_FALSE(read.Encounters[row].Situation.empty()) << row;
    EXPECT_EQ(read.Encounters[row].Situation, demo.Encounters[row].Situation) << row;
    EXPECT_EQ(read.Encounters[row].Reactions, demo.Encounters[row].Reactions) << row;
    EXPECT_EQ(read.Encounters[row].Outcomes, demo.Encounters[row].Outcomes) << row;
  }
  for (size_t row = 0; row < 24; ++row) {
    const uint8_t kind = static_cast<uint8_t>(row + 17);
    EXPECT_EQ(read.Stories[row].Speakers, demo.Stories[row].Speakers) << row;
    EXPECT_NE(read.Stories[row].Speakers[static_cast<size_t>(TMir_NpcTalk::StoryLineCount(kind) - 1)], 0) << row;
    // The last two stories take their lines from the event texts.
    const size_t lines = kind >= 39 ? 0 : static_cast<size_t>(TMir_NpcTalk::StoryLineCount(kind));
    EXPECT_EQ(read.Stories[row].Lines.size(), lines) << row;
    EXPECT_EQ(read.Stories[row].Lines, demo.Stories[row].Lines) << row;
  }
  EXPECT_EQ(databuilder::DemoStoryEventTexts().size(), 12u);
}

TEST(NpcTalkTextFile, ATextTheReaderWouldSplitIsRefused) {
  for (const char* text : {"a|b", "a\nb", "a\rb"}) {
    NpcTalkTextTable t;
    t.Encounters[3].Outcomes[2] = text;
    EXPECT_THROW(databuilder::NpcTalkTextFile(t), std::invalid_argument) << text;
  }
}

}  // namespace
