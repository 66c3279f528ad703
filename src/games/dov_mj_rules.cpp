// The mahjong rules of the own hand: the hand lists, the claims after a
// discard or a draw, the win check and the pattern count. Nothing here draws
// or sends, so the rules run on code lists alone.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "games/dov_mj.h"

// The index is the pattern id that add() receives in CheckWin and CountTai. The points at the end
// of each text repeat MjTaiPoints, so the two tables must change together.
const char* const MjTaiTexts[39] = {
    "庄  家    1台", "自  摸    1台", "风  牌    1台", "花  牌    1台", "三元牌    1台",
    "海底捞月  1台", "杠上开花  1台", "断么九    1台", "一杯口    1台", "三色同顺  1台",
    "平  胡    2台", "一条龙    2台", "三暗刻    2台", "七对子    2台", "混全带么  2台",
    "双杯口    2台", "全求      2台", "三色同刻  2台", "碰碰胡    4台", "小三元    4台",
    "混一色    4台", "纯全带么  4台", "混老头    8台", "清一色    8台", "大三元   13台",
    "小四喜   13台", "大花胡   13台", "四暗刻   13台", "字一色   13台", "国士无双 13台",
    "绿一色   13台", "九莲宝灯 13台", "清老头   13台", "大车轮   13台", "地  胡   13台",
    "天  胡   13台", "大四喜   13台", "流  局       ", "门  清    1台"};

const uint8_t MjTaiPoints[39] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2,  2,  2,  2,  2,  2,  2,  2,  4,  4,
                                 4, 4, 8, 8, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 0, 1};

// Multiples of ten fall out because no suit has a rank 0, and the kong markers 51..54 are refused
// too.
bool TDOV_Mj::IsTileCode(int32_t tile) {
  return (tile >= 1 && tile <= 37 && tile % 10 != 0 && tile != 38 && tile != 39) || IsFlower(tile);
}

// At least two digits come out, so 5 gives "05". The lists are searched by comparing texts, so
// entries must be written in this form to be found.
std::string TDOV_Mj::TileText(int32_t tile) {
  char text[8];
  std::snprintf(text, sizeof text, "%.2d", tile);
  return text;
}

int32_t TDOV_Mj::TileOf(const std::string& text) { return std::atoi(text.c_str()); }

std::vector<uint8_t> TDOV_Mj::HandTiles() const {
  std::vector<uint8_t> tiles;
  for (const std::string& t : Hands[0]) tiles.push_back(static_cast<uint8_t>(TileOf(t)));
  return tiles;
}

// Since 0 marks a free place, adding tile 0 returns true when a place is free but changes nothing.
bool TDOV_Mj::AddScratch(uint8_t tile) {
  for (uint8_t& s : Scratch)
    if (s == 0) {
      s = tile;
      return true;
    }
  return false;
}

// The scratch is not cleared first, so tiles already added there stay and are sorted in with the
// hand by RebuildHand. The drawn tile is not in the list, so a caller that wants it kept must add
// it itself.
void TDOV_Mj::CollectHand() {
  for (const uint8_t t : HandTiles())
    if (t != 0 && !AddScratch(t)) return;
}

void TDOV_Mj::RebuildHand() { SetHandOf(1); }

// Sorting matters beyond display: MjHasRun, FindKongGroups and the claim tests compare only
// neighbouring entries. The old list is replaced, not extended. With a position outside 1..4 the
// scratch keeps its tiles.
void TDOV_Mj::SetHandOf(uint8_t relative) {
  if (relative < 1 || relative > 4) return;
  std::array<uint8_t, ScratchCapacity> sorted = Scratch;
  std::sort(sorted.begin(), sorted.end());
  auto& hand = Hands[relative - 1];
  hand.clear();
  for (const uint8_t t : sorted)
    if (t != 0) hand.push_back(TileText(t));
  Scratch = {};
}

void TDOV_Mj::RemoveFromHand(uint8_t tile) {
  auto& hand = Hands[0];
  const auto it = std::find(hand.begin(), hand.end(), TileText(tile));
  if (it != hand.end()) hand.erase(it);
}

// A copy in the hand goes first even when the drawn tile is the same, and then DrawnTile stays
// set. A tile found in neither place changes nothing.
void TDOV_Mj::RemoveOrUndraw(uint8_t tile) {
  auto& hand = Hands[0];
  if (std::find(hand.begin(), hand.end(), TileText(tile)) == hand.end() && tile == DrawnTile) {
    DrawnTile = 0;
    return;
  }
  RemoveFromHand(tile);
}

