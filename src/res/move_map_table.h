// The places to which the automation panel can move the character
// (dat\PlugIn_MoveMap.dat), shown as a two-level tree of headings and places.
//
// The file is an int32 record count n and n records of 414 bytes: uint8
// heading flag; int32 record index; place name (length byte, then up to 255
// GBK bytes, in a 256-byte field); three int32 destination values; 141 bytes
// not read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kMoveMapFileNotFoundText = "PlugIn_MoveMap.dat Not Found";

struct MoveMapRecord {
  static constexpr size_t kSize = 414;
  static constexpr size_t kNameOffset = 5, kNameField = 256;
  static constexpr int32_t kMaxRecords = 10000;
  uint8_t HeadingFlag = 0;  // not 0: a group heading; 0: a place of the last heading
  int32_t RecordIndex = 0;  // rewritten by the automation panel with the position
  std::string PlaceName;
  int32_t Destination1 = 0;  // sent as a 16-bit field
  int32_t Destination2 = 0;
  int32_t Destination3 = 0;
};

class TPlugIn_Common {
 public:
  // Turns a GB text into the text shown on this system (LocalizeText of the
  // text layer); the automation panel passes it in.
  using Localizer = std::function<std::string(std::string_view)>;

  TPlugIn_Common() = default;

  // Missing file: shows kMoveMapFileNotFoundText and leaves the table as it
  // was. Otherwise replaces the table with the file's records, every place
  // name passed through localize (when given) and cut to 255 bytes. Throws
  // ReadError (naming the file) for a negative count or a file shorter than
  // its count announces or more than kMaxRecords records, leaving the table
  // as it was.
  void LoadFromFile(std::string_view fileName, const Localizer& localize = {});
  // The same from the file's bytes; displayName names the file in errors.
  void LoadFromBytes(const std::vector<uint8_t>& bytes, std::string_view displayName,
                     const Localizer& localize = {});

  int32_t Count() const { return static_cast<int32_t>(records_.size()); }
  std::vector<MoveMapRecord>& Records() { return records_; }
  const std::vector<MoveMapRecord>& Records() const { return records_; }

 private:
  std::vector<MoveMapRecord> records_;
};

// Loaded when the automation panel is created.
extern TPlugIn_Common* MoveMapTable;
