// Arbitrary bytes as the reward windows' data files: the exchange recipes
// (dat\Exchange.dat), the card sets (dat\Qzcard1.dat) and the card
// milestones (dat\Qzcard2.dat). Each reader must keep within the bytes and
// give a list (possibly empty) with its error text, never fail.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "res/reward_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  std::string error;
  const auto recipes = ParseExchangeRecipes(bytes, error);
  if (recipes.size() > size / ExchangeRecipe::kSize + 1) __builtin_trap();
  const auto sets = ParseCardSets(bytes, error);
  for (const CardSet& s : sets)
    if (s.Name.size() > 20 || s.Description.size() > 160) __builtin_trap();
  const auto stones = ParseCardMilestones(bytes, error);
  for (const CardMilestone& m : stones)
    if (m.Bonus1Attribute > 23 || m.Bonus2Attribute > 23) __builtin_trap();
  return 0;
}
