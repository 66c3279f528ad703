/*
 * Loads fixed-size effect records as raw bytes and turns their effect texts into number pairs
 * stored in the same bytes. The accessors decode fields from those bytes on each call, so pairs
 * are meaningful only after the parse that loading runs on every record. A separate part keeps
 * condition ids with their lists of accepted values; there, adding relies on the lookup to skip
 * duplicates.
 */
#include "res/effect_table.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/record_bytes.h"
#include "res/table_file.h"
#include "res/text_helpers.h"

using recbytes::PutI32;

TEffectTBManager* EffectTable = nullptr;
TEffectSpecial_RecoverConditionManager* RecoverConditions = nullptr;

// The order is part of the data: parsing stores a keyword's position as the effect kind, so
// inserting or reordering entries renumbers the kinds. Position 0 is also the answer for an
// unknown name.
const std::array<std::string_view, kEffectKeywordCount> EffectKeywords = {
    "nil",
    "NewKuangBaoDan",
    "SuperKuangBaoDan",
    "NewTieJiaDan",
    "SuperTieJiaDan",
    "AddMaxLife",
    "AddNowLife",
    "ChangeBody",
    "AddFightExpRate",
    "AddPotentRate",
    "JinGeTieMa",
    "ChenXiQuan",
    "ChangeTrainWuGongState",
    "AddTrainWuGongExp",
    "ResistCondition",
    "OddsResistLv",
    "OddsResistValue",
    "ReliefDamageValue",
    "ReliefDamageRate",
    "ReliefDamageMaxValue",
    "KaiTypeAddDefendValue",
    "KaiTypeAddAttackValue",
    "Wugon_HuaXueValue",
    "Wugon_HuaXueRate",
    "Wugon_HuaneiValue",
    "Wugon_HuaneiRate",
    "CheckMaxLife",
    "CheckPlayTime",
    "CheckPlayTimeLowTo",
};

// ---- EffectRecord ----

int32_t EffectRecord::EffectId() const { return recbytes::I32(&Bytes[kIdOffset]); }
int32_t EffectRecord::EffectType() const { return recbytes::I32(&Bytes[kTypeOffset]); }
std::string EffectRecord::Name() const {
  return recbytes::Text(Bytes.data() + kNameOffset, kNameField - 1);
}
std::string EffectRecord::NoticeText() const {
  return recbytes::Text(Bytes.data() + kNoticeOffset, kNoticeField - 1);
}
std::string EffectRecord::StartText() const {
  return recbytes::Text(Bytes.data() + kStartOffset, kStartField - 1);
}
std::string EffectRecord::EffectText(int set) const {
  if (set < 1 || set > 4) return {};
  return recbytes::Text(Bytes.data() + kEffectTextOffsets[set - 1], kEffectTextFields[set - 1] - 1);
}
int32_t EffectRecord::PairCount(int set) const {
  if (set < 1 || set > 4) return 0;
  return recbytes::I32(&Bytes[kPairCountOffset + 4 * static_cast<size_t>(set - 1)]);
}
EffectPair EffectRecord::Pair(int set, int index) const {
  // The count is read from the record's bytes, so the fixed limit of 8 is tested as well; a larger
  // count cannot lead the read out of the set.
  if (set < 1 || set > 4 || index < 0 || index >= kPairsPerSet || index >= PairCount(set)) {
    return {0, 0};
  }
  // Each pair takes 8 bytes, kind first: set 2, index 3 has its kind at 1761 + 24 = 1785 and its
  // value at 1789.
  const size_t at = kPairSetOffsets[set - 1] + 8 * static_cast<size_t>(index);
  return {recbytes::I32(&Bytes[at]), recbytes::I32(&Bytes[at + 4])};
}

// ---- TEffectTBManager ----

int32_t TEffectTBManager::KeywordIndex(std::string_view name) {
  for (size_t i = 0; i < EffectKeywords.size(); ++i) {
    if (EffectKeywords[i] == name) return static_cast<int32_t>(i);
  }
  return 0;
}

