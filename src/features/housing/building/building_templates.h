// The two template files of a layout engine: the part picture file (9-byte
// records, no header: u16 picture key, anchor kind, frame count, depth lift,
// i32 unused; at most 2,001) and the template file (u16 n <= 1,000, n u32
// record lengths, then the records back to back). A template record: kind,
// 20-byte name, two i32 values, extent A, extent B, a spare byte, the part
// count (<= 51), then 11-byte parts (u16 picture key, i32 offset A, i32
// offset B, a spare byte). Kind, the two values and both extents are XOR-ed
// with the format's masks (res/scramble_keys.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "res/scramble_keys.h"

struct PartPictureRecord {
  uint16_t Key = 0;
  uint8_t AnchorKind = 0;
  uint8_t Frames = 0;
  uint8_t DepthLift = 0;
  int32_t Spare = 0;
};

struct TemplatePart {
  uint16_t PictureKey = 0;
  int32_t OffsetA = 0;
  int32_t OffsetB = 0;
  uint8_t Spare = 0;
};

struct TemplateRecord {
  uint8_t Kind = 0;
  std::string Name;  // 20 bytes
  int32_t Value1 = 0, Value2 = 0;
  uint8_t ExtentA = 0, ExtentB = 0, Spare = 0;
  std::vector<TemplatePart> Parts;
};

// What differs between the home's and the headquarters' files.
struct TemplateFileStyle {
  scramble::TemplateMasks Masks;
  // Home: +16 depth lift for a few keys, part keys 443 and 444 swapped.
  bool HomeRules = false;
  // Headquarters: templates 98..104, 109..159 kind 1; 105..108 kind 7.
  bool HqKindOverride = false;
};
inline constexpr TemplateFileStyle kHomeTemplateStyle{scramble::kHomeTemplateMasks, true, false};
inline constexpr TemplateFileStyle kHqTemplateStyle{scramble::kHqTemplateMasks, false, true};

inline constexpr size_t kMaxPartPictures = 2001;
inline constexpr size_t kMaxTemplates = 1000;
inline constexpr size_t kMaxTemplateParts = 51;

class BuildingTemplateFiles {
 public:
  explicit BuildingTemplateFiles(const TemplateFileStyle& style) : style_(style) { PartPictureIndex.fill(0); }

  std::vector<PartPictureRecord> PartPictures;
  // Picture key to record index; keys not in the file index record 0.
  std::array<uint16_t, 65536> PartPictureIndex;
  // Start of each template record in the template file (n + 1 values).
  std::vector<uint32_t> TemplateOffsets;

  // Reads both files from bytes. False (nothing kept) with error set when the
  // part file has more than 2,001 records, the template count is above 1,000
  // or the lengths leave the file.
  bool Load(const std::vector<uint8_t>& partFile, std::vector<uint8_t> templateFile, std::string& error);
  // Reads both by game path; false when the part file is missing (then the
  // template file is not read either) or either is refused.
  bool LoadFiles(std::string_view partPath, std::string_view templatePath, std::string& error);
  bool Loaded() const { return loaded_; }
  size_t TemplateCount() const { return TemplateOffsets.empty() ? 0 : TemplateOffsets.size() - 1; }

  // Template t (0..n-1), unmasked and with the engine's rules applied; false
  // for an unread file, a number outside the file, a record longer than its
  // length or more than 51 parts.
  bool ReadTemplate(int32_t t, TemplateRecord& out) const;
  // The part picture record of a picture key (record 0 for keys not in the
  // file; an empty record when the file holds none).
  const PartPictureRecord& PartOf(uint16_t key) const;

 private:
  TemplateFileStyle style_;
  std::vector<uint8_t> templateBytes_;
  bool loaded_ = false;
};

// The writer side (data builder and tests): records as given (picture keys
// as stored: the home reader swaps 443 and 444), masked with the style's
// masks. Throws std::invalid_argument for data the reader
// refuses.
std::vector<uint8_t> WritePartPictureFile(const std::vector<PartPictureRecord>& records);
std::vector<uint8_t> WriteTemplateFile(const std::vector<TemplateRecord>& templates, const TemplateFileStyle& style);
