// The reward windows' data files: the exchange recipes (dat\Exchange.dat)
// and the card collection's sets and milestones (dat\Qzcard1.dat,
// dat\Qzcard2.dat), in the layouts of res/reward_files.h, with a few
// recipes and sets of our own; and "databuilder rewardfiles".
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "commands.h"
#include "res/reward_files.h"

namespace databuilder {

std::vector<uint8_t> WriteExchangeRecipes(const std::vector<ExchangeRecipe>& recipes);
std::vector<uint8_t> WriteCardSets(const std::vector<CardSet>& sets);
std::vector<uint8_t> WriteCardMilestones(const std::vector<CardMilestone>& milestones);

// Our recipes, sets and milestones (the demo's).
std::vector<ExchangeRecipe> StandardExchangeRecipes();
std::vector<CardSet> StandardCardSets();
std::vector<CardMilestone> StandardCardMilestones();

void WriteRewardFiles(const std::filesystem::path& dir);
// "rewardfiles OUTDIR".
Command RewardFilesCommand();

}  // namespace databuilder
