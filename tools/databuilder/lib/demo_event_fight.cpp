/*
 * Supplies three seed pairs and writes them to a file, either inside a demo folder or through a
 * command that can replace all six numbers.
 */
#include "demo_event_fight.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "mrg_writer.h"

namespace databuilder {

FightSeedPairs DemoFightSeeds() { return {{{1103, 2207}, {3301, 4409}, {5501, 6607}}}; }

void WriteEventFightFiles(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "dat");
  WriteFileBytes(dir / "dat" / "FightSeeds.dat", WriteFightSeeds(DemoFightSeeds()));
}

Command FightSeedsCommand() {
  return {"fightseeds", "fightseeds OUTFILE [A1 B1 A2 B2 A3 B3]  (dat\\FightSeeds.dat: the event fights' three seed pairs)",
          [](int argc, char** argv) {
            // The first argument is the output file; the numbers come all six or not at all, so a
            // partial set is refused.
            if (argc != 1 && argc != 7) {
              std::fputs("usage: databuilder fightseeds OUTFILE [A1 B1 A2 B2 A3 B3]\n", stderr);
              return 2;
            }
            FightSeedPairs pairs = DemoFightSeeds();
            for (int i = 1; i < argc; ++i) {
              char* end = nullptr;
              // strtol reports overflow through errno but never clears it, so it is reset for each
              // argument.
              errno = 0;
              const long v = std::strtol(argv[i], &end, 10);
              // Rejects text without digits, trailing characters as in "12x", and values beyond 32
              // bits where long is wider.
              if (end == argv[i] || *end != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX) {
                std::fprintf(stderr, "fightseeds: %s is no 32-bit number\n", argv[i]);
                return 2;
              }
              // Arguments fill the pairs in turn: the fourth number has i = 4 and lands in
              // pairs[1][1].
              pairs[static_cast<size_t>((i - 1) / 2)][static_cast<size_t>((i - 1) % 2)] = static_cast<int32_t>(v);
            }
            try {
              WriteFileBytes(argv[0], WriteFightSeeds(pairs));
            } catch (const std::exception& e) {
              std::fprintf(stderr, "fightseeds: %s\n", e.what());
              return 1;
            }
            return 0;
          }};
}

}  // namespace databuilder
