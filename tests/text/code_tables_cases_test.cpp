// Cases for the built-in GB2312 and Big5 conversions, taken from what the
// conversion must give byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "support/bytes.h"
#include "text/code_tables.h"

namespace {

// Bytes that form no GB2312 pair are copied and the walk goes on with the
// next byte; a NUL takes up to five bytes after it with it.
TEST(GbToBig5Cases, BytesOutsideGb2312PairsAreCopied) {
  struct Case {
    const char* what;
    std::string gb;
    std::string big5;
  } cases[] = {
      {"an ASCII trail byte is copied on its own", B({0xB0, 0x40, 0xB0, 0xA1}), B({0xB0, 0x40, 0xB0, 0xDA})},
      {"half-width bytes between pairs", B({0x41, 0xB0, 0xA1, 0x20}), B({0x41, 0xB0, 0xDA, 0x20})},
      {"a NUL and only two more bytes end the text", B({0x00, 0xB0, 0xA1}), B({0x00, 0xB0, 0xA1})},
  };
  for (const auto& c : cases) EXPECT_EQ(Hex(GbToBig5(c.gb, true)), Hex(c.big5)) << c.what;
}

}  // namespace
