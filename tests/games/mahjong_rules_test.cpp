// The mahjong rules on code lists: the pattern count of candidate hands, the
// win check's own patterns, the claims a hand allows, chow picks and kong
// groups. The table runs without pictures and without a scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/dov_mj.h"
#include "res/frame_now.h"

namespace {

// One melded set as the win check stores it. The rows below use kind 2 for a pung, 3 for a chow
// named by its lowest tile, 4 for an exposed kong, and TheWinCheck sets 5 for a concealed kong.
struct Meld {
  uint8_t kind, tile;
};

class MahjongRulesTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so each starts with a fresh mj and this frame time.
  // As a member, mj is already constructed when this body runs.
  MahjongRulesTest() { FrameNow = 5000; }

  // The pattern ids CountTai finds for concealed tiles and melds; complete
  // tells whether the hand was complete.
  std::vector<int> Count(std::vector<uint8_t> tiles, std::vector<Meld> melds, uint8_t flags, bool* complete = nullptr) {
    // CountTai receives no meld count, just the two parallel arrays, so unused slots must stay
    // zero. A caller may pass at most eight melds.
    std::array<uint8_t, 8> kinds{}, meldTiles{};
    for (size_t i = 0; i < melds.size(); ++i) {
      kinds[i] = melds[i].kind;
      meldTiles[i] = melds[i].tile;
    }
    // The table sends all its rows through the same mj; emptying the list here keeps an earlier
    // hand's patterns out of this result.
    mj.TaiList.clear();
    int32_t points = 0;
    const bool done = mj.CountTai(tiles.data(), static_cast<int32_t>(tiles.size()), flags, kinds.data(),
                                  meldTiles.data(), points);
    if (complete != nullptr) *complete = done;
    return Ids();
  }
  // Reads the pattern id from the number that opens each text. std::stoi stops at the first
  // character that is no digit and throws if there is no leading number.
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const std::string& t : mj.TaiList) ids.push_back(std::stoi(t));
    return ids;
  }
  static bool Has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
  // Replaces the concealed tiles of the first hand, while Expose below appends. A test that wants
  // new exposed tiles has to clear or shorten Exposed[0] itself.
  void Hand(std::initializer_list<int> tiles) {
    mj.Hands[0].clear();
    for (const int t : tiles) mj.Hands[0].push_back(TDOV_Mj::TileText(t));
  }
  void Expose(std::initializer_list<int> tiles) {
    for (const int t : tiles) mj.Exposed[0].push_back(TDOV_Mj::TileText(t));
  }

  TDOV_Mj mj;
};

