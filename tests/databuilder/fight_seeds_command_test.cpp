// "databuilder fightseeds": the demo's pairs or six given numbers, refusing
// anything that is no 32-bit number.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "databuilder.h"
#include "demo_event_fight.h"
#include "mrg_writer.h"
#include "support/temp_dir.h"

using namespace databuilder;

namespace {

// Runs the command in-process: it is found by name in the command table and called with an
// argument array that starts at the output path, with no program name before it. The array points
// into the by-value strings, which stay alive for the whole call. A missing command gives -1,
// distinct from the codes 0 and 2 that the cases expect.
int RunFightSeeds(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  for (const Command& c : Commands())
    if (c.name == "fightseeds") return c.run(static_cast<int>(argv.size()), argv.data());
  ADD_FAILURE() << "no fightseeds command";
  return -1;
}

TEST(FightSeedsCommand, WritesTheDemoPairsOrSixGivenNumbers) {
  TempDir dir;
  const std::string out = (dir.path() / "FightSeeds.dat").string();
  // The accepted numbers include both ends of the 32-bit range; 2147483648 is one past the top.
  // Five numbers, a trailing letter and an empty argument are refused as well.
  const struct {
    std::vector<std::string> extra;
    int code;
    FightSeedPairs pairs;  // read back when the code is 0
  } cases[] = {
      {{}, 0, DemoFightSeeds()},
      {{"1", "-2", "3", "4", "-2147483648", "2147483647"}, 0, {{{1, -2}, {3, 4}, {INT32_MIN, INT32_MAX}}}},
      {{"1", "2", "3", "4", "5"}, 2, {}},
      {{"1", "2", "3", "4", "5", "2147483648"}, 2, {}},
      {{"1", "2", "3", "4", "5", "6x"}, 2, {}},
      {{"1", "2", "3", "4", "5", ""}, 2, {}},
  };
  for (const auto& c : cases) {
    // Clears the previous case's output, so the check after a refusal shows that this run left no
    // file.
    std::filesystem::remove(out);
    std::vector<std::string> args{out};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    ASSERT_EQ(RunFightSeeds(args), c.code) << c.extra.size();
    if (c.code != 0) {
      EXPECT_FALSE(std::filesystem::exists(out));
      continue;
    }
    const std::vector<uint8_t> bytes = ReadFileBytes(out);
    FightSeedPairs back{};
    std::string error;
    ASSERT_TRUE(ReadFightSeeds(bytes.data(), bytes.size(), "FightSeeds.dat", back, error)) << error;
    EXPECT_EQ(back, c.pairs);
  }
}

}  // namespace
