/*
 * Fills three tables in memory and writes them as three files under OUTDIR\dat. The command's
 * handler checks its arguments and calls the writer, which takes its rows from the default tables,
 * so the output depends on nothing but the folder.
 */
#include "choice_table_files.h"

#include <cstdio>
#include <exception>

#include "mrg_writer.h"

namespace databuilder {

ItemChoiceTables DefaultItemChoiceTables() {
  ItemChoiceTables t;
  // In each row the second id is the first plus 55 and the third is the second plus 52, as in
  // 45201, 45256, 45308.
  t.ProspectBases = {{{45201, 45256, 45308}, 59000}, {{45202, 45257, 45309}, 59033}, {{45203, 45258, 45310}, 59066},
                     {{45206, 45261, 45313}, 59300}, {{45207, 45262, 45314}, 59333}, {{45208, 45263, 45315}, 59366},
                     {{45210, 45265, 45317}, 59500}, {{45221, 45276, 45328}, 59600}, {{45222, 45277, 45329}, 59633},
                     {{45223, 45278, 45330}, 59666}};
  // Given: 57001, 57004, 57007; ours: the ids after them in order, inside
  // the secret books' 57001..57499.
  t.SecretBooks = {57001, 57004, 57007};
  // The three given ids count towards the limit. The loop tests just the size, so staying within
  // 57499 needs kMaxSecretBooks to be at most 495 (3 + 492).
  for (uint16_t id = 57008; t.SecretBooks.size() < ItemChoiceTables::kMaxSecretBooks; ++id) t.SecretBooks.push_back(id);
  // Given: 57701, 57702, 57703; ours: the next ids in order.
  for (uint16_t id = 57701; t.Manuals.size() < ItemChoiceTables::kMaxManuals; ++id) t.Manuals.push_back(id);
  // The ranges rise and do not overlap; a single item has equal ends.
  t.Removable = {{35001, 35048}, {40002, 41013}, {50001, 50999}, {51242, 51242}, {51512, 51513}, {53001, 53999},
                 {58001, 58026}, {58100, 58353}, {58374, 58592}, {60001, 60058}, {60102, 60102}, {60114, 60233},
                 {60498, 60840}, {62198, 62548}, {63026, 63181}, {63513, 63550}};
  return t;
}

void WriteChoiceTableFiles(const std::filesystem::path& dir) {
  const ItemChoiceTables t = DefaultItemChoiceTables();
  // An existing folder is no error here, so the command can run again into the same OUTDIR.
  std::filesystem::create_directories(dir / "dat");
  WriteFileBytes(dir / "dat" / "ProspectBase.dat", WriteProspectBases(t.ProspectBases));
  WriteFileBytes(dir / "dat" / "BookTable.dat", WriteBookTables(t.SecretBooks, t.Manuals));
  WriteFileBytes(dir / "dat" / "Removable.dat", WriteRemovableRanges(t.Removable));
}

Command ChoiceTablesCommand() {
  return {"choicetables",
          "choicetables OUTDIR  (dat\\ProspectBase.dat, dat\\BookTable.dat and dat\\Removable.dat of the item and "
          "work choices)",
          [](int argc, char** argv) {
            if (argc != 1) {
              std::fputs("usage: databuilder choicetables OUTDIR\n", stderr);
              return 2;
            }
            // A failure while writing ends in exit code 1, wrong arguments in 2.
            try {
              WriteChoiceTableFiles(argv[0]);
            } catch (const std::exception& e) {
              std::fprintf(stderr, "choicetables: %s\n", e.what());
              return 1;
            }
            return 0;
          }};
}

}  // namespace databuilder
