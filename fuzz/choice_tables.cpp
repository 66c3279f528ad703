// The item-choice table files from arbitrary bytes: each reader either
// refuses by the file's name and leaves its table alone, or takes a table
// within its limits that writes back to the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "res/choice_tables.h"

namespace {

// Result and error text must agree: success leaves error empty, refusal fills it. The untouched
// flag counts only on refusal, since a successful read may replace the table.
void Check(bool ok, const std::string& error, bool untouched) {
  if (ok != error.empty()) std::abort();
  if (!ok && (error.find("Choice.dat") == std::string::npos || !untouched)) std::abort();
}

// Sizes are compared first because std::equal reads as many bytes from data as the vector holds.
void SameBytes(const std::vector<uint8_t>& bytes, const uint8_t* data, size_t size) {
  if (bytes.size() != size || !std::equal(bytes.begin(), bytes.end(), data)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name = "dat\\Choice.dat";
  std::string error;
  // A seed row that a refused read must leave in place.
  std::vector<ProspectBaseRow> rows = {ProspectBaseRow{{1, 2, 3}, 4}};
  bool ok = ReadProspectBases(data, size, name, rows, error);
  // The last argument is evaluated even after success, when the table may be empty, so the size
  // test has to precede rows[0].
  Check(ok, error, rows.size() == 1 && rows[0].Base == 4);
  if (ok) {
    if (rows.size() > ItemChoiceTables::kMaxProspectRows) std::abort();
    SameBytes(WriteProspectBases(rows), data, size);
  }

  // All four reads share error; text left by a refusal would make Check abort if the next read
  // succeeds.
  error.clear();
  std::vector<uint16_t> secret = {9}, manuals = {8};
  ok = ReadBookTables(data, size, name, secret, manuals, error);
  // Both tables must keep their seeds, so a refusal partway may not leave just one replaced.
  Check(ok, error, secret == std::vector<uint16_t>{9} && manuals == std::vector<uint16_t>{8});
  if (ok) {
    if (secret.size() > ItemChoiceTables::kMaxSecretBooks || manuals.size() > ItemChoiceTables::kMaxManuals)
      std::abort();
    SameBytes(WriteBookTables(secret, manuals), data, size);
  }

  error.clear();
  std::vector<ItemIdRange> ranges = {{5, 6}};
  ok = ReadRemovableRanges(data, size, name, ranges, error);
  Check(ok, error, ranges.size() == 1 && ranges[0].Last == 6);
  if (ok) {
    if (ranges.size() > ItemChoiceTables::kMaxRemovableRanges) std::abort();
    SameBytes(WriteRemovableRanges(ranges), data, size);
  }

  error.clear();
  std::vector<MapNumberRange> maps = {{7, 8}};
  ok = ReadNoMemoryWalkMaps(data, size, name, maps, error);
  Check(ok, error, maps.size() == 1 && maps[0].Last == 8);
  if (ok) {
    if (maps.size() > ItemChoiceTables::kMaxNoMemoryWalkRanges) std::abort();
    SameBytes(WriteNoMemoryWalkMaps(maps), data, size);
  }
  return 0;
}
