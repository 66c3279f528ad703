/*
 * Follows a message along its possible routes: to an installed sink, to standard error when no box
 * can be shown, and through the check of environment variables that decides whether a box is
 * possible. Sinks and environment changes are tied to scopes, but the message title is shared
 * state that the headless test has to put back itself.
 */
#include "platform/show_message.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>
#include "support/scoped_env.h"

TEST(ShowMessageTest, SinkReceivesUtf8FromBothEntryPoints) {
  std::vector<std::string> got;
  ScopedMessageSink sink([&](const std::string& text) { got.push_back(text); });
  ShowMessage("\xCD\xAC\xD2\xE2");          // game text
  ShowMessageUtf8("\xE5\x90\x8C\xE6\x84\x8F");  // already UTF-8
  // The byte 0xFF cannot start a GBK character; it becomes a single question mark and the text
  // around it survives.
  ShowMessage("bad \xFF byte");
  // An empty message is still delivered, as the fourth entry.
  ShowMessage("");
  EXPECT_EQ(got, (std::vector<std::string>{"\xE5\x90\x8C\xE6\x84\x8F", "\xE5\x90\x8C\xE6\x84\x8F",
                                           "bad ? byte", ""}));
}

TEST(ShowMessageTest, SinksNestAndRestore) {
  std::vector<std::string> outer, inner;
  ScopedMessageSink a([&](const std::string& t) { outer.push_back(t); });
  {
    // The newest sink takes over completely: "one" must not reach the outer sink as well. Leaving
    // the block gives the messages back to the outer one.
    ScopedMessageSink b([&](const std::string& t) { inner.push_back(t); });
    ShowMessageUtf8("one");
  }
  ShowMessageUtf8("two");
  EXPECT_EQ(inner, std::vector<std::string>{"one"});
  EXPECT_EQ(outer, std::vector<std::string>{"two"});
}

TEST(ShowMessageTest, HeadlessGoesToStandardError) {
  ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
  // The cases below expect text on standard error, so the test stops here if a box could open
  // instead.
  ASSERT_FALSE(MessageBoxAvailable());
  struct Case {
    const char* title;
    std::string gbk;
    std::string line;
  } cases[] = {
      {"qzonline", "\xCD\xAC\xD2\xE2", "qzonline: \xE5\x90\x8C\xE6\x84\x8F\n"},
      {"", "plain", "plain\n"},
  };
  for (const auto& c : cases) {
    // An empty title drops the ": " separator too, which the second case checks with a bare
    // "plain" line.
    SetMessageTitle(c.title);
    testing::internal::CaptureStderr();
    ShowMessage(c.gbk);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
  }
  SetMessageTitle("qzonline");
}

TEST(ShowMessageTest, BoxNeedsADisplayAndARealDriver) {
  // Either display variable is enough, but an empty string counts as no display. The dummy and
  // offscreen drivers rule a box out even when a display is there, and the driver name is matched
  // without regard to case.
  struct Case {
    const char* display;
    const char* wayland;
    const char* driver;
    bool available;
  } cases[] = {
      {nullptr, nullptr, nullptr, false},  {"", "", "x11", false},
      {":0", nullptr, "dummy", false},     {":0", nullptr, "DUMMY", false},
      {nullptr, "wayland-0", "offscreen", false},
      {":0", nullptr, nullptr, true},      {":0", nullptr, "x11", true},
      {nullptr, "wayland-0", "wayland", true},
  };
  for (const auto& c : cases) {
    ScopedEnv d("DISPLAY", c.display), w("WAYLAND_DISPLAY", c.wayland), v("SDL_VIDEODRIVER", c.driver);
    EXPECT_EQ(MessageBoxAvailable(), c.available)
        << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-") << " "
        << (c.driver ? c.driver : "-");
  }
}
