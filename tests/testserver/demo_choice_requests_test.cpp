// The demo server's lines for the item, crafting and work choice requests:
// each request is checked against its length and printed with its fields.
#include <gtest/gtest.h>

#include "demo_choice_requests.h"
#include "support/bytes.h"

TEST(DemoChoiceRequestsTest, EachRequestIsCheckedAndPrinted) {
  // Two-byte fields arrive low byte first: 0x8b, 0x6e is 0x6e8b, printed as 28299. The sizes in a
  // refusal count the whole message with its two type bytes, so 49/162 with three bytes of data is
  // "5 bytes, 7 expected". Request 160/1 is accepted both bare and with seven bytes of data.
  const struct {
    std::string message;
    std::string line;
  } cases[] = {
      {B({49, 162, 0, 1, 0, 0x8b, 0x6e}), "choice request 49/162 life-skill book: 0 1 0 28299"},
      {B({49, 162, 7, 2, 2, 0x8c, 0x6e}), "choice request 49/162 life-skill book: 7 2 2 28300"},
      {B({49, 162, 0, 1, 0}), "choice request 49/162 life-skill book refused: 5 bytes, 7 expected"},
      {B({49, 53, 3}), "choice request 49/53 weapon class: 3"},
      {B({49, 114, 31, 0, 0x41, 0xac}), "choice request 49/114 ancient attribute refused: 6 bytes, 7 expected"},
      {B({49, 191, 0x88, 0x92, 0xfe, 0x61, 17, 0, 100}), "choice request 49/191 weapon upgrade: 37512 25086 17 100"},
      {B({160, 1}), "choice request 160/1 prospect: no data"},
      {B({160, 1, 0x96, 0xb0, 2, 0, 9, 0xa7, 0xe7}), "choice request 160/1 prospect: 45206 2 9 59303"},
      {B({163, 19, 2, 0x65, 0xe1, 0, 0}), "choice request 163/19 book compose: 2 57701"},
      {B({155, 64, 0x54, 0x9f, 250, 0}), "choice request 155/64 feed: 40788 250"},
      {B({49, 200}), ""},
      {B({49}), ""},
      {std::string(), ""},
  };
  // An empty line means the request is not one of these choices, as with 49/200, or is too short
  // to carry a sub-code; a known request of the wrong length gets a refusal instead.
  for (const auto& c : cases) EXPECT_EQ(testserver::DemoChoiceRequestLine(c.message), c.line);
}
