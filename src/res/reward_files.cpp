/*
 * Decodes the exchange recipes and the card collection files from packed bytes into structs. The
 * Load functions read from the data folder, pass the bytes to a Parse function and log the error
 * text it leaves; an empty text means no fault. Recipes hold binary numbers at fixed offsets,
 * while card sets store their numbers as decimal text in length-prefixed fields. A recipe file
 * that is cut short still yields its whole records, but one bad set or milestone empties its list.
 */
#include "res/reward_files.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "res/filelog.h"
#include "res/table_file.h"

namespace {

uint16_t RfU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t RfU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// The header count, or -1 when the file is too short to hold it.
int32_t RfCount(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 4) return -1;
  return RfU16(&bytes[2]);
}

// Does nothing for an empty error, so callers can pass on the result of a parse without testing
// it.
void RfLog(const std::string& file, const std::string& error) {
  if (!error.empty()) WriteErrorLog(file + ": " + error);
}

// A length-prefixed text inside a field of `size` bytes; false when the
// length runs past the field.
bool ShortText(const uint8_t* rec, size_t at, size_t size, std::string& out) {
  const size_t len = rec[at];
  // The size includes the length byte: a field of 21 holds at most 20 bytes of text.
  if (len + 1 > size) return false;
  out.assign(reinterpret_cast<const char*>(rec + at + 1), len);
  return true;
}

// A decimal field: a text that is not a number reads as 0; false when the
// number passes `max` or the length runs past the field.
bool ShortNumber(const uint8_t* rec, size_t at, size_t size, int64_t max, int64_t& out) {
  std::string text;
  if (!ShortText(rec, at, size, text)) return false;
  out = 0;
  if (text.empty()) return true;
  int64_t v = 0;
  for (char c : text) {
    // One character that is not a digit, a sign or a space included, makes the field 0 and still
    // counts as success: "12a" reads as 0.
    if (c < '0' || c > '9') return out = 0, true;
    v = v * 10 + (c - '0');
    // Checked after every digit, so v stays near max and cannot overflow however long the text is.
    // With a max of 255, "300x" fails at the second 0, before the x is seen.
    if (v > max) return false;
  }
  out = v;
  return true;
}

}  // namespace

std::vector<ExchangeRecipe> ParseExchangeRecipes(const std::vector<uint8_t>& bytes, std::string& error) {
  std::vector<ExchangeRecipe> out;
  error.clear();
  const int32_t n = RfCount(bytes);
  if (n < 0) {
    error = "no record count";
    return out;
  }
  // RfCount has returned 0 or more, so there are at least 4 bytes and the subtraction cannot wrap.
  const size_t whole = (bytes.size() - 4) / ExchangeRecipe::kSize;
  // The smaller of what is there and what is promised: a count of 10 with 100 bytes behind the
  // header keeps 2 recipes and reports "2 of 10". Bytes beyond the count are ignored.
  const size_t take = std::min<size_t>(whole, static_cast<size_t>(n));
  if (take < static_cast<size_t>(n))
    error = "cut short: " + std::to_string(take) + " of " + std::to_string(n) + " recipes";
  out.reserve(take);
  for (size_t i = 0; i < take; ++i) {
    const uint8_t* p = &bytes[4 + i * ExchangeRecipe::kSize];
    ExchangeRecipe r;
    r.Id = RfU16(p);
    r.Tab = p[2];
    for (size_t c = 0; c < 5; ++c) {
      // Each condition takes 5 bytes, a kind and a 32-bit value; the fifth ends at byte 27, just
      // before the reward id.
      r.Conditions[c].Kind = p[3 + 5 * c];
      r.Conditions[c].Value = RfU32(p + 4 + 5 * c);
    }
    r.RewardId = RfU16(p + 28);
    r.RewardCount = p[30];
    for (size_t k = 0; k < 4; ++k) {
      // Each need takes 3 bytes, an id and a count; the fourth ends at byte 42, before the price.
      r.Needs[k].ItemId = RfU16(p + 31 + 3 * k);
      r.Needs[k].Count = p[33 + 3 * k];
    }
    r.Price = RfU32(p + 43);
    out.push_back(r);
  }
  return out;
}

std::vector<ExchangeRecipe> LoadExchangeRecipes(std::string& error) {
  error.clear();
  std::optional<std::vector<uint8_t>> bytes;
  try {
    bytes = table_file::Read("dat\\Exchange.dat");
  } catch (const std::exception& e) {
    error = e.what();
    RfLog("dat\\Exchange.dat", error);
    return {};
  }
  // A missing file is no fault: error stays empty and nothing is logged.
  if (!bytes) return {};
  auto out = ParseExchangeRecipes(*bytes, error);
  RfLog("dat\\Exchange.dat", error);
  return out;
}

