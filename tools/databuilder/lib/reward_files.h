// The reward windows' data files: the exchange recipes (dat\Exchange.dat)
// and the card collection's sets and milestones (dat\Qzcard1.dat,
// dat\Qzcard2.dat), in the layouts of res/reward_files.h, with a few
// recipes and sets of our own; and "databuilder rewardfiles".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "commands.h"
#include "demo_items.h"
#include "res/item_table.h"
#include "res/reward_files.h"
#include "widget_pictures.h"

namespace databuilder {

std::vector<uint8_t> WriteExchangeRecipes(const std::vector<ExchangeRecipe>& recipes);
std::vector<uint8_t> WriteCardSets(const std::vector<CardSet>& sets);
std::vector<uint8_t> WriteCardMilestones(const std::vector<CardMilestone>& milestones);

// Our recipes, sets and milestones (the demo's).
std::vector<ExchangeRecipe> StandardExchangeRecipes();
std::vector<CardSet> StandardCardSets();
std::vector<CardMilestone> StandardCardMilestones();

void WriteRewardFiles(const std::filesystem::path& dir);

// The demo's reward items: the treasure map (58100), the cards of the two
// sets (item kind 44: using one opens the card collection) and the
// rewards of the recipes and sets; the character carries the map and the
// cards 16101, 16102 and 16105.
void AddRewardItems(std::vector<ItemRecord>& items);
// The panel of the hundred-pocket bag ("cwugon3", its grids' wells; the
// window writes its own titles) and the card collection's panel, buttons
// with their words, card frames, tick, stamp and slots (fontFile empty: the
// pattern glyphs).
void AddRewardWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);
void AddRewardCarried(std::vector<DemoCarried>& carried);
// "rewardfiles OUTDIR".
Command RewardFilesCommand();

}  // namespace databuilder