// Searching from the back matters because the same tile may have been discarded earlier, and that
// older entry must stay. The last code is recomputed even when nothing was found.
void TDOV_Mj::TakeOffDiscards(uint8_t tile) {
  for (size_t i = DiscardCapacity; i-- > 0;)
    if (Discards[i].Rank != 0 && Discards[i].Code() == tile) {
      Discards[i] = DiscardEntry{};
      break;
    }
  LastDiscardCode = FindLastDiscardCode();
}

bool TDOV_Mj::AddDiscard(uint8_t tile) {
  for (DiscardEntry& d : Discards) {
    if (d.Rank != 0) continue;
    // Codes below 11 are stored whole as the rank, larger ones are split: 23 becomes suit 2, rank
    // 3, and Code() gives 23 again. From 11 up the last digit must not be 0, because rank 0 marks
    // a free entry.
    if (tile < 11) {
      d.Rank = tile;
      d.Suit = 0;
    } else {
      d.Suit = tile / 10;
      d.Rank = tile % 10;
    }
    LastDiscardCode = FindLastDiscardCode();
    return true;
  }
  return false;
}

// Returns 0 for an empty list, which callers must tell apart from a tile.
int32_t TDOV_Mj::FindLastDiscardCode() const {
  for (size_t i = DiscardCapacity; i-- > 0;)
    if (Discards[i].Rank != 0) return Discards[i].Code();
  return 0;
}

// MeldCount also feeds the tile count in CheckWin, where each record stands for three tiles, kongs
// included. A full list is left unchanged.
bool TDOV_Mj::RecordMeld(uint8_t kind, uint8_t tile) {
  if (MeldCount >= MeldCapacity) return false;
  MeldKinds[MeldCount] = kind;
  MeldTiles[MeldCount] = tile;
  ++MeldCount;
  return true;
}

int32_t TDOV_Mj::ExposedSetTiles() const {
  int32_t n = 0;
  for (const std::string& e : Exposed[0]) {
    const int32_t t = TileOf(e);
    if (t < 40 || t > 50) ++n;
  }
  return n;
}

// The win flag is left alone, so a win that CheckWin found survives this call; ClearAllClaims
// drops it as well.
void TDOV_Mj::ClearClaims() {
  for (const uint8_t i : {2, 3, 4, 5, 8}) ClaimFlags[i] = Pressed[i] = 0;
}

void TDOV_Mj::ClearAllClaims() {
  ClaimFlags = {};
  Pressed = {};
}

namespace {

// A run of n equal neighbouring tiles equal to t (t 0: any tile).
bool MjHasRun(const std::vector<uint8_t>& tiles, size_t n, int32_t t) {
  // The list must be sorted, since only neighbours are compared. Writing the bound as i + n keeps
  // it from wrapping below zero when the list is shorter than n.
  for (size_t i = 0; i + n <= tiles.size(); ++i) {
    bool same = t == 0 || tiles[i] == t;
    for (size_t k = 1; k < n && same; ++k) same = tiles[i + k] == tiles[i];
    if (same) return true;
  }
  return false;
}

bool MjIsTerminal(int32_t t) { return t == 1 || t == 9 || t == 11 || t == 19 || t == 21 || t == 29; }
bool MjIsHonour(int32_t t) { return t >= 31 && t <= 37; }
// A chow is recorded by its lowest tile, so it holds a 1 or a 9 exactly when it starts at rank 1
// or 7.
bool MjIsChowStartEdge(int32_t t) { return t == 1 || t == 7 || t == 11 || t == 17 || t == 21 || t == 27; }
bool MjIsMeldedSet(int32_t kind) { return kind == 2 || kind == 4 || kind == 5; }

}  // namespace