TEST_F(MahjongRulesTest, PatternTable) {
  // The lists are partial: an id in neither has nor hasNot may appear without failing the row.
  struct Case {
    const char* name;
    std::vector<uint8_t> tiles;
    std::vector<Meld> melds;
    std::vector<int> has, hasNot;
  };
  // Tile codes carry the suit in the tens and the rank in the ones, so 11 to 19 is one full suit;
  // 31 to 37 are the honours. A meld takes three tiles off the fourteen, which leaves 11
  // concealed, and a kong also counts as three here.
  const std::vector<Case> cases = {
      {"four concealed pungs, no melds", {1, 1, 1, 12, 12, 12, 23, 23, 23, 35, 35, 35, 9, 9}, {}, {27}, {18, 12}},
      {"three concealed pungs and one melded", {12, 12, 12, 23, 23, 23, 35, 35, 35, 9, 9}, {{2, 1}}, {12, 18}, {27}},
      {"nine gates", {1, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9}, {}, {31, 23}, {11}},
      {"pure straight in suit 1", {11, 12, 13, 14, 15, 16, 17, 18, 19, 5, 5, 5, 33, 33}, {}, {11}, {31}},
      {"pure straight in suit 0 with a chow melded", {4, 5, 6, 7, 8, 9, 25, 25, 25, 33, 33}, {{3, 1}}, {11}, {}},
      {"seven pairs that are also two identical chow pairs",
       {1, 1, 2, 2, 3, 3, 14, 14, 15, 15, 16, 16, 25, 25}, {}, {13, 15, 10}, {8}},
      {"seven pairs only", {1, 1, 5, 5, 9, 9, 14, 14, 17, 17, 26, 26, 33, 33}, {}, {13}, {10}},
      {"all green counts an exposed kong as three tiles", {12, 12, 12, 13, 13, 13, 14, 14, 14, 36, 36}, {{4, 22}},
       {30}, {}},
      {"an exposed kong of a red tile spoils all green", {12, 12, 12, 13, 13, 13, 14, 14, 14, 36, 36}, {{4, 25}},
       {}, {30}},
      {"big three dragons", {35, 35, 35, 36, 36, 36, 37, 37, 37, 2, 3, 4, 9, 9}, {}, {24}, {19, 4}},
      {"small three dragons", {35, 35, 35, 36, 36, 36, 37, 37, 2, 3, 4, 11, 12, 13}, {}, {19}, {24, 4}},
      {"one dragon pung", {35, 35, 35, 2, 3, 4, 12, 13, 14, 22, 23, 24, 9, 9}, {}, {4, 9}, {19}},
      {"thirteen orphans", {1, 9, 11, 19, 21, 29, 31, 32, 33, 34, 35, 36, 37, 37}, {}, {29}, {}},
      {"all simples, four chows", {2, 3, 4, 3, 4, 5, 12, 13, 14, 24, 25, 26, 8, 8}, {}, {7, 10}, {}},
  };
  for (const Case& c : cases) {
    bool complete = false;
    const std::vector<int> ids = Count(c.tiles, c.melds, 0, &complete);
    EXPECT_TRUE(complete) << c.name;
    for (const int id : c.has) EXPECT_TRUE(Has(ids, id)) << c.name << ": " << id;
    for (const int id : c.hasNot) EXPECT_FALSE(Has(ids, id)) << c.name << ": " << id;
  }
  // Starts as true so that the false expected next has to come from CountTai.
  bool complete = true;
  Count({1, 2, 4, 5, 7, 8, 11, 13, 15, 17, 19, 21, 23, 25}, {}, 3, &complete);
  EXPECT_FALSE(complete) << "a broken hand";
  // Four tiles are 3 + 1, while a hand needs sets of three plus a pair, as in the table's 14 (4 x
  // 3 + 2) and 11 (3 x 3 + 2).
  Count({1, 2, 3, 31}, {}, 0, &complete);
  EXPECT_FALSE(complete) << "a count no hand has";
}

// The steps build on one another: each changes a few fields of the same mj and runs CheckWin
// again, so their order matters.
TEST_F(MahjongRulesTest, TheWinCheck) {
  // Eight flowers win by themselves, whatever the hand.
  Expose({41, 42, 43, 44, 45, 46, 47, 48});
  // Thirteen concealed tiles without a set, and the drawn 29 does not help them, so a win can come
  // from the flowers alone.
  Hand({1, 5, 9, 13, 17, 22, 26, 31, 33, 34, 35, 36, 37});
  mj.DrawnTile = 29;
  mj.TurnSeat = 2;
  mj.DealerSeat = 3;
  mj.CheckWin();
  EXPECT_TRUE(Has(Ids(), 26));
  EXPECT_TRUE(mj.WinValid);
  EXPECT_EQ(mj.ClaimFlags[1], 1);

  // A lone concealed tile waiting on the drawn tile: 16 (every set melded).
  mj.Exposed[0].clear();
  Expose({11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14});
  // Exposed holds tile texts and RecordMeld keeps kinds and tiles, so the four pungs have to be
  // entered in both places.
  for (const uint8_t t : {11, 12, 13, 14}) mj.RecordMeld(2, t);
  Hand({5});
  mj.DrawnTile = 5;
  mj.CheckWin();
  // Compares the whole list: pattern 16 must stand alone, with no other pattern beside it.
  EXPECT_EQ(Ids(), std::vector<int>{16});
  mj.DrawnTile = 6;
  mj.CheckWin();
  EXPECT_FALSE(mj.WinValid) << "a tile that does not match";

  // With a concealed kong the pair goes through the pattern count instead.
  mj.Exposed[0].resize(9);
  mj.MeldKinds[3] = 5;
  mj.ConcealedKongs[0] = {"14"};
  mj.DrawnTile = 5;
  // The fourth set is now described in three places that must agree: nine exposed tiles remain for
  // three pungs, MeldKinds[3] says concealed kong, and ConcealedKongs names tile 14. The drawn 5
  // again pairs with the held 5.
  mj.CheckWin();
  EXPECT_FALSE(Has(Ids(), 16));
  EXPECT_TRUE(Has(Ids(), 1)) << "self-drawn";
  EXPECT_TRUE(mj.WinValid);
}

