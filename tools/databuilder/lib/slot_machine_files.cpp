/*
 * Fills the slot machine tables with fixed numbers, has WriteSlotMachineTables turn them into
 * bytes and saves these as dat\SlotMachine.dat under a given folder. The command goes through
 * WriteSlotMachineFile and reports an exception as exit code 1. Rows are brace-initialised by
 * position, so the values within a row must keep the order of the struct's fields.
 */
#include "slot_machine_files.h"

#include <cstdio>

#include "mrg_writer.h"

namespace databuilder {

SlotMachineTables StandardSlotMachineTables() {
  SlotMachineTables t;
  // Nine rows, each with nine numbers in its first list and one to six in its second. Two rows
  // share the name 欢乐拉霸送, so a name doesn't identify a kind.
  t.Kinds = {{
      {"欢喜拉霸", 58216, {48015, 28172, 48016, 58117, 58118, 28055, 28056, 40270, 48008}, {40332, 40759}},
      {"欢乐拉霸送", 58240, {48022, 28166, 28055, 28056, 40270, 48008, 28172, 48016, 28165}, {58117, 58118}},
      {"欢喜中秋大连线", 63055, {48022, 31081, 28170, 40270, 28172, 48015, 58264, 28199, 44025}, {48014}},
      {"欢乐拉霸送", 0, {28283, 28284, 31081, 63537, 28055, 28056, 63523, 58181, 28273},
       {37294, 63018, 63019, 63020, 63021, 63022}},
      {"鼠来宝拉霸送", 37279, {37269, 37270, 37271, 37272, 37273, 37274, 37275, 37276, 37277}, {37268}},
      {"金采拉霸送", 37287, {40270, 37150, 28304, 28256, 63064, 28205, 58535, 58419, 28287}, {37199}},
      {"天神拉霸送", 37293, {63035, 58264, 37149, 58595, 63064, 37294, 28313, 63523, 58181}, {28291, 28295, 28302}},
      {"怀旧拉霸送", 58988, {28199, 28285, 28291, 58181, 28170, 48018, 40759, 58265, 31087}, {40332}},
      {"一路发拉霸", 0, {28295, 28302, 28291, 31122, 58265, 28281, 63524, 28314, 58182}, {28280}},
  }};
  t.Bonus = {"拉霸加码送", 0, {28312, 28313, 37285, 37286, 58535, 48040, 37175, 37174, 28311}, {}};
  // Nine values in which 37125, 37130 and 63010 each occur twice; dropping the repeats would shift
  // the later positions.
  t.Kind5Prizes = {58643, 37125, 37125, 37130, 37130, 37267, 63010, 63010, 40774};
  // In the last six rows the second number is the first plus 2, and Groups[0] lists all three
  // numbers of such a span, as with 34361, 34362 and 34363.
  t.Aliases = {{28301, 28301, 28282}, {28307, 28307, 28202}, {28308, 28308, 28170},
               {34361, 34363, 34110}, {34381, 34383, 34130}, {34401, 34403, 34150},
               {34421, 34423, 34170}, {34441, 34443, 34190}, {34461, 34463, 34210}};
  t.Groups[0] = {{34130, 34150, 34190, 34110, 34210, 34170, 34361, 34381, 34401, 34421, 34441, 34461,
                  34362, 34382, 34402, 34422, 34442, 34462, 34363, 34383, 34403, 34423, 34443, 34463},
                 1,
                 1};
  t.Groups[1] = {{34350, 34310, 34330, 34230, 34270, 34290, 34250, 28292, 28286, 28296, 28303, 28308, 28307, 28301},
                 3,
                 2};
  t.Groups[2] = {{58181, 28170, 28205, 28168, 58383, 31081, 28202, 28291, 28172, 44015}, 5, 3};
  // Adds the run 45421..45440, 20 numbers, behind the ten above; with the two pushed afterwards
  // the group holds 32, in this order.
  for (uint16_t id = 45421; id <= 45440; ++id) t.Groups[2].Items.push_back(id);
  t.Groups[2].Items.push_back(28285);
  t.Groups[2].Items.push_back(28173);
  t.LuckyBox = {{1, {37269, 37271, 37511}}, {2, {37272, 37273}}, {5, {37274, 37275}},
                {10, {37276}},             {26, {37510}},        {66, {37270}}};
  return t;
}

void WriteSlotMachineFile(const std::filesystem::path& dir) {
  // The dat folder has to exist before the file is written into it; one that is already there is
  // no error.
  std::filesystem::create_directories(dir / "dat");
  WriteFileBytes(dir / "dat" / "SlotMachine.dat", WriteSlotMachineTables(StandardSlotMachineTables()));
}

Command SlotMachineCommand() {
  return {"slotmachine",
          "slotmachine OUTDIR  (dat\\SlotMachine.dat: the slot machines' kinds, prize groups and lucky-box items)",
          [](int argc, char** argv) {
            if (argc != 1) {
              std::fputs("usage: databuilder slotmachine OUTDIR\n", stderr);
              return 2;
            }
            try {
              WriteSlotMachineFile(argv[0]);
            } catch (const std::exception& e) {
              std::fprintf(stderr, "slotmachine: %s\n", e.what());
              return 1;
            }
            return 0;
          }};
}

}  // namespace databuilder