std::vector<CardSet> ParseCardSets(const std::vector<uint8_t>& bytes, std::string& error) {
  using namespace card_fields;
  std::vector<CardSet> out;
  error.clear();
  const int32_t n = RfCount(bytes);
  // The test for a negative n must come first: with fewer than 4 bytes the subtraction would wrap
  // to a huge size.
  if (n < 0 || (bytes.size() - 4) / CardSet::kSize < static_cast<size_t>(n)) {
    error = "cut short";
    return out;
  }
  out.reserve(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    const uint8_t* rec = &bytes[4 + static_cast<size_t>(i) * CardSet::kSize];
    CardSet s;
    int64_t v = 0;
    // ok links the reads below: after the first failure the others are skipped and v keeps an old
    // value. The assignments still run, but the record is then dropped.
    bool ok = ShortNumber(rec, kIdAt, kIdSize, 65535, v);
    s.Id = static_cast<uint16_t>(v);
    ok = ok && ShortText(rec, kNameAt, kNameSize, s.Name);
    for (int k = 1; ok && k <= 14; ++k) {
      // The 14 card fields follow the name without a gap, from CardAt(1) = 27 to CardAt(14) = 170,
      // whose 11 bytes end where the first reward id starts.
      ok = ShortNumber(rec, CardAt(k), kNumberSize, 65535, v);
      s.Cards[static_cast<size_t>(k)] = static_cast<uint16_t>(v);
    }
    ok = ok && ShortNumber(rec, kReward1IdAt, kNumberSize, 65535, v);
    s.Reward1Id = static_cast<uint16_t>(v);
    ok = ok && ShortNumber(rec, kReward1CountAt, kNumberSize, 255, v);
    s.Reward1Count = static_cast<uint8_t>(v);
    ok = ok && ShortNumber(rec, kReward2IdAt, kNumberSize, 65535, v);
    s.Reward2Id = static_cast<uint16_t>(v);
    ok = ok && ShortNumber(rec, kReward2CountAt, kNumberSize, 255, v);
    s.Reward2Count = static_cast<uint8_t>(v);
    ok = ok && ShortNumber(rec, kAmountAt, kNumberSize, 2147483647, v);
    s.RewardAmount = static_cast<int32_t>(v);
    ok = ok && ShortText(rec, kDescriptionAt, kDescriptionSize, s.Description);
    // One malformed record drops the sets already read too; the error counts records from 1.
    if (!ok) {
      error = "set record " + std::to_string(i + 1) + " malformed";
      out.clear();
      return out;
    }
    out.push_back(std::move(s));
  }
  return out;
}

// All or nothing, like the sets: the caller gets each counted milestone or an empty list with the
// error set.
std::vector<CardMilestone> ParseCardMilestones(const std::vector<uint8_t>& bytes, std::string& error) {
  std::vector<CardMilestone> out;
  error.clear();
  const int32_t n = RfCount(bytes);
  if (n < 0 || (bytes.size() - 4) / CardMilestone::kSize < static_cast<size_t>(n)) {
    error = "cut short";
    return out;
  }
  for (int32_t i = 0; i < n; ++i) {
    const uint8_t* p = &bytes[4 + static_cast<size_t>(i) * CardMilestone::kSize];
    CardMilestone m;
    // The first two bytes of a record are not read.
    m.SetsNeeded = RfU16(p + 2);
    m.Bonus1Attribute = p[4];
    m.Bonus1Amount = RfU16(p + 5);
    m.Bonus2Attribute = p[7];
    m.Bonus2Amount = RfU16(p + 8);
    // The first bonus must name an attribute, while 0 is allowed for the second. The limit of 23
    // is the last index of CardAttributeNames, so accepted numbers can index it directly.
    if (m.Bonus1Attribute < 1 || m.Bonus1Attribute > 23 || m.Bonus2Attribute > 23) {
      error = "milestone " + std::to_string(i + 1) + " names no attribute";
      out.clear();
      return out;
    }
    out.push_back(m);
  }
  return out;
}

// Both files are read before either is parsed, so a read that throws leaves both lists empty. The
// milestone file is opened only when the set file exists, but a damaged set file does not stop the
// milestones from being parsed.
void LoadCardFiles(std::vector<CardSet>& sets, std::vector<CardMilestone>& milestones) {
  sets.clear();
  milestones.clear();
  std::optional<std::vector<uint8_t>> setBytes, stoneBytes;
  try {
    setBytes = table_file::Read("dat\\Qzcard1.dat");
    if (setBytes) stoneBytes = table_file::Read("dat\\Qzcard2.dat");
  } catch (const std::exception& e) {
    RfLog("card files", e.what());
    return;
  }
  if (!setBytes) return;
  std::string error;
  sets = ParseCardSets(*setBytes, error);
  RfLog("dat\\Qzcard1.dat", error);
  if (!stoneBytes) return;
  // The parser clears error first, so a fault of the set file is not logged again under this name.
  milestones = ParseCardMilestones(*stoneBytes, error);
  RfLog("dat\\Qzcard2.dat", error);
}

// Indexed by attribute number, so the order is fixed by the numbers in the milestone file.
const std::array<const char*, 24> CardAttributeNames{
    "",       "最大精", "最大气", "最大神",   "最大内",   "最大负重", "臂力",   "胆识",
    "悟性",   "福缘",   "定力",   "机敏",     "根骨",     "名声",     "江湖历练", "物理攻击",
    "物理防御", "爆击", "闪避",   "抗流血",   "抗混乱",   "抗麻痹",   "抗内伤", "抗一般毒"};
