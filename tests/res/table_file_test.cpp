/*
 * Splits scrambled bytes into lines and writes lines back, checking both directions of one format.
 * Key 0 leaves the bytes plain, so the cases show the line rules directly; the other tests use
 * non-zero keys to show what the writer must refuse.
 */
#include "res/table_file.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

std::vector<uint8_t> B(const std::string& s) { return {s.begin(), s.end()}; }

TEST(ScrambledLines, LineRules) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"empty file", "", {}},
      {"LF and CR LF", "a\nb\r\nc", {"a", "b", "c"}},
      {"trailing line end adds no line", "a\r\n", {"a"}},
      {"blank lines are empty words", "\r\n\na\n", {"", "", "a"}},
      {"lone CR is dropped", "a\rb\n", {"ab"}},
      {"0x1A at a line start ends the file", "a\n\x1A" "b\n", {"a"}},
      {"0x1A inside a line is kept", "a\x1A" "b\n", {"a\x1A" "b"}},
      {"0x1A first", "\x1A" "a", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(table_file::ScrambledLines(B(c.bytes), 0), c.lines) << c.what;
}

TEST(ScrambledLines, RoundTripWithAKey) {
  const std::vector<std::string> lines = {"word", "", "\x81\x40\xFE\xFE", "x y"};
  // These keys change only the low five bits, and the words hold no byte below 0x20, so none can
  // turn into a line end.
  for (uint8_t key : {uint8_t{0x01}, uint8_t{0x17}, uint8_t{0x0B}, uint8_t{0x1F}}) {
    const std::string file = table_file::WriteScrambledLines(lines, key);
    EXPECT_EQ(table_file::ScrambledLines(B(file), key), lines) << int(key);
  }
}

TEST(ScrambledLines, WriterRefusesBytesThatWouldSplitALine) {
  const uint8_t key = 0x17;
  // Under key 0x17, 0x1D becomes LF and 0x1A becomes CR in the file.
  for (uint8_t bad : {uint8_t('\n' ^ key), uint8_t('\r' ^ key)}) {
    EXPECT_THROW(table_file::WriteScrambledLines({std::string("a") + char(bad)}, key),
                 std::invalid_argument);
  }
  // 0x0D is stored as 0x1A, which ends the file only at a line start.
  const char endMark = static_cast<char>(0x1A ^ key);
  EXPECT_THROW(table_file::WriteScrambledLines({std::string(1, endMark)}, key), std::invalid_argument);
  EXPECT_NO_THROW(table_file::WriteScrambledLines({std::string("a") + endMark}, key));
}

}  // namespace