// Works out the flags afresh from the hand, the exposed list and the last discard. The win flag is
// cleared here and set only by CheckWin, so CheckWin has to run after this call, not before it.
void TDOV_Mj::UpdateClaimButtons(uint8_t kind) {
  AddKongPossible = false;
  LastDiscardCode = FindLastDiscardCode();
  for (const uint8_t i : {1, 2, 3, 4, 8}) ClaimFlags[i] = Pressed[i] = 0;
  const std::vector<uint8_t> hand = HandTiles();
  const int32_t exposed = ExposedSetTiles();
  const int32_t kongs = 3 * static_cast<int32_t>(ConcealedKongs[0].size());
  const int32_t size = static_cast<int32_t>(hand.size());
  const int32_t x = LastDiscardCode;
  if (kind == 2) {
    for (size_t i = 0; i + 1 < hand.size(); ++i) {
      const int32_t b = hand[i], d = hand[i + 1];
      // The three cases place the discard below, between or above two neighbouring hand tiles:
      // discard 3 with 4 and 5, 4 with 3 and 5, 5 with 3 and 4. Runs cannot cross suits, because 9
      // and 11 are two apart and 10 is no tile.
      if (OwnTurn() && exposed + kongs + size <= 13 && b < 30 &&
          ((b == x + 1 && d == b + 1) || (x == b + 1 && d == x + 1) || (x == b + 2 && x == d + 1)))
        ClaimFlags[FlagChow] = 1;
      // The last term refuses a pung of the tile the player discarded last.
      if (b == d && b == x && b != OwnLastDiscard) ClaimFlags[FlagPung] = 1;
    }
    // The test for 0 is needed because MjHasRun takes 0 as any tile; without it, any three equal
    // tiles would light the kong before the first discard.
    if (x != 0 && MjHasRun(hand, 3, x)) ClaimFlags[FlagKong] = 1;
  } else {
    // Three in the hand plus the drawn tile, or four already in the hand; FindKongGroups looks for
    // the same two cases.
    if ((DrawnTile != 0 && MjHasRun(hand, 3, DrawnTile)) || MjHasRun(hand, 4, 0)) ClaimFlags[FlagConcealedKong] = 1;
  }
  // Looks for an exposed pung whose fourth tile is in the hand or just drawn. It shares its flag
  // with the kong on a discard, and AddKongPossible tells the two apart. The first match is kept.
  if (kind == 3 && Exposed[0].size() > 2 && OwnTurn()) {
    const auto& e = Exposed[0];
    for (size_t i = 0; i + 2 < e.size(); ++i) {
      if (e[i] != e[i + 1] || e[i] != e[i + 2]) continue;
      const uint8_t t = static_cast<uint8_t>(TileOf(e[i]));
      if (std::find(hand.begin(), hand.end(), t) != hand.end() || DrawnTile == t) {
        ClaimFlags[FlagKong] = 1;
        AddKongPossible = true;
        AddKongTile = t;
        break;
      }
    }
  }
  ClaimFlags[5] = 0;
  ClaimFlags[6] = 1;
  // Stands last because it has to override the kong flag set above.
  if (LastDiscarder == 1) ClaimFlags[FlagWin] = ClaimFlags[FlagKong] = 0;
}

