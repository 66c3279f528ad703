/*
 * Packs end rules into fixed 26-byte records, joins each battle's lose and win record into one
 * archive entry named by the battle number, and writes the result to rol/Lim.mrg. The demo rules
 * and the lim command both supply BattleEndRules values; the command goes through WriteLimArchive
 * with a single battle, so its archive holds that one entry.
 */
#include "battle_rules.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "mrg_writer.h"

namespace databuilder {

std::vector<uint8_t> EndRuleRecord(const EndRuleFields& f) {
  // The zero fill settles bytes 4, 9 and 18..25, which no field covers.
  std::vector<uint8_t> r(26, 0);
  // Stores the low byte first, one byte at a time, so odd offsets work: a TimeLimit of 300 puts
  // 0x2C in byte 5 and 0x01 in byte 6.
  auto word = [&r](size_t at, uint16_t v) {
    r[at] = static_cast<uint8_t>(v);
    r[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  r[0] = f.WipeWin;
  r[1] = f.OwnFall;
  word(2, f.FallKind);
  word(5, f.TimeLimit);
  r[7] = f.CellColumn;
  r[8] = f.CellRow;
  word(10, f.WeakKind);
  // The unsigned cast makes a negative life shift as its bit pattern: -2 is stored as FE FF FF FF.
  for (int i = 0; i < 4; ++i) r[static_cast<size_t>(12 + i)] = static_cast<uint8_t>(static_cast<uint32_t>(f.WeakLife) >> (8 * i));
  r[16] = f.RuleMode;
  r[17] = f.EndRuleByte;
  return r;
}

std::vector<uint8_t> LimArchive(const std::vector<BattleEndRules>& battles) {
  MrgWriter mrg;
  for (const BattleEndRules& b : battles) {
    std::vector<uint8_t> entry = EndRuleRecord(b.Lose);
    const std::vector<uint8_t> win = EndRuleRecord(b.Win);
    // The order is fixed: lose fills bytes 0..25 and win 26..51, so the win record's WipeWin lands
    // at byte 26.
    entry.insert(entry.end(), win.begin(), win.end());
    mrg.Add(std::to_string(b.Battle), std::move(entry));
  }
  return mrg.Bytes();
}

void WriteLimArchive(const std::filesystem::path& dataDir, const std::vector<BattleEndRules>& battles) {
  std::filesystem::create_directories(dataDir / "rol");
  WriteFileBytes(dataDir / "rol" / "Lim.mrg", LimArchive(battles));
}

std::vector<BattleEndRules> DemoEndRules() {
  BattleEndRules sparring;
  sparring.Battle = 5609;
  sparring.Lose.OwnFall = 1;
  sparring.Win.WipeWin = 1;
  // The roadside encounter's creature 14015 fights by the same rules.
  BattleEndRules encounter = sparring;
  encounter.Battle = 14015;
  return {sparring, encounter};
}

Command LimCommand() {
  return {"lim", "lim OUTDIR BATTLE [wipe] [fall KIND] [time SECONDS]  (rol\\Lim.mrg with one battle's win rules)",
          [](int argc, char** argv) {
            if (argc < 2) {
              std::fputs("usage: databuilder lim OUTDIR BATTLE [wipe] [fall KIND] [time SECONDS]\n", stderr);
              return 2;
            }
            BattleEndRules b;
            b.Battle = std::atoi(argv[1]);
            for (int i = 2; i < argc; ++i) {
              const std::string a = argv[i];
              if (a == "wipe") {
                b.Win.WipeWin = 1;
              } else if ((a == "fall" || a == "time") && i + 1 < argc) {
                const long v = std::strtol(argv[++i], nullptr, 10);
                // The range is checked before the cast to 16 bits, which would turn 65536 into 0.
                if (v < 0 || v > 65535) {
                  std::fputs("lim: value out of 0..65535\n", stderr);
                  return 2;
                }
                (a == "fall" ? b.Win.FallKind : b.Win.TimeLimit) = static_cast<uint16_t>(v);
              } else {
                std::fprintf(stderr, "lim: unknown rule %s\n", a.c_str());
                return 2;
              }
            }
            WriteLimArchive(argv[0], {b});
            return 0;
          }};
}

}  // namespace databuilder
