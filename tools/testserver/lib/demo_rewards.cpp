/*
 * Hands out the demo's rewards: the daily login, recipe exchanges, card sets and the loot bag.
 * DemoAnswerRewards tells the requests apart by type, sub-code and often exact length, and a
 * request that matches none returns false. Exchanges and the bag change the DemoState passed in,
 * so later requests see the money spent, the places taken and the records stored. Each check comes
 * before the change it guards, and a refusal leaves the state as it was.
 */
#include "demo_rewards.h"
#include "demo_answers.h"

#include "demo_daily_login.h"
#include "demo_events.h"
#include "demo_items.h"
#include "demo_role.h"
#include "platform/clock.h"
#include "reward_files.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

uint16_t DemoToday() { return static_cast<uint16_t>(CurrentClock().Local().DayNumber()); }

void RewardLine(TestServer& server, const std::string& line) {
  if (server.OnLine) server.OnLine("demo: " + line);
}

// The inventory's places, as the client counts them.
constexpr size_t kDemoCarryPlaces = 300;

// One exchange of the recipe, judged again here: whatever the client
// checked, an unknown recipe, too little money or no room for the reward
// gives nothing.
void AnswerExchange(TestServer& server, uint16_t id, DemoState& state) {
  // The list is kept in a local because recipe points into it until the end of the function.
  const std::vector<ExchangeRecipe> recipes = databuilder::StandardExchangeRecipes();
  const ExchangeRecipe* recipe = nullptr;
  for (const ExchangeRecipe& r : recipes)
    if (r.Id == id) recipe = &r;
  if (recipe == nullptr) {
    RewardLine(server, "exchange refused: no recipe " + std::to_string(id));
    return;
  }
  const uint32_t money = DemoShopMoney(state);
  if (recipe->Price > money) {
    RewardLine(server, "exchange refused: recipe " + std::to_string(id) + " costs " + std::to_string(recipe->Price) +
                           ", the character has " + std::to_string(money));
    return;
  }
  DemoRewardState& rewards = state.Rewards;
  // Items gained by exchange exist only as a count, added to the fixed items the character starts
  // with.
  const size_t carried = databuilder::DemoCarriedItems().size() + rewards.Exchanged;
  // Filling the last place is allowed: 298 carried and 2 rewards make 300 and pass, 3 rewards are
  // refused.
  if (carried + recipe->RewardCount > kDemoCarryPlaces) {
    RewardLine(server, "exchange refused: no room");
    return;
  }
  // Both changes come before the messages, since the attribute list below is built from the new
  // MoneyDelta.
  rewards.Exchanged += recipe->RewardCount;
  state.Shop.MoneyDelta -= recipe->Price;
  // Nine zero bytes lead the list; each item then takes five: its number (2), a zero (2) and a 1.
  std::string items(9, '\0');
  for (int i = 0; i < recipe->RewardCount; ++i) items += Le(recipe->RewardId, 2) + Le(0, 2) + '\x01';
  server.Send(36, items);
  server.Send(123, DemoAttributeList(state.RoleTicks, state.Shop.MoneyDelta));
  RewardLine(server, "exchange recipe " + std::to_string(id) + ": " + std::to_string(recipe->RewardCount) + " x item " +
                         std::to_string(recipe->RewardId) + " for " + std::to_string(recipe->Price) + " money");
}

}  // namespace

// The two bytes after the code are the streak day and the claimed flag. Le puts the low byte
// first, so 0x0101 is day 1 claimed and 0x0001 is day 1 still open.
std::string DemoDailyLoginState(bool claimed, uint16_t today) {
  // Streak day 1; the last login was today.
  return std::string("\x04\x01", 2) + Le(claimed ? 0x0101 : 0x0001, 2) + Le(today, 2);
}

