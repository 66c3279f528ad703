// Every (type, sub-code) pair of the server's messages reaches its handler:
// each pair is dispatched to the game stage on its own, with its sub-code
// and zeros after it (longer than any handler reads), and must not end in
// the stage's record of unhandled messages. A handler may refuse the zeros
// (a range error ends the handling, as the frame's guard expects); under
// the sanitizers it must not read or write out of bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "service_message_fixture.h"
#include "stage/gk_stagectrl.h"

namespace {

// A run of sub-codes of one type that the family's table gives a handler.
struct PairRow {
  uint8_t Type;
  uint8_t First, Last;
};

// The message families, by their own sub-code tables. Sub-codes that a
// family ignores by its table are not listed.
constexpr PairRow kFamilies[] = {
    {20, 1, 13},  // notices by kind
    // result notices
    {26, 3, 5}, {26, 7, 12}, {26, 14, 29}, {26, 31, 44}, {26, 46, 80}, {26, 100, 106},
    {47, 1, 12},  // party, honour lists and the faction switches
    // duels and battle sub-messages; event messages from 12 up
    {50, 0, 0}, {50, 2, 11},
    {50, 12, 17}, {50, 45, 45},                                               // quiz challenge
    {50, 31, 42}, {50, 46, 46}, {50, 79, 79}, {50, 81, 81}, {50, 84, 85},  // famous-clan battle
    {50, 87, 88},
    {50, 47, 62}, {50, 65, 65}, {50, 68, 68},  // cross-server battle tables
    // shop, slot machines, poke game, chests, key ranking
    {50, 95, 99}, {50, 101, 104}, {50, 112, 113}, {50, 115, 116}, {50, 119, 120},
    {50, 18, 22}, {50, 90, 90}, {50, 92, 92},  // event NPCs
    // role values, attribute weapons, notices, windows, connection switch
    {50, 23, 29}, {50, 43, 44}, {50, 63, 64}, {50, 66, 67}, {50, 69, 72}, {50, 74, 75}, {50, 77, 78},
    {50, 82, 83}, {50, 86, 86}, {50, 91, 91}, {50, 93, 94}, {50, 100, 100}, {50, 105, 111},
    {50, 114, 114}, {50, 117, 118}, {50, 121, 121}, {50, 123, 123}, {50, 125, 125}, {50, 130, 130},
    {93, 1, 11},  // indexed notices and notice records
    // lottery words: gift exchange, king card, word trade
    {151, 11, 12}, {151, 14, 20}, {151, 22, 22},
    {151, 31, 36}, {151, 38, 42},  // lotto
    {169, 1, 2},    // tournament sign-up
    {169, 3, 10}, {169, 12, 24},  // tournaments
    // event fights: grid blocks, timers, life lists, headquarters objects
    {169, 25, 30}, {169, 32, 32}, {169, 40, 42}, {169, 72, 73}, {169, 75, 75},
    // event fights: poison marks, fighter states, trap grid
    {169, 31, 31}, {169, 43, 43}, {169, 45, 45}, {169, 55, 55}, {169, 57, 58}, {169, 60, 60},
    {169, 70, 70}, {169, 118, 119}, {169, 191, 191}, {169, 196, 197},
    // sparring, duels, opening times, ring offers, summons
    {169, 33, 36}, {169, 39, 39}, {169, 71, 71}, {169, 80, 80}, {169, 90, 93},
    {169, 81, 86},  // horse races
    // event NPCs, event talks, event switches
    {169, 46, 47}, {169, 99, 104}, {169, 109, 109}, {169, 112, 113}, {169, 173, 174}, {169, 183, 183},
    {169, 185, 185}, {169, 187, 188}, {169, 198, 198}, {169, 203, 203}, {169, 205, 205},
    {169, 213, 213},
    // control-bar event panels, boss-skill notices
    {169, 98, 98}, {169, 110, 111}, {169, 116, 117}, {169, 121, 129}, {169, 133, 138},
    {169, 140, 148}, {169, 180, 182},
    // holy beasts, organisation ranking, role values
    {169, 51, 54}, {169, 59, 59}, {169, 94, 94}, {169, 149, 150}, {169, 192, 192}, {169, 204, 204},
    {169, 206, 206}, {169, 214, 215},
    // rewards, card flags, storage, champion-king teams, prize boxes
    {169, 44, 44}, {169, 56, 56}, {169, 97, 97}, {169, 114, 115}, {169, 120, 120}, {169, 151, 151},
    {169, 153, 154}, {169, 170, 172}, {169, 175, 179}, {169, 184, 184}, {169, 186, 186},
    {169, 193, 195}, {169, 208, 212},
    // event fights: character marks, cell tags, markers, boss stages
    {169, 37, 38}, {169, 48, 49}, {169, 130, 132}, {169, 152, 152}, {169, 189, 190}, {169, 200, 202},
    {169, 207, 207},
    {172, 1, 1},  // a game master's view of a player
    // horses, fish raising, fish races
    {172, 2, 40}, {172, 50, 53},
    {173, 0, 255},  // organisation diplomacy, war news, merges
    {174, 1, 17},   // weddings and marriage
    {175, 1, 5},    // jail, rescue, public enemy
    {180, 1, 12},   // headquarters bids, building, stores
    // paired practice, rest, siege days, quizzes, lanterns, renaming, rankings
    {181, 1, 12}, {181, 15, 32}, {181, 34, 35},
    {182, 0, 27},                  // self-made arts, headquarters state
    {183, 1, 44}, {183, 50, 55},  // mercenaries and pets
    // own states, world objects, quizzes, table games, mahjong, chess, go
    {184, 1, 11}, {184, 13, 13}, {184, 16, 33}, {184, 35, 43}, {184, 51, 65}, {184, 70, 78},
    {184, 90, 119}, {184, 150, 154}, {184, 160, 164}, {184, 170, 206}, {184, 210, 210},
    {185, 0, 48},  // carriage lines, master and apprentice, safe box, memory points
    // ships
    {186, 1, 27}, {186, 30, 33}, {186, 40, 54}, {186, 60, 62}, {186, 70, 77}, {186, 80, 83},
    {186, 100, 107},
    {187, 1, 19},  // furnishing, furniture rights, tax warnings
    // houses, stalls, logistics, servants, owls, wishing lights, sea forts
    {188, 1, 32}, {188, 34, 68}, {188, 70, 96}, {188, 98, 99},
    // life skills, personal stall, events
    {189, 1, 17}, {189, 19, 37}, {189, 41, 63}, {189, 65, 67}, {189, 69, 69}, {189, 71, 74},
    // role events; love requests and the child question (11..15)
    {190, 1, 5}, {190, 9, 29}, {190, 50, 52},
    {191, 1, 8}, {191, 10, 51},   // player-made factions
    {191, 61, 87}, {191, 90, 103},  // families and children
    {194, 1, 6},  // sea headquarters and sea-zone facilities
    // war kind 19
    {252, 2, 24}, {252, 26, 54},
};

// Sub-codes whose first byte is a second code of its own: each second code
// is a pair of its own.
struct SecondCodeRow {
  uint8_t Type, Sub;
  uint8_t First, Last;
};
constexpr SecondCodeRow kSecondCodes[] = {
    {151, 37, 1, 5},  // lotto announcements
};

// Types with one handler for the whole payload.
constexpr uint8_t kPlainTypes[] = {
    1,   2,   4,   5,   6,   7,   8,   9,   10,  11,  13,  16,  17,  19,  21,  22,  23,  24,  27,  28,
    29,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  40,  41,  42,  43,  44,  45,  46,  48,  49,
    51,  52,  53,  54,  55,  56,  57,  58,  60,  61,  62,  63,  64,  66,  67,  68,  69,  70,  71,  72,
    73,  74,  75,  76,  77,  78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  92,
    94,  95,  96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113,
    114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133,
    134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 147, 148, 149, 150, 152, 153, 154, 155,
    156, 157, 158, 159, 161, 162, 164, 165, 166, 167, 168, 170, 171, 176, 177, 178, 179, 198, 199, 209,
    210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229,
    230, 231, 232, 233, 234, 235, 236, 237, 238, 239, 240, 241, 242, 243, 244, 245, 246, 247, 248, 249,
    250, 251, 253, 255,
};

struct Pair {
  uint8_t Type;
  int Sub;         // -1: a plain type
  int Second = -1;  // -1: none
};

std::vector<Pair> AllPairs() {
  std::vector<Pair> out;
  for (const PairRow& row : kFamilies)
    for (int s = row.First; s <= row.Last; ++s) out.push_back({row.Type, s});
  for (const SecondCodeRow& row : kSecondCodes)
    for (int c = row.First; c <= row.Last; ++c) out.push_back({row.Type, row.Sub, c});
  for (uint8_t t : kPlainTypes) out.push_back({t, -1});
  return out;
}

class MessagePairTest : public ServiceMessageTest, public ::testing::WithParamInterface<Pair> {};

TEST_P(MessagePairTest, ReachesItsHandler) {
  const Pair p = GetParam();
  // Zeros beyond the longest fixed layout; record lists of zeros end
  // with the payload.
  std::string payload(512, '\0');
  if (p.Second >= 0) payload.insert(payload.begin(), static_cast<char>(p.Second));
  if (p.Sub >= 0) payload.insert(payload.begin(), static_cast<char>(p.Sub));
  try {
    stage.DispatchMessage(p.Type, payload);
  } catch (const std::exception&) {
    // Refused: the frame's guard swallows it.
  }
  // Entering the game builds the world on the fixture's scene; it is torn
  // down as the game does, so its objects do not outlive the case.
  if (p.Type == 30) scene.TearDownWorld();
  uint32_t recorded = 0;
  for (uint32_t n : stage.UnhandledCounts) recorded += n;
  EXPECT_EQ(recorded, 0u) << "type " << int(p.Type) << " sub-code " << p.Sub << "/" << p.Second << " reached "
                          << (stage.LastUnhandled.Handler ? stage.LastUnhandled.Handler : "?");
  // A defined pair that no table row names would be logged as unknown
  // instead of counted; that is a missing row all the same.
  EXPECT_NE(stage.LastDispatchOutcome(), Tgk_StageCtrl::DispatchOutcome::Unknown)
      << "type " << int(p.Type) << " sub-code " << p.Sub << " is logged as unknown";
}

TEST(MessagePairTable, RowsAreDistinct) {
  std::vector<std::pair<int, int>> seen;
  for (const Pair& p : AllPairs()) seen.emplace_back(p.Type, p.Sub * 256 + p.Second + 1);
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

// The pairs and the dispatch's rows name the same types, and every sub-code
// a family's table gives a handler is a pair: a route or a table row added
// without its pair, or a pair whose route went, shows here.
TEST(MessagePairTable, MatchesTheRoutesAndTheirTables) {
  const std::vector<Pair> pairs = AllPairs();
  const auto listed = [&](int type, int sub) {
    return std::any_of(pairs.begin(), pairs.end(),
                       [&](const Pair& p) { return p.Type == type && (sub < 0 || p.Sub == sub); });
  };
  for (const Pair& p : pairs) EXPECT_TRUE(Tgk_StageCtrl::RouteOf(p.Type) != nullptr) << "type " << int(p.Type);
  for (const auto& route : Tgk_StageCtrl::MessageRoutes()) {
    EXPECT_TRUE(listed(route.Type, -1)) << "type " << int(route.Type) << " has no pair";
    for (const auto& row : Tgk_StageCtrl::SubCodeTable(route.Type))
      if (row.Handler != nullptr) {
        for (int s = row.First; s <= row.Last; ++s) {
          EXPECT_TRUE(listed(route.Type, s)) << "type " << int(route.Type) << " sub-code " << s << " has no pair";
        }
      }
  }
}

INSTANTIATE_TEST_SUITE_P(AllPairs, MessagePairTest, ::testing::ValuesIn(AllPairs()),
                         [](const ::testing::TestParamInfo<Pair>& info) {
                           return "Type" + std::to_string(info.param.Type) +
                                  (info.param.Sub >= 0 ? "Sub" + std::to_string(info.param.Sub) : std::string()) +
                                  (info.param.Second >= 0 ? "Code" + std::to_string(info.param.Second) : std::string());
                         });

}  // namespace
