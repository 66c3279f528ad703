// The server's reading of the later families: sums, counted lists, second
// sub-codes, optional bytes, and the fall-back to a less specific layout.
#include <gtest/gtest.h>

#include "request_layouts.h"
#include "support/bytes.h"

using testserver::DecodeRequest;

TEST(LaterRequestLayoutsTest, Cases) {
  // The sum rows carry 12 and 13 after the type, while the values behind them add up to 1 + 3 + 2
  // + 4 + 2 = 12. In the friends chat row the count 2 calls for eight id bytes, but five follow.
  struct Case {
    const char* name;
    std::string message;
    const char* layout;
    const char* error;
  } cases[] = {
      {"map event effect, right sum", B({111, 12, 0, 0, 0, 1, 0, 3, 0, 0, 0, 2, 0, 4, 2, 0}), "map event effect", ""},
      {"map event effect, wrong sum", B({111, 13, 0, 0, 0, 1, 0, 3, 0, 0, 0, 2, 0, 4, 2, 0}), "map event effect",
       "map event effect: wrong sum"},
      {"second sub-code", B({158, 8, 2}), "service 8", ""},
      {"collect mercenary 2 falls back from form 0", B({151, 4, 2}), "collect mercenary", ""},
      {"form 0 by its second sub-code", B({151, 4, 2, 5, 0, 'd'}), "pet list choice (form 0)", ""},
      {"teleport 34 without its place", B({153, 34, 2}), "teleport", ""},
      {"teleport 34 with its place", B({153, 34, 0, 7}), "teleport", ""},
      {"counted ids past the end", B({4, 255, 2, 1, 0, 0, 0, 0}), "friends chat", "friends chat: short at ids"},
      {"odd effect list", B({130, 1, 0, 2}), "creature action 130", "creature action 130: bad ids list"},
      {"contest keeps the race layouts", B({155, 44, 1, 0}), "race checkpoint", ""},
      {"contest any other kind", B({155, 45, 'x'}), "contest command", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto d = DecodeRequest(c.message);
    // A null layout has to stop the test here, since the next line reads its name. Rows that fail,
    // such as the wrong sum, still expect the layout they failed beside the error text.
    ASSERT_NE(d.layout, nullptr);
    EXPECT_EQ(d.layout->name, c.layout);
    EXPECT_EQ(d.error, c.error);
  }
}
