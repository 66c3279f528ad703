#include "games/dov_mj.h"

#include <algorithm>
#include <cstdio>

std::string TDOV_Mj::TileText(int32_t tile) {
  char text[8];
  std::snprintf(text, sizeof text, "%.2d", tile);
  return text;
}

bool TDOV_Mj::AddScratch(uint8_t tile) {
  if (Scratch.size() >= ScratchCapacity) return false;
  Scratch.push_back(tile);
  return true;
}

namespace {

std::vector<int32_t> TilesOf(const std::vector<std::string>& list) {
  std::vector<int32_t> tiles;
  for (const std::string& t : list) tiles.push_back(std::atoi(t.c_str()));
  return tiles;
}

}  // namespace

void TDOV_Mj::AddTilesToHand() {
  std::vector<int32_t> tiles = TilesOf(Hands[0]);
  tiles.insert(tiles.end(), Scratch.begin(), Scratch.end());
  std::sort(tiles.begin(), tiles.end());
  Hands[0].clear();
  for (const int32_t t : tiles) Hands[0].push_back(TileText(t));
  Scratch.clear();
}

void TDOV_Mj::RevealHand(uint8_t relative) {
  if (relative < 1 || relative > 4) return;
  std::vector<int32_t> tiles(Scratch.begin(), Scratch.end());
  std::sort(tiles.begin(), tiles.end());
  auto& hand = Hands[relative - 1];
  hand.clear();
  for (const int32_t t : tiles) hand.push_back(TileText(t));
  Scratch.clear();
}

void TDOV_Mj::RemoveFromHand(uint8_t tile) {
  auto& hand = Hands[0];
  const auto it = std::find(hand.begin(), hand.end(), TileText(tile));
  if (it != hand.end()) hand.erase(it);
}

bool TDOV_Mj::HandHolds(uint8_t tile) const {
  return std::find(Hands[0].begin(), Hands[0].end(), TileText(tile)) != Hands[0].end();
}

void TDOV_Mj::TakeOffDiscards(uint8_t tile) {
  for (size_t i = DiscardCapacity; i-- > 0;) {
    if (Discards[i].Tile() != tile || tile == 0) continue;
    Discards[i] = Discard{};
    TopDiscardTile = i > 0 ? Discards[i - 1].Tile() : 0;
    return;
  }
}

bool TDOV_Mj::AddDiscard(uint8_t tile) {
  for (Discard& d : Discards) {
    if (d.Tile() != 0) continue;
    if (tile < 11) {
      d.Units = tile;
      d.Tens = 0;
    } else {
      d.Units = static_cast<uint8_t>(tile % 10);
      d.Tens = static_cast<uint8_t>(tile / 10);
    }
    return true;
  }
  return false;
}

bool TDOV_Mj::RecordMeld(uint8_t tile, uint8_t kind) {
  if (MeldCount >= MeldCapacity) return false;
  MeldTiles[MeldCount] = tile;
  MeldKinds[MeldCount] = kind;
  ++MeldCount;
  return true;
}

void TDOV_Mj::CloseAction() {
  ClearActionFlags();
  ActionList.clear();
  ActionOptions = {};
}

void TDOV_Mj::CheckActions(uint8_t kind) {
  ClearActionFlags();
  const std::vector<int32_t> hand = TilesOf(Hands[0]);
  auto count = [&](int32_t t) { return static_cast<int32_t>(std::count(hand.begin(), hand.end(), t)); };
  if (kind == 2) {
    const int32_t t = LastTile;
    if (t == 0 || IsFlower(t)) return;
    if (count(t) >= 2) CanPung = 1;
    if (count(t) >= 3) CanKong = 1;
    // A run of the suit (tens digit 1..3) from the seat before the own.
    const bool suited = t / 10 >= 1 && t / 10 <= 3 && t % 10 != 0;
    if (suited && LastDiscardSeat == 4) {
      const bool low = count(t - 2) > 0 && count(t - 1) > 0 && (t - 2) / 10 == t / 10;
      const bool mid = count(t - 1) > 0 && count(t + 1) > 0 && (t - 1) / 10 == t / 10 && (t + 1) / 10 == t / 10;
      const bool high = count(t + 1) > 0 && count(t + 2) > 0 && (t + 2) / 10 == t / 10;
      if (low || mid || high) CanChow = 1;
    }
    return;
  }
  // On the own turn four of a tile allow a concealed kong.
  std::vector<int32_t> all = hand;
  if (DrawnTile != 0) all.push_back(DrawnTile);
  for (const int32_t t : all)
    if (std::count(all.begin(), all.end(), t) >= 4) CanKong = 1;
}

void TDOV_Mj::ResetTable() {
  for (auto* lists : {&Hands, &Melds, &Concealed})
    for (auto& l : *lists) l.clear();
  Discards = {};
  ResultList.clear();
  ActionList.clear();
  ActionOptions = {};
  Scratch.clear();
  MeldCount = 0;
  MeldTiles = {};
  MeldKinds = {};
  DrawnTile = 0;
  LastDiscardTile = 0;
  ClearActionFlags();
}

void TDOV_Mj::SetupSeats(const std::vector<int32_t>& seatIds, int32_t ownId) {
  for (size_t i = 0; i < seatIds.size() && i < 4; ++i)
    if (seatIds[i] == ownId) OwnSeat = static_cast<uint8_t>(i + 1);
  for (uint8_t a = 1; a <= 4; ++a) RelativeScores[ToRelativeSeat(a) - 1] = StartScores[a - 1];
}
