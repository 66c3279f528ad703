// Chat requests carry the item links of the chat input line.
#include <gtest/gtest.h>

#include "support/chat_line.h"

#include "msg_sender_fixture.h"
#include "platform/code_page.h"
#include "ui/gk_editor.h"

namespace {

TEST_F(MsgSenderTest, ChatRequestsCarryTheChatLineLinks) {
  ScopedLocaleName locale("zh_CN.GBK");
  Tgk_Editor& line = *bar.ChatEditor;
  ASSERT_TRUE(GameSender->SendChannelChat(1, "hi"));
  // The length is given because the text begins with a zero byte, which would end a plain literal.
  // That byte marks the link; the five after it are its key.
  InsertEditorText(line, std::string("\0\x34\x12\x01\x00\x07", 6));
  InsertEditorText(line, std::string("\0\x02\x00\x03\x00\x08", 6));
  ASSERT_TRUE(GameSender->SendChannelChat(1, "hi"));
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], std::string("\x02\x01\x00hi", 5));
  // After the request byte and the channel comes the number of links, then the keys without their
  // zero marker, then the text: 3 + 2 * 5 + 2 = 15 bytes.
  EXPECT_EQ(sent[1], std::string("\x02\x01\x02\x34\x12\x01\x00\x07\x02\x00\x03\x00\x08hi", 15));
}

}  // namespace
