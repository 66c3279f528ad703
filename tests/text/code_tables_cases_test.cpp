// Cases for the built-in GB2312 and Big5 conversions, taken from what the
// conversion must give byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "support/bytes.h"
#include "text/code_tables.h"

namespace {

// A GBK character outside GB2312 is not a unit of its own: its lead byte is
// copied and its trail byte is tried as the lead of a new pair with the byte
// after it.
TEST(GbToBig5Cases, ALeadByteOutsideGb2312IsCopiedAlone) {
  struct Case {
    const char* what;
    std::string gb;
    std::string big5;
  } cases[] = {
      {"trail byte pairs with the next lead", B({0x81, 0xA1, 0xB0, 0xA1}), B({0x81, 0xA1, 0xA7, 0xA1})},
      {"lead above 0xF7", B({0xF8, 0xB0, 0xA1}), B({0xF8, 0xB0, 0xDA})},
      {"trail below 0xA1 is tried as a lead", B({0xB0, 0x40, 0xB0, 0xA1}), B({0xB0, 0x40, 0xB0, 0xDA})},
      {"NUL and only two more bytes end the text", B({0x00, 0xB0, 0xA1}), B({0x00, 0xB0, 0xA1})},
  };
  for (const auto& c : cases) EXPECT_EQ(Hex(GbToBig5(c.gb, true)), Hex(c.big5)) << c.what;
}

}  // namespace