// Checks the tile count, picks one of three ways to judge the hand, then adds the patterns that
// depend on the table. A hand wins only if it is complete and has at least one point; on any other
// way out WinValid stays false.
void TDOV_Mj::CheckWin() {
  TaiList.clear();
  WinValid = false;
  const std::vector<uint8_t> hand = HandTiles();
  const int32_t h = static_cast<int32_t>(hand.size());
  std::vector<uint8_t> tiles = hand;
  if (DrawnTile != 0)
    tiles.push_back(DrawnTile);
  else if (ClaimPending)
    tiles.push_back(PendingDiscard);
  const bool dealer = OwnSeat == DealerSeat;
  uint8_t flags = 0;
  if (ClaimPending) {
    // Each meld counts as three tiles, even a kong. With two melds a claim needs 7 tiles in the
    // hand: 7 + 6 + 1 = 14.
    if (h + 3 * MeldCount + 1 != 14) return;
    flags = dealer ? 1 : 0;
  } else {
    // Without a drawn tile the hand itself must hold the fourteenth: with two melds that is 8
    // tiles, against 7 plus a drawn one.
    if (h + 3 * MeldCount != (DrawnTile != 0 ? 13 : 14)) return;
    flags = static_cast<uint8_t>(2 | (dealer ? 1 : 0));
  }
  int32_t points = 0;
  auto add = [&](int32_t id) {
    TaiList.push_back(TileText(id));
    points += MjTaiPoints[id];
  };
  int32_t flowers = 0;
  for (const std::string& e : Exposed[0])
    if (IsFlower(TileOf(e))) ++flowers;
  const bool hasConcealedKong = !ConcealedKongs[0].empty();
  // Eight flowers and nothing else exposed win whatever the hand holds, so CountTai is not asked.
  if (flowers == 8 && Exposed[0].size() == 8) {
    add(26);
  } else if (h != 1 || hasConcealedKong) {
    const bool extra = DrawnTile != 0 || ClaimPending;
    // CountTai may already have listed the dealer and self-drawn patterns when it finds the hand
    // incomplete, which is why the list is cleared on failure.
    if (!CountTai(tiles.data(), extra ? h + 1 : h, flags, MeldKinds.data(), MeldTiles.data(), points)) {
      TaiList.clear();
      return;
    }
  } else {
    // One hand tile is left and the melds hold the other four sets, so the winning tile must pair
    // it. The patterns from CountTai are not counted on this path.
    const int32_t wanted = DrawnTile != 0 ? DrawnTile : FindLastDiscardCode();
    if (hand[0] != wanted) return;
    add(16);
  }
  bool concealed = true;
  for (const std::string& e : Exposed[0]) {
    // Flowers do not open the hand, while kong markers above 50 do. Concealed kongs are kept in
    // their own list and so do not count here.
    const int32_t t = TileOf(e);
    if (t != 0 && (t < 40 || t > 50)) concealed = false;
  }
  if (concealed) add(38);
  // AddDiscard fills from the front, so a free entry 0 means an empty discard list, and a free
  // entry 7 at most seven discards in it.
  if (OwnTurn() && DrawCount == 0 && Discards[0].Rank == 0)
    add(35);
  else if (OwnTurn() && DrawCount == 0 && PungCount == 0 && Discards[7].Rank == 0)
    add(34);
  // Wind 1..4 maps to the tiles 31..34. The break keeps an exposed pung, which lists its tile
  // three times, from scoring three times.
  const int32_t wind = 30 + Wind;
  for (const std::string& e : Exposed[0])
    if (TileOf(e) == wind) {
      add(2);
      break;
    }
  if (MjHasRun(hand, 3, wind)) add(2);
  if (points > 0) {
    // The total is capped before the cast so that it cannot wrap in the byte.
    TaiTotal = static_cast<uint8_t>(std::min(points, 255));
    ClaimFlags[FlagWin] = 1;
    WinValid = true;
  } else {
    Notice("无台数");
  }
}

// Splits sorted tiles into sets by trying the lowest tile as a pung, then a chow, then the pair,
// and going back when the rest does not work out. The tiles are passed by value, so a failed
// branch leaves the caller's copy intact. The index is the next free set place, after the meld
// records.
bool TDOV_Mj::Decompose(std::vector<uint8_t> tiles, int32_t index) {
  const size_t n = tiles.size();
  if (n == 0) return true;
  if (index > 6) return false;
  // Two tiles remain only while no pair has been taken, so they must be the pair. Once a pair is
  // out, the count is a multiple of three and no second one can be taken.
  if (n == 2) {
    if (tiles[0] != tiles[1]) return false;
    SetKinds[index] = SetPair;
    SetTiles[index] = tiles[0];
    return true;
  }
  const bool sets = n == 3 || n == 6 || n == 9 || n == 12;
  const bool withPair = n == 5 || n == 8 || n == 11 || n == 14;
  if (!sets && !withPair) return false;
  const uint8_t t = tiles[0];
  // The first full split is the one that is scored, so the order of attempts affects the patterns:
  // 1 1 1 2 2 2 3 3 3 is read as three pungs, not three equal chows.
  if (tiles[1] == t && tiles[2] == t) {
    SetKinds[index] = SetPung;
    SetTiles[index] = t;
    if (Decompose(std::vector<uint8_t>(tiles.begin() + 3, tiles.end()), index + 1)) return true;
  }
  if (t < 30) {
    // The tiles are sorted, so t can only be the low end of a chow. Erasing keeps the rest sorted
    // for the next call.
    std::vector<uint8_t> rest(tiles.begin() + 1, tiles.end());
    const auto a = std::find(rest.begin(), rest.end(), t + 1);
    if (a != rest.end()) {
      rest.erase(a);
      const auto b = std::find(rest.begin(), rest.end(), t + 2);
      if (b != rest.end()) {
        rest.erase(b);
        SetKinds[index] = SetChow;
        SetTiles[index] = t;
        if (Decompose(rest, index + 1)) return true;
      }
    }
  }
  // For 2 2 3 4 5 the chow 2 3 4 leaves 2 and 5, which fails; the pair 2 2 then overwrites that
  // place and leaves 3 4 5.
  if (withPair && tiles[1] == t) {
    SetKinds[index] = SetPair;
    SetTiles[index] = t;
    if (Decompose(std::vector<uint8_t>(tiles.begin() + 2, tiles.end()), index + 1)) return true;
  }
  // Cleared so that a failed attempt leaves no set behind for the pattern count.
  SetKinds[index] = 0;
  SetTiles[index] = 0;
  return false;
}