// Fourteen tiles in the hand and no drawn tile stand for a deal that is complete at once. Patterns
// 35 and 34 then depend on whether a discard has been made and on whose turn it is.
TEST_F(MahjongRulesTest, TheDealersCompleteDealAndTheWindPung) {
  Hand({1, 2, 3, 4, 5, 6, 7, 8, 9, 31, 31, 31, 33, 33});
  mj.OwnSeat = mj.DealerSeat = mj.TurnSeat = 1;
  // Wind 1 belongs to tile 31, the pung in this hand.
  mj.Wind = 1;
  mj.CheckWin();
  const std::vector<int> ids = Ids();
  for (const int id : {0, 1, 38, 35}) EXPECT_TRUE(Has(ids, id)) << id;
  // Counted instead of searched, because Has would also accept a pattern that was listed twice.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 2), 1) << "the prevailing wind's pung in the hand";
  EXPECT_FALSE(Has(ids, 34));
  // The discard is the single change between the two checks, and it swaps pattern 35 for 34.
  // Moving the turn to seat 2 afterwards takes 34 away as well.
  mj.AddDiscard(5);
  mj.CheckWin();
  EXPECT_TRUE(Has(Ids(), 34)) << "nobody drew or punged yet";
  EXPECT_FALSE(Has(Ids(), 35));
  mj.TurnSeat = 2;
  mj.CheckWin();
  EXPECT_FALSE(Has(Ids(), 34));
  // Wrong sizes are no win and show nothing.
  mj.DrawnTile = 9;
  // Fourteen held tiles and a drawn one make fifteen. The list still held patterns from the checks
  // before, so finding it empty shows that a rejected hand clears it.
  mj.CheckWin();
  EXPECT_TRUE(mj.TaiList.empty());
  EXPECT_FALSE(mj.WinValid);
}

TEST_F(MahjongRulesTest, ClaimButtons) {
  // The field set lists which of the flags 1, 2, 3, 4 and 8 must be raised; those it leaves out
  // must be down. A discard of 0 means none was made.
  struct Case {
    const char* name;
    std::vector<int> hand;
    uint8_t kind, drawn, discard, turnSeat, ownLast;
    std::vector<uint8_t> set;
  };
  // In these rows kind 2 goes with a discard, 3 with a drawn tile and 1 with neither. Flag 4
  // offers a chow, 3 a pung, 8 a kong on the discard and 2 a concealed kong.
  const std::vector<Case> cases = {
      {"chow below", {12, 13, 29}, 2, 0, 14, 1, 0, {4}},
      {"chow around", {12, 14, 29}, 2, 0, 13, 1, 0, {4}},
      {"chow above", {15, 16, 29}, 2, 0, 14, 1, 0, {4}},
      {"no chow out of turn", {12, 13, 29}, 2, 0, 14, 2, 0, {}},
      {"no chow of honours", {31, 32, 29}, 2, 0, 33, 1, 0, {}},
      {"pung", {7, 7, 29}, 2, 0, 7, 2, 0, {3}},
      {"no pung of the own last discard", {7, 7, 29}, 2, 0, 7, 2, 7, {}},
      {"pung and kong on the discard", {7, 7, 7}, 2, 0, 7, 2, 0, {3, 8}},
      {"concealed kong with the drawn tile", {7, 7, 7, 9}, 3, 7, 0, 1, 0, {2}},
      {"concealed kong of four held tiles", {7, 7, 7, 7}, 1, 0, 0, 1, 0, {2}},
  };
  for (const Case& c : cases) {
    // The rows share one mj, so drawn tile, discards and flags of the previous row must go first.
    mj.ResetHand();
    mj.Hands[0].clear();
    for (const int t : c.hand) mj.Hands[0].push_back(TDOV_Mj::TileText(t));
    mj.DrawnTile = c.drawn;
    mj.TurnSeat = c.turnSeat;
    mj.OwnLastDiscard = c.ownLast;
    if (c.discard != 0) mj.AddDiscard(c.discard);
    mj.UpdateClaimButtons(c.kind);
    for (const uint8_t f : {1, 2, 3, 4, 8}) {
      const bool want = std::find(c.set.begin(), c.set.end(), f) != c.set.end();
      EXPECT_EQ(mj.ClaimFlags[f], want ? 1 : 0) << c.name << ": flag " << int(f);
    }
    EXPECT_EQ(mj.ClaimFlags[6], 1);
    EXPECT_EQ(mj.ClaimFlags[5], 0);
  }
  // An exposed pung and its fourth tile: the added kong.
  mj.ResetHand();
  mj.Exposed[0] = {"25", "25", "25"};
  mj.Hands[0] = {"03", "25"};
  mj.TurnSeat = mj.OwnSeat;
  // The fourth 25 lies in the hand, not in DrawnTile, and is still found. The added kong uses flag
  // 8, as the kong on a discard does.
  mj.UpdateClaimButtons(3);
  EXPECT_TRUE(mj.AddKongPossible);
  EXPECT_EQ(mj.AddKongTile, 25);
  EXPECT_EQ(mj.ClaimFlags[8], 1);
}