// For example, "AddMaxLife:100;AddNowLife:50" gives count 2 and the pairs (5, 100) and (6, 50).
// Counts and pairs lie behind the four texts, so writing them leaves the texts intact and a record
// can be parsed again.
void TEffectTBManager::ParseEffectTexts(EffectRecord& record) {
  uint8_t* bytes = record.Bytes.data();
  for (int set = 1; set <= 4; ++set) {
    const std::string text = record.EffectText(set);
    uint8_t* countAt = bytes + EffectRecord::kPairCountOffset + 4 * static_cast<size_t>(set - 1);
    int32_t count = 0;
    // Overwrites whatever count the file held, so an empty text ends with 0 pairs. Pair slots past
    // the new count keep their old bytes, which is why Pair checks the count.
    PutI32(countAt, 0);
    for (int i = 1; i <= EffectRecord::kPairsPerSet; ++i) {
      const std::string item = GetDelimitedField(text, i, ';');
      if (item.empty()) break;  // an empty piece ends the set
      const std::string name = GetDelimitedField(item, 1, ':');
      const int32_t value = StrToIntOrZero(GetDelimitedField(item, 2, ':'));
      uint8_t* pairAt =
          bytes + EffectRecord::kPairSetOffsets[set - 1] + 8 * static_cast<size_t>(i - 1);
      // An unknown keyword still takes up a slot, as kind 0 with its value, so later pairs keep
      // their positions.
      PutI32(pairAt, KeywordIndex(name));
      PutI32(pairAt + 4, value);
      PutI32(countAt, ++count);
    }
  }
}

bool TEffectTBManager::LoadFromFile(std::string_view fileName) {
  const auto bytes = table_file::Read(fileName);
  if (!bytes) return false;
  const std::string shown = table_file::DisplayName(fileName);
  LoadFromBytes(*bytes, shown);
  return true;
}

void TEffectTBManager::LoadFromBytes(const std::vector<uint8_t>& bytes, std::string_view shown) {
  const int32_t n = table_file::CheckedRecordCount(bytes, EffectRecord::kSize, shown);
  // Filled apart from the live table, so an exception while reading or parsing leaves the old
  // records in place.
  std::vector<EffectRecord> records(static_cast<size_t>(n));
  for (size_t i = 0; i < records.size(); ++i) {
    std::copy_n(bytes.begin() + 4 + static_cast<std::ptrdiff_t>(i * EffectRecord::kSize),
                EffectRecord::kSize, records[i].Bytes.begin());
    ParseEffectTexts(records[i]);
  }
  records_ = std::move(records);
}

const EffectRecord* TEffectTBManager::FindEffect(int32_t effectId) const {
  for (const EffectRecord& r : records_) {
    if (r.EffectId() == effectId) return &r;
  }
  return nullptr;
}

// ---- Recovery conditions ----

void TEffectSpecial_RecoverConditionManager::AddCondition(int32_t conditionId, int32_t value) {
  if (conditionId <= 0) return;
  // The id is stored in 16 bits; without this test 65537 would be stored as 1.
  if (conditionId > 65535) throw RangeError("recovery condition id out of range");
  TEffectSpecial_RecoverCondition* target = nullptr;
  for (auto& r : records_) {
    if (r.ConditionId == conditionId) {
      target = &r;
      break;
    }
  }
  if (!target) {
    records_.push_back({static_cast<uint16_t>(conditionId), 0, {}});
    // Taken only after the insertion, because growing the vector may move its elements. For the
    // same reason, pointers from FindCondition may not survive a later AddCondition that creates a
    // condition.
    target = &records_.back();
  }
  // A value of 0 therefore only makes sure that the condition exists. It is never stored, since
  // FindCondition reads 0 as a request for the id alone.
  if (value == 0 || FindCondition(conditionId, value)) return;
  // ValueCount is one byte and would wrap to 0 at the next increment. Testing before the insertion
  // keeps it equal to the size of Values.
  if (target->ValueCount == 255) throw RangeError("recovery condition holds 255 values");
  target->Values.push_back(value);
  ++target->ValueCount;
}

const TEffectSpecial_RecoverCondition* TEffectSpecial_RecoverConditionManager::FindCondition(
    int32_t conditionId, int32_t value) const {
  if (conditionId <= 0 || records_.empty()) return nullptr;
  if (value == 0) {
    // AddCondition reuses an existing id, so the table holds each id once and the backward scan
    // finds the same entry as a forward one.
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
      if (it->ConditionId == conditionId) return &*it;
    }
    return nullptr;
  }
  for (const auto& r : records_) {
    if (r.ConditionId != conditionId) continue;
    if (r.Values.empty()) return nullptr;
    if (std::find(r.Values.begin(), r.Values.end(), value) != r.Values.end()) return &r;
  }
  return nullptr;
}

void CreateRecoverConditions() {
  delete RecoverConditions;
  RecoverConditions = new TEffectSpecial_RecoverConditionManager();
  // All eight values go to the same id, so the table ends up with one condition.
  for (int32_t v : {5, 15, 8, 2, 6, 3, 10, 26}) RecoverConditions->AddCondition(1, v);
}

void FreeRecoverConditions() {
  delete RecoverConditions;
  RecoverConditions = nullptr;
}