// Tries the split into sets first and scores its patterns; only a hand without such a split is
// tested for the special hands at the end. Points are added to the caller's value, not set.
bool TDOV_Mj::CountTai(const uint8_t* tiles, int32_t count, uint8_t flags, const uint8_t* meldKinds,
                       const uint8_t* meldTiles, int32_t& points) {
  auto add = [&](int32_t id) {
    TaiList.push_back(TileText(id));
    points += MjTaiPoints[id];
  };
  if (count < 0 || count > 14) return false;
  // The number of melds is derived from the tile count, so 8 concealed tiles mean (14 - 8) / 3 = 2
  // records. The caller's arrays must hold that many.
  const int32_t melds = std::min<int32_t>((14 - count) / 3, static_cast<int32_t>(MeldCapacity));
  SetKinds = {};
  SetTiles = {};
  for (int32_t i = 0; i < melds && i < 5; ++i) {
    SetKinds[i] = meldKinds[i];
    SetTiles[i] = meldTiles[i];
  }
  std::vector<uint8_t> concealed(tiles, tiles + count);
  std::sort(concealed.begin(), concealed.end());
  const bool complete = Decompose(concealed, melds);
  if (complete) {
    int32_t pungs = 0;
    // A pung counts as concealed only if it came from the split, at a place from melds on; pungs
    // in the meld records are left out, concealed kongs count.
    for (int32_t i = 0; i < 5; ++i)
      if ((SetKinds[i] == SetPung && i >= melds) || SetKinds[i] == SetConcealedKong) ++pungs;
    if (pungs == 4) add(27);
    else if (pungs == 3) add(12);
  }
  // The whole hand tile by tile, for patterns the set records cannot show. Kongs enter as three
  // tiles, so a complete hand has 14 entries.
  std::vector<int32_t> all(concealed.begin(), concealed.end());
  for (int32_t i = 0; i < melds; ++i) {
    const int32_t k = meldKinds[i], t = meldTiles[i];
    if (k == SetPair) all.insert(all.end(), {t, t});
    else if (k == SetChow) all.insert(all.end(), {t, t + 1, t + 2});
    else if (MjIsMeldedSet(k)) all.insert(all.end(), {t, t, t});
  }
  std::sort(all.begin(), all.end());
  if (flags & 1) add(0);
  if (flags & 2) add(1);
  if (complete) {
    int32_t pair = 0;
    for (int32_t i = 0; i < 5; ++i)
      if (SetKinds[i] == SetPair) pair = SetTiles[i];
    auto kindAt = [&](int32_t i) { return static_cast<int32_t>(SetKinds[i]); };
    auto tileAt = [&](int32_t i) { return static_cast<int32_t>(SetTiles[i]); };
    // Dragons.
    int32_t dragons = 0;
    // The chain scores the highest case alone: three dragon pungs, two with a dragon pair, or
    // otherwise one point for each pung.
    for (int32_t i = 0; i < 5; ++i)
      if (MjIsMeldedSet(kindAt(i)) && tileAt(i) >= 35 && tileAt(i) <= 37) ++dragons;
    if (dragons == 3) add(24);
    else if (pair >= 35 && pair <= 37 && dragons == 2) add(19);
    else
      for (int32_t k = 0; k < dragons; ++k) add(4);
    // All simples.
    bool simples = true;
    for (int32_t i = 0; i < 5; ++i) {
      const int32_t k = kindAt(i), t = tileAt(i);
      if ((k == SetPair || MjIsMeldedSet(k)) && MjIsTerminal(t)) simples = false;
      if (k == SetChow && MjIsChowStartEdge(t)) simples = false;
      if (t >= 31 && t <= 39) simples = false;
    }
    if (simples) add(7);
    // One set of each suit in set order: chows (09) or pungs (17).
    auto threeSuits = [&](auto isKind) {
      // For example, chows from 4, 14 and 24 at places 0, 2 and 3 match; the other two places may
      // hold anything.
      for (int32_t i = 0; i <= 2; ++i) {
        if (!isKind(kindAt(i)) || tileAt(i) >= 10) continue;
        for (int32_t j = i + 1; j <= 3; ++j) {
          if (!isKind(kindAt(j)) || tileAt(j) != tileAt(i) + 10) continue;
          for (int32_t l = j + 1; l <= 4; ++l)
            if (isKind(kindAt(l)) && tileAt(l) == tileAt(i) + 20) return true;
        }
      }
      return false;
    };
    if (threeSuits([](int32_t k) { return k == SetChow; })) add(9);
    if (threeSuits([](int32_t k) { return MjIsMeldedSet(k); })) add(17);
    // Terminals and honours in every set.
    bool everySet = true, chowSets = false, honourSets = false;
    for (int32_t i = 0; i < 5; ++i) {
      const int32_t k = kindAt(i), t = tileAt(i);
      if (k == 0) continue;
      if (k == SetChow) {
        if (MjIsChowStartEdge(t)) chowSets = true;
        else everySet = false;
      } else if (MjIsHonour(t)) {
        honourSets = true;
      } else if (!MjIsTerminal(t)) {
        everySet = false;
      }
    }
    if (everySet) {
      // Every set holds a terminal or an honour here. Chows and honours give 14, chows without
      // honours 21, honours without chows 22, and terminal pungs with a terminal pair 32.
      if (chowSets && honourSets) add(14);
      else if (chowSets) add(21);
      else if (honourSets) add(22);
      else add(32);
    }
    // Suits.
    std::array<int32_t, 4> suits{};
    // Counts sets, not tiles, with honours in place 3. Three sets of one suit, a pung of 31 and a
    // pair of 35 give 3 + 2 = 5 with one suit present, which is pattern 20.
    for (int32_t i = 0; i < 5; ++i)
      if (kindAt(i) != 0) ++suits[static_cast<size_t>(std::min(tileAt(i) / 10, 3))];
    const int32_t numbered = std::max({suits[0], suits[1], suits[2]});
    const int32_t suitKinds = (suits[0] > 0) + (suits[1] > 0) + (suits[2] > 0);
    if (suits[3] == 5) add(28);
    else if (numbered == 5) add(23);
    else if (suitKinds == 1 && numbered + suits[3] == 5) add(20);
    // All green.
    static constexpr int32_t kGreen[] = {12, 13, 14, 16, 18, 22, 23, 24, 26, 28, 36};
    // Checked by tile because a chow's record names only its lowest one: a chow from 12 passes
    // with 12, 13, 14, one from 16 fails on 17.
    bool green = all.size() == 14;
    for (const int32_t t : all)
      if (std::find(std::begin(kGreen), std::end(kGreen), t) == std::end(kGreen)) green = false;
    if (green) add(30);
    // Winds.
    int32_t winds = 0;
    for (int32_t i = 0; i < 5; ++i)
      if (MjIsMeldedSet(kindAt(i)) && tileAt(i) >= 31 && tileAt(i) <= 34) ++winds;
    if (winds == 4) add(36);
    else if (pair >= 31 && pair <= 34 && winds == 3) add(25);
    // Nine gates: 1112345678999 and one more tile of the suit.
    bool nineGates = false;
    // With the list sorted, these ends put all tiles in 1..9. Thirteen are then struck from a
    // copy; exactly one is left only if none was missing.
    if (all.size() == 14 && all.front() == 1 && all.back() == 9) {
      std::vector<int32_t> rest = all;
      for (const int32_t t : {1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9}) {
        const auto it = std::find(rest.begin(), rest.end(), t);
        if (it == rest.end()) break;
        rest.erase(it);
      }
      nineGates = rest.size() == 1;
    }
    if (nineGates) add(31);
    // Pure straight.
    if (!nineGates)
      for (int32_t s = 0; s < 3; ++s) {
        bool found[3] = {false, false, false};
        for (int32_t i = 0; i < 5; ++i)
          for (int32_t k = 0; k < 3; ++k)
            if (kindAt(i) == SetChow && tileAt(i) == 10 * s + 1 + 3 * k) found[k] = true;
        if (found[0] && found[1] && found[2]) add(11);
      }
    // Seven pairs.
    auto pairsUp = [](const std::vector<int32_t>& t) {
      if (t.size() != 14) return false;
      for (size_t i = 0; i < 14; i += 2)
        if (t[i] != t[i + 1]) return false;
      return true;
    };
    // A hand split into sets can also be seven pairs: 1 1 2 2 3 3 5 5 6 6 7 7 9 9 gets this
    // pattern and the two pairs of equal chows below.
    if (count == 14 && pairsUp(all)) add(13);
    // Identical chows.
    int32_t same = 0;
    for (int32_t s = 0; s <= 3; ++s) {
      if (kindAt(s) != SetChow) continue;
      // Matched chows are skipped so that none is used twice: three equal chows count as one
      // match. A pung may stand between two equal chows, as meld records keep claim order.
      if (kindAt(s + 1) == SetChow && tileAt(s + 1) == tileAt(s)) {
        ++same;
        s += 1;
      } else if (s <= 2 && kindAt(s + 1) == SetPung && kindAt(s + 2) == SetChow && tileAt(s + 2) == tileAt(s)) {
        ++same;
        s += 2;
      }
    }
    if (same >= 2) add(15);
    else if (same == 1) add(8);
    int32_t chows = 0;
    for (int32_t i = 0; i < 5; ++i)
      if (kindAt(i) == SetChow) ++chows;
    // A count below 14 means there is a meld. Four pungs without any meld were already scored
    // above as pattern 27.
    if (chows == 0 && count < 14) add(18);
    if (chows == 4 && count == 14) add(10);
    return true;
  }
  if (count != 14) return false;
  auto pairsUp = [&]() {
    for (size_t i = 0; i < 14; i += 2)
      if (concealed[i] != concealed[i + 1]) return false;
    return true;
  };
  if (concealed.front() > 21 && concealed.back() <= 28 && pairsUp()) {
    add(33);
    return true;
  }
  // Reached by pairs that do not split into sets. Four equal tiles pass as two pairs.
  if (pairsUp()) {
    add(13);
    return true;
  }
  if (concealed.front() == 1 && concealed.back() == 37) {
    static constexpr uint8_t kOrphans[] = {1, 9, 11, 19, 21, 29, 31, 32, 33, 34, 35, 36, 37};
    std::vector<uint8_t> unique = concealed;
    // Dropping repeats from the sorted tiles must leave exactly the 13 kinds, so one of them was
    // held twice.
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    if (unique.size() == 13 && std::equal(unique.begin(), unique.end(), std::begin(kOrphans))) {
      add(29);
      return true;
    }
  }
  return false;
}