TEST_F(MahjongRulesTest, ChowPicksAndKongGroups) {
  mj.AddDiscard(14);
  EXPECT_TRUE(mj.IsChowValid(13, 15));
  // The two picks may come in either order: 16 and 15 complete the run 14, 15, 16.
  EXPECT_TRUE(mj.IsChowValid(16, 15));
  EXPECT_FALSE(mj.IsChowValid(13, 13));
  mj.AddDiscard(32);
  EXPECT_TRUE(mj.IsChowValid(31, 33)) << "only the codes count: the server judges winds";
  mj.AddDiscard(42);
  EXPECT_TRUE(mj.IsChowValid(41, 43)) << "only the codes count: the server judges flowers";

  std::array<std::array<int32_t, 2>, 4> groups{};
  mj.Hands[0] = {"03", "03", "03", "03", "07", "09", "09", "09"};
  mj.DrawnTile = 9;
  // Each group is a first and last index into the hand. The three 09 at indexes 5 to 7 count with
  // the drawn 9 and come first; the four 03 at 0 to 3 follow. Without the drawn tile just the 03
  // remain.
  ASSERT_EQ(mj.FindKongGroups(groups), 2);
  EXPECT_EQ(groups[0], (std::array<int32_t, 2>{5, 7}));
  EXPECT_EQ(groups[1], (std::array<int32_t, 2>{0, 3}));
  mj.DrawnTile = 0;
  EXPECT_EQ(mj.FindKongGroups(groups), 1);
}

TEST_F(MahjongRulesTest, TextsAndHandLists) {
  for (const char* t : MjTaiTexts) EXPECT_EQ(std::string(t).size(), 13u) << t;
  // The width is counted in bytes: two characters of two bytes, two spaces between them and seven
  // spaces of padding make 13.
  EXPECT_EQ(std::string(MjTaiTexts[37]), std::string("流  局") + std::string(7, ' '));
  mj.Hands[0] = {"05", "21"};
  mj.CollectHand();
  mj.AddScratch(3);
  // The scratch tile 3 is added last yet ends up in front, so the rebuilt hand is in ascending
  // order.
  mj.RebuildHand();
  EXPECT_EQ(mj.Hands[0], (std::vector<std::string>{"03", "05", "21"}));
  // The full capacity fits, so RebuildHand must have left the scratch empty.
  for (size_t i = 0; i < TDOV_Mj::ScratchCapacity; ++i) ASSERT_TRUE(mj.AddScratch(1));
  EXPECT_FALSE(mj.AddScratch(1)) << "the scratch is bounded";
  mj.SetHandOf(3);
  // SetHandOf counts seats from 1 while Hands counts from 0, so seat 3 fills Hands[2].
  EXPECT_EQ(mj.Hands[2].size(), TDOV_Mj::ScratchCapacity);
  EXPECT_EQ(TDOV_Mj::AvatarOfFigure(12), 3);
  EXPECT_EQ(TDOV_Mj::AvatarOfFigure(139), 6);
  EXPECT_EQ(TDOV_Mj::AvatarOfFigure(77), 1);
  mj.OwnSeat = 3;
  EXPECT_EQ(mj.RelativePos(3), 1);
  // Positions count from 1, with the own seat first, and wrap after 4: seen from seat 3, seat 4 is
  // position 2, seat 1 is 3 and seat 2 is 4. AbsoluteSeat goes the other way, so position 2 is
  // seat 4.
  EXPECT_EQ(mj.RelativePos(2), 4);
  EXPECT_EQ(mj.AbsoluteSeat(2), 4);
}

}  // namespace
