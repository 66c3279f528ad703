// The data files of the reward windows: the exchange recipes
// (dat\Exchange.dat) and the card collection's sets and milestones
// (dat\Qzcard1.dat, dat\Qzcard2.dat). Each file starts with two unused
// bytes and a 16-bit little-endian record count.
//
// The readers never fail a window: a missing file gives an empty table; a
// file cut short keeps the whole records read before the cut (the recipes)
// or gives empty lists (the card files, whose records cross-refer), and the
// fault is written to the error log.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ExchangeCondition {
  uint8_t Kind = 0;
  uint32_t Value = 0;
};

struct ExchangeNeed {
  uint16_t ItemId = 0;  // 0: an empty slot
  uint8_t Count = 0;
};

// One recipe: 47 bytes packed on file.
struct ExchangeRecipe {
  static constexpr size_t kSize = 47;
  uint16_t Id = 0;
  uint8_t Tab = 0;  // 1..7
  std::array<ExchangeCondition, 5> Conditions{};
  uint16_t RewardId = 0;
  uint8_t RewardCount = 0;
  std::array<ExchangeNeed, 4> Needs{};
  uint32_t Price = 0;
};

// The records of the file's bytes (see the header comment); error receives
// the fault of a damaged file, empty otherwise.
std::vector<ExchangeRecipe> ParseExchangeRecipes(const std::vector<uint8_t>& bytes, std::string& error);
// dat\Exchange.dat of the data folder: no recipes without the file; a file
// that cannot be read whole (cut short, no count) is logged and sets error.
std::vector<ExchangeRecipe> LoadExchangeRecipes(std::string& error);

struct CardSet {
  static constexpr size_t kSize = 407;
  uint16_t Id = 0;
  std::string Name;                   // up to 20 bytes
  std::array<uint16_t, 15> Cards{};   // positions 1..14 (0 unused)
  uint16_t Reward1Id = 0;
  uint8_t Reward1Count = 0;
  uint16_t Reward2Id = 0;
  uint8_t Reward2Count = 0;
  int32_t RewardAmount = 0;
  std::string Description;  // up to 160 bytes
};

struct CardMilestone {
  static constexpr size_t kSize = 10;
  uint16_t SetsNeeded = 0;
  uint8_t Bonus1Attribute = 0;  // 1..23
  uint16_t Bonus1Amount = 0;
  uint8_t Bonus2Attribute = 0;  // 0 none, else 1..23
  uint16_t Bonus2Amount = 0;
};

// A set record's field offsets and sizes (each a length byte and the text).
namespace card_fields {
inline constexpr size_t kIdAt = 0, kIdSize = 6;
inline constexpr size_t kNameAt = 6, kNameSize = 21;
inline constexpr size_t CardAt(int k) { return 16 + 11 * static_cast<size_t>(k); }
inline constexpr size_t kNumberSize = 11;
inline constexpr size_t kReward1IdAt = 181, kReward1CountAt = 192, kReward2IdAt = 203, kReward2CountAt = 214;
inline constexpr size_t kAmountAt = 225;
inline constexpr size_t kDescriptionAt = 246, kDescriptionSize = 161;
}  // namespace card_fields

// The sets of the file's bytes; any damage (cut short, a length past its
// field, a number outside its field's range) gives no sets and the error.
std::vector<CardSet> ParseCardSets(const std::vector<uint8_t>& bytes, std::string& error);
// Milestones: a file cut short gives none and the error; an attribute
// outside 0..23 (1..23 for the first bonus) is an error too.
std::vector<CardMilestone> ParseCardMilestones(const std::vector<uint8_t>& bytes, std::string& error);

// Both card files of the data folder: no set file, nothing at all; damage
// logged and read as empty.
void LoadCardFiles(std::vector<CardSet>& sets, std::vector<CardMilestone>& milestones);

// The attribute names of the milestone bonuses, 1..23 (0 empty).
extern const std::array<const char*, 24> CardAttributeNames;