bool TDOV_Mj::IsChowValid(uint8_t a, uint8_t b) const {
  int32_t t[3] = {a, b, FindLastDiscardCode()};
  // Only the codes count: three consecutive codes of honours or flowers pass
  // as well, and the server judges the claim. With no discard there is
  // nothing to claim.
  if (t[2] == 0) return false;
  // Sorting makes the order of the picks irrelevant: 5 and 3 with discard 4 become 3, 4, 5.
  std::sort(std::begin(t), std::end(t));
  return t[1] == t[0] + 1 && t[2] == t[1] + 1;
}

// The positions index the own hand list directly, so they hold only until that list changes.
int32_t TDOV_Mj::FindKongGroups(std::array<std::array<int32_t, 2>, 4>& groups) const {
  const std::vector<uint8_t> hand = HandTiles();
  int32_t n = 0;
  auto addGroup = [&](size_t first, size_t last) {
    if (n < 4) groups[static_cast<size_t>(n++)] = {static_cast<int32_t>(first), static_cast<int32_t>(last)};
  };
  if (DrawnTile != 0 && hand.size() > 2) {
    for (size_t i = 0; i + 3 <= hand.size(); ++i)
      if (hand[i] == DrawnTile && hand[i + 1] == DrawnTile && hand[i + 2] == DrawnTile) {
        // The group covers three positions and the drawn tile is the fourth: a hand starting 5 5 5
        // with a drawn 5 gives (0, 2). A group of four from the loop below lies wholly in the
        // hand.
        addGroup(i, i + 2);
        i += 2;
      }
  }
  if (hand.size() >= 4)
    for (size_t i = 0; i + 4 <= hand.size(); ++i)
      if (hand[i] == hand[i + 1] && hand[i] == hand[i + 2] && hand[i] == hand[i + 3]) {
        // Groups of the drawn tile were found by the loop above, so they are not listed again.
        if (!(DrawnTile != 0 && hand[i] == DrawnTile)) addGroup(i, i + 3);
        i += 3;
      }
  return n;
}
