/*
 * Turns the bytes of a place table into records and swaps them in as one step. LoadFromFile reads
 * the file and hands its bytes to LoadFromBytes, which checks the count before it allocates or
 * decodes anything.
 */
#include "res/move_map_table.h"

#include "platform/errors.h"
#include "platform/show_message.h"
#include "platform/record_bytes.h"
#include "res/table_file.h"

TPlugIn_Common* MoveMapTable = nullptr;

void TPlugIn_Common::LoadFromFile(std::string_view fileName, const Localizer& localize) {
  const auto bytes = table_file::Read(fileName);
  if (!bytes) {
    ShowMessage(kMoveMapFileNotFoundText);
    return;
  }
  const std::string shown = table_file::DisplayName(fileName);
  LoadFromBytes(*bytes, shown, localize);
}

void TPlugIn_Common::LoadFromBytes(const std::vector<uint8_t>& bytes, std::string_view shown,
                                   const Localizer& localize) {
  const int32_t n = table_file::CheckedRecordCount(bytes, MoveMapRecord::kSize, shown);
  // The file is the player's to edit: a list longer than any tree shows is
  // refused whole.
  if (n > MoveMapRecord::kMaxRecords)
    throw ReadError(std::string(shown) + ": " + std::to_string(n) + " map points, at most " +
                    std::to_string(MoveMapRecord::kMaxRecords));
  std::vector<MoveMapRecord> records(static_cast<size_t>(n));
  for (size_t i = 0; i < records.size(); ++i) {
    // The 4 skips the leading count, so record 1 starts at byte 4 + 414 = 418.
    const uint8_t* p = bytes.data() + 4 + i * MoveMapRecord::kSize;
    MoveMapRecord& r = records[i];
    r.HeadingFlag = p[0];
    r.RecordIndex = recbytes::I32(p + 1);
    r.PlaceName = recbytes::Text(p + MoveMapRecord::kNameOffset, MoveMapRecord::kNameField - 1);
    r.Destination1 = recbytes::I32(p + 261);
    r.Destination2 = recbytes::I32(p + 265);
    r.Destination3 = recbytes::I32(p + 269);
    // An empty std::function would throw when called, hence the test. The cut follows because
    // localizing can lengthen the name.
    if (localize) r.PlaceName = localize(r.PlaceName);
    if (r.PlaceName.size() > 255) r.PlaceName.resize(255);
  }
  // Replaced only after every record has decoded, so a throw above keeps the old table.
  records_ = std::move(records);
}