bool DemoAnswerRewards(TestServer& server, const std::string& m, DemoState& state) {
  if (m.size() < 2) return false;
  const uint8_t type = static_cast<uint8_t>(m[0]), sub = static_cast<uint8_t>(m[1]);
  if (type == 107) {
    // The daily-login clerk's event: today's reward, not claimed yet.
    const std::string answer = DemoEventAnswer(m);
    if (answer.size() < 2 ||
        (static_cast<uint8_t>(answer[0]) | static_cast<uint8_t>(answer[1]) << 8) != databuilder::kDemoDailyLoginEvent)
      return false;
    // The report is answered first, or the client waits for it.
    DemoAnswerEventReport(server, m);
    server.Send(93, DemoDailyLoginState(false, DemoToday()));
    RewardLine(server, "daily login reward offered");
    return true;
  }
  if (type == 0xC1 && m.size() == 3 && sub == 0x04 && m[2] == 0x02) {
    RewardLine(server, "daily login reward claimed");
    server.Send(93, DemoDailyLoginState(true, DemoToday()));
    return true;
  }
  if (type == 0x96 && sub == 0x0F && m.size() == 4) {
    AnswerExchange(server, static_cast<uint16_t>(static_cast<uint8_t>(m[2]) | (static_cast<uint8_t>(m[3]) << 8)), state);
    return true;
  }
  if (type == 0x0C && (sub == 0x04 || sub == 0x05) && m.size() >= 4) {
    const uint16_t set = static_cast<uint16_t>(static_cast<uint8_t>(m[2]) | (static_cast<uint8_t>(m[3]) << 8));
    if (sub == 0x04) {
      RewardLine(server, "card set " + std::to_string(set) + " claimed");
      server.Send(169, std::string("\x97\x37", 2) + Le(set, 2) + std::string(1, '\x01'));
      server.Send(169, std::string("\x97\x38\x00", 3));
      return true;
    }
    // Adding a card needs the position byte, so exactly 5 bytes; a claim above is content with 4.
    if (m.size() != 5) return false;
    const uint8_t pos = static_cast<uint8_t>(m[4]);
    RewardLine(server, "card added to set " + std::to_string(set) + " at " + std::to_string(pos));
    // Each set spans 16 numbers, of which positions 1..14 are used: set 3, position 14 gives 2 *
    // 16 + 14 = 46. A set of 0 or a position outside the range is printed but not confirmed. The
    // test on set also keeps set - 1u from wrapping round.
    if (set >= 1 && pos >= 1 && pos <= 14)
      server.Send(169, std::string("\x97\x35", 2) + Le((set - 1u) * 16u + pos, 2) + std::string(1, '\x01'));
    return true;
  }
  if (type == 0x98 && sub == 0xAF) {
    // The bag used: its contents, for the mode the player chose.
    RewardLine(server, "bag opened: " + std::to_string(state.Rewards.BagRecords.size() / 5) + " items inside");
    server.Send(184, std::string(1, static_cast<char>(177)) + state.Rewards.BagRecords);
    return true;
  }
  if (type == 0x98 && (sub == 0xAD || sub == 0xAE)) {
    const std::string records = m.substr(2);
    // Records are five bytes each. An empty or uneven list is dropped without a reply but still
    // counts as handled.
    if (records.empty() || records.size() % 5 != 0) return true;
    const size_t n = records.size() / 5;
    std::string& bag = state.Rewards.BagRecords;
    // The bag's room is the server's to check, whatever the client counted.
    if (sub == 0xAD && bag.size() / 5 + n > 100) {
      RewardLine(server, "bag store refused: no room");
      return true;
    }
    // Collects what really changed places, so the reply can be shorter than the request when the
    // bag lacks some records.
    std::string moved;
    for (size_t at = 0; at < records.size(); at += 5) {
      const std::string one = records.substr(at, 5);
      if (sub == 0xAD) {
        bag += one;
        moved += one;
        continue;
      }
      // Only what the bag holds comes out.
      for (size_t i = 0; i + 5 <= bag.size(); i += 5)
        if (bag.compare(i, 5, one) == 0) {
          // One match is removed per record asked for, so getting two equal items back takes two
          // records. The search moves in steps of five to compare whole records only.
          bag.erase(i, 5);
          moved += one;
          break;
        }
    }
    RewardLine(server, std::string(sub == 0xAD ? "bag stores " : "bag gives back ") + std::to_string(moved.size() / 5) +
                           " items");
    // The reply code is 178 for storing and 179 for giving back; if nothing moved, no message goes
    // out.
    if (!moved.empty()) server.Send(184, std::string(1, static_cast<char>(sub == 0xAD ? 178 : 179)) + moved);
    return true;
  }
  return false;
}

DemoAnswerSet DemoRewardsRows() {
  DemoAnswerSet set{"demo_rewards.cpp", {}};
  const auto rewards = +[](DemoCall& c) {
    return DemoAnswerRewards(c.server, c.Message(), c.state);
  };
  // Decimal forms of the types tested above: 12 is 0x0C, 150 is 0x96, 193 is 0xC1, and the bag's
  // 152 is 0x98.
  set.AddTypes("rewards", {12, 107, 150, 193}, DemoWhen::InGame, rewards);
  // The loot bag: store, give back, open.
  set.Add("rewards", 152, 0xAD, 0xAF, DemoWhen::InGame, rewards);
  return set;
}

}  // namespace testserver
