// The table of timed item effects (dat\Effect.dat) and the small table of
// recovery conditions.
//
// The file is an int32 record count n and n records of 1957 bytes. At load
// every record's four effect texts ("Name:value;Name:value", at most 8 items
// each) are parsed into (effect kind, value) pairs, written back into the
// record at the offsets below, so users read kinds instead of texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The message the start-up shows when LoadFromFile answers false.
inline constexpr const char* kEffectFileMissingText = "do not find <dat\\Effect.dat>";

// The effect keywords; an effect kind is a keyword's position.
inline constexpr int kEffectKeywordCount = 29;
extern const std::array<std::string_view, kEffectKeywordCount> EffectKeywords;

struct EffectPair {
  int32_t Kind;
  int32_t Value;
};

// One record exactly as stored in the file, with the parsed pairs written in.
class EffectRecord {
 public:
  static constexpr size_t kSize = 1957;
  static constexpr size_t kIdOffset = 0;
  static constexpr size_t kTypeOffset = 4;
  static constexpr size_t kNameOffset = 8, kNameField = 66;
  static constexpr size_t kNoticeOffset = 74, kNoticeField = 322;
  static constexpr size_t kStartOffset = 396, kStartField = 256;
  static constexpr size_t kEffectTextOffsets[4] = {652, 913, 1169, 1425};
  static constexpr size_t kEffectTextFields[4] = {261, 256, 256, 256};
  static constexpr size_t kPairCountOffset = 1681;
  static constexpr size_t kPairSetOffsets[4] = {1697, 1761, 1829, 1893};
  static constexpr int kPairsPerSet = 8;

  std::array<uint8_t, kSize> Bytes{};

  int32_t EffectId() const;
  int32_t EffectType() const;
  std::string Name() const;
  // Used in the notices that the effect's time has come or that an item
  // cannot be used during it.
  std::string NoticeText() const;
  // Shown when the effect has been added.
  std::string StartText() const;
  // Effect text of set 1..4 (set 1 holds the conditions); empty outside.
  std::string EffectText(int set) const;
  // Parsed pairs of set 1..4: count 0..8; pair index 0..count-1. Outside
  // ranges give 0 and (0, 0).
  int32_t PairCount(int set) const;
  EffectPair Pair(int set, int index) const;
};

class TEffectTBManager {
 public:
  TEffectTBManager() = default;
  TEffectTBManager(const TEffectTBManager&) = delete;
  TEffectTBManager& operator=(const TEffectTBManager&) = delete;

  // False when the file does not exist. Otherwise replaces the table with the
  // file's records, parses their effect texts and answers true. Throws
  // ReadError (naming the file) for a negative count or a file shorter than
  // its count announces; the table is then left as it was.
  bool LoadFromFile(std::string_view fileName);
  // The same from the file's bytes; displayName names the file in errors.
  void LoadFromBytes(const std::vector<uint8_t>& bytes, std::string_view displayName);

  // The first record in file order with this effect id, or null. The pointer
  // stays valid until the table is loaded again or destroyed.
  const EffectRecord* FindEffect(int32_t effectId) const;

  // The name's position in EffectKeywords (exact, case-sensitive); 0 when the
  // name is not there.
  static int32_t KeywordIndex(std::string_view name);

  // Parses the four effect texts of a record into its pair sets.
  static void ParseEffectTexts(EffectRecord& record);

  int32_t Count() const { return static_cast<int32_t>(records_.size()); }
  const EffectRecord& Record(int32_t index) const { return records_.at(static_cast<size_t>(index)); }

 private:
  std::vector<EffectRecord> records_;
};

// Created and loaded by the main window at start-up; null before.
extern TEffectTBManager* EffectTable;

// The base from which the item-effect manager derives; it holds nothing.
class TEffectBasicManager {
 public:
  virtual ~TEffectBasicManager() = default;
};

struct TEffectSpecial_RecoverCondition {
  uint16_t ConditionId = 0;
  uint8_t ValueCount = 0;
  std::vector<int32_t> Values;  // in the order added, no duplicates, never 0
};

class TEffectSpecial_RecoverConditionManager {
 public:
  // Ids of 0 or less are ignored; an id above 65535 throws RangeError. Adds
  // the value to the condition (created on first use) unless it is already
  // there or is 0. A condition holds at most 255 values: one more throws
  // RangeError.
  void AddCondition(int32_t conditionId, int32_t value);

  // Value 0: the last condition with that id. Other values: scanning in order,
  // the first condition with that id that holds the value; a condition with
  // that id and no values ends the scan. Null for an id of 0 or less, an empty
  // table or no match.
  const TEffectSpecial_RecoverCondition* FindCondition(int32_t conditionId, int32_t value) const;

  int Count() const { return static_cast<int>(records_.size()); }

 private:
  std::vector<TEffectSpecial_RecoverCondition> records_;
};

// Created and filled (condition 1 with values 5, 15, 8, 2, 6, 3, 10, 26) by
// CreateRecoverConditions when the program starts; FreeRecoverConditions
// frees it and resets it to null.
extern TEffectSpecial_RecoverConditionManager* RecoverConditions;
void CreateRecoverConditions();
void FreeRecoverConditions();
